// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"

// The 26 values of the yearly result record (CAuswertDaten) by their
// meaning, as COrbentaDoc::GetJahresErgebnisse fills them; the number is the
// value's position counted from 1, as the record takes it. Energies in kWh,
// running times in hours.
enum class EJahresWert : int
{
    QuellEnergieHeizung = 1, // taken from the source for heating
    QuellEnergieWW = 2,      // taken from the source for hot water
    LaufzeitHeizung = 3,
    LaufzeitWW = 4,
    StromHeizung = 5,  // the heat pump's electricity for heating
    StromWW = 6,       // the heat pump's electricity for hot water
    WaermeHeizung = 7, // heating heat the heat pump gives
    WaermeWW = 8,      // hot-water heat the heat pump gives
    ZusatzHeizung = 9, // heating heat of the second generator
    ZusatzWW = 10,     // hot-water heat of the second generator
    StromQuelle = 11,  // the brine pump (none with direct evaporation)
    StromHeizpumpe = 12,
    StromPufferpumpe = 13,
    StromAbtauen = 14, // an air heat pump's defrosting as billed
    StromZusatzpumpen = 15,
    StromZwischenkreis = 16, // the pump behind an intermediate exchanger
    StromZirkulation = 17,   // left 0 by the evaluation
    ZusatzStrom = 18,        // left 0 by the evaluation
    StromAbluft = 19,        // 0 without exhaust air
    SolarHeizung = 20,       // solar heat used for heating
    SolarWW = 21,            // solar heat used for hot water
    SolarErdreich = 22,      // solar heat fed into the ground (both sources)
    Reserve1 = 23,           // never filled: always 0
    Reserve2 = 24,           // never filled: always 0
    AbtauenBerechnet = 25,   // the computed defrosting share of the heat
    SolarWP = 26,            // solar ground heat the heat pump took directly
};

inline float JahresWert(const CAuswertDaten& daten, EJahresWert wert)
{
    return daten.Wert(static_cast<int>(wert));
}

inline void SetJahresWert(CAuswertDaten& daten, EJahresWert wert, float betrag)
{
    daten.SetWert(static_cast<int>(wert), betrag);
}
