// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/KostenVergleich.h"

// A comparison chart of the cost comparison on its own, as a report picture
// draws it: the kind (kKostenGrafikBetrieb, kKostenGrafikWirtschaft,
// kKostenGrafikInvest) and the figures in the charts' slot order.
struct CKostenGrafikAnzeige
{
    int art = kKostenGrafikBetrieb;
    TKostenGrafikDaten daten;
};
