// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/VDI4650Report.h"

#include <functional>

class COrbentaApp;
class COrbentaDoc;

// The report of the VDI 4650 dialog: the template goes to the report plug-in
// as its resource setting (164), the values into the report value list of
// whoever answers the plug-in's requests, and the report run starts; the
// plug-in then asks for each token's value and gets it from that list, which
// the end of the run empties. Without a project the application answers;
// with one its document does, and its report run starts. Nothing happens
// without the report plug-in.
void StarteVDI4650Report(COrbentaApp& app, COrbentaDoc* dokument, const CVDI4650Report& report);

// The dialog's report handler for the application (and the project's
// document, if any): empty (no report button) when the report plug-in cannot
// be used.
std::function<void(const CVDI4650Report&)> VDI4650ReportHandler(COrbentaApp& app,
                                                                COrbentaDoc* dokument = nullptr);
