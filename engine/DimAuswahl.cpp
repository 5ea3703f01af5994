// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DimAuswahl.h"

#include "core/Fehler.h"
#include "model/MedienTyp.h"

#include <cmath>

// A number with no medium type raises 3162; otherwise the source medium of that type is returned
// as its number.
int CDimAuswahl::getIdxQME(int wpTyp)
{
    // The page's heat-pump kinds are the heat pumps' medium types.
    const auto typ = AlsMedienTyp(wpTyp);
    if (!typ)
        ThrowFehler(3162, u"CDimPage::getIdxQME");
    return Zahl(QuellMediumDesTyps(*typ));
}

// Mono-energetic modes are 0, 3 and 5, bivalent ones 2, 4 and 6, so only mode 1 is in neither set.
bool CDimAuswahl::IstMonoEnergetisch(int betriebsweise)
{
    return betriebsweise == 0 || betriebsweise == 3 || betriebsweise == 5;
}

bool CDimAuswahl::IstBiValent(int betriebsweise)
{
    return betriebsweise == 2 || betriebsweise == 4 || betriebsweise == 6;
}

bool CDimAuswahl::IstMonoBiAlternativ(int betriebsweise)
{
    return betriebsweise == 3 || betriebsweise == 4;
}

bool CDimAuswahl::IstMonoBiParallel(int betriebsweise)
{
    // Modes 0 and 2 are fully parallel, 5 and 6 partly parallel; 3 and 4 are the alternative ones.
    return betriebsweise == 0 || betriebsweise == 2 || betriebsweise == 5 || betriebsweise == 6;
}

bool CDimAuswahl::IstVollParallel(int betriebsweise)
{
    return betriebsweise == 0 || betriebsweise == 2;
}

bool CDimAuswahl::MitDimPunkt(int betriebsweise)
{
    return IstMonoEnergetisch(betriebsweise) || IstBiValent(betriebsweise);
}

int CDimAuswahl::DimTemperatur(int betriebsweise, int dimPunktTempC, float normAussenTempC)
{
    if (MitDimPunkt(betriebsweise))
        return dimPunktTempC;
    // Non-finite or huge temperatures raise 3105 before the cast, keeping it in int range; -12.7
    // gives -12.
    if (!std::isfinite(normAussenTempC) || std::fabs(normAussenTempC) > 1.0e6f)
        ThrowFehler(3105, u"CDimPage::DimTemperatur");
    return static_cast<int>(std::trunc(normAussenTempC));
}

unsigned int CDimAuswahl::LeerMeldung(int wpTyp)
{
    switch (wpTyp) {
    case 0:
        return 3233;
    case 1:
        return 3234;
    case 2:
        return 3235;
    case 3:
        return 3669;
    default:
        ThrowFehler(3162, u"CDimPage::FillPageDaten");
    }
}

int CDimAuswahl::ErgebnisQuellenArt(int wpTyp, int absorber, unsigned int& meldung)
{
    // Cleared first, so every accepted kind returns with meldung 0.
    meldung = 0;
    switch (wpTyp) {
    case 0:
    case 3:
        if (absorber < 0) {
            meldung = 3230;
            return -1;
        }
        if (absorber > 1)
            ThrowFehler(3162, u"CDimPage::OnAbsorberChanged");
        return absorber;
    case 1:
        return 2;
    case 2:
        return 3;
    default:
        meldung = 3231;
        return -1;
    }
}

bool CDimAuswahl::PasstZumWarmwasser(int wwMitWP, double normBedarfKW, int betriebsweise)
{
    if (wwMitWP == 3 && !IstBiValent(betriebsweise))
        return false;
    // Without heat load, e.g. 0.05 kW, hot water 1 passes only in mode 1; hot water 0, 2 or 3
    // never passes.
    if (normBedarfKW < 0.1)
        return !(wwMitWP == 0 || wwMitWP == 2 || wwMitWP == 3 || (wwMitWP == 1 && betriebsweise != 1));
    return true;
}

bool CDimAuswahl::HybridMoeglich(int hybrid, int wwMitWP)
{
    return hybrid == 0 || wwMitWP != 1;
}
