// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WawaDaten.h"

#include "model/HausBerechnung.h"
#include "model/tests/Haus2_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace haus_test {
namespace {

// 1 litre and 1 K: 0.000278 x 4.2 = 0.0011676 kWh.
constexpr double kKWhProLiterK = 0.0011676;

TEST(WawaDatenRecord, StartsEmptyWithUnsetStorageType)
{
    CWawaDaten d;
    EXPECT_EQ(d.SpeicherTyp, -1);
    EXPECT_EQ(d.Faktor, 1.0f);
    EXPECT_EQ(d.LiterProTag, 0);
    d.ElEnergie = 1.0f;
    d.RestEnergie = 2.0f;
    d.QuellEnergie = 3.0f;
    d.Laufzeit = 4.0f;
    d.WWEnergieGesamt = 5.0f;
    d.KaltWTemp = 10;
    d.ClearErgebnisse();
    EXPECT_EQ(d.ElEnergie + d.RestEnergie + d.QuellEnergie + d.Laufzeit + d.WWEnergieGesamt, 0.0f);
    EXPECT_EQ(d.KaltWTemp, 10u) << "inputs stay";
}

TEST(WawaFormeln, EnergyAndLitresOfHotWater)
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

TEST(WawaFormeln, MonthlyDemandFromFigureOrVolume)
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

TEST(WawaFormeln, MonthOrFigureOutsideTheRangeIsRefused)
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
             rechner.WarmwasserEnergie(12, d);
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

// The heat pump of the fake project: heating output 12 - 0.1 x VL kW,
// electric power 1 + 0.05 x VL kW, source power their difference.
float wpLeistung(float vorlaufC, int art)
{
    const float heizKW = 12.0f - 0.1f * vorlaufC;
    const float elektrischKW = 1.0f + 0.05f * vorlaufC;
    switch (art) {
    case 0:
        return heizKW - elektrischKW;
    case 1:
        return heizKW;
    default:
        return elektrischKW;
    }
}

class WawaEnergieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kontext.leistung = wpLeistung;
        m_installiert.emplace(&kontext);
    }
    void TearDown() override { m_installiert.reset(); }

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
    std::optional<CSetzeProjektKontext> m_installiert;
};

// Every case enters at A = Tk + dV = 15 °C. A step from s to e costs
// E = 200 x 0.0011676 x (e - s) kWh at the output for e: t = E / Ph(e),
// electric t x Pe(e), source t x Pq(e). The sums are scaled by
// (Tend - A) / (Tend - first start) and multiplied by 30 days.
TEST_F(WawaEnergieTest, MonthlyEnergyInStepsOf5K)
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
        rechner.WarmwasserEnergie(0, d);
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

TEST_F(WawaEnergieTest, SetTemperatureAtOrBelow35IsCountedInFull)
{
    // For every set temperature up to 35 °C the month's heat is the whole lift
    // from the cold water: 200 x 0.0011676 x (Ts - 10) x 30.
    const CHausBerechnung rechner;
    for (const unsigned int sollC : {20u, 25u, 30u, 35u}) {
        SCOPED_TRACE(sollC);
        CWawaDaten d = record(0);
        d.WWSollTemp = sollC;
        rechner.WarmwasserEnergie(6, d);
        EXPECT_NEAR(d.WWEnergieGesamt, 200.0 * kKWhProLiterK * (sollC - 10) * 30.0, 0.02); // float sums
        EXPECT_GT(d.Laufzeit, 0.0f);
        EXPECT_EQ(d.RestEnergie, 0.0f);
    }
    // Set temperature at the cold water: nothing to heat.
    CWawaDaten d = record(0);
    d.WWSollTemp = 10;
    rechner.WarmwasserEnergie(6, d);
    EXPECT_EQ(d.WWEnergieGesamt, 0.0f);
}

TEST_F(WawaEnergieTest, NoNegativeEnergyWhenTheSetTemperatureLiesBelowTheColdWater)
{
    const CHausBerechnung rechner;
    for (const int typ : {0, 1, 2}) {
        SCOPED_TRACE(typ);
        CWawaDaten d = record(typ);
        d.KaltWTemp = 20;
        d.WWSollTemp = 10;
        rechner.WarmwasserEnergie(0, d);
        EXPECT_GE(d.WWEnergieGesamt, 0.0f);
        EXPECT_GE(d.ElEnergie, 0.0f);
        EXPECT_GE(d.Laufzeit, 0.0f);
        EXPECT_GE(d.QuellEnergie, 0.0f);
    }
}

TEST_F(WawaEnergieTest, FaultsEndInTheSummaryMessage)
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
        {"no open project", [this](CWawaDaten&) { m_installiert.reset(); }, 3091},
    };
    const CHausBerechnung rechner;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        kontext.leistung = wpLeistung;
        m_installiert.emplace(&kontext);
        messages().reset();
        messages().answer(1, 2);
        CWawaDaten d = record(0);
        fall.vorbereiten(d);
        EXPECT_THROW(rechner.WarmwasserEnergie(0, d), platform::UserException);
        ASSERT_EQ(messages().records().size(), 2u);
        EXPECT_EQ(messages().records()[0].textId, fall.ersterText);
        EXPECT_EQ(messages().records()[1].textId, 3122u);
        EXPECT_EQ(messages().records()[1].location, u"HausBerechnung::WarmwasserEnergie");
    }
}

TEST_F(WawaEnergieTest, NegativeMaximumFlowReachesNothing)
{
    const CHausBerechnung rechner;
    CWawaDaten d = record(0);
    d.MaxVorlaufTemp = -5;
    rechner.WarmwasserEnergie(0, d);
    // All 40 K to the second generator: 280.224 kWh.
    EXPECT_NEAR(d.RestEnergie, 280.224f, 0.03); // single-precision sums and products
    EXPECT_EQ(d.Laufzeit, 0.0f);
    EXPECT_TRUE(kontext.abfragen.empty());
}

// The house's hot water.

class WawaHausTest : public HausTest
{
protected:
    void SetUp() override
    {
        HausTest::SetUp();
        kontext.leistung = wpLeistung;
    }
};

TEST_F(WawaHausTest, MonthlyDemandWithLosses)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idGSV) = 600u;
    h.get(idZIV) = 600u;
    // Defaults 200 l, 10 to 50 °C: 280.224 kWh, plus (600 + 600) / 12 = 100 kWh.
    float monat = 0.0f;
    h.MonatlicherWWbedarf(3, monat);
    EXPECT_NEAR(monat, 380.224f, 0.01);                     // float products
    EXPECT_NEAR(h.GetMonatlicheWWVerluste(), 100.0f, 1e-4); // single-precision rounding
    float jahr[12] = {};
    h.MonatlicherWWbedarf(jahr);
    for (const float wert : jahr)
        EXPECT_NEAR(wert, 380.224f, 0.01); // single-precision sums and products

    h.get(idBBK) = true;
    h.get(idBKZ) = 1.0f;
    h.MonatlicherWWbedarf(3, monat);
    EXPECT_NEAR(monat, 460.0f, 0.01)
        << "360 kWh from the figure 1.0 plus the losses"; // single-precision sums and products
    // 12 kWh a day from 10 to 50 °C: 12 / (0.0011676 x 40) = 256.94 l.
    EXPECT_EQ(h.GetWWproTag(), 256u);
    EXPECT_EQ(h.get(idWWproTag).GetUIntVal(), 256u) << "the stored volume follows the figure";

    h.get(idWWmitWP) = 0;
    h.MonatlicherWWbedarf(3, monat);
    EXPECT_EQ(monat, 0.0f);
    EXPECT_EQ(h.GetMonatlicheWWVerluste(), 0.0f);
}

TEST_F(WawaHausTest, MonthlyDemandErrors)
{
    CHaus2& h = fuelle(u"Haus Test");
    float monat = 0.0f;
    messages().answer(1);
    EXPECT_THROW(h.MonatlicherWWbedarf(12, monat), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].location, u"CHaus2::MonatlicherWWbedarf(2)");

    h.get(idBBK) = true;
    h.get(idBKZ) = -1.0f;
    struct Fall
    {
        const char* name;
        std::function<void()> aufruf;
        const char16_t* kontext;
    };
    float jahr[12] = {};
    const Fall faelle[] = {
        {"one month", [&] { h.MonatlicherWWbedarf(2, monat); }, u"Haus2::MonatlicherWWbedarf(2)"},
        {"twelve months", [&] { h.MonatlicherWWbedarf(jahr); }, u"Haus2::MonatlicherWWbedarf(1)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(1, 2);
        EXPECT_THROW(fall.aufruf(), platform::UserException);
        ASSERT_EQ(messages().records().size(), 2u);
        EXPECT_EQ(messages().records()[0].location, u"CHausBerechnung::MonatlicherWWbedarf(BKZ)");
        EXPECT_EQ(messages().records()[1].textId, 3122u);
        EXPECT_EQ(messages().records()[1].location, fall.kontext);
    }
}

TEST_F(WawaHausTest, RecordFilledFromTheHouse)
{
    CHaus2& h = fuelle(u"Haus Test");
    struct Fall
    {
        const char* name;
        std::function<void(CHaus2&)> vorbereiten;
        float tagesBedarfKWh;
        bool sonderfall;
        int literProTag;
        unsigned int verlustK;
    };
    const Fall faelle[] = {
        {"the house's volume", [](CHaus2&) {}, 0.0f, false, 200, 5},
        // 100 kWh of losses a month: 3.333 kWh a day, 71.37 l from 10 to 50 °C.
        {"volume plus losses",
         [](CHaus2& x) {
             x.get(idGSV) = 600u;
             x.get(idZIV) = 600u;
         },
         0.0f, false, 271, 5},
        // A given daily demand of 10 kWh: 214.11 l.
        {"given daily demand", [](CHaus2&) {}, 10.0f, false, 214, 5},
        // The figure 1.0: 12 kWh a day, 256.94 l.
        {"demand figure", [](CHaus2& x) { x.get(idBBK) = true; }, 0.0f, false, 256, 5},
        {"margin switched off", [](CHaus2&) {}, 0.0f, true, 200, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        h.get(idGSV) = 0u;
        h.get(idZIV) = 0u;
        h.get(idBBK) = false;
        fall.vorbereiten(h);
        CWawaDaten d;
        d.QuellenTemp = 2.0f;
        d.MaxVorlaufTemp = 60;
        h.WarmwasserEnergie(0, d, fall.tagesBedarfKWh, fall.sonderfall);
        EXPECT_EQ(d.LiterProTag, fall.literProTag);
        EXPECT_EQ(d.SpeicherTyp, 2) << "storage kind 2 (the default) is type 2";
        EXPECT_EQ(d.KaltWTemp, 10u);
        EXPECT_EQ(d.EintrittsTemp, 44u);
        EXPECT_EQ(d.WWSollTemp, 50u);
        EXPECT_EQ(d.WWTVerluste, fall.verlustK);
        EXPECT_EQ(d.WWmitWP, 1);
        // Type 2 with the house's litres: litres x 0.0011676 x 40 K x 30 in total.
        EXPECT_NEAR(d.WWEnergieGesamt, fall.literProTag * kKWhProLiterK * 40.0 * 30.0, 0.05); // float sums
    }
}

TEST_F(WawaHausTest, HouseWithoutHotWaterLeavesTheRecordEmpty)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idWWmitWP) = 0;
    CWawaDaten d;
    d.ElEnergie = 5.0f;
    d.MaxVorlaufTemp = 60;
    h.WarmwasserEnergie(0, d, 0.0f, false);
    EXPECT_EQ(d.ElEnergie, 0.0f);
    EXPECT_EQ(d.WWEnergieGesamt, 0.0f);
    EXPECT_EQ(d.SpeicherTyp, -1);
    EXPECT_EQ(d.LiterProTag, 0);
    EXPECT_TRUE(kontext.abfragen.empty());
    // Not even a month outside the year is noticed then.
    h.WarmwasserEnergie(12, d, 0.0f, false);

    h.get(idWWmitWP) = 1;
    messages().answer(1);
    EXPECT_THROW(h.WarmwasserEnergie(12, d, 0.0f, false), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].location, u"CHaus2::WarmwasserEnergie");
}

TEST_F(WawaHausTest, StratifiedStorageAt30DegreesCountsItsHeat)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idWWSpTyp) = 0;
    h.get(idWWSollTemp) = 30u;
    CWawaDaten d;
    d.QuellenTemp = 2.0f;
    d.MaxVorlaufTemp = 60;
    h.WarmwasserEnergie(1, d, 0.0f, false);
    EXPECT_EQ(d.SpeicherTyp, 0);
    // 200 l from 10 to 30 °C for 30 days: 200 x 0.0011676 x 20 x 30 = 140.112 kWh.
    EXPECT_NEAR(d.WWEnergieGesamt, 140.112f, 0.02); // single-precision sums and products
    EXPECT_GT(d.ElEnergie, 0.0f);
}

} // namespace
} // namespace haus_test
