// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Co2VergleichAnzeige.h"
#include "document/DokumentKosten.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/KostenVergleich.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <cmath>

namespace OrbentaDocKosten_test {

namespace {

using namespace dokument_testing;

// The project "Kosten" over the components of benutzerDaten(): heat pump and
// oil selected (the flags are in the order 0, 1, 2, 5, 3, 4 of the systems),
// the tariff "Tarif A" at its default price of 11 for tariff 1, which takes
// the whole energy by the split the project keeps (it does not compute it);
// the cost records in stored order.
const std::u16string kKosten = u"[Kosten]\n"
                               u"Haus=Dom A\n"
                               u"WPumpe=Pompa A\n"
                               u"WQuelle=Quelle A\n"
                               u"Tarif=Tarif A\n"
                               u"AnzahlWP=1\n"
                               u"HeizsystemJN=110000\n"
                               u"Wirtschaft=0#0#\n"
                               u"BKostenDaten=20.0#100#8.0#85#6.0#90#9.0#95#15.0#100#25.0#100#\n"
                               u"BerechneTAnteile=0\n"
                               u"TAnteil1=100\n"
                               u"TAnteil2=0\n"
                               u"VergleichJahre=1\n"
                               u"LeistHUPk=50\n"
                               u"LaufHUPk=2000\n"
                               u"ZKostenWP=10#20#30#40#50#60#70#\n"
                               u"ZKostenOel=1#1#1#1#1#1#1#\n"
                               u"ZKostenGas=0#0#0#0#0#0#0#\n"
                               u"ZKostenNSp=0#0#0#0#0#0#0#\n"
                               u"ZKostenEDi=0#0#0#0#0#0#0#\n"
                               u"ZKostenZET=0#0#0#0#0#0#0#\n";

class DokumentKosten : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        oeffne(benutzerDaten(kKosten), kBibliothek);
        messages().reset();
        ASSERT_TRUE(doc.OnOpenDocument(u"Kosten"));
        ASSERT_TRUE(messages().records().empty());
        // 3000 kWh for heating and 1000 kWh for hot water: 4000 / 100 x 11 =
        // 440; value 17 (12.7 kWh) is priced like the heat pump (the tariff's
        // default P6wieWP): 1.4, rounded 1. The year costs 441.
        daten.SetWert(5, 3000.0f);
        daten.SetWert(6, 1000.0f);
        daten.SetWert(7, 9000.0f);
        daten.SetWert(8, 2000.0f);
        daten.SetWert(17, 12.7f);
        daten.SetWert(20, 500.0f);
        daten.SetWert(21, 300.0f);
        daten.m_bVSE = true;
        daten.m_bAVE = true;
    }

    COrbentaDoc doc{m_fenster, m_umgebung};
    CAuswertDaten daten;
};

TEST_F(DokumentKosten, HeatingCostComparisonFigures)
{
    THeizkostenVergleichDaten v;
    CDokumentKosten(doc).GetHeizkostenVergleichDaten(daten, v);
    EXPECT_EQ(v.projektName.m_str, u"Kosten");
    EXPECT_EQ(v.waermeKWh, 11000);
    EXPECT_EQ(v.betriebsKosten, 441);
    EXPECT_EQ(v.kostenZweiterET, 0);
    EXPECT_TRUE(v.warmwasser);
    EXPECT_TRUE(v.heizung);
    EXPECT_FALSE(v.solar);
    EXPECT_EQ(v.wert17, 12);
    EXPECT_EQ(v.medienTyp, 0);
    EXPECT_EQ(v.betrWeise, 0);
    EXPECT_FLOAT_EQ(v.solarWaerme20, 500.0f);
    EXPECT_FLOAT_EQ(v.solarWaerme21, 300.0f);
    EXPECT_TRUE(messages().records().empty());
}

// The heating and hot-water flags need more than 0.1 kWh of the heat pump or
// the second generator.
TEST_F(DokumentKosten, TheHeatingAndHotWaterFlags)
{
    struct Zeile
    {
        const char* name;
        float r7, r8, r9, r10;
        bool heizung, warmwasser;
    };
    const Zeile zeilen[] = {
        {"nothing delivered", 0.1f, 0.1f, 0.0f, 0.0f, false, false},
        {"heating by the second generator", 0.0f, 0.0f, 5.0f, 0.0f, true, false},
        {"hot water by the second generator", 0.0f, 0.0f, 0.0f, 5.0f, false, true},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        daten.SetWert(7, z.r7);
        daten.SetWert(8, z.r8);
        daten.SetWert(9, z.r9);
        daten.SetWert(10, z.r10);
        THeizkostenVergleichDaten v;
        CDokumentKosten(doc).GetHeizkostenVergleichDaten(daten, v);
        EXPECT_EQ(v.heizung, z.heizung);
        EXPECT_EQ(v.warmwasser, z.warmwasser);
    }
}

TEST_F(DokumentKosten, RunningCostReportAnswersFromTheProject)
{
    CKVXVariant wert;
    // 441 + the heat pump's additional costs 280.
    CDokumentKosten(doc).GetBKostenReportDaten(959, daten, &wert);
    EXPECT_EQ(wert.GetUIntVal(), 721u);
    // Oil: 10200 / 85 x 8 = 960, the pump 100 kWh at 20 = 20, additional 7.
    CDokumentKosten(doc).GetBKostenReportDaten(967, daten, &wert);
    EXPECT_EQ(wert.GetUIntVal(), 987u);
    CDokumentKosten(doc).GetBKostenReportDaten(1130, daten, &wert);
    EXPECT_EQ(wert.GetUIntVal(), 987u);
    // Gas is not selected.
    CDokumentKosten(doc).GetBKostenReportDaten(969, daten, &wert);
    EXPECT_EQ(wert.GetStringVal().m_str, GetStrichText().m_str);
    CDokumentKosten(doc).GetBKostenReportDaten(950, daten, &wert);
    EXPECT_FLOAT_EQ(wert.GetFloatVal(), 8.0f);
    EXPECT_TRUE(messages().records().empty());
}

// The own system ticked on the heating-systems page (character 3 of the
// stored choice) is still in the comparison when the project is opened again:
// the report answers its running costs, not the dash of a deselected system.
TEST_F(DokumentKosten, TheOwnSystemsStoredTickReachesTheReport)
{
    std::u16string projekt = kKosten;
    const std::u16string::size_type pos = projekt.find(u"HeizsystemJN=110000");
    ASSERT_NE(pos, std::u16string::npos);
    projekt.replace(pos, 19, u"HeizsystemJN=110100");
    oeffne(benutzerDaten(projekt), kBibliothek);
    COrbentaDoc wieder{m_fenster, m_umgebung};
    ASSERT_TRUE(wieder.OnOpenDocument(u"Kosten"));
    struct Zeile
    {
        unsigned int id;
        unsigned int erwartet;
    };
    // The own system (record K3: 9.0 at 95 %): 10200 / 95 x 9 = 966.3, cut,
    // and the pump 100 kWh at 20 = 20; no additional costs.
    const Zeile zeilen[] = {{974, 986}, {1135, 986}};
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.id);
        CKVXVariant wert;
        CDokumentKosten(wieder).GetBKostenReportDaten(z.id, daten, &wert);
        EXPECT_EQ(wert.GetKVXType(), dtUInt);
        EXPECT_EQ(wert.GetUIntVal(), z.erwartet);
    }
    EXPECT_TRUE(messages().records().empty());
}

// The report's running costs of the conventional systems are the figures the
// running-cost page shows (first year) and the economic page's running costs
// plus maintenance (mean over the years): one computation, whatever the
// prices, the solar heat and the price increases. Each row once made the
// report differ from the window by a unit.
TEST_F(DokumentKosten, TheReportsRunningCostsAreTheWindowsFigures)
{
    struct Zeile
    {
        const char* name;
        const char16_t* bkosten;
        const char16_t* pumpe;
        float solar20;
        const char16_t* steigerung;
    };
    const Zeile zeilen[] = {
        // 250 kWh of the circulation pump at 2.8: 7, not 6.99999 cut to 6.
        {"pump electricity at 2.8", u"2.8#100#8.0#85#6.0#90#9.0#95#15.0#100#25.0#100#",
         u"LeistHUPk=50\nLaufHUPk=5000\n", 500.0f, u"0"},
        // Solar heat of 800.4 kWh: the page takes trunc(800.4) from the demand.
        {"solar heat with a fraction", u"20.0#100#8.0#85#6.0#90#9.0#95#15.0#100#25.0#100#",
         u"LeistHUPk=50\nLaufHUPk=2000\n", 500.4f, u"0"},
        // Twenty years of prices raised in single precision.
        {"prices raised over the years", u"20.0#100#9.0#85#6.0#90#9.7#95#15.0#100#25.0#100#",
         u"LeistHUPk=0\nLaufHUPk=2000\n", 500.0f, u"2.5"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        std::u16string projekt =
            u"[Kosten]\nHaus=Dom A\nWPumpe=Pompa A\nWQuelle=Quelle A\nTarif=Tarif A\n"
            u"AnzahlWP=1\nHeizsystemJN=111100\nWirtschaft=0#0#\nTAnteil1=100\nTAnteil2=0\n"
            u"VergleichJahre=20\nZinssatz=0\nBKostenDaten=";
        projekt += std::u16string(z.bkosten) + u"\n" + z.pumpe;
        for (const char16_t* wip : {u"WIP1=", u"WIP2=", u"WIP3=", u"WIP4=", u"WIP5=", u"WIP6="})
            projekt += std::u16string(wip) + z.steigerung + u"\n";
        for (const char16_t* zk :
             {u"ZKostenWP", u"ZKostenOel", u"ZKostenGas", u"ZKostenNSp", u"ZKostenEDi", u"ZKostenZET"})
            projekt += std::u16string(zk) + u"=0#0#0#0#0#0#0#\n";
        oeffne(benutzerDaten(projekt), kBibliothek);
        COrbentaDoc doku{m_fenster, m_umgebung};
        ASSERT_TRUE(doku.OnOpenDocument(u"Kosten"));
        daten.SetWert(20, z.solar20);
        CDokumentKosten kosten(doku);
        THeizkostenVergleichDaten v;
        kosten.GetHeizkostenVergleichDaten(daten, v);
        const TBKVergleichEingaben e = GetBKVergleichEingaben(v, doku.GetProjekt());
        TBKVergleichSummen summen;
        ASSERT_TRUE(BerechneKosten(e, e.betriebsKostenWP, e.kostenZweiterET, e.preise, summen));
        const TWirtschaftVergleich wirtschaft =
            BerechneVergleich(GetWirtschaftEingaben(doku.GetProjekt(), v.betrWeise, v.zweiterET), &e,
                              GetZusatzKostenProjekt(doku.GetProjekt()));
        // System order of the pages, with the report's first-year and mean ids.
        struct Id
        {
            std::size_t system;
            unsigned int erstesJahr;
            unsigned int mittel;
        };
        const Id ids[] = {{0, 959, 1127}, {1, 967, 1130}, {2, 969, 1132}, {3, 974, 1135}};
        for (const Id& id : ids) {
            SCOPED_TRACE(id.erstesJahr);
            CKVXVariant wert;
            kosten.GetBKostenReportDaten(id.erstesJahr, daten, &wert);
            EXPECT_EQ(wert.GetUIntVal(), summen.summen[id.system]);
            kosten.GetBKostenReportDaten(id.mittel, daten, &wert);
            const TWirtschaftZeile& zeile = wirtschaft.zeilen[id.system];
            EXPECT_EQ(wert.GetUIntVal(), zeile.betrieb + zeile.wartung);
        }
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DokumentKosten, Co2FromTheProjectsRecords)
{
    TCo2VergleichDaten d;
    ASSERT_TRUE(CDokumentKosten(doc).GetCo2VergleichDaten(daten, d, kCo2Absolut));
    EXPECT_NEAR(d.werte[0], 4000.0f * 0.5f, 0.01f);
    EXPECT_NEAR(d.werte[1], 10200.0f / 0.85f * 0.28f, 0.01f);
    EXPECT_EQ(d.systeme[1], 1);
    EXPECT_EQ(d.systeme[2], 0);
    EXPECT_EQ(d.werte[2], 0.0f);
}

// An oil boiler without efficiency: the data error, then the chart's own
// message, and no chart.
TEST_F(DokumentKosten, Co2WithoutEfficiencyShowsTheChartsMessage)
{
    struct Zeile
    {
        const char* name;
        unsigned int modus;
        unsigned int text;
    };
    const Zeile zeilen[] = {{"emissions", kCo2Absolut, 6134}, {"savings", kCo2Einsparung, 6146}};
    TBKostenListe kosten;
    doc.GetProjekt().GetBKostenDaten(kosten);
    kosten[1].Wirkungsgrad = 0;
    doc.GetProjekt().SetBKostenDaten(kosten);
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        messages().reset();
        messages().answer(1, 2);
        TCo2VergleichDaten d;
        EXPECT_FALSE(CDokumentKosten(doc).GetCo2VergleichDaten(daten, d, z.modus));
        ASSERT_EQ(messages().records().size(), 2u);
        EXPECT_EQ(messages().records()[0].textId, 3105u);
        EXPECT_EQ(messages().records()[1].textId, z.text);
    }
}

// ------------------------------------------------------------ energy coverage

class DokumentEnergiedeckung : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // The heat pump's output model asks whether to warn about the source
        // temperature: not here.
        m_anwendung.optionen.AddLongOption(1265, S(u"WarnQTemp1"), 0, 1);
        ASSERT_TRUE(doc.OnOpenDocument(u"Voll"));
        COrbentaErgebnisse::TBlock block{};
        block[COrbentaErgebnisse::SoleTemp] = {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f,
                                               4.0f,  5.0f,  6.0f, 5.0f, 2.0f, 0.0f};
        ergebnisse.Uebernehmen(block);
        daten.SetWert(10, 321.7f);
    }

    bool rechne(TEnergiedeckungDaten& d)
    {
        return CDokumentKosten(doc).getEnergiedeckungDaten(
            ergebnisse, daten, [](int) { return 8.0f; }, d);
    }

    static std::size_t index(int t) { return static_cast<std::size_t>(t + 50); }

    COrbentaDoc doc{m_fenster, m_umgebung};
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
};

TEST_F(DokumentEnergiedeckung, FromTheNormTemperatureToTheHeatingLimitAtMost12)
{
    // The house's heating limit is 15 °C, the chart ends at 12 °C.
    TEnergiedeckungDaten d;
    ASSERT_TRUE(rechne(d));
    EXPECT_EQ(d.start, -12);
    EXPECT_EQ(d.ende, 12);
    EXPECT_EQ(d.wwZusatz, 321);
    const float gewinne = doc.GetHaus().GetGewinnLeistung();
    for (int t = -50; t <= 12; ++t) {
        SCOPED_TRACE(t);
        const bool drin = t >= -12 && t <= 12;
        EXPECT_EQ(d.bedarf[index(t)], drin ? 8.0f : 0.0f);
        EXPECT_EQ(d.gewinne[index(t)], drin ? gewinne : 0.0f);
        EXPECT_EQ(d.leistung[index(t)] > 0.0f, drin);
        EXPECT_EQ(d.cop[index(t)] > 0.0f, drin);
    }
}

TEST_F(DokumentEnergiedeckung, TheTitleLeavesOutSolarGainsWhenTheHouseUsesThem)
{
    EXPECT_EQ(CDokumentKosten(doc).GetEnergiedeckungTitelId(), 6017u);
    doc.GetHaus().set(idProjMitSolar, CKVXVariant(true), 0);
    // Without the solar plug-in the house has no solar gains to leave out.
    EXPECT_EQ(CDokumentKosten(doc).GetEnergiedeckungTitelId(), 6017u);
    m_plugins.solar = true;
    EXPECT_EQ(CDokumentKosten(doc).GetEnergiedeckungTitelId(), 6038u);
}

// Bivalent operation (mode 3) with its design point at -5 °C: below it the
// second generator heats alone.
TEST_F(DokumentEnergiedeckung, BelowTheBivalentDesignPointTheHeatPumpIsOff)
{
    CWQuelle2* quelle = doc.GetWQuelle(true);
    quelle->set(idBetrWeiseIdx, CKVXVariant(3), 0);
    quelle->set(idDimPunktTemp, CKVXVariant(-5), 0);
    TEnergiedeckungDaten d;
    ASSERT_TRUE(rechne(d));
    for (int t = -12; t <= 12; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(d.leistung[index(t)] > 0.0f, t >= -5);
        EXPECT_EQ(d.cop[index(t)] > 0.0f, t >= -5);
        EXPECT_EQ(d.bedarf[index(t)], 8.0f);
    }
}

// A heating limit at the norm temperature gives the brine line no width: one
// class, computed at the lowest brine temperature, never from inf or NaN.
TEST_F(DokumentEnergiedeckung, AHeatingLimitAtTheNormTemperature)
{
    doc.GetHaus().set(idHeizGrenzTemp, CKVXVariant(static_cast<unsigned int>(0)), 0);
    doc.GetHaus().set(idNAT, CKVXVariant(0.0f), 0);
    TEnergiedeckungDaten d;
    ASSERT_TRUE(rechne(d));
    EXPECT_EQ(d.start, 0);
    EXPECT_EQ(d.ende, 0);
    for (int t = -50; t <= 12; ++t) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(std::isfinite(d.leistung[index(t)]));
        EXPECT_TRUE(std::isfinite(d.cop[index(t)]));
        EXPECT_EQ(d.leistung[index(t)] > 0.0f, t == 0);
    }
}

} // namespace

} // namespace OrbentaDocKosten_test
