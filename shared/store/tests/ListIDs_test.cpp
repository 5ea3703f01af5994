// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/ListIDs.h"
#include "shared/values/testing/values_fixture.h"

#include <climits>
#include <type_traits>

namespace ListIDs_test {

namespace {

// Any int converts to the list id without undefined behaviour only with a
// fixed underlying type; the range check below relies on it.
static_assert(std::is_same_v<std::underlying_type_t<TOrbentaListID>, int>);

class ListIDsTest : public ShippedTextTable
{};

TEST_F(ListIDsTest, SectionsOfTheLists)
{
    struct Row
    {
        const char* name;
        TOrbentaListID id;
        const char16_t* section;
        const char16_t* prefix;
    };
    const Row rows[] = {
        {"first", lidProjekte, u"Projekte", u"Projekt"},
        {"countries", lidLaender, u"Laender", u"Land"},
        {"last", lidKollektorenPv, u"KollektorenPv", u"KollPv"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKVXString section;
        CKVXString prefix;
        CKVXString useKey;
        GetSectionAndKeys(row.id, section, prefix, useKey);
        EXPECT_EQ(section.m_str, row.section);
        EXPECT_EQ(prefix.m_str, row.prefix);
    }
}

TEST_F(ListIDsTest, AnIdOutsideTheTableIsError3162)
{
    // Ids as a plug-in or a stored number may bring them.
    for (const int wert : {-1, 21, 32, 99, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(wert);
        CKVXString section(u"unchanged");
        CKVXString prefix;
        CKVXString useKey;
        const auto shown = expectReportedError(
            [&] { GetSectionAndKeys(static_cast<TOrbentaListID>(wert), section, prefix, useKey); });
        EXPECT_EQ(shown.textId, 3162u);
        EXPECT_EQ(shown.location, u"GetSectionAndKeys");
        EXPECT_EQ(section.m_str, u"unchanged");
    }
}

TEST_F(ListIDsTest, CountryEntries)
{
    struct Row
    {
        const char* name;
        const char16_t* entry;
        std::uint32_t id;
        const char16_t* land;
        const char16_t* code;
    };
    const Row rows[] = {
        {"id, name and code", u"22#Polska#PL", 22, u"Polska", u"PL"},
        {"blanks and a sign before the id", u" +7#Österreich#A", 7, u"Österreich", u"A"},
        {"no number", u"x#Land#L", 0, u"Land", u"L"},
        {"no hexadecimal", u"0x10#Land#L", 0, u"Land", u"L"},
        {"beyond 32 bits is no id", u"4294967318#Land#L", 0, u"Land", u"L"},
        {"a negative number is no id", u"-3#Land#L", 0, u"Land", u"L"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::uint32_t id = 99;
        CKVXString land;
        CKVXString code;
        ZerlegeLandEintrag(CKVXString(row.entry), id, land, code);
        EXPECT_EQ(id, row.id);
        EXPECT_EQ(land.m_str, row.land);
        EXPECT_EQ(code.m_str, row.code);
    }
}

} // namespace

} // namespace ListIDs_test
