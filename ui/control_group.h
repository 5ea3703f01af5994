// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace ui {

// A colour as the program stores it: 0x00BBGGRR, red in the lowest byte.
using ColorRef = std::uint32_t;

QColor colorFromRef(ColorRef color);

// A label with a text colour of its own. A plain label greys its text when it
// is disabled; one with its own colour keeps that colour, so whoever disables
// it sets the grey too (the control groups do).
class CLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CLabel(QWidget* parent = nullptr);

    void SetTextColor(ColorRef color);
    ColorRef textColor() const { return m_textColor; }

private:
    ColorRef m_textColor = 0;
};

// Ways to show one control, with the numbers of the Windows show commands
// that the callers pass around.
namespace show_command {
inline constexpr int Hide = 0;
inline constexpr int ShowNormal = 1;
inline constexpr int Show = 5;
} // namespace show_command

// Groups of controls of one dialog or page, kept as lists of control ids, each
// group switched with one boolean in one call. The ids are looked up in the
// bound parent at each switch, so the lists may be filled before a parent is
// bound; a switch before that, or after the parent is gone, does nothing. An
// id the parent has no control of is a program error (std::logic_error). An id
// may stand in several lists; the lists keep insertion order and duplicates.
class CEnablerDisabler
{
public:
    // Every user passes 0xC0C0C0 for disabled labels and 0 for enabled ones.
    CEnablerDisabler(ColorRef disabledLabelColor, ColorRef enabledLabelColor);
    virtual ~CEnablerDisabler();

    // Binds the parent window, whose controls are looked up by id; returns
    // the object itself so that calls can be chained.
    CEnablerDisabler& SetDialog(QWidget* parent);

    // Each appends the id to its list and returns the index it was stored at.
    int AddEnable(unsigned int controlId);
    int AddDisable(unsigned int controlId);
    int AddReadOnly(unsigned int controlId);
    int AddWritable(unsigned int controlId);
    int AddShow(unsigned int controlId);
    int AddHide(unsigned int controlId);

    // The enable list gets enabled = b, the disable list enabled = !b; labels
    // among them take the enabled or the disabled text colour with their state.
    void Enable(bool b);
    // Edits of the read-only list become read-only = b, those of the writable
    // list read-only = !b; other kinds of control are skipped.
    void SetReadOnly(bool b);
    // The show list is shown when b and hidden otherwise; the hide list the reverse.
    void Show(bool b);

    // Enables or disables one control; nonzero when it was disabled before, 0
    // also when the parent is missing. A parent without the control throws
    // std::logic_error.
    static int EnableItem(QWidget* parent, unsigned int controlId, bool enable);
    // Shows one control with a show command (show_command); nonzero when it
    // was visible before, 0 also when the parent is missing (a missing
    // control throws, as above).
    static int ShowItem(QWidget* parent, unsigned int controlId, int showCommand);

private:
    QWidget* control(unsigned int controlId) const;
    void enableControl(unsigned int controlId, bool enable) const;

    QPointer<QWidget> m_parent;
    std::vector<unsigned int> m_enable;
    std::vector<unsigned int> m_disable;
    std::vector<unsigned int> m_readOnly;
    std::vector<unsigned int> m_writable;
    std::vector<unsigned int> m_show;
    std::vector<unsigned int> m_hide;
    ColorRef m_disabledLabelColor;
    ColorRef m_enabledLabelColor;
};

} // namespace ui
