// SPDX-License-Identifier: GPL-3.0-or-later
// The report answers of the shipped library's projects in the running
// program: the value ids of each data group against the document's own
// figures, and the result windows made hidden writing the report pictures
// under the names of their ids.
#include "app/DokumentUmgebung.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "app/ReportUmgebung.h"
#include "app/testing/programm_testing.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentQuellen.h"
#include "document/DokumentReport.h"
#include "document/DokumentTarifAnteile.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace ReportDokument_test {

namespace {

using testing_support::messages;

// Fixture that opens one library project at a time and compares its report answers with the
// document's own figures.
class ReportDokumentTest : public programm_testing::ProgrammTest
{
protected:
    // Asks the data provider for the project list and keeps only the names that
    // IGlobal::IstBiboName accepts.
    std::vector<std::u16string> bibliothek() const
    {
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
        std::vector<std::u16string> projekte;
        for (const std::u16string& name : namen.items())
            if (IGlobal::IstBiboName(CKVXString(name)))
                projekte.push_back(name);
        return projekte;
    }

    // Expects exactly one open project and returns its document, so each project must be closed
    // with schliesse before the next is opened.
    COrbentaDoc& oeffne(const std::u16string& name)
    {
        m_umgebung->OeffneProjekt(CKVXString(name));
        EXPECT_EQ(m_umgebung->GetProjekte().size(), 1u);
        return m_umgebung->GetProjekte().front()->GetDocument();
    }

    // Closes the window of the first open project and waits until that is done.
    void schliesse()
    {
        m_umgebung->GetProjekte().front()->fenster()->close();
        warte();
    }
};

// Values are compared through their text form (argument 0), so the same value held in different
// variant types still compares equal.
std::u16string alsText(const CKVXVariant& wert)
{
    return wert.toString(0).m_str;
}

TEST_F(ReportDokumentTest, EveryLibraryProjectAnswersEachGroupFromItsOwnFigures)
{
    const std::vector<std::u16string> projekte = bibliothek();
    // The loop below must cover at least two library projects.
    ASSERT_GE(projekte.size(), 2u);
    for (const std::u16string& name : projekte) {
        SCOPED_TRACE(platform::toUtf8(name));
        COrbentaDoc& doc = oeffne(name);
        messages().reset();
        messages().answerAllWithDefault();

        COrbentaErgebnisse ergebnisse;
        CAuswertDaten d;
        float strom[12] = {};
        // Fills d with the yearly evaluation; the twelve monthly power values start at zero.
        doc.GetJahresErgebnisse(ergebnisse, d, strom, 0, 0.0f);
        ASSERT_GT(d.Wert(7), 0.0f) << "the library project heats";

        // The components' own answers (groups 1, 2, 3, 5 and 6).
        struct Komponente
        {
            unsigned int id;
            CKVXVariant erwartet;
        };
        // Expected values come from each component's own report function: house 180, 188 and 195,
        // heat pump 388 and 381, source 261, project 456, 474 and 488.
        std::vector<Komponente> komponenten;
        for (const unsigned int id : {180u, 188u, 195u}) {
            CKVXVariant w;
            doc.GetHaus().GetHausReportDaten(static_cast<TOrbentaDatenID>(id), w);
            komponenten.push_back({id, w});
        }
        for (const unsigned int id : {388u, 381u}) {
            CKVXVariant w;
            doc.GetWPumpe().GetWPumpeReportDaten(static_cast<TOrbentaDatenID>(id), w);
            komponenten.push_back({id, w});
        }
        {
            CKVXVariant w;
            // The first source is asked, and told whether the heat pump is a direct evaporator.
            doc.GetWQuelle(true)->GetWQuelleReportDaten(static_cast<TOrbentaDatenID>(261), w,
                                                        doc.GetWPumpe().IstDirektVerdampferWP());
            komponenten.push_back({261, w});
        }
        for (const unsigned int id : {456u, 474u, 488u}) {
            CKVXVariant w;
            doc.GetProjekt().GetProjektReportDaten(static_cast<TOrbentaDatenID>(id), w);
            komponenten.push_back({id, w});
        }
        for (const Komponente& k : komponenten)
            EXPECT_EQ(alsText(doc.GetReport().GetReportWert(k.id)), alsText(k.erwartet)) << k.id;
        // The day/night split is the one the running costs take: the
        // library's projects compute it from their tariffs.
        const STarifAnteile anteile = CDokumentTarifAnteile(doc).GetTarifAnteile();
        EXPECT_EQ(doc.GetReport().GetReportWert(462).GetUIntVal(), anteile.tag);
        EXPECT_EQ(doc.GetReport().GetReportWert(463).GetUIntVal(), anteile.nacht);
        EXPECT_EQ(anteile.tag + anteile.nacht, 100u);

        // The yearly results (group 8).
        const auto R = [&d](int n) { return d.Wert(n); };
        struct Ergebnis
        {
            unsigned int id;
            float erwartet;
        };
        // Some ids sum several evaluation values, e.g. 563 = Wert(12) + Wert(17) + Wert(13), and
        // 647 = Wert(1) + Wert(2).
        const Ergebnis ergebnisFaelle[] = {
            {556, R(3)}, {558, R(1)},  {560, R(5)},         {563, R(12) + R(17) + R(13)},
            {575, R(7)}, {577, R(20)}, {615, R(9) + R(10)}, {647, R(1) + R(2)},
        };
        for (const Ergebnis& e : ergebnisFaelle) {
            const CKVXVariant wert = doc.GetReport().GetReportWert(e.id);
            ASSERT_TRUE(wert.IsFloat()) << e.id;
            // The tolerance is 1e-3 times at least 1: an expected 2500 allows ±2.5, while an
            // expected 0.4 allows ±0.001.
            EXPECT_NEAR(wert.GetFloatVal(), e.erwartet, 1e-3f * std::max(1.0f, std::fabs(e.erwartet)))
                << e.id;
        }
        // The tariff's blocked hours (group 5), the climate of January (group
        // 11), an option (group 16), the system's program name (group 10) and
        // an id of no group.
        EXPECT_FLOAT_EQ(doc.GetReport().GetReportWert(449).GetFloatVal(),
                        CDokumentAuslegungswerte(doc).GetSperrstunden());
        float temps[12] = {};
        doc.GetHaus().GetKlimaMonatsTemps(temps);
        EXPECT_FLOAT_EQ(doc.GetReport().GetReportWert(994).GetFloatVal(), temps[0]);
        EXPECT_EQ(alsText(doc.GetReport().GetReportWert(1295)),
                  alsText(CKVXVariant(m_app->GetOptionsManager().GetWert(1295))));
        EXPECT_FALSE(doc.GetReport().GetReportWert(151).GetStringVal().m_str.empty());
        EXPECT_TRUE(doc.GetReport().GetReportWert(1500).IsEmptyVal());
        EXPECT_TRUE(messages().records().empty());
        schliesse();
    }
}

// The house results write picture 668 under its own name, not over 667's;
// the heat-source results write 669.
TEST_F(ReportDokumentTest, TheHiddenResultWindowsWriteEachPictureUnderItsOwnName)
{
    COrbentaDoc& doc = oeffne(bibliothek().front());
    messages().reset();
    messages().answerAllWithDefault();
    // Report environment built on the running application and its main frame, as the running
    // program does.
    CReportUmgebung report(*m_app, m_frame.get());
    const std::filesystem::path ordner = m_dir.path() / "bericht";
    std::filesystem::create_directories(ordner);
    // The picture names are derived from this file's stem, e.g. Projekt1_picH.bmp.
    const CKVXString reportDatei((ordner / "Projekt1.htm").u16string());

    struct Fall
    {
        unsigned int id;
        const char* endung;
    };
    for (const Fall& fall : {Fall{667, "_picH.bmp"}, Fall{668, "_picH2.bmp"}, Fall{669, "_picQ1.bmp"}}) {
        SCOPED_TRACE(fall.id);
        CQuellenErgebnisAnzeige anzeige;
        // Only picture 669 needs the heat-source results; the house pictures get
        // CReportBildOhneDaten.
        if (fall.id == 669)
            CDokumentQuellen(doc).GetQuellenErgebnisse(anzeige);
        const CReportBildOhneDaten ohneDaten;
        const CReportBildDaten daten =
            fall.id == 669 ? CReportBildDaten(anzeige) : CReportBildDaten(ohneDaten);
        CKVXString datei;
        temporary_files::ReplacementGroup bilder;
        ASSERT_TRUE(report.SchreibeBild(doc, fall.id, reportDatei, daten, datei, bilder));
        const std::filesystem::path bild = ordner / (std::string("Projekt1") + fall.endung);
        // The picture waits for the report's other files.
        EXPECT_FALSE(std::filesystem::exists(bild)) << bild;
        std::filesystem::path nichtGeschrieben;
        std::string grund;
        // install moves the held picture into the folder; on failure grund says why and is
        // printed.
        ASSERT_TRUE(bilder.install(nichtGeschrieben, grund)) << grund;
        bilder.keep();
        EXPECT_TRUE(std::filesystem::exists(bild)) << bild;
        EXPECT_GT(std::filesystem::file_size(bild), 0u);
        // The returned name contains the expected suffix, so 668 does not reuse 667's name.
        EXPECT_NE(datei.m_str.find(platform::fromUtf8(fall.endung)), std::u16string::npos);
    }
    EXPECT_TRUE(messages().records().empty());
    schliesse();
}

} // namespace

} // namespace ReportDokument_test
