// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/BKostenReport.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Kosten.h"
#include "document/KostenVergleich.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr const char16_t* kKontext = u"COrbentaDoc::GetBKostenReportDaten";

// The running-cost ids of one system: first-year total, first-year energy
// only, mean over the comparison years.
struct TKostenIds
{
    unsigned int gesamt;
    unsigned int energie;
    unsigned int mittel;
};
// Row s belongs to system s, and SystemDerKostenId returns that row. Row 0 holds the heat-pump ids
// that IstWPPfad routes to WPKosten.
constexpr std::array<TKostenIds, 6> kKostenIds{{{959, 976, 1127},
                                                {967, 984, 1130},
                                                {969, 986, 1132},
                                                {972, 989, 1133},
                                                {973, 990, 1134},
                                                {974, 991, 1135}}};

// Record index (stored order 0, 1, 2, 5, 3, 4) and price increase index of each system.
constexpr std::array<int, 6> kRecord{0, 1, 2, 4, 5, 3};
// Maps a system to its index in the price-increase table.
constexpr std::array<int, 6> kSteigerung{0, 1, 2, 4, 5, 3};

// The system the second generator's kind names: gas, oil, night storage,
// direct electric, own; -1 for any other kind.
int SystemDesZweitenET(int art)
{
    // Second-generator kinds 0 to 4 map to systems 2, 1, 3, 4, 5. For example, kind 1 gives system
    // 1.
    static constexpr std::array<int, 5> system{2, 1, 3, 4, 5};
    return art >= 0 && art <= 4 ? system[static_cast<std::size_t>(art)] : -1;
}

bool HatZweitenErzeuger(int betrWeise)
{
    return betrWeise == 2 || betrWeise == 4 || betrWeise == 6 || betrWeise == 8;
}

// The system a running-cost id names, -1 for none.
int SystemDerKostenId(unsigned int id)
{
    // Linear search over the six rows. An id in no row, such as 1136 or 992, gives −1.
    for (std::size_t s = 0; s < kKostenIds.size(); ++s) {
        const TKostenIds& k = kKostenIds[s];
        if (id == k.gesamt || id == k.energie || id == k.mittel)
            return static_cast<int>(s);
    }
    return -1;
}

long long Summe(const TZusatzKosten& werte)
{
    long long summe = 0;
    // Summed in long long, so adding the int items cannot overflow.
    for (const int wert : werte)
        summe += wert;
    return summe;
}

// A cost as the report's unsigned amount: below 0 is 0, above the range its end.
unsigned int AlsBetrag(long long kosten)
{
    if (kosten < 0)
        return 0;
    if (kosten > static_cast<long long>(UINT_MAX))
        return UINT_MAX;
    return static_cast<unsigned int>(kosten);
}

// Cuts toward zero; a cost beyond the range of the sums stays at its end.
long long Ganz(double wert)
{
    if (!std::isfinite(wert))
        ThrowFehler(3105, kKontext);
    // The cap keeps each yearly value far below the long long limit, so adding up many years stays
    // in range.
    constexpr double grenze = 9.0e15;
    if (wert > grenze)
        return static_cast<long long>(grenze);
    if (wert < -grenze)
        return -static_cast<long long>(grenze);
    return static_cast<long long>(wert);
}

// The additional costs of ids 820 to 939.
CKVXVariant ZusatzKostenWert(unsigned int id, const TBKostenReportEingaben& e)
{
    // Each block gives a system six item ids starting at erste, plus one sum id. Ids in 820 to 939
    // that fall in no block answer an empty variant.
    struct TBlock
    {
        unsigned int erste;
        unsigned int summe;
        int system;
    };
    static constexpr std::array<TBlock, 6> bloecke{
        {{828, 835, 0}, {836, 843, 1}, {844, 851, 2}, {852, 859, 3}, {860, 867, 4}, {876, 883, 5}}};
    for (const TBlock& b : bloecke) {
        const TZusatzKosten& werte = e.zusatz[static_cast<std::size_t>(b.system)];
        // For example, id 830 answers item 2 of system 0.
        if (id >= b.erste && id < b.erste + 6)
            return CKVXVariant(werte[id - b.erste]);
        if (id != b.summe)
            continue;
        long long summe = Summe(werte);
        if (b.system == 0 && e.biValent) {
            // The heat pump's sum takes in that of its second generator's
            // system; a deselected system answers the dash text, which counts 0.
            const int zweites = SystemDesZweitenET(e.zweiterET);
            if (zweites >= 0 && e.gewaehlt[static_cast<std::size_t>(zweites)])
                summe += Summe(e.zusatz[static_cast<std::size_t>(zweites)]);
        }
        // The sum is clamped into int range because the variant carries an int.
        if (summe > INT_MAX)
            summe = INT_MAX;
        if (summe < INT_MIN)
            summe = INT_MIN;
        return CKVXVariant(static_cast<int>(summe));
    }
    return CKVXVariant();
}

// Efficiencies and prices, ids 940 to 958.
CKVXVariant WirkungsgradPreisWert(unsigned int id, const TBKostenReportEingaben& e)
{
    // Id 949 answers the price of record 0.
    if (id == 949)
        return CKVXVariant(e.kosten[0].Preis);
    // System 0 has no efficiency or price id here. System s reads record kRecord[s], so id 945 (s
    // = 3) answers record 4's efficiency.
    for (int s = 1; s < 6; ++s) {
        const TBKostenDaten& k = e.kosten[static_cast<std::size_t>(kRecord[static_cast<std::size_t>(s)])];
        static constexpr std::array<unsigned int, 6> wirkungsgradIds{0, 940, 942, 945, 946, 947};
        static constexpr std::array<unsigned int, 6> preisIds{0, 950, 952, 955, 956, 957};
        if (id == wirkungsgradIds[static_cast<std::size_t>(s)])
            return CKVXVariant(k.Wirkungsgrad);
        if (id == preisIds[static_cast<std::size_t>(s)])
            return CKVXVariant(k.Preis);
    }
    return CKVXVariant();
}

bool IstWPPfad(unsigned int id)
{
    // The heat-pump ids are the first-year totals, the energy-only ids and the means that take
    // WPKosten.
    return (id >= 959 && id <= 966) || (id >= 976 && id <= 983) || (id >= 1127 && id <= 1129) ||
           (id >= 1137 && id <= 1141);
}

// Takes the first year's cost from GetBetriebsKostenWP and averages it over the years. For ids
// below 1127, p and q stay 0 and the loop runs once, so the answer is the first-year cost plus
// zusatz.
unsigned int WPKosten(unsigned int id, long long zusatz, unsigned int jahre, const TBKostenReportEingaben& e)
{
    const bool mittel = id >= 1127;
    int anteilZweiterET = 0;
    const int ersteKosten = GetBetriebsKostenWP(*e.daten, e.preise, e.tAnteil1, e.tAnteil2, e.betrWeise,
                                                e.zweiterET, e.kosten, 0, e.solarPumpeKWh, anteilZweiterET);
    double p = 0.0;
    double q = 0.0;
    if (mittel) {
        p = e.steigerung[0];
        q = p;
        if (e.biValent) {
            // The second generator's share rises with its own fuel's price.
            static constexpr std::array<int, 5> index{2, 1, 4, 5, 3};
            if (e.zweiterET < 0 || e.zweiterET > 4)
                ThrowFehler(3162, kKontext);
            q = e.steigerung[static_cast<std::size_t>(index[static_cast<std::size_t>(e.zweiterET)])];
        }
    }
    long long r = ersteKosten;
    long long anteil = anteilZweiterET;
    long long gesamt = 0;
    // Each year the part without the second generator rises by p and its share by q. For example,
    // r = 1000, share 200, p = 3 and q = 5 give 800 × 1.03 + 200 × 1.05 = 1034 next year and a
    // share of 210, so two years average 1017.
    for (unsigned int jahr = 0; jahr < jahre; ++jahr) {
        gesamt += r;
        r = Ganz(static_cast<double>(r - anteil) * (1.0 + p / 100.0) +
                 static_cast<double>(anteil) * (1.0 + q / 100.0));
        anteil = Ganz(static_cast<double>(anteil) * (1.0 + q / 100.0));
    }
    // Integer division truncates the mean.
    long long antwort = gesamt / static_cast<long long>(jahre) + zusatz;
    const int zweites = SystemDesZweitenET(e.zweiterET);
    // With a second generator of known kind, its system's additional costs are added here whether
    // or not that system is chosen.
    if (HatZweitenErzeuger(e.betrWeise) && zweites >= 0)
        antwort += Summe(e.zusatz[static_cast<std::size_t>(zweites)]);
    return AlsBetrag(antwort);
}

unsigned int KonventionelleKosten(unsigned int id, int system, long long zusatz, long long dritte,
                                  unsigned int jahre, const TBKostenReportEingaben& e)
{
    const bool mittel = id >= 1127;
    const CAuswertDaten& d = *e.daten;
    // The heat to be produced and the yearly costs are computed as the
    // running-cost page computes them (document/KostenVergleich.h), so that
    // report and window show one figure.
    const unsigned int waerme = BedarfOhneSolar(SummeZusatzKosten(&d), d.Wert(20), d.Wert(21));
    // Systems 1, 2 and 5 (and an id of no system) run a circulation pump.
    const bool pumpe = system < 0 || system == 1 || system == 2 || system == 5;
    // Only systems with a circulation pump get pump energy; the others get 0.
    const unsigned int pumpenEnergie = pumpe ? PumpenStromKWh(e.leistHUPk, e.laufHUPk) : 0;
    float preisStrom = e.kosten[0].Preis;
    float preis = 0.0f;
    unsigned int wirkungsgrad = 0;
    float steigerungStrom = 0.0f;
    float steigerung = 0.0f;
    if (system >= 0) {
        const TBKostenDaten& k =
            e.kosten[static_cast<std::size_t>(kRecord[static_cast<std::size_t>(system)])];
        preis = k.Preis;
        wirkungsgrad = k.Wirkungsgrad;
        // The heat can be bought only with a known efficiency.
        if (wirkungsgrad == 0)
            ThrowFehler(3105, kKontext);
    }
    if (mittel) {
        // A mean id of no system, such as 1136, raises 3162.
        if (system < 0)
            ThrowFehler(3162, kKontext);
        steigerungStrom = e.steigerung[0];
        steigerung = e.steigerung[static_cast<std::size_t>(kSteigerung[static_cast<std::size_t>(system)])];
    }
    // The additional costs are clamped into int range for the yearly-cost routine.
    const int zusatzKosten = static_cast<int>(std::clamp<long long>(zusatz, INT_MIN, INT_MAX));
    const int wirkungsgradProzent = static_cast<int>(std::min<unsigned int>(wirkungsgrad, INT_MAX));
    long long summe = 0;
    for (unsigned int jahr = 0; jahr < jahre; ++jahr) {
        const int pumpenKosten = PumpenStromKosten(pumpenEnergie, preisStrom);
        // An id of no system buys no heat.
        const long long jahresKosten =
            wirkungsgrad == 0
                ? static_cast<long long>(zusatzKosten) + pumpenKosten
                : BerechneJahresKosten(waerme, wirkungsgradProzent, preis, zusatzKosten, pumpenKosten);
        // Each year counts at least the third additional-cost item. For example, with dritte 500,
        // a year of 420 counts as 500.
        summe += jahresKosten > dritte ? jahresKosten : dritte;
        // The prices rise only after a year is counted, so the first year uses the starting
        // prices.
        preis = ErhoehterPreis(preis, steigerung);
        preisStrom = ErhoehterPreis(preisStrom, steigerungStrom);
    }
    return AlsBetrag(summe / static_cast<long long>(jahre));
}

} // namespace

bool IstBKostenSystemGewaehlt(unsigned int id, const std::array<bool, 6>& gewaehlt)
{
    // Id 949 is shown when any of systems 1, 2 or 5 is chosen.
    if (id == 949)
        return gewaehlt[2] || gewaehlt[1] || gewaehlt[5];
    struct TBereich
    {
        unsigned int von;
        unsigned int bis;
        int system;
    };
    static constexpr std::array<TBereich, 36> bereiche{{
        {828, 835, 0}, {959, 959, 0}, {976, 976, 0}, {1127, 1127, 0}, {836, 843, 1},   {940, 940, 1},
        {950, 950, 1}, {967, 967, 1}, {984, 984, 1}, {1130, 1130, 1}, {844, 851, 2},   {942, 942, 2},
        {952, 952, 2}, {969, 969, 2}, {986, 986, 2}, {1132, 1132, 2}, {852, 859, 3},   {945, 945, 3},
        {955, 955, 3}, {972, 972, 3}, {989, 989, 3}, {1133, 1133, 3}, {860, 865, 4},   {867, 867, 4},
        {946, 946, 4}, {956, 956, 4}, {973, 973, 4}, {990, 990, 4},   {1134, 1134, 4}, {876, 881, 5},
        {883, 883, 5}, {947, 947, 5}, {957, 957, 5}, {974, 974, 5},   {991, 991, 5},   {1135, 1135, 5},
    }};
    // The first range containing the id decides. Ids in no range, such as 866 or 1136, count as
    // chosen.
    for (const TBereich& b : bereiche) {
        if (id >= b.von && id <= b.bis)
            return gewaehlt[static_cast<std::size_t>(b.system)];
    }
    return true;
}

CKVXVariant GetBKostenReportWert(unsigned int id, const TBKostenReportEingaben& e)
{
    // A deselected system answers the dash text before any check, so it raises no error.
    if (!IstBKostenSystemGewaehlt(id, e.gewaehlt))
        return CKVXVariant(GetStrichText());
    if (id >= 820 && id <= 939)
        return ZusatzKostenWert(id, e);
    if (id >= 940 && id <= 958)
        return WirkungsgradPreisWert(id, e);
    // Ids outside the known ranges, such as 1000, answer an empty variant.
    const bool kosten = (id >= 959 && id <= 992) || (id >= 1127 && id <= 1141);
    if (!kosten)
        return CKVXVariant();
    // Only the cost ids need the yearly data.
    if (e.daten == nullptr)
        ThrowFehler(3105, kKontext);

    const int system = SystemDerKostenId(id);
    const std::size_t s = static_cast<std::size_t>(system);
    // The energy-only ids leave the additional costs out.
    const bool nurEnergie = id >= 976 && id <= 992;
    // Energy-only ids drop the additional costs, but they still keep the third item as the yearly
    // floor.
    const long long zusatz = system >= 0 && !nurEnergie ? Summe(e.zusatz[s]) : 0;
    // An id of no system has no floor (0).
    const long long dritte = system >= 0 ? e.zusatz[s][2] : 0;
    unsigned int jahre = 1;
    // Ids from 1127 on are means over the comparison years; all others cover one year.
    if (id >= 1127) {
        // A mean over no years has no value.
        if (e.vergleichJahre == 0)
            ThrowFehler(3105, kKontext);
        jahre = e.vergleichJahre;
    }
    // Heat-pump ids take WPKosten. All others take KonventionelleKosten, where system may be −1.
    if (IstWPPfad(id))
        return CKVXVariant(WPKosten(id, zusatz, jahre, e));
    return CKVXVariant(KonventionelleKosten(id, system, zusatz, dritte, jahre, e));
}
