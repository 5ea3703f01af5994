// SPDX-License-Identifier: GPL-3.0-or-later
// The entry points of muldrexpv.so, bound by the program by ordinal: 1 the
// function dispatcher, 2 the value getter, 3 the value setter.
#include "plugins/common/ModulExporte.h"
#include "plugins/pv/PvApp.h"

MULDREX_MODUL_EXPORTE_3(CKVXpvApp, DoPvFunktion, GetPvolWert, SetPvolWert)
