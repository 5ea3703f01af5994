// SPDX-License-Identifier: GPL-3.0-or-later
// Reports printed and written as PDF offscreen, and the report chooser of
// the windowed message service.
#include "ui/choosers.h"
#include "ui/modal.h"
#include "ui/qt_document_handler.h"
#include "ui/qt_message_service.h"

#include "platform/os/process.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/print_dialog.h"
#include "ui/testing/printed_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageRanges>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qt_document_handler_test {

namespace {

using testing_support::dateiBytes;
using testing_support::messages;

namespace fs = std::filesystem;

// The text of all the PDF's pages, without white space, as poppler reads it.
std::string allText(const testing_support::PdfReading& pdf)
{
    std::string text;
    for (const std::string& page : pdf.pages)
        text += page;
    return text;
}

// A report as the plug-in writes it: UTF-8 HTML with escaped values and a
// chart picture beside it.
fs::path writeReport(const testing_support::TempDir& dir)
{
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 200));
    EXPECT_TRUE(picture.save(QString::fromStdString((dir.path() / "Dom 0_picH1.bmp").string()), "BMP"));
    return dir.write("Dom0.htm",
                     "<html><head><meta charset=\"utf-8\"><title>Raport</title></head><body>"
                     "<h1>Raport projektu</h1><p>Inwestor: Jan &quot;Łukasz&quot; &lt;Nowak&gt; &amp; Syn</p>"
                     "<p>Zapotrzebowanie: 12.5 kW</p><img src=\"Dom%200_picH1.bmp\"></body></html>");
}

// What a report holds of pictures, for the writes its PDF takes: the picture
// of writeReport, whose PDF fits in the file's buffer a few times; a picture
// of 1200 x 1600 px of noise, which the PDF writer hands on in one write much
// larger than that buffer; none.
enum class ReportPictures
{
    small,
    large,
    none,
};

fs::path writeReport(const testing_support::TempDir& dir, ReportPictures pictures)
{
    if (pictures == ReportPictures::small)
        return writeReport(dir);
    std::string body = "<h1>Raport projektu</h1><p>Zapotrzebowanie: 12.5 kW</p>";
    if (pictures == ReportPictures::large) {
        QImage noise(1200, 1600, QImage::Format_RGB32);
        std::uint32_t state = 12345;
        for (int y = 0; y < noise.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = 0xFF000000u | (state >> 8);
            }
        }
        EXPECT_TRUE(noise.save(QString::fromStdString((dir.path() / "szum.bmp").string()), "BMP"));
        body += "<img src=\"szum.bmp\">";
    }
    return dir.write("Dom0.htm",
                     "<html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>");
}

TEST(ReportPdf, AReportIsWrittenAsAPdfOfItsHtmlWithPolishLettersAndEscapedValuesReadable)
{
    testing_support::TempDir dir;
    const fs::path html = writeReport(dir);
    const fs::path pdf = dir.path() / "Dom0.pdf";
    ASSERT_TRUE(ui::writeHtmlAsPdf(html, pdf));
    const std::string bytes = dateiBytes(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    if (const std::optional<testing_support::PdfReading> printed = testing_support::readPdf(pdf)) {
        // The picture beside the report went in, not a placeholder.
        EXPECT_EQ(printed->pictureSizes, std::vector<std::string>{"120x60"});
        const std::string text = allText(*printed);
        EXPECT_NE(text.find("Raportprojektu"), std::string::npos) << text;
        EXPECT_NE(text.find("Jan\"Łukasz\"<Nowak>&Syn"), std::string::npos) << text;
        EXPECT_NE(text.find("12.5kW"), std::string::npos) << text;
    }
}

// A table whose last cell is empty (a customer without an address) keeps
// the space before the heading that follows it, as a filled table does.
TEST(ReportPdf, AnEmptyLastCellKeepsTheSpaceBeforeTheNextHeading)
{
    testing_support::TempDir dir;
    const auto abstand = [&](const char* wert) {
        const fs::path html =
            dir.write("tabela.htm", std::string("<html><body><h2>Klient</h2><table>"
                                                "<tr><th>Imię</th><td>Jan</td></tr>"
                                                "<tr><th>Ulica</th><td>") +
                                        wert + "</td></tr></table><h2>Uwagi</h2></body></html>");
        QTextDocument document;
        EXPECT_TRUE(ui::loadHtmlDocument(html, document));
        QTextTable* tabela = nullptr;
        QTextBlock naglowek;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (QTextTable* t = QTextCursor(block).currentTable())
                tabela = t;
            else if (block.text() == QStringLiteral("Uwagi"))
                naglowek = block;
        }
        EXPECT_NE(tabela, nullptr);
        EXPECT_TRUE(naglowek.isValid());
        if (!tabela || !naglowek.isValid())
            return 0.0;
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        return layout->blockBoundingRect(naglowek).top() - layout->frameBoundingRect(tabela).bottom();
    };
    const double wypelniona = abstand("ul. Lipowa 7");
    EXPECT_GT(wypelniona, 5.0);
    EXPECT_NEAR(abstand(""), wypelniona, 0.5);
}

// A heading never ends a printed page: where its first row would go to the
// next page, the heading goes there too. A picture of growing height pushes
// the heading down across the end of the first page in steps smaller than a
// heading with one row; the page of each line is read from the PDF.
TEST(ReportPdf, AHeadingIsPrintedOnThePageOfTheRowItHeads)
{
    testing_support::TempDir dir;
    QImage odstep(10, 10, QImage::Format_RGB32);
    odstep.fill(Qt::white);
    ASSERT_TRUE(odstep.save(QString::fromStdString((dir.path() / "odstep.bmp").string()), "BMP"));
    // The first page that holds the text, from 1; 0 when none does.
    const auto strona = [](const testing_support::PdfReading& pdf, const std::string& szukany) {
        for (std::size_t i = 0; i < pdf.pages.size(); ++i)
            if (pdf.pages[i].find(szukany) != std::string::npos)
                return static_cast<int>(i) + 1;
        return 0;
    };
    bool naPierwszej = false;
    bool naDrugiej = false;
    for (int wysokosc = 790; wysokosc <= 1030; wysokosc += 6) {
        SCOPED_TRACE(wysokosc);
        const fs::path html = dir.write(
            "raport.htm", "<html><body><h1>Raport</h1><p><img src=\"odstep.bmp\" width=\"10\" height=\"" +
                              std::to_string(wysokosc) +
                              "\"></p><h2>Klient</h2><table><tr><th>Imię</th><td>Jan</td></tr>"
                              "<tr><th>Ulica</th><td>Lipowa</td></tr></table></body></html>");
        const fs::path pdf = dir.path() / "raport.pdf";
        ASSERT_TRUE(ui::writeHtmlAsPdf(html, pdf));
        const std::optional<testing_support::PdfReading> printed = testing_support::readPdf(pdf);
        if (!printed)
            GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
        const int naglowek = strona(*printed, "Klient");
        ASSERT_NE(naglowek, 0) << allText(*printed);
        EXPECT_EQ(strona(*printed, "Jan"), naglowek) << allText(*printed);
        naPierwszej = naPierwszej || naglowek == 1;
        naDrugiej = naDrugiej || naglowek == 2;
    }
    // The heights took the heading across the end of the first page.
    EXPECT_TRUE(naPierwszej);
    EXPECT_TRUE(naDrugiej);
}

// The look of the shipped report templates: tables with borders and
// shaded label cells, headings with space above them.
constexpr const char* kReportStyle =
    "<style>body { font-family: \"DejaVu Sans\", Arial, sans-serif; font-size: 10pt; }"
    "h2 { font-size: 12pt; margin-top: 1.4em; }"
    "table { border-collapse: collapse; width: 100%; }"
    "th, td { border: 1px solid #b7c7d9; padding: 3px 6px; vertical-align: top; }"
    "th { text-align: left; font-weight: normal; background: #eef3f8; width: 65%; }"
    "td { text-align: right; }</style>";

// A picture file of the size beside the report, each in a colour of its own.
std::string picture(const testing_support::TempDir& dir, const std::string& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(static_cast<int>(std::hash<std::string>()(name) % 360), 160, 200));
    EXPECT_TRUE(image.save(QString::fromStdString((dir.path() / name).string()), "BMP"));
    return "<div style=\"text-align: center\"><img src=\"" + name + "\"></div>";
}

std::string paragraph(const std::string& name, int sentences)
{
    std::string text = "<p>";
    for (int i = 1; i <= sentences; ++i)
        text += name + " zdanie " + std::to_string(i) + " opisuje wynik obliczenia instalacji. ";
    return text + "</p>";
}

// A table of rows whose label cells take one to three lines.
std::string table(const std::string& name, int rows)
{
    std::string text = "<table width=\"100%\">";
    for (int i = 1; i <= rows; ++i) {
        std::string label = name + " wiersz " + std::to_string(i);
        for (int words = 0; words < (i * 7) % 13; ++words)
            label += " energia pomocnicza";
        text += "<tr><th>" + label + "</th><td>" + std::to_string(1000 + i * 37) + "</td></tr>";
    }
    return text + "</table>";
}

// Reports whose content meets the end of a page in every way the shipped
// reports can: a spacer of growing height at the top moves each heading,
// row and picture in steps across the ends of the pages. Every page must
// show its share of the report whole: all text in its order, each picture
// once and in its place, no row split, no heading left at a page's foot.
TEST(ReportPdf, ThePagesShowTheWholeReportWithRowsAndPicturesWholeAndHeadingsAboveWhatTheyHead)
{
    testing_support::TempDir dir;
    QImage spacer(10, 10, QImage::Format_RGB32);
    spacer.fill(Qt::white);
    ASSERT_TRUE(spacer.save(QString::fromStdString((dir.path() / "odstep.bmp").string()), "BMP"));
    struct Row
    {
        const char* name;
        std::string body;
    };
    std::string headings;
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        headings += "<h2>Uwagi " + n + "</h2>" + paragraph("Uwagi " + n, 3) + "<h2>Klient " + n + "</h2>" +
                    table("Klient " + n, 2) + "<h2>Uzysk energii " + n + "</h2>" +
                    picture(dir, "uzysk" + n + ".bmp", 480, 120) + paragraph("Po wykresie " + n, 1);
    }
    std::string pictures;
    for (int i = 1; i <= 6; ++i)
        pictures += paragraph("Obraz " + std::to_string(i), i % 3 + 1) +
                    picture(dir, "obraz" + std::to_string(i) + ".bmp", 555, 150 + 40 * i);
    std::string charts = "<h2>Przebieg roczny</h2>";
    for (const char* name : {"picH", "picQ1", "picQ2", "picE", "picV", "picW"})
        charts += picture(dir, std::string(name) + ".bmp", 555, 276);
    const Row rows[] = {
        {"headings over text, a table and a picture", headings},
        {"a long table", "<h2>Wyniki roczne</h2>" + table("Wyniki", 70)},
        {"pictures between paragraphs", pictures},
        {"several charts in a row", charts + paragraph("Koniec", 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int odstep = 1; odstep < 900; odstep += 112) {
            SCOPED_TRACE(odstep);
            const std::string html = "<html><head><meta charset=\"utf-8\">" + std::string(kReportStyle) +
                                     "</head><body><p><img src=\"odstep.bmp\" width=\"10\" height=\"" +
                                     std::to_string(odstep) + "\"></p><h1>Raport</h1>" + row.body +
                                     "</body></html>";
            const fs::path pdf = dir.path() / "raport.pdf";
            ASSERT_TRUE(ui::writeHtmlAsPdf(dir.write("raport.htm", html), pdf));
            const std::optional<testing_support::PdfReading> printed = testing_support::readPdf(pdf);
            if (!printed)
                GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
            const std::string faults =
                testing_support::printedFaults(testing_support::readHtml(html), *printed);
            EXPECT_TRUE(faults.empty()) << faults;
        }
    }
}

// What the pages do besides filling up: a page break the report asks for,
// a picture taller than a page, a report without content.
TEST(ReportPdf, AskedForPageBreaksPicturesTallerThanAPageAndAnEmptyReportArePrinted)
{
    testing_support::TempDir dir;
    QImage tall(300, 1400, QImage::Format_RGB32);
    tall.fill(QColor(40, 90, 200));
    ASSERT_TRUE(tall.save(QString::fromStdString((dir.path() / "wysoki.bmp").string()), "BMP"));
    struct Row
    {
        const char* name;
        std::string body;
        // Each page's text, and the pages of the pictures drawn.
        std::vector<std::string> pages;
        std::vector<int> picturePages;
    };
    const Row rows[] = {
        {"a paragraph that asks for a page break before it",
         "<p>Przed</p><p style=\"page-break-before: always\">Po</p>",
         {"Przed", "Po"},
         {}},
        {"a paragraph that asks for a page break after it",
         "<p style=\"page-break-after: always\">Przed</p><p>Po</p>",
         {"Przed", "Po"},
         {}},
        {"a picture taller than a page runs on over the next page",
         "<p>Przed</p><p><img src=\"wysoki.bmp\"></p><p>Po</p>",
         {"Przed", "Po"},
         {1, 2}},
        {"an empty report", "", {""}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path pdf = dir.path() / "raport.pdf";
        ASSERT_TRUE(
            ui::writeHtmlAsPdf(dir.write("raport.htm", "<html><body>" + row.body + "</body></html>"), pdf));
        const std::optional<testing_support::PdfReading> printed = testing_support::readPdf(pdf);
        if (!printed)
            GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
        EXPECT_EQ(printed->pages, row.pages);
        EXPECT_EQ(printed->pagesWithoutNumber, std::vector<int>());
        EXPECT_EQ(printed->picturePages, row.picturePages);
    }
}

// The pages chosen in the print dialog are printed, each with its own
// number, and only they; a choice beyond the report's end prints nothing and
// says so.
TEST(ReportPdf, OnlyThePagesChosenArePrinted)
{
    testing_support::TempDir dir;
    const fs::path html = dir.write("raport.htm", "<html><body><p>Pierwsza</p>"
                                                  "<p style=\"page-break-before: always\">Druga</p>"
                                                  "<p style=\"page-break-before: always\">Trzecia</p>"
                                                  "</body></html>");
    const struct
    {
        const char* name;
        const char* ranges;
        // Each printed page's text as read: a page whose number is not its
        // place in the file keeps the number in its text (the reader takes
        // off only the number it expects there). Empty when nothing is
        // printed.
        std::vector<std::string> pages;
    } rows[] = {
        {"every page", "", {"Pierwsza", "Druga", "Trzecia"}},
        {"the first and the third", "1,3", {"Pierwsza", "Trzecia3"}},
        {"the second to a page past the end", "2-5", {"Druga2", "Trzecia3"}},
        {"pages past the end", "4-5", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path pdf = dir.path() / "wybrane.pdf";
        fs::remove(pdf);
        bool printed = false;
        {
            QPdfWriter writer(QString::fromStdString(pdf.string()));
            writer.setPageRanges(QPageRanges::fromString(QString::fromLatin1(row.ranges)));
            printed = ui::printHtmlFile(html, writer);
        }
        EXPECT_EQ(printed, !row.pages.empty());
        if (row.pages.empty())
            continue;
        const std::optional<testing_support::PdfReading> read = testing_support::readPdf(pdf);
        if (!read)
            GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
        EXPECT_EQ(read->pages, row.pages);
    }
}

// A paper whose body (inside the 2 cm margins and the printer's own) is
// lower than a line of the report is refused before anything is printed:
// the PDF is not even begun. A paper that holds a line prints the report
// whole, on no more pages than the report has words (each page holds a
// line at least).
TEST(ReportPdf, APaperTooSmallForALineIsRefusedAndOneThatHoldsALinePrintsTheReportWhole)
{
    testing_support::TempDir dir;
    const std::string heading = "<h1>Raport projektu</h1>";
    // Rows of one line: a row higher than the body is cut between two pages,
    // on any paper.
    const std::string text =
        paragraph("Uwagi", 2) +
        "<table><tr><th>Imię</th><td>Jan</td></tr><tr><th>Ulica</th><td>Lipowa 7</td></tr>"
        "<tr><th>Moc</th><td>12.5 kW</td></tr></table>" +
        paragraph("Koniec", 1);
    struct Row
    {
        const char* name;
        QSizeF paperMm;
        std::string body;
        bool printed;
    };
    const Row rows[] = {
        {"30 x 30 mm: no room at all", QSizeF(30, 30), heading + text, false},
        {"100 x 50 mm: the heading's line is higher than the body", QSizeF(100, 50), heading + text, false},
        {"100 x 50 mm: the text's lines fit", QSizeF(100, 50), text, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string html =
            "<html><head><meta charset=\"utf-8\"></head><body>" + row.body + "</body></html>";
        const fs::path pdf = dir.path() / "etykieta.pdf";
        fs::remove(pdf);
        ui::PrintOutcome outcome;
        {
            QPdfWriter writer(QString::fromStdString(pdf.string()));
            writer.setResolution(300);
            writer.setPageSize(QPageSize(row.paperMm, QPageSize::Millimeter));
            // A label printer prints to the paper's edge: the body has all
            // but the 2 cm and the 2 mm a device without margins gets.
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            outcome = ui::printHtml(dir.write("etykieta.htm", html), writer);
        }
        if (!row.printed) {
            EXPECT_EQ(outcome.failure, ui::PrintFailure::NoRoom);
            EXPECT_FALSE(fs::exists(pdf));
            continue;
        }
        ASSERT_EQ(outcome.failure, ui::PrintFailure::None);
        const std::optional<testing_support::PdfReading> printed = testing_support::readPdf(pdf);
        if (!printed)
            GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
        const testing_support::HtmlReading read = testing_support::readHtml(html);
        const std::string faults = testing_support::printedFaults(read, *printed);
        EXPECT_TRUE(faults.empty()) << faults;
        std::size_t words = 0;
        for (std::size_t i = 0; i < row.body.size(); ++i)
            words += row.body[i] == ' ' ? 1 : 0;
        EXPECT_GT(printed->pages.size(), 1u);
        EXPECT_LE(printed->pages.size(), words);
    }
}

// A picture wider than the text is drawn as wide as the text, its height in
// proportion, instead of running past the sheet's edge; a narrower one keeps
// its size (96 pixels an inch). Read from the resolution each is drawn at.
TEST(ReportPdf, APictureWiderThanTheTextIsScaledToTheTextWidth)
{
    testing_support::TempDir dir;
    const fs::path html =
        dir.write("szeroki.htm", "<html><body><p>Przed</p>" + picture(dir, "szeroki.bmp", 1500, 300) +
                                     picture(dir, "waski.bmp", 120, 60) + "<p>Po</p></body></html>");
    const fs::path pdf = dir.path() / "szeroki.pdf";
    ASSERT_TRUE(ui::writeHtmlAsPdf(html, pdf));
    const std::optional<testing_support::PdfReading> printed = testing_support::readPdf(pdf);
    if (!printed)
        GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
    ASSERT_EQ(printed->pictureSizes, (std::vector<std::string>{"1500x300", "120x60"}));
    // A4 less the PDF writer's margins of 10 points and 2 cm each side; the
    // resolution poppler gives is whole dots an inch, so 1 mm either way.
    EXPECT_NEAR(printed->pictureWidthsMm[0], 210 - 2 * 10 / 72.0 * 25.4 - 2 * 20, 1.0);
    EXPECT_NEAR(printed->pictureWidthsMm[1], 120 / 96.0 * 25.4, 0.5);
    EXPECT_EQ(printed->picturePages, (std::vector<int>{1, 1}));
}

TEST(ReportPdf, AFileThatCannotBeReadOrWrittenGivesFalse)
{
    testing_support::TempDir dir;
    EXPECT_FALSE(ui::writeHtmlAsPdf(dir.path() / "brak.htm", dir.path() / "brak.pdf"));
    const fs::path html = writeReport(dir);
    EXPECT_FALSE(ui::writeHtmlAsPdf(html, dir.path() / "brak" / "r.pdf"));
}

TEST(ReportDruck, ThePrintDialogPrintsTheReportAndACancelPrintsNothing)
{
    testing_support::TempDir dir;
    const fs::path html = writeReport(dir);
    ui::QtDocumentHandler handler;
    {
        SCOPED_TRACE("cancelled");
        bool shown = false;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            shown = dynamic_cast<QPrintDialog*>(&d) != nullptr;
            d.reject();
        });
        EXPECT_EQ(handler.print(html), platform::StartResult::Started);
        EXPECT_TRUE(shown);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
    }
    {
        SCOPED_TRACE("printed to a PDF file");
        const fs::path pdf = dir.path() / "wydruk.pdf";
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            auto& dialog = dynamic_cast<QPrintDialog&>(d);
            EXPECT_EQ(dialog.printer()->docName(), QStringLiteral("Dom0"));
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(QString::fromStdString(pdf.string()));
            dialog.done(QDialog::Accepted);
        });
        EXPECT_EQ(handler.print(html), platform::StartResult::Started);
        EXPECT_EQ(dateiBytes(pdf).substr(0, 5), "%PDF-");
    }
    {
        SCOPED_TRACE("a report that cannot be read");
        const ui::ScopedModalDriver driver([&](QDialog& d) { d.done(QDialog::Accepted); });
        EXPECT_EQ(handler.print(dir.path() / "brak.htm"), platform::StartResult::Failed);
    }
}

// The print dialog answered with printing into the PDF file, on the paper and
// the pages given (none: as the dialog offers them).
ui::ScopedModalDriver printInto(const fs::path& pdf, std::optional<QSizeF> paperMm = std::nullopt,
                                const char* pages = "")
{
    return ui::ScopedModalDriver([=](QDialog& d) {
        auto& dialog = dynamic_cast<QPrintDialog&>(d);
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(QString::fromStdString(pdf.string()));
        if (paperMm)
            dialog.printer()->setPageSize(QPageSize(*paperMm, QPageSize::Millimeter));
        dialog.printer()->setPageRanges(QPageRanges::fromString(QString::fromLatin1(pages)));
        dialog.done(QDialog::Accepted);
    });
}

// A print that fails leaves the PDF file it was to replace byte for byte:
// pages chosen beyond the report's end, a picture that cannot be loaded, a
// paper too small, each told in one message with the reason. The PDF
// written of the report beside it fails alike on the picture.
TEST(ReportDruck, APrintThatFailsLeavesTheChosenPdfAsItWas)
{
    const testing_support::ShippedTexts texts;
    testing_support::TempDir dir;
    const fs::path html = writeReport(dir);
    const fs::path pdf = dir.path() / "wydruk.pdf";
    ASSERT_TRUE(ui::writeHtmlAsPdf(html, pdf));
    const std::string before = dateiBytes(pdf);
    const fs::path brak =
        dir.write("brak.htm", "<html><body><p>Raport</p><img src=\"brak.png\"></body></html>");
    struct Row
    {
        const char* name;
        fs::path html;
        std::optional<QSizeF> paperMm;
        const char* pages;
        platform::StartResult result;
        unsigned int textId; // of the one message; 0 for none
    };
    const Row rows[] = {
        {"pages beyond the end", html, std::nullopt, "4-5", platform::StartResult::AlreadyTold, 7984},
        {"a picture that cannot be loaded", brak, std::nullopt, "", platform::StartResult::AlreadyTold, 7980},
        {"a paper too small", html, QSizeF(30, 30), "", platform::StartResult::AlreadyTold, 7983},
    };
    ui::QtDocumentHandler handler;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        messages().answerAllWithDefault();
        const ui::ScopedModalDriver driver = printInto(pdf, row.paperMm, row.pages);
        EXPECT_EQ(handler.print(row.html), row.result);
        std::vector<unsigned int> told;
        for (const auto& record : messages().records())
            told.push_back(record.textId);
        EXPECT_EQ(told, row.textId ? std::vector<unsigned int>{row.textId} : std::vector<unsigned int>());
        EXPECT_TRUE(dateiBytes(pdf) == before);
    }
    EXPECT_FALSE(ui::writeHtmlAsPdf(brak, pdf));
    EXPECT_TRUE(dateiBytes(pdf) == before);
    // Nothing but the report, its picture, the other report and the PDF: no
    // file begun for a print is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);
}

// The mode bits of a file (links followed).
fs::perms modeOf(const fs::path& file)
{
    return fs::status(file).permissions() & fs::perms::mask;
}

// The names in the folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder in which no new file can be made while this object lives: read-only
// by its mode and, as the superuser is not stopped by modes, immutable where
// the file system lets the superuser make it so. made() tells whether it could
// be made so.
class FolderWithoutRoom
{
public:
    explicit FolderWithoutRoom(const fs::path& folder) : m_folder(folder)
    {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        if (::geteuid() != 0) {
            m_made = true;
            return;
        }
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_immutable = m_made = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~FolderWithoutRoom()
    {
        if (m_immutable) {
            const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
        }
        fs::permissions(m_folder, fs::perms::owner_all);
    }
    FolderWithoutRoom(const FolderWithoutRoom&) = delete;
    FolderWithoutRoom& operator=(const FolderWithoutRoom&) = delete;

    bool made() const { return m_made; }

private:
    fs::path m_folder;
    bool m_made = false;
    bool m_immutable = false;
};

// A report printed through the print dialog into a PDF file over an earlier
// PDF (or beside none) is either whole under the file's name, with what the
// user set for the file kept, or not printed: then the earlier file stays byte
// for byte with its mode, and one message says why. No temporary file stays,
// not even one an earlier, interrupted print left.
TEST(ReportDruck, APdfPrintedOverAnEarlierOneIsWholeOrLeavesItAndTellsWhyOnce)
{
    const testing_support::ShippedTexts texts;
    const std::string longName = std::string(246, 'r') + ".pdf";
    struct Row
    {
        const char* name;
        // The file the print dialog is given, and the file that holds the PDF
        // (they differ for a link).
        std::string chosen;
        std::string written;
        // Prepares the folder: the earlier PDF is already written into
        // `written` unless noEarlier.
        std::function<void(const fs::path& folder)> prepare;
        bool noEarlier = false;
        const char* pages = "";
        unsigned int textId = 0;          // of the one message; 0: the print is whole
        fs::perms mode = fs::perms::none; // of the written file afterwards
        bool folderWithoutRoom = false;
        // The size at which the disk is full while the report is printed; 0
        // for room.
        rlim_t fullDiskAt = 0;
        bool umask077 = false;
        ReportPictures pictures = ReportPictures::small;
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const Row rows[] = {
        {"a full disk", "wydruk.pdf", "wydruk.pdf", nullptr, false, "", 7985, rw | fs::perms::group_read,
         false, 4096},
        {"a full disk inside a write larger than the file's buffer", "wydruk.pdf", "wydruk.pdf", nullptr,
         false, "", 7985, rw | fs::perms::group_read, false, 50000, false, ReportPictures::large},
        {"a full disk inside a write larger than the file's buffer, a new name", "nowy.pdf", "nowy.pdf",
         nullptr, true, "", 7985, rw, false, 50000, false, ReportPictures::large},
        {"a full disk, a report without pictures", "wydruk.pdf", "wydruk.pdf", nullptr, false, "", 7985,
         rw | fs::perms::group_read, false, 4096, false, ReportPictures::none},
        {"a report with a large picture, with room", "wydruk.pdf", "wydruk.pdf", nullptr, false, "", 0,
         rw | fs::perms::group_read, false, 0, false, ReportPictures::large},
        {"an earlier file of mode 0600", "wydruk.pdf", "wydruk.pdf",
         [](const fs::path& f) {
             fs::permissions(f / "wydruk.pdf", fs::perms::owner_read | fs::perms::owner_write);
         },
         false, "", 0, rw},
        {"an earlier file of mode 0640", "wydruk.pdf", "wydruk.pdf",
         [](const fs::path& f) {
             fs::permissions(f / "wydruk.pdf",
                             fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         },
         false, "", 0, rw | fs::perms::group_read},
        {"a new file under umask 077", "nowy.pdf", "nowy.pdf", nullptr, true, "", 0, rw, false, false, true},
        {"a link", "wydruk.pdf", "archiwum/cel.pdf",
         [](const fs::path& f) { fs::create_symlink("archiwum/cel.pdf", f / "wydruk.pdf"); }, false, "", 0,
         rw | fs::perms::group_read},
        {"a dangling link", "wydruk.pdf", "archiwum/brak.pdf",
         [](const fs::path& f) { fs::create_symlink("archiwum/brak.pdf", f / "wydruk.pdf"); }, true, "", 0,
         rw | fs::perms::group_read | fs::perms::others_read},
        {"a name of 250 bytes", longName, longName, nullptr, false, "", 0, rw | fs::perms::group_read},
        {"a read-only folder", "wydruk.pdf", "wydruk.pdf", nullptr, false, "", 7985,
         rw | fs::perms::group_read, true},
        {"a range without pages", "wydruk.pdf", "wydruk.pdf", nullptr, false, "8-9", 7984,
         rw | fs::perms::group_read},
        {"a temporary an interrupted print left", "wydruk.pdf", "wydruk.pdf",
         [](const fs::path& f) { std::ofstream(f / ".wydruk.pdf.muldrex-tmp-Ab12cD"); }, false, "", 0,
         rw | fs::perms::group_read},
    };
    std::string earlier;
    {
        testing_support::TempDir dir;
        const fs::path pdf = dir.path() / "inny.pdf";
        ASSERT_TRUE(ui::writeHtmlAsPdf(
            dir.write("inny.htm", "<html><body><h1>Inny raport</h1><p>Wcześniejszy wydruk</p></body></html>"),
            pdf));
        earlier = dateiBytes(pdf);
    }
    ui::QtDocumentHandler handler;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TempDir dir;
        const fs::path folder = dir.path() / "wydruki";
        fs::create_directories(folder / "archiwum");
        const fs::path html = writeReport(dir, row.pictures);
        const fs::path written = folder / row.written;
        const mode_t mask = ::umask(022);
        std::string before;
        if (!row.noEarlier) {
            // The earlier PDF, another report's, written as any program writes a file.
            std::ofstream(written, std::ios::binary) << earlier;
            fs::permissions(written, rw | fs::perms::group_read);
            before = dateiBytes(written);
            ASSERT_EQ(before, earlier);
        }
        if (row.prepare)
            row.prepare(folder);
        const std::vector<std::string> namesBefore = namesIn(folder);
        std::optional<FolderWithoutRoom> withoutRoom;
        if (row.folderWithoutRoom) {
            withoutRoom.emplace(folder);
            if (!withoutRoom->made()) {
                std::printf("skipped \"%s\": the superuser cannot make the folder immutable here\n",
                            row.name);
                continue;
            }
        }
        if (row.umask077)
            ::umask(077);
        messages().reset();
        messages().answerAllWithDefault();
        platform::StartResult result;
        {
            const ui::ScopedModalDriver driver = printInto(folder / row.chosen, std::nullopt, row.pages);
            std::optional<testing_support::FileSizeLimit> fullDisk;
            if (row.fullDiskAt)
                fullDisk.emplace(row.fullDiskAt);
            result = handler.print(html);
        }
        ::umask(mask);
        withoutRoom.reset();

        std::vector<unsigned int> told;
        for (const auto& record : messages().records())
            told.push_back(record.textId);
        EXPECT_EQ(told, row.textId ? std::vector<unsigned int>{row.textId} : std::vector<unsigned int>());
        if (row.textId) {
            EXPECT_EQ(result, platform::StartResult::AlreadyTold);
            if (row.textId == 7985 && !messages().records().empty()) {
                EXPECT_NE(messages().records()[0].text.find((folder / row.chosen).u16string()),
                          std::u16string::npos)
                    << "the message names the file";
                if (row.fullDiskAt) {
                    EXPECT_NE(messages().records()[0].text.find(platform::fromEightBit(std::strerror(EFBIG))),
                              std::u16string::npos)
                        << "the message gives the system's reason";
                }
            }
            if (row.noEarlier)
                EXPECT_FALSE(fs::exists(written));
            else
                EXPECT_TRUE(dateiBytes(written) == before) << "the earlier PDF changed";
        } else {
            EXPECT_EQ(result, platform::StartResult::Started);
            const std::string pdf = dateiBytes(written);
            EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
            EXPECT_NE(pdf.find("%%EOF", pdf.size() > 16 ? pdf.size() - 16 : 0), std::string::npos)
                << "the PDF is not whole";
        }
        if (fs::exists(written)) {
            EXPECT_EQ(modeOf(written), row.mode);
        }
        // A link stays a link.
        if (row.chosen != row.written) {
            EXPECT_TRUE(fs::is_symlink(folder / row.chosen));
        }
        // Nothing new beside the file but the file itself; a temporary left
        // by an earlier print is gone.
        std::vector<std::string> expected;
        for (const std::string& name : namesBefore)
            if (name.find(".muldrex-tmp-") == std::string::npos)
                expected.push_back(name);
        if (row.noEarlier && !row.textId && row.chosen == row.written)
            expected.push_back(row.written);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(folder), expected);
        EXPECT_TRUE(namesIn(folder / "archiwum").size() <= 1u);
    }
}

// A PDF's name that holds no regular file (a FIFO: written to, it would wait
// for a reader, and replaced, the FIFO would be gone) or a PDF the user made
// read-only is not printed into, through the print dialog or as a PDF of the
// report: one message names the file and why, and it stays as it was.
TEST(ReportDruck, ANameThatHoldsNoRegularFileOrAReadOnlyPdfIsRefusedAndStays)
{
    const testing_support::ShippedTexts texts;
    struct Row
    {
        const char* name;
        bool fifo;             // else a PDF of mode 0444
        bool throughTheDialog; // else ui::writeHtmlAsPdf
        unsigned int reason;
    };
    const Row rows[] = {
        {"a FIFO, printed", true, true, 7987},
        {"a FIFO, written as a PDF", true, false, 7987},
        {"a read-only PDF, printed", false, true, 7988},
        {"a read-only PDF, written as a PDF", false, false, 7988},
    };
    ui::QtDocumentHandler handler;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TempDir dir;
        const fs::path html = writeReport(dir);
        const fs::path target = dir.path() / "wydruk.pdf";
        std::string before;
        if (row.fifo) {
            ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
        } else {
            ASSERT_TRUE(
                ui::writeHtmlAsPdf(dir.write("inny.htm", "<html><body><p>Inny</p></body></html>"), target));
            fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            before = dateiBytes(target);
        }
        const std::vector<std::string> namesBefore = namesIn(dir.path());
        messages().reset();
        messages().answerAllWithDefault();
        if (row.throughTheDialog) {
            const ui::ScopedModalDriver driver = printInto(target);
            EXPECT_EQ(handler.print(html), platform::StartResult::AlreadyTold);
            ASSERT_EQ(messages().records().size(), 1u);
            CKVXString text;
            text.Format(7985, CKVXString(target.u16string()), CKVXString(row.reason, u""));
            EXPECT_EQ(messages().records()[0].text, text.m_str);
        } else {
            EXPECT_FALSE(ui::writeHtmlAsPdf(html, target));
            EXPECT_TRUE(messages().records().empty());
        }
        if (row.fifo)
            EXPECT_TRUE(fs::is_fifo(target));
        else
            EXPECT_TRUE(dateiBytes(target) == before) << "the read-only PDF changed";
        EXPECT_EQ(namesIn(dir.path()), namesBefore);
    }
}

// The print dialog answered as a user answers it (typeIntoThePrintDialog),
// a question of Qt's own on the way answered with `replace` and kept in
// *asked, and cancelled if it is still open after the Print button.
ui::ScopedModalDriver typeIntoTheDialog(const QString& name, bool* stayedOpen,
                                        QMessageBox::StandardButton replace,
                                        std::vector<testing_support::QtsOwnBox>* asked)
{
    return ui::ScopedModalDriver([=](QDialog& d) {
        auto& dialog = dynamic_cast<QPrintDialog&>(d);
        const testing_support::AnswerQtsOwnBoxes answering(dialog, replace);
        const bool typed = testing_support::typeIntoThePrintDialog(dialog, name);
        *asked = answering.asked();
        if (!typed) {
            ADD_FAILURE() << "the print dialog has no PDF printer, name field or Print button";
            d.reject();
            return;
        }
        *stayedOpen = d.result() != QDialog::Accepted;
        if (*stayedOpen)
            d.reject();
    });
}

// The print dialog's own check of the PDF's name, made when its Print button
// is pressed, leaves the file system as it was: a dangling link stays a link
// and the file it points to gets the PDF, with no empty file anywhere; a FIFO
// (which the check would wait on), a folder and a PDF the user made read-only
// are refused in one message, and the dialog stays open for another name. An
// earlier PDF is replaced only when the user answers Qt's question whether to
// replace it with "Yes"; with "No" the dialog stays open and the file as it was.
TEST(ReportDruck, ThePrintDialogsOwnCheckOfTheNameLeavesLinksFifosAndReadOnlyFilesAsTheyAre)
{
    const testing_support::ShippedTexts texts;
    const auto earlierPdf = [](const fs::path& f) {
        std::ofstream(f / "wydruk.pdf", std::ios::binary) << "%PDF-1.4 wcześniejszy";
    };
    struct Row
    {
        const char* name;
        std::function<void(const fs::path& folder)> prepare;
        unsigned int reason; // of the one message (7985); 0: none
        // The answer to Qt's question whether to replace the file; NoButton:
        // the question is not asked.
        QMessageBox::StandardButton replace = QMessageBox::NoButton;
    };
    const Row rows[] = {
        {"a dangling link",
         [](const fs::path& f) { fs::create_symlink("archiwum/cel.pdf", f / "wydruk.pdf"); }, 0},
        {"a chain of links, dangling",
         [](const fs::path& f) {
             fs::create_symlink("archiwum/posredni.pdf", f / "wydruk.pdf");
             fs::create_symlink("cel.pdf", f / "archiwum" / "posredni.pdf");
         },
         0},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / "wydruk.pdf").c_str(), 0644), 0); }, 7987},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "wydruk.pdf" / "zawartosc"); }, 7987},
        {"a read-only PDF",
         [&](const fs::path& f) {
             earlierPdf(f);
             fs::permissions(f / "wydruk.pdf", fs::perms::owner_read | fs::perms::group_read);
         },
         7988},
        {"an earlier PDF, not to be replaced", earlierPdf, 0, QMessageBox::No},
        {"an earlier PDF, to be replaced", earlierPdf, 0, QMessageBox::Yes},
    };
    ui::QtDocumentHandler handler;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TempDir dir;
        const fs::path html = writeReport(dir);
        const fs::path folder = dir.path() / "wydruki";
        fs::create_directories(folder / "archiwum");
        row.prepare(folder);
        const fs::path chosen = folder / "wydruk.pdf";
        const std::string before = fs::is_regular_file(chosen) ? dateiBytes(chosen) : std::string();
        const std::vector<std::string> namesBefore = namesIn(folder);
        messages().reset();
        messages().answerAllWithDefault();
        bool stayedOpen = false;
        std::vector<testing_support::QtsOwnBox> asked;
        {
            const ui::ScopedModalDriver driver = typeIntoTheDialog(
                QString::fromStdString(chosen.string()), &stayedOpen,
                row.replace == QMessageBox::NoButton ? QMessageBox::No : row.replace, &asked);
            EXPECT_EQ(handler.print(html), platform::StartResult::Started);
        }
        // No temporary file, no empty file beside the PDF.
        EXPECT_EQ(namesIn(folder), namesBefore);
        if (row.replace != QMessageBox::NoButton) {
            // Qt's question, naming the file, was asked once and answered.
            EXPECT_EQ(asked.size(), 1u) << "the times Qt asked whether to replace the file";
            if (!asked.empty()) {
                EXPECT_TRUE(asked[0].text.contains(QString::fromStdString(chosen.string())))
                    << asked[0].text.toStdString();
                EXPECT_EQ(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
            }
            EXPECT_TRUE(messages().records().empty());
            const std::string pdf = dateiBytes(chosen);
            if (row.replace == QMessageBox::No) {
                EXPECT_TRUE(stayedOpen) << "the dialog closed after \"No\"";
                EXPECT_TRUE(pdf == before) << "the earlier PDF changed";
            } else {
                EXPECT_FALSE(stayedOpen);
                EXPECT_NE(pdf, before);
                EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
                EXPECT_NE(pdf.find("%%EOF", pdf.size() > 16 ? pdf.size() - 16 : 0), std::string::npos);
            }
            EXPECT_TRUE(namesIn(folder / "archiwum").empty());
            continue;
        }
        EXPECT_TRUE(asked.empty()) << "Qt asked: " << asked.front().text.toStdString();
        if (row.reason == 0) {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(messages().records().empty());
            EXPECT_TRUE(fs::is_symlink(chosen)) << "the link is gone";
            const std::string pdf = dateiBytes(folder / "archiwum" / "cel.pdf");
            EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
            EXPECT_NE(pdf.find("%%EOF", pdf.size() > 16 ? pdf.size() - 16 : 0), std::string::npos);
            // The link's target and, for the chain, the link on the way.
            EXPECT_EQ(namesIn(folder / "archiwum").size(),
                      fs::is_symlink(folder / "archiwum" / "posredni.pdf") ? 2u : 1u);
            continue;
        }
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(messages().records().size(), 1u);
        CKVXString text;
        text.Format(7985, CKVXString(chosen.u16string()), CKVXString(row.reason, u""));
        EXPECT_EQ(messages().records()[0].text, text.m_str);
        // What was there stays as it was: the FIFO, the folder with its
        // content, the read-only PDF byte for byte.
        if (fs::is_regular_file(chosen)) {
            EXPECT_TRUE(dateiBytes(chosen) == before);
        } else {
            EXPECT_TRUE(fs::is_fifo(chosen) || fs::exists(chosen / "zawartosc"));
        }
        EXPECT_TRUE(namesIn(folder / "archiwum").empty());
    }
}

// The pictures of the report that cannot be loaded (a file that is not
// there, one that is no picture, one too large for Qt to load: 3000 x 20000
// pixels) are named in one message, each with why; nothing is printed. A
// paper too small is told with its size.
TEST(ReportDruck, WhatCannotBePrintedIsToldInOneMessageWithTheReason)
{
    const testing_support::ShippedTexts texts;
    testing_support::TempDir dir;
    picture(dir, "dobry.bmp", 120, 60);
    {
        QImage large(3000, 20000, QImage::Format_RGB32);
        large.fill(Qt::white);
        ASSERT_TRUE(large.save(QString::fromStdString((dir.path() / "duzy.png").string()), "PNG"));
    }
    dir.write("zepsuty.png", "to nie jest obraz");
    const fs::path html =
        dir.write("raport.htm", "<html><body><p>Raport</p><img src=\"dobry.bmp\"><img src=\"brak.png\">"
                                "<table><tr><td><img src=\"zepsuty.png\"></td></tr></table>"
                                "<p><img src=\"duzy.png\"></p></body></html>");
    const auto line = [&](const char* name, unsigned int why) {
        CKVXString text;
        text.Format(7794, CKVXString((dir.path() / name).u16string()), CKVXString(why, u""));
        return text.m_str;
    };
    CKVXString pictures;
    pictures.Format(7980, CKVXString(line("brak.png", 7981) + u"\r\n" + line("zepsuty.png", 7982) + u"\r\n" +
                                     line("duzy.png", 7982)));
    CKVXString paper;
    paper.Format(7983, 30, 30);
    const struct
    {
        const char* name;
        fs::path html;
        std::optional<QSizeF> paperMm;
        std::u16string text;
    } rows[] = {
        {"pictures", html, std::nullopt, pictures.m_str},
        {"paper", writeReport(dir), QSizeF(30, 30), paper.m_str},
    };
    ui::QtDocumentHandler handler;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        messages().answer(platform::msg::AnswerOk);
        const fs::path pdf = dir.path() / "wydruk.pdf";
        const ui::ScopedModalDriver driver = printInto(pdf, row.paperMm);
        EXPECT_EQ(handler.print(row.html), platform::StartResult::AlreadyTold);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].text, row.text);
        EXPECT_EQ(messages().records()[0].style & platform::msg::IconMask, platform::msg::IconExclamation);
        EXPECT_FALSE(fs::exists(pdf));
    }
}

// Printed to a file, the report becomes a PDF of its own name beside it,
// not in the home folder.
TEST(ReportDruck, APdfOfTheReportGoesBesideItUnderItsName)
{
    testing_support::TempDir dir;
    const fs::path html = writeReport(dir);
    const fs::path pdf = html.parent_path() / (html.stem().string() + ".pdf");
    ui::QtDocumentHandler handler;
    bool gesehen = false;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        auto& dialog = dynamic_cast<QPrintDialog&>(d);
        auto* datei = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(datei, nullptr);
        EXPECT_EQ(datei->text(), QString::fromStdString(pdf.string()));
        gesehen = true;
        // Only where nothing but the PDF file can be printed to.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            dialog.accept();
        else
            dialog.reject();
    });
    EXPECT_EQ(handler.print(html), platform::StartResult::Started);
    EXPECT_TRUE(gesehen);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(dateiBytes(pdf).substr(0, 5), "%PDF-");
    }
}

TEST(ReportWahl, TheWindowedServiceLetsTheUserPickAReportWithTheFilter)
{
    testing_support::TempDir dir;
    const fs::path html = writeReport(dir);
    ui::QtMessageService service([](const platform::NamePrompt&) { return std::optional<std::u16string>(); });
    {
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(ui::kOpenFileChooser));
            auto& chooser = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Wybierz raport"));
            EXPECT_EQ(chooser.nameFilters(), (QStringList{QStringLiteral("Raporty (*.htm *.html)"),
                                                          QStringLiteral("Wszystkie pliki (*)")}));
            chooser.selectFile(QString::fromStdString(html.string()));
            static_cast<QDialog&>(chooser).accept();
        });
        EXPECT_EQ(service.chooseFileToOpen(nullptr, dir.path().u16string(), u"Wybierz raport",
                                           u"Raporty (*.htm *.html);;Wszystkie pliki (*)"),
                  html.u16string());
    }
    {
        const ui::ScopedModalDriver driver([](QDialog& d) { d.reject(); });
        EXPECT_EQ(service.chooseFileToOpen(nullptr, dir.path().u16string(), u"Wybierz raport", u""),
                  std::nullopt);
    }
}

} // namespace

} // namespace qt_document_handler_test
