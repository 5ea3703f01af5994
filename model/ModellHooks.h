// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The models' calls upward, in one place: the open project (IProjektKontext)
// and the calculation plug-ins (IPluginDienste), both declared in
// model/ProjektKontext.h. The program installs its implementations with
// CModellHooks; a test installs its fakes with the single installers, which
// put the previous value back when they go.

#include "model/ProjektKontext.h"
#include "platform/os/hooks.h"

// The active project for the installer's lifetime; null: no project open.
class CSetzeProjektKontext : public platform::ScopedHook<IProjektKontext>
{
public:
    explicit CSetzeProjektKontext(IProjektKontext* kontext);
};

// The plug-ins for the installer's lifetime; null: none loaded.
class CSetzePluginDienste : public platform::ScopedHook<IPluginDienste>
{
public:
    explicit CSetzePluginDienste(IPluginDienste* dienste);
};

// What the program's start-up plugs into the models. The project context
// usually follows the active document, with its own installer.
struct CModellAnbindung
{
    IProjektKontext* kontext = nullptr;
    IPluginDienste* plugins = nullptr;
};

// The models' hooks, installed together for the program's run.
class CModellHooks
{
public:
    explicit CModellHooks(const CModellAnbindung& anbindung);

private:
    CSetzeProjektKontext m_kontext;
    CSetzePluginDienste m_plugins;
};
