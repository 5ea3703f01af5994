// SPDX-License-Identifier: GPL-3.0-or-later
// The report templates of the language library and the project report's
// template in the program folder: their form, the tokens each one carries,
// and that they are HTML a browser reads without repair.
#include "platform/os/paths.h"
#include "platform/os/report_template.h"
#include "platform/os/text.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#ifdef MULDREX_HAVE_LIBXML2
#include <libxml/HTMLparser.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace report_templates_test {

namespace {

using Tokens = std::multiset<std::string>;

// The report plug-in's token table, read from the source that holds it:
// token -> id, without the placeholder.
const std::map<std::string, int>& TokenTabelle()
{
    // Built once, on the first call, from the source file named by MULDREX_REPORT_TOKEN_SOURCE. If
    // that file cannot be opened, the text is empty and so is the table, and every "is in the
    // token table" check then fails.
    static const std::map<std::string, int> tabelle = [] {
        std::ifstream datei(MULDREX_REPORT_TOKEN_SOURCE);
        const std::string text((std::istreambuf_iterator<char>(datei)), {});
        std::map<std::string, int> t;
        // Group 1 is the whole ten-character token and group 2 its decimal id. An entry such as
        // {u"#KVX_TAGX#", 12} would give TAGX the id 12. A token with other than four upper-case
        // letters or digits is not picked up.
        const std::regex eintrag(R"re(\{u"(#KVX_[A-Z0-9]{4}#)", (\d+)\})re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), eintrag); it != std::sregex_iterator();
             ++it)
            if ((*it)[1] != "#KVX_XXXX#")
                t.emplace((*it)[1], std::stoi((*it)[2]));
        return t;
    }();
    return tabelle;
}

// Every "#KVX_" of the text with the nine characters that follow it, or up to
// the end when fewer follow.
std::vector<std::string> AlleMarken(const std::string& text)
{
    std::vector<std::string> marken;
    // Each search starts one past the last find, so every "#KVX_" is reported. The cut of 10
    // characters is the length of a whole token such as "#KVX_TAGX#". A longer marker is cut
    // short: "#KVX_IF_SOLAR#" gives "#KVX_IF_SO" and "#KVX_SOLAR_IF#" gives "#KVX_SOLAR".
    for (std::size_t pos = text.find("#KVX_"); pos != std::string::npos; pos = text.find("#KVX_", pos + 1))
        marken.push_back(text.substr(pos, 10));
    return marken;
}

bool IstToken(const std::string& marke)
{
    static const std::regex form("#KVX_[A-Z0-9]{4}#");
    // regex_match must cover the whole string. A cut marker such as "#KVX_IF_SO" is therefore no
    // token, and neither is anything shorter than ten characters.
    return std::regex_match(marke, form);
}

Tokens TokenAus(const std::string& text)
{
    // A multiset keeps duplicates, so a token written twice in a template shows up twice. The
    // comparison with the expected set then fails, and that is how "each once" is enforced.
    Tokens tokens;
    for (const std::string& m : AlleMarken(text))
        if (IstToken(m))
            tokens.insert(m);
    return tokens;
}

// Builds the expected tokens from their four-character codes, so the tables below can list the
// codes alone.
Tokens Codes(std::initializer_list<const char*> codes)
{
    Tokens t;
    for (const char* c : codes)
        t.insert(std::string("#KVX_") + c + "#");
    return t;
}

Tokens Ohne(Tokens t, const char* code)
{
    // Erasing by key removes every copy. The expected sets hold each code once, so this drops
    // exactly one token.
    t.erase(std::string("#KVX_") + code + "#");
    return t;
}

Tokens Mit(Tokens t, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        t.insert(std::string("#KVX_") + c + "#");
    return t;
}

// The elements that must be closed, checked as a stack; the void elements and
// those a browser closes itself (p, li, tr, td, th) are left out of it.
std::string OffeneElemente(const std::string& html)
{
    // Only these names take part in the stack check. Any other element, known or not, is skipped
    // entirely.
    static const std::set<std::string> geprueft = {"html", "head", "body",  "table", "div", "h1",
                                                   "h2",   "h3",   "title", "style", "b",   "span"};
    std::vector<std::string> stapel;
    // Group 1 is the slash of a closing tag and group 2 the element name. "<!DOCTYPE html>" and
    // comments start with '!', not a letter, so they never match.
    const std::regex tag(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)[^>]*>)");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[2];
        // Lower-casing lets "<TABLE>" close with "</table>".
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (!geprueft.count(name))
            continue;
        if ((*it)[1].length() == 0) {
            stapel.push_back(name);
        } else {
            // The first mismatch ends the check. In "<html><body><div>x</body></html>" the stack
            // holds html, body, div when </body> arrives, so the result is "</body> without its
            // opening".
            if (stapel.empty() || stapel.back() != name)
                return "</" + name + "> without its opening";
            stapel.pop_back();
        }
    }
    // When several elements stay open, only the innermost is named.
    return stapel.empty() ? std::string() : "<" + stapel.back() + "> not closed";
}

// libxml2's HTML parser over the text: empty when it reads it without an
// error, else the first error's number.
std::string HtmlFehler(const std::string& html)
{
#ifdef MULDREX_HAVE_LIBXML2
    htmlParserCtxtPtr ctxt = htmlNewParserCtxt();
    // HTML_PARSE_NOERROR and HTML_PARSE_NOWARNING only silence the printed messages; wellFormed
    // and errNo are still set. HTML_PARSE_NONET keeps the parser off the network.
    htmlDocPtr doc =
        htmlCtxtReadMemory(ctxt, html.data(), static_cast<int>(html.size()), "vorlage.html", "UTF-8",
                           HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    std::string fehler;
    if (!doc)
        fehler = "not parsed";
    else if (!ctxt->wellFormed)
        fehler = "libxml2 error " + std::to_string(ctxt->errNo);
    // The document is freed before the context that built it, and both are freed on every path.
    if (doc)
        xmlFreeDoc(doc);
    htmlFreeParserCtxt(ctxt);
    return fehler;
#else
    (void)html;
    // Without libxml2 the check has nothing to report, so the tests that compare this with ""
    // pass.
    return {};
#endif
}

// One language-library template: its id, the exact text of its <title>, and the tokens it must
// carry, each as many times as listed.
struct Vorlage
{
    unsigned int id;
    const char* titel;
    Tokens tokens;
};

// Lets gtest name a failing parameter by its id instead of dumping the struct's bytes.
void PrintTo(const Vorlage& v, std::ostream* os)
{
    *os << "template " << v.id;
}

const std::vector<Vorlage>& Vorlagen()
{
    // Templates 281, 284, 286 and 288 are 280, 283, 285 and 287 without T28X. Template 284 also
    // has a title of its own. Templates 289 and 2336 share the header codes and the same set of
    // further codes, and differ by one code. Template 2337 has an empty title, so its title check
    // looks for "<title></title>".
    static const std::vector<Vorlage> vorlagen = [] {
        const Tokens t280 =
            Codes({"T02X", "T04X", "T05X", "T06X", "T07X", "T09X", "T10X", "T11X", "T16X", "T17X", "T18X",
                   "T24X", "T25X", "T27X", "T28X", "T31X", "T32X", "T34X", "T35X"});
        const Tokens t283 =
            Codes({"T01X", "T02X", "T03X", "T04X", "T05X", "T07X", "T08X", "T10X", "T13X", "T14X", "T15X",
                   "T16X", "T17X", "T19X", "T24X", "T25X", "T27X", "T28X", "T31X", "T32X", "T34X", "T35X"});
        const Tokens t285 =
            Codes({"T03X", "T04X", "T05X", "T06X", "T07X", "T09X", "T10X", "T12X", "T16X", "T17X", "T18X",
                   "T24X", "T25X", "T27X", "T28X", "T31X", "T32X", "T34X", "T35X"});
        const Tokens t287 = Codes({"T02X", "T04X", "T05X", "T06X", "T07X", "T10X", "T11X", "T16X", "T17X",
                                   "T18X", "T24X", "T25X", "T27X", "T28X", "T31X", "T32X", "T34X", "T35X"});
        const Tokens t282 =
            Codes({"T07X", "T09X", "T16X", "T17X", "T23X", "T24X", "T26X", "T27X", "T29X", "T31X", "T32X"});
        const Tokens kopf =
            Codes({"BWLB", "WPNX", "TAGX", "USRX", "BWSX", "BWOX", "BWTX", "BWEX", "HANX", "HASX", "HAOX"});
        const Tokens aufwand =
            Mit(kopf, {"PMTX", "PRPX", "APQX", "APVX", "THLX", "ELLX", "HVLX", "AWPX", "BEWX", "DPTX", "LUP2",
                       "PTVX", "IJGX", "JGAX", "JWVX", "JWWX", "SPHX", "SMZX"});
        const char* vdi = "Raport z obliczeń wg VDI-4650";
        const char* aufwandTitel = "Raport wskaźnika nakładów na instalację Muldrex";
        return std::vector<Vorlage>{
            {280, vdi, t280},
            {281, vdi, Ohne(t280, "T28X")},
            {282, vdi, t282},
            {283, vdi, t283},
            {284, "Raport z obliczeń VDI-4650", Ohne(t283, "T28X")},
            {285, vdi, t285},
            {286, vdi, Ohne(t285, "T28X")},
            {287, vdi, t287},
            {288, vdi, Ohne(t287, "T28X")},
            {289, aufwandTitel, Mit(aufwand, {"A27X"})},
            {2336, aufwandTitel, Mit(aufwand, {"A84X"})},
            {2337, "",
             Mit(kopf, {"RP1X", "PLPX", "PKNX", "PAUX", "PKPX", "SVHX", "KLOX", "BPVX", "PJGX", "EVHX",
                        "EVWX", "A05X", "A06X"})},
        };
    }();
    return vorlagen;
}

std::string VorlagenText(unsigned int id)
{
    // Returns empty when the library has no template with this id, which the tests treat as
    // missing.
    const auto text = platform::readReportTemplate(testing_support::shippedLanguageLibrary(), id);
    return text ? platform::toUtf8(*text) : std::string();
}

std::string Liste(const Tokens& t)
{
    std::string s;
    for (const std::string& x : t)
        s += x + " ";
    return s;
}

class ReportVorlage : public ::testing::TestWithParam<Vorlage>
{};

TEST_P(ReportVorlage, CarriesExactlyTheTokensOfItsReportEachOnce)
{
    const Vorlage& v = GetParam();
    const std::string text = VorlagenText(v.id);
    ASSERT_FALSE(text.empty()) << "no template " << v.id;
    const Tokens tokens = TokenAus(text);
    // The lists must be equal in full: no extra token, none missing, none doubled.
    EXPECT_EQ(Liste(tokens), Liste(v.tokens));
    // TokenAus drops broken markers silently, so each raw "#KVX_" is also checked to be a whole
    // token. A typo like "#KVX_T2X#" therefore fails.
    for (const std::string& marke : AlleMarken(text))
        EXPECT_TRUE(IstToken(marke)) << "not a whole token: " << marke;
    for (const std::string& t : tokens)
        EXPECT_TRUE(TokenTabelle().count(t)) << t << " is not in the token table";
}

TEST_P(ReportVorlage, IsUtf8HtmlWithItsTitleAndReadsWithoutErrors)
{
    const Vorlage& v = GetParam();
    const std::string text = VorlagenText(v.id);
    ASSERT_FALSE(text.empty());
    // rfind at position 0 returns 0 only when the text starts with the doctype.
    EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(text.find("<html lang=\"pl\">"), std::string::npos);
    // Requires "</html>" as the very last characters, with not even a trailing newline.
    EXPECT_EQ(text.substr(text.size() - 7), "</html>");
    EXPECT_NE(text.find("<title>" + std::string(v.titel) + "</title>"), std::string::npos);
    EXPECT_TRUE(platform::isValidUtf8(text));
    EXPECT_EQ(OffeneElemente(text), "");
    EXPECT_EQ(HtmlFehler(text), "");
    // The section markers belong to the project report alone.
    EXPECT_EQ(text.find("#KVX_IF_"), std::string::npos);
}

// The texts are checked without asserting that the template exists. A missing template gives an
// empty string and fails all three checks.
TEST_P(ReportVorlage, EndsWithTheStampAndSignatureLineAndTheNoteThatItIsNoForecast)
{
    const std::string text = VorlagenText(GetParam().id);
    EXPECT_NE(text.find("Pieczątka i podpis instalatora"), std::string::npos);
    EXPECT_NE(text.find("prognozą zużycia energii"), std::string::npos);
    EXPECT_NE(text.find("Muldrex"), std::string::npos);
}

// Runs every TEST_P once per entry of Vorlagen(), named after its id, e.g. "Vorlage280".
INSTANTIATE_TEST_SUITE_P(Sprachbibliothek, ReportVorlage, ::testing::ValuesIn(Vorlagen()),
                         [](const ::testing::TestParamInfo<Vorlage>& vorlage) {
                             return "Vorlage" + std::to_string(vorlage.param.id);
                         });

TEST(ReportVorlagen, TheCorrectionFactorForTenOrSevenKelvinIsOnlyInTheTemplatesOfHotWaterByTheHeatPump)
{
    // Matches the table above: the four base templates carry T28X once, and their variants and 282
    // carry it not at all.
    for (const unsigned int id : {280u, 283u, 285u, 287u})
        EXPECT_EQ(TokenAus(VorlagenText(id)).count("#KVX_T28X#"), 1u) << id;
    for (const unsigned int id : {281u, 282u, 284u, 286u, 288u})
        EXPECT_EQ(TokenAus(VorlagenText(id)).count("#KVX_T28X#"), 0u) << id;
}

// The project report's template, which the build puts into the program folder.
std::string ProjektVorlage()
{
    // Read in binary so the UTF-8 bytes reach the checks unchanged. A missing file gives an empty
    // string.
    std::ifstream datei(platform::programFolder() / "raport.html", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(datei)), {});
}

// The ranges of ids that the document answers with a value of the project
// (the groups that answer nothing left out).
bool DokumentBeantwortet(int id)
{
    // Inclusive ranges of ids from the token table; single ids are written as a range of one.
    static const std::pair<int, int> bereiche[] = {
        {2, 7},      {11, 59},     {141, 146},   {151, 165},   {171, 257},  {261, 318},
        {321, 378},  {381, 420},   {426, 453},   {456, 548},   {556, 656},  {661, 701},
        {711, 1143}, {1173, 1209}, {1224, 1224}, {1256, 1363}, {1396, 1419}};
    for (const auto& [von, bis] : bereiche)
        if (id >= von && id <= bis)
            return true;
    return false;
}

TEST(ProjektReportVorlage, IsInTheProgramFolderAndNamesOnlyValuesTheDocumentAnswers)
{
    const std::string text = ProjektVorlage();
    ASSERT_FALSE(text.empty()) << "raport.html is missing from the program folder";
    const Tokens tokens = TokenAus(text);
    // The count includes duplicates, since a multiset is counted.
    EXPECT_GT(tokens.size(), 40u);
    for (const std::string& t : tokens) {
        const auto eintrag = TokenTabelle().find(t);
        // Stops the test at the first unknown token, because `eintrag` could not be dereferenced
        // otherwise.
        ASSERT_NE(eintrag, TokenTabelle().end()) << t << " is not in the token table";
        EXPECT_TRUE(DokumentBeantwortet(eintrag->second)) << t << " (" << eintrag->second << ")";
    }
    for (const std::string& marke : AlleMarken(text))
        EXPECT_TRUE(IstToken(marke) || marke == "#KVX_IF_SO" || marke == "#KVX_SOLAR") << marke;
}

TEST(ProjektReportVorlage, ShowsProjectBuildingHeatPumpResultsPicturesCostsAndInstaller)
{
    const Tokens tokens = TokenAus(ProjektVorlage());
    for (const char* code : {"RPNX", "TAGX", "HANX", "KLOX", "NWBX", "PRPX", "THLX", "PRQX", "BEWX", "A18X",
                             "A51X", "BIHX", "BIQX", "GKWX", "WG01", "BIVX", "BICX", "USRX", "BWTX", "BWLB"})
        EXPECT_EQ(tokens.count(std::string("#KVX_") + code + "#"), 1u) << code;
}

TEST(ProjektReportVorlage, IsUtf8HtmlThatReadsWithoutErrorsAndItsSolarSectionIsClosed)
{
    const std::string text = ProjektVorlage();
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(platform::isValidUtf8(text));
    EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_EQ(OffeneElemente(text), "");
    EXPECT_EQ(HtmlFehler(text), "");
    const std::size_t anfang = text.find("#KVX_IF_SOLAR#");
    ASSERT_NE(anfang, std::string::npos);
    const std::size_t ende = text.find("#KVX_SOLAR_IF#");
    ASSERT_NE(ende, std::string::npos);
    EXPECT_LT(anfang, ende);
    // Searching again from one past the start shows there is only one opening marker.
    EXPECT_EQ(text.find("#KVX_IF_SOLAR#", anfang + 1), std::string::npos);
    // The section stands between elements, so dropping it leaves valid HTML.
    std::string ohne = text;
    // The 14 characters are the length of "#KVX_SOLAR_IF#", so the erase removes the section with
    // both its markers.
    ohne.erase(anfang, ende + 14 - anfang);
    EXPECT_EQ(OffeneElemente(ohne), "");
    EXPECT_EQ(HtmlFehler(ohne), "");
    // PRSX may appear only inside the solar section.
    EXPECT_EQ(TokenAus(ohne).count("#KVX_PRSX#"), 0u);
}

TEST(ProjektReportVorlage, TheStructuralCheckFindsAnElementLeftOpen)
{
    // tr and td are not in the checked set, so leaving them unclosed passes.
    EXPECT_EQ(OffeneElemente("<html><body><table><tr><td>x</table></body></html>"), "");
    EXPECT_NE(OffeneElemente("<html><body><div>x</body></html>"), "");
    EXPECT_NE(OffeneElemente("<html><body></div></body></html>"), "");
#ifdef MULDREX_HAVE_LIBXML2
    // An unknown element name is expected to make libxml2 mark the text as not well formed.
    EXPECT_NE(HtmlFehler("<html><body><blink2>x</blink2></body></html>"), "");
#endif
}

} // namespace

} // namespace report_templates_test
