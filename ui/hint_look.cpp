// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/hint_look.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace ui {

namespace {

// The desktop colours 0x633B15 and 0xF4E9DF (blue-green-red).
const QColor kHintText(0x15, 0x3B, 0x63);
const QColor kHintGround(0xDF, 0xE9, 0xF4);

} // namespace

void showAsHint(QWidget* label, HintText text)
{
    if (label == nullptr)
        return;
    // Starting from the label's own palette keeps every colour role not set below as it was.
    QPalette colours = label->palette();
    // With HintText::Plain the text keeps the label's current colour; only the ground changes.
    if (text == HintText::Colored)
        colours.setColor(QPalette::WindowText, kHintText);
    colours.setColor(QPalette::Window, kHintGround);
    label->setPalette(colours);
    // A label does not paint its background by default, so without this the ground colour would
    // not show.
    label->setAutoFillBackground(true);
}

} // namespace ui
