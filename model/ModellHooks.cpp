// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ModellHooks.h"

namespace {
// The two slots that the getters below read and the installers write; a getter returns whatever
// pointer an installer put there, or null when none was given.
platform::Hook<IDatenAenderung> g_aenderung{"IDatenAenderung"};
platform::Hook<IPluginDienste> g_plugins{"IPluginDienste"};
} // namespace

IDatenAenderung* GetDatenAenderung()
{
    return g_aenderung.get();
}

IPluginDienste* GetPluginDienste()
{
    return g_plugins.get();
}

CSetzeDatenAenderung::CSetzeDatenAenderung(IDatenAenderung* aenderung) : ScopedHook(g_aenderung, aenderung) {}

CSetzePluginDienste::CSetzePluginDienste(IPluginDienste* dienste) : ScopedHook(g_plugins, dienste) {}

// Each member installs one of the start-up's pointers for this object's lifetime, restoring the
// previous value when it goes.
CModellHooks::CModellHooks(const CModellAnbindung& anbindung)
    : m_aenderung(anbindung.aenderung), m_plugins(anbindung.plugins)
{}
