// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/label_sentence.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>

namespace ui {

namespace {
// The box layout that holds the widget itself, searched from the layout
// down.
QBoxLayout* boxOf(QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = boxOf(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}
} // namespace

void layOutAsSentence(QWidget* label)
{
    if (!label || !label->parentWidget())
        return;
    if (QBoxLayout* row = boxOf(label->parentWidget()->layout(), label))
        row->setSpacing(QFontMetrics(label->font()).horizontalAdvance(QLatin1Char(' ')));
}

} // namespace ui
