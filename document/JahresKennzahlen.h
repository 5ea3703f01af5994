// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/JahresErgebnisAnzeige.h"

// The headline figures of the yearly results, as the results dialog shows
// them when it opens (all auxiliary energies counted). Energies in kWh per
// year, the running cost in whole currency units per year.
struct CJahresKennzahlen
{
    // Heat delivered by the heat pump, heating and hot water (R7 + R8).
    float waermeWPKWh = 0.0f;
    // The heat pump's electricity, heating and hot water (R5 + R6).
    float stromWPKWh = 0.0f;
    // The second generator's energy, heating and hot water (R9 + R10).
    float zusatzKWh = 0.0f;
    // The seasonal performance factor with all auxiliary energies.
    float jaz = 0.0f;
    // The yearly running cost of the heat-pump system.
    int betriebsKosten = 0;
};

// From the display of the yearly results window. The solar pump runs a fixed
// 2,000 hours a year in a solar project. A second generator of an unknown kind
// in a bivalent mode raises text 3162.
CJahresKennzahlen BerechneJahresKennzahlen(const CJahresErgebnisAnzeige& anzeige);
