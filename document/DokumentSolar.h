// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentTeil.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"

#include <array>
#include <vector>

// The solar feed-in of an open document's project: how much of the solar
// plant's heat each destination (hot water, heating, the ground) takes in
// each month, and storing such a result. Keeps no state: one made for a call
// computes what one kept would.
class CDokumentSolar : private CDokumentTeil
{
public:
    explicit CDokumentSolar(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // The heat the solar plant's surplus gives each destination in each
    // month (codes per month and level: 0 none, 1 hot water, 2 heating,
    // 3 ground), filled into the gain records that are given. Always 0.
    int DoSolarEinspeisung(const std::vector<unsigned int>& ziel1, const std::vector<unsigned int>& ziel2,
                           const std::vector<unsigned int>& ziel3, CSolareGewinne* heizung,
                           CSolareGewinne* warmwasser, CSolareGewinne* erdreich);
    // The share (0..1) of a month's hot water that the store can take from
    // the collector (litres, litres per day, m²).
    static float WwSpeicherFaktorSolar(unsigned int speicherVolumen, int wwProTag, float kollektorFlaeche,
                                       unsigned int monat, bool wwMitWP);
    // Stores the result of a feed-in calculation in one step: the house's
    // three levels (12 codes each) and the plant's gains of heating, hot
    // water and ground, then writes the file. When any of it fails, the
    // house, the plug-in's plant and the data file hold what they held
    // before, and the failure is thrown on for the caller to report.
    void SpeichereSolarEinspeisung(const CKVXString& anlage,
                                   const std::array<std::vector<unsigned int>, 3>& stufen,
                                   const CSolareGewinne& heizung, const CSolareGewinne& warmwasser,
                                   const CSolareGewinne& erdreich);
};
