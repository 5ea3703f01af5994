// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/pv/PvApp.h"

#include "platform/os/resource_library.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace PvApp_test {

using platform::AutomationVariant;
using testing_support::messages;

namespace {

// Two roofs of one house: "Dach Süd" with a gap in its household yields
// (month 3 stored empty), "Dach Ost" without any yields.
constexpr std::u16string_view kDatenbank = u"[Dach Süd]\n"
                                           u"PVLeistung=5\n"
                                           u"PVNeigung=30\n"
                                           u"PVAusrichtung=0\n"
                                           u"PvGewinnHH0=1.00#10.00#\n"
                                           u"PvGewinnHH1=2.00#20.00#\n"
                                           u"PvGewinnHH2=3.00#30.00#\n"
                                           u"PvGewinnHH3=\n"
                                           u"PvGewinnHH4=5.00#50.00#\n"
                                           u"PvGewinnHH5=6.00#60.00#\n"
                                           u"PvGewinnHH6=7.00#70.00#\n"
                                           u"PvGewinnHH7=8.00#80.00#\n"
                                           u"PvGewinnHH8=9.00#90.00#\n"
                                           u"PvGewinnHH9=10.00#100.00#\n"
                                           u"PvGewinnHH10=11.00#110.00#\n"
                                           u"PvGewinnHH11=12.00#120.00#\n"
                                           u"PvGewinnWP0=1.50#15.00#\n"
                                           u"[Dach Ost]\n"
                                           u"PVLeistung=3\n"
                                           u"PVNeigung=35\n"
                                           u"PVAusrichtung=-90\n"
                                           u"[KollektorenPv]\n"
                                           u"KollPv0=Mono 300\n"
                                           u"KollPv1=Poly 250\n";
// The library file holds a version header and one plant, "Mono_(bib)", with a single household
// month. It is used by the library-plant and restart tests.
constexpr std::u16string_view kBibliothek = u"[BiboInfo]\nVersion=3.00\n"
                                            u"[Mono_(bib)]\nPVLeistung=1\nPvGewinnHH0=0.00#80.00#\n";

// The household yields of "Dach Süd" as code 1407 answers them.
const std::u16string kSuedHaushalt = u"1.00#10.00#§#§2.00#20.00#§#§3.00#30.00#§#§§#§5.00#50.00#§#§"
                                     u"6.00#60.00#§#§7.00#70.00#§#§8.00#80.00#§#§9.00#90.00#§#§"
                                     u"10.00#100.00#§#§11.00#110.00#§#§12.00#120.00#§#§";

// This is one dispatcher call's return code together with its answer text.
struct Antwort
{
    int ergebnis;
    std::u16string out;
};

Antwort Rufe(CKVXpvApp& app, unsigned long code, std::u16string_view in)
{
    // The input is wrapped as a text variant. The answer starts as empty text, so a failed call
    // can be checked for an untouched empty answer.
    const AutomationVariant ein = AutomationVariant::ofText(std::u16string(in));
    AutomationVariant aus = AutomationVariant::ofText(u"");
    const int ergebnis = RufeFunktion(&app, code, &ein, &aus);
    return {ergebnis, aus.text};
}

std::u16string Handle()
{
    // The current resource library handle is written in text form, as the field that code 1396
    // expects.
    CKVXString text;
    AddParamULong(platform::currentResourceLibraryHandle(), text);
    return text.m_str;
}

// The fields after the head, each followed by the separator.
std::u16string Felder(std::u16string kopf, const std::vector<std::u16string>& felder)
{
    // Each field gets its own separator, including the last one. For example, {"a","b"} after
    // "x§#§" gives "x§#§a§#§b§#§".
    for (const auto& feld : felder)
        kopf += feld + u"§#§";
    return kopf;
}

// n empty fields.
std::u16string Leer(int n)
{
    std::u16string text;
    // n separators in a row, standing for n empty months.
    for (int i = 0; i < n; ++i)
        text += u"§#§";
    return text;
}

class PvAppTest : public ::testing::Test
{
protected:
    void Initialisiere(CKVXpvApp& a)
    {
        // Code 1396 must come first. Both roofs are then loaded by code 1398, so the map holds two
        // plants.
        ASSERT_EQ(Rufe(a, 1396, Handle()).ergebnis, 1);
        ASSERT_EQ(Rufe(a, 1398, u"Dach Süd§#§").ergebnis, 1);
        ASSERT_EQ(Rufe(a, 1398, u"Dach Ost§#§").ergebnis, 1);
    }
    // The user database as the store holds it now, written out.
    std::u16string Gespeichert()
    {
        // Persisting first makes every change held by the store show up in the text that is
        // compared.
        CKVXdatenProvider::get().persist();
        return testing_support::textOnDisk(std::filesystem::path(dateien.userDatabasePath().m_str));
    }

    // Declared before app, the data files exist before the app is built and outlive it.
    testing_support::DataFiles dateien{kDatenbank, kBibliothek};
    CKVXpvApp app;
};

TEST_F(PvAppTest, ReadsEveryMonthOfAPlantAlsoAfterAGap)
{
    Initialisiere(app);
    // Kind 9 is the household. Month 3 is stored empty, so its place in the answer is a bare
    // separator, and months 4 to 11 still follow.
    const Antwort haushalt = Rufe(app, 1407, u"Dach Süd§#§9§#§");
    EXPECT_EQ(haushalt.ergebnis, 1);
    EXPECT_EQ(haushalt.out, kSuedHaushalt) << "the months after the empty one are loaded too";
    const Antwort waermepumpe = Rufe(app, 1407, u"Dach Süd§#§10§#§");
    EXPECT_EQ(waermepumpe.ergebnis, 1);
    // Only WP0 is stored. The eleven months after it come back as empty fields.
    EXPECT_EQ(waermepumpe.out, u"1.50#15.00#§#§" + Leer(11));
    EXPECT_TRUE(messages().records().empty());
}

// Calls that would all succeed after initialisation: the not-initialised
// text, no box, nothing written.
TEST_F(PvAppTest, CodesBeforeInitialisationGetTheNotInitialisedText)
{
    struct Row
    {
        unsigned long code;
        std::u16string in;
    };
    // The list includes 9999. Before initialisation even an unknown code gets the not-initialised
    // text, not the unknown-function one.
    const Row rows[] = {
        {1398, u"Dach Süd§#§"},
        {1399, u"Dach Süd§#§Dach Kopie§#§"},
        {1400, u"0§#§"},
        {1407, u"Dach Süd§#§9§#§"},
        {1408, Felder(u"Dach Süd§#§9§#§", std::vector<std::u16string>(12, u"1.00#2.00#"))},
        {1409, u"Dach Süd§#§30§#§0§#§"},
        {9999, u""},
    };
    // The store is written out once as the baseline for comparing at the end.
    const std::u16string gespeichert = Gespeichert();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        const Antwort vorher = Rufe(app, row.code, row.in);
        EXPECT_EQ(vorher.ergebnis, 0);
        EXPECT_EQ(vorher.out, u"Moduł fotowoltaiki nie został zainicjowany!");
    }
    EXPECT_EQ(Gespeichert(), gespeichert);
    EXPECT_TRUE(messages().records().empty());
}

// Without a handle, with a word or with a number beyond 32 bits there is no
// handle of the program's language library: the plug-in stays uninitialised.
TEST_F(PvAppTest, InitialisationRefusesAMissingOrUnusableHandle)
{
    struct Init
    {
        const char* name;
        std::u16string in;
        std::u16string out;
        std::u16string box;
    };
    // A missing field or an out-of-range number opens a parameter box. A word or 0 is answered
    // with the null-parameter text and no box.
    const Init inits[] = {
        {"without its field", u"", u"", u"Błąd parametru 1!\r\nModuł fotowoltaiki"},
        {"with a word", u"Handle§#§", u"NULL - Parameter", u""},
        {"with 0", u"0§#§", u"NULL - Parameter", u""},
        {"beyond 32 bits", u"4294967296§#§", u"", u"Błąd parametru 1!\r\nModuł fotowoltaiki"},
    };
    for (const Init& init : inits) {
        SCOPED_TRACE(init.name);
        const std::size_t boxen = messages().records().size();
        // A box is answered only when one is expected, so a box that appears unexpectedly is
        // caught by the count below.
        if (!init.box.empty())
            messages().answer(1);
        const Antwort a = Rufe(app, 1396, init.in);
        EXPECT_EQ(a.ergebnis, 0);
        EXPECT_EQ(a.out, init.out);
        // The box count grows by exactly one where a box is expected and otherwise stays the same.
        ASSERT_EQ(messages().records().size(), boxen + (init.box.empty() ? 0 : 1));
        if (!init.box.empty()) {
            EXPECT_EQ(messages().records().back().text, init.box);
        }
        EXPECT_FALSE(app.IstInitialisiert());
    }
    // A valid handle still initialises after all the refused attempts.
    const Antwort init = Rufe(app, 1396, Handle());
    EXPECT_EQ(init.ergebnis, 1);
    EXPECT_EQ(init.out, u"");
    EXPECT_TRUE(app.IstInitialisiert());
}

TEST_F(PvAppTest, UnknownCodesGetTheirTextWithoutABox)
{
    ASSERT_EQ(Rufe(app, 1396, Handle()).ergebnis, 1);
    // These include codes inside the range 1396 to 1409 that have no case, plus codes beyond it.
    for (const unsigned long code :
         {1397ul, 1401ul, 1402ul, 1403ul, 1404ul, 1405ul, 1406ul, 1410ul, 9999ul}) {
        SCOPED_TRACE(code);
        // The input is a valid plant and kind, so only the code decides the outcome.
        const Antwort unbekannt = Rufe(app, code, u"Dach Süd§#§9§#§");
        EXPECT_EQ(unbekannt.ergebnis, 0);
        CKVXString erwartet;
        erwartet.Format(u"Funkcja nr %li jest nieznana w module fotowoltaiki!", static_cast<long>(code));
        EXPECT_EQ(unbekannt.out, erwartet.m_str);
    }
    EXPECT_TRUE(messages().records().empty());
}

// Every code with a missing field, a word where a number belongs, a value out
// of range and an unknown plant: the error box with the text the code raises,
// result 0, an empty answer, and nothing written (the store is written out
// after each call and compared).
TEST_F(PvAppTest, BadInputGetsTheCodesErrorAndWritesNothing)
{
    Initialisiere(app);
    // Twelve months make a complete code 1408. Eleven leave the last month's field missing.
    const std::vector<std::u16string> zwoelf(12, u"4.00#40.00#");
    const std::vector<std::u16string> elf(11, u"4.00#40.00#");
    // The number is built from a single digit, so it is right only for fields 1 to 9. Field 14 is
    // written out in its row.
    const auto parameter = [](int n) {
        return u"Błąd parametru " + std::u16string(1, static_cast<char16_t>(u'0' + n)) +
               u"!\r\nModuł fotowoltaiki";
    };
    const std::u16string daten = u"Brak wymaganych danych lub dane są błędne\n(";
    const std::u16string unbekannt = u"Nieznana instalacja fotowoltaiczna\n(Nix)";
    const std::u16string konstante = u"Nieprawidłowa stała wyboru\n(";
    struct Row
    {
        const char* name;
        unsigned long code;
        std::u16string in;
        std::u16string box;
    };
    // Code 1407 without a kind is a field-2 error, while code 1408 without one is 3162, because
    // 1408 treats a missing kind as kind 0.
    const Row rows[] = {
        {"1398 without its field", 1398, u"", parameter(1)},
        {"1398 with an empty name", 1398, u"§#§", daten + u"CKVXpvApp::InitPvAnlage)"},
        {"1399 without the new name", 1399, u"Dach Süd§#§", parameter(2)},
        {"1399 for an unknown plant", 1399, u"Nix§#§Neu§#§", unbekannt},
        {"1399 with an empty new name", 1399, u"Dach Süd§#§§#§", daten + u"CPvAnlage::SaveAs)"},
        {"1399 under a library name", 1399, u"Dach Süd§#§Kopie_(bib)§#§",
         u"Błąd podczas zapisywania elementu\n(Kopie_(bib))"},
        {"1400 without its field", 1400, u"", parameter(1)},
        {"1400 with a word", 1400, u"alle§#§", parameter(1)},
        {"1400 with a negative selector", 1400, u"-1§#§", parameter(1)},
        {"1400 beyond 32 bits", 1400, u"4294967296§#§", parameter(1)},
        {"1407 without the kind", 1407, u"Dach Süd§#§", parameter(2)},
        {"1407 with a word for the kind", 1407, u"Dach Süd§#§neun§#§", parameter(2)},
        {"1407 with kind 11", 1407, u"Dach Süd§#§11§#§", konstante + u"CPvAnlage::GetPvGewinn)"},
        {"1407 for an unknown plant", 1407, u"Nix§#§9§#§", unbekannt},
        {"1407 with an empty name", 1407, u"§#§9§#§", daten + u"CKVXpvApp::GetPvAnlage)"},
        {"1408 without the kind", 1408, u"Dach Süd§#§", konstante + u"CPvAnlage::SetPvGewinn)"},
        {"1408 with a word for the kind", 1408, Felder(u"Dach Süd§#§neun§#§", zwoelf), parameter(2)},
        {"1408 with kind 11", 1408, Felder(u"Dach Süd§#§11§#§", zwoelf),
         konstante + u"CPvAnlage::SetPvGewinn)"},
        {"1408 with eleven months", 1408, Felder(u"Dach Süd§#§9§#§", elf),
         u"Błąd parametru 14!\r\nModuł fotowoltaiki"},
        {"1408 for an unknown plant", 1408, Felder(u"Nix§#§9§#§", zwoelf), unbekannt},
        {"1409 without the azimuth", 1409, u"Dach Süd§#§30§#§", parameter(3)},
        {"1409 with a word for the tilt", 1409, u"Dach Süd§#§steil§#§0§#§", parameter(2)},
        {"1409 with a tilt beyond 32 bits", 1409, u"Dach Süd§#§99999999999§#§0§#§", parameter(2)},
        {"1409 with text after the azimuth", 1409, u"Dach Süd§#§30§#§0 Grad§#§", parameter(3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The store is written out before each call, so each row is compared against its own
        // baseline.
        const std::u16string vorher = Gespeichert();
        const std::size_t boxen = messages().records().size();
        // The expected box is answered with 1.
        messages().answer(1);
        const Antwort a = Rufe(app, row.code, row.in);
        EXPECT_EQ(a.ergebnis, 0);
        EXPECT_EQ(a.out, u"");
        ASSERT_EQ(messages().records().size(), boxen + 1);
        EXPECT_EQ(messages().records().back().text, row.box);
        EXPECT_EQ(Gespeichert(), vorher);
    }
    // None of the rejected calls, including the refused 1408 ones, changed the yields held in
    // memory.
    EXPECT_EQ(Rufe(app, 1407, u"Dach Süd§#§9§#§").out, kSuedHaushalt) << "the plant kept its yields";
}

TEST_F(PvAppTest, YieldsSetByTheProgramAreStoredAndReturned)
{
    Initialisiere(app);
    // Month 2 without entry (an empty field), month 5 a field without "#".
    std::vector<std::u16string> monate;
    // Month m becomes "1d.5#2d#" with d = m % 10. For example, m = 0 gives "10.5#20#" and m = 11
    // gives "11.5#21#".
    for (int m = 0; m < 12; ++m)
        monate.push_back(std::u16string(u"1") + static_cast<char16_t>(u'0' + m % 10) + u".5#2" +
                         static_cast<char16_t>(u'0' + m % 10) + u"#");
    monate[2] = u"";
    monate[5] = u"kaputt";
    // Kind 10 is set on "Dach Ost", which had no yields stored.
    const Antwort setzen = Rufe(app, 1408, Felder(u"Dach Ost§#§10§#§", monate));
    ASSERT_EQ(setzen.ergebnis, 1);
    EXPECT_EQ(setzen.out, u"");

    const Antwort lesen = Rufe(app, 1407, u"Dach Ost§#§10§#§");
    EXPECT_EQ(lesen.ergebnis, 1);
    std::vector<std::u16string> erwartet;
    for (int m = 0; m < 12; ++m)
        erwartet.push_back(std::u16string(u"1") + static_cast<char16_t>(u'0' + m % 10) + u".50#2" +
                           static_cast<char16_t>(u'0' + m % 10) + u".00#");
    erwartet[2] = u"";
    // A field without "#" is kept as a month without entry and comes back empty.
    erwartet[5] = u"";
    EXPECT_EQ(lesen.out, Felder(u"", erwartet));

    // Written at once, all twelve keys, a month without entry as an empty value.
    EXPECT_EQ(dateien.readFromDisk(u"Dach Ost", u"PvGewinnWP0"), u"10.50#20.00#");
    EXPECT_EQ(dateien.readFromDisk(u"Dach Ost", u"PvGewinnWP2"), u"");
    EXPECT_EQ(dateien.readFromDisk(u"Dach Ost", u"PvGewinnWP11"), u"11.50#21.00#");
    // "<missing>" is what readFromDisk answers for a key that is absent from the file.
    EXPECT_EQ(dateien.readFromDisk(u"Dach Ost", u"PvGewinnHH0"), u"<missing>")
        << "the other kind is untouched";
    EXPECT_TRUE(messages().records().empty());
}

// On a full disk the yields are not stored: the store's one message says which
// file and why, the plug-in adds none, and the file keeps its bytes.
TEST_F(PvAppTest, YieldsThatCannotBeWrittenAreOneMessageAndChangeNoByte)
{
    Initialisiere(app);
    const std::filesystem::path datei(dateien.userDatabasePath().m_str);
    // The file's bytes are taken before the call, to prove afterwards that nothing changed.
    const std::string vorher = testing_support::dateiBytes(datei);
    messages().reset();
    // Every box gets its default answer, so the store's message does not block the test.
    messages().answerAllWithDefault();
    Antwort setzen;
    {
        // The size limit holds only for this one call and ends with the scope.
        const testing_support::FileSizeLimit voll(16);
        setzen = Rufe(app, 1408, Felder(u"Dach Ost§#§10§#§", std::vector<std::u16string>(12, u"1.00#2.00#")));
    }
    // The save throws, SetPvGewinne puts the old months back, and the call returns 0.
    EXPECT_EQ(setzen.ergebnis, 0);
    // The store's message is the only one. The plug-in adds no box of its own.
    EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7002});
    EXPECT_EQ(testing_support::dateiBytes(datei), vorher);
}

// Every code 1398 fills a known plant anew from the data files.
TEST_F(PvAppTest, InitialisingAKnownPlantAgainReloadsItsYields)
{
    Initialisiere(app);
    // The store is changed directly with persist 0, behind the plug-in's back. Month 0 gets a new
    // value and month 1 becomes empty.
    ASSERT_TRUE(IGlobal::WriteIniString(CKVXString(u"Dach Süd"), CKVXString(u"PvGewinnHH0"),
                                        CKVXString(u"9.00#99.00#"), 0));
    ASSERT_TRUE(
        IGlobal::WriteIniString(CKVXString(u"Dach Süd"), CKVXString(u"PvGewinnHH1"), CKVXString(), 0));
    // The plant still answers from its records in memory.
    EXPECT_EQ(Rufe(app, 1407, u"Dach Süd§#§9§#§").out, kSuedHaushalt) << "not before the next code 1398";
    ASSERT_EQ(Rufe(app, 1398, u"Dach Süd§#§").ergebnis, 1);
    std::u16string erwartet = kSuedHaushalt;
    // Everything before month 2 is replaced by the new month 0 and an empty month 1.
    erwartet.replace(0, erwartet.find(u"3.00#"), u"9.00#99.00#§#§§#§");
    EXPECT_EQ(Rufe(app, 1407, u"Dach Süd§#§9§#§").out, erwartet);
    EXPECT_TRUE(messages().records().empty());
}

// The library's plant gets no section in the user database, for its values as
// for its yields: the program may still hand it yields, which it keeps.
TEST_F(PvAppTest, YieldsOfALibraryPlantStayInThePlugInAlone)
{
    Initialisiere(app);
    // The library plant is found by code 1398 even though the user database has no section for it.
    ASSERT_EQ(Rufe(app, 1398, u"Mono_(bib)§#§").ergebnis, 1);
    EXPECT_EQ(Rufe(app, 1407, u"Mono_(bib)§#§9§#§").out, u"0.00#80.00#§#§" + Leer(11));
    const std::u16string vorher = Gespeichert();
    const std::vector<std::u16string> monate(12, u"1.00#90.00#");
    // The save is refused silently. The call still returns 1, and the written-out store stays the
    // same.
    const Antwort setzen = Rufe(app, 1408, Felder(u"Mono_(bib)§#§9§#§", monate));
    EXPECT_EQ(setzen.ergebnis, 1);
    EXPECT_EQ(Gespeichert(), vorher);
    // The months sent are kept in the plug-in's record in memory.
    EXPECT_EQ(Rufe(app, 1407, u"Mono_(bib)§#§9§#§").out, Felder(u"", monate));
    EXPECT_TRUE(messages().records().empty());
}

// A record with a gap, saved and read back by a new start of the program: all
// months come back as they were written.
TEST(PvGewinneNeuerStart, AGapLosesNoMonthOnTheNextLoad)
{
    const testing_support::TempDir ordner;
    // The temp folder gets a data file with one plant, "Leer", that has no yields, and a library
    // file.
    ordner.write("muldrexpol.dat", testing_support::storedText(u"[Leer]\nPVLeistung=4\n"));
    ordner.write("muldrexpol.bib", testing_support::storedText(kBibliothek));
    testing_support::SharedLibrary bibliothek;
    // This points IGlobal at the temp files. It runs again after the restart so the second app
    // sees the same files.
    const auto oeffne = [&] {
        IGlobal::SetDatenDatei(
            CKVXString(std::u16string_view((ordner.path() / "muldrexpol.dat").u16string())));
        IGlobal::SetDatenDir(CKVXString(std::u16string_view(ordner.path().u16string())));
        IGlobal::SetBiboDatei(CKVXString(std::u16string_view((ordner.path() / "muldrexpol.bib").u16string())),
                              0);
    };
    // Nine of the twelve months are empty, and month 4 is negative.
    std::vector<std::u16string> monate(12, u"");
    monate[0] = u"1.00#5.00#";
    monate[4] = u"-2.00#-1.50#";
    monate[11] = u"3.25#7.75#";
    const std::u16string gesendet = Felder(u"", monate);

    oeffne();
    {
        // The first app is destroyed at the end of this scope, before the restart.
        CKVXpvApp erster;
        ASSERT_EQ(Rufe(erster, 1396, Handle()).ergebnis, 1);
        ASSERT_EQ(Rufe(erster, 1398, u"Leer§#§").ergebnis, 1);
        ASSERT_EQ(Rufe(erster, 1408, u"Leer§#§9§#§" + gesendet).ergebnis, 1);
    }
    // The library is restarted between the two apps, after which the paths are set again.
    bibliothek.restart();
    oeffne();
    CKVXpvApp zweiter;
    ASSERT_EQ(Rufe(zweiter, 1396, Handle()).ergebnis, 1);
    ASSERT_EQ(Rufe(zweiter, 1398, u"Leer§#§").ergebnis, 1);
    const Antwort gelesen = Rufe(zweiter, 1407, u"Leer§#§9§#§");
    EXPECT_EQ(gelesen.ergebnis, 1);
    // The second app must read back exactly the text that was sent, gaps included.
    EXPECT_EQ(gelesen.out, gesendet);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(PvAppTest, SaveAsWritesACopyAndThePlantKeepsItsName)
{
    Initialisiere(app);
    // The copy "Dach Kopie" gets all values and both records.
    const Antwort kopie = Rufe(app, 1399, u"Dach Süd§#§Dach Kopie§#§");
    EXPECT_EQ(kopie.ergebnis, 1);
    EXPECT_EQ(kopie.out, u"");
    EXPECT_EQ(dateien.readFromDisk(u"Dach Kopie", u"PVNeigung"), u"30");
    EXPECT_EQ(dateien.readFromDisk(u"Dach Kopie", u"PVAusrichtung"), u"0");
    EXPECT_EQ(dateien.readFromDisk(u"Dach Kopie", u"PvGewinnHH4"), u"5.00#50.00#");
    // The gap in month 3 is copied as an empty value. WP11 is empty because only WP0 existed.
    EXPECT_EQ(dateien.readFromDisk(u"Dach Kopie", u"PvGewinnHH3"), u"");
    EXPECT_EQ(dateien.readFromDisk(u"Dach Kopie", u"PvGewinnWP0"), u"1.50#15.00#");
    EXPECT_EQ(dateien.readFromDisk(u"Dach Kopie", u"PvGewinnWP11"), u"");
    // The original plant keeps its name and its yields.
    EXPECT_EQ(Rufe(app, 1407, u"Dach Süd§#§9§#§").out, kSuedHaushalt);
    EXPECT_EQ(Rufe(app, 1398, u"Dach Kopie§#§").ergebnis, 1);
    // Loaded anew by code 1398, the copy answers the same yields as the original.
    EXPECT_EQ(Rufe(app, 1407, u"Dach Kopie§#§9§#§").out, kSuedHaushalt);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(PvAppTest, ModuleNamesOfTheMasterData)
{
    Initialisiere(app);
    // Selector 0 and selector 1 answer the same two names from this data.
    for (const char16_t* auswahl : {u"0§#§", u"1§#§"}) {
        const Antwort namen = Rufe(app, 1400, auswahl);
        EXPECT_EQ(namen.ergebnis, 1);
        EXPECT_EQ(namen.out, u"Mono 300§#§Poly 250§#§");
    }
    EXPECT_TRUE(messages().records().empty());
}

// The factor that the program multiplies into a plant's yield: a south roof
// reaches the full yield, an east roof (azimuth -90 counts as -80) at 35
// degrees a third of the way from 0.87 (30 degrees) to 0.83 (45 degrees).
TEST_F(PvAppTest, OrientationFactorOfASouthAndAnEastRoof)
{
    Initialisiere(app);
    struct Row
    {
        const char* name;
        std::u16string in;
        std::u16string out;
    };
    // With tilt 7 and azimuth 0, the factor lies 7/15 of the way from 0.90 to 0.95, which is
    // 0.92333 and is answered as "0.923".
    const Row rows[] = {
        {"south roof", u"Dach Süd§#§30§#§0§#§", u"1.000§#§"},
        {"east roof", u"Dach Ost§#§35§#§-90§#§", u"0.857§#§"},
        {"the name is not looked at", u"Nix§#§7§#§0§#§", u"0.923§#§"},
        {"tilt out of range", u"Dach Süd§#§95§#§0§#§", u"-1.000§#§"},
        {"azimuth out of range", u"Dach Süd§#§30§#§-91§#§", u"-1.000§#§"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Antwort a = Rufe(app, 1409, row.in);
        EXPECT_EQ(a.ergebnis, 1);
        EXPECT_EQ(a.out, row.out);
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(PvAppTest, TheValueExchangeChecksThePlantNameAndChangesNothing)
{
    const AutomationVariant mitName = AutomationVariant::ofText(u"Dach Süd§#§");
    const AutomationVariant ohneName = AutomationVariant::ofText(u"");
    CKVXVariant wert(CKVXString(u"Mono 300"));
    // The getter and setter answer 1 even before code 1396, as long as field 1 holds a name.
    EXPECT_EQ(RufeGetWert(&app, &mitName, idPvKollBez, &wert), 1) << "also before initialisation";
    EXPECT_EQ(RufeSetWert(&app, &mitName, idPvKollBez, &wert, 1), 1);
    const std::u16string vorher = Gespeichert();

    // The two boxes that follow are answered with 1 and 2 in turn.
    messages().answer(1, 2);
    EXPECT_EQ(RufeSetWert(&app, &ohneName, idPvKollBez, &wert, 1), 0);
    EXPECT_EQ(RufeGetWert(&app, &ohneName, idPvKollBez, &wert), 0);
    // After the failed getter call, the variant no longer holds "Mono 300".
    EXPECT_TRUE(wert.IsEmptyVal()) << "the getter clears the value on failure";
    ASSERT_EQ(messages().records().size(), 2u);
    // The first box is the setter's parameter error for field 1.
    EXPECT_EQ(messages().records()[0].text, u"Błąd parametru 1!\r\nModuł fotowoltaiki");
    // The value exchange never writes: the store is unchanged after all four calls.
    EXPECT_EQ(Gespeichert(), vorher);
}

} // namespace

} // namespace PvApp_test
