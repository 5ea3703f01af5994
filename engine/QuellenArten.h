// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

class CWQuelle2;
class IProjektKontext;

// How the evaluation treats the kinds of a partial source. The two further
// ground-coupled kinds are evaluated as what they are built like:
// - kind 4, an area collector of 103 m circuits, has the area-based
//   extraction limit of a horizontal collector (as its design test has);
// - kind 6, the probes the dimensioning sets, has the layers, latent heat,
//   extraction limit, undisturbed and loaded ground temperatures of a probe
//   field; only its brine temperature keeps its own rule.

// The extraction power (W) that the momentary limit allows the source.
float GrenzEntzugsLeistung(CWQuelle2& quelle, const CKVXString& ort, bool direkt);

// The twelve undisturbed source temperatures, the user's own when given; an
// air source has the climate of the project's house.
void UngestoerteQuellTemps(CWQuelle2& quelle, float (&tempsC)[12], unsigned int raumTempC,
                           const CKVXString& ort, IProjektKontext& projekt);

// The ground temperature of one month under load (see CWQuelle2::QuellenTemperatur).
void BelasteteQuellTemp(CWQuelle2& quelle, int monat, const float (&heizEntzugKWh)[12],
                        const float (&wwEntzugKWh)[12], const float (&tempUC)[12],
                        const float (&einspeisungKWh)[12], const float (&tempBisherC)[12], float deltaTK,
                        float leistungKW, float& tempC);
