// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules that turn the building, the tariff and the heat source into the
// design point of a heat pump. They read no component: every input is handed
// in by the caller (the project document's design values).
//
// Units: heat demand and outputs kW, daily hot-water energy kWh per day,
// blocked hours hours per day, temperatures °C.
class CDimensionierung
{
public:
    CDimensionierung() = default;
    virtual ~CDimensionierung() = default;

    // The design flow temperature: heating flow tempC and hot-water set
    // temperature weighted by their shares of the output that the heat pump
    // must deliver in the hours the tariff leaves it. With the hot water not
    // made by the heat pump (wwMitWP other than 1), or with ohneWW set, the
    // heating flow temperature. Blocked hours of 24 or more raise the generic
    // error (text 0).
    static float GetDimVorlaufTemp(float heizBedarfKW, float sperrStundenH, float vorlaufTempC,
                                   float wwEnergieKWhProTag, unsigned int wwSollTempC, int wwMitWP,
                                   bool ohneWW);

    // The design output: the heat demand raised for the blocked hours plus
    // the hot-water share, which also goes to wwAnteilKW. Blocked hours of 24
    // or more raise the generic error (text 0).
    static float GetDimLeistung(float heizBedarfKW, float sperrStundenH, float wwEnergieKWhProTag,
                                int wwMitWP, float& wwAnteilKW);

    // The hot-water share of the design output: the day's hot-water energy
    // spread over the hours in which the heat pump may run. Blocked hours of
    // 24 or more leave no such hours: text 3105.
    static float GetDimLeistungWWAnteil(int wwMitWP, float wwEnergieKWhProTag, float sperrStundenH);

    // The design source temperature by source kind (value 261 of the heat
    // source, 0 to 6). mitDimPunkt: the operating mode has a design point
    // (it is not monovalent); dimTempC the design temperature, normAussenTempC
    // the norm outdoor temperature. A kind above 6 raises 3162.
    static float GetDimQuellenTemp(unsigned int quellenArt, int mitDimPunkt, int dimTempC,
                                   float normAussenTempC, unsigned int wasserTempC, int erdluftAbsorber,
                                   unsigned int raumTempC, int zwischenWT);
};
