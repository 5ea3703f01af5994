// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NamenImText.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

namespace NamenImText_test {

namespace {

struct Fall
{
    const char* name;
    std::u16string_view label;
    std::u16string_view imText;
};

// The expected texts lower only the first letter, Polish capitals included, while labels starting
// with two capitals, such as CO2 or PV, stay as given; one letter and the empty label are edge
// cases.
TEST(NamenImText, ANameIsWrittenSmallInsideRunningText)
{
    const Fall faelle[] = {
        {"a plain capital", u"Pompa obiegowa c.o.", u"pompa obiegowa c.o."},
        {"a Polish capital", u"Łączna moc", u"łączna moc"},
        {"another Polish capital", u"Źródło ciepła", u"źródło ciepła"},
        {"an abbreviation keeps its capitals", u"CO2 z prądu", u"CO2 z prądu"},
        {"a two-letter abbreviation", u"PV", u"PV"},
        {"a name already small", u"grzałka", u"grzałka"},
        {"one letter", u"A", u"a"},
        {"nothing", u"", u""},
    };
    for (const Fall& f : faelle) {
        // SCOPED_TRACE adds the case name to any failure, so a failing row can be told apart
        // inside the loop.
        SCOPED_TRACE(f.name);
        EXPECT_EQ(platform::toUtf8(NameImText(CKVXString(f.label)).m_str), platform::toUtf8(f.imText));
    }
}

TEST(NamenImText, EachNameOfAJoinedListIsWrittenSmall)
{
    // Each part after ", " is expected to start small on its own, unless it starts with two
    // capitals, as "PV" does.
    const Fall faelle[] = {
        {"two names", u"Grzałka elektryczna, Pompa w obiegu solanki",
         u"grzałka elektryczna, pompa w obiegu solanki"},
        {"a name with a comma of its own", u"Pompa obiegowa c.o., Wentylator, odszranianie",
         u"pompa obiegowa c.o., wentylator, odszranianie"},
        {"an abbreviation inside the list", u"Energia odszraniania, PV", u"energia odszraniania, PV"},
        {"one name", u"Energia odszraniania", u"energia odszraniania"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The list form NamenImText is used here, where the single-name test uses NameImText.
        EXPECT_EQ(platform::toUtf8(NamenImText(CKVXString(f.label)).m_str), platform::toUtf8(f.imText));
    }
}

} // namespace

} // namespace NamenImText_test
