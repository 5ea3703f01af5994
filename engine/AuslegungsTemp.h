// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <optional>
#include <vector>

class IDimDokument;

// The calculations behind the design-point dialog: the design-point
// temperature from a wanted coverage of the yearly heat demand, and the limit
// temperatures and the coverage of a chosen heat pump.

// The yearly demand the coverage refers to, in whole kWh.
struct CJahresBedarf
{
    unsigned int heizKWh = 0;
    unsigned int wwKWh = 0;
    unsigned int summe() const { return heizKWh + wwKWh; }
};

// From the house's twelve mean monthly heat demands with gains (kW, over 720
// hours each) and twelve monthly hot-water demands (kWh), each sum truncated;
// the hot water counts only when the heat pump makes it (wwMitWP 1). A sum
// that is negative, not finite or beyond 32 bits raises 3105.
CJahresBedarf BerechneJahresBedarf(const float (&monatsHeizbedarfKW)[12],
                                   const float (&monatsWWbedarfKWh)[12], int wwMitWP);

// How the wanted coverage is given: 0 as energy (kWh), 1 as a share (%).
struct CDeckungsVorgabe
{
    int vorgabe = 0;
    unsigned int kWh = 0;
    unsigned int prozent = 0;
};

// The lowest outdoor temperature from startTempC up to 12 °C at which the
// heat pump supplies the wanted part of the yearly demand. Nothing (after
// message 3650) when the wanted energy exceeds the yearly demand; 12 (after
// message 3651) when no temperature up to 12 °C suffices. A year without
// heating demand leaves no proportion for the hot water: text 3105.
std::optional<int> BerechneDimPunkt(const CJahresBedarf& bedarf, const CDeckungsVorgabe& vorgabe,
                                    int startTempC, bool parallel, IDimDokument& dokument);

// The heat pump's part of the yearly demand (kWh) when it runs alone down to
// the limit temperature. A year without heating demand: text 3105.
float WPDeckung(IDimDokument& dokument, int grenzTempC, int maxVorlaufTempC, float heizBedarfKWh,
                float wwBedarfKWh, bool parallel);

// The coverage in whole percent, rounded, at most 100. A yearly demand of 0: text 3105.
unsigned int DeckungProzent(float deckungKWh, unsigned int jahresBedarfKWh);

// The limit temperatures of a heat pump of the master data.
struct CGrenzTemps
{
    int wpTyp = -1; // its medium type (value 388)
    bool monoGefunden = false;
    int monoTempC = 13; // from here on it covers the design output alone
    bool vorlaufGefunden = false;
    int vorlaufTempC = 13; // from here on it reaches the design flow temperature
};

// Tests every outdoor temperature from startTempC up to 12 °C (an air/water
// unit from its lowest air temperature on) with anzahl units. Errors of
// filling the record, of the output model and of the design values pass to
// the caller.
CGrenzTemps BerechneGrenzTemps(IDimDokument& dokument, const CKVXString& wpName, unsigned int anzahl,
                               int startTempC);

class IKandidatenFortschritt;

// The heat pumps the design-point dialog offers: every name of the list that
// is released for the dimensioning (value 404), except the records that are
// no heat pump to choose (IstKeinKandidat: the sample record, the VDI 4650
// reference heat pumps). The bar steps for every name tested; a cancel ends
// the list where it is.
std::vector<CKVXString> AuslegungsWPListe(const CKVXStringArray& wpNamen,
                                          IKandidatenFortschritt& fortschritt);
