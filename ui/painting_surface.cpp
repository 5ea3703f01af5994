// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/painting_surface.h"

#include "platform/os/user_exception.h"
#include "ui/checked_file.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLayout>
#include <QPainter>

#include <algorithm>

namespace ui {

namespace {

// Qt's weights run 100 to 900 like the Windows ones.
QFont toQFont(const FontSpec& spec)
{
    QFont font(spec.family);
    // A zero or negative height becomes 1 pixel.
    font.setPixelSize(std::max(1, spec.pixelHeight));
    // A weight of 50 becomes 100, and one of 1000 becomes 900.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight, 100, 900)));
    return font;
}

} // namespace

QtPainter::QtPainter(QPainter& painter, const QFont& initialFont) : m_painter(painter)
{
    m_state.font = initialFont;
    m_painter.setFont(initialFont);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackgroundMode(Qt::TransparentMode);
}

void QtPainter::setPen(QColor colour, int widthPx, Qt::PenStyle style)
{
    // The setters only store into m_state. Each draw call applies that state to the QPainter, so
    // save and restore work on m_state without QPainter's own stack.
    m_state.penColour = colour;
    // The width is at least 1 pixel here. RecordingPainter stores the width as given.
    m_state.penWidth = std::max(1, widthPx);
    m_state.penStyle = style;
}

void QtPainter::setBrush(std::optional<QColor> fill)
{
    m_state.brush = fill;
}

void QtPainter::setFont(const FontSpec& font)
{
    m_state.font = toQFont(font);
}

void QtPainter::setTextColour(QColor colour)
{
    m_state.textColour = colour;
}

void QtPainter::setBackground(std::optional<QColor> background)
{
    m_state.background = background;
}

void QtPainter::applyShapePen()
{
    QPen pen(m_state.penColour, m_state.penWidth, m_state.penStyle);
    // With flat caps a line ends exactly at its end points. Qt's default square cap would extend
    // it by half the pen width.
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.setBrush(m_state.brush ? QBrush(*m_state.brush) : QBrush(Qt::NoBrush));
    // The opaque mode fills the gaps of a dashed pen with the background colour. Transparent mode
    // leaves them unpainted.
    if (m_state.background) {
        m_painter.setBackgroundMode(Qt::OpaqueMode);
        m_painter.setBackground(QBrush(*m_state.background));
    } else {
        m_painter.setBackgroundMode(Qt::TransparentMode);
    }
}

void QtPainter::drawLine(QPoint from, QPoint to)
{
    applyShapePen();
    m_painter.drawLine(from, to);
}

void QtPainter::drawRectangle(const QRect& box)
{
    applyShapePen();
    // QPainter frames one pixel beyond the right and bottom edge of the
    // rectangle it is given; the rectangle here covers exactly its size.
    m_painter.drawRect(box.adjusted(0, 0, -1, -1));
}

void QtPainter::drawPolygon(const QPolygon& points)
{
    applyShapePen();
    m_painter.drawPolygon(points);
}

void QtPainter::drawEllipse(const QRect& box)
{
    applyShapePen();
    // The same one-pixel trim as drawRectangle: a 10×10 box gives an ellipse that spans pixels 0
    // to 9.
    m_painter.drawEllipse(box.adjusted(0, 0, -1, -1));
}

void QtPainter::drawText(const QRect& box, int flags, const QString& text)
{
    // The font and text colour are applied here because the shape calls replace the QPainter's pen
    // with their own.
    m_painter.setFont(m_state.font);
    m_painter.setPen(m_state.textColour);
    if (m_state.background) {
        // The background fills only the text's own box, as behind a line of
        // text in a window.
        const QRect bounds = m_painter.boundingRect(box, flags, text);
        // Clipped to the box, so that text running past it gets no background outside it.
        m_painter.fillRect(bounds.intersected(box), *m_state.background);
    }
    // The background is already filled. The transparent mode keeps drawText from filling it a
    // second time.
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.drawText(box, flags, text);
}

int QtPainter::textWidth(const QString& text) const
{
    // Each line is measured on its own, and the widest one counts.
    const QFontMetrics metrics(m_state.font);
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int QtPainter::lineHeight() const
{
    return QFontMetrics(m_state.font).height();
}

void QtPainter::save()
{
    // A restore with an empty stack leaves the state as it is.
    m_saved.push_back(m_state);
}

void QtPainter::restore()
{
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

RecordingPainter::RecordingPainter(int characterWidthPx) : m_characterWidthPx(characterWidthPx)
{
    // The recorded defaults are a black pen and black text in a 13-pixel, weight-400 font.
    m_state.penColour = Qt::black;
    m_state.textColour = Qt::black;
    m_state.font = FontSpec{QStringLiteral("default"), 13, 400};
}

void RecordingPainter::setPen(QColor colour, int widthPx, Qt::PenStyle style)
{
    m_state.penColour = colour;
    m_state.penWidth = widthPx;
    m_state.penStyle = style;
}

void RecordingPainter::setBrush(std::optional<QColor> fill)
{
    m_state.brush = fill;
}

void RecordingPainter::setFont(const FontSpec& font)
{
    m_state.font = font;
}

void RecordingPainter::setTextColour(QColor colour)
{
    m_state.textColour = colour;
}

void RecordingPainter::setBackground(std::optional<QColor> background)
{
    m_state.background = background;
}

RecordingPainter::Item RecordingPainter::current(Kind kind) const
{
    // Each item takes the current drawing state. The geometry and text left from earlier calls are
    // cleared, so the caller sets only its own.
    Item item = m_state;
    item.kind = kind;
    item.points.clear();
    item.box = QRect();
    item.text.clear();
    item.flags = 0;
    return item;
}

void RecordingPainter::drawLine(QPoint from, QPoint to)
{
    Item item = current(Kind::Line);
    item.points << from << to;
    m_items.push_back(item);
}

void RecordingPainter::drawRectangle(const QRect& box)
{
    Item item = current(Kind::Rectangle);
    item.box = box;
    m_items.push_back(item);
}

void RecordingPainter::drawPolygon(const QPolygon& points)
{
    Item item = current(Kind::Polygon);
    item.points = points;
    m_items.push_back(item);
}

void RecordingPainter::drawEllipse(const QRect& box)
{
    Item item = current(Kind::Ellipse);
    item.box = box;
    m_items.push_back(item);
}

void RecordingPainter::drawText(const QRect& box, int flags, const QString& text)
{
    Item item = current(Kind::Text);
    item.box = box;
    item.flags = flags;
    item.text = text;
    m_items.push_back(item);
}

int RecordingPainter::textWidth(const QString& text) const
{
    qsizetype widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, line.size());
    // Every character counts as the same width. "ab\ncde" at 7 pixels gives 3 × 7 = 21.
    return static_cast<int>(widest) * m_characterWidthPx;
}

// A line of the common sans-serif fonts takes about a fifth more than the
// pixel height of their letters.
int RecordingPainter::lineHeight() const
{
    // (h + 4) / 5 rounds the fifth up: a height of 13 gives 13 + 3 = 16.
    return m_state.font.pixelHeight + (m_state.font.pixelHeight + 4) / 5;
}

void RecordingPainter::save()
{
    m_saved.push_back(m_state);
}

void RecordingPainter::restore()
{
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

std::vector<RecordingPainter::Item> RecordingPainter::itemsOf(Kind kind) const
{
    std::vector<Item> found;
    // Items come out in the order they were drawn.
    std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(found),
                 [kind](const Item& item) { return item.kind == kind; });
    return found;
}

std::vector<RecordingPainter::Item> RecordingPainter::textsEqual(const QString& text) const
{
    std::vector<Item> found;
    std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(found),
                 [&text](const Item& item) { return item.kind == Kind::Text && item.text == text; });
    return found;
}

PaintingSurface::PaintingSurface(QWidget* parent) : QWidget(parent) {}

void PaintingSurface::paintOn(Painter& painter)
{
    // Draws with the widget's current size on whatever Painter is given, as paintEvent and
    // renderImage do.
    draw(painter, size());
}

QImage PaintingSurface::renderImage()
{
    // An empty widget still gets a 1×1 image. The image is filled white because the RGB32 pixels
    // start uninitialised.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qpainter(&image);
    QtPainter painter(qpainter, font());
    draw(painter, size());
    return image;
}

bool PaintingSurface::savePicture(const QString& path, QString* error,
                                  temporary_files::ReplacementGroup* group)
{
    const QImage image = renderImage();
    // Only a "bmp" suffix, in any case, writes BMP. Every other suffix, and none at all, writes
    // PNG data.
    const bool bmp = QFileInfo(path).suffix().compare(QStringLiteral("bmp"), Qt::CaseInsensitive) == 0;
    return saveImageReplacing(image, std::filesystem::path(path.toStdU16String()), bmp ? "bmp" : "png", error,
                              group);
}

void PaintingSurface::copyToClipboard()
{
    QGuiApplication::clipboard()->setImage(renderImage());
}

void PaintingSurface::replacePlaceholder(QWidget* placeholder)
{
    if (!placeholder)
        return;
    QWidget* parent = placeholder->parentWidget();
    // The geometry is copied for a parent without a layout. Where a layout exists, it takes over
    // the placeholder's place below.
    setParent(parent);
    setGeometry(placeholder->geometry());
    if (parent && parent->layout())
        delete parent->layout()->replaceWidget(placeholder, this, Qt::FindChildrenRecursively);
    placeholder->hide();
    // Needed because setParent leaves a widget hidden.
    show();
}

void PaintingSurface::paintEvent(QPaintEvent*)
{
    QPainter qpainter(this);
    QtPainter painter(qpainter, font());
    try {
        // Only UserException is caught. Any other exception leaves paintEvent.
        draw(painter, size());
    } catch (const platform::UserException&) {
        // Already shown to the user; the window stays as far as it was drawn.
    }
}

} // namespace ui
