// SPDX-License-Identifier: GPL-3.0-or-later
// The report display without a project over the fake report plug-in: loading
// at start-up, the settings of a run, the value requests, the end of a run,
// the user's cancellation, and the command that shows a stored report.
#include "app/BefehlsTabelle.h"
#include "app/ReportBefehle.h"
#include "app/tests/report_start.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "platform/os/resource_library.h"

#include <gmock/gmock.h>

#include <QDialog>

#include <functional>
#include <vector>

namespace ReportAnzeige_test {

using namespace report_start;
using testing::HasSubstr;
using testing_support::messages;

namespace {

// Tests the report display of the application without a project, run against a fake report plug-in
// that records each setting, answer, call and call input it receives. The fixture fills the
// options with a template folder, a report folder, a viewer, a standard report name and two flags;
// the tests then start a run with ZeigeReport and play the plug-in's side by calling
// OnReportKommunikation with an id and a status. Each test then checks what the fake recorded, the
// wait dialog and the scripted message boxes. A fresh fake is made in each round of the table
// tests, and each round ends its run before the next one starts.
std::string Utf8(const std::u16string& s)
{
    return platform::toUtf8(s);
}

// The group of the values that a report without a project answers.
constexpr unsigned int kWert1 = 1173;
constexpr unsigned int kWert2 = 1180;
// A value of the same group that is never kept, so a request for it is answered empty (dtEmpty)
// rather than ignored.
constexpr unsigned int kOhneWert = 1190;

// Adds the option set-up and two helpers to the start-up fixture; every test here starts with the
// report plug-in loaded.
class ReportAnzeige : public ReportStart
{
protected:
    void SetUp() override
    {
        ReportStart::SetUp();
        // The options are set only after the base set-up succeeded; otherwise the test stops with
        // the base fixture's failure.
        if (HasFatalFailure())
            return;
        COptionsManager& optionen = app().GetOptionsManager();
        // These values come back in the sent settings: 1257 as 154, 1258 as 155, 1260 joined to
        // 1257 as 152, 1259 as the viewer input of calls 161 and 160, 1264 as the print flag, and
        // 1295 as 157.
        optionen.SetStringWert(1257, CKVXString(u"/vorlagen"));
        optionen.SetStringWert(1258, CKVXString(u"/berichte"));
        optionen.SetStringWert(1259, CKVXString(u"firefox"));
        optionen.SetStringWert(1260, CKVXString(u"ergebnis.html"));
        optionen.SetLongWert(1264, 0);
        optionen.SetLongWert(1295, 1);
    }

    // The settings that the last run sent, by id.
    std::u16string Gesetzt(unsigned int id, int* typ = nullptr) const
    {
        // The marker differs from any real value, so a setting that was never sent fails the
        // comparison instead of matching an empty text; if an id was sent twice, the later one
        // wins.
        std::u16string text = u"<not sent>";
        for (const FakeReportWert& w : m_report->Gesetzt()) {
            if (w.id != id)
                continue;
            text = w.text;
            if (typ)
                *typ = w.typ;
        }
        return text;
    }

    bool WarteDialogOffen()
    {
        // window() is null before the first run and after the dialog is closed, so it is checked
        // before isVisible is called on it.
        return app().GetWaitDialog().window() && app().GetWaitDialog().window()->isVisible();
    }
};

TEST_F(ReportAnzeige, TheStartUpLoadsTheReportPluginAfterThePvPluginWithTheMainWindowsHandle)
{
    EXPECT_TRUE(IReport::IstVerfuegbar());
    EXPECT_EQ(Utf8(IReport::GetVersion().m_str), "3.0.0.0");
    // The handle is reserved before the main window exists; the window built
    // later takes the messages posted to it.
    const platform::WindowHandle handle = app().GetHauptfensterHandle();
    EXPECT_NE(handle, 0u);
    // The init text is the resource library handle followed by the main window handle, each
    // written as decimal text.
    EXPECT_EQ(m_initText, F(platform::fromUtf8(std::to_string(platform::currentResourceLibraryHandle()))) +
                              F(platform::fromUtf8(std::to_string(handle))));
}

TEST(ReportOhnePlugin, AProgramFolderWithoutTheReportPluginLeavesItAbsentSilently)
{
    // HOME and the XDG folders point into the temporary folder, and only two files are copied into
    // the program folder, so no report plug-in can be found there.
    testing_support::TempDir dir;
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
    CStartOrdner ordner;
    ordner.programm = dir.path() / "programm";
    ordner.konfiguration = dir.path() / "config" / "Muldrex";
    ordner.datenStandard = dir.path() / "data" / "Muldrex";
    std::filesystem::create_directories(ordner.programm);
    for (const char* datei : {"muldrexrespol.so", "muldrexpol.bib"})
        std::filesystem::copy_file(platform::programFolder() / datei, ordner.programm / datei);
    messages().reset();
    COrbentaApp app(ordner);
    // Start-up must still succeed without the plug-in, and must show no message about it.
    ASSERT_TRUE(app.InitInstance({})) << platform::toUtf8(alleMeldungen());
    EXPECT_FALSE(IReport::IstGeladen());
    EXPECT_FALSE(IReport::IstVerfuegbar());
    EXPECT_EQ(Utf8(IReport::GetVersion().m_str), "?");
    EXPECT_TRUE(messages().records().empty());

    // Nothing to show, and nothing happens.
    app.ZeigeReport(CKVXString(u"VDI 4650"));
    EXPECT_EQ(app.GetWaitDialog().window(), nullptr);
    // The command is routed through a single target, as the menu would route it: disabled, and
    // execute reports that it did nothing.
    CBefehlsZiel befehle([&] { return std::optional(CBefehlsKontext{app}); });
    ui::CommandRouter router([&] { return std::vector<ui::CommandTarget*>{&befehle}; });
    EXPECT_FALSE(router.state(BefehlsId(EBefehl::ReportAnzeigen)).enabled);
    EXPECT_FALSE(router.execute(BefehlsId(EBefehl::ReportAnzeigen)));
    EXPECT_TRUE(messages().records().empty());
    // This app is local rather than the fixture's, so the test shuts it down itself.
    app.ExitInstance();
}

TEST_F(ReportAnzeige, ARunSendsTheSettingsPreparesStartsAndOpensTheWaitDialog)
{
    app().ZeigeReport(CKVXString(u"VDI 4650"));
    int typ = -1;
    EXPECT_EQ(Gesetzt(154), u"/vorlagen");
    EXPECT_EQ(Gesetzt(155), u"/berichte");
    EXPECT_EQ(Gesetzt(152), u"/vorlagen/ergebnis.html");
    // 157 is sent as an integer, "1" because option 1295 is 1 in the set-up.
    EXPECT_EQ(Gesetzt(157, &typ), u"1");
    EXPECT_EQ(typ, dtInt);
    EXPECT_EQ(Gesetzt(156), u"VDI 4650");
    std::vector<unsigned int> reihenfolge;
    for (const FakeReportWert& w : report().Gesetzt())
        reihenfolge.push_back(w.id);
    // The settings must arrive in this order: folders first, then the template, the flag and the
    // run's name last.
    EXPECT_EQ(reihenfolge, (std::vector<unsigned int>{154, 155, 152, 157, 156}));
    // The preparation call 158 gets five inputs, each "0", and the start call 159 follows it once.
    EXPECT_EQ(report().Eingabe(158), F(u"0") + F(u"0") + F(u"0") + F(u"0") + F(u"0"));
    EXPECT_EQ(report().Aufrufe(159), 1);
    EXPECT_TRUE(WarteDialogOffen());
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportAnzeige, TheStandardReportIsABareNameInTheTemplateFolderAndAnyOtherPathAsItIs)
{
    struct Fall
    {
        const char* name;
        std::u16string stdReport;
        std::u16string gesendet;
    };
    // A relative name is joined to the template folder, for example "pl/ergebnis.html" becomes
    // "/vorlagen/pl/ergebnis.html"; a drive letter, a backslash path or a leading slash is sent
    // unchanged; an empty name stays empty rather than becoming "/vorlagen/".
    const Fall faelle[] = {
        {"a bare name", u"ergebnis.html", u"/vorlagen/ergebnis.html"},
        {"a name in a sub-folder", u"pl/ergebnis.html", u"/vorlagen/pl/ergebnis.html"},
        {"a drive letter", u"c:\\vorlagen\\x.html", u"c:\\vorlagen\\x.html"},
        {"a network path", u"\\\\server\\vorlagen\\x.html", u"\\\\server\\vorlagen\\x.html"},
        {"a path with a double slash", u"//server/vorlagen/x.html", u"//server/vorlagen/x.html"},
        {"a path from the root", u"/home/a/x.html", u"/home/a/x.html"},
        {"none", u"", u""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        report_testing::ReportFake neu(m_programm);
        app().GetOptionsManager().SetStringWert(1260, CKVXString(std::u16string_view(fall.stdReport)));
        app().ZeigeReport(CKVXString());
        EXPECT_EQ(Utf8(Gesetzt(152)), Utf8(fall.gesendet));
        // A run started without a name is sent as "reports".
        EXPECT_EQ(Gesetzt(156), u"reports") << "a run without a name";
        // Status 104 ends the run without a message, so the next round starts with no run open.
        app().OnReportKommunikation(0, 104);
    }
}

TEST_F(ReportAnzeige, AReportThatIsNotKeptGoesToTheTemporaryFolder)
{
    app().GetOptionsManager().SetLongWert(1295, 0);
    app().ZeigeReport(CKVXString(u"x"));
    std::u16string temp = std::filesystem::temp_directory_path().u16string();
    // temp_directory_path may or may not end in a slash; the sent folder ends in one, so the
    // expectation adds it if it is missing.
    if (temp.back() != u'/')
        temp += u'/';
    EXPECT_EQ(Utf8(Gesetzt(155)), Utf8(temp));
    EXPECT_EQ(Gesetzt(157), u"0");
}

TEST_F(ReportAnzeige, ACancelledPreparationStartsNothingAndShowsNothing)
{
    // Call 158 is scripted to answer 0, which the application takes as a cancelled preparation.
    report().Antwort(158, 0, u"");
    app().ZeigeReport(CKVXString(u"x"));
    EXPECT_EQ(report().Aufrufe(159), 0);
    EXPECT_EQ(app().GetWaitDialog().window(), nullptr);
    EXPECT_TRUE(messages().records().empty());

    // A refused start closes the wait dialog after its message.
    report().Antwort(158, 1, u"");
    report().Antwort(159, 0, u"nie");
    // The OK is queued before the run because the refusal's message box opens during ZeigeReport.
    messages().answer(platform::msg::AnswerOk);
    app().ZeigeReport(CKVXString(u"x"));
    EXPECT_EQ(app().GetWaitDialog().window(), nullptr);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3098u);
}

TEST_F(ReportAnzeige, ValueRequestsOfItsGroupAreAnsweredFromTheKeptValuesAndOthersNot)
{
    app().AddReportWert(static_cast<TOrbentaDatenID>(kWert1), CKVXwert(CKVXString(u"alt")));
    // kWert1 is kept twice, and the request must get the later value "3,8".
    app().AddReportWert(static_cast<TOrbentaDatenID>(kWert1), CKVXwert(CKVXString(u"3,8")));
    app().AddReportWert(static_cast<TOrbentaDatenID>(kWert2), CKVXwert(4.5f));
    app().ZeigeReport(CKVXString(u"VDI 4650"));
    struct Fall
    {
        const char* name;
        unsigned int id;
        bool beantwortet;
        int typ;
        std::u16string text;
    };
    const Fall faelle[] = {
        {"a kept text, the later of two", kWert1, true, dtString, u"3,8"},
        {"a kept number", kWert2, true, dtFloat, u""},
        {"a value of the group that was not kept: empty", kOhneWert, true, dtEmpty, u""},
        {"the company name belongs to another group", 663, false, 0, u""},
        {"a project value", 171, false, 0, u""},
        {"a value outside every group", 9999, false, 0, u""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::size_t vorher = report().Antworten().size();
        // Status 0 with a value id is a request; an answer is counted as growth in the fake's
        // answer list, and an ignored request adds none.
        app().OnReportKommunikation(fall.id, 0);
        const std::vector<FakeReportWert> antworten = report().Antworten();
        ASSERT_EQ(antworten.size(), vorher + (fall.beantwortet ? 1 : 0));
        if (!fall.beantwortet)
            continue;
        EXPECT_EQ(antworten.back().id, fall.id);
        EXPECT_EQ(antworten.back().typ, fall.typ);
        // Only texts are compared; the float's text form is not checked.
        if (fall.typ == dtString) {
            EXPECT_EQ(antworten.back().text, fall.text);
        }
    }
    // Answering requests neither closes the wait dialog nor shows a message.
    EXPECT_TRUE(WarteDialogOffen());
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportAnzeige, TheEndOfARunSavesAndShowsOrTellsItsStatus)
{
    struct Fall
    {
        const char* name;
        unsigned int status;
        long drucken;
        bool gezeigt;
        const char* meldung; // none: no message
        // Why the plug-in's last report failed, as its setting 166 tells.
        std::u16string grund = u"";
    };
    // Status 0 and 10 show the report; 1, 4, 14 and 99 give a message with the code; 3 gives the
    // reason read from setting 166; 100 and 104 stay silent even when a reason is set.
    const Fall faelle[] = {
        {"finished", 0, 0, true, nullptr},
        {"finished and printed", 0, 1, true, nullptr},
        {"finished after a time-out", 10, 0, true, nullptr},
        {"start error", 1, 0, false, "Błąd przy tworzeniu raportu (Code 1)"},
        {"other error", 4, 0, false, "Błąd przy tworzeniu raportu (Code 4)"},
        {"error after a time-out", 14, 0, false, "Błąd przy tworzeniu raportu (Code 14)"},
        {"the last status below the stopped ones", 99, 0, false, "Błąd przy tworzeniu raportu (Code 99)"},
        {"a template error with its reason", 3, 0, false,
         "Błąd przy tworzeniu raportu:\r\nSzablon raportu jest pusty.\n(/home/jan/szablony/vdi.htm)",
         u"Szablon raportu jest pusty.\n(/home/jan/szablony/vdi.htm)"},
        {"stopped", 100, 0, false, nullptr, u"Szablon raportu jest pusty."},
        {"stopped after an error", 104, 0, false, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        report_testing::ReportFake neu(m_programm);
        IReport::SetDaten(static_cast<TOrbentaDatenID>(166), CKVXString(std::u16string_view(fall.grund)));
        messages().reset();
        app().GetOptionsManager().SetLongWert(1264, fall.drucken);
        app().AddReportWert(static_cast<TOrbentaDatenID>(kWert1), CKVXwert(CKVXString(u"3,8")));
        app().ZeigeReport(CKVXString(u"VDI 4650"));
        // An OK is queued only for the rows that expect a message box, so a stray box would find
        // no answer.
        if (fall.meldung)
            messages().answer(platform::msg::AnswerOk);
        app().OnReportKommunikation(0, fall.status);
        EXPECT_FALSE(WarteDialogOffen());
        EXPECT_EQ(neu.Aufrufe(162), fall.gezeigt ? 1 : 0);
        // A shown report is saved with call 162 and opened with 161, whose inputs are the viewer
        // and the print flag.
        EXPECT_EQ(neu.Aufrufe(161), fall.gezeigt ? 1 : 0);
        if (fall.gezeigt) {
            EXPECT_EQ(neu.Eingabe(161), F(u"firefox") + F(fall.drucken ? u"1" : u"0"));
        }
        if (fall.meldung) {
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(Utf8(messages().records()[0].text), fall.meldung);
            EXPECT_EQ(messages().records()[0].style & platform::msg::IconMask,
                      platform::msg::IconInformation);
        } else {
            EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        }
        // The kept values went with the run.
        app().ZeigeReport(CKVXString(u"VDI 4650"));
        app().OnReportKommunikation(kWert1, 0);
        ASSERT_FALSE(neu.Antworten().empty());
        EXPECT_EQ(neu.Antworten().back().typ, dtEmpty);
        app().OnReportKommunikation(0, 104);
    }
}

TEST_F(ReportAnzeige, CancellingTheWaitDialogStopsTheRunAsksAndIgnoresItsLaterMessages)
{
    struct Fall
    {
        const char* name;
        long speichern;
        std::vector<int> antworten; // to 3761, then 3760
        bool gespeichert;
        bool gezeigt;
    };
    const Fall faelle[] = {
        {"kept reports: save and show", 1, {platform::msg::AnswerYes, platform::msg::AnswerYes}, true, true},
        {"kept reports: save, not show", 1, {platform::msg::AnswerYes, platform::msg::AnswerNo}, true, false},
        {"kept reports: not saved, not asked to show", 1, {platform::msg::AnswerNo}, false, false},
        {"reports not kept: nothing asked", 0, {}, false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        report_testing::ReportFake neu(m_programm);
        messages().reset();
        app().GetOptionsManager().SetLongWert(1295, fall.speichern);
        app().AddReportWert(static_cast<TOrbentaDatenID>(kWert1), CKVXwert(CKVXString(u"3,8")));
        app().ZeigeReport(CKVXString(u"VDI 4650"));
        ASSERT_TRUE(WarteDialogOffen());
        // The user closes the wait dialog: it only raises its cancel flag.
        app().GetWaitDialog().window()->close();
        for (int antwort : fall.antworten)
            messages().answer(antwort);

        // The next message of the plug-in finds the run cancelled.
        app().OnReportKommunikation(kWert1, 0);
        EXPECT_FALSE(WarteDialogOffen());
        const std::vector<FakeReportWert> antworten = neu.Antworten();
        ASSERT_EQ(antworten.size(), 1u) << "only the stop, no answer to the request";
        EXPECT_EQ(antworten[0].id, 1999u);
        EXPECT_EQ(antworten[0].typ, dtEmpty);
        EXPECT_EQ(neu.Aufrufe(162), fall.gespeichert ? 1 : 0);
        EXPECT_EQ(neu.Aufrufe(161), fall.gezeigt ? 1 : 0);
        if (fall.gezeigt) {
            EXPECT_EQ(neu.Eingabe(161), F(u"firefox") + F(u"0"));
        }
        // Answering No to the save question (3761) means the show question (3760) is not asked,
        // and when reports are not kept neither question is asked.
        ASSERT_EQ(messages().records().size(), fall.antworten.size());
        const unsigned int fragen[] = {3761, 3760};
        for (std::size_t i = 0; i < fall.antworten.size(); ++i) {
            EXPECT_EQ(messages().records()[i].textId, fragen[i]);
            EXPECT_EQ(messages().records()[i].style & platform::msg::ButtonsMask,
                      platform::msg::ButtonsYesNo);
        }

        // Later messages of the stopped run are ignored.
        app().OnReportKommunikation(kWert1, 0);
        app().OnReportKommunikation(0, 100);
        app().OnReportKommunikation(0, 0);
        EXPECT_EQ(neu.Antworten().size(), 1u);
        EXPECT_EQ(neu.Aufrufe(162), fall.gespeichert ? 1 : 0);
        EXPECT_EQ(neu.Aufrufe(161), fall.gezeigt ? 1 : 0);
        EXPECT_EQ(messages().records().size(), fall.antworten.size());
    }
}

TEST_F(ReportAnzeige, TheCommandShowsAStoredReportFromTheReportFolderWithTheViewer)
{
    CBefehlsZiel befehle([&] { return std::optional(CBefehlsKontext{app()}); });
    ui::CommandRouter router([&] { return std::vector<ui::CommandTarget*>{&befehle}; });
    EXPECT_TRUE(router.state(BefehlsId(EBefehl::ReportAnzeigen)).enabled);
    EXPECT_TRUE(router.execute(BefehlsId(EBefehl::ReportAnzeigen)));
    // The command's call 160 gets the report folder and the viewer, so the user picks from the
    // stored reports.
    EXPECT_EQ(report().Eingabe(160), F(u"/berichte") + F(u"firefox"));
    EXPECT_TRUE(messages().records().empty());

    // The user cancelled the choice: nothing is shown.
    report().Antwort(160, 0, u"");
    EXPECT_NO_THROW(router.execute(BefehlsId(EBefehl::ReportAnzeigen)));
    EXPECT_TRUE(messages().records().empty());

    // After the plug-in is initialised again from an empty folder, the command is disabled and is
    // not run, so call 160 stays at the two earlier runs.
    IReport::Init(0, m_dir.path() / "leer");
    EXPECT_FALSE(router.state(BefehlsId(EBefehl::ReportAnzeigen)).enabled);
    EXPECT_FALSE(router.execute(BefehlsId(EBefehl::ReportAnzeigen)));
    EXPECT_EQ(report().Aufrufe(160), 2);
}

} // namespace
} // namespace ReportAnzeige_test
