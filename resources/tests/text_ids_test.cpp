// SPDX-License-Identifier: GPL-3.0-or-later
// Every text id that the program's sources hand to the text table is in the
// shipped table: an id it lacks would reach the user as "Msg: <id>".
#include "resources/tests/text_id_scanner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace text_ids_test {

namespace {

using text_id_scan::TextIdScanner;
using text_id_scan::TextIdUse;

// Collects the ids into a multiset, so order does not matter but an id found twice counts twice;
// comparing with a case's expected multiset therefore also fails when the scanner reports one use
// twice.
std::multiset<unsigned int> idsOf(const std::vector<TextIdUse>& uses)
{
    std::multiset<unsigned int> ids;
    for (const TextIdUse& use : uses)
        ids.insert(use.id);
    return ids;
}

// Reads the table source named by MULDREX_LNG_SOURCE line by line and takes the digits before the
// first "##" as the id, so "5222##Text" yields 5222; if the file cannot be opened the loop ends at
// once and the set stays empty.
std::set<unsigned int> tableIds()
{
    std::ifstream datei(MULDREX_LNG_SOURCE, std::ios::binary);
    std::set<unsigned int> ids;
    std::string zeile;
    while (std::getline(datei, zeile)) {
        const std::size_t trenner = zeile.find("##");
        // A line without "##" or one starting with it has no id and is skipped; any other prefix
        // that is not a number makes std::stoul throw, which fails the test instead of silently
        // dropping the line.
        if (trenner != std::string::npos && trenner > 0)
            ids.insert(static_cast<unsigned int>(std::stoul(zeile.substr(0, trenner))));
    }
    return ids;
}

// One self-contained source: the scanner sees only this code, so a text-id function or constant
// must be declared within it, and expected lists each id as often as it should be found.
struct ScanCase
{
    const char* name;
    const char* code;
    std::multiset<unsigned int> expected;
};

// Each call form the program uses, written as the program writes it.
const ScanCase kScanCases[] = {
    {"a raise by text id",
     "void ThrowFehler(unsigned int textId, const char16_t* context);\n"
     "void f() { ThrowFehler(5222, nullptr); }",
     {5222}},
    {"the second id of a two-text message",
     "int MsgBoxTextID(unsigned int textId, unsigned int captionId, unsigned int style);\n"
     "void f() { MsgBoxTextID(3816, 3186, kStilInfo); }",
     {3816, 3186}},
    {"a named constant",
     "CKVXString LadeText(unsigned int textId);\n"
     "constexpr unsigned int kTextWWElektrisch = 5619;\n"
     "void f() { LadeText(kTextWWElektrisch); }",
     {5619}},
    {"both branches of a conditional",
     "struct CKVXString { CKVXString(unsigned int textId, const char16_t* fallback); };\n"
     "void f(bool a) { CKVXString s(a ? 5619u : 3520u, nullptr); }",
     {5619, 3520}},
    {"a lambda taking a text id",
     "void f() { const auto verweigere = [this](unsigned int textId) { return 0; };\n"
     "  if (x) return verweigere(6368); }",
     {6368}},
    {"a member function's format by id",
     "struct S { template <typename... A> void Format(unsigned int formatTextId, const A&... a); };\n"
     "void f(S s) { s.Format(3297, name); s.Format(u\"%s\", name); }",
     {3297}},
    {"a table of control texts",
     "struct SControlText { int control; unsigned int text; bool leer; };\n"
     "constexpr SControlText kTexte[] = {{1442, 4618, true}, {1833, 4619, false}};",
     {4618, 4619}},
    {"a std::array of control texts",
     "struct Zeile { int control; unsigned int textId; };\n"
     "constexpr std::array<Zeile, 2> kTexte = {{{1442, 4618}, {1833, 4619}}};",
     {4618, 4619}},
    {"control/text pairs handed to the dialog",
     "void setControlTexts(std::initializer_list<std::pair<int, unsigned int>> texts);\n"
     "void f() { setControlTexts({{2205, 4396}, {kIdOk, 5177}}); }",
     {4396, 5177}},
    {"a loop over control/text pairs",
     "void f() { for (const auto& [id, textId] : {std::pair<int, unsigned int>{1855, 4668}, {1860, 4674}}) "
     "g(); }",
     {4668, 4674}},
    {"an id stored for later",
     "void f() { d.textNichtInitialisiert = 3497; m_nFrageTextID = 3484; }",
     {3497, 3484}},
    {"a constant array of ids",
     "constexpr unsigned int kMonatAbk[] = {3444, 3445};\n"
     "constexpr std::array<unsigned int, 2> kPuffer = {6361, 6362};\n"
     "const int kControls[] = {3005, 3006};",
     {3444, 3445, 6361, 6362}},
    {"comments and texts are no code",
     "void ZeigeFehler(unsigned int textId, const char16_t* context);\n"
     "// ZeigeFehler(3001, nullptr);\n"
     "/* ZeigeFehler(3002, nullptr); */\n"
     "void f() { ZeigeFehler(3094, u\"ZeigeFehler(3003, 0)\"); }",
     {3094}},
    {"a control id where no text id stands",
     "void ThrowFehler(unsigned int textId, const char16_t* context);\n"
     "void f() { control(3089)->show(); ThrowFehler(0, nullptr); int i = 4000; }",
     {}},
};

TEST(TextIdScanner, FindsTheIdsOfEachCallForm)
{
    for (const ScanCase& fall : kScanCases) {
        SCOPED_TRACE(fall.name);
        // A fresh scanner per case keeps the functions, constants and row types collected from one
        // case out of the next.
        TextIdScanner scanner;
        scanner.addSource("fall.cpp", fall.code);
        EXPECT_EQ(idsOf(scanner.scan()), fall.expected);
    }
}

// The call comes from a source added before the declaration; it is still found because scan()
// first collects the text-id functions from every added source and only then looks at the calls.
TEST(TextIdScanner, ADeclarationElsewhereMakesTheCallsOfEveryFileCount)
{
    TextIdScanner scanner;
    scanner.addSource("a.cpp", "void f() { ZeigeHinweis(3264); }");
    scanner.addSource("b.h", "void ZeigeHinweis(unsigned int textId);");
    const std::vector<TextIdUse> uses = scanner.scan();
    // ASSERT rather than EXPECT, so an empty result stops the test before uses[0] is read.
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].file, "a.cpp");
    EXPECT_EQ(uses[0].line, 1);
    EXPECT_EQ(uses[0].via, "ZeigeHinweis");
}

class ProgramSources : public ::testing::Test
{
protected:
    // The whole tree is scanned once for the suite and shared by both tests through the static
    // pointer, which TearDownTestSuite frees and resets.
    static void SetUpTestSuite()
    {
        s_uses = new std::vector<TextIdUse>(text_id_scan::scanSourceTree(MULDREX_SOURCE_DIR));
    }
    static void TearDownTestSuite()
    {
        delete s_uses;
        s_uses = nullptr;
    }
    // Linear search over all uses; it matches the path exactly as the scan reports it, relative to
    // the source root.
    static bool found(const std::string& file, unsigned int id)
    {
        for (const TextIdUse& use : *s_uses)
            if (use.file == file && use.id == id)
                return true;
        return false;
    }
    static std::vector<TextIdUse>* s_uses;
};

std::vector<TextIdUse>* ProgramSources::s_uses = nullptr;

// The scan reaches the ids where the program really uses them, each through
// another form: should one of them stop being found, the scan has gone blind.
TEST_F(ProgramSources, TheScanFindsKnownUses)
{
    // Each entry is a place where a given form of use is known to occur; the comment on each line
    // names that form.
    const struct
    {
        const char* file;
        unsigned int id;
    } bekannt[] = {
        {"app/OrbentaApp.cpp", 5222},             // a raise with a literal id
        {"document/AuswertErgebnisse.cpp", 5619}, // a named constant
        {"pages/WWPage.cpp", 6368},               // a local lambda
        {"pages/HausPage.cpp", 4618},             // a table of control texts
        {"pages/DlgInvKosten.cpp", 4668},         // a loop over control/text pairs
        {"windows/KlimaDlg3.cpp", 6324},          // a string from an id
        {"windows/KlimaDlg3.cpp", 6325},          // setControlTexts
        {"plugins/pv/PvApp.cpp", 6514},           // an id stored in a member
        {"shared/store/EnumTexte.cpp", 3444},     // an id from a constant array
    };
    for (const auto& fall : bekannt) {
        SCOPED_TRACE(std::string(fall.file) + " " + std::to_string(fall.id));
        EXPECT_TRUE(found(fall.file, fall.id));
    }
    // A lower bound on the count catches a scan that still finds the listed uses but misses most
    // others.
    EXPECT_GT(s_uses->size(), 1000u) << "the scan finds far fewer uses than the program has";
}

TEST_F(ProgramSources, EveryTextIdTheProgramUsesIsInTheTable)
{
    // The construction kinds' labels have no text in the shipped table: they
    // show their placeholders, as the shipped program does.
    const std::set<unsigned int> ohneText = {6497, 6498, 6499};
    const std::set<unsigned int> tabelle = tableIds();
    // Guards against an empty or unreadable table, which would otherwise show up as every used id
    // missing.
    ASSERT_GT(tabelle.size(), 1000u);
    // Keyed by id so the report is sorted and groups every place an id is used, each written as
    // "file:line (via)", e.g. "5222: app/X.cpp:12 (ThrowFehler) app/Y.cpp:40 (ThrowFehler)".
    std::map<unsigned int, std::vector<std::string>> fehlend;
    for (const TextIdUse& use : *s_uses)
        if (!tabelle.count(use.id) && !ohneText.count(use.id))
            fehlend[use.id].push_back(use.file + ":" + std::to_string(use.line) + " (" + use.via + ")");
    std::ostringstream bericht;
    // One report line per missing id, followed by all of its places.
    for (const auto& [id, stellen] : fehlend) {
        bericht << id << ":";
        for (const std::string& stelle : stellen)
            bericht << " " << stelle;
        bericht << "\n";
    }
    // The report is printed only when the expectation fails, listing every missing id at once
    // rather than stopping at the first.
    EXPECT_TRUE(fehlend.empty()) << "text ids the table lacks:\n" << bericht.str();
}

} // namespace

} // namespace text_ids_test
