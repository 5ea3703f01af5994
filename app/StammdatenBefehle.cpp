// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StammdatenBefehle.h"

#include "app/OrbentaApp.h"

bool CStammdatenBefehle::handles(int commandId) const
{
    // Only these three ids are claimed; execute and updateState do nothing for any other.
    return commandId == kNeuerTarif || commandId == kStammWPumpen || commandId == kStammTarife;
}

void CStammdatenBefehle::execute(int commandId)
{
    switch (commandId) {
    case kNeuerTarif:
        m_app.OnNeuerTarif();
        break;
    case kStammWPumpen:
        m_app.OnStammWPumpen();
        break;
    case kStammTarife:
        m_app.OnStammTarife();
        break;
    default:
        break;
    }
}

bool CStammdatenBefehle::updateState(int commandId, ui::CommandState& state)
{
    switch (commandId) {
    case kNeuerTarif:
        // The new tariff is shown on the tariff page: no maker of pages, no command.
        state.enabled = m_app.HatStammdatenSeiten();
        return true;
    case kStammWPumpen:
        // Enabled only while the heat-pump page exists; the tariff command below follows the same
        // rule with its own page.
        state.enabled = m_app.GetWP2Page() != nullptr;
        return true;
    case kStammTarife:
        state.enabled = m_app.GetTarifPage() != nullptr;
        return true;
    default:
        // False for an id that is not this object's, with state left unchanged; true after setting
        // enabled for its own.
        return false;
    }
}
