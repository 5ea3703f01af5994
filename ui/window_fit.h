// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ui {

// The width a window needs for the desktop to show its title whole in the
// title bar: the title in the bold title font, and room for the window's icon
// and its buttons.
int titleWidth(const QWidget* window);

// Grows the window, and its minimum size, to what its layout needs now, its
// wrapped texts at the window's width included: after texts changed, no
// control is laid over another and no text is cut.
void fitToLayout(QWidget* window);

} // namespace ui
