// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

class CWQuelle2;
class IDimDokument;

// The sizing of the ground absorber for a chosen heat pump: both variants at
// once, a field of vertical probes (total length, split into probes of a
// permitted depth) and a flat collector (area and pipe length).

// The total probe length with its allowance (a two-hundredth of the length,
// at least 1 m), truncated to whole metres. A length that is negative or not
// finite raises 3105.
unsigned int SondenGesamtTiefe(float sondenLaengeM);

struct CSondenVerteilung
{
    unsigned int anzahl = 1;
    unsigned int tiefeM = 0; // depth of each probe
};

// Splits the total depth into the fewest probes (1 to 20, then 30 to 100 in
// steps of 10) whose depth, total / n + 1 truncated, lies below the depth
// limit; 100 probes when none does. A depth above the limit is warned about
// (text 3528).
CSondenVerteilung VerteileSonden(unsigned int gesamtTiefeM, unsigned int grenzTiefeM);

// The depth per probe when the user chooses the number of probes: the length
// without allowance / n + 1, truncated; above the limit a warning (3528). A
// number that is not above 0 raises 3105: there is nothing to divide by.
unsigned int SondenTiefeVonHand(float sondenLaengeM, int anzahl, unsigned int grenzTiefeM);

// The collector's pipe length from its area (m²) and pipe diameter (mm):
// area over the recommended pipe spacing, plus 1, truncated.
unsigned int BerechneKollektorLaenge(unsigned int flaecheM2, float rohrDurchmesserMM, bool direktVerdampfer,
                                     const CKVXString& landKennung);

// Warns (3427) when probes reach below the deepest soil layer given: only for
// the vertical probe (absorber 0) and ground data given as layers (QIG 1).
void PruefeSchichtTiefe(int absorber, int qig, unsigned int bohrtiefeM, unsigned int maxSchichtTiefeM);

// What the sizing reads of the selection and the project.
struct CAbsorberEingaben
{
    CKVXString wpName;
    unsigned int anzahl = 1;
    int wpTyp = 0; // heat-pump kind of the selection
    int betriebsweise = 1;
    int dimPunktTempC = 0;
    float normAussenTempC = 0;
    // The user's design source temperature of brine and direct-evaporation
    // heat pumps (°C).
    int quellTempC = 0;
    // Pipe diameters (mm, as text); empty: 15 for a direct-evaporation heat
    // pump, otherwise the options RDF (collector) and RDV (probe).
    CKVXString kollRohr;
    CKVXString sondenRohr;
    CKVXString optionRDF = CKVXString(u"32");
    CKVXString optionRDV = CKVXString(u"32");
    unsigned int grenzTiefeM = 100; // option GrenzBT
    unsigned int sondenTyp = 0;
    float auslegungsVorlaufC = 35;   // the house's design flow temperature
    float auslegungsRuecklaufC = 30; // the house's design return temperature
    CKVXString ort;                  // the house's climate place
};

// What the sizing gives; it keeps the area and the probe length of the last
// sizing when a new one fails.
struct CAbsorberErgebnis
{
    CKVXString wpName;
    CKVXString wpTypText;
    float volStromM3h = 0;   // recommended brine flow of all units
    float sondenLaengeM = 0; // total probe length without allowance
    unsigned int bohrtiefeM = 0;
    CKVXString sondenAnzahl;
    unsigned int flaecheM2 = 0;
    unsigned int kollektorLaengeM = 0;
    CKVXString kollRohr;
    CKVXString sondenRohr;
    int quellTempC = 0; // the design source temperature as the selection shows it
    bool dimensioniert = false;
};

// Sizes both variants for the heat pump on the first heat source, whose kind,
// operating mode, design-point temperature and probe depth it leaves set in
// memory (the dimensioning must be running). An air/water or water/water heat
// pump needs no absorber: only its type and brine flow are given. A failure
// (its message shown) gives the name text 3240 and zeros, as the selection
// shows them; an unknown medium type shows 3239 first.
void DimensioniereAbsorber(IDimDokument& dokument, CWQuelle2& ersteQuelle, const CAbsorberEingaben& eingaben,
                           CAbsorberErgebnis& ergebnis);
