// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "plugins/solar/KVXsolarApp.h"
#include "solar_testing.h"

#include <filesystem>

#include <string>
#include <vector>

namespace KVXsolarApp_test {

namespace {

using namespace solar_test;

// The test collector's rows 20, 40 and 60 °C as the library holds them.
const std::u16string kZeile20 = u"20#50#60#90#110#130#140#150#140#110#80#50#40#";
// Like kZeile20: the mean temperature, then twelve monthly yields, with every field closed by "#".
// This is the row form that code 40 takes.
const std::u16string kZeile40 = u"40#30#40#70#90#110#120#130#120#90#60#30#20#";

// A row text for code 40.
std::u16string zeile(std::u16string_view id, std::u16string_view wert)
{
    // Builds a row text of one id with the same yield in all twelve months: zeile(u"20", u"100")
    // gives "20#" followed by twelve "100#", 13 fields.
    std::u16string text(id);
    text += u"#";
    for (int m = 0; m < 12; ++m) {
        text += wert;
        text += u"#";
    }
    return text;
}

// Twelve empty gain months, as the host sends a record without entries.
const std::u16string kLeereMonate = felder(u"", 12);

// Every test starts from an initialised app with Anlage1 loaded through code 14; the ASSERT stops
// the test when that load does not answer 1.
class SolarAppTest : public SolarTest
{
protected:
    void SetUp() override
    {
        SolarTest::SetUp();
        initialisiere();
        // Code 14 loads the named plant; 1 means success.
        ASSERT_EQ(rufe(14, felder({u"Anlage1"})).ergebnis, 1);
    }
};

// A second app that was never initialised answers each code, 18 and 9999 included, with 0 and the
// not-initialised text. Since 18 and 9999 are unknown codes in the next test, the initialisation
// check here comes before the code is looked up.
TEST_F(SolarAppTest, EveryCodeBeforeInitialisationGetsTheNotInitialisedText)
{
    CKVXsolarApp neu;
    for (const unsigned long code : {12ul, 13ul, 53ul, 14ul, 49ul, 15ul, 16ul, 17ul, 46ul, 32ul,
                                     39ul, 40ul, 36ul, 55ul, 56ul, 57ul, 58ul, 59ul, 18ul, 9999ul}) {
        SCOPED_TRACE(code);
        const platform::AutomationVariant in =
            platform::AutomationVariant::ofText(felder({u"Anlage1", u"1"}));
        // out starts empty, so the text seen afterwards can only have come from the call.
        platform::AutomationVariant out = platform::AutomationVariant::ofText(u"");
        EXPECT_EQ(RufeFunktion(&neu, code, &in, &out), 0);
        EXPECT_EQ(out.text, u"Moduł kolektorów słonecznych nie został zainicjowany!");
    }
    // The not-initialised text goes into out only; no message box is raised.
    EXPECT_TRUE(messages().records().empty()) << "no box";
}

TEST_F(SolarAppTest, CodesOutsideTheSetAreUnknown)
{
    // Codes the initialised app does not serve; each one gets 0 and the unknown-function text
    // carrying its own number.
    for (const unsigned long code :
         {10ul, 18ul, 31ul, 33ul, 37ul, 38ul, 41ul, 45ul, 47ul, 50ul, 54ul, 60ul, 9999ul}) {
        SCOPED_TRACE(code);
        const Antwort a = rufe(code, felder({u"Anlage1"}));
        EXPECT_EQ(a.ergebnis, 0);
        CKVXString erwartet;
        // Format fills %lu with the code, so each code's number is part of the expected text.
        erwartet.Format(u"Funkcja nr %lu jest nieznana w module kolektorów słonecznych!", code);
        EXPECT_EQ(a.out, erwartet.m_str);
    }
    EXPECT_TRUE(messages().records().empty());
}

// One bad call: what the plug-in answers and the box it shows (none when
// empty); the user database must stay as it was, on disk and in the store.
struct FehlerFall
{
    const char* name;
    unsigned long code;
    std::u16string in;
    std::u16string box;
    // A bad call is expected to leave out empty unless a case sets it.
    std::u16string out = u"";
};

std::vector<FehlerFall> FehlerFaelle()
{
    // Two valid rows, 20 °C at 100 and 40 °C at 60, which the row cases combine with one faulty
    // row.
    const std::u16string zwanzig = zeile(u"20", u"100");
    const std::u16string vierzig = zeile(u"40", u"60");
    // The number passed to parameterBox counts fields from 1, as the cases read: the kind is field
    // 2, and for code 16 the twelve months are fields 3 to 14, so eleven months fail at 14.
    std::vector<FehlerFall> faelle = {
        // Master-data lists.
        {"12 missing selector", 12, u"", parameterBox(1)},
        {"12 selector not a number", 12, felder({u"abc"}), parameterBox(1)},
        {"12 selector beyond the data file's int", 12, felder({u"3000000000"}), parameterBox(1)},
        {"13 missing selector", 13, u"1", parameterBox(1)},
        {"13 selector not a number", 13, felder({u"x1"}), parameterBox(1)},
        {"13 selector beyond 32 bits", 13, felder({u"4294967296"}), parameterBox(1)},
        {"53 missing selector", 53, u"", parameterBox(1)},
        {"53 negative selector", 53, felder({u"-1"}), parameterBox(1)},
        // Plants and collectors by name.
        {"14 missing name", 14, u"", parameterBox(1)},
        {"14 empty name", 14, felder({u""}), box(3105, u"CKVXsolarApp::InitSolarAnlage")},
        {"49 missing name", 49, u"Kollektor A", parameterBox(1)},
        {"49 empty name", 49, felder({u""}), box(3105, u"CKVXsolarApp::InitKollektor")},
        {"17 missing name", 17, u"", parameterBox(1)},
        {"17 unknown plant", 17, felder({u"Nix"}), box(3477, u"Nix")},
        {"17 empty name", 17, felder({u""}), box(3105, u"CKVXsolarApp::GetSolarAnlage")},
        // Reading gains.
        {"15 missing kind", 15, felder({u"Anlage1"}), parameterBox(2)},
        {"15 kind not a number", 15, felder({u"Anlage1", u"abc"}), parameterBox(2)},
        {"15 kind beyond 16 bits", 15, felder({u"Anlage1", u"65537"}), parameterBox(2)},
        {"15 kind 4", 15, felder({u"Anlage1", u"4"}), box(3162, u"CSolarAnlage2::GetSolarenGewinn")},
        {"15 kind 0", 15, felder({u"Anlage1", u"0"}), box(3162, u"CSolarAnlage2::GetSolarenGewinn")},
        {"15 unknown plant", 15, felder({u"Nix", u"1"}), box(3477, u"Nix")},
        // Writing gains.
        {"16 missing name", 16, u"Anlage1", parameterBox(1)},
        {"16 missing kind", 16, felder({u"Anlage1"}), parameterBox(2)},
        {"16 kind not a number", 16, felder({u"Anlage1", u"abc"}) + kLeereMonate, parameterBox(2)},
        {"16 kind beyond 16 bits is not wrapped to 1", 16, felder({u"Anlage1", u"65537"}) + kLeereMonate,
         parameterBox(2)},
        {"16 kind 4", 16, felder({u"Anlage1", u"4"}) + kLeereMonate,
         box(3162, u"CSolarAnlage2::GetSolarenGewinn")},
        {"16 eleven months", 16, felder({u"Anlage1", u"1"}) + felder(u"", 11), parameterBox(14)},
        {"16 a month that is not temperature#gain#", 16,
         felder({u"Anlage1", u"1", u"40.00#20.00#", u"abc#1#"}) + felder(u"", 10), parameterBox(4)},
        {"16 a month with one number", 16, felder({u"Anlage1", u"1", u"40.00#"}) + felder(u"", 11),
         parameterBox(3)},
        {"16 unknown plant", 16, felder({u"Nix", u"1"}) + kLeereMonate, box(3477, u"Nix")},
        // Saving.
        {"46 missing new name", 46, felder({u"Anlage1"}), parameterBox(2)},
        {"46 empty new name", 46, felder({u"Anlage1", u""}), box(3105, u"CSolarAnlage2::SaveAs")},
        {"46 unknown plant", 46, felder({u"Nix", u"Kopie"}), box(3477, u"Nix")},
        // Yields.
        {"32 missing temperature", 32, felder({u"Anlage1"}), parameterBox(2)},
        {"32 temperature not a number", 32, felder({u"Anlage1", u"warm"}), parameterBox(2)},
        {"32 temperature beyond 16 bits is not wrapped to 20", 32, felder({u"Anlage1", u"65556"}),
         parameterBox(2)},
        {"32 negative temperature", 32, felder({u"Anlage1", u"-5"}), parameterBox(2)},
        {"32 unknown plant", 32, felder({u"Nix", u"30"}), box(3477, u"Nix")},
        // Collector rows.
        {"39 missing name", 39, u"", parameterBox(1)},
        {"39 empty name", 39, felder({u""}), box(3105, u"CKVXsolarApp::GetKollektorErtragsZeilen")},
        {"40 missing name", 40, u"", parameterBox(1)},
        {"40 empty name", 40, felder({u"", zwanzig, vierzig}),
         box(3105, u"CKVXdatenProvider3::WriteKollektorErtrag(P1)")},
        {"40 last row without its separator", 40, felder({u"Kollektor A", zwanzig}) + vierzig,
         parameterBox(3)},
        {"40 a row value that is not a number", 40, felder({u"Kollektor A", zwanzig, zeile(u"40", u"abc")}),
         parameterBox(3)},
        {"40 a row with eleven values", 40, felder({u"Kollektor A", u"20#1#1#1#1#1#1#1#1#1#1#1#", vierzig}),
         parameterBox(2)},
        {"40 a row with id 0", 40, felder({u"Kollektor A", zwanzig, zeile(u"0", u"60")}),
         box(3101, u"CKollektorErtrag::CKollektorErtrag")},
        {"40 a negative yield", 40, felder({u"Kollektor A", zwanzig, zeile(u"40", u"-1")}),
         box(3101, u"CKollektorErtrag::CKollektorErtrag")},
        {"40 an id beyond 16 bits", 40, felder({u"Kollektor A", zwanzig, zeile(u"65576", u"60")}),
         parameterBox(3)},
        {"40 rows not ascending", 40, felder({u"Kollektor A", vierzig, zwanzig}), box(3105, u"Kollektor A")},
        {"40 two rows of one temperature", 40, felder({u"Kollektor A", zwanzig, zwanzig}),
         box(3105, u"Kollektor A")},
        {"40 one row", 40, felder({u"Kollektor A", zwanzig}), box(3527, u"Kollektor A")},
        {"40 a library collector", 40, felder({std::u16string(kTestKollektor), zwanzig, vierzig}),
         box(3103, kTestKollektor)},
        // The formulas; field 1 is the plant's name, read but not used.
        {"55 missing name", 55, u"", parameterBox(1)},
        {"55 missing table selector", 55, felder({u"Anlage1", u"45", u"0"}), parameterBox(4)},
        {"55 tilt not a number", 55, felder({u"Anlage1", u"steil", u"0", u"1"}), parameterBox(2)},
        {"55 tilt not a whole number", 55, felder({u"Anlage1", u"45.5", u"0", u"1"}), parameterBox(2)},
        {"55 azimuth beyond an int", 55, felder({u"Anlage1", u"45", u"2147483648", u"1"}), parameterBox(3)},
        {"56 missing b", 56, felder({u"Anlage1", u"1"}), parameterBox(3)},
        {"56 a not a number", 56, felder({u"Anlage1", u"nan", u"1"}), parameterBox(2)},
        {"56 b beyond a float", 56, felder({u"Anlage1", u"1", u"1e50"}), parameterBox(3)},
        {"56 b = 0", 56, felder({u"Anlage1", u"1", u"0"}), box(3105, u"CSolarBerechnung::KorrFaktorAU")},
        {"57 missing c", 57, felder({u"Anlage1", u"1", u"2"}), parameterBox(4)},
        {"57 c not a number", 57, felder({u"Anlage1", u"1", u"2", u"inf"}), parameterBox(4)},
        {"57 b = 0", 57, felder({u"Anlage1", u"1", u"0", u"40"}),
         box(3105, u"CSolarBerechnung::KorrFaktorTNH")},
        {"58 missing a", 58, felder({u"Anlage1"}), parameterBox(2)},
        {"58 a not a number", 58, felder({u"Anlage1", u"x", u"1", u"1"}), parameterBox(2)},
        {"58 c = 0", 58, felder({u"Anlage1", u"1", u"1", u"0"}),
         box(3105, u"CSolarBerechnung::KorrFaktorAS")},
        {"59 missing c", 59, felder({u"Anlage1", u"1", u"1"}), parameterBox(4)},
        {"59 b beyond a float", 59, felder({u"Anlage1", u"1", u"-1e40", u"1"}), parameterBox(3)},
        {"59 c = 0", 59, felder({u"Anlage1", u"1", u"1", u"0"}),
         box(3105, u"CSolarBerechnung::KollAnteilWw")},
    };
    // Eleven ascending rows: the eleventh is refused before the first is written.
    std::u16string elf = felder({u"Kollektor A"});
    // Ids 10 to 110 ascend, so the only thing that can be refused is the count: eleven rows, one
    // more than ten.
    for (int i = 1; i <= 11; ++i) {
        CKVXString id;
        id.Format(u"%i", i * 10);
        elf += felder({zeile(id.m_str, u"50")});
    }
    // P2 is the count check. The case also expects the disk to be untouched, so no earlier row may
    // be written.
    faelle.push_back({"40 eleven rows", 40, elf, box(3105, u"CKVXdatenProvider3::WriteKollektorErtrag(P2)")});
    return faelle;
}

TEST_F(SolarAppTest, BadInputGetsItsErrorAndWritesNothing)
{
    // Snapshots taken once: the user database and Anlage1's kind 1 gains. Every case must leave
    // both unchanged.
    const std::u16string vorher = gespeichert();
    const std::u16string gewinneVorher = rufe(15, felder({u"Anlage1", u"1"})).out;
    for (const FehlerFall& fall : FehlerFaelle()) {
        SCOPED_TRACE(fall.name);
        // Each case starts with no recorded boxes, so boxen() shows only this call's boxes.
        messages().reset();
        // A box is answered only when one is expected; cases without a box expect boxen() to stay
        // empty.
        if (!fall.box.empty())
            messages().answer(1);
        const Antwort a = rufe(fall.code, fall.in);
        // Every bad call answers 0, whatever the cause: a field that does not parse, a rule of the
        // plant or collector, or an unknown name.
        EXPECT_EQ(a.ergebnis, 0);
        EXPECT_EQ(a.out, fall.out);
        EXPECT_EQ(boxen(),
                  fall.box.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{fall.box});
        EXPECT_EQ(gespeichert(), vorher) << "nothing written";
        // Reading kind 1 again through code 15 shows that even a refused code 16 write left the
        // gains in memory as they were.
        EXPECT_EQ(rufe(15, felder({u"Anlage1", u"1"})).out, gewinneVorher) << "the plant in memory unchanged";
    }
}

TEST_F(SolarAppTest, SunshineHoursNeedNoInput)
{
    // Code 36 takes no input and answers twelve fixed monthly values.
    const Antwort a = rufe(36, u"");
    EXPECT_EQ(a.ergebnis, 1);
    EXPECT_EQ(a.out, felder({u"50", u"65", u"110", u"160", u"200", u"225", u"200", u"185", u"170", u"110",
                             u"40", u"45"}));
}

TEST_F(SolarAppTest, TheFormulasAnswerWithThreeDecimals)
{
    struct Row
    {
        const char* name;
        unsigned long code;
        std::u16string in;
        std::u16string out;
    };
    // Expected values from SolarBerechnung's tables. Tilt 45 at azimuth 0 is row 3, column 4 of
    // the first table: 1.0. Tilt 30 is row 2: 0.976 in the first table and 0.93 in the second.
    // Selectors 0 and -1 both pick the second table. For 57, a / b = 1 / 1000 = 0.001 falls in
    // class 2 (at least 0.0008, below 0.0025), and c = 40 lands on the level row that is all 1.0.
    const Row rows[] = {
        {"55 south at 45 degrees, first table", 55, felder({u"Anlage1", u"45", u"0", u"1"}),
         felder({u"1.000"})},
        {"55 30 degrees, first table", 55, felder({u"Anlage1", u"30", u"0", u"1"}), felder({u"0.976"})},
        {"55 30 degrees, selector 0: second table", 55, felder({u"Anlage1", u"30", u"0", u"0"}),
         felder({u"0.930"})},
        {"55 30 degrees, selector -1: second table", 55, felder({u"Anlage1", u"30", u"0", u"-1"}),
         felder({u"0.930"})},
        {"55 tilt 100 is out of range: -1", 55, felder({u"Anlage1", u"100", u"0", u"1"}),
         felder({u"-1.000"})},
        {"56 a = b: -2.73 - 0.6 * ln 1", 56, felder({u"Anlage1", u"2", u"2"}), felder({u"-2.730"})},
        {"57 c = 40 is 1 in every class", 57, felder({u"Anlage1", u"1", u"1000", u"40"}), felder({u"1.000"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Antwort a = rufe(row.code, row.in);
        // 1 marks success; each formula answers one field with three decimals.
        EXPECT_EQ(a.ergebnis, 1);
        EXPECT_EQ(a.out, row.out);
    }
}

TEST_F(SolarAppTest, ACollectorsYieldBetweenRowsThroughCode32)
{
    // "Kollektor A": 20 °C 100, 40 °C 60 (month 5: 12.34) kWh/m². At 30 °C
    // the mean, 80.0, and in month 5 (100 + 12.34) / 2 = 56.17, shown 56.2.
    std::u16string erwartet = felder(u"80.0", 5) + felder({u"56.2"}) + felder(u"80.0", 6);
    // Yields come back as twelve fields, one per month, each with one decimal.
    EXPECT_EQ(rufe(32, felder({u"Anlage1", u"30"})).out, erwartet);
    EXPECT_EQ(rufe(32, felder({u"Anlage1", u"0"})).out, felder(u"0.0", 12));
    // At 100 °C along the rows 40 and 60: 30 - 1.5 * 40 = -30, which gives
    // nothing; month 5 rises: 30 + (30 - 12.34) / 20 * 40 = 65.32.
    EXPECT_EQ(rufe(32, felder({u"Anlage1", u"100"})).out,
              felder(u"0.0", 5) + felder({u"65.3"}) + felder(u"0.0", 6));
}

TEST_F(SolarAppTest, CollectorRowsTravelAsStoredAndComeBackUnchanged)
{
    // A collector with the name factor: its rows travel without it, with the
    // decimals they are stored with.
    const Antwort gelesen = rufe(39, felder({u"Kollektor Warszawa"}));
    ASSERT_EQ(gelesen.ergebnis, 1);
    const std::u16string erwartet = felder({u"20"}) + felder(u"100", 12) + felder({u"40"}) +
                                    felder(u"60", 5) + felder({u"12.34"}) + felder(u"60", 6) +
                                    felder({u"60"}) + felder(u"30", 12);
    EXPECT_EQ(gelesen.out, erwartet);

    // The host turns each 13 fields into one row text and writes them back.
    std::u16string rest = gelesen.out;
    std::vector<std::u16string> feld;
    // Splits on the three-character separator and erases through it each round. Because the answer
    // ends with the separator, every field is taken and nothing is left over.
    for (std::size_t pos; (pos = rest.find(u"§#§")) != std::u16string::npos; rest.erase(0, pos + 3))
        feld.push_back(rest.substr(0, pos));
    std::u16string in = felder({u"Kollektor Warszawa"});
    // 39 fields give three rows; each row's 13 fields are joined with "#" into the text form that
    // code 40 reads.
    for (std::size_t z = 0; z < feld.size() / 13; ++z) {
        std::u16string text;
        for (std::size_t i = 0; i < 13; ++i)
            text += feld[z * 13 + i] + u"#";
        in += felder({text});
    }
    // Answer 1 shows that code 40 accepted the rows exactly as code 39 sent them, decimals
    // included.
    ASSERT_EQ(rufe(40, in).ergebnis, 1);
    // KollErtrag1 is the second row, 40 °C, with 12.34 kept as written rather than multiplied by
    // 0.926.
    EXPECT_EQ(files().readFromDisk(u"Kollektor Warszawa", u"KollErtrag1"),
              u"40#60#60#60#60#60#12.34#60#60#60#60#60#60#");
    // Reading again gives the same fields, so the write-back did not apply the name factor to the
    // stored rows.
    EXPECT_EQ(rufe(39, felder({u"Kollektor Warszawa"})).out, erwartet) << "the collector did not shrink";
}

TEST_F(SolarAppTest, WritingRowsReplacesAllRowsAndReloadsThePlantsCollector)
{
    // Two rows replace the three that Kollektor A held (20, 40 and 60 °C).
    ASSERT_EQ(rufe(40, felder({u"Kollektor A", zeile(u"10", u"90"), zeile(u"50", u"50")})).ergebnis, 1);
    EXPECT_EQ(files().readFromDisk(u"Kollektor A", u"KollErtrag0"), zeile(u"10", u"90"));
    EXPECT_EQ(files().readFromDisk(u"Kollektor A", u"KollErtrag1"), zeile(u"50", u"50"));
    // readFromDisk answers <missing> for an absent key, so the old third row is gone rather than
    // left behind.
    EXPECT_EQ(files().readFromDisk(u"Kollektor A", u"KollErtrag2"), u"<missing>") << "the third row removed";
    // Anlage1 uses Kollektor A: at 30 °C now the mean of 90 and 50.
    EXPECT_EQ(rufe(32, felder({u"Anlage1", u"30"})).out, felder(u"70.0", 12));
}

// On a full disk neither a collector's rows nor a plant's gains are stored:
// the store's one message says which file and why, the plug-in adds none, and
// the file keeps its bytes.
TEST_F(SolarAppTest, WhatCannotBeWrittenIsOneMessageAndChangesNoByte)
{
    // Two writes of valid input: collector rows through code 40, and Anlage1's kind 2 gains
    // through code 16, each month given as a temperature and a gain.
    const struct
    {
        const char* name;
        unsigned long code;
        std::u16string ein;
    } rows[] = {
        {"a collector's rows", 40, felder({u"Kollektor A", zeile(u"10", u"90"), zeile(u"50", u"50")})},
        {"a plant's gains", 16, felder({u"Anlage1", u"2"}) + felder(u"36.50#31.25#", 12)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The user database file, compared as raw bytes before and after the call.
        const std::filesystem::path datei(files().userDatabasePath().m_str);
        const std::string vorher = testing_support::dateiBytes(datei);
        messages().reset();
        messages().answerAllWithDefault();
        Antwort antwort;
        {
            // The size limit lives only inside this block, so the file is read back after the
            // limit is lifted.
            const testing_support::FileSizeLimit voll(16);
            antwort = rufe(row.code, row.ein);
        }
        EXPECT_EQ(antwort.ergebnis, 0);
        // 7002 is the only message id recorded; the plug-in adds no box of its own.
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7002});
        EXPECT_EQ(testing_support::dateiBytes(datei), vorher);
    }
}

TEST_F(SolarAppTest, InitialisingACollectorChecksItsRows)
{
    // Kollektor A has rows of its own, so initialising it raises no box and answers 1.
    EXPECT_EQ(rufe(49, felder({u"Kollektor A"})).ergebnis, 1);
    // Queued for the box that the next call raises.
    messages().answer(1);
    // No rows of its own: the test collector stands in, after the message.
    EXPECT_EQ(rufe(49, felder({u"Anlage1"})).ergebnis, 1);
    // 3583 names the object whose rows could not be used, Anlage1.
    EXPECT_EQ(boxen(), std::vector<std::u16string>{box(3583, u"Anlage1")});
}

TEST_F(SolarAppTest, TheMasterDataListsComeFromTheDataFiles)
{
    // Selector 1 of code 13. The contents depend on the data files, so only the field form is
    // checked.
    const Antwort a = rufe(13, felder({u"1"}));
    EXPECT_EQ(a.ergebnis, 1);
    // Whatever the lists hold, each name is one field.
    EXPECT_TRUE(a.out.empty() || a.out.ends_with(u"§#§"));
}

TEST_F(SolarAppTest, TheValueExchangeReadsPlantAndCollectorValues)
{
    struct Row
    {
        const char* name;
        std::u16string_view objekt;
        TOrbentaDatenID id;
        CKVXVariant erwartet;
    };
    // Values are read from both kinds of object by name: a plant's collector name and float area,
    // and a collector's unsigned tilt and int kind.
    const Row rows[] = {
        {"a plant's collector", u"Anlage1", idSolKollBez, CKVXVariant(u"Kollektor A")},
        {"a plant's area", u"Anlage1", idKFlaeche, CKVXVariant(10.0f)},
        {"a collector's tilt", u"Kollektor A", idDatenKNeigung, CKVXVariant(40u)},
        {"a collector's kind", u"Kollektor A", idKollektorTyp, CKVXVariant(1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const platform::AutomationVariant in = platform::AutomationVariant::ofText(felder({row.objekt}));
        CKVXVariant wert;
        // RufeGetWert answers 1 when the object and the value were found.
        ASSERT_EQ(RufeGetWert(&app(), &in, row.id, &wert), 1);
        // The type is printed on failure because the expected values differ in type: string,
        // float, unsigned and int.
        EXPECT_TRUE(wert == row.erwartet) << "type " << wert.GetKVXType();
    }

    // An unknown plant: the box, a cleared value, and 0.
    messages().answer(1);
    const platform::AutomationVariant nix = platform::AutomationVariant::ofText(felder({u"Nix"}));
    // Starts out non-empty so the check below can see that the failed read cleared it.
    CKVXVariant wert(5);
    // An unknown plant makes the read answer 0 after its box.
    EXPECT_EQ(RufeGetWert(&app(), &nix, idKFlaeche, &wert), 0);
    EXPECT_TRUE(wert.IsEmptyVal());
    EXPECT_EQ(boxen(), std::vector<std::u16string>{box(3477, u"Nix")});
}

TEST_F(SolarAppTest, TheValueExchangeStoresValues)
{
    const platform::AutomationVariant in = platform::AutomationVariant::ofText(felder({u"Kollektor A"}));
    const CKVXVariant neigung(35u);
    // Persist flag 1: the new tilt reaches the data file at once, as the disk read shows.
    ASSERT_EQ(RufeSetWert(&app(), &in, idDatenKNeigung, &neigung, 1), 1);
    EXPECT_EQ(files().readFromDisk(u"Kollektor A", u"DatenKNeigung"), u"35");

    messages().answer(1);
    // An empty object name is refused with 3105 naming CKVXsolarApp::SetWert, and the call answers
    // 0.
    const platform::AutomationVariant leer = platform::AutomationVariant::ofText(felder({u""}));
    EXPECT_EQ(RufeSetWert(&app(), &leer, idDatenKNeigung, &neigung, 1), 0);
    EXPECT_EQ(boxen(), std::vector<std::u16string>{box(3105, u"CKVXsolarApp::SetWert")});
}

} // namespace

} // namespace KVXsolarApp_test
