// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/BefehlsTabelle.h"
#include "app/DokumentUmgebung.h"
#include "app/FensterRegister.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/OrbentaAppBefehle.h"
#include "app/Programm.h"
#include "app/ProjektFenster.h"
#include "core/Befehle.h"
#include "pages/OBTDatenSheet.h"
#include "pages/WP2Page.h"

#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "ui/grid_control.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_159.h"
#include "ui_ids/vorlage_168.h"

#include "platform/os/window_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace programm_testing {

// Posts the message to the window handle from a thread of its own, as a
// plug-in's worker does; whether the post was taken.
inline bool postVonAnderemThread(platform::WindowHandle handle, unsigned int nachricht,
                                 platform::MessageWParam wParam, platform::MessageLParam lParam)
{
    bool gepostet = false;
    std::thread worker([&] { gepostet = platform::postWindowMessage(handle, nachricht, wParam, lParam); });
    worker.join();
    return gepostet;
}

// Runs the event loop until the condition holds; false after five seconds.
inline bool warteBis(const std::function<bool()>& bedingung)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline std::u16string alleMeldungen()
{
    std::u16string text;
    for (const auto& record : testing_support::messages().records())
        text += u"[" + record.text + u" | " + record.location + u"]";
    return text;
}

inline bool meldungMitText(unsigned int textId)
{
    for (const auto& record : testing_support::messages().records())
        if (record.textId == textId)
            return true;
    return false;
}

// The installer's company data, written into the user database: it makes the
// database longer than the configuration file, so that a full disk of the
// data file's length leaves the configuration's writes (the recent projects)
// alone.
inline void SchreibeFirmendaten()
{
    const std::pair<const char16_t*, const char16_t*> firma[] = {
        {u"Firma", u"Instal-Pol Pompy Ciepła i Kolektory Słoneczne Sp. z o.o."},
        {u"BenStrasse", u"ul. Bohaterów Monte Cassino 118 lok. 4"},
        {u"BenOrt", u"30-001 Kraków"},
        {u"BenTel", u"+48 12 345 67 89"},
        {u"BenEmail", u"biuro@instal-pol.example.pl"},
        {u"BenInternet", u"https://www.instal-pol.example.pl/pompy-ciepla"},
        {u"BenBearbeiter", u"inż. Katarzyna Wiśniewska-Zawadzka"},
    };
    for (const auto& [key, wert] : firma)
        IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(key), CKVXString(wert), 0);
    IGlobal::WriteIniValues();
}

// Typed into the performance table of the heat-pump page, every other row
// emptied: the rows of a maker's data sheet at A-7, A2 and A7, source
// temperature, heating output and electric input at 35 °C and at 55 °C, in
// the table's columns 0, 1, 2, 5, 6 and 7.
inline void TippeDatenblattZeilen(CWP2Page& seite)
{
    ui::CGridCtrl& grid = *seite.GetGrid();
    const char* zeilen[][6] = {{"-7", "6.2", "2.1", "55", "5.8", "2.9"},
                               {"2", "7.4", "1.9", "55", "7.0", "2.6"},
                               {"7", "8.6", "1.8", "55", "8.1", "2.5"}};
    const int spalten[] = {0, 1, 2, 5, 6, 7};
    for (int z = 0; z < CWP2Page::kZeilen; ++z)
        for (int s = 0; s < CWP2Page::kSpalten; ++s)
            grid.item(CWP2Page::kKopfZeilen + z, s)->setText(QString());
    for (int z = 0; z < 3; ++z)
        for (int i = 0; i < 6; ++i)
            grid.item(CWP2Page::kKopfZeilen + z, spalten[i])->setText(QString::fromUtf8(zeilen[z][i]));
}

// The user's folders of one test, all inside a fresh temporary folder: home,
// configuration and data folders point there, so the real ones never come
// near a test.
class TestHeim
{
public:
    TestHeim()
    {
        setenv("HOME", m_dir.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_dir.path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir.path() / "data").c_str(), 1);
    }

    const testing_support::TempDir& dir() const { return m_dir; }

    // The start's folders with the given program folder (the build's by default).
    CStartOrdner ordner(const std::filesystem::path& programm = platform::programFolder()) const
    {
        CStartOrdner o;
        o.programm = programm;
        o.konfiguration = m_dir.path() / "config" / "Muldrex";
        o.datenStandard = m_dir.path() / "data" / "Muldrex";
        return o;
    }

    // A run of the whole program in these folders that takes the proposed
    // data folder without asking.
    CProgrammOptionen optionen() const
    {
        CProgrammOptionen o;
        o.ordner = ordner();
        o.datenOrdnerFragen = false;
        return o;
    }

private:
    testing_support::TempDir m_dir;
};

// The program started in fresh temporary folders over the shipped library:
// the main window shown, the open projects' surroundings, and the
// application's commands at the end of the chain, as the program wires them.
class ProgrammTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_ordner = m_heim.ordner();
        testing_support::messages().reset();
        m_app = std::make_unique<COrbentaApp>(m_ordner);
        m_app->SetFensterRegister(&CFensterRegister::Programm());
        ASSERT_TRUE(m_app->InitInstance(m_argumente)) << platform::toUtf8(alleMeldungen());
        // On the handle that the start-up reserved and told the report
        // plug-in, as the program builds it.
        m_frame = std::make_unique<CMainFrame>(m_app->GetHauptfensterHandle());
        QString fehler;
        ASSERT_TRUE(m_frame->Erzeuge(m_app->GetSprachCode(), &fehler)) << fehler.toStdString();
        m_umgebung = std::make_unique<CDokumentUmgebung>(*m_frame);
        m_app->SetzeFenster(m_frame.get(), m_umgebung.get());
        // The manual and the help file of a test live in a folder of its own.
        m_app->GetBefehle().dokumentOrdner = m_dir.path() / "programm";
        std::filesystem::create_directories(m_dir.path() / "programm");
        m_frame->setApplication(&m_befehle);
        VerbindeZuletztMenu(*m_frame, *m_app);
        m_frame->projekteSchliessen = [this] { return m_umgebung->SchliesseAlle(); };
        // The master data reach the open projects' windows as the program
        // wires them: the open projects, and each project's views told of
        // the change.
        m_app->offeneDokumente = [this] {
            std::vector<COrbentaDoc*> dokumente;
            for (const auto& p : m_umgebung->GetProjekte())
                dokumente.push_back(&p->GetDocument());
            return dokumente;
        };
        m_app->ansichtenAktualisieren = [this](COrbentaDoc& dokument, unsigned int hint,
                                               const CKVXStringArray* namen) {
            for (const auto& p : m_umgebung->GetProjekte())
                if (&p->GetDocument() == &dokument)
                    p->UpdateAllViews(hint, namen);
        };
        m_frame->show();
        QApplication::processEvents();
        testing_support::messages().reset();
    }

    void TearDown() override
    {
        if (m_app) {
            m_app->offeneDokumente = nullptr;
            m_app->ansichtenAktualisieren = nullptr;
            m_app->SetzeFenster(nullptr, nullptr);
        }
        m_umgebung.reset();
        m_frame.reset();
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
    }

    // The page of the active project's data sheet that the command shows
    // (every message answered with its default).
    COBTDatenPage& SeiteDesBefehls(EBefehl befehl, EDatenSeite slot)
    {
        testing_support::messages().reset();
        testing_support::messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(befehl));
        warte();
        CProjektFenster* projekt = CProjektFenster::Von(m_frame->activeDocument());
        if (projekt == nullptr || projekt->seite(slot) == nullptr)
            throw std::logic_error("the command showed no page");
        return *projekt->seite(slot);
    }

    // The projects of the user database and the library, as the chooser
    // offers them.
    static CKVXStringArray projekte()
    {
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, static_cast<TOrbentaListID>(0), 1, nullptr, 1);
        return namen;
    }

    // Opens the chooser's first project (every question answered with its
    // default) and answers its window; the messages start afresh.
    CProjektFenster& OeffneErstesProjekt()
    {
        testing_support::messages().answerAllWithDefault();
        EXPECT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
        warte();
        testing_support::messages().reset();
        return *m_umgebung->GetProjekte().front();
    }

    // Lets posted events and deferred deletions run.
    static void warte()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    // Runs File-New (the menu's command or the call), whose new project
    // starts in the dimensioning wizard, and cancels that wizard on its first
    // page; the project stays open as File-New made it. Whether the wizard
    // came on the new project, the active one.
    bool DateiNeuWizardAbgebrochen(const std::function<void()>& dateiNeu)
    {
        bool wizard = false;
        {
            const testing_support::ModalAnswer antwort([&](testing_support::UiDriver& d) {
                CProjektFenster* projekt = CProjektFenster::Von(m_frame->activeDocument());
                ASSERT_NE(projekt, nullptr);
                ASSERT_NE(projekt->wizard(), nullptr);
                ASSERT_EQ(d.window(), projekt->wizard()->widget());
                wizard = true;
                projekt->wizard()->cancelButton()->click();
            });
            dateiNeu();
            warte();
        }
        return wizard;
    }

    // The backup dialog through its command, the folder chosen with Browse
    // and one of its buttons clicked; the dialog is closed unless the click
    // ended it. The messages of the button are answered by the caller.
    void Sicherungsdialog(const std::filesystem::path& ordner, int knopf)
    {
        testing_support::messages().answerFolder(ordner.u16string());
        const testing_support::ModalAnswer antwort([knopf](testing_support::UiDriver& d) {
            d.click(vorlage168::Durchsuchen);
            d.click(knopf);
            if (d.window()->isVisible())
                d.click(ui::kIdOk);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::DatenSicherung));
        warte();
    }

    // The name of a library project whose name holds the text.
    static std::u16string BibliotheksProjekt(std::u16string_view teil)
    {
        const CKVXStringArray namen = projekte();
        for (const std::u16string& name : namen.items())
            if (name.find(teil) != std::u16string::npos)
                return name;
        ADD_FAILURE() << "no library project " << platform::toUtf8(std::u16string(teil));
        return {};
    }

    // The open project of the name, made the active window.
    CProjektFenster& AktivesProjekt(const char16_t* name)
    {
        for (const auto& p : m_umgebung->GetProjekte())
            if (p->GetDocument().GetProjektName().m_str == name) {
                m_frame->mdiArea()->setActiveSubWindow(p->fenster());
                return *p;
            }
        ADD_FAILURE() << "no open project " << platform::toUtf8(name) << platform::toUtf8(alleMeldungen());
        return *m_umgebung->GetProjekte().front();
    }

    // The library's project copied under the name, as the project menu does.
    CProjektFenster& KopieDerBibliothek(const std::u16string& bibliothek, const char16_t* name)
    {
        testing_support::messages().reset();
        testing_support::messages().answerAllWithDefault();
        EXPECT_NE(m_app->OeffneProjekt(CKVXString(bibliothek), 0), nullptr)
            << platform::toUtf8(alleMeldungen());
        warte();
        testing_support::messages().reset();
        testing_support::messages().answerName(name);
        testing_support::messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::ProjektKopieren));
        warte();
        return AktivesProjekt(name);
    }

    // In the dimensioning wizard d drives on the project: a heat load typed,
    // Next up to the design page, and there the first brine/water heat pump
    // chosen with probes; Finish is left to the caller.
    static void WizardBisZurAuswahl(CProjektFenster& projekt, testing_support::UiDriver& d)
    {
        // The wizard's Next, with the windowing framework's id.
        constexpr int kWeiter = 12324;
        COBTDatenSheet* sheet = projekt.wizard();
        ASSERT_NE(sheet, nullptr);
        testing_support::UiDriver(projekt.seite(EDatenSeite::Haus)->widget())
            .type(vorlage130::NormwaermeBedarf, QStringLiteral("9.5"));
        for (int i = 0; i < 5 && sheet->activePage() != projekt.seite(EDatenSeite::Dim); ++i)
            d.click(kWeiter);
        ASSERT_EQ(sheet->activePage(), projekt.seite(EDatenSeite::Dim)) << platform::toUtf8(alleMeldungen());
        testing_support::UiDriver seite(projekt.seite(EDatenSeite::Dim)->widget());
        seite.click(vorlage159::WPTypSole);
        ASSERT_FALSE(seite.entries(vorlage159::Liste).isEmpty()) << platform::toUtf8(alleMeldungen());
        seite.choose(vorlage159::Liste, 0);
        seite.click(vorlage159::Sonde);
    }

    TestHeim m_heim;
    const testing_support::TempDir& m_dir = m_heim.dir();
    // The program's command line; a fixture sets it before SetUp (the expert
    // mode's code, say).
    std::vector<std::u16string> m_argumente;
    CStartOrdner m_ordner;
    std::unique_ptr<COrbentaApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDokumentUmgebung> m_umgebung;
    // The command table for the application's end of the chain, as the
    // program has it.
    CBefehlsZiel m_befehle{[this]() -> std::optional<CBefehlsKontext> {
        if (!m_app)
            return std::nullopt;
        return AnwendungsKontext(*m_app);
    }};
};

} // namespace programm_testing
