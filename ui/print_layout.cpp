// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {

// Qt's own paging of a document is not used: it moves each line that would
// cross a page's end down on its own, so a table row's cells part over two
// pages, and it has no rule that keeps a heading with what it heads. Nor is
// the document's format changed to push a heading down: Qt lays a document
// out lazily, and a paragraph whose format changes while the paragraphs
// after it are not laid out yet leaves those without lines, so that they
// print as nothing and only the tables after them remain. The document is
// laid out as one long page instead, and the pages are cut from it between
// the pieces that must stay whole.

// A stretch of the long page that no page's end may cut: a line of a
// paragraph (a picture is a line of its own) or a row of a table with its
// borders.
struct Piece
{
    qreal top = 0;
    qreal bottom = 0;
    // A line of a heading: the page must not end after it.
    bool keepWithNext = false;
    bool breakBefore = false;
    bool breakAfter = false;
    // The paragraph of a line and the line's number in it; no paragraph
    // for a table row.
    QTextBlock block;
    int line = -1;
    // The rest of a piece taller than a page, whose top went on the page
    // before.
    bool rest = false;
};

// How far inside a page's stretch Qt is asked to draw, in device units: a
// line that ends where the next page's first line begins is drawn on one
// page only.
constexpr qreal kEdge = 0.5;

// The document's own lengths (paddings, margins) are in the units of the
// screen, which the layout scales to the device as Qt does.
qreal deviceScale(const QPaintDevice& device)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96.0;
    return device.logicalDpiY() / dpi;
}

// An empty paragraph draws nothing (Qt hides those before and after a
// table inside the table's border), unless it is a rule or has a
// background.
bool drawsSomething(const QTextBlock& block)
{
    if (!block.isVisible())
        return false;
    if (block.length() > 1)
        return true;
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) ||
           format.hasProperty(QTextFormat::BackgroundBrush);
}

class PieceCollector
{
public:
    PieceCollector(QTextDocument& document, qreal scale) : m_layout(document.documentLayout()), m_scale(scale)
    {}

    void collectFlow(QTextFrame::iterator it)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* frame = it.currentFrame()) {
                // A floating frame stands beside the flow; the report's
                // templates have none.
                if (frame->frameFormat().position() != QTextFrameFormat::InFlow)
                    continue;
                if (auto* table = qobject_cast<QTextTable*>(frame))
                    collectTable(*table);
                else
                    collectFlow(frame->begin());
            } else {
                collectLines(it.currentBlock());
            }
        }
    }

    std::vector<Piece> pieces;

private:
    void add(Piece piece)
    {
        piece.breakBefore = piece.breakBefore || m_breakPending;
        m_breakPending = false;
        pieces.push_back(piece);
    }

    void collectLines(const QTextBlock& block)
    {
        const QTextBlockFormat format = block.blockFormat();
        if (!drawsSomething(block)) {
            // An empty paragraph that asks for a page break still gets it.
            m_breakPending = m_breakPending ||
                             (format.pageBreakPolicy() &
                              (QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter));
            return;
        }
        const QTextLayout* text = block.layout();
        const qreal top = m_layout->blockBoundingRect(block).top();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            Piece piece;
            piece.top = top + line.y();
            piece.bottom = piece.top + line.height();
            piece.keepWithNext = format.headingLevel() > 0;
            piece.breakBefore = i == 0 && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
            piece.breakAfter =
                i == text->lineCount() - 1 && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);
            piece.block = block;
            piece.line = i;
            add(piece);
        }
    }

    // The top and bottom of what the cell's content draws, widened to
    // the extent found so far.
    void widenToContent(QTextFrame::iterator it, qreal& top, qreal& bottom) const
    {
        for (; !it.atEnd(); ++it) {
            QRectF rect;
            if (QTextFrame* frame = it.currentFrame())
                rect = m_layout->frameBoundingRect(frame);
            else if (it.currentBlock().isVisible())
                rect = m_layout->blockBoundingRect(it.currentBlock());
            else
                continue;
            top = std::min(top, rect.top());
            bottom = std::max(bottom, rect.bottom());
        }
    }

    // Each row is a piece from the border above it to the border below it,
    // so that a page that ends or begins between two rows shows the border
    // between them. Rows that a cell spans are one piece.
    void collectTable(QTextTable& table)
    {
        const QTextTableFormat format = table.format();
        QRectF frame = m_layout->frameBoundingRect(&table);
        frame.adjust(0, format.topMargin() * m_scale, 0, -format.bottomMargin() * m_scale);

        struct RowGroup
        {
            int lastRow = 0;
            // The inner edges of the borders above and below the group:
            // the top and bottom of its cells.
            qreal top = std::numeric_limits<qreal>::max();
            qreal bottom = std::numeric_limits<qreal>::lowest();
        };
        std::vector<RowGroup> groups;
        for (int row = 0; row < table.rows(); ++row) {
            if (groups.empty() || row > groups.back().lastRow)
                groups.push_back(RowGroup{row});
            RowGroup& group = groups.back();
            for (int column = 0; column < table.columns(); ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                if (cell.row() != row || cell.column() != column)
                    continue;
                group.lastRow = std::max(group.lastRow, row + cell.rowSpan() - 1);
                qreal top = std::numeric_limits<qreal>::max();
                qreal bottom = std::numeric_limits<qreal>::lowest();
                widenToContent(cell.begin(), top, bottom);
                if (top > bottom)
                    continue;
                const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                group.top = std::min(group.top, top - cellFormat.topPadding() * m_scale);
                group.bottom = std::max(group.bottom, bottom + cellFormat.bottomPadding() * m_scale);
            }
        }
        // A group that draws nothing goes with the one before it.
        std::vector<RowGroup> drawn;
        for (const RowGroup& group : groups) {
            if (group.top <= group.bottom)
                drawn.push_back(group);
        }
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            Piece piece;
            piece.top = i == 0 ? frame.top() : drawn[i - 1].bottom;
            piece.bottom = i + 1 == drawn.size() ? frame.bottom() : drawn[i + 1].top;
            piece.breakBefore = i == 0 && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
            piece.breakAfter =
                i + 1 == drawn.size() && (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter);
            add(piece);
        }
    }

    QAbstractTextDocumentLayout* m_layout;
    qreal m_scale;
    bool m_breakPending = false;
};

// Fills each page with as many whole pieces as it holds, then takes back a
// heading that would end it.
std::vector<PrintedPage> breakIntoPages(std::vector<Piece> pieces, qreal height)
{
    std::vector<PrintedPage> pages;
    // Each round below either takes a piece or moves on by a page's height:
    // with no height it would never end.
    if (!(height > 0))
        return pages;
    const auto forcedBreakAfter = [&](std::size_t i) {
        return pieces[i].breakAfter || pieces[i + 1].breakBefore;
    };
    std::size_t first = 0;
    while (first < pieces.size()) {
        Piece& start = pieces[first];
        PrintedPage page;
        page.top = start.top;
        page.bottom = start.top + height;
        if (start.block.isValid() && (start.line > 0 || start.rest))
            page.continued = start.block;
        if (start.bottom - start.top > height) {
            // Taller than a page: as much as the page holds, the rest on
            // the next.
            start.top = page.bottom;
            start.rest = true;
            pages.push_back(page);
            continue;
        }
        std::size_t last = first;
        while (last + 1 < pieces.size() && !forcedBreakAfter(last) &&
               pieces[last + 1].bottom - page.top <= height)
            ++last;
        const bool more = last + 1 < pieces.size() && !forcedBreakAfter(last);
        if (more && pieces[last + 1].bottom - pieces[last + 1].top > height &&
            pieces[last + 1].top < page.bottom) {
            // What follows is taller than any page: it begins on this one.
            pieces[last + 1].top = page.bottom;
            pieces[last + 1].rest = true;
            pages.push_back(page);
            first = last + 1;
            continue;
        }
        if (more) {
            std::size_t end = last;
            while (end > first && pieces[end].keepWithNext)
                --end;
            // A page that holds nothing but headings keeps them: what they
            // head does not fit beside them on any page.
            if (!pieces[end].keepWithNext)
                last = end;
        }
        page.bottom = page.top;
        for (std::size_t i = first; i <= last; ++i)
            page.bottom = std::max(page.bottom, pieces[i].bottom);
        pages.push_back(page);
        first = last + 1;
    }
    return pages;
}

// The size at which Qt draws the picture, in the document's units (the
// screen's pixels): the size the report gives it, else its own, the one
// side given taking the other in proportion. Empty when it has no picture.
QSizeF pictureSize(QTextDocument& document, const QTextImageFormat& format)
{
    const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight);
    if (hasWidth && hasHeight)
        return QSizeF(format.width(), format.height());
    const QSizeF own = documentImage(document, format.name()).deviceIndependentSize();
    if (own.isEmpty())
        return QSizeF();
    if (hasWidth)
        return QSizeF(format.width(), format.width() * own.height() / own.width());
    if (hasHeight)
        return QSizeF(format.height() * own.width() / own.height(), format.height());
    return own;
}

// A picture wider than the text would run past the sheet's edge and be cut
// there: it is made as wide as the text, its height in proportion. width in
// the document's units.
void fitPicturesToWidth(QTextDocument& document, qreal width)
{
    struct Fit
    {
        int position = 0;
        int length = 0;
        QTextImageFormat format;
    };
    // Changed once all are found: a changed format merges and splits the
    // fragments being walked.
    std::vector<Fit> fits;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QSizeF size = pictureSize(document, format);
            if (size.isEmpty() || size.width() <= width)
                continue;
            format.setWidth(width);
            format.setHeight(size.height() * width / size.width());
            fits.push_back(Fit{fragment.position(), fragment.length(), format});
        }
    }
    for (const Fit& fit : fits) {
        QTextCursor cursor(&document);
        cursor.setPosition(fit.position);
        cursor.setPosition(fit.position + fit.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(fit.format);
    }
}

// The height of the tallest line of the laid-out document that holds text.
// A line that holds a picture is not counted: a picture taller than a page
// runs on over the next.
qreal tallestTextLine(QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    qreal tallest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        // Lays the paragraph out, if Qt has not yet.
        layout->blockBoundingRect(block);
        const QString text = block.text();
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const QStringView part = QStringView(text).mid(line.textStart(), line.textLength());
            if (part.contains(QChar::ObjectReplacementCharacter))
                continue;
            if (std::any_of(part.begin(), part.end(), [](QChar c) { return !c.isSpace(); }))
                tallest = std::max(tallest, line.height());
        }
    }
    return tallest;
}

} // namespace

QImage documentImage(QTextDocument& document, const QString& name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    QImage image = resource.value<QImage>();
    if (image.isNull() && resource.userType() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    if (image.isNull() && resource.userType() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    return image;
}

QRectF printedBody(const QPagedPaintDevice& device)
{
    const qreal marginX = 2 / 2.54 * device.logicalDpiX();
    const qreal marginY = 2 / 2.54 * device.logicalDpiY();
    return QRectF(marginX, marginY, device.width() - 2 * marginX, device.height() - 2 * marginY);
}

std::optional<std::vector<PrintedPage>> layOutPages(QTextDocument& document, QPagedPaintDevice& device)
{
    const QRectF body = printedBody(device);
    if (!(body.width() > 0))
        return std::nullopt;
    const qreal scale = deviceScale(device);
    // Whole screen pixels: Qt rounds a picture's width, which must not
    // round it past the text's.
    fitPicturesToWidth(document, std::floor(body.width() / scale));
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    document.setTextWidth(body.width());
    // A line lower than the body would be cut, and cut again on every page
    // after it.
    const qreal line =
        std::max(tallestTextLine(document), QFontMetricsF(document.defaultFont(), &device).height());
    if (body.height() < line)
        return std::nullopt;
    PieceCollector collector(document, scale);
    collector.collectFlow(document.rootFrame()->begin());
    std::vector<PrintedPage> pages = breakIntoPages(std::move(collector.pieces), body.height());
    // A document without content is one empty page.
    if (pages.empty())
        pages.push_back(PrintedPage{0, body.height(), QTextBlock()});
    return pages;
}

void drawPage(QPainter& painter, QTextDocument& document, const PrintedPage& page, const QRectF& body)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    painter.save();
    painter.translate(body.left(), body.top() - page.top);
    // The whole width of the sheet: what is wider than the text is not cut.
    const QRectF sheet(-body.left(), page.top, body.width() + 2 * body.left(), page.bottom - page.top);
    painter.setClipRect(sheet);
    painter.setPen(Qt::black);
    // Qt draws a paragraph's line above the area it is asked for too (only
    // the clip hides it, but its text would stand in the PDF twice): the
    // paragraph that goes on from the page before is drawn here line by
    // line, and the document's layout from below it.
    QRectF rest = sheet.adjusted(0, kEdge, 0, -kEdge);
    if (page.continued.isValid()) {
        const QRectF paragraph = layout->blockBoundingRect(page.continued);
        const QTextLayout* text = page.continued.layout();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const qreal top = paragraph.top() + line.y();
            if (top + line.height() > rest.top() && top < rest.bottom())
                line.draw(&painter, paragraph.topLeft());
        }
        rest.setTop(std::max(rest.top(), paragraph.bottom() + kEdge));
    }
    if (rest.height() > 0) {
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = rest;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
    }
    painter.restore();
}

} // namespace ui
