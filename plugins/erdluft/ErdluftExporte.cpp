// SPDX-License-Identifier: GPL-3.0-or-later
// The one entry point of muldrexerdluft.so, bound by the program by ordinal 1.
#include "platform/os/plugin_library.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "plugins/erdluft/ErdluftApp.h"

namespace {

// The one application object of the library, built when it is loaded.
CErdluftApp theApp;

} // namespace

extern "C" MULDREXGLOB_API int DoErdluftFunktion(unsigned long code, const platform::AutomationVariant* in,
                                                 platform::AutomationVariant* out)
{
    return RufeFunktion(&theApp, code, in, out);
}

namespace {

constexpr PluginFunktion kFunktion = &DoErdluftFunktion;

const MuldrexOrdinalEntry entries[] = {
    {1, reinterpret_cast<MuldrexEntryPoint>(kFunktion)},
};

} // namespace

extern "C" MULDREXGLOB_API const MuldrexOrdinalTable muldrex_ordinals = {1, entries};
