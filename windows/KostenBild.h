// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/KostenVergleich.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/KVXString.h"

#include <QSize>

// The size of a cost-comparison picture: the chart of its chart dialog
// (templates 208 and 215).
inline constexpr QSize kKostenBildGroesse{465, 260};

// Draws a comparison chart of the cost comparison from its figures straight
// into its report picture beside the report file (GetReportBildNamen): the
// running costs (kKostenGrafikBetrieb) as picture 671, the economy's total
// yearly costs (kKostenGrafikWirtschaft, title 3718) as 672, its yearly
// investment costs (kKostenGrafikInvest, title 4930) as 685. No window is
// made or shown. 1 when written, bildName the picture's file name; 0 after
// any failure (an unknown kind included), with message 3286 shown. With the
// report's group (bilder) the picture waits there for the report's other
// files, and a picture that cannot be written is noted there.
int SchreibeKostenBild(int art, const TKostenGrafikDaten& daten, const CKVXString& reportPfad,
                       CKVXString& bildName, temporary_files::ReplacementGroup* bilder = nullptr);
