// SPDX-License-Identifier: GPL-3.0-or-later
// Heating output, electric power, source power and COP from the performance
// tables, checked against numbers computed by hand from the rows below.
#include "model/WPumpe2.h"
#include "model/tests/model_testing.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace WPLeistung_test {

namespace {

using namespace model_testing;

// Results are linear interpolations in single precision: 1e-4 kW (or COP) is
// far below the data's three decimals and far above float rounding.
constexpr float kToleranz = 1e-4f;

// Row fields in stored order: COP 35, COP 2, source temperature, heating 35,
// heating 2, electric 35, electric 2, source 35, source 2, second flow
// temperature, maximum flow temperature, step.
std::u16string datenbank()
{
    std::u16string s;
    // Fixed-speed brine/water, stored out of order (5, -5, 0 °C).
    const std::initializer_list<std::u16string_view> sole = {
        u"6.250/4.000/5/10.000/8.800/1.600/2.200/8.464/6.688/55/62/0/",
        u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/",
        u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/"};
    s += wpAbschnitt(u"Sole 8", u"MedienTyp=0\n", sole);
    // The same rows interpolated down to 20 °C flow temperature.
    s += wpAbschnitt(u"Sole 8 VL20", u"MedienTyp=0\nMinInterpolTempVL=20\n", sole);
    // Modulating air/water: steps 1 (minimum) and 3 (maximum) at -7, 2 and 7 °C,
    // and a middle step 2 at 2 °C that neither speed uses. Stored from 7 °C on.
    s += wpAbschnitt(u"Luft mod", u"MedienTyp=1\nPHI=1\n",
                     {u"5.000/3.000/7/5.000/4.200/1.000/1.400/0/0/55/60/1/",
                      u"4.000/3.200/7/10.000/8.800/2.500/2.750/0/0/55/60/3/",
                      u"3.000/2.000/-7/3.000/2.600/1.000/1.300/0/0/55/55/1/",
                      u"2.500/2.000/-7/6.000/5.200/2.400/2.600/0/0/55/55/3/",
                      u"4.000/2.500/2/4.000/3.500/1.000/1.400/0/0/55/58/1/",
                      u"3.750/2.500/2/6.000/5.000/1.600/2.000/0/0/55/58/2/",
                      u"3.200/2.500/2/8.000/7.000/2.500/2.800/0/0/55/58/3/"});
    // One step only: the minimum- and maximum-speed outputs are equal.
    const std::initializer_list<std::u16string_view> eineStufe = {
        u"3.200/2.500/-7/4.000/3.500/1.250/1.400/2.800/2.156/55/55/1/",
        u"4.000/3.000/7/6.000/5.400/1.500/1.800/4.560/3.672/55/60/1/"};
    s += wpAbschnitt(u"Luft eine Stufe", u"MedienTyp=1\nPHI=1\n", eineStufe);
    s += wpAbschnitt(u"Luft fest", u"MedienTyp=1\n", eineStufe);
    // Modulating exhaust air at 20 °C room air; the step is the volume flow.
    // Low side: 1.0 and 1.4 kW; high side: 2.0 and 3.0 kW.
    s += wpAbschnitt(u"Abluft mod", u"MedienTyp=4\nPHI=1\n",
                     {u"2.500/2.000/20/1.000/0.900/0.400/0.450/0/0/55/55/100/",
                      u"2.800/2.000/20/1.400/1.200/0.500/0.600/0/0/55/55/200/",
                      u"2.500/2.000/20/2.000/1.800/0.800/0.900/0/0/55/55/100/",
                      u"3.000/2.250/20/3.000/2.700/1.000/1.200/0/0/55/55/200/"});
    // Fixed-speed brine/water units whose lines fall below 0 when extrapolated
    // to -10 °C (35 °C flow): "Sole steil" source power 2.0 - 3.0 = -1.0 kW with
    // a flat electric power of 1.5 kW; "Sole el" electric power 0.5 - 1.0 =
    // -0.5 kW with a source power of 4.0 - 1.0 = 3.0 kW.
    s += wpAbschnitt(u"Sole steil", u"MedienTyp=0\n",
                     {u"2.333/1.500/-5/3.500/3.000/1.500/2.000/2.000/1.000/55/58/0/",
                      u"4.333/3.000/0/6.500/6.000/1.500/2.000/5.000/4.000/55/60/0/"});
    s += wpAbschnitt(u"Sole el", u"MedienTyp=0\n",
                     {u"9.000/4.000/-5/4.500/4.000/0.500/1.000/4.000/3.000/55/58/0/",
                      u"4.333/3.000/0/6.500/6.000/1.500/2.000/5.000/4.000/55/60/0/"});
    // Exhaust air whose low side loses electric power with the flow: 0.4 kW at
    // 100 m³/h, 0.1 kW at 200 m³/h (heating 1.0 and 1.4 kW); high side as above.
    s += wpAbschnitt(u"Abluft steil", u"MedienTyp=4\nPHI=1\n",
                     {u"2.500/2.000/20/1.000/0.900/0.400/0.450/0/0/55/55/100/",
                      u"2.800/2.000/20/1.400/1.200/0.100/0.200/0/0/55/55/200/",
                      u"2.500/2.000/20/2.000/1.800/0.800/0.900/0/0/55/55/100/",
                      u"3.000/2.250/20/3.000/2.700/1.000/1.200/0/0/55/55/200/"});
    // One valid row only: every query fails the table check.
    s += wpAbschnitt(u"Sole eine Zeile", u"MedienTyp=0\n",
                     {u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/"});
    // The smallest output at the largest flow is not below the largest at the smallest.
    s += wpAbschnitt(u"Abluft kaputt", u"MedienTyp=4\nPHI=1\n",
                     {u"2.500/2.000/20/1.000/0.900/0.400/0.450/0/0/55/55/100/",
                      u"2.500/2.000/20/2.000/1.800/0.800/0.900/0/0/55/55/200/"});
    return s;
}

class WPLeistungTest : public DatenTest
{
protected:
    void SetUp() override
    {
        oeffne(datenbank(), u"", Texte::ohne);
        installiere(m_anwendung);
    }

    CWPumpe2& wp(std::u16string_view name)
    {
        auto& p = m_wps.emplace_back(std::make_unique<CWPumpe2>());
        CKVXdatenProvider::get().fill(*p, S(name));
        return *p;
    }

    WaermepumpenAnwendung m_anwendung;
    std::vector<std::unique_ptr<CWPumpe2>> m_wps;
};

struct Fall
{
    const char* name;
    int art;
    float quellTempC;
    float vorlaufTempC;
    float soll;
    // The heating circuit; 35/25 has the table's spread of 10 K: no correction.
    float kreisVorlaufC = 35.0f;
    float kreisRuecklaufC = 25.0f;
    float abluftVolumenstrom = -1.0f;
    float heizLast = -1.0f;
};

void pruefe(CWPumpe2& w, const Fall& f)
{
    SCOPED_TRACE(f.name);
    float wert = -1.0f;
    w.Leistung(f.art, f.quellTempC, f.vorlaufTempC, f.kreisVorlaufC, f.kreisRuecklaufC, wert,
               f.abluftVolumenstrom, f.heizLast);
    EXPECT_NEAR(wert, f.soll, kToleranz);
}

TEST_F(WPLeistungTest, FixedSpeedUnit)
{
    CWPumpe2& sole = wp(u"Sole 8");
    // Rows at -5 / 0 / 5 °C: heating 35 6.0 / 7.5 / 10.0, heating 55 5.0 / 6.6 / 8.8,
    // electric 35 1.5 / 1.5 / 1.6, electric 55 2.0 / 2.2 / 2.2, COP 35 4 / 5 / 6.25,
    // COP 55 2.5 / 3 / 4, source 35 4.56 / 6.06 / 8.464.
    const Fall faelle[] = {
        {"heating on a row at 35 °C", 1, 0.0f, 35.0f, 7.5f},
        // Sorted rows: halfway between -5 and 0 °C, 6.0 + 0.5 x 1.5. Unsorted
        // rows would have used -5 and 5 °C and given 7.0.
        {"heating between rows", 1, -2.5f, 35.0f, 6.75f},
        // At 45 °C: -5 °C row 5.5, 0 °C row 7.05; halfway 6.275.
        {"heating between rows and flow temperatures", 1, -2.5f, 45.0f, 6.275f},
        // 0 °C row at 30 °C: 7.5 + 5 x 0.045 = 7.725; 25 °C counts as value 386 (30 °C).
        {"flow temperature below value 386", 1, 0.0f, 25.0f, 7.725f},
        {"flow temperature at value 386", 1, 0.0f, 30.0f, 7.725f},
        // Above the second flow temperature the line goes on: 7.5 - 30 x 0.045 = 6.15.
        {"flow temperature above the second one", 1, 0.0f, 65.0f, 6.15f},
        // At 45 °C: 0 °C row 1.85, 5 °C row 1.9; halfway 1.875.
        {"electric power", 2, 2.5f, 45.0f, 1.875f},
        // At 45 °C: 0 °C row 4.0, 5 °C row 5.125; halfway 4.5625.
        {"COP", 4, 2.5f, 45.0f, 4.5625f},
        {"source power on a row", 0, 5.0f, 35.0f, 8.464f},
        // Below the table from the -5 and 0 °C rows: 6.0 - 1 x 1.5 = 4.5.
        {"extrapolated below the table", 1, -10.0f, 35.0f, 4.5f},
        // Above the table within value 387 + 0.1 (10.1 °C): 7.5 + 1.6 x 2.5 = 11.5.
        {"extrapolated above the table", 1, 8.0f, 35.0f, 11.5f},
        // Above 10.1 °C: calculated at value 387, 10 °C: 7.5 + 2 x 2.5 = 12.5.
        {"clamped to value 387", 1, 15.0f, 35.0f, 12.5f},
    };
    for (const Fall& f : faelle)
        pruefe(sole, f);
}

TEST_F(WPLeistungTest, UnitCountMultipliesEverythingButTheCOP)
{
    CWPumpe2& sole = wp(u"Sole 8");
    sole.SetAnzahl(2);
    const Fall faelle[] = {
        {"heating on a row, two units", 1, 0.0f, 35.0f, 15.0f},
        {"electric power, two units", 2, 2.5f, 45.0f, 3.75f},
        {"COP is not multiplied", 4, 2.5f, 45.0f, 4.5625f},
    };
    for (const Fall& f : faelle)
        pruefe(sole, f);
    float cop = sole.GetLeistungszahl(2.5f, 45.0f, 35.0f, 25.0f, -1.0f, -1.0f);
    EXPECT_NEAR(cop, 4.5625f, kToleranz);
}

TEST_F(WPLeistungTest, CorrectionForTheSpreadOfTheHeatingCircuit)
{
    CWPumpe2& sole = wp(u"Sole 8");
    // Circuit 35/30: spread 5 K against the table's 10 K.
    // k = 1 / ((5 - 10) x 0.0103 + 1) = 1 / 0.9485 = 1.0542963.
    const float k = 1.0f / 0.9485f;
    Fall faelle[] = {
        {"electric power times k", 2, 0.0f, 35.0f, 1.5f * k, 35.0f, 30.0f},
        // Source power less (k - 1) x electric power: 6.06 - 0.0542963 x 1.5.
        {"source power", 0, 0.0f, 35.0f, 6.06f - (k - 1.0f) * 1.5f, 35.0f, 30.0f},
        {"heating output is not corrected", 1, 0.0f, 35.0f, 7.5f, 35.0f, 30.0f},
        {"COP is not corrected", 4, 0.0f, 35.0f, 5.0f, 35.0f, 30.0f},
        // A flow of 25 °C counts as 30 °C, for the source power (6.06 + 5 x 0.0786
        // = 6.453) and for the electric power of the correction (1.5 - 5 x 0.035 = 1.325).
        {"source power below 30 °C", 0, 0.0f, 25.0f, 6.453f - (k - 1.0f) * 1.325f, 35.0f, 30.0f},
        {"spread equal to the table's: k = 1", 2, 0.0f, 35.0f, 1.5f, 40.0f, 30.0f},
    };
    for (const Fall& f : faelle)
        pruefe(sole, f);

    // With value 386 at 20 °C the source power is taken at 25 °C (6.06 + 10 x
    // 0.0786 = 6.846), the electric power of the correction still at 30 °C (1.325).
    pruefe(wp(u"Sole 8 VL20"), {"correction at 30 °C for a lower flow", 0, 0.0f, 25.0f,
                                6.846f - (k - 1.0f) * 1.325f, 35.0f, 30.0f});

    // The heating output stays source power plus electric power.
    float quelle = 0.0f;
    float el = 0.0f;
    sole.Leistung(0, 0.0f, 35.0f, 35.0f, 30.0f, quelle, -1.0f, -1.0f);
    sole.Leistung(2, 0.0f, 35.0f, 35.0f, 30.0f, el, -1.0f, -1.0f);
    EXPECT_NEAR(quelle + el, 6.06f + 1.5f, kToleranz);

    // Without correction the spread does not matter.
    float ohne = 0.0f;
    sole.LeistungOhneKorr(2, 0.0f, 35.0f, ohne, -1.0f, -1.0f);
    EXPECT_NEAR(ohne, 1.5f, kToleranz);

    // Air units get no correction of the source power (4.56 kW in the 7 °C
    // row), only of the electric power (1.5 kW x k).
    CWPumpe2& luft = wp(u"Luft fest");
    pruefe(luft, {"air unit: source power", 0, 7.0f, 35.0f, 4.56f, 35.0f, 30.0f});
    pruefe(luft, {"air unit: electric power", 2, 7.0f, 35.0f, 1.5f * k, 35.0f, 30.0f});
}

TEST_F(WPLeistungTest, FixedSpeedErrors)
{
    CWPumpe2& sole = wp(u"Sole 8");
    float wert = -1.0f;
    auto gezeigt =
        erwarteFehler({3162, 3122}, [&] { sole.Leistung(3, 0.0f, 35.0f, 35.0f, 25.0f, wert, -1, -1); });
    EXPECT_EQ(gezeigt.at(0).location, u"CWPumpe2::GetLeistung");
    EXPECT_EQ(gezeigt.at(1).location, u"WPumpe2::Leistung");
    EXPECT_EQ(wert, 0.0f);

    gezeigt = erwarteFehler({3162, 3122}, [&] { sole.LeistungOhneKorr(3, 0.0f, 35.0f, wert, -1, -1); });
    EXPECT_EQ(gezeigt.at(1).location, u"WPumpe2::LeistungOhneKorr");

    gezeigt = erwarteFehler({3105, 3122}, [&] { sole.Leistung(1, NAN, 35.0f, 35.0f, 25.0f, wert, -1, -1); });
    EXPECT_EQ(wert, 0.0f);

    CWPumpe2& mod = wp(u"Luft mod");
    CWPDatenArray zeilen;
    mod.GetGueltigeLeistDaten(zeilen);
    gezeigt = erwarteFehler({3122}, [&] { mod.GetLeistung(1, 0.0f, 35.0f, zeilen, wert); });
    EXPECT_EQ(gezeigt.at(0).location, u"CWPumpe2::GetLeistung(istInverterWP)");
}

TEST_F(WPLeistungTest, WarningsOfTheFixedSpeedModelFollowOption1265)
{
    CWPumpe2& sole = wp(u"Sole 8");
    m_anwendung.optionen.SetLongWert(1265, 1);
    // Clamped: 3128 at 15 °C, then 3129 for the repeat at 10 °C.
    messages().answer(msg::AnswerYes, 2);
    float wert = 0.0f;
    sole.LeistungOhneKorr(1, 15.0f, 35.0f, wert, -1.0f, -1.0f);
    EXPECT_NEAR(wert, 12.5f, kToleranz);
    ASSERT_GE(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3128u);
    EXPECT_EQ(messages().records()[1].textId, 3129u);
}

TEST_F(WPLeistungTest, ModulatingAirUnit)
{
    CWPumpe2& luft = wp(u"Luft mod");
    // At 2 °C and 35 °C: minimum speed 4.0 kW / 1.0 kW / COP 4.0, maximum speed
    // 8.0 kW / 2.5 kW / COP 3.2. The middle step (6.0 kW) is not used.
    // Between them by the demand x: V = Vmax - (8 - x) x (Vmax - Vmin) / 4.
    const Fall faelle[] = {
        {"no demand given (0): the mean speed", 1, 2.0f, 35.0f, 6.0f, 35, 25, -1, 0.0f},
        {"demand below -999: the maximum speed", 1, 2.0f, 35.0f, 8.0f, 35, 25, -1, -1000.0f},
        {"demand between the speeds", 1, 2.0f, 35.0f, 5.0f, 35, 25, -1, 5.0f},
        {"demand below the minimum speed", 1, 2.0f, 35.0f, 4.0f, 35, 25, -1, 2.0f},
        {"demand above the maximum speed", 1, 2.0f, 35.0f, 8.0f, 35, 25, -1, 20.0f},
        // 2.5 - 3 x 1.5 / 4 = 1.375.
        {"electric power at 5 kW", 2, 2.0f, 35.0f, 1.375f, 35, 25, -1, 5.0f},
        // 3.2 - 3 x (-0.8) / 4 = 3.8.
        {"COP at 5 kW", 4, 2.0f, 35.0f, 3.8f, 35, 25, -1, 5.0f},
        // Electric power at 6 kW (the mean): 2.5 - 2 x 1.5 / 4 = 1.75.
        {"electric power without demand", 2, 2.0f, 35.0f, 1.75f, 35, 25, -1, 0.0f},
        // Maximum speed at 45 °C: 8.0 - 10 x 0.05 = 7.5.
        {"maximum speed at 45 °C", 1, 2.0f, 45.0f, 7.5f, 35, 25, -1, -1000.0f},
        // Halfway between -7 and 2 °C is -2.5 °C: minimum 3.0 + 0.5 x 1.0 = 3.5,
        // maximum 6.0 + 0.5 x 2.0 = 7.0.
        {"between source temperatures, maximum", 1, -2.5f, 35.0f, 7.0f, 35, 25, -1, -1000.0f},
        {"between source temperatures, mean", 1, -2.5f, 35.0f, 5.25f, 35, 25, -1, 0.0f},
        // Electric: minimum 1.0, maximum 2.4 + 0.5 x 0.1 = 2.45; 2.45 - 2 x 1.45 / 3.5.
        {"between source temperatures, electric", 2, -2.5f, 35.0f, 2.45f - 2.0f * 1.45f / 3.5f, 35, 25, -1,
         5.0f},
        // Below the table from the -7 and 2 °C rows: maximum 6 - 3/9 x 2.
        {"below the table", 1, -10.0f, 35.0f, 6.0f - 2.0f / 3.0f, 35, 25, -1, -1000.0f},
        // Above the table within 10.1 °C from the 2 and 7 °C rows: 8 + 7/5 x 2.
        {"above the table", 1, 9.0f, 35.0f, 10.8f, 35, 25, -1, -1000.0f},
        // Clamped to 10 °C: 8 + 8/5 x 2.
        {"clamped to value 387", 1, 15.0f, 35.0f, 11.2f, 35, 25, -1, -1000.0f},
        // Electric power corrected: 1.375 x k with k = 1 / 0.9485.
        {"electric power corrected", 2, 2.0f, 35.0f, 1.375f / 0.9485f, 35, 30, -1, 5.0f},
    };
    for (const Fall& f : faelle)
        pruefe(luft, f);

    float wert = -1.0f;
    const auto gezeigt =
        erwarteFehler({3101, 3122}, [&] { luft.Leistung(1, 2.0f, 35.0f, 35, 25, wert, -1, -1.0f); });
    EXPECT_EQ(gezeigt.at(0).location, u"CWPumpe2::GetLeistungInvLuft(HL)");
    EXPECT_EQ(wert, 0.0f);

    EXPECT_NEAR(luft.getTHL(), 6.0f, kToleranz); // the mean speed at 2 °C / 35 °C
    EXPECT_NEAR(luft.getELL(), 1.75f, kToleranz);
}

TEST_F(WPLeistungTest, ModulatingUnitWithEqualOutputsIsComputedAsAFixedSpeedUnit)
{
    CWPumpe2& mod = wp(u"Luft eine Stufe");
    CWPumpe2& fest = wp(u"Luft fest");
    // Halfway between -7 and 7 °C: heating 4 + 0.5 x 2 = 5.0, electric
    // 1.25 + 0.5 x 0.25 = 1.375, COP 3.2 + 0.5 x 0.8 = 3.6; whatever the demand.
    struct Soll
    {
        int art;
        float wert;
    };
    const Soll soll[] = {{1, 5.0f}, {2, 1.375f}, {4, 3.6f}};
    for (const Soll& s : soll) {
        for (float heizLast : {-1000.0f, 0.0f, 3.0f, 9.0f}) {
            SCOPED_TRACE(testing::Message() << "type " << s.art << ", demand " << heizLast);
            float wert = -1.0f;
            mod.Leistung(s.art, 0.0f, 35.0f, 35.0f, 25.0f, wert, -1.0f, heizLast);
            EXPECT_TRUE(std::isfinite(wert));
            EXPECT_NEAR(wert, s.wert, kToleranz);
            float wertFest = -1.0f;
            fest.Leistung(s.art, 0.0f, 35.0f, 35.0f, 25.0f, wertFest, -1.0f, heizLast);
            EXPECT_NEAR(wert, wertFest, kToleranz);
        }
    }
}

TEST_F(WPLeistungTest, ModulatingExhaustAirUnit)
{
    CWPumpe2& abluft = wp(u"Abluft mod");
    // At 150 m³/h halfway between the 100 and 200 m³/h rows: low side heating
    // 1.2 kW, electric 0.45 kW, COP 2.65; high side 2.5 kW, 0.9 kW, COP 2.75.
    const Fall faelle[] = {
        {"demand between the sides", 1, 20.0f, 35.0f, 2.0f, 35, 25, 150.0f, 2.0f},
        {"demand 0: the low side", 1, 20.0f, 35.0f, 1.2f, 35, 25, 150.0f, 0.0f},
        {"demand above the high side", 1, 20.0f, 35.0f, 2.5f, 35, 25, 150.0f, 5.0f},
        // 0.9 - 0.5 x 0.45 / 1.3.
        {"electric power", 2, 20.0f, 35.0f, 0.9f - 0.5f * 0.45f / 1.3f, 35, 25, 150.0f, 2.0f},
        // 2.75 - 0.5 x 0.1 / 1.3.
        {"COP", 4, 20.0f, 35.0f, 2.75f - 0.5f * 0.1f / 1.3f, 35, 25, 150.0f, 2.0f},
        {"on a row's flow", 1, 20.0f, 35.0f, 3.0f, 35, 25, 200.0f, 9.0f},
        // Above the largest flow, extrapolated: high side 2.0 + 1.5 x 1.0 = 3.5.
        {"above the largest flow", 1, 20.0f, 35.0f, 3.5f, 35, 25, 250.0f, 9.0f},
        {"no flow given: 0 without a message", 1, 20.0f, 35.0f, 0.0f, 35, 25, -1.0f, 2.0f},
        {"no demand given: 0 without a message", 1, 20.0f, 35.0f, 0.0f, 35, 25, 150.0f, -1.0f},
    };
    for (const Fall& f : faelle)
        pruefe(abluft, f);

    float wert = -1.0f;
    auto gezeigt =
        erwarteFehler({3101, 3122}, [&] { abluft.Leistung(1, 20.0f, 35.0f, 35, 25, wert, 0.0f, 2.0f); });
    EXPECT_EQ(gezeigt.at(0).location, u"CWPumpe2::GetLeistungInvAbluft(VS)");
    EXPECT_EQ(wert, 0.0f);

    CWPDatenArray zeilen;
    abluft.GetGueltigeLeistDaten(zeilen);
    gezeigt =
        erwarteFehler({3101}, [&] { abluft.GetLeistungInvAbluft(1, 150.0f, 35.0f, -1.0f, zeilen, wert); });
    EXPECT_EQ(gezeigt.at(0).location, u"CWPumpe2::GetLeistungInvAbluft(HL)");

    CWPumpe2& kaputt = wp(u"Abluft kaputt");
    gezeigt =
        erwarteFehler({3122, 3122}, [&] { kaputt.Leistung(1, 20.0f, 35.0f, 35, 25, wert, 150.0f, 2.0f); });
    EXPECT_EQ(gezeigt.at(0).location, u"CWPumpe2::GetLeistungInvAbluft(GHL)");

    EXPECT_EQ(abluft.getTHL(), 0.0f) << "the rating point gives no flow";
}

TEST_F(WPLeistungTest, NoOperationOfTheOutputModelGivesLessThanZero)
{
    // The correction's k for a circuit 35/30 (spread 5 K, table 10 K):
    // 1 / 0.9485; for 70/20 (spread 50 K): 1 / (40 x 0.0103 + 1) = 1 / 1.412.
    const float k5 = 1.0f / 0.9485f;
    const float k50 = 1.0f / 1.412f;
    struct Row
    {
        const char* name;
        const char16_t* wp;
        // Calls one operation of the output model with the unit's valid rows.
        std::function<float(CWPumpe2&, const CWPDatenArray&)> call;
        float soll;
    };
    const auto modell = [](int art, float quellTempC) {
        return [=](CWPumpe2& w, const CWPDatenArray& zeilen) {
            float wert = -1.0f;
            w.GetLeistung(art, quellTempC, 35.0f, zeilen, wert);
            return wert;
        };
    };
    const auto luft = [](int art, float quellTempC, float heizLast) {
        return [=](CWPumpe2& w, const CWPDatenArray& zeilen) {
            float wert = -1.0f;
            w.GetLeistungInvLuft(art, quellTempC, 35.0f, heizLast, zeilen, wert);
            return wert;
        };
    };
    const auto abluft = [](int art, float volumenstrom, float heizLast) {
        return [=](CWPumpe2& w, const CWPDatenArray& zeilen) {
            float wert = -1.0f;
            w.GetLeistungInvAbluft(art, volumenstrom, 35.0f, heizLast, zeilen, wert);
            return wert;
        };
    };
    const auto korrektur = [](float kreisVorlaufC, float kreisRuecklaufC, float wert) {
        return [=](CWPumpe2& w, const CWPDatenArray& zeilen) {
            float korrigiert = wert;
            w.Korrektur(0, -10.0f, 35.0f, zeilen, kreisVorlaufC, kreisRuecklaufC, korrigiert, -1.0f, -1.0f);
            return korrigiert;
        };
    };
    const auto leistung = [](int art, float kreisVorlaufC, float kreisRuecklaufC) {
        return [=](CWPumpe2& w, const CWPDatenArray&) {
            float wert = -1.0f;
            w.Leistung(art, -10.0f, 35.0f, kreisVorlaufC, kreisRuecklaufC, wert, -1.0f, -1.0f);
            return wert;
        };
    };
    const Row rows[] = {
        // 2.0 - 1 x 3.0 = -1.0 kW.
        {"fixed speed: source power below 0", u"Sole steil", modell(0, -10.0f), 0.0f},
        {"fixed speed: heating output 3.5 - 3.0", u"Sole steil", modell(1, -10.0f), 0.5f},
        {"fixed speed: electric power below 0", u"Sole el", modell(2, -10.0f), 0.0f},
        // Below the table from the -7 and 2 °C rows, 33 K below -7 °C: maximum
        // speed 6.0 - 33/9 x 2.0 = -1.33 kW, COP 2.5 - 33/9 x 0.7 = -0.07.
        {"modulating air: heating output below 0", u"Luft mod", luft(1, -40.0f, -1000.0f), 0.0f},
        {"modulating air: COP below 0", u"Luft mod", luft(4, -40.0f, -1000.0f), 0.0f},
        // At 300 m³/h: low side heating 1.0 + 2 x 0.4 = 1.8 kW, electric 0.4 - 2 x
        // 0.3 = -0.2 kW; high side 2.0 + 2 x 1.0 = 4.0 kW and 0.8 + 2 x 0.2 = 1.2 kW.
        // Demand 0 runs the low side: -0.2 kW.
        {"exhaust air: electric power below 0", u"Abluft steil", abluft(2, 300.0f, 0.0f), 0.0f},
        {"exhaust air: electric power of the high side", u"Abluft steil", abluft(2, 300.0f, 9.0f), 1.2f},
        // A source power of 0 less (k - 1) x 1.5 kW with k above 1.
        {"correction below 0", u"Sole steil", korrektur(35.0f, 30.0f, 0.0f), 0.0f},
        // The electric power of the correction is 0, not -0.5 kW: 3.0 stays.
        {"correction with an electric power of 0", u"Sole el", korrektur(35.0f, 30.0f, 3.0f), 3.0f},
        // The model's source power is 0, not -1.0 kW, before the correction adds
        // (1 - k) x 1.5 kW = 0.437677 kW for k below 1.
        {"corrected source power from a model value of 0", u"Sole steil", leistung(0, 70.0f, 20.0f),
         (1.0f - k50) * 1.5f},
        {"source power corrected with an electric power of 0", u"Sole el", leistung(0, 35.0f, 30.0f), 3.0f},
        // -1.0 kW and (k - 1) x 1.5 kW below 0 either way.
        {"corrected source power stays 0", u"Sole steil", leistung(0, 35.0f, 30.0f), 0.0f},
        {"corrected electric power", u"Sole steil", leistung(2, 35.0f, 30.0f), 1.5f * k5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWPumpe2& w = wp(row.wp);
        CWPDatenArray zeilen;
        w.GetGueltigeLeistDaten(zeilen);
        EXPECT_NEAR(row.call(w, zeilen), row.soll, kToleranz);
    }
}

TEST_F(WPLeistungTest, OutputWithTheHousesValues)
{
    // The house: 150 m³/h of exhaust air and a demand of 5 kW.
    constexpr float kAbluft = 150.0f;
    CWPumpe2& sole = wp(u"Sole 8");
    CWPumpe2& luft = wp(u"Luft mod");
    CWPumpe2& abluft = wp(u"Abluft mod");

    float wert = -1.0f;
    // A fixed-speed unit needs no house: its values stay not given.
    sole.Leistung(1, 0.0f, 35.0f, 35.0f, 25.0f, wert, -1.0f, -1.0f);
    EXPECT_NEAR(wert, 7.5f, kToleranz);
    float ohneHaus = 0.0f;
    float nichtGegeben = -1.0f;
    sole.LeistungOhneKorrOhneHaus(1, 0.0f, 35.0f, ohneHaus);
    sole.LeistungOhneKorr(1, 0.0f, 35.0f, nichtGegeben, -1.0f, -1.0f);
    EXPECT_GT(ohneHaus, 0.0f);
    EXPECT_EQ(ohneHaus, nichtGegeben);

    // A modulating unit without the house's values: 0 without a message.
    wert = -1.0f;
    luft.LeistungOhneKorrOhneHaus(1, 2.0f, 35.0f, wert);
    EXPECT_EQ(wert, 0.0f);
    EXPECT_EQ(luft.GetLeistungszahlOhneKorr(2.0f, 35.0f), 0.0f);

    // The house's demand of the month (5 kW) sets the speed.
    luft.Leistung(2, 2.0f, 35.0f, 35.0f, 25.0f, wert, kAbluft, 5.0f);
    EXPECT_NEAR(wert, 1.375f, kToleranz);
    float leistungszahl = 0.0f;
    luft.LeistungOhneKorr(wlaLeistungszahl, 2.0f, 35.0f, leistungszahl, kAbluft, 5.0f);
    EXPECT_NEAR(leistungszahl, 3.8f, kToleranz);
    luft.LeistungOhneKorr(1, 2.0f, 35.0f, wert, kAbluft, 5.0f);
    EXPECT_NEAR(wert, 5.0f, kToleranz);

    // Exhaust air: 150 m³/h and a demand of 2 kW.
    abluft.Leistung(1, 20.0f, 35.0f, 35.0f, 25.0f, wert, kAbluft, 2.0f);
    EXPECT_NEAR(wert, 2.0f, kToleranz);
}

// Every answer of the output model, in a fixed order, as bit patterns: a
// buffer must not change a single bit of them.
std::vector<std::uint32_t> alleAntworten(CWPumpe2& w)
{
    std::vector<std::uint32_t> antworten;
    const float abluft = w.IstAbluftWP() ? 150.0f : -1.0f;
    for (const int art : {0, 1, 2, 4})
        for (const float quellTempC : {-10.0f, -7.0f, -2.5f, 0.0f, 2.5f, 8.0f, 15.0f, 20.0f})
            for (const float vorlaufTempC : {25.0f, 35.0f, 45.0f, 65.0f})
                for (const float heizLast : {1.5f, 5.0f}) {
                    float wert = -1.0f;
                    w.Leistung(art, quellTempC, vorlaufTempC, 35.0f, 28.0f, wert, abluft, heizLast);
                    antworten.push_back(std::bit_cast<std::uint32_t>(wert));
                    w.LeistungOhneKorr(art, quellTempC, vorlaufTempC, wert, abluft, heizLast);
                    antworten.push_back(std::bit_cast<std::uint32_t>(wert));
                }
    for (const float quellTempC : {-10.0f, 0.0f, 2.5f, 15.0f})
        antworten.push_back(std::bit_cast<std::uint32_t>(w.getMVT(quellTempC)));
    CWPDatenArray gueltige;
    w.GetGueltigeLeistDaten(gueltige);
    antworten.push_back(static_cast<std::uint32_t>(gueltige.GetSize()));
    antworten.push_back(w.istInverterWP() ? 1u : 0u);
    return antworten;
}

TEST_F(WPLeistungTest, ABufferGivesEveryAnswerToTheLastBitAsWithout)
{
    for (const std::u16string_view name : {u"Sole 8", u"Sole 8 VL20", u"Sole steil", u"Luft mod",
                                           u"Luft eine Stufe", u"Luft fest", u"Abluft mod"}) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        CWPumpe2& w = wp(name);
        const std::vector<std::uint32_t> ohne = alleAntworten(w);
        std::vector<std::uint32_t> mit;
        {
            const CWPumpe2::CWertePuffer puffer(w);
            mit = alleAntworten(w);
            // A buffer inside another changes nothing either.
            const CWPumpe2::CWertePuffer innen(w);
            EXPECT_EQ(alleAntworten(w), ohne);
        }
        EXPECT_EQ(mit, ohne);
        EXPECT_EQ(alleAntworten(w), ohne) << "after the buffer";
    }
}

TEST_F(WPLeistungTest, ABufferOverAFaultyTableReportsEveryQueryAsWithout)
{
    CWPumpe2& w = wp(u"Sole eine Zeile");
    const CWPumpe2::CWertePuffer puffer(w);
    for (int wiederholung = 0; wiederholung < 2; ++wiederholung) {
        float wert = -1.0f;
        const auto gezeigt =
            erwarteFehler({3131, 3122}, [&] { w.Leistung(1, 0.0f, 35.0f, 35.0f, 25.0f, wert, -1, -1); });
        EXPECT_EQ(gezeigt.at(1).location, u"WPumpe2::Leistung");
        EXPECT_EQ(wert, 0.0f);
    }
}

TEST_F(WPLeistungTest, ValuesAndRowsChangedOutsideABufferAreReadAnew)
{
    CWPumpe2& w = wp(u"Sole 8");
    // Circuit 35/30 against the table's spread of 10 K: k = 1 / 0.9485.
    float wert = 0.0f;
    {
        const CWPumpe2::CWertePuffer puffer(w);
        w.Leistung(2, 0.0f, 35.0f, 35.0f, 30.0f, wert, -1.0f, -1.0f);
        EXPECT_NEAR(wert, 1.5f / 0.9485f, kToleranz);
    }
    // A spread of 5 K in the table: no correction any more.
    w.get(idTempDiffVerfluess) = 5.0f;
    w.Leistung(2, 0.0f, 35.0f, 35.0f, 30.0f, wert, -1.0f, -1.0f);
    EXPECT_NEAR(wert, 1.5f, kToleranz);

    // Rows loaded anew while a buffer lives replace the buffer's rows: the
    // steep unit gives 6.5 kW at 0 °C where "Sole 8" gives 7.5 kW.
    const CWPumpe2::CWertePuffer puffer(w);
    w.Leistung(1, 0.0f, 35.0f, 35.0f, 25.0f, wert, -1.0f, -1.0f);
    EXPECT_NEAR(wert, 7.5f, kToleranz);
    CKVXdatenProvider::get().fill(w, S(u"Sole steil"));
    w.Leistung(1, 0.0f, 35.0f, 35.0f, 25.0f, wert, -1.0f, -1.0f);
    EXPECT_NEAR(wert, 6.5f, kToleranz);
}

} // namespace

} // namespace WPLeistung_test
