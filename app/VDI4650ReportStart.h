// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/VDI4650Report.h"

#include <functional>

class COrbentaApp;

// The report of the VDI 4650 dialog: the template goes to the report plug-in
// as its resource setting (164), the values into the application's report
// value list, and the application's report run starts; the plug-in then asks
// for each token's value and the application answers from that list, which
// the end of the run empties. Nothing happens without the report plug-in.
void StarteVDI4650Report(COrbentaApp& app, const CVDI4650Report& report);

// The dialog's report handler for the application: empty (no report button)
// when the report plug-in cannot be used.
std::function<void(const CVDI4650Report&)> VDI4650ReportHandler(COrbentaApp& app);
