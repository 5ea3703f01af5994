// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <QString>

#include <optional>

class QComboBox;
class QWidget;

// What the solar editors share: the cells of their tables read as numbers,
// the message that names a cell, the lists of collectors and the showing and
// enabling of their controls.
namespace solartabelle {

inline CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

// A cell as a number (a decimal comma counts as the point): nothing for an
// empty cell and for the no-data text (text 3456); false for a text that is
// not one whole number.
bool LeseZelle(const QString& zelle, std::optional<float>& zahl);

// Shows the message of the text with the cell's place (text 3538: its row and
// column, both counted from 1) as its context.
void MeldeZelle(unsigned int textId, int zeile, int spalte);

// Fills the two lists of the collector dialogs: the four kinds of collector,
// and the collectors' names sorted as they are shown.
void FuelleKollektorListen(QComboBox& typ, QComboBox& name);

// Shows or hides, enables or disables a control of the dialog.
void Zeige(QWidget* dialog, int id, bool an);
void Enable(QWidget* dialog, int id, bool an);

} // namespace solartabelle
