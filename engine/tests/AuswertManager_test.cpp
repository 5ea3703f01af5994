// SPDX-License-Identifier: GPL-3.0-or-later
// The yearly evaluation of whole projects from small data files, checked
// month by month against the month balance worked by hand: the inputs are the
// models' own answers (the house's demand and flow temperature, the heat
// pump's output at a source and flow temperature, the house's hot-water
// record), the arithmetic is the evaluation's rules written out again here.
#include "core/Numerik.h"
#include "engine/AuswertManager.h"
#include "engine/QuellenArten.h"
#include "engine/tests/auswert_testing.h"
#include "model/KomponentenHilfen.h"
#include "model/WawaDaten.h"

#include <gtest/gtest.h>

#include <cmath>

namespace AuswertManager_test {
namespace {

namespace {

using namespace auswert_testing;

// Relative tolerance of the hand-worked energies and hours: the evaluation
// sums the same single-precision terms in another order.
constexpr double kRelativ = 1e-4;
// Absolute tolerance of temperatures (°C) and powers (kW).
constexpr double kAbsolut = 1e-4;
constexpr std::array<float, 12> kNull{};

void erwarteRelativ(double erwartet, double ist, const char* was)
{
    EXPECT_NEAR(ist, erwartet, kRelativ * std::max(1.0, std::fabs(erwartet))) << was;
}

std::u16string soleProjekt()
{
    return haus(u"Haus WW", u"Testort (PL)", u"1") + kombi(u"Sonde A", false) +
           quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=3\n") +
           projekt(u"Sole A", u"Haus WW", u"Sonde A", u"WP Sole", u"Tarif Frei");
}

// Ground water at 10 °C behind an intermediate heat exchanger that costs the
// water/water heat pump 2 K: the brine is 8 °C in every month.
std::u16string wasserProjekt()
{
    return haus(u"Haus WW", u"Testort (PL)", u"1") + kombi(u"Wasser A", false) +
           quelle(u"Wasser A_(1)", 3, 1, u"WasserTemp=10\nZwkWt=1\n") +
           projekt(u"Wasser P", u"Haus WW", u"Wasser A", u"WP Wasser ZK", u"Tarif Frei") +
           wpAbschnitt(u"WP Wasser ZK", u"MedienTyp=2\nZKWTverlust=2\n",
                       {u"5.000/3.500/5/10.000/9.000/2.000/2.600/8.000/6.400/55/60/0/",
                        u"6.000/4.000/10/12.000/10.800/2.000/2.700/10.000/8.100/55/62/0/",
                        u"6.500/4.500/15/13.000/11.700/2.000/2.600/11.000/9.100/55/62/0/"});
}

// What a heating month without a second generator and without solar heat
// gives, worked from the rules: the whole demand Q is the heat pump's, served
// at the source temperature Tq and the month's flow temperature; run hours
// Q x 720 / heating output, energies at that one operating point.
struct HeizMonat
{
    float heizbedarfKW = 0.0f;
    float laufzeitH = 0.0f;
    float stromKWh = 0.0f;
    float quellEnergieKWh = 0.0f;
    float quellLeistungKW = 0.0f;
};

HeizMonat heizMonatVonHand(Projekt& p, int monat, float quellTempC)
{
    HeizMonat h;
    p.haus->MonatsHeizbedarf(monat, h.heizbedarfKW, 1);
    float vorlaufC = 0.0f;
    p.haus->MomentaneVorlaufTemp(monat, p.tarif->SperrzeitFaktor(0.0f), vorlaufC, false);
    float quelle = 0.0f, heiz = 0.0f, el = 0.0f;
    const auto m = static_cast<unsigned int>(monat);
    const SWPHauswerte hauswerte = WPHauswerte(*p.wpumpe, *p.haus, m);
    p.wpumpe->Leistung(0, quellTempC, vorlaufC, 35.0f, 28.0f, quelle, hauswerte.abluftVolumenstrom,
                       hauswerte.heizLast);
    p.wpumpe->Leistung(1, quellTempC, vorlaufC, 35.0f, 28.0f, heiz, hauswerte.abluftVolumenstrom,
                       hauswerte.heizLast);
    p.wpumpe->Leistung(2, quellTempC, vorlaufC, 35.0f, 28.0f, el, hauswerte.abluftVolumenstrom,
                       hauswerte.heizLast);
    h.laufzeitH = heiz > 0.1f ? h.heizbedarfKW / heiz * 720.0f : 0.0f;
    h.stromKWh = el * h.laufzeitH;
    h.quellEnergieKWh = quelle * h.laufzeitH;
    // In a month whose demand is served wholly at one point, the month's mean
    // source power is that point's.
    h.quellLeistungKW = quelle;
    return h;
}

// The house's hot-water record of the month at the source temperature, as
// the evaluation hands it over: the heat pump's maximum flow temperature at
// the brine of the month before, cut to whole degrees.
CWawaDaten warmwasserVonHand(Projekt& p, int monat, float quellTempC, float vorMonatSoleC)
{
    const CProjektKomponenten komponenten = p.komponenten();
    CKomponentenKontext projekt(komponenten);
    CWawaDaten daten;
    daten.QuellenTemp = quellTempC;
    daten.MaxVorlaufTemp = static_cast<int>(p.wpumpe->getMVT(vorMonatSoleC));
    p.haus->WarmwasserEnergie(monat, daten, 0.0f, false, projekt);
    return daten;
}

void erwarteEndlich(const CAuswertManager& manager)
{
    for (int a = 0; a < kAnzahlAuswertArrays; ++a)
        for (float wert : manager.GetArray(static_cast<TAuswertArray>(a)))
            EXPECT_TRUE(std::isfinite(wert)) << "array " << a;
}

class AuswertManagerTest : public AuswertTest
{};

TEST_F(AuswertManagerTest, ABrineProbeFieldWithHotWaterMatchesTheMonthsWorkedByHand)
{
    oeffneMit(soleProjekt());
    Projekt p = lade(u"Sole A");
    CAuswertManager manager;
    werteAus(manager, p);
    erwarteEndlich(manager);

    // One probe field: all of the source load is the first source's.
    EXPECT_EQ(manager.GetAnteil1(), 1.0f);
    EXPECT_EQ(manager.GetAnteil2(), 0.0f);
    for (TAuswertArray leer :
         {aaQuellTemp2, aaQuellTempU2, aaWWQuellEnergie2, aaHeizQuellEnergie2, aaWWZusatz})
        EXPECT_EQ(monate(manager, leer), kNull) << "array " << leer;

    const auto sole = monate(manager, aaSoleTemp);
    const auto tempU = monate(manager, aaQuellTempU1);
    // Monovalent: no month needs the second generator, and each month starts
    // from the brine of the month before; July from its own brine before any
    // extraction, which for a probe field is its undisturbed temperature.
    struct Fall
    {
        const char* name;
        int monat;
        float quellTempC;
        float vorMonatSoleC;
    };
    const Fall faelle[] = {
        {"January after December", 0, sole[11], sole[11]},
        {"March after February", 2, sole[1], sole[1]},
        {"July from its own source temperature", 6, tempU[6], tempU[6]},
        {"December after November", 11, sole[10], sole[10]},
    };
    double jahresHeizung = 0.0;
    for (int m = 0; m < 12; ++m)
        jahresHeizung += static_cast<double>(manager.GetArray(aaHeizBedarf)[m]) * 720.0;
    double jahresHand = 0.0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int m = fall.monat;
        const HeizMonat h = heizMonatVonHand(p, m, fall.quellTempC);
        erwarteRelativ(h.heizbedarfKW, manager.GetArray(aaHeizBedarf)[m], "heating demand");
        erwarteRelativ(h.heizbedarfKW, manager.GetArray(aaHeizBedarfWP)[m], "all of it by the heat pump");
        erwarteRelativ(h.laufzeitH, manager.GetArray(aaHeizLaufzeit)[m], "heating run hours");
        erwarteRelativ(h.stromKWh, manager.GetArray(aaHeizStrom)[m], "heating electric energy");
        erwarteRelativ(h.quellEnergieKWh, manager.GetArray(aaHeizQuellEnergie)[m], "heating source energy");
        erwarteRelativ(h.quellEnergieKWh, manager.GetArray(aaHeizQuellEnergie1)[m], "first source's part");

        const CWawaDaten ww = warmwasserVonHand(p, m, fall.quellTempC, fall.vorMonatSoleC);
        ASSERT_GT(ww.ElEnergie, 1.0f);
        erwarteRelativ(ww.WWEnergieGesamt, manager.GetArray(aaWWEnergie)[m], "hot-water heat");
        erwarteRelativ(ww.ElEnergie, manager.GetArray(aaWWStrom)[m], "hot-water electric energy");
        erwarteRelativ(ww.Laufzeit, manager.GetArray(aaWWLaufzeit)[m], "hot-water run hours");
        erwarteRelativ(ww.QuellEnergie, manager.GetArray(aaWWQuellEnergie)[m], "hot-water source energy");
        erwarteRelativ(ww.QuellEnergie, manager.GetArray(aaWWQuellEnergie1)[m], "first source's part");
    }
    for (int m = 0; m < 12; ++m) {
        float q = 0.0f;
        const CProjektKomponenten komponenten = p.komponenten();
        CKomponentenKontext projekt(komponenten);
        p.haus->MonatsHeizbedarf(m, q, 1);
        jahresHand += static_cast<double>(q) * 720.0;
    }
    // The year's heating heat is the house's twelve monthly demands x 720 h.
    EXPECT_NEAR(jahresHeizung, jahresHand, 1e-4 * jahresHand);

    // January's brine: the probe's brine model at the month's ground
    // temperature and the month's source power; afterwards the monthly
    // heat-pump values are those at that brine.
    {
        const HeizMonat h = heizMonatVonHand(p, 0, sole[11]);
        const CProjektKomponenten komponenten = p.komponenten();
        CKomponentenKontext projekt(komponenten);
        float soleC = 0.0f;
        p.kombi->GetErsteWQuelle()->SoleTemperatur(0, manager.GetArray(aaQuellTemp1)[0], h.quellLeistungKW,
                                                   3.0f, false, soleC);
        EXPECT_NEAR(sole[0], soleC, kAbsolut);
        const HeizMonat danach = heizMonatVonHand(p, 0, sole[0]);
        EXPECT_NEAR(manager.GetArray(aaQuellLeistung)[0], danach.quellLeistungKW, kAbsolut);
    }
}

TEST_F(AuswertManagerTest, AGroundWaterPumpRunsEveryMonthAtTheWaterLessTheExchangerLoss)
{
    oeffneMit(wasserProjekt());
    Projekt p = lade(u"Wasser P");
    CAuswertManager manager;
    werteAus(manager, p);
    erwarteEndlich(manager);
    // 10 °C water less the exchanger's 2 K, whatever the extraction.
    for (float soleC : manager.GetArray(aaSoleTemp))
        EXPECT_NEAR(soleC, 8.0f, kAbsolut);
    for (float tempC : manager.GetArray(aaQuellTemp1))
        EXPECT_NEAR(tempC, 10.0f, kAbsolut);
    // July is served at 8 °C like every other month, not at 0 °C: its hot
    // water costs what August's costs (same demand, same source temperature).
    struct Fall
    {
        const char* name;
        int monat;
    };
    const Fall faelle[] = {{"July", 6}, {"August", 7}, {"January", 0}, {"December", 11}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const HeizMonat h = heizMonatVonHand(p, fall.monat, 8.0f);
        erwarteRelativ(h.laufzeitH, manager.GetArray(aaHeizLaufzeit)[fall.monat], "heating run hours");
        erwarteRelativ(h.stromKWh, manager.GetArray(aaHeizStrom)[fall.monat], "heating electric energy");
        const CWawaDaten ww = warmwasserVonHand(p, fall.monat, 8.0f, 8.0f);
        erwarteRelativ(ww.ElEnergie, manager.GetArray(aaWWStrom)[fall.monat], "hot-water electric energy");
    }
    EXPECT_NEAR(manager.GetArray(aaWWStrom)[6], manager.GetArray(aaWWStrom)[7], 1e-3);
}

// Two sources: the share of each in the source load is its limit extraction
// power over the sum of both. The extractions are given: 50 W per metre of
// probe, 25 W per m² of area.
TEST_F(AuswertManagerTest, TheSourceSharesFollowTheLimitExtractionPowersOfEveryGroundKind)
{
    const std::u16string sonde = u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=3\n"; // 50 x 100 x 2 = 10000 W
    std::u16string dat = haus(u"Haus ohne WW", u"Testort (PL)", u"0");
    dat += kombi(u"Zwei A", true) + quelle(u"Zwei A_(1)", 0, 1, sonde) +
           quelle(u"Zwei A_(2)", 1, 1, u"WQuelleFläche=200\nWQuelleLänge=400\nVolStrom=1\n"); // 25 x 200
    dat += kombi(u"Zwei B", true) + quelle(u"Zwei B_(1)", 0, 1, sonde) +
           quelle(u"Zwei B_(2)", 4, 1, u"WQuelleFläche=200\nSoleKreise=2\nVolStrom=1\n"); // 25 x 200
    dat += kombi(u"Zwei C", true) + quelle(u"Zwei C_(1)", 0, 1, sonde) +
           quelle(u"Zwei C_(2)", 6, 1, u"WQuelleLänge=50\nSoleKreise=2\nVolStrom=1\n"); // 50 x 50 x 2
    dat += kombi(u"Sonde B", false) + quelle(u"Sonde B_(1)", 0, 1, sonde);
    dat += kombi(u"Sechs A", false) + quelle(u"Sechs A_(1)", 6, 1, sonde);
    for (const char16_t* name : {u"Zwei A", u"Zwei B", u"Zwei C", u"Sonde B", u"Sechs A"})
        dat += projekt(std::u16string(name) + u" P", u"Haus ohne WW", name, u"WP Sole", u"Tarif Frei");
    oeffneMit(dat);

    struct Fall
    {
        const char* name;
        std::u16string_view projekt;
        float anteil1;
        float anteil2;
    };
    const Fall faelle[] = {
        {"one probe field", u"Sonde B P", 1.0f, 0.0f},
        {"probes and a horizontal collector", u"Zwei A P", 10000.0f / 15000.0f, 5000.0f / 15000.0f},
        {"probes and an area collector of circuits (kind 4)", u"Zwei B P", 10000.0f / 15000.0f,
         5000.0f / 15000.0f},
        {"probes and the wizard's probes (kind 6)", u"Zwei C P", 10000.0f / 15000.0f, 5000.0f / 15000.0f},
        {"the wizard's probes (kind 6) alone", u"Sechs A P", 1.0f, 0.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Projekt p = lade(fall.projekt);
        CAuswertManager manager;
        werteAus(manager, p);
        // Shares of single-precision powers: 1e-6.
        EXPECT_NEAR(manager.GetAnteil1(), fall.anteil1, 1e-6);
        EXPECT_NEAR(manager.GetAnteil2(), fall.anteil2, 1e-6);
        EXPECT_TRUE(manager.IstAusgewertet(0));
        erwarteEndlich(manager);
        for (int m = 0; m < 12; ++m) {
            const float heiz = manager.GetArray(aaHeizQuellEnergie)[m];
            EXPECT_NEAR(manager.GetArray(aaHeizQuellEnergie1)[m], heiz * fall.anteil1, 1e-3);
            EXPECT_NEAR(manager.GetArray(aaHeizQuellEnergie2)[m], heiz * fall.anteil2, 1e-3);
        }
    }
}

// After the year, May to October get their brine again from the corrected
// ground temperatures. In these months the house needs neither heating nor
// hot water, so the sources give no power and each source's brine is its
// ground temperature; with two sources the month's brine is the two mixed by
// their brine flows (3 and 1 m³/h), as in the months of the year loop.
TEST_F(AuswertManagerTest, TheSummerBrineOfTwoSourcesIsMixedByTheirFlows)
{
    std::u16string dat = haus(u"Haus ohne WW", u"Testort (PL)", u"0");
    dat += kombi(u"Zwei A", true) +
           quelle(u"Zwei A_(1)", 0, 1, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=3\n") +
           quelle(u"Zwei A_(2)", 1, 1, u"WQuelleFläche=200\nWQuelleLänge=400\nVolStrom=1\n");
    dat += projekt(u"Zwei A P", u"Haus ohne WW", u"Zwei A", u"WP Sole", u"Tarif Frei");
    oeffneMit(dat);
    Projekt p = lade(u"Zwei A P");
    CAuswertManager manager;
    werteAus(manager, p);
    for (int m = 4; m <= 8; ++m) {
        SCOPED_TRACE(m);
        float q = 0.0f;
        {
            const CProjektKomponenten komponenten = p.komponenten();
            CKomponentenKontext projekt(komponenten);
            p.haus->MonatsHeizbedarf(m, q, 1);
        }
        ASSERT_LT(q, 0.1f) << "a month without heating";
        const float erste = manager.GetArray(aaQuellTemp1)[m];
        const float zweite = manager.GetArray(aaQuellTemp2)[m];
        ASSERT_GT(std::fabs(erste - zweite), 0.5f) << "the two sources differ";
        // (T1 x 3 + T2 x 1) / 4, to 1e-4 K.
        EXPECT_NEAR(manager.GetArray(aaSoleTemp)[m], (erste * 3.0f + zweite) / 4.0f, kAbsolut);
    }
}

TEST_F(AuswertManagerTest, ResultsDoNotDependOnWhatWasEvaluatedBefore)
{
    std::u16string dat = soleProjekt() + wasserProjekt();
    oeffneMit(dat);
    Projekt a = lade(u"Sole A");
    Projekt b = lade(u"Wasser P");
    CAuswertManager manager;
    werteAus(manager, a);
    TMonatsErgebnisse erstes{};
    manager.GetErgebnisse(erstes);
    werteAus(manager, b);
    TMonatsErgebnisse zweites{};
    manager.GetErgebnisse(zweites);
    EXPECT_NE(erstes, zweites);
    werteAus(manager, a);
    TMonatsErgebnisse wieder{};
    manager.GetErgebnisse(wieder);
    // The same project gives the same numbers to the last bit.
    EXPECT_EQ(wieder, erstes);
    // The record's order: arrays 0 to 11, then 14, 15, 16, 19, 22, 23, 27,
    // 28, 17, 18, 29, 30, 31.
    const TAuswertArray reihenfolge[25] = {
        aaQuellLeistung,    aaHeizLeistung,   aaElLeistung, aaQuellTemp1,     aaQuellTemp2,
        aaQuellTempU1,      aaQuellTempU2,    aaSoleTemp,   aaWWEnergie,      aaWWStrom,
        aaWWZusatz,         aaWWQuellEnergie, aaWWLaufzeit, aaHeizBedarf,     aaHeizBedarfWP,
        aaHeizQuellEnergie, aaHeizLaufzeit,   aaHeizStrom,  aaSolarWWGenutzt, aaSolarHeizGenutzt,
        aaSolarErdreich1,   aaSolarErdreich2, aaReserve1,   aaReserve2,       aaSolarWPGenutzt};
    for (std::size_t i = 0; i < 25; ++i)
        EXPECT_EQ(wieder[i], monate(manager, reihenfolge[i])) << "record array " << i;

    // A second manager on another project in between changes nothing either.
    CAuswertManager andere;
    werteAus(andere, b);
    CAuswertManager frisch;
    werteAus(frisch, a);
    TMonatsErgebnisse neu{};
    frisch.GetErgebnisse(neu);
    EXPECT_EQ(neu, erstes);
}

// The evaluation keeps the heat pump's, the house's and the tariff's values
// while its months run; what a page changes in place between two evaluations
// must count in the second.
TEST_F(AuswertManagerTest, ValuesChangedBetweenTwoEvaluationsCountInTheSecond)
{
    oeffneMit(soleProjekt());
    const auto aendere = [](const Projekt& p) {
        p.haus->get(idNormwaermeBedarf) = 9.0f;
        p.wpumpe->get(idTempDiffVerfluess) = 4.0f;
        p.tarif->get(idSperrZ1) = 1.0f;
    };
    Projekt a = lade(u"Sole A");
    CAuswertManager manager;
    werteAus(manager, a);
    TMonatsErgebnisse vorher{};
    manager.GetErgebnisse(vorher);
    aendere(a);
    werteAus(manager, a);
    TMonatsErgebnisse nachher{};
    manager.GetErgebnisse(nachher);
    EXPECT_NE(nachher, vorher);

    // A project loaded with the changes and never evaluated before.
    Projekt b = lade(u"Sole A");
    aendere(b);
    CAuswertManager frisch;
    werteAus(frisch, b);
    TMonatsErgebnisse erwartet{};
    frisch.GetErgebnisse(erwartet);
    EXPECT_EQ(nachher, erwartet);
}

TEST_F(AuswertManagerTest, AnEvaluationIsValidForTheFlagWordOfItsLastBinding)
{
    oeffneMit(soleProjekt());
    Projekt p = lade(u"Sole A");
    CAuswertManager manager;
    EXPECT_FALSE(manager.IstAusgewertet(0));
    werteAus(manager, p, CAuswertManager::kOhneSolar);
    EXPECT_TRUE(manager.IstAusgewertet(CAuswertManager::kOhneSolar));
    EXPECT_FALSE(manager.IstAusgewertet(0));
    werteAus(manager, p, 0);
    EXPECT_TRUE(manager.IstAusgewertet(0));
    EXPECT_FALSE(manager.IstAusgewertet(CAuswertManager::kOhneSolar));
    manager.ResetAuswertung();
    EXPECT_FALSE(manager.IstAusgewertet(0));
}

TEST_F(AuswertManagerTest, EdgeCasesOfWholeYears)
{
    std::u16string dat = haus(u"Haus Tropen", u"Tropen (PL)", u"0") + soleProjekt() +
                         projekt(u"Tropen P", u"Haus Tropen", u"Sonde A", u"WP Sole", u"Tarif Frei") +
                         projekt(u"Voll P", u"Haus WW", u"Sonde A", u"WP Sole", u"Tarif Voll");
    oeffneMit(dat);
    {
        SCOPED_TRACE("a house that never needs heating");
        Projekt p = lade(u"Tropen P");
        CAuswertManager manager;
        // 25 °C air all year warms the probes above the 25 °C limit of the
        // ground temperature: one information message for the one source.
        messages().answer(1);
        const std::size_t vorher = messages().records().size();
        werteAus(manager, p);
        ASSERT_EQ(messages().records().size(), vorher + 1);
        EXPECT_NE(messages().records().back().text.find(u"(25 °C)"), std::u16string::npos);
        erwarteEndlich(manager);
        EXPECT_EQ(monate(manager, aaHeizBedarf), kNull);
        EXPECT_EQ(monate(manager, aaHeizLaufzeit), kNull);
        EXPECT_EQ(monate(manager, aaHeizStrom), kNull);
        EXPECT_TRUE(manager.IstAusgewertet(0));
    }
    {
        SCOPED_TRACE("a tariff that blocks 24 hours a day");
        Projekt p = lade(u"Voll P");
        CAuswertManager manager;
        manager.InitAuswertung(0, p.komponenten(), 0.0f);
        erwarteFehler({Meldung{3105, u"CAuswertManager::MomentaneVorlaufTemp"},
                       Meldung{3122, u"CAuswertManager::MomHeizbedarfDurchWP"}, Meldung{3397, u""}},
                      [&] { manager.DoAuswertung(); });
        EXPECT_FALSE(manager.IstAusgewertet(0));
        erwarteEndlich(manager);
    }
}

TEST_F(AuswertManagerTest, ABindingWithoutComponentsIsRefused)
{
    oeffneMit(soleProjekt());
    Projekt p = lade(u"Sole A");
    CProjektKomponenten ohneHaus = p.komponenten();
    ohneHaus.haus = nullptr;
    CAuswertManager manager;
    erwarteFehler({Meldung{0, u""}, Meldung{3396, u""}}, [&] { manager.InitAuswertung(0, ohneHaus, 0.0f); });
    erwarteFehler({Meldung{3101, u"CAuswertManager::DoAuswertung"}}, [&] { manager.DoAuswertung(); });
}

} // namespace

namespace {

// After the year a probe field's summer follows a natural spline through May,
// June, September and October. When the design test passes and no solar
// heat goes into the ground, the spline's July is lifted back to the
// computed July by d = July - spline(July), and May to October get d/3, 2d/3,
// d, d, 2d/3, d/3 on top (July thereby keeps its value). When the design test
// fails, the months stay as computed.
TEST_F(AuswertManagerTest, TheSummerOfAProbeFieldFollowsItsSplineWhenTheSourceIsWellDesigned)
{
    oeffneMit(soleProjekt());
    Projekt p = lade(u"Sole A");
    CAuswertManager unkorrigiert;
    unkorrigiert.SetQuellenTest([] { return false; });
    werteAus(unkorrigiert, p);
    const auto t = monate(unkorrigiert, aaQuellTemp1);

    CAuswertManager manager;
    int gefragt = 0;
    manager.SetQuellenTest([&gefragt] {
        ++gefragt;
        return true;
    });
    werteAus(manager, p);
    EXPECT_EQ(gefragt, 1) << "one probe field, one question";
    std::vector<double> x = {4, 5, 8, 9};
    std::vector<double> y = {t[4], t[5], t[8], t[9]};
    std::vector<double> sx;
    std::vector<double> sy;
    BerechneSplineKoeff(x, y, sx, sy, 5, 10000.0, 10000.0);
    ASSERT_EQ(sy.size(), 6u);
    const double d = t[6] - sy[2];
    const double erwartet[12] = {
        t[0],         t[1],  t[2], t[3], t[4] + d / 3, t[5] + 2 * d / 3, t[6], sy[3] + d, t[8] + 2 * d / 3,
        t[9] + d / 3, t[10], t[11]};
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        // Single-precision months from a double spline: 1e-4 K.
        EXPECT_NEAR(manager.GetArray(aaQuellTemp1)[m], erwartet[m], 1e-4);
    }
}

// The ground-temperature warning: one information message per ground source
// when a month's ground is above option 1302, none when none is. The probe
// field's undisturbed ground is 11.43 °C in summer.
TEST_F(AuswertManagerTest, TheGroundTemperatureWarningComesOncePerSource)
{
    oeffneMit(soleProjekt());
    Projekt p = lade(u"Sole A");
    struct Fall
    {
        const char* name;
        long grenzeC;
        std::size_t meldungen;
    };
    const Fall faelle[] = {{"limit 11 °C: warned once", 11, 1}, {"limit 12 °C: quiet", 12, 0}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_anwendung.optionen.SetLongWert(1302, fall.grenzeC);
        const std::size_t vorher = messages().records().size();
        if (fall.meldungen > 0)
            messages().answer(1);
        CAuswertManager manager;
        werteAus(manager, p);
        const float hoechste = *std::max_element(std::begin(manager.GetArray(aaQuellTemp1)),
                                                 std::end(manager.GetArray(aaQuellTemp1)));
        ASSERT_GT(hoechste, 11.0f);
        ASSERT_LT(hoechste, 12.0f);
        EXPECT_EQ(messages().records().size() - vorher, fall.meldungen);
        EXPECT_TRUE(manager.IstAusgewertet(0)) << "a warning does not stop the evaluation";
    }
}

} // namespace

namespace {

// Divisions the data can bring to zero end in a clear 3105 naming the
// operation, never in a share or a temperature that is not a number.
TEST_F(AuswertManagerTest, DataThatLeaveNothingToDivideByAreAClearError)
{
    std::u16string dat = haus(u"Haus ohne WW", u"Testort (PL)", u"0");
    // Two collectors without area: no extraction to share.
    dat += kombi(u"Zwei A", true) + quelle(u"Zwei A_(1)", 1, 1, u"WQuelleFläche=0\nWQuelleLänge=400\n") +
           quelle(u"Zwei A_(2)", 4, 1, u"WQuelleFläche=0\n");
    // Two probe fields without brine flow: no mixing of their brine.
    dat += kombi(u"Zwei B", true) +
           quelle(u"Zwei B_(1)", 0, 1, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=0\n") +
           quelle(u"Zwei B_(2)", 0, 1, u"WQuelleLänge=100\nSoleKreise=2\nVolStrom=0\n");
    dat += projekt(u"Zwei A P", u"Haus ohne WW", u"Zwei A", u"WP Sole", u"Tarif Frei");
    dat += projekt(u"Zwei B P", u"Haus ohne WW", u"Zwei B", u"WP Sole", u"Tarif Frei");
    oeffneMit(dat);
    {
        SCOPED_TRACE("no extraction power in either source");
        Projekt p = lade(u"Zwei A P");
        ASSERT_EQ(AlsZahl(p.kombi->GetErsteWQuelle()->get(idWQuelleFlaeche)), 0.0);
        erwarteFehler({Meldung{3105, u"CAuswertManager::GetQuellenAnteil"}}, [&] {
            CAuswertManager::GetQuellenAnteil(p.kombi.get(), p.kombi->GetErsteWQuelle(), p.haus.get(), false);
        });
    }
    {
        SCOPED_TRACE("no brine flow in either source");
        Projekt p = lade(u"Zwei B P");
        ASSERT_EQ(AlsZahl(p.kombi->GetErsteWQuelle()->get(idVolStrom)), 0.0);
        CAuswertManager manager;
        manager.InitAuswertung(0, p.komponenten(), 0.0f);
        erwarteFehler({Meldung{3105, u"CAuswertManager::QuellenTemperaturen"}, Meldung{3397, u""}},
                      [&] { manager.DoAuswertung(); });
        erwarteEndlich(manager);
    }
}

} // namespace

} // namespace
} // namespace AuswertManager_test
