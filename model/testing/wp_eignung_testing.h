// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// The message of a refused heat pump, as the user reads it: the heat pump,
// its type, the source's kind and the types that kind takes.
inline std::u16string nichtPassend(std::u16string_view wp, std::u16string_view typ,
                                   std::u16string_view quelle, std::u16string_view passend)
{
    std::u16string s = u"Pompa ciepła „";
    s += wp;
    s += u"” nie pasuje do źródła ciepła tego projektu, więc projekt zachowuje dotychczasową pompę "
         u"ciepła.\r\nTyp pompy ciepła: ";
    s += typ;
    s += u".\r\nŹródło ciepła: ";
    s += quelle;
    s += u".\r\nDo tego źródła pasują tylko pompy ciepła typu ";
    s += passend;
    s += u".";
    return s;
}

} // namespace testing_support
