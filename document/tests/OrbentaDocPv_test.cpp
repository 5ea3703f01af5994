// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Fehler.h"
#include "document/DokumentPv.h"
#include "document/OrbentaDoc.h"
#include "document/PvErtragAnzeige.h"
#include "document/testing/dokument_testing.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <optional>

namespace OrbentaDocPv_test {

namespace {

using namespace dokument_testing;

// The project "Pv" names the plant "Anlage PV" with the module "Modul X" of
// 1000 kWh per kWp; "Unfertig" has no tariff; "Ohne Moduldaten" names no
// module ("?", as a new project does); "Ohne Anlage" names no plant.
const std::u16string kPv = u"[Pv]\n"
                           u"Haus=Dom A\n"
                           u"WPumpe=Pompa A\n"
                           u"WQuelle=Quelle A\n"
                           u"Tarif=Tarif A\n"
                           u"AnzahlWP=1\n"
                           u"HeizsystemJN=111000\n"
                           u"Wirtschaft=0#0#\n"
                           u"BKostenDaten=25.0#100#\n"
                           u"Photo=Anlage PV\n"
                           u"PVBez=Modul X\n"
                           u"[Unfertig]\n"
                           u"Haus=Dom A\n"
                           u"WQuelle=Quelle A\n"
                           u"HeizsystemJN=111000\n"
                           u"Wirtschaft=0#0#\n"
                           u"BKostenDaten=25.0#100#\n"
                           u"Photo=Anlage PV\n"
                           u"PVBez=Modul X\n"
                           u"[Ohne Moduldaten]\n"
                           u"Haus=Dom A\n"
                           u"WPumpe=Pompa A\n"
                           u"WQuelle=Quelle A\n"
                           u"Tarif=Tarif A\n"
                           u"AnzahlWP=1\n"
                           u"HeizsystemJN=111000\n"
                           u"Wirtschaft=0#0#\n"
                           u"BKostenDaten=25.0#100#\n"
                           u"Photo=Anlage PV\n"
                           u"PVBez=?\n"
                           u"[Ohne Anlage]\n"
                           u"Haus=Dom A\n"
                           u"WPumpe=Pompa A\n"
                           u"WQuelle=Quelle A\n"
                           u"Tarif=Tarif A\n"
                           u"AnzahlWP=1\n"
                           u"HeizsystemJN=111000\n"
                           u"Wirtschaft=0#0#\n"
                           u"BKostenDaten=25.0#100#\n"
                           u"PVBez=Modul X\n"
                           u"[Modul X]\n"
                           u"datenpv=1000#\n";

// The plant that the projects name in their Photo line; the fake environment keys each stored PV
// value and monthly yield by this name plus an id or kind.
const CKVXString kAnlage(u"Anlage PV");

// Each test opens one project of kPv through doc or a fresh document, runs the PV calculation or
// the chart, and then reads back what the fake environment holds.
class DokumentPv : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // The database is opened before the PV inputs are set, and the messages are cleared so
        // that each test sees only the messages its own calls show.
        oeffne(benutzerDaten(kPv), kBibliothek);
        messages().reset();
        // 20 kWp against a household of 1000 kWh a year: the household's own
        // consumption (4 % of 20000 kWh) is cut to 60 % of 1000 kWh.
        setze(idPVLeistung, CKVXVariant(20.0f));
        setze(idPVNeigung, CKVXVariant(30.0f));
        setze(idPVAusrichtung, CKVXVariant(0));
        setze(idSVHaushalt, CKVXVariant(1000u));
        // 25 is a stale share. The full calculation replaces it with 3, while a reset leaves it,
        // so the share total stays 25 and the rest becomes 75.
        setze(idDAE2, CKVXVariant(25));
    }

    // Writes straight into the fake environment's stored values, without the document, as if the
    // plug-in already held them.
    void setze(unsigned int id, const CKVXVariant& wert) { m_umgebung.pvWerte[{kAnlage.m_str, id}] = wert; }
    // Reads back through GetPvWert, the way the document reads it.
    CKVXVariant wert(unsigned int id) { return m_umgebung.GetPvWert(kAnlage, id); }
    // Adds up one kind's monthly entries for the plant, counting an entry never set as zero. Kind
    // 9 holds the household's own consumption and kind 10 the heat pump's, as the first test
    // checks.
    float summe(int art)
    {
        float s = 0.0f;
        for (const std::optional<float>& m : m_umgebung.pvGewinne[{kAnlage.m_str, art}])
            s += m.value_or(0.0f);
        return s;
    }

    // The evaluation: 3000 kWh of heating and 1000 kWh of hot-water electricity.
    CDokumentPv::TJahresAuswertung auswertung()
    {
        // Counts its calls so that a test can tell whether the calculation ran at all. Figures 5
        // and 6 are the only evaluation values supplied.
        return [this](COrbentaErgebnisse&, CAuswertDaten& daten) {
            ++auswertungen;
            daten.SetWert(5, 3000.0f);
            daten.SetWert(6, 1000.0f);
        };
    }

    // Members are built before SetUp, so this document exists before the database is opened, and
    // each test must call OnOpenDocument itself.
    COrbentaDoc doc{m_fenster, m_umgebung};
    int auswertungen = 0;
};

TEST_F(DokumentPv, ComputesAndStoresTheYieldAndOwnConsumption)
{
    ASSERT_TRUE(doc.OnOpenDocument(u"Pv"));
    // The first argument asks for a computation (false resets the results) and the fourth
    // suppresses the refusal message. The other arguments stay the same in every test.
    ASSERT_TRUE(CDokumentPv(doc).BerechnePvDaten(true, true, CKVXString(), false, auswertung()));
    EXPECT_TRUE(messages().records().empty());
    EXPECT_EQ(auswertungen, 1);
    EXPECT_GE(m_umgebung.datenGeaendert, 1);
    // 20 kWp times the 1000 kWh per kWp of "Modul X" gives 20000 kWh a year.
    EXPECT_EQ(wert(idPJG).GetUIntVal(), 20000u);
    // 4 % of 20000 is 800, which is more than 60 % of the household's 1000 kWh, so it is cut to
    // 600.
    EXPECT_EQ(wert(idEVHH).GetUIntVal(), 600u);
    // 600 of the household's 1000 kWh is 60 %.
    EXPECT_EQ(wert(idDAE).GetIntVal(), 60);
    // The stale 25 becomes 600 of 20000, which is 3 %.
    EXPECT_EQ(wert(idDAE2).GetIntVal(), 3);
    const unsigned int evwp = wert(idEVWP).GetUIntVal();
    ASSERT_GT(evwp, 0u);
    // The heat pump's share of the yield in whole percent, truncated: an EVWP of 1500 gives
    // 1500*100/20000, which is 7 and not 7.5.
    const int dae3 = static_cast<int>(evwp * 100 / 20000);
    EXPECT_EQ(wert(idDAE3).GetIntVal(), dae3);
    // The total own-consumption share, then the rest of the yield: 100 minus both shares.
    EXPECT_EQ(wert(idDAE4).GetIntVal(), 3 + dae3);
    EXPECT_EQ(wert(idESA).GetIntVal(), 100 - 3 - dae3);
    // The months stored beside the yearly figures add up to them.
    EXPECT_NEAR(summe(9), 600.0f, 0.01f);
    // The heat pump's months add up to its yearly own consumption, just as the household's add up
    // to 600.
    EXPECT_NEAR(summe(10), static_cast<float>(evwp), 0.01f);
    // Saved once with the inputs before the evaluation and once with the results.
    EXPECT_EQ(m_umgebung.pvGespeichert.size(), 2u);
}

TEST_F(DokumentPv, SwitchedOffNothingIsReadOrWritten)
{
    ASSERT_TRUE(doc.OnOpenDocument(u"Pv"));
    // Switched off, the calculation still reports success but runs no evaluation and leaves every
    // stored value alone.
    doc.SetPvBerechnungAus(true);
    const auto vorher = m_umgebung.pvWerte;
    EXPECT_TRUE(CDokumentPv(doc).BerechnePvDaten(true, true, CKVXString(), false, auswertung()));
    EXPECT_EQ(auswertungen, 0);
    // Only the number of stored values is compared, so no new value can have been added.
    EXPECT_EQ(m_umgebung.pvWerte.size(), vorher.size());
    EXPECT_TRUE(m_umgebung.pvGespeichert.empty());
    EXPECT_EQ(m_umgebung.pvGewinneGesetzt, 0);
}

TEST_F(DokumentPv, NotComputedTheResultsAreReset)
{
    ASSERT_TRUE(doc.OnOpenDocument(u"Pv"));
    // Stale results are planted so that a reset is visible.
    setze(idPJG, CKVXVariant(5000u));
    setze(idEVWP, CKVXVariant(700u));
    m_umgebung.pvGewinne[{kAnlage.m_str, 9}][3] = 50.0f;
    // Without a computation the results drop to zero, and the totals fall back to the stored share
    // of 25: 25 and 100 - 25 = 75.
    EXPECT_TRUE(CDokumentPv(doc).BerechnePvDaten(false, true, CKVXString(), false, auswertung()));
    EXPECT_EQ(auswertungen, 0);
    EXPECT_EQ(wert(idPJG).GetUIntVal(), 0u);
    EXPECT_EQ(wert(idEVHH).GetUIntVal(), 0u);
    EXPECT_EQ(wert(idEVWP).GetUIntVal(), 0u);
    EXPECT_EQ(wert(idDAE3).GetIntVal(), 0);
    EXPECT_EQ(wert(idDAE4).GetIntVal(), 25);
    EXPECT_EQ(wert(idESA).GetIntVal(), 75);
    EXPECT_EQ(summe(9), 0.0f);
    // The planted month is emptied rather than set to zero.
    EXPECT_FALSE((m_umgebung.pvGewinne[{kAnlage.m_str, 9}][3].has_value()));
}

TEST_F(DokumentPv, WithoutThePlugInNothingIsStored)
{
    // Without the plug-in, the calculation succeeds but neither the values nor the months are
    // stored.
    m_umgebung.pv = false;
    ASSERT_TRUE(doc.OnOpenDocument(u"Pv"));
    EXPECT_TRUE(CDokumentPv(doc).BerechnePvDaten(true, true, CKVXString(), false, auswertung()));
    EXPECT_TRUE(m_umgebung.pvGespeichert.empty());
    EXPECT_EQ(m_umgebung.pvGewinneGesetzt, 0);
}

TEST_F(DokumentPv, AnIncompleteProjectIsRefused)
{
    struct Zeile
    {
        const char* name;
        bool still;
        std::size_t meldungen;
    };
    // Each row runs once shown and once silent; only the shown run gets message 3260.
    const Zeile zeilen[] = {{"with its message", false, 1}, {"silently", true, 0}};
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        // A fresh document for each row, so that the first row's state cannot reach the second.
        COrbentaDoc unfertig(m_fenster, m_umgebung);
        ASSERT_TRUE(unfertig.OnOpenDocument(u"Unfertig"));
        // Messages from opening are cleared; the one scripted answer is for the refusal alone.
        messages().reset();
        if (z.meldungen > 0)
            messages().answer(1);
        // "Unfertig" has no tariff and no heat pump, so the calculation stops before the
        // evaluation and returns false.
        EXPECT_FALSE(CDokumentPv(unfertig).BerechnePvDaten(true, true, CKVXString(), z.still, auswertung()));
        EXPECT_EQ(auswertungen, 0);
        ASSERT_EQ(messages().records().size(), z.meldungen);
        if (z.meldungen > 0) {
            EXPECT_EQ(messages().records()[0].textId, 3260u);
            // The refusal is captioned with the project's name.
            EXPECT_EQ(messages().records()[0].caption, u"Unfertig");
        }
    }
}

TEST_F(DokumentPv, AFailedEvaluationShowsCouldNotComputeResults)
{
    ASSERT_TRUE(doc.OnOpenDocument(u"Pv"));
    messages().reset();
    // Two answers are scripted, one for the evaluation's error and one for the message that
    // follows it.
    messages().answer(1, 2);
    // The evaluation throws instead of filling the data, as a failed evaluation would.
    auto scheitert = [](COrbentaErgebnisse&, CAuswertDaten&) { ThrowFehler(3125, u"Auswertung"); };
    EXPECT_FALSE(CDokumentPv(doc).BerechnePvDaten(true, true, CKVXString(), false, scheitert));
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3125u);
    // After the evaluation's own error, text 3122 follows.
    EXPECT_EQ(messages().records()[1].textId, 3122u);
    // Only the inputs were stored; no results.
    EXPECT_EQ(m_umgebung.pvGespeichert.size(), 1u);
    // PJG was never set in SetUp, so 0 shows that no result was written over it.
    EXPECT_EQ(wert(idPJG).GetUIntVal(), 0u);
}

// The chart's months are those the calculation stores its yearly yield
// from, for the plant as stored; reading them stores nothing.
TEST_F(DokumentPv, TheChartsMonthsAreTheCalculationsAndNothingIsStored)
{
    ASSERT_TRUE(doc.OnOpenDocument(u"Pv"));
    // A stale yearly yield that the chart must leave as it is.
    setze(idPJG, CKVXVariant(5000u));
    m_umgebung.pvKorrFaktor = 0.9f;
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    daten.SetWert(5, 3000.0f);
    daten.SetWert(6, 1000.0f);
    CPvErtragAnzeige anzeige;
    // Fills the chart from the given evaluation data and the plant as stored, and returns how it
    // got its months.
    ASSERT_EQ(CDokumentPv(doc).GetPvErtragAnzeige(ergebnisse, daten, anzeige), EPvErtrag::Berechnet);
    EXPECT_TRUE(messages().records().empty());
    EXPECT_TRUE(m_umgebung.pvGespeichert.empty());
    EXPECT_EQ(m_umgebung.pvGewinneGesetzt, 0);
    EXPECT_EQ(wert(idPJG).GetUIntVal(), 5000u);
    // 1000 kWh per kWp at 20 kWp with the correction 0.9.
    EXPECT_NEAR(std::accumulate(anzeige.ertragKWh.begin(), anzeige.ertragKWh.end(), 0.0f), 18000.0f, 2.0f);
    EXPECT_GT(anzeige.ertragKWh[6], anzeige.ertragKWh[0]) << "July yields more than January";

    // The calculation itself stores the yearly yield of these months.
    TPvEingaben e;
    e.pvLeistung = 20.0f;
    e.korrFaktor = 0.9f;
    e.svHaushalt = 1000;
    TPvErgebnis r;
    ASSERT_TRUE(CDokumentPv(doc).BerechnePvEigenverbrauchProjekt(auswertung(), S(u"Modul X"), CKVXString(), e,
                                                                 r, false));
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(anzeige.ertragKWh[m], r.monatsErtrag[m]) << m;
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(anzeige.haushaltKWh[m] + anzeige.waermepumpeKWh[m] + anzeige.restKWh[m],
                    anzeige.ertragKWh[m], 0.01f)
            << m;
    EXPECT_GT(std::accumulate(anzeige.haushaltKWh.begin(), anzeige.haushaltKWh.end(), 0.0f), 0.0f);
    ASSERT_TRUE(CDokumentPv(doc).BerechnePvDaten(true, true, CKVXString(), false, auswertung()));
    // The full calculation stores the calculation's own yearly yield, replacing the stale 5000.
    EXPECT_EQ(wert(idPJG).GetUIntVal(), static_cast<unsigned int>(r.pjg));
}

// Without months the result says why; a project without a plant is never
// asked for its plant's values (the plug-in knows no plant of no name).
TEST_F(DokumentPv, TheChartHasNoMonthsWithoutACalculation)
{
    struct Zeile
    {
        const char* name;
        bool pv;
        bool aus;
        const char16_t* projekt;
        EPvErtrag ergebnis;
    };
    // Switched off, the chart still answers Berechnet, yet its months stay empty like those of the
    // other rows.
    const Zeile zeilen[] = {
        {"calculation switched off", true, true, u"Pv", EPvErtrag::Berechnet},
        {"without the PV plug-in", false, false, u"Pv", EPvErtrag::OhneAnlage},
        {"a project without a plant", true, false, u"Ohne Anlage", EPvErtrag::OhneAnlage},
        {"an incomplete project", true, false, u"Unfertig", EPvErtrag::NichtBerechenbar},
        {"a module without yield data", true, false, u"Ohne Moduldaten", EPvErtrag::OhneModulDaten}};
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_umgebung.pv = z.pv;
        // A fresh document for each row, opened after the plug-in flag is set.
        COrbentaDoc projekt(m_fenster, m_umgebung);
        // The project without a plant is offered one: no.
        messages().reset();
        // The only question expected is the offer of a plant to "Ohne Anlage".
        messages().answer(platform::msg::AnswerNo);
        ASSERT_TRUE(projekt.OnOpenDocument(z.projekt));
        projekt.SetPvBerechnungAus(z.aus);
        messages().reset();
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        CPvErtragAnzeige anzeige;
        // The months are filled with 7 beforehand, so that all zeros afterwards prove the chart
        // cleared them.
        anzeige.ertragKWh.fill(7.0f);
        EXPECT_EQ(CDokumentPv(projekt).GetPvErtragAnzeige(ergebnisse, daten, anzeige), z.ergebnis);
        EXPECT_EQ(anzeige.ertragKWh, (std::array<float, 12>{}));
        EXPECT_TRUE(messages().records().empty());
        // Counts requests for a plant with an empty name; none may reach the plug-in.
        EXPECT_EQ(m_umgebung.pvOhneNameGefragt, 0);
    }
}

// The chart stacks each month's yield from the household's own consumption,
// the heat pump's and the rest; a bar never stacks above the month's yield,
// though the months' own consumptions, shares of yearly figures, can.
TEST(PvErtragAnzeigeAnteile, EachMonthsYieldIsSplitIntoItsThreeShares)
{
    // A worked example is the third row. A yield of 10 gives the household its full 8, caps the
    // heat pump's 5 at 10 - 8 = 2, and leaves a rest of 0.
    const struct
    {
        const char* name;
        // The calculation's month.
        float ertrag;
        float evHaushalt;
        float evWaermepumpe;
        // The month's bar.
        float haushalt;
        float waermepumpe;
        float rest;
    } faelle[] = {
        {"both own consumptions below the yield", 100.0f, 30.0f, 20.0f, 30.0f, 20.0f, 50.0f},
        {"no own consumption: all of it is rest", 80.0f, 0.0f, 0.0f, 0.0f, 0.0f, 80.0f},
        {"the heat pump's above what the household leaves", 10.0f, 8.0f, 5.0f, 8.0f, 2.0f, 0.0f},
        {"the household's above the yield", 10.0f, 12.0f, 3.0f, 10.0f, 0.0f, 0.0f},
        {"no yield", 0.0f, 4.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    };
    // Only the first five months are filled; the others stay as TPvErgebnis initialises them.
    TPvErgebnis r;
    for (std::size_t m = 0; m < std::size(faelle); ++m) {
        r.monatsErtrag[m] = faelle[m].ertrag;
        r.evHaushaltMonate[m] = faelle[m].evHaushalt;
        r.evWPMonate[m] = faelle[m].evWaermepumpe;
    }
    // The chart is built from the calculation's result alone, with no document.
    const CPvErtragAnzeige anzeige = PvErtragAnzeige(r);
    for (std::size_t m = 0; m < std::size(faelle); ++m) {
        SCOPED_TRACE(faelle[m].name);
        EXPECT_FLOAT_EQ(anzeige.ertragKWh[m], faelle[m].ertrag);
        EXPECT_FLOAT_EQ(anzeige.haushaltKWh[m], faelle[m].haushalt);
        EXPECT_FLOAT_EQ(anzeige.waermepumpeKWh[m], faelle[m].waermepumpe);
        EXPECT_FLOAT_EQ(anzeige.restKWh[m], faelle[m].rest);
    }
}

} // namespace

} // namespace OrbentaDocPv_test
