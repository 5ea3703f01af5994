// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_document_handler.h"

#include "platform/os/desktop.h"
#include "platform/os/files.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "shared/values/GlobMeldung.h"
#include "ui/checked_file.h"
#include "ui/modal.h"
#include "ui/print_layout.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMetaObject>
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
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace ui {

namespace {

// The report that is not printed for pictures that cannot be loaded, and one
// line of it: the picture, why.
constexpr unsigned int kPicturesNotLoadedText = 7980;
constexpr unsigned int kPictureLineText = 7794;
constexpr unsigned int kNoSuchPictureText = 7981;
constexpr unsigned int kPictureNotReadableText = 7982;
// The paper whose body holds no line of the report.
constexpr unsigned int kPaperTooSmallText = 7983;
// The pages chosen, none of which the report has.
constexpr unsigned int kNoPageChosenText = 7984;
// The PDF file that cannot be written, and why.
constexpr unsigned int kNotWrittenText = 7985;

QString toQ(const std::filesystem::path& path)
{
    return qtext(path.u16string());
}

// Prints the HTML file as a PDF on a writer that set up configures, into a
// new file beside the target that takes the target's place, as the store
// writes its files (links followed, the mode kept), only once the PDF is
// whole: a print that fails, or a PDF that cannot be written, leaves what was
// there. Qt's PDF writer does not tell a failed write, so it writes through a
// device of the program's own whose every write is checked; a write the file
// refused is told as such, whichever way the writer then failed.
PrintOutcome printPdfReplacing(const std::filesystem::path& html, const std::filesystem::path& target,
                               const std::function<void(QPdfWriter&)>& setUp)
{
    PrintOutcome outcome;
    const auto notWritten = [&](const std::u16string& reason) {
        outcome.failure = PrintFailure::NotWritten;
        outcome.file = target;
        outcome.reason = reason;
    };
    FileReplacement file;
    std::u16string reason;
    if (!file.begin(target, reason)) {
        // Only a print that can be done is told as a file that cannot be
        // written: laid out into nothing, it says what else stops it.
        QBuffer nothing;
        nothing.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&nothing);
            setUp(writer);
            outcome = printHtml(html, writer);
        }
        if (outcome.failure == PrintFailure::None)
            notWritten(reason);
        return outcome;
    }
    {
        QPdfWriter writer(&file.device());
        setUp(writer);
        outcome = printHtml(html, writer);
    }
    if (outcome.failure != PrintFailure::None && !file.failed())
        return outcome;
    if (!file.commit(reason))
        notWritten(reason);
    return outcome;
}

// One message that says why the document cannot be printed as it is.
void tellWhyNotPrinted(const PrintOutcome& outcome, const QPagedPaintDevice& device)
{
    unsigned int textId = kPaperTooSmallText;
    CKVXString text;
    if (outcome.failure == PrintFailure::PicturesNotLoaded) {
        textId = kPicturesNotLoadedText;
        std::u16string lines;
        for (const UnloadedPicture& picture : outcome.pictures) {
            CKVXString line;
            line.Format(kPictureLineText, ktext(picture.name),
                        CKVXString(picture.missing ? kNoSuchPictureText : kPictureNotReadableText, u""));
            // Line by line, as the text table breaks its lines.
            if (!lines.empty())
                lines += u"\r\n";
            lines += line.m_str;
        }
        text.Format(textId, CKVXString(std::u16string_view(lines)));
    } else if (outcome.failure == PrintFailure::NoPageChosen) {
        textId = kNoPageChosenText;
        text.Format(textId, ktext(device.pageRanges().toString()), outcome.pageCount, outcome.pageCount);
    } else if (outcome.failure == PrintFailure::NotWritten) {
        textId = kNotWrittenText;
        text.Format(textId, CKVXString(outcome.file.u16string()), CKVXString(outcome.reason));
    } else {
        const QRectF paper = device.pageLayout().fullRect(QPageLayout::Millimeter);
        text.Format(textId, qRound(paper.width()), qRound(paper.height()));
    }
    ZeigeMeldung(text, CKVXString(kProgrammName, u""),
                 platform::msg::ButtonsOk | platform::msg::IconExclamation, nullptr, textId, nullptr);
}

// Qt's print dialog, whose check of the PDF file's name is made here first.
// When its Print button is pressed (or Enter), Qt opens the name for
// appending to see that it can be written and removes it again when it did
// not exist before: for a dangling link that creates an empty file where the
// link points and then removes the link, so that the PDF becomes a plain file
// in its place. A FIFO it would wait on for a reader, and a file the user
// made read-only it lets the superuser write.
class CheckedPrintDialog : public QPrintDialog
{
public:
    CheckedPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
    {
        // The button box's "accepted" runs Qt's check, which then accepts;
        // it runs this check first.
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            QObject::disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
            QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] { checkName(); });
        }
    }

private:
    // Qt's own check of the fields, which accepts the dialog when they pass;
    // a Qt without it gets the acceptance alone.
    void checkFieldsAsQtDoes()
    {
        if (!QMetaObject::invokeMethod(this, "_q_checkFields", Qt::DirectConnection))
            accept();
    }

    void checkName()
    {
        // The name field of Qt's dialog; with a printer chosen it is disabled.
        auto* field = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!field || !field->isEnabled()) {
            checkFieldsAsQtDoes();
            return;
        }
        const QString typed = field->text();
        // A relative name is taken in the home folder, as Qt's dialog takes it.
        const QString name =
            QDir::isRelativePath(typed) ? QDir::homePath() + QDir::separator() + typed : typed;
        const std::filesystem::path chosen(name.toStdU16String());
        const std::u16string why = temporary_files::whyNotReplaceable(chosen);
        if (!why.empty()) {
            // Told as the print would tell it; the dialog stays for another name.
            PrintOutcome outcome;
            outcome.failure = PrintFailure::NotWritten;
            outcome.file = chosen;
            outcome.reason = why;
            tellWhyNotPrinted(outcome, *printer());
            return;
        }
        std::error_code error;
        const bool dangling = std::filesystem::is_symlink(std::filesystem::symlink_status(chosen, error)) &&
                              !std::filesystem::exists(chosen, error);
        const std::optional<std::filesystem::path> target =
            dangling ? platform::resolveLinks(chosen) : std::nullopt;
        if (!target) {
            checkFieldsAsQtDoes();
            return;
        }
        // Qt checks the file the link points to, which it creates and removes
        // again; the PDF is printed through the link, which stays.
        field->setText(toQ(*target));
        checkFieldsAsQtDoes();
        field->setText(typed);
        if (result() == QDialog::Accepted)
            printer()->setOutputFileName(name);
    }
};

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
    CheckedPrintDialog dialog(&printer, QApplication::activeWindow());
    if (runModal(dialog) != QDialog::Accepted)
        return platform::StartResult::Started;
    // Laying a whole report out on its pages takes a while.
    const WaitCursor warten;
    PrintOutcome outcome;
    const QString file = printer.outputFileName();
    if (file.isEmpty()) {
        outcome = printHtml(document, printer);
    } else {
        // Printed to a file, the PDF is written as the dialog set it up.
        outcome = printPdfReplacing(document, std::filesystem::path(file.toStdU16String()),
                                    [&](QPdfWriter& writer) {
                                        writer.setPageLayout(printer.pageLayout());
                                        writer.setResolution(printer.resolution());
                                        writer.setPageRanges(printer.pageRanges());
                                        writer.setTitle(printer.docName());
                                        writer.setCreator(printer.creator());
                                    });
    }
    switch (outcome.failure) {
    case PrintFailure::None:
        return platform::StartResult::Started;
    case PrintFailure::PicturesNotLoaded:
    case PrintFailure::NoRoom:
    case PrintFailure::NoPageChosen:
    case PrintFailure::NotWritten:
        tellWhyNotPrinted(outcome, printer);
        return platform::StartResult::AlreadyTold;
    case PrintFailure::NotRead:
    case PrintFailure::NotPainted:
        break;
    }
    return platform::StartResult::Failed;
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

bool loadHtmlDocument(const std::filesystem::path& html, QTextDocument& document,
                      std::vector<UnloadedPicture>* unloaded)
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
    QStringList seen;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (seen.contains(name))
                continue;
            seen.append(name);
            const QUrl url = base.resolved(QUrl(name));
            QImage image;
            if (url.isLocalFile()) {
                // Qt refuses a picture larger than its allocation limit
                // (3000 x 20000 pixels are) as it refuses a broken one.
                if (image.load(url.toLocalFile())) {
                    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
                    continue;
                }
                if (unloaded)
                    unloaded->push_back(
                        UnloadedPicture{url.toLocalFile(), !QFileInfo::exists(url.toLocalFile())});
                continue;
            }
            // What the document finds itself (a picture given in its
            // address), as Qt draws it.
            if (documentImage(document, name).isNull() && unloaded)
                unloaded->push_back(UnloadedPicture{name, false});
        }
    }
    return true;
}

PrintOutcome printHtml(const std::filesystem::path& html, QPagedPaintDevice& device)
{
    PrintOutcome outcome;
    QTextDocument document;
    if (!loadHtmlDocument(html, document, &outcome.pictures)) {
        outcome.failure = PrintFailure::NotRead;
        return outcome;
    }
    if (!outcome.pictures.empty()) {
        outcome.failure = PrintFailure::PicturesNotLoaded;
        return outcome;
    }
    // A device without margins gets 2 mm, as Qt prints a document.
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.left() == 0 && margins.right() == 0 && margins.top() == 0 && margins.bottom() == 0)
        device.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    const std::optional<std::vector<PrintedPage>> pages = layOutPages(document, device);
    if (!pages) {
        outcome.failure = PrintFailure::NoRoom;
        return outcome;
    }
    outcome.pageCount = static_cast<int>(pages->size());
    // The pages the print dialog chose ("1,3" leaves page 2 out), else all;
    // a choice that holds none of the report's pages prints nothing and
    // fails.
    const QPageRanges ranges = device.pageRanges();
    std::vector<int> chosen;
    for (int page = 1; page <= static_cast<int>(pages->size()); ++page) {
        if (ranges.isEmpty() || ranges.contains(page))
            chosen.push_back(page);
    }
    if (chosen.empty()) {
        outcome.failure = PrintFailure::NoPageChosen;
        return outcome;
    }
    // Only now, with something to print: a PDF device creates its file here.
    QPainter painter(&device);
    if (!painter.isActive()) {
        outcome.failure = PrintFailure::NotPainted;
        return outcome;
    }
    const QRectF body = printedBody(device);
    // The page number stands below the text at its right edge, as Qt prints
    // a document.
    const QFont font(document.defaultFont());
    const qreal numberY =
        body.bottom() + QFontMetrics(font, &device).ascent() + 5 * device.logicalDpiY() / 72.0;
    for (const int page : chosen) {
        if (page != chosen.front() && !device.newPage()) {
            outcome.failure = PrintFailure::NotPainted;
            return outcome;
        }
        drawPage(painter, document, (*pages)[static_cast<std::size_t>(page - 1)], body);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QString number = QString::number(page);
        painter.drawText(QPointF(body.right() - painter.fontMetrics().horizontalAdvance(number), numberY),
                         number);
    }
    return outcome;
}

bool printHtmlFile(const std::filesystem::path& html, QPagedPaintDevice& device)
{
    return printHtml(html, device).failure == PrintFailure::None;
}

bool writeHtmlAsPdf(const std::filesystem::path& html, const std::filesystem::path& pdf)
{
    return printPdfReplacing(html, pdf, [&](QPdfWriter& writer) {
               writer.setPageSize(QPageSize(QPageSize::A4));
               writer.setResolution(300);
               writer.setTitle(toQ(html.stem()));
           }).failure == PrintFailure::None;
}

} // namespace ui
