// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <QString>

#include <cstdint>
#include <vector>

class QComboBox;

// The program's texts as Qt's and back (both UTF-16).

// The countries the place dialogs offer: those with climate data whose code in
// parentheses stands in the option of the offered countries (1340), in the
// order of the data, each with its id; then the entry for the other places
// (text 3844, id 0).
struct CKlimaLand
{
    CKVXString name;
    std::uint32_t id = 0;
    CKVXString code;
};
std::vector<CKlimaLand> AngeboteneKlimaLaender();

// Fills a country list with the offered countries (item data: the id) and
// selects the entry of the id; the entry for other places when the id is not
// offered. The ids of all countries with climate data, offered or not, are
// those a place's code is looked up in.
void FuelleLaenderListe(QComboBox& liste, std::uint32_t waehle);

// The id of the country whose code in parentheses the place's name carries;
// 0 (other places) for none.
std::uint32_t LandVonOrt(const CKVXString& ort);

// The id of the selected entry of a country list; 0 when none is selected.
std::uint32_t GewaehltesLand(const QComboBox& liste);
