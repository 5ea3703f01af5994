// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WPHybrid.h"

#include "core/Fehler.h"
#include "engine/AuslegungsTemp.h"
#include "engine/DimAuswahl.h"
#include "engine/DimDokument.h"
#include "model/WPumpe2.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"

#include <algorithm>
#include <cmath>

// The reference member binds to the caller's design-point temperature, so that variable must
// outlive this object, and every call to PasstHybridWP writes into it.
CHybridPruefung::CHybridPruefung(IDimDokument& dokument, int hybrid, int minDimPunktTempC,
                                 unsigned int anzahl, int& dimPunktTempC)
    : m_dokument(dokument), m_hybrid(hybrid), m_minDimPunktTempC(minDimPunktTempC), m_anzahl(anzahl),
      m_dimPunktTempC(dimPunktTempC)
{}

bool CHybridPruefung::PasstHybridWP(const CKVXString& wpName)
{
    // The reset comes before any return. A name that fails therefore leaves the minimum behind,
    // not the value set by an earlier name.
    m_dimPunktTempC = m_minDimPunktTempC;
    if (m_hybrid == 0)
        return false;
    try {
        // If this throws a UserException, the catch below returns false, and the design point
        // stays at the minimum set above.
        const CGrenzTemps grenzen = BerechneGrenzTemps(m_dokument, wpName, m_anzahl, m_minDimPunktTempC);
        if (!grenzen.monoGefunden)
            return false;
        m_dimPunktTempC = grenzen.monoTempC;
        return true;
    } catch (const platform::UserException&) {
        return false;
    }
}

CTVTErgebnis BerechneTVT(IDimDokument& dokument, const CKVXString& wpName, const CTVTEingaben& e,
                         int& dimPunktTempC)
{
    CTVTErgebnis ergebnis;
    // NaN, infinities and huge values are refused before the int cast, because casting an
    // out-of-range float to int is undefined; trunc moves towards zero, so -12.7 becomes -12.
    if (!std::isfinite(e.normAussenTempC) || std::fabs(e.normAussenTempC) > 1.0e6f)
        ThrowFehler(3105, u"CDimPage::BerechneTVT");
    const int normTempC = static_cast<int>(std::trunc(e.normAussenTempC));
    // This is the result whenever no step succeeds: 0 for type 1, otherwise the truncated norm
    // temperature, with faktor still -1.
    ergebnis.tvtC = e.wpTyp == 1 ? 0 : normTempC;
    if (e.hybrid == 0 || e.minDimPunktTempC > dimPunktTempC || !e.hatKostenDaten || !e.hatTarif)
        return ergebnis;
    try {
        CWPumpe2 wp;
        CKVXdatenProvider::get().fill(wp, wpName);
        wp.SetAnzahl(e.anzahl);
        const int quellenArt = CDimAuswahl::getIdxQME(e.wpTyp);
        const bool mitDimPunkt = CDimAuswahl::MitDimPunkt(e.betriebsweise);
        // The cost of a kWh of heat from the heat pump is the electricity
        // price over the COP; from the second generator its energy price over
        // its efficiency.
        const float nenner = e.wirkungsgradZweiterET * e.strompreis;
        // The scan climbs one degree at a time from the lowest design point up to the heating
        // limit, both ends included, and the first t with faktor of at least 1 wins; with no
        // winner, faktor keeps the last step's value.
        for (int t = e.minDimPunktTempC; t <= e.heizGrenzTempC; ++t) {
            float quellTempC = 0.0f;
            float vorlaufTempC = 0.0f;
            float leistungKW = 0.0f;
            // Without the design-point mode, every step asks for the norm temperature rather than
            // t.
            dokument.GetDimWerte(quellenArt, mitDimPunkt ? t : normTempC,
                                 CDimAuswahl::IstMonoBiParallel(e.betriebsweise),
                                 CDimAuswahl::IstMonoBiAlternativ(e.betriebsweise), e.anzahl, quellTempC,
                                 vorlaufTempC, leistungKW, false);
            // Ground and direct-evaporation units: the ground lies between 0 and 7 °C.
            if (e.wpTyp == 0 || e.wpTyp == 3)
                quellTempC = static_cast<float>(std::clamp(t, 0, 7));
            const float cop =
                wp.GetLeistungszahl(quellTempC, vorlaufTempC, e.heizVorlaufC, e.heizRuecklaufC, -1.0f, -1.0f);
            // This check sits inside the loop, so a bad denominator stops the first step, and the
            // result keeps its initial values.
            if (!(nenner > 0.0f) || !std::isfinite(nenner))
                ThrowFehler(3105, u"CDimPage::BerechneTVT");
            // For example, COP 4, energy price 0.10, efficiency 0.9 and electricity price 0.30
            // give 4 × 0.10 / 0.27 ≈ 1.48, so this t is the switch-over.
            const float faktor = cop * e.preisZweiterET / nenner;
            if (!std::isfinite(faktor))
                ThrowFehler(3105, u"CDimPage::BerechneTVT");
            ergebnis.faktor = faktor;
            if (faktor >= 1.0f) {
                ergebnis.tvtC = t;
                break;
            }
        }
        if (e.wpTyp == 1 && ergebnis.tvtC < 0)
            ergebnis.tvtC = 0;
        // The design point is only raised, never lowered.
        if (ergebnis.tvtC > dimPunktTempC)
            dimPunktTempC = ergebnis.tvtC;
    } catch (const platform::UserException&) {
        // The message has been shown; what was set before stays.
    }
    return ergebnis;
}
