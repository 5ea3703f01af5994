// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/FeldTrenner.h"

#include <string>

namespace feldtext {

bool IstFeldTauglich(std::u16string_view feld)
{
    // A text ending in "§" still reads back; it is refused all the same, so
    // that the rule for names stays one that a user can be told.
    if (!feld.empty() && feld.back() == kTrenner.front())
        return false;
    std::u16string probe(feld);
    probe.append(kTrenner);
    return probe.find(kTrenner) == feld.size();
}

} // namespace feldtext
