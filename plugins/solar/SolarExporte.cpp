// SPDX-License-Identifier: GPL-3.0-or-later
// The solar plug-in's exported entry points and its ordinal table: ordinal 1
// the function dispatcher, 2 the value getter, 3 the value setter.
#include "platform/os/plugin_library.h"
#include "plugins/solar/KVXsolarApp.h"

namespace {

// The plug-in's one application object, built when the library is loaded.
CKVXsolarApp theApp;

} // namespace

extern "C" MULDREXGLOB_API int DoSolarFunktion(unsigned long code, const platform::AutomationVariant* in,
                                               platform::AutomationVariant* out)
{
    return RufeFunktion(&theApp, code, in, out);
}

extern "C" MULDREXGLOB_API int GetSolarenWert(const platform::AutomationVariant* in, TOrbentaDatenID id,
                                              CKVXVariant* value)
{
    return RufeGetWert(&theApp, in, id, value);
}

extern "C" MULDREXGLOB_API int SetSolarenWert(const platform::AutomationVariant* in, TOrbentaDatenID id,
                                              const CKVXVariant* value, int flag)
{
    return RufeSetWert(&theApp, in, id, value, flag);
}

namespace {

// The entry points' types, checked against what the host binds them as.
constexpr PluginFunktion kFunktion = &DoSolarFunktion;
constexpr PluginWertLesen kWertLesen = &GetSolarenWert;
constexpr PluginWertSetzen kWertSetzen = &SetSolarenWert;

const MuldrexOrdinalEntry entries[] = {
    {1, reinterpret_cast<MuldrexEntryPoint>(kFunktion)},
    {2, reinterpret_cast<MuldrexEntryPoint>(kWertLesen)},
    {3, reinterpret_cast<MuldrexEntryPoint>(kWertSetzen)},
};

} // namespace

extern "C" MULDREXGLOB_API const MuldrexOrdinalTable muldrex_ordinals = {3, entries};
