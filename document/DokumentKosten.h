// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentTeil.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

#include <functional>

class CAuswertDaten;
class COrbentaErgebnisse;
struct TCo2VergleichDaten;
struct TEnergiedeckungDaten;
struct THeizkostenVergleichDaten;

// The figures of an open document's project for the running-cost and
// economy comparison, the energy coverage and the CO2 comparison, with their
// result commands. Keeps no state: one made for a call computes what one kept
// would.
class CDokumentKosten : private CDokumentTeil
{
public:
    explicit CDokumentKosten(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // Each takes the result records of a yearly evaluation of this project,
    // run after the central check.
    // The running-cost and economy pages' figures of the heating-cost comparison.
    void GetHeizkostenVergleichDaten(const CAuswertDaten& daten, THeizkostenVergleichDaten& vergleich);
    // The report's answer for a cost id of 819 to 993 or 1127 to 1141; a
    // failure raises its text and the user exception.
    void GetBKostenReportDaten(unsigned int id, const CAuswertDaten& daten, CKVXVariant* out);
    // The energy-coverage chart's title: text 6017, or 6038 (without solar
    // gains) when the house's solar switch is on.
    unsigned int GetEnergiedeckungTitelId();
    // The energy-coverage chart; auslegungsLeistung gives the design output
    // per heat-pump unit (kW) at an outdoor temperature. False after an error
    // (its message was shown).
    bool getEnergiedeckungDaten(const COrbentaErgebnisse& ergebnisse, const CAuswertDaten& daten,
                                const std::function<float(int)>& auslegungsLeistung, TEnergiedeckungDaten& d);
    // The energy-coverage chart of the project's year, with its heat pump's
    // design output at each outdoor temperature; false after an error (its
    // message was shown).
    bool GetEnergiedeckung(TEnergiedeckungDaten& d);
    // The CO2 chart in mode 696 (emissions) or 697 (savings); false after an
    // error, with text 6134 or 6146 shown.
    bool GetCo2VergleichDaten(const CAuswertDaten& daten, TCo2VergleichDaten& d, unsigned int modus);

    // Each runs the central check (sheets hidden, with its messages), the
    // yearly evaluation and the figures' calculation, and hands the figures
    // to the window; none of them throws.
    // Command 40022: the comparison sheet on the running-cost page.
    void OnHeizkostenVergleich();
    // bild empty: the comparison sheet, on the economy page for modus 2.
    // Otherwise, with bild the report file, the chart of modus is drawn from
    // the figures the pages show into the report's picture beside it (1
    // running costs as picture 671, 2 the economy's total yearly costs as
    // 672, 3 its investment costs as 685) by the report's surroundings, where
    // it waits in the report's group (bilder; without one nothing is drawn),
    // and ausgabe receives the written file's name; -1 and -2 show the
    // sheet's chart alone; any other modus draws nothing. A failure after the
    // check shows text 3430.
    void ZeigeHeizkostenVergleich(const CKVXString& bild, CKVXString& ausgabe, int modus,
                                  temporary_files::ReplacementGroup* bilder = nullptr);
    // Command 40001: the energy-coverage chart.
    void OnEnergiedeckung();
    // Command 40003: the CO2 chart of the emissions.
    void OnCo2Vergleich();
    // The CO2 chart in mode 696 (emissions) or 697 (savings); a failed
    // evaluation shows text 6134 or 6146.
    void ZeigeCo2Vergleich(unsigned int modus);
};
