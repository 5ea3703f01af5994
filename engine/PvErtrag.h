// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The photovoltaic estimate: how a plant's yearly yield spreads over the
// months and how much of it the household and the heat pump consume
// themselves. Free functions without state; every amount is an energy in kWh,
// yearly inputs give monthly results.

// What BerechnePvEigenverbrauch computes. 9 and 10 are also the kinds of the
// plant's monthly gain records that the caller fills with the results.
inline constexpr std::uint16_t kPvEigenverbrauchHaushalt = 9;
inline constexpr std::uint16_t kPvEigenverbrauchWaermepumpe = 10;
inline constexpr std::uint16_t kPvEigenverbrauchWarmwasser = 13;
inline constexpr std::uint16_t kPvEigenverbrauchHeizung = 14;
// The only own-consumption curve there is.
inline constexpr std::uint16_t kPvKurve = 11;

// The month's share (0 = January) of the yearly yield; market variant 3 has a
// column of its own. 0 for a month above 11.
float PvMonatsAnteil(std::uint16_t monat, int variante);

// The own consumption of one month:
//   kind 9  the household's (spread like the yield over the months),
//   kind 13 the heat pump's for hot water, the same in every month,
//   kind 14 the heat pump's for heating, the same in every month,
//   kind 10 the sum of kinds 13 and 14,
//   any other kind 0.
// sv: yearly household consumption; y: yearly yield; evhh: yearly household
// own consumption already fixed by the caller (0 while kind 9 is computed);
// wwProTag and wwSpeicherVolumen in litres; we and he: the heat pump's yearly
// electricity for hot water and heating; puffer: buffer-store volume in litres.
// A yield below 1 kWh has nothing to consume: 0 for every kind, so the own
// consumption never exceeds the yield. Another curve than 11 gives 0. A
// number that is not finite raises text 3105.
float BerechnePvEigenverbrauch(std::uint16_t monat, std::uint16_t art, float sv, float y, float evhh,
                               unsigned int wwProTag, unsigned int wwSpeicherVolumen, float we, float he,
                               std::uint16_t kurve, float puffer, int variante);

// The steps of the calculation.

// Kind 9, with r = household consumption / yield.
float PvEigenverbrauchHaushalt(std::uint16_t monat, float y, float r, std::uint16_t kurve, int variante);
// Kind 13. Hands out the surplus u = y - evhh and the yearly hot-water own
// consumption a, which the heating part needs.
float PvEigenverbrauchWarmwasser(float y, float evhh, unsigned int wwProTag, unsigned int wwSpeicherVolumen,
                                 float we, float& u, float& a);
// Kind 14, with the surplus u and hot-water part a of PvEigenverbrauchWarmwasser.
float PvEigenverbrauchHeizung(float y, float evhh, float he, float puffer, float u, float a);
// How well the hot-water store takes up PV heat, 0..1; 0 when either input is 0.
float PvSpeicherFaktor(unsigned int wwProTag, unsigned int wwSpeicherVolumen);
// How much of the hot-water electricity the surplus u can cover; at least 0.
float PvNutzungsFaktorWarmwasser(float we, float u);
// The heating part's factor over he / y for a buffer volume (litres, counted
// up to 2000); at least 0.02, 0 when y or he is below 1.
float PvPufferFaktor(float he, float y, float puffer);
