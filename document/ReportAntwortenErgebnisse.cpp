// SPDX-License-Identifier: GPL-3.0-or-later
// The report's answers of the yearly results (ids 556 to 656): energies,
// costs, seasonal performance factors and design values, each from one
// yearly result record of the project. Most answers are a named yearly value
// or a sum of them, or a sum of other answers; the table below says which,
// and names the function of every answer that is computed otherwise.
#include "document/ReportAntworten.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/Aufwandszahl.h"
#include "document/AuswertErgebnisse.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentKaelte.h"
#include "document/DokumentTarifAnteile.h"
#include "document/DokumentVDI4650.h"
#include "document/JahresArbeitszahl.h"
#include "document/JahresWerte.h"
#include "document/OrbentaDoc.h"
#include "engine/DimRegeln.h"
#include "model/KomponentenHilfen.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The options manager's id for a name the user gives the second heat generator; EigenerZweiterName
// reads it only when the option exists.
constexpr std::uint16_t kOptNameZET = 1300;
// Turns the solar pump's project value into yearly kWh in ErgebnisEnergiekosten: value times these
// hours over 1000, so 60 gives 60 × 2000 / 1000 = 120.
constexpr float kSolarPumpeStunden = 2000.0f;

// A min(100, x) that keeps x when x is not greater than 100; a share of
// nothing is 0.
float Prozent(float teil, float ganzes)
{
    if (ganzes == 0.0f)
        return 0.0f;
    // Teil 30 of ganzes 120 gives 25; teil 150 of 100 is cut to 100. There is no lower bound, so
    // teil -5 of 50 gives -10.
    return std::min(100.0f, 100.0f * teil / ganzes);
}

// The empty string when there is no application or the option is not set; otherwise the option's
// text. ErgebnisZweiterErzeuger passes it on to GetNameZwErzeuger.
CKVXString EigenerZweiterName()
{
    CKVXString name;
    if (IAnwendung* app = GetAnwendung(); app && app->GetOptionsManager().HasOption(kOptNameZET))
        app->GetOptionsManager().GetStringWert(kOptNameZET, name);
    return name;
}

// Used by Teil to read another answer as a number; narrows AlsZahl's result to float.
float AlsFloat(const CKVXVariant& wert)
{
    return static_cast<float>(AlsZahl(wert));
}

} // namespace

// Built once on the first call and kept for the program's life. The list is sorted by id before it
// is returned, because FindeErgebnisAntwort searches it by bisection.
const std::vector<CReportAntworten::TErgebnisAntwort>& CReportAntworten::GetErgebnisTabelle()
{
    using W = EJahresWert;
    using A = CReportAntworten;
    // Terms with a minus sign are subtracted.
    const auto minus = [](W wert) { return TJahresTerm{wert, true}; };
    // A Summe entry: the answer is Summe over these named yearly values, read from the evaluated
    // year.
    const auto summe = [](unsigned int id, std::vector<TJahresTerm> terme) {
        TErgebnisAntwort a;
        a.id = id;
        a.art = EAntwortArt::Summe;
        a.summe = std::move(terme);
        return a;
    };
    // The sum of other answers; with anteil the first as a percentage of the
    // second, at most 100.
    const auto teile = [](unsigned int id, std::vector<unsigned int> andere, bool anteil = false) {
        // Teile and Anteil entries keep only ids; the referenced answers are computed again each
        // time they are needed, through Teil.
        TErgebnisAntwort a;
        a.id = id;
        a.art = anteil ? EAntwortArt::Anteil : EAntwortArt::Teile;
        a.teile = std::move(andere);
        return a;
    };
    // ohneAuswertung makes GetReportDatenErgebnisse call f without evaluating the year, passing an
    // empty TJahresErgebnis that such functions do not read.
    const auto funktion = [](unsigned int id, TErgebnisFunktion f, bool ohneAuswertung = false) {
        TErgebnisAntwort a;
        a.id = id;
        a.art = EAntwortArt::Funktion;
        a.funktion = f;
        a.ohneAuswertung = ohneAuswertung;
        return a;
    };
    // Answered as the unsigned 0, after the year has been evaluated like any other entry.
    const auto null = [](unsigned int id) {
        TErgebnisAntwort a;
        a.id = id;
        a.art = EAntwortArt::Null;
        return a;
    };
    // A function-local static, so it is initialized once on the first call. The helper lambdas are
    // used only during that initialization.
    static const std::vector<TErgebnisAntwort> tabelle = [&] {
        // Not in id order: 634 follows 633, 653 follows 652, and the loop entries are appended at
        // the end. The sort below puts the list in order. References between entries are resolved
        // only when an answer is computed, so their order here does not matter.
        std::vector<TErgebnisAntwort> t = {
            summe(556, {{W::LaufzeitHeizung}}),
            summe(557, {{W::LaufzeitWW}}),
            summe(558, {{W::QuellEnergieHeizung}}),
            summe(559, {{W::QuellEnergieWW}}),
            summe(560, {{W::StromHeizung}}),
            summe(561, {{W::StromWW}}),
            summe(562, {{W::StromQuelle}}),
            summe(563, {{W::StromHeizpumpe}, {W::StromZirkulation}, {W::StromPufferpumpe}}),
            summe(564, {{W::ZusatzHeizung}}),
            summe(565, {{W::ZusatzWW}}),
            funktion(566, &A::ErgebnisEnergiekosten),
            funktion(567, &A::ErgebnisEnergiekosten),
            funktion(568, &A::ErgebnisEnergiekosten),
            funktion(569, &A::ErgebnisArbeitszahl),
            funktion(570, &A::ErgebnisArbeitszahl),
            funktion(571, &A::ErgebnisArbeitszahl),
            summe(572, {{W::StromAbtauen}}),
            summe(573, {{W::WaermeHeizung}, minus(W::SolarHeizung)}),
            summe(574, {{W::WaermeWW}, minus(W::SolarWW)}),
            summe(575, {{W::WaermeHeizung}}),
            summe(576, {{W::WaermeWW}}),
            summe(577, {{W::SolarHeizung}}),
            summe(578, {{W::SolarWW}}),
            summe(579, {{W::SolarErdreich}}),
            funktion(580, &A::ErgebnisEnergiekosten),
            funktion(581, &A::ErgebnisEnergiekosten),
            funktion(582, &A::ErgebnisEnergiekosten),
            funktion(583, &A::ErgebnisEnergiekosten),
            funktion(584, &A::ErgebnisAufwandszahl),
            funktion(585, &A::ErgebnisArbeitszahl),
            funktion(586, &A::ErgebnisArbeitszahl),
            funktion(587, &A::ErgebnisArbeitszahl),
            funktion(600, &A::ErgebnisEnergiekosten),
            summe(601, {{W::ZusatzStrom}}),
            null(602),
            summe(603, {{W::StromZwischenkreis}, {W::StromZusatzpumpen}}),
            null(604),
            summe(605, {{W::StromAbluft}}),
            funktion(606, &A::ErgebnisArbeitszahl),
            funktion(607, &A::ErgebnisArbeitszahl),
            summe(608, {{W::StromHeizung}, {W::StromWW}}),
            funktion(609, &A::ErgebnisAbluft),
            summe(610, {{W::SolarHeizung}, {W::SolarWW}, {W::SolarErdreich}}),
            funktion(611, &A::ErgebnisAbluft),
            summe(612, {{W::WaermeHeizung}, {W::WaermeWW}, {W::ZusatzStrom}, {W::StromAbluft}}),
            summe(613, {{W::StromHeizung}, {W::StromWW}}),
            summe(614, {{W::StromQuelle},
                        {W::StromHeizpumpe},
                        {W::StromZirkulation},
                        {W::StromZwischenkreis},
                        {W::StromZusatzpumpen},
                        {W::StromPufferpumpe}}),
            summe(615, {{W::ZusatzHeizung}, {W::ZusatzWW}}),
            funktion(616, &A::ErgebnisStromGesamt),
            funktion(617, &A::ErgebnisArbeitszahl),
            funktion(618, &A::ErgebnisArbeitszahl),
            funktion(619, &A::ErgebnisHilfsenergie),
            funktion(620, &A::ErgebnisHilfsenergie),
            funktion(621, &A::ErgebnisArbeitszahl),
            funktion(622, &A::ErgebnisArbeitszahl),
            funktion(623, &A::ErgebnisZweiterErzeuger),
            funktion(630, &A::ErgebnisUmweltenergie),
            funktion(631, &A::ErgebnisDimLeistung),
            funktion(632, &A::ErgebnisDimLeistung),
            teile(633, {632, 634}, true),
            funktion(634, &A::ErgebnisDimLeistung),
            funktion(635, &A::ErgebnisSoleTemp),
            funktion(636, &A::ErgebnisSoleTemp),
            funktion(637, &A::ErgebnisKlimaMittel),
            teile(638, {564, 565, 573, 574}),
            teile(639, {573, 574}),
            teile(640, {639, 638}, true),
            funktion(641, &A::ErgebnisWWLeistung),
            teile(642, {634, 641}),
            teile(645, {608, 614}),
            teile(646, {564, 565, 645}),
            summe(647, {{W::QuellEnergieHeizung}, {W::QuellEnergieWW}}),
            teile(648, {558, 577}),
            teile(649, {559, 578}),
            teile(650, {648, 649}),
            funktion(651, &A::ErgebnisArbeitszahl),
            teile(652, {639, 653}, true),
            teile(653, {615, 575, 576}),
            funktion(654, &A::ErgebnisAufwandszahl),
            funktion(656, &A::ErgebnisLeer, true),
        };
        // The answers that ask whether a heating system is selected before
        // the year is evaluated: the cooling figures and the cost
        // differences to the heat pump.
        for (unsigned int id = 588; id <= 599; ++id)
            t.push_back(funktion(id, &A::ErgebnisKuehlung, true));
        // 643 and 644 lie among the Teile ids, so they are added singly rather than by a range.
        for (unsigned int id : {643u, 644u})
            t.push_back(funktion(id, &A::ErgebnisKuehlung, true));
        // Exactly six ids, matching the six entries of kB in ErgebnisKostenDifferenz, which are
        // indexed by id - 624.
        for (unsigned int id = 624; id <= 629; ++id)
            t.push_back(funktion(id, &A::ErgebnisKostenDifferenz, true));
        // Ids are unique, so the sort not being stable changes nothing. The sorted order is what
        // lower_bound in FindeErgebnisAntwort relies on.
        std::sort(t.begin(), t.end(),
                  [](const TErgebnisAntwort& a, const TErgebnisAntwort& b) { return a.id < b.id; });
        return t;
    }();
    return tabelle;
}

// The null pointer for an id the table lacks, such as 655.
const CReportAntworten::TErgebnisAntwort* CReportAntworten::FindeErgebnisAntwort(unsigned int id)
{
    const std::vector<TErgebnisAntwort>& tabelle = GetErgebnisTabelle();
    const auto it = std::lower_bound(tabelle.begin(), tabelle.end(), id,
                                     [](const TErgebnisAntwort& a, unsigned int i) { return a.id < i; });
    // lower_bound gives the first entry whose id is not less than id. The equality test rejects a
    // neighbouring id when id itself is absent.
    return it != tabelle.end() && it->id == id ? &*it : nullptr;
}

// With no terms the sum is 0. For 573, WaermeHeizung 9000 and SolarHeizung 1500 give 9000 - 1500 =
// 7500.
float CReportAntworten::Summe(const CAuswertDaten& daten, const std::vector<TJahresTerm>& terme)
{
    // Added from the left, as the sum is written in the table.
    float summe = 0.0f;
    for (std::size_t i = 0; i < terme.size(); ++i) {
        const float wert = JahresWert(daten, terme[i].wert);
        // The first term sets the sum rather than being added to 0; a subtracted first term
        // becomes its negative.
        if (i == 0)
            summe = terme[i].abziehen ? -wert : wert;
        else
            summe = terme[i].abziehen ? summe - wert : summe + wert;
    }
    return summe;
}

// The dispatch of the yearly results' group. It is reentered through Teil, so a Teile or Anteil
// answer evaluates the year once for itself and again for each part.
void CReportAntworten::GetReportDatenErgebnisse(unsigned int id, CKVXVariant* out)
{
    // Clearing first means that an unknown id, a function that sets nothing, or a missing JAZ row
    // leaves the empty value.
    out->Clear();
    const TErgebnisAntwort* antwort = FindeErgebnisAntwort(id);
    // These answers skip the year's evaluation and read the project directly.
    if (antwort && antwort->ohneAuswertung) {
        TJahresErgebnis leer;
        (this->*antwort->funktion)(id, leer, out);
        return;
    }
    // Every other id of the group evaluates the year, and needs the first
    // heat source (text 3122), also when it has no answer.
    TJahresErgebnis jahr;
    float strom[12] = {};
    // The monthly electricity in strom is filled but not used here. The zeros select the
    // evaluation the header calls flag word 0.
    m_doc.GetJahresErgebnisse(jahr.ergebnisse, jahr.daten, strom, 0, 0.0f);
    m_doc.GetWQuelle(true);
    // An id of the group without a table entry gets the cleared value, but only after the year has
    // been evaluated.
    if (!antwort)
        return;
    switch (antwort->art) {
    case EAntwortArt::Summe:
        *out = Summe(jahr.daten, antwort->summe);
        return;
    // The parts are added in table order. For example, 639 = 573 + 574 and 638 = 564 + 565 + 573 +
    // 574. An empty list would give 0.
    case EAntwortArt::Teile: {
        float summe = 0.0f;
        for (std::size_t i = 0; i < antwort->teile.size(); ++i)
            summe = i == 0 ? Teil(antwort->teile[i]) : summe + Teil(antwort->teile[i]);
        *out = summe;
        return;
    }
    // Reads teile[0] and teile[1], so every Anteil entry needs at least two ids; all of them have
    // exactly two. For 640, a 639 of 7500 against a 638 of 10000 gives 75.
    case EAntwortArt::Anteil: {
        const float ganzes = Teil(antwort->teile[1]);
        *out = Prozent(Teil(antwort->teile[0]), ganzes);
        return;
    }
    // Ids 602 and 604.
    case EAntwortArt::Null:
        *out = 0u;
        return;
    // The function receives the year just evaluated.
    case EAntwortArt::Funktion:
        (this->*antwort->funktion)(id, jahr, out);
        return;
    }
}

// Recurses into GetReportDatenErgebnisse with no guard, so the Teile references in the table must
// not form a cycle. For example, 652 → 653 → 615, 575 and 576 ends in sums.
float CReportAntworten::Teil(unsigned int id)
{
    CKVXVariant wert;
    GetReportDatenErgebnisse(id, &wert);
    return AlsFloat(wert);
}

// ------------------------------------------------- answers without the year

void CReportAntworten::ErgebnisLeer(unsigned int, const TJahresErgebnis&, CKVXVariant*) {}

// Called without the year. An unselected system gives the dash text; an irrelevant cooling figure
// gives the not-applicable text. Otherwise the cleared, empty value stays.
void CReportAntworten::ErgebnisKuehlung(unsigned int id, const TJahresErgebnis&, CKVXVariant* out)
{
    if (!IstHeizsystemGewaehlt(id)) {
        *out = GetStrichText();
        return;
    }
    CKVXString kuehlung;
    // The project's cooling text serves as komponente for IstReportWertRelevant.
    m_doc.GetProjektString(idKuehl, kuehlung);
    if (!IstReportWertRelevant(id, kuehlung))
        *out = GetNichtZutreffendText();
}

// The difference b - a between a comparison system's costs and the reference value (959 or 1051).
// It is computed in long long and stored as int, so a = 1200 and b = 900 give -300 rather than an
// unsigned wrap.
void CReportAntworten::ErgebnisKostenDifferenz(unsigned int id, const TJahresErgebnis&, CKVXVariant* out)
{
    if (!IstHeizsystemGewaehlt(id)) {
        *out = GetStrichText();
        return;
    }
    // Indexed by id - 624. The first three serve the operating costs of 624 to 626; the last three
    // serve the investment costs of 627 to 629.
    static constexpr unsigned int kB[] = {967, 969, 974, 1054, 1056, 1059};
    const bool betrieb = id <= 626;
    CKVXVariant a;
    CKVXVariant b;
    if (betrieb) {
        GetReportDatenMonatlich(959, &a);
        GetReportDatenMonatlich(kB[id - 624], &b);
    } else {
        GetInvestKostenReportDaten(1051, &a);
        GetInvestKostenReportDaten(kB[id - 624], &b);
    }
    // A value that is not an unsigned integer, such as a dash or text from a filler, makes the
    // difference the dash.
    if ((a.IsUInt() || a.IsULong()) && (b.IsUInt() || b.IsULong()))
        *out =
            static_cast<int>(static_cast<long long>(b.GetUIntVal()) - static_cast<long long>(a.GetUIntVal()));
    else
        *out = GetStrichText();
}

// ----------------------------------------------- answers computed otherwise

void CReportAntworten::ErgebnisStromGesamt(unsigned int, const TJahresErgebnis& jahr, CKVXVariant* out)
{
    // R reads one named yearly value from the evaluated year.
    const auto R = [&jahr](EJahresWert w) { return JahresWert(jahr.daten, w); };
    using W = EJahresWert;
    // The source's pump counts only when the heat pump's figures leave it out.
    *out = R(W::StromHeizung) + R(W::StromWW) + R(W::StromZirkulation) + R(W::StromHeizpumpe) +
           R(W::StromZwischenkreis) + R(W::StromPufferpumpe) + R(W::ZusatzHeizung) + R(W::ZusatzWW) +
           R(W::StromZusatzpumpen) + (jahr.daten.m_bVSE ? 0.0f : R(W::StromQuelle));
}

// 611 gives the twelve monthly savings added up. The other id, 609, gives heat for heating and hot
// water, less all solar gains, less those savings, less the compressor's electricity. For example,
// 12000 - 2000 - 500 - 3000 = 6500.
void CReportAntworten::ErgebnisAbluft(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out)
{
    const auto R = [&jahr](EJahresWert w) { return JahresWert(jahr.daten, w); };
    using W = EJahresWert;
    float einsparung[12] = {};
    // A temporary helper over the document; it fills all twelve months.
    CDokumentKaelte(m_doc).GetAbluftStromEinsparung(einsparung);
    float s = 0.0f;
    for (float e : einsparung)
        s += e;
    if (id == 611)
        *out = s;
    else
        *out = (R(W::WaermeHeizung) + R(W::WaermeWW)) -
               (R(W::SolarHeizung) + R(W::SolarWW) + R(W::SolarErdreich)) - s -
               (R(W::StromHeizung) + R(W::StromWW));
}

// The name is chosen from the operating mode, whether hot water comes from the heat pump, and the
// second generator's index. The user's own name (empty unless the option is set) is passed
// alongside.
void CReportAntworten::ErgebnisZweiterErzeuger(unsigned int, const TJahresErgebnis&, CKVXVariant* out)
{
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    *out = GetNameZwErzeuger(IntWert(quelle.get(idBetrWeiseIdx)), IntWert(m_Haus.get(idWWmitWP)),
                             IntWert(quelle.get(idZweiterETIdx)), EigenerZweiterName());
}

void CReportAntworten::ErgebnisArbeitszahl(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out)
{
    // The seasonal performance factors: which energies count (the flags of
    // BerechneJAZ) for each id; 622 gives the explanation of 621.
    struct TArt
    {
        unsigned int id;
        bool a;
        bool b;
        bool c;
        bool h;
        bool w;
        bool p;
    };
    // 585, 586, 587 and 607 repeat the flags of 569, 570, 571 and 606 with c set. 621 and 622
    // share one row and differ only in what is answered.
    static constexpr TArt kArten[] = {
        {569, false, false, false, false, false, false}, {570, true, false, false, false, false, false},
        {571, true, true, false, false, false, false},   {606, false, true, false, false, false, false},
        {617, true, true, false, true, false, false},    {618, true, true, false, false, true, false},
        {621, true, false, false, true, true, false},    {622, true, false, false, true, true, false},
        {651, true, false, true, true, true, true},      {585, false, false, true, false, false, false},
        {586, true, false, true, false, false, false},   {587, true, true, true, false, false, false},
        {607, false, true, true, false, false, false},
    };
    const TArt* art =
        std::find_if(std::begin(kArten), std::end(kArten), [id](const TArt& a) { return a.id == id; });
    // An id without a row leaves the cleared value.
    if (art == std::end(kArten))
        return;
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    bool s1 = false;
    bool s2 = false;
    bool s3 = false;
    // Without solar in the project, all three solar targets stay false.
    if (m_Haus.ProjMitSolar()) {
        s1 = m_Haus.HatSolarWohin(1);
        s2 = m_Haus.HatSolarWohin(2);
        s3 = m_Haus.HatSolarWohin(3);
    }
    // Only the cooling figure counts the cooling energy of the project.
    const unsigned int kuehlung = id == 651 ? UIntWert(m_Projekt.get(idPKA)) : 0;
    // The medium type names the source drive in the list of 622, as the
    // yearly results name it.
    CKVXString erklaerung;
    // The flags go in by position: a, b, then the solar targets in the order 2, 1, 3, then c, and
    // h, w, p near the end. A new row must keep this order.
    const float wert = BerechneJAZ(jahr.daten, art->a, art->b, IntWert(quelle.get(idBetrWeiseIdx)), s2, s1,
                                   s3, art->c, IntWert(m_Haus.get(idWWmitWP)), 0, erklaerung, kuehlung,
                                   art->h, art->w, art->p, IntWert(m_WPumpe.get(idMedienTyp)));
    // The same call fills both the number and the explanation; 622 answers with the text.
    if (id == 622)
        *out = erklaerung;
    else
        *out = wert;
}

// 619 gives the heating's auxiliary energy; every other id of the table, which is only 620, gives
// hot water's, which also takes the hot-water-by-heat-pump setting.
void CReportAntworten::ErgebnisHilfsenergie(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out)
{
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    const int betrWeise = IntWert(quelle.get(idBetrWeiseIdx));
    const unsigned int solarPumpe = UIntWert(m_Projekt.get(idSolarPumpe));
    bool s1 = false;
    bool s2 = false;
    bool s3 = false;
    if (m_Haus.ProjMitSolar()) {
        s1 = m_Haus.HatSolarWohin(1);
        s2 = m_Haus.HatSolarWohin(2);
        s3 = m_Haus.HatSolarWohin(3);
    }
    if (id == 619)
        *out = GetHilfsenergieHeizung(jahr.daten, betrWeise, s2, s1, s3, solarPumpe);
    else
        *out = GetHilfsenergieWarmwasser(jahr.daten, betrWeise, s2, s1, s3, solarPumpe,
                                         IntWert(m_Haus.get(idWWmitWP)));
}

// The share is scaled to a percentage: 0.72 is answered as 72.
void CReportAntworten::ErgebnisUmweltenergie(unsigned int, const TJahresErgebnis& jahr, CKVXVariant* out)
{
    bool s1 = false;
    bool s2 = false;
    bool s3 = false;
    if (m_Haus.ProjMitSolar()) {
        s1 = m_Haus.HatSolarWohin(1);
        s2 = m_Haus.HatSolarWohin(2);
        s3 = m_Haus.HatSolarWohin(3);
    }
    *out = 100.0f * GetUmweltenergieAnteil(jahr.daten, s2, s1, s3);
}

// 631 and 634 give the output of all units at the design point temperature and at the value of
// idNAT. 632 gives one unit's output from the source and flow temperatures at the design point,
// and 633 is 632 as a percentage of 634. For example, 2 units × 8.5 = 17.
void CReportAntworten::ErgebnisDimLeistung(unsigned int id, const TJahresErgebnis&, CKVXVariant* out)
{
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    // Source temperature, flow temperature and output per unit at an
    // outdoor temperature.
    const auto dimLeistung = [&](int dimTempC) {
        float quellTempC = 0.0f;
        float vorlaufC = 0.0f;
        float leistungKW = 0.0f;
        float wwAnteilKW = 0.0f;
        CDokumentAuslegungswerte(m_doc).GetDimWerte(
            IntWert(quelle.get(static_cast<TOrbentaDatenID>(261))), dimTempC, quelle.IstMonoBiParallel(),
            quelle.IstMonoBiAlternativ(), m_WPumpe.GetAnzahl(), quellTempC, vorlaufC, leistungKW, false,
            quelle, wwAnteilKW, 0);
        // Only the first three of the four outputs are kept: index 0 source temperature, 1 flow, 2
        // output.
        return std::array<float, 3>{quellTempC, vorlaufC, leistungKW};
    };
    if (id == 631) {
        *out = static_cast<float>(m_WPumpe.GetAnzahl()) * dimLeistung(IntWert(quelle.get(idDimPunktTemp)))[2];
    } else if (id == 634) {
        *out = static_cast<float>(m_WPumpe.GetAnzahl()) * dimLeistung(IntWert(m_Haus.get(idNAT)))[2];
    } else {
        // 632 passes the design point's source and flow temperatures, and its output as the last
        // argument, to the unit's own Leistung.
        const auto dim = dimLeistung(IntWert(quelle.get(idDimPunktTemp)));
        float leistung = 0.0f;
        m_WPumpe.Leistung(1, dim[0], dim[1], FloatWert(m_Haus.get(idHeizVorlauf)),
                          FloatWert(m_Haus.get(idHeizRuecklauf)), leistung, m_Haus.GetAbluftVolumenstrom(),
                          dim[2]);
        *out = leistung;
    }
}

void CReportAntworten::ErgebnisSoleTemp(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out)
{
    // The twelve monthly brine temperatures with half the evaporator spread.
    std::array<float, 12> t{};
    // The spread counts only for brine-to-water heat pumps; otherwise the brine temperatures are
    // used as they are and never capped.
    const float spreizung = m_WPumpe.IstSoleWasserWP() ? FloatWert(m_Projekt.get(idTempDiffVerdampf2)) : 0.0f;
    for (int m = 0; m < 12; ++m) {
        float temp = jahr.ergebnisse.Wert(COrbentaErgebnisse::SoleTemp, m) + spreizung / 2.0f;
        const float quellTemp = jahr.ergebnisse.Wert(COrbentaErgebnisse::QuellTemp1, m);
        // With a spread, a month stays at least 1 below the source temperature. A brine value of
        // 2.0 with spread 3 gives 3.5; a source temperature of 4.0 caps it to 3.0.
        if (spreizung > 0.0f && temp > quellTemp - 1.0f)
            temp = quellTemp - 1.0f;
        t[static_cast<std::size_t>(m)] = temp;
    }
    // 635 answers the yearly mean; the other id, 636, answers the coldest month.
    if (id == 635) {
        float summe = 0.0f;
        for (float temp : t)
            summe += temp;
        *out = summe / 12.0f;
    } else {
        // 99 exceeds any expected month, so the first month replaces it.
        float kleinste = 99.0f;
        for (float temp : t)
            kleinste = std::min(kleinste, temp);
        *out = kleinste;
    }
}

void CReportAntworten::ErgebnisKlimaMittel(unsigned int, const TJahresErgebnis&, CKVXVariant* out)
{
    float temps[12] = {};
    // The mean of the twelve monthly climate temperatures, each weighted equally regardless of the
    // month's length.
    m_Haus.GetKlimaMonatsTemps(temps);
    float summe = 0.0f;
    for (float temp : temps)
        summe += temp;
    *out = summe / 12.0f;
}

// The first month's hot-water demand divided by 30 is taken as the daily demand: 450 gives 15. 642
// adds this to 634.
void CReportAntworten::ErgebnisWWLeistung(unsigned int, const TJahresErgebnis&, CKVXVariant* out)
{
    float bedarf[12] = {};
    m_doc.MonatlicherWWbedarf(bedarf);
    *out = CDimensionierung::GetDimLeistungWWAnteil(IntWert(m_Haus.get(idWWmitWP)), bedarf[0] / 30.0f,
                                                    CDokumentAuslegungswerte(m_doc).GetSperrstunden());
}

void CReportAntworten::ErgebnisAufwandszahl(unsigned int id, const TJahresErgebnis&, CKVXVariant* out)
{
    unsigned int textId = 0;
    // Checked in order: a bivalent source, hot water not by heat pump, then failing hot-water
    // losses. Each case answers its own fixed text instead of a number.
    if (m_KombiWQuelle.IstBiValent())
        *out = CKVXString(3670, nullptr);
    else if (IntWert(m_Haus.get(idWWmitWP)) == 0)
        *out = CKVXString(5640, nullptr);
    else if (!CDokumentVDI4650(m_doc).PruefeWWVerluste(textId))
        *out = CKVXString(5641, nullptr);
    else {
        // Computed from the project as the expenditure-factor dialog
        // opens with it; the dash where the dialog shows one.
        TAufwandszahlErgebnis a;
        // 584 needs mitFaktor and answers faktor.ep; 654 needs mitZweitemFaktor and answers
        // zweiterFaktor. A failed computation gives the dash.
        const bool gueltig = CDokumentVDI4650(m_doc).GetAufwandszahlErgebnis(a) &&
                             (id == 584 ? a.mitFaktor : a.mitZweitemFaktor);
        if (gueltig)
            *out = id == 584 ? a.faktor.ep : a.zweiterFaktor;
        else
            *out = GetStrichText();
    }
}

void CReportAntworten::ErgebnisEnergiekosten(unsigned int id, const TJahresErgebnis& jahr, CKVXVariant* out)
{
    // Without a tariff, each cost id answers the unsigned 0 without computing anything.
    if (!m_doc.HatTarif()) {
        *out = 0u;
        return;
    }
    const CAuswertDaten& d = jahr.daten;
    const auto R = [&d](EJahresWert w) { return JahresWert(d, w); };
    using W = EJahresWert;
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    const int betrWeise = IntWert(quelle.get(idBetrWeiseIdx));
    const int zweiterET = IntWert(quelle.get(idZweiterETIdx));
    const unsigned int solarPumpe = UIntWert(m_Projekt.get(idSolarPumpe));
    TEnergiekostenEingaben e;
    m_Tarif.GetPreisDaten(e.preise);
    e.pumpenKWh = R(W::StromHeizpumpe) + R(W::StromZirkulation) + R(W::StromPufferpumpe);
    e.stromHeizungKWh = R(W::StromHeizung);
    e.stromWWKWh = R(W::StromWW);
    e.quelleKWh = R(W::StromQuelle);
    // Counted only for a solar project; see kSolarPumpeStunden.
    e.solarPumpeKWh =
        m_doc.IstSolarProjekt() ? static_cast<float>(solarPumpe) * kSolarPumpeStunden / 1000.0f : 0.0f;
    e.zusatzStromKWh = R(W::ZusatzStrom);
    // The tariff's day and night shares.
    const STarifAnteile anteile = CDokumentTarifAnteile(m_doc).GetTarifAnteile();
    e.anteil1 = anteile.tag;
    e.anteil2 = anteile.nacht;
    e.zusatzPumpenKWh = R(W::StromZusatzpumpen);
    e.abtauenKWh = R(W::StromAbtauen);
    e.betrWeise = betrWeise;
    e.zweiterET = zweiterET;
    e.zweiterETHeizungKWh = R(W::ZusatzHeizung);
    e.zweiterETWWKWh = R(W::ZusatzWW);
    e.laufzeitHeizungH = R(W::LaufzeitHeizung);
    e.laufzeitWWH = R(W::LaufzeitWW);
    m_Projekt.GetBKostenDaten(e.bkosten);
    e.ave = d.m_bAVE;
    e.vse = d.m_bVSE;
    e.wwMitWP = IntWert(m_Haus.get(idWWmitWP));
    e.medienTyp = IntWert(m_WPumpe.get(idMedienTyp));
    const TEnergiekosten k = BerechneEnergiekosten(e);
    switch (id) {
    // Tariff 1 plus tariff 2, plus defrosting unless m_bAVE is set.
    case 566:
        *out = k.tarif1 + k.tarif2 + (d.m_bAVE ? 0u : k.abtauen);
        break;
    case 567:
        *out = k.zweiterET;
        break;
    case 568:
        *out = k.gesamt;
        break;
    case 580:
        *out = k.heizung;
        break;
    case 581:
        *out = k.warmwasser;
        break;
    case 582:
        *out = k.abtauen;
        break;
    case 583:
        *out = k.pumpen;
        break;
    // Reached only by 600 among the table's ids, which answers the heat pump's costs.
    default:
        *out = k.waermepumpe;
        break;
    }
}
