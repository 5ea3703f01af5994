// SPDX-License-Identifier: GPL-3.0-or-later
// The project's data sheet driven as a user drives it, in the running program
// over an empty user database: File-New, a heat pump chosen in the project
// view, then the project, house, heat-source and heating-systems pages typed
// into and saved. What reached the disk is read back by a fresh start of the
// shared library from a copy of the file taken right after the saves. The
// same for the second partial source of a combined project; the design test
// from the heat-source pages; the heat load typed on the house page followed
// into the yearly evaluation; and a saved project opened again, which must
// leave the user database as it was.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "core/KostenDaten.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentWQTest.h"
#include "document/OrbentaDoc.h"
#include "document/OrbentaErgebnisse.h"
#include "document/WQTestAnzeige.h"
#include "model/Haus2.h"
#include "model/HausBerechnung.h"
#include "model/KomponentenHilfen.h"
#include "model/WQuelle2.h"
#include "pages/HausPage.h"
#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"
#include "pages/WQ1Page.h"
#include "pages/WQ2Page.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/modal.h"
#include "ui/qt_text.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_133.h"
#include "ui_ids/vorlage_147.h"
#include "ui_ids/vorlage_152.h"
#include "ui_ids/vorlage_153.h"
#include "ui_ids/vorlage_154.h"
#include "ui_ids/vorlage_174.h"
#include "ui_ids/vorlage_228.h"
#include "ui_ids/vorlage_5014.h"

#include <QApplication>
#include <QListWidget>
#include <QTabBar>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace DatenblattRundgang_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::meldungsIds;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
namespace msg = platform::msg;

// The heat pump the walk chooses: a brine/water unit of the shipped library,
// which fits a probe field.
const QString kWPumpe = QStringLiteral("SW 13 (bib)");
// The walk's 2.5 m³/h through the absorber is below the 3.1 m³/h the maker of
// that heat pump recommends: the save warns, and stores what was typed. The
// warning is shown as a text with the figure filled in, without its id.
constexpr unsigned int kDurchflussZuKlein = 0;
// The commands of the pages, as the menu and the project view give them.
constexpr int kBefehlProjekt = BefehlsId(EBefehl::ProjektDaten);
constexpr int kBefehlHaus = BefehlsId(EBefehl::HausDaten);
constexpr int kBefehlWQMedium = BefehlsId(EBefehl::WQMedium);
constexpr int kBefehlWQAbsorber = BefehlsId(EBefehl::WQAbsorber);
constexpr int kBefehlKostenvergleich = BefehlsId(EBefehl::HeizkostenVergleich);

// One value the walk typed (or a rule of the page derived from what it
// typed), as the data file must hold it: a number, or a text.
struct Erwartung
{
    const char* name;
    std::u16string section;
    TOrbentaDatenID id;
    std::variant<double, std::u16string> wert;
};

// A record of one value, filled by the data provider from the data files.
class Leser : public IDatenConsumer
{
public:
    explicit Leser(TOrbentaDatenID id) : m_id(id) {}
    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids = {static_cast<std::uint16_t>(m_id)}; }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }
    const CKVXwert& wert(TOrbentaDatenID id) { return m_WerteListe.get(id); }

private:
    TOrbentaDatenID m_id;
};

void Anhaengen(std::vector<Erwartung>& alle, const std::vector<Erwartung>& teil)
{
    alle.insert(alle.end(), teil.begin(), teil.end());
}

// The sections the walk wrote to: the project, its house and its partial
// heat sources.
struct Sektionen
{
    std::u16string projekt;
    std::u16string haus;
    std::u16string quelle1;
    std::u16string quelle2;
};

// What the walk types on the heat-source pages (below).
void TippeQuellenMedium(UiDriver& seite);
void TippeQuellenAbsorber(UiDriver& seite);

class DatenblattRundgang : public programm_testing::ProgrammTest
{
protected:
    // File-New as the menu gives it, the name answered, the wizard it starts
    // cancelled; the new project's window is open afterwards.
    CProjektFenster& NeuesProjekt(const char16_t* name)
    {
        messages().reset();
        messages().answerName(name);
        messages().answerAllWithDefault();
        bool befehl = false;
        EXPECT_TRUE(DateiNeuWizardAbgebrochen([&] { befehl = m_frame->executeCommand(EBefehl::DateiNeu); }));
        EXPECT_TRUE(befehl);
        EXPECT_EQ(m_umgebung->GetProjekte().size(), 1u) << platform::toUtf8(alleMeldungen());
        return *m_umgebung->GetProjekte().front();
    }

    // The heat pump chosen in the project view's list: the program says to
    // check the pumps' powers (3649) and shows the project page.
    void WaehleWPumpe(CProjektFenster& projekt)
    {
        messages().reset();
        messages().answerAllWithDefault();
        UiDriver ansicht(projekt.fenster()->widget());
        ansicht.choose(vorlage152::WPumpe, kWPumpe);
        warte();
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3649}) << platform::toUtf8(alleMeldungen());
        EXPECT_TRUE(projekt.GetDocument().HatWPumpe());
    }

    // The page command through the main window; the sheet shows the slot's page.
    UiDriver ZeigeSeite(CProjektFenster& projekt, int befehl, EDatenSeite slot)
    {
        EXPECT_TRUE(m_frame->executeCommand(befehl)) << befehl;
        warte();
        COBTDatenPage* seite = projekt.seite(slot);
        EXPECT_NE(seite, nullptr) << "slot " << static_cast<int>(slot);
        EXPECT_TRUE(projekt.IstSheetSichtbar());
        EXPECT_EQ(projekt.sheet()->activePage(), seite);
        return UiDriver(seite ? seite->widget() : nullptr);
    }

    // The tab of the slot's page clicked on the shown sheet.
    UiDriver WaehleTab(CProjektFenster& projekt, EDatenSeite slot)
    {
        COBTDatenPage* seite = projekt.seite(slot);
        EXPECT_NE(seite, nullptr) << "slot " << static_cast<int>(slot);
        auto* reiter = projekt.sheet()->widget()->findChild<QTabBar*>();
        EXPECT_NE(reiter, nullptr);
        if (!seite || !reiter)
            return UiDriver(nullptr);
        reiter->setCurrentIndex(projekt.sheet()->pageIndex(seite));
        warte();
        EXPECT_EQ(projekt.sheet()->activePage(), seite);
        return UiDriver(seite->widget());
    }

    // The save button pressed; the page saved with exactly the expected
    // messages (each answered with its default).
    void Speichere(CProjektFenster& projekt, EDatenSeite slot, UiDriver& seite,
                   const std::vector<unsigned int>& meldungen = {})
    {
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(projekt.seite(slot)->IstGeaendert()) << "nothing typed to save";
        seite.click(ui::kIdOk);
        warte();
        EXPECT_EQ(meldungsIds(), meldungen) << platform::toUtf8(alleMeldungen());
        EXPECT_FALSE(projekt.seite(slot)->IstGeaendert()) << "the page kept its edits: not saved";
        EXPECT_FALSE(seite.isEnabled(ui::kIdOk));
    }

    // The sections the walk writes to, as the open project names them.
    static Sektionen SektionenVon(CProjektFenster& projekt)
    {
        Sektionen s;
        s.projekt = projekt.GetDocument().GetProjektName().m_str;
        if (auto* haus = dynamic_cast<CHausPage*>(projekt.seite(EDatenSeite::Haus)))
            s.haus = haus->GetHausName().m_str;
        if (auto* wq1 = dynamic_cast<CWQ1Page*>(projekt.seite(EDatenSeite::WQ1)))
            s.quelle1 = wq1->GetSection().m_str;
        if (auto* wq3 = dynamic_cast<CWQ1Page*>(projekt.seite(EDatenSeite::WQ3)))
            s.quelle2 = wq3->GetSection().m_str;
        return s;
    }

    // A copy of the user database as the saves left it on disk.
    std::filesystem::path KopiereDatenDatei()
    {
        const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
        const std::filesystem::path kopie = m_dir.path() / ("nach-" + std::to_string(++m_kopien) + ".dat");
        std::filesystem::copy_file(datei, kopie, std::filesystem::copy_options::overwrite_existing);
        return kopie;
    }

    // Ends the program and reads the copy with a fresh start of the shared
    // library, as the next start of the program reads it: each expected
    // value must be there as typed.
    void PruefeAufPlatte(const std::filesystem::path& kopie, const std::vector<Erwartung>& erwartungen)
    {
        const std::filesystem::path bibliothek(m_app->GetBiboPfad().m_str);
        TearDown();
        testing_support::SharedLibrary frisch;
        IGlobal::SetDatenDatei(CKVXString(std::u16string_view(kopie.u16string())));
        IGlobal::SetDatenDir(CKVXString(std::u16string_view(kopie.parent_path().u16string())));
        IGlobal::SetBiboDatei(CKVXString(std::u16string_view(bibliothek.u16string())), 0);
        for (const Erwartung& e : erwartungen) {
            SCOPED_TRACE(e.name);
            ASSERT_FALSE(e.section.empty());
            Leser satz(e.id);
            CKVXdatenProvider::get().fill(satz, CKVXString(e.section));
            const CKVXwert& gelesen = satz.wert(e.id);
            if (const auto* zahl = std::get_if<double>(&e.wert))
                EXPECT_NEAR(AlsZahl(gelesen), *zahl, 1e-4 * std::max(1.0, std::fabs(*zahl)));
            else
                EXPECT_EQ(gelesen.GetStringVal().m_str, std::get<std::u16string>(e.wert));
        }
    }

    // A new project with a heat pump whose first source's probe field was
    // typed and saved on its two pages; the medium page is shown.
    CProjektFenster& PruefbaresProjekt()
    {
        CProjektFenster& projekt = NeuesProjekt(u"Dom Wisniewskich");
        WaehleWPumpe(projekt);
        UiDriver medium = ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
        TippeQuellenMedium(medium);
        Speichere(projekt, EDatenSeite::WQ1, medium);
        UiDriver absorber = ZeigeSeite(projekt, kBefehlWQAbsorber, EDatenSeite::WQ2);
        TippeQuellenAbsorber(absorber);
        Speichere(projekt, EDatenSeite::WQ2, absorber, {kDurchflussZuKlein});
        ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
        return projekt;
    }

    // Closes the project, opens it again as File-Open does, shows each of
    // its pages once and closes it again: the user database keeps its text.
    void OeffneErneut(const char16_t* name)
    {
        messages().reset();
        messages().answerAllWithDefault();
        ASSERT_TRUE(m_umgebung->SchliesseAlle());
        warte();
        const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
        const std::u16string vorher = testing_support::textOnDisk(datei);
        ASSERT_NE(m_app->OeffneProjekt(CKVXString(name), 0), nullptr) << platform::toUtf8(alleMeldungen());
        warte();
        CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
        for (const auto& [befehl, slot] :
             {std::pair{kBefehlProjekt, EDatenSeite::Projekt}, std::pair{kBefehlHaus, EDatenSeite::Haus},
              std::pair{kBefehlWQMedium, EDatenSeite::WQ1}, std::pair{kBefehlWQAbsorber, EDatenSeite::WQ2}})
            ZeigeSeite(projekt, befehl, slot);
        projekt.VersteckeSheet();
        warte();
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << platform::toUtf8(alleMeldungen());
        ASSERT_TRUE(m_umgebung->SchliesseAlle());
        warte();
        EXPECT_TRUE(testing_support::textOnDisk(datei) == vorher)
            << "opening the project wrote the user database";
    }

    int m_kopien = 0;
};

// ---------------------------------------------------------------- the walk

void TippeProjektSeite(UiDriver& seite)
{
    seite.type(vorlage174::AdrName, QStringLiteral("Jan Kowalski"));
    seite.type(vorlage174::AdrStrasse, QStringLiteral("ul. Lipowa 7"));
    seite.type(vorlage174::AdrOrt, QStringLiteral("00-950 Warszawa"));
    seite.type(vorlage174::LaufzeitHUP, QStringLiteral("2000"));
    seite.type(vorlage174::SolePumpe, QStringLiteral("120"));
    seite.type(vorlage174::UmwaelzPumpe, QStringLiteral("45"));
    seite.type(vorlage174::ZusPumpen, QStringLiteral("30"));
    seite.type(vorlage174::LeistHUPk, QStringLiteral("60"));
    seite.type(vorlage174::LaufHUPk, QStringLiteral("4000"));
}

std::vector<Erwartung> ProjektSeiteAufPlatte(const Sektionen& s)
{
    return {
        {"customer's name", s.haus, idAdrName, u"Jan Kowalski"},
        {"customer's street", s.haus, idAdrStrasse, u"ul. Lipowa 7"},
        {"customer's town", s.haus, idAdrOrt, u"00-950 Warszawa"},
        {"running time of the heating pumps", s.projekt, idLaufzeitHUP, 2000.0},
        {"brine pump", s.projekt, idLeistungSP2, 120.0},
        {"circulation pump", s.projekt, idLeistungHUP2, 45.0},
        {"additional pumps", s.projekt, idZusPumpen, 30.0},
        {"other systems' pumps, power", s.projekt, idLeistHUPk, 60.0},
        {"other systems' pumps, running time", s.projekt, idLaufHUPk, 4000.0},
    };
}

void TippeHausSeite(UiDriver& seite)
{
    seite.type(vorlage130::NormwaermeBedarf, QStringLiteral("9.5"));
    seite.type(vorlage130::GewinnIntern, QStringLiteral("2500"));
    seite.type(vorlage130::GewinnSolar, QStringLiteral("1800"));
    seite.type(vorlage130::Vorlauf, QStringLiteral("45.0"));
    seite.type(vorlage130::Ruecklauf, QStringLiteral("35.0"));
    // Radiators beside the floor heating, 60 % and 40 %.
    if (!seite.isChecked(vorlage130::HeizflaecheRA))
        seite.click(vorlage130::HeizflaecheRA);
    seite.type(vorlage130::DeckungFB, QStringLiteral("60"));
    seite.type(vorlage130::DeckungRA, QStringLiteral("40"));
    seite.type(vorlage130::ExponentRA, QStringLiteral("1.2"));
    seite.type(vorlage130::NAT, QStringLiteral("-18.0"));
    seite.type(vorlage130::HeizGrenzTemp, QStringLiteral("16"));
    seite.type(vorlage130::RaumTemp, QStringLiteral("21"));
    seite.type(vorlage130::MRU, QStringLiteral("25"));
}

std::vector<Erwartung> HausSeiteAufPlatte(const Sektionen& s)
{
    return {
        {"design heat load", s.haus, idNormwaermeBedarf, 9.5},
        {"internal gains", s.haus, idGewinnIntern, 2500.0},
        {"solar gains", s.haus, idGewinnSolar, 1800.0},
        {"flow temperature", s.haus, idHeizVorlauf, 45.0},
        {"return temperature", s.haus, idHeizRuecklauf, 35.0},
        {"radiators", s.haus, idRadiatorenHeiz, 1.0},
        {"floor heating's share", s.haus, idDeckungFB, 60.0},
        {"radiators' share", s.haus, idDeckungRA, 40.0},
        {"radiators' exponent", s.haus, idExponentRA, 1.2},
        {"norm outdoor temperature", s.haus, idNAT, -18.0},
        {"heating limit", s.haus, idHeizGrenzTemp, 16.0},
        {"room temperature", s.haus, idMittlRaumTemp, 21.0},
        {"minimum return temperature", s.haus, idMRU, 25.0},
    };
}

// A probe field of three probes of 95 m, in series, with an extraction of
// 50 W/m given directly.
void TippeQuellenMedium(UiDriver& seite)
{
    EXPECT_EQ(seite.value(vorlage147::Medium), 0) << "a new source is a probe field";
    seite.type(vorlage147::Anzahl, QStringLiteral("3"));
    seite.leave(vorlage147::Anzahl);
    EXPECT_EQ(seite.entries(vorlage147::Reihe), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    seite.choose(vorlage147::Reihe, QStringLiteral("3"));
    seite.type(vorlage147::Laenge, QStringLiteral("95"));
    seite.type(vorlage147::QES, QStringLiteral("50"));
}

std::vector<Erwartung> QuellenMediumAufPlatte(const std::u16string& quelle)
{
    return {
        {"source kind: probe", quelle, idQuellMediumIdx, 0.0},
        {"number of probes", quelle, idSoleKreise, 3.0},
        // 25 m² a probe, set when the count was left.
        {"area of the probe field", quelle, idWQuelleFlaeche, 75.0},
        {"probes in series", quelle, idSondenReihe, 3.0},
        {"probe depth", quelle, idWQuelleLaenge, 95.0},
        {"extraction per metre", quelle, idQES, 50.0},
        // Every kind but the collectors gets 0.5 m.
        {"pipe distance", quelle, idWQuelleAbstand, 0.5},
    };
}

void TippeQuellenAbsorber(UiDriver& seite)
{
    seite.choose(vorlage153::Frostschutz, QStringLiteral("Glikol propylenowy_(bib)"));
    seite.type(vorlage153::Konz, QStringLiteral("30.0"));
    seite.type(vorlage153::Aussen, QStringLiteral("40.0"));
    seite.type(vorlage153::Innen, QStringLiteral("32.6"));
    seite.type(vorlage153::VolStrom, QStringLiteral("2.5"));
}

std::vector<Erwartung> QuellenAbsorberAufPlatte(const std::u16string& quelle)
{
    return {
        {"antifreeze", quelle, idFSMittel, u"Glikol propylenowy_(bib)"},
        {"concentration", quelle, idFSMKonz, 30.0},
        {"outer diameter", quelle, idRohrAussen, 40.0},
        {"inner diameter", quelle, idRohrInnen, 32.6},
        {"volume flow", quelle, idVolStrom, 2.5},
    };
}

TEST_F(DatenblattRundgang, FromAnEmptyDatabaseEveryPageSavesExactlyWhatWasTyped)
{
    // The user database holds no project of the user's own: only the
    // library's are offered.
    const CKVXStringArray vorher = projekte();
    ASSERT_GT(vorher.GetSize(), 0);
    for (const std::u16string& name : vorher.items())
        ASSERT_TRUE(IGlobal::IstBiboName(CKVXString(name))) << platform::toUtf8(name);

    CProjektFenster& projekt = NeuesProjekt(u"Dom Kowalskich");
    ASSERT_FALSE(HasFailure());
    WaehleWPumpe(projekt);
    const Sektionen s = SektionenVon(projekt);
    ASSERT_FALSE(s.haus.empty());
    ASSERT_FALSE(s.quelle1.empty());

    {
        SCOPED_TRACE("project page");
        UiDriver seite = ZeigeSeite(projekt, kBefehlProjekt, EDatenSeite::Projekt);
        TippeProjektSeite(seite);
        Speichere(projekt, EDatenSeite::Projekt, seite);
    }
    {
        SCOPED_TRACE("house page");
        UiDriver seite = ZeigeSeite(projekt, kBefehlHaus, EDatenSeite::Haus);
        TippeHausSeite(seite);
        Speichere(projekt, EDatenSeite::Haus, seite);
    }
    {
        SCOPED_TRACE("first heat source, medium");
        UiDriver seite = ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
        TippeQuellenMedium(seite);
        Speichere(projekt, EDatenSeite::WQ1, seite);
    }
    {
        SCOPED_TRACE("first heat source, absorber");
        UiDriver seite = ZeigeSeite(projekt, kBefehlWQAbsorber, EDatenSeite::WQ2);
        TippeQuellenAbsorber(seite);
        // Monovalent: the design point is the house's norm outdoor
        // temperature, as saved on the house page.
        seite.choose(vorlage153::BetrWeise, 1);
        EXPECT_EQ(seite.text(vorlage153::DimPunkt), QStringLiteral("-18"));
        EXPECT_FALSE(seite.isEnabled(vorlage153::DimPunkt));
        Speichere(projekt, EDatenSeite::WQ2, seite, {kDurchflussZuKlein});
        EXPECT_NE(alleMeldungen().find(u"zaleca 3.1 m³/h"), std::u16string::npos);
    }
    projekt.VersteckeSheet();
    warte();
    // The heating-systems page is on the cost-comparison sheet, which the
    // program shows only for a project that passes its check and whose year
    // it evaluated: so it comes after the heat source. It has no save
    // button; the choice is taken when the sheet closes.
    {
        SCOPED_TRACE("heating systems");
        messages().reset();
        messages().answerAllWithDefault();
        const ModalAnswer antwort([](UiDriver& d) {
            // After the running-cost and economic pages.
            auto* reiter = d.window()->findChild<QTabBar*>();
            ASSERT_NE(reiter, nullptr);
            reiter->setCurrentIndex(2);
            // Heat pump, oil and gas ticked as a new project has them.
            for (const int id : {vorlage228::Waermepumpe, vorlage228::Oel, vorlage228::Gas})
                EXPECT_TRUE(d.isChecked(id)) << id;
            EXPECT_FALSE(d.isChecked(vorlage228::ZweitesSystem));
            d.click(vorlage228::Oel);
            d.click(vorlage228::ZweitesSystem);
            d.click(ui::kIdCancel);
        });
        EXPECT_TRUE(m_frame->executeCommand(kBefehlKostenvergleich));
        warte();
        EXPECT_TRUE(antwort.answered()) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << platform::toUtf8(alleMeldungen());
    }

    std::vector<Erwartung> erwartet = ProjektSeiteAufPlatte(s);
    Anhaengen(erwartet, HausSeiteAufPlatte(s));
    Anhaengen(erwartet, QuellenMediumAufPlatte(s.quelle1));
    Anhaengen(erwartet, QuellenAbsorberAufPlatte(s.quelle1));
    erwartet.push_back({"monovalent", s.quelle1, idBetrWeiseIdx, 1.0});
    erwartet.push_back({"design point", s.quelle1, idDimPunktTemp, -18.0});
    // Heat pump and gas in, oil out, the second system in; the last two
    // stay out.
    erwartet.push_back({"heating systems", s.projekt, idHeizsystemJN, u"101100"});
    PruefeAufPlatte(KopiereDatenDatei(), erwartet);
}

// What the design-test dialog shows, read from its statics.
struct TestAnzeige
{
    std::string leistung, leistungGrenze, leistungEinheit;
    std::string energie, energieSolar, energieGrenze, energieGrenzeSolar, energieEinheit;
    std::string verdikt;
};

std::string Text(unsigned int textId)
{
    return platform::toUtf8(CKVXString(textId, nullptr).m_str);
}

std::string EineStelle(float wert)
{
    return QString::number(static_cast<double>(wert), 'f', 1).toStdString();
}

// Presses the design-test button of a heat-source medium page and reads the
// dialog's statics; the dialog is closed with its button. The dialog and
// exactly the expected messages (the test's warnings) must come.
TestAnzeige DrueckeAuslegungPruefen(UiDriver& medium, const std::vector<unsigned int>& meldungen = {})
{
    messages().reset();
    messages().answerAllWithDefault();
    TestAnzeige a;
    const ModalAnswer antwort([&a](UiDriver& d) {
        EXPECT_EQ(d.templateId(), 154u);
        const auto t = [&d](int id) { return d.text(id).toStdString(); };
        a = {t(vorlage154::Leistung),
             t(vorlage154::LeistungGrenze),
             t(vorlage154::LeistungEinheit),
             t(vorlage154::Energie),
             t(vorlage154::EnergieSolar),
             t(vorlage154::EnergieGrenze),
             t(vorlage154::EnergieGrenzeSolar),
             t(vorlage154::EnergieEinheit),
             t(vorlage154::Verdikt)};
        d.click(ui::kIdOk);
    });
    medium.click(vorlage147::Auslegung);
    QApplication::processEvents();
    EXPECT_TRUE(antwort.answered());
    EXPECT_EQ(meldungsIds(), meldungen) << platform::toUtf8(alleMeldungen());
    return a;
}

// The dialog shows the document's figures for a probe field: one decimal,
// per metre of probe, "--" in the solar column of a project without solar
// feed-in, and the verdict the figures give.
void PruefeTestAnzeige(const TestAnzeige& a, const TAuslegungsTestwerte& werte, bool mitSolar)
{
    EXPECT_EQ(a.leistung, EineStelle(werte.mse));
    EXPECT_EQ(a.leistungGrenze, EineStelle(werte.mseGrenze));
    EXPECT_EQ(a.energie, EineStelle(werte.eje));
    EXPECT_EQ(a.energieGrenze, EineStelle(werte.ejeGrenze));
    EXPECT_EQ(a.energieSolar, mitSolar ? EineStelle(werte.ejeKorr) : std::string("--"));
    EXPECT_EQ(a.energieGrenzeSolar, mitSolar ? EineStelle(werte.ejeGrenze) : std::string("--"));
    EXPECT_EQ(a.leistungEinheit, Text(5972));
    EXPECT_EQ(a.energieEinheit, Text(5974));
    const unsigned int verdikt = werte.ausreichend ? 3320u : werte.ausreichendKorr ? 3321u : 3319u;
    EXPECT_EQ(a.verdikt, Text(verdikt));
    // Real figures, not an empty computation.
    EXPECT_GT(werte.mse, 0.0f);
    EXPECT_GT(werte.mseGrenze, 0.0f);
}

// A project whose heat source holds two partial probe fields: the second
// source's medium and absorber pages (slots WQ3 and WQ4) are typed and saved
// like the first's, and the first source's absorber page hands its operating
// mode and design point to the second source.
TEST_F(DatenblattRundgang, TheSecondPartialSourcesPagesSaveWhatWasTyped)
{
    const char16_t* const name = u"Dom Nowakow";
    {
        CProjektFenster& projekt = NeuesProjekt(name);
        ASSERT_FALSE(HasFailure());
        WaehleWPumpe(projekt);
        UiDriver medium = ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
        TippeQuellenMedium(medium);
        Speichere(projekt, EDatenSeite::WQ1, medium);
        UiDriver absorber = ZeigeSeite(projekt, kBefehlWQAbsorber, EDatenSeite::WQ2);
        TippeQuellenAbsorber(absorber);
        Speichere(projekt, EDatenSeite::WQ2, absorber, {kDurchflussZuKlein});
        EXPECT_EQ(projekt.seite(EDatenSeite::WQ3), nullptr) << "one partial source: no second source's pages";
        // No command of the program extends a heat source yet (the
        // dimensioning wizard and the heat-source master data come later):
        // the model's own operation adds the second partial probe field,
        // and the project is opened again as the user would.
        ASSERT_TRUE(projekt.GetDocument().GetKombiWQuelle().ZweiteWQuelleMoeglich());
        projekt.GetDocument().GetKombiWQuelle().AddZweiteWQuelle();
        messages().reset();
        messages().answerAllWithDefault();
        ASSERT_TRUE(m_umgebung->SchliesseAlle());
        warte();
    }
    ASSERT_NE(m_app->OeffneProjekt(CKVXString(name), 0), nullptr) << platform::toUtf8(alleMeldungen());
    warte();
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << platform::toUtf8(alleMeldungen());
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
    CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
    ASSERT_TRUE(projekt.GetDocument().GetKombiWQuelle().HatZweiteWQuelle());
    for (const EDatenSeite slot : {EDatenSeite::WQ1, EDatenSeite::WQ2, EDatenSeite::WQ3, EDatenSeite::WQ4})
        ASSERT_NE(projekt.seite(slot), nullptr) << "slot " << static_cast<int>(slot);
    const Sektionen s = SektionenVon(projekt);
    ASSERT_FALSE(s.quelle2.empty());
    ASSERT_NE(s.quelle1, s.quelle2);

    ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
    {
        SCOPED_TRACE("second heat source, medium");
        UiDriver seite = WaehleTab(projekt, EDatenSeite::WQ3);
        seite.type(vorlage147::Anzahl, QStringLiteral("2"));
        seite.leave(vorlage147::Anzahl);
        EXPECT_EQ(seite.entries(vorlage147::Reihe), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        seite.choose(vorlage147::Reihe, QStringLiteral("2"));
        seite.type(vorlage147::Laenge, QStringLiteral("80"));
        seite.type(vorlage147::QES, QStringLiteral("45"));
        Speichere(projekt, EDatenSeite::WQ3, seite);
    }
    {
        SCOPED_TRACE("second heat source, absorber");
        UiDriver seite = WaehleTab(projekt, EDatenSeite::WQ4);
        // The operating mode is the first source's: not on this page.
        EXPECT_FALSE(seite.isVisible(vorlage153::BetrWeise));
        // The flow is the document's: what the first source leaves.
        EXPECT_TRUE(seite.isReadOnly(vorlage153::VolStrom));
        seite.choose(vorlage153::Frostschutz, QStringLiteral("Glikol propylenowy_(bib)"));
        seite.type(vorlage153::Konz, QStringLiteral("25.0"));
        seite.type(vorlage153::Aussen, QStringLiteral("40.0"));
        seite.type(vorlage153::Innen, QStringLiteral("32.6"));
        Speichere(projekt, EDatenSeite::WQ4, seite);
    }
    {
        SCOPED_TRACE("first heat source, absorber, with the second beside it");
        UiDriver seite = WaehleTab(projekt, EDatenSeite::WQ2);
        seite.choose(vorlage153::BetrWeise, 1);
        EXPECT_EQ(seite.text(vorlage153::DimPunkt), QStringLiteral("-20"))
            << "the new house's norm outdoor temperature";
        Speichere(projekt, EDatenSeite::WQ2, seite);
    }
    {
        SCOPED_TRACE("the second source's design test");
        COrbentaDoc& doc = projekt.GetDocument();
        TAuslegungsTestwerte werte;
        ASSERT_TRUE(CDokumentWQTest(doc).getAuslegungsTestwerte(*doc.GetWQuelle(false), 1, werte));
        UiDriver medium = WaehleTab(projekt, EDatenSeite::WQ3);
        // The few tenths of a cubic metre an hour the second source carries
        // flow slowly through its 32.6 mm pipe: the test warns of the low
        // Reynolds number (3288) before it shows its result.
        PruefeTestAnzeige(DrueckeAuslegungPruefen(medium, {3288}), werte, doc.GetHaus().ProjMitSolar());
    }
    // The second source's flow by the document's one rule, for the brine as
    // saved: the minimum brine flow less the first source's 2.5 m³/h, in
    // whole tenths, at least 0.1 (here the minimum of this heat pump and
    // brine leaves a few tenths, so the rule's result is not its floor).
    COrbentaDoc& doc = projekt.GetDocument();
    CWQuelle2& zweite = *doc.GetWQuelle(false);
    const float dichte = FloatWert(zweite.get(idFSMDichte));
    const float spezWaerme = FloatWert(zweite.get(idFSMSpezW));
    const float fluss = CDokumentAuslegungswerte(doc).GetMinVolStromSoleGerundet(false, dichte, spezWaerme);
    const double minimum = CDokumentAuslegungswerte(doc).GetMinVolStromSoleGerundet(true, dichte, spezWaerme);
    EXPECT_NEAR(fluss, std::max(0.1, (std::round(minimum * 10.0) - 25.0) / 10.0), 1e-5);
    EXPECT_GT(fluss, 0.1f) << "the walk's first source should leave a part of the minimum";

    std::vector<Erwartung> erwartet = QuellenMediumAufPlatte(s.quelle1);
    Anhaengen(erwartet, QuellenAbsorberAufPlatte(s.quelle1));
    Anhaengen(erwartet, {
                            {"second: kind", s.quelle2, idQuellMediumIdx, 0.0},
                            {"second: probes", s.quelle2, idSoleKreise, 2.0},
                            {"second: area", s.quelle2, idWQuelleFlaeche, 50.0},
                            {"second: in series", s.quelle2, idSondenReihe, 2.0},
                            {"second: depth", s.quelle2, idWQuelleLaenge, 80.0},
                            {"second: extraction", s.quelle2, idQES, 45.0},
                            {"second: antifreeze", s.quelle2, idFSMittel, u"Glikol propylenowy_(bib)"},
                            {"second: concentration", s.quelle2, idFSMKonz, 25.0},
                            {"second: outer diameter", s.quelle2, idRohrAussen, 40.0},
                            {"second: inner diameter", s.quelle2, idRohrInnen, 32.6},
                            {"second: flow", s.quelle2, idVolStrom, static_cast<double>(fluss)},
                            {"first: monovalent", s.quelle1, idBetrWeiseIdx, 1.0},
                            {"first: design point", s.quelle1, idDimPunktTemp, -20.0},
                            {"second: the first's mode", s.quelle2, idBetrWeiseIdx, 1.0},
                            {"second: the first's design point", s.quelle2, idDimPunktTemp, -20.0},
                        });
    PruefeAufPlatte(KopiereDatenDatei(), erwartet);
}

// A soil type made in the soil-type editor is offered at once in the four
// layer lists of both partial sources' medium pages (slots WQ1 and WQ3).
TEST_F(DatenblattRundgang, ANewSoilTypeIsOfferedOnBothSourcesMediumPages)
{
    const char16_t* const name = u"Dom Lewandowskich";
    {
        CProjektFenster& projekt = NeuesProjekt(name);
        ASSERT_FALSE(HasFailure());
        WaehleWPumpe(projekt);
        UiDriver medium = ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
        TippeQuellenMedium(medium);
        Speichere(projekt, EDatenSeite::WQ1, medium);
        ASSERT_TRUE(projekt.GetDocument().GetKombiWQuelle().ZweiteWQuelleMoeglich());
        projekt.GetDocument().GetKombiWQuelle().AddZweiteWQuelle();
        messages().reset();
        messages().answerAllWithDefault();
        ASSERT_TRUE(m_umgebung->SchliesseAlle());
        warte();
    }
    ASSERT_NE(m_app->OeffneProjekt(CKVXString(name), 0), nullptr) << platform::toUtf8(alleMeldungen());
    warte();
    CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
    ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
    WaehleTab(projekt, EDatenSeite::WQ3);
    const QString boden = QStringLiteral("Glina pylasta testowa");
    messages().reset();
    m_app->BodenartGeaendert(ui::ktext(boden));
    warte();
    for (const EDatenSeite slot : {EDatenSeite::WQ1, EDatenSeite::WQ3}) {
        SCOPED_TRACE(static_cast<int>(slot));
        UiDriver seite(projekt.seite(slot)->widget());
        for (const int liste :
             {vorlage147::Boden1, vorlage147::Boden2, vorlage147::Boden3, vorlage147::Boden4})
            EXPECT_TRUE(seite.entries(liste).contains(boden)) << liste;
        EXPECT_FALSE(projekt.seite(slot)->IstGeaendert()) << "offering a name changes nothing the page holds";
    }
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << platform::toUtf8(alleMeldungen());
}

// The value of a key in a section of a data file as its text on disk
// (section and key without regard to case); "<missing>" when absent.
std::u16string AufPlatte(const std::filesystem::path& datei, std::u16string_view section,
                         std::u16string_view key)
{
    const auto klein = [](std::u16string t) {
        for (char16_t& c : t)
            if (c < 0x80)
                c = static_cast<char16_t>(std::tolower(c));
        return t;
    };
    const std::u16string text = testing_support::textOnDisk(datei);
    const std::u16string kopf = u"[" + klein(std::u16string(section)) + u"]";
    const std::u16string gesucht = klein(std::u16string(key)) + u"=";
    bool drin = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t ende = text.find(u'\n', start);
        if (ende == std::u16string::npos)
            ende = text.size();
        std::u16string zeile = text.substr(start, ende - start);
        start = ende + 1;
        if (!zeile.empty() && zeile.back() == u'\r')
            zeile.pop_back();
        if (!zeile.empty() && zeile.front() == u'[')
            drin = klein(zeile) == kopf;
        else if (drin && klein(zeile).rfind(gesucht, 0) == 0)
            return zeile.substr(gesucht.size());
    }
    return u"<missing>";
}

// Opening a saved project again writes nothing: the user database keeps its
// text, although the project record switches the second heating system's
// tick off in memory at every load.
// A second partial source just added: its absorber page shows the flow the
// document's rule gives it, which is no edit of the user's, so the page is
// unchanged and closing asks nothing.
TEST_F(DatenblattRundgang, ANewSecondSourcesAbsorberPageIsUnchangedWhenFirstShown)
{
    const char16_t* const name = u"Dom Zielińskich";
    {
        CProjektFenster& projekt = NeuesProjekt(name);
        ASSERT_FALSE(HasFailure());
        WaehleWPumpe(projekt);
        UiDriver medium = ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
        TippeQuellenMedium(medium);
        Speichere(projekt, EDatenSeite::WQ1, medium);
        UiDriver absorber = ZeigeSeite(projekt, kBefehlWQAbsorber, EDatenSeite::WQ2);
        TippeQuellenAbsorber(absorber);
        Speichere(projekt, EDatenSeite::WQ2, absorber, {kDurchflussZuKlein});
        ASSERT_TRUE(projekt.GetDocument().GetKombiWQuelle().ZweiteWQuelleMoeglich());
        projekt.GetDocument().GetKombiWQuelle().AddZweiteWQuelle();
        messages().reset();
        messages().answerAllWithDefault();
        ASSERT_TRUE(m_umgebung->SchliesseAlle());
        warte();
    }
    ASSERT_NE(m_app->OeffneProjekt(CKVXString(name), 0), nullptr) << platform::toUtf8(alleMeldungen());
    warte();
    messages().reset();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
    CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
    ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
    UiDriver seite = WaehleTab(projekt, EDatenSeite::WQ4);
    EXPECT_FALSE(seite.text(vorlage153::VolStrom).isEmpty());
    EXPECT_FALSE(projekt.seite(EDatenSeite::WQ4)->IstGeaendert());
    EXPECT_FALSE(seite.isEnabled(ui::kIdOk)) << "nothing to save";
    // No question is scripted: one would fail the test.
    ASSERT_TRUE(m_umgebung->SchliesseAlle());
    warte();
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << platform::toUtf8(alleMeldungen());
}

TEST_F(DatenblattRundgang, OpeningTheSavedProjectAgainWritesNothing)
{
    const char16_t* const name = u"Dom Zielinskich";
    {
        CProjektFenster& projekt = NeuesProjekt(name);
        ASSERT_FALSE(HasFailure());
        WaehleWPumpe(projekt);
        UiDriver medium = ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
        TippeQuellenMedium(medium);
        Speichere(projekt, EDatenSeite::WQ1, medium);
        projekt.VersteckeSheet();
        warte();
        messages().reset();
        messages().answerAllWithDefault();
        const ModalAnswer antwort([](UiDriver& d) {
            auto* reiter = d.window()->findChild<QTabBar*>();
            ASSERT_NE(reiter, nullptr);
            reiter->setCurrentIndex(2);
            d.click(vorlage228::ZweitesSystem);
            d.click(ui::kIdCancel);
        });
        EXPECT_TRUE(m_frame->executeCommand(kBefehlKostenvergleich));
        warte();
        ASSERT_TRUE(antwort.answered()) << platform::toUtf8(alleMeldungen());
    }
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    EXPECT_EQ(AufPlatte(datei, name, u"HeizsystemJN"), u"111100") << "the second system ticked";
    OeffneErneut(name);
}

// The house page's save hands the flow temperature to the project's solar
// plant (its set temperature for heating, "SolSollTempH"), so that opening
// the project again finds nothing to write.
TEST_F(DatenblattRundgang, TheHousePagesFlowTemperatureReachesTheSolarPlant)
{
    const char16_t* const name = u"Dom Zielinskich";
    std::u16string anlage;
    {
        CProjektFenster& projekt = NeuesProjekt(name);
        ASSERT_FALSE(HasFailure());
        WaehleWPumpe(projekt);
        CKVXString solar;
        projekt.GetDocument().GetProjektString(idSolar, solar);
        anlage = solar.m_str;
        ASSERT_FALSE(anlage.empty()) << "a new project gets a solar plant while the solar plug-in is there";
        UiDriver haus = ZeigeSeite(projekt, kBefehlHaus, EDatenSeite::Haus);
        TippeHausSeite(haus);
        Speichere(projekt, EDatenSeite::Haus, haus);
    }
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    EXPECT_EQ(AufPlatte(datei, anlage, u"SolSollTempH"), u"45");
    OeffneErneut(name);
}

// The design test from the first source's page of a new project whose probe
// field was typed and saved: the dialog opens with the figures the document
// computes for that source, and closes with its button.
TEST_F(DatenblattRundgang, TheSourcePagesDesignTestShowsTheDocumentsFigures)
{
    CProjektFenster& projekt = PruefbaresProjekt();
    ASSERT_FALSE(HasFailure());
    UiDriver medium(projekt.seite(EDatenSeite::WQ1)->widget());

    // The document's own computation for the source as saved.
    COrbentaDoc& doc = projekt.GetDocument();
    TAuslegungsTestwerte werte;
    ASSERT_TRUE(CDokumentWQTest(doc).getAuslegungsTestwerte(*doc.GetWQuelle(true), 1, werte));
    const bool mitSolar = doc.GetHaus().ProjMitSolar();

    PruefeTestAnzeige(DrueckeAuslegungPruefen(medium), werte, mitSolar);
    EXPECT_FALSE(projekt.seite(EDatenSeite::WQ1)->IstGeaendert()) << "the test changes nothing";
}

// Unsaved edits on a page the design test wants saved (the house page, the
// source's absorber page) are offered to be saved from the medium page, where
// the button is: "No" leaves them unsaved on their page and the test does
// not run (the house page is shown); "Yes" saves them and the test runs.
TEST_F(DatenblattRundgang, TheDesignTestOffersToSaveTheOtherPagesFirst)
{
    CProjektFenster& projekt = PruefbaresProjekt();
    ASSERT_FALSE(HasFailure());
    const Sektionen s = SektionenVon(projekt);
    struct Fall
    {
        const char* name;
        EDatenSeite seite;
        int feld;
        QString text;
        std::u16string section;
        const char16_t* key;
        const char* getippt; // on disk once saved
        unsigned int frage;
        // What the save says besides (the absorber's flow warning).
        std::vector<unsigned int> beimSpeichern;
    };
    const Fall faelle[] = {
        {"the house page",
         EDatenSeite::Haus,
         vorlage130::GewinnIntern,
         QStringLiteral("2600"),
         s.haus,
         u"GewinnIntern",
         "2600",
         7855,
         {}},
        {"the absorber page",
         EDatenSeite::WQ2,
         vorlage153::Konz,
         QStringLiteral("28.0"),
         s.quelle1,
         u"FSMKonz",
         "28",
         7858,
         {kDurchflussZuKlein}},
    };
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        UiDriver seite = WaehleTab(projekt, fall.seite);
        seite.type(fall.feld, fall.text);
        UiDriver medium = WaehleTab(projekt, EDatenSeite::WQ1);
        {
            SCOPED_TRACE("not now");
            messages().reset();
            messages().answer(msg::AnswerNo);
            int dialoge = 0;
            {
                const ui::ScopedModalDriver keinDialog([&dialoge](QDialog& d) {
                    ++dialoge;
                    d.reject();
                });
                medium.click(vorlage147::Auslegung);
                warte();
            }
            EXPECT_EQ(dialoge, 0) << "the design test ran";
            EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{fall.frage})
                << platform::toUtf8(alleMeldungen());
            EXPECT_TRUE(projekt.seite(fall.seite)->IstGeaendert()) << "the edit stays on its page";
            EXPECT_NE(platform::toUtf8(AufPlatte(datei, fall.section, fall.key)), fall.getippt) << "saved";
            EXPECT_EQ(projekt.sheet()->activePage(),
                      projekt.seite(fall.seite == EDatenSeite::Haus ? EDatenSeite::Haus : EDatenSeite::WQ1));
        }
        {
            SCOPED_TRACE("saved now");
            medium = WaehleTab(projekt, EDatenSeite::WQ1);
            std::vector<unsigned int> meldungen{fall.frage};
            meldungen.insert(meldungen.end(), fall.beimSpeichern.begin(), fall.beimSpeichern.end());
            DrueckeAuslegungPruefen(medium, meldungen);
            EXPECT_FALSE(projekt.seite(fall.seite)->IstGeaendert());
            EXPECT_EQ(platform::toUtf8(AufPlatte(datei, fall.section, fall.key)), fall.getippt);
        }
    }
}

// The heating energy of a year as the document's yearly evaluation gives it
// (the heat pump's and the second generator's heating heat, values 7 and 9);
// the evaluation's messages are answered with their defaults.
double HeizEnergieKWh(COrbentaDoc& doc)
{
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    float strom[12] = {};
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_TRUE(doc.BerechneJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f))
        << platform::toUtf8(alleMeldungen());
    return static_cast<double>(daten.Wert(7)) + static_cast<double>(daten.Wert(9));
}

// The design heat load typed on the house page reaches the yearly
// evaluation. The model's heating demand of a month is
//   Q = Phi_N / (t_room - t_norm) * (t_room - t_month) - gains / 720 h
// in the heating months (a month colder than the room and than the heating
// limit), and no demand otherwise; the year's heating energy is its sum
// times 720 h, however the heat pump and the second generator share it.
// With the gains typed as 0 the heating energy is the heat load times a sum
// of the climate's months alone, so it follows the heat load in proportion:
// from 8 kW to 12 kW it grows by half.
TEST_F(DatenblattRundgang, TheHeatLoadTypedOnTheHousePageReachesTheYearlyEvaluation)
{
    CProjektFenster& projekt = PruefbaresProjekt();
    ASSERT_FALSE(HasFailure());
    COrbentaDoc& doc = projekt.GetDocument();
    UiDriver haus = ZeigeSeite(projekt, kBefehlHaus, EDatenSeite::Haus);
    haus.type(vorlage130::NormwaermeBedarf, QStringLiteral("8.0"));
    haus.type(vorlage130::GewinnIntern, QStringLiteral("0"));
    haus.type(vorlage130::GewinnSolar, QStringLiteral("0"));
    Speichere(projekt, EDatenSeite::Haus, haus);
    projekt.VersteckeSheet();
    warte();
    const double vorher = HeizEnergieKWh(doc);

    // The sum of the climate's months, from the house as saved.
    CHaus2& h = doc.GetHaus();
    float monateC[12] = {};
    h.GetKlimaMonatsTemps(monateC);
    const double raumC = AlsZahl(h.get(idMittlRaumTemp));
    const double grenzeC = AlsZahl(h.get(idHeizGrenzTemp));
    const double normC = AlsZahl(h.GetNormAussenTemp());
    double summeH = 0.0;
    for (const float t : monateC)
        if (t < raumC && t < grenzeC)
            summeH += CHausBerechnung::kStundenProMonat * (raumC - t) / (raumC - normC);
    ASSERT_GT(summeH, 0.0) << "a climate without heating months";
    EXPECT_NEAR(vorher, 8.0 * summeH, 1e-3 * 8.0 * summeH) << "8 kW";

    haus = ZeigeSeite(projekt, kBefehlHaus, EDatenSeite::Haus);
    haus.type(vorlage130::NormwaermeBedarf, QStringLiteral("12.0"));
    EXPECT_TRUE(doc.GetAuswertManager().IstAusgewertet(0));
    Speichere(projekt, EDatenSeite::Haus, haus);
    EXPECT_FALSE(doc.GetAuswertManager().IstAusgewertet(0)) << "the saved house left the old year standing";
    projekt.VersteckeSheet();
    warte();
    const double nachher = HeizEnergieKWh(doc);
    EXPECT_NEAR(nachher, 12.0 * summeH, 1e-3 * 12.0 * summeH) << "12 kW";
    EXPECT_NEAR(nachher - vorher, 4.0 * summeH, 2e-3 * 4.0 * summeH) << "the change of 4 kW";
}

// A climate place made in the climate-place editor (Master data, climate
// places) is offered by the house page's place chooser; the project takes it,
// and its colder months raise the yearly heating energy.
TEST_F(DatenblattRundgang, AClimatePlaceMadeInTheEditorIsUsedByTheProjectAndAColderOneRaisesTheHeatingEnergy)
{
    CProjektFenster& projekt = PruefbaresProjekt();
    ASSERT_FALSE(HasFailure());
    COrbentaDoc& doc = projekt.GetDocument();
    UiDriver haus = ZeigeSeite(projekt, kBefehlHaus, EDatenSeite::Haus);
    haus.type(vorlage130::NormwaermeBedarf, QStringLiteral("8.0"));
    haus.type(vorlage130::GewinnIntern, QStringLiteral("0"));
    haus.type(vorlage130::GewinnSolar, QStringLiteral("0"));
    Speichere(projekt, EDatenSeite::Haus, haus);
    projekt.VersteckeSheet();
    warte();
    const double vorher = HeizEnergieKWh(doc);
    float monateC[12] = {};
    doc.GetHaus().GetKlimaMonatsTemps(monateC);
    ASSERT_GT(vorher, 0.0);

    // The new place: every month 4 K colder than the project's place.
    constexpr std::array<int, 12> kMonate = {vorlage133::Januar,  vorlage133::Februar,  vorlage133::Maerz,
                                             vorlage133::April,   vorlage133::Mai,      vorlage133::Juni,
                                             vorlage133::Juli,    vorlage133::August,   vorlage133::September,
                                             vorlage133::Oktober, vorlage133::November, vorlage133::Dezember};
    const std::u16string ort = u"10 Zimna Dolina (PL)";
    messages().reset();
    messages().answerName(ort);
    {
        const ModalAnswer editor([&](UiDriver& d) {
            d.click(vorlage133::Neu);
            for (std::size_t m = 0; m < 12; ++m)
                d.type(kMonate[m], QString::number(static_cast<double>(monateC[m]) - 4.0, 'f', 1));
            d.type(vorlage133::NAT, QStringLiteral("-24"));
            d.click(ui::kIdOk);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Klimaorte));
        EXPECT_TRUE(editor.answered());
    }
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << platform::toUtf8(alleMeldungen());

    // Chosen on the house page through its place chooser.
    haus = ZeigeSeite(projekt, kBefehlHaus, EDatenSeite::Haus);
    QStringList angeboten;
    {
        const ModalAnswer waehler([&](UiDriver& d) {
            auto* liste = d.window()->findChild<QListWidget*>();
            ASSERT_NE(liste, nullptr);
            for (int i = 0; i < liste->count(); ++i)
                angeboten << liste->item(i)->text();
            const auto treffer = liste->findItems(QString::fromStdU16String(ort), Qt::MatchExactly);
            ASSERT_EQ(treffer.size(), 1);
            liste->setCurrentItem(treffer.front());
            d.click(ui::kIdOk);
        });
        haus.click(vorlage130::Klimaort);
        EXPECT_TRUE(waehler.answered());
    }
    EXPECT_TRUE(angeboten.contains(QString::fromStdU16String(ort))) << angeboten.join(", ").toStdString();
    Speichere(projekt, EDatenSeite::Haus, haus);
    projekt.VersteckeSheet();
    warte();
    EXPECT_EQ(doc.GetHaus().get(idKlimaort).GetStringVal().m_str, ort);
    float neuC[12] = {};
    doc.GetHaus().GetKlimaMonatsTemps(neuC);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(neuC[m], monateC[m] - 4.0f, 0.051f) << "month " << m;
    const double nachher = HeizEnergieKWh(doc);
    // 4 K colder in every heating month: each month's share grows by
    // 4 K over its own difference to the room, so the year by clearly more
    // than a tenth.
    EXPECT_GT(nachher, vorher * 1.1) << "before " << vorher << " kWh, after " << nachher << " kWh";
}

// A soil type made in the soil-type editor (Master data, soil types) is
// offered by the first heat source's page for its soil layers; chosen there
// and saved, the project's probe field reads its conductivity, and a soil
// that conducts worse lowers the design test's extraction limit per metre,
// so the field needs longer probes for the same extraction.
TEST_F(DatenblattRundgang, ASoilTypeMadeInTheEditorIsUsedByTheProbeFieldAndAPoorerOneLengthensIt)
{

    CProjektFenster& projekt = PruefbaresProjekt();
    ASSERT_FALSE(HasFailure());
    COrbentaDoc& doc = projekt.GetDocument();

    // Two soils of the user's own: New, the name answered, the three values
    // typed, OK. A soil of the user's is never a library entry of a fixed
    // extraction, so the page finds it fitting every ground source.
    struct Boden
    {
        std::u16string name;
        float waermeleitzahl;
        QString spezWaerme;
        QString dichte;
    };
    const Boden schlecht{u"Ił własny (słabo przewodzący)", 0.9f, QStringLiteral("1.6"),
                         QStringLiteral("1700")};
    const Boden gut{u"Skała własna (dobrze przewodząca)", 2.8f, QStringLiteral("2.3"),
                    QStringLiteral("2600")};
    for (const Boden& b : {schlecht, gut}) {
        SCOPED_TRACE(platform::toUtf8(b.name));
        messages().reset();
        messages().answerName(b.name);
        const ModalAnswer editor([&](UiDriver& d) {
            d.click(vorlage5014::Neu);
            d.type(vorlage5014::Waermeleitzahl,
                   QString::number(static_cast<double>(b.waermeleitzahl), 'f', 1));
            d.type(vorlage5014::SpezWaerme, b.spezWaerme);
            d.type(vorlage5014::Dichte, b.dichte);
            d.click(ui::kIdOk);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Bodenarten));
        EXPECT_TRUE(editor.answered());
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << platform::toUtf8(alleMeldungen());
    }

    // The page was made before the soils: it is told of each new one.
    struct Ergebnis
    {
        float waermeleitzahl;
        TAuslegungsTestwerte werte;
    };
    const auto WaehleUndTeste = [&](const Boden& b) {
        SCOPED_TRACE(platform::toUtf8(b.name));
        UiDriver medium = ZeigeSeite(projekt, kBefehlWQMedium, EDatenSeite::WQ1);
        if (!medium.isChecked(vorlage147::QIGSchichten))
            medium.click(vorlage147::QIGSchichten);
        const QString name = QString::fromStdU16String(b.name);
        EXPECT_TRUE(medium.entries(vorlage147::Boden1).contains(name))
            << medium.entries(vorlage147::Boden1).join(", ").toStdString();
        messages().reset();
        medium.choose(vorlage147::Boden1, name);
        // One layer down to 100 m holds the whole 95 m probe.
        medium.type(vorlage147::Tiefe1, QStringLiteral("100"));
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << "the soil fits the probe field (no 5564)";
        EXPECT_EQ(medium.text(vorlage147::Boden1), name);
        Speichere(projekt, EDatenSeite::WQ1, medium);
        const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
        CWQuelle2& quelle = *doc.GetWQuelle(true);
        EXPECT_EQ(AufPlatte(datei, quelle.GetName().m_str, u"Boden1"), b.name);
        Ergebnis t{quelle.GetBodenWert(idWaermeleitzahl), {}};
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(CDokumentWQTest(doc).getAuslegungsTestwerte(quelle, 1, t.werte))
            << platform::toUtf8(alleMeldungen());
        // The dialog of the page's design test shows the same figures.
        PruefeTestAnzeige(DrueckeAuslegungPruefen(medium), t.werte, doc.GetHaus().ProjMitSolar());
        return t;
    };
    const Ergebnis schlechtTest = WaehleUndTeste(schlecht);
    const Ergebnis gutTest = WaehleUndTeste(gut);
    ASSERT_FALSE(HasFailure());

    // The source reads the conductivity as typed in the editor.
    EXPECT_NEAR(schlechtTest.waermeleitzahl, 0.9f, 1e-5f);
    EXPECT_NEAR(gutTest.waermeleitzahl, 2.8f, 1e-5f);
    // The Polish rule of the probe limit: 9.3 W/m per W/(m K) of
    // conductivity plus 22.731 W/m; the yearly limit twice that in kWh/m.
    for (const Ergebnis& t : {schlechtTest, gutTest}) {
        const double grenze = 9.3 * static_cast<double>(t.waermeleitzahl) + 22.731;
        EXPECT_NEAR(t.werte.mseGrenze, grenze, 1e-3) << "conductivity " << t.waermeleitzahl;
        EXPECT_NEAR(t.werte.ejeGrenze, 2.0 * grenze, 2e-3) << "conductivity " << t.waermeleitzahl;
    }
    // The extraction itself is the heat pump's, whatever the soil: the probe
    // length the field needs is what the limit per metre lets it draw.
    EXPECT_NEAR(schlechtTest.werte.mse, gutTest.werte.mse, 1e-3f * gutTest.werte.mse);
    constexpr double kLaengeM = 3 * 95.0;
    const auto Benoetigt = [&](const Ergebnis& t) {
        return static_cast<double>(t.werte.mse) * kLaengeM / static_cast<double>(t.werte.mseGrenze);
    };
    // 48.8 W/m against 31.1 W/m: about 57 % more probe.
    EXPECT_GT(Benoetigt(schlechtTest), 1.5 * Benoetigt(gutTest))
        << "poor soil " << Benoetigt(schlechtTest) << " m, good soil " << Benoetigt(gutTest) << " m";
}

// A library record chosen by what the lists show of it, the joint of its
// name shown as a blank ("Piasek suchy (bib)"), is stored by its own name
// ("Piasek suchy_(bib)"): the soil of the first layer, the antifreeze and the
// pipe material of the heat source.
TEST_F(DatenblattRundgang, ALibraryRecordChosenAsTheListShowsItIsStoredByItsOwnName)
{
    CProjektFenster& projekt = PruefbaresProjekt();
    ASSERT_FALSE(HasFailure());
    const std::u16string quelle = SektionenVon(projekt).quelle1;
    const struct
    {
        const char* name;
        int befehl;
        EDatenSeite slot;
        std::function<void(UiDriver&)> vorher;
        int liste;
        QString gezeigt;
        std::function<void(UiDriver&)> nachher;
        const char16_t* key;
        std::u16string gespeichert;
        std::vector<unsigned int> meldungen;
    } rows[] = {
        {"soil of the first layer",
         kBefehlWQMedium,
         EDatenSeite::WQ1,
         [](UiDriver& seite) {
             // The extraction from the soil layers.
             if (!seite.isChecked(vorlage147::QIGSchichten))
                 seite.click(vorlage147::QIGSchichten);
         },
         vorlage147::Boden1,
         QStringLiteral("Piasek suchy (bib)"),
         [](UiDriver& seite) { seite.type(vorlage147::Tiefe1, QStringLiteral("100")); },
         u"Boden1",
         u"Piasek suchy_(bib)",
         {}},
        {"antifreeze",
         kBefehlWQAbsorber,
         EDatenSeite::WQ2,
         [](UiDriver&) {},
         vorlage153::Frostschutz,
         QStringLiteral("Glikol etylenowy (bib)"),
         [](UiDriver&) {},
         u"FSMittel",
         u"Glikol etylenowy_(bib)",
         {kDurchflussZuKlein}},
        {"pipe material",
         kBefehlWQAbsorber,
         EDatenSeite::WQ2,
         [](UiDriver&) {},
         vorlage153::Material,
         QStringLiteral("Miedź (bib)"),
         [](UiDriver&) {},
         u"AbsMaterial",
         u"Miedź_(bib)",
         {kDurchflussZuKlein}},
    };
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UiDriver seite = ZeigeSeite(projekt, row.befehl, row.slot);
        row.vorher(seite);
        EXPECT_FALSE(seite.entries(row.liste).join(QStringLiteral("|")).contains(QStringLiteral("_(")))
            << seite.entries(row.liste).join(QStringLiteral(", ")).toStdString();
        messages().reset();
        messages().answerAllWithDefault();
        seite.choose(row.liste, row.gezeigt);
        row.nachher(seite);
        EXPECT_EQ(seite.text(row.liste), row.gezeigt);
        Speichere(projekt, row.slot, seite, row.meldungen);
        EXPECT_EQ(AufPlatte(datei, quelle, row.key), row.gespeichert);
    }
}

} // namespace

} // namespace DatenblattRundgang_test
