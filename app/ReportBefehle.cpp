// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ReportBefehle.h"

#include "core/Optionen.h"
#include "platform/os/user_exception.h"
#include "pluginhost/IReport.h"

#include <exception>

void CReportBefehle::execute(int commandId)
{
    if (commandId == kReportAnzeigen)
        OnReportAnzeigen();
}

bool CReportBefehle::updateState(int commandId, ui::CommandState& state)
{
    if (commandId != kReportAnzeigen)
        return false;
    state.enabled = IReport::IstVerfuegbar();
    return true;
}

void CReportBefehle::OnReportAnzeigen()
{
    try {
        CKVXString ordner;
        CKVXString betrachter;
        m_optionen.GetStringWert(1258, ordner);
        m_optionen.GetStringWert(1259, betrachter);
        IReport::ShowReport2(ordner, betrachter);
    } catch (const platform::UserException&) {
    } catch (const std::exception&) {
    }
}
