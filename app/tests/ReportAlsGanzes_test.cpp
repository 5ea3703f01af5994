// SPDX-License-Identifier: GPL-3.0-or-later
// A report and its pictures replace the earlier report as a whole. The
// running program saves the report of a project over the report it saved
// before, and under a new name, while the disk refuses one step somewhere
// among the report's files: between pictures, inside a picture larger than
// any buffer, at a picture's sync or when it takes its name, inside the
// report's file, at its sync or its rename. Each time the folder holds what
// it held before, byte for byte, with no new file and no temporary file,
// already while the one message shows, and that message names the file and
// the system's reason. With room again the whole new report takes the
// earlier one's place. A report file that cannot be replaced (read-only, a
// FIFO or a folder in its place) refuses the report before any picture takes
// its name, and an earlier file that cannot be put back is named with the
// hidden file that holds it.
#include "app/ProjektFenster.h"
#include "app/tests/report_testing.h"
#include "platform/os/testing/file_faults.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

class ReportAlsGanzes : public report_testing::BerichtOrdnerTest, public ::testing::WithParamInterface<Stelle>
{
protected:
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
    // nothing shown, one message, the folder as it was, already while the
    // message showed.
    void ErstelleAufVollerPlatte(const std::string& bericht, const std::map<std::string, std::string>& vorher)
    {
        SCOPED_TRACE(bericht);
        const Stelle& stelle = GetParam();
        const std::string basis = fs::path(bericht).stem().string();
        std::optional<std::u16string> meldung;
        {
            const FileFault voll(stelle.schritt, basis + stelle.endung, stelle.passt);
            meldung = ErstelleAbgelehnt(bericht);
            EXPECT_GE(voll.hits(), 1) << "the disk was never full";
        }
        EXPECT_EQ(meldung, Meldung(bericht));
        WieVorher(vorher);
    }
};

TEST_P(ReportAlsGanzes, AFullDiskAnywhereAmongTheReportsFilesLeavesTheEarlierReportWhole)
{
    const std::map<std::string, std::string> frueher = FruehererBericht();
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

using ReportDateiGeprueft = report_testing::BerichtOrdnerTest;

// A report file that cannot be replaced as a whole refuses the report as a
// picture would, before any picture takes its name: one message with the
// reason, nothing shown, every earlier file as it was.
TEST_F(ReportDateiGeprueft, AReportFileThatCannotBeReplacedRefusesTheReportBeforeAnyPicture)
{
    const std::map<std::string, std::string> frueher = FruehererBericht();
    ASSERT_FALSE(HasFailure());
    const fs::path datei = m_berichte / "oferta.htm";
    struct Fall
    {
        const char* name;
        // Puts what the row has at the report file's name.
        void (*vorbereiten)(const fs::path& datei);
        unsigned int grund;
    };
    const Fall faelle[] = {
        {"a read-only report file", [](const fs::path& d) { fs::permissions(d, fs::perms::owner_read); },
         7988},
        {"a FIFO at its name",
         [](const fs::path& d) {
             fs::remove(d);
             ASSERT_EQ(::mkfifo(d.c_str(), 0600), 0);
         },
         7987},
        {"a folder at its name",
         [](const fs::path& d) {
             fs::remove(d);
             fs::create_directory(d);
         },
         7987},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fs::remove_all(datei);
        std::ofstream(datei, std::ios::binary) << frueher.at("oferta.htm");
        fall.vorbereiten(datei);
        struct stat vorher = {};
        ASSERT_EQ(::lstat(datei.c_str(), &vorher), 0);
        std::map<std::string, std::string> ohneBericht = frueher;
        ohneBericht.erase("oferta.htm");
        const std::optional<std::u16string> meldung = ErstelleAbgelehnt("oferta.htm");
        CKVXString text;
        text.Format(kBildNichtGeschrieben, CKVXString(std::u16string_view(datei.u16string())),
                    CKVXString(fall.grund, nullptr));
        EXPECT_EQ(meldung, text.m_str);
        struct stat nachher = {};
        ASSERT_EQ(::lstat(datei.c_str(), &nachher), 0);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino) << "the report file was replaced";
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        // The pictures, read as they are (the report file may not be read).
        std::map<std::string, std::string> bilder = Ordner();
        bilder.erase("oferta.htm");
        EXPECT_TRUE(bilder == ohneBericht) << "a picture changed, or a file came";
    }
}

// The report file cannot be written after the pictures took their names,
// and one earlier picture cannot be put back: the one message names that
// picture and the hidden file that holds its earlier content, which is there
// byte for byte, and does not say that the earlier report is unchanged. Every
// other file is as before.
TEST_F(ReportDateiGeprueft, AnEarlierPictureThatCannotBePutBackIsNamedWithTheFileThatHoldsIt)
{
    const std::map<std::string, std::string> frueher = FruehererBericht();
    ASSERT_FALSE(HasFailure());
    std::optional<std::u16string> meldung;
    {
        const FileFault voll(FileFault::Step::write, "oferta.htm", 2000);
        const FileFault zurueck(FileFault::Step::restore, "oferta_picH.bmp");
        meldung = ErstelleAbgelehnt("oferta.htm");
        EXPECT_GE(zurueck.hits(), 1);
    }
    ASSERT_TRUE(meldung);
    std::string versteckt;
    for (const auto& [name, bytes] : Ordner())
        if (name.starts_with(".oferta_picH.bmp.muldrex-tmp-"))
            versteckt = name;
    ASSERT_FALSE(versteckt.empty()) << "no hidden file holds the earlier picture";
    EXPECT_TRUE(report_testing::LiesDatei(m_berichte / versteckt) == frueher.at("oferta_picH.bmp"));
    CKVXString text;
    text.Format(8123, CKVXString(std::u16string_view((m_berichte / "oferta_picH.bmp").u16string())),
                CKVXString(std::u16string_view(platform::fromEightBit(std::strerror(ENOSPC)))),
                CKVXString(std::u16string_view((m_berichte / versteckt).u16string())));
    EXPECT_EQ(*meldung, text.m_str);
    EXPECT_EQ(meldung->find(u"bez zmian"), std::u16string::npos);
    // Put back as the message says, the folder is the earlier report's.
    fs::rename(m_berichte / versteckt, m_berichte / "oferta_picH.bmp");
    WieVorher(frueher);
}

// A report the options print at once rather than show is not printed either
// when its file cannot be written, and its message says so.
TEST_F(ReportDateiGeprueft, AReportToBePrintedIsToldAsNotPrinted)
{
    const std::map<std::string, std::string> frueher = FruehererBericht();
    ASSERT_FALSE(HasFailure());
    m_app->GetOptionsManager().SetLongWert(1264, 1);
    const struct
    {
        const char* datei;
        std::uint64_t passt;
        unsigned int text;
    } faelle[] = {{"oferta.htm", 2000, 8120}, {"oferta_picE.bmp", 0, 8121}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        std::optional<std::u16string> meldung;
        {
            const FileFault voll(FileFault::Step::write, fall.datei, fall.passt);
            meldung = ErstelleAbgelehnt("oferta.htm");
        }
        const fs::path datei = m_berichte / fall.datei;
        const std::u16string grund = platform::fromEightBit(std::strerror(ENOSPC));
        CKVXString text;
        if (fall.text == 8120)
            text.Format(fall.text,
                        CKVXString(std::u16string_view(datei.u16string() + u"\n(" + grund + u")")));
        else
            text.Format(fall.text, CKVXString(std::u16string_view(datei.u16string())),
                        CKVXString(std::u16string_view(grund)));
        EXPECT_EQ(meldung, text.m_str);
        EXPECT_TRUE(m_betrachter.gedruckt.empty());
        WieVorher(frueher);
    }
}

} // namespace

} // namespace ReportAlsGanzes_test
