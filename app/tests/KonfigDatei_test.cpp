// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KonfigDatei.h"

#include "platform/os/files.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace KonfigDatei_test {

namespace {

std::string utf16(std::u16string_view text)
{
    return platform::toUtf16le(text, true);
}

TEST(CKonfigDatei, ReadsKeysWithoutRegardToCaseAndTheLeadingNumber)
{
    testing_support::TempDir dir;
    dir.write("muldrex.cfg", utf16(u"[Config]\r\nLANG_PRI = 21 \r\nlang_sub=x\r\ncurrency=-3abc\r\n"
                                   u"[Recent File List]\r\nFile1=/home/a/projekt\r\n"));
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
    EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::gelesen);
    EXPECT_EQ(konfig.GetInt(u"config", u"lang_pri", 0), 21);
    EXPECT_EQ(konfig.GetInt(u"config", u"lang_sub", 5), 5) << "no digits: the default";
    EXPECT_EQ(konfig.GetInt(u"config", u"currency", 1), -3);
    EXPECT_EQ(konfig.GetInt(u"config", u"fehlt", 7), 7);
    EXPECT_EQ(konfig.GetString(u"recent file list", u"file1", CKVXString()).m_str, u"/home/a/projekt");
}

TEST(CKonfigDatei, AWriteKeepsEverythingElseAndReplacesTheFileWhole)
{
    testing_support::TempDir dir;
    dir.write("muldrex.cfg", utf16(u"[config]\r\ncurrency=2\r\n[Recent File List]\r\nFile1=/p\r\n"));
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
    ASSERT_TRUE(konfig.WriteString(u"config", u"dat_dir", CKVXString(u"/daten/")));
    ASSERT_TRUE(konfig.WriteString(u"CONFIG", u"Currency", CKVXString(u"2")));
    EXPECT_EQ(platform::readWholeFile(dir.path() / "muldrex.cfg").value_or(""),
              utf16(u"[config]\r\ncurrency=2\r\ndat_dir=/daten/\r\n[recent file list]\r\nFile1=/p\r\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "muldrex.cfg.neu"));
}

TEST(CKonfigDatei, WhatCannotBeReadIsNeverWrittenOver)
{
    struct Fall
    {
        const char* name;
        std::string bytes;
    };
    const Fall faelle[] = {
        {"eight-bit text", "[config]\nlang_pri=7\n"},
        {"odd number of bytes", std::string("\xFF\xFE[\0c", 5)},
        {"a line outside every section", utf16(u"lang_pri=7\r\n")},
        {"an unclosed section", utf16(u"[config\r\nlang_pri=7\r\n")},
        // As a value holding a line feed was once written, raw.
        {"a value split by a raw line feed",
         utf16(
             u"[config]\r\nlang_pri=7\r\ndat_dir=/home/a\nb/Muldrex/\r\n[Recent File List]\r\nFile1=/p\r\n")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::TempDir dir;
        dir.write("muldrex.cfg", fall.bytes);
        CKonfigDatei konfig;
        ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
        EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::beschaedigt);
        EXPECT_EQ(konfig.GetInt(u"config", u"lang_pri", 0), 0);
        EXPECT_FALSE(konfig.WriteString(u"config", u"lang_pri", CKVXString(u"21")));
        EXPECT_EQ(platform::readWholeFile(dir.path() / "muldrex.cfg").value_or(""), fall.bytes);
    }
}

TEST(CKonfigDatei, ANewFileHoldsOnlyTheByteOrderMark)
{
    testing_support::TempDir dir;
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "Muldrex" / "muldrex.cfg"));
    EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::neu);
    EXPECT_EQ(platform::readWholeFile(dir.path() / "Muldrex" / "muldrex.cfg").value_or(""), "\xFF\xFE");
}

// A file that holds no setting, as a creation cut short by a full disk left it
// in earlier versions, is an empty configuration: it is not told as damaged,
// and the first setting saves.
TEST(CKonfigDatei, AFileThatHoldsNoSettingIsAnEmptyConfiguration)
{
    struct Fall
    {
        const char* name;
        std::string bytes;
    };
    const Fall faelle[] = {
        {"no bytes", ""},
        {"the mark's first byte", "\xFF"},
    };
    const testing_support::ShippedTexts texte;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::messages().reset();
        testing_support::TempDir dir;
        const std::filesystem::path datei = dir.write("muldrex.cfg", fall.bytes);
        CKonfigDatei konfig;
        ASSERT_TRUE(konfig.Oeffne(datei));
        EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::gelesen);
        EXPECT_EQ(konfig.GetInt(u"config", u"lang_pri", 0), 0);
        EXPECT_TRUE(konfig.WriteString(u"config", u"lang_pri", CKVXString(u"21")));
        EXPECT_EQ(platform::readWholeFile(datei).value_or(""), utf16(u"[config]\r\nlang_pri=21\r\n"));
        EXPECT_TRUE(testing_support::messages().records().empty());
        CKonfigDatei wieder;
        ASSERT_TRUE(wieder.Oeffne(datei));
        EXPECT_EQ(wieder.GetZustand(), CKonfigDatei::Zustand::gelesen);
        EXPECT_EQ(wieder.GetInt(u"config", u"lang_pri", 0), 21);
    }
}

// A new file that the disk has no room for is made whole or not at all: no
// file of part of the mark is left to read as damaged later. Its settings
// stay in memory, and once there is room the next setting saves them all.
TEST(CKonfigDatei, ANewFileWithoutRoomLeavesNoFileAndSavesOnceThereIsRoom)
{
    struct Fall
    {
        const char* name;
        rlim_t voll;
    };
    const Fall faelle[] = {
        {"no room at all", 0},
        {"room for half the mark", 1},
    };
    const testing_support::ShippedTexts texte;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::messages().reset();
        testing_support::TempDir dir;
        const std::filesystem::path datei = dir.path() / "Muldrex" / "muldrex.cfg";
        CKonfigDatei konfig;
        {
            const testing_support::FileSizeLimit volleFestplatte(fall.voll);
            EXPECT_FALSE(konfig.Oeffne(datei));
            EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::nichtAngelegt);
            EXPECT_FALSE(konfig.WriteString(u"config", u"lang_sub", CKVXString(u"1")));
        }
        EXPECT_FALSE(std::filesystem::exists(datei)) << testing_support::dateiBytes(datei).size() << " bytes";
        EXPECT_TRUE(std::filesystem::is_empty(datei.parent_path())) << "no temporary file is left";
        // The start tells that the file could not be made; the writes say
        // nothing more.
        EXPECT_TRUE(testing_support::messages().records().empty());

        EXPECT_TRUE(konfig.WriteString(u"config", u"lang_pri", CKVXString(u"21")));
        EXPECT_EQ(platform::readWholeFile(datei).value_or(""),
                  utf16(u"[config]\r\nlang_sub=1\r\nlang_pri=21\r\n"));
        CKonfigDatei wieder;
        ASSERT_TRUE(wieder.Oeffne(datei));
        EXPECT_EQ(wieder.GetZustand(), CKonfigDatei::Zustand::gelesen);
        EXPECT_EQ(wieder.GetInt(u"config", u"lang_sub", 0), 1);
    }
}

// A file that another program made after this one could not make its own is
// one this program has not read: its settings are not written over it.
TEST(CKonfigDatei, AFileMadeMeanwhileIsNotWrittenOver)
{
    testing_support::TempDir dir;
    const std::filesystem::path datei = dir.path() / "muldrex.cfg";
    CKonfigDatei konfig;
    {
        const testing_support::FileSizeLimit volleFestplatte(0);
        ASSERT_FALSE(konfig.Oeffne(datei));
    }
    const std::string fremd = utf16(u"[config]\r\nlang_pri=7\r\n");
    dir.write("muldrex.cfg", fremd);
    EXPECT_FALSE(konfig.WriteString(u"config", u"lang_pri", CKVXString(u"21")));
    EXPECT_EQ(testing_support::dateiBytes(datei), fremd);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);
}

// Every value reads back as it was written, and the file it was written to is
// read, and written, again: a line break once damaged the file for good.
TEST(CKonfigDatei, AValueReadsBackAsItWasWritten)
{
    struct Fall
    {
        const char* name;
        std::u16string wert;
    };
    const Fall faelle[] = {
        {"a line feed", u"/home/a\nb/Muldrex/"},
        {"a carriage return", u"a\rb"},
        {"CR LF", u"a\r\nb"},
        {"a line feed at the end", u"/daten\n"},
        {"a carriage return at the end", u"/daten\r"},
        {"only line breaks", u"\r\n\n"},
        {"equals signs", u"a=b=c"},
        {"a section bracket", u"[config]"},
        {"a semicolon first", u";x"},
        {"leading and trailing blanks", u"  /daten/  "},
        {"leading and trailing tabs", u"\t/daten/\t"},
        {"only blanks", u"   "},
        {"backslashes", u"C:\\Daten\\"},
        {"a backslash and n", u"a\\nb"},
        {"backslashes and a line feed", u"\\\n\\"},
        {"enclosing quotes", u"\"/daten\""},
        {"a single quote", u"\""},
        {"quotes and blanks", u" \" a \" "},
        {"non-ASCII", u"/home/Zażółć gęślą jaźń/Wärme½"},
        {"a character beyond the basic plane", u"/dane/\U0001F525"},
        {"empty", u""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::TempDir dir;
        const std::filesystem::path datei = dir.path() / "muldrex.cfg";
        {
            CKonfigDatei konfig;
            ASSERT_TRUE(konfig.Oeffne(datei));
            ASSERT_TRUE(
                konfig.WriteString(u"config", u"dat_dir", CKVXString(std::u16string_view(fall.wert))));
            ASSERT_TRUE(konfig.WriteString(u"Recent File List", u"File1", CKVXString(u"/p")));
            EXPECT_EQ(konfig.GetString(u"config", u"dat_dir", CKVXString(u"-")).m_str, fall.wert);
        }
        CKonfigDatei wieder;
        ASSERT_TRUE(wieder.Oeffne(datei));
        EXPECT_EQ(wieder.GetZustand(), CKonfigDatei::Zustand::gelesen);
        if (wieder.GetZustand() != CKonfigDatei::Zustand::gelesen)
            continue;
        EXPECT_EQ(wieder.GetString(u"config", u"dat_dir", CKVXString(u"-")).m_str, fall.wert);
        EXPECT_EQ(wieder.GetString(u"recent file list", u"file1", CKVXString()).m_str, u"/p");
        EXPECT_TRUE(wieder.WriteString(u"config", u"lang_pri", CKVXString(u"21")));
        CKonfigDatei dritte;
        ASSERT_TRUE(dritte.Oeffne(datei));
        EXPECT_EQ(dritte.GetInt(u"config", u"lang_pri", 0), 21);
        EXPECT_EQ(dritte.GetString(u"config", u"dat_dir", CKVXString(u"-")).m_str, fall.wert);
    }
}

// A value without line breaks, blanks at its ends or enclosing quotes is
// written as it is, so files stay as they were; the others are written in
// quotes, with their line breaks and backslashes escaped.
TEST(CKonfigDatei, HowAValueIsWritten)
{
    struct Fall
    {
        const char* name;
        std::u16string wert;
        std::u16string zeile;
    };
    const Fall faelle[] = {
        {"a path", u"/home/a/projekt", u"File1=/home/a/projekt"},
        {"backslashes", u"C:\\Daten\\n", u"File1=C:\\Daten\\n"},
        {"an equals sign and a bracket", u"[a=b]", u"File1=[a=b]"},
        {"a quote at one end", u"\"a", u"File1=\"a"},
        {"blanks inside", u"Haus A", u"File1=Haus A"},
        {"non-ASCII", u"Źródło", u"File1=Źródło"},
        {"a line feed", u"a\nb", u"File1=\"a\\nb\""},
        {"CR LF and a backslash", u"a\r\n\\", u"File1=\"a\\r\\n\\\\\""},
        {"a blank at the end", u"a ", u"File1=\"a \""},
        {"enclosing quotes", u"\"a\"", u"File1=\"\"a\"\""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::TempDir dir;
        CKonfigDatei konfig;
        ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
        ASSERT_TRUE(
            konfig.WriteString(u"Recent File List", u"File1", CKVXString(std::u16string_view(fall.wert))));
        EXPECT_EQ(platform::readWholeFile(dir.path() / "muldrex.cfg").value_or(""),
                  utf16(u"[recent file list]\r\n" + fall.zeile + u"\r\n"));
    }
}

// Files written before read as they always did: a backslash outside quotes is
// a backslash, blanks around a value are not part of it.
TEST(CKonfigDatei, AnExistingFileReadsAsBefore)
{
    testing_support::TempDir dir;
    dir.write("muldrex.cfg", utf16(u"[config]\r\ndat_dir=C:\\new\\dane\\\r\ncsv_dir= /csv/ \r\n"
                                   u"expert_code=a\\nb\r\n"));
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
    EXPECT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::gelesen);
    EXPECT_EQ(konfig.GetString(u"config", u"dat_dir", CKVXString()).m_str, u"C:\\new\\dane\\");
    EXPECT_EQ(konfig.GetString(u"config", u"csv_dir", CKVXString()).m_str, u"/csv/");
    EXPECT_EQ(konfig.GetString(u"config", u"expert_code", CKVXString()).m_str, u"a\\nb");
}

// Saved through a symbolic link, the link stays and the file it points to gets
// the new content, with its permissions; no new file is left beside either.
TEST(CKonfigDatei, ASaveThroughALinkReplacesTheFileItPointsTo)
{
    struct Fall
    {
        const char* name;
        // The link's target, relative to the link's folder.
        std::filesystem::path ziel;
        // Links between the configuration file and the target (relative targets).
        std::vector<std::pair<std::filesystem::path, std::filesystem::path>> zwischen;
    };
    const Fall faelle[] = {
        {"a link beside its target", "echt.cfg", {}},
        {"a link into another folder", "../dotfiles/muldrex.cfg", {}},
        {"a chain of two links", "../dotfiles/kette.cfg", {{"../dotfiles/kette.cfg", "muldrex.cfg"}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::TempDir dir;
        const std::filesystem::path ordner = dir.path() / "Muldrex";
        std::filesystem::create_directories(ordner);
        std::filesystem::create_directories(dir.path() / "dotfiles");
        const std::filesystem::path link = ordner / "muldrex.cfg";
        std::filesystem::path ziel = ordner / fall.ziel;
        for (const auto& [von, nach] : fall.zwischen) {
            std::filesystem::create_symlink(nach, ordner / von);
            ziel = (ordner / von).parent_path() / nach;
        }
        std::filesystem::create_symlink(fall.ziel, link);
        const std::string alt = utf16(u"[config]\r\nlang_pri=7\r\n");
        {
            std::ofstream datei(ziel, std::ios::binary);
            datei << alt;
        }
        std::filesystem::permissions(ziel, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);

        CKonfigDatei konfig;
        ASSERT_TRUE(konfig.Oeffne(link));
        ASSERT_EQ(konfig.GetInt(u"config", u"lang_pri", 0), 7);
        ASSERT_TRUE(konfig.WriteString(u"config", u"lang_sub", CKVXString(u"1")));

        EXPECT_TRUE(std::filesystem::is_symlink(link));
        std::error_code fehler;
        EXPECT_EQ(std::filesystem::read_symlink(link, fehler), fall.ziel);
        for (const auto& zwischen : fall.zwischen)
            EXPECT_TRUE(std::filesystem::is_symlink(ordner / zwischen.first));
        EXPECT_FALSE(std::filesystem::is_symlink(ziel));
        EXPECT_EQ(platform::readWholeFile(ziel).value_or(""),
                  utf16(u"[config]\r\nlang_pri=7\r\nlang_sub=1\r\n"));
        EXPECT_EQ(std::filesystem::status(ziel).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        for (const auto& ordnerInhalt : {ordner, dir.path() / "dotfiles"})
            for (const auto& eintrag : std::filesystem::directory_iterator(ordnerInhalt))
                EXPECT_EQ(eintrag.path().extension(), ".cfg") << eintrag.path();
    }
}

// A file that cannot be written is said once, with its name and the reason;
// the file stays as it was and every save reports its failure.
TEST(CKonfigDatei, AFileThatCannotBeWrittenIsSaidOnce)
{
    struct Fall
    {
        const char* name;
        std::function<void(const std::filesystem::path& datei)> vorbereiten;
        // The reason the message gives: a text id, or the system's words.
        unsigned int grundId;
        int systemFehler;
        // The size at which the disk is full while the values are written;
        // 0 for room.
        rlim_t voll = 0;
    };
    const Fall faelle[] = {
        {"a read-only file",
         [](const std::filesystem::path& datei) {
             std::filesystem::permissions(datei, std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
         },
         7591, 0},
        {"the new file's name taken by a folder",
         [](const std::filesystem::path& datei) {
             std::filesystem::create_directories(datei.string() + ".neu/x");
         },
         0, EEXIST},
        // Inside the one write of the new file, which is a few bytes longer
        // than the old.
        {"a full disk", [](const std::filesystem::path&) {}, 0, EFBIG, 30},
    };
    const testing_support::ShippedTexts texte;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::messages().reset();
        testing_support::messages().answerAllWithDefault();
        testing_support::TempDir dir;
        const std::string alt = utf16(u"[config]\r\nlang_pri=7\r\n");
        const std::filesystem::path datei = dir.write("muldrex.cfg", alt);
        fall.vorbereiten(datei);

        CKonfigDatei konfig;
        ASSERT_TRUE(konfig.Oeffne(datei));
        ASSERT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::gelesen);
        {
            std::optional<testing_support::FileSizeLimit> volleFestplatte;
            if (fall.voll)
                volleFestplatte.emplace(fall.voll);
            EXPECT_FALSE(konfig.WriteString(u"config", u"lang_sub", CKVXString(u"1")));
            EXPECT_FALSE(konfig.WriteString(u"Recent File List", u"File1", CKVXString(u"/p")));
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  fall.systemFehler == EEXIST ? 2 : 1)
            << "a new file is left beside it";

        EXPECT_EQ(platform::readWholeFile(datei).value_or(""), alt);
        const auto& meldungen = testing_support::messages().records();
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].textId, 7590u);
        const std::u16string& text = meldungen[0].text;
        const std::u16string satz = CKVXString(7590, nullptr).m_str;
        ASSERT_FALSE(satz.empty());
        EXPECT_EQ(text.find(satz), 0u);
        EXPECT_NE(text.find(datei.u16string()), std::u16string::npos);
        const std::u16string grund = fall.grundId ? CKVXString(fall.grundId, nullptr).m_str
                                                  : platform::fromUtf8(std::strerror(fall.systemFehler));
        ASSERT_FALSE(grund.empty());
        EXPECT_NE(text.find(grund), std::u16string::npos) << platform::toUtf8(text);
        EXPECT_EQ(meldungen[0].style & platform::msg::IconMask, platform::msg::IconExclamation);
    }
}

// The language is saved before its texts are loaded: a save that fails then
// is said once the texts are there, and only once.
TEST(CKonfigDatei, AFailedSaveBeforeTheTextsIsSaidOnceTheyAreLoaded)
{
    testing_support::TempDir dir;
    const std::filesystem::path datei = dir.write("muldrex.cfg", utf16(u"[config]\r\n"));
    std::filesystem::permissions(datei, std::filesystem::perms::owner_read);
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(datei));
    EXPECT_FALSE(konfig.WriteString(u"config", u"lang_pri", CKVXString(u"21")));
    EXPECT_TRUE(testing_support::messages().records().empty());

    testing_support::messages().answerAllWithDefault();
    const testing_support::ShippedTexts texte;
    konfig.MeldeNichtSpeicherbar();
    konfig.MeldeNichtSpeicherbar();
    EXPECT_FALSE(konfig.WriteString(u"config", u"lang_sub", CKVXString(u"1")));
    const auto& meldungen = testing_support::messages().records();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].textId, CKonfigDatei::kTextNichtSpeicherbar);
    EXPECT_NE(meldungen[0].text.find(CKVXString(CKonfigDatei::kTextDateiNurLesen, nullptr).m_str),
              std::u16string::npos);
}

// Nothing to say when every save went through.
TEST(CKonfigDatei, NoMessageWhenEverySaveWentThrough)
{
    const testing_support::ShippedTexts texte;
    testing_support::TempDir dir;
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(dir.path() / "muldrex.cfg"));
    EXPECT_TRUE(konfig.WriteString(u"config", u"lang_pri", CKVXString(u"21")));
    konfig.MeldeNichtSpeicherbar();
    EXPECT_TRUE(testing_support::messages().records().empty());
}

// A damaged file is told at start-up and left as it is: no save writes over
// it, and no further message is shown for each refused save.
TEST(CKonfigDatei, ADamagedFileRefusesSavesWithoutFurtherMessages)
{
    testing_support::TempDir dir;
    const std::string alt = utf16(u"[config]\r\ndat_dir=/home/a\nb/\r\n[Recent File List]\r\nFile1=/p\r\n");
    const std::filesystem::path datei = dir.write("muldrex.cfg", alt);
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(datei));
    ASSERT_EQ(konfig.GetZustand(), CKonfigDatei::Zustand::beschaedigt);
    EXPECT_FALSE(konfig.WriteString(u"Recent File List", u"File1", CKVXString(u"/q")));
    EXPECT_FALSE(konfig.WriteString(u"config", u"lang_pri", CKVXString(u"21")));
    EXPECT_EQ(platform::readWholeFile(datei).value_or(""), alt);
    EXPECT_TRUE(testing_support::messages().records().empty());
}

} // namespace

} // namespace KonfigDatei_test
