// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/widget_window.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace platform::ui {

// End codes of a dialog: the ids of its OK and Cancel buttons.
inline constexpr int kEndOk = 1;
inline constexpr int kEndCancel = 2;
// Control ids of the standard buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 57670;

// A dialog built from the template of its id in the language library, run
// modally (exec) or modelessly (create). Its controls are addressed by id.
// The button with id 1 runs onOk, the one with id 2 (and Escape, and closing
// the window) onCancel; a derived dialog overrides them, onInitDialog and
// doDataExchange. The end code is what endDialog was given: kEndOk, kEndCancel
// or any other code.
class Dialog : public QObject
{
    Q_OBJECT

public:
    explicit Dialog(std::uint32_t templateId, QWidget* parent = nullptr);
    ~Dialog() override;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Builds, initialises and runs the dialog modally; the end code, or -1
    // when the template cannot be built (error() says why).
    int exec();
    // Builds, initialises and shows the dialog without waiting; false when the
    // template cannot be built. The window stays until the object goes.
    bool create();
    // Ends the dialog with the code: a modal run returns it, a modeless
    // dialog is hidden.
    void endDialog(int code);
    // The end code of the last run (0 before any).
    int result() const { return m_result; }

    // Data exchange: false fills the controls from the members; true reads
    // and checks them and returns false at the first bad field.
    bool updateData(bool save = true);

    std::uint32_t templateId() const { return m_templateId; }
    const TemplateError& error() const { return m_error; }
    // The dialog's window (null before it is built).
    QDialog* widget() const { return m_dialog; }
    // The window as the lower layers see it (parent of their messages).
    platform::Window* window() { return &m_window; }
    QWidget* control(int controlId) const { return findControl(m_dialog, controlId); }
    template <typename T> T* control(int controlId) const { return findControl<T>(m_dialog, controlId); }

    // Control texts from the text table: each pair is a control id and a text
    // id; a control the template lacks is skipped.
    void setControlTexts(std::initializer_list<std::pair<int, unsigned int>> texts);
    // The standard buttons' texts from the text table in place of the
    // template's German ones: OK 5177, Cancel 5176, Help 5178.
    void setStandardButtonTexts();

protected:
    // Base: fills the controls (updateData(false)); true puts the focus on
    // the first control in the tab order.
    virtual bool onInitDialog();
    // Base: reads and checks the fields; ends with kEndOk when they are good.
    virtual void onOk();
    // Base: ends with kEndCancel.
    virtual void onCancel();
    // Base: nothing.
    virtual void doDataExchange(DataExchange& dx);

private:
    bool build();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::uint32_t m_templateId;
    QPointer<QWidget> m_parent;
    QPointer<QDialog> m_dialog;
    WidgetWindow m_window;
    TemplateError m_error;
    int m_result = 0;
    bool m_ending = false;
};

} // namespace platform::ui
