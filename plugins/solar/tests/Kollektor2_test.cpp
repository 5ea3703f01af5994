// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/user_exception.h"
#include "plugins/solar/Kollektor2.h"
#include "solar_testing.h"

#include <cmath>

namespace Kollektor2_test {

namespace {

using namespace solar_test;

// Yields compare within 1e-4 kWh/m²: the values are sums and products of a
// few floats of at most three significant decimals.
constexpr float kToleranz = 1e-4f;

// Fills the collector through the data provider's singleton from the section named `name` in the
// currently opened store. Every test in this file loads a collector this way.
void fuelle(CKollektor2& kollektor, std::u16string_view name)
{
    CKVXdatenProvider::get().fill(kollektor, S(name));
}

// Builds the exact text a message box is expected to show: the text loaded for `textId`, a
// newline, then the context in parentheses. For example, Kontext(3105, u"Doppelt") gives that
// loaded text followed by "\n(Doppelt)". The tests compare boxen() against these strings for
// equality.
std::u16string Kontext(unsigned int textId, std::u16string_view kontext)
{
    CKVXString text;
    text.LoadStringW(textId);
    return text.m_str + u"\n(" + std::u16string(kontext) + u")";
}

using KollektorTest = SolarTest;

// ParseKollektorErtrag accepts a row only when it has an id and exactly twelve '#'-terminated
// values. Strict mode additionally refuses a value that is not wholly a number, and any text after
// the twelfth separator.
TEST_F(KollektorTest, ARowTextReadsOnlyWithAnIdAndTwelveValues)
{
    // `streng` selects strict parsing and `gelesen` is the expected return value. `id` and
    // `monat0` are checked only when the row is expected to read.
    struct Row
    {
        const char* name;
        std::u16string_view text;
        bool streng;
        bool gelesen;
        std::uint16_t id;
        float monat0;
    };
    // The id 65556 must fail rather than wrap to 20 (65556 - 65536). 1e50 overflows a float and
    // fails. A non-strict "abc" reads as 0, whereas strict mode refuses both "abc" and "12abc".
    // The host row carries 60 in month 0 and 12.34 in month 5.
    const Row rows[] = {
        {"twelve values", u"20#1#2#3#4#5#6#7#8#9#10#11#12#", false, true, 20, 1.0f},
        {"text after the last separator is ignored", u"20#1#2#3#4#5#6#7#8#9#10#11#12#Rest", false, true, 20,
         1.0f},
        {"eleven values", u"20#1#2#3#4#5#6#7#8#9#10#11#", false, false, 0, 0.0f},
        {"thirteen values", u"20#1#2#3#4#5#6#7#8#9#10#11#12#13#", false, false, 0, 0.0f},
        {"no separator", u"20", false, false, 0, 0.0f},
        {"an id beyond 16 bits is not wrapped round", u"65556#1#2#3#4#5#6#7#8#9#10#11#12#", false, false, 0,
         0.0f},
        {"a negative id", u"-20#1#2#3#4#5#6#7#8#9#10#11#12#", false, false, 0, 0.0f},
        {"a value beyond a float", u"20#1e50#2#3#4#5#6#7#8#9#10#11#12#", false, false, 0, 0.0f},
        {"a non-number reads as 0 from the files", u"20#abc#2#3#4#5#6#7#8#9#10#11#12#", false, true, 20,
         0.0f},
        {"strict: a non-number is refused", u"20#abc#2#3#4#5#6#7#8#9#10#11#12#", true, false, 0, 0.0f},
        {"strict: 12abc is refused", u"20#12abc#2#3#4#5#6#7#8#9#10#11#12#", true, false, 0, 0.0f},
        {"strict: text after the last separator", u"20#1#2#3#4#5#6#7#8#9#10#11#12#x", true, false, 0, 0.0f},
        {"strict: a row as the host sends it", u"40#60#60#60#60#60#12.34#60#60#60#60#60#60#", true, true, 40,
         60.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // `id` and `werte` are fresh for each row, so a value seen after a successful parse comes
        // from that row alone.
        std::uint16_t id = 0;
        TErtragsWerte werte{};
        EXPECT_EQ(CKVXdatenProvider3::ParseKollektorErtrag(S(row.text), id, werte, row.streng), row.gelesen);
        if (row.gelesen) {
            EXPECT_EQ(id, row.id);
            EXPECT_NEAR(werte[0], row.monat0, kToleranz);
        }
    }
}

// GetErtrag interpolates linearly between the two rows around the temperature and extrapolates
// along the nearest two rows outside them. It gives 0 at 0 °C.
TEST_F(KollektorTest, AYieldBetweenRowsWorkedByHand)
{
    // Rows of "Kollektor A": 20 °C 100, 40 °C 60 (month 5: 12.34), 60 °C 30 kWh/m².
    CKollektor2 kollektor;
    fuelle(kollektor, u"Kollektor A");
    // Three rows are needed so that the cold and the hot extrapolation use different pairs of
    // rows.
    ASSERT_EQ(kollektor.AnzahlZeilen(), 3u);
    struct Row
    {
        const char* name;
        std::uint16_t tempC;
        std::uint16_t month;
        float erwartet;
    };
    // At 25 °C the temperature lies 5/20 of the way from 20 to 40, so the yield is 100 - 40 * 5/20
    // = 90. At 70 °C it lies 10 degrees past 60 on a slope of -30/20 = -1.5 per degree, so the
    // yield is 30 - 15 = 15.
    const Row rows[] = {
        {"30 °C: the mean of the rows 20 and 40", 30, 0, 80.0f},
        {"30 °C in month 5: (100 + 12.34) / 2", 30, 5, 56.17f},
        {"25 °C: 100 - 40 * 5/20", 25, 0, 90.0f},
        {"50 °C: between 40 and 60", 50, 0, 45.0f},
        {"40 °C: the row itself", 40, 5, 12.34f},
        {"10 °C: extrapolated along 20 and 40: 100 + 2 * 10", 10, 0, 120.0f},
        {"70 °C: extrapolated along 40 and 60: 30 - 1.5 * 10", 70, 0, 15.0f},
        {"0 °C gives nothing", 0, 0, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The tolerance absorbs float rounding, as in (100 + 12.34) / 2, which is not exactly
        // 56.17.
        EXPECT_NEAR(kollektor.GetErtrag(row.tempC, row.month), row.erwartet, kToleranz);
    }
}

// Extrapolation above the hottest row is clamped at 0. The probe at 65535 °C in month 11 covers
// the top of the 16-bit range together with the last month.
TEST_F(KollektorTest, TheYieldNeverGoesBelowZeroAboveTheHottestRow)
{
    CKollektor2 kollektor;
    fuelle(kollektor, u"Kollektor A");
    // Along 40 and 60 the line reaches 0 at 80 °C and -30 at 100 °C.
    EXPECT_NEAR(kollektor.GetErtrag(80, 0), 0.0f, kToleranz);
    // An exact comparison is used here: the clamped result must be 0 itself, not merely close to
    // it.
    EXPECT_EQ(kollektor.GetErtrag(100, 0), 0.0f);
    EXPECT_EQ(kollektor.GetErtrag(65535, 11), 0.0f);
}

// Month 12 lies outside 0 to 11. GetErtrag shows one box, with text 3105 and the method as
// context, and then throws.
TEST_F(KollektorTest, AMonthAboveElevenIsAnError)
{
    CKollektor2 kollektor;
    fuelle(kollektor, u"Kollektor A");
    // Scripts the single answer for the box the error raises.
    messages().answer(1);
    EXPECT_THROW(kollektor.GetErtrag(30, 12), platform::UserException);
    EXPECT_EQ(boxen(), std::vector<std::u16string>{Kontext(3105, u"CKollektor2::GetErtrag")});
}

// A name containing "Warszawa" in that case scales GetErtrag by 0.926, only once even when
// "Warschau" also appears. Rows fetched with GetErtragsZeile keep their stored values.
TEST_F(KollektorTest, TheNameFactorIsAppliedOnceToYieldsAndNeverToStoredRows)
{
    struct Row
    {
        const char* name;
        std::u16string_view kollektor;
        float faktor;
    };
    const Row rows[] = {
        {"an ordinary name", u"Kollektor A", 1.0f},
        {"Warszawa", u"Kollektor Warszawa", 0.926f},
        {"Warszawa and Warschau: still once", u"Kollektor Warszawa Warschau", 0.926f},
        {"lower case does not count", u"Kollektor warszawa", 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKollektor2 kollektor;
        fuelle(kollektor, row.kollektor);
        // 80 is the 30 °C mean of rows 20 and 40 (100 and 60), multiplied by the expected factor.
        EXPECT_NEAR(kollektor.GetErtrag(30, 0), 80.0f * row.faktor, kToleranz);
        std::uint16_t id = 0;
        TErtragsWerte werte{};
        // Index 1 is the second row, id 40. Index 3 lies past the three rows, so it returns false.
        ASSERT_TRUE(kollektor.GetErtragsZeile(1, id, werte));
        EXPECT_EQ(id, 40);
        EXPECT_EQ(werte[5], 12.34f) << "a row is handed out as stored";
        EXPECT_FALSE(kollektor.GetErtragsZeile(3, id, werte));
    }
}

// Collectors whose own rows cannot be used, each in its own section.
const std::u16string kKaputteKollektoren =
    u"[Absteigend]\n"
    u"KollErtrag0=40#60#60#60#60#60#60#60#60#60#60#60#60#\n"
    u"KollErtrag1=20#100#100#100#100#100#100#100#100#100#100#100#100#\n"
    u"[Doppelt]\n"
    u"KollErtrag0=20#100#100#100#100#100#100#100#100#100#100#100#100#\n"
    u"KollErtrag1=20#90#90#90#90#90#90#90#90#90#90#90#90#\n"
    u"KollErtrag2=40#60#60#60#60#60#60#60#60#60#60#60#60#\n"
    u"[Null in Zeile 1]\n"
    u"KollErtrag0=20#100#100#100#100#100#100#100#100#100#100#100#100#\n"
    u"KollErtrag1=0#60#60#60#60#60#60#60#60#60#60#60#60#\n"
    u"[Negativ]\n"
    u"KollErtrag0=20#100#100#100#100#100#100#100#100#100#100#100#100#\n"
    u"KollErtrag1=40#60#60#60#60#-5#60#60#60#60#60#60#60#\n"
    u"[Eine Zeile]\n"
    u"KollErtrag0=20#100#100#100#100#100#100#100#100#100#100#100#100#\n"
    u"[Elf Werte]\n"
    u"KollErtrag0=20#100#100#100#100#100#100#100#100#100#100#100#\n"
    u"KollErtrag1=40#60#60#60#60#60#60#60#60#60#60#60#60#\n"
    u"[Ohne Zeilen]\n"
    u"DatenKNeigung=30\n"
    u"[Luecke]\n"
    u"KollErtrag0=20#100#100#100#100#100#100#100#100#100#100#100#100#\n"
    u"KollErtrag1=40#60#60#60#60#60#60#60#60#60#60#60#60#\n"
    u"KollErtrag3=10#1#1#1#1#1#1#1#1#1#1#1#1#\n";

// Each broken section shows its boxes but does not throw. The collector then holds the test
// collector's three rows, with 50 in month 0 at 20 °C and 30 at 40 °C.
TEST_F(KollektorTest, RowsAreCheckedOnLoadAndTheTestCollectorStandsInWithItsRowsAlone)
{
    schliesse();
    // The second argument supplies the test collector's rows. The later test, with a library that
    // lacks them, shows that fallback failing.
    oeffne(kKaputteKollektoren, kBibliothek);
    struct Row
    {
        const char* name;
        std::u16string_view kollektor;
        std::vector<std::u16string> boxen;
    };
    // The context is either the section name or the constructor that rejects a row. With "Null in
    // Zeile 1", the id 0 in row 1 also discards row 0, which was read before it.
    const Row rows[] = {
        {"rows not ascending", u"Absteigend", {Kontext(3105, u"Absteigend")}},
        {"two rows of one temperature", u"Doppelt", {Kontext(3105, u"Doppelt")}},
        {"a later row with id 0: the rows read before it go too",
         u"Null in Zeile 1",
         {Kontext(3101, u"CKollektorErtrag::CKollektorErtrag")}},
        {"a negative yield", u"Negativ", {Kontext(3101, u"CKollektorErtrag::CKollektorErtrag")}},
        {"one row only", u"Eine Zeile", {Kontext(3527, u"Eine Zeile")}},
        {"row 0 with eleven values does not read", u"Elf Werte", {Kontext(3583, u"Elf Werte")}},
        {"no rows at all", u"Ohne Zeilen", {Kontext(3583, u"Ohne Zeilen")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        // Scripts one answer for each expected box.
        messages().answer(1, static_cast<int>(row.boxen.size()));
        CKollektor2 kollektor;
        ASSERT_NO_THROW(fuelle(kollektor, row.kollektor));
        EXPECT_EQ(boxen(), row.boxen);
        ASSERT_EQ(kollektor.AnzahlZeilen(), 3u) << "the test collector's three rows";
        std::uint16_t id = 0;
        TErtragsWerte werte{};
        ASSERT_TRUE(kollektor.GetErtragsZeile(0, id, werte));
        EXPECT_EQ(id, 20);
        EXPECT_EQ(werte[0], 50.0f);
        // The test collector's rows 20 and 40 in month 0: (50 + 30) / 2.
        EXPECT_NEAR(kollektor.GetErtrag(30, 0), 40.0f, kToleranz);
    }
}

// Reading stops at the first absent key. KollErtrag2 is missing, so KollErtrag3 is never read and
// two rows remain, which load without a box.
TEST_F(KollektorTest, ReadingStopsAtTheFirstMissingRow)
{
    schliesse();
    oeffne(kKaputteKollektoren, kBibliothek);
    CKollektor2 kollektor;
    fuelle(kollektor, u"Luecke");
    EXPECT_EQ(kollektor.AnzahlZeilen(), 2u) << "row 3 lies behind the missing row 2";
}

// When the test collector's rows are missing too, three boxes follow: the section's missing rows,
// the test collector's missing rows, and 3101 for the section. Then fuelle throws.
TEST_F(KollektorTest, WithoutTheTestCollectorsRowsTheCollectorIsNotInitialised)
{
    schliesse();
    // The library holds only a version entry, so it offers no test collector rows.
    oeffne(kKaputteKollektoren, u"[BiboInfo]\nVersion=1.00\n");
    messages().answer(1, 3);
    CKollektor2 kollektor;
    EXPECT_THROW(fuelle(kollektor, u"Ohne Zeilen"), platform::UserException);
    const std::vector<std::u16string> erwartet = {
        Kontext(3583, u"Ohne Zeilen"), Kontext(3583, kTestKollektor), Kontext(3101, u"Ohne Zeilen")};
    EXPECT_EQ(boxen(), erwartet);
}

// WriteKollektorErtrag stores the text under KollErtrag<index> in the named section, and an empty
// text removes that key. An empty section name (P1) and index 10 (P2) each throw after a 3105 box.
TEST_F(KollektorTest, WritingARowAndRemovingIt)
{
    const CKVXdatenProvider3& daten = CKVXdatenProvider3::get();
    EXPECT_TRUE(daten.WriteKollektorErtrag(S(u"Kollektor A"), 3, S(u"80#1#1#1#1#1#1#1#1#1#1#1#1#"), 0));
    EXPECT_EQ(lies(u"Kollektor A", u"KollErtrag3"), u"80#1#1#1#1#1#1#1#1#1#1#1#1#");
    EXPECT_TRUE(daten.WriteKollektorErtrag(S(u"Kollektor A"), 2, S(u""), 0));
    // lies returns "<missing>" for a key that is absent.
    EXPECT_EQ(lies(u"Kollektor A", u"KollErtrag2"), u"<missing>") << "an empty text removes the key";

    // Scripts two answers, one for each refused write below.
    messages().answer(1, 2);
    EXPECT_THROW(daten.WriteKollektorErtrag(S(u""), 0, S(u"x"), 0), platform::UserException);
    EXPECT_THROW(daten.WriteKollektorErtrag(S(u"Kollektor A"), 10, S(u"x"), 0), platform::UserException);
    const std::vector<std::u16string> erwartet = {
        Kontext(3105, u"CKVXdatenProvider3::WriteKollektorErtrag(P1)"),
        Kontext(3105, u"CKVXdatenProvider3::WriteKollektorErtrag(P2)")};
    EXPECT_EQ(boxen(), erwartet);
}

} // namespace

} // namespace Kollektor2_test
