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

namespace BibQuellen_test {

namespace {

using testing_support::TempDir;
using namespace std::string_literals;

// Tests for the bibgen readers of the library's source tables and project file, and for the
// generator that turns a source folder into a library file. Most cases write a few files into a
// fresh temporary folder, call one reader and expect a bibgen::QuellFehler whose message starts
// with the file's full path, the line and the cause. Two tests read valid tables and check the
// parsed rows, their values and their line numbers. The last test copies the shipped source
// folder, spoils one table and runs bibgen::Generiere against an existing library file. It then
// checks that the file and its folder are unchanged.
constexpr const char* kPumpen = "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\n"
                                "WP A;0;0;62;-16;1.5;\n";
// Header of the performance table. Used together with kPumpen, the cases show a COP taken as
// heiz35/el35 and heiz2/el2: "5;1.1" gives 4.55 and "4.6;1.6" gives 2.88, both inside the accepted
// 1.5 to 8.
constexpr const char* kLeistungKopf = "name;stufe;quelle;vorlauf2;max_vorlauf;heiz35;el35;heiz2;el2\n";
// After stadt, plz, land and nat come twelve monthly columns, so a place row has 16 cells, as
// kOrtA does.
constexpr const char* kKlimaKopf = "stadt;plz;land;nat;t1;t2;t3;t4;t5;t6;t7;t8;t9;t10;t11;t12\n";
// Only twelve monthly columns follow the three key cells here, so a sunshine row has 15 cells, as
// kSonneA does.
constexpr const char* kSonnenKopf = "stadt;plz;land;h1;h2;h3;h4;h5;h6;h7;h8;h9;h10;h11;h12\n";
// kOrtA and kSonneA share the key cells Aa;12xxx;PL. The messages show a place named by these
// three cells as 'Aa 12xxx (PL)', which is how a sunshine row is matched to its place.
constexpr const char* kOrtA = "Aa;12xxx;PL;-20;-2;-1;3;9;14;17;19;19;14;9;4;0\n";
constexpr const char* kSonneA = "Aa;12xxx;PL;45;65;125;190;250;255;265;250;170;115;50;35\n";

// One refusal case: the files to write, the reader to call on the folder, and the start of the
// message the reader must throw.
struct Fall
{
    // Printed by SCOPED_TRACE so that a failing case can be told apart within the single test.
    const char* name;
    // The files of the case, name and text.
    std::vector<std::pair<const char*, std::string>> dateien;
    // Calls one reader on the case's folder. Any return value is dropped, because only the throw
    // matters.
    std::function<void(const std::filesystem::path&)> lies;
    // The expected start of the message after the folder: "file:line: cause".
    std::string meldung;
};

// Both pump tables are read in one call. A performance row can therefore be checked against the
// pump list, as in the "no heat pump 'WP B'" and "no performance rows" cases.
void pumpen(const std::filesystem::path& o)
{
    bibgen::leseWaermepumpen(o / "waermepumpen.csv", o / "leistungsdaten.csv");
}

// Places and sunshine hours are read together so that a place lacking its sunshine row is refused
// at the place's line.
void klima(const std::filesystem::path& o)
{
    bibgen::leseKlimaorte(o / "klimaorte.csv", o / "sonnenstunden.csv");
}

// Every tariff case passes the 23-column kTarifKopf header, followed by one or two 23-cell rows.
void tarife(const std::filesystem::path& o)
{
    bibgen::leseTarife(o / "tarife.csv");
}

// Columns in groups: one name, two tariffs of four cells each (kind, hour from, hour to, price),
// three blocking columns, six further prices, four P*wieWP switches, and Tarif1Monate. The
// messages show Tarif1Monate must hold twelve digits, each 0 or 1.
constexpr const char* kTarifKopf =
    "name;Tarif1;Von1;Bis1;Preis1;Tarif2;Von2;Bis2;Preis2;SperrZ1;SperrZ2;SZWoEnde;"
    "Preis3;Preis4;Preis5;Preis6;Preis7;Preis8;P3wieWP;P4wieWP;P5wieWP;P6wieWP;"
    "Tarif1Monate\n";

// The project file is not CSV. It has "[Kind: name]" headers and "key=value" lines, as the cases
// below show.
void projekte(const std::filesystem::path& o)
{
    bibgen::leseDatensaetze(o / "bibprojekt.txt");
}

std::string leistung(const std::string& zeilen)
{
    return kLeistungKopf + zeilen;
}

// The second argument of leseWertesaetze picks the table. Passed to the same function, the cases
// show a different set of accepted columns and limits for soils, antifreeze and pipes.
void boden(const std::filesystem::path& o)
{
    bibgen::leseWertesaetze(o / "bodenarten.csv", bibgen::kBodenarten);
}

// Both antifreeze cases below refuse a column other than FSMKonz, or a FSMKonz value outside 10 to
// 60 or with a fraction.
void frostschutz(const std::filesystem::path& o)
{
    bibgen::leseWertesaetze(o / "frostschutzmittel.csv", bibgen::kFrostschutzmittel);
}

// Pipe rows have only name and WärmeleitAbs. The accepted range shown is 0.1 to 500, so copy at
// 380 passes.
void rohre(const std::filesystem::path& o)
{
    bibgen::leseWertesaetze(o / "rohrmaterialien.csv", bibgen::kRohrmaterialien);
}

// Options are name/value pairs in two columns, option and wert. Some values are lists of numbers
// separated by spaces, such as BKostenDaten and Wirtschaft.
void optionen(const std::filesystem::path& o)
{
    bibgen::leseOptionen(o / "optionen.csv");
}

// A valid soil header for the cases that put a single fault into the data row. Its umlauts are the
// UTF-8 bytes of the source text.
constexpr const char* kBodenKopf = "name;Wärmeleitzahl;SpezWärme;Dichte\n";
constexpr const char* kTarifG12 =
    "T;1;6;22;125;1;22;6;70;0;0;0;125;125;125;125;125;125;1;1;1;1;111111111111\n";

// Each case must be refused with its own message. One test loops over the table, so adding a
// refusal means adding one Fall entry.
TEST(BibQuellen, RefusesEachFaultNamingFileAndLine)
{
    const std::vector<Fall> faelle = {
        {"pump table without the column inverter",
         {{"waermepumpen.csv",
           "# heat pumps\nname;medium;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP A;0;62;-16;1.5;\n"},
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
        {"medium type 7",
         {{"waermepumpen.csv",
           "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP A;7;0;62;-16;1.5;\n"},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "waermepumpen.csv:2: column 'medium': the kind is 0 to 4"},
        // The program plans no exhaust-air project: nothing could take the unit.
        {"exhaust-air unit",
         {{"waermepumpen.csv",
           "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP A;4;0;55;-16;230;\n"},
          {"leistungsdaten.csv", leistung("WP A;0;20;55;55;2.0;0.476;1.86;0.62\n")}},
         pumpen,
         "waermepumpen.csv:2: column 'medium': no project of the program can take an exhaust-air unit (4): "
         "exhaust-air projects are switched off"},
        {"heat pump named twice",
         {{"waermepumpen.csv", std::string(kPumpen) + "WP A;1;0;60;-20;3000;\n"},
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
         {{"waermepumpen.csv",
           "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP A;1;1;60;-20;3000;\n"},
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
         [](const std::filesystem::path& o) {
             // Wärmeleitzahl 2.4 and SpezWärme 2.5 are valid numbers. Only 'dużo' fails, so the
             // message names the Dichte column.
             bibgen::leseWertesaetze(o / "bodenarten.csv", bibgen::kBodenarten);
         },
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
         "pvmodule.csv:2: column 'pr': '82' lies outside 0.5 to 0.95"},
        {"name with a character of the file's structure",
         {{"rohrmaterialien.csv", "name;WärmeleitAbs\nPE=1;0.41\n"}},
         [](const std::filesystem::path& o) {
             // The expected text ends at "holds one of". Because only that prefix is compared, the
             // test does not fix which characters the message goes on to list.
             bibgen::leseWertesaetze(o / "rohrmaterialien.csv", bibgen::kRohrmaterialien);
         },
         "rohrmaterialien.csv:2: column 'name': 'PE=1' holds one of"},
        // Columns the program never reads: a misspelt or invented header.
        {"soil table with a misspelt heat capacity",
         {{"bodenarten.csv", "name;Wärmeleitzahl;SpezWarme;Dichte\nPiasek;2.4;2.5;2000\n"}},
         boden,
         "bodenarten.csv:1: column 'SpezWarme' is no value the program reads"},
        {"soil table with a column of its own",
         {{"bodenarten.csv",
           "# soils\nname;Wärmeleitzahl;SpezWärme;Dichte;Porosität\nPiasek;2.4;2.5;2000;0.3\n"}},
         boden,
         "bodenarten.csv:2: column 'Porosität' is no value the program reads"},
        {"antifreeze table with the concentration spelt out",
         {{"frostschutzmittel.csv", "name;FSMKonzentration\nGlikol etylenowy;33\n"}},
         frostschutz,
         "frostschutzmittel.csv:1: column 'FSMKonzentration' is no value the program reads"},
        {"pipe table with a diameter column",
         {{"rohrmaterialien.csv", "name;WärmeleitAbs;Durchmesser\nPE;0.41;32\n"}},
         rohre,
         "rohrmaterialien.csv:1: column 'Durchmesser' is no value the program reads"},
        {"pipe table with the conductivity in lower case",
         {{"rohrmaterialien.csv", "name;wärmeleitabs\nPE;0.41\n"}},
         rohre,
         "rohrmaterialien.csv:1: column 'wärmeleitabs' is no value the program reads"},
        // Characters that are no text of a name.
        {"NUL in a name",
         {{"rohrmaterialien.csv", "name;WärmeleitAbs\nP\0E;0.41\n"s}},
         rohre,
         "rohrmaterialien.csv:2: column 'name': holds the control character U+0000"},
        {"control character in a name",
         {{"rohrmaterialien.csv", "name;WärmeleitAbs\nP\x01"
                                  "E;0.41\n"}},
         rohre,
         "rohrmaterialien.csv:2: column 'name': holds the control character U+0001"},
        {"carriage return inside a name",
         {{"bodenarten.csv", std::string(kBodenKopf) + "Pia\rsek;2.4;2.5;2000\n"}},
         boden,
         "bodenarten.csv:2: column 'name': holds the control character U+000D"},
        {"tab inside a name",
         {{"bodenarten.csv", std::string(kBodenKopf) + "Pia\tsek;2.4;2.5;2000\n"}},
         boden,
         "bodenarten.csv:2: column 'name': holds the control character U+0009"},
        {"C1 control character in a name",
         {{"bodenarten.csv", std::string(kBodenKopf) + "Pia\xC2\x85sek;2.4;2.5;2000\n"}},
         boden,
         "bodenarten.csv:2: column 'name': holds the control character U+0085"},
        {"name in a one-byte code page",
         {{"rohrmaterialien.csv", "name;WärmeleitAbs\nPE;0.41\nMied\xBF;380\n"}},
         rohre,
         "rohrmaterialien.csv:3: column 'name': is not UTF-8 (byte 5)"},
        {"name ending inside a UTF-8 sequence",
         {{"rohrmaterialien.csv", "name;WärmeleitAbs\nMied\xC5;380\n"}},
         rohre,
         "rohrmaterialien.csv:2: column 'name': is not UTF-8 (byte 5)"},
        {"name with an overlong UTF-8 sequence",
         {{"rohrmaterialien.csv", "name;WärmeleitAbs\nP\xC0\xA5;0.41\n"}},
         rohre,
         "rohrmaterialien.csv:2: column 'name': is not UTF-8 (byte 2)"},
        {"heat pump name with a control character",
         {{"waermepumpen.csv", "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP\x1B"
                               "A;0;0;62;-16;1.5;\n"},
          {"leistungsdaten.csv", leistung("WP\x1B"
                                          "A;0;0;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "waermepumpen.csv:2: column 'name': holds the control character U+001B"},
        {"project record name with a control character",
         {{"bibprojekt.txt", "[Haus: A\x7F"
                             "B]\nNAT=-20\n"}},
         projekte,
         "bibprojekt.txt:1: the name holds the control character U+007F"},
        {"project key with a control character",
         {{"bibprojekt.txt", "[Haus: A]\nN\x02"
                             "AT=-20\n"}},
         projekte,
         "bibprojekt.txt:2: the key holds the control character U+0002"},
        {"project value that is not UTF-8",
         {{"bibprojekt.txt", "[Haus: A]\nKlimaort=Gda\xF1sk\n"}},
         projekte,
         "bibprojekt.txt:2: key 'Klimaort': the value is not UTF-8 (byte 4)"},
        {"header naming a column with a control character",
         {{"rohrmaterialien.csv", "name;W\x03"
                                  "ärmeleitAbs\nPE;0.41\n"}},
         rohre,
         "rohrmaterialien.csv:1: the header's column 2 holds the control character U+0003"},
        // Values no real product, place or plant has.
        {"soil conductivity below zero",
         {{"bodenarten.csv", std::string(kBodenKopf) + "Piasek;-5;2.5;2000\n"}},
         boden,
         "bodenarten.csv:2: column 'Wärmeleitzahl': '-5' lies outside 0.1 to 10"},
        {"soil conductivity of zero",
         {{"bodenarten.csv", std::string(kBodenKopf) + "Piasek;0;2.5;2000\n"}},
         boden,
         "bodenarten.csv:2: column 'Wärmeleitzahl': '0' lies outside 0.1 to 10"},
        {"soil conductivity of 1e300",
         {{"bodenarten.csv", std::string(kBodenKopf) + "Piasek;1e300;2.5;2000\n"}},
         boden,
         "bodenarten.csv:2: column 'Wärmeleitzahl': '1e300' lies outside 0.1 to 10"},
        {"soil heat capacity in J instead of MJ",
         {{"bodenarten.csv", std::string(kBodenKopf) + "Piasek;2.4;2500000;2000\n"}},
         boden,
         "bodenarten.csv:2: column 'SpezWärme': '2500000' lies outside 0.5 to 5"},
        {"soil density in g/cm³",
         {{"bodenarten.csv", std::string(kBodenKopf) + "Piasek;2.4;2.5;2\n"}},
         boden,
         "bodenarten.csv:2: column 'Dichte': '2' lies outside 200 to 3500"},
        {"antifreeze concentration of 100 %",
         {{"frostschutzmittel.csv", "name;FSMKonz\nGlikol etylenowy;100\n"}},
         frostschutz,
         "frostschutzmittel.csv:2: column 'FSMKonz': '100' lies outside 10 to 60"},
        {"antifreeze concentration with a fraction",
         {{"frostschutzmittel.csv", "name;FSMKonz\nGlikol etylenowy;33.5\n"}},
         frostschutz,
         "frostschutzmittel.csv:2: column 'FSMKonz': '33.5' is not a whole number"},
        {"pipe conductivity of zero",
         {{"rohrmaterialien.csv", "name;WärmeleitAbs\nPE;0\n"}},
         rohre,
         "rohrmaterialien.csv:2: column 'WärmeleitAbs': '0' lies outside 0.1 to 500"},
        {"tariff price of 1e300",
         {{"tarife.csv",
           kTarifKopf +
               std::string("T;1;6;22;1e300;1;22;6;70;0;0;0;125;125;125;125;125;125;1;1;1;1;111111111111\n")}},
         tarife,
         "tarife.csv:2: column 'Preis1': '1e300' lies outside 0 to 1000"},
        {"tariff price of a further use in złoty instead of grosz",
         {{"tarife.csv",
           kTarifKopf + std::string(kTarifG12) +
               "U;1;6;22;125;1;22;6;70;0;0;0;125;125;125;125;125;125000;1;1;1;1;111111111111\n"}},
         tarife,
         "tarife.csv:3: column 'Preis8': '125000' lies outside 0 to 1000"},
        {"maximum flow temperature of -5",
         {{"waermepumpen.csv",
           "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP A;0;0;-5;-16;1.5;\n"},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "waermepumpen.csv:2: column 'max_vorlauf': '-5' lies outside 40 to 95"},
        {"lowest air temperature of -100",
         {{"waermepumpen.csv",
           "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP A;1;0;60;-100;3000;\n"},
          {"leistungsdaten.csv", leistung("WP A;0;2;55;60;5;1.3;4.6;1.7\n")}},
         pumpen,
         "waermepumpen.csv:2: column 'min_luft': '-100' lies outside -35 to 10"},
        {"negative source-side flow",
         {{"waermepumpen.csv",
           "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP A;0;0;62;-16;-1.5;\n"},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "waermepumpen.csv:2: column 'vol_strom': '-1.5' lies outside 0 to 50000"},
        {"fan of 9000 W",
         {{"waermepumpen.csv",
           "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP A;1;0;60;-20;3000;9000\n"},
          {"leistungsdaten.csv", leistung("WP A;0;2;55;60;5;1.3;4.6;1.7\n")}},
         pumpen,
         "waermepumpen.csv:2: column 'quellpumpe': '9000' lies outside 0 to 5000"},
        {"source temperature of 150",
         {{"waermepumpen.csv", kPumpen},
          {"leistungsdaten.csv", leistung("WP A;0;150;55;62;5;1.1;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'quelle': '150' lies outside -30 to 40"},
        {"maximum flow temperature of a row of 500",
         {{"waermepumpen.csv", kPumpen}, {"leistungsdaten.csv", leistung("WP A;0;0;55;500;5;1.1;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'max_vorlauf': '500' lies outside 35 to 95"},
        {"heating output of 1e300 at a plausible COP",
         {{"waermepumpen.csv", kPumpen},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;1e300;2e299;4.6;1.6\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'heiz35': '1e300' lies outside 0.2 to 1500"},
        {"powers at the second flow temperature in W instead of kW",
         {{"waermepumpen.csv", kPumpen},
          {"leistungsdaten.csv", leistung("WP A;0;0;55;62;5;1.1;4600;1600\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'heiz2': '4600' lies outside 0.2 to 1500"},
        {"step 50 of a modulating unit",
         {{"waermepumpen.csv",
           "name;medium;inverter;max_vorlauf;min_luft;vol_strom;quellpumpe\nWP A;1;1;60;-20;3000;\n"},
          {"leistungsdaten.csv", leistung("WP A;50;2;55;60;5;1.3;4.6;1.7\n")}},
         pumpen,
         "leistungsdaten.csv:2: column 'stufe': '50' lies outside 0 to 20"},
        {"CO2 factor in g instead of kg",
         {{"optionen.csv", "option;wert\nCAS;597\n"}},
         optionen,
         "optionen.csv:2: column 'wert': CAS: '597' lies outside 0 to 2"},
        {"running costs with an efficiency of 850 %",
         {{"optionen.csv", "option;wert\nBKostenDaten;0 100 52 850 32 95 31 85 70 100 110 100\n"}},
         optionen,
         "optionen.csv:2: column 'wert': BKostenDaten: '850' lies outside 30 to 100"},
        {"running costs with an efficiency the options would not take",
         {{"optionen.csv", "option;wert\nBKostenDaten;0 100 52 85 32 101 31 85 70 100 110 100\n"}},
         optionen,
         "optionen.csv:2: column 'wert': BKostenDaten: '101' lies outside 30 to 100"},
        {"investment costs with a service life of 500 years",
         {{"optionen.csv",
           "option;wert\nWirtschaft;25000 30 24000 50 35000 20 15000 20 6000 20 12000 15 5000 500 25000 20 "
           "20000 30 10000 30 4000 20 25000 30 5000 20\n"}},
         optionen,
         "optionen.csv:2: column 'wert': Wirtschaft: '500' lies outside 1 to 100"},
        {"yearly maintenance of 1e9",
         {{"optionen.csv", "option;wert\nWKostenGas;1000000000\n"}},
         optionen,
         "optionen.csv:2: column 'wert': WKostenGas: '1000000000' lies outside 0 to 100000"},
        {"project value of 1e39",
         {{"bibprojekt.txt", "[Haus: A]\nNAT=-20\nNormwaermeBedarf=1e39\n"}},
         projekte,
         "bibprojekt.txt:3: key 'NormwaermeBedarf': '1e39' lies outside 0.5 to 2000"},
        {"brine flow of -5",
         {{"bibprojekt.txt", "[Teilquelle 1: S]\nVolStrom=-5\n"}},
         projekte,
         "bibprojekt.txt:2: key 'VolStrom': '-5' lies outside 0.1 to 200"},
        {"tariff share of 150 %",
         {{"bibprojekt.txt", "[Projekt: P]\nTAnteil1=150\n"}},
         projekte,
         "bibprojekt.txt:2: key 'TAnteil1': '150' lies outside 0 to 100"},
        {"pipe diameter in m instead of mm",
         {{"bibprojekt.txt", "[Teilquelle 1: S]\nRohrAussen=0.032\n"}},
         projekte,
         "bibprojekt.txt:2: key 'RohrAussen': '0.032' lies outside 10 to 160"},
        {"project value with a fraction where the program keeps a whole number",
         {{"bibprojekt.txt", "[Haus: A]\nWWproTag=200.5\n"}},
         projekte,
         "bibprojekt.txt:2: key 'WWproTag': '200.5' is not a whole number"},
        {"project switch of 2",
         {{"bibprojekt.txt", "[Teilquelle 1: S]\nBerechneVolStrom=2\n"}},
         projekte,
         "bibprojekt.txt:2: key 'BerechneVolStrom': 0 or 1"},
        {"project value that is no number",
         {{"bibprojekt.txt", "[Haus: A]\nNAT=minus 20\n"}},
         projekte,
         "bibprojekt.txt:2: key 'NAT': 'minus 20' is not a number"},
        {"project key the program does not know",
         {{"bibprojekt.txt", "[Haus: A]\nNormwarmeBedarf=8.0\n"}},
         projekte,
         "bibprojekt.txt:2: key 'NormwarmeBedarf' is no value the program reads"},
        // A refusal of the whole table names the line where the fault shows.
        {"two reference places",
         {{"solarbezug.csv", "stadt;plz;land;breite\nWarszawa;;PL;52.2\nKraków;30xxx;PL;50.1\n"}},
         [](const std::filesystem::path& o) { bibgen::leseSolarBezug(o / "solarbezug.csv"); },
         "solarbezug.csv:3: exactly one reference place is expected"},
        {"no reference place",
         {{"solarbezug.csv", "# the reference place\nstadt;plz;land;breite\n"}},
         [](const std::filesystem::path& o) { bibgen::leseSolarBezug(o / "solarbezug.csv"); },
         "solarbezug.csv:2: exactly one reference place is expected"},
        {"two version lines",
         {{"version.csv", "version\n1.00\n\n1.01\n"}},
         [](const std::filesystem::path& o) { bibgen::leseVersion(o / "version.csv"); },
         "version.csv:4: exactly one version line is expected"},
        {"no version line",
         {{"version.csv", "# the version\n\nversion\n"}},
         [](const std::filesystem::path& o) { bibgen::leseVersion(o / "version.csv"); },
         "version.csv:3: exactly one version line is expected"},
    };
    // Cases run one after another with nothing shared. A failure in one case is recorded and the
    // loop goes on with the next.
    for (const Fall& fall : faelle) {
        // Attaches the case name to every failure reported inside this iteration of the loop.
        SCOPED_TRACE(fall.name);
        // A fresh folder for each case means a case sees only its own files. For example, the
        // laender.csv case has no heat pump or climate tables next to it.
        TempDir ordner;
        for (const auto& [datei, text] : fall.dateien)
            ordner.write(datei, text);
        // An exception other than QuellFehler is not caught here. It leaves the test body, and
        // gtest reports it as a failure of the whole test, so later cases don't run.
        try {
            fall.lies(ordner.path());
            // Reached only when the reader returns normally. A case whose input is accepted fails
            // with "not refused".
            ADD_FAILURE() << "not refused";
        } catch (const bibgen::QuellFehler& fehler) {
            // Joining the folder and meldung with / gives the expected start of the message: the
            // file's full path, then ":line: cause". Example: <folder>/leistungsdaten.csv:2:
            // implausible COP 8.18, where 9/1.1 = 8.1818.
            const std::string erwartet = (ordner.path() / fall.meldung).string();
            // Only a prefix is compared, so a meldung may stop early, as "column 'stadt'" does. If
            // what() is shorter than the expected text, substr returns all of it and the compare
            // fails. The full message is printed with the failure.
            EXPECT_EQ(std::string(fehler.what()).substr(0, erwartet.size()), erwartet) << fehler.what();
        }
    }
}

// Comment lines, blank lines and spaces around cells are skipped or trimmed. Rows keep their file
// order and their source line.
TEST(BibQuellen, ReadsRowsInOrderWithTheirValues)
{
    // Both files must be present, because leseWaermepumpen takes the pump list and the performance
    // table together.
    TempDir ordner;
    ordner.write("waermepumpen.csv", kPumpen);
    ordner.write(
        "leistungsdaten.csv",
        leistung("# a comment\n\nWP A;0;-5;55;62;4.4;1.128;4.09;1.574\n WP A ; 0 ; 0;55;62;5;1.1;4.6;1.6\n"));
    const auto pumpen =
        bibgen::leseWaermepumpen(ordner.path() / "waermepumpen.csv", ordner.path() / "leistungsdaten.csv");
    // kPumpen lists one pump, and both rows attach to it, in spite of the padding on the second.
    ASSERT_EQ(pumpen.size(), 1u);
    EXPECT_EQ(pumpen[0].name, "WP A");
    // 62 comes from the max_vorlauf cell of kPumpen, not from the 62 in the performance rows.
    EXPECT_EQ(pumpen[0].maxVorlaufC, 62);
    ASSERT_EQ(pumpen[0].zeilen.size(), 2u);
    // The rows are already sorted by source temperature, -5 then 0. Their order here is the order
    // in the file.
    EXPECT_EQ(pumpen[0].zeilen[0].quellTempC, -5.0);
    // The line of the first data row, after the header, comment and blank line. It is kept so that
    // later checks can name the row.
    EXPECT_EQ(pumpen[0].zeilen[0].zeile, 4);
    // Compared exactly: -5 and 0 are exact in binary, so parsing cannot round them.
    EXPECT_EQ(pumpen[0].zeilen[1].quellTempC, 0.0);
    // 1.6 cannot be held exactly in binary, so EXPECT_DOUBLE_EQ allows a few units of rounding
    // where EXPECT_EQ would compare bits.
    EXPECT_DOUBLE_EQ(pumpen[0].zeilen[1].el2KW, 1.6);
}

// Line ends of a Windows editor and tabs around cells and parts are no
// characters of a name: such tables read as the plain ones.
TEST(BibQuellen, ReadsWindowsLineEndsAndTabsAroundCells)
{
    // Every line ends in \r\n, and tabs sit next to the semicolons. The expected values match the
    // same table written with \n and no tabs.
    TempDir ordner;
    ordner.write("rohrmaterialien.csv", "# pipes\r\nname;\tWärmeleitAbs\r\nPE\t;\t0.41\r\nMiedź;380\r\n");
    // Miedź has no padding, and its ź is two UTF-8 bytes. It must come through unchanged as the
    // second row.
    const auto rohre =
        bibgen::leseWertesaetze(ordner.path() / "rohrmaterialien.csv", bibgen::kRohrmaterialien);
    ASSERT_EQ(rohre.size(), 2u);
    EXPECT_EQ(rohre[0].name, "PE");
    // The \t before WärmeleitAbs is trimmed from the header, so the value is keyed "WärmeleitAbs"
    // and not "\tWärmeleitAbs".
    EXPECT_EQ(rohre[0].werte, (std::vector<std::pair<std::string, std::string>>{{"WärmeleitAbs", "0.41"}}));
    EXPECT_EQ(rohre[1].name, "Miedź");

    // A tab after "Haus:" and around "=", with \r\n endings. The value "Gdańsk {bib}" keeps its
    // inner space, so only the padding at the ends of a part is cut.
    ordner.write("bibprojekt.txt", "[Haus:\tA]\r\nNAT\t=\t-20\r\nKlimaort = Gdańsk {bib}\r\n");
    // One "[Haus: A]" header gives one record. The two key lines belong to it in file order.
    const auto saetze = bibgen::leseDatensaetze(ordner.path() / "bibprojekt.txt");
    ASSERT_EQ(saetze.size(), 1u);
    EXPECT_EQ(saetze[0].name, "A");
    // Values are kept as text. "-20" stays a string here, and range and number checks are
    // separate, as the project cases of the first test show.
    EXPECT_EQ(saetze[0].werte, (std::vector<std::pair<std::string, std::string>>{
                                   {"NAT", "-20"}, {"Klimaort", "Gdańsk {bib}"}}));
}

// The shipped source folder with one table replaced or extended.
struct OrdnerFall
{
    using Aenderung = std::function<std::string(const std::string&)>;
    // Printed by SCOPED_TRACE for the folder case that fails.
    const char* name;
    // The files changed: the new text of each, given its shipped text.
    std::vector<std::pair<const char*, Aenderung>> aenderungen;
    // The expected message, given the shipped text of the first file changed
    // (for line numbers).
    std::function<std::string(const std::string&)> meldung;
};

// Counts newline characters. For a text ending in a newline this equals its number of lines, so a
// line appended to it lands on zeilen(text) + 1.
int zeilen(const std::string& text)
{
    // std::count returns a difference type wider than int. The cast narrows it for use in
    // std::to_string and in the messages.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A refused source folder writes nothing: an older library stays as it was
// and no new file is left beside it. The checks across tables and the names
// a project refers to (which need the library marker of the text table) are
// refused like the faults of one table.
TEST(BibQuellen, ARefusedSourceFolderLeavesTheLibraryAsItWas)
{
    // Each case spoils a folder that is otherwise the shipped one, so only checks that span files
    // or the whole library can fire. Examples are a country missing from laender.csv and a project
    // naming a pump the library lacks.
    const std::vector<OrdnerFall> faelle = {
        {"a performance row with a COP of 10",
         {{"leistungsdaten.csv",
           [](const std::string&) { return leistung("SW 5;0;0;55;62;10;1;4.6;1.6\n"); }}},
         [](const std::string&) { return std::string("leistungsdaten.csv:2: implausible COP 10"); }},
        {"a place of a country the list lacks",
         {{"klimaorte.csv",
           [](const std::string& t) { return t + "Aa;;XX;-20;-2;-1;3;9;14;17;19;19;14;9;4;0\n"; }},
          {"sonnenstunden.csv",
           [](const std::string& t) { return t + "Aa;;XX;45;65;125;190;250;255;265;250;170;115;50;35\n"; }}},
         [](const std::string& t) {
             // The place row is appended after the shipped text, so its line is one past the
             // shipped line count. For a shipped klimaorte.csv of 40 lines, the message reads
             // "klimaorte.csv:41: ...". This relies on the shipped file ending with a newline.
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
             // Shipped text is not passed in, because the project file is replaced whole and its
             // line numbers are fixed.
             return std::string(
                 "bibprojekt.txt:4: 'P': WPumpe names 'Ostrevik XX 1 (bib)', which the library lacks");
         }},
    };
    // Created once, before the loop, so it lives for all folder cases.
    testing_support::SharedLibrary glob;
    for (const OrdnerFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TempDir quellen;
        // Only regular files are copied, so subfolders of the data folder are not part of the
        // generator's input here.
        for (const auto& eintrag : std::filesystem::directory_iterator(MULDREX_DATA_DIR))
            if (eintrag.is_regular_file())
                std::filesystem::copy_file(eintrag.path(), quellen.path() / eintrag.path().filename());
        // Declared inside the loop, so it starts empty for each case. The first file changed gives
        // the text used for line numbers.
        std::string original;
        for (const auto& [datei, aendern] : fall.aenderungen) {
            const auto alt = platform::readWholeFile(quellen.path() / datei);
            // A shipped file missing from the copy ends the test here, because the change function
            // would have no text to work on.
            ASSERT_TRUE(alt);
            const std::string text(alt->begin(), alt->end());
            if (original.empty())
                original = text;
            // Files are overwritten in the order listed. The climate case changes both place and
            // sunshine tables, so the new place keeps its sunshine row and the country check is
            // what fails.
            quellen.write(datei, aendern(text));
        }
        // A separate folder holds the library file, so that any extra file the generator leaves
        // behind can be counted below.
        TempDir ziel;
        const auto bib = ziel.write("muldrexpol.bib", "old library");

        // The generator reports on stderr, not by throwing. The output is captured so that the
        // expected message and "nothing written" can be found in it.
        testing::internal::CaptureStderr();
        // The return value 1 marks a refused folder. A 0 would mean the spoiled table was
        // accepted.
        EXPECT_EQ(bibgen::Generiere(quellen.path(), bib), 1);
        const std::string ausgabe = testing::internal::GetCapturedStderr();

        // Searched anywhere in the output, not as a prefix, because the message is printed among
        // other text.
        EXPECT_NE(ausgabe.find(fall.meldung(original)), std::string::npos) << ausgabe;
        EXPECT_NE(ausgabe.find("nothing written"), std::string::npos) << ausgabe;
        const auto inhalt = platform::readWholeFile(bib);
        ASSERT_TRUE(inhalt);
        // The library file must still hold exactly the text written before the run. A partial or
        // complete new library would differ.
        EXPECT_EQ(std::string(inhalt->begin(), inhalt->end()), "old library");
        // Counting the folder entries checks that the library is the only one, so no temporary or
        // new file is left next to it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ziel.path()), {}), 1);
    }
}

} // namespace

} // namespace BibQuellen_test
