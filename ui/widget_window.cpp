// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widget_window.h"

#include "ui/dialog_template.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

bool WidgetWindow::hasControl(unsigned int controlId) const
{
    // The unsigned id is cast to findControl's int; a found control of any kind counts.
    return findControl(m_widget, static_cast<int>(controlId)) != nullptr;
}

bool WidgetWindow::setControlText(unsigned int controlId, std::u16string_view text)
{
    // The result is setWidgetText's, false for a control kind that carries no text.
    return setWidgetText(findRequiredControl(m_widget, static_cast<int>(controlId)), qtext(text));
}

bool WidgetWindow::showControl(unsigned int controlId, bool show)
{
    findRequiredControl(m_widget, static_cast<int>(controlId))->setVisible(show);
    // Reports true whenever the control was found, shown or hidden.
    return true;
}

QWidget* widgetOf(const platform::Window* window)
{
    // A window of another type, or one whose widget was destroyed (the QPointer then yields null),
    // gives null.
    const auto* own = dynamic_cast<const WidgetWindow*>(window);
    return own ? own->widget() : nullptr;
}

bool setWidgetText(QWidget* control, const QString& text)
{
    // QPlainTextEdit and QTextEdit are tested apart as neither derives from the other; a null
    // control fails every cast and the isWindow test, giving false.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        combo->setEditText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (control && control->isWindow())
        control->setWindowTitle(text);
    else
        return false;
    // Reached only when one of the branches above set the text.
    return true;
}

QString widgetText(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    // The combo box gives the name behind its current entry, not its edit text, so reading back
    // what setWidgetText wrote need not give the same string.
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return currentName(*combo);
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    // Also for null and for a top-level window, whose title is not read back here though
    // setWidgetText sets it.
    return {};
}

} // namespace ui
