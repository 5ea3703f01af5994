// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows of results and tools, one entry each.
#include "app/FensterRegister.h"

#include "app/OrbentaApp.h"
#include "results/JahresErgebnisMeldung.h"

#include <stdexcept>
#include <string>

CKVXString CFensterRegister::Zeige(const CFensterAnzeige& anzeige, const CBefehlsKontext& kontext) const
{
    const Eintrag& eintrag = m_fenster[anzeige.index()];
    if (!eintrag)
        throw std::logic_error("no window is registered for display " + std::to_string(anzeige.index()));
    return eintrag(anzeige, kontext);
}

const CFensterRegister& CFensterRegister::Programm()
{
    static const CFensterRegister fenster = [] {
        CFensterRegister r;
        // The yearly results: a plain message until the results dialog comes.
        r.Registriere<CJahresErgebnisAnzeige>(
            [](const CJahresErgebnisAnzeige& anzeige, const CBefehlsKontext& k) {
                ZeigeJahresErgebnisMeldung(anzeige, k.app.GetWaehrungProJahrTextID());
                return CKVXString();
            });
        return r;
    }();
    return fenster;
}
