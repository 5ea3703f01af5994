// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application core's calls upward, in one place: the application object
// (core/Anwendung.h), the main window that messages belong to (core/Fehler.h)
// and the environment of the options (core/Optionen.h). The program installs
// its implementations at start-up with CKernHooks; a test installs its fakes
// with the single installers, which put the previous value back when they go.
// The getters (GetAnwendung, RequireAnwendung, GetAppMainWnd,
// GetOptionenUmgebung) stay where callers know them.

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Optionen.h"
#include "platform/os/hooks.h"

// The application for the installer's lifetime.
class CSetzeAnwendung : public platform::ScopedHook<IAnwendung>
{
public:
    explicit CSetzeAnwendung(IAnwendung* anwendung);
};

// The main window (the parent of messages without their own) for the
// installer's lifetime.
class CSetzeHauptfenster : public platform::ScopedHook<platform::Window>
{
public:
    explicit CSetzeHauptfenster(platform::Window* fenster);
};

// The folders and programs of the options for the installer's lifetime; null
// takes the desktop's answers.
class CSetzeOptionenUmgebung : public platform::ScopedHook<const IOptionenUmgebung>
{
public:
    explicit CSetzeOptionenUmgebung(const IOptionenUmgebung* umgebung);
};

// What the program's start-up plugs into the core. The main window usually
// comes later, with its own installer.
struct CKernAnbindung
{
    IAnwendung* anwendung = nullptr;
    platform::Window* hauptfenster = nullptr;
    const IOptionenUmgebung* umgebung = nullptr;
};

// The core's hooks, installed together for the program's run.
class CKernHooks
{
public:
    explicit CKernHooks(const CKernAnbindung& anbindung);

private:
    CSetzeAnwendung m_anwendung;
    CSetzeHauptfenster m_hauptfenster;
    CSetzeOptionenUmgebung m_umgebung;
};
