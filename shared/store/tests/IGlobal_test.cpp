// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXwertFabrik.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

namespace IGlobal_test {
namespace {

namespace {

using testing_support::messages;

// Drives the static IGlobal interface the way the program does: the fixture loads the shipped
// language library, writes a user database and a library into a temporary folder and registers
// both, so every call goes through the same CKVXglobApp singleton that the uninitialised test
// resets. Tests cover typed reads with their range and parse rules, typed writes and their text
// formats, reading CKVXwert values by type, refusals of non-finite values and of library-named
// sections, list joining, country lookup, version checks, and the error convention in which a
// failing call shows its cause, then an interface message, and then throws
// platform::UserException. A scripted answer is queued before every call expected to show a
// message.
CKVXString S(std::u16string_view s)
{
    return CKVXString(s);
}

// The library initialised as the program does it, with the shipped language
// library, a user database and a library in a temporary folder.
class IGlobalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library must be set up before any IGlobal call; each key below is written to
        // exercise one parse case in TypedReads or ValuesByTheirType.
        m_library.emplace();
        m_dir.write("u.dat", platform::toUtf16le(u"[Werte]\n"
                                                 u"a=12abc\n"
                                                 u"b= 7\n"
                                                 u"empty=\n"
                                                 u"word=abc\n"
                                                 u"neg=-5\n"
                                                 u"big=99999999999\n"
                                                 u"minus=-1\n"
                                                 u"exp=1.5e2\n"
                                                 u"comma=0,5\n"
                                                 u"hex=0x10\n"
                                                 u"nan=nan\n"
                                                 u"inf=-inf\n"
                                                 u"beyondFloat=1e39\n"
                                                 u"beyondDouble=1e309\n"
                                                 u"two=2\n"
                                                 u"one=1\n"
                                                 u"[SolarAnlagen]\n"
                                                 u"solar1=A\n"
                                                 u"solar2=B\n",
                                                 true));
        // The library's "empty=5" checks that a blank value in the user database is not replaced
        // by the library's value.
        m_dir.write("l.bib", platform::toUtf16le(u"[Werte]\nempty=5\nlib=8\n", true));
        IGlobal::SetDatenDatei(path("u.dat"));
        IGlobal::SetDatenDir(S(m_dir.path().u16string()));
        IGlobal::SetBiboDatei(path("l.bib"), 0);
    }
    // Resetting the optional ends the library session at TearDown, before the fixture's other
    // members are destroyed.
    void TearDown() override { m_library.reset(); }

    CKVXString path(std::string_view name) const { return S((m_dir.path() / name).u16string()); }

    std::optional<testing_support::SharedLibrary> m_library;
    testing_support::TempDir m_dir;
};

TEST_F(IGlobalTest, InitialisedLikeTheProgram)
{
    EXPECT_EQ(IGlobal::IstInitialisiert(), 1);
    EXPECT_EQ(IGlobal::GetModulVersion().m_str, u"3.0.2.0");
    EXPECT_EQ(IGlobal::GetSolarErlaubt(), 1);
    EXPECT_EQ(IGlobal::GetKuehlErlaubt(), 0);
    EXPECT_EQ(IGlobal::GetReportErlaubt(), 1);
    EXPECT_EQ(IGlobal::GetPvErlaubt(), 1);
    // The bare file name is resolved in the program folder.
    EXPECT_EQ(IGlobal::GetDateiVersionsInfo(S(u"muldrexrespol.so")), 30020u)
        << "a bare name is in the program folder";
    CKVXString folder;
    IGlobal::GetDatenDir(folder);
    EXPECT_EQ(folder.m_str, m_dir.path().u16string());
}

TEST_F(IGlobalTest, VersionChecksOfTheLibrary)
{
    unsigned long version = 0;
    // On success the out-parameter receives the file's version number, here 30000.
    EXPECT_TRUE(IGlobal::PruefeModulVersion(S(platform::fromUtf8(MULDREX_FIXTURE_3000)), version));
    EXPECT_EQ(version, 30000u);

    messages().answer(1);
    const std::u16string old = platform::fromUtf8(MULDREX_FIXTURE_2999);
    EXPECT_FALSE(IGlobal::PruefeModulVersion(S(old), version));
    // A failed check still reports the version it found, and the message names the required
    // version and the file's path.
    EXPECT_EQ(version, 29099u);
    EXPECT_EQ(messages().records().back().text,
              u"Wersja 3.0.0.0 lub wyższy z pliku\r\n" + old + u" jest konieczny!");

    messages().answer(1);
    const CKVXString none = path("u.dat");
    // u.dat carries no version (GetDateiVersionsInfo gives 0 for it), which is reported as 3308
    // with the path as location.
    EXPECT_FALSE(IGlobal::PruefeModulVersion(none, version));
    EXPECT_EQ(messages().records().back().textId, 3308u);
    EXPECT_EQ(messages().records().back().location, none.m_str);
}

TEST_F(IGlobalTest, TypedReads)
{
    const CKVXString sec = S(u"Werte");
    // Every typed read with the default -99 (3 for the colour); out of range
    // the default comes back, never a clamped or wrapped number.
    struct Row
    {
        const char* name;
        const char16_t* key;
        int asInt;
        double asDouble;
        float asFloat;
        unsigned long asClr;
    };
    // Traced examples: "12abc" reads 12 from its leading digits; "99999999999" exceeds 32 bits, so
    // int and long give -99 while double and float keep it; "1.5e2" gives int 1 but double 150;
    // "abc" gives 0, not the default; 1e39 overflows float only, 1e309 overflows both.
    const Row rows[] = {
        {"leading number", u"a", 12, 12.0, 12.0f, 12},
        {"blank before", u"b", 7, 7.0, 7.0f, 7},
        {"present but empty: the default, not the library", u"empty", -99, -99.0, -99.0f, 3},
        {"no number", u"word", 0, 0.0, 0.0f, 0},
        {"negative", u"neg", -5, -5.0, -5.0f, 3},
        {"minus one is no colour", u"minus", -1, -1.0, -1.0f, 3},
        {"too large for 32 bits", u"big", -99, 99999999999.0, 99999999999.0f, 3},
        {"exponent", u"exp", 1, 150.0, 150.0f, 1},
        {"comma is no decimal mark", u"comma", 0, 0.0, 0.0f, 0},
        {"no hexadecimal", u"hex", 0, 0.0, 0.0f, 0},
        {"nan is no number", u"nan", 0, 0.0, 0.0f, 0},
        {"infinity is no number", u"inf", 0, 0.0, 0.0f, 0},
        {"beyond float", u"beyondFloat", 1, 1e39, -99.0f, 1},
        {"beyond double", u"beyondDouble", 1, -99.0, -99.0f, 1},
        {"missing: the default", u"nothing", -99, -99.0, -99.0f, 3},
        {"library value", u"lib", 8, 8.0, 8.0f, 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IGlobal::ReadIniInt(sec, S(row.key), -99), row.asInt);
        EXPECT_EQ(IGlobal::ReadIniLong(sec, S(row.key), -99L), row.asInt);
        EXPECT_EQ(IGlobal::ReadIniDouble(sec, S(row.key), -99.0), row.asDouble);
        EXPECT_EQ(IGlobal::ReadIniFloat(sec, S(row.key), -99.0f), row.asFloat);
        // The colour read turns every negative value into the default 3 rather than wrapping it.
        EXPECT_EQ(IGlobal::ReadIniClr(sec, S(row.key), 3), row.asClr);
    }
}

TEST_F(IGlobalTest, WritesRefuseValuesThatAreNotFinite)
{
    const CKVXString sec = S(u"Neu");
    struct Row
    {
        const char* name;
        double value;
    };
    const Row rows[] = {
        {"nan", std::nan("")},
        {"infinity", HUGE_VAL},
        {"minus infinity", -HUGE_VAL},
    };
    // Each non-finite value must be refused by both writers, each with exactly one 3105 message
    // located at its own method, and the reads below prove nothing was stored.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto r = messages().records().size();
        messages().answer(1);
        EXPECT_THROW(IGlobal::WriteIniDouble(sec, S(u"d"), row.value, 0), platform::UserException);
        messages().answer(1);
        EXPECT_THROW(IGlobal::WriteIniFloat(sec, S(u"f"), static_cast<float>(row.value), 0),
                     platform::UserException);
        ASSERT_EQ(messages().records().size(), r + 2);
        EXPECT_EQ(messages().records()[r].textId, 3105u);
        EXPECT_EQ(messages().records()[r].location, u"IGlobal::WriteIniDouble");
        EXPECT_EQ(messages().records()[r + 1].textId, 3105u);
        EXPECT_EQ(messages().records()[r + 1].location, u"IGlobal::WriteIniFloat");
        for (const char16_t* key : {u"d", u"f"}) {
            CKVXString out;
            IGlobal::ReadIniString(sec, S(key), out, S(u"nothing stored"));
            EXPECT_EQ(out.m_str, u"nothing stored");
        }
    }
    // The largest finite values are written and read back.
    EXPECT_TRUE(IGlobal::WriteIniDouble(sec, S(u"d"), -DBL_MAX, 0));
    // -DBL_MAX survives the write and read back exactly, so no finite double is lost at the edges.
    EXPECT_EQ(IGlobal::ReadIniDouble(sec, S(u"d"), 0.0), -DBL_MAX);
    EXPECT_TRUE(IGlobal::WriteIniFloat(sec, S(u"f"), FLT_MAX, 0));
    EXPECT_EQ(IGlobal::ReadIniFloat(sec, S(u"f"), 0.0f), FLT_MAX);
}

TEST_F(IGlobalTest, TypedWritesUseTheFileFormats)
{
    const CKVXString sec = S(u"Neu");
    IGlobal::WriteIniFloat(sec, S(u"f"), 0.5f, 0);
    IGlobal::WriteIniDouble(sec, S(u"d"), -12.25, 0);
    IGlobal::WriteIniInt(sec, S(u"i"), -3, 0);
    IGlobal::WriteIniLong(sec, S(u"l"), 70000L, 0);
    IGlobal::WriteIniClr(sec, S(u"c"), 0x00FF8040ul, 0);
    // Floats and doubles are written with six decimals; the colour is the decimal form of the
    // unsigned value, 0x00FF8040 = 16744512.
    const std::pair<const char16_t*, const char16_t*> stored[] = {
        {u"f", u"0.500000"}, {u"d", u"-12.250000"}, {u"i", u"-3"}, {u"l", u"70000"}, {u"c", u"16744512"},
    };
    for (const auto& [key, text] : stored) {
        CKVXString out;
        IGlobal::ReadIniString(sec, S(key), out, S(u""));
        EXPECT_EQ(out.m_str, text) << platform::toUtf8(key);
    }
}

TEST_F(IGlobalTest, ValuesByTheirType)
{
    const CKVXString sec = S(u"Werte");
    // The factory hands back a reference whose object the test takes over, so unique_ptr deletes
    // it at scope end.
    std::unique_ptr<CKVXwert> flag(&CKVXwertFabrik::createWert(idFussbodenHeiz));
    // A bool reads true only for "1": "2" gives false.
    IGlobal::readWert(sec, S(u"two"), *flag);
    EXPECT_FALSE(flag->GetBoolVal()) << "a bool is true only for 1";
    IGlobal::readWert(sec, S(u"one"), *flag);
    EXPECT_TRUE(flag->GetBoolVal());
    // Reading a value from the store does not mark it as changed.
    EXPECT_FALSE(flag->changed());
    IGlobal::readWert(sec, S(u"nothing"), *flag);
    EXPECT_TRUE(flag->GetBoolVal()) << "the default of floor heating";

    std::unique_ptr<CKVXwert> share(&CKVXwertFabrik::createWert(idDeckungFB));
    // idDeckungFB holds an unsigned value, so "-5" becomes 0xFFFFFFFB here, unlike the typed
    // reads, which never wrap.
    IGlobal::readWert(sec, S(u"neg"), *share);
    EXPECT_TRUE(share->IsUInt());
    EXPECT_EQ(share->GetUIntVal(), 0xFFFFFFFBu);

    *flag = false;
    EXPECT_TRUE(IGlobal::writeWert(S(u"Neu"), S(u"flag"), *flag, 0));
    std::unique_ptr<CKVXwert> nat(&CKVXwertFabrik::createWert(idNAT));
    *nat = -14.5f;
    EXPECT_TRUE(IGlobal::writeWert(S(u"Neu"), S(u"nat"), *nat, 0));
    CKVXString out;
    IGlobal::ReadIniString(S(u"Neu"), S(u"flag"), out, S(u""));
    EXPECT_EQ(out.m_str, u"0");
    IGlobal::ReadIniString(S(u"Neu"), S(u"nat"), out, S(u""));
    EXPECT_EQ(out.m_str, u"-14.500000");

    auto r = messages().records().size();
    messages().answer(1);
    // An empty key is refused with 3105 at readWert; r indexes this test's first new record.
    EXPECT_THROW(IGlobal::readWert(sec, S(u""), *flag), platform::UserException);
    EXPECT_EQ(messages().records()[r].textId, 3105u);
    EXPECT_EQ(messages().records()[r].location, u"IGlobal::readWert");
    CKVXwert longValue(5L);
    messages().answer(1);
    // A CKVXwert holding a long cannot be written and is refused with 3162.
    EXPECT_THROW(IGlobal::writeWert(sec, S(u"k"), longValue, 0), platform::UserException);
    EXPECT_EQ(messages().records()[r + 1].textId, 3162u);
    EXPECT_EQ(messages().records()[r + 1].location, u"IGlobal::writeWert");
}

TEST_F(IGlobalTest, AFailingStoreCallShowsThreeMessagesAndThrows)
{
    // DeleteSection with an empty section name is expected to show three messages: the store's
    // 3337, then 4320 located at the call's name, then 3482 with the interface's fixed text.
    messages().answer(1, 3);
    EXPECT_THROW(IGlobal::DeleteSection(S(u""), 1), platform::UserException);
    ASSERT_EQ(messages().records().size(), 3u);
    EXPECT_EQ(messages().records()[0].textId, 3337u);
    EXPECT_EQ(messages().records()[0].location, u"CIniFile::DeleteSection");
    EXPECT_EQ(messages().records()[1].textId, 4320u);
    EXPECT_EQ(messages().records()[1].location, u"DeleteSection");
    EXPECT_EQ(messages().records()[2].textId, 3482u);
    EXPECT_EQ(messages().records()[2].text, u"Błąd w interfejsie modułu globalnego");
}

TEST_F(IGlobalTest, RefusedWritesAreNotReportedAsStored)
{
    // Sections whose names end in "_(bib)" are refused with false, while the same key in a plain
    // section is stored.
    EXPECT_FALSE(IGlobal::WriteIniString(S(u"Sonde_(bib)"), S(u"k"), S(u"v"), 0));
    EXPECT_TRUE(IGlobal::WriteIniString(S(u"Sonde"), S(u"k"), S(u"v"), 0));
    EXPECT_FALSE(IGlobal::AddValueToSection(S(u"Liste_(bib)"), S(u"x"), S(u"v"), 0));
}

TEST_F(IGlobalTest, JoinedListsAndCountries)
{
    CKVXString joined;
    IGlobal::GetSolarAnlagen(joined, 0);
    // Each value is followed by the separator, including the last; with no PV section the joined
    // text is empty.
    EXPECT_EQ(joined.m_str, u"A§#§B§#§");
    IGlobal::GetPvAnlagen(joined, 1);
    EXPECT_EQ(joined.m_str, u"");

    CKVXStringArray codes;
    codes.Add(S(u"D"));
    codes.Add(S(u"A"));
    codes.Add(S(u"PL"));
    // The code in parentheses at the end of the place is matched exactly against codes, giving its
    // index (PL is 2) or -1 when absent or differing in case.
    EXPECT_EQ(IGlobal::getLandVonOrt(S(u"Kraków 30-001 (PL)"), codes), 2);
    EXPECT_EQ(IGlobal::getLandVonOrt(S(u"Aachen (D)"), codes), 0);
    EXPECT_EQ(IGlobal::getLandVonOrt(S(u"Oslo (N)"), codes), -1);
    EXPECT_EQ(IGlobal::getLandVonOrt(S(u"Pl (pl)"), codes), -1) << "case matters";

    CKVXStringArray userDatabase;
    CKVXStringArray both;
    CKVXStringArray allowed;
    allowed.Add(S(u"b"));
    // The lowercase "b" in the allowed list keeps the user's "B" and drops "A" from both lists.
    IGlobal::GetStringListe(lidSolarAnlagen, userDatabase, both, &allowed);
    EXPECT_EQ(userDatabase.items(), (std::vector<std::u16string>{u"B"}));
    EXPECT_EQ(both.items(), (std::vector<std::u16string>{u"B"}));
}

TEST_F(IGlobalTest, FilesAndVersions)
{
    CKVXString name;
    IGlobal::GetBiboDateiname(name);
    EXPECT_EQ(name.m_str, path("l.bib").m_str);
    CKVXString version;
    IGlobal::GetBiboVersion(version);
    EXPECT_EQ(version.m_str, u"?.??");
    // The "_(bib)" suffix is recognised regardless of case.
    EXPECT_EQ(IGlobal::IstBiboName(S(u"Sonde_(BIB)")), 1);
    EXPECT_EQ(IGlobal::GetDateiVersionsInfo(path("u.dat")), 0u);

    IGlobal::WriteIniString(S(u"Neu"), S(u"k"), S(u"v"), 0);
    // The write passes 0 as its last argument; WriteIniValues then saves it, which the fresh
    // CIniFile below confirms by reading it from disk.
    IGlobal::WriteIniValues();
    CIniFile check;
    check.Init(path("u.dat"), 1);
    CKVXString out;
    check.GetIniString(S(u"Neu"), S(u"k"), S(u""), out);
    EXPECT_EQ(out.m_str, u"v");
}

// Uses no fixture so the singleton can be reset to its uninitialised state; the final reset keeps
// that state from reaching later tests.
TEST(IGlobalUninitialised, FailsWith3504And4297)
{
    CKVXglobApp::get().reset();
    messages().answer(1, 2);
    CKVXString folder;
    // GetDatenDir on an uninitialised app shows 3504 and then 4297 before throwing.
    EXPECT_THROW(IGlobal::GetDatenDir(folder), platform::UserException);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3504u);
    EXPECT_EQ(messages().records()[1].textId, 4297u);
    EXPECT_EQ(IGlobal::IstInitialisiert(), 0);
    CKVXglobApp::get().reset();
}

} // namespace

namespace {

TEST_F(IGlobalTest, APathThatNamesNoFileFollowsTheErrorConvention)
{
    // The store reports the cause with the path, then the interface reports
    // 3482 and the caller gets the user exception, not a library's own.
    const CKVXString lone = S(m_dir.path().u16string() + u"/x" + u'\xDC00' + u".dat");
    messages().answer(1, 2);
    EXPECT_THROW(IGlobal::SetDatenDatei(lone), platform::UserException);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 7003u);
    // The first record's location begins with the path as given.
    EXPECT_EQ(messages().records()[0].location.find(lone.m_str), 0u);
    EXPECT_EQ(messages().records()[1].textId, 3482u);
    // For a path that names no file, the version info is 0 and nothing is thrown.
    EXPECT_EQ(IGlobal::GetDateiVersionsInfo(lone), 0u) << "no such file, so no version";
}

} // namespace

} // namespace
} // namespace IGlobal_test
