// SPDX-License-Identifier: GPL-3.0-or-later
// The correction-factor tables of VDI 4650, cell for cell against the
// guideline's rows as published, the formulas against values worked by hand,
// and the rule that chooses between table, formula and refusal.
#include "engine/VDI4650.h"

#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace VDI4650Tabellen_test {

namespace {

using testing_support::messages;

// Table lookups return the stored float of the literal: exact up to float rounding.
constexpr float kZelle = 1e-6f;
// Formulas worked by hand in double against the code's float arithmetic.
constexpr float kFormel = 2e-5f;

// Checks the VDI 4650 correction-factor lookups from outside: each test feeds inputs to a static
// function and compares the returned float with a hand-typed published row or a hand-worked
// formula value. The four mode constants below pick which rule a lookup applies, so the same input
// can be checked against table, formula, extended range and intermediate-exchanger paths. The edge
// test also drives the scripted message recorder: it resets it, scripts an answer, expects a
// UserException and then inspects the single recorded message. The tests share no state beyond
// that recorder and these constants.
const VDI4650Modus kTabelle{};
// With only the first flag set, fractional inputs can take the guideline's formula lines instead
// of a table cell, as the between-rows cases show; whole inputs still read the table.
const VDI4650Modus kFormeln{true, false, false};
// The second flag lets inputs beyond a table's edge be computed by formula: a 12 K test spread
// gives 0.928 here, where kFormeln refuses it.
const VDI4650Modus kErweitert{false, true, false};
// The third flag admits brine at 6 °C, above the brine table's top row of 5 °C, by formula; a 60
// °C flow is still refused.
const VDI4650Modus kZwischenWT{false, false, true};

// The guideline's rows, typed as published: the row key first.
struct Zeile6
{
    // Source temperature in °C, used by pruefeHeizTabelle both as the lookup's first argument and
    // in the trace text.
    int key;
    // Six factors for flow 30, 35, 40, 45, 50 and 55 °C in that order, matching
    // pruefeHeizTabelle's column formula.
    float werte[6];
};

// All 64 cells of the 8 x 8 table; the diagonal is 1.000 wherever operation and test spread agree.
TEST(VDI4650Tabellen, CondenserSpreadFactorCellForCell)
{
    // Rows: spread in operation; columns: spread at the test 3..10 K.
    const struct
    {
        int betrieb;
        float werte[8];
    } zeilen[] = {
        {3, {1.000f, 0.990f, 0.980f, 0.969f, 0.959f, 0.949f, 0.939f, 0.928f}},
        {4, {1.010f, 1.000f, 0.990f, 0.980f, 0.969f, 0.959f, 0.949f, 0.939f}},
        {5, {1.020f, 1.010f, 1.000f, 0.990f, 0.980f, 0.969f, 0.959f, 0.949f}},
        {6, {1.031f, 1.020f, 1.010f, 1.000f, 0.990f, 0.980f, 0.969f, 0.959f}},
        {7, {1.041f, 1.031f, 1.020f, 1.010f, 1.000f, 0.990f, 0.980f, 0.969f}},
        {8, {1.051f, 1.041f, 1.031f, 1.020f, 1.010f, 1.000f, 0.990f, 0.980f}},
        {9, {1.061f, 1.051f, 1.041f, 1.031f, 1.020f, 1.010f, 1.000f, 0.990f}},
        {10, {1.072f, 1.061f, 1.051f, 1.041f, 1.031f, 1.020f, 1.010f, 1.000f}},
    };
    for (const auto& z : zeilen) {
        for (int spalte = 0; spalte < 8; ++spalte) {
            // Column index 0..7 maps to test spread 3..10 K; e.g. row 5, column 4 is test 7 K,
            // expected 0.980.
            const int pruef = 3 + spalte;
            SCOPED_TRACE("operation " + std::to_string(z.betrieb) + " K, test " + std::to_string(pruef) +
                         " K");
            // The lookup takes the test spread first and the operation spread second, the reverse
            // of the row/column order in the data.
            EXPECT_NEAR(
                VDI4650::getKfDeltaT(static_cast<float>(pruef), static_cast<float>(z.betrieb), kTabelle),
                z.werte[spalte], kZelle);
        }
    }
}

// A heating table over the flow temperatures 30..55 °C, walked cell by cell.
void pruefeHeizTabelle(const Zeile6* zeilen, int anzahl, const std::function<float(float, float)>& kf)
{
    // anzahl must match the array's length; each caller passes the literal row count of its array.
    for (int i = 0; i < anzahl; ++i) {
        for (int spalte = 0; spalte < 6; ++spalte) {
            // Column 0..5 maps to flow 30..55 °C; e.g. column 3 is 45 °C.
            const int vorlauf = 30 + 5 * spalte;
            SCOPED_TRACE("source " + std::to_string(zeilen[i].key) + " °C, flow " + std::to_string(vorlauf) +
                         " °C");
            // kf receives (source, flow) in that order, and the lambdas below forward both to the
            // lookup in kTabelle mode.
            EXPECT_NEAR(kf(static_cast<float>(zeilen[i].key), static_cast<float>(vorlauf)),
                        zeilen[i].werte[spalte], kZelle);
        }
    }
}

TEST(VDI4650Tabellen, BrineHeatingFactorCellForCell)
{
    // Rows run from 5 °C down to -3 °C as published; order doesn't matter to the check since each
    // row carries its own key.
    const Zeile6 zeilen[] = {
        {5, {1.198f, 1.150f, 1.102f, 1.053f, 1.005f, 0.956f}},
        {4, {1.185f, 1.137f, 1.090f, 1.041f, 0.992f, 0.943f}},
        {3, {1.173f, 1.125f, 1.077f, 1.028f, 0.979f, 0.930f}},
        {2, {1.161f, 1.113f, 1.065f, 1.016f, 0.967f, 0.917f}},
        {1, {1.148f, 1.100f, 1.052f, 1.003f, 0.954f, 0.904f}},
        {0, {1.135f, 1.087f, 1.039f, 0.990f, 0.940f, 0.890f}},
        {-1, {1.122f, 1.074f, 1.026f, 0.977f, 0.927f, 0.877f}},
        {-2, {1.110f, 1.062f, 1.014f, 0.965f, 0.915f, 0.864f}},
        {-3, {1.099f, 1.051f, 1.002f, 0.953f, 0.903f, 0.852f}},
    };
    // 9 is the number of rows in zeilen above.
    pruefeHeizTabelle(zeilen, 9,
                      [](float tb, float tv) { return VDI4650::getKfSoleHeizung(tb, tv, kTabelle); });
}

TEST(VDI4650Tabellen, WaterHeatingFactorCellForCell)
{
    // Rows run from 12 °C down to 5 °C; the 45 °C column of the 12 °C row is exactly 1.000.
    const Zeile6 zeilen[] = {
        {12, {1.158f, 1.106f, 1.054f, 1.000f, 0.947f, 0.892f}},
        {11, {1.139f, 1.087f, 1.035f, 0.981f, 0.927f, 0.873f}},
        {10, {1.120f, 1.068f, 1.016f, 0.962f, 0.908f, 0.853f}},
        {9, {1.101f, 1.049f, 0.997f, 0.943f, 0.889f, 0.834f}},
        {8, {1.082f, 1.030f, 0.978f, 0.924f, 0.870f, 0.815f}},
        {7, {1.063f, 1.011f, 0.959f, 0.905f, 0.850f, 0.795f}},
        {6, {1.044f, 0.992f, 0.940f, 0.886f, 0.831f, 0.776f}},
        {5, {1.025f, 0.973f, 0.921f, 0.867f, 0.812f, 0.756f}},
    };
    // 8 is the number of rows in zeilen above.
    pruefeHeizTabelle(zeilen, 8,
                      [](float tw, float tv) { return VDI4650::getKfWasserHeizung(tw, tv, kTabelle); });
}

TEST(VDI4650Tabellen, HotWaterFactorsCellForCell)
{
    // These equal the 55 °C column of the brine heating table, cell for cell.
    const float sole[9] = {0.956f, 0.943f, 0.930f, 0.917f, 0.904f,
                           0.890f, 0.877f, 0.864f, 0.852f}; // 5 .. -3 °C
    for (int i = 0; i < 9; ++i) {
        // Recovers the row key from the index: i = 0 is 5 °C, i = 8 is -3 °C.
        const int t = 5 - i;
        SCOPED_TRACE("brine " + std::to_string(t) + " °C");
        EXPECT_NEAR(VDI4650::getKfSoleWarmwasser(static_cast<float>(t), kTabelle), sole[i], kZelle);
    }
    // Unlike brine, these differ from the 55 °C column of the water heating table at 7 °C (0.796
    // vs 0.795) and 5 °C (0.757 vs 0.756), so the two lists can't be merged.
    const float wasser[8] = {0.892f, 0.873f, 0.853f, 0.834f, 0.815f, 0.796f, 0.776f, 0.757f}; // 12 .. 5 °C
    for (int i = 0; i < 8; ++i) {
        // i = 0 is 12 °C, i = 7 is 5 °C.
        const int t = 12 - i;
        SCOPED_TRACE("water " + std::to_string(t) + " °C");
        EXPECT_NEAR(VDI4650::getKfWasserWarmwasser(static_cast<float>(t), kTabelle), wasser[i], kZelle);
    }
}

TEST(VDI4650Tabellen, CoverageTable8CellForCell)
{
    const struct
    {
        int biv;
        // Share of heating power at that bivalence point, then the factor read with mode 0 and the
        // factor read with modes 3, 5 and 7.
        float leistungsAnteil, modus0, modus357;
    } zeilen[] = {
        {-10, 0.77f, 1.00f, 0.96f}, {-9, 0.73f, 0.99f, 0.96f}, {-8, 0.69f, 0.99f, 0.95f},
        {-7, 0.65f, 0.99f, 0.94f},  {-6, 0.62f, 0.99f, 0.93f}, {-5, 0.58f, 0.98f, 0.91f},
        {-4, 0.54f, 0.97f, 0.87f},  {-3, 0.50f, 0.96f, 0.83f}, {-2, 0.46f, 0.95f, 0.78f},
        {-1, 0.42f, 0.93f, 0.71f},  {0, 0.38f, 0.90f, 0.64f},  {1, 0.35f, 0.87f, 0.55f},
        {2, 0.31f, 0.83f, 0.46f},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE("bivalence " + std::to_string(z.biv) + " °C");
        const float biv = static_cast<float>(z.biv);
        // Mode 0 reads its own column; modes 3, 5 and 7 share the other one, checked in the loop
        // below.
        EXPECT_NEAR(VDI4650::getKfTabelle8(biv, 0), z.modus0, kZelle);
        for (int modus : {3, 5, 7})
            EXPECT_NEAR(VDI4650::getKfTabelle8(biv, modus), z.modus357, kZelle) << "mode " << modus;
        // The power-share column is read by the bivalence point: the first row
        // whose share lies below the asked share. The column's values are two
        // decimals apart by at least 0.03, so half a hundredth pins each cell.
        EXPECT_EQ(VDI4650::GetBivalenzpunkt(z.leistungsAnteil + 0.005f), z.biv);
        // At exactly the stored share the row itself isn't below, so the next warmer row answers:
        // share 0.38 gives 1 °C, not 0 °C, and the last row's 0.31 gives 3 °C, one past the table.
        EXPECT_EQ(VDI4650::GetBivalenzpunkt(z.leistungsAnteil), z.biv + 1);
    }
}

TEST(VDI4650Tabellen, AirWeightsTable4CellForCell)
{
    struct Zelle4
    {
        int nat;
        // The three weights for flow 30..55 °C in steps of 5, one array per weight.
        float w1[6], w2[6], w3[6];
    };
    const struct
    {
        int heizgrenze;
        // Four design-temperature rows per heating limit: -16, -14, -12 and -10 °C.
        Zelle4 zeilen[4];
    } tabellen[] = {
        {15,
         {{-16,
           {0.235f, 0.224f, 0.213f, 0.202f, 0.191f, 0.180f},
           {0.695f, 0.668f, 0.642f, 0.616f, 0.590f, 0.564f},
           {0.173f, 0.168f, 0.163f, 0.158f, 0.153f, 0.147f}},
          {-14,
           {0.144f, 0.137f, 0.130f, 0.123f, 0.116f, 0.109f},
           {0.776f, 0.746f, 0.716f, 0.686f, 0.656f, 0.626f},
           {0.188f, 0.182f, 0.177f, 0.171f, 0.165f, 0.160f}},
          {-12,
           {0.109f, 0.104f, 0.098f, 0.092f, 0.087f, 0.081f},
           {0.794f, 0.762f, 0.730f, 0.698f, 0.667f, 0.635f},
           {0.212f, 0.205f, 0.198f, 0.192f, 0.185f, 0.179f}},
          {-10,
           {0.070f, 0.066f, 0.062f, 0.059f, 0.055f, 0.051f},
           {0.799f, 0.766f, 0.734f, 0.701f, 0.668f, 0.635f},
           {0.258f, 0.250f, 0.242f, 0.233f, 0.225f, 0.217f}}}},
        {12,
         {{-16,
           {0.279f, 0.266f, 0.253f, 0.240f, 0.227f, 0.214f},
           {0.728f, 0.700f, 0.673f, 0.645f, 0.618f, 0.590f},
           {0.086f, 0.083f, 0.081f, 0.078f, 0.076f, 0.073f}},
          {-14,
           {0.176f, 0.167f, 0.158f, 0.150f, 0.141f, 0.133f},
           {0.827f, 0.795f, 0.763f, 0.730f, 0.698f, 0.666f},
           {0.097f, 0.094f, 0.091f, 0.088f, 0.085f, 0.082f}},
          {-12,
           {0.135f, 0.128f, 0.121f, 0.114f, 0.108f, 0.101f},
           {0.859f, 0.824f, 0.789f, 0.755f, 0.720f, 0.686f},
           {0.112f, 0.108f, 0.105f, 0.101f, 0.098f, 0.094f}},
          {-10,
           {0.089f, 0.085f, 0.080f, 0.075f, 0.070f, 0.066f},
           {0.891f, 0.854f, 0.817f, 0.781f, 0.744f, 0.707f},
           {0.139f, 0.134f, 0.130f, 0.125f, 0.121f, 0.116f}}}},
        {10,
         {{-16,
           {0.318f, 0.303f, 0.288f, 0.273f, 0.259f, 0.244f},
           {0.732f, 0.704f, 0.676f, 0.649f, 0.621f, 0.593f},
           {0.036f, 0.035f, 0.034f, 0.033f, 0.032f, 0.031f}},
          {-14,
           {0.204f, 0.194f, 0.184f, 0.174f, 0.164f, 0.154f},
           {0.845f, 0.812f, 0.779f, 0.746f, 0.712f, 0.679f},
           {0.043f, 0.042f, 0.040f, 0.039f, 0.038f, 0.036f}},
          {-12,
           {0.160f, 0.151f, 0.143f, 0.135f, 0.127f, 0.119f},
           {0.889f, 0.853f, 0.817f, 0.781f, 0.745f, 0.709f},
           {0.051f, 0.049f, 0.047f, 0.046f, 0.044f, 0.042f}},
          {-10,
           {0.109f, 0.103f, 0.097f, 0.091f, 0.085f, 0.080f},
           {0.942f, 0.903f, 0.863f, 0.824f, 0.785f, 0.745f},
           {0.063f, 0.061f, 0.059f, 0.057f, 0.055f, 0.053f}}}},
    };
    for (const auto& tabelle : tabellen) {
        for (const Zelle4& z : tabelle.zeilen) {
            for (int spalte = 0; spalte < 6; ++spalte) {
                const int vorlauf = 30 + 5 * spalte;
                SCOPED_TRACE("limit " + std::to_string(tabelle.heizgrenze) + " °C, design " +
                             std::to_string(z.nat) + " °C, flow " + std::to_string(vorlauf) + " °C");
                // Zeroed before the call so the checks compare defined values even if the lookup
                // leaves an out-parameter unwritten.
                float w1 = 0.0f;
                float w2 = 0.0f;
                float w3 = 0.0f;
                // COPs 1, 10, 100 and equal spreads (factor 1) show the three
                // weights in the result as well.
                const float kf = VDI4650::getKfTabelle4(tabelle.heizgrenze, static_cast<float>(z.nat),
                                                        static_cast<float>(vorlauf), 1.0f, 10.0f, 100.0f,
                                                        5.0f, 5.0f, w1, w2, w3, kTabelle);
                EXPECT_NEAR(w1, z.w1[spalte], kZelle);
                EXPECT_NEAR(w2, z.w2[spalte], kZelle);
                EXPECT_NEAR(w3, z.w3[spalte], kZelle);
                // Looser than kZelle because the weights are scaled by 10 and 100 before summing;
                // e.g. the first cell gives 0.235 + 6.95 + 17.3 = 24.485.
                EXPECT_NEAR(kf, z.w1[spalte] + 10.0f * z.w2[spalte] + 100.0f * z.w3[spalte], 1e-4f);
            }
        }
    }
}

TEST(VDI4650Tabellen, RoundingRules)
{
    const struct
    {
        float x;
        int erwartet;
    } runde[] = {{2.5f, 2},   {2.51f, 3},   {2.49f, 2},  {0.0f, 0},
                 {-2.5f, -2}, {-2.51f, -3}, {37.5f, 37}, {-16.6f, -17}};
    for (const auto& r : runde)
        EXPECT_EQ(VDI4650::Runde(r.x), r.erwartet) << r.x;
    const struct
    {
        int a, b, erwartet;
    } vielfach[] = {{32, 5, 30}, {33, 5, 35}, {35, 5, 35}, {37, 5, 35},
                    {38, 5, 40}, {57, 5, 55}, {58, 5, 60}};
    for (const auto& r : vielfach)
        EXPECT_EQ(VDI4650::RundeAufVielfaches(r.a, r.b), r.erwartet) << r.a;
    // Any fractional part of a hundredth or more counts, including negatives such as -0.5.
    EXPECT_TRUE(VDI4650::IstNichtGanzzahlig(2.5f));
    EXPECT_TRUE(VDI4650::IstNichtGanzzahlig(-0.5f));
    EXPECT_TRUE(VDI4650::IstNichtGanzzahlig(35.25f));
    EXPECT_FALSE(VDI4650::IstNichtGanzzahlig(35.0f));
    EXPECT_FALSE(VDI4650::IstNichtGanzzahlig(-3.0f));
    EXPECT_FALSE(VDI4650::IstNichtGanzzahlig(2.005f)) << "below a hundredth counts as whole";
}

// Fractional inputs with the formulas switched on, each worked by hand from
// the guideline's lines (in the comments); they fall between the table's rows
// and columns.
TEST(VDI4650Tabellen, FormulasBetweenRowsAndColumns)
{
    const struct
    {
        const char* name;
        // Each case is a closure, so lookups with different signatures fit one array and are
        // evaluated only inside the loop.
        std::function<float()> kf;
        float erwartet;
    } faelle[] = {
        // c = 1.102857 - 0.0102857 * 5.5 = 1.04628565, d = 0.97428565, c - d = 0.072;
        // 0.072 / 7 * 7.5 + 0.97428565 - 0.072 * 3 / 7 = 1.02057137
        {"spread 5.5 K test, 7.5 K operation", [] { return VDI4650::getKfDeltaT(5.5f, 7.5f, kFormeln); },
         1.0205714f},
        // c = 1.3954 - 0.00988 * 37.5 = 1.0249, d = 1.4884 - 0.00968 * 37.5 = 1.1254;
        // -0.1005 / -8 * 2.5 + 1.1254 - (-0.1005 * 5 / -8) + 0.001 = 1.09499375
        {"brine heating 2.5 °C, flow 37.5 °C",
         [] { return VDI4650::getKfSoleHeizung(2.5f, 37.5f, kFormeln); }, 1.0949938f},
        // flow up to 40: X = 1.47 - 0.364 = 1.106, Y = 0.973; 8.7 * 0.133 / 7 + 1.106 - 0.133 * 12 / 7
        // = 1.0433
        {"water heating 8.7 °C, flow 35 °C",
         [] { return VDI4650::getKfWasserHeizung(8.7f, 35.0f, kFormeln); }, 1.0433f},
        // flow above 40: X = 1.489 - 0.0108667 * 47.5 = 0.97283175, Y = 0.83983175;
        // 10.5 * 0.133 / 7 + 0.97283175 - 0.228 = 0.94433175
        {"water heating 10.5 °C, flow 47.5 °C",
         [] { return VDI4650::getKfWasserHeizung(10.5f, 47.5f, kFormeln); }, 0.9443318f},
        // 8.5 °C rounds to 8 and 35.5 °C to 35, their whole parts: the table cell 8 °C / 35 °C
        {"water heating 8.5 °C, flow 35.5 °C stays on the table",
         [] { return VDI4650::getKfWasserHeizung(8.5f, 35.5f, kFormeln); }, 1.030f},
        // 0.013 * 1.5 + 0.891
        {"brine hot water 1.5 °C", [] { return VDI4650::getKfSoleWarmwasser(1.5f, kFormeln); }, 0.9105f},
        // 0.0193 * 9.5 + 0.6604
        {"water hot water 9.5 °C", [] { return VDI4650::getKfWasserWarmwasser(9.5f, kFormeln); }, 0.84375f},
        // limit 12 °C, design -12 °C, flow 37.5 °C: w1 = -0.00136 * 37.5 + 0.1758 = 0.1248,
        // w2 = -0.00692 * 37.5 + 1.0666 = 0.8071, w3 = -0.00072 * 37.5 + 0.1336 = 0.1066;
        // COPs 3, 4, 5: 0.3744 + 3.2284 + 0.533 = 4.1358 (spread factor 1)
        {"air weights, flow 37.5 °C",
         [] {
             // The weights are out-parameters this case doesn't check; only the returned sum for
             // COPs 3, 4 and 5 is compared.
             float w1, w2, w3;
             return VDI4650::getKfTabelle4(12, -12.0f, 37.5f, 3.0f, 4.0f, 5.0f, 5.0f, 5.0f, w1, w2, w3,
                                           kFormeln);
         },
         4.1358f},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Every expected value here is a hand-rounded double, hence kFormel rather than kZelle.
        EXPECT_NEAR(f.kf(), f.erwartet, kFormel);
    }
}

// What each lookup does at and beyond the edges of its table: a value (table
// or formula), the internal assertion (text 0, "Msg: 7567") or text 3162.
TEST(VDI4650Tabellen, EdgesOfTheTables)
{
    // Both sentinels are negative and every expected factor in the list is positive, so they can't
    // collide with a real value; kAnnahme marks the text-0 refusal.
    constexpr float kAnnahme = -1.0f;
    // Marks the refusal recorded as text 3162, whose location is compared with the case's kontext.
    constexpr float kSchalter = -2.0f;
    // COPs 1, 0, 0 and equal spreads leave only the first weight; the lambda returns w1 itself, so
    // edge cases compare that weight directly.
    const auto tabelle4 = [](int grenze, float nat, float tv, const VDI4650Modus& modus) {
        float w1, w2, w3;
        VDI4650::getKfTabelle4(grenze, nat, tv, 1.0f, 0.0f, 0.0f, 5.0f, 5.0f, w1, w2, w3, modus);
        return w1;
    };
    const struct
    {
        const char* name;
        std::function<float()> kf;
        float erwartet; // kAnnahme, kSchalter or the value
        // Only read for kSchalter cases, as the expected location of the 3162 message; value cases
        // leave it empty.
        const char16_t* kontext = u"";
    } faelle[] = {
        {"flow 37 °C takes the 35 °C column", [] { return VDI4650::getKfSoleHeizung(0.0f, 37.0f, kTabelle); },
         1.087f},
        {"flow 38 °C takes the 40 °C column", [] { return VDI4650::getKfSoleHeizung(0.0f, 38.0f, kTabelle); },
         1.039f},
        {"brine 2.5 °C without formulas rounds to 2 °C",
         [] { return VDI4650::getKfSoleHeizung(2.5f, 35.0f, kTabelle); }, 1.113f},
        {"spread 10.4 K rounds into the table", [] { return VDI4650::getKfDeltaT(10.4f, 5.0f, kTabelle); },
         0.949f},
        {"spread 10.6 K rounds out of it", [] { return VDI4650::getKfDeltaT(10.6f, 5.0f, kTabelle); },
         kAnnahme},
        {"spread 2.6 K rounds to 3 K", [] { return VDI4650::getKfDeltaT(2.6f, 5.0f, kTabelle); }, 1.020f},
        {"spread 12 K at the test is refused", [] { return VDI4650::getKfDeltaT(12.0f, 5.0f, kFormeln); },
         kAnnahme},
        // c = 1.102857 - 0.1234284 = 0.9794286, d = 0.9074286; 0.072 / 7 * 5 + d - 0.072 * 3 / 7 = 0.9280000
        {"spread 12 K at the test, extended: the formula",
         [] { return VDI4650::getKfDeltaT(12.0f, 5.0f, kErweitert); }, 0.928f},
        {"spread 10.5 K with formulas is outside", [] { return VDI4650::getKfDeltaT(10.5f, 5.0f, kFormeln); },
         kAnnahme},
        {"brine 6 °C is refused", [] { return VDI4650::getKfSoleHeizung(6.0f, 35.0f, kTabelle); }, kAnnahme},
        // c = 1.0496, d = 1.1496; -0.1 / -8 * 6 + 1.1496 - 0.0625 + 0.001 = 1.1631
        {"brine 6 °C behind an intermediate exchanger: the formula",
         [] { return VDI4650::getKfSoleHeizung(6.0f, 35.0f, kZwischenWT); }, 1.1631f},
        {"brine 6 °C with exchanger but flow 60 °C",
         [] { return VDI4650::getKfSoleHeizung(6.0f, 60.0f, kZwischenWT); }, kAnnahme},
        {"brine hot water 6 °C with exchanger: 0.013 * 6 + 0.891",
         [] { return VDI4650::getKfSoleWarmwasser(6.0f, kZwischenWT); }, 0.969f},
        {"water 4 °C is refused", [] { return VDI4650::getKfWasserHeizung(4.0f, 35.0f, kTabelle); },
         kAnnahme},
        {"water hot water 13 °C is refused", [] { return VDI4650::getKfWasserWarmwasser(13.0f, kTabelle); },
         kAnnahme},
        {"water hot water 13 °C, extended: 0.0193 * 13 + 0.6604",
         [] { return VDI4650::getKfWasserWarmwasser(13.0f, kErweitert); }, 0.9113f},
        {"design -16 °C is the first row", [=] { return tabelle4(15, -16.0f, 30.0f, kTabelle); }, 0.235f},
        {"design -10 °C is the last row", [=] { return tabelle4(15, -10.0f, 55.0f, kTabelle); }, 0.051f},
        {"design -15 °C has no row", [=] { return tabelle4(15, -15.0f, 35.0f, kTabelle); }, kSchalter,
         u"VDI4650::getKfTabelle4-2"},
        {"design -15 °C has no line either", [=] { return tabelle4(15, -15.0f, 37.5f, kFormeln); }, kSchalter,
         u"VDI4650::getKfTabelle4aBer"},
        {"heating limit 11 °C", [=] { return tabelle4(11, -12.0f, 35.0f, kTabelle); }, kAnnahme},
        {"air flow 60 °C", [=] { return tabelle4(15, -16.0f, 60.0f, kTabelle); }, kAnnahme},
        // -0.0022 * 60 + 0.301
        {"air flow 60 °C, extended: the line", [=] { return tabelle4(15, -16.0f, 60.0f, kErweitert); },
         0.169f},
        {"bivalence -14 °C takes the -10 °C row", [] { return VDI4650::getKfTabelle8(-14.0f, 0); }, 1.00f},
        {"bivalence 1.6 °C rounds to 2 °C", [] { return VDI4650::getKfTabelle8(1.6f, 3); }, 0.46f},
        {"bivalence 2.4 °C lies above the table", [] { return VDI4650::getKfTabelle8(2.4f, 3); }, kAnnahme},
        {"bivalence 3 °C", [] { return VDI4650::getKfTabelle8(3.0f, 0); }, kAnnahme},
        {"monovalent mode ignores the bivalence point", [] { return VDI4650::getKfTabelle8(3.0f, 1); }, 1.0f},
        {"unknown mode 9", [] { return VDI4650::getKfTabelle8(0.0f, 9); }, kSchalter,
         u"VDI4650::getKfTabelle8"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clears records from the previous case so the size check below counts only this call's
        // messages.
        messages().reset();
        // Value cases must return the number and record no message at all, so a silently warned
        // lookup also fails.
        if (f.erwartet != kAnnahme && f.erwartet != kSchalter) {
            EXPECT_NEAR(f.kf(), f.erwartet, kFormel);
            EXPECT_TRUE(messages().records().empty());
            continue;
        }
        // Scripts the reply 1 for the message a refusal raises; the lookup is then expected to end
        // in UserException.
        messages().answer(1);
        EXPECT_THROW(f.kf(), platform::UserException);
        // ASSERT rather than EXPECT, so back() is never read from an empty record list.
        ASSERT_EQ(messages().records().size(), 1u);
        const auto& r = messages().records().back();
        if (f.erwartet == kAnnahme) {
            // The refusal for out-of-range input is recorded with textId 0 and its text checked
            // verbatim.
            EXPECT_EQ(r.textId, 0u);
            EXPECT_EQ(r.text, u"Msg: 7567");
        } else {
            // The other refusal is identified by its text id and by the location string naming the
            // function that raised it.
            EXPECT_EQ(r.textId, 3162u);
            EXPECT_EQ(r.location, f.kontext);
        }
    }
}

// Calls the three line sets directly, bypassing the table switch and its range checks: a for the
// 15 °C limit, b for 12 °C, c for 10 °C.
TEST(VDI4650Tabellen, LinesOfTable4ByHeatingLimit)
{
    // Each heating limit has its own set of lines: at 40 °C flow and design -14 °C,
    // 15 °C: -0.0014 * 40 + 0.186 = 0.130; 12 °C: -0.00172 * 40 + 0.2276 = 0.1588;
    // 10 °C: -0.002 * 40 + 0.264 = 0.184.
    float w1, w2, w3;
    VDI4650::getKfTabelle4aBer(-14, 40.0f, w1, w2, w3);
    EXPECT_NEAR(w1, 0.130f, kFormel);
    // Expected w2 and w3 are written as their line formulas rather than as worked numbers; at 40
    // °C they give 0.716 and 0.1768.
    EXPECT_NEAR(w2, -0.006f * 40.0f + 0.956f, kFormel);
    EXPECT_NEAR(w3, -0.00112f * 40.0f + 0.2216f, kFormel);
    VDI4650::getKfTabelle4bBer(-14, 40.0f, w1, w2, w3);
    // Only w1 is checked for the 12 °C set; it differs from the 15 °C set's 0.130, showing that
    // the limit selects the lines.
    EXPECT_NEAR(w1, 0.1588f, kFormel);
    VDI4650::getKfTabelle4cBer(-14, 40.0f, w1, w2, w3);
    EXPECT_NEAR(w1, 0.184f, kFormel);
    // At 40 °C this is 0.7786, and w3 below is 0.0402.
    EXPECT_NEAR(w2, -0.00664f * 40.0f + 1.0442f, kFormel);
    EXPECT_NEAR(w3, -0.00028f * 40.0f + 0.0514f, kFormel);
}

} // namespace

} // namespace VDI4650Tabellen_test
