// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/WPHybrid.h"
#include "shared/values/KVXString.h"

class IDimDokument;

// What the selection shows of the heat pump chosen: its design values and,
// for a hybrid heat pump, the switch-over temperature.

struct CWPInfo
{
    // The design values at the design-point temperature, as they come (the
    // source-temperature rule of the search is not applied).
    float leistungKW = 0;
    float vorlaufTempC = 0;
    float quellTempC = 0;
    // Text 3236 with the three values.
    CKVXString dimDaten;
    int tvtC = 0;
    // The economy factor of the switch-over temperature; -1 when none was computed.
    float faktor = -1.0f;
    // Running the heat pump is nowhere cheaper than the second generator
    // (0 < factor < 1): the user is told.
    bool unwirtschaftlich = false;
    // The switch-over temperature is one to show (factor of at least 1).
    bool tvtGueltig = false;
};

// The design values at the design-point temperature, then the switch-over
// temperature of the heat pump (which may raise dimPunktTempC to it).
CWPInfo BerechneWPInfo(IDimDokument& dokument, const CKVXString& wpName, const CTVTEingaben& eingaben,
                       int& dimPunktTempC);

// The heat pump taken from the design-point dialog against the flow
// temperature the house needs.
struct CVorlaufPruefung
{
    // The heat pump's maximum flow temperature at the design source
    // temperature, cut to whole degrees.
    float maxVorlaufC = 0;
    // The flow temperature required: the design flow temperature, or the
    // house's heating flow temperature in a fully parallel mode.
    float benoetigtC = 0;
    // The test ran: the house has a heating load.
    bool geprueft = false;
    // The maximum (with half a degree to spare) is below the required one.
    bool zuNiedrig = false;
};

CVorlaufPruefung PruefeVorlaufTemp(float maxVorlaufC, float normWaermeBedarfKW, int betriebsweise,
                                   float vorlaufTempC, float heizVorlaufC);

// The heat pump's maximum flow temperature at the source temperature, cut
// to whole degrees (the heat pump read from the data files by name).
float MaxVorlaufTemp(const CKVXString& wpName, float quellTempC);
