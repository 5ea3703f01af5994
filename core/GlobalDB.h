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
    // Moves the record of a component of the list (a heat source's with its
    // two sources) from the old name to the new one, which the list holds
    // already: every value goes to the new section, the old name leaves the
    // list, every record that names the component under the key a project
    // names it by names the new one, and so do the stored options that name
    // it as a default. In a section of the file's own structure (a list, the
    // places' data) the old name's record is the entries that are not the
    // section's own, and only they move: in a list those are the entries
    // under keys the list does not count with, and the record's own values
    // among those it does (a tariff's switches "Tarif1" and "Tarif2").
    // Writes nothing to disk (the caller's change does); the user exception
    // when the store refuses a step. The options in memory are left to
    // BenenneStandardOptionenUm, once the change is kept.
    void BenenneKomponenteUm(TOrbentaListID liste, const CKVXString& alt, const CKVXString& neu) const;
    // The options in memory that name the component as a default (the
    // default tariff) name the new name, so that new projects get it and the
    // next save of the options does not write the old name back.
    void BenenneStandardOptionenUm(TOrbentaListID liste, const CKVXString& alt, const CKVXString& neu) const;
};

// Whether an entry of the section of a list is one of the list's own, a name
// it holds: its key is one the list counts its entries with (the list's
// prefix and a number from 1 to 7999 as a new entry gets it, or the running
// number of a line without "=") and it is no value of a record of the kind
// that satzListe holds which an earlier version stored in the list's section
// under a key of that form. One record has such values: a tariff named like
// the tariffs' list holds its switches "Tarif1" and "Tarif2" there, "0" or
// "1"; every other entry under those keys is a tariff of the list, whatever
// its name looks like.
bool IstEintragDerListe(TOrbentaListID liste, const std::u16string& key, const CKVXString& wert,
                        TOrbentaListID satzListe);

// True when a component may not take the name because the user database uses
// it for its own structure (IstReservierterName), the sections of the company
// data and of the options and the keys of the company data included.
bool IstReservierterKomponentenName(const CKVXString& name);

// A reserved name (IstReservierterKomponentenName) is refused with message
// 7891 naming it; true when refused.
bool VerweigereReserviertenNamen(const CKVXString& name);
