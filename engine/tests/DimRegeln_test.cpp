// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DimRegeln.h"

#include "engine/tests/dim_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace DimRegeln_test {

namespace {

using namespace dim_testing;

// Values worked by hand: a = Q x 24 / (24 - h), b = E / (24 - h),
// flow = a / (a + b) x Tv + b / (a + b) x Tw, output = a + E / (24 - h) when
// the heat pump makes the hot water.
TEST(DimRegeln, DesignFlowTemperatureAndOutput)
{
    struct Fall
    {
        const char* name;
        float q, h, tv, e;
        unsigned int tw;
        int s;
        bool ohneWW;
        float vorlauf, leistung, wwAnteil;
    };
    const Fall faelle[] = {
        // a = 8 x 24 / 20 = 9.6, b = 12 / 20 = 0.6: 9.6/10.2 x 35 + 0.6/10.2 x 50 = 35.882
        {"blocked 4 h with hot water", 8, 4, 35, 12, 50, 1, false, 35.8824f, 10.2f, 0.6f},
        // a = 10, b = 1: 10/11 x 40 + 1/11 x 55 = 41.364; output 10 + 1
        {"no blocking", 10, 0, 40, 24, 55, 1, false, 41.3636f, 11.0f, 1.0f},
        // hot water not by the heat pump: flow is Tv, no hot-water share; 8 x 24 / 20
        {"hot-water switch 2", 8, 4, 35, 12, 50, 2, false, 35.0f, 9.6f, 0.0f},
        {"hot-water switch 0", 8, 4, 35, 500, 50, 0, false, 35.0f, 9.6f, 0.0f},
        // the skip flag only touches the flow temperature; the output keeps the share
        {"skip flag", 8, 4, 35, 12, 50, 1, true, 35.0f, 10.2f, 0.6f},
        // a + b = 0 is below 0.01: the heating flow temperature, no division
        {"no demand at all", 0, 4, 35, 0, 50, 1, false, 35.0f, 0.0f, 0.0f},
        // a = 6 x 24 / 18 = 8, b = 0: exactly Tv
        {"no hot-water energy", 6, 6, 45, 0, 55, 1, false, 45.0f, 8.0f, 0.0f},
        // only hot water: a = 0, b = 6 / 12 = 0.5: the flow is the set temperature
        {"hot water only", 0, 12, 35, 6, 52, 1, false, 52.0f, 0.5f, 0.5f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(CDimensionierung::GetDimVorlaufTemp(f.q, f.h, f.tv, f.e, f.tw, f.s, f.ohneWW), f.vorlauf,
                    5e-4f);
        float ww = -1.0f;
        EXPECT_NEAR(CDimensionierung::GetDimLeistung(f.q, f.h, f.e, f.s, ww), f.leistung, 1e-4f);
        EXPECT_NEAR(ww, f.wwAnteil, 1e-5f);
        EXPECT_NEAR(CDimensionierung::GetDimLeistungWWAnteil(f.s, f.e, f.h), f.wwAnteil, 1e-5f);
    }
}

// A day in which the heat pump may not run at all leaves no hours to divide
// by: the generic error, or 3105 for the hot-water share, never inf or NaN.
TEST(DimRegeln, NoRunningHoursAreAnErrorNotADivisionByZero)
{
    messages().reset();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Fall
    {
        const char* name;
        float h;
    };
    const Fall faelle[] = {{"24 hours", 24.0f}, {"more than a day", 30.0f}, {"not a number", nan}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        erwarteFehler({{0, u""}}, [&] { CDimensionierung::GetDimVorlaufTemp(8, f.h, 35, 12, 50, 1, false); });
        erwarteFehler({{0, u""}}, [&] { CDimensionierung::GetDimVorlaufTemp(8, f.h, 35, 12, 50, 2, false); });
        float ww = 0.0f;
        erwarteFehler({{0, u""}}, [&] { CDimensionierung::GetDimLeistung(8, f.h, 12, 1, ww); });
        erwarteFehler({{3105, u"CDimensionierung::GetDimLeistungWWAnteil"}},
                      [&] { CDimensionierung::GetDimLeistungWWAnteil(1, 12, f.h); });
    }
}

TEST(DimRegeln, AResultBeyondTheFloatRangeIsAnError)
{
    messages().reset();
    const float riesig = std::numeric_limits<float>::max();
    float ww = 0.0f;
    erwarteFehler({{3105, u"CDimensionierung::GetDimLeistung"}},
                  [&] { CDimensionierung::GetDimLeistung(riesig, 4, 0, 1, ww); });
    erwarteFehler({{3105, u"CDimensionierung::GetDimVorlaufTemp"}},
                  [&] { CDimensionierung::GetDimVorlaufTemp(riesig, 4, 35, 12, 50, 1, false); });
    erwarteFehler({{3105, u"CDimensionierung::GetDimLeistungWWAnteil"}},
                  [&] { CDimensionierung::GetDimLeistungWWAnteil(1, riesig, 23.9f); });
}

TEST(DimRegeln, DesignSourceTemperatureBySourceKind)
{
    struct Fall
    {
        const char* name;
        unsigned int art;
        int mitDimPunkt;
        int t;
        float nat;
        unsigned int wasser;
        int erdluft;
        unsigned int raum;
        int zwk;
        float soll;
    };
    const Fall faelle[] = {
        {"probes", 0, 1, -5, -20, 10, 1, 20, 1, 0},
        {"collector", 1, 0, -5, -20, 10, 0, 20, 0, 0},
        {"ground kind 4", 4, 1, 3, -20, 10, 0, 20, 0, 0},
        {"ground kind 6", 6, 0, 3, -20, 10, 0, 20, 0, 0},
        {"air with absorber below -10", 2, 1, -11, -20, 10, 1, 20, 0, 0},
        {"air with absorber at -10", 2, 1, -10, -20, 10, 1, 20, 0, 1},
        {"air with absorber at -6", 2, 1, -6, -20, 10, 1, 20, 0, 1},
        {"air with absorber at -5", 2, 1, -5, -20, 10, 1, 20, 0, 2},
        {"air with absorber at -1", 2, 1, -1, -20, 10, 1, 20, 0, 2},
        {"air with absorber at 0", 2, 1, 0, -20, 10, 1, 20, 0, 3},
        {"air with absorber at 7", 2, 1, 7, -20, 10, 1, 20, 0, 3},
        {"air at the design point", 2, 1, -7, -20, 10, 0, 20, 0, -7},
        {"air monovalent with absorber", 2, 0, -7, -20, 10, 1, 20, 0, 0},
        {"air monovalent: norm outdoor temperature", 2, 0, -7, -16.5f, 10, 0, 20, 0, -16.5f},
        {"ground water", 3, 1, -5, -20, 10, 0, 20, 0, 10},
        {"ground water with intermediate exchanger", 3, 1, -5, -20, 10, 0, 20, 1, 7},
        {"cold ground water with exchanger does not wrap", 3, 1, -5, -20, 2, 0, 20, 1, -1},
        {"exhaust air: the room temperature", 5, 1, -5, -20, 10, 0, 21, 0, 21},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(CDimensionierung::GetDimQuellenTemp(f.art, f.mitDimPunkt, f.t, f.nat, f.wasser, f.erdluft,
                                                      f.raum, f.zwk),
                  f.soll);
    }
    messages().reset();
    erwarteFehler({{3162, u"CDimensionierung::GetDimQuellenTemp"}},
                  [] { CDimensionierung::GetDimQuellenTemp(7, 1, 0, -20, 10, 0, 20, 0); });
}

} // namespace

} // namespace DimRegeln_test
