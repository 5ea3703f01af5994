// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-source results dialog over hand-made monthly figures, offscreen.
#include "results/OrbentaView2Dlg.h"

#include "document/testing/dokument_testing.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_148.h"
#include "windows/HMXChart.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace OrbentaView2Dlg_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::messages;
using testing_support::text;
using testing_support::UiDriver;

// Wraps UTF-8 literals so the expected Polish captions compare equal to the dialog's QString text.
QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A brine probe: undisturbed 10 °C, loaded 10 − m/2, brine 2 K colder; the
// heat pump takes 3 kW of cooling and gives 4 kW of heating every month.
CQuellenErgebnisAnzeige Sonde()
{
    // Month m's loaded ground is 10 − m/2 and its brine is 2 K lower. For April (m = 3) that gives
    // 8.5 °C and 6.5 °C, the values the first test reads back from the chart.
    CQuellenErgebnisAnzeige a;
    for (std::size_t m = 0; m < 12; ++m) {
        a.erste.ungestoertC[m] = 10.0f;
        a.erste.geladenC[m] = 10.0f - static_cast<float>(m) / 2.0f;
        a.erste.soleC[m] = a.erste.geladenC[m] - 2.0f;
        a.kaelteLeistungKW[m] = 3.0f;
        a.heizLeistungKW[m] = 4.0f;
    }
    a.erste.geladenSichtbar = true;
    a.erste.soleSichtbar = true;
    a.erste.mittelTextId = 3311;
    // The dialog shows one decimal, so 5.26 appears as "5.3" and 4.74 as "4.7".
    a.erste.jahresMittelC = 5.26f;
    a.erste.winterMittelC = 4.74f;
    a.erste.reynolds = 2345;
    a.reynoldsSichtbar = true;
    a.projektName = CKVXString(u"Dom");
    return a;
}

class OrbentaView2DlgTest : public DokumentTest
{
protected:
    UiDriver oeffne(const CQuellenErgebnisAnzeige& anzeige)
    {
        // The fixture holds the dialog so that it outlives the returned UiDriver, which only wraps
        // its widget.
        m_dialog = std::make_unique<COrbentaView2Dlg>(anzeige);
        EXPECT_TRUE(m_dialog->create());
        // Pending events are processed so that visibility and texts have settled before any
        // assertion reads them.
        QApplication::processEvents();
        return UiDriver(m_dialog->widget());
    }

    std::unique_ptr<COrbentaView2Dlg> m_dialog;
    std::vector<std::u16string> m_themen;
    // Every help request is recorded into m_themen. That member is declared earlier, so it is
    // constructed before this callback exists.
    const testing_support::RecordingHelp m_hilfe{
        [this](std::u16string_view thema) { m_themen.emplace_back(thema); }};
};

TEST_F(OrbentaView2DlgTest, OneSourceShowsItsMeansMonthsAndChartAndOnlyTheUpperPart)
{
    UiDriver d = oeffne(Sonde());
    // The title is the project name, " - ", then text 3336.
    EXPECT_EQ(m_dialog->widget()->windowTitle(), Q("Dom - ") + text(3336));
    EXPECT_EQ(d.text(vorlage148::Jahr1), Q("5.3"));
    EXPECT_EQ(d.text(vorlage148::Winter1), Q("4.7"));
    EXPECT_EQ(d.text(vorlage148::Mittel1Label), text(3311));
    EXPECT_EQ(d.text(vorlage148::Reynolds1), Q("2345"));
    EXPECT_TRUE(d.isVisible(vorlage148::Reynolds1));
    const QStringList monate = d.entries(vorlage148::Monate);
    ASSERT_EQ(monate.size(), 12);
    // Each month row is the month's name, a tab, then cooling / heating output with one decimal.
    EXPECT_EQ(monate[0], text(3444) + Q("\t3.0 / 4.0 kW"));
    EXPECT_EQ(monate[11], text(3455) + Q("\t3.0 / 4.0 kW"));
    // With one source, every control of the lower part must stay hidden.
    for (const int id : std::initializer_list<int>{
             vorlage148::Chart2, vorlage148::Reynolds2, vorlage148::Jahr2, vorlage148::Winter2,
             vorlage148::Mittel2Label, vorlage148::Winter2Label, vorlage148::Reynolds2Label})
        EXPECT_FALSE(d.isVisible(id)) << id;

    CHMXChart* chart = m_dialog->GetChart(true);
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    // Without a second source there is no lower chart at all, not merely a hidden one.
    EXPECT_EQ(m_dialog->GetChart(false), nullptr);
    double wert = 0.0;
    // Dataset 1 is the loaded ground and dataset 2 the brine, read at month index 3: 10 − 3/2 =
    // 8.5 and 8.5 − 2 = 6.5.
    chart->GetData(1, 3, wert);
    EXPECT_DOUBLE_EQ(wert, 8.5);
    chart->GetData(2, 3, wert);
    EXPECT_DOUBLE_EQ(wert, 6.5);
    CKVXString legende;
    chart->GetLegend(2, legende);
    EXPECT_EQ(QString::fromStdU16String(legende.m_str), text(3291));
    // The range 0 .. 10 in ticks of 2.
    EXPECT_DOUBLE_EQ(chart->GetYMin(), 0.0);
    EXPECT_DOUBLE_EQ(chart->GetYMax(), 10.0);
    EXPECT_GT(chart->GetYTickCount(), 1);
    // The rounding step times the tick count must span the whole 0 .. 10 range.
    EXPECT_DOUBLE_EQ(chart->GetRoundY() * chart->GetYTickCount(), 10.0);

    // The help button must report exactly one topic and raise no message.
    d.click(ui::kIdHelp);
    EXPECT_EQ(m_themen, std::vector<std::u16string>{u"wqergs"});
    EXPECT_TRUE(messages().records().empty());
}

// The month list holds the heat pump's cooling and heating output at the
// month's brine and flow temperature, not the house's demand: in a summer
// month the pump still has its output while the house needs nothing. The
// caption names the heat pump so that it does not read like the house
// results' average heating output.
TEST_F(OrbentaView2DlgTest, TheMonthListIsCaptionedAsTheHeatPumpsOutput)
{
    CQuellenErgebnisAnzeige lato = Sonde();
    // Index 6 is July. The row lists cooling first, so it reads "9.2 / 11.7 kW".
    lato.heizLeistungKW[6] = 11.7f;
    lato.kaelteLeistungKW[6] = 9.2f;
    UiDriver d = oeffne(lato);
    EXPECT_EQ(d.text(vorlage148::MonateLabel), Q("Moc pompy ciepła: chłodnicza / grzewcza"));
    EXPECT_FALSE(d.text(vorlage148::MonateLabel).contains(Q("Średnia moc")));
    const QStringList monate = d.entries(vorlage148::Monate);
    ASSERT_EQ(monate.size(), 12);
    EXPECT_EQ(monate[6], text(3450) + Q("\t9.2 / 11.7 kW"));
}

TEST_F(OrbentaView2DlgTest, AnAirSourceDrawsOnlyTheUndisturbedTemperatureAndHidesTheReynoldsNumber)
{
    CQuellenErgebnisAnzeige a = Sonde();
    // Clearing both flags leaves only the undisturbed line. Datasets 1 and 2 stay in the chart but
    // carry no values and no legend.
    a.erste.geladenSichtbar = false;
    a.erste.soleSichtbar = false;
    a.reynoldsSichtbar = false;
    a.erste.mittelTextId = 3312;
    UiDriver d = oeffne(a);
    EXPECT_FALSE(d.isVisible(vorlage148::Reynolds1));
    EXPECT_FALSE(d.isVisible(vorlage148::Reynolds1Label));
    EXPECT_EQ(d.text(vorlage148::Mittel1Label), text(3312));
    CHMXChart* chart = m_dialog->GetChart(true);
    ASSERT_NE(chart, nullptr);
    for (const int n : {1, 2}) {
        double wert = 0.0;
        chart->GetData(n, 0, wert);
        EXPECT_EQ(wert, std::numeric_limits<double>::max()) << "hidden datasets carry the marker, not zero";
        CKVXString legende;
        chart->GetLegend(n, legende);
        EXPECT_TRUE(legende.m_str.empty());
    }
}

TEST_F(OrbentaView2DlgTest, TwoSourcesShowTheLowerPartWithTheFirstChartsAxis)
{
    CQuellenErgebnisAnzeige a = Sonde();
    a.zweiQuellen = true;
    // The second source copies the first's figures. Only its annual mean and Reynolds number
    // differ, so the shown values can be told apart.
    a.zweite = a.erste;
    a.zweite.jahresMittelC = 3.0f;
    a.zweite.reynolds = 1234;
    UiDriver d = oeffne(a);
    for (const int id : {vorlage148::Reynolds2, vorlage148::Jahr2, vorlage148::Winter2,
                         vorlage148::Mittel2Label, vorlage148::Winter2Label, vorlage148::Reynolds2Label})
        EXPECT_TRUE(d.isVisible(id)) << id;
    EXPECT_EQ(d.text(vorlage148::Jahr2), Q("3.0"));
    EXPECT_EQ(d.text(vorlage148::Reynolds2), Q("1234"));
    CHMXChart* eins = m_dialog->GetChart(true);
    CHMXChart* zwei = m_dialog->GetChart(false);
    ASSERT_NE(zwei, nullptr);
    EXPECT_TRUE(zwei->isVisible());
    // The lower chart takes the upper chart's range and ticks, so both read on one scale.
    EXPECT_DOUBLE_EQ(zwei->GetYMax(), eins->GetYMax());
    EXPECT_DOUBLE_EQ(zwei->GetYMin(), eins->GetYMin());
    EXPECT_EQ(zwei->GetYTickCount(), eins->GetYTickCount());
}

TEST_F(OrbentaView2DlgTest, TheReportPicturesAreWrittenBesideTheReport)
{
    UiDriver d = oeffne(Sonde());
    // The pictures go into a scratch folder under the system temp directory, which is removed at
    // the end of the test.
    const std::filesystem::path ordner = std::filesystem::temp_directory_path() / "muldrex_quellen_bild";
    std::filesystem::create_directories(ordner);
    const CKVXString report((ordner / "bericht.htm").u16string());
    CKVXString name;
    // A return of 1 means the upper chart's picture was written. Its name is the report's stem
    // plus "_picQ1.bmp".
    ASSERT_EQ(m_dialog->SpeichereGrafik(report, name, true), 1);
    EXPECT_EQ(name.m_str, u"bericht_picQ1.bmp");
    const QImage bild(QString::fromStdU16String((ordner / "bericht_picQ1.bmp").u16string()));
    EXPECT_FALSE(bild.isNull());
    // The bitmap has the same size as the chart widget it was taken from.
    EXPECT_EQ(bild.size(), m_dialog->GetChart(true)->size());
    // One source: there is no second picture.
    CKVXString zweiter;
    // Asking for the lower chart with one source writes nothing, returns 0 and leaves the name
    // empty.
    EXPECT_EQ(m_dialog->SpeichereGrafik(report, zweiter, false), 0);
    EXPECT_TRUE(zweiter.m_str.empty());
    std::filesystem::remove_all(ordner);
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace OrbentaView2Dlg_test
