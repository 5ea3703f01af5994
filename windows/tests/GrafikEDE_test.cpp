// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikEDE.h"

#include "windows/tests/grafik_testing.h"

namespace GrafikEDE_test {

namespace {

using namespace grafik_testing;
using Klassen = CGrafikEDE::Klassen;

class GrafikEDETest : public GrafikTest
{
protected:
    // Builds a chart with title id 6017 on a dialog 520 wide and of the given height. The height
    // matters for the small-chart case.
    CGrafikEDE& grafik(int hoehe = 320)
    {
        auto* chart = new CGrafikEDE;
        EXPECT_TRUE(chart->Init(kPlatzhalter, 6017, &dialog(520, hoehe)));
        return *chart;
    }

    // Turns a temperature into a class index: -12 becomes 38. A temperature of -51 would give -1,
    // which is the case TemperaturesOutsideTheClassesFail tests.
    static std::size_t k(int temp) { return static_cast<std::size_t>(temp + 50); }

    // The four class arrays start at zero. Each test fills only the classes it needs and passes
    // the arrays to SetDaten in the order a, b, c, d.
    Klassen a{}, b{}, c{}, d{};
};

TEST_F(GrafikEDETest, LookAndCaptions)
{
    CGrafikEDE& chart = grafik();
    EXPECT_EQ(chart.GetTitle().m_str, u"Stopień pokrycia energii");
    EXPECT_EQ(chart.GetYAxisLabel().m_str, u"kW");
    EXPECT_EQ(chart.GetXAxisLabel().m_str, u"Temperatura zewnętrzna w °C");
    EXPECT_EQ(chart.GetXLabelStep(), 4);
    EXPECT_DOUBLE_EQ(chart.GetRoundY(), 10);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(stil(chart, n), CHMXDataset::kFlaeche);
    EXPECT_EQ(legende(chart, 0), u"Energia napędowa");
    EXPECT_EQ(legende(chart, 1), u"Energia z otoczenia");
    EXPECT_EQ(legende(chart, 2), u"Energia dodatkowa");
    EXPECT_EQ(farbe(chart, 0), 0x0000FFu);
    EXPECT_EQ(farbe(chart, 1), 0x00FF00u);
    EXPECT_EQ(farbe(chart, 2), 0xFF0000u);
}

TEST_F(GrafikEDETest, ASmallChartHasNoCaptionsAndNoLegend)
{
    // With setting 1355 at 1 and a height of 220, the chart counts as small.
    m_anwendung.setze(1355, 1);
    CGrafikEDE& chart = grafik(220);
    EXPECT_TRUE(chart.IstKlein());
    EXPECT_TRUE(chart.GetYAxisLabel().m_str.empty());
    EXPECT_TRUE(chart.GetXAxisLabel().m_str.empty());
    // The title becomes a single space, not an empty string.
    EXPECT_EQ(chart.GetTitle().m_str, u" ");
    EXPECT_EQ(farbe(chart, 0), 0xB0B0B0u);
    EXPECT_EQ(farbe(chart, 1), 0x808080u);
    EXPECT_EQ(farbe(chart, 2), 0x000000u);
}

TEST_F(GrafikEDETest, EachClassSplitsItsEnergy)
{
    CGrafikEDE& chart = grafik();
    // -12: all three; -11: COP below 0.1; -10: negative environment;
    // -9: no additional energy; -8: environment below 0.1.
    a[k(-12)] = 8.0f, b[k(-12)] = 6.0f, c[k(-12)] = 3.0f, d[k(-12)] = 1.0f;
    a[k(-11)] = 7.0f, b[k(-11)] = 5.0f, c[k(-11)] = 0.05f, d[k(-11)] = 0.0f;
    a[k(-10)] = 5.0f, b[k(-10)] = 0.2f, c[k(-10)] = 2.0f, d[k(-10)] = 0.0f;
    a[k(-9)] = 0.05f, b[k(-9)] = 4.0f, c[k(-9)] = 4.0f;
    a[k(-8)] = 3.0f, b[k(-8)] = 0.05f, c[k(-8)] = 3.0f;
    // energy 8640: one kW off the environmental energy.
    ASSERT_TRUE(chart.SetDaten(-12, -8, 8640.0f, a, b, c, d));
    // The five classes from -12 to -8 give five points, labelled with their temperatures.
    EXPECT_EQ(chart.GetDatasetSize(0), 5);
    EXPECT_EQ(label(chart, 0), u"-12");
    EXPECT_EQ(label(chart, 4), u"-8");
    struct Row
    {
        int p;
        double antrieb, umwelt, zusatz;
    };
    const Row rows[] = {
        {0, 2.0, 6.0, 8.0},
        {1, kHMXUngueltig, 4.0, 7.0},
        {2, 0.1, 0.0, 5.0},
        {3, 0.0125, 0.0, kHMXUngueltig},
        {4, 0.05 / 3.0, kHMXUngueltig, 3.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.p);
        EXPECT_NEAR(wert(chart, 0, row.p), row.antrieb, 1e-6);
        EXPECT_NEAR(wert(chart, 1, row.p), row.umwelt, 1e-6);
        EXPECT_NEAR(wert(chart, 2, row.p), row.zusatz, 1e-6);
    }
    // min(0.05, 4) / 4 for -9; min(3, 0.05) / 3 for -8.
    EXPECT_NEAR(wert(chart, 0, 3), 0.0125, 1e-6);
}

TEST_F(GrafikEDETest, TheScaleCoversAllClassesNotOnlyTheShownOnes)
{
    CGrafikEDE& chart = grafik();
    // Class -20 lies outside the shown range of -5 to 5, yet its 3.7 still sets the scale.
    a[k(-20)] = 3.7f; // not shown
    a[k(0)] = 2.0f;
    ASSERT_TRUE(chart.SetDaten(-5, 5, 0.0f, a, b, c, d));
    // 3.7: range 3.7, g = 3.7 -> step 0.5 up to 4 in 8 intervals.
    EXPECT_NEAR(chart.GetYMax(), 4.0, 1e-9);
    // Eight ticks of 0.5 reach 4.0.
    EXPECT_EQ(chart.GetYTickCount(), 8);
}

TEST_F(GrafikEDETest, ALastTickBelowOneHalvesTheIntervals)
{
    CGrafikEDE& chart = grafik();
    a[k(0)] = 0.74f;
    ASSERT_TRUE(chart.SetDaten(-5, 5, 0.0f, a, b, c, d));
    // 0.74: step 0.1 up to 0.8 in 8; halved: 0.8 in 4 intervals of 0.2.
    EXPECT_NEAR(chart.GetYMax(), 0.8, 1e-9);
    EXPECT_NEAR(chart.GetRoundY(), 0.2, 1e-9);
    // Halving turns eight intervals of 0.1 into four of 0.2, with the top still at 0.8.
    EXPECT_EQ(chart.GetYTickCount(), 4);
}

TEST_F(GrafikEDETest, AreasFollowTheValuesAcrossThePlot)
{
    CGrafikEDE& chart = grafik();
    for (int t = -10; t <= 10; ++t) {
        // a falls in a straight line from 10 at -10 to 2 at 10, so the highest value sits at the
        // first class and equals YMax.
        a[k(t)] = 10.0f - 0.4f * static_cast<float>(t + 10);
        b[k(t)] = 0.0f;
    }
    ASSERT_TRUE(chart.SetDaten(-10, 10, 0.0f, a, b, c, d));
    ASSERT_DOUBLE_EQ(chart.GetYMax(), 10);
    RecordingPainter painter;
    chart.paintOn(painter);
    std::vector<RecordingPainter::Item> flaechen;
    for (const auto& item : painter.itemsOf(RecordingPainter::Kind::Polygon))
        if (item.brush && *item.brush == QColor(0, 0, 255))
            flaechen.push_back(item);
    ASSERT_EQ(flaechen.size(), 1u) << "one area of the additional energy";
    const QPolygon& punkte = flaechen[0].points;
    // Pixel y grows downwards, so the smallest y of the area's points is its top. That top must be
    // the row for 10.
    int hoechster = chart.GetLayout().plot.bottom;
    for (const QPoint& p : punkte)
        hoechster = std::min(hoechster, p.y());
    EXPECT_EQ(hoechster, zeile(chart, 10.0)) << "the peak at the first class";
}

TEST_F(GrafikEDETest, TemperaturesOutsideTheClassesFail)
{
    CGrafikEDE& chart = grafik();
    messages().answer(platform::msg::AnswerOk);
    // A start of -51 falls below the first class. SetDaten then returns false, hides the chart and
    // shows one message.
    EXPECT_FALSE(chart.SetDaten(-51, 0, 0.0f, a, b, c, d));
    EXPECT_TRUE(chart.isHidden());
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3105u);
}

} // namespace

} // namespace GrafikEDE_test
