// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikPV.h"

#include "windows/tests/grafik_testing.h"

#include <QFrame>

#include <memory>

namespace GrafikPV_test {
namespace {

namespace {

using namespace grafik_testing;
using Monate = CGrafikPV::Monate;

class GrafikPVTest : public GrafikTest
{
protected:
    // A PV chart in a dialog of the size, initialised.
    CGrafikPV& grafik(int breite = 420, int hoehe = 320)
    {
        auto* chart = new CGrafikPV;
        EXPECT_TRUE(chart->Init(kPlatzhalter, &dialog(breite, hoehe)));
        return *chart;
    }

    static Monate alle(float wert)
    {
        Monate m;
        m.fill(wert);
        return m;
    }
};

TEST_F(GrafikPVTest, InitTakesThePlaceholderAndTheLookOfTheOptions)
{
    CGrafikPV& chart = grafik();
    EXPECT_EQ(chart.parentWidget(), m_dialog.get());
    EXPECT_EQ(chart.objectName(), QStringLiteral("id1542"));
    EXPECT_EQ(chart.geometry(), QRect(5, 5, 410, 310));
    EXPECT_EQ(m_dialog->findChildren<QFrame*>().size(), 0) << "the placeholder is gone";
    EXPECT_FALSE(chart.IstKlein());
    EXPECT_EQ(chart.GetBkColor(), 0xFFFFFFu);
    EXPECT_TRUE(chart.GetOverlapBars());
    EXPECT_TRUE(chart.GetValueGrid());
    EXPECT_EQ(chart.GetMaxDataset(), 3);
    EXPECT_EQ(chart.GetTitle().m_str, u"Miesięczne uzyski w kWh");
    EXPECT_DOUBLE_EQ(chart.GetRoundY(), 1000);
    const COLORREF farben[3] = {0xFF0000, 0x0000FF, 0x00FF00};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(stil(chart, n), CHMXDataset::kBalken);
        EXPECT_EQ(chart.GetDatasetSize(n), 12);
        int groesse = 0;
        chart.GetDatasetDrawSize(n, groesse);
        EXPECT_EQ(groesse, 5);
        EXPECT_EQ(farbe(chart, n), farben[n]);
    }
    EXPECT_EQ(label(chart, 0), u"Sty");
    EXPECT_EQ(label(chart, 11), u"Gru");
}

TEST_F(GrafikPVTest, GreyModeUsesFixedGreys)
{
    m_anwendung.setze(1355, 1);
    CGrafikPV& chart = grafik();
    EXPECT_EQ(farbe(chart, 0), 0x000000u);
    EXPECT_EQ(farbe(chart, 1), 0x606060u);
    EXPECT_EQ(farbe(chart, 2), 0xC0C0C0u);
}

TEST_F(GrafikPVTest, ASmallChartHasABlankTitleOneLetterMonthsAndNoLegend)
{
    CGrafikPV& chart = grafik(300, 200);
    EXPECT_TRUE(chart.IstKlein());
    EXPECT_EQ(chart.GetTitle().m_str, u" ");
    EXPECT_EQ(label(chart, 0), u"S");
    EXPECT_EQ(label(chart, 2), u"M");
    ASSERT_TRUE(chart.SetDaten(alle(500), alle(0), alle(0)));
    RecordingPainter painter;
    chart.paintOn(painter);
    EXPECT_TRUE(painter.textsEqual(QStringLiteral("gospodarstwo domowe")).empty());
}

// The third share is what the household and the heat pump leave of the
// yield: it goes to the grid (the plant has no battery to charge), and the
// legend says so.
TEST_F(GrafikPVTest, TheLegendNamesTheThreeShares)
{
    CGrafikPV& chart = grafik();
    ASSERT_TRUE(chart.SetDaten(alle(500), alle(200), alle(100)));
    EXPECT_EQ(legende(chart, 0), u"gospodarstwo domowe");
    EXPECT_EQ(legende(chart, 1), u"pompa ciepła");
    EXPECT_EQ(legende(chart, 2), u"oddane do sieci");
    RecordingPainter painter;
    chart.paintOn(painter);
    EXPECT_EQ(painter.textsEqual(QStringLiteral("oddane do sieci")).size(), 1u);
    EXPECT_TRUE(painter.textsEqual(QStringLiteral("ładowanie")).empty());
}

TEST_F(GrafikPVTest, SharesStackAndSmallValuesAreMissing)
{
    CGrafikPV& chart = grafik();
    Monate hh = alle(0), wp = alle(0), es = alle(0);
    hh[0] = 300;
    wp[0] = 200;
    es[0] = 50;
    hh[1] = 0.1f; // not above 0.1: no bar
    wp[1] = 400;
    es[2] = 0.05f;
    ASSERT_TRUE(chart.SetDaten(hh, wp, es));
    EXPECT_DOUBLE_EQ(wert(chart, 0, 0), 300);
    EXPECT_DOUBLE_EQ(wert(chart, 1, 0), 500);
    EXPECT_DOUBLE_EQ(wert(chart, 2, 0), 550);
    EXPECT_EQ(wert(chart, 0, 1), kHMXUngueltig);
    EXPECT_NEAR(wert(chart, 1, 1), 400.1, 1e-4) << "the household's share lies below";
    EXPECT_EQ(wert(chart, 2, 2), kHMXUngueltig);
    EXPECT_EQ(wert(chart, 0, 5), kHMXUngueltig);
}

TEST_F(GrafikPVTest, TheScaleFitsTheSumOfTheLargestShares)
{
    struct Row
    {
        const char* name;
        int hoehe;
        float hh, wp, es;
        double max;
        double roundY;
        int intervalle;
    };
    const Row rows[] = {
        // 1200 + 800 + 350 = 2350: ticks of 500 up to 2500.
        {"large chart", 320, 1200, 800, 350, 2500, 500, 5},
        // small: 5 intervals become 6, the step doubles: 0 .. 3000 in 3.
        {"small chart halves the intervals", 200, 1200, 800, 350, 3000, 1000, 3},
        // 74: range 74, step 10 (g = 7.4), ticks to 80.
        {"household only", 320, 74, 0, 0, 80, 10, 8},
        // all zero: 0 to 1 in steps of 0.1.
        {"nothing to show", 320, 0, 0, 0, 1, 0.1, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CGrafikPV& chart = grafik(420, row.hoehe);
        Monate hh = alle(0), wp = alle(0), es = alle(0);
        hh[6] = row.hh;
        wp[3] = row.wp;
        es[9] = row.es;
        ASSERT_TRUE(chart.SetDaten(hh, wp, es));
        EXPECT_DOUBLE_EQ(chart.GetYMin(), 0);
        EXPECT_NEAR(chart.GetYMax(), row.max, 1e-9);
        EXPECT_NEAR(chart.GetRoundY(), row.roundY, 1e-9);
        EXPECT_EQ(chart.GetYTickCount(), row.intervalle);
    }
}

// Values too small for a bar give a maximum whose ticks span less than the
// chart control's smallest fixed range; the chart then had no range at all
// and its layout failed. It keeps the scale of the maximum 0.
TEST_F(GrafikPVTest, TinyValuesKeepARangeToDrawIn)
{
    CGrafikPV& chart = grafik();
    ASSERT_TRUE(chart.SetDaten(alle(0.0004f), alle(0), alle(0)));
    EXPECT_DOUBLE_EQ(chart.GetYMin(), 0);
    EXPECT_DOUBLE_EQ(chart.GetYMax(), 1);
    RecordingPainter painter;
    ASSERT_NO_THROW(chart.CalcLayout(painter, chart.size()));
    EXPECT_DOUBLE_EQ(chart.GetMinY(), 0);
    EXPECT_DOUBLE_EQ(chart.GetMaxY(), 1);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(GrafikPVTest, BarsStandOnTheValueAxisAtTheirValues)
{
    CGrafikPV& chart = grafik();
    Monate hh = alle(0), wp = alle(0), es = alle(0);
    hh[0] = 1000;
    hh[5] = 2000;
    wp[5] = 500;
    ASSERT_TRUE(chart.SetDaten(hh, wp, es));
    RecordingPainter painter;
    chart.paintOn(painter);
    const CHMXChart::Rect& plot = chart.GetLayout().plot;
    ASSERT_DOUBLE_EQ(chart.GetMaxY(), 2500);
    const std::vector<QRect> haushalt = balken(painter, 0xFF0000);
    ASSERT_EQ(haushalt.size(), 2u);
    EXPECT_EQ(haushalt[0].top(), zeile(chart, 1000));
    EXPECT_EQ(haushalt[1].top(), zeile(chart, 2000));
    EXPECT_EQ(haushalt[0].bottom() + 1, plot.bottom);
    // January left of June, each in its twelfth of the plot.
    const double slot = plot.Width() / 12.0;
    EXPECT_LT(haushalt[0].center().x(), plot.left + slot);
    EXPECT_GT(haushalt[1].center().x(), plot.left + 5 * slot);
    EXPECT_LT(haushalt[1].center().x(), plot.left + 6 * slot);
    const std::vector<QRect> pumpe = balken(painter, 0x0000FF);
    ASSERT_EQ(pumpe.size(), 1u);
    EXPECT_EQ(pumpe[0].top(), zeile(chart, 2500)) << "stacked on the household's share";
}

TEST_F(GrafikPVTest, AMissingPlaceholderFailsAndReportsTheChart)
{
    QWidget leer;
    auto chart = std::make_unique<CGrafikPV>();
    messages().answer(platform::msg::AnswerOk);
    EXPECT_FALSE(chart->Init(kPlatzhalter, &leer));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3284u);
    EXPECT_TRUE(chart->isHidden());
}

} // namespace

namespace {

using namespace grafik_testing;

class GrafikLegendeTest : public GrafikTest
{};

// The recording painter measures 6 pixels a character at any height, so a
// legend text of 19 characters is 114 pixels wide at the set 14 pixels.
TEST_F(GrafikLegendeTest, ALegendTooWideForItsCellGetsSmaller)
{
    struct Row
    {
        const char* name;
        int breite;
        int hoehe;
    };
    const Row rows[] = {
        // legend band 5 .. 415 less the value labels: cells of 133 pixels.
        {"wide chart keeps 14", 420, 14},
        // cells of about 100 pixels less 8: 11 pixels.
        {"narrow chart", 330, 11},
        // never below 8 pixels.
        {"very narrow chart", 150, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* chart = new CGrafikPV;
        ASSERT_TRUE(chart->Init(kPlatzhalter, &dialog(row.breite + 10, 320)));
        CGrafikPV::Monate ertrag;
        ertrag.fill(300.0f);
        ASSERT_TRUE(chart->SetDaten(ertrag, ertrag, ertrag));
        RecordingPainter painter;
        chart->paintOn(painter);
        const auto texte = painter.textsEqual(QStringLiteral("gospodarstwo domowe"));
        ASSERT_EQ(texte.size(), 1u);
        const int zelle = chart->GetLayout().legend.Width() / 3 - 8;
        EXPECT_EQ(texte[0].font.pixelHeight, row.hoehe == 14 ? 14 : std::max(8, 14 * zelle / 114));
        EXPECT_LE(texte[0].font.pixelHeight, row.hoehe);
    }
}

} // namespace

} // namespace
} // namespace GrafikPV_test
