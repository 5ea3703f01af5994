// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/painting_surface.h"

#include "platform/os/testing/temp_dir.h"
#include "platform/os/user_exception.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>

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
        SCOPED_TRACE(p.name);
        EXPECT_EQ(image.pixelColor(p.at), p.colour);
    }
}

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
        EXPECT_GT(black, 5);
        EXPECT_EQ(black + gap, 38);
    }
}

TEST(QtPainter, MeasuresTheWidestLineInTheCurrentFont)
{
    QImage image = blank(10, 10);
    QPainter qpainter(&image);
    QtPainter painter(qpainter, QFont());
    const ui::FontSpec spec{QStringLiteral("DejaVu Sans"), 20, 400};
    painter.setFont(spec);
    QFont font(spec.family);
    font.setPixelSize(20);
    const QFontMetrics metrics(font);
    EXPECT_EQ(painter.textWidth(QStringLiteral("ab\nlonger line")),
              metrics.horizontalAdvance(QStringLiteral("longer line")));
    painter.save();
    painter.setFont(ui::FontSpec{spec.family, 40, 400});
    EXPECT_GT(painter.textWidth(QStringLiteral("ab")), metrics.horizontalAdvance(QStringLiteral("ab")));
    painter.restore();
    EXPECT_EQ(painter.textWidth(QStringLiteral("ab")), metrics.horizontalAdvance(QStringLiteral("ab")));
}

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
    bool fail = false;

protected:
    void draw(ui::Painter& painter, QSize size) override
    {
        if (fail)
            platform::throwUserException();
        painter.setPen(Qt::black, 1, Qt::SolidLine);
        painter.setBrush(QColor(Qt::blue));
        painter.drawRectangle(QRect(QPoint(0, 0), size));
    }
};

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
    const QString path = QString::fromStdString((dir.path() / "fehlt" / "bild.png").string());
    QString error;
    EXPECT_FALSE(surface.savePicture(path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

TEST(PaintingSurface, CopiesItsDrawingToTheClipboard)
{
    Fill surface;
    surface.resize(30, 20);
    surface.copyToClipboard();
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::blue));
}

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
