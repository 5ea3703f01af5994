// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/KostenVergleich.h"

#include "core/Fehler.h"
#include "core/Kosten.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "model/KomponentenHilfen.h"

#include <climits>
#include <cmath>

namespace {

// The entry of the operating-cost data of a kind of second carrier (0 gas,
// 1 oil, 2 night storage, 3 direct electric, 4 ZET); -1 for another value.
int EintragZweiterET(int zweiterET)
{
    static constexpr std::array<int, 5> eintrag{2, 1, 4, 5, 3};
    return zweiterET >= 0 && zweiterET <= 4 ? eintrag[static_cast<std::size_t>(zweiterET)] : -1;
}

// Clamps a 64-bit amount into int range, so sums of several int parts cannot wrap. For example,
// 3,000,000,000 becomes INT_MAX.
int Begrenzt(long long wert)
{
    if (wert > INT_MAX)
        return INT_MAX;
    if (wert < INT_MIN)
        return INT_MIN;
    return static_cast<int>(wert);
}

// Clamps to the unsigned range. Any negative amount becomes 0 rather than wrapping into a huge
// value, and anything above UINT_MAX becomes UINT_MAX.
unsigned int AlsBetrag(long long wert)
{
    if (wert < 0)
        return 0;
    if (wert > static_cast<long long>(UINT_MAX))
        return UINT_MAX;
    return static_cast<unsigned int>(wert);
}

} // namespace

// Only the even modes 2, 4, 6 and 8 count as bivalent. Every other value, negative ones included,
// is treated as a heat pump without a second carrier.
bool IstBivalenterBetrieb(int betrWeise)
{
    return betrWeise == 2 || betrWeise == 4 || betrWeise == 6 || betrWeise == 8;
}

// This mapping differs from EintragZweiterET: it gives the art index used for zusatzSummen,
// wartung.art and GetInvestKosten, not the price and efficiency entry. For example, carrier 2
// gives art 3 here but entry 4 there.
int GetArtZweiterET(int zweiterET)
{
    static constexpr std::array<int, 5> art{2, 1, 3, 4, 5};
    return zweiterET >= 0 && zweiterET <= 4 ? art[static_cast<std::size_t>(zweiterET)] : -1;
}

// Solar heat is made a whole number with Ganzzahl before it is subtracted, and the result never
// drops below 0. For example, 12,000 kWh with 1,500 and 800 kWh of solar gives 9,700. Solar above
// the demand gives 0.
unsigned int BedarfOhneSolar(int waermeKWh, float solarHeizungKWh, float solarWarmwasserKWh)
{
    const long long solar = static_cast<long long>(
        Ganzzahl<int>(static_cast<double>(solarHeizungKWh) + static_cast<double>(solarWarmwasserKWh)));
    return AlsBetrag(static_cast<long long>(waermeKWh) - solar);
}

// The price is in hundredths of the currency unit per kWh. For example, 300 kWh at 30.0 gives 300
// × 30 / 100 = 90.
int PumpenStromKosten(unsigned int stromKWh, float preis)
{
    return Ganzzahl<int>(static_cast<float>(stromKWh) * preis / 100.0f);
}

// The product is formed in 64 bits so large powers and run times cannot wrap before the division.
// The division truncates: 80 W for 5,000 h gives 400 kWh, and 999 W for 1 h gives 0.
unsigned int PumpenStromKWh(unsigned int leistungW, unsigned int laufzeitH)
{
    // W times hours, per 1000, in whole numbers.
    return static_cast<unsigned int>(static_cast<unsigned long long>(leistungW) * laufzeitH / 1000ull);
}

// A rise of 5 % turns 30.0 into 31.5. A negative percentage lowers the price.
float ErhoehterPreis(float preis, float steigerungProzent)
{
    return preis * (1.0f + steigerungProzent / 100.0f);
}

// The efficiency is a percentage and must be above 0, else error 3105 is raised. For example,
// 20,000 kWh at 90 % and price 8.0 gives 20,000 / 90 × 8 ≈ 1,778 before Ganzzahl. The maintenance
// and auxiliary costs are then added, and the total is clamped to int.
int BerechneJahresKosten(unsigned int bedarfKWh, int wirkungsgrad, float preis, int zusatzKosten,
                         int hilfsKosten)
{
    if (wirkungsgrad <= 0)
        ThrowFehler(3105, u"BerechneJahresKosten");
    // The factor 100 of the percentage cancels the 1/100 of the price unit.
    const double energie = static_cast<double>(bedarfKWh) / wirkungsgrad * static_cast<double>(preis);
    const long long kosten = Ganzzahl<int>(energie);
    return Begrenzt(kosten + zusatzKosten + hilfsKosten);
}

// Monovalent modes have no second carrier and cost 0. In a bivalent mode, the delivered heat is
// turned into fuel by the carrier's efficiency: 2,000 kWh at 80 % needs 2,500 kWh of fuel. That
// fuel is priced at the carrier's entry.
int GetKostenZweiterET(const TBKVergleichEingaben& e, const std::array<float, 6>& preise)
{
    if (!IstBivalenterBetrieb(e.betrWeise))
        return 0;
    const int eintrag = EintragZweiterET(e.zweiterET);
    if (eintrag < 0)
        ThrowFehler(3162, u"GetKostenZweiterET");
    // Efficiencies and prices share the entry order of EintragZweiterET, so both are looked up
    // with the same index.
    const unsigned int wirkungsgrad = e.wirkungsgrade[static_cast<std::size_t>(eintrag)];
    // A generator without efficiency would need infinite fuel.
    if (wirkungsgrad == 0)
        ThrowFehler(3105, u"GetKostenZweiterET");
    const float brennstoff = e.energieZweiterET / (static_cast<float>(wirkungsgrad) / 100.0f);
    return BerechneEnergieKosten(brennstoff, preise[static_cast<std::size_t>(eintrag)], 100);
}

// Fills one year's sums per system into s. It returns false with s.negativ set as soon as any sum
// is negative. Sums of systems after that one are then left as they were before the call, so
// callers must check the result first.
bool BerechneKosten(const TBKVergleichEingaben& e, int betriebsKostenWP, int kostenZweiterET,
                    const std::array<float, 6>& preise, TBKVergleichSummen& s)
{
    s.negativ = false;
    s.zweiterOhneZusatz = false;
    // Circulation and extra pump electricity is always priced at entry 0, whatever system it is
    // charged to.
    const int umwaelz = PumpenStromKosten(e.umwaelzStromKWh, preise[0]);
    const int zusatzStrom = PumpenStromKosten(e.zusatzStromKWh, preise[0]);

    s.summen[0] = 0;
    if (e.systeme[0]) {
        // Only what the page's own prices (e.preise) change since the data
        // were set: the yearly rise of the second carrier is already in
        // kostenZweiterET and betriebsKostenWP, never in this difference.
        const long long wp = static_cast<long long>(betriebsKostenWP) + e.zusatzSummen[0] +
                             (GetKostenZweiterET(e, e.preise) - e.kostenZweiterETStart);
        // An income larger than the costs, or a second carrier made cheaper
        // than it was, never wraps into a huge amount.
        if (wp < 0) {
            // The heat pump's total stays at 0 here. The other systems are not computed on this
            // path.
            s.negativ = true;
            return false;
        }
        s.summen[0] = AlsBetrag(wp);
    }
    // Entry 0 is the heat pump. Each later system is costed from the shared demand e.bedarfKWh
    // with its own efficiency and price.
    for (int system = 1; system < kAnzahlVergleichsSysteme; ++system) {
        const std::size_t i = static_cast<std::size_t>(system);
        s.summen[i] = 0;
        if (!e.systeme[i])
            continue;
        // Systems with a boiler and circulation pump: oil, gas, ZET.
        const int hilfs = system <= 3 ? umwaelz + zusatzStrom : zusatzStrom;
        // The system's art picks its extra-cost sum. A system in the comparison whose efficiency
        // is 0 makes BerechneJahresKosten raise error 3105.
        const int art = kArtDesSystems[i];
        const int kosten = BerechneJahresKosten(e.bedarfKWh, static_cast<int>(e.wirkungsgrade[i]), preise[i],
                                                e.zusatzSummen[static_cast<std::size_t>(art)], hilfs);
        if (kosten < 0) {
            s.negativ = true;
            return false;
        }
        s.summen[i] = static_cast<unsigned int>(kosten);
    }
    // The second carrier's share starts as the passed running cost. Its extra costs are added to
    // it and to the heat pump's total only when the heat pump takes part and the mode is bivalent.
    s.anteilZweiterET = kostenZweiterET;
    if (e.systeme[0] == 1 && IstBivalenterBetrieb(e.betrWeise)) {
        const int art = GetArtZweiterET(e.zweiterET);
        const int summe = art < 0 ? 0 : e.zusatzSummen[static_cast<std::size_t>(art)];
        // An unknown carrier (art -1) adds nothing and does not raise the flag. Only a known
        // carrier with a zero extra-cost sum does.
        if (art >= 0 && summe == 0)
            s.zweiterOhneZusatz = true;
        s.summen[0] = AlsBetrag(static_cast<long long>(s.summen[0]) + summe);
        s.anteilZweiterET = Begrenzt(static_cast<long long>(s.anteilZweiterET) + summe);
    }
    return true;
}

// Each art's maintenance is the third value of its extra-cost entry. The second carrier's
// maintenance is copied from its art only when the heat pump is chosen (waermepumpeJN == 1) and
// the mode is bivalent. Otherwise it stays as TWartungsKosten starts it.
TWartungsKosten GetZusatzKostenAlle(const std::array<TZusatzKosten, 6>& zusatz, int waermepumpeJN,
                                    int betrWeise, int zweiterET)
{
    TWartungsKosten w;
    for (std::size_t art = 0; art < zusatz.size(); ++art)
        w.art[art] = zusatz[art][2];
    if (waermepumpeJN == 1 && IstBivalenterBetrieb(betrWeise)) {
        const int art = GetArtZweiterET(zweiterET);
        if (art >= 0)
            w.zweiterET = w.art[static_cast<std::size_t>(art)];
    }
    return w;
}

// Averages the yearly sums over `jahre` years with prices rising every year, less each system's
// maintenance, which BerechneVergleich shows as its own column. If any year comes out negative,
// all averages are 0 and m.negativ is set. Zero years return m unchanged.
TMittlereBKosten getBKosten(const TBKVergleichEingaben& e, const std::array<float, 6>& steigerungen,
                            unsigned int jahre, const TWartungsKosten& wartung)
{
    TMittlereBKosten m;
    if (jahre == 0)
        return m;
    float rateZweiter = steigerungen[0];
    if (IstBivalenterBetrieb(e.betrWeise)) {
        // The rate of the second carrier, in system order.
        static constexpr std::array<int, 5> system{2, 1, 4, 5, 3};
        // Only bivalent modes need a known carrier. There, a value outside 0 to 4 raises error
        // 3162 before any year is computed.
        if (e.zweiterET < 0 || e.zweiterET > 4)
            ThrowFehler(3162, u"CBKVergleichPage::getBKosten");
        // This table matches EintragZweiterET, so the rate belongs to the same entry whose price
        // the second carrier uses.
        rateZweiter = steigerungen[static_cast<std::size_t>(system[static_cast<std::size_t>(e.zweiterET)])];
    }
    std::array<int, 6> abzug{};
    for (std::size_t s = 0; s < abzug.size(); ++s)
        abzug[s] = wartung.art[static_cast<std::size_t>(kArtDesSystems[s])];
    if (IstBivalenterBetrieb(e.betrWeise))
        abzug[0] += wartung.zweiterET;

    std::array<float, 6> preise = e.preise;
    long long b = e.betriebsKostenWP;
    long long c2 = e.kostenZweiterET;
    std::array<long long, 6> summe{};
    TBKVergleichSummen s;
    for (unsigned int jahr = 0; jahr < jahre; ++jahr) {
        // Both running costs are kept in 64 bits across the years and clamped to int only when
        // passed on.
        if (!BerechneKosten(e, Begrenzt(b), Begrenzt(c2), preise, s)) {
            m.negativ = true;
            m.mittel.fill(0);
            return m;
        }
        // Once any year reports a second carrier without extra costs, the result keeps the flag.
        m.zweiterOhneZusatz = m.zweiterOhneZusatz || s.zweiterOhneZusatz;
        for (std::size_t i = 0; i < summe.size(); ++i)
            if (e.systeme[i])
                summe[i] += static_cast<long long>(s.summen[i]) - abzug[i];
        // Entry s is raised by system s's rate; entry 0, the pumps'
        // electricity, by the heat pump's.
        for (std::size_t i = 0; i < preise.size(); ++i)
            preise[i] = ErhoehterPreis(preise[i], steigerungen[i]);
        // The heat pump's running cost is split into the second carrier's part and the rest, each
        // rising at its own rate. For example, b = 1,000 and c2 = 200 at 5 % and 3 % give 1.05 ×
        // 200 + 1.03 × 800 = 1,034, and c2 becomes 210.
        const double neuB = (1.0 + rateZweiter / 100.0) * static_cast<double>(c2) +
                            (1.0 + steigerungen[0] / 100.0) * static_cast<double>(b - c2);
        b = Ganzzahl<int>(neuB);
        c2 = Ganzzahl<int>((1.0 + rateZweiter / 100.0) * static_cast<double>(c2));
    }
    for (std::size_t i = 0; i < summe.size(); ++i)
        m.mittel[i] = AlsBetrag(summe[i] / static_cast<long long>(jahre));
    return m;
}

// Builds the running-cost inputs from the evaluation result and the project. The demand has the
// used solar heat deducted.
TBKVergleichEingaben GetBKVergleichEingaben(const THeizkostenVergleichDaten& daten, const CProjekt2& projekt)
{
    TBKVergleichEingaben e;
    e.bedarfKWh = BedarfOhneSolar(daten.waermeKWh, daten.solarWaerme20, daten.solarWaerme21);
    e.betriebsKostenWP = daten.betriebsKosten;
    e.kostenZweiterET = daten.kostenZweiterET;
    e.betrWeise = daten.betrWeise;
    e.zweiterET = daten.zweiterET;
    e.energieZweiterET = daten.zweiterETWaerme;
    TBKostenListe kosten{};
    projekt.GetBKostenDaten(kosten);
    for (std::size_t i = 0; i < kosten.size(); ++i) {
        // Entry 0's efficiency is fixed at 100 %, so electricity is priced kWh for kWh.
        e.preise[i] = kosten[i].Preis;
        // An entry the project does not hold (efficiency 0) keeps the
        // comparison's default efficiency: no heat can be bought at 0.
        if (i == 0)
            e.wirkungsgrade[i] = 100;
        else if (kosten[i].Wirkungsgrad != 0)
            e.wirkungsgrade[i] = kosten[i].Wirkungsgrad;
    }
    for (int art = 0; art < kAnzahlVergleichsSysteme; ++art)
        e.zusatzSummen[static_cast<std::size_t>(art)] = projekt.GetZusatzKostenSumme(art);
    e.umwaelzStromKWh = PumpenStromKWh(UIntWert(projekt.get(idLeistHUPk)), UIntWert(projekt.get(idLaufHUPk)));
    projekt.GetHeizsystemJN(e.systeme);
    // This must come last. It reads the mode, carrier, efficiencies, prices and energy set above.
    // BerechneKosten later subtracts it to find only the change caused by other prices. In a
    // bivalent mode with an unknown carrier it raises error 3162.
    e.kostenZweiterETStart = GetKostenZweiterET(e, e.preise);
    return e;
}

// Yearly capital cost of an art from the yearly shares of its cost entries. `verteilung` adds the
// distribution entry (0 for art 0, 11 otherwise) and `speicher` adds the storage entry (12 or 10).
// An unknown art raises error 3162 even for zero years.
unsigned int GetInvestKosten(const TInvestKosten& posten, unsigned int jahre, float zinsProzent, int art,
                             bool verteilung, bool speicher)
{
    auto anteil = [&](int eintrag) { return posten[static_cast<std::size_t>(eintrag)].GetJahresAnteil(); };
    double summe = 0.0;
    switch (art) {
    case 0:
        summe = anteil(1) + anteil(2) + (verteilung ? anteil(0) : 0.0) + (speicher ? anteil(12) : 0.0);
        break;
    case 1:
        summe = anteil(3) + anteil(4) + (verteilung ? anteil(11) : 0.0) + (speicher ? anteil(10) : 0.0);
        break;
    case 2:
        summe = anteil(5) + anteil(6) + (verteilung ? anteil(11) : 0.0) + (speicher ? anteil(10) : 0.0);
        break;
    case 3:
        summe = anteil(8);
        break;
    case 4:
        summe = anteil(9);
        break;
    case 5:
        summe = anteil(7) + (verteilung ? anteil(11) : 0.0) + (speicher ? anteil(10) : 0.0);
        break;
    default:
        ThrowFehler(3162, u"CWirtschaftPage::GetInvestKosten");
    }
    // A period of no years pays nothing back.
    if (jahre == 0)
        return 0;
    const double n = static_cast<double>(jahre);
    double faktor = 1.0 / n;
    // Below 0.01 % interest the factor is 1/n, so the result is just the sum of shares. Otherwise
    // the annuity factor applies: 1,000 over 10 years at 5 % gives qn ≈ 1.629, factor ≈ 0.1295,
    // result ≈ 1,295.
    if (zinsProzent >= 0.01f) {
        const double zins = static_cast<double>(zinsProzent) / 100.0;
        const double qn = std::pow(1.0 + zins, n);
        faktor = zins * qn / (qn - 1.0);
    }
    return GesaettigtUInt(n * summe * faktor);
}

// Plain sum of the entries' full costs for an art, in 64 bits and clamped to UINT_MAX. Art 0
// always counts distribution and storage. In a bivalent mode it also counts the second carrier's
// generator entries, using the same entries as that carrier's own art. An unknown carrier adds
// nothing instead of raising an error.
unsigned int GetInvestKosten(const TInvestKosten& posten, int art, int betrWeise, int zweiterET)
{
    auto summe = [&](std::initializer_list<int> eintraege) {
        unsigned long long s = 0;
        for (const int e : eintraege)
            s += posten[static_cast<std::size_t>(e)].Kosten;
        return s;
    };
    unsigned long long kosten = 0;
    switch (art) {
    case 0:
        kosten = summe({0, 1, 2, 12});
        if (IstBivalenterBetrieb(betrWeise)) {
            switch (zweiterET) {
            case 0:
                kosten += summe({5, 6});
                break;
            case 1:
                kosten += summe({3, 4});
                break;
            case 2:
                kosten += summe({8});
                break;
            case 3:
                kosten += summe({9});
                break;
            case 4:
                kosten += summe({7});
                break;
            default:
                break;
            }
        }
        break;
    case 1:
        kosten = summe({3, 4, 10, 11});
        break;
    case 2:
        kosten = summe({5, 6, 10, 11});
        break;
    case 3:
        kosten = summe({8});
        break;
    case 4:
        kosten = summe({9});
        break;
    case 5:
        kosten = summe({7, 10, 11});
        break;
    default:
        ThrowFehler(3162, u"CWirtschaftPage::GetInvestKosten");
    }
    return kosten > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(kosten);
}

// Without running-cost inputs, running cost and maintenance stay 0 and only capital costs are
// compared. The comparison's own system choice replaces the one in the copied inputs.
TWirtschaftVergleich BerechneVergleich(const TWirtschaftEingaben& w, const TBKVergleichEingaben* bk,
                                       const std::array<TZusatzKosten, 6>& zusatz)
{
    TWirtschaftVergleich v;
    std::array<unsigned int, 6> betrieb{};
    std::array<int, 6> wartung{};
    int wartungZweiter = 0;
    if (bk != nullptr) {
        TBKVergleichEingaben e = *bk;
        e.systeme = w.systeme;
        const TWartungsKosten wk = GetZusatzKostenAlle(zusatz, w.systeme[0], w.betrWeise, w.zweiterET);
        const TMittlereBKosten m = getBKosten(e, w.steigerungen, w.jahre, wk);
        betrieb = m.mittel;
        v.negativ = m.negativ;
        v.zweiterOhneZusatz = m.zweiterOhneZusatz;
        for (std::size_t s = 0; s < wartung.size(); ++s)
            wartung[s] = wk.art[static_cast<std::size_t>(kArtDesSystems[s])];
        wartungZweiter = wk.zweiterET;
    }
    v.wartungZweiterET = AlsBetrag(wartungZweiter);
    v.mitZweitemET = w.systeme[0] == 1 && IstBivalenterBetrieb(w.betrWeise);
    // The second carrier's capital share counts the generator only. It is 0 for an unknown
    // carrier, which also sets zweiterOhneInvest.
    if (v.mitZweitemET) {
        const int art = GetArtZweiterET(w.zweiterET);
        if (art >= 0)
            v.investZweiterET = GetInvestKosten(w.posten, w.jahre, w.zinsProzent, art, false, false);
        v.zweiterOhneInvest = v.investZweiterET == 0;
    }
    // Rows of systems outside the comparison keep their default values.
    for (std::size_t s = 0; s < v.zeilen.size(); ++s) {
        TWirtschaftZeile& z = v.zeilen[s];
        z.imVergleich = w.systeme[s] != 0;
        if (!z.imVergleich)
            continue;
        z.betrieb = betrieb[s];
        long long wart = wartung[s];
        long long invest =
            GetInvestKosten(w.posten, w.jahre, w.zinsProzent, kArtDesSystems[s], true, w.speicher);
        if (s == 0) {
            wart += wartungZweiter;
            invest += v.investZweiterET;
        }
        z.wartung = AlsBetrag(wart);
        z.invest = AlsBetrag(invest);
        // Each part is already clamped at 0, so the total is clamped only against UINT_MAX.
        z.gesamt = AlsBetrag(static_cast<long long>(z.betrieb) + z.wartung + z.invest);
    }
    return v;
}

// The rates are read from consecutive data IDs starting at idWIP1, one per system. `speicher` is
// left at its default for the caller to set.
TWirtschaftEingaben GetWirtschaftEingaben(const CProjekt2& projekt, int betrWeise, int zweiterET)
{
    TWirtschaftEingaben w;
    projekt.GetInvestKosten(w.posten);
    w.jahre = UIntWert(projekt.get(idVergleichJahre));
    w.zinsProzent = FloatWert(projekt.get(idZinssatz));
    for (int i = 0; i < kAnzahlVergleichsSysteme; ++i)
        w.steigerungen[static_cast<std::size_t>(i)] =
            FloatWert(projekt.get(static_cast<TOrbentaDatenID>(idWIP1 + i)));
    projekt.GetHeizsystemJN(w.systeme);
    w.betrWeise = betrWeise;
    w.zweiterET = zweiterET;
    return w;
}

std::array<TZusatzKosten, 6> GetZusatzKostenProjekt(const CProjekt2& projekt)
{
    std::array<TZusatzKosten, 6> zusatz{};
    for (int art = 0; art < kAnzahlVergleichsSysteme; ++art)
        projekt.GetZusatzKosten(art, zusatz[static_cast<std::size_t>(art)]);
    return zusatz;
}

// Sums move from system order into chart slots. Slot 0 then takes the heat pump's total less the
// second carrier's share, never below 0. For example, 1,500 with a share of 300 gives 1,200, with
// 300 in `zusatz`.
TKostenGrafikDaten GetBKGrafikDaten(const TBKVergleichSummen& summen, const THeizsystemJN& systeme)
{
    TKostenGrafikDaten g;
    for (std::size_t s = 0; s < summen.summen.size(); ++s) {
        const std::size_t slot = static_cast<std::size_t>(kArtDesSystems[s]);
        g.werte[slot] = static_cast<float>(summen.summen[s]);
        g.systeme[slot] = systeme[s];
    }
    const long long eigen = static_cast<long long>(summen.summen[0]) - summen.anteilZweiterET;
    g.werte[0] = eigen < 0 ? 0.0f : static_cast<float>(eigen);
    g.zusatz = AlsBetrag(summen.anteilZweiterET);
    return g;
}

TKostenGrafikDaten GetWIGrafikDaten(const TWirtschaftVergleich& vergleich, const THeizsystemJN& systeme)
{
    TKostenGrafikDaten g;
    for (std::size_t s = 0; s < vergleich.zeilen.size(); ++s) {
        const std::size_t slot = static_cast<std::size_t>(kArtDesSystems[s]);
        const TWirtschaftZeile& z = vergleich.zeilen[s];
        g.werte[slot] = static_cast<float>(z.gesamt);
        g.betrieb[slot] = static_cast<float>(z.betrieb);
        g.invest[slot] = static_cast<float>(z.invest);
        g.wartung[slot] = static_cast<float>(z.wartung);
        g.systeme[slot] = systeme[s];
    }
    return g;
}

// The running-cost chart costs a single year at the project's current prices. The economic and
// capital charts average over the comparison period with storage included. An unknown kind raises
// error 3162 only after the inputs have been built.
TKostenGrafikDaten BerechneKostenGrafik(const THeizkostenVergleichDaten& daten, const CProjekt2& projekt,
                                        int art, bool& negativ)
{
    negativ = false;
    const TBKVergleichEingaben bk = GetBKVergleichEingaben(daten, projekt);
    switch (art) {
    case kKostenGrafikBetrieb: {
        TBKVergleichSummen summen;
        negativ = !BerechneKosten(bk, bk.betriebsKostenWP, bk.kostenZweiterET, bk.preise, summen);
        return GetBKGrafikDaten(summen, bk.systeme);
    }
    case kKostenGrafikWirtschaft:
    case kKostenGrafikInvest: {
        TWirtschaftEingaben w = GetWirtschaftEingaben(projekt, daten.betrWeise, daten.zweiterET);
        w.speicher = true;
        const TWirtschaftVergleich v = BerechneVergleich(w, &bk, GetZusatzKostenProjekt(projekt));
        negativ = v.negativ;
        TKostenGrafikDaten g = GetWIGrafikDaten(v, w.systeme);
        // The capital chart shows only the capital column as its values and clears the running and
        // maintenance columns.
        if (art == kKostenGrafikInvest) {
            g.werte = g.invest;
            g.betrieb.fill(0.0f);
            g.wartung.fill(0.0f);
        }
        return g;
    }
    default:
        ThrowFehler(3162, u"BerechneKostenGrafik");
    }
}
