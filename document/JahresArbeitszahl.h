// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "shared/values/KVXString.h"

// The seasonal performance factor of a yearly result record and the auxiliary
// energies it counts. Energies in kWh per year, run times in hours per year.
// The solar switches say where the house sends solar heat: to heating, to the
// hot-water storage, into the ground (all false without a solar part).

// The heat pump's medium type (value 388) when a caller does not name it.
constexpr int kOhneMedienTyp = -1;

// The text that names the source drive of a heat pump of the medium type:
// brine pump, fan or circulation pump; 0 for a type outside 0 to 4.
unsigned int GetQuelleTextId(int medienTyp);

// Heat over electricity of the whole year (both part switches, or neither),
// of heating only or of hot water only. `erklaerung` is emptied and, for the
// whole year, lists the auxiliary energies counted, joined with ", ": the
// electric second generator, the source drive (named by `medienTyp`; not
// named without it), the circulation pumps and the defrosting, each when it
// is counted and worth naming.
float BerechneJAZ(const CAuswertDaten& daten, bool mitHilfsenergie, bool mitUmwaelzpumpen, int betrWeise,
                  bool solarHeizung, bool solarWW, bool solarErdreich, bool ohneSolarAbzug, int wwMitWP,
                  unsigned int solarPumpeW, CKVXString& erklaerung, unsigned int zusatzWaermeKWh,
                  bool heizAnteil, bool wwAnteil, bool mitZusatzStrom, int medienTyp = kOhneMedienTyp);

// All auxiliary electricity of the year: the pumps, the solar pump (a fixed
// 2,000 hours at its power in W) when solar heat goes anywhere, the exhaust-air
// drives and the defrosting unless the heat pump's data already contain it.
float GetHilfsenergieGesamt(const CAuswertDaten& daten, bool solarHeizung, bool solarWW, bool solarErdreich,
                            unsigned int solarPumpeW);

// The heating part of the auxiliary energy (by the run times), with the
// electric heating rod's energy for heating in the electric modes.
float GetHilfsenergieHeizung(const CAuswertDaten& daten, int betrWeise, bool solarHeizung, bool solarWW,
                             bool solarErdreich, unsigned int solarPumpeW);

// The hot-water part, with the electric hot-water energy in the electric
// modes and in the bivalent ones that heat water electrically (mode 2).
float GetHilfsenergieWarmwasser(const CAuswertDaten& daten, int betrWeise, bool solarHeizung, bool solarWW,
                                bool solarErdreich, unsigned int solarPumpeW, int wwMitWP);

// The share (0 to 1) of ambient and used solar energy in all energy the
// system takes in; 0 for a record without any energy.
float GetUmweltenergieAnteil(const CAuswertDaten& daten, bool solarHeizung, bool solarWW, bool solarErdreich);
