// SPDX-License-Identifier: GPL-3.0-or-later
// The dimensioning wizard's result page on its shipped template, as the last
// step of the wizard of project "Voll" over a user database on disk. The
// candidate search is stood in for by the test.
#include "pages/DimPage.h"

#include "pages/DimKandidaten.h"

#include "core/KostenDaten.h"
#include "core/Optionen.h"
#include "document/OrbentaDimDokument.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "model/KomponentenHilfen.h"
#include "pages/OBTDatenSheet.h"
#include "pages/SeitenWerte.h"
#include "pages/tests/dim_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_159.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace DimPage_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;

// The candidate search: the names it is told, for every kind; the kind it
// was asked for is remembered.
class FakeKandidaten : public IDimKandidaten
{
public:
    std::vector<CKVXString> SucheWaermepumpen(CDimPage& page) override
    {
        gefragteTypen.push_back(page.GetWPTyp());
        if (beiSuche)
            beiSuche(page);
        page.SetDimLeistung(8.0f);
        return namen;
    }
    DimPunkt BerechneDimPunkt(CDimPage&) override { return punkt; }

    std::vector<CKVXString> namen{S(u"Pompa A")};
    std::vector<int> gefragteTypen;
    DimPunkt punkt;
    // Looks at the project as the search sees it.
    std::function<void(CDimPage&)> beiSuche;
};

class DimPageTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // Choosing a heat pump sizes its ground absorber on the house's ground.
        oeffne(dokument_testing::benutzerDaten(), dim_testing::bibliothek());
        dim_testing::ergaenzeOptionen(m_anwendung);
        m_vorlagen.emplace(ShippedTemplates());
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        messages().reset();
    }
    void TearDown() override
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    // Runs the wizard command; the page is built as its last step and the
    // script drives it. The script's result is the wizard's.
    void Wizard(const std::function<bool(testing_support::UiDriver&)>& script)
    {
        m_fenster.wizardLauf = [&] {
            m_seite.emplace(m_quelle);
            m_sheet.emplace();
            m_sheet->setWizardMode();
            m_sheet->SetDokument(&*m_doc);
            m_sheet->AddDatenPage(&*m_seite);
            m_seite->ZeigeKomponente(S(u"Voll"));
            // What the wizard's earlier pages handed over.
            m_sheet->GetWizardWerte().Vormerken(m_wizardWerte);
            EXPECT_TRUE(m_sheet->create());
            testing_support::UiDriver fahrer(m_seite->widget());
            const bool fertig = script(fahrer);
            m_sheet.reset();
            m_seite.reset();
            return fertig;
        };
        m_doc->OnProjektDimensionieren();
    }

    // Opens another project of the test data, with sections added to the
    // user database.
    void Projekt(const char16_t* name, std::u16string_view weitere)
    {
        m_doc.reset();
        oeffne(dokument_testing::benutzerDaten(weitere), dokument_testing::kBibliothek);
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(name));
        messages().reset();
    }

    // The design values the document computes for the first heat source.
    struct Werte
    {
        float quellTempC = 0.0f, vorlaufTempC = 0.0f, leistungKW = 0.0f;
    };
    Werte DimWerte(int quellenArt, int tempC, int betriebsweise, unsigned int anzahl = 1,
                   bool nurVorlauf = false)
    {
        Werte w;
        COrbentaDimDokument dok(*m_doc);
        dok.GetDimWerte(quellenArt, tempC, CDimPage::IstMonoBiParallel(betriebsweise),
                        CDimPage::IstMonoBiAlternativ(betriebsweise), anzahl, w.quellTempC, w.vorlaufTempC,
                        w.leistungKW, nurVorlauf);
        return w;
    }

    std::string dateiBytes() const
    {
        std::ifstream datei(std::filesystem::path(m_files->userDatabasePath().m_str), std::ios::binary);
        return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
    }
    std::u16string vonPlatte(std::u16string_view sektion, std::u16string_view key) const
    {
        return m_files->readFromDisk(sektion, key);
    }

    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CDimPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    FakeKandidaten m_kandidaten;
    IDimKandidaten* m_quelle = &m_kandidaten;
    std::vector<SWertAenderung> m_wizardWerte;
};

// A value of the house or the first source, stored (in the project's records
// as the wizard finds them) and typed (handed over by the wizard's earlier
// pages). An empty text is a value not set in that place.
struct Wert
{
    bool quelle;
    TOrbentaDatenID id;
    CKVXwert gespeichert;
    CKVXwert getippt;
};

// The operating modes' tests, one row per entry of combo Betriebsweise.
TEST(DimPageModes, TheOperatingModesAsTheTableGivesThem)
{
    struct Zeile
    {
        int index;
        bool mono, bi, alternativ, parallel, voll, dimPunkt;
    };
    const Zeile zeilen[] = {
        {0, true, false, false, true, true, true},  {1, false, false, false, false, false, false},
        {2, false, true, false, true, true, true},  {3, true, false, true, false, false, true},
        {4, false, true, true, false, false, true}, {5, true, false, false, true, false, true},
        {6, false, true, false, true, false, true},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.index);
        EXPECT_EQ(CDimPage::IstMonoEnergetisch(z.index), z.mono);
        EXPECT_EQ(CDimPage::IstBiValent(z.index), z.bi);
        EXPECT_EQ(CDimPage::IstMonoBiAlternativ(z.index), z.alternativ);
        EXPECT_EQ(CDimPage::IstMonoBiParallel(z.index), z.parallel);
        EXPECT_EQ(CDimPage::IstVollParallel(z.index), z.voll);
        EXPECT_EQ(CDimPage::HatDimPunkt(z.index), z.dimPunkt);
    }
}

// The source kind handed to the document for each heat-pump kind; any other
// kind is an internal error (text 3162).
TEST(DimPageModes, TheSourceKindOfEachHeatPumpKind)
{
    const std::pair<int, int> arten[] = {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 5}};
    for (const auto& [typ, art] : arten)
        EXPECT_EQ(CDimPage::QuellenArt(typ), art) << typ;
    for (const int falsch : {-1, 5}) {
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(CDimPage::QuellenArt(falsch), platform::UserException) << falsch;
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3162});
    }
}

// The page shows its Polish captions, the seven operating modes (the
// source's mode chosen) and the three hybrid kinds; the candidates of a
// chosen kind fill the list.
TEST_F(DimPageTest, ChoosingAKindListsItsCandidates)
{
    Wizard([&](testing_support::UiDriver& fahrer) {
        EXPECT_EQ(fahrer.text(vorlage159::WPTypSole).toStdString(), "Pokaż pompy ciepła typu solanka/woda");
        EXPECT_EQ(fahrer.entries(vorlage159::Betriebsweise).size(), 7);
        EXPECT_EQ(fahrer.text(vorlage159::Betriebsweise).toStdString(), "monoenergetyczny równoległy");
        EXPECT_EQ(fahrer.entries(vorlage159::Hybrid), QStringList{"Standard"})
            << "no hybrid kinds in the Polish market";
        EXPECT_EQ(fahrer.entries(vorlage159::Anzahl).size(), 9);
        EXPECT_EQ(fahrer.entries(vorlage159::SondenAnzahl).size(), 28);
        EXPECT_TRUE(fahrer.entries(vorlage159::Liste).isEmpty()) << "no kind chosen yet";
        fahrer.click(vorlage159::WPTypLuft);
        EXPECT_EQ(m_kandidaten.gefragteTypen, std::vector<int>{1});
        EXPECT_EQ(fahrer.entries(vorlage159::Liste), QStringList{"Pompa A"});
        // Another mode throws the candidates away.
        fahrer.choose(vorlage159::Betriebsweise, 1);
        EXPECT_TRUE(fahrer.entries(vorlage159::Liste).isEmpty());
        EXPECT_FALSE(fahrer.isVisible(vorlage159::DimPunkt)) << "no design point when monovalent";
        for (const int hinweis : {vorlage159::HinweisAnfang, vorlage159::HinweisEnde}) {
            const QPalette farben = fahrer.control(hinweis)->palette();
            EXPECT_EQ(farben.color(QPalette::WindowText), QColor(21, 59, 99)) << hinweis;
            EXPECT_EQ(farben.color(QPalette::Window), QColor(223, 233, 244)) << hinweis;
        }
        return false;
    });
}

// The list shows the candidates in the search's order (a series by size),
// not re-sorted as text, and the search's first is the one chosen.
TEST_F(DimPageTest, TheListKeepsTheSearchsOrder)
{
    m_kandidaten.namen = {S(u"Pompa A"), S(u"Pompa 10")};
    Wizard([&](testing_support::UiDriver& fahrer) {
        fahrer.click(vorlage159::WPTypSole);
        EXPECT_EQ(fahrer.entries(vorlage159::Liste), (QStringList{"Pompa A", "Pompa 10"}));
        EXPECT_EQ(m_seite->GetWPAuswahl().m_str, u"Pompa A");
        return false;
    });
}

// The store's checks, each with its message; the wizard stays on the page
// and nothing is written.
TEST_F(DimPageTest, TheFinishIsRefusedUntilTheResultIsComplete)
{
    const std::string vorher = dateiBytes();
    messages().answer(1, 2);
    Wizard([&](testing_support::UiDriver& fahrer) {
        EXPECT_FALSE(m_seite->onWizardFinish()) << "no heat pump chosen";
        fahrer.click(vorlage159::WPTypSole);
        fahrer.choose(vorlage159::Liste, 0);
        EXPECT_FALSE(m_seite->onWizardFinish()) << "no collector variant";
        EXPECT_EQ(dateiBytes(), vorher);
        return false;
    });
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{4107, 3230}));
    EXPECT_EQ(dateiBytes(), vorher) << "the cancelled wizard wrote nothing";
}

// The search works on what the wizard's earlier pages collected (a house's
// heat load, a tariff's blocking time), not on the records as stored; before
// and after it the records hold their stored values, and nothing is written.
TEST_F(DimPageTest, TheSearchSeesTheWizardsCollectedValuesAndWritesNothing)
{
    const std::string vorher = dateiBytes();
    const CKVXString haus = m_doc->GetHaus().GetName();
    const CKVXString tarif = m_doc->GetTarif().GetName();
    ASSERT_EQ(tarif.m_str, u"Tarif A");
    struct Gesehen
    {
        double normBedarfKW = 0.0;
        int von1 = 0;
    };
    std::vector<Gesehen> gesehen;
    m_kandidaten.beiSuche = [&gesehen](CDimPage& page) {
        COrbentaDoc& doc = page.GetDocument();
        gesehen.push_back(
            {AlsZahl(doc.GetHaus().get(idNormwaermeBedarf)), IntWert(doc.GetTarif().get(idVon1))});
    };
    Wizard([&](testing_support::UiDriver& fahrer) {
        // What the house and tariff pages handed over before this step.
        m_sheet->GetWizardWerte().Vormerken(
            {{haus, idNormwaermeBedarf, CKVXwert(14.5f)}, {tarif, idVon1, CKVXwert(7)}});
        fahrer.click(vorlage159::WPTypSole);
        EXPECT_EQ(fahrer.entries(vorlage159::Liste), QStringList{"Pompa A"});
        EXPECT_NEAR(AlsZahl(m_doc->GetHaus().get(idNormwaermeBedarf)), 10.0, 1e-6) << "left in memory";
        EXPECT_EQ(IntWert(m_doc->GetTarif().get(idVon1)), 5) << "left in memory";
        EXPECT_EQ(dateiBytes(), vorher);
        return false;
    });
    ASSERT_EQ(gesehen.size(), 1u);
    EXPECT_NEAR(gesehen[0].normBedarfKW, 14.5, 1e-6);
    EXPECT_EQ(gesehen[0].von1, 7);
    EXPECT_NEAR(AlsZahl(m_doc->GetHaus().get(idNormwaermeBedarf)), 10.0, 1e-6);
    EXPECT_EQ(IntWert(m_doc->GetTarif().get(idVon1)), 5);
    EXPECT_EQ(dateiBytes(), vorher) << "the cancelled wizard wrote nothing";
}

// A search that fails on the way still leaves the records as stored.
TEST_F(DimPageTest, AFailingSearchLeavesTheRecordsAsStored)
{
    const CKVXString haus = m_doc->GetHaus().GetName();
    Wizard([&](testing_support::UiDriver& fahrer) {
        m_sheet->GetWizardWerte().Vormerken({{haus, idNormwaermeBedarf, CKVXwert(14.5f)}});
        fahrer.click(vorlage159::WPTypSole);
        bool gesucht = false;
        m_kandidaten.beiSuche = [&gesucht](CDimPage& page) {
            gesucht = true;
            EXPECT_NEAR(AlsZahl(page.GetDocument().GetHaus().get(idNormwaermeBedarf)), 14.5, 1e-6);
            platform::throwUserException();
        };
        EXPECT_THROW(m_seite->FillPageDaten(0), platform::UserException);
        EXPECT_TRUE(gesucht);
        EXPECT_NEAR(AlsZahl(m_doc->GetHaus().get(idNormwaermeBedarf)), 10.0, 1e-6);
        return false;
    });
    EXPECT_NEAR(AlsZahl(m_doc->GetHaus().get(idNormwaermeBedarf)), 10.0, 1e-6);
}

// A complete result is handed over in one step when the wizard finishes:
// the heat pump, the operating mode and the source kind are on disk.
TEST_F(DimPageTest, FinishingHandsTheWholeResultOver)
{
    messages().answer(1);
    bool fertig = false;
    Wizard([&](testing_support::UiDriver& fahrer) {
        fahrer.choose(vorlage159::Betriebsweise, 2);
        fahrer.click(vorlage159::WPTypSole);
        fahrer.choose(vorlage159::Liste, 0);
        fahrer.click(vorlage159::Sonde);
        fertig = m_seite->onWizardFinish();
        return fertig;
    });
    EXPECT_TRUE(fertig);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3649});
    EXPECT_EQ(vonPlatte(u"Voll", u"WPumpe"), u"Pompa A");
    EXPECT_EQ(vonPlatte(u"Quelle A_(1)", u"BetrWeiseIdx"), u"2");
    EXPECT_EQ(vonPlatte(u"Quelle A_(1)", u"QuellMediumIdx"), u"0");
    EXPECT_EQ(vonPlatte(u"Voll", u"HYA"), u"0");
}

// A hand-over that fails (a heat pump the user database does not hold)
// keeps the wizard open with the error shown and writes nothing.
TEST_F(DimPageTest, AFailedHandOverKeepsTheWizardOpenAndWritesNothing)
{
    m_kandidaten.namen = {S(u"Pompa X")};
    const std::string vorher = dateiBytes();
    // Its absorber cannot be sized (3130, 3122, 3122), then the hand-over
    // fails (3130, 3110).
    messages().answer(1, 5);
    bool fertig = true;
    Wizard([&](testing_support::UiDriver& fahrer) {
        fahrer.click(vorlage159::WPTypSole);
        fahrer.choose(vorlage159::Liste, 0);
        fahrer.click(vorlage159::Sonde);
        fertig = m_seite->onWizardFinish();
        EXPECT_EQ(dateiBytes(), vorher);
        EXPECT_EQ(fahrer.text(vorlage159::Liste).toStdString(), "Pompa X") << "the page keeps its result";
        return fertig;
    });
    EXPECT_FALSE(fertig);
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, 3110u);
    EXPECT_EQ(dateiBytes(), vorher);
    EXPECT_EQ(vonPlatte(u"Voll", u"WPumpe"), u"Pompa A");
}

// The program's own candidate search: the heat pumps of the program's list
// that meet the design point of two heat pumps, over the project's house and
// first source; the one chosen is the project's after the finish.
TEST_F(DimPageTest, TheProgramsSearchListsTheHeatPumpsThatMeetTheDesignPoint)
{
    CProgrammKandidaten programm;
    m_quelle = &programm;
    messages().answer(1);
    Wizard([&](testing_support::UiDriver& fahrer) {
        // Two heat pumps share the house's demand.
        fahrer.choose(vorlage159::Anzahl, 1);
        fahrer.click(vorlage159::WPTypSole);
        EXPECT_EQ(fahrer.entries(vorlage159::Liste), QStringList{"Pompa A"});
        fahrer.choose(vorlage159::Liste, 0);
        fahrer.click(vorlage159::Sonde);
        return m_seite->onWizardFinish();
    });
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3649});
    EXPECT_EQ(vonPlatte(u"Voll", u"AnzahlWP"), u"2");
}

// The market decides which hybrid kinds and probe types the page offers:
// none of the hybrid kinds in the Polish and Finnish markets (the Finnish
// one hides the combo and the water/water kind too), the single U-pipe probe
// only in the Polish market.
TEST_F(DimPageTest, TheMarketDecidesTheHybridKindsAndProbeTypes)
{
    struct Fall
    {
        const char* name;
        int markt;
        int hybride;
        bool hybridSichtbar;
        QStringList sondenTypen;
        bool sondenTypSichtbar;
        bool wasserSichtbar;
    };
    const Fall faelle[] = {
        {"German", 0, 3, true, {"Typowy"}, false, true},
        {"Polish", 13, 1, true, {"Typowy", "Pojedyncza U-rurka"}, true, true},
        {"Finnish", 14, 1, false, {"Typowy"}, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_anwendung.sprachCode = f.markt;
        Wizard([&](testing_support::UiDriver& fahrer) {
            EXPECT_EQ(fahrer.entries(vorlage159::Hybrid).size(), f.hybride);
            EXPECT_EQ(fahrer.isVisible(vorlage159::Hybrid), f.hybridSichtbar);
            EXPECT_EQ(fahrer.entries(vorlage159::SondenTyp), f.sondenTypen);
            EXPECT_EQ(fahrer.isVisible(vorlage159::SondenTyp), f.sondenTypSichtbar);
            EXPECT_EQ(fahrer.isVisible(vorlage159::WPTypWasser), f.wasserSichtbar);
            return false;
        });
    }
}

// The lowest design point: the truncated norm outdoor temperature (-12 °C)
// while the design flow temperature there is below 66 °C, else the first
// temperature up to 12 °C where it is; none: 13 with message 3821, so the
// design point is corrected to 12 (3374) and the number of heat pumps goes
// back. The search runs when the number changes with a kind chosen.
TEST_F(DimPageTest, TheLowestDesignPointFollowsTheFlowTemperature)
{
    struct Fall
    {
        const char* name;
        float heizVorlaufC;
        bool gesucht; // the minimum lies above the norm outdoor temperature
        std::vector<unsigned int> meldungen;
    };
    const Fall faelle[] = {
        {"low flow temperature: the norm outdoor temperature", 55.0f, false, {}},
        {"the flow temperature falls below 66 on the way", 68.0f, true, {}},
        // the design point raised to 13 is corrected to 12 (3374, a formatted text)
        {"never below 66: message 3821", 90.0f, false, {3821, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        messages().answer(1, static_cast<int>(f.meldungen.size()));
        m_doc->GetHaus().set(idHeizVorlauf, CKVXVariant(f.heizVorlaufC), 0);
        Wizard([&](testing_support::UiDriver& fahrer) {
            fahrer.choose(vorlage159::Betriebsweise, 2);
            fahrer.type(vorlage159::DimPunkt, "-12");
            fahrer.leave(vorlage159::DimPunkt);
            fahrer.click(vorlage159::WPTypSole);
            EXPECT_EQ(m_seite->GetMinDimPunktTemp(), -12) << "no search before the number changes";
            fahrer.choose(vorlage159::Anzahl, 1);
            EXPECT_EQ(meldungsIds(), f.meldungen);
            const int minimum = m_seite->GetMinDimPunktTemp();
            if (f.meldungen.empty()) {
                EXPECT_EQ(fahrer.text(vorlage159::Anzahl).toStdString(), "2");
                EXPECT_EQ(fahrer.text(vorlage159::DimPunkt).toStdString(), std::to_string(minimum))
                    << "raised to the minimum";
                EXPECT_LT(DimWerte(0, minimum, 2, 2, true).vorlaufTempC, 66.0f);
                if (f.gesucht) {
                    EXPECT_GT(minimum, -12);
                    EXPECT_GE(DimWerte(0, minimum - 1, 2, 2, true).vorlaufTempC, 66.0f);
                } else {
                    EXPECT_EQ(minimum, -12);
                }
            } else {
                EXPECT_EQ(minimum, 13);
                EXPECT_EQ(fahrer.text(vorlage159::DimPunkt).toStdString(), "12");
                EXPECT_EQ(messages().records()[1].text, u"Maksymalna temperatura projektowa\r\nwynosi 12 °C");
                EXPECT_EQ(fahrer.text(vorlage159::Anzahl).toStdString(), "1") << "the number goes back";
            }
            return false;
        });
    }
}

// The design source temperature: brine takes the user's value (option AQT
// when a ground kind is chosen), air shows the computed one, truncated; the
// edit is open for brine only.
TEST_F(DimPageTest, TheSourceTemperatureRule)
{
    m_anwendung.optionen.AddLongOption(1350, S(u"AQT"), 4, 1);
    m_anwendung.optionen.AddLongOption(1265, S(u"WarnQTemp1"), 0, 1);
    CProgrammKandidaten programm;
    m_quelle = &programm;
    // The one heat pump is a brine/water one: none for air (3234); alone it
    // does not cover the house either (3233).
    messages().answer(1, 2);
    Wizard([&](testing_support::UiDriver& fahrer) {
        EXPECT_EQ(fahrer.text(vorlage159::QuellTemp).toStdString(), "4") << "option AQT at set-up";
        fahrer.click(vorlage159::WPTypLuft);
        const int dimPunkt = m_seite->GetDimPunktTemp();
        const Werte luft = DimWerte(2, dimPunkt, 5);
        EXPECT_EQ(fahrer.text(vorlage159::QuellTemp).toStdString(),
                  std::to_string(static_cast<int>(std::trunc(luft.quellTempC))));
        EXPECT_FALSE(fahrer.isEnabled(vorlage159::QuellTemp));
        fahrer.type(vorlage159::QuellTemp, "1");
        fahrer.click(vorlage159::WPTypSole);
        EXPECT_EQ(fahrer.text(vorlage159::QuellTemp).toStdString(), "4")
            << "from air to brine: option AQT again";
        EXPECT_TRUE(fahrer.isEnabled(vorlage159::QuellTemp));
        return false;
    });
}

// Choosing a heat pump shows its design values at the design point (text
// 3236, without the source-temperature rule), keeps the design point in the
// source and the switch-over temperature in the project, in memory only:
// the cancelled wizard leaves memory and disk as they were.
TEST_F(DimPageTest, ChoosingAHeatPumpShowsItsDesignValues)
{
    const std::string vorher = dateiBytes();
    const int dimVorher = IntWert(m_doc->GetWQuelle(true)->get(idDimPunktTemp));
    Wizard([&](testing_support::UiDriver& fahrer) {
        fahrer.type(vorlage159::DimPunkt, "-5");
        fahrer.leave(vorlage159::DimPunkt);
        fahrer.click(vorlage159::WPTypLuft);
        EXPECT_EQ(fahrer.value(vorlage159::Liste), 0) << "the first candidate is chosen";
        EXPECT_EQ(m_seite->GetWPAuswahl().m_str, u"Pompa A");
        const Werte w = DimWerte(2, -5, 5);
        CKVXString soll;
        soll.Format(3236u, w.leistungKW, w.vorlaufTempC, w.quellTempC);
        EXPECT_EQ(m_seite->GetDimDaten().m_str, soll.m_str);
        // The output is what each heat pump must give at the design point,
        // not the chosen heat pump's own output: the line says so.
        EXPECT_EQ(
            fahrer.text(vorlage159::DimDaten),
            QString::asprintf("Wymagana moc na pompę ciepła: %.1f kW (zasilanie: %.1f °C / źródło: %.1f °C)",
                              static_cast<double>(w.leistungKW), static_cast<double>(w.vorlaufTempC),
                              static_cast<double>(w.quellTempC)));
        EXPECT_EQ(IntWert(m_doc->GetWQuelle(true)->get(idDimPunktTemp)), -5);
        EXPECT_EQ(IntWert(m_doc->GetProjekt().get(idTVT)), 0) << "an air/water heat pump's switch-over is 0";
        EXPECT_EQ(m_seite->GetTVT(), 0);
        EXPECT_TRUE(fahrer.isEnabled(vorlage159::VolStromText));
        return false;
    });
    EXPECT_TRUE(messages().records().empty());
    EXPECT_EQ(IntWert(m_doc->GetWQuelle(true)->get(idDimPunktTemp)), dimVorher);
    EXPECT_EQ(dateiBytes(), vorher);
}

// A hybrid kind: refused while the heat pump makes the hot water (6572, the
// standard kind stays); otherwise the bivalent partly parallel mode, without
// the mode combo and the design-point button, the switch-over temperature
// shown; the project's hybrid mode goes over only with the finish.
TEST_F(DimPageTest, AHybridKindSetsTheModeUnlessTheHeatPumpMakesHotWater)
{
    m_anwendung.sprachCode = 0;
    struct Fall
    {
        const char* name;
        int wwMitWP;
        std::vector<unsigned int> meldungen;
        int hybrid;
        int betriebsweise;
    };
    const Fall faelle[] = {
        {"hot water by the heat pump", 1, {6572}, 0, -1},
        {"no hot water by the heat pump", 0, {}, 1, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        messages().answer(1, static_cast<int>(f.meldungen.size()));
        m_doc->GetHaus().set(idWWmitWP, CKVXVariant(f.wwMitWP), 0);
        const unsigned int hyaVorher = UIntWert(m_doc->GetProjekt().get(idHYA));
        Wizard([&](testing_support::UiDriver& fahrer) {
            const int modusVorher = m_seite->GetBetriebsweise();
            fahrer.choose(vorlage159::Hybrid, 1);
            EXPECT_EQ(meldungsIds(), f.meldungen);
            EXPECT_EQ(fahrer.value(vorlage159::Hybrid), f.hybrid);
            EXPECT_EQ(m_seite->GetBetriebsweise(), f.betriebsweise < 0 ? modusVorher : f.betriebsweise);
            EXPECT_EQ(fahrer.isVisible(vorlage159::Betriebsweise), f.hybrid == 0);
            EXPECT_EQ(fahrer.isVisible(vorlage159::DimPunktKnopf), f.hybrid == 0);
            EXPECT_EQ(fahrer.isVisible(vorlage159::TVT), f.hybrid != 0);
            EXPECT_EQ(UIntWert(m_doc->GetProjekt().get(idHYA)), hyaVorher)
                << "the project waits for the finish";
            return false;
        });
        EXPECT_EQ(UIntWert(m_doc->GetProjekt().get(idHYA)), hyaVorher) << "the cancel reloads the project";
    }
}

// Going into the design-point or the source-temperature edit throws the
// result away (the kind is to be chosen again); leaving the design-point
// edit checks its value.
TEST_F(DimPageTest, EditingTheDesignPointOrSourceTemperatureThrowsTheResultAway)
{
    struct Fall
    {
        const char* name;
        int edit;
    };
    const Fall faelle[] = {{"design point", vorlage159::DimPunkt},
                           {"source temperature", vorlage159::QuellTemp}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        Wizard([&](testing_support::UiDriver& fahrer) {
            fahrer.click(vorlage159::WPTypSole);
            EXPECT_EQ(m_seite->GetWPAuswahl().m_str, u"Pompa A");
            fahrer.type(f.edit, "0");
            EXPECT_TRUE(m_seite->GetWPAuswahl().m_str.empty());
            EXPECT_TRUE(fahrer.entries(vorlage159::Liste).isEmpty());
            EXPECT_EQ(m_seite->GetWPTyp(), -1);
            EXPECT_FALSE(fahrer.isChecked(vorlage159::WPTypSole));
            return false;
        });
    }
    messages().reset();
    messages().answer(1);
    Wizard([&](testing_support::UiDriver& fahrer) {
        fahrer.type(vorlage159::DimPunkt, "15");
        fahrer.leave(vorlage159::DimPunkt);
        EXPECT_EQ(fahrer.text(vorlage159::DimPunkt).toStdString(), "12")
            << "corrected to the highest design point";
        return false;
    });
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, u"Maksymalna temperatura projektowa\r\nwynosi 12 °C");
}

// Without a weather place only the monovalent mode can be chosen (3166).
TEST_F(DimPageTest, WithoutAWeatherPlaceOnlyTheMonovalentModeIsOffered)
{
    messages().answer(1);
    Wizard([&](testing_support::UiDriver& fahrer) {
        m_doc->GetHaus().set(idWetterort, CKVXVariant(CKVXString()), 0);
        fahrer.choose(vorlage159::Betriebsweise, 2);
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3166});
        EXPECT_EQ(fahrer.value(vorlage159::Betriebsweise), 1);
        EXPECT_FALSE(fahrer.isVisible(vorlage159::DimPunkt));
        return false;
    });
}

// A heat pump taken from the design-point dialog: it is the one listed and
// chosen, and its maximum flow temperature (60 °C at the brine's 0 °C) is
// tested against the required one: the house's heating flow in a fully
// parallel mode, the design flow temperature otherwise; too low: 3375 with
// both values and 5743, under the project's name.
TEST_F(DimPageTest, AHeatPumpFromTheDesignPointDialogIsTestedForItsFlowTemperature)
{
    struct Fall
    {
        const char* name;
        float heizVorlaufC;
        int betriebsweise;
        std::vector<unsigned int> meldungen;
    };
    const Fall faelle[] = {
        {"the heating flow of 54.9 °C is reached", 54.9f, 0, {}},
        // 3375 is formatted: no text id
        {"the heating flow of 70 °C is not", 70.0f, 0, {0, 5743}},
        {"partly parallel: the design flow temperature counts", 59.0f, 5, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        messages().answer(1, static_cast<int>(f.meldungen.size()));
        m_doc->GetHaus().set(idHeizVorlauf, CKVXVariant(f.heizVorlaufC), 0);
        m_kandidaten.punkt = {2197, -3, 0, S(u"Pompa A")};
        Wizard([&](testing_support::UiDriver& fahrer) {
            fahrer.choose(vorlage159::Betriebsweise, f.betriebsweise);
            fahrer.click(vorlage159::DimPunktKnopf);
            EXPECT_EQ(fahrer.entries(vorlage159::Liste), QStringList{"Pompa A"});
            EXPECT_EQ(m_seite->GetWPAuswahl().m_str, u"Pompa A");
            EXPECT_EQ(m_seite->GetWPTyp(), 0);
            EXPECT_EQ(fahrer.text(vorlage159::DimPunkt).toStdString(), "-3");
            EXPECT_EQ(meldungsIds(), f.meldungen);
            if (!f.meldungen.empty()) {
                const auto& r = messages().records();
                EXPECT_EQ(r[0].text,
                          u"Maksymalna temperatura zasilania pompy ciepła (60.0 °C)\r\njest mniejsza od "
                          u"wymaganej: 70.0 °C!");
                EXPECT_EQ(r[0].caption, u"Voll");
                EXPECT_EQ(r[1].caption, u"Voll");
            }
            return false;
        });
    }
}

// With the user's own source temperatures only the kind of the source fits;
// the source's probe pipe is shown when the combo lists it (option RDV
// otherwise), its probe type 2 (single U-pipe) as the second entry, types 0
// and 1 as the first.
TEST_F(DimPageTest, TheSourceDecidesTheKindsAndTheProbeDefaults)
{
    m_anwendung.optionen.AddStringOption(1353, S(u"RDV"), S(u"40"), 1);
    struct Fall
    {
        const char* name;
        int eigeneTemps;
        int medium;
        float rohr;
        int sondenart;
        bool sole, luft, wasser;
        const char* rohrText;
        int sondenTyp;
    };
    const Fall faelle[] = {
        {"own temperatures of an air source", 1, 2, 25.0f, 2, false, true, false, "25", 1},
        {"own temperatures of a probe field", 1, 0, 32.0f, 1, true, false, false, "32", 0},
        {"own temperatures of a flat collector", 1, 1, 32.0f, 0, true, false, false, "32", 0},
        {"computed temperatures: every kind; a pipe no entry lists", 0, 3, 15.0f, 2, true, true, true, "40",
         1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWQuelle2& quelle = *m_doc->GetWQuelle(true);
        quelle.get(idUserQuellTemp) = CKVXVariant(f.eigeneTemps);
        quelle.get(idQuellMediumIdx) = CKVXVariant(f.medium);
        quelle.get(idRohrAussen) = CKVXVariant(f.rohr);
        quelle.get(idSondenart) = CKVXVariant(f.sondenart);
        Wizard([&](testing_support::UiDriver& fahrer) {
            EXPECT_EQ(fahrer.isEnabled(vorlage159::WPTypSole), f.sole);
            EXPECT_EQ(fahrer.isEnabled(vorlage159::WPTypLuft), f.luft);
            EXPECT_EQ(fahrer.isEnabled(vorlage159::WPTypWasser), f.wasser);
            EXPECT_EQ(fahrer.text(vorlage159::SondenRohr).toStdString(), f.rohrText);
            EXPECT_EQ(fahrer.value(vorlage159::SondenTyp), f.sondenTyp);
            return false;
        });
    }
}

// The program's own search in a hybrid kind lists the hybrid heat pumps
// that cover the design output alone at some temperature, and chooses the
// first; its switch-over temperature follows from the second generator's
// and the electricity's prices: economic, it is shown (TVT enabled);
// nowhere economic, the user is told (7715) and the finish is refused (6573).
TEST_F(DimPageTest, TheProgramsHybridSearch)
{
    struct Fall
    {
        const char* name;
        float strompreis;
        bool wirtschaftlich;
    };
    const Fall faelle[] = {{"economic", 25.0f, true}, {"never economic", 500.0f, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_anwendung.sprachCode = 0;
        if (!m_anwendung.optionen.HasOption(1265))
            m_anwendung.optionen.AddLongOption(1265, S(u"WarnQTemp1"), 0, 1);
        m_anwendung.pumpen = {u"Pompa A", u"Pompa Hybrid"};
        // A hybrid heat pump is one whose name says so; the rows are Pompa
        // A's, for an air/water heat pump, which needs no ground absorber.
        std::u16string a = dokument_testing::pompaA();
        a.replace(a.find(u"MedienTyp=0"), 11, u"MedienTyp=1");
        Projekt(u"Voll", u"[Pompa Hybrid]" + a.substr(a.find(u']') + 1));
        m_doc->GetHaus().set(idWWmitWP, CKVXVariant(0), 0);
        TBKostenListe kosten;
        kosten.fill({30.0f, 90});
        m_doc->GetProjekt().SetBKostenDaten(kosten);
        m_doc->GetTarif().get(idPreis1) = CKVXVariant(f.strompreis);
        CProgrammKandidaten programm;
        m_quelle = &programm;
        messages().answer(1, f.wirtschaftlich ? 0 : 2);
        Wizard([&](testing_support::UiDriver& fahrer) {
            fahrer.choose(vorlage159::Hybrid, 1);
            fahrer.click(vorlage159::WPTypLuft);
            EXPECT_EQ(fahrer.entries(vorlage159::Liste), QStringList{"Pompa Hybrid"})
                << "a standard heat pump is no hybrid one";
            EXPECT_EQ(m_seite->GetWPAuswahl().m_str, u"Pompa Hybrid");
            EXPECT_GE(m_seite->GetDimPunktTemp(), m_seite->GetMinDimPunktTemp());
            EXPECT_EQ(fahrer.isEnabled(vorlage159::TVT), f.wirtschaftlich);
            if (f.wirtschaftlich) {
                EXPECT_TRUE(meldungsIds().empty());
                // cheaper from the lowest design point on; an air/water heat
                // pump's switch-over temperature is never below 0 °C
                EXPECT_EQ(m_seite->GetTVT(), std::max(0, m_seite->GetMinDimPunktTemp()));
            } else {
                EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{7715});
                EXPECT_FALSE(m_seite->onWizardFinish());
                EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{7715, 6573}));
            }
            return false;
        });
    }
}

// Sets the stored values in the records and hands the typed ones to the
// wizard's collection of the next run.
class DimPageWizardWerteTest : public DimPageTest
{
protected:
    void Setze(const std::vector<Wert>& werte)
    {
        m_wizardWerte.clear();
        for (const Wert& w : werte) {
            if (w.quelle)
                m_doc->GetWQuelle(true)->set(w.id, static_cast<const CKVXVariant&>(w.gespeichert), 0);
            else
                m_doc->GetHaus().set(w.id, static_cast<const CKVXVariant&>(w.gespeichert), 0);
            const CKVXString section =
                w.quelle ? m_doc->GetWQuelle(true)->GetName() : m_doc->GetHaus().GetName();
            m_wizardWerte.push_back({section, w.id, w.getippt});
        }
    }
};

// A heat pump taken from the design-point dialog is sized on the house as
// the wizard's pages left it: its design values are those of the typed heat
// load, and its maximum flow temperature (60 °C) is tested against the typed
// heating flow (3375 and 5743 when it is too low), whatever is stored.
TEST_F(DimPageWizardWerteTest, AHeatPumpFromTheDesignPointDialogIsSizedOnTheWizardsHouse)
{
    struct Fall
    {
        const char* name;
        std::vector<Wert> werte;
        std::vector<unsigned int> meldungen;
    };
    const Fall faelle[] = {
        {"heat load typed", {{false, idNormwaermeBedarf, CKVXwert(10.0f), CKVXwert(14.5f)}}, {}},
        {"heating flow of 70 °C typed",
         {{false, idHeizVorlauf, CKVXwert(54.9f), CKVXwert(70.0f)}},
         {0, 5743}},
        {"heating flow of 70 °C stored, 54.9 °C typed",
         {{false, idHeizVorlauf, CKVXwert(70.0f), CKVXwert(54.9f)}},
         {}},
    };
    m_kandidaten.punkt = {2197, -3, 0, S(u"Pompa A")};
    // The page's figures after the heat pump was taken.
    struct Gezeigt
    {
        std::u16string dimDaten;
        QString flaeche, bohrtiefe;
    };
    const auto lauf = [&](const std::vector<unsigned int>& meldungen) {
        Gezeigt g;
        messages().reset();
        messages().answer(1, static_cast<int>(meldungen.size()));
        Wizard([&](testing_support::UiDriver& fahrer) {
            fahrer.choose(vorlage159::Betriebsweise, 0);
            fahrer.click(vorlage159::DimPunktKnopf);
            EXPECT_EQ(m_seite->GetWPAuswahl().m_str, u"Pompa A");
            g = {m_seite->GetDimDaten().m_str, fahrer.text(vorlage159::GesamtFlaeche),
                 fahrer.text(vorlage159::Bohrtiefe)};
            return false;
        });
        EXPECT_EQ(meldungsIds(), meldungen);
        return g;
    };
    std::vector<std::u16string> referenzen;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The reference: the typed values stored, nothing typed.
        std::vector<Wert> gespeichert;
        for (const Wert& w : f.werte)
            gespeichert.push_back({w.quelle, w.id, w.getippt, w.getippt});
        Setze(gespeichert);
        m_wizardWerte.clear();
        const Gezeigt soll = lauf(f.meldungen);
        Setze(f.werte);
        const Gezeigt ist = lauf(f.meldungen);
        EXPECT_EQ(ist.dimDaten, soll.dimDaten);
        EXPECT_EQ(ist.flaeche, soll.flaeche);
        EXPECT_EQ(ist.bohrtiefe, soll.bohrtiefe);
        referenzen.push_back(soll.dimDaten);
    }
    // The typed heat load does change the design output.
    Setze({{false, idNormwaermeBedarf, CKVXwert(10.0f), CKVXwert(10.0f)},
           {false, idHeizVorlauf, CKVXwert(54.9f), CKVXwert(54.9f)}});
    m_wizardWerte.clear();
    EXPECT_NE(lauf({}).dimDaten, referenzen.front());
}

// The finish checks the hot water and the heat load of the house as the
// wizard's pages left them against the operating mode, since that is what it
// stores: a refusal (5617) writes nothing, a pass stores the typed values.
TEST_F(DimPageWizardWerteTest, TheFinishChecksTheWizardsHotWaterAndHeatLoad)
{
    struct Fall
    {
        const char* name;
        std::vector<Wert> werte;
        bool fertig;
        const char16_t* wwAufPlatte;
    };
    const Fall faelle[] = {
        {"hot water 3 typed, none stored", {{false, idWWmitWP, CKVXwert(0), CKVXwert(3)}}, false, nullptr},
        {"hot water 3 stored, none typed", {{false, idWWmitWP, CKVXwert(3), CKVXwert(0)}}, true, u"0"},
        {"no heat load typed",
         {{false, idNormwaermeBedarf, CKVXwert(10.0f), CKVXwert(0.05f)},
          {false, idWWmitWP, CKVXwert(0), CKVXwert(0)}},
         false,
         nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Setze(f.werte);
        const std::string vorher = dateiBytes();
        messages().reset();
        messages().answer(1);
        bool fertig = !f.fertig;
        Wizard([&](testing_support::UiDriver& fahrer) {
            fahrer.choose(vorlage159::Betriebsweise, 5);
            fahrer.click(vorlage159::WPTypSole);
            fahrer.choose(vorlage159::Liste, 0);
            fahrer.click(vorlage159::Sonde);
            fertig = m_seite->onWizardFinish();
            return fertig;
        });
        EXPECT_EQ(fertig, f.fertig);
        if (f.fertig) {
            EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3649});
            EXPECT_EQ(vonPlatte(u"Dom A", u"WWmitWP"), f.wwAufPlatte);
            EXPECT_EQ(vonPlatte(u"Quelle A_(1)", u"BetrWeiseIdx"), u"5");
        } else {
            EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{5617});
            EXPECT_EQ(dateiBytes(), vorher) << "nothing written";
        }
    }
}

// A hybrid kind is refused (6572) when the heat pump makes the hot water as
// the wizard's hot-water page left it, and allowed when it does not there,
// whatever is stored.
TEST_F(DimPageWizardWerteTest, AHybridKindLooksAtTheWizardsHotWater)
{
    m_anwendung.sprachCode = 0;
    struct Fall
    {
        const char* name;
        int gespeichert;
        int getippt;
        std::vector<unsigned int> meldungen;
        int hybrid;
        int betriebsweise;
    };
    const Fall faelle[] = {
        {"hot water by the heat pump typed", 0, 1, {6572}, 0, 0},
        {"hot water by the heat pump stored, typed away", 1, 0, {}, 1, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Setze({{false, idWWmitWP, CKVXwert(f.gespeichert), CKVXwert(f.getippt)}});
        messages().reset();
        messages().answer(1, static_cast<int>(f.meldungen.size()));
        Wizard([&](testing_support::UiDriver& fahrer) {
            fahrer.choose(vorlage159::Betriebsweise, 0);
            fahrer.choose(vorlage159::Hybrid, 1);
            EXPECT_EQ(meldungsIds(), f.meldungen);
            EXPECT_EQ(fahrer.value(vorlage159::Hybrid), f.hybrid);
            EXPECT_EQ(m_seite->GetBetriebsweise(), f.betriebsweise);
            return false;
        });
    }
}

// A mode with a design point needs the weather place as the wizard's house
// page left it (3166 and the monovalent mode without one), whatever is stored.
TEST_F(DimPageWizardWerteTest, AModeWithADesignPointLooksAtTheWizardsWeatherPlace)
{
    struct Fall
    {
        const char* name;
        const char16_t* gespeichert;
        const char16_t* getippt;
        std::vector<unsigned int> meldungen;
        int betriebsweise;
    };
    const Fall faelle[] = {
        {"weather place typed away", u"Wetter Test", u"", {3166}, 1},
        {"weather place typed, none stored", u"", u"Wetter Test", {}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Setze({{false, idWetterort, CKVXwert(S(f.gespeichert)), CKVXwert(S(f.getippt))}});
        messages().reset();
        messages().answer(1, static_cast<int>(f.meldungen.size()));
        Wizard([&](testing_support::UiDriver& fahrer) {
            fahrer.choose(vorlage159::Betriebsweise, 2);
            EXPECT_EQ(meldungsIds(), f.meldungen);
            EXPECT_EQ(fahrer.value(vorlage159::Betriebsweise), f.betriebsweise);
            EXPECT_EQ(fahrer.isVisible(vorlage159::DimPunkt), f.betriebsweise != 1);
            return false;
        });
    }
}

// The page takes the first source as the wizard's heat-source page left it:
// its operating mode, the kinds its own source temperatures allow, its probe
// pipe and probe type; and its soil decides which variants can be chosen.
TEST_F(DimPageWizardWerteTest, ThePageTakesTheWizardsSource)
{
    const std::u16string boeden = u"[BodenArten]\n"
                                  u"BodenArt1=Glina\n"
                                  u"BodenArt2=Sonda 50 W/m_(bib)\n"
                                  u"BodenArt3=Kolektor 25 W/m²_(bib)\n";
    m_doc.reset();
    oeffne(dokument_testing::benutzerDaten(boeden), dim_testing::bibliothek());
    m_doc.emplace(m_fenster, m_umgebung);
    ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
    struct Fall
    {
        const char* name;
        std::vector<Wert> werte;
        int betriebsweise;
        bool sole, luft;
        const char* rohrText;
        int sondenTyp;
    };
    const Fall faelle[] = {
        {"operating mode, pipe and probe type typed",
         {{true, idBetrWeiseIdx, CKVXwert(0), CKVXwert(2)},
          {true, idRohrAussen, CKVXwert(32.0f), CKVXwert(25.0f)},
          {true, idSondenart, CKVXwert(0), CKVXwert(2)}},
         2,
         true,
         true,
         "25",
         1},
        {"own temperatures of an air source typed",
         {{true, idUserQuellTemp, CKVXwert(0), CKVXwert(1)},
          {true, idQuellMediumIdx, CKVXwert(0), CKVXwert(2)}},
         0,
         false,
         true,
         "32",
         0},
        {"own temperatures stored, typed away",
         {{true, idUserQuellTemp, CKVXwert(1), CKVXwert(0)},
          {true, idQuellMediumIdx, CKVXwert(2), CKVXwert(0)}},
         0,
         true,
         true,
         "32",
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<Wert> werte = {{true, idBetrWeiseIdx, CKVXwert(0), CKVXwert(0)},
                                   {true, idRohrAussen, CKVXwert(32.0f), CKVXwert(32.0f)},
                                   {true, idSondenart, CKVXwert(0), CKVXwert(0)},
                                   {true, idUserQuellTemp, CKVXwert(0), CKVXwert(0)},
                                   {true, idQuellMediumIdx, CKVXwert(0), CKVXwert(0)}};
        werte.insert(werte.end(), f.werte.begin(), f.werte.end());
        Setze(werte);
        messages().reset();
        Wizard([&](testing_support::UiDriver& fahrer) {
            EXPECT_EQ(fahrer.value(vorlage159::Betriebsweise), f.betriebsweise);
            EXPECT_EQ(fahrer.isEnabled(vorlage159::WPTypSole), f.sole);
            EXPECT_EQ(fahrer.isEnabled(vorlage159::WPTypLuft), f.luft);
            EXPECT_EQ(fahrer.text(vorlage159::SondenRohr).toStdString(), f.rohrText);
            EXPECT_EQ(fahrer.value(vorlage159::SondenTyp), f.sondenTyp);
            return false;
        });
    }

    // The soil: a library entry with its extraction per area allows no
    // probes, one per metre no flat collector.
    struct Boden
    {
        const char* name;
        const char16_t* gespeichert;
        const char16_t* getippt;
        bool sonde, kollektor;
    };
    const Boden boeden2[] = {
        {"per area typed", u"Glina", u"Kolektor 25 W/m²_(bib)", false, true},
        {"per metre typed", u"Glina", u"Sonda 50 W/m_(bib)", true, false},
        {"per area stored, an ordinary soil typed", u"Kolektor 25 W/m²_(bib)", u"Glina", true, true},
    };
    for (const Boden& b : boeden2) {
        SCOPED_TRACE(b.name);
        Setze({{true, idBoden1, CKVXwert(S(b.gespeichert)), CKVXwert(S(b.getippt))},
               {true, idUserQuellTemp, CKVXwert(0), CKVXwert(0)},
               {true, idQuellMediumIdx, CKVXwert(0), CKVXwert(0)}});
        messages().reset();
        Wizard([&](testing_support::UiDriver& fahrer) {
            fahrer.click(vorlage159::WPTypSole);
            EXPECT_EQ(m_seite->GetWPAuswahl().m_str, u"Pompa A");
            EXPECT_EQ(fahrer.isEnabled(vorlage159::Sonde), b.sonde);
            EXPECT_EQ(fahrer.isEnabled(vorlage159::SondenAnzahl), b.sonde);
            EXPECT_EQ(fahrer.isEnabled(vorlage159::Kollektor), b.kollektor);
            EXPECT_EQ(fahrer.isEnabled(vorlage159::KollRohr), b.kollektor);
            return false;
        });
    }
}

} // namespace

} // namespace DimPage_test
