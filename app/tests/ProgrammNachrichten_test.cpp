// SPDX-License-Identifier: GPL-3.0-or-later
// The running program's main window takes the messages posted from other
// threads to the handle that its start-up reserved: the report plug-in's, and
// another program's request to close.
#include "app/MainFrm.h"
#include "app/Programm.h"
#include "app/testing/programm_testing.h"
#include "core/Anwendung.h"

#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/window_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace ProgrammNachrichten_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;

using programm_testing::postVonAnderemThread;
using programm_testing::warteBis;

TEST(ProgrammNachrichten, TheMainWindowAnswersAtTheStartUpsHandleAndClosesAtAClientMessage)
{
    const programm_testing::TestHeim heim;

    CProgrammOptionen optionen = heim.optionen();

    bool gelaufen = false;
    platform::WindowHandle handle = 0;
    bool geschlossen = false;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        gelaufen = true;
        handle = p.app.GetHauptfensterHandle();
        EXPECT_NE(handle, 0u);
        EXPECT_EQ(p.frame.messageHandle(), handle);
        // Never left waiting, should the window stay open.
        QTimer::singleShot(5000, [] { QApplication::exit(3); });

        // The end of a report run without a project: the application shows
        // the failure with the status.
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(postVonAnderemThread(handle, CMainFrame::GetReportNachricht(), 0, 17));
        EXPECT_TRUE(warteBis([] { return !messages().records().empty(); }));
        ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
        EXPECT_NE(messages().records()[0].text.find(u" (Code 17)"), std::u16string::npos)
            << platform::toUtf8(alleMeldungen());

        // Another program's request to close: no question, the program ends.
        messages().reset();
        EXPECT_TRUE(postVonAnderemThread(handle, CMainFrame::GetClientNachricht(), 0, 0));
        geschlossen = warteBis([&p] { return !p.frame.isVisible(); });
        EXPECT_TRUE(p.frame.SchliesstAufAnfrage());
    };

    EXPECT_EQ(LaufeProgramm({}, optionen), 0);
    EXPECT_TRUE(gelaufen);
    EXPECT_TRUE(geschlossen);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(GetAnwendung(), nullptr);
    // The handle went with the program.
    EXPECT_FALSE(postVonAnderemThread(handle, CMainFrame::GetReportNachricht(), 0, 1));
}

TEST(ProgrammNachrichten, TheTwoNamesGiveTwoNumbersInTheRegisteredRange)
{
    const unsigned int report = CMainFrame::GetReportNachricht();
    const unsigned int client = CMainFrame::GetClientNachricht();
    EXPECT_NE(report, client);
    for (unsigned int nummer : {report, client}) {
        EXPECT_GE(nummer, platform::kFirstRegisteredMessage);
        EXPECT_LE(nummer, platform::kLastRegisteredMessage);
    }
    // A plug-in that registers the names gets the same numbers.
    EXPECT_EQ(platform::registerWindowMessage(u"KavexReportCommunication"), report);
    EXPECT_EQ(platform::registerWindowMessage(u"KavexClientCommunication"), client);
}

} // namespace

} // namespace ProgrammNachrichten_test
