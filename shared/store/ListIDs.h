// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/values/KVXString.h"

#include <cstdint>
#include <span>

// The master-data lists: every kind of record the user picks by name has a
// list section that holds the names of all records of that kind. The type is
// fixed so that any int a caller or a plug-in passes is a value of it and the
// range check of GetSectionAndKeys can see it.
enum TOrbentaListID : int
{
    lidProjekte = 0,
    lidHaeuser = 1,
    lidKlimaorte = 2,
    lidTarife = 3,
    lidWPumpen = 4,
    lidUmhuellungenAbs = 5,
    lidMaterialienAbs = 6,
    lidFrostschutzMittel = 7,
    lidBodenorte = 8,
    lidWQuellen = 9,
    lidBodenArten = 10,
    lidWetterorte = 11,
    lidSolarAnlagen = 12,
    lidSolarKollektoren = 13,
    lidSonnenorte = 14,
    lidKuehlAnlagen = 15,
    lidAbluftAnlagen = 16,
    lidLaender = 17,
    lidKollektorenSolar = 18,
    lidPvAnlagen = 19,
    lidKollektorenPv = 20,
};

// The list section, the prefix of the keys under which the user database stores
// its entries, and the key under which other records refer to an entry. An id
// outside the table raises text 3162.
MULDREXGLOB_API void GetSectionAndKeys(TOrbentaListID id, CKVXString& section, CKVXString& prefix,
                                       CKVXString& useKey);

// Keeps only the names that the allowed list holds: countries by their numeric
// id, every other list by name without regard to case.
MULDREXGLOB_API void FiltereStringListe(TOrbentaListID id, const CKVXStringArray& allowed,
                                        CKVXStringArray& names);

// Splits an entry of the countries list, "id#name#code"; what the entry lacks
// stays as it was.
MULDREXGLOB_API void ZerlegeLandEintrag(const CKVXString& entry, std::uint32_t& id, CKVXString& name,
                                        CKVXString& code);

// True when the name is one the data files themselves use, so that a
// component's record under it would share a section (or a list entry, a
// reference or a field key) with the file's own structure: the list sections,
// entry prefixes and use keys of every list, the data sections of the places
// and their field keys, the reference keys between records, the keys of the
// record values, the library's version section, and the further names the
// caller knows of. Compared as the store compares section names: without
// white space at the ends, A to Z and the umlauts without regard to case.
MULDREXGLOB_API bool IstReservierterName(const CKVXString& name, std::span<const CKVXString> weitere = {});
