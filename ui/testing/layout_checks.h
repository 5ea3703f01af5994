// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace testing_support {

// The part of a line edit in which its text is drawn: the field less its
// frame, its text margins and the few pixels Qt keeps free on either side.
QRect textArea(const QLineEdit* field);

// What a person would see wrong in the window as it is laid out now, one
// line each: a field whose text is wider than the field shows it (Qt shows
// only the text's end then: "948" of "2948"), a label cut short or on too few
// lines, two controls laid over each other, a window smaller than its layout
// needs. Only what is visible counts; empty when nothing is wrong.
QStringList layoutFaults(const QWidget* window);

// Whether the window, framed by a desktop with a title bar, fits a screen of
// the size: its size and its frame (ui::frameMargins) within it.
bool fitsScreen(const QWidget* window, QSize screen);

} // namespace testing_support
