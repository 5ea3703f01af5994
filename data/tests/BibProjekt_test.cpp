// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped library alone, with an empty user database: the start-up's
// completeness check finds every kind of record, and the library's projects
// open in a document whose yearly evaluation, VDI 4650 factor and the
// report's answers of the yearly results run.
#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "core/testing/KernFakes.h"
#include "document/DokumentReport.h"
#include "document/DokumentVDI4650.h"
#include "document/JahresArbeitszahl.h"
#include "document/JahresErgebnisAnzeige.h"
#include "document/JahresWerte.h"
#include "document/OrbentaDoc.h"
#include "document/ReportAntworten.h"
#include "document/testing/dokument_testing.h"
#include "model/KVXdatenProvider2.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BibProjekt_test {

namespace {

using testing_support::messages;

CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

std::vector<std::u16string> liste(TOrbentaListID id)
{
    CKVXStringArray out;
    CKVXdatenProvider::get().getListe(out, id, 1, nullptr, 1);
    return out.items();
}

// The application as the program sets it up over the shipped library: the
// option defaults name the library's default places and the first tariff,
// and the heat-pump and tariff lists are the library's.
class BibAnwendung : public testing_support::FakeAnwendung
{
public:
    BibAnwendung()
    {
        optionen.AddStringOption(1261, S(u"DefKlimaort"), GetStdKlimaOrt(), 1);
        optionen.AddStringOption(1262, S(u"DefBodenort"), GetStdBodenOrt(), 1);
        optionen.AddStringOption(1294, S(u"DefTarif"), S(liste(lidTarife).front()), 1);
        optionen.AddStringOption(1300, S(u"NameZET"), S(u"Pellet"), 1);
        optionen.AddStringOption(1305, S(u"Wirtschaft"), S(u""), 1);
        optionen.AddStringOption(1311, S(u"BKostenDaten"), S(u""), 1);
        optionen.AddLongOption(1265, S(u"WarnQTemp1"), 0, 1);
        optionen.AddLongOption(1266, S(u"WarnVorlauf1"), 0, 1);
        optionen.AddLongOption(1362, S(u"WarnKeinHeizen"), 0, 1);
        optionen.AddLongOption(1302, S(u"GrenzErdT"), 25, 1);
        optionen.AddLongOption(1301, S(u"WarnSTuSolar"), 0, 1);
        optionen.AddLongOption(1314, S(u"WPLaufzeit"), 8760, 1);
        sprachCode = 13;
        mitDokument = true;
        rohrMaterial = GetRohrMaterialPE();
        pumpen = liste(lidWPumpen);
        tarife = liste(lidTarife);
    }
};

class BibProjektTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dateien = std::make_unique<testing_support::DataFiles>(
            u"", testing_support::textOnDisk(std::filesystem::path(MULDREX_BIB_FILE)));
        InitGlobaleTexte();
        m_anwendung.emplace();
        m_anwendungInstalliert.emplace(&*m_anwendung);
        messages().reset();
    }

    void TearDown() override
    {
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_dateien.reset();
    }

    std::unique_ptr<testing_support::DataFiles> m_dateien;
    std::optional<BibAnwendung> m_anwendung;
    std::optional<CSetzeAnwendung> m_anwendungInstalliert;
    dokument_testing::FakeFenster m_fenster;
    dokument_testing::FakeUmgebung m_umgebung;
};

// The nine lists of the start-up's completeness check, read as it reads them
// (library and user database, display filter on): none may be empty.
TEST_F(BibProjektTest, TheCompletenessCheckFindsEveryKindOfRecord)
{
    const struct
    {
        const char* name;
        TOrbentaListID id;
    } listen[] = {
        {"projects", lidProjekte},
        {"antifreeze media", lidFrostschutzMittel},
        {"pipe materials", lidMaterialienAbs},
        {"tariffs", lidTarife},
        {"heat pumps", lidWPumpen},
        {"houses", lidHaeuser},
        {"heat sources", lidWQuellen},
        {"climate places", lidKlimaorte},
        {"sunshine places", lidSonnenorte},
    };
    for (const auto& l : listen) {
        SCOPED_TRACE(l.name);
        EXPECT_FALSE(liste(l.id).empty());
    }
    // The default heat pump is the first that is no VDI 4650 reference twin,
    // and it is a real one, not the sample.
    const auto pumpen = liste(lidWPumpen);
    const auto erste = std::find_if(pumpen.begin(), pumpen.end(), [](const std::u16string& n) {
        const auto stelle = n.find(u"_VDI4650");
        return stelle == std::u16string::npos || stelle == 0;
    });
    ASSERT_NE(erste, pumpen.end());
    EXPECT_EQ(erste->find(u"demo_heat_pump"), std::u16string::npos);
}

// An empty user database takes the cost and CO2 defaults of the library.
TEST_F(BibProjektTest, TheLibrarysOptionsAreTheDefaultsOfAnEmptyUserDatabase)
{
    const testing_support::FakeUmgebung umgebung;
    const CSetzeOptionenUmgebung umgebungInstalliert(&umgebung);
    COptionsManager optionen;
    optionen.LoadOptions();
    float co2 = 0.0f;
    EXPECT_FLOAT_EQ(optionen.GetFloatWert(1357, co2), 0.597f) << "electricity";
    EXPECT_FLOAT_EQ(optionen.GetFloatWert(1358, co2), 0.202f) << "gas";
    EXPECT_FLOAT_EQ(optionen.GetFloatWert(1359, co2), 0.267f) << "oil";
    CKVXString kosten;
    optionen.GetStringWert(1311, kosten);
    // The first entry prices the electricity of the boilers' circulation
    // pumps in the cost comparison: the household's price, not free.
    EXPECT_EQ(kosten.m_str, u"110#100#52#85#32#95#31#85#70#100#110#100#");
    std::uint32_t land = 0;
    EXPECT_EQ(optionen.GetLongWert(1339, land), 22u) << "Poland first in the location dialogs";
    std::uint32_t wartung = 0;
    EXPECT_EQ(optionen.GetLongWert(1335, wartung), 250u);
    // Every amount of this edition is in złoty: the currency switch says so.
    std::uint32_t euro = 1;
    EXPECT_EQ(optionen.GetLongWert(1268, euro), 0u) << "amounts in euro";
}

// A report for which the user chose no viewer opens with the desktop's
// program for HTML: the viewer stays empty even where a program for ".doc"
// files is installed. A choice the user stored stays as it was.
TEST_F(BibProjektTest, AReportOpensInTheDesktopsProgramForHtmlUnlessTheUserChoseAnother)
{
    struct Fall
    {
        const char* name;
        std::u16string benutzer;
        std::uint32_t rmw;
        std::u16string betrachter;
    };
    const Fall faelle[] = {
        {"a new user: the desktop's program", u"", 0, u""},
        {"a user who chose the word processor keeps it", u"[Optionen]\nRMW=1\n", 1, u"/usr/bin/fakeoffice"},
        {"a user who chose a program keeps it", u"[Optionen]\nReportApp=/usr/bin/okular\n", 0,
         u"/usr/bin/okular"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_dateien.reset();
        m_dateien = std::make_unique<testing_support::DataFiles>(
            fall.benutzer, testing_support::textOnDisk(std::filesystem::path(MULDREX_BIB_FILE)));
        m_anwendungInstalliert.emplace(&*m_anwendung);
        const testing_support::FakeUmgebung umgebung;
        const CSetzeOptionenUmgebung umgebungInstalliert(&umgebung);
        COptionsManager optionen;
        optionen.LoadOptions();
        std::uint32_t rmw = 7;
        EXPECT_EQ(optionen.GetLongWert(1354, rmw), fall.rmw);
        CKVXString betrachter;
        optionen.GetStringWert(1259, betrachter);
        EXPECT_EQ(platform::toUtf8(betrachter.m_str), platform::toUtf8(fall.betrachter));
    }
}

struct ProjektFall
{
    const char* name;
    const char16_t* projekt;
    // The plausible seasonal performance factor of the kind.
    float minJAZ;
    float maxJAZ;
};

TEST_F(BibProjektTest, TheLibraryProjectsEvaluateWithAPlausibleSeasonalFactor)
{
    const ProjektFall faelle[] = {
        {"brine probes", u"Przykład - dom z sondami pionowymi (bib)", 3.5f, 5.0f},
        // Szczecin's -16 °C is a Polish design temperature, which VDI 4650
        // reads at the air table's -10 °C row: up to 4.5 there.
        {"outdoor air", u"Przykład - dom z pompą powietrzną (bib)", 2.7f, 4.5f},
    };
    ASSERT_EQ(liste(lidProjekte).size(), std::size(faelle));
    for (const ProjektFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        auto doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(doc->OnOpenDocument(fall.projekt));
        int quelleOK = -1;
        EXPECT_TRUE(doc->CheckProjektDaten(quelleOK, true, false));
        EXPECT_EQ(quelleOK, 1);

        COrbentaErgebnisse e;
        CAuswertDaten d;
        float strom[12] = {};
        doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
        // Heat-pump heating and hot-water heat of the year, positions from 1.
        EXPECT_GT(d.Wert(7), 10000.0f);
        EXPECT_GT(d.Wert(8), 1000.0f);
        CKVXString erklaerung;
        const float jahr = BerechneJAZ(d, true, true, 0, false, false, false, false, 1, 0, erklaerung, 0,
                                       false, false, false);
        EXPECT_GE(jahr, fall.minJAZ);
        EXPECT_LE(jahr, fall.maxJAZ);

        // Opening, the check and the year show nothing.
        for (const auto& r : messages().records())
            ADD_FAILURE() << "message " << r.textId << " " << platform::toUtf8(r.location) << ": "
                          << platform::toUtf8(r.text);

        // The guideline's calculation may note that it takes a source
        // temperature at the edge of its range; it must not fail.
        messages().reset();
        messages().answerAllWithDefault();
        float heizung = 0.0f, warmwasser = 0.0f;
        std::uint8_t w1 = 0, w2 = 0, w3 = 0;
        float vdi = 0.0f;
        EXPECT_NO_THROW(vdi = CDokumentVDI4650(*doc).BerechneJAZnachVDI4650(heizung, warmwasser, w1, w2, w3));
        EXPECT_GE(vdi, fall.minJAZ);
        EXPECT_LE(vdi, fall.maxJAZ);
        for (const auto& r : messages().records())
            EXPECT_EQ(r.style & platform::msg::IconMask, platform::msg::IconInformation)
                << platform::toUtf8(r.text);
    }
}

// The yearly results warn when the heat pump runs longer in the year than the
// option allows (the program's default is 2,000 hours), and only then. The
// shipped projects are real houses of 8 kW, whose heat pumps run longer than
// that, so a new user sees the warning with its limit.
TEST_F(BibProjektTest, TheYearlyResultsWarnOfTheRunningTimeExactlyAboveTheOptionsHours)
{
    const std::u16string projekte[] = {u"Przykład - dom z sondami pionowymi (bib)",
                                       u"Przykład - dom z pompą powietrzną (bib)"};
    const long grenzen[] = {2000, 8760};
    for (const std::u16string& projekt : projekte) {
        SCOPED_TRACE(platform::toUtf8(projekt));
        auto doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(doc->OnOpenDocument(projekt.c_str()));
        COrbentaErgebnisse e;
        CAuswertDaten d;
        float strom[12] = {};
        doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
        // Running hours for heating and for hot water, positions from 1.
        const float stunden = d.Wert(3) + d.Wert(4);
        EXPECT_GT(d.Wert(3), 0.0f);
        EXPECT_LT(stunden, 8760.0f);
        // Both shipped houses need a little more than 2,000 hours (about
        // 1,700 for heating and 300 to 350 for hot water).
        EXPECT_GT(stunden, 2000.0f);
        EXPECT_LT(stunden, 2200.0f);
        for (const long grenze : grenzen) {
            SCOPED_TRACE(grenze);
            m_anwendung->optionen.SetLongWert(1314, grenze);
            messages().reset();
            messages().answerAllWithDefault();
            int gezeigt = 0;
            float gezeigteStunden = -1.0f;
            m_fenster.zeigeFenster = [&](const CFensterAnzeige& anzeige) {
                ++gezeigt;
                if (const auto* jahr = anzeige.Als<CJahresErgebnisAnzeige>())
                    gezeigteStunden = jahr->daten.Wert(3) + jahr->daten.Wert(4);
                return CKVXString();
            };
            doc->ZeigeJahresErgebnisse();
            m_fenster.zeigeFenster = nullptr;
            EXPECT_EQ(gezeigt, 1);
            EXPECT_FLOAT_EQ(gezeigteStunden, stunden) << "the dialog shows the hours the warning compared";
            // The warning is the formatted text of 3174, shown with the
            // information icon before the dialog.
            CKVXString erwartet;
            erwartet.Format(3174u, grenze);
            std::vector<std::u16string> warnungen;
            for (const auto& r : messages().records())
                if (r.text == erwartet.m_str) {
                    warnungen.push_back(r.text);
                    EXPECT_EQ(r.style & platform::msg::IconMask, platform::msg::IconInformation);
                }
            EXPECT_EQ(warnungen.size(), stunden > static_cast<float>(grenze) ? 1u : 0u)
                << stunden << " h of running time against " << grenze << " h";
        }
    }
}

// The report's answers of the yearly results, row by row of their table, on
// each library project: a row of named yearly values answers their sum from
// the project's own yearly result record, a row of other answers their sum
// (or the first as a share of the second), and the names mean what the
// evaluation's monthly results say.
TEST_F(BibProjektTest, TheReportsYearlyAnswersAreTheNamedFiguresOfTheProjectsYear)
{
    using W = EJahresWert;
    using A = CReportAntworten;
    const auto& tabelle = A::GetErgebnisTabelle();
    ASSERT_FALSE(tabelle.empty());
    for (std::size_t i = 1; i < tabelle.size(); ++i)
        EXPECT_LT(tabelle[i - 1].id, tabelle[i].id) << "rows sorted by id, each id once";
    const std::u16string projekte[] = {u"Przykład - dom z sondami pionowymi (bib)",
                                       u"Przykład - dom z pompą powietrzną (bib)"};
    for (const std::u16string& projekt : projekte) {
        SCOPED_TRACE(platform::toUtf8(projekt));
        messages().reset();
        messages().answerAllWithDefault();
        auto doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(doc->OnOpenDocument(projekt.c_str()));
        COrbentaErgebnisse e;
        CAuswertDaten d;
        float strom[12] = {};
        doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);

        // The names against the months they add up (2e-4 relative: the
        // months are added in another order).
        const auto nahe = [](float erwartet, float wert, const char* name) {
            EXPECT_NEAR(wert, erwartet, 2e-4f * std::max(1.0f, std::fabs(erwartet))) << name;
        };
        using E = COrbentaErgebnisse;
        nahe(e.Summe(E::HeizQuellEnergie), JahresWert(d, W::QuellEnergieHeizung), "source energy, heating");
        nahe(e.Summe(E::WWQuellEnergie), JahresWert(d, W::QuellEnergieWW), "source energy, hot water");
        nahe(e.Summe(E::HeizLaufzeit), JahresWert(d, W::LaufzeitHeizung), "running time, heating");
        nahe(e.Summe(E::WWLaufzeit), JahresWert(d, W::LaufzeitWW), "running time, hot water");
        nahe(e.Summe(E::HeizStrom), JahresWert(d, W::StromHeizung), "electricity, heating");
        nahe(e.Summe(E::WWStrom), JahresWert(d, W::StromWW), "electricity, hot water");
        nahe(e.Summe(E::WWZusatz), JahresWert(d, W::ZusatzWW), "second generator, hot water");
        nahe(e.Summe(E::WWEnergie) - e.Summe(E::WWZusatz), JahresWert(d, W::WaermeWW), "heat-pump hot water");
        nahe(e.Summe(E::SolarHeizGenutzt), JahresWert(d, W::SolarHeizung), "solar heating");
        nahe(e.Summe(E::SolarWWGenutzt), JahresWert(d, W::SolarWW), "solar hot water");
        ASSERT_GT(JahresWert(d, W::WaermeHeizung), 10000.0f) << "the house needs heat";

        int summen = 0;
        for (const A::TErgebnisAntwort& zeile : tabelle) {
            SCOPED_TRACE(zeile.id);
            const CKVXVariant antwort = doc->GetReport().GetReportWert(zeile.id);
            switch (zeile.art) {
            case A::EAntwortArt::Summe: {
                ASSERT_FALSE(zeile.summe.empty());
                float erwartet = 0.0f;
                for (std::size_t i = 0; i < zeile.summe.size(); ++i) {
                    const float wert = d.Wert(static_cast<int>(zeile.summe[i].wert));
                    const float term = zeile.summe[i].abziehen ? -wert : wert;
                    erwartet = i == 0 ? term : erwartet + term;
                }
                ASSERT_TRUE(antwort.IsFloat());
                EXPECT_FLOAT_EQ(antwort.GetFloatVal(), erwartet);
                ++summen;
                break;
            }
            case A::EAntwortArt::Teile:
            case A::EAntwortArt::Anteil: {
                ASSERT_GE(zeile.teile.size(), 2u);
                std::vector<float> teile;
                for (const unsigned int teil : zeile.teile) {
                    const CKVXVariant wert = doc->GetReport().GetReportWert(teil);
                    ASSERT_TRUE(wert.IsFloat()) << teil;
                    teile.push_back(wert.GetFloatVal());
                }
                float erwartet = 0.0f;
                if (zeile.art == A::EAntwortArt::Anteil) {
                    ASSERT_EQ(teile.size(), 2u);
                    erwartet = teile[1] == 0.0f ? 0.0f : std::min(100.0f, 100.0f * teile[0] / teile[1]);
                } else {
                    for (std::size_t i = 0; i < teile.size(); ++i)
                        erwartet = i == 0 ? teile[i] : erwartet + teile[i];
                }
                ASSERT_TRUE(antwort.IsFloat());
                EXPECT_FLOAT_EQ(antwort.GetFloatVal(), erwartet);
                break;
            }
            case A::EAntwortArt::Null:
                ASSERT_TRUE(antwort.IsUInt());
                EXPECT_EQ(antwort.GetUIntVal(), 0u);
                break;
            case A::EAntwortArt::Funktion:
                EXPECT_NE(zeile.funktion, nullptr);
                // Every computed answer of the evaluated year answers something.
                if (!zeile.ohneAuswertung) {
                    EXPECT_FALSE(antwort.IsEmptyVal());
                }
                break;
            }
        }
        EXPECT_GT(summen, 20);
    }
}

} // namespace

} // namespace BibProjekt_test
