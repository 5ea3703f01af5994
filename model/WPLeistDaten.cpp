// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WPLeistDaten.h"

#include "model/KomponentenHilfen.h"
#include "model/MedienTyp.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr float kGesetzt = 0.01f;

bool gesetzt(float wert)
{
    return wert > kGesetzt;
}

// A quotient of powers; a result a float cannot hold (absurd stored values)
// gives 0 rather than infinity.
float teile(float zaehler, float nenner)
{
    const double q = static_cast<double>(zaehler) / static_cast<double>(nenner);
    return std::isfinite(q) && std::fabs(q) <= FLT_MAX ? static_cast<float>(q) : 0.0f;
}

struct Satz
{
    float& heiz;
    float& el;
    float& kaelte;
    float& cop;
};

// The completion of one flow-temperature set; c is the share of the electric
// power that reaches the heating water (1.0 for direct evaporation). The
// values are computed in single precision as the row holds them; a value that
// no float can hold (a stored COP of 1e38 times 5 kW) is wrong data, text 3105:
// the row could neither be stored nor read back.
void ergaenzeSatz(Satz s, int medienTyp)
{
    const bool luft = medienTyp == Zahl(TMedienTyp::Luft) || medienTyp == Zahl(TMedienTyp::Abluft);
    const float c = (medienTyp == Zahl(TMedienTyp::Direktverdampfung) || medienTyp == 5) ? 1.0f : 0.96f;
    if (s.heiz < kGesetzt) {
        if (gesetzt(s.cop) && gesetzt(s.el))
            s.heiz = s.cop * s.el;
        if (gesetzt(s.el)) {
            if (luft)
                s.heiz = c * s.el + (s.cop / c - 1.0f) * c * s.el;
            else if (gesetzt(s.kaelte))
                s.heiz = c * s.el + s.kaelte;
        }
    }
    if (gesetzt(s.heiz)) {
        if (gesetzt(s.cop) && s.el < kGesetzt)
            s.el = s.heiz / s.cop;
        else if (s.cop < kGesetzt && gesetzt(s.el))
            s.cop = s.heiz / s.el;
        if (gesetzt(s.el) && (luft || s.kaelte < kGesetzt))
            s.kaelte = s.heiz - c * s.el;
        if (gesetzt(s.kaelte) && s.el < kGesetzt)
            s.el = (s.heiz - s.kaelte) / c;
    }
    const float werte[] = {s.heiz, s.el, s.kaelte, s.cop};
    PruefeEndlich(werte, u"CWPLeistDaten::ErgaenzeWerte");
}

bool istLuft(int medienTyp)
{
    return medienTyp == Zahl(TMedienTyp::Luft) || medienTyp == Zahl(TMedienTyp::Abluft);
}

// The share of the electric power that reaches the heating water, as in the
// completion.
double anteilEl(int medienTyp)
{
    return (medienTyp == Zahl(TMedienTyp::Direktverdampfung) || medienTyp == 5) ? 1.0 : 0.96;
}

using SatzWerte = std::array<double, 4>;

// The range of f over the box of the values at the indices, each widened by
// the leeway on both sides. Every relation used here is monotone in each of
// its values on its own, so its extremes lie on the box's corners.
template <class F>
std::pair<double, double> bereich(const SatzWerte& w, double spiel, std::initializer_list<int> indizes, F f)
{
    double unten = std::numeric_limits<double>::infinity();
    double oben = -unten;
    const unsigned int ecken = 1u << indizes.size();
    for (unsigned int ecke = 0; ecke < ecken; ++ecke) {
        SatzWerte e = w;
        unsigned int bit = 0;
        for (const int i : indizes)
            e[static_cast<std::size_t>(i)] += ((ecke >> bit++) & 1u) ? spiel : -spiel;
        const double r = f(e);
        unten = std::min(unten, r);
        oben = std::max(oben, r);
    }
    return {unten, oben};
}

// Whether the typed values of a set can be one heat pump's: heating output
// = COP x electric power and, where the type has a source column, source
// power = heating output - c x electric power, each typed value anywhere
// within its leeway.
bool stimmtUeberein(const SatzWerte& w, const std::array<bool, 4>& gegeben, double spiel, double c, bool luft)
{
    const auto passt = [&](int y, std::initializer_list<int> x, auto f) {
        const auto [unten, oben] = bereich(w, spiel, x, f);
        const double wert = w[static_cast<std::size_t>(y)];
        return wert + spiel >= unten && wert - spiel <= oben;
    };
    const auto g = [&](int i) { return gegeben[static_cast<std::size_t>(i)]; };
    bool stimmt = true;
    if (g(kWPHeiz) && g(kWPEl) && g(kWPCop))
        stimmt = stimmt &&
                 passt(kWPHeiz, {kWPEl, kWPCop}, [](const SatzWerte& e) { return e[kWPCop] * e[kWPEl]; });
    if (!luft && g(kWPKaelte)) {
        if (g(kWPHeiz) && g(kWPEl))
            stimmt = stimmt && passt(kWPKaelte, {kWPHeiz, kWPEl},
                                     [c](const SatzWerte& e) { return e[kWPHeiz] - c * e[kWPEl]; });
        else if (g(kWPHeiz) && g(kWPCop))
            stimmt = stimmt && passt(kWPKaelte, {kWPHeiz, kWPCop},
                                     [c](const SatzWerte& e) { return e[kWPHeiz] * (1.0 - c / e[kWPCop]); });
        else if (g(kWPEl) && g(kWPCop))
            stimmt = stimmt && passt(kWPKaelte, {kWPEl, kWPCop},
                                     [c](const SatzWerte& e) { return e[kWPEl] * (e[kWPCop] - c); });
    }
    return stimmt;
}

struct Abgleich
{
    bool widerspruch = false;
    int nichtPositiv = -1;
    // The typed values that are set, those the row takes as given.
    std::array<bool, 4> gegeben{};
    SatzWerte werte{};
};

// One set after an edit (see CWPLeistDaten::GleicheEingabeAb).
Abgleich gleicheSatzAb(const SatzWerte& alt, std::array<bool, 4> getippt, double spiel, int medienTyp)
{
    Abgleich a;
    a.werte = alt;
    const bool luft = istLuft(medienTyp);
    const double c = anteilEl(medienTyp);
    // An air unit's source power is derived, whatever its cell holds.
    if (luft)
        getippt[kWPKaelte] = false;
    if (std::none_of(getippt.begin(), getippt.end(), [](bool b) { return b; }))
        return a;
    SatzWerte& w = a.werte;
    int anzahl = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!getippt[i])
            continue;
        if (w[i] > kGesetzt) {
            a.gegeben[i] = true;
            ++anzahl;
        } else {
            w[i] = 0.0;
        }
    }
    if (anzahl >= 3 && !stimmtUeberein(w, a.gegeben, spiel, c, luft)) {
        a.widerspruch = true;
        return a;
    }
    // The two values the others follow from: the typed ones first, then the
    // untyped ones that are set, each in the order heating output, electric
    // power, COP, source power.
    constexpr int kReihenfolge[] = {kWPHeiz, kWPEl, kWPCop, kWPKaelte};
    std::array<bool, 4> imPaar{};
    int imPaarAnzahl = 0;
    for (const bool ausEingabe : {true, false}) {
        for (const int i : kReihenfolge) {
            const auto u = static_cast<std::size_t>(i);
            if (imPaarAnzahl == 2 || (luft && i == kWPKaelte))
                continue;
            const bool nimm = ausEingabe ? a.gegeben[u] : (!getippt[u] && w[u] > kGesetzt);
            if (nimm) {
                imPaar[u] = true;
                ++imPaarAnzahl;
            }
        }
    }
    // Fewer than two: nothing to derive, the emptied values stay missing.
    if (imPaarAnzahl < 2)
        return a;
    const auto p = [&](int i) { return imPaar[static_cast<std::size_t>(i)]; };
    double heiz = w[kWPHeiz];
    double el = w[kWPEl];
    // Heating output and electric power in the pair are kept as they are.
    if (p(kWPHeiz) && p(kWPCop)) {
        el = heiz / w[kWPCop];
    } else if (p(kWPHeiz) && p(kWPKaelte)) {
        el = (heiz - w[kWPKaelte]) / c;
    } else if (p(kWPEl) && p(kWPCop)) {
        heiz = w[kWPCop] * el;
    } else if (p(kWPEl) && p(kWPKaelte)) {
        heiz = w[kWPKaelte] + c * el;
    } else if (p(kWPCop) && p(kWPKaelte)) {
        // Source power = electric power x (COP - c).
        el = w[kWPKaelte] / (w[kWPCop] - c);
        heiz = w[kWPCop] * el;
    }
    SatzWerte neu = w;
    neu[kWPHeiz] = heiz;
    neu[kWPEl] = el;
    const auto abgeleitet = [&](int i) {
        const auto u = static_cast<std::size_t>(i);
        return !imPaar[u] && !a.gegeben[u];
    };
    if (abgeleitet(kWPCop))
        neu[kWPCop] = heiz / el;
    if (abgeleitet(kWPKaelte) || luft)
        neu[kWPKaelte] = heiz - c * el;
    // The electric power first: the others are computed from it.
    for (const int i : {kWPEl, kWPHeiz, kWPCop, kWPKaelte}) {
        const auto u = static_cast<std::size_t>(i);
        if (!abgeleitet(i))
            continue;
        // A float must hold it, and it must be set, except an air unit's
        // source power, which nothing reads.
        const bool haltbar = std::isfinite(neu[u]) && std::fabs(neu[u]) <= FLT_MAX;
        if (!haltbar || (!(luft && i == kWPKaelte) && neu[u] <= kGesetzt)) {
            a.widerspruch = true;
            a.nichtPositiv = i;
            return a;
        }
    }
    a.werte = neu;
    return a;
}

} // namespace

CWPLeistDaten::CWPLeistDaten() = default;

CWPLeistDaten::CWPLeistDaten(const CWPLeistDaten& other) = default;

CWPLeistDaten& CWPLeistDaten::operator=(const CWPLeistDaten& other) = default;

CWPLeistDaten::CWPLeistDaten(float quellTempC, float heizLeistung35KW, float heizLeistung2KW,
                             float elLeistung35KW, float elLeistung2KW, float kaelteLeistung35KW,
                             float kaelteLeistung2KW, float vorlaufTemp2C, float maxVorlaufTempC,
                             float leistungszahl35, float leistungszahl2, float stufe)
    : m_fQuellTemp(quellTempC), m_fHeizLeistung35(heizLeistung35KW), m_fHeizLeistung2(heizLeistung2KW),
      m_fElLeistung35(elLeistung35KW), m_fElLeistung2(elLeistung2KW), m_fKaelteLeistung35(kaelteLeistung35KW),
      m_fKaelteLeistung2(kaelteLeistung2KW), m_fVorlaufTemp2(vorlaufTemp2C),
      m_fMaxVorlaufTemp(maxVorlaufTempC), m_fStufe(stufe), m_fLeistungszahl35(leistungszahl35),
      m_fLeistungszahl2(leistungszahl2)
{}

CWPLeistDaten::CWPLeistDaten(const CKVXString& gespeicherterText)
{
    LeseKlartext(CKVXString::DeCode(gespeicherterText).m_str);
}

void CWPLeistDaten::LeseKlartext(std::u16string text)
{
    const std::u16string& trenner = kstrLeistDatenTrenner.m_str;
    std::size_t anzahlTrenner = 0;
    for (std::size_t pos = text.find(trenner); pos != std::u16string::npos;
         pos = text.find(trenner, pos + trenner.size()))
        ++anzahlTrenner;
    // Older rows were stored without the two COP fields in front.
    if (!text.empty() && anzahlTrenner <= 10) {
        CKVXString vorn;
        vorn.Format(u"0.0%s0.0%s", kstrLeistDatenTrenner, kstrLeistDatenTrenner);
        text = vorn.m_str + text;
    }

    float* const ziele[12] = {&m_fLeistungszahl35, &m_fLeistungszahl2,   &m_fQuellTemp,
                              &m_fHeizLeistung35,  &m_fHeizLeistung2,    &m_fElLeistung35,
                              &m_fElLeistung2,     &m_fKaelteLeistung35, &m_fKaelteLeistung2,
                              &m_fVorlaufTemp2,    &m_fMaxVorlaufTemp,   &m_fStufe};
    std::size_t anfang = 0;
    for (float* ziel : ziele) {
        const std::size_t pos = text.find(trenner, anfang);
        if (pos == std::u16string::npos)
            break;
        // A field without a number, or one beyond a float, reads as 0, as a missing one.
        *ziel = LeseFloat(std::u16string_view(text).substr(anfang, pos - anfang)).oder(0.0f);
        anfang = pos + trenner.size();
    }

    if (m_fLeistungszahl35 < 0.1f && gesetzt(m_fElLeistung35))
        m_fLeistungszahl35 = teile(m_fHeizLeistung35, m_fElLeistung35);
    if (m_fLeistungszahl2 < 0.1f && gesetzt(m_fElLeistung2))
        m_fLeistungszahl2 = teile(m_fHeizLeistung2, m_fElLeistung2);
}

CWPLeistDaten::~CWPLeistDaten() = default;

bool CWPLeistDaten::IstGueltig(bool istInverter, int medienTyp) const
{
    bool gueltig = gesetzt(m_fElLeistung35) && gesetzt(m_fElLeistung2) && gesetzt(m_fLeistungszahl35) &&
                   gesetzt(m_fLeistungszahl2) && gesetzt(m_fVorlaufTemp2) && gesetzt(m_fMaxVorlaufTemp);
    if (medienTyp != 5)
        gueltig = gueltig && gesetzt(m_fHeizLeistung35) && gesetzt(m_fHeizLeistung2);
    if (medienTyp != Zahl(TMedienTyp::Luft) && medienTyp != Zahl(TMedienTyp::Abluft))
        gueltig = gueltig && gesetzt(m_fKaelteLeistung35) && gesetzt(m_fKaelteLeistung2);
    if (istInverter)
        gueltig = gueltig && gesetzt(m_fStufe);
    return gueltig;
}

bool CWPLeistDaten::ErgaenzeWerte(int medienTyp, bool istInverter)
{
    if (IstGueltig(istInverter, medienTyp))
        return true;
    ergaenzeSatz({m_fHeizLeistung35, m_fElLeistung35, m_fKaelteLeistung35, m_fLeistungszahl35}, medienTyp);
    if (IstGueltig(istInverter, medienTyp))
        return true;
    ergaenzeSatz({m_fHeizLeistung2, m_fElLeistung2, m_fKaelteLeistung2, m_fLeistungszahl2}, medienTyp);
    return IstGueltig(istInverter, medienTyp);
}

SWPWiderspruch CWPLeistDaten::GleicheEingabeAb(int medienTyp, const SWPEingabe& eingabe)
{
    // The stored text keeps three decimals: no leeway below half of its last.
    const double spiel = std::max(static_cast<double>(eingabe.spiel), 0.0005);
    std::array<float*, 4> saetze[2] = {
        {&m_fHeizLeistung35, &m_fElLeistung35, &m_fKaelteLeistung35, &m_fLeistungszahl35},
        {&m_fHeizLeistung2, &m_fElLeistung2, &m_fKaelteLeistung2, &m_fLeistungszahl2}};
    SatzWerte neu[2];
    for (std::size_t satz = 0; satz < 2; ++satz) {
        SatzWerte alt;
        for (std::size_t i = 0; i < 4; ++i)
            alt[i] = static_cast<double>(*saetze[satz][i]);
        const Abgleich a = gleicheSatzAb(alt, eingabe.getippt[satz], spiel, medienTyp);
        if (a.widerspruch)
            return {static_cast<int>(satz), a.gegeben, a.nichtPositiv};
        neu[satz] = a.werte;
    }
    for (std::size_t satz = 0; satz < 2; ++satz)
        for (std::size_t i = 0; i < 4; ++i)
            *saetze[satz][i] = static_cast<float>(neu[satz][i]);
    return {};
}

bool CWPLeistDaten::PruefeVollstaendigkeit(int medienTyp, bool istInverter) const
{
    static_cast<void>(IstGueltig(istInverter, medienTyp));
    return true;
}

std::u16string CWPLeistDaten::Klartext() const
{
    // Source temperature, flow temperatures and step are whole numbers in the
    // stored form; a fraction there is rounded away.
    CKVXString text;
    text.Format(u"%.3f%s%.3f%s%.0f%s%.3f%s%.3f%s%.3f%s%.3f%s%.3f%s%.3f%s%.0f%s%.0f%s%.0f%s",
                m_fLeistungszahl35, kstrLeistDatenTrenner, m_fLeistungszahl2, kstrLeistDatenTrenner,
                m_fQuellTemp, kstrLeistDatenTrenner, m_fHeizLeistung35, kstrLeistDatenTrenner,
                m_fHeizLeistung2, kstrLeistDatenTrenner, m_fElLeistung35, kstrLeistDatenTrenner,
                m_fElLeistung2, kstrLeistDatenTrenner, m_fKaelteLeistung35, kstrLeistDatenTrenner,
                m_fKaelteLeistung2, kstrLeistDatenTrenner, m_fVorlaufTemp2, kstrLeistDatenTrenner,
                m_fMaxVorlaufTemp, kstrLeistDatenTrenner, m_fStufe, kstrLeistDatenTrenner);
    return std::move(text.m_str);
}

void CWPLeistDaten::GetDatenString(CKVXString& out) const
{
    // What is stored is the row as a reader gets it back, so that saving a
    // row that was read stores the same text again: a reader takes "-0" and
    // what is no finite number as 0, and replaces a COP below 0.1 by the
    // quotient of the heating and electric power as stored (heating 0.0004 kW
    // is stored as 0.000, so a COP of 0.02 with it is stored as 0.000).
    CWPLeistDaten gelesen;
    gelesen.LeseKlartext(Klartext());
    out = CKVXString::EnCode(CKVXString(gelesen.Klartext()));
}

float GetLeistungszahl35(const CWPLeistDaten& row)
{
    return row.GetLeistungszahl35();
}

float GetLeistungszahl2(const CWPLeistDaten& row)
{
    return row.GetLeistungszahl2();
}

void CWPDatenArray::DeleteAll()
{
    DeleteRows();
    m_rows.clear();
}

void CWPDatenArray::DeleteRows()
{
    for (CWPLeistDaten*& row : m_rows) {
        delete row;
        row = nullptr;
    }
}
