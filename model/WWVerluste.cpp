// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WWVerluste.h"

#include <algorithm>
#include <cmath>

namespace ww_verluste {

namespace {

// A loss kept as a whole number: truncated toward zero, never below 0.
unsigned int Ganz(double wert)
{
    // A NaN also fails the comparison and gives 0, while a positive value loses its fraction, so
    // 339.85 becomes 339.
    return wert > 0.0 ? static_cast<unsigned int>(wert) : 0u;
}

} // namespace

unsigned int FormelTemp(unsigned int sollTempC)
{
    // For example 15 gives 20 and 55 stays 55, so no temperature difference below goes negative.
    return std::max(sollTempC, 20u);
}

float BereitschaftsVerlust(unsigned int volumenL)
{
    // Without this check an empty volume would still get the constant 0.4.
    if (volumenL == 0)
        return 0.0f;
    // For 300 litres, 300^0.4 ≈ 9.79, so the loss is 0.4 + 1.96 ≈ 2.36 kWh per day.
    return static_cast<float>(0.4 + 0.2 * std::pow(static_cast<double>(volumenL), 0.4));
}

unsigned int SpeicherVerlust(unsigned int sollTempC, bool innen, float bereitschaftKWhTag,
                             unsigned int pufferKWhJahr)
{
    const int t = static_cast<int>(FormelTemp(sollTempC));
    // Inside, the difference is taken to 20 °C and outside to 13 °C, so a set 60 °C gives 40 or 47
    // K.
    const int deltaT = innen ? t - 20 : t - 13;
    // Each product and the sum in single precision.
    const float produkt = static_cast<float>(deltaT) * 9.33333f * bereitschaftKWhTag;
    const float e = static_cast<float>(pufferKWhJahr) + produkt;
    // The share of the loss that the heated envelope takes back.
    const float f = innen ? 0.15f : 1.0f;
    // Inside, the share kept is 1 - 0.85 × 0.4625 = 0.606875, and outside f is 1, so e stays
    // whole. For a set 60 °C inside with 1.5 kWh standby and no buffer, e ≈ 560 and the result is
    // 339.
    return Ganz(static_cast<double>(e) - (1.0 - static_cast<double>(f)) * 0.4625 * static_cast<double>(e));
}

unsigned int ZirkulationsVerlust(unsigned int sollTempC, float waermeDurchgang, unsigned int laengeM,
                                 unsigned int laengeInnenM, float laufzeitH)
{
    const double t = FormelTemp(sollTempC);
    // Clamping keeps laengeM - innen from wrapping around in unsigned arithmetic.
    const unsigned int innen = std::min(laengeInnenM, laengeM);
    const float a = static_cast<float>(0.35 * static_cast<double>(waermeDurchgang) * innen * (t - 20.0) *
                                       static_cast<double>(laufzeitH));
    const float b = static_cast<float>(0.35 * static_cast<double>(waermeDurchgang) * (laengeM - innen) *
                                       (t - 13.0) * static_cast<double>(laufzeitH));
    // Only the inside part a is reduced. For 60 °C, 0.2 W/(m K), 20 m all inside and 24 h, a =
    // 1344 and b = 0, so 1344 - 603.84 = 740.16 gives 740.
    return Ganz(static_cast<double>(a) + static_cast<double>(b) - 0.44928571 * static_cast<double>(a));
}

unsigned int PufferVerlust(int pufferAnordnung, unsigned int pufferVolumenL, bool innen)
{
    if (pufferAnordnung != 1 || innen)
        return 0;
    // For 500 litres, 500^0.4 ≈ 12.01 and 220 × 3.50 ≈ 770.6, kept as 770.
    return Ganz(220.0 * (0.5 + 0.25 * std::pow(static_cast<double>(pufferVolumenL), 0.4)));
}

} // namespace ww_verluste
