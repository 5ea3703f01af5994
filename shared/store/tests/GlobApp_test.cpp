// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/files.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/GlobApp.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace GlobApp_test {
namespace {

namespace {

using testing_support::messages;

// Exercises the process-wide CKVXglobApp singleton against files in a temporary folder: each test
// starts from a reset instance, calls Init with an empty resource library, then points it at a
// user database and a library file and checks reads, lists, merging, locking and the messages
// shown on refusal. Reads consult the user database before the library, and library mode makes the
// library the active store. A scripted answer must be queued with messages().answer before any
// call expected to show a message, and the recorded text ids and locations are checked in order.
// TearDown undoes the global state Init and the message lookups set, so no test sees another's
// flags or files.
CKVXString S(std::u16string_view s)
{
    return CKVXString(s);
}

class GlobAppTest : public ::testing::Test
{
protected:
    // The reset must come first because Init keeps the flags of its first successful call, as
    // InitOnceWithItsFlags shows. An empty library from fromEntries is still a non-null pointer,
    // which Init requires: a null one is refused with 3502.
    void SetUp() override
    {
        CKVXglobApp::get().reset();
        m_resources = platform::ResourceLibrary::fromEntries({});
    }
    // Each of the three calls clears separate global state: the singleton's files and flags, the
    // library Init installed as current, and any entries registered with CResManager.
    void TearDown() override
    {
        CKVXglobApp::get().reset();
        platform::setCurrentResourceLibrary(nullptr);
        CResManager::freeRes();
    }

    CKVXglobApp& app() { return CKVXglobApp::get(); }
    // Passes network 0 because 1 is refused (see InitRefusals); the remaining arguments give the
    // flags read back as solar 1, Kuehl 0, report 1 and Pv 1.
    int init(int network = 0) { return app().Init(m_resources.get(), nullptr, network, 1, 0, 1, 0, 0, 1); }

    // Encodes the text with platform::toUtf16le, writes it under name in the temporary folder and
    // returns the full path in the CKVXString form that SetDatenDatei and SetBiboDatei take.
    CKVXString file(std::string_view name, std::u16string_view text)
    {
        return S(m_dir.write(name, platform::toUtf16le(text, true)).u16string());
    }

    // The default "def" lets a test tell a fallback to the default apart from a stored empty
    // value; GetIniString must return 1 in both cases.
    std::u16string read(std::u16string_view section, std::u16string_view key,
                        std::u16string_view def = u"def")
    {
        CKVXString out;
        EXPECT_EQ(app().GetIniString(S(section), S(key), out, S(def)), 1);
        return out.m_str;
    }

    // Held for the whole test because Init makes this object the current resource library;
    // TearDown clears that pointer before the fixture destroys the object.
    std::unique_ptr<platform::ResourceLibrary> m_resources;
    testing_support::TempDir m_dir;
};

TEST_F(GlobAppTest, InitOnceWithItsFlags)
{
    EXPECT_EQ(init(), 1);
    EXPECT_EQ(platform::currentResourceLibrary(), m_resources.get())
        << "the library loads its resources from it";
    // A second Init with every flag inverted still returns 1, but the checks below show the flags
    // of the first call are kept.
    EXPECT_EQ(app().Init(m_resources.get(), nullptr, 0, 0, 1, 0, 1, 1, 0), 1);
    EXPECT_EQ(app().IstSolarErlaubt(), 1) << "a second call keeps the flags of the first";
    EXPECT_EQ(app().IstKuehlErlaubt(), 0);
    EXPECT_EQ(app().IstReportErlaubt(), 1);
    EXPECT_EQ(app().IstPvErlaubt(), 1);
}

TEST_F(GlobAppTest, InitRefusals)
{
    // Two messages are expected before the next answer is queued: the refusal of Init with network
    // 1 and then the refusal of SetDatenDatei.
    messages().answer(1, 2);
    // The failed Init leaves the app uninitialised, which is why the following SetDatenDatei
    // returns 0 with 3504.
    EXPECT_EQ(init(1), 0);
    EXPECT_EQ(messages().records()[0].textId, 4320u);
    EXPECT_EQ(messages().records()[0].location, u"CKVXglobApp::Init(NoNet)");
    EXPECT_EQ(app().IstInitialisiert(), 0);
    EXPECT_EQ(app().SetDatenDatei(S(u"/tmp/x.dat")), 0);
    EXPECT_EQ(messages().records()[1].textId, 3504u);
    EXPECT_EQ(messages().records()[1].location, u"CKVXglobApp::SetDatenDatei");

    messages().answer(1);
    // A null resource library is refused with 3502 at location "CKVXglobApp::Init(res)".
    EXPECT_EQ(app().Init(nullptr, nullptr, 0, 1, 0, 1, 0, 0, 1), 0);
    EXPECT_EQ(messages().records()[2].textId, 3502u);
    EXPECT_EQ(messages().records()[2].location, u"CKVXglobApp::Init(res)");
}

TEST_F(GlobAppTest, ReadFallsBackFromUserDatabaseToLibrary)
{
    ASSERT_EQ(init(), 1);
    ASSERT_EQ(app().SetDatenDatei(file("u.dat", u"[S]\nempty=\nown=1\nmarker=ValueFoundButEmpty\n")), 1);
    ASSERT_EQ(app().SetBiboDatei(file("l.bib", u"[S]\nempty=5\nown=2\nlibonly=3\nlibempty=\n"), 0), 1);
    struct Row
    {
        const char* name;
        const char16_t* key;
        const char16_t* value;
    };
    // Each row names one fallback case. For example, "empty" is blank in the user database while
    // the library holds 5, yet it reads "" rather than "5" or "def"; "marker" holds the literal
    // ValueFoundButEmpty and also reads "".
    const Row rows[] = {
        {"empty in the user database hides the library and the default", u"empty", u""},
        {"user database wins", u"own", u"1"},
        {"library when the user database lacks it", u"libonly", u"3"},
        {"empty in the library reads empty", u"libempty", u""},
        {"default when neither holds it", u"nothing", u"def"},
        {"the literal marker reads empty", u"marker", u""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(read(u"S", row.key), row.value);
    }
    CKVXString out;
    // GetIniStringBib reads the library alone: "own" gives the library's 2 rather than the user's
    // 1, and an absent key gives the passed default "d".
    app().GetIniStringBib(S(u"S"), S(u"own"), out, S(u"d"));
    EXPECT_EQ(out.m_str, u"2");
    app().GetIniStringBib(S(u"S"), S(u"nothing"), out, S(u"d"));
    EXPECT_EQ(out.m_str, u"d");
}

// Several keys read at once give what each read alone with an empty default
// gives, whichever store holds the section.
TEST_F(GlobAppTest, ReadManyKeysAsEachAlone)
{
    ASSERT_EQ(init(), 1);
    ASSERT_EQ(app().SetDatenDatei(file("u.dat", u"[S]\nempty=\nown=1\nmarker=ValueFoundButEmpty\n"
                                                u"[Nur Nutzer]\nown=7\n")),
              1);
    ASSERT_EQ(app().SetBiboDatei(file("l.bib", u"[S]\nempty=5\nown=2\nlibonly=3\nlibempty=\n"
                                               u"[Nur Bib]\nown=8\nlibempty=\n"),
                                 0),
              1);
    // " OWN " and "LibOnly" show that key lookup ignores case and surrounding blanks: both read
    // like "own" and "libonly".
    const std::vector<CKVXString> keys = {S(u"empty"),   S(u"own"),    S(u"libonly"), S(u"libempty"),
                                          S(u"nothing"), S(u"marker"), S(u" OWN "),   S(u"LibOnly")};
    struct Row
    {
        const char* name;
        const char16_t* section;
        std::vector<std::u16string> values;
    };
    // Each value list is aligned with keys by index. The "nur bib" row also shows that section
    // names match regardless of case, since it finds "[Nur Bib]".
    const Row rows[] = {
        {"section in both stores", u"S", {u"", u"1", u"3", u"", u"", u"", u"1", u"3"}},
        {"section in the user database only", u"Nur Nutzer", {u"", u"7", u"", u"", u"", u"", u"7", u""}},
        {"section in the library only", u"nur bib", {u"", u"8", u"", u"", u"", u"", u"8", u""}},
        {"section in neither", u"Fehlt", {u"", u"", u"", u"", u"", u"", u"", u""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every slot is prefilled with "old" so the checks prove GetIniStrings overwrites each
        // one, with "" for keys no store holds.
        std::vector<CKVXString> out(keys.size(), S(u"old"));
        EXPECT_EQ(app().GetIniStrings(S(row.section), keys, out), 1);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(platform::toUtf8(keys[i].m_str));
            EXPECT_EQ(out[i].m_str, row.values[i]);
            EXPECT_EQ(out[i].m_str, read(row.section, keys[i].m_str, u""));
        }
    }
}

TEST_F(GlobAppTest, ListsFromBothFiles)
{
    ASSERT_EQ(init(), 1);
    app().SetDatenDatei(file("u.dat", u"[Tarife]\ntarif1=Mein\ntarif2=G11\n"));
    app().SetBiboDatei(file("l.bib", u"[Tarife]\nG11\nG12\n"), 0);
    CKVXStringArray names;
    // With 0 only the user database's values are listed, in key order: Mein, G11.
    EXPECT_EQ(app().GetStringListe(lidTarife, 0, names), 1);
    EXPECT_EQ(names.items(), (std::vector<std::u16string>{u"Mein", u"G11"}));
    // With 1 the library's bare lines come first, then the user's values; the duplicate G11 is
    // kept, giving four entries.
    EXPECT_EQ(app().GetStringListe(lidTarife, 1, names), 1);
    EXPECT_EQ(names.items(), (std::vector<std::u16string>{u"G11", u"G12", u"Mein", u"G11"}));
}

TEST_F(GlobAppTest, FilesAndFailures)
{
    ASSERT_EQ(init(), 1);
    const CKVXString user = file("u.dat", u"[A]\nk=1\n");
    app().SetDatenDatei(user);
    // Setting only the user database leaves DatenGeladen at 0; it becomes 1 once a library is set
    // as well.
    EXPECT_EQ(app().DatenGeladen(), 0);
    app().SetBiboDatei(file("l.bib", u"[BiboInfo]\nVersion=3\n"), 0);
    EXPECT_EQ(app().DatenGeladen(), 1);

    messages().answer(1);
    const auto missing = (m_dir.path() / "missing.bib").u16string();
    // A missing library with mode 1 returns 0 and records 3102, with the path itself as the
    // location.
    EXPECT_EQ(app().SetBiboDatei(S(missing), 1), 0);
    EXPECT_EQ(messages().records().back().textId, 3102u);
    EXPECT_EQ(messages().records().back().location, missing);
    // The failed call leaves the user database as the active store, so the read below still finds
    // its value.
    EXPECT_NE(&app().GetAktiveDatei(), &app().GetBiboDatei());
    CKVXString out;
    app().GetAktiveDatei().GetIniString(S(u"A"), S(u"k"), S(u""), out);
    EXPECT_EQ(out.m_str, u"1") << "library mode stays off after the failed call";

    // Merging a second file: its sections join, same keys take its values, and
    // the result is written to the user database named before.
    const CKVXString second = file("second.dat", u"[A]\nk=2\n[B]\nx=y\n");
    EXPECT_EQ(app().LoadDatenDatei(second), 1);
    CIniFile check;
    // A fresh CIniFile reads the user database from disk, proving the merge was written to the
    // file and not only held in memory.
    check.Init(user, 1);
    check.GetIniString(S(u"A"), S(u"k"), S(u""), out);
    EXPECT_EQ(out.m_str, u"2");
    check.GetIniString(S(u"B"), S(u"x"), S(u""), out);
    EXPECT_EQ(out.m_str, u"y");
    // After the merge the active store is still the user database named before, not the merged
    // file.
    EXPECT_EQ(app().GetAktiveDatei().GetFileName().m_str, user.m_str);
}

TEST_F(GlobAppTest, LibraryModeMakesTheLibraryActive)
{
    ASSERT_EQ(init(), 1);
    app().SetDatenDatei(file("u.dat", u"[Tarife]\ntarif1=Mein\n"));
    app().SetBiboDatei(file("l.bib", u"[Tarife]\nG11\n"), 1);
    // With mode 1 GetAktiveDatei returns the library object itself.
    EXPECT_EQ(&app().GetAktiveDatei(), &app().GetBiboDatei());
    CKVXStringArray names;
    app().GetStringListe(lidTarife, 1, names);
    EXPECT_EQ(names.items(), (std::vector<std::u16string>{u"G11"})) << "library mode lists the library alone";
}

} // namespace

namespace {

TEST_F(GlobAppTest, TheUserDatabaseIsHeldLockedWhileItIsOpen)
{
    ASSERT_EQ(init(), 1);
    const CKVXString user = file("muldrexpol.dat", u"[A]\nk=1\n");
    ASSERT_EQ(app().SetDatenDatei(user), 1);
    // A second copy of the program opening the same user database.
    CIniFile second;
    messages().answer(1);
    // A second store opening the locked user database with these arguments shows 7010 located at
    // the path and throws UserException.
    EXPECT_THROW(second.Init(user, 0, true), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 7010u);
    EXPECT_EQ(messages().records().back().location, user.m_str);
    // A store of this program that saves the same file is refused as well.
    CIniFile writer;
    // Opening with mode 1 succeeds; the refusal comes only from the write below, whose last
    // argument 1 makes it save the file.
    writer.Init(user, 1);
    messages().answer(1);
    EXPECT_THROW(writer.WriteIniString(S(u"A"), S(u"k"), S(u"2"), 1), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 7010u);
    // The library is only read: it is not locked.
    const CKVXString library = file("muldrexpol.bib", u"[BiboInfo]\nVersion=3\n");
    ASSERT_EQ(app().SetBiboDatei(library, 0), 1);
    CIniFile libraryReader;
    // The same arguments that failed for the user database succeed for the library.
    libraryReader.Init(library, 1, true);

    // reset releases the user database, after which the same Init that threw now opens it.
    app().reset();
    second.Init(user, 0, true);
    CKVXString out;
    second.GetIniString(S(u"A"), S(u"k"), S(u""), out);
    EXPECT_EQ(out.m_str, u"1") << "free again once the program has closed it";
}

// A restore killed while it wrote the safety copy of the user database left
// its temporary file beside it: opening the database, as every start of the
// program does, removes it. The user's own files of like names stay, as does
// the temporary file of a copy at work (it is locked).
TEST_F(GlobAppTest, OpeningTheUserDatabaseRemovesWhatAnInterruptedSafetyCopyLeft)
{
    ASSERT_EQ(init(), 1);
    const CKVXString user = file("muldrexpol.dat", u"[A]\nk=1\n");
    std::filesystem::path safetyCopy(user.m_str);
    safetyCopy += kSicherheitskopieEndung;
    // The leftover name is the temporary_files prefix of the safety copy's path plus six
    // characters; the assertion pins that exact name so the rows below can be written as literals.
    const std::string leftover = temporary_files::prefix(safetyCopy) + "Cd34Ef";
    ASSERT_EQ(leftover, ".muldrexpol.dat.przed-przywroceniem.muldrex-tmp-Cd34Ef");
    const struct
    {
        const char* name;
        const char* file;
        bool removed;
    } rows[] = {
        {"left by the safety copy's write", ".muldrexpol.dat.przed-przywroceniem.muldrex-tmp-Cd34Ef", true},
        {"left by another one", ".muldrexpol.dat.przed-przywroceniem.muldrex-tmp-000000", true},
        {"the safety copy", "muldrexpol.dat.przed-przywroceniem", false},
        {"the user's copy of a month", ".muldrexpol.dat.przed-przywroceniem.202412", false},
        {"another program's partial copy", ".muldrexpol.dat.przed-przywroceniem.Cd34Ef", false},
        {"without the dot", "muldrexpol.dat.przed-przywroceniem.muldrex-tmp-Cd34Ef", false},
        {"five letters", ".muldrexpol.dat.przed-przywroceniem.muldrex-tmp-Cd34E", false},
        {"of another database's safety copy", ".inna.dat.przed-przywroceniem.muldrex-tmp-Cd34Ef", false},
        {"of a file of another suffix", ".muldrexpol.dat.przed-przywroceniem2.muldrex-tmp-Cd34Ef", false},
    };
    // Every row's file gets the content "dane", which lets the kept ones be checked for being left
    // unchanged.
    for (const auto& row : rows)
        m_dir.write(row.file, "dane");
    const std::filesystem::path atWork =
        m_dir.write(".muldrexpol.dat.przed-przywroceniem.muldrex-tmp-Lk12Ab", "w toku");
    // An exclusive lock on this file stands for a safety copy still being written by a running
    // copy of the program.
    const int lock = ::open(atWork.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_TRUE(platform::lockExclusive(lock, false));

    // Opening the user database performs the cleanup; the lock is held throughout and released
    // only afterwards.
    ASSERT_EQ(app().SetDatenDatei(user), 1);
    ::close(lock);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Only names equal to the prefix followed by six characters go: the five-character suffix,
        // the name without the leading dot, and prefixes of another base or suffix all stay.
        EXPECT_EQ(std::filesystem::exists(m_dir.path() / row.file), !row.removed);
        if (!row.removed) {
            EXPECT_EQ(platform::readWholeFile(m_dir.path() / row.file), "dane");
        }
    }
    EXPECT_TRUE(std::filesystem::exists(atWork)) << "the temporary file of a copy at work";
    CKVXString out;
    app().GetAktiveDatei().GetIniString(S(u"A"), S(u"k"), S(u""), out);
    EXPECT_EQ(out.m_str, u"1") << "the database opened";
}

} // namespace

} // namespace
} // namespace GlobApp_test
