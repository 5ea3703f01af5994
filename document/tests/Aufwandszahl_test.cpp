// SPDX-License-Identifier: GPL-3.0-or-later
// The expenditure factor of a heating system: the worked example, the losses
// one by one, the edge cases of hot water without the heat pump, and the
// inputs that would divide by zero.
#include "document/Aufwandszahl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Aufwandszahl_test {

namespace {

// A_N 160, Q_H 15000, beta_H 4, beta_W 3, Q_S 400, W_Z 50, 35/28 degC, hot
// water by the heat pump, inside, control kind 2, q 2, f_P 1.8.
SAufwandszahlEingaben Beispiel()
{
    // Builds the inputs named in the comment above; each test copies them and changes only the
    // fields it checks.
    SAufwandszahlEingaben e;
    e.nutzflaecheM2 = 160.0f;
    e.heizwaermeKWh = 15000.0f;
    e.jazHeizung = 4.0f;
    e.jazWarmwasser = 3.0f;
    // 12.5 kWh per m² over 160 m² gives 2000 kWh of hot water, so the useful heat is 15000 + 2000
    // = 17000 kWh.
    e.warmwasserKWh = 12.5f * 160.0f;
    e.speicherVerlusteKWh = 400.0f;
    e.zirkulationKWh = 50.0f;
    e.vorlaufC = 35.0f;
    e.ruecklaufC = 28.0f;
    e.wwMitWP = 1;
    e.aufstellung = 1;
    e.regelungsArt = 2;
    e.pufferVerlust = 2.0f;
    e.primaerFaktor = 1.8f;
    return e;
}

TEST(AufwandszahlTest, TheWorkedExampleGivesItsFactor)
{
    const SAufwandszahl ergebnis = BerechneAnlagenAufwandszahl(Beispiel());
    ASSERT_TRUE(ergebnis.gueltig());
    // Traced with the other tests' terms: 15000/4 + 2000/3 + 400/3 + 50 + 69.9 losses = 4669.9
    // kWh, 17000/4669.9 = 3.640, and 1.8/3.640 = 0.4945.
    EXPECT_NEAR(ergebnis.ep, 0.4945f, 0.0005f);
    // 49.45 rounds to 49, so the displayed two-place value stays below 0.495.
    EXPECT_EQ(std::round(ergebnis.ep * 100.0f), 49.0f);
    // With the overall factor 3.8 over the VDI 4650 factor 4.0.
    EXPECT_EQ(std::round(ergebnis.ep * 3.8f / 4.0f * 100.0f), 47.0f);
}

TEST(AufwandszahlTest, TheLossesFollowTheirFormulas)
{
    const struct
    {
        const char* name;
        float wert;
        float erwartet;
    } rows[] = {
        {"control kind 0", BerechneRegelungsVerluste(0, 100.0f), 330.0f},
        {"control kind 3", BerechneRegelungsVerluste(3, 100.0f), 40.0f},
        {"no control kind counts as kind 0", BerechneRegelungsVerluste(-1, 100.0f), 330.0f},
        {"distribution inside", BerechneVerteilungsVerluste(false, 160.0f, 35.0f), 150.6f},
        {"distribution outside", BerechneVerteilungsVerluste(true, 160.0f, 35.0f),
         ((35.0f - 13.0f) * 0.225f * (0.05f * 160.0f + 28.5f) + 10.53f) * 185.0f * 24.0f / 1000.0f},
        {"buffer inside", BerechneSpeicherVerluste(false, 35.0f, 28.0f, 2.0f), 17.02f},
        {"buffer outside", BerechneSpeicherVerluste(true, 35.0f, 28.0f, 2.0f),
         (31.5f - 5.0f) * 1.2f / 45.0f * 185.0f * 2.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Holds each loss to within 0.05 kWh of its formula.
        EXPECT_NEAR(row.wert, row.erwartet, 0.05f);
    }
}

TEST(AufwandszahlTest, HotWaterWithoutTheHeatPumpCountsItsEnergyAndLosses)
{
    // Useful heat 17000 kWh; the factor's energies a + b + c + d.
    const float d = (0.7f * 160.0f + BerechneVerteilungsVerluste(false, 160.0f, 35.0f) +
                     BerechneSpeicherVerluste(false, 35.0f, 28.0f, 2.0f)) /
                    4.0f;
    const struct
    {
        const char* name;
        int art;
        float speicher;
        float c;
    } rows[] = {
        {"storage heater with its losses", 0, 400.0f, 400.0f},
        {"storage heater without losses counts a tenth of the hot water", 0, 0.05f, 200.0f},
        {"instantaneous heater", 1, 0.0f, 0.0f},
        {"another kind has no storage loss", 5, 400.0f, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SAufwandszahlEingaben e = Beispiel();
        e.wwMitWP = 2;
        e.warmwasserArt = row.art;
        e.speicherVerlusteKWh = row.speicher;
        const SAufwandszahl ergebnis = BerechneAnlagenAufwandszahl(e);
        // Here the hot water's 2000 kWh counts undivided. For the first row: 3750 + 2000 + 400 +
        // 50 + 69.9 = 6269.9, and 1.8 · 6269.9 / 17000 ≈ 0.664.
        const float s = 3750.0f + 2000.0f + row.c + 50.0f + d;
        EXPECT_NEAR(ergebnis.ep, 1.8f / (17000.0f / s), 0.0005f);
    }
}

TEST(AufwandszahlTest, NoHeatForHeatingMeansNoLossesAndNoHotWaterNoHotWaterHeat)
{
    SAufwandszahlEingaben e = Beispiel();
    e.heizwaermeKWh = 0.1f;
    // A near-zero Q_H drops the loss term d entirely, while hot water and storage stay divided by
    // β_W 3. The useful heat becomes 2000.1 kWh.
    const float s = 0.1f / 4.0f + 2000.0f / 3.0f + 400.0f / 3.0f + 50.0f;
    EXPECT_NEAR(BerechneAnlagenAufwandszahl(e).ep, 1.8f / (2000.1f / s), 0.0005f);

    e = Beispiel();
    e.wwMitWP = 0;
    // Without hot water by the heat pump, 17000 falls to 15000 useful heat, which raises ep.
    const SAufwandszahl ohneWW = BerechneAnlagenAufwandszahl(e);
    EXPECT_TRUE(ohneWW.gueltig());
    EXPECT_GT(ohneWW.ep, BerechneAnlagenAufwandszahl(Beispiel()).ep) << "the useful heat is Q_H alone";
}

TEST(AufwandszahlTest, InputsThatWouldDivideByZeroAreRefused)
{
    const struct
    {
        const char* name;
        float heizwaerme;
        float jazHeizung;
        int wwMitWP;
        EAufwandszahlFehler fehler;
    } rows[] = {
        {"heat for heating with a seasonal performance factor of 0", 15000.0f, 0.0f, 1,
         EAufwandszahlFehler::jazHeizungNull},
        {"no useful heat while the hot-water energy counts", 0.0f, 4.0f, 0,
         EAufwandszahlFehler::keineNutzwaerme},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SAufwandszahlEingaben e = Beispiel();
        e.heizwaermeKWh = row.heizwaerme;
        e.jazHeizung = row.jazHeizung;
        e.wwMitWP = row.wwMitWP;
        const SAufwandszahl ergebnis = BerechneAnlagenAufwandszahl(e);
        EXPECT_EQ(ergebnis.fehler, row.fehler);
        EXPECT_FALSE(ergebnis.gueltig());
        // A refused input still leaves ep finite, so a caller that reads it without checking
        // gueltig() gets no NaN or infinity.
        EXPECT_TRUE(std::isfinite(ergebnis.ep));
    }
}

TEST(AufwandszahlTest, TheBuffersStandbyLossFromItsVolume)
{
    // The loss grows with volume but not in proportion: 500 gives 3 and 1000 gives 4, with 0 for
    // no buffer.
    EXPECT_EQ(BerechnePufferVerlust(500), 3u);
    EXPECT_EQ(BerechnePufferVerlust(0), 0u);
    EXPECT_EQ(BerechnePufferVerlust(1000), 4u);
}

} // namespace

} // namespace Aufwandszahl_test
