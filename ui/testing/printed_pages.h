// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Reads an HTML report as a browser shows it and its printed PDF as poppler
// reads it, and tells what the pages lost or broke of the report.
namespace testing_support {

// The report in reading order: its text with every white space left out
// (UTF-8), and where its pictures, table rows and headings stand in that
// text, as byte offsets.
struct HtmlReading
{
    struct Span
    {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::string text;
    // For each picture, the offset of the text that follows it.
    std::vector<std::size_t> pictures;
    std::vector<std::string> pictureSources;
    std::vector<Span> rows;
    std::vector<Span> headings;
};

// The HTML text read with libxml2's parser: what the head, style and script
// elements hold is not shown.
HtmlReading readHtml(const std::string& html);

// A PDF as poppler's pdftotext (in the order the text is drawn) and
// pdfimages read it.
struct PdfReading
{
    // Each page's text with every white space left out, the page number at
    // its foot taken off.
    std::vector<std::string> pages;
    // Pages whose last line is not their page number.
    std::vector<int> pagesWithoutNumber;
    // For each picture drawn, in drawing order: its page (from 1) and its
    // size in pixels ("555x276").
    std::vector<int> picturePages;
    std::vector<std::string> pictureSizes;
    // The width each is drawn at on its page, in millimetres (from the
    // resolution it is drawn at).
    std::vector<double> pictureWidthsMm;
};

// Nothing when poppler-utils are not installed. The files poppler writes
// go beside the PDF.
std::optional<PdfReading> readPdf(const std::filesystem::path& pdf);

// One line for each thing the printed pages lose or break of the report:
// a text missing, doubled or out of order, a picture missing, doubled or
// away from its place, a table row split over two pages, a heading at the
// foot of a page without anything it heads, a page without its number.
// Empty when the pages show the report whole.
std::string printedFaults(const HtmlReading& html, const PdfReading& pdf);

} // namespace testing_support
