// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/report/KVXReportApp.h"

#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace KVXReportApp_test {

using testing_support::messages;

namespace {

// Holds the return code of one dispatch through RufeReportFunktion together with the text left in
// the output variant, so a test can check both from one call.
struct Antwort
{
    int ergebnis;
    std::u16string out;
};

// Loads the shipped resource text with this id through LoadStringW. Tests compare answers and
// boxes against it instead of repeating the wording.
std::u16string Text(unsigned int id)
{
    CKVXString t;
    t.LoadStringW(id);
    return t.m_str;
}

// Formats resource text id with one number, giving the expected text of messages that carry a code
// or a field number, such as MitCode(4341, 2).
std::u16string MitCode(unsigned int id, long code)
{
    CKVXString t;
    t.Format(id, code);
    return t.m_str;
}

// Each test gets fresh shipped texts and a fresh CKVXReportApp. By member order, texts is built
// before app and destroyed after it.
class ReportAppTest : public ::testing::Test
{
protected:
    // Wraps the input in a string variant and starts the output as an empty string variant. It
    // then dispatches the code and reads the output back through GetStringVal.
    Antwort Rufe(unsigned long code, std::u16string_view in)
    {
        const CKVXVariant ein{CKVXString(in)};
        CKVXVariant aus{CKVXString()};
        const int ergebnis = RufeReportFunktion(&app, code, &ein, &aus);
        return {ergebnis, aus.GetStringVal().m_str};
    }
    // Builds the two fields of code 151: the current resource library handle, then the window
    // handle, each appended by AddParamULong. This is the layout the literal "0§#§4711§#§" below
    // spells out, with every field ending in §#§.
    std::u16string InitText(unsigned long fenster) const
    {
        CKVXString text;
        AddParamULong(platform::currentResourceLibraryHandle(), text);
        AddParamULong(fenster, text);
        return text.m_str;
    }

    testing_support::ShippedTexts texts;
    CKVXReportApp app;
};

// Until code 151 has succeeded, every code tried here returns 0 with text 3627 in its output and
// raises no message box. The list includes the settings id 152, the function codes 158 to 162 and
// an unknown 999, and the app stays uninitialised throughout.
TEST_F(ReportAppTest, EveryCodeBeforeInitialisationGetsTheNotInitialisedText)
{
    for (const unsigned long code : {152ul, 158ul, 159ul, 160ul, 161ul, 162ul, 999ul}) {
        SCOPED_TRACE(code);
        const Antwort a = Rufe(code, u"1§#§2§#§");
        EXPECT_EQ(a.ergebnis, 0);
        EXPECT_EQ(a.out, Text(3627));
    }
    EXPECT_FALSE(app.IstInitialisiert());
    EXPECT_TRUE(messages().records().empty());
}

// A valid handle with window 4711 returns 1 and empty output. The bound library must be the very
// one the shipped texts provide.
TEST_F(ReportAppTest, InitialisationBindsTheLanguageLibraryAndTheMainWindow)
{
    const Antwort a = Rufe(151, InitText(4711));
    EXPECT_EQ(a.ergebnis, 1);
    EXPECT_EQ(a.out, u"");
    EXPECT_TRUE(app.IstInitialisiert());
    EXPECT_EQ(app.Ressourcen(), &texts.library());
    EXPECT_EQ(app.HostFenster(), 4711ul);
    // It may come again and binds anew.
    EXPECT_EQ(Rufe(151, InitText(815)).ergebnis, 1);
    EXPECT_EQ(app.HostFenster(), 815ul);
    EXPECT_TRUE(messages().records().empty());
}

// A zero handle is rejected before anything is stored. The result is 0, the output is the literal
// text, no box is shown and the window stays 0.
TEST_F(ReportAppTest, AResourceHandleOfZeroIsRefused)
{
    const Antwort a = Rufe(151, u"0§#§4711§#§");
    EXPECT_EQ(a.ergebnis, 0);
    EXPECT_EQ(a.out, u"NULL - Parameter");
    EXPECT_FALSE(app.IstInitialisiert());
    EXPECT_EQ(app.HostFenster(), 0ul);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportAppTest, InitialisationWithoutTheWindowShowsTheParameterErrorAndStaysUninitialised)
{
    // Scripts the reply to the one box expected. That box is text 4341 formatted with field number
    // 2, because the window field is absent.
    messages().answer(1);
    CKVXString nurHandle;
    AddParamULong(platform::currentResourceLibraryHandle(), nurHandle);
    const Antwort a = Rufe(151, nurHandle.m_str);
    EXPECT_EQ(a.ergebnis, 0);
    EXPECT_FALSE(app.IstInitialisiert());
    // The handle was taken on before field 2 was read.
    EXPECT_EQ(app.Ressourcen(), &texts.library());
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, MitCode(4341, 2));
    // Code 158 still answers 3627 because initialisation never completed, even though the handle
    // was bound.
    EXPECT_EQ(Rufe(158, u"").out, Text(3627));
}

// After initialisation, the settings ids 152 to 157 and the codes 0 and 163 are no function codes.
// Each returns 0 with text 4340 and its code in the output, and no box is shown.
TEST_F(ReportAppTest, SettingsCodesAreNoFunctionCodes)
{
    ASSERT_EQ(Rufe(151, InitText(1)).ergebnis, 1);
    for (const unsigned long code : {152ul, 153ul, 154ul, 155ul, 156ul, 157ul, 0ul, 163ul}) {
        SCOPED_TRACE(code);
        const Antwort a = Rufe(code, u"");
        EXPECT_EQ(a.ergebnis, 0);
        EXPECT_EQ(a.out, MitCode(4340, static_cast<long>(code)));
    }
    EXPECT_TRUE(messages().records().empty());
}

// A missing input, a missing output, or an input holding a number instead of text makes code 160
// return 0. It shows one box that begins with the row's text and names DoReportFunktion. Whenever
// the output exists, it also receives 4339 with the code.
TEST_F(ReportAppTest, ArgumentsThatAreMissingOrNoTextAreRefusedWithTheirMessage)
{
    struct Row
    {
        const char* name;
        bool mitEin;
        bool einText;
        bool mitAus;
        unsigned int box;
    };
    const Row rows[] = {
        {"in missing", false, true, true, 3628},
        {"out missing", true, true, false, 3628},
        {"in holds a number", true, false, true, 3629},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Resetting and scripting one reply per row makes every row's record count start from
        // zero.
        messages().reset();
        messages().answer(1);
        const CKVXVariant einText{CKVXString(u"1§#§")};
        const CKVXVariant einZahl(7);
        CKVXVariant aus{CKVXString()};
        // Picks nullptr, the text variant or the number 7 according to the row's two flags.
        const CKVXVariant* ein = row.mitEin ? (row.einText ? &einText : &einZahl) : nullptr;
        EXPECT_EQ(RufeReportFunktion(&app, 160, ein, row.mitAus ? &aus : nullptr), 0);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].text.substr(0, Text(row.box).size()), Text(row.box));
        EXPECT_NE(messages().records()[0].text.find(u"(DoReportFunktion)"), std::u16string::npos);
        if (row.mitAus) {
            EXPECT_EQ(aus.GetStringVal().m_str, MitCode(4339, 160));
        }
    }
}

// Each value is stored with RufeReportWertSetzen and read back into a variant preset to "alt",
// which must be replaced with the stored type. Ids 152 to 156 hold strings, 157 and 165 give Int
// (a Bool true reads as 1) and 164 gives UInt. A value of the wrong kind becomes 0 or an empty
// string rather than being refused. The expected texts show that toString(0) puts a string in
// parentheses.
TEST_F(ReportAppTest, SettingsAreKeptAndGivenBackByIdWithTheirTypes)
{
    struct Row
    {
        const char* name;
        unsigned long id;
        CKVXVariant wert;
        int typ;
        std::u16string text;
    };
    const Row rows[] = {
        {"template", 152, CKVXVariant(CKVXString(u"/v/raport.htm")), dtString, u"(/v/raport.htm)"},
        {"report file", 153, CKVXVariant(CKVXString(u"/r/a.htm")), dtString, u"(/r/a.htm)"},
        {"template folder", 154, CKVXVariant(CKVXString(u"/v")), dtString, u"(/v)"},
        {"report folder", 155, CKVXVariant(CKVXString(u"/r")), dtString, u"(/r)"},
        {"name", 156, CKVXVariant(CKVXString(u"Projekt Ż")), dtString, u"(Projekt Ż)"},
        {"keep as Int", 157, CKVXVariant(1), dtInt, u"1"},
        {"numbered as Bool", 165, CKVXVariant(true), dtInt, u"1"},
        {"resource id", 164, CKVXVariant(280u), dtUInt, u"280"},
        {"a string where a number belongs gives 0", 157, CKVXVariant(CKVXString(u"1")), dtInt, u"0"},
        {"a number where a string belongs gives an empty string", 156, CKVXVariant(5), dtString, u"()"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RufeReportWertSetzen(&app, row.id, &row.wert), 1);
        CKVXVariant gelesen(CKVXString(u"alt"));
        EXPECT_EQ(RufeReportWertLesen(&app, row.id, &gelesen), 1);
        EXPECT_EQ(gelesen.GetKVXType(), row.typ);
        EXPECT_EQ(gelesen.toString(0).m_str, row.text);
    }
    // Reading 158, which is no setting, still returns 1 but empties the variant. Writing 999 also
    // returns 1 and raises no box.
    CKVXVariant anderes(CKVXString(u"alt"));
    EXPECT_EQ(RufeReportWertLesen(&app, 158, &anderes), 1);
    EXPECT_TRUE(anderes.IsEmptyVal()) << "an id that is no setting clears the value";
    const CKVXVariant wert(CKVXString(u"x"));
    EXPECT_EQ(RufeReportWertSetzen(&app, 999, &wert), 1) << "ignored";
    EXPECT_TRUE(messages().records().empty());
}

// A null value pointer returns 0 for reading and for writing and shows one box each. Each box
// begins with 3628 and names the call and the parameter position, P2 when reading and P1 when
// writing.
TEST_F(ReportAppTest, AMissingValueIsRefusedWithItsContext)
{
    messages().answer(1, 2);
    EXPECT_EQ(RufeReportWertLesen(&app, 152, nullptr), 0);
    EXPECT_EQ(RufeReportWertSetzen(&app, 152, nullptr), 0);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].text.substr(0, Text(3628).size()), Text(3628));
    EXPECT_NE(messages().records()[0].text.find(u"(GetReportWert(P2))"), std::u16string::npos);
    EXPECT_NE(messages().records()[1].text.find(u"(SetReportWert(P1))"), std::u16string::npos);
}

// A report under way: the worker's flag, set as its start sets it.
class LaufenderReport : public CReport
{
public:
    // Sets the protected m_bAktiv flag directly, so a test puts the report into its running state
    // without starting any generation.
    void Aktiv(bool aktiv) { m_bAktiv = aktiv; }
};

// While the flag is set, SetWert shows one box beginning with 3672 and throws
// platform::UserException. The value stored earlier under 152 stays readable.
TEST_F(ReportAppTest, SettingsAreRefusedWhileAReportIsGenerated)
{
    LaufenderReport report;
    report.SetWert(152, CKVXVariant(CKVXString(u"/alt.htm")));
    report.Aktiv(true);
    messages().answer(1);
    EXPECT_THROW(report.SetWert(152, CKVXVariant(CKVXString(u"/neu.htm"))), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text.substr(0, Text(3672).size()), Text(3672));
    CKVXVariant gelesen;
    report.GetWert(152, gelesen);
    EXPECT_EQ(gelesen.GetStringVal().m_str, u"/alt.htm");
}

// An answer for id 3 is stored HTML-escaped under that id's token, so "A&B" becomes "A&amp;B". Id
// 0 has no token; it is shown in a box yet still returns 1.
TEST_F(ReportAppTest, AnAnswerReachesTheReportAndTheEntryGivesOne)
{
    const CKVXVariant wert(CKVXString(u"A&B"));
    EXPECT_EQ(RufeReportDatenSetzen(&app, 3, &wert), 1);
    EXPECT_EQ(app.Report().TokenWerte().at(u"#KVX_QLLX#"), u"A&amp;B");
    messages().answer(1);
    EXPECT_EQ(RufeReportDatenSetzen(&app, 0, &wert), 1) << "an unknown id was shown, not refused";
}

// Initialises with window 1, then passes only four fields. The fifth is therefore missing and box
// 4341 is formatted with 5.
TEST_F(ReportAppTest, PreparationReadsFiveFieldsAndAFailedOneAnswersTheNotInitialisedText)
{
    ASSERT_EQ(Rufe(151, InitText(1)).ergebnis, 1);
    messages().answer(1);
    Antwort a = Rufe(158, u"0§#§0§#§0§#§0§#§");
    EXPECT_EQ(a.ergebnis, 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, MitCode(4341, 5));

    // No template: the user is asked for one in the template folder with
    // the templates' filter; a cancelled choice ends the preparation without
    // a word, a chosen file that is not there with message 3102 and the
    // result text 3627.
    messages().answerFile(std::nullopt);
    a = Rufe(158, u"0§#§0§#§0§#§0§#§0§#§");
    EXPECT_EQ(a.ergebnis, 0);
    EXPECT_TRUE(a.out.empty()) << "the host says nothing";
    // Still one record: the cancelled choice added no box to the one from the four-field call.
    EXPECT_EQ(messages().records().size(), 1u);
    ASSERT_EQ(messages().fileRequests().size(), 1u);
    EXPECT_EQ(messages().fileRequests()[0].title, Text(3648));
    EXPECT_EQ(messages().fileRequests()[0].filter, Text(3541));

    messages().answerFile(u"/brak/szablonu.htm");
    messages().answer(1);
    a = Rufe(158, u"0§#§0§#§0§#§0§#§0§#§");
    EXPECT_EQ(a.ergebnis, 0);
    EXPECT_EQ(a.out, Text(3627));
    // Records pile up across calls within a test, so the 3102 box is the second record.
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[1].text.substr(0, Text(3102).size()), Text(3102));
}

} // namespace

} // namespace KVXReportApp_test
