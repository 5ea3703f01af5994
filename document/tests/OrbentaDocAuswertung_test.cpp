// SPDX-License-Identifier: GPL-3.0-or-later
// The document's yearly evaluation through its open path: projects opened by
// name from literal data files, the central check, the yearly values against
// the engine's own evaluation and values worked by hand, and broken projects.
#include "document/DokumentAuslegungswerte.h"
#include "document/OrbentaDoc.h"
#include "document/testing/auswert_dokument_testing.h"
#include "document/testing/dokument_testing.h"
#include "document/testing/fenster_testing.h"
#include "engine/AuswertManager.h"
#include "engine/testing/AuswertDaten.h"
#include "model/ModellHooks.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrbentaDocAuswertung_test {

namespace {

using namespace auswert_testing;
using dokument_testing::FakeFenster;
using dokument_testing::FakeUmgebung;
using testing_support::messages;

struct Meldung
{
    unsigned int textId;
    std::u16string kontext;
};

// Runs a call that must end in the user exception after showing exactly these
// messages, in this order; each is answered with OK.
void erwarteFehler(const std::vector<Meldung>& erwartet, const std::function<void()>& aufruf)
{
    const std::size_t vorher = messages().records().size();
    messages().answer(1, static_cast<int>(erwartet.size()));
    EXPECT_THROW(aufruf(), platform::UserException);
    const auto& records = messages().records();
    ASSERT_EQ(records.size() - vorher, erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(records[vorher + i].textId, erwartet[i].textId) << "message " << i;
        EXPECT_EQ(records[vorher + i].location, erwartet[i].kontext) << "message " << i;
    }
}

// Relative tolerance of sums of float months (kWh, h).
constexpr double kRelativ = 1e-5;

void erwarteRelativ(double erwartet, double ist, const char* was)
{
    EXPECT_NEAR(ist, erwartet, kRelativ * std::max(1.0, std::fabs(erwartet))) << was;
}

// The auxiliary pumps of the projects: brine pump 100 W, heating circulation
// pump 50 W running 5000 h a year, additional pumps 10 W.
const std::u16string kPumpen = u"LeistungSP2=100\nLeistungHUP2=50\nLaufzeitHUP=5000\nZusPumpen=10\n";

// Two brine heat pumps big enough for the house with its hot water: "WP Sole"
// of the engine's data files with 1.6 and 2 times its outputs (same COP).
std::u16string grosseSolePumpen()
{
    return wpAbschnitt(u"WP Sole B", u"MedienTyp=0\n",
                       {u"4.000/2.500/-5/9.600/8.000/2.400/3.200/7.200/4.800/55/58/0/",
                        u"5.000/3.000/0/12.000/10.560/2.400/3.520/9.600/7.040/55/60/0/",
                        u"6.250/4.000/5/16.000/14.080/2.560/3.520/13.440/10.560/55/62/0/",
                        u"7.000/4.500/15/19.200/16.000/2.720/3.520/16.480/12.480/55/62/0/"}) +
           wpAbschnitt(u"WP Sole C", u"MedienTyp=0\n",
                       {u"4.000/2.500/-5/12.000/10.000/3.000/4.000/9.000/6.000/55/58/0/",
                        u"5.000/3.000/0/15.000/13.200/3.000/4.400/12.000/8.800/55/60/0/",
                        u"6.250/4.000/5/20.000/17.600/3.200/4.400/16.800/13.200/55/62/0/",
                        u"7.000/4.500/15/24.000/20.000/3.400/4.400/20.600/15.600/55/62/0/"});
}

// A brine heat pump on a probe field with hot water by the heat pump; two
// probes of 150 m pass the field's design test.
std::u16string soleProjekt()
{
    return haus(u"Haus WW", u"Testort (PL)", u"1") + kombi(u"Sonde A", false) +
           quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n") +
           projekt(u"Sole A", u"Haus WW", u"Sonde A", u"WP Sole B", u"Tarif Frei") + kPumpen +
           grosseSolePumpen();
}

// Outdoor air behind 2 blocked hours a day, mono-energetic with its design
// point at -5 °C, where the heat pump ("WP Luft" of the engine's data files
// with twice its outputs) covers the design output; at the -10 °C days below
// it a second generator heats. Defrosting is computed.
std::u16string luftProjekt()
{
    return haus(u"Haus ohne WW", u"Testort (PL)", u"0") + kombi(u"Luft A", false) +
           quelle(u"Luft A_(1)", 2, 0, u"") +
           projekt(u"Luft P", u"Haus ohne WW", u"Luft A", u"WP Luft B", u"Tarif Sperre") + kPumpen +
           u"BerechAT=1\n" +
           wpAbschnitt(u"WP Luft B", u"MedienTyp=1\nMinLuftTemp=-20\n",
                       {u"2.000/1.500/-15/6.000/5.200/3.000/3.400/3.000/1.800/55/50/0/",
                        u"2.500/1.800/-7/8.000/7.000/3.200/3.800/4.800/3.200/55/55/0/",
                        u"3.500/2.500/2/11.200/10.000/3.200/4.000/8.000/6.000/55/58/0/",
                        u"4.500/3.000/7/14.400/12.600/3.200/4.200/11.200/8.400/55/60/0/",
                        u"5.000/3.500/20/16.000/14.000/3.200/4.000/12.800/10.000/55/60/0/"});
}

// Ground water at 10 °C behind an intermediate heat exchanger whose pump is
// not given.
std::u16string wasserProjekt()
{
    return haus(u"Haus WW", u"Testort (PL)", u"1") + kombi(u"Wasser A", false) +
           quelle(u"Wasser A_(1)", 3, 1, u"WasserTemp=10\nZwkWt=1\n") +
           projekt(u"Wasser P", u"Haus WW", u"Wasser A", u"WP Wasser", u"Tarif Frei") + kPumpen;
}

class DokumentAuswertung : public dokument_testing::AuswertDokumentTest
{
protected:
    // What opening says stays for the tests to read.
    DokumentAuswertung() : AuswertDokumentTest({u"WP Sole B", u"WP Sole C", u"WP Leer", u"WP Luft B"}, false)
    {}

    dokument_testing::FensterAufzeichnung m_anzeigen{m_fenster};
};

// The engine's evaluation of the same project's components, loaded apart
// from the document.
TMonatsErgebnisse engineErgebnisse(std::u16string_view projektName)
{
    Projekt p = ladeProjekt(projektName);
    CAuswertManager manager;
    manager.InitAuswertung(0, p.komponenten(), 0.0f);
    manager.DoAuswertung();
    TMonatsErgebnisse block{};
    manager.GetErgebnisse(block);
    return block;
}

struct JahresFall
{
    const char* name;
    std::u16string daten;
    const char16_t* projekt;
    bool luft;
    bool zwischenkreis;
};

TEST_F(DokumentAuswertung, TheYearMatchesTheEngineAndTheValuesWorkedByHand)
{
    const JahresFall faelle[] = {
        {"brine probe field with hot water", soleProjekt(), u"Sole A", false, false},
        {"air with blocking times and a second generator", luftProjekt(), u"Luft P", true, false},
        {"ground-water pump behind an intermediate exchanger", wasserProjekt(), u"Wasser P", false, true},
    };
    for (const JahresFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneMit(fall.daten);
        auto doc = oeffneDokument(fall.projekt);
        int quelleOK = -1;
        ASSERT_TRUE(doc->CheckProjektDaten(quelleOK, true, false));
        EXPECT_EQ(quelleOK, 1);
        EXPECT_TRUE(messages().records().empty());

        COrbentaErgebnisse e;
        CAuswertDaten d;
        float strom[12] = {};
        doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
        EXPECT_TRUE(messages().records().empty());

        // Every monthly array is the engine's own.
        const TMonatsErgebnisse engine = engineErgebnisse(fall.projekt);
        for (std::size_t a = 0; a < engine.size(); ++a)
            for (int m = 0; m < 12; ++m)
                EXPECT_EQ(e.Wert(static_cast<COrbentaErgebnisse::EArray>(a), m),
                          engine[a][static_cast<std::size_t>(m)])
                    << "array " << a << " month " << m;

        using E = COrbentaErgebnisse;
        double heizWP = 0.0, zusatz = 0.0, laufzeit = 0.0, hausHeizung = 0.0;
        for (int m = 0; m < 12; ++m) {
            heizWP += e.Wert(E::HeizBedarfWP, m) * 720.0;
            zusatz += (e.Wert(E::HeizBedarf, m) - e.Wert(E::HeizBedarfWP, m)) * 720.0;
            laufzeit += e.Wert(E::HeizLaufzeit, m) + e.Wert(E::WWLaufzeit, m);
            EXPECT_EQ(strom[m], e.Wert(E::HeizStrom, m) + e.Wert(E::WWStrom, m)) << "month " << m;
            float q = 0.0f;
            doc->MomentanerHeizbedarf(static_cast<std::uint16_t>(m), q, false, 0.0f, nullptr);
            hausHeizung += q * 720.0;
        }
        // Values counted from 1: position v + 1 holds yearly value v.
        erwarteRelativ(heizWP, d.Wert(7), "heat-pump heating heat");
        erwarteRelativ(zusatz, d.Wert(9), "second-generator heating heat");
        // The heat of the year is the house's demand, whoever makes it.
        erwarteRelativ(hausHeizung, d.Wert(7) + d.Wert(9), "the house's heating heat");
        erwarteRelativ(laufzeit, d.Wert(3) + d.Wert(4), "running hours");
        erwarteRelativ(0.025 * (d.Wert(7) + d.Wert(8)), d.Wert(25), "computed defrost energy");
        // Brine pump 100 W over the running hours; none with outdoor air
        // counts the same, the project gives the power.
        erwarteRelativ(0.1 * laufzeit, d.Wert(11), "brine pump");
        // Circulation pump 50 W x 5000 h = 250 kWh, additional pumps 10 W x
        // 5000 h = 50 kWh, worked by hand.
        EXPECT_NEAR(d.Wert(12), 250.0, 1e-3);
        EXPECT_NEAR(d.Wert(13), 0.0, 1e-6);
        EXPECT_NEAR(d.Wert(15), 50.0, 1e-3);
        // Defrosting only for the air heat pump, as computed (value 511 set).
        EXPECT_EQ(d.Wert(14), fall.luft ? d.Wert(25) : 0.0f);
        // The intermediate circuit's pump is 50 W when the heat pump gives none.
        EXPECT_NEAR(d.Wert(16), fall.zwischenkreis ? 0.05 * laufzeit : 0.0, 1e-3);
        if (fall.luft)
            EXPECT_GT(d.Wert(9), 1.0f) << "the second generator heats below the design point";
        else
            EXPECT_EQ(d.Wert(9), 0.0f) << "monovalent: no second generator";
    }
}

// An evaluation after a change of the heat pump equals a fresh open of the
// changed project: nothing of the first evaluation is kept.
TEST_F(DokumentAuswertung, AfterAHeatPumpChangeTheResultsEqualAFreshOpen)
{
    oeffneMit(soleProjekt());
    auto doc = oeffneDokument(u"Sole A");
    doc->ZeigeJahresErgebnisse();
    ASSERT_EQ(m_anzeigen.jahresErgebnisse.size(), 1u);
    ASSERT_TRUE(doc->SetProjektDaten(idWPumpe, CKVXString(u"WP Sole C"), true));
    doc->ZeigeJahresErgebnisse();
    ASSERT_EQ(m_anzeigen.jahresErgebnisse.size(), 2u);

    auto frisch = oeffneDokument(u"Sole A");
    EXPECT_EQ(frisch->GetWPumpe().GetName().m_str, u"WP Sole C");
    frisch->ZeigeJahresErgebnisse();
    ASSERT_EQ(m_anzeigen.jahresErgebnisse.size(), 3u);
    EXPECT_TRUE(messages().records().empty());

    EXPECT_EQ(m_anzeigen.jahresErgebnisse[0].projektName.m_str, u"Sole A");
    EXPECT_EQ(m_anzeigen.jahresErgebnisse[0].medienTyp, 0);
    EXPECT_EQ(m_anzeigen.jahresErgebnisse[0].betrWeiseIdx, 1);
    EXPECT_EQ(m_anzeigen.jahresErgebnisse[0].wwMitWP, 1);
    const CAuswertDaten& vorher = m_anzeigen.jahresErgebnisse[0].daten;
    const CAuswertDaten& nachher = m_anzeigen.jahresErgebnisse[1].daten;
    const CAuswertDaten& neu = m_anzeigen.jahresErgebnisse[2].daten;
    for (int v = 1; v <= CAuswertDaten::kAnzahl; ++v)
        EXPECT_EQ(nachher.Wert(v), neu.Wert(v)) << "position " << v;
    EXPECT_NE(vorher.Wert(3), nachher.Wert(3)) << "the stronger heat pump runs fewer hours";
}

// Two result queries of one command share one evaluation; marking it
// outdated makes the next query evaluate again.
TEST_F(DokumentAuswertung, TwoQueriesShareOneEvaluationUntilItIsOutdated)
{
    oeffneMit(soleProjekt());
    auto doc = oeffneDokument(u"Sole A");
    COrbentaErgebnisse erste, zweite, dritte;
    doc->GetAuswertErgebnisse(erste, 0, 0.0f);
    // A change in memory that no query learns of.
    doc->GetHaus().set(idNormwaermeBedarf, CKVXVariant(12.0f), 0);
    doc->GetAuswertErgebnisse(zweite, 0, 0.0f);
    EXPECT_EQ(erste.Monate(COrbentaErgebnisse::HeizBedarf), zweite.Monate(COrbentaErgebnisse::HeizBedarf));
    // Another flag word is another evaluation.
    EXPECT_FALSE(doc->GetAuswertManager().IstAusgewertet(CAuswertManager::kOhneSolar));
    doc->DatenGeaendert();
    EXPECT_EQ(m_umgebung.datenGeaendert, 1);
    doc->GetAuswertErgebnisse(dritte, 0, 0.0f);
    EXPECT_GT(dritte.Summe(COrbentaErgebnisse::HeizBedarf), erste.Summe(COrbentaErgebnisse::HeizBedarf));
}

// A house (under a listed name) in a climate place of the library whose
// weather place has no weather days.
std::u16string ohneWetter()
{
    std::u16string s = haus(u"Haus Tropen", u"Pustkowie (PL)", u"0");
    const std::u16string alt = u"Wetterort=Wetter Test";
    s.replace(s.find(alt), alt.size(), u"Wetterort=Pusto");
    return s;
}

const std::u16string kBibliothekOhneWetter =
    kBibliothek + u"[Klimadaten]\n"
                  u"Pustkowie (PL)=-2.0#0.0#4.0#8.0#15.0#17.0#19.0#18.0#16.0#10.0#4.0#0.0#\n"
                  u"Pustkowie (PL)nat=-16.0\n"
                  u"Pustkowie (PL)wort=Pusto\n"
                  u"Pustkowie (PL)bort=Grunt Test\n";

struct KaputtFall
{
    const char* name;
    std::u16string daten;
    std::u16string bibliothek;
    const char16_t* projekt;
    std::vector<unsigned int> meldungen;
};

// Broken projects through the document's open and evaluation path: the
// check or the failing step names the fault, the command ends with 3125 or
// without a further message, no result is shown and nothing is written.
TEST_F(DokumentAuswertung, BrokenProjectsGetTheirMessageAndNothingIsWritten)
{
    const std::u16string basis = soleProjekt() + luftProjekt();
    const KaputtFall faelle[] = {
        {"missing heat pump",
         basis + u"[Ohne WP]\nHaus=Haus WW\nWQuelle=Sonde A\nTarif=Tarif Frei\nTempDiffVerdampf2=3.0\n",
         kBibliothek,
         u"Ohne WP",
         {3260}},
        {"heat pump without performance rows",
         basis + projekt(u"Leer P", u"Haus WW", u"Sonde A", u"WP Leer", u"Tarif Frei") +
             u"[WP Leer]\nMedienTyp=0\n",
         kBibliothek,
         u"Leer P",
         // The heat pump's own message, then the flow-temperature test's.
         {3130, 3113}},
        {"climate place without weather days",
         basis + ohneWetter() +
             projekt(u"Wetter P", u"Haus Tropen", u"Luft A", u"WP Luft B", u"Tarif Sperre"),
         kBibliothekOhneWetter,
         u"Wetter P",
         // The weather place's missing days, passed out through the class
         // split, the month and the year, then the driver's and the command's.
         {3105, 3122, 3122, 3122, 3397, 3122, 3125}},
        {"tariff blocking 24 hours",
         basis + projekt(u"Voll P", u"Haus WW", u"Sonde A", u"WP Sole B", u"Tarif Voll"),
         kBibliothek,
         u"Voll P",
         {3105}},
        {"source too small for the load",
         basis + kombi(u"Sonde B", false) +
             quelle(u"Sonde B_(1)", 0, 1, u"WQuelleLänge=5\nSoleKreise=1\nVolStrom=3\n") +
             projekt(u"Klein P", u"Haus WW", u"Sonde B", u"WP Sole B", u"Tarif Frei"),
         kBibliothek,
         u"Klein P",
         // The check's design test finds the field too small (a warning),
         // then the brine freezes in the evaluation, which is aborted.
         {3154, 3407, 3397, 3122, 3125}},
    };
    for (const KaputtFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneMit(fall.daten, fall.bibliothek);
        auto doc = oeffneDokument(fall.projekt);
        const std::u16string vorher = aufPlatte();
        messages().reset();
        messages().answer(1, static_cast<int>(fall.meldungen.size()));
        m_anzeigen.jahresErgebnisse.clear();
        doc->ZeigeJahresErgebnisse();
        std::vector<unsigned int> ids;
        for (const auto& r : messages().records())
            ids.push_back(r.textId);
        EXPECT_EQ(ids, fall.meldungen);
        EXPECT_TRUE(m_anzeigen.jahresErgebnisse.empty());
        EXPECT_EQ(aufPlatte(), vorher);
    }
}

// Two probe fields of one design temperature, the second with design point
// -8 °C when asked for, and the projects the checks are tried on.
std::u16string zweiQuellen(std::u16string_view zweiteArt, std::u16string_view zweiteDimPunkt)
{
    std::u16string s = soleProjekt() + luftProjekt() + kombi(u"Zwei A", true) +
                       quelle(u"Zwei A_(1)", 0, 0, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=3\n");
    std::u16string zweite = quelle(u"Zwei A_(2)", 0, 0, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=1\n");
    zweite.replace(zweite.find(u"QuellMediumIdx=0"), 16, u"QuellMediumIdx=" + std::u16string(zweiteArt));
    zweite.replace(zweite.find(u"DimPunktTemp=-5"), 15, u"DimPunktTemp=" + std::u16string(zweiteDimPunkt));
    s += zweite + projekt(u"Zwei P", u"Haus WW", u"Zwei A", u"WP Sole B", u"Tarif Frei");
    return s;
}

// The second source's brine flow in 0.1 m³/h steps is what the first
// source's flow leaves, at least 0.1: it never jumps to 1 when the first
// source's flow covers a little more than needed.
TEST_F(DokumentAuswertung, TheSecondSourcesRoundedBrineFlowIsWhatTheFirstLeavesAtLeastATenth)
{
    oeffneMit(zweiQuellen(u"0", u"-5"));
    auto doc = oeffneDokument(u"Zwei P");
    // Brine at 0 °C: density kg/m³ and specific heat kJ/(kg K).
    constexpr float kDichte = 1050.0f;
    constexpr float kWaerme = 3.8f;
    const float eigener = CDokumentAuslegungswerte(*doc).GetMinVolStromSoleGerundet(true, kDichte, kWaerme);
    ASSERT_GE(eigener, 0.6f);
    struct Fall
    {
        const char* name;
        float ersteM3h;
        float erwartet;
    };
    const Fall faelle[] = {
        {"first covers 0.1 more than needed", eigener + 0.1f, 0.1f},
        {"first covers exactly what is needed", eigener, 0.1f},
        {"first is short by 0.1", eigener - 0.1f, 0.1f},
        {"first is short by 0.5", eigener - 0.5f, 0.5f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        doc->GetWQuelle(true)->set(idVolStrom, CKVXVariant(fall.ersteM3h), 0);
        EXPECT_NEAR(CDokumentAuslegungswerte(*doc).GetMinVolStromSoleGerundet(false, kDichte, kWaerme),
                    fall.erwartet, 1e-5);
    }
    EXPECT_TRUE(messages().records().empty());
}

// Whether hot water enters the design flow temperature (hot water by the heat
// pump): the byte flag of the design values decides, for a house with and
// without constant flow temperature alike; the house's constant-flow switch
// does not. Against the same house whose hot water the heat pump does not
// make, which gives the heating's own flow temperature.
TEST_F(DokumentAuswertung, TheByteFlagAloneKeepsHotWaterOutOfTheDesignFlowTemperature)
{
    struct Fall
    {
        const char* name;
        bool konstant; // house value HOK
        std::uint8_t flag;
        bool mitWarmwasser;
    };
    const Fall faelle[] = {
        {"sliding flow, flag 0: hot water enters", false, 0, true},
        {"sliding flow, flag 1: heating only", false, 1, false},
        {"constant flow, flag 0: hot water enters", true, 0, true},
        {"constant flow, flag 1: heating only", true, 1, false},
    };
    const auto vorlauf = [this](const char16_t* ww, bool konstant, std::uint8_t flag) {
        oeffneMit(haus(u"Haus WW", u"Testort (PL)", ww) + (konstant ? u"HOK=1\n" : u"") +
                  kombi(u"Sonde A", false) +
                  quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n") +
                  projekt(u"Sole A", u"Haus WW", u"Sonde A", u"WP Sole B", u"Tarif Frei") + kPumpen +
                  grosseSolePumpen());
        auto doc = oeffneDokument(u"Sole A");
        EXPECT_EQ(doc->IstHausHOK(), konstant);
        float quellTempC = 0.0f, vorlaufC = 0.0f, leistungKW = 0.0f, wwKW = 0.0f;
        CDokumentAuslegungswerte(*doc).GetDimWerte(0, -16, false, false, 1, quellTempC, vorlaufC, leistungKW,
                                                   true, *doc->GetWQuelle(true), wwKW, flag);
        return vorlaufC;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const float heizungC = vorlauf(u"0", f.konstant, f.flag);
        const float dimC = vorlauf(u"1", f.konstant, f.flag);
        if (f.mitWarmwasser)
            EXPECT_GT(dimC, heizungC + 0.5f);
        else
            EXPECT_EQ(dimC, heizungC);
    }
    EXPECT_TRUE(messages().records().empty());
}

// The design values worked by hand for the air project: the house of 10 kW
// at -16 °C and 20 °C inside needs 10 x 25 / 36 = 6.944 kW at -5 °C; 2
// blocked hours raise it by 24 / 22 to 7.576 kW; without hot water that is
// the design output, shared among the units.
TEST_F(DokumentAuswertung, TheDesignOutputIsWorkedByHandAndZeroUnitsOrAWholeBlockedDayAreRefused)
{
    oeffneMit(luftProjekt() + projekt(u"Voll P", u"Haus ohne WW", u"Luft A", u"WP Luft B", u"Tarif Voll"));
    auto doc = oeffneDokument(u"Luft P");
    float quellTempC = 0.0f, vorlaufC = 0.0f, leistungKW = 0.0f, wwKW = -1.0f;
    CWQuelle2& quelle = *doc->GetWQuelle(true);
    CDokumentAuslegungswerte(*doc).GetDimWerte(2, -5, true, false, 1, quellTempC, vorlaufC, leistungKW, false,
                                               quelle, wwKW, 0);
    EXPECT_NEAR(leistungKW, 10.0 * 25.0 / 36.0 * 24.0 / 22.0, 1e-3);
    EXPECT_NEAR(wwKW, 0.0, 1e-6);
    CDokumentAuslegungswerte(*doc).GetDimWerte(2, -5, true, false, 2, quellTempC, vorlaufC, leistungKW, false,
                                               quelle, wwKW, 0);
    EXPECT_NEAR(leistungKW, 10.0 * 25.0 / 36.0 * 24.0 / 22.0 / 2.0, 1e-3);
    CDokumentAuslegungswerte(*doc).GetDimWerte(2, -5, true, false, 1, quellTempC, vorlaufC, leistungKW, true,
                                               quelle, wwKW, 0);
    EXPECT_EQ(leistungKW, 0.0f);
    EXPECT_EQ(quellTempC, 0.0f);
    EXPECT_TRUE(messages().records().empty());

    erwarteFehler({{3105, u"COrbentaDoc::GetDimWerte"}}, [&] {
        CDokumentAuslegungswerte(*doc).GetDimWerte(2, -5, true, false, 0, quellTempC, vorlaufC, leistungKW,
                                                   false, quelle, wwKW, 0);
    });
    auto voll = oeffneDokument(u"Voll P");
    erwarteFehler({{3105, u"COrbentaDoc::GetDimWerte"}}, [&] {
        CDokumentAuslegungswerte(*voll).GetDimWerte(2, -5, true, false, 1, quellTempC, vorlaufC, leistungKW,
                                                    false, *voll->GetWQuelle(true), wwKW, 0);
    });
}

TEST_F(DokumentAuswertung, TheSmallBrineAndFlowTemperatureChecks)
{
    std::u16string daten = soleProjekt();
    daten.insert(daten.find(u"ZusPumpen=10\n"), u"Rleist=1000\nRlauf=1\n");
    oeffneMit(daten);
    auto doc = oeffneDokument(u"Sole A");

    // A second source that the project does not have.
    messages().answer(1, 1);
    EXPECT_FALSE(doc->CheckReynoldsZahl(false));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3105u);
    EXPECT_EQ(messages().records()[0].location, u"COrbentaDoc::CheckReynoldsZahl");
    messages().reset();

    // The mean source temperature needs an evaluation, and spans the turn of
    // the year: months 10, 11, 0 and 1, each with half the 3 K spread.
    erwarteFehler({{3396, u"COrbentaDoc::GetMittlereQuellenTemp"}},
                  [&] { CDokumentAuslegungswerte(*doc).GetMittlereQuellenTemp(true, 10, 1); });
    COrbentaErgebnisse e;
    doc->GetAuswertErgebnisse(e, 0, 0.0f);
    const auto& sole = e.Monate(COrbentaErgebnisse::SoleTemp);
    EXPECT_NEAR(CDokumentAuslegungswerte(*doc).GetMittlereQuellenTemp(true, 10, 1),
                1.5 + (sole[10] + sole[11] + sole[0] + sole[1]) / 4.0, 1e-5);
    EXPECT_NEAR(CDokumentAuslegungswerte(*doc).GetMittlereQuellenTemp(false, 3, 3), sole[3], 1e-6);

    // No blocking with "Tarif Frei": 24 h x 1000 W x 360 days / 1000.
    EXPECT_NEAR(CDokumentAuslegungswerte(*doc).GetRleistEnergie(), 8640.0, 1e-2);

    messages().reset();
    // The house's flow temperature against the heat pump's maximum, cut to
    // whole degrees on both sides.
    const float maxC =
        std::trunc(doc->GetWPumpe().getMVT(CDokumentAuslegungswerte(*doc).GetDimQuellenTempWQ1()));
    doc->GetHaus().set(idHeizVorlauf, CKVXVariant(maxC + 0.4f), 0);
    EXPECT_NO_THROW(CDokumentAuslegungswerte(*doc).CheckVorlaufTempWP());
    doc->GetHaus().set(idHeizVorlauf, CKVXVariant(maxC + 1.0f), 0);
    messages().answer(1, 1);
    EXPECT_THROW(CDokumentAuslegungswerte(*doc).CheckVorlaufTempWP(), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_NE(messages().records()[0].text.find(u"przynajmniej"), std::u16string::npos);
    messages().reset();

    // Without a heat pump the brine flows are 2 m³/h.
    oeffneMit(soleProjekt() + u"[Ohne WP]\nHaus=Haus WW\nWQuelle=Sonde A\nTarif=Tarif Frei\n");
    auto ohne = oeffneDokument(u"Ohne WP");
    EXPECT_EQ(CDokumentAuslegungswerte(*ohne).GetMinVolStromSole(true), 2.0f);
    EXPECT_EQ(CDokumentAuslegungswerte(*ohne).GetMinVolStromSoleGerundet(true, 1050.0f, 3.8f), 2.0f);
}

// The additional power's yearly energy (no blocking with "Tarif Frei"):
// 24 h x P x 360 days / 1000, by hand. Powers whose product with 360 no
// longer fits a signed 32-bit number still count right; a power whose energy
// does not fit the unsigned 32-bit kWh of the results is refused.
TEST_F(DokumentAuswertung, TheAdditionalPowersEnergyDoesNotOverflow)
{
    struct Fall
    {
        const char* name;
        const char16_t* leistungW;
        double energieKWh; // < 0: refused
    };
    const Fall faelle[] = {
        {"1000 W", u"1000", 8640.0},
        {"6,000,000 W, past a 32-bit product", u"6000000", 51840000.0},
        {"the largest power that fits", u"497102000", 4294961280.0},
        {"a power past what the results carry", u"500000000", -1.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::u16string daten = soleProjekt();
        daten.insert(daten.find(u"ZusPumpen=10\n"),
                     u"Rleist=" + std::u16string(f.leistungW) + u"\nRlauf=1\n");
        oeffneMit(daten);
        auto doc = oeffneDokument(u"Sole A");
        messages().reset();
        if (f.energieKWh < 0.0) {
            erwarteFehler({{3105, u"COrbentaDoc::GetRleistEnergie"}},
                          [&] { CDokumentAuslegungswerte(*doc).GetRleistEnergie(); });
        } else {
            // A float carries the energy: 24 bits of mantissa, so a relative tolerance.
            EXPECT_NEAR(CDokumentAuslegungswerte(*doc).GetRleistEnergie(), f.energieKWh, f.energieKWh * 1e-7);
            EXPECT_TRUE(messages().records().empty());
        }
    }
}

std::u16string falscheWP()
{
    return soleProjekt() + luftProjekt() +
           projekt(u"Falsch P", u"Haus WW", u"Sonde A", u"WP Luft B", u"Tarif Frei");
}

// The reasons that stop the check are shown even while the wait dialog
// makes it silent; a silent caller without the dialog sees none, and two
// sources of different design temperatures then pass.
TEST_F(DokumentAuswertung, TheCheckStopsOrWarnsAsItsCallerAndTheWaitDialogSay)
{
    struct Fall
    {
        const char* name;
        std::u16string daten;
        const char16_t* projekt;
        bool silent;
        bool warteDlg;
        bool ergebnis;
        std::vector<unsigned int> meldungen;
    };
    const std::u16string ohneWP = u"[Ohne WP]\nHaus=Haus WW\nWQuelle=Sonde A\nTarif=Tarif Frei\n";
    const Fall faelle[] = {
        {"incomplete, silent", soleProjekt() + ohneWP, u"Ohne WP", true, false, false, {}},
        {"incomplete, wait dialog", soleProjekt() + ohneWP, u"Ohne WP", true, true, false, {3260}},
        {"incomplete, not silent", soleProjekt() + ohneWP, u"Ohne WP", false, false, false, {3260}},
        {"design temperatures differ, silent", zweiQuellen(u"0", u"-8"), u"Zwei P", true, false, true, {}},
        {"design temperatures differ, wait dialog",
         zweiQuellen(u"0", u"-8"),
         u"Zwei P",
         true,
         true,
         false,
         {3399}},
        {"design temperatures differ, not silent",
         zweiQuellen(u"0", u"-8"),
         u"Zwei P",
         false,
         false,
         false,
         {3399}},
        {"second source not in the ground, silent",
         zweiQuellen(u"3", u"-5"),
         u"Zwei P",
         true,
         false,
         false,
         {}},
        {"second source not in the ground", zweiQuellen(u"3", u"-5"), u"Zwei P", false, false, false, {3400}},
        // The heat pump's medium does not suit the source: told even to a
        // silent caller.
        {"air heat pump on a probe field, silent", falscheWP(), u"Falsch P", true, false, false, {3126}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneMit(fall.daten);
        auto doc = oeffneDokument(fall.projekt);
        m_fenster.warteDlgSichtbar = fall.warteDlg;
        messages().reset();
        messages().answer(1, static_cast<int>(fall.meldungen.size()));
        int quelleOK = -1;
        EXPECT_EQ(doc->CheckProjektDaten(quelleOK, false, fall.silent), fall.ergebnis);
        EXPECT_EQ(quelleOK, 1);
        std::vector<unsigned int> ids;
        for (const auto& r : messages().records())
            ids.push_back(r.textId);
        EXPECT_EQ(ids, fall.meldungen);
        // The check leaves the evaluation outdated at every exit.
        EXPECT_FALSE(doc->GetAuswertManager().IstAusgewertet(0));
        m_fenster.warteDlgSichtbar = false;
    }
}

// The heat pump's running hours of the year against the hours the tariff
// leaves it: 22 h x 365 = 8030 h with 2 blocked hours a day.
TEST_F(DokumentAuswertung, TheRunningTimeWarningComesOnlyAboveTheHoursTheTariffLeaves)
{
    oeffneMit(luftProjekt());
    auto doc = oeffneDokument(u"Luft P");
    struct Fall
    {
        const char* name;
        float heizStunden;
        float wwStunden;
        bool silent;
        bool warnung;
    };
    const Fall faelle[] = {
        {"exactly the hours left", 8000.0f, 30.0f, false, false},
        {"one hour more", 8000.0f, 31.0f, false, true},
        {"one hour more, silent", 8000.0f, 31.0f, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        COrbentaErgebnisse::TBlock block{};
        block[COrbentaErgebnisse::HeizLaufzeit][0] = fall.heizStunden;
        block[COrbentaErgebnisse::WWLaufzeit][11] = fall.wwStunden;
        COrbentaErgebnisse e;
        e.Uebernehmen(block);
        messages().reset();
        messages().answer(1, fall.warnung ? 1 : 0);
        EXPECT_EQ(doc->CheckWPLaufzeit(e, fall.silent), !fall.warnung);
        std::vector<unsigned int> ids;
        for (const auto& r : messages().records())
            ids.push_back(r.textId);
        EXPECT_EQ(ids, fall.warnung ? std::vector<unsigned int>{5690} : std::vector<unsigned int>{});
    }
}

// A saved change of the air source keeps the project's defrost electricity
// in step: 2.5 % of the heat pump's heat of the year, rounded, stored so that
// the next open reads it.
TEST_F(DokumentAuswertung, AChangedAirSourceStoresTheComputedDefrostElectricity)
{
    oeffneMit(luftProjekt());
    auto doc = oeffneDokument(u"Luft P");
    COrbentaErgebnisse e;
    CAuswertDaten d;
    float strom[12] = {};
    doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
    const unsigned int erwartet = static_cast<unsigned int>(d.Wert(25) + 0.5f);
    ASSERT_GT(erwartet, 10u);
    EXPECT_EQ(doc->BerechneStromAbtauen(), erwartet);

    doc->KomponenteGeaendert(3, CKVXString(u"Luft A"));
    EXPECT_TRUE(messages().records().empty());
    auto frisch = oeffneDokument(u"Luft P");
    unsigned int gespeichert = 0;
    EXPECT_EQ(frisch->GetProjektWert(idStromAbtauen, gespeichert), erwartet);
}

// The heat pump may fall short of the design output by 0.11 kW: the house's
// norm heat load is set so that the design output lies 0.1 and 0.2 kW above
// the heat pump's output at the design point (the design output is
// proportional to the load; the flow temperature depends only on the ratio).
TEST_F(DokumentAuswertung, AHeatPumpMayFallShortOfTheDesignOutputByATenthOnly)
{
    oeffneMit(luftProjekt());
    auto doc = oeffneDokument(u"Luft P");
    CWQuelle2& quelle = *doc->GetWQuelle(true);
    float quellTempC = 0.0f, vorlaufC = 0.0f, dimKW = 0.0f, wwKW = 0.0f;
    CDokumentAuslegungswerte(*doc).GetDimWerte(2, -5, true, false, 1, quellTempC, vorlaufC, dimKW, false,
                                               quelle, wwKW, 0);
    float wpKW = 0.0f;
    doc->GetWPumpe().Leistung(1, quellTempC, vorlaufC, vorlaufC, 28.0f, wpKW, 0.0f, dimKW);
    ASSERT_GT(wpKW, dimKW) << "the heat pump covers the project as it is";
    struct Fall
    {
        const char* name;
        float fehlendKW;
        bool ergebnis;
        std::vector<unsigned int> meldungen;
    };
    const Fall faelle[] = {
        {"0.1 kW short", 0.1f, true, {}},
        // 3261 is formatted with the outputs, then 6092: the mode is
        // mono-energetic, so the bivalence temperature is to be changed.
        {"0.2 kW short", 0.2f, false, {0, 6092}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const float lastKW = 10.0f * (wpKW + fall.fehlendKW) / dimKW;
        doc->GetHaus().set(idNormwaermeBedarf, CKVXVariant(lastKW), 0);
        messages().reset();
        messages().answer(1, static_cast<int>(fall.meldungen.size()));
        int quelleOK = 0;
        EXPECT_EQ(doc->CheckProjektDaten(quelleOK, false, false), fall.ergebnis);
        std::vector<unsigned int> ids;
        for (const auto& r : messages().records())
            ids.push_back(r.textId);
        EXPECT_EQ(ids, fall.meldungen);
        if (!fall.meldungen.empty()) {
            EXPECT_NE(messages().records()[0].text.find(u"Moc grzewcza"), std::u16string::npos);
        }
    }
}

// The commands that calculate ask for a complete project, the data commands
// for their page: a complete project and one without a heat pump answer.
TEST_F(DokumentAuswertung, TheProjectAndItsPagesAreAsTheCommandsRulesAsk)
{
    oeffneMit(soleProjekt() + u"[Ohne WP]\nHaus=Haus WW\nWQuelle=Sonde A\nTarif=Tarif Frei\n");
    auto voll = oeffneDokument(u"Sole A");
    auto ohne = oeffneDokument(u"Ohne WP");
    // What the commands' enabled rules ask of the document: a complete
    // project (the results, the comparisons and, with its plug-in, the
    // report) and the data pages (each page's command, and the data sheet's
    // while it has any page).
    struct Fall
    {
        const char* name;
        bool (*frage)(const COrbentaDoc& doc);
        bool voll;
        bool ohne;
    };
    const Fall faelle[] = {
        {"complete project", [](const COrbentaDoc& d) { return d.IstProjektKomplett(); }, true, false},
        {"house data: its page exists",
         [](const COrbentaDoc& d) { return d.HatDatenSeite(EDatenSeite::Haus); }, true, true},
        {"solar data: no page", [](const COrbentaDoc& d) { return d.HatDatenSeite(EDatenSeite::Solar); },
         false, false},
        {"edit data", [](const COrbentaDoc& d) { return d.HatDatenSeiten(); }, true, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(fall.frage(*voll), fall.voll);
        EXPECT_EQ(fall.frage(*ohne), fall.ohne);
    }
}

} // namespace

} // namespace OrbentaDocAuswertung_test
