// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seven results of a heat source's design test: the test with the
// approximate extraction (nonzero: sufficient), the momentary extraction (W
// per m or m²) and its limit, the yearly extraction (kWh per m or m²) and its
// limit, the test and the yearly extraction with the yearly evaluation's
// correction.
struct TAuslegungsTestwerte
{
    int ausreichend = 0;
    float mse = 0.0f;
    float mseGrenze = 0.0f;
    float eje = 0.0f;
    float ejeGrenze = 0.0f;
    int ausreichendKorr = 0;
    float ejeKorr = 0.0f;
};

// The design-test dialog, shown modally: the source kind, the test's results
// and whether the house has solar, exhaust-air or cooling operation.
struct CWQTestAnzeige : TAuslegungsTestwerte
{
    int art = 0;
    bool mitZusatz = false;
};
