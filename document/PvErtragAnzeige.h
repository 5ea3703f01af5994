// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// The chart of the PV plant's monthly yields, on the photovoltaics page and
// as the report's picture 700: the twelve months (January first, kWh) as the
// project's PV calculation gives them for the plant.
struct CPvErtragAnzeige
{
    std::array<float, 12> ertragKWh{};
};
