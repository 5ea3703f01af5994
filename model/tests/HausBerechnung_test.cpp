// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/HausBerechnung.h"

#include "model/WawaDaten.h"
#include "model/tests/Haus2_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace haus_test {
namespace HausBerechnung_test {

// The formulas alone.

TEST(HausBerechnungFormeln, HeatDemandFollowsTheLoadLineBetweenNormAndRoomTemperature)
{
    // QN 10 kW, room 20 °C, NAT -12 °C, limit 15 °C: Q = 10 / 32 x (20 - T).
    struct Fall
    {
        const char* name;
        float tempC;
        float gewinnInternKWh;
        float gewinnSolarKWh;
        float erwartetKW;
    };
    const Fall faelle[] = {
        {"at the norm outdoor temperature", -12.0f, 0.0f, 0.0f, 10.0f},
        {"half way", 4.0f, 0.0f, 0.0f, 5.0f},
        {"at the heating limit (not below it)", 15.0f, 0.0f, 0.0f, 0.0f},
        {"at the room temperature", 20.0f, 0.0f, 0.0f, 0.0f},
        // 1000 kWh of gains in a month are 1000 / 720 kW: 5 - 1.38889.
        {"gains of 1000 kWh in the month", 4.0f, 3000.0f / 7.0f, 4000.0f / 7.0f, 5.0f - 1000.0f / 720.0f},
        {"gains larger than the demand", 14.0f, 3000.0f, 4000.0f, 0.0f},
        {"gains outside the heating season", 16.0f, 3000.0f, 0.0f, 0.0f},
    };
    const CHausBerechnung rechner;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        float q = -1.0f;
        rechner.Heizbedarf(fall.tempC, 10.0f, -12.0f, 20, 15, fall.gewinnInternKWh, fall.gewinnSolarKWh, q);
        EXPECT_NEAR(q, fall.erwartetKW, 1e-4); // single-precision arithmetic
    }
}

TEST(HausBerechnungFormeln, HeatingMonthsAreStrictlyBelowRoomAndLimit)
{
    const CHausBerechnung rechner;
    EXPECT_TRUE(rechner.IstHeizmonat(14.9f, 20, 15));
    EXPECT_FALSE(rechner.IstHeizmonat(15.0f, 20, 15));
    EXPECT_FALSE(rechner.IstHeizmonat(18.0f, 18, 25));
    const float temps[12] = {-2, 0, 4, 8, 15, 17, 19, 18, 16, 10, 4, 0};
    EXPECT_EQ(rechner.AnzahlHeizmonate(temps, 20, 15), 7);
    EXPECT_EQ(rechner.AnzahlHeizmonate(temps, 20, 0), 1) << "only January (-2 °C) lies below a limit of 0 °C";
    EXPECT_EQ(rechner.AnzahlHeizmonate(temps, 0, 15), 1) << "and below a room temperature of 0 °C";
}

TEST(HausBerechnungFormeln, NormTemperatureAtOrAboveTheRoomIsWrongData)
{
    // The load line would divide by room - NAT = 0.
    messages().answer(1);
    const CHausBerechnung rechner;
    float q = 0.0f;
    EXPECT_THROW(rechner.Heizbedarf(4.0f, 10.0f, 20.0f, 20, 15, 0.0f, 0.0f, q), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records().back().textId, 3105u);
    EXPECT_EQ(messages().records().back().location, u"CHausBerechnung::Heizbedarf");
}

TEST(HausBerechnungFormeln, FlowTemperatureOfTheHeatingCurve)
{
    // (Tv - room) x (Q x f / QN)^(1/n) + room with Tv 35 °C, room 20 °C, QN 10 kW.
    struct Fall
    {
        const char* name;
        float leistungKW;
        float exponent;
        float faktor;
        float erwartetC;
    };
    const Fall faelle[] = {
        {"design load", 10.0f, 1.1f, 1.0f, 35.0f},
        {"no load", 0.0f, 1.1f, 1.0f, 20.0f},
        // 0.875^(1/1.1) = 0.885687: 20 + 15 x 0.885687 = 33.2853.
        {"floor heating at 8.75 kW", 8.75f, 1.1f, 1.0f, 33.2853f},
        // 0.875^(1/1.3) = 0.902383: 20 + 15 x 0.902383 = 33.5357.
        {"radiators at 8.75 kW", 8.75f, 1.3f, 1.0f, 33.5357f},
        // The factor scales the load: 1.2^(1/1.1) = 1.180274: 37.7041.
        {"blocking-time factor 1.2", 10.0f, 1.1f, 1.2f, 37.7041f},
        {"negative load", -5.0f, 1.1f, 1.0f, 20.0f},
    };
    const CHausBerechnung rechner;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        float t = 0.0f;
        rechner.VorlaufTemp(fall.leistungKW, 10.0f, 35.0f, 20, fall.exponent, fall.faktor, 28.0f, t);
        EXPECT_NEAR(t, fall.erwartetC, 1e-3); // four decimals of the hand computation
    }
    float t = 0.0f;
    rechner.VorlaufTemp(5.0f, 0.0f, 35.0f, 20, 1.1f, 1.0f, 28.0f, t);
    EXPECT_NEAR(t, 20.0f, 1e-6) << "a norm load of 0 gives the room temperature"; // exact
}

TEST(HausBerechnungFormeln, AnExponentThatIsNotPositiveIsWrongData)
{
    const CHausBerechnung rechner;
    for (const float exponent : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(exponent);
        messages().reset();
        messages().answer(1);
        float t = 0.0f;
        EXPECT_THROW(rechner.VorlaufTemp(5.0f, 10.0f, 35.0f, 20, exponent, 1.0f, 28.0f, t),
                     platform::UserException);
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(messages().records().back().location, u"CHausBerechnung::VorlaufTemp");
    }
}

TEST(HausBerechnungFormeln, VentilationHeatAndItsInverse)
{
    const CHausBerechnung rechner;
    // 0.34 x 325 m³/h x 0.4 x 10 K / 1000 = 0.442 kW.
    EXPECT_NEAR(rechner.LueftungsWaerme(0.4f, 325.0f, 10.0f), 0.442f, 1e-5); // float rounding
    // 0.221 kW / 0.0442 kW/K = 5 K, below the cap.
    EXPECT_NEAR(rechner.LueftungsTempDiff(0.4f, 325.0f, 0.221f, 20.0f), 5.0f,
                1e-4); // single-precision rounding
    // 1 kW would need 22.6 K: capped at 20 K.
    EXPECT_NEAR(rechner.LueftungsTempDiff(0.4f, 325.0f, 1.0f, 20.0f), 20.0f,
                1e-6); // exact in single precision
    EXPECT_EQ(rechner.LueftungsTempDiff(0.0f, 325.0f, 1.0f, 20.0f), 0.0f)
        << "no air exchange carries nothing";
}

TEST(HausBerechnungFormeln, EnergyAndLitresOfHotWater)
{
    const CHausBerechnung rechner;
    // 200 l from 10 to 50 °C: 200 x 0.0011676 x 40 = 9.3408 kWh per day.
    EXPECT_NEAR(rechner.WWEnergie(200, 10, 50), 9.3408f, 1e-4); // float products
    // Only the low 16 bits of a temperature count: 65546 is 10.
    EXPECT_NEAR(rechner.WWEnergie(200, 65546, 50), 9.3408f, 1e-4); // single-precision rounding
    // The difference is signed: cooling gives a negative energy.
    EXPECT_NEAR(rechner.WWEnergie(100, 50, 40), -1.1676f, 1e-4); // single-precision rounding
    // 10 kWh from 10 to 50 °C: 10 / (0.0011676 x 40) = 214.11 l.
    EXPECT_NEAR(rechner.WWLiter(10.0f, 10, 50), 214.115f, 1e-2); // single-precision sums and products
    EXPECT_EQ(rechner.WWLiter(10.0f, 50, 50), 0.0f) << "no lift, no litres (no division by zero)";
    EXPECT_EQ(rechner.WWLiter(10.0f, 50, 40), 0.0f);
}

TEST(HausBerechnungFormeln, MonthlyDemandFromFigureOrVolume)
{
    const CHausBerechnung rechner;
    struct Fall
    {
        const char* name;
        float ergebnisKWh;
        float erwartetKWh;
    };
    const Fall faelle[] = {
        // x^0.82 x 12 x 30: 1^0.82 = 1 gives 360; 2^0.82 = 1.765406 gives 635.546.
        {"figure 1.0", rechner.MonatlicherWWbedarf(0, 1.0f), 360.0f},
        {"figure 2.0", rechner.MonatlicherWWbedarf(11, 2.0f), 635.546f},
        {"figure 0", rechner.MonatlicherWWbedarf(5, 0.0f), 0.0f},
        // 9.3408 kWh a day x 30 days; the exchanger losses do not count.
        {"200 l from 10 to 50 °C", rechner.MonatlicherWWbedarf(3, 50, 10, 200, 5), 280.224f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_NEAR(fall.ergebnisKWh, fall.erwartetKWh, 0.01); // float products
    }
    float zwoelf[12] = {};
    rechner.MonatlicherWWbedarf(1.0f, zwoelf);
    for (const float wert : zwoelf)
        EXPECT_NEAR(wert, 360.0f, 1e-3); // single-precision sums and products
    rechner.MonatlicherWWbedarf(50, 10, 200, 5, zwoelf);
    for (const float wert : zwoelf)
        EXPECT_NEAR(wert, 280.224f, 0.01); // single-precision sums and products
}

TEST(HausBerechnungFormeln, MonthOrFigureOutsideTheRangeIsRefused)
{
    const CHausBerechnung rechner;
    struct Fall
    {
        const char* name;
        std::function<void()> aufruf;
        const char16_t* kontext;
    };
    const Fall faelle[] = {
        {"figure, month 12", [&] { rechner.MonatlicherWWbedarf(12, 1.0f); },
         u"CHausBerechnung::MonatlicherWWbedarf(BKZ)"},
        {"figure below 0", [&] { rechner.MonatlicherWWbedarf(0, -1.0f); },
         u"CHausBerechnung::MonatlicherWWbedarf(BKZ)"},
        {"figure not a number", [&] { rechner.MonatlicherWWbedarf(0, std::nanf("")); },
         u"CHausBerechnung::MonatlicherWWbedarf(BKZ)"},
        {"volume, month 12", [&] { rechner.MonatlicherWWbedarf(12, 50, 10, 200, 5); },
         u"CHausBerechnung::MonatlicherWWbedarf(Vol)"},
        {"energy, month 12",
         [&] {
             CWawaDaten d;
             FakeKontext projekt;
             rechner.WarmwasserEnergie(12, d, projekt);
         },
         u"CHausBerechnung::WarmwasserEnergie"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(fall.aufruf(), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3105u);
        EXPECT_EQ(messages().records()[0].location, fall.kontext);
    }
}

// The hot water of one month, heated by the fake project's heat pump.

class WarmwasserEnergieTest : public ::testing::Test
{
protected:
    void SetUp() override { kontext.leistung = wpLeistung; }

    // Cold water 10 °C, set 50 °C, margin 5 K, inlet 44 °C, 200 l a day,
    // the heat pump reaching 60 °C at a source temperature of 2 °C.
    static CWawaDaten record(int speicherTyp)
    {
        CWawaDaten d;
        d.QuellenTemp = 2.0f;
        d.MaxVorlaufTemp = 60;
        d.SpeicherTyp = speicherTyp;
        d.KaltWTemp = 10;
        d.EintrittsTemp = 44;
        d.LiterProTag = 200;
        d.WWSollTemp = 50;
        d.WWTVerluste = 5;
        d.WWmitWP = 1;
        return d;
    }

    FakeKontext kontext;
};

// Every case enters at A = Tk + dV = 15 °C. A step from s to e costs
// E = 200 x 0.0011676 x (e - s) kWh at the output for e: t = E / Ph(e),
// electric t x Pe(e), source t x Pq(e). The sums are scaled by
// (Tend - A) / (Tend - first start) and multiplied by 30 days.
TEST_F(WarmwasserEnergieTest, MonthlyEnergyInStepsOf5K)
{
    struct Fall
    {
        const char* name;
        int speicherTyp;
        unsigned int sollC;
        int maxVorlaufC;
        int modus;
        std::vector<float> vorlaufC; // the flow temperatures asked, in order
        float gesamtKWh;
        float elKWh;
        float quelleKWh;
        float laufzeitH;
        float restKWh;
    };
    const Fall faelle[] = {
        // Type 0 starts at 35 + dV = 40 °C: steps to 45, 50, 55 (5 K each), scale 40/15.
        // 200 l x 0.0011676 x 40 K x 30 = 280.224 kWh; run time 30 x 40/15 x
        // (1.1676/7.5 + 1.1676/7.0 + 1.1676/6.5) = 40.1689 h.
        {"stratified storage", 0, 50, 60, 1, {45, 50, 55}, 280.224f, 141.070f, 139.154f, 40.1689f, 0.0f},
        // Capped at 52 °C: steps 40-45-50-52, scale 37/12; the second generator
        // heats 47 to 50 °C: 200 x 0.0011676 x 3 x 30 = 21.0168 kWh.
        {"heat pump reaches 52 °C",
         0,
         50,
         52,
         1,
         {45, 50, 52},
         280.224f,
         123.674f,
         135.533f,
         36.1825f,
         21.0168f},
        // Type 1 simulates 50-55 °C only, scale (55 - 15) / 5 = 8.
        {"mixing storage", 1, 50, 60, 1, {55}, 280.224f, 161.668f, 118.556f, 43.1114f, 0.0f},
        // Type 2 starts at the inlet 44 + 5 = 49 °C: steps 49-54-55, scale 40/6.
        {"combined storage", 2, 50, 60, 1, {54, 55}, 280.224f, 157.857f, 122.367f, 42.5670f, 0.0f},
        // Another mode runs no heat pump: everything goes to the second generator.
        {"hot water not by the heat pump", 0, 50, 60, 2, {45, 50, 55}, 280.224f, 0.0f, 0.0f, 0.0f, 280.224f},
        // Capped at 30 °C below the stratified base of 40 °C: no step, the
        // second generator heats 10 to 50 °C.
        {"heat pump below the storage base", 0, 50, 30, 1, {}, 280.224f, 0.0f, 0.0f, 0.0f, 280.224f},
        // Mode 3 raises the second generator's end by dV: 47 to 55 °C, 8 K =
        // 56.04 kWh, plus the heat pump's 37 K = 259.212 kWh.
        {"mode 3, capped", 0, 50, 52, 3, {45, 50, 52}, 315.252f, 0.0f, 0.0f, 0.0f, 315.252f},
        // The storage-type-0 case whose set temperature lies at the base:
        // Tend = 35 °C, base 40 °C. The last 5 K (30-35 °C) stand for the whole
        // lift of 20 K, scale 4: 200 x 0.0011676 x 20 x 30 = 140.112 kWh, not 0.
        {"set temperature 30 °C, stratified",
         0,
         30,
         60,
         1,
         {35},
         140.112f,
         45.3304f,
         94.7816f,
         16.4838f,
         0.0f},
    };
    const CHausBerechnung rechner;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        kontext.abfragen.clear();
        CWawaDaten d = record(fall.speicherTyp);
        d.WWSollTemp = fall.sollC;
        d.MaxVorlaufTemp = fall.maxVorlaufC;
        d.WWmitWP = fall.modus;
        rechner.WarmwasserEnergie(0, d, kontext);
        // Single-precision sums over a few steps: 0.01 % of the values.
        EXPECT_NEAR(d.WWEnergieGesamt, fall.gesamtKWh, 0.03); // single-precision sums and products
        EXPECT_NEAR(d.ElEnergie, fall.elKWh, 0.02);           // single-precision sums and products
        EXPECT_NEAR(d.QuellEnergie, fall.quelleKWh, 0.02);    // single-precision sums and products
        EXPECT_NEAR(d.Laufzeit, fall.laufzeitH, 0.005);       // single-precision sums and products
        EXPECT_NEAR(d.RestEnergie, fall.restKWh, 0.03);       // single-precision sums and products
        ASSERT_EQ(kontext.abfragen.size(), 3 * fall.vorlaufC.size());
        for (std::size_t i = 0; i < kontext.abfragen.size(); ++i) {
            EXPECT_EQ(kontext.abfragen[i].vorlaufTempC, fall.vorlaufC[i / 3]) << i;
            EXPECT_EQ(kontext.abfragen[i].art, static_cast<int>(i % 3)) << i;
            EXPECT_EQ(kontext.abfragen[i].quellenTempC, 2.0f) << i;
        }
    }
}

TEST_F(WarmwasserEnergieTest, SetTemperatureAtOrBelow35IsCountedInFull)
{
    // For every set temperature up to 35 °C the month's heat is the whole lift
    // from the cold water: 200 x 0.0011676 x (Ts - 10) x 30.
    const CHausBerechnung rechner;
    for (const unsigned int sollC : {20u, 25u, 30u, 35u}) {
        SCOPED_TRACE(sollC);
        CWawaDaten d = record(0);
        d.WWSollTemp = sollC;
        rechner.WarmwasserEnergie(6, d, kontext);
        EXPECT_NEAR(d.WWEnergieGesamt, 200.0 * kKWhProLiterK * (sollC - 10) * 30.0, 0.02); // float sums
        EXPECT_GT(d.Laufzeit, 0.0f);
        EXPECT_EQ(d.RestEnergie, 0.0f);
    }
    // Set temperature at the cold water: nothing to heat.
    CWawaDaten d = record(0);
    d.WWSollTemp = 10;
    rechner.WarmwasserEnergie(6, d, kontext);
    EXPECT_EQ(d.WWEnergieGesamt, 0.0f);
}

TEST_F(WarmwasserEnergieTest, NoNegativeEnergyWhenTheSetTemperatureLiesBelowTheColdWater)
{
    const CHausBerechnung rechner;
    for (const int typ : {0, 1, 2}) {
        SCOPED_TRACE(typ);
        CWawaDaten d = record(typ);
        d.KaltWTemp = 20;
        d.WWSollTemp = 10;
        rechner.WarmwasserEnergie(0, d, kontext);
        EXPECT_GE(d.WWEnergieGesamt, 0.0f);
        EXPECT_GE(d.ElEnergie, 0.0f);
        EXPECT_GE(d.Laufzeit, 0.0f);
        EXPECT_GE(d.QuellEnergie, 0.0f);
    }
}

TEST_F(WarmwasserEnergieTest, FaultsEndInTheSummaryMessage)
{
    struct Fall
    {
        const char* name;
        std::function<void(CWawaDaten&)> vorbereiten;
        unsigned int ersterText;
    };
    const Fall faelle[] = {
        {"unknown storage type", [](CWawaDaten& d) { d.SpeicherTyp = 3; }, 3162},
        {"unset storage type", [](CWawaDaten& d) { d.SpeicherTyp = -1; }, 3162},
        {"cold water of 500 °C", [](CWawaDaten& d) { d.KaltWTemp = 500; }, 3105},
        {"negative litres", [](CWawaDaten& d) { d.LiterProTag = -1; }, 3105},
        {"margin of 4000 K", [](CWawaDaten& d) { d.WWTVerluste = 4000; }, 3105},
        {"heat pump without output",
         [this](CWawaDaten&) { kontext.leistung = [](float, int) { return 0.0f; }; }, 0},
    };
    const CHausBerechnung rechner;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        kontext.leistung = wpLeistung;
        messages().reset();
        messages().answer(1, 2);
        CWawaDaten d = record(0);
        fall.vorbereiten(d);
        EXPECT_THROW(rechner.WarmwasserEnergie(0, d, kontext), platform::UserException);
        ASSERT_EQ(messages().records().size(), 2u);
        EXPECT_EQ(messages().records()[0].textId, fall.ersterText);
        EXPECT_EQ(messages().records()[1].textId, 3122u);
        EXPECT_EQ(messages().records()[1].location, u"HausBerechnung::WarmwasserEnergie");
    }
}

TEST_F(WarmwasserEnergieTest, NegativeMaximumFlowReachesNothing)
{
    const CHausBerechnung rechner;
    CWawaDaten d = record(0);
    d.MaxVorlaufTemp = -5;
    rechner.WarmwasserEnergie(0, d, kontext);
    // All 40 K to the second generator: 280.224 kWh.
    EXPECT_NEAR(d.RestEnergie, 280.224f, 0.03); // single-precision sums and products
    EXPECT_EQ(d.Laufzeit, 0.0f);
    EXPECT_TRUE(kontext.abfragen.empty());
}

} // namespace HausBerechnung_test
} // namespace haus_test
