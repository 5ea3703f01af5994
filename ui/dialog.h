// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/connect_once.h"
#include "ui/control_text.h"
#include "ui/data_exchange.h"
#include "ui/dialog_base.h"
#include "ui/dialog_template.h"
#include "ui/widget_window.h"

#include <QDialog>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace ui {

// End codes of a dialog: the ids of its OK and Cancel buttons.
inline constexpr int kEndOk = 1;
inline constexpr int kEndCancel = 2;
// Control ids of the standard buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 57670;

// A dialog built from the template of its id in the language library, run
// modally (exec) or modelessly (create); exec answers -1 and create false when
// the template cannot be built (error() says why). Its controls are addressed
// by id. The button with id 1 runs onOk, the one with id 2 (and Escape, and
// closing the window) onCancel; a derived dialog overrides them, onInitDialog
// and doDataExchange. The end code is what endDialog was given: kEndOk,
// kEndCancel or any other code. A dialog with a help topic shows its page
// through the program's help service (ui/ui_hooks.h) on F1 and on its help
// button (id kIdHelp).
class Dialog : public DialogBase
{
    Q_OBJECT

public:
    explicit Dialog(std::uint32_t templateId, QWidget* parent = nullptr);

    // Data exchange: false fills the controls from the members; true reads
    // and checks them and returns false at the first bad field.
    bool updateData(bool save = true);

    std::uint32_t templateId() const { return m_templateId; }
    const TemplateError& error() const { return m_error; }
    // The window as the lower layers see it (parent of their messages).
    platform::Window* window() { return &m_window; }
    // The control of the id; one the template lacks (or of another type)
    // throws std::logic_error (see requireControl). Null only before the
    // dialog is built.
    QWidget* control(int controlId) const { return requireControl(widget(), m_templateId, controlId); }
    template <typename T> T* control(int controlId) const
    {
        return requireControl<T>(widget(), m_templateId, controlId);
    }
    // For a control that only some of the templates of a class have: null
    // when this one lacks it.
    template <typename T = QWidget> T* optionalControl(int controlId) const
    {
        return ui::optionalControl<T>(widget(), m_templateId, controlId);
    }
    // The control of a typed id of the template's generated header (a
    // vorlage<id>::Name): its type is the control's, so a control asked for
    // as another type does not compile.
    template <typename T> T* control(ControlId<T> controlId) const
    {
        return requireControl<T>(widget(), m_templateId, controlId.id);
    }
    template <typename T, typename U>
    requires(!std::is_same_v<T, U>) T* control(ControlId<U> controlId) const = delete;

    // Control texts from the text table (see ControlText); a control the
    // template lacks throws std::logic_error.
    void setControlTexts(std::span<const ControlText> texts);
    void setControlTexts(std::initializer_list<ControlText> texts)
    {
        setControlTexts(std::span<const ControlText>(texts.begin(), texts.size()));
    }
    // Runs connect the first time it is called for the dialog's window (see
    // ConnectOnce), so that an initialisation run again connects nothing twice.
    template <typename Connect> void connectOnce(Connect&& connect)
    {
        m_connectOnce(widget(), std::forward<Connect>(connect));
    }
    // The standard buttons' texts from the text table in place of the
    // template's German ones: OK 5177, Cancel 5176, Help 5178.
    void setStandardButtonTexts();

    // The topic of the dialog's help page (empty: F1 and the help button
    // show nothing).
    void setHelpTopic(std::u16string topic) { m_helpTopic = std::move(topic); }
    const std::u16string& helpTopic() const { return m_helpTopic; }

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
    // F1 shows the help topic's page; the base's keys otherwise.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool build();
    void showHelpTopic();
    bool prepareRun() override;
    void cancelRequested() override;

    std::uint32_t m_templateId;
    WidgetWindow m_window;
    ConnectOnce m_connectOnce;
    TemplateError m_error;
    std::u16string m_helpTopic;
};

} // namespace ui
