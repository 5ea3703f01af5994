// SPDX-License-Identifier: GPL-3.0-or-later
// A write of the data file that fails is one message, whatever the user was
// doing: every road of the running program that writes the user database,
// through the windows the user works in, is taken once on a full disk and
// once after another program changed the file. Each shows exactly the
// store's one notice (which file, why, that nothing was saved), and the file
// keeps the bytes it had. Every window of the program's registry is a road
// of the table or named among those that write nothing, so that a window
// added without a row fails here.
#include "app/testing/programm_testing.h"

#include "app/FensterEintrag.h"
#include "app/Kommandozeile.h"
#include "app/tests/report_testing.h"

#include "core/Optionen.h"
#include "document/OrbentaDoc.h"
#include "editors/SonnenDlg.h"
#include "model/Haus2.h"
#include "pages/OBTDatenPage.h"
#include "pages/SolarPage.h"
#include "pages/TarifPage.h"
#include "pages/WP1Page.h"
#include "pages/WP2Page.h"
#include "platform/os/document_handler.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"
#include "ui/grid_control.h"
#include "ui/modal.h"
#include "ui/property_sheet.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_133.h"
#include "ui_ids/vorlage_140.h"
#include "ui_ids/vorlage_142.h"
#include "ui_ids/vorlage_147.h"
#include "ui_ids/vorlage_150.h"
#include "ui_ids/vorlage_151.h"
#include "ui_ids/vorlage_152.h"
#include "ui_ids/vorlage_153.h"
#include "ui_ids/vorlage_162.h"
#include "ui_ids/vorlage_163.h"
#include "ui_ids/vorlage_166.h"
#include "ui_ids/vorlage_174.h"
#include "ui_ids/vorlage_179.h"
#include "ui_ids/vorlage_186.h"
#include "ui_ids/vorlage_187.h"
#include "ui_ids/vorlage_188.h"
#include "ui_ids/vorlage_203.h"
#include "ui_ids/vorlage_209.h"
#include "ui_ids/vorlage_211.h"
#include "ui_ids/vorlage_212.h"
#include "ui_ids/vorlage_213.h"
#include "ui_ids/vorlage_214.h"
#include "ui_ids/vorlage_228.h"
#include "ui_ids/vorlage_2425.h"
#include "ui_ids/vorlage_258.h"
#include "ui_ids/vorlage_5013.h"
#include "ui_ids/vorlage_5014.h"

#include <QApplication>
#include <QTabBar>
#include <QTableWidgetSelectionRange>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace EinFehlerEineMeldung_test {

namespace {

namespace fs = std::filesystem;
namespace msg = platform::msg;
using programm_testing::alleMeldungen;
using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The store's notices of a data file it could not write.
constexpr unsigned int kNichtGeschrieben = 7002;
constexpr unsigned int kFremdGeaendert = 7011;

// The option of the charts in black and grey, which a report's end sets
// back and saves.
constexpr std::uint16_t kOptionGrau = 1355;

// Why the data file cannot be written.
enum class EStoerung
{
    // The disk takes no byte more.
    VollerDatentraeger,
    // Another program changed the file since the program read it.
    FremdGeaendert,
};

class EinFehler;

// A road of the program that writes the data file: what the user did before
// (with room on the disk), and the step that writes.
struct Weg
{
    const char* name;
    // The windows of the registry (their classes) whose writes the road
    // takes, and the commands of the command table it takes.
    std::vector<std::string_view> fenster;
    std::vector<EBefehl> befehle;
    std::function<void(EinFehler&)> vorbereiten;
    std::function<void(EinFehler&)> schreiben;
    // The program runs in expert mode (its code on the command line).
    bool experte = false;
    // The one notice on a full disk and on a changed file: the store's
    // general ones, or those that say what the failure means for the step.
    std::array<unsigned int, 2> meldung = {kNichtGeschrieben, kFremdGeaendert};
    // Notices the road shows whether the write fails or not; they are no
    // boxes of the failure.
    std::vector<unsigned int> ohnehin = {};
    // A road that works in a page: after the failed write the page still
    // holds the refused change as unsaved, which this checks.
    std::function<void(EinFehler&)> ungespeichert = {};
};

struct Fall
{
    const Weg* weg;
    EStoerung stoerung;
};

void PrintTo(const Fall& fall, std::ostream* aus)
{
    *aus << fall.weg->name
         << (fall.stoerung == EStoerung::VollerDatentraeger ? "/full disk" : "/changed file");
}

class EinFehler : public programm_testing::ProgrammTest, public ::testing::WithParamInterface<Fall>
{
public:
    using ProgrammTest::BibliotheksProjekt;
    using ProgrammTest::KopieDerBibliothek;
    using ProgrammTest::m_app;
    using ProgrammTest::m_frame;
    using ProgrammTest::m_umgebung;
    using ProgrammTest::SeiteDesBefehls;
    using ProgrammTest::warte;
    using ProgrammTest::WizardBisZurAuswahl;

    void SetUp() override
    {
        if (GetParam().weg->experte)
            m_argumente = {u"-" + std::u16string(COBTCommandLine::kStandardZugangsCode)};
        ProgrammTest::SetUp();
        programm_testing::SchreibeFirmendaten();
    }

    fs::path Datei() const { return fs::path(m_app->GetDatenDatei().m_str); }

    // A copy of a library project, open in its window.
    CProjektFenster& Projekt(std::u16string_view bibliothek = u"sondami")
    {
        return KopieDerBibliothek(BibliotheksProjekt(bibliothek), u"Dom Nowaków");
    }

    // The window a road works in, once it is open.
    std::unique_ptr<UiDriver> fahrer;
    // The data page a road works in, where it works in one.
    COBTDatenPage* seite = nullptr;

    CProjektFenster& Aktiv()
    {
        CProjektFenster* projekt = CProjektFenster::Von(m_frame->activeDocument());
        if (projekt == nullptr)
            throw std::logic_error("no open project");
        return *projekt;
    }
};

// The window classes of the registry that write nothing into the data file,
// each with what it does instead.
const std::set<std::string_view>& SchreibenNichts()
{
    static const std::set<std::string_view> fenster = {
        "CNameDlg",                  // asks a name; the command that asked it writes
        "CMainFrame",                // the main window; its commands are roads of their own
        "CDlgHeizlast",              // hands its estimate to the house page
        "CKlimaDlg3",                // chooses a place for the page that asked
        "CKlimaDlg2",                // chooses a place by postcode
        "CKVXDlg",                   // the frame of a page's dialog
        "CGrafikPV",                 // a chart
        "CDlgCalcDPT",               // shows a calculation
        "CKandidatenFortschrittDlg", // the progress of the candidate search
        // Results, charts and the seasonal performance factor's suggestions.
        "CAuswertDlg", "COrbentaViewDlg", "CGrafikHausErgs", "COrbentaView2Dlg", "CDlgAufwandszahl",
        "CDlgEdGrafik", "CDlgCo2Grafik", "CDlgVDI4650b", "CDlgVDIopt", "CGrafikBKV", "CGrafikWIV",
        "CDlgBKGrafik", "CDlgWiGrafik",
        "CDlgSaveDat", // copies the file as it is; the store does not write it
        // About the program.
        "CAboutDlg", "CDlgModule",
        "CDlgDatOrdner",    // chooses the data folder before any file is read
        "CDlgWait",         // waits
        "CWW2Page",         // hands its losses to the hot-water page, whose save is that page's road
        "CWQTestDlg",       // shows the design test; the pages it has saved first are their own roads
        "CBodenartDlg",     // shows the soil values of the heat source's layers
        "CDlgQTemp",        // hands the source temperatures to the heat-source page, whose save is its road
        "CDlgQMedium",      // chooses the source medium for the heat-source page
        "CDlgErdluftDaten", // shows the recommended earth absorber
    };
    return fenster;
}

// The commands of the command table that write nothing into the data file.
const std::set<EBefehl>& BefehleSchreibenNichts()
{
    static const std::set<EBefehl> befehle = {
        EBefehl::ProjektSchliessen, // the pages' question on leaving is their own road
        EBefehl::Beenden,           // the same; the backup at exit copies the file as it is
        EBefehl::DatenBearbeiten,   // shows the data sheet
        EBefehl::ReportAnzeigen,    // shows a report file
        // Results.
        EBefehl::HausErgebnisse,
        EBefehl::QuellenErgebnisse,
        EBefehl::JahresErgebnisse,
        EBefehl::Aufwandszahl,
        EBefehl::Energiedeckung,
        EBefehl::Co2Vergleich,
        EBefehl::DatenSicherung, // copies the file as it is
        EBefehl::Statusleiste,
        EBefehl::Ueberlappend,
        EBefehl::Nebeneinander,
        EBefehl::SymboleAnordnen,
        EBefehl::Hilfe,
        EBefehl::KontextHilfe,
        EBefehl::HilfeSuchen,
        EBefehl::Handbuch,
        EBefehl::ProgrammInfo,
    };
    return befehle;
}

// The page still holds a change as unsaved: it counts as changed, and
// closing asks about it as about any unsaved change (Cancel: the page and its
// change stay).
void SeiteFragtBeimSchliessen(EinFehler& f, const std::function<bool()>& schliessen)
{
    ASSERT_NE(f.seite, nullptr);
    EXPECT_TRUE(f.seite->IstGeaendert()) << "the refused change counts as saved";
    messages().reset();
    messages().answer(msg::AnswerCancel);
    EXPECT_FALSE(schliessen()) << "closing dropped the refused change";
    f.warte();
    const auto& records = messages().records();
    EXPECT_TRUE(
        std::any_of(records.begin(), records.end(),
                    [](const auto& r) { return (r.style & msg::ButtonsMask) == msg::ButtonsYesNoCancel; }))
        << "closing did not ask" << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(f.seite->IstGeaendert());
}

// The project's window closed with a page that holds a refused change.
void ProjektSchliessenFragt(EinFehler& f)
{
    SeiteFragtBeimSchliessen(f, [&f] {
        const std::size_t offen = f.m_umgebung->GetProjekte().size();
        f.Aktiv().Schliesse();
        f.warte();
        return f.m_umgebung->GetProjekte().size() != offen;
    });
}

// The master-data sheet closed with a page that holds a refused change.
void StammdatenSchliessenFragt(EinFehler& f)
{
    SeiteFragtBeimSchliessen(f, [&f] { return f.m_app->SchliesseStammdaten(); });
}

// A page of the data sheet: its command shows it, the fields are typed with
// room on the disk, and OK saves them.
struct Eingabe
{
    int control;
    const char* text;
};

Weg DatenSeite(const char* name, std::string_view klasse, EBefehl befehl, EDatenSeite slot,
               std::vector<Eingabe> eingaben, std::function<void(UiDriver&)> vorher = {})
{
    Weg weg{name,
            {klasse},
            {befehl},
            [=](EinFehler& f) {
                f.Projekt();
                f.seite = &f.SeiteDesBefehls(befehl, slot);
                f.fahrer = std::make_unique<UiDriver>(f.seite->widget());
                if (vorher)
                    vorher(*f.fahrer);
                for (const Eingabe& e : eingaben) {
                    f.fahrer->type(e.control, QString::fromUtf8(e.text));
                    f.fahrer->leave(e.control);
                }
            },
            [](EinFehler& f) { f.fahrer->click(ui::kIdOk); }};
    weg.ungespeichert = [=](EinFehler& f) {
        for (const Eingabe& e : eingaben)
            EXPECT_EQ(f.fahrer->text(e.control), QString::fromUtf8(e.text))
                << "the page lost the typed value";
        ProjektSchliessenFragt(f);
    };
    return weg;
}

void SolarAnlageEin(UiDriver& seite)
{
    if (!seite.isChecked(vorlage186::MitSolar))
        seite.click(vorlage186::MitSolar);
}

void PvAnlageEin(UiDriver& seite)
{
    if (!seite.isChecked(vorlage2425::MitPv))
        seite.click(vorlage2425::MitPv);
}

// The pages of the project's data sheet.
std::vector<Weg> WegeDatenblatt()
{
    return {
        DatenSeite("Projektseite", "CProjektPage", EBefehl::ProjektDaten, EDatenSeite::Projekt,
                   {{vorlage174::LaufzeitHUP, "2500"}}),
        DatenSeite("Hausseite", "CHausPage", EBefehl::HausDaten, EDatenSeite::Haus,
                   {{vorlage130::NormwaermeBedarf, "14.0"}}),
        DatenSeite("Warmwasserseite", "CWWPage", EBefehl::WarmwasserDaten, EDatenSeite::WW,
                   {{vorlage150::ProTag, "150"}}),
        DatenSeite("QuellenMedium", "CWQ1Page", EBefehl::WQMedium, EDatenSeite::WQ1,
                   {{vorlage147::Laenge, "95"}}),
        DatenSeite("QuellenAbsorber", "CWQ2Page", EBefehl::WQAbsorber, EDatenSeite::WQ2,
                   {{vorlage153::Konz, "30.0"}}),
        DatenSeite("Solarseite", "CSolarPage", EBefehl::SolarDaten, EDatenSeite::Solar,
                   {{vorlage186::Flaeche, "12"}}, SolarAnlageEin),
        DatenSeite("PvSeite", "CPvPage", EBefehl::PvDaten, EDatenSeite::Pv, {{vorlage2425::Leistung, "6"}},
                   PvAnlageEin),
    };
}

// The sheet still holds a refused change as unsaved: closing it asks, Cancel
// keeps it open, and No closes it without the change.
void SheetFragtBeimSchliessen(UiDriver& sheet)
{
    const std::size_t vorher = messages().records().size();
    messages().answer(msg::AnswerCancel);
    sheet.click(ui::kIdCancel);
    EXPECT_TRUE(sheet.window()->isVisible()) << "closing dropped the refused change";
    const auto& records = messages().records();
    EXPECT_TRUE(
        std::any_of(records.begin() + static_cast<std::ptrdiff_t>(vorher), records.end(),
                    [](const auto& r) { return (r.style & msg::ButtonsMask) == msg::ButtonsYesNoCancel; }))
        << "closing did not ask" << platform::toUtf8(alleMeldungen());
    messages().answer(msg::AnswerNo);
    sheet.click(ui::kIdCancel);
    EXPECT_FALSE(sheet.window()->isVisible()) << "No did not close the sheet";
}

// The cost comparison sheet, opened by its command on the project: the
// script works in the sheet as the user does and closes it. Where the script
// works in a page, `ungespeichert` checks after the failed write, with the
// sheet still open, what the page shows of the refused change; the sheet
// then asks when it closes.
Weg KostenVergleich(const char* name, std::string_view klasse, std::function<void(UiDriver&)> arbeit,
                    std::function<void(UiDriver&)> ungespeichert = {})
{
    return {name,
            {klasse},
            {EBefehl::HeizkostenVergleich},
            [](EinFehler& f) { f.Projekt(); },
            [=](EinFehler& f) {
                const ModalAnswer sheet([&](UiDriver& d) {
                    arbeit(d);
                    if (ungespeichert) {
                        ungespeichert(d);
                        SheetFragtBeimSchliessen(d);
                    } else {
                        d.click(ui::kIdCancel);
                    }
                });
                EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::HeizkostenVergleich));
                EXPECT_TRUE(sheet.answered());
            }};
}

// Shows the sheet's page: 0 the running costs, 1 the economics, 2 the
// heating systems.
void SeiteDesSheets(UiDriver& sheet, int seite)
{
    auto* reiter = sheet.window()->findChild<QTabBar*>();
    ASSERT_NE(reiter, nullptr);
    reiter->setCurrentIndex(seite);
    ASSERT_EQ(reiter->currentIndex(), seite);
}

// The project's view: the command brings it to the front. Where the step
// chooses in a list, the list shows afterwards what the project holds: a
// refused choice is not shown as made.
Weg Ansicht(const char* name, std::function<void(UiDriver&)> vorher, std::function<void(UiDriver&)> schritt,
            std::optional<TOrbentaDatenID> wert = std::nullopt, int liste = 0)
{
    Weg weg{name,
            {"COrbentaView1"},
            {EBefehl::ProjektAnsicht},
            [=](EinFehler& f) {
                f.Projekt();
                EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::ProjektAnsicht));
                f.warte();
                f.fahrer = std::make_unique<UiDriver>(f.Aktiv().fenster()->widget());
                if (vorher)
                    vorher(*f.fahrer);
            },
            [=](EinFehler& f) { schritt(*f.fahrer); }};
    if (wert) {
        weg.ungespeichert = [=](EinFehler& f) {
            CKVXString gespeichert;
            f.Aktiv().GetDocument().GetProjektString(*wert, gespeichert);
            EXPECT_EQ(f.fahrer->text(liste).toStdString(), platform::toUtf8(gespeichert.m_str))
                << "the view shows a choice the project does not hold";
        };
    }
    return weg;
}

// The cost comparison and the project view.
std::vector<Weg> WegeKosten()
{
    return {
        // A price changed and "Przelicz": the prices are stored.
        KostenVergleich(
            "Betriebskosten", "CBKVergleichPage",
            [](UiDriver& d) {
                d.type(vorlage211::GasPreis, QStringLiteral("0.4"));
                d.click(vorlage211::NeuBerechnen);
            },
            [](UiDriver& d) {
                EXPECT_EQ(d.text(vorlage211::GasPreis), QStringLiteral("0.4"));
                EXPECT_TRUE(d.isEnabled(vorlage211::NeuBerechnen)) << "the refused prices count as saved";
            }),
        // The heat pump's additional costs: the dialog's OK stores them.
        KostenVergleich("Zusatzkosten", "CDlgZKosten",
                        [](UiDriver& d) {
                            // The refused costs stay in the dialog, which
                            // stays open until it is cancelled.
                            const ModalAnswer dialog([](UiDriver& z) {
                                z.type(vorlage187::Wartung, QStringLiteral("180"));
                                z.click(ui::kIdOk);
                                EXPECT_TRUE(z.window()->isVisible()) << "the refused costs were dropped";
                                EXPECT_EQ(z.text(vorlage187::Wartung), QStringLiteral("180"));
                                z.click(ui::kIdCancel);
                            });
                            d.click(vorlage211::WPZusatz);
                            EXPECT_TRUE(dialog.answered());
                        }),
        // The years of the comparison and "Przelicz".
        KostenVergleich(
            "Wirtschaftlichkeit", "CWirtschaftPage",
            [](UiDriver& d) {
                SeiteDesSheets(d, 1);
                d.type(vorlage213::Jahre, QStringLiteral("25"));
                d.click(vorlage213::NeuBerechnen);
            },
            [](UiDriver& d) {
                EXPECT_EQ(d.text(vorlage213::Jahre), QStringLiteral("25"));
                EXPECT_TRUE(d.isEnabled(vorlage213::NeuBerechnen)) << "the refused period counts as saved";
            }),
        // The investment costs: the dialog's OK stores them.
        KostenVergleich("Investitionskosten", "CDlgInvKosten",
                        [](UiDriver& d) {
                            SeiteDesSheets(d, 1);
                            const ModalAnswer dialog([](UiDriver& i) {
                                i.type(vorlage214::WPGeraetKosten, QStringLiteral("41000"));
                                i.click(ui::kIdOk);
                                EXPECT_TRUE(i.window()->isVisible()) << "the refused costs were dropped";
                                EXPECT_EQ(i.text(vorlage214::WPGeraetKosten), QStringLiteral("41000"));
                                i.click(ui::kIdCancel);
                            });
                            d.click(vorlage213::InvestKosten);
                            EXPECT_TRUE(dialog.answered());
                        }),
        // A system taken out of the comparison; closing the sheet stores it.
        KostenVergleich(
            "Heizsysteme", "CHeizSystemPage",
            [](UiDriver& d) {
                SeiteDesSheets(d, 2);
                d.click(vorlage228::Oel);
                // The choice is taken as the sheet closes.
                d.click(ui::kIdCancel);
            },
            [](UiDriver& d) {
                EXPECT_TRUE(d.window()->isVisible()) << "the sheet closed over the refused choice";
                EXPECT_FALSE(d.isChecked(vorlage228::Oel)) << "the refused choice is gone";
            }),
        // Another heat pump of the project's source, chosen in the view.
        Ansicht(
            "AnsichtWaermepumpe", {},
            [](UiDriver& d) { d.choose(vorlage152::WPumpe, QStringLiteral("SW 5 (bib)")); }, idWPumpe,
            vorlage152::WPumpe),
        // Another tariff chosen in the view.
        Ansicht(
            "AnsichtTarif", {},
            [](UiDriver& d) {
                const QStringList tarife = d.entries(vorlage152::Tarif);
                ASSERT_GE(tarife.size(), 2);
                d.choose(vorlage152::Tarif, tarife.indexOf(d.text(vorlage152::Tarif)) == 0 ? 1 : 0);
            },
            idTarif, vorlage152::Tarif),
        // A note typed into the view, stored when the field is left.
        Ansicht(
            "AnsichtNotiz",
            [](UiDriver& d) { d.type(vorlage152::Notiz, QStringLiteral("Sonda do sprawdzenia przed zimą")); },
            [](UiDriver& d) { d.leave(vorlage152::Notiz); }),
        // The report: at its end the options are saved with the grey charts
        // switched off again, which the data file held switched on. The
        // user's template has no picture: the report's own files stay far
        // below the room that the full disk leaves.
        {"Report",
         {},
         {EBefehl::ReportErstellen},
         [](EinFehler& f) {
             f.Projekt();
             COptionsManager& optionen = f.m_app->GetOptionsManager();
             const fs::path berichte = f.Datei().parent_path() / "raporty";
             const fs::path vorlage = f.Datei().parent_path() / "szablony" / "krotki.html";
             fs::create_directories(berichte);
             fs::create_directories(vorlage.parent_path());
             std::ofstream(vorlage, std::ios::binary)
                 << "<html><head><title>Raport</title></head><body><p>#KVX_HANX#</p></body></html>";
             // The reports' folder, the desktop's viewer, the template;
             // shown, not printed, and kept.
             optionen.SetStringWert(1258, CKVXString(std::u16string_view(berichte.u16string() + u"/")));
             optionen.SetStringWert(1259, CKVXString(u""));
             optionen.SetStringWert(1260, CKVXString(std::u16string_view(vorlage.u16string())));
             optionen.SetLongWert(1264, 0);
             optionen.SetLongWert(1295, 1);
             optionen.SetLongWert(kOptionGrau, 1);
             ASSERT_TRUE(optionen.SaveOptions());
         },
         [](EinFehler& f) {
             report_testing::Betrachter betrachter;
             const platform::ScopedDocumentHandler viewer(&betrachter);
             EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::ReportErstellen));
             EXPECT_TRUE(programm_testing::warteBis([&] { return !betrachter.geoeffnet.empty(); }))
                 << "the report was not shown";
             int grau = -1;
             f.m_app->GetOptionsManager().GetIntOption(kOptionGrau, grau);
             EXPECT_EQ(grau, 0) << "the report did not end";
         }},
    };
}

// The solar page with its plant switched on, a larger collector area and all
// its heat to hot water first, saved with room on the disk: the gains stored
// are not those of these values, so a calculation has something to write.
void SolarSeiteGespeichert(EinFehler& f)
{
    f.Projekt();
    auto& seite = dynamic_cast<CSolarPage&>(f.SeiteDesBefehls(EBefehl::SolarDaten, EDatenSeite::Solar));
    f.fahrer = std::make_unique<UiDriver>(seite.widget());
    if (!f.fahrer->isChecked(vorlage186::MitSolar)) {
        messages().answer(msg::AnswerNo);
        f.fahrer->click(vorlage186::MitSolar);
    }
    f.fahrer->type(vorlage186::Flaeche, QStringLiteral("12"));
    f.fahrer->leave(vorlage186::Flaeche);
    f.fahrer->click(vorlage186::Aendern);
    seite.GetGrid()->clearSelection();
    seite.GetGrid()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 11, 1), true);
    seite.SetWohinAuswahl(CHaus2::kSolarWarmwasser);
    f.fahrer->click(vorlage186::Speichern);
    f.fahrer->click(ui::kIdOk);
}

// The gains dialog from the solar page's button, answered by the script.
void SolarGewinne(EinFehler& f, std::function<void(UiDriver&)> skript)
{
    const ModalAnswer gewinne(std::move(skript));
    f.fahrer->click(vorlage186::Gewinne);
    EXPECT_TRUE(gewinne.answered());
}

// The collector dialog from the gains dialog's collector choice (expert
// mode), the script run in it; the gains dialog is then left with Cancel.
void KollektorDialog(EinFehler& f, std::function<void(UiDriver&)> skript)
{
    SolarGewinne(f, [&skript](UiDriver& g) {
        const ModalAnswer kollektor(std::move(skript));
        g.click(vorlage188::KollektorWahl);
        EXPECT_TRUE(kollektor.answered());
        g.click(ui::kIdCancel);
    });
}

// The grid of a table in its frame.
ui::CGridCtrl& Tabelle(UiDriver& fenster, int rahmen)
{
    auto* grid = fenster.control(rahmen)->findChild<ui::CGridCtrl*>();
    if (grid == nullptr)
        throw std::logic_error("no table in the frame");
    return *grid;
}

// A table whose save was refused stays in edit: its cancel ends that first.
void BeendeTabelle(UiDriver& fenster, int abbrechen)
{
    if (fenster.isVisible(abbrechen))
        fenster.click(abbrechen);
}

// The name of the user's own collector: the library's collectors cannot be
// changed.
constexpr char16_t kEigenerKollektor[] = u"Kolektor Nowaków";

// The solar page saved, and the user's own collector made in the collector
// dialog with two rows of yields, at 40 and 60 °C (expert mode).
void KollektorGespeichert(EinFehler& f)
{
    SolarSeiteGespeichert(f);
    messages().answerName(std::u16string(kEigenerKollektor));
    KollektorDialog(f, [](UiDriver& k) {
        k.click(vorlage203::Neu);
        k.click(vorlage203::Aendern);
        ui::CGridCtrl& tabelle = Tabelle(k, vorlage203::Rahmen);
        for (int zeile = 1; zeile < tabelle.rowCount(); ++zeile) {
            const bool voll = zeile <= 2;
            tabelle.SetItemText(zeile, 0, voll ? QString::number(20 * zeile + 20) : QString());
            for (int monat = 1; monat <= 12; ++monat)
                tabelle.SetItemText(zeile, monat, voll ? QString::number(10 * monat / zeile) : QString());
        }
        k.click(vorlage203::Speichern);
        k.click(ui::kIdCancel);
    });
}

// The solar plug-in's windows and the solar and PV calculations, each where
// the plug-in's write is the one that fails; the heat source's dialogs write
// nothing of their own (SchreibenNichts).
std::vector<Weg> WegeSolarUndQuelle()
{
    return {
        {"SolarGewinneTabelle",
         {"CDlgSolGewinne"},
         {},
         SolarSeiteGespeichert,
         [](EinFehler& f) {
             SolarGewinne(f, [](UiDriver& g) {
                 g.click(vorlage188::AendernWW);
                 Tabelle(g, vorlage188::RahmenWW).SetItemText(7, 1, QStringLiteral("55.5"));
                 g.click(vorlage188::SpeichernWW);
                 BeendeTabelle(g, vorlage188::AbbrechenWW);
                 g.click(ui::kIdCancel);
             });
         }},
        {"SolarGewinneOk",
         {"CDlgSolGewinne"},
         {},
         SolarSeiteGespeichert,
         [](EinFehler& f) {
             // A changed loss: OK stores the three tables and the plant's values.
             SolarGewinne(f, [](UiDriver& g) {
                 g.type(vorlage188::Verlust, QString::number(g.text(vorlage188::Verlust).toInt() + 3));
                 g.leave(vorlage188::Verlust);
                 g.click(ui::kIdOk);
                 if (g.window()->isVisible())
                     g.click(ui::kIdCancel);
             });
         }},
        {"KollektorNeu",
         {"CDlgKollDaten"},
         {},
         SolarSeiteGespeichert,
         [](EinFehler& f) {
             messages().answerName(std::u16string(kEigenerKollektor));
             KollektorDialog(f, [](UiDriver& k) {
                 k.click(vorlage203::Neu);
                 k.click(ui::kIdCancel);
             });
         },
         true},
        {"KollektorTabelle",
         {"CDlgKollDaten"},
         {},
         KollektorGespeichert,
         [](EinFehler& f) {
             KollektorDialog(f, [](UiDriver& k) {
                 k.choose(vorlage203::Name, QString::fromStdU16String(kEigenerKollektor));
                 k.click(vorlage203::Aendern);
                 Tabelle(k, vorlage203::Rahmen).SetItemText(1, 7, QStringLiteral("77"));
                 k.click(vorlage203::Speichern);
                 BeendeTabelle(k, vorlage203::Abbrechen);
                 k.click(ui::kIdCancel);
             });
         },
         true},
        {"KollektorOk",
         {"CDlgKollDaten"},
         {},
         KollektorGespeichert,
         [](EinFehler& f) {
             // A new tilt: OK stores the collector's values.
             KollektorDialog(f, [](UiDriver& k) {
                 k.choose(vorlage203::Name, QString::fromStdU16String(kEigenerKollektor));
                 k.type(vorlage203::Neigung, QString::number(k.text(vorlage203::Neigung).toInt() + 5));
                 k.leave(vorlage203::Neigung);
                 k.click(ui::kIdOk);
             });
         },
         true},
        {"KollektorWechsel",
         {"CDlgKollDaten"},
         {},
         KollektorGespeichert,
         [](EinFehler& f) {
             // A new tilt, then another collector chosen: asked, the
             // changed one's values are stored first.
             KollektorDialog(f, [](UiDriver& k) {
                 const QString eigener = QString::fromStdU16String(kEigenerKollektor);
                 k.choose(vorlage203::Name, eigener);
                 k.type(vorlage203::Neigung, QString::number(k.text(vorlage203::Neigung).toInt() + 5));
                 k.leave(vorlage203::Neigung);
                 messages().answer(msg::AnswerYes);
                 const QStringList namen = k.entries(vorlage203::Name);
                 k.choose(vorlage203::Name, namen.value(namen.indexOf(eigener) == 0 ? 1 : 0));
                 k.click(ui::kIdCancel);
             });
         },
         true},
        {"SolarBerechnen",
         {"CSolarPage"},
         {},
         SolarSeiteGespeichert,
         [](EinFehler& f) {
             messages().answer(msg::AnswerYes);
             f.fahrer->click(vorlage186::Berechnen);
         },
         false,
         {kNichtGeschrieben, kFremdGeaendert},
         {},
         // The gains were not kept: the calculation is still to be done.
         [](EinFehler& f) { EXPECT_TRUE(f.fahrer->isEnabled(vorlage186::Berechnen)); }},
        {"SolarOptimieren",
         {"CSolarPage"},
         {},
         SolarSeiteGespeichert,
         [](EinFehler& f) {
             messages().answer(msg::AnswerYes);
             f.fahrer->click(vorlage186::Optimieren);
         },
         false,
         {kNichtGeschrieben, kFremdGeaendert},
         {},
         [](EinFehler& f) { EXPECT_TRUE(f.fahrer->isEnabled(vorlage186::Berechnen)); }},
        {"PvBerechnen",
         {"CPvPage"},
         {},
         [](EinFehler& f) {
             // The plant saved (which calculates it), then a larger heat
             // demand saved on the house page: the heat pump's share of the
             // plant's yield that is stored is no longer the calculation's.
             f.Projekt();
             f.fahrer =
                 std::make_unique<UiDriver>(f.SeiteDesBefehls(EBefehl::PvDaten, EDatenSeite::Pv).widget());
             PvAnlageEin(*f.fahrer);
             f.fahrer->type(vorlage2425::Leistung, QStringLiteral("6"));
             f.fahrer->leave(vorlage2425::Leistung);
             f.fahrer->click(ui::kIdOk);
             UiDriver haus(f.SeiteDesBefehls(EBefehl::HausDaten, EDatenSeite::Haus).widget());
             haus.type(vorlage130::NormwaermeBedarf, QStringLiteral("14.0"));
             haus.leave(vorlage130::NormwaermeBedarf);
             haus.click(ui::kIdOk);
             f.fahrer =
                 std::make_unique<UiDriver>(f.SeiteDesBefehls(EBefehl::PvDaten, EDatenSeite::Pv).widget());
         },
         [](EinFehler& f) { f.fahrer->click(vorlage2425::Berechnen); },
         false,
         {kNichtGeschrieben, kFremdGeaendert},
         {},
         [](EinFehler& f) { EXPECT_TRUE(f.fahrer->isEnabled(vorlage2425::Berechnen)); }},
        {"QuellenTestSpeichertAbsorber",
         {"CWQ1Page"},
         {},
         [](EinFehler& f) {
             // A change on the absorber page, not saved; then the first
             // source's page, whose design test has it saved first.
             f.Projekt();
             f.seite = &f.SeiteDesBefehls(EBefehl::WQAbsorber, EDatenSeite::WQ2);
             UiDriver absorber(f.seite->widget());
             absorber.type(vorlage153::Konz, QStringLiteral("30.0"));
             absorber.leave(vorlage153::Konz);
             f.fahrer =
                 std::make_unique<UiDriver>(f.SeiteDesBefehls(EBefehl::WQMedium, EDatenSeite::WQ1).widget());
         },
         [](EinFehler& f) {
             messages().answer(msg::AnswerYes);
             f.fahrer->click(vorlage147::Auslegung);
         },
         false,
         {kNichtGeschrieben, kFremdGeaendert},
         {},
         // The absorber page's change, which the test had saved first.
         [](EinFehler& f) {
             EXPECT_EQ(UiDriver(f.seite->widget()).text(vorlage153::Konz), QStringLiteral("30.0"));
             ProjektSchliessenFragt(f);
         }},
    };
}

// ---- The master data, the editors, the options and the program's commands

// The one heat pump of the list that the user may change: the user's own.
QString EigeneWPumpe()
{
    return QString::fromStdU16String(CKVXString(4147, nullptr).m_str);
}

// The master-data sheet's page that the command shows.
template <class TSeite>
TSeite& StammSeite(EinFehler& f, EBefehl befehl, COBTDatenPage* (COrbentaApp::*seite)() const)
{
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_TRUE(f.m_frame->executeCommand(befehl));
    f.warte();
    auto* gezeigt = dynamic_cast<TSeite*>(((*f.m_app).*seite)());
    if (gezeigt == nullptr || gezeigt->widget() == nullptr)
        throw std::logic_error("the command showed no master-data page");
    return *gezeigt;
}

// The user's own heat pump on the heat-pump data page: an air/water unit,
// its fan's power typed.
CWP2Page& EigeneWPumpeGetippt(EinFehler& f)
{
    CWP2Page& seite = StammSeite<CWP2Page>(f, EBefehl::StammWPumpen, &COrbentaApp::GetWP2Page);
    f.fahrer = std::make_unique<UiDriver>(seite.widget());
    f.fahrer->choose(vorlage142::Auswahl, EigeneWPumpe());
    f.warte();
    f.fahrer->choose(vorlage142::Typ, 1);
    f.fahrer->type(vorlage142::LeistungSP, QStringLiteral("70"));
    return seite;
}

// An editor that the command opens modally: the script works in it up to the
// step that writes; the editor is then closed without a further write.
Weg Editor(const char* name, std::vector<std::string_view> fenster, EBefehl befehl,
           std::function<void(UiDriver&)> skript)
{
    return {name,
            std::move(fenster),
            {befehl},
            [](EinFehler&) {},
            [=](EinFehler& f) {
                const ModalAnswer antwort(skript);
                EXPECT_TRUE(f.m_frame->executeCommand(befehl));
            }};
}

// Closes a dialog that a failed write left open (its notice came) with
// Cancel; where Cancel asks whether to store the changes, the answer is No.
void OhneSpeichernSchliessen(UiDriver& d, bool fragt)
{
    if (!d.window()->isVisible())
        return;
    if (fragt && !messages().records().empty())
        messages().answer(msg::AnswerNo);
    d.click(ui::kIdCancel);
}

// The twelve months' edits of the place editors, January to December.
constexpr std::array<int, 12> kMonatsFelder = {
    vorlage133::Januar,    vorlage133::Februar, vorlage133::Maerz,    vorlage133::April,
    vorlage133::Mai,       vorlage133::Juni,    vorlage133::Juli,     vorlage133::August,
    vorlage133::September, vorlage133::Oktober, vorlage133::November, vorlage133::Dezember};

// A new place of the place editor, named and its twelve months typed, then OK.
void NeuerOrtMitOk(UiDriver& d, const char16_t* name, bool mitNormTemp)
{
    messages().answerName(name);
    d.click(vorlage133::Neu);
    for (std::size_t m = 0; m < kMonatsFelder.size(); ++m)
        d.type(kMonatsFelder[m], QString::number(static_cast<int>(m) - 3));
    if (mitNormTemp)
        d.type(vorlage133::NAT, QStringLiteral("-20"));
    d.click(ui::kIdOk);
    OhneSpeichernSchliessen(d, true);
}

// A new place that the editor stores at once with empty values; a place
// that could not be stored leaves nothing to ask about.
void NeuerOrtGespeichert(UiDriver& d, int neu, const char16_t* name)
{
    messages().answerName(name);
    d.click(neu);
    OhneSpeichernSchliessen(d, false);
}

std::vector<Weg> WegeStammUndBefehle()
{
    return {
        // A tariff of the user's: its months chosen in their dialog, a price
        // typed, and OK.
        {"Tarifseite",
         {"CTarifPage", "CMonateDlg"},
         {EBefehl::StammTarife},
         [](EinFehler& f) {
             CTarifPage& seite = StammSeite<CTarifPage>(f, EBefehl::StammTarife, &COrbentaApp::GetTarifPage);
             messages().answerName(u"Taryfa własna");
             EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::NeuerTarif));
             f.warte();
             ASSERT_EQ(seite.GetTarifName().m_str, u"Taryfa własna");
             f.fahrer = std::make_unique<UiDriver>(seite.widget());
             {
                 const ModalAnswer monate([](UiDriver& d) {
                     d.click(vorlage163::Januar + 11);
                     d.click(ui::kIdOk);
                 });
                 f.fahrer->click(vorlage140::Monate);
             }
             f.fahrer->type(vorlage140::Preis1, QStringLiteral("0.654"));
             f.seite = &seite;
         },
         [](EinFehler& f) { f.fahrer->click(ui::kIdOk); },
         false,
         {kNichtGeschrieben, kFremdGeaendert},
         {},
         [](EinFehler& f) {
             EXPECT_EQ(f.fahrer->text(vorlage140::Preis1), QStringLiteral("0.654"));
             StammdatenSchliessenFragt(f);
         }},
        {"NeuerTarif",
         {},
         {EBefehl::NeuerTarif},
         [](EinFehler&) {},
         [](EinFehler& f) {
             messages().answerName(u"Taryfa nocna");
             EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::NeuerTarif));
         }},
        {"WPumpenDaten",
         {"CWP2Page"},
         {EBefehl::StammWPumpen},
         [](EinFehler& f) { f.seite = &EigeneWPumpeGetippt(f); },
         [](EinFehler& f) { f.fahrer->click(ui::kIdOk); },
         false,
         {kNichtGeschrieben, kFremdGeaendert},
         {},
         [](EinFehler& f) {
             EXPECT_EQ(f.fahrer->text(vorlage142::LeistungSP), QStringLiteral("70"));
             StammdatenSchliessenFragt(f);
         }},
        // The performance table of the user's own heat pump: "Zmień", the
        // rows typed, and "Zapisz".
        {"WPumpenTabelle",
         {"CWP2Page"},
         {EBefehl::StammWPumpen},
         [](EinFehler& f) {
             CWP2Page& seite = EigeneWPumpeGetippt(f);
             f.fahrer->click(ui::kIdOk);
             f.fahrer->click(vorlage142::Aendern);
             ASSERT_TRUE(seite.IstTabelleImEditModus());
             programm_testing::TippeDatenblattZeilen(seite);
             f.seite = &seite;
         },
         [](EinFehler& f) { f.fahrer->click(vorlage142::Speichern); },
         false,
         {kNichtGeschrieben, kFremdGeaendert},
         {},
         [](EinFehler& f) {
             EXPECT_TRUE(dynamic_cast<CWP2Page&>(*f.seite).IstTabelleImEditModus())
                 << "the refused table left its edit";
             EXPECT_TRUE(f.fahrer->isEnabled(vorlage142::Speichern));
             StammdatenSchliessenFragt(f);
         }},
        // The heat pump's operating values on the sheet's selection page.
        {"WPumpenAuswahl",
         {"CWP1Page"},
         {EBefehl::StammWPumpen},
         [](EinFehler& f) {
             StammSeite<CWP2Page>(f, EBefehl::StammWPumpen, &COrbentaApp::GetWP2Page);
             auto* seite = dynamic_cast<CWP1Page*>(f.m_app->GetWP1Page());
             ASSERT_NE(seite, nullptr);
             ASSERT_TRUE(f.m_app->GetStammdatenSheet().setActivePage(seite));
             f.fahrer = std::make_unique<UiDriver>(seite->widget());
             f.fahrer->choose(vorlage212::Auswahl, EigeneWPumpe());
             f.warte();
             f.fahrer->type(vorlage212::Verdampf, QStringLiteral("6.5"));
             f.seite = seite;
         },
         [](EinFehler& f) { f.fahrer->click(ui::kIdOk); },
         false,
         {kNichtGeschrieben, kFremdGeaendert},
         {},
         [](EinFehler& f) {
             EXPECT_EQ(f.fahrer->text(vorlage212::Verdampf), QStringLiteral("6.5"));
             StammdatenSchliessenFragt(f);
         }},
        // A new soil type, its three values typed, and OK.
        Editor("Bodenarten", {"CBodenartDlgEdit"}, EBefehl::Bodenarten,
               [](UiDriver& d) {
                   messages().answerName(u"Glina własna");
                   d.click(vorlage5014::Neu);
                   d.type(vorlage5014::Waermeleitzahl, QStringLiteral("1.80"));
                   d.type(vorlage5014::SpezWaerme, QStringLiteral("0.90"));
                   d.type(vorlage5014::Dichte, QStringLiteral("1900"));
                   d.click(ui::kIdOk);
                   OhneSpeichernSchliessen(d, false);
               }),
        Editor("Klimaorte", {"CKlimaDlg"}, EBefehl::Klimaorte,
               [](UiDriver& d) { NeuerOrtMitOk(d, u"Nowy Targ własny", true); }),
        // The same editor on the ground temperatures.
        Editor("Bodentemperaturen", {"CKlimaDlg"}, EBefehl::Bodentemperaturen,
               [](UiDriver& d) { NeuerOrtMitOk(d, u"Grunt własny", false); }),
        Editor("Wetterdaten", {"CWetterDlg"}, EBefehl::Wetterdaten,
               [](UiDriver& d) { NeuerOrtGespeichert(d, vorlage162::Neu, u"Pogoda własna"); }),
        // No command leads to the sunshine places' editor: it is opened as
        // the program builds it.
        {"Sonnenstunden",
         {"CSonnenDlg"},
         {},
         [](EinFehler&) {},
         [](EinFehler& f) {
             const ModalAnswer antwort(
                 [](UiDriver& d) { NeuerOrtGespeichert(d, vorlage209::Neu, u"Słońce własne"); });
             CSonnenDlg dialog(f.m_frame.get());
             dialog.exec();
         }},
        // The options sheet's OK writes every page's options.
        Editor("Optionen",
               {"COptsPage1", "COptsPage2", "COptsPage3", "COptsPage4", "COptsPage7", "COptsPage5"},
               EBefehl::Optionen,
               [](UiDriver& d) {
                   d.type(vorlage179::Laufzeit, QStringLiteral("2345"));
                   d.click(ui::kIdOk);
                   OhneSpeichernSchliessen(d, false);
               }),
        Editor("BenutzerDaten", {"CDlgBenutzer"}, EBefehl::BenutzerDaten,
               [](UiDriver& d) {
                   d.type(vorlage5013::Telefon, QStringLiteral("+48 12 999 00 11"));
                   d.click(ui::kIdOk);
                   OhneSpeichernSchliessen(d, false);
               }),
        // A tariff of the user's deleted, in a database that holds a
        // project (closed: the deletion asks for no project open).
        {"KomponentenLoeschen",
         {"CDelKompDlg"},
         {EBefehl::KomponentenLoeschen},
         [](EinFehler& f) {
             f.Projekt();
             EXPECT_TRUE(f.m_umgebung->SchliesseAlle());
             f.warte();
             messages().reset();
             messages().answerName(u"Taryfa do usunięcia");
             EXPECT_EQ(f.m_app->OnObjektNeu(3, false).m_str, u"Taryfa do usunięcia");
         },
         [](EinFehler& f) {
             const ModalAnswer antwort([](UiDriver& d) {
                 auto* baum = d.control<QTreeWidget>(vorlage166::Tree);
                 const QList<QTreeWidgetItem*> tarif = baum->findItems(QStringLiteral("Taryfa do usunięcia"),
                                                                       Qt::MatchExactly | Qt::MatchRecursive);
                 ASSERT_EQ(tarif.size(), 1);
                 baum->setCurrentItem(tarif.front());
                 d.click(vorlage166::Loeschen);
                 d.click(ui::kIdOk);
             });
             EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::KomponentenLoeschen));
         }},
        // File-New: the new project's name answered; a wizard on a project
        // that was not written would be a fault.
        {"DateiNeu",
         {},
         {EBefehl::DateiNeu},
         [](EinFehler& f) { f.Projekt(); },
         [](EinFehler& f) {
             messages().answerName(u"Dom Nowy");
             const ui::ScopedModalDriver kein([&f](QDialog&) {
                 ADD_FAILURE() << "the wizard came on a project that was not written";
                 if (CProjektFenster* projekt = CProjektFenster::Von(f.m_frame->activeDocument());
                     projekt != nullptr && projekt->wizard() != nullptr)
                     projekt->wizard()->cancelButton()->click();
             });
             EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::DateiNeu));
             // The wizard of a new project comes once the command's events ran.
             f.warte();
         }},
        {"ProjektKopieren",
         {},
         {EBefehl::ProjektKopieren},
         // A copy of the user's own project.
         [](EinFehler& f) { f.Projekt(); },
         [](EinFehler& f) {
             messages().answerName(u"Dom Kopia");
             EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::ProjektKopieren));
         }},
        // The dimensioning wizard up to its design page, and Finish; the
        // wizard that stored nothing is then cancelled.
        {"Dimensionieren",
         {"CDimPage"},
         {EBefehl::Dimensionieren},
         [](EinFehler& f) { f.Projekt(); },
         [](EinFehler& f) {
             CProjektFenster& projekt = f.Aktiv();
             const ModalAnswer antwort([&](UiDriver& d) {
                 EinFehler::WizardBisZurAuswahl(projekt, d);
                 d.click(ui::kEndWizardFinish);
                 if (projekt.wizard() != nullptr)
                     projekt.wizard()->cancelButton()->click();
             });
             EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::Dimensionieren));
         }},
    };
}

// The project "Dom Nowaków" opened from the chooser of File-Open.
void OeffneImAuswahlDialog(EinFehler& f)
{
    const ModalAnswer auswahl([](UiDriver& d) {
        d.choose(vorlage151::Projekte, QStringLiteral("Dom Nowaków"));
        d.click(ui::kIdOk);
    });
    EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::DateiOeffnen));
    EXPECT_TRUE(auswahl.answered());
    f.warte();
    EXPECT_EQ(f.Aktiv().GetDocument().GetProjektName().m_str, u"Dom Nowaków") << "the project opens";
}

// A project of the user's as an earlier version left it, without cost data
// of its own; the opening takes the options' and stores them, with the solar
// plant's targets, in one write.
void ProjektOhneKostendaten(EinFehler& f)
{
    const CKVXString name = f.Projekt().GetDocument().GetProjektName();
    ASSERT_TRUE(f.m_umgebung->SchliesseAlle());
    f.warte();
    // Opened once from the chooser, it heads the recent projects.
    OeffneImAuswahlDialog(f);
    ASSERT_TRUE(f.m_umgebung->SchliesseAlle());
    f.warte();
    for (const TOrbentaDatenID id : {idWirtschaft, idBKostenDaten})
        IGlobal::DeleteKeyInSection(CKVXwerteListe::getKey(id), name, 1);
    ASSERT_EQ(
        testing_support::valueOnDisk(f.Datei(), name.m_str, CKVXwerteListe::getKey(idBKostenDaten).m_str),
        u"<missing>");
}

// Opening a project: the opening stores what it completed.
std::vector<Weg> WegeOeffnen()
{
    const std::array<unsigned int, 2> oeffnung = {8115, 8116};
    return {
        {"OeffnenAusDerListe",
         {},
         {EBefehl::Zuletzt1, EBefehl::Zuletzt2, EBefehl::Zuletzt3, EBefehl::Zuletzt4},
         ProjektOhneKostendaten,
         [](EinFehler& f) {
             EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::Zuletzt1));
             f.warte();
             EXPECT_EQ(f.Aktiv().GetDocument().GetProjektName().m_str, u"Dom Nowaków");
         },
         false,
         oeffnung},
        {"OeffnenImAuswahlDialog",
         {"CProjektDlg"},
         {EBefehl::DateiOeffnen},
         ProjektOhneKostendaten,
         OeffneImAuswahlDialog,
         false,
         oeffnung},
    };
}

// The seasonal performance factor: closing its dialog writes the pre-planning's
// values back into the project. The dialog tells at every closing that its
// changes stay out of the simulation (5896), and of a brine temperature out
// of its range (5680).
std::vector<Weg> WegeErgebnisse()
{
    return {
        {"JazVDI4650",
         {"CDlgVDI4650"},
         {EBefehl::JazVDI4650},
         [](EinFehler& f) { f.Projekt(); },
         [](EinFehler& f) {
             const ModalAnswer dialog([](UiDriver& d) {
                 d.click(vorlage258::Vorplanung);
                 d.click(vorlage258::Schliessen);
             });
             EXPECT_TRUE(f.m_frame->executeCommand(EBefehl::JazVDI4650));
             EXPECT_TRUE(dialog.answered());
         },
         false,
         {kNichtGeschrieben, kFremdGeaendert},
         {5680, 5896}},
    };
}

// The roads, each taken on a full disk and on a changed file.
const std::vector<Weg>& Wege()
{
    static const std::vector<Weg> wege = [] {
        std::vector<Weg> alle;
        for (std::vector<Weg> teil : {WegeDatenblatt(), WegeKosten(), WegeSolarUndQuelle(),
                                      WegeStammUndBefehle(), WegeOeffnen(), WegeErgebnisse()})
            alle.insert(alle.end(), teil.begin(), teil.end());
        return alle;
    }();
    return wege;
}

std::vector<Fall> Faelle()
{
    std::vector<Fall> faelle;
    for (const Weg& weg : Wege())
        for (const EStoerung stoerung : {EStoerung::VollerDatentraeger, EStoerung::FremdGeaendert})
            faelle.push_back({&weg, stoerung});
    return faelle;
}

TEST_P(EinFehler, AFailedWriteIsOneMessageAndTheFileKeepsItsBytes)
{
    const Fall& fall = GetParam();
    fall.weg->vorbereiten(*this);
    ASSERT_FALSE(HasFailure()) << platform::toUtf8(alleMeldungen());
    warte();

    std::string erwartet = dateiBytes(Datei());
    // The open project's record as the file holds it before the failure.
    CProjektFenster* offen = CProjektFenster::Von(m_frame->activeDocument());
    const std::u16string projekt = offen ? offen->GetDocument().GetProjektName().m_str : std::u16string();
    const auto satzVorher = testing_support::entriesOnDisk(Datei(), projekt);
    messages().reset();
    messages().answerAllWithDefault();
    if (fall.stoerung == EStoerung::VollerDatentraeger) {
        // Room for half the file: no write of it gets through, whether it
        // adds to the file or takes from it. The configuration file (the
        // recent projects) is far shorter and is written as before.
        const std::size_t platz = erwartet.size() / 2;
        ASSERT_LT(dateiBytes(m_heim.dir().path() / "config" / "Muldrex" / "muldrex.cfg").size(), platz);
        const testing_support::FileSizeLimit voll(platz);
        fall.weg->schreiben(*this);
        warte();
    } else {
        // Another program adds a line of its own at the file's end.
        erwartet += platform::toUtf16le(u"[Inny program]\nwpis=1\n", false);
        {
            std::ofstream aus(Datei(), std::ios::binary | std::ios::trunc);
            aus << erwartet;
        }
        fall.weg->schreiben(*this);
        warte();
    }

    std::vector<unsigned int> hinweise;
    for (const auto& record : messages().records())
        if ((record.style & msg::ButtonsMask) == msg::ButtonsOk &&
            std::find(fall.weg->ohnehin.begin(), fall.weg->ohnehin.end(), record.textId) ==
                fall.weg->ohnehin.end())
            hinweise.push_back(record.textId);
    const unsigned int einzige = fall.weg->meldung[fall.stoerung == EStoerung::VollerDatentraeger ? 0 : 1];
    EXPECT_EQ(hinweise, std::vector<unsigned int>{einzige}) << platform::toUtf8(alleMeldungen());
    if (fall.stoerung == EStoerung::FremdGeaendert) {
        // The notice says what the user can do: start the program again to
        // read the changed file.
        for (const auto& record : messages().records()) {
            if (record.textId == einzige) {
                EXPECT_NE(record.text.find(u"zamknij program i uruchom go ponownie"), std::u16string::npos)
                    << platform::toUtf8(record.text);
            }
        }
    }
    EXPECT_TRUE(dateiBytes(Datei()) == erwartet) << "the data file was written";
    if (fall.weg->ungespeichert) {
        fall.weg->ungespeichert(*this);
        EXPECT_TRUE(dateiBytes(Datei()) == erwartet) << "the data file was written";
    }
    // With room on the disk again, a later save of the project writes
    // nothing of what was refused: its record is as before.
    if (fall.stoerung == EStoerung::VollerDatentraeger && !projekt.empty()) {
        CProjektFenster* nochOffen = nullptr;
        for (const auto& p : m_umgebung->GetProjekte())
            if (p->GetDocument().GetProjektName().m_str == projekt)
                nochOffen = p.get();
        if (nochOffen != nullptr) {
            messages().reset();
            messages().answerAllWithDefault();
            nochOffen->GetDocument().GetProjekt().SaveDaten();
            EXPECT_EQ(testing_support::entriesOnDisk(Datei(), projekt), satzVorher)
                << "a later save stored what was refused";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Wege, EinFehler, ::testing::ValuesIn(Faelle()),
                         [](const ::testing::TestParamInfo<Fall>& fall) {
                             return std::string(fall.param.weg->name) +
                                    (fall.param.stoerung == EStoerung::VollerDatentraeger
                                         ? "VollerDatentraeger"
                                         : "FremdGeaendert");
                         });

// Every window of the registry and every command of the command table is a
// road of the table or writes nothing.
TEST(EinFehlerFenster, EveryWindowAndCommandOfTheProgramIsARoadOrWritesNothing)
{
    std::set<std::string_view> fenster;
    std::set<EBefehl> befehle;
    for (const Weg& weg : Wege()) {
        fenster.insert(weg.fenster.begin(), weg.fenster.end());
        befehle.insert(weg.befehle.begin(), weg.befehle.end());
    }
    for (const CFensterEintrag& eintrag : FensterEintraege()) {
        SCOPED_TRACE(std::string(eintrag.klasse));
        const bool weg = fenster.count(eintrag.klasse) != 0;
        const bool nichts = SchreibenNichts().count(eintrag.klasse) != 0;
        EXPECT_TRUE(weg || nichts) << "a window without a road in the table";
        EXPECT_FALSE(weg && nichts) << "a window with a road that is said to write nothing";
    }
    for (const CBefehlsEintrag& eintrag : BefehlsTabelle::Eintraege()) {
        SCOPED_TRACE(static_cast<int>(eintrag.id));
        const bool weg = befehle.count(eintrag.id) != 0;
        const bool nichts = BefehleSchreibenNichts().count(eintrag.id) != 0;
        EXPECT_TRUE(weg || nichts) << "a command without a road in the table";
        EXPECT_FALSE(weg && nichts) << "a command with a road that is said to write nothing";
    }
}

} // namespace

} // namespace EinFehlerEineMeldung_test
