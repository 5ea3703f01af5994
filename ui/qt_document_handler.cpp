// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_document_handler.h"

#include "platform/os/desktop.h"
#include "ui/modal.h"
#include "ui/print_layout.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <system_error>
#include <vector>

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

bool printHtmlFile(const std::filesystem::path& html, QPagedPaintDevice& device)
{
    QTextDocument document;
    if (!loadHtmlDocument(html, document))
        return false;
    // A device without margins gets 2 mm, as Qt prints a document.
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.left() == 0 && margins.right() == 0 && margins.top() == 0 && margins.bottom() == 0)
        device.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    const std::vector<PrintedPage> pages = layOutPages(document, device);
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    const QRectF body = printedBody(device);
    // The page number stands below the text at its right edge, as Qt prints
    // a document.
    const QFont font(document.defaultFont());
    const qreal numberY =
        body.bottom() + QFontMetrics(font, &device).ascent() + 5 * device.logicalDpiY() / 72.0;
    // The pages the print dialog chose ("1,3" leaves page 2 out), else all;
    // a choice that holds none of the report's pages prints nothing and
    // fails.
    const QPageRanges ranges = device.pageRanges();
    bool printed = false;
    for (int page = 1; page <= static_cast<int>(pages.size()); ++page) {
        if (!ranges.isEmpty() && !ranges.contains(page))
            continue;
        if (printed && !device.newPage())
            return false;
        printed = true;
        drawPage(painter, document, pages[static_cast<std::size_t>(page - 1)], body);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QString number = QString::number(page);
        painter.drawText(QPointF(body.right() - painter.fontMetrics().horizontalAdvance(number), numberY),
                         number);
    }
    return printed;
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
