// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/plugin_library.h"
#include "plugins/common/ModulRahmen.h"
#include "plugins/common/PluginSchnittstelle.h"

// The exported frame of a calculation plug-in: its one application object,
// built when the library is loaded, the entry points under the plug-in's own
// C names, whose bodies are the frame's (RufeFunktion, RufeGetWert,
// RufeSetWert), and the ordinal table by which the program binds them:
// ordinal 1 the function dispatcher, 2 the value getter, 3 the value setter.
// The C names differ from plug-in to plug-in, so the frame is written out by
// these macros, once for all; each plug-in's export file names its class and
// its names and nothing else.

// The frame of a plug-in with the dispatcher alone (earth-air).
#define MULDREX_MODUL_EXPORTE_1(App, Funktion)                                                               \
    MULDREX_MODUL_ANWENDUNG(App)                                                                             \
    MULDREX_MODUL_FUNKTION(Funktion)                                                                         \
    namespace {                                                                                              \
    const MuldrexOrdinalEntry kModulEinspruenge[] = {MULDREX_MODUL_ORDINAL(1, PluginFunktion, Funktion)};    \
    }                                                                                                        \
    MULDREX_MODUL_ORDINALTABELLE()

// The frame of a plug-in with dispatcher, value getter and value setter
// (solar, PV).
#define MULDREX_MODUL_EXPORTE_3(App, Funktion, WertLesen, WertSetzen)                                        \
    MULDREX_MODUL_ANWENDUNG(App)                                                                             \
    MULDREX_MODUL_FUNKTION(Funktion)                                                                         \
    extern "C" MULDREXGLOB_API int WertLesen(const platform::AutomationVariant* in, TOrbentaDatenID id,      \
                                             CKVXVariant* value)                                             \
    {                                                                                                        \
        return RufeGetWert(&theApp, in, id, value);                                                          \
    }                                                                                                        \
    extern "C" MULDREXGLOB_API int WertSetzen(const platform::AutomationVariant* in, TOrbentaDatenID id,     \
                                              const CKVXVariant* value, int flag)                            \
    {                                                                                                        \
        return RufeSetWert(&theApp, in, id, value, flag);                                                    \
    }                                                                                                        \
    namespace {                                                                                              \
    const MuldrexOrdinalEntry kModulEinspruenge[] = {                                                        \
        MULDREX_MODUL_ORDINAL(1, PluginFunktion, Funktion),                                                  \
        MULDREX_MODUL_ORDINAL(2, PluginWertLesen, WertLesen),                                                \
        MULDREX_MODUL_ORDINAL(3, PluginWertSetzen, WertSetzen)};                                             \
    }                                                                                                        \
    MULDREX_MODUL_ORDINALTABELLE()

// The parts of the two frames.
#define MULDREX_MODUL_ANWENDUNG(App)                                                                         \
    namespace {                                                                                              \
    App theApp;                                                                                              \
    }

#define MULDREX_MODUL_FUNKTION(Funktion)                                                                     \
    extern "C" MULDREXGLOB_API int Funktion(unsigned long code, const platform::AutomationVariant* in,       \
                                            platform::AutomationVariant* out)                                \
    {                                                                                                        \
        return RufeFunktion(&theApp, code, in, out);                                                         \
    }

// An entry of the ordinal table; the cast to the type that the host binds the
// ordinal as checks the entry point's signature where it is defined.
#define MULDREX_MODUL_ORDINAL(Ordinal, Typ, Name)                                                            \
    {                                                                                                        \
        Ordinal, reinterpret_cast<MuldrexEntryPoint>(static_cast<Typ>(&Name))                                \
    }

#define MULDREX_MODUL_ORDINALTABELLE()                                                                       \
    extern "C" MULDREXGLOB_API const MuldrexOrdinalTable muldrex_ordinals = {                                \
        static_cast<std::uint32_t>(sizeof(kModulEinspruenge) / sizeof(kModulEinspruenge[0])),                \
        kModulEinspruenge};
