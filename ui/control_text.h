// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// A text of the text table for one control: padded with a blank on each side
// when the control's frame would otherwise touch the text.
struct ControlText
{
    int control;
    unsigned int text;
    bool padded = false;
};

} // namespace ui
