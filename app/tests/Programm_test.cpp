// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Programm.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"

#include "app/BefehlsTabelle.h"
#include "app/DokumentUmgebung.h"
#include "app/EinzelInstanz.h"
#include "app/MainFrm.h"
#include "app/OrbentaAppBefehle.h"
#include "app/ProjektFenster.h"
#include "core/Anwendung.h"
#include "shared/store/DatenProvider.h"

#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_151.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLocalSocket>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace Programm_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The program runs already but does not answer.
constexpr unsigned int kTextLaeuftOhneAntwort = 7580;

QString text(unsigned int id)
{
    CKVXString s;
    s.LoadStringW(id);
    return QString::fromStdU16String(s.m_str).trimmed();
}

// The whole program, started offscreen in temporary folders over the shipped
// library: the main window as the user sees it, a project chosen and opened,
// its yearly evaluation, and the end by the exit command.
TEST(Programm, StartsOpensAProjectRunsItsYearlyEvaluationAndEndsCleanly)
{
    const programm_testing::TestHeim heim;
    const testing_support::TempDir& dir = heim.dir();
    const std::filesystem::path laufzeit = dir.path() / "run";
    std::filesystem::create_directories(laufzeit);
    ::chmod(laufzeit.c_str(), 0700);

    CProgrammOptionen optionen = heim.optionen();
    optionen.laufzeitOrdner = laufzeit;
    // The socket of the programs of this data folder.
    const std::optional<std::filesystem::path> instanz =
        CEinzelInstanz::InstanzOrdner(laufzeit, optionen.ordner.datenStandard);
    ASSERT_TRUE(instanz);

    bool gelaufen = false;
    bool socketWaehrendDesLaufs = false;
    QString gewaehlt;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        gelaufen = true;
        CMainFrame& frame = p.frame;
        socketWaehrendDesLaufs = std::filesystem::exists(*instanz / CEinzelInstanz::kSocketName);

        // The main window: its title, the menus with the text table's labels
        // and the dialog bar with its buttons.
        EXPECT_TRUE(frame.isVisible());
        EXPECT_EQ(frame.windowTitle(), text(CMainFrame::kTitelTextID));
        const QList<QAction*> menus = frame.menuBar()->actions();
        ASSERT_GE(menus.size(), 5);
        const unsigned int titel[] = {4488, 4493, 4441, 4500, 4510};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(menus[i]->text(), text(titel[i])) << i;
        ASSERT_NE(frame.dialogBar(), nullptr);
        EXPECT_TRUE(frame.dialogBar()->isVisible());
        EXPECT_EQ(frame.dialogBar()->findChildren<QAbstractButton*>().size(), 11);

        // File-Open: the chooser, its first project chosen and opened.
        messages().reset();
        messages().answerAllWithDefault();
        {
            const ModalAnswer antwort([&gewaehlt](UiDriver& d) {
                d.choose(vorlage151::Projekte, 0);
                gewaehlt = d.text(vorlage151::Projekte);
                d.click(ui::kIdOk);
            });
            EXPECT_TRUE(frame.executeCommand(EBefehl::DateiOeffnen));
            EXPECT_TRUE(antwort.answered());
        }
        QApplication::processEvents();
        ASSERT_EQ(p.umgebung.GetProjekte().size(), 1u) << platform::toUtf8(alleMeldungen());
        // A library project opens without a word.
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        CProjektFenster& projekt = *p.umgebung.GetProjekte().front();
        EXPECT_EQ(QString::fromStdU16String(projekt.GetDocument().GetProjektName().m_str), gewaehlt);
        EXPECT_EQ(frame.currentMenuId(), CMainFrame::kMenuProjekt);

        // The yearly evaluation through the document: its figures are shown.
        EXPECT_FALSE(projekt.GetDocument().GetAuswertManager().IstAusgewertet(0));
        messages().answerAllWithDefault();
        {
            QString fensterTitel;
            const ModalAnswer antwort([&fensterTitel](UiDriver& d) {
                fensterTitel = d.window()->windowTitle();
                d.click(ui::kIdOk);
            });
            EXPECT_TRUE(frame.executeCommand(EBefehl::JahresErgebnisse));
            EXPECT_TRUE(antwort.answered());
            EXPECT_TRUE(fensterTitel.endsWith(
                QString::fromStdU16String(projekt.GetDocument().GetProjektName().m_str)));
        }
        EXPECT_TRUE(projekt.GetDocument().GetAuswertManager().IstAusgewertet(0))
            << platform::toUtf8(alleMeldungen());

        // The end: the backup is offered (the option is on by default), no
        // to it, yes to leaving.
        messages().reset();
        messages().answer(platform::msg::AnswerNo);
        messages().answer(platform::msg::AnswerYes);
        EXPECT_TRUE(frame.executeCommand(CMainFrame::kExitCommand));
        EXPECT_FALSE(frame.isVisible());
        ASSERT_EQ(messages().records().size(), 2u) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(messages().records()[0].textId, 5810u);
        EXPECT_EQ(messages().records()[1].textId, CMainFrame::kFrageBeendenTextID);
        // Never left waiting, should the window have stayed.
        if (frame.isVisible())
            QTimer::singleShot(0, [] { QApplication::exit(3); });
    };

    const int ergebnis = LaufeProgramm({}, optionen);

    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(ergebnis, 0);
    // Nothing left: the application object taken down, the socket gone, no
    // window of the program open.
    EXPECT_EQ(GetAnwendung(), nullptr);
    EXPECT_TRUE(socketWaehrendDesLaufs);
    EXPECT_FALSE(std::filesystem::exists(*instanz / CEinzelInstanz::kSocketName));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
}

// The program ended by a quit while a project window is still open (as after
// a restore of the data file): the window and its document go before the
// command chain they report to.
TEST(Programm, EndsByAQuitWithAProjectWindowStillOpen)
{
    const programm_testing::TestHeim heim;

    CProgrammOptionen optionen = heim.optionen();
    bool offen = false;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        messages().reset();
        messages().answerAllWithDefault();
        CKVXStringArray projekte;
        CKVXdatenProvider::get().getListe(projekte, static_cast<TOrbentaListID>(0), 1, nullptr, 1);
        ASSERT_GT(projekte.GetSize(), 0);
        offen = p.app.OpenDocumentFile(projekte.GetAt(0)) != nullptr;
        p.app.GetBefehle().beenden();
    };
    EXPECT_EQ(LaufeProgramm({}, optionen), 0);
    EXPECT_TRUE(offen) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(GetAnwendung(), nullptr);
}

// Without regional settings (the tests run under LC_ALL=C) what the windows
// write through Qt, the dates in the file choosers among them, is written
// the Polish way, not "15 Dec 2026".
TEST(Programm, WithoutRegionalSettingsTheWindowsWriteDatesThePolishWay)
{
    const programm_testing::TestHeim heim;
    const QLocale vorher;
    QLocale::setDefault(QLocale::c());
    CProgrammOptionen optionen = heim.optionen();
    QString datum;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        messages().reset();
        messages().answerAllWithDefault();
        datum = QLocale().toString(QDate(2026, 12, 15), QLocale::ShortFormat);
        p.app.GetBefehle().beenden();
    };
    EXPECT_EQ(LaufeProgramm({}, optionen), 0);
    QLocale::setDefault(vorher);
    EXPECT_EQ(datum.toStdString(), "15.12.2026");
}

// The program's parts reach each other: the application's end of the chain
// holds its own, the master-data and the report commands; the master-data
// sheet sees the open projects; the document asks the sheet.
TEST(Programm, TheApplicationsCommandsAndTheMasterDataSheetAreConnected)
{
    const programm_testing::TestHeim heim;

    CProgrammOptionen optionen = heim.optionen();
    bool gelaufen = false;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        gelaufen = true;
        messages().reset();
        for (const int befehl : {BefehlsId(EBefehl::DateiNeu), BefehlsId(EBefehl::DateiOeffnen),
                                 BefehlsId(EBefehl::NeuerTarif), BefehlsId(EBefehl::StammWPumpen),
                                 BefehlsId(EBefehl::StammTarife), BefehlsId(EBefehl::ReportAnzeigen),
                                 BefehlsId(EBefehl::HilfeSuchen), BefehlsId(EBefehl::Handbuch)})
            EXPECT_TRUE(p.befehle.handles(befehl)) << befehl;
        // The master-data sheet holds its tariff and heat-pump pages: a new
        // tariff, the tariffs and the heat pumps are there; the report
        // plug-in lies in the program folder, and its command is enabled.
        for (const int befehl : {BefehlsId(EBefehl::NeuerTarif), BefehlsId(EBefehl::StammWPumpen),
                                 BefehlsId(EBefehl::StammTarife)})
            EXPECT_TRUE(p.frame.router().state(befehl).enabled) << befehl;
        EXPECT_TRUE(p.frame.router().state(BefehlsId(EBefehl::ReportAnzeigen)).enabled);

        ASSERT_TRUE(p.app.offeneDokumente);
        EXPECT_TRUE(p.app.offeneDokumente().empty());
        CKVXStringArray projekte;
        CKVXdatenProvider::get().getListe(projekte, static_cast<TOrbentaListID>(0), 1, nullptr, 1);
        ASSERT_GT(projekte.GetSize(), 0);
        messages().answerAllWithDefault();
        COrbentaDoc* dokument = dynamic_cast<COrbentaDoc*>(p.app.OpenDocumentFile(projekte.GetAt(0)));
        ASSERT_NE(dokument, nullptr);
        const std::vector<COrbentaDoc*> offen = p.app.offeneDokumente();
        ASSERT_EQ(offen.size(), 1u);
        EXPECT_EQ(offen[0], dokument);
        // No master-data sheet is shown: nothing to save there, and leaving
        // may go on past it.
        EXPECT_FALSE(p.umgebung.PruefeStammdatenSheet(false));
        ASSERT_TRUE(p.frame.stammdatenSchliessen);
        EXPECT_TRUE(p.frame.stammdatenSchliessen());
        EXPECT_FALSE(p.app.hauptfensterSchliesst());
        p.app.GetBefehle().beenden();
    };
    EXPECT_EQ(LaufeProgramm({}, optionen), 0);
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(GetAnwendung(), nullptr);
}

// A second start while the first program holds the socket's lock but does
// not answer: one message, in the text table's language, that the program
// runs and does not answer; nothing else of the start-up, and no socket.
TEST(Programm, ASecondStartWhileTheFirstDoesNotAnswerSaysSoOnce)
{
    const programm_testing::TestHeim heim;
    const std::filesystem::path laufzeit = heim.dir().path() / "run";
    std::filesystem::create_directories(laufzeit);
    ::chmod(laufzeit.c_str(), 0700);
    // The first program of this data folder: its lock held, no answer on its
    // socket.
    const std::optional<std::filesystem::path> instanz =
        CEinzelInstanz::InstanzOrdner(laufzeit, heim.ordner().datenStandard);
    ASSERT_TRUE(instanz);
    const int sperre =
        ::open((*instanz / CEinzelInstanz::kSperrName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(sperre, 0);
    ASSERT_EQ(::flock(sperre, LOCK_EX | LOCK_NB), 0);

    CProgrammOptionen optionen = heim.optionen();
    optionen.laufzeitOrdner = laufzeit;
    bool gestartet = false;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        gestartet = true;
        p.app.GetBefehle().beenden();
    };
    // The text as the table has it, while the table is loaded.
    QString erwartet;
    optionen.spracheGeladen = [&erwartet] { erwartet = text(kTextLaeuftOhneAntwort); };
    messages().reset();
    messages().answer(platform::msg::AnswerOk);
    const int ergebnis = LaufeProgramm({}, optionen);
    ::close(sperre);

    EXPECT_FALSE(gestartet);
    EXPECT_NE(ergebnis, 0);
    ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(messages().records()[0].textId, kTextLaeuftOhneAntwort);
    EXPECT_EQ(QString::fromStdU16String(messages().records()[0].text).trimmed(), erwartet);
    EXPECT_TRUE(erwartet.startsWith(QStringLiteral("Program Muldrex jest już uruchomiony")))
        << qPrintable(erwartet);
    EXPECT_FALSE(std::filesystem::exists(*instanz / CEinzelInstanz::kSocketName));
    EXPECT_EQ(GetAnwendung(), nullptr);
}

// A program of its own, in the home "a": the real program, started with its
// data folder made so that it asks nothing, and closed through its socket.
class ProgrammInEigenemHeim
{
public:
    ProgrammInEigenemHeim(const std::filesystem::path& heim, const std::filesystem::path& laufzeit)
        : m_daten(heim / "data" / "Muldrex")
    {
        std::filesystem::create_directories(m_daten);
        std::ofstream(m_daten / "muldrexpol.dat", std::ios::binary) << "\xFF\xFE";
        m_instanz = CEinzelInstanz::InstanzOrdner(laufzeit, m_daten).value_or(laufzeit);
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        const auto setze = [&umgebung](const char* name, const std::filesystem::path& wert) {
            umgebung.insert(QString::fromLatin1(name), QString::fromStdString(wert.string()));
        };
        setze("HOME", heim);
        setze("XDG_CONFIG_HOME", heim / "config");
        setze("XDG_DATA_HOME", heim / "data");
        setze("XDG_RUNTIME_DIR", laufzeit);
        m_programm.setProcessEnvironment(umgebung);
        m_programm.start(
            QString::fromStdString((std::filesystem::path(MULDREX_BIN_DIR) / "muldrex").string()), {});
    }
    ~ProgrammInEigenemHeim()
    {
        if (m_programm.state() != QProcess::NotRunning) {
            m_programm.kill();
            m_programm.waitForFinished(10000);
        }
    }

    // Waits until the program listens on the socket of its data folder;
    // false when it ended before.
    bool Lauscht()
    {
        const std::filesystem::path socket = m_instanz / CEinzelInstanz::kSocketName;
        if (!m_programm.waitForStarted(30000))
            return false;
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (m_programm.state() == QProcess::Running && std::chrono::steady_clock::now() < ende) {
            QLocalSocket probe;
            probe.connectToServer(QString::fromStdString(socket.string()));
            if (probe.waitForConnected(1000))
                return true;
            m_programm.waitForFinished(50);
        }
        return false;
    }

    // Asks the program to close through its socket and waits for its end;
    // true when it closed as asked.
    bool Schliesse()
    {
        const std::optional<bool> antwort = CEinzelInstanz::SendeSchliessen(m_instanz, ::getuid(), 30000);
        return antwort == true && m_programm.waitForFinished(30000) &&
               m_programm.exitStatus() == QProcess::NormalExit && m_programm.exitCode() == 0;
    }

    const std::filesystem::path& Daten() const { return m_daten; }

private:
    std::filesystem::path m_daten;
    std::filesystem::path m_instanz;
    QProcess m_programm;
};

// Two homes of one user, each with its own data folder: while the program of
// the one runs, a start for the other is a program of its own, not a hand-over
// to the first that ends without a word. A start for the first one's data
// folder still hands its command line to it and ends.
TEST(Programm, AStartForAnotherDataFolderRunsBesideTheProgramOfTheFirst)
{
    const programm_testing::TestHeim heim;
    const std::filesystem::path laufzeit = heim.dir().path() / "run";
    std::filesystem::create_directories(laufzeit);
    ::chmod(laufzeit.c_str(), 0700);
    testing_support::TempDir anderesHeim;
    ProgrammInEigenemHeim erstes(anderesHeim.path(), laufzeit);
    ASSERT_TRUE(erstes.Lauscht()) << "the first program does not run";

    CProgrammOptionen optionen = heim.optionen();
    optionen.laufzeitOrdner = laufzeit;
    bool gestartet = false;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        gestartet = true;
        EXPECT_NE(p.einzel, nullptr) << "without its own socket";
        p.app.GetBefehle().beenden();
    };
    messages().reset();
    EXPECT_EQ(LaufeProgramm({}, optionen), 0);
    EXPECT_TRUE(gestartet) << "the start for the other data folder was handed to the first program";
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());

    // The first program's own data folder: handed over, nothing started.
    CProgrammOptionen gleiche = heim.optionen();
    gleiche.ordner.konfiguration = anderesHeim.path() / "config" / "Muldrex";
    gleiche.ordner.datenStandard = erstes.Daten();
    gleiche.laufzeitOrdner = laufzeit;
    bool zweimal = false;
    gleiche.gestartet = [&](CLaufendesProgramm& p) {
        zweimal = true;
        p.app.GetBefehle().beenden();
    };
    EXPECT_EQ(LaufeProgramm({}, gleiche), 0);
    EXPECT_FALSE(zweimal) << "a second program for one data folder";
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());

    EXPECT_TRUE(erstes.Schliesse());
    EXPECT_EQ(GetAnwendung(), nullptr);
}

} // namespace

} // namespace Programm_test
