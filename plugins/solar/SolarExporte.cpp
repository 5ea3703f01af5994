// SPDX-License-Identifier: GPL-3.0-or-later
// The entry points of muldrexsolar.so, bound by the program by ordinal: 1 the
// function dispatcher, 2 the value getter, 3 the value setter.
#include "plugins/common/ModulExporte.h"
#include "plugins/solar/KVXsolarApp.h"

MULDREX_MODUL_EXPORTE_3(CKVXsolarApp, DoSolarFunktion, GetSolarenWert, SetSolarenWert)
