// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

#include <cstdint>
#include <span>

// The schema of the component records: for every value identifier its type,
// default, whether it is stored, and its key in the data files.
struct KVXwertDefinition
{
    std::uint16_t id;
    // dtEmpty: a key without a definition; such ids cannot be created.
    TKVXDataType type;
    bool stored;
    // Null: no key of its own.
    const char16_t* key;
    // Default of Float, Int, UInt and Bool values; text values default to the
    // empty text, except the first soil layer (see the value factory).
    double number;
};

// Every row, in id order (for checks over the whole schema).
MULDREXGLOB_API std::span<const KVXwertDefinition> allWertDefinitionen();
// The row of an id, or null.
const KVXwertDefinition* findWertDefinition(std::uint16_t id);
// The key of an id, or null when it has none.
const CKVXString* findKey(std::uint16_t id);
