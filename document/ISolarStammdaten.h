// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXwert.h"

#include <cstdint>
#include <vector>

// The solar plug-in's plants and collectors as the solar editors reach them:
// the program forwards to its plug-in wrapper, tests put in their own. A call
// that fails shows its message and throws the user exception.
class ISolarStammdaten
{
public:
    virtual ~ISolarStammdaten() = default;

    virtual bool IstVerfuegbar() const = 0;
    // A value of a plant or a collector (by its record's name).
    virtual CKVXwert Get(const CKVXString& name, TOrbentaDatenID id) = 0;
    // Sets a value; schreiben also writes the data file.
    virtual void Set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert, bool schreiben) = 0;
    // Stores the record's whole value list and writes the data file.
    virtual void SaveDaten(const CKVXString& name) = 0;
    virtual void InitKollektor(const CKVXString& name) = 0;
    // A plant's gains of a kind: 1 hot water, 2 heating, 3 ground.
    virtual void GetSolareGewinne(const CKVXString& anlage, std::uint16_t art, CSolareGewinne& gewinne) = 0;
    virtual void SetSolareGewinne(const CKVXString& anlage, std::uint16_t art,
                                  const CSolareGewinne& gewinne) = 0;
    // A collector's yield rows; each row text is the temperature and the
    // twelve yields, each followed by "#".
    virtual void GetKollektorErtraege(const CKVXString& kollektor, std::vector<TKollektorErtrag>& zeilen) = 0;
    virtual void SetKollektorErtraege(const CKVXString& kollektor, const CKVXStringArray& zeilen) = 0;
};
