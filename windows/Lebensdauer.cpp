// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Lebensdauer.h"

#include "shared/values/KVXString.h"
#include "ui/data_exchange.h"
#include "ui/qt_text.h"

namespace {
constexpr unsigned int kTextLebensdauerFehlt = 8010;
} // namespace

void PruefeLebensdauer(ui::DataExchange& dx, int dauerEdit, const CKostenPosten& posten)
{
    // The check runs only while saving, and only when no earlier field has already failed, so the
    // first message shown stays the only one.
    if (!dx.saving() || dx.failed() || !posten.FehltLebensdauer())
        return;
    CKVXString text;
    // The message names the smallest service life an entry with costs may take.
    text.Format(kTextLebensdauerFehlt, kKleinsteLebensdauerMitKosten);
    dx.fail(dauerEdit, ui::qtext(text));
}
