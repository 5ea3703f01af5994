// SPDX-License-Identifier: GPL-3.0-or-later
#include "provider_fixture.h"

namespace DatenProviderListen_test {

namespace {

using namespace provider_test;

using Names = std::vector<std::u16string>;

// Tests how the data provider builds name lists from a library text and a user database text,
// which the fixture opens together before each test. Each test calls getListe or a related method
// on the shared provider() and compares the names it returns, in order. The library lists its
// places as bare names. The user database lists them under numbered keys. In both, the Klimadaten
// section holds the anz display flags that display-only calls filter on. Most expected lists
// depend on the exact order and flags of these two texts, so adding or reordering an entry changes
// several tests.
const std::u16string kBib = u"[BiboInfo]\n"
                            u"Version=1.00\n"
                            u"[Klimaorte]\n"
                            u"Berlin (D) 10115\n"
                            u"Wien (A) 1010\n"
                            u"Oslo (N)\n"
                            u"Rom (I) 00118\n"
                            u"Ortlos\n"
                            u"[Klimadaten]\n"
                            u"Berlin (D) 10115anz=1\n"
                            u"Wien (A) 1010anz=1\n"
                            u"Oslo (N)anz=1\n"
                            u"Rom (I) 00118anz=1\n"
                            u"Ortlosanz=1\n"
                            u"[Wetterorte]\n"
                            u"Genau (D) 12345\n"
                            u"Bereich (D) 12xxx_Nord\n"
                            u"Kurz (D) 123\n"
                            u"Anders (D) 13xxx\n"
                            u"Weit (D) 1xxxx\n"
                            u"Null (D) 01067\n"
                            u"Ohne (D)\n"
                            u"Strich (D) 32-020\n"
                            u"[Laender]\n"
                            u"1#Deutschland#D\n"
                            u"3#Österreich#A\n"
                            u"20#Norwegen#N\n"
                            u"[Projekte]\n"
                            u"Bibprojekt\n";

// Versteckt has the flag 0 and Ohne Flag has no flag, so both drop out of display-only lists.
// Berlin repeats a library place to show that duplicates are kept. Dänemark, id 18, adds the code
// DK, which no place here carries.
const std::u16string kDat = u"[Klimaorte]\n"
                            u"ort1=Hamburg (D) 20095\n"
                            u"ort2=Berlin (D) 10115\n"
                            u"ort3=Versteckt (D) 12xxx\n"
                            u"ort4=Ohne Flag (D)\n"
                            u"[Klimadaten]\n"
                            u"Hamburg (D) 20095anz=1\n"
                            u"Versteckt (D) 12xxxanz=0\n"
                            u"[Laender]\n"
                            u"land1=18#Dänemark#DK\n";

// Copies the items into a plain vector so EXPECT_EQ can compare and print them.
Names names(const CKVXStringArray& a)
{
    return a.items();
}

class DatenProviderListenTest : public ProviderTest
{
protected:
    // oeffne runs after the base SetUp so that every test starts from exactly these two texts.
    void SetUp() override
    {
        ProviderTest::SetUp();
        oeffne(kDat, kBib);
    }

    // Seeds the output with an entry no expected list contains, so every comparison also checks
    // that getListe clears the array before filling it.
    Names liste(TOrbentaListID id, int withLibrary, const CKVXStringArray* allowed, int displayOnly)
    {
        CKVXStringArray out;
        out.Add(S(u"stale"));
        provider().getListe(out, id, withLibrary, allowed, displayOnly);
        return names(out);
    }
};

// With the library, its entries come first in file order and the user database's follow, so Berlin
// appears twice. The user database has no projects, so it alone gives an empty project list.
TEST_F(DatenProviderListenTest, UserDatabaseAloneOrLibraryFirstWithoutRemovingDuplicates)
{
    EXPECT_EQ(liste(lidKlimaorte, 0, nullptr, 0),
              (Names{u"Hamburg (D) 20095", u"Berlin (D) 10115", u"Versteckt (D) 12xxx", u"Ohne Flag (D)"}));
    EXPECT_EQ(liste(lidKlimaorte, 1, nullptr, 0),
              (Names{u"Berlin (D) 10115", u"Wien (A) 1010", u"Oslo (N)", u"Rom (I) 00118", u"Ortlos",
                     u"Hamburg (D) 20095", u"Berlin (D) 10115", u"Versteckt (D) 12xxx", u"Ohne Flag (D)"}));
    EXPECT_EQ(liste(lidProjekte, 0, nullptr, 1), Names{});
    EXPECT_EQ(liste(lidProjekte, 1, nullptr, 1), Names{u"Bibprojekt"})
        << "only place lists have display flags";
}

// Only places whose anz value is 1 remain.
TEST_F(DatenProviderListenTest, DisplayOnlyKeepsThePlacesWhoseFlagIsOne)
{
    EXPECT_EQ(liste(lidKlimaorte, 1, nullptr, 1),
              (Names{u"Berlin (D) 10115", u"Wien (A) 1010", u"Oslo (N)", u"Rom (I) 00118", u"Ortlos",
                     u"Hamburg (D) 20095", u"Berlin (D) 10115"}))
        << "a flag of 0 or no flag at all hides the place";
    EXPECT_EQ(liste(lidWetterorte, 1, nullptr, 1), Names{}) << "no weather place carries its flag";

    // Saving the display flag for Ohne Flag makes it appear in the next call, so lists follow
    // saved values at once.
    CKVXwert an(true);
    provider().saveWert(S(u"Ohne Flag (D)"), idKlimaortAnzeige, an);
    EXPECT_EQ(liste(lidKlimaorte, 0, nullptr, 1),
              (Names{u"Hamburg (D) 20095", u"Berlin (D) 10115", u"Ohne Flag (D)"}));
}

// Allowed names match entries without regard to case, and both Berlin copies pass. The result
// keeps the entries' own spelling, never the allowed list's.
TEST_F(DatenProviderListenTest, AnAllowedListKeepsItsNamesWithoutRegardToCase)
{
    CKVXStringArray allowed;
    allowed.Add(S(u"berlin (d) 10115"));
    allowed.Add(S(u"WIEN (A) 1010"));
    EXPECT_EQ(liste(lidKlimaorte, 1, &allowed, 1),
              (Names{u"Berlin (D) 10115", u"Wien (A) 1010", u"Berlin (D) 10115"}));
    EXPECT_EQ(liste(lidKlimaorte, 0, &allowed, 0), Names{u"Berlin (D) 10115"});
}

// Each row uses the overload that takes a country code and a first postcode digit. alle keeps
// every country. sonst keeps places whose code is not in the countries list, such as I, or that
// have no code. Oslo has no postcode, so any digit from 0 to 9 drops it.
TEST_F(DatenProviderListenTest, CountryAndDigitFilters)
{
    struct Row
    {
        const char* name;
        TOrbentaListID id;
        const char16_t* country;
        int digit;
        Names expected;
    };
    const Row rows[] = {
        {"all countries",
         lidKlimaorte,
         u"alle",
         10,
         {u"Berlin (D) 10115", u"Wien (A) 1010", u"Oslo (N)", u"Rom (I) 00118", u"Ortlos",
          u"Hamburg (D) 20095", u"Berlin (D) 10115"}},
        {"one country",
         lidKlimaorte,
         u"D",
         10,
         {u"Berlin (D) 10115", u"Hamburg (D) 20095", u"Berlin (D) 10115"}},
        {"other countries: no code of the countries list",
         lidKlimaorte,
         u"sonst",
         10,
         {u"Rom (I) 00118", u"Ortlos"}},
        {"a code no place carries", lidKlimaorte, u"DK", 10, {}},
        {"first digit 1",
         lidKlimaorte,
         u"alle",
         1,
         {u"Berlin (D) 10115", u"Wien (A) 1010", u"Berlin (D) 10115"}},
        {"first digit 0", lidKlimaorte, u"alle", 0, {u"Rom (I) 00118"}},
        {"country and digit", lidKlimaorte, u"D", 2, {u"Hamburg (D) 20095"}},
        {"digit outside 0 to 9 filters nothing", lidKlimaorte, u"A", -1, {u"Wien (A) 1010"}},
        {"not a place list: unchanged", lidProjekte, u"D", 1, {u"Bibprojekt"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKVXStringArray out;
        // The last three arguments mean with library, no allowed list and display only, as in
        // liste. That is why Versteckt and Ohne Flag never appear.
        provider().getListe(out, row.id, S(row.country), row.digit, 1, nullptr, 1);
        EXPECT_EQ(names(out), row.expected);
    }
}

// Weather places filtered by a postcode text. 12345 matches itself and the ranges 12xxx and 1xxxx,
// but not 123 or 13xxx. The prefix 12 gives the same three places. Dashes are ignored on both
// sides, so 12-345 finds 12345 and 32020 finds 32-020.
TEST_F(DatenProviderListenTest, PostcodeFilter)
{
    struct Row
    {
        const char* name;
        const char16_t* postcode;
        Names expected;
    };
    const Row rows[] = {
        {"no postcode: every place",
         u"",
         {u"Genau (D) 12345", u"Bereich (D) 12xxx_Nord", u"Kurz (D) 123", u"Anders (D) 13xxx",
          u"Weit (D) 1xxxx", u"Null (D) 01067", u"Ohne (D)", u"Strich (D) 32-020"}},
        {"the exact code and the ranges that cover it; 123 is too short, 13xxx another range",
         u"12345",
         {u"Genau (D) 12345", u"Bereich (D) 12xxx_Nord", u"Weit (D) 1xxxx"}},
        {"a leading part, and the range 1xxxx that covers it",
         u"12",
         {u"Genau (D) 12345", u"Bereich (D) 12xxx_Nord", u"Weit (D) 1xxxx"}},
        {"another first digit", u"22", {}},
        {"0 filters on the first digit 0", u"0", {u"Null (D) 01067"}},
        {"a letter sets the digit 0 and matches no postcode", u"X1", {}},
        {"a postcode written with its dash finds the place written without",
         u"12-345",
         {u"Genau (D) 12345", u"Bereich (D) 12xxx_Nord", u"Weit (D) 1xxxx"}},
        {"a place written with the dash is found by the digits alone", u"32020", {u"Strich (D) 32-020"}},
        {"and by the postcode written as it is", u"32-020", {u"Strich (D) 32-020"}},
        {"and by a leading part across the dash", u"32-0", {u"Strich (D) 32-020"}},
        {"another code of the same area is not that place", u"32-100", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKVXStringArray out;
        // Display only is off here because no weather place carries a flag, so a display-only call
        // would return nothing.
        provider().getListe(out, lidWetterorte, S(u"alle"), S(row.postcode), 1, nullptr, 0);
        EXPECT_EQ(names(out), row.expected);
    }
}

// addToListe writes to the data file straight away. The fifth place gets the key ort5 after ort1
// to ort4. A first project creates the section [projekte] with projekt1 and is listed at once. An
// empty name reports error 0.
TEST_F(DatenProviderListenTest, AddToListeWritesTheNewEntryAtOnce)
{
    provider().addToListe(lidKlimaorte, S(u"Neu (D) 99999"));
    EXPECT_NE(datText().find(u"ort5=Neu (D) 99999\n"), std::u16string::npos) << platform::toUtf8(datText());
    provider().addToListe(lidProjekte, S(u"Erstes Projekt"));
    EXPECT_NE(datText().find(u"[projekte]\nprojekt1=Erstes Projekt\n"), std::u16string::npos);
    EXPECT_EQ(liste(lidProjekte, 0, nullptr, 0), Names{u"Erstes Projekt"});

    erwarteFehler({0}, [] { provider().addToListe(lidKlimaorte, CKVXString()); });
}

// Three parallel arrays are filled, with the library's countries first and the user database's
// after them. The preset 7 in ids shows that the vector is replaced, not appended to.
TEST_F(DatenProviderListenTest, KlimaLaenderGivesParallelArrays)
{
    CKVXStringArray names;
    std::vector<std::uint32_t> ids{7};
    CKVXStringArray codes;
    provider().getKlimaLaender(names, ids, codes, nullptr);
    EXPECT_EQ(names.items(), (Names{u"Deutschland", u"Österreich", u"Norwegen", u"Dänemark"}));
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 3, 20, 18}));
    EXPECT_EQ(codes.items(), (Names{u"D", u"A", u"N", u"DK"}));

    // Only the leading id of an allowed entry is compared, so its other name and its code X have
    // no effect on the result.
    CKVXStringArray allowed;
    allowed.Add(S(u"3#anders benannt#X"));
    provider().getKlimaLaender(names, ids, codes, &allowed);
    EXPECT_EQ(names.items(), Names{u"Österreich"}) << "countries are allowed by their id";
    EXPECT_EQ(ids, std::vector<std::uint32_t>{3});
    EXPECT_EQ(codes.items(), Names{u"A"});
}

TEST_F(DatenProviderListenTest, AListThatCannotBeReadIsError3112)
{
    // A library whose files are not named cannot read any list.
    CKVXglobApp::get().reset();
    // The fresh initialisation leaves the library without file names before the list is read.
    ASSERT_EQ(InitGlobalModul(resources(), nullptr, 0, 1, 0, 1, 0, 0, 1), 1);
    // The errors come back in the order they were shown, so shown[2] belongs to 3112, and its
    // location must equal text 3412.
    const auto shown = erwarteFehler({3101, 3482, 3112}, [] {
        CKVXStringArray out;
        provider().getListe(out, lidKlimaorte, 1, nullptr, 1);
    });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].location, CKVXString(3412, nullptr).m_str);
}

} // namespace

} // namespace DatenProviderListen_test
