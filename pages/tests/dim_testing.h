// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the wizard's selection page share: the library of the
// document tests with what sizing a ground absorber reads besides, the soil
// temperatures of the house's place and its weather days.
#pragma once

#include "document/testing/dokument_testing.h"

#include <string>

namespace dim_testing {

// The weather days of "Wetter Test" as stored, from -50 °C on: 40 days at
// -10 °C, 325 days at +5 °C.
inline std::u16string wetterTage()
{
    std::u16string s;
    for (int r = 0; r < 63; ++r)
        s += r == 40 ? u"40.00#" : r == 55 ? u"325.00#" : u"0.00#";
    return s;
}

inline std::u16string bibliothek()
{
    return dokument_testing::kBibliothek +
           u"[Bodendaten]\n"
           u"Grunt Teststadt=2.0#3.0#4.0#6.0#9.0#12.0#14.0#15.0#13.0#10.0#6.0#3.0#\n"
           u"[Wetterdaten]\n"
           u"Wetter Test=" +
           wetterTage() + u"\n";
}

// The options the sizing reads that the document tests' application lacks:
// the warning about a source temperature outside the performance rows.
inline void ergaenzeOptionen(dokument_testing::DokumentAnwendung& anwendung)
{
    anwendung.optionen.AddLongOption(1265, dokument_testing::S(u"WarnQTemp1"), 0, 1);
}

} // namespace dim_testing
