// SPDX-License-Identifier: GPL-3.0-or-later
// The split of a month's demand between the heat pump and the second
// generator over the outdoor-temperature classes of the weather place, with
// the tariff's blocking times.
#include "engine/AuswertManager.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/Haus2.h"
#include "model/KombiWQuelle2.h"
#include "model/KomponentenHilfen.h"
#include "model/Projekt2.h"
#include "model/Tarif2.h"
#include "model/WPumpe2.h"
#include "model/WQuelle2.h"
#include "platform/os/user_exception.h"

#include <algorithm>
#include <cmath>

namespace {

// Thirty days of 24 hours. Monthly sums that are power times hours are divided by this figure to
// give an average power, so 720 kWh of supplement equals 1 kW over the month.
constexpr float kStundenProMonat = 720.0f;
constexpr float kStundenProTag = 24.0f;
// Classes with fewer days than this are skipped everywhere.
constexpr float kMinKlassenTage = 0.1f;
// Class r stands for the outdoor temperature r + kTiefsteKlasseC. The 63 classes cover -50 °C (r =
// 0) up to 12 °C (r = 62).
constexpr int kAnzahlKlassen = 63;
constexpr int kTiefsteKlasseC = -50;
// Exhaust air is drawn from the rooms, so its source temperature is this fixed room temperature
// and never the weather.
constexpr float kAbluftTempC = 20.0f;
// A hybrid unit's boiler part works in steps of this output (kW).
constexpr float kHybridStufeKW = 7.0f;

// Integer mirrors of the TMedienTyp values, so they can be compared in a switch with the number
// read from the heat pump's medium field. MussZugeheiztWerden rejects numbers outside
// mSole..mAbluft.
enum Medium : int
{
    mSole = Zahl(TMedienTyp::Sole),
    mLuft = Zahl(TMedienTyp::Luft),
    mWasser = Zahl(TMedienTyp::Wasser),
    mDirekt = Zahl(TMedienTyp::Direktverdampfung),
    mAbluft = Zahl(TMedienTyp::Abluft),
};

void wetterTage(CHaus2& haus, TWetterTage& tage)
{
    haus.GetWetterTage(tage);
}

// Reads the heat pump's medium field and converts it to a whole number, so it can be compared with
// the Medium values.
int medienTyp(CWPumpe2& wpumpe)
{
    return Ganzzahl<int>(AlsZahl(wpumpe.get(idMedienTyp)));
}

// The source temperature outside the classes: the month's brine for brine,
// water and direct evaporation, the month's air for outdoor air, the room for
// exhaust air.
float quellTempAusserhalb(int medium, float quellTempC, float monatsTempC, const char16_t* kontext)
{
    // Any medium without a case throws 3162 with the caller's context instead of returning a
    // temperature.
    switch (medium) {
    case mSole:
    case mWasser:
    case mDirekt:
        return quellTempC;
    case mLuft:
        return monatsTempC;
    case mAbluft:
        return kAbluftTempC;
    default:
        ThrowFehler(3162, kontext);
    }
}

// Flow temperature the house needs at the given outdoor temperature. It passes the tariff's
// blocking factor for the house's bridging time, because blocking hours raise the flow
// temperature.
float vorlaufBeiAussenTemp(CHaus2& haus, CTarif2& tarif, float aussenTempC)
{
    float vorlaufC = 0.0f;
    haus.MomentaneVorlaufTemp(aussenTempC, tarif.SperrzeitFaktor(haus.GetSperrzeitUeberbrueckung()), vorlaufC,
                              false);
    return vorlaufC;
}

} // namespace

// Daily blocking of 24 hours or more would leave zero or negative running hours per day. Those
// hours later divide and scale results. The negated comparison also rejects a NaN sum.
void CAuswertManager::PruefeSperrzeit(const CTarif2& tarif, const char16_t* kontext)
{
    if (!(tarif.GetSummeSperrzeit() < kStundenProTag))
        ThrowFehler(3105, kontext);
}

// Weight for a month index 0..11 and a running day total c. Thresholds are tested from the top, so
// c = 250 only reaches the first branch. Example: c = 50 in month 1 gives 0.2, in month 5 gives 0.
// Above 200 days every month below 12 except 6 gets 0.09.
float MonatsAnteilWetterTage(std::uint16_t monat, float c)
{
    const auto in = [monat](std::initializer_list<int> monate) {
        return std::find(monate.begin(), monate.end(), static_cast<int>(monat)) != monate.end();
    };
    if (c > 200.0f)
        return monat != 6 && monat < 12 ? 0.09f : 0.0f;
    if (c > 160.0f)
        return in({0, 1, 2, 3, 4, 8, 9, 10, 11}) ? 0.11f : 0.0f;
    if (c > 100.0f) {
        if (in({0, 1, 11}))
            return 0.15f;
        return in({2, 3, 9, 10}) ? 0.14f : 0.0f;
    }
    if (c > 30.0f)
        return in({0, 1, 2, 10, 11}) ? 0.2f : 0.0f;
    return in({0, 1, 11}) ? 0.33f : 0.0f;
}

// The tariff is part of the signature but does not enter the decision.
bool CAuswertManager::MussZugeheiztWerden(int monat, CKombiWQuelle2& kombiWQuelle, CWPumpe2& wpumpe,
                                          CHaus2& haus, CTarif2& /*tarif*/)
{
    // Any user exception raised while deciding is rethrown as error 3122 under this function's
    // name.
    try {
        // Only monoenergetic or bivalent combinations have a second generator that could add heat.
        // Every other combination returns false at once.
        if (!kombiWQuelle.IstMonoEnergetisch() && !kombiWQuelle.IstBiValent())
            return false;
        const int medium = medienTyp(wpumpe);
        // An exhaust-air unit without an inverter cannot be paired with a second source here, so
        // this throws the bare assertion error.
        if (medium == mAbluft && !wpumpe.istInverterWP() && kombiWQuelle.HatZweiteWQuelle())
            ThrowFehler(0, nullptr);
        if (medium < mSole || medium > mAbluft)
            ThrowFehler(3162, u"CAuswertManager::MussZugeheiztWerden");
        const int grenzeC = kombiWQuelle.GetDimPunktTemp();
        TWetterTage tage{};
        wetterTage(haus, tage);
        float summe = 0.0f;
        // Sums the class days below the design-point temperature. Classes ascend, so the loop can
        // stop at the first class at or above the limit. Example: a limit of -5 °C sums r = 0..44,
        // that is -50..-6 °C. Classes under 0.1 day are left out.
        for (int r = 0; r < kAnzahlKlassen && r + kTiefsteKlasseC < grenzeC; ++r) {
            if (tage[r] >= kMinKlassenTage)
                summe += tage[r];
        }
        // A month needs heat from the second generator when its weight times the summed days
        // exceeds 0.09. Example: 40 days in month 0 give 0.2 × 40 = 8, so heat is added. With no
        // days below the limit the product is 0 and the answer is false.
        return MonatsAnteilWetterTage(static_cast<std::uint16_t>(monat), summe) * summe > 0.09f;
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"CAuswertManager::MussZugeheiztWerden");
    }
}

bool CAuswertManager::MussZugeheiztWerden(int monat)
{
    // The overload works only after all four members are set. A missing one throws the bare
    // assertion error.
    if (!m_pKombiWQuelle || !m_pWPumpe || !m_pHaus || !m_pTarif)
        ThrowFehler(0, nullptr);
    return MussZugeheiztWerden(monat, *m_pKombiWQuelle, *m_pWPumpe, *m_pHaus, *m_pTarif);
}

void CAuswertManager::MomHeizbedarfDurchWP(int monat, float heizbedarf, CWPumpe2& wpumpe,
                                           CKombiWQuelle2& kombiWQuelle, CHaus2& haus, CTarif2& tarif,
                                           CProjekt2* projekt, float quellTempC, float wwLeistung,
                                           CMomHeizbedarf& ergebnis)
{
    try {
        // The result is cleared first and then filled with defaults: the heat pump carries all
        // heating and hot water, at the given source temperature. A month that needs no supplement
        // returns with exactly these values.
        ergebnis = CMomHeizbedarf{};
        ergebnis.heizbedarfWP = heizbedarf;
        ergebnis.wwLeistung = wwLeistung;
        ergebnis.quellTempLaufC = quellTempC;
        ergebnis.quellTempUeberC = quellTempC;
        MomentaneVorlaufTemp(monat, ergebnis.vorlaufTempLaufC, haus, tarif);
        if (!MussZugeheiztWerden(monat, kombiWQuelle, wpumpe, haus, tarif))
            return;
        const int medium = medienTyp(wpumpe);
        // Unlike the test in MussZugeheiztWerden, this rejects a non-inverter exhaust-air unit
        // whether or not there is a second source.
        if (medium == mAbluft && !wpumpe.istInverterWP())
            ThrowFehler(0, nullptr);

        const int grenzeC = kombiWQuelle.GetDimPunktTemp();
        // The highest flow temperature the unit reaches at this source temperature.
        // HeizbedarfDurchWP drops every class whose required flow lies above it.
        const int maxVorlaufC = Ganzzahl<int>(wpumpe.getMVT(quellTempC));
        const float monatsTempC = haus.GetKlimaMonatsTemp(monat);
        TWetterTage tage{};
        wetterTage(haus, tage);
        CWPAnteilErgebnis anteil;
        // Units whose name marks them as hybrid take the stepped boiler calculation. All others
        // take the class-by-class split directly.
        if (IstHybridWP(wpumpe.GetName()))
            HeizbedarfDurchWPhybrid(monat, haus, grenzeC, kombiWQuelle.IstMonoBiParallel(), tarif, medium,
                                    maxVorlaufC, &wpumpe, quellTempC, monatsTempC, tage, wwLeistung, projekt,
                                    kombiWQuelle, anteil);
        else
            HeizbedarfDurchWP(monat, haus, grenzeC, kombiWQuelle.IstMonoBiParallel(), tarif, medium,
                              maxVorlaufC, &wpumpe, quellTempC, monatsTempC, tage, wwLeistung, anteil);
        ergebnis.quellTempLaufC = anteil.quellTempLaufC;
        ergebnis.vorlaufTempLaufC = anteil.vorlaufTempLaufC;
        ergebnis.quellTempUeberC = anteil.quellTempUeberC;

        // The supplement sums are monthly energies; dividing by 720 h turns them into average
        // power taken off the demand. Example: 5 kW demand and 720 kWh of supplement leave 4 kW.
        // The clamp keeps the result at zero or above.
        ergebnis.heizbedarfWP = std::max(0.0f, heizbedarf - anteil.heizZusatz / kStundenProMonat);
        ergebnis.wwLeistung = std::max(0.0f, wwLeistung - anteil.wwZusatz / kStundenProMonat);
        // The unblocked hours of the month; a tariff that blocks the whole
        // month leaves the heat pump no time to run.
        const float offenH = kStundenProMonat - tarif.GetSperrStundenMonat();
        // The negated test also throws when the blocked hours make the open hours NaN.
        if (!(offenH > 0.0f))
            ThrowFehler(3105, u"CAuswertManager::MomHeizbedarfDurchWP");
        // The heat pump's energy is spread over the unblocked hours only. That figure is capped at
        // the remaining demand, so it never exceeds what is left for the heat pump.
        ergebnis.heizLeistungUnter = std::min(anteil.heizEnergieWP / offenH, ergebnis.heizbedarfWP);
        ergebnis.wwLeistungUnter = std::min(anteil.wwEnergieWP / offenH, ergebnis.wwLeistung);
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"CAuswertManager::MomHeizbedarfDurchWP");
    }
}

// Walks the temperature classes below grenzTempC. For each class it finds the demand, flow and
// source temperatures, decides whether the heat pump runs, and splits its run hours between
// heating and hot water. Shortfalls go to heizZusatz and wwZusatz. Afterwards it derives run and
// above-limit temperatures from the weighted sums.
void CAuswertManager::HeizbedarfDurchWP(int monat, CHaus2& haus, int grenzTempC, bool parallel,
                                        CTarif2& tarif, int medium, int maxVorlaufC, CWPumpe2* wpumpe,
                                        float quellTempC, float monatsTempC, const TWetterTage& tage,
                                        float wwLeistung, CWPAnteilErgebnis& e)
{
    constexpr const char16_t* kKontext = u"CAuswertManager::HeizbedarfDurchWP";
    e = CWPAnteilErgebnis{};
    PruefeSperrzeit(tarif, kKontext);
    const float auslegungVorlaufC = haus.GetAuslegungsVorlaufTemp(false);
    const float auslegungRuecklaufC = haus.GetAuslegungsRuecklaufTemp(false);
    // Without a heat pump the minimum air temperature is 0 °C. Later a missing pump throws as soon
    // as a running class needs its output.
    const int minLuftTempC = wpumpe ? Ganzzahl<int>(AlsZahl(wpumpe->get(idMinLuftTemp))) : 0;
    const float ueberbrueckung = haus.GetSperrzeitUeberbrueckung();
    // Running hours per day and the factor by which the unblocked hours must
    // carry a day's demand.
    const float laufStundenProTag = kStundenProTag - tarif.GetSummeSperrzeit();
    // Two separate factors are kept: sperrFaktor scales the demand the unblocked hours must carry,
    // and vorlaufFaktor enters the flow-temperature calculation.
    const float sperrFaktor = tarif.SperrzeitFaktor2(ueberbrueckung);
    const float vorlaufFaktor = tarif.SperrzeitFaktor(ueberbrueckung);
    const float abluft = haus.GetAbluftVolumenstrom();

    float kumuliert = 0.0f;
    float monatsTage = 0.0f;
    float laufTempSumme = 0.0f;
    float laufQuellSumme = 0.0f;
    float laufVorlaufSumme = 0.0f;
    float laufZeit = 0.0f;
    float quellSumme = 0.0f;
    for (int r = 0; r < kAnzahlKlassen; ++r) {
        const int aussenC = r + kTiefsteKlasseC;
        if (aussenC >= grenzTempC)
            break;
        if (tage[r] < kMinKlassenTage)
            continue;
        kumuliert += tage[r];
        // The weight uses the running total of days up to and including this class, so colder
        // classes are weighted at lower totals. Example: month 0, a first class of 20 days gives
        // kumuliert 20, weight 0.33 and w = 6.6.
        const float w = tage[r] * MonatsAnteilWetterTage(static_cast<std::uint16_t>(monat), kumuliert);
        monatsTage += w;
        const auto t = static_cast<float>(aussenC);
        float qt = 0.0f;
        haus.MomentanerHeizbedarf(t, qt, 1);
        float ft = 0.0f;
        haus.MomentaneVorlaufTemp(t, vorlaufFaktor, ft, false);
        // Outdoor air takes the class temperature as its source. Every other medium takes the
        // constant source from quellTempAusserhalb.
        const float ts = medium == mLuft ? t : quellTempAusserhalb(medium, quellTempC, monatsTempC, kKontext);

        // The heat pump runs only in parallel operation and, for outdoor air, at or above the
        // unit's minimum air temperature. Otherwise the class's heating and hot water go fully to
        // the supplement.
        const bool laeuft = (medium != mLuft || aussenC >= minLuftTempC) && parallel;
        if (!laeuft) {
            e.heizZusatz += qt * kStundenProTag * w;
            e.wwZusatz += wwLeistung * kStundenProTag * w;
            quellSumme += ts * kStundenProTag * w;
            continue;
        }
        float php = 0.0f;
        float ps = 0.0f;
        float pe = 0.0f;
        float x = 0.0f;
        // Output is queried only when the unit reaches the class's flow temperature. Otherwise
        // php, ps and pe stay 0, and the shortfall branch below sends everything to the
        // supplement.
        if (!(static_cast<float>(maxVorlaufC) < ft)) {
            if (!wpumpe)
                ThrowFehler(3105, kKontext);
            wpumpe->Leistung(wlaHeizLeistung, ts, ft, auslegungVorlaufC, auslegungRuecklaufC, php, abluft,
                             qt);
            wpumpe->Leistung(wlaQuellLeistung, ts, ft, auslegungVorlaufC, auslegungRuecklaufC, ps, abluft,
                             qt);
            wpumpe->Leistung(wlaElLeistung, ts, ft, auslegungVorlaufC, auslegungRuecklaufC, pe, abluft, qt);
            if (sperrFaktor * qt < php)
                x = php - sperrFaktor * qt;
        }
        // Output above the blocked-hour demand becomes x, available for hot water. Source and
        // electric power are scaled down with heating. Example: php 10, qt 6, sperrFaktor 1.2 give
        // x = 2.8, skala 0.72 and php = 7.2.
        const float skala = php > 0.0f ? (php - x) / php : 0.0f;
        ps *= skala;
        pe *= skala;
        php -= x;

        // This branch is reached only when x is 0. The heating shortfall is the day's demand minus
        // what the run hours deliver, and all hot water goes to the supplement. Otherwise the
        // surplus either covers part of the hot water, or x is cut to the hot water actually
        // needed.
        if (php + 0.01f < sperrFaktor * qt) {
            e.heizZusatz += std::max(0.0f, (qt * kStundenProTag - php * laufStundenProTag) * w);
            e.wwZusatz += wwLeistung * kStundenProTag * w;
        } else if (wwLeistung * kStundenProTag > x * laufStundenProTag) {
            e.wwZusatz += (wwLeistung * kStundenProTag - x * laufStundenProTag) * w;
        } else {
            x = wwLeistung * sperrFaktor;
        }

        float h = 0.0f;
        float hw = 0.0f;
        // Run hours are split in the ratio of heating to hot-water output. Example: php 7.2 and x
        // 2.8 give heating 72 % of the class's running hours.
        if (php + x > 0.0f) {
            h = php / (php + x) * laufStundenProTag * w;
            hw = x / (php + x) * laufStundenProTag * w;
        }
        e.heizLaufzeitH += h;
        e.heizQuellEnergie += h * ps;
        e.heizStrom += h * pe;
        e.heizEnergieWP += php * h;
        e.wwLaufzeitH += hw;
        e.wwQuellEnergie += hw * ps;
        e.wwStrom += hw * pe;
        e.wwEnergieWP += x * hw;

        laufTempSumme += t * kStundenProTag * w;
        // Run temperatures are averaged only over classes where the unit delivers heat, weighted
        // by their running hours. laufTempSumme covers all running classes over full days.
        if (php > 0.0f || x > 0.0f) {
            laufQuellSumme += ts * laufStundenProTag * w;
            laufVorlaufSumme += ft * laufStundenProTag * w;
            laufZeit += laufStundenProTag * w;
        }
        quellSumme += ts * kStundenProTag * w;
    }

    const float hu = kStundenProTag * monatsTage;
    const float ts0 = quellTempAusserhalb(medium, quellTempC, monatsTempC, kKontext);
    float tMittelC = monatsTempC;
    float quellUnterC = ts0;
    // Averages need more than 0.1 h below the limit. Otherwise the monthly temperature and the
    // outside-class source stand in. Outdoor air below the limit is capped at the monthly mean.
    if (hu > 0.1f) {
        tMittelC = laufTempSumme / hu;
        quellUnterC = medium == mLuft ? std::min(tMittelC, monatsTempC) : quellSumme / hu;
    }
    // The class days of a month are not bounded by its hours: when the hours
    // below the limit fill the month (to the tenth of an hour by which the
    // hours count everywhere here), no hour lies above it, and the
    // temperatures above the limit are those outside the classes.
    const bool ohneStundenUeber = kStundenProMonat - hu <= 0.1f;
    // The source temperature above the limit follows from the month's total minus the part below.
    // Example: ts0 5 °C, hu 360 h and quellUnterC 0 °C give (3600 − 0) / 360 = 10 °C.
    e.quellTempUeberC =
        ohneStundenUeber ? ts0 : (ts0 * kStundenProMonat - quellUnterC * hu) / (kStundenProMonat - hu);
    if (laufZeit > 0.1f) {
        e.quellTempLaufC = laufQuellSumme / laufZeit;
        e.vorlaufTempLaufC = laufVorlaufSumme / laufZeit;
        return;
    }
    // If the unit ran for less than 0.1 h, the run temperatures are taken above the limit. The
    // outdoor temperature for the flow temperature depends on the medium: the above-limit mean,
    // the air source, or 20 °C for exhaust air.
    e.quellTempLaufC = e.quellTempUeberC;
    float aussenC = kAbluftTempC;
    switch (medium) {
    case mSole:
    case mWasser:
    case mDirekt:
        aussenC = ohneStundenUeber
                      ? monatsTempC
                      : (monatsTempC * kStundenProMonat - tMittelC * hu) / (kStundenProMonat - hu);
        break;
    case mLuft:
        aussenC = e.quellTempUeberC;
        break;
    case mAbluft:
        break;
    default:
        ThrowFehler(3162, kKontext);
    }
    e.vorlaufTempLaufC = vorlaufBeiAussenTemp(haus, tarif, aussenC);
}

// Runs the class split twice, once up to the design-point temperature and once up to the
// switch-over temperature from the project. The difference in supplement is then handed out in 7
// kW boiler steps, each step feeding heat back in proportion to the heat pump's output.
void CAuswertManager::HeizbedarfDurchWPhybrid(int monat, CHaus2& haus, int grenzTempC, bool parallel,
                                              CTarif2& tarif, int medium, int maxVorlaufC, CWPumpe2* wpumpe,
                                              float quellTempC, float monatsTempC, const TWetterTage& tage,
                                              float wwLeistung, CProjekt2* projekt,
                                              CKombiWQuelle2& kombiWQuelle, CWPAnteilErgebnis& e)
{
    (void)grenzTempC;
    if (!wpumpe)
        ThrowFehler(3122, u"HeizbedarfDurchWPhybrid(pWPumpe)");
    if (!projekt)
        ThrowFehler(0, nullptr);
    // Only modes 1 and 2 are handled. Mode 2 scales each boiler step by the house's coverage
    // percentage.
    const int modus = Ganzzahl<int>(AlsZahl(projekt->get(idHYA)));
    if (modus != 1 && modus != 2)
        ThrowFehler(3122, u"HeizbedarfDurchWPhybrid(idxHYA)");
    const int k = kombiWQuelle.GetDimPunktTemp();
    CWPAnteilErgebnis erster;
    HeizbedarfDurchWP(monat, haus, k, parallel, tarif, medium, maxVorlaufC, wpumpe, quellTempC, monatsTempC,
                      tage, wwLeistung, erster);

    const int mGrenzeC = Ganzzahl<int>(AlsZahl(projekt->get(idTVT)));
    e = CWPAnteilErgebnis{};
    // The run point lies midway between the switch-over and the design-point
    // temperature, both whole degrees, in whole-number arithmetic: an odd
    // sum is cut toward zero (-12 and -5 give -8 °C, not -8.5 °C).
    const float mitteC = static_cast<float>((mGrenzeC + k) / 2);
    switch (medium) {
    case mSole:
    case mWasser:
    case mDirekt:
        e.quellTempLaufC = quellTempC;
        e.quellTempUeberC = quellTempC;
        break;
    case mLuft:
        e.quellTempLaufC = mitteC;
        e.quellTempUeberC = monatsTempC;
        break;
    case mAbluft:
        e.quellTempLaufC = kAbluftTempC;
        e.quellTempUeberC = kAbluftTempC;
        break;
    default:
        ThrowFehler(3162, u"CAuswertManager::HeizbedarfDurchWPhybrid");
    }
    e.vorlaufTempLaufC = vorlaufBeiAussenTemp(haus, tarif, mitteC);

    // When the switch-over equals the design point, everything the heat pump would have made goes
    // to the supplement and heizEnergieWP stays 0.
    if (mGrenzeC == k) {
        e.heizZusatz = erster.heizZusatz + erster.heizEnergieWP;
        e.wwZusatz = erster.wwZusatz;
        return;
    }
    CWPAnteilErgebnis zweiter;
    HeizbedarfDurchWP(monat, haus, mGrenzeC, parallel, tarif, medium, maxVorlaufC, wpumpe, quellTempC,
                      monatsTempC, tage, wwLeistung, zweiter);
    // The switch-over run must not leave more supplement than the design-point run. A negative
    // difference throws 3122.
    const float differenz = erster.heizZusatz - zweiter.heizZusatz;
    if (differenz < 0.0f)
        ThrowFehler(3122, u"HeizbedarfDurchWPhybrid(fDiffHz)");
    // The difference counts in 7 kW steps, reduced by the blocked share of the day. Example: 70
    // with 6 h blocked gives 10 − 10/24 × 6 = 7.5.
    float x = differenz / kHybridStufeKW;
    x = std::max(0.0f, x - x / kStundenProTag * tarif.GetSummeSperrzeit());

    const float auslegungVorlaufC = haus.GetAuslegungsVorlaufTemp(false);
    const float auslegungRuecklaufC = haus.GetAuslegungsRuecklaufTemp(false);
    // The output of a modulating heat pump depends on this house's exhaust
    // air and demand.
    const SWPHauswerte h = WPHauswerte(*wpumpe, haus, static_cast<unsigned int>(monat));
    float leistung = 0.0f;
    float quellLeistung = 0.0f;
    float elLeistung = 0.0f;
    wpumpe->Leistung(wlaHeizLeistung, e.quellTempLaufC, e.vorlaufTempLaufC, auslegungVorlaufC,
                     auslegungRuecklaufC, leistung, h.abluftVolumenstrom, h.heizLast);
    wpumpe->Leistung(wlaQuellLeistung, e.quellTempLaufC, e.vorlaufTempLaufC, auslegungVorlaufC,
                     auslegungRuecklaufC, quellLeistung, h.abluftVolumenstrom, h.heizLast);
    wpumpe->Leistung(wlaElLeistung, e.quellTempLaufC, e.vorlaufTempLaufC, auslegungVorlaufC,
                     auslegungRuecklaufC, elLeistung, h.abluftVolumenstrom, h.heizLast);
    // The loop below shrinks only while the heat pump's output stays under one boiler step, so an
    // output of 7 kW or more is refused.
    if (leistung >= kHybridStufeKW)
        ThrowFehler(3122, u"HeizbedarfDurchWPhybrid(PowerOfBoiler)");

    float summe = 0.0f;
    // Each round adds output times steps and turns that amount back into steps. Example: leistung
    // 3.5, x 7.5 adds 26.25, 13.125, 6.5625 and 3.28125, then x = 0.469 ends the loop with summe ≈
    // 49.22.
    while (x >= 0.9f) {
        float stufe = leistung * x;
        if (modus == 2)
            stufe = stufe * haus.GetDeckungFBWH() / 100.0f;
        summe += stufe;
        x = stufe / kHybridStufeKW;
    }
    // The heat pump keeps the first run's energy minus the second's and minus the boiler steps,
    // clamped at zero. Run time, source energy and electricity follow from the single operating
    // point.
    e.heizEnergieWP = std::max(0.0f, erster.heizEnergieWP - zweiter.heizEnergieWP - summe);
    if (e.heizEnergieWP > 0.0f) {
        // Heat without an output to make it in has no run time.
        if (!(leistung > 0.0f))
            ThrowFehler(3105, u"CAuswertManager::HeizbedarfDurchWPhybrid");
        e.heizLaufzeitH = e.heizEnergieWP / leistung;
    }
    e.heizQuellEnergie = quellLeistung * e.heizLaufzeitH;
    e.heizStrom = elLeistung * e.heizLaufzeitH;
    e.heizZusatz = erster.heizZusatz + zweiter.heizEnergieWP + summe;
    e.wwZusatz = erster.wwZusatz;
}

// Sums the demand energy (kW × 24 h × days) of the classes below grenzTempC whose demand reaches
// leistungKW. A negative leistungKW is replaced by the house's demand at the limit itself. tage
// counts every class of at least 0.1 day, including classes skipped because their demand is below
// the power.
void EnergieUnterGrenzTemp(CHaus2& haus, int grenzTempC, bool mitVorlaufTest, CTarif2& tarif, int maxVorlaufC,
                           float& tage, float& energieKWh, float leistungKW)
{
    CAuswertManager::PruefeSperrzeit(tarif, u"EnergieUnterGrenzTemp");
    if (leistungKW < 0.0f)
        haus.MomentanerHeizbedarf(static_cast<float>(grenzTempC), leistungKW, 1);
    tage = 0.0f;
    energieKWh = 0.0f;
    TWetterTage klassen{};
    wetterTage(haus, klassen);
    for (int r = 0; r < kAnzahlKlassen; ++r) {
        const int aussenC = r + kTiefsteKlasseC;
        if (aussenC >= grenzTempC)
            break;
        if (klassen[r] < kMinKlassenTage)
            continue;
        tage += klassen[r];
        const auto t = static_cast<float>(aussenC);
        float qt = 0.0f;
        haus.MomentanerHeizbedarf(t, qt, 1);
        if (qt < leistungKW)
            continue;
        float gedeckt = 0.0f;
        // With the flow test, leistungKW is deducted only where the maximum flow temperature
        // reaches the class's required flow. Without it, the full demand of the class is counted.
        if (mitVorlaufTest) {
            if (static_cast<float>(maxVorlaufC) >= vorlaufBeiAussenTemp(haus, tarif, t))
                gedeckt = leistungKW;
            energieKWh += (qt - gedeckt) * kStundenProTag * klassen[r];
        } else {
            energieKWh += qt * kStundenProTag * klassen[r];
        }
    }
}
