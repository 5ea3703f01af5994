// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/TemporaryFiles.h"
#include "shared/values/KVXString.h"

#include <QSize>

class COrbentaDoc;
struct CCo2VergleichAnzeige;
struct CEnergiedeckungAnzeige;
struct CHausErgebnisWerte;
struct CQuellenErgebnisAnzeige;

// The size of the energy-coverage and CO2 pictures: the chart of their chart
// dialogs (templates 5026 and 5027).
inline constexpr QSize kErgebnisBildGroesse{555, 276};
// The size of the house pictures: the chart of the house results dialog
// (template 131) as that dialog's layout sizes it with its Polish texts.
inline constexpr QSize kHausBildGroesse{560, 371};
// The size of the heat-source pictures: each chart of the heat-source
// results dialog (template 148) as that dialog's layout sizes it.
inline constexpr QSize kQuellenBildGroesse{430, 220};

// Draw a result chart from the display struct its chart dialog is shown from
// straight into its report picture beside the report file
// (GetReportBildNamen), in the chart dialog's look and size; no window is
// made or shown. 1 when written, bildName the picture's file name; 0 after
// any failure, with message 3286 shown. With the report's group (bilder) the
// picture waits there for the report's other files, and a picture that
// cannot be written is noted there.
//
// The energy coverage over the outdoor-temperature classes: picture 695.
int SchreibeEnergiedeckungBild(const CEnergiedeckungAnzeige& anzeige, const CKVXString& reportPfad,
                               CKVXString& bildName, temporary_files::ReplacementGroup* bilder = nullptr);
// The CO2 comparison: emissions (mode and picture 696) or savings (697).
int SchreibeCo2Bild(const CCo2VergleichAnzeige& anzeige, const CKVXString& reportPfad, CKVXString& bildName,
                    temporary_files::ReplacementGroup* bilder = nullptr);

// The house's monthly demand and gains (the house results' chart), drawn from
// the project's figures: picture 667, or 668 under its own name. The chart
// shows no data when the year's evaluation failed (jahreswerte false), as in
// the dialog. 0 after a failure, with message 3286.
int SchreibeHausBild(COrbentaDoc& doc, const CHausErgebnisWerte& werte, unsigned int bildId,
                     const CKVXString& reportPfad, CKVXString& bildName,
                     temporary_files::ReplacementGroup* bilder = nullptr);
// The temperatures of the first (picture 669) or the second (683) heat
// source; the second on the value axis of the first. 0 without a message for
// the second of a project with one source; 0 after a failure, with message
// 3287.
int SchreibeQuellenBild(const CQuellenErgebnisAnzeige& anzeige, bool erste, const CKVXString& reportPfad,
                        CKVXString& bildName, temporary_files::ReplacementGroup* bilder = nullptr);
