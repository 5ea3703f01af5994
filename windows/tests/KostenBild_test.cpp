// SPDX-License-Identifier: GPL-3.0-or-later
// The cost comparison's report pictures drawn straight from their figures:
// the file beside the report, its size, the bars in the chart's colours, and
// the failure of a kind of chart that does not exist.
#include "windows/KostenBild.h"

#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "windows/tests/grafik_testing.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <filesystem>
#include <string>

namespace KostenBild_test {

namespace {

using namespace grafik_testing;

// The colours of the options (COLORREF is 0x00BBGGRR): running costs red,
// the second heat source blue, the economy yellow.
const QColor kRot(0xFF, 0, 0);
const QColor kBlau(0, 0, 0xFF);
const QColor kGelb(0xFF, 0xFF, 0);

int Pixel(const QImage& bild, const QColor& farbe)
{
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            anzahl += bild.pixelColor(x, y) == farbe ? 1 : 0;
    return anzahl;
}

TKostenGrafikDaten Kosten()
{
    TKostenGrafikDaten d;
    d.werte = {900, 1450, 1320, 0, 0, 1600};
    d.systeme = {1, 1, 1, 0, 0, 1};
    d.zusatz = 300;
    d.betrieb = {500, 1000, 900, 0, 0, 1100};
    d.invest = {1500, 700, 650, 0, 0, 800};
    d.wartung = {100, 150, 120, 0, 0, 90};
    return d;
}

class KostenBildTest : public GrafikTest
{
protected:
    testing_support::TempDir m_ordner;
};

TEST_F(KostenBildTest, EachChartIsWrittenBesideTheReportInItsColoursWithoutAWindow)
{
    struct Fall
    {
        const char* name;
        int art;
        const char* datei;
        QColor balken;
    };
    const Fall faelle[] = {
        {"running costs", kKostenGrafikBetrieb, "Dom1_picV.bmp", kRot},
        {"total yearly costs", kKostenGrafikWirtschaft, "Dom1_picW.bmp", kGelb},
        {"investment costs", kKostenGrafikInvest, "Dom1_picW2.bmp", kGelb},
    };
    const CKVXString bericht((m_ordner.path() / "Dom1.htm").u16string());
    const auto fensterVorher = QApplication::topLevelWidgets().size();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CKVXString name;
        ASSERT_EQ(SchreibeKostenBild(fall.art, Kosten(), bericht, name), 1);
        EXPECT_EQ(name.m_str, platform::fromUtf8(fall.datei));
        const std::filesystem::path pfad = m_ordner.path() / fall.datei;
        QImage bild;
        ASSERT_TRUE(bild.load(QString::fromStdString(pfad.string()), "BMP")) << pfad;
        EXPECT_EQ(bild.size(), kKostenBildGroesse);
        // Four bars of a plain colour, each some pixels wide and high.
        EXPECT_GT(Pixel(bild, fall.balken), 400);
        // The second heat source tops the heat pump's running costs only.
        EXPECT_EQ(Pixel(bild, kBlau) > 0, fall.art == kKostenGrafikBetrieb);
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), fensterVorher);
    EXPECT_TRUE(messages().records().empty());
}

// The economy's investment picture draws the annuities, not the totals: its
// highest bar is the heat pump's, the totals' highest is the own carrier's.
TEST_F(KostenBildTest, TheInvestmentPictureDrawsTheAnnuities)
{
    const CKVXString bericht((m_ordner.path() / "Dom1.htm").u16string());
    TKostenGrafikDaten d = Kosten();
    d.werte = d.invest;
    CKVXString name;
    ASSERT_EQ(SchreibeKostenBild(kKostenGrafikInvest, d, bericht, name), 1);
    QImage bild;
    ASSERT_TRUE(bild.load(QString::fromStdString((m_ordner.path() / "Dom1_picW2.bmp").string()), "BMP"));
    // The top of the yellow bars, column by column: the first bar (heat
    // pump) reaches highest.
    int hoechsteZeile = bild.height();
    int hoechsteSpalte = -1;
    for (int x = 0; x < bild.width(); ++x)
        for (int y = 0; y < bild.height(); ++y)
            if (bild.pixelColor(x, y) == kGelb) {
                if (y < hoechsteZeile) {
                    hoechsteZeile = y;
                    hoechsteSpalte = x;
                }
                break;
            }
    ASSERT_GE(hoechsteSpalte, 0);
    EXPECT_LT(hoechsteSpalte, bild.width() / 3) << "the heat pump's bar is the first";
}

TEST_F(KostenBildTest, AKindOfChartThatDoesNotExistWritesNothingAndSaysSo)
{
    const CKVXString bericht((m_ordner.path() / "Dom1.htm").u16string());
    messages().answerAllWithDefault();
    CKVXString name(u"alt");
    EXPECT_EQ(SchreibeKostenBild(7, Kosten(), bericht, name), 0);
    EXPECT_TRUE(name.m_str.empty());
    // The program error, then that the chart was not saved.
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, 3286u);
    EXPECT_TRUE(std::filesystem::is_empty(m_ordner.path()));
}

} // namespace

} // namespace KostenBild_test
