// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikVergleich.h"

#include "windows/tests/grafik_testing.h"

#include <cmath>
#include <vector>

namespace GrafikVergleich_test {
namespace {

namespace {

using namespace grafik_testing;
using Werte = CVergleichsGrafik::Werte;
using Flags = CVergleichsGrafik::Flags;

// Builds the comparison charts for these tests, each in a fresh dialog from GrafikTest, and offers
// shared helpers for reading back their category labels.
class GrafikVergleichTest : public GrafikTest
{
protected:
    // Makes a chart of type T without initialising it and creates a fresh dialog of the given
    // size. The caller then runs the chart's own Init, whose arguments differ between chart kinds,
    // against that dialog's placeholder.
    template <typename T> T& neu(int breite = 460, int hoehe = 320)
    {
        auto* chart = new T;
        // The fixture keeps only this raw pointer; ownership is not taken here.
        m_neu = chart;
        (void)dialog(breite, hoehe);
        return *chart;
    }

    // Running-cost chart, 460 wide, in a dialog of the given height. EXPECT rather than ASSERT
    // lets a failing Init still hand back the chart, so the caller's own checks report what went
    // wrong.
    CGrafikBKV& bkv(int hoehe = 320)
    {
        auto& chart = neu<CGrafikBKV>(460, hoehe);
        EXPECT_TRUE(chart.Init(kPlatzhalter, m_dialog.get()));
        return chart;
    }

    // Reads the first anzahl category labels, so that a whole row can be compared in a single
    // EXPECT.
    static std::vector<std::u16string> labels(const CHMXChart& chart, int anzahl)
    {
        std::vector<std::u16string> result;
        for (int i = 0; i < anzahl; ++i)
            result.push_back(label(chart, i));
        return result;
    }

    QWidget* m_neu = nullptr;
};

// Absent systems get no category, and the present ones close up. With flags 1,0,1,0,0,1 the
// categories are slots 0, 2 and 5, holding 900, 1200 and 1600 at indexes 0, 1 and 2.
TEST_F(GrafikVergleichTest, OnlyPresentSystemsGetACategoryInSlotOrder)
{
    struct Row
    {
        const char* name;
        Flags flags;
        std::vector<std::u16string> labels;
        std::vector<double> werte;
    };
    // One cost per slot, in the order that the "all six" row's labels name.
    const Werte kosten = {900, 1400, 1200, 1700, 2100, 1600};
    const Row rows[] = {
        {"heat pump alone", {1, 0, 0, 0, 0, 0}, {u"Pompa c."}, {900}},
        {"all six",
         {1, 1, 1, 1, 1, 1},
         {u"Pompa c.", u"Olej", u"Gaz", u"Akumul.", u"Elektr.", u"Pellet"},
         {900, 1400, 1200, 1700, 2100, 1600}},
        {"gaps close up", {1, 0, 1, 0, 0, 1}, {u"Pompa c.", u"Gaz", u"Pellet"}, {900, 1200, 1600}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CGrafikBKV& chart = bkv();
        // A second-source amount of 0 leaves dataset 1 with nothing added.
        ASSERT_TRUE(chart.SetDaten(kosten, row.flags, 0));
        const int anzahl = static_cast<int>(row.labels.size());
        EXPECT_EQ(chart.GetAnzahlSysteme(), anzahl);
        // Both datasets are sized to the count of present systems, not to all six slots.
        EXPECT_EQ(chart.GetDatasetSize(0), anzahl);
        EXPECT_EQ(chart.GetDatasetSize(1), anzahl);
        EXPECT_EQ(labels(chart, anzahl), row.labels);
        for (int r = 0; r < anzahl; ++r)
            EXPECT_DOUBLE_EQ(wert(chart, 0, r), row.werte[static_cast<std::size_t>(r)]);
    }
}

// The name from option 1300 is shortened for its category label. The large running-cost chart
// shows "Kociol w.". The 200-high one shows "Koci.". The CO2 chart, at the same small height,
// keeps "Kociol w.".
TEST_F(GrafikVergleichTest, TheOwnSystemsNameIsCut)
{
    m_anwendung.optionen.SetStringWert(1300, CKVXString(u"Kociol weglowy"));
    // Only slot 5 is present, so its label is category 0.
    const Werte kosten = {900, 0, 0, 0, 0, 1600};
    const Flags flags = {0, 0, 0, 0, 0, 1};
    CGrafikBKV& gross = bkv();
    ASSERT_TRUE(gross.SetDaten(kosten, flags, 0));
    EXPECT_EQ(label(gross, 0), u"Kociol w.");
    CGrafikBKV& klein = bkv(200);
    ASSERT_TRUE(klein.SetDaten(kosten, flags, 0));
    EXPECT_EQ(label(klein, 0), u"Koci.");
    // Built 200 high like klein, so that only the kind of chart differs between the two.
    auto& co2 = neu<CGrafikCO2>(460, 200);
    ASSERT_TRUE(co2.Init(kPlatzhalter, 697, m_dialog.get()));
    ASSERT_TRUE(co2.SetDaten(kosten, flags, 0));
    EXPECT_EQ(label(co2, 0), u"Kociol w.") << "only the running-cost chart cuts to 4";
}

// The third argument is added on top of the heat pump's cost in dataset 1: 900 + 600 = 1500. Every
// other system gets 0 there, so only the heat pump's bar is topped.
TEST_F(GrafikVergleichTest, TheSecondSourceTopsTheHeatPumpsBar)
{
    CGrafikBKV& chart = bkv();
    const Werte kosten = {900, 1400, 0, 0, 0, 0};
    ASSERT_TRUE(chart.SetDaten(kosten, {1, 1, 0, 0, 0, 0}, 600));
    EXPECT_DOUBLE_EQ(wert(chart, 1, 0), 1500);
    EXPECT_DOUBLE_EQ(wert(chart, 1, 1), 0);
    // 1500 against 1400: ticks of 200 (g = 1.5) up to 1600.
    EXPECT_DOUBLE_EQ(chart.GetYMax(), 1600);
    RecordingPainter painter;
    chart.paintOn(painter);
    // Bars in 0x0000FF belong to dataset 0, the costs, as the look test shows. The other colour is
    // the topped dataset 1, whose zero entries may still yield bars, hence front().
    const std::vector<QRect> oben = balken(painter, 0xFF0000);
    const std::vector<QRect> unten = balken(painter, 0x0000FF);
    ASSERT_FALSE(oben.empty());
    ASSERT_EQ(unten.size(), 2u);
    // The topped bar's top sits at 1500, while the cost bars beneath stop at 900 and 1400.
    EXPECT_EQ(oben.front().top(), zeile(chart, 1500));
    EXPECT_EQ(unten[0].top(), zeile(chart, 900));
    EXPECT_EQ(unten[1].top(), zeile(chart, 1400));
}

// Only the values of present systems feed the scale, so an absent system with a large value leaves
// the ticks alone.
TEST_F(GrafikVergleichTest, AbsentSystemsCountZeroInTheScale)
{
    CGrafikBKV& chart = bkv();
    ASSERT_TRUE(chart.SetDaten({900, 1400, 5000, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, 0));
    // 1400: ticks of 200 (g = 1.4) up to 1400; the absent 5000 would give 5000.
    EXPECT_DOUBLE_EQ(chart.GetYMax(), 1400) << "absent gas does not widen the scale";
    // 1400 / 200 = 7 intervals.
    EXPECT_EQ(chart.GetYTickCount(), 7);
}

// Art 0 is the running-cost chart, 1 and 2 are the CO2 chart with text ids 696 and 697, and 3 is
// the economics chart with 3718. The id passed to Init picks the title, as the rows show.
TEST_F(GrafikVergleichTest, LookOfTheThreeCharts)
{
    struct Row
    {
        const char* name;
        int art;
        COLORREF hintergrund;
        COLORREF farbe;
        std::u16string titel;
        std::u16string achse;
    };
    const Row rows[] = {
        {"running costs", 0, 0xE0E0E0, 0x0000FF, u"Porównanie kosztów eksploatacji", u"zł/rok"},
        {"CO2 emissions", 1, 0xE0E0E0, 0x0000FF, u"Porównanie emisji CO2", u"kg/rok"},
        {"CO2 savings", 2, 0xE0E0E0, 0x0000FF, u"Porównanie oszczędności CO2", u"kg/rok"},
        {"economics", 3, 0xF0F0F0, 0x00FFFF, u"Porównanie całkowitych kosztów rocznych", u"zł/rok"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVergleichsGrafik* chart = nullptr;
        (void)dialog(460, 320);
        if (row.art == 0) {
            auto* c = new CGrafikBKV;
            ASSERT_TRUE(c->Init(kPlatzhalter, m_dialog.get()));
            chart = c;
        } else if (row.art < 3) {
            auto* c = new CGrafikCO2;
            ASSERT_TRUE(c->Init(kPlatzhalter, row.art == 1 ? 696 : 697, m_dialog.get()));
            chart = c;
        } else {
            auto* c = new CGrafikWIV;
            ASSERT_TRUE(c->Init(kPlatzhalter, 3718, m_dialog.get()));
            chart = c;
        }
        EXPECT_EQ(chart->GetBkColor(), row.hintergrund);
        EXPECT_EQ(farbe(*chart, 0), row.farbe);
        EXPECT_EQ(chart->GetTitle().m_str, row.titel);
        EXPECT_EQ(chart->GetYAxisLabel().m_str, row.achse);
        EXPECT_EQ(stil(*chart, 0), CHMXDataset::kBalken);
        // Only the running-cost chart overlaps its bars, which lets dataset 1 rise behind the cost
        // bar at the same place.
        EXPECT_EQ(chart->GetOverlapBars(), row.art == 0);
        EXPECT_DOUBLE_EQ(chart->GetRoundY(), 1000);
    }
}

// Option 1310 set to 1 turns the chart horizontal. IsVertical turns false once a dataset takes
// kQuerbalken, and the category labels move into the column left of the plot.
TEST_F(GrafikVergleichTest, HorizontalOptionTurnsTheBarsAndPutsLabelsLeft)
{
    m_anwendung.setze(1310, 1);
    CGrafikBKV& chart = bkv();
    ASSERT_TRUE(chart.SetDaten({900, 1400, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, 0));
    EXPECT_FALSE(chart.IsVertical());
    EXPECT_EQ(stil(chart, 0), CHMXDataset::kQuerbalken);
    RecordingPainter painter;
    chart.paintOn(painter);
    // In the horizontal layout a category label carries a trailing space, as "I " does in the
    // HMXChart tests.
    const std::vector<RecordingPainter::Item> olej = painter.textsEqual(QStringLiteral("Olej "));
    ASSERT_EQ(olej.size(), 1u);
    EXPECT_LE(olej[0].box.right(), chart.GetLayout().plot.left) << "category labels on the left";
}

// Option 1355 set to 1 swaps the colours for greys in the running-cost and CO2 charts. The
// economics chart keeps 0x00FFFF.
TEST_F(GrafikVergleichTest, GreyModeChangesAllButTheEconomicChart)
{
    m_anwendung.setze(1355, 1);
    CGrafikBKV& b = bkv();
    EXPECT_EQ(farbe(b, 0), 0x808080u);
    EXPECT_EQ(farbe(b, 1), 0x000000u);
    auto& co2 = neu<CGrafikCO2>();
    ASSERT_TRUE(co2.Init(kPlatzhalter, 696, m_dialog.get()));
    EXPECT_EQ(farbe(co2, 0), 0x808080u);
    auto& wiv = neu<CGrafikWIV>();
    ASSERT_TRUE(wiv.Init(kPlatzhalter, 3718, m_dialog.get()));
    EXPECT_EQ(farbe(wiv, 0), 0x00FFFFu);
}

// The dataset 1 legend text is set by SetDaten. Whether the legend is shown stays as Init left it,
// and at Init no second-source amount was known.
TEST_F(GrafikVergleichTest, TheRunningCostLegendFollowsTheAmountKnownAtInit)
{
    CGrafikBKV& chart = bkv();
    ASSERT_TRUE(chart.SetDaten({900, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 300));
    EXPECT_EQ(legende(chart, 1), u"Drugie źródło ciepła");
    RecordingPainter painter;
    chart.paintOn(painter);
    EXPECT_TRUE(painter.textsEqual(QStringLiteral("Drugie źródło ciepła")).empty())
        << "SetDaten does not turn the legend on";
}

// The CO2 chart ignores the third argument. Its scale comes from 2350 and 1000 alone: ticks of 500
// up to 2500, 5 intervals. Had 5000 been added on top, the scale would reach far higher.
TEST_F(GrafikVergleichTest, CO2ScaleLeavesTheExtraNumberOut)
{
    auto& co2 = neu<CGrafikCO2>();
    ASSERT_TRUE(co2.Init(kPlatzhalter, 696, m_dialog.get()));
    ASSERT_TRUE(co2.SetDaten({2350, 1000, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, 5000));
    EXPECT_DOUBLE_EQ(co2.GetYMax(), 2500);
    EXPECT_EQ(co2.GetYTickCount(), 5);
    EXPECT_DOUBLE_EQ(co2.GetRoundY(), 500);
}

// A system that emits less CO2 than the heat pump saves nothing: its bar
// lies below 0. The scale reaches down to it, with 0 as one of its ticks and
// the zero line drawn, so that the bar stands inside the plot above the
// category labels and its size can be read off the scale, on a small chart
// (every second tick) as on a large one.
TEST_F(GrafikVergleichTest, ANegativeSavingStandsInsideTheScaleBelowZero)
{
    // min and max are the expected scale ends once the negative saving is drawn.
    struct Fall
    {
        const char* name;
        int hoehe;
        Werte werte;
        Flags flags;
        double min;
        double max;
    };
    // Gas alone, -830..0, rounds out to -900..0. With oil's 2400 the ticks are 500, so
    // -1000..2500. The small chart uses every second tick, so steps of 1000 give -1000..3000.
    const Fall faelle[] = {
        {"gas alone saves nothing", 320, {0, 0, -830, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, -900, 0},
        {"oil saves, gas does not", 320, {0, 2400, -830, 0, 0, 0}, {0, 1, 1, 0, 0, 0}, -1000, 2500},
        {"small chart", 200, {0, 2400, -830, 0, 0, 0}, {0, 1, 1, 0, 0, 0}, -1000, 3000},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto& co2 = neu<CGrafikCO2>(460, f.hoehe);
        ASSERT_TRUE(co2.Init(kPlatzhalter, 697, m_dialog.get()));
        ASSERT_TRUE(co2.SetDaten(f.werte, f.flags, 0));
        EXPECT_DOUBLE_EQ(co2.GetYMin(), f.min);
        EXPECT_DOUBLE_EQ(co2.GetYMax(), f.max);
        // The count of steps from the minimum up to 0. It is whole exactly when 0 falls on a tick:
        // -(-1000) / 500 = 2.
        const double nullTick = -co2.GetYMin() / co2.GetRoundY();
        EXPECT_DOUBLE_EQ(nullTick, std::round(nullTick)) << "0 is a tick of the scale";
        EXPECT_TRUE(co2.GetZeroLine());
        RecordingPainter painter;
        ASSERT_NO_THROW(co2.paintOn(painter));
        const CHMXChart::Rect& plot = co2.GetLayout().plot;
        const std::vector<QRect> bars = balken(painter, 0x0000FF);
        // One bar per present system in the 0x0000FF colour of dataset 0.
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(co2.GetAnzahlSysteme()));
        for (const QRect& bar : bars) {
            EXPECT_GE(bar.top(), plot.top);
            EXPECT_LE(bar.bottom(), plot.bottom) << "the bar stays above the category labels";
        }
        // QString::number gives "-900" or "-1000", the text the lowest value label must show.
        EXPECT_FALSE(painter.textsEqual(QString::number(f.min)).empty()) << "the scale's lowest value";
    }
    // Savings of 0 or more keep the scale from 0, without the zero line.
    auto& co2 = neu<CGrafikCO2>();
    ASSERT_TRUE(co2.Init(kPlatzhalter, 697, m_dialog.get()));
    // Savings all at or above 0 keep the minimum at 0, as before the negative case was handled.
    ASSERT_TRUE(co2.SetDaten({0, 2400, 830, 0, 0, 0}, {0, 1, 1, 0, 0, 0}, 0));
    EXPECT_DOUBLE_EQ(co2.GetYMin(), 0);
    EXPECT_DOUBLE_EQ(co2.GetYMax(), 2500);
    EXPECT_FALSE(co2.GetZeroLine());
}

} // namespace

namespace {

using namespace grafik_testing;

// A separate fixture for the category labels' font sizing.
class GrafikKategorienTest : public GrafikTest
{};

// The recording painter measures 6 pixels a character: "Kociol w." is 54
// pixels; six categories on a narrow chart leave slots narrower than that.
TEST_F(GrafikKategorienTest, ALabelTooWideForItsSlotGetsASmallerFont)
{
    // A long own-system name, cut to "Kociol w.": 9 characters, 54 pixels at 6 pixels a character.
    m_anwendung.optionen.SetStringWert(1300, CKVXString(u"Kociol weglowy"));
    struct Row
    {
        const char* name;
        int breite;
        bool kleiner;
    };
    for (const Row& row : {Row{"wide chart", 600, false}, Row{"narrow chart", 300, true}}) {
        SCOPED_TRACE(row.name);
        auto* chart = new CGrafikBKV;
        ASSERT_TRUE(chart->Init(kPlatzhalter, &dialog(row.breite, 320)));
        ASSERT_TRUE(chart->SetDaten({900, 1400, 1200, 1700, 2100, 1600}, {1, 1, 1, 1, 1, 1}, 0));
        RecordingPainter painter;
        chart->paintOn(painter);
        const auto texte = painter.textsEqual(QStringLiteral("Kociol w."));
        ASSERT_EQ(texte.size(), 1u);
        const auto& layout = chart->GetLayout();
        // normal mirrors the font the category band gets: its height / 1.8, capped at 15. schlitz
        // is one of six slots less 4 pixels of margin.
        const int normal = std::min(15, static_cast<int>(layout.categoryLabels.Height() / 1.8));
        const int schlitz = layout.plot.Width() / 6 - 4;
        if (row.kleiner) {
            ASSERT_LT(schlitz, 54);
            // The font shrinks in proportion to how far the label overruns its slot, never below
            // 8. For example, normal 15 and a slot of 36 give 15 * 36 / 54 = 10.
            EXPECT_EQ(texte[0].font.pixelHeight, std::max(8, normal * schlitz / 54));
        } else {
            ASSERT_GE(schlitz, 54);
            EXPECT_EQ(texte[0].font.pixelHeight, normal);
        }
    }
}

} // namespace

} // namespace
} // namespace GrafikVergleich_test
