// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "core/testing/KernFakes.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Optionen_test {

namespace {

using testing_support::messages;
using Variant = platform::AutomationVariant;

// Wraps a UTF-16 view in the store's string type, so that the many literal texts in these tests
// stay short at the call site.
CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

// The texts the options take their computed defaults from, set here so that
// the expected values do not depend on the shipped table.
constexpr const char16_t* kKeinOrt = u"<kein Ort>";
constexpr const char16_t* kBerechnet = u"<berechnet>";
constexpr const char16_t* kEigeneHeizung = u"Eigene Heizung";
constexpr const char16_t* kLaender = u"(PL)";
constexpr const char16_t* kVorlagen = u"Vorlagen";
// The expected climate-place default is the text SetUp gives "Teststadt", a blank and the "(bib)"
// suffix; the sun place below instead joins "Sonnenstadt" and "(bib)" with an underscore, and both
// spellings are pinned here.
const std::u16string kStdKlimaOrt = u"Teststadt (bib)";
const std::u16string kStdSonnenOrt = u"Sonnenstadt_(bib)";

// Library contents with two tariff names. The first of them is the expected DefTarif default in
// the option table. Loading stops with an error when no tariff exists (see
// EmptyTariffListStopsLoading), so nearly every test opens its library with at least this section.
const std::u16string kBibTarife = u"[Tarife]\n"
                                  u"Erster Tarif (bib)\n"
                                  u"Zweiter Tarif (bib)\n";

// Program folder with a trailing slash. The ImgDir default is this text, and a relative picture
// folder such as "bilder" is appended to it, giving programmOrdner() + "bilder".
std::u16string programmOrdner()
{
    return platform::programFolder().u16string() + u"/";
}

// The shared library set up as the program does it: the shipped language
// library, a user database and a library in a fresh folder.
class OptionenTest : public ::testing::Test
{
public:
    // Each test starts with a new shared library, then puts fixed texts into the resource table.
    // The texts are set before InitGlobaleTexte runs, so that call works with the test's texts and
    // not with the shipped table.
    void SetUp() override
    {
        // Held in an optional so that TearDown can end the library at a chosen point, before the
        // manager, the environment hook and the temporary folder are destroyed as members.
        m_library.emplace();
        CResManager::setEntry(3310, S(kKeinOrt));
        CResManager::setEntry(5218, S(kBerechnet));
        CResManager::setEntry(3609, S(u"Teststadt"));
        CResManager::setEntry(3622, S(u"Sonnenstadt"));
        CResManager::setEntry(3621, S(u"(bib)"));
        CResManager::setEntry(5352, S(kEigeneHeizung));
        CResManager::setEntry(5510, S(kLaender));
        CResManager::setEntry(5563, S(kVorlagen));
        InitGlobaleTexte();
    }

    // Ends the library explicitly. The member destructors then run in reverse order of
    // declaration, with the folder last.
    void TearDown() override { m_library.reset(); }

    // Writes the two data files under fresh names and opens them in a freshly
    // initialised shared library (naming a file again would merge it into
    // what the store already holds); the data folder is the test's folder.
    void oeffne(std::u16string_view dat, std::u16string_view bib)
    {
        // Each call uses the next file pair: the first gives u1.dat and l1.bib, the second gives
        // u2.dat and l2.bib. Tests that reopen inside a loop therefore never name a file twice.
        ++m_dateien;
        m_dat = "u" + std::to_string(m_dateien) + ".dat";
        m_bib = "l" + std::to_string(m_dateien) + ".bib";
        // Both files are written as UTF-16LE text into the temporary folder, which replaces any
        // earlier file of that name.
        m_dir.write(m_dat, platform::toUtf16le(dat, true));
        m_dir.write(m_bib, platform::toUtf16le(bib, true));
        // Opening goes through the same path as a later reload, so the first load and a reload see
        // the store in the same way.
        nochmalVonDerPlatte();
    }

    // Opens the data files again from disk, as the next program run does.
    void nochmalVonDerPlatte()
    {
        // Restarting the library first drops everything read from earlier files. Only then are the
        // data file, the data folder and the library file set. The data folder set here is what
        // {DataDir} expands to in the placeholder tests.
        m_library->restart();
        IGlobal::SetDatenDatei(pfad(m_dat));
        IGlobal::SetDatenDir(S(m_dir.path().u16string()));
        IGlobal::SetBiboDatei(pfad(m_bib), 0);
    }

    // Full path of a file in the test's temporary folder, in the store's string type.
    CKVXString pfad(const std::string& name) const { return S((m_dir.path() / name).u16string()); }

    // Reads through the manager, not through the option. For the placeholder options this gives
    // the expanded text, whereas GetOption()->GetStringWert() gives the stored text.
    std::u16string text(std::uint16_t id)
    {
        CKVXString value;
        m_manager.GetStringWert(id, value);
        return value.m_str;
    }
    // The manager hands a long back as unsigned 32 bits. The cast to a signed 32-bit value makes
    // GHB's -20 come back as -20 and not as 0xFFFFFFEC. For a list option the manager gives the
    // sum of its numbers, and for WarnVorlauf1 it gives the option combined with its warning flag.
    long lang(std::uint16_t id)
    {
        std::uint32_t value = 0;
        return static_cast<std::int32_t>(m_manager.GetLongWert(id, value));
    }
    // Returns the value the manager gives back. Reading with the wrong type raises a user
    // exception, so only float options may be read here.
    float gleit(std::uint16_t id)
    {
        float value = 0;
        return m_manager.GetFloatWert(id, value);
    }

    // Runs a call that must end with the user exception after exactly these
    // messages; returns what it showed.
    static std::vector<testing_support::ScriptedMessageService::Record>
    erwarteFehler(std::vector<unsigned int> textIds, const std::function<void()>& call)
    {
        // Records from earlier rows or calls stay in the service, so only the messages added after
        // this point are compared.
        const std::size_t before = messages().records().size();
        // Scripts the answer 1 for as many messages as the caller expects, so that the call does
        // not block on a message box.
        messages().answer(1, static_cast<int>(textIds.size()));
        bool threw = false;
        // Only the user exception is caught. Any other exception escapes and fails the test with
        // its own report.
        try {
            call();
        } catch (const platform::UserException&) {
            threw = true;
        }
        // EXPECT, not ASSERT, so that the shown message IDs are still compared when nothing was
        // thrown.
        EXPECT_TRUE(threw) << "no user exception";
        // Takes the records added during the call: from the old size up to the end.
        std::vector<testing_support::ScriptedMessageService::Record> shown(
            messages().records().begin() + static_cast<std::ptrdiff_t>(before), messages().records().end());
        std::vector<unsigned int> ids;
        for (const auto& r : shown)
            ids.push_back(r.textId);
        EXPECT_EQ(ids, textIds);
        // The records are returned so that callers can also check each message's text and
        // location.
        return shown;
    }

    // Temporary folder that holds the data files. It is declared first, so it is destroyed last.
    testing_support::TempDir m_dir;
    std::optional<testing_support::SharedLibrary> m_library;
    // Fake environment. Tests change its document program and user folder directly between rows.
    testing_support::FakeUmgebung m_umgebung;
    // Declared after the environment it points to, so that object already exists when this is
    // built and is destroyed only after it.
    const CSetzeOptionenUmgebung m_installiert{&m_umgebung};
    COptionsManager m_manager;
    // Counter that gives each oeffne call new file names.
    int m_dateien = 0;
    std::string m_dat;
    std::string m_bib;
};

// The option table: ID, key, type and default of every option.
struct Erwartet
{
    // Option ID as the manager looks it up.
    std::uint16_t id;
    // Key under which the option is stored in the [Optionen] section.
    const char16_t* key;
    char typ; // s string, l long, f float
    // Expected default of a long option. It is used only when typ is 'l'.
    long lang;
    // Expected default of a float option. It is used only when typ is 'f'.
    float gleit;
    // Expected stored text of a string option, before any placeholder expansion.
    std::u16string text;
};

// Builds a text row. The long and float fields are zero and are never read for this type.
Erwartet S_(std::uint16_t id, const char16_t* key, std::u16string text)
{
    return {id, key, 's', 0, 0.0f, std::move(text)};
}
// Builds a long row. Colours are written in hex, so 0xFF0000 is the 16711680 that
// BadStoredValuesFallBack expects as the ColorWIV fallback.
Erwartet L_(std::uint16_t id, const char16_t* key, long value)
{
    return {id, key, 'l', value, 0.0f, {}};
}
// Builds a float row. It is compared with EXPECT_FLOAT_EQ, so values such as 0.28f need not be
// exact binary numbers.
Erwartet F_(std::uint16_t id, const char16_t* key, float value)
{
    return {id, key, 'f', 0, value, {}};
}

// Rows are in ID order. Gaps such as 1292 and 1361 are not options, and the error test uses them
// as unknown IDs. The ImgDir row is computed at call time from the program folder. The Classic
// row's 0 is overridden by the caller of pruefeWert.
std::vector<Erwartet> optionTabelle()
{
    return {
        S_(1256, u"ZareriRavi", u""),
        S_(1257, u"VorlagenDir", u"{InstDir}"),
        S_(1258, u"ReportDir", u"{DataDir}"),
        S_(1259, u"ReportApp", u""),
        S_(1260, u"StdErgReport", u""),
        S_(1261, u"DefKlimaort", kStdKlimaOrt),
        S_(1262, u"DefBodenort", kBerechnet),
        S_(1263, u"DefWetterort", kBerechnet),
        L_(1264, u"ReportPrint", 0),
        L_(1265, u"WarnQTemp1", 0),
        L_(1266, u"WarnVorlauf1", 0),
        L_(1267, u"WarnDVundSP", 0),
        L_(1268, u"GeldInEuro", 1),
        S_(1277, u"ZKostenElektrisch", u""),
        S_(1278, u"ZKostenGas", u""),
        S_(1279, u"ZKostenNSpeicher", u""),
        S_(1280, u"ZKostenOel", u""),
        S_(1281, u"ZKostenWP", u""),
        L_(1282, u"ColorQTempU", 0x00FF00),
        L_(1283, u"ColorSTemp", 0x0000FF),
        L_(1284, u"ColorQTempG", 0xFF0000),
        L_(1285, u"ColorBkgndHaus", 0xFFFFFF),
        L_(1286, u"ColorBkgndQuelle", 0xFFFFFF),
        L_(1287, u"ColorHeizBedarf", 0x0000FF),
        L_(1288, u"ColorWaWaBedarf", 0xFF0000),
        L_(1289, u"ColorBkgndWPD", 0xFFFFFF),
        L_(1290, u"ColorStdWWPD", 0x00FF00),
        S_(1291, u"PolysunProg", u""),
        L_(1293, u"GrenzBT", 100),
        S_(1294, u"DefTarif", u"Erster Tarif (bib)"),
        L_(1295, u"SaveReport", 1),
        L_(1296, u"ColorSolarGewinn", 0x00FF00),
        S_(1299, u"ZKostenZET", u""),
        S_(1300, u"NameZET", kEigeneHeizung),
        L_(1301, u"WarnSTuSolar", 0),
        L_(1302, u"GrenzErdT", 25),
        L_(1303, u"GrenzEinT", 60),
        S_(1304, u"DefSonnenort", kStdSonnenOrt),
        S_(1305, u"Wirtschaft", u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#"),
        L_(1306, u"ColorBkgndWIV", 0xFFFFFF),
        L_(1307, u"ColorBkgndBKV", 0xFFFFFF),
        L_(1308, u"ColorWIV", 0xFF0000),
        L_(1309, u"ColorBKV", 0x0000FF),
        L_(1310, u"KVhorizontal", 0),
        S_(1311, u"BKostenDaten", u"0#100#0#85#0#90#0#90#0#100#0#100#"),
        L_(1312, u"ColorBkgndHF", 0x93D9E6),
        L_(1313, u"ColorHFtext", 0),
        L_(1314, u"WPLaufzeit", 2000),
        L_(1328, u"ColorWK", 0x00FF00),
        L_(1329, u"Classic", 0),
        L_(1330, u"UserReport", 0),
        L_(1331, u"WKostenElektrisch", 0),
        L_(1332, u"WKostenGas", 0),
        L_(1333, u"WKostenNSpeicher", 0),
        L_(1334, u"WKostenOel", 0),
        L_(1335, u"WKostenWP", 0),
        L_(1336, u"WKostenZET", 0),
        L_(1339, u"DefKLand", 1),
        S_(1340, u"KLandAnz", kLaender),
        F_(1341, u"PEFaktor", 1.8f),
        L_(1342, u"ExMode", 1),
        S_(1343, u"Vorlage1", u""),
        S_(1344, u"Vorlage2", u""),
        S_(1345, u"Vorlage3", u""),
        L_(1346, u"ColorBKV2", 0xFF0000),
        L_(1347, u"ReportBKO", 15),
        L_(1348, u"AskDS", 1),
        S_(1349, u"ImgDir", programmOrdner()),
        L_(1350, u"AQT", 0),
        S_(1351, u"Vorlage4", u""),
        S_(1352, u"RDF", u"32"),
        S_(1353, u"RDV", u"32"),
        L_(1354, u"RMW", 1),
        L_(1355, u"GSW", 0),
        L_(1356, u"GHB", -20),
        F_(1357, u"CAS", 0.5f),
        F_(1358, u"CAG", 0.2f),
        F_(1359, u"CAO", 0.28f),
        F_(1360, u"IKF", 1.0f),
        L_(1362, u"WarnKeinHeizen", 1),
        F_(1363, u"PEFaktor2", 1.8f),
    };
}

// Compares an option's stored value (before any placeholder expansion) with
// its expected default.
void pruefeWert(const COptionsManager& manager, const Erwartet& row, long classic)
{
    // Puts the ID and the key into every failure message of this row, since the table is checked
    // in a single loop.
    SCOPED_TRACE(testing::Message() << row.id << " " << platform::toUtf8(row.key));
    const COption* option = manager.GetOption(row.id);
    // An ASSERT inside a void helper returns only from this row, so the remaining rows are still
    // checked.
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->GetOptionID(), row.id);
    EXPECT_EQ(option->GetKey().m_str, row.key);
    // Every option in the table is created with save flag 1. OnlyOptionsWithASaveFlagAreWritten
    // shows what flag 0 does.
    EXPECT_EQ(option->GetSaveFlag(), 1);
    switch (row.typ) {
    case 's':
        // The type is asserted before the value is read, because reading a value of the wrong type
        // ends in a user exception and a message, not in a plain mismatch.
        ASSERT_EQ(option->GetVarType(), Variant::Text);
        EXPECT_EQ(option->GetStringWert().m_str, row.text);
        break;
    case 'l':
        ASSERT_EQ(option->GetVarType(), Variant::Int32);
        // Classic (1329) depends on how the options came about. It is 0 right after
        // ErzeugeOptionen and 1 after loading a data file with no options section, so the caller
        // passes the value it expects.
        EXPECT_EQ(option->GetLongWert(), row.id == 1329 ? classic : row.lang);
        break;
    case 'f':
        ASSERT_EQ(option->GetVarType(), Variant::Float32);
        EXPECT_FLOAT_EQ(option->GetFloatWert(), row.gleit);
        break;
    default:
        // Guards against a typo in the typ column of the table.
        FAIL() << "bad type in the expected table";
    }
}

TEST_F(OptionenTest, ErzeugeOptionenCreatesTheTableWithItsDefaults)
{
    oeffne(u"", kBibTarife);
    // Creation alone, with no LoadOptions, so the stored values are the bare defaults and Classic
    // stays 0.
    m_manager.ErzeugeOptionen();
    const std::vector<Erwartet> tabelle = optionTabelle();
    for (const Erwartet& row : tabelle)
        pruefeWert(m_manager, row, 0);

    int vorhanden = 0;
    int texte = 0, longs = 0, floats = 0;
    // The counter is unsigned int, not uint16_t, because a 16-bit counter would wrap to 0 after
    // 0xFFFF and the loop would never end. Scanning all 65536 IDs finds options that are missing
    // from the table.
    for (unsigned int id = 0; id <= 0xFFFF; ++id) {
        const COption* option = m_manager.GetOption(static_cast<std::uint16_t>(id));
        if (!option)
            continue;
        ++vorhanden;
        // A bool adds as 0 or 1, so each counter counts the options of its type.
        texte += option->GetVarType() == Variant::Text;
        longs += option->GetVarType() == Variant::Int32;
        floats += option->GetVarType() == Variant::Float32;
    }
    EXPECT_EQ(vorhanden, static_cast<int>(tabelle.size())) << "an option outside the table";
    EXPECT_EQ(vorhanden, 81);
    EXPECT_EQ(texte, 28);
    EXPECT_EQ(longs, 47);
    EXPECT_EQ(floats, 6);
}

TEST_F(OptionenTest, LoadingWithoutAnyOptionsSectionGivesTheDefaultsAndClassic)
{
    // The data file has a section but no [Optionen]. All options therefore take their defaults,
    // and Classic becomes 1. No message may be shown.
    oeffne(u"[Allgemein]\nName=Tester\n", kBibTarife + u"[Klimaorte]\nIrgendwo (bib)\n");
    m_manager.LoadOptions();
    for (const Erwartet& row : optionTabelle())
        pruefeWert(m_manager, row, 1);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(OptionenTest, TariffDefaultIsTheFirstNameOfTheCombinedList)
{
    // The user's tariff and the library's tariff both exist. The default is the library's, because
    // the combined list starts with its names.
    oeffne(u"[Tarife]\ntarif1=Mein Tarif\n", u"[Tarife]\nBibtarif (bib)\n");
    m_manager.LoadOptions();
    EXPECT_EQ(text(1294), u"Bibtarif (bib)") << "the library's names come first";
}

TEST_F(OptionenTest, TheLibrarysSectionIsASecondLayerOfDefaults)
{
    // The library sets eight options. The data file sets three of them again with other values, so
    // every row below shows which layer won.
    const std::u16string bib = kBibTarife + u"[Optionen]\n"
                                            u"GrenzBT=150\n"
                                            u"ColorWIV=255\n"
                                            u"CAS=0.6\n"
                                            u"ReportDir=/srv/berichte\n"
                                            u"ZKostenGas=0#0#0#0#0#300#0#\n"
                                            u"GrenzErdT=30\n"
                                            u"CAG=0.3\n"
                                            u"RDF=40\n";
    const std::u16string dat = u"[Optionen]\n"
                               u"GrenzErdT=20\n"
                               u"CAG=0.25\n"
                               u"RDF=50\n";
    oeffne(dat, bib);
    m_manager.LoadOptions();
    // Each row checks one option through the fixture's getters. SCOPED_TRACE names the row that
    // failed.
    struct Row
    {
        const char* name;
        std::function<void(OptionenTest&)> check;
    };
    // The ZKostenGas list in the library has 300 as its sixth number and zeros elsewhere, so its
    // long value, the sum, is 300. GrenzEinT is in neither file, so it shows the table's 60.
    const Row rows[] = {
        {"long from the library", [](OptionenTest& t) { EXPECT_EQ(t.lang(1293), 150); }},
        {"colour from the library", [](OptionenTest& t) { EXPECT_EQ(t.lang(1308), 255); }},
        {"float from the library", [](OptionenTest& t) { EXPECT_FLOAT_EQ(t.gleit(1357), 0.6f); }},
        {"text from the library", [](OptionenTest& t) { EXPECT_EQ(t.text(1258), u"/srv/berichte"); }},
        {"list from the library", [](OptionenTest& t) { EXPECT_EQ(t.lang(1278), 300); }},
        {"user database wins for a long", [](OptionenTest& t) { EXPECT_EQ(t.lang(1302), 20); }},
        {"user database wins for a float", [](OptionenTest& t) { EXPECT_FLOAT_EQ(t.gleit(1358), 0.25f); }},
        {"user database wins for a text", [](OptionenTest& t) { EXPECT_EQ(t.text(1352), u"50"); }},
        {"table default when neither holds it", [](OptionenTest& t) { EXPECT_EQ(t.lang(1303), 60); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.check(*this);
    }
}

TEST_F(OptionenTest, SavedOptionsComeBackInTheNextRun)
{
    // The library holds running-cost data of its own, which a stored value
    // that did not come back would leave in its place.
    oeffne(u"",
           kBibTarife + u"[Optionen]\nGrenzBT=150\nBKostenDaten=110#100#52#85#32#95#31#85#70#100#110#100#\n");
    // Values of all three types, list options and a placeholder text are changed before saving.
    // The assertion that follows requires saving to show no message.
    m_manager.LoadOptions();
    m_manager.SetLongWert(1293, 80);
    m_manager.SetLongWert(1312, 0x123456);
    m_manager.SetLongWert(1356, -7);
    m_manager.SetFloatWert(1357, 0.45f);
    m_manager.SetFloatWert(1360, 2.5f);
    m_manager.SetStringWert(1256, S(u"/opt/zareri/bin/zareri"));
    m_manager.SetStringWert(1300, S(u"Kaminofen"));
    m_manager.SetStringWert(1258, S(u"{DataDir}/berichte"));
    // Setting a long on a list option stores a list with the number in sixth place; the row for
    // 1280 expects exactly that text after the reload.
    m_manager.SetLongWert(1280, 420);
    m_manager.SetStringWert(1311, S(u"110.0#100#55.0#85#40.0#95#31.0#85#70.0#100#110.0#100#"));
    m_manager.SaveOptions();
    EXPECT_TRUE(messages().records().empty());

    // The store is reopened from disk and a second manager is built, so nothing can come back from
    // the first manager's memory.
    nochmalVonDerPlatte();
    COptionsManager naechster;
    naechster.LoadOptions();
    struct Row
    {
        const char* name;
        std::uint16_t id;
        std::u16string expected; // the stored value as the option holds it
    };
    // 0x123456 is 1193046 in decimal. Classic comes back as 1 because loading without a section
    // set it, and saving wrote it along with the untouched defaults such as WPLaufzeit 2000.
    const Row rows[] = {
        {"changed long", 1293, u"80"},
        {"colour", 1312, u"1193046"},
        {"negative long", 1356, u"-7"},
        {"classic written as 1", 1329, u"1"},
        {"unchanged default is written too", 1314, u"2000"},
        {"text", 1256, u"/opt/zareri/bin/zareri"},
        {"name", 1300, u"Kaminofen"},
        {"placeholder kept unexpanded", 1258, u"{DataDir}/berichte"},
        {"list", 1280, u"0#0#0#0#0#420#0#"},
        {"running-cost data with their decimal prices", 1311,
         u"110.0#100#55.0#85#40.0#95#31.0#85#70.0#100#110.0#100#"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const COption* option = naechster.GetOption(row.id);
        ASSERT_NE(option, nullptr);
        // Long options are compared as decimal text. All other options are compared by their
        // stored text, which for 1258 keeps the placeholder unexpanded.
        if (option->GetVarType() == Variant::Int32)
            EXPECT_EQ(std::to_string(option->GetLongWert()), platform::toUtf8(row.expected));
        else
            EXPECT_EQ(option->GetStringWert().m_str, row.expected);
    }
    float wert = 0;
    EXPECT_FLOAT_EQ(naechster.GetFloatWert(1357, wert), 0.45f);
    EXPECT_FLOAT_EQ(naechster.GetFloatWert(1360, wert), 2.5f);
    // PEFaktor was never changed, yet it still loads as its 1.8 default.
    EXPECT_FLOAT_EQ(naechster.GetFloatWert(1341, wert), 1.8f);
}

TEST_F(OptionenTest, Placeholders)
{
    oeffne(u"", kBibTarife);
    m_manager.LoadOptions();
    const std::u16string daten = m_dir.path().u16string();
    // {InstDir} in VorlagenDir expands to the program folder plus the templates name set in SetUp,
    // not to the bare program folder.
    const std::u16string vorlagen = programmOrdner() + kVorlagen;
    struct Row
    {
        const char* name;
        std::uint16_t id;
        std::u16string stored;
        std::u16string expected;
    };
    // Expansion happens only when the stored text starts with a placeholder. That placeholder is
    // then replaced wherever it occurs: "{InstDir}|{InstDir}" expands twice, whereas
    // "{DataDir}{UserDir}" keeps {UserDir}. Matching is case-sensitive, and only VorlagenDir,
    // ReportDir, ReportApp and StdErgReport are expanded.
    const Row rows[] = {
        {"program folder and templates", 1257, u"{InstDir}", vorlagen},
        {"program folder with a subfolder", 1257, u"{InstDir}/deutsch", vorlagen + u"/deutsch"},
        {"only at the start", 1257, u"x{InstDir}", u"x{InstDir}"},
        {"every occurrence once at the start", 1257, u"{InstDir}|{InstDir}", vorlagen + u"|" + vorlagen},
        {"data folder", 1258, u"{DataDir}", daten},
        {"data folder with a subfolder", 1258, u"{DataDir}/berichte", daten + u"/berichte"},
        {"user folder", 1258, u"{UserDir}/berichte", u"/home/tester/.config/Muldrex/berichte"},
        {"a later placeholder is no longer at the start", 1260, u"{DataDir}{UserDir}", daten + u"{UserDir}"},
        {"word program", 1259, u"{DocApp}", u"/usr/bin/fakeoffice"},
        {"case matters", 1258, u"{datadir}", u"{datadir}"},
        {"plain path", 1260, u"/srv/vorlage.html", u"/srv/vorlage.html"},
        {"other options are not expanded", 1256, u"{DataDir}", u"{DataDir}"},
        {"nor the picture folder", 1349, u"{InstDir}", u"{InstDir}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the same few options, so no row depends on an earlier one.
        m_manager.SetStringWert(row.id, S(row.stored));
        EXPECT_EQ(text(row.id), row.expected);
        // Expansion only affects reads. The stored text stays as set, and this is what saving
        // writes back.
        EXPECT_EQ(m_manager.GetOption(row.id)->GetStringWert().m_str, row.stored)
            << "the stored value changed";
    }
}

TEST_F(OptionenTest, PlaceholderDefaultsAfterLoading)
{
    oeffne(u"", kBibTarife);
    m_manager.LoadOptions();
    // Freshly loaded defaults already expand: VorlagenDir gives the templates folder and ReportDir
    // gives the data folder set in the fixture.
    EXPECT_EQ(text(1257), programmOrdner() + kVorlagen);
    EXPECT_EQ(text(1258), m_dir.path().u16string());
    EXPECT_EQ(text(1259), u"/usr/bin/fakeoffice") << "empty ReportApp with RMW 1";
}

TEST_F(OptionenTest, EmptyReportAppFollowsRmw)
{
    oeffne(u"", kBibTarife);
    m_manager.LoadOptions();
    struct Row
    {
        const char* name;
        std::u16string reportApp;
        long rmw;
        std::u16string docProgramm;
        std::u16string expected;
    };
    // An empty ReportApp with RMW 1 means the environment's document program, even when that is
    // itself empty. A non-empty ReportApp is used as it is, whatever RMW is.
    const Row rows[] = {
        {"empty with RMW 1 opens in the word processor", u"", 1, u"/usr/bin/fakeoffice",
         u"/usr/bin/fakeoffice"},
        {"empty with RMW 0 stays empty", u"", 0, u"/usr/bin/fakeoffice", u""},
        {"a given program wins", u"/usr/bin/viewer", 1, u"/usr/bin/fakeoffice", u"/usr/bin/viewer"},
        {"no word processor registered", u"", 1, u"", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The environment is changed between rows, and the result follows on the next read. The
        // expansion is therefore computed when the value is read, not when it is set.
        m_umgebung.docProgramm = row.docProgramm;
        m_manager.SetStringWert(1259, S(row.reportApp));
        m_manager.SetLongWert(1354, row.rmw);
        EXPECT_EQ(text(1259), row.expected);
    }
}

TEST_F(OptionenTest, UnresolvablePlaceholdersStayVisible)
{
    oeffne(u"", kBibTarife);
    m_manager.LoadOptions();
    struct Row
    {
        const char* name;
        std::function<void(OptionenTest&)> arrange;
        std::uint16_t id;
        std::u16string stored;
    };
    // Each change is kept for the following rows, since nothing restores it. Every row still reads
    // an option whose placeholder depends only on the thing that row removed.
    const Row rows[] = {
        {"no user folder", [](OptionenTest& t) { t.m_umgebung.benutzerOrdner.clear(); }, 1258,
         u"{UserDir}/berichte"},
        {"no word processor", [](OptionenTest& t) { t.m_umgebung.docProgramm.clear(); }, 1259, u"{DocApp}"},
        {"no data folder", [](OptionenTest&) { IGlobal::SetDatenDir(CKVXString()); }, 1258, u"{DataDir}/x"},
        {"templates folder name missing from the table",
         [](OptionenTest&) { CResManager::setEntry(5563, CKVXString()); }, 1257, u"{InstDir}"},
        {"templates folder name is the table's placeholder",
         [](OptionenTest&) { CResManager::setEntry(5563, S(u"Msg: 5563")); }, 1257, u"{InstDir}/a"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange(*this);
        m_manager.SetStringWert(row.id, S(row.stored));
        // When a placeholder cannot be filled, the stored text is returned as it is, and the
        // assertion after the loop requires that no message was shown.
        EXPECT_EQ(text(row.id), row.stored);
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(OptionenTest, StoredValuesAreCorrectedOnLoading)
{
    struct Row
    {
        const char* name;
        std::u16string line;
        std::uint16_t id;
        std::u16string expected;
    };
    // Only the exact text set in SetUp for no place chosen is replaced: the climate place gets the
    // library default, and the ground and weather places get the computed text. The heating name
    // is trimmed, and when it is empty after trimming it falls back. A picture folder without a
    // leading slash or a drive is put under the program folder.
    const Row rows[] = {
        {"no climate place chosen", u"DefKlimaort=<kein Ort>", 1261, kStdKlimaOrt},
        {"no ground place chosen", u"DefBodenort=<kein Ort>", 1262, kBerechnet},
        {"no weather place chosen", u"DefWetterort=<kein Ort>", 1263, kBerechnet},
        {"a chosen place stays", u"DefKlimaort=Krakau (PL)", 1261, u"Krakau (PL)"},
        {"other letter case is a place name", u"DefKlimaort=<KEIN ORT>", 1261, u"<KEIN ORT>"},
        {"blank heating name", u"NameZET=   ", 1300, kEigeneHeizung},
        {"empty heating name", u"NameZET=", 1300, kEigeneHeizung},
        {"heating name is trimmed", u"NameZET=  Kaminofen\t", 1300, u"Kaminofen"},
        {"relative picture folder", u"ImgDir=bilder", 1349, programmOrdner() + u"bilder"},
        {"picture folder with a drive", u"ImgDir=C:\\Bilder", 1349, u"C:\\Bilder"},
        {"absolute picture folder", u"ImgDir=/srv/bilder", 1349, u"/srv/bilder"},
        {"empty picture folder", u"ImgDir=", 1349, programmOrdner()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new file pair for each row; the same manager reloads and so replaces the previous
        // row's values.
        oeffne(u"[Optionen]\n" + row.line + u"\n", kBibTarife);
        m_manager.LoadOptions();
        EXPECT_EQ(text(row.id), row.expected);
    }
}

TEST_F(OptionenTest, BadStoredValuesFallBack)
{
    struct Row
    {
        const char* name;
        std::u16string datLine;
        std::u16string bibLine;
        std::uint16_t id;
        std::u16string expected; // as text: a long as a decimal, a float with "%g"
    };
    // Longs must be a whole 32-bit integer, with blanks and a sign allowed. Switches accept only 0
    // and 1. Colours must lie in 0 to 0xFFFFFF. Floats must be finite, in range, decimal and
    // written with a point. Lists must hold integers, except that running-cost prices may have
    // decimals. A bad user value falls back to the library and then to the table, but an empty
    // user value goes straight to the table.
    const Row rows[] = {
        {"word for a long", u"GrenzBT=abc", u"", 1293, u"100"},
        {"number with a tail", u"GrenzBT=12abc", u"", 1293, u"100"},
        {"fraction for a long", u"GrenzBT=1.5", u"", 1293, u"100"},
        {"beyond 32 bits", u"GrenzBT=99999999999", u"", 1293, u"100"},
        {"blanks around a number are fine", u"GrenzBT= 7 ", u"", 1293, u"7"},
        {"sign is fine", u"GrenzBT=+120", u"", 1293, u"120"},
        {"negative without a range is fine", u"GHB=-35", u"", 1356, u"-35"},
        {"switch above 1", u"ReportPrint=2", u"", 1264, u"0"},
        {"switch below 0", u"AskDS=-1", u"", 1348, u"1"},
        {"switch 1", u"ReportPrint=1", u"", 1264, u"1"},
        {"switch 0", u"AskDS=0", u"", 1348, u"0"},
        {"colour above white", u"ColorWIV=16777216", u"", 1308, u"16711680"},
        {"negative colour", u"ColorBkgndHF=-1", u"", 1312, u"9689574"},
        {"colour white", u"ColorWIV=16777215", u"", 1308, u"16777215"},
        {"word for a float", u"CAS=abc", u"", 1357, u"0.5"},
        {"decimal comma", u"CAS=0,6", u"", 1357, u"0.5"},
        {"not a number", u"CAS=nan", u"", 1357, u"0.5"},
        {"infinite", u"CAS=inf", u"", 1357, u"0.5"},
        {"beyond a float", u"CAS=1e39", u"", 1357, u"0.5"},
        {"too small for a float", u"CAS=1e-50", u"", 1357, u"0.5"},
        {"hexadecimal", u"CAS=0x1p1", u"", 1357, u"0.5"},
        {"float as written by the program", u"CAS=0.700000", u"", 1357, u"0.7"},
        {"exponent is fine", u"IKF=1.5e0", u"", 1360, u"1.5"},
        {"word for a list", u"ZKostenGas=abc", u"", 1278, u""},
        {"word inside a list", u"ZKostenGas=1#x#3#", u"", 1278, u""},
        {"empty field inside a list", u"ZKostenGas=1##3#", u"", 1278, u""},
        {"single number list", u"ZKostenGas=250", u"", 1278, u"250"},
        {"eight numbers are a list", u"ZKostenGas=1#2#3#4#5#6#7#8#", u"", 1278, u"1#2#3#4#5#6#7#8#"},
        {"a number after the last separator", u"ZKostenGas=0#0#0#0#0#9#7", u"", 1278, u"0#0#0#0#0#9#7"},
        {"broken investment data", u"Wirtschaft=viel", u"", 1305,
         u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#"},
        {"broken running-cost data", u"BKostenDaten=0#100#a#", u"", 1311,
         u"0#100#0#85#0#90#0#90#0#100#0#100#"},
        {"running-cost prices with decimals beat the library's",
         u"BKostenDaten=110.0#100#52.0#85#40.0#95#31.0#85#70.0#100#110.0#100#",
         u"BKostenDaten=110#100#52#85#32#95#31#85#70#100#110#100#", 1311,
         u"110.0#100#52.0#85#40.0#95#31.0#85#70.0#100#110.0#100#"},
        {"a fraction for a running-cost efficiency", u"BKostenDaten=40.0#95.5#", u"", 1311,
         u"0#100#0#85#0#90#0#90#0#100#0#100#"},
        {"a decimal comma in a running-cost price", u"BKostenDaten=40,5#95#", u"", 1311,
         u"0#100#0#85#0#90#0#90#0#100#0#100#"},
        {"a running-cost price that is not a number", u"BKostenDaten=nan#95#", u"", 1311,
         u"0#100#0#85#0#90#0#90#0#100#0#100#"},
        {"a fraction in the investment data", u"Wirtschaft=0.5#30#", u"", 1305,
         u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#"},
        {"bad user value takes the library's", u"GrenzBT=abc", u"GrenzBT=150", 1293, u"150"},
        {"bad float takes the library's", u"CAS=x", u"CAS=0.55", 1357, u"0.55"},
        {"bad list takes the library's", u"ZKostenGas=x", u"ZKostenGas=5", 1278, u"5"},
        {"bad in both files", u"GrenzBT=abc", u"GrenzBT=def", 1293, u"100"},
        {"bad library value alone", u"", u"ColorWIV=-5", 1308, u"16711680"},
        {"empty user value hides the library's", u"GrenzBT=", u"GrenzBT=150", 1293, u"100"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both files are written for every row, even when a line is empty, so the key is missing
        // from that file.
        oeffne(u"[Optionen]\n" + row.datLine + u"\n", kBibTarife + u"[Optionen]\n" + row.bibLine + u"\n");
        m_manager.LoadOptions();
        const COption* option = m_manager.GetOption(row.id);
        ASSERT_NE(option, nullptr);
        // The check follows the type the option actually has after loading. A text expectation for
        // a long is its decimal form, and for a float it is parsed with stof.
        switch (option->GetVarType()) {
        case Variant::Int32:
            EXPECT_EQ(std::to_string(option->GetLongWert()), platform::toUtf8(row.expected));
            break;
        case Variant::Float32:
            EXPECT_FLOAT_EQ(option->GetFloatWert(), std::stof(platform::toUtf8(row.expected)));
            break;
        default:
            EXPECT_EQ(option->GetStringWert().m_str, row.expected);
        }
    }
    // No fallback, however bad the value, may show a message.
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(OptionenTest, AnyContentOfTheOptionsSectionLoadsWithoutMessages)
{
    struct Row
    {
        std::u16string value;
        long grenzBT;           // a long option without a range
        long reportPrint;       // a switch
        float cas;              // a float option
        std::u16string zKosten; // a list option
    };
    // The same value goes into every key. Only "-0" passes as a long, as a float and as a list.
    // 2147483648 is too big for a 32-bit long but still fits a float. The ReportPrint switch stays
    // 0 in every row.
    const Row rows[] = {
        {u"#", 100, 0, 0.5f, u""},
        {u"##########", 100, 0, 0.5f, u""},
        {u"-", 100, 0, 0.5f, u""},
        {u"+", 100, 0, 0.5f, u""},
        {u"\u00FF\u017C#x", 100, 0, 0.5f, u""},
        {u"0x10", 100, 0, 0.5f, u""},
        {u"1e", 100, 0, 0.5f, u""},
        {u".", 100, 0, 0.5f, u""},
        {u"-0", 0, 0, 0.0f, u"-0"},
        {u"--1", 100, 0, 0.5f, u""},
        {u"2147483648", 100, 0, 2147483648.0f, u""},
        {u"-2147483649", 100, 0, -2147483649.0f, u""},
        {u"{DataDir", 100, 0, 0.5f, u""},
        {u"\"quoted\"", 100, 0, 0.5f, u""},
        {std::u16string(5000, u'9'), 100, 0, 0.5f, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::toUtf8(row.value.substr(0, 40)));
        std::u16string dat = u"[Optionen]\n";
        for (const Erwartet& option : optionTabelle())
            dat += std::u16string(option.key) + u"=" + row.value + u"\n";
        oeffne(dat, kBibTarife);
        ASSERT_NO_THROW(m_manager.LoadOptions());
        for (const Erwartet& option : optionTabelle()) {
            // Every option still exists, and reading it with its table type does not throw. So no
            // value in the file changed an option's type.
            ASSERT_TRUE(m_manager.HasOption(option.id));
            std::uint32_t l = 0;
            float f = 0;
            CKVXString s;
            ASSERT_NO_THROW({
                if (option.typ == 'l')
                    m_manager.GetLongWert(option.id, l);
                else if (option.typ == 'f')
                    m_manager.GetFloatWert(option.id, f);
                else
                    m_manager.GetStringWert(option.id, s);
            });
        }
        EXPECT_EQ(lang(1293), row.grenzBT);
        EXPECT_EQ(lang(1264), row.reportPrint);
        EXPECT_FLOAT_EQ(gleit(1357), row.cas);
        EXPECT_EQ(m_manager.GetOption(1278)->GetStringWert().m_str, row.zKosten);
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(OptionenTest, SplitListe)
{
    struct Row
    {
        const char* name;
        std::u16string text;
        COptionsManager::Liste expected;
    };
    // Unlike loading, the split takes the leading number of a field (" 12x" gives 12). A text
    // without a separator is the sixth number, and text after the last separator is dropped when
    // there is one. Missing and out-of-range numbers become 0, whereas INT32_MIN is kept.
    const Row rows[] = {
        {"empty", u"", {0, 0, 0, 0, 0, 0, 0}},
        {"no separator is the sixth number", u"250", {0, 0, 0, 0, 0, 250, 0}},
        {"seven numbers", u"0#0#0#0#0#250#0#", {0, 0, 0, 0, 0, 250, 0}},
        {"eighth is ignored", u"1#2#3#4#5#6#7#8#", {1, 2, 3, 4, 5, 6, 7}},
        {"remainder is ignored", u"5#6", {5, 0, 0, 0, 0, 0, 0}},
        {"fewer numbers", u"1#2#", {1, 2, 0, 0, 0, 0, 0}},
        {"leading number of a field", u" 12x#-3#", {12, -3, 0, 0, 0, 0, 0}},
        {"word without separator", u"abc", {0, 0, 0, 0, 0, 0, 0}},
        // Out of range is none of the numbers: 0, as a missing one.
        {"beyond 32 bits", u"99999999999#-2147483649#-2147483648#", {0, 0, INT32_MIN, 0, 0, 0, 0}},
        {"no hexadecimal", u"0x10#7#", {0, 7, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        COptionsManager::Liste zahlen;
        // All seven slots start at 99, so each expected 0 proves that the split wrote that slot.
        zahlen.fill(99);
        COptionsManager::SplitListe(S(row.text), zahlen);
        EXPECT_EQ(zahlen, row.expected);
    }
}

TEST_F(OptionenTest, ListOptions)
{
    oeffne(u"", kBibTarife);
    m_manager.LoadOptions();
    struct Row
    {
        const char* name;
        std::uint16_t id;
        std::u16string stored;
        long sum;
    };
    // A list option read as a long is the sum of its first seven numbers: 1 to 7 gives 28, and
    // 10+20+30+0+0+5+1 gives 66.
    const Row rows[] = {
        {"empty counts 0", 1277, u"", 0},
        {"bare number is the sixth", 1278, u"250", 250},
        {"eight numbers sum the first seven", 1279, u"1#2#3#4#5#6#7#8#", 28},
        {"seven numbers", 1299, u"10#20#30#0#0#5#1#", 66},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_manager.SetStringWert(row.id, S(row.stored));
        EXPECT_EQ(lang(row.id), row.sum);
    }

    // Writing a long to a list option stores a seven-number list with the value in sixth place.
    // The option stays text, and its long read gives the value back as the sum.
    m_manager.SetLongWert(1281, 120);
    EXPECT_EQ(m_manager.GetOption(1281)->GetStringWert().m_str, u"0#0#0#0#0#120#0#");
    EXPECT_EQ(m_manager.GetOption(1281)->GetVarType(), Variant::Text);
    EXPECT_EQ(lang(1281), 120);
    m_manager.SetLongWert(1299, -4);
    EXPECT_EQ(m_manager.GetOption(1299)->GetStringWert().m_str, u"0#0#0#0#0#-4#0#");
}

TEST_F(OptionenTest, WarnOnceMap)
{
    oeffne(u"[Optionen]\nWarnVorlauf1=1\n", kBibTarife);
    m_manager.LoadOptions();
    // Flags start at 1, so a switched-on warning shows.
    EXPECT_EQ(m_manager.GetWarnung(1266), 1) << "a flag that was never set warns";
    EXPECT_EQ(lang(1266), 1);

    // The house model shows its warning and switches it off for this run.
    m_manager.SetWarnung(1266, 0);
    EXPECT_EQ(m_manager.GetWarnung(1266), 0);
    EXPECT_EQ(lang(1266), 0);
    EXPECT_EQ(m_manager.GetOption(1266)->GetLongWert(), 1) << "the option itself stays on";
    EXPECT_EQ(lang(1266), 0);

    // The flag of WarnKeinHeizen is stored, but its long read ignores it.
    m_manager.SetWarnung(1362, 0);
    EXPECT_EQ(lang(1362), 1) << "only 1266 is combined with its flag";

    // Sets every flag back to 1, including those of options whose reads ignore the flag.
    m_manager.ResetWarnungen();
    EXPECT_EQ(m_manager.GetWarnung(1266), 1);
    EXPECT_EQ(m_manager.GetWarnung(1362), 1);
    EXPECT_EQ(lang(1266), 1);

    m_manager.SetLongWert(1266, 0);
    EXPECT_EQ(lang(1266), 0) << "switched off, the flag does not matter";
    // The long read gives 1 for any value but 0, so 5 reads as 1.
    m_manager.SetLongWert(1266, 5);
    EXPECT_EQ(lang(1266), 1) << "any value but 0 switches it on";

    m_manager.SetWarnung(1266, 0);
    // Reloading does not reset the flags, so the cleared flag still hides the warning.
    m_manager.LoadOptions();
    EXPECT_EQ(lang(1266), 0) << "the map is not part of the stored options";
}

TEST_F(OptionenTest, GettersSettersAndTypes)
{
    oeffne(u"", kBibTarife);
    m_manager.LoadOptions();

    // GetWert hands back the option's variant as it is: typed, and for texts stored without
    // expansion.
    EXPECT_EQ(m_manager.GetWert(1293).type, Variant::Int32);
    EXPECT_EQ(m_manager.GetWert(1341).type, Variant::Float32);
    EXPECT_EQ(m_manager.GetWert(1257).type, Variant::Text);
    EXPECT_EQ(m_manager.GetWert(1257).text, u"{InstDir}") << "the variant itself is not expanded";

    std::uint32_t colour = 0;
    // The typed getters return the value and also write it into the out parameter, and the test
    // checks both.
    EXPECT_EQ(m_manager.GetColorOption(1312, colour), 0x93D9E6u);
    EXPECT_EQ(colour, 0x93D9E6u);
    int ghb = 0;
    EXPECT_EQ(m_manager.GetIntOption(1356, ghb), -20);
    EXPECT_EQ(ghb, -20);
    unsigned int grenze = 0;
    EXPECT_EQ(m_manager.GetUIntOption(1293, grenze), 100u);
    m_manager.SetLongOption(1293, 90);
    EXPECT_EQ(lang(1293), 90);
    std::uint32_t raw = 0;
    // GHB's -20 read raw as unsigned 32 bits gives 0xFFFFFFEC.
    EXPECT_EQ(m_manager.GetLongWert(1356, raw), 0xFFFFFFECu) << "a negative long read as unsigned";

    // A setter of another type changes the option's type.
    m_manager.SetLongWert(1352, 40);
    EXPECT_EQ(m_manager.GetWert(1352).type, Variant::Int32);
    EXPECT_EQ(lang(1352), 40);
    m_manager.SetStringWert(1293, S(u"tief"));
    EXPECT_EQ(text(1293), u"tief");

    // An ID outside the table changes nothing and says nothing.
    m_manager.SetStringWert(1999, S(u"x"));
    m_manager.SetLongWert(1999, 1);
    m_manager.SetFloatWert(1999, 1.0f);
    EXPECT_FALSE(m_manager.HasOption(1999));
    EXPECT_EQ(m_manager.GetOption(1999), nullptr);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(OptionenTest, UnknownIdsAndWrongTypesAreErrors)
{
    oeffne(u"", kBibTarife);
    m_manager.LoadOptions();
    struct Row
    {
        const char* name;
        std::function<void(COptionsManager&)> call;
        unsigned int textId;
        std::u16string text;
        std::u16string location;
    };
    // An unknown ID gives a message with text ID 0, whose text names the ID, and no location. A
    // getter of the wrong type gives 3439 with the COption getter as location. Adding an option
    // with an empty key gives 3105, located in the constructor for that type.
    const Row rows[] = {
        {"string of an unknown ID",
         [](COptionsManager& m) {
             CKVXString s;
             m.GetStringWert(1999, s);
         },
         0, u"Nie znaleziono opcji 1999!", u""},
        {"long of an unknown ID",
         [](COptionsManager& m) {
             std::uint32_t v;
             m.GetLongWert(1292, v);
         },
         0, u"Nie znaleziono opcji 1292!", u""},
        {"float of an unknown ID",
         [](COptionsManager& m) {
             float v;
             m.GetFloatWert(1361, v);
         },
         0, u"Nie znaleziono opcji 1361!", u""},
        {"variant of an unknown ID", [](COptionsManager& m) { m.GetWert(0); }, 0, u"Nie znaleziono opcji 0!",
         u""},
        {"float of a long option",
         [](COptionsManager& m) {
             float v;
             m.GetFloatWert(1293, v);
         },
         3439, u"Błędny typ zmiennej wariantowej\n(COption::GetFloatWert)", u"COption::GetFloatWert"},
        {"long of a text option",
         [](COptionsManager& m) {
             std::uint32_t v;
             m.GetLongWert(1352, v);
         },
         3439, u"Błędny typ zmiennej wariantowej\n(COption::GetLongWert)", u"COption::GetLongWert"},
        {"text of a float option",
         [](COptionsManager& m) {
             CKVXString s;
             m.GetStringWert(1341, s);
         },
         3439, u"Błędny typ zmiennej wariantowej\n(COption::GetStringWert)", u"COption::GetStringWert"},
        {"empty key of a long", [](COptionsManager& m) { m.AddLongOption(2000, CKVXString(), 0, 1); }, 3105,
         u"Brak wymaganych danych lub dane są błędne\n(COption::COption(l))", u"COption::COption(l)"},
        {"empty key of a text", [](COptionsManager& m) { m.AddStringOption(2000, CKVXString(), S(u"a"), 1); },
         3105, u"Brak wymaganych danych lub dane są błędne\n(COption::COption(s))", u"COption::COption(s)"},
        {"empty key of a float", [](COptionsManager& m) { m.AddFloatOption(2000, CKVXString(), 1.0f, 1); },
         3105, u"Brak wymaganych danych lub dane są błędne\n(COption::COption(f))", u"COption::COption(f)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each call must throw the user exception after exactly one message with the row's text
        // ID.
        const auto shown = erwarteFehler({row.textId}, [&] { row.call(m_manager); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, row.text);
        EXPECT_EQ(shown[0].location, row.location);
    }
    // None of the failing adds left option 2000 behind.
    EXPECT_FALSE(m_manager.HasOption(2000));
}

TEST_F(OptionenTest, EmptyTariffListStopsLoading)
{
    oeffne(u"", u"[Klimaorte]\nIrgendwo (bib)\n");
    // Without tariffs, creating the options shows three messages, the first located in
    // ErzeugeOptionen, and then throws the user exception out of LoadOptions.
    const auto shown = erwarteFehler({4282, 3438, 3437}, [&] { m_manager.LoadOptions(); });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].location, u"COptionsManager::ErzeugeOptionen");
    EXPECT_EQ(shown[1].location, u"");
    EXPECT_EQ(shown[2].location, u"");
    // Creation stopped before GrenzBT was made.
    EXPECT_FALSE(m_manager.HasOption(1293)) << "creation stopped";
}

TEST_F(OptionenTest, SavingReportsAFailureWithoutThrowing)
{
    oeffne(u"", kBibTarife);
    m_manager.LoadOptions();
    m_manager.SetStringWert(1256, S(u"zwei\nZeilen"));
    // Another program changed the data file: the store refuses to write over it.
    m_dir.write(m_dat, platform::toUtf16le(u"[Optionen]\nfremd=1\n", true));
    // The store reports the refused write, which says that the changes were
    // not saved; nothing on the way up adds a message.
    messages().answer(1);
    // The failure comes back as false, not as an exception, after exactly the store's single
    // message.
    EXPECT_FALSE(m_manager.SaveOptions());
    EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7011});
}

TEST_F(OptionenTest, OnlyOptionsWithASaveFlagAreWritten)
{
    oeffne(u"", kBibTarife);
    // Options are added straight after opening, without loading, and only the one with save flag 1
    // may reach the file.
    m_manager.AddLongOption(2001, S(u"Gespeichert"), 7, 1);
    m_manager.AddLongOption(2002, S(u"Fluechtig"), 8, 0);
    m_manager.SaveOptions();
    nochmalVonDerPlatte();
    // -1 is the default ReadIniLong returns for a missing key, so -1 means the key was not
    // written.
    EXPECT_EQ(IGlobal::ReadIniLong(kstrOptionen, S(u"Gespeichert"), -1), 7);
    EXPECT_EQ(IGlobal::ReadIniLong(kstrOptionen, S(u"Fluechtig"), -1), -1);
}

TEST_F(OptionenTest, ResetOption)
{
    oeffne(u"[Optionen]\nGrenzBT=120\nGrenzEinT=70\n", kBibTarife + u"[Optionen]\nGrenzBT=150\n");
    m_manager.LoadOptions();
    EXPECT_EQ(lang(1293), 120);

    // Resetting removes the user's value, and the value is read again from the library.
    m_manager.ResetOption(1293, 1);
    EXPECT_EQ(lang(1293), 150) << "the library's value shows through";

    // Neither file holds the key any more: the value in memory stays.
    m_manager.SetLongWert(1303, 33);
    // With no stored value in either file, the value in memory is kept.
    m_manager.ResetOption(1303, 1);
    EXPECT_EQ(lang(1303), 33);

    nochmalVonDerPlatte();
    // After the reload GrenzBT reads as the library's 150, so the user's 120 is gone from the data
    // file. GrenzEinT is missing in both files.
    EXPECT_EQ(IGlobal::ReadIniLong(kstrOptionen, S(u"GrenzBT"), -1), 150) << "deleted from the file";
    EXPECT_EQ(IGlobal::ReadIniLong(kstrOptionen, S(u"GrenzEinT"), -1), -1);

    // Resetting an unknown ID does nothing and shows no message.
    m_manager.ResetOption(1999, 1);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(OptionenTest, DesktopEnvironmentUsesTheConfigurationFolder)
{
    // The test relies on the test main setting this variable, so a missing variable fails here and
    // not later.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr) << "the test main sets it";
    CDesktopUmgebung desktop;
    // The real desktop environment puts the user folder in a fixed subfolder of the configuration
    // folder that the variable names.
    EXPECT_EQ(desktop.GetBenutzerOrdner().m_str, platform::fromUtf8(config) + u"/Muldrex");
}

} // namespace

} // namespace Optionen_test
