// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The energy-coverage chart over the outdoor temperature: index T + 50 for
// T = -50 to +12 °C. Outputs kW; start and end are the chart's first and last
// temperature; the hot-water extra heat is kWh per year.
struct TEnergiedeckungDaten
{
    static constexpr int kAnzahl = 63;
    std::array<float, kAnzahl> bedarf{};
    std::array<float, kAnzahl> leistung{};
    std::array<float, kAnzahl> cop{};
    std::array<float, kAnzahl> gewinne{};
    int start = 0;
    int ende = 0;
    int wwZusatz = 0;
};

// The energy-coverage chart (title text id, the figures), shown modally.
struct CEnergiedeckungAnzeige
{
    unsigned int titelId = 0;
    TEnergiedeckungDaten daten;
};
