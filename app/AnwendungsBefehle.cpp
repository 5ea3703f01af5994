// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AnwendungsBefehle.h"

#include <algorithm>

void CAnwendungsBefehle::Hinzufuegen(ui::CommandTarget* ziel)
{
    // Null and already added targets are skipped, so each target is asked once, in the order it
    // was first added.
    if (ziel && std::find(m_ziele.begin(), m_ziele.end(), ziel) == m_ziele.end())
        m_ziele.push_back(ziel);
}

void CAnwendungsBefehle::Entferne(const ui::CommandTarget* ziel)
{
    std::erase(m_ziele, ziel);
}

// A linear scan in order of addition: when two targets handle the same id, the earlier one always
// wins.
ui::CommandTarget* CAnwendungsBefehle::finde(int commandId) const
{
    for (ui::CommandTarget* ziel : m_ziele)
        if (ziel->handles(commandId))
            return ziel;
    return nullptr;
}

bool CAnwendungsBefehle::handles(int commandId) const
{
    return finde(commandId) != nullptr;
}

void CAnwendungsBefehle::execute(int commandId)
{
    if (ui::CommandTarget* ziel = finde(commandId))
        ziel->execute(commandId);
}

bool CAnwendungsBefehle::updateState(int commandId, ui::CommandState& state)
{
    ui::CommandTarget* ziel = finde(commandId);
    if (!ziel)
        return false;
    // A handling target that returns false leaves state untouched, so it is set to enabled and
    // unchecked here.
    if (!ziel->updateState(commandId, state)) {
        state.enabled = true;
        state.checked = false;
    }
    return true;
}
