// SPDX-License-Identifier: GPL-3.0-or-later
// The report wrapper over the fake report plug-in: binding, the function
// codes with their fields, the settings, the answers, and every refusal.
#include "platform/os/resource_library.h"
#include "pluginhost/IReport.h"
#include "pluginhost/testing/report_testing.h"
#include "pluginhost/tests/pluginhost_testing.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"

#include <gmock/gmock.h>

#include <functional>

namespace IReport_test {

using namespace pluginhost_testing;
using report_testing::ReportFake;
using testing::HasSubstr;
using testing_support::messages;

namespace {

// Converts to UTF-8 so that gtest can compare and print the value.
std::string Utf8(const CKVXString& s)
{
    return platform::toUtf8(s.m_str);
}

// Turns a number into the decimal text the wrapper sends as a field.
std::u16string Nummer(unsigned long n)
{
    return platform::fromUtf8(std::to_string(n));
}

// The wrapper tests' data files, the report wrapper bound to the fake of
// "gut" with the main window 0; afterwards it is unbound again.
class ReportWrapper : public WrapperTest
{
protected:
    // The destructor binds the wrapper to the empty folder, so each test begins unbound.
    ReportWrapper() { IReport::Init(0, FakeOrdner("gut")); }
    ~ReportWrapper() override { IReport::Init(0, m_leer.path()); }

    // Members are built before the constructor body runs, so this fake already exists when Init
    // binds the wrapper.
    ReportFake report;
};

class ReportBindung : public ReportWrapper
{
protected:
    // ReportWrapper's constructor has bound the wrapper first, so Init with the empty folder
    // leaves these tests starting unbound.
    ReportBindung() { IReport::Init(0, m_leer.path()); }
};

// With no plug-in file in the folder, nothing is loaded, the version reads "?" and no message is
// shown.
TEST_F(ReportBindung, AMissingFileLeavesTheReportAbsentWithoutAMessage)
{
    messages().reset();
    IReport::Init(0, m_leer.path());
    EXPECT_FALSE(IReport::IstGeladen());
    EXPECT_FALSE(IReport::IstVerfuegbar());
    EXPECT_EQ(Utf8(IReport::GetVersion()), "?");
    EXPECT_EQ(Meldungen(), 0u);
}

TEST_F(ReportBindung, AcceptedFilesAreBoundAndTheInitCallCarriesLibraryAndMainWindow)
{
    struct Fall
    {
        const char* name;
        const char* art;
        unsigned long hauptfenster;
        const char* version;
    };
    const Fall faelle[] = {
        {"version 3.0.0.0, no main window yet", "gut", 0, "3.0.0.0"},
        {"version 3.0.0.1 with a main window", "neu", 4711, "3.0.0.1"},
    };
    const std::uint32_t bibliothek = platform::currentResourceLibraryHandle();
    // A zero handle could not be told apart from an unset field, so the test insists on a nonzero
    // one.
    ASSERT_NE(bibliothek, 0u);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        ReportFake fake(fall.art);
        IReport::Init(fall.hauptfenster, FakeOrdner(fall.art));
        EXPECT_TRUE(IReport::IstGeladen());
        EXPECT_TRUE(IReport::IstVerfuegbar());
        EXPECT_EQ(Utf8(IReport::GetVersion()), fall.version);
        EXPECT_EQ(fake.Aufrufe(151), 1);
        EXPECT_EQ(fake.Eingabe(151), F(Nummer(bibliothek)) + F(Nummer(fall.hauptfenster)));
        // Both variants of the call hold strings.
        EXPECT_EQ(fake.LetzteTypen().ein, dtString);
        EXPECT_EQ(fake.LetzteTypen().aus, dtString);
        EXPECT_EQ(Meldungen(), 0u);
    }
}

TEST_F(ReportBindung, RefusedFilesLeaveTheReportAbsentWithTheirMessage)
{
    struct Fall
    {
        const char* name;
        const char* art;
        unsigned int textId;
        const char* meldung;
        const char* version;
    };
    const Fall faelle[] = {
        {"version 2.9.9.9", "alt", 0, "Wersja 3.0.0.0 lub", "?"},
        {"no version block", "ohneversion", 3308, "muldrexreport.so", "?"},
        {"only the getter", "ohneordinal", 0, "Wystąpił nieoczekiwany błąd programu.", "3.0.0.0"},
        {"no ordinal table", "ohnetabelle", 0, "Wystąpił nieoczekiwany błąd programu.", "3.0.0.0"},
        {"no answer entry (ordinal 4)", "ohne4", 0, "Wystąpił nieoczekiwany błąd programu.", "3.0.0.0"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(platform::msg::AnswerOk);
        IReport::Init(0, FakeOrdner(fall.art));
        EXPECT_FALSE(IReport::IstGeladen());
        EXPECT_FALSE(IReport::IstVerfuegbar());
        EXPECT_EQ(Utf8(IReport::GetVersion()), fall.version);
        ASSERT_EQ(Meldungen(), 1u);
        EXPECT_EQ(messages().records()[0].textId, fall.textId);
        EXPECT_THAT(Text(0), HasSubstr(fall.meldung));
    }
}

// When code 151 is refused, the wrapper stays unbound and shows only the bare 3098 text, without
// the plug-in's words. The version already read is kept.
TEST_F(ReportBindung, ARefusedInitCallShows3098WithoutThePluginsWordsAndKeepsTheVersion)
{
    messages().reset();
    ReportFake fake;
    fake.Antwort(151, 0, u"NULL - Parameter");
    messages().answer(platform::msg::AnswerOk);
    IReport::Init(0, FakeOrdner("gut"));
    EXPECT_FALSE(IReport::IstGeladen());
    EXPECT_EQ(Utf8(IReport::GetVersion()), "3.0.0.0");
    ASSERT_EQ(Meldungen(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3098u);
    EXPECT_EQ(Text(0), "Błąd w interfejsie modułu raportów");
}

TEST_F(ReportBindung, NothingIsLoadedWhenTheReportModuleIsNotAllowed)
{
    // The global store is reset and the interface is set up with these arguments, which must
    // succeed with a result of 1. After that the report module is not allowed, Init never calls
    // code 151, and the version stays "?".
    CKVXglobApp::get().reset();
    ASSERT_EQ(IGlobal::InitInterface(0, nullptr, 1, 0, 0, 0, 0, 1), 1);
    ReportFake fake;
    messages().reset();
    IReport::Init(0, FakeOrdner("gut"));
    EXPECT_FALSE(IReport::IstVerfuegbar());
    EXPECT_EQ(Utf8(IReport::GetVersion()), "?");
    EXPECT_EQ(fake.Aufrufe(151), 0);
    EXPECT_EQ(Meldungen(), 0u);
}

// While unbound, each call, including every SetDaten overload, raises 3587 with its own name in
// parentheses.
TEST_F(ReportBindung, EveryCallRaisesText3587WithItsNameWhileThePluginIsNotBound)
{
    struct Fall
    {
        const char* kontext;
        std::function<void()> aufruf;
    };
    const CKVXString a(u"a");
    CKVXString gelesen;
    const CKVXVariant leer;
    const Fall faelle[] = {
        {"IReport::InitReport", [] { IReport::InitReport(0, 0, 0, 0, 0); }},
        {"IReport::DoReport", [] { IReport::DoReport(); }},
        {"IReport::SetzeReportDaten", [&] { IReport::SetzeReportDaten(IReport::kAbbruch, &leer); }},
        {"IReport::SetDaten(f)", [] { IReport::SetDaten(IReport::kVorlage, 1.5f); }},
        {"IReport::SetDaten(ui)", [] { IReport::SetDaten(IReport::kVorlagenResource, 280u); }},
        {"IReport::SetDaten(i)", [] { IReport::SetDaten(IReport::kSpeichern, 1); }},
        {"IReport::SetDaten(s)", [&] { IReport::SetDaten(IReport::kVorlage, a); }},
        {"IReport::GetDaten(s)", [&] { IReport::GetDaten(IReport::kReportDatei, gelesen); }},
        {"IReport::ShowReport2", [&] { IReport::ShowReport2(a, a); }},
        {"IReport::ShowReport1", [&] { IReport::ShowReport1(a, 0); }},
        {"IReport::SaveReport", [] { IReport::SaveReport(); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.kontext);
        EXPECT_EQ(Fehler(3587, fall.aufruf),
                  "Interfejs modułu raportów nie został zainicjowany\n(" + std::string(fall.kontext) + ")");
    }
}

// Codes 158 to 162 each carry their arguments as string fields in order, and in-variant and
// out-variant are both strings. An empty program name is still sent as an empty field, and
// ShowReport1's second field is its number argument, 0 or 1.
TEST_F(ReportWrapper, EachFunctionSendsItsCodeWithItsFieldsInStrings)
{
    struct Fall
    {
        const char* name;
        unsigned long code;
        std::function<void()> aufruf;
        std::u16string in;
    };
    const Fall faelle[] = {
        {"prepare with five zeros", 158, [] { IReport::InitReport(0, 0, 0, 0, 0); },
         F(u"0") + F(u"0") + F(u"0") + F(u"0") + F(u"0")},
        {"prepare keeps the order", 158, [] { IReport::InitReport(1, 0, 1, 1, 0); },
         F(u"1") + F(u"0") + F(u"1") + F(u"1") + F(u"0")},
        {"start", 159, [] { IReport::DoReport(); }, u""},
        {"show a chosen report", 160,
         [] { IReport::ShowReport2(CKVXString(u"/home/a/Raporty"), CKVXString(u"firefox")); },
         F(u"/home/a/Raporty") + F(u"firefox")},
        {"show with the desktop's program", 160,
         [] { IReport::ShowReport2(CKVXString(u"/r"), CKVXString()); }, F(u"/r") + F(u"")},
        {"show the finished report", 161, [] { IReport::ShowReport1(CKVXString(u"firefox"), 0); },
         F(u"firefox") + F(u"0")},
        {"print the finished report", 161, [] { IReport::ShowReport1(CKVXString(), 1); }, F(u"") + F(u"1")},
        {"save", 162, [] { IReport::SaveReport(); }, u""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        // The count is taken before the call so that each case proves exactly one call, whatever
        // earlier cases sent.
        const int vorher = report.Aufrufe(fall.code);
        fall.aufruf();
        EXPECT_EQ(report.Aufrufe(fall.code), vorher + 1);
        EXPECT_EQ(report.Eingabe(fall.code), fall.in);
        EXPECT_EQ(report.LetzteTypen().ein, dtString);
        EXPECT_EQ(report.LetzteTypen().aus, dtString);
        EXPECT_EQ(Meldungen(), 0u);
    }
}

// A refusal that carries text raises 3098 with the plug-in's words. A refusal with empty text
// throws UserException but shows no message, because the plug-in has already told the user.
TEST_F(ReportWrapper, ARefusalShows3098WithThePluginsWordsOrNothingForACancelledChoice)
{
    struct Fall
    {
        const char* name;
        unsigned long code;
        std::function<void()> aufruf;
        std::u16string out;
        // The message, or none at all.
        const char* meldung;
    };
    const auto init = [] { IReport::InitReport(0, 0, 0, 0, 0); };
    const auto zeige2 = [] { IReport::ShowReport2(CKVXString(u"/r"), CKVXString()); };
    const auto zeige1 = [] { IReport::ShowReport1(CKVXString(), 0); };
    const Fall faelle[] = {
        {"preparation failed", 158, init, u"Moduł raportów KVX nie został zainicjowany!",
         "Błąd w interfejsie modułu raportów\n(Moduł raportów KVX nie został zainicjowany!)"},
        {"the user cancelled the choice of the output file", 158, init, u"", nullptr},
        {"start refused", 159, [] { IReport::DoReport(); }, u"nie",
         "Błąd w interfejsie modułu raportów\n(nie)"},
        {"choice of a report cancelled (or its viewer's failure told already): nothing more", 160, zeige2,
         u"", nullptr},
        {"viewer not started", 160, zeige2, u"viewer", "Błąd w interfejsie modułu raportów\n(viewer)"},
        {"report not shown (the plug-in told why): nothing more", 161, zeige1, u"", nullptr},
        {"saving refused", 162, [] { IReport::SaveReport(); }, u"disk full",
         "Błąd w interfejsie modułu raportów\n(disk full)"},
        {"report file not written (the plug-in told which and why): nothing more", 162,
         [] { IReport::SaveReport(); }, u"", nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The second argument 0 makes the fake refuse this code, and the out text is what it
        // answers with.
        report.Antwort(fall.code, 0, fall.out);
        if (fall.meldung) {
            EXPECT_EQ(Fehler(3098, fall.aufruf), fall.meldung);
        } else {
            messages().reset();
            EXPECT_THROW(fall.aufruf(), platform::UserException);
            EXPECT_EQ(Meldungen(), 0u);
        }
    }
}

// Each SetDaten overload sends a variant of its own type: a string to id 152, an int to 157, an
// unsigned to 164 and a float to 165. GetDaten then fills a string variant and returns the text.
TEST_F(ReportWrapper, SettingsTravelInVariantsOfTheirTypeAndComeBackAsText)
{
    IReport::SetDaten(IReport::kVorlage, CKVXString(u"/vorlagen/ergebnis.html"));
    IReport::SetDaten(IReport::kSpeichern, 1);
    IReport::SetDaten(IReport::kVorlagenResource, 2336u);
    IReport::SetDaten(IReport::kNummeriert, 0.0f);
    const std::vector<FakeReportWert> gesetzt = report.Gesetzt();
    ASSERT_EQ(gesetzt.size(), 4u);
    EXPECT_EQ(gesetzt[0].id, 152u);
    EXPECT_EQ(gesetzt[0].typ, dtString);
    EXPECT_EQ(gesetzt[0].text, u"/vorlagen/ergebnis.html");
    EXPECT_EQ(gesetzt[1].id, 157u);
    EXPECT_EQ(gesetzt[1].typ, dtInt);
    EXPECT_EQ(gesetzt[1].text, u"1");
    EXPECT_EQ(gesetzt[2].id, 164u);
    EXPECT_EQ(gesetzt[2].typ, dtUInt);
    EXPECT_EQ(gesetzt[2].text, u"2336");
    EXPECT_EQ(gesetzt[3].id, 165u);
    // Only the type of the float setting is checked; its text is not compared.
    EXPECT_EQ(gesetzt[3].typ, dtFloat);

    CKVXString text(u"vorher");
    IReport::GetDaten(IReport::kVorlage, text);
    EXPECT_EQ(Utf8(text), "/vorlagen/ergebnis.html");
    // The getter is handed a string variant to fill.
    EXPECT_EQ(report.LetzteTypen().getter, dtString);
    EXPECT_EQ(Meldungen(), 0u);
}

TEST_F(ReportWrapper, RefusedSettingsAndReadsShow3098AndAReadThatIsNoTextTheGenericError)
{
    CKVXString text(u"vorher");
    struct Fall
    {
        const char* name;
        int getter;
        int setter;
        std::function<void()> aufruf;
        unsigned int textId;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"setting refused while a report is generated", 1, 0,
         [] { IReport::SetDaten(IReport::kVorlage, CKVXString(u"x")); }, 3098,
         "Błąd w interfejsie modułu raportów"},
        {"number setting refused", 1, 0, [] { IReport::SetDaten(IReport::kSpeichern, 0); }, 3098,
         "Błąd w interfejsie modułu raportów"},
        {"read refused", 0, 1, [&] { IReport::GetDaten(IReport::kReportDatei, text); }, 3098,
         "Błąd w interfejsie modułu raportów"},
        {"an id the plug-in does not keep comes back empty", 1, 1,
         [&] { IReport::GetDaten(static_cast<TOrbentaDatenID>(158), text); }, 0,
         "Wystąpił nieoczekiwany błąd programu."},
        {"a number setting is no text", 1, 1, [&] { IReport::GetDaten(IReport::kSpeichern, text); }, 0,
         "Wystąpił nieoczekiwany błąd programu."},
    };
    // The number setting is stored first, so that the last case reads an existing setting that is
    // not text.
    IReport::SetDaten(IReport::kSpeichern, 1);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Sets the fake's results for getter and setter for the case that follows.
        report.Ergebnisse(fall.getter, fall.setter, 1);
        EXPECT_EQ(Fehler(fall.textId, fall.aufruf), fall.meldung);
        EXPECT_EQ(Utf8(text), "vorher");
    }
}

// SetzeReportDaten hands on the plug-in's result, 1 and then 0, without a message. The second call
// sends id 1999 with an empty variant.
TEST_F(ReportWrapper, AnswersPassThePluginsResultOnWithoutAMessage)
{
    messages().reset();
    const CKVXVariant wert(CKVXString(u"12,5 kW"));
    EXPECT_EQ(IReport::SetzeReportDaten(static_cast<TOrbentaDatenID>(2001), &wert), 1);
    report.Ergebnisse(1, 1, 0);
    const CKVXVariant leer;
    EXPECT_EQ(IReport::SetzeReportDaten(IReport::kAbbruch, &leer), 0);
    const std::vector<FakeReportWert> antworten = report.Antworten();
    ASSERT_EQ(antworten.size(), 2u);
    EXPECT_EQ(antworten[0].id, 2001u);
    EXPECT_EQ(antworten[0].typ, dtString);
    EXPECT_EQ(antworten[0].text, u"12,5 kW");
    EXPECT_EQ(antworten[1].id, 1999u);
    EXPECT_EQ(antworten[1].typ, dtEmpty);
    EXPECT_EQ(Meldungen(), 0u);
}

TEST_F(ReportWrapper, FieldsAreCheckedBeforeSendingAndAMissingFieldNamesTheReportInterface)
{
    // A field holding "§#§" is rejected before code 160 is ever sent.
    EXPECT_THAT(Fehler(0, [] { IReport::ShowReport2(CKVXString(u"/r§#§x"), CKVXString()); }), HasSubstr("„"));
    EXPECT_EQ(report.Aufrufe(160), 0);

    unsigned long wert = 0;
    // The position is counted from 1, so field 2 of "7", "8" yields 8.
    IReport::GetParamULong(CKVXString(F(u"7") + F(u"8")), 2, &wert);
    EXPECT_EQ(wert, 8u);
    // With only one field present, asking for field 2 raises the generic error naming the second
    // parameter and the report interface.
    EXPECT_EQ(Fehler(0, [&] { IReport::GetParamULong(CKVXString(F(u"7")), 2, &wert); }),
              "Wystąpił nieoczekiwany błąd programu.\n(Błąd parametru 2!\r\nInterfejs modułu raportów)");
}

} // namespace
} // namespace IReport_test
