// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

class IAnwendung;

// The heat pumps of the master-data pages, and the one of them that the user
// enters from a maker's data sheet: the heat pump named by text 4147.

// The names the master-data pages offer: the program's heat pumps (both data
// files, the edition's models) without the records that are no heat pump to
// choose (the sample record, the VDI 4650 reference pumps), and always the
// user's own heat pump, also before it was first saved, so that a new user
// finds the one heat pump that may be entered and changed.
CKVXStringArray StammdatenWPumpen(IAnwendung& anwendung);

// The name of the user's own heat pump (text 4147).
CKVXString EigeneWPumpe();

// A heat pump was saved on a master-data page: when the user database's list
// of heat pumps lacks it (the user's own heat pump at its first save), it is
// entered there, so that the program's lists and projects offer it, and the
// open project's views hear of the new heat pump. True when it was entered.
bool TrageWPumpeEin(const CKVXString& name);
