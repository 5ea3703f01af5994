// SPDX-License-Identifier: GPL-3.0-or-later
// The about box and the module list show what they are given: the program's
// version line, the files in use with their whole paths as tooltips, and each
// module ticked with its version exactly when it is loaded.
#include "editors/AboutDlg.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_132.h"
#include "ui_ids/vorlage_184.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace AboutDlg_test {

namespace {

// Builds the module data that every test starts from: all versions and both file paths filled,
// Erdluft, PV and report loaded, Solar not loaded with an empty version. Tests copy it and change
// single fields to reach the case they check.
CModulAnzeige anzeige()
{
    CModulAnzeige a;
    a.programmVersion = CKVXString(u"1.4.0.7");
    a.globVersion = CKVXString(u"1.4.0.3");
    a.spracheVersion = CKVXString(u"1.4.0.2");
    a.datenDatei = CKVXString(u"/home/jan/.local/share/Muldrex/muldrexpol.dat");
    a.biboDatei = CKVXString(u"/opt/muldrex/muldrexpol.bib");
    a.biboVersion = CKVXString(u"2.10");
    a.erdluft = {true, CKVXString(u"1.2.0.0")};
    a.solar = {false, CKVXString()};
    a.pv = {true, CKVXString(u"1.1.0.5")};
    a.report = {true, CKVXString(u"3.0.1.0")};
    a.sprachCode = 13;
    return a;
}

// Holds what the module list showed, each map keyed by control id, so the expectations can run
// after the dialog and its widgets are gone.
struct Modulliste
{
    std::map<int, QString> texte;
    std::map<int, QString> tooltips;
    // Only the four checkboxes appear here; sichtbar holds both the labels and the checkboxes.
    std::map<int, bool> haken;
    std::map<int, bool> sichtbar;
    QString titel;
};

// Opens the module list modally over the given data and reads every label and checkbox from inside
// the driver callback, then closes the list with OK.
Modulliste zeigeModule(const CModulAnzeige& a)
{
    Modulliste m;
    CDlgModule dialog(a);
    // The driver is declared before exec() so its callback is in place when the dialog opens, and
    // it runs while exec() blocks; it must end by clicking OK, or exec() would not return.
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        m.titel = d.windowTitle();
        for (const int id : {vorlage184::DatenDatei, vorlage184::BiboDatei, vorlage184::BiboVersion,
                             vorlage184::ErdluftVersion, vorlage184::SolarVersion, vorlage184::ReportVersion,
                             vorlage184::PvVersion, vorlage184::ProgrammVersion, vorlage184::GlobVersion,
                             vorlage184::SpracheVersion}) {
            auto* feld = ui::findControl<QLabel>(&d, id);
            m.texte[id] = feld->text();
            m.tooltips[id] = feld->toolTip();
            m.sichtbar[id] = !feld->isHidden();
        }
        for (const int id : {vorlage184::Erdluft, vorlage184::Solar, vorlage184::Report, vorlage184::Pv}) {
            auto* box = ui::findControl<QCheckBox>(&d, id);
            m.haken[id] = box->isChecked();
            m.sichtbar[id] = !box->isHidden();
            // The user cannot change a tick.
            box->click();
            EXPECT_EQ(box->isChecked(), m.haken[id]) << id;
        }
        ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
    });
    // The result of exec() is not checked here; only what the driver recorded matters.
    dialog.exec();
    return m;
}

class AboutDlgTest : public ::testing::Test
{
protected:
    // Clears scripted answers and recorded messages before each test, so nothing from an earlier
    // test reaches this one.
    void SetUp() override { testing_support::messages().reset(); }
    testing_support::ShippedTexts m_texte;
};

TEST_F(AboutDlgTest, TheModuleListShowsEveryLoadedModuleWithItsVersion)
{
    // With the shared data, every loaded module shows its version and the unloaded Solar shows an
    // empty one.
    const Modulliste m = zeigeModule(anzeige());
    EXPECT_EQ(m.titel, QStringLiteral("Muldrex pliki i moduły"));
    const std::map<int, QString> erwartet = {
        {vorlage184::BiboVersion, QStringLiteral("2.10")},
        {vorlage184::ProgrammVersion, QStringLiteral("1.4.0.7")},
        {vorlage184::GlobVersion, QStringLiteral("1.4.0.3")},
        {vorlage184::SpracheVersion, QStringLiteral("1.4.0.2")},
        {vorlage184::ErdluftVersion, QStringLiteral("1.2.0.0")},
        {vorlage184::SolarVersion, QString()},
        {vorlage184::ReportVersion, QStringLiteral("3.0.1.0")},
        {vorlage184::PvVersion, QStringLiteral("1.1.0.5")},
    };
    // Checked one label at a time with the id streamed, so a failure names the label; the two file
    // labels are checked through their tooltips instead.
    for (const auto& [id, text] : erwartet)
        EXPECT_EQ(m.texte.at(id), text) << id;
    EXPECT_EQ(m.haken, (std::map<int, bool>{{vorlage184::Erdluft, true},
                                            {vorlage184::Solar, false},
                                            {vorlage184::Report, true},
                                            {vorlage184::Pv, true}}));
    EXPECT_EQ(m.tooltips.at(vorlage184::DatenDatei),
              QStringLiteral("/home/jan/.local/share/Muldrex/muldrexpol.dat"));
    EXPECT_EQ(m.tooltips.at(vorlage184::BiboDatei), QStringLiteral("/opt/muldrex/muldrexpol.bib"));
    // With sprachCode 13 the PV row is shown; the next test expects it hidden with sprachCode 1.
    EXPECT_TRUE(m.sichtbar.at(vorlage184::Pv));
    EXPECT_TRUE(m.sichtbar.at(vorlage184::PvVersion));
}

TEST_F(AboutDlgTest, MissingFilesAndModulesAndOtherMarketsShowAsThePartSays)
{
    // Empties both file paths and the program version, marks Erdluft not loaded while still giving
    // it a version, and sets sprachCode to 1.
    CModulAnzeige a = anzeige();
    a.datenDatei = CKVXString();
    a.biboDatei = CKVXString();
    a.erdluft = {false, CKVXString(u"9.9")};
    a.programmVersion = CKVXString();
    a.sprachCode = 1;
    const Modulliste m = zeigeModule(a);
    // An empty data file path shows a placeholder, both as text and as tooltip.
    EXPECT_EQ(m.texte.at(vorlage184::DatenDatei), QStringLiteral("<nie znaleziono pliku danych>"));
    EXPECT_EQ(m.tooltips.at(vorlage184::DatenDatei), QStringLiteral("<nie znaleziono pliku danych>"));
    EXPECT_EQ(m.texte.at(vorlage184::BiboDatei), QStringLiteral("<nie znaleziono pliku bazy danych>"));
    EXPECT_FALSE(m.haken.at(vorlage184::Erdluft));
    // Erdluft is given "9.9" here, yet its label stays empty because the module is not loaded.
    EXPECT_EQ(m.texte.at(vorlage184::ErdluftVersion), QString()) << "a module not loaded shows no version";
    EXPECT_EQ(m.texte.at(vorlage184::ProgrammVersion), QStringLiteral("?.??"));
    EXPECT_FALSE(m.sichtbar.at(vorlage184::Pv));
    EXPECT_FALSE(m.sichtbar.at(vorlage184::PvVersion));
}

TEST_F(AboutDlgTest, TheAboutBoxShowsTheProgramsVersionAndOpensTheModuleList)
{
    const struct
    {
        const char* name;
        std::u16string version;
        QString zeile;
    } zeilen[] = {
        {"a program file with its version", u"1.4.0.7", QStringLiteral("Wersja 1.4.0.7")},
        {"a program file without one", u"", QStringLiteral("Wersja ?.??")},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        CModulAnzeige a = anzeige();
        a.programmVersion = CKVXString(std::u16string_view(zeile.version));
        CAboutDlg dialog(a);
        std::vector<std::u16string> themen;
        // Records every help topic asked for while the dialog runs, so the test can check that the
        // help button asks for exactly "kontakt".
        const testing_support::RecordingHelp hilfeDienst(
            [&](std::u16string_view t) { themen.emplace_back(t); });
        QString gezeigt;
        QString titel;
        QString modulTitel;
        // The same callback runs for each modal dialog: schritt 0 is the about box, and any later
        // call is the module list that Mehr opens.
        int schritt = 0;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            if (schritt++ == 0) {
                titel = d.windowTitle();
                gezeigt = ui::findControl(&d, vorlage132::Version)->text();
                ui::findControl<QPushButton>(&d, ui::kIdHelp)->click();
                // Mehr opens the module list modally, so this click returns only after the second
                // callback has closed it with OK; OK then closes the about box.
                ui::findControl(&d, vorlage132::Mehr)->click();
                ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
            } else {
                modulTitel = d.windowTitle();
                ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
            }
        });
        EXPECT_EQ(dialog.exec(), ui::kEndOk);
        EXPECT_EQ(titel, QStringLiteral("Info o Muldrex"));
        EXPECT_EQ(gezeigt, zeile.zeile);
        EXPECT_EQ(modulTitel, QStringLiteral("Muldrex pliki i moduły"));
        EXPECT_EQ(themen, std::vector<std::u16string>{u"kontakt"});
    }
}

// Enter closes the about box with OK wherever the focus stands; it never
// opens the module list again, also not after that list was closed (which
// gives the focus back to its button).
TEST_F(AboutDlgTest, EnterClosesTheAboutBox)
{
    const struct
    {
        const char* name;
        // 0 leaves the focus where opening put it; any other value is the id of the control that
        // gets the focus before Enter.
        int fokus; // 0: where the box put it when it opened
    } zeilen[] = {
        {"at opening", 0},
        {"on the module list's button", vorlage132::Mehr},
        {"on the help button", ui::kIdHelp},
        {"on OK", ui::kIdOk},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        CAboutDlg dialog(anzeige());
        int hilfe = 0;
        const testing_support::RecordingHelp hilfeDienst([&](std::u16string_view) { ++hilfe; });
        int dialoge = 0;
        bool nochOffen = false;
        // dialoge counts the modal dialogs that reach the driver. Any second one is the module
        // list, which is closed at once so the test can end and report it.
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            if (dialoge++ != 0) {
                ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
                return;
            }
            auto* ok = ui::findControl<QPushButton>(&d, ui::kIdOk);
            // OK must be the default button, which is what lets Enter close the box from any
            // control.
            EXPECT_TRUE(ok->isDefault());
            if (zeile.fokus == 0)
                EXPECT_EQ(d.focusWidget(), ok);
            else
                ui::findControl<QWidget>(&d, zeile.fokus)->setFocus();
            // Enter goes to the focused widget, or to the dialog itself if nothing has the focus.
            QWidget* ziel = d.focusWidget() ? d.focusWidget() : &d;
            // press takes a control id, read back from the widget's object name after its first
            // two characters; 0 stands for the dialog itself.
            testing_support::UiDriver(&d).press(ziel == &d ? 0 : ziel->objectName().mid(2).toInt(),
                                                Qt::Key_Return);
            // If Enter left the box open, OK is clicked so that exec() still returns and the
            // expectations below report the failure instead of hanging.
            nochOffen = d.isVisible();
            if (nochOffen)
                ok->click();
        });
        EXPECT_EQ(dialog.exec(), ui::kEndOk);
        EXPECT_FALSE(nochOffen) << "Enter left the box open";
        EXPECT_EQ(dialoge, 1) << "Enter opened the module list";
        EXPECT_EQ(hilfe, 0);
    }
}

} // namespace

} // namespace AboutDlg_test
