// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Befehle.h"
#include "core/KostenDaten.h"
#include "shared/values/KVXString.h"

// The yearly results (command EBefehl::JahresErgebnisse): the evaluation's result record and
// what the window needs of the project besides.
struct CJahresErgebnisAnzeige
{
    CAuswertDaten daten;
    TBKostenListe bkosten{};
    bool solarProjekt = false;
    bool pvProjekt = false;
    unsigned int tAnteil1 = 0;
    unsigned int tAnteil2 = 0;
    TTarifPreise preise{};
    int medienTyp = 0;
    bool direktVerdampfer = false;
    int betrWeiseIdx = 0;
    int zweiterETIdx = 0;
    unsigned int solarPumpe = 0;
    int wwMitWP = 0;
    unsigned int speicherTyp = 0;
    CKVXString projektName;
    // Where the house sends solar heat: heating, hot-water storage, ground
    // (all false without a solar part).
    bool solarHeizung = false;
    bool solarWW = false;
    bool solarErdreich = false;
};
