// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikHausErgs.h"

#include "document/OrbentaErgebnisse.h"
#include "windows/tests/grafik_testing.h"

#include <memory>
#include <stdexcept>

namespace GrafikHausErgs_test {

namespace {

using namespace grafik_testing;
using Monate = CGrafikHausErgs::Monate;
using E = COrbentaErgebnisse;

// Answers the chart's queries from its public fields: heat demand in kW per month, hot-water
// demand in kWh per month, and the house flags. Setting fehler makes the heat demand throw.
class FakeHaus : public IHausErgsQuelle
{
public:
    float MomentanerHeizbedarf(int monat) override
    {
        if (fehler)
            throw std::runtime_error("evaluation failed");
        // The month is used directly as an index from 0 to 11.
        return heizKW[static_cast<std::size_t>(monat)];
    }
    void MonatlicherWWbedarf(float (&bedarfKWh)[12]) override
    {
        for (std::size_t m = 0; m < 12; ++m)
            bedarfKWh[m] = wwKWh[m];
    }
    bool IstHausHOK() override { return hok; }
    bool IstSolarProjekt() override { return solar; }
    bool ProjMitKuehl() override { return false; }

    Monate heizKW{};
    Monate wwKWh{};
    bool hok = false;
    bool solar = false;
    bool fehler = false;
};

class GrafikHausErgsTest : public GrafikTest
{
protected:
    // The chart takes m_haus at Init, so a test that replaces m_haus must do so before calling
    // grafik(), as the loop at 870 does.
    CGrafikHausErgs& grafik(int hoehe = 320)
    {
        auto* chart = new CGrafikHausErgs;
        EXPECT_TRUE(chart->Init(m_haus, kPlatzhalter, &dialog(480, hoehe)));
        return *chart;
    }

    // Writes one month's kWh into one result array of the block.
    void gewinn(E::EArray array, int monat, float kwh)
    {
        m_block[array][static_cast<std::size_t>(monat)] = kwh;
    }

    bool setze(CGrafikHausErgs& chart)
    {
        // The block is copied into the results only here, so every call to gewinn has to come
        // before setze.
        m_ergebnisse.Uebernehmen(m_block);
        Monate egal;
        egal.fill(123.0f);
        // Both remaining month arguments are filled with 123.
        return chart.SetDaten(m_ergebnisse, egal, egal, 0);
    }

    std::shared_ptr<FakeHaus> m_haus = std::make_shared<FakeHaus>();
    E::TBlock m_block{};
    COrbentaErgebnisse m_ergebnisse;
};

TEST_F(GrafikHausErgsTest, Look)
{
    CGrafikHausErgs& chart = grafik();
    EXPECT_EQ(chart.GetTitle().m_str, u"Miesięczne zapotrzebowanie na ciepło w kWh");
    EXPECT_FALSE(chart.GetOverlapBars());
    EXPECT_EQ(stil(chart, 0), CHMXDataset::kBalken);
    EXPECT_EQ(stil(chart, 1), CHMXDataset::kBalken);
    EXPECT_EQ(stil(chart, 2), CHMXDataset::kLinie);
    EXPECT_EQ(stil(chart, 3), CHMXDataset::kBalken);
    EXPECT_EQ(chart.GetDatasetSize(3), 12);
    EXPECT_EQ(farbe(chart, 3), 0x0000FFu);
    // Month labels start at index 0, so index 6 is "Lip".
    EXPECT_EQ(label(chart, 6), u"Lip");
}

TEST_F(GrafikHausErgsTest, MonthsTakeTheDocumentsDemand)
{
    // Heat in kW times 720 hours gives the month's kWh: 5 kW gives 3600 and 4.5 kW gives 3240. The
    // 0.01 kW in month 3 becomes 0 and has no bar.
    m_haus->heizKW = {5.0f, 4.0f, 3.0f, 0.01f, 0, 0, 0, 0, 0, 1.0f, 3.0f, 4.5f};
    m_haus->wwKWh.fill(250.0f);
    // A month with no hot-water demand has no hot-water bar.
    m_haus->wwKWh[7] = 0.0f;
    CGrafikHausErgs& chart = grafik();
    ASSERT_TRUE(setze(chart));
    EXPECT_FLOAT_EQ(chart.GetHeizung()[0], 3600.0f);
    EXPECT_FLOAT_EQ(chart.GetHeizung()[3], 0.0f) << "0.01 kW is no demand";
    EXPECT_EQ(wert(chart, 0, 3), kHMXUngueltig);
    EXPECT_DOUBLE_EQ(wert(chart, 0, 11), 4.5 * 720);
    EXPECT_FLOAT_EQ(chart.GetWarmwasser()[0], 250.0f);
    EXPECT_DOUBLE_EQ(wert(chart, 1, 0), 250.0) << "beside the heat bar, not on it";
    EXPECT_EQ(wert(chart, 1, 7), kHMXUngueltig);
    EXPECT_EQ(legende(chart, 0), u"Ogrzewanie");
    EXPECT_EQ(legende(chart, 1), u"Ciepła woda");
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(wert(chart, 3, m), kHMXUngueltig);
    // largest 3600 taken against 250: ticks of 500 up to 4000.
    EXPECT_DOUBLE_EQ(chart.GetYMax(), 4000);
    EXPECT_EQ(chart.GetYTickCount(), 8);
}

TEST_F(GrafikHausErgsTest, TheGainsLinePeaksAtTwoThirdsOfTheScale)
{
    struct Row
    {
        const char* name;
        bool hok;
        bool solar;
        E::EArray array;
        double skala;
    };
    const Row rows[] = {
        // 3600 heat; gains 900 in June, 300 in May; not a solar project: the
        // scale is the heat's alone.
        {"gains without a solar project", false, false, E::SolarHeizGenutzt, 4000},
        // a solar project: the larger of heat and gains (3600).
        {"solar project", false, true, E::SolarWPGenutzt, 4000},
        {"constant-flow house reads its own array", true, false, E::Reserve2, 4000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_haus = std::make_shared<FakeHaus>();
        m_haus->heizKW[0] = 5.0f;
        m_haus->hok = row.hok;
        m_haus->solar = row.solar;
        m_block = {};
        // Gains are 900 in June and 300 in May. The largest gain, 900, is drawn at two thirds of
        // 3600, which is 2400. May is drawn at 300 × 4 × 2/3 = 800.
        gewinn(row.array, 5, 900.0f);
        gewinn(row.array, 4, 300.0f);
        CGrafikHausErgs& chart = grafik();
        ASSERT_TRUE(setze(chart));
        EXPECT_DOUBLE_EQ(chart.GetYMax(), row.skala);
        // factor = 3600 / 900 * 2 / 3
        EXPECT_NEAR(wert(chart, 2, 5), 3600.0 * 2.0 / 3.0, 1e-3);
        EXPECT_NEAR(wert(chart, 2, 4), 300.0 * 3600.0 / 900.0 * 2.0 / 3.0, 1e-3);
        // A month without gains has no point on the line.
        EXPECT_EQ(wert(chart, 2, 0), kHMXUngueltig);
        EXPECT_FLOAT_EQ(chart.GetGewinne()[5], 900.0f);
        EXPECT_EQ(legende(chart, 2), u"Zyski energii");
    }
}

TEST_F(GrafikHausErgsTest, TheHOKHouseIgnoresTheSolarArrays)
{
    m_haus->heizKW[0] = 5.0f;
    m_haus->hok = true;
    // The gains are written to SolarHeizGenutzt, but the HOK house reads Reserve2, as the third
    // row above shows, so the line stays empty.
    gewinn(E::SolarHeizGenutzt, 5, 900.0f);
    CGrafikHausErgs& chart = grafik();
    ASSERT_TRUE(setze(chart));
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(wert(chart, 2, m), kHMXUngueltig);
}

TEST_F(GrafikHausErgsTest, AHouseWithoutGainsLeavesTheLineEmpty)
{
    m_haus->heizKW.fill(2.0f);
    CGrafikHausErgs& chart = grafik();
    ASSERT_TRUE(setze(chart));
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(wert(chart, 2, m), kHMXUngueltig);
    // A house without gains also gets no legend entry for the gains line.
    EXPECT_TRUE(legende(chart, 2).empty());
    RecordingPainter painter;
    chart.paintOn(painter);
    for (const auto& item : painter.itemsOf(RecordingPainter::Kind::Line))
        EXPECT_NE(item.penColour, QColor(0, 255, 0)) << "no segment of the gains line";
}

// Equal gains in every month of a house without demand: the scale maximum is
// the gains' own (a solar project), the line lies flat at two thirds.
TEST_F(GrafikHausErgsTest, EqualGainsDrawAFlatLine)
{
    // The house has no heat demand, so the solar project's gains alone set the scale maximum of
    // 600.
    m_haus->solar = true;
    for (int m = 0; m < 12; ++m)
        gewinn(E::SolarWWGenutzt, m, 600.0f);
    CGrafikHausErgs& chart = grafik();
    ASSERT_TRUE(setze(chart));
    EXPECT_DOUBLE_EQ(chart.GetYMax(), 600);
    RecordingPainter painter;
    chart.paintOn(painter);
    std::vector<RecordingPainter::Item> linie;
    for (const auto& item : painter.itemsOf(RecordingPainter::Kind::Line))
        if (item.penColour == QColor(0, 255, 0))
            linie.push_back(item);
    ASSERT_FALSE(linie.empty());
    for (const auto& item : linie) {
        // Two thirds of 600 is 400, and both ends of every green segment lie on that row.
        EXPECT_EQ(item.points[0].y(), zeile(chart, 400.0));
        EXPECT_EQ(item.points[1].y(), zeile(chart, 400.0));
    }
}

TEST_F(GrafikHausErgsTest, AFailingUpdateReportsItsNameAndHidesTheChart)
{
    // The heat-demand query throws, which makes SetDaten return false. It shows message 3122,
    // whose text names UpdateMomentanerHeizbedarf, and hides the chart.
    m_haus->fehler = true;
    CGrafikHausErgs& chart = grafik();
    messages().answer(platform::msg::AnswerOk);
    EXPECT_FALSE(setze(chart));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3122u);
    EXPECT_NE(messages().records()[0].text.find(u"UpdateMomentanerHeizbedarf"), std::u16string::npos);
    EXPECT_TRUE(chart.isHidden());
}

TEST_F(GrafikHausErgsTest, AMissingDocumentFails)
{
    QWidget& d = dialog(480, 320);
    auto chart = std::make_unique<CGrafikHausErgs>();
    messages().answer(platform::msg::AnswerOk);
    // Init with a null document returns false and shows exactly one message.
    EXPECT_FALSE(chart->Init(static_cast<COrbentaDoc*>(nullptr), kPlatzhalter, &d));
    EXPECT_EQ(messages().records().size(), 1u);
}

} // namespace

} // namespace GrafikHausErgs_test
