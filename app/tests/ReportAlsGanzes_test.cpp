// SPDX-License-Identifier: GPL-3.0-or-later
// A report and its pictures replace the earlier report as a whole. The
// running program saves the report of a project over the report it saved
// before, and under a new name, while the disk refuses one step somewhere
// among the report's files: between pictures, inside a picture larger than
// any buffer, at a picture's sync or when it takes its name, inside the
// report's file, at its sync or its rename. Each time the folder holds what
// it held before, byte for byte, with no new file and no temporary file, and
// one message names the file and the system's reason. With room again the
// whole new report takes the earlier one's place.
#include "app/ProjektFenster.h"
#include "app/tests/report_testing.h"
#include "pages/OBTDatenPage.h"
#include "platform/os/testing/file_faults.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "ui/dialog.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_130.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ReportAlsGanzes_test {

namespace {

namespace fs = std::filesystem;
using testing_support::FileFault;
using testing_support::messages;

// The report of a picture that could not be written, and of a report file
// that could not be.
constexpr unsigned int kBildNichtGeschrieben = 7989;
constexpr unsigned int kReportNichtGeschrieben = 7776;

// The pictures of the shipped template for a project of one heat source, in
// the order the report asks for them.
const std::vector<std::string> kBilder = {"_picH.bmp", "_picQ1.bmp", "_picE.bmp", "_picV.bmp",
                                          "_picW.bmp", "_picC.bmp",  "_picC2.bmp"};

// Where the disk refuses: the step, the file by the ending of its name after
// the report's base name (".htm" the report itself), and for a write how
// many of the file's bytes still fit.
struct Stelle
{
    const char* name;
    FileFault::Step schritt;
    const char* endung;
    std::uint64_t passt = 0;
};

void PrintTo(const Stelle& stelle, std::ostream* out)
{
    *out << stelle.name;
}

class ReportAlsGanzes : public report_testing::BerichtTest, public ::testing::WithParamInterface<Stelle>
{
protected:
    // The report command on the active project, saved under the name in the
    // report folder, until its run has ended. The report shown, if any.
    std::optional<fs::path> Erstelle(const std::string& name)
    {
        m_betrachter.geoeffnet.clear();
        LaufeReport(m_berichte / name);
        if (m_betrachter.geoeffnet.size() != 1u)
            return std::nullopt;
        return m_betrachter.geoeffnet.front();
    }

    // Every file of the report folder, hidden ones included: name -> bytes.
    // (The folder also holds the project's own folder for its reports, which
    // the report command makes.)
    std::map<std::string, std::string> Ordner() const
    {
        std::map<std::string, std::string> inhalt;
        for (const auto& eintrag : fs::directory_iterator(m_berichte))
            if (!eintrag.is_directory())
                inhalt[eintrag.path().filename().string()] = report_testing::LiesDatei(eintrag.path());
        return inhalt;
    }

    // The user changes the project after the earlier report: the house's
    // heat load 1 kW lower and its internal gains typed anew on its page
    // (none where it had some, some where it had none) and saved, which
    // changes the year's figures behind every picture.
    void AendereProjekt(CProjektFenster& projekt)
    {
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(BefehlsId(EBefehl::HausDaten)));
        warte();
        COBTDatenPage* seite = projekt.seite(EDatenSeite::Haus);
        ASSERT_NE(seite, nullptr);
        testing_support::UiDriver haus(seite->widget());
        const bool ohneGewinne = haus.text(vorlage130::GewinnIntern).toDouble() == 0.0;
        haus.type(vorlage130::GewinnIntern, ohneGewinne ? QStringLiteral("3") : QStringLiteral("0"));
        const double heizlastKW = haus.text(vorlage130::NormwaermeBedarf).replace(u',', u'.').toDouble();
        ASSERT_GT(heizlastKW, 2.0);
        haus.type(vorlage130::NormwaermeBedarf,
                  QString::number(heizlastKW - 1.0, 'f', 1).replace(u'.', u','));
        ASSERT_TRUE(seite->IstGeaendert()) << "nothing typed";
        haus.click(ui::kIdOk);
        warte();
        EXPECT_FALSE(seite->IstGeaendert()) << platform::toUtf8(programm_testing::alleMeldungen());
        projekt.VersteckeSheet();
        warte();
    }

    // The one message of a try that the disk refused, for the file of the
    // report of the name.
    std::u16string Meldung(const std::string& bericht) const
    {
        const Stelle& stelle = GetParam();
        const std::u16string grund = platform::fromEightBit(std::strerror(ENOSPC));
        const std::string basis = fs::path(bericht).stem().string();
        const fs::path datei = m_berichte / (basis + stelle.endung);
        CKVXString text;
        if (std::string(stelle.endung) == ".htm")
            text.Format(kReportNichtGeschrieben,
                        CKVXString(std::u16string_view(datei.u16string() + u"\n(" + grund + u")")));
        else
            text.Format(kBildNichtGeschrieben, CKVXString(std::u16string_view(datei.u16string())),
                        CKVXString(std::u16string_view(grund)));
        return text.m_str;
    }

    // The report saved under the name while the disk refuses the row's step:
    // nothing shown, one message, the folder as it was.
    void ErstelleAufVollerPlatte(const std::string& bericht, const std::map<std::string, std::string>& vorher)
    {
        SCOPED_TRACE(bericht);
        const Stelle& stelle = GetParam();
        const std::string basis = fs::path(bericht).stem().string();
        {
            const FileFault voll(stelle.schritt, basis + stelle.endung, stelle.passt);
            EXPECT_FALSE(Erstelle(bericht)) << "a report was shown";
            EXPECT_GE(voll.hits(), 1) << "the disk was never full";
        }
        ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_EQ(messages().records()[0].text, Meldung(bericht));
        const std::map<std::string, std::string> nachher = Ordner();
        for (const auto& [name, bytes] : nachher)
            EXPECT_TRUE(vorher.count(name)) << "a new file: " << name;
        for (const auto& [name, bytes] : vorher) {
            ASSERT_TRUE(nachher.count(name)) << "gone: " << name;
            EXPECT_TRUE(nachher.at(name) == bytes) << "changed: " << name;
        }
    }

    report_testing::Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

TEST_P(ReportAlsGanzes, AFullDiskAnywhereAmongTheReportsFilesLeavesTheEarlierReportWhole)
{
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Nowaków");
    ASSERT_TRUE(Erstelle("oferta.htm")) << platform::toUtf8(programm_testing::alleMeldungen());
    const std::map<std::string, std::string> frueher = Ordner();
    ASSERT_TRUE(frueher.count("oferta.htm"));
    for (const std::string& bild : kBilder)
        ASSERT_TRUE(frueher.count("oferta" + bild)) << bild;
    ASSERT_EQ(frueher.size(), kBilder.size() + 1) << "the report and its pictures, nothing else";
    AendereProjekt(projekt);
    ASSERT_FALSE(HasFailure());

    // Over the earlier report, and under a new name beside it.
    ErstelleAufVollerPlatte("oferta.htm", frueher);
    ErstelleAufVollerPlatte("nowa.htm", frueher);

    // With room, the changed project's report replaces the earlier one whole:
    // every file is new, and nothing else is left.
    const std::optional<fs::path> gezeigt = Erstelle("oferta.htm");
    ASSERT_TRUE(gezeigt) << platform::toUtf8(programm_testing::alleMeldungen());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
    const std::map<std::string, std::string> neu = Ordner();
    ASSERT_EQ(neu.size(), frueher.size());
    for (const auto& [name, bytes] : frueher) {
        ASSERT_TRUE(neu.count(name)) << name;
        EXPECT_FALSE(neu.at(name) == bytes) << "not replaced: " << name;
    }
}

const Stelle kStellen[] = {
    {"TheDiskFullAfterSomePictures", FileFault::Step::write, "_picE.bmp", 0},
    {"InsideAPictureLargerThanAnyBuffer", FileFault::Step::write, "_picH.bmp", 300000},
    {"AtAPicturesSync", FileFault::Step::sync, "_picV.bmp"},
    {"WhenAPictureTakesItsName", FileFault::Step::rename, "_picW.bmp"},
    {"InsideTheReportsFile", FileFault::Step::write, ".htm", 2000},
    {"AtTheReportFilesSync", FileFault::Step::sync, ".htm"},
    {"WhenTheReportFileTakesItsName", FileFault::Step::rename, ".htm"},
};

INSTANTIATE_TEST_SUITE_P(Stellen, ReportAlsGanzes, ::testing::ValuesIn(kStellen),
                         [](const auto& zeile) { return std::string(zeile.param.name); });

} // namespace

} // namespace ReportAlsGanzes_test
