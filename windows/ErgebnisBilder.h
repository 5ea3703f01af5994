// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <QSize>

struct CCo2VergleichAnzeige;
struct CEnergiedeckungAnzeige;

// The size of the energy-coverage and CO2 pictures: the chart of their chart
// dialogs (templates 5026 and 5027).
inline constexpr QSize kErgebnisBildGroesse{555, 276};

// Draw a result chart from the display struct its chart dialog is shown from
// straight into its report picture beside the report file
// (GetReportBildNamen), in the chart dialog's look and size; no window is
// made or shown. 1 when written, bildName the picture's file name; 0 after
// any failure, with message 3286 shown.
//
// The energy coverage over the outdoor-temperature classes: picture 695.
int SchreibeEnergiedeckungBild(const CEnergiedeckungAnzeige& anzeige, const CKVXString& reportPfad,
                               CKVXString& bildName);
// The CO2 comparison: emissions (mode and picture 696) or savings (697).
int SchreibeCo2Bild(const CCo2VergleichAnzeige& anzeige, const CKVXString& reportPfad, CKVXString& bildName);
