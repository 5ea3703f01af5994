// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

// The monthly results of one yearly evaluation: 25 arrays of twelve months
// (0 January to 11 December), copied as a whole from the evaluation manager.
// The order of the arrays is the contract between the evaluation and every
// reader (result dialogs, costs, reports); readers address an array by its
// index below. Powers are mean kW of a month of 720 hours, energies kWh,
// running times hours, temperatures °C.
class COrbentaErgebnisse
{
public:
    enum EArray : std::size_t
    {
        QuellLeistung,    // kW, mean source power of the heat pump
        HeizLeistung,     // kW, mean heating output of the heat pump
        ElLeistung,       // kW, mean electric power of the heat pump
        QuellTemp1,       // °C, first partial source
        QuellTemp2,       // °C, second partial source (0 without one)
        QuellTempU1,      // °C, undisturbed, first partial source
        QuellTempU2,      // °C, undisturbed, second partial source
        SoleTemp,         // °C, brine, weighted by the sources' brine flows
        WWEnergie,        // kWh, hot-water heat
        WWStrom,          // kWh, heat-pump electricity for hot water
        WWZusatz,         // kWh, hot-water heat of the second generator
        WWQuellEnergie,   // kWh, source energy for hot water
        WWLaufzeit,       // h, heat-pump running time for hot water
        HeizBedarf,       // kW, mean heating demand
        HeizBedarfWP,     // kW, the part of it the heat pump covers
        HeizQuellEnergie, // kWh, source energy for heating
        HeizLaufzeit,     // h, heat-pump running time for heating
        HeizStrom,        // kWh, heat-pump electricity for heating
        SolarWWGenutzt,   // kWh, solar heat used for hot water
        SolarHeizGenutzt, // kWh, solar heat used for heating
        SolarErdreich1,   // kWh, solar heat into the ground, first source
        SolarErdreich2,   // kWh, the same, second source
        Reserve1,         // never filled: always 0
        Reserve2,         // never filled: always 0
        SolarWPGenutzt,   // kWh, solar ground heat the heat pump took directly
        kAnzahlArrays
    };

    using TMonate = std::array<float, 12>;
    // The evaluation manager's block of results, in the order above.
    using TBlock = std::array<TMonate, kAnzahlArrays>;

    COrbentaErgebnisse() = default;
    virtual ~COrbentaErgebnisse() = default;
    // Filled only from an evaluation, never copied from another record.
    COrbentaErgebnisse(const COrbentaErgebnisse&) = delete;
    COrbentaErgebnisse& operator=(const COrbentaErgebnisse&) = delete;

    // Overwrites all 25 arrays with the evaluation manager's block.
    void Uebernehmen(const TBlock& block);

    const TMonate& Monate(EArray array) const { return m_arrays[array]; }
    float Wert(EArray array, int monat) const { return m_arrays[array].at(static_cast<std::size_t>(monat)); }
    // The sum of an array over the twelve months.
    float Summe(EArray array) const;

private:
    TBlock m_arrays{};
};
