// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/JahresErgebnisAnzeige.h"

// The yearly results as a plain message, until the results dialog comes: the
// headline figures of the evaluation (heat, electricity, second generator,
// seasonal performance factor, running cost) in the text table's words.

// The message's text; the running cost in the currency-per-year text.
CKVXString JahresErgebnisText(const CJahresErgebnisAnzeige& anzeige, unsigned int waehrungProJahrTextId);
// Shows it with the caption "yearly results" (text 3946) and the
// information icon.
void ZeigeJahresErgebnisMeldung(const CJahresErgebnisAnzeige& anzeige, unsigned int waehrungProJahrTextId);
