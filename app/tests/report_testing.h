// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MainFrm.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "platform/os/document_handler.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "ui/testing/printed_pages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// What the tests of the whole report share: the running program set up to
// write its reports from the shipped template into a folder of the test's
// own, and the library's projects to report on.
namespace report_testing {

// A file's bytes; empty when it cannot be read.
inline std::string LiesDatei(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A path of a `src` attribute with its %XX escapes decoded.
inline std::string UrlDekodiert(const std::string& text)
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

// What the PDF of the report lost or broke of it, one line each
// (testing_support::printedFaults), and each picture drawn at another size
// than its file beside the report has. Empty when its pages show the report
// whole; nothing when poppler-utils are not installed.
inline std::optional<std::string> DruckFehler(const std::filesystem::path& bericht,
                                              const std::filesystem::path& pdf)
{
    const testing_support::HtmlReading html = testing_support::readHtml(LiesDatei(bericht));
    const std::optional<testing_support::PdfReading> gedruckt = testing_support::readPdf(pdf);
    if (!gedruckt)
        return std::nullopt;
    std::string fehler = testing_support::printedFaults(html, *gedruckt);
    if (gedruckt->pictureSizes.size() != html.pictureSources.size())
        return fehler;
    for (std::size_t i = 0; i < html.pictureSources.size(); ++i) {
        std::filesystem::path datei(UrlDekodiert(html.pictureSources[i]));
        if (datei.is_relative())
            datei = bericht.parent_path() / datei;
        const QImage bild(QString::fromStdString(datei.string()));
        const std::string groesse = std::to_string(bild.width()) + "x" + std::to_string(bild.height());
        if (gedruckt->pictureSizes[i] != groesse)
            fehler += "picture " + html.pictureSources[i] + " is drawn at " + gedruckt->pictureSizes[i] +
                      ", its file is " + groesse + "\n";
    }
    return fehler;
}

// The desktop's viewer: records the documents it was asked to show or print.
class Betrachter : public platform::DocumentHandler
{
public:
    platform::StartResult open(const std::filesystem::path& document) override
    {
        geoeffnet.push_back(document);
        return platform::StartResult::Started;
    }
    platform::StartResult print(const std::filesystem::path& document) override
    {
        gedruckt.push_back(document);
        return platform::StartResult::Started;
    }

    std::vector<std::filesystem::path> geoeffnet;
    std::vector<std::filesystem::path> gedruckt;
};

// The report command on the active project, every message answered with its
// default: the report the viewer was given, read whole; empty, with a failure
// that lists the messages, when it was not shown exactly once.
inline std::string ErstelleReport(CMainFrame& frame, Betrachter& betrachter,
                                  const std::function<void()>& warte)
{
    testing_support::messages().reset();
    testing_support::messages().answerAllWithDefault();
    betrachter.geoeffnet.clear();
    EXPECT_TRUE(frame.executeCommand(EBefehl::ReportErstellen));
    QElapsedTimer uhr;
    uhr.start();
    while (betrachter.geoeffnet.empty() && uhr.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    warte();
    if (betrachter.geoeffnet.size() != 1u) {
        ADD_FAILURE() << "the report was shown " << betrachter.geoeffnet.size() << " times"
                      << platform::toUtf8(programm_testing::alleMeldungen());
        return {};
    }
    return LiesDatei(betrachter.geoeffnet.front());
}

// The program with the report options of a user who keeps his reports: the
// program folder's templates, the template raport.html, reports written
// into m_berichte and kept there.
class BerichtTest : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        m_berichte = m_dir.path() / "ablage" / "raporty";
        std::filesystem::create_directories(m_berichte);
        COptionsManager& optionen = m_app->GetOptionsManager();
        optionen.SetStringWert(1257, CKVXString(std::u16string_view(platform::programFolder().u16string())));
        optionen.SetStringWert(1258, CKVXString(std::u16string_view(m_berichte.u16string() + u"/")));
        optionen.SetStringWert(1259, CKVXString(u""));
        optionen.SetStringWert(1260, CKVXString(u"raport.html"));
        optionen.SetLongWert(1264, 0);
        optionen.SetLongWert(1295, 1);
    }

    // The names of the library's projects, in the list's order.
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

    std::filesystem::path m_berichte;
};

} // namespace report_testing
