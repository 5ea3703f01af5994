// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DimRegeln.h"

#include "core/Fehler.h"

#include <cmath>

namespace {

// The heat pump may run 24 - h hours a day; at 24 or more blocked hours it
// cannot run at all and the design point has no meaning. Written so that a
// blocked-hours value that is not a number fails as well.
bool laeuftNie(float sperrStundenH)
{
    return !(sperrStundenH < 24.0f);
}

float endlich(float wert, const char16_t* kontext)
{
    if (!std::isfinite(wert))
        ThrowFehler(3105, kontext);
    return wert;
}

} // namespace

float CDimensionierung::GetDimVorlaufTemp(float heizBedarfKW, float sperrStundenH, float vorlaufTempC,
                                          float wwEnergieKWhProTag, unsigned int wwSollTempC, int wwMitWP,
                                          bool ohneWW)
{
    if (laeuftNie(sperrStundenH))
        ThrowFehler(0, nullptr);
    if (wwMitWP != 1 || ohneWW)
        return vorlaufTempC;
    const float laufzeitH = 24.0f - sperrStundenH;
    const float heizung = heizBedarfKW * 24.0f / laufzeitH;
    const float warmwasser = wwEnergieKWhProTag / laufzeitH;
    const float summe = heizung + warmwasser;
    if (summe < 0.01f)
        return vorlaufTempC;
    return endlich(heizung / summe * vorlaufTempC + warmwasser / summe * static_cast<float>(wwSollTempC),
                   u"CDimensionierung::GetDimVorlaufTemp");
}

float CDimensionierung::GetDimLeistung(float heizBedarfKW, float sperrStundenH, float wwEnergieKWhProTag,
                                       int wwMitWP, float& wwAnteilKW)
{
    if (laeuftNie(sperrStundenH))
        ThrowFehler(0, nullptr);
    wwAnteilKW = GetDimLeistungWWAnteil(wwMitWP, wwEnergieKWhProTag, sperrStundenH);
    const float heizung = heizBedarfKW * 24.0f / (24.0f - sperrStundenH);
    return endlich(heizung + wwAnteilKW, u"CDimensionierung::GetDimLeistung");
}

float CDimensionierung::GetDimLeistungWWAnteil(int wwMitWP, float wwEnergieKWhProTag, float sperrStundenH)
{
    if (laeuftNie(sperrStundenH))
        ThrowFehler(3105, u"CDimensionierung::GetDimLeistungWWAnteil");
    const float proStundeKW = wwMitWP == 1 ? wwEnergieKWhProTag / 24.0f : 0.0f;
    return endlich(proStundeKW * 24.0f / (24.0f - sperrStundenH),
                   u"CDimensionierung::GetDimLeistungWWAnteil");
}

float CDimensionierung::GetDimQuellenTemp(unsigned int quellenArt, int mitDimPunkt, int dimTempC,
                                          float normAussenTempC, unsigned int wasserTempC,
                                          int erdluftAbsorber, unsigned int raumTempC, int zwischenWT)
{
    switch (quellenArt) {
    case 0:
    case 1:
    case 4:
    case 6:
        return 0.0f;
    case 2:
        if (mitDimPunkt != 0) {
            if (erdluftAbsorber == 0)
                return static_cast<float>(dimTempC);
            // Air drawn through the ground warms by a step that depends on
            // how cold the outdoor air is at the design point.
            if (dimTempC < -10)
                return 0.0f;
            if (dimTempC < -5)
                return 1.0f;
            if (dimTempC < 0)
                return 2.0f;
            return 3.0f;
        }
        return erdluftAbsorber != 0 ? 0.0f : normAussenTempC;
    case 3:
        // In float: a ground-water temperature below 3 °C must not wrap.
        return static_cast<float>(wasserTempC) - (zwischenWT != 0 ? 3.0f : 0.0f);
    case 5:
        return static_cast<float>(raumTempC);
    default:
        ThrowFehler(3162, u"CDimensionierung::GetDimQuellenTemp");
    }
}
