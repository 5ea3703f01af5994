// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The models' program-wide calls upward, in one place: the notice of changed
// data (IDatenAenderung) and the calculation plug-ins (IPluginDienste), both
// declared in model/ProjektKontext.h. The project itself is no hook: it is an
// argument of the operations that need it. The program installs its implementations with
// CModellHooks; a test installs its fakes with the single installers, which
// put the previous value back when they go.

#include "model/ProjektKontext.h"
#include "platform/os/hooks.h"

// The listener to data changes for the installer's lifetime; null: none.
class CSetzeDatenAenderung : public platform::ScopedHook<IDatenAenderung>
{
public:
    explicit CSetzeDatenAenderung(IDatenAenderung* aenderung);
};

// The plug-ins for the installer's lifetime; null: none loaded.
class CSetzePluginDienste : public platform::ScopedHook<IPluginDienste>
{
public:
    explicit CSetzePluginDienste(IPluginDienste* dienste);
};

// What the program's start-up plugs into the models.
struct CModellAnbindung
{
    IDatenAenderung* aenderung = nullptr;
    IPluginDienste* plugins = nullptr;
};

// The models' hooks, installed together for the program's run.
class CModellHooks
{
public:
    explicit CModellHooks(const CModellAnbindung& anbindung);

private:
    CSetzeDatenAenderung m_aenderung;
    CSetzePluginDienste m_plugins;
};
