// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/HMXChart.h"

#include "core/Fehler.h"
#include "ui/choosers.h"
#include "ui/qt_text.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

namespace {

using ui::FontSpec;
using ui::Painter;
using ui::PainterState;

constexpr unsigned int kChartFehler = 3429;
constexpr unsigned int kDatenFehlen = 3105;
constexpr unsigned int kFormatGanz = 3353;    // "%.0f"
constexpr unsigned int kFormatZehntel = 3354; // "%.1f"
const QString kSchrift = QStringLiteral("Arial");
// The smallest font, in pixels, that a legend or title too long for its
// place is drawn in.
constexpr int kKleinsteLegende = 7;
constexpr int kNormal = 400;
constexpr int kHalbfett = 600;
// The gap, in pixels, between the value axis and the unit written beside it.
constexpr int kAchsenAbstand = 4;

// Makes the painter's font smaller, from the height given, until what the
// measure gives with the font set (the widest text, or a line's height) fits
// the room, but not below the smallest readable size; returns the height set.
int SchriftPassend(Painter& painter, int hoehe, int gewicht, int breite,
                   const std::function<int()>& breitester)
{
    int breit = breitester();
    if (breit <= breite)
        return hoehe;
    hoehe = std::max(kKleinsteLegende, hoehe * breite / breit);
    painter.setFont(FontSpec{kSchrift, hoehe, gewicht});
    // Font widths do not scale exactly with the height.
    for (breit = breitester(); breit > breite && hoehe > kKleinsteLegende; breit = breitester())
        painter.setFont(FontSpec{kSchrift, --hoehe, gewicht});
    return hoehe;
}

QColor toQColor(COLORREF colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// Truncates towards zero to a pixel coordinate. Values that no window can
// show (and NaN from a degenerate scale) are held to a bound far outside
// every window instead of overflowing the integer.
int pixel(double value)
{
    constexpr double kGrenze = 1 << 24;
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -kGrenze, kGrenze)));
}

QString formatted(unsigned int formatId, double value)
{
    CKVXString text;
    text.Format(formatId, value);
    return ui::qtext(text);
}

QString paintedText(const CKVXString& text)
{
    // Texts from the table break lines with CR LF; a painted line breaks at LF.
    return ui::qtext(text).remove(QLatin1Char('\r'));
}

// The user's choices through the layer's choosers, which run modally through
// runModal, so a test can answer them as any other modal dialog.
std::optional<QString> chooseFile(QWidget* parent)
{
    return ui::chooseFileToSave(parent, QString(), QStringLiteral("Chart.png"),
                                QStringLiteral("PNG (*.png);;Bitmap (*.bmp)"), QString());
}

std::optional<COLORREF> chooseColour(QWidget* parent, COLORREF current)
{
    const std::optional<QColor> chosen = ui::chooseColour(parent, toQColor(current), QString());
    if (!chosen || !chosen->isValid())
        return std::nullopt;
    return static_cast<COLORREF>(chosen->red()) | (static_cast<COLORREF>(chosen->green()) << 8) |
           (static_cast<COLORREF>(chosen->blue()) << 16);
}

CHMXChart::FileChooser& fileChooser()
{
    static CHMXChart::FileChooser chooser;
    return chooser;
}

CHMXChart::ColourChooser& colourChooser()
{
    static CHMXChart::ColourChooser chooser;
    return chooser;
}

} // namespace

CHMXChart::CHMXChart(QWidget* parent) : PaintingSurface(parent)
{
    // The layout measures the labels with the window's own font, before any
    // label font is chosen. A bold 16-pixel font, like the system font of a
    // window, is wider than every label font (15 pixels at most), so the
    // labels fit the columns measured for them.
    QFont measuring(kSchrift);
    measuring.setPixelSize(16);
    measuring.setBold(true);
    setFont(measuring);
}

CHMXChart::~CHMXChart() = default;

void CHMXChart::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

void CHMXChart::setColourChooser(ColourChooser chooser)
{
    colourChooser() = std::move(chooser);
}

void CHMXChart::CopyToFile()
{
    const std::optional<QString> name = fileChooser() ? fileChooser()(this) : chooseFile(this);
    if (!name)
        return;
    CopyToFile(ui::ktext(*name));
}

void CHMXChart::CopyToFile(const CKVXString& path, temporary_files::ReplacementGroup* group)
{
    if (path.m_str.empty())
        ThrowFehler(kDatenFehlen, u"CHMXChart::CopyToFile");
    if (!savePicture(ui::qtext(path), nullptr, group))
        ThrowFehler(kChartFehler, u"CopyToFile(strFile)3");
}

void CHMXChart::CopyToClipboard()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        copyToClipboard();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void CHMXChart::SetXLabelStep(int step)
{
    m_labelStep = step < 2 ? 1 : step;
}

void CHMXChart::SetXScaleLabel(int index, const char16_t* label)
{
    if (index < 0)
        ThrowFehler(kChartFehler, u"SetXScaleLabel(...)");
    m_labels.SetAtGrow(index, label ? CKVXString(label) : CKVXString());
}

void CHMXChart::GetXScaleLabel(int index, CKVXString& label) const
{
    if (index < 0 || index > m_labels.GetUpperBound())
        ThrowFehler(kChartFehler, u"GetXScaleLabel(...)");
    label = m_labels.GetAt(index);
}

void CHMXChart::ClearXScaleLabels()
{
    m_labels.RemoveAll();
}

CHMXChart& CHMXChart::SetXGrid(bool on)
{
    m_categoryGrid = on;
    return *this;
}

void CHMXChart::SetXAxisLabel(const CKVXString& caption)
{
    m_categoryCaption = caption;
    Redraw();
}

void CHMXChart::SetYAxisLabel(const CKVXString& caption)
{
    m_valueCaption = caption;
    Redraw();
}

void CHMXChart::SetRoundY(double roundY)
{
    if (!(roundY > 0) || !std::isfinite(roundY))
        ThrowFehler(kChartFehler, u"SetRoundY(...)");
    m_roundY = roundY;
}

CHMXChart& CHMXChart::SetShowYScale(bool on)
{
    m_showYScale = on;
    return *this;
}

CHMXChart& CHMXChart::SetValueGrid(bool on)
{
    m_valueGrid = on;
    return *this;
}

CHMXChart& CHMXChart::SetZeroLine(bool on)
{
    m_zeroLine = on;
    return *this;
}

void CHMXChart::SetYTickCount(int count)
{
    m_yTickCount = std::clamp(count, 0, 100);
}

void CHMXChart::SetYMax(double max)
{
    if (!std::isfinite(max))
        ThrowFehler(kChartFehler, u"SetYMax");
    m_fixedMax = max;
}

void CHMXChart::SetYMin(double min)
{
    if (!std::isfinite(min))
        ThrowFehler(kChartFehler, u"SetYMin");
    m_fixedMin = min;
}

CHMXChart& CHMXChart::SetOverlapBars(bool on)
{
    m_overlapBars = on;
    return *this;
}

bool CHMXChart::CalcMinMax()
{
    m_min = kHMXUngueltig;
    m_max = kHMXUngueltig;
    int first = -1;
    for (int n = 0; n < kDatasets && first < 0; ++n) {
        double min = 0;
        double max = 0;
        if (m_datasets[n].GetMinMax(min, max)) {
            m_min = min;
            m_max = max;
            first = n;
        }
    }
    if (first < 0)
        return false;
    for (int n = first; n < kDatasets; ++n) {
        double min = 0;
        double max = 0;
        if (!m_datasets[n].GetMinMax(min, max))
            continue;
        if (!(min > m_min))
            m_min = min;
        if (!(max < m_max))
            m_max = max;
    }
    if (m_min == kHMXUngueltig || m_max == kHMXUngueltig)
        return true;
    // Rounded outwards to whole steps of round Y: the value is cut to an
    // integer, moved one step out and divided by the step cutting towards
    // zero. Done in doubles, which are exact for every integer a chart
    // meets (below 2^53), so large values cannot overflow an int.
    const double r = std::trunc(m_roundY);
    if (r > 0) {
        if (m_min != 0)
            m_min = std::trunc((std::trunc(m_min) - r) / r) * m_roundY;
        if (m_max != 0)
            m_max = std::trunc((std::trunc(m_max) + r) / r) * m_roundY;
    }
    return true;
}

void CHMXChart::SetTitle(const CKVXString& title)
{
    m_title = title;
    Redraw();
}

void CHMXChart::SetBkColor(COLORREF colour)
{
    m_bkColour = colour;
    Redraw();
}

void CHMXChart::ChooseBkColor()
{
    const std::optional<COLORREF> chosen =
        colourChooser() ? colourChooser()(this, m_bkColour) : chooseColour(this, m_bkColour);
    if (chosen)
        SetBkColor(*chosen);
}

void CHMXChart::SetMaxDataset(int count)
{
    if (count < 0 || count > 5)
        ThrowFehler(kChartFehler, u"SetMaxDataset");
    m_maxDataset = count;
}

CHMXDataset& CHMXChart::dataset(int n, const char16_t* context)
{
    if (n < 0 || n >= kDatasets)
        ThrowFehler(kChartFehler, context);
    return m_datasets[static_cast<std::size_t>(n)];
}

const CHMXDataset& CHMXChart::dataset(int n, const char16_t* context) const
{
    if (n < 0 || n >= kDatasets)
        ThrowFehler(kChartFehler, context);
    return m_datasets[static_cast<std::size_t>(n)];
}

void CHMXChart::SetDatasetSize(int n, int count)
{
    dataset(n, u"Chart::SetDatasetSize").SetSize(count);
}

int CHMXChart::GetDatasetSize(int n) const
{
    return dataset(n, u"Chart::GetDatasetSize").GetSize();
}

void CHMXChart::SetDatasetPenColor(int n, COLORREF colour)
{
    dataset(n, u"SetDatasetPenColor").SetPenColor(colour);
}

void CHMXChart::GetDatasetPenColor(int n, COLORREF& colour) const
{
    colour = dataset(n, u"GetDatasetPenColor").GetPenColor();
}

void CHMXChart::SetDatasetDrawSize(int n, int size)
{
    dataset(n, u"SetDatasetDrawSize").SetDrawSize(size);
}

void CHMXChart::GetDatasetDrawSize(int n, int& size) const
{
    size = dataset(n, u"GetDatasetDrawSize").GetDrawSize();
}

void CHMXChart::SetDatasetStyle(int n, int style)
{
    dataset(n, u"SetDatasetStyle").SetStyle(style);
    if (style == CHMXDataset::kQuerbalken)
        m_vertical = false;
}

void CHMXChart::GetDatasetStyle(int n, int& style) const
{
    style = dataset(n, u"GetDatasetStyle").GetStyle();
}

void CHMXChart::SetDatasetMarker(int n, int marker)
{
    dataset(n, u"SetDatasetMarker").SetMarker(marker);
}

void CHMXChart::GetDatasetMarker(int n, int& marker) const
{
    marker = dataset(n, u"GetDatasetMarker").GetMarker();
}

CHMXChart& CHMXChart::SetShowLegend(bool on)
{
    m_legend = on;
    return *this;
}

void CHMXChart::SetLegend(int n, const CKVXString& legend)
{
    dataset(n, u"SetLegend").SetLegend(legend);
}

void CHMXChart::GetLegend(int n, CKVXString& legend) const
{
    legend = dataset(n, u"GetLegend").GetLegend();
}

void CHMXChart::SetData(int n, int index, double value)
{
    dataset(n, u"SetData(int,int,double)").SetData(index, value);
}

void CHMXChart::SetData(int n, double value)
{
    dataset(n, u"SetData(int,double)").AddData(value);
}

void CHMXChart::GetData(int n, int index, double& value) const
{
    dataset(n, u"GetData(int,int,double&)").GetData(index, value);
}

int CHMXChart::CountBarDatasets() const
{
    return static_cast<int>(std::count_if(m_datasets.begin(), m_datasets.end(), [](const CHMXDataset& d) {
        return d.GetStyle() == CHMXDataset::kBalken;
    }));
}

int CHMXChart::CountHBarDatasets() const
{
    return static_cast<int>(std::count_if(m_datasets.begin(), m_datasets.end(), [](const CHMXDataset& d) {
        return d.GetStyle() == CHMXDataset::kQuerbalken;
    }));
}

void CHMXChart::Redraw()
{
    update();
}

void CHMXChart::draw(Painter& painter, QSize size)
{
    CalcLayout(painter, size);
    DrawAll(painter);
}

void CHMXChart::CalcLayout(Painter& painter, QSize clientSize)
{
    Layout& l = m_layout;
    l.client = Rect{0, 0, clientSize.width(), clientSize.height()};
    l.inner = l.client;
    l.inner.top += l.client.Height() / 80;
    l.inner.bottom -= l.client.Height() / 80;
    l.inner.left += l.client.Width() / 80;
    l.inner.right -= l.client.Width() / 80;

    if (!m_title.m_str.empty()) {
        // The bottom of the title band is a tenth of the inner bottom
        // coordinate, not of a height.
        l.title = Rect{l.inner.left, l.inner.top, l.inner.right, l.inner.bottom / 10};
        l.body.top = l.title.bottom;
    } else {
        l.body.top = l.inner.top;
    }
    l.body.left = l.inner.left;
    l.body.right = l.inner.right;
    l.body.bottom = l.inner.bottom - (m_legend ? l.inner.bottom / 10 : 0);

    l.valueLabels = Rect{l.body.left, l.body.top, l.body.left + l.body.Width() * 7 / 100,
                         l.body.top + l.body.Height() * 85 / 100};

    if (std::fabs(m_fixedMin - m_fixedMax) > 0.001) {
        m_min = m_fixedMin;
        m_max = m_fixedMax;
    } else {
        CalcMinMax();
        if (m_min == kHMXUngueltig || m_max == kHMXUngueltig)
            ThrowFehler(0, nullptr);
    }
    // A range of no width would put every value at one height and divide by
    // zero: the range then reaches one step (round Y, at least 1) upwards.
    if (!(m_max - m_min != 0))
        m_max = m_min + std::max(1.0, m_roundY);

    int widestLabel = 0;
    for (const std::u16string& label : m_labels.items())
        widestLabel = std::max(widestLabel, painter.textWidth(paintedText(CKVXString(label))));
    // The value column holds the widest of the labels the scale draws, signs
    // included, measured in the font they are drawn in.
    int valueWidth = 0;
    {
        PainterState state(painter);
        if (m_yLabelFontHeight < 1)
            m_yLabelFontHeight = 13;
        painter.setFont(FontSpec{kSchrift, m_yLabelFontHeight, kNormal});
        const double larger = std::max(std::fabs(m_min), std::fabs(m_max));
        valueWidth = painter.textWidth(formatted(m_roundY < 1 ? kFormatZehntel : kFormatGanz, larger));
        if (m_showYScale && m_yTickCount > 0) {
            const double step = (m_max - m_min) / m_yTickCount;
            const unsigned int format = step >= 1 ? kFormatGanz : kFormatZehntel;
            for (int i = 0; i <= m_yTickCount; ++i)
                valueWidth = std::max(valueWidth, painter.textWidth(formatted(format, m_min + i * step)));
        }
    }

    l.valueLabels.right = l.valueLabels.left + (m_vertical ? valueWidth : widestLabel);
    l.legend = Rect{l.valueLabels.right, l.body.bottom, l.inner.right, l.inner.bottom};
    l.categoryLabels = Rect{l.valueLabels.right, l.valueLabels.bottom,
                            m_vertical ? l.body.right : l.body.right - valueWidth / 2, l.body.bottom};
    l.plot = Rect{l.valueLabels.right, l.valueLabels.top, l.categoryLabels.right, l.categoryLabels.top};

    m_pointCount = 0;
    for (const CHMXDataset& d : m_datasets)
        m_pointCount = std::max(m_pointCount, d.GetSize());
}

double CHMXChart::fraction(double value) const
{
    // Halved first, so that a range across nearly all doubles cannot
    // overflow to infinity.
    return (value * 0.5 - m_min * 0.5) / (m_max * 0.5 - m_min * 0.5);
}

void CHMXChart::DrawAll(Painter& painter)
{
    DrawBackground(painter);
    DrawTitle(painter);
    DrawGrid(painter);
    DrawZeroLine(painter);
    DrawAxis(painter);
    DrawYScale(painter);
    DrawXScale(painter);
    DrawLegend(painter);
    DrawDatasets(painter);
}

void CHMXChart::DrawBackground(Painter& painter)
{
    PainterState state(painter);
    painter.setPen(Qt::black, 1, Qt::SolidLine);
    painter.setBrush(toQColor(m_bkColour));
    painter.drawRectangle(m_layout.client.toQRect());
}

void CHMXChart::DrawTitle(Painter& painter)
{
    if (m_title.m_str.empty())
        return;
    if (m_titleFontHeight <= 0)
        m_titleFontHeight = static_cast<int>(m_layout.title.Height() / 1.4);
    PainterState state(painter);
    const QString text = paintedText(m_title);
    painter.setFont(FontSpec{kSchrift, m_titleFontHeight, kHalbfett});
    // A title wider than the chart (a long text on a small window) is drawn
    // in a smaller font instead of losing both its ends.
    SchriftPassend(painter, m_titleFontHeight, kHalbfett, std::max(1, m_layout.title.Width() - 4),
                   [&painter, &text] { return painter.textWidth(text); });
    painter.setBackground(toQColor(m_bkColour));
    painter.setTextColour(Qt::black);
    painter.drawText(m_layout.title.toQRect(), Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CHMXChart::DrawGrid(Painter& painter)
{
    if (m_categoryGrid)
        DrawXGrid(painter);
    if (m_valueGrid)
        DrawValueGrid(painter);
}

void CHMXChart::DrawXGrid(Painter& painter)
{
    if (m_pointCount == 0)
        return;
    const Rect& plot = m_layout.plot;
    PainterState state(painter);
    painter.setPen(Qt::black, 1, Qt::SolidLine);
    for (int k = 0; k < m_pointCount; k += m_labelStep) {
        if (m_vertical) {
            const double s = plot.Width() / static_cast<double>(m_pointCount);
            const int x = plot.left + pixel((k + 0.5) * s);
            painter.drawLine(QPoint(x, plot.top), QPoint(x, plot.bottom));
        } else {
            const double s = plot.Height() / static_cast<double>(m_pointCount);
            const int y = plot.bottom - pixel((k + 0.5) * s);
            painter.drawLine(QPoint(plot.left, y), QPoint(plot.right, y));
        }
    }
    if (m_vertical)
        painter.drawLine(QPoint(plot.right, plot.top), QPoint(plot.right, plot.bottom));
    else
        painter.drawLine(QPoint(plot.left, plot.top), QPoint(plot.right, plot.top));
}

void CHMXChart::DrawValueGrid(Painter& painter)
{
    if (m_yTickCount == 0)
        return;
    const Rect& plot = m_layout.plot;
    PainterState state(painter);
    painter.setPen(Qt::black, 1, Qt::DotLine);
    painter.setBackground(toQColor(m_bkColour));
    const double step = (m_max - m_min) / m_yTickCount;
    for (int i = 0; i <= m_yTickCount; ++i) {
        const double f = fraction(m_min + i * step);
        if (m_vertical) {
            const int y = plot.bottom - pixel(plot.Height() * f);
            painter.drawLine(QPoint(plot.left, y), QPoint(plot.right, y));
        } else {
            const int x = plot.left + pixel(plot.Width() * f);
            painter.drawLine(QPoint(x, plot.bottom), QPoint(x, plot.top));
        }
    }
}

void CHMXChart::DrawZeroLine(Painter& painter)
{
    // Only when 0 lies within the range: a line outside the plot would cross
    // the title or the labels.
    if (!m_zeroLine || m_min > 0 || m_max < 0)
        return;
    const Rect& plot = m_layout.plot;
    PainterState state(painter);
    painter.setPen(Qt::black, 1, Qt::SolidLine);
    const double f = fraction(0);
    if (m_vertical) {
        const int y = plot.bottom - pixel(plot.Height() * f);
        painter.drawLine(QPoint(plot.left, y), QPoint(plot.right, y));
    } else {
        const int x = plot.left + pixel(plot.Width() * f);
        painter.drawLine(QPoint(x, plot.bottom), QPoint(x, plot.top));
    }
}

void CHMXChart::DrawAxis(Painter& painter)
{
    const Layout& l = m_layout;
    PainterState state(painter);
    painter.setPen(Qt::black, 1, Qt::SolidLine);
    painter.drawLine(QPoint(l.valueLabels.right, l.valueLabels.bottom),
                     QPoint(l.valueLabels.right, l.valueLabels.top));
    painter.drawLine(QPoint(l.categoryLabels.left, l.categoryLabels.top),
                     QPoint(l.categoryLabels.right, l.categoryLabels.top));
}

void CHMXChart::DrawYScale(Painter& painter)
{
    if (!m_showYScale || m_yTickCount == 0)
        return;
    const Layout& l = m_layout;
    const double step = (m_max - m_min) / m_yTickCount;
    if (m_yLabelFontHeight < 1)
        m_yLabelFontHeight = 13;
    const int fh = m_yLabelFontHeight;
    PainterState state(painter);
    painter.setFont(FontSpec{kSchrift, fh, kNormal});
    painter.setBackground(std::nullopt);
    painter.setTextColour(Qt::black);
    const unsigned int format = step >= 1 ? kFormatGanz : kFormatZehntel;
    for (int i = 0; i <= m_yTickCount; ++i) {
        const QString text = formatted(format, m_min + i * step);
        const double f = i * step / (m_max - m_min);
        if (m_vertical) {
            // The text's box ends half a font height below its grid line, so
            // the text sits centred on it.
            const int bottom = l.plot.bottom + fh / 2 - pixel(l.plot.Height() * f);
            const Rect box{l.valueLabels.left, bottom - 2 * fh, l.valueLabels.right, bottom};
            painter.drawText(box.toQRect(), Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, text);
        } else {
            const int tick = l.categoryLabels.left + pixel(l.plot.Width() * f);
            const int width = painter.textWidth(text);
            const Rect box{tick - width / 2, l.categoryLabels.top, tick - width / 2 + width + 1,
                           l.categoryLabels.bottom};
            painter.drawText(box.toQRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        }
    }
    if (m_vertical) {
        // The unit stands at the top of the value axis, right of it: the
        // top value label reaches half a line above the plot, into the title
        // band, and on a low chart a caption at the band's left edge would be
        // written over it.
        if (!m_valueCaption.m_str.empty()) {
            const Rect box{std::min(l.valueLabels.right + kAchsenAbstand, l.title.right), l.title.top,
                           l.title.right, l.title.bottom};
            painter.drawText(box.toQRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             paintedText(m_valueCaption));
        }
    } else if (!m_categoryCaption.m_str.empty()) {
        painter.drawText(l.title.toQRect(), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                         paintedText(m_categoryCaption));
    }
}

int CHMXChart::categoryFontHeight()
{
    if (m_xLabelFontHeight <= 0) {
        const int m = std::max(1, m_labels.GetSize());
        double height = m_vertical ? m_layout.categoryLabels.Height() / 1.8
                                   : m_layout.valueLabels.Height() / static_cast<double>(m) / 1.6;
        // With a caption under them the band holds two lines, the labels'
        // and the caption's, each a little more than a fifth higher than
        // the font.
        if (m_vertical && !m_categoryCaption.m_str.empty())
            height = std::min(height, m_layout.categoryLabels.Height() / 2.5);
        m_xLabelFontHeight = std::min(15, static_cast<int>(height));
    }
    return m_xLabelFontHeight;
}

void CHMXChart::DrawXScale(Painter& painter)
{
    const int m = m_labels.GetSize();
    if (m == 0)
        return;
    const Layout& l = m_layout;
    const double w = l.plot.Width() / static_cast<double>(m);
    PainterState state(painter);
    painter.setFont(FontSpec{kSchrift, categoryFontHeight(), kNormal});
    painter.setBackground(std::nullopt);
    painter.setTextColour(Qt::black);
    for (int i = 0; i < m; i += m_labelStep) {
        const QString label = paintedText(m_labels.GetAt(i));
        if (m_vertical) {
            const Rect box{l.categoryLabels.left + pixel(i * w), l.categoryLabels.top,
                           l.categoryLabels.left + pixel((i + m_labelStep) * w), l.categoryLabels.bottom};
            const int align = (m_labelStep == 1 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
            painter.drawText(box.toQRect(), align, label);
        } else {
            const int h = l.plot.Height();
            const Rect box{l.valueLabels.left, l.valueLabels.bottom - h * (i + m_labelStep) / m,
                           l.valueLabels.right, l.valueLabels.bottom - h * i / m};
            painter.drawText(box.toQRect(), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                             label + QLatin1Char(' '));
        }
    }
    const CKVXString& caption = m_vertical ? m_categoryCaption : m_valueCaption;
    if (caption.m_str.empty())
        return;
    Rect box = l.categoryLabels;
    if (m_vertical) {
        // The caption stands under the labels' line. Where the band has no
        // room for a second line of the labels' height, it takes a smaller
        // font: at the band's foot in theirs it would be written over the
        // last labels.
        box.top = std::min(box.bottom, box.top + painter.lineHeight());
        SchriftPassend(painter, categoryFontHeight(), kNormal, box.Height(),
                       [&painter] { return painter.lineHeight(); });
    }
    painter.drawText(box.toQRect(), Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                     paintedText(caption));
}

namespace {

// The text shortened from its end, with an ellipsis, until it is no wider
// than the width in the painter's font.
QString gekuerzt(const Painter& painter, QString text, int breite)
{
    if (painter.textWidth(text) <= breite)
        return text;
    const QString ellipse(QChar(0x2026));
    while (!text.isEmpty() && painter.textWidth(text + ellipse) > breite)
        text.chop(1);
    return text.trimmed() + ellipse;
}

// A legend text that is too wide for its cell on two lines, broken at the
// blank nearest its middle, each line shortened if it is still too wide.
QString aufZweiZeilen(const Painter& painter, const QString& text, int breite)
{
    const qsizetype mitte = text.size() / 2;
    qsizetype bruch = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (bruch < 0 || std::abs(i - mitte) < std::abs(bruch - mitte)))
            bruch = i;
    if (bruch < 0)
        return gekuerzt(painter, text, breite);
    return gekuerzt(painter, text.left(bruch), breite) + QLatin1Char('\n') +
           gekuerzt(painter, text.mid(bruch + 1), breite);
}

// The width of the wider line of the text broken as aufZweiZeilen breaks it.
int breiteAufZweiZeilen(const Painter& painter, const QString& text)
{
    const qsizetype mitte = text.size() / 2;
    qsizetype bruch = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (bruch < 0 || std::abs(i - mitte) < std::abs(bruch - mitte)))
            bruch = i;
    if (bruch < 0)
        return painter.textWidth(text);
    return std::max(painter.textWidth(text.left(bruch)), painter.textWidth(text.mid(bruch + 1)));
}

} // namespace

void CHMXChart::DrawLegend(Painter& painter)
{
    if (!m_legend)
        return;
    const Rect& band = m_layout.legend;
    if (m_legendFontHeight < 1)
        m_legendFontHeight = static_cast<int>(band.Height() / 1.5);
    if (m_maxDataset < 1)
        return;
    PainterState state(painter);
    painter.setFont(FontSpec{kSchrift, m_legendFontHeight, kNormal});
    painter.setBackground(std::nullopt);
    const int cell = band.Width() / m_maxDataset;
    // Each text centred on one line in its cell. Where one is wider than its
    // cell (long names on a small chart), the texts would run into each
    // other: then every legend is drawn in a font that takes two lines in
    // the band, and a text too wide breaks onto its second line.
    const int breite = std::max(1, cell - 4);
    bool passt = true;
    for (int i = 0; m_legendBreaking && i < m_maxDataset; ++i)
        if (painter.textWidth(paintedText(m_datasets[static_cast<std::size_t>(i)].GetLegend())) > breite)
            passt = false;
    if (!passt) {
        int hoehe = std::max(1, std::min(m_legendFontHeight, band.Height() * 10 / 23));
        painter.setFont(FontSpec{kSchrift, hoehe, kNormal});
        // A line still wider than its cell makes the font smaller until every
        // line fits, rather than a legend losing its end; only below a
        // readable size is a line shortened.
        const auto breitesteZeile = [&painter, this] {
            int breitester = 0;
            for (int i = 0; i < m_maxDataset; ++i)
                breitester =
                    std::max(breitester,
                             breiteAufZweiZeilen(
                                 painter, paintedText(m_datasets[static_cast<std::size_t>(i)].GetLegend())));
            return breitester;
        };
        SchriftPassend(painter, hoehe, kNormal, breite, breitesteZeile);
    }
    for (int i = 0; i < m_maxDataset; ++i) {
        const CHMXDataset& d = m_datasets[static_cast<std::size_t>(i)];
        painter.setTextColour(toQColor(d.GetPenColor()));
        const Rect box{band.left + i * cell, band.top, band.left + (i + 1) * cell, band.bottom};
        const QString text = paintedText(d.GetLegend());
        if (passt || painter.textWidth(text) <= breite)
            painter.drawText(box.toQRect(), Qt::AlignCenter | Qt::TextSingleLine, text);
        else
            painter.drawText(box.toQRect(), Qt::AlignCenter, aufZweiZeilen(painter, text, breite));
    }
}

void CHMXChart::DrawDatasets(Painter& painter)
{
    // Dataset 0 last, so lower numbers lie on top.
    for (int n = kDatasets - 1; n >= 0; --n)
        DrawDataset(painter, n);
}

void CHMXChart::DrawDataset(Painter& painter, int n)
{
    const CHMXDataset& series = dataset(n, u"DrawDataset");
    switch (series.GetStyle()) {
    case CHMXDataset::kLinie:
        drawLineDataset(painter, series);
        break;
    case CHMXDataset::kBalken:
        drawBarDataset(painter, series, n);
        break;
    case CHMXDataset::kFlaeche:
        drawAreaDataset(painter, series);
        break;
    case CHMXDataset::kQuerbalken:
        drawHorizontalBarDataset(painter, series, n);
        break;
    default:
        break;
    }
}

namespace {

struct Punkt
{
    int index;
    double value;
};

std::vector<Punkt> validValues(const CHMXDataset& series)
{
    std::vector<Punkt> valid;
    for (int j = 0; j < series.GetSize(); ++j) {
        double value = 0;
        series.GetData(j, value);
        if (value != kHMXUngueltig)
            valid.push_back({j, value});
    }
    return valid;
}

} // namespace

void CHMXChart::drawLineDataset(Painter& painter, const CHMXDataset& series)
{
    const std::vector<Punkt> valid = validValues(series);
    if (valid.empty() || m_pointCount == 0)
        return;
    const Rect& plot = m_layout.plot;
    const double s = plot.Width() / static_cast<double>(m_pointCount);
    const int c = pixel(s / 2);
    std::vector<QPoint> points;
    for (const Punkt& p : valid)
        points.emplace_back(plot.left + c + pixel(p.index * s),
                            plot.bottom - pixel(plot.Height() * fraction(p.value)));

    PainterState state(painter);
    const QColor colour = toQColor(series.GetPenColor());
    painter.setPen(colour, series.GetDrawSize(), Qt::SolidLine);
    painter.setBrush(colour);
    for (std::size_t i = 1; i < points.size(); ++i)
        painter.drawLine(points[i - 1], points[i]);
    const int marker = series.GetMarker();
    if (marker == CHMXDataset::kKeinMarker)
        return;
    const int d = 2 * series.GetDrawSize();
    for (const QPoint& p : points) {
        const int x = p.x();
        const int y = p.y();
        switch (marker) {
        case CHMXDataset::kDreieck:
            painter.drawPolygon(QPolygon({QPoint(x, y - d), QPoint(x + d, y + d), QPoint(x - d, y + d)}));
            break;
        case CHMXDataset::kQuadrat:
            painter.drawPolygon(QPolygon(
                {QPoint(x - d, y - d), QPoint(x + d, y - d), QPoint(x + d, y + d), QPoint(x - d, y + d)}));
            break;
        case CHMXDataset::kKreis:
            painter.drawEllipse(Rect{x - d, y - d, x + d, y + d}.toQRect());
            break;
        case CHMXDataset::kRaute:
            painter.drawPolygon(
                QPolygon({QPoint(x, y - d), QPoint(x + d, y), QPoint(x, y + d), QPoint(x - d, y)}));
            break;
        default:
            ThrowFehler(kChartFehler, u"DrawDataset");
        }
    }
}

namespace {

// Where the bars of one dataset stand in their slot: the centre offset from
// the slot's start and the half width. halfSlot is half the slot in pixels.
struct BalkenLage
{
    int offset;
    int halfWidth;
};

BalkenLage barPlacement(double halfSlot, int drawSize, bool overlap, int barDatasets, int rank, int n)
{
    int b = static_cast<int>(drawSize / 10.0 * halfSlot);
    if (overlap)
        return {static_cast<int>(halfSlot), b};
    const int g = static_cast<int>(halfSlot / (barDatasets + 1));
    if (b >= g)
        return {2 * g * (n + 1), g};
    // Narrower than its share: the bar stands at the centre of its share,
    // counted among the bar datasets, so the group stays inside the slot in
    // dataset order.
    return {2 * g * (rank + 1), b};
}

} // namespace

void CHMXChart::drawBarDataset(Painter& painter, const CHMXDataset& series, int n)
{
    const std::vector<Punkt> valid = validValues(series);
    if (valid.empty() || m_pointCount == 0)
        return;
    const Rect& plot = m_layout.plot;
    const double s = plot.Width() / static_cast<double>(m_pointCount);
    int rank = 0;
    for (int i = 0; i < n; ++i)
        rank += m_datasets[static_cast<std::size_t>(i)].GetStyle() == CHMXDataset::kBalken ? 1 : 0;
    const BalkenLage lage =
        barPlacement(s / 2, series.GetDrawSize(), m_overlapBars, CountBarDatasets(), rank, n);

    PainterState state(painter);
    const QColor colour = toQColor(series.GetPenColor());
    painter.setPen(colour, 1, Qt::SolidLine);
    painter.setBrush(colour);
    const bool labels = series.GetMarker() == CHMXDataset::kQuadrat;
    if (labels) {
        painter.setFont(FontSpec{kSchrift, m_yLabelFontHeight < 1 ? 13 : m_yLabelFontHeight, kNormal});
        painter.setBackground(std::nullopt);
        painter.setTextColour(Qt::black);
    }
    for (const Punkt& p : valid) {
        const double base = p.value > 0 ? std::max(m_min, 0.0) : std::min(m_max, 0.0);
        const int x = plot.left + lage.offset + pixel(p.index * s);
        const int yValue = plot.bottom - pixel(plot.Height() * fraction(p.value));
        const int yBase = plot.bottom - pixel(plot.Height() * fraction(base));
        Rect bar{x - lage.halfWidth, std::min(yValue, yBase), x + lage.halfWidth, std::max(yValue, yBase)};
        if (bar.left == bar.right)
            ++bar.right;
        painter.drawRectangle(bar.toQRect());
        if (labels) {
            const Rect box = p.value > 0 ? Rect{bar.left - 10, bar.top - 20, bar.right + 10, bar.top}
                                         : Rect{bar.left - 10, bar.bottom, bar.right + 10, bar.bottom + 20};
            painter.drawText(box.toQRect(), Qt::AlignCenter | Qt::TextSingleLine,
                             formatted(kFormatGanz, p.value));
        }
    }
}

void CHMXChart::drawHorizontalBarDataset(Painter& painter, const CHMXDataset& series, int n)
{
    const std::vector<Punkt> valid = validValues(series);
    if (valid.empty() || m_pointCount == 0)
        return;
    const Rect& plot = m_layout.plot;
    const double s = plot.Height() / static_cast<double>(m_pointCount);
    int rank = 0;
    for (int i = 0; i < n; ++i)
        rank += m_datasets[static_cast<std::size_t>(i)].GetStyle() == CHMXDataset::kQuerbalken ? 1 : 0;
    const BalkenLage lage =
        barPlacement(s / 2, series.GetDrawSize(), m_overlapBars, CountHBarDatasets(), rank, n);
    const double scale = plot.Height() != 0 ? plot.Width() / static_cast<double>(plot.Height()) : 0.0;

    PainterState state(painter);
    const QColor colour = toQColor(series.GetPenColor());
    painter.setPen(colour, 1, Qt::SolidLine);
    painter.setBrush(colour);
    const bool labels = series.GetMarker() == CHMXDataset::kQuadrat;
    if (labels) {
        painter.setFont(FontSpec{kSchrift, categoryFontHeight(), kNormal});
        painter.setBackground(std::nullopt);
        painter.setTextColour(Qt::black);
    }
    for (const Punkt& p : valid) {
        const double base = p.value > 0 ? std::max(m_min, 0.0) : std::min(m_max, 0.0);
        // Heights along the value axis measured as on a vertical chart, then
        // turned: category 0 lies at the bottom.
        const int tValue = pixel(plot.Height() * fraction(p.value));
        const int tBase = pixel(plot.Height() * fraction(base));
        const int xValue = plot.left + 1 + pixel(tValue * scale);
        const int xBase = plot.left + 1 + pixel(tBase * scale);
        const int centre = lage.offset + pixel(p.index * s);
        Rect bar{std::min(xValue, xBase), plot.bottom - (centre + lage.halfWidth), std::max(xValue, xBase),
                 plot.bottom - (centre - lage.halfWidth)};
        if (bar.top == bar.bottom)
            ++bar.bottom;
        painter.drawRectangle(bar.toQRect());
        if (labels) {
            const QString text = formatted(kFormatGanz, p.value);
            if (p.value > 0)
                painter.drawText(Rect{bar.right + 5, bar.top - 10, bar.right + 85, bar.bottom + 10}.toQRect(),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            else
                painter.drawText(Rect{bar.left - 85, bar.top - 10, bar.left - 5, bar.bottom + 10}.toQRect(),
                                 Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
}

void CHMXChart::drawAreaDataset(Painter& painter, const CHMXDataset& series)
{
    const std::vector<Punkt> valid = validValues(series);
    if (valid.empty() || m_pointCount == 0)
        return;
    const Rect& plot = m_layout.plot;
    const double s = plot.Width() / static_cast<double>(m_pointCount);
    const int c = pixel(s / 2);
    const double base = m_max < 0 ? std::min(m_max, 0.0) : std::max(m_min, 0.0);
    const int yBase = plot.bottom - pixel(plot.Height() * fraction(base));
    QPolygon polygon;
    polygon << QPoint(plot.left + c + pixel(valid.front().index * s), yBase);
    for (const Punkt& p : valid)
        polygon << QPoint(plot.left + c + pixel(p.index * s),
                          plot.bottom - pixel(plot.Height() * fraction(p.value)));
    polygon << QPoint(plot.left + c + pixel(valid.back().index * s), yBase);

    PainterState state(painter);
    const QColor colour = toQColor(series.GetPenColor());
    painter.setPen(colour, 1, Qt::SolidLine);
    painter.setBrush(colour);
    painter.drawPolygon(polygon);
}
