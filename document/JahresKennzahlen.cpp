// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/JahresKennzahlen.h"

#include "core/Kosten.h"
#include "document/JahresArbeitszahl.h"

namespace {

// The hours a year the solar pump is counted with.
constexpr float kSolarPumpeStunden = 2000.0f;

} // namespace

CJahresKennzahlen BerechneJahresKennzahlen(const CJahresErgebnisAnzeige& anzeige)
{
    const CAuswertDaten& d = anzeige.daten;
    CJahresKennzahlen k;
    k.waermeWPKWh = d.Wert(7) + d.Wert(8);
    k.stromWPKWh = d.Wert(5) + d.Wert(6);
    k.zusatzKWh = d.Wert(9) + d.Wert(10);
    // As the dialog opens: all auxiliary energies and both parts of the
    // year, circulation pumps not apart, solar gains deducted, no solar pump,
    // no extra.
    CKVXString erklaerung;
    k.jaz = BerechneJAZ(d, true, false, anzeige.betrWeiseIdx, anzeige.solarHeizung, anzeige.solarWW,
                        anzeige.solarErdreich, false, anzeige.wwMitWP, 0, erklaerung, 0, true, true, false,
                        anzeige.medienTyp);
    const float solarPumpeKWh =
        anzeige.solarProjekt ? static_cast<float>(anzeige.solarPumpe) * kSolarPumpeStunden / 1000.0f : 0.0f;
    int kostenZweiterET = 0;
    k.betriebsKosten = GetBetriebsKostenWP(
        d, anzeige.preise, static_cast<int>(anzeige.tAnteil1), static_cast<int>(anzeige.tAnteil2),
        anzeige.betrWeiseIdx, anzeige.zweiterETIdx, anzeige.bkosten, 0, solarPumpeKWh, kostenZweiterET);
    return k;
}
