// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

namespace text_test {

namespace {

// Views the characters of s as bytes without copying them, so the span is valid only while the
// data of s is.
std::span<const std::byte> asBytes(std::string_view s)
{
    return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

// Every valid UTF-16 text of one code point from U+0000 to U+10FFFF, surrogates left out.
std::u16string allCodePoints()
{
    std::u16string all;
    // cp is a char32_t, so the loop can reach 0x10FFFF and stop at 0x110000 without wrapping.
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        // Code points below 0x10000 take one unit; the rest are split into a high and a low
        // surrogate.
        if (cp < 0x10000) {
            all.push_back(static_cast<char16_t>(cp));
        } else {
            // Example for U+1F600: cp - 0x10000 = 0xF600. Shifting right by 10 gives 0x3D, so the
            // high unit is 0xD83D. The low ten bits, 0x200, give 0xDE00.
            all.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            all.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return all;
}

// One row gives the text fromUtf8 must return and whether isValidUtf8 must accept the bytes.
struct Utf8Case
{
    const char* name;
    std::string_view utf8;
    std::u16string_view utf16;
    bool valid;
};

// Malformed input where all common decoders agree on one U+FFFD per byte.
constexpr std::array kUtf8Cases = {
    Utf8Case{"empty", "", u"", true},
    Utf8Case{"ascii", "Abc 123", u"Abc 123", true},
    Utf8Case{"nul", std::string_view("a\0b", 3), std::u16string_view(u"a\0b", 3), true},
    Utf8Case{"twoBytes", "\xC5\x81\xC3\xB3", u"\u0141\u00F3", true},
    Utf8Case{"threeBytes", "\xE2\x82\xAC", u"\u20AC", true},
    Utf8Case{"lastBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF", true},
    Utf8Case{"firstAfterSurrogates", "\xEE\x80\x80", u"\uE000", true},
    Utf8Case{"fourBytes", "\xF0\x9F\x98\x80", u"\U0001F600", true},
    Utf8Case{"largestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", true},
    Utf8Case{"loneContinuation", "\x80", u"\uFFFD", false},
    Utf8Case{"invalidByteBetweenLetters", "a\xFF\x62", u"a\uFFFDb", false},
    Utf8Case{"overlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD", false},
    Utf8Case{"overlongNul", "\xC0\x80", u"\uFFFD\uFFFD", false},
    Utf8Case{"overlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", false},
    Utf8Case{"encodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
    Utf8Case{"aboveLargestCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
    Utf8Case{"fiveByteForm", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
    Utf8Case{"windows1250Letter", "\xA3\xF3\x64\x9F", u"\uFFFD\uFFFDd\uFFFD", false},
};

// fromUtf8 never fails: bad bytes turn into U+FFFD. For example, "aboveLargestCodePoint" (F4 90 80
// 80) gives four of them, one per byte. isValidUtf8 must give the row's answer independently.
TEST(Utf8, DecodesAndValidates)
{
    for (const auto& row : kUtf8Cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::fromUtf8(row.utf8), row.utf16);
        EXPECT_EQ(platform::isValidUtf8(row.utf8), row.valid);
    }
}

// A sequence cut short must not swallow the character after it.
TEST(Utf8, CutSequenceKeepsFollowingCharacter)
{
    struct Row
    {
        const char* name;
        std::string_view utf8;
    };
    // 'A' stands for a character that comes right after a cut sequence and must come out whole.
    constexpr std::array rows = {
        Row{"twoOfThree", "\xE2\x82\x41"},
        Row{"oneOfTwo", "\xC5\x41"},
        Row{"threeOfFour", "\xF0\x9F\x98\x41"},
        Row{"leadAtEnd", "\xF0"},
        // The bytes after the view would complete the sequence: they are not its.
        Row{"cutWhereBufferGoesOn", std::string_view("\xE2\x82\xAC", 2)},
    };
    // Each decoded text must start with U+FFFD and hold nothing but U+FFFD, apart from a final
    // 'A'. This test does not fix how many U+FFFD there are.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(platform::isValidUtf8(row.utf8));
        const std::u16string text = platform::fromUtf8(row.utf8);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.front(), u'\uFFFD');
        // "leadAtEnd" and "cutWhereBufferGoesOn" have no 'A' after the cut, so every unit they
        // give must be U+FFFD.
        const bool endsWithA = row.utf8.back() == 'A';
        if (endsWithA) {
            EXPECT_EQ(text.back(), u'A');
        }
        // When the input ends in 'A', the bound leaves out the last unit, because that unit was
        // checked above.
        for (std::size_t i = 0; i + (endsWithA ? 1 : 0) < text.size(); ++i)
            EXPECT_EQ(text[i], u'\uFFFD') << "at " << i;
    }
}

// toUtf8 writes each unpaired surrogate as EF BF BD, which is U+FFFD, and a high-then-low pair as
// one four-byte sequence. In "twoHighsThenLow" the first high unit is unpaired, and the next two
// form U+1F600.
TEST(Utf8, EncodesAndMarksUnpairedSurrogates)
{
    struct Row
    {
        const char* name;
        std::u16string_view utf16;
        std::string_view utf8;
    };
    constexpr std::array rows = {
        Row{"empty", u"", ""},
        Row{"ascii", u"Abc", "Abc"},
        Row{"nul", std::u16string_view(u"a\0b", 3), std::string_view("a\0b", 3)},
        Row{"polish", u"\u0141\u00F3d\u017A", "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
        Row{"euro", u"\u20AC", "\xE2\x82\xAC"},
        Row{"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        Row{"loneHigh", u"a\xD800\x62", "a\xEF\xBF\xBD\x62"},
        Row{"loneLow", u"\xDC00", "\xEF\xBF\xBD"},
        Row{"highAtEnd", u"a\xDBFF", "a\xEF\xBF\xBD"},
        Row{"reversedPair", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        Row{"twoHighsThenLow", u"\xD800\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::toUtf8(row.utf16), row.utf8);
    }
}

TEST(Utf8, EveryCodePointRoundTrips)
{
    const std::u16string all = allCodePoints();
    // The expected size below sums to 4382592 bytes. 1920 is 0x800 minus 0x80, and 61440 is
    // 0x10000 minus 0x800 minus the 2048 surrogates.
    const std::string utf8 = platform::toUtf8(all);
    // 128 one-byte, 1920 two-byte, 61440 three-byte (surrogates excluded) and
    // 1048576 four-byte sequences.
    EXPECT_EQ(utf8.size(), 128u * 1 + 1920u * 2 + 61440u * 3 + 1048576u * 4);
    // The text must be valid and must decode back unit for unit, so no code point may change on
    // the way.
    EXPECT_TRUE(platform::isValidUtf8(utf8));
    EXPECT_TRUE(platform::fromUtf8(utf8) == all) << "UTF-8 round trip changed the text";
}

// Bytes of the Polish letters in Windows-1250, from the code page's chart.
struct EightBitCase
{
    const char* name;
    char byte;
    char16_t letter;
};

// The table holds eighteen Polish letters plus four other characters. Every byte is 0x80 or above,
// where Windows-1250 and UTF-8 part ways.
constexpr std::array kPolishLetters = {
    EightBitCase{"a_ogonek", '\xB9', u'\u0105'},    EightBitCase{"c_acute", '\xE6', u'\u0107'},
    EightBitCase{"e_ogonek", '\xEA', u'\u0119'},    EightBitCase{"l_stroke", '\xB3', u'\u0142'},
    EightBitCase{"n_acute", '\xF1', u'\u0144'},     EightBitCase{"o_acute", '\xF3', u'\u00F3'},
    EightBitCase{"s_acute", '\x9C', u'\u015B'},     EightBitCase{"z_acute", '\x9F', u'\u017A'},
    EightBitCase{"z_dot", '\xBF', u'\u017C'},       EightBitCase{"A_ogonek", '\xA5', u'\u0104'},
    EightBitCase{"C_acute", '\xC6', u'\u0106'},     EightBitCase{"E_ogonek", '\xCA', u'\u0118'},
    EightBitCase{"L_stroke", '\xA3', u'\u0141'},    EightBitCase{"N_acute", '\xD1', u'\u0143'},
    EightBitCase{"O_acute", '\xD3', u'\u00D3'},     EightBitCase{"S_acute", '\x8C', u'\u015A'},
    EightBitCase{"Z_acute", '\x8F', u'\u0179'},     EightBitCase{"Z_dot", '\xAF', u'\u017B'},
    EightBitCase{"euro", '\x80', u'\u20AC'},        EightBitCase{"noBreakSpace", '\xA0', u'\u00A0'},
    EightBitCase{"doubleAcute", '\xBD', u'\u02DD'}, EightBitCase{"dotAbove", '\xFF', u'\u02D9'},
};

// A lone byte of 0x80 or above is never valid UTF-8, as the ASSERT confirms. fromEightBit must
// therefore read the bytes as Windows-1250, and the ASCII 'x' and 'y' around it must come through
// unchanged.
TEST(EightBit, InvalidUtf8IsReadAsWindows1250)
{
    for (const auto& row : kPolishLetters) {
        SCOPED_TRACE(row.name);
        const std::string bytes = std::string("x") + row.byte + "y";
        ASSERT_FALSE(platform::isValidUtf8(bytes));
        EXPECT_EQ(platform::fromEightBit(bytes), std::u16string(u"x") + row.letter + u"y");
    }
}

TEST(EightBit, ChoosesUtf8WhenTheWholeTextIsValid)
{
    struct Row
    {
        const char* name;
        std::string_view bytes;
        std::u16string_view text;
    };
    // "undefinedBytes" shows that bytes with no letter in the code page become the code point of
    // the same number; for example, 0x81 gives U+0081.
    constexpr std::array rows = {
        Row{"empty", "", u""},
        Row{"ascii", "Plik.dat", u"Plik.dat"},
        Row{"utf8", "\xC5\x81\xC3\xB3\x64\xC5\xBA", u"\u0141\u00F3d\u017A"},
        Row{"windows1250", "\xA3\xF3\x64\x9F", u"\u0141\u00F3d\u017A"},
        // Valid UTF-8 wins even where the bytes would also be Windows-1250 text.
        Row{"alsoWindows1250", "\xC5\x81", u"\u0141"},
        // As many invalid bytes as valid sequences: Windows-1250, the valid pair too.
        Row{"mixed", "\xC5\x81 \xA3", u"\u0139\u0081 \u0141"},
        Row{"undefinedBytes", "\x81\x83\x88\x90\x98", u"\u0081\u0083\u0088\u0090\u0098"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::fromEightBit(row.bytes), row.text);
    }
}

// A UTF-8 text with a stray byte keeps its Polish letters and tells the line
// of the bad byte; a Windows-1250 text reads as it always did.
TEST(EightBit, DecidesByTheMarkOrByTheTextAsAWholeAndTellsTheLineOfABadByte)
{
    // firstBadLine counts lines from 1, split at '\n'. It is 0 when nothing was invalid and also
    // for every row read as Windows-1250.
    struct Row
    {
        const char* name;
        std::string_view bytes;
        std::u16string_view text;
        bool utf8;
        std::size_t firstBadLine;
    };
    constexpr std::array rows = {
        Row{"utf8 with one bad byte on its third line",
            "\xC5\x81\xC4\x85ka\n\xC5\xBC\xC3\xB3\xC5\x82w\nz\xC5\x82y \xB9 bajt\n\xC4\x87ma",
            u"Łąka\nżółw\nzły \uFFFD bajt\nćma", true, 3},
        Row{"utf8 with two bad bytes: the first one's line",
            "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n\xE6 \xC4\x99\n\xEA", u"Zażółć\r\n\uFFFD ę\n\uFFFD", true,
            2},
        Row{"utf8 cut inside its last letter", "g\xC4\x99\xC5\x9Bl\n\xC5", u"gęśl\n\uFFFD", true, 2},
        Row{"windows-1250 Polish text", "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\n\xA3\xB9ka",
            u"Zażółć gęślą jaźń\nŁąka", false, 0},
        Row{"windows-1250 capitals that also form a sequence", "\xD3\xA3 \xA3\xF3\x64\x9F \xBF\xF3\xB3w",
            u"ÓŁ Łódź żółw", false, 0},
        Row{"valid utf8", "\xC5\x81\xC3\xB3\x64\xC5\xBA", u"Łódź", true, 0},
        Row{"the utf8 mark is dropped", "\xEF\xBB\xBF\xC5\x81\xC3\xB3\x64\xC5\xBA", u"Łódź", true, 0},
        Row{"the utf8 mark decides against the bytes",
            "\xEF\xBB\xBF"
            "a\n\xA3\xF3\x64\x9F",
            u"a\n\uFFFD\uFFFDd\uFFFD", true, 2},
        Row{"ascii", "plik\nraport", u"plik\nraport", true, 0},
        Row{"empty", "", u"", true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const platform::EightBitText read = platform::decodeEightBit(row.bytes);
        EXPECT_EQ(read.text, row.text);
        EXPECT_EQ(read.utf8, row.utf8);
        EXPECT_EQ(read.firstBadLine, row.firstBadLine);
        // fromEightBit must give exactly the text of decodeEightBit.
        EXPECT_EQ(platform::fromEightBit(row.bytes), row.text);
    }
}

// Every byte against the C library's own Windows-1250 converter.
TEST(EightBit, AgreesWithTheSystemConverter)
{
    // iconv_open returns (iconv_t)-1 when it has no converter for the pair; the test is then
    // skipped instead of failing.
    const iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "the C library has no WINDOWS-1250 converter";
    // This counts only the bytes the converter accepted; the final check expects 123.
    int compared = 0;
    for (int b = 0x80; b <= 0xFF; ++b) {
        SCOPED_TRACE(b);
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // The call with null input resets the converter's state before each byte, so one byte
        // cannot affect the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // iconv returns (size_t)-1 for a byte it cannot convert. Such bytes are left uncompared
        // and are not counted.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            continue; // a byte the code page leaves undefined (checked above)
        // Each defined byte must give exactly one UTF-16 unit, which is two output bytes.
        ASSERT_EQ(sizeof out - outLeft, 2u);
        // The unit is put together little endian: out[0] is the low byte and out[1] the high byte.
        const char16_t expected = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                        (static_cast<unsigned char>(out[1]) << 8));
        EXPECT_EQ(platform::fromEightBit(std::string_view(in, 1)), std::u16string(1, expected));
        ++compared;
    }
    iconv_close(cd);
    // The code page defines 123 of the 128 upper bytes.
    EXPECT_EQ(compared, 123);
}

TEST(Utf16le, RecognisesTheByteOrderMark)
{
    struct Row
    {
        const char* name;
        std::string_view bytes;
        bool marked;
    };
    // Only FF FE at the very start counts as a mark. One byte, the big-endian FE FF, the UTF-8
    // mark and unmarked UTF-16 text all give false.
    constexpr std::array rows = {
        Row{"empty", "", false},
        Row{"oneByte", "\xFF", false},
        Row{"mark", "\xFF\xFE", true},
        Row{"markAndText", "\xFF\xFE\x41\0", true},
        Row{"bigEndianMark", "\xFE\xFF", false},
        Row{"utf8Mark", "\xEF\xBB\xBF", false},
        Row{"plainText", std::string_view("A\0B\0", 4), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::startsWithUtf16leMark(asBytes(row.bytes)), row.marked);
    }
}

TEST(Utf16le, Decodes)
{
    struct Row
    {
        const char* name;
        std::string_view bytes;
        std::u16string_view text;
    };
    // fromUtf16le reads pairs of bytes low byte first and drops a trailing odd byte. It keeps a
    // mark as U+FEFF and passes a lone surrogate through unchanged. For example, 41 01 gives
    // 0x0141.
    constexpr std::array rows = {
        Row{"empty", "", u""},
        Row{"oneByteIgnored", "A", u""},
        Row{"letter", std::string_view("A\0", 2), u"A"},
        Row{"oddLastByteIgnored", std::string_view("A\0B", 3), u"A"},
        Row{"markKept", std::string_view("\xFF\xFE\x41\0", 4), u"\uFEFFA"},
        Row{"highByte", "\x41\x01", u"\u0141"},
        Row{"pair", std::string_view("\x3D\xD8\x00\xDE", 4), u"\U0001F600"},
        Row{"loneSurrogateKept", std::string_view("\x00\xD8", 2), u"\xD800"},
        Row{"crlf", std::string_view("\r\0\n\0", 4), u"\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::fromUtf16le(asBytes(row.bytes)), row.text);
    }
}

TEST(Utf16le, Encodes)
{
    struct Row
    {
        const char* name;
        std::u16string_view text;
        bool withMark;
        std::string_view bytes;
    };
    // toUtf16le writes each unit low byte first. With withMark it puts FF FE in front, even of
    // empty text.
    constexpr std::array rows = {
        Row{"emptyWithoutMark", u"", false, ""},
        Row{"emptyWithMark", u"", true, "\xFF\xFE"},
        Row{"letter", u"A", false, std::string_view("A\0", 2)},
        Row{"letterWithMark", u"A", true, std::string_view("\xFF\xFE\x41\0", 4)},
        Row{"polish", u"\u0141", false, "\x41\x01"},
        Row{"pair", u"\U0001F600", false, std::string_view("\x3D\xD8\x00\xDE", 4)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::toUtf16le(row.text, row.withMark), row.bytes);
    }
}

// UTF-16 little endian carries every code unit, unpaired surrogates included.
TEST(Utf16le, EveryCodeUnitRoundTrips)
{
    // The text holds all 65536 units in order, including every surrogate on its own.
    std::u16string all;
    // A char32_t counter lets "<= 0xFFFF" end the loop; a char16_t counter would wrap to 0.
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit)
        all.push_back(static_cast<char16_t>(unit));
    const std::string plain = platform::toUtf16le(all, false);
    // Without a mark the output is exactly two bytes per unit, which is 131072 bytes here.
    ASSERT_EQ(plain.size(), 2 * all.size());
    EXPECT_TRUE(platform::fromUtf16le(asBytes(plain)) == all);

    const std::string marked = platform::toUtf16le(all, true);
    EXPECT_TRUE(platform::startsWithUtf16leMark(asBytes(marked)));
    // Decoding marked bytes gives U+FEFF in front of the text, because fromUtf16le keeps the mark.
    EXPECT_TRUE(platform::fromUtf16le(asBytes(marked)) == platform::kByteOrderMark + all);
}

} // namespace

} // namespace text_test
