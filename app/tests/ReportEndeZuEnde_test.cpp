// SPDX-License-Identifier: GPL-3.0-or-later
// The project report end to end in the running program: the report command
// on each shipped library project and on a copy whose customer holds markup
// characters and Polish letters, through the real report plug-in of the
// program folder, its worker, and the document's answers over the main
// window's message queue, to the file written in the report folder; the
// desktop's viewer replaced by a fake that records what it was given.
#include "app/ReportBefehle.h"
#include "app/tests/programm_testing.h"
#include "core/Optionen.h"
#include "platform/os/document_handler.h"

#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXDatenIDs.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace ReportEndeZuEnde_test {

namespace {

namespace fs = std::filesystem;
using testing_support::messages;

// The desktop's viewer: records the documents it was asked to show or print.
class Betrachter : public platform::DocumentHandler
{
public:
    platform::StartResult open(const fs::path& document) override
    {
        geoeffnet.push_back(document);
        return platform::StartResult::Started;
    }
    platform::StartResult print(const fs::path& document) override
    {
        gedruckt.push_back(document);
        return platform::StartResult::Started;
    }

    std::vector<fs::path> geoeffnet;
    std::vector<fs::path> gedruckt;
};

std::string LiesDatei(const fs::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file and folder under the folder, by its path.
std::set<fs::path> Inhalt(const fs::path& ordner)
{
    std::set<fs::path> pfade;
    for (const auto& eintrag : fs::recursive_directory_iterator(ordner))
        pfade.insert(eintrag.path());
    return pfade;
}

// A path of a `src` attribute with its %XX escapes decoded.
std::string UrlDekodiert(const std::string& text)
{
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            aus += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            aus += text[i];
        }
    }
    if (aus.rfind("file://", 0) == 0)
        aus.erase(0, 7);
    return aus;
}

// What libxml2's HTML parser read from a report.
struct GelesenesHtml
{
    bool gelesen = false;
    bool wohlgeformt = false;
    int fehler = 0;
    std::vector<std::string> bilder;
    std::vector<std::string> zellen;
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
            }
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

class ReportEndeZuEnde : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        m_berichte = m_dir.path() / "ablage" / "raporty";
        fs::create_directories(m_berichte);
        COptionsManager& optionen = m_app->GetOptionsManager();
        optionen.SetStringWert(1257, CKVXString(std::u16string_view(platform::programFolder().u16string())));
        optionen.SetStringWert(1258, CKVXString(std::u16string_view(m_berichte.u16string() + u"/")));
        optionen.SetStringWert(1259, CKVXString(u""));
        optionen.SetStringWert(1260, CKVXString(u"raport.html"));
        optionen.SetLongWert(1264, 0);
        optionen.SetLongWert(1295, 1);
    }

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
        EXPECT_TRUE(m_frame->router().state(CReportBefehle::kReportErstellen).enabled);
        EXPECT_TRUE(m_frame->executeCommand(CReportBefehle::kReportErstellen));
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
        EXPECT_EQ(text.find("#?#"), std::string::npos) << text.substr(text.find("#?#") - 200, 260);
        EXPECT_EQ(text.find("#KVX_"), std::string::npos) << text.substr(text.find("#KVX_"), 40);
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_EQ(platform::toUtf8(platform::fromUtf8(text)), text) << "not UTF-8";
        GelesenesHtml html = LiesHtml(text);
        EXPECT_TRUE(html.gelesen);
        EXPECT_TRUE(html.wohlgeformt) << "libxml2 error " << html.fehler;
        EXPECT_FALSE(html.bilder.empty()) << "no picture in the report";
        for (const std::string& src : html.bilder) {
            EXPECT_FALSE(src.empty());
            fs::path bild(UrlDekodiert(src));
            if (bild.is_relative())
                bild = datei.parent_path() / bild;
            EXPECT_TRUE(fs::is_regular_file(bild)) << src;
        }
        return html;
    }

    fs::path m_berichte;
    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

TEST_F(ReportEndeZuEnde, EveryLibraryProjectsReportIsWrittenWholeAsValidHtmlWithItsPictures)
{
    const std::vector<std::u16string> projekte = bibliothek();
    ASSERT_GE(projekte.size(), 2u);
    for (const std::u16string& name : projekte) {
        SCOPED_TRACE(platform::toUtf8(name));
        oeffne(name);
        const fs::path datei = ErstelleReport();
        if (!datei.empty()) {
            const GelesenesHtml html = PruefeReport(datei);
            EXPECT_NE(LiesDatei(datei).find("<title>"), std::string::npos);
            EXPECT_FALSE(html.zellen.empty());
        }
        schliesseAlle();
    }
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

} // namespace

} // namespace ReportEndeZuEnde_test
