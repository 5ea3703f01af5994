// SPDX-License-Identifier: GPL-3.0-or-later
// The entry points of muldrexpv.so, bound by the program by ordinal: 1 the
// function dispatcher, 2 the value getter, 3 the value setter.
#include "platform/os/plugin_library.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "plugins/pv/PvApp.h"

namespace {

// The one application object of the library, built when it is loaded.
CKVXpvApp theApp;

} // namespace

extern "C" MULDREXGLOB_API int DoPvFunktion(unsigned long code, const platform::AutomationVariant* in,
                                            platform::AutomationVariant* out)
{
    return RufeFunktion(&theApp, code, in, out);
}

extern "C" MULDREXGLOB_API int GetPvolWert(const platform::AutomationVariant* in, TOrbentaDatenID id,
                                           CKVXVariant* value)
{
    return RufeGetWert(&theApp, in, id, value);
}

extern "C" MULDREXGLOB_API int SetPvolWert(const platform::AutomationVariant* in, TOrbentaDatenID id,
                                           const CKVXVariant* value, int flag)
{
    return RufeSetWert(&theApp, in, id, value, flag);
}

namespace {

// The signatures are checked here, where the entry points are defined.
constexpr PluginFunktion kFunktion = &DoPvFunktion;
constexpr PluginWertLesen kWertLesen = &GetPvolWert;
constexpr PluginWertSetzen kWertSetzen = &SetPvolWert;

const MuldrexOrdinalEntry entries[] = {
    {1, reinterpret_cast<MuldrexEntryPoint>(kFunktion)},
    {2, reinterpret_cast<MuldrexEntryPoint>(kWertLesen)},
    {3, reinterpret_cast<MuldrexEntryPoint>(kWertSetzen)},
};

} // namespace

extern "C" MULDREXGLOB_API const MuldrexOrdinalTable muldrex_ordinals = {3, entries};
