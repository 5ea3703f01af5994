// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ReportBefehle.h"

#include "core/Optionen.h"
#include "platform/os/user_exception.h"
#include "pluginhost/IReport.h"

#include <exception>

void ZeigeGespeichertenReport(COptionsManager& optionen)
{
    try {
        CKVXString ordner;
        CKVXString betrachter;
        optionen.GetStringWert(1258, ordner);
        optionen.GetStringWert(1259, betrachter);
        IReport::ShowReport2(ordner, betrachter);
    } catch (const platform::UserException&) {
    } catch (const std::exception&) {
    }
}
