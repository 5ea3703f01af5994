// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Haus2.h"

#include "model/WawaDaten.h"
#include "model/tests/Haus2_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace haus_test {
namespace HausWarmwasser_test {

// The house's hot water.

class HausWarmwasserTest : public HausTest
{
protected:
    // Runs the base fixture's setup first. Then it gives the fixture's heat pump performance to
    // the calculation context that WarmwasserEnergie receives in the tests below.
    void SetUp() override
    {
        HausTest::SetUp();
        kontext.leistung = wpLeistung;
    }
};

TEST_F(HausWarmwasserTest, MonthlyDemandWithLosses)
{
    CHaus2& h = fuelle(u"Haus Test");
    // GSV and ZIV of 600 each add 100 kWh of losses to every month, on top of the volume-based
    // demand.
    h.get(idGSV) = 600u;
    h.get(idZIV) = 600u;
    // Defaults 200 l, 10 to 50 °C: 280.224 kWh, plus (600 + 600) / 12 = 100 kWh.
    float monat = 0.0f;
    // Month 3 lies inside 0 to 11. Month 12 is refused in the next test.
    h.MonatlicherWWbedarf(3, monat);
    EXPECT_NEAR(monat, 380.224f, 0.01);                     // float products
    EXPECT_NEAR(h.GetMonatlicheWWVerluste(), 100.0f, 1e-4); // single-precision rounding
    float jahr[12] = {};
    // The twelve-month overload gives the same 380.224 kWh for each month, because none of the
    // inputs set here varies by month.
    h.MonatlicherWWbedarf(jahr);
    for (const float wert : jahr)
        EXPECT_NEAR(wert, 380.224f, 0.01); // single-precision sums and products

    // With BBK on, the figure BKZ replaces the demand from the litres. The figure 1.0 gives 12 kWh
    // a day, which is 360 kWh for 30 days, and 360 + 100 of losses = 460.
    h.get(idBBK) = true;
    h.get(idBKZ) = 1.0f;
    h.MonatlicherWWbedarf(3, monat);
    EXPECT_NEAR(monat, 460.0f, 0.01)
        << "360 kWh from the figure 1.0 plus the losses"; // single-precision sums and products
    // 12 kWh a day from 10 to 50 °C: 12 / (0.0011676 x 40) = 256.94 l.
    EXPECT_EQ(h.GetWWproTag(), 256u);
    // The getter and the stored field both hold 256, the whole litres below 256.94.
    EXPECT_EQ(h.get(idWWproTag).GetUIntVal(), 256u) << "the stored volume follows the figure";

    // With WWmitWP at 0 the house has no hot water, so both the monthly demand and the losses drop
    // to zero.
    h.get(idWWmitWP) = 0;
    h.MonatlicherWWbedarf(3, monat);
    EXPECT_EQ(monat, 0.0f);
    EXPECT_EQ(h.GetMonatlicheWWVerluste(), 0.0f);
}

TEST_F(HausWarmwasserTest, MonthlyDemandErrors)
{
    CHaus2& h = fuelle(u"Haus Test");
    float monat = 0.0f;
    // Month 12 is outside 0 to 11. The call shows exactly one message, answered with 1, and then
    // throws.
    messages().answer(1);
    EXPECT_THROW(h.MonatlicherWWbedarf(12, monat), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].location, u"CHaus2::MonatlicherWWbedarf(2)");

    h.get(idBBK) = true;
    // A negative figure makes both overloads fail with two messages: first the calculation's own,
    // then text 3122 with the context of the overload that was called.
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
        // Records and answers are reset for each case, so the count of two belongs to this call
        // alone.
        messages().reset();
        messages().answer(1, 2);
        EXPECT_THROW(fall.aufruf(), platform::UserException);
        ASSERT_EQ(messages().records().size(), 2u);
        EXPECT_EQ(messages().records()[0].location, u"CHausBerechnung::MonatlicherWWbedarf(BKZ)");
        EXPECT_EQ(messages().records()[1].textId, 3122u);
        EXPECT_EQ(messages().records()[1].location, fall.kontext);
    }
}

TEST_F(HausWarmwasserTest, RecordFilledFromTheHouse)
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
        // All cases share one house. GSV, ZIV and BBK go back to off before each case, so the
        // losses or the figure of one case never reach the next.
        h.get(idGSV) = 0u;
        h.get(idZIV) = 0u;
        h.get(idBBK) = false;
        fall.vorbereiten(h);
        CWawaDaten d;
        d.QuellenTemp = 2.0f;
        d.MaxVorlaufTemp = 60;
        // Month 0. A daily demand of 0 leaves the volume to the house's 200 l, while 10 kWh
        // overrides it.
        h.WarmwasserEnergie(0, d, fall.tagesBedarfKWh, fall.sonderfall, kontext);
        EXPECT_EQ(d.LiterProTag, fall.literProTag);
        EXPECT_EQ(d.SpeicherTyp, 2) << "storage kind 2 (the default) is type 2";
        EXPECT_EQ(d.KaltWTemp, 10u);
        EXPECT_EQ(d.EintrittsTemp, 44u);
        EXPECT_EQ(d.WWSollTemp, 50u);
        // The margin is 5 K except where the special case switches it off.
        EXPECT_EQ(d.WWTVerluste, fall.verlustK);
        EXPECT_EQ(d.WWmitWP, 1);
        // Type 2 with the house's litres: litres x 0.0011676 x 40 K x 30 in total.
        EXPECT_NEAR(d.WWEnergieGesamt, fall.literProTag * kKWhProLiterK * 40.0 * 30.0, 0.05); // float sums
    }
}

TEST_F(HausWarmwasserTest, HouseWithoutHotWaterLeavesTheRecordEmpty)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idWWmitWP) = 0;
    CWawaDaten d;
    // ElEnergie starts at 5 to show that the call overwrites it with zero when the house has no
    // hot water.
    d.ElEnergie = 5.0f;
    d.MaxVorlaufTemp = 60;
    h.WarmwasserEnergie(0, d, 0.0f, false, kontext);
    EXPECT_EQ(d.ElEnergie, 0.0f);
    EXPECT_EQ(d.WWEnergieGesamt, 0.0f);
    EXPECT_EQ(d.SpeicherTyp, -1);
    EXPECT_EQ(d.LiterProTag, 0);
    // No queries were added to the context either.
    EXPECT_TRUE(kontext.abfragen.empty());
    // Not even a month outside the year is noticed then.
    h.WarmwasserEnergie(12, d, 0.0f, false, kontext);

    // With hot water back on, the same month 12 now throws with one message.
    h.get(idWWmitWP) = 1;
    messages().answer(1);
    EXPECT_THROW(h.WarmwasserEnergie(12, d, 0.0f, false, kontext), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].location, u"CHaus2::WarmwasserEnergie");
}

TEST_F(HausWarmwasserTest, StratifiedStorageAt30DegreesCountsItsHeat)
{
    CHaus2& h = fuelle(u"Haus Test");
    // Storage kind 0 with a target of only 30 °C, below the default of 50 °C.
    h.get(idWWSpTyp) = 0;
    h.get(idWWSollTemp) = 30u;
    CWawaDaten d;
    d.QuellenTemp = 2.0f;
    d.MaxVorlaufTemp = 60;
    h.WarmwasserEnergie(1, d, 0.0f, false, kontext);
    EXPECT_EQ(d.SpeicherTyp, 0);
    // 200 l from 10 to 30 °C for 30 days: 200 x 0.0011676 x 20 x 30 = 140.112 kWh.
    EXPECT_NEAR(d.WWEnergieGesamt, 140.112f, 0.02); // single-precision sums and products
    // This storage still needs electric energy from the heat pump.
    EXPECT_GT(d.ElEnergie, 0.0f);
}

} // namespace HausWarmwasser_test
} // namespace haus_test
