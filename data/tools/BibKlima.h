// SPDX-License-Identifier: GPL-3.0-or-later
// The climate values that the shipped library derives from a place's monthly
// mean air temperatures: the days per outdoor-temperature class and the
// monthly ground temperatures. data/SOURCES.md states the methods.
#pragma once

#include <array>

namespace bibgen {

// Days of each month of a common year.
inline constexpr std::array<int, 12> kMonatsTage{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Standard deviation (K) of the daily mean temperature around the month's
// mean, January to December: wider in winter, when air masses change the most.
inline constexpr std::array<double, 12> kTagesStreuungK{4.5, 4.5, 3.5, 3.0, 2.8, 2.8,
                                                        2.8, 2.8, 2.8, 3.0, 3.5, 4.5};

// The outdoor-temperature classes of the yearly evaluation: class r holds the
// days whose mean temperature rounds to r - 50 °C (-50 to +12 °C); class 0
// also takes every colder day. Warmer days are no heating days and fall in no class.
inline constexpr int kAnzahlKlassen = 63;
inline constexpr int kTiefsteKlasseC = -50;

// The expected days per class when each month's daily means are normally
// distributed around the month's mean with kTagesStreuungK; rounded to 0.01 day.
std::array<double, kAnzahlKlassen> WetterTage(const std::array<double, 12>& monatsTempsC);
// The days of a year whose mean lies below +12.5 °C by the same distribution,
// unrounded: the sum of WetterTage up to rounding.
double HeizTage(const std::array<double, 12>& monatsTempsC);

// Depth (m) and thermal diffusivity (m²/day) of the ground temperatures.
inline constexpr double kBodenTiefeM = 1.5;
inline constexpr double kBodenTemperaturLeitM2ProTag = 0.05;
// The ground surface is warmer than the air over the year (snow cover, sun).
inline constexpr double kBodenOberflaecheAufschlagK = 1.0;

// Monthly ground temperatures (°C, one decimal) at kBodenTiefeM: the annual
// air-temperature wave, damped and delayed with depth in homogeneous soil.
std::array<double, 12> BodenTemps(const std::array<double, 12>& monatsTempsC);

} // namespace bibgen
