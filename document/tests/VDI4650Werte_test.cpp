// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the seasonal-performance dialogs after VDI 4650: the grid of
// the lists, the source-pump factor, the input check, the calculation, the
// factors' table ranges and the design suggestions, worked by hand.
#include "document/VDI4650Werte.h"

#include "core/Numerik.h"
#include "engine/VDI4650.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace VDI4650Werte_test {

namespace {

using namespace VDI4650Dialog;
using testing_support::messages;

// SetUp and TearDown put the engine's process-wide settings (calculation mode,
// intermediate-exchanger flag) and the scripted message log back to a known state, because tests
// below change them; the input check sets the exchanger flag per row.
class VDI4650WerteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VDI4650::SetBerechnungsModus(false, false);
        VDI4650::SetMitZwischenWT(false);
        messages().reset();
    }
    void TearDown() override
    {
        VDI4650::SetMitZwischenWT(false);
        messages().reset();
    }
};

// The dialog's list of heat pumps keeps the program's order and offers no
// record that is no heat pump to choose: neither a reference record (the data
// files read its suffix in any case) nor the library's sample record.
TEST_F(VDI4650WerteTest, TheListOffersNeitherReferenceRecordsNorTheSampleRecord)
{
    // Kept alive for the whole test so that the shipped texts are loaded while the list is built.
    const testing_support::ShippedTexts texte;
    CKVXStringArray namen;
    // Both "_VDI4650" and "_vdi4650" at the end of a name drop the entry, as does the demo record;
    // "_VDI4650 Start" stays because the suffix is not at its end. The surviving names keep the
    // input order.
    for (const char16_t* n :
         {u"SW 5 (bib)", u"LWi 10 (bib)", u"LWi 10 (bib)_VDI4650", u"LWi 16 (bib)_vdi4650",
          u"demo_heat_pump_(bib)", u"_VDI4650 Start", u"Moja pompa ciepła"})
        namen.Add(CKVXString(n));
    std::vector<std::u16string> angeboten;
    for (const CKVXString& n : AngeboteneWPumpen(namen))
        angeboten.push_back(n.m_str);
    EXPECT_EQ(angeboten, (std::vector<std::u16string>{u"SW 5 (bib)", u"LWi 10 (bib)", u"_VDI4650 Start",
                                                      u"Moja pompa ciepła"}));
}

// Worked grid: values at or below -24 give -24, an odd degree goes to the next colder even one
// (-23 to -24, -13 to -14), even degrees stay, and anything above -10 gives -10 (0 and 12 both
// do).
TEST_F(VDI4650WerteTest, DesignTemperaturesGoOntoTheListsGridOfEvenDegrees)
{
    const std::pair<int, int> faelle[] = {{-30, -24}, {-24, -24}, {-23, -24}, {-21, -22}, {-19, -20},
                                          {-17, -18}, {-16, -16}, {-15, -16}, {-14, -14}, {-13, -14},
                                          {-11, -12}, {-10, -10}, {-9, -10},  {0, -10},   {12, -10}};
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(RundeNormAussenTemp(ein), aus) << ein;
}

// Worked rows with the Polish flag: -24 and -22 both read -16, -20 reads -14, -18 reads -12, -16
// reads -10, while -14, -12 and -10 read unchanged. Without the flag the value is used as it is.
TEST_F(VDI4650WerteTest, APolishEntryReadsTheAirTableFourKelvinWarmer)
{
    struct Fall
    {
        int nat;
        bool polnisch;
        int tabelle;
    };
    const Fall faelle[] = {
        {-20, true, -14}, {-16, false, -16}, {-16, true, -10}, {-24, true, -16}, {-22, true, -16},
        {-18, true, -12}, {-14, true, -14},  {-12, true, -12}, {-10, true, -10}, {-12, false, -12},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Tabelle4NormAussenTemp(f.nat, f.polnisch), f.tabelle) << f.nat << " " << f.polnisch;
}

// Heating limits up to 11 give 10, 12 and 13 give 12, 14 and above give 15. Bivalence points below
// -10 clamp to -10, 3 clamps to the top value 2, and -4.6 rounds to the nearest degree, -5.
TEST_F(VDI4650WerteTest, HeatingLimitAndBivalencePointGoOntoTheirLists)
{
    const std::pair<int, int> grenzen[] = {{5, 10},  {10, 10}, {11, 10}, {12, 12}, {13, 12},
                                           {14, 15}, {15, 15}, {16, 15}, {25, 15}};
    for (const auto& [ein, aus] : grenzen)
        EXPECT_EQ(RundeHeizgrenze(ein), aus) << ein;
    const std::pair<float, int> bivalenz[] = {{-12.0f, -10}, {-10.0f, -10}, {-5.0f, -5}, {0.0f, 0},
                                              {2.0f, 2},     {3.0f, 2},     {-4.6f, -5}};
    for (const auto& [ein, aus] : bivalenz)
        EXPECT_EQ(RundeBivalenz(ein), aus) << ein;
}

// pumpeW 350, cop2 4 and cop3 5 stay fixed. With vorplanung a standard value is chosen by type,
// output and exchanger: brine 1.075 alone, water 1.14, 1.2 or 1.25 for above 20 kW, above 10 kW or
// up to 10 kW, and with an exchanger both take 1.215, 1.275 or 1.325. Without vorplanung the
// factor is worked from the pump, to three decimals. Air and direct evaporation always give 1.0.
TEST_F(VDI4650WerteTest, TheSourcePumpFactorFollowsTypeBoxExchangerAndOutput)
{
    struct Fall
    {
        const char* name;
        int typ;
        bool vorplanung;
        bool zwt;
        float leistungKW;
        float faktor;
    };
    const Fall faelle[] = {
        {"brine, standard, whatever the pump", 0, true, false, 6.0f, 1.075f},
        {"brine, from the pump: 1 + 0.35 / (6 / 4)", 0, false, false, 6.0f, 1.233f},
        {"brine on an exchanger above 20 kW", 0, true, true, 25.0f, 1.215f},
        {"brine on an exchanger above 10 kW", 0, true, true, 15.0f, 1.275f},
        {"brine on an exchanger up to 10 kW", 0, true, true, 10.0f, 1.325f},
        {"water above 20 kW", 2, true, false, 25.0f, 1.14f},
        {"water above 20 kW on an exchanger", 2, true, true, 25.0f, 1.215f},
        {"water above 10 kW", 2, true, false, 15.0f, 1.2f},
        {"water above 10 kW on an exchanger", 2, true, true, 15.0f, 1.275f},
        {"water up to 10 kW", 2, true, false, 6.0f, 1.25f},
        {"water up to 10 kW on an exchanger", 2, true, true, 6.0f, 1.325f},
        {"water, from the pump: 1 + 0.35 / (6 / 5)", 2, false, false, 6.0f, 1.292f},
        {"air", 1, false, false, 6.0f, 1.0f},
        {"direct evaporation", 3, true, false, 6.0f, 1.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CVDI4650Werte w;
        w.typ = f.typ;
        w.vorplanung = f.vorplanung;
        w.zwischenWT = f.zwt;
        w.heizleistungKW = f.leistungKW;
        w.pumpeW = 350;
        w.cop2 = 4.0f;
        w.cop3 = 5.0f;
        EXPECT_FLOAT_EQ(Pumpenfaktor(w), f.faktor);
    }
}

// Both suggestions are read from the same record whatever vorplanung is: for brine 1.075 as the
// standard and 1.233 from the pump. For air the pump suggestion is -1, the value the pump hint
// treats as having no source pump.
TEST_F(VDI4650WerteTest, StandardAndPumpFactorsOfTheSuggestions)
{
    CVDI4650Werte w;
    w.vorplanung = true;
    w.pumpeW = 350;
    EXPECT_FLOAT_EQ(NormPumpenfaktor(w), 1.075f);
    EXPECT_FLOAT_EQ(ProjektPumpenfaktor(w), 1.233f);
    w.typ = 1;
    EXPECT_FLOAT_EQ(NormPumpenfaktor(w), 1.0f);
    EXPECT_FLOAT_EQ(ProjektPumpenfaktor(w), -1.0f);
    // Air and direct evaporation keep their factor when it is brought up to date.
    w.pumpenfaktor = 1.2344f;
    // The kept factor is only rounded to three decimals, 1.2344 to 1.234, while Pumpenfaktor
    // itself still reports 1.0 for air.
    EXPECT_FLOAT_EQ(AktualisierterPumpenfaktor(w), 1.234f);
    EXPECT_FLOAT_EQ(Pumpenfaktor(w), 1.0f);
    // Without a heating output the pump has nothing to be set against.
    w.typ = 0;
    w.vorplanung = false;
    w.heizleistungKW = 0.0f;
    // With zero output the pump-based formula is not used, and brine falls back to its standard
    // 1.075 even with vorplanung off.
    EXPECT_FLOAT_EQ(Pumpenfaktor(w), 1.075f);
}

// Worked: spreads 2 and 12 both become 10, flow 60 becomes 40, the limit 13 becomes 12, the design
// temperature -15 becomes -16, the bivalence point -12 becomes -10, and with vorplanung off the
// pump factor is recomputed as 1.233.
TEST_F(VDI4650WerteTest, AProjectsValuesOutsideTheTablesGoOntoTheirGrid)
{
    CVDI4650Werte w;
    w.dTPruef = 2.0f;
    w.dTBetrieb = 12.0f;
    w.vorlaufC = 60.0f;
    w.heizgrenzeC = 13;
    w.natC = -15;
    w.bivalenzC = -12;
    w.vorplanung = false;
    EXPECT_TRUE(Normalisiere(w));
    EXPECT_FLOAT_EQ(w.dTPruef, 10.0f);
    EXPECT_FLOAT_EQ(w.dTBetrieb, 10.0f);
    EXPECT_FLOAT_EQ(w.vorlaufC, 40.0f);
    EXPECT_EQ(w.heizgrenzeC, 12);
    EXPECT_EQ(w.natC, -16);
    EXPECT_EQ(w.bivalenzC, -10);
    EXPECT_FLOAT_EQ(w.pumpenfaktor, 1.233f);

    // Values inside the tables stay.
    CVDI4650Werte innen;
    innen.dTPruef = 5.0f;
    innen.dTBetrieb = 7.0f;
    innen.vorlaufC = 35.0f;
    innen.bivalenzC = 2;
    EXPECT_TRUE(Normalisiere(innen));
    EXPECT_FLOAT_EQ(innen.dTPruef, 5.0f);
    EXPECT_FLOAT_EQ(innen.dTBetrieb, 7.0f);
    EXPECT_FLOAT_EQ(innen.vorlaufC, 35.0f);
    EXPECT_EQ(innen.bivalenzC, 2);

    // Outside the German market's range the design temperature has no entry.
    CVDI4650Werte kalt;
    kalt.natC = -18;
    // -18 lies on the grid of RundeNormAussenTemp, yet Normalisiere returns false for it and
    // leaves natC unchanged.
    EXPECT_FALSE(Normalisiere(kalt));
    EXPECT_EQ(kalt.natC, -18);
}

// Pruefe returns text ids in a fixed order: output (0 or above 100 kW), test spread, operating
// spread, flow, then the source check. Worked source checks: an exchanger takes 3 K off the
// source, so brine at 7 gives 4, below 5 and rejected, while 10 gives 7 and passes. Water at 16
// with an exchanger gives 13, above 12 and rejected. Air has no source check even at -20.
TEST_F(VDI4650WerteTest, TheInputCheckNamesEachFailingInputInItsOrder)
{
    struct Fall
    {
        const char* name;
        int typ;
        bool zwt;
        float leistungKW;
        float dTPruef;
        float dTBetrieb;
        float vorlaufC;
        float quelleC;
        std::vector<unsigned int> texte;
    };
    const Fall faelle[] = {
        {"brine inside", 0, false, 6.0f, 10.0f, 10.0f, 40.0f, 0.0f, {}},
        {"no output", 0, false, 0.0f, 10.0f, 10.0f, 40.0f, 0.0f, {5679}},
        {"above 100 kW", 0, false, 120.0f, 10.0f, 10.0f, 40.0f, 0.0f, {5679}},
        {"test spread", 0, false, 6.0f, 2.0f, 10.0f, 40.0f, 0.0f, {5673}},
        {"operating spread", 0, false, 6.0f, 10.0f, 11.0f, 40.0f, 0.0f, {5674}},
        {"flow", 0, false, 6.0f, 10.0f, 10.0f, 60.0f, 0.0f, {5675}},
        {"all four and a cold brine",
         0,
         false,
         0.0f,
         2.0f,
         11.0f,
         25.0f,
         -4.0f,
         {5679, 5673, 5674, 5675, 5677}},
        {"brine on an exchanger: 7 - 3 is cold water below 5",
         0,
         true,
         6.0f,
         10.0f,
         10.0f,
         40.0f,
         7.0f,
         {5678}},
        {"brine on an exchanger: 10 - 3 is inside", 0, true, 6.0f, 10.0f, 10.0f, 40.0f, 10.0f, {}},
        {"water below 5", 2, false, 6.0f, 10.0f, 10.0f, 40.0f, 4.0f, {5678}},
        {"water on an exchanger: 10 - 3 inside", 2, true, 6.0f, 10.0f, 10.0f, 40.0f, 10.0f, {}},
        {"water on an exchanger: 16 - 3 above 12", 2, true, 6.0f, 10.0f, 10.0f, 40.0f, 16.0f, {5678}},
        {"ground of direct evaporation", 3, false, 6.0f, 10.0f, 10.0f, 40.0f, -4.0f, {5726}},
        {"air has no source check", 1, false, 6.0f, 10.0f, 10.0f, 40.0f, -20.0f, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The engine's global exchanger flag is set only for brine rows; the water rows carry the
        // exchanger in w.zwischenWT alone.
        VDI4650::SetMitZwischenWT(f.typ == 0 && f.zwt);
        CVDI4650Werte w;
        w.typ = f.typ;
        w.zwischenWT = f.zwt;
        w.heizleistungKW = f.leistungKW;
        w.dTPruef = f.dTPruef;
        w.dTBetrieb = f.dTBetrieb;
        w.vorlaufC = f.vorlaufC;
        w.quellTempC = f.quelleC;
        EXPECT_EQ(Pruefe(w), f.texte);
    }
}

// The dialog's steps give the factors of the engine's whole calculation for
// the same inputs, and each type leaves the other types' factors at 0.
TEST_F(VDI4650WerteTest, TheCalculationGivesTheGuidelinesFactorsStepByStep)
{
    // Each row runs the dialog's Berechne and the engine's BerechneJAZ on the same inputs, copied
    // field by field; both must agree and each type's own factors must be the only nonzero ones.
    struct Fall
    {
        const char* name;
        int typ;
        int ww;
        int betrieb;
        float quelleC;
    };
    const Fall faelle[] = {
        {"brine with hot water, monovalent", 0, 1, 1, 0.0f},
        {"brine without hot water, parallel at 0 °C", 0, 0, 0, 2.0f},
        {"water with hot water", 2, 1, 1, 10.0f},
        {"air with hot water", 1, 1, 1, 0.0f},
        {"air, monoenergetic", 1, 0, 0, 0.0f},
        {"direct evaporation with hot water", 3, 1, 1, -1.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CVDI4650Werte w;
        w.typ = f.typ;
        w.ww = f.ww;
        w.betrieb = f.betrieb;
        w.quellTempC = f.quelleC;
        w.vorlaufC = 35.0f;
        w.dTBetrieb = 7.0f;
        w.natC = -14;
        // Set before Berechne and before the copy into ein.fP, so both sides use the same pump
        // factor.
        w.pumpenfaktor = Pumpenfaktor(w);
        const CVDI4650Faktoren ergebnis = Berechne(w);

        VDI4650Eingaben ein;
        ein.dTPruef = w.dTPruef;
        ein.dTBetrieb = w.dTBetrieb;
        ein.typ = w.typ;
        ein.tq = w.quellTempC;
        ein.tv = w.vorlaufC;
        ein.cop1 = w.cop1;
        ein.cop2 = w.cop2;
        ein.cop3 = w.cop3;
        ein.fP = w.pumpenfaktor;
        ein.heizAnteil = w.heizAnteilProzent;
        ein.heizgrenze = w.heizgrenzeC;
        ein.nat = w.natC;
        ein.ww = w.ww;
        ein.biv = static_cast<float>(w.bivalenzC);
        ein.betrieb = w.betrieb;
        VDI4650Ergebnis jaz;
        VDI4650::BerechneJAZ(ein, jaz);
        EXPECT_FLOAT_EQ(ergebnis.jazHeizung, jaz.heizung);
        // Without hot water by the heat pump the dialog reports a hot-water figure of 0, whatever
        // the engine computed for it.
        if (f.ww == 1) {
            EXPECT_FLOAT_EQ(ergebnis.jazWW, jaz.warmwasser);
        } else {
            EXPECT_FLOAT_EQ(ergebnis.jazWW, 0.0f);
        }
        EXPECT_FLOAT_EQ(ergebnis.jazGesamt, jaz.gesamt);
        EXPECT_GT(ergebnis.jazGesamt, 1.5f);
        EXPECT_FLOAT_EQ(ergebnis.wpAnteil, VDI4650::getKfTabelle8(0.0f, f.betrieb));
        EXPECT_FLOAT_EQ(ergebnis.kfDeltaTHeizung, VDI4650::getKfDeltaT(10.0f, 7.0f));
        const bool luft = f.typ == 1;
        // Only air fills w1 to w3; brine and direct evaporation share the brine factor, and only
        // water gets the water factor.
        EXPECT_EQ(ergebnis.w1 + ergebnis.w2 + ergebnis.w3 > 0.0f, luft);
        EXPECT_EQ(ergebnis.kfSoleHeizung > 0.0f, f.typ == 0 || f.typ == 3);
        EXPECT_EQ(ergebnis.kfWasserHeizung > 0.0f, f.typ == 2);
        // The hot-water spread factor uses 7 K for air and 10 K for the other types; no separate
        // hot-water pump here, so kfWwWP stays 0.
        EXPECT_FLOAT_EQ(ergebnis.kfDeltaTWW, VDI4650::getKfDeltaT(10.0f, luft ? 7.0f : 10.0f));
        EXPECT_FLOAT_EQ(ergebnis.kfWwWP, 0.0f);
    }
}

// The total counts the heat the heat pump does not make (its share l of
// table 8 below 1 in a monoenergetic mode, hot water made electrically) with
// a factor of 1, and can so fall below both its parts: then, and only then,
// the note under it gives l and names what covers the rest.
TEST_F(VDI4650WerteTest, ATotalBelowItsPartsGetsANoteWithTheHeatPumpsShareAndWhatCoversTheRest)
{
    // For each row the rounded total is compared with the heating figure, or with the smaller of
    // heating and hot water when beideTeile. A note must exist exactly when the total is lower; it
    // then starts with the heat pump's share l and its remainder as percentages, names what covers
    // the rest, and ends with the wording for one or both parts.
    const testing_support::ShippedTexts texte;
    struct Fall
    {
        const char* name;
        int ww;
        int betrieb;
        int bivalenzC;
        // What the note says covers the rest ("" for no note), and whether
        // it compares with both parts or with the heating alone.
        const char16_t* rest;
        bool beideTeile;
    };
    const Fall faelle[] = {
        {"monoenergetic alternative above the bivalence point's table end", 1, 3, 2, u"grzałka elektryczna",
         true},
        {"monoenergetic parallel at -10 °C: the heat pump covers everything", 1, 0, -10, u"", true},
        {"bivalent parallel: the table gives the heat pump all", 1, 2, 2, u"", true},
        {"monovalent", 1, 1, 0, u"", true},
        {"monoenergetic alternative without hot water", 0, 3, 2, u"grzałka elektryczna", false},
        {"hot water made electrically beside a bivalent boiler", 2, 2, 0,
         u"elektryczne przygotowanie ciepłej wody", false},
        {"hot water made electrically, monoenergetic", 2, 3, 2,
         u"grzałka elektryczna i elektryczne przygotowanie ciepłej wody", false},
        {"a separate hot-water heat pump with its COP", 4, 3, 2, u"grzałka elektryczna", true},
        {"a separate hot-water heat pump without a COP: only the heating counts", 4, 3, 2,
         u"grzałka elektryczna", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CVDI4650Werte w;
        w.typ = kVDI4650Sole;
        w.ww = f.ww;
        w.betrieb = f.betrieb;
        w.bivalenzC = f.bivalenzC;
        w.vorlaufC = 35.0f;
        // The hot-water heat pump's COP; none given is 0.
        if (f.ww == 4)
            w.cop4 = f.beideTeile ? 3.0f : 0.0f;
        w.pumpenfaktor = Pumpenfaktor(w);
        const CVDI4650Faktoren faktoren = Berechne(w);
        const std::u16string hinweis = GesamtHinweis(w, faktoren).m_str;
        float teile = RundeAufStellen(faktoren.jazHeizung, 2);
        if (f.beideTeile)
            teile = std::min(teile, RundeAufStellen(faktoren.jazWW, 2));
        const bool darunter = RundeAufStellen(faktoren.jazGesamt, 2) < teile;
        EXPECT_EQ(darunter, f.rest[0] != u'\0') << faktoren.jazGesamt << " against " << teile;
        EXPECT_EQ(hinweis.empty(), !darunter);
        if (hinweis.empty())
            continue;
        const float anteil = WPAnteilGesamt(w, faktoren);
        EXPECT_LT(anteil, 1.0f);
        CKVXString prozent;
        prozent.Format(u"Pompa ciepła pokrywa %.0f %% ciepła (udział l = %.2f). Pozostałe %.0f %% pokrywa ",
                       static_cast<double>(anteil) * 100.0, static_cast<double>(anteil),
                       100.0 - static_cast<double>(anteil) * 100.0);
        EXPECT_EQ(hinweis.rfind(prozent.m_str, 0), 0u) << platform::toUtf8(hinweis);
        EXPECT_NE(
            hinweis.find(std::u16string(f.rest) + u"; wskaźnik łączny liczy tę część ze współczynnikiem 1"),
            std::u16string::npos)
            << platform::toUtf8(hinweis);
        const std::u16string_view ende = f.beideTeile
                                             ? u"niższy od wskaźników ogrzewania i ciepłej wody użytkowej."
                                             : u"niższy od wskaźnika ogrzewania.";
        EXPECT_TRUE(hinweis.ends_with(ende)) << platform::toUtf8(hinweis);
    }
}

// Worked: kfWwWP = 0.01 * 50 + 0.5 = 1.0, and jazWW = 1.0 * 4.0 * 0.9 = 3.6.
TEST_F(VDI4650WerteTest, ASeparateHotWaterHeatPumpCountsWithItsCopOrTheProjectsFactor)
{
    CVDI4650Werte ohne;
    ohne.ww = 4;
    ohne.cop4 = 4.0f;
    ohne.wwPruefTempC = 50.0f;
    const CVDI4650Faktoren f = Berechne(ohne);
    // (0.01 * 50 + 0.5) * 4.0 * 0.9
    EXPECT_FLOAT_EQ(f.kfWwWP, 1.0f);
    EXPECT_FLOAT_EQ(f.jazWW, 3.6f);

    CVDI4650Werte mit = ohne;
    // With a project the hot-water figure becomes the project's 2.7, and Berechne writes cop4 back
    // as 2.7 / (0.9 * 1.0) = 3.0.
    mit.mitProjekt = true;
    mit.wwJazProjekt = 2.7f;
    const CVDI4650Faktoren g = Berechne(mit);
    EXPECT_FLOAT_EQ(g.jazWW, 2.7f);
    EXPECT_FLOAT_EQ(mit.cop4, 3.0f);
}

// A design temperature that the air table does not hold is the engine's
// message naming the table's range, not a bare "Exception"; a Polish entry of
// the same degree reads the table at its German equivalent.
TEST_F(VDI4650WerteTest, AnAirDesignTemperatureOutsideTheTableGivesTheEnginesMessage)
{
    // Air at -18 throws once and records one message, whose text starts with text 7465 formatted
    // with the table's bounds and -18.0.
    CVDI4650Werte w;
    w.typ = 1;
    w.natC = -18;
    messages().answerAllWithDefault();
    EXPECT_THROW(Berechne(w), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    CKVXString erwartet;
    erwartet.Format(7465u, VDI4650::kTabelle4NatMin, VDI4650::kTabelle4NatMax, -18.0);
    // The engine's text, followed by the context of the failing step.
    EXPECT_EQ(messages().records()[0].text.rfind(erwartet.m_str, 0), 0u);

    messages().reset();
    // With the Polish flag -18 reads the table at -12 (see the air-table test), so the result
    // equals a German entry of -12 and no message is recorded.
    w.natPolnisch = true;
    const CVDI4650Faktoren f = Berechne(w);
    EXPECT_TRUE(messages().records().empty());
    CVDI4650Werte deutsch;
    deutsch.typ = 1;
    deutsch.natC = -12;
    EXPECT_FLOAT_EQ(f.jazHeizung, Berechne(deutsch).jazHeizung);
}

TEST_F(VDI4650WerteTest, EachFactorKnowsWhetherItsInputsLieInsideItsTable)
{
    struct Fall
    {
        const char* name;
        int typ;
        float quelleC;
        int heizgrenze;
        int betrieb;
        int bivalenz;
        float dTPruef;
        CVDI4650Bereiche erwartet;
    };
    // A default CVDI4650Bereiche serves as all inside the tables; mit copies it and clears only
    // the flags a row names.
    const CVDI4650Bereiche alle;
    auto mit = [&alle](auto aendere) {
        CVDI4650Bereiche b = alle;
        aendere(b);
        return b;
    };
    // Worked: brine at -4 and direct evaporation at 6 leave the brine range, water at 4 leaves the
    // water range, and brine at 4 ignores it. An air limit of 13 is not on the list, a spread of 2
    // is out, and a bivalence point of 5 matters only in parallel mode 0. Tables 7 and the
    // hot-water spread stay inside in every row.
    const Fall faelle[] = {
        {"brine inside", 0, 0.0f, 15, 1, 0, 10.0f, alle},
        {"brine too cold", 0, -4.0f, 15, 1, 0, 10.0f, mit([](auto& b) { b.soleHeizung = b.soleWW = false; })},
        {"direct evaporation too warm", 3, 6.0f, 15, 1, 0, 10.0f,
         mit([](auto& b) { b.soleHeizung = b.soleWW = false; })},
        {"water too cold", 2, 4.0f, 15, 1, 0, 10.0f,
         mit([](auto& b) { b.wasserHeizung = b.wasserWW = false; })},
        {"brine ignores the water range", 0, 4.0f, 15, 1, 0, 10.0f, alle},
        {"air with a limit off the list", 1, 0.0f, 13, 1, 0, 10.0f,
         mit([](auto& b) { b.luftHeizung = false; })},
        {"spread", 0, 0.0f, 15, 1, 0, 2.0f, mit([](auto& b) { b.spreizung = false; })},
        {"monovalent ignores the bivalence point", 0, 0.0f, 15, 1, 5, 10.0f, alle},
        {"parallel above +2", 0, 0.0f, 15, 0, 5, 10.0f, mit([](auto& b) { b.tabelle8 = false; })},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CVDI4650Werte w;
        w.typ = f.typ;
        w.quellTempC = f.quelleC;
        w.heizgrenzeC = f.heizgrenze;
        w.betrieb = f.betrieb;
        w.bivalenzC = f.bivalenz;
        w.dTPruef = f.dTPruef;
        const CVDI4650Bereiche b = Bereiche(w);
        EXPECT_EQ(b.spreizung, f.erwartet.spreizung);
        EXPECT_EQ(b.soleHeizung, f.erwartet.soleHeizung);
        EXPECT_EQ(b.wasserHeizung, f.erwartet.wasserHeizung);
        EXPECT_EQ(b.luftHeizung, f.erwartet.luftHeizung);
        EXPECT_EQ(b.soleWW, f.erwartet.soleWW);
        EXPECT_EQ(b.wasserWW, f.erwartet.wasserWW);
        EXPECT_TRUE(b.tabelle7);
        EXPECT_EQ(b.tabelle8, f.erwartet.tabelle8);
        EXPECT_TRUE(b.spreizungWW);
    }
}

// The share is 8 kW against 10 kW plus the hot water of a day spread over the hours the tariff
// does not block; hot water counts only with ww 1. Monovalent, bivalent parallel and no project
// give no suggestion. Blocking all 24 hours with ww 1 leaves no hours and gives the message
// instead; with ww 0 the hot water is ignored and 80 % holds.
TEST_F(VDI4650WerteTest, TheSuggestedBivalencePointComesFromTheShareAtTheDesignPoint)
{
    struct Fall
    {
        const char* name;
        bool projekt;
        int betrieb;
        int ww;
        float sperrStunden;
        bool gilt;
        float anteilProzent;
        unsigned int meldung;
    };
    // Design heat load 10 kW, heat pump 8 kW at the design point, 300 kWh of
    // hot water in January: 10 kWh a day.
    const Fall faelle[] = {
        {"no project", false, 0, 0, 0.0f, false, 0.0f, 0},
        {"monovalent", true, 1, 0, 0.0f, false, 0.0f, 0},
        {"bivalent parallel", true, 2, 0, 0.0f, false, 0.0f, 0},
        {"parallel without hot water: 8 / 10", true, 0, 0, 0.0f, true, 80.0f, 0},
        {"alternative, hot water electric", true, 3, 2, 6.0f, true, 80.0f, 0},
        {"partly parallel, hot water all day: 8 / (10 + 10 / 24)", true, 5, 1, 0.0f, true,
         800.0f / (10.0f + 10.0f / 24.0f), 0},
        {"hot water in 18 free hours: 8 / (10 + 10 / 18)", true, 0, 1, 6.0f, true,
         800.0f / (10.0f + 10.0f / 18.0f), 0},
        {"a tariff blocked all day leaves no time for the hot water", true, 0, 1, 24.0f, false, 0.0f,
         kTextSperreGanzerTag},
        {"blocked all day, hot water not by the heat pump", true, 0, 0, 24.0f, true, 80.0f, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CVDI4650Werte w;
        w.mitProjekt = f.projekt;
        w.betrieb = f.betrieb;
        w.ww = f.ww;
        w.leistungAuslegungKW = 8.0f;
        CVDIoptProjekt p;
        p.normWaermeBedarfKW = 10.0f;
        p.wwJanuarKWh = 300.0f;
        p.sperrStunden = f.sperrStunden;
        const CVDIoptBivalenz b = BivalenzVorschlag(w, p);
        EXPECT_EQ(b.gilt, f.gilt);
        EXPECT_EQ(b.meldung, f.meldung);
        EXPECT_NEAR(b.anteilProzent, f.anteilProzent, 1e-3f);
        if (f.gilt) {
            EXPECT_EQ(b.bivalenzC, VDI4650::GetBivalenzpunkt(f.anteilProzent / 100.0f));
        }
        // The display takes whether table 8 applies and the share straight from the suggestion.
        const CVDIoptAnzeige a = Vorschlaege(w, b, false);
        EXPECT_EQ(a.tabelle8, f.gilt);
        EXPECT_NEAR(a.anteilProzent, f.anteilProzent, 1e-3f);
    }
}

// A lower factor counts as better. Checked box: 5897 when the standard 1.075 is no worse than the
// pump, 5898 when the pump's 1.05 is lower. Unchecked: 5892 only when the pump's 1.233 exceeds the
// standard, else 5897. A project factor of -1 gives no hint in either case.
TEST_F(VDI4650WerteTest, ThePumpHintSaysWhichFactorIsTheBetterOne)
{
    struct Fall
    {
        const char* name;
        bool vorplanung;
        float norm;
        float projekt;
        unsigned int hinweis;
    };
    const Fall faelle[] = {
        {"box checked, standard no worse", true, 1.075f, 1.233f, 5897},
        {"box checked, the pump in use is better", true, 1.075f, 1.05f, 5898},
        {"box unchecked, the pump no worse", false, 1.075f, 1.05f, 5897},
        {"box unchecked, 1.233 against 1.075", false, 1.075f, 1.233f, 5892},
        {"equal", false, 1.075f, 1.075f, 5897},
        {"box checked, no source pump", true, 1.0f, -1.0f, 0},
        {"box unchecked, no source pump", false, 1.0f, -1.0f, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CVDIoptAnzeige a;
        a.vorplanung = f.vorplanung;
        a.normPumpenfaktor = f.norm;
        a.projektPumpenfaktor = f.projekt;
        EXPECT_EQ(PumpenHinweis(a), f.hinweis);
    }
}

TEST_F(VDI4650WerteTest, TheModeHintListsItsTextsByMode)
{
    // Modes 1 and 2 share one pair of texts, mode 5 adds one text to mode 0's, and modes 4 and 6
    // have none.
    const std::pair<int, std::vector<unsigned int>> faelle[] = {
        {0, {5888}}, {1, {5877, 5890}}, {2, {5877, 5890}}, {3, {5900}}, {4, {}}, {5, {5888, 5889}}, {6, {}},
    };
    for (const auto& [betrieb, texte] : faelle)
        EXPECT_EQ(ModusHinweise(betrieb), texte) << betrieb;
}

TEST_F(VDI4650WerteTest, TheRecommendedSourceTemperatureByTypeAndCollector)
{
    // Brine gives 2, or 0 when the second argument is true; air 2, water 10, direct evaporation
    // -1.
    EXPECT_EQ(EmpfohleneQuellTemp(0, false), 2);
    EXPECT_EQ(EmpfohleneQuellTemp(0, true), 0);
    EXPECT_EQ(EmpfohleneQuellTemp(1, false), 2);
    EXPECT_EQ(EmpfohleneQuellTemp(2, false), 10);
    EXPECT_EQ(EmpfohleneQuellTemp(3, false), -1);
}

} // namespace

} // namespace VDI4650Werte_test
