// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/BKostenReport.h"
#include "document/testing/dokument_testing.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace BKostenReport_test {

namespace {

using namespace dokument_testing;

// A heat pump that draws 3000 kWh for heating and 1000 kWh for hot water at a
// single tariff of 20 (hundredths per kWh): 4000 / 100 x 20 = 800 a year. The
// house takes 9000 + 2000 kWh, of which 500 + 300 kWh come from the sun, so a
// conventional system has to make 10200 kWh.
class BKostenReport : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        daten.SetWert(5, 3000.0f);
        daten.SetWert(6, 1000.0f);
        daten.SetWert(7, 9000.0f);
        daten.SetWert(8, 2000.0f);
        daten.SetWert(20, 500.0f);
        daten.SetWert(21, 300.0f);
        daten.m_bVSE = true;
        daten.m_bAVE = true;
        e.daten = &daten;
        e.preise.Preis1 = 20.0f;
        e.tAnteil1 = 100;
        e.tAnteil2 = 0;
        // Stored order: heat pump, oil, gas, own, night storage, direct electric.
        e.kosten = {{{20.0f, 100}, {8.0f, 85}, {6.0f, 90}, {9.0f, 95}, {15.0f, 100}, {25.0f, 100}}};
        e.zusatz[0] = {10, 20, 30, 40, 50, 60, 70};
        e.zusatz[1] = {1, 1, 1, 1, 1, 1, 1};
        e.leistHUPk = 50;
        e.laufHUPk = 2000;
    }

    unsigned int betrag(unsigned int id) const { return GetBKostenReportWert(id, e).GetUIntVal(); }

    CAuswertDaten daten;
    TBKostenReportEingaben e;
};

TEST_F(BKostenReport, HeatPumpRunningCostsWorkedByHand)
{
    // 800 + the seven additional costs 280.
    EXPECT_EQ(betrag(959), 1080u);
    // The energy alone.
    EXPECT_EQ(betrag(976), 800u);
    // One comparison year: the mean is the first year.
    EXPECT_EQ(betrag(1127), betrag(959));
    // Three years at +10 %: 800, 880, 968; (2648 / 3 rounded down) 882 + 280.
    e.vergleichJahre = 3;
    e.steigerung[0] = 10.0f;
    EXPECT_EQ(betrag(1127), 1162u);
}

TEST_F(BKostenReport, TheSecondGeneratorsShareRisesWithItsOwnFuel)
{
    // Bivalent with an oil boiler (kind 1, system 1): 1000 kWh of heat at 80 %
    // and 10 per kWh cost 125 of the year's 925.
    daten.SetWert(9, 1000.0f);
    e.kosten[1] = {10.0f, 80};
    e.betrWeise = 2;
    e.zweiterET = 1;
    e.vergleichJahre = 2;
    e.steigerung[0] = 10.0f; // electricity
    e.steigerung[1] = 20.0f; // oil
    struct Zeile
    {
        const char* name;
        bool biValent;
        unsigned int erwartet;
    };
    const Zeile zeilen[] = {
        // Year 2: 800 x 1.1 + 125 x 1.2 = 1030; (925 + 1030) / 2 = 977, + 280 + the oil system's 7.
        {"bivalent", true, 1264},
        // Not bivalent: the whole 925 rises by 10 % to 1017; 971 + 280 + 7.
        {"not bivalent", false, 1258},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        e.biValent = z.biValent;
        EXPECT_EQ(betrag(1127), z.erwartet);
    }
    e.biValent = true;
    // The first year: 925 + 280 + 7.
    EXPECT_EQ(betrag(959), 1212u);
}

TEST_F(BKostenReport, ConventionalRunningCostsWorkedByHand)
{
    struct Zeile
    {
        const char* name;
        unsigned int id;
        unsigned int erwartet;
    };
    const Zeile zeilen[] = {
        // Oil: 10200 / 85 x 8 = 960, pump 50 W x 2000 h = 100 kWh at 20 = 20, additional 7.
        {"oil, first year", 967, 987},
        {"oil, energy only", 984, 980},
        {"oil, one comparison year", 1130, 987},
        // Night storage: no circulation pump; 10200 / 100 x 15.
        {"night storage", 972, 1530},
        // Own system (record K3): 10200 / 95 x 9 = 966.3, cut; the pump 20.
        {"own system", 974, 986},
        // An id of no system buys no heat and pays only the pump.
        {"no system", 968, 20},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        EXPECT_EQ(betrag(z.id), z.erwartet);
    }
    // Two years, oil +10 %, electricity +50 %: year 2 is 7 + 120 x 8.8 + 100 x 30 / 100 = 1093.
    e.vergleichJahre = 2;
    e.steigerung[0] = 50.0f;
    e.steigerung[1] = 10.0f;
    EXPECT_EQ(betrag(1130), (987u + 1093u) / 2);
}

TEST_F(BKostenReport, AYearBelowTheThirdAdditionalCostCountsAsThatCost)
{
    e.zusatz[1] = {0, 0, 5000, 0, 0, 0, -5000};
    EXPECT_EQ(betrag(967), 5000u);
}

// An income entered as a large negative additional cost brings a running cost
// to 0, never to a wrapped unsigned amount.
TEST_F(BKostenReport, ALargeIncomeGivesZeroNotAWrappedAmount)
{
    struct Zeile
    {
        const char* name;
        int system;
        unsigned int id;
    };
    const Zeile zeilen[] = {
        {"heat pump, first year", 0, 959},
        {"heat pump, mean", 0, 1127},
        {"oil", 1, 967},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        TBKostenReportEingaben eingaben = e;
        eingaben.zusatz[static_cast<std::size_t>(z.system)] = {0, 0, 0, 0, 0, 0, -100000};
        const CKVXVariant wert = GetBKostenReportWert(z.id, eingaben);
        EXPECT_EQ(wert.GetKVXType(), CKVXVariant(0u).GetKVXType());
        EXPECT_EQ(wert.GetUIntVal(), 0u);
    }
}

TEST_F(BKostenReport, RecordsAndAdditionalCosts)
{
    EXPECT_EQ(GetBKostenReportWert(940, e).GetUIntVal(), 85u);
    EXPECT_EQ(GetBKostenReportWert(945, e).GetUIntVal(), 100u); // night storage, record K4
    EXPECT_EQ(GetBKostenReportWert(947, e).GetUIntVal(), 95u);  // own system, record K3
    EXPECT_FLOAT_EQ(GetBKostenReportWert(949, e).GetFloatVal(), 20.0f);
    EXPECT_FLOAT_EQ(GetBKostenReportWert(956, e).GetFloatVal(), 25.0f); // direct electric, K5
    EXPECT_EQ(GetBKostenReportWert(828, e).GetIntVal(), 10);
    EXPECT_EQ(GetBKostenReportWert(833, e).GetIntVal(), 60);
    EXPECT_EQ(GetBKostenReportWert(843, e).GetIntVal(), 7);
    for (unsigned int leer : {941u, 834u, 884u, 819u, 993u}) {
        SCOPED_TRACE(leer);
        EXPECT_EQ(GetBKostenReportWert(leer, e).GetKVXType(), CKVXVariant().GetKVXType());
    }
}

// Id 835 adds the second generator's system's sum when the source is
// bivalent and that system is selected.
TEST_F(BKostenReport, TheHeatPumpsSumTakesInTheSecondGenerator)
{
    e.biValent = true;
    e.betrWeise = 2;
    e.zweiterET = 1;
    EXPECT_EQ(GetBKostenReportWert(835, e).GetIntVal(), 287);
    e.gewaehlt[1] = false;
    EXPECT_EQ(GetBKostenReportWert(835, e).GetIntVal(), 280);
    e.gewaehlt[1] = true;
    e.biValent = false;
    EXPECT_EQ(GetBKostenReportWert(835, e).GetIntVal(), 280);
}

TEST_F(BKostenReport, ADeselectedSystemAnswersTheDash)
{
    e.gewaehlt[1] = false;
    for (unsigned int id : {967u, 1130u, 940u, 843u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GetBKostenReportWert(id, e).GetStringVal().m_str, GetStrichText().m_str);
    }
    // The electricity price stays while gas or the own system is selected.
    EXPECT_FLOAT_EQ(GetBKostenReportWert(949, e).GetFloatVal(), 20.0f);
    e.gewaehlt[2] = false;
    e.gewaehlt[5] = false;
    EXPECT_EQ(GetBKostenReportWert(949, e).GetStringVal().m_str, GetStrichText().m_str);
}

// Data that would divide by zero or name nothing give a clear error, never a
// figure made of inf or NaN.
TEST_F(BKostenReport, BrokenDataRaiseAClearError)
{
    struct Zeile
    {
        const char* name;
        unsigned int id;
        void (*brich)(TBKostenReportEingaben&);
        unsigned int text;
    };
    const Zeile zeilen[] = {
        {"oil without efficiency", 967, [](TBKostenReportEingaben& x) { x.kosten[1].Wirkungsgrad = 0; },
         3105},
        {"mean over no years", 1127, [](TBKostenReportEingaben& x) { x.vergleichJahre = 0; }, 3105},
        {"conventional mean over no years", 1130, [](TBKostenReportEingaben& x) { x.vergleichJahre = 0; },
         3105},
        {"mean of no system", 1131, [](TBKostenReportEingaben&) {}, 3162},
        {"bivalent mean with an unknown generator", 1127,
         [](TBKostenReportEingaben& x) {
             x.biValent = true;
             x.zweiterET = 7;
         },
         3162},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        TBKostenReportEingaben eingaben = e;
        z.brich(eingaben);
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(GetBKostenReportWert(z.id, eingaben), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, z.text);
        EXPECT_EQ(messages().records()[0].location, u"COrbentaDoc::GetBKostenReportDaten");
    }
}

} // namespace

} // namespace BKostenReport_test
