// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decimals with which a place's records keep their values: the twelve
// monthly values of the climate, ground-temperature and sunshine places (and
// a heat source's own monthly source temperatures, CWQuelle2) and the 63
// weather-day classes. A field that edits them takes only a number
// these decimals keep. (A single value, such as the norm outdoor temperature,
// is kept as "%f".)
inline constexpr int kMonatsWertNachkommastellen = 1;
inline constexpr int kWetterTageNachkommastellen = 2;
