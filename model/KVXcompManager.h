// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

// The component registry: turns a component kind (TKomponentenArt of
// core/GlobaleTexte.h) into the master-data list that holds the names of
// that kind, and adds new names there.
//
// A project's own components are named project name + a fixed suffix
// (KVXKonstanten.h): kstrSuffixHaus "_HausX", kstrSuffixWQ "_WQX",
// kstrSuffixSolar "_Solar", kstrSuffixPVA "_PVA", kstrSuffixKuehl "_Kuehl",
// kstrSuffixAbluft "_Abluft", kstrSuffixWPM "_WPM"; kstrSuffixVDI4650 marks the
// reference heat pumps of the VDI 4650 calculation.
class CKVXcompManager
{
public:
    CKVXcompManager();
    virtual ~CKVXcompManager();

    // Appends the name to the list of the kind in the user database and writes
    // the file. A kind without a list (14, 15, above 16) raises 3162; errors of
    // the data provider (an empty name) pass through.
    static void add(unsigned int komponentenArt, const CKVXString& name);
    // The list of a kind; false for a kind without one.
    static bool GetListe(unsigned int komponentenArt, TOrbentaListID& liste);
    // project name + suffix.
    static CKVXString KomponentenName(const CKVXString& projektName, const CKVXString& suffix);
};
