// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/testing/programm_testing.h"

#include "app/ProgrammDialoge.h"
#include "app/ProjektFenster.h"
#include "core/Optionen.h"
#include "ui/dialog_template.h"
#include "ui/modal.h"
#include "ui_ids/vorlage_168.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <string>
#include <vector>

namespace Beenden_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;

// Watches a project window's close: notes in the log when it was asked (with
// the number of questions asked before) and refuses when told to, as a
// project whose user cancels the question to save.
class Wache : public QObject
{
public:
    Wache(std::vector<std::string>& log, bool ablehnen) : m_log(log), m_ablehnen(ablehnen) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            m_log.push_back("projekt@" + std::to_string(messages().records().size()));
            if (m_ablehnen) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<std::string>& m_log;
    bool m_ablehnen;
};

class BeendenTest : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        messages().answerAllWithDefault();
        ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
        warte();
        messages().reset();
        m_frame->stammdatenSchliessen = [this] {
            m_log.push_back("stammdaten");
            return m_stammdatenOk;
        };
        // The backup at exit as the program connects it.
        m_frame->sicherungBeimBeenden = [this] {
            return FrageSicherungBeimBeenden(*m_app, m_frame.get(), m_frame->projekteSchliessen);
        };
    }

    void bewache(bool ablehnen)
    {
        ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
        m_wache = std::make_unique<Wache>(m_log, ablehnen);
        m_umgebung->GetProjekte().front()->fenster()->installEventFilter(m_wache.get());
    }

    // The option that would offer a backup before leaving ("AskDS").
    void setzeFrageDatensicherung(long wert) { m_app->GetOptionsManager().SetLongWert(1348, wert); }

    std::vector<unsigned int> fragen() const
    {
        std::vector<unsigned int> ids;
        for (const auto& r : messages().records())
            ids.push_back(r.textId);
        return ids;
    }

    bool projektOffen() const { return !m_frame->mdiArea()->subWindowList().isEmpty(); }

    std::vector<std::string> m_log;
    bool m_stammdatenOk = true;
    std::unique_ptr<Wache> m_wache;
};

// Whatever way the program is left, the open project is asked to save
// before it closes, and a project that cancels keeps the program open.
TEST_F(BeendenTest, EveryWayOfLeavingAsksTheOpenProjectsFirstAndACancelKeepsTheProgram)
{
    struct Weg
    {
        const char* name;
        std::function<void(CMainFrame&)> verlasse;
        std::vector<unsigned int> fragen;
        // The project is asked after this many questions.
        std::string gefragt;
    };
    const Weg wege[] = {
        {"the exit command",
         [](CMainFrame& f) { f.executeCommand(CMainFrame::kExitCommand); },
         {4226},
         "projekt@1"},
        {"closing the main window", [](CMainFrame& f) { f.close(); }, {4226}, "projekt@1"},
        {"another program's close request",
         [](CMainFrame& f) {
             const bool geschlossen = f.SchliesseAufAnfrage();
             EXPECT_EQ(geschlossen, !f.isVisible());
         },
         {},
         "projekt@0"},
    };
    for (const bool ablehnen : {true, false}) {
        for (const Weg& weg : wege) {
            SCOPED_TRACE(std::string(weg.name) +
                         (ablehnen ? ", the project cancels" : ", the project closes"));
            if (!projektOffen()) {
                messages().answerAllWithDefault();
                ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
                warte();
            }
            m_frame->show();
            warte();
            setzeFrageDatensicherung(0);
            bewache(ablehnen);
            m_log.clear();
            messages().reset();
            messages().answerAllWithDefault();

            weg.verlasse(*m_frame);
            warte();

            EXPECT_EQ(fragen(), weg.fragen) << platform::toUtf8(alleMeldungen());
            ASSERT_FALSE(m_log.empty());
            EXPECT_EQ(m_log.back(), weg.gefragt);
            EXPECT_EQ(m_frame->isVisible(), ablehnen);
            EXPECT_EQ(projektOffen(), ablehnen);
        }
    }
}

// The backup is offered (5810) only when the option asks for it; answered
// no, the question to leave follows; the question to leave comes before any
// project is closed, so "No" keeps them all open.
TEST_F(BeendenTest, TheBackupIsOfferedOnlyWithItsOptionAndTheQuestionToLeaveComesBeforeAnyProjectCloses)
{
    struct Zeile
    {
        const char* name;
        long frageDatensicherung;
        bool stammdatenOk;
        std::vector<int> antworten;
        std::vector<unsigned int> fragen;
        std::vector<std::string> log;
        bool geschlossen;
    };
    const int ja = platform::msg::AnswerYes;
    const int nein = platform::msg::AnswerNo;
    const Zeile zeilen[] = {
        {"backup option off: only the question to leave",
         0,
         true,
         {ja},
         {4226},
         {"stammdaten", "projekt@1"},
         true},
        {"backup option on, no backup: then the question to leave",
         1,
         true,
         {nein, ja},
         {5810, 4226},
         {"stammdaten", "projekt@2"},
         true},
        {"no to leaving: everything stays, the project too",
         1,
         true,
         {nein, nein},
         {5810, 4226},
         {"stammdaten"},
         false},
        {"a master-data page cancels: nothing is asked", 1, false, {}, {}, {"stammdaten"}, false},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        if (!projektOffen()) {
            messages().answerAllWithDefault();
            ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
            warte();
        }
        m_frame->show();
        warte();
        setzeFrageDatensicherung(zeile.frageDatensicherung);
        m_stammdatenOk = zeile.stammdatenOk;
        bewache(false);
        m_log.clear();
        messages().reset();
        for (int antwort : zeile.antworten)
            messages().answer(antwort);

        m_frame->close();
        warte();

        EXPECT_EQ(fragen(), zeile.fragen) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(m_log, zeile.log);
        EXPECT_EQ(m_frame->isVisible(), !zeile.geschlossen);
        EXPECT_EQ(projektOffen(), !zeile.geschlossen);
        EXPECT_FALSE(messages().hasUnusedAnswers());
    }
}

// Yes to the backup at exit: the open projects close first, then the backup
// dialog shows in its exit mode (backup only), then the question to leave.
TEST_F(BeendenTest, YesToTheBackupAtExitClosesTheProjectsAndShowsTheBackupOnly)
{
    m_frame->show();
    warte();
    setzeFrageDatensicherung(1);
    bewache(false);
    m_log.clear();
    messages().reset();
    messages().answer(platform::msg::AnswerYes);
    messages().answer(platform::msg::AnswerNo);
    bool gezeigt = false;
    bool wiederherstellen = true;
    std::vector<std::string> logImDialog;
    {
        const ui::ScopedModalDriver fahrer([&](QDialog& d) {
            gezeigt = true;
            logImDialog = m_log;
            wiederherstellen = ui::findControl<QWidget>(&d, vorlage168::Wiederherstellen)->isEnabled();
            ui::findControl<QAbstractButton>(&d, ui::kIdOk)->click();
        });
        m_frame->close();
        warte();
    }
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(wiederherstellen) << "restore is offered at exit";
    EXPECT_EQ(logImDialog, (std::vector<std::string>{"stammdaten", "projekt@1"}))
        << "the project was not closed before the backup";
    EXPECT_EQ(fragen(), (std::vector<unsigned int>{5810, 4226})) << platform::toUtf8(alleMeldungen());
    // No to leaving: the program stays, the projects are closed.
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_FALSE(projektOffen());
    EXPECT_FALSE(messages().hasUnusedAnswers());
}

} // namespace

} // namespace Beenden_test
