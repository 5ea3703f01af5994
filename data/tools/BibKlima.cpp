// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/tools/BibKlima.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bibgen {

namespace {

// Share of a normal distribution (mean mu, deviation sigma) below x.
double unterhalb(double x, double mu, double sigma)
{
    return 0.5 * std::erfc(-(x - mu) / (sigma * std::numbers::sqrt2));
}

double runde(double wert, double schritt)
{
    return std::round(wert / schritt) * schritt;
}

} // namespace

std::array<double, kAnzahlKlassen> WetterTage(const std::array<double, 12>& monatsTempsC)
{
    std::array<double, kAnzahlKlassen> tage{};
    for (std::size_t m = 0; m < 12; ++m) {
        const double mu = monatsTempsC[m];
        const double sigma = kTagesStreuungK[m];
        for (int r = 0; r < kAnzahlKlassen; ++r) {
            const double mitte = r + kTiefsteKlasseC;
            const double unten = r == 0 ? 0.0 : unterhalb(mitte - 0.5, mu, sigma);
            tage[static_cast<std::size_t>(r)] += kMonatsTage[m] * (unterhalb(mitte + 0.5, mu, sigma) - unten);
        }
    }
    for (double& t : tage)
        t = runde(t, 0.01);
    return tage;
}

double HeizTage(const std::array<double, 12>& monatsTempsC)
{
    double tage = 0.0;
    for (std::size_t m = 0; m < 12; ++m)
        tage += kMonatsTage[m] *
                unterhalb(kTiefsteKlasseC + kAnzahlKlassen - 0.5, monatsTempsC[m], kTagesStreuungK[m]);
    return tage;
}

std::array<double, 12> BodenTemps(const std::array<double, 12>& monatsTempsC)
{
    // The air wave as mean, amplitude and the day of its minimum, taken from
    // the first harmonic of the twelve monthly means (mid-month days).
    constexpr double kJahr = 365.0;
    double mittel = 0.0, a = 0.0, b = 0.0;
    for (std::size_t m = 0; m < 12; ++m) {
        const double phase = 2.0 * std::numbers::pi * (static_cast<double>(m) + 0.5) / 12.0;
        mittel += monatsTempsC[m] / 12.0;
        a += monatsTempsC[m] * std::cos(phase) / 6.0;
        b += monatsTempsC[m] * std::sin(phase) / 6.0;
    }
    const double amplitude = std::hypot(a, b);
    // The wave is mittel + amplitude * cos(phase - phase0); its maximum at phase0.
    const double phase0 = std::atan2(b, a);
    // Damping depth of the annual wave: sqrt(2 * diffusivity / angular frequency).
    const double omega = 2.0 * std::numbers::pi / kJahr;
    const double daempfungsTiefe = std::sqrt(2.0 * kBodenTemperaturLeitM2ProTag / omega);
    const double faktor = std::exp(-kBodenTiefeM / daempfungsTiefe);
    const double verzug = kBodenTiefeM / daempfungsTiefe; // radians of the yearly cycle
    std::array<double, 12> boden{};
    for (std::size_t m = 0; m < 12; ++m) {
        const double phase = 2.0 * std::numbers::pi * (static_cast<double>(m) + 0.5) / 12.0;
        const double t =
            mittel + kBodenOberflaecheAufschlagK + amplitude * faktor * std::cos(phase - phase0 - verzug);
        boden[m] = runde(t, 0.1);
    }
    return boden;
}

} // namespace bibgen
