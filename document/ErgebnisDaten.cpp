// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ErgebnisDaten.h"

#include "core/Fehler.h"
#include "core/Kosten.h"
#include "document/Co2VergleichAnzeige.h"
#include "engine/PvErtrag.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// The whole part of a share or amount that lies in the int range; beyond it
// the range's end.
int GanzInt(double wert)
{
    if (wert >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (wert <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(wert);
}

unsigned int GanzUInt(double wert)
{
    if (!(wert > 0.0))
        return 0;
    if (wert >= static_cast<double>(UINT_MAX))
        return UINT_MAX;
    return static_cast<unsigned int>(wert);
}

void PruefeEndlich(std::initializer_list<double> werte, const char16_t* kontext)
{
    for (const double w : werte) {
        if (!std::isfinite(w))
            ThrowFehler(3105, kontext);
    }
}

} // namespace

float EnergiedeckungQuellTemp(const COrbentaErgebnisse::TMonate& soleTempC, float natC, int start, int ende,
                              int aussenTempC)
{
    const auto [tiefste, hoechste] = std::minmax_element(soleTempC.begin(), soleTempC.end());
    const float steigung = ende == start ? 0.0f : (*hoechste - *tiefste) / static_cast<float>(ende - start);
    return steigung * static_cast<float>(aussenTempC) + (*tiefste - steigung * natC);
}

void BerechneCo2Vergleich(const CAuswertDaten& daten, const TCo2Eingaben& e, unsigned int modus,
                          TCo2VergleichDaten& d)
{
    constexpr const char16_t* kontext = u"COrbentaDoc::GetCo2VergleichDaten";
    d = TCo2VergleichDaten{};
    // The heat the other systems have to make: what heat pump and second
    // generator deliver, less the solar heat used.
    const int waerme = GanzInt(static_cast<double>(SummeZusatzKosten(&daten)) -
                               static_cast<double>(daten.Wert(20) + daten.Wert(21)));
    // The heat pump's electricity with what its data leave out: the source
    // drive (fan or brine pump) and the defrosting, as the running costs
    // count them.
    float strom = daten.Wert(5) + daten.Wert(6);
    if (!daten.m_bVSE)
        strom += daten.Wert(11);
    if (!daten.m_bAVE)
        strom += daten.Wert(14);
    const float zweiterWaerme = daten.Wert(9) + daten.Wert(10);

    float faktorZweiter = e.faktorStrom;
    if (e.biValent) {
        if (e.zweiterET == 0)
            faktorZweiter = e.faktorGas;
        else if (e.zweiterET == 1)
            faktorZweiter = e.faktorOel;
    }
    // kg a year of a system burning the house's heat at its efficiency; the
    // cost records stand in the same order as the chart's positions.
    auto verbrannt = [&](int position, float faktor) {
        const unsigned int prozent = e.kosten[static_cast<std::size_t>(position)].Wirkungsgrad;
        if (prozent == 0)
            ThrowFehler(3105, kontext);
        return static_cast<float>(waerme) / (static_cast<float>(prozent) / 100.0f) * faktor;
    };
    // The positions are those of the characters of value 487 (and of the
    // stored cost records): 0 heat pump, 1 oil, 2 gas, 3 the user's own
    // system, 4 night storage, 5 direct electric. So the own system, whose
    // fuel the program does not know, is the one left out, and both electric
    // heatings take the electricity factor.
    for (int i = 0; i < 6; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        d.systeme[s] = e.gewaehlt[s] != 0 ? 1 : 0;
        if (d.systeme[s] == 0)
            continue;
        switch (i) {
        case 0:
            d.werte[s] = zweiterWaerme * faktorZweiter + strom * e.faktorStrom;
            break;
        case 1:
            d.werte[s] = verbrannt(1, e.faktorOel);
            break;
        case 2:
            d.werte[s] = verbrannt(2, e.faktorGas);
            break;
        case 3:
            d.systeme[s] = 0;
            break;
        default:
            d.werte[s] = verbrannt(i, e.faktorStrom);
            break;
        }
        PruefeEndlich({d.werte[s]}, kontext);
    }
    if (modus == kCo2Einsparung) {
        for (const std::size_t s : {1u, 2u, 4u, 5u}) {
            if (d.systeme[s] != 0)
                d.werte[s] -= d.werte[0];
        }
        d.werte[0] = 0.0f;
        d.systeme[0] = 0;
    }
}

void BerechnePvEigenverbrauch(const CAuswertDaten& daten, const COrbentaErgebnisse& ergebnisse,
                              const TPvEingaben& e, TPvErgebnis& r)
{
    constexpr const char16_t* kontext = u"COrbentaDoc::BerechnePvEigenverbrauchProjekt";
    r = TPvErgebnis{};
    if (!e.berechnen)
        r.evhh = e.evhh;
    if (!e.evAusErtrag)
        r.dae2 = e.dae2;

    // The heat pump's electricity for hot water and for heating.
    float we = daten.Wert(6);
    float he = daten.Wert(5);
    if (e.mitHeizstab) {
        we += daten.Wert(10);
        he += daten.Wert(9);
    }
    r.pjg = e.ertragProKWp * e.korrFaktor * e.pvLeistung * e.ortFaktor;
    PruefeEndlich({r.pjg, we, he, e.hpv}, kontext);

    const float sv = static_cast<float>(e.svHaushalt);
    const std::uint16_t kurve = kPvKurve;
    float summeHaushalt = 0.0f;
    for (std::uint16_t m = 0; m < 12; ++m) {
        r.monatsErtrag[m] = PvMonatsAnteil(m, e.variante) * r.pjg;
        const float ev = ::BerechnePvEigenverbrauch(m, kPvEigenverbrauchHaushalt, sv, r.pjg, 0.0f, e.wwProTag,
                                                    e.wwSpeicherVolumen, we, he, kurve, e.hpv, e.variante);
        r.evHaushaltMonate[m] = ev;
        summeHaushalt += ev;
    }

    // The household own consumption: at most 60 % of the consumption, rounded
    // half up. Shares of a yield or a consumption of 0 are 0.
    const unsigned int grenze = GanzUInt(static_cast<double>(e.svHaushalt) * 0.6 + 0.5);
    const double pjg = r.pjg;
    auto anteilAmErtrag = [&](unsigned int ev) { return pjg > 0.0 ? GanzInt(ev * 100.0 / pjg + 0.5) : 0; };
    auto ausAnteil = [&](int dae2) { return std::min(GanzUInt(dae2 * pjg / 100.0 + 0.5), grenze); };
    if (e.berechnen && e.evAusErtrag) {
        r.evhh = std::min(GanzUInt(summeHaushalt), grenze);
        r.dae2 = anteilAmErtrag(r.evhh);
    } else if (e.berechnen) {
        r.evhh = ausAnteil(r.dae2);
    } else if (e.evAusErtrag) {
        r.dae2 = anteilAmErtrag(r.evhh);
    }
    auto anteilAmVerbrauch = [&] {
        return e.svHaushalt > 0 ? GanzInt(r.evhh * 100.0 / e.svHaushalt + 0.5) : 0;
    };
    r.dae = anteilAmVerbrauch();
    if (!e.berechnen && r.evhh == 0 && r.dae2 != 0) {
        r.evhh = ausAnteil(r.dae2);
        r.dae = anteilAmVerbrauch();
    }
    // The household's months carry the yearly figure they add up to.
    const float haushaltFaktor = summeHaushalt > 0.0f ? static_cast<float>(r.evhh) / summeHaushalt : 0.0f;
    for (float& ev : r.evHaushaltMonate)
        ev *= haushaltFaktor;

    // The heat pump's own consumption of each month for hot water (K) and
    // heating (N), less a fifth of the solar heat used for each.
    const float evhh = static_cast<float>(r.evhh);
    std::array<float, 12> k{};
    std::array<float, 12> n{};
    double c = 0.0;
    double dd = 0.0;
    for (std::uint16_t m = 0; m < 12; ++m) {
        k[m] = ::BerechnePvEigenverbrauch(m, kPvEigenverbrauchWarmwasser, sv, r.pjg, evhh, e.wwProTag,
                                          e.wwSpeicherVolumen, we, he, kurve, e.hpv, e.variante);
        n[m] = ::BerechnePvEigenverbrauch(m, kPvEigenverbrauchHeizung, sv, r.pjg, evhh, e.wwProTag,
                                          e.wwSpeicherVolumen, we, he, kurve, e.hpv, e.variante);
        if (e.solarUndPv) {
            k[m] = std::max(0.0f, k[m] - 0.2f * ergebnisse.Wert(COrbentaErgebnisse::SolarWWGenutzt, m));
            n[m] = std::max(0.0f, n[m] - 0.2f * ergebnisse.Wert(COrbentaErgebnisse::SolarHeizGenutzt, m));
        }
        c += k[m];
        dd += n[m];
    }
    // At most 99 % of what the household leaves of the yield, both parts in
    // their ratio: C L / (C + D) is the ratio form without dividing by D, so
    // a heat pump without heating part keeps its hot-water part.
    const double grenzeWP = std::max(0.0, (pjg - evhh) * 0.99 + 0.5);
    double c1 = c;
    double d1 = dd;
    if (c + dd > grenzeWP) {
        c1 = c * grenzeWP / (c + dd);
        d1 = grenzeWP - c1;
    }
    r.evwp1 = GanzUInt(c1);
    r.evwp2 = GanzUInt(d1);
    // The months carry the yearly figures: each part scaled to its whole number.
    const double kFaktor = c > 0.0 ? r.evwp1 / c : 0.0;
    const double nFaktor = dd > 0.0 ? r.evwp2 / dd : 0.0;
    for (std::size_t m = 0; m < 12; ++m)
        r.evWPMonate[m] = static_cast<float>(k[m] * kFaktor + n[m] * nFaktor);
}

TPvAnteile BerechnePvAnteile(unsigned int evwp, unsigned int pjg, int dae2)
{
    TPvAnteile a;
    a.dae3 = pjg == 0 ? 0 : GanzInt(static_cast<double>(evwp) * 100.0 / pjg);
    a.dae4 = dae2 + a.dae3;
    a.esa = 100 - dae2 - a.dae3;
    return a;
}
