// SPDX-License-Identifier: GPL-3.0-or-later
// The result commands of the heating-cost comparison, the energy-coverage and
// CO2 charts and the PV calculation of a saved house: what they hand the
// window after the check and the evaluation, and what they show when a step
// fails.
#include "core/Befehle.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentKosten.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/OrbentaDoc.h"
#include "document/testing/fenster_testing.h"
#include "document/tests/projektweg_testing.h"
#include "model/ModellHooks.h"
#include "platform/os/testing/scripted_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace OrbentaDocBefehle_test {
namespace {

namespace {

using namespace auswert_testing;
using namespace projektweg_testing;
using dokument_testing::FensterAufzeichnung;
using testing_support::messages;

class Befehle : public ProjektwegTest
{
protected:
    std::vector<unsigned int> meldungen() const
    {
        std::vector<unsigned int> ids;
        for (const auto& r : messages().records())
            ids.push_back(r.textId);
        return ids;
    }

    // The displays the windows were asked to show.
    FensterAufzeichnung m_anzeigen{m_fenster};
};

// A fresh evaluation of the document and its comparison figures, as the
// command must hand them on.
THeizkostenVergleichDaten erwarteterVergleich(COrbentaDoc& doc)
{
    COrbentaErgebnisse e;
    CAuswertDaten d;
    float strom[12] = {};
    doc.GetJahresErgebnisse(e, d, strom, 0, 0.0f);
    THeizkostenVergleichDaten v;
    CDokumentKosten(doc).GetHeizkostenVergleichDaten(d, v);
    return v;
}

TEST_F(Befehle, TheHeatingCostComparisonHandsItsFiguresOnByMode)
{
    struct Zeile
    {
        const char* name;
        std::u16string bild;
        int modus;
        bool gezeigt;
    };
    const Zeile zeilen[] = {
        {"the sheet on the running-cost page", u"", 1, true},
        {"the sheet on the economy page", u"", 2, true},
        {"the running-cost chart alone", u"x", -1, true},
        {"the economy chart alone", u"x", -2, true},
        // A picture is drawn by the report's surroundings, never by the
        // sheet; without them nothing is written.
        {"the running-cost chart into a file", u"kosten.png", 1, false},
        {"the economy chart into a file", u"wirtschaft.png", 2, false},
        {"the investment chart into a file", u"bericht.png", 3, false},
        {"a picture mode 0", u"bericht.png", 0, false},
        {"a picture mode 4", u"bericht.png", 4, false},
    };
    auto doc = oeffne(soleProjekt(), u"Sole W");
    const THeizkostenVergleichDaten erwartet = erwarteterVergleich(*doc);
    ASSERT_GT(erwartet.waermeKWh, 20000);
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_anzeigen.heizkosten.clear();
        messages().reset();
        CKVXString ausgabe;
        CDokumentKosten(*doc).ZeigeHeizkostenVergleich(CKVXString(z.bild), ausgabe, z.modus);
        EXPECT_TRUE(messages().records().empty());
        if (!z.gezeigt) {
            EXPECT_TRUE(m_anzeigen.heizkosten.empty());
            EXPECT_TRUE(ausgabe.m_str.empty());
            continue;
        }
        ASSERT_EQ(m_anzeigen.heizkosten.size(), 1u);
        const FensterAufzeichnung::HeizkostenAufruf& a = m_anzeigen.heizkosten[0];
        EXPECT_EQ(a.modus, z.modus);
        EXPECT_EQ(a.bild, z.bild);
        EXPECT_EQ(ausgabe.m_str, z.bild);
        EXPECT_EQ(a.daten.projektName.m_str, u"Sole W");
        EXPECT_EQ(a.daten.waermeKWh, erwartet.waermeKWh);
        EXPECT_EQ(a.daten.betriebsKosten, erwartet.betriebsKosten);
        EXPECT_EQ(a.daten.warmwasser, erwartet.warmwasser);
        EXPECT_EQ(a.daten.heizung, erwartet.heizung);
        EXPECT_EQ(a.daten.wert17, erwartet.wert17);
    }
    // Command EBefehl::HeizkostenVergleich is the sheet on the running-cost page.
    m_anzeigen.heizkosten.clear();
    CDokumentKosten(*doc).OnHeizkostenVergleich();
    ASSERT_EQ(m_anzeigen.heizkosten.size(), 1u);
    EXPECT_EQ(m_anzeigen.heizkosten[0].modus, 1);
    EXPECT_TRUE(m_anzeigen.heizkosten[0].bild.empty());
}

struct FehlerZeile
{
    const char* name;
    std::function<void(COrbentaDoc&)> befehl;
    // The messages after the evaluation's own when the evaluation fails.
    std::vector<unsigned int> nachAuswertung;
};

std::vector<FehlerZeile> fehlerZeilen()
{
    return {
        {"heating-cost comparison",
         [](COrbentaDoc& d) { CDokumentKosten(d).OnHeizkostenVergleich(); },
         {3430}},
        {"energy coverage", [](COrbentaDoc& d) { CDokumentKosten(d).OnEnergiedeckung(); }, {}},
        {"CO2 emissions", [](COrbentaDoc& d) { CDokumentKosten(d).OnCo2Vergleich(); }, {6134}},
        {"CO2 savings", [](COrbentaDoc& d) { CDokumentKosten(d).ZeigeCo2Vergleich(kCo2Einsparung); }, {6146}},
    };
}

// A project the central check refuses: the check's message alone, nothing
// shown; a project whose evaluation fails after the check (the brine of a
// 5 m probe freezes): the check's design-test warning, the evaluation's
// messages, then the command's own.
TEST_F(Befehle, ACommandStopsAtTheCheckOrNamesTheFailedEvaluation)
{
    const std::u16string daten =
        soleProjekt() +
        u"[Ohne WP]\nHaus=Haus WW\nWQuelle=Sonde A\nTarif=Tarif Frei\nTempDiffVerdampf2=3.0\n" +
        kombi(u"Sonde B", false) +
        quelle(u"Sonde B_(1)", 0, 1, u"WQuelleLänge=5\nSoleKreise=1\nVolStrom=3\n") +
        projekt(u"Klein P", u"Haus WW", u"Sonde B", u"WP Sole G", u"Tarif Frei");
    for (const FehlerZeile& z : fehlerZeilen()) {
        SCOPED_TRACE(z.name);
        {
            SCOPED_TRACE("missing heat pump");
            auto doc = oeffne(daten, u"Ohne WP");
            messages().answer(1, 1);
            z.befehl(*doc);
            EXPECT_EQ(meldungen(), std::vector<unsigned int>{3260});
        }
        {
            SCOPED_TRACE("source too small for the load");
            auto doc = oeffne(daten, u"Klein P");
            std::vector<unsigned int> erwartet = {3154, 3407, 3397, 3122};
            erwartet.insert(erwartet.end(), z.nachAuswertung.begin(), z.nachAuswertung.end());
            messages().answer(1, static_cast<int>(erwartet.size()));
            z.befehl(*doc);
            EXPECT_EQ(meldungen(), erwartet);
        }
        EXPECT_TRUE(m_anzeigen.heizkosten.empty());
        EXPECT_TRUE(m_anzeigen.energiedeckung.empty());
        EXPECT_TRUE(m_anzeigen.co2.empty());
    }
}

// The air heat pump (mono-energetic, design point -5 °C) over the house of
// norm temperature -16 °C and heating limit 15 °C: the chart runs from -16 to
// 12 °C; below the design point the second generator heats alone, so output
// and COP are 0 there; above it the heat pump works at the outdoor
// temperature as its source.
TEST_F(Befehle, TheEnergyCoverageChartOfAnAirHeatPump)
{
    auto doc = oeffne(luftProjekt(), u"Luft W");
    CDokumentKosten(*doc).OnEnergiedeckung();
    EXPECT_TRUE(messages().records().empty());
    ASSERT_EQ(m_anzeigen.energiedeckung.size(), 1u);
    const auto& [titel, d] = m_anzeigen.energiedeckung[0];
    EXPECT_EQ(titel, 6017u);
    EXPECT_EQ(d.start, -16);
    EXPECT_EQ(d.ende, 12);
    // No hot water: no extra heat for it.
    EXPECT_EQ(d.wwZusatz, 0);
    for (int t = -50; t <= 12; ++t) {
        SCOPED_TRACE(t);
        const std::size_t i = static_cast<std::size_t>(t + 50);
        if (t < -16) {
            EXPECT_EQ(d.bedarf[i], 0.0f);
            continue;
        }
        float quellTemp = 0.0f, vorlauf = 0.0f, q = 0.0f;
        CDokumentAuslegungswerte(*doc).GetDimWerteWQ1(t, quellTemp, vorlauf, q, false, 0);
        // One heat-pump unit.
        EXPECT_EQ(d.bedarf[i], q);
        EXPECT_EQ(d.gewinne[i], 0.0f);
        if (t < -5) {
            EXPECT_EQ(d.leistung[i], 0.0f);
            EXPECT_EQ(d.cop[i], 0.0f);
            continue;
        }
        float vl = 0.0f;
        doc->GetHaus().MomentaneVorlaufTemp(static_cast<float>(t), 1.0f, vl, false);
        float leistung = 0.0f;
        doc->GetWPumpe().Leistung(1, static_cast<float>(t), vl, 35.0f, 28.0f, leistung, 0.0f, q);
        EXPECT_EQ(d.leistung[i], leistung);
        EXPECT_GT(d.cop[i], 1.0f);
    }
}

// The CO2 chart of the brine project, worked from the yearly values: the heat
// pump's electricity (values 5, 6 and the brine pump 11) at 0.5 kg/kWh, no
// second generator; in savings mode the heat pump's own entry is 0 and cleared.
TEST_F(Befehle, TheCo2ChartOfTheBrineProject)
{
    auto doc = oeffne(soleProjekt(), u"Sole W");
    COrbentaErgebnisse e;
    CAuswertDaten daten;
    float strom[12] = {};
    doc->GetJahresErgebnisse(e, daten, strom, 0, 0.0f);
    doc->GetProjekt().set(idHeizsystemJN, CKVXVariant(CKVXString(u"100000")), 0);
    CDokumentKosten(*doc).OnCo2Vergleich();
    CDokumentKosten(*doc).ZeigeCo2Vergleich(kCo2Einsparung);
    EXPECT_TRUE(messages().records().empty());
    ASSERT_EQ(m_anzeigen.co2.size(), 2u);
    const double erwartet = 0.5 * (static_cast<double>(daten.Wert(5)) + daten.Wert(6) + daten.Wert(11));
    EXPECT_EQ(m_anzeigen.co2[0].second, kCo2Absolut);
    EXPECT_NEAR(m_anzeigen.co2[0].first.werte[0], erwartet, 1e-5 * erwartet);
    EXPECT_EQ(m_anzeigen.co2[0].first.systeme[0], 1);
    EXPECT_EQ(m_anzeigen.co2[1].second, kCo2Einsparung);
    EXPECT_EQ(m_anzeigen.co2[1].first.werte[0], 0.0f);
    EXPECT_EQ(m_anzeigen.co2[1].first.systeme[0], 0);
}

// A saved house runs the PV calculation over the document's own evaluation
// when the project has a PV plant, and nothing when it has none or the
// plug-in is missing.
TEST_F(Befehle, ASavedHouseRunsThePvCalculationOfAPvProject)
{
    struct Zeile
    {
        const char* name;
        std::u16string daten;
        bool plugin;
        bool rechnet;
    };
    // The house's switch goes with the house, the plant's name with the project.
    std::u16string mitPv = soleProjekt();
    mitPv.replace(mitPv.find(u"WWmitWP=1\n"), 10, u"WWmitWP=1\nProjMitPv=1\n");
    mitPv.replace(mitPv.find(u"[Sole W]\n"), 9, u"[Sole W]\nPhoto=Anlage PV\nPVBez=Modul X\n");
    mitPv += u"[Modul X]\ndatenpv=1000#\n";
    const Zeile zeilen[] = {
        {"a project with a PV plant", mitPv, true, true},
        {"without the PV plug-in", mitPv, false, false},
        {"a project without a PV plant", soleProjekt(), true, false},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_umgebung.pvGespeichert.clear();
        m_umgebung.pvWerte.clear();
        m_umgebung.pv = z.plugin;
        auto doc = oeffne(z.daten, u"Sole W");
        // The plug-in as the running program has it once the project is open.
        testing_support::FakePlugins plugins;
        plugins.pv = z.plugin;
        plugins.solar = false;
        CSetzePluginDienste installiert(&plugins);
        m_umgebung.pvWerte[{u"Anlage PV", idPVLeistung}] = CKVXVariant(5.0f);
        m_umgebung.pvWerte[{u"Anlage PV", idSVHaushalt}] = CKVXVariant(3000u);
        doc->KomponenteGeaendert(5, CKVXString(u"Haus WW"));
        EXPECT_TRUE(messages().records().empty());
        if (!z.rechnet) {
            EXPECT_TRUE(m_umgebung.pvGespeichert.empty());
            continue;
        }
        // Saved with the inputs before the evaluation and with the results.
        EXPECT_EQ(m_umgebung.pvGespeichert, (std::vector<std::u16string>{u"Anlage PV", u"Anlage PV"}));
        // 1000 kWh per kWp x 5 kWp.
        EXPECT_EQ(m_umgebung.GetPvWert(CKVXString(u"Anlage PV"), idPJG).GetUIntVal(), 5000u);
        // The heat pump's own consumption comes from the evaluated electricity.
        EXPECT_GT(m_umgebung.GetPvWert(CKVXString(u"Anlage PV"), idEVWP).GetUIntVal(), 0u);
    }
}

} // namespace

namespace {

using namespace projektweg_testing;
using testing_support::messages;

// A bivalent air heat pump whose second generator burns gas of no stated
// efficiency (the project's running-cost records are empty, as in a new
// program's options): its fuel would be a division by 0. The comparison names the
// missing figure (3105 with its place) and then says that no comparison is
// possible; nothing reaches the window.
TEST_F(ProjektwegTest, AHeatingCostComparisonWithAGasBoilerOfNoEfficiencyNamesIt)
{
    FensterAufzeichnung anzeigen{m_fenster};
    std::u16string daten = luftProjekt();
    daten.replace(daten.find(u"BetrWeiseIdx=3\n"), 15, u"BetrWeiseIdx=2\nZweiterETIdx=0\n");
    auto doc = oeffne(daten, u"Luft W");
    messages().answer(1, 2);
    CDokumentKosten(*doc).OnHeizkostenVergleich();
    const auto& records = messages().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].textId, 3105u);
    EXPECT_EQ(records[0].location, u"GetKostenZweiterET");
    EXPECT_EQ(records[1].textId, 3430u);
    EXPECT_TRUE(anzeigen.heizkosten.empty());
}

} // namespace

namespace {

using namespace projektweg_testing;
using testing_support::messages;

// The figures of a command do not depend on the commands run before it: the
// comparison after the coverage and both CO2 charts equals the comparison of
// a freshly opened document.
TEST_F(ProjektwegTest, TheComparisonDoesNotDependOnTheCommandsBeforeIt)
{
    FensterAufzeichnung anzeigen{m_fenster};
    for (const char16_t* name : {u"Sole W", u"Luft W"}) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(name)));
        anzeigen.heizkosten.clear();
        anzeigen.co2.clear();
        auto doc = oeffne(soleProjekt() + luftProjekt(), name);
        // The CO2 chart of the heat pump alone: the other systems have no
        // efficiency in these projects.
        doc->GetProjekt().set(idHeizsystemJN, CKVXVariant(CKVXString(u"100000")), 0);
        CDokumentKosten(*doc).OnEnergiedeckung();
        CDokumentKosten(*doc).ZeigeCo2Vergleich(kCo2Einsparung);
        CDokumentKosten(*doc).OnCo2Vergleich();
        CDokumentKosten(*doc).OnHeizkostenVergleich();
        auto frisch = oeffne(soleProjekt() + luftProjekt(), name);
        CDokumentKosten(*frisch).OnHeizkostenVergleich();
        EXPECT_TRUE(messages().records().empty());
        ASSERT_EQ(anzeigen.heizkosten.size(), 2u);
        EXPECT_EQ(anzeigen.co2.size(), 2u);
        const THeizkostenVergleichDaten& a = anzeigen.heizkosten[0].daten;
        const THeizkostenVergleichDaten& b = anzeigen.heizkosten[1].daten;
        EXPECT_EQ(a.waermeKWh, b.waermeKWh);
        EXPECT_EQ(a.betriebsKosten, b.betriebsKosten);
        EXPECT_EQ(a.kostenZweiterET, b.kostenZweiterET);
        EXPECT_EQ(a.wert17, b.wert17);
        EXPECT_EQ(a.zweiterETWaerme, b.zweiterETWaerme);
        EXPECT_EQ(a.warmwasser, b.warmwasser);
        EXPECT_EQ(a.heizung, b.heizung);
    }
}

} // namespace

} // namespace
} // namespace OrbentaDocBefehle_test
