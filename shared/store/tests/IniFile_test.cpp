// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/files.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/IniFile.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace IniFile_test {

namespace {

using testing_support::messages;

CKVXString S(std::u16string_view s)
{
    return CKVXString(s);
}

std::string utf16(std::u16string_view text)
{
    return platform::toUtf16le(text, true);
}

std::string fileBytes(const std::filesystem::path& p)
{
    return platform::readWholeFile(p).value_or(std::string("<missing>"));
}

class IniFileTest : public ::testing::Test
{
protected:
    void TearDown() override { CResManager::freeRes(); }

    // A store named after a file of the temporary folder, loaded from the
    // given UTF-16 text when there is one.
    std::unique_ptr<CIniFile> store(std::string_view name, std::u16string_view text = {})
    {
        if (!text.empty())
            m_dir.write(name, utf16(text));
        auto ini = std::make_unique<CIniFile>();
        ini->Init(S((m_dir.path() / name).u16string()), 0);
        return ini;
    }

    std::u16string read(const CIniFile& ini, std::u16string_view section, std::u16string_view key)
    {
        CKVXString out;
        ini.GetIniString(S(section), S(key), S(u"<default>"), out);
        return out.m_str;
    }

    std::filesystem::path path(std::string_view name) const { return m_dir.path() / name; }

    testing_support::TempDir m_dir;
};

TEST_F(IniFileTest, ReadsLittleEndianEightBitAndBigEndianFilesAlike)
{
    const std::u16string text = u"[Haus]\nName=Wert\n[Tarif]\nPreis1=11.0\n";
    m_dir.write("le.dat", utf16(text));
    m_dir.write("ansi.dat", platform::toUtf8(text));
    std::string be = "\xfe\xff";
    for (char16_t c : text) {
        be.push_back(static_cast<char>(c >> 8));
        be.push_back(static_cast<char>(c & 0xFF));
    }
    m_dir.write("be.dat", be);
    m_dir.write("cp1250.dat", "[Miejsce]\nNazwa=\xa3\xf3\x64\xbf\n"); // "Łódż" in Windows-1250
    for (const char* name : {"le.dat", "ansi.dat", "be.dat"}) {
        SCOPED_TRACE(name);
        auto ini = store(name);
        EXPECT_EQ(read(*ini, u"haus", u"NAME"), u"Wert");
        EXPECT_EQ(read(*ini, u"TARIF", u"preis1"), u"11.0");
        EXPECT_EQ(ini->sectionCount(), 2u);
    }
    EXPECT_EQ(read(*store("cp1250.dat"), u"Miejsce", u"Nazwa"), u"Łódż");
}

TEST_F(IniFileTest, LineRules)
{
    auto ini = store("rules.dat", u"before=ignored\n"
                                  u"[Haus]\r\n"
                                  u"Name = Wert   \r\n"
                                  u"a=b=c\n"
                                  u" [nicht]=header\n"
                                  u"; comment=entry\n"
                                  u"dup=old\n"
                                  u"\n"
                                  u"   \n"
                                  u"bare one\n"
                                  u"empty=\n"
                                  u"[Other]\n"
                                  u"  bare two  \n"
                                  u"dup=x\n"
                                  u"[HAUS]\n"
                                  u"dup=new\n"
                                  u"last=no line end");
    const std::pair<const char16_t*, const char16_t*> haus[] = {
        {u"name", u"Wert"},
        {u"a", u"b=c"},
        {u"[nicht]", u"header"},
        {u"; comment", u"entry"},
        {u"dup", u"new"},
        {u"1", u"bare one"},
        {u"empty", u"ValueFoundButEmpty"},
        {u"last", u"no line end"},
        {u"before", u"<default>"},
    };
    for (const auto& [key, value] : haus)
        EXPECT_EQ(read(*ini, u"Haus", key), value) << platform::toUtf8(key);
    EXPECT_EQ(read(*ini, u"Other", u"2"), u"bare two") << "one running number per file";
    EXPECT_EQ(read(*ini, u"Other", u"dup"), u"x");
    EXPECT_EQ(ini->sectionCount(), 2u);

    CKVXString out(u"x");
    EXPECT_EQ(ini->GetIniString(S(u"Haus"), S(u"empty"), S(u"d"), out), 1);
    EXPECT_EQ(ini->GetIniString(S(u"Haus"), S(u"missing"), S(u"d"), out), 0);
    EXPECT_EQ(out.m_str, u"d");
    EXPECT_EQ(ini->GetIniString(S(u"Nowhere"), S(u"name"), S(u"d2"), out), 0);
    EXPECT_EQ(out.m_str, u"d2");
}

TEST_F(IniFileTest, FlushWritesTheSystemsFileForm)
{
    auto ini = store("form.dat", u"[Haus]\nName=Wert\n[HAUS]\nZweite=2\n[Leer]\n");
    ini->Flush();
    EXPECT_EQ(fileBytes(path("form.dat")), utf16(u"[haus]\nname=Wert\nzweite=2\n[leer]\n"));
}

TEST_F(IniFileTest, BareListSectionsOnlyOutsideTheUserDatabase)
{
    const std::u16string text = u"[Projekte]\nprojekt1=Dom\nprojekt2=Biuro\n[Haus]\nName=Wert\n";
    struct Row
    {
        const char* name;
        std::string file;
        int flag;
        std::u16string written;
    };
    const Row rows[] = {
        {"user database keeps keys", "muldrexpol.dat", 0,
         u"[projekte]\nprojekt1=Dom\nprojekt2=Biuro\n[haus]\nname=Wert\n"},
        {"flag asks for bare", "muldrexpol.dat", 1, u"[projekte]\nDom\nBiuro\n[haus]\nname=Wert\n"},
        {"library is bare", "muldrexpol.bib", 0, u"[projekte]\nDom\nBiuro\n[haus]\nname=Wert\n"},
        // A user database brought from a system that ignores case.
        {"capital DAT is a user database", "MULDREXPOL.DAT", 0,
         u"[projekte]\nprojekt1=Dom\nprojekt2=Biuro\n[haus]\nname=Wert\n"},
        {"mixed-case Dat is a user database", "Muldrexpol.Dat", 0,
         u"[projekte]\nprojekt1=Dom\nprojekt2=Biuro\n[haus]\nname=Wert\n"},
        {".dat at the very start does not count", ".dat", 0, u"[projekte]\nDom\nBiuro\n[haus]\nname=Wert\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto ini = store(row.file, text);
        if (row.flag)
            ini->Flush(S(path(row.file).u16string()), nullptr, nullptr, row.flag);
        else
            ini->Flush();
        EXPECT_EQ(fileBytes(path(row.file)), utf16(row.written));
    }
}

TEST_F(IniFileTest, WritesNeverChangeTheFilesStructure)
{
    // Whatever is written, the file reads back with the same sections and
    // entries; only blanks at either end of a key or value may be trimmed.
    struct Row
    {
        const char* name;
        std::u16string key;
        std::u16string value;
        std::u16string keyRead;
        std::u16string valueRead;
    };
    const Row rows[] = {
        {"equals in value", u"k1", u"a=b", u"k1", u"a=b"},
        {"bracket value", u"k2", u"[x]", u"k2", u"[x]"},
        {"bracket key", u"[k3", u"v", u"[k3", u"v"},
        {"semicolon", u";k4", u"v", u";k4", u"v"},
        {"blanks trimmed", u"  k5 ", u"  v  ", u"k5", u"v"},
        {"carriage return inside", u"k6", u"a\rb", u"k6", u"a\rb"},
        {"hash and separators", u"k7", u"1#2#§#§", u"k7", u"1#2#§#§"},
        {"empty value", u"k8", u"", u"k8", u"ValueFoundButEmpty"},
    };
    for (const char* file : {"safe.dat", "safe.bib"}) {
        SCOPED_TRACE(file);
        auto ini = store(file);
        for (const auto& row : rows) {
            EXPECT_TRUE(ini->WriteIniString(S(u"Haus"), S(row.key), S(row.value), 0));
            // The list sections are written bare in a library.
            ini->WriteIniString(S(u"Projekte"), S(row.key), S(row.value), 0);
        }
        ini->Flush();
        CIniFile again;
        again.Init(S(path(file).u16string()), 1);
        EXPECT_EQ(again.sectionCount(), 2u);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(read(again, u"Haus", row.keyRead), row.valueRead);
        }
        CKVXStringArray names;
        again.GetSectionValuesFromMap(S(u"Projekte"), names);
        ASSERT_EQ(names.GetSize(), static_cast<int>(std::size(rows)));
        for (std::size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(names.GetAt(static_cast<int>(i)).m_str,
                      rows[i].valueRead == u"ValueFoundButEmpty" ? u"" : rows[i].valueRead);
    }
}

TEST_F(IniFileTest, TextsThatWouldSplitALineAreRefused)
{
    auto ini = store("refuse.dat", u"[Haus]\nName=Wert\n");
    const std::tuple<const char*, std::u16string, std::u16string, std::u16string> rows[] = {
        {"line break in key", u"Haus", u"k\n[x]", u"v"},
        {"equals in key", u"Haus", u"a=b", u"v"},
        {"line break in section", u"Haus\n[Neu]", u"k", u"v"},
    };
    for (const auto& [name, section, key, value] : rows) {
        SCOPED_TRACE(name);
        messages().answer(1);
        EXPECT_THROW(ini->WriteIniString(S(section), S(key), S(value), 1), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 7001u);
    }
    EXPECT_EQ(ini->sectionCount(), 1u);
    EXPECT_EQ(fileBytes(path("refuse.dat")), utf16(u"[Haus]\nName=Wert\n")) << "the file is untouched";
}

// The first line of a file that holds escaped values.
constexpr std::u16string_view kFormatLine = u"#muldrex-format=2\n";

// A value with line breaks (a note of several lines) is stored: the file
// holds it on one line, escaped, after a first line saying that the file
// holds escaped values; there every value that would pass for an escaped one
// is escaped itself. A file whose values hold no line break is written as
// before, every value as it stands. Either way every value reads back as it
// was written, and the old value beside it as well.
TEST_F(IniFileTest, ValuesWithLineBreaksAreStoredAndReadBackAsWritten)
{
    struct Row
    {
        const char* name;
        std::u16string value;
        // The entry's line in the file.
        std::u16string line;
        // The file says that it holds escaped values.
        bool escapes;
    };
    const Row rows[] = {
        {"two lines", u"Dom\nogród", u"notiz=\"Dom\\nogród\"", true},
        {"lines ended by CR LF", u"a\r\nb\r\n\r\nc", u"notiz=\"a\\r\\nb\\r\\n\\r\\nc\"", true},
        {"a line that starts like a section", u"a\n[Haus]\nx=1", u"notiz=\"a\\n[Haus]\\nx=1\"", true},
        {"a backslash beside a line break", u"C:\\Dane\nb\\", u"notiz=\"C:\\\\Dane\\nb\\\\\"", true},
        {"blanks at the ends of inner lines", u"a \n  b", u"notiz=\"a \\n  b\"", true},
        {"a CR alone", u"a\rb", u"notiz=\"a\\rb\"", true},
        {"a path in quotes and a line break", u"\"C:\\nowy\"\nb", u"notiz=\"\"C:\\\\nowy\"\\nb\"", true},
        {"quotes around an escape", u"\"a\\nb\"", u"notiz=\"a\\nb\"", false},
        {"quotes around a doubled backslash", u"\"\\\\\"", u"notiz=\"\\\\\"", false},
        {"a backslash and n without quotes", u"a\\nb", u"notiz=a\\nb", false},
        {"a path in quotes", u"\"C:\\Dane\"", u"notiz=\"C:\\Dane\"", false},
        {"quotes", u"\"Dom\"", u"notiz=\"Dom\"", false},
        {"a lone quote", u"\"", u"notiz=\"", false},
    };
    // A path of an earlier file that would pass for an escaped value.
    const std::u16string pfad = u"\"C:\\nowy\\raport\"";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto ini = store("notiz.dat", u"[Projekt]\nhaus=Dom\npfad=" + pfad + u"\n");
        ASSERT_TRUE(ini->WriteIniString(S(u"Projekt"), S(u"Notiz"), S(row.value), 1));
        EXPECT_EQ(read(*ini, u"Projekt", u"Notiz"), row.value);
        const std::u16string pfadLine = row.escapes ? u"pfad=\"\"C:\\\\nowy\\\\raport\"\"" : u"pfad=" + pfad;
        EXPECT_EQ(fileBytes(path("notiz.dat")),
                  utf16((row.escapes ? std::u16string(kFormatLine) : u"") + u"[projekt]\nhaus=Dom\n" +
                        pfadLine + u"\n" + row.line + u"\n"));
        CIniFile reloaded;
        reloaded.Init(S(path("notiz.dat").u16string()), 1);
        EXPECT_EQ(read(reloaded, u"Projekt", u"Notiz"), row.value);
        EXPECT_EQ(read(reloaded, u"Projekt", u"Pfad"), pfad);
        EXPECT_EQ(read(reloaded, u"Projekt", u"Haus"), u"Dom") << "the line after it is untouched";
        EXPECT_EQ(reloaded.sectionCount(), 1u);
        // Without the value with line breaks the file is written as before.
        reloaded.DeleteKeyInSection(S(u"Notiz"), S(u"Projekt"), 1);
        EXPECT_EQ(fileBytes(path("notiz.dat")), utf16(u"[projekt]\nhaus=Dom\npfad=" + pfad + u"\n"));
        CIniFile again;
        again.Init(S(path("notiz.dat").u16string()), 1);
        EXPECT_EQ(read(again, u"Projekt", u"Pfad"), pfad);
    }
    // A library list written bare keeps such a value as well.
    auto bibliothek = store("liste.bib", u"[Projekte]\nx=a\n");
    bibliothek->WriteIniString(S(u"Projekte"), S(u"x"), S(u"Zeile 1\nZeile 2"), 1);
    EXPECT_EQ(fileBytes(path("liste.bib")),
              utf16(std::u16string(kFormatLine) + u"[projekte]\n\"Zeile 1\\nZeile 2\"\n"));
    CIniFile reloaded;
    reloaded.Init(S(path("liste.bib").u16string()), 1);
    EXPECT_EQ(read(reloaded, u"Projekte", u"1"), u"Zeile 1\nZeile 2");
}

// The files written before held every value as it stands: each reads exactly
// as written, Windows paths of every shape included, and keeps doing so once
// the store has written it again, with or without a value with line breaks
// beside it.
TEST_F(IniFileTest, ValuesOfEarlierFilesReadExactlyAsWritten)
{
    struct Row
    {
        const char* name;
        std::u16string value;
    };
    const Row rows[] = {
        {"a path in quotes", u"\"C:\\Dane\""},
        {"a quoted path whose backslashes start n and r", u"\"C:\\nowy\\raport\""},
        {"a quoted path whose backslashes start r and n", u"\"D:\\raporty\\nowe\""},
        {"a quoted network path written with doubled backslashes", u"\"\\\\serwer\\\\dane\""},
        {"a quoted drive root", u"\"C:\\\\\""},
        {"a quoted path ending in a backslash", u"\"C:\\raporty\\\""},
        {"a quoted long path", u"\"\\\\?\\C:\\nowe\""},
        {"two backslashes in quotes", u"\"\\\\\""},
        {"backslash r backslash n in quotes", u"\"\\r\\n\""},
        {"a path", u"C:\\nowy\\raport"},
        {"a network path", u"\\\\serwer\\dane\\nowe"},
        {"a path ending in a backslash", u"C:\\nowy\\"},
        {"a backslash and n", u"a\\nb"},
        {"a name in quotes", u"\"Dom\""},
        {"quotes around a backslash and x", u"\"a\\x\\n\""},
        {"a lone quote", u"\""},
        {"two quotes", u"\"\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u16string text = u"[Projekt]\nnotiz=" + row.value + u"\n";
        auto ini = store("alt.dat", text);
        EXPECT_EQ(read(*ini, u"Projekt", u"Notiz"), row.value);
        // Written again with another value that holds no line break: the
        // value's line is as it was.
        ini->WriteIniString(S(u"Projekt"), S(u"x"), S(u"1"), 1);
        EXPECT_EQ(fileBytes(path("alt.dat")), utf16(u"[projekt]\nnotiz=" + row.value + u"\nx=1\n"));
        CIniFile reloaded;
        reloaded.Init(S(path("alt.dat").u16string()), 1);
        EXPECT_EQ(read(reloaded, u"Projekt", u"Notiz"), row.value);
        // With a value with line breaks beside it.
        reloaded.WriteIniString(S(u"Projekt"), S(u"x"), S(u"1\n2"), 1);
        CIniFile again;
        again.Init(S(path("alt.dat").u16string()), 1);
        EXPECT_EQ(read(again, u"Projekt", u"Notiz"), row.value);
        EXPECT_EQ(read(again, u"Projekt", u"x"), u"1\n2");

        // In a library list, where the names stand bare.
        auto bibliothek = store("alt.bib", u"[Projekte]\n" + row.value + u"\n");
        EXPECT_EQ(read(*bibliothek, u"Projekte", u"1"), row.value);
    }
    // A carriage return inside a value reads as it stands; the store keeps
    // it off the lines of the file, escaped, and it reads back the same.
    auto cr = store("cr.dat", u"[Projekt]\nnotiz=a\rb\n");
    EXPECT_EQ(read(*cr, u"Projekt", u"Notiz"), u"a\rb");
    cr->WriteIniString(S(u"Projekt"), S(u"x"), S(u"1"), 1);
    EXPECT_EQ(fileBytes(path("cr.dat")),
              utf16(std::u16string(kFormatLine) + u"[projekt]\nnotiz=\"a\\rb\"\nx=1\n"));
    CIniFile crReloaded;
    crReloaded.Init(S(path("cr.dat").u16string()), 1);
    EXPECT_EQ(read(crReloaded, u"Projekt", u"Notiz"), u"a\rb");
    // The format line counts only as the first line of a file.
    auto ini = store("vorweg.dat", u"vorweg=1\n#muldrex-format=2\n[Projekt]\nnotiz=\"C:\\nowy\"\n");
    EXPECT_EQ(read(*ini, u"Projekt", u"Notiz"), u"\"C:\\nowy\"");
    // A file that has gone through an editor which ends lines with CR LF
    // still holds escaped values.
    ini = store("crlf.dat", u"#muldrex-format=2\r\n[Projekt]\r\nnotiz=\"a\\nb\"\r\n");
    EXPECT_EQ(read(*ini, u"Projekt", u"Notiz"), u"a\nb");
}

// Appending a store to a target: values with line breaks go to a new target,
// which then says that it holds escaped values, and to a target that says so
// already; any other target would read them as they stand, so the store is
// refused there and the target keeps what it holds.
TEST_F(IniFileTest, AppendingValuesWithLineBreaks)
{
    auto ini = store("src.dat", u"[A]\nk=v\n");
    ini->WriteIniString(S(u"A"), S(u"notiz"), S(u"1\n2"), 0);
    ini->WriteIniString(S(u"A"), S(u"pfad"), S(u"\"C:\\nowy\""), 0);
    const std::u16string lines = u"[a]\nk=v\nnotiz=\"1\\n2\"\npfad=\"\"C:\\\\nowy\"\"\n";
    struct Row
    {
        const char* name;
        std::string before; // "<missing>": no file
        bool appended;
        std::string after;
    };
    const Row rows[] = {
        {"a new target", "<missing>", true, utf16(std::u16string(kFormatLine) + lines)},
        {"an empty target", "", true, utf16(std::u16string(kFormatLine) + lines)},
        {"a target with escaped values", utf16(std::u16string(kFormatLine) + u"[b]\nx=\"3\\n4\"\n"), true,
         utf16(std::u16string(kFormatLine) + u"[b]\nx=\"3\\n4\"\n" + lines)},
        {"a target of values as they stand", utf16(u"[b]\nx=\"C:\\nowy\"\n"), false,
         utf16(u"[b]\nx=\"C:\\nowy\"\n")},
        {"a target of 8-bit text", "[b]\nx=1\n", false, "[b]\nx=1\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        std::filesystem::remove(path("ziel.dat"));
        if (row.before != "<missing>")
            m_dir.write("ziel.dat", row.before);
        if (!row.appended) {
            messages().answer(1);
            EXPECT_THROW(ini->Flush(S(path("ziel.dat").u16string()), nullptr, nullptr, 0),
                         platform::UserException);
            ASSERT_FALSE(messages().records().empty());
            EXPECT_EQ(messages().records().back().textId, 7001u);
        } else {
            ini->Flush(S(path("ziel.dat").u16string()), nullptr, nullptr, 0);
            CIniFile back;
            back.Init(S(path("ziel.dat").u16string()), 1);
            EXPECT_EQ(read(back, u"A", u"notiz"), u"1\n2");
            EXPECT_EQ(read(back, u"A", u"pfad"), u"\"C:\\nowy\"");
        }
        EXPECT_EQ(fileBytes(path("ziel.dat")), row.after);
    }
}

// Appending takes the form of the target: onto a target that holds escaped
// values (its first line says so) every value that would pass for an escaped
// one is escaped, also from a store whose values hold no line break, so each
// reads back as it was written; onto a target of values as they stand the
// lines are appended as they stand, as before.
TEST_F(IniFileTest, AppendedValuesReadBackAsWrittenInEitherFormOfTarget)
{
    struct Value
    {
        const char* key;
        std::u16string value;
        // The value's text on its line in a file with escaped values.
        std::u16string escapedLine;
    };
    const Value paths[] = {
        {"pfad", u"\"C:\\nowy\\raport\"", u"\"\"C:\\\\nowy\\\\raport\"\""},
        {"unc", u"\"\\\\serwer\\\\dane\"", u"\"\"\\\\\\\\serwer\\\\\\\\dane\"\""},
        {"unc-jeden", u"\"\\\\serwer\\dane\"", u"\"\\\\serwer\\dane\""},
        {"pfad-ohne", u"C:\\nowy\\raport", u"C:\\nowy\\raport"},
        {"unc-ohne", u"\\\\serwer\\dane", u"\\\\serwer\\dane"},
        {"ordner", u"\"C:\\Program Files\\\"", u"\"C:\\Program Files\\\""},
    };
    const Value lineBreak = {"notiz", u"Zeile 1\r\n\"C:\\nowy\"", u"\"Zeile 1\\r\\n\"C:\\\\nowy\"\""};
    const std::u16string escapedBefore = u"[b]\nx=\"3\\n4\"\n";
    // The format line followed by a million units of white space (a 2 MiB
    // line), and the same with a letter at its end, which makes it no format
    // line: the target is read once up to the line's end, however long.
    const std::u16string formatLine(kFormatLine.substr(0, kFormatLine.size() - 1));
    const auto blanks = [](std::u16string_view pattern) {
        std::u16string text;
        while (text.size() < (std::size_t{1} << 20))
            text += pattern;
        return text;
    };
    struct Row
    {
        const char* name;
        std::u16string before;
        bool escapes; // the target holds escaped values
        bool withLineBreak;
        // The target's own value x as it reads back.
        std::u16string x = u"3\n4";
    };
    const Row rows[] = {
        {"the format line, no line break in the store", std::u16string(kFormatLine) + escapedBefore, true,
         false},
        {"the format line, a line break in the store", std::u16string(kFormatLine) + escapedBefore, true,
         true},
        {"the format line ended by CR LF", u"#muldrex-format=2 \r\n" + escapedBefore, true, false},
        {"values as they stand", u"[b]\nx=\"C:\\nowy\"\n", false, false, u"\"C:\\nowy\""},
        {"the format line and 1 Mi blanks", formatLine + blanks(u" ") + u"\n" + escapedBefore, true, true},
        {"the format line and 1 Mi tabs", formatLine + blanks(u"\t") + u"\n" + escapedBefore, true, false},
        {"the format line and 1 Mi carriage returns", formatLine + blanks(u"\r") + u"\n" + escapedBefore,
         true, false},
        {"the format line and 1 Mi blanks, tabs and carriage returns",
         formatLine + blanks(u" \t \r") + u"\n" + escapedBefore, true, true},
        {"the format line, 1 Mi blanks and a letter", formatLine + blanks(u" ") + u"x\n" + escapedBefore,
         false, false, u"\"3\\n4\""},
        {"the format line, 1 Mi blanks, tabs and carriage returns and a letter",
         formatLine + blanks(u"\t\r ") + u"x\n" + escapedBefore, false, false, u"\"3\\n4\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(path("quelle.dat"));
        auto ini = store("quelle.dat");
        std::u16string lines = u"[a]\n";
        std::vector<Value> values(std::begin(paths), std::end(paths));
        if (row.withLineBreak)
            values.push_back(lineBreak);
        for (const Value& v : values) {
            ini->WriteIniString(S(u"A"), S(platform::fromUtf8(v.key)), S(v.value), 0);
            lines += platform::fromUtf8(v.key) + u"=" + (row.escapes ? v.escapedLine : v.value) + u"\n";
        }
        const std::string before = utf16(row.before);
        m_dir.write("ziel.dat", before);
        ini->Flush(S(path("ziel.dat").u16string()), nullptr, nullptr, 0);
        const std::string after = fileBytes(path("ziel.dat"));
        EXPECT_TRUE(after.starts_with(before)) << "the target's own bytes changed";
        EXPECT_EQ(after.substr(std::min(after.size(), before.size())), platform::toUtf16le(lines, false));
        CIniFile back;
        back.Init(S(path("ziel.dat").u16string()), 1);
        for (const Value& v : values)
            EXPECT_EQ(read(back, u"A", platform::fromUtf8(v.key)), v.value) << v.key;
        EXPECT_EQ(read(back, u"B", u"x"), row.x) << "the target's own value reads as before";
    }
}

// A reader that goes through a file as it comes feeds its first line unit by
// unit: the answer at the line's end is IstIniFormatZeile's for the whole
// line, and the first unit that cannot belong to the format line refuses it
// for good, so that the reader can stop there.
TEST_F(IniFileTest, TheFormatLineIsDecidedUnitByUnit)
{
    const std::u16string formatLine(kFormatLine.substr(0, kFormatLine.size() - 1));
    const std::size_t million = std::size_t{1} << 20;
    constexpr std::size_t kNever = std::u16string::npos;
    struct Row
    {
        const char* name;
        std::u16string line;
        bool formatLine;
        // The unit at which the line is refused.
        std::size_t refusedAt;
    };
    const Row rows[] = {
        {"the format line", formatLine, true, kNever},
        {"every kind of blank after it", formatLine + u" \t\r\f\v", true, kNever},
        {"a million blanks after it", formatLine + std::u16string(million, u' '), true, kNever},
        {"a million blanks and a letter after it", formatLine + std::u16string(million, u' ') + u"x", false,
         formatLine.size() + million},
        {"a letter after it", formatLine + u"x", false, formatLine.size()},
        {"a letter and blanks after it", formatLine + u"x  ", false, formatLine.size()},
        {"another format", u"#muldrex-format=3", false, 16},
        {"its beginning only", u"#muldrex", false, kNever},
        {"a blank before it", u" " + formatLine, false, 0},
        {"a blank inside it", u"#muldrex -format=2", false, 8},
        {"a section header", u"[Projekte]", false, 0},
        {"an empty line", u"", false, kNever},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CIniFormatZeilenLeser reader;
        std::size_t refusedAt = kNever;
        for (std::size_t i = 0; i < row.line.size(); ++i) {
            if (!reader.einheit(row.line[i]) && refusedAt == kNever)
                refusedAt = i;
        }
        EXPECT_EQ(refusedAt, row.refusedAt);
        EXPECT_EQ(reader.istFormatZeile(), row.formatLine);
        EXPECT_EQ(IstIniFormatZeile(row.line), row.formatLine);
    }
}

// Counts the writes of the store's own files, as the watcher is told of them.
class WriteCounter : public DataFileWriteWatcher
{
public:
    void onWrite(const std::filesystem::path&, Stage stage) override
    {
        (stage == Stage::written ? written : replaced) += 1;
    }
    int written = 0;
    int replaced = 0;
};

// A change is one write: the flushes its steps ask for (nested changes
// included) are held back until the outermost change ends, which writes the
// file once; a change taken back writes nothing, and an inner change taken
// back leaves the outer one's steps to be written.
TEST_F(IniFileTest, AChangeIsWrittenOnceWhenItEnds)
{
    struct Row
    {
        const char* name;
        std::function<void(CIniFile&)> steps;
        int writes;
        std::u16string k; // [A] k afterwards, in memory and on disk
        std::u16string m; // [A] m afterwards
    };
    const Row rows[] = {
        {"steps that flush, committed",
         [](CIniFile& ini) {
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"1"), 1);
             ini.WriteIniString(S(u"A"), S(u"m"), S(u"2"), 1);
             ini.DeleteKeyInSection(S(u"l"), S(u"A"), 1);
             ini.Flush();
             ini.commitChange();
         },
         1, u"1", u"2"},
        {"nested changes, committed",
         [](CIniFile& ini) {
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"1"), 1);
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"m"), S(u"2"), 1);
             ini.commitChange();
             ini.Flush();
             ini.commitChange();
         },
         1, u"1", u"2"},
        {"steps that flush, taken back",
         [](CIniFile& ini) {
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"1"), 1);
             ini.DeleteSection(S(u"A"), 1);
             ini.rollbackChange();
         },
         0, u"v", u"<default>"},
        {"an inner change taken back",
         [](CIniFile& ini) {
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"1"), 1);
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"m"), S(u"2"), 1);
             ini.rollbackChange();
             ini.commitChange();
         },
         1, u"1", u"<default>"},
        {"an inner change taken back, no flush outside it",
         [](CIniFile& ini) {
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"1"), 0);
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"m"), S(u"2"), 1);
             ini.rollbackChange();
             ini.commitChange();
             // Written with the next flush.
         },
         0, u"1", u"<default>"},
        {"steps without a flush, committed",
         [](CIniFile& ini) {
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"1"), 0);
             ini.commitChange();
         },
         0, u"1", u"<default>"},
        {"the outer change taken back after an inner commit",
         [](CIniFile& ini) {
             ini.beginChange();
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"1"), 1);
             ini.commitChange();
             ini.rollbackChange();
         },
         0, u"v", u"<default>"},
    };
    const auto file = path("aenderung.dat");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto ini = store("aenderung.dat", u"[A]\nk=v\nl=w\n");
        ini->Flush();
        const std::string before = fileBytes(file);
        WriteCounter counter;
        {
            const ScopedDataFileWriteWatcher watch(&counter);
            row.steps(*ini);
        }
        EXPECT_EQ(counter.written, row.writes);
        EXPECT_EQ(counter.replaced, row.writes);
        EXPECT_EQ(read(*ini, u"A", u"k"), row.k);
        EXPECT_EQ(read(*ini, u"A", u"m"), row.m);
        if (row.writes == 0) {
            EXPECT_EQ(fileBytes(file), before) << "written before the change ended";
        }
        // The next flush writes what the store holds, and only when the file
        // does not hold it yet.
        WriteCounter later;
        {
            const ScopedDataFileWriteWatcher watch(&later);
            ini->Flush();
        }
        EXPECT_EQ(later.written, row.writes == 0 && row.k != u"v" ? 1 : 0);
        CIniFile reloaded;
        reloaded.Init(S(file.u16string()), 1);
        EXPECT_EQ(read(reloaded, u"A", u"k"), row.k);
        EXPECT_EQ(read(reloaded, u"A", u"m"), row.m);
    }
}

// A change whose one write fails changes neither memory nor disk: the store
// is put back as it was when the change began, and the failure is passed on.
TEST_F(IniFileTest, AChangeWhoseWriteFailsIsTakenBack)
{
    auto ini = store("fremd.dat", u"[A]\nk=v\n");
    ini->Flush();
    ini->beginChange();
    ini->WriteIniString(S(u"A"), S(u"k"), S(u"1"), 1);
    ini->beginChange();
    ini->WriteIniString(S(u"B"), S(u"x"), S(u"2"), 1);
    ini->commitChange();
    // Another program writes the file meanwhile.
    m_dir.write("fremd.dat", utf16(u"[A]\nk=fremd\n"));
    const std::string fremd = fileBytes(path("fremd.dat"));
    messages().answer(1);
    EXPECT_THROW(ini->commitChange(), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 7011u);
    EXPECT_EQ(fileBytes(path("fremd.dat")), fremd);
    EXPECT_EQ(read(*ini, u"A", u"k"), u"v");
    EXPECT_EQ(read(*ini, u"B", u"x"), u"<default>");
    // The change is over: a rollback has nothing left to take back, and the
    // next write is no longer held back.
    ini->rollbackChange();
    EXPECT_EQ(read(*ini, u"A", u"k"), u"v");
    messages().answer(1);
    EXPECT_THROW(ini->WriteIniString(S(u"A"), S(u"k"), S(u"3"), 1), platform::UserException)
        << "the flush was held back although no change is open";
}

TEST_F(IniFileTest, LibraryRecordsNeverGetASectionInTheUserDatabase)
{
    CResManager::setEntry(3621, S(u"(bib)"));
    auto ini = store("muldrexpol.dat", u"[Sonde_(bib)]\nTiefe=100\n");
    EXPECT_FALSE(ini->WriteIniString(S(u"Neu_(BIB)"), S(u"k"), S(u"v"), 1));
    EXPECT_EQ(read(*ini, u"Neu_(bib)", u"k"), u"<default>");
    EXPECT_TRUE(messages().records().empty()) << "refused without a message";
    EXPECT_TRUE(ini->WriteIniString(S(u"Sonde_(bib)"), S(u"Tiefe"), S(u"80"), 0));
    EXPECT_EQ(read(*ini, u"Sonde_(bib)", u"tiefe"), u"80");

    auto library = store("muldrexpol.bib");
    EXPECT_TRUE(library->WriteIniString(S(u"Neu_(bib)"), S(u"k"), S(u"v"), 0));
}

// A text with a character that no line of the file can carry is refused
// with its message and never reaches the store or the file: a zero would make
// a file that no longer reads as text. Tab stays ordinary text.
TEST_F(IniFileTest, ControlCharactersTheFileCannotCarryAreRefused)
{
    const std::u16string vorher = u"[Haus]\nName=Wert\n";
    auto ini = store("control.dat", vorher);
    const struct
    {
        const char* name;
        std::u16string section;
        std::u16string key;
        std::u16string value;
    } rows[] = {
        {"zero in a value", u"Haus", u"Notiz", std::u16string(u"a\0b", 3)},
        {"zero at the end of a value", u"Haus", u"Notiz", std::u16string(u"ab\0", 3)},
        {"zero in a key", u"Haus", std::u16string(u"No\0tiz", 6), u"v"},
        {"zero in a section", std::u16string(u"Ha\0us", 5), u"Notiz", u"v"},
        {"start of heading", u"Haus", u"Notiz", u"a\u0001b"},
        {"escape", u"Haus", u"Notiz", u"a\u001Bb"},
        {"form feed inside", u"Haus", u"Notiz", u"a\fb"},
        {"high surrogate alone", u"Haus", u"Notiz", std::u16string{u'a', char16_t(0xD800), u'b'}},
        {"low surrogate alone", u"Haus", u"Notiz", std::u16string{u'a', char16_t(0xDC00)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(ini->WriteIniString(S(row.section), S(row.key), S(row.value), 1),
                     platform::UserException);
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(messages().records().back().textId, 7892u);
        EXPECT_EQ(read(*ini, u"Haus", u"Notiz"), u"<default>");
        messages().reset();
        messages().answer(1, 2);
        EXPECT_THROW(ini->AddValueToSection(S(row.section), S(u"Haus"), S(row.value + row.key), 1),
                     platform::UserException);
    }
    EXPECT_EQ(ini->sectionCount(), 1u);
    EXPECT_EQ(fileBytes(path("control.dat")), utf16(vorher)) << "the file is untouched";

    // What the file carries is stored as it is.
    const std::u16string tragbar[] = {u"a\tb", u"Dom \U0001F3E0", u"x\u0085y\u2028z", u"\u007F"};
    for (const std::u16string& wert : tragbar) {
        EXPECT_TRUE(ini->WriteIniString(S(u"Haus"), S(u"Notiz"), S(wert), 1));
        CIniFile again;
        again.Init(S(path("control.dat").u16string()), 1);
        EXPECT_EQ(read(again, u"Haus", u"Notiz"), wert);
    }
}

TEST_F(IniFileTest, AddValueToSectionTakesTheFirstFreeKey)
{
    auto ini = store("add.dat", u"[SolarAnlagen]\nsolar1=A\nsolar3=C\n");
    EXPECT_TRUE(ini->AddValueToSection(S(u"SolarAnlagen"), S(u"Solar"), S(u"B"), 0));
    EXPECT_EQ(read(*ini, u"SolarAnlagen", u"solar2"), u"B");
    EXPECT_TRUE(ini->AddValueToSection(S(u"PvAnlagen"), S(u"PhotoV"), S(u"P"), 0));
    EXPECT_EQ(read(*ini, u"PvAnlagen", u"photov1"), u"P");

    for (unsigned n = 1; n <= 7999; ++n)
        ini->WriteIniString(S(u"Voll"), S(platform::format(u"x%u", n)), S(u"v"), 0);
    messages().answer(1, 2);
    EXPECT_THROW(ini->AddValueToSection(S(u"Voll"), S(u"X"), S(u"Neu"), 0), platform::UserException);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].text, u"Msg: 7567");
    EXPECT_EQ(messages().records()[1].textId, 3343u);
    EXPECT_EQ(messages().records()[1].location, u"Neu");

    messages().answer(1, 2);
    EXPECT_THROW(ini->AddValueToSection(S(u"Voll"), S(u"X"), S(u""), 0), platform::UserException);
    EXPECT_EQ(messages().records()[2].textId, 3337u);
    EXPECT_EQ(messages().records()[2].location, u"CIniFile::AddValueToSection2");
}

TEST_F(IniFileTest, DeletionsAndSearches)
{
    auto ini =
        store("del.dat", u"[Projekt A]\nHaus=Dom\nWPumpe=TUK 8\n[Klimadaten]\nWarszawa (PL)wort=Okecie\n"
                         u"[Projekte]\nprojekt1=Projekt A\nprojekt2=Projekt B\n");
    const auto before = fileBytes(path("del.dat"));
    ini->DeleteSection(S(u"Nowhere"), 1);
    ini->DeleteKeyInSection(S(u"k"), S(u"Nowhere"), 1);
    ini->DeleteValueInSection(S(u"v"), S(u"Nowhere"), 1);
    EXPECT_EQ(fileBytes(path("del.dat")), before) << "a missing section changes nothing and writes nothing";

    CKVXString value(u"dom");
    CKVXString out;
    EXPECT_EQ(ini->ValueIsUsed(S(u"HAUS"), value, out, 0), 1);
    EXPECT_EQ(value.m_str, u"Dom") << "the stored case";
    EXPECT_EQ(out.m_str, u"projekt a");
    value = u"okecie";
    EXPECT_EQ(ini->ValueIsUsed(S(u"wort"), value, out, 1), 1);
    EXPECT_EQ(out.m_str, u"warszawa (pl)");
    value = u"tuk 8";
    EXPECT_EQ(ini->ValueIsUsed(S(u""), value, out, 0), 1);
    value = u"Dom";
    EXPECT_EQ(ini->ValueIsUsed(S(u"Tarif"), value, out, 0), 0);

    ini->DeleteValueInSection(S(u"PROJEKT a"), S(u"Projekte"), 0);
    ini->DeleteKeyInSection(S(u"WPUMPE"), S(u"Projekt A"), 0);
    ini->DeleteSection(S(u"klimadaten"), 1);
    EXPECT_EQ(fileBytes(path("del.dat")), utf16(u"[projekt a]\nhaus=Dom\n[projekte]\nprojekt2=Projekt B\n"));

    messages().answer(1, 2);
    EXPECT_THROW(ini->DeleteKeyInSection(S(u""), S(u"Projekte"), 0), platform::UserException);
    EXPECT_EQ(messages().records()[0].location, u"CIniFile::DeleteKeyInSection2");
    EXPECT_EQ(messages().records()[1].textId, 3345u);
}

TEST_F(IniFileTest, ErrorsOfAnUnnamedStoreAndMissingFiles)
{
    CIniFile unnamed;
    CKVXString out;
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"read", [&] { unnamed.GetIniString(S(u"a"), S(u"b"), S(u""), out); }},
        {"write", [&] { unnamed.WriteIniString(S(u"a"), S(u"b"), S(u"c"), 0); }},
        {"flush", [&] { unnamed.Flush(); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        messages().answer(1);
        EXPECT_THROW(call(), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 3101u);
    }
    messages().answer(1);
    CIniFile library;
    const auto missing = path("missing.bib").u16string();
    EXPECT_THROW(library.Init(S(missing), 1), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 3102u);
    EXPECT_EQ(messages().records().back().location, missing);

    CIniFile user;
    user.Init(S(path("new.dat").u16string()), 0);
    EXPECT_EQ(user.sectionCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(path("new.dat")));
}

std::string bigEndian(std::u16string_view text)
{
    std::string bytes = "\xfe\xff";
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    return bytes;
}

TEST_F(IniFileTest, MalformedFilesLoadOrAreRefusedWithTheirName)
{
    const std::string lines(100000, 'x');
    struct Row
    {
        const char* name;
        std::string bytes;
        bool refused;
    };
    const Row files[] = {
        {"empty", "", false},
        {"only a mark", "\xff\xfe", false},
        {"one byte", "\xff", false},
        {"only blank lines", utf16(u"\n  \r\n\t\n"), false},
        {"odd byte count", utf16(u"[A]\nk=v\n") + "Z", false},
        {"truncated in a line", utf16(u"[A]\nk=v\nlong=abc").substr(0, 25), false},
        {"NUL characters", utf16(std::u16string(u"[A]\nk=a") + u'\0' + u"b\n"), false},
        {"long line", "[A]\nk=" + lines + "\n", false},
        {"lines before the first header", utf16(u"x=1\n[A]\nk=v\n"), false},
        // Decoded, these hold no section: whatever a flush wrote would replace
        // the user's data with an empty file.
        {"garbage", std::string("\x01\x80\xff\x00[\n=\n", 8), true},
        {"big-endian mark over little-endian text",
         "\xfe\xff" + platform::toUtf16le(u"[Projekte]\nprojekt1=Dom\n[Dom]\nNAT=-20\n", false), true},
        {"little-endian mark over big-endian text",
         "\xff\xfe" + bigEndian(u"[Projekte]\nprojekt1=Dom\n").substr(2), true},
        {"8-bit text without a section", "projekt1=Dom\nNAT=-20\n", true},
        // An 8-bit text holds no zero byte; with zero bytes as many at odd as at
        // even positions it is no UTF-16 text either.
        {"8-bit text with a block of zero bytes", "[A]\nk=v\n" + std::string(16, '\0'), true},
        {"UTF-16 without a mark that holds no section", std::string("k\0=\0v\0\n\0", 8), true},
    };
    for (const auto& row : files) {
        SCOPED_TRACE(row.name);
        m_dir.write("bad.dat", row.bytes);
        const std::u16string file = path("bad.dat").u16string();
        CIniFile ini;
        if (!row.refused) {
            ini.Init(S(file), 0);
            EXPECT_EQ(fileBytes(path("bad.dat")), row.bytes) << "loading never changes the file";
            continue;
        }
        messages().answer(1);
        EXPECT_THROW(ini.Init(S(file), 0), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 7012u);
        EXPECT_EQ(messages().records().back().location, file);
        // A refused file is never written over, whatever comes later.
        messages().answer(1, 2);
        EXPECT_THROW(ini.WriteIniString(S(u"A"), S(u"k"), S(u"v"), 1), platform::UserException);
        EXPECT_THROW(ini.Flush(), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 7012u);
        EXPECT_EQ(fileBytes(path("bad.dat")), row.bytes);
        // Merged into another store, it is refused the same and adds nothing.
        CIniFile other;
        other.Init(S(path("other.dat").u16string()), 0);
        messages().answer(1);
        EXPECT_THROW(other.Load(S(file), 1), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 7012u);
        EXPECT_EQ(other.sectionCount(), 0u);
    }
    // A folder in place of the file cannot be read: reported with its path.
    std::filesystem::create_directory(path("folder.dat"));
    messages().answer(1);
    CIniFile ini;
    EXPECT_THROW(ini.Init(S(path("folder.dat").u16string()), 0), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 7003u);
    EXPECT_NE(messages().records().back().location.find(path("folder.dat").u16string()),
              std::u16string::npos);
    // What could not be read is never written over.
    messages().answer(1);
    EXPECT_THROW(ini.Flush(), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 7012u);
    EXPECT_TRUE(std::filesystem::is_directory(path("folder.dat")));
}

TEST_F(IniFileTest, AUtf16FileWithoutAMarkIsReadAsWhatItIs)
{
    // U+0100 and U+2000 have a zero low byte, so not every zero byte sits in
    // the high half of a code unit.
    const std::u16string text = u"[Projekte]\nProjekt1=Dom Łódź\n[Dom Łódź]\nNAT=-20\nOpis=Ā\u2000€ę\n";
    struct Row
    {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"little-endian", platform::toUtf16le(text, false)},
        {"big-endian", bigEndian(text).substr(2)},
        {"little-endian with CR LF",
         platform::toUtf16le(u"\r\n[Dom Łódź]\r\nNAT=-20\r\nOpis=Ā\u2000€ę\r\n", false)},
        {"big-endian, odd byte count", bigEndian(text).substr(2) + "Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_dir.write("nomark.dat", row.bytes);
        auto ini = store("nomark.dat");
        EXPECT_EQ(read(*ini, u"Dom Łódź", u"NAT"), u"-20");
        EXPECT_EQ(read(*ini, u"DOM Łódź", u"Opis"), u"Ā\u2000€ę");
        EXPECT_EQ(fileBytes(path("nomark.dat")), row.bytes) << "loading never changes the file";
        // A save writes the file as the store writes every file, with the
        // mark, and keeps what it held.
        ini->WriteIniString(S(u"Dom Łódź"), S(u"Neu"), S(u"1"), 1);
        EXPECT_EQ(fileBytes(path("nomark.dat")).substr(0, 2), "\xff\xfe");
        auto again = store("nomark.dat");
        EXPECT_EQ(read(*again, u"Dom Łódź", u"NAT"), u"-20");
        EXPECT_EQ(read(*again, u"Dom Łódź", u"Opis"), u"Ā\u2000€ę");
        EXPECT_EQ(read(*again, u"Dom Łódź", u"Neu"), u"1");
    }
}

TEST_F(IniFileTest, SectionNamesAreHeldWithoutWhiteSpaceAtTheirEnds)
{
    // A project added to the list under a name with blanks at its ends is
    // listed trimmed, and its section is found under the listed name.
    for (const std::u16string_view name : {u"Haus A ", u" Haus A", u"\tHaus A \t", u"Haus A"}) {
        SCOPED_TRACE(platform::toUtf8(name));
        std::filesystem::remove(path("projekte.dat"));
        auto ini = store("projekte.dat");
        ASSERT_TRUE(ini->AddValueToSection(S(u"Projekte"), S(u"Projekt"), S(name), 0));
        ASSERT_TRUE(ini->WriteIniString(S(name), S(u"NAT"), S(u"-20"), 1));
        CKVXStringArray projekte;
        ini->GetValuesFromSection(S(u"Projekte"), projekte);
        ASSERT_EQ(projekte.GetSize(), 1);
        EXPECT_EQ(projekte.GetAt(0).m_str, u"Haus A");
        EXPECT_EQ(read(*ini, projekte.GetAt(0).m_str, u"NAT"), u"-20");
        EXPECT_EQ(read(*ini, name, u"NAT"), u"-20");
        EXPECT_EQ(ini->sectionCount(), 2u);
        EXPECT_EQ(CIniFile::MakeSectionKey(S(name)).m_str, u"[haus a]");
        auto again = store("projekte.dat");
        EXPECT_EQ(read(*again, u"Haus A", u"NAT"), u"-20");
        EXPECT_EQ(read(*again, name, u"NAT"), u"-20");
        again->DeleteSection(S(name), 0);
        EXPECT_EQ(read(*again, u"Haus A", u"NAT"), u"<default>");
    }
}

TEST_F(IniFileTest, SectionHeadersWithWhiteSpaceInsideTheirBracketsStayReadable)
{
    struct Row
    {
        const char* name;
        std::u16string_view text;
    };
    const Row rows[] = {
        {"blank at the end", u"[Projekte]\nProjekt1=Haus A\n[Haus A ]\nNAT=-20\n"},
        {"blank in front", u"[Projekte]\nProjekt1=Haus A\n[ Haus A]\nNAT=-20\n"},
        {"tabs and blanks", u"[Projekte]\nProjekt1=Haus A\n[\t Haus A\t ]\nNAT=-20\n"},
        {"two spellings of one section",
         u"[Projekte]\nProjekt1=Haus A\n[Haus A ]\nNAT=-20\n[Haus A]\nVersion=2\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto ini = store("alt.dat", row.text);
        EXPECT_EQ(read(*ini, u"Haus A", u"NAT"), u"-20");
        EXPECT_EQ(read(*ini, u"Haus A ", u"NAT"), u"-20");
        EXPECT_EQ(ini->sectionCount(), 2u);
        // Written back, the section keeps its entries under the trimmed name.
        ini->WriteIniString(S(u"Haus A"), S(u"Neu"), S(u"1"), 1);
        auto again = store("alt.dat");
        EXPECT_EQ(read(*again, u"Haus A", u"NAT"), u"-20");
        EXPECT_EQ(read(*again, u"Haus A", u"Neu"), u"1");
    }
}

TEST_F(IniFileTest, AFailedWriteReportsThePathAndLeavesTheFile)
{
    auto ini = store("ok.dat", u"[A]\nk=v\n");
    ini->WriteIniString(S(u"A"), S(u"k"), S(u"changed"), 0);
    // The target is a folder: the new file cannot replace it.
    std::filesystem::create_directory(path("target.dat"));
    messages().answer(1);
    EXPECT_THROW(ini->Flush(S(path("target.dat").u16string()), nullptr, nullptr, 1), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 7002u);
    EXPECT_NE(messages().records().back().location.find(path("target.dat").u16string()),
              std::u16string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(path("target.dat")));
    EXPECT_EQ(read(*ini, u"A", u"k"), u"changed") << "the store keeps its contents";
    std::size_t leftovers = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_dir.path()))
        ++leftovers;
    EXPECT_EQ(leftovers, 2u) << "no temporary file stays behind";
}

TEST_F(IniFileTest, AppendingToATarget)
{
    auto ini = store("src.dat", u"[A]\nk=v\n");
    m_dir.write("log.txt", "head");
    ini->Flush(S(path("log.txt").u16string()), nullptr, nullptr, 0);
    EXPECT_EQ(fileBytes(path("log.txt")), "head" + platform::toUtf16le(u"[a]\nk=v\n", false));

    // A new file (or an empty one) gets the byte-order mark first, so that it
    // reads back; a second append continues without one.
    m_dir.write("empty.dat", "");
    for (const char* name : {"new.dat", "empty.dat"}) {
        SCOPED_TRACE(name);
        const CKVXString target = S(path(name).u16string());
        ini->Flush(target, nullptr, nullptr, 0);
        ini->Flush(target, nullptr, nullptr, 0);
        EXPECT_EQ(fileBytes(path(name)), utf16(u"[a]\nk=v\n[a]\nk=v\n"));
        CIniFile back;
        back.Init(target, 1);
        EXPECT_EQ(read(back, u"A", u"k"), u"v");
    }
}

TEST_F(IniFileTest, FilteredFlush)
{
    auto ini = store("f.dat", u"[Projekt A]\nHaus=Dom\nTarif=G11\n[Dom]\nNAT=-20\n[Inne]\nx=1\n");
    CKVXStringArray sections;
    sections.Add(S(u"projekt a"));
    CKVXStringArray keys;
    keys.Add(S(u"dom"));
    ini->Flush(S(path("out.bib").u16string()), &sections, &keys, 1);
    EXPECT_EQ(fileBytes(path("out.bib")), utf16(u"[projekt a]\nhaus=Dom\n[dom]\nnat=-20\n"));
}

// Saving one record flushes the whole file, however large. A flush that has
// nothing new to write (the store wrote the file whole before, nothing in it
// changed since, nobody touched the file) leaves the file alone; every change
// is still written.
TEST_F(IniFileTest, AFlushWithNothingNewLeavesTheFileAlone)
{
    struct Row
    {
        const char* name;
        std::function<void(CIniFile&)> step;
        bool writes;
    };
    CKVXStringArray sections;
    sections.Add(S(u"a"));
    CKVXStringArray keys;
    keys.Add(S(u"k"));
    const Row rows[] = {
        {"nothing changed", [](CIniFile&) {}, false},
        {"a value written again as it is",
         [](CIniFile& ini) { ini.WriteIniString(S(u"A"), S(u"k"), S(u"v"), 0); }, false},
        {"a key written again in other case, same value",
         [](CIniFile& ini) { ini.WriteIniString(S(u"a"), S(u" K "), S(u"v "), 0); }, false},
        {"a changed value", [](CIniFile& ini) { ini.WriteIniString(S(u"A"), S(u"k"), S(u"neu"), 0); }, true},
        {"a value changed only in case",
         [](CIniFile& ini) { ini.WriteIniString(S(u"A"), S(u"k"), S(u"V"), 0); }, true},
        {"a new key", [](CIniFile& ini) { ini.WriteIniString(S(u"A"), S(u"m"), S(u"1"), 0); }, true},
        {"a new section", [](CIniFile& ini) { ini.WriteIniString(S(u"C"), S(u"k"), S(u"1"), 0); }, true},
        {"a deleted key", [](CIniFile& ini) { ini.DeleteKeyInSection(S(u"l"), S(u"A"), 0); }, true},
        {"a deleted value", [](CIniFile& ini) { ini.DeleteValueInSection(S(u"w"), S(u"A"), 0); }, true},
        {"a deleted section", [](CIniFile& ini) { ini.DeleteSection(S(u"B"), 0); }, true},
        {"a change taken back",
         [](CIniFile& ini) {
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"neu"), 0);
             ini.rollbackChange();
         },
         false},
        {"a change taken back after a flush outside it",
         [](CIniFile& ini) {
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"neu"), 0);
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"k"), S(u"v"), 0);
             ini.rollbackChange();
         },
         true},
        {"a filtered flush of the own file in between",
         [&](CIniFile& ini) { ini.Flush(CKVXString(), &sections, &keys, 0); }, true},
        {"a flush with the list form in between",
         [](CIniFile& ini) { ini.Flush(CKVXString(), nullptr, nullptr, 1); }, true},
    };
    const auto file = path("nichts.dat");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto ini = store("nichts.dat", u"[A]\nk=v\nl=w\n[B]\nx=1\n");
        ini->Flush(); // loaded: the first flush writes the file's form
        const platform::FileIdentity before = platform::fileIdentity(file);
        row.step(*ini);
        ini->Flush();
        EXPECT_EQ(platform::fileIdentity(file) != before, row.writes);
        // Whatever was skipped, the file gives back what the store holds.
        CIniFile reloaded;
        reloaded.Init(S(file.u16string()), 1);
        for (const auto& [section, key] :
             {std::pair{u"A", u"k"}, {u"A", u"l"}, {u"A", u"m"}, {u"B", u"x"}, {u"C", u"k"}})
            EXPECT_EQ(read(reloaded, section, key), read(*ini, section, key)) << platform::toUtf8(key);
    }

    // The next session's first flush leaves a file alone that an earlier
    // session wrote whole, while nothing changed; a change is written.
    {
        auto frueher = store("nichts.dat", u"[A]\nk=v\nl=w\n[B]\nx=1\n");
        frueher->Flush();
    }
    {
        auto spaeter = store("nichts.dat");
        const platform::FileIdentity before = platform::fileIdentity(file);
        spaeter->Flush();
        EXPECT_TRUE(platform::fileIdentity(file) == before) << "a file already in the written form";
        spaeter->WriteIniString(S(u"A"), S(u"k"), S(u"neu"), 1);
        EXPECT_FALSE(platform::fileIdentity(file) == before);
        CIniFile reloaded;
        reloaded.Init(S(file.u16string()), 1);
        EXPECT_EQ(read(reloaded, u"A", u"k"), u"neu");
    }

    // A file another program changed since is still refused, changed or not.
    auto ini = store("nichts.dat", u"[A]\nk=v\n");
    ini->Flush();
    m_dir.write("nichts.dat", utf16(u"[A]\nk=fremd\n"));
    const std::string fremd = fileBytes(file);
    messages().answer(1);
    EXPECT_THROW(ini->Flush(), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 7011u);
    EXPECT_EQ(fileBytes(file), fremd);
}

// The first whole flush after loading leaves a file alone that is byte for
// byte what the flush writes, and writes every other file in the written
// form: whatever in a line reading trims, lower-cases, unescapes, merges or
// numbers, and every other encoding.
TEST_F(IniFileTest, TheFirstFlushWritesEveryFileNotInTheWrittenForm)
{
    struct Row
    {
        const char* name;
        const char* file;
        std::string bytes;
        bool written;
    };
    const auto eightBit = [](std::string_view text) { return std::string(text); };
    const auto noMark = [](std::u16string_view text) { return platform::toUtf16le(text, false); };
    std::string bigEndian = "\xfe\xff";
    for (const char c : std::string_view("[a]\nk=v\n"))
        bigEndian += {'\0', c};
    const Row rows[] = {
        {"in the written form", "form.dat", utf16(u"[a]\nk=v\nl=\n[b]\n[c]\nx=1\n"), true},
        {"no line at all", "form.dat", utf16(u""), true},
        {"a key starting with a bracket after its blank", "form.dat", utf16(u"[a]\n [k=v\n"), true},
        {"a header without its closing bracket", "form.dat", utf16(u"[a\nk=v\n"), true},
        {"a value with a line break, escaped", "form.dat", utf16(u"#muldrex-format=2\n[a]\nk=\"x\\ny\"\n"),
         true},
        {"a value that looks escaped, escaped itself", "form.dat",
         utf16(u"#muldrex-format=2\n[a]\nk=\"x\\ny\"\nl=\"\"C:\\\\nowy\"\"\n"), true},
        {"a quoted path as it stands", "form.dat", utf16(u"[a]\nk=\"C:\\nowy\\raport\"\n"), true},
        {"bare names in a library list", "form.bib", utf16(u"[projekte]\nEins\nZwei\n"), true},
        {"carriage returns", "form.dat", utf16(u"[a]\r\nk=v\r\n"), false},
        {"an empty line", "form.dat", utf16(u"[a]\n\nk=v\n"), false},
        {"no line feed at the end", "form.dat", utf16(u"[a]\nk=v"), false},
        {"a blank at a line's end", "form.dat", utf16(u"[a]\nk=v \n"), false},
        {"a blank at a header's end", "form.dat", utf16(u"[a] \nk=v\n"), false},
        {"blanks around the equals sign", "form.dat", utf16(u"[a]\nk = v\n"), false},
        {"a blank before a key", "form.dat", utf16(u"[a]\n k=v\n"), false},
        {"a key in capitals", "form.dat", utf16(u"[a]\nK=v\n"), false},
        {"a header in capitals", "form.dat", utf16(u"[A]\nk=v\n"), false},
        {"blanks inside a header's brackets", "form.dat", utf16(u"[ a ]\nk=v\n"), false},
        {"a key given twice", "form.dat", utf16(u"[a]\nk=v\nl=1\nk=w\n"), false},
        {"a section given twice", "form.dat", utf16(u"[a]\nk=v\n[b]\nx=1\n[a]\nl=w\n"), false},
        {"a bare value in the user database", "form.dat", utf16(u"[a]\nwert\n"), false},
        {"a line before the first header", "form.dat", utf16(u"vorweg=1\n[a]\nk=v\n"), false},
        {"a carriage return inside a value", "form.dat", utf16(u"[a]\nk=v\rw\n"), false},
        {"an escaped value without a line break", "form.dat",
         utf16(u"#muldrex-format=2\n[a]\nk=\"x\ny\"\nl=\"x\\\\y\"\n"), false},
        {"the format line without a line break to escape", "form.dat",
         utf16(u"#muldrex-format=2\n[a]\nk=v\n"), false},
        {"the format line ended by CR LF", "form.dat", utf16(u"#muldrex-format=2\r\n[a]\nk=\"x\\ny\"\n"),
         false},
        {"keys in a library list", "form.bib", utf16(u"[projekte]\np1=Eins\np2=Zwei\n"), false},
        {"UTF-16 without the mark", "form.dat", noMark(u"[a]\nk=v\n"), false},
        {"UTF-16 big-endian", "form.dat", bigEndian, false},
        {"8-bit text", "form.dat", eightBit("[a]\nk=v\n"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto file = path(row.file);
        // The written form of the file: the bytes a flush writes once a
        // change, taken back again, has made it write.
        m_dir.write(row.file, row.bytes);
        std::string writtenForm;
        {
            CIniFile ini;
            ini.Init(S(file.u16string()), 1);
            ini.WriteIniString(S(u"zz"), S(u"k"), S(u"1"), 0);
            ini.DeleteSection(S(u"zz"), 0);
            ini.Flush();
            writtenForm = fileBytes(file);
        }
        ASSERT_EQ(writtenForm == row.bytes, row.written) << "the row's own claim about its file";

        m_dir.write(row.file, row.bytes);
        CIniFile ini;
        ini.Init(S(file.u16string()), 1);
        const platform::FileIdentity before = platform::fileIdentity(file);
        ini.Flush();
        EXPECT_EQ(fileBytes(file), writtenForm);
        EXPECT_EQ(platform::fileIdentity(file) == before, row.written);
    }
}

// A write of the store to its own file, under any spelling of its path and
// appended (flag 0) or whole, is the store's own: the store's next flush is
// not refused as a change by another program.
TEST_F(IniFileTest, AWriteToItsOwnFileUnderAnySpellingIsTheStoresOwn)
{
    std::filesystem::create_directory(path("sub"));
    std::filesystem::create_symlink(path("own.dat"), path("link.dat"));
    struct Row
    {
        const char* name;
        std::filesystem::path target;
        int flag;
    };
    const Row rows[] = {
        {"appended under its own name", path("own.dat"), 0},
        {"appended as .../sub/../own.dat", path("sub") / ".." / "own.dat", 0},
        {"appended through a link", path("link.dat"), 0},
        {"whole as ..././own.dat", path(".") / "own.dat", 1},
        {"whole as .../sub/../own.dat", path("sub") / ".." / "own.dat", 1},
        {"whole through a link", path("link.dat"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        auto ini = store("own.dat", u"[A]\nk=v\n");
        ini->Flush(S(row.target.u16string()), nullptr, nullptr, row.flag);
        EXPECT_NO_THROW(ini->WriteIniString(S(u"A"), S(u"k"), S(u"neu"), 1));
        EXPECT_TRUE(messages().records().empty()) << "refused as changed by another program";
        CIniFile reloaded;
        reloaded.Init(S(path("own.dat").u16string()), 1);
        EXPECT_EQ(read(reloaded, u"A", u"k"), u"neu");
        EXPECT_TRUE(std::filesystem::is_symlink(path("link.dat"))) << "the link stays a link";
    }

    // Appending to its own file does not hide what another program wrote
    // there before: the next flush is still refused.
    messages().reset();
    auto ini = store("own.dat", u"[A]\nk=v\n");
    ini->Flush();
    m_dir.write("own.dat", utf16(u"[A]\nk=fremd\n"));
    ini->Flush(S(path("own.dat").u16string()), nullptr, nullptr, 0);
    messages().answer(1);
    EXPECT_THROW(ini->WriteIniString(S(u"A"), S(u"k"), S(u"neu"), 1), platform::UserException);
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, 7011u);
}

TEST_F(IniFileTest, BiboVersion)
{
    CKVXString v;
    store("a.bib", u"[BiboInfo]\nVersion=3.0.2\n")->GetBiboVersion(v);
    EXPECT_EQ(v.m_str, u"3.0.2");
    store("b.bib", u"[BiboInfo]\nVersion=\n")->GetBiboVersion(v);
    EXPECT_EQ(v.m_str, u"");
    store("c.bib", u"[Other]\nx=1\n")->GetBiboVersion(v);
    EXPECT_EQ(v.m_str, u"?.??");
}

TEST_F(IniFileTest, TheStoreHoldsWhatAReloadGives)
{
    // Blanks and tabs at the ends of keys and values do not survive the file,
    // so the store does not keep them either: a project named "Haus A " is
    // listed as "Haus A" now and after the next start alike.
    struct Row
    {
        const char* name;
        std::u16string section;
        std::u16string key;
        std::u16string value;
        std::u16string keyRead;
        std::u16string valueRead;
    };
    const Row rows[] = {
        {"blank at the end of a value", u"Haus A", u"Name", u"Haus A ", u"name", u"Haus A"},
        {"tabs and blanks around a value", u"Haus A", u"Notiz", u"\t warm \t", u"notiz", u"warm"},
        {"blanks around a key", u"Haus A", u"  Tarif ", u"G11", u"tarif", u"G11"},
        {"key made only of white space", u"Haus A", u" \t ", u"leer", u"", u"leer"},
        {"value made only of blanks", u"Haus A", u"blank", u"   ", u"blank", u"ValueFoundButEmpty"},
        // Written bare, a value of blanks would be an empty line and vanish.
        {"value of blanks in a list section", u"Tarife", u"tarif1", u"   ", u"tarif1", u"ValueFoundButEmpty"},
    };
    for (const char* file : {"trim.dat", "trim.bib"}) {
        SCOPED_TRACE(file);
        auto ini = store(file);
        for (const auto& row : rows)
            EXPECT_TRUE(ini->WriteIniString(S(row.section), S(row.key), S(row.value), 0)) << row.name;
        ini->WriteIniString(S(u"Tarife"), S(u"tarif2"), S(u"G12"), 0);
        // The project list, written bare in a library: its keys are running
        // numbers after a reload, so its values are compared below.
        ini->WriteIniString(S(u"Projekte"), S(u"projekt1"), S(u"Haus A "), 0);
        ini->WriteIniString(S(u"Projekte"), S(u"projekt2"), S(u"\tHaus B"), 0);
        ini->Flush();
        CIniFile again;
        again.Init(S(path(file).u16string()), 1);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(read(*ini, row.section, row.keyRead), row.valueRead) << "in the store";
            EXPECT_EQ(read(again, row.section, row.keyRead), row.valueRead) << "after a reload";
        }
        for (const char16_t* section : {u"Projekte", u"Haus A", u"Tarife"}) {
            CKVXStringArray held;
            CKVXStringArray reloaded;
            ini->GetSectionValuesFromMap(S(section), held);
            again.GetSectionValuesFromMap(S(section), reloaded);
            EXPECT_EQ(held.items(), reloaded.items()) << platform::toUtf8(section);
        }
        // Looked up, searched and deleted with the texts as they were written.
        EXPECT_EQ(read(*ini, u"Haus A", u"  Tarif "), u"G11");
        CKVXString value(u" haus a");
        CKVXString out;
        EXPECT_EQ(ini->ValueIsUsed(S(u""), value, out, 0), 1);
        EXPECT_EQ(value.m_str, u"Haus A");
        ini->DeleteValueInSection(S(u"Haus A "), S(u"Projekte"), 0);
        ini->DeleteKeyInSection(S(u" tarif\t"), S(u"Haus A"), 0);
        EXPECT_EQ(read(*ini, u"Haus A", u"tarif"), u"<default>");
        CKVXStringArray left;
        ini->GetSectionValuesFromMap(S(u"Projekte"), left);
        EXPECT_EQ(left.items(), std::vector<std::u16string>{u"Haus B"});
        messages().answer(1, 2);
        EXPECT_THROW(ini->AddValueToSection(S(u"Projekte"), S(u"projekt"), S(u"   "), 0),
                     platform::UserException);
        EXPECT_EQ(messages().records()[0].textId, 3337u);
        messages().reset();
    }
}

TEST_F(IniFileTest, SavingThroughASymbolicLinkUpdatesTheLinkedFile)
{
    std::filesystem::create_directory(path("daten"));
    m_dir.write("daten/muldrexpol.dat", utf16(u"[A]\nk=alt\n"));
    // A relative link, and a link to that link.
    std::filesystem::create_symlink("daten/muldrexpol.dat", path("link.dat"));
    std::filesystem::create_symlink(path("link.dat"), path("kette.dat"));
    for (const char* name : {"link.dat", "kette.dat"}) {
        SCOPED_TRACE(name);
        auto ini = store(name);
        EXPECT_EQ(read(*ini, u"A", u"k"), u"alt");
        ini->WriteIniString(S(u"A"), S(u"neu"), S(platform::fromUtf8(name)), 1);
        EXPECT_TRUE(std::filesystem::is_symlink(path("link.dat")));
        EXPECT_TRUE(std::filesystem::is_symlink(path("kette.dat")));
        CIniFile target;
        target.Init(S(path("daten/muldrexpol.dat").u16string()), 1);
        EXPECT_EQ(read(target, u"A", u"neu"), platform::fromUtf8(name));
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path("daten")))
        ++files;
    EXPECT_EQ(files, 1u) << "the temporary file went where the linked file is, and took its name";
}

// The store's temporary files carry the program's own marker; a file of the
// same folder without it may be the user's or another program's, however much
// its name looks like a temporary file's.
TEST_F(IniFileTest, OpeningRemovesOnlyItsOwnLeftoverTemporaryFiles)
{
    // What interrupted flushes of "data.dat" leave, and what merely looks alike.
    struct Row
    {
        const char* name;
        std::string file;
        bool removed;
    };
    const Row rows[] = {
        {"left by a flush", ".data.dat.muldrex-tmp-a1B2c3", true},
        {"another one", ".data.dat.muldrex-tmp-ZZZZZZ", true},
        {"five letters", ".data.dat.muldrex-tmp-a1B2c", false},
        {"seven letters", ".data.dat.muldrex-tmp-a1B2c3d", false},
        {"not a letter", ".data.dat.muldrex-tmp-a1B2c-", false},
        {"of another file", ".other.dat.muldrex-tmp-a1B2c3", false},
        {"without the dot", "data.dat.muldrex-tmp-a1B2c3", false},
        {"the user's backup", ".data.dat.backup", false},
        {"the user's copy of a month", ".data.dat.202412", false},
        {"another program's partial copy", ".data.dat.a1B2c3", false},
        {"as earlier versions named a copy's", ".data.dat.kopia-Ab12Cd", false},
    };
    for (const auto& row : rows)
        m_dir.write(row.file, "old bytes");
    // A flush that is still running holds its temporary file locked.
    m_dir.write(".data.dat.muldrex-tmp-Run123", "in flight");
    const int running = ::open(path(".data.dat.muldrex-tmp-Run123").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_TRUE(platform::lockExclusive(running, false));
    std::filesystem::create_directory(path(".data.dat.muldrex-tmp-folder"));
    std::filesystem::create_symlink(path("target"), path(".data.dat.muldrex-tmp-linked"));
    m_dir.write("target", "linked");

    auto ini = store("data.dat", u"[A]\nk=v\n");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::filesystem::exists(path(row.file)), !row.removed);
        if (!row.removed) {
            EXPECT_EQ(fileBytes(path(row.file)), "old bytes");
        }
    }
    EXPECT_TRUE(std::filesystem::exists(path(".data.dat.muldrex-tmp-Run123")))
        << "a running flush keeps its file";
    EXPECT_TRUE(std::filesystem::is_directory(path(".data.dat.muldrex-tmp-folder")));
    EXPECT_TRUE(std::filesystem::is_symlink(path(".data.dat.muldrex-tmp-linked")));
    EXPECT_EQ(fileBytes(path("target")), "linked");
    ::close(running);
}

TEST_F(IniFileTest, APathThatNamesNoFileIsReportedAsAnError)
{
    // An unpaired surrogate can be part of no file name of this system.
    const std::u16string lone = path("x").u16string() + u'\xD800' + u".dat";
    EXPECT_FALSE(IstDateiVorhanden(S(lone)));
    for (const int mustExist : {0, 1}) {
        SCOPED_TRACE(mustExist);
        CIniFile ini;
        messages().answer(1);
        EXPECT_THROW(ini.Init(S(lone), mustExist), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 7003u);
        EXPECT_EQ(messages().records().back().location.find(lone), 0u);
    }
    auto ini = store("ok.dat", u"[A]\nk=v\n");
    messages().answer(1);
    EXPECT_THROW(ini->Flush(S(lone), nullptr, nullptr, 1), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 7002u);
}

TEST_F(IniFileTest, AnExclusiveStoreKeepsOtherExclusiveOpenersOut)
{
    const CKVXString file = S(path("muldrexpol.dat").u16string());
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "existing file" : "new file");
        std::filesystem::remove(path("muldrexpol.dat"));
        if (existing)
            m_dir.write("muldrexpol.dat", utf16(u"[A]\nk=v\n"));
        auto first = std::make_unique<CIniFile>();
        first->Init(file, 0, true);
        // A new file is locked from the flush that creates it on.
        first->WriteIniString(S(u"A"), S(u"erster"), S(u"1"), 1);
        for (int flush = 0; flush < 2; ++flush) {
            CIniFile second;
            messages().answer(1);
            EXPECT_THROW(second.Init(file, 0, true), platform::UserException);
            EXPECT_EQ(messages().records().back().textId, 7010u);
            EXPECT_EQ(messages().records().back().location, file.m_str);
            // The lock passes to the file that each flush puts in place.
            first->WriteIniString(S(u"A"), S(u"k"), S(platform::format(u"%i", flush)), 1);
        }
        CIniFile reader;
        reader.Init(file, 1);
        EXPECT_EQ(read(reader, u"A", u"k"), u"1") << "reading without the lock stays possible";
        first.reset();
        CIniFile after;
        after.Init(file, 0, true);
        EXPECT_EQ(read(after, u"A", u"erster"), u"1");
    }
}

TEST_F(IniFileTest, ASharedWriterWaitsBrieflyForAnotherFlushToEnd)
{
    const auto file = path("muldrexpol.dat");
    struct Row
    {
        const char* name;
        std::chrono::milliseconds held;
        bool saved;
    };
    const Row rows[] = {
        {"another store's flush holds the file for a moment", std::chrono::milliseconds(200), true},
        {"held longer than a flush waits", CIniFile::kFlushLockWait + std::chrono::milliseconds(300), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string before = utf16(u"[A]\nk=v\n");
        m_dir.write("muldrexpol.dat", before);
        CIniFile ini;
        ini.Init(S(file.u16string()), 0);
        platform::FileLock other;
        ASSERT_EQ(other.lock(file), platform::FileLock::Result::locked);
        std::thread holder([&] {
            std::this_thread::sleep_for(row.held);
            other.release();
        });
        const auto start = std::chrono::steady_clock::now();
        if (row.saved) {
            EXPECT_NO_THROW(ini.WriteIniString(S(u"A"), S(u"k"), S(u"w"), 1));
        } else {
            messages().answer(1);
            EXPECT_THROW(ini.WriteIniString(S(u"A"), S(u"k"), S(u"w"), 1), platform::UserException);
            EXPECT_GE(std::chrono::steady_clock::now() - start, CIniFile::kFlushLockWait);
            EXPECT_EQ(messages().records().back().textId, 7010u);
            EXPECT_EQ(messages().records().back().location, file.u16string());
        }
        holder.join();
        if (row.saved) {
            CIniFile reader;
            reader.Init(S(file.u16string()), 1);
            EXPECT_EQ(read(reader, u"A", u"k"), u"w");
        } else {
            EXPECT_EQ(fileBytes(file), before);
        }
    }
}

TEST_F(IniFileTest, AFlushNeverWritesOverChangesItHasNotRead)
{
    const auto file = path("muldrexpol.dat");
    const std::string loaded = utf16(u"[A]\nk=v\n");
    // The ways the file on disk can stop being the one the store read.
    struct Row
    {
        const char* name;
        bool existsAtLoad;
        std::function<void()> change;
    };
    const Row rows[] = {
        {"another store flushed", true,
         [&] {
             CIniFile other;
             other.Init(S(file.u16string()), 1);
             other.WriteIniString(S(u"B"), S(u"x"), S(u"y"), 1);
         }},
        {"written over in place", true, [&] { m_dir.write("muldrexpol.dat", utf16(u"[A]\nk=w\n")); }},
        {"an older copy restored", true,
         [&] {
             m_dir.write("backup.dat", utf16(u"[A]\nk=v\n[Alt]\nx=1\n"));
             std::filesystem::rename(path("backup.dat"), file);
         }},
        {"created since", false, [&] { m_dir.write("muldrexpol.dat", utf16(u"[Fremd]\nx=1\n")); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(file);
        if (row.existsAtLoad)
            m_dir.write("muldrexpol.dat", loaded);
        CIniFile ini;
        ini.Init(S(file.u16string()), 0);
        ini.WriteIniString(S(u"A"), S(u"mine"), S(u"1"), 1);
        row.change();
        const std::string changed = fileBytes(file);
        messages().answer(1, 2);
        EXPECT_THROW(ini.WriteIniString(S(u"A"), S(u"later"), S(u"2"), 1), platform::UserException);
        EXPECT_THROW(ini.Flush(), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 7011u);
        EXPECT_EQ(messages().records().back().location, file.u16string());
        EXPECT_EQ(fileBytes(file), changed) << "the other's changes stay";
    }
    // A file that has gone is written again: nobody's changes are lost by it.
    CIniFile ini;
    ini.Init(S(file.u16string()), 0);
    std::filesystem::remove(file);
    ini.WriteIniString(S(u"A"), S(u"k"), S(u"neu"), 1);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Another program changes the file in place: the same size, and its times
// set back afterwards (as a tool that keeps times does, or as a change within
// one tick of the file system's clock leaves them).
void changeInPlace(const std::filesystem::path& file, std::u16string_view from, std::u16string_view to)
{
    ASSERT_EQ(from.size(), to.size());
    struct stat before = {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    std::string bytes = fileBytes(file);
    const std::size_t at = bytes.find(platform::toUtf16le(from, false));
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, from.size() * 2, platform::toUtf16le(to, false));
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// A file changed in place keeps its device, inode, size and modification
// time; the store still notices, whatever it last did with the file, and its
// next save is refused as for any other change by another program.
TEST_F(IniFileTest, AFileChangedInPlaceKeepingItsSizeAndTimeIsNotWrittenOver)
{
    const auto file = path("muldrexpol.dat");
    struct Row
    {
        const char* name;
        std::function<void(CIniFile&)> last;
    };
    const Row rows[] = {
        {"loaded", [](CIniFile&) {}},
        {"loaded and found in the written form", [](CIniFile& ini) { ini.Flush(); }},
        {"written whole", [](CIniFile& ini) { ini.WriteIniString(S(u"A"), S(u"mine"), S(u"1"), 1); }},
        {"appended to", [&](CIniFile& ini) { ini.Flush(S(file.u16string()), nullptr, nullptr, 0); }},
        {"written at the end of a change",
         [](CIniFile& ini) {
             ini.beginChange();
             ini.WriteIniString(S(u"A"), S(u"mine"), S(u"1"), 1);
             ini.commitChange();
         }},
        {"written with a value with line breaks",
         [](CIniFile& ini) { ini.WriteIniString(S(u"A"), S(u"mine"), S(u"1\n2"), 1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        m_dir.write("muldrexpol.dat", utf16(u"[a]\nk=v\n"));
        CIniFile ini;
        ini.Init(S(file.u16string()), 1);
        row.last(ini);
        const platform::FileIdentity before = platform::fileIdentity(file);
        changeInPlace(file, u"k=v", u"k=w");
        ASSERT_TRUE(platform::fileIdentity(file) == before) << "the change leaves no trace but the bytes";
        const std::string changed = fileBytes(file);
        messages().answer(1);
        EXPECT_THROW(ini.WriteIniString(S(u"A"), S(u"later"), S(u"2"), 1), platform::UserException);
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(messages().records().back().textId, 7011u);
        EXPECT_EQ(fileBytes(file), changed) << "the other's change stays";
    }
}

TEST_F(IniFileTest, TwoWritersOfOneFileLoseNothingSilently)
{
    // Two stores on one file, each saving after every write: every entry is
    // either in the file at the end or its save was refused with a message.
    const CKVXString file = S(path("muldrexpol.dat").u16string());
    m_dir.write("muldrexpol.dat", utf16(u"[Start]\nx=1\n"));
    CIniFile writers[2];
    for (CIniFile& w : writers)
        w.Init(file, 0);
    int refused[2] = {0, 0};
    messages().answerAllWithDefault();
    for (int n = 0; n < 200; ++n) {
        for (int w = 0; w < 2; ++w) {
            try {
                writers[w].WriteIniString(S(platform::format(u"Schreiber%i", w)),
                                          S(platform::format(u"e%i", n)), S(u"v"), 1);
            } catch (const platform::UserException&) {
                ++refused[w];
                EXPECT_EQ(messages().records().back().textId, 7011u);
                EXPECT_EQ(messages().records().back().location, file.m_str);
            }
        }
    }
    CIniFile result;
    result.Init(file, 1);
    for (int w = 0; w < 2; ++w) {
        SCOPED_TRACE(w);
        CKVXStringArray kept;
        result.GetSectionValuesFromMap(S(platform::format(u"Schreiber%i", w)), kept);
        EXPECT_EQ(kept.GetSize() + refused[w], 200) << "entries kept plus saves refused";
    }
    EXPECT_EQ(read(result, u"Start", u"x"), u"1");
    EXPECT_EQ(refused[0], 0) << "the first writer's file is never changed behind its back";
}

TEST_F(IniFileTest, TwoProcessesSavingAtOnceLoseNothingSilently)
{
    // Two programs with one file, each saving after every write at the same
    // time: an entry that is not in the file at the end had its save refused
    // with a message (a later save of the same store may still have kept it).
    const CKVXString file = S(path("muldrexpol.dat").u16string());
    m_dir.write("muldrexpol.dat", utf16(u"[Start]\nx=1\n"));
    constexpr int kEntries = 200;
    auto write = [&](int writer) {
        std::string refused(kEntries, '\0');
        CIniFile store;
        store.Init(file, 0);
        for (int n = 0; n < kEntries; ++n) {
            try {
                store.WriteIniString(S(platform::format(u"Schreiber%i", writer)),
                                     S(platform::format(u"e%i", n)), S(u"v"), 1);
            } catch (const platform::UserException&) {
                const unsigned id = messages().records().back().textId;
                refused[static_cast<std::size_t>(n)] = id == 7010u || id == 7011u ? 1 : 2;
            }
        }
        return refused;
    };
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    messages().answerAllWithDefault();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string refused = write(1);
        const bool sent = ::write(pipeEnds[1], refused.data(), refused.size()) == kEntries;
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    std::string refused[2];
    refused[0] = write(0);
    refused[1].resize(kEntries);
    std::size_t got = 0;
    while (got < refused[1].size()) {
        const ssize_t n = ::read(pipeEnds[0], refused[1].data() + got, refused[1].size() - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(got, static_cast<std::size_t>(kEntries));

    CIniFile result;
    result.Init(file, 1);
    EXPECT_EQ(read(result, u"Start", u"x"), u"1");
    for (int w = 0; w < 2; ++w) {
        SCOPED_TRACE(w);
        int lostSilently = 0;
        for (int n = 0; n < kEntries; ++n) {
            const char state = refused[w][static_cast<std::size_t>(n)];
            EXPECT_NE(state, 2) << "refused with another message, entry " << n;
            const bool kept =
                read(result, platform::format(u"Schreiber%i", w), platform::format(u"e%i", n)) == u"v";
            if (!kept && state == 0)
                ++lostSilently;
        }
        EXPECT_EQ(lostSilently, 0);
    }
}

// A flush killed at any moment leaves the old file or the new one, complete.
TEST_F(IniFileTest, KilledFlushLeavesACompleteFile)
{
    const auto file = path("crash.dat");
    auto makeStore = [&](int generation) {
        auto ini = std::make_unique<CIniFile>();
        ini->Init(S(file.u16string()), 0);
        for (int s = 0; s < 200; ++s)
            for (int k = 0; k < 20; ++k)
                ini->WriteIniString(S(platform::format(u"Projekt %i", s)), S(platform::format(u"Wert%i", k)),
                                    S(platform::format(u"%i-%i-%i", generation, s, k)), 0);
        return ini;
    };
    makeStore(0)->Flush();
    std::mt19937 random(42);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int generation = 1;; ++generation) {
                try {
                    makeStore(generation)->Flush();
                } catch (...) {
                    ::_exit(3);
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

        CIniFile check;
        check.Init(S(file.u16string()), 1);
        ASSERT_EQ(check.sectionCount(), 200u) << "round " << round;
        // Opening the file removes the temporary file the killed flush left.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_dir.path()))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"crash.dat"}) << "round " << round;
        CKVXString first;
        check.GetIniString(S(u"Projekt 0"), S(u"Wert0"), S(u""), first);
        const std::u16string generation = first.m_str.substr(0, first.m_str.find(u'-'));
        for (int s = 0; s < 200; s += 37) {
            CKVXString last;
            check.GetIniString(S(platform::format(u"Projekt %i", s)), S(u"Wert19"), S(u""), last);
            EXPECT_EQ(last.m_str, generation + platform::format(u"-%i-19", s)) << "round " << round;
        }
    }
}

} // namespace

} // namespace IniFile_test
