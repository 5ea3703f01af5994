// SPDX-License-Identifier: GPL-3.0-or-later
// The house and heat-source pictures of the report drawn straight from the
// figures of each shipped library project: written beside the report under
// their names, at their fixed size, no window made, and the same picture,
// pixel for pixel, as the chart of the result dialog that shows them; and
// the heat pump's performance table, drawn from the heat pump's data.
#include "app/ReportUmgebung.h"
#include "app/testing/programm_testing.h"
#include "document/DokumentQuellen.h"
#include "document/HausErgebnisse.h"
#include "document/OrbentaDoc.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "platform/os/text.h"
#include "results/OrbentaView2Dlg.h"
#include "results/OrbentaViewDlg.h"
#include "windows/ErgebnisBilder.h"
#include "windows/WPLeistungsTabelle.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ReportBilder_test {

namespace {

namespace fs = std::filesystem;
using testing_support::messages;

// Loads the file as a BMP; a failed load is recorded against the path but the test goes on. The
// picture is brought to RGB32 so that two pictures compared with == below are judged in one pixel
// format.
QImage Lade(const fs::path& pfad)
{
    QImage bild;
    EXPECT_TRUE(bild.load(QString::fromStdU16String(pfad.u16string()), "BMP")) << pfad;
    return bild.convertToFormat(QImage::Format_RGB32);
}

// The first source again as a second one, 3 K colder, so that its chart
// needs the first chart's value axis.
CQuellenErgebnisAnzeige MitZweiterQuelle(CQuellenErgebnisAnzeige a)
{
    // Set so that the copy is drawn as the second of two sources rather than as a lone one.
    a.zweiQuellen = true;
    a.zweite = a.erste;
    // Each of the three temperature series of the copy is lowered by 3 K, e.g. a brine temperature
    // of 10.0 becomes 7.0; the first source is left as it was.
    for (auto* reihe : {&a.zweite.ungestoertC, &a.zweite.geladenC, &a.zweite.soleC})
        for (float& t : *reihe)
            t -= 3.0f;
    return a;
}

// Fixture that writes each report picture twice, once directly and once through the result dialog
// that shows it, and then compares the two files.
class ReportBilder : public programm_testing::ProgrammTest
{
protected:
    // One picture under test: its name is the trace label, endung is the suffix expected after the
    // report's stem "Raport", and groesse is the expected size of the directly written picture.
    struct Fall
    {
        std::string name;
        // Writes the picture without a window; 1 when written.
        std::function<int(const CKVXString& bericht, CKVXString& datei)> direkt;
        // Writes the chart of the dialog that shows it.
        std::function<int(const CKVXString& bericht, CKVXString& datei)> dialog;
        std::u16string endung;
        QSize groesse;
    };

    // Opens the library project of the name in its window, its questions
    // answered with their defaults; its document.
    COrbentaDoc& Oeffne(const std::u16string& name)
    {
        // Questions raised while the project opens get their default answers; warte lets the
        // opening finish, and the reset clears their records so that Pruefe's check for no
        // messages sees only those of the picture writing.
        messages().answerAllWithDefault();
        m_umgebung->OeffneProjekt(CKVXString(name));
        warte();
        messages().reset();
        return AktivesProjekt(name.c_str()).GetDocument();
    }

    // Both writers are given a report named Raport.htm, each in its own folder, so their pictures
    // can carry the same file name without overwriting each other.
    void Pruefe(const Fall& fall)
    {
        SCOPED_TRACE(fall.name);
        const fs::path direktOrdner = m_dir.path() / "direkt";
        const fs::path dialogOrdner = m_dir.path() / "dialog";
        fs::create_directories(direktOrdner);
        fs::create_directories(dialogOrdner);
        // The count of top-level widgets before the direct write shows afterwards whether that
        // write opened a window.
        const auto fensterVorher = QApplication::topLevelWidgets().size();
        CKVXString datei;
        // On success datei holds only the picture's file name, e.g. "Raport_picH" for endung
        // "_picH" plus ".bmp", and it is read relative to the folder. The assert stops this case
        // before a missing file would be loaded.
        ASSERT_EQ(fall.direkt(CKVXString((direktOrdner / "Raport.htm").u16string()), datei), 1);
        EXPECT_EQ(datei.m_str, u"Raport" + fall.endung + u".bmp");
        EXPECT_EQ(QApplication::topLevelWidgets().size(), fensterVorher) << "no window is made";
        const QImage direkt = Lade(direktOrdner / datei.m_str);
        EXPECT_EQ(direkt.size(), fall.groesse);

        CKVXString dialogDatei;
        ASSERT_EQ(fall.dialog(CKVXString((dialogOrdner / "Raport.htm").u16string()), dialogDatei), 1);
        EXPECT_EQ(dialogDatei.m_str, datei.m_str);
        const QImage imDialog = Lade(dialogOrdner / dialogDatei.m_str);
        // Sizes are asserted first, so a mismatch is reported as such rather than as a pixel
        // difference.
        ASSERT_EQ(imDialog.size(), direkt.size());
        EXPECT_TRUE(imDialog == direkt) << "the picture differs from the dialog's chart";
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
    }
};

TEST_F(ReportBilder, EachHouseAndSourcePictureIsTheChartOfItsDialog)
{
    // Only names containing "(bib)" are library projects; all other projects are skipped.
    const CKVXStringArray namen = projekte();
    int bibliothek = 0;
    for (const std::u16string& name : namen.items()) {
        if (name.find(u"(bib)") == std::u16string::npos)
            continue;
        ++bibliothek;
        SCOPED_TRACE(platform::toUtf8(name));
        COrbentaDoc& doc = Oeffne(name);
        CHausErgebnisWerte werte;
        BerechneHausErgebnisse(doc, werte);
        // Without yearly values there are no figures to draw, so the case stops here.
        ASSERT_TRUE(werte.jahreswerte);
        CQuellenErgebnisAnzeige quellen;
        CDokumentQuellen(doc).GetQuellenErgebnisse(quellen);
        const CQuellenErgebnisAnzeige zwei = MitZweiterQuelle(quellen);

        // Each call builds, creates and discards a fresh dialog that saves chart id. doc is
        // captured by reference, so these writers hold only while the project stays open within
        // this iteration.
        auto hausDialog = [&doc](int id) {
            return [&doc, id](const CKVXString& bericht, CKVXString& datei) {
                COrbentaViewDlg dialog(doc);
                EXPECT_TRUE(dialog.create());
                return dialog.SpeichereGrafik(bericht, datei, id);
            };
        };
        // The display data are captured by reference; quellen and zwei live for the whole
        // iteration, and so outlive faelle.
        auto quellenDialog = [](const CQuellenErgebnisAnzeige& anzeige, bool erste) {
            return [&anzeige, erste](const CKVXString& bericht, CKVXString& datei) {
                COrbentaView2Dlg dialog(anzeige);
                EXPECT_TRUE(dialog.create());
                return dialog.SpeichereGrafik(bericht, datei, erste);
            };
        };
        // "first source" and "first of two sources" both expect "_picQ1": adding a second source
        // does not rename the first picture.
        const Fall faelle[] = {
            {"house",
             [&](const CKVXString& b, CKVXString& d) { return SchreibeHausBild(doc, werte, 667, b, d); },
             hausDialog(667), u"_picH", kHausBildGroesse},
            {"house, second picture",
             [&](const CKVXString& b, CKVXString& d) { return SchreibeHausBild(doc, werte, 668, b, d); },
             hausDialog(668), u"_picH2", kHausBildGroesse},
            {"first source",
             [&](const CKVXString& b, CKVXString& d) { return SchreibeQuellenBild(quellen, true, b, d); },
             quellenDialog(quellen, true), u"_picQ1", kQuellenBildGroesse},
            {"first of two sources",
             [&](const CKVXString& b, CKVXString& d) { return SchreibeQuellenBild(zwei, true, b, d); },
             quellenDialog(zwei, true), u"_picQ1", kQuellenBildGroesse},
            {"second of two sources",
             [&](const CKVXString& b, CKVXString& d) { return SchreibeQuellenBild(zwei, false, b, d); },
             quellenDialog(zwei, false), u"_picQ2", kQuellenBildGroesse},
        };
        for (const Fall& fall : faelle)
            Pruefe(fall);

        // Preset to "alt" so that the empty check below shows that the writer cleared the name
        // when it wrote nothing.
        CKVXString datei(u"alt");
        EXPECT_EQ(
            SchreibeQuellenBild(quellen, false, CKVXString((m_dir.path() / "Raport.htm").u16string()), datei),
            0)
            << "a project of one source has no second picture";
        EXPECT_TRUE(datei.m_str.empty());

        // Every project is closed before the next library project is opened, with any closing
        // questions given their defaults.
        messages().answerAllWithDefault();
        m_umgebung->SchliesseAlle();
        warte();
    }
    EXPECT_EQ(bibliothek, 2) << "the probe field and the air heat pump";
}

// The report's picture of the project's heat pump's performance table,
// drawn from the heat pump's data without the master-data sheet: beside the
// report, the whole table at the performance page's width, no window made;
// a folder it cannot be written to gives none, and the user is told.
TEST_F(ReportBilder, TheHeatPumpTableIsWrittenFromTheHeatPumpsData)
{
    const CKVXStringArray namen = projekte();
    std::vector<QImage> bilder;
    for (const std::u16string& name : namen.items()) {
        if (name.find(u"(bib)") == std::u16string::npos)
            continue;
        SCOPED_TRACE(platform::toUtf8(name));
        COrbentaDoc& doc = Oeffne(name);
        // One report environment per project, built on the running application and its main frame.
        CReportUmgebung report(*m_app, m_frame.get());

        // The folders are numbered by the pictures kept so far (bild0, bild1), so each project's
        // picture stays apart for the comparison at the end.
        const fs::path ordner = m_dir.path() / ("bild" + std::to_string(bilder.size()));
        fs::create_directories(ordner);
        const auto fensterVorher = QApplication::topLevelWidgets().size();
        CKVXString datei(u"alt");
        // The group holds the written picture until install puts it in place; nichtGeschrieben and
        // grund receive the file and the reason if that fails.
        temporary_files::ReplacementGroup gruppe;
        ASSERT_TRUE(report.SchreibeBild(doc, 670, CKVXString((ordner / "Raport.htm").u16string()),
                                        CReportBildOhneDaten{}, datei, gruppe))
            << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_EQ(datei.m_str, u"Raport_picP.bmp");
        fs::path nichtGeschrieben;
        std::string grund;
        ASSERT_TRUE(gruppe.install(nichtGeschrieben, grund)) << grund;
        gruppe.keep();
        EXPECT_EQ(QApplication::topLevelWidgets().size(), fensterVorher) << "no window is made";
        const QImage bild = Lade(ordner / datei.m_str);
        // The width lies within 10 pixels below kWPLeistungsBildBreite and never above it.
        EXPECT_GT(bild.width(), kWPLeistungsBildBreite - 10) << "every column of the table";
        EXPECT_LE(bild.width(), kWPLeistungsBildBreite);
        // 2 × 45 + 12 × 11 = 222 pixels is the least height expected.
        EXPECT_GT(bild.height(), 2 * 45 + 12 * 11) << "two heading rows over twelve rows of text";
        // Only pure black pixels are counted, which the grid lines and texts are expected to
        // supply.
        int schwarz = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixelColor(x, y) == QColor(Qt::black))
                    ++schwarz;
        EXPECT_GT(schwarz, 1000) << "grid lines and texts";
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
        bilder.push_back(bild);

        messages().answerAllWithDefault();
        datei = CKVXString(u"alt");
        // The folder "fehlt" is never created, so the write fails with ENOENT. The same group then
        // records the intended file and, as its reason, the text of strerror(ENOENT).
        EXPECT_FALSE(report.SchreibeBild(doc, 670,
                                         CKVXString((m_dir.path() / "fehlt" / "Raport.htm").u16string()),
                                         CReportBildOhneDaten{}, datei, gruppe));
        EXPECT_TRUE(datei.m_str.empty());
        ASSERT_NE(gruppe.failure(), nullptr);
        EXPECT_EQ(gruppe.failure()->file, m_dir.path() / "fehlt" / "Raport_picP.bmp");
        EXPECT_EQ(gruppe.failure()->reason, platform::fromEightBit(std::strerror(ENOENT)));
        gruppe.discard();
        // The two messages must come in this order: 3429 first, then 3436.
        std::vector<unsigned int> ids;
        for (const auto& r : messages().records())
            ids.push_back(r.textId);
        EXPECT_EQ(ids, (std::vector<unsigned int>{3429, 3436})) << "the grid's report, then the page's";
        EXPECT_FALSE(fs::exists(m_dir.path() / "fehlt"));

        // Records are cleared so that the next project's check for no messages starts empty.
        messages().reset();
        messages().answerAllWithDefault();
        m_umgebung->SchliesseAlle();
        warte();
    }
    ASSERT_EQ(bilder.size(), 2u) << "the probe field and the air heat pump";
    // Different pictures show that each table is drawn from its own project's heat pump.
    EXPECT_FALSE(bilder[0] == bilder[1]) << "each project shows its own heat pump";
}

} // namespace

} // namespace ReportBilder_test
