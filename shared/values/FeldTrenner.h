// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <string_view>

// The separator of the fields of every call between the program and a
// calculation plug-in, and the rule for a text that travels as one field.
// The plug-in protocol cuts and builds its calls with it; the pages check a
// name the user typed with the same rule before they store it.
namespace feldtext {

inline constexpr std::u16string_view kTrenner = u"§#§";

// True when the text can travel as one field: it holds no separator and does
// not end in "§" or "§#", which with the separator appended after it would form
// one earlier and shift every later field of the call.
MULDREXGLOB_API bool IstFeldTauglich(std::u16string_view feld);

} // namespace feldtext
