// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include "platform/os/hooks.h"
#include "platform/os/resource_library.h"
#include "shared/values/testing/shipped_texts.h"

#include <QLabel>
#include <QTimer>

#include <cstring>

#include <gtest/gtest.h>

namespace pictures_test {
namespace {

// Each row pairs a BITMAP id with the size it must load at and the most palette colours it may
// carry: the four rows written out allow 2 colours, and the loop adds ids 2011 to 2021 as 32×35
// images of up to 256.
TEST(Pictures, TheBitmapsHaveTheirSizesAndColours)
{
    const testing_support::ShippedTexts texts;
    struct Row
    {
        std::uint32_t id;
        QSize size;
        int maxColours;
    };
    std::vector<Row> rows = {
        {2008, {150, 200}, 2}, {2009, {188, 200}, 2}, {2010, {150, 200}, 2}, {2323, {222, 175}, 2}};
    for (std::uint32_t id = 2011; id <= 2021; ++id)
        rows.push_back({id, {32, 35}, 256});
    for (const Row& row : rows) {
        // SCOPED_TRACE tags every failure in this pass with the id, so a failing row among the
        // fifteen can be told apart.
        SCOPED_TRACE(testing::Message() << "bitmap " << row.id);
        QString error;
        const QImage image = ui::loadBitmap(row.id, &error);
        // ASSERT ends the test at the first bitmap that fails to load and prints the loader's
        // error text; the size and colour checks would mean nothing on a null image.
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        EXPECT_EQ(image.size(), row.size);
        // QImage reports a colour count of zero for formats without a colour table, so this
        // catches a bitmap that was decoded into a true-colour image instead of an indexed one.
        EXPECT_GT(image.colorCount(), 0) << "not a palette image";
        EXPECT_LE(image.colorCount(), row.maxColours);
    }
}

// Groups 128 and 129 must hold a 32×32 and a 16×16 image in that order, while 215 and 216 hold
// only 32×32; availableSizes is compared as an ordered list.
TEST(Pictures, IconGroupsHoldTheirSizes)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        std::uint32_t group;
        QList<QSize> sizes;
    } rows[] = {
        {128, {{32, 32}, {16, 16}}}, {129, {{32, 32}, {16, 16}}}, {215, {{32, 32}}}, {216, {{32, 32}}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "icon group " << row.group);
        QString error;
        const QIcon icon = ui::loadIcon(row.group, &error);
        ASSERT_FALSE(icon.isNull()) << error.toStdString();
        EXPECT_EQ(icon.availableSizes(), row.sizes);
    }
    QString error;
    // Group 130 is not among the groups: the loader must return a null icon and put the id into
    // its error text.
    EXPECT_TRUE(ui::loadIcon(130, &error).isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("130")));
}

TEST(Pictures, TheWaitAnimationHasSixteenFrames)
{
    const testing_support::ShippedTexts texts;
    QString error;
    const auto animation = ui::loadAnimation(5019, &error);
    ASSERT_TRUE(animation) << error.toStdString();
    ASSERT_EQ(animation->frames.size(), 16);
    for (const QImage& frame : animation->frames)
        EXPECT_EQ(frame.size(), QSize(200, 50));
    // The count 1538462 is checked exactly here; the playing test expects the timer interval 1538,
    // which is this count divided by 1000 with the fraction dropped.
    EXPECT_EQ(animation->frameTime.count(), 1538462);
    // The first two frames must differ, so sixteen copies of one picture would not pass.
    EXPECT_NE(animation->frames[0], animation->frames[1]);
}

TEST(Pictures, PlayingShowsTheFirstFrameAndStepsAtTheFrameTime)
{
    const testing_support::ShippedTexts texts;
    const auto animation = ui::loadAnimation(5019);
    ASSERT_TRUE(animation);
    QLabel label;
    ui::playAnimation(&label, *animation);
    // Both sides are converted to ARGB32, so the comparison ignores the pixmap's own pixel format
    // and looks only at the pixels.
    EXPECT_EQ(label.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              animation->frames[0].convertToFormat(QImage::Format_ARGB32));
    // The timer is looked up among the label's children, so playAnimation must parent it to the
    // label; findChild returns the first QTimer it finds.
    const auto* timer = label.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1538);
}

TEST(Pictures, APictureThatCannotBeReadShowsNothingAndSaysWhich)
{
    const char notPng[] = "kein Bild";
    std::vector<std::byte> broken(sizeof notPng);
    std::memcpy(broken.data(), notPng, sizeof notPng);
    // The library holds one entry, BITMAP 77 filled with text bytes that are no picture, and it
    // stands in for the resources while the scoped object lives; id 78 is not in it at all.
    const auto library = platform::ResourceLibrary::fromEntries({{ui::kBitmapType, 77, broken}});
    const platform::ScopedResourceLibrary scoped(library.get());
    const struct
    {
        const char* name;
        std::uint32_t id;
        const char* says;
    } rows[] = {{"missing", 78, "has no picture BITMAP 78"}, {"unreadable", 77, "BITMAP 77 cannot be read"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString error;
        EXPECT_TRUE(ui::loadBitmap(row.id, &error).isNull());
        EXPECT_TRUE(error.contains(QString::fromLatin1(row.says))) << error.toStdString();

        // Each row gets a fresh form with one label that asks for the row's id through
        // kBitmapProperty; showTemplatePictures must report failure, leave the label empty and
        // name the id in its report.
        QWidget form;
        auto* picture = new QLabel(&form);
        picture->setProperty(ui::kBitmapProperty, row.id);
        QString shown;
        EXPECT_FALSE(ui::showTemplatePictures(&form, &shown));
        EXPECT_TRUE(picture->pixmap().isNull());
        EXPECT_TRUE(shown.contains(QString::number(row.id)));
    }
}

} // namespace
} // namespace pictures_test
