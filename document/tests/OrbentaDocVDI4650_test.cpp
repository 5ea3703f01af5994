// SPDX-License-Identifier: GPL-3.0-or-later
// The seasonal performance factor after VDI 4650 of projects opened from
// literal data files, against the guideline's calculation and values worked
// by hand; and the system expenditure factor with its reference run.
#include "core/Numerik.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentVDI4650.h"
#include "document/OrbentaDoc.h"
#include "document/VDI4650Anzeige.h"
#include "document/testing/auswert_dokument_testing.h"
#include "document/testing/dokument_testing.h"
#include "document/testing/fenster_testing.h"
#include "engine/VDI4650.h"
#include "engine/testing/AuswertDaten.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/GlobMeldung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrbentaDocVDI4650_test {

namespace {

using namespace auswert_testing;
using dokument_testing::FakeFenster;
using dokument_testing::FakeUmgebung;
using testing_support::messages;

const std::u16string kPumpen = u"LeistungSP2=100\nLeistungHUP2=50\nLaufzeitHUP=5000\nZusPumpen=10\n";

// A brine heat pump big enough for the house with hot water: COP 5.0 and
// 12 kW at B0/W35.
// An inverter unit (PHI=1) has the same rows, each at step 1.
std::u16string solePumpe(std::u16string_view name, bool inverter)
{
    const std::u16string stufe = inverter ? u"1/" : u"0/";
    return wpAbschnitt(name, inverter ? u"MedienTyp=0\nPHI=1\n" : u"MedienTyp=0\n",
                       {u"4.000/2.500/-5/9.600/8.000/2.400/3.200/7.200/4.800/55/58/" + stufe,
                        u"5.000/3.000/0/12.000/10.560/2.400/3.520/9.600/7.040/55/60/" + stufe,
                        u"6.250/4.000/5/16.000/14.080/2.560/3.520/13.440/10.560/55/62/" + stufe,
                        u"7.000/4.500/15/19.200/16.000/2.720/3.520/16.480/12.480/55/62/" + stufe});
}

// An air heat pump: COP 2.5 at A-7/W35 and 3.5 at A2/W35; no row at A10.
std::u16string luftPumpe(std::u16string_view name, bool inverter)
{
    const std::u16string stufe = inverter ? u"1/" : u"0/";
    return wpAbschnitt(
        name, inverter ? u"MedienTyp=1\nMinLuftTemp=-25\nPHI=1\n" : u"MedienTyp=1\nMinLuftTemp=-25\n",
        {u"2.000/1.500/-15/6.000/5.200/3.000/3.400/3.000/1.800/55/50/" + stufe,
         u"2.500/1.800/-7/8.000/7.000/3.200/3.800/4.800/3.200/55/55/" + stufe,
         u"3.500/2.500/2/11.200/10.000/3.200/4.000/8.000/6.000/55/58/" + stufe,
         u"4.500/3.000/7/14.400/12.600/3.200/4.200/11.200/8.400/55/60/" + stufe,
         u"5.000/3.500/20/16.000/14.000/3.200/4.000/12.800/10.000/55/60/" + stufe});
}

// The reference twins of inverter units: other COPs at the test points.
std::u16string referenzPumpen()
{
    return wpAbschnitt(u"WP Luft I_VDI4650", u"MedienTyp=1\n",
                       {u"2.600/1.500/-7/8.000/7.000/3.200/3.800/4.800/3.200/55/55/0/",
                        u"3.700/2.500/2/11.000/10.000/3.200/4.000/8.000/6.000/55/58/0/",
                        u"4.700/3.000/10/14.400/12.600/3.200/4.200/11.200/8.400/55/60/0/"}) +
           wpAbschnitt(u"WP Sole I_VDI4650", u"MedienTyp=0\n",
                       {u"5.500/3.000/0/11.000/10.560/2.400/3.520/9.600/7.040/55/60/0/",
                        u"6.000/4.000/5/16.000/14.080/2.560/3.520/13.440/10.560/55/62/0/"});
}

std::u16string hausMit(std::u16string_view name, std::u16string_view ort, std::u16string_view ww,
                       std::u16string_view extra)
{
    std::u16string s = haus(name, ort, ww);
    // The fixture's house has no gains; these lines replace its values.
    s += extra;
    return s;
}

std::u16string soleProjekt(std::u16string_view ww = u"1", std::u16string_view hausExtra = u"",
                           std::u16string_view pumpe = u"WP Sole B", std::u16string_view quelleExtra = u"",
                           std::u16string_view projektExtra = u"")
{
    std::u16string q = u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n";
    q += quelleExtra;
    return hausMit(u"Haus WW", u"Testort (PL)", ww, hausExtra) + kombi(u"Sonde A", false) +
           quelle(u"Sonde A_(1)", 0, 1, q) +
           projekt(u"Sole A", u"Haus WW", u"Sonde A", pumpe, u"Tarif Frei") + std::u16string(projektExtra) +
           kPumpen + solePumpe(u"WP Sole B", false) + solePumpe(u"WP Sole I", true);
}

std::u16string luftProjekt(std::u16string_view pumpe = u"WP Luft B", std::u16string_view hausExtra = u"")
{
    return hausMit(u"Haus ohne WW", u"Testort (PL)", u"0", hausExtra) + kombi(u"Luft A", false) +
           quelle(u"Luft A_(1)", 2, 0, u"") +
           projekt(u"Luft P", u"Haus ohne WW", u"Luft A", pumpe, u"Tarif Sperre") + kPumpen +
           u"BerechAT=1\n" + luftPumpe(u"WP Luft B", false) + luftPumpe(u"WP Luft I", true);
}

// A water heat pump twice as big as the fixture's "WP Wasser", for cold ground water.
std::u16string grosseWasserPumpe()
{
    return wpAbschnitt(u"WP Wasser G", u"MedienTyp=2\n",
                       {u"5.000/3.500/5/20.000/18.000/4.000/5.200/16.000/12.800/55/60/0/",
                        u"6.000/4.000/10/24.000/21.600/4.000/5.400/20.000/16.200/55/62/0/",
                        u"6.500/4.500/15/26.000/23.400/4.000/5.200/22.000/18.200/55/62/0/"});
}

std::u16string wasserProjekt(std::u16string_view wasserTemp = u"10", std::u16string_view pumpe = u"WP Wasser")
{
    std::u16string q = u"WasserTemp=";
    q += wasserTemp;
    q += u"\nZwkWt=1\n";
    return haus(u"Haus WW", u"Testort (PL)", u"1") + kombi(u"Wasser A", false) +
           quelle(u"Wasser A_(1)", 3, 1, q) +
           projekt(u"Wasser P", u"Haus WW", u"Wasser A", pumpe, u"Tarif Frei") + kPumpen +
           grosseWasserPumpe();
}

// The reference climate place of the expenditure factor in the library.
std::u16string bibliothekMitReferenz()
{
    return kBibliothek + u"[Klimadaten]\n"
                         u"Potsdam 14xxx (D) (bib)=-1.0#0.0#4.0#8.0#13.0#16.0#18.0#18.0#14.0#9.0#4.0#1.0#\n"
                         u"Potsdam 14xxx (D) (bib)nat=-14.0\n"
                         u"Potsdam 14xxx (D) (bib)wort=Wetter Test\n"
                         u"Potsdam 14xxx (D) (bib)bort=Grunt Test\n";
}

class DokumentVDI4650 : public dokument_testing::AuswertDokumentTest
{
protected:
    DokumentVDI4650()
        : AuswertDokumentTest({u"WP Sole B", u"WP Sole I", u"WP Luft B", u"WP Luft I", u"WP Wasser G"}, true)
    {}

    // The factor without dialog; messages on the way are answered with OK.
    static float jazOhneDialog(COrbentaDoc& doc, float& heizung, float& warmwasser)
    {
        messages().answerAllWithDefault();
        std::uint8_t w1 = 0, w2 = 0, w3 = 0;
        return CDokumentVDI4650(doc).BerechneJAZnachVDI4650(heizung, warmwasser, w1, w2, w3);
    }

    dokument_testing::FensterAufzeichnung m_anzeigen{m_fenster};
};

// The text ids of the messages so far, for failure reports.
std::string meldungen()
{
    std::string s;
    for (const auto& r : messages().records())
        s += std::to_string(r.textId) + " ";
    return s;
}

// The heating share of the year's heat (values 6 + 8 over 6 + 8 + 7 + 9,
// positions counted from 1).
float heizAnteil(const CAuswertDaten& d)
{
    return (d.Wert(7) + d.Wert(9)) / (d.Wert(7) + d.Wert(8) + d.Wert(9) + d.Wert(10));
}

struct ProjektFall
{
    const char* name;
    std::u16string daten;
    const char16_t* projekt;
    int typ;    // the kind the calculation without dialog takes
    int dlgTyp; // the kind the dialog gets
    bool zwt;   // intermediate heat exchanger
    float cop1; // by hand from the rows; -1: the heat pump's model
    float cop2;
    float cop3;
    float nennKW; // rated output at the rating point, from the rows
    int ww;
    int betrieb;
};

// Brine, air and water heat pumps: what the dialog gets and the factor
// without dialog, against the guideline's calculation on the inputs formed
// by hand from the project.
TEST_F(DokumentVDI4650, BrineAirAndWaterHeatPumpsMatchTheGuidelinesCalculation)
{
    const ProjektFall faelle[] = {
        {"brine probe field, COP 5.0 at B0/W35", soleProjekt(), u"Sole A", 0, 0, false, 0.0f, 5.0f, 0.0f,
         12.0f, 1, 1},
        {"air, COPs 2.5 and 3.5 at A-7 and A2, A10 from the model", luftProjekt(), u"Luft P", 1, 1, false,
         2.5f, 3.5f, -1.0f, 0.0f, 0, 0},
        {"ground water behind an intermediate exchanger, COP 6.0 at W10", wasserProjekt(), u"Wasser P", 2, 0,
         true, 0.0f, 0.0f, 6.0f, 12.0f, 1, 1},
    };
    for (const ProjektFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneMit(fall.daten);
        auto doc = oeffneDokument(fall.projekt);

        float heizung = 0.0f, warmwasser = 0.0f;
        const float gesamt = jazOhneDialog(*doc, heizung, warmwasser);

        // The inputs by hand: spreads 10 K (the heat pump's default) and
        // 35 - 28 = 7 K, flow 35 °C, heating limit 15 °C, design outdoor
        // temperature -16 °C of a Polish place (the air table reads it at its
        // German row, -10 °C), bivalence point -5 °C; the COPs at the two
        // decimals the dialog takes.
        COrbentaErgebnisse e;
        CAuswertDaten d;
        float strom[12] = {};
        doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
        const bool sole = fall.typ == 0;
        float tq = sole ? CDokumentAuslegungswerte(*doc).GetMittlereQuellenTemp(true, 0, 11)
                        : CDokumentAuslegungswerte(*doc).GetMittlereQuellenTemp(false, 9, 3);
        if (fall.zwt)
            tq += static_cast<float>(AlsZahl(doc->GetWPumpe().get(idZKWTverlust)));
        // The guideline's ranges: brine at most 5 °C, water at most 12 °C.
        if (sole && tq > 5.0f)
            tq = 5.0f;
        if (fall.typ == 2 && (fall.zwt ? tq - 3.0f : tq) > 12.0f)
            tq = 12.0f;
        CWPumpe2& wp = doc->GetWPumpe();
        // The dialog gets the model's COP as it is and shows it at two
        // decimals, which the calculation takes.
        const float cop3Modell = fall.cop3 < 0.0f ? wp.GetLeistungszahlOhneKorr(10.0f, 35.0f) : fall.cop3;
        const float cop3 = RundeAufStellen(cop3Modell, 2);
        const float nenn = fall.nennKW > 0.0f ? fall.nennKW : wp.getTHL();
        const auto anteil = static_cast<unsigned int>(heizAnteil(d) * 100.0f + 0.5f);
        VDI4650Eingaben ein;
        ein.dTPruef = 10.0f;
        ein.dTBetrieb = 7.0f;
        ein.typ = fall.typ;
        ein.zwt = fall.zwt;
        ein.tq = tq;
        ein.tv = 35.0f;
        ein.cop1 = fall.cop1;
        ein.cop2 = fall.cop2;
        ein.cop3 = cop3;
        ein.wwwp = 0.0f;
        ein.wwIstJAZ = true;
        ein.fP = VDI4650::getKfPumpe(fall.typ, fall.zwt, nenn);
        ein.heizAnteil = anteil;
        ein.heizgrenze = 15;
        ein.nat = fall.typ == 1 ? -10 : -16;
        ein.ww = fall.ww;
        ein.twwp = 0.0f;
        ein.biv = -5.0f;
        ein.betrieb = fall.betrieb;
        VDI4650Ergebnis jaz;
        VDI4650::BerechneJAZ(ein, jaz, VDI4650Modus{});
        const float h = jaz.heizung, w = jaz.warmwasser, g = jaz.gesamt;
        EXPECT_FLOAT_EQ(heizung, h);
        EXPECT_FLOAT_EQ(warmwasser, w);
        EXPECT_FLOAT_EQ(gesamt, g);
        EXPECT_GT(gesamt, 1.5f) << "a real factor, not the 1.0 of a failed evaluation";

        messages().reset();
        messages().answerAllWithDefault();
        m_anzeigen.vdi4650.clear();
        CDokumentVDI4650(*doc).ZeigeVDI4650(0);
        ASSERT_EQ(m_anzeigen.vdi4650.size(), 1u);
        EXPECT_EQ(m_anzeigen.vdi4650Art, 0);
        const CVDI4650Anzeige& a = m_anzeigen.vdi4650.front();
        EXPECT_EQ(a.typ, fall.dlgTyp);
        EXPECT_EQ(a.zwischenWT, fall.zwt);
        EXPECT_FLOAT_EQ(a.dTPruefK, 10.0f);
        EXPECT_FLOAT_EQ(a.dTBetriebK, 7.0f);
        EXPECT_FLOAT_EQ(a.vorlaufC, 35.0f);
        EXPECT_EQ(a.heizgrenzeC, 15u);
        EXPECT_EQ(a.natC, -16);
        EXPECT_TRUE(a.natPolnisch) << "a Polish place's -16 °C is the list's Polish entry";
        EXPECT_EQ(a.betrWeise, fall.betrieb);
        EXPECT_EQ(a.wwMitWP, fall.ww);
        EXPECT_FLOAT_EQ(a.bivalenzC, -5.0f);
        EXPECT_EQ(a.solePumpeW, 100u);
        // The dialog gets the share cut, the calculation rounded.
        EXPECT_EQ(a.heizAnteilProzent, static_cast<int>(heizAnteil(d) * 100.0f));
        EXPECT_FLOAT_EQ(a.quellTempC, tq);
        if (fall.zwt) {
            // Rated as brine: the COP at B0/W35, from the model (no row at 0 °C).
            EXPECT_FLOAT_EQ(a.cop2, wp.GetLeistungszahlOhneKorr(0.0f, 35.0f));
            EXPECT_FLOAT_EQ(a.cop3, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(a.cop1, fall.cop1);
            EXPECT_FLOAT_EQ(a.cop2, fall.cop2);
            EXPECT_FLOAT_EQ(a.cop3, cop3Modell);
        }
        EXPECT_FLOAT_EQ(a.heizleistungKW, nenn);
    }
}

// The dialog command's refusals, each with its text and no dialog, in the
// order of its checks; a monovalent source is not checked for its bivalence
// point.
TEST_F(DokumentVDI4650, TheDialogCommandRefusesWithTheTextOfTheFailingCheck)
{
    struct Fall
    {
        const char* name;
        std::u16string daten;
        const char16_t* projekt;
        unsigned int textId; // 0: no message, the dialog opens
    };
    const Fall faelle[] = {
        {"monovalent with a bivalence point of 5 °C: not checked, the dialog opens",
         soleProjekt(u"1", u"", u"WP Sole B", u"DimPunktTemp=5\n"), u"Sole A", 0},
        {"hybrid unit: not meant for it", soleProjekt(u"1", u"", u"WP Sole B", u"", u"HYA=2\n"), u"Sole A",
         5682},
        {"user source temperatures: not meant for it",
         soleProjekt(u"1", u"", u"WP Sole B",
                     u"UserQuellTemp=1\nUserQuellTemps=5.0#5.0#5.0#5.0#5.0#5.0#5.0#5.0#5.0#5.0#5.0#5.0#\n"),
         u"Sole A", 5682},
        {"ground water of 4 °C behind the exchanger: too cold", wasserProjekt(u"6", u"WP Wasser G"),
         u"Wasser P", 5678},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneMit(fall.daten);
        auto doc = oeffneDokument(fall.projekt);
        messages().answerAllWithDefault();
        m_anzeigen.vdi4650.clear();
        CDokumentVDI4650(*doc).ZeigeVDI4650(0);
        if (fall.textId == 0) {
            EXPECT_EQ(m_anzeigen.vdi4650.size(), 1u) << meldungen();
            continue;
        }
        EXPECT_TRUE(m_anzeigen.vdi4650.empty());
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(messages().records().back().textId, fall.textId) << meldungen();
    }
}

// A brine source whose mean temperature lies above 5 °C is taken at 5 °C
// after message 5680; below it, no message.
TEST_F(DokumentVDI4650, ABrineSourceAboveFiveDegreesIsTakenAtFive)
{
    struct Fall
    {
        const char* name;
        const char16_t* quelleExtra;
        bool ueberFuenf;
    };
    // Half the evaporator spread (1.5 K) comes on top of the year's mean
    // brine temperature; a longer probe field keeps the brine warmer.
    const Fall faelle[] = {
        {"probes of 100 m: below 5 °C, no message", u"WQuelleLänge=100\n", false},
        {"probes of 200 m: above 5 °C, message 5680 and 5 °C", u"WQuelleLänge=200\n", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneMit(soleProjekt(u"1", u"", u"WP Sole B", fall.quelleExtra));
        auto doc = oeffneDokument(u"Sole A");
        messages().answerAllWithDefault();
        m_anzeigen.vdi4650.clear();
        CDokumentVDI4650(*doc).ZeigeVDI4650(0);
        ASSERT_EQ(m_anzeigen.vdi4650.size(), 1u) << meldungen();
        const float mittelC = CDokumentAuslegungswerte(*doc).GetMittlereQuellenTemp(true, 0, 11);
        EXPECT_EQ(mittelC > 5.0f, fall.ueberFuenf) << mittelC;
        bool gemeldet = false;
        for (const auto& r : messages().records())
            gemeldet = gemeldet || r.textId == 5680;
        EXPECT_EQ(gemeldet, fall.ueberFuenf);
        EXPECT_FLOAT_EQ(m_anzeigen.vdi4650.front().quellTempC, fall.ueberFuenf ? 5.0f : mittelC);
    }
}

// One heat pump has one factor: inverter units of the brine and the air kind
// take the COPs of their "_VDI4650" twin in the dialog and in the calculation
// without it alike (the calculation used to take the twin for air only).
TEST_F(DokumentVDI4650, InverterUnitsTakeTheirReferenceTwinInBothCommands)
{
    struct Fall
    {
        const char* name;
        std::u16string daten;
        const char16_t* projekt;
        float cop1, cop2, cop3;
        float nennKW;
    };
    const Fall faelle[] = {
        {"brine inverter: COP 5.5 and 11 kW of the twin at B0", soleProjekt(u"1", u"", u"WP Sole I"),
         u"Sole A", 0.0f, 5.5f, 0.0f, 11.0f},
        {"air inverter: COPs 2.6, 3.7, 4.7 of the twin", luftProjekt(u"WP Luft I"), u"Luft P", 2.6f, 3.7f,
         4.7f, 11.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneMit(fall.daten + referenzPumpen());
        auto doc = oeffneDokument(fall.projekt);
        messages().answerAllWithDefault();
        m_anzeigen.vdi4650.clear();
        CDokumentVDI4650(*doc).ZeigeVDI4650(0);
        ASSERT_EQ(m_anzeigen.vdi4650.size(), 1u);
        const auto& a = m_anzeigen.vdi4650.front();
        EXPECT_FLOAT_EQ(a.cop1, fall.cop1);
        EXPECT_FLOAT_EQ(a.cop2, fall.cop2);
        EXPECT_FLOAT_EQ(a.cop3, fall.cop3);
        EXPECT_FLOAT_EQ(a.heizleistungKW, fall.nennKW);

        // The factor without dialog from the same COPs: the heating factor
        // is the guideline's on the twin's COPs (the Polish -16 °C at the
        // air table's -10 °C row).
        float heizung = 0.0f, warmwasser = 0.0f;
        jazOhneDialog(*doc, heizung, warmwasser);
        float erwartet = 0.0f;
        if (fall.cop1 > 0.0f)
            erwartet = VDI4650::BerechneJAZHeizungLuft(fall.cop1, fall.cop2, fall.cop3, 15, 10.0f, 7.0f,
                                                       35.0f, -10.0f, VDI4650Modus{});
        else
            erwartet =
                VDI4650::BerechneJAZHeizungSole(fall.cop2, 10.0f, 7.0f, a.quellTempC, 35.0f,
                                                VDI4650::getKfPumpe(0, false, fall.nennKW), VDI4650Modus{});
        EXPECT_FLOAT_EQ(heizung, erwartet);
    }
}

// The design outdoor temperature of a Polish place is the list's Polish
// entry, which the air table reads at a German row 4 K warmer (-16 °C at
// -10 °C): the dialog gets the degree marked Polish, and the factor without
// dialog is the guideline's at that row, as the dialog computes it; a German
// place's -16 °C stays at the -16 °C row. Below -16 °C the list has Polish
// entries only: -20 °C is read at -14 °C wherever the place lies, never
// refused for lying outside the air table and never the assertion.
TEST_F(DokumentVDI4650, APolishPlacesDesignTemperatureReadsTheAirTableAtItsPolishEntry)
{
    struct Fall
    {
        const char* name;
        const char16_t* ort;
        const char16_t* nat;
        int natC;
        bool polnisch;
        float tabelleC;
    };
    const Fall faelle[] = {
        {"-16 °C in Poland", u"Testort (PL)", u"NAT=-16.0\n", -16, true, -10.0f},
        {"-16 °C in Germany", u"Potsdam 14xxx (D) (bib)", u"NAT=-16.0\n", -16, false, -16.0f},
        {"-20 °C in Poland", u"Testort (PL)", u"NAT=-20.0\n", -20, true, -14.0f},
        {"-20 °C in Germany has a Polish entry only", u"Potsdam 14xxx (D) (bib)", u"NAT=-20.0\n", -20, true,
         -14.0f},
        {"-12 °C in Poland has a German entry only", u"Testort (PL)", u"NAT=-12.0\n", -12, false, -12.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::u16string daten = luftProjekt(u"WP Luft B", f.nat);
        daten.replace(daten.find(u"Testort (PL)"), 12, f.ort);
        oeffneMit(daten, bibliothekMitReferenz());
        auto doc = oeffneDokument(u"Luft P");
        messages().reset();
        messages().answerAllWithDefault();
        m_anzeigen.vdi4650.clear();
        CDokumentVDI4650(*doc).ZeigeVDI4650(0);
        ASSERT_EQ(m_anzeigen.vdi4650.size(), 1u) << meldungen();
        const CVDI4650Anzeige& a = m_anzeigen.vdi4650.front();
        EXPECT_EQ(a.natC, f.natC);
        EXPECT_EQ(a.natPolnisch, f.polnisch);

        float heizung = 0.0f, warmwasser = 0.0f;
        jazOhneDialog(*doc, heizung, warmwasser);
        const float erwartet = VDI4650::BerechneJAZHeizungLuft(
            RundeAufStellen(a.cop1, 2), RundeAufStellen(a.cop2, 2), RundeAufStellen(a.cop3, 2), 15, 10.0f,
            7.0f, 35.0f, f.tabelleC, VDI4650Modus{});
        EXPECT_FLOAT_EQ(heizung, erwartet);
        for (const auto& r : messages().records()) {
            EXPECT_NE(r.textId, 7465u) << "no table-range refusal";
            EXPECT_NE(r.text, UnerwarteterFehlerText().m_str);
        }
    }
}

// The design outdoor temperature of an air heat pump is taken in whole
// degrees, cut toward zero, once: the checks, the dialog and the calculation
// all see that degree. -12.6 °C is -12 °C (the table's row), not a check on
// -13 °C and a calculation on -12 °C; -16.6 °C (the Polish range) is -16 °C,
// the table's coldest row, not refused by a check on -17 °C.
TEST_F(DokumentVDI4650, TheDesignOutdoorTemperatureIsTakenInWholeDegreesOnce)
{
    struct Fall
    {
        const char* name;
        const char16_t* nat;
        const char16_t* ganz; // the same degree, written whole
        int natC;
    };
    const Fall faelle[] = {
        {"-12.6 °C", u"NAT=-12.6\n", u"NAT=-12.0\n", -12},
        {"-12.4 °C", u"NAT=-12.4\n", u"NAT=-12.0\n", -12},
        {"-16.6 °C", u"NAT=-16.6\n", u"NAT=-16.0\n", -16},
    };
    const auto rechne = [this](const char16_t* nat, CVDI4650Anzeige& anzeige, float& heizung) {
        oeffneMit(luftProjekt(u"WP Luft B", nat));
        auto doc = oeffneDokument(u"Luft P");
        float warmwasser = 0.0f;
        const float gesamt = jazOhneDialog(*doc, heizung, warmwasser);
        m_anzeigen.vdi4650.clear();
        CDokumentVDI4650(*doc).ZeigeVDI4650(0);
        if (!m_anzeigen.vdi4650.empty())
            anzeige = m_anzeigen.vdi4650.front();
        return gesamt;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        CVDI4650Anzeige anzeige, anzeigeGanz;
        float heizung = 0.0f, heizungGanz = 0.0f;
        float gesamt = 0.0f;
        EXPECT_NO_THROW(gesamt = rechne(f.nat, anzeige, heizung)) << meldungen();
        const float gesamtGanz = rechne(f.ganz, anzeigeGanz, heizungGanz);
        EXPECT_GT(gesamtGanz, 1.5f) << "a real factor at the whole degree";
        EXPECT_EQ(gesamt, gesamtGanz);
        EXPECT_EQ(heizung, heizungGanz);
        EXPECT_EQ(anzeige.natC, f.natC) << "the dialog shows the degree it computes with";
        EXPECT_EQ(anzeigeGanz.natC, f.natC);
        for (const auto& r : messages().records())
            EXPECT_NE(r.textId, 7465u) << "no table-range refusal";
    }
}

// The factor without dialog does not depend on the module switches another
// caller (the dialog of a ground-water project on an exchanger) left set.
TEST_F(DokumentVDI4650, TheFactorDoesNotDependOnTheSwitchesAnotherCallerLeft)
{
    oeffneMit(soleProjekt());
    auto doc = oeffneDokument(u"Sole A");
    float heizung = 0.0f, warmwasser = 0.0f;
    const float frisch = jazOhneDialog(*doc, heizung, warmwasser);
    VDI4650::SetBerechnungsModus(true, true);
    VDI4650::SetMitZwischenWT(true);
    float heizung2 = 0.0f, warmwasser2 = 0.0f;
    const float danach = jazOhneDialog(*doc, heizung2, warmwasser2);
    VDI4650::SetBerechnungsModus(false, false);
    VDI4650::SetMitZwischenWT(false);
    EXPECT_EQ(danach, frisch);
    EXPECT_EQ(heizung2, heizung);
    EXPECT_EQ(warmwasser2, warmwasser);
}

// Hot water by a separate heat pump (kind 4): the total is the heating factor.
TEST_F(DokumentVDI4650, HotWaterKindFourGivesTheHeatingFactorAsTotal)
{
    oeffneMit(soleProjekt(u"4"));
    auto doc = oeffneDokument(u"Sole A");
    float heizung = 0.0f, warmwasser = 0.0f;
    const float gesamt = jazOhneDialog(*doc, heizung, warmwasser);
    EXPECT_GT(heizung, 1.5f);
    // Monovalent (mode 1): the heat pump covers all, the total is the heating's.
    EXPECT_FLOAT_EQ(gesamt, heizung);
    EXPECT_EQ(warmwasser, 0.0f) << "no separate hot-water heat pump counted";
}

// A year without any heat (a tropical place, no hot water) has no heating
// share: "data wrong" with the command's context, not a division by zero.
TEST_F(DokumentVDI4650, AYearWithoutHeatRefusesTheHeatingShare)
{
    const std::u16string daten =
        haus(u"Haus Tropen", u"Tropen (PL)", u"0") + kombi(u"Sonde A", false) +
        quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=3\n") +
        projekt(u"Tropen P", u"Haus Tropen", u"Sonde A", u"WP Sole B", u"Tarif Frei") + kPumpen +
        solePumpe(u"WP Sole B", false);
    oeffneMit(daten);
    auto doc = oeffneDokument(u"Tropen P");
    COrbentaErgebnisse e;
    CAuswertDaten d;
    float strom[12] = {};
    messages().answerAllWithDefault();
    doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
    ASSERT_EQ(d.Wert(7) + d.Wert(8) + d.Wert(9) + d.Wert(10), 0.0f) << "the fixture has no heat";

    messages().reset();
    float heizung = 0.0f, warmwasser = 0.0f;
    EXPECT_THROW(jazOhneDialog(*doc, heizung, warmwasser), platform::UserException);
    bool gemeldet = false;
    for (const auto& r : messages().records())
        gemeldet = gemeldet || (r.textId == 3105 && r.location == u"COrbentaDoc::BerechneJAZnachVDI4650");
    EXPECT_TRUE(gemeldet);

    // The dialog command alike, and no dialog.
    messages().reset();
    messages().answerAllWithDefault();
    CDokumentVDI4650(*doc).ZeigeVDI4650(0);
    EXPECT_TRUE(m_anzeigen.vdi4650.empty());
    gemeldet = false;
    for (const auto& r : messages().records())
        gemeldet = gemeldet || (r.textId == 3105 && r.location == u"COrbentaDoc::ZeigeVDI4650");
    EXPECT_TRUE(gemeldet);
}

// -------------------------------------------------- expenditure factor

// The hot-water loss check by hot-water kind, without entered losses, and
// with losses (any kind passes silently).
TEST_F(DokumentVDI4650, TheHotWaterLossCheckByKind)
{
    struct Fall
    {
        const char* name;
        const char16_t* ww;
        const char16_t* verluste;
        bool ok;
        unsigned int textId;
    };
    const Fall faelle[] = {
        {"kind 1 without losses: refused", u"1", u"", false, 5641},
        {"kind 3 without losses: refused", u"3", u"", false, 5641},
        {"kind 2 without losses: instantaneous heater assumed", u"2", u"", true, 5642},
        {"kind 4 without losses: silent", u"4", u"", true, 0},
        {"kind 1 with losses", u"1", u"GSV=600\nZIV=600\n", true, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneMit(soleProjekt(fall.ww, fall.verluste));
        auto doc = oeffneDokument(u"Sole A");
        unsigned int textId = 99;
        EXPECT_EQ(CDokumentVDI4650(*doc).PruefeWWVerluste(textId), fall.ok);
        EXPECT_EQ(textId, fall.textId);
    }
}

// The expenditure factor's values by hand: value 200 of 3300 gives 150 m²
// and 1875 kWh of reference hot water; without losses (kind 4) 187.5 kWh.
// The reference run changes nothing that reaches the disk and leaves the
// house as it was.
TEST_F(DokumentVDI4650, TheReferenceRunLeavesTheProjectAndTheFileAsTheyWere)
{
    oeffneMit(soleProjekt(u"4", u"GewinnIntern=3300\n"), bibliothekMitReferenz());
    auto doc = oeffneDokument(u"Sole A");
    CHaus2& haus = doc->GetHaus();
    const auto werte = [&haus] {
        std::vector<std::u16string> w;
        for (const TOrbentaDatenID id : {idKlimaort, idWWSollTemp, idHeizGrenzTemp, idMittlRaumTemp})
            w.push_back(haus.get(id).GetStringVal().m_str);
        return w;
    };
    const std::vector<std::u16string> vorher = werte();
    COrbentaErgebnisse e;
    CAuswertDaten eigen;
    float strom[12] = {};
    messages().answerAllWithDefault();
    doc->GetJahresErgebnisse(e, eigen, strom, 0, 0.0f);
    IGlobal::WriteIniValues();
    const std::u16string platteVorher = aufPlatte();

    CDokumentVDI4650::TAufwandszahlDaten d;
    ASSERT_TRUE(CDokumentVDI4650(*doc).GetAufwandszahlDaten(d, 0));
    EXPECT_FLOAT_EQ(d.nutzflaecheM2, 150.0f);
    EXPECT_FLOAT_EQ(d.referenzWWBedarfKWh, 1875.0f);
    EXPECT_FLOAT_EQ(d.wwVerlusteKWh, 187.5f);
    EXPECT_EQ(d.wwMitWP, 4);
    EXPECT_EQ(d.wert16, 0.0f);
    EXPECT_FLOAT_EQ(d.heizPumpeKWh, eigen.Wert(12));
    // Monovalent: electricity for heating with the second generator's heat,
    // for hot water with its hot-water heat (values counted from 0).
    EXPECT_FLOAT_EQ(d.stromHeizungKWh, eigen.Wert(5) + eigen.Wert(12) + eigen.Wert(17) + eigen.Wert(11) +
                                           eigen.Wert(13) + eigen.Wert(15) + eigen.Wert(16) + eigen.Wert(9));
    EXPECT_FLOAT_EQ(d.stromWarmwasserKWh, eigen.Wert(6) + eigen.Wert(10));
    EXPECT_GT(d.referenzHeizwaermeKWh, 0.0f);
    // The reference place and temperatures give another heating heat.
    EXPECT_NE(d.referenzHeizwaermeKWh, eigen.Wert(7) + eigen.Wert(9));
    EXPECT_GT(d.jazVDI4650, 1.5f);
    // The results' factors over the project's own record, by hand for this
    // monovalent project without solar part (positions counted from 1): the
    // electric heater's energies count as heat and as electricity; the hot
    // water comes from a second heat pump (kind 4), so this heat pump has no
    // hot-water run time and heating takes the whole source drive and
    // auxiliary total.
    const auto w = [&eigen](int position) { return static_cast<double>(eigen.Wert(position)); };
    ASSERT_GT(w(3), 1.0);
    ASSERT_EQ(w(4), 0.0);
    const double quelle = eigen.m_bVSE ? 0.0 : w(11);
    const double abtauen = eigen.m_bAVE ? 0.0 : w(14);
    const double hilfs = w(16) + w(15) + w(12) + w(13) + w(19) + abtauen;
    const double jazHeizung = (w(7) + w(9)) / (w(5) + quelle + hilfs + w(9));
    const double stromWW = w(6) + w(10);
    const double jazWW = stromWW > 0.1 ? (w(8) + w(10)) / stromWW : 0.0;
    const double jazJahr = (w(7) + w(8) + w(9) + w(10)) / (w(5) + w(6) + quelle + w(9) + w(10) + abtauen);
    ASSERT_GT(jazHeizung, 1.0);
    EXPECT_NEAR(d.jaz1, jazHeizung, 1e-4 * jazHeizung);
    EXPECT_NEAR(d.jaz2, jazWW, 1e-4);
    EXPECT_NEAR(d.jazBericht, jazJahr, 1e-4 * jazJahr);

    EXPECT_EQ(werte(), vorher);
    IGlobal::WriteIniValues();
    EXPECT_EQ(aufPlatte(), platteVorher);
    // An evaluation afterwards is that of the project as entered.
    CAuswertDaten danach;
    doc->GetJahresErgebnisse(e, danach, strom, 0, 0.0f);
    EXPECT_EQ(danach.Wert(7), eigen.Wert(7));
    EXPECT_EQ(danach.Wert(8), eigen.Wert(8));
}

// A reference run that fails midway (the library has no reference place):
// no data, and the project and the file are as before.
TEST_F(DokumentVDI4650, AFailingReferenceRunLeavesTheProjectAndTheFileAsTheyWere)
{
    oeffneMit(soleProjekt(u"4", u"GewinnIntern=3300\n"));
    auto doc = oeffneDokument(u"Sole A");
    CHaus2& haus = doc->GetHaus();
    const auto werte = [&haus] {
        std::vector<std::u16string> w;
        for (const TOrbentaDatenID id : {idKlimaort, idWWSollTemp, idHeizGrenzTemp, idMittlRaumTemp})
            w.push_back(haus.get(id).GetStringVal().m_str);
        return w;
    };
    const std::vector<std::u16string> vorher = werte();
    IGlobal::WriteIniValues();
    const std::u16string platteVorher = aufPlatte();

    messages().answerAllWithDefault();
    CDokumentVDI4650::TAufwandszahlDaten d;
    EXPECT_FALSE(CDokumentVDI4650(*doc).GetAufwandszahlDaten(d, 0));
    EXPECT_EQ(werte(), vorher);
    IGlobal::WriteIniValues();
    EXPECT_EQ(aufPlatte(), platteVorher);
}

// The command: its refusals, then the dialog with the values.
TEST_F(DokumentVDI4650, TheExpenditureFactorCommandRefusesOrShowsTheDialog)
{
    struct Fall
    {
        const char* name;
        const char16_t* ww;
        unsigned int ersteMeldung;
        bool dialog;
        bool wwSeite;
    };
    const Fall faelle[] = {
        {"bivalent first source: 3670", u"1", 3670, false, false},
        {"no hot water: 5640 and the hot-water page", u"0", 5640, false, true},
        {"kind 1 without losses: 5641 and the hot-water page", u"1", 5641, false, true},
        {"kind 2 without losses: 5642, then the dialog", u"2", 5642, true, false},
        {"kind 4 without losses: silently the dialog", u"4", 0, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const bool bivalent = fall.ersteMeldung == 3670;
        oeffneMit(
            soleProjekt(fall.ww, u"GewinnIntern=3300\n", u"WP Sole B", bivalent ? u"BetrWeiseIdx=2\n" : u""),
            bibliothekMitReferenz());
        auto doc = oeffneDokument(u"Sole A");
        m_anzeigen.aufwandszahl.clear();
        m_fenster.gezeigt.clear();
        messages().answerAllWithDefault();
        CDokumentVDI4650(*doc).OnAufwandszahl();
        const int wwSeite = static_cast<int>(EDatenSeite::WW);
        EXPECT_EQ(std::find(m_fenster.gezeigt.begin(), m_fenster.gezeigt.end(), wwSeite) !=
                      m_fenster.gezeigt.end(),
                  fall.wwSeite);
        if (bivalent) {
            CDokumentVDI4650::TAufwandszahlDaten d;
            EXPECT_FALSE(CDokumentVDI4650(*doc).GetAufwandszahlDaten(d, 0))
                << "the report's data of a bivalent source";
        }
        // Only the command's own message, if any, and the VDI 4650 check's
        // note that the brine temperature is taken at 5 °C (this house's
        // gains keep its brine warm); the central check, both evaluations
        // and the rest stay silent.
        CKVXString sole;
        sole.LoadStringW(5680);
        std::string ids;
        for (const auto& r : messages().records())
            if (r.text.rfind(sole.m_str, 0) != 0)
                ids += std::to_string(r.textId) + " ";
        EXPECT_EQ(ids, fall.ersteMeldung != 0 ? std::to_string(fall.ersteMeldung) + " " : "");
        ASSERT_EQ(m_anzeigen.aufwandszahl.size(), fall.dialog ? 1u : 0u);
        if (fall.dialog) {
            const auto& a = m_anzeigen.aufwandszahl.front();
            EXPECT_FLOAT_EQ(a.nutzflaecheM2, 150.0f);
            EXPECT_FLOAT_EQ(a.referenzWWBedarfKWh, 1875.0f);
            EXPECT_EQ(a.projektName.m_str, u"Sole A");
            EXPECT_GT(a.referenzHeizwaermeKWh, 0.0f);
        }
        EXPECT_EQ(doc->GetHaus().get(idKlimaort).GetStringVal().m_str, u"Testort (PL)");
    }
}

// A failing VDI 4650 check leaves the factor at -1.0 and the data complete.
TEST_F(DokumentVDI4650, AFailingVDI4650CheckLeavesMinusOne)
{
    // A flow temperature of 60 °C lies above the guideline's 55 °C.
    oeffneMit(soleProjekt(u"4", u"GewinnIntern=3300\nHeizVorlauf=60.0\nHeizRuecklauf=53.0\n"),
              bibliothekMitReferenz());
    auto doc = oeffneDokument(u"Sole A");
    messages().answerAllWithDefault();
    CDokumentVDI4650::TAufwandszahlDaten d;
    ASSERT_TRUE(CDokumentVDI4650(*doc).GetAufwandszahlDaten(d, 0));
    EXPECT_EQ(d.jazVDI4650, -1.0f);
    EXPECT_GT(d.referenzHeizwaermeKWh, 0.0f);
}

} // namespace

} // namespace OrbentaDocVDI4650_test
