// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ui {

// A template's row of labels that reads as one sentence, its parts filled
// by the code ("Wszystkie kwoty w", the currency, "na rok"): the row's
// layout puts one blank of the labels' font between the parts instead of
// its spacing of several pixels, which reads as two blanks ("w  zł  na
// rok"). label is any part of the row; a label outside a box layout is left
// alone.
void layOutAsSentence(QWidget* label);

} // namespace ui
