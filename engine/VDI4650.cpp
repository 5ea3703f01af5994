// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/VDI4650.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"

namespace {

// Texts of the input check.
constexpr unsigned int kTextNormAussenTemp = 6495;
constexpr unsigned int kTextHeizleistung = 5679;
constexpr unsigned int kTextDeltaTPruefung = 5673;
constexpr unsigned int kTextDeltaTBetrieb = 5674;
constexpr unsigned int kTextVorlaufTemp = 5675;
constexpr unsigned int kTextHeizgrenze = 5676;
constexpr unsigned int kTextSoleZuKalt = 5677;
constexpr unsigned int kTextSoleZuWarm = 5680;
constexpr unsigned int kTextWasserZuKalt = 5678;
constexpr unsigned int kTextWasserZuWarm = 5681;
constexpr unsigned int kTextErdreichZuKalt = 5726;
constexpr unsigned int kTextErdreichZuWarm = 5727;
constexpr unsigned int kTextBivalenzpunkt = 5782;
constexpr unsigned int kTextNatAusserhalbTabelle4 = 7465;

// Both bounds are inclusive. A NaN input fails both comparisons, so a NaN fails every range check
// built on this helper.
bool zwischen(float x, float min, float max)
{
    return x >= min && x <= max;
}

bool istPolnischerMarkt()
{
    return AktuellerMarkt() == EMarkt::Polen;
}

// A factor that divides must be positive: a zero (or a value the data made
// meaningless) is the "data wrong" error with the calculation's context.
float geteilt(float zaehler, float nenner, const char16_t* kontext)
{
    // The negated test also catches NaN, which a plain "nenner <= 0" would let through. Zero,
    // negative and NaN divisors therefore all raise text 3105 instead of giving an infinite or NaN
    // factor.
    if (!(nenner > 0.0f))
        ThrowFehler(3105, kontext);
    return zaehler / nenner;
}

void anhaengen(CKVXStringArray& texte, unsigned int textId)
{
    // Each failing check loads its own text and appends it, so the array lists the failures in the
    // order the checks run.
    CKVXString text;
    text.LoadStringW(textId);
    texte.Add(text);
}

} // namespace

// The module switches start off and keep whatever the last Set call gave them, across runs and
// callers.
bool VDI4650::s_bMitFormeln = false;
bool VDI4650::s_bErweitert = false;
bool VDI4650::s_bZwischenWT = false;

void VDI4650::SetBerechnungsModus(bool mitFormeln, bool erweitert)
{
    s_bMitFormeln = mitFormeln;
    s_bErweitert = erweitert;
}

void VDI4650::SetMitZwischenWT(bool mitZwischenWT)
{
    s_bZwischenWT = mitZwischenWT;
}

VDI4650Modus VDI4650::AktuellerModus()
{
    // Returns a snapshot by value, so a VDI4650Modus a caller holds is not changed by later Set
    // calls.
    return VDI4650Modus{s_bMitFormeln, s_bErweitert, s_bZwischenWT};
}

bool VDI4650::BerechneJAZ(const VDI4650Eingaben& e, VDI4650Ergebnis& jaz, const VDI4650Modus& modus)
{
    // Resetting first puts all three results at 1.0. An unknown type, or no hot water by a heat
    // pump, leaves those parts at 1.0, and nothing from an earlier call stays in jaz.
    jaz = VDI4650Ergebnis{};
    // With an intermediate heat exchanger the heat pump sees the source 3 K colder.
    const float t = e.zwt ? e.tq - 3.0f : e.tq;
    switch (e.typ) {
    case kVDI4650Sole:
        // Brine takes the second test point's COP, water the third, and air all three.
        jaz.heizung = BerechneJAZHeizungSole(e.cop2, e.dTPruef, e.dTBetrieb, t, e.tv, e.fP, modus);
        // Only hot-water kind 1 (made by the heat pump itself) is computed from the heat pump's
        // COPs.
        if (e.ww == 1)
            jaz.warmwasser = BerechneJAZWarmwasserSole(e.cop2, e.dTPruef, t, e.tv, e.fP, modus);
        break;
    case kVDI4650Wasser:
        jaz.heizung = BerechneJAZHeizungWasser(e.cop3, e.dTPruef, e.dTBetrieb, t, e.tv, e.fP, modus);
        if (e.ww == 1)
            jaz.warmwasser = BerechneJAZWarmwasserWasser(e.cop3, e.dTPruef, t, e.tv, e.fP, modus);
        break;
    case kVDI4650Luft:
        jaz.heizung = BerechneJAZHeizungLuft(e.cop1, e.cop2, e.cop3, e.heizgrenze, e.dTPruef, e.dTBetrieb,
                                             e.tv, static_cast<float>(e.nat), modus);
        if (e.ww == 1)
            jaz.warmwasser = BerechneJAZWarmwasserLuft(e.cop1, e.cop2, e.cop3, e.heizgrenze, e.dTPruef, e.tv,
                                                       e.nat, modus);
        break;
    case kVDI4650Direktverdampfung:
        // Direct evaporation passes e.tq, not the exchanger-shifted t, and uses the brine tables.
        jaz.heizung = BerechneJAZHeizungDV(e.cop2, e.dTPruef, e.dTBetrieb, e.tq, e.tv, e.fP, modus);
        if (e.ww == 1)
            jaz.warmwasser = BerechneJAZWarmwasserDV(e.cop2, e.dTPruef, e.tq, e.tv, e.fP, modus);
        break;
    default:
        break;
    }
    // Kind 4 replaces any value above. Example: a COP of 3.0 at 50 °C gives 3.0 × (0.01 × 50 +
    // 0.5) × 0.9 = 2.7.
    if (e.ww == 4)
        jaz.warmwasser = e.wwIstJAZ ? e.wwwp : JAZausLeistungszahlWwWP(e.wwwp, e.twwp);
    jaz.gesamt = BerechneJAZGesamt(jaz.heizung, jaz.warmwasser, e.biv, e.betrieb, e.ww, e.heizAnteil);
    // Failures are signalled through ThrowFehler inside the steps, never through this return
    // value.
    return true;
}

float VDI4650::BerechneJAZHeizungSole(float cop, float dTPruef, float dTBetrieb, float tq, float tv, float fP,
                                      const VDI4650Modus& modus)
{
    // Spread factor times source/flow factor scales the COP, and the source-pump factor divides
    // it. Example: COP 4.5, kf 1.0, fP 1.075 gives 4.186.
    const float kf = getKfDeltaT(dTPruef, dTBetrieb, modus) * getKfSoleHeizung(tq, tv, modus);
    return geteilt(cop * kf, fP, u"VDI4650::BerechneJAZHeizungSole");
}

float VDI4650::BerechneJAZHeizungDV(float cop, float dTPruef, float dTBetrieb, float tq, float tv, float fP,
                                    const VDI4650Modus& modus)
{
    const float kf = getKfDeltaT(dTPruef, dTBetrieb, modus) * getKfSoleHeizung(tq, tv, modus);
    return geteilt(cop * kf, fP, u"VDI4650::BerechneJAZHeizungDV");
}

float VDI4650::BerechneJAZHeizungWasser(float cop, float dTPruef, float dTBetrieb, float tq, float tv,
                                        float fP, const VDI4650Modus& modus)
{
    const float kf = getKfDeltaT(dTPruef, dTBetrieb, modus) * getKfWasserHeizung(tq, tv, modus);
    return geteilt(cop * kf, fP, u"VDI4650::BerechneJAZHeizungWasser");
}

float VDI4650::BerechneJAZHeizungLuft(float cop1, float cop2, float cop3, int heizgrenze, float dTPruef,
                                      float dTBetrieb, float tv, float nat, const VDI4650Modus& modus)
{
    // The weights are filled by getKfTabelle4 but discarded here; only the weighted sum is
    // returned.
    float w1 = 0.0f;
    float w2 = 0.0f;
    float w3 = 0.0f;
    return getKfTabelle4(heizgrenze, nat, tv, cop1, cop2, cop3, dTPruef, dTBetrieb, w1, w2, w3, modus);
}

// Hot water is made at a spread of 10 K (7 K for air heat pumps), whatever the
// heating's spread.
float VDI4650::BerechneJAZWarmwasserSole(float cop, float dTPruef, float tq, float, float fP,
                                         const VDI4650Modus& modus)
{
    // The flow temperature is unused: the hot-water factor depends only on the source temperature.
    const float kf = getKfDeltaT(dTPruef, 10.0f, modus) * getKfSoleWarmwasser(tq, modus);
    return geteilt(cop * kf, fP, u"VDI4650::BerechneJAZWarmwasserSole");
}

float VDI4650::BerechneJAZWarmwasserDV(float cop, float dTPruef, float tq, float, float fP,
                                       const VDI4650Modus& modus)
{
    const float kf = getKfDeltaT(dTPruef, 10.0f, modus) * getKfSoleWarmwasser(tq, modus);
    return geteilt(cop * kf, fP, u"VDI4650::BerechneJAZWarmwasserDV");
}

float VDI4650::BerechneJAZWarmwasserWasser(float cop, float dTPruef, float tq, float, float fP,
                                           const VDI4650Modus& modus)
{
    const float kf = getKfDeltaT(dTPruef, 10.0f, modus) * getKfWasserWarmwasser(tq, modus);
    return geteilt(cop * kf, fP, u"VDI4650::BerechneJAZWarmwasserWasser");
}

// The heating limit, flow temperature and design temperature are unused; the weights are fixed.
float VDI4650::BerechneJAZWarmwasserLuft(float cop1, float cop2, float cop3, int, float dTPruef, float, int,
                                         const VDI4650Modus& modus)
{
    // The guideline's weights; they add up to 1.067 and are taken as they stand.
    return (cop1 * 0.103f + cop2 * 0.903f + cop3 * 0.061f) * getKfDeltaT(dTPruef, 7.0f, modus);
}

float VDI4650::BerechneJAZGesamt(float jazHeizung, float jazWarmwasser, float biv, int betrieb, int ww,
                                 unsigned int heizAnteil)
{
    constexpr const char16_t* kontext = u"VDI4650::BerechneJAZGesamt";
    // The heating share as a fraction, so 80 percent gives 0.8.
    const float w = static_cast<float>(heizAnteil) / 100.0f;
    const float l = WPAnteilGesamt(getKfTabelle8(biv, betrieb), betrieb, ww, heizAnteil);
    // The part 1 - l that the heat pump does not cover counts with a factor of 1.
    float nenner;
    if (ZaehltWarmwasser(ww, jazWarmwasser)) {
        // Example: w 0.8, l 0.9, heating 4, hot water 3 gives 0.8 × 0.225 + 0.1 + 0.2 × 0.3 =
        // 0.34, so the total is about 2.94.
        nenner = w * geteilt(l, jazHeizung, kontext) + 1.0f - l;
        // With all heat for heating the hot-water factor does not matter.
        if (w < 1.0f)
            nenner += (1.0f - w) * geteilt(l, jazWarmwasser, kontext);
    } else {
        // Heating alone: the heat pump's share over its factor plus the uncovered share at factor
        // 1.
        nenner = geteilt(l, jazHeizung, kontext) + 1.0f - l;
    }
    return geteilt(1.0f, nenner, kontext);
}

float VDI4650::WPAnteilGesamt(float lHeizung, int betrieb, int ww, unsigned int heizAnteil)
{
    // Example: heizAnteil 70 and lHeizung 0.95 give 0.665, so the hot water counts as not covered
    // by the heat pump.
    if (ww == 2 && betrieb != 1)
        return static_cast<float>(heizAnteil) / 100.0f * lHeizung;
    return lHeizung;
}

bool VDI4650::ZaehltWarmwasser(int ww, float jazWarmwasser)
{
    // Hot water by a separate hot-water heat pump that brings no factor of its
    // own (0) is not counted: the total is then that of the heating alone.
    return ww == 1 || (ww == 4 && jazWarmwasser != 0.0f);
}

float VDI4650::getKfPumpe(int typ, bool zwt, float leistungKW)
{
    float fP = 1.0f;
    // The thresholds are strict, so exactly 20 kW takes the middle value and exactly 10 kW the
    // lowest-output value.
    const auto nachLeistung = [leistungKW](float ueber20, float ueber10, float sonst) {
        return leistungKW > 20.0f ? ueber20 : (leistungKW > 10.0f ? ueber10 : sonst);
    };
    // The exchanger case is tested first, so brine and water pumps with an exchanger never reach
    // their own branches. Air and direct evaporation stay at 1.0.
    if (zwt && (typ == kVDI4650Sole || typ == kVDI4650Wasser))
        fP = nachLeistung(1.215f, 1.275f, 1.325f);
    else if (typ == kVDI4650Sole)
        fP = 1.075f;
    else if (typ == kVDI4650Wasser)
        fP = nachLeistung(1.14f, 1.2f, 1.25f);
    // Three decimals, half up.
    return static_cast<float>(static_cast<int>(fP * 1000.0f + 0.5f)) / 1000.0f;
}

float VDI4650::FaktorWwWP(float twwp)
{
    // Linear in the test temperature: 50 °C gives 1.0 and 60 °C gives 1.1.
    return 0.01f * twwp + 0.5f;
}

float VDI4650::JAZausLeistungszahlWwWP(float cop, float twwp)
{
    return cop * FaktorWwWP(twwp) * 0.9f;
}

float VDI4650::LeistungszahlAusJAZWwWP(float jaz, float twwp)
{
    // The inverse of JAZausLeistungszahlWwWP. A test temperature of -50 °C or below makes the
    // divisor non-positive and raises text 3105.
    return geteilt(jaz, FaktorWwWP(twwp), u"VDI4650::LeistungszahlAusJAZWwWP") / 0.9f;
}

int VDI4650::GetPruefQuellenTemp(int medium, bool flag)
{
    const auto typ = AlsMedienTyp(medium);
    // A medium that AlsMedienTyp does not recognise gives 0.
    return typ ? PruefQuellenTempC(*typ, flag) : 0;
}

bool VDI4650::NutztReferenzWP(int typ, bool istInverterWP)
{
    return istInverterWP && (typ == kVDI4650Sole || typ == kVDI4650Luft || typ == kVDI4650Wasser);
}

CKVXString VDI4650::ReferenzWPName(const CKVXString& wpName)
{
    return CKVXString(wpName.m_str + ReferenzWPSuffix);
}

CKVXString VDI4650::TextNatAusserhalbTabelle4(float nat)
{
    CKVXString text;
    // Fills the text with the table's bounds and the refused temperature, in that order.
    text.Format(kTextNatAusserhalbTabelle4, kTabelle4NatMin, kTabelle4NatMax, nat);
    return text;
}

int VDI4650::PruefeEingaben(int typ, float heizleistungKW, float dTPruef, float dTBetrieb, float tv,
                            float nat, float, int heizgrenze, float& tq, bool zwt, int betrieb, float biv,
                            CKVXStringArray& texte)
{
    // Emptying first keeps texts of an earlier check out of this result.
    texte.RemoveAll();
    // The design temperature is checked first, so any later invalid input overwrites -2 with -1. A
    // correction only lowers 1 to 0, leaving -2 in place when the design temperature alone is
    // wrong.
    int r = 1;
    const bool natGueltig = IstNormAussenTempGueltig(nat);
    if (!natGueltig) {
        anhaengen(texte, kTextNormAussenTemp);
        r = -2;
    }
    if (!IstHeizleistungGueltig(heizleistungKW)) {
        anhaengen(texte, kTextHeizleistung);
        r = -1;
    }
    if (!IstDeltaTPruefungGueltig(dTPruef)) {
        anhaengen(texte, kTextDeltaTPruefung);
        r = -1;
    }
    if (!IstDeltaTBetriebGueltig(dTBetrieb)) {
        anhaengen(texte, kTextDeltaTBetrieb);
        r = -1;
    }
    // Called with max 0 and default switches, so the range here is always 30 to 55 °C, whatever
    // the module switches say.
    if (!IstVorlaufTempGueltig(tv, 0.0f, VDI4650Modus{})) {
        anhaengen(texte, kTextVorlaufTemp);
        r = -1;
    }
    if (typ == kVDI4650Luft && !IstHeizgrenzeGueltig(heizgrenze)) {
        anhaengen(texte, kTextHeizgrenze);
        r = -1;
    }
    // The air heat pumps' table holds fewer design temperatures than the
    // Polish market allows: say so here rather than in the calculation.
    if (typ == kVDI4650Luft && natGueltig && (Runde(nat) < kTabelle4NatMin || Runde(nat) > kTabelle4NatMax)) {
        texte.Add(TextNatAusserhalbTabelle4(nat));
        r = -1;
    }
    // Writes the clamped value back into the caller's tq. It turns 1 into 0 but never raises -1 or
    // -2.
    const auto korrigiert = [&](float wert) {
        tq = wert;
        if (r > 0)
            r = 0;
    };
    if (typ == kVDI4650Sole) {
        // Brine: below -3 °C is invalid; above 5 °C is clamped to 5 °C.
        if (tq < -3.0f) {
            anhaengen(texte, kTextSoleZuKalt);
            r = -1;
        } else if (tq > 5.0f) {
            anhaengen(texte, kTextSoleZuWarm);
            korrigiert(5.0f);
        }
    }
    if (typ == kVDI4650Wasser) {
        // The limits test the temperature the heat pump sees, 3 K colder with an exchanger, as
        // BerechneJAZ computes it.
        const float t = zwt ? tq - 3.0f : tq;
        if (t < 5.0f) {
            anhaengen(texte, kTextWasserZuKalt);
            r = -1;
        } else if (t > 12.0f) {
            anhaengen(texte, kTextWasserZuWarm);
            korrigiert(12.0f);
        }
    }
    if (typ == kVDI4650Direktverdampfung) {
        if (tq < -3.0f) {
            anhaengen(texte, kTextErdreichZuKalt);
            r = -1;
        } else if (tq > 5.0f) {
            anhaengen(texte, kTextErdreichZuWarm);
            korrigiert(5.0f);
        }
    }
    // The bivalence point is checked only when betrieb is not 1.
    if (betrieb != 1 && !IstBivalenzpunktGueltig(biv)) {
        anhaengen(texte, kTextBivalenzpunkt);
        r = -1;
    }
    return r;
}

bool VDI4650::IstHeizgrenzeGueltig(int t)
{
    // Only the three heating limits that table 4 holds are accepted.
    return t == 10 || t == 12 || t == 15;
}

bool VDI4650::IstDeltaTPruefungGueltig(float x)
{
    return zwischen(x, 3.0f, 10.0f);
}

bool VDI4650::IstDeltaTBetriebGueltig(float x)
{
    return zwischen(x, 3.0f, 10.0f);
}

bool VDI4650::IstVorlaufTempGueltig(float x, float max, const VDI4650Modus& modus)
{
    // The widened maximum applies only with erweitert and a maximum of at least 1, so a maximum of
    // 0 falls back to 55 °C.
    if (modus.erweitert && max >= 1.0f)
        return zwischen(x, 30.0f, max);
    return zwischen(x, 30.0f, 55.0f);
}

bool VDI4650::IstNormAussenTempGueltig(float x)
{
    // The market is read on each call, so the lower bound follows the current market setting.
    return zwischen(x, istPolnischerMarkt() ? -24.0f : -16.0f, -10.0f);
}

bool VDI4650::IstNormAussenTempGueltigInt(int i)
{
    return i >= (istPolnischerMarkt() ? -24 : -16) && i <= -10;
}

bool VDI4650::IstSoleTempGueltig(float x, bool flag, const VDI4650Modus& modus)
{
    return SoleTempUeberMin(x, flag, modus) && SoleTempUnterMax(x, flag, modus);
}

bool VDI4650::SoleTempUeberMin(float x, bool flag, const VDI4650Modus& modus)
{
    // The flag together with zwischenWT moves the brine range from -3..5 °C to the water range
    // 5..12 °C.
    return x >= (flag && modus.zwischenWT ? 5.0f : -3.0f);
}

bool VDI4650::SoleTempUnterMax(float x, bool flag, const VDI4650Modus& modus)
{
    return x <= (flag && modus.zwischenWT ? 12.0f : 5.0f);
}

bool VDI4650::IstWasserTempGueltig(float x)
{
    return WasserTempUeberMin(x) && WasserTempUnterMax(x);
}

bool VDI4650::WasserTempUeberMin(float x)
{
    return x >= 5.0f;
}

bool VDI4650::WasserTempUnterMax(float x)
{
    return x <= 12.0f;
}

bool VDI4650::IstBivalenzpunktGueltig(float x)
{
    // Only an upper bound: any bivalence point of 2 °C or less is accepted.
    return x <= 2.0f;
}

bool VDI4650::IstHeizleistungGueltig(float x)
{
    // Zero is refused and 100 kW is still accepted.
    return x > 0.0f && x <= 100.0f;
}
