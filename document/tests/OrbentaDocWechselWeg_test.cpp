// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentDimensionierung.h"
#include "document/DokumentQuellen.h"
#include "document/OrbentaDoc.h"
#include "document/testing/fenster_testing.h"
#include "document/tests/projektweg_testing.h"
#include "model/KomponentenHilfen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace OrbentaDocWechselWeg_test {
namespace {

namespace {

using namespace projektweg_testing;
using testing_support::messages;
using E = COrbentaErgebnisse::EArray;

// A second brine heat pump for the probe field: smaller outputs, other
// spreads and pumps than "WP Sole G", so a change shows in every result.
std::u16string zweiteSoleWP()
{
    return wpAbschnitt(
        u"WP Sole H", u"MedienTyp=0\nTempDiffVerdampf=4\nTempDiffVerfluess=6\nLeistungSP=80\nLeistungUP=45\n",
        {u"3.800/2.400/-5/8.000/6.800/2.100/2.800/5.900/4.000/55/58/0/",
         u"4.600/2.900/0/10.000/8.800/2.170/3.030/7.830/5.770/55/60/0/",
         u"5.800/3.700/5/13.000/11.500/2.240/3.100/10.760/8.400/55/62/0/",
         u"6.500/4.200/15/16.000/13.500/2.460/3.210/13.540/10.290/55/62/0/"});
}

struct Ergebnis
{
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    float strom[12] = {};
};

// The central check and the year's evaluation; the result records are not
// copied, so the caller hands them.
void auswerten(COrbentaDoc& doc, Ergebnis& e)
{
    int quelleOK = -1;
    EXPECT_TRUE(doc.CheckProjektDaten(quelleOK, true, false));
    doc.GetJahresErgebnisse(e.ergebnisse, e.daten, e.strom, 0, 0.0f);
}

void erwarteGleich(const Ergebnis& a, const Ergebnis& b)
{
    for (std::size_t i = 0; i < COrbentaErgebnisse::kAnzahlArrays; ++i)
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(a.ergebnisse.Wert(static_cast<E>(i), m), b.ergebnisse.Wert(static_cast<E>(i), m))
                << "array " << i << ", month " << m;
    for (int w = 1; w <= CAuswertDaten::kAnzahl; ++w)
        EXPECT_EQ(a.daten.Wert(w), b.daten.Wert(w)) << "value " << w;
    EXPECT_EQ(a.daten.m_bAVE, b.daten.m_bAVE);
    EXPECT_EQ(a.daten.m_bVSE, b.daten.m_bVSE);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(a.strom[m], b.strom[m]) << "month " << m;
}

// After the project view's heat-pump change the evaluation of the open
// document equals that of the changed project opened afresh, and differs
// from the evaluation before the change.
TEST_F(ProjektwegTest, HeatPumpChangeEvaluatesAsAFreshOpen)
{
    m_anwendung.pumpen.push_back(u"WP Sole H");
    auto doc = oeffne(soleProjekt() + zweiteSoleWP(), u"Sole W");
    Ergebnis vorher;
    auswerten(*doc, vorher);

    // Two units take more from the probe field than it gives: the central
    // check warns that the source is too small (3154) and calculates all the
    // same, in the changed document and in the fresh one alike.
    messages().answerAllWithDefault();
    ASSERT_TRUE(CDokumentDimensionierung(*doc).WechsleWPumpe(CKVXString(u"WP Sole H"), 2));
    Ergebnis nachher;
    auswerten(*doc, nachher);
    for (const auto& r : messages().records())
        EXPECT_EQ(r.textId, 3154u);

    FakeFenster fenster;
    COrbentaDoc frisch(fenster, m_umgebung);
    ASSERT_TRUE(frisch.OnOpenDocument(u"Sole W"));
    EXPECT_EQ(frisch.GetWPumpe().GetName().m_str, u"WP Sole H");
    EXPECT_EQ(frisch.GetWPumpe().GetAnzahl(), 2u);
    Ergebnis neu;
    auswerten(frisch, neu);
    erwarteGleich(nachher, neu);

    // Two units with an 80 W brine pump each: the brine pump's
    // electricity follows the new pump data.
    EXPECT_NE(vorher.daten.Wert(11), nachher.daten.Wert(11));
    EXPECT_NE(vorher.ergebnisse.Summe(E::HeizStrom), nachher.ergebnisse.Summe(E::HeizStrom));
}

} // namespace

namespace {

// The probe field without hot water: in summer the heat pump rests and the
// brine stands at the ground's temperature.
std::u16string soleOhneWW()
{
    std::u16string daten = soleProjekt();
    daten.replace(daten.find(u"WWmitWP=1\n"), 10, u"WWmitWP=0\n");
    return daten;
}

struct QuellenFall
{
    const char* name;
    std::u16string (*daten)();
    const char16_t* projekt;
    unsigned int mittelTextId;
    bool erdreich;      // loaded source and brine in the chart, Reynolds number shown
    bool mitSpreizung;  // brine heat pump: half its evaporator spread on the brine
    float zkwtVerlustK; // lowers the undisturbed temperature of water behind an exchanger
    float spreizungK;   // the project's evaporator spread when above 0 (K)
    int gekappt;        // months whose brine the loaded source caps
};

// The heat-source results hand the evaluation's monthly source rows to the
// dialog, the brine temperature raised by half the evaporator spread and
// capped 1 K below the loaded source, water behind an exchanger lowered by
// its loss, with the means of the inlet temperature.
TEST_F(ProjektwegTest, HeatSourceResultsShowTheEvaluationsSourceRows)
{
    dokument_testing::FensterAufzeichnung anzeigen{m_fenster};
    const QuellenFall faelle[] = {
        {"brine probe field", soleProjekt, u"Sole W", 3311, true, true, 0.0f, 0.0f, 0},
        // So wide a spread that half of it would lift the brine above the ground.
        {"brine with a wider spread", soleProjekt, u"Sole W", 3311, true, true, 0.0f, 6.0f, 0},
        // May to September, without heating, cap the brine 1 K below the ground.
        {"brine resting in summer", soleOhneWW, u"Sole W", 3311, true, true, 0.0f, 0.0f, 5},
        {"outdoor air", luftProjekt, u"Luft W", 3312, false, false, 0.0f, 0.0f, 0},
        {"ground water behind an exchanger", wasserProjekt, u"Wasser W", 3313, false, false, 2.0f, 0.0f, 0},
    };
    for (const QuellenFall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto doc = oeffne(f.daten(), f.projekt);
        if (f.spreizungK > 0.0f)
            doc->GetProjekt().get(idTempDiffVerdampf2) = CKVXVariant(f.spreizungK);
        anzeigen.quellen.clear();
        doc->OnQuellenErgebnisse();
        EXPECT_TRUE(messages().records().empty());
        ASSERT_EQ(anzeigen.quellen.size(), 1u);
        const auto& a = anzeigen.quellen[0];

        COrbentaErgebnisse e;
        doc->GetAuswertErgebnisse(e, 0, 0.0f);
        const float spreizungK =
            f.mitSpreizung ? static_cast<float>(AlsZahl(doc->GetProjekt().get(idTempDiffVerdampf2))) : 0.0f;
        if (f.mitSpreizung) {
            EXPECT_GT(spreizungK, 0.0f);
        }
        float jahr = 0.0f;
        float winter = 0.0f;
        int gekappt = 0;
        for (int m = 0; m < 12; ++m) {
            SCOPED_TRACE(m);
            const auto i = static_cast<std::size_t>(m);
            float sole = e.Wert(E::SoleTemp, m) + spreizungK / 2.0f;
            if (spreizungK > 0.0f && sole > e.Wert(E::QuellTemp1, m) - 1.0f) {
                sole = e.Wert(E::QuellTemp1, m) - 1.0f;
                ++gekappt;
            }
            EXPECT_FLOAT_EQ(a.erste.soleC[i], sole);
            EXPECT_FLOAT_EQ(a.erste.ungestoertC[i], e.Wert(E::QuellTempU1, m) - f.zkwtVerlustK);
            EXPECT_EQ(a.erste.geladenC[i], e.Wert(E::QuellTemp1, m));
            EXPECT_EQ(a.kaelteLeistungKW[i], e.Wert(E::QuellLeistung, m));
            EXPECT_EQ(a.heizLeistungKW[i], e.Wert(E::HeizLeistung, m));
            jahr += sole;
            if (m >= 9 || m <= 3)
                winter += sole;
        }
        EXPECT_EQ(gekappt, f.gekappt);
        EXPECT_EQ(a.erste.mittelTextId, f.mittelTextId);
        EXPECT_NEAR(a.erste.jahresMittelC, jahr / 12.0f, 1e-4);
        EXPECT_NEAR(a.erste.winterMittelC, winter / 7.0f, 1e-4);
        EXPECT_EQ(a.erste.geladenSichtbar, f.erdreich);
        EXPECT_EQ(a.erste.soleSichtbar, f.erdreich);
        EXPECT_EQ(a.reynoldsSichtbar, f.erdreich);
        EXPECT_EQ(a.erste.reynolds,
                  f.erdreich ? static_cast<unsigned int>(CDokumentAuslegungswerte(*doc).GetReynoldsZahl(true))
                             : 0u);
        EXPECT_FALSE(a.zweiQuellen);
        EXPECT_EQ(a.projektName.m_str, f.projekt);
    }
}

// Ground water at 10 °C behind an exchanger that costs 2 K: the water
// enters the heat pump at 8 °C in every month, so both means are 8 °C, and
// the undisturbed temperature shown is the water's 10 °C less the 2 K.
TEST_F(ProjektwegTest, HeatSourceResultsOfGroundWaterWorkedByHand)
{
    dokument_testing::FensterAufzeichnung anzeigen{m_fenster};
    auto doc = oeffne(wasserProjekt(), u"Wasser W");
    doc->OnQuellenErgebnisse();
    ASSERT_EQ(anzeigen.quellen.size(), 1u);
    const auto& a = anzeigen.quellen[0];
    EXPECT_NEAR(a.erste.jahresMittelC, 8.0f, 1e-4);
    EXPECT_NEAR(a.erste.winterMittelC, 8.0f, 1e-4);
    for (const float t : a.erste.ungestoertC)
        EXPECT_NEAR(t, 8.0f, 1e-4);
}

} // namespace

namespace {

// The house of the way projects: 10 kW at -16 °C and a room of 20 °C, no
// gains; of its weather days 40 lie at -10 °C, the rest at +5 °C. Below a
// limit of 0 °C only the 40 days at -10 °C count, with a demand of
// 10 / 36 x 30 = 8.3333 kW; at the limit itself it needs 10 / 36 x 20 =
// 5.5556 kW. Its flow temperature stays below 35 °C.
TEST_F(ProjektwegTest, HeatBelowTheLimitTemperatureWorkedByHand)
{
    struct Zeile
    {
        const char* name;
        int grenzC;
        bool vorlaufTest;
        int maxVorlaufC;
        float leistungKW;
        double erwartetKWh;
    };
    constexpr double kTageKWh = 24.0 * 40.0;
    const Zeile zeilen[] = {
        // Without the flow test the whole demand of the cold days counts.
        {"no flow test", 0, false, 60, -1.0f, 10.0 / 36.0 * 30.0 * kTageKWh},
        // With it the heat pump covers its output at the limit.
        {"heat pump hot enough", 0, true, 60, -1.0f, 10.0 / 36.0 * (30.0 - 20.0) * kTageKWh},
        {"heat pump too cold", 0, true, 20, -1.0f, 10.0 / 36.0 * 30.0 * kTageKWh},
        {"given output", 0, true, 60, 3.0f, (10.0 / 36.0 * 30.0 - 3.0) * kTageKWh},
        // An output above the cold days' demand leaves nothing.
        {"output above the demand", 0, true, 60, 9.0f, 0.0},
        {"no class below the limit", -10, false, 60, -1.0f, 0.0},
    };
    auto doc = oeffne(soleProjekt(), u"Sole W");
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        EXPECT_NEAR(CDokumentQuellen(*doc).EnergieUnterGrenzTemp(z.grenzC, z.vorlaufTest, z.maxVorlaufC,
                                                                 z.leistungKW),
                    z.erwartetKWh, 1e-5 * std::max(1.0, z.erwartetKWh));
    }
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

namespace {

// Taking over a dimensioning result recomputes the PV plant of a PV project
// with the new heat pump, when the PV plug-in is there.
TEST_F(ProjektwegTest, DimensioningResultRecomputesThePvPlant)
{
    struct Zeile
    {
        const char* name;
        bool plugin;
    };
    const Zeile zeilen[] = {{"with the PV plug-in", true}, {"without it", false}};
    std::u16string mitPv = soleProjekt() + zweiteSoleWP();
    mitPv.replace(mitPv.find(u"WWmitWP=1\n"), 10, u"WWmitWP=1\nProjMitPv=1\n");
    mitPv.replace(mitPv.find(u"[Sole W]\n"), 9, u"[Sole W]\nPhoto=Anlage PV\nPVBez=Modul X\n");
    mitPv += u"[Modul X]\ndatenpv=1000#\n";
    m_anwendung.pumpen.push_back(u"WP Sole H");
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_umgebung.pvGespeichert.clear();
        m_umgebung.pvWerte.clear();
        m_umgebung.pv = z.plugin;
        auto doc = oeffne(mitPv, u"Sole W");
        testing_support::FakePlugins plugins;
        plugins.pv = z.plugin;
        plugins.solar = false;
        CSetzePluginDienste installiert(&plugins);
        m_umgebung.pvWerte[{u"Anlage PV", idPVLeistung}] = CKVXVariant(5.0f);
        m_umgebung.pvWerte[{u"Anlage PV", idSVHaushalt}] = CKVXVariant(3000u);

        std::vector<std::u16string> gespeichert;
        m_fenster.wizardLauf = [&] {
            // Four probes of 100 m keep the ground warm enough all year.
            CDokumentDimensionierung(*doc).BroadcastDimDaten(8.0f, CKVXString(u"WP Sole H"), 1, 0, 100, 4,
                                                             32.0f, 0.0f, 0.0f, 0, -16, -100, -1, 0, true);
            gespeichert = m_umgebung.pvGespeichert;
            CDokumentDimensionierung(*doc).DimensionierungAbschliessen();
            return true;
        };
        messages().answer(1);
        doc->OnProjektDimensionieren();
        EXPECT_EQ(doc->GetWPumpe().GetName().m_str, u"WP Sole H");
        if (z.plugin) {
            // Saved with the inputs before the evaluation and with the results.
            EXPECT_EQ(gespeichert, (std::vector<std::u16string>{u"Anlage PV", u"Anlage PV"}));
            EXPECT_EQ(m_umgebung.GetPvWert(CKVXString(u"Anlage PV"), idPJG).GetUIntVal(), 5000u);
        } else {
            EXPECT_TRUE(gespeichert.empty());
        }
    }
}

} // namespace

namespace {

// A tariff that blocks the whole day stops the heat-source results at the
// central check, with its message and nothing shown.
TEST_F(ProjektwegTest, HeatSourceResultsStopAtTheCentralCheck)
{
    dokument_testing::FensterAufzeichnung anzeigen{m_fenster};
    std::u16string daten = soleProjekt();
    daten.replace(daten.find(u"Tarif=Tarif Frei"), 16, u"Tarif=Tarif Voll");
    auto doc = oeffne(daten, u"Sole W");
    messages().answer(1);
    doc->OnQuellenErgebnisse();
    EXPECT_FALSE(messages().records().empty());
    EXPECT_TRUE(anzeigen.quellen.empty());
}

} // namespace

} // namespace
} // namespace OrbentaDocWechselWeg_test
