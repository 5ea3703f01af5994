// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Numerik.h"

#include "core/Fehler.h"
#include "shared/values/ZahlLesen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Text 3105: required data missing or data wrong.
constexpr unsigned int kDatenFehlen = 3105;
// Text 3162: a mode outside the handled cases.
constexpr unsigned int kSwitchFalsch = 3162;

// A first derivative above this means a natural end of the spline.
constexpr double kNatuerlichesEnde = 9999.9;

// Value of the spline at xp; y2 holds the second derivatives at the points.
// The interval is found by bisection over rising x values.
double splineWert(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& y2,
                  double xp)
{
    // klo and khi count from 1 during the search.
    std::size_t klo = 1;
    std::size_t khi = x.size();
    while (khi - klo > 1) {
        const std::size_t k = (khi + klo + 1) / 2;
        if (x[k - 1] > xp)
            khi = k;
        else
            klo = k;
    }
    --klo;
    --khi;
    const double h = std::max(x[khi] - x[klo], 0.001);
    const double a = (x[khi] - xp) / h;
    const double b = (xp - x[klo]) / h;
    return a * y[klo] + b * y[khi] + ((a * a * a - a) * y2[klo] + (b * b * b - b) * y2[khi]) * h * h / 6.0;
}

bool alleEndlich(const std::vector<double>& werte)
{
    return std::all_of(werte.begin(), werte.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

void BerechneSplineKoeff(const std::vector<double>& x, const std::vector<double>& y,
                         std::vector<double>& outX, std::vector<double>& outY, int m,
                         double ersteAbleitungAnfang, double ersteAbleitungEnde)
{
    if (m < 1 || x.size() != y.size())
        ThrowFehler(0, nullptr);
    const std::size_t n = x.size();
    // Every difference of neighbouring x values is a divisor below.
    if (n < 3 || !alleEndlich(x))
        ThrowFehler(kDatenFehlen, u"BerechneSplineKoeff");
    for (std::size_t i = 1; i < n; ++i) {
        if (!(x[i] > x[i - 1]))
            ThrowFehler(kDatenFehlen, u"BerechneSplineKoeff");
    }

    std::vector<double> y2(n);
    std::vector<double> u(n);
    if (ersteAbleitungAnfang > kNatuerlichesEnde) {
        y2[0] = 0.0;
        u[0] = 0.0;
    } else {
        y2[0] = -0.5;
        u[0] = 3.0 / (x[1] - x[0]) * ((y[1] - y[0]) / (x[1] - x[0]) - ersteAbleitungAnfang);
    }
    // Rising x values keep sig in (0, 1) and y2 in [-0.5, 0], so p >= 1.5.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    double qn = 0.0;
    double un = 0.0;
    if (!(ersteAbleitungEnde > kNatuerlichesEnde)) {
        qn = 0.5;
        un = 3.0 / (x[n - 1] - x[n - 2]) *
             (ersteAbleitungEnde - (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]));
    }
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0);
    for (std::size_t k = n - 1; k-- > 0;)
        y2[k] = y2[k] * y2[k + 1] + u[k];

    const auto schritte = static_cast<std::size_t>(m);
    std::vector<double> ergebnisX(schritte + 1);
    std::vector<double> ergebnisY(schritte + 1);
    const double h = (x[n - 1] - x[0]) / m;
    for (std::size_t r = 0; r <= schritte; ++r) {
        ergebnisX[r] = x[0] + static_cast<double>(r) * h;
        ergebnisY[r] = splineWert(x, y, y2, ergebnisX[r]);
    }
    // y values or end slopes that are not finite, or intervals so narrow that
    // the coefficients overflow, give no usable curve.
    if (!alleEndlich(y2) || !alleEndlich(ergebnisY))
        ThrowFehler(kDatenFehlen, u"BerechneSplineKoeff");
    outX = std::move(ergebnisX);
    outY = std::move(ergebnisY);
}

float RundeAufStellen(float wert, std::uint16_t stellen)
{
    if (!std::isfinite(wert))
        ThrowFehler(kDatenFehlen, u"RundeAufStellen");
    // A float holds no power of ten above 10^38, and no decimals that far anyway.
    if (stellen > 38)
        return wert;
    const auto faktor = static_cast<float>(std::pow(10.0, stellen));
    const float skaliert = wert * faktor;
    // A value whose scaled form leaves the float range has no decimals left.
    if (!std::isfinite(skaliert))
        return wert;
    // Halves away from zero, each step a float as the rounding is defined: the
    // sum with 0.5 is itself rounded, so 0.49999997 gives 1, and from 2^23 on an
    // odd whole number goes to the even one above.
    const float gerundet = skaliert >= 0.0f ? std::floor(skaliert + 0.5f) : std::ceil(skaliert - 0.5f);
    return gerundet / faktor;
}

int VorMonat(int monat)
{
    return monat == 0 ? 11 : monat - 1;
}

void BerechneAchsenTeilung(double minimum, double maximum, bool beiNull, std::vector<double>& ticks)
{
    ticks.clear();
    double unten = beiNull ? 0.0 : minimum;
    double oben = maximum;
    if (oben - unten < 0.0)
        std::swap(unten, oben);
    double bereich = oben - unten;
    if (!(bereich >= 0.0001)) {
        bereich = oben + 1.0 - unten;
        oben += 1.0;
    }
    // Ends too large for the added 1 to widen an empty range leave no range.
    if (!std::isfinite(unten) || !std::isfinite(oben) || !std::isfinite(bereich) || !(bereich > 0.0))
        ThrowFehler(kDatenFehlen, u"BerechneAchsenTeilung");

    // The small offset puts an exact power of ten into the decade below it, so
    // a range of 100 gets a step of 10, not 20.
    const double e = std::log10(bereich) - 0.0001;
    const double potenz = std::floor(e);
    const double f = std::pow(10.0, potenz);
    const double g = std::pow(10.0, e - potenz);
    double schritt = f;
    if (g > 0.0 && g <= 2.0)
        schritt = f * 0.2;
    else if (g > 2.0 && g <= 5.0)
        schritt = f * 0.5;

    double start = schritt * std::floor(unten / schritt);
    if (std::fabs(start - unten) < 1e-9)
        start = unten;
    // The range spans at most about a dozen steps; the bound only guards the
    // conversion against ends whose digits the step cannot resolve.
    const double anzahl = std::ceil((oben - start) / schritt);
    if (!(anzahl >= 0.0 && anzahl <= 10000.0))
        ThrowFehler(kDatenFehlen, u"BerechneAchsenTeilung");
    const auto letzter = static_cast<int>(anzahl);
    for (int k = 0; k <= letzter; ++k)
        ticks.push_back(start + k * schritt);
}

bool IstKleineGrafik(int groessePixel)
{
    return groessePixel < 230;
}

void StringToFloats(const CKVXString& text, const CKVXString& trenner, std::array<float, 12>& werte)
{
    werte.fill(0.0f);
    std::u16string_view rest(text.m_str);
    const std::u16string_view sep(trenner.m_str);
    for (float& wert : werte) {
        const std::size_t pos = rest.find(sep);
        if (pos == std::u16string_view::npos)
            break;
        wert = LeseFloat(rest.substr(0, pos)).oder(0.0f);
        rest.remove_prefix(pos + sep.size());
    }
}

void FloatsToString(const std::array<float, 12>& werte, const CKVXString& trenner, CKVXString& text,
                    int stellen)
{
    const char16_t* format = nullptr;
    switch (stellen) {
    case 0:
        format = u"%.0f%s";
        break;
    case 1:
        format = u"%.1f%s";
        break;
    case 2:
        format = u"%.2f%s";
        break;
    default:
        ThrowFehler(kSwitchFalsch, u"FloatsToString");
    }
    // "nan" or "inf" in the text would read back as 0.
    if (!std::all_of(werte.begin(), werte.end(), [](float w) { return std::isfinite(w); }))
        ThrowFehler(kDatenFehlen, u"FloatsToString");
    text.m_str.clear();
    for (const float wert : werte) {
        CKVXString teil;
        teil.Format(format, wert, trenner);
        text.m_str += teil.m_str;
    }
}

void BerechneMonatsWerteSinus(const std::array<float, 12>& luftTempC, std::array<float, 12>& werte)
{
    werte.fill(0.0f);
    if (!std::all_of(luftTempC.begin(), luftTempC.end(), [](float t) { return std::isfinite(t); }))
        ThrowFehler(kDatenFehlen, u"BerechneMonatsWerteSinus");
    const double tief = luftTempC[0] + 4.4;
    const double hoch = luftTempC[6];
    const double amplitude = (hoch - tief) / 2.0;
    const double mitte = tief + amplitude;
    // 30 degrees per month in single precision.
    constexpr float winkel = 0.5235987f;
    // Every value lies between low and high, so finite temperatures give finite values.
    for (int k = 0; k < 12; ++k)
        werte[static_cast<std::size_t>((4 + k) % 12)] =
            static_cast<float>(mitte + amplitude * std::sin(static_cast<float>(k) * winkel));
}

void BerechneWetterTage(const std::array<float, 12>& monatsTempC, std::array<float, 63>& tage,
                        float normAussenTempC)
{
    // Temperatures below absolute zero are wrong data; the bound also keeps the
    // start class and its loop finite.
    const auto gueltig = [](float t) { return std::isfinite(t) && t >= -273.15f; };
    if (!gueltig(normAussenTempC) || !std::all_of(monatsTempC.begin(), monatsTempC.end(), gueltig))
        ThrowFehler(kDatenFehlen, u"BerechneWetterTage");
    const double tNorm = normAussenTempC;

    std::array<float, 63> ergebnis{};
    double tMin = monatsTempC[0];
    double tMax = monatsTempC[0];
    // The sum in ten-thousandths of a kelvin, see below.
    double summeZehntausendstel = 0.0;
    double summeKalt = 0.0;
    int anzahlKalt = 0;
    for (const float t : monatsTempC) {
        tMin = std::min(tMin, static_cast<double>(t));
        tMax = std::max(tMax, static_cast<double>(t));
        summeZehntausendstel += std::round(static_cast<double>(t) * 10000.0);
        if (t < 1.0f) {
            summeKalt += t;
            ++anzahlKalt;
        }
    }
    // The whole part of the annual mean picks the warm classes, and the mean is
    // compared with 6 and 12. Monthly temperatures come with a decimal or two,
    // which a float holds only to a few millionths, so a plain sum of a climate
    // whose mean is a whole number lands a hair below it about half the time
    // (and a class too low) or a hair above a limit. Each month taken to
    // ten-thousandths of a kelvin, a whole number in a double, gives an exact
    // sum whose mean does not depend on the last bit of the floats.
    const double jahresMittel = summeZehntausendstel / 120000.0;
    const double kaltMittel = anzahlKalt > 0 ? summeKalt / anzahlKalt : tMin;

    // Days at or below 0 °C.
    double gesamt = 2.0 - 1.2 * tNorm;
    if (kaltMittel < 12.0)
        gesamt = (12.0 - kaltMittel) * (anzahlKalt + 1) + (2.0 - 1.2 * tNorm);
    gesamt = std::clamp(gesamt, 0.0, 360.0);

    double nullTage = 0.0;
    if (tMin < -3.0)
        nullTage = 2.35 * tMin + 42.3;
    else if (tMin < 3.0)
        nullTage = 24.9 - 3.48 * tMin;
    else
        nullTage = gesamt / 2.0;
    nullTage = std::max(nullTage, 0.0);
    gesamt = std::max(gesamt, nullTage);
    double rest = std::max(gesamt - nullTage, 0.0);

    double minusTage =
        kaltMittel >= 3.0 ? nullTage / 2.0 : 18.0 - 0.11 * (kaltMittel + 8.0) * (kaltMittel + 8.0);
    minusTage = std::max(minusTage, 0.0);
    // From here on rest >= minusTage >= 0.
    if (minusTage > rest)
        rest = 2.5 * minusTage;
    if (nullTage < minusTage) {
        nullTage = minusTage;
        minusTage = 0.8 * nullTage;
    }

    // Coldest class that receives days (whole part towards zero).
    const double startKlasse = std::trunc(tNorm - (4.7 - tNorm / 7.5)) - 1.0;
    const int s = startKlasse > -3.0 ? 0 : static_cast<int>(startKlasse);
    if (s <= -3) {
        // A cubic rise from the start class up to minusTage at -1 °C.
        const double k = -1.0 - s;
        const double q = minusTage / (k * k * k);
        double kubikSumme = 0.0;
        for (int j = s; j <= -1; ++j)
            kubikSumme += q * std::pow(j - s, 3);
        // kubikSumme - minusTage is only a divisor when it exceeds 0.1; rest >=
        // minusTage keeps the scale at or above 0.
        double skala = 1.0;
        if (std::fabs(kubikSumme - minusTage) > 0.1 && kubikSumme > rest)
            skala = (rest - minusTage) / (kubikSumme - minusTage);
        for (int j = s; j <= -1; ++j) {
            double v = q * std::pow(j - s, 3);
            if (j < -1)
                v *= skala;
            if (j > -50)
                ergebnis[static_cast<std::size_t>(j + 50)] = static_cast<float>(v);
            else
                ergebnis[0] += static_cast<float>(v);
        }
        rest = skala * kubikSumme;
    }
    ergebnis[49] = static_cast<float>(minusTage);
    ergebnis[50] = static_cast<float>(nullTage);
    const double y = std::min(nullTage, minusTage);

    // Warm days spread over +1 °C up to the upper limit.
    const double warmTage = 365.0 - rest - nullTage;
    double obereGrenze = tMax + 5.0 + jahresMittel;
    if (jahresMittel > 12.0)
        obereGrenze = tMax + (20.0 - jahresMittel);
    else if (jahresMittel > 6.0)
        obereGrenze = tMax + (22.0 - jahresMittel);
    const double i = std::trunc(jahresMittel);

    if (i > 1.0) {
        // Here obereGrenze >= 9, and obereGrenze - i >= 7 whenever the second
        // loop runs (i <= 12).
        const double w = (2.0 * warmTage - i * y) / obereGrenze;
        int c = 1;
        for (; c <= 12 && c < i; ++c)
            ergebnis[static_cast<std::size_t>(50 + c)] =
                static_cast<float>(std::max((w - y) / i * c + y, 0.0));
        for (; c <= 12; ++c) {
            const double v = (c - obereGrenze) * (-w / (obereGrenze - i));
            ergebnis[static_cast<std::size_t>(50 + c)] = v > 0.0 ? static_cast<float>(v) : 0.0f;
        }
    } else {
        // The warm days fall off linearly from +1 °C to the upper limit; an upper
        // limit at or below +1 °C leaves them no class (and divides by 0 at 0
        // and 1).
        if (!(obereGrenze > 1.0))
            ThrowFehler(kDatenFehlen, u"BerechneWetterTage");
        const double p = 2.0 * warmTage / obereGrenze;
        for (int c = 1; c <= 12; ++c) {
            const double v = (c - obereGrenze) * (-p / (obereGrenze - 1.0));
            ergebnis[static_cast<std::size_t>(50 + c)] = v > 0.0 ? static_cast<float>(v) : 0.0f;
        }
    }
    tage = ergebnis;
}

float GetInnenDurchmesser(float aussenDurchmesserMM)
{
    const double d = aussenDurchmesserMM;
    // The divisor (40 - d) * 0.1 + 3 reaches 0 at 70 mm.
    if (!(d > 0.0 && d < 70.0))
        ThrowFehler(kDatenFehlen, u"GetInnenDurchmesser");
    const double n = std::trunc(d / ((40.0 - d) * 0.1 + 3.0));
    const double wand = std::sqrt(n);
    // Tenths of a millimetre, then rounded to half millimetres: a remainder of
    // up to 0.2 mm goes down, from 0.8 mm up, anything between to .5.
    const auto zehntel = static_cast<long long>(std::trunc((d - 2.0 * wand) * 10.0));
    const long long rest = zehntel % 10;
    double innen = static_cast<double>(zehntel / 10);
    if (rest >= 8)
        innen += 1.0;
    else if (rest > 2)
        innen += 0.5;
    // Just below 70 mm the estimated wall leaves no bore.
    if (!(innen > 0.0))
        ThrowFehler(kDatenFehlen, u"GetInnenDurchmesser");
    return static_cast<float>(innen);
}

float GetSondenRohrFaktor(float aussenDurchmesserMM, bool quellenMedium, const CKVXString& landKennung)
{
    const std::u16string& land = landKennung.m_str;
    if (land == u"N")
        return 0.9f;
    if (land == u"DK")
        return 1.3f;
    if (land == u"EST" || land == u"LT" || land == u"LV" || land == u"FIN")
        return 1.5f;
    // Keeps the factor at 0.32 and above (0.005 without the flag): it is a divisor.
    if (!(aussenDurchmesserMM > 0.0f) || !std::isfinite(aussenDurchmesserMM))
        ThrowFehler(kDatenFehlen, u"GetSondenRohrFaktor");
    if (quellenMedium)
        return static_cast<float>(aussenDurchmesserMM * 25.0 / 1000.0 + 0.32);
    const double innen = GetInnenDurchmesser(aussenDurchmesserMM);
    return static_cast<float>(innen * innen * 78.53981 / 1080.0 / 100.0 + 0.005);
}

bool IstRohrVerhaeltnisOK(float flaeche, float laenge, float aussenDurchmesserMM, bool quellenMedium,
                          const CKVXString& landKennung)
{
    if (!(laenge >= 1.0f))
        ThrowFehler(0, nullptr);
    if (!std::isfinite(flaeche) || !std::isfinite(laenge))
        ThrowFehler(kDatenFehlen, u"IstRohrVerhaeltnisOK");
    const double faktor = GetSondenRohrFaktor(aussenDurchmesserMM, quellenMedium, landKennung);
    return 1.4 * faktor > static_cast<double>(flaeche) / laenge;
}

float TeileDurchRohrFaktor(float wert, float aussenDurchmesserMM, bool quellenMedium,
                           const CKVXString& landKennung)
{
    if (!std::isfinite(wert))
        ThrowFehler(kDatenFehlen, u"TeileDurchRohrFaktor");
    // The pipe factor is at least 0.005, but a value near the float limit
    // divided by it still leaves the float range.
    const float ergebnis = wert / GetSondenRohrFaktor(aussenDurchmesserMM, quellenMedium, landKennung);
    if (!std::isfinite(ergebnis))
        ThrowFehler(kDatenFehlen, u"TeileDurchRohrFaktor");
    return ergebnis;
}

unsigned int BerechneSondenFaktor(unsigned int durchmesserMM, unsigned int menge)
{
    unsigned long long teiler = 150;
    if (durchmesserMM <= 25)
        teiler = 75;
    else if (durchmesserMM <= 32)
        teiler = 100;
    // Whole part of menge / teiler + 0.9, in whole numbers so that a remainder of
    // exactly a tenth of the divisor counts without rounding doubt.
    return static_cast<unsigned int>((10ULL * menge + 9ULL * teiler) / (10ULL * teiler));
}

float BerechneArbeitszahl(float waerme, float strom, float abzug)
{
    if (!std::isfinite(waerme) || !std::isfinite(strom) || !std::isfinite(abzug))
        ThrowFehler(kDatenFehlen, u"BerechneArbeitszahl");
    if (!(strom > 0.1f))
        return 0.0f;
    // Heat and deduction of opposite signs near the float limits overflow.
    const float arbeitszahl = std::max(waerme - abzug, 0.0f) / strom;
    if (!std::isfinite(arbeitszahl))
        ThrowFehler(kDatenFehlen, u"BerechneArbeitszahl");
    return arbeitszahl;
}
