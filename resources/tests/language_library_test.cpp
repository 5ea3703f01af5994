// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped language library: its version, and the form and fixed entries of
// its text table, which other code uses as constants.
#include "platform/os/file_version.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "shared/values/KVXString.h"
#include "shared/values/ResManager.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace language_library_test {

namespace {

// The path is built once, on the first call, and kept in a function-local static, so every test
// here reads the same file in the program folder.
const std::filesystem::path& libraryFile()
{
    static const auto file = platform::programFolder() / "muldrexrespol.so";
    return file;
}

TEST(LanguageLibrary, VersionIsReadWithoutLoading)
{
    // readFileVersion reads the version record from the file on disk; the library is not opened
    // for this check.
    const auto version = platform::readFileVersion(libraryFile());
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->number(), 30020u);
    EXPECT_EQ(version->product, (std::array<std::uint16_t, 4>{3, 0, 0, 0}));
    bool described = false;
    // The OR over all string entries passes if any one pair is exactly this key with this value;
    // the order of the entries and any other entries do not matter.
    for (const auto& [key, value] : version->strings)
        described |= key == "FileDescription" && value == "Ressource-DLL for Muldrex";
    EXPECT_TRUE(described);
}

TEST(LanguageLibrary, TextTableHasItsFileForm)
{
    const auto lib = platform::ResourceLibrary::open(libraryFile());
    ASSERT_NE(lib, nullptr);
    // The text table is the resource of type "LNG" with id 2319; the format test below reads the
    // same resource.
    const auto data = lib->find("LNG", 2319);
    ASSERT_TRUE(data.has_value());
    // The raw bytes must begin with a UTF-16LE byte order mark and have an even length; after
    // decoding, substr(1) drops the mark, so the text starts at the first entry's id.
    ASSERT_TRUE(platform::startsWithUtf16leMark(*data));
    ASSERT_EQ(data->size() % 2, 0u);
    const std::u16string text = platform::fromUtf16le(*data).substr(1);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), u"\r\n") << "the last line ends with CR LF too";
    EXPECT_EQ(text.find(u'\0'), std::u16string::npos);

    std::set<unsigned> ids;
    std::size_t start = 0;
    // Every line must read "digits##body" and end in CR LF; because the last line ends with CR LF
    // too, find never fails inside the loop and start lands exactly on text.size() after the last
    // line.
    while (start < text.size()) {
        const std::size_t end = text.find(u"\r\n", start);
        ASSERT_NE(end, std::u16string::npos);
        const std::u16string line = text.substr(start, end - start);
        const std::size_t sep = line.find(u"##");
        ASSERT_NE(sep, std::u16string::npos) << platform::toUtf8(line);
        ASSERT_GT(sep, 0u) << platform::toUtf8(line);
        unsigned id = 0;
        // The id is built digit by digit: "3147##..." gives ((3*10+1)*10+4)*10+7 = 3147. sep > 0
        // ensures at least one digit.
        for (std::size_t i = 0; i < sep; ++i) {
            ASSERT_TRUE(line[i] >= u'0' && line[i] <= u'9') << platform::toUtf8(line);
            id = id * 10 + (line[i] - u'0');
        }
        // set::insert returns false for an id already seen, so a duplicate entry fails here.
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
        // The system's texts, and from 7001 on texts of our own.
        EXPECT_TRUE((id >= 3001 && id <= 6592) || (id >= 7001 && id <= 8999)) << id;
        // The line has already been split at CR LF, so any CR, LF or tab still in it is a raw
        // control character inside the entry.
        EXPECT_EQ(line.find_first_of(u"\r\n\t"), std::u16string::npos) << "id " << id;
        start = end + 2;
    }
    // A table with 300 or fewer distinct ids fails, even when every line has the right form.
    EXPECT_GT(ids.size(), 300u);
}

class ShippedTexts : public ::testing::Test
{
protected:
    // The table is built anew for each test; m_library points into m_texts and is valid only until
    // TearDown resets it.
    void SetUp() override
    {
        m_texts.emplace();
        m_library = &m_texts->library();
    }
    void TearDown() override { m_texts.reset(); }
    std::optional<testing_support::ShippedTexts> m_texts;
    const platform::ResourceLibrary* m_library = nullptr;
};

TEST_F(ShippedTexts, FixedEntries)
{
    // Each pair is an id and its exact expected text; getLangText takes a 16-bit id, so the id is
    // cast.
    const std::pair<unsigned, const char16_t*> fixed[] = {
        {3147, u"tempreport.htm"},
        {3353, u"%.0f"},
        {3354, u"%.1f"},
        {3355, u"%.2f"},
        {3357, u"%f"},
        {3358, u"%i"},
        {3359, u"%u"},
        {3360, u"_(%i)"},
        {3364, u"(%s)"},
        {3367, u"%lu"},
        {3368, u"%li"},
        {3540, u"%s%i.htm"},
        {3612, u"demo_heat_pump"},
        {3614, u"Kolektor testowy"},
        {3621, u"(bib)"},
        {3695, u"%hu"},
        {4221, u"Muldrex"},
        {4222, u"Muldrex - symulacyjny program dla pomp ciepła Ostrevik"},
        {4239, u"muldrexpol.ini"},
        {4244, u"muldrexpol.dat"},
        {4246, u"muldrexpol.bib"},
        {4247, u"muldrexpol.chm"},
        {5354, u"(%s)"},
        {5510, u"(PL)"},
        {5688, u"manual.pdf"},
        {3444, u"Sty"},
        {3455, u"Gru"},
        {3194, u"Solanka/woda"},
        {3197, u"Bezpośrednie odparowanie"},
        {6557, u"Utwórz raport"},
        {3162, u"Nieprawidłowa stała wyboru"},
        {3105, u"Brak wymaganych danych lub dane są błędne"},
        {3688, u"<img src=\"file://%s\" alt=\"logo firmy\">"},
        {5803, u"<div>%u</div>"},
    };
    for (const auto& [id, text] : fixed)
        EXPECT_EQ(CResManager::getLangText(static_cast<std::uint16_t>(id)).m_str, text) << "id " << id;
}

TEST_F(ShippedTexts, EscapesBecomeLineBreaks)
{
    CKVXString s;
    // The file-form test forbids raw CR or LF inside an entry, so the CR LF expected here must
    // come from LoadStringW turning an escape into a line break.
    ASSERT_TRUE(s.LoadStringW(3297));
    EXPECT_EQ(s.m_str, u"Projektu '%s'\r\nnie można zainicjować!");
}

TEST_F(ShippedTexts, EveryFormatTextFormatsWithoutMarkers)
{
    // Each table text is formatted with arguments that fit its placeholders;
    // a misspelt placeholder in the data would show a marker.
    const auto data = m_library->find("LNG", 2319);
    const std::u16string text = platform::fromUtf16le(*data);
    // Starting at 1 skips the byte order mark. This loop does no checks of its own and relies on
    // the form that TextTableHasItsFileForm verifies.
    std::size_t start = 1;
    while (start < text.size()) {
        const std::size_t end = text.find(u"\r\n", start);
        const std::u16string line = text.substr(start, end - start);
        start = end + 2;
        const std::u16string body = line.substr(line.find(u"##") + 2);
        std::vector<platform::FormatArg> args;
        bool isFormat = true;
        // "%%" is a literal percent: p moves onto the second "%" and the scan goes on. Flags,
        // width, precision and length letters are skipped, and each "*" adds the int 1 for its
        // width or precision. For example, "%*d" gives {1, 7} and "%5.2f" gives {1.5}.
        for (std::size_t p = body.find(u'%'); p != std::u16string::npos; p = body.find(u'%', p + 1)) {
            std::size_t q = p + 1;
            if (q < body.size() && body[q] == u'%') {
                p = q;
                continue;
            }
            while (q < body.size() &&
                   std::u16string_view(u"+-#0 .*123456789lh").find(body[q]) != std::u16string::npos) {
                if (body[q] == u'*')
                    args.emplace_back(1);
                ++q;
            }
            // A label such as "udział w %" is not a format.
            if (q >= body.size() ||
                std::u16string_view(u"diuxXcsfp").find(body[q]) == std::u16string_view::npos) {
                isFormat = false;
                break;
            }
            // The sample argument follows the conversion letter: the string "x" for s, 1.5 for f,
            // and 7 for d, i, u, x, X, c and p.
            switch (body[q]) {
            case u's':
                args.emplace_back(u"x");
                break;
            case u'f':
                args.emplace_back(1.5);
                break;
            default:
                args.emplace_back(7);
            }
        }
        if (!isFormat)
            continue;
        const std::u16string out = platform::formatText(body, args);
        // A "%!" in the output is taken as the marker of a placeholder that did not fit its
        // argument, and fails the line.
        EXPECT_EQ(out.find(u"%!"), std::u16string::npos)
            << platform::toUtf8(line) << " -> " << platform::toUtf8(out);
    }
}

// A soil name carries a word of the table when the word stands in it after
// the name's first character (a horizontal collector's page reads the soil
// moisture and the library's fixed extraction entries that way).
bool traegtWort(const std::u16string& name, unsigned id)
{
    // Searching from index 1 ignores a word at the very start of the name, and an empty table text
    // never matches.
    const std::u16string& wort = CResManager::getLangText(static_cast<std::uint16_t>(id)).m_str;
    return !wort.empty() && name.find(wort, 1) != std::u16string::npos;
}

enum class Feuchte
{
    keine,
    trocken,
    feucht,
    nass
};

// The moisture that the first layer's soil name gives: dry words first, then
// saturated ones, any other moisture word meaning normally moist.
Feuchte feuchteAusName(const std::u16string& name)
{
    // The order decides mixed names: a name holding both a dry word and a moist word is reported
    // as trocken.
    if (traegtWort(name, 3618) || traegtWort(name, 4472))
        return Feuchte::trocken;
    if (traegtWort(name, 3615) || traegtWort(name, 4474))
        return Feuchte::nass;
    if (traegtWort(name, 3613) || traegtWort(name, 4473))
        return Feuchte::feucht;
    return Feuchte::keine;
}

std::vector<std::u16string> gelieferteBodenarten()
{
    // Empty lines and lines starting with "#" are skipped. std::exchange returns true only once,
    // so the first remaining line is dropped as the header. Each name is the text before the first
    // ";", so "Piasek suchy;..." gives "Piasek suchy".
    std::ifstream datei(MULDREX_SOIL_SOURCE);
    std::vector<std::u16string> namen;
    std::string zeile;
    bool kopf = true;
    while (std::getline(datei, zeile)) {
        if (zeile.empty() || zeile.front() == '#')
            continue;
        if (std::exchange(kopf, false))
            continue;
        namen.push_back(platform::fromUtf8(zeile.substr(0, zeile.find(';'))));
    }
    return namen;
}

TEST_F(ShippedTexts, TheShippedSoilNamesGiveTheirMoistureThroughTheTableWords)
{
    const std::vector<std::u16string> namen = gelieferteBodenarten();
    ASSERT_FALSE(namen.empty()) << MULDREX_SOIL_SOURCE;
    const std::map<std::u16string, Feuchte> erwartet = {
        {u"Żwir (przeciętnie wilgotny)", Feuchte::feucht},
        {u"Żwir suchy", Feuchte::trocken},
        {u"Żwir nasycony wodą", Feuchte::nass},
        {u"Piasek suchy", Feuchte::trocken},
        {u"Piasek nasycony wodą", Feuchte::nass},
        {u"Glina i pył suche", Feuchte::trocken},
        {u"Glina i pył nasycone wodą", Feuchte::nass},
    };
    for (const auto& [name, feuchte] : erwartet)
        EXPECT_NE(std::find(namen.begin(), namen.end(), name), namen.end())
            << platform::toUtf8(name) << " is a shipped soil type";
    // A shipped name missing from erwartet must give no moisture at all, so a moisture word added
    // to any other name fails the test.
    for (const std::u16string& name : namen) {
        const auto it = erwartet.find(name);
        EXPECT_EQ(feuchteAusName(name), it == erwartet.end() ? Feuchte::keine : it->second)
            << platform::toUtf8(name);
    }
    // The default soil type of a new layer is the first shipped one.
    EXPECT_EQ(CResManager::getLangText(3620).m_str, namen.front());
}

TEST_F(ShippedTexts, ExtractionEntriesPerAreaAreToldFromThosePerMetre)
{
    struct Fall
    {
        const char* was;
        std::u16string name;
        bool proFlaeche;
        bool proMeter;
    };
    // 4481 should match only the per-area entry and 4480 both entries; the last case shows that a
    // unit at index 0 is ignored by the search from index 1.
    const Fall faelle[] = {
        {"probe entry", u"_Sonda gruntowa z 50 W/m", false, true},
        {"collector entry", u"_Kolektor gruntowy z 25 W/m²", true, true},
        {"plain soil", u"Piasek suchy", false, false},
        {"unit at the very start", u"W/m² kolektora", false, false},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(traegtWort(fall.name, 4481), fall.proFlaeche) << fall.was;
        EXPECT_EQ(traegtWort(fall.name, 4480), fall.proMeter) << fall.was;
    }
}

TEST_F(ShippedTexts, TheStringTableHoldsTheModelListBetweenItsBounds)
{
    // The names must be distinct and each must carry "(bib)"; the name loaded for 4147 must not be
    // among them.
    const std::vector<std::u16string> namen = testing_support::modellListe();
    ASSERT_FALSE(namen.empty());
    EXPECT_EQ(std::set<std::u16string>(namen.begin(), namen.end()).size(), namen.size()) << "no name twice";
    for (const std::u16string& name : namen)
        EXPECT_NE(name.find(u"(bib)"), std::u16string::npos)
            << platform::toUtf8(name) << " is a library name";
    CKVXString eigene;
    EXPECT_TRUE(eigene.LoadStringW(4147)) << "the user's own heat pump has a name";
    EXPECT_EQ(std::find(namen.begin(), namen.end(), eigene.m_str), namen.end());
}

TEST_F(ShippedTexts, TheStringTableHoldsTheProgramsOwnEntries)
{
    CKVXString titel;
    // Ids 128 and 129 are loaded through LoadStringMFC rather than LoadStringW.
    ASSERT_TRUE(titel.LoadStringMFC(128));
    EXPECT_EQ(titel.m_str, u"Ostrevik Heat Pump Simulation Software Muldrex");
    CKVXString vorlage;
    ASSERT_TRUE(vorlage.LoadStringMFC(129));
    EXPECT_EQ(vorlage.m_str,
              u"\nMuldrex\nMuldrex\nFile type Muldrex data (*.jqx)\n.JQX\nMuldrex.Document\nMuldrex Document")
        << "seven fields, separated by line feeds";
}

} // namespace
} // namespace language_library_test
