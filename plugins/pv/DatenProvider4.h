// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

class CSolareGewinne;

// The kinds of monthly PV yields of a plant: what the household and what the
// heat pump consume of the plant's own power.
inline constexpr unsigned long kPvGewinnHaushalt = 9;
inline constexpr unsigned long kPvGewinnWaermepumpe = 10;

// The PV plug-in's access to the data files: a plant's monthly yields under
// the keys "PvGewinnHH0" ... "PvGewinnHH11" (household) and "PvGewinnWP0" ...
// (heat pump) of its section, and the names of the PV modules. One instance,
// created on first use and removed when the plug-in is unloaded. Errors are
// the module's error box and the user exception.
class CKVXdatenProvider4
{
public:
    static CKVXdatenProvider4& get();
    static void remove();
    virtual ~CKVXdatenProvider4();
    CKVXdatenProvider4(const CKVXdatenProvider4&) = delete;
    CKVXdatenProvider4& operator=(const CKVXdatenProvider4&) = delete;

    // Reads all twelve months: a month stored with an empty value (or not
    // stored) has no entry. The record changes only when every month was read.
    void GetPvGewinne(const CKVXString& section, unsigned long art, CSolareGewinne& gewinne) const;
    // Writes all twelve months, a month without entry as an empty value: all
    // of them or, on an error, none. persist also writes the data file. False
    // when the store refused the section without a message, as it refuses a
    // library plant a section in the user database: nothing was written.
    bool SavePvGewinne(const CKVXString& section, unsigned long art, const CSolareGewinne& gewinne,
                       int persist) const;
    // The names of the PV modules of the master data, each followed by the
    // field separator; auswahl 0 takes the user database alone, any other the
    // library and the user database.
    void GetKollektorenPv(unsigned long auswahl, CKVXString& out) const;
    // The names of the PV plants of the master data, in the same way.
    void GetPvAnlagen(unsigned long auswahl, CKVXString& out) const;

    // The key prefix of a yield kind; error 3162 with the context for any other kind.
    static const char16_t* Praefix(unsigned long art, const char16_t* context);

private:
    CKVXdatenProvider4() = default;

    static CKVXdatenProvider4* s_instanz;
};
