// SPDX-License-Identifier: GPL-3.0-or-later
// Backup and restore of the user database on copies in temporary folders:
// a round trip gives the same bytes back, and every refusal or failure leaves
// both files as they were.
#include "core/DatenSicherung.h"
#include "platform/os/files.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace DatenSicherung_test {
namespace {

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string gespeichert(std::u16string_view text)
{
    return platform::toUtf16le(text, true);
}

const std::string kDatenbank =
    gespeichert(u"[Allgemein]\nFirma=Instal-Pol\n[Projekte]\nprojekt1=Dom A\n[Dom A]\nHaus=Dom A_Haus\n");
const std::string kGeaendert = gespeichert(u"[Allgemein]\nFirma=Inna firma\n[Projekte]\n");

std::string inhalt(const fs::path& datei)
{
    return platform::readWholeFile(datei).value_or("<missing>");
}

// The names in a folder, so that a test sees every file a copy left behind.
std::vector<std::string> dateien(const fs::path& ordner)
{
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

TEST(DatenSicherung, ARoundTripRestoresTheSameBytesAndKeepsTheReplacedDatabase)
{
    TempDir daten;
    TempDir sicherung;
    const fs::path datei = daten.write("muldrexpol.dat", kDatenbank);
    const fs::path kopie = sicherung.path() / "muldrexpol.dat";

    ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
    EXPECT_EQ(inhalt(kopie), kDatenbank);
    // A second backup overwrites the first.
    daten.write("muldrexpol.dat", kGeaendert);
    ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
    EXPECT_EQ(inhalt(kopie), kGeaendert);

    sicherung.write("muldrexpol.dat", kDatenbank);
    const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(kopie, datei);
    ASSERT_EQ(ergebnis.art, ESicherung::Ok);
    EXPECT_EQ(inhalt(datei), kDatenbank);
    EXPECT_EQ(inhalt(kopie), kDatenbank);
    EXPECT_EQ(ergebnis.sicherheitskopie, SicherheitskopieVon(datei));
    EXPECT_EQ(inhalt(ergebnis.sicherheitskopie), kGeaendert) << "the replaced database was not kept";
    EXPECT_EQ(dateien(daten.path()),
              (std::vector<std::string>{"muldrexpol.dat", "muldrexpol.dat.vor-przywroceniem"}));
    EXPECT_EQ(dateien(sicherung.path()), std::vector<std::string>{"muldrexpol.dat"});
}

TEST(DatenSicherung, ARefusedRestoreLeavesTheDatabaseAndTheCopyAsTheyWere)
{
    const std::string bibliothek = gespeichert(u"[BiboInfo]\nVersion=1.00\n[Projekte]\nprojekt1=Dom (bib)\n");
    const struct
    {
        const char* name;
        std::optional<std::string> kopie; // nothing: the database itself
        ESicherung erwartet;
    } zeilen[] = {
        {"plain text", std::string("to nie jest baza danych\n"), ESicherung::KeineDatenbank},
        {"an empty file", std::string(), ESicherung::KeineDatenbank},
        {"a library", bibliothek, ESicherung::KeineDatenbank},
        {"a database cut short in the middle of a line", kDatenbank.substr(0, kDatenbank.size() - 10),
         ESicherung::KeineDatenbank},
        {"a database cut short in the middle of a character", kDatenbank.substr(0, kDatenbank.size() - 1),
         ESicherung::KeineDatenbank},
        {"UTF-16 without sections", gespeichert(u"Firma=Instal-Pol\n"), ESicherung::KeineDatenbank},
        {"the database itself", std::nullopt, ESicherung::ZielIstQuelle},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        TempDir daten;
        TempDir sicherung;
        const fs::path datei = daten.write("muldrexpol.dat", kGeaendert);
        const fs::path kopie = zeile.kopie ? sicherung.write("muldrexpol.dat", *zeile.kopie)
                                           : daten.path() / "." / "muldrexpol.dat";
        testing_support::messages().reset();
        const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(kopie, datei);
        EXPECT_EQ(ergebnis.art, zeile.erwartet);
        EXPECT_EQ(inhalt(datei), kGeaendert);
        if (zeile.kopie) {
            EXPECT_EQ(inhalt(kopie), *zeile.kopie);
        }
        EXPECT_EQ(dateien(daten.path()), std::vector<std::string>{"muldrexpol.dat"});
    }
}

TEST(DatenSicherung, ABackupOntoTheDatabaseItselfIsRefusedHoweverItIsSpelled)
{
    TempDir daten;
    const fs::path datei = daten.write("muldrexpol.dat", kDatenbank);
    fs::create_directory(daten.path() / "unter");
    fs::create_symlink(datei, daten.path() / "verweis.dat");
    for (const fs::path& ziel :
         {datei, daten.path() / "unter" / ".." / "muldrexpol.dat", daten.path() / "verweis.dat"}) {
        SCOPED_TRACE(ziel.string());
        EXPECT_EQ(KopiereDatei(datei, ziel).art, ESicherung::ZielIstQuelle);
        EXPECT_EQ(inhalt(datei), kDatenbank);
    }
}

TEST(DatenSicherung, AFailedCopyLeavesBothFilesAsTheyWere)
{
    TempDir daten;
    const fs::path datei = daten.write("muldrexpol.dat", kDatenbank);
    // A folder that cannot take a file: it is a file itself.
    const fs::path keinOrdner = daten.write("kein-katalog", "x");
    const CSicherungsErgebnis ergebnis = KopiereDatei(datei, keinOrdner / "muldrexpol.dat");
    EXPECT_EQ(ergebnis.art, ESicherung::Fehler);
    EXPECT_FALSE(ergebnis.systemText.empty());
    EXPECT_EQ(inhalt(datei), kDatenbank);
    EXPECT_EQ(inhalt(keinOrdner), "x");
    // A missing source writes nothing.
    EXPECT_EQ(KopiereDatei(daten.path() / "brak.dat", daten.path() / "kopia.dat").art, ESicherung::Fehler);
    EXPECT_FALSE(fs::exists(daten.path() / "kopia.dat"));
    EXPECT_EQ(dateien(daten.path()), (std::vector<std::string>{"kein-katalog", "muldrexpol.dat"}));
}

TEST(DatenSicherung, ARestoreWhoseSafetyCopyFailsReplacesNothing)
{
    TempDir daten;
    TempDir sicherung;
    const fs::path datei = daten.write("muldrexpol.dat", kGeaendert);
    const fs::path kopie = sicherung.write("muldrexpol.dat", kDatenbank);
    // The safety copy's name is taken by a folder with a file in it.
    fs::create_directory(SicherheitskopieVon(datei));
    daten.write("muldrexpol.dat.vor-przywroceniem/zajete", "x");
    const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(kopie, datei);
    EXPECT_EQ(ergebnis.art, ESicherung::KeineSicherheitskopie);
    EXPECT_EQ(inhalt(datei), kGeaendert);
    EXPECT_EQ(inhalt(kopie), kDatenbank);
    EXPECT_EQ(dateien(daten.path()),
              (std::vector<std::string>{"muldrexpol.dat", "muldrexpol.dat.vor-przywroceniem"}));
}

TEST(DatenSicherung, OnlyWhatTheStoreWritesAsAUserDatabaseIsOne)
{
    TempDir ordner;
    EXPECT_TRUE(IstBenutzerDatenbank(ordner.write("a.dat", kDatenbank)));
    EXPECT_FALSE(IstBenutzerDatenbank(ordner.path() / "brak.dat"));
    EXPECT_FALSE(IstBenutzerDatenbank(ordner.path()));
    EXPECT_FALSE(IstBenutzerDatenbank(ordner.write("b.dat", "[Allgemein]\nFirma=X\n")));
}

// A database cut at the end of one of its lines is as well formed as a whole
// one up to the cut; its lists then name records whose sections are gone.
TEST(DatenSicherung, ADatabaseCutAtALineEndIsRefusedAndNothingIsReplaced)
{
    const std::u16string ganz =
        u"[Allgemein]\nFirma=Instal-Pol\n[Projekte]\nprojekt1=Dom A\nprojekt2=Dom B\n"
        u"[Häuser]\nHaus1=Dom A_Haus\n[Dom A]\nHaus=Dom A_Haus\n[Dom A_Haus]\nHeizlast=8.5\n"
        u"[Dom B]\nHaus=G11 (bib)\n";
    const struct
    {
        const char* name;
        std::u16string text;
        bool angenommen;
    } faelle[] = {
        {"whole", ganz, true},
        {"cut before the last project", ganz.substr(0, ganz.find(u"[Dom B]")), false},
        {"cut before a house", ganz.substr(0, ganz.find(u"[Dom A_Haus]")), false},
        {"cut after the lists", ganz.substr(0, ganz.find(u"[Dom A]")), false},
        {"lists in other case", u"[PROJEKTE]\nprojekt1=Dom A\n[dom a]\nHaus=x\n", true},
        {"a bare list", u"[Projekte]\nDom A\n", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempDir daten;
        TempDir sicherung;
        const fs::path datei = daten.write("muldrexpol.dat", kGeaendert);
        const fs::path kopie = sicherung.write("muldrexpol.dat", gespeichert(f.text));
        EXPECT_EQ(IstBenutzerDatenbank(kopie), f.angenommen);
        const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(kopie, datei);
        EXPECT_EQ(ergebnis.art, f.angenommen ? ESicherung::Ok : ESicherung::KeineDatenbank);
        EXPECT_EQ(inhalt(datei), f.angenommen ? gespeichert(f.text) : kGeaendert);
        if (!f.angenommen) {
            EXPECT_EQ(dateien(daten.path()), std::vector<std::string>{"muldrexpol.dat"});
        }
    }
}

} // namespace

namespace {

// A restore killed at any moment leaves the data file whole: the old
// database or the new one, never a part.
TEST(DatenSicherung, ARestoreKilledMidCopyLeavesTheOldOrTheNewDatabaseWhole)
{
    // Many keys in a section that no list refers to: a whole database.
    std::u16string gross = u"[Allgemein]\nFirma=Kopia\n[Notatki]\n";
    for (int i = 0; i < 200000; ++i)
        gross += u"notatka" + platform::fromEightBit(std::to_string(i)) + u"=Dom numer " +
                 platform::fromEightBit(std::to_string(i)) + u"\n";
    const std::string neu = gespeichert(gross);
    {
        TempDir probe;
        ASSERT_TRUE(IstBenutzerDatenbank(probe.write("muldrexpol.dat", neu)));
    }
    for (const int mikrosekunden : {0, 200, 1000, 3000, 10000, 30000}) {
        SCOPED_TRACE(mikrosekunden);
        TempDir daten;
        TempDir sicherung;
        const fs::path datei = daten.write("muldrexpol.dat", kDatenbank);
        const fs::path kopie = sicherung.write("muldrexpol.dat", neu);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            StelleDatenbankWiederHer(kopie, datei);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(mikrosekunden));
        ::kill(kind, SIGKILL);
        int status = 0;
        ::waitpid(kind, &status, 0);
        const std::string danach = inhalt(datei);
        EXPECT_TRUE(danach == kDatenbank || danach == neu) << "a data file of " << danach.size() << " bytes";
    }
}

} // namespace

} // namespace
} // namespace DatenSicherung_test
