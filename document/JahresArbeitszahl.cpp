// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/JahresArbeitszahl.h"

#include "core/Fehler.h"
#include "core/Numerik.h"

#include <string>

namespace {

// The record's yearly values by their meaning (positions counted from 1).
constexpr int kEntzugHeizung = 1;
constexpr int kEntzugWW = 2;
constexpr int kLaufzeitHeizung = 3;
constexpr int kLaufzeitWW = 4;
constexpr int kStromHeizung = 5;
constexpr int kStromWW = 6;
constexpr int kWaermeWPHeizung = 7;
constexpr int kWaermeWPWW = 8;
constexpr int kZusatzHeizung = 9;
constexpr int kZusatzWW = 10;
constexpr int kStromQuelle = 11;
constexpr int kStromHeizpumpe = 12;
constexpr int kStromHeizpumpe2 = 13;
constexpr int kStromAbtauen = 14;
constexpr int kStromZusatzpumpen = 15;
constexpr int kStromZwkPumpe = 16;
constexpr int kStromZirkulation = 17;
constexpr int kZusatzStrom = 18;
constexpr int kAbluft = 19;
constexpr int kSolarHeizung = 20;
constexpr int kSolarWW = 21;

// Texts of the auxiliary energies named in the explanation.
constexpr unsigned int kTextHeizstab = 3457;
constexpr unsigned int kTextHeizpumpe = 3519;
constexpr unsigned int kTextZirkulation = 5661;
constexpr unsigned int kTextAbtauen = 5662;
// The source drive by the heat pump's medium type, as the yearly results
// label its figure.
constexpr unsigned int kTextSolePumpe = 3212;
constexpr unsigned int kTextLuefter = 3314;
constexpr unsigned int kTextUmwaelzpumpe = 3213;

// An energy below this (kWh) is not worth naming in the explanation.
constexpr float kNennenswert = 0.1f;
// The solar pump is counted with a fixed yearly run time (hours).
constexpr float kSolarPumpeStunden = 2000.0f;

// Hot water made electrically: a bivalent system then has an electric heater
// for hot water beside its second generator.
constexpr int kWWElektrisch = 2;

bool IstElektrisch(int betrWeise)
{
    return betrWeise == 0 || betrWeise == 1 || betrWeise == 3 || betrWeise == 5 || betrWeise == 7;
}

bool IstBivalent(int betrWeise)
{
    return betrWeise == 2 || betrWeise == 4 || betrWeise == 6 || betrWeise == 8;
}

bool ZusatzWWIstElektrisch(int betrWeise, int wwMitWP)
{
    return IstElektrisch(betrWeise) || (IstBivalent(betrWeise) && wwMitWP == kWWElektrisch);
}

// The share of a run time in the year's run time. A year without any run
// time gives no ground for a split: the part then takes the whole energy, as
// the auxiliary energy's split does when the other part has not run.
float LaufzeitAnteil(float teil, float gesamt)
{
    return gesamt > 0.0f ? teil / gesamt : 1.0f;
}

void Nenne(std::u16string& text, unsigned int textId)
{
    CKVXString name;
    name.LoadStringW(textId);
    if (!text.empty())
        text += u", ";
    text += name.m_str;
}

// r·total/(1 + r) with r = teil/anderer, which is teil/(teil + anderer) of the
// total; only called with anderer > 1 h. A negative run time that cancels the
// other is data no split can come from.
float RunTimeSplit(float gesamt, float teil, float anderer, const char16_t* kontext)
{
    const float r = teil / anderer;
    if (1.0f + r == 0.0f)
        ThrowFehler(3105, kontext);
    return r * gesamt / (1.0f + r);
}

} // namespace

unsigned int GetQuelleTextId(int medienTyp)
{
    switch (medienTyp) {
    case 0: // brine/water
    case 3: // direct evaporation: no brine pump runs, its figure is 0
        return kTextSolePumpe;
    case 1: // air/water
    case 4: // exhaust air
        return kTextLuefter;
    case 2: // water/water
        return kTextUmwaelzpumpe;
    default:
        return 0;
    }
}

float GetHilfsenergieGesamt(const CAuswertDaten& daten, bool solarHeizung, bool solarWW, bool solarErdreich,
                            unsigned int solarPumpeW)
{
    float summe = daten.Wert(kStromZwkPumpe) + daten.Wert(kStromZusatzpumpen) + daten.Wert(kStromHeizpumpe) +
                  daten.Wert(kStromHeizpumpe2);
    if (solarHeizung || solarWW || solarErdreich)
        summe += static_cast<float>(solarPumpeW) * kSolarPumpeStunden / 1000.0f;
    summe += daten.Wert(kAbluft);
    if (!daten.m_bAVE)
        summe += daten.Wert(kStromAbtauen);
    return summe;
}

float GetHilfsenergieHeizung(const CAuswertDaten& daten, int betrWeise, bool solarHeizung, bool solarWW,
                             bool solarErdreich, unsigned int solarPumpeW)
{
    float h = GetHilfsenergieGesamt(daten, solarHeizung, solarWW, solarErdreich, solarPumpeW);
    const float tW = daten.Wert(kLaufzeitWW);
    if (tW > 1.0f)
        h = RunTimeSplit(h, daten.Wert(kLaufzeitHeizung), tW, u"GetHilfsenergieHeizung");
    if (IstElektrisch(betrWeise))
        h += daten.Wert(kZusatzHeizung);
    return h;
}

float GetHilfsenergieWarmwasser(const CAuswertDaten& daten, int betrWeise, bool solarHeizung, bool solarWW,
                                bool solarErdreich, unsigned int solarPumpeW, int wwMitWP)
{
    float h = GetHilfsenergieGesamt(daten, solarHeizung, solarWW, solarErdreich, solarPumpeW);
    const float tH = daten.Wert(kLaufzeitHeizung);
    if (tH > 1.0f)
        h = RunTimeSplit(h, daten.Wert(kLaufzeitWW), tH, u"GetHilfsenergieWarmwasser");
    if (ZusatzWWIstElektrisch(betrWeise, wwMitWP))
        h += daten.Wert(kZusatzWW);
    return h;
}

float GetUmweltenergieAnteil(const CAuswertDaten& daten, bool solarHeizung, bool solarWW, bool solarErdreich)
{
    float umwelt = daten.Wert(kEntzugHeizung) + daten.Wert(kEntzugWW);
    if (solarHeizung)
        umwelt += daten.Wert(kSolarHeizung);
    if (solarWW)
        umwelt += daten.Wert(kSolarWW);
    const float gesamt = daten.Wert(kZusatzHeizung) + daten.Wert(kZusatzWW) + daten.Wert(kStromHeizung) +
                         daten.Wert(kStromWW) + umwelt +
                         GetHilfsenergieGesamt(daten, solarHeizung, solarWW, solarErdreich, 0);
    // A year without any energy has no share of ambient energy.
    if (gesamt == 0.0f)
        return 0.0f;
    return umwelt / gesamt;
}

float BerechneJAZ(const CAuswertDaten& daten, bool mitHilfsenergie, bool mitUmwaelzpumpen, int betrWeise,
                  bool solarHeizung, bool solarWW, bool solarErdreich, bool ohneSolarAbzug, int wwMitWP,
                  unsigned int solarPumpeW, CKVXString& erklaerung, unsigned int zusatzWaermeKWh,
                  bool heizAnteil, bool wwAnteil, bool mitZusatzStrom, int medienTyp)
{
    erklaerung = CKVXString(u"");
    const bool ganzesJahr = heizAnteil == wwAnteil;
    const bool beideTeile = heizAnteil && wwAnteil;
    const float tH = daten.Wert(kLaufzeitHeizung);
    const float tW = daten.Wert(kLaufzeitWW);
    const float quelle = daten.Wert(kStromQuelle);
    const bool quelleZaehlt = !daten.m_bVSE;

    // Electricity of the heat pump (with its source drive).
    float strom = 0.0f;
    bool quelleGezaehlt = false;
    if (ganzesJahr) {
        strom = daten.Wert(kStromHeizung) + daten.Wert(kStromWW);
        if (mitZusatzStrom)
            strom += daten.Wert(kZusatzStrom);
        // Without any part switch the source drive always counts.
        quelleGezaehlt = quelleZaehlt && (mitHilfsenergie || !beideTeile);
        if (quelleGezaehlt)
            strom += quelle;
    } else if (heizAnteil) {
        strom = daten.Wert(kStromHeizung);
        if (mitHilfsenergie && quelleZaehlt)
            strom += quelle * LaufzeitAnteil(tH, tH + tW);
    } else {
        strom = daten.Wert(kStromWW);
        if (mitHilfsenergie && quelleZaehlt)
            strom += quelle * LaufzeitAnteil(tW, tH + tW);
    }
    if (strom < 0.0f)
        strom = 0.0f;

    // Auxiliary electricity and the heat that goes with it.
    float hilfs = 0.0f;
    float waerme = 0.0f;
    float abzug = 0.0f;
    if (ganzesJahr) {
        std::u16string text;
        float zusatz = 0.0f;
        if (IstElektrisch(betrWeise)) {
            zusatz = daten.Wert(kZusatzHeizung) + daten.Wert(kZusatzWW);
            Nenne(text, kTextHeizstab);
        } else if (IstBivalent(betrWeise) && wwMitWP == kWWElektrisch) {
            zusatz = daten.Wert(kZusatzWW);
            Nenne(text, kTextHeizstab);
        }
        // Without any part switch the second generator is named but counted
        // neither in the heat nor in the electricity.
        if (beideTeile)
            hilfs = zusatz;
        // The source drive is counted with the heat pump's electricity; the
        // list names it, so that it says all the factor counts.
        const unsigned int quelleText = GetQuelleTextId(medienTyp);
        if (quelleGezaehlt && quelleText != 0 && quelle > kNennenswert)
            Nenne(text, quelleText);
        if (mitUmwaelzpumpen) {
            hilfs += daten.Wert(kStromHeizpumpe);
            if (daten.Wert(kStromHeizpumpe) > kNennenswert)
                Nenne(text, kTextHeizpumpe);
            hilfs += daten.Wert(kStromZirkulation);
            if (daten.Wert(kStromZirkulation) > kNennenswert)
                Nenne(text, kTextZirkulation);
        }
        if (!daten.m_bAVE) {
            hilfs += daten.Wert(kStromAbtauen);
            if (daten.Wert(kStromAbtauen) > kNennenswert)
                Nenne(text, kTextAbtauen);
        }
        erklaerung = CKVXString(text);

        waerme = daten.Wert(kWaermeWPHeizung) + daten.Wert(kWaermeWPWW);
        if (mitZusatzStrom)
            waerme += static_cast<float>(zusatzWaermeKWh) - daten.Wert(kSolarHeizung) - daten.Wert(kSolarWW);
        if (beideTeile)
            waerme += zusatz;
        if ((solarHeizung || solarWW) && !ohneSolarAbzug)
            abzug = daten.Wert(kSolarHeizung) + daten.Wert(kSolarWW);
    } else if (heizAnteil) {
        hilfs = GetHilfsenergieHeizung(daten, betrWeise, solarHeizung, solarWW, solarErdreich, solarPumpeW);
        waerme = daten.Wert(kWaermeWPHeizung);
        if (IstElektrisch(betrWeise))
            waerme += daten.Wert(kZusatzHeizung);
    } else {
        hilfs = GetHilfsenergieWarmwasser(daten, betrWeise, solarHeizung, solarWW, solarErdreich, solarPumpeW,
                                          wwMitWP);
        waerme = daten.Wert(kWaermeWPWW);
        if (ZusatzWWIstElektrisch(betrWeise, wwMitWP))
            waerme += daten.Wert(kZusatzWW);
    }
    return BerechneArbeitszahl(waerme, strom + hilfs, abzug);
}
