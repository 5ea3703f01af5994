// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PvErtrag.h"

#include "core/Fehler.h"
#include "shared/store/SolarGewinne.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr int kVarianteEigeneSpalte = 3;

// Share of the yearly yield per month, January first; each column sums to 1.
constexpr std::array<float, 12> kMonatsAnteilVariante3 = {0.012f, 0.031f, 0.069f, 0.116f, 0.149f, 0.179f,
                                                          0.156f, 0.132f, 0.084f, 0.043f, 0.019f, 0.01f};
constexpr std::array<float, 12> kMonatsAnteil = {0.02f,  0.039f, 0.07f,  0.111f, 0.146f, 0.153f,
                                                 0.154f, 0.134f, 0.085f, 0.049f, 0.023f, 0.016f};

// The household's own consumption as a fraction of the yield over
// household consumption / yield.
constexpr std::array<float, 11> kHaushaltVerhaeltnis = {0.1f,  0.13f, 0.26f, 0.36f, 0.59f, 0.89f,
                                                        1.19f, 3.56f, 4.38f, 6.56f, 13.0f};
constexpr std::array<float, 11> kHaushaltAnteil = {0.04f, 0.05f, 0.09f, 0.11f, 0.17f, 0.22f,
                                                   0.26f, 0.57f, 0.61f, 0.76f, 0.97f};

// The buffer curve over heating electricity / yield, without a buffer store
// and with one of 2000 litres.
constexpr std::array<float, 6> kPufferVerhaeltnis = {0.21f, 0.34f, 0.58f, 0.7f, 0.96f, 1.15f};
constexpr std::array<float, 6> kPufferOhne = {0.02f, 0.04f, 0.08f, 0.09f, 0.11f, 0.12f};
constexpr std::array<float, 6> kPuffer2000 = {0.05f, 0.09f, 0.15f, 0.19f, 0.24f, 0.29f};
constexpr float kPufferGrossL = 2000.0f;

constexpr float kMonate = 12.0f;

} // namespace

float PvMonatsAnteil(std::uint16_t monat, int variante)
{
    if (monat >= 12)
        return 0.0f;
    return variante == kVarianteEigeneSpalte ? kMonatsAnteilVariante3[monat] : kMonatsAnteil[monat];
}

float PvEigenverbrauchHaushalt(std::uint16_t monat, float y, float r, std::uint16_t kurve, int variante)
{
    if (kurve != kPvKurve)
        return 0.0f;
    float anteil = 0.0f;
    if (r <= kHaushaltVerhaeltnis.front()) {
        anteil = kHaushaltAnteil.front();
    } else if (r >= kHaushaltVerhaeltnis.back()) {
        anteil = kHaushaltAnteil.back();
    } else {
        // The first knot above r; the knot before it lies at or below r.
        const auto oben = std::upper_bound(kHaushaltVerhaeltnis.begin(), kHaushaltVerhaeltnis.end(), r);
        const auto i = static_cast<std::size_t>(oben - kHaushaltVerhaeltnis.begin()) - 1;
        anteil = r == kHaushaltVerhaeltnis[i]
                     ? kHaushaltAnteil[i]
                     : InterpoliereLinear(kHaushaltVerhaeltnis[i], kHaushaltVerhaeltnis[i + 1], r,
                                          kHaushaltAnteil[i], kHaushaltAnteil[i + 1]);
    }
    return PvMonatsAnteil(monat, variante) * y * anteil;
}

float PvSpeicherFaktor(unsigned int wwProTag, unsigned int wwSpeicherVolumen)
{
    if (wwProTag < 1 || wwSpeicherVolumen < 1)
        return 0.0f;
    const float s = static_cast<float>(wwProTag) / static_cast<float>(wwSpeicherVolumen);
    const float faktor = s < 1.0f ? InterpoliereLinear(1.0f, 0.17f, s, 0.6f, 0.88f)
                                  : InterpoliereLinear(1.0f, 2.0f, s, 0.6f, 0.25f);
    return std::clamp(faktor, 0.0f, 1.0f);
}

float PvNutzungsFaktorWarmwasser(float we, float u)
{
    if (u < 1.0f || we < 1.0f)
        return 0.0f;
    const float w = we / u;
    float faktor = 0.0f;
    if (w <= 0.14f)
        faktor = InterpoliereLinear(0.14f, 0.09f, w, 1.0f, 1.1f);
    else if (w <= 0.375f)
        faktor = InterpoliereLinear(0.375f, 0.14f, w, 0.8f, 1.0f);
    else if (w < 1.0f)
        faktor = InterpoliereLinear(1.0f, 0.375f, w, 0.5f, 0.8f);
    else
        faktor = InterpoliereLinear(85.0f, 1.0f, w, 0.01f, 0.5f);
    // No upper bound: a small hot-water share may be covered more than once over.
    return std::max(faktor, 0.0f);
}

float PvEigenverbrauchWarmwasser(float y, float evhh, unsigned int wwProTag, unsigned int wwSpeicherVolumen,
                                 float we, float& u, float& a)
{
    u = y - evhh;
    a = 0.0f;
    if (u < 1.0f)
        return 0.0f;
    a = we * PvSpeicherFaktor(wwProTag, wwSpeicherVolumen) * PvNutzungsFaktorWarmwasser(we, u);
    if (a > 0.99f * u)
        a = 0.99f * u;
    if (a > we)
        a = we;
    // A negative hot-water electricity would make the cap above negative; an
    // own consumption is never below 0.
    a = std::max(a, 0.0f);
    return a / kMonate;
}

float PvPufferFaktor(float he, float y, float puffer)
{
    if (y < 1.0f || he < 1.0f)
        return 0.0f;
    puffer = std::min(puffer, kPufferGrossL);
    const float q = he / y;
    // The segment: the last one whose lower knot q exceeds, the first and the
    // last extrapolated beyond their knots.
    std::size_t i = 0;
    while (i + 2 < kPufferVerhaeltnis.size() && q > kPufferVerhaeltnis[i + 1])
        ++i;
    const float ohne = InterpoliereLinear(kPufferVerhaeltnis[i], kPufferVerhaeltnis[i + 1], q, kPufferOhne[i],
                                          kPufferOhne[i + 1]);
    const float mit = InterpoliereLinear(kPufferVerhaeltnis[i], kPufferVerhaeltnis[i + 1], q, kPuffer2000[i],
                                         kPuffer2000[i + 1]);
    return std::max(InterpoliereLinear(0.0f, kPufferGrossL, puffer, ohne, mit), 0.02f);
}

float PvEigenverbrauchHeizung(float y, float evhh, float he, float puffer, float u, float a)
{
    if (u - a <= 1.0f)
        return 0.0f;
    float h = y * (y / 5390.0f) * 0.98f * PvPufferFaktor(he, y, puffer);
    if (evhh + a + h > 0.99f * y)
        h = std::max(0.99f * y - evhh - a, 0.0f);
    const float rest = std::max(y / 2.0f - evhh / 2.4f - a / 2.4f, 0.0f);
    if (h > rest)
        h = rest;
    if (h > he)
        h = he;
    // As for hot water: a negative heating electricity gives 0, not a negative share.
    h = std::max(h, 0.0f);
    return h / kMonate;
}

float BerechnePvEigenverbrauch(std::uint16_t monat, std::uint16_t art, float sv, float y, float evhh,
                               unsigned int wwProTag, unsigned int wwSpeicherVolumen, float we, float he,
                               std::uint16_t kurve, float puffer, int variante)
{
    if (art != kPvEigenverbrauchHaushalt && art != kPvEigenverbrauchWaermepumpe &&
        art != kPvEigenverbrauchWarmwasser && art != kPvEigenverbrauchHeizung)
        return 0.0f;
    for (const float wert : {sv, y, evhh, we, he, puffer}) {
        if (!std::isfinite(wert))
            ThrowFehler(3105, u"BerechnePvEigenverbrauch");
    }
    // Below 1 kWh a year there is nothing worth consuming; whatever came out
    // here would be more than the yield itself.
    if (y < 1.0f)
        return 0.0f;
    if (kurve != kPvKurve)
        return 0.0f;
    if (art == kPvEigenverbrauchHaushalt)
        return PvEigenverbrauchHaushalt(monat, y, sv / y, kurve, variante);

    float u = 0.0f;
    float a = 0.0f;
    const float warmwasser = PvEigenverbrauchWarmwasser(y, evhh, wwProTag, wwSpeicherVolumen, we, u, a);
    if (art == kPvEigenverbrauchWarmwasser)
        return warmwasser;
    const float heizung = PvEigenverbrauchHeizung(y, evhh, he, puffer, u, a);
    if (art == kPvEigenverbrauchHeizung)
        return heizung;
    return warmwasser + heizung;
}
