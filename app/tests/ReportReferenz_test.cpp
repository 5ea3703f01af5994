// SPDX-License-Identifier: GPL-3.0-or-later
// The whole report of each shipped library project (the probe field with its
// brine heat pump and the air heat pump) written by the running program
// through the real report plug-in, the shipped template and the document's
// answers, compared byte for byte with the reference in
// app/tests/fixtures/berichte/. What changes from run to run is masked the
// same way in the written report and in the reference (see Maskiert): the
// test's temporary folder, the program folder, and the date and time of the
// run. With MULDREX_REFERENZ_SCHREIBEN=1 the test writes the references anew
// instead of comparing; a changed reference is a changed report and must be
// read before it is committed.
#include "app/ReportBefehle.h"
#include "app/testing/programm_testing.h"
#include "app/tests/report_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "platform/os/document_handler.h"

#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace ReportReferenz_test {

namespace {

namespace fs = std::filesystem;
using report_testing::Betrachter;
using report_testing::LiesDatei;
using testing_support::messages;

void ErsetzeAlle(std::string& text, const std::string& was, const std::string& durch)
{
    if (was.empty())
        return;
    for (std::size_t pos = text.find(was); pos != std::string::npos; pos = text.find(was, pos + durch.size()))
        text.replace(pos, was.size(), durch);
}

// The report as it is compared: the report folder and the program folder
// (both differ between runs and machines) become {BERICHTE} and {PROGRAMM},
// and every date of the form dd.mm.yyyy, yyyy-mm-dd or dd/mm/yyyy and every
// time hh:mm or hh:mm:ss becomes {DATUM} or {ZEIT}: the report's date is
// the day it is written. Nothing else is touched.
std::string Maskiert(std::string text, const fs::path& berichte, const fs::path& programm)
{
    for (const fs::path& ordner : {berichte, fs::weakly_canonical(berichte)})
        ErsetzeAlle(text, ordner.string(), "{BERICHTE}");
    for (const fs::path& ordner : {programm, fs::weakly_canonical(programm)}) {
        std::string pfad = ordner.string();
        while (!pfad.empty() && pfad.back() == '/')
            pfad.pop_back();
        ErsetzeAlle(text, pfad, "{PROGRAMM}");
    }
    static const std::regex datum(R"(\b(\d{1,2}[./]\d{1,2}[./]\d{4}|\d{4}-\d{2}-\d{2})\b)");
    static const std::regex zeit(R"(\b\d{1,2}:\d{2}(:\d{2})?\b)");
    text = std::regex_replace(text, datum, "{DATUM}");
    return std::regex_replace(text, zeit, "{ZEIT}");
}

// The reference's file name: the project's name without the library marker,
// in plain letters.
std::string ReferenzName(const std::u16string& projekt)
{
    std::string name;
    for (const char c : platform::toUtf8(projekt)) {
        const auto u = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            name += c;
        else if (u < 0x80 && !name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name + ".html";
}

class ReportReferenz : public report_testing::BerichtTest
{
protected:
    // The report of the library project as the report command writes it; empty after a failure.
    std::string Report(const std::u16string& name)
    {
        messages().answerAllWithDefault();
        m_umgebung->OeffneProjekt(CKVXString(name));
        warte();
        messages().reset();
        messages().answerAllWithDefault();
        m_betrachter.geoeffnet.clear();
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::ReportErstellen));
        QElapsedTimer uhr;
        uhr.start();
        while (m_betrachter.geoeffnet.empty() && messages().records().empty() && uhr.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        warte();
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
        std::string text;
        if (m_betrachter.geoeffnet.size() == 1u)
            text = LiesDatei(m_betrachter.geoeffnet.front());
        else
            ADD_FAILURE() << "the report was shown " << m_betrachter.geoeffnet.size() << " times";
        messages().answerAllWithDefault();
        m_umgebung->SchliesseAlle();
        warte();
        return text;
    }

    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

TEST_F(ReportReferenz, EveryLibraryProjectsReportIsTheReferenceByteForByte)
{
    const fs::path referenzen = fs::path(MULDREX_SOURCE_DIR) / "app" / "tests" / "fixtures" / "berichte";
    const char* schreiben = std::getenv("MULDREX_REFERENZ_SCHREIBEN");
    const bool neu = schreiben && std::string(schreiben) == "1";
    const std::vector<std::u16string> projekte = bibliothek();
    // The probe field with its brine heat pump and the air heat pump.
    ASSERT_EQ(projekte.size(), 2u);
    for (const std::u16string& name : projekte) {
        SCOPED_TRACE(platform::toUtf8(name));
        const std::string report = Report(name);
        ASSERT_GT(report.size(), 1000u);
        const std::string maskiert = Maskiert(report, m_berichte, platform::programFolder());
        const fs::path datei = referenzen / ReferenzName(name);
        if (neu) {
            fs::create_directories(referenzen);
            std::ofstream(datei, std::ios::binary) << maskiert;
            continue;
        }
        ASSERT_TRUE(fs::is_regular_file(datei)) << datei;
        const std::string referenz = LiesDatei(datei);
        if (maskiert == referenz)
            continue;
        // Where they part, with a little of the text before.
        std::size_t pos = 0;
        while (pos < maskiert.size() && pos < referenz.size() && maskiert[pos] == referenz[pos])
            ++pos;
        const std::size_t von = pos > 120 ? pos - 120 : 0;
        ADD_FAILURE() << datei << " differs at byte " << pos << "\nreference: " << referenz.substr(von, 240)
                      << "\nwritten:   " << maskiert.substr(von, 240);
    }
}

} // namespace

} // namespace ReportReferenz_test
