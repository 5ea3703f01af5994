// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Projekt2.h"

namespace ui {
class DataExchange;
}

// Refuses, when the exchange saves, an investment entry with a cost and no
// service life: the message gives the range of lives such an entry takes and
// the life field of the entry is selected. Call it after both fields of the
// entry were read.
void PruefeLebensdauer(ui::DataExchange& dx, int dauerEdit, const CKostenPosten& posten);
