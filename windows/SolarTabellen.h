// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <QString>

#include <optional>

// What the solar editors' tables share: the cells read as numbers and the
// message that names a cell.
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

} // namespace solartabelle
