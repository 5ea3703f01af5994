// SPDX-License-Identifier: GPL-3.0-or-later
// The message service, its console and scripted forms, and the exception that
// follows a message already shown.
#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace message_service_test {

namespace {

namespace msg = platform::msg;

// One row: a message box style and the answer its default button gives.
struct DefaultCase
{
    const char* name;
    // Bits of the style: a button set, optionally ORed with default-button, icon and modality
    // flags.
    unsigned int style;
    int answer;
};

// The default button of a Windows message box: the first, unless
// MB_DEFBUTTON2/3 picks the second or third of the style's buttons.
constexpr std::array kDefaultCases = {
    DefaultCase{"ok", msg::ButtonsOk, msg::AnswerOk},
    DefaultCase{"okCancel", msg::ButtonsOkCancel, msg::AnswerOk},
    DefaultCase{"okCancelSecond", msg::ButtonsOkCancel | msg::DefaultSecond, msg::AnswerCancel},
    DefaultCase{"abortRetryIgnore", msg::ButtonsAbortRetryIgnore, msg::AnswerAbort},
    DefaultCase{"abortRetryIgnoreSecond", msg::ButtonsAbortRetryIgnore | msg::DefaultSecond,
                msg::AnswerRetry},
    DefaultCase{"abortRetryIgnoreThird", msg::ButtonsAbortRetryIgnore | msg::DefaultThird, msg::AnswerIgnore},
    DefaultCase{"yesNoCancel", msg::ButtonsYesNoCancel, msg::AnswerYes},
    DefaultCase{"yesNoCancelSecond", msg::ButtonsYesNoCancel | msg::DefaultSecond, msg::AnswerNo},
    DefaultCase{"yesNoCancelThird", msg::ButtonsYesNoCancel | msg::DefaultThird, msg::AnswerCancel},
    DefaultCase{"yesNo", msg::ButtonsYesNo, msg::AnswerYes},
    DefaultCase{"yesNoSecond", msg::ButtonsYesNo | msg::DefaultSecond, msg::AnswerNo},
    DefaultCase{"retryCancel", msg::ButtonsRetryCancel, msg::AnswerRetry},
    DefaultCase{"retryCancelSecond", msg::ButtonsRetryCancel | msg::DefaultSecond, msg::AnswerCancel},
    // Icons and modality do not move the default.
    DefaultCase{"errorReport48", 48, msg::AnswerOk},
    DefaultCase{"questionYesNo", msg::ButtonsYesNo | msg::IconQuestion, msg::AnswerYes},
    DefaultCase{"questionYesNoSecond", msg::ButtonsYesNo | msg::IconQuestion | msg::DefaultSecond,
                msg::AnswerNo},
    DefaultCase{"everyFlag",
                msg::ButtonsYesNoCancel | msg::IconError | msg::DefaultThird | msg::SystemModal |
                    msg::Topmost,
                msg::AnswerCancel},
};

TEST(MessageDefaults, AnswerOfTheDefaultButton)
{
    for (const auto& row : kDefaultCases) {
        SCOPED_TRACE(row.name);
        // defaultAnswer maps a style to its default button's answer; e.g. ButtonsYesNoCancel |
        // DefaultThird gives the third button, Cancel, and the everyFlag row shows the icon and
        // modality bits leave that unchanged.
        EXPECT_EQ(msg::defaultAnswer(row.style), row.answer);
    }
}

// Test double that keeps a copy of each message it is shown and answers with reply.
class RecordingService : public platform::MessageService
{
public:
    int show(const platform::Message& message) override
    {
        shown.push_back(message);
        return reply;
    }
    std::vector<platform::Message> shown;
    int reply = msg::AnswerNo;
};

TEST(MessageService, TestsRunWithTheScriptedService)
{
    // The test main installs the scripted service before each test, so show calls reach it unless
    // a test installs another.
    EXPECT_EQ(&platform::messageService(), &testing_support::messages());
}

TEST(MessageService, InstalledServiceReceivesTheMessage)
{
    RecordingService recorder;
    // The installer makes recorder the current service until the end of this test and then
    // restores the scripted one.
    const platform::ScopedMessageService installed(&recorder);
    ASSERT_EQ(&platform::messageService(), &recorder);

    platform::Message m;
    m.text = u"Pliku nie znaleziono";
    m.caption = u"Muldrex";
    m.style = msg::ButtonsYesNo | msg::IconQuestion;
    m.textId = 3102;
    m.location = u"CProjekt::Laden";
    // The call goes through messageService(), so it reaches the recorder and returns its reply.
    EXPECT_EQ(platform::messageService().show(m), msg::AnswerNo);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].text, m.text);
    EXPECT_EQ(recorder.shown[0].caption, m.caption);
    EXPECT_EQ(recorder.shown[0].style, m.style);
    EXPECT_EQ(recorder.shown[0].textId, m.textId);
    EXPECT_EQ(recorder.shown[0].location, m.location);
    // parent is never set here, so it arrives as null.
    EXPECT_EQ(recorder.shown[0].parent, nullptr);
}

TEST(MessageService, NullGoesBackToTheConsole)
{
    RecordingService recorder;
    const platform::ScopedMessageService installed(&recorder);
    {
        const platform::ScopedMessageService none(nullptr);
        // Installing nullptr does not leave the process without a service: a console service takes
        // its place.
        EXPECT_NE(dynamic_cast<platform::ConsoleMessageService*>(&platform::messageService()), nullptr);
    }
    EXPECT_EQ(&platform::messageService(), &recorder) << "the installer puts the previous service back";
}

TEST(ConsoleMessageService, WritesToStandardErrorAndAnswersWithDefault)
{
    // The console service asks no one: it writes the message and returns the style's default
    // answer, checked against the same table.
    platform::ConsoleMessageService console;
    for (const auto& row : kDefaultCases) {
        SCOPED_TRACE(row.name);
        platform::Message m;
        m.caption = u"Muldrex";
        m.text = u"Temperatura \u017Ar\u00F3d\u0142a ciep\u0142a: 12.5\u00B0C";
        m.style = row.style;
        ::testing::internal::CaptureStderr();
        const int answer = console.show(m);
        const std::string written = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, row.answer);
        // Caption and text appear as UTF-8, the Polish letters and degree sign included.
        EXPECT_NE(written.find(platform::toUtf8(m.caption)), std::string::npos) << written;
        EXPECT_NE(written.find(platform::toUtf8(m.text)), std::string::npos) << written;
    }
}

TEST(ScriptedMessages, AnswersInScriptOrderAndRecords)
{
    auto& messages = testing_support::messages();
    // Queues answers in order: one No, then Retry for the next two messages.
    messages.answer(msg::AnswerNo);
    messages.answer(msg::AnswerRetry, 2);

    struct Row
    {
        const char* name;
        unsigned int textId;
        unsigned int style;
        int answer;
    };
    constexpr std::array rows = {
        Row{"first", 3102, msg::ButtonsYesNo, msg::AnswerNo},
        Row{"second", 3104, msg::ButtonsRetryCancel, msg::AnswerRetry},
        Row{"third", 0, msg::ButtonsAbortRetryIgnore | msg::IconError, msg::AnswerRetry},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::Message m;
        m.text = platform::fromUtf8(row.name);
        m.style = row.style;
        m.textId = row.textId;
        m.location = u"Test::Run";
        // Each show takes the next answer from the queue and also records the message.
        EXPECT_EQ(platform::messageService().show(m), row.answer);
    }
    // All three queued answers were used, so none is left over.
    EXPECT_FALSE(messages.hasUnusedAnswers());
    ASSERT_EQ(messages.records().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(messages.records()[i].textId, rows[i].textId);
        EXPECT_EQ(messages.records()[i].style, rows[i].style);
        EXPECT_EQ(messages.records()[i].text, platform::fromUtf8(rows[i].name));
        EXPECT_EQ(messages.records()[i].location, u"Test::Run");
        // No parent was given, so the record notes none.
        EXPECT_FALSE(messages.records()[i].hasParent);
    }
}

TEST(ScriptedMessages, AnswerAllWithDefaultTakesEachDefault)
{
    // Every message is now answered with its style's default button instead of failing as
    // unscripted.
    testing_support::messages().answerAllWithDefault();
    for (const auto& row : kDefaultCases) {
        SCOPED_TRACE(row.name);
        platform::Message m;
        m.style = row.style;
        EXPECT_EQ(platform::messageService().show(m), row.answer);
    }
    // Default answers are recorded too, one record per message.
    EXPECT_EQ(testing_support::messages().records().size(), kDefaultCases.size());
}

TEST(ScriptedMessages, UnscriptedMessageFailsTheTest)
{
    platform::Message m;
    m.text = u"niespodziewany";
    m.textId = 3105;
    // With no queued answer and no default mode, show reports a non-fatal gtest failure naming the
    // text id; EXPECT_NONFATAL_FAILURE catches it so this test still passes.
    EXPECT_NONFATAL_FAILURE(platform::messageService().show(m), "unscripted message (text id 3105)");
}

TEST(ScriptedMessages, LeftoverAnswersAreNoticed)
{
    auto& messages = testing_support::messages();
    messages.answer(msg::AnswerOk);
    EXPECT_TRUE(messages.hasUnusedAnswers());
    // reset empties both the answer queue and the records.
    messages.reset();
    EXPECT_FALSE(messages.hasUnusedAnswers());
    EXPECT_TRUE(messages.records().empty());
}

TEST(UserException, ThrowsTheTypeThatMeansAlreadyReported)
{
    EXPECT_THROW(platform::throwUserException(), platform::UserException);
    try {
        platform::throwUserException();
    } catch (const std::exception& e) {
        // Caught as std::exception, the thrown object still has the UserException type, and what()
        // gives some text.
        EXPECT_NE(dynamic_cast<const platform::UserException*>(&e), nullptr);
        EXPECT_STRNE(e.what(), "");
    }
}

// Held messages: a notice waits while a question goes through at once; the
// notices then show in their order, or are forgotten, and the service they
// stood in for is back either way.
platform::Message meldung(std::u16string text, unsigned int stil)
{
    // Builds a message with only its text and style set.
    platform::Message m;
    m.text = std::move(text);
    m.style = stil;
    return m;
}

TEST(HeldMessages, NoticesWaitQuestionsGoThroughAndTheServiceComesBack)
{
    using testing_support::messages;
    // Two passes, the first releasing the held notices and the second dropping them.
    for (const bool zeigen : {true, false}) {
        SCOPED_TRACE(zeigen ? "released" : "dropped");
        // Each pass starts with an empty queue and record list.
        messages().reset();
        messages().answer(msg::AnswerNo);
        // After the queued No, every further message is answered with its default.
        messages().answerAllWithDefault();
        {
            // Constructing HeldMessages makes it the current service until release, drop or its
            // destruction.
            platform::HeldMessages gehalten;
            EXPECT_EQ(&platform::messageService(), &gehalten);
            // A notice is held and answered with Ok at once, without reaching the scripted
            // service.
            EXPECT_EQ(platform::messageService().show(meldung(u"pierwszy", msg::IconExclamation)),
                      msg::AnswerOk);
            // A yes/no question goes straight through and gets the queued No.
            EXPECT_EQ(platform::messageService().show(meldung(u"pytanie", msg::ButtonsYesNo)), msg::AnswerNo);
            platform::messageService().show(meldung(u"drugi", msg::ButtonsOk));
            // meldungen lists the texts the scripted service has shown so far: only the question.
            EXPECT_EQ(testing_support::meldungen(), std::vector<std::u16string>{u"pytanie"});
            if (zeigen)
                gehalten.release();
            else
                gehalten.drop();
            // Release and drop both put the scripted service back at once, before the end of the
            // scope.
            EXPECT_EQ(&platform::messageService(), &messages());
        }
        // Released notices follow the question in the order they were held; dropped ones never
        // appear.
        const std::vector<std::u16string> erwartet =
            zeigen ? std::vector<std::u16string>{u"pytanie", u"pierwszy", u"drugi"}
                   : std::vector<std::u16string>{u"pytanie"};
        EXPECT_EQ(testing_support::meldungen(), erwartet);
    }
    // Going without either shows what waits.
    messages().reset();
    messages().answerAllWithDefault();
    {
        platform::HeldMessages gehalten;
        platform::messageService().show(meldung(u"na koniec", msg::ButtonsOk));
        // Nothing reaches the scripted service while the notice is held.
        EXPECT_TRUE(messages().records().empty());
    }
    EXPECT_EQ(testing_support::meldungen(), std::vector<std::u16string>{u"na koniec"});
}

} // namespace

} // namespace message_service_test
