// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
namespace platform {
class Window;
}

// What the place editors share beside the country list.

// The postcode filter: the digits 0 to 9 each followed by "...", then the
// one entry for all postcodes (text 4564), which is selected.
void FuellePLZListe(QComboBox* liste);

// Sorts place names as a Polish reader looks them up (Ł after L, Ś after S,
// upper and lower case together), whatever locale the program runs in.
void SortiereOrtsNamen(std::vector<std::u16string>& namen);

// Refills the place list with the names, sorted as the user reads them
// (SortiereOrtsNamen), without a change event; nothing is selected.
void FuelleOrtsListe(QComboBox* liste, const CKVXStringArray& orte);

// Asks the name of a new place of the kind (a kind of AddNeuesObjekt) and
// checks it against the places of the list: a name already there, or one
// whose keys would run into another place's (the name plus one of the
// suffixes stored beside a place's own key, either way round), is refused
// with a message. A place is listed under the country whose code in
// parentheses its name carries: a name that carries none gets the code of the
// country land (0: other places, none added), so that the place shows where
// it was created. True with the name (blanks at either end cut) when it may be
// created.
bool FrageNeuenOrtsNamen(unsigned int art, TOrbentaListID liste,
                         std::initializer_list<std::u16string_view> suffixe, CKVXString& name,
                         platform::Window* parent, std::uint32_t land = 0);

// The name followed by a blank and the country's code in parentheses, unless
// the name carries a known country's code already or land is 0.
CKVXString OrtsNameMitLand(const CKVXString& name, std::uint32_t land);
