// SPDX-License-Identifier: GPL-3.0-or-later
// The photovoltaics page's own chart maker gives it the window layer's yield
// chart, and that chart writes the report picture as an image of its own size.
#include "pages/PvGrafik.h"

#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "core/testing/KernFakes.h"
#include "platform/os/testing/temp_dir.h"
#include "shared/values/testing/shipped_texts.h"
#include "windows/GrafikPV.h"

#include <QFrame>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace PvGrafik_test {

namespace {

// Fake application whose option table holds the five options the chart reads: ids 1285, 1287, 1288
// and 1296 get the value 0xC08040, and 1355 gets 0.
class ChartAnwendung : public testing_support::FakeAnwendung
{
public:
    ChartAnwendung()
    {
        for (const auto& [id, key] : {std::pair{1285, u"ColorBkgndHaus"}, std::pair{1287, u"ColorHeizBedarf"},
                                      std::pair{1288, u"ColorWaWaBedarf"},
                                      std::pair{1296, u"ColorSolarGewinn"}, std::pair{1355, u"GSW"}})
            optionen.AddLongOption(static_cast<std::uint16_t>(id), CKVXString(key), id == 1355 ? 0 : 0xC08040,
                                   1);
    }
};

TEST(PvGrafik, ThePvPageGetsTheYieldChartThatWritesItsPicture)
{
    testing_support::ShippedTexts texte;
    ChartAnwendung anwendung;
    CSetzeAnwendung hook(&anwendung);
    std::unique_ptr<IPvGrafik> grafik = ErzeugePvGrafik();
    ASSERT_NE(grafik, nullptr);

    QWidget seite;
    seite.resize(500, 340);
    // The frame is named after control 3148, so Init(3148, ...) can find it and put the chart in
    // its place; the picture checked at the end has the frame's 420x260, not the page's 500x340.
    auto* rahmen = new QFrame(&seite);
    rahmen->setObjectName(QStringLiteral("id3148"));
    rahmen->setGeometry(10, 10, 420, 260);
    ASSERT_TRUE(grafik->Init(3148, &seite));
    auto* chart = dynamic_cast<CGrafikPV*>(grafik->Fenster());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->parentWidget(), &seite);
    // Month m yields 100 + 50·m, so January has 100 and December has 100 + 550 = 650; the chart's
    // Y maximum is expected at 700, above the largest month.
    IPvGrafik::Monate ertrag{};
    for (std::size_t m = 0; m < 12; ++m)
        ertrag[m] = 100.0f + 50.0f * static_cast<float>(m);
    ASSERT_TRUE(grafik->SetDaten(ertrag, {}, {}));
    EXPECT_DOUBLE_EQ(chart->GetYMax(), 700);

    testing_support::TempDir ordner;
    const auto pfad = ordner.path() / "Bericht_picPV.bmp";
    grafik->CopyToFile(CKVXString(pfad.u16string()));
    QImage bild;
    ASSERT_TRUE(bild.load(QString::fromStdString(pfad.string()), "BMP"));
    EXPECT_EQ(bild.size(), QSize(420, 260));
    // The maker's object is destroyed, but the window stays a child of the page: the chart is
    // parented to the page, not owned by the object.
    grafik.reset();
    EXPECT_EQ(seite.findChildren<CGrafikPV*>().size(), 1) << "the page owns the chart window";
}

} // namespace

} // namespace PvGrafik_test
