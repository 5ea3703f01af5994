// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_fit.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace ui {

int titleWidth(const QWidget* window)
{
    if (!window)
        return 0;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    // An icon and three buttons (minimise, maximise, close) at about a title
    // bar's height each, and the bar's margins.
    const int titleBar = QFontMetrics(font).height() + 12;
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 4 * titleBar + 24;
}

void fitToLayout(QWidget* window)
{
    QLayout* layout = window ? window->layout() : nullptr;
    if (!layout)
        return;
    layout->activate();
    QSize needed = layout->totalMinimumSize();
    if (layout->hasHeightForWidth())
        needed.setHeight(std::max(needed.height(),
                                  layout->totalHeightForWidth(std::max(window->width(), needed.width()))));
    window->setMinimumSize(window->minimumSize().expandedTo(needed));
    window->resize(window->size().expandedTo(window->minimumSize()));
}

} // namespace ui
