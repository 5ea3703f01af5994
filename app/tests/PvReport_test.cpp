// SPDX-License-Identifier: GPL-3.0-or-later
// The photovoltaic report as a user makes it in the running program: on a
// copy of a library project the PV page's report button makes the report
// from the language library's PV template through the real report plug-in
// and the real PV plug-in; the written file is read whole. A copy names no
// module until its PV page stores the one it shows; a calculation that fails
// makes no report. With MULDREX_GALLERY_DIR set (scripts/gallery), the report
// is also left there as raport_pv.pdf, whose first page the script draws.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "app/tests/report_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "pages/PvPage.h"
#include "platform/os/document_handler.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXKonstanten.h"
#include "ui/name_lists.h"
#include "ui/qt_document_handler.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_2425.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace PvReport_test {

namespace {

namespace fs = std::filesystem;
using programm_testing::alleMeldungen;
using report_testing::Betrachter;
using report_testing::LiesDatei;
using testing_support::messages;
using testing_support::UiDriver;

// The project menu's command of the PV page.
constexpr int kPvSeite = BefehlsId(EBefehl::PvDaten);

// The text of every cell of the written tables, markup removed.
std::vector<std::string> Zellen(const std::string& html)
{
    std::vector<std::string> zellen;
    const std::regex zelle("<td[^>]*>([\\s\\S]*?)</td>");
    const std::regex markup("<[^>]*>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), zelle); it != std::sregex_iterator(); ++it)
        zellen.push_back(std::regex_replace((*it)[1].str(), markup, ""));
    return zellen;
}

// The pictures a report shows, as paths beside it.
std::vector<fs::path> Bilder(const std::string& html, const fs::path& bericht)
{
    const std::regex bild("<img[^>]*src=\"([^\"]*)\"");
    std::vector<fs::path> bilder;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), bild); it != std::sregex_iterator(); ++it)
        bilder.push_back(report_testing::BildPfad((*it)[1].str(), bericht));
    return bilder;
}

class PvReport : public report_testing::BerichtTest
{
protected:
    // The PV page of the project after its command.
    CPvPage& OeffnePvSeite(CProjektFenster& projekt)
    {
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(kPvSeite));
        warte();
        auto* seite = dynamic_cast<CPvPage*>(projekt.seite(EDatenSeite::Pv));
        if (seite == nullptr)
            throw std::logic_error("no PV page after its command");
        return *seite;
    }

    // Clicks the report button and pumps the event loop until the viewer was
    // asked to show the report or a message was shown. The report shown, or
    // empty.
    fs::path KlickeReport(UiDriver& seite)
    {
        messages().reset();
        messages().answerAllWithDefault();
        m_betrachter.geoeffnet.clear();
        seite.click(vorlage2425::Report);
        QElapsedTimer uhr;
        uhr.start();
        while (m_betrachter.geoeffnet.empty() && messages().records().empty() && uhr.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        warte();
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        if (m_betrachter.geoeffnet.size() != 1u) {
            ADD_FAILURE() << "the report was shown " << m_betrachter.geoeffnet.size() << " times";
            return {};
        }
        return m_betrachter.geoeffnet.front();
    }

    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

TEST_F(PvReport, TheReportButtonWritesThePvReportWholeWithItsPictures)
{
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom PV");
    CPvPage& seite = OeffnePvSeite(projekt);
    UiDriver p(seite.widget());
    ASSERT_TRUE(p.isVisible(vorlage2425::Report));
    ASSERT_TRUE(p.isEnabled(vorlage2425::Report));
    if (!p.isChecked(vorlage2425::MitPv))
        p.click(vorlage2425::MitPv);
    p.type(vorlage2425::Leistung, QStringLiteral("6.5"));
    p.leave(vorlage2425::Leistung);
    p.type(vorlage2425::SvHaushalt, QStringLiteral("3500"));
    p.leave(vorlage2425::SvHaushalt);

    const fs::path datei = KlickeReport(p);
    ASSERT_FALSE(datei.empty());
    ASSERT_TRUE(fs::is_regular_file(datei)) << datei;
    const std::string html = LiesDatei(datei);
    ASSERT_GT(html.size(), 1000u);
    EXPECT_EQ(platform::toUtf8(platform::fromUtf8(html)), html) << "not UTF-8";
    // The PV template, with the page's values saved before the report.
    EXPECT_NE(html.find("Pompa ciepła z instalacją fotowoltaiczną"), std::string::npos);
    EXPECT_NE(html.find("6.5"), std::string::npos) << "the peak power the page saved";
    EXPECT_NE(html.find("3500"), std::string::npos) << "the household consumption the page saved";

    // Nothing left unfilled: no token, marker or placeholder between two
    // hashes anywhere in the file.
    const std::regex ungefuellt("#[^#\\s<>;]*#");
    std::smatch rest;
    EXPECT_FALSE(std::regex_search(html, rest, ungefuellt)) << "unfilled: " << rest.str();
    EXPECT_EQ(html.find("KVX_"), std::string::npos);
    // Every cell of the tables holds its value.
    const std::vector<std::string> zellen = Zellen(html);
    ASSERT_GE(zellen.size(), 20u);
    for (const std::string& zelle : zellen)
        EXPECT_EQ(zelle.find('?'), std::string::npos) << zelle;

    // Every picture it names is written beside it: the logo and the chart of
    // the monthly yields, drawn from the calculation's months.
    const std::vector<fs::path> bilder = Bilder(html, datei);
    ASSERT_GE(bilder.size(), 2u) << html;
    bool pvBild = false;
    for (const fs::path& b : bilder) {
        EXPECT_TRUE(fs::is_regular_file(b)) << b;
        if (b.filename().string().find("_picPV.bmp") != std::string::npos) {
            pvBild = true;
            QImage gelesen(QString::fromStdString(b.string()));
            EXPECT_FALSE(gelesen.isNull()) << b;
            EXPECT_GE(gelesen.width(), 400) << b;
        }
    }
    EXPECT_TRUE(pvBild) << "no PV chart in the report";

    // The yearly yield the page shows is the one in the report, and the
    // chart's months add up to it.
    float summe = 0.0f;
    for (const float monat : seite.GetMonatsErtrag())
        summe += monat;
    const unsigned int ertrag = seite.GetFelder().pjg;
    EXPECT_GT(ertrag, 1000u);
    EXPECT_NEAR(summe, static_cast<float>(ertrag), static_cast<float>(ertrag) * 0.002f + 1.0f);
    EXPECT_NE(html.find(std::to_string(ertrag)), std::string::npos) << "yearly yield " << ertrag;

    // Printed as a PDF of A4 pages, the report loses nothing, splits no row
    // and leaves no heading ("Uzysk energii" above its chart) at a page's
    // foot.
    const fs::path pdf = m_dir.path() / "raport_pv.pdf";
    ASSERT_TRUE(ui::writeHtmlAsPdf(datei, pdf));
    const std::optional<std::string> fehler = report_testing::DruckFehler(datei, pdf);
    if (const char* galerie = std::getenv("MULDREX_GALLERY_DIR")) {
        EXPECT_TRUE(ui::writeHtmlAsPdf(datei, fs::path(galerie) / "raport_pv.pdf"));
    }
    if (!fehler)
        GTEST_SKIP() << "pdftotext and pdfimages (Debian poppler-utils) are not installed";
    EXPECT_TRUE(fehler->empty()) << *fehler;
}

// The report button on a copy of each library project, its page as it
// opened: the copy named no module, the page showed the list's first and
// stored it, and the report is calculated and written with that module,
// whole, with its chart of the monthly yields.
TEST_F(PvReport, TheReportOfACopyOfEachLibraryProjectIsMadeWithTheModuleThePageShows)
{
    const std::vector<std::u16string> projekte = bibliothek();
    ASSERT_GE(projekte.size(), 2u);
    int nummer = 0;
    for (const std::u16string& name : projekte) {
        SCOPED_TRACE(platform::toUtf8(name));
        const std::u16string kopie = u"Dom PV " + platform::fromUtf8(std::to_string(++nummer));
        CProjektFenster& projekt = KopieDerBibliothek(name, kopie.c_str());
        CPvPage& seite = OeffnePvSeite(projekt);
        UiDriver p(seite.widget());
        auto* liste = p.control<QComboBox>(vorlage2425::Modul);
        ASSERT_NE(liste, nullptr);
        const std::string modul = ui::currentName(*liste).toStdString();
        ASSERT_FALSE(modul.empty());
        EXPECT_EQ(p.text(vorlage2425::Modul), ui::shownName(QString::fromStdString(modul)));
        CKVXString gespeichert;
        projekt.GetDocument().GetProjektString(idPVBez, gespeichert);
        EXPECT_EQ(platform::toUtf8(gespeichert.m_str), modul) << "the module shown is the project's";
        EXPECT_FALSE(seite.IstGeaendert());

        const fs::path datei = KlickeReport(p);
        ASSERT_FALSE(datei.empty());
        const std::string html = LiesDatei(datei);
        ASSERT_GT(html.size(), 1000u);
        const std::regex ungefuellt("#[^#\\s<>;]*#");
        std::smatch rest;
        EXPECT_FALSE(std::regex_search(html, rest, ungefuellt)) << "unfilled: " << rest.str();
        // The module's row names it as the report names library items.
        ASSERT_NE(modul.find("(bib)"), std::string::npos) << "a module of the library";
        const std::string ohneMarke =
            modul.substr(0, modul.find_last_not_of(" _", modul.find("(bib)") - 1) + 1);
        EXPECT_NE(html.find("<th>Typ modułów</th><td>" + ohneMarke + " (z bazy danych)</td>"),
                  std::string::npos)
            << ohneMarke;
        for (const std::string& zelle : Zellen(html))
            EXPECT_EQ(zelle.find('?'), std::string::npos) << zelle;
        bool pvBild = false;
        for (const fs::path& b : Bilder(html, datei)) {
            EXPECT_TRUE(fs::is_regular_file(b)) << b;
            if (b.filename().string().find("_picPV.bmp") == std::string::npos)
                continue;
            pvBild = true;
            const QImage gelesen(QString::fromStdString(b.string()));
            EXPECT_GE(gelesen.width(), 400) << b;
        }
        EXPECT_TRUE(pvBild) << "no PV chart in the report";
        EXPECT_GT(seite.GetFelder().pjg, 1000u) << "the calculation's yearly yield";

        messages().answerAllWithDefault();
        m_umgebung->SchliesseAlle();
        warte();
    }
}

// A module of the user's list without yield data: the calculation of the
// report button fails and says so, and no report is made, shown or written.
TEST_F(PvReport, ACalculationThatFailsMakesNoReport)
{
    IGlobal::WriteIniString(kstrKollektorenPv, CKVXString(u"KollPv1"), CKVXString(u"Mój moduł"), 1);
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom PV");
    CPvPage& seite = OeffnePvSeite(projekt);
    UiDriver p(seite.widget());
    if (!p.isChecked(vorlage2425::MitPv))
        p.click(vorlage2425::MitPv);
    p.choose(vorlage2425::Modul, QStringLiteral("Mój moduł"));

    messages().reset();
    messages().answerAllWithDefault();
    m_betrachter.geoeffnet.clear();
    p.click(vorlage2425::Report);
    EXPECT_FALSE(m_app->IstWarteDlgSichtbar()) << "no report was started";
    warte();
    EXPECT_TRUE(programm_testing::meldungMitText(3122)) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(m_betrachter.geoeffnet.empty());
    EXPECT_TRUE(fs::is_empty(m_berichte)) << "nothing was written";
    CKVXString modul;
    projekt.GetDocument().GetProjektString(idPVBez, modul);
    EXPECT_EQ(modul.m_str, u"Mój moduł") << "the page's values were saved";
}

} // namespace

} // namespace PvReport_test
