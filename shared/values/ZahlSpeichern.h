// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

// The data files keep a floating-point value as text with a fixed count of
// decimals: "%f" (six) for values and options, "%.1f" for the energy prices of
// the running-cost data. A field may take only a number that this text gives
// back: 1e-30 would be written as "0.000000" and come back as 0, however its
// field refuses 0. These checks are the one rule for every number field that
// is stored.

// The decimals of "%f", the format of the data files' floating-point values.
inline constexpr int kGespeicherteNachkommastellen = 6;

// The number that the stored text of wert (with the given decimals) reads
// back as; NaN for a value that is not finite (no reader takes it back).
MULDREXGLOB_API double GespeicherterWert(double wert, int nachkommastellen = kGespeicherteNachkommastellen);

// True when wert is finite and its stored text reads back as a number within
// minimum to maximum (both included) that equals wert to within one part in
// 100,000: that leaves a float's own rounding out (0.01f, a little below 0.01,
// is kept as 0.01) and refuses a value that loses a significant digit in the
// file (12.34 stored with one decimal, or 0.0000012 with six).
MULDREXGLOB_API bool IstSpeicherbar(double wert, double minimum, double maximum,
                                    int nachkommastellen = kGespeicherteNachkommastellen);
