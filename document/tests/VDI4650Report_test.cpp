// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the VDI 4650 dialog: the template chosen by heat-pump type,
// hot-water preparation and operating mode, and the values handed over for
// its tokens.
#include "document/VDI4650Report.h"

#include "platform/os/text.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace VDI4650Report_test {

namespace {

using namespace VDI4650Dialog;

// One row of the template table: the heat-pump type, hot-water preparation and operating mode
// passed to ReportVorlage, and the template id it must return; name becomes the suffix of the
// generated test's name through the lambda below.
struct VorlagenFall
{
    const char* name;
    int typ;
    int ww;
    int betrieb;
    unsigned int vorlage;
};

class ReportVorlageTest : public ::testing::TestWithParam<VorlagenFall>
{};

TEST_P(ReportVorlageTest, FollowsTypeHotWaterAndOperatingMode)
{
    const VorlagenFall& f = GetParam();
    EXPECT_EQ(ReportVorlage(f.typ, f.ww, f.betrieb), f.vorlage);
}

// Eight rows pair a type 0 to 3 with ww 1 or 4 and expect templates 280 and 283 to 288, with 281
// for brine and ww 4; their modes vary (0, 1, 2, 6, 8). Every other row expects the shared
// template 282: ww 0, 2 or 3, mode 9 or -1, type 4 or -1.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, ReportVorlageTest,
    ::testing::Values(
        VorlagenFall{"SoleWWdurchWP", 0, 1, 1, 280}, VorlagenFall{"SoleZweiteWP", 0, 4, 1, 281},
        VorlagenFall{"LuftWWdurchWP", 1, 1, 0, 283}, VorlagenFall{"LuftZweiteWP", 1, 4, 2, 284},
        VorlagenFall{"WasserWWdurchWP", 2, 1, 1, 285}, VorlagenFall{"WasserZweiteWP", 2, 4, 6, 286},
        VorlagenFall{"DirektWWdurchWP", 3, 1, 1, 287}, VorlagenFall{"DirektZweiteWP", 3, 4, 8, 288},
        VorlagenFall{"OhneWW", 0, 0, 1, 282}, VorlagenFall{"WWelektrisch", 1, 2, 1, 282},
        VorlagenFall{"WasserWWdurchZweitenErzeuger", 2, 3, 1, 282},
        VorlagenFall{"BetriebsweiseNeun", 0, 1, 9, 282},
        VorlagenFall{"KeineBetriebsweiseGewaehlt", 0, 1, -1, 282},
        VorlagenFall{"UnbekannterTyp", 4, 1, 1, 282}, VorlagenFall{"NegativerTyp", -1, 4, 1, 282}),
    [](const ::testing::TestParamInfo<VorlagenFall>& fall) { return std::string(fall.param.name); });

// The shipped texts are created afresh in SetUp and dropped in TearDown, so each test formats its
// values (for example the type name at 1188) against a freshly loaded text set.
class VDI4650ReportTest : public ::testing::Test
{
protected:
    void SetUp() override { m_texte.emplace(); }
    void TearDown() override { m_texte.reset(); }

    static std::string Text(const CVDI4650Report& r, unsigned int id)
    {
        const CKVXwert* wert = r.Wert(id);
        if (!wert)
            return "<none>";
        return platform::toUtf8(wert->IsString() ? wert->GetStringVal().m_str : wert->toString(0).m_str);
    }

    std::optional<testing_support::ShippedTexts> m_texte;
};

// A brine pump (typ 0) with hot water by the heat pump (ww 1) and mode 1, which the table above
// maps to template 280. The name carries angle brackets to show that nothing escapes them, and the
// customer text has CRLF line breaks.
CVDI4650Werte SoleWerte()
{
    CVDI4650Werte w;
    w.typ = 0;
    w.ww = 1;
    w.betrieb = 1;
    w.wpName = CKVXString(u"Sole 8 kW <bib>");
    w.kunde = CKVXString(u"Jan Kowalski\r\nul. Długa 5\r\n00-001 Warszawa");
    w.cop2 = 4.456f;
    w.heizAnteilProzent = 82;
    w.pumpeW = 120;
    w.pumpenfaktor = 1.0754f;
    return w;
}

CVDI4650Faktoren SoleFaktoren()
{
    CVDI4650Faktoren f;
    f.kfDeltaTHeizung = 1.0f;
    f.kfSoleHeizung = 1.0345f;
    f.kfDeltaTWW = 0.975f;
    f.jazHeizung = 4.614f;
    f.jazWW = 3.2f;
    f.jazGesamt = 4.3551f;
    return f;
}

// The ids are collected in the order r.werte yields them, so comparing whole vectors checks the
// set of 36 tokens and their order at once.
TEST_F(VDI4650ReportTest, HandsOverTheThirtySixValuesInTheirOrder)
{
    const CVDI4650Report r = Report(SoleWerte(), SoleFaktoren());
    std::vector<unsigned int> ids;
    for (const auto& [id, wert] : r.werte)
        ids.push_back(id);
    const std::vector<unsigned int> erwartet = {1188, 1198, 1199, 1173, 1174, 1175, 1205, 1176, 1177,
                                                1178, 1179, 1180, 1191, 1201, 1181, 1206, 1207, 1208,
                                                1182, 1200, 1183, 1184, 1185, 1186, 1187, 1192, 1193,
                                                1194, 1195, 1196, 1197, 1189, 1190, 1202, 1203, 1204};
    EXPECT_EQ(ids, erwartet);
    EXPECT_EQ(r.vorlage, 280u);
}

// Worked: jazGesamt 4.3551 at 1189, jazHeizung at 1196, jazWW at 1197 and cop2 4.456 at 1174 take
// two decimals; the K factors and the pump factor 1.0754 at 1190 take three. The hot-water share
// at 1207 is 100 - 82 = 18.
TEST_F(VDI4650ReportTest, TheFactorsReadAsTheDialogShowsThem)
{
    const CVDI4650Report r = Report(SoleWerte(), SoleFaktoren());
    EXPECT_EQ(Text(r, 1189), "4.36");
    EXPECT_EQ(Text(r, 1196), "4.61");
    EXPECT_EQ(Text(r, 1197), "3.20");
    EXPECT_EQ(Text(r, 1174), "4.46");
    EXPECT_EQ(Text(r, 1183), "1.035");
    EXPECT_EQ(Text(r, 1200), "0.975");
    EXPECT_EQ(Text(r, 1190), "1.075");
    // The water factors of a brine calculation are 0 and written as 0.
    EXPECT_EQ(Text(r, 1184), "0.000");
    EXPECT_EQ(Text(r, 1193), "0.000");
    EXPECT_EQ(Text(r, 1206), "82");
    EXPECT_EQ(Text(r, 1207), "18");
    EXPECT_EQ(Text(r, 1208), "120");
    EXPECT_EQ(Text(r, 1188), "Solanka/woda");
    EXPECT_EQ(Text(r, 1203), "Sole 8 kW <bib>") << "the plug-in escapes texts, the dialog does not";
}

TEST_F(VDI4650ReportTest, TheTypesAreThoseTheReportFormats)
{
    const CVDI4650Report r = Report(SoleWerte(), SoleFaktoren());
    EXPECT_EQ(r.Wert(1176)->GetKVXType(), dtFloat);
    EXPECT_EQ(r.Wert(1180)->GetKVXType(), dtUInt);
    EXPECT_EQ(r.Wert(1191)->GetKVXType(), dtInt);
    EXPECT_EQ(r.Wert(1181)->GetKVXType(), dtBool);
    EXPECT_EQ(r.Wert(1173)->GetKVXType(), dtString);
}

// With mode 1 the default bivalence point is not shown at all; with mode 0 the value -3 is written
// with its unit.
TEST_F(VDI4650ReportTest, BivalencePointIsADashInMonovalentOperation)
{
    CVDI4650Werte w = SoleWerte();
    EXPECT_EQ(Text(Report(w, SoleFaktoren()), 1201), "--");
    w.betrieb = 0;
    w.bivalenzC = -3;
    EXPECT_EQ(Text(Report(w, SoleFaktoren()), 1201), "-3 °C");
}

// Existing CRLF pairs stay as they are, and each lone LF or CR becomes CRLF: "a\nb\rc" turns into
// "a\r\nb\r\nc".
TEST_F(VDI4650ReportTest, TheCustomerTextKeepsItsLinesAsOneValue)
{
    CVDI4650Werte w = SoleWerte();
    EXPECT_EQ(Text(Report(w, SoleFaktoren()), 1204), "Jan Kowalski\r\nul. Długa 5\r\n00-001 Warszawa");
    w.kunde = CKVXString(u"a\nb\rc");
    EXPECT_EQ(Text(Report(w, SoleFaktoren()), 1204), "a\r\nb\r\nc");
}

// A heating share of 130 is written as 100, so the hot-water share is 100 - 100 = 0 and not -30.
TEST_F(VDI4650ReportTest, AHeatingShareAboveAHundredLeavesNoNegativeHotWaterShare)
{
    CVDI4650Werte w = SoleWerte();
    w.heizAnteilProzent = 130;
    const CVDI4650Report r = Report(w, SoleFaktoren());
    EXPECT_EQ(Text(r, 1206), "100");
    EXPECT_EQ(Text(r, 1207), "0");
}

} // namespace

} // namespace VDI4650Report_test
