// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// The width a window needs for the desktop to show its title whole in the
// title bar: the title in the bold title font, and room for the window's icon
// and its buttons.
int titleWidth(const QWidget* window);

// Grows the window, and its minimum size, to what its layout needs now, its
// wrapped texts at the window's width included: after texts changed, no
// control is laid over another and no text is cut. A shown window that grew
// stays on the screen (keepOnScreen).
void fitToLayout(QWidget* window);

// What the desktop's frame adds around a window: the frame it has once the
// desktop framed it, else what a desktop's frame usually takes, a title bar
// in the bold title font and thin borders. A window that fits the screen
// with these margins fits it under a desktop with title bars too.
QMargins frameMargins(const QWidget* window);

// The widest a window may be (without its frame) for it and its frame to lie
// on the free area of its screen; QWIDGETSIZE_MAX without a screen.
int freeWidth(const QWidget* window);

// The size a window opens with: the size it wants, at least its least size,
// within the free area of the screen less its frame; but never below its
// least size, which a layout needs to show every control.
QSize openingSize(QSize wanted, QSize least, QSize available, QMargins frame);

// Where a window (its geometry without the frame) stands so that it and its
// frame lie on the free area of the screen: moved as little as needed, and
// when it is larger than the screen, with its frame's top left corner on it,
// so that the title bar can still be grabbed.
QPoint placeOnScreen(QRect window, QRect available, QMargins frame);

// Sizes a window before it shows for the first time, as Qt would (the size it
// was given, else its size hint up to two thirds of the screen), but at least
// at what its layout needs with the lines of its wrapped texts at that width,
// which Qt's minimum leaves out, and within the free screen less its frame
// (openingSize).
void fitToScreen(QWidget* window);

// Moves a shown window so that it and its frame lie on its screen's free area
// (placeOnScreen), after it grew.
void keepOnScreen(QWidget* window);

} // namespace ui
