// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_document_handler.h"

#include "platform/os/desktop.h"
#include "ui/modal.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <system_error>

namespace ui {

namespace {

QString toQ(const std::filesystem::path& path)
{
    return qtext(path.u16string());
}

} // namespace

platform::StartResult QtDocumentHandler::open(const std::filesystem::path& document)
{
    // Asked first: Qt reports a document as shown once it has started
    // xdg-open, which then finds nothing to show it with and ends unheard.
    const std::filesystem::path program = platform::programToShowDocument(document);
    if (program.empty())
        return platform::StartResult::NoProgram;
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(toQ(document))))
        return platform::StartResult::Started;
    // Qt knows fewer browsers than the desktop: the program found is started.
    return platform::startProgram(program, {document.string()});
}

platform::StartResult QtDocumentHandler::print(const std::filesystem::path& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(toQ(document.stem()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Printed to a file, the document goes beside itself under its own name
    // (Qt would offer the home folder). Naming the file makes PDF the
    // output; a printer, where there is one, stays the first offer.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(document, error);
    if (!error) {
        printer.setOutputFileName(toQ(absolute.parent_path() / absolute.stem()) + QStringLiteral(".pdf"));
        printer.setOutputFormat(QPrinter::NativeFormat);
    }
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (runModal(dialog) != QDialog::Accepted)
        return platform::StartResult::Started;
    // Laying a whole report out on its pages takes a while.
    const WaitCursor warten;
    return printHtmlFile(document, printer) ? platform::StartResult::Started : platform::StartResult::Failed;
}

namespace {

// Qt's HTML reader drops the space before the block that follows a table
// whose last cell is empty (a report's customer without an address ran into
// the next heading). An empty cell gets a no-break space, which shows
// nothing.
QString fillEmptyCells(const QString& html)
{
    static const QRegularExpression emptyCell(QStringLiteral("(<t[dh](?:\\s[^>]*)?>)\\s*(</t[dh]\\s*>)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString filled = html;
    filled.replace(emptyCell, QStringLiteral("\\1&nbsp;\\2"));
    return filled;
}

} // namespace

bool loadHtmlDocument(const std::filesystem::path& html, QTextDocument& document)
{
    QFile file(toQ(html));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    // Pictures are named relative to the report's own folder.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(html, error).parent_path();
    const QUrl base = QUrl::fromLocalFile(toQ(folder) + QLatin1Char('/'));
    document.setBaseUrl(base);
    document.setMetaInformation(QTextDocument::DocumentUrl, QUrl::fromLocalFile(toQ(html)).toString());
    document.setHtml(fillEmptyCells(text));
    // The pictures are loaded here, once, so that the copy of the document
    // that printing lays out has them whatever URL it resolves against.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            const QUrl url = base.resolved(QUrl(name));
            if (!url.isLocalFile())
                continue;
            QImage image;
            if (image.load(url.toLocalFile()))
                document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
    }
    return true;
}

namespace {

// The units of a document's own lengths (frame margins, pictures), which its
// layout scales to the device it lays out for: the screen's dots per inch.
qreal documentDpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

qreal documentDpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

// The margin around a printed page's text, 2 cm as Qt prints a document, in
// the document's units.
int marginX()
{
    return static_cast<int>(2 / 2.54 * documentDpiX());
}

int marginY()
{
    return static_cast<int>(2 / 2.54 * documentDpiY());
}

bool isHeading(const QTextBlock& block)
{
    return block.blockFormat().headingLevel() > 0;
}

// Starts each heading that would end a page on the next one, so that it
// stands above what it heads. A heading that begins a page already stays
// where it is, whatever follows it.
void keepHeadingsWithWhatFollows(QTextDocument& document, qreal pageHeight)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const auto page = [&](const QTextBlock& block) {
        return static_cast<int>(layout->blockBoundingRect(block).top() / pageHeight);
    };
    bool moved = true;
    // One heading at a time: moving one moves everything after it.
    while (moved) {
        moved = false;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (!isHeading(block) ||
                block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const QTextBlock next = block.next();
            if (!next.isValid() || page(next) <= page(block))
                continue;
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            moved = true;
            break;
        }
    }
}

} // namespace

qreal layoutForPrinting(QTextDocument& document, QPagedPaintDevice& device)
{
    // A device without margins gets 2 mm, as Qt prints a document.
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.left() == 0 && margins.right() == 0 && margins.top() == 0 && margins.bottom() == 0)
        device.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    document.documentLayout()->setPaintDevice(&device);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(marginX());
    frame.setRightMargin(marginX());
    frame.setTopMargin(marginY());
    frame.setBottomMargin(marginY());
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(QSizeF(device.width(), device.height()));
    keepHeadingsWithWhatFollows(document, device.height());
    return device.height();
}

bool printHtmlFile(const std::filesystem::path& html, QPagedPaintDevice& device)
{
    QTextDocument document;
    if (!loadHtmlDocument(html, document))
        return false;
    const qreal pageHeight = layoutForPrinting(document, device);
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    const QRectF body(0, 0, device.width(), device.height());
    // The page number stands below the text at its right edge, as Qt prints
    // a document.
    const qreal scaleX = device.logicalDpiX() / documentDpiX();
    const qreal scaleY = device.logicalDpiY() / documentDpiY();
    const QFont font(document.defaultFont());
    const QPointF numberPosition(body.width() - marginX() * scaleX, body.height() - marginY() * scaleY +
                                                                        QFontMetrics(font, &device).ascent() +
                                                                        5 * device.logicalDpiY() / 72.0);
    // The pages the print dialog chose, else all.
    const QPageRanges ranges = device.pageRanges();
    int first = ranges.isEmpty() ? 1 : std::max(1, ranges.firstPage());
    int last = ranges.isEmpty() ? document.pageCount() : std::min(document.pageCount(), ranges.lastPage());
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage())
            return false;
        painter.save();
        const QRectF view(0, (page - 1) * pageHeight, body.width(), pageHeight);
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Black text whatever the desktop's colours.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(font);
        const QString number = QString::number(page);
        painter.drawText(QPointF(numberPosition.x() - painter.fontMetrics().horizontalAdvance(number),
                                 numberPosition.y() + view.top()),
                         number);
        painter.restore();
    }
    return true;
}

bool writeHtmlAsPdf(const std::filesystem::path& html, const std::filesystem::path& pdf)
{
    bool printed = false;
    {
        QPdfWriter writer(toQ(pdf));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(toQ(html.stem()));
        printed = printHtmlFile(html, writer);
    }
    std::error_code error;
    return printed && std::filesystem::file_size(pdf, error) > 0 && !error;
}

} // namespace ui
