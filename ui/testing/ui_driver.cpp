// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/testing/ui_driver.h"

#include "platform/os/testing/scripted_messages.h"
#include "ui/dialog_template.h"
#include "ui/name_lists.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace testing_support {
namespace {

// The events of a key stroke as the window system delivers them: press with
// the typed text, then release.
void keyClick(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    // Both events carry the same key, modifiers and text; sendEvent delivers each one at once, so
    // the target has handled the press before the release reaches it.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void keyClicks(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        // Only ASCII letters and digits get a key code, their upper-case character: "a" gives key
        // 0x41 with text "a". "ł", "." or a blank give key 0, so widgets act on the text alone.
        const int key = upper.unicode() < 0x80 && upper.isLetterOrNumber() ? upper.unicode() : 0;
        keyClick(target, key, Qt::NoModifier, QString(c));
    }
}

// A left click at the point of the widget: press and release there.
void mouseClick(QWidget* target, QPoint at)
{
    // The global point is taken from where the widget lies on the screen. The press carries
    // LeftButton as the held button; the release carries NoButton, because no button is held after
    // it.
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Makes the window the active one, so that it takes the keyboard focus (the
// offscreen platform activates a window only when asked).
void activate(QWidget* window)
{
    // A null or hidden window cannot be activated, so nothing is done for it. processEvents then
    // delivers the activation and focus events that the two calls queued.
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// Where a click hits the button: its middle, but for check boxes and radio
// buttons the box itself, as only the box and the label take clicks and the
// layout may have made the button wider than both.
QPoint clickPoint(const QAbstractButton* button)
{
    // The point lies at most 6 pixels in from the left edge, on the box. For a check box 200 wide
    // and 20 high it is (6, 10); for one 8 wide it is (4, 10).
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
        return {std::min(6, button->width() / 2), button->height() / 2};
    return button->rect().center();
}

} // namespace

// A null window still makes a driver, so every later call finds no control. Only the top-level
// window is activated, and only when it is not already the active one.
UiDriver::UiDriver(QWidget* window) : m_window(window)
{
    if (!m_window)
        ADD_FAILURE() << "the driver was given no window";
    else if (QApplication::activeWindow() != m_window->window())
        activate(m_window->window());
}

// The template is built without a parent. Ownership moves into the driver only after the
// non-owning constructor has run. The window is shown before activate is called, because activate
// skips hidden windows.
UiDriver UiDriver::open(std::uint32_t templateId)
{
    ui::TemplateError error;
    std::unique_ptr<QWidget> window = ui::loadTemplate(templateId, nullptr, &error);
    if (!window) {
        ADD_FAILURE() << "template " << templateId << ": " << error.reason.toStdString();
        return UiDriver(nullptr, 0);
    }
    UiDriver driver(window.get());
    driver.m_owned = std::move(window);
    driver.m_window->show();
    activate(driver.m_window);
    return driver;
}

// This gives a driver without a window. Unlike the public constructor, it adds no second failure,
// since open has already reported why the template failed.
UiDriver::UiDriver(std::nullptr_t, int) {}
UiDriver::UiDriver(UiDriver&&) noexcept = default;
UiDriver& UiDriver::operator=(UiDriver&&) noexcept = default;
UiDriver::~UiDriver() = default;

std::uint32_t UiDriver::templateId() const
{
    // The object name "id1234" gives 1234. toUInt gives 0 for a rest that is not a number, as in
    // "idx", so such a name reads as having no id.
    if (!m_window || !m_window->objectName().startsWith(QLatin1String("id")))
        return 0;
    return m_window->objectName().mid(2).toUInt();
}

QWidget* UiDriver::control(int controlId) const
{
    // Every reading and acting method goes through this lookup, so a missing control fails the
    // test once, naming both ids.
    QWidget* widget = ui::findControl(m_window, controlId);
    if (!widget)
        ADD_FAILURE() << "template " << templateId() << " has no control " << controlId;
    return widget;
}

bool UiDriver::hasControl(int controlId) const
{
    // This is the same lookup without a failure, so callers can tell a missing control from one of
    // the wrong type.
    return ui::findControl(m_window, controlId) != nullptr;
}

void UiDriver::type(int controlId, const QString& text)
{
    QWidget* widget = control(controlId);
    if (!widget)
        return;
    // The focus comes first, so the widget handles the key events as focused input. An editable
    // combo box takes the keys in its own edit field.
    widget->setFocus(Qt::OtherFocusReason);
    QWidget* target = widget;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (!combo->isEditable()) {
            ADD_FAILURE() << "control " << controlId << " is a combo box without an edit field";
            return;
        }
        target = combo->lineEdit();
    }
    // Selecting everything first makes the typed keys replace the old content. Empty text then
    // sends a single Delete, which clears the selection.
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(target))
        spin->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(target))
        rich->selectAll();
    else {
        ADD_FAILURE() << "control " << controlId << " takes no typing";
        return;
    }
    if (text.isEmpty())
        keyClick(target, Qt::Key_Delete, Qt::NoModifier);
    else
        keyClicks(target, text);
}

void UiDriver::leave(int controlId)
{
    QWidget* widget = control(controlId);
    if (!widget)
        return;
    // The focus also counts as held when it sits in a child of the control, such as the edit field
    // of a combo box or spin box.
    const auto holdsFocus = [widget] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == widget || widget->isAncestorOf(focus));
    };
    if (!holdsFocus())
        widget->setFocus(Qt::OtherFocusReason);
    const bool held = holdsFocus();
    // The next control that takes the focus, as the tab key finds it.
    QWidget* next = widget->nextInFocusChain();
    // The search skips controls that cannot take focus, disabled or hidden ones, and the control's
    // own children. It stops when the chain comes back to the control itself.
    while (next && next != widget &&
           (next->focusPolicy() == Qt::NoFocus || !next->isEnabled() || !next->isVisible() ||
            widget->isAncestorOf(next)))
        next = next->nextInFocusChain();
    if (next && next != widget)
        next->setFocus(Qt::TabFocusReason);
    // A window that is not active takes no focus: the control then gets the
    // event that leaving it sends directly.
    if (!held || holdsFocus()) {
        // The focus-out goes where the focus would really sit: the focus proxy, or the combo box's
        // edit field. The check above sends it only when the control never held the focus, or
        // still holds it after the move.
        QWidget* target = widget->focusProxy() ? widget->focusProxy() : widget;
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
            target = combo->lineEdit();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(target, &out);
    }
}

void UiDriver::click(int controlId)
{
    // The cast gives null both for a missing control and for one that is not a button. hasControl
    // tells the two apart, so the first is not reported twice.
    auto* button = control<QAbstractButton>(controlId);
    if (!button) {
        if (hasControl(controlId))
            ADD_FAILURE() << "control " << controlId << " is no button";
        return;
    }
    if (!button->isEnabled() || !button->isVisibleTo(m_window)) {
        ADD_FAILURE() << "button " << controlId << " cannot be clicked: it is "
                      << (button->isEnabled() ? "hidden" : "disabled");
        return;
    }
    // isVisibleTo holds even while the window itself is not shown. Only a button that is really on
    // screen takes a mouse click; the other kind is clicked through its own slot.
    if (button->isVisible())
        mouseClick(button, clickPoint(button));
    else
        button->click();
}

void UiDriver::choose(int controlId, const QString& entry)
{
    QWidget* widget = control(controlId);
    if (!widget)
        return;
    int index = -1;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The shown text is tried first, then the name that an entry stands for. Both paths end in
        // the index overload, so the checks for a disabled control and a valid range happen there.
        index = combo->findText(entry, Qt::MatchExactly);
        if (index < 0)
            index = ui::findName(*combo, entry);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        const auto found = list->findItems(entry, Qt::MatchExactly);
        index = found.isEmpty() ? list->row(ui::findName(*list, entry)) : list->row(found.front());
    }
    if (index < 0) {
        ADD_FAILURE() << "control " << controlId << " has no entry \"" << entry.toStdString() << "\"";
        return;
    }
    choose(controlId, index);
}

void UiDriver::choose(int controlId, int index)
{
    QWidget* widget = control(controlId);
    if (!widget)
        return;
    if (!widget->isEnabled()) {
        ADD_FAILURE() << "control " << controlId << " is disabled";
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (index < 0 || index >= combo->count()) {
            ADD_FAILURE() << "combo box " << controlId << " has no entry " << index;
            return;
        }
        // What choosing in the open list does: the index changes, then the
        // box reports the activation.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        emit combo->textActivated(combo->itemText(index));
        return;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QListWidgetItem* item = list->item(index);
        if (!item) {
            ADD_FAILURE() << "list " << controlId << " has no entry " << index;
            return;
        }
        // The item is scrolled into the viewport so that its rectangle can take the click. When
        // the click left another row current, the row is set directly.
        list->scrollToItem(item);
        mouseClick(list->viewport(), list->visualItemRect(item).center());
        if (list->currentRow() != index)
            list->setCurrentRow(index);
        return;
    }
    ADD_FAILURE() << "control " << controlId << " is no combo box or list";
}

void UiDriver::press(int controlId, int key, Qt::KeyboardModifiers modifiers)
{
    // An editable combo box takes keys in its edit field. Return and Enter carry "\r" as their
    // text, as the window system delivers those keys.
    QWidget* target = controlId == 0 ? m_window : control(controlId);
    if (!target)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
        target = combo->lineEdit();
    keyClick(target, key, modifiers,
             key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString());
}

QString UiDriver::text(int controlId) const
{
    const QWidget* widget = control(controlId);
    if (!widget)
        return {};
    // The casts are tried in order, and the first match decides. The window's title is read only
    // when the window matched no class above. The last fallback reads a "text" property, which
    // gives an empty string for widgets without one.
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (const auto* list = qobject_cast<const QListWidget*>(widget))
        return list->currentItem() ? list->currentItem()->text() : QString();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->toPlainText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (widget == m_window)
        return widget->windowTitle();
    return widget->property("text").toString();
}

QStringList UiDriver::entries(int controlId) const
{
    QStringList result;
    const QWidget* widget = control(controlId);
    // A missing control gives an empty list, with only the failure that control() already added.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int n = 0; n < combo->count(); ++n)
            result.append(combo->itemText(n));
    } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
        for (int n = 0; n < list->count(); ++n)
            result.append(list->item(n)->text());
    } else if (widget) {
        ADD_FAILURE() << "control " << controlId << " is no combo box or list";
    }
    return result;
}

int UiDriver::value(int controlId) const
{
    const QWidget* widget = control(controlId);
    // QProgressBar is no QAbstractSlider, so it is checked on its own. Every path without a value
    // returns 0.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentIndex();
    if (const auto* list = qobject_cast<const QListWidget*>(widget))
        return list->currentRow();
    if (const auto* progress = qobject_cast<const QProgressBar*>(widget))
        return progress->value();
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget))
        return slider->value();
    if (const auto* spin = qobject_cast<const QSpinBox*>(widget))
        return spin->value();
    if (widget)
        ADD_FAILURE() << "control " << controlId << " has no value";
    return 0;
}

bool UiDriver::isEnabled(int controlId) const
{
    const QWidget* widget = control(controlId);
    return widget && widget->isEnabled();
}

bool UiDriver::isVisible(int controlId) const
{
    const QWidget* widget = control(controlId);
    // The window itself counts as visible only when it is shown. A control counts as visible when
    // it would show with the window, whether or not the window is shown yet.
    return widget && (widget == m_window ? widget->isVisible() : widget->isVisibleTo(m_window));
}

bool UiDriver::isChecked(int controlId) const
{
    // The same split as in click: the cast is null for a missing control and for one that is no
    // button, and only the second adds a failure here.
    const auto* button = control<QAbstractButton>(controlId);
    if (!button && hasControl(controlId))
        ADD_FAILURE() << "control " << controlId << " is no button";
    return button && button->isChecked();
}

bool UiDriver::isReadOnly(int controlId) const
{
    const QWidget* widget = control(controlId);
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->isReadOnly();
    if (widget)
        ADD_FAILURE() << "control " << controlId << " is no edit field";
    return false;
}

bool UiDriver::hasFocus(int controlId) const
{
    const QWidget* widget = control(controlId);
    if (!widget)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    // Focus in a child counts too, so a combo box whose edit field has the focus reports true.
    return focus == widget || widget->isAncestorOf(focus) || widget->hasFocus();
}

// The lambda keeps this pointer. m_driver is built after m_script and m_answered, so a dialog can
// never reach answer before they are set.
ModalAnswer::ModalAnswer(std::function<void(UiDriver&)> script)
    : m_script(std::move(script)), m_driver([this](QDialog& dialog) { answer(dialog); })
{}

ModalAnswer::~ModalAnswer()
{
    // Here the test fails when no modal dialog was run while the object lived.
    if (!m_answered)
        ADD_FAILURE() << "no modal dialog came to be answered";
}

void ModalAnswer::answer(QDialog& dialog)
{
    // A second dialog fails the test and gets no script. Because m_answered is set before the
    // script runs, a dialog opened from the script counts as that second dialog, unless an inner
    // ModalAnswer answers it.
    if (m_answered) {
        ADD_FAILURE() << "no answer for the further modal dialog " << dialog.objectName().toStdString()
                      << ": a ModalAnswer answers one dialog";
        return;
    }
    m_answered = true;
    // The guard becomes null when the script deletes the dialog, so isVisible is then never called
    // on a deleted object.
    QPointer<QDialog> guard(&dialog);
    UiDriver driver(&dialog);
    m_script(driver);
    // runModal ends a dialog left open with Rejected.
    if (guard && dialog.isVisible())
        ADD_FAILURE() << "the script left dialog " << dialog.objectName().toStdString() << " open";
}

void answerNextMessage(int button)
{
    messages().answer(button);
}

QString lineAsShown(QList<const QLabel*> labels)
{
    const auto textStart = [](const QLabel* label) {
        // A text starts at the label's contents rectangle, in window coordinates, plus its margin
        // and any positive indent; a negative indent counts as 0.
        return label->mapTo(label->window(), label->contentsRect().topLeft()).x() + label->margin() +
               std::max(label->indent(), 0);
    };
    std::sort(labels.begin(), labels.end(),
              [&](const QLabel* a, const QLabel* b) { return textStart(a) < textStart(b); });
    QString line;
    int end = 0;
    for (const QLabel* label : labels) {
        const QFontMetrics fm(label->font());
        if (!line.isEmpty()) {
            // The gap is measured in blanks of the next label's font. With a blank 4 pixels wide,
            // text ending at 100 and the next starting at 106, the gap is 1.5 blanks, which rounds
            // to 2 spaces. Overlapping labels give 0.
            const double blanks =
                static_cast<double>(textStart(label) - end) / fm.horizontalAdvance(QLatin1Char(' '));
            line += QString(std::max(0, static_cast<int>(std::lround(blanks))), QLatin1Char(' '));
        }
        line += label->text();
        // The end is measured with each label's own font, so mixed fonts still give the right gap
        // to the next label.
        end = textStart(label) + fm.horizontalAdvance(label->text());
    }
    return line;
}

} // namespace testing_support
