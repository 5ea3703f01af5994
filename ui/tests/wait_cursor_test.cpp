// SPDX-License-Identifier: GPL-3.0-or-later
// The wait cursor, and long work that keeps the windows painted while the
// user's input is held off.
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace wait_cursor_test {

namespace {

Qt::CursorShape currentOverride()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

TEST(WaitCursor, ShowsUntilTheOutermostGoes)
{
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        const ui::WaitCursor outer;
        EXPECT_EQ(currentOverride(), Qt::WaitCursor);
        {
            const ui::WaitCursor inner;
            EXPECT_EQ(currentOverride(), Qt::WaitCursor);
        }
        EXPECT_EQ(currentOverride(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class CountingWidget : public QWidget
{
public:
    std::atomic<int> paints{0};

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Waits on the worker until the condition holds; false after a generous
// limit, so that a fault fails the test instead of hanging it.
template <typename Condition> bool waitFor(Condition condition)
{
    for (int i = 0; i < 1000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(LongWork, KeepsTheWindowPaintedAndDropsTheUsersInput)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* surface = new CountingWidget;
    surface->setMinimumSize(50, 50);
    auto* edit = new QLineEdit;
    auto* button = new QPushButton(QStringLiteral("Oblicz"));
    layout->addWidget(surface);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    QApplication::processEvents();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    bool runningInside = false;
    Qt::CursorShape cursorInside = Qt::ArrowCursor;
    bool repainted = false;
    // The user's input is made here, on the windows' thread: an event made
    // without a device creates the primary keyboard or mouse, a window-side
    // object, on the thread that makes it. The work only posts them.
    const QPointF centre(button->rect().center());
    auto* taste = new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    auto* druecken = new QMouseEvent(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre),
                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    auto* loslassen = new QMouseEvent(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre),
                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    ui::runLongWork([&] {
        runningInside = ui::isLongWorkRunning();
        const int before = surface->paints;
        QApplication::postEvent(edit, taste);
        QApplication::postEvent(button, druecken);
        QApplication::postEvent(button, loslassen);
        QMetaObject::invokeMethod(
            surface, [surface] { surface->update(); }, Qt::QueuedConnection);
        repainted = waitFor([&] { return surface->paints > before; });
        QMetaObject::invokeMethod(
            surface, [&] { cursorInside = currentOverride(); }, Qt::BlockingQueuedConnection);
    });
    QApplication::processEvents();
    EXPECT_TRUE(runningInside);
    EXPECT_TRUE(repainted) << "the window was not painted during the work";
    EXPECT_EQ(cursorInside, Qt::WaitCursor);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui::isLongWorkRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Input reaches the window again afterwards.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(edit, &key);
    EXPECT_EQ(edit->text(), QStringLiteral("b"));
}

TEST(LongWork, AFailureOfTheWorkIsThrownAgainOnTheWindowsThread)
{
    EXPECT_THROW(ui::runLongWork([] { throw std::runtime_error("brak danych"); }), std::runtime_error);
    EXPECT_FALSE(ui::isLongWorkRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

} // namespace wait_cursor_test
