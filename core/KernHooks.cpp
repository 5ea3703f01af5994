// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/KernHooks.h"

namespace {
// One slot each for the application, the main window and the options environment; the getters read
// these slots, and the installers below set them for their own lifetime.
platform::Hook<IAnwendung> g_anwendung{"IAnwendung"};
platform::Hook<platform::Window> g_hauptfenster{"main window"};
platform::Hook<const IOptionenUmgebung> g_umgebung{"IOptionenUmgebung"};
} // namespace

IAnwendung* GetAnwendung()
{
    return g_anwendung.get();
}

platform::Window* GetAppMainWnd()
{
    return g_hauptfenster.get();
}

const IOptionenUmgebung* GetOptionenUmgebung()
{
    return g_umgebung.get();
}

CSetzeAnwendung::CSetzeAnwendung(IAnwendung* anwendung) : ScopedHook(g_anwendung, anwendung) {}

CSetzeHauptfenster::CSetzeHauptfenster(platform::Window* fenster) : ScopedHook(g_hauptfenster, fenster) {}

CSetzeOptionenUmgebung::CSetzeOptionenUmgebung(const IOptionenUmgebung* umgebung)
    : ScopedHook(g_umgebung, umgebung)
{}

// Members are initialised in declaration order (application, window, environment) and destroyed in
// reverse, so the hooks are handed back in the opposite order.
CKernHooks::CKernHooks(const CKernAnbindung& anbindung)
    : m_anwendung(anbindung.anwendung), m_hauptfenster(anbindung.hauptfenster), m_umgebung(anbindung.umgebung)
{}
