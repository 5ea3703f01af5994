// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/erdluft/ErdluftApp.h"

#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ErdluftApp_test {

using platform::AutomationVariant;
using testing_support::messages;

namespace {

struct Antwort
{
    int ergebnis;
    std::u16string out;
};

// The view is copied into a string for the text variant. The out variant starts as an empty text.
Antwort Rufe(CErdluftApp& app, unsigned long code, std::u16string_view in)
{
    const AutomationVariant ein = AutomationVariant::ofText(std::u16string(in));
    AutomationVariant aus = AutomationVariant::ofText(u"");
    const int ergebnis = RufeFunktion(&app, code, &ein, &aus);
    return {ergebnis, aus.text};
}

// The fields of code 7: t, then A1 to A12, then B1 to B12.
std::u16string Temperaturen(float t, const std::array<float, 12>& a, const std::array<float, 12>& b)
{
    // "%.2f" gives each value two decimals and its separator. For example 12 becomes "12.00§#§",
    // the 8 characters that the bad-input test cuts off.
    CKVXString text;
    AddParamFloat(t, text, CKVXString(u"%.2f"));
    for (const float wert : a)
        AddParamFloat(wert, text, CKVXString(u"%.2f"));
    for (const float wert : b)
        AddParamFloat(wert, text, CKVXString(u"%.2f"));
    return text.m_str;
}

class ErdluftTest : public ::testing::Test
{
protected:
    // Declared before app, so the language library exists before the application object is built.
    // app itself is never initialised.
    testing_support::ShippedTexts texts;
    CErdluftApp app;
};

// The codes work without initialisation; the absorber length is the amount
// / 200 * 3, truncated, then the next multiple of 5 above it.
TEST_F(ErdluftTest, AbsorberLengthAndFixedRecommendations)
{
    struct Row
    {
        const char* name;
        unsigned long code;
        std::u16string in;
        std::u16string out;
    };
    // The rows are traced through the rule. 999 / 200 * 3 = 14.985, truncated to 14, gives 15. 0
    // gives 0, then 5. 1333.4 gives 20.001, truncated to 20, then 25. Codes 4 to 6 ignore their
    // input entirely.
    const Row rows[] = {
        {"1000 gives 15, the next step 20", 3, u"1000§#§", u"20§#§"},
        {"999 gives 14.985, truncated 14", 3, u"999§#§", u"15§#§"},
        {"0 gives 5", 3, u"0§#§", u"5§#§"},
        {"1333.4 gives 20.001", 3, u"1333.4§#§", u"25§#§"},
        // 4321 / 200 * 3 = 64.815, truncated 64, next multiple of 5: 65
        {"a house of 4321", 3, u"4321§#§", u"65§#§"},
        // 20000 / 200 * 3 = 300 exactly: the next multiple of 5 above it.
        {"20,000 kWh give 305 m", 3, u"20000§#§", u"305§#§"},
        // 10150 / 200 * 3 = 152.25, truncated 152.
        {"10,150 kWh give 155 m", 3, u"10150§#§", u"155§#§"},
        {"laying depth in m", 4, u"", u"1§#§"},
        {"duct diameter in mm", 5, u"", u"100§#§"},
        {"bypass from 8 degrees C", 6, u"", u"8§#§"},
        {"code 4 reads no field", 4, u"Unsinn", u"1§#§"},
        {"code 5 reads no field", 5, u"x§#§y§#§", u"100§#§"},
        {"code 6 reads no field", 6, u"-5§#§", u"8§#§"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Antwort a = Rufe(app, row.code, row.in);
        EXPECT_EQ(a.ergebnis, 1);
        EXPECT_EQ(a.out, row.out);
    }
    // None of the rows raises a box.
    EXPECT_TRUE(messages().records().empty());
}

// One month per rule, worked by hand. Ground rule (t below -16): no month
// colder than 3 K below the ground temperature A. Minimum rule: the air is
// raised to the month's minimum (3, 3, 3, 5, 8, none x 5, 7, 3 degrees C).
TEST_F(ErdluftTest, CorrectedMonthlyTemperatures)
{
    // boden holds the ground temperatures, A1 to A12, and luft the air temperatures, B1 to B12.
    const std::array<float, 12> boden = {8, 7, 7, 8, 9, 10, 11, 12, 12, 11, 10, 9};
    const std::array<float, 12> luft = {-1, 0, 3, 8, 13, 16, 18, 18, 14, 9, 4, 0};
    struct Row
    {
        const char* name;
        float t;
        std::u16string out;
    };
    // At -18 the ground rule applies. February: 7 - 0 = 7 > 3 gives 4. March: 7 - 3 = 4 gives 4.
    // November: 10 - 4 = 6 gives 7. December: 9 - 0 = 9 gives 6. At exactly -16 the comparison is
    // strict, so the minimum rule applies as at -12.
    const Row rows[] = {
        // 8 - -1 = 9 > 3: 8 - 3 = 5; 8 - 8 = 0: stays 8; 11 - 9 = 2: stays 9; ...
        {"ground rule at -18", -18,
         u"5.0§#§4.0§#§4.0§#§8.0§#§13.0§#§16.0§#§18.0§#§18.0§#§14.0§#§9.0§#§7.0§#§6.0§#§"},
        // -1 and 0 raised to 3, 3 stays, 4 raised to 7 in November, 0 to 3
        {"minimum rule at -12", -12,
         u"3.0§#§3.0§#§3.0§#§8.0§#§13.0§#§16.0§#§18.0§#§18.0§#§14.0§#§9.0§#§7.0§#§3.0§#§"},
        {"minimum rule at the limit -16", -16,
         u"3.0§#§3.0§#§3.0§#§8.0§#§13.0§#§16.0§#§18.0§#§18.0§#§14.0§#§9.0§#§7.0§#§3.0§#§"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Antwort a = Rufe(app, 7, Temperaturen(row.t, boden, luft));
        EXPECT_EQ(a.ergebnis, 1);
        EXPECT_EQ(a.out, row.out);
    }

    struct Monat
    {
        const char* name;
        float t;
        std::size_t monat;
        float a;
        float b;
        const char16_t* c;
    };
    // A difference of exactly 3 is not greater than 3, so 7 stays. In November 6.9 is raised to
    // 7.0. July's minimum is NaN, so -2 stays.
    const Monat monate[] = {
        {"difference 5 at -20", -20, 0, 10, 5, u"7.0"},
        {"difference 2 at -20", -20, 0, 10, 8, u"8.0"},
        {"difference exactly 3 at -20", -20, 0, 10, 7, u"7.0"},
        {"January at -16", -16, 0, 10, -5, u"3.0"},
        {"May at -16", -16, 4, 10, 4, u"8.0"},
        {"July has no minimum", -16, 6, 10, -2, u"-2.0"},
        {"November at -16", -16, 10, 10, 6.9f, u"7.0"},
    };
    for (const Monat& m : monate) {
        SCOPED_TRACE(m.name);
        std::array<float, 12> a{};
        std::array<float, 12> b{};
        // The other months get 20 on both sides. That is a difference of 0 and above every
        // minimum, so only the chosen month can change.
        a.fill(20);
        b.fill(20);
        a[m.monat] = m.a;
        b[m.monat] = m.b;
        const Antwort antwort = Rufe(app, 7, Temperaturen(m.t, a, b));
        ASSERT_EQ(antwort.ergebnis, 1);
        CKVXString feld;
        // The answer holds only the twelve corrected values, so month index m has field number m +
        // 1.
        GetParamString(CKVXString(antwort.out), static_cast<long>(m.monat) + 1, feld);
        EXPECT_EQ(feld.m_str, m.c);
    }
    EXPECT_TRUE(messages().records().empty());
}

// A missing field, a word where a number belongs and a value out of range:
// the plain box with text 4315 (the field number and what was not yet
// consumed), result 0 and an empty answer. Unknown codes get text 4314
// without a box.
TEST_F(ErdluftTest, BadInputGetsTheParameterErrorOrTheUnknownCodeText)
{
    const std::array<float, 12> zwoelf = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::u16string sieben = Temperaturen(-10, zwoelf, zwoelf);
    // Field 25, the last, cut off: its value and separator are "12.00§#§".
    const std::u16string vierundzwanzig = sieben.substr(0, sieben.size() - 8);
    // Field 1 is "-10.00" and fields 2 to 5 are A1 to A4, so the first "4.00" is field 5.
    std::u16string mitWort = sieben;
    mitWort.replace(mitWort.find(u"4.00"), 4, u"warm");
    struct Row
    {
        const char* name;
        unsigned long code;
        std::u16string in;
        std::u16string box;
    };
    // 3e11 / 200 * 3 = 4.5e9 exceeds 32 bits. 1e39 exceeds float. Both negative amounts are
    // refused. With 24 fields, field 25 is missing and nothing is left, which gives "()".
    const Row rows[] = {
        {"code 2 without its field", 2, u"", u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła ()"},
        {"code 3 without its field", 3, u"", u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła ()"},
        {"code 3 with a word", 3, u"viel§#§",
         u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła (viel§#§)"},
        {"code 3 with text after the number", 3, u"1000 kWh§#§",
         u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła (1000 kWh§#§)"},
        {"code 3 with a negative amount", 3, u"-100§#§",
         u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła (-100§#§)"},
        {"code 3 with a small negative amount", 3, u"-1§#§",
         u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła (-1§#§)"},
        {"code 3 with a length beyond 32 bits", 3, u"3e11§#§",
         u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła (3e11§#§)"},
        {"code 3 beyond float", 3, u"1e39§#§",
         u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła (1e39§#§)"},
        {"code 7 with 24 fields", 7, vierundzwanzig,
         u"Błąd parametru 25!\r\nmoduł gruntowego wymiennika ciepła ()"},
        {"code 7 with a word in field 5", 7, mitWort,
         u"Błąd parametru 5!\r\nmoduł gruntowego wymiennika ciepła (" +
             mitWort.substr(mitWort.find(u"warm")) + u")"},
        {"code 7 without fields", 7, u"", u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła ()"},
        {"code 7 with a temperature beyond float", 7, u"1e39" + sieben.substr(sieben.find(u"§#§")),
         u"Błąd parametru 1!\r\nmoduł gruntowego wymiennika ciepła (1e39" +
             sieben.substr(sieben.find(u"§#§")) + u")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The box count is taken before each call, so each row must add exactly one box.
        const std::size_t boxen = messages().records().size();
        messages().answer(1);
        const Antwort a = Rufe(app, row.code, row.in);
        EXPECT_EQ(a.ergebnis, 0);
        EXPECT_EQ(a.out, u"");
        ASSERT_EQ(messages().records().size(), boxen + 1);
        EXPECT_EQ(messages().records().back().text, row.box);
    }

    const std::size_t boxen = messages().records().size();
    // Codes outside 2 to 7, with 1 among them, get the unknown-code text with the number in %li
    // and raise no box.
    for (const unsigned long code : {0ul, 1ul, 8ul, 9999ul}) {
        SCOPED_TRACE(code);
        const Antwort a = Rufe(app, code, u"1000§#§");
        EXPECT_EQ(a.ergebnis, 0);
        CKVXString erwartet;
        erwartet.Format(u"Funkcja nr %li jest nieznana w module gruntowego wymiennika ciepła!",
                        static_cast<long>(code));
        EXPECT_EQ(a.out, erwartet.m_str);
    }
    EXPECT_EQ(messages().records().size(), boxen);
}

TEST_F(ErdluftTest, InitialisationTakesAUsableHandleAndIgnoresAnyOther)
{
    // A zero, a word and an unknown number all return 1 with an empty answer and leave Ressourcen
    // null.
    for (const char16_t* handle : {u"0§#§", u"kein§#§", u"987654§#§"}) {
        // The three handles have distinct lengths (4, 7 and 9), so the length identifies each one
        // in the trace.
        SCOPED_TRACE(std::u16string(handle).size());
        const Antwort a = Rufe(app, 2, handle);
        EXPECT_EQ(a.ergebnis, 1);
        EXPECT_EQ(a.out, u"");
        EXPECT_EQ(app.Ressourcen(), nullptr);
    }
    CKVXString handle;
    AddParamULong(platform::currentResourceLibraryHandle(), handle);
    // Only the current resource library's handle sets Ressourcen, and nothing in this test raises
    // a box.
    EXPECT_EQ(Rufe(app, 2, handle.m_str).ergebnis, 1);
    EXPECT_EQ(app.Ressourcen(), &texts.library());
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace ErdluftApp_test
