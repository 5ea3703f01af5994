// SPDX-License-Identifier: GPL-3.0-or-later
// The one entry point of muldrexerdluft.so, bound by the program by ordinal 1.
#include "plugins/common/ModulExporte.h"
#include "plugins/erdluft/ErdluftApp.h"

MULDREX_MODUL_EXPORTE_1(CErdluftApp, DoErdluftFunktion)
