// SPDX-License-Identifier: GPL-3.0-or-later
// The design test of ground sources and the cooling capacities behind it,
// worked by hand with a heat pump of constant outputs, the design-test
// button of the source pages, and the central check's test of the sources.
// The design test of ground sources, the cooling capacities, the hybrid
// correction, the solar heating share and the hot-water store's solar
// factor, through projects opened by the document from literal data files.
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentKaelte.h"
#include "document/DokumentWQTest.h"
#include "document/HybridKorrektur.h"
#include "document/OrbentaDoc.h"
#include "document/WQTestAnzeige.h"
#include "document/testing/auswert_dokument_testing.h"
#include "document/testing/dokument_testing.h"
#include "document/testing/fenster_testing.h"
#include "engine/testing/AuswertDaten.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace OrbentaDocAuslegung_test {

namespace {

using namespace auswert_testing;
using dokument_testing::FakeFenster;
using dokument_testing::FakeUmgebung;
using testing_support::meldungsIds;
using testing_support::messages;
namespace msg = platform::msg;

const std::u16string kPumpen = u"LeistungSP2=100\nLeistungHUP2=50\nLaufzeitHUP=5000\nZusPumpen=10\n";

// A brine heat pump whose table gives the same outputs at every source and
// flow temperature: 14 kW heating, 3.5 kW electric, 10.5 kW from the
// source, COP 4; its table was measured at a condenser spread of 10 K.
std::u16string konstantePumpe()
{
    return wpAbschnitt(u"WP Konst", u"MedienTyp=0\n",
                       {u"4.000/4.000/-10/14.000/14.000/3.500/3.500/10.500/10.500/55/60/0/",
                        u"4.000/4.000/0/14.000/14.000/3.500/3.500/10.500/10.500/55/60/0/",
                        u"4.000/4.000/10/14.000/14.000/3.500/3.500/10.500/10.500/55/60/0/",
                        u"4.000/4.000/20/14.000/14.000/3.500/3.500/10.500/10.500/55/60/0/"});
}

// The source power of that heat pump in a heating circuit of the given
// spread: the electric power falls by 1.03 % per kelvin above the table's
// 10 K (divided by 1 + 0.0103 (spread - 10)), and the heating output stays,
// so the source power grows by what the electric power loses.
double quellLeistungKW(double spreizungK)
{
    const double k = 1.0 / ((spreizungK - 10.0) * 0.0103 + 1.0);
    return 10.5 - (k - 1.0) * 3.5;
}

// Projects on the constant heat pump: probe fields of two probes of 150 m
// and of 100 m, a flat collector, ground water, and the same probe field
// without hot water by the heat pump; two partial probe fields, of 100 m and
// 10 m probes and of 150 m probes each.
std::u16string projekte()
{
    return haus(u"Haus WW", u"Testort (PL)", u"1") + haus(u"Haus ohne WW", u"Testort (PL)", u"0") +
           kombi(u"Sonde A", false) +
           quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n") +
           kombi(u"Sonde B", false) +
           quelle(u"Sonde B_(1)", 0, 1, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=3\n") +
           kombi(u"Zwei A", false) +
           quelle(u"Zwei A_(1)", 1, 1, u"WQuelleLänge=1000\nWQuelleFläche=500\nSoleKreise=4\nVolStrom=3\n") +
           kombi(u"Wasser A", false) + quelle(u"Wasser A_(1)", 3, 1, u"WasserTemp=10\n") +
           projekt(u"Sonde P", u"Haus WW", u"Sonde A", u"WP Konst", u"Tarif Frei") + kPumpen +
           projekt(u"Klein P", u"Haus WW", u"Sonde B", u"WP Konst", u"Tarif Frei") + kPumpen +
           projekt(u"Kollektor P", u"Haus WW", u"Zwei A", u"WP Konst", u"Tarif Frei") + kPumpen +
           projekt(u"Wasser P", u"Haus WW", u"Wasser A", u"WP Konst", u"Tarif Frei") + kPumpen +
           projekt(u"Ohne WW P", u"Haus ohne WW", u"Sonde A", u"WP Konst", u"Tarif Frei") + kPumpen +
           konstantePumpe() + kombi(u"Zwei B", true) +
           quelle(u"Zwei B_(1)", 0, 1, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=3\n") +
           quelle(u"Zwei B_(2)", 0, 1, u"WQuelleLänge=10\nSoleKreise=2\nVolStrom=3\n") +
           projekt(u"Zwei P", u"Haus WW", u"Zwei B", u"WP Konst", u"Tarif Frei") + kPumpen +
           kombi(u"Zwei C", true) +
           quelle(u"Zwei C_(1)", 0, 1, u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n") +
           quelle(u"Zwei C_(2)", 0, 1, u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n") +
           projekt(u"Zwei Q", u"Haus WW", u"Zwei C", u"WP Konst", u"Tarif Frei") + kPumpen;
}

class DokumentAuslegung : public dokument_testing::AuswertDokumentTest
{
protected:
    DokumentAuslegung() : AuswertDokumentTest({u"WP Konst"}, true) {}

    dokument_testing::FensterAufzeichnung m_anzeigen{m_fenster};
};

// The sum over the year of the house's monthly heat demand (kWh) and of its
// hot-water demand (kWh).
double jahresHeizung(COrbentaDoc& doc)
{
    double summe = 0.0;
    for (std::uint16_t m = 0; m < 12; ++m) {
        float q = 0.0f;
        doc.MomentanerHeizbedarf(m, q, false, 0.0f, nullptr);
        summe += q * 720.0;
    }
    return summe;
}

double jahresWarmwasser(COrbentaDoc& doc)
{
    float ww[12] = {};
    doc.MonatlicherWWbedarf(ww);
    double summe = 0.0;
    for (float w : ww)
        summe += w;
    return summe;
}

// With a heat pump of constant outputs the approximate extraction is worked
// by hand: P is the source power in the house's design circuit; each
// month's heat takes P / 14 of itself from the source, the hot water
// COP / (COP + 1) = 4 / 5 of itself.
TEST_F(DokumentAuslegung, TheCoolingCapacitiesAreWorkedByHand)
{
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        bool mitWW;
    };
    const Fall faelle[] = {
        {"hot water by the heat pump", u"Sonde P", true},
        {"hot water made otherwise: no hot-water term", u"Ohne WW P", false},
    };
    oeffneMit(projekte());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto doc = oeffneDokument(fall.projekt);
        const double pq = quellLeistungKW(AlsZahl(doc->GetHaus().get(idAuslegungVorlauf)) -
                                          AlsZahl(doc->GetHaus().get(idAuslegungRuecklauf)));
        float p = -1.0f, e = -1.0f;
        CDokumentKaelte(*doc).CirkaKaelteLeistungenWQ1(p, e, false);
        EXPECT_NEAR(p, pq, 1e-4);
        const double heizung = jahresHeizung(*doc);
        const double ww = fall.mitWW ? jahresWarmwasser(*doc) : 0.0;
        ASSERT_GT(heizung, 1000.0);
        if (fall.mitWW) {
            ASSERT_GT(ww, 100.0);
        }
        // Relative tolerance of float sums over twelve months.
        EXPECT_NEAR(e, pq / 14.0 * heizung + 0.8 * ww, 1e-5 * (heizung + ww));

        // With the correction the yearly energy is the evaluation's source
        // energy less the solar heat fed into the ground.
        CDokumentKaelte(*doc).CirkaKaelteLeistungenWQ1(p, e, true);
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        doc->GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        EXPECT_NEAR(p, pq, 1e-4);
        EXPECT_FLOAT_EQ(e, daten.Wert(1) + daten.Wert(2) - daten.Wert(22) - daten.Wert(23) - daten.Wert(24));
        EXPECT_TRUE(messages().records().empty());
    }
}

// The seven results of the design test, worked from the cooling capacities
// at the design point: the momentary extraction per metre of all probes (or
// per m² of collector) against the given 50 W/m (25 W/m²), the yearly
// extraction likewise.
TEST_F(DokumentAuslegung, TheDesignTestOfAProbeFieldAndACollector)
{
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        double teiler; // metres of all probes or m² of collector
        double mseGrenze;
        bool ausreichend;
    };
    const Fall faelle[] = {
        {"two probes of 150 m", u"Sonde P", 300.0, 50.0, true},
        {"two probes of 100 m", u"Klein P", 200.0, 50.0, false},
        {"flat collector of 500 m²", u"Kollektor P", 500.0, 25.0, true},
    };
    oeffneMit(projekte());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto doc = oeffneDokument(fall.projekt);
        CWQuelle2& quelle = *doc->GetWQuelle(true);
        CDokumentWQTest::TAuslegungsTestwerte w;
        ASSERT_TRUE(CDokumentWQTest(*doc).getAuslegungsTestwerte(quelle, 0, w));
        EXPECT_TRUE(messages().records().empty());

        // The design point as the test takes it: monovalent, at the norm
        // outdoor temperature -16 °C.
        float quellTempC = 0.0f, vorlaufC = 0.0f, leistungKW = 0.0f, wwKW = 0.0f;
        CDokumentAuslegungswerte(*doc).GetDimWerte(static_cast<int>(AlsZahl(quelle.get(idQuellMediumIdx))),
                                                   -16, false, false, 1, quellTempC, vorlaufC, leistungKW,
                                                   false, quelle, wwKW, 1);
        const float ruecklaufC = static_cast<float>(AlsZahl(doc->GetHaus().get(idAuslegungRuecklauf)));
        float p = 0.0f, e = 0.0f;
        CDokumentKaelte(*doc).CirkaKaelteLeistungen(p, e, nullptr, vorlaufC, ruecklaufC, vorlaufC, quellTempC,
                                                    &quelle, leistungKW, false, CKVXString(u"Testort (PL)"));
        float pKorr = 0.0f, eKorr = 0.0f;
        CDokumentKaelte(*doc).CirkaKaelteLeistungen(pKorr, eKorr, nullptr, vorlaufC, ruecklaufC, vorlaufC,
                                                    quellTempC, &quelle, leistungKW, true,
                                                    CKVXString(u"Testort (PL)"));

        EXPECT_NEAR(p, quellLeistungKW(vorlaufC - ruecklaufC), 1e-4);
        EXPECT_NEAR(w.mse, p * 1000.0 / fall.teiler, 1e-3);
        EXPECT_NEAR(w.mseGrenze, fall.mseGrenze, 1e-4);
        EXPECT_NEAR(w.eje, e / fall.teiler, 1e-3);
        EXPECT_NEAR(w.ejeKorr, eKorr / fall.teiler, 1e-3);
        EXPECT_EQ(w.ausreichend != 0, w.mse <= w.mseGrenze && w.eje <= w.ejeGrenze);
        EXPECT_EQ(w.ausreichend != 0, fall.ausreichend);
        EXPECT_EQ(w.ausreichendKorr != 0, w.mse <= w.mseGrenze && w.ejeKorr <= w.ejeGrenze);
    }
}

// Kinds that cannot be tested: their message unless silent, and no values;
// kinds 4 and 5 are refused (3162, always shown) and the test fails (3113
// unless silent).
TEST_F(DokumentAuslegung, KindsThatCannotBeTestedGiveTheirMessageUnlessSilent)
{
    struct Fall
    {
        const char* name;
        int art;
        bool silent;
        std::vector<unsigned int> meldungen;
    };
    const Fall faelle[] = {
        {"air", 2, false, {3152}},
        {"water", 3, false, {3153}},
        {"earth-air probes: the fixed message", 6, false, {0}},
        {"area collector of 103 m circuits", 4, false, {3162, 3113}},
        {"exhaust air", 5, false, {3162, 3113}},
        {"air, silent", 2, true, {}},
        {"water, silent", 3, true, {}},
        {"earth-air probes, silent", 6, true, {}},
        {"exhaust air, silent", 5, true, {3162}},
    };
    oeffneMit(projekte());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto doc = oeffneDokument(u"Wasser P");
        CWQuelle2& quelle = *doc->GetWQuelle(true);
        quelle.set(idQuellMediumIdx, CKVXVariant(fall.art), 0);
        CDokumentWQTest::TAuslegungsTestwerte w;
        w.mse = -7.0f;
        messages().reset();
        messages().answer(1, static_cast<int>(fall.meldungen.size()));
        EXPECT_FALSE(CDokumentWQTest(*doc).getAuslegungsTestwerte(quelle, fall.silent ? 1 : 0, w));
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        if (fall.art == 6 && !fall.silent) {
            EXPECT_EQ(messages().records()[0].text, u"Auslegungstest für EWTS-Sonden nicht möglich");
        }
        if (fall.meldungen.size() == 2) {
            EXPECT_EQ(messages().records()[0].location, u"COrbentaDoc::getAuslegungsTestwerte");
            EXPECT_EQ(messages().records()[1].location, u"OrbentaDoc::getAuslegungsTestwerte");
        }
        EXPECT_EQ(w.mse, -7.0f) << "no values";
    }
}

// The hot-water heating output at the design point: the constant heat
// pump's 14 kW (the heating output takes no circuit correction).
TEST_F(DokumentAuslegung, TheHotWaterHeatingOutput)
{
    oeffneMit(projekte());
    auto doc = oeffneDokument(u"Sonde P");
    EXPECT_NEAR(CDokumentWQTest(*doc).GetWWHeizleistung(), 14.0, 1e-4);
    EXPECT_TRUE(messages().records().empty());
}

// The central check tests the ground source after the design values: a
// field too small for the load is told with 3154 under the combined
// source's name, before any evaluation; quelleOK is 0 though the check passes.
TEST_F(DokumentAuslegung, TheCentralCheckTellsASourceTooSmallForTheLoad)
{
    oeffneMit(projekte());
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        int quelleOK;
        std::vector<unsigned int> meldungen;
        std::u16string caption;
    };
    const Fall faelle[] = {
        {"sufficient probe field", u"Sonde P", 1, {}, u""},
        {"probe field too small", u"Klein P", 0, {3154}, u"Sonde B"},
        {"sufficient flat collector", u"Kollektor P", 1, {}, u""},
        // Each source takes its share of the extraction by its own limit, so
        // both fall short together, each with its message.
        {"two probe fields too small together", u"Zwei P", 0, {3154, 3154}, u"Zwei B"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto doc = oeffneDokument(fall.projekt);
        messages().answer(1, static_cast<int>(fall.meldungen.size()));
        int quelleOK = -1;
        EXPECT_TRUE(doc->CheckProjektDaten(quelleOK, false, false));
        EXPECT_EQ(quelleOK, fall.quelleOK);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        if (!fall.meldungen.empty()) {
            EXPECT_EQ(messages().records()[0].caption, fall.caption);
        }
        EXPECT_FALSE(doc->GetAuswertManager().IstAusgewertet(0));
        // Silent (the evaluation's own pass): no design test at all.
        messages().reset();
        EXPECT_TRUE(doc->CheckProjektDaten(quelleOK, false, true));
        EXPECT_EQ(quelleOK, 1);
        EXPECT_TRUE(messages().records().empty());
    }
}

// The diagnostic from the yearly evaluation: E is the year's source energy
// of heating and hot water (one source: share 1), shown in one message with
// the brine temperature of October to April.
TEST_F(DokumentAuslegung, TheCoolingCapacitiesFromTheEvaluationAreShownInOneMessage)
{
    oeffneMit(projekte());
    auto doc = oeffneDokument(u"Sonde P");
    COrbentaErgebnisse e;
    CAuswertDaten d;
    float strom[12] = {};
    doc->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
    double sole = 0.0;
    for (int m : {0, 1, 2, 3, 9, 10, 11})
        sole += e.Wert(COrbentaErgebnisse::SoleTemp, m);
    sole /= 7.0;
    messages().reset();
    messages().answer(1, 1);
    float p = 0.0f, energie = 0.0f;
    CDokumentKaelte(*doc).RealeKaelteLeistungen(p, energie);
    EXPECT_NEAR(energie, d.Wert(1) + d.Wert(2), 1e-5 * (d.Wert(1) + d.Wert(2)));
    EXPECT_GT(p, 0.0f);
    ASSERT_EQ(messages().records().size(), 1u);
    CKVXString anfang;
    anfang.Format(u"SoleTemp (Okt-Apr): %.1f / ", sole);
    EXPECT_EQ(messages().records()[0].text.rfind(anfang.m_str, 0), 0u) << "starts with the brine temperature";
}

// Without exhaust-air operation the two evaluations agree: nothing is saved
// in any month, and the evaluation is left outdated.
TEST_F(DokumentAuslegung, WithoutExhaustAirNothingIsSaved)
{
    oeffneMit(projekte());
    auto doc = oeffneDokument(u"Sonde P");
    float einsparung[12];
    for (float& e : einsparung)
        e = -1.0f;
    CDokumentKaelte(*doc).GetAbluftStromEinsparung(einsparung);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(einsparung[m], 0.0f) << "month " << m;
    EXPECT_FALSE(doc->GetAuswertManager().IstAusgewertet(0));
    EXPECT_TRUE(messages().records().empty());
}

// The design-test button of the source pages tests the values as entered:
// with the stored values entered it shows what the stored source gives.
TEST_F(DokumentAuslegung, TheButtonOfTheSourcePagesTestsTheEnteredValues)
{
    oeffneMit(projekte());
    auto doc = oeffneDokument(u"Sonde P");
    ASSERT_TRUE(doc->HatDatenSeite(EDatenSeite::WQ1));
    ASSERT_TRUE(doc->HatDatenSeite(EDatenSeite::WQ2));
    CWQuelle2& quelle = *doc->GetWQuelle(true);
    for (TOrbentaDatenID id : {idQuellMediumIdx, idSoleKreise, idWaermeleitzahl, idAbsLageBodenIdx,
                               idAbsRichtungIdx, idWQuelleLaenge, idWQuelleFlaeche})
        m_fenster.seitenWerte[{EDatenSeite::WQ1, id}] = quelle.get(id);
    for (TOrbentaDatenID id : {idRohrAussen, idBetrWeiseIdx, idDimPunktTemp})
        m_fenster.seitenWerte[{EDatenSeite::WQ2, id}] = quelle.get(id);

    CDokumentWQTest::TAuslegungsTestwerte gespeichert;
    ASSERT_TRUE(CDokumentWQTest(*doc).getAuslegungsTestwerte(quelle, 1, gespeichert));
    CDokumentWQTest(*doc).DoAuslegungTestWQ(EDatenSeite::WQ1, EDatenSeite::WQ2);
    EXPECT_TRUE(messages().records().empty());
    ASSERT_EQ(m_anzeigen.wqTests.size(), 1u);
    const auto& a = m_anzeigen.wqTests[0];
    EXPECT_EQ(a.art, 0);
    EXPECT_EQ(a.ausreichend, gespeichert.ausreichend);
    EXPECT_EQ(a.mse, gespeichert.mse);
    EXPECT_EQ(a.eje, gespeichert.eje);
    EXPECT_EQ(a.ejeKorr, gespeichert.ejeKorr);
    EXPECT_FALSE(a.mitZusatz);

    // One probe entered instead of two: twice the extraction per metre.
    m_fenster.seitenWerte[{EDatenSeite::WQ1, idSoleKreise}] = CKVXVariant(1u);
    CDokumentWQTest(*doc).DoAuslegungTestWQ(EDatenSeite::WQ1, EDatenSeite::WQ2);
    ASSERT_EQ(m_anzeigen.wqTests.size(), 2u);
    EXPECT_NEAR(m_anzeigen.wqTests[1].mse, 2.0 * gespeichert.mse, 1e-3);
    EXPECT_TRUE(messages().records().empty());
}

// What stops the button before any test, each with its message and no dialog.
TEST_F(DokumentAuslegung, TheButtonStopsWithItsReasons)
{
    struct Fall
    {
        const char* name;
        std::function<void(FakeFenster&)> vorher;
        EDatenSeite seite1;
        std::vector<unsigned int> meldungen;
    };
    const Fall faelle[] = {
        {"no such page", [](FakeFenster&) {}, EDatenSeite::WQ3, {3135}},
        {"the page refuses to calculate",
         [](FakeFenster& f) { f.verweigerndeSeiten.insert(EDatenSeite::WQ1); },
         EDatenSeite::WQ1,
         {}},
        {"ground water entered for a brine heat pump",
         [](FakeFenster& f) {
             f.seitenWerte[{EDatenSeite::WQ1, idQuellMediumIdx}] = CKVXVariant(3);
         },
         EDatenSeite::WQ1,
         {3126}},
    };
    oeffneMit(projekte());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto doc = oeffneDokument(u"Sonde P");
        m_fenster.geaenderteSeiten.clear();
        m_fenster.verweigerndeSeiten.clear();
        m_fenster.seitenWerte.clear();
        m_anzeigen.wqTests.clear();
        m_fenster.gezeigt.clear();
        fall.vorher(m_fenster);
        messages().answer(1, static_cast<int>(fall.meldungen.size()));
        CDokumentWQTest(*doc).DoAuslegungTestWQ(fall.seite1, EDatenSeite::WQ2);
        EXPECT_EQ(meldungsIds(), fall.meldungen);
        EXPECT_TRUE(m_anzeigen.wqTests.empty());
    }
}

// Unsaved pages the test would not see (the house page; with two sources
// the medium and absorber pages) are offered to be saved now, from the page
// of the button: "Yes" saves them and the test runs; "No", or a page that
// refuses its save, stops it with that page shown where there is one to show.
TEST_F(DokumentAuslegung, UnsavedPagesTheTestWouldNotSeeAreOfferedToBeSavedNow)
{
    using S = EDatenSeite;
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        std::set<S> geaendert;
        std::set<S> verweigern;
        int antwort;
        unsigned int frage;
        std::vector<S> gespeichert;
        std::vector<int> gezeigt;
        bool getestet;
    };
    const Fall faelle[] = {
        {"the house page, saved now", u"Sonde P", {S::Haus}, {}, msg::AnswerYes, 7855, {S::Haus}, {}, true},
        {"the house page, not now",
         u"Sonde P",
         {S::Haus},
         {},
         msg::AnswerNo,
         7855,
         {},
         {static_cast<int>(S::Haus)},
         false},
        {"the house page refuses its save",
         u"Sonde P",
         {S::Haus},
         {S::Haus},
         msg::AnswerYes,
         7855,
         {S::Haus},
         {static_cast<int>(S::Haus)},
         false},
        {"the other source's medium page, saved now",
         u"Zwei Q",
         {S::WQ3},
         {},
         msg::AnswerYes,
         7856,
         {S::WQ3},
         {},
         true},
        {"both absorber pages, saved now",
         u"Zwei Q",
         {S::WQ2, S::WQ4},
         {},
         msg::AnswerYes,
         7857,
         {S::WQ2, S::WQ4},
         {},
         true},
        {"an absorber page, not now", u"Zwei Q", {S::WQ4}, {}, msg::AnswerNo, 7857, {}, {}, false},
    };
    oeffneMit(projekte());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto doc = oeffneDokument(fall.projekt);
        CWQuelle2& quelle = *doc->GetWQuelle(true);
        m_fenster.seitenWerte.clear();
        for (TOrbentaDatenID id : {idQuellMediumIdx, idSoleKreise, idWaermeleitzahl, idAbsLageBodenIdx,
                                   idAbsRichtungIdx, idWQuelleLaenge, idWQuelleFlaeche})
            m_fenster.seitenWerte[{S::WQ1, id}] = quelle.get(id);
        for (TOrbentaDatenID id : {idRohrAussen, idBetrWeiseIdx, idDimPunktTemp})
            m_fenster.seitenWerte[{S::WQ2, id}] = quelle.get(id);
        m_fenster.geaenderteSeiten = fall.geaendert;
        m_fenster.nichtSpeicherndeSeiten = fall.verweigern;
        m_fenster.gespeicherteSeiten.clear();
        m_fenster.gezeigt.clear();
        m_anzeigen.wqTests.clear();
        messages().reset();
        messages().answer(fall.antwort);
        messages().answerAllWithDefault();
        CDokumentWQTest(*doc).DoAuslegungTestWQ(S::WQ1, S::WQ2);
        ASSERT_FALSE(meldungsIds().empty());
        EXPECT_EQ(meldungsIds().front(), fall.frage);
        EXPECT_EQ(messages().records().front().style & msg::IconMask, msg::IconQuestion);
        EXPECT_EQ(m_fenster.gespeicherteSeiten, fall.gespeichert);
        EXPECT_EQ(m_fenster.gezeigt, fall.gezeigt);
        EXPECT_EQ(m_anzeigen.wqTests.size(), fall.getestet ? 1u : 0u)
            << ::testing::PrintToString(meldungsIds());
        if (!fall.getestet) {
            EXPECT_EQ(meldungsIds().size(), 1u) << "nothing but the question";
        }
    }
}

} // namespace

} // namespace OrbentaDocAuslegung_test
