// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/user_exception.h"
#include "platform/os/window.h"
#include "shared/values/KVXString.h"
#include "shared/values/testing/values_fixture.h"

#include <map>

namespace KVXString_test {

namespace {

// Records every text sent to a control in a map keyed by control id, so a test can read back what
// setItemText produced. The valid flag drives isValid, which lets a test check that a window
// reporting itself invalid receives nothing. showControl and hasControl always answer false.
class FakeWindow : public platform::Window
{
public:
    bool valid = true;
    // A later call for the same control id overwrites the earlier text, so each entry holds only
    // the last text set.
    std::map<unsigned int, std::u16string> texts;
    bool isValid() const override { return valid; }
    bool setControlText(unsigned int id, std::u16string_view text) override
    {
        texts[id] = std::u16string(text);
        return true;
    }
    bool showControl(unsigned int, bool) override { return false; }
    bool hasControl(unsigned int) const override { return false; }
};

// Tests built on this fixture get the shipped text table, which is why ids such as 3297, 3272 and
// 3162 resolve to real Polish texts. Tests declared with plain TEST use no table texts.
class KVXStringTest : public ShippedTextTable
{};

TEST_F(KVXStringTest, LoadStringExpandsOnlyTheTwoEscapes)
{
    struct Row
    {
        const char* name;
        std::u16string stored;
        std::u16string loaded;
    };
    // Only the two sequences backslash-n and backslash-t are expanded; backslash-n becomes CR LF.
    // In "backslash before escape" the stored text is two backslashes and an n: the first
    // backslash stays as it is and the second joins the n, so a backslash does not escape another
    // backslash. A backslash with nothing after it is kept.
    const Row rows[] = {
        {"no escapes", u"plain text", u"plain text"},
        {"line break", u"a\\nb", u"a\r\nb"},
        {"tab", u"Menu\\tCtrl+N", u"Menu\tCtrl+N"},
        {"both", u"x\\n\\ty", u"x\r\n\ty"},
        {"other escapes stay", u"c:\\dir\\a", u"c:\\dir\\a"},
        {"backslash before escape", u"\\\\n", u"\\\r\n"},
        {"trailing backslash", u"end\\", u"end\\"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the same id 9000, so the text from an earlier row cannot leak into
        // the next.
        CResManager::setEntry(9000, CKVXString(row.stored.c_str()));
        CKVXString s;
        EXPECT_TRUE(s.LoadStringW(9000));
        EXPECT_EQ(s.m_str, row.loaded);
    }
}

TEST_F(KVXStringTest, ShippedTextGetsARealLineBreak)
{
    CKVXString s;
    ASSERT_TRUE(s.LoadStringW(3297));
    EXPECT_EQ(s.m_str, u"Projektu '%s'\r\nnie można zainicjować!");
}

TEST_F(KVXStringTest, MissingIdGivesPlaceholderNotFallback)
{
    CKVXString s;
    // Id 9999 has no entry at all. The load still reports success and produces the placeholder
    // "Msg: 9999", and the constructor with a fallback gives a placeholder too instead of the
    // fallback.
    EXPECT_TRUE(s.LoadStringW(9999));
    EXPECT_EQ(s.m_str, u"Msg: 9999");
    EXPECT_EQ(CKVXString(9998, u"fallback").m_str, u"Msg: 9998");

    // An id whose entry holds an empty text is the case here where LoadStringW returns false, and
    // the case here where a fallback replaces the text.
    CResManager::setEntry(9001, CKVXString());
    EXPECT_FALSE(s.LoadStringW(9001));
    EXPECT_TRUE(s.m_str.empty());
    EXPECT_EQ(CKVXString(9001, u"fallback").m_str, u"fallback");
    EXPECT_TRUE(CKVXString(9001, nullptr).m_str.empty());
    // With a fallback the empty entry yields the fallback text and true; with a null fallback the
    // result stays false.
    EXPECT_TRUE(s.LoadStringW(9001, u"second"));
    EXPECT_EQ(s.m_str, u"second");
    EXPECT_FALSE(s.LoadStringW(9001, nullptr));
}

TEST_F(KVXStringTest, AppendingATextId)
{
    CResManager::setEntry(9002, CKVXString(u"-tail"));
    CResManager::setEntry(9003, CKVXString());
    CKVXString s(u"head");
    // Appending a number loads that id's text and appends it. The empty entry 9003 appends
    // nothing, so the result is only "head" plus "-tail".
    s += 9002u;
    s += 9003u;
    EXPECT_EQ(s.m_str, u"head-tail");
    EXPECT_EQ((CKVXString(u"a") + CKVXString(u"b")).m_str, u"ab");
}

TEST_F(KVXStringTest, FormatWithLiteralAndTextId)
{
    CKVXString s;
    // A CKVXString argument fills %s directly. %.1f rounds -12.04 to "-12.0", and %li takes the
    // long 7.
    s.Format(u"%s=%.1f (%li)", CKVXString(u"NAT"), -12.04f, 7L);
    EXPECT_EQ(s.m_str, u"NAT=-12.0 (7)");

    // The overload taking an id first loads format text 3272 from the table and then substitutes.
    // The table's backslash-n becomes CR LF before formatting, as the expected text shows.
    s.Format(3272u, CKVXString(u"3.0.0.0"), u"/x/muldrexrespol.so");
    EXPECT_EQ(s.m_str, u"Wersja 3.0.0.0 lub wyższy z pliku\r\n/x/muldrexrespol.so jest konieczny!");

    CResManager::setEntry(9004, CKVXString());
    // An empty format text gives an empty result, whatever arguments follow.
    s.Format(9004u, 1, 2);
    EXPECT_TRUE(s.m_str.empty());

    // The text table is data: a format whose placeholders do not fit shows it.
    CResManager::setEntry(9005, CKVXString(u"%s needs %i"));
    s.Format(9005u, 42);
    // 42 does not fit %s, so that verb becomes "%!s(NUMBER)". %i has no argument left, so it
    // becomes "%!i(MISSING)". The mismatch shows up in the text and no error is raised.
    EXPECT_EQ(s.m_str, u"%!s(NUMBER) needs %!i(MISSING)");
}

TEST_F(KVXStringTest, EightBitAssignment)
{
    CKVXString s;
    // The UTF-8 bytes of the source literal and the single-byte form on the next line must both
    // yield the same four characters.
    s = "Łódź";
    EXPECT_EQ(s.m_str, u"Łódź");
    s = "\xa3\xf3\x64\x9f"; // the same name in Windows-1250
    EXPECT_EQ(s.m_str, u"Łódź");
    // Assigning a null pointer clears the string rather than failing.
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.m_str.empty());
}

TEST_F(KVXStringTest, SetItemText)
{
    FakeWindow w;
    CResManager::setEntry(9006, CKVXString(u"ab"));
    CResManager::setEntry(9007, CKVXString());
    CKVXString::setItemText(&w, 1001, 9006, true);
    CKVXString::setItemText(&w, 1002, 9007, true);
    CKVXString::setItemText(&w, 1003, 9006, false);
    CKVXString::setItemText(&w, 1004, static_cast<const char16_t*>(nullptr), false);
    CKVXString::setItemText(&w, 1005, u"ready", true);
    // Padding puts one space on each side of the text. An empty table entry or a null text is
    // shown as "unknown".
    EXPECT_EQ(w.texts[1001], u" ab ");
    EXPECT_EQ(w.texts[1002], u" unknown ");
    EXPECT_EQ(w.texts[1003], u"ab");
    EXPECT_EQ(w.texts[1004], u"unknown");
    EXPECT_EQ(w.texts[1005], u" ready ");

    // With the window invalid, or with no window at all, setItemText writes nothing and the null
    // pointer does not crash.
    w.valid = false;
    w.texts.clear();
    CKVXString::setItemText(&w, 1001, 9006, false);
    CKVXString::setItemText(nullptr, 1001, 9006, false);
    EXPECT_TRUE(w.texts.empty());
}

TEST(CompareNoCase, FoldsAsciiAndGermanUmlautsOnly)
{
    struct Row
    {
        const char* name;
        const char16_t* a;
        const char16_t* b;
        int expected;
    };
    // The result is -1, 0 or 1. In "all umlauts" the umlauts fold and the strings first differ at
    // ß (0xDF) against s (0x73), giving 1. É (0xC9) against é (0xE9) stays unfolded and gives -1,
    // and so does Ł (0x141) against ł (0x142).
    const Row rows[] = {
        {"umlaut folded", u"Über", u"über", 0},
        {"all umlauts", u"ÄÖÜ-straße", u"äöü-STRASSE", 1}, // ß is not S S: ordinal after folding
        {"greater", u"b", u"A", 1},
        {"less", u"a", u"B", -1},
        {"other capitals stay", u"Éa", u"éa", -1},
        {"polish capital stays", u"Łódź", u"łódź", -1},
        {"empty", u"", u"", 0},
        {"prefix is less", u"Haus", u"haus1", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OBTcompareNoCase(CKVXString(row.a), CKVXString(row.b)), row.expected);
    }
    CKVXString s(u"ÄÖÜ ÄÖÜ Éx");
    // MakeStringLower works in place and folds each umlaut, including repeats. É is left as it is.
    MakeStringLower(s);
    EXPECT_EQ(s.m_str, u"äöü äöü Éx");
}

// Lower-casing folds A to Z and the three German umlauts, and nothing else:
// ß, the Polish letters and their capitals stay as they are, so "Łódź" and
// "łódź" are different names.
TEST(CompareNoCase, FoldingTableOfGermanAndPolishLetters)
{
    struct Row
    {
        const char* name;
        char16_t capital;
        char16_t small;
        bool folds;
    };
    const Row rows[] = {
        {"A umlaut", u'Ä', u'ä', true},  {"O umlaut", u'Ö', u'ö', true},  {"U umlaut", u'Ü', u'ü', true},
        {"sharp s", u'ẞ', u'ß', false},  {"a ogonek", u'Ą', u'ą', false}, {"c acute", u'Ć', u'ć', false},
        {"e ogonek", u'Ę', u'ę', false}, {"l stroke", u'Ł', u'ł', false}, {"n acute", u'Ń', u'ń', false},
        {"o acute", u'Ó', u'ó', false},  {"s acute", u'Ś', u'ś', false},  {"z acute", u'Ź', u'ź', false},
        {"z dot", u'Ż', u'ż', false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u16string capital(2, row.capital); // every occurrence folds, not only the first
        const std::u16string small(2, row.small);
        // The leading X checks that plain ASCII folds in the same call as the letter under test.
        CKVXString text(std::u16string_view(u"X" + capital + small));
        MakeStringLower(text);
        EXPECT_EQ(text.m_str, u"x" + (row.folds ? small : capital) + small);
        // Comparing the doubled capital with the doubled small letter gives 0 exactly when the
        // letter folds.
        EXPECT_EQ(OBTcompareNoCase(CKVXString(std::u16string_view(capital)),
                                   CKVXString(std::u16string_view(small))) == 0,
                  row.folds);
    }
}

TEST(NameEnthalten, FindsNamesWithoutCase)
{
    CKVXStringArray names;
    // The match is on the whole name, ignoring case. An empty array finds nothing, and "Haus" is
    // only a prefix of "Haus Müller", so it is not found.
    EXPECT_FALSE(NameEnthalten(names, CKVXString(u"x")));
    names.Add(CKVXString(u"Haus Müller"));
    names.Add(CKVXString(u"ÜBERSICHT"));
    EXPECT_TRUE(NameEnthalten(names, CKVXString(u"haus müller")));
    EXPECT_TRUE(NameEnthalten(names, CKVXString(u"übersicht")));
    EXPECT_FALSE(NameEnthalten(names, CKVXString(u"Haus")));
}

TEST(KVXStringArray, GrowsAndHandsOutCopies)
{
    CKVXStringArray a;
    EXPECT_EQ(a.GetUpperBound(), -1);
    // SetAtGrow at index 2 on an empty array fills indexes 0 and 1 with empty strings, giving size
    // 3.
    a.SetAtGrow(2, CKVXString(u"c"));
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_TRUE(a.GetAt(0).m_str.empty());
    // Add returns the index of the new element: 3 here, making the size 4.
    EXPECT_EQ(a.Add(CKVXString(u"d")), 3);
    // GetAt hands out a copy, so changing the copy leaves the stored "c" untouched.
    CKVXString copy = a.GetAt(2);
    copy.m_str = u"changed";
    EXPECT_EQ(a.GetAt(2).m_str, u"c");
    // Removing two elements from index 0 drops the two empty fillers, leaving "c" and "d".
    a.RemoveAt(0, 2);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetAt(0).m_str, u"c");
    // b is its own copy, so clearing a afterwards leaves b with two elements.
    CKVXStringArray b(a);
    a.RemoveAll();
    EXPECT_EQ(b.GetSize(), 2);
}

TEST(Scrambler, RoundTripsEveryLengthAndChangesTheText)
{
    EXPECT_TRUE(CKVXString::EnCode(CKVXString()).m_str.empty());
    EXPECT_TRUE(CKVXString::DeCode(CKVXString()).m_str.empty());
    // The row is 35 characters long. Taking every prefix from 1 to 35 covers every length of a
    // short last block, from one to five characters, behind zero to five full blocks.
    const std::u16string row = u"-5.0/35/6.12/1.45#0.0/35/7.80/1.52#";
    for (std::size_t len = 1; len <= row.size(); ++len) {
        SCOPED_TRACE(len);
        const CKVXString plain(std::u16string_view(row).substr(0, len));
        const CKVXString coded = CKVXString::EnCode(plain);
        // Coding keeps the length, and every non-empty prefix comes out different from its plain
        // text.
        EXPECT_EQ(coded.m_str.size(), len);
        EXPECT_NE(coded.m_str, plain.m_str);
        EXPECT_EQ(CKVXString::DeCode(coded).m_str, plain.m_str);
    }
}

// Rows as a heat pump's section of a data file holds them, worked out by hand:
// each block of six characters exchanges its positions 0 and 3, 1 and 5, 2
// and 4 (only the pairs that fit in a short last block), then the character
// at position i gains 0x117, 0x131, 0x102, 0x159, 0x143, 0x125, 0x16A, 0x10E
// by i modulo 8. The first block "4.000/" becomes "0/040." and then
// 0x30+0x117, 0x2F+0x131, 0x30+0x102, 0x34+0x159, 0x30+0x143, 0x2E+0x125; the
// short last block "58/2/" of the first row exchanges only 0 and 3 (and 2 and
// 4, both "/"), giving "28/5/".
TEST(Scrambler, StoredRowsReadAsTheFileHoldsThem)
{
    struct Row
    {
        const char* name;
        std::u16string_view plain;
        std::u16string_view stored;
    };
    const Row rows[] = {
        {"brine unit with its two COPs", u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/2/",
         u"\u0147\u0160\u0132\u018D\u0173\u0153\u019A\u013D\u0147\u0163\u0137\u0187\u0179\u0155\u0198\u013B"
         u"\u0146\u0166\u0137\u0189\u0171\u0155\u0199\u013E\u0148\u0166\u0130\u0189\u0172\u0155\u019C\u013E"
         u"\u0145\u0161\u0131\u0189\u0177\u015A\u0198\u013E\u0146\u0161\u0135\u0189\u0171\u015B\u0199\u013E"
         u"\u014C\u0160\u0137\u0191\u0172\u0155\u019C\u0146\u0146\u0166\u0131"},
        {"older row without the COPs", u"-5/6.12/5.10/1.45/1.98/4.67/3.12/55/60/1/",
         u"\u014D\u0162\u0130\u0186\u0172\u015A\u0198\u013E\u0148\u0163\u0137\u0188\u0177\u0154\u019F\u013D"
         u"\u0145\u0162\u013A\u018D\u0172\u0156\u01A3\u013C\u0146\u015F\u0135\u0187\u017A\u015B\u019F\u013D"
         u"\u014C\u0162\u0131\u018B\u0174\u0155\u0199\u0144\u0146"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both directions are checked against the fixed stored form, so a change to the block
        // swaps or to the offsets breaks reading existing files.
        EXPECT_EQ(CKVXString::DeCode(CKVXString(row.stored)).m_str, row.plain);
        EXPECT_EQ(CKVXString::EnCode(CKVXString(row.plain)).m_str, row.stored);
    }
}

TEST(Scrambler, CodedRowHoldsNothingThatCouldSplitADataFileLine)
{
    std::u16string printable;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        printable += c;
    // All printable ASCII from 0x20 to 0x7E is coded at once. With the offsets 0x102 to 0x16A the
    // results lie between 0x20+0x102 = 0x122 and 0x7E+0x16A = 0x1E8. That is above ASCII, so no
    // CR, LF or separator can appear, and far below the surrogate range.
    const CKVXString coded = CKVXString::EnCode(CKVXString(std::u16string_view(printable)));
    for (const char16_t c : coded.m_str) {
        EXPECT_GE(c, 0x80) << "scrambled character " << int(c) << " is plain ASCII";
        EXPECT_FALSE(c >= 0xD800 && c <= 0xDFFF) << "scrambled character is a surrogate";
    }
}

TEST_F(KVXStringTest, AssertionsReportAndThrowOnlyWhenFalse)
{
    EXPECT_NO_THROW(XAssert(1));
    EXPECT_NO_THROW(XAssertOrThrow(5, 3162, u"X::Y"));
    // Passing assertions leave no record in the message log.
    EXPECT_TRUE(messages().records().empty());

    // expectReportedError captures the report that a failing assertion produces. XAssert without
    // an id reports the generic error text.
    auto r = expectReportedError([] { XAssert(0); });
    EXPECT_EQ(r.text, u"Wystąpił nieoczekiwany błąd programu.");
    r = expectReportedError([] { XAssertOrThrow(0, 3162, u"X::Y"); });
    // XAssertOrThrow reports the text of the given id with the location appended on a new line in
    // parentheses. It also records the id and the location separately.
    EXPECT_EQ(r.text, u"Nieprawidłowa stała wyboru\n(X::Y)");
    EXPECT_EQ(r.textId, 3162u);
    EXPECT_EQ(r.location, u"X::Y");
}

} // namespace

} // namespace KVXString_test
