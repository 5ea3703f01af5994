// SPDX-License-Identifier: GPL-3.0-or-later
// Backup and restore through the dialog, on a user database in a temporary
// folder: a backup and a restore give the same bytes back; a missing folder,
// a file that is no database, a cut-short copy and the database itself are
// refused with the database unchanged.
#include "core/DatenSicherung.h"
#include "editors/DlgSaveDat.h"
#include "platform/os/files.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "shared/store/testing/data_files.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_168.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace DlgSaveDat_test {

namespace {

namespace fs = std::filesystem;
namespace msg = platform::msg;
using testing_support::dateiBytes;
using testing_support::messages;

const std::u16string kBenutzer =
    u"[Allgemein]\nFirma=Instal-Pol\n[Projekte]\nprojekt1=Dom A\n[Dom A]\nHaus=Dom A_Haus\n";
const std::string kKopie = platform::toUtf16le(u"[Allgemein]\nFirma=Kopia\n[Projekte]\n", true);

bool meldungEnthaelt(std::u16string_view teil)
{
    for (const auto& r : messages().records())
        if (r.text.find(teil) != std::u16string::npos)
            return true;
    return false;
}

class DlgSaveDatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_files = std::make_unique<testing_support::DataFiles>(kBenutzer, u"[BiboInfo]\nVersion=1.00\n");
        // The database as the store writes it.
        IGlobal::WriteIniValues();
        m_datei = fs::path(m_files->userDatabasePath().m_str);
        messages().reset();
    }
    void TearDown() override { m_files.reset(); }

    // Runs the dialog in the mode: the folder is chosen through Browse, then
    // the button is clicked; the dialog is closed unless the click ended it.
    int klicke(int modus, const std::optional<fs::path>& ordner, int knopf, bool* hook = nullptr)
    {
        CDlgSaveDat dialog(modus, m_files->userDatabasePath());
        dialog.wiederhergestellt = [hook] {
            if (hook)
                *hook = true;
        };
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            if (ordner) {
                messages().answerFolder(ordner->u16string());
                ui::findControl(&d, vorlage168::Durchsuchen)->click();
                m_feld = ui::findControl(&d, vorlage168::Ordner)->text();
            }
            m_restoreAktiv = ui::findControl(&d, vorlage168::Wiederherstellen)->isEnabled();
            ui::findControl<QPushButton>(&d, knopf)->click();
            if (d.isVisible())
                ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
        });
        return dialog.exec();
    }

    std::unique_ptr<testing_support::DataFiles> m_files;
    fs::path m_datei;
    QString m_feld;
    bool m_restoreAktiv = false;
};

TEST_F(DlgSaveDatTest, ABackupAndARestoreGiveTheSameBytesBack)
{
    testing_support::TempDir ziel;
    const std::string original = dateiBytes(m_datei);
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(klicke(0, ziel.path(), vorlage168::Sichern), ui::kEndOk);
    EXPECT_EQ(m_feld.toStdU16String(), ziel.path().u16string());
    EXPECT_EQ(dateiBytes(ziel.path() / "muldrexpol.dat"), original);
    EXPECT_EQ(messages().records().back().textId, 3389u);

    // The database changes; the restore brings the backup back.
    IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"Firma"), CKVXString(u"Zmieniona"), 1);
    const std::string geaendert = dateiBytes(m_datei);
    ASSERT_NE(geaendert, original);
    bool neuGeladen = false;
    messages().reset();
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(klicke(0, ziel.path(), vorlage168::Wiederherstellen, &neuGeladen),
              CDlgSaveDat::kWiederhergestellt);
    EXPECT_TRUE(neuGeladen);
    EXPECT_EQ(dateiBytes(m_datei), original);
    EXPECT_EQ(dateiBytes(SicherheitskopieVon(m_datei)), geaendert) << "the replaced database was not kept";
    EXPECT_TRUE(meldungEnthaelt(u"uruchomić ponownie"));
    EXPECT_FALSE(messages().hasUnusedAnswers());
}

TEST_F(DlgSaveDatTest, ARefusedRestoreLeavesTheDatabaseAsItWasAndTheDialogOpen)
{
    const std::string original = dateiBytes(m_datei);
    const struct
    {
        const char* name;
        std::optional<std::string> kopie; // nothing: no file in the folder
        bool datenOrdner;                 // the data folder itself is chosen
        int antworten;                    // messages answered (the question first)
        std::u16string meldung;
    } zeilen[] = {
        {"a file that is no database", std::string("zwykły tekst\n"), false, 2, u"nie jest plikiem danych"},
        {"a database cut short", kKopie.substr(0, kKopie.size() - 7), false, 2, u"nie jest plikiem danych"},
        {"a library", platform::toUtf16le(u"[BiboInfo]\nVersion=1\n", true), false, 2,
         u"nie jest plikiem danych"},
        {"the data folder itself", std::nullopt, true, 2, u"ten sam plik"},
        {"a folder without a copy", std::nullopt, false, 1, u"nie znaleziono pliku danych"},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        testing_support::TempDir ordner;
        if (zeile.kopie)
            ordner.write("muldrexpol.dat", *zeile.kopie);
        const fs::path gewaehlt = zeile.datenOrdner ? m_datei.parent_path() : ordner.path();
        messages().reset();
        if (zeile.antworten == 2)
            messages().answer(msg::AnswerYes);
        messages().answer(msg::AnswerOk);
        bool neuGeladen = false;
        EXPECT_EQ(klicke(0, gewaehlt, vorlage168::Wiederherstellen, &neuGeladen), ui::kEndOk);
        EXPECT_FALSE(neuGeladen);
        EXPECT_EQ(dateiBytes(m_datei), original);
        EXPECT_FALSE(fs::exists(SicherheitskopieVon(m_datei)));
        EXPECT_TRUE(meldungEnthaelt(zeile.meldung)) << platform::toUtf8(messages().records().back().text);
        if (zeile.kopie) {
            EXPECT_EQ(dateiBytes(ordner.path() / "muldrexpol.dat"), *zeile.kopie);
            // The message names the refused file.
            EXPECT_TRUE(meldungEnthaelt((ordner.path() / "muldrexpol.dat").u16string()));
        }
        EXPECT_FALSE(messages().hasUnusedAnswers());
    }
}

// What the dialog backs up, it restores, whatever the database's size: one
// of 65 MiB (written block by block, so the test holds no file-sized text).
TEST_F(DlgSaveDatTest, ADatabaseOfMoreThan64MiBIsBackedUpAndRestored)
{
    {
        std::ofstream aus(m_datei, std::ios::binary | std::ios::trunc);
        aus << platform::toUtf16le(u"[allgemein]\nfirma=Du\u017ca firma\n[notatki]\n", true);
        std::string block;
        for (int i = 0; i < 512; ++i)
            block += platform::toUtf16le(u"notatka=" + std::u16string(1000, u'x') + u"\n", false);
        while (static_cast<std::uintmax_t>(aus.tellp()) <= 65u * 1024u * 1024u)
            aus.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    const std::uintmax_t groesse = fs::file_size(m_datei);
    testing_support::TempDir ordner;
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(klicke(0, ordner.path(), vorlage168::Sichern), ui::kEndOk);
    EXPECT_EQ(messages().records().back().textId, 3389u);
    EXPECT_EQ(fs::file_size(ordner.path() / "muldrexpol.dat"), groesse);

    std::ofstream(m_datei, std::ios::binary | std::ios::trunc) << kKopie;
    messages().reset();
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerOk);
    bool neuGeladen = false;
    EXPECT_EQ(klicke(0, ordner.path(), vorlage168::Wiederherstellen, &neuGeladen),
              CDlgSaveDat::kWiederhergestellt);
    EXPECT_TRUE(neuGeladen);
    EXPECT_EQ(fs::file_size(m_datei), groesse);
    EXPECT_EQ(dateiBytes(SicherheitskopieVon(m_datei)), kKopie) << "the replaced database was not kept";
    EXPECT_TRUE(meldungEnthaelt(u"uruchomić ponownie"));
    EXPECT_FALSE(messages().hasUnusedAnswers());
}

TEST_F(DlgSaveDatTest, ABackupOntoTheDatabaseItselfIsRefused)
{
    const std::string original = dateiBytes(m_datei);
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(klicke(0, m_datei.parent_path() / ".", vorlage168::Sichern), ui::kEndOk);
    EXPECT_EQ(dateiBytes(m_datei), original);
    EXPECT_TRUE(meldungEnthaelt(u"ten sam plik"));
}

TEST_F(DlgSaveDatTest, AFailedBackupTellsWhyAndLeavesBothFiles)
{
    testing_support::TempDir ordner;
    // A "folder" that is a file cannot take the copy.
    const fs::path keinOrdner = ordner.write("plik", "x");
    const std::string original = dateiBytes(m_datei);
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerOk, 2);
    klicke(0, keinOrdner, vorlage168::Sichern);
    ASSERT_GE(messages().records().size(), 3u);
    EXPECT_EQ(messages().records()[1].textId, 3391u);
    EXPECT_FALSE(messages().records()[2].text.empty());
    EXPECT_EQ(dateiBytes(m_datei), original);
    EXPECT_EQ(dateiBytes(keinOrdner), "x");
}

TEST_F(DlgSaveDatTest, WithoutAFolderOrAYesNothingIsCopied)
{
    testing_support::TempDir ordner;
    messages().answer(msg::AnswerOk);
    klicke(0, std::nullopt, vorlage168::Sichern);
    EXPECT_EQ(messages().records().back().textId, 3388u);

    messages().reset();
    messages().answer(msg::AnswerNo);
    klicke(0, ordner.path(), vorlage168::Sichern);
    EXPECT_FALSE(fs::exists(ordner.path() / "muldrexpol.dat"));
    EXPECT_EQ(messages().records().size(), 1u);
}

// Restore is offered before a folder is chosen; clicking it then says that a
// folder must be chosen first, leaves the database as it was and keeps the
// dialog open, so the user goes on with Browse.
TEST_F(DlgSaveDatTest, ARestoreWithoutAFolderAsksForTheFolderFirst)
{
    const std::string original = dateiBytes(m_datei);
    bool beendet = false;
    messages().answer(msg::AnswerOk);
    EXPECT_NE(klicke(0, std::nullopt, vorlage168::Wiederherstellen, &beendet), 4310);
    EXPECT_TRUE(m_restoreAktiv);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3388u);
    EXPECT_EQ(messages().records()[0].text, u"Najpierw należy wybrać miejsce zapisu.");
    EXPECT_FALSE(beendet);
    EXPECT_EQ(dateiBytes(m_datei), original);
}

TEST_F(DlgSaveDatTest, AtProgramExitOnlyTheBackupIsOffered)
{
    messages().answer(msg::AnswerOk);
    klicke(1, std::nullopt, vorlage168::Sichern);
    EXPECT_FALSE(m_restoreAktiv);
    messages().reset();
    messages().answer(msg::AnswerOk);
    klicke(0, std::nullopt, vorlage168::Sichern);
    EXPECT_TRUE(m_restoreAktiv);
}

// The folder is chosen with Browse only: its field takes no typing and does
// not look as if it did, nor holds the focus.
TEST_F(DlgSaveDatTest, TheFolderFieldShowsThatItIsChosenWithBrowseOnly)
{
    for (const int modus : {0, 1}) {
        SCOPED_TRACE(modus);
        CDlgSaveDat dialog(modus, m_files->userDatabasePath());
        bool nurLesen = false;
        bool fokusImFeld = true;
        bool durchsuchenImFokus = false;
        QColor grund;
        QColor fenster;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            auto* feld = ui::findControl(&d, vorlage168::Ordner);
            nurLesen = feld->isReadOnly();
            QApplication::processEvents();
            fokusImFeld = d.focusWidget() == feld;
            durchsuchenImFokus = d.focusWidget() == ui::findControl(&d, vorlage168::Durchsuchen);
            grund = feld->palette().color(QPalette::Active, QPalette::Base);
            fenster = d.palette().color(QPalette::Active, QPalette::Window);
            ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
        });
        dialog.exec();
        EXPECT_TRUE(nurLesen);
        EXPECT_EQ(grund, fenster) << grund.name().toStdString() << " " << fenster.name().toStdString();
        // The dialog opens with Browse to press, not with a focus frame round
        // a field that takes no typing.
        EXPECT_FALSE(fokusImFeld);
        EXPECT_TRUE(durchsuchenImFokus);
    }
}

TEST_F(DlgSaveDatTest, HelpOpensItsTopic)
{
    std::vector<std::u16string> themen;
    CDlgSaveDat dialog(0, m_files->userDatabasePath());
    const testing_support::RecordingHelp hilfeDienst([&](std::u16string_view t) { themen.emplace_back(t); });
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        ui::findControl<QPushButton>(&d, ui::kIdHelp)->click();
        ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
    });
    dialog.exec();
    EXPECT_EQ(themen, std::vector<std::u16string>{u"savedat"});
}

} // namespace

} // namespace DlgSaveDat_test
