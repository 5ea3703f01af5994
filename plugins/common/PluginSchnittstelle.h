// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/automation_variant.h"
#include "shared/values/KVXDatenIDs.h"

class CKVXVariant;

// The entry points of the calculation plug-ins, as the program calls them. A
// plug-in exports them under their C names and in its ordinal table (ordinal 1
// the function dispatcher, 2 the value getter, 3 the value setter); the program
// binds them by ordinal. The texts travel in automation variants of type Text:
// in holds the call's fields, out receives the result fields or the error text.
// Every entry point returns 1 for success and 0 for failure and lets no
// exception out.
extern "C" {
typedef int (*PluginFunktion)(unsigned long code, const platform::AutomationVariant* in,
                              platform::AutomationVariant* out);
typedef int (*PluginWertLesen)(const platform::AutomationVariant* in, TOrbentaDatenID id, CKVXVariant* value);
typedef int (*PluginWertSetzen)(const platform::AutomationVariant* in, TOrbentaDatenID id,
                                const CKVXVariant* value, int flag);
}

// The initialisation codes; the first call to each plug-in.
inline constexpr unsigned long kErdluftInitCode = 2;
inline constexpr unsigned long kSolarInitCode = 11;
inline constexpr unsigned long kPvInitCode = 1396;

// The lowest file version (major * 10000 + minor * 1000 + build * 10 +
// revision) that the program accepts of a plug-in: 3.0.0.0.
inline constexpr unsigned long kPluginMindestVersion = 30000;
