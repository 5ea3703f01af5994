// SPDX-License-Identifier: GPL-3.0-or-later
// The report's output: the file written, the viewer command split without a
// shell, the desktop's handler asked to open or print, the choice of a report.
#include "plugins/report/ReportAusgabe.h"

#include "platform/os/document_handler.h"
#include "platform/os/process.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "plugins/report/KVXReportApp.h"
#include "plugins/report/Report.h"
#include "plugins/report/ReportTokenTabelle.h"
#include "plugins/report/tests/report_fenster.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ReportAusgabe_test {

using namespace report_fenster;
using testing_support::messages;

namespace {

// Reads the whole file as raw bytes, so UTF-8 output and newlines are compared exactly. For a file
// that is not there, the stream never opens and the result is an empty string.
std::string Lies(const fs::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Formats text id with one string argument. It gives the expected text of 7775, which lists
// tokens, and of 7777, which names a path.
std::u16string Formatiert(unsigned int id, std::u16string_view wert)
{
    CKVXString t;
    t.Format(id, CKVXString(wert));
    return t.m_str;
}

// Lists every entry below ordner, folders included, as sorted relative paths. Sorting makes the
// comparison independent of directory order, which lets a test prove that a save left no extra
// file and changed no tree.
std::vector<std::string> Dateien(const fs::path& ordner)
{
    std::vector<std::string> namen;
    for (const auto& e : fs::recursive_directory_iterator(ordner))
        namen.push_back(fs::relative(e.path(), ordner).string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// TeileBetrachterBefehl splits on blanks and tabs, and double quotes group words. Inside quotes a
// doubled quote yields one quote, so """x""" gives "x". Each %1 inside an argument becomes the
// file, and if no argument has %1 the file is appended at the end. A %1 in the program word stays,
// so "/opt/%1/view" gets the file appended. An empty or blank command gives no program and no
// arguments.
TEST(ReportBetrachter, TheViewerCommandIsSplitIntoProgramAndArgumentsWithoutAShell)
{
    struct Row
    {
        const char* name;
        std::u16string befehl;
        std::u16string programm;
        std::vector<std::u16string> parameter;
    };
    const std::u16string datei = u"/home/jan/raporty/Dom Nowaka0.htm";
    const Row rows[] = {
        {"a program alone gets the file as its only argument",
         u"/opt/tools/view",
         u"/opt/tools/view",
         {datei}},
        {"switches without quotes stay apart from the program",
         u"firefox --new-window",
         u"firefox",
         {u"--new-window", datei}},
        {"a quoted path with blanks and a quoted file after a switch",
         u"\"/opt/my viewer/view\" -p \"%1\"",
         u"/opt/my viewer/view",
         {u"-p", datei}},
        {"the file inside a word", u"view --file=%1 --ro", u"view", {u"--file=" + datei, u"--ro"}},
        {"the file twice", u"view %1 %1", u"view", {datei, datei}},
        {"a program in a folder named %1 keeps its path", u"\"/opt/%1/view\" %1", u"/opt/%1/view", {datei}},
        {"a program in a folder named %1, the file appended", u"/opt/%1/view", u"/opt/%1/view", {datei}},
        {"blanks around and between the words", u"  view \t -a  ", u"view", {u"-a", datei}},
        {"three quotes for a quote character", u"view \"\"\"x\"\"\"", u"view", {u"\"x\"", datei}},
        {"an empty quoted argument stays", u"view \"\" %1", u"view", {u"", datei}},
        {"shell characters are plain text",
         u"view ;rm -rf $HOME|x",
         u"view",
         {u";rm", u"-rf", u"$HOME|x", datei}},
        {"an empty command", u"", u"", {}},
        {"blanks only", u"   ", u"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CBetrachterAufruf aufruf = TeileBetrachterBefehl(row.befehl, datei);
        EXPECT_EQ(aufruf.programm, row.programm);
        EXPECT_EQ(aufruf.parameter, row.parameter);
    }
}

// ReportAlsUtf8 encodes the text as UTF-8 and leaves exactly one meta charset tag, placed right
// after the opening head tag, attributes kept. It removes charset metas and http-equiv
// content-type metas in any case and anywhere, including the body. Other metas stay, as do
// comments, scripts, titles and plain "charset=" text. A removed tag leaves its surrounding
// newlines, as the title row shows.
TEST(ReportDatei, TheReportDeclaresItsUtf8OnceAtTheStartOfItsHead)
{
    struct Row
    {
        const char* name;
        std::u16string text;
        std::string bytes;
    };
    // Without a head, one is added after the html tag. Without an html tag, the declaration
    // follows the doctype, before its newline, or opens the text. A leading byte-order mark is
    // dropped, and an empty text gets no declaration at all.
    const Row rows[] = {
        {"a head without a charset gets one", u"<html><head><title>Łąka</title></head></html>",
         "<html><head><meta charset=\"utf-8\"><title>\xC5\x81\xC4\x85ka</title></head></html>"},
        {"a head with attributes", u"<HTML><HEAD lang=pl></HEAD></HTML>",
         "<HTML><HEAD lang=pl><meta charset=\"utf-8\"></HEAD></HTML>"},
        {"a declaration by http-equiv gives way to the one declaration",
         u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
         u"charset=unicode\"></head></html>",
         "<html><head><meta charset=\"utf-8\"></head></html>"},
        {"a charset attribute in quotes", u"<head><meta charset='windows-1250'></head>",
         "<head><meta charset=\"utf-8\"></head>"},
        {"a value with the word charset before the template's own declaration stays as typed",
         u"<html><head><title>Dom charset=iso-8859-2</title>\n<meta charset=\"windows-1250\">\n</head>"
         u"<body>charset=x</body></html>",
         "<html><head><meta charset=\"utf-8\"><title>Dom charset=iso-8859-2</title>\n\n</head>"
         "<body>charset=x</body></html>"},
        {"every declaration goes, in any case and wherever it stands",
         u"<html><HEAD><META CHARSET=windows-1250><Meta HTTP-EQUIV = ' content-type ' "
         u"content='text/html; charset=windows-1250'/></HEAD><body><meta charset=latin2>x</body></html>",
         "<html><HEAD><meta charset=\"utf-8\"></HEAD><body>x</body></html>"},
        {"other meta tags stay, charset in their content too",
         u"<head><meta name=\"description\" content=\"charset=x > y\"><meta http-equiv=\"refresh\" "
         u"content=\"30\"></head>",
         "<head><meta charset=\"utf-8\"><meta name=\"description\" content=\"charset=x > y\"><meta "
         "http-equiv=\"refresh\" content=\"30\"></head>"},
        {"a declaration in a comment, a script or a title is no tag",
         u"<head><!-- <meta charset=\"x\"> --><script>var s = '<meta charset=\"x\">';</script>"
         u"<title><meta charset=x></title></head>",
         "<head><meta charset=\"utf-8\"><!-- <meta charset=\"x\"> --><script>var s = '<meta "
         "charset=\"x\">';</script><title><meta charset=x></title></head>"},
        {"no head: one is added after the html tag", u"<html><body>x</body></html>",
         "<html><head><meta charset=\"utf-8\"></head><body>x</body></html>"},
        {"a <header> is no head", u"<html><header>x</header></html>",
         "<html><head><meta charset=\"utf-8\"></head><header>x</header></html>"},
        {"no html tag: the declaration opens the text after its doctype",
         u"<!DOCTYPE html>\n<meta charset=\"windows-1250\"><p>a < b</p>",
         "<!DOCTYPE html><meta charset=\"utf-8\">\n<p>a < b</p>"},
        {"a fragment", u"<p>Łąka</p>", "<meta charset=\"utf-8\"><p>\xC5\x81\xC4\x85ka</p>"},
        {"the byte-order mark of a UTF-16 template is dropped", u"\xFEFF<html><head></head></html>",
         "<html><head><meta charset=\"utf-8\"></head></html>"},
        {"an empty text stays empty", u"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReportAlsUtf8(row.text), row.bytes);
    }
}

// SetUp writes a template holding only the token of id 3. It sets the template, the report folder,
// the name "Dom" and numbering 1. With these, the prepared report file is raporty/Dom0.htm, the
// one file test 550 finds.
class ReportSpeichernTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directory(ordner.Pfad() / "raporty");
        Schreibe(ordner.Pfad() / "vorlage.htm", "<html><head></head><body>#KVX_QLLX#</body></html>");
        report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "vorlage.htm")));
        report.SetWert(kReportOrdner, CKVXVariant(Text(ordner.Pfad() / "raporty")));
        report.SetWert(kReportName, CKVXVariant(CKVXString(u"Dom")));
        report.SetWert(kReportNummeriert, CKVXVariant(1));
    }
    // Reads the report file setting back as a path. Tests call it after Vorbereiten, which has
    // filled the setting in.
    fs::path ReportDatei() const
    {
        CKVXVariant datei;
        report.GetWert(kReportDatei, datei);
        return fs::path(datei.GetStringVal().m_str);
    }
    // Runs the prepared report to its end, answering each request with the
    // value; returns the final status.
    int Erstelle(const CKVXVariant& wert)
    {
        report.Starte();
        for (;;) {
            // The worker's message to the main window carries the requested id in w, or 0 to end
            // with the status in l. When no message arrives, the loop returns -1.
            const std::optional<Nachricht> n = fenster.Naechste();
            if (!n)
                return -1;
            if (n->w == 0)
                return static_cast<int>(n->l);
            // Answers every requested id with the same value, so each token in the template gets
            // that text.
            report.SetzeTokenWert(static_cast<unsigned long>(n->w), &wert);
        }
    }

    testing_support::ShippedTexts texts;
    Ordner ordner;
    Hauptfenster fenster;
    CReport report;
};

// Right after preparation nothing is generated, yet Speichere writes a file. It is empty and has
// no charset tag, as ReportAlsUtf8 leaves an empty text.
TEST_F(ReportSpeichernTest, RightAfterAPreparationAnEmptyFileIsWritten)
{
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    EXPECT_EQ(report.Speichere(), 1);
    EXPECT_TRUE(fs::exists(ReportDatei()));
    EXPECT_EQ(Lies(ReportDatei()), "");
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportSpeichernTest, AFinishedReportIsWrittenInUtf8AndReplacesAnOlderFileWholly)
{
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    // A 5000-byte file already at the target shows that the save replaces it wholly instead of
    // overwriting its start.
    Schreibe(ReportDatei(), std::string(5000, 'x'));
    ASSERT_EQ(Erstelle(CKVXVariant(CKVXString(u"Jan \"Ł\" <Nowak> & Syn"))), 0);
    EXPECT_EQ(report.Speichere(), 1);
    EXPECT_EQ(Lies(ReportDatei()),
              "<html><head><meta charset=\"utf-8\"></head><body>Jan &quot;\xC5\x81&quot; "
              "&lt;Nowak&gt; &amp; Syn</body></html>");
    // Nothing of the write is left beside it.
    EXPECT_EQ(Dateien(ordner.Pfad() / "raporty"), std::vector<std::string>{"Dom0.htm"});
}

// A user's own template declares Windows-1250 after a value in its title; the
// customer's name holds the word "charset". The file, in UTF-8, says so once,
// and the name stands as it was typed.
TEST_F(ReportSpeichernTest, AUsersTemplateWithItsOwnCharsetIsWrittenDeclaringUtf8OnceAndTheValuesAsTyped)
{
    // The template holds the token twice and has its own http-equiv declaration. In the output its
    // meta line is gone, though its newline stays. The value's "charset=" text stands in both
    // places, and the new tag follows head.
    Schreibe(ordner.Pfad() / "vorlage.htm",
             "<!DOCTYPE html>\n<html>\n<head>\n<title>Raport: #KVX_HANX#</title>\n"
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n</head>\n"
             "<body><p>Klient: #KVX_HANX#</p></body>\n</html>\n");
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    ASSERT_EQ(Erstelle(CKVXVariant(CKVXString(u"Żółw charset=iso-8859-2"))), 0);
    EXPECT_EQ(report.Speichere(), 1);
    EXPECT_EQ(Lies(ReportDatei()),
              "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\">\n"
              "<title>Raport: \xC5\xBB\xC3\xB3\xC5\x82w charset=iso-8859-2</title>\n\n</head>\n"
              "<body><p>Klient: \xC5\xBB\xC3\xB3\xC5\x82w charset=iso-8859-2</p></body>\n</html>\n");
    EXPECT_TRUE(messages().records().empty());
}

// An unanswered or failed value makes no finished report: it is refused with
// the missing tokens named, and no file is written.
TEST_F(ReportSpeichernTest, AReportWithMissingValuesIsRefusedNamingThemAndNothingIsWritten)
{
    // Sets the report's wait to 50 ms, so the id that is never answered does not stall the run.
    // The run then ends with status 10.
    report.SetzeWartezeit(std::chrono::milliseconds(50));
    Schreibe(ordner.Pfad() / "vorlage.htm",
             "<p>#KVX_QLLX# #KVX_HANX# " + platform::toUtf8(GetReportToken(283)) + "</p>");
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    report.Starte();
    // Scripts a reply for one box the run raises.
    messages().answer(1);
    int status = -1;
    for (;;) {
        const std::optional<Nachricht> n = fenster.Naechste();
        ASSERT_TRUE(n);
        if (n->w == 0) {
            status = static_cast<int>(n->l);
            break;
        }
        // 3 answered, 171 never, 283 with a value its text map does not know.
        if (n->w == 3) {
            const CKVXVariant wert(CKVXString(u"ok"));
            report.SetzeTokenWert(3, &wert);
        } else if (n->w == 283) {
            const CKVXVariant wert(99);
            report.SetzeTokenWert(283, &wert);
        }
    }
    EXPECT_EQ(status, 10);
    try {
        report.Speichere();
        ADD_FAILURE() << "an incomplete report was written";
    } catch (const CKVXString& text) {
        // The test expects the missing tokens joined by ", " in sorted order. The std::set yields
        // that order for the two tokens.
        const std::set<std::u16string> tokens{u"#KVX_HANX#", std::u16string(GetReportToken(283))};
        EXPECT_EQ(text.m_str, Formatiert(7775, *tokens.begin() + u", " + *tokens.rbegin()));
    }
    // The refusal wrote neither the report file nor any other entry in the report folder.
    EXPECT_FALSE(fs::exists(ReportDatei()));
    EXPECT_TRUE(Dateien(ordner.Pfad() / "raporty").empty());
}

TEST_F(ReportSpeichernTest, AnAbortedReportIsKeptWhenTheUserAsksForIt)
{
    Schreibe(ordner.Pfad() / "vorlage.htm", "<p>#KVX_QLLX#</p>");
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    report.Starte();
    const std::optional<Nachricht> anfrage = fenster.Naechste();
    ASSERT_TRUE(anfrage);
    EXPECT_EQ(anfrage->w, 3u);
    // Sending kReportAbbruchID with no value while id 3 is pending ends the run with status 100.
    // Speichere still writes the file, and the unanswered token becomes "#?#".
    report.SetzeTokenWert(kReportAbbruchID, nullptr);
    const std::optional<Nachricht> ende = fenster.Naechste();
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->l, 100);
    EXPECT_EQ(report.Speichere(), 1);
    EXPECT_EQ(Lies(ReportDatei()), "<meta charset=\"utf-8\"><p>#?#</p>");
}

// Whatever the report file setting says, nothing is written outside the
// report folder, through a link, or over the template.
TEST_F(ReportSpeichernTest, AFileOutsideTheReportFolderALinkOrTheTemplateIsRefused)
{
    fs::create_directory(ordner.Pfad() / "poza");
    Schreibe(ordner.Pfad() / "poza" / "cel.htm", "stary");
    fs::create_directory(ordner.Pfad() / "raporty" / "podfolder");
    struct Row
    {
        const char* name;
        fs::path datei;
    };
    // The cases are: a path climbing out, a sibling whose name starts like the folder, the parent
    // folder itself, links to a file or a folder outside, the template through a link, the
    // template through "." and an empty path.
    const Row rows[] = {
        {"a path upwards", ordner.Pfad() / "raporty" / ".." / "poza" / "nowy.htm"},
        {"a folder beside it with the same start", ordner.Pfad() / "raporty2.htm"},
        {"the folder itself upwards", ordner.Pfad() / "raporty" / ".."},
        {"a link in the folder to a file outside", ordner.Pfad() / "raporty" / "link.htm"},
        {"a link to a folder outside", ordner.Pfad() / "raporty" / "dolink" / "r.htm"},
        {"the template through a link", ordner.Pfad() / "raporty" / "szablon.htm"},
        {"the template through a relative part", ordner.Pfad() / "raporty" / "." / "vorlage.htm"},
        {"no file at all", fs::path()},
    };
    // These links are made after the rows are built; the rows hold only paths, so the order does
    // not matter.
    fs::create_symlink(ordner.Pfad() / "poza" / "cel.htm", ordner.Pfad() / "raporty" / "link.htm");
    fs::create_directory_symlink(ordner.Pfad() / "poza", ordner.Pfad() / "raporty" / "dolink");
    // The template lies in the report folder and is reached through a link.
    Schreibe(ordner.Pfad() / "raporty" / "vorlage.htm", "#KVX_QLLX#");
    report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "raporty" / "vorlage.htm")));
    fs::create_symlink(ordner.Pfad() / "raporty" / "vorlage.htm", ordner.Pfad() / "raporty" / "szablon.htm");
    // A snapshot of the whole tree before the loop. After all refusals it must be unchanged, the
    // outside file must still read "stary" and the template must keep its text.
    const std::vector<std::string> vorher = Dateien(ordner.Pfad());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        report.SetWert(kReportDatei, CKVXVariant(Text(row.datei)));
        try {
            report.Speichere();
            ADD_FAILURE() << "written: " << row.datei;
        } catch (const CKVXString& text) {
            // Each refusal throws text 7777 formatted with the path exactly as set, with ".." and
            // "." left unresolved.
            EXPECT_EQ(text.m_str, Formatiert(7777, row.datei.u16string()));
        }
    }
    EXPECT_EQ(Dateien(ordner.Pfad()), vorher);
    EXPECT_EQ(Lies(ordner.Pfad() / "poza" / "cel.htm"), "stary");
    EXPECT_EQ(Lies(ordner.Pfad() / "raporty" / "vorlage.htm"), "#KVX_QLLX#");

    // A sub-folder of the report folder is inside it.
    report.SetWert(kReportDatei, CKVXVariant(Text(ordner.Pfad() / "raporty" / "podfolder" / "r.htm")));
    // A file in an existing sub-folder is accepted, and Speichere returns 1.
    EXPECT_EQ(report.Speichere(), 1);
}

// The host tells of a report file that could not be written, once it has
// put the report's pictures back: the plug-in shows nothing, gives 0 and
// keeps the system's reason as setting 166, which a save that succeeds
// clears again.
TEST_F(ReportSpeichernTest, AFileThatCannotBeWrittenGivesZeroAndKeepsWhy)
{
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    // A folder in the file's place cannot be replaced by a file.
    fs::create_directory(ReportDatei());
    fs::create_directory(ReportDatei() / "zawartosc");
    EXPECT_EQ(report.Speichere(), 0);
    EXPECT_TRUE(messages().records().empty());
    CKVXVariant warum;
    report.GetWert(kReportFehler, warum);
    // The reason is compared through strerror(EISDIR) rather than a fixed wording, so it matches
    // whatever text the C library gives.
    EXPECT_EQ(warum.GetStringVal().m_str, platform::fromUtf8(std::strerror(EISDIR)));
    // The failed save left the folder and its content in place.
    EXPECT_TRUE(fs::is_directory(ReportDatei() / "zawartosc"));

    fs::remove_all(ReportDatei());
    EXPECT_EQ(report.Speichere(), 1);
    report.GetWert(kReportFehler, warum);
    // The successful save cleared the reason to an empty string.
    EXPECT_EQ(warum.GetStringVal().m_str, u"");
}

// A full disk inside the report's one large write (the system takes part of
// it): the earlier report stays byte for byte, nothing is left beside it, and
// the system's reason is kept for the host's message.
TEST_F(ReportSpeichernTest, AFullDiskInsideTheReportsWriteLeavesTheEarlierReport)
{
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    const std::string frueher(5000, 'x');
    Schreibe(ReportDatei(), frueher);
    // A customer's note of 200,000 letters makes the report far larger than
    // the room on the disk.
    ASSERT_EQ(Erstelle(CKVXVariant(CKVXString(std::u16string(200000, u'a')))), 0);
    {
        // The limit holds only for the save inside this block. The expected reason is EFBIG.
        const testing_support::FileSizeLimit volleFestplatte(100000);
        EXPECT_EQ(report.Speichere(), 0);
    }
    EXPECT_TRUE(messages().records().empty());
    CKVXVariant warum;
    report.GetWert(kReportFehler, warum);
    EXPECT_EQ(warum.GetStringVal().m_str, platform::fromUtf8(std::strerror(EFBIG)));
    // The older report keeps all 5000 bytes, and no partial file stands beside it.
    EXPECT_EQ(Lies(ReportDatei()), frueher);
    EXPECT_EQ(Dateien(ordner.Pfad() / "raporty"), std::vector<std::string>{"Dom0.htm"});
}

// ------------------------------------------------------------------ showing and printing

// The desktop as the tests see it: what it was asked to open or print.
class Desktop : public platform::DocumentHandler
{
public:
    // Records each request with its kind and path. Both methods return ergebnis, which is Started
    // unless a test sets another result.
    platform::StartResult open(const fs::path& document) override
    {
        auftraege.emplace_back("open", document);
        return ergebnis;
    }
    platform::StartResult print(const fs::path& document) override
    {
        auftraege.emplace_back("print", document);
        return ergebnis;
    }
    // Requests are kept in call order, so tests compare whole sequences.
    std::vector<std::pair<std::string, fs::path>> auftraege;
    platform::StartResult ergebnis = platform::StartResult::Started;
};

class ReportZeigenTest : public ::testing::Test
{
protected:
    // Initialises the app through code 151 with the real resource library and the test window. It
    // then writes a report file whose name holds a blank and sets it as the report file. It also
    // keeps PATH so TearDown can restore it after tests that change it.
    void SetUp() override
    {
        CKVXString init;
        AddParamULong(platform::currentResourceLibraryHandle(), init);
        AddParamULong(fenster.Handle(), init);
        ASSERT_EQ(Rufe(151, init.m_str).first, 1);
        report = ordner.Pfad() / "raport Nowaka.htm";
        Schreibe(report, "<html></html>");
        app.Report().SetWert(kReportDatei, CKVXVariant(Text(report)));
        // If PATH is unset, m_pfad stays empty, and TearDown sets PATH to an empty string.
        if (const char* pfad = std::getenv("PATH"))
            m_pfad = pfad;
    }
    void TearDown() override { setenv("PATH", m_pfad.c_str(), 1); }

    std::pair<int, std::u16string> Rufe(unsigned long code, std::u16string_view in)
    {
        const CKVXVariant ein{CKVXString(in)};
        CKVXVariant aus{CKVXString()};
        const int ergebnis = RufeReportFunktion(&app, code, &ein, &aus);
        return {ergebnis, aus.GetStringVal().m_str};
    }
    // Joins the fields with AddParam in the dispatcher's layout. Code 161 reads a viewer command
    // and a print flag, "0" or "1". Code 160 reads a start folder and a second field.
    static std::u16string Felder(std::initializer_list<std::u16string_view> felder)
    {
        CKVXString text;
        for (const std::u16string_view f : felder)
            AddParam(CKVXString(f), text);
        return text.m_str;
    }
    // A viewer that writes the arguments it gets, one a line, into a file.
    fs::path Betrachter(const std::string& name)
    {
        const fs::path programm = ordner.Pfad() / name;
        // The viewer writes to argumente.tmp and then moves it to argumente. The file therefore
        // appears only when complete, and Argumente never reads half a list.
        Schreibe(programm, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                               (ordner.Pfad() / "argumente.tmp").string() + "\"\n/bin/mv \"" +
                               (ordner.Pfad() / "argumente.tmp").string() + "\" \"" +
                               (ordner.Pfad() / "argumente").string() + "\"\n");
        // owner_all makes the script executable, which running it directly or through PATH needs.
        fs::permissions(programm, fs::perms::owner_all);
        return programm;
    }
    // The arguments the viewer got, once it has run (empty after 5 s).
    std::string Argumente()
    {
        const fs::path datei = ordner.Pfad() / "argumente";
        // Polls every 10 ms up to 500 times, about 5 s. The viewer runs as its own process, so its
        // file may appear only after Rufe has returned.
        for (int i = 0; i < 500 && !fs::exists(datei); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Lies(datei);
    }

    testing_support::ShippedTexts texts;
    Ordner ordner;
    Hauptfenster fenster;
    Desktop desktop;
    // Registers desktop as the document handler for the fixture's life. Declared after desktop, it
    // is destroyed before it.
    platform::ScopedDocumentHandler desktopAktiv{&desktop};
    CKVXReportApp app;
    fs::path report;
    std::string m_pfad;
};

// With an empty viewer field, flag 0 asks the desktop to open the report and 1 to print it.
TEST_F(ReportZeigenTest, WithoutAViewerTheDesktopOpensOrPrintsTheReport)
{
    EXPECT_EQ(Rufe(161, Felder({u"", u"0"})).first, 1);
    EXPECT_EQ(Rufe(161, Felder({u"", u"1"})).first, 1);
    const std::vector<std::pair<std::string, fs::path>> erwartet{{"open", report}, {"print", report}};
    EXPECT_EQ(desktop.auftraege, erwartet);
    EXPECT_TRUE(messages().records().empty());
}

// A print the desktop refused and told the user why about (a picture of the
// report that cannot be loaded) is not told again as a failed start.
TEST_F(ReportZeigenTest, APrintTheDesktopHasToldWhyItRefusedIsNotToldAgain)
{
    // With AlreadyTold, the call returns 0 with empty output and shows no box.
    desktop.ergebnis = platform::StartResult::AlreadyTold;
    const auto [ergebnis, out] = Rufe(161, Felder({u"", u"1"}));
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(out, u"");
    EXPECT_EQ(desktop.auftraege, (std::vector<std::pair<std::string, fs::path>>{{"print", report}}));
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportZeigenTest, AStartThatFailsIsToldWithItsReasonAndText3276)
{
    struct Row
    {
        const char* name;
        std::u16string betrachter;
        bool reportDa;
        platform::StartResult desktop;
        unsigned int grund;
        std::u16string gestartet;
    };
    const std::u16string r = report.u16string();
    // A missing report gives 3159, a desktop Failed gives 3161, and NotExecutable gives 3158. A
    // viewer naming the report itself also gives 3158, telling what was started as the program
    // followed by its argument.
    const Row rows[] = {
        {"a report that does not exist", u"", false, platform::StartResult::Started, 3159, r},
        {"a desktop that cannot open it", u"", true, platform::StartResult::Failed, 3161, r},
        {"a desktop that finds no program for it", u"", true, platform::StartResult::NotExecutable, 3158, r},
        {"a viewer that is no program", u"\"" + r + u"\"", true, platform::StartResult::Started, 3158,
         r + u" " + r},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        // Each row sets up the file afresh, since the first row removes it.
        if (row.reportDa)
            Schreibe(report, "<html></html>");
        else
            fs::remove(report);
        desktop.ergebnis = row.desktop;
        // Scripts replies for the two boxes each failure shows: the reason first, then the box
        // beginning with 3276.
        messages().answer(1, 2);
        const auto [ergebnis, out] = Rufe(161, Felder({row.betrachter, u"0"}));
        EXPECT_EQ(ergebnis, 0);
        EXPECT_EQ(out, u"") << "told already";
        ASSERT_EQ(messages().records().size(), 2u);
        EXPECT_EQ(messages().records()[0].text, Formatiert(row.grund, row.gestartet));
        EXPECT_EQ(messages().records()[0].style & platform::msg::IconMask, platform::msg::IconExclamation);
        // rfind at position 0 checks that the second box begins with the text CKVXString(3276,
        // u"?") builds.
        EXPECT_EQ(messages().records()[1].text.rfind(CKVXString(3276, u"?").m_str, 0), 0u);
        EXPECT_NE(messages().records()[1].text.find(row.gestartet), std::u16string::npos);
    }
}

// A report that no installed program can show (the desktop has none, the
// viewer of the options is not there) is told in one box: what is missing,
// how to get it, and that the report was saved and where. No error of the
// execution follows it.
TEST_F(ReportZeigenTest, AReportThatNoProgramCanShowIsToldOnceWithWhatIsMissing)
{
    struct Row
    {
        const char* name;
        std::u16string betrachter;
        platform::StartResult desktop;
        unsigned int text;
        std::u16string fehlt; // the program named as missing
    };
    // NoProgram from the desktop gives 7952 with the file. A viewer that is not there, by full
    // path or not found on PATH, gives 7953 with only its program word and the file; switches and
    // %1 are dropped.
    const Row rows[] = {
        {"no program of the desktop", u"", platform::StartResult::NoProgram, 7952, u""},
        {"a viewer that does not exist", u"/brak/przegladarka -x", platform::StartResult::Started, 7953,
         u"/brak/przegladarka"},
        {"a viewer not on the PATH", u"brak-przegladarki %1", platform::StartResult::Started, 7953,
         u"brak-przegladarki"},
    };
    const CKVXString datei(std::u16string_view(report.u16string()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        Schreibe(report, "<html></html>");
        desktop.ergebnis = row.desktop;
        desktop.auftraege.clear();
        messages().answer(1);
        const auto [ergebnis, out] = Rufe(161, Felder({row.betrachter, u"0"}));
        EXPECT_EQ(ergebnis, 0);
        EXPECT_EQ(out, u"") << "told already";
        CKVXString erwartet;
        if (row.fehlt.empty())
            erwartet.Format(row.text, datei);
        else
            erwartet.Format(row.text, CKVXString(std::u16string_view(row.fehlt)), datei);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].text, erwartet.m_str);
        EXPECT_EQ(messages().records()[0].style & platform::msg::IconMask, platform::msg::IconExclamation);
        // These two checks read the expected shipped text, not the box. They hold the shipped
        // wording to what the heading promises.
        EXPECT_NE(erwartet.m_str.find(u"Zainstaluj"), std::u16string::npos);
        // Nothing was lost: the box says that the report was saved, and where.
        EXPECT_NE(erwartet.m_str.find(u"Raport został zapisany w pliku:\r\n" + datei.m_str),
                  std::u16string::npos)
            << platform::toUtf8(erwartet.m_str);
    }
}

// The viewer's switches are no part of its program's path, and the report
// file reaches it as one argument, blanks and all.
TEST_F(ReportZeigenTest, AViewerIsStartedWithItsSwitchesAndTheReportAsArguments)
{
    struct Row
    {
        const char* name;
        std::u16string befehl;
        std::string argumente;
    };
    const std::string r = report.string();
    const fs::path mitLeerzeichen = Betrachter("moja przeglądarka");
    const fs::path ohneLeerzeichen = Betrachter("przegladarka");
    // The last row runs an unquoted program path that holds a blank, and it still gets only the
    // report.
    const Row rows[] = {
        {"switches without quotes", ohneLeerzeichen.u16string() + u" --nowe-okno",
         "--nowe-okno\n" + r + "\n"},
        {"a quoted program with a blank and a quoted file after a switch",
         u"\"" + mitLeerzeichen.u16string() + u"\" -p \"%1\"", "-p\n" + r + "\n"},
        {"a bare name found on the PATH", u"przegladarka %1", r + "\n"},
        {"a program with a blank as the options keep it",
         platform::quoteCommandWord(mitLeerzeichen.u16string()), r + "\n"},
        {"a program with a blank kept unquoted", mitLeerzeichen.u16string(), r + "\n"},
    };
    // PATH is the test folder alone, so the bare name "przegladarka" is found there.
    setenv("PATH", ordner.Pfad().c_str(), 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removing the previous output makes Argumente wait for this row's run.
        fs::remove(ordner.Pfad() / "argumente");
        EXPECT_EQ(Rufe(161, Felder({row.befehl, u"0"})).first, 1);
        EXPECT_EQ(Argumente(), row.argumente);
    }
    // No row reached the desktop handler.
    EXPECT_TRUE(desktop.auftraege.empty());
    EXPECT_TRUE(messages().records().empty());
}

// A report to print is printed, whether or not a viewer shows the reports;
// the viewer is not started for it.
TEST_F(ReportZeigenTest, WithAViewerAReportToPrintIsPrintedAndNotShown)
{
    const fs::path programm = Betrachter("przegladarka");
    EXPECT_EQ(Rufe(161, Felder({programm.u16string() + u" --nowe-okno", u"1"})).first, 1);
    const std::vector<std::pair<std::string, fs::path>> erwartet{{"print", report}};
    EXPECT_EQ(desktop.auftraege, erwartet);
    // Gives a viewer started by mistake time to write its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(ordner.Pfad() / "argumente")) << "the viewer ran";
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportZeigenTest, TheUserPicksTheReportToShowAndACancelShowsNothing)
{
    messages().answerFile(std::nullopt);
    // Code 160 opens a file dialog in the given folder with title 3588 and a fixed filter. A
    // cancel returns 0 with empty output and opens nothing.
    EXPECT_EQ(Rufe(160, Felder({ordner.Pfad().u16string(), u""})), std::make_pair(0, std::u16string()));
    ASSERT_EQ(messages().fileRequests().size(), 1u);
    EXPECT_EQ(messages().fileRequests()[0].startFolder, ordner.Pfad().u16string());
    EXPECT_EQ(messages().fileRequests()[0].title, CKVXString(3588, u"?").m_str);
    EXPECT_EQ(messages().fileRequests()[0].filter, u"Raporty (*.htm *.html);;Wszystkie pliki (*)");
    EXPECT_TRUE(desktop.auftraege.empty());
    EXPECT_TRUE(messages().records().empty());

    const fs::path inny = ordner.Pfad() / "inny.html";
    Schreibe(inny, "<html></html>");
    messages().answerFile(inny.u16string());
    // A chosen file is opened by the desktop even though it is not the report file setting, and
    // the call returns 1.
    EXPECT_EQ(Rufe(160, Felder({ordner.Pfad().u16string(), u""})).first, 1);
    const std::vector<std::pair<std::string, fs::path>> erwartet{{"open", inny}};
    EXPECT_EQ(desktop.auftraege, erwartet);
}

// Code 162 saves the report. A file inside a second folder set as the report folder is written,
// and the call returns 1 with empty output.
TEST_F(ReportZeigenTest, SavingThroughTheDispatcherNamesTheMissingValuesInItsAnswer)
{
    Ordner raporty;
    app.Report().SetWert(kReportOrdner, CKVXVariant(Text(raporty.Pfad())));
    app.Report().SetWert(kReportDatei, CKVXVariant(Text(raporty.Pfad() / "r.htm")));
    EXPECT_EQ(Rufe(162, u""), std::make_pair(1, std::u16string()));
    EXPECT_TRUE(fs::exists(raporty.Pfad() / "r.htm"));

    // A file outside the report folder returns 0 and puts text 7777 in the output instead of
    // throwing, and no file is written.
    app.Report().SetWert(kReportDatei, CKVXVariant(Text(ordner.Pfad() / "r.htm")));
    const auto [ergebnis, out] = Rufe(162, u"");
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(out, Formatiert(7777, (ordner.Pfad() / "r.htm").u16string()));
    EXPECT_FALSE(fs::exists(ordner.Pfad() / "r.htm"));
}

} // namespace

} // namespace ReportAusgabe_test
