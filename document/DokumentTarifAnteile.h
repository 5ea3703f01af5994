// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentTeil.h"

#include <optional>

// How the heat pump's running time splits between the day and the night rate
// of the project's tariff (percent, values "TAnteil1" and "TAnteil2").
struct STarifAnteile
{
    unsigned int tag = 0;
    unsigned int nacht = 0;
};

// The day/night split of an open document's project. While the project
// computes its split ("BerechneTAnteile"), the split is the tariff's for the
// house's solar share of heating, whatever the project last stored: a tariff
// whose hours changed, another tariff or a changed house moves it at once,
// so that the project page, the running costs, the economy and the report
// price the electricity alike. The document keeps the stored split in step
// with it. Keeps no state: one made for a call computes what one kept would.
class CDokumentTarifAnteile : private CDokumentTeil
{
public:
    explicit CDokumentTarifAnteile(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // The day share the tariff gives for the solar share of heating (percent;
    // negative: the house's), whether or not the project computes its split;
    // none without a tariff or when it cannot be computed (gemeldet, when
    // given, tells whether a message said why where it was raised).
    std::optional<unsigned int> TagAnteilDesTarifs(float solarAnteilProzent = -1.0f,
                                                   bool* gemeldet = nullptr);
    // The same while the project computes its split, otherwise none.
    std::optional<unsigned int> BerechneterTagAnteil();
    // The split the project's figures take: the computed one while the
    // project computes it, otherwise the stored one.
    STarifAnteile GetTarifAnteile();
    // Puts the computed split into the project record in memory where it
    // differs from the stored one; true when it changed. Writes nothing.
    bool UebernimmTarifAnteile();
    // UebernimmTarifAnteile and, when the split changed in a project the user
    // may change, the project record written at once. True when it changed.
    // A write that fails puts the record back and is remembered by the
    // document for the split it was to store.
    bool AktualisiereTarifAnteile();
    // The same where the user asked for no write (the project page shown
    // again): a split whose write failed while the project is open is not
    // written again, so that a data file that cannot be written is told
    // once, not at every switch to the page. The figures take the computed
    // split all the same.
    bool AktualisiereTarifAnteileUngefragt();
    // A write of the project failed before the split was stored (the
    // opening's): a computed split that differs from the stored one counts
    // as one whose write failed, so that showing the page does not try the
    // same data file again. The page's Save or the next opening stores it.
    void MerkeNichtGespeichert();
    // The day share of a computed split whose write failed while the record
    // still holds another: a split the file lacks, which the project page's
    // Save stores. None otherwise, and for a project the user may not change.
    std::optional<unsigned int> NichtGespeicherterTagAnteil() const;
    // The project page's Save wrote the project record past the document: a
    // split that write stored is no longer one whose write failed.
    void MerkeGespeichert();

private:
    // The computed split differs from the one the record holds.
    bool Abweichend(std::optional<unsigned int> tag) const;
    bool Aktualisiere(std::optional<unsigned int> tag);
    bool Uebernimm(std::optional<unsigned int> tag);
};
