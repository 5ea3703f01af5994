// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentTeil.h"
#include "document/ErgebnisDaten.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"

#include <functional>

class CAuswertDaten;
class COrbentaErgebnisse;
struct CPvErtragAnzeige;

// What the PV chart's months are: computed (also while the calculation is
// switched off, all 0), or why there are none: the project names no plant
// (or the PV plug-in is missing), its module has no yield data, or the
// calculation failed (an incomplete project, an error).
enum class EPvErtrag
{
    Berechnet,
    OhneAnlage,
    OhneModulDaten,
    NichtBerechenbar,
};

// The photovoltaic calculation of an open document's project: its estimate,
// the yield and own consumption stored with the plant, and the yields the PV
// page shows. Keeps no state: one made for a call computes what one kept
// would; the document's switch (COrbentaDoc::IstPvBerechnungAus) turns the
// calculation off.
class CDokumentPv : private CDokumentTeil
{
public:
    explicit CDokumentPv(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // The yearly evaluation of this project into the two records; the
    // caller's evaluation driver.
    using TJahresAuswertung = std::function<void(COrbentaErgebnisse&, CAuswertDaten&)>;
    // The photovoltaic estimate for the plant values in e (module name and
    // place, empty: the house's climate place); evaluates the year, fills the
    // house's and the module's inputs into e. False for an incomplete project
    // (text 3260 unless still) and after an error (text 3122 unless still).
    bool BerechnePvEigenverbrauchProjekt(const TJahresAuswertung& auswerten, const CKVXString& modul,
                                         const CKVXString& ort, TPvEingaben& e, TPvErgebnis& r, bool still);
    // Reads the project's PV plant (538) and module (539), computes its
    // yield and own consumption (berechnen: the household's from the curves;
    // evAusErtrag: its share from the yield) and stores them with the plant.
    // False after a failure (text 3122 shown).
    bool BerechnePvDaten(bool berechnen, bool evAusErtrag, const CKVXString& ort, bool still,
                         const TJahresAuswertung& auswerten);
    bool PvDatenBerechnung(TPvAnlage& anlage, CSolareGewinne& haushalt, CSolareGewinne& waermepumpe,
                           bool berechnen, bool evAusErtrag, bool solarUndPv, const CKVXString& ort,
                           bool still, const TJahresAuswertung& auswerten);
    // Writes the plant's values and the given gain records (null: left as
    // they are) and saves the plant; nothing without the PV plug-in.
    void SpeicherePvDaten(const TPvAnlage& anlage, const CSolareGewinne* haushalt,
                          const CSolareGewinne* waermepumpe);
    // The monthly yields of the project's PV plant as the calculation above
    // gives them for the plant's stored values, over the yearly evaluation in
    // the two records; nothing is stored and no message shown. The months
    // stay 0 while the calculation is switched off and when there are none
    // (every result but Berechnet says why).
    EPvErtrag GetPvErtragAnzeige(const COrbentaErgebnisse& ergebnisse, const CAuswertDaten& daten,
                                 CPvErtragAnzeige& anzeige);
    // The project's PV calculation over this document's own yearly evaluation.
    bool BerechnePvDaten(bool berechnen, bool evAusErtrag, const CKVXString& ort, bool still);

private:
    // The project's PV plant (538) and module (539) with the plant's values;
    // a project that names no plant has no values (all 0).
    TPvAnlage LiesPvAnlage();
    // The calculation's inputs from the plant's values.
    TPvEingaben PvEingaben(const TPvAnlage& anlage, bool berechnen, bool evAusErtrag, bool solarUndPv);
    // The module's, the place's and the house's inputs of the calculation.
    void FuellePvProjektEingaben(const CKVXString& modul, const CKVXString& ort, TPvEingaben& e);
};
