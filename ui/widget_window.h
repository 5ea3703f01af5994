// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/window.h"

#include <QPointer>
#include <QWidget>

namespace ui {

// A Qt widget as the code below the user interface sees a window: the parent
// of its messages and the owner of controls addressed by numeric id.
class WidgetWindow : public platform::Window
{
public:
    explicit WidgetWindow(QWidget* widget = nullptr) : m_widget(widget) {}
    void setWidget(QWidget* widget) { m_widget = widget; }
    QWidget* widget() const { return m_widget; }

    bool isValid() const override { return !m_widget.isNull(); }
    bool hasControl(unsigned int controlId) const override;
    // Sets the text of a label, button, line or text edit, combo box (its edit
    // text) or group box of the id. A control the window lacks throws
    // std::logic_error (see controlMissing), as does showControl.
    bool setControlText(unsigned int controlId, std::u16string_view text) override;
    bool showControl(unsigned int controlId, bool show) override;

private:
    QPointer<QWidget> m_widget;
};

// The widget behind a window of this layer; null for any other window.
QWidget* widgetOf(const platform::Window* window);

// Sets the text of a control of the kinds above; false when it has no text.
bool setWidgetText(QWidget* control, const QString& text);
// The text of a control of the kinds above; empty for any other. Of a combo
// box: the name its current entry stands for (name_lists.h).
QString widgetText(const QWidget* control);

} // namespace ui
