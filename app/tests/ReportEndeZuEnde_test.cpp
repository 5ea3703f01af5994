// SPDX-License-Identifier: GPL-3.0-or-later
// The project report end to end in the running program: the report command
// on each shipped library project, opened from the library and copied into
// the user database, on projects entered through the dimensioning wizard (a
// brine and an air heat pump) and on a copy whose customer holds markup
// characters and Polish letters, through the real report plug-in of the
// program folder, the shipped template, its worker, and the document's
// answers over the main window's message queue, to the file written in the
// report folder; the desktop's viewer replaced by a fake that records what it
// was given. Every report is read whole: no token or marker of a value left
// unfilled, every picture it shows a real picture beside it, and no picture
// named by its bare file name. Reports printed at once through the print
// dialog to a PDF file (library copies, a water/water project) are read page
// by page.
#include "app/ProjektFenster.h"
#include "app/ReportBefehle.h"
#include "app/testing/programm_testing.h"
#include "app/tests/report_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "platform/os/document_handler.h"
#include "platform/os/testing/bare_desktop.h"
#include "platform/os/testing/temp_dir.h"
#include "ui/modal.h"
#include "ui/property_sheet.h"
#include "ui/qt_document_handler.h"
#include "ui/testing/print_dialog.h"
#include "ui/testing/ui_driver.h"

#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_147.h"
#include "ui_ids/vorlage_150.h"
#include "ui_ids/vorlage_159.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ReportEndeZuEnde_test {

namespace {

namespace fs = std::filesystem;
using report_testing::Betrachter;
using report_testing::LiesDatei;
using testing_support::messages;

// Every file and folder under the folder, by its path.
std::set<fs::path> Inhalt(const fs::path& ordner)
{
    std::set<fs::path> pfade;
    for (const auto& eintrag : fs::recursive_directory_iterator(ordner))
        pfade.insert(eintrag.path());
    return pfade;
}

// What libxml2's HTML parser read from a report.
struct GelesenesHtml
{
    bool gelesen = false;
    bool wohlgeformt = false;
    int fehler = 0;
    std::vector<std::string> bilder;
    std::vector<std::string> zellen;
    // The text the reader sees (outside style and script), node by node.
    std::vector<std::string> texte;
};

void Sammle(xmlNodePtr knoten, GelesenesHtml& html)
{
    for (xmlNodePtr k = knoten; k; k = k->next) {
        if (k->type == XML_ELEMENT_NODE) {
            const std::string name = reinterpret_cast<const char*>(k->name);
            if (name == "img") {
                xmlChar* src = xmlGetProp(k, reinterpret_cast<const xmlChar*>("src"));
                html.bilder.emplace_back(src ? reinterpret_cast<const char*>(src) : "");
                xmlFree(src);
            } else if (name == "td") {
                xmlChar* text = xmlNodeGetContent(k);
                html.zellen.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                xmlFree(text);
            } else if (name == "style" || name == "script") {
                continue;
            }
        } else if (k->type == XML_TEXT_NODE && k->content) {
            html.texte.emplace_back(reinterpret_cast<const char*>(k->content));
        }
        Sammle(k->children, html);
    }
}

GelesenesHtml LiesHtml(const std::string& text)
{
    GelesenesHtml html;
    htmlParserCtxtPtr ctxt = htmlNewParserCtxt();
    htmlDocPtr doc =
        htmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), "raport.htm", nullptr,
                           HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    html.gelesen = doc != nullptr;
    html.wohlgeformt = ctxt->wellFormed != 0;
    html.fehler = ctxt->errNo;
    if (doc) {
        Sammle(xmlDocGetRootElement(doc), html);
        xmlFreeDoc(doc);
    }
    htmlFreeParserCtxt(ctxt);
    return html;
}

// What a value left unfilled looks like in a report, whatever put it there:
// a token or placeholder of the template, the plug-in's pending and
// unformattable markers (text between two '#' without a blank: "#KVX_HANX#",
// "#?#", "#???#"), a format whose arguments did not fit ("%!"), or a text the
// text table lacks ("Msg: 3690"). The first one found, or empty.
std::string UngefuellterWert(const std::string& text)
{
    static const std::regex muster(R"(#[^#\s<>"']{0,12}#|%!|Msg: [0-9]+)");
    std::smatch treffer;
    if (!std::regex_search(text, treffer, muster))
        return {};
    const auto pos = static_cast<std::size_t>(treffer.position(0));
    const std::size_t von = pos > 80 ? pos - 80 : 0;
    return treffer.str(0) + " in: " + text.substr(von, 160);
}

// A picture file as a reader's browser gets it: it loads, has a size of a
// chart, and shows more than one colour.
std::string KeinBild(const std::filesystem::path& datei)
{
    if (!std::filesystem::is_regular_file(datei))
        return "missing";
    const QImage bild(QString::fromStdString(datei.string()));
    if (bild.isNull())
        return "not a picture";
    if (bild.width() < 100 || bild.height() < 100)
        return "too small";
    const QRgb erste = bild.pixel(0, 0);
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3)
            if (bild.pixel(x, y) != erste)
                return {};
    return "one colour only";
}

class ReportEndeZuEnde : public report_testing::BerichtTest
{
protected:
    COrbentaDoc& oeffne(const std::u16string& name)
    {
        messages().answerAllWithDefault();
        m_umgebung->OeffneProjekt(CKVXString(name));
        warte();
        return AktivesProjekt(name.c_str()).GetDocument();
    }

    void schliesseAlle()
    {
        messages().answerAllWithDefault();
        m_umgebung->SchliesseAlle();
        warte();
    }

    // Runs the report command on the active project and pumps the event loop
    // until the viewer was asked to show the report, a message was shown, or
    // the wait dialog went without either. The report file shown, or empty.
    fs::path ErstelleReport()
    {
        messages().reset();
        messages().answerAllWithDefault();
        m_betrachter.geoeffnet.clear();
        EXPECT_TRUE(m_frame->router().state(BefehlsId(EBefehl::ReportErstellen)).enabled);
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::ReportErstellen));
        QElapsedTimer uhr;
        uhr.start();
        while (m_betrachter.geoeffnet.empty() && messages().records().empty() && uhr.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        warte();
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
        if (m_betrachter.geoeffnet.size() != 1u) {
            ADD_FAILURE() << "the report was shown " << m_betrachter.geoeffnet.size() << " times";
            return {};
        }
        return m_betrachter.geoeffnet.front();
    }

    // The checks every written report passes: inside the report folder, no
    // token or unanswered value left, valid HTML in UTF-8, and every picture
    // it names beside it.
    GelesenesHtml PruefeReport(const fs::path& datei)
    {
        EXPECT_TRUE(fs::is_regular_file(datei)) << datei;
        const std::string ordner = fs::weakly_canonical(m_berichte).string() + "/";
        EXPECT_EQ(fs::weakly_canonical(datei).string().rfind(ordner, 0), 0u) << datei;
        const std::string text = LiesDatei(datei);
        EXPECT_GT(text.size(), 1000u);
        EXPECT_EQ(UngefuellterWert(text), "");
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_EQ(platform::toUtf8(platform::fromUtf8(text)), text) << "not UTF-8";
        GelesenesHtml html = LiesHtml(text);
        EXPECT_TRUE(html.gelesen);
        EXPECT_TRUE(html.wohlgeformt) << "libxml2 error " << html.fehler;
        EXPECT_FALSE(html.bilder.empty()) << "no picture in the report";
        for (const std::string& src : html.bilder) {
            EXPECT_FALSE(src.empty());
            EXPECT_EQ(KeinBild(report_testing::BildPfad(src, datei)), "") << src;
        }
        // A picture is shown, never named: no text names a picture file.
        static const QRegularExpression bildName(QStringLiteral(R"(\S+\.(bmp|png|jpe?g|gif)\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        for (const std::string& t : html.texte)
            EXPECT_FALSE(bildName.match(QString::fromStdString(t)).hasMatch()) << t;
        return html;
    }

    // The pictures of the shipped template that every project has, by their
    // file name's ending, and the second source's chart when it has two.
    void PruefeBilder(const GelesenesHtml& html, bool zweiQuellen)
    {
        std::vector<std::string> endungen = {"_picH.bmp", "_picQ1.bmp", "_picE.bmp", "_picV.bmp",
                                             "_picW.bmp", "_picC.bmp",  "_picC2.bmp"};
        if (zweiQuellen)
            endungen.push_back("_picQ2.bmp");
        for (const std::string& endung : endungen) {
            const auto anzahl =
                std::count_if(html.bilder.begin(), html.bilder.end(), [&](const std::string& s) {
                    return s.size() >= endung.size() &&
                           s.compare(s.size() - endung.size(), endung.size(), endung) == 0;
                });
            EXPECT_EQ(anzahl, 1) << endung;
        }
        EXPECT_EQ(html.bilder.size(), endungen.size());
    }

    // The report of the active project, read whole and checked.
    void PruefeProjektReport(COrbentaDoc& doc)
    {
        const fs::path datei = ErstelleReport();
        if (datei.empty())
            return;
        const GelesenesHtml html = PruefeReport(datei);
        EXPECT_NE(LiesDatei(datei).find("<title>"), std::string::npos);
        // The CO2 comparison says which system it leaves out, by the name the
        // options give it: the program has no CO2 factor for it.
        EXPECT_NE(LiesDatei(datei).find("z wyjątkiem systemu „Ogrzewanie na pellet”"), std::string::npos);
        EXPECT_FALSE(html.zellen.empty());
        PruefeBilder(html, doc.HatZweiWQuellen());
    }

    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

TEST_F(ReportEndeZuEnde, EveryLibraryProjectsReportIsWrittenWholeAsValidHtmlWithItsPictures)
{
    const std::vector<std::u16string> projekte = bibliothek();
    ASSERT_GE(projekte.size(), 2u);
    for (const std::u16string& name : projekte) {
        SCOPED_TRACE(platform::toUtf8(name));
        PruefeProjektReport(oeffne(name));
        schliesseAlle();
    }
}

// The same projects as the user's own: copied into the user database.
TEST_F(ReportEndeZuEnde, EveryLibraryProjectCopiedIntoTheUserDatabaseHasItsWholeReport)
{
    const std::vector<std::u16string> projekte = bibliothek();
    ASSERT_GE(projekte.size(), 2u);
    int nummer = 0;
    for (const std::u16string& name : projekte) {
        SCOPED_TRACE(platform::toUtf8(name));
        const std::u16string kopie = u"Projekt klienta " + platform::fromUtf8(std::to_string(++nummer));
        CProjektFenster& projekt = KopieDerBibliothek(name, kopie.c_str());
        ASSERT_FALSE(IGlobal::IstBiboName(projekt.GetDocument().GetProjektName()));
        PruefeProjektReport(projekt.GetDocument());
        schliesseAlle();
    }
}

// Projects the user entered in the dimensioning wizard: File-New, then the
// wizard's pages as a user fills them, the heat pump chosen on the selection
// page and Finish. A brine probe field in Warszawa and an air heat pump.
class ReportNachWizard : public ReportEndeZuEnde
{
protected:
    using Eingabe = WizardEingabe;
};

TEST_F(ReportNachWizard, ABrineAndAnAirProjectEnteredThroughTheWizardHaveTheirWholeReport)
{
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        std::vector<Eingabe> eingaben;
        int art;
    };
    const Fall faelle[] = {
        {"brine probe field with hot water",
         u"Dom Warszawa",
         {{EDatenSeite::Haus, vorlage130::NormwaermeBedarf, QStringLiteral("9.5")},
          {EDatenSeite::Haus, vorlage130::Vorlauf, QStringLiteral("40.0")},
          {EDatenSeite::Haus, vorlage130::Ruecklauf, QStringLiteral("32.0")},
          {EDatenSeite::WW, vorlage150::ProTag, QStringLiteral("250")},
          {EDatenSeite::WQ1, vorlage147::QES, QStringLiteral("45")}},
         vorlage159::WPTypSole},
        {"air heat pump",
         u"Dom z powietrzem",
         {{EDatenSeite::Haus, vorlage130::NormwaermeBedarf, QStringLiteral("10.5")}},
         vorlage159::WPTypLuft},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CProjektFenster& projekt = UeberWizard(fall.projekt, fall.eingaben, fall.art);
        ASSERT_FALSE(HasFatalFailure());
        CKVXString wpumpe;
        projekt.GetDocument().GetProjektString(idWPumpe, wpumpe);
        EXPECT_FALSE(wpumpe.m_str.empty()) << "no heat pump chosen";
        PruefeProjektReport(projekt.GetDocument());
        schliesseAlle();
    }
}

// The report printed at once, as the report options let the user choose,
// through the program's print dialog to a PDF file, which goes beside the
// report under its name: its pages (the print dialog's resolution) and the
// PDF the gallery writes of it (ui::writeHtmlAsPdf) hold every text of the
// report in its order, draw each picture once, whole and in its place,
// split no table row and leave no heading at the foot of a page.
class ReportGedruckt : public ReportNachWizard
{
protected:
    // The desktop's handler of the program, recording the reports it prints.
    // The viewer of the tests that prints as the program does.
    class Drucker : public report_testing::Betrachter
    {
    public:
        platform::StartResult print(const fs::path& document) override
        {
            Betrachter::print(document);
            return m_desktop.print(document);
        }

    private:
        ui::QtDocumentHandler m_desktop;
    };

    void SetUp() override
    {
        ReportNachWizard::SetUp();
        m_app->GetOptionsManager().SetLongWert(1264, 1);
    }

    // The report command on the active project, the print dialog answered
    // with printing to a PDF file: beside the report under its name, or as
    // antwort answers it. The report printed, or empty.
    fs::path DruckeReport(const std::function<void(QPrintDialog&)>& antwort = {})
    {
        Drucker drucker;
        const platform::ScopedDocumentHandler druckerAktiv(&drucker);
        int dialoge = 0;
        const ui::ScopedModalDriver dialog([&](QDialog& d) {
            ++dialoge;
            auto& druck = dynamic_cast<QPrintDialog&>(d);
            if (antwort) {
                antwort(druck);
                return;
            }
            druck.printer()->setOutputFormat(QPrinter::PdfFormat);
            druck.done(QDialog::Accepted);
        });
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::ReportErstellen));
        QElapsedTimer uhr;
        uhr.start();
        while (drucker.gedruckt.empty() && messages().records().empty() && uhr.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        warte();
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_TRUE(drucker.geoeffnet.empty());
        EXPECT_EQ(dialoge, 1);
        if (drucker.gedruckt.size() != 1u) {
            ADD_FAILURE() << "the report was printed " << drucker.gedruckt.size() << " times";
            return {};
        }
        return drucker.gedruckt.front();
    }

    // The printed report and the gallery's PDF of it, read whole.
    void PruefeDruck(const fs::path& bericht)
    {
        PruefeReport(bericht);
        const fs::path pdfs[] = {bericht.parent_path() / (bericht.stem().string() + ".pdf"),
                                 bericht.parent_path() / "galeria.pdf"};
        ASSERT_TRUE(ui::writeHtmlAsPdf(bericht, pdfs[1]));
        for (const fs::path& pdf : pdfs) {
            SCOPED_TRACE(pdf.filename().string());
            const std::optional<std::string> fehler = report_testing::DruckFehler(bericht, pdf);
            if (!fehler)
                GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
            EXPECT_TRUE(fehler->empty()) << *fehler;
        }
    }
};

TEST_F(ReportGedruckt, ACopyOfEachLibraryProjectIsPrintedWhole)
{
    const std::vector<std::u16string> projekte = bibliothek();
    ASSERT_GE(projekte.size(), 2u);
    int nummer = 0;
    for (const std::u16string& name : projekte) {
        SCOPED_TRACE(platform::toUtf8(name));
        const std::u16string kopie = u"Projekt klienta " + platform::fromUtf8(std::to_string(++nummer));
        KopieDerBibliothek(name, kopie.c_str());
        const fs::path bericht = DruckeReport();
        ASSERT_FALSE(bericht.empty());
        PruefeDruck(bericht);
        schliesseAlle();
    }
}

// The installer types the name of the offer's PDF into the print dialog and
// presses its Print button; the name is a link into the office's archive,
// whose file is not there yet. The link stays a link, the file it points to
// gets the whole PDF of the report, and no empty file is left anywhere: not
// where the link points, not in the link's folder, not beside the report.
TEST_F(ReportGedruckt, APdfNamedByADanglingLinkGoesWhereTheLinkPointsAndTheLinkStays)
{
    const std::vector<std::u16string> projekte = bibliothek();
    ASSERT_FALSE(projekte.empty());
    KopieDerBibliothek(projekte.front(), u"Oferta Kowalski");
    const testing_support::TempDir ablage;
    fs::create_directories(ablage.path() / "archiwum");
    const fs::path link = ablage.path() / "oferta.pdf";
    fs::create_symlink("archiwum/oferta-2026.pdf", link);
    const fs::path ziel = ablage.path() / "archiwum" / "oferta-2026.pdf";
    const fs::path bericht = DruckeReport([&](QPrintDialog& druck) {
        if (!testing_support::typeIntoThePrintDialog(druck, QString::fromStdString(link.string()))) {
            ADD_FAILURE() << "the print dialog has no PDF printer, name field or Print button";
            druck.reject();
        } else if (druck.result() != QDialog::Accepted) {
            ADD_FAILURE() << "the print dialog refused the name";
            druck.reject();
        }
    });
    ASSERT_FALSE(bericht.empty());
    EXPECT_TRUE(fs::is_symlink(link)) << "the link became a plain file";
    EXPECT_EQ(fs::read_symlink(link), fs::path("archiwum/oferta-2026.pdf"));
    const std::set<fs::path> erwartet = {link, ablage.path() / "archiwum", ziel};
    EXPECT_EQ(Inhalt(ablage.path()), erwartet);
    // Beside the report, nothing of the PDF: no file under its own name.
    EXPECT_FALSE(fs::exists(bericht.parent_path() / (bericht.stem().string() + ".pdf")));
    const std::optional<std::string> fehler = report_testing::DruckFehler(bericht, ziel);
    if (!fehler)
        GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
    EXPECT_TRUE(fehler->empty()) << *fehler;
    schliesseAlle();
}

// A water/water heat pump entered through the wizard, on the G12 tariff
// that the user's options give a new project, its running costs compared
// with oil, gas and the pellet heating of the options.
TEST_F(ReportGedruckt, AWaterProjectComparedWithGasOilAndPelletIsPrintedWhole)
{
    m_app->GetOptionsManager().SetStringWert(1294, CKVXString(u"G12 dzień-noc (bib)"));
    CProjektFenster& projekt = UeberWizard(
        u"Dom ze studnią", {{EDatenSeite::Haus, vorlage130::NormwaermeBedarf, QStringLiteral("9.0")}},
        vorlage159::WPTypWasser);
    ASSERT_FALSE(HasFatalFailure());
    COrbentaDoc& doc = projekt.GetDocument();
    // Heat pump, oil, gas, the options' own system; no storage or direct
    // electric heating.
    doc.GetProjekt().SetHeizsystemJN({1, 1, 1, 1, 0, 0});
    CKVXString tarif;
    doc.GetProjektString(idTarif, tarif);
    EXPECT_EQ(tarif.m_str, u"G12 dzień-noc (bib)");
    const fs::path bericht = DruckeReport();
    ASSERT_FALSE(bericht.empty());
    const std::string text = LiesDatei(bericht);
    EXPECT_NE(text.find("<td>Woda/woda</td>"), std::string::npos);
    // The pellet heating's row holds its costs.
    EXPECT_NE(text.find("<tr><th>Ogrzewanie na pellet</th><td>"), std::string::npos);
    EXPECT_EQ(text.find("<tr><th>Ogrzewanie na pellet</th><td>--</td>"), std::string::npos);
    PruefeDruck(bericht);
    schliesseAlle();
}

// The gallery's report: the shipped brine project's, from the shipped
// template, printed to PDF as the print dialog's PDF output writes it. With
// MULDREX_GALLERY_DIR set (scripts/gallery) the PDF is left there as
// raport.pdf, and the script draws its first pages.
class ReportGalerie : public ReportEndeZuEnde
{};

TEST_F(ReportGalerie, AShippedProjectsReportIsPrintedAsAPdf)
{
    COrbentaDoc& doc = oeffne(BibliotheksProjekt(u"sondami"));
    const fs::path datei = ErstelleReport();
    ASSERT_FALSE(datei.empty());
    PruefeBilder(PruefeReport(datei), doc.HatZweiWQuellen());
    const char* galerie = std::getenv("MULDREX_GALLERY_DIR");
    const fs::path pdf = galerie ? fs::path(galerie) / "raport.pdf" : m_dir.path() / "raport.pdf";
    ASSERT_TRUE(ui::writeHtmlAsPdf(datei, pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::string anfang(5, '\0');
    in.read(anfang.data(), 5);
    EXPECT_EQ(anfang, "%PDF-");
    // The pictures went into the PDF: far more than the text alone.
    EXPECT_GT(fs::file_size(pdf), 100000u);
    schliesseAlle();
}

TEST_F(ReportEndeZuEnde, ACustomerWithMarkupCharactersAndPolishLettersComesOutEscapedAndReadable)
{
    const std::u16string klient = u"Kowalski & <Syn> \"Ząb\" Żółć";
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Kowalskich");
    projekt.GetDocument().GetHaus().set(idAdrName, CKVXVariant(CKVXString(std::u16string_view(klient))), 0);
    const fs::path datei = ErstelleReport();
    ASSERT_FALSE(datei.empty());
    const GelesenesHtml html = PruefeReport(datei);
    const std::string text = LiesDatei(datei);
    EXPECT_NE(text.find("Kowalski &amp; &lt;Syn&gt;"), std::string::npos);
    EXPECT_EQ(text.find("<Syn>"), std::string::npos);
    EXPECT_NE(text.find("Ząb"), std::string::npos);
    EXPECT_NE(text.find("Żółć"), std::string::npos);
    // The parser reads the customer's name back as it was entered.
    bool gefunden = false;
    for (const std::string& zelle : html.zellen)
        gefunden = gefunden || zelle == platform::toUtf8(klient);
    EXPECT_TRUE(gefunden) << "no cell reads " << platform::toUtf8(klient);
}

TEST_F(ReportEndeZuEnde, AProjectNameThatClimbsOutOfTheReportFolderIsWrittenInsideIt)
{
    const fs::path ablage = m_berichte.parent_path();
    for (const char16_t* name : {u"..", u"...", u".ukryty."}) {
        SCOPED_TRACE(platform::toUtf8(name));
        KopieDerBibliothek(BibliotheksProjekt(u"sondami"), name);
        const fs::path datei = ErstelleReport();
        ASSERT_FALSE(datei.empty());
        PruefeReport(datei);
        // Only the report folder gained files; beside it nothing was written.
        std::set<fs::path> nachher = Inhalt(ablage);
        for (auto it = nachher.begin(); it != nachher.end();)
            it = it->string().rfind(m_berichte.string() + "/", 0) == 0 ? nachher.erase(it) : std::next(it);
        EXPECT_EQ(nachher, std::set<fs::path>{m_berichte});
        schliesseAlle();
    }
}

// A standard template that gives no report: the report command ends with one
// message that says why, in the user's words, and nothing is shown.
TEST_F(ReportEndeZuEnde, ATemplateThatGivesNoReportEndsTheCommandWithItsReason)
{
    const fs::path vorlage = m_dir.path() / "szablony" / "moj.html";
    fs::create_directories(vorlage.parent_path());
    const auto mitPfad = [&](const CKVXString& grund) {
        CKVXString text;
        text.Format(7778, CKVXString(std::u16string_view(grund.m_str + u"\n(" + vorlage.u16string() + u")")));
        return text.m_str;
    };
    CKVXString zeile2;
    zeile2.Format(7782, 2u);
    struct Row
    {
        const char* name;
        std::function<void()> lege;
        std::u16string meldung;
    };
    const Row rows[] = {
        {"a folder", [&] { fs::create_directory(vorlage); }, mitPfad(CKVXString(7779, nullptr))},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(vorlage.c_str(), 0600), 0); },
         mitPfad(CKVXString(7780, nullptr))},
        {"too large", [&] { std::ofstream(vorlage, std::ios::binary) << std::string(524001, ' '); },
         mitPfad(CKVXString(3645, nullptr))},
        {"empty", [&] { std::ofstream(vorlage, std::ios::binary) << ""; },
         mitPfad(CKVXString(7781, nullptr))},
        {"UTF-8 with a stray byte",
         [&] {
             std::ofstream(vorlage, std::ios::binary)
                 << "<html>\n<p>\xA3\xC4\x85ka \xC5\xBC\xC3\xB3\xC5\x82w #KVX_HANX#</p></html>";
         },
         mitPfad(zeile2)},
    };
    m_app->GetOptionsManager().SetStringWert(1260, CKVXString(std::u16string_view(vorlage.u16string())));
    oeffne(BibliotheksProjekt(u"sondami"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(vorlage);
        row.lege();
        messages().reset();
        messages().answerAllWithDefault();
        m_betrachter.geoeffnet.clear();
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::ReportErstellen));
        QElapsedTimer uhr;
        uhr.start();
        while (messages().records().empty() && uhr.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        warte();
        ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_EQ(messages().records()[0].text, row.meldung);
        EXPECT_TRUE(m_betrachter.geoeffnet.empty());
    }
    for (const fs::path& pfad : Inhalt(m_berichte))
        EXPECT_FALSE(fs::is_regular_file(pfad)) << "no report was written: " << pfad;
}

// A machine on which nothing can show an HTML file (no browser, no
// xdg-open), with the program's own handler of the desktop: the project
// report is written, and the user is told once what is missing to show it
// and how to get it, with the report's file; no error of the execution or of
// the report module's interface follows. Showing the report again from the
// Tools menu says the same, once.
TEST_F(ReportEndeZuEnde, WithoutABrowserTheReportIsWrittenAndOneMessageSaysWhatToInstall)
{
    oeffne(BibliotheksProjekt(u"sondami"));
    const testing_support::BareDesktop bezBrowsera;
    ui::QtDocumentHandler desktop;
    const platform::ScopedDocumentHandler desktopAktiv(&desktop);
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::ReportErstellen));
    QElapsedTimer uhr;
    uhr.start();
    while (messages().records().empty() && uhr.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    warte();
    std::vector<fs::path> berichte;
    for (const fs::path& pfad : Inhalt(m_berichte))
        if (pfad.extension() == ".htm" || pfad.extension() == ".html")
            berichte.push_back(pfad);
    ASSERT_EQ(berichte.size(), 1u) << "the report was written";
    PruefeReport(berichte.front());
    CKVXString erwartet;
    erwartet.Format(7952, CKVXString(std::u16string_view(berichte.front().u16string())));
    ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(programm_testing::alleMeldungen());
    EXPECT_EQ(messages().records()[0].text, erwartet.m_str);
    EXPECT_NE(erwartet.m_str.find(u"Zainstaluj przeglądarkę internetową"), std::u16string::npos);
    EXPECT_TRUE(m_betrachter.geoeffnet.empty());

    messages().reset();
    messages().answerFile(berichte.front().u16string());
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::ReportAnzeigen));
    warte();
    ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(programm_testing::alleMeldungen());
    EXPECT_EQ(messages().records()[0].text, erwartet.m_str);
}

} // namespace

} // namespace ReportEndeZuEnde_test
