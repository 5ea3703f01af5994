// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/KostenVergleich.h"

class QWidget;

// The charts of the cost-comparison pages. The charts are result windows,
// which sit beside the pages, so the program hands the sheet an
// implementation; without one the pages show no chart button.
class IKostenGrafik
{
public:
    static constexpr int kBetriebsKosten = 1;
    static constexpr int kWirtschaft = 2;

    virtual ~IKostenGrafik() = default;
    // Shows the chart of the kind (running costs or economy) modally over
    // the parent.
    virtual void ZeigeGrafik(int art, const TKostenGrafikDaten& daten, QWidget* parent) const = 0;
};
