// SPDX-License-Identifier: GPL-3.0-or-later
// Report pictures that cannot be drawn, end to end in the running program:
// the report command through the real report plug-in, its worker and the
// document's answers. A picture the program could not draw is no picture of
// a finished report: the user is told once which picture is missing and
// why, and the report is neither written nor shown; nothing shown is left
// with a placeholder. The reasons: a project without a PV plant, a PV module
// without yield data, figures that cannot be computed, a chart that cannot
// be written. A picture of the user's template that cannot be loaded fails
// the printing of the report alike.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "app/tests/report_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "document/OrbentaDoc.h"
#include "platform/os/document_handler.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/IGlobal.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXKonstanten.h"
#include "ui/modal.h"
#include "ui/qt_document_handler.h"

#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace ReportBildFehler_test {

namespace {

namespace fs = std::filesystem;
using programm_testing::alleMeldungen;
using report_testing::Betrachter;
using testing_support::messages;

// What the user reads when the report lacks pictures: the lines name each
// picture as the report does and say why.
std::u16string OhneBilder(const std::u16string& zeilen)
{
    return u"Raport jest niepełny, dlatego nie został zapisany ani wyświetlony. Nie można było "
           u"narysować:\r\n" +
           zeilen;
}

class ReportBildFehler : public report_testing::BerichtTest
{
protected:
    COrbentaDoc& Oeffne(const std::u16string& name)
    {
        messages().answerAllWithDefault();
        m_umgebung->OeffneProjekt(CKVXString(name));
        warte();
        return AktivesProjekt(name.c_str()).GetDocument();
    }

    // A template of the user's with the tokens, made the standard report.
    void Vorlage(const std::string& tokens)
    {
        const fs::path vorlage = m_dir.path() / "szablony" / "bilder.html";
        fs::create_directories(vorlage.parent_path());
        std::ofstream(vorlage, std::ios::binary)
            << "<html><head><title>Raport</title></head><body><p>#KVX_HANX#</p>" << tokens
            << "</body></html>";
        m_app->GetOptionsManager().SetStringWert(1260, CKVXString(std::u16string_view(vorlage.u16string())));
    }

    // Runs the report command on the active project, the report file chosen
    // as raport.htm in the report folder, until the run has ended (its wait
    // dialog is gone).
    void ErstelleReport()
    {
        m_betrachter.geoeffnet.clear();
        LaufeReport(m_berichte / "raport.htm");
    }

    // No report was shown, and none was written into the report folder.
    void KeinReport()
    {
        EXPECT_TRUE(m_betrachter.geoeffnet.empty());
        EXPECT_FALSE(fs::exists(m_berichte / "raport.htm"));
        for (const auto& eintrag : fs::directory_iterator(m_berichte))
            EXPECT_NE(eintrag.path().extension(), ".htm") << eintrag.path();
    }

    std::vector<std::u16string> Meldungen() const
    {
        std::vector<std::u16string> texte;
        for (const auto& record : messages().records())
            texte.push_back(record.text);
        return texte;
    }

    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

// The PV picture of a project that has no PV plant (the library's projects
// name none): no error of the PV plug-in, one message that says why.
TEST_F(ReportBildFehler, ThePvPictureOfAProjectWithoutAPlantIsNamedWithWhy)
{
    Vorlage("#KVX_BPVX#");
    COrbentaDoc& doc = Oeffne(BibliotheksProjekt(u"sondami"));
    CKVXString anlage;
    doc.GetProjektString(idPhoto, anlage);
    ASSERT_TRUE(anlage.m_str.empty()) << "a project without a PV plant";
    ErstelleReport();
    EXPECT_EQ(Meldungen(),
              std::vector<std::u16string>{OhneBilder(
                  u"„wyniki dla modułu fotowoltaicznego” – projekt nie ma instalacji fotowoltaicznej")})
        << platform::toUtf8(alleMeldungen());
    KeinReport();
}

// A project whose PV module has no yield data: its chart has no months.
TEST_F(ReportBildFehler, ThePvPictureOfAModuleWithoutDataIsNamedWithWhy)
{
    Vorlage("#KVX_BPVX#");
    IGlobal::WriteIniString(kstrKollektorenPv, CKVXString(u"KollPv1"), CKVXString(u"Mój moduł"), 1);
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom PV");
    messages().reset();
    messages().answerAllWithDefault();
    ASSERT_TRUE(projekt.GetDocument().SetProjektDaten(idPVBez, CKVXString(u"Mój moduł"), true))
        << platform::toUtf8(alleMeldungen());
    ErstelleReport();
    EXPECT_EQ(Meldungen(), std::vector<std::u16string>{OhneBilder(
                               u"„wyniki dla modułu fotowoltaicznego” – brak danych modułu fotowoltaicznego "
                               u"„Mój moduł”")})
        << platform::toUtf8(alleMeldungen());
    KeinReport();
}

// The CO2 comparison's figures cannot be computed (its emission factor is
// no number): one message names both pictures, and says why.
TEST_F(ReportBildFehler, CO2PicturesWhoseFiguresFailAreNamedWithWhy)
{
    Vorlage("#KVX_BICX##KVX_BIC2#");
    KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom CO2");
    m_app->GetOptionsManager().SetStringWert(1357, CKVXString(u"dużo"));
    ErstelleReport();
    EXPECT_EQ(Meldungen(), std::vector<std::u16string>{OhneBilder(
                               u"„emisje CO2” – nie można obliczyć danych wykresu\r\n"
                               u"„oszczędności CO2” – nie można obliczyć danych wykresu")})
        << platform::toUtf8(alleMeldungen());
    KeinReport();
}

// A chart whose picture file cannot be written (a folder stands in its
// place): the report is not saved, and one message names the picture's file
// and says why; the folder stays.
TEST_F(ReportBildFehler, APictureThatCannotBeWrittenIsNamedWithWhy)
{
    KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Z Folderem");
    fs::create_directories(m_berichte / "raport_picH.bmp");
    ErstelleReport();
    CKVXString meldung;
    meldung.Format(7989, CKVXString((m_berichte / "raport_picH.bmp").u16string()), CKVXString(7987, u""));
    EXPECT_EQ(Meldungen(), std::vector<std::u16string>{meldung.m_str}) << platform::toUtf8(alleMeldungen());
    KeinReport();
    EXPECT_TRUE(fs::is_directory(m_berichte / "raport_picH.bmp"));
    for (const auto& eintrag : fs::directory_iterator(m_berichte))
        EXPECT_TRUE(eintrag.is_directory()) << "no picture is left: " << eintrag.path();
}

// A picture of the user's template whose file is not there, the report to be
// printed at once as the report options let the user choose: the report is
// written, and printing it fails with one message that names the picture's
// file and says why; nothing is printed, no error of the execution follows.
TEST_F(ReportBildFehler, APictureOfTheTemplateThatCannotBeLoadedFailsThePrintWithItsName)
{
    Vorlage("<p><img src=\"logo_firmy.png\"></p>");
    m_app->GetOptionsManager().SetLongWert(1264, 1);
    KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Z Logo");
    ui::QtDocumentHandler drucker;
    const platform::ScopedDocumentHandler druckerAktiv(&drucker);
    int dialoge = 0;
    const ui::ScopedModalDriver dialog([&](QDialog& d) {
        ++dialoge;
        auto& druck = dynamic_cast<QPrintDialog&>(d);
        druck.printer()->setOutputFormat(QPrinter::PdfFormat);
        druck.printer()->setOutputFileName(
            QString::fromStdU16String((m_berichte / "raport.pdf").u16string()));
        druck.done(QDialog::Accepted);
    });
    ErstelleReport();
    EXPECT_EQ(dialoge, 1);
    CKVXString zeile;
    zeile.Format(7794, CKVXString((m_berichte / "logo_firmy.png").u16string()), CKVXString(7981, u""));
    CKVXString meldung;
    meldung.Format(7980, zeile);
    EXPECT_EQ(Meldungen(), std::vector<std::u16string>{meldung.m_str}) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(fs::is_regular_file(m_berichte / "raport.htm"));
    EXPECT_FALSE(fs::exists(m_berichte / "raport.pdf"));
    EXPECT_TRUE(m_betrachter.geoeffnet.empty());
}

} // namespace

} // namespace ReportBildFehler_test
