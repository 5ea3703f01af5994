// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The CO2 chart: kg CO2 per year of each of the six heating systems and
// whether each is shown, in the order of the characters of value 487 (0 heat
// pump, 1 oil, 2 gas, 3 own system, 4 night storage, 5 direct electric).
struct TCo2VergleichDaten
{
    std::array<float, 6> werte{};
    std::array<int, 6> systeme{};
};

// The chart's two modes: the emissions, and what the heat pump saves
// against the other systems.
inline constexpr unsigned int kCo2Absolut = 696;
inline constexpr unsigned int kCo2Einsparung = 697;

// The CO2 chart in mode 696 or 697, shown modally.
struct CCo2VergleichAnzeige
{
    TCo2VergleichDaten daten;
    unsigned int modus = 0;
};
