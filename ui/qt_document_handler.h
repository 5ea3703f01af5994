// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/document_handler.h"

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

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
    // A document that cannot be printed as it is (a picture that cannot be
    // loaded, a paper too small for a line of it, pages chosen that it does
    // not have) or a PDF file that cannot be written is told in one message
    // with the reason, AlreadyTold. A PDF file is written as the store writes
    // its files and takes the chosen name only once it is whole: a print
    // that fails leaves that file as it was.
    platform::StartResult print(const std::filesystem::path& document) override;
};

// A picture of an HTML file that cannot be loaded: printed, it would be a
// small box in its place.
struct UnloadedPicture
{
    // Its file, or its address as the HTML gives it when that names no file.
    QString name;
    // There is no such file.
    bool missing = false;
};

// Why an HTML file was not printed.
enum class PrintFailure
{
    None,
    NotRead, // the HTML file cannot be read
    PicturesNotLoaded,
    NoRoom,       // the page's body holds no line of the text (see layOutPages)
    NoPageChosen, // the pages chosen hold none of the document's
    NotPainted,   // the device could not be painted on
    NotWritten,   // the PDF file could not be written
};

struct PrintOutcome
{
    PrintFailure failure = PrintFailure::None;
    // For PicturesNotLoaded, in the order of the HTML.
    std::vector<UnloadedPicture> pictures;
    // The document's pages, once they are laid out.
    int pageCount = 0;
    // For NotWritten: the file, and the system's reason.
    std::filesystem::path file;
    std::u16string reason;
};

// Reads the HTML file (UTF-8) into the document as printing lays it out, its
// pictures found beside it. False when the file cannot be read. The
// pictures that cannot be loaded go into unloaded, when given.
bool loadHtmlDocument(const std::filesystem::path& html, QTextDocument& document,
                      std::vector<UnloadedPicture>* unloaded = nullptr);
// Prints the HTML file (UTF-8), its pictures found beside it, on the pages
// of the device, with its page numbers: the pages lose nothing of it, keep
// each table row and picture whole and never end with a heading (see
// layOutPages). Whether it can be printed is decided before the device is
// begun, so that a PDF device creates its file only when something is
// printed into it.
PrintOutcome printHtml(const std::filesystem::path& html, QPagedPaintDevice& device);
// The same; false when nothing was printed.
bool printHtmlFile(const std::filesystem::path& html, QPagedPaintDevice& device);
// Writes the HTML file as a PDF of A4 pages. False when the file cannot be
// read or printed, or the PDF cannot be written; then a PDF that was there
// stays as it was.
bool writeHtmlAsPdf(const std::filesystem::path& html, const std::filesystem::path& pdf);

} // namespace ui
