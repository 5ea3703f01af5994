// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/OrbentaErgebnisse.h"
#include "shared/values/KVXString.h"

#include <array>

class COrbentaDoc;

// What the house results dialog shows of a project: the year's heat of the
// heat pump and of the second generator and the solar gains (kWh per year),
// and for every month the mean momentary heating output (kW) with the flow
// temperature it needs (°C), in the order of the evaluation's months.
struct CHausErgebnisWerte
{
    bool jahreswerte = false;
    float waermeWPHeizungKWh = 0.0f;
    float waermeWPWWKWh = 0.0f;
    float zusatzHeizungKWh = 0.0f;
    float zusatzWWKWh = 0.0f;
    float solarHeizungKWh = 0.0f;
    float solarWWKWh = 0.0f;
    // Into the ground, with the heat pump's use of solar heat (the last value).
    float solarErdreichKWh = 0.0f;
    std::array<float, 12> heizleistungKW{};
    std::array<float, 12> vorlaufC{};
    bool solarProjekt = false;
    CKVXString projektName;
    // The monthly results the chart draws.
    COrbentaErgebnisse ergebnisse;
};

// The year's evaluation and the months of the document. A failing evaluation
// shows message 3122 and leaves jahreswerte false and the months empty; a
// failing month raises 3122 with the context of its step.
void BerechneHausErgebnisse(COrbentaDoc& doc, CHausErgebnisWerte& w);

// The month's line of the list: "%s\t%.1f" with the month's abbreviation and
// the output (0.0 for 0.01 kW or less), the flow temperature appended by
// text 3536, or by 3537 after the part before a "(".
CKVXString HausMonatsZeile(int monat, float heizleistungKW, float vorlaufC);
