// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OrbentaApp.h"

#include "app/KonfigDatei.h"
#include "editors/DlgDatOrdner.h"

#include "core/KernHooks.h"
#include "model/ModellHooks.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/ISolar.h"

#include "platform/os/file_seal.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/testing/file_faults.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"
#include "ui/dialog.h"
#include "ui/testing/ui_driver.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace OrbentaAppStart_test {

namespace {

using testing_support::messages;

// The user's folders of one start, all inside a fresh temporary folder: the
// real configuration and data never come near a test.
class StartOrdner
{
public:
    StartOrdner()
    {
        setenv("HOME", m_dir.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_dir.path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir.path() / "data").c_str(), 1);
        m_ordner.programm = platform::programFolder();
        m_ordner.konfiguration = m_dir.path() / "config" / "Muldrex";
        m_ordner.datenStandard = m_dir.path() / "data" / "Muldrex";
    }

    CStartOrdner& ordner() { return m_ordner; }
    const testing_support::TempDir& dir() const { return m_dir; }
    std::filesystem::path konfigDatei() const { return m_ordner.konfiguration / "muldrex.cfg"; }

    void schreibeKonfig(std::string_view bytes) const
    {
        std::filesystem::create_directories(m_ordner.konfiguration);
        m_dir.write("config/Muldrex/muldrex.cfg", bytes);
    }

private:
    testing_support::TempDir m_dir;
    CStartOrdner m_ordner;
};

std::string bytesOf(const std::filesystem::path& datei)
{
    return platform::readWholeFile(datei).value_or("<missing>");
}

bool meldungEnthaelt(std::u16string_view teil)
{
    for (const auto& record : messages().records())
        if (record.text.find(teil) != std::u16string::npos ||
            record.location.find(teil) != std::u16string::npos)
            return true;
    return false;
}

std::u16string alleMeldungen()
{
    std::u16string text;
    for (const auto& record : messages().records())
        text += u"[" + record.text + u" | " + record.location + u"]";
    return text;
}

struct SchlechterStart
{
    const char* name;
    // Prepares the folders; returns the file that must stay as it was (if any).
    std::function<std::optional<std::filesystem::path>(StartOrdner&)> vorbereiten;
    std::vector<std::u16string> argumente;
    // The start-up goes on (true) or ends cleanly (false).
    bool laeuft;
    // Words that one of the messages shows.
    std::u16string meldung;
};

TEST(COrbentaAppStart, BadStartsGiveAClearMessageAndDefaultsOrACleanEnd)
{
    const SchlechterStart faelle[] = {
        {"missing configuration file is created as on a first start",
         [](StartOrdner&) { return std::optional<std::filesystem::path>(); },
         {},
         true,
         u""},
        {"damaged configuration file: defaults, and the file stays as it was",
         [](StartOrdner& s) {
             s.schreibeKonfig("lang_pri=7 not a UTF-16 file\n");
             return std::optional(s.konfigDatei());
         },
         {},
         true,
         u"uszkodzony"},
        {"configuration file without its section",
         [](StartOrdner& s) {
             s.schreibeKonfig(platform::toUtf16le(u"lang_pri=21\r\n", true));
             return std::optional(s.konfigDatei());
         },
         {},
         true,
         u"uszkodzony"},
        {"configuration folder that cannot be made: defaults",
         [](StartOrdner& s) {
             s.dir().write("config", "x");
             return std::optional<std::filesystem::path>(s.dir().path() / "config");
         },
         {},
         true,
         u"Nie można utworzyć pliku konfiguracyjnego"},
        {"missing language library ends cleanly",
         [](StartOrdner& s) {
             const auto programm = s.dir().path() / "programm";
             std::filesystem::create_directories(programm);
             std::filesystem::copy_file(platform::programFolder() / "muldrexpol.bib",
                                        programm / "muldrexpol.bib");
             s.ordner().programm = programm;
             return std::optional<std::filesystem::path>();
         },
         {},
         false,
         u"Resource file (EN) for Muldrex not found !"},
        {"user database that cannot be read ends cleanly and is not overwritten",
         [](StartOrdner& s) {
             std::filesystem::create_directories(s.ordner().datenStandard);
             const auto datei = s.ordner().datenStandard / "muldrexpol.dat";
             // Text without a single section: no data file, and never written over.
             s.dir().write("data/Muldrex/muldrexpol.dat",
                           platform::toUtf16le(u"not a data file\r\nkey=value\r\n", true));
             return std::optional(datei);
         },
         {},
         false,
         u"Nie można uruchomić programu Muldrex."},
        {"user database that is a folder ends cleanly",
         [](StartOrdner& s) {
             std::filesystem::create_directories(s.ordner().datenStandard / "muldrexpol.dat");
             return std::optional<std::filesystem::path>();
         },
         {},
         false,
         u"Nie można uruchomić programu Muldrex."},
        {"unknown switch is named and the start goes on",
         [](StartOrdner&) { return std::optional<std::filesystem::path>(); },
         {u"-unbekannt", u"-PL", u"21"},
         true,
         u"-unbekannt"},
        {"data folder that cannot be written is named at start-up",
         [](StartOrdner& s) {
             // A folder below a plain file can never be created, whoever runs the test.
             s.dir().write("datei", "x");
             const std::u16string ordner = (s.dir().path() / "datei" / "Muldrex").u16string() + u"/";
             s.schreibeKonfig(platform::toUtf16le(
                 u"[config]\r\ndat_dir=" + ordner + u"\r\nlang_pri=21\r\nlang_sub=1\r\n", true));
             return std::optional(s.konfigDatei());
         },
         {},
         false,
         u"Nie można zapisywać w folderze danych:"},
    };

    for (const SchlechterStart& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        StartOrdner ordner;
        const std::optional<std::filesystem::path> unveraendert = fall.vorbereiten(ordner);
        const std::string vorher = unveraendert ? bytesOf(*unveraendert) : std::string();
        {
            COrbentaApp app(ordner.ordner());
            EXPECT_EQ(app.InitInstance(fall.argumente), fall.laeuft) << platform::toUtf8(alleMeldungen());
            app.ExitInstance();
        }
        if (!fall.meldung.empty()) {
            EXPECT_TRUE(meldungEnthaelt(fall.meldung)) << platform::toUtf8(alleMeldungen());
        }
        if (unveraendert) {
            EXPECT_EQ(bytesOf(*unveraendert), vorher) << unveraendert->string();
        }
    }
}

TEST(COrbentaAppStart, FirstStartSetsUpTheConfigurationAndTheDataFolder)
{
    messages().reset();
    StartOrdner ordner;
    {
        COrbentaApp app(ordner.ordner());
        ASSERT_TRUE(app.InitInstance({}));

        // The language follows the one installed language library (Polish,
        // language id 0x0415), which fixes the market variant.
        EXPECT_EQ(app.GetSprachCode(), 13);
        EXPECT_EQ(GetAnwendung(), &app);
        EXPECT_EQ(GetOrbentaApp(), &app);
        EXPECT_NE(GetPluginDienste(), nullptr);
        EXPECT_TRUE(ISolar::IstGeladen());
        EXPECT_TRUE(IPv::IstGeladen());
        EXPECT_TRUE(IErdluft::IstGeladen());

        const CKVXString daten = CKVXString(std::u16string_view(ordner.ordner().datenStandard.u16string()));
        EXPECT_EQ(app.GetDatenOrdner().m_str, daten.m_str);
        EXPECT_EQ(app.GetDatenDatei().m_str, daten.m_str + u"/muldrexpol.dat");
        // The edition's models from the string table, then text 4147.
        const std::vector<std::u16string> modelle = testing_support::modellListe();
        ASSERT_EQ(app.GetModellListe().GetSize(), static_cast<int>(modelle.size()) + 1);
        for (std::size_t i = 0; i < modelle.size(); ++i)
            EXPECT_EQ(app.GetModellListe().GetAt(static_cast<int>(i)).m_str, modelle[i]);
        EXPECT_EQ(app.GetModellListe().GetAt(static_cast<int>(modelle.size())).m_str,
                  CKVXString(4147, nullptr).m_str);
        EXPECT_TRUE(app.PruefeDatenbank(false));
        EXPECT_EQ(GetOptionenUmgebung(), &app);
        EXPECT_EQ(app.GetBenutzerOrdner().m_str, ordner.ordner().konfiguration.u16string());
        EXPECT_NE(app.GetResourceVersion().m_str, u"0.0.0.0");
    }
    EXPECT_EQ(GetOptionenUmgebung(), nullptr);
    EXPECT_EQ(GetAnwendung(), nullptr);
    EXPECT_EQ(GetOrbentaApp(), nullptr);
    EXPECT_EQ(GetPluginDienste(), nullptr);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());

    // A new, empty user database, and the configuration in UTF-16 with its mark.
    EXPECT_EQ(bytesOf(ordner.ordner().datenStandard / "muldrexpol.dat"), "\xFF\xFE");
    const std::u16string erwartet = u"[config]\r\nlang_pri=21\r\nlang_sub=1\r\ndat_dir=" +
                                    ordner.ordner().datenStandard.u16string() + u"/\r\n";
    EXPECT_EQ(bytesOf(ordner.konfigDatei()), platform::toUtf16le(erwartet, true));

    // The next start reads what the first wrote and writes nothing.
    const std::string konfig = bytesOf(ordner.konfigDatei());
    {
        COrbentaApp app(ordner.ordner());
        ASSERT_TRUE(app.InitInstance({u"-CU", u"7"}));
        EXPECT_EQ(app.GetWaehrung(), 7);
        EXPECT_EQ(app.GetSprachCode(), 13);
    }
    EXPECT_EQ(bytesOf(ordner.konfigDatei()), konfig);
}

TEST(COrbentaAppStart, TheChosenDataFolderIsKeptAndHoldsANewUserDatabase)
{
    messages().reset();
    StartOrdner ordner;
    const auto gewaehlt = ordner.dir().path() / "gewaehlt";
    std::u16string vorschlag;
    {
        COrbentaApp app(ordner.ordner());
        app.waehleDatenOrdner = [&](const CKVXString& v) {
            vorschlag = v.m_str;
            return CKVXString(std::u16string_view(gewaehlt.u16string()));
        };
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.GetDatenOrdner().m_str, gewaehlt.u16string());
    }
    EXPECT_EQ(vorschlag, ordner.ordner().datenStandard.u16string() + u"/");
    EXPECT_EQ(bytesOf(gewaehlt / "muldrexpol.dat"), "\xFF\xFE");
    EXPECT_FALSE(std::filesystem::exists(ordner.ordner().datenStandard / "muldrexpol.dat"));

    // The next start finds the user database there and asks nothing.
    {
        COrbentaApp app(ordner.ordner());
        app.waehleDatenOrdner = [](const CKVXString&) -> CKVXString {
            ADD_FAILURE() << "asked for the data folder again";
            return CKVXString();
        };
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.GetDatenOrdner().m_str, gewaehlt.u16string());
    }
}

// Cancelling the first start's question ends the start-up without a message
// and leaves nothing behind: no data folder, no user database, no
// configuration file.
TEST(COrbentaAppStart, CancellingTheDataFolderEndsTheStartWithoutWritingAnything)
{
    messages().reset();
    StartOrdner ordner;
    bool gefragt = false;
    {
        COrbentaApp app(ordner.ordner());
        app.waehleDatenOrdner = [&](const CKVXString&) -> std::optional<CKVXString> {
            gefragt = true;
            return std::nullopt;
        };
        EXPECT_FALSE(app.InitInstance({}));
        EXPECT_TRUE(app.StartAbgebrochen());
    }
    EXPECT_TRUE(gefragt);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_FALSE(std::filesystem::exists(ordner.ordner().datenStandard));
    EXPECT_FALSE(std::filesystem::exists(ordner.konfigDatei()));
    EXPECT_FALSE(std::filesystem::exists(ordner.ordner().konfiguration));

    // A configuration the user already had stays, without a data folder.
    messages().reset();
    ordner.schreibeKonfig(std::string("\xFF\xFE[\0c\0o\0n\0f\0i\0g\0]\0", 18));
    {
        COrbentaApp app(ordner.ordner());
        app.waehleDatenOrdner = [](const CKVXString&) -> std::optional<CKVXString> { return std::nullopt; };
        EXPECT_FALSE(app.InitInstance({}));
        EXPECT_TRUE(app.StartAbgebrochen());
    }
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(ordner.konfigDatei()));
    EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::gelesen);
    EXPECT_EQ(konfig.GetString(u"config", u"dat_dir", CKVXString(u"<none>")).m_str, u"<none>");
    EXPECT_FALSE(std::filesystem::exists(ordner.ordner().datenStandard));
}

TEST(COrbentaAppStart, TheDataFolderOfTheConfigurationIsTakenWithItsSeparator)
{
    struct Fall
    {
        const char* name;
        std::u16string datDir;   // "{tmp}" stands for the test's folder
        std::string datenOrdner; // relative to the test's folder
    };
    const Fall faelle[] = {
        {"with its separator", u"{tmp}/eigene/", "eigene"},
        {"written by hand without it", u"{tmp}/eigene", "eigene"},
        {"empty: the standard folder", u"", "data/Muldrex"},
        {"relative: the standard folder", u"eigene", "data/Muldrex"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        StartOrdner ordner;
        std::u16string datDir = fall.datDir;
        if (const auto pos = datDir.find(u"{tmp}"); pos != std::u16string::npos)
            datDir.replace(pos, 5, ordner.dir().path().u16string());
        ordner.schreibeKonfig(platform::toUtf16le(
            u"[config]\r\nlang_pri=21\r\nlang_sub=1\r\ndat_dir=" + datDir + u"\r\n", true));
        COrbentaApp app(ordner.ordner());
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.GetDatenOrdner().m_str, (ordner.dir().path() / fall.datenOrdner).u16string());
        EXPECT_EQ(bytesOf(ordner.dir().path() / fall.datenOrdner / "muldrexpol.dat"), "\xFF\xFE");
    }
}

TEST(COrbentaAppStart, TheExpertAccessCodeIsASettingOfTheConfiguration)
{
    struct Fall
    {
        const char* name;
        std::u16string konfig;
        std::vector<std::u16string> argumente;
        bool experte;
        std::size_t meldungen; // unknown switches named
    };
    const Fall faelle[] = {
        {"the default code", u"", {u"-836194"}, true, 0},
        {"a code of the configuration", u"expert_code=4711\r\n", {u"-4711"}, true, 0},
        {"the default code no longer works once another is set",
         u"expert_code=4711\r\n",
         {u"-836194"},
         false,
         1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        StartOrdner ordner;
        ordner.schreibeKonfig(
            platform::toUtf16le(u"[config]\r\nlang_pri=21\r\nlang_sub=1\r\n" + fall.konfig, true));
        COrbentaApp app(ordner.ordner());
        ASSERT_TRUE(app.InitInstance(fall.argumente));
        EXPECT_EQ(app.IstExpertenModus(), fall.experte);
        EXPECT_EQ(messages().records().size(), fall.meldungen);
    }
}

TEST(COrbentaAppStart, AMissingLanguageLibraryFallsBackSilentlyToTheInstalledOne)
{
    struct Fall
    {
        const char* name;
        std::u16string konfig;
        std::vector<std::u16string> argumente;
        std::u16string konfigDanach; // without the byte-order mark
    };
    const Fall faelle[] = {
        {"German configured, only Polish installed",
         u"[config]\r\nlang_pri=7\r\nlang_sub=1\r\n",
         {},
         u"[config]\r\nlang_pri=21\r\nlang_sub=1\r\n"},
        {"English asked on the command line",
         u"[config]\r\nlang_pri=21\r\nlang_sub=1\r\n",
         {u"-PL", u"9"},
         u"[config]\r\nlang_pri=21\r\nlang_sub=1\r\n"},
        {"Polish on the command line leaves the file alone",
         u"[config]\r\nlang_pri=7\r\nlang_sub=1\r\n",
         {u"-PL", u"21", u"-SL", u"0"},
         u"[config]\r\nlang_pri=7\r\nlang_sub=1\r\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        StartOrdner ordner;
        ordner.schreibeKonfig(platform::toUtf16le(fall.konfig, true));
        {
            COrbentaApp app(ordner.ordner());
            ASSERT_TRUE(app.InitInstance(fall.argumente));
            EXPECT_EQ(app.GetSprachCode(), 13);
        }
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        // The data folder is written too, after the language.
        const std::u16string erwartet =
            fall.konfigDanach + u"dat_dir=" + ordner.ordner().datenStandard.u16string() + u"/\r\n";
        EXPECT_EQ(bytesOf(ordner.konfigDatei()), platform::toUtf16le(erwartet, true));
    }
}

// A language library without its text table: the start ends with text 5222,
// which the program itself supplies then (the table that would hold it is
// what is missing), followed by the failure text.
TEST(COrbentaAppStart, ALanguageLibraryWithoutTextTableSaysSoReadablyThenEnds)
{
    messages().reset();
    messages().answerAllWithDefault();
    StartOrdner ordner;
    const auto programm = ordner.dir().path() / "programm";
    std::filesystem::create_directories(programm);
    // The shipped library with its text table renamed to another type: the
    // resource entry is the type name's length (16 bits) and its characters,
    // then the id 2319.
    std::string bytes = bytesOf(platform::programFolder() / "muldrexrespol.so");
    const std::string eintrag("\x03\x00LNG\x0f\x09\x00\x00", 9);
    const std::size_t stelle = bytes.find(eintrag);
    ASSERT_NE(stelle, std::string::npos);
    ASSERT_EQ(bytes.find(eintrag, stelle + 1), std::string::npos);
    bytes[stelle + 4] = 'X';
    ordner.dir().write("programm/muldrexrespol.so", bytes);
    // Sealed again, as a build would seal it: otherwise the start stops at the
    // seal check (3102) before it reaches the text table.
    ASSERT_EQ(platform::sealFile(programm / "muldrexrespol.so"), std::nullopt);
    ordner.ordner().programm = programm;
    {
        COrbentaApp app(ordner.ordner());
        EXPECT_FALSE(app.InitInstance({}));
    }
    ASSERT_EQ(messages().records().size(), 2u) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(messages().records()[0].textId, 5222u);
    EXPECT_EQ(messages().records()[0].text, u"Nie można wczytać tekstów językowych (PL) programu Muldrex !");
    EXPECT_EQ(messages().records()[1].text, u"Cannot initialize Muldrex (PL)");
}

TEST(COrbentaAppStart, ALibraryWithoutMasterDataNamesEveryMissingKindThenEnds)
{
    messages().reset();
    messages().answerAllWithDefault();
    StartOrdner ordner;
    const auto programm = ordner.dir().path() / "programm";
    std::filesystem::create_directories(programm);
    std::filesystem::create_symlink(platform::programFolder() / "muldrexrespol.so",
                                    programm / "muldrexrespol.so");
    ordner.dir().write("programm/muldrexpol.bib", "\xFF\xFE");
    ordner.ordner().programm = programm;
    {
        COrbentaApp app(ordner.ordner());
        EXPECT_FALSE(app.InitInstance({}));
    }
    std::vector<unsigned int> ids;
    for (const auto& record : messages().records())
        ids.push_back(record.textId);
    // All nine kinds in the check's order, then the failure text (no id).
    const std::vector<unsigned int> erwartet{3278, 3279, 3280, 3534, 3562, 3563, 3564, 3565, 3699, 0};
    EXPECT_EQ(ids, erwartet) << platform::toUtf8(alleMeldungen());
}

// A configuration file the user made read-only, which lacks the language:
// the start derives it and cannot save it (before the texts are loaded), says
// so once, and goes on; the file stays as it was.
TEST(COrbentaAppStart, AConfigurationThatCannotBeSavedIsSaidOnceAndTheStartGoesOn)
{
    messages().reset();
    messages().answerAllWithDefault();
    StartOrdner ordner;
    const std::string konfig = platform::toUtf16le(u"[config]\r\ncurrency=1\r\n", true);
    ordner.schreibeKonfig(konfig);
    std::filesystem::permissions(ordner.konfigDatei(), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
    {
        COrbentaApp app(ordner.ordner());
        EXPECT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(app.GetSprachCode(), 13);
        app.ExitInstance();
    }
    std::vector<unsigned int> ids;
    for (const auto& record : messages().records())
        ids.push_back(record.textId);
    EXPECT_EQ(ids, std::vector<unsigned int>{CKonfigDatei::kTextNichtSpeicherbar})
        << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(meldungEnthaelt(u"tylko do odczytu")) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(meldungEnthaelt(ordner.konfigDatei().u16string())) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(bytesOf(ordner.konfigDatei()), konfig);
}

// A data folder whose name holds a line break (from the environment's data
// folder) is saved so that the next start reads the configuration, finds the
// same folder and the language, and says nothing.
TEST(COrbentaAppStart, ADataFolderWithALineBreakIsFoundAgainAtTheNextStart)
{
    messages().reset();
    StartOrdner ordner;
    const std::filesystem::path daten = ordner.dir().path() / "da\nten";
    setenv("XDG_DATA_HOME", daten.c_str(), 1);
    ordner.ordner().datenStandard = daten / "Muldrex";
    std::u16string datenOrdner;
    {
        COrbentaApp app(ordner.ordner());
        ASSERT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
        datenOrdner = app.GetDatenOrdner().m_str;
        app.ExitInstance();
    }
    EXPECT_EQ(datenOrdner, ordner.ordner().datenStandard.u16string());
    const std::string konfig = bytesOf(ordner.konfigDatei());
    {
        COrbentaApp app(ordner.ordner());
        app.waehleDatenOrdner = [](const CKVXString&) -> std::optional<CKVXString> {
            ADD_FAILURE() << "asked for the data folder again";
            return std::nullopt;
        };
        ASSERT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(app.GetDatenOrdner().m_str, datenOrdner);
        EXPECT_EQ(app.GetSprachCode(), 13);
        app.ExitInstance();
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(bytesOf(ordner.konfigDatei()), konfig);
    CKonfigDatei gelesen;
    ASSERT_TRUE(gelesen.Oeffne(ordner.konfigDatei()));
    EXPECT_EQ(gelesen.GetZustand(), CKonfigDatei::Zustand::gelesen);
    EXPECT_EQ(gelesen.GetString(u"config", u"dat_dir", CKVXString()).m_str, datenOrdner + u"/");
}

// The files a folder holds, by name; none for a folder that is not there.
std::vector<std::string> dateienIn(const std::filesystem::path& ordner)
{
    std::vector<std::string> namen;
    std::error_code fehler;
    for (std::filesystem::directory_iterator it(ordner, fehler), ende; !fehler && it != ende;
         it.increment(fehler))
        namen.push_back(it->path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// The configuration file as a first start writes it (lang_pri, lang_sub and
// the data folder), followed by further lines.
std::string ersteKonfiguration(StartOrdner& ordner, std::u16string_view weitere = u"")
{
    return platform::toUtf16le(u"[config]\r\nlang_pri=21\r\nlang_sub=1\r\ndat_dir=" +
                                   ordner.ordner().datenStandard.u16string() + u"/\r\n" +
                                   std::u16string(weitere),
                               true);
}

// A first start on a disk without room: neither the configuration file nor
// the user database can be made, and the start ends saying so, each box with
// the system's reason, and in Polish to its last line. It leaves no file of
// part of a mark behind: the next start, with room, finds no damaged
// configuration, saves its settings and makes the user database.
TEST(COrbentaAppStart, AFirstStartOnAFullDiskSaysWhyAndLeavesNothingThatBlocksTheNextStart)
{
    struct Fall
    {
        const char* name;
        // The size at which the disk is full; none: the disk refuses every
        // byte of the two files as a full disk does.
        std::optional<rlim_t> voll;
        // The system's words for it (the tests run under LC_ALL=C).
        std::u16string grund;
    };
    const Fall faelle[] = {
        {"no room at all", 0, u"(File too large)"},
        {"room for one byte", 1, u"(File too large)"},
        {"a disk that says it is full", std::nullopt, u"(No space left on device)"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        StartOrdner ordner;
        {
            COrbentaApp app(ordner.ordner());
            std::optional<testing_support::FileSizeLimit> groesse;
            std::optional<testing_support::FileFault> konfig;
            std::optional<testing_support::FileFault> daten;
            if (fall.voll) {
                groesse.emplace(*fall.voll);
            } else {
                konfig.emplace(testing_support::FileFault::Step::write, "muldrex.cfg");
                daten.emplace(testing_support::FileFault::Step::write, "muldrexpol.dat");
            }
            EXPECT_FALSE(app.InitInstance({}));
            app.ExitInstance();
        }
        std::vector<std::u16string> texte;
        for (const auto& record : messages().records())
            texte.push_back(record.text);
        const std::vector<std::u16string> erwartet{
            u"Nie można utworzyć pliku konfiguracyjnego; program używa ustawień domyślnych:\n" +
                ordner.konfigDatei().u16string() + u"\n" + fall.grund,
            u"Nie można zapisywać w folderze danych:\n" + ordner.ordner().datenStandard.u16string() + u"/\n" +
                fall.grund,
            u"Nie można uruchomić programu Muldrex.",
        };
        EXPECT_EQ(texte, erwartet) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(dateienIn(ordner.ordner().konfiguration), std::vector<std::string>{});
        EXPECT_EQ(dateienIn(ordner.ordner().datenStandard), std::vector<std::string>{});

        messages().reset();
        {
            COrbentaApp app(ordner.ordner());
            ASSERT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
            EXPECT_TRUE(app.GetKonfiguration().WriteString(u"config", u"currency", CKVXString(u"2")));
            app.ExitInstance();
        }
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(bytesOf(ordner.konfigDatei()), ersteKonfiguration(ordner, u"currency=2\r\n"));
        EXPECT_EQ(bytesOf(ordner.ordner().datenStandard / "muldrexpol.dat"), "\xFF\xFE");
    }
}

// A start whose data disk is full finds the user's database as it is: the
// start writes nothing into a database that is there, so a full disk neither
// refuses the start nor changes the file.
TEST(COrbentaAppStart, AFullDataDiskDoesNotStopAStartWithItsDatabase)
{
    messages().reset();
    messages().answerAllWithDefault();
    StartOrdner ordner;
    ordner.schreibeKonfig(ersteKonfiguration(ordner));
    std::filesystem::create_directories(ordner.ordner().datenStandard);
    const std::filesystem::path datei = ordner.ordner().datenStandard / "muldrexpol.dat";
    const std::string datenbank = platform::toUtf16le(u"[Allgemein]\r\nFirma=Instal-Therm\r\n", true);
    std::ofstream(datei, std::ios::binary) << datenbank;
    {
        COrbentaApp app(ordner.ordner());
        const testing_support::FileSizeLimit volleFestplatte(0);
        EXPECT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
        app.ExitInstance();
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(bytesOf(datei), datenbank);
    EXPECT_EQ(dateienIn(ordner.ordner().datenStandard), std::vector<std::string>{"muldrexpol.dat"});
}

// The new user database's mark goes through the checked write loop: taken by
// the system in two writes it is a whole mark, and a mark the disk has no
// room for leaves no database at all (nor a temporary file), so that the next
// start makes it.
TEST(COrbentaAppStart, TheNewUserDatabaseHoldsItsWholeMarkOrIsNotThere)
{
    struct Fall
    {
        const char* name;
        // The size at which the disk is full; none: the system takes each
        // write of the data folder one byte at a time.
        std::optional<rlim_t> voll;
    };
    const Fall faelle[] = {
        {"the mark taken in two writes", std::nullopt},
        {"no room for the mark", 0},
        {"room for half the mark", 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        StartOrdner ordner;
        // Nothing for the start to write but the user database.
        ordner.schreibeKonfig(ersteKonfiguration(ordner));
        std::filesystem::create_directories(ordner.ordner().datenStandard);
        const std::filesystem::path datei = ordner.ordner().datenStandard / "muldrexpol.dat";
        {
            COrbentaApp app(ordner.ordner());
            if (fall.voll) {
                const testing_support::FileSizeLimit volleFestplatte(*fall.voll);
                EXPECT_FALSE(app.InitInstance({}));
            } else {
                const testing_support::FileFault inTeilen(testing_support::FileFault::Step::split,
                                                          "muldrexpol.dat");
                EXPECT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
                EXPECT_GE(inTeilen.hits(), 1) << "the system took the mark whole";
            }
            app.ExitInstance();
        }
        if (fall.voll) {
            EXPECT_TRUE(meldungEnthaelt(u"Nie można zapisywać w folderze danych"))
                << platform::toUtf8(alleMeldungen());
            EXPECT_EQ(dateienIn(ordner.ordner().datenStandard), std::vector<std::string>{});
            messages().reset();
            COrbentaApp app(ordner.ordner());
            EXPECT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
            app.ExitInstance();
        }
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(bytesOf(datei), "\xFF\xFE");
        EXPECT_EQ(dateienIn(ordner.ordner().datenStandard), std::vector<std::string>{"muldrexpol.dat"});
        EXPECT_EQ(bytesOf(ordner.konfigDatei()), ersteKonfiguration(ordner));
    }
}

// What the data folder's write test of earlier versions left when a start was
// killed at that moment (an empty file of its fixed name) refuses neither the
// start nor the first start's folder dialog, and goes; a file of that name
// that holds something is not the test's and stays, refusing nothing either.
TEST(COrbentaAppStart, WhatTheDataFoldersWriteTestLeftNeitherBlocksNorStays)
{
    struct Fall
    {
        const char* name;
        // A first start: no configuration, the folder dialog answered with OK.
        bool ersterStart;
        std::string inhalt;
        bool bleibt;
    };
    const Fall faelle[] = {
        {"a later start", false, "", false},
        {"a first start through the folder dialog", true, "", false},
        {"a file of the user's of that name", false, "notatki", true},
    };
    const std::string rest = CDlgDatOrdner::kTestDatei;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        StartOrdner ordner;
        std::filesystem::create_directories(ordner.ordner().datenStandard);
        std::vector<std::string> erwartet{rest};
        if (!fall.ersterStart) {
            ordner.schreibeKonfig(ersteKonfiguration(ordner));
            ordner.dir().write("data/Muldrex/muldrexpol.dat", "\xFF\xFE");
        }
        ordner.dir().write("data/Muldrex/" + rest, fall.inhalt);
        std::filesystem::permissions(ordner.ordner().datenStandard / rest,
                                     std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write);
        bool gefragt = false;
        {
            COrbentaApp app(ordner.ordner());
            app.waehleDatenOrdner = [&](const CKVXString& vorschlag) -> std::optional<CKVXString> {
                gefragt = true;
                CDlgDatOrdner dialog(vorschlag, CKVXString(u"/Muldrex/"), 5523, nullptr);
                const testing_support::ModalAnswer ok(
                    [](testing_support::UiDriver& d) { d.click(ui::kIdOk); });
                if (dialog.DoModal() != QDialog::Accepted)
                    return std::nullopt;
                return dialog.m_strOrdner;
            };
            EXPECT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
            app.ExitInstance();
        }
        EXPECT_EQ(gefragt, fall.ersterStart);
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(bytesOf(ordner.ordner().datenStandard / "muldrexpol.dat"), "\xFF\xFE");
        std::vector<std::string> danach{"muldrexpol.dat"};
        if (fall.bleibt)
            danach.insert(danach.begin(), rest);
        EXPECT_EQ(dateienIn(ordner.ordner().datenStandard), danach);
        if (fall.bleibt) {
            EXPECT_EQ(bytesOf(ordner.ordner().datenStandard / rest), fall.inhalt);
        }
    }
}

} // namespace

} // namespace OrbentaAppStart_test
