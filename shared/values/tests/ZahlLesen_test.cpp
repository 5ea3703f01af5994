// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/ZahlLesen.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

namespace ZahlLesen_test {

namespace {

template <typename T> struct Erwartet
{
    T wert;
    std::size_t ende;
    bool imBereich = true;
};

struct Zeile
{
    const char* name;
    std::u16string_view text;
    Erwartet<double> alsDouble;
    Erwartet<float> alsFloat;
    Erwartet<std::int32_t> alsInt;
    Erwartet<std::uint32_t> alsUInt;
};

constexpr bool kAus = false; // out of range

// Every reader of the family on the same texts, so that a difference between
// them shows as a row. ende counts the characters read, blanks included.
const Zeile kZeilen[] = {
    {"hexadecimal", u"0x10", {0, 1}, {0, 1}, {0, 1}, {0, 1}},
    {"nan", u"nan", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"negative nan", u"-nan(1)", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"inf", u"inf", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"negative infinity", u"-infinity", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"beyond float", u"1e39", {1e39, 4}, {0, 4, kAus}, {1, 1}, {1, 1}},
    {"beyond double", u"-1e309", {0, 6, kAus}, {0, 6, kAus}, {-1, 2}, {0, 2, kAus}},
    {"below double", u"1e-400", {0, 6, kAus}, {0, 6, kAus}, {1, 1}, {1, 1}},
    {"below float", u"1e-50", {1e-50, 5}, {0, 5, kAus}, {1, 1}, {1, 1}},
    {"zero with a huge exponent", u"0e999", {0, 5}, {0, 5}, {0, 1}, {0, 1}},
    {"leading blank", u" 2.5", {2.5, 4}, {2.5f, 4}, {2, 2}, {2, 2}},
    {"leading white space", u"\t\n\v\f\r 7", {7, 7}, {7, 7}, {7, 7}, {7, 7}},
    {"blank after the sign", u"- 7", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"two signs", u"+-1", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"plus sign", u"+3", {3, 2}, {3, 2}, {3, 2}, {3, 2}},
    {"comma", u"1,5", {1, 1}, {1, 1}, {1, 1}, {1, 1}},
    {"negative zero", u"-0", {0, 2}, {0, 2}, {0, 2}, {0, 2}},
    {"negative zero fraction", u"-0.000", {0, 6}, {0, 6}, {0, 2}, {0, 2}},
    {"empty", u"", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"blanks only", u"   ", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"trailing text", u"12abc", {12, 2}, {12, 2}, {12, 2}, {12, 2}},
    {"exponent without digits", u"1e", {1, 1}, {1, 1}, {1, 1}, {1, 1}},
    {"exponent sign without digits", u"2E+x", {2, 1}, {2, 1}, {2, 1}, {2, 1}},
    {"exponent", u"-2.5E+2#", {-250, 7}, {-250, 7}, {-2, 2}, {0, 2, kAus}},
    {"fraction only", u".5", {0.5, 2}, {0.5f, 2}, {0, 0}, {0, 0}},
    {"lone mark", u".", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"mark at the end", u"5.", {5, 2}, {5, 2}, {5, 1}, {5, 1}},
    {"second mark", u"1.2.3", {1.2, 3}, {1.2f, 3}, {1, 1}, {1, 1}},
    {"negative", u"-7", {-7, 2}, {-7, 2}, {-7, 2}, {0, 2, kAus}},
    {"largest int", u"2147483647", {2147483647.0, 10}, {2147483648.0f, 10}, {INT32_MAX, 10}, {INT32_MAX, 10}},
    {"int overflow",
     u"2147483648",
     {2147483648.0, 10},
     {2147483648.0f, 10},
     {0, 10, kAus},
     {2147483648u, 10}},
    {"smallest int",
     u"-2147483648",
     {-2147483648.0, 11},
     {-2147483648.0f, 11},
     {INT32_MIN, 11},
     {0, 11, kAus}},
    {"int underflow",
     u"-2147483649",
     {-2147483649.0, 11},
     {-2147483648.0f, 11},
     {0, 11, kAus},
     {0, 11, kAus}},
    {"largest unsigned",
     u"4294967295",
     {4294967295.0, 10},
     {4294967296.0f, 10},
     {0, 10, kAus},
     {UINT32_MAX, 10}},
    {"unsigned overflow",
     u"4294967296",
     {4294967296.0, 10},
     {4294967296.0f, 10},
     {0, 10, kAus},
     {0, 10, kAus}},
    {"many digits", u"000000000000000000000000000012", {12, 30}, {12, 30}, {12, 30}, {12, 30}},
    {"huge whole number",
     u"123456789012345678901234567890",
     {123456789012345678901234567890.0, 30},
     {static_cast<float>(123456789012345678901234567890.0), 30},
     {0, 30, kAus},
     {0, 30, kAus}},
    {"largest float rounded", u"3.4028235e38", {3.4028235e38, 12}, {FLT_MAX, 12}, {3, 1}, {3, 1}},
    {"just beyond float", u"3.4028236e38", {3.4028236e38, 12}, {0, 12, kAus}, {3, 1}, {3, 1}},
    {"arabic-indic digit", u"\u0663", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"full-width digit", u"\uFF11", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {"no-break space before", u"\u00A01", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
};

template <typename T>
void pruefe(const GeleseneZahl<T>& gelesen, const Erwartet<T>& erwartet, const char* leser)
{
    SCOPED_TRACE(leser);
    EXPECT_EQ(gelesen.wert, erwartet.wert);
    EXPECT_EQ(gelesen.ende, erwartet.ende);
    EXPECT_EQ(gelesen.imBereich, erwartet.imBereich);
    if constexpr (std::is_floating_point_v<T>) {
        // "-0" reads as 0: it would show as "-0.0" in every formatted value.
        if (erwartet.wert == 0) {
            EXPECT_FALSE(std::signbit(gelesen.wert)) << "negative zero";
        }
    }
}

TEST(ZahlLesen, EveryReaderOnTheSameTexts)
{
    for (const Zeile& zeile : kZeilen) {
        SCOPED_TRACE(zeile.name);
        pruefe(LeseDouble(zeile.text), zeile.alsDouble, "LeseDouble");
        pruefe(LeseFloat(zeile.text), zeile.alsFloat, "LeseFloat");
        pruefe(LeseInt(zeile.text), zeile.alsInt, "LeseInt");
        pruefe(LeseUInt(zeile.text), zeile.alsUInt, "LeseUInt");

        // The 8-bit texts of files in the system code page read the same.
        std::string bytes;
        for (const char16_t c : zeile.text)
            bytes.push_back(c < 0x80 ? static_cast<char>(c) : '\xA0');
        SCOPED_TRACE("8-bit text");
        pruefe(LeseDouble(bytes), zeile.alsDouble, "LeseDouble");
        pruefe(LeseFloat(bytes), zeile.alsFloat, "LeseFloat");
        pruefe(LeseInt(bytes), zeile.alsInt, "LeseInt");
        pruefe(LeseUInt(bytes), zeile.alsUInt, "LeseUInt");
    }
}

TEST(ZahlLesen, TextIdsAreDigitsModulo65536)
{
    // The text table's own rule: no sign, 16 bits that wrap.
    struct Fall
    {
        const char* name;
        std::u16string_view text;
        Erwartet<std::uint16_t> erwartet;
    };
    const Fall faelle[] = {
        {"id", u"3105", {3105, 4}},
        {"white space before", u"\v\f\r\n\t 7", {7, 7}},
        {"modulo 65536", u"65547", {11, 5}},
        // 123456789012345678901234567890 mod 65536, in exact arithmetic.
        {"many digits", u"123456789012345678901234567890", {2770, 30}},
        {"no sign", u"+5", {0, 0}},
        {"minus", u"-5", {0, 0}},
        {"no hexadecimal", u"0x10", {0, 1}},
        {"nan", u"nan", {0, 0}},
        {"inf", u"inf", {0, 0}},
        {"exponent is text", u"1e39", {1, 1}},
        {"leading blank, fraction is text", u" 2.5", {2, 2}},
        {"two signs", u"+-1", {0, 0}},
        {"comma", u"1,5", {1, 1}},
        {"negative zero", u"-0", {0, 0}},
        {"empty", u"", {0, 0}},
        {"trailing text", u"12abc", {12, 2}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        pruefe(LeseZiffernModulo65536(fall.text), fall.erwartet, "LeseZiffernModulo65536");
    }
}

TEST(ZahlLesen, NegativeNumbersKeepTheirSign)
{
    EXPECT_TRUE(std::signbit(LeseDouble(u"-1e-300").wert));
    EXPECT_TRUE(std::signbit(LeseFloat(u"-0.5").wert));
}

TEST(ZahlLesen, CallersChooseTheirDefaultAndWholeTextRule)
{
    struct Fall
    {
        const char* name;
        std::u16string_view text;
        float mitErsatz; // oder(-1)
        bool ganz;
    };
    const Fall faelle[] = {
        {"number", u"2.5", 2.5f, true},
        {"blanks around", u" 2.5 \t", 2.5f, true},
        {"trailing text", u"2.5x", 2.5f, false},
        {"no digits", u"abc", 0.0f, false},
        {"empty", u"", 0.0f, false},
        {"out of range", u"1e39", -1.0f, false},
        {"out of range with blanks", u" 1e39 ", -1.0f, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const GeleseneZahl<float> gelesen = LeseFloat(fall.text);
        EXPECT_EQ(gelesen.oder(-1.0f), fall.mitErsatz);
        EXPECT_EQ(gelesen.istGanzerText(fall.text), fall.ganz);
    }
}

} // namespace

} // namespace ZahlLesen_test
