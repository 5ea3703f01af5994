// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/KostenVergleich.h"

class QWidget;

// The charts of the cost-comparison pages. The program hands the sheet its
// chart dialogs (CKostenGrafik), tests their own; without one the pages show
// no chart button.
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

// The cost-comparison pages' charts in their chart dialogs: the running
// costs or the yearly costs of the economic comparison (title 3718), its
// three parts stacked.
class CKostenGrafik : public IKostenGrafik
{
public:
    static constexpr unsigned int kTitelWirtschaft = 3718;

    void ZeigeGrafik(int art, const TKostenGrafikDaten& daten, QWidget* parent) const override;
};
