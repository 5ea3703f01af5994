// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

struct TPvErgebnis;

// The chart of the PV plant's monthly yields, on the photovoltaics page and
// as the report's picture 700: the twelve months (January first, kWh) as the
// project's PV calculation gives them for the plant, and each month's yield
// in the three shares the chart stacks: the household's own consumption, the
// heat pump's and the rest, which goes to the grid.
struct CPvErtragAnzeige
{
    std::array<float, 12> ertragKWh{};
    std::array<float, 12> haushaltKWh{};
    std::array<float, 12> waermepumpeKWh{};
    std::array<float, 12> restKWh{};
};

// The months of a calculation's result in their shares, stacked to the
// month's yield: the household's own consumption up to the yield, the heat
// pump's up to what the household leaves, the rest what both leave.
CPvErtragAnzeige PvErtragAnzeige(const TPvErgebnis& r);
