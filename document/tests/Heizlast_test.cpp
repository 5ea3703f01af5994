// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-load estimate's figures against the stated references, and the
// efficiency the estimate by fuel consumption takes.
#include "document/Heizlast.h"

#include <gtest/gtest.h>

namespace Heizlast_test {

namespace {

// A house whose norm heat load is its yearly heating energy / 2000 h.
float normLast(float energieKWh)
{
    return energieKWh / 2000.0f;
}

TEST(BerechneHeizlast, GivesTheStatedFigures)
{
    const struct
    {
        const char* name;
        SHeizlastEingabe e;
        float lastKW;
        float energieKWh;
        unsigned int spezLast;
    } zeilen[] = {
        // 150 m² · 50 W/m² / 1000.
        {"by building class with the presets", {0, 150, 50, 0, 0, 0, 0, 85}, 7.5f, 0.0f, 50},
        // 2,000 · 10 · 85 / 100 − 4 · 800 = 13,800 kWh; 6.9 kW; 6,900 / 150 + 0.5 → 46.
        {"2,000 l of oil at 85 % with 4 persons", {1, 150, 50, 0, 2000, 0, 4, 85}, 6.9f, 13800.0f, 46},
        // 1,800 · 10 · 90 / 100 = 16,200 kWh; 8.1 kW; 8,100 / 200 + 0.5 → 41.
        {"1,800 m³ of gas at 90 %", {1, 200, 50, 1, 5000, 1800, 0, 90}, 8.1f, 16200.0f, 41},
        // 500 · 10 · 85 / 100 − 6 · 800 = −550 kWh: no heat load.
        {"many persons for little oil", {1, 150, 50, 0, 500, 0, 6, 85}, 0.0f, -550.0f, 0},
        // No area: the specific load keeps what it was.
        {"area 0 by fuel", {1, 0, 50, 0, 2000, 0, 4, 85}, 6.9f, 13800.0f, 50},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        const SHeizlastErgebnis r = BerechneHeizlast(zeile.e, normLast);
        EXPECT_NEAR(r.heizlastKW, zeile.lastKW, 1e-4f);
        EXPECT_NEAR(r.jahresEnergieKWh, zeile.energieKWh, 1e-2f);
        EXPECT_EQ(r.spezLastWm2, zeile.spezLast);
    }
}

// Every number the unsigned fields take gives its figure: the products of two
// fields are no 32-bit numbers and must not wrap round (999,999,999 · 50
// wrapped gives 2,755,359.8 kW).
TEST(BerechneHeizlast, FieldsAtTheEndOfTheirRangeGiveTheirFigureWhole)
{
    constexpr unsigned int kGroesste = 4294967295u;
    const struct
    {
        const char* name;
        SHeizlastEingabe e;
        double lastKW;
        double energieKWh;
        unsigned int spezLast;
    } zeilen[] = {
        // 999,999,999 · 50 / 1000.
        {"a huge area by building class", {0, 999999999, 50, 0, 0, 0, 0, 85}, 49999999.95, 0.0, 50},
        // (2^32 − 1)² / 1000.
        {"both fields at their largest",
         {0, kGroesste, kGroesste, 0, 0, 0, 0, 85},
         18446744065119617.025,
         0.0,
         kGroesste},
        // (2^32 − 1) · 10 · 100 / 100 = 42,949,672,950 kWh; / 2000 h; per
        // 1 m² far beyond the field: its largest number.
        {"the largest oil consumption at 100 %",
         {1, 1, 50, 0, kGroesste, 0, 0, 100},
         21474836.475,
         42949672950.0,
         kGroesste},
        // (2^32 − 1) · 10 · 90 / 100 = 38,654,705,655 kWh.
        {"the largest gas consumption at 90 %",
         {1, 0, 50, 1, 0, kGroesste, 0, 90},
         19327352.8275,
         38654705655.0,
         50},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        const SHeizlastErgebnis r = BerechneHeizlast(zeile.e, normLast);
        // A float keeps 24 bits, and the figures are rounded to it twice at
        // most: a relative tolerance of 2^-22.
        EXPECT_NEAR(r.heizlastKW, zeile.lastKW, zeile.lastKW * 2.4e-7);
        EXPECT_NEAR(r.jahresEnergieKWh, zeile.energieKWh, zeile.energieKWh * 2.4e-7);
        EXPECT_EQ(r.spezLastWm2, zeile.spezLast);
    }
}

// By fuel consumption the oil heating's (record 1) or the gas heating's
// (record 2) efficiency is taken; where the boiler's own efficiency is shown
// it replaces them, at most 100 %.
TEST(BerechneHeizlast, TakesTheEfficiencyOfTheFuelOrOfTheBoiler)
{
    TBKostenListe kosten{};
    kosten[1].Wirkungsgrad = 85;
    kosten[2].Wirkungsgrad = 90;
    const struct
    {
        const char* name;
        int brennstoff;
        unsigned int kessel;
        bool kesselGezeigt;
        unsigned int wirkungsgrad;
        float lastKW;
    } zeilen[] = {
        // 2,000 · 10 · 85 / 100 − 4 · 800 = 13,800 kWh, / 2000 h.
        {"oil: the oil heating's record", 0, 70, false, 85, 6.9f},
        // 1,800 · 10 · 90 / 100 − 3,200 = 13,000 kWh.
        {"gas: the gas heating's record", 1, 70, false, 90, 6.5f},
        // 2,000 · 10 · 70 / 100 − 3,200 = 10,800 kWh.
        {"the boiler's own where it is shown", 0, 70, true, 70, 5.4f},
        // 2,000 · 10 · 100 / 100 − 3,200 = 16,800 kWh.
        {"the boiler's 120 % count as 100 %", 0, 120, true, 100, 8.4f},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.name);
        SHeizlastEingabe e{1, 150, 50, z.brennstoff, 2000, 1800, 4, z.kessel};
        EXPECT_EQ(GetHeizlastWirkungsgrad(e, kosten, z.kesselGezeigt), z.wirkungsgrad);
        EXPECT_NEAR(BerechneHeizlast(e, kosten, z.kesselGezeigt, normLast).heizlastKW, z.lastKW, 1e-4f);
    }
    EXPECT_EQ(BegrenzterWirkungsgrad(101), 100u);
    EXPECT_EQ(BegrenzterWirkungsgrad(100), 100u);
    EXPECT_EQ(BegrenzterWirkungsgrad(0), 0u);
}

} // namespace

} // namespace Heizlast_test
