// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <array>

// What the heat-source results dialog shows of one partial source: its
// monthly undisturbed and loaded source temperatures and the brine
// temperature (°C, January first) with the datasets the chart shows, the
// caption text of the inlet temperature whose means it gives (yearly and
// October to April), and the brine flow's Reynolds number (0 when the
// heat pump has no brine circuit of its own).
struct CQuellenErgebnis
{
    std::array<float, 12> ungestoertC{};
    std::array<float, 12> geladenC{};
    std::array<float, 12> soleC{};
    bool geladenSichtbar = false;
    bool soleSichtbar = false;
    unsigned int mittelTextId = 0;
    float jahresMittelC = 0.0f;
    float winterMittelC = 0.0f;
    unsigned int reynolds = 0;
};
// The whole dialog: the first source, the second only when the project
// has two, and each month's mean cooling and heating output of the heat
// pump (kW).
struct CQuellenErgebnisAnzeige
{
    CQuellenErgebnis erste;
    bool zweiQuellen = false;
    CQuellenErgebnis zweite;
    bool reynoldsSichtbar = false;
    std::array<float, 12> kaelteLeistungKW{};
    std::array<float, 12> heizLeistungKW{};
    CKVXString projektName;
};
