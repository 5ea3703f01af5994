// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The money records that the models fill and the cost functions read.

// A tariff's prices (per kWh, in hundredths of the currency unit). Preis1 and
// Preis2 are the heat pump's tariff 1 and tariff 2; a set PnwieWP flag bills
// the energy of Preis n like the heat pump, split by the two tariffs' shares.
struct TTarifPreise
{
    float Preis1 = 0.0f;
    float Preis2 = 0.0f;
    float Preis3 = 0.0f;
    float Preis4 = 0.0f;
    float Preis5 = 0.0f;
    float Preis6 = 0.0f;
    float Preis7 = 0.0f;
    float Preis8 = 0.0f;
    float Preis6Kopie = 0.0f;
    int P3wieWP = 0;
    int P4wieWP = 0;
    int P5wieWP = 0;
    int P6wieWP = 0;
};

// One operating-cost item of a project: price per kWh (hundredths of the
// currency unit) and efficiency in percent.
struct TBKostenDaten
{
    float Preis = 0.0f;
    unsigned int Wirkungsgrad = 0;
};

// The six items, in this order: heat pump, oil, gas, the user's own second
// generator, electric night storage, direct electric.
using TBKostenListe = std::array<TBKostenDaten, 6>;

// The yearly result record: 26 values in a fixed order (the evaluation that
// fills it gives their meaning) and the heat pump's AVE and VSE flags at the
// time of the evaluation.
class CAuswertDaten
{
public:
    static constexpr int kAnzahl = 26;

    // The value at a position counted from 1, as the cost rules name them.
    float Wert(int position) const { return m_werte.at(static_cast<std::size_t>(position - 1)); }
    void SetWert(int position, float value) { m_werte.at(static_cast<std::size_t>(position - 1)) = value; }
    // All values and both flags back to 0, before a new evaluation fills them.
    void Clear()
    {
        m_werte.fill(0.0f);
        m_bAVE = false;
        m_bVSE = false;
    }

    bool m_bAVE = false;
    bool m_bVSE = false;

private:
    std::array<float, kAnzahl> m_werte{};
};
