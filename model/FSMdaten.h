// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

// Physical properties of the brine, water mixed with an antifreeze, from the
// antifreeze's name, its concentration in percent and the temperature in °C.
// Static operations only: no object is ever made.
//
// Units of the results: density kg/m³, specific heat kJ/(kg·K), kinematic
// viscosity mm²/s, thermal conductivity W/(m·K).
class CFSMdaten
{
public:
    // Ethylene glycol (0), every other antifreeze (1), ethanol (2). The name is
    // searched for the texts of the current language, case-sensitively; the
    // glycol text wins when the name holds both.
    static int getMediumKlasse(const CKVXString& name);

    // Each raises text 3105 with its "CFSMdaten::..." context for a temperature
    // that is not a finite number; every other input is accepted as given.
    static float getDichte(const CKVXString& name, unsigned int konzProzent, float tempC);
    static float getSpezWaerme(const CKVXString& name, unsigned int konzProzent, float tempC);
    static float getKinViskos(const CKVXString& name, unsigned int konzProzent, float tempC);
    static float getWaermeleit(const CKVXString& name, unsigned int konzProzent, float tempC);

    // Rows -20, -10, 0, 10, 20 °C; columns 50, 40, 30, 20 %.
    using Tabelle = float[5][4];
    // Bilinear in the bracket of the concentration and of the temperature,
    // extrapolated along the outermost bracket beyond the table.
    static float interpoliereTabelle(const Tabelle& tabelle, unsigned int konzProzent, float tempC);

private:
    CFSMdaten() = default;
};
