// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <cstddef>
#include <utility>
#include <vector>

// The search for the heat pumps of the master data that meet a design point,
// and the ranking that lets one model stand for a family of like models.

// The progress of a search as the user sees it: a bar over the names and a
// way to cancel. The selection page implements it with its progress dialog,
// tests with a fake.
class IKandidatenFortschritt
{
public:
    virtual ~IKandidatenFortschritt() = default;
    // Before the first name: how many names the search walks.
    virtual void Beginne(std::size_t anzahlNamen) = 0;
    // Before each name: step the bar and let waiting input through. False
    // when the user has cancelled; the search then ends.
    virtual bool Schritt() = 0;
    // After the last name or the cancel.
    virtual void Beende() = 0;
};

// Whether a hybrid heat pump covers the design output alone at some outdoor
// temperature (the selection's hybrid test; it may move the selection's
// design-point temperature).
class IHybridPruefung
{
public:
    virtual ~IHybridPruefung() = default;
    virtual bool PasstHybridWP(const CKVXString& wpName) = 0;
};

// The settings of the selection that the search reads.
struct CKandidatenAuswahl
{
    int wpTyp = -1;        // heat-pump kind 0 to 4 (the wanted medium type)
    int betriebsweise = 1; // operating mode of the selection, 0 to 6
    int dimPunktTempC = 0;
    int minDimPunktTempC = 0;
    int hybrid = 0;               // 0 standard, 1 hybrid, 2 hybrid with two-zone station
    int zwischenWT = 0;           // the first heat source's intermediate heat exchanger (value 311)
    float abluftVolumenstrom = 0; // the house's exhaust-air volume flow
    float normWaermeBedarfKW = 0; // the house's norm heat demand (value 179)
};

// The design point the candidates must meet.
struct CDimPunkt
{
    float leistungKW = 0;       // P, design output per heat pump
    float vorlaufTempC = 0;     // V, design flow temperature
    float quellTempC = 0;       // Q, design source temperature
    float ruecklaufTempC = 0;   // R, the house's heating return temperature (value 181)
    float heizVorlaufTempC = 0; // F, the house's heating flow temperature (value 180)
};

struct CKandidatenErgebnis
{
    // The names to offer, one per family (every passing name in a hybrid
    // search), in alphabetical order without regard to case, the model
    // numbers by their value (VergleicheWPNamen).
    std::vector<CKVXString> namen;
    // Heat pumps that fitted, less those that failed the hybrid test.
    int passend = 0;
    bool abgebrochen = false;
};

// The heat pumps of the names that meet the design point. True when at least
// one fitted; false when none did or the user cancelled (then the result
// holds no names). A heat pump whose test raises a user exception (its
// message already shown) is left out and the search goes on. The hybrid test
// is asked only in a hybrid search and may then not be null.
bool SucheWaermepumpen(const CKVXStringArray& wpNamen, const CKandidatenAuswahl& auswahl,
                       const CDimPunkt& punkt, IKandidatenFortschritt& fortschritt, IHybridPruefung* hybrid,
                       CKandidatenErgebnis& ergebnis);

// The fitting heat pumps with the output each reported, in the order the
// search met them. Every family of like models is listed once, by its model
// of the lowest output: a family is headed by the first model not yet taken,
// and takes each later model whose name's first five characters (the whole
// name when shorter), without regard to case, begin the head's name and whose
// intermediate-heat-exchanger mark equals the head's. Of equal outputs the
// model met first stands.
std::vector<CKVXString> RangiereFamilien(std::vector<std::pair<CKVXString, float>> passende);

// The order of every list of heat pumps: alphabetical without regard to case
// in the Polish alphabet (a, ą, b, c, ć ... z, ź, ż), but a run of digits
// compares by its value, so that a series reads by size ("SW 5", "SW 6",
// "SW 10", not "SW 10", "SW 5"). Below 0, 0 or above 0 as a comes before,
// with or after b.
int VergleicheWPNamen(const CKVXString& a, const CKVXString& b);

// Records of the master data that are no heat pump to choose, and that no
// list of heat pumps offers: the library's sample record, and the VDI 4650
// reference heat pumps (suffix "_VDI4650" after the first character), which
// only hold a modulating unit's data at the guideline's test points.
bool IstKeinKandidat(const CKVXString& wpName);
