// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AuslegungsTemp.h"

#include "engine/tests/dim_testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace AuslegungsTemp_test {

namespace {

using namespace dim_testing;

// The heat below d that the heat pump leaves: 200 kWh for every kelvin above
// -20 °C (0 at -20 °C, 2600 at -7 °C, 6400 at 12 °C).
float unterGrenze(int d)
{
    return d < -20 ? 0.0f : 200.0f * static_cast<float>(d + 20);
}

TEST(AuslegungsTemp, YearlyDemand)
{
    const float heiz[12] = {2.0f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    const float ww[12] = {150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150.5f};
    // 12 kW-months x 720 h = 8640 kWh; hot water 1800.5, truncated
    CJahresBedarf b = BerechneJahresBedarf(heiz, ww, 1);
    EXPECT_EQ(b.heizKWh, 8640u);
    EXPECT_EQ(b.wwKWh, 1800u);
    EXPECT_EQ(b.summe(), 10440u);
    // hot water not by the heat pump: the heating demand alone
    b = BerechneJahresBedarf(heiz, ww, 2);
    EXPECT_EQ(b.wwKWh, 0u);
    EXPECT_EQ(b.summe(), 8640u);

    messages().reset();
    float kaputt[12] = {};
    kaputt[3] = -1.0f;
    erwarteFehler({{3105, u"CDlgCalcDPT::OnInitDialog"}}, [&] { BerechneJahresBedarf(kaputt, ww, 1); });
    kaputt[3] = std::numeric_limits<float>::quiet_NaN();
    erwarteFehler({{3105, u"CDlgCalcDPT::OnInitDialog"}}, [&] { BerechneJahresBedarf(kaputt, ww, 1); });
    kaputt[3] = 1.0e30f;
    erwarteFehler({{3105, u"CDlgCalcDPT::OnInitDialog"}}, [&] { BerechneJahresBedarf(kaputt, ww, 1); });
}

// Heating 10000 kWh and hot water 2000 kWh a year (S = 12000); the hot water
// below d is 2000/10000 = 0.2 of the heating below d, so the test is
// trunc(W + 1.2 x 200 x (d + 20)) >= 12000.
TEST(AuslegungsTemp, DesignPointFromTheWantedCoverage)
{
    const testing_support::ShippedTexts texte;
    struct Fall
    {
        const char* name;
        unsigned int heiz, ww;
        int vorgabe;
        unsigned int kWh, prozent;
        int start;
        std::optional<int> soll;
        unsigned int meldung; // 0: none
    };
    const Fall faelle[] = {
        // 1.2 x 200 x (d + 20) >= 3000: d >= -7.5; -8 gives 11880, -7 gives 12120
        {"9000 kWh wanted", 10000, 2000, 0, 9000, 0, -15, -7, 0},
        // W = S: the start temperature itself
        {"100 percent", 10000, 2000, 1, 0, 100, -15, -15, 0},
        // W = 6000: 240 x (d + 20) >= 6000, d >= 5
        {"50 percent", 10000, 2000, 1, 0, 50, -15, 5, 0},
        // without hot water S = 10000: 200 x (d + 20) >= 1000, d >= -15
        {"no hot water", 10000, 0, 0, 9000, 0, -17, -15, 0},
        {"more than the yearly demand", 10000, 2000, 0, 12001, 0, -15, std::nullopt, 3650},
        {"exactly the yearly demand", 10000, 2000, 0, 12000, 0, -15, -15, 0},
        // 240 x (d + 20) >= 12000 needs d >= 30
        {"nothing up to 12 degrees", 10000, 2000, 0, 0, 0, -15, 12, 3651},
        {"a start above 12 degrees", 10000, 2000, 1, 0, 100, 13, 12, 3651},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        FakeDimDokument dok;
        dok.energieUnter = unterGrenze;
        CJahresBedarf bedarf;
        bedarf.heizKWh = f.heiz;
        bedarf.wwKWh = f.ww;
        CDeckungsVorgabe vorgabe;
        vorgabe.vorgabe = f.vorgabe;
        vorgabe.kWh = f.kWh;
        vorgabe.prozent = f.prozent;
        if (f.meldung != 0)
            messages().answer(msg::AnswerOk);
        EXPECT_EQ(BerechneDimPunkt(bedarf, vorgabe, f.start, true, dok), f.soll);
        EXPECT_EQ(meldungenSeit(0).size(), f.meldung != 0 ? 1u : 0u);
        if (f.meldung == 3650 && !messages().records().empty()) {
            EXPECT_EQ(messages().records().back().textId, 3650u);
        }
        if (f.meldung == 3651 && !messages().records().empty()) {
            EXPECT_EQ(messages().records().back().text,
                      u"Obliczona temperatura jest > 12 °C.\r\nMaksymalnie może to być 12 °C.");
        }
        if (f.meldung == 0) {
            EXPECT_TRUE(dok.letzterVorlaufTest) << "the parallel flag is the flow-temperature test";
            EXPECT_EQ(dok.letzteMaxVorlaufTempC, 60.0f);
        }
    }
}

// A year without heating demand gives no proportion for the hot water below
// the limit: a clear error in place of a division by zero.
TEST(AuslegungsTemp, ZeroDivisorsAreErrors)
{
    messages().reset();
    FakeDimDokument dok;
    dok.energieUnter = unterGrenze;
    CJahresBedarf nurWW;
    nurWW.wwKWh = 2000;
    CDeckungsVorgabe vorgabe;
    vorgabe.vorgabe = 1;
    vorgabe.prozent = 80;
    erwarteFehler({{3105, u"CDlgCalcDPT::BerechneDimPunkt"}},
                  [&] { BerechneDimPunkt(nurWW, vorgabe, -15, false, dok); });
    erwarteFehler({{3105, u"CDlgCalcDPT::WPDeckung"}}, [&] { WPDeckung(dok, -7, 60, 0.0f, 2000.0f, false); });
    erwarteFehler({{3105, u"CDlgCalcDPT::OnWPChanged"}}, [] { DeckungProzent(0.0f, 0); });
    // a house calculation that gives no number
    dok.energieUnter = [](int) { return std::numeric_limits<float>::quiet_NaN(); };
    CJahresBedarf bedarf;
    bedarf.heizKWh = 10000;
    erwarteFehler({{3105, u"CDlgCalcDPT::BerechneDimPunkt"}},
                  [&] { BerechneDimPunkt(bedarf, vorgabe, -15, false, dok); });
    erwarteFehler({{3105, u"CDlgCalcDPT::OnWPChanged"}},
                  [] { DeckungProzent(std::numeric_limits<float>::infinity(), 100); });
}

TEST(AuslegungsTemp, CoverageOfAHeatPump)
{
    FakeDimDokument dok;
    dok.energieUnter = unterGrenze;
    // at -7 °C: E = 2600, with hot water 3120; 12000 - 3120 = 8880
    EXPECT_NEAR(WPDeckung(dok, -7, 60, 10000.0f, 2000.0f, true), 8880.0f, 0.01f);
    EXPECT_EQ(dok.letzteMaxVorlaufTempC, 60.0f);
    // E above the heating demand is limited to it: nothing is covered
    dok.energieUnter = [](int) { return 15000.0f; };
    EXPECT_NEAR(WPDeckung(dok, 0, 55, 10000.0f, 2000.0f, false), 0.0f, 0.01f);
    EXPECT_FALSE(dok.letzterVorlaufTest);
    // 8880 / 12000 = 74.0 %; 8940 / 12000 = 74.5 % rounds to 75
    EXPECT_EQ(DeckungProzent(8880.0f, 12000), 74u);
    EXPECT_EQ(DeckungProzent(8940.0f, 12000), 75u);
    EXPECT_EQ(DeckungProzent(12000.0f, 12000), 100u);
    EXPECT_EQ(DeckungProzent(13000.0f, 12000), 100u) << "shown as at most 100";
    EXPECT_EQ(DeckungProzent(-5.0f, 12000), 0u);
}

// Rows with x kW at 35 °C and 0.9 x at 55 °C at every source temperature
// from -20 to 10 °C; maximum flow temperature 60 °C.
std::u16string pumpe(std::u16string_view name, std::u16string_view werte, float x)
{
    std::initializer_list<std::u16string> zeilen;
    CKVXString a, b, c;
    a.Format(u"4.000/3.000/-20/%.3f/%.3f/1.000/1.000/1.000/1.000/55/60/0/", x, 0.9f * x);
    b.Format(u"4.000/3.000/0/%.3f/%.3f/1.000/1.000/1.000/1.000/55/60/0/", x, 0.9f * x);
    c.Format(u"4.000/3.000/10/%.3f/%.3f/1.000/1.000/1.000/1.000/55/60/0/", x, 0.9f * x);
    return wpAbschnitt(name, werte, {a.m_str, b.m_str, c.m_str});
}

class GrenzTempsTest : public DatenTest
{
protected:
    void SetUp() override
    {
        std::u16string s;
        s += pumpe(u"Sole 10", u"MedienTyp=0\n", 10.0f);
        s += pumpe(u"Luft 10", u"MedienTyp=1\nMinLuftTemp=-15\n", 10.0f);
        oeffne(s, u"");
        installiere(m_anwendung);
        messages().reset();
    }
    WaermepumpenAnwendung m_anwendung;
};

TEST_F(GrenzTempsTest, LimitTemperaturesOfAHeatPump)
{
    struct Fall
    {
        const char* name;
        const char16_t* wp;
        unsigned int anzahl;
        int start;
        float vorlaufBei0;  // V(t) = vorlaufBei0 - t
        float leistungBei0; // P(t) = leistungBei0 - 0.5 t
        int wpTyp;
        bool mono;
        int monoC;
        bool vorlauf;
        int vorlaufC;
        int ersteFrageC;
        int quellenArt;
    };
    const Fall faelle[] = {
        // V = 62 - t reaches the maximum flow (60 °C) from t = 2. Output at V:
        // 10 - 0.05 (V - 35). At t = 5: 8.9 kW against 0.99 x 9.5 = 9.405, no;
        // at t = 6: 8.95 kW against 0.99 x 9.0 = 8.91, yes.
        {"brine", u"Sole 10", 1, -12, 62.0f, 12.0f, 0, true, 6, true, 2, -12, 0},
        // two units: 17.9 kW at t = 5 against 9.405, but the flow is reached only
        // from 2: the monovalent test is made only where the flow is reached
        {"two units", u"Sole 10", 2, -12, 62.0f, 12.0f, 0, true, 2, true, 2, -12, 0},
        // V = 65 - t reaches 60 °C from 5; a small output is covered everywhere
        {"flow only from 5 degrees", u"Sole 10", 1, -12, 65.0f, 1.0f, 0, true, 5, true, 5, -12, 0},
        // the flow is never reached up to 12 °C
        {"flow never reached", u"Sole 10", 1, -12, 80.0f, 1.0f, 0, false, 13, false, 13, -12, 0},
        // the output is never enough
        {"output never enough", u"Sole 10", 1, -12, 40.0f, 30.0f, 0, false, 13, true, -12, -12, 0},
        // an air unit starts at its lowest air temperature
        {"air from its lowest air temperature", u"Luft 10", 1, -20, 40.0f, 1.0f, 1, true, -15, true, -15, -15,
         2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        FakeDimDokument dok;
        dok.dimWerte = [&](int t) {
            return FakeDimDokument::DimWerte{0.0f, f.vorlaufBei0 - static_cast<float>(t),
                                             f.leistungBei0 - 0.5f * static_cast<float>(t)};
        };
        const CGrenzTemps g = BerechneGrenzTemps(dok, S(f.wp), f.anzahl, f.start);
        EXPECT_EQ(g.wpTyp, f.wpTyp);
        EXPECT_EQ(g.monoGefunden, f.mono);
        EXPECT_EQ(g.monoTempC, f.monoC);
        EXPECT_EQ(g.vorlaufGefunden, f.vorlauf);
        EXPECT_EQ(g.vorlaufTempC, f.vorlaufC);
        ASSERT_FALSE(dok.fragen.empty());
        EXPECT_EQ(dok.fragen.front().dimTempC, f.ersteFrageC);
        EXPECT_EQ(dok.fragen.front().quellenArt, f.quellenArt);
        // parallel off, alternative on, one unit: the whole installation's output
        EXPECT_FALSE(dok.fragen.front().parallel);
        EXPECT_TRUE(dok.fragen.front().alternativ);
        EXPECT_EQ(dok.fragen.front().anzahl, 1u);
        // the search stops once both limits are found
        if (f.mono && f.vorlauf) {
            EXPECT_EQ(dok.fragen.back().dimTempC, std::max(f.monoC, f.vorlaufC));
        }
    }
}

TEST_F(GrenzTempsTest, NoUnitsIsAnError)
{
    FakeDimDokument dok;
    erwarteFehler({{3105, u"CWPumpe2::SetAnzahl"}}, [&] { BerechneGrenzTemps(dok, S(u"Sole 10"), 0, -12); });
}

} // namespace

} // namespace AuslegungsTemp_test
