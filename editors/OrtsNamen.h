// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

#include <initializer_list>
#include <string_view>

class QComboBox;
namespace platform {
class Window;
}

// What the place editors share beside the country list.

// The postcode filter: the digits 0 to 9 each followed by "...", then the
// one entry for all postcodes (text 4564), which is selected.
void FuellePLZListe(QComboBox* liste);

// Refills the place list with the names, sorted as the user reads them,
// without a change event; nothing is selected.
void FuelleOrtsListe(QComboBox* liste, const CKVXStringArray& orte);

// Asks the name of a new place of the kind (a kind of AddNeuesObjekt) and
// checks it against the places of the list: a name already there, or one
// whose keys would run into another place's (the name plus one of the
// suffixes stored beside a place's own key, either way round), is refused
// with a message. True with the name (blanks at the end cut) when it may be
// created.
bool FrageNeuenOrtsNamen(unsigned int art, TOrbentaListID liste,
                         std::initializer_list<std::u16string_view> suffixe, CKVXString& name,
                         platform::Window* parent);
