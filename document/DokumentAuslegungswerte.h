// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentTeil.h"

#include <cstdint>

class CWQuelle2;

// The open document's design values at the design temperature (source
// temperature, flow temperature and output per heat-pump unit), the brine
// flow, the mean source temperature, the blocking hours and the small checks
// of the flow temperature and the brine pump. Keeps no state: one made for a
// call computes what one kept would.
class CDokumentAuslegungswerte : private CDokumentTeil
{
public:
    explicit CDokumentAuslegungswerte(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // ---- design values at the design temperature: source temperature (°C),
    // flow temperature (°C) and output per heat-pump unit (kW)
    void GetDimWerte(int quellenArt, int dimTempC, bool parallel, bool alternativ, unsigned int anzahl,
                     float& quellTempC, float& vorlaufC, float& leistungKW, bool nurVorlauf,
                     CWQuelle2& quelle, float& wwAnteilKW, std::uint8_t flag);
    void GetDimWerteWQ1(int dimTempC, float& quellTempC, float& vorlaufC, float& leistungKW, bool nurVorlauf,
                        std::uint8_t flag);
    // The first source's design values with the hot water's share (kW).
    void GetDimWerteWQ1WW(int dimTempC, float& quellTempC, float& vorlaufC, float& leistungKW,
                          float& wwAnteilKW, std::uint8_t flag);
    float GetDimQuellenTemp(int quellenArt, bool parallelOderAlternativ, int dimTempC, CWQuelle2& quelle);
    // The first source's design source temperature; 0 without heat pump,
    // house or heat source.
    float GetDimQuellenTempWQ1();
    // ---- brine flow, flow temperature and brine pump
    // Minimum brine flow (m³/h) of the first or second source; 2 without heat
    // pump or house. The rounded form takes the pipe data and gives 0.1 m³/h
    // steps; for the second source only what the first source's flow leaves.
    float GetMinVolStromSole(bool erste);
    float GetMinVolStromSoleGerundet(bool erste, float dichteKgM3, float spezWaermeKJkgK);
    // The mean source temperature from month von to bis (across the turn of
    // the year when von > bis), with half the evaporator spread when asked.
    float GetMittlereQuellenTemp(bool mitSpreizung, std::uint16_t von, std::uint16_t bis);
    bool IstVDI4650Anwendbar();
    float GetSperrstunden();
    // The project's additional power over the year (kWh).
    float GetRleistEnergie();
    float GetReynoldsZahl(bool erste);
    // Raises 3119 when the heat pump cannot reach the house's flow temperature.
    void CheckVorlaufTempWP();
    // Part of the central check: with pruefen, the note (3409) that a brine
    // pump's power is given for a direct-evaporation heat pump on flat
    // collectors, unless the option turns the warning off.
    void CheckSolepumpenLstg(bool pruefen);

private:
    // What both brine flows start from: the source's output at the design
    // point (kW) and the heat pumps' own brine flow (m³/h).
    struct SSoleBedarf
    {
        float quellLeistungKW = 0.0f;
        float pumpeM3h = 0.0f;
    };
    SSoleBedarf SoleBedarf(CWQuelle2& quelle);
};
