// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/ListIDs.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXwert.h"

// The installer's company data in the user database, and the deletion of a
// master-data component after a check that nothing still uses it.
class CGlobalDB
{
public:
    CGlobalDB() = default;
    virtual ~CGlobalDB() = default;

    // An item of the company data (report value ids 663 and 673 to 680), as a
    // text value whose default is text 3719 (not entered).
    CKVXwert GetBenutzerDaten(TOrbentaDatenID id) const;
    // Writes the item's text and the user database at once.
    void SetBenutzerDaten(TOrbentaDatenID id, const CKVXVariant& value) const;
    // True when deleted. A component still in use is refused with a message;
    // a failure half-way reports text 3309 and leaves the user database as it
    // was before the call.
    bool DeleteOBTKomponente(TOrbentaListID liste, const CKVXString& name) const;
};

// True when a component may not take the name because the user database uses
// it for its own structure (IstReservierterName), the sections of the company
// data and of the options and the keys of the company data included.
bool IstReservierterKomponentenName(const CKVXString& name);
