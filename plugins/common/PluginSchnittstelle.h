// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/automation_variant.h"
#include "shared/values/KVXDatenIDs.h"

#include <array>
#include <cstdint>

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

// The entry points of the report plug-in, which takes its texts and values in
// the program's own variants: ordinal 1 the function dispatcher (in and out
// hold strings), 2 the getter and 3 the setter of a report setting by id, 4
// the answer to one of the plug-in's value requests. Each returns 1 for
// success and 0 for failure and lets no exception out.
extern "C" {
typedef int (*ReportFunktion)(unsigned long code, const CKVXVariant* in, CKVXVariant* out);
typedef int (*ReportWertLesen)(TOrbentaDatenID id, CKVXVariant* value);
typedef int (*ReportWertSetzen)(TOrbentaDatenID id, const CKVXVariant* value);
typedef int (*ReportDatenSetzen)(TOrbentaDatenID id, const CKVXVariant* value);
}

// The initialisation codes; the first call to each plug-in.
inline constexpr unsigned long kErdluftInitCode = 2;
inline constexpr unsigned long kSolarInitCode = 11;
inline constexpr unsigned long kPvInitCode = 1396;
inline constexpr unsigned long kReportInitCode = 151;

// The lowest file version (major, minor, build, revision, compared in that
// order) that the program accepts of a plug-in: 3.0.0.0.
inline constexpr std::array<std::uint16_t, 4> kPluginMindestVersion = {3, 0, 0, 0};
