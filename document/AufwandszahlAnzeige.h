// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

// The 20 inputs of the expenditure-factor dialog (207), in its order;
// energies kWh, areas m², temperatures °C.
struct CAufwandszahlAnzeige
{
    float referenzHeizwaermeKWh = 0.0f;
    float jaz1 = 0.0f;
    float referenzWWBedarfKWh = 0.0f;
    float jaz2 = 0.0f;
    float referenzSolarKWh = 0.0f;
    int medienTyp = 0;
    float nutzflaecheM2 = 0.0f;
    int wwMitWP = 0;
    float wwVerlusteKWh = 0.0f;
    float wert16 = 0.0f;
    float heizPumpeKWh = 0.0f;
    bool solarProjekt = false;
    CKVXString projektName;
    float auslegungVorlaufC = 0.0f;
    float auslegungRuecklaufC = 0.0f;
    float jazBericht = 0.0f;
    float jazVDI4650 = 0.0f;
    float stromHeizungKWh = 0.0f;
    float stromWarmwasserKWh = 0.0f;
    bool pvProjekt = false;
};
