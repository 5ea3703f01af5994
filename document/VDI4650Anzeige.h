// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

// The 24 inputs of the VDI 4650 dialog (258), in its order: COPs at the
// test points, the condenser spreads at the test and in operation (K),
// source and flow temperature (°C), heating limit (°C), the heat-pump kind
// the COPs were taken for, the intermediate heat exchanger, the operating
// mode, the hot-water kind, the design outdoor temperature (°C), the rated
// heating output (kW), the bivalence point (°C), the heat pump's name and
// unit count, the heating share (whole percent), the brine pump (W), the
// heating output without correction (kW); the others are always 0. The
// dialog is created with the kind `art` (0 from the project's data); the user
// may change the inputs and compute the factor there.
struct CVDI4650Anzeige
{
    int art = 0;
    float cop1 = 0.0f;
    float cop2 = 0.0f;
    float cop3 = 0.0f;
    float dTPruefK = 0.0f;
    float dTBetriebK = 0.0f;
    float quellTempC = 0.0f;
    float vorlaufC = 0.0f;
    unsigned int heizgrenzeC = 0;
    int typ = 0;
    bool zwischenWT = false;
    int betrWeise = 0;
    int wwMitWP = 0;
    int natC = 0;
    // The design temperature is that of a Polish place: the list's Polish
    // entry of the degree stands for it (in the Polish market).
    bool natPolnisch = false;
    float heizleistungKW = 0.0f;
    float bivalenzC = 0.0f;
    CKVXString wpName;
    unsigned int anzahl = 0;
    int frei18 = 0;
    int heizAnteilProzent = 0;
    unsigned int solePumpeW = 0;
    float leistungOhneKorrKW = 0.0f;
    int frei22 = 0;
    int frei23 = 0;
    int frei24 = 0;
    // What the dialog reads of the project besides: the hot-water test
    // temperature (522), the subsidies (530, 531),
    // the customer (name, street and place of the house, one a line), and for
    // its design suggestions the design heat load (kW), January's hot-water
    // demand (kWh) and the tariff's blocked hours per day.
    float wwPruefTempC = 50.0f;
    unsigned int foerderBund = 0;
    unsigned int foerderRegion = 0;
    CKVXString kunde;
    float normWaermeBedarfKW = 0.0f;
    float wwJanuarKWh = 0.0f;
    float sperrStunden = 0.0f;
};
