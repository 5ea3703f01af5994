// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/command_routing.h"

#include <vector>

// The application's end of the command chain: several targets asked in the
// order they were added (the program's own commands, the master-data sheet,
// the report display). The first target that handles a command runs it and
// decides its state.
class CAnwendungsBefehle : public ui::CommandTarget
{
public:
    // Adds a target (not owned; it must outlive this object) after the others.
    void Hinzufuegen(ui::CommandTarget* ziel);
    // Takes a target out again (when it goes before this object).
    void Entferne(const ui::CommandTarget* ziel);

    bool handles(int commandId) const override;
    void execute(int commandId) override;
    // The first target that handles the command decides; one without an
    // update handler of its own leaves the command enabled.
    bool updateState(int commandId, ui::CommandState& state) override;

private:
    ui::CommandTarget* finde(int commandId) const;

    std::vector<ui::CommandTarget*> m_ziele;
};
