// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class COptionsManager;

// The application's command that shows or prints a stored report (its entry
// is in the command table): enabled only while the report plug-in is loaded.
struct CReportBefehle
{
    static constexpr int kReportAnzeigen = 40024;
    // The project's report from the template file (the project's command).
    static constexpr int kReportErstellen = 40023;
};

// The user picks a stored report in the report folder (option 1258) and the
// report viewer of the options (1259) shows it; what goes wrong has been
// shown by the plug-in and ends here.
void ZeigeGespeichertenReport(COptionsManager& optionen);
