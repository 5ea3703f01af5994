// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_routing.h"

#include "ui/menu_resource.h"

#include <QAction>
#include <QMenu>

namespace ui {

std::vector<CommandTarget*> CommandRouter::targets() const
{
    std::vector<CommandTarget*> chain = m_chain ? m_chain() : std::vector<CommandTarget*>();
    // Null entries from the chain function are dropped, so the chain may list a target that is
    // absent at the moment.
    std::erase(chain, nullptr);
    return chain;
}

CommandState CommandRouter::state(int commandId) const
{
    const auto chain = targets();
    CommandState state;
    for (CommandTarget* target : chain) {
        CommandState asked;
        // Each update handler starts from an enabled, unchecked state, so a handler that only sets
        // checked leaves the command enabled.
        asked.enabled = true;
        if (target->updateState(commandId, asked))
            return asked;
    }
    // No handler decided: the command is enabled only if some target handles its id, and checked
    // stays false.
    for (const CommandTarget* target : chain)
        if (target->handles(commandId)) {
            state.enabled = true;
            break;
        }
    return state;
}

bool CommandRouter::execute(int commandId) const
{
    // The state is asked again: an accelerator or a button may send a command
    // whose item has become disabled since its menu was last shown.
    if (!state(commandId).enabled)
        return false;
    for (CommandTarget* target : targets())
        if (target->handles(commandId)) {
            target->execute(commandId);
            return true;
        }
    return false;
}

void CommandRouter::updateMenu(QMenu* menu) const
{
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            updateMenu(action->menu());
            continue;
        }
        const int id = commandIdOf(action);
        // Actions for which commandIdOf gives 0 are left untouched.
        if (id == 0)
            continue;
        const CommandState state = this->state(id);
        action->setEnabled(state.enabled);
        // Checkable follows checked, so an item whose state turns unchecked also stops being
        // checkable.
        action->setCheckable(state.checked);
        action->setChecked(state.checked);
    }
}

void CommandRouter::updateOnShow(QMenu* menu) const
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { updateMenu(menu); });
}

} // namespace ui
