// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace temporary_files {
class ReplacementGroup;
}

namespace ui {

// A font by family, pixel height and weight (400 regular, 600 semi-bold, 700
// bold, the weights the callers give in the Windows scale).
struct FontSpec
{
    QString family;
    int pixelHeight = 13;
    int weight = 400;
    bool operator==(const FontSpec&) const = default;
};

// The drawing calls a chart makes, in pixels with the origin top-left. A
// rectangle covers its left and top edge but not its right and bottom one,
// so its pixel size is its width by its height. Lines are drawn with the pen;
// rectangles, polygons and ellipses are framed with the pen and filled with
// the brush; text with the font in the text colour. The background, when set,
// fills the box behind a text and the gaps of a dotted or dashed pen; unset,
// both stay transparent.
class Painter
{
public:
    virtual ~Painter() = default;

    virtual void setPen(QColor colour, int widthPx = 1, Qt::PenStyle style = Qt::SolidLine) = 0;
    // No fill: shapes are only framed.
    virtual void setBrush(std::optional<QColor> fill) = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual void setTextColour(QColor colour) = 0;
    virtual void setBackground(std::optional<QColor> background) = 0;

    virtual void drawLine(QPoint from, QPoint to) = 0;
    virtual void drawRectangle(const QRect& box) = 0;
    virtual void drawPolygon(const QPolygon& points) = 0;
    virtual void drawEllipse(const QRect& box) = 0;
    // flags: Qt::Alignment and Qt::TextFlag values; "\n" breaks a line unless
    // Qt::TextSingleLine is given.
    virtual void drawText(const QRect& box, int flags, const QString& text) = 0;

    // The width in pixels of the text in the current font (the widest line).
    virtual int textWidth(const QString& text) const = 0;
    // The height in pixels of one line of text in the current font.
    virtual int lineHeight() const = 0;

    // Pen, brush, font, text colour and background are kept and given back,
    // so that a drawing step leaves the painter as it found it.
    virtual void save() = 0;
    virtual void restore() = 0;
};

// Saves the painter's settings for a scope.
class PainterState
{
public:
    explicit PainterState(Painter& painter) : m_painter(painter) { m_painter.save(); }
    ~PainterState() { m_painter.restore(); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    Painter& m_painter;
};

// The painter on a QPainter: a window, an image, a printer. It starts with a
// black one-pixel pen, no brush, black text, a transparent background and the
// font given (for a window: the window's font).
class QtPainter : public Painter
{
public:
    QtPainter(QPainter& painter, const QFont& initialFont);

    void setPen(QColor colour, int widthPx, Qt::PenStyle style) override;
    void setBrush(std::optional<QColor> fill) override;
    void setFont(const FontSpec& font) override;
    void setTextColour(QColor colour) override;
    void setBackground(std::optional<QColor> background) override;
    void drawLine(QPoint from, QPoint to) override;
    void drawRectangle(const QRect& box) override;
    void drawPolygon(const QPolygon& points) override;
    void drawEllipse(const QRect& box) override;
    void drawText(const QRect& box, int flags, const QString& text) override;
    int textWidth(const QString& text) const override;
    int lineHeight() const override;
    void save() override;
    void restore() override;

private:
    struct State
    {
        QColor penColour = Qt::black;
        int penWidth = 1;
        Qt::PenStyle penStyle = Qt::SolidLine;
        std::optional<QColor> brush;
        QFont font;
        QColor textColour = Qt::black;
        std::optional<QColor> background;
    };
    void applyShapePen();

    QPainter& m_painter;
    State m_state;
    std::vector<State> m_saved;
};

// A painter that draws nothing but records every call, so that a test can
// check positions, texts and colours without looking at pixels. Text widths
// are a fixed number of pixels per character (the widest line counts) and a
// line is its font's pixel height and a fifth, so that layouts can be worked
// out by hand.
class RecordingPainter : public Painter
{
public:
    enum class Kind
    {
        Line,
        Rectangle,
        Polygon,
        Ellipse,
        Text
    };
    // One drawing call with the settings in force when it was made.
    struct Item
    {
        Kind kind = Kind::Line;
        QPolygon points; // the line's two ends, the polygon's corners
        QRect box;       // rectangle, ellipse, text box
        QString text;
        int flags = 0;
        QColor penColour;
        int penWidth = 1;
        Qt::PenStyle penStyle = Qt::SolidLine;
        std::optional<QColor> brush;
        FontSpec font;
        QColor textColour;
        std::optional<QColor> background;
    };

    explicit RecordingPainter(int characterWidthPx = 6);

    void setPen(QColor colour, int widthPx, Qt::PenStyle style) override;
    void setBrush(std::optional<QColor> fill) override;
    void setFont(const FontSpec& font) override;
    void setTextColour(QColor colour) override;
    void setBackground(std::optional<QColor> background) override;
    void drawLine(QPoint from, QPoint to) override;
    void drawRectangle(const QRect& box) override;
    void drawPolygon(const QPolygon& points) override;
    void drawEllipse(const QRect& box) override;
    void drawText(const QRect& box, int flags, const QString& text) override;
    int textWidth(const QString& text) const override;
    int lineHeight() const override;
    void save() override;
    void restore() override;

    const std::vector<Item>& items() const { return m_items; }
    // The calls of one kind, in the order they were made.
    std::vector<Item> itemsOf(Kind kind) const;
    // The text calls whose text is exactly this.
    std::vector<Item> textsEqual(const QString& text) const;
    void clear() { m_items.clear(); }

private:
    Item current(Kind kind) const;

    int m_characterWidthPx;
    Item m_state;
    std::vector<Item> m_saved;
    std::vector<Item> m_items;
};

// A window that something draws itself on. It paints on every paint event,
// renders the same drawing off-screen at its own size, saves that as a
// picture file and puts it on the clipboard. Subclasses implement draw().
class PaintingSurface : public QWidget
{
    Q_OBJECT

public:
    explicit PaintingSurface(QWidget* parent = nullptr);

    // Draws onto any painter as at the window's current size.
    void paintOn(Painter& painter);
    // The drawing at the window's size, white where nothing was drawn.
    QImage renderImage();
    // Writes renderImage() to the file: BMP when the name ends in ".bmp"
    // (any case), PNG otherwise. A picture that was there stays as it was
    // unless the new one is written whole (see saveImageReplacing). False
    // with the file and the reason when it cannot be written. With a group,
    // the picture waits there for the group's other files (see
    // saveImageReplacing).
    bool savePicture(const QString& path, QString* error = nullptr,
                     temporary_files::ReplacementGroup* group = nullptr);
    // Puts renderImage() on the clipboard as an image.
    void copyToClipboard();

    // Takes the place of a placeholder control of a dialog template: the same
    // parent, geometry and place in the layout; the placeholder is hidden.
    void replacePlaceholder(QWidget* placeholder);

protected:
    // Draws everything for a window of the size. An error that the drawing
    // raises (platform::UserException) has already been shown: a paint event
    // stops there, renderImage() and savePicture() pass it on.
    virtual void draw(Painter& painter, QSize size) = 0;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
