// SPDX-License-Identifier: GPL-3.0-or-later
// Whole projects through the document's result commands: the figures of the
// yearly results and of the house results balance and agree with each other,
// for a brine heat pump with a solar plant that serves heating, hot water and
// the ground, and for an air heat pump on radiators of 55/45 °C.
#include "document/AuswertErgebnisse.h"
#include "document/DokumentReport.h"
#include "document/HausErgebnisse.h"
#include "document/JahresKennzahlen.h"
#include "document/testing/fenster_testing.h"
#include "document/tests/projektweg_testing.h"
#include "model/testing/ModellFakes.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace Jahresbilanz_test {

namespace {

using namespace auswert_testing;
using namespace projektweg_testing;
using dokument_testing::FensterAufzeichnung;
using testing_support::FakePlugins;
using testing_support::messages;

// The yearly values by their meaning (positions counted from 1).
constexpr int kEntzugHeizung = 1;
constexpr int kEntzugWW = 2;
constexpr int kStromHeizung = 5;
constexpr int kStromWW = 6;
constexpr int kWaermeWPHeizung = 7;
constexpr int kWaermeWPWW = 8;
constexpr int kZusatzHeizung = 9;
constexpr int kZusatzWW = 10;
constexpr int kStromQuelle = 11;
constexpr int kStromAbtauen = 14;
constexpr int kSolarHeizung = 20;
constexpr int kSolarWW = 21;
constexpr int kSolarErdreich = 22;
constexpr int kSolarWP = 26;

// The figures are single-precision sums of twelve months of some thousand
// kWh: a balance holds to 0.5 kWh, which the windows' whole numbers hide.
constexpr double kBilanzToleranzKWh = 0.5;

// Where the plant's heat goes, one destination a month (January first):
// heating in winter, the ground in spring and autumn, hot water in summer.
std::u16string solarHaus()
{
    std::u16string s = haus(u"Haus Solar", u"Testort (PL)", u"1");
    s += u"ProjMitSolar=1\n"
         u"SolarWohin1=2#2#3#3#3#1#1#1#3#3#2#2#\n"
         u"SolarWohin2=0#0#0#0#0#0#0#0#0#0#0#0#\n"
         u"SolarWohin3=0#0#0#0#0#0#0#0#0#0#0#0#\n";
    return s;
}

// The brine heat pump of the data files on a probe field of two 75 m probes,
// with the solar plant "Anlage A" and the pumps of the project way.
std::u16string soleSolarProjekt()
{
    return solarHaus() + u"[SolarAnlagen]\nSolar1=Anlage A\n" + kombi(u"Sonde A", false) +
           quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n") +
           projekt(u"Sole S", u"Haus Solar", u"Sonde A", u"WP Sole G", u"Tarif Frei") + kPumpen +
           u"Solar=Anlage A\n" + soleWP();
}

// The house of the data files on radiators of 55/45 °C (exponent 1.3) with
// hot water, heated mono-energetically by the air heat pump of the project
// way.
std::u16string luftRadiatorProjekt()
{
    std::u16string h = haus(u"Haus WW", u"Testort (PL)", u"1");
    h.replace(h.find(u"HeizVorlauf=35.0"), 16, u"HeizVorlauf=55.0");
    h.replace(h.find(u"HeizRuecklauf=28.0"), 18, u"HeizRuecklauf=45.0");
    h += u"FussbodenHeiz=0\nRadiatorenHeiz=1\n";
    std::u16string luft = luftProjekt();
    // Its heat pump without the house and project of the project way.
    luft = luft.substr(luft.find(u"[WP Luft G]"));
    return h + kombi(u"Luft A", false) + quelle(u"Luft A_(1)", 2, 3, u"") +
           projekt(u"Luft R", u"Haus WW", u"Luft A", u"WP Luft G", u"Tarif Frei") + kPumpen + luft;
}

class Jahresbilanz : public ProjektwegTest
{
protected:
    void SetUp() override
    {
        ProjektwegTest::SetUp();
        m_plugins.pv = false;
        m_plugins.flaecheM2 = 10.0f;
        // kWh per m² at a feed temperature far above the brine.
        for (int m : {0, 1, 10, 11})
            m_plugins.gewinneNachArt[2][m] = {40.0f, 20.0f};
        for (int m : {2, 3, 4, 8, 9})
            m_plugins.gewinneNachArt[3][m] = {30.0f, 60.0f};
        for (int m : {5, 6, 7})
            m_plugins.gewinneNachArt[1][m] = {50.0f, 30.0f};
        m_pluginsInstalliert.emplace(&m_plugins);
    }
    void TearDown() override
    {
        m_pluginsInstalliert.reset();
        ProjektwegTest::TearDown();
    }

    // What the yearly results command hands its window.
    CJahresErgebnisAnzeige jahresErgebnisse(COrbentaDoc& doc)
    {
        FensterAufzeichnung fenster(m_fenster);
        doc.ZeigeJahresErgebnisse();
        EXPECT_TRUE(messages().records().empty());
        EXPECT_EQ(fenster.jahresErgebnisse.size(), 1u);
        return fenster.jahresErgebnisse.empty() ? CJahresErgebnisAnzeige{} : fenster.jahresErgebnisse.front();
    }

    FakePlugins m_plugins;
    std::optional<CSetzePluginDienste> m_pluginsInstalliert;
};

// The heat the heat pump delivers, as the house results show it, is what the
// yearly results show it took in: the source's heat, its electricity, the
// solar heat used for heating and hot water and the solar heat it took
// straight from the plant as its source.
void ErwarteBilanz(const CAuswertDaten& d, const CHausErgebnisWerte& haus)
{
    const double geliefert = static_cast<double>(haus.waermeWPHeizungKWh) + haus.waermeWPWWKWh;
    const double aufgenommen = static_cast<double>(d.Wert(kEntzugHeizung)) + d.Wert(kEntzugWW) +
                               d.Wert(kStromHeizung) + d.Wert(kStromWW) + d.Wert(kSolarHeizung) +
                               d.Wert(kSolarWW) + d.Wert(kSolarWP);
    EXPECT_NEAR(aufgenommen, geliefert, kBilanzToleranzKWh);
}

// Both windows show the same second generator and the same solar heat;
// the house's solar heat of the ground is the yearly results' ground and
// heat-pump rows together.
void ErwarteGleicheZahlen(const CAuswertDaten& d, const CHausErgebnisWerte& haus)
{
    EXPECT_EQ(haus.zusatzHeizungKWh, d.Wert(kZusatzHeizung));
    EXPECT_EQ(haus.zusatzWWKWh, d.Wert(kZusatzWW));
    EXPECT_EQ(haus.solarHeizungKWh, d.Wert(kSolarHeizung));
    EXPECT_EQ(haus.solarWWKWh, d.Wert(kSolarWW));
    EXPECT_NEAR(haus.solarErdreichKWh, d.Wert(kSolarErdreich) + d.Wert(kSolarWP), 1e-3);
}

// The factor of the yearly results from nothing but the figures the window
// shows: heat taken in (less the solar heat for heating and hot water) over
// the electricity counted: the heat pump's with its source drive and its
// defrosting; the electric second generator on both sides. The circulation
// pumps are shown but not counted.
double JazAusFiguren(const CAuswertDaten& d, const CAuswertWerte& w, bool alleHilfsenergien)
{
    const double zusatz =
        alleHilfsenergien ? static_cast<double>(d.Wert(kZusatzHeizung)) + d.Wert(kZusatzWW) : 0.0;
    const double waerme = static_cast<double>(d.Wert(kEntzugHeizung)) + d.Wert(kEntzugWW) +
                          d.Wert(kStromHeizung) + d.Wert(kStromWW) + d.Wert(kSolarWP) + zusatz;
    const double strom = static_cast<double>(d.Wert(kStromHeizung)) + d.Wert(kStromWW) + w.quelleKWh +
                         d.Wert(kStromAbtauen) + zusatz;
    return waerme / strom;
}

TEST_F(Jahresbilanz, BrineWithSolarHeatForHeatingHotWaterAndTheGround)
{
    auto doc = oeffne(soleSolarProjekt(), u"Sole S");
    ASSERT_TRUE(doc->IstSolarProjekt());
    const CJahresErgebnisAnzeige anzeige = jahresErgebnisse(*doc);
    const CAuswertDaten& d = anzeige.daten;
    CHausErgebnisWerte haus;
    BerechneHausErgebnisse(*doc, haus);
    ASSERT_TRUE(haus.jahreswerte);
    EXPECT_TRUE(messages().records().empty());

    // All three destinations got solar heat; the heat pump took part of the
    // ground's share straight from the plant, the rest went into the ground.
    EXPECT_GT(d.Wert(kSolarHeizung), 100.0f);
    EXPECT_GT(d.Wert(kSolarWW), 100.0f);
    EXPECT_GT(d.Wert(kSolarWP), 100.0f);
    EXPECT_GT(d.Wert(kSolarErdreich), 100.0f);

    ErwarteBilanz(d, haus);
    ErwarteGleicheZahlen(d, haus);

    for (const bool alle : {true, false}) {
        SCOPED_TRACE(alle ? "with all auxiliary energies" : "without");
        const CAuswertWerte w = BerechneAuswertWerte(anzeige, alle, CKVXString());
        EXPECT_NEAR(w.jaz, JazAusFiguren(d, w, alle), 1e-4);
    }
    // The circulation and additional pumps (300 kWh) are shown apart and
    // leave the factor as it is; the box names what it counts.
    const CAuswertWerte mit = BerechneAuswertWerte(anzeige, true, CKVXString());
    EXPECT_NEAR(mit.pumpenKWh, 300.0f, 1e-3);
    EXPECT_EQ(mit.hilfsenergien.m_str,
              CKVXString(3457, nullptr).m_str + u", " + CKVXString(3212, nullptr).m_str);
    // The headline figures of the yearly results are the window's as it opens.
    EXPECT_FLOAT_EQ(BerechneJahresKennzahlen(anzeige).jaz, mit.jaz);
}

TEST_F(Jahresbilanz, AirOnRadiatorsOfFiftyFiveToFortyFive)
{
    // No solar plug-in: the project is not asked for a plant.
    m_plugins.solar = false;
    auto doc = oeffne(luftRadiatorProjekt(), u"Luft R");
    const CJahresErgebnisAnzeige anzeige = jahresErgebnisse(*doc);
    const CAuswertDaten& d = anzeige.daten;
    CHausErgebnisWerte haus;
    BerechneHausErgebnisse(*doc, haus);
    ASSERT_TRUE(haus.jahreswerte);
    EXPECT_TRUE(messages().records().empty());

    EXPECT_FALSE(anzeige.solarProjekt);
    EXPECT_GT(d.Wert(kStromAbtauen), 0.0f) << "an air heat pump defrosts";
    ErwarteBilanz(d, haus);
    ErwarteGleicheZahlen(d, haus);
    for (const bool alle : {true, false}) {
        SCOPED_TRACE(alle ? "with all auxiliary energies" : "without");
        const CAuswertWerte w = BerechneAuswertWerte(anzeige, alle, CKVXString());
        EXPECT_NEAR(w.jaz, JazAusFiguren(d, w, alle), 1e-4);
    }

    // The flow temperature of a month follows the heating curve at the
    // month's demand without gains, 20 + 35 x (Q / 10 kW)^(1 / 1.3), and
    // never falls below the lowest flow of the curve: the minimum return of
    // 24 °C plus the spread of 10 K. January: 10 / 36 x 22 kW.
    EXPECT_NEAR(haus.vorlaufC[0], 20.0 + 35.0 * std::pow(22.0 / 36.0, 1.0 / 1.3), 1e-3);
    EXPECT_GT(haus.vorlaufC[0], haus.vorlaufC[3]) << "January needs more than April";
    for (int m = 4; m <= 8; ++m)
        EXPECT_NEAR(haus.vorlaufC[static_cast<std::size_t>(m)], 34.0f, 1e-4) << "summer month " << m;
}

// A house without heat load: the heat pump makes hot water only, and the
// solar pump (60 W for 2,000 hours at the tariff's pump price of 18) is billed
// to hot water, not to a heating that does not run.
TEST_F(Jahresbilanz, AHouseWithoutHeatLoadBillsNoHeating)
{
    std::u16string daten = soleSolarProjekt();
    daten.replace(daten.find(u"NormwaermeBedarf=10.0"), 21, u"NormwaermeBedarf=0.0");
    auto doc = oeffne(daten, u"Sole S");
    const CJahresErgebnisAnzeige anzeige = jahresErgebnisse(*doc);
    ASSERT_TRUE(anzeige.solarProjekt);
    EXPECT_EQ(anzeige.daten.Wert(kStromHeizung), 0.0f);
    EXPECT_EQ(anzeige.daten.Wert(kWaermeWPHeizung), 0.0f);
    const TEnergiekosten k = BerechneAuswertWerte(anzeige, true, CKVXString()).kosten;
    EXPECT_EQ(k.heizung, 0u);
    EXPECT_GT(k.warmwasser, 0u);
    EXPECT_EQ(static_cast<unsigned long long>(k.heizung) + k.warmwasser + k.pumpen + k.zusatzStrom +
                  k.abtauen,
              k.gesamt);
}

// An air heat pump that the customer's gas boiler backs up below its design
// point (bivalent parallel, operating mode 2; the second carrier gas at 7.0
// hundredths per kWh and 95 %).
std::u16string luftGasProjekt()
{
    std::u16string daten = luftRadiatorProjekt();
    const std::size_t quelle = daten.find(u"[Luft A_(1)]");
    daten.replace(daten.find(u"BetrWeiseIdx=3", quelle), 14, u"BetrWeiseIdx=2\nZweiterETIdx=0");
    daten.replace(daten.find(u"ZusPumpen=10\n"), 13,
                  u"ZusPumpen=10\nBKostenDaten=25.0#100#8.0#90#7.0#95#0.0#100#0.0#100#0.0#100#\n");
    return daten;
}

// A figure of the report as a float.
float ReportZahl(COrbentaDoc& doc, unsigned int id)
{
    const CKVXVariant wert = doc.GetReport().GetReportWert(id);
    EXPECT_TRUE(wert.IsFloat() || wert.IsUInt()) << id;
    return wert.IsFloat() ? wert.GetFloatVal() : static_cast<float>(wert.GetUIntVal());
}

// Where the yearly results window and the report show the same quantity,
// they show the same figure: the window's factor with all auxiliary energies
// is the report's factor of the whole system (621) and names the same
// energies (622), unchecked it is the report's factor of the heat pump with
// its source drive and defrosting (569); the energies, the solar gains and
// the costs are the report's.
TEST_F(Jahresbilanz, TheReportGivesTheYearlyResultsFiguresForTheSameQuantities)
{
    const struct
    {
        const char* name;
        std::u16string (*daten)();
        const char16_t* projekt;
        bool solar;
        bool gas;
    } faelle[] = {
        {"brine with solar heat", soleSolarProjekt, u"Sole S", true, false},
        {"air on radiators, mono-energetic", luftRadiatorProjekt, u"Luft R", false, false},
        {"air on radiators with a gas boiler", luftGasProjekt, u"Luft R", false, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_plugins.solar = fall.solar;
        auto doc = oeffne(fall.daten(), fall.projekt);
        ASSERT_TRUE(doc);
        const CJahresErgebnisAnzeige anzeige = jahresErgebnisse(*doc);
        const CAuswertDaten& d = anzeige.daten;
        const CAuswertWerte mit = BerechneAuswertWerte(anzeige, true, CKVXString());
        const CAuswertWerte ohne = BerechneAuswertWerte(anzeige, false, CKVXString());
        messages().reset();

        EXPECT_FLOAT_EQ(ReportZahl(*doc, 621), mit.jaz);
        EXPECT_EQ(doc->GetReport().GetReportWert(622).GetStringVal().m_str, mit.hilfsenergien.m_str);
        EXPECT_FLOAT_EQ(ReportZahl(*doc, 569), ohne.jaz);
        // The source drive is counted, so it is named.
        ASSERT_GT(mit.quelleKWh, 1.0f);
        EXPECT_NE(mit.hilfsenergien.m_str.find(CKVXString(mit.quelleTextId, nullptr).m_str),
                  std::u16string::npos)
            << platform::toUtf8(mit.hilfsenergien.m_str);

        const struct
        {
            unsigned int id;
            float fenster;
        } zahlen[] = {
            {558, d.Wert(kEntzugHeizung)}, {559, d.Wert(kEntzugWW)},      {560, d.Wert(kStromHeizung)},
            {561, d.Wert(kStromWW)},       {562, mit.quelleKWh},          {564, d.Wert(kZusatzHeizung)},
            {565, d.Wert(kZusatzWW)},      {572, d.Wert(kStromAbtauen)},  {577, d.Wert(kSolarHeizung)},
            {578, d.Wert(kSolarWW)},       {579, d.Wert(kSolarErdreich)},
        };
        for (const auto& z : zahlen) {
            SCOPED_TRACE(z.id);
            EXPECT_FLOAT_EQ(ReportZahl(*doc, z.id), z.fenster);
        }
        const TEnergiekosten& k = mit.kosten;
        if (fall.gas) {
            EXPECT_GT(d.Wert(kZusatzHeizung), 1.0f) << "the boiler heats below the design point";
            EXPECT_GT(k.zweiterET, 0u);
        }
        const struct
        {
            unsigned int id;
            unsigned int fenster;
        } kosten[] = {{566, k.waermepumpe}, {567, k.zweiterET}, {568, k.gesamt}, {580, k.heizung},
                      {581, k.warmwasser},  {582, k.abtauen},   {583, k.pumpen}};
        for (const auto& z : kosten) {
            SCOPED_TRACE(z.id);
            const CKVXVariant wert = doc->GetReport().GetReportWert(z.id);
            ASSERT_TRUE(wert.IsUInt());
            EXPECT_EQ(wert.GetUIntVal(), z.fenster);
        }
        EXPECT_TRUE(messages().records().empty());
    }
}

} // namespace

} // namespace Jahresbilanz_test
