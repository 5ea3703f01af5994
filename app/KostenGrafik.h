// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/KostenGrafik.h"

// The cost-comparison pages' charts in a window of their own: the running
// costs (CGrafikBKV) or the total yearly costs of the economic comparison
// (CGrafikWIV, title 3718), shown modally with a close button.
class CKostenGrafik : public IKostenGrafik
{
public:
    // The chart's place in its window.
    static constexpr int kGrafikId = 1767;

    void ZeigeGrafik(int art, const TKostenGrafikDaten& daten, QWidget* parent) const override;
};
