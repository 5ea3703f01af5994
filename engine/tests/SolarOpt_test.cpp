// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SolarOpt.h"

#include "model/ModellHooks.h"
#include "model/testing/ModellFakes.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace SolarOpt_test {

namespace {

using testing_support::FakePlugins;
using testing_support::messages;

// Every test has a solar plant "Dach" of 10 m² whose collector yields
// 100 - T kWh/m² in every month at a temperature T (°C), so a level's yield
// can be read off its temperature.
class SolarOptTest : public ::testing::Test
{
protected:
    SolarOptTest()
    {
        plugins.flaecheM2 = 10.0f;
        plugins.kollektorErtrag = [](unsigned int tempC, int) { return 100.0f - static_cast<float>(tempC); };
    }

    FakePlugins plugins;
    CSetzePluginDienste installiert{&plugins};
    CSolarOpt opt;
    const CKVXString anlage{u"Dach"};
};

// One month's call with every input named; the defaults are a summer month
// without buffer, blocking or supplement.
struct Monat
{
    std::array<std::uint16_t, 3> ziele{};
    std::uint16_t monat = 6;
    std::array<float, 3> bedarf{};
    std::array<std::uint16_t, 3> temp{};
    float speicherFaktor = 1.0f;
    unsigned int pufferVolumen = 0;
    unsigned int pufferUeTemp = 0;
    unsigned int gewinnIntern = 0;
    unsigned int deckungFB = 0;
    float sperrStunden = 0.0f;
    bool alleTage = false;
    unsigned int sonne = 720;
    float solarFaktor = 1.0f;
};

struct Ergebnis
{
    // Filled with 7 before the call, to see what the call leaves untouched.
    std::array<float, 3> energie{7.0f, 7.0f, 7.0f};
    std::array<int, 3> fertig{7, 7, 7};
};

Ergebnis Rechne(const CSolarOpt& opt, const CKVXString& anlage, const Monat& m)
{
    Ergebnis e;
    opt.BerechneEinspeisung(m.ziele[0], m.ziele[1], m.ziele[2], anlage, m.monat, m.bedarf[0], m.temp[0],
                            m.speicherFaktor, m.pufferVolumen, m.pufferUeTemp, m.gewinnIntern, m.deckungFB,
                            m.temp[1], m.bedarf[1], m.temp[2], m.bedarf[2], m.sperrStunden, m.alleTage,
                            m.sonne, e.energie[0], e.energie[1], e.energie[2], e.fertig[0], e.fertig[1],
                            e.fertig[2], m.solarFaktor);
    return e;
}

// One level computed alone, with the remaining-yield percentage it finds and
// the one it leaves.
struct Schritt
{
    const char* name;
    bool erste = true;
    std::uint16_t ziel = kEinspeisZielHeizung;
    std::uint16_t monat = 6;
    float bedarf = 0.0f;
    std::uint16_t temp = 0;
    float speicherFaktor = 1.0f;
    // The buffer of 500 l at 10 K with 300 W internal gains and 50 % floor
    // heating takes up 175.14 + 10.944 = 186.084 kWh.
    bool puffer = false;
    float sperrStunden = 0.0f;
    bool alleTage = false;
    unsigned int sonne = 720;
    float restProzent = 100.0f;
    float zusatz = 0.0f;
    float solarFaktor = 1.0f;
    float energie;
    float restDanach;
};

TEST_F(SolarOptTest, EachLevelWorkedByHand)
{
    // A = 10 m²; G = (100 - T) x 10, for hot water times the storage factor.
    const Schritt faelle[] = {
        // G = 40 x 10 x 0.8 = 320; S = 320 x 1.6 = 512; D = 300; c = 0.96 in
        // summer (1.5 < sf <= 1.75): 12 moves from D to R: takes 288 (28.8/m²),
        // R = 212 + 12 = 224; P = 224 x 100 / 320 = 70.
        {.name = "hot water with ample supply takes c of its demand",
         .ziel = kEinspeisZielWarmwasser,
         .bedarf = 300.0f,
         .temp = 60,
         .speicherFaktor = 0.8f,
         .solarFaktor = 1.6f,
         .energie = 28.8f,
         .restDanach = 70.0f},
        // January, sf 1 (c = 0.6): G = 50 x 10 x 0.5 = 250; S = 250 + 10 x 10 =
        // 350 < D = 400; q = 0.875 > c: X = 0.275 x 400 = 110 moves to R:
        // takes 240 (24/m²), R = -50 + 110 = 60; P = 60 x 100 / 250 = 24.
        {.name = "hot water short of supply still takes only c of its demand",
         .ziel = kEinspeisZielWarmwasser,
         .monat = 0,
         .bedarf = 400.0f,
         .temp = 50,
         .speicherFaktor = 0.5f,
         .energie = 24.0f,
         .restDanach = 24.0f},
        // As above with D = 1000: q = 0.35 is not above c: takes S = 350, R = 0.
        {.name = "hot water with a supply below c of its demand takes it all",
         .ziel = kEinspeisZielWarmwasser,
         .monat = 0,
         .bedarf = 1000.0f,
         .temp = 50,
         .speicherFaktor = 0.5f,
         .energie = 35.0f,
         .restDanach = 0.0f},
        // G = 600; S = 600 x 10 / 100 = 60; D = 360 x 100 / 720 = 50; R = 10 is
        // below the buffer's 186.084: takes 50 + 10 = 60 (6/m²), R = 0.
        {.name = "heating: the buffer takes the whole surplus",
         .erste = false,
         .bedarf = 100.0f,
         .temp = 40,
         .puffer = true,
         .sonne = 360,
         .restProzent = 10.0f,
         .energie = 6.0f,
         .restDanach = 0.0f},
        // G = 600; S = 600 x 1.5 = 900; D = 360 x 1000 / 720 = 500; R = 400:
        // takes 500 + 186.084 = 686.084 (68.6084/m²), R = 213.916; P = 35.65267.
        {.name = "heating: the buffer takes its share of a larger surplus",
         .erste = false,
         .bedarf = 1000.0f,
         .temp = 40,
         .puffer = true,
         .sonne = 360,
         .solarFaktor = 1.5f,
         .energie = 68.6084f,
         .restDanach = 35.65267f},
        // G = 600; S = 600 x 0.7 x 1.6 = 672; D = 250 x 100 / 720 = 34.7222;
        // takes D + 186.084 = 220.806 > Q = 100: 120.806 goes back to R =
        // 637.278 - 186.084 + 120.806 = 572; takes 100 (10/m²); P = 95.3333.
        {.name = "heating gives back what exceeds its demand",
         .erste = false,
         .bedarf = 100.0f,
         .temp = 40,
         .puffer = true,
         .sonne = 250,
         .restProzent = 70.0f,
         .solarFaktor = 1.6f,
         .energie = 10.0f,
         .restDanach = 95.33333f},
        // January: G = 700; S = 700 x 0.24 + 15 x 10 = 318; D = 60 x 1000 / 720 =
        // 83.3333: takes D (8.33333/m²), R = 234.667; P = 33.52381.
        {.name = "heating in winter gets 15 kWh/m² more",
         .erste = false,
         .monat = 0,
         .bedarf = 1000.0f,
         .temp = 30,
         .sonne = 60,
         .restProzent = 24.0f,
         .energie = 8.333333f,
         .restDanach = 33.52381f},
        // G = 800, E = 200; ground share 1 - 2 x 22 / 1440 = 0.9694444, D = Q =
        // 775.5556; S = (800 x 0.9533333 + 200) x 1.6 = 1540.267: takes D
        // (77.55556/m²), R = 764.711; P = 764.711 x 100 / 1000 = 76.4711.
        {.name = "ground on a later level takes the extra supply",
         .erste = false,
         .ziel = kEinspeisZielErdreich,
         .temp = 20,
         .sperrStunden = 2.0f,
         .sonne = 250,
         .restProzent = 95.33333f,
         .zusatz = 200.0f,
         .solarFaktor = 1.6f,
         .energie = 77.55556f,
         .restDanach = 76.4711f},
        // G = 500, E not counted; share 1 - 2 x 30 / 1440 = 0.9583333, D =
        // 479.1667; S = 500: takes D (47.91667/m²), R = 20.8333; P = 4.166667.
        {.name = "ground as the first level leaves the extra supply",
         .ziel = kEinspeisZielErdreich,
         .temp = 50,
         .sperrStunden = 2.0f,
         .alleTage = true,
         .sonne = 250,
         .zusatz = 200.0f,
         .energie = 47.91667f,
         .restDanach = 4.166667f},
        // December, 0 sunshine hours: the ground share is still 1 - 44 / 1440 =
        // 0.9694444, D = 484.7222 of G = 500 (no winter supplement for the
        // ground): takes 48.47222/m², R = 15.27778; P = 3.055556.
        {.name = "ground in a month without sunshine",
         .erste = false,
         .ziel = kEinspeisZielErdreich,
         .monat = 11,
         .temp = 50,
         .sperrStunden = 2.0f,
         .sonne = 0,
         .energie = 48.47222f,
         .restDanach = 3.055556f},
        // G = 600, S = 1200, D = 0: nothing taken; P = 200, held at 100.
        {.name = "no demand: the supply passes on, at most 100 %",
         .erste = false,
         .temp = 40,
         .solarFaktor = 2.0f,
         .energie = 0.0f,
         .restDanach = 100.0f},
        // G = 600 x 0.5 = 300, S = 120, D = 0: P = 120 x 100 / 300 = 40.
        {.name = "no demand: the percentage passes on",
         .ziel = kEinspeisZielWarmwasser,
         .temp = 40,
         .speicherFaktor = 0.5f,
         .restProzent = 40.0f,
         .energie = 0.0f,
         .restDanach = 40.0f},
        // D = 0 x 500 / 720: no demand within the hours, so the buffer takes nothing either.
        {.name = "heating without sunshine takes nothing",
         .bedarf = 500.0f,
         .temp = 40,
         .puffer = true,
         .sonne = 0,
         .energie = 0.0f,
         .restDanach = 100.0f},
        // G = 0: S = 0 < D = 100, R = 0, the buffer gets R = 0; P: G + E below 0.001 gives 100.
        {.name = "no collector yield",
         .bedarf = 100.0f,
         .temp = 100,
         .puffer = true,
         .energie = 0.0f,
         .restDanach = 100.0f},
    };
    for (const Schritt& fall : faelle) {
        SCOPED_TRACE(fall.name);
        float energie = -1.0f;
        float rest = fall.restProzent;
        opt.BerechneEinspeisSchritt(fall.erste, fall.ziel, 10.0f, fall.zusatz, anlage, fall.monat,
                                    fall.bedarf, fall.temp, fall.speicherFaktor, fall.puffer ? 500 : 0,
                                    fall.puffer ? 10 : 0, fall.puffer ? 300 : 0, fall.puffer ? 50 : 0,
                                    fall.sperrStunden, fall.alleTage, fall.sonne, energie, rest,
                                    fall.solarFaktor);
        EXPECT_NEAR(energie, fall.energie, 1e-4f); // kWh/m², float sums of a few hundred kWh
        EXPECT_NEAR(rest, fall.restDanach, 1e-3f); // percent
    }
}

TEST_F(SolarOptTest, HotWaterCoverageLimitFollowsSeasonAndSolarFactor)
{
    // Q = 100 at 0 °C: G = 1000 covers any demand, so the level takes c x 100,
    // that is 10 c per m².
    struct Fall
    {
        const char* name;
        std::uint16_t monat;
        float solarFaktor;
        float energie;
    };
    const Fall faelle[] = {
        {"summer, factor 1.5", 6, 1.5f, 9.2f},     {"summer, factor 1.75", 6, 1.75f, 9.6f},
        {"summer, factor 1.8", 6, 1.8f, 10.0f},    {"June, factor 1", 5, 1.0f, 9.2f},
        {"August, factor 1.6", 7, 1.6f, 9.6f},     {"transition, factor 1.5", 3, 1.5f, 8.0f},
        {"May, factor 1.6", 4, 1.6f, 8.8f},        {"September, factor 1.76", 8, 1.76f, 10.0f},
        {"winter, factor 1.5", 0, 1.5f, 6.0f},     {"November, factor 1.75", 10, 1.75f, 7.2f},
        {"December, factor 1.8", 11, 1.8f, 10.0f}, {"March, factor 0.5", 2, 0.5f, 6.0f},
        {"October, factor 1.7", 9, 1.7f, 7.2f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Monat m;
        m.ziele = {kEinspeisZielWarmwasser, 0, 0};
        m.monat = fall.monat;
        m.bedarf = {100.0f, 0.0f, 0.0f};
        m.solarFaktor = fall.solarFaktor;
        const Ergebnis e = Rechne(opt, anlage, m);
        EXPECT_NEAR(e.energie[0], fall.energie, 1e-5f);
        EXPECT_EQ(e.fertig[0], 1);
    }
}

TEST_F(SolarOptTest, ExtraSupplyByMonthAndCollectorArea)
{
    // Every level at 50 °C: G = 50 A. Level 1 hot water without demand leaves
    // 100 %; level 2 ground without blocking takes D = G and leaves R = E, so
    // P = E x 100 / (50 A + E); level 3 heating with a demand beyond any supply
    // takes S = 50 A x P / 100 (+ 15 A in winter). Per m², with E = f x A:
    // 50 f / (50 + f), plus 15 in winter.
    struct Fall
    {
        const char* name;
        std::uint16_t monat;
        float flaecheM2;
        float energie3;
    };
    const Fall faelle[] = {
        {"January, f 6.0", 0, 10.0f, 20.357143f},    // 300 / 56 + 15
        {"February, f 6.1", 1, 10.0f, 20.436720f},   // 305 / 56.1 + 15
        {"March, f 6.2", 2, 10.0f, 20.516014f},      // 310 / 56.2 + 15
        {"April, f 6.4", 3, 10.0f, 5.673759f},       // 320 / 56.4
        {"May, f 6.6", 4, 10.0f, 5.830389f},         // 330 / 56.6
        {"June, 10 m²: f 20", 5, 10.0f, 14.285714f}, // 1000 / 70
        {"July, 20 m²: f 35", 6, 20.0f, 20.588235f}, // 1750 / 85
        {"July, 20.5 m²: f 50", 6, 20.5f, 25.0f},    // 2500 / 100
        {"August, 15 m²: f 20", 7, 15.0f, 14.285714f}, {"August, 15.5 m²: f 35", 7, 15.5f, 20.588235f},
        {"July, 8 m²: f 10", 6, 8.0f, 8.333333f}, // 500 / 60
        {"July, 8.5 m²: f 20", 6, 8.5f, 14.285714f},   {"September, f 6.6", 8, 10.0f, 5.830389f},
        {"October, f 6.6", 9, 10.0f, 20.830389f},      {"November, f 6.4", 10, 10.0f, 20.673759f},
        {"December, f 6.0", 11, 10.0f, 20.357143f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        plugins.flaecheM2 = fall.flaecheM2;
        Monat m;
        m.ziele = {kEinspeisZielWarmwasser, kEinspeisZielErdreich, kEinspeisZielHeizung};
        m.monat = fall.monat;
        m.temp = {50, 50, 50};
        m.bedarf = {0.0f, 0.0f, 1e6f};
        const Ergebnis e = Rechne(opt, anlage, m);
        EXPECT_NEAR(e.energie[0], 0.0f, 1e-6f);
        EXPECT_NEAR(e.energie[1], 50.0f, 1e-4f); // the ground takes its whole yield
        EXPECT_NEAR(e.energie[2], fall.energie3, 1e-4f);
        EXPECT_EQ(e.fertig, (std::array<int, 3>{1, 1, 1}));
    }
}

TEST_F(SolarOptTest, LevelsShareTheMonthAndSkipAServedDestination)
{
    // July of the worked levels above: hot water 300 kWh at 60 °C (storage
    // factor 0.8), heating 100 kWh at 40 °C with the buffer, ground at 20 °C;
    // 250 sunshine hours, 2 blocked hours on working days, solar factor 1.6.
    // E = 10 m² x 20 = 200. The levels give 28.8, 10 and 77.5556 kWh/m².
    Monat juli;
    juli.ziele = {kEinspeisZielWarmwasser, kEinspeisZielHeizung, kEinspeisZielErdreich};
    juli.bedarf = {300.0f, 100.0f, 0.0f};
    juli.temp = {60, 40, 20};
    juli.speicherFaktor = 0.8f;
    juli.pufferVolumen = 500;
    juli.pufferUeTemp = 10;
    juli.gewinnIntern = 300;
    juli.deckungFB = 50;
    juli.sperrStunden = 2.0f;
    juli.sonne = 250;
    juli.solarFaktor = 1.6f;

    // January: hot water 400 kWh at 50 °C (factor 0.5), heating 1000 kWh at
    // 30 °C without buffer, 60 sunshine hours: 24 and 8.33333 kWh/m².
    Monat januar;
    januar.ziele = {kEinspeisZielWarmwasser, kEinspeisZielHeizung, kEinspeisZielKeins};
    januar.monat = 0;
    januar.bedarf = {400.0f, 1000.0f, 0.0f};
    januar.temp = {50, 30, 0};
    januar.speicherFaktor = 0.5f;
    januar.sonne = 60;

    Monat doppelt = januar;
    doppelt.ziele = {kEinspeisZielHeizung, kEinspeisZielHeizung, kEinspeisZielKeins};
    doppelt.temp = {30, 30, 0};
    doppelt.bedarf = {1000.0f, 1000.0f, 0.0f};

    Monat keiner = juli;
    keiner.ziele = {0, 0, 0};

    Monat ersterGrund = juli;
    ersterGrund.ziele = {kEinspeisZielKeins, kEinspeisZielErdreich, kEinspeisZielWarmwasser};
    ersterGrund.temp = {0, 50, 60};
    ersterGrund.bedarf = {0.0f, 0.0f, 300.0f};
    ersterGrund.alleTage = true;
    ersterGrund.solarFaktor = 1.0f;

    Monat wiederGrund = juli;
    wiederGrund.ziele = {kEinspeisZielErdreich, kEinspeisZielWarmwasser, kEinspeisZielErdreich};
    wiederGrund.temp = {50, 60, 20};
    wiederGrund.bedarf = {0.0f, 300.0f, 0.0f};
    wiederGrund.alleTage = true;
    wiederGrund.solarFaktor = 1.0f;

    struct Fall
    {
        const char* name;
        Monat monat;
        std::array<float, 3> energie;
        std::array<int, 3> fertig;
    };
    const Fall faelle[] = {
        {"July, three levels", juli, {28.8f, 10.0f, 77.55556f}, {1, 1, 1}},
        {"January, two levels", januar, {24.0f, 8.333333f, 0.0f}, {1, 1, 0}},
        // Level 1: G = 700, S = 700 + 150 = 850 > D = 1000 x 60 / 720 = 83.33: 8.33333/m².
        {"a second heating level is skipped", doppelt, {8.333333f, 0.0f, 0.0f}, {1, 0, 0}},
        {"all levels none", keiner, {0.0f, 0.0f, 0.0f}, {0, 0, 0}},
        // Level 2 is the first computed: G = 500, no E, share 1 - 60 / 1440:
        // takes 479.1667 (47.91667/m²), leaves P = 4.166667; level 3 hot water:
        // G = 320, S = 13.3333 < D = 300, q below c: takes it all (1.333333/m²).
        {"ground on the first computed level", ersterGrund, {0.0f, 47.91667f, 1.333333f}, {0, 1, 1}},
        // Level 1 ground as above leaves 4.166667 %; level 2 hot water takes
        // 1.333333/m²; level 3 ground again is skipped.
        {"a second ground level is skipped", wiederGrund, {47.91667f, 1.333333f, 0.0f}, {1, 1, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Ergebnis e = Rechne(opt, anlage, fall.monat);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(e.energie[i], fall.energie[i], 1e-4f) << "level " << i + 1; // kWh/m²
        EXPECT_EQ(e.fertig, fall.fertig);
    }
}

TEST_F(SolarOptTest, ALevelWithoutCollectorYieldIsStillDone)
{
    plugins.kollektorErtrag = nullptr; // the plant gives no monthly record
    Monat m;
    m.ziele = {kEinspeisZielWarmwasser, kEinspeisZielHeizung, kEinspeisZielErdreich};
    m.bedarf = {300.0f, 100.0f, 0.0f};
    m.temp = {60, 40, 20};
    m.pufferVolumen = 500;
    m.pufferUeTemp = 10;
    const Ergebnis e = Rechne(opt, anlage, m);
    EXPECT_EQ(e.energie, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(e.fertig, (std::array<int, 3>{1, 1, 1}));
    // Each level asked for its own temperature.
    EXPECT_EQ(plugins.kollektorTemps, (std::vector<unsigned int>{60, 40, 20}));
}

// The ground share used to be (h - h / 720 x T / 2) / h, which is 0 / 0 in a
// month without sunshine hours.
TEST(SolarOptAnteile, GroundTimeShareNeedsNoSunshineHours)
{
    struct Fall
    {
        const char* name;
        float sperrStunden;
        bool alleTage;
        unsigned int sonne;
        float anteil;
    };
    const Fall faelle[] = {
        {"working days, 250 h", 2.0f, false, 250, 0.9694444f}, // 1 - 44 / 1440
        {"working days, no sun", 2.0f, false, 0, 0.9694444f},
        {"all days, no sun", 2.0f, true, 0, 0.9583333f}, // 1 - 60 / 1440
        {"no blocking", 0.0f, true, 0, 1.0f},
        {"blocked all day every day", 24.0f, true, 720, 0.5f},            // 1 - 720 / 1440
        {"blocked all day on working days", 24.0f, false, 1, 0.6333333f}, // 1 - 528 / 1440
        {"more blocked hours than a day has", 100.0f, true, 200, 0.0f},
        {"negative blocked hours", -5.0f, false, 200, 1.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_NEAR(CSolarOpt::ErdreichZeitAnteil(fall.sperrStunden, fall.alleTage, fall.sonne), fall.anteil,
                    1e-6f);
    }
}

TEST(SolarOptAnteile, BufferAndBuildingTakeUp)
{
    // 0.000278 x V x 4.2 x dT x 30 + 0.076 x (GI x FB / 100 / 31.25) x 30.
    EXPECT_NEAR(CSolarOpt::PufferAufnahme(500, 10, 300, 50), 186.084f, 1e-3f); // 175.14 + 10.944
    EXPECT_NEAR(CSolarOpt::PufferAufnahme(1000, 20, 0, 0), 700.56f, 1e-3f);
    EXPECT_NEAR(CSolarOpt::PufferAufnahme(0, 0, 500, 100), 36.48f, 1e-4f); // 0.076 x 16 x 30
    EXPECT_EQ(CSolarOpt::PufferAufnahme(0, 0, 0, 0), 0.0f);
}

TEST_F(SolarOptTest, WrongInputIsRefusedWithItsContext)
{
    FakePlugins ohneSolar;
    ohneSolar.solar = false;
    FakePlugins ohneFlaeche;
    ohneFlaeche.flaecheM2 = 0.0f;
    FakePlugins negativeFlaeche;
    negativeFlaeche.flaecheM2 = -2.0f;
    FakePlugins ertragNaN;
    ertragNaN.kollektorErtrag = [](unsigned int, int) { return std::numeric_limits<float>::quiet_NaN(); };

    Monat gut;
    gut.ziele = {kEinspeisZielWarmwasser, kEinspeisZielHeizung, kEinspeisZielErdreich};
    gut.bedarf = {100.0f, 100.0f, 0.0f};
    gut.temp = {50, 40, 20};

    struct Fall
    {
        const char* name;
        std::function<void(Monat&, CKVXString&)> aendere;
        // The plug-ins during the call; null: none loaded.
        IPluginDienste* plugins;
        unsigned int textId;
        // Empty for the internal assertion, which has no context.
        std::u16string kontext;
    };
    const auto nichts = [](Monat&, CKVXString&) {};
    const auto sonne721 = [](std::uint16_t ziel) {
        return [ziel](Monat& m, CKVXString&) {
            m.ziele = {ziel, 0, 0};
            m.sonne = 721;
        };
    };
    const Fall faelle[] = {
        {"no plug-in loaded", nichts, nullptr, 3105, u"CSolarOpt::BerechneEinspeisung"},
        {"solar plug-in not usable", nichts, &ohneSolar, 3105, u"CSolarOpt::BerechneEinspeisung"},
        {"month 12", [](Monat& m, CKVXString&) { m.monat = 12; }, &plugins, 3105,
         u"CSolarOpt::BerechneEinspeisung(P3)"},
        {"no plant name", [](Monat&, CKVXString& name) { name = u""; }, &plugins, 3105,
         u"CSolarOpt::BerechneEinspeisung(P2)"},
        {"unknown destination", [](Monat& m, CKVXString&) { m.ziele[1] = 4; }, &plugins, 3162,
         u"CSolarOpt::BerechneEinspeisSchritt"},
        // The energies go out per m²: without an area they would be infinite or not a number.
        {"collector area 0", nichts, &ohneFlaeche, 3105, u"CSolarOpt::BerechneEinspeisSchritt(KFlaeche)"},
        {"negative collector area", nichts, &negativeFlaeche, 3105,
         u"CSolarOpt::BerechneEinspeisSchritt(KFlaeche)"},
        {"collector yield not a number", nichts, &ertragNaN, 3105,
         u"CSolarOpt::BerechneEinspeisSchritt(Ertrag)"},
        {"more sunshine hours than the month has, heating", sonne721(kEinspeisZielHeizung), &plugins, 0, u""},
        {"more sunshine hours than the month has, ground", sonne721(kEinspeisZielErdreich), &plugins, 0, u""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(1);
        Monat m = gut;
        CKVXString name = anlage;
        fall.aendere(m, name);
        CSetzePluginDienste fuerDenAufruf(fall.plugins);
        EXPECT_THROW(Rechne(opt, name, m), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, fall.textId);
        if (!fall.kontext.empty()) {
            EXPECT_EQ(messages().records()[0].location, fall.kontext);
        }
    }
}

TEST_F(SolarOptTest, HotWaterCountsTheWholeMonthWhateverTheSunshineHours)
{
    // Hot water is drawn round the clock: 721 sunshine hours are no error, and
    // the demand is the whole month's (as in the worked hot-water level: 28.8/m²).
    Monat m;
    m.ziele = {kEinspeisZielWarmwasser, 0, 0};
    m.bedarf = {300.0f, 0.0f, 0.0f};
    m.temp = {60, 0, 0};
    m.speicherFaktor = 0.8f;
    m.solarFaktor = 1.6f;
    for (const unsigned int sonne : {0u, 250u, 721u}) {
        SCOPED_TRACE(sonne);
        m.sonne = sonne;
        EXPECT_NEAR(Rechne(opt, anlage, m).energie[0], 28.8f, 1e-4f);
    }
}

TEST_F(SolarOptTest, TheStepChecksItsInputsWithItsOwnContexts)
{
    struct Fall
    {
        const char* name;
        bool mitPlugins;
        std::uint16_t monat;
        const char16_t* anlage;
        const char16_t* kontext;
    };
    const Fall faelle[] = {
        {"no plug-in loaded", false, 0, u"Dach", u"CSolarOpt::BerechneEinspeisSchritt"},
        {"month 12", true, 12, u"Dach", u"CSolarOpt::BerechneEinspeisSchritt(P3)"},
        {"no plant name", true, 0, u"", u"CSolarOpt::BerechneEinspeisSchritt(P2)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(1);
        CSetzePluginDienste fuerDenAufruf(fall.mitPlugins ? &plugins : nullptr);
        float energie = 7.0f;
        float rest = 50.0f;
        EXPECT_THROW(opt.BerechneEinspeisSchritt(true, kEinspeisZielHeizung, 10.0f, 0.0f,
                                                 CKVXString(fall.anlage), fall.monat, 100.0f, 40, 1.0f, 0, 0,
                                                 0, 0, 0.0f, false, 720, energie, rest, 1.0f),
                     platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3105u);
        EXPECT_EQ(messages().records()[0].location, fall.kontext);
        EXPECT_EQ(energie, 7.0f);
        EXPECT_EQ(rest, 50.0f);
    }
}

TEST_F(SolarOptTest, RefusalsBeforeTheCalculationLeaveTheOutputsAlone)
{
    struct Fall
    {
        const char* name;
        bool mitPlugins;
        std::uint16_t monat;
        const char16_t* anlage;
    };
    const Fall faelle[] = {{"no plug-in loaded", false, 0, u"Dach"},
                           {"month 12", true, 12, u"Dach"},
                           {"no plant name", true, 0, u""}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(1);
        CSetzePluginDienste fuerDenAufruf(fall.mitPlugins ? &plugins : nullptr);
        std::array<float, 3> energie{7.0f, 7.0f, 7.0f};
        std::array<int, 3> fertig{7, 7, 7};
        EXPECT_THROW(opt.BerechneEinspeisung(1, 2, 3, CKVXString(fall.anlage), fall.monat, 100.0f, 50, 1.0f,
                                             0, 0, 0, 0, 40, 100.0f, 20, 0.0f, 0.0f, false, 720, energie[0],
                                             energie[1], energie[2], fertig[0], fertig[1], fertig[2], 1.0f),
                     platform::UserException);
        EXPECT_EQ(energie, (std::array<float, 3>{7.0f, 7.0f, 7.0f}));
        EXPECT_EQ(fertig, (std::array<int, 3>{7, 7, 7}));
    }
}

// Two projects, each with its own plant, calculated month by month in turn
// (and the second once under a program with other plug-ins) give exactly what
// each gives alone: nothing of one month or project stays behind for the next.
class ZweiAnlagen : public FakePlugins
{
public:
    CKVXVariant GetSolarWert(const CKVXString& anlage, unsigned int id, bool) override
    {
        if (id != 20)
            return CKVXVariant();
        return CKVXVariant(anlage == CKVXString(u"Garage") ? 25.0f : 10.0f);
    }
    void GetKollektorErtraege(const CKVXString& anlage, unsigned int tempC, CSolareGewinne& ertraege) override
    {
        const bool garage = anlage == CKVXString(u"Garage");
        for (std::uint16_t monat = 0; monat < 12; ++monat) {
            const float t = static_cast<float>(tempC);
            ertraege.SetGewinn(monat, t, garage ? 80.0f - t / 2.0f + monat : 100.0f - t, 0);
        }
    }
};

TEST(SolarOptProjekte, TwoProjectsDoNotSeeEachOther)
{
    ZweiAnlagen plugins;
    CSetzePluginDienste installiert(&plugins);
    const CKVXString dach(u"Dach");
    const CKVXString garage(u"Garage");

    const auto projekt = [](int n, std::uint16_t monat) {
        Monat m;
        m.monat = monat;
        m.ziele = n == 0 ? std::array<std::uint16_t, 3>{1, 2, 3} : std::array<std::uint16_t, 3>{3, 2, 1};
        m.bedarf = {300.0f + 10.0f * monat, 800.0f, 200.0f};
        m.temp = n == 0 ? std::array<std::uint16_t, 3>{55, 35, 20} : std::array<std::uint16_t, 3>{25, 45, 60};
        m.speicherFaktor = n == 0 ? 0.8f : 0.6f;
        m.pufferVolumen = n == 0 ? 500 : 1000;
        m.pufferUeTemp = 10;
        m.gewinnIntern = 300;
        m.deckungFB = n == 0 ? 50 : 100;
        m.sperrStunden = n == 0 ? 2.0f : 4.0f;
        m.alleTage = n == 1;
        m.sonne = 50u + 40u * monat;
        m.solarFaktor = n == 0 ? 1.2f : 1.8f;
        return m;
    };

    CSolarOpt allein;
    std::array<std::array<Ergebnis, 12>, 2> erwartet;
    for (std::uint16_t monat = 0; monat < 12; ++monat)
        erwartet[0][monat] = Rechne(allein, dach, projekt(0, monat));
    for (std::uint16_t monat = 0; monat < 12; ++monat)
        erwartet[1][monat] = Rechne(allein, garage, projekt(1, monat));
    // The two plants differ, so a mix-up would show.
    EXPECT_NE(erwartet[0][6].energie, erwartet[1][6].energie);

    CSolarOpt gemeinsam;
    for (std::uint16_t monat = 0; monat < 12; ++monat) {
        SCOPED_TRACE(monat);
        const Ergebnis a = Rechne(gemeinsam, dach, projekt(0, monat));
        Ergebnis b;
        {
            ZweiAnlagen anderesProgramm;
            CSetzePluginDienste dort(&anderesProgramm);
            b = Rechne(gemeinsam, garage, projekt(1, monat));
        }
        EXPECT_EQ(a.energie, erwartet[0][monat].energie);
        EXPECT_EQ(a.fertig, erwartet[0][monat].fertig);
        EXPECT_EQ(b.energie, erwartet[1][monat].energie);
        EXPECT_EQ(b.fertig, erwartet[1][monat].fertig);
    }
}

} // namespace

} // namespace SolarOpt_test
