// SPDX-License-Identifier: GPL-3.0-or-later
// Solar heat in the month balance: hot water and heating served first by the
// solar plant's gains, the rest by the heat pump; solar heat for the ground
// used only when it is warm enough above the brine.
#include "engine/AuswertManager.h"
#include "engine/tests/auswert_testing.h"
#include "model/WawaDaten.h"

#include <gtest/gtest.h>

#include <cmath>

namespace SolarBilanz_test {

namespace {

using namespace auswert_testing;
using testing_support::FakePlugins;

// The solar plant's collector: 10 m² (the fake's value 20), no exchanger
// loss; gains are given per m².
constexpr float kFlaecheM2 = 10.0f;

std::u16string solarHaus(std::u16string_view stufe1)
{
    std::u16string s = haus(u"Haus Solar", u"Testort (PL)", u"1");
    s += u"ProjMitSolar=1\nSolarWohin1=";
    s += stufe1;
    s += u"\nSolarWohin2=0#0#0#0#0#0#0#0#0#0#0#0#\nSolarWohin3=0#0#0#0#0#0#0#0#0#0#0#0#\n";
    return s;
}

std::u16string solarProjekt(std::u16string_view name, std::u16string_view wquelle, std::u16string_view wpumpe)
{
    std::u16string s = projekt(name, u"Haus Solar", wquelle, wpumpe, u"Tarif Frei");
    s += u"Solar=Anlage A\n";
    return s;
}

const std::u16string kSolarListe = u"[SolarAnlagen]\nSolar1=Anlage A\n";

class SolarBilanzTest : public AuswertTest
{
protected:
    void SetUp() override
    {
        AuswertTest::SetUp();
        m_plugins.pv = false;
        m_pluginsInstalliert.emplace(&m_plugins);
    }
    void TearDown() override
    {
        m_pluginsInstalliert.reset();
        AuswertTest::TearDown();
    }

    void gewinn(int art, int monat, float tempC, float proQmKWh)
    {
        m_plugins.gewinneNachArt[art][monat] = {tempC, proQmKWh};
    }

    static void werteAusMitSolar(CAuswertManager& manager, const Projekt& p, std::uint16_t flags = 0)
    {
        CProjektKomponenten k = p.komponenten();
        k.solarName = S(u"Anlage A");
        manager.InitAuswertung(flags, k, 0.0f);
        manager.DoAuswertung();
    }

    FakePlugins m_plugins;
    std::optional<CSetzePluginDienste> m_pluginsInstalliert;
};

// Ground water at 8 °C brine every month, so every month's source temperature
// is known. July: 100 kWh of solar heat for hot water, less than the month's
// hot water E: solar serves 100 kWh, the heat pump the share 1 - 100/E.
// August: 500 kWh, more than E: solar serves all of it and keeps 500 - E.
// January: 200 kWh for heating: solar serves 200 kWh, the heat pump the share
// 1 - 200/(Q x 720), at the hours that share needs.
TEST_F(SolarBilanzTest, SolarHeatServesHotWaterAndHeatingFirst)
{
    std::u16string dat = solarHaus(u"2#0#0#0#0#0#1#1#0#0#0#0#") + kSolarListe + kombi(u"Wasser A", false) +
                         quelle(u"Wasser A_(1)", 3, 1, u"WasserTemp=8\n") +
                         solarProjekt(u"Solar W", u"Wasser A", u"WP Wasser");
    oeffneMit(dat);
    gewinn(1, 6, 45.0f, 10.0f);
    gewinn(1, 7, 45.0f, 50.0f);
    gewinn(2, 0, 30.0f, 20.0f);
    Projekt p = lade(u"Solar W");
    CAuswertManager manager;
    werteAusMitSolar(manager, p);
    for (float soleC : manager.GetArray(aaSoleTemp))
        ASSERT_NEAR(soleC, 8.0f, 1e-4);

    const CProjektKomponenten komponenten = p.komponenten();
    CKomponentenKontext projekt(komponenten);
    // Relative 1e-4: single-precision sums in another order.
    const auto nahe = [](double erwartet, float ist, const char* was) {
        EXPECT_NEAR(ist, erwartet, 1e-4 * std::max(1.0, std::fabs(erwartet))) << was;
    };
    const auto warmwasser = [&](int monat) {
        CWawaDaten daten;
        daten.QuellenTemp = 8.0f;
        daten.MaxVorlaufTemp = static_cast<int>(p.wpumpe->getMVT(8.0f));
        p.haus->WarmwasserEnergie(monat, daten, 0.0f, false, projekt);
        return daten;
    };
    {
        SCOPED_TRACE("July: less solar heat than hot water");
        const CWawaDaten ww = warmwasser(6);
        const float solar = 10.0f * kFlaecheM2;
        ASSERT_LT(solar, ww.WWEnergieGesamt);
        const double rest = 1.0 - solar / ww.WWEnergieGesamt;
        nahe(solar, manager.GetArray(aaSolarWWGenutzt)[6], "solar heat used");
        nahe(ww.WWEnergieGesamt, manager.GetArray(aaWWEnergie)[6], "all of the hot water");
        nahe(ww.ElEnergie * rest, manager.GetArray(aaWWStrom)[6], "the heat pump's electric energy");
        nahe(ww.Laufzeit * rest, manager.GetArray(aaWWLaufzeit)[6], "the heat pump's hours");
        EXPECT_EQ(manager.GetArray(aaSolarWW)[6], 0.0f) << "nothing left";
    }
    {
        SCOPED_TRACE("August: more solar heat than hot water");
        const CWawaDaten ww = warmwasser(7);
        const float solar = 50.0f * kFlaecheM2;
        ASSERT_GT(solar, ww.WWEnergieGesamt);
        nahe(ww.WWEnergieGesamt, manager.GetArray(aaSolarWWGenutzt)[7], "solar heat used");
        nahe(ww.WWEnergieGesamt, manager.GetArray(aaWWEnergie)[7], "all of the hot water");
        EXPECT_EQ(manager.GetArray(aaWWStrom)[7], 0.0f);
        EXPECT_EQ(manager.GetArray(aaWWLaufzeit)[7], 0.0f);
        nahe(solar - ww.WWEnergieGesamt, manager.GetArray(aaSolarWW)[7], "left over");
    }
    {
        SCOPED_TRACE("January: solar heat for heating");
        float q = 0.0f;
        p.haus->MonatsHeizbedarf(0, q, 1);
        float vorlaufC = 0.0f;
        p.haus->MomentaneVorlaufTemp(0, p.tarif->SperrzeitFaktor(0.0f), vorlaufC, false);
        float heiz = 0.0f, el = 0.0f;
        const SWPHauswerte hauswerte = WPHauswerte(*p.wpumpe, *p.haus, 0);
        p.wpumpe->Leistung(1, 8.0f, vorlaufC, 35.0f, 28.0f, heiz, hauswerte.abluftVolumenstrom,
                           hauswerte.heizLast);
        p.wpumpe->Leistung(2, 8.0f, vorlaufC, 35.0f, 28.0f, el, hauswerte.abluftVolumenstrom,
                           hauswerte.heizLast);
        const float solar = 20.0f * kFlaecheM2;
        const double rest = 1.0 - solar / (q * 720.0);
        const double stunden = q * rest * 720.0 / heiz;
        nahe(solar, manager.GetArray(aaSolarHeizGenutzt)[0], "solar heat used");
        nahe(q, manager.GetArray(aaHeizBedarf)[0], "all of the demand");
        nahe(q, manager.GetArray(aaHeizBedarfWP)[0], "solar counts with the heat pump");
        nahe(stunden, manager.GetArray(aaHeizLaufzeit)[0], "the heat pump's hours for the rest");
        nahe(stunden * el, manager.GetArray(aaHeizStrom)[0], "its electric energy");
    }
    // Without solar gains (flag 1) the same project has none of it.
    CAuswertManager ohne;
    werteAusMitSolar(ohne, p, CAuswertManager::kOhneSolar);
    for (TAuswertArray a : {aaSolarWW, aaSolarHeiz, aaSolarWWGenutzt, aaSolarHeizGenutzt, aaSolarErdreich1,
                            aaSolarErdreich2, aaSolarErdreichTemp, aaSolarWPGenutzt})
        EXPECT_EQ(monate(ohne, a), (std::array<float, 12>{})) << "array " << a;
}

// January sends 300 kWh of solar heat to the heat pump's source. It is used
// when its temperature is at least 3 K above the brine of the month before
// (December's, which January's solar heat does not change); 2.9 K above it
// is dropped, with warning 5818 when option 1301 is set; with the
// optimisation pass on, its temperature is raised to brine + 4 K and used.
TEST_F(SolarBilanzTest, SolarHeatForTheGroundMustBeThreeKelvinAboveTheBrine)
{
    std::u16string dat = solarHaus(u"3#0#0#0#0#0#0#0#0#0#0#0#") + kSolarListe + kombi(u"Sonde A", false) +
                         quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=3\n") +
                         solarProjekt(u"Solar S", u"Sonde A", u"WP Sole");
    oeffneMit(dat);
    Projekt p = lade(u"Solar S");
    float dezemberSoleC = 0.0f;
    {
        CAuswertManager ohne;
        werteAusMitSolar(ohne, p, CAuswertManager::kOhneSolar);
        dezemberSoleC = ohne.GetArray(aaSoleTemp)[11];
    }
    struct Fall
    {
        const char* name;
        float abstandK;
        bool optimierung;
        bool warnen;
        bool genutzt;
        float einspeiseTempC;
        int status;
    };
    const Fall faelle[] = {
        {"2.9 K above: dropped", 2.9f, false, false, false, dezemberSoleC + 2.9f, 0},
        {"2.9 K above with the warning on: dropped, one warning", 2.9f, false, true, false,
         dezemberSoleC + 2.9f, 0},
        {"3 K above: used", 3.0f, false, true, true, dezemberSoleC + 3.0f, 0},
        {"2.9 K above with the optimisation: raised and used", 2.9f, true, true, true, dezemberSoleC + 4.0f,
         1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_plugins.gewinneNachArt.clear();
        gewinn(3, 0, dezemberSoleC + fall.abstandK, 30.0f);
        m_anwendung.optionen.SetLongWert(1301, fall.warnen ? 1 : 0);
        CAuswertManager manager;
        manager.SetSolarOptimierung(fall.optimierung ? 1 : 0);
        const std::size_t vorher = messages().records().size();
        if (fall.warnen && !fall.genutzt)
            messages().answer(1);
        werteAusMitSolar(manager, p);
        ASSERT_EQ(manager.GetArray(aaSoleTemp)[11], dezemberSoleC) << "December is not changed by January";
        EXPECT_EQ(messages().records().size() - vorher, fall.warnen && !fall.genutzt ? 1u : 0u);
        if (messages().records().size() > vorher) {
            EXPECT_NE(messages().records().back().text.find(u"(Sty)"), std::u16string::npos);
        }
        EXPECT_EQ(manager.GetSolarOptimierungsStatus(), fall.status);
        EXPECT_NEAR(manager.GetArray(aaSolarErdreichTemp)[0], fall.einspeiseTempC, 1e-5);
        // The heat pump needs far more source heat than 300 kWh in January:
        // all of the solar heat is used, none goes into the ground.
        EXPECT_NEAR(manager.GetArray(aaSolarWPGenutzt)[0], fall.genutzt ? 30.0f * kFlaecheM2 : 0.0f, 1e-3);
        EXPECT_EQ(manager.GetArray(aaSolarErdreich1)[0], 0.0f);
    }
}

} // namespace

} // namespace SolarBilanz_test
