// SPDX-License-Identifier: GPL-3.0-or-later
// Backup and restore of the user database on copies in temporary folders:
// a round trip gives the same bytes back, and every refusal or failure leaves
// both files as they were.
#include "core/DatenSicherung.h"
#include "platform/os/files.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/IniFile.h"
#include "shared/store/ListIDs.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace DatenSicherung_test {
namespace {

namespace {

namespace fs = std::filesystem;
using testing_support::dateiBytes;
using testing_support::TempDir;

std::string gespeichert(std::u16string_view text)
{
    return platform::toUtf16le(text, true);
}

const std::string kDatenbank =
    gespeichert(u"[Allgemein]\nFirma=Instal-Pol\n[Projekte]\nprojekt1=Dom A\n[Dom A]\nHaus=Dom A_Haus\n");
const std::string kGeaendert = gespeichert(u"[Allgemein]\nFirma=Inna firma\n[Projekte]\n");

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
    EXPECT_EQ(dateiBytes(kopie), kDatenbank);
    // A second backup overwrites the first.
    daten.write("muldrexpol.dat", kGeaendert);
    ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
    EXPECT_EQ(dateiBytes(kopie), kGeaendert);

    sicherung.write("muldrexpol.dat", kDatenbank);
    const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(kopie, datei);
    ASSERT_EQ(ergebnis.art, ESicherung::Ok);
    EXPECT_EQ(dateiBytes(datei), kDatenbank);
    EXPECT_EQ(dateiBytes(kopie), kDatenbank);
    EXPECT_EQ(ergebnis.sicherheitskopie, SicherheitskopieVon(datei));
    EXPECT_EQ(dateiBytes(ergebnis.sicherheitskopie), kGeaendert) << "the replaced database was not kept";
    EXPECT_EQ(dateien(daten.path()),
              (std::vector<std::string>{"muldrexpol.dat", "muldrexpol.dat.przed-przywroceniem"}));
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
        EXPECT_EQ(dateiBytes(datei), kGeaendert);
        if (zeile.kopie) {
            EXPECT_EQ(dateiBytes(kopie), *zeile.kopie);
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
        EXPECT_EQ(dateiBytes(datei), kDatenbank);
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
    EXPECT_EQ(dateiBytes(datei), kDatenbank);
    EXPECT_EQ(dateiBytes(keinOrdner), "x");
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
    daten.write("muldrexpol.dat.przed-przywroceniem/zajete", "x");
    const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(kopie, datei);
    EXPECT_EQ(ergebnis.art, ESicherung::KeineSicherheitskopie);
    EXPECT_EQ(dateiBytes(datei), kGeaendert);
    EXPECT_EQ(dateiBytes(kopie), kDatenbank);
    EXPECT_EQ(dateien(daten.path()),
              (std::vector<std::string>{"muldrexpol.dat", "muldrexpol.dat.przed-przywroceniem"}));
}

TEST(DatenSicherung, OnlyWhatTheStoreWritesAsAUserDatabaseIsOne)
{
    TempDir ordner;
    EXPECT_TRUE(IstBenutzerDatenbank(ordner.write("a.dat", kDatenbank)));
    EXPECT_FALSE(IstBenutzerDatenbank(ordner.path() / "brak.dat"));
    EXPECT_FALSE(IstBenutzerDatenbank(ordner.path()));
    EXPECT_FALSE(IstBenutzerDatenbank(ordner.write("b.dat", "[Allgemein]\nFirma=X\n")));
}

// The store names a record in its list without a section of its own when
// the record has no values of its own (the house of a project whose wizard
// was cancelled, a project without PV): such a database restores. So does one
// cut at the end of one of its lines, which reads like a whole one up to the
// cut: nothing in a whole database tells the two apart.
TEST(DatenSicherung, ADatabaseWhoseListsNameRecordsWithoutSectionsRestores)
{
    const std::u16string ganz =
        u"[Allgemein]\nFirma=Instal-Pol\n[Projekte]\nprojekt1=Dom A\nprojekt2=Dom B\n"
        u"[Häuser]\nHaus1=Dom A_Haus\n[Dom A]\nHaus=Dom A_Haus\n[Dom A_Haus]\nHeizlast=8.5\n"
        u"[Dom B]\nHaus=G11 (bib)\n";
    // Written by an earlier version that let a house be named "Häuser" and a
    // tariff "Tarife": their values stand in those lists, the tariff's
    // switches under keys of the list's own form.
    const std::u16string frueher =
        u"[Projekte]\nprojekt1=Dom A\n[Dom A]\nHaus=Häuser\nTarif=Tarife\n"
        u"[Häuser]\nhaus1=Häuser\nNAT=-20\nKlimaort=Kraków (PL)\n"
        u"[Tarife]\ntarif1=1\nvon1=5\ntarif2=0\npreis2=9.8\ntarif3=Nocna G12\ntarif4=Tarife\n"
        u"[Nocna G12]\nTarif1=1\n";
    // The same with the tariff "Tarife" saved with its second switch only:
    // the list's first entry, the tariff "2024", is a name like any other.
    const std::u16string mitZahl = u"[Projekte]\nprojekt1=Dom A\n[Dom A]\nTarif=Tarife\n"
                                   u"[Tarife]\ntarif1=2024\ntarif2=0\nvon2=22\ntarif3=Tarife\n"
                                   u"[2024]\nTarif1=1\n";
    const struct
    {
        const char* name;
        std::u16string text;
    } faelle[] = {
        {"whole", ganz},
        {"a project's house and PV without values of their own",
         u"[projekte]\nprojekt1=Dom C\n[häuser]\nhaus1=Dom C_Haus\n[pvanlagen]\npvanlage1=Dom C_PV\n"
         u"[dom c]\nhaus=Dom C_Haus\npvanlage=Dom C_PV\nbkostendaten=40.0#90#\n"},
        {"cut before the last project", ganz.substr(0, ganz.find(u"[Dom B]"))},
        {"cut before a house", ganz.substr(0, ganz.find(u"[Dom A_Haus]"))},
        {"cut after the lists", ganz.substr(0, ganz.find(u"[Dom A]"))},
        {"lists in other case", u"[PROJEKTE]\nprojekt1=Dom A\n[dom a]\nHaus=x\n"},
        {"a bare list", u"[Projekte]\nDom A\n"},
        {"records of an earlier version in the lists", frueher},
        {"the same cut before a tariff", frueher.substr(0, frueher.find(u"[Nocna G12]"))},
        {"a tariff named like a number in the list of an earlier version", mitZahl},
        {"blanks around names and headers",
         u"[Projekte]\nprojekt1= Dom A \nprojekt2=Dom B\n[ Dom A ]\nHaus=x\n[Dom B] \nHaus=y\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempDir daten;
        TempDir sicherung;
        const fs::path datei = daten.write("muldrexpol.dat", kGeaendert);
        const fs::path kopie = sicherung.write("muldrexpol.dat", gespeichert(f.text));
        EXPECT_TRUE(IstBenutzerDatenbank(kopie));
        const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(kopie, datei);
        EXPECT_EQ(ergebnis.art, ESicherung::Ok);
        EXPECT_EQ(dateiBytes(datei), gespeichert(f.text));
    }
}

// The program's own backup restores whatever case the names of its records
// have: the store writes a record's section header lower-cased by its rule
// (A to Z and Ä, Ö, Ü), and the restore's check finds the section by the
// same rule. The Polish capitals stay as they are in both.
TEST(DatenSicherung, TheProgramsOwnBackupRestoresWhateverCaseItsNamesHave)
{
    const struct
    {
        const char* name;
        std::u16string projekt;
        std::u16string haus;
        std::u16string quelle;
        std::u16string tarif;
    } faelle[] = {
        {"German capitals", u"DOM MÜLLER", u"HAUS ÄRGER", u"ÖLKESSEL", u"ÜBERSCHUSS"},
        {"Polish capitals", u"DOM ŁÓDŹ", u"ĄĆĘŁŃÓŚŹŻ", u"ŹRÓDŁO ŚĆ", u"TARYFA ŻÓŁĆ Ń"},
        {"both in one name", u"Ölkessel Łódź", u"Dom Müller Ąę", u"Pompa ÄÖÜ ĄĆĘ", u"Taryfa Źdźbło Ü"},
        {"lower case", u"dom müller", u"łódź ąćęłńóśźż", u"ölkessel", u"äöü"},
        {"mixed case", u"Dom Müller", u"Haus Äpfel", u"Źródło Ölberg", u"Taryfa Ćma"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempDir sicherung;
        testing_support::DataFiles daten(u"", u"[BiboInfo]\nVersion=1.00\n");
        const auto S = [](std::u16string_view text) { return CKVXString(text); };
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        provider.addToListe(lidProjekte, S(f.projekt));
        provider.addToListe(lidHaeuser, S(f.haus));
        provider.addToListe(lidWQuellen, S(f.quelle));
        provider.addToListe(lidTarife, S(f.tarif));
        IGlobal::WriteIniString(S(f.projekt), S(u"Haus"), S(f.haus), 0);
        IGlobal::WriteIniString(S(f.projekt), S(u"WQuelle"), S(f.quelle), 0);
        IGlobal::WriteIniString(S(f.projekt), S(u"Tarif"), S(f.tarif), 0);
        IGlobal::WriteIniString(S(f.haus), S(u"NormwaermeBedarf"), S(u"8.5"), 0);
        IGlobal::WriteIniString(S(f.quelle), S(u"QuellMediumIdx"), S(u"1"), 0);
        IGlobal::WriteIniString(S(f.tarif), S(u"Tarif1"), S(u"1"), 0);
        IGlobal::WriteIniValues();

        const fs::path datei(daten.userDatabasePath().m_str);
        const fs::path kopie = sicherung.path() / "muldrexpol.dat";
        ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
        const std::string gesichert = dateiBytes(kopie);
        EXPECT_TRUE(IstBenutzerDatenbank(kopie));

        IGlobal::WriteIniString(S(u"Allgemein"), S(u"Firma"), S(u"Zmieniona"), 1);
        const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(kopie, datei);
        EXPECT_EQ(ergebnis.art, ESicherung::Ok);
        EXPECT_EQ(dateiBytes(datei), gesichert);
    }
}

// A database whose note holds line breaks is written with the store's format
// line before its first section; its backup restores, and the check still
// refuses a file that starts with any other line.
TEST(DatenSicherung, ABackupOfADatabaseWithEscapedValuesRestores)
{
    TempDir sicherung;
    testing_support::DataFiles daten(u"", u"[BiboInfo]\nVersion=1.00\n");
    const auto S = [](std::u16string_view text) { return CKVXString(text); };
    CKVXdatenProvider::get().addToListe(lidProjekte, S(u"Dom Nowaka"));
    IGlobal::WriteIniString(S(u"Dom Nowaka"), S(u"Notiz"), S(u"Pierwsza linia\nDruga linia"), 0);
    IGlobal::WriteIniValues();

    const fs::path datei(daten.userDatabasePath().m_str);
    const std::string gesichert = dateiBytes(datei);
    ASSERT_EQ(gesichert.substr(0, 2 + 2 * kIniFormatZeile.size()), gespeichert(kIniFormatZeile))
        << "the store starts the file with its format line";
    const fs::path kopie = sicherung.path() / "muldrexpol.dat";
    ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
    EXPECT_TRUE(IstBenutzerDatenbank(kopie));
    IGlobal::WriteIniString(S(u"Allgemein"), S(u"Firma"), S(u"Zmieniona"), 1);
    EXPECT_EQ(StelleDatenbankWiederHer(kopie, datei).art, ESicherung::Ok);
    EXPECT_EQ(dateiBytes(datei), gesichert);
}

// Whether a file begins with the store's format line is the store's answer
// alone: loading reads the escaped values of such a file and a restore takes
// it; a file that begins with any other line is neither. A blank after the
// line (an editor left it) counts for nothing in both, however many there are
// within the check's bound of a line: a first line of a million of them (a
// copy of 2 MiB) is read once, and the restore's answer comes at once.
TEST(DatenSicherung, TheStoreAloneDecidesWhatItsFormatLineIs)
{
    // The format line followed by white space up to the bound of a line, or
    // up to one unit less and a letter.
    const auto bisZurGrenze = [](std::u16string_view muster, std::u16string_view ende) {
        std::u16string zeile(kIniFormatZeile);
        for (std::size_t i = 0; zeile.size() + ende.size() < CDatenbankPruefung::kMaxZeile; ++i)
            zeile += muster[i % muster.size()];
        return zeile + std::u16string(ende);
    };
    const struct
    {
        const char* name;
        std::u16string erste;
        bool formatZeile;
    } zeilen[] = {
        {"the format line", std::u16string(kIniFormatZeile), true},
        {"1 Mi blanks after it", bisZurGrenze(u" ", u""), true},
        {"1 Mi tabs after it", bisZurGrenze(u"\t", u""), true},
        {"1 Mi carriage returns after it", bisZurGrenze(u"\r", u""), true},
        {"1 Mi blanks, tabs and carriage returns after it", bisZurGrenze(u" \t\r", u""), true},
        {"1 Mi blanks and a letter after it", bisZurGrenze(u" ", u"x"), false},
        {"1 Mi blanks, tabs and carriage returns and a letter after it", bisZurGrenze(u"\r \t", u"x"), false},
        {"a blank after it", std::u16string(kIniFormatZeile) + u" ", true},
        {"blanks, a tab and a carriage return after it", std::u16string(kIniFormatZeile) + u" \t \r", true},
        {"a letter after it", std::u16string(kIniFormatZeile) + u"x", false},
        {"a blank and a letter after it", std::u16string(kIniFormatZeile) + u" x", false},
        {"another format", u"#muldrex-format=3", false},
        {"its beginning only", u"#muldrex", false},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        EXPECT_EQ(IstIniFormatZeile(zeile.erste), zeile.formatZeile);
        const std::u16string text = zeile.erste + u"\n[Dom Nowaka]\nnotiz=\"a\\nb\"\n";
        testing_support::DataFiles daten(text, u"[BiboInfo]\nVersion=1.00\n");
        CKVXString notiz;
        IGlobal::ReadIniString(CKVXString(u"Dom Nowaka"), CKVXString(u"notiz"), notiz, CKVXString());
        EXPECT_EQ(notiz.m_str, zeile.formatZeile ? u"a\nb" : u"\"a\\nb\"") << "loading";
        EXPECT_EQ(IstBenutzerDatenbank(fs::path(daten.userDatabasePath().m_str)), zeile.formatZeile)
            << "the restore's check";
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
        const std::string danach = dateiBytes(datei);
        EXPECT_TRUE(danach == kDatenbank || danach == neu) << "a data file of " << danach.size() << " bytes";
    }
}

} // namespace

namespace {

// A whole database of a few megabytes: many keys in a section that no list
// refers to.
const std::string& grosseDatenbank()
{
    static const std::string bytes = [] {
        std::u16string text = u"[Allgemein]\nFirma=Kopia\n[Notatki]\n";
        for (int i = 0; i < 50000; ++i)
            text += u"notatka" + platform::fromEightBit(std::to_string(i)) + u"=Dom numer " +
                    platform::fromEightBit(std::to_string(i)) + u"\n";
        return gespeichert(text);
    }();
    return bytes;
}

unsigned int rechte(const fs::path& datei)
{
    struct stat st = {};
    return ::stat(datei.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
}

// The file mode a new file gets from the process's mask for as long as the
// object lives.
class CMaske
{
public:
    explicit CMaske(mode_t maske) : m_alt(::umask(maske)) {}
    ~CMaske() { ::umask(m_alt); }
    CMaske(const CMaske&) = delete;
    CMaske& operator=(const CMaske&) = delete;

private:
    mode_t m_alt;
};

// A copy swapped for a library and back again while restores read it: what a
// restore installs is always what its check accepted.
TEST(DatenSicherung, ARestoreInstallsTheBytesItCheckedEvenWhenTheCopyIsSwappedMeanwhile)
{
    TempDir daten;
    TempDir sicherung;
    const fs::path datei = daten.write("muldrexpol.dat", kGeaendert);
    const fs::path kopie = sicherung.path() / "muldrexpol.dat";
    const fs::path gut = sicherung.write("gut", kDatenbank);
    const fs::path schlecht = sicherung.write("zla", gespeichert(u"[BiboInfo]\nVersion=1.00\n[Projekte]\n"));
    ASSERT_EQ(::link(gut.c_str(), kopie.c_str()), 0);

    std::atomic<bool> fertig = false;
    std::thread tauscher([&] {
        // Each turn gives the copy's name to the other file in one step, so a
        // reader always finds one of the two whole.
        const fs::path neu = sicherung.path() / "neu";
        for (bool umgekehrt = false; !fertig; umgekehrt = !umgekehrt) {
            ::link((umgekehrt ? gut : schlecht).c_str(), neu.c_str());
            ::rename(neu.c_str(), kopie.c_str());
        }
    });
    int angenommen = 0;
    int abgelehnt = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string vorher = dateiBytes(datei);
        const ESicherung art = StelleDatenbankWiederHer(kopie, datei).art;
        const std::string danach = dateiBytes(datei);
        if (art == ESicherung::Ok) {
            ++angenommen;
            if (danach != kDatenbank) {
                ADD_FAILURE() << "restore " << i << " installed a file its check refuses";
                break;
            }
        } else {
            ++abgelehnt;
            ASSERT_EQ(art, ESicherung::KeineDatenbank);
            ASSERT_EQ(danach, vorher) << "a refused restore changed the database";
        }
    }
    fertig = true;
    tauscher.join();
    // Both files were met, so the swap went on while the restores read.
    EXPECT_GT(angenommen, 0);
    EXPECT_GT(abgelehnt, 0);
}

// The database, or the backup's target, as a symbolic link: the link stays,
// and the file it points to gets the new content.
TEST(DatenSicherung, ALinkedDatabaseOrBackupTargetStaysALinkAndItsFileIsWritten)
{
    const struct
    {
        const char* name;
        bool absolut;
        bool kette; // a link to a link to the file
    } faelle[] = {
        {"an absolute link", true, false},
        {"a relative link", false, false},
        {"a chain of two links", true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempDir daten;
        TempDir echt;
        TempDir sicherung;
        const fs::path wirklich = echt.write("baza.dat", kGeaendert);
        const fs::path datei = daten.path() / "muldrexpol.dat";
        const fs::path ziel = f.absolut ? wirklich : fs::relative(wirklich, daten.path());
        if (f.kette) {
            fs::create_symlink(ziel, daten.path() / "posrednik");
            fs::create_symlink("posrednik", datei);
        } else {
            fs::create_symlink(ziel, datei);
        }

        // A backup into a folder whose backup file is a link, here one
        // whose file does not exist yet.
        const fs::path kopie = sicherung.path() / "muldrexpol.dat";
        fs::create_symlink(sicherung.path() / "archiwum.dat", kopie);
        ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
        EXPECT_TRUE(fs::is_symlink(kopie));
        EXPECT_EQ(dateiBytes(sicherung.path() / "archiwum.dat"), kGeaendert);
        // A second backup writes through the link again.
        echt.write("baza.dat", kDatenbank);
        ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
        EXPECT_TRUE(fs::is_symlink(kopie));
        EXPECT_EQ(dateiBytes(sicherung.path() / "archiwum.dat"), kDatenbank);

        const fs::path neu = sicherung.write("nowa.dat", kGeaendert);
        const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(neu, datei);
        ASSERT_EQ(ergebnis.art, ESicherung::Ok);
        EXPECT_TRUE(fs::is_symlink(datei));
        EXPECT_EQ(dateiBytes(wirklich), kGeaendert) << "the link's file kept the old data";
        EXPECT_EQ(dateiBytes(ergebnis.sicherheitskopie), kDatenbank);
        // No temporary file is left beside the link or beside its file.
        EXPECT_EQ(dateien(echt.path()), std::vector<std::string>{"baza.dat"});
        EXPECT_EQ(dateien(sicherung.path()),
                  (std::vector<std::string>{"archiwum.dat", "muldrexpol.dat", "nowa.dat"}));
    }
}

// The backup and the safety copy have the database's permissions, and a
// restored database keeps its own, whatever those of the copy.
TEST(DatenSicherung, CopiesHaveTheDatabasesPermissionsAndARestoredDatabaseKeepsItsOwn)
{
    const CMaske maske(022);
    for (const unsigned int modus : {0600u, 0640u, 0644u}) {
        SCOPED_TRACE(modus);
        TempDir daten;
        TempDir sicherung;
        const fs::path datei = daten.write("muldrexpol.dat", kDatenbank);
        ASSERT_EQ(::chmod(datei.c_str(), modus), 0);

        const fs::path kopie = sicherung.path() / "muldrexpol.dat";
        ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
        EXPECT_EQ(rechte(kopie), modus) << "a new backup";
        ASSERT_EQ(::chmod(kopie.c_str(), 0666), 0);
        ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
        EXPECT_EQ(rechte(kopie), modus) << "a backup over an earlier one";

        const fs::path neu = sicherung.write("nowa.dat", kGeaendert);
        ASSERT_EQ(::chmod(neu.c_str(), 0664), 0);
        const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(neu, datei);
        ASSERT_EQ(ergebnis.art, ESicherung::Ok);
        EXPECT_EQ(rechte(ergebnis.sicherheitskopie), modus) << "the safety copy";
        EXPECT_EQ(rechte(datei), modus) << "the restored database";
        EXPECT_EQ(dateiBytes(datei), kGeaendert);
    }
}

// The temporary files that interrupted copies left are removed by the next
// copy to the same target; nothing else in the folder is touched, however
// much its name looks like a temporary file's (the user's own backups, another
// program's partial copies), and the temporary file of a copy at work (locked)
// stays.
TEST(DatenSicherung, TheNextCopyRemovesOnlyTheLeftoversOfInterruptedCopies)
{
    TempDir daten;
    TempDir sicherung;
    const fs::path datei = daten.write("muldrexpol.dat", kDatenbank);
    const struct
    {
        const char* name;
        bool bleibt;
    } eintraege[] = {
        {".muldrexpol.dat.muldrex-tmp-Xy34Zw", false},
        {".muldrexpol.dat.backup", true},
        {".muldrexpol.dat.202412", true},
        {".muldrexpol.dat.Xy34Zw", true},
        {".muldrexpol.dat.kopia-Ab12Cd", true},
        {"muldrexpol.dat.muldrex-tmp-Ab12Cd", true},
        {".muldrexpol.dat.muldrex-tmp-Ab12C!", true},
        {".muldrexpol.dat.muldrex-tmp-Ab12Cde", true},
        {".inna.dat.muldrex-tmp-Ab12Cd", true},
        {"notatki.txt", true},
    };
    for (const auto& e : eintraege)
        sicherung.write(e.name, "dane uzytkownika");
    // Names of temporary files on things that are no leftover file.
    fs::create_directory(sicherung.path() / ".muldrexpol.dat.muldrex-tmp-Qw12Er");
    fs::create_symlink(sicherung.path() / "notatki.txt",
                       sicherung.path() / ".muldrexpol.dat.muldrex-tmp-Sy12Mb");
    const fs::path inArbeit = sicherung.write(".muldrexpol.dat.muldrex-tmp-Lk12Ab", "w toku");
    const int sperre = ::open(inArbeit.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(sperre, 0);
    ASSERT_EQ(::flock(sperre, LOCK_EX), 0);

    ASSERT_EQ(KopiereDatei(datei, sicherung.path() / "muldrexpol.dat").art, ESicherung::Ok);
    ::close(sperre);
    std::vector<std::string> erwartet = {"muldrexpol.dat", ".muldrexpol.dat.muldrex-tmp-Qw12Er",
                                         ".muldrexpol.dat.muldrex-tmp-Sy12Mb",
                                         ".muldrexpol.dat.muldrex-tmp-Lk12Ab"};
    for (const auto& e : eintraege)
        if (e.bleibt)
            erwartet.emplace_back(e.name);
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(dateien(sicherung.path()), erwartet);
    for (const auto& e : eintraege) {
        if (e.bleibt) {
            EXPECT_EQ(dateiBytes(sicherung.path() / e.name), "dane uzytkownika") << e.name;
        }
    }

    // A restore removes those beside the database and beside its safety copy,
    // and leaves the user's own files there too.
    daten.write(".muldrexpol.dat.muldrex-tmp-Ab12Cd", "resztka");
    daten.write(".muldrexpol.dat.przed-przywroceniem.muldrex-tmp-Cd34Ef", "resztka");
    daten.write(".muldrexpol.dat.backup", "dane uzytkownika");
    daten.write(".muldrexpol.dat.przed-przywroceniem.202412", "dane uzytkownika");
    const fs::path neu = sicherung.write("nowa.dat", kGeaendert);
    ASSERT_EQ(StelleDatenbankWiederHer(neu, datei).art, ESicherung::Ok);
    EXPECT_EQ(
        dateien(daten.path()),
        (std::vector<std::string>{".muldrexpol.dat.backup", ".muldrexpol.dat.przed-przywroceniem.202412",
                                  "muldrexpol.dat", "muldrexpol.dat.przed-przywroceniem"}));
}

// Backups and restores killed while they write: what they leave beside the
// database is gone once the store opens it, as at the program's next start,
// and the next copy to the same target leaves its folder clean.
TEST(DatenSicherung, WhatKilledCopiesLeaveIsRemovedByTheStoreAndByTheNextCopy)
{
    const std::string& gross = grosseDatenbank();
    // Whether a name is one of the temporary files of a copy to ziel.
    const auto temporaerVon = [](const std::string& name, const std::string& ziel) {
        return name.starts_with("." + ziel + ".muldrex-tmp-");
    };
    const struct
    {
        const char* name;
        bool wiederherstellen;
        // The copy is killed once it has a temporary file for this target in
        // the folder (the safety copy's, or the database's own).
        const char* ziel;
    } faelle[] = {
        {"a backup", false, "muldrexpol.dat"},
        {"a restore writing its safety copy", true, "muldrexpol.dat.przed-przywroceniem"},
        {"a restore writing the database", true, "muldrexpol.dat"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TempDir daten;
        TempDir sicherung;
        const fs::path datei = daten.write("muldrexpol.dat", gross);
        const fs::path kopie = sicherung.write("muldrexpol.dat", gross);
        const fs::path beobachtet = f.wiederherstellen ? daten.path() : sicherung.path();
        const auto kopiere = [&] {
            return f.wiederherstellen ? StelleDatenbankWiederHer(kopie, datei) : KopiereDatei(datei, kopie);
        };
        bool getroffen = false;
        for (int versuch = 0; versuch < 20 && !getroffen; ++versuch) {
            const pid_t kind = ::fork();
            ASSERT_GE(kind, 0);
            if (kind == 0) {
                kopiere();
                ::_exit(0);
            }
            // Watches the folder until the copy's temporary file is there.
            int status = 0;
            while (!getroffen && ::waitpid(kind, &status, WNOHANG) == 0) {
                for (const std::string& name : dateien(beobachtet))
                    getroffen = getroffen || temporaerVon(name, f.ziel);
                if (getroffen)
                    ::kill(kind, SIGKILL);
            }
            if (getroffen)
                ::waitpid(kind, &status, 0);
        }
        ASSERT_TRUE(getroffen) << "no copy was caught at work";

        {
            const testing_support::SharedLibrary bibliothek;
            IGlobal::SetDatenDatei(CKVXString(std::u16string_view(datei.u16string())));
        }
        for (const std::string& name : dateien(daten.path())) {
            EXPECT_FALSE(temporaerVon(name, "muldrexpol.dat")) << name << " is left beside the database";
            EXPECT_FALSE(temporaerVon(name, "muldrexpol.dat.przed-przywroceniem"))
                << name << " is left beside the safety copy";
        }
        ASSERT_EQ(kopiere().art, ESicherung::Ok);
        if (f.wiederherstellen) {
            EXPECT_EQ(dateien(daten.path()),
                      (std::vector<std::string>{"muldrexpol.dat", "muldrexpol.dat.przed-przywroceniem"}));
        }
        EXPECT_EQ(dateien(sicherung.path()), std::vector<std::string>{"muldrexpol.dat"});
        EXPECT_EQ(dateiBytes(datei), gross);
    }
}

// A user database of the given size at least, as the store writes one: the
// lists and their records first, then one section of notes, written block by
// block so that the test holds no file-sized text. The file's size.
std::uintmax_t schreibeGrosseDatenbank(const fs::path& datei, std::uintmax_t mindestens)
{
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus << gespeichert(u"[allgemein]\nfirma=Du\u017ca firma\n[projekte]\nprojekt1=DOM M\u00dcLLER\n"
                       u"[dom m\u00fcller]\nhaus=Haus\n[notatki]\n");
    std::u16string zeile = u"notatka=" + std::u16string(1000, u'x') + u"\n";
    std::string block;
    for (int i = 0; i < 512; ++i)
        block += platform::toUtf16le(zeile, false);
    while (static_cast<std::uintmax_t>(aus.tellp()) < mindestens)
        aus.write(block.data(), static_cast<std::streamsize>(block.size()));
    aus.close();
    return fs::file_size(datei);
}

// Whether two files hold the same bytes, compared block by block.
bool gleicheBytes(const fs::path& a, const fs::path& b)
{
    std::ifstream ea(a, std::ios::binary);
    std::ifstream eb(b, std::ios::binary);
    std::vector<char> pa(1u << 20);
    std::vector<char> pb(1u << 20);
    while (ea && eb) {
        ea.read(pa.data(), static_cast<std::streamsize>(pa.size()));
        eb.read(pb.data(), static_cast<std::streamsize>(pb.size()));
        if (ea.gcount() != eb.gcount() || !std::equal(pa.begin(), pa.begin() + ea.gcount(), pb.begin()))
            return false;
    }
    return !ea && !eb;
}

// What a backup writes, a restore takes back, whatever its size: a database
// of 65 MiB is backed up, restored, and then opens in the store.
TEST(DatenSicherung, ADatabaseOfMoreThan64MiBIsBackedUpRestoredAndOpens)
{
    TempDir daten;
    TempDir sicherung;
    const fs::path datei = daten.path() / "muldrexpol.dat";
    const std::uintmax_t groesse = schreibeGrosseDatenbank(datei, 65u * 1024u * 1024u);
    ASSERT_GT(groesse, 65u * 1024u * 1024u);
    const fs::path kopie = sicherung.path() / "muldrexpol.dat";
    ASSERT_EQ(KopiereDatei(datei, kopie).art, ESicherung::Ok);
    EXPECT_TRUE(IstBenutzerDatenbank(kopie));

    daten.write("muldrexpol.dat", kGeaendert);
    const CSicherungsErgebnis ergebnis = StelleDatenbankWiederHer(kopie, datei);
    ASSERT_EQ(ergebnis.art, ESicherung::Ok);
    EXPECT_EQ(fs::file_size(datei), groesse);
    EXPECT_TRUE(gleicheBytes(datei, kopie));
    EXPECT_EQ(dateiBytes(ergebnis.sicherheitskopie), kGeaendert);
    EXPECT_EQ(dateien(daten.path()),
              (std::vector<std::string>{"muldrexpol.dat", "muldrexpol.dat.przed-przywroceniem"}));

    // The restored database opens, as at the program's next start.
    const testing_support::SharedLibrary bibliothek;
    IGlobal::SetDatenDatei(CKVXString(std::u16string_view(datei.u16string())));
    CKVXString firma;
    IGlobal::ReadIniString(CKVXString(u"Allgemein"), CKVXString(u"Firma"), firma, CKVXString());
    EXPECT_EQ(firma.m_str, u"Du\u017ca firma");
    CKVXString haus;
    IGlobal::ReadIniString(CKVXString(u"DOM M\u00dcLLER"), CKVXString(u"Haus"), haus, CKVXString());
    EXPECT_EQ(haus.m_str, u"Haus");
}

// A full disk inside one block of a copy (the system takes part of the
// block's write and refuses the rest) fails the copy: a backup leaves the
// earlier backup byte for byte or no file on a new name, a restore whose
// safety copy or whose new database runs out of room replaces nothing, and
// the system's reason is given. No temporary file stays.
TEST(DatenSicherung, AFullDiskInsideABlockOfACopyLeavesEveryFileAsItWas)
{
    TempDir daten;
    TempDir sicherung;
    const fs::path gross = sicherung.path() / "gross.dat";
    const std::uintmax_t groesse = schreibeGrosseDatenbank(gross, 3u * 1024u * 1024u);
    const std::string grosseBytes = dateiBytes(gross);
    fs::remove(gross);
    // Inside the second block of the large file, far beyond the small ones.
    const rlim_t voll = 1536u * 1024u;
    ASSERT_GT(groesse, voll + 1024u * 1024u);
    struct Row
    {
        const char* name;
        bool wiederherstellen; // else a backup of the database
        std::string datenbank; // before
        std::string kopie;     // before; empty: none
        ESicherung art;
    };
    const Row rows[] = {
        {"a backup over an earlier one", false, grosseBytes, kDatenbank, ESicherung::Fehler},
        {"a backup to a new name", false, grosseBytes, "", ESicherung::Fehler},
        {"a restore whose safety copy runs out of room", true, grosseBytes, kDatenbank,
         ESicherung::KeineSicherheitskopie},
        {"a restore whose new database runs out of room", true, kGeaendert, grosseBytes, ESicherung::Fehler},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path datei = daten.write("muldrexpol.dat", row.datenbank);
        const fs::path kopie = sicherung.path() / "muldrexpol.dat";
        fs::remove(kopie);
        fs::remove(SicherheitskopieVon(datei));
        if (!row.kopie.empty())
            sicherung.write("muldrexpol.dat", row.kopie);
        CSicherungsErgebnis ergebnis;
        {
            const testing_support::FileSizeLimit volleFestplatte(voll);
            ergebnis =
                row.wiederherstellen ? StelleDatenbankWiederHer(kopie, datei) : KopiereDatei(datei, kopie);
        }
        EXPECT_EQ(ergebnis.art, row.art);
        EXPECT_TRUE(dateiBytes(datei) == row.datenbank) << "the database changed";
        if (row.kopie.empty()) {
            EXPECT_FALSE(fs::exists(kopie));
        } else {
            EXPECT_TRUE(dateiBytes(kopie) == row.kopie) << "the copy changed";
        }
        if (row.art == ESicherung::Fehler) {
            EXPECT_EQ(ergebnis.systemText, platform::fromEightBit(std::strerror(EFBIG)));
        }
        std::vector<std::string> bleiben = {"muldrexpol.dat"};
        // A safety copy that was written whole stays beside the database.
        if (fs::exists(SicherheitskopieVon(datei))) {
            EXPECT_EQ(row.art, ESicherung::Fehler);
            EXPECT_TRUE(dateiBytes(SicherheitskopieVon(datei)) == row.datenbank);
            bleiben.push_back("muldrexpol.dat.przed-przywroceniem");
        }
        EXPECT_EQ(dateien(daten.path()), bleiben);
        EXPECT_EQ(dateien(sicherung.path()), row.kopie.empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{"muldrexpol.dat"});
    }
}

// A database followed by a huge run of zeros (a sparse file, so it takes no
// disk) is no database; the restore refuses it at the first zero and leaves
// nothing behind.
TEST(DatenSicherung, ADatabaseFollowedByAHugeRunOfZerosIsRefused)
{
    TempDir daten;
    TempDir sicherung;
    const fs::path datei = daten.write("muldrexpol.dat", kGeaendert);
    const fs::path kopie = sicherung.write("muldrexpol.dat", kDatenbank);
    fs::resize_file(kopie, 512u * 1024u * 1024u);
    EXPECT_FALSE(IstBenutzerDatenbank(kopie));
    EXPECT_EQ(StelleDatenbankWiederHer(kopie, datei).art, ESicherung::KeineDatenbank);
    EXPECT_EQ(dateiBytes(datei), kGeaendert);
    EXPECT_EQ(dateien(daten.path()), std::vector<std::string>{"muldrexpol.dat"});
}

// How a restore of kopie over datei ends in a child process whose address
// space has only zusatz bytes to spare: 0 with the result erwartet, 1 with
// another, 2 out of memory, 3 no limit could be set.
// Unused under the address sanitizer, which allows no such limit.
[[maybe_unused]] int wiederherstellungMitSpeicher(const fs::path& kopie, const fs::path& datei, rlim_t zusatz,
                                                  ESicherung erwartet = ESicherung::KeineDatenbank)
{
    const pid_t kind = ::fork();
    if (kind < 0)
        return 3;
    if (kind == 0) {
        int code = 3;
        try {
            std::ifstream statm("/proc/self/statm");
            unsigned long seiten = 0;
            statm >> seiten;
            const rlim_t grenze =
                static_cast<rlim_t>(seiten) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + zusatz;
            const struct rlimit limit = {grenze, grenze};
            if (seiten != 0 && ::setrlimit(RLIMIT_AS, &limit) == 0)
                code = StelleDatenbankWiederHer(kopie, datei).art == erwartet ? 0 : 1;
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A restore of a huge file takes no memory for it: with an address space
// that has 256 MiB to spare, a restore that read the file first could not
// take it.
TEST(DatenSicherung, ARefusedHugeFileTakesNoMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves more address space than the limit
    // below allows.
    GTEST_SKIP() << "no address-space limit under the address sanitizer";
#else
    TempDir daten;
    TempDir sicherung;
    const fs::path datei = daten.write("muldrexpol.dat", kGeaendert);
    const fs::path riesig = sicherung.write("muldrexpol.dat", kDatenbank);
    fs::resize_file(riesig, 512u * 1024u * 1024u);
    EXPECT_EQ(wiederherstellungMitSpeicher(riesig, datei, static_cast<rlim_t>(256) << 20), 0)
        << "1: not refused as no database, 2: out of memory, above 128: ended by a signal";
    EXPECT_EQ(dateiBytes(datei), kGeaendert);
#endif
}

// The bytes of a text as the store writes it, in one block.
std::string bytesVon(std::u16string_view text)
{
    return platform::toUtf16le(text, false);
}

// The check reads a line only up to its bound: a line of the bound's length
// is read on, the unit after it refuses the file, whatever kind of line it
// is; a section header of the bound's length is a section like any other.
TEST(DatenSicherung, TheCheckStopsReadingALineAtItsBound)
{
    const std::size_t grenze = CDatenbankPruefung::kMaxZeile;
    const struct
    {
        const char* name;
        std::u16string davor;  // the file up to the long line
        std::u16string anfang; // the long line's first units
    } zeilen[] = {
        {"a section header", u"", u"["},
        {"an entry of a list", u"[Projekte]\n", u"projekt1="},
        {"an entry of another section", u"[Allgemein]\n", u"Firma="},
        {"the value after the store's format line", u"#muldrex-format=2\n[Notatki]\n", u"notatka="},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        CDatenbankPruefung pruefung;
        const std::string davor = gespeichert(zeile.davor);
        ASSERT_TRUE(pruefung.weiter(davor.data(), davor.size()));
        const std::u16string bisZurGrenze = zeile.anfang + std::u16string(grenze - zeile.anfang.size(), u'x');
        const std::string bytes = bytesVon(bisZurGrenze);
        EXPECT_TRUE(pruefung.weiter(bytes.data(), bytes.size())) << "refused within the bound";
        EXPECT_FALSE(pruefung.weiter(bytesVon(u"x").data(), 2)) << "read on past the bound";
        EXPECT_FALSE(pruefung.ende());
    }

    CDatenbankPruefung pruefung;
    const std::string kopf = gespeichert(u"[" + std::u16string(grenze - 2, u'x') + u"]\n");
    EXPECT_TRUE(pruefung.weiter(kopf.data(), kopf.size()));
    EXPECT_TRUE(pruefung.ende());
}

// A one-line copy (the byte-order mark, then no zero unit and no line feed)
// is refused as a damaged copy, and the database stays as it was; copies
// with millions of list names or sections restore. Either way in an address
// space with little to spare: the check keeps no more than a line within its
// bound, and no names at all.
TEST(DatenSicherung, ACopyIsCheckedInBoundedMemoryWhateverItHolds)
{
    const struct
    {
        const char* name;
        std::u16string anfang;
        // Written again and again until the copy has the size below.
        std::u16string wiederholt;
        std::uintmax_t groesse;
        rlim_t zusatz;
        ESicherung erwartet;
    } zeilen[] = {
        {"one line of 40 MiB", u"[", std::u16string(1u << 19, u'x'), 40u << 20, static_cast<rlim_t>(32) << 20,
         ESicherung::KeineDatenbank},
        {"three million list names", u"[Projekte]\n", u"D\n", 12u << 20, static_cast<rlim_t>(32) << 20,
         ESicherung::Ok},
        {"a million sections", u"", u"[Dom M\u00fcller]\n", 30u << 20, static_cast<rlim_t>(32) << 20,
         ESicherung::Ok},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        TempDir daten;
        TempDir sicherung;
        const fs::path datei = daten.write("muldrexpol.dat", kGeaendert);
        const fs::path kopie = sicherung.path() / "muldrexpol.dat";
        {
            std::ofstream aus(kopie, std::ios::binary | std::ios::trunc);
            aus << gespeichert(zeile.anfang);
            std::string block;
            while (block.size() < (1u << 20))
                block += bytesVon(zeile.wiederholt);
            while (static_cast<std::uintmax_t>(aus.tellp()) < zeile.groesse)
                aus.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        const bool datenbank = zeile.erwartet == ESicherung::Ok;
        EXPECT_EQ(IstBenutzerDatenbank(kopie), datenbank);
#if !defined(__SANITIZE_ADDRESS__)
        // The address sanitizer reserves more address space than the limit allows.
        EXPECT_EQ(wiederherstellungMitSpeicher(kopie, datei, zeile.zusatz, zeile.erwartet), 0)
            << "1: another result, 2: out of memory, above 128: ended by a signal";
#else
        EXPECT_EQ(StelleDatenbankWiederHer(kopie, datei).art, zeile.erwartet);
#endif
        if (datenbank) {
            EXPECT_TRUE(dateiBytes(datei) == dateiBytes(kopie))
                << "the restored database differs from its copy";
        } else {
            EXPECT_EQ(dateiBytes(datei), kGeaendert);
            EXPECT_EQ(dateien(daten.path()), std::vector<std::string>{"muldrexpol.dat"});
        }
    }
}

// The bounds are far above a real database: every list whose names the check
// keeps full to the last number a list gives, each name of 50 units with its
// record's section, restores byte for byte.
TEST(DatenSicherung, ADatabaseWithEveryListFullRestores)
{
    const struct
    {
        const char16_t* liste;
        const char16_t* prefix;
    } listen[] = {
        {u"projekte", u"projekt"},
        {u"h\u00e4user", u"haus"},
        {u"wquellen", u"wquelle"},
        {u"tarife", u"tarif"},
        {u"wpumpen", u"wpumpe"},
        {u"bodenarten", u"bodenart"},
        {u"frostschutzmittel", u"fsmittel"},
        {u"materialienabs", u"materialabs"},
    };
    std::u16string listenText = u"[allgemein]\nfirma=Instal-Pol\n";
    std::u16string sektionen;
    for (std::size_t l = 0; l < std::size(listen); ++l) {
        listenText.append(u"[").append(listen[l].liste).append(u"]\n");
        for (int n = 1; n <= 7999; ++n) {
            const std::u16string nummer = platform::fromEightBit(std::to_string(n));
            std::u16string name = u"\u00c4\u00d6\u00dc ";
            name.append(platform::fromEightBit(std::to_string(l))).append(u"-").append(nummer).append(u" ");
            name.resize(50, u'x');
            listenText.append(listen[l].prefix).append(nummer).append(u"=").append(name).append(u"\n");
            for (char16_t& c : name)
                c = KleinBuchstabe(c);
            sektionen.append(u"[").append(name).append(u"]\nnotiz=1\n");
        }
    }
    const std::string bytes = gespeichert(listenText + sektionen);
    TempDir daten;
    TempDir sicherung;
    const fs::path datei = daten.write("muldrexpol.dat", kGeaendert);
    const fs::path kopie = sicherung.write("muldrexpol.dat", bytes);
    EXPECT_TRUE(IstBenutzerDatenbank(kopie));
    ASSERT_EQ(StelleDatenbankWiederHer(kopie, datei).art, ESicherung::Ok);
    EXPECT_TRUE(dateiBytes(datei) == bytes) << "the restored database differs from its copy";
}

} // namespace

} // namespace
} // namespace DatenSicherung_test
