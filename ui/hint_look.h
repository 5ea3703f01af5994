// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ui {

// The look of a window's explaining notes: dark blue text on a light blue
// ground that fills the label to its edges. A label whose text keeps the
// window's colour takes only the ground.
enum class HintText
{
    Colored,
    Plain
};
void showAsHint(QWidget* label, HintText text = HintText::Colored);

} // namespace ui
