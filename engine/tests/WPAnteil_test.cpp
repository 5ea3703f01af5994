// SPDX-License-Identifier: GPL-3.0-or-later
// The heat pump's share over the outdoor-temperature classes: the month
// shares of the classes, the months that need the second generator, the
// split of a month with blocking times, and the temperatures above the limit.
#include "engine/AuswertManager.h"
#include "engine/tests/auswert_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace WPAnteil_test {
namespace {

namespace {

using namespace auswert_testing;

TEST(MonatsAnteilWetterTage, TheBandsOfTheCumulativeDays)
{
    struct Fall
    {
        const char* name;
        std::uint16_t monat;
        float kumuliert;
        float anteil;
    };
    const Fall faelle[] = {
        {"30 days belong to the lowest band", 0, 30.0f, 0.33f},
        {"30.1 days to the next", 0, 30.1f, 0.2f},
        {"lowest band, March has none", 2, 10.0f, 0.0f},
        {"30 to 100 days, March", 2, 100.0f, 0.2f},
        {"30 to 100 days, April has none", 3, 50.0f, 0.0f},
        {"100 to 160 days, December", 11, 160.0f, 0.15f},
        {"100 to 160 days, October", 9, 101.0f, 0.14f},
        {"100 to 160 days, June has none", 5, 150.0f, 0.0f},
        {"160 to 200 days, May", 4, 200.0f, 0.11f},
        {"160 to 200 days, July has none", 6, 170.0f, 0.0f},
        {"above 200 days, August", 7, 200.1f, 0.09f},
        {"above 200 days, July never", 6, 365.0f, 0.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(MonatsAnteilWetterTage(fall.monat, fall.kumuliert), fall.anteil);
    }
}

// Outdoor air behind a 2-hour daily blocking, mono-energetic parallel with the
// design point at -5 °C. The weather place has 40 days at -10 °C below it.
std::u16string luftProjekt()
{
    return haus(u"Haus ohne WW", u"Testort (PL)", u"0") + kombi(u"Luft A", false) +
           quelle(u"Luft A_(1)", 2, 0, u"") +
           projekt(u"Luft P", u"Haus ohne WW", u"Luft A", u"WP Luft", u"Tarif Sperre");
}

class WPAnteilTest : public AuswertTest
{};

// January, worked by hand from the class rules:
// - the one class below -5 °C is -10 °C with 40 days: cumulative 40, so
//   January's share is 0.2 and w = 8 days, Hu = 24 x 8 = 192 h;
// - Qt and Ft are the house's demand and flow temperature at -10 °C, Php, Ps
//   and Pe the heat pump's output at -10 °C air and Ft;
// - u = 24 - 2 = 22 running hours a day, f the tariff's blocking factor; the
//   heat pump cannot carry f x Qt, so it runs all of u: h = 22 x 8 = 176 h,
//   heat Php x h, and the second generator takes (Qt x 24 - Php x u) x w;
// - the heat pump's part of the month's demand Q is Q - second generator / 720,
//   its part below the design point min(Php x h / H, that), H = 720 - the
//   month's blocked hours;
// - above the limit the air is (Tm x 720 - (-10) x Hu) / (720 - Hu) with
//   January's Tm = -2 °C, that is 480 / 528 = 0.909 °C;
// - run hours: below at (-10 °C, Ft), above at (0.909 °C, January's flow
//   temperature), each part's heat over the output there x 720.
TEST_F(WPAnteilTest, AnAirHeatPumpWithBlockingTimesAndASecondGeneratorMatchesJanuaryWorkedByHand)
{
    oeffneMit(luftProjekt());
    Projekt p = lade(u"Luft P");
    CAuswertManager manager;
    werteAus(manager, p);

    CHaus2& haus = *p.haus;
    CTarif2& tarif = *p.tarif;
    CWPumpe2& wp = *p.wpumpe;
    ASSERT_EQ(tarif.GetSummeSperrzeit(), 2.0f);
    const float u = 22.0f;
    const float f = tarif.SperrzeitFaktor2(0.0f);
    const float w = 8.0f;
    const float hu = 192.0f;
    float qt = 0.0f;
    haus.MomentanerHeizbedarf(-10.0f, qt, 1);
    float ft = 0.0f;
    haus.MomentaneVorlaufTemp(-10.0f, tarif.SperrzeitFaktor(0.0f), ft, false);
    float php = 0.0f, ps = 0.0f, pe = 0.0f;
    wp.Leistung(1, -10.0f, ft, 35.0f, 28.0f, php, 0.0f, qt);
    wp.Leistung(0, -10.0f, ft, 35.0f, 28.0f, ps, 0.0f, qt);
    wp.Leistung(2, -10.0f, ft, 35.0f, 28.0f, pe, 0.0f, qt);
    ASSERT_LT(php + 0.01f, f * qt) << "the heat pump alone cannot carry the blocked demand at -10 °C";
    const double zusatz = (qt * 24.0 - php * u) * w;
    const double stundenUnter = u * w;
    const double waermeUnter = php * stundenUnter;

    float q = 0.0f;
    haus.MonatsHeizbedarf(0, q, 1);
    const double qwp = std::max(0.0, q - zusatz / 720.0);
    const double offen = 720.0 - tarif.GetSperrStundenMonat();
    const double unter = std::min(waermeUnter / offen, qwp);
    const float ueberC = static_cast<float>((-2.0 * 720.0 + 10.0 * hu) / (720.0 - hu));
    EXPECT_NEAR(ueberC, 480.0 / 528.0, 1e-5);

    float monatsVorlaufC = 0.0f;
    haus.MomentaneVorlaufTemp(0, tarif.SperrzeitFaktor(0.0f), monatsVorlaufC, false);
    float heiz1 = 0.0f, quelle1 = 0.0f, el1 = 0.0f, heiz2 = 0.0f, quelle2 = 0.0f, el2 = 0.0f;
    const SWPHauswerte hauswerte = WPHauswerte(wp, haus, 0);
    wp.Leistung(1, -10.0f, ft, 35.0f, 28.0f, heiz1, hauswerte.abluftVolumenstrom, hauswerte.heizLast);
    wp.Leistung(0, -10.0f, ft, 35.0f, 28.0f, quelle1, hauswerte.abluftVolumenstrom, hauswerte.heizLast);
    wp.Leistung(2, -10.0f, ft, 35.0f, 28.0f, el1, hauswerte.abluftVolumenstrom, hauswerte.heizLast);
    wp.Leistung(1, ueberC, monatsVorlaufC, 35.0f, 28.0f, heiz2, hauswerte.abluftVolumenstrom,
                hauswerte.heizLast);
    wp.Leistung(0, ueberC, monatsVorlaufC, 35.0f, 28.0f, quelle2, hauswerte.abluftVolumenstrom,
                hauswerte.heizLast);
    wp.Leistung(2, ueberC, monatsVorlaufC, 35.0f, 28.0f, el2, hauswerte.abluftVolumenstrom,
                hauswerte.heizLast);
    const double hA = unter / heiz1 * 720.0;
    const double hB = (qwp - unter) / heiz2 * 720.0;

    // Relative 1e-4: the same single-precision terms summed in another order.
    const auto nahe = [](double erwartet, float ist, const char* was) {
        EXPECT_NEAR(ist, erwartet, 1e-4 * std::max(1.0, std::fabs(erwartet))) << was;
    };
    nahe(q, manager.GetArray(aaHeizBedarf)[0], "January's heating demand");
    nahe(qwp, manager.GetArray(aaHeizBedarfWP)[0], "the heat pump's part");
    nahe(zusatz, (manager.GetArray(aaHeizBedarf)[0] - manager.GetArray(aaHeizBedarfWP)[0]) * 720.0f,
         "the second generator's heat");
    nahe(hA + hB, manager.GetArray(aaHeizLaufzeit)[0], "run hours");
    nahe(hA * quelle1 + hB * quelle2, manager.GetArray(aaHeizQuellEnergie)[0], "source energy");
    nahe(hA * el1 + hB * el2, manager.GetArray(aaHeizStrom)[0], "electric energy");
    EXPECT_GT(zusatz, 100.0) << "the second generator has real work";

    // April has no class days below the design point (share 0 at 40
    // cumulative days): the heat pump covers the whole month.
    EXPECT_EQ(manager.GetArray(aaHeizBedarfWP)[3], manager.GetArray(aaHeizBedarf)[3]);
    EXPECT_GT(manager.GetArray(aaHeizBedarf)[3], 1.0f);
}

// The house's values a heat pump's output is asked for with: a fixed-speed
// unit gets none, a modulating one the exhaust-air flow and the demand of the
// month asked for.
TEST_F(WPAnteilTest, TheHousesValuesReachOnlyAModulatingUnitForTheMonthAsked)
{
    oeffneMit(luftProjekt());
    Projekt p = lade(u"Luft P");
    CHaus2& haus = *p.haus;
    CWPumpe2& wp = *p.wpumpe;
    ASSERT_FALSE(wp.istInverterWP());
    const SWPHauswerte fest = WPHauswerte(wp, haus, 3);
    EXPECT_EQ(fest.abluftVolumenstrom, -1.0f);
    EXPECT_EQ(fest.heizLast, -1.0f);

    wp.get(idPHI) = true;
    ASSERT_TRUE(wp.istInverterWP());
    float januar = 0.0f;
    float juli = 0.0f;
    haus.MonatsHeizbedarf(0, januar, 1);
    haus.MonatsHeizbedarf(6, juli, 1);
    ASSERT_NE(januar, juli) << "months that tell each other apart";
    for (const unsigned int monat : {0u, 3u, 6u, 11u}) {
        SCOPED_TRACE(monat);
        float bedarf = 0.0f;
        haus.MonatsHeizbedarf(static_cast<int>(monat), bedarf, 1);
        const SWPHauswerte werte = WPHauswerte(wp, haus, monat);
        EXPECT_EQ(werte.heizLast, bedarf);
        EXPECT_EQ(werte.abluftVolumenstrom, haus.GetAbluftVolumenstrom());
    }
}

TEST_F(WPAnteilTest, MonthsThatNeedTheSecondGenerator)
{
    std::u16string dat = luftProjekt() + kombi(u"Sonde A", false) +
                         quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=100\nSoleKreise=2\n") +
                         projekt(u"Mono P", u"Haus ohne WW", u"Sonde A", u"WP Sole", u"Tarif Frei");
    oeffneMit(dat);
    Projekt luft = lade(u"Luft P");
    Projekt mono = lade(u"Mono P");
    const CProjektKomponenten komponenten = luft.komponenten();
    CKomponentenKontext projekt(komponenten);
    struct Fall
    {
        const char* name;
        Projekt* p;
        int monat;
        bool zuheizen;
    };
    const Fall faelle[] = {
        {"January: 8 days below the design point", &luft, 0, true},
        {"November: 8 days", &luft, 10, true},
        {"April: no days", &luft, 3, false},
        {"July: no days", &luft, 6, false},
        {"monovalent never", &mono, 0, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(CAuswertManager::MussZugeheiztWerden(fall.monat, *fall.p->kombi, *fall.p->wpumpe,
                                                       *fall.p->haus, *fall.p->tarif),
                  fall.zuheizen);
    }
}

// The class days of a month are not bounded by its hours. With the air heat
// pump running in every class, the mean air of the hours below the limit is
// the mean class temperature; above the limit it is
// (Tm x 720 - mean below x Hu) / (720 - Hu), as long as hours remain above.
// When the hours below fill the month there are none above, and the air
// above the limit is the month's own (Tm = -2 °C).
TEST_F(WPAnteilTest, TheTemperatureAboveTheLimitWhenTheClassHoursFillTheMonth)
{
    oeffneMit(luftProjekt());
    Projekt p = lade(u"Luft P");
    const CProjektKomponenten komponenten = p.komponenten();
    CKomponentenKontext projekt(komponenten);
    struct Klasse
    {
        int tempC;
        float tage;
    };
    struct Fall
    {
        const char* name;
        std::vector<Klasse> klassen;
        float ueberC;
    };
    // January shares: 0.2 up to 100 cumulative days, 0.15 up to 160, 0.11 up
    // to 200. 100 days at -15 °C give 20 days, 480 h; with 60 days at -14 °C
    // (9 days) and 9.09 days at -13 °C (1 day) the hours are 720; with 40
    // days at -13 °C (4.4 days) 801.6.
    const Fall faelle[] = {
        {"hours remain above the limit", {{-15, 100.0f}}, (-2.0f * 720.0f + 15.0f * 480.0f) / 240.0f},
        {"the hours below fill the month", {{-15, 100.0f}, {-14, 60.0f}, {-13, 1.0f / 0.11f}}, -2.0f},
        {"more class hours than the month has", {{-15, 100.0f}, {-14, 60.0f}, {-13, 40.0f}}, -2.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TWetterTage tage{};
        for (const Klasse& k : fall.klassen)
            tage[static_cast<std::size_t>(k.tempC + 50)] = k.tage;
        CWPAnteilErgebnis e;
        CAuswertManager::HeizbedarfDurchWP(0, *p.haus, -5, true, *p.tarif, 1, 60, p.wpumpe.get(), 0.0f, -2.0f,
                                           tage, 0.0f, e);
        EXPECT_TRUE(std::isfinite(e.quellTempUeberC));
        EXPECT_TRUE(std::isfinite(e.vorlaufTempLaufC));
        EXPECT_TRUE(std::isfinite(e.quellTempLaufC));
        // Temperatures to 1e-3 K.
        EXPECT_NEAR(e.quellTempUeberC, fall.ueberC, 1e-3);
    }
}

TEST_F(WPAnteilTest, ATariffThatBlocksTheWholeDayIsAClearError)
{
    std::u16string dat =
        luftProjekt() + projekt(u"Voll P", u"Haus ohne WW", u"Luft A", u"WP Luft", u"Tarif Voll");
    oeffneMit(dat);
    Projekt p = lade(u"Voll P");
    const CProjektKomponenten komponenten = p.komponenten();
    CKomponentenKontext projekt(komponenten);
    CMomHeizbedarf ergebnis;
    erwarteFehler({Meldung{3105, u"CAuswertManager::MomentaneVorlaufTemp"},
                   Meldung{3122, u"CAuswertManager::MomHeizbedarfDurchWP"}},
                  [&] {
                      CAuswertManager::MomHeizbedarfDurchWP(0, 5.0f, *p.wpumpe, *p.kombi, *p.haus, *p.tarif,
                                                            p.projekt.get(), 0.0f, 0.0f, ergebnis);
                  });
    TWetterTage tage{};
    tage[40] = 40.0f;
    CWPAnteilErgebnis anteil;
    erwarteFehler({Meldung{3105, u"CAuswertManager::HeizbedarfDurchWP"}}, [&] {
        CAuswertManager::HeizbedarfDurchWP(0, *p.haus, -5, true, *p.tarif, 1, 60, p.wpumpe.get(), 0.0f, -2.0f,
                                           tage, 0.0f, anteil);
    });
}

} // namespace

namespace {

// A hybrid unit's boiler part: the first pass splits at the design point K =
// -5 °C, the second at the project's limit M (value 540). The heat the
// second generator takes in addition between M and K, D, is served in 7 kW
// steps: x = D / 7 less the blocked share x / 24 x 2 h; while x >= 0.9 the
// heat pump's output P at the middle temperature (M + K) / 2 gives e = P x x,
// sum += e, x = e / 7. The heat pump keeps its first-pass heat less the
// second pass's and the sum; the second generator gets the rest.
TEST_F(WPAnteilTest, AHybridUnitsBoilerStepsWorkedByHand)
{
    std::u16string dat = luftProjekt();
    for (const char16_t* zeilen : {u"[Hybrid K]\nHYA=1\nTVT=-5\n", u"[Hybrid M]\nHYA=1\nTVT=-12\n",
                                   u"[Hybrid Drei]\nHYA=3\nTVT=-12\n"})
        dat += zeilen;
    oeffneMit(dat);
    Projekt p = lade(u"Luft P");
    auto mitK = geladen<CProjekt2>(u"Hybrid K");
    auto mitM = geladen<CProjekt2>(u"Hybrid M");
    auto drei = geladen<CProjekt2>(u"Hybrid Drei");
    TWetterTage tage{};
    tage[40] = 40.0f;
    CWPAnteilErgebnis erster;
    CAuswertManager::HeizbedarfDurchWP(0, *p.haus, -5, true, *p.tarif, 1, 60, p.wpumpe.get(), 0.0f, -2.0f,
                                       tage, 0.0f, erster);
    ASSERT_GT(erster.heizZusatz, 100.0f);
    ASSERT_GT(erster.heizEnergieWP, 100.0f);
    {
        SCOPED_TRACE("M equal to K: all of the heat pump's heat below K goes to the boiler");
        CWPAnteilErgebnis e;
        CAuswertManager::HeizbedarfDurchWPhybrid(0, *p.haus, -5, true, *p.tarif, 1, 60, p.wpumpe.get(), 0.0f,
                                                 -2.0f, tage, 0.0f, mitK.get(), *p.kombi, e);
        EXPECT_EQ(e.heizEnergieWP, 0.0f);
        EXPECT_EQ(e.heizLaufzeitH, 0.0f);
        EXPECT_NEAR(e.heizZusatz, erster.heizZusatz + erster.heizEnergieWP, 1e-2);
    }
    {
        SCOPED_TRACE("M below K: the boiler's steps");
        // No class below -12 °C: the second pass gives nothing. The run point
        // is (M + K) / 2 in whole numbers: (-12 + -5) / 2 = -8 °C, an odd sum
        // cut toward zero.
        constexpr float kMitteC = static_cast<float>((-12 + -5) / 2);
        static_assert(kMitteC == -8.0f);
        const double d = erster.heizZusatz;
        double x = d / 7.0;
        x = std::max(0.0, x - x / 24.0 * 2.0);
        float vorlaufC = 0.0f;
        p.haus->MomentaneVorlaufTemp(kMitteC, p.tarif->SperrzeitFaktor(0.0f), vorlaufC, false);
        float leistung = 0.0f, quelle = 0.0f;
        const SWPHauswerte hauswerte = WPHauswerte(*p.wpumpe, *p.haus, 0);
        p.wpumpe->Leistung(1, kMitteC, vorlaufC, 35.0f, 28.0f, leistung, hauswerte.abluftVolumenstrom,
                           hauswerte.heizLast);
        p.wpumpe->Leistung(0, kMitteC, vorlaufC, 35.0f, 28.0f, quelle, hauswerte.abluftVolumenstrom,
                           hauswerte.heizLast);
        ASSERT_LT(leistung, 7.0f);
        double summe = 0.0;
        while (x >= 0.9) {
            const double e = leistung * x;
            summe += e;
            x = e / 7.0;
        }
        const double waerme = std::max(0.0, erster.heizEnergieWP - summe);
        CWPAnteilErgebnis e;
        CAuswertManager::HeizbedarfDurchWPhybrid(0, *p.haus, -5, true, *p.tarif, 1, 60, p.wpumpe.get(), 0.0f,
                                                 -2.0f, tage, 0.0f, mitM.get(), *p.kombi, e);
        // Relative 1e-4: single-precision steps.
        EXPECT_NEAR(e.heizEnergieWP, waerme, 1e-4 * waerme);
        EXPECT_NEAR(e.heizZusatz, erster.heizZusatz + summe, 1e-4 * (erster.heizZusatz + summe));
        EXPECT_NEAR(e.heizLaufzeitH, waerme / leistung, 1e-4 * waerme / leistung);
        EXPECT_NEAR(e.heizQuellEnergie, quelle * waerme / leistung, 1e-3 * quelle * waerme / leistung);
        EXPECT_NEAR(e.quellTempLaufC, kMitteC, 1e-6);
    }
    {
        SCOPED_TRACE("a hybrid mode other than 1 and 2");
        CWPAnteilErgebnis e;
        erwarteFehler({Meldung{3122, u"HeizbedarfDurchWPhybrid(idxHYA)"}}, [&] {
            CAuswertManager::HeizbedarfDurchWPhybrid(0, *p.haus, -5, true, *p.tarif, 1, 60, p.wpumpe.get(),
                                                     0.0f, -2.0f, tage, 0.0f, drei.get(), *p.kombi, e);
        });
    }
}

} // namespace

} // namespace
} // namespace WPAnteil_test
