// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages and the manual as the build writes them, and how the program
// finds and opens them.
#include "app/Hilfe.h"

#include "platform/os/paths.h"
#include "platform/os/testing/bare_desktop.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/values/KVXString.h"
#include "shared/values/testing/shipped_texts.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Hilfe_test {

namespace {

using testing_support::messages;

// Reads the whole file byte for byte, with line ends unchanged. A file that cannot be opened
// yields an empty string, because inserting from a closed buffer writes nothing.
std::string lies(const std::filesystem::path& datei)
{
    std::ifstream f(datei, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << f.rdbuf();
    return inhalt.str();
}

// A plain substring search for id="anker". An anchor given in some other form, such as with single
// quotes, is not found.
bool hatAnker(const std::filesystem::path& seite, const std::string& anker)
{
    return lies(seite).find("id=\"" + anker + "\"") != std::string::npos;
}

// The program folder as the build writes it.
std::filesystem::path programmOrdner()
{
    return platform::programFolder();
}

// Formats the shipped text the way the program does, with the path as its only argument, so the
// tests can compare exact message texts.
CKVXString meldung(unsigned int textId, const std::filesystem::path& pfad)
{
    CKVXString text;
    text.Format(textId, CKVXString(std::u16string_view(pfad.u16string())));
    return text;
}

// Each test starts with no recorded messages and with default answers for every message box.
class HilfeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        messages().reset();
        messages().answerAllWithDefault();
    }

    // The help folder of a program folder in the temporary folder, with the
    // pages named.
    std::filesystem::path legeHilfeAn(const std::vector<std::string>& seiten) const
    {
        // Uses the same folder layout that HilfeOrdner gives for a program folder. Each page gets
        // an h1 whose id is the page's name, so hatAnker(page, name) holds for it.
        const std::filesystem::path ordner = m_dir.path() / "programm" / "muldrexpol" / "html";
        std::filesystem::create_directories(ordner);
        for (const std::string& seite : seiten)
            m_dir.write("programm/muldrexpol/html/" + seite + ".htm",
                        "<html><body><h1 id=\"" + seite + "\">x</h1></body></html>");
        return ordner;
    }

    testing_support::ShippedTexts m_texte;
    testing_support::TempDir m_dir;
};

// ------------------------------------------------------------ topic -> page

TEST_F(HilfeTest, EachTopicHasItsPageAndAnchorInTheHelpFolder)
{
    // The folder need not exist: these rows expect HilfeSeite and HilfeOrdner only to compose
    // paths.
    const std::filesystem::path programm = "/opt/muldrex";
    // The help file of text 4247 without its extension, then "html".
    const std::filesystem::path ordner = programm / "muldrexpol" / "html";
    EXPECT_EQ(HilfeOrdner(programm), ordner);
    struct Zeile
    {
        const char* name;
        std::u16string_view thema;
        unsigned int befehl;
        std::filesystem::path seite; // empty: no page
        std::string anker;
    };
    // A row with an empty page expects both the file and the anchor to be empty, so a topic with
    // dots, separators, blanks or '#' is refused. kHilfeIndex leads to inhalt.htm#indeks whatever
    // the topic is, and so does an empty topic.
    const Zeile zeilen[] = {
        {"a dialog's topic", u"prjopen", 0, ordner / "prjopen.htm", "prjopen"},
        {"the start page by its name", u"inhalt", 0, ordner / "inhalt.htm", "inhalt"},
        {"the index command opens the start page at its index", u"inhalt", kHilfeIndex, ordner / "inhalt.htm",
         "indeks"},
        {"the index command whatever the topic", u"prjopen", kHilfeIndex, ordner / "inhalt.htm", "indeks"},
        {"a page without a topic of its own: the start page's index", u"", 0, ordner / "inhalt.htm",
         "indeks"},
        {"digits, underscore and hyphen", u"opts_1-a", 0, ordner / "opts_1-a.htm", "opts_1-a"},
        {"a topic that would leave the folder", u"../x", 0, {}, ""},
        {"a topic with a separator", u"a/b", 0, {}, ""},
        {"a topic with a blank", u"a b", 0, {}, ""},
        {"a topic with an anchor of its own", u"a#b", 0, {}, ""},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        const CHilfeSeite seite = HilfeSeite(programm, zeile.thema, zeile.befehl);
        EXPECT_EQ(seite.datei, zeile.seite);
        EXPECT_EQ(seite.anker, zeile.anker);
    }
}

TEST_F(HilfeTest, TheDesktopIsGivenTheFilesAddressWithTheAnchor)
{
    struct Zeile
    {
        const char* name;
        CHilfeSeite seite;
        std::string ziel;
    };
    // Inside a file address, the UTF-8 bytes of 'ó' become %C3%B3, a blank becomes %20, and a '#'
    // in the folder becomes %23 so it is not read as the fragment. Without an anchor the desktop
    // gets the plain path, unencoded.
    const Zeile zeilen[] = {
        {"anchor",
         {"/opt/muldrex/muldrexpol/html/prjopen.htm", "prjopen"},
         "file:///opt/muldrex/muldrexpol/html/prjopen.htm#prjopen"},
        {"blank and Polish letter in the folder",
         {"/home/jan/Mój program/html/inhalt.htm", "indeks"},
         "file:///home/jan/M%C3%B3j%20program/html/inhalt.htm#indeks"},
        {"a '#' in the folder is part of the path",
         {"/tmp/a#b/inhalt.htm", "indeks"},
         "file:///tmp/a%23b/inhalt.htm#indeks"},
        {"no anchor: the path itself", {"/tmp/a b/inhalt.htm", ""}, "/tmp/a b/inhalt.htm"},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        EXPECT_EQ(HilfeZiel(zeile.seite), zeile.ziel);
    }
}

// ------------------------------------------------------------ opening

TEST_F(HilfeTest, HelpOpensTheTopicsPageAndEachFailureNamesItsCause)
{
    const std::filesystem::path programm = m_dir.path() / "programm";
    const std::filesystem::path ordner = programm / "muldrexpol" / "html";
    struct Zeile
    {
        const char* name;
        bool mitOrdner;
        std::u16string_view thema;
        platform::StartResult antwort;
        std::optional<std::filesystem::path> geoeffnet; // what the desktop was asked to open
        unsigned int text;                              // 0: no message
        std::filesystem::path imText;                   // the path the message names
    };
    // The rows in which the desktop reports a failure still expect exactly one open request, so
    // the message follows the attempt. The "no name" row opens nothing, yet its message names the
    // joined path ordner/../prjopen.htm.
    const Zeile zeilen[] = {
        {"opened at the topic",
         true,
         u"prjopen",
         platform::StartResult::Started,
         ordner / "prjopen.htm",
         0,
         {}},
        {"no help folder", false, u"prjopen", platform::StartResult::Started, std::nullopt, 3160, ordner},
        {"no page for the topic", true, u"kontakt", platform::StartResult::Started, std::nullopt, 3159,
         ordner / "kontakt.htm"},
        {"a topic that is no name", true, u"../prjopen", platform::StartResult::Started, std::nullopt, 3159,
         ordner / "../prjopen.htm"},
        {"the desktop finds no program", true, u"prjopen", platform::StartResult::NotFound,
         ordner / "prjopen.htm", 3159, ordner / "prjopen.htm"},
        {"the desktop's program cannot run", true, u"prjopen", platform::StartResult::NotExecutable,
         ordner / "prjopen.htm", 3158, ordner / "prjopen.htm"},
        {"the desktop fails", true, u"prjopen", platform::StartResult::Failed, ordner / "prjopen.htm", 3161,
         ordner / "prjopen.htm"},
        {"nothing installed shows HTML", true, u"prjopen", platform::StartResult::NoProgram,
         ordner / "prjopen.htm", 7954, ordner / "prjopen.htm"},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // Rebuilding the folder for each row keeps an earlier row's help folder from staying
        // behind for the "no help folder" row.
        std::filesystem::remove_all(programm);
        std::filesystem::create_directories(programm);
        if (zeile.mitOrdner)
            legeHilfeAn({"inhalt", "prjopen"});
        messages().reset();
        messages().answerAllWithDefault();
        std::vector<std::string> ziele;
        // The opener records each target it is asked for and answers with the row's StartResult.
        ZeigeHilfe(programm, zeile.thema, 0, [&](const std::string& ziel) {
            ziele.push_back(ziel);
            return zeile.antwort;
        });
        if (zeile.geoeffnet) {
            const std::string thema = platform::toUtf8(std::u16string(zeile.thema));
            // The expected target uses the topic as its anchor, matching how legeHilfeAn writes
            // each page's heading id.
            EXPECT_EQ(ziele, std::vector<std::string>{HilfeZiel({*zeile.geoeffnet, thema})});
        } else {
            EXPECT_TRUE(ziele.empty());
        }
        if (zeile.text == 0) {
            EXPECT_TRUE(messages().records().empty());
            continue;
        }
        // Exactly one message is expected, and its text must match in full.
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].text, meldung(zeile.text, zeile.imText).m_str);
    }
}

TEST_F(HilfeTest, WithoutADesktopOpenerHelpAndTheManualSayTheyCannotStart)
{
    const std::filesystem::path programm = m_dir.path() / "programm";
    const std::filesystem::path ordner = legeHilfeAn({"inhalt"});
    // With no opener, both help and the manual report text 3161, the same text as when the desktop
    // answers Failed. The manual file is written first, so its absence cannot be the cause.
    ZeigeHilfe(programm, u"", 0, nullptr);
    m_dir.write("programm/manual.pdf", "%PDF-1.4\n");
    ZeigeHandbuch(programm, nullptr);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].text, meldung(3161, ordner / "inhalt.htm").m_str);
    EXPECT_EQ(messages().records()[1].text, meldung(3161, programm / "manual.pdf").m_str);
}

// A desktop on which nothing is installed to show a document; a stand-in
// for xdg-open there writes each argument it gets on a line of its own into
// a file.
class DesktopTest : public HilfeTest
{
protected:
    void SetUp() override
    {
        HilfeTest::SetUp();
        // The log exists only after the xdg-open script has run. Its absence is what later tests
        // take as proof that xdg-open never started.
        m_protokoll = m_dir.path() / "argumente.txt";
    }

    void xdgOpen() const
    {
        // The script writes into a second file and then renames it to the log. The log therefore
        // appears only when complete, and argumente never reads half of it.
        const std::string neu = (m_dir.path() / "argumente.neu").string();
        m_desktop.addProgram("xdg-open", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + neu +
                                             "\"\nmv \"" + neu + "\" \"" + m_protokoll.string() + "\"\n");
    }

    // The arguments the stand-in got, once it has run; empty after five seconds.
    std::string argumente() const
    {
        // Polls every 10 ms for up to 5 s, because the log may appear only after OeffneMitDesktop
        // has returned. After the timeout, lies returns an empty string.
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!std::filesystem::exists(m_protokoll) && std::chrono::steady_clock::now() < ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return lies(m_protokoll);
    }

    testing_support::BareDesktop m_desktop;
    std::filesystem::path m_protokoll;
};

TEST_F(DesktopTest, TheAddressReachesXdgOpenAsOneArgumentWithoutAShell)
{
    xdgOpen();
    // What xdg-open falls back to; never started here.
    m_desktop.addProgram("x-www-browser", "exit 1\n");
    // The bare desktop's bin comes before /usr/bin and /bin, so its xdg-open and x-www-browser are
    // found before any installed ones.
    setenv("PATH", ("relative/bin:" + m_desktop.bin().string() + ":/usr/bin:/bin").c_str(), 1);
    // If a shell read this string, the part after ';' would run touch and create boese. The test
    // expects the whole string as a single logged line and no such file.
    const std::string ziel = "file:///tmp/a%20b/x.htm#y; touch \"" + (m_dir.path() / "boese").string() + "\"";
    EXPECT_EQ(OeffneMitDesktop(ziel), platform::StartResult::Started);
    EXPECT_EQ(argumente(), ziel + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "boese"));
}

TEST_F(DesktopTest, WhatNothingCanShowIsNotStarted)
{
    // No program has been added yet. After xdgOpen only xdg-open exists, and HTML and PDF targets
    // must still give NoProgram. The missing log at the end shows that xdg-open was never started.
    EXPECT_EQ(OeffneMitDesktop("/tmp/x.htm"), platform::StartResult::NoProgram) << "no xdg-open, no browser";
    xdgOpen();
    EXPECT_EQ(OeffneMitDesktop("file:///tmp/x.htm#a"), platform::StartResult::NoProgram)
        << "xdg-open without a browser or a program for HTML";
    EXPECT_EQ(OeffneMitDesktop("/tmp/podrecznik.pdf"), platform::StartResult::NoProgram)
        << "xdg-open without a browser or a program for PDF";
    EXPECT_FALSE(std::filesystem::exists(m_protokoll)) << "xdg-open was started";
}

// On a machine where nothing can show HTML or PDF files, help and the manual
// each say so in one message that names what to install, through the
// program's own opener; with xdg-open installed too, which would start and
// end unheard.
TEST_F(DesktopTest, WithoutABrowserHelpAndTheManualSayWhatToInstall)
{
    const std::filesystem::path programm = m_dir.path() / "programm";
    const std::filesystem::path ordner = legeHilfeAn({"inhalt", "prjopen"});
    m_dir.write("programm/manual.pdf", "%PDF-1.4\n");
    // Both passes expect the same single message, so the outcome must not depend on whether
    // xdg-open is present.
    for (const bool mitXdgOpen : {false, true}) {
        SCOPED_TRACE(mitXdgOpen ? "xdg-open installed" : "no xdg-open");
        if (mitXdgOpen)
            xdgOpen();
        messages().reset();
        messages().answerAllWithDefault();
        ZeigeHilfe(programm, u"prjopen", 0, OeffneMitDesktop);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].text, meldung(7954, ordner / "prjopen.htm").m_str);
        // Besides matching text 7954, the message must carry the hint on what to install.
        EXPECT_NE(messages().records()[0].text.find(u"Zainstaluj przeglądarkę internetową"),
                  std::u16string::npos);

        messages().reset();
        messages().answerAllWithDefault();
        ZeigeHandbuch(programm, OeffneMitDesktop);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].text, meldung(7955, programm / "manual.pdf").m_str);
        EXPECT_FALSE(std::filesystem::exists(m_protokoll)) << "xdg-open was started";
    }
}

// ------------------------------------------------------------ what the build wrote

// The help topics that the program's windows ask for, read from their code:
// a window passes its topic as a literal to its help call (ZeigeHilfe...,
// helpHandler, showHelp) or states it as its dialog's help topic
// (setHelpTopic), or its class declares the topic it asks for (kHilfe...).
std::set<std::string> themenImCode()
{
    // Group 1 captures the u"..." literal that follows ZeigeHilfe*, helpHandler, setHelpTopic or
    // showHelp, with an optional CKVXString( before it, or that is assigned to a kHilfe*[]
    // declaration. For example, showHelp(u"prjopen") yields prjopen. Topics passed in variables
    // are not seen.
    const std::regex aufruf(
        R"re((?:(?:ZeigeHilfe\w*|helpHandler|setHelpTopic|showHelp)\s*\(\s*(?:CKVXString\s*\(\s*)?|kHilfe\w*\[\]\s*=\s*)u"([^"]*)")re");
    std::set<std::string> themen;
    // The source folder comes from the build. A listed subfolder that is missing is skipped.
    const std::filesystem::path quellen = MULDREX_SOURCE_DIR;
    for (const char* ordner : {"app", "ui", "windows", "pages", "results", "editors"}) {
        if (!std::filesystem::is_directory(quellen / ordner))
            continue;
        for (const auto& eintrag : std::filesystem::recursive_directory_iterator(quellen / ordner)) {
            const std::string pfad = eintrag.path().generic_string();
            // Test code is left out because it passes literal topics of its own, such as the
            // u"prjopen" call in this file.
            if (pfad.find("/tests/") != std::string::npos || pfad.find("/testing/") != std::string::npos)
                continue;
            const std::string endung = eintrag.path().extension().string();
            if (endung != ".cpp" && endung != ".h")
                continue;
            const std::string text = lies(eintrag.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), aufruf);
                 it != std::sregex_iterator(); ++it)
                themen.insert((*it)[1].str());
        }
    }
    return themen;
}

TEST_F(HilfeTest, EveryTopicTheWindowsAskForHasItsPageAndAnchorInTheProgramFolder)
{
    const std::set<std::string> themen = themenImCode();
    // The reading of the code finds the windows it must find.
    for (const char* bekannt : {"prjopen", "projektinfo", "dlgdatordner", "inhalt"})
        EXPECT_TRUE(themen.count(bekannt)) << bekannt << " not found in the windows' code";
    for (const std::string& thema : themen) {
        SCOPED_TRACE(thema);
        // An empty file would mean HilfeSeite refused a topic that the code uses. Each topic must
        // also have its page and its anchor.
        const CHilfeSeite seite = HilfeSeite(programmOrdner(), platform::fromUtf8(thema), 0);
        ASSERT_FALSE(seite.datei.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(seite.datei)) << seite.datei;
        EXPECT_TRUE(hatAnker(seite.datei, seite.anker)) << seite.datei << "#" << seite.anker;
    }
    // The index command's place.
    const CHilfeSeite index = HilfeSeite(programmOrdner(), u"", kHilfeIndex);
    EXPECT_TRUE(hatAnker(index.datei, index.anker)) << index.datei << "#" << index.anker;
}

TEST_F(HilfeTest, EveryPageHasItsStyleAndAnchorIsInTheIndexAndLinksOnlyToPlacesThatExist)
{
    const std::filesystem::path ordner = HilfeOrdner(programmOrdner());
    ASSERT_TRUE(std::filesystem::is_directory(ordner)) << ordner;
    EXPECT_TRUE(std::filesystem::is_regular_file(ordner / "hilfe.css"));
    const std::string start = lies(ordner / "inhalt.htm");
    // Group 1 is the file part up to '#', and group 2 is the optional anchor. href="#x" points
    // into the same page. Any other href is resolved inside the help folder, so pages can link
    // only to files there.
    const std::regex verweis(R"re(href="([^"#]*)(?:#([^"]*))?")re");
    bool seiteGefunden = false;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner)) {
        if (eintrag.path().extension() != ".htm")
            continue;
        seiteGefunden = true;
        const std::string name = eintrag.path().stem().string();
        SCOPED_TRACE(name);
        const std::string text = lies(eintrag.path());
        EXPECT_TRUE(hatAnker(eintrag.path(), name));
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(text.find("<html lang=\"pl\">"), std::string::npos);
        EXPECT_NE(text.find("<link rel=\"stylesheet\" href=\"hilfe.css\">"), std::string::npos);
        // Every page, including inhalt itself, must have a link from the start page.
        EXPECT_NE(start.find("href=\"" + name + ".htm"), std::string::npos) << "not in the index";
        for (auto it = std::sregex_iterator(text.begin(), text.end(), verweis); it != std::sregex_iterator();
             ++it) {
            const std::string datei = (*it)[1].str();
            const std::string anker = (*it)[2].str();
            SCOPED_TRACE(it->str());
            const std::filesystem::path ziel = datei.empty() ? eintrag.path() : ordner / datei;
            ASSERT_TRUE(std::filesystem::is_regular_file(ziel));
            if (!anker.empty()) {
                EXPECT_TRUE(hatAnker(ziel, anker));
            }
        }
    }
    // Keeps a folder with no .htm pages from passing unnoticed.
    EXPECT_TRUE(seiteGefunden);
}

// The text of a PDF as poppler-utils' pdftotext reads it, blanks and line
// breaks made single blanks.
std::string pdfText(const std::filesystem::path& pdf)
{
    QProcess prozess;
    // The text is written to standard output ("-"). A timeout of 30 s or a non-zero exit gives an
    // empty string. simplified() collapses runs of whitespace to single blanks.
    prozess.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                QString::fromStdString(pdf.string()), QStringLiteral("-")});
    if (!prozess.waitForFinished(30000) || prozess.exitCode() != 0)
        return {};
    return QString::fromUtf8(prozess.readAllStandardOutput()).simplified().toStdString();
}

std::string ohneMarkup(std::string html)
{
    // Removes tags only; entities stay as they are. The whitespace is then collapsed the same way
    // as in pdfText, so the two texts can be compared.
    html = std::regex_replace(html, std::regex("<[^>]*>"), "");
    return QString::fromStdString(html).simplified().toStdString();
}

TEST_F(HilfeTest, TheManualIsAPdfOfTheHelpPagesInTheProgramFolder)
{
    // The manual's file name comes from shipped text 5688.
    const std::filesystem::path handbuch = programmOrdner() / CKVXString(5688, nullptr).m_str;
    ASSERT_TRUE(std::filesystem::is_regular_file(handbuch)) << handbuch;
    const std::string pdf = lies(handbuch);
    // rfind at position 0 checks only that the file starts with %PDF-.
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // One page object for each printed sheet; the pages begin on sheets of
    // their own.
    std::size_t blaetter = 0;
    // "/Type /Page" also matches "/Type /Pages" nodes of the page tree. Comparing 12 characters
    // skips those, so only leaf pages count.
    for (std::size_t stelle = pdf.find("/Type /Page"); stelle != std::string::npos;
         stelle = pdf.find("/Type /Page", stelle + 1))
        if (pdf.compare(stelle, 12, "/Type /Pages") != 0)
            ++blaetter;
    EXPECT_GT(blaetter, 1u);

    // Every page's heading is in the manual's text.
    const std::string text = pdfText(handbuch);
    // An empty text means pdftotext is missing, failed or timed out.
    ASSERT_FALSE(text.empty()) << "pdftotext (Debian poppler-utils) could not read " << handbuch;
    // The non-greedy capture takes the first h1 with an id. Markup inside the heading is removed
    // before the search.
    const std::regex ueberschrift(R"re(<h1 id="[^"]*">(.*?)</h1>)re");
    for (const auto& eintrag : std::filesystem::directory_iterator(HilfeOrdner(programmOrdner()))) {
        if (eintrag.path().extension() != ".htm")
            continue;
        const std::string seite = lies(eintrag.path());
        std::smatch treffer;
        ASSERT_TRUE(std::regex_search(seite, treffer, ueberschrift)) << eintrag.path();
        const std::string titel = ohneMarkup(treffer[1].str());
        EXPECT_NE(text.find(titel), std::string::npos) << titel << " is not in the manual";
    }
}

// The manual's tool refuses a page that the help could not open at its
// anchor, naming it, and writes no manual then.
TEST_F(HilfeTest, TheManualsToolRefusesAPageWithoutItsAnchor)
{
    const std::filesystem::path stil = m_dir.write("hilfe.css", "body { color: #000000; }");
    const std::filesystem::path gut =
        m_dir.write("gut.htm", "<html><body><h1 id=\"gut\">Dobrze</h1></body></html>");
    const std::filesystem::path ohne =
        m_dir.write("ohne.htm", "<html><body><h1 id=\"inne\">Bez kotwicy</h1></body></html>");
    struct Zeile
    {
        const char* name;
        std::vector<std::filesystem::path> seiten;
        bool geschrieben;
    };
    const Zeile zeilen[] = {
        {"pages with their anchors", {gut}, true},
        {"a page without its anchor", {gut, ohne}, false},
        {"a page that does not exist", {gut, m_dir.path() / "fehlt.htm"}, false},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        const std::filesystem::path pdf = m_dir.path() / "manual.pdf";
        // The old PDF is removed so that its existence reflects only this run.
        std::filesystem::remove(pdf);
        QStringList argumente{QString::fromStdString(pdf.string()), QString::fromStdString(stil.string())};
        for (const auto& seite : zeile.seiten)
            argumente << QString::fromStdString(seite.string());
        QProcess werkzeug;
        werkzeug.start(QStringLiteral(MULDREX_HANDBUCH_TOOL), argumente);
        // The tool gets the output path, then the stylesheet, then the pages in order, and may
        // take up to 60 s.
        ASSERT_TRUE(werkzeug.waitForFinished(60000));
        EXPECT_EQ(werkzeug.exitCode() == 0, zeile.geschrieben);
        EXPECT_EQ(std::filesystem::exists(pdf), zeile.geschrieben);
        if (!zeile.geschrieben) {
            // In every failing row the offending page is the last one, so its path must appear in
            // the tool's error output.
            EXPECT_TRUE(QString::fromUtf8(werkzeug.readAllStandardError())
                            .contains(QString::fromStdString(zeile.seiten.back().string())));
        }
    }
}

} // namespace

} // namespace Hilfe_test
