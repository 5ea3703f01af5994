// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Befehle.h"
#include "ui/command_routing.h"

#include <functional>
#include <optional>
#include <span>

class CMainFrame;
class COrbentaApp;
class CProjektFenster;

// What a command's handler and its tests work with: the application, the
// main window (null in tests without one) and the project window the command
// is for (the active one; null while no project is open).
struct CBefehlsKontext
{
    COrbentaApp& app;
    CMainFrame* frame = nullptr;
    CProjektFenster* projekt = nullptr;
};

// One command of the program: its id, its handler, whether it can be chosen
// (none: always) and whether it carries a check mark (none: never).
struct CBefehlsEintrag
{
    EBefehl id;
    void (*ausfuehren)(const CBefehlsKontext&);
    bool (*aktiv)(const CBefehlsKontext&) = nullptr;
    bool (*markiert)(const CBefehlsKontext&) = nullptr;
};

// The program's one command table. The menus, the accelerators, the dialog
// bar, the project view's buttons and the project window all send their
// commands here; a command without an entry is disabled wherever it appears.
// The commands of the windows come from the windows' entries
// (app/FensterEintrag.h; see the README's "Adding a window").
namespace BefehlsTabelle {

// Every entry: the table's own, then those of the windows' entries.
std::span<const CBefehlsEintrag> Eintraege();
// The entry of the command; null when the program has none.
const CBefehlsEintrag* Finde(EBefehl id);
// The state the entry gives in the context; disabled without an entry.
ui::CommandState Zustand(EBefehl id, const CBefehlsKontext& kontext);
// Runs the command when it is enabled; false when it is not (or has no entry).
bool Ausfuehren(EBefehl id, const CBefehlsKontext& kontext);

} // namespace BefehlsTabelle

// The table as a target of the main window's command chain. The project
// window's target is made with its own window, so that its view's buttons
// and the menus in force while it is active ask for that project; the
// application's target asks for the active project, if any.
class CBefehlsZiel : public ui::CommandTarget
{
public:
    // The context of each command; none (no application) disables them all.
    explicit CBefehlsZiel(std::function<std::optional<CBefehlsKontext>()> kontext)
        : m_kontext(std::move(kontext))
    {}

    bool handles(int commandId) const override;
    void execute(int commandId) override;
    bool updateState(int commandId, ui::CommandState& state) override;

private:
    std::function<std::optional<CBefehlsKontext>()> m_kontext;
};

// The context of the application: its main window and its active project.
CBefehlsKontext AnwendungsKontext(COrbentaApp& app);
