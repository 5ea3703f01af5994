// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXwert.h"

// The user-interface language of the program (chosen at start-up).
using TUserLangID = int;

// Makes a new value for a value identifier, with the identifier's type,
// default and persistence.
class MULDREXGLOB_API CKVXwertFabrik
{
public:
    CKVXwertFabrik();
    virtual ~CKVXwertFabrik();

    // Builds the language-dependent default of the first soil layer from the
    // text table: text 3620, "_", text 3621 (the library marker).
    void init();
    // The language acts on the defaults only through the text table.
    void init(TUserLangID language);

    // A new value on the heap, owned by the caller. An id without a definition
    // raises text 3162.
    static CKVXwert& createWert(TOrbentaDatenID id);
};
