// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/WPLeistDaten.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/KVXString.h"

#include <QColor>
#include <QFont>

#include <iterator>

namespace ui {
class CGridCtrl;
} // namespace ui

// The performance table of a heat pump as the heat-pump performance-data page
// shows it and the report pictures it: two heading rows over twelve data
// rows, one per source temperature, with the heat output, the electrical
// input, the cooling output and the COP at a flow of 35 °C and at the second
// flow temperature, the flow temperatures and the step (compressor frequency
// or air volume flow). The medium type colours the table: the columns a type
// has no values for are greyed and locked, the rating row (the last row at the
// type's rating-point source temperature) takes the rating colour.
//
// The table lays out and fills a grid it does not own: the page's grid on
// its template, or one made for the report picture alone. Whether the grid
// may be typed in is the grid's own edit state, which its owner switches.
class CWPLeistungsTabelle
{
public:
    static constexpr int kZeilen = 12;
    static constexpr int kSpalten = 12;
    static constexpr int kKopfZeilen = 2;
    // The grid columns of a row's fields 1 to 11 (field 0, the source
    // temperature, is column 0), in the order the row's constructor takes
    // them: the outputs and inputs, the flow temperatures, the COPs and the
    // step.
    static constexpr int kFeldSpalte[] = {1, 6, 2, 7, 3, 8, 5, 10, 4, 9, 11};

    // The background of the cells and the colour of the rating row.
    struct SFarben
    {
        QColor hintergrund{Qt::white};
        QColor nenn{Qt::green};
    };
    // The colours of the program options 1289 and 1290; white and green
    // without an application or without those options.
    static SFarben LeseFarben();

    // Lays out the grid: its face (Verdana of eleven pixels over the base
    // font), its columns and rows, the cells in the background colour and
    // the headings. The grid is read-only until its owner makes it editable.
    CWPLeistungsTabelle(ui::CGridCtrl& grid, const QFont& basisSchrift, const SFarben& farben);

    // Shows the rows (slot i in data row i; an empty slot leaves its row
    // empty) with their COPs; "no data" (text 3456) stands for a missing value.
    void Fuelle(const CWPDatenArray& zeilen);
    // Colours and locks the table after the medium type (0 to 5; any other
    // leaves the table as it is) and the inverter flag. The rating row is
    // found in the source temperatures the grid holds, typed ones included.
    void ZeigeMedienTyp(int medienTyp, bool phi);
    // New colours: every cell takes the new background; ZeigeMedienTyp then
    // colours the columns and the rating row again.
    void SetzeFarben(const SFarben& farben);

private:
    // The grid column of the step (the last of kFeldSpalte).
    static constexpr int kStufenSpalte = kFeldSpalte[std::size(kFeldSpalte) - 1];

    // Sizes the step column after whether it is in use (see the source).
    void ZeigeStufenKopf(bool genutzt);
    void SetzeZelle(int zeile, int spalte, const QString& text);
    void SetzeZellFarbe(int zeile, int spalte, const QColor& hinten, const QColor& text);
    void SetzeNurLesen(int zeile, int spalte, bool nurLesen);

    ui::CGridCtrl& m_grid;
    SFarben m_farben;
};

// The width of the performance-table picture's grid: the grid of the
// performance-data page (template 142) as the page's layout sizes it with its
// Polish texts; the grid is as high as its rows.
inline constexpr int kWPLeistungsBildBreite = 785;

// Draws the performance table of the heat pump of the name, with its rows,
// medium type and inverter flag as the data files hold them, straight into
// its report picture beside the report file (picture 670,
// GetReportBildNamen) in the page's look and at its width; no window is made
// or shown. True when written, bildName the picture's file name. False with
// bildName empty for an empty name or one the heat-pump list of the user
// database and the library lacks (no message), when its data cannot be read
// (text 3092, as the page shows it), and after a failed write, which shows
// text 3436 after the grid's own error report. With the report's group
// (bilder) the picture waits there for the report's other files, and a
// picture that cannot be written is noted there.
bool SchreibeWPLeistungsBild(const CKVXString& wpumpe, const CKVXString& reportPfad, CKVXString& bildName,
                             temporary_files::ReplacementGroup* bilder = nullptr);
