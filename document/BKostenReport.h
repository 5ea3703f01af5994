// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "model/Projekt2.h"
#include "shared/values/KVXVariant.h"

#include <array>

// The operating-cost figures of the economic comparison of the six heating
// systems (0 heat pump, 1 oil, 2 gas, 3 night storage, 4 direct electric,
// 5 the user's own system) as the report asks for them by value id: the
// price and efficiency records, the seven additional costs of each system and
// the yearly running cost of each system, in the first year and as the mean
// over the comparison years with yearly price increases. Money in whole
// currency units per year, prices in hundredths of the currency unit per kWh,
// efficiencies in percent. The conventional systems' costs are computed as the
// running-cost page computes them (document/KostenVergleich.h), so that the
// report shows the window's figures.

// Everything an answer needs, gathered from the project by the document.
struct TBKostenReportEingaben
{
    // The yearly result record of the evaluation (values counted from 1).
    const CAuswertDaten* daten = nullptr;
    TTarifPreise preise;
    int tAnteil1 = 0;
    int tAnteil2 = 0;
    // The first source's operating mode and kind of second generator.
    int betrWeise = 0;
    int zweiterET = 0;
    // The combined source works bivalently.
    bool biValent = false;
    // Records K0 to K5 in their stored order (0, 1, 2, 5, 3, 4 of the systems).
    TBKostenListe kosten{};
    // By system number: its seven additional costs and whether it is selected.
    std::array<TZusatzKosten, 6> zusatz{};
    std::array<bool, 6> gewaehlt{true, true, true, true, true, true};
    // kWh per year of the solar pump (0 without a solar project).
    float solarPumpeKWh = 0.0f;
    unsigned int vergleichJahre = 1;
    // The yearly price increases WIP1 to WIP6 in percent.
    std::array<float, 6> steigerung{};
    // The circulation pump of the conventional systems: W and hours per year.
    unsigned int leistHUPk = 0;
    unsigned int laufHUPk = 0;
};

// The answer for a report id of 819 to 993 or 1127 to 1141: the dash text for
// a value of a deselected system, the empty value for an id without a figure.
// Running costs never go below 0 (a large negative additional cost, such as an
// income, gives 0, never a wrapped figure) and stop at the largest unsigned
// amount. An efficiency of 0 of a system that is costed, or 0 comparison years
// for the mean, raises text 3105; a kind of second generator outside 0 to 4
// where the mean needs its price increase raises 3162.
CKVXVariant GetBKostenReportWert(unsigned int id, const TBKostenReportEingaben& e);

// Whether the heating system a cost id of 819 to 993 or 1127 to 1141 belongs to
// is selected; an id of no system is always usable.
bool IstBKostenSystemGewaehlt(unsigned int id, const std::array<bool, 6>& gewaehlt);
