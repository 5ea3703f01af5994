// SPDX-License-Identifier: GPL-3.0-or-later
// The headline figures of the yearly results window, worked by hand.
#include "document/JahresKennzahlen.h"

#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace JahresKennzahlen_test {

namespace {

using testing_support::messages;
using testing_support::ShippedTexts;

// A heat pump alone, monovalent, hot water by the heat pump: 4,000 kWh heat
// for heating and 1,500 for hot water from 1,000 and 500 kWh of electricity;
// the heat-pump tariff 20 hundredths per kWh, all of it in tariff 1.
CJahresErgebnisAnzeige WaermepumpeAllein()
{
    CJahresErgebnisAnzeige a;
    a.daten.SetWert(5, 1000.0f);
    a.daten.SetWert(6, 500.0f);
    a.daten.SetWert(7, 4000.0f);
    a.daten.SetWert(8, 1500.0f);
    a.betrWeiseIdx = 1;
    a.wwMitWP = 1;
    a.preise.Preis1 = 20.0f;
    a.tAnteil1 = 100;
    return a;
}

struct Fall
{
    const char* name;
    std::function<void(CJahresErgebnisAnzeige&)> aendere;
    float waermeWPKWh;
    float stromWPKWh;
    float zusatzKWh;
    double jaz;
    int kosten;
};

TEST(JahresKennzahlen, HeatElectricityFactorAndCostAsWorkedByHand)
{
    const ShippedTexts texte;
    messages().reset();
    const Fall faelle[] = {
        // 5,500 / 1,500; 1,500 kWh x 0.20 = 300.
        {"the heat pump alone", [](CJahresErgebnisAnzeige&) {}, 5500.0f, 1500.0f, 0.0f, 5500.0 / 1500.0, 300},
        // The brine pump's 100 kWh are auxiliary electricity of the factor
        // and billed at the heat-pump tariff: 5,500 / 1,600; 1,600 x 0.20.
        {"with the brine pump", [](CJahresErgebnisAnzeige& a) { a.daten.SetWert(11, 100.0f); }, 5500.0f,
         1500.0f, 0.0f, 5500.0 / 1600.0, 320},
        // The heating circulation pump's 100 kWh are no part of the factor
        // of the whole system, as the window and the report count it:
        // 5,500 / 1,500 (no pump price).
        {"with the circulation pump", [](CJahresErgebnisAnzeige& a) { a.daten.SetWert(12, 100.0f); }, 5500.0f,
         1500.0f, 0.0f, 5500.0 / 1500.0, 300},
        // A solar project's pump: 50 W for 2,000 hours = 100 kWh, billed at
        // the pumps' price of 20 (the tariff's copy of Preis6); the factor
        // counts no solar pump.
        {"a solar project's pump",
         [](CJahresErgebnisAnzeige& a) {
             a.solarProjekt = true;
             a.solarPumpe = 50;
             a.preise.Preis6 = 20.0f;
             a.preise.Preis6Kopie = 20.0f;
         },
         5500.0f, 1500.0f, 0.0f, 5500.0 / 1500.0, 320},
        // The same pump outside a solar project is not counted.
        {"no solar project, no solar pump",
         [](CJahresErgebnisAnzeige& a) {
             a.solarPumpe = 50;
             a.preise.Preis6 = 20.0f;
             a.preise.Preis6Kopie = 20.0f;
         },
         5500.0f, 1500.0f, 0.0f, 5500.0 / 1500.0, 300},
        // Half the electricity in tariff 2 at 10 hundredths: 750 x 0.20 +
        // 750 x 0.10 = 225.
        {"two tariffs",
         [](CJahresErgebnisAnzeige& a) {
             a.tAnteil1 = 50;
             a.tAnteil2 = 50;
             a.preise.Preis2 = 10.0f;
         },
         5500.0f, 1500.0f, 0.0f, 5500.0 / 1500.0, 225},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CJahresErgebnisAnzeige a = WaermepumpeAllein();
        fall.aendere(a);
        const CJahresKennzahlen k = BerechneJahresKennzahlen(a);
        EXPECT_FLOAT_EQ(k.waermeWPKWh, fall.waermeWPKWh);
        EXPECT_FLOAT_EQ(k.stromWPKWh, fall.stromWPKWh);
        EXPECT_FLOAT_EQ(k.zusatzKWh, fall.zusatzKWh);
        // float arithmetic against the double worked by hand.
        EXPECT_NEAR(k.jaz, fall.jaz, 1e-4);
        EXPECT_EQ(k.betriebsKosten, fall.kosten);
    }
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace JahresKennzahlen_test
