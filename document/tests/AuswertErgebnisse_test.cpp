// SPDX-License-Identifier: GPL-3.0-or-later
// The yearly energy costs and the figures of the yearly results dialog,
// worked by hand.
#include "document/AuswertErgebnisse.h"

#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace AuswertErgebnisse_test {

namespace {

using testing_support::messages;
using testing_support::ShippedTexts;

// Monovalent, hot water by the heat pump, brine/water, neither AVE nor VSE:
// 4,000 and 1,000 kWh of heat-pump electricity, a 300 kWh brine pump, 200
// kWh of circulation pumps billed like the heat pump, tariffs 20 and 15 at 60
// and 40 %, 100 kWh of the electric hot-water heater at 25, 1,800 and 200
// hours of run time.
TEnergiekostenEingaben Handfall()
{
    TEnergiekostenEingaben e;
    e.preise.Preis1 = 20.0f;
    e.preise.Preis2 = 15.0f;
    e.preise.Preis4 = 25.0f;
    e.preise.P6wieWP = 1;
    e.anteil1 = 60;
    e.anteil2 = 40;
    e.stromHeizungKWh = 4000.0f;
    e.stromWWKWh = 1000.0f;
    e.quelleKWh = 300.0f;
    e.pumpenKWh = 200.0f;
    e.zweiterETWWKWh = 100.0f;
    e.laufzeitHeizungH = 1800.0f;
    e.laufzeitWWH = 200.0f;
    e.betrWeise = 1;
    e.wwMitWP = 1;
    e.medienTyp = 0;
    return e;
}

// The same record as the dialog gets it, with 16,000 and 3,000 kWh of heat.
CJahresErgebnisAnzeige HandfallAnzeige()
{
    const TEnergiekostenEingaben e = Handfall();
    CJahresErgebnisAnzeige a;
    a.daten.SetWert(3, e.laufzeitHeizungH);
    a.daten.SetWert(4, e.laufzeitWWH);
    a.daten.SetWert(5, e.stromHeizungKWh);
    a.daten.SetWert(6, e.stromWWKWh);
    a.daten.SetWert(7, 16000.0f);
    a.daten.SetWert(8, 3000.0f);
    a.daten.SetWert(10, e.zweiterETWWKWh);
    a.daten.SetWert(11, e.quelleKWh);
    a.daten.SetWert(12, e.pumpenKWh);
    a.preise = e.preise;
    a.tAnteil1 = e.anteil1;
    a.tAnteil2 = e.anteil2;
    a.betrWeiseIdx = e.betrWeise;
    a.wwMitWP = e.wwMitWP;
    a.medienTyp = e.medienTyp;
    return a;
}

// The split by consumers adds up to the total (AVE not set).
void ErwarteSummeStimmt(const TEnergiekosten& k)
{
    EXPECT_EQ(static_cast<unsigned long long>(k.heizung) + k.warmwasser + k.pumpen + k.zusatzStrom +
                  k.abtauen,
              k.gesamt);
}

struct KostenFall
{
    const char* name;
    std::function<void(TEnergiekostenEingaben&)> aendere;
    unsigned int gesamt;
    unsigned int waermepumpe;
    unsigned int heizung;
    unsigned int warmwasser;
    unsigned int pumpen;
    unsigned int zweiterET;
};

TEST(Energiekosten, SplitByGeneratorsAndConsumersAsWorkedByHand)
{
    const ShippedTexts texte;
    messages().reset();
    const KostenFall faelle[] = {
        // E = 5,300 kWh: 636 + 318; pumps 24 + 12 = 36, of them (36·60 + 50)/100 = 22
        // to tariff 1: heat pump 990; heater 100 kWh at 25 = 25. Heating:
        // 4,000 + 300·0.9 = 4,270 kWh: 512 + 256 = 768; hot water 1015 − 768 − 36.
        {"the hand-worked monovalent case", [](TEnergiekostenEingaben&) {}, 1015, 990, 768, 211, 36, 25},
        // Additional pumps 100 kWh billed like the heat pump: 12 + 6 = 18, to
        // tariff 1 cut: 18·60/100 = 10.
        {"with additional pumps", [](TEnergiekostenEingaben& e) { e.zusatzPumpenKWh = 100.0f; }, 1033, 1008,
         768, 211, 54, 25},
        // Bivalent with oil (entry 1: 8.0 at 80 %): 2,000 kWh heating and the
        // 100 kWh hot water: 2,100 / 0.8 · 0.08 = 210; heating takes 0.9 of it.
        {"bivalent with oil",
         [](TEnergiekostenEingaben& e) {
             e.betrWeise = 2;
             e.zweiterET = 1;
             e.bkosten[1] = {8.0f, 80};
             e.zweiterETHeizungKWh = 2000.0f;
         },
         1200, 990, 957, 207, 36, 210},
        // Hot water electrically: the heater's 100 kWh at Preis4 stay with hot
        // water, the electric rod for heating (Preis3 10) goes to heating whole.
        {"mono-energetic with hot water electrically",
         [](TEnergiekostenEingaben& e) {
             e.betrWeise = 0;
             e.wwMitWP = 2;
             e.preise.Preis3 = 10.0f;
             e.zweiterETHeizungKWh = 500.0f;
         },
         1065, 990, 818, 211, 36, 75},
    };
    for (const KostenFall& f : faelle) {
        SCOPED_TRACE(f.name);
        TEnergiekostenEingaben e = Handfall();
        f.aendere(e);
        const TEnergiekosten k = BerechneEnergiekosten(e);
        EXPECT_EQ(k.gesamt, f.gesamt);
        EXPECT_EQ(k.waermepumpe, f.waermepumpe);
        EXPECT_EQ(k.heizung, f.heizung);
        EXPECT_EQ(k.warmwasser, f.warmwasser);
        EXPECT_EQ(k.pumpen, f.pumpen);
        EXPECT_EQ(k.zweiterET, f.zweiterET);
        ErwarteSummeStimmt(k);
    }
    EXPECT_TRUE(messages().records().empty());
}

// An exhaust-air heat pump whose fan is in its data: the fan's energy is taken
// off the heat pump's, which can end below 0. The costs never wrap around.
TEST(Energiekosten, AnExhaustAirFanLargerThanTheHeatPumpsElectricityNeverWrapsTheCosts)
{
    const ShippedTexts texte;
    TEnergiekostenEingaben e = Handfall();
    e.medienTyp = 4;
    e.vse = true;
    e.stromHeizungKWh = 200.0f;
    e.stromWWKWh = 50.0f;
    e.quelleKWh = 900.0f;
    const TEnergiekosten k = BerechneEnergiekosten(e);
    // The heat pump's electricity counts as 0: only the pumps (36) and the
    // heater (25) cost anything.
    EXPECT_EQ(k.gesamt, 61u);
    EXPECT_EQ(k.waermepumpe, 36u);
    EXPECT_LE(k.heizung, k.gesamt);
    EXPECT_LE(k.warmwasser, k.gesamt);
    ErwarteSummeStimmt(k);
}

// A heat pump that has not run: no run-time ratio, no NaN: heating gets no
// share of the source drive, and the costs are still numbers that add up.
TEST(Energiekosten, NoRunTimeAtAllGivesHeatingNoShareAndNoNaN)
{
    const ShippedTexts texte;
    messages().reset();
    EXPECT_EQ(LaufzeitVerhaeltnis(0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(LaufzeitVerhaeltnis(1800.0f, 200.0f), 0.9f);
    TEnergiekostenEingaben e = Handfall();
    e.laufzeitHeizungH = 0.0f;
    e.laufzeitWWH = 0.0f;
    const TEnergiekosten k = BerechneEnergiekosten(e);
    // Heating: 4,000 kWh alone: 480 + 240.
    EXPECT_EQ(k.heizung, 720u);
    EXPECT_EQ(k.gesamt, 1015u);
    ErwarteSummeStimmt(k);
    EXPECT_TRUE(messages().records().empty());
}

// The solar pump (100 kWh at Preis6 20: 20) is billed to heating by the
// heating's share of the run time, 0.9 of it, as the source drive; a year
// that heats nothing bills no heating.
TEST(Energiekosten, TheSolarPumpGoesToHeatingByTheRunTimeShare)
{
    const ShippedTexts texte;
    messages().reset();
    TEnergiekostenEingaben e = Handfall();
    e.solarPumpeKWh = 100.0f;
    e.preise.Preis6 = 20.0f;
    const TEnergiekosten k = BerechneEnergiekosten(e);
    EXPECT_EQ(k.gesamt, 1035u);
    // 768 + trunc(20 x 0.9); hot water 1035 - 786 - 36.
    EXPECT_EQ(k.heizung, 786u);
    EXPECT_EQ(k.warmwasser, 213u);
    ErwarteSummeStimmt(k);

    // No heat load: the heat pump makes hot water only.
    e.stromHeizungKWh = 0.0f;
    e.laufzeitHeizungH = 0.0f;
    const TEnergiekosten nurWW = BerechneEnergiekosten(e);
    EXPECT_EQ(nurWW.heizung, 0u);
    EXPECT_GT(nurWW.warmwasser, 0u);
    ErwarteSummeStimmt(nurWW);
    EXPECT_TRUE(messages().records().empty());
}

// With AVE the defrosting is in the heat pump's electricity: shown, not
// added, and taken off heating and hot water by run time, never below 0.
TEST(Energiekosten, DefrostingInsideTheHeatPumpDataIsShownButNotAdded)
{
    const ShippedTexts texte;
    TEnergiekostenEingaben e = Handfall();
    e.abtauenKWh = 1000.0f;
    e.preise.Preis5 = 30.0f;
    const TEnergiekosten ohne = BerechneEnergiekosten(e);
    EXPECT_EQ(ohne.abtauen, 300u);
    EXPECT_EQ(ohne.gesamt, 1315u);
    EXPECT_EQ(ohne.waermepumpe, 1290u);
    ErwarteSummeStimmt(ohne);

    e.ave = true;
    const TEnergiekosten mit = BerechneEnergiekosten(e);
    EXPECT_EQ(mit.abtauen, 300u);
    EXPECT_EQ(mit.gesamt, 1015u);
    EXPECT_EQ(mit.waermepumpe, 990u);
    // 768 − 270 and 211 − 30.
    EXPECT_EQ(mit.heizung, 498u);
    EXPECT_EQ(mit.warmwasser, 181u);

    e.abtauenKWh = 10000.0f;
    const TEnergiekosten gross = BerechneEnergiekosten(e);
    EXPECT_EQ(gross.heizung, 0u);
    EXPECT_EQ(gross.warmwasser, 0u);
}

TEST(AuswertWerte, SeasonalFactorWithAndWithoutAllAuxiliaryEnergies)
{
    const ShippedTexts texte;
    const CJahresErgebnisAnzeige a = HandfallAnzeige();
    // Checked: the heater's 100 kWh on both sides, the brine pump's 300 kWh
    // with the heat pump's electricity and not the 200 kWh of circulation
    // pumps, as the report's factor of the whole system counts it:
    // (19,000 + 100) / (5,300 + 100); unchecked: 19,000 / 5,300.
    const CAuswertWerte mit = BerechneAuswertWerte(a, true, CKVXString(u"Kominek"));
    EXPECT_NEAR(mit.jaz, 19100.0 / 5400.0, 0.001);
    EXPECT_EQ(std::lround(mit.jaz * 100.0f), 354);
    const CAuswertWerte ohne = BerechneAuswertWerte(a, false, CKVXString(u"Kominek"));
    EXPECT_NEAR(ohne.jaz, 3.585, 0.001);
    EXPECT_EQ(std::lround(ohne.jaz * 100.0f), 358);
    // Without solar gains the regenerative factor is the same.
    EXPECT_FLOAT_EQ(mit.regenerativ, mit.jaz);
    EXPECT_FLOAT_EQ(ohne.regenerativ, ohne.jaz);
    // The box names what it counts: the heater and the brine pump.
    EXPECT_EQ(mit.hilfsenergien.m_str,
              CKVXString(3457, nullptr).m_str + u", " + CKVXString(3212, nullptr).m_str);
    EXPECT_EQ(mit.kosten.gesamt, 1015u);
    EXPECT_EQ(mit.kosten.heizung, 768u);
    EXPECT_EQ(mit.kosten.warmwasser, 211u);
    EXPECT_EQ(mit.nameZwErzeuger.m_str, CKVXString(3520, nullptr).m_str);
    EXPECT_EQ(mit.quelleTextId, 3212u);
    EXPECT_FLOAT_EQ(mit.pumpenKWh, 200.0f);
}

TEST(AuswertWerte, TheMediumDecidesTheSourceDriveLabelAndWhatIsCounted)
{
    const ShippedTexts texte;
    struct Fall
    {
        const char* name;
        int medienTyp;
        bool vse;
        unsigned int text;
        float quelleKWh;
        bool luefterInWPDaten;
    };
    const Fall faelle[] = {
        {"brine/water", 0, false, 3212, 300.0f, false},
        {"air/water", 1, false, 3314, 300.0f, false},
        {"air/water with the fan in the data", 1, true, 3314, 300.0f, true},
        {"water/water", 2, false, 3213, 300.0f, false},
        {"direct evaporation has no brine pump", 3, false, 3212, 0.0f, false},
        {"exhaust air with the fan in the data", 4, true, 3314, 300.0f, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CJahresErgebnisAnzeige a = HandfallAnzeige();
        a.medienTyp = f.medienTyp;
        a.daten.m_bVSE = f.vse;
        const CAuswertWerte w = BerechneAuswertWerte(a, true, CKVXString());
        EXPECT_EQ(w.quelleTextId, f.text);
        EXPECT_FLOAT_EQ(w.quelleKWh, f.quelleKWh);
        EXPECT_EQ(w.luefterInWPDaten, f.luefterInWPDaten);
    }
    // Direct evaporation: the brine pump is in neither the factor nor the costs.
    CJahresErgebnisAnzeige a = HandfallAnzeige();
    a.medienTyp = 3;
    EXPECT_NEAR(BerechneAuswertWerte(a, true, CKVXString()).jaz, 19100.0 / 5100.0, 0.001);
    EXPECT_EQ(BerechneAuswertWerte(a, true, CKVXString()).hilfsenergien.m_str,
              CKVXString(3457, nullptr).m_str);

    a.medienTyp = 5;
    messages().answerAllWithDefault();
    EXPECT_ANY_THROW(BerechneAuswertWerte(a, true, CKVXString()));
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().location, u"CAuswertDlg::OnInitDialog");
    messages().reset();
}

TEST(AuswertWerte, TheDefrostNoteOfAnAirHeatPump)
{
    const ShippedTexts texte;
    CJahresErgebnisAnzeige a = HandfallAnzeige();
    a.medienTyp = 1;
    EXPECT_EQ(BerechneAuswertWerte(a, true, CKVXString()).abtauTextId, 4067u);
    EXPECT_TRUE(BerechneAuswertWerte(a, true, CKVXString()).abtauSichtbar);
    a.daten.m_bAVE = true;
    EXPECT_EQ(BerechneAuswertWerte(a, true, CKVXString()).abtauTextId, 5615u);
    EXPECT_FALSE(BerechneAuswertWerte(a, true, CKVXString()).abtauSichtbar) << "AVE and under 1 kWh";
    a.daten.SetWert(14, 50.0f);
    EXPECT_TRUE(BerechneAuswertWerte(a, true, CKVXString()).abtauSichtbar);
    a.medienTyp = 0;
    EXPECT_FALSE(BerechneAuswertWerte(a, true, CKVXString()).abtauSichtbar);
}

TEST(AuswertWerte, TheNameOfTheSecondGenerator)
{
    const ShippedTexts texte;
    const auto text = [](unsigned int id) { return CKVXString(id, nullptr).m_str; };
    struct Fall
    {
        const char* name;
        int betrWeise;
        int wwMitWP;
        int art;
        std::u16string erwartet;
    };
    const Fall faelle[] = {
        {"monovalent", 1, 1, 0, text(3520)},
        {"monovalent, hot water electrically", 1, 2, 0, text(5619)},
        {"mono-energetic", 0, 1, 0, text(3457)},
        {"mono-energetic partly parallel, hot water electrically", 5, 2, 0, text(5619)},
        {"bivalent with oil", 2, 1, 1, text(3511)},
        {"bivalent with gas, hot water electrically", 4, 2, 0, text(3512) + u" + " + text(5619)},
        {"bivalent with the user's own", 6, 3, 4, u"Kominek"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(GetNameZwErzeuger(f.betrWeise, f.wwMitWP, f.art, CKVXString(u"Kominek")).m_str, f.erwartet);
    }
    messages().answerAllWithDefault();
    EXPECT_ANY_THROW(GetNameZwErzeuger(9, 1, 0, CKVXString()));
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().location, u"CAuswertDlg::getNameZwErzeuger");
    messages().reset();
}

} // namespace

} // namespace AuswertErgebnisse_test
