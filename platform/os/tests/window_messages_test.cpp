// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/window_messages.h"

#include "platform/os/hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace window_messages_test {

namespace {

using platform::MessageLParam;
using platform::MessageWParam;
using platform::WindowHandle;

// Keeps every message it is handed.
class RecordingReceiver : public platform::MessageReceiver
{
public:
    // One delivered message, with its number and both parameters as received.
    struct Message
    {
        unsigned int number;
        MessageWParam wParam;
        MessageLParam lParam;
    };

    // Posting threads may call this at the same time, so each push happens under m_lock.
    void receive(unsigned int message, MessageWParam wParam, MessageLParam lParam) override
    {
        const std::lock_guard guard(m_lock);
        m_messages.push_back({message, wParam, lParam});
    }

    // Returns a copy taken under the lock, so the test can read while other threads still post.
    std::vector<Message> messages()
    {
        const std::lock_guard guard(m_lock);
        return m_messages;
    }

private:
    std::mutex m_lock;
    std::vector<Message> m_messages;
};

TEST(RegisteredMessages, TheSameNameGetsTheSameNumberAndOtherNamesOthers)
{
    // Numbers must lie between kFirstRegisteredMessage and kLastRegisteredMessage, inclusive.
    // Names are matched by content, so a name built by concatenation gets the same number, and the
    // empty name gets 0.
    const unsigned int report = platform::registerWindowMessage(u"RegisteredMessagesTest.Report");
    const unsigned int client = platform::registerWindowMessage(u"RegisteredMessagesTest.Client");
    for (unsigned int number : {report, client}) {
        EXPECT_GE(number, platform::kFirstRegisteredMessage);
        EXPECT_LE(number, platform::kLastRegisteredMessage);
    }
    EXPECT_NE(report, client);
    EXPECT_EQ(platform::registerWindowMessage(u"RegisteredMessagesTest.Report"), report);
    EXPECT_EQ(platform::registerWindowMessage(std::u16string(u"RegisteredMessagesTest.") + u"Client"),
              client);
    // Names are compared exactly.
    EXPECT_NE(platform::registerWindowMessage(u"registeredmessagestest.report"), report);
    EXPECT_EQ(platform::registerWindowMessage(u""), 0u);
}

TEST(RegisteredMessages, ANameRegisteredOnAnotherThreadHasTheSameNumber)
{
    // Each thread writes only its own element, and join() comes before any read, so no lock is
    // needed.
    std::vector<unsigned int> numbers(8);
    std::vector<std::thread> threads;
    for (unsigned int& number : numbers)
        threads.emplace_back(
            [&number] { number = platform::registerWindowMessage(u"RegisteredMessagesTest.Threads"); });
    for (std::thread& thread : threads)
        thread.join();
    for (unsigned int number : numbers)
        EXPECT_EQ(number, platform::registerWindowMessage(u"RegisteredMessagesTest.Threads"));
}

TEST(RegisteredMessages, WhenEveryNumberIsTakenANewNameGetsNone)
{
    // In a child process, so that the numbers stay free for the other tests.
    // The child starts afresh: earlier tests' threads are none of its concern.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The old style is saved and set back after EXPECT_EXIT, so later tests keep whatever style
    // they had.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const unsigned int first = platform::registerWindowMessage(u"Exhaustion.Kept");
            std::set<unsigned int> numbers{first};
            int registered = 1;
            unsigned int last = first;
            for (char16_t c = 0x100; c < 0x100 + 0x4001; ++c) {
                // The child tries up to 0x4001 new names of one character each, starting at
                // U+0100. It stops at the first 0.
                const unsigned int number =
                    platform::registerWindowMessage(u"Exhaustion." + std::u16string(1, c));
                // After the loop, exit code 0 means four things held: every number given was
                // distinct, one more name was also refused, the kept name still had its number,
                // and the last number given was kLastRegisteredMessage.
                if (number == 0)
                    break;
                numbers.insert(number);
                ++registered;
                last = number;
            }
            const bool distinct = static_cast<int>(numbers.size()) == registered;
            const bool noneLeft = platform::registerWindowMessage(u"Exhaustion.OneMore") == 0;
            // A name registered before keeps its number.
            const bool kept = platform::registerWindowMessage(u"Exhaustion.Kept") == first;
            std::exit(distinct && noneLeft && kept && last == platform::kLastRegisteredMessage ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(WindowHandles, AreNeverZeroAndNeverHandedOutTwice)
{
    // The set's insert fails if a handle number comes back a second time, including a number
    // released earlier in the loop.
    std::set<WindowHandle> handles;
    for (int i = 0; i < 50; ++i) {
        const WindowHandle handle = platform::reserveWindowHandle();
        EXPECT_NE(handle, 0u);
        EXPECT_TRUE(handles.insert(handle).second) << handle;
        // A released number is not handed out again.
        if (i % 2 == 0)
            platform::releaseWindowHandle(handle);
    }
    // The even handles were already released, so each of those is released a second time here. The
    // test expects that to do no harm.
    for (WindowHandle handle : handles)
        platform::releaseWindowHandle(handle);
}

TEST(PostWindowMessage, ReachesTheReceiverOfTheHandleWithItsParameters)
{
    RecordingReceiver receiver;
    const WindowHandle handle = platform::reserveWindowHandle();
    ASSERT_TRUE(platform::attachMessageReceiver(handle, &receiver));
    // The messages are read right after posting, with no waiting, so each delivery must be
    // complete by the time postWindowMessage returns. ~0 checks every bit of wParam, and -5 checks
    // that lParam stays signed.
    EXPECT_TRUE(platform::postWindowMessage(handle, 0xC123, 77, -5));
    EXPECT_TRUE(platform::postWindowMessage(handle, 0xC124, ~MessageWParam{0}, 1234567));
    const auto messages = receiver.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].number, 0xC123u);
    EXPECT_EQ(messages[0].wParam, 77u);
    EXPECT_EQ(messages[0].lParam, -5);
    EXPECT_EQ(messages[1].number, 0xC124u);
    EXPECT_EQ(messages[1].wParam, ~MessageWParam{0});
    EXPECT_EQ(messages[1].lParam, 1234567);
    platform::releaseWindowHandle(handle);
}

TEST(PostWindowMessage, FailsWhereNoWindowTakesIt)
{
    RecordingReceiver receiver;
    // A handle reserved and then released at once, used below as one that no longer takes
    // anything.
    const WindowHandle never = platform::reserveWindowHandle();
    platform::releaseWindowHandle(never);

    const WindowHandle reserved = platform::reserveWindowHandle();
    EXPECT_FALSE(platform::postWindowMessage(reserved, 0xC000, 1, 1)) << "reserved, no receiver yet";
    EXPECT_FALSE(platform::postWindowMessage(0, 0xC000, 1, 1)) << "handle 0";
    EXPECT_FALSE(platform::postWindowMessage(never, 0xC000, 1, 1)) << "released";
    EXPECT_FALSE(platform::attachMessageReceiver(never, &receiver)) << "attached to a released handle";
    // A null receiver is refused.
    EXPECT_FALSE(platform::attachMessageReceiver(reserved, nullptr));

    ASSERT_TRUE(platform::attachMessageReceiver(reserved, &receiver));
    RecordingReceiver other;
    // A handle takes at most one receiver; the first stays attached.
    EXPECT_FALSE(platform::attachMessageReceiver(reserved, &other)) << "a second receiver";
    // Detaching a receiver that is not the attached one changes nothing.
    platform::detachMessageReceiver(reserved, &other);
    EXPECT_TRUE(platform::postWindowMessage(reserved, 0xC000, 1, 1));

    // The receiver has gone: the handle stays, posting fails, another can come.
    platform::detachMessageReceiver(reserved, &receiver);
    EXPECT_FALSE(platform::postWindowMessage(reserved, 0xC000, 2, 2));
    EXPECT_TRUE(platform::attachMessageReceiver(reserved, &other));
    EXPECT_TRUE(platform::postWindowMessage(reserved, 0xC000, 3, 3));

    // Released with its receiver attached: the post fails too.
    platform::releaseWindowHandle(reserved);
    EXPECT_FALSE(platform::postWindowMessage(reserved, 0xC000, 4, 4));
    // receiver got only the wParam 1 post, because it was detached before the second. other got
    // only wParam 3, because the handle was released before the fourth.
    EXPECT_EQ(receiver.messages().size(), 1u);
    ASSERT_EQ(other.messages().size(), 1u);
    EXPECT_EQ(other.messages()[0].wParam, 3u);
}

// True while hooksSet() contains the entry "window message receiver", which is present whenever
// any receiver is attached.
bool receiverNoted()
{
    const auto set = platform::hooksSet();
    return std::find(set.begin(), set.end(), "window message receiver") != set.end();
}

// A receiver left attached after a test is found by the check after each test.
TEST(WindowHandles, AnAttachedReceiverIsNotedUntilItIsDetachedOrReleased)
{
    RecordingReceiver first;
    RecordingReceiver second;
    const WindowHandle a = platform::reserveWindowHandle();
    const WindowHandle b = platform::reserveWindowHandle();
    EXPECT_FALSE(receiverNoted());
    ASSERT_TRUE(platform::attachMessageReceiver(a, &first));
    ASSERT_TRUE(platform::attachMessageReceiver(b, &second));
    EXPECT_TRUE(receiverNoted());
    platform::detachMessageReceiver(a, &first);
    EXPECT_TRUE(receiverNoted()) << "one is still attached";
    // Releasing b with its receiver still attached clears the note, just as detaching does.
    platform::releaseWindowHandle(b);
    EXPECT_FALSE(receiverNoted());
    // b is released a second time, and a is released after being detached; neither may bring the
    // note back.
    platform::releaseWindowHandle(b);
    platform::releaseWindowHandle(a);
    EXPECT_FALSE(receiverNoted());
}

TEST(PostWindowMessage, MessagesOfSeveralThreadsArriveCompleteAndInOrderPerThread)
{
    constexpr int kThreads = 6;
    constexpr int kPerThread = 2000;
    RecordingReceiver receiver;
    const WindowHandle handle = platform::reserveWindowHandle();
    ASSERT_TRUE(platform::attachMessageReceiver(handle, &receiver));
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, handle, &failed] {
            for (int i = 0; i < kPerThread; ++i)
                if (!platform::postWindowMessage(handle, 0xC001, static_cast<MessageWParam>(t), i))
                    ++failed;
        });
    for (std::thread& thread : threads)
        thread.join();
    // All threads have joined, so no post is still running when the handle is released.
    platform::releaseWindowHandle(handle);

    EXPECT_EQ(failed.load(), 0);
    // next[t] is the lParam expected next from thread t. Each message must match it, so nothing
    // from a thread may be lost, repeated or reordered. At the end, every entry must equal
    // kPerThread.
    std::vector<MessageLParam> next(kThreads, 0);
    for (const auto& message : receiver.messages()) {
        // This bound keeps next from being indexed out of range by a corrupted wParam.
        ASSERT_LT(message.wParam, static_cast<MessageWParam>(kThreads));
        EXPECT_EQ(message.lParam, next[message.wParam]) << "thread " << message.wParam;
        next[message.wParam] = message.lParam + 1;
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(next[t], kPerThread) << "thread " << t;
}

// Counts calls that come after its owner said it had gone.
class GoneReceiver : public platform::MessageReceiver
{
public:
    // Posting threads call this while the test thread reads the counters, so all three counters
    // are atomic.
    void receive(unsigned int, MessageWParam, MessageLParam) override
    {
        ++calls;
        if (gone.load())
            ++callsAfterGone;
    }
    std::atomic<bool> gone{false};
    std::atomic<int> calls{0};
    std::atomic<int> callsAfterGone{0};
};

TEST(PostWindowMessage, AReceiverDetachedWhileThreadsPostIsCalledNoMore)
{
    struct Row
    {
        const char* name;
        bool release;
    };
    // The same race is run once with a detach and once with a release while posts are in flight.
    for (const Row& row : {Row{"detached", false}, Row{"released", true}}) {
        SCOPED_TRACE(row.name);
        GoneReceiver receiver;
        const WindowHandle handle = platform::reserveWindowHandle();
        ASSERT_TRUE(platform::attachMessageReceiver(handle, &receiver));
        std::atomic<bool> stop{false};
        std::atomic<int> refused{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                while (!stop.load())
                    if (!platform::postWindowMessage(handle, 0xC002, 0, 0))
                        ++refused;
            });
        // The test waits for 1000 calls, so posts are surely flowing when the receiver is taken
        // away.
        while (receiver.calls.load() < 1000)
            std::this_thread::yield();
        if (row.release)
            platform::releaseWindowHandle(handle);
        else
            platform::detachMessageReceiver(handle, &receiver);
        // gone is set only after the detach or release has returned. No call may then count as
        // after gone, so that detach or release must not return while a receive is still running.
        receiver.gone = true;
        // The test waits for 1000 refused posts, so the threads keep posting well after the
        // receiver is gone.
        while (refused.load() < 1000)
            std::this_thread::yield();
        stop = true;
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(receiver.callsAfterGone.load(), 0);
        // For the "released" row this is a second release of the same handle.
        platform::releaseWindowHandle(handle);
    }
}

} // namespace

} // namespace window_messages_test
