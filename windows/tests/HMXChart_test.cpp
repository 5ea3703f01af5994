// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/HMXChart.h"

#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/choosers.h"
#include "ui/modal.h"

#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

namespace HMXChart_test {

namespace {

using testing_support::messages;
using ui::RecordingPainter;
using Kind = RecordingPainter::Kind;

// Short name for the marker of a missing value, which the chart skips when scaling and drawing.
constexpr double kLeer = kHMXUngueltig;

// Plain CHMXChart tests. The worked chart below and the 6-pixel-a-character RecordingPainter make
// every position a hand-checkable number.
class HMXChartTest : public ::testing::Test
{
protected:
    // Puts the values into a dataset of the chart, sized to fit.
    static void fill(CHMXChart& chart, int n, const std::vector<double>& values)
    {
        // The dataset is sized first, because SetData refuses an index beyond the dataset's size,
        // as the clamping test shows.
        chart.SetDatasetSize(n, static_cast<int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            chart.SetData(n, static_cast<int>(i), values[i]);
    }

    // Expects the call to raise the chart error with the context.
    template <typename F> static void expectError(F call, unsigned int textId, const std::u16string& context)
    {
        // The chart error is shown as a message before it is thrown. The scripted OK answers that
        // message, so the throw is reached.
        messages().answer(platform::msg::AnswerOk);
        EXPECT_THROW(call(), platform::UserException);
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(messages().records().back().textId, textId);
        // The context appears in parentheses inside the message text. The whole text is printed if
        // it is missing.
        EXPECT_NE(messages().records().back().text.find(u"(" + context + u")"), std::u16string::npos)
            << QString::fromStdU16String(messages().records().back().text).toStdString();
    }

    // Loads the shipped texts, so message records carry real wording, such as the generic error
    // text compared below.
    testing_support::ShippedTexts m_texts;
};

// The chart of 400 x 300 pixels that the hand-worked positions below refer
// to: a title, the legend on, three categories, the text 6 pixels a
// character. Worked out: inner 5,3 - 395,297; title band down to 29; legend
// band from 268; value-label column 5..17 ("30" is 12 pixels) down to 232;
// plot 17,29 - 395,232 (378 x 203); category slot 126, centre offset 63.
void setUpWorkedChart(CHMXChart& chart)
{
    chart.resize(400, 300);
    chart.SetTitle(CKVXString(u"T"));
    // Three intervals: with values up to 25 and a round of 10, the scale runs 0, 10, 20, 30.
    chart.SetYTickCount(3);
    // Three category labels. The filled dataset's size decides how many slots there are.
    chart.SetXScaleLabel(0, u"I");
    chart.SetXScaleLabel(1, u"II");
    chart.SetXScaleLabel(2, u"III");
}

TEST_F(HMXChartTest, AutomaticRangeIsRoundedOutwardsToWholeSteps)
{
    struct Row
    {
        const char* name;
        std::vector<double> first;
        std::vector<double> second;
        double roundY;
        double min;
        double max;
    };
    // "All positive": 3.7 falls to 0 and 25 rises to 30. Ends already on a step, 10 and 20, still
    // move one step out, to 0 and 30. The huge row checks the rounding outside the 32-bit integer
    // range. A range of zero width is still widened: one step up when rounded, one unit up when
    // not.
    const Row rows[] = {
        {"all positive", {3.7, 25, 12}, {}, 10, 0, 30},
        {"all negative", {-13, -3.7}, {}, 10, -20, 0},
        {"across zero", {-3.7, 25}, {}, 10, -10, 30},
        {"ends on a step move one step out", {10, 20}, {}, 10, 0, 30},
        {"round below 1 leaves the range unrounded", {3.7, 25}, {}, 0.5, 3.7, 25},
        {"non-integer round multiplies the integer quotient", {3.7, 25}, {}, 2.5, 0, 32.5},
        {"missing values are skipped", {kLeer, 5, kLeer, 12}, {}, 10, 0, 20},
        {"an all-missing dataset leaves the others' range", {kLeer, kLeer}, {3.7, 25}, 10, 0, 30},
        {"second dataset widens both ends", {5, 6}, {-13, 41}, 10, -20, 50},
        {"huge values beyond a 32-bit integer", {-4.5e9, 3e9}, {}, 10, -4500000010.0, 3000000010.0},
        {"zero range of zeros reaches one step up", {0, 0, 0}, {}, 10, 0, 10},
        {"zero range unrounded reaches one up", {5, 5}, {}, 0.5, 5, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        chart.resize(400, 300);
        chart.SetRoundY(row.roundY);
        fill(chart, 0, row.first);
        if (!row.second.empty())
            fill(chart, 1, row.second);
        RecordingPainter painter;
        // CalcLayout works out the range actually drawn, read back with GetMinY and GetMaxY.
        // GetYMin and GetYMax return only the values that were set.
        chart.CalcLayout(painter, chart.size());
        EXPECT_DOUBLE_EQ(chart.GetMinY(), row.min);
        EXPECT_DOUBLE_EQ(chart.GetMaxY(), row.max);
    }
}

// A fixed range set with SetYMin and SetYMax replaces the automatic one. When its ends are as
// close as 1.0 and 1.0005, the automatic range from the data, 0..30, is used instead.
TEST_F(HMXChartTest, AFixedRangeWinsWhenItsEndsDiffer)
{
    struct Row
    {
        const char* name;
        double fixedMin;
        double fixedMax;
        double min;
        double max;
    };
    const Row rows[] = {
        {"fixed", -5, 50, -5, 50},
        {"ends too close: automatic", 1.0, 1.0005, 0, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        chart.resize(400, 300);
        fill(chart, 0, {3.7, 25});
        chart.SetYMin(row.fixedMin);
        chart.SetYMax(row.fixedMax);
        RecordingPainter painter;
        chart.CalcLayout(painter, chart.size());
        EXPECT_DOUBLE_EQ(chart.GetMinY(), row.min);
        EXPECT_DOUBLE_EQ(chart.GetMaxY(), row.max);
    }
}

// Each setter refuses NaN and both infinities with error 3429, naming itself in the context. The
// dataset, its values and the scale stay as they were.
TEST_F(HMXChartTest, NonFiniteValuesAreRefusedAndChangeNothing)
{
    struct Row
    {
        const char* name;
        double value;
    };
    const Row rows[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN()},
        {"plus infinity", std::numeric_limits<double>::infinity()},
        {"minus infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        chart.resize(400, 300);
        fill(chart, 0, {3.7, 25});
        expectError([&] { chart.SetData(0, 1, row.value); }, 3429, u"SetData( int nIndex, double nData )");
        // The two-argument SetData appends a value; its context names AddData.
        expectError([&] { chart.SetData(0, row.value); }, 3429, u"AddData( double nData )");
        expectError([&] { chart.SetYMin(row.value); }, 3429, u"SetYMin");
        expectError([&] { chart.SetYMax(row.value); }, 3429, u"SetYMax");
        EXPECT_EQ(chart.GetDatasetSize(0), 2);
        double value = 0;
        chart.GetData(0, 1, value);
        EXPECT_EQ(value, 25);
        RecordingPainter painter;
        chart.CalcLayout(painter, chart.size());
        // Still 30, from 3.7 and 25 alone.
        EXPECT_DOUBLE_EQ(chart.GetMaxY(), 30);
    }
}

// With no valid value and no fixed range, no scale can be formed. CalcLayout then throws and shows
// the generic error text.
TEST_F(HMXChartTest, NoValidValueWithoutFixedRangeFailsTheLayout)
{
    struct Row
    {
        const char* name;
        std::vector<double> values;
    };
    const Row rows[] = {{"no values", {}}, {"only missing values", {kLeer, kLeer}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        chart.resize(400, 300);
        fill(chart, 0, row.values);
        messages().answer(platform::msg::AnswerOk);
        RecordingPainter painter;
        EXPECT_THROW(chart.CalcLayout(painter, chart.size()), platform::UserException);
        EXPECT_EQ(messages().records().back().text, u"Wystąpił nieoczekiwany błąd programu.");
    }
}

// Every band of the layout is compared with the hand-worked positions above setUpWorkedChart.
TEST_F(HMXChartTest, LayoutFollowsTheWorkedExample)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, 25, 12});
    RecordingPainter painter;
    chart.CalcLayout(painter, chart.size());
    const CHMXChart::Layout& l = chart.GetLayout();
    EXPECT_EQ(l.inner, (CHMXChart::Rect{5, 3, 395, 297}));
    EXPECT_EQ(l.title, (CHMXChart::Rect{5, 3, 395, 29}));
    EXPECT_EQ(l.valueLabels, (CHMXChart::Rect{5, 29, 17, 232}));
    EXPECT_EQ(l.legend, (CHMXChart::Rect{17, 268, 395, 297}));
    EXPECT_EQ(l.categoryLabels, (CHMXChart::Rect{17, 232, 395, 268}));
    EXPECT_EQ(l.plot, (CHMXChart::Rect{17, 29, 395, 232}));
    // The point count follows the size of the filled dataset.
    EXPECT_EQ(chart.GetPointCount(), 3);
}

// The value column is as wide as its labels need: whole numbers for a round of 1 or more, one
// decimal below 1. Each character takes 6 pixels.
TEST_F(HMXChartTest, TheValueColumnIsSizedForTheLabelFormat)
{
    struct Row
    {
        const char* name;
        double roundY;
        int right; // 5 + 6 pixels a character
    };
    const Row rows[] = {
        {"whole numbers: \"30\"", 10, 5 + 12},
        {"round below 1: one decimal, \"25.0\"", 0.5, 5 + 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        chart.resize(400, 300);
        chart.SetRoundY(row.roundY);
        fill(chart, 0, {3.7, -25});
        RecordingPainter painter;
        chart.CalcLayout(painter, chart.size());
        EXPECT_EQ(chart.GetLayout().valueLabels.right, row.right);
    }
}

// Every label of the value scale fits its column whole: a negative label
// carries its sign, which the larger value's width alone leaves out.
TEST_F(HMXChartTest, EveryValueLabelFitsTheValueColumn)
{
    CHMXChart chart;
    chart.resize(400, 300);
    chart.SetRoundY(1);
    chart.SetYTickCount(2);
    fill(chart, 0, {-12, 12});
    RecordingPainter painter;
    chart.paintOn(painter);
    const CHMXChart::Layout& l = chart.GetLayout();
    int labels = 0;
    for (const auto& item : painter.itemsOf(Kind::Text)) {
        // Only texts starting at the value column's left edge are value labels; category labels
        // and the legend start further right.
        if (item.box.left() != l.valueLabels.left)
            continue;
        ++labels;
        SCOPED_TRACE(item.text.toStdString());
        // 6 pixels a character, the sign included, must not exceed the column.
        EXPECT_LE(static_cast<int>(item.text.size()) * 6, l.valueLabels.Width());
    }
    EXPECT_EQ(labels, 3) << "-12, 0 and 12";
}

// Positions from the worked chart: the title band ends at 29 and the legend band starts at 268. A
// band that is not shown leaves its space to the body.
TEST_F(HMXChartTest, TitleAndLegendReserveTheirBandsOnlyWhenShown)
{
    struct Row
    {
        const char* name;
        const char16_t* title;
        bool legend;
        int bodyTop;
        int bodyBottom; // the category-label band ends at the body's bottom
    };
    const Row rows[] = {
        {"title and legend", u"T", true, 29, 268},
        {"empty title: body from the inner top", u"", true, 3, 268},
        {"no legend: body down to the inner bottom", u"T", false, 29, 297},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        chart.resize(400, 300);
        chart.SetTitle(CKVXString(row.title));
        chart.SetShowLegend(row.legend);
        fill(chart, 0, {3.7, 25});
        RecordingPainter painter;
        chart.CalcLayout(painter, chart.size());
        EXPECT_EQ(chart.GetLayout().plot.top, row.bodyTop);
        EXPECT_EQ(chart.GetLayout().categoryLabels.bottom, row.bodyBottom);
    }
}

// Each tick has a dotted grid line and a right-aligned label at its height.
TEST_F(HMXChartTest, ValueScaleLabelsAndGridLinesSitOnTheirTicks)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    chart.SetValueGrid(true);
    fill(chart, 0, {3.7, 25, 12});
    RecordingPainter painter;
    chart.paintOn(painter);

    // Steps of 10 over the plot's 203 pixels: 0, 67, 135 and 203 above its bottom.
    const struct
    {
        const char* text;
        int lineY;
    } ticks[] = {{"0", 232}, {"10", 165}, {"20", 97}, {"30", 29}};
    std::vector<int> gridYs;
    for (const auto& line : painter.itemsOf(Kind::Line))
        if (line.penStyle == Qt::DotLine) {
            gridYs.push_back(line.points[0].y());
            // 200,255,255 is the default background 0xFFFFC8, whose low byte is red.
            EXPECT_EQ(line.background, QColor(200, 255, 255)) << "gaps in the background colour";
        }
    ASSERT_EQ(gridYs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(ticks[i].text);
        EXPECT_EQ(gridYs[i], ticks[i].lineY);
        const auto labels = painter.textsEqual(QString::fromLatin1(ticks[i].text));
        ASSERT_EQ(labels.size(), 1u);
        // The label's box ends half the 13-pixel font below its line.
        EXPECT_EQ(labels[0].box.bottom() + 1, ticks[i].lineY + 6);
        // The labels end at the value column's right edge, 17.
        EXPECT_EQ(labels[0].box.right() + 1, 17);
        EXPECT_TRUE(labels[0].flags & Qt::AlignRight);
    }
}

// A fixed range of 0..1 in two intervals gives steps of 0.5. Because the step is below 1, every
// label gets one decimal, even the whole 1.
TEST_F(HMXChartTest, ValueLabelsGetADecimalForStepsBelowOne)
{
    CHMXChart chart;
    chart.resize(400, 300);
    chart.SetYMin(0);
    chart.SetYMax(1);
    chart.SetYTickCount(2);
    fill(chart, 0, {0.2, 0.8});
    RecordingPainter painter;
    chart.paintOn(painter);
    EXPECT_EQ(painter.textsEqual(QStringLiteral("0.5")).size(), 1u);
    EXPECT_EQ(painter.textsEqual(QStringLiteral("1.0")).size(), 1u);
}

// The plot's 378 pixels in three slots of 126. Each label box spans its slot under the plot and is
// centred.
TEST_F(HMXChartTest, CategoryLabelsShareThePlotWidth)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, 25, 12});
    RecordingPainter painter;
    chart.paintOn(painter);
    const char* names[] = {"I", "II", "III"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const auto labels = painter.textsEqual(QString::fromLatin1(names[i]));
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].box, QRect(17 + 126 * i, 232, 126, 36));
        EXPECT_TRUE(labels[0].flags & Qt::AlignHCenter);
    }
}

// With a step of 2, only labels 0 and 2 are drawn. Each gets a box two slots wide, aligned left.
TEST_F(HMXChartTest, ALabelStepDrawsEveryNthLabelAndGridLine)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    chart.SetXLabelStep(2);
    chart.SetXGrid(true);
    fill(chart, 0, {3.7, 25, 12});
    RecordingPainter painter;
    chart.paintOn(painter);
    EXPECT_TRUE(painter.textsEqual(QStringLiteral("II")).empty());
    const auto first = painter.textsEqual(QStringLiteral("I"));
    const auto third = painter.textsEqual(QStringLiteral("III"));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(third.size(), 1u);
    // Two slots wide and left-aligned.
    EXPECT_EQ(first[0].box, QRect(17, 232, 252, 36));
    EXPECT_TRUE(first[0].flags & Qt::AlignLeft);
    EXPECT_EQ(third[0].box.left(), 17 + 252);
    // Category grid: at the middle of slots 0 and 2, then along the plot's right.
    std::vector<int> xs;
    for (const auto& line : painter.itemsOf(Kind::Line))
        if (line.points[0].y() == 29 && line.points[1].y() == 232 && line.points[0].x() == line.points[1].x())
            xs.push_back(line.points[0].x());
    // Grid lines run at the middle of slot 0, 17 + 63, and of slot 2, 17 + 252 + 63, and along the
    // plot's right, 395.
    EXPECT_EQ(xs, (std::vector<int>{17 + 63, 17 + 315, 395}));
}

TEST_F(HMXChartTest, LegendCellsShowEachDatasetInItsColour)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, 25, 12});
    chart.SetMaxDataset(3);
    // COLORREF keeps red in its low byte, so 0x0000FF draws as Qt::red.
    const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    const char16_t* legends[] = {u"A", u"B", u"C"};
    for (int n = 0; n < 3; ++n) {
        chart.SetDatasetPenColor(n, colours[n]);
        chart.SetLegend(n, CKVXString(legends[n]));
    }
    RecordingPainter painter;
    chart.paintOn(painter);
    // The band 17..395 in three cells of 126 pixels.
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const auto texts = painter.textsEqual(QString::fromStdU16String(legends[n]));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].box, QRect(17 + 126 * n, 268, 126, 29));
        EXPECT_EQ(texts[0].textColour, expected[n]);
        // The legend font is the band height / 1.5, cut to a whole pixel: 29 / 1.5 = 19.3 gives
        // 19.
        EXPECT_EQ(texts[0].font.pixelHeight, 19); // 29 / 1.5
    }

    chart.SetShowLegend(false);
    painter.clear();
    chart.paintOn(painter);
    EXPECT_TRUE(painter.textsEqual(QStringLiteral("A")).empty());
}

// Legends too long for their cells (the source temperatures on a small
// chart) do not run into each other: each text stays inside its cell, on two
// lines where its words allow, shortened with an ellipsis where even a line
// is too long.
TEST_F(HMXChartTest, LongLegendsStayInsideTheirCells)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, 25, 12});
    chart.SetMaxDataset(3);
    // 126-pixel cells hold 20 characters of 6 pixels on a line.
    const std::u16string legends[] = {u"Temperatura źródła nieobciążonego", u"Solanka",
                                      u"Bardzodługanazwabezżadnejspacjiwcale"};
    for (int n = 0; n < 3; ++n)
        chart.SetLegend(n, CKVXString(legends[n]));
    RecordingPainter painter;
    chart.paintOn(painter);
    std::vector<RecordingPainter::Item> texts;
    for (const auto& item : painter.itemsOf(Kind::Text))
        if (item.box.top() == 268)
            texts.push_back(item);
    ASSERT_EQ(texts.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const auto& t = texts[static_cast<std::size_t>(n)];
        EXPECT_EQ(t.box, QRect(17 + 126 * n, 268, 126, 29));
        for (const QString& line : t.text.split(QLatin1Char('\n')))
            EXPECT_LE(line.size() * 6, 126) << line.toStdString();
        // Two lines in the band of 29 pixels.
        EXPECT_LE(t.font.pixelHeight * 2, 29);
    }
    // Broken at the space, so each line stays within 20 characters: "Temperatura źródła" has 18.
    EXPECT_EQ(texts[0].text, QStringLiteral("Temperatura źródła\nnieobciążonego"));
    EXPECT_EQ(texts[1].text, QStringLiteral("Solanka"));
    // A word with no space cannot wrap, so it is cut and ends in U+2026. The characters before the
    // ellipsis are the legend's own start.
    EXPECT_TRUE(texts[2].text.endsWith(QChar(0x2026))) << texts[2].text.toStdString();
    EXPECT_TRUE(QString::fromStdU16String(legends[2]).startsWith(texts[2].text.chopped(1)));
}

// Formats a rectangle as "x,y wxh" for the failure messages below.
std::string describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Text widths as the real font draws them, the calls recorded.
class MessenderPainter : public RecordingPainter
{
public:
    // Remembers the font, so that later width and height queries measure in it.
    void setFont(const ui::FontSpec& font) override
    {
        RecordingPainter::setFont(font);
        m_font = font;
    }
    // A multi-line text is as wide as its widest line.
    int textWidth(const QString& text) const override
    {
        const QFontMetrics metrics(qfont(m_font));
        int breitester = 0;
        for (const QString& zeile : text.split(QLatin1Char('\n')))
            breitester = std::max(breitester, metrics.horizontalAdvance(zeile));
        return breitester;
    }
    int lineHeight() const override { return QFontMetrics(qfont(m_font)).height(); }
    static QFont qfont(const ui::FontSpec& spec)
    {
        QFont font(spec.family);
        // Pixel size is kept at 1 or more, since QFont ignores a pixel size below 1.
        font.setPixelSize(std::max(1, spec.pixelHeight));
        font.setWeight(static_cast<QFont::Weight>(spec.weight));
        return font;
    }
    // Where the real font puts the ink of a recorded text.
    static QRect drawnRect(const Item& item)
    {
        // Qt's bounding rectangle for the text, laid out in its box with its flags, so overlaps
        // are judged by what the real font draws.
        return QFontMetrics(qfont(item.font)).boundingRect(item.box, item.flags, item.text);
    }

private:
    ui::FontSpec m_font;
};

// On a narrow chart, legends too long for their cells on two lines are drawn
// whole in a smaller font, every line inside its cell, none cut short.
TEST_F(HMXChartTest, LongLegendsOnANarrowChartAreDrawnWhole)
{
    // 260 pixels wide leaves each of the two legend cells too narrow for either text on two lines
    // in the band's usual font.
    CHMXChart chart;
    chart.resize(260, 200);
    chart.SetYTickCount(2);
    fill(chart, 0, {3, 9});
    fill(chart, 1, {4, 8});
    chart.SetMaxDataset(2);
    chart.SetLegend(0, CKVXString(u"Temperatura źródła nieobciążonego"));
    chart.SetLegend(1, CKVXString(u"Temperatura powrotu solanki"));
    MessenderPainter painter;
    chart.paintOn(painter);
    const CHMXChart::Layout& l = chart.GetLayout();
    // Two datasets share the legend band in two equal cells.
    const int zelle = (l.legend.right - l.legend.left) / 2;
    int legenden = 0;
    for (const auto& item : painter.itemsOf(Kind::Text)) {
        if (item.box.top() != l.legend.top)
            continue;
        ++legenden;
        SCOPED_TRACE(item.text.toStdString());
        // An ellipsis would mean the text was cut rather than shrunk.
        EXPECT_FALSE(item.text.contains(QChar(0x2026))) << "cut short";
        const QFontMetrics metrics(MessenderPainter::qfont(item.font));
        for (const QString& zeile : item.text.split(QLatin1Char('\n')))
            EXPECT_LE(metrics.horizontalAdvance(zeile), zelle) << zeile.toStdString();
    }
    EXPECT_EQ(legenden, 2);
}

// A title longer than a small chart is wide is drawn whole in a smaller
// font; a title that fits keeps the font of its band.
TEST_F(HMXChartTest, ATitleWiderThanTheChartIsDrawnWholeInASmallerFont)
{
    // 420 is narrower than the title in its band's font; 1200 is wide enough.
    for (const int breite : {420, 1200}) {
        SCOPED_TRACE(breite);
        CHMXChart chart;
        chart.resize(breite, 400);
        chart.SetYTickCount(2);
        fill(chart, 0, {3, 9});
        chart.SetTitle(CKVXString(u"Miesięczne zapotrzebowanie na ciepło w kWh"));
        MessenderPainter painter;
        chart.paintOn(painter);
        const CHMXChart::Layout& l = chart.GetLayout();
        // The title band's own font height is its height / 1.4, cut to a whole pixel.
        const int bandSchrift = static_cast<int>(l.title.Height() / 1.4);
        int titel = 0;
        for (const auto& item : painter.itemsOf(Kind::Text)) {
            // The title is the text whose box is the whole title band.
            if (item.box != l.title.toQRect())
                continue;
            ++titel;
            const QFontMetrics metrics(MessenderPainter::qfont(item.font));
            EXPECT_LE(metrics.horizontalAdvance(item.text), l.title.Width());
            if (breite == 1200)
                EXPECT_EQ(item.font.pixelHeight, bandSchrift);
            else
                EXPECT_LT(item.font.pixelHeight, bandSchrift);
        }
        EXPECT_EQ(titel, 1);
    }
}

// The unit of the value axis ("zł/rok") and the top value label, as the real
// font writes them, lie clear of each other on low and tall, narrow and wide
// charts alike.
TEST_F(HMXChartTest, TheUnitStandsClearOfTheTopValueLabel)
{
    const struct
    {
        const char* name;
        int width;
        int height;
    } rows[] = {
        {"a small dialog's chart", 300, 200},
        {"a low wide chart", 800, 220},
        {"the worked chart", 400, 300},
        {"a large chart", 900, 600},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        chart.resize(row.width, row.height);
        chart.SetTitle(CKVXString(u"Porównanie kosztów eksploatacji"));
        chart.SetYAxisLabel(CKVXString(u"zł/rok"));
        chart.SetYMin(0);
        // A fixed 0..3000 in three intervals makes "3000" the top value label, the one nearest the
        // unit.
        chart.SetYMax(3000);
        chart.SetYTickCount(3);
        fill(chart, 0, {1200, 2900});
        MessenderPainter painter;
        chart.paintOn(painter);
        const auto unit = painter.textsEqual(QStringLiteral("zł/rok"));
        const auto top = painter.textsEqual(QStringLiteral("3000"));
        ASSERT_EQ(unit.size(), 1u);
        ASSERT_EQ(top.size(), 1u);
        const QRect unitRect = MessenderPainter::drawnRect(unit[0]);
        const QRect topRect = MessenderPainter::drawnRect(top[0]);
        // Both rectangles come from the real font's layout, not from the 6-pixel estimate.
        EXPECT_FALSE(unitRect.intersects(topRect))
            << "unit " << describe(unitRect) << ", top label " << describe(topRect);
        EXPECT_TRUE(QRect(0, 0, row.width, row.height).contains(unitRect)) << "the unit is drawn whole";
    }
}

// The caption of the category axis ("Temperatura zewnętrzna w °C") and the
// category labels under the plot, as the real font writes them, lie clear of
// each other on low and tall charts alike.
TEST_F(HMXChartTest, TheCategoryCaptionStandsClearOfTheCategoryLabels)
{
    const struct
    {
        const char* name;
        int width;
        int height;
    } rows[] = {
        {"a small dialog's chart", 300, 200},
        {"a low wide chart", 800, 220},
        {"the coverage window's chart", 700, 400},
        {"a large chart", 900, 600},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        chart.resize(row.width, row.height);
        chart.SetTitle(CKVXString(u"Pokrycie zapotrzebowania na ciepło"));
        chart.SetXAxisLabel(CKVXString(u"Temperatura zewnętrzna w °C"));
        // 33 categories, -20 to 12, with every fourth labelled: -20, -16, ..., 12. The caption
        // shares the space under the plot with these labels.
        chart.SetXLabelStep(4);
        for (int i = 0; i <= 32; ++i)
            chart.SetXScaleLabel(i, QString::number(i - 20).toStdU16String().c_str());
        std::vector<double> werte;
        for (int i = 0; i <= 32; ++i)
            werte.push_back(100.0 + i);
        fill(chart, 0, werte);
        MessenderPainter painter;
        chart.paintOn(painter);
        const auto caption = painter.textsEqual(QStringLiteral("Temperatura zewnętrzna w °C"));
        ASSERT_EQ(caption.size(), 1u);
        const QRect captionRect = MessenderPainter::drawnRect(caption[0]);
        for (int i = 0; i <= 32; i += 4) {
            const QString label = QString::number(i - 20);
            const auto labels = painter.textsEqual(label);
            ASSERT_FALSE(labels.empty()) << label.toStdString();
            const QRect labelRect = MessenderPainter::drawnRect(labels.back());
            EXPECT_FALSE(captionRect.intersects(labelRect))
                << "caption " << describe(captionRect) << ", label " << label.toStdString() << " "
                << describe(labelRect);
        }
        EXPECT_TRUE(QRect(0, 0, row.width, row.height).contains(captionRect)) << "the caption is drawn whole";
    }
}

TEST_F(HMXChartTest, ALineJoinsItsValidPointsAcrossAGap)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, kLeer, 12});
    // A second dataset of size 3 stands for the three categories, while dataset 0 gets the line.
    chart.SetDatasetSize(1, 3); // three categories
    chart.SetYMin(0);
    chart.SetYMax(30);
    chart.SetDatasetPenColor(0, 0x0000FF);
    chart.SetDatasetDrawSize(0, 3);
    RecordingPainter painter;
    chart.paintOn(painter);
    std::vector<RecordingPainter::Item> lines;
    for (const auto& line : painter.itemsOf(Kind::Line))
        if (line.penColour == Qt::red)
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    // Centres at 17 + 63 + 126 j; heights 203 * v / 30 above 232.
    EXPECT_EQ(lines[0].points[0], QPoint(80, 232 - 25));
    EXPECT_EQ(lines[0].points[1], QPoint(332, 232 - 81));
    // The draw size of 3 becomes the pen width.
    EXPECT_EQ(lines[0].penWidth, 3);
}

TEST_F(HMXChartTest, SomeDatasetsDrawNothing)
{
    struct Row
    {
        const char* name;
        int style;
        std::vector<double> values;
    };
    // Datasets with no valid value, and a style number the chart does not know, draw nothing. That
    // holds even with a circle marker set, so no item may carry dataset 1's green pen.
    const Row rows[] = {
        {"line of missing values", CHMXDataset::kLinie, {kLeer, kLeer, kLeer}},
        {"bars of missing values", CHMXDataset::kBalken, {kLeer, kLeer, kLeer}},
        {"area of missing values", CHMXDataset::kFlaeche, {kLeer, kLeer, kLeer}},
        {"unknown style", 4, {3.7, 25, 12}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        setUpWorkedChart(chart);
        fill(chart, 0, {3.7, 25, 12});
        fill(chart, 1, row.values);
        chart.SetDatasetStyle(1, row.style);
        chart.SetDatasetPenColor(1, 0x00FF00);
        chart.SetDatasetMarker(1, CHMXDataset::kKreis);
        RecordingPainter painter;
        chart.paintOn(painter);
        for (const auto& item : painter.items())
            EXPECT_NE(item.penColour, QColor(Qt::green)) << static_cast<int>(item.kind);
    }
}

TEST_F(HMXChartTest, ValuesNearTheLargestDoublesKeepTheirHeights)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    // A round below 1 leaves the ends as they are: ±1e308. Their difference overflows a double.
    chart.SetRoundY(0.5); // unrounded: the range runs from -1e308 to 1e308
    fill(chart, 0, {-1e308, 0, 1e308});
    RecordingPainter painter;
    chart.paintOn(painter);
    const CHMXChart::Rect& plot = chart.GetLayout().plot;
    std::vector<int> ys;
    for (const auto& line : painter.itemsOf(Kind::Line)) {
        // Width 2 singles out the dataset's own segments, which use the default draw size of 2.
        if (line.penWidth == 2) {
            ys.push_back(line.points[0].y());
            ys.push_back(line.points[1].y());
        }
    }
    // Bottom, middle and top of the plot, although max - min exceeds every double.
    EXPECT_EQ(ys, (std::vector<int>{plot.bottom, plot.bottom - plot.Height() / 2,
                                    plot.bottom - plot.Height() / 2, plot.top}));
}

TEST_F(HMXChartTest, MarkersAreDrawnAroundEveryValidPoint)
{
    struct Row
    {
        const char* name;
        int marker;
        Kind kind;
        // The point 3.7 lies at 80, 232 - 25. A draw size of 2 makes the marker reach 4 pixels
        // each way from it.
        QPolygon corners; // around (80, 207) with draw size 2
        QRect box;
    };
    const Row rows[] = {
        {"triangle", CHMXDataset::kDreieck, Kind::Polygon, QPolygon({{80, 203}, {84, 211}, {76, 211}}), {}},
        {"square",
         CHMXDataset::kQuadrat,
         Kind::Polygon,
         QPolygon({{76, 203}, {84, 203}, {84, 211}, {76, 211}}),
         {}},
        {"circle", CHMXDataset::kKreis, Kind::Ellipse, {}, QRect(76, 203, 8, 8)},
        {"diamond",
         CHMXDataset::kRaute,
         Kind::Polygon,
         QPolygon({{80, 203}, {84, 207}, {80, 211}, {76, 207}}),
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        setUpWorkedChart(chart);
        fill(chart, 0, {3.7, kLeer, 25});
        chart.SetDatasetMarker(0, row.marker);
        RecordingPainter painter;
        chart.paintOn(painter);
        const auto shapes = painter.itemsOf(row.kind);
        ASSERT_EQ(shapes.size(), 2u); // the missing value gets none
        if (row.kind == Kind::Polygon)
            EXPECT_EQ(shapes[0].points, row.corners);
        else
            EXPECT_EQ(shapes[0].box, row.box);
    }

    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, 25});
    // Marker 7 is not one of the known shapes. Drawing the dataset reports error 3429 from
    // DrawDataset.
    chart.SetDatasetMarker(0, 7);
    RecordingPainter painter;
    expectError([&] { chart.paintOn(painter); }, 3429, u"DrawDataset");
}

// Across zero, bars grow from the zero line. A range wholly above zero makes them grow from the
// plot's bottom, and one wholly below from its top.
TEST_F(HMXChartTest, BarsGrowFromZeroOrFromTheRangeEnd)
{
    struct Row
    {
        const char* name;
        double min;
        double max;
        double value;
        int top;
        int bottom;
    };
    // Plot 29..232 (203 pixels).
    const Row rows[] = {
        {"positive across zero: up from zero", -10, 20, 10, 232 - 135, 232 - 67},
        {"negative across zero: down from zero", -10, 20, -5, 232 - 67, 232 - 33},
        {"range above zero: up from the minimum", 10, 40, 25, 232 - 101, 232},
        {"range below zero: down from the maximum", -40, -10, -25, 29, 232 - 101},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        setUpWorkedChart(chart);
        chart.SetYMin(row.min);
        chart.SetYMax(row.max);
        fill(chart, 0, {row.value});
        chart.SetDatasetStyle(0, CHMXDataset::kBalken);
        chart.SetDatasetPenColor(0, 0x00FF00);
        RecordingPainter painter;
        chart.paintOn(painter);
        std::vector<RecordingPainter::Item> bars;
        for (const auto& rect : painter.itemsOf(Kind::Rectangle))
            if (rect.brush == QColor(Qt::green))
                bars.push_back(rect);
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0].box.top(), row.top);
        EXPECT_EQ(bars[0].box.top() + bars[0].box.height(), row.bottom);
    }
}

TEST_F(HMXChartTest, BarDatasetsStandSideBySideInTheirSlot)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    chart.SetYMin(0);
    chart.SetYMax(30);
    for (int n = 0; n < 2; ++n) {
        fill(chart, n, {10, 20, 30});
        chart.SetDatasetStyle(n, CHMXDataset::kBalken);
        chart.SetDatasetDrawSize(n, 10);
        chart.SetDatasetPenColor(n, n == 0 ? 0x0000FF : 0x00FF00);
    }
    RecordingPainter painter;
    chart.paintOn(painter);
    // Slot 126, half slot 63, share 63 / 3 = 21: bars 42 wide, centred 42
    // and 84 pixels into the slot.
    const struct
    {
        QColor colour;
        int centre;
    } expected[] = {{Qt::red, 17 + 42}, {Qt::green, 17 + 84}};
    for (const auto& e : expected) {
        std::vector<QRect> boxes;
        for (const auto& rect : painter.itemsOf(Kind::Rectangle))
            if (rect.brush == e.colour)
                boxes.push_back(rect.box);
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0].left(), e.centre - 21);
        EXPECT_EQ(boxes[0].width(), 42);
        // The third category lies two slots, 252 pixels, to the right of the first.
        EXPECT_EQ(boxes[2].left(), e.centre - 21 + 252);
    }
    // Dataset 0 is drawn last, so it lies on top.
    const auto rects = painter.itemsOf(Kind::Rectangle);
    EXPECT_EQ(rects.back().brush, QColor(Qt::red));

    // Overlapping, both stand at the slot's centre.
    chart.SetOverlapBars(true);
    painter.clear();
    chart.paintOn(painter);
    std::vector<int> centres;
    for (const auto& rect : painter.itemsOf(Kind::Rectangle)) {
        // The 400-wide rectangle is the chart's background, not a bar.
        if (rect.box.width() != 400)
            centres.push_back(rect.box.left() + rect.box.width() / 2);
    }
    // Overlapped bars of both datasets centre at 17 + 63 + 126 j, dataset by dataset.
    EXPECT_EQ(centres, (std::vector<int>{80, 206, 332, 80, 206, 332}));
}

TEST_F(HMXChartTest, BarValuesAreWrittenAboveTheBars)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    chart.SetYMin(-30);
    chart.SetYMax(30);
    // Two intervals keep "20" and "-10" from appearing among the scale labels, so the found texts
    // are bar values.
    chart.SetYTickCount(2); // scale labels -30, 0 and 30 only
    fill(chart, 0, {20, -10});
    chart.SetDatasetStyle(0, CHMXDataset::kBalken);
    chart.SetDatasetMarker(0, CHMXDataset::kQuadrat);
    chart.SetDatasetPenColor(0, 0x00FF00);
    RecordingPainter painter;
    chart.paintOn(painter);
    std::vector<QRect> bars;
    for (const auto& rect : painter.itemsOf(Kind::Rectangle))
        if (rect.brush == QColor(Qt::green))
            bars.push_back(rect.box);
    ASSERT_EQ(bars.size(), 2u);
    const auto above = painter.textsEqual(QStringLiteral("20"));
    const auto below = painter.textsEqual(QStringLiteral("-10"));
    ASSERT_EQ(above.size(), 1u);
    ASSERT_EQ(below.size(), 1u);
    // A positive value's text ends where its bar starts. A negative value's text starts where its
    // bar ends below.
    EXPECT_EQ(above[0].box.bottom() + 1, bars[0].top());
    EXPECT_EQ(above[0].box.height(), 20);
    EXPECT_EQ(below[0].box.top(), bars[1].top() + bars[1].height());
}

TEST_F(HMXChartTest, AnAreaRunsFromTheBaseLineThroughTheValidPoints)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    chart.SetYMin(0);
    chart.SetYMax(30);
    fill(chart, 0, {kLeer, 15, 30});
    chart.SetDatasetStyle(0, CHMXDataset::kFlaeche);
    RecordingPainter painter;
    chart.paintOn(painter);
    const auto polygons = painter.itemsOf(Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // Two valid values plus the base points under the first and the last.
    EXPECT_EQ(polygons[0].points, QPolygon({{206, 232}, {206, 131}, {332, 29}, {332, 232}}));
}

TEST_F(HMXChartTest, HorizontalBarsTurnTheChart)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    chart.SetXAxisLabel(CKVXString(u"Kat"));
    chart.SetYAxisLabel(CKVXString(u"Wert"));
    chart.SetYMin(0);
    chart.SetYMax(30);
    fill(chart, 0, {10, 20, 30});
    EXPECT_TRUE(chart.IsVertical());
    chart.SetDatasetStyle(0, CHMXDataset::kQuerbalken);
    // kQuerbalken on any dataset turns the chart horizontal. Setting another style later does not
    // turn it back.
    EXPECT_FALSE(chart.IsVertical());
    chart.SetDatasetStyle(0, CHMXDataset::kLinie);
    EXPECT_FALSE(chart.IsVertical()) << "no operation turns the chart back";
    chart.SetDatasetStyle(0, CHMXDataset::kQuerbalken);

    RecordingPainter painter;
    chart.paintOn(painter);
    const CHMXChart::Layout& l = chart.GetLayout();
    // The left column is as wide as the widest category label ("III", 18 pixels),
    // the plot ends half the value text ("30") before the body's right.
    EXPECT_EQ(l.valueLabels.right, 5 + 18);
    EXPECT_EQ(l.plot.right, 395 - 6);
    // Category labels in the left column, category 0 at the bottom.
    const auto first = painter.textsEqual(QStringLiteral("I "));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].box.bottom() + 1, 232);
    EXPECT_TRUE(first[0].flags & Qt::AlignRight);
    // Value labels in the bottom band.
    const auto thirty = painter.textsEqual(QStringLiteral("30"));
    ASSERT_EQ(thirty.size(), 1u);
    EXPECT_EQ(thirty[0].box.top(), 232);
    // The captions swap places.
    const auto kat = painter.textsEqual(QStringLiteral("Kat"));
    const auto wert = painter.textsEqual(QStringLiteral("Wert"));
    ASSERT_EQ(kat.size(), 1u);
    ASSERT_EQ(wert.size(), 1u);
    EXPECT_EQ(kat[0].box, l.title.toQRect());
    EXPECT_EQ(wert[0].box, l.categoryLabels.toQRect());
    // The longest bar (30, the whole range) reaches the plot's right.
    std::vector<QRect> bars;
    for (const auto& rect : painter.itemsOf(Kind::Rectangle))
        if (rect.box != l.client.toQRect())
            bars.push_back(rect.box);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[2].left(), l.plot.left + 1);
    EXPECT_EQ(bars[2].left() + bars[2].width(), l.plot.right + 1);
    // Categories run upwards, so category 2's bar lies higher than category 0's.
    EXPECT_LT(bars[2].top(), bars[0].top()) << "category 0 lies at the bottom";
}

TEST_F(HMXChartTest, ZeroLineOnlyWhenZeroLiesInTheRange)
{
    struct Row
    {
        const char* name;
        double min;
        double max;
        int lines; // black solid lines across the whole plot width
    };
    const Row rows[] = {
        {"across zero", -10, 20, 1},
        {"above zero", 10, 20, 0},
        {"below zero", -20, -10, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHMXChart chart;
        setUpWorkedChart(chart);
        chart.SetZeroLine(true);
        chart.SetYMin(row.min);
        chart.SetYMax(row.max);
        // One value at the range's lower end, so that the data fits the fixed range.
        fill(chart, 0, {row.min});
        RecordingPainter painter;
        chart.paintOn(painter);
        // The value column is as wide as "-10" where the range goes below zero.
        const CHMXChart::Layout& l = chart.GetLayout();
        int across = 0;
        // A zero line spans the plot from left to right. The bottom axis also spans it, so it is
        // left out of the count.
        for (const auto& line : painter.itemsOf(Kind::Line))
            if (line.points[0].x() == l.plot.left && line.points[1].x() == l.plot.right &&
                line.points[0].y() != l.plot.bottom)
                ++across;
        EXPECT_EQ(across, row.lines);
    }
}

TEST_F(HMXChartTest, SettingsAreClampedOrRefused)
{
    CHMXChart chart;
    const struct
    {
        int given;
        int stored;
    } sizes[] = {{0, 1}, {1, 1}, {2, 2}, {9, 9}, {10, 10}, {15, 10}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.given);
        chart.SetDatasetDrawSize(0, s.given);
        int stored = 0;
        chart.GetDatasetDrawSize(0, stored);
        EXPECT_EQ(stored, s.stored);
    }
    chart.SetYTickCount(150);
    EXPECT_EQ(chart.GetYTickCount(), 100);
    chart.SetYTickCount(-3);
    EXPECT_EQ(chart.GetYTickCount(), 0);
    chart.SetXLabelStep(0);
    EXPECT_EQ(chart.GetXLabelStep(), 1);

    chart.SetXScaleLabel(0, u"a");
    // Setting label 2 grows the labels to three. The unset label 1 reads back empty, and index 3
    // lies beyond them.
    chart.SetXScaleLabel(2, nullptr);
    CKVXString label(u"x");
    chart.GetXScaleLabel(1, label);
    EXPECT_EQ(label.m_str, u"");
    expectError([&] { chart.GetXScaleLabel(3, label); }, 3429, u"GetXScaleLabel(...)");
    // A round of 0, dataset number 6, a negative dataset and an index past the dataset's size are
    // each refused with error 3429.
    expectError([&] { chart.SetRoundY(0); }, 3429, u"SetRoundY(...)");
    expectError([&] { chart.SetMaxDataset(6); }, 3429, u"SetMaxDataset");
    expectError([&] { chart.SetDatasetSize(6, 3); }, 3429, u"Chart::SetDatasetSize");
    expectError([&] { chart.SetData(-1, 0, 1.0); }, 3429, u"SetData(int,int,double)");
    expectError([&] { chart.SetData(0, 5, 1.0); }, 3429, u"SetData( int nIndex, double nData )");
}

TEST_F(HMXChartTest, SavesThePictureAtTheWindowSize)
{
    struct Row
    {
        const char* name;
        const char* file;
        const char* format;
    };
    // The format follows the file's extension, in either case. BMP is the format report pictures
    // use.
    const Row rows[] = {{"png", "chart.png", "png"}, {"bmp for report pictures", "chart.BMP", "bmp"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TempDir dir;
        CHMXChart chart;
        setUpWorkedChart(chart);
        fill(chart, 0, {3.7, 25, 12});
        const std::filesystem::path path = dir.path() / row.file;
        chart.CopyToFile(CKVXString(QString::fromStdString(path.string()).toStdU16String()));
        ASSERT_TRUE(std::filesystem::exists(path));
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(path.string()), row.format));
        EXPECT_EQ(image.size(), QSize(400, 300));
        // Inside the frame the background colour 0xFFFFC8 (red 200).
        EXPECT_EQ(image.pixelColor(2, 150), QColor(200, 255, 255));
        EXPECT_EQ(image.pixelColor(0, 150), QColor(Qt::black));
    }
}

TEST_F(HMXChartTest, FileErrorsAreReported)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, 25});
    // An empty name is reported with text 3105. A path into a missing directory fails while
    // writing and gives 3429.
    expectError([&] { chart.CopyToFile(CKVXString()); }, 3105, u"CHMXChart::CopyToFile");
    testing_support::TempDir dir;
    const std::filesystem::path path = dir.path() / "missing" / "chart.png";
    expectError([&] { chart.CopyToFile(CKVXString(QString::fromStdString(path.string()).toStdU16String())); },
                3429, u"CopyToFile(strFile)3");
}

TEST_F(HMXChartTest, TheUserChoosesTheFileOrCancels)
{
    testing_support::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "chosen.png").string());
    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, 25});

    // An empty optional means the user cancelled, so no file is written. The hook is reset with {}
    // at the end, so later tests get the layer's own chooser.
    CHMXChart::setFileChooser([](QWidget*) { return std::optional<QString>(); });
    chart.CopyToFile();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "chosen.png"));

    CHMXChart::setFileChooser([&](QWidget*) { return std::optional<QString>(path); });
    chart.CopyToFile();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "chosen.png"));
    CHMXChart::setFileChooser({});
}

TEST_F(HMXChartTest, ChoosingTheBackgroundColourKeepsItOnCancel)
{
    CHMXChart chart;
    COLORREF offered = 0;
    // The chooser is offered the current background, the default 0xFFFFC8. An empty answer keeps
    // that colour.
    CHMXChart::setColourChooser([&](QWidget*, COLORREF current) {
        offered = current;
        return std::optional<COLORREF>();
    });
    chart.ChooseBkColor();
    EXPECT_EQ(offered, 0xFFFFC8u);
    EXPECT_EQ(chart.GetBkColor(), 0xFFFFC8u);
    CHMXChart::setColourChooser([](QWidget*, COLORREF) { return std::optional<COLORREF>(0x123456); });
    chart.ChooseBkColor();
    EXPECT_EQ(chart.GetBkColor(), 0x123456u);
    CHMXChart::setColourChooser({});
}

// Without a chooser of the test's own, the chart asks through the layer's
// choosers, which a modal driver answers as a person would.
TEST_F(HMXChartTest, TheLayersChoosersAnswerWithoutChoosersOfTheTest)
{
    // Clears any hooks, so the chart falls back to the layer's choosers. Each ScopedModalDriver
    // answers the modal dialog opened inside its scope.
    CHMXChart::setFileChooser({});
    CHMXChart::setColourChooser({});
    testing_support::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "wykres.png").string());
    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, 25});
    {
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(ui::kSaveFileChooser));
            auto& chooser = dynamic_cast<QFileDialog&>(d);
            chooser.selectFile(path);
            static_cast<QDialog&>(chooser).accept();
        });
        chart.CopyToFile();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "wykres.png"));
    {
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(ui::kColourChooser));
            auto& chooser = dynamic_cast<QColorDialog&>(d);
            EXPECT_EQ(chooser.currentColor(), QColor(0xC8, 0xFF, 0xFF)) << "the current background";
            // QColor(0x56, 0x34, 0x12) is red 0x56 and blue 0x12, which COLORREF stores as
            // 0x123456.
            chooser.setCurrentColor(QColor(0x56, 0x34, 0x12));
            static_cast<QDialog&>(chooser).accept();
        });
        chart.ChooseBkColor();
    }
    EXPECT_EQ(chart.GetBkColor(), 0x123456u);
    {
        const ui::ScopedModalDriver driver([](QDialog& d) { d.reject(); });
        chart.ChooseBkColor();
    }
    EXPECT_EQ(chart.GetBkColor(), 0x123456u) << "a cancel keeps the colour";
}

// The clipboard image has the widget's size, 400 x 300.
TEST_F(HMXChartTest, TheClipboardGetsTheWindowSizedPicture)
{
    CHMXChart chart;
    setUpWorkedChart(chart);
    fill(chart, 0, {3.7, 25});
    chart.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(400, 300));
}

TEST_F(HMXChartTest, APaintThatFailsIsReportedOnceAndStops)
{
    CHMXChart chart;
    // A chart with no data cannot lay out its scale. grab paints, and the failure is caught, shown
    // once as the generic error, and not thrown on.
    chart.resize(200, 100);
    messages().answer(platform::msg::AnswerOk);
    EXPECT_NO_THROW(chart.grab());
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, u"Wystąpił nieoczekiwany błąd programu.");
}

TEST_F(HMXChartTest, TakesThePlaceOfATemplatePlaceholder)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* placeholder = new QLabel(QStringLiteral("chart"));
    placeholder->setObjectName(QStringLiteral("id1200"));
    layout->addWidget(placeholder);
    auto* chart = new CHMXChart;
    // The chart takes the placeholder's parent and its place in the layout, index 0. The
    // placeholder leaves the layout and is hidden.
    chart->replacePlaceholder(placeholder);
    EXPECT_EQ(chart->parentWidget(), &dialog);
    EXPECT_EQ(layout->indexOf(chart), 0);
    EXPECT_EQ(layout->indexOf(placeholder), -1);
    EXPECT_TRUE(placeholder->isHidden());
}

} // namespace

} // namespace HMXChart_test
