// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentTeil.h"

#include <cstdint>

struct CAufwandszahlAnzeige;
struct CVDI4650Anzeige;
struct TAufwandszahlErgebnis;

// The seasonal performance factor after VDI 4650 and the system expenditure
// factor of an open document's project, with their commands. Keeps no state:
// one made for a call computes what one kept would.
class CDokumentVDI4650 : private CDokumentTeil
{
public:
    explicit CDokumentVDI4650(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // Command 32860: the seasonal performance factor after VDI 4650 from the
    // project's values, checked against the guideline's ranges and handed to
    // the VDI 4650 dialog; a failing check shows its text and no dialog.
    // Never throws.
    void OnJazVDI4650() { ZeigeVDI4650(0); }
    void ZeigeVDI4650(int art);
    // The project's values that the VDI 4650 dialog reads besides its inputs.
    void FuelleVDI4650Projektwerte(CVDI4650Anzeige& anzeige);
    // What the VDI 4650 dialog writes back on closing: the source-pump factor,
    // the hot-water test temperature and the two subsidies, each stored at
    // once; nothing when the project may not be changed now. True when stored.
    bool SpeichereVDI4650Werte(float pumpenfaktor, float wwPruefTempC, unsigned int foerderBund,
                               unsigned int foerderRegion);
    // The same factor without a dialog: heating and hot-water factor into the
    // references, the total as result; 1.0 when the year cannot be evaluated.
    // A failing check raises its text and the user exception.
    float BerechneJAZnachVDI4650(float& jazHeizung, float& jazWarmwasser, std::uint8_t& warnung1,
                                 std::uint8_t& warnung2, std::uint8_t& warnung3);
    // The fifteen values of the expenditure-factor dialog (energies kWh).
    struct TAufwandszahlDaten
    {
        float nutzflaecheM2 = 0.0f;
        int wwMitWP = 0;
        float wwVerlusteKWh = 0.0f;
        float referenzHeizwaermeKWh = 0.0f;
        float jaz1 = 0.0f;
        float referenzWWBedarfKWh = 0.0f;
        float jaz2 = 0.0f;
        float jazBericht = 0.0f;
        float jazVDI4650 = -1.0f;
        float wert16 = 0.0f;
        float heizPumpeKWh = 0.0f;
        float referenzSolarKWh = 0.0f;
        int medienTyp = 0;
        float stromHeizungKWh = 0.0f;
        float stromWarmwasserKWh = 0.0f;
    };
    // What the expenditure-factor dialog is opened with, from the fifteen
    // values and the house's design temperatures.
    CAufwandszahlAnzeige GetAufwandszahlAnzeige(const TAufwandszahlDaten& d);
    // The factor as the dialog opens with it, from the project's own entries
    // and the primary-energy option: what the report answers for 584 and
    // 654. False when the values cannot be computed (a bivalent source, an
    // error of the reference evaluation).
    bool GetAufwandszahlErgebnis(TAufwandszahlErgebnis& ergebnis);
    // Command 40018: the system expenditure factor. Never throws.
    void OnAufwandszahl();
    // Whether hot water may be rated without entered storage and circulation
    // losses; textId gets the message to show (0: none).
    bool PruefeWWVerluste(unsigned int& textId);
    // Evaluates the project as entered and once more under the reference
    // conditions (reference climate place, hot-water and room temperatures,
    // heating limit), which live only in the house record in memory during
    // that run: nothing of them reaches the user database, and the house is
    // as before afterwards, also after a failure. False for a bivalent first
    // source and when the reference run fails.
    bool GetAufwandszahlDaten(TAufwandszahlDaten& d, int medienTyp);

private:
    // Whether the house's design temperature (whole degrees) is one of its
    // Polish climate place, which the VDI 4650 list and the air table read
    // on the Polish entry.
    bool IstPolnischeNat(int natC);
};
