// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

class COptionsManager;

// Free helpers of the component records: numbers of stored values, number
// fields of stored texts, and the messages and switches the records share.

// The warn-once option of "no heating month"; a saved change of data re-arms it.
inline constexpr std::uint16_t kOptionWarnKeinHeizen = 1362;

// A stored number as a double, whatever type the value carries; a text or an
// empty value is 0.
double AlsZahl(const CKVXVariant& wert);

// Float to integer without undefined conversions: not a number (and an
// infinite value) gives 0, the rest is cut toward zero and held inside the
// target's range.
template <typename T> T Ganzzahl(double wert)
{
    if (!std::isfinite(wert))
        return 0;
    const double tief = static_cast<double>(std::numeric_limits<T>::lowest());
    const double hoch = static_cast<double>(std::numeric_limits<T>::max());
    return static_cast<T>(std::trunc(std::clamp(wert, tief, hoch)));
}

// An unsigned whole number, cut toward zero; what lies outside the unsigned
// range, infinity included, is brought to its nearest end, not a number to 0.
unsigned int GesaettigtUInt(double wert);

// A stored value as the number types the calculations take, by the rules above.
inline unsigned int UIntWert(const CKVXVariant& wert)
{
    return GesaettigtUInt(AlsZahl(wert));
}
inline int IntWert(const CKVXVariant& wert)
{
    return Ganzzahl<int>(AlsZahl(wert));
}
inline float FloatWert(const CKVXVariant& wert)
{
    return static_cast<float>(AlsZahl(wert));
}

// The physically sensible range of a stored number.
struct Wertebereich
{
    TOrbentaDatenID id;
    double minimum;
    double maximum;
};

// True for a number outside the range or one that is not finite: the stored
// value then falls back to its default.
bool AusserhalbBereich(double wert, const Wertebereich& bereich);

// Raises text 3105 with the context for a value that is not a finite number.
void PruefeEndlich(std::span<const float> werte, const char16_t* kontext);

// The text of a text id.
CKVXString LadeText(unsigned int textId);
// The library's name built from a text: the text, "_" and the library marker (text 3621).
CKVXString BiboName(unsigned int textId);
// The not-applicable text of a report value; text 3673 while the display texts are not loaded.
CKVXString ReportNichtZutreffend();

// The options of the running program; null without one.
COptionsManager* OptionenOderNull();
// A text or whole-number option of the running program; empty or 0 without
// the program or the option.
CKVXString StringOptionOderLeer(std::uint16_t id);
int IntOptionOderNull(std::uint16_t id);
// An information box under the program's caption.
void ZeigeHinweis(unsigned int textId);
// A saved change of data marks the evaluation of every open document outdated
// (through the program's listener, when there is one) and re-arms the
// warnings of the options.
void MeldeDatenGeaendert();

// Whether the solar and the photovoltaic plug-ins are loaded.
bool SolarGeladen();
bool PvGeladen();
