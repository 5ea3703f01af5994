// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "document/ErgebnisDaten.h"
#include "model/Projekt2.h"

#include <array>

struct THeizkostenVergleichDaten;

// The figures of the running-cost and economic comparisons of the six heating
// systems, computed without windows and without side effects: no message, no
// notice to the document. The caller shows what the results ask for.
//
// Three orders number the systems:
// - system order (value 487 "HeizsystemJN", the tables and charts): 0 heat
//   pump, 1 oil, 2 gas, 3 the user's carrier (ZET), 4 night storage,
//   5 direct electric;
// - kinds (additional costs): 0 heat pump, 1 oil, 2 gas, 3 night storage,
//   4 direct electric, 5 ZET;
// - entries of the operating-cost data (value 490): 0 the electricity of the
//   circulation pumps, 1 oil, 2 gas, 3 ZET, 4 night storage, 5 direct
//   electric; that is, entry s belongs to system s.
// Costs are whole currency units per year, prices hundredths of the currency
// unit per kWh, efficiencies and rates percent.

inline constexpr int kAnzahlVergleichsSysteme = 6;

// The kind of each system, in system order.
inline constexpr std::array<int, 6> kArtDesSystems{0, 1, 2, 5, 3, 4};

// Whether an operating mode (value 283) has a second generator of another
// energy carrier: 2, 4, 6 and 8.
bool IstBivalenterBetrieb(int betrWeise);

// The kind (0 to 5) of the second energy carrier (value 296: 0 gas, 1 oil,
// 2 night storage, 3 direct electric, 4 ZET); -1 for any other value.
int GetArtZweiterET(int zweiterET);

// The heat a conventional system has to make in a year: what heat pump and
// second generator deliver (kWh, rounded) less the solar heat used for
// heating and for hot water, cut to whole kWh; never below 0. The running-cost
// page and the report's running costs both take this one figure.
unsigned int BedarfOhneSolar(int waermeKWh, float solarHeizungKWh, float solarWarmwasserKWh);

// The yearly cost of circulation-pump electricity, kWh at a price in
// hundredths of the currency unit: trunc(kWh x price / 100) in single
// precision, as the prices are kept. The page and the report share it.
int PumpenStromKosten(unsigned int stromKWh, float preis);

// The kWh of electricity a year of a pump of the power (W) running the hours.
unsigned int PumpenStromKWh(unsigned int leistungW, unsigned int laufzeitH);

// A price one year later at the yearly increase in percent, in single
// precision; the page's and the report's averages over the years raise their
// prices so.
float ErhoehterPreis(float preis, float steigerungProzent);

// additional + trunc(D / efficiency x price) + auxiliary. An efficiency of 0
// or below raises text 3105: the heat cannot be bought. A result beyond the
// range of an int stays at its end.
int BerechneJahresKosten(unsigned int bedarfKWh, int wirkungsgrad, float preis, int zusatzKosten,
                         int hilfsKosten);

// What the running-cost comparison computes with.
struct TBKVergleichEingaben
{
    // The yearly heat demand, less the solar heat.
    unsigned int bedarfKWh = 0;
    // The heat-pump system's running costs from the evaluation (B) and the
    // second generator's energy cost within them (C2).
    int betriebsKostenWP = 0;
    int kostenZweiterET = 0;
    // Prices and efficiencies by entry; entry 0's efficiency is always 100.
    std::array<float, 6> preise{};
    std::array<unsigned int, 6> wirkungsgrade{100, 90, 90, 90, 90, 90};
    // The additional-cost sums by kind.
    std::array<int, 6> zusatzSummen{};
    // kWh per year of the heating circulation pump (E_U) and further
    // electricity charged to every compared system (E_X).
    unsigned int umwaelzStromKWh = 0;
    unsigned int zusatzStromKWh = 0;
    THeizsystemJN systeme{1, 1, 1, 1, 1, 1};
    int betrWeise = 0;
    int zweiterET = 0;
    // The second generator's yearly heat (E2) and its energy cost when the
    // data were set (G0).
    float energieZweiterET = 0.0f;
    int kostenZweiterETStart = 0;
};

// The totals of one calculation, in system order (K), and the second
// generator's share of the heat pump's total (S2).
struct TBKVergleichSummen
{
    std::array<unsigned int, 6> summen{};
    int anteilZweiterET = 0;
    // The calculation stopped at a negative total (message 6404): the systems
    // before it hold their new totals, it 0, the later ones their previous.
    bool negativ = false;
    // A bivalent heat pump's second generator has no additional costs
    // (message 3765).
    bool zweiterOhneZusatz = false;
};

// The second carrier's yearly energy cost at the given prices: the fuel
// energy E2 / efficiency times the price, rounded half up; 0 when the mode is
// not bivalent. A kind of carrier outside 0 to 4 raises text 3162.
int GetKostenZweiterET(const TBKVergleichEingaben& e, const std::array<float, 6>& preise);

// All totals from B, C2 and the prices by entry; s holds the previous totals
// and receives the new ones. Returns false at a negative total. The
// conventional systems are priced with preise; the heat pump's total takes in
// the change of the second carrier's cost at the page's own prices (e.preise)
// against its cost when the data were set, so prices raised for a later year
// never raise the second carrier a second time beside C2.
bool BerechneKosten(const TBKVergleichEingaben& e, int betriebsKostenWP, int kostenZweiterET,
                    const std::array<float, 6>& preise, TBKVergleichSummen& s);

// The maintenance amounts (the third additional cost) by kind, and that of a
// bivalent heat pump's second generator.
struct TWartungsKosten
{
    std::array<int, 6> art{};
    int zweiterET = 0;
};

// From the seven additional costs of each kind; the second generator's amount
// only when the heat pump is in the comparison (flag exactly 1) and the mode
// is bivalent.
TWartungsKosten GetZusatzKostenAlle(const std::array<TZusatzKosten, 6>& zusatz, int waermepumpeJN,
                                    int betrWeise, int zweiterET);

// The average yearly running costs without maintenance over N years (at
// least 1) with yearly price increases, in system order. Year k uses the
// prices raised k times; the heat pump's B rises with its own rate, its second
// generator's share C2 with that carrier's rate. Every year is computed
// without side effects; the flags of the answer say once whether any year
// stopped at a negative total (then every average is 0) and whether the
// second generator lacks additional costs.
struct TMittlereBKosten
{
    std::array<unsigned int, 6> mittel{};
    bool negativ = false;
    bool zweiterOhneZusatz = false;
};
TMittlereBKosten getBKosten(const TBKVergleichEingaben& e, const std::array<float, 6>& steigerungen,
                            unsigned int jahre, const TWartungsKosten& wartung);

// The running-cost comparison's inputs from the figures of the evaluation and
// the project's cost data: D = the demand less trunc(S_a + S_b), E_U from
// values 512 and 513, G0 at the project's prices. An efficiency of 0 (an
// entry the project does not hold) keeps the default 90.
TBKVergleichEingaben GetBKVergleichEingaben(const THeizkostenVergleichDaten& daten, const CProjekt2& projekt);

// The yearly investment annuity of one kind over N years at p percent: the
// yearly shares of its components (with the heat distribution when
// verteilung, the storage tank when speicher) times N, turned into equal
// yearly payments with interest; at a rate below 0.01 % their plain sum.
// 0 for N = 0. A kind outside 0 to 5 raises text 3162.
unsigned int GetInvestKosten(const TInvestKosten& posten, unsigned int jahre, float zinsProzent, int art,
                             bool verteilung, bool speicher);

// The plain sum of the component costs of one kind; a bivalent heat pump
// takes in its second generator's components. A kind outside 0 to 5 raises
// text 3162.
unsigned int GetInvestKosten(const TInvestKosten& posten, int art, int betrWeise, int zweiterET);

// What the economic comparison computes with.
struct TWirtschaftEingaben
{
    TInvestKosten posten{};
    unsigned int jahre = 10;
    float zinsProzent = 5.0f;
    // The yearly price increases in system order.
    std::array<float, 6> steigerungen{};
    THeizsystemJN systeme{1, 1, 1, 1, 1, 1};
    int betrWeise = 0;
    int zweiterET = 0;
    // The storage tanks belong to the investment.
    bool speicher = true;
};

// One row of the economic comparison (system order).
struct TWirtschaftZeile
{
    bool imVergleich = false;
    unsigned int betrieb = 0;
    unsigned int wartung = 0;
    unsigned int invest = 0;
    unsigned int gesamt = 0;
};

struct TWirtschaftVergleich
{
    std::array<TWirtschaftZeile, 6> zeilen{};
    // The second generator's maintenance and investment annuity, in the heat
    // pump's row.
    unsigned int wartungZweiterET = 0;
    unsigned int investZweiterET = 0;
    // The heat pump is in the comparison and bivalent: its row takes in the
    // second generator (label text 3766).
    bool mitZweitemET = false;
    // ... but the second generator's investment is 0 (message 3767).
    bool zweiterOhneInvest = false;
    // The running costs stopped at a negative total (message 6404).
    bool negativ = false;
    bool zweiterOhneZusatz = false;
};

// The whole table: the average running costs from getBKosten, the
// maintenance, the annuities and their sums. Without a running-cost
// comparison (bk null) the running costs and maintenance are 0.
TWirtschaftVergleich BerechneVergleich(const TWirtschaftEingaben& w, const TBKVergleichEingaben* bk,
                                       const std::array<TZusatzKosten, 6>& zusatz);

// The economic comparison's inputs from the project: the 14 entries, N
// (value 488), p (489), the increases (524 to 529) and the choice (487).
TWirtschaftEingaben GetWirtschaftEingaben(const CProjekt2& projekt, int betrWeise, int zweiterET);

// The seven additional costs of every kind of the project.
std::array<TZusatzKosten, 6> GetZusatzKostenProjekt(const CProjekt2& projekt);

// What the comparison charts draw, in the charts' slot order (the kinds: 0
// heat pump, 1 oil, 2 gas, 3 night storage, 4 direct electric, 5 ZET).
struct TKostenGrafikDaten
{
    std::array<float, 6> werte{};
    std::array<int, 6> systeme{};
    // The part on top of the heat pump's bar: its second generator's share.
    unsigned int zusatz = 0;
    // The economic chart's three parts: running costs, investment, maintenance.
    std::array<float, 6> betrieb{};
    std::array<float, 6> invest{};
    std::array<float, 6> wartung{};
};

// The running-cost chart: the heat pump's own share (its total less the
// second generator's share S2, 0 when that would be negative) with S2 on top,
// and the conventional totals.
TKostenGrafikDaten GetBKGrafikDaten(const TBKVergleichSummen& summen, const THeizsystemJN& systeme);

// The economic chart: each system's total, and its three parts.
TKostenGrafikDaten GetWIGrafikDaten(const TWirtschaftVergleich& vergleich, const THeizsystemJN& systeme);

// The comparison charts of the report pictures and the charts shown alone.
inline constexpr int kKostenGrafikBetrieb = 1;
inline constexpr int kKostenGrafikWirtschaft = 2;
inline constexpr int kKostenGrafikInvest = 3;

// A comparison chart as its page draws it when the sheet opens on the
// figures of the evaluation: the running costs (kKostenGrafikBetrieb), the
// economy's total yearly costs with their three parts
// (kKostenGrafikWirtschaft), or the economy's yearly investment costs alone
// (kKostenGrafikInvest: werte and invest are the annuities, the other parts
// 0). The storage tanks belong to the investment, as in the sheet. negativ
// tells that the running costs stopped at a negative total (message 6404 on
// the page); the chart then holds what the page holds. Raises what the
// calculation raises; another kind of chart raises text 3162.
TKostenGrafikDaten BerechneKostenGrafik(const THeizkostenVergleichDaten& daten, const CProjekt2& projekt,
                                        int art, bool& negativ);
