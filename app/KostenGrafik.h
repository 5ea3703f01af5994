// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/KostenGrafik.h"

// The cost-comparison pages' charts in their chart dialogs: the running
// costs or the yearly costs of the economic comparison (title 3718), its
// three parts stacked.
class CKostenGrafik : public IKostenGrafik
{
public:
    static constexpr unsigned int kTitelWirtschaft = 3718;

    void ZeigeGrafik(int art, const TKostenGrafikDaten& daten, QWidget* parent) const override;
};
