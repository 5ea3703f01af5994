// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/common/FeldText.h"

#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <random>

namespace FeldText_test {

using feldtext::CFeldFehlt;

namespace {

CKVXString T(const char16_t* text)
{
    return CKVXString(text);
}

// Returns the field number carried by CFeldFehlt, or -1 when the field was read, so a test can
// tell which field was missing.
long FehlendesFeld(const CKVXString& text, long n)
{
    try {
        feldtext::Feld(text, n);
    } catch (const CFeldFehlt& fehlt) {
        return fehlt.n;
    }
    return -1;
}

TEST(FeldText, FieldsAreCountedFromOneBetweenSeparators)
{
    // Each field ends with the separator §#§, and the last field needs one too.
    const CKVXString text = T(u"a§#§b§#§");
    EXPECT_EQ(feldtext::Feld(text, 1).m_str, u"a");
    EXPECT_EQ(feldtext::Feld(text, 2).m_str, u"b");
    EXPECT_EQ(FehlendesFeld(text, 3), 3);
    // Field 0 does not exist, so it is reported as missing with number 0.
    EXPECT_EQ(FehlendesFeld(text, 0), 0);
    EXPECT_EQ(FehlendesFeld(T(u"12"), 1), 1) << "a field without its separator is missing";
    EXPECT_EQ(text.m_str, u"a§#§b§#§") << "reading field n leaves the text as it was";
}

TEST(FeldText, NumbersAreReadAsTheCLibraryReadsThem)
{
    struct Fall
    {
        const char* name;
        const char16_t* text;
        long n;
        float erwartet;
    };
    // Reading stops at the first character that does not fit, so 2,5 gives 2. Hexadecimal and nan
    // are read as 0, not refused.
    const Fall faelle[] = {
        {"empty field reads 0", u"§#§7§#§", 1, 0.0f},
        {"second field", u"§#§7§#§", 2, 7.0f},
        {"trailing letters ignored", u"12abc§#§", 1, 12.0f},
        {"leading blank skipped", u" 3.5§#§", 1, 3.5f},
        {"decimal point, not comma", u"2,5§#§", 1, 2.0f},
        {"no hexadecimal", u"0x10§#§", 1, 0.0f},
        {"no nan", u"nan§#§", 1, 0.0f},
        {"two fields, second", u"1.5§#§2.5§#§", 2, 2.5f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_FLOAT_EQ(feldtext::FeldFloat(T(f.text), f.n), f.erwartet);
    }
    EXPECT_EQ(feldtext::FeldULong(T(u"§#§7§#§"), 1), 0u);
    // The ULong reader also ignores trailing text: 42 kW reads 42.
    EXPECT_EQ(feldtext::FeldULong(T(u"42 kW§#§"), 1), 42u);
    EXPECT_EQ(feldtext::FeldLong(T(u"-17§#§"), 1), -17);
}

TEST(FeldText, NumbersOutOfTheirRangeAreAMissingField)
{
    // A negative count would wrap round to a huge one, a float beyond its
    // range would become infinite: both are refused for the field's number.
    EXPECT_EQ(FehlendesFeld(T(u"1§#§-5§#§"), 2), -1) << "the text field itself is fine";
    try {
        feldtext::FeldULong(T(u"1§#§-5§#§"), 2);
        ADD_FAILURE() << "a minus before an unsigned was taken";
    } catch (const CFeldFehlt& fehlt) {
        EXPECT_EQ(fehlt.n, 2);
    }
    EXPECT_THROW(feldtext::FeldULong(T(u"4294967296§#§"), 1), CFeldFehlt);
    // The unsigned range is checked at its edge: 4294967295 passes and one more throws.
    EXPECT_EQ(feldtext::FeldULong(T(u"4294967295§#§"), 1), 4294967295u);
    // 1e39 lies beyond the range of float.
    EXPECT_THROW(feldtext::FeldFloat(T(u"1e39§#§"), 1), CFeldFehlt);
    EXPECT_THROW(feldtext::FeldLong(T(u"2147483648§#§"), 1), CFeldFehlt);
}

TEST(FeldText, CuttingTakesTheFirstFieldOrNothing)
{
    // Each successful cut removes the leading field and its separator from text.
    CKVXString text = T(u"a§#§b§#§");
    CKVXString feld = T(u"vorher");
    ASSERT_TRUE(feldtext::SchneideFeld(text, feld));
    EXPECT_EQ(feld.m_str, u"a");
    ASSERT_TRUE(feldtext::SchneideFeld(text, feld));
    EXPECT_EQ(feld.m_str, u"b");
    EXPECT_FALSE(feldtext::SchneideFeld(text, feld));
    EXPECT_EQ(feld.m_str, u"b") << "a failed cut changes nothing";

    // Without a separator, nothing counts as a field, so the text stays whole.
    CKVXString ohne = T(u"12");
    EXPECT_FALSE(feldtext::SchneideFeld(ohne, feld));
    EXPECT_EQ(ohne.m_str, u"12");
}

TEST(FeldText, AppendingWritesTheFormatWithAPointAndTheSeparator)
{
    // The empty field gives two separators in a row.
    CKVXString text;
    feldtext::AnhaengenFloat(text, 12.345f, T(u"%.1f"));
    feldtext::AnhaengenULong(text, 0);
    feldtext::Anhaengen(text, u"");
    feldtext::AnhaengenInt(text, -3);
    EXPECT_EQ(text.m_str, u"12.3§#§0§#§§#§-3§#§");

    CKVXString x = T(u"x§#§");
    feldtext::AnhaengenFloat(x, 0.5f, T(u"%.3f"));
    EXPECT_EQ(x.m_str, u"x§#§0.500§#§");
}

TEST(FeldText, ANameThatWouldFormASeparatorIsNoField)
{
    struct Fall
    {
        const char16_t* name;
        bool tauglich;
    };
    // In this table every refused name ends in § or #, or contains §#§. Names that hold these
    // characters only inside, such as §#x and a§b, pass.
    const Fall faelle[] = {
        {u"Kollektor 2.5 m²", true}, {u"", true},       {u"a§b", true}, {u"§", false},  {u"Anlage§", false},
        {u"Anlage§#", false},        {u"a§#§b", false}, {u"#§", false}, {u"§#x", true}, {u"a§§#", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(platform::toUtf8(f.name));
        EXPECT_EQ(feldtext::IstFeldTauglich(f.name), f.tauglich);
    }
}

// Random fields made of separator pieces, digits and letters: every field that
// the check lets through comes back whole, in its place, whichever way it is read.
TEST(FeldText, RandomFieldsThatPassTheCheckTravelWhole)
{
    // A fixed seed makes every run draw the same fields.
    std::mt19937 zufall(20261214);
    // The pieces include both halves of the separator, so a drawn field can come close to it or
    // contain it.
    const std::u16string stuecke[] = {u"§", u"#", u"§#", u"a", u"1", u".", u"-", u" ", u"ż"};
    std::uniform_int_distribution<int> stueck(0, 8);
    std::uniform_int_distribution<int> laenge(0, 6);
    for (int runde = 0; runde < 2000; ++runde) {
        std::vector<std::u16string> felder;
        CKVXString text;
        // Each round asks for one to five fields, in turn.
        const int anzahl = 1 + runde % 5;
        for (int i = 0; i < anzahl; ++i) {
            std::u16string feld;
            for (int k = laenge(zufall); k > 0; --k)
                feld += stuecke[stueck(zufall)];
            // Unfit fields are skipped, so felder holds exactly what was appended, and a round may
            // end with no field at all.
            if (!feldtext::IstFeldTauglich(feld))
                continue;
            felder.push_back(feld);
            feldtext::Anhaengen(text, feld);
        }
        // Cutting works on a copy, so the reads by number still see the whole text.
        CKVXString rest = text;
        for (std::size_t i = 0; i < felder.size(); ++i) {
            ASSERT_EQ(feldtext::Feld(text, static_cast<long>(i + 1)).m_str, felder[i]);
            CKVXString feld;
            ASSERT_TRUE(feldtext::SchneideFeld(rest, feld));
            ASSERT_EQ(feld.m_str, felder[i]);
        }
        CKVXString feld;
        EXPECT_FALSE(feldtext::SchneideFeld(rest, feld));
        // Reading one field past the end is missing, which holds even for an empty text.
        EXPECT_THROW(feldtext::Feld(text, static_cast<long>(felder.size() + 1)), CFeldFehlt);
    }
}

TEST(FeldText, TheStrictReadersTakeOneNumberAndNothingElse)
{
    struct Fall
    {
        const char* name;
        const char16_t* text;
        bool gilt;
    };
    const Fall faelle[] = {
        {"a number", u"x§#§42§#§", true},
        {"blanks around it", u"x§#§ 42 §#§", true},
        {"empty field", u"x§#§§#§", false},
        {"a word", u"x§#§abc§#§", false},
        {"text after the number", u"x§#§12abc§#§", false},
        {"two numbers", u"x§#§1 2§#§", false},
        {"missing field", u"x§#§", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const CKVXString text(f.text);
        if (f.gilt) {
            EXPECT_EQ(feldtext::FeldNurULong(text, 2), 42u);
            EXPECT_EQ(feldtext::FeldNurLong(text, 2), 42);
            EXPECT_FLOAT_EQ(feldtext::FeldNurFloat(text, 2), 42.0f);
        } else {
            EXPECT_THROW(feldtext::FeldNurULong(text, 2), CFeldFehlt);
            EXPECT_THROW(feldtext::FeldNurLong(text, 2), CFeldFehlt);
            EXPECT_THROW(feldtext::FeldNurFloat(text, 2), CFeldFehlt);
        }
    }
    // The third argument is an upper bound, and a value above it counts as a missing field.
    EXPECT_THROW(feldtext::FeldNurULong(CKVXString(u"65536§#§"), 1, 65535), CFeldFehlt) << "above max";
    EXPECT_THROW(feldtext::FeldNurULong(CKVXString(u"-1§#§"), 1), CFeldFehlt);
    EXPECT_EQ(feldtext::FeldNurLong(CKVXString(u"-90§#§"), 1), -90);
    try {
        feldtext::FeldNurFloat(CKVXString(u"1§#§zwei§#§3§#§"), 2);
        ADD_FAILURE() << "a word was read";
    } catch (const CFeldFehlt& fehlt) {
        EXPECT_EQ(fehlt.n, 2);
        // rest is the text from the unreadable field on, not the whole text.
        EXPECT_EQ(fehlt.rest.m_str, u"zwei§#§3§#§") << "the text from the unreadable field on";
    }
}

} // namespace
} // namespace FeldText_test
