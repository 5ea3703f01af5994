// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/painting_surface.h"

#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/qt_text.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace painting_surface_test {

namespace {

using ui::QtPainter;
using ui::RecordingPainter;

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// drawRectangle with a one-pixel pen is expected to cover exactly the rectangle's width and
// height. For QRect(2, 2, 4, 3), the frame runs from x 2 to 5 and from y 2 to 4, the inside is
// filled, and column 6 and row 5 stay white.
TEST(QtPainter, ARectangleCoversExactlyItsSize)
{
    QImage image = blank(10, 10);
    {
        QPainter qpainter(&image);
        QtPainter painter(qpainter, QFont());
        painter.setPen(Qt::black, 1, Qt::SolidLine);
        painter.setBrush(QColor(Qt::red));
        painter.drawRectangle(QRect(2, 2, 4, 3));
    }
    const struct
    {
        const char* name;
        QPoint at;
        QColor colour;
    } pixels[] = {
        {"top-left frame", {2, 2}, Qt::black}, {"bottom-right frame", {5, 4}, Qt::black},
        {"inside filled", {3, 3}, Qt::red},    {"right of it", {6, 3}, Qt::white},
        {"below it", {3, 5}, Qt::white},
    };
    for (const auto& p : pixels) {
        // SCOPED_TRACE adds the row's name to any failure, so one table can check several pixels
        // in one test.
        SCOPED_TRACE(p.name);
        EXPECT_EQ(image.pixelColor(p.at), p.colour);
    }
}

// Each row draws the same dotted line. With an opaque green background the gaps are expected to be
// green. With no background they keep the image's white.
TEST(QtPainter, ADottedLineShowsTheBackgroundInItsGaps)
{
    struct Row
    {
        const char* name;
        std::optional<QColor> background;
        QColor gap;
    };
    const Row rows[] = {{"opaque", QColor(Qt::green), Qt::green}, {"transparent", std::nullopt, Qt::white}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image = blank(40, 3);
        {
            QPainter qpainter(&image);
            QtPainter painter(qpainter, QFont());
            painter.setPen(Qt::black, 1, Qt::DotLine);
            // The row named transparent passes an empty optional here.
            painter.setBackground(row.background);
            painter.drawLine(QPoint(0, 1), QPoint(39, 1));
        }
        int black = 0;
        int gap = 0;
        // The end pixel depends on the cap; the pixels before it do not.
        for (int x = 0; x < 38; ++x) {
            black += image.pixelColor(x, 1) == QColor(Qt::black) ? 1 : 0;
            gap += image.pixelColor(x, 1) == row.gap ? 1 : 0;
        }
        // More than five black pixels shows that dots were drawn. Every one of the 38 pixels must
        // be either black or the gap colour, so no other colour may appear.
        EXPECT_GT(black, 5);
        EXPECT_EQ(black + gap, 38);
    }
}

// textWidth of text with several lines is the advance of its widest line. It is measured in the
// font last set by setFont, which takes its size in pixels, and save/restore brings the earlier
// font back.
TEST(QtPainter, MeasuresTheWidestLineInTheCurrentFont)
{
    QImage image = blank(10, 10);
    QPainter qpainter(&image);
    QtPainter painter(qpainter, QFont());
    // The fields, as used below, are the family, the pixel size (20 becomes setPixelSize(20)) and
    // the weight.
    const ui::FontSpec spec{QStringLiteral("DejaVu Sans"), 20, 400};
    painter.setFont(spec);
    QFont font(spec.family);
    font.setPixelSize(20);
    const QFontMetrics metrics(font);
    EXPECT_EQ(painter.textWidth(QStringLiteral("ab\nlonger line")),
              metrics.horizontalAdvance(QStringLiteral("longer line")));
    painter.save();
    painter.setFont(ui::FontSpec{spec.family, 40, 400});
    // At 40 pixels the same "ab" must be wider than at 20, which shows that setFont took effect.
    EXPECT_GT(painter.textWidth(QStringLiteral("ab")), metrics.horizontalAdvance(QStringLiteral("ab")));
    painter.restore();
    // After restore the width matches the 20-pixel font again, so the font set after save was
    // undone.
    EXPECT_EQ(painter.textWidth(QStringLiteral("ab")), metrics.horizontalAdvance(QStringLiteral("ab")));
}

// Only drawing calls become items, and each item keeps the pen, brush, font and text colour in
// force when it was drawn. With 5 passed in, the expected width of "abc\nde" is the widest line
// "abc": 3 × 5 = 15.
TEST(RecordingPainter, RecordsEachCallWithTheSettingsInForce)
{
    RecordingPainter painter(5);
    EXPECT_EQ(painter.textWidth(QStringLiteral("abc\nde")), 15);
    painter.setPen(Qt::red, 2, Qt::DashLine);
    painter.save();
    painter.setPen(Qt::blue, 1, Qt::SolidLine);
    painter.setBrush(QColor(Qt::green));
    painter.drawRectangle(QRect(1, 2, 3, 4));
    painter.restore();
    painter.drawLine(QPoint(0, 0), QPoint(5, 5));
    painter.setFont(ui::FontSpec{QStringLiteral("Arial"), 15, 600});
    painter.setTextColour(Qt::magenta);
    painter.drawText(QRect(0, 0, 50, 20), Qt::AlignCenter, QStringLiteral("Tytuł"));

    // Three items are expected: the rectangle, the line and the text. Setters, save and restore
    // add none.
    ASSERT_EQ(painter.items().size(), 3u);
    const auto rects = painter.itemsOf(RecordingPainter::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].box, QRect(1, 2, 3, 4));
    EXPECT_EQ(rects[0].penColour, QColor(Qt::blue));
    EXPECT_EQ(rects[0].brush, QColor(Qt::green));
    const auto lines = painter.itemsOf(RecordingPainter::Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penColour, QColor(Qt::red)) << "restore gives the saved pen back";
    EXPECT_EQ(lines[0].penWidth, 2);
    // The brush was set after save, so restore removed it and the line was drawn with no brush.
    EXPECT_EQ(lines[0].brush, std::nullopt);
    const auto texts = painter.textsEqual(QStringLiteral("Tytuł"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.weight, 600);
    EXPECT_EQ(texts[0].textColour, QColor(Qt::magenta));
    EXPECT_EQ(texts[0].flags, int(Qt::AlignCenter));
}

// A surface that fills itself with one colour inside a black frame, or fails.
class Fill : public ui::PaintingSurface
{
public:
    // When set, draw throws before it paints anything.
    bool fail = false;

protected:
    // The rectangle spans the whole size given, so its one-pixel black frame lies on the outer
    // pixels. In a 64 x 48 picture the corner (63, 47) is black and the middle is blue.
    void draw(ui::Painter& painter, QSize size) override
    {
        if (fail)
            platform::throwUserException();
        painter.setPen(Qt::black, 1, Qt::SolidLine);
        painter.setBrush(QColor(Qt::blue));
        painter.drawRectangle(QRect(QPoint(0, 0), size));
    }
};

// The format is chosen by the file's suffix regardless of case ("Bmp"), and a name with no suffix
// is written as PNG. Each file is read back with its format named, so a file in the wrong format
// fails to load.
TEST(PaintingSurface, SavesItsDrawingAsAPictureFile)
{
    struct Row
    {
        const char* name;
        const char* file;
        const char* format;
    };
    const Row rows[] = {{"png", "bild.png", "png"},
                        {"no suffix is png", "bild", "png"},
                        {"bmp by its suffix", "bild.Bmp", "bmp"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TempDir dir;
        Fill surface;
        surface.resize(64, 48);
        const QString path = QString::fromStdString((dir.path() / row.file).string());
        QString error;
        ASSERT_TRUE(surface.savePicture(path, &error)) << error.toStdString();
        ASSERT_TRUE(std::filesystem::exists(dir.path() / row.file));
        QImage image;
        ASSERT_TRUE(image.load(path, row.format));
        EXPECT_EQ(image.size(), QSize(64, 48));
        EXPECT_EQ(image.pixelColor(63, 47), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::blue));
    }
}

TEST(PaintingSurface, AFileThatCannotBeWrittenIsReportedWithItsPath)
{
    testing_support::TempDir dir;
    Fill surface;
    surface.resize(10, 10);
    // The folder "fehlt" is never created, so the write fails, and the error text must contain the
    // full path.
    const QString path = QString::fromStdString((dir.path() / "fehlt" / "bild.png").string());
    QString error;
    EXPECT_FALSE(surface.savePicture(path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

// The names in the folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorting makes the result independent of the order in which the directory iterator returns
    // entries.
    std::sort(names.begin(), names.end());
    return names;
}

// A chart's picture (a report's "_picV.bmp", a chart saved by the user) is
// written whole or not at all: on a full disk, wherever in the picture's
// writes it falls (inside the last bytes, which the file writes only as it
// closes, or inside a line of the picture larger than the file's buffer), the
// earlier picture stays byte for byte, a new name gets no file, no temporary
// file stays, and the reason names the file and the system's error. A FIFO
// in the picture's place is refused and stays.
TEST(PaintingSurface, APictureIsWrittenWholeOrTheEarlierOneStays)
{
    namespace fs = std::filesystem;
    const testing_support::ShippedTexts texts;
    struct Row
    {
        const char* name;
        const char* file;
        QSize size;
        // The size at which the disk is full, counted back from the end of
        // the picture's file (BMP: its header and rows of whole pixels); 0
        // for room.
        qint64 fullBeforeEnd = 0;
        // When true, a smaller picture is first saved at the same path, so the test can check that
        // it survives.
        bool earlier = true;
        // When true, a FIFO is made at the path. Its row sets earlier to false, because mkfifo
        // fails on a path that already exists.
        bool fifo = false;
    };
    const Row rows[] = {
        {"with room", "wykres_picV.bmp", QSize(600, 400)},
        {"a full disk in the last bytes", "wykres_picV.bmp", QSize(600, 400), 100},
        {"a full disk in the last bytes, a new name", "wykres_picV.bmp", QSize(600, 400), 100, false},
        {"a full disk inside a line larger than the file's buffer", "szeroki.bmp", QSize(6000, 4), 9000},
        {"a full disk, a PNG", "wykres.png", QSize(600, 400), 10},
        {"a FIFO", "wykres_picV.bmp", QSize(600, 400), 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TempDir dir;
        const fs::path file = dir.path() / row.file;
        const QString path = QString::fromStdString(file.string());
        Fill surface;
        surface.resize(row.size);
        // The size of the new picture, written where the disk has room.
        qint64 newSize = 0;
        {
            // The new picture is first written with no size limit in a separate folder. This gives
            // its exact size, from which fullBeforeEnd is counted back.
            testing_support::TempDir other;
            const QString probe = QString::fromStdString((other.path() / row.file).string());
            ASSERT_TRUE(surface.savePicture(probe));
            newSize = static_cast<qint64>(fs::file_size(other.path() / row.file));
        }
        std::string before;
        if (row.earlier) {
            // Another chart's picture, written by the same writer.
            Fill earlier;
            earlier.resize(30, 20);
            // At 30 x 20 the earlier picture's bytes differ from the new picture's, so any
            // overwrite would show in the byte comparison.
            ASSERT_TRUE(earlier.savePicture(path));
            before = testing_support::dateiBytes(file);
        }
        if (row.fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        }
        // The names are taken after the earlier picture or the FIFO exists, so they list exactly
        // what must still be there afterwards.
        const std::vector<std::string> namesBefore = namesIn(dir.path());
        QString error;
        bool saved = false;
        {
            // The limit lives only in this block, so it covers just this savePicture call. For
            // example, with fullBeforeEnd 100 the limit is 100 bytes below the new picture's size,
            // and the expected reason below is the system's EFBIG text.
            std::optional<testing_support::FileSizeLimit> fullDisk;
            if (row.fullBeforeEnd)
                fullDisk.emplace(static_cast<rlim_t>(newSize - row.fullBeforeEnd));
            saved = surface.savePicture(path, &error);
        }
        std::vector<std::string> namesAfter = namesBefore;
        if (row.fullBeforeEnd || row.fifo) {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
            // For the FIFO the expected reason is shipped text 7987. For a full disk it is
            // strerror(EFBIG), converted by fromEightBit and then qtext.
            const QString reason =
                row.fifo ? ui::tableText(7987) : ui::qtext(platform::fromEightBit(std::strerror(EFBIG)));
            EXPECT_TRUE(error.contains(reason)) << error.toStdString();
            if (row.fifo) {
                EXPECT_TRUE(fs::is_fifo(file));
            } else if (row.earlier) {
                EXPECT_TRUE(testing_support::dateiBytes(file) == before) << "the earlier picture changed";
            } else {
                EXPECT_FALSE(fs::exists(file));
            }
        } else {
            EXPECT_TRUE(saved) << error.toStdString();
            // With room the file must have exactly the size of the picture written with no limit.
            EXPECT_EQ(static_cast<qint64>(fs::file_size(file)), newSize);
            QImage image;
            ASSERT_TRUE(image.load(path));
            EXPECT_EQ(image.size(), row.size);
            // Only a new name adds a file. Replacing an earlier picture keeps the same list of
            // names.
            if (!row.earlier)
                namesAfter.push_back(row.file);
        }
        // No temporary file stays beside it.
        std::sort(namesAfter.begin(), namesAfter.end());
        EXPECT_EQ(namesIn(dir.path()), namesAfter);
    }
}

TEST(PaintingSurface, CopiesItsDrawingToTheClipboard)
{
    Fill surface;
    surface.resize(30, 20);
    // The clipboard must receive the drawing at the surface's own size, painted by draw.
    surface.copyToClipboard();
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::blue));
}

// grab paints through the widget's own painting. It must absorb the exception draw throws when
// fail is set, while renderImage lets the same UserException reach its caller.
TEST(PaintingSurface, PaintsInItsWindowAndStopsAtAShownError)
{
    Fill surface;
    surface.resize(30, 20);
    EXPECT_EQ(surface.grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
    surface.fail = true;
    EXPECT_NO_THROW(surface.grab());
    EXPECT_THROW(surface.renderImage(), platform::UserException);
}

} // namespace

} // namespace painting_surface_test
