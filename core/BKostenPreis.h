// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The energy prices of the running-cost data ("BKostenDaten", in the options
// and in each project), in hundredths of the currency unit per kWh. Their text
// keeps a price with one decimal ("%.1f", CProjekt2::FormatBKostenDaten), so a
// price field takes only what that decimal keeps.
inline constexpr int kBKostenPreisNachkommastellen = 1;
// The largest price a field takes: 100 currency units a kWh, far above any
// tariff and far below what would overflow the yearly costs. A tariff's
// prices, in the same unit, take the same range.
inline constexpr double kBKostenHoechsterPreis = 10000.0;

// The yearly efficiencies of the running-cost data, whole percent: a field
// takes 10 to 100.
inline constexpr int kBKostenKleinsterWirkungsgrad = 10;
inline constexpr int kBKostenHoechsterWirkungsgrad = 100;
