// SPDX-License-Identifier: GPL-3.0-or-later
// The design-point temperature dialog, driven offscreen over the text table
// of the program, on a project whose design values and heat below a limit
// temperature the test sets.
#include "pages/DlgCalcDPT.h"

#include "engine/testing/dim_testing.h"
#include "pages/tests/pages_testing.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_205.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace DlgCalcDPT_test {

namespace {

using namespace dim_testing;
using testing_support::ModalAnswer;
using testing_support::text;
using testing_support::UiDriver;

namespace ids = vorlage205;

// Rows with x kW at 35 °C and 0.9 x at 55 °C at every source temperature
// from -20 to 10 °C; maximum flow temperature 60 °C.
std::u16string pumpe(std::u16string_view name, std::u16string_view werte, float x)
{
    CKVXString a, b, c;
    a.Format(u"4.000/3.000/-20/%.3f/%.3f/1.000/1.000/1.000/1.000/55/60/0/", x, 0.9f * x);
    b.Format(u"4.000/3.000/0/%.3f/%.3f/1.000/1.000/1.000/1.000/55/60/0/", x, 0.9f * x);
    c.Format(u"4.000/3.000/10/%.3f/%.3f/1.000/1.000/1.000/1.000/55/60/0/", x, 0.9f * x);
    return wpAbschnitt(name, werte, {a.m_str, b.m_str, c.m_str});
}

// The dialog over a house of 10000 kWh heating and 2000 kWh hot water a year.
class TestDlg : public CDlgCalcDPT
{
public:
    using CDlgCalcDPT::CDlgCalcDPT;
    CJahresBedarf bedarf{10000, 2000};

protected:
    CJahresBedarf LeseJahresBedarf() override { return bedarf; }
};

class DlgCalcDPTTest : public DatenTest
{
protected:
    void SetUp() override
    {
        std::u16string s;
        s += pumpe(u"Sole 10", u"MedienTyp=0\n", 10.0f);
        s += pumpe(u"luft 10", u"MedienTyp=1\nMinLuftTemp=-15\n", 10.0f);
        s += pumpe(u"Sole_VDI4650", u"MedienTyp=0\n", 10.0f);
        s += pumpe(u"Gesperrt 10", u"MedienTyp=0\nAuslegung=0\n", 10.0f);
        oeffne(s, u"");
        m_anwendung.pumpen = {u"Sole 10", u"luft 10", u"Sole_VDI4650", u"Gesperrt 10"};
        installiere(m_anwendung);
        messages().reset();
        // The heat below d that the heat pump leaves: 200 kWh for every kelvin
        // above -20 °C. With the hot water in proportion (2000 / 10000) the
        // design point of a wanted energy W is the lowest d with
        // trunc(W + 240 (d + 20)) >= 12000.
        dok.energieUnter = [](int d) { return d < -20 ? 0.0f : 200.0f * static_cast<float>(d + 20); };
        // V = 62 - t reaches the maximum flow temperature from 2 °C on; the
        // output is enough from 6 °C on (see the engine's limit tests).
        dok.dimWerte = [](int t) {
            return FakeDimDokument::DimWerte{0.0f, 62.0f - static_cast<float>(t),
                                             12.0f - 0.5f * static_cast<float>(t)};
        };
    }

    // Runs the dialog with the script as its user; the end code.
    static int fuehre(CDlgCalcDPT& dialog, const std::function<void(UiDriver&)>& script)
    {
        const ModalAnswer answer(script);
        return dialog.exec();
    }

    const testing_support::ShippedTexts m_texte;
    WaermepumpenAnwendung m_anwendung;
    FakeDimDokument dok;
};

TEST_F(DlgCalcDPTTest, OpensWithTheYearlyDemandAndTheHeatPumpsReleasedForDesign)
{
    TestDlg dialog(dok, -15, true, false, 1, 0);
    const int code = fuehre(dialog, [&](UiDriver& d) {
        EXPECT_EQ(d.window()->windowTitle(), text(4578));
        EXPECT_EQ(d.text(ids::JahresBedarf), QStringLiteral("12000"));
        // Reference heat pumps and those not released for design are left out;
        // the list is sorted without regard to case, nothing chosen yet.
        EXPECT_EQ(d.entries(ids::WPName),
                  (QStringList{QStringLiteral("luft 10"), QStringLiteral("Sole 10")}));
        EXPECT_EQ(d.control<QComboBox>(ids::WPName)->currentIndex(), -1);
        EXPECT_TRUE(d.isChecked(ids::VorgabeKWh));
        EXPECT_TRUE(d.isEnabled(ids::KWh));
        for (const int id : std::initializer_list<int>{ids::Prozent, ids::NeuBerechnen,
                                                       ids::DimPunktUebernehmen, ids::WPUebernehmen})
            EXPECT_FALSE(d.isEnabled(id)) << "control " << id;
        EXPECT_EQ(d.text(ids::VorgabeProzent), text(4582));
        EXPECT_EQ(d.text(ids::WPUebernehmen), text(5878));
        // The three notes in their colours.
        for (const int id : {ids::Hinweis, ids::MonoHinweis, ids::VorlaufHinweis}) {
            const auto* label = d.control<QLabel>(id);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(21, 59, 99)) << id;
            EXPECT_EQ(label->palette().color(QPalette::Window), QColor(223, 233, 244)) << id;
        }
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(code, 2);
    EXPECT_EQ(dialog.GetDimPunkt(), -15) << "the start temperature until something is taken";
    EXPECT_EQ(dialog.GetWPTyp(), 0);
}

TEST_F(DlgCalcDPTTest, HotWaterNotByTheHeatPumpLeavesTheHeatingDemandAlone)
{
    TestDlg dialog(dok, -15, true, false, 1, 0);
    dialog.bedarf = {10000, 0};
    fuehre(dialog, [&](UiDriver& d) {
        EXPECT_EQ(d.text(ids::JahresBedarf), QStringLiteral("10000"));
        d.type(ids::KWh, QStringLiteral("8000"));
        d.click(ids::NeuBerechnen);
        // trunc(8000 + 200 (d + 20)) >= 10000 from d = -10
        EXPECT_EQ(d.text(ids::DimPunkt), QStringLiteral("-10"));
        d.click(ui::kIdCancel);
    });
}

TEST_F(DlgCalcDPTTest, DesignPointFromTheWantedCoverage)
{
    struct Fall
    {
        const char* name;
        bool prozent;
        const char* wert;
        int start;
        const char* dimPunkt; // what ids::DimPunkt shows after the computation
        int ende;             // the design point handed back
        unsigned int meldung; // the message shown, 0 none
    };
    const Fall faelle[] = {
        // 9600 + 240 (d + 20) >= 12000 from d = -10
        {"energy", false, "9600", -15, "-10", -10, 0},
        // 100 % is the whole demand: the start temperature itself
        {"whole share", true, "100", -15, "-15", -15, 0},
        // 50 % = 6000: 6000 + 240 (d + 20) >= 12000 from d = 5
        {"half share", true, "50", -15, "5", 5, 0},
        // more energy than the year needs: nothing computed, the start kept
        {"above the yearly demand", false, "12001", -15, "", -15, 3650},
        // 1000 kWh need d = 26 > 12: the highest design point, 12
        {"no design point up to 12", false, "1000", -15, "12", 12, 3651},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        if (f.meldung)
            messages().answer(msg::AnswerOk);
        TestDlg dialog(dok, f.start, true, false, 1, 0);
        const int code = fuehre(dialog, [&](UiDriver& d) {
            if (f.prozent) {
                d.click(ids::VorgabeProzent);
                EXPECT_FALSE(d.isEnabled(ids::KWh));
                EXPECT_TRUE(d.isEnabled(ids::Prozent));
                d.type(ids::Prozent, QString::fromUtf8(f.wert));
            } else {
                d.type(ids::KWh, QString::fromUtf8(f.wert));
            }
            EXPECT_TRUE(d.isEnabled(ids::NeuBerechnen));
            d.click(ids::NeuBerechnen);
            EXPECT_EQ(d.text(ids::DimPunkt), QString::fromUtf8(f.dimPunkt));
            // The take button follows the computation, also after a refusal.
            EXPECT_FALSE(d.isEnabled(ids::NeuBerechnen));
            EXPECT_TRUE(d.isEnabled(ids::DimPunktUebernehmen));
            d.click(ids::DimPunktUebernehmen);
        });
        EXPECT_EQ(code, CDlgCalcDPT::kEndDimPunkt);
        EXPECT_EQ(dialog.GetDimPunkt(), f.ende);
        // The messages as shown: 3651 with the highest design point twice.
        std::vector<std::u16string> gezeigt;
        for (const auto& r : messages().records())
            gezeigt.push_back(r.text);
        std::vector<std::u16string> erwartet;
        if (f.meldung == 3651) {
            CKVXString t;
            t.Format(3651, 12, 12);
            erwartet.push_back(t.m_str);
        } else if (f.meldung) {
            erwartet.push_back(CKVXString(f.meldung, nullptr).m_str);
        }
        EXPECT_EQ(gezeigt, erwartet);
    }
}

TEST_F(DlgCalcDPTTest, ChangingTheGivenValueWithdrawsTheResultUntilTheNextComputation)
{
    TestDlg dialog(dok, -15, true, false, 1, 0);
    fuehre(dialog, [&](UiDriver& d) {
        d.type(ids::KWh, QStringLiteral("9600"));
        d.click(ids::NeuBerechnen);
        ASSERT_TRUE(d.isEnabled(ids::DimPunktUebernehmen));
        d.type(ids::KWh, QStringLiteral("9000"));
        EXPECT_FALSE(d.isEnabled(ids::DimPunktUebernehmen));
        EXPECT_TRUE(d.isEnabled(ids::NeuBerechnen));
        d.click(ids::NeuBerechnen);
        // 9000 + 240 (d + 20) >= 12000 from d = -7.5, so -7
        EXPECT_EQ(d.text(ids::DimPunkt), QStringLiteral("-7"));
        EXPECT_TRUE(d.isEnabled(ids::DimPunktUebernehmen));
        d.click(ids::VorgabeProzent);
        EXPECT_FALSE(d.isEnabled(ids::DimPunktUebernehmen)) << "a change of the radio withdraws it too";
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(dialog.result(), 2);
}

TEST_F(DlgCalcDPTTest, AShareAboveOneHundredIsRefused)
{
    messages().answer(msg::AnswerOk);
    TestDlg dialog(dok, -15, true, false, 1, 0);
    fuehre(dialog, [&](UiDriver& d) {
        d.click(ids::VorgabeProzent);
        d.type(ids::Prozent, QStringLiteral("101"));
        d.click(ids::NeuBerechnen);
        EXPECT_EQ(d.text(ids::DimPunkt), QString()) << "nothing computed";
        EXPECT_FALSE(d.isEnabled(ids::DimPunktUebernehmen));
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(messages().records().size(), 1u) << "the range check's message";
}

TEST_F(DlgCalcDPTTest, AHeatPumpThatCoversTheOutputAloneIsTakenWithItsLimit)
{
    TestDlg dialog(dok, -12, true, false, 1, 2);
    const int code = fuehre(dialog, [&](UiDriver& d) {
        d.type(ids::KWh, QStringLiteral("500"));
        d.choose(ids::WPName, QStringLiteral("Sole 10"));
        EXPECT_EQ(d.text(ids::MonoTemp), QStringLiteral("6"));
        EXPECT_EQ(d.text(ids::VorlaufTemp), QStringLiteral("2"));
        EXPECT_EQ(d.text(ids::MonoHinweis), text(5576));
        EXPECT_EQ(d.text(ids::VorlaufHinweis), text(5577));
        // The heat pump's part at 6 °C: 12000 - (5200 + 1040) = 5760 kWh, 48 %.
        EXPECT_TRUE(d.isChecked(ids::VorgabeProzent));
        EXPECT_EQ(d.text(ids::Prozent), QStringLiteral("48"));
        EXPECT_FALSE(d.isEnabled(ids::KWh));
        EXPECT_EQ(d.text(ids::DimPunkt), QStringLiteral("6"));
        EXPECT_TRUE(d.isEnabled(ids::MonoTemp));
        EXPECT_TRUE(d.isEnabled(ids::VorlaufTemp));
        EXPECT_TRUE(d.isEnabled(ids::WPUebernehmen));
        EXPECT_TRUE(d.isEnabled(ids::DimPunktUebernehmen));
        EXPECT_FALSE(d.isEnabled(ids::NeuBerechnen));
        d.click(ids::WPUebernehmen);
    });
    EXPECT_EQ(code, CDlgCalcDPT::kEndWP);
    EXPECT_EQ(dialog.GetWPName().m_str, u"Sole 10");
    EXPECT_EQ(dialog.GetWPTyp(), 0) << "the heat pump's kind, not the page's";
    EXPECT_EQ(dialog.GetMonoTemp(), 6);
    EXPECT_EQ(dialog.GetDimPunkt(), 6);
    EXPECT_EQ(dok.letzteMaxVorlaufTempC, 60.0f);
    EXPECT_TRUE(dok.letzterVorlaufTest) << "the parallel flag as the flow-temperature test";
}

TEST_F(DlgCalcDPTTest, AHeatPumpThatNeverReachesTheFlowTemperatureCannotBeTaken)
{
    dok.dimWerte = [](int t) { return FakeDimDokument::DimWerte{0.0f, 80.0f - static_cast<float>(t), 1.0f}; };
    TestDlg dialog(dok, -12, false, true, 1, 0);
    const int code = fuehre(dialog, [&](UiDriver& d) {
        d.choose(ids::WPName, QStringLiteral("Sole 10"));
        EXPECT_EQ(d.text(ids::MonoHinweis), text(5578));
        EXPECT_EQ(d.text(ids::VorlaufHinweis), text(5579));
        EXPECT_FALSE(d.isEnabled(ids::MonoTemp));
        EXPECT_FALSE(d.isEnabled(ids::VorlaufTemp));
        EXPECT_FALSE(d.isEnabled(ids::WPUebernehmen));
        EXPECT_FALSE(d.isEnabled(ids::DimPunktUebernehmen));
        EXPECT_TRUE(d.isEnabled(ids::NeuBerechnen));
        EXPECT_EQ(d.text(ids::Prozent), QStringLiteral("0"));
        EXPECT_EQ(d.text(ids::DimPunkt), QStringLiteral("0"));
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(code, 2);
}

TEST_F(DlgCalcDPTTest, HelpOpensTheTopicOfTheDialog)
{
    TestDlg dialog(dok, -15, true, false, 1, 0);
    std::vector<std::u16string> themen;
    const testing_support::RecordingHelp hilfeDienst(
        [&](std::u16string_view thema) { themen.emplace_back(thema); });
    fuehre(dialog, [&](UiDriver& d) {
        d.click(ui::kIdHelp);
        d.press(ids::KWh, Qt::Key_F1);
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(themen, (std::vector<std::u16string>{u"dimpunkt", u"dimpunkt"}));
}

} // namespace

} // namespace DlgCalcDPT_test
