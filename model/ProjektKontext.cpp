// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ProjektKontext.h"

#include "core/Fehler.h"
#include "platform/os/user_exception.h"

namespace {
// Neither pointer is owned here: each setter only stores what it is given, and a null argument
// clears the slot again.
IProjektKontext* g_kontext = nullptr;
IPluginDienste* g_plugins = nullptr;
} // namespace

IProjektKontext& GetProjektKontext(bool silent)
{
    // With no context installed this never returns normally; silent only skips text 3091 shown
    // before the throw.
    if (!g_kontext) {
        if (!silent)
            ZeigeFehler(3091, nullptr);
        platform::throwUserException();
    }
    return *g_kontext;
}

IProjektKontext* FindeProjektKontext()
{
    return g_kontext;
}

void SetProjektKontext(IProjektKontext* kontext)
{
    g_kontext = kontext;
}

IPluginDienste* GetPluginDienste()
{
    return g_plugins;
}

void SetPluginDienste(IPluginDienste* dienste)
{
    g_plugins = dienste;
}
