// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/testing/printed_pages.h"

#include "platform/os/files.h"
#include "platform/os/process.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

// The text without its white space: blanks, line and page breaks and the
// no-break space (UTF-8 C2 A0), which poppler gives as it finds it.
std::string withoutSpace(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Bytes are tested one at a time; multi-byte UTF-8 characters pass through unchanged, except
    // the two-byte no-break space.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
            continue;
        // The bound check keeps a lone C2 at the very end from reading past the text.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

bool isHeading(const std::string& name)
{
    // Only h1 to h6 count; hr and head fail the digit test or the size test.
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

void collect(xmlNodePtr node, HtmlReading& html)
{
    // Siblings are walked in order and children recursively, so text accumulates in document
    // order, and every offset recorded is a position in html.text.
    for (xmlNodePtr n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content)
                html.text += withoutSpace(reinterpret_cast<const char*>(n->content));
            continue;
        }
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const std::string name = reinterpret_cast<const char*>(n->name);
        // Head content, styles, scripts and the title are not printed as body text, so their text
        // is left out of the comparison.
        if (name == "head" || name == "style" || name == "script" || name == "title")
            continue;
        if (name == "img") {
            xmlChar* src = xmlGetProp(n, reinterpret_cast<const xmlChar*>("src"));
            // A picture is recorded at the text offset where it stands, which is also where the
            // text after it begins.
            html.pictures.push_back(html.text.size());
            // A missing src is stored as an empty name, so pictureSources stays aligned by index
            // with pictures.
            html.pictureSources.emplace_back(src ? reinterpret_cast<const char*>(src) : "");
            xmlFree(src);
            continue;
        }
        const std::size_t begin = html.text.size();
        collect(n->children, html);
        const HtmlReading::Span span{begin, html.text.size()};
        // The span covers only the text the element's children added; empty rows and headings are
        // dropped, which keeps row.end - 1 and heading.end - 1 in the later checks from going
        // below begin.
        if (span.end > span.begin && name == "tr")
            html.rows.push_back(span);
        else if (span.end > span.begin && isHeading(name))
            html.headings.push_back(span);
    }
}

std::string fileText(const fs::path& file)
{
    // An unreadable file gives empty text, which then reads as no pages or no picture lines.
    return platform::readWholeFile(file).value_or(std::string());
}

bool run(const std::string& command)
{
    // Only a shell exit status of zero counts as success.
    return std::system(command.c_str()) == 0;
}

std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// The page's text with its last line, the page number, taken off; false
// when the last line is not the number.
bool takeNumber(std::string& page, int number)
{
    // Trailing blanks and breaks are skipped first; for "text\n3\n", end is the 3 at offset 5,
    // begin is 5 after the newline at 4, "3" matches page 3, and "text\n" remains.
    std::size_t end = page.find_last_not_of(" \t\r\n\f");
    if (end == std::string::npos)
        return false;
    const std::size_t lineStart = page.find_last_of('\n', end);
    const std::size_t begin = lineStart == std::string::npos ? 0 : lineStart + 1;
    if (page.substr(begin, end + 1 - begin) != std::to_string(number))
        return false;
    page.erase(begin);
    return true;
}

// A little of the text around the offset, for a fault's line.
std::string around(const std::string& text, std::size_t at)
{
    // At most 40 bytes on either side, with a bar at the offset; near the start the left part is
    // shorter.
    const std::size_t from = at > 40 ? at - 40 : 0;
    return "\"" + text.substr(from, at - from) + "|" + text.substr(at, 40) + "\"";
}

} // namespace

HtmlReading readHtml(const std::string& text)
{
    HtmlReading html;
    // Errors and warnings are silenced and network access is off; if no document results, the
    // reading stays empty.
    htmlDocPtr doc = htmlReadMemory(text.data(), static_cast<int>(text.size()), "raport.htm", "UTF-8",
                                    HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (doc) {
        collect(xmlDocGetRootElement(doc), html);
        xmlFreeDoc(doc);
    }
    return html;
}

std::optional<PdfReading> readPdf(const fs::path& pdf)
{
    const fs::path pdftotext = platform::findProgram("pdftotext");
    const fs::path pdfimages = platform::findProgram("pdfimages");
    // Both poppler tools are needed; without them there is no reading at all, so a caller can tell
    // a missing tool from an empty PDF.
    if (pdftotext.empty() || pdfimages.empty())
        return std::nullopt;
    PdfReading reading;
    // The tools' output goes to files beside the PDF, named after it with .txt and .images
    // appended.
    const fs::path text = pdf.string() + ".txt";
    if (run(quoted(pdftotext) + " -raw -enc UTF-8 " + quoted(pdf) + " " + quoted(text))) {
        // pdftotext ends every page with a form feed.
        std::istringstream pages(fileText(text));
        int number = 1;
        // Pages are counted from 1 in the order of the pieces between form feeds, and each piece's
        // last line must be that count.
        for (std::string page; std::getline(pages, page, '\f'); ++number) {
            if (!takeNumber(page, number))
                reading.pagesWithoutNumber.push_back(number);
            // Space is stripped only after the number is taken off, so page numbers never enter
            // the text compared with the report.
            reading.pages.push_back(withoutSpace(page));
        }
    }
    const fs::path list = pdf.string() + ".images";
    if (run(quoted(pdfimages) + " -list " + quoted(pdf) + " > " + quoted(list))) {
        std::istringstream lines(fileText(list));
        std::string line;
        while (std::getline(lines, line)) {
            // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
            std::istringstream words(line);
            std::string page, number, type, width, height, skip, xPpi;
            // Header lines, whose third word is not "image", are skipped by this test, as are
            // other entry types such as masks.
            if (words >> page >> number >> type >> width >> height && type == "image") {
                reading.picturePages.push_back(std::atoi(page.c_str()));
                reading.pictureSizes.push_back(width + "x" + height);
                // Skips the seven words from color through the object's ID to reach x-ppi.
                for (int column = 5; column < 12; ++column)
                    words >> skip;
                words >> xPpi;
                const double ppi = std::atof(xPpi.c_str());
                // The width in millimetres is pixels divided by pixels per inch times 25.4, e.g.
                // 600 px at 300 ppi gives 50.8 mm; a missing or zero ppi gives 0.
                reading.pictureWidthsMm.push_back(ppi > 0 ? std::atof(width.c_str()) / ppi * 25.4 : 0);
            }
        }
    }
    return reading;
}

std::string printedFaults(const HtmlReading& html, const PdfReading& pdf)
{
    std::ostringstream faults;
    for (const int page : pdf.pagesWithoutNumber)
        faults << "page " << page << " does not end with its number\n";
    std::string printed;
    // The page of each byte of the printed text.
    std::vector<int> pageOf;
    // pageOf has one entry per byte of printed, so any offset into the joined text maps straight
    // to its 1-based page.
    for (std::size_t i = 0; i < pdf.pages.size(); ++i) {
        printed += pdf.pages[i];
        pageOf.insert(pageOf.end(), pdf.pages[i].size(), static_cast<int>(i) + 1);
    }
    // Both texts are free of white space, so they must match byte for byte.
    if (printed != html.text) {
        // mismatch stops at the end of the shorter text, so at is either the first differing byte
        // or the shorter text's length.
        const auto [inHtml, inPdf] =
            std::mismatch(html.text.begin(), html.text.end(), printed.begin(), printed.end());
        const auto at = static_cast<std::size_t>(inHtml - html.text.begin());
        // at can lie past the printed text when that text is a prefix of the report, so the page
        // is named only when at is within pageOf.
        faults << "the printed text parts from the report at byte " << at << " of " << html.text.size()
               << ": report " << around(html.text, at) << ", printed " << around(printed, at)
               << (at < pageOf.size() ? " on page " + std::to_string(pageOf[at]) : std::string()) << "\n";
        // Where the texts differ, their places say nothing.
        return faults.str();
    }
    // Pictures are paired by order, the i-th in the report with the i-th that pdfimages lists, so
    // they can only be compared when the counts agree.
    if (pdf.picturePages.size() != html.pictures.size()) {
        faults << html.pictures.size() << " pictures in the report, " << pdf.picturePages.size()
               << " drawn in the PDF\n";
        return faults.str();
    }
    // Offsets past the printed text give page 0, which the checks below treat as no page.
    const auto pageAt = [&](std::size_t offset) { return offset < pageOf.size() ? pageOf[offset] : 0; };
    for (std::size_t i = 0; i < html.pictures.size(); ++i) {
        // Between the text before it and the text after it.
        const std::size_t at = html.pictures[i];
        const int page = pdf.picturePages[i];
        // The picture must fall between the page of the byte before its offset and the page of the
        // byte at it: bytes on pages 2 and 3 allow only page 2 or 3.
        if ((at > 0 && page < pageAt(at - 1)) || (at < pageOf.size() && page > pageAt(at)))
            faults << "picture " << html.pictureSources[i] << " is drawn on page " << page << ", its place "
                   << around(html.text, at) << " is not there\n";
    }
    for (const HtmlReading::Span& row : html.rows) {
        // A row is split when its first and last bytes land on different pages.
        if (pageAt(row.begin) != pageAt(row.end - 1))
            faults << "the row " << html.text.substr(row.begin, row.end - row.begin)
                   << " is split over pages " << pageAt(row.begin) << " and " << pageAt(row.end - 1) << "\n";
    }
    for (const HtmlReading::Span& heading : html.headings) {
        // What follows the heading: a picture right after it, else text.
        int next = 0;
        // A picture recorded at the heading's end offset is the first thing that follows the
        // heading, since pictures are recorded at the offset of the text after them.
        const auto picture = std::find(html.pictures.begin(), html.pictures.end(), heading.end);
        if (picture != html.pictures.end())
            next = pdf.picturePages[static_cast<std::size_t>(picture - html.pictures.begin())];
        else if (heading.end < html.text.size())
            next = pageAt(heading.end);
        // next stays 0 when the heading ends the report with no picture after it, and such a
        // heading is not checked.
        if (next != 0 && next != pageAt(heading.end - 1))
            faults << "the heading " << html.text.substr(heading.begin, heading.end - heading.begin)
                   << " ends page " << pageAt(heading.end - 1) << ", what it heads begins page " << next
                   << "\n";
    }
    return faults.str();
}

} // namespace testing_support
