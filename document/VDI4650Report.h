// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/VDI4650Werte.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXwert.h"

#include <utility>
#include <vector>

// The report of the VDI 4650 dialog: which template of the language library
// it is written with and the values the dialog hands over for its tokens
// ("#KVX_T01X#" stands for 1173, ... "#KVX_T36X#" for 1208).
struct CVDI4650Report
{
    unsigned int vorlage = 282;
    // The 36 values 1173 to 1208, in the order they are stored.
    std::vector<std::pair<TOrbentaDatenID, CKVXwert>> werte;

    // The value of an id; null when the report has none.
    const CKVXwert* Wert(unsigned int id) const;
};

namespace VDI4650Dialog {

// The first and last value id of the report.
inline constexpr unsigned int kReportErsteID = 1173;
inline constexpr unsigned int kReportLetzteID = 1208;

// The template by heat-pump type (0 brine, 1 air, 2 water, 3 direct
// evaporation) and hot-water preparation (1 by the heating heat pump, 4 by a
// separate hot-water heat pump): 280/281, 283/284, 285/286, 287/288; 282 for
// every other type or preparation, and when the operating mode lies outside
// 0 to 8 (-1: none selected).
unsigned int ReportVorlage(int typ, int ww, int betrieb);

// The report of the dialog's inputs and its last calculation. Numbers that
// the dialog shows as text are formatted as it shows them ("%.2f" for COPs
// and seasonal factors, "%.3f" for correction factors), so the report reads
// what the dialog shows. The customer text keeps its line breaks (as CR LF);
// the report writes each as a line break of the page.
CVDI4650Report Report(const CVDI4650Werte& w, const CVDI4650Faktoren& f);

} // namespace VDI4650Dialog
