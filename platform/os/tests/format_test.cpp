// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/format.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale.h>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace format_test {

namespace {

using platform::FormatArg;

// One row of the shared table: the name labels the generated test and its failure output, the
// format and arguments go to formatText, and expected must match the whole result.
struct FormatCase
{
    const char* name;
    // A view is enough because every row's format is a string literal, which lasts for the whole
    // program.
    std::u16string_view format;
    // Each braced value converts implicitly to FormatArg, so a row can mix int, long long,
    // unsigned, double, float, bool, char16_t, text and null pointers; conversions consume them in
    // order, with a * width or precision taking its own entry first.
    std::vector<FormatArg> args;
    std::u16string expected;
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const FormatCase& row, std::ostream* os)
{
    *os << row.name;
}

// gtest uses this as the suffix of each generated test, so names must be unique within one
// instantiation and contain only letters, digits and underscores, as every row's name does.
std::string caseName(const ::testing::TestParamInfo<FormatCase>& info)
{
    return info.param.name;
}

class FormatTest : public ::testing::TestWithParam<FormatCase>
{};

// Runs once for every row of the four instantiations, reported as e.g.
// Integers/FormatTest.GivesExpectedText/i, so a failing row is found by its name.
TEST_P(FormatTest, GivesExpectedText)
{
    const FormatCase& row = GetParam();
    // Worked rows: with the 32-bit default, %i of 5000000000 keeps the low bits, 5000000000 -
    // 4294967296 = 705032704; %hi of 40000 gives 40000 - 65536 = -25536; in Markers, %s takes 5
    // and shows %!s(NUMBER), so %i then takes 6.
    EXPECT_EQ(platform::formatText(row.format, row.args), row.expected);
}

// Integers take the Windows widths: no modifier and "l" are 32 bits, "h" 16
// bits, "ll" and "I64" 64 bits, whatever the type of the argument.
INSTANTIATE_TEST_SUITE_P(
    Integers, FormatTest,
    ::testing::Values(FormatCase{"i", u"%i", {42}, u"42"}, FormatCase{"dNegative", u"%d", {-7}, u"-7"},
                      FormatCase{"uAbove31Bits", u"%u", {3000000000u}, u"3000000000"},
                      FormatCase{"liLargest32Bit", u"%li", {2147483647L}, u"2147483647"},
                      FormatCase{"liWrapsAt32Bits", u"%li", {2147483648L}, u"-2147483648"},
                      FormatCase{"iWrapsAt32Bits", u"%i", {5000000000LL}, u"705032704"},
                      FormatCase{"luOfMinusOne", u"%lu", {-1}, u"4294967295"},
                      FormatCase{"uOfMinusOne", u"%u", {-1L}, u"4294967295"},
                      FormatCase{"huWrapsAt16Bits", u"%hu", {70000}, u"4464"},
                      FormatCase{"hiWrapsAt16Bits", u"%hi", {40000}, u"-25536"},
                      FormatCase{"lli64Bit", u"%lli", {5000000000LL}, u"5000000000"},
                      FormatCase{"I64dNegative", u"%I64d", {-5000000000LL}, u"-5000000000"},
                      FormatCase{"I64uLargest", u"%I64u", {18446744073709551615ULL}, u"18446744073709551615"},
                      FormatCase{"llxOfMinusOne", u"%llx", {-1}, u"ffffffffffffffff"},
                      FormatCase{"plusWidthPositive", u"%+2i", {5}, u"+5"},
                      FormatCase{"plusWidthNegative", u"%+2i", {-5}, u"-5"},
                      FormatCase{"plusWidthZero", u"%+2i", {0}, u"+0"},
                      FormatCase{"plusWidthPads", u"%+4i", {7}, u"  +7"},
                      FormatCase{"zeroPadded", u"%05i", {42}, u"00042"},
                      FormatCase{"leftJustified", u"%-5i|", {42}, u"42   |"},
                      FormatCase{"widthFromArgument", u"%*i", {5, 42}, u"   42"},
                      FormatCase{"negativeWidthFromArgumentLeftJustifies", u"%*i|", {-5, 42}, u"42   |"},
                      FormatCase{"hexLower", u"%x", {255}, u"ff"},
                      FormatCase{"hexUpperOfMinusOne", u"%X", {-1}, u"FFFFFFFF"},
                      FormatCase{"hexAlternate", u"%#x", {255}, u"0xff"},
                      FormatCase{"octal", u"%o", {8}, u"10"}, FormatCase{"bool", u"%i", {true}, u"1"},
                      FormatCase{"char16AsNumber", u"%u", {u'A'}, u"65"},
                      FormatCase{"unsignedShort", u"%hu", {static_cast<unsigned short>(65535)}, u"65535"}),
    caseName);

// Numbers always with "." as the decimal mark; ties are avoided because their
// rounding differs between C libraries.
INSTANTIATE_TEST_SUITE_P(
    Floating, FormatTest,
    ::testing::Values(FormatCase{"f", u"%f", {1.5}, u"1.500000"},
                      FormatCase{"precisionOne", u"%.1f", {12.34}, u"12.3"},
                      FormatCase{"precisionZero", u"%.0f", {2.6}, u"3"},
                      FormatCase{"widthAndPrecision", u"%4.1f", {3.14159}, u" 3.1"},
                      FormatCase{"widthExceeded", u"%4.1f", {-12.26}, u"-12.3"},
                      FormatCase{"precisionFromArgument", u"%.*f", {2, 3.14159}, u"3.14"},
                      FormatCase{"widthAndPrecisionFromArguments", u"%*.*f", {7, 3, 2.5}, u"  2.500"},
                      FormatCase{"negativePrecisionFromArgumentIsDefault", u"%.*f", {-1, 0.5}, u"0.500000"},
                      FormatCase{"floatArgument", u"%.2f", {0.1f}, u"0.10"},
                      FormatCase{"intArgument", u"%.1f", {3}, u"3.0"},
                      FormatCase{"plusSign", u"%+.1f", {2.0}, u"+2.0"},
                      FormatCase{"zeroPaddedNegative", u"%06.2f", {-1.5}, u"-01.50"},
                      FormatCase{"lfIsDouble", u"%lf", {1.25}, u"1.250000"},
                      FormatCase{"LfIsDouble", u"%Lf", {1.25}, u"1.250000"},
                      FormatCase{"exponent", u"%e", {12345.678}, u"1.234568e+04"},
                      FormatCase{"exponentUpper", u"%.2E", {0.000123}, u"1.23E-04"},
                      FormatCase{"generalSmall", u"%g", {0.0001}, u"0.0001"},
                      FormatCase{"generalExponent", u"%g", {1e-5}, u"1e-05"},
                      FormatCase{"generalUpper", u"%G", {1e20}, u"1E+20"},
                      FormatCase{"textTableLine",
                                 u"Moc: %.1f kW (V: %.1f / Q: %.1f \u00B0C)",
                                 {7.26, 1.04, 35.0},
                                 u"Moc: 7.3 kW (V: 1.0 / Q: 35.0 \u00B0C)"},
                      // Longer than any small fixed buffer.
                      FormatCase{"longResult", u"%.600f", {0.5}, u"0.5" + std::u16string(599, u'0')},
                      FormatCase{"wideField", u"%1000.1f", {1.0}, std::u16string(997, u' ') + u"1.0"}),
    caseName);

// Strings and characters are UTF-16; precision cuts the text before width pads it, so %5.2s of
// abcdef keeps ab and puts three spaces in front, and a character outside the basic plane, a
// surrogate pair, passes through whole.
INSTANTIATE_TEST_SUITE_P(
    Text, FormatTest,
    ::testing::Values(
        FormatCase{"s", u"%s", {u"\u0141\u00F3d\u017A"}, u"\u0141\u00F3d\u017A"},
        FormatCase{"sInsideText", u"Plik '%s' nie istnieje", {u"a.txt"}, u"Plik 'a.txt' nie istnieje"},
        FormatCase{"sWidthPads", u"%6s|", {u"ab"}, u"    ab|"},
        FormatCase{"sLeftJustified", u"%-6s|", {u"ab"}, u"ab    |"},
        FormatCase{"sPrecisionTruncates", u"%.3s", {u"abcdef"}, u"abc"},
        FormatCase{"sPrecisionLongerThanText", u"%.9s", {u"abc"}, u"abc"},
        FormatCase{"sWidthAndPrecision", u"%5.2s|", {u"abcdef"}, u"   ab|"},
        FormatCase{"sLeftWidthAndPrecision", u"%-5.2s|", {u"abcdef"}, u"ab   |"},
        FormatCase{"sWidthFromArgument", u"%*s", {4, u"x"}, u"   x"},
        FormatCase{"sPrecisionFromArgument", u"%.*s", {2, u"xyz"}, u"xy"},
        FormatCase{"sNull", u"%s", {static_cast<const char16_t*>(nullptr)}, u"(null)"},
        FormatCase{"sEmpty", u"[%s]", {u""}, u"[]"}, FormatCase{"ls", u"%ls", {u"w"}, u"w"},
        FormatCase{"upperS", u"%S", {u"w"}, u"w"},
        FormatCase{"sOutsideBasicPlane", u"%s!", {u"\U0001F600"}, u"\U0001F600!"},
        FormatCase{"cPolishLetter", u"%c", {u'\u017B'}, u"\u017B"}, FormatCase{"cFromInt", u"%c", {65}, u"A"},
        FormatCase{"cWidth", u"%3c", {u'x'}, u"  x"}, FormatCase{"percent", u"%%", {}, u"%"},
        FormatCase{"percentInText", u"100%% pewne", {}, u"100% pewne"},
        FormatCase{"percentAfterNumber", u"%i%%", {5}, u"5%"},
        FormatCase{"noConversion", u"plain text", {}, u"plain text"}, FormatCase{"empty", u"", {}, u""},
        FormatCase{"severalConversions", u"%s: %i of %u", {u"Wynik", -3, 7u}, u"Wynik: -3 of 7"}),
    caseName);

// A format that does not fit its arguments shows a marker and goes on.
INSTANTIATE_TEST_SUITE_P(
    Markers, FormatTest,
    ::testing::Values(FormatCase{"missingArgument", u"%i", {}, u"%!i(MISSING)"},
                      FormatCase{"missingSecondArgument", u"%i and %s", {1}, u"1 and %!s(MISSING)"},
                      FormatCase{"missingKeepsSurroundingText", u"a %s b", {}, u"a %!s(MISSING) b"},
                      FormatCase{"missingPrecisionArgument", u"%.*f", {}, u"%!f(MISSING)"},
                      FormatCase{"textForPrecision", u"%.*f", {u"x"}, u"%!f(MISSING)"},
                      FormatCase{"textForPrecisionBeforeNumber", u"%.*f", {u"x", 1.5}, u"%!f(MISSING)"},
                      FormatCase{"numberForText", u"%s", {5}, u"%!s(NUMBER)"},
                      FormatCase{"floatingForText", u"%s", {1.5}, u"%!s(NUMBER)"},
                      FormatCase{"textForInteger", u"%i", {u"x"}, u"%!i(TEXT)"},
                      FormatCase{"textForFloating", u"%.1f", {u"x"}, u"%!f(TEXT)"},
                      FormatCase{"floatingForChar", u"%c", {1.5}, u"%!c(NOCHAR)"},
                      FormatCase{"numberForPointer", u"%p", {5}, u"%!p(NOPOINTER)"},
                      FormatCase{"unknownConversion", u"%y", {7}, u"%!y(BADVERB)"},
                      FormatCase{"trailingPercent", u"50%", {}, u"50%!(NOVERB)"},
                      FormatCase{"trailingModifier", u"%l", {1}, u"%!(NOVERB)"},
                      FormatCase{"trailingPrecision", u"%5.1", {1.0}, u"%!(NOVERB)"},
                      FormatCase{"extraArgumentsIgnored", u"%i", {1, 2}, u"1"},
                      FormatCase{"mismatchUsesUpItsArgument", u"%s %i", {5, 6}, u"%!s(NUMBER) 6"}),
    caseName);

// The variadic front end deduces each argument's type.
TEST(FormatTemplate, TakesEachArgumentType)
{
    const std::u16string name = u"Pompa";
    const std::u16string_view view = u"widok";
    // Both an owning std::u16string and a std::u16string_view are accepted for %s and used in
    // argument order.
    EXPECT_EQ(platform::format(u"%s/%s", name, view), u"Pompa/widok");
    // A temporary string lives until the end of the full expression, so it lasts through the whole
    // call.
    EXPECT_EQ(platform::format(u"%s", std::u16string(u"tymczasowy")), u"tymczasowy");
    EXPECT_EQ(platform::format(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
    EXPECT_EQ(platform::format(u"%hi", static_cast<short>(-2)), u"-2");
    // 40000 fits in 16 unsigned bits, so %hu gives it back unchanged, unlike %hi of 40000 in the
    // table.
    EXPECT_EQ(platform::format(u"%hu", static_cast<unsigned short>(40000)), u"40000");
    EXPECT_EQ(platform::format(u"%li", -123456L), u"-123456");
    // 4000000000 still fits the 32 bits that %lu uses here, so nothing wraps.
    EXPECT_EQ(platform::format(u"%lu", 4000000000UL), u"4000000000");
    // The float is exactly 0.125, so three decimals show it with no rounding.
    EXPECT_EQ(platform::format(u"%.3f", 0.125f), u"0.125");
    // A plain char is taken for %c as well as char16_t.
    EXPECT_EQ(platform::format(u"%c", 'Z'), u"Z");
    EXPECT_EQ(platform::format(u"%i", false), u"0");
    EXPECT_EQ(platform::format(u"%%"), u"%");
    // With no arguments at all the template still gives the MISSING marker.
    EXPECT_EQ(platform::format(u"%i"), u"%!i(MISSING)");
}

TEST(FormatTemplate, PointerPrintsAsAddress)
{
    int value = 0;
    // The address text differs between platforms and runs, so only its presence and the lack of a
    // marker are checked.
    const std::u16string text = platform::format(u"%p", static_cast<const void*>(&value));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find(u"%!"), std::u16string::npos) << "a pointer for %p must not give a marker";
}

// Restores the "C" locale of the test program whatever happens in the test.
class LocaleGuard
{
public:
    LocaleGuard() = default;
    // Setting LC_ALL to "C" brings back every category, LC_NUMERIC included, so later tests start
    // with the point as decimal mark even after an ASSERT leaves a test early.
    ~LocaleGuard() { std::setlocale(LC_ALL, "C"); }
    // Copying is deleted so only one object restores the locale per scope.
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;
};

// Tried in this order; both UTF-8 and plain names are listed because systems may install either
// form, and each is expected to use a comma, which the process-locale test asserts.
constexpr std::array kCommaLocales = {"de_DE.UTF-8", "pl_PL.UTF-8", "de_DE", "fr_FR.UTF-8", "pl_PL", "fr_FR"};

// Machines often carry no locale but C. Then a Polish one is compiled from the
// system's locale sources into a folder of the test run and found through
// LOCPATH, so the check below really runs under a decimal comma.
void ensureCommaLocale()
{
    // A function-local static runs the lambda once per process, even though both locale tests call
    // ensureCommaLocale; its value only marks that this happened.
    static const bool done = [] {
        for (const char* name : kCommaLocales) {
            // newlocale only probes: it changes neither the process nor the thread locale, and the
            // object is freed at once.
            if (locale_t l = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr))) {
                freelocale(l);
                return true;
            }
        }
        // The process id in the folder name keeps test binaries running side by side from sharing
        // one folder.
        const auto folder =
            std::filesystem::temp_directory_path() / ("muldrex-locales-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // localedef builds pl_PL with UTF-8 into folder/pl_PL.UTF-8, the same name as an entry of
        // kCommaLocales; its output is silenced so only the exit status counts.
        const std::string command =
            "localedef -i pl_PL -f UTF-8 '" + (folder / "pl_PL.UTF-8").string() + "' >/dev/null 2>&1";
        // LOCPATH is set, overwriting any previous value, only when localedef succeeded; otherwise
        // the locale tests find nothing and skip.
        if (std::system(command.c_str()) == 0)
            ::setenv("LOCPATH", folder.c_str(), 1);
        return true;
    }();
    (void)done;
}

// Numbers that would show a decimal comma (or other local signs) under a
// European locale.
struct NumberCase
{
    const char* name;
    std::u16string_view format;
    std::vector<FormatArg> args;
    std::u16string expected;
};

// Built once on first use and shared by both locale tests.
const std::vector<NumberCase>& localeSensitiveCases()
{
    // Each expected text is the C locale result; plain printf under a comma locale would give 12,3
    // for the first row, so the rows fail unless the formatter keeps the point.
    static const std::vector<NumberCase> cases = {
        {"precisionOne", u"%.1f", {12.34}, u"12.3"},
        {"defaultPrecision", u"%f", {0.5}, u"0.500000"},
        {"widthAndPrecision", u"%4.1f", {3.14159}, u" 3.1"},
        {"exponent", u"%.3e", {1234.5}, u"1.234e+03"},
        {"general", u"%g", {1234.5}, u"1234.5"},
        {"largeInteger", u"%i", {1234567}, u"1234567"},
        {"largeFloating", u"%.2f", {1234567.25}, u"1234567.25"},
        {"inText", u"Moc: %.1f kW", {7.26}, u"Moc: 7.3 kW"},
    };
    return cases;
}

TEST(FormatLocale, DecimalMarkIsPointUnderAnyProcessLocale)
{
    // Runs before the first setlocale or newlocale, so a locale compiled into the temporary folder
    // is found through LOCPATH.
    ensureCommaLocale();
    LocaleGuard guard;
    // Records every locale that could be set, so the test skips only when none could.
    std::vector<std::string> tried;
    for (const char* name : kCommaLocales) {
        // setlocale returns null for a name that is not installed and then leaves the process
        // locale as it was.
        if (!std::setlocale(LC_ALL, name))
            continue;
        tried.push_back(name);
        // Each failure below carries the locale's name.
        SCOPED_TRACE(name);
        // The locale must really use a comma, or the check below proves nothing.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        for (const auto& row : localeSensitiveCases()) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(platform::formatText(row.format, row.args), row.expected);
        }
        // Going back to C before the next name keeps the process in C even if that name cannot be
        // set.
        std::setlocale(LC_ALL, "C");
    }
    if (tried.empty())
        GTEST_SKIP() << "none of de_DE.UTF-8, pl_PL.UTF-8, de_DE, fr_FR.UTF-8 (or pl_PL, fr_FR) is installed";
}

// A thread may have its own locale (uselocale), which printf follows before the
// global one.
TEST(FormatLocale, DecimalMarkIsPointUnderThreadLocale)
{
    ensureCommaLocale();
    LocaleGuard guard;
    for (const char* name : kCommaLocales) {
        // A locale object just for this thread; the process locale stays C.
        const locale_t local = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
        if (!local)
            continue;
        SCOPED_TRACE(name);
        // uselocale returns the thread's previous setting so it can be put back.
        const locale_t previous = uselocale(local);
        for (const auto& row : localeSensitiveCases()) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(platform::formatText(row.format, row.args), row.expected);
        }
        // The formatter must hand the thread its own locale back.
        EXPECT_EQ(uselocale(static_cast<locale_t>(nullptr)), local);
        // The thread leaves the locale before it is freed, since freeing a locale still in use by
        // a thread is undefined.
        uselocale(previous);
        freelocale(local);
        // Only the first locale that exists is checked here, unlike the process-locale test, which
        // tries each.
        return;
    }
    GTEST_SKIP() << "none of de_DE.UTF-8, pl_PL.UTF-8, de_DE, fr_FR.UTF-8 (or pl_PL, fr_FR) is installed";
}

TEST(FormatLocale, LeavesTheThreadLocaleAsItWas)
{
    // Records the thread's locale handle so the call below can be shown to leave it unchanged.
    const locale_t before = uselocale(static_cast<locale_t>(nullptr));
    EXPECT_EQ(platform::format(u"%.2f", 1.5), u"1.50");
    EXPECT_EQ(uselocale(static_cast<locale_t>(nullptr)), before);
}

TEST(FormatThreads, ConcurrentCallsGiveTheirOwnResults)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    // Each thread writes only its own slot, so no counter is shared, and the joins below order
    // those writes before the checks.
    std::array<int, kThreads> wrong{};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < kRounds; ++i) {
                // Worked row: t = 3, i = 1005 gives value 4.005 and expected text 3:4.005:x, since
                // 3 + 1005 / 1000 = 4 in integer division and 1005 % 1000 = 5 gets the prefix 00.
                const double value = t + i / 1000.0;
                const std::u16string text = platform::format(u"%i:%.3f:%s", t, value, u"x");
                const std::string expected = std::to_string(t) + ":" + std::to_string(t + i / 1000) + "." +
                                             (i % 1000 < 100 ? (i % 1000 < 10 ? "00" : "0") : "") +
                                             std::to_string(i % 1000) + ":x";
                // The expected text is ASCII only, so widening each byte to char16_t gives its
                // UTF-16 form.
                if (text != std::u16string(expected.begin(), expected.end()))
                    ++wrong[static_cast<std::size_t>(t)];
            }
        });
    }
    // Joining all threads before reading wrong makes every count final.
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

} // namespace

} // namespace format_test
