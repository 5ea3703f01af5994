// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "document/JahresErgebnisAnzeige.h"
#include "shared/values/KVXString.h"

// The yearly energy costs of a heat-pump system, split once by heat
// generators and once by heat consumers, and what the yearly results dialog
// shows. Energies kWh per year, run times hours per year, prices hundredths
// of the currency unit per kWh, shares whole percent, costs whole currency
// units per year.

struct TEnergiekostenEingaben
{
    TTarifPreise preise;
    // The circulation pumps: heating, second heating and hot-water circulation.
    float pumpenKWh = 0.0f;
    float stromHeizungKWh = 0.0f;
    float stromWWKWh = 0.0f;
    // The source drive: brine pump, well pump or fan.
    float quelleKWh = 0.0f;
    float solarPumpeKWh = 0.0f;
    float zusatzStromKWh = 0.0f;
    unsigned int anteil1 = 0;
    unsigned int anteil2 = 0;
    float zusatzPumpenKWh = 0.0f;
    float abtauenKWh = 0.0f;
    int betrWeise = 0;
    int zweiterET = 0;
    float zweiterETHeizungKWh = 0.0f;
    float zweiterETWWKWh = 0.0f;
    float laufzeitHeizungH = 0.0f;
    float laufzeitWWH = 0.0f;
    TBKostenListe bkosten{};
    // The heat pump's data already contain the defrosting (AVE) / the fan (VSE).
    bool ave = false;
    bool vse = false;
    int wwMitWP = 0;
    int medienTyp = 0;
};

struct TEnergiekosten
{
    // The heat pump's electricity in tariff 1 and 2, with the pumps.
    unsigned int tarif1 = 0;
    unsigned int tarif2 = 0;
    unsigned int pumpen = 0;
    unsigned int abtauen = 0;
    // The second generator, its hot water included.
    unsigned int zweiterET = 0;
    unsigned int heizung = 0;
    unsigned int warmwasser = 0;
    unsigned int gesamt = 0;
    unsigned int zusatzStrom = 0;
    // What the dialog shows as the heat pump's cost.
    unsigned int waermepumpe = 0;
};

// The share of the heating run time in the year's run time; 0 when the heat
// pump has not run at all (no ground for a split: heating gets no share).
float LaufzeitVerhaeltnis(float laufzeitHeizungH, float laufzeitWWH);

// The costs of the year. No share is ever negative: where the source drive
// of an exhaust-air heat pump takes more than the heat pump uses, the
// heat-pump energy counts as 0 and the consumers' split is cut so that
// heating, hot water, pumps, extra electricity and (unless AVE) defrosting
// still add up to the total. A second generator of an unknown kind in a
// bivalent mode raises text 3162.
TEnergiekosten BerechneEnergiekosten(const TEnergiekostenEingaben& e);

// The name of the second heat generator as the results name it; the user's
// own generator is called eigenerName. An operating mode above 8 raises text
// 3162.
CKVXString GetNameZwErzeuger(int betrWeise, int wwMitWP, int zweiterET, const CKVXString& eigenerName);

// The circulation and additional pumps' electricity of the year as the yearly
// results show it: heating circulation, buffer, hot-water circulation and
// additional pumps.
float GetPumpenStromKWh(const CAuswertDaten& daten);

// What the yearly results dialog shows for the state of its check box "with
// all auxiliary energies".
struct CAuswertWerte
{
    // The source drive's electricity as shown and counted (0 for a
    // direct-evaporation heat pump).
    float quelleKWh = 0.0f;
    // The label of the source drive and of the defrost note (texts).
    unsigned int quelleTextId = 0;
    unsigned int abtauTextId = 0;
    bool abtauSichtbar = false;
    // The fan is part of the heat pump's data: its figure is replaced by a note.
    bool luefterInWPDaten = false;
    // The circulation and additional pumps (value 1149).
    float pumpenKWh = 0.0f;
    float jaz = 0.0f;
    float regenerativ = 0.0f;
    // The auxiliary energies counted, joined with ", " (empty: none).
    CKVXString hilfsenergien;
    CKVXString nameZwErzeuger;
    TEnergiekosten kosten;
};

// The figures of the dialog. A medium type outside 0 to 4 raises text 3162
// with the dialog's context.
CAuswertWerte BerechneAuswertWerte(const CJahresErgebnisAnzeige& anzeige, bool alleHilfsenergien,
                                   const CKVXString& eigenerName);
