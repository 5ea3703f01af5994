// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WPInfo.h"

#include "engine/tests/dim_testing.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace WPInfo_test {

namespace {

using namespace dim_testing;

// Rows with 10 kW and a COP of 4.0 at 35 °C, 9 kW and 3.0 at 55 °C, at -20,
// 0 and 10 °C source temperature; the maximum flow temperature is 60 °C at
// -20 and 0 °C and 62 °C at 10 °C.
std::u16string pumpe(std::u16string_view name, std::u16string_view werte)
{
    return wpAbschnitt(name, werte,
                       {u"4.000/3.000/-20/10.000/9.000/2.500/3.000/7.500/6.000/55/60/0/",
                        u"4.000/3.000/0/10.000/9.000/2.500/3.000/7.500/6.000/55/60/0/",
                        u"4.000/3.000/10/10.000/9.000/2.500/3.000/7.500/6.000/55/62/0/"});
}

class WPInfoTest : public DatenTest
{
protected:
    void SetUp() override
    {
        oeffne(pumpe(u"Sole Info", u"MedienTyp=0\n"), u"");
        installiere(m_anwendung);
        messages().reset();
    }
    WaermepumpenAnwendung m_anwendung;
    const testing_support::ShippedTexts m_texte;
};

// The design values at the design point as they come, in text 3236, and the
// switch-over temperature of a hybrid heat pump with its economy factor.
TEST_F(WPInfoTest, DesignValuesAndSwitchOverTemperature)
{
    struct Fall
    {
        const char* name;
        int hybrid;
        float strompreis;
        int dimPunktVorher;
        int tvt;
        int dimPunktNachher;
        bool unwirtschaftlich;
        bool tvtGueltig;
    };
    const Fall faelle[] = {
        // no hybrid kind: nothing computed, the norm temperature truncated
        {"standard heat pump", 0, 3.5f, -3, -12, -3, false, false},
        // V = 50 - t is 45 °C at t = 5: COP 3.5, factor 1.0; the design point moves up
        {"hybrid, economic from 5 degrees", 1, 3.5f, -3, 5, 5, false, true},
        // the factor stays below 1 up to the heating limit: the user is told
        {"hybrid, never economic", 1, 100.0f, -3, -12, -3, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        FakeDimDokument dok;
        dok.dimWerte = [](int t) {
            return FakeDimDokument::DimWerte{2.5f, 50.0f - static_cast<float>(t), 7.25f};
        };
        CTVTEingaben e;
        e.hybrid = f.hybrid;
        e.wpTyp = 0;
        e.betriebsweise = 6;
        e.minDimPunktTempC = -12;
        e.normAussenTempC = -12.7f;
        e.heizGrenzTempC = 15;
        e.hatKostenDaten = true;
        e.hatTarif = true;
        e.preisZweiterET = 1.0f;
        e.wirkungsgradZweiterET = 1.0f;
        e.strompreis = f.strompreis;
        int dimPunkt = f.dimPunktVorher;
        const CWPInfo info = BerechneWPInfo(dok, S(u"Sole Info"), e, dimPunkt);
        ASSERT_FALSE(dok.fragen.empty());
        EXPECT_EQ(dok.fragen.front().dimTempC, f.dimPunktVorher) << "design values at the design point";
        EXPECT_EQ(dok.fragen.front().quellenArt, 0);
        EXPECT_NEAR(info.leistungKW, 7.25f, 1e-6f);
        EXPECT_NEAR(info.vorlaufTempC, 50.0f - static_cast<float>(f.dimPunktVorher), 1e-6f);
        EXPECT_NEAR(info.quellTempC, 2.5f, 1e-6f) << "the computed source temperature, without the rule";
        CKVXString text;
        text.Format(u"Wymagana moc na pompę ciepła: 7.2 kW (zasilanie: %.1f °C / źródło: 2.5 °C)",
                    50.0f - static_cast<float>(f.dimPunktVorher));
        EXPECT_EQ(info.dimDaten.m_str, text.m_str);
        EXPECT_EQ(info.tvtC, f.tvt);
        EXPECT_EQ(dimPunkt, f.dimPunktNachher);
        EXPECT_EQ(info.unwirtschaftlich, f.unwirtschaftlich);
        EXPECT_EQ(info.tvtGueltig, f.tvtGueltig);
        EXPECT_TRUE(messages().records().empty());
    }
}

// The flow-temperature test of a heat pump taken from the design-point
// dialog: half a degree to spare, the house's heating flow in a fully
// parallel mode, no test for a house without heating load.
TEST(WPInfo, FlowTemperatureTest)
{
    struct Fall
    {
        const char* name;
        float maxVorlauf;
        float normBedarf;
        int betriebsweise;
        float vorlauf;
        float heizVorlauf;
        bool geprueft;
        float benoetigt;
        bool zuNiedrig;
    };
    const Fall faelle[] = {
        {"enough", 60.0f, 10.0f, 5, 55.0f, 58.0f, true, 55.0f, false},
        {"half a degree to spare", 55.0f, 10.0f, 5, 55.5f, 58.0f, true, 55.5f, false},
        {"just below", 55.0f, 10.0f, 5, 55.6f, 58.0f, true, 55.6f, true},
        {"fully parallel: the heating flow counts", 56.0f, 10.0f, 0, 50.0f, 58.0f, true, 58.0f, true},
        {"bivalent parallel too", 60.0f, 10.0f, 2, 62.0f, 58.0f, true, 58.0f, false},
        {"partly parallel: the design flow", 56.0f, 10.0f, 6, 50.0f, 58.0f, true, 50.0f, false},
        {"no heating load: no test", 30.0f, 0.0f, 5, 55.0f, 58.0f, false, 0.0f, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const CVorlaufPruefung p =
            PruefeVorlaufTemp(f.maxVorlauf, f.normBedarf, f.betriebsweise, f.vorlauf, f.heizVorlauf);
        EXPECT_EQ(p.geprueft, f.geprueft);
        EXPECT_NEAR(p.maxVorlaufC, f.maxVorlauf, 1e-6f);
        EXPECT_NEAR(p.benoetigtC, f.benoetigt, 1e-6f);
        EXPECT_EQ(p.zuNiedrig, f.zuNiedrig);
    }
}

// The maximum flow temperature of the rows at the source temperature, cut to
// whole degrees: 60 °C up to 0 °C, 62 °C at 10 °C, between them interpolated.
TEST_F(WPInfoTest, MaximumFlowTemperatureInWholeDegrees)
{
    EXPECT_NEAR(MaxVorlaufTemp(S(u"Sole Info"), 0.0f), 60.0f, 1e-6f);
    EXPECT_NEAR(MaxVorlaufTemp(S(u"Sole Info"), 10.0f), 62.0f, 1e-6f);
    const float mitte = MaxVorlaufTemp(S(u"Sole Info"), 5.0f);
    EXPECT_EQ(mitte, std::trunc(mitte)) << "whole degrees";
    EXPECT_GE(mitte, 60.0f);
    EXPECT_LE(mitte, 62.0f);
}

} // namespace

} // namespace WPInfo_test
