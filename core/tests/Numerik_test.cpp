// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Numerik.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Numerik_test {

namespace {

using testing_support::messages;
namespace msg = platform::msg;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A call that must show the error report with the text id and location, and
// then unwind with the user exception.
struct Fehlerfall
{
    const char* name;
    std::function<void()> call;
    unsigned int textId;
    std::u16string location;
};

void pruefeFehler(const Fehlerfall& fall)
{
    SCOPED_TRACE(fall.name);
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(fall.call(), platform::UserException);
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, fall.textId);
    EXPECT_EQ(messages().records().back().location, fall.location);
}

std::array<float, 12> zwoelf(float wert)
{
    std::array<float, 12> werte{};
    werte.fill(wert);
    return werte;
}

// ---------------------------------------------------------------- spline

TEST(NumerikSpline, PassesThroughKnownCurves)
{
    struct Row
    {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
        double ableitungAnfang;
        double ableitungEnde;
        int m;
        std::function<double(double)> erwartet;
    };
    const double natuerlich = 99999.0;
    const Row rows[] = {
        // Natural ends through (0,0), (1,1), (2,0): with both end curvatures 0,
        // the middle curvature M solves 4M = 6 * ((0 - 1) - (1 - 0)), so M = -3.
        // At x = 0.5: A = B = 0.5, value = 0.5 * 1 + (A^3 - A) * M / 6
        // = 0.5 + (-0.375) * (-3) / 6 = 0.6875; the same at 1.5 by symmetry.
        {"natural ends through a peak",
         {0, 1, 2},
         {0, 1, 0},
         natuerlich,
         natuerlich,
         4,
         [](double x) {
             const double werte[] = {0.0, 0.6875, 1.0, 0.6875, 0.0};
             return werte[static_cast<int>(std::lround(x * 2))];
         }},
        // A spline with given end slopes reproduces any cubic whose slopes those
        // are: x^3 has slope 0 at 0 and 27 at 3.
        {"cubic with its end slopes",
         {0, 1, 2, 3},
         {0, 1, 8, 27},
         0.0,
         27.0,
         6,
         [](double x) { return x * x * x; }},
        // Uneven steps: x^2 - 2x has slope -4 at -1 and 6 at 4.
        {"parabola on uneven points",
         {-1, 0.5, 2, 4},
         {3, -0.75, 0, 8},
         -4.0,
         6.0,
         5,
         [](double x) { return x * x - 2 * x; }},
        // A natural end (curvature 0) and the right end slope keep a line a line.
        {"line with one natural end",
         {0, 1, 2, 3, 4},
         {1, 4, 7, 10, 13},
         10000.0,
         3.0,
         8,
         [](double x) { return 3 * x + 1; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<double> outX;
        std::vector<double> outY;
        BerechneSplineKoeff(row.x, row.y, outX, outY, row.m, row.ableitungAnfang, row.ableitungEnde);
        ASSERT_EQ(outX.size(), static_cast<std::size_t>(row.m + 1));
        ASSERT_EQ(outY.size(), outX.size());
        const double schritt = (row.x.back() - row.x.front()) / row.m;
        for (std::size_t r = 0; r < outX.size(); ++r) {
            EXPECT_NEAR(outX[r], row.x.front() + static_cast<double>(r) * schritt, 1e-12); // rounding only
            EXPECT_NEAR(outY[r], row.erwartet(outX[r]), 1e-9);                             // rounding only
        }
    }
}

TEST(NumerikSpline, SlopeAtTheLimitIsStillGiven)
{
    // Only a slope above 9999.9 means a natural end. On the points of the line
    // y = x, a given start slope of 9999.9 bends the curve far away from the line
    // near the start, a natural end leaves the line exact.
    std::vector<double> outX;
    std::vector<double> outY;
    BerechneSplineKoeff({0, 1, 2}, {0, 1, 2}, outX, outY, 4, 10000.0, 10000.0);
    EXPECT_NEAR(outY[1], 0.5, 1e-12); // exact line
    BerechneSplineKoeff({0, 1, 2}, {0, 1, 2}, outX, outY, 4, 9999.9, 10000.0);
    EXPECT_GT(std::fabs(outY[1] - 0.5), 100.0);
}

TEST(NumerikSpline, WrongInputRaises)
{
    std::vector<double> outX{42.0};
    std::vector<double> outY{42.0};
    const auto spline = [&](std::vector<double> x, std::vector<double> y, int m, double a0 = 0.0,
                            double an = 0.0) {
        return [&outX, &outY, x = std::move(x), y = std::move(y), m, a0, an] {
            BerechneSplineKoeff(x, y, outX, outY, m, a0, an);
        };
    };
    const Fehlerfall rows[] = {
        {"no steps (assertion)", spline({0, 1, 2}, {0, 1, 0}, 0), 0, u""},
        {"y shorter than x (assertion)", spline({0, 1, 2}, {0, 1}, 2), 0, u""},
        {"two points", spline({0, 1}, {0, 1}, 2), 3105, u"BerechneSplineKoeff"},
        {"no points", spline({}, {}, 2), 3105, u"BerechneSplineKoeff"},
        {"two equal x values", spline({0, 1, 1, 2}, {0, 1, 2, 3}, 2), 3105, u"BerechneSplineKoeff"},
        {"equal first x values with a given slope", spline({1, 1, 2}, {0, 1, 2}, 2), 3105,
         u"BerechneSplineKoeff"},
        {"falling x values", spline({0, 2, 1}, {0, 1, 2}, 2), 3105, u"BerechneSplineKoeff"},
        {"x not a number", spline({0, kNaN, 2}, {0, 1, 2}, 2), 3105, u"BerechneSplineKoeff"},
        {"infinite x", spline({0, 1, kInf}, {0, 1, 2}, 2), 3105, u"BerechneSplineKoeff"},
        {"y not a number", spline({0, 1, 2}, {0, kNaN, 2}, 2), 3105, u"BerechneSplineKoeff"},
        {"start slope minus infinity", spline({0, 1, 2}, {0, 1, 2}, 2, -kInf), 3105, u"BerechneSplineKoeff"},
    };
    for (const auto& row : rows)
        pruefeFehler(row);
    EXPECT_EQ(outX, std::vector<double>{42.0}) << "a failed call leaves the output alone";
    EXPECT_EQ(outY, std::vector<double>{42.0});
}

// ---------------------------------------------------------------- small helpers

TEST(NumerikRunden, HalvesAwayFromZero)
{
    struct Row
    {
        const char* name;
        float wert;
        std::uint16_t stellen;
        double erwartet;
    };
    const Row rows[] = {
        {"minus half", -2.5f, 0, -3.0},
        {"plus half", 2.5f, 0, 3.0},
        {"below a half", 0.4f, 0, 0.0},
        {"two decimals", 2.345f, 2, 2.35},
        {"two decimals negative", -2.345f, 2, -2.35},
        {"one decimal", 123.456f, 1, 123.5},
        {"three decimals", 1.23456f, 3, 1.235},
        // The sum with 0.5 is a float: 0.49999997 + 0.5 = 0.99999997 lies halfway
        // between the floats 0.99999994 and 1 and rounds to the even 1; floor 1.
        {"just below a half", 0.49999997f, 0, 1.0},
        {"just below a half, negative", -0.49999997f, 0, -1.0},
        // Floats from 2^23 to 2^24 are the whole numbers: 8388609 + 0.5 lies
        // halfway and rounds to the even 8388610.
        {"odd whole number above 2^23", 8388609.0f, 0, 8388610.0},
        {"even whole number above 2^23", 8388610.0f, 0, 8388610.0},
        // 1.005f is 1.00499999523; * 100 = 100.499999523, held as the float 100.5
        // (spacing 2^-17 there); + 0.5 = 101; / 100 gives 1.01.
        {"two decimals, product rounded up to a half", 1.005f, 2, 1.01},
        // 10^40 exceeds the float range: no infinity, no 0 * infinity.
        {"more decimals than a float has", 7.0f, 40, 7.0},
        {"zero with too many decimals", 0.0f, 45, 0.0},
        {"product beyond the float range", 12.5f, 38, 12.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(RundeAufStellen(row.wert, row.stellen), row.erwartet, 1e-6); // float precision
    }
}

TEST(NumerikMonate, MonthBeforeAndSmallCharts)
{
    EXPECT_EQ(VorMonat(0), 11);
    EXPECT_EQ(VorMonat(1), 0);
    EXPECT_EQ(VorMonat(11), 10);
    EXPECT_TRUE(IstKleineGrafik(0));
    EXPECT_TRUE(IstKleineGrafik(229));
    EXPECT_FALSE(IstKleineGrafik(230));
}

// ---------------------------------------------------------------- axis

TEST(NumerikAchse, TicksOfOneTwoOrFive)
{
    struct Row
    {
        const char* name;
        double minimum;
        double maximum;
        bool beiNull;
        double erster;
        double schritt;
        int anzahl;
    };
    const Row rows[] = {
        // range 7.4: log10 7.4 - 0.0001 = 0.869, power 0, g = 7.4 > 5 -> step 1;
        // first tick floor(0.3) = 0, ceil(7.7 / 1) = 8 -> 9 ticks.
        {"0.3 to 7.7", 0.3, 7.7, false, 0.0, 1.0, 9},
        // range 0 -> range 1 and upper end 6; log10 1 - 0.0001 -> power -1,
        // f = 0.1, g = 10^0.9999 > 5 -> step 0.1; first tick 5, ceil(1 / 0.1) = 10.
        {"minimum equals maximum", 5.0, 5.0, false, 5.0, 0.1, 11},
        // from 0: range 47, power 1, g = 4.7 -> step 5; ceil(47 / 5) = 10.
        {"start at zero", 3.0, 47.0, true, 0.0, 5.0, 11},
        // ends swapped to -10 .. 10: range 20, power 1, g just below 2 -> step 2.
        {"maximum below minimum", 10.0, -10.0, false, -10.0, 2.0, 11},
        // log10 100 - 0.0001 = 1.9999: power 1, g = 9.998 -> step 10, not 20.
        {"exact power of ten", 0.0, 100.0, false, 0.0, 10.0, 11},
        // range 0.49: power -1, g = 4.9 -> step 0.05; first tick 0.05 * floor(-7.4)
        // = -0.4; ceil((0.12 + 0.4) / 0.05) = ceil(10.4) = 11 -> 12 ticks.
        {"negative start between ticks", -0.37, 0.12, false, -0.4, 0.05, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<double> ticks{99.0};
        BerechneAchsenTeilung(row.minimum, row.maximum, row.beiNull, ticks);
        ASSERT_EQ(ticks.size(), static_cast<std::size_t>(row.anzahl));
        for (std::size_t k = 0; k < ticks.size(); ++k)
            EXPECT_NEAR(ticks[k], row.erster + static_cast<double>(k) * row.schritt, 1e-9); // rounding only
    }
}

TEST(NumerikAchse, EndsWithoutARangeRaise)
{
    std::vector<double> ticks;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Fehlerfall rows[] = {
        {"minimum not a number", [&] { BerechneAchsenTeilung(nan, 5.0, false, ticks); }, 3105,
         u"BerechneAchsenTeilung"},
        {"infinite maximum", [&] { BerechneAchsenTeilung(0.0, inf, false, ticks); }, 3105,
         u"BerechneAchsenTeilung"},
        {"infinite range", [&] { BerechneAchsenTeilung(-1e308, 1e308, false, ticks); }, 3105,
         u"BerechneAchsenTeilung"},
        // 1e17 + 1 is 1e17 in double: the widened range stays 0.
        {"equal ends too large to widen", [&] { BerechneAchsenTeilung(1e17, 1e17, false, ticks); }, 3105,
         u"BerechneAchsenTeilung"},
    };
    for (const auto& row : rows)
        pruefeFehler(row);
}

// ---------------------------------------------------------------- text form

TEST(NumerikText, StringToFloats)
{
    struct Row
    {
        const char* name;
        std::u16string text;
        std::u16string trenner;
        std::vector<float> erwartet; // the rest are 0
    };
    const Row rows[] = {
        {"last value without separator is not read", u"1;2;3", u";", {1, 2}},
        {"empty text", u"", u";", {}},
        {"non-numbers, blanks and signs", u"1.5;abc;-2e1; 7;+4;", u";", {1.5f, 0, -20, 7, 4}},
        {"number followed by other text", u"3.5x;", u";", {3.5f}},
        {"more than twelve values",
         u"1;2;3;4;5;6;7;8;9;10;11;12;13;",
         u";",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"separator of two characters", u"1##2##", u"##", {1, 2}},
        {"numbers a float cannot hold", u"1e40;nan;inf;5;", u";", {0, 0, 0, 5}},
        {"decimal comma is not a decimal mark", u"1,5;", u";", {1}},
        {"no hexadecimal, minus zero is zero", u"0x10;-0;-0.0;", u";", {0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto werte = zwoelf(9.0f);
        StringToFloats(CKVXString(row.text), CKVXString(row.trenner), werte);
        for (std::size_t i = 0; i < werte.size(); ++i) {
            const float erwartet = i < row.erwartet.size() ? row.erwartet[i] : 0.0f;
            EXPECT_FLOAT_EQ(werte[i], erwartet) << "index " << i;
            EXPECT_EQ(std::signbit(werte[i]), std::signbit(erwartet)) << "index " << i;
        }
    }
}

TEST(NumerikText, FloatsToString)
{
    struct Row
    {
        const char* name;
        std::array<float, 12> werte;
        std::u16string trenner;
        int stellen;
        std::u16string erwartet;
    };
    const Row rows[] = {
        {"no decimals", zwoelf(1.5f), u"#", 0, u"2#2#2#2#2#2#2#2#2#2#2#2#"},
        {"one decimal",
         {1.26f, -3.04f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10},
         u";",
         1,
         u"1.3;-3.0;0.0;0.0;0.0;0.0;0.0;0.0;0.0;0.0;0.0;10.0;"},
        {"two decimals",
         {0.5f, 12.345f, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
         u", ",
         2,
         u"0.50, 12.35, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, -1.00, "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CKVXString text(u"old");
        FloatsToString(row.werte, CKVXString(row.trenner), text, row.stellen);
        EXPECT_EQ(text.m_str, row.erwartet);
    }

    CKVXString text;
    const Fehlerfall fehler[] = {
        {"three decimals", [&] { FloatsToString(zwoelf(1.0f), CKVXString(u";"), text, 3); }, 3162,
         u"FloatsToString"},
        {"negative decimals", [&] { FloatsToString(zwoelf(1.0f), CKVXString(u";"), text, -1); }, 3162,
         u"FloatsToString"},
    };
    for (const auto& row : fehler)
        pruefeFehler(row);
}

TEST(NumerikText, TextFormReadsBack)
{
    const std::array<float, 12> werte{-5.6f, -4.25f, 0.5f,  7.75f, 12.1f, 16.0f,
                                      17.2f, 16.9f,  13.3f, 8.8f,  3.0f,  -1.01f};
    CKVXString text;
    FloatsToString(werte, CKVXString(u"|"), text, 2);
    std::array<float, 12> gelesen{};
    StringToFloats(text, CKVXString(u"|"), gelesen);
    for (std::size_t i = 0; i < werte.size(); ++i)
        EXPECT_NEAR(gelesen[i], werte[i], 0.005) << "index " << i; // two decimals
}

// ---------------------------------------------------------------- climate

TEST(NumerikKlima, MonthlySine)
{
    struct Row
    {
        const char* name;
        float januar;
        float juli;
        std::array<double, 12> erwartet;
    };
    // low = -5.6 + 4.4 = -1.2, high = 17.2, amplitude 9.2, mean 8.0; index
    // (4 + k) mod 12 holds 8 + 9.2 sin(30° k): 9.2 sin 30° = 4.6, 9.2 sin 60° = 7.96743.
    const Row rows[] = {
        {"cold January, warm July",
         -5.6f,
         17.2f,
         {0.03257, -1.2, 0.03257, 3.4, 8.0, 12.6, 15.96743, 17.2, 15.96743, 12.6, 8.0, 3.4}},
        // low = 10 + 4.4 = high: no amplitude.
        {"no amplitude",
         10.0f,
         14.4f,
         {14.4, 14.4, 14.4, 14.4, 14.4, 14.4, 14.4, 14.4, 14.4, 14.4, 14.4, 14.4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto luft = zwoelf(99.0f); // only January and July count
        luft[0] = row.januar;
        luft[6] = row.juli;
        std::array<float, 12> werte{};
        BerechneMonatsWerteSinus(luft, werte);
        for (std::size_t i = 0; i < werte.size(); ++i)
            EXPECT_NEAR(werte[i], row.erwartet[i], 1e-4) << "index " << i; // float and 5 decimals
    }
}

TEST(NumerikKlima, WeatherDaysPerClass)
{
    struct Row
    {
        const char* name;
        std::array<float, 12> monate;
        float tNorm;
        // (class in °C, days); every class not listed between the coldest and
        // warmest listed one is checked only through the sums below.
        std::vector<std::pair<int, double>> klassen;
        // Sum of the classes from -50 °C (and below) up to -1 °C.
        double kalteSumme;
    };
    const Row rows[] = {
        // Tmin -2, Tmax 18, mean 95/12 = 7.91667; months below 1 °C: -2, -1, -1,
        // n = 3, cold mean -4/3.
        // total = (12 + 4/3) * 4 + (2 + 1.2 * 16) = 74.5333.
        // zero days (-3 <= Tmin < 3): 24.9 + 3.48 * 2 = 31.86; rest 42.6733.
        // minus days: 18 - 0.11 * (-4/3 + 8)^2 = 13.1111 (below rest, below zero days).
        // start class trunc(-16 - (4.7 + 16/7.5)) - 1 = trunc(-22.83) - 1 = -23:
        // k = 22, q = 13.1111 / 22^3 = 0.00123132, sum = q * (22 * 23 / 2)^2
        // = 78.8157 > rest, so f = (42.6733 - 13.1111) / (78.8157 - 13.1111) = 0.449927;
        // class -22: q * 1 * f = 0.000554; class -2: q * 21^3 * f = 5.13063.
        // The cold classes then hold exactly the old rest 42.6733.
        // rest = f * sum = 35.4613; warm days w = 365 - 35.4613 - 31.86 = 297.679;
        // mean > 6: S = 18 + 22 - 7.91667 = 32.0833; i = 7; y = 13.1111;
        // W = (2w - 7y) / S = 15.6960. Classes 1..6: (W - y) / 7 * c + y,
        // class 1: 13.4804, class 6: 15.3267. Classes 7..12: (c - S) * (-W / (S - 7)),
        // class 7: 15.6960, class 12: 20.0833 * 15.6960 / 25.0833 = 12.5672.
        {"temperate climate, norm -16 °C",
         {-2, -1, 3, 8, 13, 16, 18, 17, 13, 8, 3, -1},
         -16.0f,
         {{-50, 0.0},
          {-23, 0.0},
          {-22, 0.000554},
          {-2, 5.13063},
          {-1, 13.1111},
          {0, 31.86},
          {1, 13.4804},
          {6, 15.3267},
          {7, 15.6960},
          {12, 12.5672}},
         42.6733},
        // Same months, norm -60 °C: total = 53.3333 + 2 + 72 = 127.333, rest 95.4733;
        // start class trunc(-60 - 4.7 - 8) - 1 = -73, k = 72,
        // q = 13.1111 / 72^3 = 3.51271e-5, sum = q * (72 * 73 / 2)^2 = 242.601,
        // f = (95.4733 - 13.1111) / (242.601 - 13.1111) = 0.358892.
        // Classes -73 .. -50 (j - s = 0 .. 23) all add to index 0:
        // q * f * (23 * 24 / 2)^2 = 0.960339; class -49: q * f * 24^3 = 0.174277.
        // rest = f * sum = 87.0677, w = 246.072, W = (2w - 7y) / S = 12.4790,
        // class 1: (W - y) / 7 + y = 13.0208.
        {"temperate climate, norm -60 °C",
         {-2, -1, 3, 8, 13, 16, 18, 17, 13, 8, 3, -1},
         -60.0f,
         {{-50, 0.960339}, {-49, 0.174277}, {-1, 13.1111}, {0, 31.86}, {1, 13.0208}, {7, 12.4790}},
         95.4733},
        // Tmin -15, Tmax 14, mean 14/12 = 1.16667; below 1 °C: -15, -12, -6, -4, -8,
        // n = 5, cold mean -9. total = 21 * 6 + 2 + 24 = 152.
        // zero days (Tmin < -3): 2.35 * -15 + 42.3 = 7.05; rest 144.95.
        // minus days 18 - 0.11 * 1 = 17.89 > zero days: zero days 17.89, minus days
        // 0.8 * 17.89 = 14.312. Start class trunc(-20 - 4.7 - 2.6667) - 1 = -28,
        // k = 27, q = 14.312 / 27^3 = 7.27135e-4, sum = q * (27 * 28 / 2)^2 = 103.894,
        // below rest: f = 1; class -27: q = 0.000727, class -2: q * 26^3 = 12.7799.
        // rest = 103.894, w = 365 - 103.894 - 17.89 = 243.215.
        // mean <= 6: S = 14 + 5 + 1.16667 = 20.1667; i = 1: P = 2w / S = 24.1205;
        // class c: P * (S - c) / (S - 1): class 1: 24.1205, class 12: 10.2774.
        {"cold climate with a low mean",
         {-15, -12, -6, 2, 8, 12, 14, 13, 8, 2, -4, -8},
         -20.0f,
         {{-28, 0.0}, {-27, 0.000727}, {-2, 12.7799}, {-1, 14.312}, {0, 17.89}, {1, 24.1205}, {12, 10.2774}},
         103.894},
        // All months 25: cold mean = Tmin = 25 >= 12, total 2 - 1.2 * 5 < 0 -> 0, no
        // zero, minus or cold days; start class trunc(0.97) - 1 = -1 -> none.
        // w = 365, mean > 12: S = 25 + 20 - 25 = 20, i = 25, W = 730 / 20 = 36.5;
        // every class up to 12 is below i: 36.5 / 25 * c = 1.46 c.
        {"warm climate fills the classes up to +12 °C only",
         zwoelf(25.0f),
         5.0f,
         {{-1, 0.0}, {0, 0.0}, {1, 1.46}, {6, 8.76}, {12, 17.52}},
         0.0},
        // All months 10: n = 0, cold mean 10: total = 2 + 2 + 19.2 = 23.2; zero days
        // 11.6, rest 11.6, minus days 5.8; s = -23, sum = 5.8 * 23^2 / 88 = 34.8659,
        // f = 5.8 / 29.0659 = 0.199546, rest = 6.95737, w = 346.443; S = 22, i = 10,
        // y = 5.8, W = (692.885 - 58) / 22 = 28.8584; class 1: 2.30584 + 5.8 = 8.10584,
        // class 10: (10 - 22) * (-W / 12) = W.
        {"all months equal",
         zwoelf(10.0f),
         -16.0f,
         {{-1, 5.8}, {0, 11.6}, {1, 8.10584}, {10, 28.8584}},
         11.6},
        // All months 15, norm -200 °C: total 242, zero days 121, rest 121, minus
        // days 60.5, s = -232, f = 60.5 / 3463.69 = 0.0174669, rest = 61.5567,
        // w = 182.443; S = 20, i = 15, y = 60.5, W = (364.887 - 907.5) / 20 = -27.1307;
        // (W - y) / 15 * c + y: class 10: 2.07955, classes 11 and 12 would be
        // negative (-3.76, -9.60) and hold no days.
        // Months with one decimal and a whole-number mean: sum 96.0, mean 8
        // (the floats alone add up to 95.9999985). Tmin -1.9, Tmax 17.8; below
        // 1 °C: -1.9, -1.1, -0.1, n = 3, cold mean -1.03333.
        // total = (12 + 1.03333) * 4 + 21.2 = 73.3333; zero days 24.9 + 3.48 * 1.9
        // = 31.512; rest 41.8213; minus days 18 - 0.11 * 6.96667^2 = 12.6612.
        // s = -23: q = 12.6612 / 22^3 = 0.00118907, sum = q * 253^2 = 76.1111,
        // f = (41.8213 - 12.6612) / (76.1111 - 12.6612) = 0.459577; class -22:
        // q * f = 0.000546, class -2: q * 21^3 * f = 5.06085.
        // rest = f * sum = 34.9789, w = 298.509; mean > 6: S = 17.8 + 22 - 8 = 31.8;
        // i = 8, y = 12.6612, W = (2w - 8y) / S = 15.5889.
        // Classes 1..7: (W - y) / 8 * c + y: class 1: 13.0272, class 7: 15.2230.
        // Classes 8..12: (c - S) * (-W / (S - 8)): class 8: W, class 12:
        // 19.8 * 15.5889 / 23.8 = 12.9690. (With i = 7 class 8 would fall.)
        {"whole-number mean from months with one decimal",
         {-1.9f, -1.1f, 3.1f, 7.8f, 12.8f, 15.7f, 15.9f, 17.8f, 14.2f, 8.4f, 3.4f, -0.1f},
         -16.0f,
         {{-22, 0.000546},
          {-2, 5.06085},
          {-1, 12.6612},
          {0, 31.512},
          {1, 13.0272},
          {7, 15.2230},
          {8, 15.5889},
          {9, 14.9339},
          {12, 12.9690}},
         41.8213},
        // Sum 72.0, mean exactly 6, which is not above 6 (the floats alone add up
        // to 72.0000001): S = Tmax + 5 + mean = 15.2 + 11 = 26.2, not 31.2.
        // Tmin -4.4; below 1 °C: -4.4, -3.1, -2.9, cold mean -3.46667.
        // total = 15.4667 * 4 + 21.2 = 83.0667; zero days (Tmin < -3)
        // 2.35 * -4.4 + 42.3 = 31.96; rest 51.1067; minus days
        // 18 - 0.11 * 4.53333^2 = 15.7394; q = 0.00147815, sum = 94.6151,
        // f = 0.448392, rest = 42.4247, w = 290.615; i = 6, y = 15.7394,
        // W = (2w - 6y) / S = 18.5799. Class 1: (W - y) / 6 + y = 16.2128;
        // class 6: W; class 12: 14.2 * W / 20.2 = 13.0611.
        {"mean of exactly 6 is not above 6",
         {-4.4f, -3.1f, 1.1f, 5.9f, 10.8f, 14.3f, 15.2f, 15.0f, 12.0f, 6.6f, 1.5f, -2.9f},
         -16.0f,
         {{-1, 15.7394}, {0, 31.96}, {1, 16.2128}, {6, 18.5799}, {7, 17.6601}, {12, 13.0611}},
         51.1067},
        {"extreme norm temperature gives no negative days",
         zwoelf(15.0f),
         -200.0f,
         {{10, 2.07955}, {11, 0.0}, {12, 0.0}},
         121.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::array<float, 63> tage{};
        tage.fill(-1.0f);
        BerechneWetterTage(row.monate, tage, row.tNorm);
        for (const auto& [klasse, erwartet] : row.klassen) {
            SCOPED_TRACE(klasse);
            // hand values to 6 significant digits, float results
            EXPECT_NEAR(tage[static_cast<std::size_t>(klasse + 50)], erwartet, 2e-3);
        }
        double kalt = 0.0;
        for (std::size_t i = 0; i <= 49; ++i)
            kalt += tage[i];
        EXPECT_NEAR(kalt, row.kalteSumme, 5e-3); // sum of hand values
        for (const float t : tage)
            EXPECT_GE(t, 0.0f);
    }
}

TEST(NumerikKlima, DegenerateClimatesRaise)
{
    std::array<float, 63> tage{};
    const auto wetter = [&tage](std::array<float, 12> monate, float tNorm) {
        return [&tage, monate, tNorm] { BerechneWetterTage(monate, tage, tNorm); };
    };
    auto mitNaN = zwoelf(5.0f);
    mitNaN[3] = kNaN;
    auto zuKalt = zwoelf(5.0f);
    zuKalt[0] = -274.0f;
    // With a mean below 2 the warm days fall off from +1 °C to S = Tmax + 5 + mean;
    // all months at T give S = 2T + 5.
    const Fehlerfall rows[] = {
        {"all months -2: S = 1", wetter(zwoelf(-2.0f), -16.0f), 3105, u"BerechneWetterTage"},
        {"all months -2.5: S = 0", wetter(zwoelf(-2.5f), -16.0f), 3105, u"BerechneWetterTage"},
        {"all months -2.25: S = 0.5", wetter(zwoelf(-2.25f), -16.0f), 3105, u"BerechneWetterTage"},
        {"all months -10: S = -15", wetter(zwoelf(-10.0f), -30.0f), 3105, u"BerechneWetterTage"},
        {"month not a number", wetter(mitNaN, -16.0f), 3105, u"BerechneWetterTage"},
        {"month below absolute zero", wetter(zuKalt, -16.0f), 3105, u"BerechneWetterTage"},
        {"norm temperature not a number", wetter(zwoelf(5.0f), kNaN), 3105, u"BerechneWetterTage"},
        {"norm temperature infinite", wetter(zwoelf(5.0f), -kInf), 3105, u"BerechneWetterTage"},
        {"norm temperature below absolute zero", wetter(zwoelf(5.0f), -300.0f), 3105, u"BerechneWetterTage"},
    };
    for (const auto& row : rows)
        pruefeFehler(row);

    // S just above 1 still works: all months -1.99 give S = 1.02.
    BerechneWetterTage(zwoelf(-1.99f), tage, -16.0f);
    for (const float t : tage)
        EXPECT_TRUE(std::isfinite(t) && t >= 0.0f);
}

// ---------------------------------------------------------------- pipes

TEST(NumerikRohr, InnerDiameter)
{
    struct Row
    {
        const char* name;
        float aussen;
        double innen;
    };
    // n = trunc(d / ((40 - d) * 0.1 + 3)), wall sqrt(n), tenths v = trunc((d - 2 wall) * 10);
    // last digit of v up to 2 rounds down, from 8 up, else to .5.
    const Row rows[] = {
        {"10 mm", 10.0f, 8.0},    // n 1, wall 1, 8.0: 80 tenths
        {"13.7 mm", 13.7f, 11.0}, // n 2, 10.87: 108 tenths, 8 round up
        {"14.1 mm", 14.1f, 11.0}, // n 2, 11.27: 112 tenths, 2 round down
        {"14.2 mm", 14.2f, 11.5}, // n 2, 11.37: 113 tenths, 3 give .5
        {"16 mm", 16.0f, 13.0},   // n 2, 13.17: 131 tenths
        {"25 mm", 25.0f, 20.5},   // n 5, 20.53: 205 tenths
        {"28.8 mm", 28.8f, 24.0}, // n 6, 23.90: 239 tenths
        {"32 mm", 32.0f, 26.5},   // n 8, 26.34: 263 tenths
        {"40 mm", 40.0f, 32.5},   // n 13, 32.79: 327 tenths
        {"50 mm", 50.0f, 40.0},   // n 25, wall 5, 40.0
        {"69 mm", 69.0f, 16.5},   // n 690, 16.46: 164 tenths
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(GetInnenDurchmesser(row.aussen), row.innen, 1e-6); // exact half millimetres
    }

    const Fehlerfall fehler[] = {
        {"70 mm: divisor 0", [] { GetInnenDurchmesser(70.0f); }, 3105, u"GetInnenDurchmesser"},
        {"75 mm: negative divisor", [] { GetInnenDurchmesser(75.0f); }, 3105, u"GetInnenDurchmesser"},
        {"69.8 mm: wall wider than the pipe", [] { GetInnenDurchmesser(69.8f); }, 3105,
         u"GetInnenDurchmesser"},
        {"0 mm", [] { GetInnenDurchmesser(0.0f); }, 3105, u"GetInnenDurchmesser"},
        {"negative", [] { GetInnenDurchmesser(-10.0f); }, 3105, u"GetInnenDurchmesser"},
        {"not a number", [] { GetInnenDurchmesser(kNaN); }, 3105, u"GetInnenDurchmesser"},
    };
    for (const auto& row : fehler)
        pruefeFehler(row);
}

TEST(NumerikRohr, PipeFactor)
{
    struct Row
    {
        const char* name;
        float aussen;
        bool quellenMedium;
        std::u16string land;
        double faktor;
    };
    // Without the flag: di^2 * 78.53981 / 1080 / 100 + 0.005 = di^2 * 7.27220e-4 + 0.005.
    const Row rows[] = {
        {"Finland whatever the diameter", 0.0f, true, u"FIN", 1.5},
        {"Finland without flag", 80.0f, false, u"FIN", 1.5},
        {"Norway", 32.0f, false, u"N", 0.9},
        {"Denmark", 32.0f, true, u"DK", 1.3},
        {"Estonia", 32.0f, false, u"EST", 1.5},
        {"Lithuania", 32.0f, false, u"LT", 1.5},
        {"Latvia", 32.0f, false, u"LV", 1.5},
        {"flag: 32 * 25 / 1000 + 0.32", 32.0f, true, u"D", 1.12},
        {"lower-case code is another code", 40.0f, true, u"fin", 1.32},
        {"inner diameter 26.5: 702.25 * 7.27220e-4 + 0.005", 32.0f, false, u"D", 0.515691},
        {"inner diameter 20.5: 420.25 * 7.27220e-4 + 0.005", 25.0f, false, u"", 0.310614},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(GetSondenRohrFaktor(row.aussen, row.quellenMedium, CKVXString(row.land)), row.faktor,
                    1e-6); // float precision
    }

    const Fehlerfall fehler[] = {
        {"0 mm with flag", [] { GetSondenRohrFaktor(0.0f, true, CKVXString(u"D")); }, 3105,
         u"GetSondenRohrFaktor"},
        {"70 mm without flag", [] { GetSondenRohrFaktor(70.0f, false, CKVXString(u"D")); }, 3105,
         u"GetInnenDurchmesser"},
        // -12.8 mm would give the factor 0, which TeileDurchRohrFaktor divides by.
        {"factor 0 as divisor", [] { TeileDurchRohrFaktor(10.0f, -12.8f, true, CKVXString(u"D")); }, 3105,
         u"GetSondenRohrFaktor"},
    };
    for (const auto& row : fehler)
        pruefeFehler(row);
}

TEST(NumerikRohr, RatioAndLength)
{
    const CKVXString d(u"D");
    const CKVXString fin(u"FIN");
    // 1.4 * 1.12 = 1.568
    EXPECT_TRUE(IstRohrVerhaeltnisOK(100.0f, 100.0f, 32.0f, true, d));
    EXPECT_TRUE(IstRohrVerhaeltnisOK(156.0f, 100.0f, 32.0f, true, d));
    EXPECT_FALSE(IstRohrVerhaeltnisOK(158.0f, 100.0f, 32.0f, true, d));
    // 1.4 * 1.5 = 2.1
    EXPECT_TRUE(IstRohrVerhaeltnisOK(205.0f, 100.0f, 32.0f, false, fin));
    EXPECT_FALSE(IstRohrVerhaeltnisOK(215.0f, 100.0f, 32.0f, false, fin));
    EXPECT_TRUE(IstRohrVerhaeltnisOK(1.0f, 1.0f, 32.0f, true, d)) << "a length of 1 is allowed";

    EXPECT_NEAR(TeileDurchRohrFaktor(112.0f, 32.0f, true, d), 100.0, 1e-4);                  // 112 / 1.12
    EXPECT_NEAR(TeileDurchRohrFaktor(90.0f, 25.0f, false, CKVXString(u"N")), 100.0, 1e-4);   // 90 / 0.9
    EXPECT_NEAR(TeileDurchRohrFaktor(30.0f, 10.0f, false, CKVXString(u"")), 582.0487, 1e-2); // 30 / 0.0515421

    const Fehlerfall fehler[] = {
        {"length below 1", [&] { IstRohrVerhaeltnisOK(1.0f, 0.5f, 32.0f, true, d); }, 0, u""},
        {"length 0", [&] { IstRohrVerhaeltnisOK(1.0f, 0.0f, 32.0f, true, d); }, 0, u""},
        {"length not a number", [&] { IstRohrVerhaeltnisOK(1.0f, kNaN, 32.0f, true, d); }, 0, u""},
    };
    for (const auto& row : fehler)
        pruefeFehler(row);
}

TEST(NumerikRohr, ProbeFactor)
{
    struct Row
    {
        const char* name;
        unsigned int durchmesser;
        unsigned int menge;
        unsigned int erwartet;
    };
    const Row rows[] = {
        {"32 mm: 150 / 100 + 0.9 = 2.4", 32, 150, 2},
        {"20 mm: 150 / 75 + 0.9 = 2.9", 20, 150, 2},
        {"25 mm: 82 / 75 + 0.9 = 1.99", 25, 82, 1},
        {"25 mm: 83 / 75 + 0.9 = 2.007", 25, 83, 2},
        {"26 mm: remainder exactly a tenth, 110 / 100 + 0.9 = 2.0", 26, 110, 2},
        {"26 mm: 109 / 100 + 0.9 = 1.99", 26, 109, 1},
        {"40 mm: 15 / 150 + 0.9 = 1.0", 40, 15, 1},
        {"40 mm: 14 / 150 + 0.9 = 0.99", 40, 14, 0},
        {"33 mm: nothing", 33, 0, 0},
        {"largest amount: 57266230.6 + 0.9", 20, 4294967295u, 57266231},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BerechneSondenFaktor(row.durchmesser, row.menge), row.erwartet);
    }
}

// ---------------------------------------------------------------- values that are not finite

TEST(NumerikEndlich, ValuesThatAreNotFiniteAreWrongData)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    const CKVXString d(u"D");
    const auto sinus = [](std::size_t monat, float wert) {
        return [monat, wert] {
            auto luft = zwoelf(5.0f);
            luft[monat] = wert;
            std::array<float, 12> werte{};
            BerechneMonatsWerteSinus(luft, werte);
        };
    };
    const auto text = [](std::size_t monat, float wert) {
        return [monat, wert] {
            auto werte = zwoelf(1.0f);
            werte[monat] = wert;
            CKVXString t;
            FloatsToString(werte, CKVXString(u"#"), t, 1);
        };
    };
    const Fehlerfall rows[] = {
        {"rounding not a number", [] { RundeAufStellen(kNaN, 2); }, 3105, u"RundeAufStellen"},
        {"rounding infinity", [] { RundeAufStellen(kInf, 0); }, 3105, u"RundeAufStellen"},
        {"rounding minus infinity", [] { RundeAufStellen(-kInf, 1); }, 3105, u"RundeAufStellen"},
        {"rounding not a number with many decimals", [] { RundeAufStellen(kNaN, 40); }, 3105,
         u"RundeAufStellen"},
        {"performance factor: heat not a number", [] { BerechneArbeitszahl(kNaN, 1000.0f, 0.0f); }, 3105,
         u"BerechneArbeitszahl"},
        // Not a number is not "0.1 or less" either.
        {"performance factor: electric energy not a number", [] { BerechneArbeitszahl(4000.0f, kNaN, 0.0f); },
         3105, u"BerechneArbeitszahl"},
        {"performance factor: infinite heat", [] { BerechneArbeitszahl(kInf, 1000.0f, 0.0f); }, 3105,
         u"BerechneArbeitszahl"},
        {"performance factor: infinite deduction", [] { BerechneArbeitszahl(4000.0f, 1000.0f, -kInf); }, 3105,
         u"BerechneArbeitszahl"},
        // kMax - (-kMax) leaves the float range.
        {"performance factor beyond the float range", [=] { BerechneArbeitszahl(kMax, 1.0f, -kMax); }, 3105,
         u"BerechneArbeitszahl"},
        {"monthly sine: January not a number", sinus(0, kNaN), 3105, u"BerechneMonatsWerteSinus"},
        {"monthly sine: July infinite", sinus(6, kInf), 3105, u"BerechneMonatsWerteSinus"},
        {"monthly sine: another month not a number", sinus(3, kNaN), 3105, u"BerechneMonatsWerteSinus"},
        {"pipe length of an infinite area", [&] { TeileDurchRohrFaktor(kInf, 32.0f, true, d); }, 3105,
         u"TeileDurchRohrFaktor"},
        {"pipe length of an area not a number", [&] { TeileDurchRohrFaktor(kNaN, 32.0f, true, d); }, 3105,
         u"TeileDurchRohrFaktor"},
        // kMax / 1.12 stays in range, kMax / 0.9 (Norway) does not.
        {"pipe length beyond the float range",
         [=] { TeileDurchRohrFaktor(kMax, 32.0f, false, CKVXString(u"N")); }, 3105, u"TeileDurchRohrFaktor"},
        {"pipe ratio of an infinite area", [&] { IstRohrVerhaeltnisOK(kInf, 100.0f, 32.0f, true, d); }, 3105,
         u"IstRohrVerhaeltnisOK"},
        {"pipe ratio of an area not a number", [&] { IstRohrVerhaeltnisOK(kNaN, 100.0f, 32.0f, true, d); },
         3105, u"IstRohrVerhaeltnisOK"},
        {"pipe ratio of an infinite length", [&] { IstRohrVerhaeltnisOK(100.0f, kInf, 32.0f, true, d); },
         3105, u"IstRohrVerhaeltnisOK"},
        // "nan" or "inf" in the stored text would read back as 0.
        {"text of a value not a number", text(4, kNaN), 3105, u"FloatsToString"},
        {"text of an infinite value", text(11, -kInf), 3105, u"FloatsToString"},
    };
    for (const auto& row : rows)
        pruefeFehler(row);

    // The largest finite values still give an answer.
    EXPECT_EQ(RundeAufStellen(kMax, 0), kMax);
    EXPECT_NEAR(TeileDurchRohrFaktor(kMax, 32.0f, true, d), kMax / 1.12, kMax * 1e-6); // float precision
}

// ---------------------------------------------------------------- performance factor

TEST(NumerikArbeitszahl, HeatPerElectricEnergy)
{
    struct Row
    {
        const char* name;
        float waerme;
        float strom;
        float abzug;
        double erwartet;
    };
    const Row rows[] = {
        {"electric energy 0.05", 100.0f, 0.05f, 0.0f, 0.0},
        {"electric energy exactly 0.1", 100.0f, 0.1f, 0.0f, 0.0},
        {"electric energy 0", 100.0f, 0.0f, 0.0f, 0.0},
        {"negative electric energy", 100.0f, -5.0f, 0.0f, 0.0},
        {"4000 / 1000", 4000.0f, 1000.0f, 0.0f, 4.0},
        {"(4000 - 500) / 1000", 4000.0f, 1000.0f, 500.0f, 3.5},
        {"deduction above the heat", 100.0f, 50.0f, 200.0f, 0.0},
        {"100 / 0.2", 100.0f, 0.2f, 0.0f, 500.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(BerechneArbeitszahl(row.waerme, row.strom, row.abzug), row.erwartet, 1e-4); // float
    }
}

} // namespace

} // namespace Numerik_test
