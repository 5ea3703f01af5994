// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KVXcompManager.h"

#include "model/tests/model_testing.h"
#include "platform/os/files.h"
#include "platform/os/user_exception.h"
#include "shared/values/KVXKonstanten.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace KVXcompManager_test {

namespace {

using namespace model_testing;

// Each test starts from a user database whose project list holds one entry, Altes Projekt, under
// key Projekt1.
class KVXcompManagerTest : public DatenTest
{
protected:
    void SetUp() override { oeffne(u"[Projekte]\nProjekt1=Altes Projekt\n", u"", Texte::ohne); }

    // Reads the user database file as raw bytes. An unreadable file gives "<missing>", so a
    // before-and-after comparison still works.
    std::string datei() const
    {
        return platform::readWholeFile(std::filesystem::path(m_files->userDatabasePath().m_str))
            .value_or(std::string("<missing>"));
    }
};

TEST_F(KVXcompManagerTest, EveryKindAddsToItsList)
{
    struct Fall
    {
        const char* name;
        unsigned int art;
        TOrbentaListID liste;
        const char16_t* section;
    };
    const Fall faelle[] = {
        {"house", 0, lidHaeuser, u"Häuser"},
        {"heat pump", 1, lidWPumpen, u"WPumpen"},
        {"heat source", 2, lidWQuellen, u"WQuellen"},
        {"tariff", 3, lidTarife, u"Tarife"},
        {"ground place", 4, lidBodenorte, u"Bodenorte"},
        {"climate place", 5, lidKlimaorte, u"Klimaorte"},
        {"weather place", 6, lidWetterorte, u"Wetterorte"},
        {"project", 7, lidProjekte, u"Projekte"},
        {"soil type", 8, lidBodenArten, u"BodenArten"},
        {"solar plant", 9, lidSolarAnlagen, u"SolarAnlagen"},
        {"solar collector", 10, lidSolarKollektoren, u"SolarKollektoren"},
        {"sunshine place", 11, lidSonnenorte, u"Sonnenorte"},
        {"cooling plant", 12, lidKuehlAnlagen, u"KuehlAnlagen"},
        {"exhaust-air plant", 13, lidAbluftAnlagen, u"AbluftAnlagen"},
        {"photovoltaic plant", 16, lidPvAnlagen, u"PvAnlagen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts from lidLaender, which no kind in the table maps to, so the check below proves
        // that GetListe wrote the id.
        TOrbentaListID id = lidLaender;
        ASSERT_TRUE(CKVXcompManager::GetListe(f.art, id));
        EXPECT_EQ(id, f.liste);
        const std::u16string name = u"Neu " + std::u16string(f.section);
        // The new name goes to the end of its list, and the list's section is the one the table
        // names.
        CKVXcompManager::add(f.art, S(name));
        const auto namen = liste(f.liste);
        ASSERT_FALSE(namen.empty());
        EXPECT_EQ(namen.back(), name);
        CKVXString section;
        CKVXString prefix;
        CKVXString useKey;
        GetSectionAndKeys(f.liste, section, prefix, useKey);
        EXPECT_EQ(section.m_str, f.section);
    }
    // Only one project was added in the loop, after the existing entry.
    EXPECT_EQ(liste(lidProjekte), (std::vector<std::u16string>{u"Altes Projekt", u"Neu Projekte"}));
}

// Keys are numbered after the entries already present. The empty photovoltaic list gets PhotoV1,
// and the project list gets Projekt2 because Projekt1 is taken.
TEST_F(KVXcompManagerTest, AddedNamesAreOnDisk)
{
    CKVXcompManager::add(16, S(u"PV Dach"));
    EXPECT_EQ(m_files->readFromDisk(u"PvAnlagen", u"PhotoV1"), u"PV Dach");
    CKVXcompManager::add(7, S(u"Projekt B"));
    EXPECT_EQ(m_files->readFromDisk(u"Projekte", u"Projekt2"), u"Projekt B");
}

TEST_F(KVXcompManagerTest, KindsWithoutAListAreRefused)
{
    const std::string vorher = datei();
    // Kinds 14, 15, 17 and 100 have no list. GetListe answers false, and add shows text 3162 and
    // throws.
    for (const unsigned int art : {14u, 15u, 17u, 100u}) {
        SCOPED_TRACE(art);
        TOrbentaListID id = lidLaender;
        EXPECT_FALSE(CKVXcompManager::GetListe(art, id));
        messages().answer(1);
        EXPECT_THROW(CKVXcompManager::add(art, S(u"Niemand")), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 3162u);
        EXPECT_EQ(messages().records().back().location, u"CKVXcompManager::add()");
    }
    EXPECT_EQ(datei(), vorher) << "nothing was added";
}

TEST_F(KVXcompManagerTest, ErrorsOfTheDataProviderPassThrough)
{
    // An empty name is the data provider's assertion (text 0, no context).
    messages().answer(1);
    // Kind 0 with an empty name fails inside the data provider, and the house list stays empty.
    EXPECT_THROW(CKVXcompManager::add(0, S(u"")), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records().back().textId, 0u);
    EXPECT_TRUE(liste(lidHaeuser).empty());
}

TEST_F(KVXcompManagerTest, ComponentNamesOfAProject)
{
    struct Fall
    {
        // The suffix is held by reference. The constants it refers to outlive the table.
        const CKVXString& suffix;
        const char16_t* name;
    };
    const Fall faelle[] = {
        {kstrSuffixHaus, u"Dom_HausX"},  {kstrSuffixWQ, u"Dom_WQX"},
        {kstrSuffixSolar, u"Dom_Solar"}, {kstrSuffixPVA, u"Dom_PVA"},
        {kstrSuffixKuehl, u"Dom_Kuehl"}, {kstrSuffixAbluft, u"Dom_Abluft"},
        {kstrSuffixWPM, u"Dom_WPM"},     {kstrSuffixVDI4650, u"Dom_VDI4650"},
    };
    // Each expected name begins with the base Dom, and the rest comes from the suffix constant.
    for (const Fall& f : faelle)
        EXPECT_EQ(CKVXcompManager::KomponentenName(S(u"Dom"), f.suffix).m_str, f.name);
}

} // namespace

} // namespace KVXcompManager_test
