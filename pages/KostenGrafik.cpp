// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/KostenGrafik.h"

#include "windows/GrafikDlg.h"

// Shows the chart modally with exec(), so this returns only once the user closes the dialog.
void CKostenGrafik::ZeigeGrafik(int art, const TKostenGrafikDaten& daten, QWidget* parent) const
{
    // Only kWirtschaft opens the economy chart; kBetriebsKosten and any other value open the
    // running-cost chart.
    if (art == kWirtschaft)
        CDlgWiGrafik(daten.betrieb, daten.invest, daten.wartung, daten.systeme, kTitelWirtschaft, parent)
            .exec();
    else
        CDlgBKGrafik(daten.werte, daten.systeme, daten.zusatz, parent).exec();
}
