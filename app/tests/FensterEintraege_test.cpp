// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' entries against what the rest of the program and the build
// hold for them: their files, templates, help pages and commands.
#include "app/FensterEintrag.h"

#include "app/BefehlsTabelle.h"
#include "core/Befehle.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace FensterEintraege_test {

namespace {

const std::filesystem::path kQuellen = MULDREX_SOURCE_DIR;

std::string lies(const std::filesystem::path& datei)
{
    std::ifstream f(datei, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << f.rdbuf();
    return inhalt.str();
}

std::string text(std::u16string_view s)
{
    return platform::toUtf8(std::u16string(s));
}

std::string name(const CFensterEintrag& e)
{
    return std::string(e.klasse) + " (" + std::string(e.galerie) + ")";
}

// The header of the entry's folder that declares its class; empty for none.
std::string kopfDerKlasse(const CFensterEintrag& e)
{
    const std::regex klasse("class " + std::string(e.klasse) + R"re(\b[^;]*\{)re");
    for (const auto& datei : std::filesystem::directory_iterator((kQuellen / e.datei).parent_path()))
        if (datei.path().extension() == ".h") {
            std::string kopf = lies(datei.path());
            if (std::regex_search(kopf, klasse))
                return kopf;
        }
    return {};
}

// The help topic the class declares in the header (kHilfe), empty when it
// declares none: read from the class's body up to the header's next class.
std::string hilfeDerKlasse(const std::string& kopf, std::string_view klasse)
{
    std::smatch beginn;
    if (!std::regex_search(kopf, beginn, std::regex("class " + std::string(klasse) + R"re(\b[^;]*\{)re")))
        return {};
    const std::string rumpf = beginn.suffix().str();
    const std::string eigener = rumpf.substr(0, rumpf.find("\nclass "));
    std::smatch hilfe;
    if (!std::regex_search(eigener, hilfe,
                           std::regex(R"re(static constexpr char16_t kHilfe\[\] = u"([^"]*)";)re")))
        return {};
    return hilfe[1].str();
}

// The help folder the build writes into the program folder: the pages the
// index links, which the manual prints.
const std::filesystem::path kHilfeOrdner = std::filesystem::path(MULDREX_BIN_DIR) / "muldrexpol" / "html";

// The commands of the main window's menus and keys, with and without a project.
std::set<int> menuBefehle()
{
    const std::regex befehl(R"re("(?:id|command)"\s*:\s*(\d+))re");
    std::set<int> befehle;
    for (const char* datei :
         {"menu-128.json", "menu-129.json", "accelerators-128.json", "accelerators-129.json"}) {
        const std::string inhalt = lies(kQuellen / "resources" / "menus" / datei);
        EXPECT_FALSE(inhalt.empty()) << datei;
        for (auto it = std::sregex_iterator(inhalt.begin(), inhalt.end(), befehl);
             it != std::sregex_iterator(); ++it)
            befehle.insert(std::stoi((*it)[1]));
    }
    return befehle;
}

} // namespace

// Each entry names a class of its folder and the file it is built in, once.
TEST(FensterEintraege, EveryEntryNamesItsClassInItsFilesOnce)
{
    std::set<std::string> klassen;
    std::set<std::string> bilder;
    for (const CFensterEintrag& e : FensterEintraege()) {
        SCOPED_TRACE(name(e));
        EXPECT_TRUE(klassen.insert(std::string(e.klasse)).second) << "a second entry for the class";
        EXPECT_TRUE(bilder.insert(std::string(e.galerie)).second) << "a second entry for the picture";
        EXPECT_FALSE(e.galerie.empty()) << "no picture in the gallery";
        EXPECT_TRUE(std::filesystem::exists(kQuellen / (std::string(e.datei) + ".cpp"))) << e.datei;
        // The class is declared in a header of its folder.
        const std::filesystem::path ordner = (kQuellen / e.datei).parent_path();
        const std::regex klasse("class " + std::string(e.klasse) + R"re(\b[^;]*\{)re");
        bool gefunden = false;
        for (const auto& datei : std::filesystem::directory_iterator(ordner))
            if (datei.path().extension() == ".h") {
                const std::string kopf = lies(datei.path());
                gefunden = gefunden || std::regex_search(kopf, klasse);
            }
        EXPECT_TRUE(gefunden) << "no class " << e.klasse << " in " << ordner;
    }
    EXPECT_GE(klassen.size(), 60u) << "the program has about sixty windows";
}

// A window on a template has its template in the language library's sources.
TEST(FensterEintraege, EveryTemplateOfAnEntryIsThere)
{
    for (const CFensterEintrag& e : FensterEintraege()) {
        if (e.vorlage == 0)
            continue;
        SCOPED_TRACE(name(e));
        EXPECT_TRUE(
            std::filesystem::exists(kQuellen / "resources" / "ui" / (std::to_string(e.vorlage) + ".ui")));
    }
}

// The templates of the language library that are no window's own, each with
// the picture name of the entry whose window shows it.
struct SFremdeVorlage
{
    std::uint32_t vorlage;
    std::string_view fenster;
};
constexpr SFremdeVorlage kFremdeVorlagen[] = {
    // The storage sketches of the other storage types: the hot-water page
    // shows each in the plain dialog of the first sketch (CKVXDlg).
    {199, "198"},
    {5017, "198"},
    {2324, "198"},
};

// Every template of the language library is a window's of the registry, or
// one that the list above names with the window that shows it.
TEST(FensterEintraege, EveryTemplateIsAWindowsOfTheRegistry)
{
    const auto eintraegeMit = [](std::uint32_t vorlage) {
        std::size_t n = 0;
        for (const CFensterEintrag& e : FensterEintraege())
            n += e.vorlage == vorlage ? 1 : 0;
        return n;
    };
    std::set<std::uint32_t> dateien;
    for (const auto& datei : std::filesystem::directory_iterator(kQuellen / "resources" / "ui"))
        if (datei.path().extension() == ".ui")
            dateien.insert(static_cast<std::uint32_t>(std::stoul(datei.path().stem().string())));
    ASSERT_GT(dateien.size(), 60u);
    std::set<std::uint32_t> fremde;
    for (const SFremdeVorlage& f : kFremdeVorlagen) {
        SCOPED_TRACE("template " + std::to_string(f.vorlage));
        fremde.insert(f.vorlage);
        EXPECT_EQ(dateien.count(f.vorlage), 1u) << "no such template file";
        EXPECT_EQ(eintraegeMit(f.vorlage), 0u) << "the template has an entry of its own";
        std::size_t zeigende = 0;
        for (const CFensterEintrag& e : FensterEintraege())
            zeigende += e.galerie == f.fenster && e.vorlage != 0 ? 1 : 0;
        EXPECT_EQ(zeigende, 1u) << "no window " << f.fenster << " on a template shows it";
    }
    for (const std::uint32_t vorlage : dateien) {
        if (!fremde.count(vorlage)) {
            EXPECT_GE(eintraegeMit(vorlage), 1u) << "template " << vorlage << " is no window of the registry";
        }
    }
}

// A window's help topic is the one its class declares (kHilfe) and asks for
// by that name, and has its page with the anchor, its place in the manual and
// its link in the index. A sub-dialog without a help of its own has the topic
// of the window of its files that declares it.
TEST(FensterEintraege, EveryHelpTopicOfAnEntryHasItsPageAndIsAskedFor)
{
    const std::string inhalt = lies(kQuellen / "help" / "html" / "inhalt.htm");
    ASSERT_FALSE(inhalt.empty());
    for (const CFensterEintrag& e : FensterEintraege()) {
        if (e.hilfe.empty())
            continue;
        SCOPED_TRACE(name(e));
        const std::string thema = text(e.hilfe);
        const std::string seite = lies(kQuellen / "help" / "html" / (thema + ".htm"));
        EXPECT_NE(seite.find("id=\"" + thema + "\""), std::string::npos) << "no page or anchor for " << thema;
        EXPECT_TRUE(std::filesystem::is_regular_file(kHilfeOrdner / (thema + ".htm")))
            << thema << " is not in the program's help folder";
        EXPECT_NE(inhalt.find("href=\"" + thema + ".htm"), std::string::npos)
            << thema << " is not in the index";
        // The class declares the topic, or (for a sub-dialog) a window of its files does.
        const std::string kopf = kopfDerKlasse(e);
        const std::string eigenes = hilfeDerKlasse(kopf, e.klasse);
        if (eigenes.empty())
            EXPECT_NE(kopf.find("kHilfe[] = u\"" + thema + "\";"), std::string::npos)
                << "no window of " << e.datei << " declares " << thema;
        else
            EXPECT_EQ(eigenes, thema) << "the entry's topic is not the one its class declares";
        // The window asks for it by its name, and nowhere by the topic's text.
        const std::string quelle = lies(kQuellen / (std::string(e.datei) + ".cpp"));
        EXPECT_TRUE(std::regex_search(quelle, std::regex(R"re([(,:?]\s*kHilfe\s*\))re")))
            << e.datei << " does not ask for its topic by kHilfe";
        EXPECT_EQ(quelle.find("u\"" + thema + "\""), std::string::npos)
            << e.datei << " names the topic's text instead of kHilfe";
    }
}

// The command table holds each entry's commands as the entry gives them.
TEST(FensterEintraege, TheCommandTableHoldsEveryCommandOfAnEntry)
{
    std::size_t befehle = 0;
    for (const CFensterEintrag& e : FensterEintraege())
        for (const CBefehlsEintrag& befehl : e.befehle) {
            if (!befehl.ausfuehren)
                continue;
            SCOPED_TRACE(name(e) + " command " + std::to_string(BefehlsId(befehl.id)));
            ++befehle;
            const CBefehlsEintrag* eintrag = BefehlsTabelle::Finde(befehl.id);
            ASSERT_NE(eintrag, nullptr);
            EXPECT_EQ(eintrag->ausfuehren, befehl.ausfuehren);
            EXPECT_EQ(eintrag->aktiv, befehl.aktiv);
        }
    EXPECT_GT(befehle, 0u);
}

// Every command of the menus and keys leads somewhere: to the table's entry
// of a window or of its own. Only the edit commands and the panes, which
// belong to an edit with the focus and a split window, have none.
TEST(FensterEintraege, EveryCommandOfTheMenusHasAnEntry)
{
    const std::set<EBefehl> ohne = {EBefehl::Ausschneiden, EBefehl::Kopieren, EBefehl::Einfuegen,
                                    EBefehl::NaechsterBereich, EBefehl::VorigerBereich};
    const std::set<int> befehle = menuBefehle();
    ASSERT_GT(befehle.size(), 40u);
    for (const int befehl : befehle) {
        SCOPED_TRACE(befehl);
        EXPECT_EQ(BefehlsTabelle::Finde(static_cast<EBefehl>(befehl)) != nullptr,
                  ohne.count(static_cast<EBefehl>(befehl)) == 0);
    }
    // A command of the hidden cooling-data button leads nowhere.
    EXPECT_EQ(BefehlsTabelle::Finde(EBefehl::KuehlDaten), nullptr);
}

} // namespace FensterEintraege_test
