// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Haus2.h"

#include "model/tests/Haus2_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

namespace haus_test {
namespace HausHeizung_test {

// The house's operations on Teststadt.

class HausHeizungTest : public HausTest
{};

TEST_F(HausHeizungTest, HeatDemandByOutdoorTemperature)
{
    CHaus2& h = fuelle(u"Haus Test");
    struct Fall
    {
        const char* name;
        float tempC;
        float erwartetKW;
    };
    const Fall faelle[] = {
        {"norm", -12.0f, 10.0f}, {"4 °C", 4.0f, 5.0f}, {"limit", 15.0f, 0.0f}, {"room", 20.0f, 0.0f}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        float q = -1.0f;
        h.GetMomentanerHeizbedarf(fall.tempC, 1, q);
        EXPECT_NEAR(q, fall.erwartetKW, 1e-4); // float arithmetic
        float q2 = -1.0f;
        h.MomentanerHeizbedarf(fall.tempC, q2, 0);
        EXPECT_EQ(q2, q) << "the other argument order gives the same";
    }
}

TEST_F(HausHeizungTest, GainsLowerEveryHeatingMonthByTheirShare)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idGewinnIntern) = 3000u;
    h.get(idGewinnSolar) = 4000u;
    // Seven heating months: 1000 kWh of gains each, 1.38889 kW.
    struct Fall
    {
        const char* name;
        int monat;
        float ohneKW;
        float mitKW;
    };
    const Fall faelle[] = {
        {"January at -2 °C", 0, 10.0f / 32.0f * 22.0f, 10.0f / 32.0f * 22.0f - 1000.0f / 720.0f},
        {"October at 10 °C", 9, 10.0f / 32.0f * 10.0f, 10.0f / 32.0f * 10.0f - 1000.0f / 720.0f},
        {"May at the limit", 4, 0.0f, 0.0f},
        {"September at 16 °C", 8, 0.0f, 0.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        float ohne = -1.0f;
        float mit = -1.0f;
        h.GetMomentanerHeizbedarf(fall.monat, 0, ohne);
        h.MonatsHeizbedarf(fall.monat, mit, 1);
        EXPECT_NEAR(ohne, fall.ohneKW, 1e-4); // float arithmetic
        EXPECT_NEAR(mit, fall.mitKW, 1e-4);   // single-precision rounding
    }
    EXPECT_NEAR(h.getSolarGewinn(0, 7), 4000.0f / 7.0f, 1e-3); // single-precision sums and products
    EXPECT_EQ(h.getSolarGewinn(8, 7), 0.0f) << "September is no heating month";
    // (3000 + 4000) / (7 x 720) = 1.38889 kW.
    EXPECT_NEAR(h.GetGewinnLeistung(), 7000.0f / 5040.0f, 1e-5); // single-precision rounding
}

TEST_F(HausHeizungTest, YearlyEnergyIsTheSumOfTheMonths)
{
    CHaus2& h = fuelle(u"Haus Test");
    // Without gains: 720 h x 10/32 kW x 116 K = 26100 kWh.
    EXPECT_NEAR(h.GetJahresHeizenergie(0), 26100.0f, 0.05f); // float sum of twelve months
    h.get(idGewinnIntern) = 3000u;
    h.get(idGewinnSolar) = 4000u;
    // With 7000 kWh of gains, all taken off in the heating months: 19100 kWh.
    EXPECT_NEAR(h.GetJahresHeizenergie(1), 19100.0f, 0.05f); // single-precision sums and products
}

TEST_F(HausHeizungTest, NormLoadSearchFindsTheGridPointAndKeepsTheStoredLoad)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idGewinnIntern) = 3000u;
    h.get(idGewinnSolar) = 4000u;
    // The yearly energy with gains is 2610 x QN - 7000 kWh (QN above 4.45 kW).
    struct Fall
    {
        const char* name;
        float zielKWh;
        float erwartetKW;
    };
    const Fall faelle[] = {
        // Rising from 10 kW: 14.1 gives 29801, 14.2 gives 30062: the first point reaching 30000.
        {"rising search", 30000.0f, 14.2f},
        // Falling: 8.5 gives 15185, 8.4 gives 14924: the last point still above 15000.
        {"falling search", 15000.0f, 8.5f},
        // The start itself reaches the target: no step is needed.
        {"exactly at 10 kW", 19100.0f, 10.0f},
        {"no energy", 0.0f, 0.0f},
        {"negative energy", -5.0f, 0.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_NEAR(h.BerechneNormwaermeBedarf(fall.zielKWh), fall.erwartetKW, 1e-3); // 0.1 kW steps in float
        EXPECT_EQ(h.get(idNormwaermeBedarf).GetFloatVal(), 10.0f) << "the stored load is back";
    }
}

TEST_F(HausHeizungTest, NormLoadSearchEndsForAHouseWithoutHeatingMonths)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idKlimaort) = S(u"Tropen");
    // The no-heating notice once (option 1362), then the search stops at its
    // step limit with a clear error and gives 0.
    messages().answer(1, 2);
    EXPECT_EQ(h.BerechneNormwaermeBedarf(20000.0f), 0.0f);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3251u);
    EXPECT_EQ(messages().records()[1].textId, 3251u);
    EXPECT_EQ(messages().records()[1].location, u"CHaus2::BerechneNormwaermeBedarf");
    EXPECT_EQ(h.get(idNormwaermeBedarf).GetFloatVal(), 10.0f);
}

TEST_F(HausHeizungTest, NoHeatingMonthGivesZeroWithOneNotice)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idKlimaort) = S(u"Tropen");
    messages().answer(1);
    float q = -1.0f;
    h.GetMomentanerHeizbedarf(-12.0f, 1, q);
    EXPECT_EQ(q, 0.0f);
    h.MonatsHeizbedarf(0, q, 1);
    EXPECT_EQ(q, 0.0f);
    EXPECT_EQ(h.GetGewinnLeistung(), 0.0f);
    ASSERT_EQ(messages().records().size(), 1u) << "the notice shows once until the option is set again";
    EXPECT_EQ(messages().records()[0].textId, 3251u);
    std::uint32_t option = 7;
    anwendung.optionen.GetLongWert(1362, option);
    EXPECT_EQ(option, 0u);
}

TEST_F(HausHeizungTest, MonthOutsideTheYearIsRefused)
{
    CHaus2& h = fuelle(u"Haus Test");
    struct Fall
    {
        const char* name;
        std::function<void()> aufruf;
        const char16_t* kontext;
    };
    float wert = 0.0f;
    const Fall faelle[] = {
        {"demand", [&] { h.GetMomentanerHeizbedarf(12, 1, wert); }, u"CHaus2::GetMomentanerHeizbedarf(2)"},
        {"negative month", [&] { h.MonatsHeizbedarf(-1, wert, 1); }, u"CHaus2::GetMomentanerHeizbedarf(2)"},
        {"flow temperature", [&] { h.MomentaneVorlaufTemp(12, 1.0f, wert, true); },
         u"CHaus2::MomentaneVorlaufTemp"},
        {"solar gain", [&] { h.getSolarGewinn(12, 7); }, u"CHaus2::getSolarGewinn(1)"},
        {"heating months", [&] { h.getSolarGewinn(0, 13); }, u"CHaus2::getSolarGewinn(2)"},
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

TEST_F(HausHeizungTest, InnerErrorsEndInTheSummaryMessage)
{
    CHaus2& h = fuelle(u"Haus Test");
    // A norm outdoor temperature at the room temperature makes the load line impossible.
    h.get(idNAT) = 20.0f;
    struct Fall
    {
        const char* name;
        std::function<void()> aufruf;
        std::vector<std::u16string> kontexte;
    };
    float wert = 0.0f;
    const Fall faelle[] = {
        {"by temperature",
         [&] { h.GetMomentanerHeizbedarf(0.0f, 1, wert); },
         {u"CHausBerechnung::Heizbedarf", u"Haus2::GetMomentanerHeizbedarf(1)"}},
        {"by month",
         [&] { h.MonatsHeizbedarf(0, wert, 1); },
         {u"CHausBerechnung::Heizbedarf", u"Haus2::GetMomentanerHeizbedarf(3)"}},
        {"flow by month",
         [&] { h.MomentaneVorlaufTemp(0, 1.0f, wert, true); },
         {u"CHausBerechnung::Heizbedarf", u"Haus2::GetMomentanerHeizbedarf(3)",
          u"Haus2::MomentaneVorlaufTemp1"}},
        {"flow by temperature",
         [&] { h.MomentaneVorlaufTemp(0.0f, 1.0f, wert, true); },
         {u"CHausBerechnung::Heizbedarf", u"Haus2::GetMomentanerHeizbedarf(1)",
          u"Haus2::MomentaneVorlaufTemp2"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(1, static_cast<int>(fall.kontexte.size()));
        EXPECT_THROW(fall.aufruf(), platform::UserException);
        ASSERT_EQ(messages().records().size(), fall.kontexte.size());
        for (std::size_t i = 0; i < fall.kontexte.size(); ++i)
            EXPECT_EQ(messages().records()[i].location, fall.kontexte[i]) << i;
    }
    // The load search gives 0 after the messages of its first yearly energy.
    messages().reset();
    messages().answer(1, 2);
    EXPECT_EQ(h.BerechneNormwaermeBedarf(20000.0f), 0.0f);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[1].location, u"Haus2::GetMomentanerHeizbedarf(3)");
    EXPECT_EQ(h.get(idNormwaermeBedarf).GetFloatVal(), 10.0f);
}

TEST_F(HausHeizungTest, DesignTemperaturesWithAndWithoutBufferStore)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idHeizVorlauf) = 40.0f;
    h.get(idHeizRuecklauf) = 30.0f;
    struct Fall
    {
        const char* name;
        int puffer;
        bool heizkreis;
        float vorlaufC;
        float ruecklaufC;
    };
    // With a buffer the heat pump runs half the 10 K spread above the circuit.
    const Fall faelle[] = {
        {"no buffer", 0, false, 40.0f, 30.0f},
        {"no buffer, circuit", 0, true, 40.0f, 30.0f},
        {"buffer, heat pump", 1, false, 45.0f, 35.0f},
        {"buffer, circuit", 1, true, 40.0f, 30.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        h.get(idHPS) = fall.puffer;
        EXPECT_NEAR(h.GetAuslegungsVorlaufTemp(fall.heizkreis), fall.vorlaufC, 1e-5); // exact halves
        EXPECT_NEAR(h.GetAuslegungsRuecklaufTemp(fall.heizkreis), fall.ruecklaufC,
                    1e-5); // single-precision rounding
    }
    // MRU completed to 24: 24 + 45 - 35 = 34 with the buffer.
    EXPECT_NEAR(h.GetMinVorlaufTemp(), 34.0f, 1e-5); // single-precision rounding
}

TEST_F(HausHeizungTest, FlowTemperatureOfTheHouse)
{
    CHaus2& h = fuelle(u"Haus Test");
    // Floor heating 35/28 °C, exponent 1.1; MRU completed to 24, so the curve
    // never falls below 24 + 35 - 28 = 31 °C.
    struct Fall
    {
        const char* name;
        float leistungKW;
        float erwartetC;
    };
    const Fall faelle[] = {
        {"design load", 10.0f, 35.0f},
        {"8.75 kW", 8.75f, 33.2853f}, // 20 + 15 x 0.875^(1/1.1)
        {"5 kW is below the minimum", 5.0f, 31.0f},
        {"no load", 0.0f, 31.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        float t = 0.0f;
        h.MomentaneVorlaufTemp(1.0f, fall.leistungKW, t, 0.0f, false, false);
        EXPECT_NEAR(t, fall.erwartetC, 1e-3); // four decimals of the hand computation
    }
    // At -8 °C the demand without gains is 10/32 x 28 = 8.75 kW.
    float t = 0.0f;
    h.MomentaneVorlaufTemp(-8.0f, 1.0f, t, false);
    EXPECT_NEAR(t, 33.2853f, 1e-3); // single-precision sums and products
    // January at -2 °C: 6.875 kW, 0.6875^(1/1.1) = 0.711; 20 + 15 x 0.7113 = 30.67, raised to 31.
    h.MomentaneVorlaufTemp(0, 1.0f, t, false);
    EXPECT_NEAR(t, 31.0f, 1e-5); // single-precision rounding
}

TEST_F(HausHeizungTest, ConstantFlowGivesTheDesignTemperatureEverywhere)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idHOK) = 1;
    for (const float tempC : {-20.0f, 0.0f, 14.0f, 25.0f}) {
        SCOPED_TRACE(tempC);
        float t = 0.0f;
        h.MomentaneVorlaufTemp(tempC, 1.0f, t, false);
        EXPECT_NEAR(t, 35.0f, 1e-6); // exact
    }
    for (int monat = 0; monat < 12; ++monat) {
        float t = 0.0f;
        h.MomentaneVorlaufTemp(monat, 1.0f, t, false);
        EXPECT_NEAR(t, 35.0f, 1e-6) << monat; // exact in single precision
    }
}

TEST_F(HausHeizungTest, FlowAboveTheDesignWarnsOnceWhenTheOptionAsks)
{
    CHaus2& h = fuelle(u"Haus Test");
    float t = 0.0f;
    // Option 1266 off: no message even above the design temperature.
    h.MomentaneVorlaufTemp(1.2f, 10.0f, t, 0.0f, false, false);
    EXPECT_NEAR(t, 37.7041f, 1e-3); // 20 + 15 x 1.2^(1/1.1)
    EXPECT_TRUE(messages().records().empty());

    anwendung.optionen.SetLongWert(1266, 1);
    h.MomentaneVorlaufTemp(1.2f, 10.0f, t, 0.0f, true, false);
    EXPECT_TRUE(messages().records().empty()) << "silent";
    messages().answer(1);
    h.MomentaneVorlaufTemp(1.2f, 10.0f, t, 0.0f, false, false);
    h.MomentaneVorlaufTemp(1.2f, 10.0f, t, 0.0f, false, false);
    ASSERT_EQ(messages().records().size(), 1u) << "warned once until the program ends";
    EXPECT_EQ(messages().records()[0].textId, 3107u);
    EXPECT_EQ(messages().records()[0].style & platform::msg::IconMask, platform::msg::IconInformation);
}

TEST_F(HausHeizungTest, HeatingExponentIsTheLargestOfTheEmittersThatAreOn)
{
    CHaus2& h = fuelle(u"Haus Test");
    struct Fall
    {
        const char* name;
        bool fb;
        bool ra;
        bool wh;
        float erwartet;
    };
    const Fall faelle[] = {
        {"floor only", true, false, false, 1.1f},
        {"floor and radiators", true, true, false, 1.3f},
        {"wall only", false, false, true, 1.1f},
        {"radiators and wall", false, true, true, 1.3f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        h.get(idFussbodenHeiz) = fall.fb;
        h.get(idRadiatorenHeiz) = fall.ra;
        h.get(idWandheizung) = fall.wh;
        EXPECT_NEAR(h.GetHeizExponent(), fall.erwartet, 1e-6); // a stored value, unchanged
    }
    h.get(idFussbodenHeiz) = false;
    h.get(idRadiatorenHeiz) = false;
    h.get(idWandheizung) = false;
    messages().answer(1);
    EXPECT_THROW(h.GetHeizExponent(), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 0u) << "the internal assertion";
}

TEST_F(HausHeizungTest, VentilationHeatOfTheHouse)
{
    CHaus2& h = fuelle(u"Haus Test");
    // Defaults HVA 325 m³/h and LWF 0.4: 0.0442 kW per kelvin; 0.221 kW is 5 K,
    // which carries 0.221 kW; plus the offset of 1 kW.
    EXPECT_NEAR(h.GetLueftungsWaerme(0.221f, 1.0f, 20.0f), 1.221f, 1e-4); // single-precision rounding
    // 2 kW would need 45 K: capped at 20 K, 0.884 kW.
    EXPECT_NEAR(h.GetLueftungsWaerme(2.0f, 0.0f, 20.0f), 0.884f, 1e-4); // single-precision rounding
}

namespace {

// The house's answers that the evaluation asks for, in a fixed order, as bit
// patterns: a buffer must not change a single bit of them.
std::vector<std::uint32_t> alleAntworten(CHaus2& h)
{
    std::vector<std::uint32_t> antworten;
    const auto merke = [&antworten](float wert) { antworten.push_back(std::bit_cast<std::uint32_t>(wert)); };
    for (int tempC = -25; tempC <= 25; tempC += 3) {
        const auto t = static_cast<float>(tempC);
        float wert = 0.0f;
        h.GetMomentanerHeizbedarf(t, 1, wert);
        merke(wert);
        h.MomentanerHeizbedarf(t, wert, 0);
        merke(wert);
        h.MomentaneVorlaufTemp(t, 1.2f, wert, true);
        merke(wert);
    }
    for (int monat = 0; monat < 12; ++monat) {
        float wert = 0.0f;
        h.MonatsHeizbedarf(monat, wert, 1);
        merke(wert);
        h.MomentaneVorlaufTemp(monat, 1.0f, wert, true);
        merke(wert);
        merke(h.GetKlimaMonatsTemp(monat));
    }
    float temps[12] = {};
    h.GetKlimaMonatsTemps(temps);
    for (const float t : temps)
        merke(t);
    merke(h.GetAuslegungsVorlaufTemp(false));
    merke(h.GetAuslegungsRuecklaufTemp(false));
    merke(h.GetMinVorlaufTemp());
    merke(h.GetHeizExponent());
    merke(h.GetJahresHeizenergie(1));
    return antworten;
}

} // namespace

TEST_F(HausHeizungTest, ABufferGivesEveryAnswerToTheLastBitAsWithout)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idGewinnIntern) = 3000u;
    h.get(idGewinnSolar) = 4000u;
    for (const int pufferSpeicher : {0, 1}) {
        SCOPED_TRACE(pufferSpeicher);
        h.get(idHPS) = pufferSpeicher;
        const std::vector<std::uint32_t> ohne = alleAntworten(h);
        std::vector<std::uint32_t> mit;
        {
            const CHaus2::CWertePuffer puffer(h);
            mit = alleAntworten(h);
            const CHaus2::CWertePuffer innen(h);
            EXPECT_EQ(alleAntworten(h), ohne) << "a buffer inside another";
        }
        EXPECT_EQ(mit, ohne);
    }
}

TEST_F(HausHeizungTest, ABufferReadsTheHousesOwnWritesAnewAndEndsWithItsScope)
{
    CHaus2& h = fuelle(u"Haus Test");
    float q = 0.0f;
    {
        const CHaus2::CWertePuffer puffer(h);
        h.GetMomentanerHeizbedarf(-12.0f, 0, q);
        EXPECT_NEAR(q, 10.0f, 1e-5); // the norm load at the norm temperature
        // The load search writes the load while it searches and restores it.
        const float gesucht = h.BerechneNormwaermeBedarf(h.GetJahresHeizenergie(1) * 2.0f);
        EXPECT_NEAR(gesucht, 20.0f, 0.15f); // the search's grid of 0.1 kW
        h.GetMomentanerHeizbedarf(-12.0f, 0, q);
        EXPECT_NEAR(q, 10.0f, 1e-5) << "the stored load again";
        h.set(idNormwaermeBedarf, CKVXVariant(12.0f), 0);
        h.GetMomentanerHeizbedarf(-12.0f, 0, q);
        EXPECT_NEAR(q, 12.0f, 1e-5) << "set inside the buffer";
    }
    // After the buffer a value changed in place counts at once.
    h.get(idNormwaermeBedarf) = 16.0f;
    h.GetMomentanerHeizbedarf(-12.0f, 0, q);
    EXPECT_NEAR(q, 16.0f, 1e-5);
    h.get(idKlimaort) = CKVXString(u"Tropen");
    EXPECT_EQ(h.GetKlimaMonatsTemp(0), 25.0f);
}

} // namespace HausHeizung_test
} // namespace haus_test
