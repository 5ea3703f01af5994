// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PvErtrag.h"

#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace PvErtrag_test {

namespace {

using testing_support::messages;

constexpr int kPolen = 13;
constexpr int kVariante3 = 3;

// All twelve months of one kind, summed: the yearly own consumption.
float Jahr(std::uint16_t art, float sv, float y, float evhh, unsigned int wwProTag, unsigned int wwSpeicher,
           float we, float he, float puffer, int variante = kPolen)
{
    float summe = 0.0f;
    for (std::uint16_t monat = 0; monat < 12; ++monat)
        summe += BerechnePvEigenverbrauch(monat, art, sv, y, evhh, wwProTag, wwSpeicher, we, he, kPvKurve,
                                          puffer, variante);
    return summe;
}

TEST(PvMonatsAnteil, BothColumnsSpreadTheWholeYieldAndNothingBeyondDecember)
{
    for (const int variante : {kVariante3, kPolen, 0}) {
        SCOPED_TRACE(variante);
        float summe = 0.0f;
        for (std::uint16_t monat = 0; monat < 12; ++monat)
            summe += PvMonatsAnteil(monat, variante);
        EXPECT_NEAR(summe, 1.0f, 1e-5f);
        EXPECT_EQ(PvMonatsAnteil(12, variante), 0.0f);
        EXPECT_EQ(PvMonatsAnteil(65535, variante), 0.0f);
    }
    // June: variant 3 has its own column.
    EXPECT_FLOAT_EQ(PvMonatsAnteil(5, kVariante3), 0.179f);
    EXPECT_FLOAT_EQ(PvMonatsAnteil(5, 0), 0.153f);
    EXPECT_FLOAT_EQ(PvMonatsAnteil(11, kVariante3), 0.01f);
    EXPECT_FLOAT_EQ(PvMonatsAnteil(0, kPolen), 0.02f);
}

TEST(PvEigenverbrauch, HouseholdFollowsItsCurveBetweenTheEndPoints)
{
    // Yield 1000 kWh in June (share 0.153 outside variant 3): the month's
    // household own consumption is 153 x the curve's fraction y.
    struct Fall
    {
        const char* name;
        float sv;
        float erwartet;
    };
    const Fall faelle[] = {
        // r = 0.05 at or below the first point: y = 0.04; 153 x 0.04 = 6.12.
        {"below the first point", 50.0f, 6.12f},
        // r = 0.1 exactly the first point.
        {"the first point", 100.0f, 6.12f},
        // r = 20 beyond the last point: y = 0.97; 153 x 0.97 = 148.41.
        {"beyond the last point", 20000.0f, 148.41f},
        // r = 1.19 exactly a knot: y = 0.26; 153 x 0.26 = 39.78.
        {"exactly a knot", 1190.0f, 39.78f},
        // r = 0.2 between 0.13 (0.05) and 0.26 (0.09):
        // y = 0.05 + (0.2 - 0.13) / 0.13 x 0.04 = 0.0715385; x 153 = 10.94538.
        {"between two knots", 200.0f, 10.94538f},
        // r = 10 between 6.56 (0.76) and 13 (0.97):
        // y = 0.76 + (10 - 6.56) / 6.44 x 0.21 = 0.8721739; x 153 = 133.44261.
        {"in the last segment", 10000.0f, 133.44261f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_NEAR(BerechnePvEigenverbrauch(5, kPvEigenverbrauchHaushalt, fall.sv, 1000.0f, 0.0f, 0, 0, 0.0f,
                                             0.0f, kPvKurve, 0.0f, kPolen),
                    fall.erwartet, 1e-3f); // float arithmetic on values near 100: 1e-3 kWh
    }
}

TEST(PvEigenverbrauch, WorkedHouseholdAndHeatPumpMonth)
{
    // Yield Y = 5000, household consumption SV = 3000, household own
    // consumption EVHH = 800, 200 l hot water a day from a 300 l store, heat
    // pump electricity WE = 1500 (hot water) and HE = 3000 (heating), buffer 500 l.
    const float y = 5000.0f;
    // Kind 9, June, Polish variant: r = 0.6 between 0.59 (0.17) and 0.89
    // (0.22): y = 0.17 + 0.01 / 0.3 x 0.05 = 0.1716667; 0.153 x 5000 x that = 131.325.
    EXPECT_NEAR(BerechnePvEigenverbrauch(5, 9, 3000.0f, y, 0.0f, 200, 300, 1500.0f, 3000.0f, kPvKurve, 500.0f,
                                         kPolen),
                131.325f, 0.01f);
    // Kind 13: U = 4200; s = 200 / 300 = 0.6667 on the line (1, 0.6)-(0.17, 0.88):
    // fs = 0.6 + 0.3333 x 0.28 / 0.83 = 0.7124498; w = 1500 / 4200 = 0.3571429 on
    // (0.375, 0.8)-(0.14, 1.0): fu = 0.8 + 0.0178571 x 0.2 / 0.235 = 0.8151976;
    // A = 1500 x fs x fu = 871.181 (below 0.99 U and WE); per month 72.5984.
    const float warmwasser = BerechnePvEigenverbrauch(7, 13, 3000.0f, y, 800.0f, 200, 300, 1500.0f, 3000.0f,
                                                      kPvKurve, 500.0f, kPolen);
    EXPECT_NEAR(warmwasser, 72.5984f, 0.005f);
    // Kind 14: q = 3000 / 5000 = 0.6 on the knots 0.58 and 0.7: L = 0.0816667,
    // H2 = 0.1566667; fp at 500 l = L + (H2 - L) / 4 = 0.1004167;
    // H = 5000 x 5000 / 5390 x 0.98 x fp = 456.4394; 800 + 871.18 + 456.44 stays
    // below 0.99 Y; R = 2500 - 800 / 2.4 - 871.181 / 2.4 = 1803.67; per month 38.0366.
    const float heizung = BerechnePvEigenverbrauch(7, 14, 3000.0f, y, 800.0f, 200, 300, 1500.0f, 3000.0f,
                                                   kPvKurve, 500.0f, kPolen);
    EXPECT_NEAR(heizung, 38.0366f, 0.005f);
    // Kind 10 is the sum, the same in every month.
    for (std::uint16_t monat = 0; monat < 12; ++monat)
        EXPECT_NEAR(BerechnePvEigenverbrauch(monat, 10, 3000.0f, y, 800.0f, 200, 300, 1500.0f, 3000.0f,
                                             kPvKurve, 500.0f, kPolen),
                    110.6350f, 0.01f);
}

// The caps of the two heat-pump parts, each reached by one row.
TEST(PvEigenverbrauch, HeatPumpPartsStopAtTheirCaps)
{
    struct Fall
    {
        const char* name;
        std::uint16_t art;
        float y;
        float evhh;
        unsigned int wwProTag;
        unsigned int wwSpeicher;
        float we;
        float he;
        float puffer;
        float erwartet; // per month
    };
    const Fall faelle[] = {
        // U = 1000, w = 20000 / 1000 = 20: fu = 0.5 - 19 x 0.49 / 84 = 0.3891667;
        // s = 0.5: fs = 0.7686747; A = 20000 x fs x fu = 5983 > 0.99 U = 990; 990 / 12.
        {"hot water at 99 % of the surplus", 13, 2000.0f, 1000.0f, 150, 300, 20000.0f, 0.0f, 0.0f, 82.5f},
        // U = 1000, w = 0.01: fu = 1 + 2 x 0.13 = 1.26 (above 1.1: no upper
        // bound); s = 0.001: fs = 0.6 + 0.999 x 0.3373494 = 0.9370120;
        // A = 10 x 1.26 x 0.937 = 11.81 > WE = 10; 10 / 12.
        {"hot water at its electricity", 13, 1000.0f, 0.0f, 1, 1000, 10.0f, 0.0f, 0.0f, 0.833333f},
        // q = 2 beyond the last knot: L = 0.11 + 0.01 / 0.19 x 1.04 = 0.1647368;
        // H = 1e5 x 1e5 / 5390 x 0.98 x L = 299522; 0.99 Y = 99000, then
        // R = Y / 2 = 50000 is the smaller cap; 50000 / 12.
        {"heating at half the yield", 14, 100000.0f, 0.0f, 0, 0, 0.0f, 200000.0f, 0.0f, 4166.667f},
        // As above with EVHH = 90000: 0.99 Y - EVHH = 9000 is below
        // R = 50000 - 90000 / 2.4 = 12500; 9000 / 12.
        {"heating at 99 % of the yield", 14, 100000.0f, 90000.0f, 0, 0, 0.0f, 200000.0f, 0.0f, 750.0f},
        // q = 0.03 before the first knot: the line gives below 0.02, so fp = 0.02;
        // H = 1e4 x 1e4 / 5390 x 0.98 x 0.02 = 363.64 > HE = 300; 300 / 12.
        {"heating at its electricity", 14, 10000.0f, 0.0f, 0, 0, 0.0f, 300.0f, 0.0f, 25.0f},
        // U - A = 1 - 0 is not above 1: no heating part.
        {"no surplus left for heating", 14, 1001.0f, 1000.0f, 0, 0, 0.0f, 3000.0f, 0.0f, 0.0f},
        // Without a store (0 l) the hot-water part is 0; heating works with A = 0:
        // q = 0.6: fp = L = 0.0816667; H = 5000 x 5000 / 5390 x 0.98 x fp = 371.2121;
        // caps 4950 - 800 and R = 2500 - 333.33 not reached; / 12 = 30.93434.
        {"no store: heating with A = 0", 10, 5000.0f, 800.0f, 200, 0, 1500.0f, 3000.0f, 0.0f, 30.93434f},
        {"no daily hot water: no hot-water part", 13, 5000.0f, 800.0f, 0, 300, 1500.0f, 3000.0f, 0.0f, 0.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_NEAR(BerechnePvEigenverbrauch(3, fall.art, 0.0f, fall.y, fall.evhh, fall.wwProTag,
                                             fall.wwSpeicher, fall.we, fall.he, kPvKurve, fall.puffer,
                                             kPolen),
                    fall.erwartet, std::max(1e-3f, fall.erwartet * 1e-5f)); // float rounding, relative 1e-5
    }
}

TEST(PvEigenverbrauch, StorageAndBufferFactorsAtTheirMarks)
{
    // s = 1: 0.6; s = 2: 0.25; s = 3 would be -0.1, held at 0.
    EXPECT_NEAR(PvSpeicherFaktor(300, 300), 0.6f, 1e-6f);
    EXPECT_NEAR(PvSpeicherFaktor(600, 300), 0.25f, 1e-6f);
    EXPECT_EQ(PvSpeicherFaktor(900, 300), 0.0f);
    EXPECT_EQ(PvSpeicherFaktor(0, 300), 0.0f);
    EXPECT_EQ(PvSpeicherFaktor(200, 0), 0.0f);
    // w = 85 and beyond: the last line reaches 0.01 and then goes below, held at 0.
    EXPECT_NEAR(PvNutzungsFaktorWarmwasser(85.0f, 1.0f), 0.01f, 1e-6f);
    EXPECT_EQ(PvNutzungsFaktorWarmwasser(200.0f, 1.0f), 0.0f);
    EXPECT_EQ(PvNutzungsFaktorWarmwasser(0.5f, 100.0f), 0.0f);
    // q = 0.7 exactly a knot: 0.09 without a store, 0.19 with 2000 l; 1000 l halfway: 0.14.
    EXPECT_NEAR(PvPufferFaktor(700.0f, 1000.0f, 0.0f), 0.09f, 1e-6f);
    EXPECT_NEAR(PvPufferFaktor(700.0f, 1000.0f, 2000.0f), 0.19f, 1e-6f);
    EXPECT_NEAR(PvPufferFaktor(700.0f, 1000.0f, 1000.0f), 0.14f, 1e-6f);
    EXPECT_EQ(PvPufferFaktor(0.5f, 1000.0f, 0.0f), 0.0f);
    // A buffer of 5000 l counts as 2000 l, for the factor and the heating part.
    EXPECT_EQ(PvPufferFaktor(3000.0f, 5000.0f, 5000.0f), PvPufferFaktor(3000.0f, 5000.0f, 2000.0f));
    EXPECT_EQ(BerechnePvEigenverbrauch(0, 14, 0.0f, 5000.0f, 800.0f, 200, 300, 1500.0f, 3000.0f, kPvKurve,
                                       5000.0f, kPolen),
              BerechnePvEigenverbrauch(0, 14, 0.0f, 5000.0f, 800.0f, 200, 300, 1500.0f, 3000.0f, kPvKurve,
                                       2000.0f, kPolen));
}

// A yield below 1 kWh used to give 1 kWh of own consumption in every month
// and of every kind: twelve times more than there was.
TEST(PvEigenverbrauch, AYieldBelowOneKilowattHourGivesNoOwnConsumption)
{
    struct Fall
    {
        const char* name;
        float y;
    };
    const Fall faelle[] = {
        {"half a kWh", 0.5f}, {"just below 1", 0.999f}, {"no yield", 0.0f}, {"negative", -3.0f}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (const std::uint16_t art : {9, 10, 13, 14, 12}) {
            SCOPED_TRACE(art);
            for (std::uint16_t monat = 0; monat < 12; ++monat)
                EXPECT_EQ(BerechnePvEigenverbrauch(monat, art, 3000.0f, fall.y, 0.0f, 200, 300, 1500.0f,
                                                   3000.0f, kPvKurve, 500.0f, kPolen),
                          0.0f);
        }
    }
    // 1 kWh is computed: r = 1 between 0.89 (0.22) and 1.19 (0.26):
    // y = 0.22 + 0.11 / 0.3 x 0.04 = 0.2346667; January 0.02 x 1 x y = 0.0046933.
    EXPECT_NEAR(BerechnePvEigenverbrauch(0, 9, 1.0f, 1.0f, 0.0f, 0, 0, 0.0f, 0.0f, kPvKurve, 0.0f, kPolen),
                0.0046933f, 1e-6f);
}

// Over a grid of plants, small and large, the year's own consumption of the
// household and of the heat pump together never exceeds the yield; each part
// stays within its own caps and none is negative.
TEST(PvEigenverbrauch, OwnConsumptionNeverExceedsTheYield)
{
    const float ertraege[] = {0.2f, 0.9f, 1.0f, 1.5f, 5.0f, 50.0f, 800.0f, 5000.0f, 100000.0f};
    const float verbrauche[] = {0.0f, 100.0f, 3000.0f, 1e6f};
    const float warmwasserStrom[] = {-50.0f, 0.0f, 10.0f, 1500.0f, 20000.0f};
    const float heizStrom[] = {-50.0f, 0.0f, 300.0f, 3000.0f, 200000.0f};
    const unsigned int speicher[][2] = {{0, 0}, {200, 300}, {1, 1000}, {900, 300}};
    for (const float y : ertraege) {
        for (const float sv : verbrauche) {
            for (const int variante : {kVariante3, kPolen}) {
                const float evhh = Jahr(9, sv, y, 0.0f, 0, 0, 0.0f, 0.0f, 0.0f, variante);
                SCOPED_TRACE(testing::Message() << "Y " << y << ", SV " << sv << ", variant " << variante);
                ASSERT_GE(evhh, 0.0f);
                ASSERT_LE(evhh, std::max(y, 0.0f));
                for (const float we : warmwasserStrom) {
                    for (const float he : heizStrom) {
                        for (const auto& ww : speicher) {
                            for (const float puffer : {0.0f, 800.0f, 5000.0f}) {
                                SCOPED_TRACE(testing::Message() << "WE " << we << ", HE " << he << ", store "
                                                                << ww[1] << ", buffer " << puffer);
                                const float a = Jahr(13, sv, y, evhh, ww[0], ww[1], we, he, puffer);
                                const float h = Jahr(14, sv, y, evhh, ww[0], ww[1], we, he, puffer);
                                const float wp = Jahr(10, sv, y, evhh, ww[0], ww[1], we, he, puffer);
                                const float toleranz = std::max(1e-4f, y * 1e-5f); // float sums of 12 months
                                EXPECT_GE(a, 0.0f);
                                EXPECT_GE(h, 0.0f);
                                EXPECT_NEAR(wp, a + h, toleranz);
                                EXPECT_LE(a, std::max(we, 0.0f) + toleranz);
                                EXPECT_LE(a, std::max(0.99f * (y - evhh), 0.0f) + toleranz);
                                EXPECT_LE(h, std::max(he, 0.0f) + toleranz);
                                EXPECT_LE(h, std::max(y / 2.0f - (evhh + a) / 2.4f, 0.0f) + toleranz);
                                EXPECT_LE(evhh + wp, std::max(y, 0.0f) + toleranz);
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(PvEigenverbrauch, OtherKindsAndCurvesGiveNothing)
{
    for (const std::uint16_t art : {0, 8, 11, 12, 15}) {
        SCOPED_TRACE(art);
        EXPECT_EQ(BerechnePvEigenverbrauch(5, art, 3000.0f, 5000.0f, 800.0f, 200, 300, 1500.0f, 3000.0f,
                                           kPvKurve, 500.0f, kPolen),
                  0.0f);
    }
    for (const std::uint16_t art : {9, 10, 13, 14}) {
        SCOPED_TRACE(art);
        EXPECT_EQ(BerechnePvEigenverbrauch(5, art, 3000.0f, 5000.0f, 800.0f, 200, 300, 1500.0f, 3000.0f, 10,
                                           500.0f, kPolen),
                  0.0f);
    }
    // Kind 9 beyond December: no share, no consumption.
    EXPECT_EQ(
        BerechnePvEigenverbrauch(12, 9, 3000.0f, 5000.0f, 0.0f, 0, 0, 0.0f, 0.0f, kPvKurve, 0.0f, kPolen),
        0.0f);
}

TEST(PvEigenverbrauch, ANumberThatIsNotFiniteIsWrongData)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Fall
    {
        const char* name;
        float sv, y, evhh, we, he, puffer;
    };
    const Fall faelle[] = {
        {"yield NaN", 3000.0f, nan, 0.0f, 1500.0f, 3000.0f, 0.0f},
        {"yield infinite", 3000.0f, inf, 0.0f, 1500.0f, 3000.0f, 0.0f},
        {"consumption infinite", inf, 5000.0f, 0.0f, 1500.0f, 3000.0f, 0.0f},
        {"household own consumption NaN", 3000.0f, 5000.0f, nan, 1500.0f, 3000.0f, 0.0f},
        {"hot-water electricity NaN", 3000.0f, 5000.0f, 0.0f, nan, 3000.0f, 0.0f},
        {"heating electricity infinite", 3000.0f, 5000.0f, 0.0f, 1500.0f, inf, 0.0f},
        {"buffer NaN", 3000.0f, 5000.0f, 0.0f, 1500.0f, 3000.0f, nan},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(BerechnePvEigenverbrauch(0, 10, fall.sv, fall.y, fall.evhh, 200, 300, fall.we, fall.he,
                                              kPvKurve, fall.puffer, kPolen),
                     platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3105u);
        EXPECT_EQ(messages().records()[0].location, u"BerechnePvEigenverbrauch");
    }
}

// Two plants' months calculated in turn give exactly what each gives alone:
// no month or plant leaves anything behind for the next call.
TEST(PvEigenverbrauch, TwoPlantsCalculatedInTurnDoNotSeeEachOther)
{
    struct Anlage
    {
        float sv, y, evhh;
        unsigned int wwProTag, wwSpeicher;
        float we, he, puffer;
        int variante;
    };
    const Anlage anlagen[2] = {{3000.0f, 5000.0f, 800.0f, 200, 300, 1500.0f, 3000.0f, 500.0f, kPolen},
                               {6000.0f, 12000.0f, 1200.0f, 150, 200, 900.0f, 4500.0f, 0.0f, kVariante3}};
    const auto rechne = [](const Anlage& a, std::uint16_t monat, std::uint16_t art) {
        return BerechnePvEigenverbrauch(monat, art, a.sv, a.y, a.evhh, a.wwProTag, a.wwSpeicher, a.we, a.he,
                                        kPvKurve, a.puffer, a.variante);
    };
    const std::uint16_t arten[] = {9, 10, 13, 14};
    float allein[2][12][4];
    for (int n = 0; n < 2; ++n)
        for (std::uint16_t monat = 0; monat < 12; ++monat)
            for (int k = 0; k < 4; ++k)
                allein[n][monat][k] = rechne(anlagen[n], monat, arten[k]);
    for (std::uint16_t monat = 0; monat < 12; ++monat) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "month " << monat << ", kind " << arten[k]);
            EXPECT_EQ(rechne(anlagen[1], monat, arten[k]), allein[1][monat][k]);
            EXPECT_EQ(rechne(anlagen[0], monat, arten[k]), allein[0][monat][k]);
        }
    }
    // The plants differ in every kind, so a mix-up would show.
    for (int k = 0; k < 4; ++k)
        EXPECT_NE(allein[0][6][k], allein[1][6][k]) << "kind " << arten[k];
}

} // namespace

} // namespace PvErtrag_test
