// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/document_handler.h"

#include <filesystem>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace ui {

// The desktop's handler as the program installs it: a document is opened
// with the desktop's program for its kind (QDesktopServices; NoProgram when
// platform::programToShowDocument finds none), and an HTML
// document is printed through Qt's print dialog, which also offers printing
// to a PDF file.
class QtDocumentHandler : public platform::DocumentHandler
{
public:
    platform::StartResult open(const std::filesystem::path& document) override;
    // A cancelled print dialog is no failure to tell: Started, nothing printed.
    platform::StartResult print(const std::filesystem::path& document) override;
};

// Reads the HTML file (UTF-8) into the document as printing lays it out, its
// pictures found beside it. False when the file cannot be read.
bool loadHtmlDocument(const std::filesystem::path& html, QTextDocument& document);
// Prints the HTML file (UTF-8), its pictures found beside it, on the pages
// of the device, with its page numbers: the pages lose nothing of it, keep
// each table row and picture whole and never end with a heading (see
// layOutPages). False when the file cannot be read.
bool printHtmlFile(const std::filesystem::path& html, QPagedPaintDevice& device);
// Writes the HTML file as a PDF of A4 pages. False when the file cannot be
// read or the PDF cannot be written.
bool writeHtmlAsPdf(const std::filesystem::path& html, const std::filesystem::path& pdf);

} // namespace ui
