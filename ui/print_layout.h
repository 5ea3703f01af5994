// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QTextBlock>

#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace ui {

// A printed page of a document that is laid out as one long page at the
// width of the printed text: the stretch from top to bottom of that layout,
// in the device's units, which the page shows.
struct PrintedPage
{
    qreal top = 0;
    qreal bottom = 0;
    // The paragraph whose lines the page before began and this page goes
    // on with; none when the page starts with a paragraph, a row or a picture.
    QTextBlock continued;
};

// The picture the document holds (or finds itself, from a name that is its
// address) under the name of an image format; null when it has none.
QImage documentImage(QTextDocument& document, const QString& name);

// The area of a device's page that the text takes: the page with 2 cm
// around the text, as Qt prints a document.
QRectF printedBody(const QPagedPaintDevice& device);

// Lays the document out for the device at the width of its printed text
// and breaks it into pages that lose nothing: every line, row and picture
// stands whole on one page (only what is taller than a page runs on over
// the next), no table row is split, a heading never ends a page but goes
// with the first line, row or picture it heads, and a block that asks for a
// page break before or after it gets one. A picture wider than the text is
// made as wide as the text, keeping its proportions. Nothing when the body
// has no width or is lower than the tallest line of the document's text (at
// least a line of its default font): no line could be printed whole.
std::optional<std::vector<PrintedPage>> layOutPages(QTextDocument& document, QPagedPaintDevice& device);

// Draws the page of the document, laid out by layOutPages, into the body
// area of the painter's current page, in black whatever the desktop's
// colours.
void drawPage(QPainter& painter, QTextDocument& document, const PrintedPage& page, const QRectF& body);

} // namespace ui
