// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/WPKandidaten.h"
#include "shared/values/KVXString.h"

#include <vector>

class IDimDokument;

// The list of the selection for its current settings: the design point, the
// candidate search and what the selection shows of them.

struct CKandidatenListeEingaben
{
    CKandidatenAuswahl auswahl;
    unsigned int anzahl = 1;
    float normAussenTempC = 0;
    // The user's design source temperature of brine and direct-evaporation
    // heat pumps; for the other kinds the computed one, truncated, goes here.
    int quellTempC = 0;
    float heizVorlaufC = 35;   // the house's value 180
    float heizRuecklaufC = 30; // the house's value 181
};

struct CKandidatenListe
{
    // The design point searched for; its output is the selection's design
    // output unless the user cancelled the search (then the selection keeps
    // the one it had).
    CDimPunkt punkt;
    CKandidatenErgebnis ergebnis;
    bool gefunden = false;
    // The design values as the selection shows them (text 3236).
    CKVXString dimDaten;
    // The first name of the sorted list, selected; empty without one.
    CKVXString erster;
};

// Builds the list: the design values at the design temperature of the mode,
// the source-temperature rule, the search. When nothing fitted or the user
// cancelled, the empty-result message of the kind (3233, 3234, 3235, 3669)
// is shown. A kind outside 0 to 3 raises 3162.
void FuelleKandidatenListe(IDimDokument& dokument, const CKVXStringArray& wpNamen,
                           CKandidatenListeEingaben& e, IKandidatenFortschritt& fortschritt,
                           IHybridPruefung* hybrid, CKandidatenListe& liste);
