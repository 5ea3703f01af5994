// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>

#include <exception>
#include <thread>

namespace ui {

WaitCursor::WaitCursor()
{
    // Qt keeps override cursors on a stack, so each WaitCursor pushes one and nested objects leave
    // the wait cursor on top.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    // Pops only this object's entry; an outer WaitCursor's stays until it goes too.
    QApplication::restoreOverrideCursor();
}

namespace {
// A count rather than a flag, so nested runLongWork calls stay running until the outermost
// returns; it is touched only on the windows' thread.
int g_longWork = 0;

// Drops the user's input while long work runs.
class InputBlocker : public QObject
{
public:
    // Installed on the application, returning true swallows the event for every object, while
    // paint, timer and posted events pass.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }
};
} // namespace

bool isLongWorkRunning()
{
    return g_longWork > 0;
}

void runLongWork(const std::function<void()>& work)
{
    const WaitCursor cursor;
    InputBlocker blocker;
    qApp->installEventFilter(&blocker);
    ++g_longWork;
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so quit runs on the loop's thread; if the work ends before exec starts, the call
        // waits in the queue and still ends the loop.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    // Joining after the loop makes the worker's write of failure visible here.
    worker.join();
    --g_longWork;
    qApp->removeEventFilter(&blocker);
    // Rethrown only after the count and filter are undone; the cursor is restored as the stack
    // unwinds.
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ui
