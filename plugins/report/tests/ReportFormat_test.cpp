// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/report/Report.h"

#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "plugins/report/ReportTokenTabelle.h"
#include "shared/store/EnumTexte.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ReportFormat_test {

using testing_support::messages;

namespace {

// Checks how CReport turns a single answered value into report text. Numbers get their decimals
// from their id, enumerations and yes/no become texts of the shipped table, and text values are
// HTML-escaped. Pictures and the logo become img elements with percent-encoded sources, and
// library items get their marker replaced. Text loads a resource string by id, and Formatiert runs
// the static FormatiereWert. ReportAntwortTest then feeds answers through SetzeTokenWert and reads
// back the map from token to text and the set of failed tokens.
std::u16string Text(unsigned int id)
{
    CKVXString t;
    t.LoadStringW(id);
    return t.m_str;
}

// The formatter writes into a fresh string, so every call starts from empty text.
std::u16string Formatiert(unsigned long id, const CKVXVariant& wert)
{
    CKVXString text;
    CReport::FormatiereWert(id, &wert, text);
    return text.m_str;
}

// ShippedTexts lives as long as the fixture, so the texts it provides cover every formatting call
// and every Text lookup of a test.
class ReportFormatTest : public ::testing::Test
{
protected:
    testing_support::ShippedTexts texts;
};

TEST_F(ReportFormatTest, NumbersWithTheDecimalsOfTheirId)
{
    // name is only a label: SCOPED_TRACE puts it into the output of a failing expectation.
    struct Row
    {
        const char* name;
        unsigned long id;
        CKVXVariant wert;
        std::u16string text;
    };
    const Row rows[] = {
        {"three decimals for 520", 520, CKVXVariant(3.14159f), u"3.142"},
        {"two decimals for 229", 229, CKVXVariant(3.14159f), u"3.14"},
        {"two decimals for 263", 263, CKVXVariant(3.14159f), u"3.14"},
        {"none for 180", 180, CKVXVariant(3.14159f), u"3"},
        {"none for 610", 610, CKVXVariant(2.5f), u"2"},
        {"none at the end of 644 to 650", 650, CKVXVariant(12.75f), u"13"},
        {"one for an id between the lists", 566, CKVXVariant(12.75f), u"12.8"},
        {"one for any other id", 100, CKVXVariant(3.14159f), u"3.1"},
        {"a negative float", 100, CKVXVariant(-0.26f), u"-0.3"},
        {"the flow rate with its unit", 309, CKVXVariant(2.34f), u"2.3 m&sup3;/h"},
        {"UInt", 100, CKVXVariant(4000000000u), u"4000000000"},
        {"Int", 100, CKVXVariant(5), u"5"},
        {"negative Int", 100, CKVXVariant(-12), u"-12"},
        {"Long", 100, CKVXVariant(-70000L), u"-70000"},
        {"ULong", 100, CKVXVariant(4000000000ul), u"4000000000"},
        {"UShort outside the feed-in ids", 100, CKVXVariant(static_cast<unsigned short>(3)), u"3"},
        {"a pointer has no text", 100, CKVXVariant(static_cast<void*>(nullptr)), u"#???#"},
        {"an empty variant has no text", 100, CKVXVariant(), u"#???#"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Formatiert(row.id, row.wert), row.text);
    }
    // None of these formattings may show a message.
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportFormatTest, EnumerationsAndYesNoAsTextsOfTheTable)
{
    struct Row
    {
        const char* name;
        unsigned long id;
        CKVXVariant wert;
        unsigned int textId;
    };
    // Each row names the table text its value must become. For 261, the values 2 and 3 give 3602
    // and 3603, and 0 under 321 gives 3600.
    const Row rows[] = {
        {"a status from 3318 on for 309 as Int", 309, CKVXVariant(1), 3319},
        {"air as heat source", 261, CKVXVariant(2), 3602},
        {"ground probe of the second heat source", 321, CKVXVariant(0), 3600},
        {"water", 261, CKVXVariant(3), 3603},
        {"a hot-water tank from 4235 on", 194, CKVXVariant(0), 4235},
        {"yes", 100, CKVXVariant(true), 3598},
        {"no", 100, CKVXVariant(false), 3599},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An id whose text did not load would compare two empty strings, so a missing text is
        // caught here first.
        ASSERT_FALSE(Text(row.textId).empty());
        // The expected text is escaped with HtmlText as well, so the comparison still holds when a
        // table text contains characters that need escaping.
        EXPECT_EQ(Formatiert(row.id, row.wert), CReport::HtmlText(Text(row.textId)));
    }
    // The maps of the shared library.
    EXPECT_EQ(Formatiert(750, CKVXVariant(static_cast<unsigned short>(3))), Text(getEinspeiseIDS(3)));
    // The same enumeration function serves both 283 and 343. These expectations compare against
    // the raw text, without HtmlText.
    EXPECT_EQ(Formatiert(283, CKVXVariant(1)), Text(getBetriebsweiseIDS(1)));
    EXPECT_EQ(Formatiert(343, CKVXVariant(1)), Text(getBetriebsweiseIDS(1)));
    EXPECT_EQ(Formatiert(388, CKVXVariant(0)), Text(getWPmediumIDS(0)));
    // A heat source kind beyond the four is the number.
    EXPECT_EQ(Formatiert(261, CKVXVariant(7)), u"7");
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportFormatTest, AValueTheTextMapDoesNotKnowRaisesItsError)
{
    // answer(1) queues the reply to the error message that the unknown value 99 brings up before
    // the exception is thrown.
    messages().answer(1);
    CKVXString text;
    const CKVXVariant wert(99);
    EXPECT_THROW(CReport::FormatiereWert(283, &wert, text), platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    // Only the start of the message is compared with text 3162, because more follows it.
    EXPECT_EQ(messages().records()[0].text.substr(0, Text(3162).size()), Text(3162));
}

// Text values are the customer's, the installer's and the names of the
// project: nothing in them may become markup of the report.
TEST_F(ReportFormatTest, TextValuesAreEscapedAndTheirLineBreaksBecomeBr)
{
    struct Row
    {
        const char* name;
        std::u16string wert;
        std::u16string text;
    };
    // Escaping covers &, <, >, double and single quotes. CR LF and a lone LF each become a single
    // <br>, so "Linia 1\r\nLinia 2\nLinia 3" has two of them. An empty value stays empty.
    const Row rows[] = {
        {"plain Polish text stays readable", u"Łódź, ul. Źródlana 5", u"Łódź, ul. Źródlana 5"},
        {"a script element", u"<script>alert(1)</script>", u"&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"an ampersand", u"Kowalski & Syn", u"Kowalski &amp; Syn"},
        {"quotes that would close an attribute", u"\"x' onload='y", u"&quot;x&#39; onload=&#39;y"},
        {"an entity stays text", u"&amp;", u"&amp;amp;"},
        {"CR LF and LF", u"Linia 1\r\nLinia 2\nLinia 3", u"Linia 1<br>Linia 2<br>Linia 3"},
        {"empty", u"", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Formatiert(3, CKVXVariant(CKVXString(row.wert))), row.text);
        // The pictures without a format of their own are texts too.
        EXPECT_EQ(Formatiert(668, CKVXVariant(CKVXString(row.wert))), row.text);
    }
}

TEST_F(ReportFormatTest, PicturesAndLogoAreImageElementsWithEncodedSources)
{
    struct Row
    {
        const char* name;
        unsigned long id;
        unsigned int format;
        std::u16string pfad;
        std::u16string quelle;
    };
    // Blanks become %20, a double quote %22, = %3D and parentheses %28 and %29. A Polish letter
    // becomes its UTF-8 bytes, e.g. ż becomes %C5%BC, while slashes and dots stay as they are.
    const Row rows[] = {
        {"house results", 667, 3694, u"bild667.bmp", u"bild667.bmp"},
        {"heat-source results", 669, 3693, u"/tmp/r/b 669.bmp", u"/tmp/r/b%20669.bmp"},
        {"heat-pump data", 670, 3692, u"a.bmp", u"a.bmp"},
        {"running costs", 671, 3691, u"k.bmp", u"k.bmp"},
        {"investment costs", 672, 3690, u"i.bmp", u"i.bmp"},
        {"energy coverage", 695, 6023, u"e.bmp", u"e.bmp"},
        {"CO2", 696, 6133, u"c.bmp", u"c.bmp"},
        {"CO2 savings", 697, 6141, u"s.bmp", u"s.bmp"},
        {"solar", 699, 6545, u"sol.bmp", u"sol.bmp"},
        {"PV", 700, 6546, u"pv.bmp", u"pv.bmp"},
        {"a quote cannot leave the attribute", 667, 3694, u"x\" onerror=\"alert(1).bmp",
         u"x%22%20onerror%3D%22alert%281%29.bmp"},
        {"Polish letters as UTF-8", 667, 3694, u"/home/ż/ł.bmp", u"/home/%C5%BC/%C5%82.bmp"},
        {"the logo takes file:// from its format", 686, 3688, u"/home/jan/logo<1>.png",
         u"/home/jan/logo%3C1%3E.png"},
        {"the climate image", 1143, 6475, u"/d/klima.png", u"/d/klima.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKVXString erwartet;
        // The expected element is built by formatting the row's text id with the encoded source,
        // so the test fixes no markup beyond what that format text holds.
        erwartet.Format(row.format, row.quelle);
        // A format text without an image element would make the comparison below say nothing about
        // pictures.
        EXPECT_NE(erwartet.m_str.find(u"<img"), std::u16string::npos);
        EXPECT_EQ(Formatiert(row.id, CKVXVariant(CKVXString(row.pfad))), erwartet.m_str);
    }
    EXPECT_EQ(Formatiert(686, CKVXVariant(CKVXString(u"/l.png"))),
              u"<img src=\"file:///l.png\" alt=\"logo firmy\">");
    // An empty path gives nothing for the logo (686) and the climate image (1143), while picture
    // 667 still gives its element.
    EXPECT_EQ(Formatiert(686, CKVXVariant(CKVXString())), u"") << "an empty logo gives no element";
    EXPECT_EQ(Formatiert(1143, CKVXVariant(CKVXString())), u"");
    EXPECT_NE(Formatiert(667, CKVXVariant(CKVXString())), u"") << "an empty picture keeps its element";
}

TEST_F(ReportFormatTest, LibraryItemsGetTheirSuffix)
{
    struct Row
    {
        const char* name;
        std::u16string text;
        std::u16string markiert;
    };
    // The marker is matched in any case, and whatever follows it is dropped: "Sole (BIB) 12" gives
    // "Sole (z bazy danych)". An underscore before the marker is dropped just like a blank.
    const Row rows[] = {
        // The format text brings its own blank: the name's blank before the
        // marker is dropped, so the report has no doubled blank.
        {"the marker with its blank before", u"Sole (bib)", u"Sole (z bazy danych)"},
        {"the marker with its joint before", u"Sole_(bib)", u"Sole (z bazy danych)"},
        {"found in any case", u"Sole (BIB) 12", u"Sole (z bazy danych)"},
        {"without the marker the text stays", u"Sole", u"Sole"},
        {"the marker at the start", u"(bib)", u" (z bazy danych)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKVXString text(row.text);
        CReport::MarkiereBibWert(text);
        EXPECT_EQ(text.m_str, row.markiert);
    }
}

// The report object as the answers reach it.
class ReportAntwortTest : public ReportFormatTest
{
protected:
    // gtest builds a new fixture for each test, so every test starts with an empty token map.
    CReport report;
};

TEST_F(ReportAntwortTest, AnAnswerIsStoredUnderItsTokenFormattedAndMarked)
{
    const CKVXVariant zahl(3.14159f);
    // 3.14159 under 520 is stored as 3.142 under the token #KVX_VPFX#.
    report.SetzeTokenWert(520, &zahl);
    const CKVXVariant name(CKVXString(u"Sole <ciepła> (bib)"));
    report.SetzeTokenWert(3, &name);
    // A null value still makes an entry, which is why three tokens are stored.
    report.SetzeTokenWert(171, nullptr);
    const auto werte = report.TokenWerte();
    ASSERT_EQ(werte.size(), 3u);
    EXPECT_EQ(werte.at(u"#KVX_VPFX#"), u"3.142");
    // The stored text is both escaped and marked: the angle brackets become entities and (bib) is
    // still replaced.
    EXPECT_EQ(werte.at(u"#KVX_QLLX#"), u"Sole &lt;ciepła&gt; (z bazy danych)");
    EXPECT_EQ(werte.at(u"#KVX_HANX#"), u"") << "a missing value is an empty text";
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ReportAntwortTest, AnIdWithoutATokenStoresNothing)
{
    // None of 0, 1421, 1422 and 5000 has a token. Each one raises a message that starts with text
    // 3646 and names the id in parentheses, e.g. (1421).
    for (const unsigned long id : {0ul, 1421ul, 1422ul, 5000ul}) {
        SCOPED_TRACE(id);
        // Every call raises its own message, so a reply is queued before each one.
        messages().answer(1);
        const CKVXVariant wert(1);
        report.SetzeTokenWert(id, &wert);
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(messages().records().back().text.substr(0, Text(3646).size()), Text(3646));
        CKVXString kontext;
        kontext.Format(u"(%lu)", id);
        EXPECT_NE(messages().records().back().text.find(kontext.m_str), std::u16string::npos);
    }
    // Not a single entry was stored for any of the ids.
    EXPECT_TRUE(report.TokenWerte().empty());
}

TEST_F(ReportAntwortTest, AValueThatCannotBeFormattedStoresNothingAndIsNamedAsFailed)
{
    messages().answer(1);
    const CKVXVariant falsch(99);
    // Formatting 99 under 283 throws inside SetzeTokenWert, as the earlier test shows. The call
    // itself returns normally, and the token goes into the failed set instead of the map.
    report.SetzeTokenWert(283, &falsch);
    EXPECT_TRUE(report.TokenWerte().empty());
    const std::u16string token(GetReportToken(283));
    EXPECT_EQ(report.FehlgeschlageneTokens(), std::set<std::u16string>{token});
    // A later good answer clears it.
    const CKVXVariant gut(1);
    // The good answer both stores the text and removes the token from the failed set.
    report.SetzeTokenWert(283, &gut);
    EXPECT_TRUE(report.FehlgeschlageneTokens().empty());
    EXPECT_EQ(report.TokenWerte().at(token), CReport::HtmlText(Text(getBetriebsweiseIDS(1))));
}

// A picture the program could not draw comes as the empty value: it is no
// text of the report (never "#???#"), no message is shown (the program tells
// why), and the token is named as failed, so that the report is not taken as
// finished. Any other id keeps its marker for an empty value.
TEST_F(ReportAntwortTest, APictureAnsweredWithTheEmptyValueFailedWithoutAMessage)
{
    struct Row
    {
        const char* name;
        unsigned long id;
    };
    const Row rows[] = {
        {"house results", 667},       {"house results, second picture", 668},
        {"heat-source results", 669}, {"heat-pump data", 670},
        {"running costs", 671},       {"economic comparison", 672},
        {"second heat source", 683},  {"investment costs", 685},
        {"energy coverage", 695},     {"CO2 emissions", 696},
        {"CO2 savings", 697},         {"solar collector", 699},
        {"PV yields", 700},
    };
    // The default-built variant is the empty value the program sends for a picture it could not
    // draw.
    const CKVXVariant leer;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new report for each row, so the failed set holds only this row's token.
        CReport bericht;
        bericht.SetzeTokenWert(row.id, &leer);
        const std::u16string token(GetReportToken(row.id));
        EXPECT_TRUE(bericht.TokenWerte().empty());
        EXPECT_EQ(bericht.FehlgeschlageneTokens(), std::set<std::u16string>{token});
    }
    EXPECT_TRUE(messages().records().empty());
    for (const unsigned long id : {100ul, 666ul, 686ul}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Formatiert(id, leer), u"#???#") << "no picture";
    }
}

} // namespace

} // namespace ReportFormat_test
