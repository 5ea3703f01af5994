// SPDX-License-Identifier: GPL-3.0-or-later
// The whole way of a project through the document: opened by name from
// literal data files, the central check, the yearly evaluation and the
// heating-cost comparison's figures, checked month by month and for the year
// against values worked by hand for a brine probe field with hot water, an
// air heat pump with blocking times and a second generator, and a ground-water
// heat pump.
#include "document/DokumentKosten.h"
#include "document/DokumentVDI4650.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/OrbentaDoc.h"
#include "document/tests/projektweg_testing.h"
#include "engine/ProjektKomponenten.h"
#include "model/KombiWQuelle2.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/WPumpe2.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Projektweg_test {

namespace {

using namespace auswert_testing;
using namespace projektweg_testing;
using testing_support::messages;
using E = COrbentaErgebnisse;

class Projektweg : public ProjektwegTest
{};

// The house of every case ("Haus WW" and "Haus ohne WW" of the data files):
// 10 kW at the norm outdoor temperature of -16 °C, room 20 °C, heating limit
// 15 °C, no gains. A month heats when its mean temperature lies below both
// 20 °C and 15 °C: January to April and October to December. Its mean demand
// is 10 kW / (20 - -16) K x (20 °C - month's temperature):
//   Jan -2 °C: 10 / 36 x 22 = 6.1111 kW     Feb  0 °C: 10 / 36 x 20 = 5.5556 kW
//   Mar  4 °C: 10 / 36 x 16 = 4.4444 kW     Apr  8 °C: 10 / 36 x 12 = 3.3333 kW
//   May to Sep (15 °C and warmer): 0
//   Oct 10 °C: 10 / 36 x 10 = 2.7778 kW     Nov  4 °C: 4.4444 kW    Dec 0 °C: 5.5556 kW
// The year: 10 / 36 x (22 + 20 + 16 + 12 + 10 + 16 + 20) x 720 h = 10 / 36 x 116 x 720
// = 23200 kWh of heating heat.
constexpr std::array<double, 12> kHeizbedarfKW = {
    10.0 / 36.0 * 22.0, 10.0 / 36.0 * 20.0, 10.0 / 36.0 * 16.0, 10.0 / 36.0 * 12.0, 0.0, 0.0, 0.0, 0.0, 0.0,
    10.0 / 36.0 * 10.0, 10.0 / 36.0 * 16.0, 10.0 / 36.0 * 20.0};
constexpr double kJahresHeizungKWh = 23200.0;
// Tolerance of a monthly power (kW): single-precision arithmetic of the
// models on numbers near 10.
constexpr double kLeistungToleranz = 1e-4;
// Relative tolerance of energies and hours summed over months in single precision.
constexpr double kRelativ = 1e-5;

void erwarteRelativ(double erwartet, double ist, const char* was)
{
    EXPECT_NEAR(ist, erwartet, kRelativ * std::max(1.0, std::fabs(erwartet))) << was;
}

// What every case shares: the check passes, the house's demand is the one
// worked above in every month, and the year's heating heat is 23200 kWh,
// whoever makes it; the heat-cost comparison counts the same heat.
struct Lauf
{
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    float strom[12] = {};
    THeizkostenVergleichDaten vergleich;
    float jazGesamt = 0.0f;
};

void pruefeGemeinsam(COrbentaDoc& doc, Lauf& lauf)
{
    int quelleOK = -1;
    ASSERT_TRUE(doc.CheckProjektDaten(quelleOK, true, false));
    EXPECT_EQ(quelleOK, 1);
    doc.GetJahresErgebnisse(lauf.ergebnisse, lauf.daten, lauf.strom, 0, 0.0f);
    EXPECT_TRUE(messages().records().empty());

    // The seasonal performance factor after VDI 4650 of the same project: the
    // total combines the heating and the hot-water factor by their shares of
    // the heat, so it lies between them (or is the heating factor alone when
    // the heat pump makes no hot water).
    // A probe field large enough for its design test keeps the brine above
    // the guideline's 5 °C: the calculation says so and goes on at 5 °C;
    // that is the only message it may give.
    float jazHeizung = 0.0f, jazWarmwasser = 0.0f;
    std::uint8_t warnung1 = 0, warnung2 = 0, warnung3 = 0;
    messages().answerAllWithDefault();
    lauf.jazGesamt =
        CDokumentVDI4650(doc).BerechneJAZnachVDI4650(jazHeizung, jazWarmwasser, warnung1, warnung2, warnung3);
    for (const auto& r : messages().records())
        EXPECT_NE(r.text.find(u"5..-3"), std::u16string::npos) << "unexpected message " << r.textId;
    messages().reset();
    EXPECT_GT(jazHeizung, 1.0f);
    if (jazWarmwasser > 0.0f) {
        EXPECT_GE(lauf.jazGesamt, std::min(jazHeizung, jazWarmwasser) - 1e-5f);
        EXPECT_LE(lauf.jazGesamt, std::max(jazHeizung, jazWarmwasser) + 1e-5f);
    }

    CDokumentKosten(doc).GetHeizkostenVergleichDaten(lauf.daten, lauf.vergleich);

    // The system expenditure factor evaluates the house once more at the
    // reference place and temperatures. Only a bivalent first source has none;
    // either way the project is exactly as before afterwards: a new
    // evaluation gives the same yearly values.
    CDokumentVDI4650::TAufwandszahlDaten aufwand;
    const bool bivalent = doc.GetKombiWQuelle().IstBiValent();
    // Its VDI 4650 part may say again that the brine is above 5 °C.
    messages().answerAllWithDefault();
    EXPECT_EQ(CDokumentVDI4650(doc).GetAufwandszahlDaten(
                  aufwand, Ganzzahl<int>(AlsZahl(doc.GetWPumpe().get(idMedienTyp)))),
              !bivalent);
    for (const auto& r : messages().records())
        EXPECT_NE(r.text.find(u"5..-3"), std::u16string::npos) << "unexpected message " << r.textId;
    messages().reset();
    if (!bivalent) {
        EXPECT_GT(aufwand.referenzHeizwaermeKWh, 0.0f);
        EXPECT_GT(aufwand.stromHeizungKWh, 0.0f);
    }
    COrbentaErgebnisse nachher;
    CAuswertDaten nachherDaten;
    float nachherStrom[12] = {};
    doc.GetJahresErgebnisse(nachher, nachherDaten, nachherStrom, 0, 0.0f);
    for (int w = 1; w <= CAuswertDaten::kAnzahl; ++w)
        EXPECT_EQ(nachherDaten.Wert(w), lauf.daten.Wert(w))
            << "value " << w << " after the expenditure factor";

    EXPECT_TRUE(messages().records().empty());
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(lauf.ergebnisse.Wert(E::HeizBedarf, m), kHeizbedarfKW[static_cast<std::size_t>(m)],
                    kLeistungToleranz);
        EXPECT_EQ(lauf.strom[m], lauf.ergebnisse.Wert(E::HeizStrom, m) + lauf.ergebnisse.Wert(E::WWStrom, m));
    }
    // Values counted from 1: 7 the heat pump's heating heat, 9 the second
    // generator's.
    erwarteRelativ(kJahresHeizungKWh, lauf.daten.Wert(7) + lauf.daten.Wert(9), "the year's heating heat");
    // Circulation pump 50 W x 5000 h = 250 kWh, additional pumps 10 W x 5000 h = 50 kWh.
    EXPECT_NEAR(lauf.daten.Wert(12), 250.0, 1e-3);
    EXPECT_NEAR(lauf.daten.Wert(15), 50.0, 1e-3);

    // The comparison counts the heat of values 7 to 10, rounded half up.
    const double waerme = static_cast<double>(lauf.daten.Wert(7)) + lauf.daten.Wert(8) + lauf.daten.Wert(9) +
                          lauf.daten.Wert(10);
    EXPECT_EQ(lauf.vergleich.waermeKWh, static_cast<int>(waerme + 0.5));
    EXPECT_EQ(lauf.vergleich.projektName.m_str, doc.GetProjektName().m_str);
    EXPECT_TRUE(lauf.vergleich.heizung);
    EXPECT_EQ(lauf.vergleich.zweiterETWaerme, lauf.daten.Wert(9) + lauf.daten.Wert(10));
}

TEST_F(Projektweg, BrineProbeFieldWithHotWater)
{
    auto doc = oeffne(soleProjekt(), u"Sole W");
    Lauf lauf;
    pruefeGemeinsam(*doc, lauf);
    // Monovalent (operating mode 1): the heat pump makes all of the heat in
    // every month, no second generator.
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(lauf.ergebnisse.Wert(E::HeizBedarfWP, m), lauf.ergebnisse.Wert(E::HeizBedarf, m)) << m;
    erwarteRelativ(kJahresHeizungKWh, lauf.daten.Wert(7), "heat pump's heating heat");
    EXPECT_EQ(lauf.daten.Wert(9), 0.0f);
    // Hot water by the heat pump in every month, summer included.
    for (int m = 0; m < 12; ++m)
        EXPECT_GT(lauf.ergebnisse.Wert(E::WWEnergie, m), 1.0f) << m;
    EXPECT_TRUE(lauf.vergleich.warmwasser);
    EXPECT_EQ(lauf.vergleich.medienTyp, 0);
    EXPECT_EQ(lauf.vergleich.betrWeise, 1);
    // Brine pump 100 W over every running hour of the year.
    erwarteRelativ(0.1 * (static_cast<double>(lauf.daten.Wert(3)) + lauf.daten.Wert(4)), lauf.daten.Wert(11),
                   "brine pump");
}

TEST_F(Projektweg, AirHeatPumpWithBlockingTimesAndASecondGenerator)
{
    auto doc = oeffne(luftProjekt(), u"Luft W");
    Lauf lauf;
    pruefeGemeinsam(*doc, lauf);
    // Only January to March, November and December hold days at -10 °C,
    // below the design point of -5 °C (a fifth of each month): April and
    // October are the heat pump's alone, the summer has no heat at all.
    for (int m : {3, 9})
        EXPECT_NEAR(lauf.ergebnisse.Wert(E::HeizBedarfWP, m), kHeizbedarfKW[static_cast<std::size_t>(m)],
                    kLeistungToleranz)
            << m;
    for (int m : {4, 5, 6, 7, 8})
        EXPECT_EQ(lauf.ergebnisse.Wert(E::HeizBedarf, m), 0.0f) << m;
    // In the cold months the second generator takes a part, never all.
    for (int m : {0, 1, 2, 10, 11}) {
        EXPECT_LT(lauf.ergebnisse.Wert(E::HeizBedarfWP, m), lauf.ergebnisse.Wert(E::HeizBedarf, m)) << m;
        EXPECT_GT(lauf.ergebnisse.Wert(E::HeizBedarfWP, m), 0.0f) << m;
    }
    EXPECT_GT(lauf.daten.Wert(9), 1.0f);
    // A month runs at the source temperature of the month before, for
    // outdoor air that month's mean, at the constant flow of 35 °C:
    //   April after March (4 °C): 11.2 + (14.4 - 11.2) x (4 - 2) / (7 - 2) = 12.48 kW
    //     between the rows at 2 and 7 °C; 3.3333 kW x 720 h = 2400 kWh over it
    //     gives 192.308 h.
    //   October after September (16 °C): 14.4 + (16.0 - 14.4) x 9 / 13 = 15.5077 kW
    //     between the rows at 7 and 20 °C; 2.7778 kW x 720 h = 2000 kWh gives 128.968 h.
    // Tolerance 1e-5 relative (single precision).
    struct Monat
    {
        int monat;
        double heizKWh;
        double leistungKW;
    };
    for (const Monat& m :
         {Monat{3, 2400.0, 11.2 + 3.2 * 2.0 / 5.0}, Monat{9, 2000.0, 14.4 + 1.6 * 9.0 / 13.0}}) {
        SCOPED_TRACE(m.monat);
        const double h = m.heizKWh / m.leistungKW;
        EXPECT_NEAR(lauf.ergebnisse.Wert(E::HeizLaufzeit, m.monat), h, 1e-5 * h);
    }
    // No hot water in this house.
    EXPECT_EQ(lauf.daten.Wert(8), 0.0f);
    EXPECT_EQ(lauf.daten.Wert(10), 0.0f);
    EXPECT_FALSE(lauf.vergleich.warmwasser);
    EXPECT_EQ(lauf.vergleich.medienTyp, 1);
    EXPECT_EQ(lauf.vergleich.betrWeise, 3);
    // The tariff blocks 2 hours a day: the heat pump runs at most 22 hours of
    // each of the 365 days.
    EXPECT_LE(lauf.daten.Wert(3) + lauf.daten.Wert(4), 22.0f * 365.0f);
}

TEST_F(Projektweg, GroundWaterHeatPumpAtOneOperatingPoint)
{
    auto doc = oeffne(wasserProjekt(), u"Wasser W");
    Lauf lauf;
    pruefeGemeinsam(*doc, lauf);
    // The heat pump runs at 8 °C source and 35 °C flow all year: 11.2 kW of
    // heat for 2.0 kW of electricity between the rows. The heat pump's
    // correction for the house's 35/28 °C circuit leaves the heat as it is
    // and raises the electricity a little; that corrected figure is the
    // model's own (tolerance 1e-4 kW, single precision).
    constexpr double kHeizKW = 11.2;
    float elKW = 0.0f;
    float elRoh = 0.0f;
    float heizKW = 0.0f;
    doc->GetWPumpe().LeistungOhneKorr(2, 8.0f, 35.0f, elRoh, -1.0f, -1.0f);
    const SWPHauswerte hauswerte = WPHauswerte(doc->GetWPumpe(), doc->GetHaus(), 0);
    doc->GetWPumpe().Leistung(1, 8.0f, 35.0f, 35.0f, 28.0f, heizKW, hauswerte.abluftVolumenstrom,
                              hauswerte.heizLast);
    doc->GetWPumpe().Leistung(2, 8.0f, 35.0f, 35.0f, 28.0f, elKW, hauswerte.abluftVolumenstrom,
                              hauswerte.heizLast);
    EXPECT_NEAR(elRoh, 2.0, 1e-4);
    EXPECT_NEAR(heizKW, kHeizKW, 1e-4);
    ASSERT_GE(elKW, 2.0f);
    const double kElKW = elKW;
    double laufzeitH = 0.0;
    double stromKWh = 0.0;
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(lauf.ergebnisse.Wert(E::SoleTemp, m), 8.0, 1e-4);
        const double heizKWh = kHeizbedarfKW[static_cast<std::size_t>(m)] * 720.0;
        // January: 6.1111 kW x 720 h = 4400 kWh over 11.2 kW = 392.857 h, and
        // 392.857 h x the corrected electric power.
        const double h = heizKWh / kHeizKW;
        EXPECT_NEAR(lauf.ergebnisse.Wert(E::HeizLaufzeit, m), h, 1e-5 * std::max(1.0, h));
        EXPECT_NEAR(lauf.ergebnisse.Wert(E::HeizStrom, m), h * kElKW, 1e-5 * std::max(1.0, h * kElKW));
        laufzeitH += h;
        stromKWh += h * kElKW;
    }
    // The year: 23200 kWh / 11.2 kW = 2071.43 h.
    erwarteRelativ(kJahresHeizungKWh / kHeizKW, laufzeitH, "worked sum of the hours");
    erwarteRelativ(laufzeitH, lauf.daten.Wert(3), "heating hours");
    erwarteRelativ(stromKWh, lauf.daten.Wert(5), "heating electricity");
    EXPECT_EQ(lauf.daten.Wert(9), 0.0f);
    // The intermediate circuit's pump, not given by the heat pump, is 50 W
    // over every running hour.
    erwarteRelativ(0.05 * (static_cast<double>(lauf.daten.Wert(3)) + lauf.daten.Wert(4)), lauf.daten.Wert(16),
                   "intermediate circuit pump");
    EXPECT_TRUE(lauf.vergleich.warmwasser);
    EXPECT_EQ(lauf.vergleich.medienTyp, 2);
}

} // namespace

} // namespace Projektweg_test
