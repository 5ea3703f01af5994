// SPDX-License-Identifier: GPL-3.0-or-later
// The photovoltaic report as a user makes it in the running program: on a
// copy of the library's brine project the PV page's report button makes the
// report from the language library's PV template through the real report
// plug-in and the real PV plug-in; the written file is read whole. With
// MULDREX_GALLERY_DIR set (scripts/gallery), the report is also left there
// as raport_pv.pdf, whose first page the script draws.
#include "app/ProjektFenster.h"
#include "app/tests/programm_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "pages/PvPage.h"
#include "platform/os/document_handler.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/qt_document_handler.h"
#include "ui/testing/ui_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace PvReport_test {

namespace {

namespace fs = std::filesystem;
using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::UiDriver;

// The PV page's controls.
constexpr int kMitPv = 3147;
constexpr int kLeistung = 3139;
constexpr int kSvHaushalt = 1146;
constexpr int kReport = 3155;
// The project menu's command of the PV page.
constexpr int kPvSeite = BefehlsId(EBefehl::PvDaten);

// The desktop's viewer: records the documents it was asked to show.
class Betrachter : public platform::DocumentHandler
{
public:
    platform::StartResult open(const fs::path& document) override
    {
        geoeffnet.push_back(document);
        return platform::StartResult::Started;
    }
    platform::StartResult print(const fs::path&) override { return platform::StartResult::Started; }

    std::vector<fs::path> geoeffnet;
};

std::string LiesDatei(const fs::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A path of a `src` attribute with its file scheme and %XX escapes removed.
fs::path BildPfad(std::string text, const fs::path& bericht)
{
    if (text.rfind("file://", 0) == 0)
        text.erase(0, 7);
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            aus += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            aus += text[i];
        }
    }
    const fs::path pfad(aus);
    return pfad.is_relative() ? bericht.parent_path() / pfad : pfad;
}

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

class PvReport : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        m_berichte = m_dir.path() / "raporty";
        fs::create_directories(m_berichte);
        COptionsManager& optionen = m_app->GetOptionsManager();
        optionen.SetStringWert(1257, CKVXString(std::u16string_view(platform::programFolder().u16string())));
        optionen.SetStringWert(1258, CKVXString(std::u16string_view(m_berichte.u16string() + u"/")));
        optionen.SetStringWert(1259, CKVXString(u""));
        optionen.SetStringWert(1260, CKVXString(u"raport.html"));
        optionen.SetLongWert(1264, 0);
        optionen.SetLongWert(1295, 1);
    }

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
        seite.click(kReport);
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

    fs::path m_berichte;
    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

TEST_F(PvReport, TheReportButtonWritesThePvReportWholeWithItsPictures)
{
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom PV");
    CPvPage& seite = OeffnePvSeite(projekt);
    UiDriver p(seite.widget());
    ASSERT_TRUE(p.isVisible(kReport));
    ASSERT_TRUE(p.isEnabled(kReport));
    if (!p.isChecked(kMitPv))
        p.click(kMitPv);
    p.type(kLeistung, QStringLiteral("6.5"));
    p.leave(kLeistung);
    p.type(kSvHaushalt, QStringLiteral("3500"));
    p.leave(kSvHaushalt);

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
    const std::regex bild("<img[^>]*src=\"([^\"]*)\"");
    std::vector<fs::path> bilder;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), bild); it != std::sregex_iterator(); ++it)
        bilder.push_back(BildPfad((*it)[1].str(), datei));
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

    if (const char* galerie = std::getenv("MULDREX_GALLERY_DIR")) {
        EXPECT_TRUE(ui::writeHtmlAsPdf(datei, fs::path(galerie) / "raport_pv.pdf"));
    }
}

} // namespace

} // namespace PvReport_test
