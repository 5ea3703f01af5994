// SPDX-License-Identifier: GPL-3.0-or-later
// Saving where the file system keeps no file modes: a FAT stick mounted
// through a user-space driver, a network share or a phone refuse to set the
// mode of a new file (with ENOSYS, EOPNOTSUPP, or EPERM as a mount that gives
// every file one owner does), and the stick has neither the exchange of two
// names, nor hard links, nor the rename that refuses a taken name. There every
// writer of the program writes its files whole where there is room, and where
// there is none leaves them as they were and says so: a first start's
// configuration and user database, the store's writes, the settings, the
// report and its pictures over an earlier report and under a new name, its
// PDF, the backup and the restore.
#include "app/testing/programm_testing.h"
#include "app/tests/report_testing.h"
#include "editors/DlgSaveDat.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_faults.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "ui/modal.h"
#include "ui/qt_document_handler.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_168.h"

#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace OhneDateirechte_test {

namespace {

namespace fs = std::filesystem;
using programm_testing::alleMeldungen;
using testing_support::dateiBytes;
using testing_support::FileFault;
using testing_support::messages;

// How the file system refuses to set a mode, and whether it lacks the
// exchange of two names, hard links and the no-replace rename too.
struct Dateisystem
{
    const char* name;
    int verweigert;
    bool wieFat;
};

void PrintTo(const Dateisystem& d, std::ostream* out)
{
    *out << d.name;
}

const Dateisystem kDateisysteme[] = {
    {"ModesRefusedWithEnosys", ENOSYS, false},
    {"ModesRefusedWithEnosysAsOnFat", ENOSYS, true},
    {"ModesRefusedWithEopnotsupp", EOPNOTSUPP, false},
    {"ModesRefusedWithEopnotsuppAsOnFat", EOPNOTSUPP, true},
    {"ModesRefusedWithEperm", EPERM, false},
    {"ModesRefusedWithEpermAsOnFat", EPERM, true},
};

// The file system of the row, for as long as it lives, for every file.
class OhneRechte
{
public:
    explicit OhneRechte(const Dateisystem& d) : m_modus(FileFault::Step::mode, "", 0, d.verweigert)
    {
        if (d.wieFat) {
            m_tausch.emplace(FileFault::Step::exchange, "");
            m_link.emplace(FileFault::Step::link, "");
            m_neuerName.emplace(FileFault::Step::noReplace, "");
        }
    }

    // How often a mode was refused.
    int verweigert() const { return m_modus.hits(); }

private:
    FileFault m_modus;
    std::optional<FileFault> m_tausch;
    std::optional<FileFault> m_link;
    std::optional<FileFault> m_neuerName;
};

std::vector<std::string> dateienIn(const fs::path& ordner)
{
    std::vector<std::string> namen;
    std::error_code fehler;
    for (const auto& eintrag : fs::directory_iterator(ordner, fehler))
        namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

bool meldungEnthaelt(std::u16string_view teil)
{
    for (const std::u16string& text : testing_support::meldungen())
        if (text.find(teil) != std::u16string::npos)
            return true;
    return false;
}

std::u16string systemGrund(int fehler)
{
    return platform::fromEightBit(std::strerror(fehler));
}

// ------------------------------------------------------------------ a first start

class OhneDateirechteStart : public ::testing::TestWithParam<Dateisystem>
{
protected:
    programm_testing::TestHeim m_heim;
};

// A first start makes its configuration and its user database whole; with no
// room for one of them it leaves no file of it and says so.
TEST_P(OhneDateirechteStart, AFirstStartMakesItsFilesWholeOrLeavesNoneAndSaysSo)
{
    const CStartOrdner ordner = m_heim.ordner();
    const fs::path konfig = ordner.konfiguration / "muldrex.cfg";
    const fs::path datenbank = ordner.datenStandard / "muldrexpol.dat";
    struct Fall
    {
        const char* name;
        // The file that finds no room; none: room for all.
        const char* voll;
    };
    for (const Fall fall : {Fall{"no room for the configuration", "muldrex.cfg"},
                            Fall{"no room for the database", "muldrexpol.dat"}, Fall{"room", nullptr}}) {
        SCOPED_TRACE(fall.name);
        fs::remove_all(ordner.konfiguration);
        fs::remove_all(ordner.datenStandard);
        messages().reset();
        messages().answerAllWithDefault();
        bool gestartet = false;
        {
            const OhneRechte dateisystem(GetParam());
            std::optional<FileFault> voll;
            if (fall.voll)
                voll.emplace(FileFault::Step::write, fall.voll, 0);
            COrbentaApp app(ordner);
            gestartet = app.InitInstance({});
            app.ExitInstance();
            EXPECT_GE(dateisystem.verweigert(), 1) << "no mode was set";
        }
        if (!fall.voll) {
            EXPECT_TRUE(gestartet) << platform::toUtf8(alleMeldungen());
            EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
            EXPECT_EQ(dateienIn(ordner.konfiguration), std::vector<std::string>{"muldrex.cfg"});
            EXPECT_EQ(dateiBytes(konfig).substr(0, 2), "\xFF\xFE");
            EXPECT_GT(dateiBytes(konfig).size(), 2u);
            EXPECT_EQ(dateienIn(ordner.datenStandard), std::vector<std::string>{"muldrexpol.dat"});
            EXPECT_EQ(dateiBytes(datenbank), "\xFF\xFE");
        } else if (std::string(fall.voll) == "muldrex.cfg") {
            // The program goes on with its defaults.
            EXPECT_TRUE(gestartet) << platform::toUtf8(alleMeldungen());
            EXPECT_TRUE(meldungEnthaelt(u"Nie można utworzyć pliku konfiguracyjnego"))
                << platform::toUtf8(alleMeldungen());
            EXPECT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
            EXPECT_EQ(dateienIn(ordner.konfiguration), std::vector<std::string>{});
            EXPECT_EQ(dateiBytes(datenbank), "\xFF\xFE");
        } else {
            // Without its database the program cannot start.
            EXPECT_FALSE(gestartet);
            EXPECT_TRUE(meldungEnthaelt(u"Nie można zapisywać w folderze danych"))
                << platform::toUtf8(alleMeldungen());
            EXPECT_EQ(dateienIn(ordner.datenStandard), std::vector<std::string>{});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dateisysteme, OhneDateirechteStart, ::testing::ValuesIn(kDateisysteme),
                         [](const auto& zeile) { return std::string(zeile.param.name); });

// ------------------------------------------------------------------ the running program

// The program started on such a file system, its reports kept in a folder
// there.
class OhneDateirechte : public report_testing::BerichtOrdnerTest,
                        public ::testing::WithParamInterface<Dateisystem>
{
protected:
    void SetUp() override
    {
        m_dateisystem.emplace(GetParam());
        BerichtOrdnerTest::SetUp();
    }

    void TearDown() override
    {
        BerichtOrdnerTest::TearDown();
        m_dateisystem.reset();
    }

    fs::path Datenbank() const { return fs::path(m_app->GetDatenDatei().m_str); }

    // The backup dialog's button clicked, every question answered yes.
    void Sichere(const fs::path& ordner, int knopf)
    {
        messages().reset();
        messages().answerAllWithDefault();
        Sicherungsdialog(ordner, knopf);
    }

    // The report printed with the print dialog into the PDF file; what the
    // print answered.
    static platform::StartResult DruckeAlsPdf(const fs::path& bericht, const fs::path& pdf)
    {
        ui::QtDocumentHandler handler;
        const ui::ScopedModalDriver druckdialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<QPrintDialog&>(d);
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(QString::fromStdString(pdf.string()));
            dialog.done(QDialog::Accepted);
        });
        return handler.print(bericht);
    }

    std::optional<OhneRechte> m_dateisystem;
};

// The store's writes of the user database and the settings of the
// configuration: whole with room; without, the file keeps its bytes and one
// message says why.
TEST_P(OhneDateirechte, TheDatabaseAndTheSettingsAreWrittenWholeOrKeptWithOneMessage)
{
    const fs::path konfig = m_heim.ordner().konfiguration / "muldrex.cfg";
    programm_testing::SchreibeFirmendaten();
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(testing_support::valueOnDisk(Datenbank(), u"Allgemein", u"BenOrt"), u"30-001 Kraków");

    const std::string datenbankVorher = dateiBytes(Datenbank());
    messages().reset();
    messages().answerAllWithDefault();
    {
        const FileFault voll(FileFault::Step::write, Datenbank().filename().string(), 0);
        try {
            IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"BenOrt"),
                                    CKVXString(u"80-001 Gdańsk"), 0);
            IGlobal::WriteIniValues();
        } catch (const std::exception&) {
            // Told in its message.
        }
        EXPECT_GE(voll.hits(), 1);
    }
    EXPECT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(meldungEnthaelt(systemGrund(ENOSPC))) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(dateiBytes(Datenbank()) == datenbankVorher) << "the user database changed";
    EXPECT_EQ(dateienIn(Datenbank().parent_path()),
              std::vector<std::string>{Datenbank().filename().string()});

    messages().reset();
    EXPECT_TRUE(m_app->GetKonfiguration().WriteString(u"config", u"currency", CKVXString(u"2")));
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_NE(dateiBytes(konfig).find(platform::toUtf16le(u"currency=2", false)), std::string::npos);
    const std::string konfigVorher = dateiBytes(konfig);
    messages().answerAllWithDefault();
    {
        // The configuration writes its new content beside it under this name.
        const FileFault voll(FileFault::Step::write, "muldrex.cfg.neu", 0);
        EXPECT_FALSE(m_app->GetKonfiguration().WriteString(u"config", u"currency", CKVXString(u"3")));
    }
    EXPECT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(dateiBytes(konfig) == konfigVorher) << "the configuration changed";
    EXPECT_EQ(dateienIn(konfig.parent_path()), std::vector<std::string>{"muldrex.cfg"});
}

// The report and its pictures over an earlier report and under a new name:
// whole with room; without room for the report file, the folder as it was,
// already while the one message shows.
TEST_P(OhneDateirechte, TheReportIsWholeWithRoomAndTheEarlierOneStaysWithoutRoom)
{
    const std::map<std::string, std::string> frueher = FruehererBericht();
    ASSERT_FALSE(HasFailure());
    for (const char* bericht : {"oferta.htm", "nowa.htm"}) {
        SCOPED_TRACE(bericht);
        std::optional<std::u16string> meldung;
        {
            const FileFault voll(FileFault::Step::write, bericht, 2000);
            meldung = ErstelleAbgelehnt(bericht);
        }
        CKVXString text;
        text.Format(7776, CKVXString(std::u16string_view((m_berichte / bericht).u16string() + u"\n(" +
                                                         systemGrund(ENOSPC) + u")")));
        EXPECT_EQ(meldung, text.m_str);
        WieVorher(frueher);
    }
    for (const std::string bericht : {"oferta", "nowa"}) {
        SCOPED_TRACE(bericht);
        EXPECT_TRUE(Erstelle(bericht + ".htm")) << platform::toUtf8(alleMeldungen());
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    }
    const std::map<std::string, std::string> neu = Ordner();
    EXPECT_EQ(neu.size(), 2 * frueher.size()) << "two reports and their pictures, nothing else";
    for (const auto& [name, bytes] : frueher) {
        ASSERT_TRUE(neu.count(name)) << name;
        EXPECT_FALSE(neu.at(name) == bytes) << "not replaced: " << name;
        const std::string beiNeuemNamen = "nowa" + name.substr(std::string("oferta").size());
        ASSERT_TRUE(neu.count(beiNeuemNamen)) << beiNeuemNamen;
        if (name != "oferta.htm") {
            EXPECT_TRUE(neu.at(beiNeuemNamen) == neu.at(name)) << "not whole: " << beiNeuemNamen;
        }
    }
}

// The report's PDF over an earlier one: whole with room; without, the earlier
// PDF byte for byte and one message.
TEST_P(OhneDateirechte, ThePdfIsWholeWithRoomAndTheEarlierOneStaysWithoutRoom)
{
    const std::map<std::string, std::string> frueher = FruehererBericht();
    ASSERT_FALSE(HasFailure());
    const fs::path bericht = m_berichte / "oferta.htm";
    const fs::path pdf = m_berichte / "oferta.pdf";
    messages().reset();
    ASSERT_EQ(DruckeAlsPdf(bericht, pdf), platform::StartResult::Started)
        << platform::toUtf8(alleMeldungen());
    const std::string erstes = dateiBytes(pdf);
    ASSERT_EQ(erstes.substr(0, 5), "%PDF-");
    ASSERT_NE(erstes.find("%%EOF"), std::string::npos);

    messages().answerAllWithDefault();
    {
        const FileFault voll(FileFault::Step::write, "oferta.pdf", 1000);
        EXPECT_EQ(DruckeAlsPdf(bericht, pdf), platform::StartResult::AlreadyTold);
    }
    EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7985})
        << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(dateiBytes(pdf) == erstes) << "the earlier PDF changed";
    std::map<std::string, std::string> dateien = Ordner();
    dateien.erase("oferta.pdf");
    EXPECT_TRUE(dateien == frueher) << "a file came beside them, or one changed";
}

// The backup and the restore: whole with room; without, the earlier backup
// or the user database keeps its bytes, and the failure is told with the
// system's reason.
TEST_P(OhneDateirechte, TheBackupAndTheRestoreAreWholeWithRoomOrLeaveTheFilesWithout)
{
    programm_testing::SchreibeFirmendaten();
    testing_support::TempDir ablage;
    const fs::path kopie = ablage.path() / Datenbank().filename();
    Sichere(ablage.path(), vorlage168::Sichern);
    ASSERT_TRUE(programm_testing::meldungMitText(3389)) << platform::toUtf8(alleMeldungen());
    const std::string gesichert = dateiBytes(kopie);
    ASSERT_TRUE(gesichert == dateiBytes(Datenbank()));

    // The database changes; a backup without room keeps the earlier one.
    IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"BenOrt"), CKVXString(u"80-001 Gdańsk"), 0);
    IGlobal::WriteIniValues();
    const std::string geaendert = dateiBytes(Datenbank());
    ASSERT_FALSE(geaendert == gesichert);
    {
        const FileFault voll(FileFault::Step::write, Datenbank().filename().string(), 100);
        Sichere(ablage.path(), vorlage168::Sichern);
        EXPECT_GE(voll.hits(), 1);
    }
    // The question, then the failure and the system's reason.
    EXPECT_EQ(testing_support::meldungsIds(), (std::vector<unsigned int>{0, 3391, 0}))
        << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(meldungEnthaelt(systemGrund(ENOSPC))) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(dateiBytes(kopie) == gesichert) << "the earlier backup changed";
    EXPECT_EQ(dateienIn(ablage.path()), std::vector<std::string>{kopie.filename().string()});

    // A restore without room keeps the database; with room it restores.
    int beendet = 0;
    m_app->GetBefehle().beenden = [&beendet] { ++beendet; };
    {
        const FileFault voll(FileFault::Step::write, Datenbank().filename().string(), 100);
        Sichere(ablage.path(), vorlage168::Wiederherstellen);
        EXPECT_GE(voll.hits(), 1);
    }
    EXPECT_TRUE(meldungEnthaelt(systemGrund(ENOSPC))) << platform::toUtf8(alleMeldungen());
    EXPECT_FALSE(meldungEnthaelt(CKVXString(4310, nullptr).m_str)) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(dateiBytes(Datenbank()) == geaendert) << "the user database changed";
    EXPECT_EQ(beendet, 0);

    Sichere(ablage.path(), vorlage168::Wiederherstellen);
    EXPECT_TRUE(meldungEnthaelt(CKVXString(4310, nullptr).m_str)) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(beendet, 1) << "the program ends after the restore";
    EXPECT_TRUE(dateiBytes(Datenbank()) == gesichert) << "the user database is not the backup";
}

INSTANTIATE_TEST_SUITE_P(Dateisysteme, OhneDateirechte, ::testing::ValuesIn(kDateisysteme),
                         [](const auto& zeile) { return std::string(zeile.param.name); });

} // namespace

} // namespace OhneDateirechte_test
