// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/modal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;

namespace testing_support {

// Drives a window as a user would, addressing its controls by numeric id: it
// types, leaves fields, clicks, chooses and presses keys through real Qt
// events, and reads texts and states back. A control that the window lacks
// fails the running test with the template id and the control id.
class UiDriver
{
public:
    // Drives a window that the test made (a dialog or page object); not owned.
    explicit UiDriver(QWidget* window);
    // Builds the template of the id from the current language library and
    // shows it offscreen; the driver owns it. A template that cannot be built
    // fails the test, and window() is null then.
    static UiDriver open(std::uint32_t templateId);

    UiDriver(UiDriver&&) noexcept;
    UiDriver& operator=(UiDriver&&) noexcept;
    ~UiDriver();

    QWidget* window() const { return m_window; }
    // The template id of the window (from its object name "id<number>"), 0
    // when it has none.
    std::uint32_t templateId() const;

    // The control of the id; null (and a failed test) when there is none.
    QWidget* control(int controlId) const;
    template <typename T> T* control(int controlId) const { return qobject_cast<T*>(control(controlId)); }
    bool hasControl(int controlId) const;

    // Gives the control the focus and types the text into it, replacing what
    // it held (edit fields, editable combo boxes, text and spin boxes).
    void type(int controlId, const QString& text);
    // Moves the focus from the control to the next one, as the tab key does,
    // so that its focus-out handling runs.
    void leave(int controlId);
    // Clicks the button with the left mouse button; a disabled or hidden
    // button fails the test, as a user could not click it.
    void click(int controlId);
    // Chooses the entry of the text (or at the index) in a combo box or a
    // list, as a user's choice does: the change and activation signals follow.
    // The text is the entry's shown text or the name it stands for.
    void choose(int controlId, const QString& entry);
    void choose(int controlId, int index);
    // Presses the key in the control; controlId 0 presses it in the window.
    void press(int controlId, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // What the control shows: the text of an edit, static, button or group
    // box, the current text of a combo box or list, a spin box's text.
    QString text(int controlId) const;
    // The entries of a combo box or list.
    QStringList entries(int controlId) const;
    // The current index of a combo box or list (-1: none), the value of a
    // progress bar, slider or spin box.
    int value(int controlId) const;
    bool isEnabled(int controlId) const;
    // Shown when the window is shown (a control hidden by the template or the
    // code is not).
    bool isVisible(int controlId) const;
    bool isChecked(int controlId) const;
    bool isReadOnly(int controlId) const;
    // Whether the control holds the keyboard focus.
    bool hasFocus(int controlId) const;

private:
    UiDriver(std::nullptr_t, int);

    QWidget* m_window = nullptr;
    std::unique_ptr<QWidget> m_owned;
};

// The answer to the next modal dialog that the code under test runs through
// ui::runModal (Dialog::exec, PropertySheet::exec, the choosers ...):
// it installs a modal driver for its lifetime, and the script gets a UiDriver
// on the shown dialog and answers it (types, clicks OK ...). A dialog that the
// script leaves open is ended with Rejected, so that no test ever waits, and
// the test fails; so does a further modal dialog while it lives (answer one
// opened from the script with a ModalAnswer inside the script), and a modal
// dialog that never came by the time this object goes. Message boxes go
// through the scripted message service instead (messages().answer()).
class [[nodiscard]] ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(UiDriver&)> script);
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;
    ~ModalAnswer();

    bool answered() const { return m_answered; }

private:
    void answer(QDialog& dialog);

    std::function<void(UiDriver&)> m_script;
    bool m_answered = false;
    // Last, so that it is installed when the rest is ready and goes first.
    ui::ScopedModalDriver m_driver;
};

// The line a row of labels shows, read as a user reads it: the labels' texts
// from left to right, each gap between the end of one text and the start of
// the next read as the blanks of the font that fill it (rounded), so that a
// gap of one and a half blanks reads as two: "w  zł". Left-aligned labels.
QString lineAsShown(QList<const QLabel*> labels);

// Queues the answer (a button number of platform::msg) for the next message
// box, which the scripted message service gives.
void answerNextMessage(int button);

// The text of an id of the loaded text table, as a window shows it.
inline QString text(unsigned int id)
{
    return QString::fromStdU16String(CKVXString(id, nullptr).m_str);
}

} // namespace testing_support
