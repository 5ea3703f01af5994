// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Co2VergleichAnzeige.h"
#include "document/ErgebnisDaten.h"
#include "document/testing/dokument_testing.h"
#include "engine/PvErtrag.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace ErgebnisDaten_test {

namespace {

using namespace dokument_testing;

// A year in which the heat pump draws 3000 kWh for heating and 1000 kWh for
// hot water, an oil boiler beside it makes 1000 kWh, the house takes 9000 +
// 2000 kWh and the sun gives 500 + 300 kWh of it: the other systems have to
// make 9000 + 2000 + 1000 - 800 = 11200 kWh.
void FuelleJahr(CAuswertDaten& daten)
{
    daten.SetWert(5, 3000.0f);
    daten.SetWert(6, 1000.0f);
    daten.SetWert(7, 9000.0f);
    daten.SetWert(8, 2000.0f);
    daten.SetWert(9, 1000.0f);
    daten.SetWert(20, 500.0f);
    daten.SetWert(21, 300.0f);
    daten.m_bVSE = true;
}

class Co2Vergleich : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        FuelleJahr(daten);
        // Stored order: heat pump, oil, gas, own, night storage, direct electric.
        e.kosten = {{{20.0f, 100}, {8.0f, 85}, {6.0f, 90}, {9.0f, 95}, {15.0f, 100}, {25.0f, 100}}};
        e.gewaehlt = {1, 1, 1, 1, 1, 1};
    }

    CAuswertDaten daten;
    TCo2Eingaben e;
};

// One row per position of the chart, which is the character order of value
// 487 and the stored order of the cost records: the own system (position 3),
// whose fuel is not known, is left out; night storage and direct electric
// heating both burn electricity.
TEST_F(Co2Vergleich, EmissionsWorkedByHandPerPosition)
{
    struct Zeile
    {
        const char* name;
        float erwartet;
        int gezeigt;
    };
    const Zeile zeilen[] = {
        // 1000 kWh of the second generator and 4000 kWh of electricity at 0.5.
        {"0 heat pump", 2500.0f, 1},
        {"1 oil, record at 85 %", 11200.0f / 0.85f * 0.28f, 1}, // 3689.41
        {"2 gas, record at 90 %", 11200.0f / 0.90f * 0.2f, 1},  // 2488.89
        {"3 own system, fuel unknown", 0.0f, 0},
        {"4 night storage, record at 100 %", 11200.0f * 0.5f, 1},
        {"5 direct electric, record at 100 %", 11200.0f * 0.5f, 1},
    };
    e.kosten[4].Wirkungsgrad = 100;
    e.kosten[5].Wirkungsgrad = 100;
    TCo2VergleichDaten d;
    BerechneCo2Vergleich(daten, e, kCo2Absolut, d);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(zeilen[i].name);
        EXPECT_NEAR(d.werte[i], zeilen[i].erwartet, 0.01f);
        EXPECT_EQ(d.systeme[i], zeilen[i].gezeigt);
    }
    // A different efficiency per record shows which record a position reads.
    e.kosten[4].Wirkungsgrad = 80;
    BerechneCo2Vergleich(daten, e, kCo2Absolut, d);
    EXPECT_NEAR(d.werte[4], 11200.0f / 0.8f * 0.5f, 0.01f);
    EXPECT_NEAR(d.werte[5], 11200.0f * 0.5f, 0.01f);
}

TEST_F(Co2Vergleich, TheSecondGeneratorBurnsItsOwnFuelOnlyWhenBivalent)
{
    struct Zeile
    {
        const char* name;
        bool biValent;
        int art;
        float erwartet;
    };
    const Zeile zeilen[] = {
        {"gas boiler", true, 0, 1000.0f * 0.2f + 2000.0f},
        {"oil boiler", true, 1, 1000.0f * 0.28f + 2000.0f},
        {"direct electric", true, 4, 2500.0f},
        {"own generator keeps electricity", true, 3, 2500.0f},
        {"not bivalent", false, 0, 2500.0f},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        e.biValent = z.biValent;
        e.zweiterET = z.art;
        TCo2VergleichDaten d;
        BerechneCo2Vergleich(daten, e, kCo2Absolut, d);
        EXPECT_NEAR(d.werte[0], z.erwartet, 0.01f);
    }
}

// The heat pump's electricity counts the brine pump or fan (value 11) and the
// defrosting (value 14) unless its data already contain them (VSE, AVE), as
// its running costs do: 1000 kWh of the second generator and 4000 kWh of the
// heat pump at 0.5, and what each row adds.
TEST_F(Co2Vergleich, TheSourceDriveAndTheDefrostingCountUnlessTheHeatPumpsDataContainThem)
{
    struct Zeile
    {
        const char* name;
        bool vse;
        bool ave;
        float erwartet;
    };
    const Zeile zeilen[] = {
        {"both in the data", true, true, 500.0f + 4000.0f * 0.5f},
        {"brine pump outside the data", false, true, 500.0f + 4200.0f * 0.5f},
        {"defrosting outside the data", true, false, 500.0f + 4387.0f * 0.5f},
        {"both outside the data", false, false, 500.0f + 4587.0f * 0.5f},
    };
    daten.SetWert(11, 200.0f);
    daten.SetWert(14, 387.0f);
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        daten.m_bVSE = z.vse;
        daten.m_bAVE = z.ave;
        TCo2VergleichDaten d;
        BerechneCo2Vergleich(daten, e, kCo2Absolut, d);
        EXPECT_NEAR(d.werte[0], z.erwartet, 0.01f);
        // The savings against the heat pump follow its emissions.
        BerechneCo2Vergleich(daten, e, kCo2Einsparung, d);
        EXPECT_NEAR(d.werte[2], 11200.0f / 0.9f * 0.2f - z.erwartet, 0.01f);
    }
}

TEST_F(Co2Vergleich, SavingsAgainstTheHeatPump)
{
    e.gewaehlt = {1, 0, 1, 0, 0, 0};
    TCo2VergleichDaten d;
    BerechneCo2Vergleich(daten, e, kCo2Einsparung, d);
    EXPECT_NEAR(d.werte[2], 11200.0f / 0.9f * 0.2f - 2500.0f, 0.01f);
    EXPECT_EQ(d.systeme[2], 1);
    EXPECT_EQ(d.werte[0], 0.0f);
    EXPECT_EQ(d.systeme[0], 0);
    EXPECT_EQ(d.werte[1], 0.0f);
    EXPECT_EQ(d.systeme[1], 0);
}

// A shown system without efficiency cannot burn the heat: a clear error, not
// an infinite emission.
TEST_F(Co2Vergleich, AShownSystemWithoutEfficiencyRaises)
{
    struct Zeile
    {
        const char* name;
        std::size_t record;
        int system;
    };
    const Zeile zeilen[] = {{"oil", 1, 1}, {"gas", 2, 2}, {"night storage", 4, 4}, {"direct electric", 5, 5}};
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        TCo2Eingaben kaputt = e;
        kaputt.kosten[z.record].Wirkungsgrad = 0;
        messages().reset();
        messages().answer(1);
        TCo2VergleichDaten d;
        EXPECT_THROW(BerechneCo2Vergleich(daten, kaputt, kCo2Absolut, d), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3105u);
        // Deselected, the same system needs no efficiency.
        kaputt.gewaehlt[static_cast<std::size_t>(z.system)] = 0;
        BerechneCo2Vergleich(daten, kaputt, kCo2Absolut, d);
        EXPECT_EQ(d.werte[static_cast<std::size_t>(z.system)], 0.0f);
    }
}

TEST(EnergiedeckungQuellTemp, ALineFromTheLowestBrineTemperatureAtTheNormTemperature)
{
    const COrbentaErgebnisse::TMonate sole{-2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f,
                                           4.0f,  5.0f,  6.0f, 5.0f, 2.0f, 0.0f};
    // Slope 8 K over 24 K from -12 to 12 °C; at -12.5 °C the line is at -2 °C.
    EXPECT_NEAR(EnergiedeckungQuellTemp(sole, -12.5f, -12, 12, -12), -2.0f + 0.5f / 3.0f, 1e-5f);
    EXPECT_NEAR(EnergiedeckungQuellTemp(sole, -12.5f, -12, 12, 12), -2.0f + 24.5f / 3.0f, 1e-5f);
    // A span of no width (the heating limit at the norm temperature) has no
    // rise: the lowest brine temperature everywhere, never inf or NaN.
    for (int t : {-20, 5, 12}) {
        SCOPED_TRACE(t);
        const float tq = EnergiedeckungQuellTemp(sole, 5.4f, 5, 5, t);
        EXPECT_TRUE(std::isfinite(tq));
        EXPECT_EQ(tq, -2.0f);
    }
}

// ---------------------------------------------------------------- photovoltaics

class PvEigenverbrauch : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        daten.SetWert(5, 3000.0f);
        daten.SetWert(6, 1000.0f);
        // 20 kWp of 1000 kWh each: 20000 kWh a year against a household of
        // 1000 kWh. The household curve gives 4 % of the yield (800 kWh),
        // more than 60 % of its consumption: it is cut to 600 kWh.
        e.svHaushalt = 1000;
        e.ertragProKWp = 1000.0f;
        e.pvLeistung = 20.0f;
        e.wwProTag = 200;
        e.wwSpeicherVolumen = 300;
    }

    static float summe(const std::array<float, 12>& werte)
    {
        return std::accumulate(werte.begin(), werte.end(), 0.0f);
    }

    CAuswertDaten daten;
    COrbentaErgebnisse ergebnisse;
    TPvEingaben e;
};

TEST_F(PvEigenverbrauch, YearlyFiguresWorkedByHand)
{
    TPvErgebnis r;
    BerechnePvEigenverbrauch(daten, ergebnisse, e, r);
    EXPECT_FLOAT_EQ(r.pjg, 20000.0f);
    EXPECT_NEAR(r.monatsErtrag[0], 0.02f * 20000.0f, 1e-3f);
    EXPECT_NEAR(summe(r.monatsErtrag), 20000.0f, 0.1f);
    EXPECT_EQ(r.evhh, 600u);
    EXPECT_EQ(r.dae2, 3); // 600 x 100 / 20000 + 0.5 = 3.5, cut
    EXPECT_EQ(r.dae, 60); // 600 x 100 / 1000 + 0.5
    // The heat pump's parts: twelve months of the curves, cut to whole kWh.
    float k = 0.0f;
    float n = 0.0f;
    for (std::uint16_t m = 0; m < 12; ++m) {
        k += ::BerechnePvEigenverbrauch(m, kPvEigenverbrauchWarmwasser, 1000.0f, 20000.0f, 600.0f, 200, 300,
                                        1000.0f, 3000.0f, kPvKurve, 0.0f, 0);
        n += ::BerechnePvEigenverbrauch(m, kPvEigenverbrauchHeizung, 1000.0f, 20000.0f, 600.0f, 200, 300,
                                        1000.0f, 3000.0f, kPvKurve, 0.0f, 0);
    }
    ASSERT_GT(k, 1.0f);
    ASSERT_GT(n, 1.0f);
    EXPECT_EQ(r.evwp1, static_cast<unsigned int>(k));
    EXPECT_EQ(r.evwp2, static_cast<unsigned int>(n));
}

// The monthly gain records 9 and 10 are stored beside the yearly figures, so
// their months add up to those figures: capped and scaled like them.
TEST_F(PvEigenverbrauch, TheMonthlyRecordsAddUpToTheYearlyFigures)
{
    struct Zeile
    {
        const char* name;
        unsigned int sv;
        float kwp;
        bool berechnen;
        int dae2;
    };
    const Zeile zeilen[] = {
        {"household cut to 60 %", 1000, 20.0f, true, 0},
        {"household under its cap", 4000, 5.0f, true, 0},
        {"household from a given share", 4000, 5.0f, false, 10},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        e.svHaushalt = z.sv;
        e.pvLeistung = z.kwp;
        e.berechnen = z.berechnen;
        e.evAusErtrag = z.berechnen;
        e.dae2 = z.dae2;
        TPvErgebnis r;
        BerechnePvEigenverbrauch(daten, ergebnisse, e, r);
        ASSERT_GT(r.evhh, 0u);
        EXPECT_NEAR(summe(r.evHaushaltMonate), static_cast<float>(r.evhh), 0.01f);
        EXPECT_NEAR(summe(r.evWPMonate), static_cast<float>(r.evwp1 + r.evwp2), 0.01f);
        EXPECT_LE(static_cast<float>(r.evwp1 + r.evwp2), (r.pjg - static_cast<float>(r.evhh)) * 0.99f + 0.5f);
    }
    // The cut household months keep the yield's spread: January is 2 % of 600.
    e.svHaushalt = 1000;
    e.pvLeistung = 20.0f;
    e.berechnen = true;
    e.evAusErtrag = true;
    TPvErgebnis r;
    BerechnePvEigenverbrauch(daten, ergebnisse, e, r);
    EXPECT_NEAR(r.evHaushaltMonate[0], 0.02f * 600.0f, 1e-3f);
}

TEST_F(PvEigenverbrauch, TheSolarHeatUsedTakesAFifthOfTheHeatPumpsPart)
{
    TPvErgebnis ohne;
    BerechnePvEigenverbrauch(daten, ergebnisse, e, ohne);
    COrbentaErgebnisse::TBlock block{};
    // Enough solar heat in July to take the whole hot-water part of that month.
    block[COrbentaErgebnisse::SolarWWGenutzt][6] = 100000.0f;
    ergebnisse.Uebernehmen(block);
    e.solarUndPv = true;
    TPvErgebnis mit;
    BerechnePvEigenverbrauch(daten, ergebnisse, e, mit);
    const float k = ::BerechnePvEigenverbrauch(6, kPvEigenverbrauchWarmwasser, 1000.0f, 20000.0f, 600.0f, 200,
                                               300, 1000.0f, 3000.0f, kPvKurve, 0.0f, 0);
    EXPECT_NEAR(ohne.evWPMonate[6] - mit.evWPMonate[6], k, 1.0f);
    EXPECT_EQ(mit.evwp2, ohne.evwp2);
}

// Shares of a yield or a consumption of 0 are 0, never inf, NaN or a float
// converted out of range.
TEST_F(PvEigenverbrauch, EdgeCases)
{
    struct Zeile
    {
        const char* name;
        TPvEingaben eingaben;
        unsigned int evhh;
        int dae;
        int dae2;
        // Whether the heat pump still takes a part of the yield.
        bool wpTeil;
    };
    auto mit = [&](auto aendere) {
        TPvEingaben x = e;
        aendere(x);
        return x;
    };
    const Zeile zeilen[] = {
        {"no PV plant", mit([](TPvEingaben& x) { x.pvLeistung = 0.0f; }), 0, 0, 0, false},
        {"no PV plant, share given", mit([](TPvEingaben& x) {
             x.pvLeistung = 0.0f;
             x.berechnen = false;
             x.evAusErtrag = false;
             x.dae2 = 30;
         }),
         0, 0, 30, false},
        {"no household consumption", mit([](TPvEingaben& x) { x.svHaushalt = 0; }), 0, 0, 0, true},
        {"plug-in: a yield below 1 kWh", mit([](TPvEingaben& x) { x.pvLeistung = 0.0005f; }), 0, 0, 0, false},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        TPvErgebnis r;
        BerechnePvEigenverbrauch(daten, ergebnisse, z.eingaben, r);
        EXPECT_EQ(r.evhh, z.evhh);
        EXPECT_EQ(r.dae, z.dae);
        EXPECT_EQ(r.dae2, z.dae2);
        EXPECT_EQ(r.evwp1 + r.evwp2 > 0, z.wpTeil);
        for (float w : r.evHaushaltMonate)
            EXPECT_EQ(w, 0.0f);
        EXPECT_NEAR(summe(r.evWPMonate), static_cast<float>(r.evwp1 + r.evwp2), 0.01f);
    }
}

TEST_F(PvEigenverbrauch, NoHeatingElectricityLeavesTheHotWaterPart)
{
    daten.SetWert(5, 0.0f);
    TPvErgebnis r;
    BerechnePvEigenverbrauch(daten, ergebnisse, e, r);
    EXPECT_EQ(r.evwp2, 0u);
    EXPECT_GT(r.evwp1, 0u);
    EXPECT_NEAR(summe(r.evWPMonate), static_cast<float>(r.evwp1), 0.01f);
}

TEST_F(PvEigenverbrauch, AnInputThatIsNotANumberRaises)
{
    e.korrFaktor = std::nanf("");
    messages().answer(1);
    TPvErgebnis r;
    EXPECT_THROW(BerechnePvEigenverbrauch(daten, ergebnisse, e, r), platform::UserException);
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records()[0].textId, 3105u);
}

TEST(PvAnteile, SharesOfTheYield)
{
    const TPvAnteile a = BerechnePvAnteile(500, 5000, 20);
    EXPECT_EQ(a.dae3, 10);
    EXPECT_EQ(a.dae4, 30);
    EXPECT_EQ(a.esa, 70);
    // Without yield: no heat-pump share, the feed-in is what the household leaves.
    const TPvAnteile ohne = BerechnePvAnteile(500, 0, 20);
    EXPECT_EQ(ohne.dae3, 0);
    EXPECT_EQ(ohne.dae4, 20);
    EXPECT_EQ(ohne.esa, 80);
}

} // namespace

} // namespace ErgebnisDaten_test
