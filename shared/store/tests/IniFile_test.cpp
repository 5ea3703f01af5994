// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/files.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/IniFile.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
        {"capital DAT is no user database", "MULDREXPOL.DAT", 0,
         u"[projekte]\nDom\nBiuro\n[haus]\nname=Wert\n"},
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
        {"line break in value", u"Haus", u"k", u"a\nb"},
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
    EXPECT_EQ(messages().records()[0].text, u"Exception");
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

TEST_F(IniFileTest, MalformedFilesLoadOrAreRefusedWithTheirName)
{
    const std::string lines(100000, 'x');
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"only a mark", "\xff\xfe"},
        {"one byte", "\xff"},
        {"odd byte count", utf16(u"[A]\nk=v\n") + "Z"},
        {"truncated in a line", utf16(u"[A]\nk=v\nlong=abc").substr(0, 25)},
        {"NUL characters", utf16(std::u16string(u"[A]\nk=a") + u'\0' + u"b\n")},
        {"long line", "[A]\nk=" + lines + "\n"},
        {"garbage", std::string("\x01\x80\xff\x00[\n=\n", 8)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        m_dir.write("bad.dat", bytes);
        auto ini = store("bad.dat");
        EXPECT_EQ(fileBytes(path("bad.dat")), bytes) << "loading never changes the file";
    }
    // A folder in place of the file cannot be read: reported with its path.
    std::filesystem::create_directory(path("folder.dat"));
    messages().answer(1);
    CIniFile ini;
    EXPECT_THROW(ini.Init(S(path("folder.dat").u16string()), 0), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 7003u);
    EXPECT_NE(messages().records().back().location.find(path("folder.dat").u16string()),
              std::u16string::npos);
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
