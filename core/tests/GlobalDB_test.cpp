// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Anwendung.h"
#include "core/GlobalDB.h"
#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "core/testing/KernFakes.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace GlobalDB_test {
namespace {

namespace {

using testing_support::messages;
namespace msg = platform::msg;

// Wraps a literal in the store's string type to shorten the calls below.
CKVXString S(std::u16string_view s)
{
    return CKVXString(s);
}

std::u16string lese(std::u16string_view section, std::u16string_view key)
{
    CKVXString out;
    // "<missing>" comes back when the key is absent, so a test can tell an absent key from one
    // that is present but empty, like BenOrt.
    IGlobal::ReadIniString(S(section), S(key), out, S(u"<missing>"));
    return out.m_str;
}

// Project A has its own house, heat source and solar plant, all named with the "Projekt A_"
// prefix. It refers to a house it does not own. Project B refers to another house, and climate
// places refer to ground places, so some deletions must be refused. "Projekt A_WQX_(2)" is named
// by no key, but it still carries the heat source's prefix.
const std::u16string kDaten = u"[Allgemein]\n"
                              u"Firma=Instal-Pol\n"
                              u"BenLogo=logo\\firma.bmp\n"
                              u"BenOrt=\n"
                              u"[Projekte]\n"
                              u"projekt1=Projekt A\n"
                              u"projekt2=Projekt B\n"
                              u"[Projekt A]\n"
                              u"Haus=Dom Kowalskich\n"
                              u"WQuelle=Projekt A_WQX\n"
                              u"[Projekt B]\n"
                              u"Haus=Dom Nowaków\n"
                              u"[Häuser]\n"
                              u"haus1=Dom Kowalskich\n"
                              u"haus2=Projekt A_HausX\n"
                              u"haus3=Dom Nowaków\n"
                              u"[Dom Kowalskich]\n"
                              u"Klimaort=Kraków (PL)\n"
                              u"[Projekt A_HausX]\n"
                              u"NAT=-20\n"
                              u"[Dom Nowaków]\n"
                              u"NAT=-18\n"
                              u"[WQuellen]\n"
                              u"wquelle1=Projekt A_WQX\n"
                              u"[Projekt A_WQX]\n"
                              u"KQuelle1=Projekt A_WQX_(1)\n"
                              u"[Projekt A_WQX_(1)]\n"
                              u"Sondenart=1\n"
                              u"[Projekt A_WQX_(2)]\n"
                              u"Sondenart=0\n"
                              u"[SolarAnlagen]\n"
                              u"solar1=Projekt A_Solar\n"
                              u"[Projekt A_Solar]\n"
                              u"KFlaeche=8\n"
                              u"[Klimaorte]\n"
                              u"ort1=Kraków (PL)\n"
                              u"ort2=Gdańsk (PL)\n"
                              u"[Klimadaten]\n"
                              u"Kraków (PL)=-1.0#0.5#\n"
                              u"Kraków (PL)nat=-20\n"
                              u"Gdańsk (PL)=-0.5#1.0#\n"
                              u"Gdańsk (PL)nat=-16\n"
                              u"Gdańsk (PL)bort=Gdańsk grunt\n"
                              u"Gdańsk (PL)anz=1\n"
                              u"[Kuehldaten]\n"
                              u"Gdańsk (PL)=20#400#1#\n"
                              u"[Bodenorte]\n"
                              u"bort1=Gdańsk grunt\n"
                              u"bort2=Hel grunt\n"
                              u"[Bodendaten]\n"
                              u"Gdańsk grunt=8#8#\n"
                              u"Hel grunt=9#9#\n"
                              u"Hel gruntanz=1\n";

// m_db is built before SetUp creates the files, so CGlobalDB must read the store when asked and
// not when it is constructed.
class GlobalDBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first text becomes the user database and the second the library; BenTel exists only
        // in the library.
        m_files = std::make_unique<testing_support::DataFiles>(kDaten, u"[Allgemein]\nBenTel=+48 12 000\n");
    }
    void TearDown() override { m_files.reset(); }

    CGlobalDB m_db;
    // A pointer lets the files be created in SetUp and removed in TearDown, after the fixture's
    // members exist.
    std::unique_ptr<testing_support::DataFiles> m_files;
};

TEST_F(GlobalDBTest, CompanyData)
{
    EXPECT_EQ(m_db.GetBenutzerDaten(idFirma).GetStringVal().m_str, u"Instal-Pol");
    // A key missing from the user database is read from the library.
    EXPECT_EQ(m_db.GetBenutzerDaten(idBenTel).GetStringVal().m_str, u"+48 12 000") << "from the library";
    // A key found in neither file gives the default text, and that same text is what getDefault
    // reports.
    EXPECT_EQ(m_db.GetBenutzerDaten(idBenFax).GetStringVal().m_str, u"(nie wprowadzono)");
    EXPECT_EQ(m_db.GetBenutzerDaten(idBenFax).getDefault().GetStringVal().m_str, u"(nie wprowadzono)");
    EXPECT_EQ(m_db.GetBenutzerDaten(idBenOrt).GetStringVal().m_str, u"") << "present but empty";

    // The logo is a path for HTML: relative ones from the program folder, "/" separators.
    EXPECT_EQ(m_db.GetBenutzerDaten(idBenLogo).GetStringVal().m_str,
              GetProgrammPfad().m_str + u"logo/firma.bmp");
    // Stored logos: a drive path only has its backslashes turned into "/", an absolute "/" path
    // stays as it is, and the "not entered" text reads as empty.
    const std::pair<const char16_t*, std::u16string> logos[] = {
        {u"C:\\Logo\\firma.bmp", u"C:/Logo/firma.bmp"},
        {u"/srv/logo.png", u"/srv/logo.png"},
        {u"(nie wprowadzono)", u""},
    };
    for (const auto& [stored, shown] : logos) {
        m_db.SetBenutzerDaten(idBenLogo, CKVXVariant(stored));
        EXPECT_EQ(m_db.GetBenutzerDaten(idBenLogo).GetStringVal().m_str, shown);
    }
    // The value is written through another instance and its key then deleted directly in the
    // store. m_db still reads empty, so it keeps no copy of its own.
    CGlobalDB().SetBenutzerDaten(idBenLogo, CKVXVariant(u"x.bmp"));
    IGlobal::DeleteKeyInSection(S(u"BenLogo"), S(u"Allgemein"), 0);
    EXPECT_EQ(m_db.GetBenutzerDaten(idBenLogo).GetStringVal().m_str, u"") << "a missing logo is empty";

    m_db.SetBenutzerDaten(idBenEmail, CKVXVariant(u"biuro@instal.pl"));
    // readFromDisk reads the file itself, so this shows that SetBenutzerDaten writes through to
    // disk without waiting for a later flush.
    EXPECT_EQ(m_files->readFromDisk(u"Allgemein", u"BenEmail"), u"biuro@instal.pl") << "written at once";

    // idNAT and the unknown id 672 are both refused with a box carrying text id 3162 and an
    // exception.
    for (const auto id : {idNAT, static_cast<TOrbentaDatenID>(672)}) {
        messages().answer(msg::AnswerOk);
        EXPECT_THROW(m_db.GetBenutzerDaten(id), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 3162u);
    }
}

TEST_F(GlobalDBTest, ComponentsInUseAreNotDeleted)
{
    struct Row
    {
        const char* name;
        TOrbentaListID liste;
        const char16_t* komponente;
        std::u16string meldung;
    };
    // Each message gives the kind and the quoted name, then CRLF, then "used by" with the user's
    // kind, then CRLF and the user's quoted name.
    const Row rows[] = {
        {"climate place named by a house", lidKlimaorte, u"Kraków (PL)",
         u"Miejscowość klimatyczna 'Kraków (PL)':\r\nten element jest wykorzystywany przez: Budynek\r\n"
         u"'Dom Kowalskich'"},
        {"ground place named by a climate place", lidBodenorte, u"Gdańsk grunt",
         u"Miejscowość temperatur gruntu 'Gdańsk grunt':\r\nten element jest wykorzystywany przez: "
         u"Miejscowość klimatyczna\r\n'Gdańsk (PL)'"},
        {"house named by a project", lidHaeuser, u"Dom Nowaków",
         u"Budynek 'Dom Nowaków':\r\nten element jest wykorzystywany przez: Projekt\r\n'Projekt B'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages().answer(msg::AnswerOk);
        EXPECT_FALSE(m_db.DeleteOBTKomponente(row.liste, S(row.komponente)));
        EXPECT_EQ(messages().records().back().text, row.meldung);
        EXPECT_EQ(messages().records().back().style & msg::IconMask, msg::IconInformation);
    }
    // The refused deletion of that house left its own data in the store.
    EXPECT_EQ(lese(u"Dom Nowaków", u"NAT"), u"-18");
}

TEST_F(GlobalDBTest, DeletingAProjectTakesItsOwnComponents)
{
    // The rows below show what counts as the project's own: its section, every section with the
    // "Projekt A_" prefix, including the unlisted "_(2)" sub-record, and their list entries. The
    // house it names without that prefix stays, as does project B.
    EXPECT_TRUE(m_db.DeleteOBTKomponente(lidProjekte, S(u"Projekt A")));
    struct Row
    {
        std::u16string section;
        std::u16string key;
        std::u16string value;
    };
    const Row onDisk[] = {
        {u"Projekt A", u"Haus", u"<missing>"},
        {u"Projekt A_HausX", u"NAT", u"<missing>"},
        {u"Projekt A_WQX", u"KQuelle1", u"<missing>"},
        {u"Projekt A_WQX_(1)", u"Sondenart", u"<missing>"},
        {u"Projekt A_WQX_(2)", u"Sondenart", u"<missing>"},
        {u"Projekt A_Solar", u"KFlaeche", u"<missing>"},
        {u"Projekte", u"projekt1", u"<missing>"},
        {u"Häuser", u"haus2", u"<missing>"},
        {u"WQuellen", u"wquelle1", u"<missing>"},
        {u"SolarAnlagen", u"solar1", u"<missing>"},
        // what the project only referred to stays
        {u"Dom Kowalskich", u"Klimaort", u"Kraków (PL)"},
        {u"Häuser", u"haus1", u"Dom Kowalskich"},
        {u"Projekt B", u"Haus", u"Dom Nowaków"},
    };
    // The section name is streamed so that a failing row can be identified.
    for (const auto& row : onDisk)
        EXPECT_EQ(m_files->readFromDisk(row.section, row.key), row.value) << platform::toUtf8(row.section);
}

TEST_F(GlobalDBTest, DeletingLocations)
{
    // A ground place loses its data key, its "anz" key and its list entry.
    EXPECT_TRUE(m_db.DeleteOBTKomponente(lidBodenorte, S(u"Hel grunt")));
    EXPECT_EQ(m_files->readFromDisk(u"Bodendaten", u"Hel grunt"), u"<missing>");
    EXPECT_EQ(m_files->readFromDisk(u"Bodendaten", u"Hel gruntanz"), u"<missing>");
    EXPECT_EQ(m_files->readFromDisk(u"Bodenorte", u"bort2"), u"<missing>");

    // A climate place nobody uses loses all its fields and its cooling data.
    IGlobal::DeleteKeyInSection(S(u"Gdańsk (PL)bort"), S(u"Klimadaten"), 0);
    // Deleting a climate place takes every key in Klimadaten that starts with its name, along with
    // its Kuehldaten entry.
    EXPECT_TRUE(m_db.DeleteOBTKomponente(lidKlimaorte, S(u"Gdańsk (PL)")));
    for (const char16_t* key : {u"Gdańsk (PL)", u"Gdańsk (PL)nat", u"Gdańsk (PL)anz"})
        EXPECT_EQ(m_files->readFromDisk(u"Klimadaten", key), u"<missing>") << platform::toUtf8(key);
    EXPECT_EQ(m_files->readFromDisk(u"Kuehldaten", u"Gdańsk (PL)"), u"<missing>");
    // Another place's keys in the same section are left alone.
    EXPECT_EQ(m_files->readFromDisk(u"Klimadaten", u"Kraków (PL)nat"), u"-20");
}

TEST_F(GlobalDBTest, ListsThatCannotBeDeletedHere)
{
    // Two answers for the two boxes this refusal shows; the size is asserted so that indexing both
    // records is safe.
    messages().answer(msg::AnswerOk, 2);
    EXPECT_FALSE(m_db.DeleteOBTKomponente(lidSolarAnlagen, S(u"Projekt A_Solar")));
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3162u);
    // The second box carries the component's name as its location.
    EXPECT_EQ(messages().records()[1].textId, 3309u);
    EXPECT_EQ(messages().records()[1].location, u"Projekt A_Solar");
}

TEST_F(GlobalDBTest, AFailureHalfWayLeavesTheUserDatabaseAsItWas)
{
    // The user database cannot be written (the disk is full), so the last
    // step of the deletion fails after the others have run.
    const std::filesystem::path file(m_files->userDatabasePath().m_str);
    // The file's bytes are kept so they can be compared after the failed deletion.
    const std::string vorher = testing_support::dateiBytes(file);
    // With every box answered by default, the test does not depend on how many are shown; it
    // counts them afterwards instead.
    messages().answerAllWithDefault();
    {
        // The limit applies only inside these braces, so writes here fail with EFBIG while the
        // calls after the block write normally.
        const testing_support::FileSizeLimit voll(16);
        EXPECT_FALSE(m_db.DeleteOBTKomponente(lidProjekte, S(u"Projekt A")));
    }
    // One message, the write's own: which file, why, and that nothing changed.
    EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7002});
    EXPECT_EQ(testing_support::meldungen(),
              std::vector<std::u16string>{
                  u"Nie można zapisać pliku danych. Zmiany nie zostały zapisane, plik "
                  u"pozostał bez zmian.\n(" +
                  file.u16string() + u": " + platform::fromEightBit(std::strerror(EFBIG)) + u")"});
    // The file on disk is byte for byte as it was.
    EXPECT_EQ(testing_support::dateiBytes(file), vorher);

    // The records are also still in the store in memory, not only on disk.
    EXPECT_EQ(lese(u"Projekt A", u"Haus"), u"Dom Kowalskich");
    EXPECT_EQ(lese(u"Projekt A_WQX_(2)", u"Sondenart"), u"0");
    EXPECT_EQ(lese(u"Häuser", u"haus2"), u"Projekt A_HausX");

    // A later write takes the whole, undeleted store to disk.
    std::filesystem::remove(file);
    // With the file gone, the write recreates it from the store alone. The project's list entry
    // and solar data reaching disk show that no part of the failed deletion stayed in memory.
    IGlobal::WriteIniValues();
    EXPECT_EQ(m_files->readFromDisk(u"Projekt A_Solar", u"KFlaeche"), u"8");
    EXPECT_EQ(m_files->readFromDisk(u"Projekte", u"projekt1"), u"Projekt A");
}

} // namespace

namespace {

// Every kind that a record can name, named by one: the deletion is refused
// with the kind and the name of the record that names it, and nothing goes.
// Absorber sheathings are missing: no record names them.
const std::u16string kVerweise = u"[Projekte]\n"
                                 u"projekt1=Projekt A\n"
                                 u"[Projekt A]\n"
                                 u"Haus=Dom A\n"
                                 u"Tarif=Taryfa A\n"
                                 u"WPumpe=Pompa A\n"
                                 u"WQuelle=Sonda A\n"
                                 u"[Häuser]\n"
                                 u"haus1=Dom A\n"
                                 u"[Dom A]\n"
                                 u"Klimaort=Kraków (PL)\n"
                                 u"Wetterort=Pogoda domu (PL)\n"
                                 u"Sonnenort=Słońce domu (PL)\n"
                                 u"[Tarife]\n"
                                 u"tarif1=Taryfa A\n"
                                 u"[Taryfa A]\n"
                                 u"Preis1=50\n"
                                 u"[WPumpen]\n"
                                 u"wpumpe1=Pompa A\n"
                                 u"[Pompa A]\n"
                                 u"WPident=1\n"
                                 u"[WQuellen]\n"
                                 u"wquelle1=Sonda A\n"
                                 u"[Sonda A]\n"
                                 u"KQuelle1=Sonda A_(1)\n"
                                 u"[Sonda A_(1)]\n"
                                 u"Boden3=Glina A\n"
                                 u"AbsMaterial=Miedź A\n"
                                 u"FSMittel=Glikol A\n"
                                 u"WQuelleOrt=Grunt źródła\n"
                                 u"[BodenArten]\n"
                                 u"bodenart1=Glina A\n"
                                 u"[Glina A]\n"
                                 u"Dichte=2\n"
                                 u"[MaterialienAbs]\n"
                                 u"materialabs1=Miedź A\n"
                                 u"[Miedź A]\n"
                                 u"Dichte=9\n"
                                 u"[FrostschutzMittel]\n"
                                 u"fsmittel1=Glikol A\n"
                                 u"[Glikol A]\n"
                                 u"FSMDichte=1\n"
                                 u"[Klimaorte]\n"
                                 u"ort1=Kraków (PL)\n"
                                 u"[Klimadaten]\n"
                                 u"Kraków (PL)=-1#\n"
                                 u"Kraków (PL)bort=Grunt Krakowa\n"
                                 u"Kraków (PL)wort=Pogoda Krakowa (PL)\n"
                                 u"Kraków (PL)sort=Słońce Krakowa (PL)\n"
                                 u"[Bodenorte]\n"
                                 u"bort1=Grunt Krakowa\n"
                                 u"bort2=Grunt źródła\n"
                                 u"[Bodendaten]\n"
                                 u"Grunt Krakowa=8#\n"
                                 u"Grunt źródła=9#\n"
                                 u"[Wetterorte]\n"
                                 u"wort1=Pogoda Krakowa (PL)\n"
                                 u"wort2=Pogoda domu (PL)\n"
                                 u"[Wetterdaten]\n"
                                 u"Pogoda Krakowa (PL)=1#\n"
                                 u"Pogoda domu (PL)=2#\n"
                                 u"[Sonnenorte]\n"
                                 u"sort1=Słońce Krakowa (PL)\n"
                                 u"sort2=Słońce domu (PL)\n"
                                 u"[Sonnendaten]\n"
                                 u"Słońce Krakowa (PL)=1#\n"
                                 u"Słońce domu (PL)=2#\n"
                                 u"[SolarKollektoren]\n"
                                 u"kollektor1=Kolektor A\n"
                                 u"[Kolektor A]\n"
                                 u"KFlaeche=2\n"
                                 u"[SolarAnlagen]\n"
                                 u"solar1=Projekt A_Solar\n"
                                 u"[Projekt A_Solar]\n"
                                 u"SolKollBez=Kolektor A\n";

TEST(GlobalDBVerwendung, EveryKindARecordNamesIsRefusedNamingTheRecord)
{
    // The library holds only its header, so every record below comes from the user database.
    testing_support::DataFiles files(kVerweise, u"[BiboInfo]\nVersion=1.00\n");
    const std::filesystem::path datei(files.userDatabasePath().m_str);
    // Read once. Every refused row must leave the file at exactly these bytes.
    const auto vorher = platform::readWholeFile(datei);
    // art is the text id of the deleted component's kind and nutzerArt that of the record naming
    // it; both are looked up when the expected text is built.
    const struct
    {
        const char* name;
        TOrbentaListID liste;
        const char16_t* komponente;
        unsigned int art;
        unsigned int nutzerArt;
        const char16_t* nutzer;
        const char16_t* listenSektion;
    } zeilen[] = {
        {"house by a project", lidHaeuser, u"Dom A", 3139, 3334, u"Projekt A", u"Häuser"},
        {"climate place by a house", lidKlimaorte, u"Kraków (PL)", 3144, 3139, u"Dom A", u"Klimaorte"},
        {"tariff by a project", lidTarife, u"Taryfa A", 3142, 3334, u"Projekt A", u"Tarife"},
        {"heat pump by a project", lidWPumpen, u"Pompa A", 3140, 3334, u"Projekt A", u"WPumpen"},
        {"pipe material by a heat source", lidMaterialienAbs, u"Miedź A", 3333, 3141, u"Sonda A",
         u"MaterialienAbs"},
        {"antifreeze by a heat source", lidFrostschutzMittel, u"Glikol A", 3332, 3141, u"Sonda A",
         u"FrostschutzMittel"},
        {"ground place by a climate place", lidBodenorte, u"Grunt Krakowa", 3143, 3144, u"Kraków (PL)",
         u"Bodenorte"},
        {"ground place by a heat source", lidBodenorte, u"Grunt źródła", 3143, 3141, u"Sonda A",
         u"Bodenorte"},
        {"heat source by a project", lidWQuellen, u"Sonda A", 3141, 3334, u"Projekt A", u"WQuellen"},
        {"soil type by a heat source's layer", lidBodenArten, u"Glina A", 3146, 3141, u"Sonda A",
         u"BodenArten"},
        {"weather place by a climate place", lidWetterorte, u"Pogoda Krakowa (PL)", 3145, 3144,
         u"Kraków (PL)", u"Wetterorte"},
        {"weather place by a house", lidWetterorte, u"Pogoda domu (PL)", 3145, 3139, u"Dom A", u"Wetterorte"},
        {"collector by a solar plant", lidSolarKollektoren, u"Kolektor A", 3597, 3469, u"Projekt A_Solar",
         u"SolarKollektoren"},
        {"sunshine place by a climate place", lidSonnenorte, u"Słońce Krakowa (PL)", 3712, 3144,
         u"Kraków (PL)", u"Sonnenorte"},
        {"sunshine place by a house", lidSonnenorte, u"Słońce domu (PL)", 3712, 3139, u"Dom A",
         u"Sonnenorte"},
    };
    // Each row uses a fresh CGlobalDB on the same files, which stay unchanged because every
    // deletion is refused.
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // Clearing the records makes the size check count only this row's boxes.
        messages().reset();
        messages().answer(msg::AnswerOk);
        EXPECT_FALSE(CGlobalDB().DeleteOBTKomponente(zeile.liste, S(zeile.komponente)));
        CKVXString erwartet;
        // The expected text comes from the same format id 3340, with the two kinds' names and the
        // two names filled in.
        erwartet.Format(3340u, CKVXString(zeile.art, nullptr), S(zeile.komponente),
                        CKVXString(zeile.nutzerArt, nullptr), S(zeile.nutzer));
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].text, erwartet.m_str);
        CKVXStringArray liste;
        IGlobal::GetValuesFromSection(S(zeile.listenSektion), liste, 0);
        // The component must still be listed in its own list section.
        EXPECT_TRUE(NameEnthalten(liste, S(zeile.komponente))) << "still listed";
        EXPECT_EQ(platform::readWholeFile(datei), vorher);
    }
}

// The refusal names the record as the user typed it (the store keeps section
// names in lower case), in words that fit a kind of any grammatical gender.
TEST(GlobalDBVerwendung, TheRefusalNamesTheRecordAsTyped)
{
    // The project's name uses upper-case Polish letters, so a lower-cased name would fail the
    // comparison below.
    testing_support::DataFiles files(u"[Projekte]\n"
                                     u"projekt1=Nowak Kraków ĄĘŁŃÓŚŹŻ\n"
                                     u"[Nowak Kraków ĄĘŁŃÓŚŹŻ]\n"
                                     u"Tarif=Taryfa Nocna\n"
                                     u"[Tarife]\n"
                                     u"tarif1=Taryfa Nocna\n"
                                     u"[Taryfa Nocna]\n"
                                     u"Preis1=50\n",
                                     u"[BiboInfo]\nVersion=1.00\n");
    messages().reset();
    messages().answer(msg::AnswerOk);
    EXPECT_FALSE(CGlobalDB().DeleteOBTKomponente(lidTarife, S(u"Taryfa Nocna")));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, u"Taryfa 'Taryfa Nocna':\r\nten element jest wykorzystywany "
                                            u"przez: Projekt\r\n'Nowak Kraków ĄĘŁŃÓŚŹŻ'");
}

// A file from before names of the file's own sections were refused may hold
// a component named like one of them, or two kinds of record under one name
// (whose records are one section). Deleting such a component takes its entry
// from its list and its own sub-records, but never a section it shares.
TEST(GlobalDBVerwendung, ADeletionNeverTakesASectionThatIsNotTheComponentsOwn)
{
    // Projects are named after sections of the file itself: "Projekte" (the project list),
    // "Klimadaten" and "Allgemein". "Wspólny" is both a project and a house. "Projekte_Solar" and
    // "Allgemein_(1)" carry the prefix of a deleted component.
    const std::u16string alt = u"[Allgemein]\n"
                               u"Firma=Instal-Pol\n"
                               u"[Projekte]\n"
                               u"projekt1=Projekt A\n"
                               u"projekt2=Projekte\n"
                               u"projekt3=Klimadaten\n"
                               u"projekt4=Wspólny\n"
                               u"[Projekt A]\n"
                               u"Haus=Dom A\n"
                               u"[Klimadaten]\n"
                               u"Kraków (PL)=-1#\n"
                               u"[Projekte_Solar]\n"
                               u"KFlaeche=4\n"
                               u"[SolarAnlagen]\n"
                               u"solar1=Projekte_Solar\n"
                               u"[Häuser]\n"
                               u"haus1=Dom A\n"
                               u"haus2=Wspólny\n"
                               u"[Wspólny]\n"
                               u"NAT=-16\n"
                               u"[WQuellen]\n"
                               u"wquelle1=Allgemein\n"
                               u"[Allgemein_(1)]\n"
                               u"Sondenart=1\n";
    testing_support::DataFiles files(alt, u"[BiboInfo]\nVersion=1.00\n");
    // The four deletions run in turn on the same files and each must succeed; the checks below see
    // the result of all four.
    for (const auto& [liste, name] :
         {std::pair{lidProjekte, u"Projekte"}, std::pair{lidProjekte, u"Klimadaten"},
          std::pair{lidProjekte, u"Wspólny"}, std::pair{lidWQuellen, u"Allgemein"}}) {
        SCOPED_TRACE(platform::toUtf8(name));
        EXPECT_TRUE(CGlobalDB().DeleteOBTKomponente(liste, S(name)));
    }
    const struct
    {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } aufPlatte[] = {
        // the lists keep every other entry, and lose the deleted ones
        {u"Projekte", u"projekt1", u"Projekt A"},
        {u"Projekte", u"projekt2", u"<missing>"},
        {u"Projekte", u"projekt3", u"<missing>"},
        {u"Projekte", u"projekt4", u"<missing>"},
        {u"WQuellen", u"wquelle1", u"<missing>"},
        // the sections the names share stay whole
        {u"Projekt A", u"Haus", u"Dom A"},
        {u"Klimadaten", u"Kraków (PL)", u"-1#"},
        {u"Allgemein", u"Firma", u"Instal-Pol"},
        {u"Häuser", u"haus2", u"Wspólny"},
        {u"Wspólny", u"NAT", u"-16"},
        // what was the deleted components' own goes
        {u"Projekte_Solar", u"KFlaeche", u"<missing>"},
        {u"SolarAnlagen", u"solar1", u"<missing>"},
        {u"Allgemein_(1)", u"Sondenart", u"<missing>"},
    };
    for (const auto& zeile : aufPlatte)
        EXPECT_EQ(files.readFromDisk(zeile.section, zeile.key), zeile.value)
            << platform::toUtf8(zeile.section) << " " << platform::toUtf8(zeile.key);
}

// A place or tariff that the options name as their default is not deleted,
// as the user database stores the options or as the running program holds
// them; the refusal names the options and leaves the file as it was. One the
// options do not name is deleted.
TEST(GlobalDBVerwendung, ADefaultPlaceOrTariffOfTheOptionsIsRefusedNamingTheOptions)
{
    // One of each place kind and one tariff, each listed with its data and named by no record, so
    // only the options can block their deletion.
    const std::u16string orte = u"[Klimaorte]\nort1=Kraków (PL)\n[Klimadaten]\nKraków (PL)=-1#\n"
                                u"[Bodenorte]\nbort1=Grunt Krakowa\n[Bodendaten]\nGrunt Krakowa=8#\n"
                                u"[Wetterorte]\nwort1=Pogoda (PL)\n[Wetterdaten]\nPogoda (PL)=1#\n"
                                u"[Sonnenorte]\nsort1=Słońce (PL)\n[Sonnendaten]\nSłońce (PL)=1#\n"
                                u"[Tarife]\ntarif1=Nocna G12\n[Nocna G12]\nPreis=20\n";
    const struct
    {
        const char* name;
        TOrbentaListID liste;
        const char16_t* ort;
        const char16_t* standard; // as the options name it: the store compares names without case
        unsigned int art;
        std::uint16_t option;
        const char16_t* key;
        const char16_t* listenSektion;
        // Places are refused with text 7941 and the tariff with 7951.
        unsigned int meldung;
    } zeilen[] = {
        {"climate place", lidKlimaorte, u"Kraków (PL)", u"kraków (pl)", 3144, 1261, u"DefKlimaort",
         u"Klimaorte", 7941},
        {"ground-temperature place", lidBodenorte, u"Grunt Krakowa", u"GRUNT KRAKOWA", 3143, 1262,
         u"DefBodenort", u"Bodenorte", 7941},
        {"weather place", lidWetterorte, u"Pogoda (PL)", u"pogoda (pl)", 3145, 1263, u"DefWetterort",
         u"Wetterorte", 7941},
        {"sunshine place", lidSonnenorte, u"Słońce (PL)", u"Słońce (PL)", 3712, 1304, u"DefSonnenort",
         u"Sonnenorte", 7941},
        {"tariff", lidTarife, u"Nocna G12", u"nocna g12", 3142, 1294, u"DefTarif", u"Tarife", 7951},
    };
    const testing_support::ShippedTexts texts;
    for (const auto& zeile : zeilen) {
        // Each row runs twice. In the first run the default lives only in an [Optionen] section of
        // the user database; in the second only the running application's options hold it.
        for (const bool imSpeicher : {false, true}) {
            SCOPED_TRACE(std::string(zeile.name) + (imSpeicher ? ", options in memory" : ", options stored"));
            const std::u16string standard = zeile.standard;
            // In most rows the stored name differs from the place's name in case, so the check
            // must compare names without case; the sunshine row matches exactly.
            testing_support::DataFiles files(
                imSpeicher ? orte : orte + u"[Optionen]\n" + zeile.key + u"=" + standard + u"\n",
                u"[BiboInfo]\nVersion=1.00\n");
            testing_support::FakeAnwendung anwendung;
            if (imSpeicher)
                anwendung.optionen.AddStringOption(zeile.option, S(zeile.key), S(standard), 1);
            // The fake application is installed for this pass only, so the in-memory option does
            // not reach the next one.
            const CSetzeAnwendung gesetzt(&anwendung);
            const std::filesystem::path datei(files.userDatabasePath().m_str);
            const auto vorher = platform::readWholeFile(datei);
            messages().reset();
            messages().answer(msg::AnswerOk);
            EXPECT_FALSE(CGlobalDB().DeleteOBTKomponente(zeile.liste, S(zeile.ort)));
            CKVXString erwartet;
            erwartet.Format(zeile.meldung, CKVXString(zeile.art, nullptr), S(zeile.ort));
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(messages().records()[0].text, erwartet.m_str);
            CKVXStringArray liste;
            IGlobal::GetValuesFromSection(S(zeile.listenSektion), liste, 0);
            EXPECT_TRUE(NameEnthalten(liste, S(zeile.ort))) << "still listed";
            // The refused deletion wrote nothing to the file.
            EXPECT_EQ(platform::readWholeFile(datei), vorher);

            // Once the options name another place, the place can go.
            if (imSpeicher)
                anwendung.optionen.SetStringWert(zeile.option, S(u"Inne miejsce"));
            else
                IGlobal::WriteIniString(S(u"Optionen"), S(zeile.key), S(u"Inne miejsce"), 1);
            messages().reset();
            // With no default naming it, the deletion goes through without showing any box.
            EXPECT_TRUE(CGlobalDB().DeleteOBTKomponente(zeile.liste, S(zeile.ort)));
            EXPECT_TRUE(messages().records().empty());
        }
    }
}

TEST(GlobalDBVerwendung, TheNamesOfTheUserDatabaseItselfAreReserved)
{
    const testing_support::ShippedTexts texts;
    // Reserved names include the file's section names and its keys, among them key suffixes such
    // as "bort" and numbered keys such as "Boden4". Matching ignores case (including "HÄUSER") and
    // trailing spaces.
    for (const char16_t* name : {u"Allgemein", u"allgemein ", u"Optionen", u"Firma", u"BenLogo", u"Projekte",
                                 u"HÄUSER", u"Bodendaten", u"WQuelle", u"bort", u"Boden4", u"BiboInfo"})
        EXPECT_TRUE(IstReservierterKomponentenName(S(name))) << platform::toUtf8(name);
    // Only whole names match: a longer word, a name that begins with a reserved key, or a part of
    // one is allowed.
    for (const char16_t* name : {u"Allgemeine", u"Projekt A", u"Dom Kowalskich", u"Firma Nowak", u"Grunt"})
        EXPECT_FALSE(IstReservierterKomponentenName(S(name))) << platform::toUtf8(name);
}

// A text that the data file cannot carry is refused with its message before
// the company data reach the file.
TEST_F(GlobalDBTest, CompanyDataWithAZeroAreRefused)
{
    const std::filesystem::path datei(m_files->userDatabasePath().m_str);
    const auto vorher = platform::readWholeFile(datei);
    messages().answerAllWithDefault();
    // The explicit length keeps the embedded zero, which a plain literal passed as a C string
    // would cut off.
    EXPECT_THROW(
        m_db.SetBenutzerDaten(idFirma, CKVXVariant(CKVXString(std::u16string_view(u"Instal\0Pol", 10)))),
        platform::UserException);
    ASSERT_FALSE(messages().records().empty());
    // The first box carries text 7892.
    EXPECT_EQ(messages().records().front().textId, 7892u);
    // The old company name still reads back, so the refused text was not stored in memory either.
    EXPECT_EQ(m_db.GetBenutzerDaten(idFirma).GetStringVal().m_str, u"Instal-Pol");
    EXPECT_EQ(platform::readWholeFile(datei), vorher);
}

} // namespace

namespace {

// Entries of the library are never deleted, whether they carry the library
// marker or only the library's list names them; the user database stays as
// it was on disk.
TEST(GlobalDBBibliothek, LibraryEntriesAreRefusedAndTheFileIsLeftAsItWas)
{
    const std::u16string benutzer = u"[Klimaorte]\nort1=Kraków (PL)\n[Klimadaten]\nKraków (PL)=1#\n"
                                    u"[Tarife]\ntarif1=Tania noc\n[Tania noc]\nPreis=20\n";
    // The library lists a plain place and one with the "_(bib)" marker, but holds data only for
    // the plain one; its tariff has the marker and no data at all.
    const std::u16string bibliothek = u"[BiboInfo]\nVersion=1.00\n[Klimaorte]\nort1=Warszawa (PL)\n"
                                      u"ort2=Łódź (PL)_(bib)\n[Klimadaten]\nWarszawa (PL)=2#\n"
                                      u"[Tarife]\ntarif1=Taryfa G11_(bib)\n";
    // The user database holds one place and one tariff of its own, to show after the refusals that
    // deletion still works.
    testing_support::DataFiles files(benutzer, bibliothek);
    const std::filesystem::path datei(files.userDatabasePath().m_str);
    const auto vorher = platform::readWholeFile(datei);
    const struct
    {
        const char* name;
        TOrbentaListID liste;
        const char16_t* eintrag;
        std::u16string meldung;
    } zeilen[] = {
        {"a place only the library lists", lidKlimaorte, u"Warszawa (PL)",
         u"Miejscowość klimatyczna 'Warszawa (PL)'\r\npochodzi z biblioteki programu i nie może zostać "
         u"usunięty."},
        {"a place with the library marker", lidKlimaorte, u"Łódź (PL)_(bib)",
         u"Miejscowość klimatyczna 'Łódź (PL)_(bib)'\r\npochodzi z biblioteki programu i nie może zostać "
         u"usunięty."},
        {"a library tariff", lidTarife, u"Taryfa G11_(bib)",
         u"Taryfa 'Taryfa G11_(bib)'\r\npochodzi z biblioteki programu i nie może zostać usunięty."},
    };
    // Each library entry is refused with the same sentence pattern: kind and name, then that it
    // comes from the program library.
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        messages().reset();
        messages().answer(msg::AnswerOk);
        EXPECT_FALSE(CGlobalDB().DeleteOBTKomponente(zeile.liste, S(zeile.eintrag)));
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(messages().records().back().text, zeile.meldung);
        // The refusal wrote nothing to the user database.
        EXPECT_EQ(platform::readWholeFile(datei), vorher);
    }
    // The user's own entry of the same list goes.
    EXPECT_TRUE(CGlobalDB().DeleteOBTKomponente(lidKlimaorte, S(u"Kraków (PL)")));
    EXPECT_EQ(files.readFromDisk(u"Klimaorte", u"ort1"), u"<missing>");
}

} // namespace

} // namespace
} // namespace GlobalDB_test
