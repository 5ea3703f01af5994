// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/report/ReportTokenTabelle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ReportTokenTabelle_test {

namespace {

// The field is twelve characters wide. The copy takes all twelve and cuts at the first NUL, so a
// ten-character token and an empty entry both come out without padding. Without a NUL, find
// returns npos and all twelve characters are kept.
std::u16string Text(const TReportToken& e)
{
    std::u16string t(e.token, 12);
    return t.substr(0, t.find(u'\0'));
}

TEST(ReportTokenTabelle, Holds1257Tokens163PlaceholdersAndTwoEmptyEntriesInIdOrder)
{
    int tokens = 0;
    int platzhalter = 0;
    int leer = 0;
    std::set<std::u16string> verschieden;
    for (std::size_t i = 0; i < g_ReportTokenTabelle.size(); ++i) {
        const TReportToken& e = g_ReportTokenTabelle[i];
        SCOPED_TRACE(i);
        // Ids start at 1, so index i holds id i + 1. The id lookups below rely on this order.
        EXPECT_EQ(e.id, static_cast<std::int32_t>(i + 1));
        const std::u16string t = Text(e);
        // The field holds NUL after the ten characters.
        EXPECT_EQ(e.token[10], u'\0');
        EXPECT_EQ(e.token[11], u'\0');
        if (t.empty()) {
            ++leer;
            continue;
        }
        // ASSERT stops at the first entry of the wrong length, because the checks after it index
        // up to t[9].
        ASSERT_EQ(t.size(), kReportTokenLaenge);
        EXPECT_EQ(t.substr(0, 5), u"#KVX_");
        EXPECT_EQ(t[9], u'#');
        // Characters 5 to 8 are the code: upper-case letters or digits only.
        for (std::size_t k = 5; k < 9; ++k)
            EXPECT_TRUE((t[k] >= u'A' && t[k] <= u'Z') || (t[k] >= u'0' && t[k] <= u'9')) << k;
        // All placeholders share one text and are counted apart. Only real tokens must be unique.
        if (t == kReportPlatzhalter) {
            ++platzhalter;
            continue;
        }
        ++tokens;
        EXPECT_TRUE(verschieden.insert(t).second) << "twice";
    }
    // 1257 + 163 + 2 = 1422, so every entry falls in exactly one count.
    EXPECT_EQ(g_ReportTokenTabelle.size(), 1422u);
    EXPECT_EQ(tokens, 1257);
    EXPECT_EQ(platzhalter, 163);
    EXPECT_EQ(leer, 2);
    // The two empty entries are the last two in the table.
    EXPECT_TRUE(Text(g_ReportTokenTabelle[1420]).empty()) << "id 1421";
    EXPECT_TRUE(Text(g_ReportTokenTabelle[1421]).empty()) << "id 1422";
}

TEST(ReportTokenTabelle, TokenOfAnId)
{
    struct Row
    {
        const char* name;
        unsigned long id;
        std::u16string_view token;
    };
    // Id 0, the empty entries and ids past the table all give an empty view rather than a failure.
    const Row rows[] = {
        {"the first entry is a placeholder", 1, u"#KVX_XXXX#"},
        {"the first token", 2, u"#KVX_IELX#"},
        {"a placeholder id", 8, u"#KVX_XXXX#"},
        {"solar range", 23, u"#KVX_SST1#"},
        {"the house", 171, u"#KVX_HANX#"},
        {"the last house value with its own suffix", 252, u"#KVX_HRLB#"},
        {"placeholder before the heat source", 260, u"#KVX_XXXX#"},
        {"a wind value past 1094", 1095, u"#KVX_WK15#"},
        {"a wind value at the end of its row", 1126, u"#KVX_WL23#"},
        {"climate image", 1143, u"#KVX_KLBX#"},
        {"first VDI 4650 value", 1173, u"#KVX_T01X#"},
        {"three digits after O", 1355, u"#KVX_O100#"},
        {"the last token", 1419, u"#KVX_EVKX#"},
        {"the last placeholder", 1420, u"#KVX_XXXX#"},
        {"an empty entry", 1421, u""},
        {"id 0", 0, u""},
        {"the second empty entry", 1422, u""},
        {"far beyond", 5000, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetReportToken(row.id), row.token);
    }
}

TEST(ReportTokenTabelle, IdOfATokenInATemplateText)
{
    struct Row
    {
        const char* name;
        std::u16string_view text;
        int id;
    };
    // Only the first ten characters are compared, so text after a token is ignored. The comparison
    // is case sensitive, and any input shorter than ten characters gives 0. The placeholder text
    // gives 1, the first entry that holds it.
    const Row rows[] = {
        {"the placeholder finds the first entry", u"#KVX_XXXX#", 1},
        {"IELX", u"#KVX_IELX#", 2},
        {"EVKX", u"#KVX_EVKX#", 1419},
        {"only ten characters are compared", u"#KVX_HANX# Rest des Textes", 171},
        {"a token that names no entry", u"#KVX_ZZZZ#", 0},
        {"lower case is another token", u"#KVX_hanx#", 0},
        {"shorter than a token", u"#KVX_HAN", 0},
        {"empty", u"", 0},
        {"no closing hash", u"#KVX_HANX ", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetReportTokenID(row.text), row.id);
    }
}

// Every token finds its own id back.
TEST(ReportTokenTabelle, EveryTokenFindsItsOwnId)
{
    // The range stops short of 1420, a placeholder, and the empty entries after it. Placeholder
    // ids are skipped because their text finds id 1, not their own id.
    for (unsigned long id = 2; id <= 1419; ++id) {
        const std::u16string_view token = GetReportToken(id);
        if (token == kReportPlatzhalter)
            continue;
        EXPECT_EQ(GetReportTokenID(token), static_cast<int>(id)) << id;
    }
}

} // namespace

} // namespace ReportTokenTabelle_test
