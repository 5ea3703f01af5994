// SPDX-License-Identifier: GPL-3.0-or-later
// The energy-coverage and CO2 report pictures drawn straight from their
// display structs: written beside the report, at the chart dialog's chart
// size, and the same picture, pixel for pixel, as the chart in its dialog.
#include "windows/ErgebnisBilder.h"

#include "document/Co2VergleichAnzeige.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "platform/os/testing/temp_dir.h"
#include "windows/GrafikDlg.h"
#include "windows/tests/grafik_testing.h"

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ErgebnisBilder_test {

namespace {

using namespace grafik_testing;

// Fills the classes from -16 to 10. The arrays are indexed by temperature plus 50, so -16 is index
// 34 and 10 is index 60. Each value scales with f = (12 - t) / 10: at t = -16, f = 2.8 and bedarf
// = 16.8; at t = 10, f = 0.2 and bedarf = 1.2.
CEnergiedeckungAnzeige Energiedeckung()
{
    CEnergiedeckungAnzeige a;
    a.titelId = 6017;
    TEnergiedeckungDaten& d = a.daten;
    d.start = -16;
    d.ende = 10;
    d.wwZusatz = 1000;
    for (int t = d.start; t <= d.ende; ++t) {
        const auto i = static_cast<std::size_t>(t + 50);
        const float f = static_cast<float>(12 - t) / 10.0f;
        d.bedarf[i] = 6 * f;
        d.leistung[i] = 4 * f;
        d.cop[i] = 3 * f;
        d.gewinne[i] = 0.5f * f;
    }
    return a;
}

// Six values, with the third system's flag at 0. modus is also the picture id: 696 for emissions
// and 697 for savings, as the cases below use.
CCo2VergleichAnzeige Co2(unsigned int modus)
{
    CCo2VergleichAnzeige a;
    a.daten.werte = {980, 1450, 1320, 1710, 2050, 1600};
    a.daten.systeme = {1, 1, 0, 1, 1, 1};
    a.modus = modus;
    return a;
}

class ErgebnisBilderTest : public GrafikTest
{
protected:
    // A document with a name is present, because the chart dialogs take their window title from
    // it.
    ErgebnisBilderTest()
    {
        m_anwendung.mitDokument = true;
        m_anwendung.dokument.name = CKVXString(u"Dom Kowalskich");
    }

    // The file is loaded explicitly as BMP. A failed load is reported with its path and returns a
    // null image, so the size checks that follow fail.
    static QImage Lade(const std::filesystem::path& pfad)
    {
        QImage bild;
        EXPECT_TRUE(bild.load(QString::fromStdU16String(pfad.u16string()), "BMP")) << pfad;
        return bild;
    }

    // Two separate folders are needed because the direct writer and the dialog produce the same
    // file name; in one folder the second picture would overwrite the first.
    testing_support::TempDir m_direkt;
    testing_support::TempDir m_dialog;
};

TEST_F(ErgebnisBilderTest, EachPictureIsTheChartOfItsDialogWrittenWithoutAWindow)
{
    // Each case pairs the direct writer with a hidden dialog built from the same data, and gives
    // the file name both must produce.
    struct Fall
    {
        const char* name;
        std::function<int(const CKVXString& bericht, CKVXString& name)> direkt;
        std::function<std::unique_ptr<CGrafikDlg>()> dialog;
        std::u16string datei;
    };
    // The lambdas capture ed and d by reference. Both are locals of the test, so they live until
    // the loop ends.
    const CEnergiedeckungAnzeige ed = Energiedeckung();
    const TEnergiedeckungDaten& d = ed.daten;
    const Fall faelle[] = {
        {"energy coverage",
         [&](const CKVXString& bericht, CKVXString& name) {
             return SchreibeEnergiedeckungBild(ed, bericht, name);
         },
         [&] {
             // The dialog takes ende before start, the reverse of the struct's order, and takes
             // wwZusatz as a float.
             return std::make_unique<CDlgEdGrafik>(ed.titelId, d.bedarf, d.leistung, d.cop, d.gewinne, d.ende,
                                                   d.start, static_cast<float>(d.wwZusatz), CVerborgen{});
         },
         u"Raport_picE.bmp"},
        {"CO2 emissions",
         [](const CKVXString& bericht, CKVXString& name) { return SchreibeCo2Bild(Co2(696), bericht, name); },
         [] {
             const CCo2VergleichAnzeige a = Co2(696);
             return std::make_unique<CDlgCo2Grafik>(a.daten.werte, a.daten.systeme, 0, a.modus, CVerborgen{});
         },
         u"Raport_picC.bmp"},
        {"CO2 savings",
         [](const CKVXString& bericht, CKVXString& name) { return SchreibeCo2Bild(Co2(697), bericht, name); },
         [] {
             const CCo2VergleichAnzeige a = Co2(697);
             return std::make_unique<CDlgCo2Grafik>(a.daten.werte, a.daten.systeme, 0, a.modus, CVerborgen{});
         },
         u"Raport_picC2.bmp"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The number of top-level widgets is counted before the direct write, so any window the
        // write created would show up as a change in that count.
        const auto fensterVorher = QApplication::topLevelWidgets().size();
        CKVXString name;
        // The report is a .htm file in the folder. On success the writer returns 1 and sets name
        // to the picture's file name alone, made from the report's stem plus a suffix.
        ASSERT_EQ(fall.direkt(CKVXString((m_direkt.path() / "Raport.htm").u16string()), name), 1);
        EXPECT_EQ(name.m_str, fall.datei);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), fensterVorher) << "no window is made";
        const QImage direkt = Lade(m_direkt.path() / fall.datei);
        // kErgebnisBildGroesse is the size the chart has inside its dialog.
        EXPECT_EQ(direkt.size(), kErgebnisBildGroesse);

        std::unique_ptr<CGrafikDlg> dialog = fall.dialog();
        CKVXString dialogName;
        ASSERT_EQ(
            dialog->SpeichereGrafik(CKVXString((m_dialog.path() / "Raport.htm").u16string()), dialogName), 1);
        const QImage imDialog = Lade(m_dialog.path() / fall.datei);
        ASSERT_EQ(direkt.size(), imDialog.size());
        // Both images are converted to RGB32, so only the pixels are compared and not the format
        // each file was saved in.
        EXPECT_TRUE(direkt.convertToFormat(QImage::Format_RGB32) ==
                    imDialog.convertToFormat(QImage::Format_RGB32))
            << "the picture differs from the dialog's chart";
    }
}

TEST_F(ErgebnisBilderTest, AnEmptyReportPathWritesNothingAndSaysSo)
{
    // Two answers are prepared because two messages come. Only the second message's text id is
    // checked.
    messages().answer(platform::msg::AnswerOk, 2);
    // name starts out non-empty, so the check below shows that a failed write clears it.
    CKVXString name(u"alt");
    EXPECT_EQ(SchreibeCo2Bild(Co2(696), CKVXString(), name), 0);
    EXPECT_TRUE(name.m_str.empty());
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[1].textId, 3286u);
}

TEST_F(ErgebnisBilderTest, ASourcePictureNeedsAReportPathAndTheSecondASecondSource)
{
    CQuellenErgebnisAnzeige eine;
    // Only the first source is filled, with months 0 to 11 giving 8.0 up to 10.75.
    for (std::size_t m = 0; m < 12; ++m)
        eine.erste.ungestoertC[m] = 8.0f + static_cast<float>(m) / 4.0f;

    CKVXString name(u"alt");
    EXPECT_EQ(
        SchreibeQuellenBild(eine, false, CKVXString((m_direkt.path() / "Raport.htm").u16string()), name), 0);
    EXPECT_TRUE(name.m_str.empty());
    EXPECT_TRUE(messages().records().empty()) << "one source: no second picture, and nothing to say";
    EXPECT_FALSE(std::filesystem::exists(m_direkt.path() / "Raport_picQ2.bmp"));

    messages().answer(platform::msg::AnswerOk, 2);
    // With the flag true but an empty report path, it fails with a message whose text id, 3287,
    // differs from the CO2 picture's 3286.
    EXPECT_EQ(SchreibeQuellenBild(eine, true, CKVXString(), name), 0);
    EXPECT_TRUE(name.m_str.empty());
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, 3287u);
}

} // namespace

} // namespace ErgebnisBilder_test
