// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/message_service.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/testing/values_fixture.h"

#include <functional>

namespace SolarGewinne_test {

namespace {

namespace msg = platform::msg;
using testing_support::messages;

// Results of single float operations on small numbers.
constexpr float kToleranz = 1e-4f;

// ------------------------------------------------------------------ CSolareGewinne

TEST(CSolareGewinne, NewRecordHasNoMonthEntered)
{
    const CSolareGewinne gewinne;
    EXPECT_TRUE(gewinne.SindGewinneProQm());
    CKVXString text(u"stale");
    for (std::uint16_t month = 0; month < 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(gewinne.GetGewinnTemp(month), 0.0f);
        EXPECT_EQ(gewinne.GetGewinnWert(month), 0.0f);
        EXPECT_FALSE(gewinne.IstGewinnEingetragen(month));
        EXPECT_FALSE(gewinne.IstTempEingetragen(month));
        gewinne.GetDatenString(month, text);
        EXPECT_EQ(text.m_str, u"");
    }
    EXPECT_FALSE(CSolareGewinne(0).SindGewinneProQm());
}

TEST(CSolareGewinne, SetReadAndDeleteAMonth)
{
    CSolareGewinne gewinne;
    gewinne.SetGewinn(11, 45.5f, 120.25f, 0);
    EXPECT_EQ(gewinne.GetGewinnTemp(11), 45.5f);
    EXPECT_EQ(gewinne.GetGewinnWert(11), 120.25f);
    EXPECT_TRUE(gewinne.IstGewinnEingetragen(11));
    EXPECT_TRUE(gewinne.IstTempEingetragen(11));
    EXPECT_FALSE(gewinne.IstTempEingetragen(10)) << "only the month that was set";

    gewinne.SetGewinn(11, 30.0f, 0.0f, 0);
    EXPECT_EQ(gewinne.GetGewinnTemp(11), 30.0f) << "an existing record is overwritten";
    EXPECT_TRUE(gewinne.IstGewinnEingetragen(11)) << "a gain of 0 counts as entered";

    gewinne.DeleteGewinn(11);
    EXPECT_FALSE(gewinne.IstTempEingetragen(11));
    EXPECT_EQ(gewinne.GetGewinnTemp(11), 0.0f);
    gewinne.DeleteGewinn(11); // nothing left to delete: no error
}

TEST(CSolareGewinne, NegativeGainCountsAsTemperatureOnly)
{
    CSolareGewinne gewinne;
    gewinne.SetGewinn(3, 8.0f, -1.0f, 0);
    EXPECT_TRUE(gewinne.IstTempEingetragen(3));
    EXPECT_FALSE(gewinne.IstGewinnEingetragen(3));
    EXPECT_EQ(gewinne.GetGewinnWert(3), -1.0f);
}

TEST(CSolareGewinne, TextFormRoundTrip)
{
    CSolareGewinne gewinne;
    gewinne.SetGewinn(0, 12.5f, 30.0f, 0);
    CKVXString text;
    gewinne.GetDatenString(0, text);
    EXPECT_EQ(text.m_str, u"12.50#30.00#");

    CSolareGewinne kopie;
    kopie.SetGewinn(7, text, 0);
    EXPECT_NEAR(kopie.GetGewinnTemp(7), 12.5f, kToleranz);
    EXPECT_NEAR(kopie.GetGewinnWert(7), 30.0f, kToleranz);

    gewinne.SetGewinn(1, -3.126f, 0.004f, 0);
    gewinne.GetDatenString(1, text);
    EXPECT_EQ(text.m_str, u"-3.13#0.00#") << "two decimals";
}

TEST(CSolareGewinne, SetFromText)
{
    struct Row
    {
        const char* name;
        const char16_t* text;
        float temp;
        float gewinn;
    };
    const Row rows[] = {
        {"both numbers", u"12.5#30#", 12.5f, 30.0f},
        {"separator alone makes a record of zeros", u"#", 0.0f, 0.0f},
        {"one number and one separator", u"12.5#", 12.5f, 0.0f},
        {"a number without its separator is not read", u"12.5#30", 12.5f, 0.0f},
        {"a third field is ignored", u"1#2#3#", 1.0f, 2.0f},
        {"empty first field", u"#7.5#", 0.0f, 7.5f},
        {"leading blanks and signs", u" -4.5#+2#", -4.5f, 2.0f},
        {"text that is not a number reads as 0", u"abc#5x#", 0.0f, 5.0f},
        {"exponent", u"1e1#2.5E-1#", 10.0f, 0.25f},
        {"no hexadecimal, no infinity", u"0x10#inf#", 0.0f, 0.0f},
        {"beyond a float reads as 0", u"1e39#-1e39#", 0.0f, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CSolareGewinne gewinne;
        gewinne.SetGewinn(4, 99.0f, 99.0f, 0);
        gewinne.SetGewinn(4, CKVXString(row.text), 0);
        EXPECT_TRUE(gewinne.IstTempEingetragen(4));
        EXPECT_NEAR(gewinne.GetGewinnTemp(4), row.temp, kToleranz);
        EXPECT_NEAR(gewinne.GetGewinnWert(4), row.gewinn, kToleranz);
    }
}

TEST(CSolareGewinne, TextWithoutSeparatorDeletesTheMonth)
{
    for (const char16_t* text : {u"12.5", u""}) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(text)));
        CSolareGewinne gewinne;
        gewinne.SetGewinn(2, 5.0f, 6.0f, 0);
        gewinne.SetGewinn(2, CKVXString(text), 0);
        EXPECT_FALSE(gewinne.IstTempEingetragen(2));
    }
}

TEST(CSolareGewinne, CalcTotalGewinneScalesEnteredGainsOnce)
{
    CSolareGewinne gewinne;
    gewinne.SetGewinn(0, 10.0f, 4.0f, 0);
    gewinne.SetGewinn(5, 20.0f, 0.0f, 0);
    gewinne.SetGewinn(6, 30.0f, -2.0f, 0);

    gewinne.CalcTotalGewinne(2.5f);
    EXPECT_FALSE(gewinne.SindGewinneProQm());
    EXPECT_NEAR(gewinne.GetGewinnWert(0), 10.0f, kToleranz) << "4 x 2.5";
    EXPECT_NEAR(gewinne.GetGewinnWert(5), 0.0f, kToleranz);
    EXPECT_NEAR(gewinne.GetGewinnWert(6), -2.0f, kToleranz) << "a negative gain stays";
    EXPECT_EQ(gewinne.GetGewinnTemp(0), 10.0f) << "temperatures never change";
    EXPECT_FALSE(gewinne.IstTempEingetragen(1)) << "no record is created";

    const auto report = expectReportedError([&] { gewinne.CalcTotalGewinne(2.5f); });
    EXPECT_EQ(report.textId, 3105u);
    EXPECT_EQ(report.location, u"CSolareGewinne::CalcTotalGewinne");
    EXPECT_NEAR(gewinne.GetGewinnWert(0), 10.0f, kToleranz) << "the failed call changed nothing";
}

TEST(CSolareGewinne, CalcTotalGewinneRefusesAbsoluteGains)
{
    CSolareGewinne gewinne(0);
    gewinne.SetGewinn(0, 10.0f, 4.0f, 0);
    const auto report = expectReportedError([&] { gewinne.CalcTotalGewinne(2.0f); });
    EXPECT_EQ(report.textId, 3105u);
    EXPECT_EQ(gewinne.GetGewinnWert(0), 4.0f);
}

struct MonthCall
{
    const char* name;
    std::function<void(std::uint16_t)> call;
    const char16_t* location;
};

TEST(CSolareGewinne, MonthOutOfRangeIsReportedByTheMethod)
{
    CSolareGewinne gewinne;
    CKVXString text;
    const MonthCall rows[] = {
        {"SetGewinn numbers", [&](std::uint16_t m) { gewinne.SetGewinn(m, 1.0f, 2.0f, 0); },
         u"CSolareGewinne::SetGewinn(f,f)"},
        {"SetGewinn text", [&](std::uint16_t m) { gewinne.SetGewinn(m, CKVXString(u"1#2#"), 0); },
         u"CSolareGewinne::SetGewinn(str)"},
        {"DeleteGewinn", [&](std::uint16_t m) { gewinne.DeleteGewinn(m); },
         u"CSolareGewinne::DeleteGewinn()"},
        {"GetDatenString", [&](std::uint16_t m) { gewinne.GetDatenString(m, text); },
         u"CSolareGewinne::GetDatenString"},
        {"GetGewinnTemp", [&](std::uint16_t m) { gewinne.GetGewinnTemp(m); },
         u"CSolareGewinne::GetGewinnTemp"},
        {"GetGewinnWert", [&](std::uint16_t m) { gewinne.GetGewinnWert(m); },
         u"CSolareGewinne::GetGewinnWert"},
        {"IstGewinnEingetragen", [&](std::uint16_t m) { gewinne.IstGewinnEingetragen(m); },
         u"CSolareGewinne::GetGewinn"},
        {"IstTempEingetragen", [&](std::uint16_t m) { gewinne.IstTempEingetragen(m); },
         u"CSolareGewinne::GetGewinn"},
    };
    for (const auto& row : rows) {
        for (std::uint16_t month : {std::uint16_t(12), std::uint16_t(65535)}) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(month);
            const auto report = expectReportedError([&] { row.call(month); });
            EXPECT_EQ(report.textId, 3105u);
            EXPECT_EQ(report.location, row.location);
        }
    }
    for (std::uint16_t month = 0; month < 12; ++month)
        EXPECT_FALSE(gewinne.IstTempEingetragen(month)) << "no failed call left a record, month " << month;
}

// -------------------------------------------------------------- CSolareEinspeisung

TEST(CSolareEinspeisung, SetReadDeleteAndInit)
{
    CSolareEinspeisung einspeisung;
    for (std::uint16_t month = 0; month < 12; ++month) {
        EXPECT_EQ(einspeisung.GetEinspeisung(month), 0.0f);
        EXPECT_FALSE(einspeisung.IstEinspeisungEingetragen(month));
    }
    einspeisung.SetEinspeisung(0, 150.5f);
    einspeisung.SetEinspeisung(11, 0.0f);
    einspeisung.SetEinspeisung(6, -1.0f);
    EXPECT_EQ(einspeisung.GetEinspeisung(0), 150.5f);
    EXPECT_TRUE(einspeisung.IstEinspeisungEingetragen(0));
    EXPECT_TRUE(einspeisung.IstEinspeisungEingetragen(11)) << "0 counts as entered";
    EXPECT_FALSE(einspeisung.IstEinspeisungEingetragen(6)) << "a negative value does not";
    EXPECT_EQ(einspeisung.GetEinspeisung(6), -1.0f);

    einspeisung.SetEinspeisung(0, 7.0f);
    EXPECT_EQ(einspeisung.GetEinspeisung(0), 7.0f);
    einspeisung.DeleteEinspeisung(0);
    EXPECT_FALSE(einspeisung.IstEinspeisungEingetragen(0));
    EXPECT_EQ(einspeisung.GetEinspeisung(0), 0.0f);

    einspeisung.init();
    EXPECT_FALSE(einspeisung.IstEinspeisungEingetragen(11));
    EXPECT_EQ(einspeisung.GetEinspeisung(6), 0.0f);
}

TEST(CSolareEinspeisung, MonthOutOfRangeIsReportedByTheMethod)
{
    CSolareEinspeisung einspeisung;
    const MonthCall rows[] = {
        {"SetEinspeisung", [&](std::uint16_t m) { einspeisung.SetEinspeisung(m, 1.0f); },
         u"CSolareEinspeisung::SetEinspeisung()"},
        {"DeleteEinspeisung", [&](std::uint16_t m) { einspeisung.DeleteEinspeisung(m); },
         u"CSolareEinspeisung::DeleteEinspeisung()"},
        {"GetEinspeisung", [&](std::uint16_t m) { einspeisung.GetEinspeisung(m); },
         u"CSolareEinspeisung::GetEinspeisung"},
        // Checked as well, so that a month of 12 never reads past the twelve records.
        {"IstEinspeisungEingetragen", [&](std::uint16_t m) { einspeisung.IstEinspeisungEingetragen(m); },
         u"CSolareEinspeisung::IstEinspeisungEingetragen"},
    };
    for (const auto& row : rows) {
        for (std::uint16_t month : {std::uint16_t(12), std::uint16_t(65535)}) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(month);
            const auto report = expectReportedError([&] { row.call(month); });
            EXPECT_EQ(report.textId, 3105u);
            EXPECT_EQ(report.location, row.location);
        }
    }
}

// ----------------------------------------------------------------------- CHausRaum

void expectRoom(const CHausRaum& raum, int index, unsigned int personen, float fenster, int richtung,
                int beschattung, float decke)
{
    EXPECT_EQ(raum.getIndex(), index);
    EXPECT_EQ(raum.getPersonen(), personen);
    EXPECT_NEAR(raum.getFensterFlaeche(), fenster, kToleranz);
    EXPECT_EQ(raum.getFensterRichtung(), richtung);
    EXPECT_EQ(raum.getBeschattung(), beschattung);
    EXPECT_NEAR(raum.getDeckenFlaeche(), decke, kToleranz);
}

TEST(CHausRaum, NewRoomHasTheDefaults)
{
    // No message is scripted: constructing a room must not report anything.
    const CHausRaum raum;
    expectRoom(raum, 0, 4, 2.0f, 4, 0, 20.0f);
    EXPECT_EQ(raum.getName().m_str, u"") << "room kinds have no names in this edition";
    EXPECT_TRUE(raum.isValid());
    CKVXString text;
    raum.getDaten(text);
    EXPECT_EQ(text.m_str, u"0#4#2.0#4#0#20.0#");
}

TEST(CHausRaum, SetFromValuesAndWriteText)
{
    CHausRaum raum;
    raum.setDaten(2, 3, 1.5f, 6, TSonnenschutz(3), 15.0f);
    expectRoom(raum, 2, 3, 1.5f, 6, 3, 15.0f);
    EXPECT_EQ(raum.getName().m_str, u"");
    CKVXString text;
    raum.getDaten(text);
    EXPECT_EQ(text.m_str, u"2#3#1.5#6#3#15.0#") << "index, persons, window, direction, shading, ceiling";

    CHausRaum kopie;
    kopie.setDaten(text);
    CKVXString wieder;
    kopie.getDaten(wieder);
    EXPECT_EQ(wieder.m_str, text.m_str);
}

TEST(CHausRaum, SetFromText)
{
    struct Row
    {
        const char* name;
        const char16_t* text;
        int index;
        unsigned int personen;
        float fenster;
        int richtung;
        int beschattung;
        float decke;
    };
    const Row rows[] = {
        {"every field", u"3#2#1.5#7#1#12.0#", 3, 2, 1.5f, 7, 1, 12.0f},
        {"empty index, then persons, the rest missing", u"#4#", 0, 4, 2.0f, 4, 0, 20.0f},
        {"empty text gives the defaults", u"", 0, 4, 2.0f, 4, 0, 20.0f},
        {"two fields", u"5#1#", 5, 1, 2.0f, 4, 0, 20.0f},
        {"empty persons and areas take defaults", u"1##2.5###", 1, 4, 2.5f, 0, 0, 20.0f},
        {"empty direction reads as 0", u"1#2#3.0##2#5.0#", 1, 2, 3.0f, 0, 2, 5.0f},
        {"a last field without separator is not read", u"1#2#3.0#5#2#5.0", 1, 2, 3.0f, 5, 2, 20.0f},
        {"blanks and fractions in integer fields", u" 6#7.9#0.5# 2#3#8#", 6, 7, 0.5f, 2, 3, 8.0f},
        {"no hexadecimal, no nan", u"0x1#0x2#nan#0x3#0x4#inf#", 0, 0, 0.0f, 0, 0, 0.0f},
        // Beyond 32 bits or a float, and persons below 0: the defaults.
        {"out of range", u"2147483648#-1#1e39#-2147483649#9999999999#-1e39#", 0, 4, 2.0f, 4, 0, 20.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CHausRaum raum;
        raum.setDaten(9, 9, 9.0f, 1, TSonnenschutz(2), 9.0f);
        raum.setDaten(CKVXString(row.text));
        expectRoom(raum, row.index, row.personen, row.fenster, row.richtung, row.beschattung, row.decke);
        EXPECT_EQ(raum.getName().m_str, u"");
    }

    CHausRaum raum;
    raum.setDaten(CKVXString(u"3#2#1.5#7#1#12.0#"));
    EXPECT_TRUE(raum.isValid());
}

TEST(CHausRaum, Validity)
{
    struct Row
    {
        const char* name;
        const char16_t* text;
        bool valid;
    };
    const Row rows[] = {
        {"limits", u"0#0#0.0#7#3#0.0#", true},
        {"negative index", u"-1#4#2.0#4#0#20.0#", false},
        {"negative window area", u"0#4#-0.1#4#0#20.0#", false},
        {"negative ceiling area", u"0#4#2.0#4#0#-1.0#", false},
        {"direction 8", u"0#4#2.0#8#0#20.0#", false},
        {"negative direction", u"0#4#2.0#-1#0#20.0#", false},
        {"shading 4", u"0#4#2.0#4#4#20.0#", false},
        {"negative shading", u"0#4#2.0#4#-1#20.0#", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CHausRaum raum;
        raum.setDaten(CKVXString(row.text));
        EXPECT_EQ(raum.isValid(), row.valid);
    }
}

TEST(CHausRaum, LabelsAreMissingInThisEdition)
{
    struct Row
    {
        const char* name;
        std::function<void()> call;
        const char16_t* location;
    };
    const Row rows[] = {
        {"name of a new room", [] { CHausRaum::getNameIDS(0); }, u"CHausRaum::getNameIDS"},
        {"direction", [] { CHausRaum::getRichtungIDS(4); }, u"CHausRaum::getRichtungIDS"},
        {"shading", [] { CHausRaum::getSonnenschutzIDS(TSonnenschutz(0)); },
         u"CHausRaum::getSonnenschutzIDS"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto report = expectReportedError(row.call);
        EXPECT_EQ(report.textId, 3162u);
        EXPECT_EQ(report.location, row.location);
    }
}

// ------------------------------------------------------------- InterpoliereLinear

class InterpoliereLinearTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CResManager::setEntry(3296, CKVXString(u"step too small"));
        CResManager::setEntry(4221, CKVXString(u"Muldrex"));
    }
    void TearDown() override { CResManager::freeRes(); }
};

TEST_F(InterpoliereLinearTest, LineThroughTwoPoints)
{
    struct Row
    {
        const char* name;
        float x1, x2, x, y1, y2;
        float expected;
    };
    const Row rows[] = {
        {"midpoint", 0.0f, 10.0f, 5.0f, 0.0f, 100.0f, 50.0f},
        {"at the first point", 2.0f, 4.0f, 2.0f, 7.0f, 3.0f, 7.0f},
        {"at the second point", 2.0f, 4.0f, 4.0f, 7.0f, 3.0f, 3.0f},
        {"falling line", 2.0f, 4.0f, 3.0f, 7.0f, 3.0f, 5.0f},
        {"extrapolated above", 0.0f, 10.0f, 20.0f, 0.0f, 100.0f, 200.0f},
        {"extrapolated below", 0.0f, 10.0f, -5.0f, 0.0f, 100.0f, -50.0f},
        {"points in reverse order", 10.0f, 0.0f, 2.5f, 100.0f, 0.0f, 25.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Single-precision slope and intercept: a few units in the last place.
        EXPECT_NEAR(InterpoliereLinear(row.x1, row.x2, row.x, row.y1, row.y2), row.expected, 2e-3f);
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(InterpoliereLinearTest, TooSmallStepGivesTheFirstValue)
{
    // Equal values, or values within 0.0001: no message.
    EXPECT_EQ(InterpoliereLinear(1.0f, 1.0f, 5.0f, 3.0f, 3.0f), 3.0f);
    EXPECT_EQ(InterpoliereLinear(1.0f, 1.000001f, 5.0f, 3.0f, 3.00005f), 3.0f);
    EXPECT_TRUE(messages().records().empty());

    // Distinct values: the user is told, and the first value is still the answer.
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(InterpoliereLinear(1.0f, 1.0f, 5.0f, 3.0f, 4.0f), 3.0f);
    ASSERT_EQ(messages().records().size(), 1u);
    const auto& shown = messages().records().back();
    EXPECT_EQ(shown.textId, 3296u);
    EXPECT_EQ(shown.text, u"step too small");
    EXPECT_EQ(shown.caption, u"Muldrex");
    EXPECT_EQ(shown.style & (msg::IconMask | msg::ButtonsMask), msg::IconInformation | msg::ButtonsOk);
}

} // namespace

} // namespace SolarGewinne_test
