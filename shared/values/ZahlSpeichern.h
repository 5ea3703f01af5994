// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

// The data files keep a floating-point value as text with a fixed count of
// decimals: "%f" (six) for values and options, "%.1f" for the energy prices of
// the running-cost data. A field may take only a number that this text gives
// back as typed: 1e-30 would be written as "0.000000" and come back as 0, and
// 9999.96 in a field of one decimal would come back as 10000.0. These checks
// are the one rule for every number field that is stored.

// The decimals of "%f", the format of the data files' floating-point values.
inline constexpr int kGespeicherteNachkommastellen = 6;

// What the check of a number field finds.
enum class ESpeicherbar
{
    // Within the range, and the file gives it back as typed.
    Ja,
    // Below the minimum or above the maximum as typed, or not finite.
    AusserhalbDesBereichs,
    // Within the range, but with more decimals than the file keeps.
    ZuVieleNachkommastellen,
};

// The number that the stored text of wert (with the given decimals) reads
// back as; NaN for a value that is not finite (no reader takes it back).
MULDREXGLOB_API double GespeicherterWert(double wert, int nachkommastellen = kGespeicherteNachkommastellen);

// The check of a typed number against its range (both limits included) and
// the decimals its file keeps. Both are decided exactly on the number as it
// was typed, the shortest decimal that the member's type reads back as wert:
// a float's 0.01 lies a little below 0.01, but it was typed as 0.01, lies in a
// range from 0.01 and is stored as "0.010000". The value is kept when its
// stored text reads back, in the member's type, as wert itself. So a float
// member's value is checked as a float: widened to a double it would be a
// number of many decimals that no one typed.
MULDREXGLOB_API ESpeicherbar PruefeSpeicherbar(double wert, double minimum, double maximum,
                                               int nachkommastellen = kGespeicherteNachkommastellen);
MULDREXGLOB_API ESpeicherbar PruefeSpeicherbar(float wert, double minimum, double maximum,
                                               int nachkommastellen = kGespeicherteNachkommastellen);

// True when PruefeSpeicherbar finds the value within its range and kept as typed.
inline bool IstSpeicherbar(double wert, double minimum, double maximum,
                           int nachkommastellen = kGespeicherteNachkommastellen)
{
    return PruefeSpeicherbar(wert, minimum, maximum, nachkommastellen) == ESpeicherbar::Ja;
}
inline bool IstSpeicherbar(float wert, double minimum, double maximum,
                           int nachkommastellen = kGespeicherteNachkommastellen)
{
    return PruefeSpeicherbar(wert, minimum, maximum, nachkommastellen) == ESpeicherbar::Ja;
}
