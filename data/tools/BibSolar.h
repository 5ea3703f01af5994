// SPDX-License-Identifier: GPL-3.0-or-later
// Monthly solar irradiation on a tilted south-facing plane from a place's
// sunshine hours, and the collector and PV yields the library derives from
// it. data/SOURCES.md states the methods.
#pragma once

#include <array>

namespace bibgen {

// Ångström-Prescott coefficients: global over extraterrestrial irradiation
// = a + b * (sunshine hours / day length).
inline constexpr double kAngstroemA = 0.25;
inline constexpr double kAngstroemB = 0.50;
// Ground reflectance.
inline constexpr double kAlbedo = 0.2;

// Monthly irradiation (kWh/m²) on a plane tilted by neigungGrad towards the
// south, at latitude breiteGrad, from the monthly sunshine hours.
std::array<double, 12> Einstrahlung(double breiteGrad, double neigungGrad,
                                    const std::array<double, 12>& sonnenStunden);

// Monthly daylight hours at latitude breiteGrad (the day length of each
// month's middle day times its days).
std::array<double, 12> Taglichtstunden(double breiteGrad);

// The hours of a month in which a collector runs and loses heat: the mean of
// the sunshine hours and the daylight hours (the collector is warm beyond the
// hours of bright sunshine, but not through all daylight).
std::array<double, 12> Betriebsstunden(double breiteGrad, const std::array<double, 12>& sonnenStunden);

// A collector's efficiency curve (EN ISO 9806): optical efficiency and the
// heat-loss coefficients a1 (W/(m²·K)) and a2 (W/(m²·K²)).
struct Wirkungsgradkurve
{
    double eta0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

// Monthly yield (kWh/m², one decimal, never below 0) at the mean collector
// temperature mittelTempC: the optical gain of the irradiation less the
// heat loss to the month's air over its operating hours.
std::array<double, 12> KollektorErtrag(const Wirkungsgradkurve& kurve, double mittelTempC,
                                       const std::array<double, 12>& einstrahlung,
                                       const std::array<double, 12>& luftTempsC,
                                       const std::array<double, 12>& betriebsStunden);

// The mean collector temperatures of the yield rows (°C).
inline constexpr std::array<int, 6> kKollektorTemperaturen{20, 30, 40, 50, 60, 70};

} // namespace bibgen
