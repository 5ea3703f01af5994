// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/testing/KernFakes.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/plugin_copy.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/user_exception.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>

namespace GlobaleTexte_test {

namespace {

using testing_support::messages;
namespace msg = platform::msg;

// Wraps a literal in a CKVXString so calls that take one can be written inline.
CKVXString S(std::u16string_view s)
{
    return CKVXString(s);
}

class GlobaleTexteTest : public ::testing::Test
{
protected:
    // The data files and the fake application's taken names are set up before InitGlobaleTexte
    // runs, so every test starts from texts loaded with both in place.
    void SetUp() override
    {
        m_files = std::make_unique<testing_support::DataFiles>(u"", u"");
        // Marks "Dom" as already given; the NewObjects test relies on this when it expects that
        // name to be refused.
        m_anwendung.vergeben = {u"Dom"};
        InitGlobaleTexte();
    }
    // Releases the data files in TearDown, which runs before the fixture's members are destroyed.
    void TearDown() override { m_files.reset(); }

    testing_support::FakeAnwendung m_anwendung;
    // Declared after m_anwendung, so it is built after the fake and destroyed before it; the fake
    // stays installed for the whole test.
    const CSetzeAnwendung m_installiert{&m_anwendung};
    std::unique_ptr<testing_support::DataFiles> m_files;
};

TEST_F(GlobaleTexteTest, TextsOfTheStart)
{
    // The two library locations differ in their separator: the climate location has a space before
    // "(bib)", the sun location an underscore.
    EXPECT_EQ(GetKeinOrtText().m_str, u"<nie wybrano lokalizacji>");
    EXPECT_EQ(GetStdBodenOrt().m_str, u"<obliczono z danych klimatycznych>");
    EXPECT_EQ(GetStdWetterOrt().m_str, GetStdBodenOrt().m_str);
    EXPECT_EQ(GetStdKlimaOrt().m_str, u"Warszawa (PL) (bib)");
    EXPECT_EQ(GetStdSonnenOrt().m_str, u"Warszawa (PL)_(bib)");
    EXPECT_EQ(GetRohrMaterialKupfer().m_str, u"Miedź_(bib)");
    EXPECT_EQ(GetRohrMaterialPE().m_str, u"PE_(bib)");
    EXPECT_EQ(GetStrichText().m_str, u"--");

    // Only the exact "none chosen" text and an empty string count as no location; a text that
    // differs only in case counts as chosen.
    EXPECT_FALSE(IstOrtGewaehlt(GetKeinOrtText()));
    EXPECT_FALSE(IstOrtGewaehlt(CKVXString()));
    EXPECT_TRUE(IstOrtGewaehlt(S(u"<NIE wybrano lokalizacji>"))) << "the comparison is exact";
    CKVXString t(u"x");
    // SetKeinOrtText writes into its argument: t goes in as "x" and comes back holding the start
    // text.
    SetKeinOrtText(t);
    EXPECT_EQ(t.m_str, GetKeinOrtText().m_str);
}

TEST_F(GlobaleTexteTest, AnEmptyTextStopsTheStart)
{
    // With entry 3804 emptied, the start shows message 3303 and then throws. The OK answer is
    // queued before the call because the message is shown inside it.
    CResManager::setEntry(3804, CKVXString());
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(InitGlobaleTexte(), platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 3303u);
}

TEST_F(GlobaleTexteTest, NewObjects)
{
    // A given name is added without a dialog.
    CKVXString name(u"Nowy dom");
    // A non-empty name is used as it stands, with no prompt, and is added to the lidHaeuser list.
    EXPECT_TRUE(AddNeuesObjekt(kaHaus, name));
    EXPECT_EQ(m_anwendung.hinzugefuegt.back(), std::make_pair(lidHaeuser, std::u16string(u"Nowy dom")));

    // Asked for, trimmed.
    name.m_str.clear();
    // With an empty name a prompt is shown that carries the kind's text in parentheses and the
    // kind number; the answer is trimmed at both ends before it is used.
    messages().answerName(u"  Pompa 1 ");
    EXPECT_TRUE(AddNeuesObjekt(kaWPumpe, name));
    EXPECT_EQ(name.m_str, u"Pompa 1");
    EXPECT_EQ(messages().namePrompts().back().prompt, u"Podaj nazwę (Pompa ciepła):");
    EXPECT_EQ(messages().namePrompts().back().kind, static_cast<unsigned>(kaWPumpe));

    // Cancelled: the kind's text, false.
    name.m_str.clear();
    // Cancelling returns false but still leaves the kind's text in name.
    messages().answerName(std::nullopt);
    EXPECT_FALSE(AddNeuesObjekt(kaWPumpe, name));
    EXPECT_EQ(name.m_str, u"Pompa ciepła");

    // Blank entry: the assertion, false.
    name.m_str.clear();
    // An answer of spaces trims to nothing; this shows the unexpected-error message and returns
    // false.
    messages().answerName(u"   ");
    messages().answer(msg::AnswerOk);
    EXPECT_FALSE(AddNeuesObjekt(kaTarif, name));
    EXPECT_EQ(messages().records().back().text, u"Wystąpił nieoczekiwany błąd programu.");

    // A taken name: refused, the kind's text.
    name = u"Dom";
    messages().answer(msg::AnswerOk);
    // "Dom" was marked taken in SetUp, so message 3277 is shown and name is replaced by the kind's
    // text.
    EXPECT_FALSE(AddNeuesObjekt(kaHaus, name));
    EXPECT_EQ(messages().records().back().textId, 3277u);
    EXPECT_EQ(name.m_str, u"Budynek");

    // Kind 15 changes nothing; kinds without a list are errors.
    name = u"x";
    // Kind 15 returns true without touching name. Kinds 12, 13, 14 and 17 each report an error
    // located in AddNeuesObjekt and return false.
    EXPECT_TRUE(AddNeuesObjekt(15, name));
    EXPECT_EQ(name.m_str, u"x");
    for (unsigned int art : {12u, 13u, 14u, 17u}) {
        messages().answer(msg::AnswerOk);
        EXPECT_FALSE(AddNeuesObjekt(art, name)) << art;
        EXPECT_EQ(messages().records().back().location, u"AddNeuesObjekt");
    }
}

TEST_F(GlobaleTexteTest, LibraryComponentsCannotBeChanged)
{
    // A name without the library marker may be changed freely.
    EXPECT_TRUE(ChangeBiboKomponente(kaTarif, S(u"Mój tarif")));

    messages().answer(msg::AnswerOk);
    // "_(BIB)" is still found as the marker. The refusal is an information message built from the
    // kind's text.
    EXPECT_FALSE(ChangeBiboKomponente(kaTarif, S(u"G11_(BIB)"))) << "the marker test ignores case";
    EXPECT_EQ(messages().records().back().text,
              u"To jest Taryfa z bazy danych.\r\nDanych nie można zmieniać!");
    EXPECT_EQ(messages().records().back().style & msg::IconMask, msg::IconInformation);

    m_anwendung.biboModus = true;
    // In library mode even a marked name may change; the flag is reset at once so the steps below
    // run in normal mode.
    EXPECT_TRUE(ChangeBiboKomponente(kaTarif, S(u"G11_(bib)")));
    m_anwendung.biboModus = false;

    // A house: without a project text 3091; with a library project 4295.
    messages().answer(msg::AnswerOk);
    // For a house, which text is shown depends on the document: with none it is 3091, with one
    // that cannot be changed it is 4295.
    EXPECT_FALSE(ChangeBiboKomponente(kaHaus, S(u"Dom_(bib)")));
    EXPECT_EQ(messages().records().back().textId, 3091u);
    m_anwendung.mitDokument = true;
    m_anwendung.dokument.aenderbar = false;
    messages().answer(msg::AnswerOk);
    EXPECT_FALSE(ChangeBiboKomponente(kaHaus, S(u"Dom_(bib)")));
    EXPECT_EQ(messages().records().back().textId, 4295u);

    // A kind without a text of its own.
    m_anwendung.dokument.aenderbar = true;
    messages().answer(msg::AnswerOk);
    EXPECT_FALSE(ChangeBiboKomponente(kaKlimaort, S(u"Ort_(bib)")));
    EXPECT_EQ(messages().records().back().location, u"ChangeBiboKomponente");
}

TEST_F(GlobaleTexteTest, FilesAndLanguages)
{
    CKVXString p(u"C:\\Dane\\Projekt A");
    // Cuts the path in place after its last separator, whether backslash or slash; a bare name
    // stays unchanged.
    GetDateiNameOhnePfad(p);
    EXPECT_EQ(p.m_str, u"Projekt A");
    p = u"/home/jan/Projekt B";
    GetDateiNameOhnePfad(p);
    EXPECT_EQ(p.m_str, u"Projekt B");
    p = u"Projekt";
    GetDateiNameOhnePfad(p);
    EXPECT_EQ(p.m_str, u"Projekt");

    const auto& dir = m_files->dir();
    EXPECT_TRUE(DateiExistiert(m_files->userDatabasePath()));
    EXPECT_FALSE(DateiExistiert(m_files->path("none")));

    const CKVXString folder(std::u16string_view(dir.path().u16string() + u"/"));
    // An empty folder gives language id 0.
    EXPECT_EQ(GetSprachIDAusDatei(folder, S(u"muldrexres*.so")), 0) << "no file";
    dir.write("muldrexrespol.so", "x");
    dir.write("muldrexreszzz.so", "x");
    const std::uint16_t id = GetSprachIDAusDatei(folder, S(u"muldrexres*.so"));
    // 1045 is 1 * 1024 + 21, so the low ten bits hold 21 and the bits above them hold 1.
    EXPECT_EQ(id, 1045);
    EXPECT_EQ(id & 0x3FF, 21) << "primary language";
    EXPECT_EQ(id >> 10, 1) << "sub-language";

    EXPECT_EQ(GetDateiVersionString(S(u"muldrexrespol.so")).m_str, u"3.0.2.0");

    messages().answerFolder(u"/srv/dane");
    // WaehleOrdner returns the folder answered; a cancelled choice gives an empty string.
    EXPECT_EQ(WaehleOrdner(nullptr, S(u"/"), S(u"Folder")).m_str, u"/srv/dane");
    messages().answerFolder(std::nullopt);
    EXPECT_TRUE(WaehleOrdner(nullptr, S(u"/"), S(u"Folder")).m_str.empty());
    // Without a window the path comes back unshortened.
    EXPECT_EQ(CompactPathToWnd(S(u"/a/b"), nullptr).m_str, u"/a/b");

    EXPECT_EQ(GetSpTyp(3), 2u);
    EXPECT_TRUE(IstHybridWP(S(u"THybrid 8")));
}

TEST(GetDateiVersionString, ShowsTheFourPartsAsTheFileHoldsThem)
{
    struct Fall
    {
        const char* name;
        std::array<std::uint16_t, 4> version;
        const char16_t* text;
    };
    const Fall faelle[] = {
        {"3.0.2.0", {3, 0, 2, 0}, u"3.0.2.0"},
        {"a two-digit minor", {2, 10, 0, 0}, u"2.10.0.0"},
        {"a build above 99", {0, 0, 3000, 0}, u"0.0.3000.0"},
        {"65535.5.88.5", {65535, 5, 88, 5}, u"65535.5.88.5"},
    };
    const testing_support::TempDir dir;
    const std::filesystem::path quelle = std::filesystem::path(MULDREX_BIN_DIR) / "muldrexrespol.so";
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every case writes the same copy path inside the one temporary folder.
        const std::filesystem::path kopie = dir.path() / "kopie.so";
        testing_support::copyWithFileVersion(quelle, kopie, fall.version);
        EXPECT_EQ(GetDateiVersionString(CKVXString(std::u16string_view(kopie.u16string()))).m_str, fall.text);
    }
}

} // namespace
} // namespace GlobaleTexte_test
