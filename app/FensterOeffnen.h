// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/BefehlsTabelle.h"
#include "document/DokumentFenster.h"

class CFensterRegister;

// What the window entries (app/FensterEintraege.cpp) point to: when a
// window's command can be chosen, and what opens a window from its display
// struct or makes and loads its data pages.
namespace FensterOeffnen {

// ---- Enabled rules of the window commands, from the project's state

// While a project is open.
bool MitProjekt(const CBefehlsKontext& k);
// The results and comparisons: while the project is complete.
bool ProjektKomplett(const CBefehlsKontext& k);
// A data page's command: while the document has its page.
bool HatSeite(const CBefehlsKontext& k, EDatenSeite seite);
// The solar and PV pages: while the document has the page and a heat pump.
bool HatSeiteUndWPumpe(const CBefehlsKontext& k, EDatenSeite seite);

template <EDatenSeite seite> bool hatSeite(const CBefehlsKontext& k)
{
    return HatSeite(k, seite);
}
template <EDatenSeite seite> bool hatSeiteUndWPumpe(const CBefehlsKontext& k)
{
    return HatSeiteUndWPumpe(k, seite);
}

// ---- What opens each window: its display struct's window or its pages

void RegistriereJahresErgebnisse(CFensterRegister& r);
void RegistriereHausErgebnisse(CFensterRegister& r);
void RegistriereAufwandszahl(CFensterRegister& r);
void RegistriereQuellenErgebnisse(CFensterRegister& r);
void RegistriereHeizkostenVergleich(CFensterRegister& r);
void RegistriereEnergiedeckung(CFensterRegister& r);
void RegistriereCo2Vergleich(CFensterRegister& r);
void RegistriereWQTest(CFensterRegister& r);
void RegistriereVDI4650(CFensterRegister& r);
void RegistriereWQ1Seiten(CFensterRegister& r);
void RegistriereWQ2Seiten(CFensterRegister& r);
void RegistriereHausSeite(CFensterRegister& r);
void RegistriereWWSeite(CFensterRegister& r);
void RegistriereProjektSeite(CFensterRegister& r);
void RegistriereSolarSeite(CFensterRegister& r);
void RegistriereTarifSeite(CFensterRegister& r);
void RegistriereWP2Seite(CFensterRegister& r);
void RegistriereWP1Seite(CFensterRegister& r);
void RegistriereDimSeite(CFensterRegister& r);
void RegistrierePvSeite(CFensterRegister& r);

} // namespace FensterOeffnen
