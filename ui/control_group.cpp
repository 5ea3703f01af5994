// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/control_group.h"

#include "ui/dialog_template.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

int toInt(unsigned int controlId)
{
    return static_cast<int>(controlId);
}

int appendTo(std::vector<unsigned int>& list, unsigned int controlId)
{
    list.push_back(controlId);
    // Returns the index the id got in its list, 0 for the first; a duplicate id is kept and is
    // applied twice.
    return static_cast<int>(list.size()) - 1;
}

// The edit controls: single-line and multi-line.
bool setEditReadOnly(QWidget* control, bool readOnly)
{
    // The types are tried in this order; any other control type, or a null control, is left as it
    // is and false is returned.
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setReadOnly(readOnly);
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setReadOnly(readOnly);
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setReadOnly(readOnly);
        return true;
    }
    return false;
}

} // namespace

QColor colorFromRef(ColorRef color)
{
    // The low byte is red, then green, then blue: 0x00FF8000 gives red 0x00, green 0x80 and blue
    // 0xFF. The top byte is ignored.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

CLabel::CLabel(QWidget* parent) : QLabel(parent) {}

void CLabel::SetTextColor(ColorRef color)
{
    m_textColor = color;
    QPalette p = palette();
    // Both groups: a disabled label keeps the colour it is given.
    p.setColor(QPalette::Active, QPalette::WindowText, colorFromRef(color));
    p.setColor(QPalette::Inactive, QPalette::WindowText, colorFromRef(color));
    p.setColor(QPalette::Disabled, QPalette::WindowText, colorFromRef(color));
    setPalette(p);
}

CEnablerDisabler::CEnablerDisabler(ColorRef disabledLabelColor, ColorRef enabledLabelColor)
    : m_disabledLabelColor(disabledLabelColor), m_enabledLabelColor(enabledLabelColor)
{}

CEnablerDisabler::~CEnablerDisabler() = default;

CEnablerDisabler& CEnablerDisabler::SetDialog(QWidget* parent)
{
    m_parent = parent;
    return *this;
}

int CEnablerDisabler::AddEnable(unsigned int controlId)
{
    return appendTo(m_enable, controlId);
}

int CEnablerDisabler::AddDisable(unsigned int controlId)
{
    return appendTo(m_disable, controlId);
}

int CEnablerDisabler::AddReadOnly(unsigned int controlId)
{
    return appendTo(m_readOnly, controlId);
}

int CEnablerDisabler::AddWritable(unsigned int controlId)
{
    return appendTo(m_writable, controlId);
}

int CEnablerDisabler::AddShow(unsigned int controlId)
{
    return appendTo(m_show, controlId);
}

int CEnablerDisabler::AddHide(unsigned int controlId)
{
    return appendTo(m_hide, controlId);
}

QWidget* CEnablerDisabler::control(unsigned int controlId) const
{
    // Without SetDialog every id yields null, so the lists change nothing.
    return m_parent ? findRequiredControl(m_parent, toInt(controlId)) : nullptr;
}

void CEnablerDisabler::enableControl(unsigned int controlId, bool enable) const
{
    QWidget* c = control(controlId);
    if (!c)
        return;
    c->setEnabled(enable);
    // Labels are recoloured too: SetTextColor puts the same colour in the disabled group, so
    // setEnabled alone would not change how they look.
    if (auto* label = qobject_cast<CLabel*>(c))
        label->SetTextColor(enable ? m_enabledLabelColor : m_disabledLabelColor);
}

void CEnablerDisabler::Enable(bool b)
{
    if (!m_parent)
        return;
    // Enable(true) enables the m_enable list and disables the m_disable list, and Enable(false)
    // does the opposite; an id in both lists ends with the m_disable setting, because that loop
    // runs last.
    for (unsigned int id : m_enable)
        enableControl(id, b);
    for (unsigned int id : m_disable)
        enableControl(id, !b);
}

void CEnablerDisabler::SetReadOnly(bool b)
{
    if (!m_parent)
        return;
    // Controls that are no edit controls are skipped without notice.
    for (unsigned int id : m_readOnly)
        setEditReadOnly(control(id), b);
    for (unsigned int id : m_writable)
        setEditReadOnly(control(id), !b);
}

void CEnablerDisabler::Show(bool b)
{
    if (!m_parent)
        return;
    // An id in both lists ends as the m_hide loop leaves it.
    for (unsigned int id : m_show)
        if (QWidget* c = control(id))
            c->setVisible(b);
    for (unsigned int id : m_hide)
        if (QWidget* c = control(id))
            c->setVisible(!b);
}

int CEnablerDisabler::EnableItem(QWidget* parent, unsigned int controlId, bool enable)
{
    QWidget* c = parent ? findRequiredControl(parent, toInt(controlId)) : nullptr;
    if (!c)
        return 0;
    // Its own state, not the one it takes from a disabled parent.
    const bool wasDisabled = c->testAttribute(Qt::WA_ForceDisabled);
    c->setEnabled(enable);
    return wasDisabled ? 1 : 0;
}

int CEnablerDisabler::ShowItem(QWidget* parent, unsigned int controlId, int showCommand)
{
    QWidget* c = parent ? findRequiredControl(parent, toInt(controlId)) : nullptr;
    if (!c)
        return 0;
    // Visible before: not hidden by its own state (its window may not be on
    // screen yet).
    const bool wasVisible = !c->isHidden();
    // Any command other than show_command::Hide shows the control.
    c->setVisible(showCommand != show_command::Hide);
    // Returns 1 when the control was not hidden before, otherwise 0.
    return wasVisible ? 1 : 0;
}

} // namespace ui
