// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/VDI4650Werte.h"

#include "core/Anwendung.h"
#include "core/Numerik.h"
#include "engine/VDI4650.h"
#include "engine/WPKandidaten.h"
#include "model/KomponentenHilfen.h"
#include "model/WPumpe2.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/HerstellerDaten.h"

#include <algorithm>
#include <cmath>

namespace VDI4650Dialog {

namespace {

constexpr float kStandardSpreizungK = 10.0f;
constexpr float kStandardVorlaufC = 40.0f;
// The factor of the brine table's hot water is read at a spread of 10 K, that
// of the air heat pumps at 7 K.
constexpr float kWWSpreizungSoleK = 10.0f;
constexpr float kWWSpreizungLuftK = 7.0f;
// An intermediate heat exchanger costs the source 3 K.
constexpr float kZwischenWTVerlustK = 3.0f;

// The Polish market's design-temperature list has Polish entries from
// -16 °C (the warmest, which has a German entry too) down to -24 °C.
constexpr int kNatPolnischWaermste = -16;

// The messages of the input check.
constexpr unsigned int kTextHeizleistung = 5679;
constexpr unsigned int kTextSpreizungPruef = 5673;
constexpr unsigned int kTextSpreizungBetrieb = 5674;
constexpr unsigned int kTextVorlauf = 5675;
constexpr unsigned int kTextSole = 5677;
constexpr unsigned int kTextWasser = 5678;
constexpr unsigned int kTextErdreich = 5726;

// The hints of the suggestions.
constexpr unsigned int kHinweisKleinerePumpe = 5897;
constexpr unsigned int kHinweisOhneVorplanung = 5898;
constexpr unsigned int kHinweisPumpeTauschen = 5892;

// The guideline's COPs are measured at a flow temperature of 35 °C.
constexpr float kPruefVorlaufC = 35.0f;

// Hot-water preparations and the monovalent operating mode.
constexpr int kWWDurchWP = 1;
constexpr int kWWElektrisch = 2;
constexpr int kWWDurchWWWP = 4;
constexpr int kMonovalent = 1;

// The note under a total below its parts, and what covers the rest of the heat.
constexpr unsigned int kTextGesamtUnterTeilen = 7442;
constexpr unsigned int kTextGesamtUnterHeizung = 7443;
constexpr unsigned int kTextRestHeizstab = 7444;
constexpr unsigned int kTextRestWW = 7445;
constexpr unsigned int kTextRestUnd = 7446;

bool IstSoleOderWasser(int typ)
{
    return typ == kVDI4650Sole || typ == kVDI4650Wasser;
}

float Gerundet(float f)
{
    return std::floor(f * 1000.0f + 0.5f) / 1000.0f;
}

// The factor of the guideline's standard values, by type, intermediate heat
// exchanger and heating output.
float StandardFaktor(const CVDI4650Werte& w)
{
    const float q = w.heizleistungKW;
    if (w.typ == kVDI4650Sole) {
        if (!w.zwischenWT)
            return 1.075f;
        return q > 20.0f ? 1.215f : q > 10.0f ? 1.275f : 1.325f;
    }
    if (w.typ == kVDI4650Wasser) {
        if (q > 20.0f)
            return w.zwischenWT ? 1.215f : 1.14f;
        if (q > 10.0f)
            return w.zwischenWT ? 1.275f : 1.2f;
        return w.zwischenWT ? 1.325f : 1.25f;
    }
    return 1.0f;
}

// The factor of the pump in use: 1 + pump power / compressor power. Without
// a heating output or a COP there is no compressor power to set it against,
// and the standard value stands.
float FaktorDerPumpe(const CVDI4650Werte& w)
{
    const float cop = w.typ == kVDI4650Sole ? w.cop2 : w.cop3;
    if (!(w.heizleistungKW > 0.0f) || !(cop > 0.0f))
        return StandardFaktor(w);
    return 1.0f + (static_cast<float>(w.pumpeW) / 1000.0f) / (w.heizleistungKW / cop);
}

// The heat pump's COP at a test point: from its table, else from its model
// without correction. A reference record (the "_VDI4650" twin) has only its
// table; a point it lacks keeps 1.0.
float Leistungszahl(CWPumpe2& wpumpe, float quellTempC, bool referenz)
{
    float cop = 1.0f;
    if (wpumpe.getTabellenLeistungszahl(quellTempC, kPruefVorlaufC, cop))
        return cop;
    if (referenz)
        return 1.0f;
    return wpumpe.GetLeistungszahlOhneKorr(quellTempC, kPruefVorlaufC);
}

// The heating output at the rating point (kW): from the table, else the
// heat pump's own rating; a reference record without the row gives 1.0.
float NennLeistung(CWPumpe2& wpumpe, bool referenz)
{
    float leistungKW = 0.0f;
    if (wpumpe.getTabellenWert(1, static_cast<float>(wpumpe.getAPQ()), wpumpe.getAPV(), leistungKW))
        return leistungKW;
    return referenz ? 1.0f : wpumpe.getTHL();
}

} // namespace

CVDI4650Cops CopsNachTyp(CWPumpe2& wpumpe, int typ)
{
    const bool referenz = VDI4650::NutztReferenzWP(typ, wpumpe.istInverterWP());
    CWPumpe2 twin;
    CWPumpe2* quelle = &wpumpe;
    if (referenz) {
        CKVXdatenProvider::get().fill(twin, VDI4650::ReferenzWPName(wpumpe.GetName()));
        quelle = &twin;
    }
    CVDI4650Cops c;
    switch (typ) {
    case kVDI4650Luft:
        c.cop1 = Leistungszahl(*quelle, -7.0f, referenz);
        c.cop2 = Leistungszahl(*quelle, 2.0f, referenz);
        c.cop3 = Leistungszahl(*quelle, 10.0f, referenz);
        break;
    case kVDI4650Sole:
        c.cop2 = Leistungszahl(*quelle, 0.0f, referenz);
        break;
    case kVDI4650Wasser:
        c.cop3 = Leistungszahl(*quelle, 10.0f, referenz);
        break;
    case kVDI4650Direktverdampfung:
        c.cop2 = Leistungszahl(*quelle, -1.0f, referenz);
        break;
    default:
        break;
    }
    c.nennLeistungKW = NennLeistung(*quelle, referenz);
    return c;
}

bool UebernimmWPDaten(CVDI4650Werte& w, bool& natKnopf)
{
    if (w.wpName.m_str.empty())
        return true;
    CWPumpe2 wpumpe;
    CKVXdatenProvider::get().fill(wpumpe, w.wpName);
    wpumpe.SetAnzahl(w.anzahl);
    // A project's type and exchanger stand as the document formed them from
    // the heat pump and its source (a water heat pump on the source's
    // intermediate exchanger is rated as brine), so that the dialog rates the
    // project as the document does; without a project the heat pump says.
    if (!w.mitProjekt) {
        int typ = IntWert(wpumpe.get(idMedienTyp));
        w.zwischenWT = false;
        if (typ == kVDI4650Wasser && COstrevikDaten::istSoleWPmitZWT(w.wpName)) {
            typ = kVDI4650Sole;
            w.zwischenWT = true;
        }
        w.typ = typ;
    }
    const int typ = w.typ;
    if (!w.mitProjekt)
        w.pumpeW = UIntWert(wpumpe.get(idLeistungSP));
    const CVDI4650Cops cops = CopsNachTyp(wpumpe, typ);
    natKnopf = !VDI4650::NutztReferenzWP(typ, wpumpe.istInverterWP());
    w.cop1 = RundeAufStellen(cops.cop1, 2);
    w.cop2 = RundeAufStellen(cops.cop2, 2);
    w.cop3 = RundeAufStellen(cops.cop3, 2);
    w.cop4 = RundeAufStellen(w.cop4, 2);
    w.heizleistungKW = RundeAufStellen(cops.nennLeistungKW, 1);
    w.dTPruef = RundeAufStellen(FloatWert(wpumpe.get(idTempDiffVerfluess)), 0);
    if (!VDI4650::AktuellerModus().erweitert && !VDI4650::IstDeltaTPruefungGueltig(w.dTPruef))
        w.dTPruef = kStandardSpreizungK;
    VDI4650::SetMitZwischenWT(w.typ == kVDI4650Sole && w.zwischenWT);
    return true;
}

std::vector<CKVXString> AngeboteneWPumpen(const CKVXStringArray& namen)
{
    std::vector<CKVXString> angeboten;
    for (const std::u16string& name : namen.items())
        if (!IstKeinKandidat(CKVXString(name)))
            angeboten.emplace_back(name);
    return angeboten;
}

CKVXString ErsteSoleWPumpe(const std::vector<CKVXString>& namen)
{
    CKVXString gewaehlt;
    for (const CKVXString& name : namen) {
        CWPumpe2 wpumpe;
        CKVXdatenProvider::get().fill(wpumpe, name);
        gewaehlt = name;
        if (IntWert(wpumpe.get(idMedienTyp)) == kVDI4650Sole)
            break;
    }
    return gewaehlt;
}

int RundeNormAussenTemp(int t)
{
    if (t > -10)
        return -10;
    if (t < -24)
        return -24;
    // Odd degrees go to the colder even one.
    return t % 2 == 0 ? t : t - 1;
}

int Tabelle4NormAussenTemp(int natC, bool polnisch)
{
    const int t = RundeNormAussenTemp(natC);
    if (!polnisch)
        return t;
    if (t < -20)
        return -16;
    if (t < -18)
        return -14;
    if (t < -16)
        return -12;
    if (t == -16)
        return -10;
    return t;
}

bool IstPolnischeNormAussenTemp(int natC, const CKVXString& ort)
{
    if (AktuellerMarkt() != EMarkt::Polen)
        return false;
    const int t = RundeNormAussenTemp(natC);
    if (t > kNatPolnischWaermste)
        return false;
    if (t < kNatPolnischWaermste)
        return true;
    return CKVXdatenProvider::get().getLandKuerzel(ort).m_str == u"PL";
}

int RundeHeizgrenze(int t)
{
    if (t <= 11)
        return 10;
    if (t <= 13)
        return 12;
    return 15;
}

int RundeBivalenz(float t)
{
    const int ganz = static_cast<int>(std::lround(t));
    return std::clamp(ganz, -10, 2);
}

bool Normalisiere(CVDI4650Werte& w)
{
    const VDI4650Modus modus = VDI4650::AktuellerModus();
    if (!modus.erweitert) {
        if (!VDI4650::IstDeltaTPruefungGueltig(w.dTPruef))
            w.dTPruef = kStandardSpreizungK;
        if (!VDI4650::IstDeltaTBetriebGueltig(w.dTBetrieb))
            w.dTBetrieb = kStandardSpreizungK;
        if (!VDI4650::IstVorlaufTempGueltig(w.vorlaufC, 0.0f, modus))
            w.vorlaufC = kStandardVorlaufC;
    }
    w.heizgrenzeC = RundeHeizgrenze(w.heizgrenzeC);
    w.bivalenzC = std::clamp(w.bivalenzC, -10, 2);
    w.natC = RundeNormAussenTemp(w.natC);
    w.pumpenfaktor = Pumpenfaktor(w);
    return VDI4650::IstNormAussenTempGueltigInt(w.natC);
}

float TabellenQuellTemp(const CVDI4650Werte& w)
{
    if (w.zwischenWT && IstSoleOderWasser(w.typ))
        return w.quellTempC - kZwischenWTVerlustK;
    return w.quellTempC;
}

float Pumpenfaktor(const CVDI4650Werte& w)
{
    if (!IstSoleOderWasser(w.typ))
        return 1.0f;
    return Gerundet(w.vorplanung ? StandardFaktor(w) : FaktorDerPumpe(w));
}

float AktualisierterPumpenfaktor(const CVDI4650Werte& w)
{
    if (!IstSoleOderWasser(w.typ))
        return Gerundet(w.pumpenfaktor);
    return Pumpenfaktor(w);
}

float NormPumpenfaktor(const CVDI4650Werte& w)
{
    return IstSoleOderWasser(w.typ) ? Gerundet(StandardFaktor(w)) : 1.0f;
}

float ProjektPumpenfaktor(const CVDI4650Werte& w)
{
    return IstSoleOderWasser(w.typ) ? Gerundet(FaktorDerPumpe(w)) : -1.0f;
}

std::vector<unsigned int> Pruefe(const CVDI4650Werte& w)
{
    std::vector<unsigned int> texte;
    if (!VDI4650::IstHeizleistungGueltig(w.heizleistungKW))
        texte.push_back(kTextHeizleistung);
    if (!VDI4650::IstDeltaTPruefungGueltig(w.dTPruef))
        texte.push_back(kTextSpreizungPruef);
    if (!VDI4650::IstDeltaTBetriebGueltig(w.dTBetrieb))
        texte.push_back(kTextSpreizungBetrieb);
    if (!VDI4650::IstVorlaufTempGueltig(w.vorlaufC, 0.0f))
        texte.push_back(kTextVorlauf);
    const float s = TabellenQuellTemp(w);
    switch (w.typ) {
    case kVDI4650Sole:
        if (!VDI4650::IstSoleTempGueltig(s, true))
            texte.push_back(w.zwischenWT ? kTextWasser : kTextSole);
        break;
    case kVDI4650Direktverdampfung:
        if (!VDI4650::IstSoleTempGueltig(w.quellTempC, false))
            texte.push_back(kTextErdreich);
        break;
    case kVDI4650Wasser:
        if (!VDI4650::IstWasserTempGueltig(s))
            texte.push_back(kTextWasser);
        break;
    default:
        break;
    }
    return texte;
}

CVDI4650Faktoren Berechne(CVDI4650Werte& w)
{
    CVDI4650Faktoren f;
    f.kfDeltaTHeizung = VDI4650::getKfDeltaT(w.dTPruef, w.dTBetrieb);
    const float s = TabellenQuellTemp(w);
    const float tv = w.vorlaufC;
    const float pf = w.pumpenfaktor;
    const bool wwWP = w.ww == kWWDurchWP;
    switch (w.typ) {
    case kVDI4650Sole:
        f.kfDeltaTWW = VDI4650::getKfDeltaT(w.dTPruef, kWWSpreizungSoleK);
        f.kfSoleHeizung = VDI4650::getKfSoleHeizung(s, tv);
        f.kfSoleWW = VDI4650::getKfSoleWarmwasser(s);
        f.jazHeizung = VDI4650::BerechneJAZHeizungSole(w.cop2, w.dTPruef, w.dTBetrieb, s, tv, pf);
        if (wwWP)
            f.jazWW = VDI4650::BerechneJAZWarmwasserSole(w.cop2, w.dTPruef, s, tv, pf);
        break;
    case kVDI4650Wasser:
        f.kfDeltaTWW = VDI4650::getKfDeltaT(w.dTPruef, kWWSpreizungSoleK);
        f.kfWasserHeizung = VDI4650::getKfWasserHeizung(s, tv);
        f.kfWasserWW = VDI4650::getKfWasserWarmwasser(s);
        f.jazHeizung = VDI4650::BerechneJAZHeizungWasser(w.cop3, w.dTPruef, w.dTBetrieb, s, tv, pf);
        if (wwWP)
            f.jazWW = VDI4650::BerechneJAZWarmwasserWasser(w.cop3, w.dTPruef, s, tv, pf);
        break;
    case kVDI4650Luft: {
        f.kfDeltaTWW = VDI4650::getKfDeltaT(w.dTPruef, kWWSpreizungLuftK);
        const int nat = Tabelle4NormAussenTemp(w.natC, w.natPolnisch);
        VDI4650::getKfTabelle4(w.heizgrenzeC, static_cast<float>(nat), tv, w.cop1, w.cop2, w.cop3, w.dTPruef,
                               w.dTBetrieb, f.w1, f.w2, f.w3);
        f.jazHeizung = VDI4650::BerechneJAZHeizungLuft(w.cop1, w.cop2, w.cop3, w.heizgrenzeC, w.dTPruef,
                                                       w.dTBetrieb, tv, static_cast<float>(nat));
        if (wwWP)
            f.jazWW =
                VDI4650::BerechneJAZWarmwasserLuft(w.cop1, w.cop2, w.cop3, w.heizgrenzeC, w.dTPruef, tv, nat);
        break;
    }
    case kVDI4650Direktverdampfung:
        f.kfDeltaTWW = VDI4650::getKfDeltaT(w.dTPruef, kWWSpreizungSoleK);
        f.kfSoleHeizung = VDI4650::getKfSoleHeizung(w.quellTempC, tv);
        f.kfSoleWW = VDI4650::getKfSoleWarmwasser(w.quellTempC);
        f.jazHeizung = VDI4650::BerechneJAZHeizungDV(w.cop2, w.dTPruef, w.dTBetrieb, w.quellTempC, tv, pf);
        if (wwWP)
            f.jazWW = VDI4650::BerechneJAZWarmwasserDV(w.cop2, w.dTPruef, w.quellTempC, tv, pf);
        break;
    default:
        break;
    }
    if (w.ww == kWWDurchWWWP) {
        f.kfWwWP = VDI4650::FaktorWwWP(w.wwPruefTempC);
        if (w.mitProjekt) {
            f.jazWW = w.wwJazProjekt;
            w.cop4 = VDI4650::LeistungszahlAusJAZWwWP(w.wwJazProjekt, w.wwPruefTempC);
        } else {
            f.jazWW = VDI4650::JAZausLeistungszahlWwWP(w.cop4, w.wwPruefTempC);
        }
    }
    const float biv = static_cast<float>(w.bivalenzC);
    f.wpAnteil = VDI4650::getKfTabelle8(biv, w.betrieb);
    f.jazGesamt =
        VDI4650::BerechneJAZGesamt(f.jazHeizung, f.jazWW, biv, w.betrieb, w.ww, w.heizAnteilProzent);
    return f;
}

CVDI4650Bereiche Bereiche(const CVDI4650Werte& w)
{
    CVDI4650Bereiche b;
    const float s = TabellenQuellTemp(w);
    const bool vorlauf = VDI4650::IstVorlaufTempGueltig(w.vorlaufC, 0.0f);
    const bool soleTabelle = w.typ == kVDI4650Sole || w.typ == kVDI4650Direktverdampfung;
    b.spreizung =
        VDI4650::IstDeltaTPruefungGueltig(w.dTPruef) && VDI4650::IstDeltaTBetriebGueltig(w.dTBetrieb);
    if (soleTabelle) {
        b.soleHeizung = VDI4650::IstSoleTempGueltig(s, true) && vorlauf;
        b.soleWW = VDI4650::IstSoleTempGueltig(s, true);
    }
    if (w.typ == kVDI4650Wasser) {
        b.wasserHeizung = VDI4650::IstWasserTempGueltig(s) && vorlauf;
        b.wasserWW = VDI4650::IstWasserTempGueltig(s);
    }
    if (w.typ == kVDI4650Luft)
        b.luftHeizung = VDI4650::IstHeizgrenzeGueltig(w.heizgrenzeC) &&
                        VDI4650::IstNormAussenTempGueltigInt(w.natC) && vorlauf;
    b.tabelle8 =
        w.betrieb == kMonovalent || VDI4650::IstBivalenzpunktGueltig(static_cast<float>(w.bivalenzC));
    return b;
}

float WPAnteilGesamt(const CVDI4650Werte& w, const CVDI4650Faktoren& f)
{
    // Hot water made electrically is heat the heat pump does not make: its
    // share shrinks to the heating's part, as the total's formula takes it.
    return VDI4650::WPAnteilGesamt(f.wpAnteil, w.betrieb, w.ww, w.heizAnteilProzent);
}

CKVXString GesamtHinweis(const CVDI4650Werte& w, const CVDI4650Faktoren& f)
{
    // Compared as the dialog shows them: a total that reads the same as a
    // part is not below it.
    const auto gezeigt = [](float jaz) { return RundeAufStellen(jaz, 2); };
    // The hot water's part, where the total counts it.
    const bool mitWW = VDI4650::ZaehltWarmwasser(w.ww, f.jazWW);
    float kleinsterTeil = gezeigt(f.jazHeizung);
    if (mitWW)
        kleinsterTeil = std::min(kleinsterTeil, gezeigt(f.jazWW));
    const float anteil = WPAnteilGesamt(w, f);
    if (!(gezeigt(f.jazGesamt) < kleinsterTeil) || !(anteil < 1.0f))
        return CKVXString();

    // The rest of the heat: the heating rod's below the bivalence point of a
    // monoenergetic mode, and hot water made electrically.
    const bool stab = f.wpAnteil < 1.0f;
    const bool wwElektrisch = w.ww == kWWElektrisch && w.betrieb != kMonovalent;
    CKVXString rest;
    if (stab && wwElektrisch)
        rest.Format(kTextRestUnd, CKVXString(kTextRestHeizstab, nullptr), CKVXString(kTextRestWW, nullptr));
    else
        rest = CKVXString(stab ? kTextRestHeizstab : kTextRestWW, nullptr);
    const double anteilProzent = static_cast<double>(anteil) * 100.0;
    CKVXString hinweis;
    hinweis.Format(mitWW ? kTextGesamtUnterTeilen : kTextGesamtUnterHeizung, anteilProzent,
                   static_cast<double>(anteil), 100.0 - anteilProzent, rest);
    return hinweis;
}

CVDIoptBivalenz BivalenzVorschlag(const CVDI4650Werte& w, const CVDIoptProjekt& projekt)
{
    CVDIoptBivalenz b;
    if (!w.mitProjekt || (w.betrieb != 0 && w.betrieb != 3 && w.betrieb != 5))
        return b;
    float wwLeistungKW = 0.0f;
    if (w.ww == kWWDurchWP) {
        const float freieStunden = 24.0f - projekt.sperrStunden;
        if (!(freieStunden > 0.0f)) {
            b.meldung = kTextSperreGanzerTag;
            return b;
        }
        const float tagesBedarfKWh = projekt.wwJanuarKWh / 30.0f;
        wwLeistungKW = tagesBedarfKWh / 24.0f * 24.0f / freieStunden;
    }
    const float last = projekt.normWaermeBedarfKW + wwLeistungKW;
    if (!(last > 0.0f))
        return b;
    const float anteil = w.leistungAuslegungKW / last;
    b.gilt = true;
    b.anteilProzent = anteil * 100.0f;
    b.bivalenzC = VDI4650::GetBivalenzpunkt(anteil);
    return b;
}

CVDIoptAnzeige Vorschlaege(const CVDI4650Werte& w, const CVDIoptBivalenz& bivalenz, bool zwischenWT)
{
    CVDIoptAnzeige a;
    a.typ = w.typ;
    a.quellTempC = w.quellTempC;
    a.pumpenfaktor = w.pumpenfaktor;
    a.betrieb = w.betrieb;
    a.tabelle8 = bivalenz.gilt;
    a.anteilProzent = bivalenz.gilt ? bivalenz.anteilProzent : 0.0f;
    a.bivalenzVorschlagC = bivalenz.gilt ? bivalenz.bivalenzC : 0;
    a.bivalenzAktuellC = w.bivalenzC;
    a.normPumpenfaktor = NormPumpenfaktor(w);
    a.projektPumpenfaktor = ProjektPumpenfaktor(w);
    a.vorplanung = w.vorplanung;
    a.zwischenWT = zwischenWT;
    return a;
}

unsigned int PumpenHinweis(const CVDIoptAnzeige& a)
{
    // Without a source pump (factor -1) there is nothing to compare.
    if (a.projektPumpenfaktor < 0.0f)
        return 0;
    if (a.vorplanung)
        return a.normPumpenfaktor <= a.projektPumpenfaktor ? kHinweisKleinerePumpe : kHinweisOhneVorplanung;
    return a.projektPumpenfaktor <= a.normPumpenfaktor ? kHinweisKleinerePumpe : kHinweisPumpeTauschen;
}

std::vector<unsigned int> ModusHinweise(int betrieb)
{
    std::vector<unsigned int> texte;
    const bool monoOderBiParallel = betrieb == 1 || betrieb == 2;
    if (monoOderBiParallel)
        texte.push_back(5877);
    if (betrieb == 3)
        texte.push_back(5900);
    if (betrieb == 0 || betrieb == 5)
        texte.push_back(5888);
    if (betrieb == 5)
        texte.push_back(5889);
    if (monoOderBiParallel)
        texte.push_back(5890);
    return texte;
}

int EmpfohleneQuellTemp(int typ, bool flachKollektor)
{
    return VDI4650::GetPruefQuellenTemp(typ, flachKollektor);
}

} // namespace VDI4650Dialog
