// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_fit.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// A title bar's height: about the bold title font's line and a margin above
// and below it.
int titleBarHeight()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).height() + 12;
}

// The borders of a desktop's window frame, left, right and below.
constexpr int kRahmenbreite = 4;

// The free area of the screen the window shows on (without a desktop's
// panels), or an empty rectangle when there is no screen.
QRect freeArea(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

int titleWidth(const QWidget* window)
{
    if (!window)
        return 0;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    // An icon and three buttons (minimise, maximise, close) at about a title
    // bar's height each, and the bar's margins.
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 4 * titleBarHeight() + 24;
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
    const QSize before = window->size();
    window->resize(window->size().expandedTo(window->minimumSize()));
    if (window->size() != before)
        keepOnScreen(window);
}

QMargins frameMargins(const QWidget* window)
{
    if (window && window->isVisible()) {
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        if (frame != inner)
            return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom()};
    }
    return {kRahmenbreite, titleBarHeight() + kRahmenbreite, kRahmenbreite, kRahmenbreite};
}

int freeWidth(const QWidget* window)
{
    const QRect area = window ? freeArea(window) : QRect();
    if (!area.isValid())
        return QWIDGETSIZE_MAX;
    const QMargins frame = frameMargins(window);
    return area.width() - frame.left() - frame.right();
}

QSize openingSize(QSize wanted, QSize least, QSize available, QMargins frame)
{
    QSize size = wanted.expandedTo(least);
    if (available.isValid())
        size = size.boundedTo(QSize(available.width() - frame.left() - frame.right(),
                                    available.height() - frame.top() - frame.bottom()));
    return size.expandedTo(least);
}

QPoint placeOnScreen(QRect window, QRect available, QMargins frame)
{
    if (!available.isValid())
        return window.topLeft();
    QRect outer = window.marginsAdded(frame);
    if (outer.right() > available.right())
        outer.moveRight(available.right());
    if (outer.bottom() > available.bottom())
        outer.moveBottom(available.bottom());
    if (outer.left() < available.left())
        outer.moveLeft(available.left());
    if (outer.top() < available.top())
        outer.moveTop(available.top());
    return outer.topLeft() + QPoint(frame.left(), frame.top());
}

void fitToScreen(QWidget* window)
{
    if (!window)
        return;
    QLayout* layout = window->layout();
    QSize least = window->minimumSize();
    if (layout) {
        layout->activate();
        least = least.expandedTo(layout->totalMinimumSize());
    }
    // As Qt opens a window: its size hint, at most two thirds of the screen
    // large, for a window that was not given a size of its own.
    const QSize available = freeArea(window).size();
    QSize wanted = window->sizeHint();
    if (available.isValid())
        wanted = wanted.boundedTo(available * 2 / 3);
    if (window->testAttribute(Qt::WA_Resized))
        wanted = window->size();
    QSize size = openingSize(wanted, least, available, frameMargins(window));
    if (layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    window->resize(size);
}

void keepOnScreen(QWidget* window)
{
    if (!window || !window->isWindow() || !window->isVisible())
        return;
    const QRect inner = window->geometry();
    const QPoint place = placeOnScreen(inner, freeArea(window), frameMargins(window));
    // Moved by the difference: a window's position counts its frame once the
    // desktop framed it, its geometry never does.
    if (place != inner.topLeft())
        window->move(window->pos() + (place - inner.topLeft()));
}

} // namespace ui
