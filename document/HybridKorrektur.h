// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"

// The yearly values of a hybrid unit (project value 541 = 2) whose floor and
// wall heating covers only part of the house. The working figure g = anteil
// x f + jaz, with f by the heat pump's medium type (0 and 3: 0.8; 1, 4 and
// 5: 0.75; 2: 1.3), gives the heat pump's electricity (heat / g), its source
// energy (heat - electricity) and scales the running hours by jaz / g.
// anteil is the floor and wall heating's share as a fraction, jaz the
// working figure of the uncorrected year.
// Text 3122 for another hybrid mode, 3162 for a medium type above 5 and
// 3105 when g is not a positive number (no floor heating and a working
// figure of 0): the record is then left as it was.
void korrigiereHybrid2ZS(int hybridModus, unsigned int medienTyp, float anteil, float jaz,
                         CAuswertDaten& daten);
