// SPDX-License-Identifier: GPL-3.0-or-later
// The program options: the options sheet over the application's options.
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/OrbentaAppBefehle.h"
#include "editors/OptionenSeiten.h"

int COrbentaApp::ZeigeOptionen(int startSeite)
{
    COptionenUmfeld umfeld;
    umfeld.sprachCode = GetSprachCode();
    // A changed option outdates the evaluations of the open projects.
    umfeld.alleDokumente = [this](int hinweis) {
        ResetAlleAuswertungen();
        UpdateAlleDokumente(hinweis);
    };
    // Every warning shows its stored value again, and the evaluations of the
    // open projects are outdated by what may change.
    m_optionen.ResetWarnungen();
    DatenGeaendert();
    COptionenSheet sheet(m_optionen, umfeld, GetBefehle().frame, startSeite);
    return sheet.Zeige();
}
