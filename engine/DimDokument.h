// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

class CWPumpe2;
class CWQuelle2;
class IProjektKontext;
struct CProjektKomponenten;

// What the heat-pump selection asks of the open project while it searches,
// sizes and looks for a design point. The project document implements it
// over its components; tests fake it.
class IDimDokument
{
public:
    virtual ~IDimDokument() = default;

    // The project's components, on which the selection calculates.
    virtual const CProjektKomponenten& GetKomponenten() = 0;
    // The project itself: the models ask it whether its dimensioning runs.
    virtual const IProjektKontext& GetProjekt() = 0;

    // The design values with the project's first heat source (the document's
    // design values with byte flag 0): design source temperature, design flow
    // temperature and design output per unit (kW) at the design temperature.
    // With nurVorlauf the source temperature and the output come back as 0.
    virtual void GetDimWerte(int quellenArt, int dimTempC, bool parallel, bool alternativ,
                             unsigned int anzahl, float& quellTempC, float& vorlaufTempC, float& leistungKW,
                             bool nurVorlauf) = 0;

    // The house's yearly heat below an outdoor limit temperature that the heat
    // pump does not supply (kWh): with the flow-temperature test, the maximum
    // flow temperature and the heat pump's output (-1: the house's demand at
    // the limit).
    virtual float EnergieUnterGrenzTemp(int grenzTempC, bool vorlaufTest, float maxVorlaufTempC,
                                        float leistungKW) = 0;

    // The heat source's design extraction power (kW) and yearly extraction
    // energy (kWh) with the heat pump at the design point, without the
    // correction of the yearly evaluation (the document's cooling capacities).
    virtual void CirkaKaelteLeistungen(CWPumpe2& wp, float kreisVorlaufC, float kreisRuecklaufC,
                                       float vorlaufTempC, float quellTempC, CWQuelle2& quelle,
                                       float leistungKW, const CKVXString& ort, float& kaelteLeistungKW,
                                       float& entzugKWh) = 0;
};
