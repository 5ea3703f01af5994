// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/report/Report.h"

#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "plugins/report/ReportTokenTabelle.h"
#include "plugins/report/tests/report_fenster.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace ReportGenerierung_test {

using namespace report_fenster;
using testing_support::messages;
namespace fs = std::filesystem;

namespace {

// Runs whole reports through a worker that talks to a test window. Vorbereiten prepares a template
// file or language-library resource, and Starte launches the worker. The worker posts one message
// per distinct token with the id in w, and a final message with w 0 and the status in l.
// Beantworte plays the program's side, answering each request through SetzeTokenWert and
// collecting the ids asked. The statuses seen are 0 for finished, 10 for incomplete, 3 for a
// template that gives no report, 100 for an abort and 1 for a refused start. File naming, the save
// dialog, name cleaning and destroying a waiting report are checked too.
class ReportGenerierungTest : public ::testing::Test
{
protected:
    // Numbering set to 1 makes the report file name carry a number, e.g. "Projekt A0.htm" in
    // ReportFileNames.
    void SetUp() override
    {
        report.SetWert(kReportOrdner, CKVXVariant(Text(ordner.Pfad())));
        report.SetWert(kReportName, CKVXVariant(CKVXString(u"Dom")));
        report.SetWert(kReportNummeriert, CKVXVariant(1));
    }
    // Prepares a report over a template file and starts it; the project's
    // switches keep every optional section.
    void Starte(const std::string& vorlage)
    {
        Schreibe(ordner.Pfad() / "vorlage.htm", vorlage);
        report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "vorlage.htm")));
        // Across these tests, Vorbereiten answers 1 when prepared, 2 when a dialog was cancelled
        // and 0 when refused.
        ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {1, 1, 1, 1, 1}), 1);
        report.Starte();
    }
    // Answers every request with the answer's value until the final message,
    // whose status it returns; the ids asked, in order, go to angefragt.
    int Beantworte(const std::function<std::optional<CKVXVariant>(unsigned long)>& antwort)
    {
        for (;;) {
            // No message at all gives -1, so a worker that never ends fails the test instead of
            // returning a status.
            const std::optional<Nachricht> n = fenster.Naechste();
            if (!n)
                return -1;
            // Every request and the final message carry the report's own message number.
            EXPECT_EQ(n->nachricht, report.Nachricht());
            // w 0 marks the final message, and its l is the status.
            if (n->w == 0)
                return static_cast<int>(n->l);
            angefragt.push_back(static_cast<unsigned long>(n->w));
            const std::optional<CKVXVariant> wert = antwort(static_cast<unsigned long>(n->w));
            // An answer of nullopt sends nothing, so that token stays unanswered.
            if (wert)
                report.SetzeTokenWert(static_cast<unsigned long>(n->w), &*wert);
        }
    }

    testing_support::ShippedTexts texts;
    Ordner ordner;
    Hauptfenster fenster;
    CReport report;
    std::vector<unsigned long> angefragt;
};

TEST_F(ReportGenerierungTest, EachDistinctTokenIsRequestedOnceAndEveryOccurrenceFilled)
{
    // #KVX_HANX# appears three times but is asked for once, as 171. #KVX_QLLX# is asked as 3, and
    // #KVX_ZZZZ# has no id and stays in the text unchanged.
    Starte("<html><body>#KVX_HANX# i #KVX_HANX# i #KVX_HANX#; #KVX_QLLX#; #KVX_ZZZZ#</body></html>");
    const int status = Beantworte([](unsigned long id) -> std::optional<CKVXVariant> {
        if (id == 171)
            return CKVXVariant(CKVXString(u"Dom <Nowak> & Syn"));
        return CKVXVariant(CKVXString(u"Łąka"));
    });
    EXPECT_EQ(status, 0);
    // Requests come in the order in which the tokens first appear.
    EXPECT_EQ(angefragt, (std::vector<unsigned long>{171, 3}));
    EXPECT_EQ(
        report.ReportText().m_str,
        u"<html><body>Dom &lt;Nowak&gt; &amp; Syn i Dom &lt;Nowak&gt; &amp; Syn i Dom &lt;Nowak&gt; &amp; "
        u"Syn; Łąka; #KVX_ZZZZ#</body></html>");
    EXPECT_FALSE(report.IstAktiv());
    EXPECT_TRUE(report.FehlendeTokens().empty());
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportGenerierungTest, ATemplateWithoutTokensFinishesAtOnceWithoutItsSectionMarkers)
{
    // The section markers #KVX_IF_x# and #KVX_x_IF# are removed, and the text between them stays.
    Starte("<p>#KVX_IF_SOLAR#Słońce#KVX_SOLAR_IF#</p><p>#KVX_IF_KUEHL#x#KVX_KUEHL_IF#</p>");
    EXPECT_EQ(Beantworte([](unsigned long) { return std::optional<CKVXVariant>(); }), 0);
    EXPECT_TRUE(angefragt.empty());
    EXPECT_EQ(report.ReportText().m_str, u"<p>Słońce</p><p>x</p>");
}

TEST_F(ReportGenerierungTest, ThePlaceholderIsRequestedWithId1)
{
    // The token #KVX_XXXX# is asked for with id 1, and its answer fills it like any other.
    Starte("#KVX_XXXX#");
    EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(7); }), 0);
    EXPECT_EQ(angefragt, std::vector<unsigned long>{1});
    EXPECT_EQ(report.ReportText().m_str, u"7");
}

TEST_F(ReportGenerierungTest, UnansweredTokensEndTheReportIncompleteAndAreNamed)
{
    // With a 50 ms wait, the unanswered #KVX_HANX# is written as #?#, is named missing, and the
    // status is 10.
    report.SetzeWartezeit(std::chrono::milliseconds(50));
    Starte("#KVX_HANX# #KVX_QLLX#");
    const int status = Beantworte([](unsigned long id) -> std::optional<CKVXVariant> {
        if (id == 3)
            return CKVXVariant(1);
        return std::nullopt;
    });
    EXPECT_EQ(status, 10);
    EXPECT_EQ(report.FehlendeTokens(), std::set<std::u16string>{u"#KVX_HANX#"});
    EXPECT_EQ(report.ReportText().m_str, u"#?# 1");
}

// A value whose formatting fails is no finished report, and the worker does
// not wait out its time for it.
TEST_F(ReportGenerierungTest, AFailedValueEndsTheReportIncompleteWithoutWaiting)
{
    // The template is bytes, so the token for 283 is converted to UTF-8 before it goes in.
    Starte(platform::toUtf8(GetReportToken(283)) + " #KVX_QLLX#");
    // Reply for the error message raised by formatting 99 under 283.
    messages().answer(1);
    const auto vorher = std::chrono::steady_clock::now();
    const int status = Beantworte([](unsigned long id) -> std::optional<CKVXVariant> {
        return id == 283 ? CKVXVariant(99) : CKVXVariant(2);
    });
    // The bound shows that the failed formatting ends the wait at once instead of letting the
    // worker sit out its time.
    EXPECT_LT(std::chrono::steady_clock::now() - vorher, std::chrono::seconds(5));
    EXPECT_EQ(status, 10);
    EXPECT_EQ(report.FehlendeTokens().count(std::u16string(GetReportToken(283))), 1u);
}

// A picture the program could not draw (the empty value) leaves no marker
// of its own in the text and makes the report incomplete: it is named among
// the missing tokens, and its saving is refused.
TEST_F(ReportGenerierungTest, APictureThatCouldNotBeDrawnEndsTheReportIncomplete)
{
    const std::u16string bild(GetReportToken(700));
    Starte("<p>" + platform::toUtf8(bild) + "</p><p>#KVX_QLLX#</p>");
    const int status = Beantworte([](unsigned long id) -> std::optional<CKVXVariant> {
        return id == 700 ? CKVXVariant() : CKVXVariant(2);
    });
    EXPECT_EQ(status, 10);
    EXPECT_EQ(report.FehlendeTokens(), std::set<std::u16string>{bild});
    EXPECT_EQ(report.ReportText().m_str.find(u"#???#"), std::u16string::npos)
        << platform::toUtf8(report.ReportText().m_str);
    EXPECT_TRUE(messages().records().empty());
    // Saving an incomplete report throws a CKVXString.
    EXPECT_THROW(report.Speichere(), CKVXString);
}

TEST_F(ReportGenerierungTest, AnAbortDuringTheWaitGivesExactlyOneFinalMessageWithStatus100)
{
    Starte("#KVX_HANX#");
    // The first message is the request for 171.
    const std::optional<Nachricht> anfrage = fenster.Naechste();
    ASSERT_TRUE(anfrage);
    EXPECT_EQ(anfrage->w, 171u);
    // kReportAbbruchID with a null value aborts the waiting worker, and the unfilled token is left
    // as #?#.
    report.SetzeTokenWert(kReportAbbruchID, nullptr);
    const std::optional<Nachricht> ende = fenster.Naechste();
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->w, 0u);
    EXPECT_EQ(ende->l, 100);
    // A quiet 200 ms is the check that no second final message follows.
    EXPECT_FALSE(fenster.Naechste(std::chrono::milliseconds(200))) << "no second final message";
    EXPECT_FALSE(report.IstAktiv());
    EXPECT_EQ(report.ReportText().m_str, u"#?#");
}

TEST_F(ReportGenerierungTest, AStartWithoutPreparationOrWhileActiveIsRefusedWithStatus1)
{
    // A preparation that ends (no template, its choice cancelled) names the
    // receiver and prepares nothing.
    messages().answerFile(std::nullopt);
    messages().answer(1, 2);
    report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "brak.htm")));
    // 2 means the preparation ended without preparing anything.
    EXPECT_EQ(report.Vorbereiten(fenster.Handle(), {}), 2);
    // A start without preparation still sends a final message, with status 1 in l.
    report.Starte();
    std::optional<Nachricht> n = fenster.Naechste();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->l, 1) << "not prepared";

    Starte("#KVX_HANX#");
    n = fenster.Naechste();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->w, 171u);
    // A second start while the first report waits is refused with its own final message, and the
    // waiting report is not touched.
    report.Starte();
    n = fenster.Naechste();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->w, 0u);
    EXPECT_EQ(n->l, 1) << "already active";
    // Exactly two messages are shown in all, texts 3642 and 3641 in that order.
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].text, CKVXString(3642, u"?").m_str);
    EXPECT_EQ(messages().records()[1].text, CKVXString(3641, u"?").m_str);
    EXPECT_TRUE(report.IstAktiv()) << "the running report goes on";
    const CKVXVariant wert(CKVXString(u"A"));
    // Answering 171 lets the still-running report finish with status 0.
    report.SetzeTokenWert(171, &wert);
    n = fenster.Naechste();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->l, 0);
    EXPECT_EQ(report.ReportText().m_str, u"A");
}

TEST_F(ReportGenerierungTest, TemplatesInUtf16WithTheirMarkAndInUtf8AreRead)
{
    const std::u16string text = u"<p>Zażółć #KVX_HANX#</p>";
    // FF FE is the little-endian UTF-16 byte-order mark; each char16_t then goes out low byte
    // first.
    std::string utf16 = "\xFF\xFE";
    for (const char16_t c : text) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    Starte(utf16);
    EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(CKVXString(u"ok")); }), 0);
    EXPECT_EQ(report.ReportText().m_str, u"<p>Zażółć ok</p>");

    // EF BB BF is the UTF-8 byte-order mark, and the text read is the same as in UTF-16.
    Starte("\xEF\xBB\xBF<p>Zażółć #KVX_HANX#</p>");
    EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(CKVXString(u"ok")); }), 0);
    EXPECT_EQ(report.ReportText().m_str, u"<p>Zażółć ok</p>");

    // A template of an older edition, in Windows-1250.
    Starte("<p>Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 #KVX_HANX#</p>\n<p>\xA3\xB9ka</p>");
    EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(CKVXString(u"ok")); }), 0);
    EXPECT_EQ(report.ReportText().m_str, u"<p>Zażółć gęślą jaźń ok</p>\n<p>Łąka</p>");
    EXPECT_TRUE(messages().records().empty());
}

// A template that would give no report, or a garbled one, stops the worker
// with status 3; the reason, in words, is what the program reads back from
// setting 166 and shows.
TEST_F(ReportGenerierungTest, ATemplateThatGivesNoReportStopsTheWorkerWithItsReason)
{
    const fs::path vorlage = ordner.Pfad() / "szablon.htm";
    // A reason is the text of its id, a line break, then the template path in parentheses.
    const auto mitPfad = [&](unsigned int textId) {
        return CKVXString(textId, u"?").m_str + u"\n(" + vorlage.u16string() + u")";
    };
    CKVXString zeile3;
    // Text 7782 is formatted with 3, the line that holds the stray byte.
    zeile3.Format(7782, 3u);
    struct Row
    {
        const char* name;
        std::function<void()> lege;
        std::u16string grund;
    };
    // The first row is 524,001 bytes, one more than the 524,000 its name gives. A file holding
    // only blanks and line breaks, or only a byte-order mark, counts as empty, like a zero-byte
    // file.
    const Row rows[] = {
        {"a folder", [&] { fs::create_directory(vorlage); }, mitPfad(7779)},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(vorlage.c_str(), 0600), 0); }, mitPfad(7780)},
        {"larger than 524,000 bytes", [&] { Schreibe(vorlage, std::string(524001, 'x')); }, mitPfad(3645)},
        {"an empty file", [&] { Schreibe(vorlage, ""); }, mitPfad(7781)},
        {"blanks and line breaks only", [&] { Schreibe(vorlage, " \r\n\t\n"); }, mitPfad(7781)},
        {"a byte-order mark only", [&] { Schreibe(vorlage, "\xEF\xBB\xBF"); }, mitPfad(7781)},
        {"UTF-8 with one byte of Windows-1250 on line 3",
         [&] { Schreibe(vorlage, "<html>\n<p>Zażółć #KVX_HANX#</p>\n<p>g\xEAśl</p>\n<p>Łąka</p>\n</html>"); },
         zeile3.m_str + u"\n(" + vorlage.u16string() + u")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears whatever the previous row left at the path, whether folder, pipe or file.
        fs::remove_all(vorlage);
        row.lege();
        report.SetWert(kReportVorlage, CKVXVariant(Text(vorlage)));
        // Vorbereiten still answers 1 for each of these. The refusal comes from the worker, as
        // status 3.
        ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
        report.Starte();
        angefragt.clear();
        EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(CKVXString(u"ok")); }), 3);
        EXPECT_TRUE(angefragt.empty()) << "no value is asked for";
        EXPECT_EQ(report.LetzterFehler().m_str, row.grund);
        CKVXVariant grund;
        // The same reason can be read as LetzterFehler and as the setting kReportFehler.
        report.GetWert(kReportFehler, grund);
        EXPECT_EQ(grund.GetStringVal().m_str, row.grund);
        EXPECT_TRUE(messages().records().empty()) << "the worker shows nothing itself";
    }

    // The next report that succeeds has no reason to tell.
    Starte("<p>#KVX_HANX#</p>");
    EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(CKVXString(u"ok")); }), 0);
    CKVXVariant grund;
    report.GetWert(kReportFehler, grund);
    // After a success the setting is an empty string, not an empty variant.
    EXPECT_TRUE(grund.IsString());
    EXPECT_EQ(grund.GetStringVal().m_str, u"");
}

TEST_F(ReportGenerierungTest, ATemplateFromTheLanguageLibraryEndsAtItsHtmlEnd)
{
    platform::ResourceEntry eintrag;
    eintrag.type = "HTML";
    eintrag.id = 280;
    // Text after </html> is not part of the report: CR LF and "Rest" are dropped.
    const std::string html = "<html>#KVX_HANX#</html>\r\nRest";
    for (const char c : html)
        eintrag.data.push_back(static_cast<std::byte>(c));
    const auto bibliothek = platform::ResourceLibrary::fromEntries({eintrag});
    report.SetRessourcen(bibliothek.get());
    report.SetWert(kReportVorlageResId, CKVXVariant(280u));
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    report.Starte();
    EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(5); }), 0);
    EXPECT_EQ(report.ReportText().m_str, u"<html>5</html>");

    // A template the library lacks, or an empty one, would give an empty
    // report: each is refused with its reason.
    CKVXString fehlt;
    // 281 is missing from the library, and its reason is text 7783 formatted with the id. The
    // empty resource 282 instead gets text 7781, with text 7784 of its id in place of a path.
    fehlt.Format(7783, 281u);
    CKVXString leer;
    leer.Format(7784, 282u);
    platform::ResourceEntry leererEintrag;
    leererEintrag.type = "HTML";
    leererEintrag.id = 282;
    const auto mitLeerem = platform::ResourceLibrary::fromEntries({eintrag, leererEintrag});
    report.SetRessourcen(mitLeerem.get());
    struct Row
    {
        unsigned int id;
        std::u16string grund;
    };
    for (const Row& row :
         {Row{281, fehlt.m_str}, Row{282, CKVXString(7781, u"?").m_str + u"\n(" + leer.m_str + u")"}}) {
        SCOPED_TRACE(row.id);
        report.SetWert(kReportVorlageResId, CKVXVariant(row.id));
        ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
        report.Starte();
        EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(5); }), 3);
        EXPECT_EQ(report.LetzterFehler().m_str, row.grund);
    }
    // The library is cleared from the report before the test ends.
    report.SetRessourcen(nullptr);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportGenerierungTest, ReportFileNames)
{
    Schreibe(ordner.Pfad() / "vorlage.htm", "x");
    report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "vorlage.htm")));
    report.SetWert(kReportName, CKVXVariant(CKVXString(u"Projekt A")));
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    CKVXVariant datei;
    report.GetWert(kReportDatei, datei);
    // Numbered, the file is the name plus 0 plus .htm; unnumbered, it is tempreport.htm. Both sit
    // in the report folder.
    EXPECT_EQ(datei.GetStringVal().m_str, (ordner.Pfad() / "Projekt A0.htm").u16string());

    report.SetWert(kReportNummeriert, CKVXVariant(0));
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    report.GetWert(kReportDatei, datei);
    EXPECT_EQ(datei.GetStringVal().m_str, (ordner.Pfad() / "tempreport.htm").u16string());
}

TEST_F(ReportGenerierungTest, ANameNeverLeavesTheReportFolder)
{
    struct Row
    {
        const char* name;
        std::u16string wert;
        std::u16string sicher;
    };
    // Slashes, backslashes, wildcards and the pipe become _, and leading and trailing blanks and
    // dots are cut. A name left empty becomes raport. Traced: "../../etc/passwd" becomes
    // ".._.._etc_passwd", and its leading dots are cut to give "_.._etc_passwd".
    const Row rows[] = {
        {"a path upwards", u"../../etc/passwd", u"_.._etc_passwd"},
        {"dots only", u"..", u"raport"},
        {"wildcards and pipe", u"a*b?c|d", u"a_b_c_d"},
        {"leading and trailing dots and blanks", u" .Dom. ", u"Dom"},
        {"a backslash", u"..\\x", u"_x"},
        {"Polish letters stay", u"Dom Łukasza", u"Dom Łukasza"},
        {"empty", u"", u"raport"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CReport::SichererDateiName(row.wert), row.sicher);
    }

    // The sub-folder of a kept report, in which its save dialog starts.
    Schreibe(ordner.Pfad() / "vorlage.htm", "x");
    report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "vorlage.htm")));
    fs::create_directory(ordner.Pfad() / "raporty");
    report.SetWert(kReportOrdner, CKVXVariant(Text(ordner.Pfad() / "raporty")));
    // Setting kReportSpeichern to 1 keeps the report, which makes Vorbereiten ask for a file name
    // in the save dialog.
    report.SetWert(kReportSpeichern, CKVXVariant(1));
    report.SetWert(kReportName, CKVXVariant(CKVXString(u"../../x")));
    // Cancelling the save dialog makes Vorbereiten answer 2.
    messages().answerSaveFile(std::nullopt);
    EXPECT_EQ(report.Vorbereiten(fenster.Handle(), {}), 2);
    ASSERT_EQ(messages().fileRequests().size(), 1u);
    // The dialog starts in a sub-folder of the report folder named after the cleaned name. That
    // sub-folder is created, and nothing is written at the folder's parent.
    EXPECT_EQ(fs::path(messages().fileRequests()[0].startFolder), ordner.Pfad() / "raporty" / "_.._x");
    EXPECT_EQ(messages().fileRequests()[0].proposedName, u"_.._x0.htm");
    EXPECT_TRUE(fs::is_directory(ordner.Pfad() / "raporty" / "_.._x"));
    EXPECT_FALSE(fs::exists(ordner.Pfad() / "x"));
}

// A report that is kept gets its name in the save dialog: the template is
// refused and the dialog asked again, a cancel prepares nothing, and the
// report is written where the user chose, inside the report folder or not.
TEST_F(ReportGenerierungTest, AKeptReportIsNamedByTheUserInTheSaveDialog)
{
    const fs::path vorlage = ordner.Pfad() / "vorlage.htm";
    Schreibe(vorlage, "<p>#KVX_HANX#</p>");
    report.SetWert(kReportVorlage, CKVXVariant(Text(vorlage)));
    fs::create_directory(ordner.Pfad() / "raporty");
    report.SetWert(kReportOrdner, CKVXVariant(Text(ordner.Pfad() / "raporty")));
    report.SetWert(kReportSpeichern, CKVXVariant(1));
    fs::create_directory(ordner.Pfad() / "inne");
    const fs::path wahl = ordner.Pfad() / "inne" / "mój raport.htm";
    // An earlier report of the name: the next number is proposed.
    fs::create_directories(ordner.Pfad() / "raporty" / "Dom");
    // Dom0.htm already exists, so the dialog proposes Dom1.htm.
    Schreibe(ordner.Pfad() / "raporty" / "Dom" / "Dom0.htm", "stary");

    // The first choice is the template itself, which is refused with message 3590 and answered by
    // the queued 1. The dialog then asks again, and wahl is taken.
    messages().answerSaveFile(vorlage.u16string());
    messages().answer(1);
    messages().answerSaveFile(wahl.u16string());
    ASSERT_EQ(report.Vorbereiten(fenster.Handle(), {}), 1);
    ASSERT_EQ(messages().fileRequests().size(), 2u);
    for (const auto& anfrage : messages().fileRequests()) {
        EXPECT_TRUE(anfrage.save);
        // Both requests of the dialog are the same in every field.
        EXPECT_EQ(fs::path(anfrage.startFolder), ordner.Pfad() / "raporty" / "Dom");
        EXPECT_EQ(anfrage.title, CKVXString(3640, u"?").m_str);
        EXPECT_EQ(anfrage.filter, CKVXString(3539, u"?").m_str);
        EXPECT_EQ(anfrage.defaultSuffix, u"htm");
        EXPECT_EQ(anfrage.proposedName, u"Dom1.htm");
    }
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, CKVXString(3590, u"?").m_str);
    CKVXVariant datei;
    report.GetWert(kReportDatei, datei);
    EXPECT_EQ(fs::path(datei.GetStringVal().m_str), wahl);

    report.Starte();
    EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(CKVXString(u"Kowalski")); }), 0);
    // Speichere answers 1 and writes the filled text to the chosen path, which is outside the
    // report folder.
    EXPECT_EQ(report.Speichere(), 1);
    std::ifstream geschrieben(wahl, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(geschrieben)), {});
    EXPECT_NE(text.find("<p>Kowalski</p>"), std::string::npos) << text;

    // reset clears the queued answers, the file requests and the records.
    messages().reset();
    messages().answerSaveFile(std::nullopt);
    EXPECT_EQ(report.Vorbereiten(fenster.Handle(), {}), 2);
    EXPECT_TRUE(messages().records().empty());
    report.GetWert(kReportDatei, datei);
    // A cancelled save dialog leaves the report file setting empty.
    EXPECT_EQ(datei.GetStringVal().m_str, u"");
}

TEST_F(ReportGenerierungTest, AReportThatWouldReplaceItsTemplateIsRefused)
{
    // The template is a link to the report's own path.
    Schreibe(ordner.Pfad() / "Dom0.htm", "#KVX_HANX#");
    // The link resolves to Dom0.htm, the very file a numbered report named Dom would write, so
    // Vorbereiten answers 0 with message 3590.
    fs::create_symlink(ordner.Pfad() / "Dom0.htm", ordner.Pfad() / "link.htm");
    report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "link.htm")));
    messages().answer(1);
    EXPECT_EQ(report.Vorbereiten(fenster.Handle(), {}), 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, CKVXString(3590, u"?").m_str);
    CKVXVariant datei;
    report.GetWert(kReportDatei, datei);
    EXPECT_EQ(datei.GetStringVal().m_str, u"");

    // And through a relative part.
    messages().reset();
    // A "." part in the path does not hide that it is the same file.
    report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "." / "Dom0.htm")));
    messages().answer(1);
    EXPECT_EQ(report.Vorbereiten(fenster.Handle(), {}), 0);
    EXPECT_EQ(messages().records().size(), 1u);
    // Reply queued before Starte is called on a report that has nothing prepared.
    messages().answer(1);
    report.Starte();
    const std::optional<Nachricht> n = fenster.Naechste();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->l, 1) << "nothing prepared";
}

TEST_F(ReportGenerierungTest, AMissingTemplateOrFolderIsRefused)
{
    // A template that is not there is chosen again; a choice that is not
    // there either is refused.
    report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "brak.htm")));
    // The second choice does not exist either, so Vorbereiten answers 0 and the message starts
    // with text 3102.
    messages().answerFile(Text(ordner.Pfad() / "tez_brak.htm").m_str);
    messages().answer(1);
    EXPECT_EQ(report.Vorbereiten(fenster.Handle(), {}), 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text.substr(0, CKVXString(3102, u"?").m_str.size()),
              CKVXString(3102, u"?").m_str);

    Schreibe(ordner.Pfad() / "vorlage.htm", "x");
    report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "vorlage.htm")));
    // A report folder that does not exist is refused too; the second message has the folder path
    // as its caption.
    report.SetWert(kReportOrdner, CKVXVariant(Text(ordner.Pfad() / "brak")));
    messages().answer(1);
    EXPECT_EQ(report.Vorbereiten(fenster.Handle(), {}), 0);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[1].caption, (ordner.Pfad() / "brak").u16string());
}

// The receiver that is no window gets nothing, and the worker still ends.
TEST_F(ReportGenerierungTest, AReceiverThatIsNoWindowGetsNoMessageAndTheWorkerEnds)
{
    Schreibe(ordner.Pfad() / "vorlage.htm", "#KVX_HANX#");
    report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "vorlage.htm")));
    // 987654321 is a handle that no window here has.
    ASSERT_EQ(report.Vorbereiten(987654321ul, {}), 1);
    const auto vorher = std::chrono::steady_clock::now();
    report.Starte();
    // Polls for at most 400 × 10 ms = 4 s.
    for (int i = 0; i < 400 && report.IstAktiv(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(report.IstAktiv());
    EXPECT_LT(std::chrono::steady_clock::now() - vorher, std::chrono::seconds(4));
    // With no receiver the worker still ends, with status 3, and the test window gets nothing.
    EXPECT_EQ(report.Status(), 3);
    EXPECT_FALSE(fenster.Naechste(std::chrono::milliseconds(50)));
}

// The program closes while the worker waits for answers: the report goes
// with the program at once, and tells nobody.
TEST(ReportEnde, AWorkerWaitingForAnswersEndsWithThePluginAtOnce)
{
    testing_support::ShippedTexts texts;
    Ordner ordner;
    Hauptfenster fenster;
    Schreibe(ordner.Pfad() / "vorlage.htm", "#KVX_HANX# #KVX_QLLX#");
    // Held in a unique_ptr so that the report can be destroyed in the middle of the test.
    auto report = std::make_unique<CReport>();
    report->SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "vorlage.htm")));
    report->SetWert(kReportOrdner, CKVXVariant(Text(ordner.Pfad())));
    ASSERT_EQ(report->Vorbereiten(fenster.Handle(), {}), 1);
    report->Starte();
    // Both requests have arrived, so the worker is now waiting for answers.
    ASSERT_TRUE(fenster.Naechste());
    ASSERT_TRUE(fenster.Naechste());
    ASSERT_TRUE(report->IstAktiv());
    const auto vorher = std::chrono::steady_clock::now();
    // Destroying the report while its worker waits must return in under a second and send no final
    // message.
    report.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - vorher, std::chrono::seconds(1));
    EXPECT_FALSE(fenster.Naechste(std::chrono::milliseconds(100)));
}

} // namespace

} // namespace ReportGenerierung_test
