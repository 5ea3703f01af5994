// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/command_routing.h"
#include "ui/menu_resource.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <ostream>
#include <set>
#include <vector>

// QStrings in test failures as readable text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace testing_support {

// A command target that handles the commands it is told, answers the update
// handler for the states it is told and records what it executes.
class RecordingTarget : public ui::CommandTarget
{
public:
    RecordingTarget(std::set<int> commands = {}) : handled(std::move(commands)) {}

    bool handles(int commandId) const override { return handled.count(commandId) != 0; }
    void execute(int commandId) override { executed.push_back(commandId); }
    bool updateState(int commandId, ui::CommandState& state) override
    {
        const auto it = states.find(commandId);
        if (it == states.end())
            return false;
        state = it->second;
        return true;
    }

    std::set<int> handled;
    std::map<int, ui::CommandState> states;
    std::vector<int> executed;
};

// The action of the command in the menu or its sub-menus; null when none.
inline QAction* findCommand(const QMenu* menu, int commandId)
{
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            if (QAction* found = findCommand(action->menu(), commandId))
                return found;
        } else if (ui::commandIdOf(action) == commandId) {
            return action;
        }
    }
    return nullptr;
}

// The menu bar's top menu that holds the command; null when none.
inline QMenu* menuHolding(const QMenuBar* bar, int commandId)
{
    for (QAction* top : bar->actions())
        if (top->menu() && findCommand(top->menu(), commandId))
            return top->menu();
    return nullptr;
}

} // namespace testing_support
