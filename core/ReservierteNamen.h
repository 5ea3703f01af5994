// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

// Before a project of the user database opens: a file from before such names
// were refused may hold the project, or a component it names (its house,
// heat source, tariff, heat pump, solar or photovoltaic plant), under a name
// that the data file uses for its own structure (IstReservierterKomponentenName).
// Opened so, its record would be written into that section (a project
// "Tarife" would add its values to the list of tariffs). For each such name
// the user is told and asked whether to rename it; on "Yes" the program's
// name dialog asks the new name (AddNeuesObjekt) and the record moves there
// whole with every reference to it, the options' default tariff in the file
// and in memory included (CGlobalDB::BenenneKomponenteUm and
// BenenneStandardOptionenUm), all names in one write of the file.
// True when the project may open, under the name projekt then holds; false
// when the user declined or cancelled, a new name was refused or the move
// failed (its message shown): then nothing was written and projekt is as it
// was. A library project and a project without such names pass unasked.
bool BenenneReservierteNamenUm(CKVXString& projekt);
