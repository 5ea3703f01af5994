// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentTeil.h"
#include "shared/values/KVXString.h"

#include <functional>
#include <vector>

// What the dimensioning page hands to the document when the wizard
// finishes: the chosen heat pump and the design of its source, in the units
// and meanings of CDokumentDimensionierung::BroadcastDimDaten.
struct SDimErgebnis
{
    float heizbedarfKW = 0.0f;
    CKVXString wpName;
    unsigned int anzahl = 1;
    int art = -1;
    unsigned int sondenTiefeM = 0;
    unsigned int sondenAnzahl = 0;
    float rohrDurchmesserMM = 0.0f;
    float flaecheM2 = 0.0f;
    float rohrLaengeM = 0.0f;
    int betrWeise = 0;
    int dimPunktTempC = 0;
    int tvtC = 0;
    int sondenart = 0;
    // The project's hybrid mode (value 541); -1 leaves it as it is.
    int hybrid = -1;
};

// The end of an open document's dimensioning wizard (storing or discarding
// what it changed), taking its result or a chosen heat pump into the project,
// and the hot-water reheating limit that goes with the heat pump. The
// document runs the wizard itself (COrbentaDoc::DimensionierungStarten) and
// says whether it runs (COrbentaDoc::IstDimensionierungAktiv). Keeps no
// state: one made for a call computes what one kept would.
class CDokumentDimensionierung : private CDokumentTeil
{
public:
    explicit CDokumentDimensionierung(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // The wizard's end, called by its pages: finishing stores the house, the
    // heat source, the tariff, the project and the plants, with a heat-source
    // kind that the evaluation takes (refused with the selection's message,
    // nothing stored, when the heat pump leaves none); cancelling brings them
    // back to their stored state. A failure throws after its message.
    void DimensionierungAbschliessen();
    void DimensionierungAbbrechen();
    // The wizard's finish with the dimensioning page's result, all or
    // nothing: the wizard's collected page values (sammlungUebernehmen puts
    // them into the store in memory, without writing the file; false when it
    // refused them, its message shown), the result (BroadcastDimDaten) and
    // the store of DimensionierungAbschliessen. True when the whole result
    // was taken over and stored. False after the error was shown (text 3110
    // for a failure that showed nothing itself): memory, store and file are
    // then as before the call and the wizard can go on. weitereSections names
    // the records beyond the project's own whose cached values the collection
    // changes, so that a failure takes them back too.
    bool DimensionierungUebernehmen(const SDimErgebnis& ergebnis,
                                    const std::function<bool()>& sammlungUebernehmen,
                                    const std::vector<CKVXString>& weitereSections = {});
    // Runs the step (the dimensioning page's candidate search or design-point
    // dialog) on the project as the wizard's pages left it, with nothing
    // written: werteSetzen puts the pages' collected values into the cached
    // values of the records (in memory only), the tariff and the heat pump the
    // project then names are taken for the step, and afterwards every record
    // of the project and of weitereSections, the tariff and the heat pump are
    // back as before, also when werteSetzen or the step throws (the exception
    // is passed on).
    void DimensionierungMitWerten(const std::function<void()>& werteSetzen,
                                  const std::function<void()>& schritt,
                                  const std::vector<CKVXString>& weitereSections = {});

    // The highest hot-water temperature (°C) the heat pump alone holds in the
    // storage: its maximum flow temperature at the design source temperature
    // (air: the coldest month's) less the storage loss; -1 takes the loss from
    // the house, the storage type does not change the limit. 0 without house
    // or heat pump, and when the loss eats up the whole flow temperature.
    unsigned int GetWawaNachheizTemp(int speicherTyp, int, int verlust);
    // Takes a heat pump with its pump and spread data into the project; art is
    // the first source's kind, sondenart its probe kind. Only while the
    // dimensioning runs (else 3219); a refused heat pump or count raises 3108
    // or 3387. Sends hints 22 and 35. With speichern the values are one
    // write; a failure leaves the project and its heat pump as they were.
    void BroadcastWPDimDaten(const CKVXString& name, unsigned int anzahl, int art, int sondenart,
                             bool speichern);
    // Takes the selection page's result into the project: the heat pump as
    // above, its rating source power and brine flow, the minimum return
    // temperature, the switch-over temperature tvtC and the source design
    // (depth and number of probes, pipe diameter, area, pipe length, operating
    // mode, design-point temperature); heizbedarfKW is the demand handed to
    // modulating heat pumps. Recomputes the PV data and sends hint 21.
    void BroadcastDimDaten(float heizbedarfKW, const CKVXString& name, unsigned int anzahl, int art,
                           unsigned int sondenTiefeM, unsigned int sondenAnzahl, float aussenDurchmesserMM,
                           float flaecheM2, float rohrLaengeM, int betrWeise, int dimPunktTempC, int tvtC,
                           int unbenutzt, int sondenart, bool speichern);
    // The project view's heat-pump change: false (nothing changed) for an
    // empty name or count 0, a heat pump that does not suit the project's
    // sources (a message names its type and the source's kind), or an air
    // heat pump whose minimum air temperature the project goes below (text
    // 6507). Sends hint 21 after the change.
    bool WechsleWPumpe(const CKVXString& name, unsigned int anzahl);

private:
    // BroadcastWPDimDaten's steps, the project's one write at their end.
    void UebernimmWPDimDaten(const CKVXString& name, unsigned int anzahl, int art, int sondenart,
                             bool speichern);
    // The tariff and the heat pump the project names, filled again (nothing
    // written); a refused name throws after its message.
    void DimensionierungsNamen();
    // The plug-ins' plants stored (speichern) or brought back.
    void DimensionierungsAnlagen(bool speichern);
    // DimensionierungAbschliessen without its guard.
    void DimensionierungSpeichern();
    // Runs the change as one step: a failure puts the store in memory and the
    // values of the project's records back as they were, fills the tariff and
    // the heat pump the project names again and passes the exception on.
    void DimensionierungAlsEinSchritt(const std::function<void()>& aenderung,
                                      const std::vector<CKVXString>& weitereSections = {});
};
