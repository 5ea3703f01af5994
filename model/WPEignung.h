// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

// The rules that decide whether a heat pump fits. The fit of a heat pump to
// the project's heat sources is CWPumpe2::PasstZuQuellenMedium (WPumpe2.h).

// Whether a heat pump of the master data fits a design point. The heating
// output it delivers there goes to heizLeistungKW. medienTyp below 0 accepts
// every heat pump released for the dimensioning. Errors of filling the record
// and of the output model pass to the caller.
bool PasstWPzuAuslegung(const CKVXString& wpName, float& heizLeistungKW, int medienTyp, int ohneWirkung,
                        int luftTemp1C, int ohneTempTest, int auslegungsArt, int zweiterPunkt, int luftTemp2C,
                        float quellTempC, float vorlaufTemp2C, float vorlaufTempC, float ruecklaufTempC,
                        float heizLastKW, int mitZwischenWT, float abluftVolumenstrom, int hybridModus);

// No model of this edition is a special hot-water model: always false.
bool IstWWSonderModell(const CKVXString& modell);
// The hot-water storage type (value 194 WWSpTyp) of the special hot-water models: 5.
unsigned int GetWWSonderSpeicherTyp();
