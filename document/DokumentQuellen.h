// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentTeil.h"
#include "shared/values/KVXString.h"

// The heat-source results window's display struct, in its own header
// (document/QuellenErgebnisAnzeige.h), which only the code using it includes.
struct CQuellenErgebnisAnzeige;

// The heat-source results of an open document's yearly evaluation and the
// house's heat below a limit temperature. Keeps no state: one made for a
// call computes what one kept would.
class CDokumentQuellen : private CDokumentTeil
{
public:
    explicit CDokumentQuellen(COrbentaDoc& doc) : CDokumentTeil(doc) {}

    // The heat-source results of the document's evaluation (flag word 0):
    // the brine temperature raised by half the evaporator spread of a brine
    // heat pump but kept 1 K below the loaded source temperatures, the
    // undisturbed temperature of water behind an intermediate exchanger
    // lowered by the exchanger's loss, and the means of the inlet temperature.
    // A failure raises 3122.
    void GetQuellenErgebnisse(CQuellenErgebnisAnzeige& anzeige);
    // The house's yearly heat below the outdoor limit temperature (°C) that a
    // heat pump of that output at the limit (kW; below 0: the house's demand
    // there) does not supply, with or without the test of its maximum flow
    // temperature (°C) against the house's; the heat-pump selection's measure.
    float EnergieUnterGrenzTemp(int grenzTempC, bool vorlaufTest, int maxVorlaufC, float leistungKW);
    // The soil type of the first heat source's first soil layer, which the
    // soil-type editor opens on; empty without one.
    CKVXString ErsteBodenart();
};
