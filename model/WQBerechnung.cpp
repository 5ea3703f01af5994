// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WQBerechnung.h"

#include "core/Fehler.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The value the models use for pi.
constexpr double kPi = 3.1415925;
// A month counts 720 hours.
constexpr double kStundenMonat = 720.0;
// Below this source power (kW) the brine takes the source temperature.
constexpr double kMinLeistungKW = 0.1;
// Nusselt number of fully developed laminar flow in a pipe at constant wall
// temperature: the transfer correlation never goes below it.
constexpr double kNusseltLaminar = 3.66;

// How far kind 4 (circuits of pipe in an area) stays below the undisturbed
// temperature, January to December, K; one kelvin of it is given back.
constexpr double kAbschlagArt4K[12] = {4.0, 3.5, 4.0, 4.5, 3.5, 3.0, 2.0, 1.0, 2.0, 4.5, 6.5, 4.5};

// True only when all twelve monthly values are finite, so a NaN or infinity in any month stops the
// ground models before they reach a formula.
bool endlich(const float (&werte)[12])
{
    return std::all_of(std::begin(werte), std::end(werte), [](float w) { return std::isfinite(w); });
}

// NaN and infinities fail the first test, zero and negatives the second; every quantity that later
// divides or enters a logarithm goes through it.
bool positiv(double wert)
{
    return std::isfinite(wert) && wert > 0.0;
}

// Maps the indices 12 to 23 back to 0 to 11, so that a loop can run from July past December; for
// example 14 gives 2, March.
int monatIndex(int i)
{
    return i >= 12 ? i - 12 : i;
}

// The inputs of one ground-temperature call: what the formulas of that call read.
struct BodenModell
{
    // All four arrays are references: the model must not outlive the caller's arrays, and
    // QuellenTemp builds it on its stack for a single call.
    const float (&heiz)[12];
    const float (&ww)[12];
    const float (&einspeisung)[12];
    const float (&tempU)[12];
    double lambda;
    double laenge;
    double kreise;
    double abstand;
    double radiusM;
    // Volumetric heat capacity in MJ per m³ and K.
    double spezWaerme;
    // The latent heat that freezing must use up before the ground may fall below 0 °C.
    double latentWh;
    // Thermal diffusivity a in m²/h and one month's penetration depth in m.
    double temperaturLeit() const { return lambda / (spezWaerme * 278.0); }
    // Uses one month of 720 hours as the time t in sqrt(2·a·t).
    double eindringTiefe() const { return std::sqrt(2.0 * temperaturLeit() * kStundenMonat); }
};

// ---------------------------------------------------------------- probes

class SondenModell
{
public:
    // Keeps references to the working copy of the months and to the frozen flag; antwort writes
    // that flag, so the caller sees the result of the last freezing step.
    SondenModell(const BodenModell& m, float (&temp)[12], bool& gefroren)
        : m_(m), m_temp(temp), m_gefroren(gefroren)
    {
        // The Fourier number a·t/s² of one month at the probe distance s; the checks in
        // QuellenTemp keep it positive, so the logarithm below is defined. Example: a Fourier
        // number of 1 gives m_F = 0 + 0.106 + 0.351 = 0.457.
        const double fourier = m.temperaturLeit() * kStundenMonat / (m.abstand * m.abstand);
        m_F = std::log10(fourier) + 0.106 / fourier + 0.351;
    }

    // Line-source response of the ground at tg to a specific load x (W/m),
    // including the freezing of the ground with its latent heat.
    double antwort(double tg, double x) const
    {
        // The drop grows linearly with the load; a result at or above 0 °C is returned as it is
        // and leaves the frozen flag untouched.
        const double t = tg - x * 0.1833 / m_.lambda * m_F;
        if (t >= 0.0)
            return t;
        // The load at which the linear formula reaches exactly 0 °C.
        const double x0 = tg * m_.lambda / 0.1833 / m_F;
        const double energieWh = (x - x0) * m_.kreise * m_.laenge * kStundenMonat;
        // Only the energy beyond the latent heat may lower the ground below 0 °C; up to that point
        // the ground stays at 0 °C and the flag is cleared.
        if (energieWh > m_.latentWh) {
            const double rest = (energieWh - m_.latentWh) / (m_.kreise * m_.laenge) / kStundenMonat;
            m_gefroren = true;
            return 0.0 - rest * 0.1833 / m_.lambda * m_F;
        }
        m_gefroren = false;
        return 0.0;
    }

    // Specific load (W/m) of the months von to bis, counted on past December
    // with indices from 12.
    double last(int von, int bis, bool mitEinspeisung) const
    {
        // Converts kWh per month into W per metre of all circuits. Example: 720 kWh over one
        // circuit of 100 m gives 720 · 1000 / 720 / 100 = 10 W/m.
        const double proMeter = 1000.0 / kStundenMonat / (m_.kreise * m_.laenge);
        double summe = 0.0;
        for (int i = von; i <= bis; ++i) {
            const int k = monatIndex(i);
            summe += (static_cast<double>(m_.heiz[k]) + m_.ww[k]) * proMeter;
            if (mitEinspeisung)
                summe -= static_cast<double>(m_.einspeisung[k]) * proMeter;
            // A month already computed warmer than its undisturbed value adds a term for that
            // surplus; the last month of the range is not given this term.
            if (i < bis && m_temp[k] > m_.tempU[k])
                summe += (static_cast<double>(m_temp[k]) - m_.tempU[k]) * m_.lambda / 0.9768;
        }
        return summe;
    }

    // July (6) is undisturbed. August to January take the load summed from July on; January is
    // reached as index 12.
    double monat(int m) const
    {
        if (m == 6)
            return m_.tempU[6];
        if (m >= 7 || m == 0)
            return antwort(m_.tempU[m], last(6, m == 0 ? 12 : m, true));

        // February to June mirror the months before January.
        static constexpr int kSpiegel[6] = {-1, 0, 11, 10, 9, 8};
        const int g = kSpiegel[m];
        // When the previous month's result lies no more than 0.1 K below its undisturbed value,
        // the month takes the stored result of its mirror month.
        if (static_cast<double>(m_temp[m - 1]) + 0.1 > m_.tempU[m - 1])
            return m_temp[g];
        // a and b answer January's load with and without the injection; b − a is the share the
        // injection adds.
        const double a = antwort(m_.tempU[0], last(6, 12, false));
        const double b = antwort(m_.tempU[0], last(6, 12, true));
        const double basis = m == 1 ? a : antwort(m_.tempU[g], last(6, g, false));
        // The result is capped at the month's undisturbed temperature.
        double t = std::min(basis + (b - a), static_cast<double>(m_.tempU[m]));
        // Walks back towards February; each month with a net injection (negative load) adds the
        // shift that injection causes.
        for (int k = m - 1; k >= 1; --k) {
            const double netto = last(k, k, true);
            if (netto < 0.0)
                t += antwort(m_.tempU[k], netto) - m_.tempU[k];
        }
        return t;
    }

private:
    const BodenModell& m_;
    float (&m_temp)[12];
    bool& m_gefroren;
    double m_F = 0.0;
};

// ---------------------------------------------------------------- collectors

class KollektorModell
{
public:
    // Requires radius < spacing, which QuellenTemp checks, so that v = r/s − (r/s)² stays above 0.
    // Example: r/s = 0.5 gives u = 0.25, v = 0.25 and m_w = 0, a purely plane response.
    KollektorModell(const BodenModell& m, bool& gefroren) : m_(m), m_gefroren(gefroren)
    {
        const double r = m.radiusM;
        const double s = m.abstand;
        const double u = r * r / (s * s);
        const double v = r / s - u;
        m_w = (0.125 / v - 0.5) / (0.125 / v + kPi * u);
        const double delta = m.eindringTiefe();
        // The plane term scales with the one-month penetration depth; the cylinder term with the
        // radius relative to that depth.
        m_ebene = delta / (std::sqrt(kPi) * m.lambda) / s;
        m_zylinder = 2.03 / (2.0 * kPi * m.lambda) * std::pow(r / delta, 0.8265);
    }

    // Plane and cylinder response of the ground at tg to a load x (W per m of pipe).
    double antwort(double tg, double x) const
    {
        const double t = roh(tg, x);
        if (t >= 0.0)
            return t;
        // roh is linear in x with slope w·zylinder + (1 − w)·ebene, so this is the load that
        // brings the ground exactly to 0 °C.
        const double y = tg / (m_w * m_zylinder + (1.0 - m_w) * m_ebene);
        const double energieWh = (x - y) * m_.laenge * kStundenMonat;
        if (energieWh > m_.latentWh) {
            const double rest = (energieWh - m_.latentWh) / m_.laenge / kStundenMonat;
            m_gefroren = true;
            // Applies only the load left over after the latent heat, starting from 0 °C.
            return roh(0.0, rest);
        }
        m_gefroren = false;
        return 0.0;
    }

private:
    // Blends the two responses: m_w = 0 gives the plane answer, m_w = 1 the cylinder answer.
    double roh(double tg, double x) const
    {
        const double eben = tg - x * m_ebene;
        const double zylinder = tg - x * m_zylinder;
        return eben + (zylinder - eben) * m_w;
    }

    const BodenModell& m_;
    bool& m_gefroren;
    double m_w = 0.0;
    double m_ebene = 0.0;
    double m_zylinder = 0.0;
};

} // namespace

void CWQBerechnung::QuellenTemperatur(int monat, int art, const float (&heizEntzugKWh)[12],
                                      const float (&wwEntzugKWh)[12], const float (&tempUC)[12],
                                      const float (&einspeisungKWh)[12], float waermeleitzahl, unsigned int,
                                      unsigned int laengeM, float abstandM, unsigned int kreise,
                                      float aussenDurchmesserMM, float spezWaermeMJm3K, float,
                                      float latentWaermeWh, unsigned int, const float (&tempBisherC)[12],
                                      float& tempC)
{
    // Any std::exception raised inside, including a failed check, leaves as text 3122; the area,
    // spread and series count are not read.
    try {
        if (monat < 0 || monat > 11)
            ThrowFehler(3105, u"CWQBerechnung::QuellenTemperatur");
        QuellenTemp(monat, art, heizEntzugKWh, wwEntzugKWh, tempUC, einspeisungKWh, waermeleitzahl, laengeM,
                    abstandM, kreise, aussenDurchmesserMM, spezWaermeMJm3K, latentWaermeWh, tempBisherC,
                    tempC);
    } catch (const std::exception&) {
        ThrowFehler(3122, u"WQBerechnung::QuellenTemperatur");
    }
}

void CWQBerechnung::QuellenTemp(int monat, int art, const float (&heizEntzugKWh)[12],
                                const float (&wwEntzugKWh)[12], const float (&tempUC)[12],
                                const float (&einspeisungKWh)[12], float waermeleitzahl, unsigned int laengeM,
                                float abstandM, unsigned int kreise, float aussenDurchmesserMM,
                                float spezWaermeMJm3K, float latentWaermeWh, const float (&tempBisherC)[12],
                                float& tempC)
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CWQBerechnung::QuellenTemp");
    if (art < 0 || art > kArtAbluft)
        ThrowFehler(3162, u"CWQBerechnung::QuellenTemp2");
    if (!endlich(tempUC))
        ThrowFehler(3105, u"CWQBerechnung::QuellenTemp");

    // For these kinds the source temperature is simply the undisturbed one.
    if (art == kArtLuft || art == kArtWasser || art == kArtAbluft) {
        tempC = tempUC[monat];
        return;
    }
    if (art == kArtFlaechenKreise) {
        // Example: in January an undisturbed 5 °C gives 5 − 4 + 1 = 2 °C.
        tempC = static_cast<float>((tempUC[monat] - kAbschlagArt4K[monat]) + 1.0);
        return;
    }

    // Probes and collectors: every quantity that divides must be a positive
    // number, and the collector's pipe must fit between its neighbours.
    const double radiusM = aussenDurchmesserMM / 2.0 / 1000.0;
    // Probes need at least one circuit; collectors need a positive radius that is smaller than the
    // spacing.
    const bool ok = endlich(heizEntzugKWh) && endlich(wwEntzugKWh) && endlich(einspeisungKWh) &&
                    endlich(tempBisherC) && positiv(waermeleitzahl) && positiv(spezWaermeMJm3K) &&
                    positiv(abstandM) && laengeM > 0 && std::isfinite(latentWaermeWh) &&
                    latentWaermeWh >= 0.0f &&
                    (art == kArtSonde ? kreise > 0 : positiv(radiusM) && radiusM < abstandM);
    if (!ok)
        ThrowFehler(3105, u"CWQBerechnung::QuellenTemp");

    float temp[12];
    // Results written into temp stay in this copy; only tempC leaves the call.
    std::copy(std::begin(tempBisherC), std::end(tempBisherC), std::begin(temp));
    const BodenModell modell{heizEntzugKWh,  wwEntzugKWh,     einspeisungKWh, tempUC,
                             waermeleitzahl, double(laengeM), double(kreise), abstandM,
                             radiusM,        spezWaermeMJm3K, latentWaermeWh};

    double ergebnis = 0.0;
    if (art == kArtSonde) {
        const SondenModell sonde(modell, temp, m_bGefroren);
        ergebnis = sonde.monat(monat);
    } else {
        // A collector recomputes every month from August on with a running
        // load sum; July is undisturbed.
        const KollektorModell kollektor(modell, m_bGefroren);
        temp[6] = tempUC[6];
        ergebnis = tempUC[6];
        double summe = 0.0;
        const double proMeter = 1000.0 / kStundenMonat / laengeM;
        // January to June are counted past December. Example: monat 2 gives bis 14, so the loop
        // runs from August to March; for July the loop does not run and July stays undisturbed.
        const int bis = monat < 6 ? monat + 12 : monat;
        for (int i = 7; i <= bis; ++i) {
            const int k = monatIndex(i);
            // summe grows from month to month, so each month answers the total net load since
            // August.
            summe += (static_cast<double>(heizEntzugKWh[k]) + wwEntzugKWh[k]) * proMeter -
                     static_cast<double>(einspeisungKWh[k]) * proMeter;
            ergebnis = kollektor.antwort(tempUC[k], summe);
            temp[k] = static_cast<float>(ergebnis);
        }
    }
    // Rejects an overflow or NaN coming out of either model.
    if (!std::isfinite(ergebnis))
        ThrowFehler(3105, u"CWQBerechnung::QuellenTemp");
    tempC = static_cast<float>(ergebnis);
}

void CWQBerechnung::SoleEintrittsTemp(int monat, int art, float quellenTempC, float leistungKW, float deltaTK,
                                      bool direkt, const SoleDaten& sole, float waermeleitAbs,
                                      float innenDurchmesserMM, float aussenDurchmesserMM,
                                      unsigned int laengeM, unsigned int kreise, float volStromM3h,
                                      unsigned int sondenReihe, int sondenart, float& tempC)
{
    // The month is only range-checked; the result does not depend on it.
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CWQBerechnung::SoleEintrittsTemp");
    tempC = SoleETemperatur(art, quellenTempC, leistungKW, deltaTK, direkt, sole, waermeleitAbs,
                            innenDurchmesserMM, aussenDurchmesserMM, laengeM, kreise, volStromM3h,
                            sondenReihe, sondenart);
}

float CWQBerechnung::SoleETemperatur(int art, float quellenTempC, float leistungKW, float deltaTK,
                                     bool direkt, const SoleDaten& sole, float waermeleitAbs,
                                     float innenDurchmesserMM, float aussenDurchmesserMM,
                                     unsigned int laengeM, unsigned int kreise, float volStromM3h,
                                     unsigned int sondenReihe, int sondenart)
{
    constexpr const char16_t* kKontext = u"CWQBerechnung::SoleETemperatur";
    if (!std::isfinite(quellenTempC) || !std::isfinite(leistungKW) || !std::isfinite(deltaTK))
        ThrowFehler(3105, kKontext);
    // Below 0.1 kW the brine takes the source temperature, for any kind.
    if (leistungKW < kMinLeistungKW)
        return quellenTempC;
    switch (art) {
    case kArtLuft:
    case kArtWasser:
    case kArtAbluft:
        return quellenTempC;
    case kArtFlaechenKreise:
        return quellenTempC - 1.0f;
    case kArtErdreich6:
        // Kind 6 lowers the temperature by the full spread.
        return quellenTempC - deltaTK;
    case kArtSonde:
    case kArtFlachKollektor:
        break;
    default:
        ThrowFehler(3162, kKontext);
    }
    if (direkt)
        return quellenTempC - deltaTK / 2.0f;

    // A stored count of 0 probes in series is taken as its default, 1.
    const double reihe = sondenReihe == 0 ? 1.0 : sondenReihe;
    const double di = innenDurchmesserMM;
    const double da = aussenDurchmesserMM;
    const bool ok = positiv(sole.dichteKgM3) && positiv(sole.spezWaermeKJkgK) &&
                    positiv(sole.waermeleitW_mK) && positiv(sole.kinViskosMm2s) && positiv(waermeleitAbs) &&
                    positiv(di) && std::isfinite(da) && da >= di && laengeM > 0 && kreise > 0 &&
                    std::isfinite(volStromM3h) && volStromM3h >= 0.0f && deltaTK >= 0.0f;
    if (!ok)
        ThrowFehler(3105, kKontext);

    const double laenge = laengeM;
    const double n = kreise;
    double laengeKreis = 0.0;
    double laengeGesamt = 0.0;
    // The cross-section of n pipes of inner diameter di, in mm².
    double querschnittMm2 = kPi * di * di * n / 4.0;
    if (art == kArtSonde) {
        // Each circuit runs down and up its probes in series. Example: 100 m, 4 circuits, 2 in
        // series give 400 m per circuit and 800 m in total; the cross-section is divided by 2.
        laengeKreis = 2.0 * laenge * reihe;
        laengeGesamt = n * laengeKreis / reihe;
        // A typical probe carries two U-tubes.
        if (sondenart == 0)
            querschnittMm2 *= 2.0;
        querschnittMm2 /= reihe;
    } else {
        laengeGesamt = laenge;
        laengeKreis = laenge / n;
    }
    // m³/h over mm² gives the velocity in m/s.
    const double geschwindigkeit = (volStromM3h / 3600.0) / (querschnittMm2 / 1.0e6);
    // The factor 1000 turns the velocity into mm/s, so that mm and mm²/s cancel.
    const double reynolds = geschwindigkeit * 1000.0 * di / sole.kinViskosMm2s;
    const double prandtl = (sole.kinViskosMm2s / 1.0e6) * sole.dichteKgM3 * (sole.spezWaermeKJkgK * 1000.0) /
                           sole.waermeleitW_mK;
    // The turbulent correlation turns negative below a Reynolds number of about
    // 650; slow flow is laminar.
    const double nusselt =
        std::max(0.012 * (std::pow(reynolds, 0.87) - 280.0) * std::pow(prandtl, 0.4), kNusseltLaminar);
    const double diM = di / 1000.0;
    // The Nusselt number gives the film coefficient, raised by the (d/L)^(2/3) term for a short
    // circuit.
    const double alpha = sole.waermeleitW_mK * nusselt * (1.0 + std::pow(diM / laengeKreis, 2.0 / 3.0)) / diM;
    // Conductance per metre: the film and the pipe wall in series.
    const double leitwert = 1.0 / (1.0 / (diM * alpha) + std::log(da / di) / (2.0 * waermeleitAbs));
    // The mean temperature difference (K) that the extraction needs.
    const double k = (volStromM3h / 3600.0) * sole.dichteKgM3 * (sole.spezWaermeKJkgK * 1000.0) * deltaTK /
                     (leitwert * kPi * laengeGesamt);

    double ergebnis = quellenTempC;
    if (deltaTK > 0.0f) {
        // dT * e^y / (e^y - 1) written without e^y, which overflows for a
        // small k; without flow (k = 0) it is its limit dT.
        const double y = k > 0.0 ? deltaTK / k : INFINITY;
        ergebnis = quellenTempC - deltaTK / -std::expm1(-y);
    }
    if (!std::isfinite(ergebnis))
        ThrowFehler(3105, kKontext);
    return static_cast<float>(ergebnis);
}
