// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/WPKandidaten.h"
#include "shared/values/KVXString.h"

class IDimDokument;

// The two rules of a hybrid heat pump in the selection: whether it can cover
// the design output alone, and from which outdoor temperature on running it
// is cheaper than the second heat generator.

// The hybrid test of the candidate search. It moves the selection's
// design-point temperature (dimPunktTempC, owned by the caller) to the lowest
// temperature at which the heat pump covers the design output alone.
class CHybridPruefung : public IHybridPruefung
{
public:
    CHybridPruefung(IDimDokument& dokument, int hybrid, int minDimPunktTempC, unsigned int anzahl,
                    int& dimPunktTempC);
    // False without a hybrid kind, when no such temperature exists up to
    // 12 °C, or after an error (its message already shown).
    bool PasstHybridWP(const CKVXString& wpName) override;

private:
    IDimDokument& m_dokument;
    int m_hybrid;
    int m_minDimPunktTempC;
    unsigned int m_anzahl;
    int& m_dimPunktTempC;
};

// What the switch-over temperature reads of the project.
struct CTVTEingaben
{
    int hybrid = 0;
    int wpTyp = 0;
    int betriebsweise = 6;
    int minDimPunktTempC = 0;
    unsigned int anzahl = 1;
    float normAussenTempC = 0;
    int heizGrenzTempC = 15;   // the house's heating limit temperature (value 202)
    float heizVorlaufC = 35;   // value 180
    float heizRuecklaufC = 30; // value 181
    // The project's operating-cost data and the tariff; without either
    // nothing is computed.
    bool hatKostenDaten = false;
    bool hatTarif = false;
    float preisZweiterET = 0;        // price of a kWh of the second generator's energy carrier
    float wirkungsgradZweiterET = 0; // its efficiency (fraction)
    float strompreis = 0;            // the tariff's electricity price (value 429)
};

struct CTVTErgebnis
{
    int tvtC = 0;
    // The second generator's cost per kWh of heat over the heat pump's at
    // the switch-over temperature; -1 when nothing was computed, below 1 when
    // the heat pump is nowhere the cheaper.
    float faktor = -1.0f;
};

// The switch-over temperature: the lowest outdoor temperature from the lowest
// design point up to the heating limit at which the heat pump's heat costs no
// more than the second generator's. It may raise the design-point temperature
// (dimPunktTempC) to it. An error (its message shown; a second generator with
// an efficiency of 0 or an electricity price of 0 is text 3105) ends the
// calculation with what was set before it.
CTVTErgebnis BerechneTVT(IDimDokument& dokument, const CKVXString& wpName, const CTVTEingaben& eingaben,
                         int& dimPunktTempC);
