// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ModellHooks.h"

#include "core/Fehler.h"
#include "platform/os/user_exception.h"

namespace {
platform::Hook<IProjektKontext> g_kontext{"IProjektKontext"};
platform::Hook<IPluginDienste> g_plugins{"IPluginDienste"};
} // namespace

IProjektKontext& GetProjektKontext(bool silent)
{
    IProjektKontext* kontext = g_kontext.get();
    if (!kontext) {
        if (!silent)
            ZeigeFehler(3091, nullptr);
        platform::throwUserException();
    }
    return *kontext;
}

IProjektKontext* FindeProjektKontext()
{
    return g_kontext.get();
}

IPluginDienste* GetPluginDienste()
{
    return g_plugins.get();
}

CSetzeProjektKontext::CSetzeProjektKontext(IProjektKontext* kontext) : ScopedHook(g_kontext, kontext) {}

CSetzePluginDienste::CSetzePluginDienste(IPluginDienste* dienste) : ScopedHook(g_plugins, dienste) {}

CModellHooks::CModellHooks(const CModellAnbindung& anbindung)
    : m_kontext(anbindung.kontext), m_plugins(anbindung.plugins)
{}
