// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

// What the running-cost page of the heating-cost comparison shows (besides
// seven further amounts that are always 0), and the economy page's project
// name, operating mode and kind of second generator.
struct THeizkostenVergleichDaten
{
    CKVXString projektName;
    // kWh per year the heat pump and the second generator deliver, rounded (values 7 to 10).
    int waermeKWh = 0;
    // The heat-pump system's running cost per year and the second generator's part of it.
    int betriebsKosten = 0;
    int kostenZweiterET = 0;
    bool solar = false;
    bool abluft = false;
    bool warmwasser = false;
    bool kuehlung = false;
    bool heizung = false;
    int betrWeise = 0;
    bool direktVerdampfer = false;
    // Value 17 cut to a whole number.
    int wert17 = 0;
    int medienTyp = 0;
    int zweiterET = 0;
    // kWh of the second generator (values 9 + 10) and the solar heat for
    // heating and hot water (values 20 and 21).
    float zweiterETWaerme = 0.0f;
    float solarWaerme20 = 0.0f;
    float solarWaerme21 = 0.0f;
};

// The heating-cost comparison with its figures: bild empty shows the sheet
// modally (titled text 3709, " - " and the project's name; the economy page
// first for modus 2, else the running-cost page); otherwise draws the chart of
// modus (1 running cost, 2 economy) into the picture file bild, or shows it
// alone (-1, -2). The window returns the written file's name.
struct CHeizkostenVergleichAnzeige
{
    THeizkostenVergleichDaten daten;
    CKVXString bild;
    int modus = 0;
};
