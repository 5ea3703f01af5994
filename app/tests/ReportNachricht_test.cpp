// SPDX-License-Identifier: GPL-3.0-or-later
// The report plug-in's messages as its worker thread posts them to the main
// window: answered on the user-interface thread by the active project's
// document, or by the application.
#include "app/MainFrm.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "app/tests/report_start.h"

#include "platform/os/window_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ReportNachricht_test {

namespace {

using testing_support::meldungen;
using testing_support::messages;

// A value of the group that a report without a project answers.
constexpr unsigned int kWertOhneProjekt = 1173;

// Posts the report message to the handle as the plug-in's worker does.
bool postReport(platform::WindowHandle handle, platform::MessageWParam wParam, platform::MessageLParam lParam)
{
    return programm_testing::postVonAnderemThread(handle, CMainFrame::GetReportNachricht(), wParam, lParam);
}

using programm_testing::warteBis;

bool endetMit(const std::u16string& text, const std::u16string& ende)
{
    return text.size() >= ende.size() && text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

// The application's answer to the end of a run with status 1 to 99: text
// 3671 with the status.
std::u16string endeText(int status)
{
    return platform::fromUtf8(" (Code " + std::to_string(status) + ")");
}

// A document window that is not a project's.
class FremdesDokument : public ui::CommandTarget
{
public:
    bool handles(int) const override { return false; }
    void execute(int) override {}
    bool updateState(int, ui::CommandState&) override { return false; }
};

class ReportNachricht : public programm_testing::ProgrammTest
{
protected:
    // Posts the message from a worker thread and waits until as many
    // messages have been shown as expected.
    void posteUndWarte(platform::MessageWParam wParam, platform::MessageLParam lParam,
                       std::size_t meldungenDanach)
    {
        ASSERT_TRUE(postReport(m_frame->messageHandle(), wParam, lParam));
        ASSERT_TRUE(warteBis([&] { return messages().records().size() >= meldungenDanach; }))
            << platform::toUtf8(programm_testing::alleMeldungen());
    }

    CProjektFenster* oeffneProjekt()
    {
        messages().answerAllWithDefault();
        if (!m_app->OeffneProjekt(projekte().GetAt(0), 0))
            return nullptr;
        warte();
        messages().reset();
        return m_umgebung->GetAktivesProjekt();
    }
};

TEST_F(ReportNachricht, TheEndOfARunWithoutAProjectReachesTheApplicationWithItsStatusUnchanged)
{
    struct Fall
    {
        const char* name;
        platform::MessageLParam status;
        bool gezeigt;
    };
    const Fall faelle[] = {
        {"a failed run", 5, true},
        {"the highest failure", 99, true},
        {"a run stopped by the user (100 and more)", 104, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        ASSERT_TRUE(postReport(m_frame->messageHandle(), 0, fall.status));
        // A later message arrives after it: then it has been handled.
        posteUndWarte(0, 42, 1);
        const std::vector<std::u16string> texte = meldungen();
        ASSERT_EQ(texte.size(), fall.gezeigt ? 2u : 1u)
            << platform::toUtf8(programm_testing::alleMeldungen());
        if (fall.gezeigt) {
            EXPECT_TRUE(endetMit(texte.front(), endeText(static_cast<int>(fall.status))))
                << platform::toUtf8(texte.front());
        }
        EXPECT_TRUE(endetMit(texte.back(), endeText(42))) << platform::toUtf8(texte.back());
        EXPECT_NE(texte.back().find(CKVXString(3671, nullptr).m_str), std::u16string::npos);
    }
}

TEST_F(ReportNachricht, WithAProjectActiveTheDocumentsAnswerGetsTheMessageUnchanged)
{
    CProjektFenster* projekt = oeffneProjekt();
    ASSERT_NE(projekt, nullptr) << platform::toUtf8(programm_testing::alleMeldungen());
    struct Antwort
    {
        COrbentaDoc* dokument;
        platform::MessageWParam wParam;
        platform::MessageLParam lParam;
        bool aufDemFensterThread;
    };
    std::vector<Antwort> antworten;
    m_frame->dokumentReportAntwort = [&](COrbentaDoc& dokument, platform::MessageWParam w,
                                         platform::MessageLParam l) {
        antworten.push_back({&dokument, w, l, QThread::currentThread() == m_frame->thread()});
    };
    ASSERT_TRUE(postReport(m_frame->messageHandle(), kWertOhneProjekt, 0));
    ASSERT_TRUE(postReport(m_frame->messageHandle(), 0, 10));
    ASSERT_TRUE(warteBis([&] { return antworten.size() == 2; }));
    EXPECT_EQ(antworten[0].dokument, &projekt->GetDocument());
    EXPECT_EQ(antworten[0].wParam, kWertOhneProjekt);
    EXPECT_EQ(antworten[0].lParam, 0);
    EXPECT_EQ(antworten[1].wParam, 0u);
    EXPECT_EQ(antworten[1].lParam, 10);
    EXPECT_TRUE(antworten[0].aufDemFensterThread);
    EXPECT_TRUE(antworten[1].aufDemFensterThread);
    // The application was not asked.
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
}

TEST_F(ReportNachricht, TheApplicationAnswersWhenTheActiveProjectDoesNot)
{
    struct Fall
    {
        const char* name;
        // Sets up the main window; the number of messages it shows first.
        std::function<std::size_t(int& gefragt)> vorbereiten;
        int gefragt;
    };
    const Fall faelle[] = {
        {"a project active, the document's answer not there yet",
         [this](int&) {
             EXPECT_NE(oeffneProjekt(), nullptr);
             m_frame->dokumentReportAntwort = nullptr;
             return std::size_t{0};
         },
         0},
        {"the document's answer gives up with the user exception",
         [this](int& gefragt) {
             EXPECT_NE(oeffneProjekt(), nullptr);
             m_frame->dokumentReportAntwort = [&gefragt](COrbentaDoc&, platform::MessageWParam,
                                                         platform::MessageLParam) {
                 ++gefragt;
                 platform::throwUserException();
             };
             return std::size_t{0};
         },
         1},
        {"the active window is not a project's: an error first",
         [this](int& gefragt) {
             static FremdesDokument fremd;
             m_frame->addDocumentWindow(new QLabel(QStringLiteral("fremd")), &fremd);
             m_frame->dokumentReportAntwort = [&gefragt](COrbentaDoc&, platform::MessageWParam,
                                                         platform::MessageLParam) { ++gefragt; };
             return std::size_t{1};
         },
         0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        int gefragt = 0;
        const std::size_t vorher = fall.vorbereiten(gefragt);
        messages().reset();
        messages().answerAllWithDefault();
        posteUndWarte(0, 7, vorher + 1);
        const std::vector<std::u16string> texte = meldungen();
        ASSERT_EQ(texte.size(), vorher + 1) << platform::toUtf8(programm_testing::alleMeldungen());
        if (vorher == 1) {
            EXPECT_EQ(messages().records().front().location, u"CMainFrame::GetAktivesDokument");
        }
        EXPECT_TRUE(endetMit(texte.back(), endeText(7))) << platform::toUtf8(texte.back());
        EXPECT_EQ(gefragt, fall.gefragt);
        m_frame->dokumentReportAntwort = nullptr;
        messages().answerAllWithDefault();
        m_frame->mdiArea()->closeAllSubWindows();
        warte();
    }
}

// The real start-up with the fake report plug-in: the plug-in is told the
// main window's handle, and what it posts there is answered through it.
class ReportNachrichtStart : public report_start::ReportStart
{};

TEST_F(ReportNachrichtStart, AValueRequestPostedToTheHandleThePluginWasToldIsAnsweredThroughThePlugin)
{
    // The handle is the second field of the plug-in's init text.
    const std::u16string trenner = u"§#§";
    const std::size_t erstes = m_initText.find(trenner);
    ASSERT_NE(erstes, std::u16string::npos);
    const std::u16string feld = m_initText.substr(
        erstes + trenner.size(), m_initText.find(trenner, erstes + trenner.size()) - erstes - trenner.size());
    const platform::WindowHandle handle = std::stoul(platform::toUtf8(feld));
    ASSERT_NE(handle, 0u);
    EXPECT_FALSE(postReport(handle, kWertOhneProjekt, 0)) << "no main window yet";

    CMainFrame frame(app().GetHauptfensterHandle());
    EXPECT_EQ(frame.messageHandle(), handle);
    app().AddReportWert(static_cast<TOrbentaDatenID>(kWertOhneProjekt), CKVXwert(CKVXString(u"3,8")));
    ASSERT_TRUE(postReport(handle, kWertOhneProjekt, 0));
    ASSERT_TRUE(warteBis([&] { return !report().Antworten().empty(); }));
    const auto antworten = report().Antworten();
    ASSERT_EQ(antworten.size(), 1u);
    EXPECT_EQ(antworten[0].id, kWertOhneProjekt);
    EXPECT_EQ(antworten[0].text, u"3,8");
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(report_start::alleMeldungen());
}

TEST_F(ReportNachrichtStart, ARunWithoutAProjectIsAnsweredAsThePluginsWorkerPostsItsRequestsAndItsEnd)
{
    CMainFrame frame(app().GetHauptfensterHandle());
    app().AddReportWert(static_cast<TOrbentaDatenID>(kWertOhneProjekt), CKVXwert(CKVXString(u"3,8")));
    // A value of the group, a project value (not the application's), the
    // value again; then the end of a failed run, whose reason the plug-in
    // keeps in its setting 166.
    report().Posten({kWertOhneProjekt, 171, kWertOhneProjekt}, 3);
    const CKVXString grund(u"Szablon raportu jest pusty.\n(/home/jan/szablony/pusty.htm)");
    IReport::SetDaten(static_cast<TOrbentaDatenID>(166), grund);
    messages().answerAllWithDefault();
    app().ZeigeReport(CKVXString(u"VDI 4650"));
    EXPECT_EQ(report().Aufrufe(159), 1);

    ASSERT_TRUE(warteBis([] { return !messages().records().empty(); }))
        << platform::toUtf8(report_start::alleMeldungen());
    const auto antworten = report().Antworten();
    ASSERT_EQ(antworten.size(), 2u);
    for (const auto& antwort : antworten) {
        EXPECT_EQ(antwort.id, kWertOhneProjekt);
        EXPECT_EQ(antwort.text, u"3,8");
    }
    ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(report_start::alleMeldungen());
    CKVXString meldung;
    meldung.Format(7778, grund);
    EXPECT_EQ(messages().records()[0].text, meldung.m_str);
    // The run's end closed the wait dialog.
    EXPECT_FALSE(app().GetWaitDialog().window() && app().GetWaitDialog().window()->isVisible());
}

} // namespace

} // namespace ReportNachricht_test
