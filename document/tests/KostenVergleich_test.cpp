// SPDX-License-Identifier: GPL-3.0-or-later
// The running-cost and economic comparisons' figures, worked by hand.
#include "document/KostenVergleich.h"

#include "document/testing/dokument_testing.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace KostenVergleich_test {
namespace {

namespace {

using testing_support::messages;

TInvestKosten waermepumpenPosten()
{
    TInvestKosten p{};
    p[0] = {5000, 30};
    p[1] = {10000, 50};
    p[2] = {12000, 20};
    p[12] = {2000, 20};
    return p;
}

struct AnnuitaetFall
{
    const char* name;
    TInvestKosten posten;
    unsigned int jahre;
    float zins;
    int art;
    bool verteilung;
    bool speicher;
    unsigned int erwartet;
};

// S = 200 + 600 + 166.67 + 100 = 1066.67 for the heat pump with distribution
// and storage tank.
TEST(KostenVergleich, InvestmentAnnuityWorkedByHand)
{
    TInvestKosten einJahr{};
    einJahr[1] = {10100, 10};
    TInvestKosten lebenNull = waermepumpenPosten();
    lebenNull[2] = {12000, 0};
    TInvestKosten oel{};
    oel[3] = {8000, 20};
    oel[4] = {2000, 20};
    oel[10] = {1000, 20};
    oel[11] = {3000, 30};
    const AnnuitaetFall faelle[] = {
        // q^N = 2.6533, F = 0.080243: trunc(20 x 1066.67 x 0.080243).
        {"heat pump, 20 years at 5 %", waermepumpenPosten(), 20, 5.0f, 0, true, true, 1711},
        {"heat pump without interest is the plain sum", waermepumpenPosten(), 20, 0.0f, 0, true, true, 1066},
        // F = 1.05: trunc(1.05 x 1010) = trunc(1060.5).
        {"one year at 5 % is S plus its interest", einJahr, 1, 5.0f, 0, false, false, 1060},
        // Without entries 0 and 12: S = 800, F(20, 5 %) = 0.080243 -> 1283.
        {"heat pump without distribution and tank", waermepumpenPosten(), 20, 5.0f, 0, false, false, 1283},
        // Entry 2 without life: S = 166.67 + 200 + 100 = 466.67 at 0 %.
        {"an entry without life counts nothing", lebenNull, 20, 0.0f, 0, true, true, 466},
        // 400 + 100 + 100 + 50 = 650 at 0 %.
        {"oil with tank and distribution", oel, 10, 0.0f, 1, true, true, 650},
        {"oil alone", oel, 10, 0.0f, 1, false, false, 500},
        {"a rate below 0.01 % counts as none", waermepumpenPosten(), 20, 0.005f, 0, true, true, 1066},
        {"no years pay nothing back", waermepumpenPosten(), 0, 5.0f, 0, true, true, 0},
    };
    for (const AnnuitaetFall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(GetInvestKosten(f.posten, f.jahre, f.zins, f.art, f.verteilung, f.speicher), f.erwartet);
    }
}

TEST(KostenVergleich, SumOfComponentCostsTakesInABivalentHeatPumpsSecondGenerator)
{
    TInvestKosten p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = {static_cast<unsigned int>(1u << i), 20};
    const struct
    {
        const char* name;
        int art;
        int betrWeise;
        int zweiterET;
        unsigned int erwartet;
    } faelle[] = {
        {"monovalent heat pump", 0, 1, 1, 1u + 2 + 4 + 4096},
        {"bivalent with oil", 0, 2, 1, 1u + 2 + 4 + 4096 + 8 + 16},
        {"bivalent with gas", 0, 4, 0, 1u + 2 + 4 + 4096 + 32 + 64},
        {"bivalent with night storage", 0, 6, 2, 1u + 2 + 4 + 4096 + 256},
        {"bivalent with own carrier", 0, 8, 4, 1u + 2 + 4 + 4096 + 128},
        {"bivalent with an unknown carrier", 0, 2, 7, 1u + 2 + 4 + 4096},
        {"oil", 1, 2, 1, 8u + 16 + 1024 + 2048},
        {"gas", 2, 1, 1, 32u + 64 + 1024 + 2048},
        {"night storage", 3, 1, 1, 256u},
        {"direct electric", 4, 1, 1, 512u},
        {"own carrier", 5, 1, 1, 128u + 1024 + 2048},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(GetInvestKosten(p, f.art, f.betrWeise, f.zweiterET), f.erwartet);
    }
}

TEST(KostenVergleich, AKindOutsideTheSixRaisesTheSelectionError)
{
    const TInvestKosten p{};
    for (const int art : {-1, 6}) {
        messages().answer(1);
        EXPECT_THROW(GetInvestKosten(p, 10, 5.0f, art, true, true), platform::UserException);
        messages().answer(1);
        EXPECT_THROW(GetInvestKosten(p, art, 1, 0), platform::UserException);
    }
}

// A monovalent heat pump at 1000 a year beside five systems that make
// D = 20000 kWh; circulation pump 250 kWh at 20 -> 50 a year.
TBKVergleichEingaben eingaben()
{
    TBKVergleichEingaben e;
    e.bedarfKWh = 20000;
    e.betriebsKostenWP = 1000;
    e.preise = {20.0f, 8.0f, 7.0f, 6.0f, 15.0f, 25.0f};
    e.wirkungsgrade = {100, 85, 90, 80, 95, 100};
    // Kinds: heat pump, oil, gas, night storage, direct electric, own.
    e.zusatzSummen = {100, 150, 200, 0, 0, 120};
    e.umwaelzStromKWh = 250;
    e.betrWeise = 1;
    return e;
}

TEST(KostenVergleich, RunningCostsOfEverySystemWorkedByHand)
{
    // D 20000, eta 85, P 8.0, additional 150: 150 + trunc(1882.35) + 50.
    EXPECT_EQ(BerechneJahresKosten(20000, 85, 8.0f, 150, 50), 150 + 1882 + 50);
    EXPECT_EQ(BerechneJahresKosten(20000, 85, 8.0f, 150, 0), 2032);

    TBKVergleichSummen s;
    const TBKVergleichEingaben e = eingaben();
    ASSERT_TRUE(BerechneKosten(e, e.betriebsKostenWP, e.kostenZweiterET, e.preise, s));
    const struct
    {
        const char* name;
        std::size_t system;
        unsigned int erwartet;
    } faelle[] = {
        {"heat pump: B + Z0", 0, 1100},
        {"oil: 150 + 1882 + circulation pump 50", 1, 2082},
        // 20000 / 90 x 7 = 1555.6.
        {"gas: 200 + 1555 + 50", 2, 1805},
        // 20000 / 80 x 6 = 1500.
        {"own carrier: 120 + 1500 + 50", 3, 1670},
        // 20000 / 95 x 15 = 3157.9: no circulation pump.
        {"night storage: 3157, no pump", 4, 3157},
        {"direct electric: 5000, no pump", 5, 5000},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(s.summen[f.system], f.erwartet);
    }
    EXPECT_FALSE(s.negativ);
    EXPECT_FALSE(s.zweiterOhneZusatz);
}

TEST(KostenVergleich, ASystemOutOfTheComparisonCostsNothing)
{
    TBKVergleichEingaben e = eingaben();
    e.systeme = {1, 0, 1, 1, 0, 1};
    TBKVergleichSummen s;
    s.summen.fill(777);
    ASSERT_TRUE(BerechneKosten(e, e.betriebsKostenWP, 0, e.preise, s));
    EXPECT_EQ(s.summen[1], 0u);
    EXPECT_EQ(s.summen[4], 0u);
    EXPECT_EQ(s.summen[2], 1805u);
}

TEST(KostenVergleich, AnIncomeLargerThanTheHeatPumpsCostsStopsWithoutWrapping)
{
    TBKVergleichEingaben e = eingaben();
    e.zusatzSummen[0] = -1500;
    TBKVergleichSummen s;
    s.summen = {11, 22, 33, 44, 55, 66};
    s.anteilZweiterET = 9;
    EXPECT_FALSE(BerechneKosten(e, e.betriebsKostenWP, 0, e.preise, s));
    EXPECT_TRUE(s.negativ);
    EXPECT_EQ(s.summen, (std::array<unsigned int, 6>{0, 22, 33, 44, 55, 66}));
    EXPECT_EQ(s.anteilZweiterET, 9);

    // A negative conventional total stops there: the ones before are new.
    e = eingaben();
    e.zusatzSummen[2] = -5000;
    s.summen = {11, 22, 33, 44, 55, 66};
    EXPECT_FALSE(BerechneKosten(e, e.betriebsKostenWP, 0, e.preise, s));
    EXPECT_EQ(s.summen, (std::array<unsigned int, 6>{1100, 2082, 0, 44, 55, 66}));
}

TEST(KostenVergleich, AnEfficiencyOfNoneCannotBuyHeat)
{
    messages().answer(1);
    EXPECT_THROW(BerechneJahresKosten(20000, 0, 8.0f, 0, 0), platform::UserException);
}

// Bivalent with oil as the second carrier (entry 1, kind 1): E2 = 4250 kWh at
// 85 % is 5000 kWh of fuel, at 8.0 -> 400.
TBKVergleichEingaben bivalent()
{
    TBKVergleichEingaben e = eingaben();
    e.betrWeise = 2;
    e.zweiterET = 1;
    e.energieZweiterET = 4250.0f;
    e.kostenZweiterET = 400;
    e.betriebsKostenWP = 1400;
    e.kostenZweiterETStart = GetKostenZweiterET(e, e.preise);
    return e;
}

TEST(KostenVergleich, ABivalentHeatPumpCarriesItsSecondGeneratorsCosts)
{
    TBKVergleichEingaben e = bivalent();
    EXPECT_EQ(e.kostenZweiterETStart, 400);
    TBKVergleichSummen s;
    ASSERT_TRUE(BerechneKosten(e, e.betriebsKostenWP, e.kostenZweiterET, e.preise, s));
    // B + Z0 + the oil's additional costs 150.
    EXPECT_EQ(s.summen[0], 1400u + 100 + 150);
    EXPECT_EQ(s.anteilZweiterET, 400 + 150);
    EXPECT_FALSE(s.zweiterOhneZusatz);

    // The oil price raised to 10.0 on the page: 5000 kWh x 10.0 = 500, 100 more.
    TBKVergleichEingaben seite = e;
    seite.preise[1] = 10.0f;
    ASSERT_TRUE(BerechneKosten(seite, seite.betriebsKostenWP, seite.kostenZweiterET, seite.preise, s));
    EXPECT_EQ(s.summen[0], 1400u + 100 + 150 + 100);
    // Prices raised for a later year are not the page's: the heat pump's
    // total stays, while the oil system pays the higher price.
    std::array<float, 6> spaeter = e.preise;
    spaeter[1] = 10.0f;
    ASSERT_TRUE(BerechneKosten(e, e.betriebsKostenWP, e.kostenZweiterET, spaeter, s));
    EXPECT_EQ(s.summen[0], 1400u + 100 + 150);
    EXPECT_GT(s.summen[1], 2082u);

    // Without additional costs of the oil system the answer says so.
    e.zusatzSummen[1] = 0;
    ASSERT_TRUE(BerechneKosten(e, e.betriebsKostenWP, e.kostenZweiterET, e.preise, s));
    EXPECT_TRUE(s.zweiterOhneZusatz);
    EXPECT_EQ(s.summen[0], 1500u);
}

TEST(KostenVergleich, MaintenanceAmountsAreTheThirdAdditionalCost)
{
    std::array<TZusatzKosten, 6> zusatz{};
    for (std::size_t art = 0; art < zusatz.size(); ++art)
        zusatz[art] = {1, 2, static_cast<int>(10 * (art + 1)), 4, 5, 6, -7};
    const TWartungsKosten mono = GetZusatzKostenAlle(zusatz, 1, 1, 1);
    EXPECT_EQ(mono.art, (std::array<int, 6>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(mono.zweiterET, 0);
    // Bivalent with night storage (kind 3).
    EXPECT_EQ(GetZusatzKostenAlle(zusatz, 1, 4, 2).zweiterET, 40);
    // Only with the heat pump exactly in the comparison.
    EXPECT_EQ(GetZusatzKostenAlle(zusatz, 0, 4, 2).zweiterET, 0);
    EXPECT_EQ(GetZusatzKostenAlle(zusatz, 1, 4, 9).zweiterET, 0);
}

TEST(KostenVergleich, AverageRunningCostsOverTheYears)
{
    const TBKVergleichEingaben e = eingaben();
    TWartungsKosten w;
    w.art = {30, 40, 50, 0, 0, 20};
    const std::array<float, 6> keine{};
    // One year: the current totals less each system's maintenance (by kind:
    // the own carrier is kind 5, night storage 3, direct electric 4).
    const std::array<unsigned int, 6> einJahr{1100 - 30, 2082 - 40, 1805 - 50, 1670 - 20, 3157, 5000};
    EXPECT_EQ(getBKosten(e, keine, 1, w).mittel, einJahr);
    // No increases: every year is the same.
    EXPECT_EQ(getBKosten(e, keine, 10, w).mittel, einJahr);

    // Two years at 10 % for oil only: 20000 / 85 x 8.8 = 2070.6.
    std::array<float, 6> oel{};
    oel[1] = 10.0f;
    const TMittlereBKosten m = getBKosten(e, oel, 2, w);
    EXPECT_EQ(m.mittel[1], (2042u + (150 + 2070 + 50 - 40)) / 2);
    EXPECT_EQ(m.mittel[2], einJahr[2]);

    // The heat pump's B rises by its rate: 1000, 1100 -> (1070 + 1170) / 2.
    std::array<float, 6> wp{};
    wp[0] = 10.0f;
    EXPECT_EQ(getBKosten(e, wp, 2, w).mittel[0], 1120u);
}

TEST(KostenVergleich, ABivalentSecondShareRisesWithItsOwnCarriersRate)
{
    const TBKVergleichEingaben e = bivalent();
    TWartungsKosten w;
    // The oil rises 50 %, the heat pump's own part not: year 2 has B' =
    // 1.5 x 400 + 1000 = 1600, in which the second carrier's rise already
    // is: 1600 + 100 + 150. The oil price of year 2 (12.0) must not add the
    // rise once more (200, which would give 2050).
    std::array<float, 6> r{};
    r[1] = 50.0f;
    const TMittlereBKosten m = getBKosten(e, r, 2, w);
    EXPECT_EQ(m.mittel[0], (1650u + 1850u) / 2);
}

// A bivalent heat pump with gas as its second carrier: B = 3000 of which
// C2 = 1800 (16,200 kWh at 90 % are 18,000 kWh of gas at 10.0), gas rising
// 4.7 % a year, the heat pump's own part not. The yearly totals are
// B_k = 1200 + trunc(1.047 x C2_(k-1)) with C2 truncated each year:
// 3000, 3084, 3172, 3264, 3361, 3462, 3568, 3679, 3795, 3916; their sum
// 34301 over 10 years gives 3430. Counting the gas price's rise a second time
// gave 3862.
TEST(KostenVergleich, TheSecondCarriersPriceRiseCountsOnceOverTheYears)
{
    TBKVergleichEingaben e = eingaben();
    e.systeme = {1, 0, 0, 0, 0, 0};
    e.zusatzSummen = {};
    e.betrWeise = 4;
    e.zweiterET = 0;
    e.preise[2] = 10.0f;
    e.wirkungsgrade[2] = 90;
    e.energieZweiterET = 16200.0f;
    e.betriebsKostenWP = 3000;
    e.kostenZweiterET = 1800;
    e.kostenZweiterETStart = GetKostenZweiterET(e, e.preise);
    ASSERT_EQ(e.kostenZweiterETStart, 1800);
    std::array<float, 6> r{};
    r[2] = 4.7f;
    const struct
    {
        const char* name;
        unsigned int jahre;
        unsigned int mittel;
    } zeilen[] = {
        {"one year", 1, 3000},
        {"two years", 2, (3000 + 3084) / 2},
        {"ten years", 10, 3430},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.name);
        const TMittlereBKosten m = getBKosten(e, r, z.jahre, TWartungsKosten{});
        EXPECT_FALSE(m.negativ);
        EXPECT_EQ(m.mittel[0], z.mittel);
    }
}

// The fault: a second generator without additional costs asked its question
// once a year, and the document heard of a change once a year. Now 50 years
// are computed without a single message; the answer says once that the
// message is due.
TEST(KostenVergleich, FiftyYearsShowNoMessageAndReportTheMissingCostsOnce)
{
    TBKVergleichEingaben e = bivalent();
    e.zusatzSummen[1] = 0;
    std::array<float, 6> r{};
    r.fill(2.0f);
    messages().reset();
    const TMittlereBKosten m = getBKosten(e, r, 50, TWartungsKosten{});
    EXPECT_TRUE(m.zweiterOhneZusatz);
    EXPECT_FALSE(m.negativ);
    EXPECT_TRUE(messages().records().empty());
    for (const unsigned int wert : m.mittel)
        EXPECT_GT(wert, 0u);
}

TEST(KostenVergleich, ANegativeTotalInAnyYearMakesEveryAverageZero)
{
    TBKVergleichEingaben e = eingaben();
    e.zusatzSummen[0] = -1050;
    std::array<float, 6> r{};
    // B falls 10 % a year: 1000 - 1050 < 0 already in the first year.
    r[0] = -10.0f;
    const TMittlereBKosten m = getBKosten(e, r, 5, TWartungsKosten{});
    EXPECT_TRUE(m.negativ);
    EXPECT_EQ(m.mittel, (std::array<unsigned int, 6>{}));
}

TEST(KostenVergleich, EconomicComparisonOfEverySystem)
{
    TWirtschaftEingaben w;
    w.posten = waermepumpenPosten();
    w.posten[3] = {8000, 20};
    w.posten[4] = {2000, 20};
    w.posten[10] = {1000, 20};
    w.posten[11] = {3000, 30};
    w.jahre = 20;
    w.zinsProzent = 0.0f;
    w.systeme = {1, 1, 1, 1, 0, 0};
    w.betrWeise = 1;
    std::array<TZusatzKosten, 6> zusatz{};
    zusatz[0] = {0, 0, 30, 0, 0, 0, 0};
    zusatz[1] = {0, 0, 40, 0, 0, 0, 0};
    TBKVergleichEingaben bk = eingaben();
    const TWirtschaftVergleich v = BerechneVergleich(w, &bk, zusatz);
    // Heat pump: A = 1100 - 30, M = 30, I = 1066.
    EXPECT_EQ(v.zeilen[0].betrieb, 1070u);
    EXPECT_EQ(v.zeilen[0].wartung, 30u);
    EXPECT_EQ(v.zeilen[0].invest, 1066u);
    EXPECT_EQ(v.zeilen[0].gesamt, 1070u + 30 + 1066);
    // Oil: I = 400 + 100 + 50 + 100 = 650.
    EXPECT_EQ(v.zeilen[1].invest, 650u);
    EXPECT_EQ(v.zeilen[1].gesamt, v.zeilen[1].betrieb + 40 + 650);
    // Out of the comparison: nothing.
    EXPECT_FALSE(v.zeilen[4].imVergleich);
    EXPECT_EQ(v.zeilen[4].gesamt, 0u);
    EXPECT_EQ(v.zeilen[4].betrieb, 0u);
    EXPECT_FALSE(v.mitZweitemET);
}

TEST(KostenVergleich, EconomicComparisonOfABivalentHeatPumpWithOil)
{
    TWirtschaftEingaben w;
    w.posten = waermepumpenPosten();
    w.posten[3] = {8000, 20};
    w.posten[4] = {2000, 20};
    w.posten[10] = {1000, 20};
    w.posten[11] = {3000, 30};
    w.jahre = 20;
    w.zinsProzent = 0.0f;
    w.betrWeise = 2;
    w.zweiterET = 1;
    std::array<TZusatzKosten, 6> zusatz{};
    zusatz[0] = {0, 0, 30, 0, 0, 0, 0};
    zusatz[1] = {0, 0, 40, 0, 0, 0, 0};
    const TBKVergleichEingaben bk = bivalent();
    const TWirtschaftVergleich v = BerechneVergleich(w, &bk, zusatz);
    EXPECT_TRUE(v.mitZweitemET);
    // Entries 3 and 4 only: 400 + 100.
    EXPECT_EQ(v.investZweiterET, 500u);
    EXPECT_EQ(v.zeilen[0].invest, 1066u + 500);
    EXPECT_EQ(v.zeilen[0].wartung, 30u + 40);
    EXPECT_FALSE(v.zweiterOhneInvest);

    w.posten[3] = {};
    w.posten[4] = {};
    EXPECT_TRUE(BerechneVergleich(w, &bk, zusatz).zweiterOhneInvest);
}

// The running-cost comparison over 50 years is quick enough to run on every
// page activation (the bench measures it; this is a coarse guard).
TEST(KostenVergleich, FiftyYearsTakeFarUnderFiveMilliseconds)
{
    const TBKVergleichEingaben e = bivalent();
    std::array<float, 6> r{};
    r.fill(3.0f);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i)
        ASSERT_FALSE(getBKosten(e, r, 50, TWartungsKosten{}).negativ);
    const auto dauer = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::microseconds>(dauer).count(), 10 * 5000);
}

} // namespace

namespace {

// The charts take the kinds' slot order: the own carrier (system 3) goes to
// slot 5, night storage and direct electric move up.
TEST(KostenVergleich, TheRunningCostChartShowsTheHeatPumpsOwnShareWithTheSecondOnTop)
{
    TBKVergleichSummen s;
    s.summen = {1550, 2082, 1805, 1670, 3157, 5000};
    s.anteilZweiterET = 550;
    const TKostenGrafikDaten g = GetBKGrafikDaten(s, THeizsystemJN{1, 1, 0, 1, 1, 0});
    EXPECT_EQ(g.werte, (std::array<float, 6>{1000.0f, 2082.0f, 1805.0f, 3157.0f, 5000.0f, 1670.0f}));
    EXPECT_EQ(g.systeme, (std::array<int, 6>{1, 1, 0, 1, 0, 1}));
    EXPECT_EQ(g.zusatz, 550u);

    // A share larger than the total draws 0 for the heat pump's own part.
    s.anteilZweiterET = 2000;
    EXPECT_EQ(GetBKGrafikDaten(s, THeizsystemJN{}).werte[0], 0.0f);
}

TEST(KostenVergleich, TheEconomicChartShowsTotalsAndTheirParts)
{
    TWirtschaftVergleich v;
    v.zeilen[3] = {true, 100, 20, 30, 150};
    v.zeilen[4] = {true, 200, 0, 10, 210};
    const TKostenGrafikDaten g = GetWIGrafikDaten(v, THeizsystemJN{0, 0, 0, 1, 1, 0});
    EXPECT_EQ(g.werte[5], 150.0f);
    EXPECT_EQ(g.betrieb[5], 100.0f);
    EXPECT_EQ(g.wartung[5], 20.0f);
    EXPECT_EQ(g.invest[5], 30.0f);
    EXPECT_EQ(g.werte[3], 210.0f);
    EXPECT_EQ(g.systeme, (std::array<int, 6>{0, 0, 0, 1, 0, 1}));
}

} // namespace

} // namespace
} // namespace KostenVergleich_test
