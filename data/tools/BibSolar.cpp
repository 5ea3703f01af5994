// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tools/BibSolar.h"

#include "data/tools/BibKlima.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bibgen {

namespace {

// W/m²; tagesSumme divides it by 1000 to give kWh.
constexpr double kSolarKonstanteWProM2 = 1367.0;
// The day of the year of each month's middle (the usual representative days).
constexpr std::array<int, 12> kMittlererTag{17, 47, 75, 105, 135, 162, 198, 228, 258, 288, 318, 344};

double rad(double grad)
{
    // For example 180° gives π.
    return grad * std::numbers::pi / 180.0;
}

double runde(double wert, double schritt)
{
    // Rounds to the nearest multiple of schritt; for example 12.34 with 0.1 gives 12.3.
    return std::round(wert / schritt) * schritt;
}

// Extraterrestrial irradiation on the horizontal over one day with sunset
// hour angle ws (kWh/m²), at latitude phi with declination delta.
double tagesSumme(double phi, double delta, double ws, int tag)
{
    // Earth–sun distance correction; for example day 17 gives about 1.032.
    const double abstand = 1.0 + 0.033 * std::cos(2.0 * std::numbers::pi * tag / 365.0);
    return 24.0 / std::numbers::pi * kSolarKonstanteWProM2 / 1000.0 * abstand *
           (std::cos(phi) * std::cos(delta) * std::sin(ws) + ws * std::sin(phi) * std::sin(delta));
}

} // namespace

std::array<double, 12> Einstrahlung(double breiteGrad, double neigungGrad,
                                    const std::array<double, 12>& sonnenStunden)
{
    const double phi = rad(breiteGrad);
    const double beta = rad(neigungGrad);
    std::array<double, 12> monate{};
    for (std::size_t m = 0; m < 12; ++m) {
        const int n = kMittlererTag[m];
        // Declination of the month's middle day; for example day 17 gives about -21°.
        const double delta = rad(23.45 * std::sin(2.0 * std::numbers::pi * (284 + n) / 365.0));
        // The clamp keeps acos defined in polar day or night, where ws becomes π or 0.
        const double ws = std::acos(std::clamp(-std::tan(phi) * std::tan(delta), -1.0, 1.0));
        const double h0 = tagesSumme(phi, delta, ws, n);
        // Day length in hours; ws of π/2 gives 12 hours.
        const double tageslaenge = 24.0 / std::numbers::pi * ws;
        // Sunshine per day; for example 62 hours in a 31-day month give 2 hours, and the min below
        // caps the ratio at 1.
        const double sonneProTag = sonnenStunden[m] / kMonatsTage[m];
        const double h = h0 * (kAngstroemA + kAngstroemB * std::min(sonneProTag / tageslaenge, 1.0));
        // By construction kt is a + b times the capped ratio, so it lies between 0.25 and 0.75.
        const double kt = h / h0;
        // Diffuse share of the monthly mean (Erbs, Klein and Duffie, 1982).
        const double diffus = ws <= rad(81.4) ? 1.391 - 3.560 * kt + 4.189 * kt * kt - 2.137 * kt * kt * kt
                                              : 1.311 - 3.022 * kt + 3.427 * kt * kt - 1.821 * kt * kt * kt;
        // Beam on the tilted plane over beam on the horizontal (Liu and Jordan).
        const double wsGeneigt =
            std::min(ws, std::acos(std::clamp(-std::tan(phi - beta) * std::tan(delta), -1.0, 1.0)));
        const double rb =
            (std::cos(phi - beta) * std::cos(delta) * std::sin(wsGeneigt) +
             wsGeneigt * std::sin(phi - beta) * std::sin(delta)) /
            (std::cos(phi) * std::cos(delta) * std::sin(ws) + ws * std::sin(phi) * std::sin(delta));
        const double geneigt = h * (1.0 - diffus) * rb + h * diffus * (1.0 + std::cos(beta)) / 2.0 +
                               h * kAlbedo * (1.0 - std::cos(beta)) / 2.0;
        // The mean day's value times the month's days gives the monthly sum.
        monate[m] = geneigt * kMonatsTage[m];
    }
    return monate;
}

std::array<double, 12> Taglichtstunden(double breiteGrad)
{
    const double phi = rad(breiteGrad);
    std::array<double, 12> stunden{};
    for (std::size_t m = 0; m < 12; ++m) {
        const double delta = rad(23.45 * std::sin(2.0 * std::numbers::pi * (284 + kMittlererTag[m]) / 365.0));
        const double ws = std::acos(std::clamp(-std::tan(phi) * std::tan(delta), -1.0, 1.0));
        stunden[m] = 24.0 / std::numbers::pi * ws * kMonatsTage[m];
    }
    return stunden;
}

std::array<double, 12> Betriebsstunden(double breiteGrad, const std::array<double, 12>& sonnenStunden)
{
    const auto taglicht = Taglichtstunden(breiteGrad);
    std::array<double, 12> stunden{};
    for (std::size_t m = 0; m < 12; ++m)
        stunden[m] = (sonnenStunden[m] + taglicht[m]) / 2.0;
    return stunden;
}

std::array<double, 12> KollektorErtrag(const Wirkungsgradkurve& kurve, double mittelTempC,
                                       const std::array<double, 12>& einstrahlung,
                                       const std::array<double, 12>& luftTempsC,
                                       const std::array<double, 12>& betriebsStunden)
{
    std::array<double, 12> ertrag{};
    for (std::size_t m = 0; m < 12; ++m) {
        const double dt = mittelTempC - luftTempsC[m];
        // Loss in W/m²; dt times |dt| keeps the sign, so air warmer than the collector turns the
        // a2 term into a gain.
        const double verlustW = kurve.a1 * dt + kurve.a2 * dt * std::fabs(dt);
        // Dividing by 1000 turns the Wh/m² of the losses into kWh/m², the unit of the irradiation.
        const double wert = kurve.eta0 * einstrahlung[m] - verlustW * betriebsStunden[m] / 1000.0;
        ertrag[m] = runde(std::max(wert, 0.0), 0.1);
    }
    return ertrag;
}

} // namespace bibgen
