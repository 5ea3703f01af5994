// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/GrafikDlg.h"

#include "windows/GrafikPV.h"

#include "platform/os/testing/temp_dir.h"
#include "ui/modal.h"
#include "windows/tests/grafik_testing.h"

#include <QDialog>
#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace GrafikDlg_test {

namespace {

using namespace grafik_testing;
using Werte = CVergleichsGrafik::Werte;
using Flags = CVergleichsGrafik::Flags;
using Klassen = CGrafikEDE::Klassen;

// Six values, one per system. The economics test uses them for all three parts.
const Werte kKosten = {980, 1450, 1320, 1710, 2050, 1600};
const Flags kAlle = {1, 1, 1, 1, 1, 1};

// Uses the same formula as the energy-coverage data in ErgebnisBilder_test: classes -16 to 10 at
// index t + 50, scaled by (12 - t) / 10. All other classes stay 0.
Klassen klassen(float wert)
{
    Klassen k{};
    for (int t = -16; t <= 10; ++t)
        k[static_cast<std::size_t>(t + 50)] = wert * static_cast<float>(12 - t) / 10.0f;
    return k;
}

class GrafikDlgTest : public GrafikTest
{
protected:
    // A named document is set up because the chart dialogs take their title from it.
    GrafikDlgTest()
    {
        m_anwendung.mitDokument = true;
        m_anwendung.dokument.name = CKVXString(u"Dom Kowalskich");
    }

    static std::filesystem::path datei(const std::filesystem::path& ordner, const std::u16string& name)
    {
        return ordner / std::filesystem::path(name);
    }

    testing_support::TempDir m_ordner;
};

TEST_F(GrafikDlgTest, TheModalDialogShowsTheChartUnderTheProjectsName)
{
    QString titel;
    int systeme = 0;
    bool sichtbar = false;
    {
        // The driver runs the callback once the modal dialog is open. The callback records the
        // title and the chart, then rejects the dialog so that exec returns. The captured locals
        // are read after the block ends.
        ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
            titel = dialog.windowTitle();
            if (auto* chart = dialog.findChild<CGrafikBKV*>()) {
                systeme = chart->GetAnzahlSysteme();
                sichtbar = chart->isVisible();
            }
            dialog.reject();
        });
        // Three of the six flags are set, and that matches the three systems the chart reports.
        CDlgBKGrafik dlg(kKosten, {1, 1, 0, 0, 0, 1}, 200, m_dialog.get());
        dlg.exec();
    }
    EXPECT_EQ(titel, QStringLiteral("Dom Kowalskich"));
    EXPECT_EQ(systeme, 3);
    EXPECT_TRUE(sichtbar);
}

TEST_F(GrafikDlgTest, WithoutAProjectTheTitleIsEmpty)
{
    // The document is switched off before the dialog is built, so the dialog sees no project when
    // it is made.
    m_anwendung.mitDokument = false;
    CDlgCo2Grafik dlg(kKosten, kAlle, 0, 697, CVerborgen{});
    ASSERT_NE(dlg.widget(), nullptr);
    EXPECT_TRUE(dlg.widget()->windowTitle().isEmpty());
}

// Each dialog made hidden writes its chart as the report picture of its id,
// at the chart's size, beside the report; no two share a file.
TEST_F(GrafikDlgTest, HiddenDialogsWriteTheirOwnPictures)
{
    struct Row
    {
        const char* name;
        std::function<std::unique_ptr<CGrafikDlg>()> erzeuge;
        int id;
        std::u16string datei;
    };
    // The economics title decides the picture: 3718 gives id 672 and file W, while 3682 gives id
    // 685 and file W2. For the CO2 dialogs, the mode number is also the id.
    const Row rows[] = {
        {"running costs", [] { return std::make_unique<CDlgBKGrafik>(kKosten, kAlle, 250, CVerborgen{}); },
         671, u"Raport_picV.bmp"},
        {"economics under 3718",
         [] { return std::make_unique<CDlgWiGrafik>(kKosten, kKosten, kKosten, kAlle, 3718, CVerborgen{}); },
         672, u"Raport_picW.bmp"},
        {"economics under another title",
         [] { return std::make_unique<CDlgWiGrafik>(kKosten, kKosten, kKosten, kAlle, 3682, CVerborgen{}); },
         685, u"Raport_picW2.bmp"},
        {"energy coverage",
         [] {
             return std::make_unique<CDlgEdGrafik>(6017, klassen(6), klassen(4), klassen(3), klassen(0.5f),
                                                   10, -16, 1000.0f, CVerborgen{});
         },
         695, u"Raport_picE.bmp"},
        {"CO2 emissions",
         [] { return std::make_unique<CDlgCo2Grafik>(kKosten, kAlle, 0, 696, CVerborgen{}); }, 696,
         u"Raport_picC.bmp"},
        {"CO2 savings", [] { return std::make_unique<CDlgCo2Grafik>(kKosten, kAlle, 0, 697, CVerborgen{}); },
         697, u"Raport_picC2.bmp"},
    };
    const std::u16string bericht = (m_ordner.path() / "Raport.htm").u16string();
    std::set<std::u16string> dateien;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CGrafikDlg> dlg = row.erzeuge();
        ASSERT_NE(dlg->widget(), nullptr);
        // The dialog is never shown on screen, yet its chart is not hidden (checked at 487), so
        // the chart can still be drawn into the picture.
        EXPECT_TRUE(dlg->widget()->testAttribute(Qt::WA_DontShowOnScreen)) << "never on the screen";
        EXPECT_EQ(dlg->GetBildId(), row.id);
        CHMXChart* chart = dlg->GetGrafik();
        ASSERT_NE(chart, nullptr);
        EXPECT_FALSE(chart->isHidden());
        CKVXString name;
        ASSERT_EQ(dlg->SpeichereGrafik(CKVXString(bericht), name), 1);
        EXPECT_EQ(name.m_str, row.datei);
        QImage bild;
        ASSERT_TRUE(
            bild.load(QString::fromStdU16String(datei(m_ordner.path(), row.datei).u16string()), "BMP"));
        // The picture has the chart widget's size, not the dialog's size.
        EXPECT_EQ(bild.size(), chart->size());
        EXPECT_GE(chart->height(), 230) << "the templates' charts are not small";
        dateien.insert(row.datei);
    }
    // If any two rows had written the same file name, the set would be smaller than the number of
    // rows.
    EXPECT_EQ(dateien.size(), std::size(rows));
}

// The picture ids of the result dialogs each name their own file: the house
// results' second picture is not the first one's.
TEST_F(GrafikDlgTest, EveryPictureIdWritesItsOwnFile)
{
    struct Row
    {
        int id;
        std::u16string datei;
    };
    // Each file name is the report's stem "R", then "_pic", then a suffix fixed by the id. Ids 668
    // and 683 get their own second-picture names, apart from 667 and 669.
    const Row rows[] = {{667, u"R_picH.bmp"},  {668, u"R_picH2.bmp"}, {669, u"R_picQ1.bmp"},
                        {683, u"R_picQ2.bmp"}, {671, u"R_picV.bmp"},  {672, u"R_picW.bmp"},
                        {685, u"R_picW2.bmp"}, {695, u"R_picE.bmp"},  {696, u"R_picC.bmp"},
                        {697, u"R_picC2.bmp"}};
    // One chart, with every month set to 100, serves for all ids, so the id alone decides which
    // file is written.
    auto* chart = new CGrafikPV;
    ASSERT_TRUE(chart->Init(kPlatzhalter, &dialog(420, 300)));
    CGrafikPV::Monate m;
    m.fill(100.0f);
    ASSERT_TRUE(chart->SetDaten(m, m, m));
    const std::u16string bericht = (m_ordner.path() / "R.html").u16string();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CKVXString name;
        ASSERT_EQ(SpeichereBerichtsBild(chart, CKVXString(bericht), row.id, name), 1);
        EXPECT_EQ(name.m_str, row.datei);
        EXPECT_TRUE(QImage(QString::fromStdU16String(datei(m_ordner.path(), row.datei).u16string())).width() >
                    0);
    }
    // Counting the entries in the folder shows that only the ten pictures were written. The report
    // file itself is never created.
    std::size_t anzahl = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_ordner.path()))
        ++anzahl;
    EXPECT_EQ(anzahl, std::size(rows));
}

TEST_F(GrafikDlgTest, AnEmptyReportPathIsRefusedByTheChartThenReported)
{
    CDlgBKGrafik dlg(kKosten, kAlle, 0, CVerborgen{});
    // Two messages follow, and both text ids are checked: 3105 comes first and 3286 second.
    messages().answer(platform::msg::AnswerOk, 2);
    CKVXString name(u"alt");
    EXPECT_EQ(dlg.SpeichereGrafik(CKVXString(), name), 0);
    EXPECT_TRUE(name.m_str.empty());
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3105u);
    EXPECT_EQ(messages().records()[1].textId, 3286u);
}

TEST_F(GrafikDlgTest, TheCO2ExtraAmountRaisesTheFirstValue)
{
    struct Row
    {
        unsigned int zusatz;
        double erster;
    };
    // The extra amount is added only to the first value: 980 + 300 = 1280. The second value stays
    // at 1450.
    for (const Row& row : {Row{0, 980}, Row{300, 1280}}) {
        SCOPED_TRACE(row.zusatz);
        CDlgCo2Grafik dlg(kKosten, kAlle, row.zusatz, 696, CVerborgen{});
        ASSERT_NE(dlg.GetGrafik(), nullptr);
        EXPECT_DOUBLE_EQ(wert(*dlg.GetGrafik(), 0, 0), row.erster);
        EXPECT_DOUBLE_EQ(wert(*dlg.GetGrafik(), 0, 1), 1450);
    }
}

TEST_F(GrafikDlgTest, TheEconomicChartShowsTheSumOfTheThreeParts)
{
    const Werte a = {100, 200, 300, 0, 0, 0};
    const Werte b = {10, 20, 30, 0, 0, 0};
    const Werte c = {1, 2, 3, 0, 0, 0};
    // Only systems with a set flag get a point. The first point is 100 + 10 + 1 = 111. The second
    // point is the third system's 300 + 30 + 3 = 333, because the second system is skipped.
    CDlgWiGrafik dlg(a, b, c, {1, 0, 1, 0, 0, 0}, 3718, CVerborgen{});
    ASSERT_NE(dlg.GetGrafik(), nullptr);
    EXPECT_EQ(dlg.GetGrafik()->GetTitle().m_str, u"Porównanie całkowitych kosztów rocznych");
    EXPECT_FLOAT_EQ(static_cast<float>(wert(*dlg.GetGrafik(), 0, 0)), 111.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(wert(*dlg.GetGrafik(), 0, 1)), 333.0f);
}

TEST_F(GrafikDlgTest, TheEnergyCoverageDialogShowsItsClasses)
{
    // The classes from -16 to 10 give 27 points, labelled with their temperatures.
    CDlgEdGrafik dlg(6017, klassen(6), klassen(4), klassen(3), klassen(0.5f), 10, -16, 0.0f, CVerborgen{});
    auto* chart = dynamic_cast<CGrafikEDE*>(dlg.GetGrafik());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetDatasetSize(0), 27);
    EXPECT_EQ(label(*chart, 0), u"-16");
    EXPECT_EQ(label(*chart, 26), u"10");
    EXPECT_EQ(chart->GetTitle().m_str, u"Stopień pokrycia energii");
}

} // namespace

} // namespace GrafikDlg_test
