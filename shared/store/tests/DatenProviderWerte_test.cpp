// SPDX-License-Identifier: GPL-3.0-or-later
#include "provider_fixture.h"

#include <cmath>

namespace DatenProviderWerte_test {

namespace {

using namespace provider_test;

// Tests how the data provider reads and saves single values by identifier, and the country,
// cooling, solar, collector and postcode helpers built on them. The fixture opens the library and
// user database texts below before each test. Many tests then add entries with
// IGlobal::WriteIniString, and getWert is expected to see them on its next call. getWert returns a
// CKVXwert whose variant type depends on the identifier. saveWert is expected to clear the changed
// mark when the store accepts the value. The library supplies country ids, including 40, which
// lies outside 1 to 37, plus cooling entries for Danish places and the library soil record
// Sand_(Bib).
const std::u16string kBib = u"[BiboInfo]\n"
                            u"Version=1.00\n"
                            u"[Laender]\n"
                            u"1#Deutschland#D\n"
                            u"3#Österreich#A\n"
                            u"7#Finnland#FIN\n"
                            u"18#Dänemark#DK\n"
                            u"19#Schweden#S\n"
                            u"20#Norwegen#N\n"
                            u"40#Atlantis#ATL\n"
                            u"[Klimadaten]\n"
                            u"Bibort (D)=-1.5#0.5#4#9#14#17#19#18#14#9#4#0.5\n"
                            u"Kopenhagen (DK)wort=Kopenhagen Wetter\n"
                            u"[Kuehldaten]\n"
                            u"Aarhus (DK)=20.5#400#3.66#\n"
                            u"Odense (DK)=20.5#400#3.66\n"
                            u"Kopenhagen Wetter=21#500#6.1#\n"
                            u"[Sand_(Bib)]\n"
                            u"Wärmeleitzahl=2.4\n";

// The user database adds country 41 with the code XXX, so country lookups must search both files.
const std::u16string kDat = u"[Laender]\n"
                            u"land1=41#Nirgendland#XXX\n";

class DatenProviderWerteTest : public ProviderTest
{
protected:
    void SetUp() override
    {
        ProviderTest::SetUp();
        oeffne(kDat, kBib);
    }
};

// Equal within 1e-5 for floats (read from short decimal texts), exactly otherwise.
::testing::AssertionResult gleich(const CKVXVariant& actual, const CKVXVariant& expected)
{
    // Types are compared first, so an int 4 and an unsigned 25 only match expectations of the same
    // kind.
    if (actual.GetKVXType() != expected.GetKVXType())
        return ::testing::AssertionFailure()
               << "type " << actual.GetKVXType() << ", expected " << expected.GetKVXType();
    // Floats read back from texts such as 0.42 may differ in the last bits, hence the 1e-5
    // tolerance.
    if (actual.GetKVXType() == dtFloat && std::fabs(actual.GetFloatVal() - expected.GetFloatVal()) <= 1e-5f)
        return ::testing::AssertionSuccess();
    if (actual.GetKVXType() != dtFloat && actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << platform::toUtf8(actual.toString(0).m_str) << ", expected "
                                         << platform::toUtf8(expected.toString(0).m_str);
}

// One identifier's case: getWert gets record, after the test has written text under section and
// key. expected also fixes the variant type getWert must return.
struct WertRow
{
    const char* name;
    std::uint16_t id;
    const char16_t* record;
    const char16_t* section; // where the data file holds it
    const char16_t* key;
    const char16_t* text;
    CKVXVariant expected;
};

// Place values share sections such as Klimadaten under the place name, with a suffix such as nat,
// anz or wort for single values. Material, collector and project values sit in a section named
// after the record. Flags read as true only for 1, as the 689 row with 2 shows.
const WertRow kWertRows[] = {
    {"48 sunshine hours", 48, u"Ort (D)", u"Sonnendaten", u"Ort (D)", u"100#120", CKVXVariant(u"100#120")},
    {"54 collector data", 54, u"Koll", u"Koll", u"daten", u"0.8#3.5#", CKVXVariant(u"0.8#3.5#")},
    {"195 norm outdoor temperature", 195, u"Ort (D)", u"Klimadaten", u"Ort (D)nat", u"-14.5",
     CKVXVariant(-14.5f)},
    {"207 air temperatures", 207, u"Ort (D)", u"Klimadaten", u"Ort (D)", u"1#2#3", CKVXVariant(u"1#2#3")},
    {"210 weather days", 210, u"Ort (D)", u"Wetterdaten", u"Ort (D)", u"4#5", CKVXVariant(u"4#5")},
    {"243 cooling data", 243, u"Ort (D)", u"Kuehldaten", u"Ort (D)", u"20#300#3#", CKVXVariant(u"20#300#3#")},
    {"253 wlf", 253, u"Ort (D)", u"Klimadaten", u"Ort (D)wlf", u"1.5", CKVXVariant(1.5f)},
    {"254 snk", 254, u"Ort (D)", u"Klimadaten", u"Ort (D)snk", u"2.5", CKVXVariant(2.5f)},
    {"257 cooling months", 257, u"Ort (D)", u"Kuehlmonate", u"Ort (D)", u"0#0#1", CKVXVariant(u"0#0#1")},
    {"261 medium index", 261, u"Quelle", u"Quelle", u"QuellMediumIdx", u"4", CKVXVariant(4)},
    {"262 conductivity of a soil", 262, u"Lehm", u"Lehm", u"Wärmeleitzahl", u"1.75", CKVXVariant(1.75f)},
    {"263 conductivity of a pipe", 263, u"PE", u"PE", u"WärmeleitAbs", u"0.42", CKVXVariant(0.42f)},
    {"264 specific heat", 264, u"Lehm", u"Lehm", u"SpezWärme", u"2.25", CKVXVariant(2.25f)},
    {"265 density", 265, u"Lehm", u"Lehm", u"Dichte", u"1800", CKVXVariant(1800.0f)},
    {"291 antifreeze concentration", 291, u"Glykol", u"Glykol", u"FSMKonz", u"25", CKVXVariant(25u)},
    {"295 first source", 295, u"Kombi", u"Kombi", u"KQuelle1", u"Sonde A", CKVXVariant(u"Sonde A")},
    {"299 soil temperatures", 299, u"Ort (D)", u"Bodendaten", u"Ort (D)", u"8#9", CKVXVariant(u"8#9")},
    {"355 second source", 355, u"Kombi", u"Kombi", u"KQuelle2", u"Sonde B", CKVXVariant(u"Sonde B")},
    {"457 house of a project", 457, u"Projekt X", u"Projekt X", u"Haus", u"Haus X", CKVXVariant(u"Haus X")},
    {"459 heat source of a project", 459, u"Projekt X", u"Projekt X", u"WQuelle", u"Kombi",
     CKVXVariant(u"Kombi")},
    {"523 manager of a project", 523, u"Projekt X", u"Projekt X", u"WPMan", u"Manager",
     CKVXVariant(u"Manager")},
    {"687 climate place shown", 687, u"Ort (D)", u"Klimadaten", u"Ort (D)anz", u"1", CKVXVariant(true)},
    {"688 weather place shown", 688, u"Ort (D)", u"Wetterdaten", u"Ort (D)anz", u"1", CKVXVariant(true)},
    {"689 soil place: 2 is not shown", 689, u"Ort (D)", u"Bodendaten", u"Ort (D)anz", u"2",
     CKVXVariant(false)},
    {"690 sunshine place shown", 690, u"Ort (D)", u"Sonnendaten", u"Ort (D)anz", u"1", CKVXVariant(true)},
    {"691 weather place", 691, u"Ort (D)", u"Klimadaten", u"Ort (D)wort", u"W (D)", CKVXVariant(u"W (D)")},
    {"692 soil place", 692, u"Ort (D)", u"Klimadaten", u"Ort (D)bort", u"B (D)", CKVXVariant(u"B (D)")},
    {"693 sunshine place", 693, u"Ort (D)", u"Klimadaten", u"Ort (D)sort", u"S (D)", CKVXVariant(u"S (D)")},
    {"1401 module data", 1401, u"Modul", u"Modul", u"datenpv", u"950#12#", CKVXVariant(u"950#12#")},
};

TEST_F(DatenProviderWerteTest, EachValueIsReadFromItsOwnSectionAndKey)
{
    // All rows are written before any read, so each read also shows that its value is not taken
    // from another row's key in a shared section.
    for (const WertRow& row : kWertRows)
        IGlobal::WriteIniString(S(row.section), S(row.key), S(row.text), 0);
    for (const WertRow& row : kWertRows) {
        SCOPED_TRACE(row.name);
        const CKVXwert w = provider().getWert(S(row.record), static_cast<TOrbentaDatenID>(row.id));
        EXPECT_TRUE(gleich(w, row.expected));
        // A freshly read value is never marked changed.
        EXPECT_FALSE(w.changed());
    }
    // 492 and 493 follow the project's heat source to the combined source.
    EXPECT_EQ(provider().getWert(S(u"Projekt X"), static_cast<TOrbentaDatenID>(492)).GetStringVal().m_str,
              u"Sonde A");
    EXPECT_EQ(provider().getWert(S(u"Projekt X"), static_cast<TOrbentaDatenID>(493)).GetStringVal().m_str,
              u"Sonde B");
}

// Defaults when neither text holds the value: -12 for the norm outdoor temperature, false for the
// display flag, 2.85 for conductivity and an empty string for the temperatures.
TEST_F(DatenProviderWerteTest, AValueInNeitherFileIsItsDefault)
{
    EXPECT_TRUE(gleich(provider().getWert(S(u"Fremd (D)"), idNAT), CKVXVariant(-12.0f)));
    EXPECT_TRUE(gleich(provider().getWert(S(u"Fremd (D)"), idKlimaortAnzeige), CKVXVariant(false)));
    EXPECT_TRUE(gleich(provider().getWert(S(u"Fremd"), idWaermeleitzahl), CKVXVariant(2.85f)));
    EXPECT_TRUE(gleich(provider().getWert(S(u"Fremd (D)"), idKlimaTemperaturen), CKVXVariant(u"")));
}

TEST_F(DatenProviderWerteTest, ValuesAreReadAnewOnEveryCall)
{
    const CKVXwert fromLibrary = provider().getWert(S(u"Bibort (D)"), idKlimaTemperaturen);
    EXPECT_EQ(fromLibrary.GetStringVal().m_str, u"-1.5#0.5#4#9#14#17#19#18#14#9#4#0.5");

    // The edited copy starts from the library value, and assigning the new text marks it changed.
    CKVXwert edited(fromLibrary);
    edited = CKVXString(u"1#2#3#4#5#6#7#8#9#10#11#12");
    provider().saveWert(S(u"Bibort (D)"), idKlimaTemperaturen, edited);
    EXPECT_FALSE(edited.changed());
    EXPECT_EQ(provider().getWert(S(u"Bibort (D)"), idKlimaTemperaturen).GetStringVal().m_str,
              u"1#2#3#4#5#6#7#8#9#10#11#12");
    // A library value, once saved, goes into the user database under a lower-cased section and
    // key, and from then on it is read in place of the library's.
    EXPECT_NE(datText().find(u"[klimadaten]\nbibort (d)=1#2#3#4#5#6#7#8#9#10#11#12\n"), std::u16string::npos)
        << "written to disk at once: " << platform::toUtf8(datText());
}

TEST_F(DatenProviderWerteTest, SaveWertWritesTheAcceptedValuesToTheirPlace)
{
    struct Row
    {
        const char* name;
        std::uint16_t id;
        const char16_t* section;
        const char16_t* key;
        CKVXVariant value;
        const char16_t* text;
    };
    // Floats are written with six decimals and booleans as 1 or 0. Reading back gives the saved
    // variant again.
    const Row rows[] = {
        {"48", 48, u"Sonnendaten", u"Neu (D)", CKVXVariant(u"1#2"), u"1#2"},
        {"195", 195, u"Klimadaten", u"Neu (D)nat", CKVXVariant(-16.0f), u"-16.000000"},
        {"207", 207, u"Klimadaten", u"Neu (D)", CKVXVariant(u"3#4"), u"3#4"},
        {"210", 210, u"Wetterdaten", u"Neu (D)", CKVXVariant(u"5#6"), u"5#6"},
        {"243", 243, u"Kuehldaten", u"Neu (D)", CKVXVariant(u"20#1#2#"), u"20#1#2#"},
        {"253", 253, u"Klimadaten", u"Neu (D)wlf", CKVXVariant(0.5f), u"0.500000"},
        {"254", 254, u"Klimadaten", u"Neu (D)snk", CKVXVariant(0.25f), u"0.250000"},
        {"257", 257, u"Kuehlmonate", u"Neu (D)", CKVXVariant(u"7"), u"7"},
        {"262", 262, u"Neu (D)", u"Wärmeleitzahl", CKVXVariant(2.5f), u"2.500000"},
        {"264", 264, u"Neu (D)", u"SpezWärme", CKVXVariant(2.0f), u"2.000000"},
        {"265", 265, u"Neu (D)", u"Dichte", CKVXVariant(1900.0f), u"1900.000000"},
        {"299", 299, u"Bodendaten", u"Neu (D)", CKVXVariant(u"8#9"), u"8#9"},
        {"687", 687, u"Klimadaten", u"Neu (D)anz", CKVXVariant(true), u"1"},
        {"688", 688, u"Wetterdaten", u"Neu (D)anz", CKVXVariant(true), u"1"},
        {"689", 689, u"Bodendaten", u"Neu (D)anz", CKVXVariant(false), u"0"},
        {"690", 690, u"Sonnendaten", u"Neu (D)anz", CKVXVariant(true), u"1"},
        {"691", 691, u"Klimadaten", u"Neu (D)wort", CKVXVariant(u"W"), u"W"},
        {"692", 692, u"Klimadaten", u"Neu (D)bort", CKVXVariant(u"B"), u"B"},
        {"693", 693, u"Klimadaten", u"Neu (D)sort", CKVXVariant(u"S"), u"S"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto id = static_cast<TOrbentaDatenID>(row.id);
        // The value is taken from getWert and then assigned, so saveWert receives it marked
        // changed, and w.changed() afterwards shows whether it was accepted.
        CKVXwert w = provider().getWert(S(u"Neu (D)"), id);
        w = row.value;
        provider().saveWert(S(u"Neu (D)"), id, w);
        EXPECT_FALSE(w.changed());
        EXPECT_EQ(lies(row.section, row.key), row.text);
        EXPECT_TRUE(gleich(provider().getWert(S(u"Neu (D)"), id), row.value));
    }
}

TEST_F(DatenProviderWerteTest, UnsupportedIdentifiersAreError3162)
{
    struct Row
    {
        const char* name;
        std::function<void()> call;
        const char16_t* location;
    };
    // getWert rejects the record value idNormwaermeBedarf. saveWert also rejects 54 and 492, which
    // getWert can read. Each call reports 3162 once, with the method's name as its location.
    const Row rows[] = {
        {"getWert of a record value", [] { provider().getWert(S(u"Haus"), idNormwaermeBedarf); },
         u"CKVXdatenProvider::getWert"},
        {"saveWert of a collector's data",
         [] {
             CKVXwert w(u"0.8#3.5#");
             provider().saveWert(S(u"Koll"), iddaten, w);
         },
         u"CKVXdatenProvider::saveWert"},
        {"saveWert of a project's first source",
         [] {
             CKVXwert w(u"Sonde");
             provider().saveWert(S(u"Projekt"), static_cast<TOrbentaDatenID>(492), w);
         },
         u"CKVXdatenProvider::saveWert"},
        {"saveWert of a record value",
         [] {
             CKVXwert w(1.0f);
             provider().saveWert(S(u"Haus"), idNormwaermeBedarf, w);
         },
         u"CKVXdatenProvider::saveWert"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto shown = erwarteFehler({3162}, row.call);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].location, row.location);
    }
}

TEST_F(DatenProviderWerteTest, ASaveWertTheStoreRefusesStaysUnsaved)
{
    // Sand_(Bib) exists only in the library. The user database refuses the save, w stays changed,
    // the library value is still read, and nothing about the record reaches the data file.
    CKVXwert w = provider().getWert(S(u"Sand_(Bib)"), idWaermeleitzahl);
    EXPECT_NEAR(w.GetFloatVal(), 2.4f, 1e-6);
    w = 3.0f;
    provider().saveWert(S(u"Sand_(Bib)"), idWaermeleitzahl, w);
    EXPECT_TRUE(w.changed()) << "a library record cannot be changed in the user database";
    EXPECT_NEAR(provider().getWert(S(u"Sand_(Bib)"), idWaermeleitzahl).GetFloatVal(), 2.4f, 1e-6);
    EXPECT_EQ(datText().find(u"sand_(bib)"), std::u16string::npos);
}

TEST_F(DatenProviderWerteTest, CountryCodes)
{
    struct IdRow
    {
        const char* name;
        std::uint32_t id;
        const char16_t* code;
    };
    // 99 gives alle, 0 gives sonst, and listed ids give their code from either file, including 40
    // and 41. An id in neither list gives an empty string.
    const IdRow idRows[] = {
        {"all countries", 99, u"alle"},
        {"other countries", 0, u"sonst"},
        {"listed", 3, u"A"},
        {"listed in the user database", 41, u"XXX"},
        {"listed outside 1 to 37", 40, u"ATL"},
        {"not listed", 5, u""},
    };
    for (const IdRow& row : idRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(provider().getLandKuerzel(row.id).m_str, row.code);
    }

    struct PlaceRow
    {
        const char* name;
        const char16_t* place;
        const char16_t* code;
    };
    // A place is matched by the code in its parentheses. Grenze names both DK and D and is
    // expected to give D. A code outside the countries list, or no code at all, gives sonst.
    const PlaceRow placeRows[] = {
        {"Austria", u"Wien (A) 1010", u"A"},
        {"Denmark, not Germany", u"Aarhus (DK)", u"DK"},
        {"the first listed code wins", u"Grenze (DK) (D)", u"D"},
        {"no listed code", u"Tallinn (EST)", u"sonst"},
        {"no code at all", u"Ortlos", u"sonst"},
    };
    for (const PlaceRow& row : placeRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(provider().getLandKuerzel(S(row.place)).m_str, row.code);
    }
}

TEST_F(DatenProviderWerteTest, CountryMembership)
{
    struct Row
    {
        const char* name;
        const char16_t* place;
        std::uint32_t id;
        bool expected;
    };
    // 0 and 99 match none of the listed countries, yet 0 is expected to match a place coded XXX,
    // the user database's country 41.
    const Row rows[] = {
        {"Austria is 3", u"Wien (A)", 3, true},
        {"Austria is not 1", u"Wien (A)", 1, false},
        {"other countries (0) never match", u"Wien (A)", 0, false},
        {"all countries (99) never match", u"Wien (A)", 99, false},
        {"a place without a listed code is in no country", u"Ortlos", 1, false},
        {"0 for a place without a listed code", u"Ortlos", 0, false},
        {"an id outside 1 to 37 matches a place whose listed code is XXX", u"Nirgends (XXX)", 0, true},
        {"Norway by id 20", u"Oslo (N)", 20, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(provider().isInThisCountry(S(row.place), row.id), row.expected);
    }

    struct NordicRow
    {
        const char* name;
        const char16_t* place;
        bool expected;
    };
    // N, DK, FIN and S count as Nordic, while A, the unlisted EST and a place without a code do
    // not. Every row, including the unknown ones, is expected to count as a cooling country.
    const NordicRow nordic[] = {
        {"Norway", u"Oslo (N)", true},
        {"Denmark", u"Aarhus (DK)", true},
        {"Finland", u"Helsinki (FIN)", true},
        {"Sweden", u"Malmö (S)", true},
        {"Austria", u"Wien (A)", false},
        {"Estonia is not in the countries list", u"Tallinn (EST)", false},
        {"no code", u"Ortlos", false},
    };
    for (const NordicRow& row : nordic) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(provider().isNordicCountry(S(row.place)), row.expected);
        EXPECT_TRUE(provider().isCoolingCountry(S(row.place)));
    }
}

TEST_F(DatenProviderWerteTest, CoolingSites)
{
    struct Row
    {
        const char* name;
        const char16_t* place;
        const char16_t* site;
    };
    // A and D map to fixed library site names. A listed code outside that table comes back as
    // itself, and a place without a known code gives sonst.
    const Row rows[] = {
        {"Austria", u"Wien (A)", u"StandardK_(A)_(Bib)"},
        {"Germany", u"Berlin (D) 10115", u"StandardK_(D)_(Bib)"},
        {"no known code", u"Ortlos", u"sonst"},
        {"a listed code outside the fixed table", u"Stadt (ATL)", u"ATL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(provider().getKuehlortLand(S(row.place)).m_str, row.site);
    }

    float tempC = 0.0f;
    unsigned int stunden = 0;
    provider().getKuehlDaten(S(u"Wien (A)"), tempC, stunden);
    EXPECT_NEAR(tempC, 27.6f, 1e-6);
    EXPECT_EQ(stunden, 968u);
    float monate[12];
    // The months are preset to 5 so that the loop can see all twelve overwritten with 0 when the
    // call returns false.
    std::fill(std::begin(monate), std::end(monate), 5.0f);
    EXPECT_FALSE(provider().getKuehlMonatsdaten(S(u"Wien (A)"), monate));
    for (const float m : monate)
        EXPECT_EQ(m, 0.0f);
    // (968 / (27.6 - 18)) / (968 / (27.6 - 18)) = 1; 500 hours times that.
    EXPECT_NEAR(provider().getKuehlKorrekturStandort(S(u"Wien (A)")), 1.0f, 1e-6);
    EXPECT_NEAR(provider().getJahresKuehlStunden(S(u"Wien (A)")), 500.0f, 1e-3);
}

TEST_F(DatenProviderWerteTest, SolarFactors)
{
    // The weather data computed from the climate data carry the name of text 5218.
    IGlobal::WriteIniString(S(u"Kuehldaten"), CKVXString(5218, nullptr), S(u"22#600#4.575#"), 0);
    // Danish places take the third field of a Kuehldaten entry divided by 3.05. The entry is found
    // under the place itself, under its linked weather place from wort, or under the computed
    // entry named by text 5218. Places outside Denmark get 1.
    struct Row
    {
        const char* name;
        const char16_t* place;
        float expected;
    };
    // Tolerance 1e-5: single-precision quotients of short decimals.
    const Row rows[] = {
        {"three fields with their separators: 3.66 / 3.05", u"Aarhus (DK)", 1.2f},
        {"from the linked weather place: 6.1 / 3.05", u"Kopenhagen (DK)", 2.0f},
        {"from the computed weather data: 4.575 / 3.05", u"Roskilde (DK)", 1.5f},
        {"not Danish", u"Wien (A)", 1.0f},
        {"not Danish, without data", u"Ortlos", 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float factor = 0.0f;
        provider().getSolarDaten(S(row.place), factor);
        EXPECT_NEAR(factor, row.expected, 1e-5);
    }
    float pv = 0.0f;
    // A PV factor of exactly 1 is expected even for Danish Aarhus, which has solar data.
    provider().getPvDaten(S(u"Aarhus (DK)"), pv);
    EXPECT_EQ(pv, 1.0f);
}

TEST_F(DatenProviderWerteTest, MalformedSolarEntriesAreErrors)
{
    // A Danish entry whose solar value lacks its separator, is no number or is
    // not positive is wrong data, not a silent factor.
    IGlobal::WriteIniString(S(u"Kuehldaten"), S(u"Vejle (DK)"), S(u"20#400#abc#"), 0);
    IGlobal::WriteIniString(S(u"Kuehldaten"), S(u"Horsens (DK)"), S(u"20#400#0#"), 0);
    IGlobal::WriteIniString(S(u"Kuehldaten"), S(u"Ribe (DK)"), S(u"20#400#0x10#"), 0);
    IGlobal::WriteIniString(S(u"Kuehldaten"), S(u"Skive (DK)"), S(u"20#400#inf#"), 0);
    IGlobal::WriteIniString(S(u"Kuehldaten"), S(u"Struer (DK)"), S(u"20#400#1e39#"), 0);
    // Odense comes from the library but lacks the trailing separator, so it fails like the written
    // entries. Each place reports 3105 and then 3122, and the first location names the place.
    for (const char16_t* place :
         {u"Odense (DK)", u"Vejle (DK)", u"Horsens (DK)", u"Ribe (DK)", u"Skive (DK)", u"Struer (DK)"}) {
        SCOPED_TRACE(platform::toUtf8(place));
        float factor = 0.0f;
        const auto shown = erwarteFehler({3105, 3122}, [&] { provider().getSolarDaten(S(place), factor); });
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NE(shown[0].location.find(place), std::u16string::npos);
    }
}

TEST_F(DatenProviderWerteTest, SolarFactorWithoutAnyData)
{
    float factor = 0.0f;
    // Grenze names D as well as DK and gets 1 without any data.
    provider().getSolarDaten(S(u"Grenze (D) (DK)"), factor);
    EXPECT_EQ(factor, 1.0f) << "a German place needs no data";

    // Esbjerg has no entry of its own and the computed entry is absent here, so it reports 3105
    // with a location from text 6285 and then 3122.
    const auto shown =
        erwarteFehler({3105, 3122}, [&] { provider().getSolarDaten(S(u"Esbjerg (DK)"), factor); });
    ASSERT_EQ(shown.size(), 2u);
    CKVXString location;
    location.Format(6285u, S(u"Esbjerg (DK)"), CKVXString(5218, nullptr));
    EXPECT_EQ(shown[0].location, location.m_str) << "the place and the weather place it fell back on";
    EXPECT_NE(shown[0].location.find(u"Esbjerg (DK)"), std::u16string::npos);
    EXPECT_EQ(shown[1].location, u"KVXdatenProvider::SolarDaten");
}

TEST_F(DatenProviderWerteTest, CollectorData)
{
    struct Row
    {
        const char* name;
        const char16_t* text;
        float first;
        float second;
    };
    // For collectors a missing last separator is accepted. Empty fields, hexadecimal, nan,
    // infinities and values beyond a float all read as 0.
    const Row rows[] = {
        {"two fields with separators", u"0.8#3.5#", 0.8f, 3.5f},
        {"last separator missing", u"0.8#3.5", 0.8f, 3.5f},
        {"empty first field", u"#3.5#", 0.0f, 3.5f},
        {"empty second field", u"0.75#", 0.75f, 0.0f},
        {"no hexadecimal, no nan", u"0x10#nan#", 0.0f, 0.0f},
        {"beyond a float, infinity", u"1e39#-inf#", 0.0f, 0.0f},
    };
    // Tolerance 1e-6: the fields are read as written.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IGlobal::WriteIniString(S(u"Koll"), S(u"daten"), S(row.text), 0);
        structKollDaten daten;
        daten.fPvErtragKWhProKWp = 9.0f;
        daten.uiPvWert = 9;
        provider().getKollektorDaten(S(u"Koll"), daten);
        EXPECT_NEAR(daten.fKollWert1, row.first, 1e-6);
        EXPECT_NEAR(daten.fKollWert2, row.second, 1e-6);
        // The PV fields were preset to 9 and come back as 0, so the whole record is reset before
        // it is filled.
        EXPECT_EQ(daten.fPvErtragKWhProKWp, 0.0f);
        EXPECT_EQ(daten.uiPvWert, 0u);
    }

    struct ErrorRow
    {
        const char* name;
        const char16_t* collector;
        const char16_t* text;
        unsigned int first;
        unsigned int locationText; // formatted with the name; 0: no location
    };
    // With a single field, 3105 is reported with text 6422. With no entry, 3105 is reported with
    // text 6421, and both locations are formatted with the name. An empty name reports 3582 with
    // an empty location.
    const ErrorRow errors[] = {
        {"no separator", u"Koll E", u"0.8", 3105, 6422},
        {"no data", u"Koll F", nullptr, 3105, 6421},
        {"no name", u"", nullptr, 3582, 0},
    };
    for (const ErrorRow& row : errors) {
        SCOPED_TRACE(row.name);
        // Koll F and the empty name have nothing written, so no data exists for them.
        if (row.text)
            IGlobal::WriteIniString(S(row.collector), S(u"daten"), S(row.text), 0);
        structKollDaten daten;
        daten.fKollWert1 = 7.0f;
        const auto shown =
            erwarteFehler({row.first, 3122}, [&] { provider().getKollektorDaten(S(row.collector), daten); });
        ASSERT_EQ(shown.size(), 2u);
        CKVXString location;
        if (row.locationText != 0)
            location.Format(row.locationText, S(row.collector));
        EXPECT_EQ(shown[0].location, location.m_str);
        EXPECT_EQ(shown[1].location, u"KVXdatenProvider::KollektorDaten");
        EXPECT_EQ(daten.fKollWert1, 0.0f) << "the record is cleared first";
    }
}

TEST_F(DatenProviderWerteTest, ModuleData)
{
    struct Row
    {
        const char* name;
        const char16_t* text;
        float ertrag;
        std::uint32_t wert;
    };
    // For modules a single field is accepted, and the count is read as unsigned 32 bits, so -1 and
    // 4294967296 both give 0.
    const Row rows[] = {
        {"two fields with separators", u"950#12#", 950.0f, 12},
        {"one field without separator", u"950", 950.0f, 0},
        {"empty first field", u"#12", 0.0f, 12},
        {"decimals", u"950.5#7", 950.5f, 7},
        {"no hexadecimal; a negative count is none", u"0x10#-1#", 0.0f, 0},
        {"beyond a float and 32 bits", u"1e39#4294967296#", 0.0f, 0},
    };
    // Tolerance 1e-4: yields of hundreds of kWh per kWp in single precision.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IGlobal::WriteIniString(S(u"Modul"), S(u"datenpv"), S(row.text), 0);
        structKollDaten daten;
        daten.fKollWert1 = 9.0f;
        provider().getKollektorDatenPv(S(u"Modul"), daten);
        EXPECT_NEAR(daten.fPvErtragKWhProKWp, row.ertrag, 1e-4);
        EXPECT_EQ(daten.uiPvWert, row.wert);
        // The collector field preset to 9 is cleared, so this reader resets the whole record too.
        EXPECT_EQ(daten.fKollWert1, 0.0f);
    }

    structKollDaten daten;
    auto shown =
        erwarteFehler({3105, 3122}, [&] { provider().getKollektorDatenPv(S(u"Ohne Daten"), daten); });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].location, u"KVXdatenProvider::KollektorDatenPv");
    // An empty module name reports 6520 instead of the 3105 reported for a missing entry, but both
    // are followed by 3122 with the same location.
    shown = erwarteFehler({6520, 3122}, [&] { provider().getKollektorDatenPv(CKVXString(), daten); });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].location, u"KVXdatenProvider::KollektorDatenPv");
}

TEST_F(DatenProviderWerteTest, PostcodeOfAPlace)
{
    struct Row
    {
        const char* name;
        const char16_t* place;
        bool found;
        const char16_t* postcode;
    };
    // The postcode starts at the first digit and ends at a blank, an underscore or the end of the
    // text, and range letters such as xxx are kept. Without any digit the call returns false and
    // empties the preset output.
    const Row rows[] = {
        {"blank, digits, underscore, district", u"Berlin 10115_Mitte", true, u"10115"},
        {"a range up to a blank", u"Ort (D) 12xxx Nord", true, u"12xxx"},
        {"digits to the end", u"Wien (A) 1010", true, u"1010"},
        {"no digit", u"Hamburg (D)", false, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKVXString postcode(u"alt");
        EXPECT_EQ(provider().getPLZvonOrt(S(row.place), postcode), row.found);
        EXPECT_EQ(postcode.m_str, row.postcode);
    }
}

TEST(StructKollDatenTest, FourFieldsOfFourBytesAllZero)
{
    // The record is expected to be four fields of four bytes each, and default construction sets
    // every field to zero.
    static_assert(sizeof(structKollDaten) == 16);
    const structKollDaten daten;
    EXPECT_EQ(daten.fKollWert1, 0.0f);
    EXPECT_EQ(daten.fKollWert2, 0.0f);
    EXPECT_EQ(daten.fPvErtragKWhProKWp, 0.0f);
    EXPECT_EQ(daten.uiPvWert, 0u);
}

} // namespace

} // namespace DatenProviderWerte_test
