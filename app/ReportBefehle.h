// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Befehle.h"

class COptionsManager;

// The application's command that shows or prints a stored report
// (EBefehl::ReportAnzeigen; its entry is in the command table), enabled only
// while the report plug-in is loaded: the user picks a stored report in the report folder (option 1258) and
// the report viewer of the options (1259) shows it; what goes wrong has been shown by the plug-in and ends
// here.
void ZeigeGespeichertenReport(COptionsManager& optionen);
