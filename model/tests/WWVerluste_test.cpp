// SPDX-License-Identifier: GPL-3.0-or-later
// The storage, buffer and circulation losses against the figures of their
// rules (DIN V 4701-10), worked by hand.
#include "model/WWVerluste.h"

#include <gtest/gtest.h>

namespace WWVerluste_test {

namespace {

using namespace ww_verluste;

// The empty storage is expected to lose nothing, not the formula's 0.4 base; 300 litres trace as
// 300^0.4 ≈ 9.792, × 0.2 = 1.958, + 0.4 = 2.358 kWh.
TEST(WWVerluste, StandbyLossFromTheVolume)
{
    struct Fall
    {
        const char* name;
        unsigned int volumenL;
        float erwartet; // kWh per day, 0.4 + 0.2 × V^0.4
    };
    const Fall faelle[] = {
        {"empty storage", 0, 0.0f},
        {"300 litres", 300, 2.3583f},
        {"500 litres", 500, 2.8022f},
        {"1 litre", 1, 0.6f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The float result only has to match to within 0.0001 kWh.
        EXPECT_NEAR(BereitschaftsVerlust(fall.volumenL), fall.erwartet, 0.0001f);
    }
}

TEST(WWVerluste, TotalStorageLossByPositionAndBuffer)
{
    struct Fall
    {
        const char* name;
        unsigned int sollTempC;
        bool innen;
        float bereitschaft;
        unsigned int puffer;
        unsigned int erwartet;
    };
    // The cases imply a reference of 20 degrees inside and 13 outside (60 gives 40 and 47), a set
    // temperature below 20 raised to 20, an inside factor of 0.606875, and a buffer loss counted
    // whole outside but at 60 % inside (100 becomes 60).
    const Fall faelle[] = {
        // 40 × 9.33333 × 2.4 = 896.0, × 0.606875 = 543.76
        {"60 degrees inside", 60, true, 2.4f, 0, 543},
        // 47 × 9.33333 × 2.4 = 1052.8
        {"60 degrees outside", 60, false, 2.4f, 0, 1052},
        {"60 degrees outside with a buffer loss of 300", 60, false, 2.4f, 300, 1352},
        {"15 degrees count as 20: nothing lost inside", 15, true, 2.4f, 0, 0},
        // 7 × 9.33333 × 2.4 = 156.8
        {"15 degrees count as 20 outside", 15, false, 2.4f, 0, 156},
        {"no standby loss inside leaves the buffer's share", 60, true, 0.0f, 100, 60},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The loss is compared as a whole number with its fraction dropped, so 543.76 is expected
        // as 543 and 1052.8 as 1052.
        EXPECT_EQ(SpeicherVerlust(fall.sollTempC, fall.innen, fall.bereitschaft, fall.puffer), fall.erwartet);
    }
}

TEST(WWVerluste, CirculationLossFromTheLines)
{
    struct Fall
    {
        const char* name;
        unsigned int sollTempC;
        float u;
        unsigned int laenge;
        unsigned int innen;
        float laufzeit;
        unsigned int erwartet;
    };
    // Inside lines use the set temperature minus 20 and outside lines minus 13; only the inside
    // part is reduced, keeping 0.55071429 of it, and a zero run time or zero length gives no loss.
    const Fall faelle[] = {
        // a = 0.35 × 0.2 × 20 × 40 × 24 = 1344, b = 0.35 × 0.2 × 10 × 47 × 24 = 789.6,
        // 1344 + 789.6 − 0.44928571 × 1344 = 1529.76
        {"20 of 30 m inside, all day", 60, 0.2f, 30, 20, 24.0f, 1529},
        // b only: 0.35 × 0.2 × 30 × 47 × 24 = 2368.8
        {"all outside", 60, 0.2f, 30, 0, 24.0f, 2368},
        // a only: 1344 × 1.5 = 2016, × 0.55071429 = 1110.24
        {"all inside", 60, 0.2f, 30, 30, 24.0f, 1110},
        {"pump never runs", 60, 0.2f, 30, 20, 0.0f, 0},
        {"no line", 60, 0.2f, 0, 0, 24.0f, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(ZirkulationsVerlust(fall.sollTempC, fall.u, fall.laenge, fall.innen, fall.laufzeit),
                  fall.erwartet);
    }
}

TEST(WWVerluste, BufferLossOnlyForAHeatingBufferOutside)
{
    struct Fall
    {
        const char* name;
        int anordnung;
        unsigned int volumen;
        bool innen;
        unsigned int erwartet;
    };
    // Only a buffer of arrangement 1 standing outside loses anything, and with no volume it still
    // loses 220 × 0.5 = 110.
    const Fall faelle[] = {
        // 220 × (0.5 + 0.25 × 500^0.4) = 770.6
        {"500 litres for heating outside", 1, 500, false, 770},
        {"500 litres for heating inside", 1, 500, true, 0},
        {"no buffer", 0, 500, false, 0},
        {"buffer for heating and hot water", 2, 500, false, 0},
        {"an empty buffer outside still loses its base", 1, 0, false, 110},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Results are whole numbers, so the traced 770.6 is expected as 770.
        EXPECT_EQ(PufferVerlust(fall.anordnung, fall.volumen, fall.innen), fall.erwartet);
    }
}

} // namespace

} // namespace WWVerluste_test
