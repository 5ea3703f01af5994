// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

class QWidget;

namespace platform {
class Window;
}

namespace ui {

// A text of the text table for one control: padded with a blank on each side
// when the control's frame would otherwise touch the text.
struct ControlText
{
    int control;
    unsigned int text;
    bool padded = false;
};

// Sets each control's text from the text table in the window built from the
// template (root; nothing while it is not built). A control the template
// lacks throws std::logic_error, as a look-up does.
void setControlTexts(const QWidget* root, std::uint32_t templateId, platform::Window& window,
                     std::span<const ControlText> texts);

} // namespace ui
