// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/AuswertErgebnisse.h"

#include "core/Fehler.h"
#include "core/Kosten.h"
#include "document/JahresArbeitszahl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The record's yearly values by their meaning (positions counted from 1).
constexpr int kLaufzeitHeizung = 3;
constexpr int kLaufzeitWW = 4;
constexpr int kStromHeizung = 5;
constexpr int kStromWW = 6;
constexpr int kZusatzHeizung = 9;
constexpr int kZusatzWW = 10;
constexpr int kStromQuelle = 11;
constexpr int kStromHeizpumpe = 12;
constexpr int kStromHeizpumpe2 = 13;
constexpr int kStromAbtauen = 14;
constexpr int kStromZusatzpumpen = 15;
constexpr int kStromZirkulation = 17;
constexpr int kZusatzStrom = 18;

// Medium types of the heat pump.
constexpr int kSoleWasser = 0;
constexpr int kLuftWasser = 1;
constexpr int kWasserWasser = 2;
constexpr int kDirektVerdampfung = 3;
constexpr int kAbluft = 4;

// Hot-water modes.
constexpr int kWWDurchWP = 1;
constexpr int kWWElektrisch = 2;
constexpr int kWWDurchZweitenErzeuger = 3;
constexpr int kMonovalent = 1;

// The solar pump is counted with a fixed yearly run time (hours).
constexpr float kSolarPumpeStunden = 2000.0f;

// Texts of the names and labels.
constexpr unsigned int kTextWWElektrisch = 5619;
constexpr unsigned int kTextWWHeizer = 3520;
constexpr unsigned int kTextHeizstab = 3457;
constexpr unsigned int kTextSolePumpe = 3212;
constexpr unsigned int kTextLuefter = 3314;
constexpr unsigned int kTextUmwaelzpumpe = 3213;
constexpr unsigned int kTextMitAbtauen = 5615;
constexpr unsigned int kTextOhneAbtauen = 4067;

bool IstBivalent(int betrWeise)
{
    return betrWeise == 2 || betrWeise == 4 || betrWeise == 6 || betrWeise == 8;
}

// A cost as it is shown: never below 0, never beyond the unsigned range.
unsigned int Gezeigt(long long kosten)
{
    return static_cast<unsigned int>(
        std::clamp<long long>(kosten, 0, std::numeric_limits<unsigned int>::max()));
}

} // namespace

float LaufzeitVerhaeltnis(float laufzeitHeizungH, float laufzeitWWH)
{
    const float gesamt = laufzeitHeizungH + laufzeitWWH;
    if (!(gesamt > 0.0f))
        return 0.0f;
    return laufzeitHeizungH / gesamt;
}

TEnergiekosten BerechneEnergiekosten(const TEnergiekostenEingaben& e)
{
    const TTarifPreise& p = e.preise;
    const int s1 = static_cast<int>(e.anteil1);
    const int s2 = static_cast<int>(e.anteil2);
    auto tarif = [&](int wieWP, float energie, float eigenerPreis) -> long long {
        return BerechneTarifKosten(wieWP, energie, p.Preis1, s1, p.Preis2, s2, eigenerPreis);
    };

    long long pumpen = tarif(p.P6wieWP, e.pumpenKWh, p.Preis6);
    const long long solar = BerechneEnergieKosten(e.solarPumpeKWh, p.Preis6, 100);
    const long long zusatzPumpen = tarif(p.P6wieWP, e.zusatzPumpenKWh, p.Preis6);

    float energie = e.stromHeizungKWh + e.stromWWKWh;
    if (!e.vse)
        energie += e.quelleKWh;
    if (e.medienTyp == kAbluft)
        energie -= e.quelleKWh;
    // An exhaust-air heat pump whose fan is in its data and is taken off
    // again can end below 0: it then costs nothing, never a negative amount.
    energie = std::max(energie, 0.0f);
    long long t1 = BerechneEnergieKosten(energie, p.Preis1, s1);
    long long t2 = BerechneEnergieKosten(energie, p.Preis2, s2);

    // The pumps go to the tariffs rounded, the additional pumps cut.
    const long long k = (pumpen * s1 + 50) / 100;
    t1 += k;
    t2 += pumpen - k;
    t1 += solar;
    const long long extra = BerechneEnergieKosten(e.zusatzStromKWh, p.Preis1, 100);
    t1 += extra;
    const long long m = zusatzPumpen * s1 / 100;
    t1 += m;
    t2 += zusatzPumpen - m;

    const long long abtauen = tarif(p.P5wieWP, e.abtauenKWh, p.Preis5);

    long long zweiter = 0;
    long long zweiterWW = 0;
    auto zweiterET = [&](float heizung, float ww) -> long long {
        return GetKostenZweiterET(e.betrWeise, e.zweiterET, heizung, ww, p, s1, s2, e.bkosten);
    };
    if (e.wwMitWP == kWWElektrisch) {
        zweiterWW = tarif(p.P4wieWP, e.zweiterETWWKWh, p.Preis4);
        zweiter = zweiterET(e.zweiterETHeizungKWh, 0.0f);
    } else if (e.wwMitWP == kWWDurchZweitenErzeuger) {
        zweiterWW = zweiterET(0.0f, e.zweiterETWWKWh);
        zweiter = zweiterET(e.zweiterETHeizungKWh, 0.0f);
    } else {
        zweiter = zweiterET(e.zweiterETHeizungKWh, e.zweiterETWWKWh);
    }

    long long gesamt = t1 + t2 + zweiter + zweiterWW;
    if (!e.ave)
        gesamt += abtauen;

    const float r = LaufzeitVerhaeltnis(e.laufzeitHeizungH, e.laufzeitWWH);
    float heizStrom = e.stromHeizungKWh;
    if (!e.vse && e.medienTyp != kAbluft)
        heizStrom += e.quelleKWh * r;
    heizStrom = std::max(heizStrom, 0.0f);
    // The solar pump goes to heating by the heating's share of the run time,
    // as the source drive does and as the auxiliary energy of the heating
    // counts it: a year without heating bills no heating for it.
    long long heizung = BerechneEnergieKosten(heizStrom, p.Preis1, s1) +
                        BerechneEnergieKosten(heizStrom, p.Preis2, s2) +
                        static_cast<long long>(static_cast<float>(solar) * r);
    pumpen += zusatzPumpen;

    if (e.wwMitWP == 0 || e.wwMitWP == kWWElektrisch || e.wwMitWP == kWWDurchZweitenErzeuger)
        heizung += zweiter;
    else if (!(e.wwMitWP == kWWDurchWP && e.betrWeise == kMonovalent))
        heizung += static_cast<long long>(static_cast<float>(zweiter) * r);

    // What heating and hot water share: the total without the pumps, the
    // extra electricity and the defrosting billed apart. Heating takes its
    // part up to all of it, hot water the rest, so the split adds up.
    long long rest = gesamt - pumpen - extra;
    if (!e.ave)
        rest -= abtauen;
    rest = std::max<long long>(rest, 0);
    heizung = std::clamp<long long>(heizung, 0, rest);
    long long warmwasser = rest - heizung;

    if (e.ave) {
        // The defrosting is in the heat pump's electricity: heating and hot
        // water give up its share by run time, down to 0.
        const long long d = static_cast<long long>(static_cast<float>(abtauen) * r);
        heizung = heizung <= d ? 0 : heizung - d;
        const long long rd = abtauen - d;
        warmwasser = warmwasser <= rd ? 0 : warmwasser - rd;
    }
    zweiter += zweiterWW;

    TEnergiekosten k2;
    k2.tarif1 = Gezeigt(t1);
    k2.tarif2 = Gezeigt(t2);
    k2.pumpen = Gezeigt(pumpen);
    k2.abtauen = Gezeigt(abtauen);
    k2.zweiterET = Gezeigt(zweiter);
    k2.heizung = Gezeigt(heizung);
    k2.warmwasser = Gezeigt(warmwasser);
    k2.gesamt = Gezeigt(gesamt);
    k2.zusatzStrom = Gezeigt(extra);
    k2.waermepumpe = Gezeigt(t1 + t2 + (e.ave ? 0 : abtauen));
    return k2;
}

float GetPumpenStromKWh(const CAuswertDaten& daten)
{
    return daten.Wert(kStromHeizpumpe) + daten.Wert(kStromZirkulation) + daten.Wert(kStromHeizpumpe2) +
           daten.Wert(kStromZusatzpumpen);
}

CKVXString GetNameZwErzeuger(int betrWeise, int wwMitWP, int zweiterET, const CKVXString& eigenerName)
{
    if (betrWeise > 8)
        ThrowFehler(3162, u"CAuswertDlg::getNameZwErzeuger");
    const bool wwElektrisch = wwMitWP == kWWElektrisch;
    if (betrWeise == kMonovalent)
        return CKVXString(wwElektrisch ? kTextWWElektrisch : kTextWWHeizer, nullptr);
    if (IstBivalent(betrWeise)) {
        CKVXString name = GetNameZweiterET(zweiterET, eigenerName);
        if (wwElektrisch) {
            name.m_str += u" + ";
            name.m_str += CKVXString(kTextWWElektrisch, nullptr).m_str;
        }
        return name;
    }
    return CKVXString(wwElektrisch ? kTextWWElektrisch : kTextHeizstab, nullptr);
}

CAuswertWerte BerechneAuswertWerte(const CJahresErgebnisAnzeige& anzeige, bool alleHilfsenergien,
                                   const CKVXString& eigenerName)
{
    CAuswertDaten d = anzeige.daten;
    CAuswertWerte w;
    const bool mitAbtauen = d.m_bAVE || d.Wert(kStromAbtauen) > 0.1f;
    w.abtauTextId = mitAbtauen ? kTextMitAbtauen : kTextOhneAbtauen;
    switch (anzeige.medienTyp) {
    case kSoleWasser:
        w.quelleTextId = kTextSolePumpe;
        break;
    case kLuftWasser:
        w.quelleTextId = kTextLuefter;
        w.abtauSichtbar = !(d.m_bAVE && d.Wert(kStromAbtauen) < 1.0f);
        break;
    case kWasserWasser:
        w.quelleTextId = kTextUmwaelzpumpe;
        break;
    case kDirektVerdampfung:
        // A direct-evaporation heat pump has no brine pump.
        w.quelleTextId = kTextSolePumpe;
        d.SetWert(kStromQuelle, 0.0f);
        break;
    case kAbluft:
        w.quelleTextId = kTextLuefter;
        break;
    default:
        ThrowFehler(3162, u"CAuswertDlg::OnInitDialog");
    }
    w.luefterInWPDaten = (anzeige.medienTyp == kLuftWasser || anzeige.medienTyp == kAbluft) && d.m_bVSE;
    w.quelleKWh = d.Wert(kStromQuelle);
    w.pumpenKWh = GetPumpenStromKWh(d);
    w.nameZwErzeuger =
        GetNameZwErzeuger(anzeige.betrWeiseIdx, anzeige.wwMitWP, anzeige.zweiterETIdx, eigenerName);

    // The box counts all auxiliary energies and both parts of the year, or
    // neither: unchecked, the electric second generator leaves heat and
    // electricity alike. Checked, the factor is the report's factor of the
    // whole system (the source drive, the defrosting and the electric second
    // generator, not the circulation pumps), and its list is the report's.
    CKVXString text;
    w.jaz = BerechneJAZ(d, alleHilfsenergien, false, anzeige.betrWeiseIdx, anzeige.solarHeizung,
                        anzeige.solarWW, anzeige.solarErdreich, false, anzeige.wwMitWP, 0, text, 0,
                        alleHilfsenergien, alleHilfsenergien, false, anzeige.medienTyp);
    w.hilfsenergien = text;
    w.regenerativ = BerechneJAZ(d, alleHilfsenergien, false, anzeige.betrWeiseIdx, anzeige.solarHeizung,
                                anzeige.solarWW, anzeige.solarErdreich, true, anzeige.wwMitWP, 0, text, 0,
                                alleHilfsenergien, alleHilfsenergien, false, anzeige.medienTyp);

    TEnergiekostenEingaben e;
    e.preise = anzeige.preise;
    e.pumpenKWh = d.Wert(kStromHeizpumpe) + d.Wert(kStromZirkulation) + d.Wert(kStromHeizpumpe2);
    e.stromHeizungKWh = d.Wert(kStromHeizung);
    e.stromWWKWh = d.Wert(kStromWW);
    e.quelleKWh = d.Wert(kStromQuelle);
    e.solarPumpeKWh =
        anzeige.solarProjekt ? static_cast<float>(anzeige.solarPumpe) * kSolarPumpeStunden / 1000.0f : 0.0f;
    e.zusatzStromKWh = d.Wert(kZusatzStrom);
    e.anteil1 = anzeige.tAnteil1;
    e.anteil2 = anzeige.tAnteil2;
    e.zusatzPumpenKWh = d.Wert(kStromZusatzpumpen);
    e.abtauenKWh = d.Wert(kStromAbtauen);
    e.betrWeise = anzeige.betrWeiseIdx;
    e.zweiterET = anzeige.zweiterETIdx;
    e.zweiterETHeizungKWh = d.Wert(kZusatzHeizung);
    e.zweiterETWWKWh = d.Wert(kZusatzWW);
    e.laufzeitHeizungH = d.Wert(kLaufzeitHeizung);
    e.laufzeitWWH = d.Wert(kLaufzeitWW);
    e.bkosten = anzeige.bkosten;
    e.ave = d.m_bAVE;
    e.vse = d.m_bVSE;
    e.wwMitWP = anzeige.wwMitWP;
    e.medienTyp = anzeige.medienTyp;
    w.kosten = BerechneEnergiekosten(e);
    return w;
}
