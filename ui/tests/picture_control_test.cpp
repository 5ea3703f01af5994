// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_control.h"

#include "platform/os/hooks.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/temp_dir.h"
#include "ui/dialog_template.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace picture_control_test {

namespace {

using ui::CPicStatic;
using ui::PictureRect;

// kRot and kWeiss are the red and white values used for the solid pictures and for the ground that
// rendered paints on.
const QRgb kRot = qRgb(255, 0, 0);
const QRgb kWeiss = qRgb(255, 255, 255);

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Encodes the image into memory in the named format and returns its bytes. A failed save is
// reported as a test failure naming the format.
std::string encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes.toStdString();
}

// A 1 x 1 GIF of one red pixel (Qt writes no GIF): header, screen of 1 x 1
// with a two-colour table (red, black), one image of LZW code size 2.
const std::string kRoterPunktGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                 ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                                 35);

QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// Pictures larger than the control shrink by one factor taken from the tighter side. Smaller or
// exactly fitting pictures keep their size. Each is centred, and a zero picture size gives an
// empty rectangle. For example, 50 x 40 in 100 x 100 gives left (100 - 50) / 2 = 25 and top (100 -
// 40) / 2 = 30.
TEST(PictureControl, PictureRectShrinksKeepsProportionsAndCentres)
{
    struct Row
    {
        const char* name;
        QSize control;
        QSize picture;
        PictureRect expected;
    };
    const Row rows[] = {
        // s = 0.25: 0,0 to 99,49, moved down by (100 - 49) / 2 = 25.
        {"wide picture shrunk", {100, 100}, {400, 200}, {0, 25, 99, 74}},
        {"small picture at its natural size, centred", {100, 100}, {50, 40}, {25, 30, 75, 70}},
        {"exact fit is not shrunk", {100, 50}, {100, 50}, {0, 0, 100, 50}},
        // s = 0.5 (the height): 0,0 to 49,99, moved right by (200 - 49) / 2 = 75.
        {"tall picture shrunk by its height", {200, 100}, {100, 200}, {75, 0, 124, 99}},
        {"no picture size", {100, 100}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PictureRect r = ui::pictureRect(row.control, row.picture);
        EXPECT_EQ(r.left, row.expected.left);
        EXPECT_EQ(r.top, row.expected.top);
        EXPECT_EQ(r.right, row.expected.right);
        EXPECT_EQ(r.bottom, row.expected.bottom);
    }
}

// pictureTypeOfName accepts only the exact upper-case type name. pictureTypeOfPath finds an
// extension after a point anywhere past the first character, including in a folder name. When two
// match, the rows expect bmp over png and jpg over png, and "jpeg" matches nothing.
TEST(PictureControl, TypeNamesAndPaths)
{
    struct Row
    {
        const char* name;
        QString text;
        // The expected type constants, where None means no match.
        int fromName;
        int fromPath;
    };
    using namespace ui::picture_type;
    const Row rows[] = {
        {"PNG", QStringLiteral("PNG"), Png, None},
        {"lower-case type name", QStringLiteral("png"), None, None},
        {"logo.PNG is a PNG", QStringLiteral("/home/u/logo.PNG"), None, Png},
        {"png without the point", QStringLiteral("/home/u/logopng"), None, None},
        {"extension only at the first character", QStringLiteral(".bmp"), None, None},
        {"jpg", QStringLiteral("a.jpg"), None, Jpg},
        {"gif", QStringLiteral("a.gif"), None, Gif},
        {"ico", QStringLiteral("a.ico"), None, Ico},
        {"a folder name may decide", QStringLiteral("/bilder.bmp/logo.png"), None, Bmp},
        {"the later in the search order wins", QStringLiteral("/x.png/logo.jpg"), None, Jpg},
        {"jpeg is not jpg", QStringLiteral("a.jpeg"), None, None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ui::pictureTypeOfName(row.text), row.fromName);
        EXPECT_EQ(ui::pictureTypeOfPath(row.text), row.fromPath);
    }
}

// Each test gets a fresh 100 x 100 label named by controlName(1700), with the picture attached
// under the same id. The picture is declared last, so it is destroyed before the label it is
// attached to, and the temporary folder is destroyed after both.
class PictureInAControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control = std::make_unique<QLabel>();
        control->setObjectName(ui::controlName(1700));
        control->resize(100, 100);
        ASSERT_TRUE(picture.attach(control.get(), 1700));
    }
    // The control as drawn on a white ground.
    QImage rendered()
    {
        QImage image(control->size(), QImage::Format_RGB32);
        image.fill(kWeiss);
        // Only DrawChildren is passed, without DrawWindowBackground, so the label's background is
        // not painted and any pixel the picture does not cover stays white.
        control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    testing_support::TempDir dir;
    std::unique_ptr<QLabel> control;
    CPicStatic picture;
};

// Every format is expected to load by its extension, including upper-case "JPG", at the picture's
// natural size, with an empty error text.
TEST_F(PictureInAControl, EachFormatLoadsFromAFileAndIsDrawnCentredAndShrunk)
{
    const QImage wide = solid(400, 200, kRot);
    struct Row
    {
        const char* name;
        const char* file;
        std::string bytes;
        QSize size;
    };
    const Row rows[] = {
        {"PNG", "logo.png", encode(wide, "PNG"), {400, 200}},
        {"JPEG", "logo.JPG", encode(wide, "JPG"), {400, 200}},
        {"BMP", "logo.bmp", encode(wide, "BMP"), {400, 200}},
        {"ICO", "logo.ico", encode(solid(64, 32, kRot), "ICO"), {64, 32}},
        {"GIF", "logo.gif", kRoterPunktGif, {1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // dir.write returns the path of the file it wrote, which qpath turns into the QString the
        // control takes.
        ASSERT_TRUE(picture.LoadFromFile(qpath(dir.write(row.file, row.bytes))))
            << picture.errorText().toStdString();
        ASSERT_NE(picture.image(), nullptr);
        EXPECT_EQ(picture.image()->size(), row.size);
        EXPECT_TRUE(picture.errorText().isEmpty());
    }
    // The wide PNG in the 100 x 100 control: rows 25 to 73 hold the picture.
    ASSERT_TRUE(picture.LoadFromFile(qpath(dir.write("wide.png", encode(wide, "PNG")))));
    const QImage shown = rendered();
    EXPECT_EQ(shown.pixel(50, 50), kRot);
    EXPECT_EQ(shown.pixel(50, 26), kRot);
    EXPECT_EQ(shown.pixel(50, 10), kWeiss) << "above the centred picture";
    EXPECT_EQ(shown.pixel(50, 90), kWeiss) << "below it";
}

// A 50 x 40 picture keeps its size and is centred, covering x 25 to 74 and y 30 to 69. Each edge
// is checked one pixel inside and one pixel outside.
TEST_F(PictureInAControl, ASmallPictureIsNotEnlarged)
{
    ASSERT_TRUE(picture.LoadFromFile(qpath(dir.write("klein.png", encode(solid(50, 40, kRot), "PNG")))));
    const QImage shown = rendered();
    EXPECT_EQ(shown.pixel(25, 30), kRot);
    EXPECT_EQ(shown.pixel(74, 69), kRot);
    EXPECT_EQ(shown.pixel(24, 30), kWeiss);
    EXPECT_EQ(shown.pixel(75, 69), kWeiss);
    EXPECT_EQ(shown.pixel(50, 29), kWeiss);
    EXPECT_EQ(shown.pixel(50, 70), kWeiss);
}

TEST_F(PictureInAControl, APictureThatCannotBeReadShowsNothingAndNamesItsPath)
{
    struct Row
    {
        const char* name;
        std::string file;
        std::string bytes;
        bool write;
    };
    const Row rows[] = {
        {"missing file", "fehlt.png", "", false},
        {"broken picture", "kaputt.png", "not a picture at all", true},
        {"no picture extension", "logo.txt", encode(solid(4, 4, kRot), "PNG"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A good picture is loaded before each row, so the row shows that a failed load also
        // clears what was shown before.
        ASSERT_TRUE(picture.LoadFromFile(qpath(dir.write("gut.png", encode(solid(50, 40, kRot), "PNG")))));
        // A missing file is only a path. The other rows write a broken PNG, or a real PNG under a
        // .txt name, which is refused for its extension.
        const auto path = row.write ? dir.write(row.file, row.bytes) : dir.path() / row.file;
        EXPECT_FALSE(picture.LoadFromFile(qpath(path)));
        EXPECT_TRUE(picture.errorText().contains(qpath(path))) << picture.errorText().toStdString();
        // After a failed load the picture may be either absent or a null image; both count as
        // empty.
        EXPECT_TRUE(picture.image() == nullptr || picture.image()->isNull());
        EXPECT_EQ(rendered().pixel(50, 50), kWeiss) << "the earlier picture is gone";
    }
    // A later good load replaces the empty picture.
    ASSERT_TRUE(picture.LoadFromFile(qpath(dir.write("wieder.png", encode(solid(50, 40, kRot), "PNG")))));
    EXPECT_EQ(rendered().pixel(50, 50), kRot);
}

// Resources are looked up in the library made current by ScopedResourceLibrary. The type "ICO"
// reads ICON entries, any other exact upper-case type reads BITMAP entries, and the content is
// decoded from its bytes, so a PNG inside a BITMAP loads. A failure's error names the id.
TEST_F(PictureInAControl, ResourcesAreBitmapsOrIconsOfTheLanguageLibrary)
{
    // Copies the string's bytes into the std::byte vector that a ResourceEntry holds.
    const auto bytes = [](const std::string& s) {
        std::vector<std::byte> v(s.size());
        std::memcpy(v.data(), s.data(), s.size());
        return v;
    };
    std::vector<platform::ResourceEntry> entries;
    entries.push_back({"BITMAP", 5196, bytes(encode(solid(40, 20, kRot), "PNG"))});
    entries.push_back({"ICON", 128, bytes(encode(solid(16, 16, kRot), "ICO"))});
    entries.push_back({"BITMAP", 77, bytes("broken")});
    const auto library = platform::ResourceLibrary::fromEntries(std::move(entries));
    // The library is current only while this object exists, which is the rest of the test.
    const platform::ScopedResourceLibrary current(library.get());

    struct Row
    {
        const char* name;
        std::uint16_t id;
        QString type;
        bool loads;
        QSize size;
    };
    const Row rows[] = {
        {"a bitmap resource of type BMP holding a PNG", 5196, QStringLiteral("BMP"), true, {40, 20}},
        {"any type but ICO is a bitmap", 5196, QStringLiteral("PNG"), true, {40, 20}},
        {"ICO is an icon", 128, QStringLiteral("ICO"), true, {16, 16}},
        {"an icon id looked up as a bitmap", 128, QStringLiteral("BMP"), false, {}},
        {"lower-case type name", 5196, QStringLiteral("bmp"), false, {}},
        {"missing resource", 4711, QStringLiteral("BMP"), false, {}},
        {"unreadable resource", 77, QStringLiteral("BMP"), false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(picture.LoadFromResource(row.id, row.type), row.loads);
        if (row.loads) {
            ASSERT_NE(picture.image(), nullptr);
            EXPECT_EQ(picture.image()->size(), row.size);
        } else {
            EXPECT_TRUE(picture.image() == nullptr || picture.image()->isNull());
            EXPECT_TRUE(picture.errorText().contains(QString::number(row.id)))
                << picture.errorText().toStdString();
        }
    }
}

// Smoothing starts off, and SetSmooth(1) turns it on before a picture is loaded. FreeImage drops
// the picture, so image() is null and the control draws nothing but the white ground.
TEST_F(PictureInAControl, SmoothingIsKeptAndFreeingEmptiesTheControl)
{
    EXPECT_FALSE(picture.smooth());
    picture.SetSmooth(1);
    EXPECT_TRUE(picture.smooth());
    ASSERT_TRUE(picture.LoadFromFile(qpath(dir.write("a.png", encode(solid(400, 200, kRot), "PNG")))));
    EXPECT_EQ(rendered().pixel(50, 50), kRot);
    picture.FreeImage();
    EXPECT_EQ(picture.image(), nullptr);
    EXPECT_EQ(rendered().pixel(50, 50), kWeiss);
}

} // namespace

} // namespace picture_control_test
