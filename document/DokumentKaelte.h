// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentTeil.h"
#include "shared/values/KVXString.h"

class CWPumpe2;
class CWQuelle2;

// What the heat pump's evaporator takes from an open document's heat
// source (its cooling capacity), the electricity the exhaust-air gains save
// and the solar plant's share of the house's heating energy. Keeps no state:
// one made for a call computes what one kept would.
class CDokumentKaelte : private CDokumentTeil
{
public:
    explicit CDokumentKaelte(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // ---- cooling capacities (what the evaporator takes from the source)
    // P: source power at the design point (kW); E: yearly extraction (kWh),
    // from the house's monthly demands, or with korrektur from the yearly
    // evaluation less the solar heat fed into the ground. A null heat pump
    // is the document's. Any failure raises 3122.
    void CirkaKaelteLeistungen(float& leistungKW, float& energieKWh, CWPumpe2* wpumpe, float kreisVorlaufC,
                               float kreisRuecklaufC, float vorlaufC, float quellTempC, CWQuelle2* quelle,
                               float dimLeistungKW, bool korrektur, const CKVXString& ort);
    void CirkaKaelteLeistungenWQ1(float& leistungKW, float& energieKWh, bool korrektur);
    // P and E from the yearly evaluation of a single source, shown in a
    // message with the source's extraction limits (a diagnostic). Any
    // failure raises 3122.
    void RealeKaelteLeistungen(float& leistungKW, float& energieKWh);
    // The electricity (kWh) that the exhaust-air gains save in each month;
    // leaves the evaluation outdated.
    void GetAbluftStromEinsparung(float (&einsparungKWh)[12]);
    // The solar plant's share of the house's heating energy over the year
    // (percent); 0 after a failure and when the house needs no heat at all.
    float SolarenHeizanteil();
};
