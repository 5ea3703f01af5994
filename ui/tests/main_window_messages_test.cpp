// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include "platform/os/window_messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace main_window_messages_test {

namespace {

using platform::MessageLParam;
using platform::MessageWParam;

// A main window that keeps the messages it is handed and the thread each
// came on.
class RecordingWindow : public ui::MainWindow
{
public:
    // A handle of 0 is what the first test passes; that test then expects a non-zero
    // messageHandle(), so the window has one of its own.
    explicit RecordingWindow(platform::WindowHandle handle = 0) : MainWindow(nullptr, handle) {}

    struct Message
    {
        unsigned int number;
        MessageWParam wParam;
        MessageLParam lParam;
        // True when the handler ran on the thread this window object belongs to.
        bool onWindowThread;
    };
    std::vector<Message> messages;
    // Optional counter outside the window; it can be read after the window is destroyed.
    std::atomic<int>* count = nullptr;

protected:
    void messageReceived(unsigned int message, MessageWParam wParam, MessageLParam lParam) override
    {
        messages.push_back({message, wParam, lParam, QThread::currentThread() == thread()});
        if (count)
            ++*count;
    }
};

// Runs the event loop until the condition holds; false after five seconds.
bool processEventsUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000)
            return false;
        // Each pass handles events for at most 10 ms, so the 5000 ms limit is checked often.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

TEST(MainWindowMessages, MessagesPostedByWorkerThreadsArriveOnTheWindowsThreadInOrder)
{
    constexpr int kThreads = 3;
    constexpr int kPerThread = 300;
    RecordingWindow window;
    ASSERT_NE(window.messageHandle(), 0u);
    const unsigned int number = platform::registerWindowMessage(u"MainWindowMessagesTest.Report");
    std::atomic<int> refused{0};
    std::vector<std::thread> workers;
    // Worker t posts wParam t with lParam 0 to 299 in order; the three workers run at the same
    // time.
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t, number, handle = window.messageHandle(), &refused] {
            for (int i = 0; i < kPerThread; ++i)
                if (!platform::postWindowMessage(handle, number, static_cast<MessageWParam>(t), i))
                    ++refused;
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(refused.load(), 0);
    // Nothing is handled on the posting threads: the messages wait in the queue.
    EXPECT_TRUE(window.messages.empty());

    // 3 × 300 = 900 messages must arrive.
    ASSERT_TRUE(processEventsUntil([&] { return window.messages.size() == kThreads * kPerThread; }))
        << window.messages.size() << " arrived";
    // next[t] is the lParam expected next from thread t: order must hold within each thread, while
    // messages from different threads may interleave.
    std::vector<MessageLParam> next(kThreads, 0);
    for (const auto& message : window.messages) {
        EXPECT_EQ(message.number, number);
        EXPECT_TRUE(message.onWindowThread);
        // Checked before next is indexed with wParam.
        ASSERT_LT(message.wParam, static_cast<MessageWParam>(kThreads));
        EXPECT_EQ(message.lParam, next[message.wParam]) << "thread " << message.wParam;
        next[message.wParam] = message.lParam + 1;
    }
}

TEST(MainWindowMessages, AHandleReservedBeforeTheWindowTakesItsMessagesWhileTheWindowLives)
{
    // The handle exists before any window; a post to it is refused until a window takes it.
    const platform::WindowHandle handle = platform::reserveWindowHandle();
    EXPECT_FALSE(platform::postWindowMessage(handle, 0xC000, 1, 0)) << "no window yet";
    {
        RecordingWindow window(handle);
        EXPECT_EQ(window.messageHandle(), handle);
        std::thread worker([handle] { EXPECT_TRUE(platform::postWindowMessage(handle, 0xC000, 2, 7)); });
        worker.join();
        ASSERT_TRUE(processEventsUntil([&] { return !window.messages.empty(); }));
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].wParam, 2u);
        EXPECT_EQ(window.messages[0].lParam, 7);
        EXPECT_TRUE(window.messages[0].onWindowThread);
    }
    // The window has gone; the handle is still the caller's, but takes nothing.
    EXPECT_FALSE(platform::postWindowMessage(handle, 0xC000, 3, 0));
    // A new window on the same handle takes its messages again.
    RecordingWindow next(handle);
    EXPECT_TRUE(platform::postWindowMessage(handle, 0xC000, 4, 0));
    // The handle was reserved by the test, so the test releases it.
    platform::releaseWindowHandle(handle);
}

TEST(MainWindowMessages, AWindowThatWentTakesNoMoreAndDropsWhatWasQueued)
{
    std::atomic<int> handled{0};
    platform::WindowHandle handle = 0;
    {
        RecordingWindow window;
        window.count = &handled;
        handle = window.messageHandle();
        RecordingWindow other;
        // Two live windows get different handles.
        EXPECT_NE(other.messageHandle(), handle);
        std::thread worker([handle] {
            for (int i = 0; i < 10; ++i)
                EXPECT_TRUE(platform::postWindowMessage(handle, 0xC000, 0, i));
        });
        // The ten posts are queued but not handled before the window is destroyed at the end of
        // this block.
        worker.join();
    }
    std::thread late([handle] { EXPECT_FALSE(platform::postWindowMessage(handle, 0xC000, 0, 99)); });
    late.join();
    // The event loop runs after the window is gone; handled staying 0 shows the ten queued
    // messages were dropped.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(handled.load(), 0);
}

// Runs the event loop inside its handler, as a handler with a wait dialog
// does, and logs where each message begins and ends.
class PumpingWindow : public ui::MainWindow
{
public:
    std::vector<std::string> log;

protected:
    void messageReceived(unsigned int, MessageWParam, MessageLParam lParam) override
    {
        log.push_back("begin " + std::to_string(lParam));
        // The next message is posted while this one is handled.
        if (lParam < 2) {
            // The worker is joined, so the next message is in the queue before the nested event
            // loop below runs.
            std::thread worker([handle = messageHandle(), lParam] {
                EXPECT_TRUE(platform::postWindowMessage(handle, 0xC000, 0, lParam + 1));
            });
            worker.join();
        }
        // The nested loop must not hand over the queued message, so each "end" comes before the
        // next "begin".
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        log.push_back("end " + std::to_string(lParam));
    }
};

TEST(MainWindowMessages, AMessageWaitsWhileTheHandlerOfAnEarlierOneRunsTheEventLoop)
{
    PumpingWindow window;
    std::thread worker([handle = window.messageHandle()] {
        EXPECT_TRUE(platform::postWindowMessage(handle, 0xC000, 0, 0));
    });
    worker.join();
    // Messages 0, 1 and 2 each log a begin and an end, six entries in all.
    ASSERT_TRUE(processEventsUntil([&] { return window.log.size() == 6; })) << window.log.size();
    const std::vector<std::string> expected = {"begin 0", "end 0", "begin 1", "end 1", "begin 2", "end 2"};
    EXPECT_EQ(window.log, expected);
}

} // namespace

} // namespace main_window_messages_test
