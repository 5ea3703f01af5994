// SPDX-License-Identifier: GPL-3.0-or-later
// The source tables' checks: each fault is refused naming file and line, and
// a refused source leaves the library file as it was.
#include "data/tools/BibQuellen.h"
#include "data/tools/BibSchreiber.h"

#include "platform/os/files.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;

constexpr const char* kPumpen = "name;medium;inverter;max_vorlauf;min_luft\n"
                                "WP A;0;0;62;-16\n";
constexpr const char* kLeistungKopf = "name;stufe;quelle;vorlauf2;max_vorlauf;heiz35;el35;heiz2;el2\n";
constexpr const char* kKlimaKopf = "stadt;plz;land;nat;t1;t2;t3;t4;t5;t6;t7;t8;t9;t10;t11;t12\n";
constexpr const char* kSonnenKopf = "stadt;plz;land;h1;h2;h3;h4;h5;h6;h7;h8;h9;h10;h11;h12\n";
constexpr const char* kOrtA = "Aa;12xxx;PL;-20;-2;-1;3;9;14;17;19;19;14;9;4;0\n";
constexpr const char* kSonneA = "Aa;12xxx;PL;45;65;125;190;250;255;265;250;170;115;50;35\n";

struct Fall
{
    const char* name;
    // The files of the case, name and text.
    std::vector<std::pair<const char*, std::string>> dateien;
    std::function<void(const std::filesystem::path&)> lies;
    // The expected start of the message after the folder: "file:line: cause".
    std::string meldung;
};

void pumpen(const std::filesystem::path& o)
{
    bibgen::leseWaermepumpen(o / "waermepumpen.csv", o / "leistungsdaten.csv");
}

void klima(const std::filesystem::path& o)
{
    bibgen::leseKlimaorte(o / "klimaorte.csv", o / "sonnenstunden.csv");
}

void tarife(const std::filesystem::path& o)
{
    bibgen::leseTarife(o / "tarife.csv");
}

constexpr const char* kTarifKopf =
    "name;Tarif1;Von1;Bis1;Preis1;Tarif2;Von2;Bis2;Preis2;SperrZ1;SperrZ2;SZWoEnde;"
    "Preis3;Preis4;Preis5;Preis6;Preis7;Preis8;P3wieWP;P4wieWP;P5wieWP;P6wieWP;"
    "Tarif1Monate\n";

void projekte(const std::filesystem::path& o)
{
    bibgen::leseDatensaetze(o / "bibprojekt.txt");
}

std::string leistung(const std::string& zeilen)
{
    return kLeistungKopf + zeilen;
}

TEST(BibQuellen, RefusesEachFaultNamingFileAndLine)
{
    const std::vector<Fall> faelle = {
        {"pump table without the column inverter",
         {{"waermepumpen.csv", "# heat pumps\nname;medium;max_vorlauf;min_luft\nWP A;0;62;-16\n"},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "waermepumpen.csv:2: column 'inverter' is missing in the header"},
        {"performance row that lacks its last cell",
         {{"waermepumpen.csv", kPumpen}, {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;4.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'el2' is missing in this line"},
        {"decimal comma",
         {{"waermepumpen.csv", kPumpen},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5,0;1.1;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'heiz35': '5,0' is not a number"},
        {"empty number",
         {{"waermepumpen.csv", kPumpen}, {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'el35': '' is not a number"},
        {"fraction in a whole-number column",
         {{"waermepumpen.csv", kPumpen},
          {"leistungsdaten.csv", leistung("WP A;0;0.5;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'quelle': '0.5' is not a whole number"},
        {"heat pump named twice",
         {{"waermepumpen.csv", std::string(kPumpen) + "WP A;1;0;60;-20\n"},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "waermepumpen.csv:3: duplicate name 'WP A' (first in line 2)"},
        {"rows not sorted by source temperature",
         {{"waermepumpen.csv", kPumpen},
          {"leistungsdaten.csv", leistung("WP A;0;5;55;62;5.7;1.1;5.3;1.6\nWP A;0;0;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:3: performance rows of 'WP A' are not sorted"},
        {"row given twice",
         {{"waermepumpen.csv", kPumpen},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;4.6;1.6\nWP A;0;0;55;62;5;1.2;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:3: duplicate performance row of 'WP A' (same as line 2)"},
        {"COP above 8 at flow 35 °C",
         {{"waermepumpen.csv", kPumpen}, {"leistungsdaten.csv", leistung("WP A;0;0;55;62;9;1.1;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: implausible COP 8.18"},
        {"COP below 1.5 at the second flow temperature",
         {{"waermepumpen.csv", kPumpen}, {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;2;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: implausible COP 1.25"},
        {"COP rising with the flow temperature",
         {{"waermepumpen.csv", kPumpen}, {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;5;1.0\n")}},
         pumpen,
         "leistungsdaten.csv:2: the COP does not fall from flow 35 °C to the second flow temperature"},
        {"COP falling with the source temperature",
         {{"waermepumpen.csv", kPumpen},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;4.6;1.6\nWP A;0;5;55;62;5;1.2;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:3: the COP at flow 35 °C does not rise with the source temperature (line 2)"},
        {"row of an unknown heat pump",
         {{"waermepumpen.csv", kPumpen}, {"leistungsdaten.csv", leistung("WP B;0;0;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: no heat pump 'WP B'"},
        {"heat pump without rows",
         {{"waermepumpen.csv", kPumpen}, {"leistungsdaten.csv", kLeistungKopf}},
         pumpen,
         "waermepumpen.csv:2: no performance rows"},
        {"modulating unit's row without step",
         {{"waermepumpen.csv", "name;medium;inverter;max_vorlauf;min_luft\nWP A;1;1;60;-20\n"},
          {"leistungsdaten.csv", leistung("WP A;0;2;55;60;5;1.3;4.6;1.7\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'stufe': a modulating unit's rows name their step"},
        {"place named twice",
         {{"klimaorte.csv", std::string(kKlimaKopf) + kOrtA + kOrtA},
          {"sonnenstunden.csv", kSonnenKopf + std::string(kSonneA)}},
         klima,
         "klimaorte.csv:3: duplicate name 'Aa 12xxx (PL)'"},
        {"monthly temperature that is no number",
         {{"klimaorte.csv", std::string(kKlimaKopf) + "Aa;12xxx;PL;-20;-2;-1;3;9;14;17;19;19;14;9;4;x\n"},
          {"sonnenstunden.csv", kSonnenKopf + std::string(kSonneA)}},
         klima,
         "klimaorte.csv:2: column 't12': 'x' is not a number"},
        {"place without sunshine hours",
         {{"klimaorte.csv", std::string(kKlimaKopf) + kOrtA}, {"sonnenstunden.csv", kSonnenKopf}},
         klima,
         "klimaorte.csv:2: no sunshine hours for 'Aa 12xxx (PL)'"},
        {"place name with a digit",
         {{"klimaorte.csv", std::string(kKlimaKopf) + "Aa2;12xxx;PL;-20;-2;-1;3;9;14;17;19;19;14;9;4;0\n"},
          {"sonnenstunden.csv",
           kSonnenKopf + std::string("Aa2;12xxx;PL;45;65;125;190;250;255;265;250;170;115;50;35\n")}},
         klima,
         "klimaorte.csv:2: column 'stadt'"},
        {"country code given twice",
         {{"laender.csv", "id;name;kuerzel\n1;Niemcy;D\n2;Dania;D\n"}},
         [](const std::filesystem::path& o) { bibgen::leseLaender(o / "laender.csv"); },
         "laender.csv:3: duplicate name 'D' (first in line 2)"},
        {"soil value that is no number",
         {{"bodenarten.csv", "name;Wärmeleitzahl;SpezWärme;Dichte\nPiasek;2.4;2.5;dużo\n"}},
         [](const std::filesystem::path& o) { bibgen::leseWertesaetze(o / "bodenarten.csv"); },
         "bodenarten.csv:2: column 'Dichte': 'dużo' is not a number"},
        {"blocking hours as long as the tariff-1 window",
         {{"tarife.csv",
           kTarifKopf + std::string("T;1;6;8;100;1;8;6;60;2;0;0;1;1;1;1;1;1;1;1;1;1;111111111111\n")}},
         tarife,
         "tarife.csv:2: column 'SperrZ1': blocking hours lie within the tariff-1 window"},
        {"hour 24",
         {{"tarife.csv",
           kTarifKopf + std::string("T;1;6;24;100;1;22;6;60;0;0;0;1;1;1;1;1;1;1;1;1;1;111111111111\n")}},
         tarife,
         "tarife.csv:2: column 'Bis1': an hour of the day, 0 to 23"},
        {"eleven months",
         {{"tarife.csv",
           kTarifKopf + std::string("T;1;6;22;100;1;22;6;60;0;0;0;1;1;1;1;1;1;1;1;1;1;11111111111\n")}},
         tarife,
         "tarife.csv:2: column 'Tarif1Monate': twelve digits 0 or 1"},
        {"project file with an unknown kind of record",
         {{"bibprojekt.txt", "# projects\n[Kollektor: A]\nX=1\n"}},
         projekte,
         "bibprojekt.txt:2: unknown kind 'Kollektor'"},
        {"project file with a key twice in one record",
         {{"bibprojekt.txt", "[Haus: A]\nNAT=-20\n\nNAT=-18\n"}},
         projekte,
         "bibprojekt.txt:4: key 'NAT' given twice (first in line 2)"},
        {"project file with a value before the first header",
         {{"bibprojekt.txt", "NAT=-20\n[Haus: A]\n"}},
         projekte,
         "bibprojekt.txt:1: a value before the first header"},
        {"two houses of one name",
         {{"bibprojekt.txt", "[Haus: A]\nNAT=-20\n[Haus: A]\nNAT=-18\n"}},
         projekte,
         "bibprojekt.txt:3: duplicate name 'A' (first in line 1)"},
        {"option the library does not set",
         {{"optionen.csv", "option;wert\nDefTarif;1\n"}},
         [](const std::filesystem::path& o) { bibgen::leseOptionen(o / "optionen.csv"); },
         "optionen.csv:2: column 'option': 'DefTarif' is no option the library sets"},
        {"running costs with a number short",
         {{"optionen.csv", "option;wert\nBKostenDaten;0 100 52 85 32 95 31 85 70 100 110\n"}},
         [](const std::filesystem::path& o) { bibgen::leseOptionen(o / "optionen.csv"); },
         "optionen.csv:2: column 'wert': 'BKostenDaten' holds 12 numbers, not 11"},
        {"fraction in a whole-number option",
         {{"optionen.csv", "option;wert\nWKostenGas;350.5\n"}},
         [](const std::filesystem::path& o) { bibgen::leseOptionen(o / "optionen.csv"); },
         "optionen.csv:2: column 'wert': '350.5' is not a whole number of 0 or more"},
        {"collector facing east",
         {{"kollektoren.csv", "name;typ;neigung;ausrichtung;eta0;a1;a2\nK;0;45;-90;0.78;3.8;0.015\n"}},
         [](const std::filesystem::path& o) { bibgen::leseKollektoren(o / "kollektoren.csv"); },
         "kollektoren.csv:2: column 'ausrichtung': the yields are computed for azimuth 0 (south) only"},
        {"collector kind 4",
         {{"kollektoren.csv", "name;typ;neigung;ausrichtung;eta0;a1;a2\nK;4;45;0;0.78;3.8;0.015\n"}},
         [](const std::filesystem::path& o) { bibgen::leseKollektoren(o / "kollektoren.csv"); },
         "kollektoren.csv:2: column 'typ': the kind is 0 to 3"},
        {"PV performance ratio as a percentage",
         {{"pvmodule.csv", "name;leistung;pr;neigung\nM;400;82;35\n"}},
         [](const std::filesystem::path& o) { bibgen::lesePvModule(o / "pvmodule.csv"); },
         "pvmodule.csv:2: column 'pr': a performance ratio of 0.5 to 0.95"},
        {"name with a character of the file's structure",
         {{"rohrmaterialien.csv", "name;WärmeleitAbs\nPE=1;0.41\n"}},
         [](const std::filesystem::path& o) { bibgen::leseWertesaetze(o / "rohrmaterialien.csv"); },
         "rohrmaterialien.csv:2: column 'name': 'PE=1' holds one of"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TempDir ordner;
        for (const auto& [datei, text] : fall.dateien)
            ordner.write(datei, text);
        try {
            fall.lies(ordner.path());
            ADD_FAILURE() << "not refused";
        } catch (const bibgen::QuellFehler& fehler) {
            const std::string erwartet = (ordner.path() / fall.meldung).string();
            EXPECT_EQ(std::string(fehler.what()).substr(0, erwartet.size()), erwartet) << fehler.what();
        }
    }
}

TEST(BibQuellen, ReadsRowsInOrderWithTheirValues)
{
    TempDir ordner;
    ordner.write("waermepumpen.csv", kPumpen);
    ordner.write(
        "leistungsdaten.csv",
        leistung("# a comment\n\nWP A;0;-5;55;62;4.4;1.128;4.09;1.574\n WP A ; 0 ; 0;55;62;5;1.1;4.6;1.6\n"));
    const auto pumpen =
        bibgen::leseWaermepumpen(ordner.path() / "waermepumpen.csv", ordner.path() / "leistungsdaten.csv");
    ASSERT_EQ(pumpen.size(), 1u);
    EXPECT_EQ(pumpen[0].name, "WP A");
    EXPECT_EQ(pumpen[0].maxVorlaufC, 62);
    ASSERT_EQ(pumpen[0].zeilen.size(), 2u);
    EXPECT_EQ(pumpen[0].zeilen[0].quellTempC, -5.0);
    EXPECT_EQ(pumpen[0].zeilen[0].zeile, 4);
    EXPECT_EQ(pumpen[0].zeilen[1].quellTempC, 0.0);
    EXPECT_DOUBLE_EQ(pumpen[0].zeilen[1].el2KW, 1.6);
}

// The shipped source folder with one table replaced or extended.
struct OrdnerFall
{
    using Aenderung = std::function<std::string(const std::string&)>;
    const char* name;
    // The files changed: the new text of each, given its shipped text.
    std::vector<std::pair<const char*, Aenderung>> aenderungen;
    // The expected message, given the shipped text of the first file changed
    // (for line numbers).
    std::function<std::string(const std::string&)> meldung;
};

int zeilen(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A refused source folder writes nothing: an older library stays as it was
// and no new file is left beside it. The checks across tables and the names
// a project refers to (which need the library marker of the text table) are
// refused like the faults of one table.
TEST(BibQuellen, ARefusedSourceFolderLeavesTheLibraryAsItWas)
{
    const std::vector<OrdnerFall> faelle = {
        {"a performance row with a COP of 10",
         {{"leistungsdaten.csv",
           [](const std::string&) { return leistung("Ostrevik SW 5;0;0;55;62;10;1;4.6;1.6\n"); }}},
         [](const std::string&) { return std::string("leistungsdaten.csv:2: implausible COP 10"); }},
        {"a place of a country the list lacks",
         {{"klimaorte.csv",
           [](const std::string& t) { return t + "Aa;;XX;-20;-2;-1;3;9;14;17;19;19;14;9;4;0\n"; }},
          {"sonnenstunden.csv",
           [](const std::string& t) { return t + "Aa;;XX;45;65;125;190;250;255;265;250;170;115;50;35\n"; }}},
         [](const std::string& t) {
             return "klimaorte.csv:" + std::to_string(zeilen(t) + 1) +
                    ": 'Aa': country code 'XX' is not in laender.csv";
         }},
        {"a reference place of the solar yields that is no climate place",
         {{"solarbezug.csv",
           [](const std::string&) { return std::string("stadt;plz;land;breite\nGniezno;;PL;52.5\n"); }}},
         [](const std::string&) {
             return std::string("solarbezug.csv:2: the reference place is not in klimaorte.csv");
         }},
        {"a project naming a heat pump the library lacks",
         {{"bibprojekt.txt",
           [](const std::string&) {
               return std::string(
                   "[Haus: A]\nNAT=-20\n\n[Projekt: P]\nHaus=A {bib}\nWPumpe=Ostrevik XX 1 {bib}\n");
           }}},
         [](const std::string&) {
             return std::string(
                 "bibprojekt.txt:4: 'P': WPumpe names 'Ostrevik XX 1 (bib)', which the library lacks");
         }},
    };
    testing_support::SharedLibrary glob;
    for (const OrdnerFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TempDir quellen;
        for (const auto& eintrag : std::filesystem::directory_iterator(MULDREX_DATA_DIR))
            if (eintrag.is_regular_file())
                std::filesystem::copy_file(eintrag.path(), quellen.path() / eintrag.path().filename());
        std::string original;
        for (const auto& [datei, aendern] : fall.aenderungen) {
            const auto alt = platform::readWholeFile(quellen.path() / datei);
            ASSERT_TRUE(alt);
            const std::string text(alt->begin(), alt->end());
            if (original.empty())
                original = text;
            quellen.write(datei, aendern(text));
        }
        TempDir ziel;
        const auto bib = ziel.write("muldrexpol.bib", "old library");

        testing::internal::CaptureStderr();
        EXPECT_EQ(bibgen::Generiere(quellen.path(), bib), 1);
        const std::string ausgabe = testing::internal::GetCapturedStderr();

        EXPECT_NE(ausgabe.find(fall.meldung(original)), std::string::npos) << ausgabe;
        EXPECT_NE(ausgabe.find("nothing written"), std::string::npos) << ausgabe;
        const auto inhalt = platform::readWholeFile(bib);
        ASSERT_TRUE(inhalt);
        EXPECT_EQ(std::string(inhalt->begin(), inhalt->end()), "old library");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ziel.path()), {}), 1);
    }
}

} // namespace
