// SPDX-License-Identifier: GPL-3.0-or-later
// The options sheet over a user database on disk: what its pages show, what
// Apply puts into the options, what OK writes, and that Cancel leaves memory
// and disk as they were.
#include "editors/OptionenSeiten.h"

#include "core/Optionen.h"
#include "platform/os/process.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"
#include "ui/data_exchange.h"
#include "ui/qt_text.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_179.h"
#include "ui_ids/vorlage_180.h"
#include "ui_ids/vorlage_181.h"
#include "ui_ids/vorlage_182.h"
#include "ui_ids/vorlage_217.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace OptionenSeiten_test {

// Texts in failure messages as text, not as UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The library text every test starts from, with names that are prefixes of other names (Teststadt
// (PL) inside Teststadt Nord (PL), G11 (bib) inside G11 Plus (bib)) so that only exact matching
// finds the right entry. Ukryte (PL) has anz=0 and is expected to show as missing. Countries are
// number#name#code in the order 1, 3, 13, which the sheet sorts by name.
const std::u16string kBibliothekOhneOptionen = u"[BiboInfo]\n"
                                               u"Version=1.00\n"
                                               u"[Tarife]\n"
                                               u"G11 (bib)\n"
                                               u"G11 Plus (bib)\n"
                                               u"[Klimaorte]\n"
                                               u"Teststadt Nord (PL)\n"
                                               u"Teststadt (PL)\n"
                                               u"Zimnowo (PL)\n"
                                               u"Ukryte (PL)\n"
                                               u"[Klimadaten]\n"
                                               u"Teststadt Nord (PL)anz=1\n"
                                               u"Teststadt (PL)anz=1\n"
                                               u"Zimnowo (PL)anz=1\n"
                                               u"Ukryte (PL)anz=0\n"
                                               u"[Laender]\n"
                                               u"1#Niemcy#D\n"
                                               u"3#Austria#A\n"
                                               u"13#Polska#PL\n";

// The test library, with the option values of the library the program ships
// when asked for them.
std::u16string bibliothek(bool mitOptionen)
{
    // Without options the fixed text alone; the sheet then falls back to the program's own values,
    // such as 1.8 for the primary energy factor.
    if (!mitOptionen)
        return kBibliothekOhneOptionen;
    // The [Optionen] section is read from the library the build writes next to the binaries and
    // appended, so tests that ask for it see the shipped CO2 factors 0.597, 0.202 and 0.267.
    const std::u16string optionen = testing_support::sectionOnDisk(
        std::filesystem::path(MULDREX_BIN_DIR) / "muldrexpol.bib", u"Optionen");
    // EXPECT rather than ASSERT: with an empty section the bare library is still returned and the
    // later value checks fail instead.
    EXPECT_FALSE(optionen.empty()) << "the build writes the library with its options";
    return kBibliothekOhneOptionen + optionen;
}

// Each test opens a user database and library pair with oeffne, runs the sheet with zeige and
// reads the result back from memory with text or from the file with aufPlatte.
class OptionenSheetTest : public ::testing::Test
{
protected:
    // With the defaults the user database is empty and the library has no options; several tests
    // call this once per table row to start over.
    void oeffne(std::u16string_view benutzerDaten = u"", bool bibliotheksOptionen = false)
    {
        // A fresh start of the library for each pair of files, as the next
        // program run: naming a file again would merge it into what the
        // store holds.
        m_files.reset();
        m_bibliothek.restart();
        m_files =
            std::make_unique<testing_support::DataFiles>(benutzerDaten, bibliothek(bibliotheksOptionen));
        // Loaded only after the new files exist, so the in-memory options reflect this pair and
        // not the previous row's.
        m_optionen.LoadOptions();
        // Each notice the sheet sends to all documents is recorded; after Apply then OK, or Apply
        // then Cancel, the tests expect two notices of 50.
        m_umfeld.alleDokumente = [this](int hinweis) { m_hinweise.push_back(hinweis); };
        // Message records and scripted answers from an earlier row or test must not count toward
        // this one.
        messages().reset();
    }

    // Runs the sheet at the start page with the script answering it; the end code.
    int zeige(int start, const std::function<void(COptionenSheet&, UiDriver&)>& script)
    {
        // The sheet works on the fixture's options and environment, has no parent window and is
        // told which page to show first.
        COptionenSheet sheet(m_optionen, m_umfeld, nullptr, start);
        // The script runs while the sheet is shown modally; each script here ends it with OK, or
        // with Cancel after a refused OK, so that Zeige returns.
        const ModalAnswer antwort([&](UiDriver& u) { script(sheet, u); });
        // The end code is compared with ui::kEndOk or ui::kEndCancel.
        return sheet.Zeige();
    }

    // Reads the in-memory option by its id, so it sees Apply and Cancel without anything being
    // written.
    CKVXString text(std::uint16_t id) { return m_optionen.GetOption(id)->GetStringWert(); }
    // Reads the key under [Optionen] from the user database file itself, so it shows only what OK
    // actually wrote.
    std::u16string aufPlatte(std::u16string_view schluessel) const
    {
        return m_files->readFromDisk(u"Optionen", schluessel);
    }

    testing_support::SharedLibrary m_bibliothek;
    std::unique_ptr<testing_support::DataFiles> m_files;
    COptionsManager m_optionen;
    COptionenUmfeld m_umfeld;
    std::vector<int> m_hinweise;
};

// OptionenStartSeite keeps a start page inside 0 to count-1 and gives 0 otherwise: with 3 pages, 2
// stays 2, while 3, -1 and 99 become 0.
TEST(OptionenStartSeite, APageOutOfRangeStartsAtTheFirst)
{
    const struct
    {
        int start;
        int erwartet;
    } zeilen[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}, {99, 0}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.start);
        EXPECT_EQ(OptionenStartSeite(z.start, 3), z.erwartet);
    }
}

TEST_F(OptionenSheetTest, TheSheetOpensAtItsStartPageWithPolishTabs)
{
    oeffne();
    // There are six pages, so 7 is out of range and the sheet opens at page 0, as the expectation
    // below spells out.
    for (const int start : {0, 1, 2, 7}) {
        SCOPED_TRACE(start);
        QStringList tabs;
        int aktiv = -1;
        zeige(start, [&](COptionenSheet& sheet, UiDriver&) {
            aktiv = sheet.activeIndex();
            for (int i = 0; i < sheet.pageCount(); ++i)
                tabs << sheet.page(i)->caption();
            sheet.pressCancel();
        });
        EXPECT_EQ(aktiv, start == 7 ? 0 : start);
        // The page order also sets the help topics: the fifth page, investment costs, has opts7
        // and the sixth, colours, has opts5.
        EXPECT_EQ(tabs,
                  (QStringList{QStringLiteral("Ogólne"), QStringLiteral("Miejscowości / klimat / taryfa"),
                               QStringLiteral("Raport"), QStringLiteral("Koszty eksploatacji"),
                               QStringLiteral("Koszty inwestycji"), QStringLiteral("Kolory")}));
    }
}

// The stored default place and tariff are found only by their exact name; a
// name the lists do not hold is shown as missing and OK keeps it.
TEST_F(OptionenSheetTest, TheDefaultPlaceAndTariffAreSelectedByTheirExactName)
{
    // Each row stores a place and a tariff and gives the combo texts expected for them; a name not
    // found gets " (brak w danych)" appended in the box.
    const struct
    {
        const char* name;
        std::u16string ort;
        std::u16string tarif;
        QString ortAngezeigt;
        QString tarifAngezeigt;
    } zeilen[] = {
        {"exact names behind a longer name", u"Teststadt (PL)", u"G11 (bib)",
         QStringLiteral("Teststadt (PL)"), QStringLiteral("G11 (bib)")},
        {"the longer names", u"Teststadt Nord (PL)", u"G11 Plus (bib)", QStringLiteral("Teststadt Nord (PL)"),
         QStringLiteral("G11 Plus (bib)")},
        {"prefixes of existing names", u"Teststadt", u"G11", QStringLiteral("Teststadt (brak w danych)"),
         QStringLiteral("G11 (brak w danych)")},
        {"another letter case", u"teststadt (pl)", u"g11 (BIB)",
         QStringLiteral("teststadt (pl) (brak w danych)"), QStringLiteral("g11 (BIB) (brak w danych)")},
        {"a hidden place", u"Ukryte (PL)", u"G11 (bib)", QStringLiteral("Ukryte (PL) (brak w danych)"),
         QStringLiteral("G11 (bib)")},
        {"renamed away", u"Altstadt (PL)", u"Stara taryfa", QStringLiteral("Altstadt (PL) (brak w danych)"),
         QStringLiteral("Stara taryfa (brak w danych)")},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.name);
        // A user database with only these two keys, started afresh for every row.
        oeffne(u"[Optionen]\nDefKlimaort=" + z.ort + u"\nDefTarif=" + z.tarif + u"\n");
        QString ort;
        QString tarif;
        // Page 1 holds the place and tariff boxes; OK is pressed without changing them.
        const int ende = zeige(1, [&](COptionenSheet& sheet, UiDriver& u) {
            ort = u.control<QComboBox>(vorlage180::Klimaort)->currentText();
            tarif = u.control<QComboBox>(vorlage180::Tarif)->currentText();
            sheet.pressOk();
        });
        EXPECT_EQ(ende, ui::kEndOk);
        EXPECT_EQ(ort, z.ortAngezeigt);
        EXPECT_EQ(tarif, z.tarifAngezeigt);
        // Even a name shown as missing is written back exactly as it was stored, for example "g11
        // (BIB)" stays in that case.
        EXPECT_EQ(aufPlatte(u"DefKlimaort"), z.ort);
        EXPECT_EQ(aufPlatte(u"DefTarif"), z.tarif);
    }
}

TEST_F(OptionenSheetTest, ChoosingAnotherPlaceReplacesTheMissingOne)
{
    // The stored place is not in the library, so the box starts with "Altstadt (PL) (brak w
    // danych)" until another entry is chosen.
    oeffne(u"[Optionen]\nDefKlimaort=Altstadt (PL)\nDefTarif=G11 (bib)\n");
    zeige(1, [&](COptionenSheet& sheet, UiDriver& u) {
        u.choose(vorlage180::Klimaort, QStringLiteral("Zimnowo (PL)"));
        u.choose(vorlage180::Tarif, QStringLiteral("G11 Plus (bib)"));
        sheet.pressOk();
    });
    EXPECT_EQ(aufPlatte(u"DefKlimaort"), u"Zimnowo (PL)");
    EXPECT_EQ(aufPlatte(u"DefTarif"), u"G11 Plus (bib)");
}

// KLandAnz holds the codes of the countries shown, each in brackets, and is rewritten in the
// list's order rather than the stored one.
TEST_F(OptionenSheetTest, TheShownCountriesAreStoredInTheOrderOfTheList)
{
    const struct
    {
        const char* name;
        std::u16string gespeichert;
        std::vector<QString> zusaetzlich;
        std::u16string erwartet;
    } zeilen[] = {
        {"kept as stored, in list order", u"(PL)(D)", {}, u"(D)(PL)"},
        {"one more chosen", u"(D)", {QStringLiteral("Austria")}, u"(A)(D)"},
        {"none chosen", u"", {}, u""},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.name);
        // 99 is none of the library's country numbers 1, 3 and 13, so the default country box has
        // to fall back.
        oeffne(u"[Optionen]\nKLandAnz=" + z.gespeichert + u"\nDefKLand=99\n");
        QStringList laender;
        QString land;
        zeige(1, [&](COptionenSheet& sheet, UiDriver& u) {
            // The list is sorted by name, Austria, Niemcy, Polska, not in the library's order
            // Niemcy, Austria, Polska.
            auto* liste = u.control<QListWidget>(vorlage180::Laender);
            for (int i = 0; i < liste->count(); ++i)
                laender << liste->item(i)->text();
            for (const QString& name : z.zusaetzlich)
                liste->findItems(name, Qt::MatchExactly).front()->setSelected(true);
            land = u.control<QComboBox>(vorlage180::Land)->currentText();
            sheet.pressOk();
        });
        EXPECT_EQ(laender, (QStringList{QStringLiteral("Austria"), QStringLiteral("Niemcy"),
                                        QStringLiteral("Polska")}));
        // Worked case: stored "(PL)(D)" selects Polska and Niemcy; in list order Niemcy comes
        // first, so "(D)(PL)" is written.
        EXPECT_EQ(aufPlatte(u"KLandAnz"), z.erwartet.empty() ? u"" : z.erwartet);
        // An unknown stored country takes the first of the sorted list.
        EXPECT_EQ(land, QStringLiteral("Austria"));
        // 3 is Austria's number in the [Laender] section, the first entry of the sorted list.
        EXPECT_EQ(aufPlatte(u"DefKLand"), u"3");
    }
}

// The report folders keep their placeholders: the page shows the real folder
// and OK stores what the user entered.
TEST_F(OptionenSheetTest, ReportPathPlaceholdersAreStoredAsEntered)
{
    const struct
    {
        const char* name;
        std::u16string gespeichert;
    } zeilen[] = {
        {"the defaults", u""},
        {"a folder under the data folder", u"VorlagenDir={InstDir}\nReportDir={DataDir}/raporty\n"},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.name);
        // An empty text leaves the user database without an [Optionen] section, so the defaults
        // apply.
        oeffne(z.gespeichert.empty() ? std::u16string() : u"[Optionen]\n" + z.gespeichert);
        // Options 1257 and 1258 are the template and report folders, read before the sheet runs to
        // compare with what OK writes.
        const std::u16string vorlagen = text(1257).m_str;
        const std::u16string reports = text(1258).m_str;
        // rfind with position 0 checks that each value starts with its placeholder, as stored or
        // as default.
        ASSERT_EQ(vorlagen.rfind(u"{InstDir}", 0), 0u);
        ASSERT_EQ(reports.rfind(u"{DataDir}", 0), 0u);
        QString angezeigt;
        zeige(2, [&](COptionenSheet& sheet, UiDriver& u) {
            angezeigt = u.text(vorlage181::Reports);
            // Clicking the print box is the change made here; ReportPrint must read 1 afterward
            // while both folders keep their placeholders.
            u.click(vorlage181::Drucken);
            sheet.pressOk();
        });
        EXPECT_FALSE(angezeigt.contains(QLatin1Char('{'))) << angezeigt.toStdString();
        // The shown folder starts with the test's data folder, where {DataDir} has been put in.
        EXPECT_TRUE(angezeigt.startsWith(ui::qtext(m_files->dir().path().u16string())));
        EXPECT_EQ(aufPlatte(u"VorlagenDir"), vorlagen);
        EXPECT_EQ(aufPlatte(u"ReportDir"), reports);
        EXPECT_EQ(aufPlatte(u"ReportPrint"), u"1");
    }
}

// The report folder's write test makes a file of a name of its own and
// removes it: what the test of earlier versions left when it was killed (an
// empty file of its fixed name) refuses nothing and goes, a file of the user's
// of that name stays, and a folder that takes no files is refused with 5555,
// the option keeping its folder.
TEST_F(OptionenSheetTest, TheReportFolderIsTestedWithAFileOfItsOwn)
{
    // The name the report folder's write test uses; the rows put a file of that name into the
    // folder beforehand.
    const std::string rest = COptsPage3::kReportTestDatei;
    const struct
    {
        const char* name;
        // What the folder holds under the test's name; nothing for no file.
        std::optional<std::string> vorhanden;
        bool schreibbar;
        bool angenommen;
    } zeilen[] = {
        {"a folder holding the test's leftover", std::string(), true, true},
        {"a folder holding a file of the user's of that name", std::string("notatki"), true, true},
        {"a folder that takes no files", std::nullopt, false, false},
    };
    for (const auto& z : zeilen) {
        // Permissions do not bind the superuser.
        if (!z.schreibbar && ::geteuid() == 0)
            continue;
        SCOPED_TRACE(z.name);
        oeffne();
        const std::filesystem::path ordner = m_files->dir().path() / "raporty";
        std::filesystem::create_directories(ordner);
        if (z.vorhanden) {
            // Writes the row's content, possibly nothing, and leaves the file readable and
            // writable by its owner.
            std::ofstream(ordner / rest) << *z.vorhanden;
            std::filesystem::permissions(ordner / rest, std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
        }
        // Read and enter but no write on the folder, so no file can be created in it.
        if (!z.schreibbar)
            std::filesystem::permissions(ordner, std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
        // The report folder before the sheet; a refused folder must leave the option at this
        // value.
        const std::u16string vorher = text(1258).m_str;
        // Every message box is answered with its default, so a refusal is recorded rather than
        // waiting for input.
        messages().answerAllWithDefault();
        zeige(2, [&](COptionenSheet& sheet, UiDriver& u) {
            {
                // The inner scope makes this answer apply only to the chooser the click opens, and
                // it ends before OK is pressed.
                const ModalAnswer wahl([&](UiDriver& d) {
                    auto* chooser = qobject_cast<QFileDialog*>(d.window());
                    ASSERT_NE(chooser, nullptr);
                    // The folder opened in the chooser, no name typed.
                    chooser->setDirectory(ui::qtext(ordner.u16string()));
                    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    ASSERT_NE(name, nullptr);
                    name->clear();
                    // Accepting with an empty name field chooses the folder the chooser shows.
                    static_cast<QDialog*>(chooser)->accept();
                });
                u.click(vorlage181::ReportsWaehlen);
            }
            sheet.pressOk();
        });
        // Write access is given back so the folder can be listed below and removed afterward.
        std::filesystem::permissions(ordner, std::filesystem::perms::owner_all);
        // Only the folder that takes no files gives a message, and that is 5555.
        EXPECT_EQ(testing_support::meldungsIds(),
                  z.angenommen ? std::vector<unsigned int>{} : std::vector<unsigned int>{5555});
        EXPECT_EQ(aufPlatte(u"ReportDir"), z.angenommen ? ordner.u16string() : vorher);
        std::vector<std::string> danach;
        for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
            danach.push_back(eintrag.path().filename().string());
        // Only a file with content stays; an empty leftover is removed, and with no file
        // beforehand the folder must end up empty, so the test's own file is gone too.
        const bool bleibt = z.vorhanden && !z.vorhanden->empty();
        EXPECT_EQ(danach, bleibt ? std::vector<std::string>{rest} : std::vector<std::string>{});
        if (bleibt) {
            EXPECT_EQ(dateiBytes(ordner / rest), *z.vorhanden);
        }
    }
}

// Typing empty text into both fields must write empty values, not keep the old paths.
TEST_F(OptionenSheetTest, ClearingTheViewerAndTemplateEmptiesThem)
{
    oeffne(u"[Optionen]\nReportApp=/usr/bin/podglad\nStdErgReport=/opt/szablon.html\n");
    zeige(2, [&](COptionenSheet& sheet, UiDriver& u) {
        u.type(vorlage181::Anzeige, QString());
        u.type(vorlage181::Standard, QString());
        sheet.pressOk();
    });
    EXPECT_EQ(aufPlatte(u"ReportApp"), u"");
    EXPECT_EQ(aufPlatte(u"StdErgReport"), u"");
}

// Paths typed into these fields are not taken; both keys must keep their stored values after OK.
TEST_F(OptionenSheetTest, TextTypedIntoAPathIsNotStored)
{
    oeffne(u"[Optionen]\nZareriRavi=/usr/bin/budynek\nReportApp=/usr/bin/podglad\n");
    zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
        u.type(vorlage179::BerechnungsProgramm, QStringLiteral("/inny/program"));
        // The viewer field is on page 2, so that page is made active before typing.
        sheet.setActivePage(2);
        u.type(vorlage181::Anzeige, QStringLiteral("/inny/podglad"));
        sheet.pressOk();
    });
    EXPECT_EQ(aufPlatte(u"ZareriRavi"), u"/usr/bin/budynek");
    EXPECT_EQ(aufPlatte(u"ReportApp"), u"/usr/bin/podglad");
}

// A viewer chosen with the button is kept as the command line the report
// starts: a path with a blank quoted, one without as it is.
TEST_F(OptionenSheetTest, AChosenViewerIsKeptAsACommandThatStartsThatProgram)
{
    // Each row puts a program under a folder with or without a blank and chooses it through the
    // file chooser.
    const struct
    {
        const char* name;
        const char16_t* ordner;
        bool zitiert;
    } zeilen[] = {
        {"a path with blanks", u"Mój Podgląd", true},
        {"a plain path", u"bin", false},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.name);
        oeffne();
        // "Mój Podgląd" has a blank and non-ASCII letters, so the path must survive quoting and
        // conversion.
        const std::filesystem::path programm = m_files->dir().path() / z.ordner / u"podgląd";
        std::filesystem::create_directories(programm.parent_path());
        std::ofstream(programm) << "#!/bin/sh\n";
        // The one message the choice raises is answered No; the check below expects exactly that
        // message, 5982.
        messages().answer(platform::msg::AnswerNo);
        zeige(2, [&](COptionenSheet& sheet, UiDriver& u) {
            {
                const ModalAnswer wahl([&](UiDriver& d) {
                    auto* chooser = qobject_cast<QFileDialog*>(d.window());
                    ASSERT_NE(chooser, nullptr);
                    // Typed into the name field, as a user may type a path.
                    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    ASSERT_NE(name, nullptr);
                    name->setText(ui::qtext(programm.u16string()));
                    static_cast<QDialog*>(chooser)->accept();
                });
                u.click(vorlage181::AnzeigeWaehlen);
            }
            sheet.pressOk();
        });
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 5982u);
        const std::u16string gespeichert = aufPlatte(u"ReportApp");
        // A path with a blank is stored in double quotes and a plain path bare, so either way
        // splitCommandLine gives back the one path.
        EXPECT_EQ(gespeichert, z.zitiert ? u"\"" + programm.u16string() + u"\"" : programm.u16string());
        EXPECT_EQ(platform::splitCommandLine(gespeichert), std::vector<std::u16string>{programm.u16string()});
    }
}

// Market 0 is the one that shows the primary energy field; values from 1 to 5 are taken, and a
// refused value leaves the option at 1.8.
TEST_F(OptionenSheetTest, ThePrimaryEnergyFactorIsCheckedForItsRange)
{
    m_umfeld.sprachCode = 0;
    const struct
    {
        QString eingabe;
        bool angenommen;
        float gespeichert;
    } zeilen[] = {
        {QStringLiteral("0.9"), false, 1.8f}, {QStringLiteral("1"), true, 1.0f},
        {QStringLiteral("5"), true, 5.0f},    {QStringLiteral("5.1"), false, 1.8f},
        {QStringLiteral("2.5"), true, 2.5f},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.eingabe.toStdString());
        oeffne();
        messages().answerAllWithDefault();
        bool offen = false;
        const int ende = zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
            u.type(vorlage179::PEFaktor, z.eingabe);
            // pressOk returns false when the sheet refuses the input and stays open; Cancel then
            // closes it so Zeige can return.
            offen = !sheet.pressOk();
            if (offen)
                sheet.pressCancel();
        });
        EXPECT_EQ(ende == ui::kEndOk, z.angenommen);
        EXPECT_EQ(offen, !z.angenommen);
        float wert = 0.0f;
        // Option 1341 is read from memory: 1.8 after a refused entry, the typed value after OK.
        EXPECT_FLOAT_EQ(m_optionen.GetFloatWert(1341, wert), z.gespeichert);
    }
}

// A typed CO2 factor (kg/kWh) must lie in 0 to 10: a slip of a few places is
// refused with the range message and nothing is stored.
TEST_F(OptionenSheetTest, ATypedCO2FactorIsCheckedForItsRange)
{
    // Market 13 shows the CO2 fields, so they can be typed into.
    m_umfeld.sprachCode = 13;
    // The text the range check shows for 0 to 10; a refused value must produce exactly this
    // message first.
    const QString meldung = ui::exchange_text::numberRange(0.0, 10.0);
    const struct
    {
        int feld;
        QString eingabe;
        bool angenommen;
        std::u16string schluessel;
        std::u16string gespeichert;
    } zeilen[] = {
        {vorlage179::CO2Strom, QStringLiteral("11"), false, u"CAS", u"0.597000"},
        {vorlage179::CO2Gas, QStringLiteral("-0.5"), false, u"CAG", u"0.202000"},
        {vorlage179::CO2Oel, QStringLiteral("1000"), false, u"CAO", u"0.267000"},
        {vorlage179::CO2Strom, QStringLiteral("10"), true, u"CAS", u"10.000000"},
        {vorlage179::CO2Gas, QStringLiteral("0"), true, u"CAG", u"0.000000"},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.eingabe.toStdString());
        // With the library's options the factor fields start from 0.597, 0.202 and 0.267.
        oeffne(u"", true);
        messages().answerAllWithDefault();
        bool offen = false;
        const int ende = zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
            u.type(z.feld, z.eingabe);
            offen = !sheet.pressOk();
            if (offen)
                sheet.pressCancel();
        });
        EXPECT_EQ(ende == ui::kEndOk, z.angenommen);
        EXPECT_EQ(offen, !z.angenommen);
        if (!z.angenommen) {
            ASSERT_FALSE(messages().records().empty());
            // Only refused rows check the message; accepted rows check the written value, with six
            // places.
            EXPECT_EQ(QString::fromStdU16String(messages().records().front().text), meldung);
        } else {
            EXPECT_EQ(aufPlatte(z.schluessel), z.gespeichert);
        }
    }
}

// Market 0 shows only the primary energy factor, 13 only the CO2 factors, and 1 neither.
TEST_F(OptionenSheetTest, TheMarketDecidesWhichFactorsAreShown)
{
    const struct
    {
        int markt;
        bool primaerEnergie;
        bool co2;
    } zeilen[] = {{0, true, false}, {13, false, true}, {1, false, false}};
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.markt);
        m_umfeld.sprachCode = z.markt;
        oeffne(u"[Optionen]\nCAS=0.75\nPEFaktor=2.5\n");
        bool pe = false;
        bool co2 = false;
        zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
            pe = u.isVisible(vorlage179::PEFaktor);
            // The CO2 factors count as shown only when both the electricity field and its frame
            // are visible.
            co2 = u.isVisible(vorlage179::CO2Strom) && u.isVisible(vorlage179::CO2Rahmen);
            sheet.pressOk();
        });
        EXPECT_EQ(pe, z.primaerEnergie);
        EXPECT_EQ(co2, z.co2);
        // Hidden or not, the values go back unchanged.
        EXPECT_EQ(aufPlatte(u"CAS"), u"0.750000");
        EXPECT_EQ(aufPlatte(u"PEFaktor"), u"2.500000");
    }
}

// Apply changes the in-memory options at once, leaves the file alone and sends a notice; only OK
// writes.
TEST_F(OptionenSheetTest, ApplyChangesTheOptionsAndOnlyOkWritesThem)
{
    oeffne(u"[Optionen]\nWPLaufzeit=2000\nWarnQTemp1=0\n");
    // The file's bytes before the sheet, compared after Apply to show that nothing was written.
    const std::string vorher = dateiBytes(m_files->userDatabasePath());
    unsigned int laufzeitNachApply = 0;
    zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
        u.type(vorlage179::Laufzeit, QStringLiteral("2500"));
        // The warning box stored as 0 is ticked, so OK must write 1.
        u.click(vorlage179::WarnQTemp);
        EXPECT_TRUE(sheet.applyButton()->isEnabled());
        ASSERT_TRUE(sheet.pressApply());
        // Option 1314 is the running time typed above, read from memory right after Apply.
        m_optionen.GetUIntOption(1314, laufzeitNachApply);
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher) << "Apply writes nothing";
        sheet.pressOk();
    });
    EXPECT_EQ(laufzeitNachApply, 2500u);
    EXPECT_EQ(aufPlatte(u"WPLaufzeit"), u"2500");
    EXPECT_EQ(aufPlatte(u"WarnQTemp1"), u"1");
    // One notice for Apply and one for OK.
    EXPECT_EQ(m_hinweise, (std::vector<int>{50, 50}));
}

// Cancel after Apply puts each applied value back in memory, on every page touched, and the file
// is never written.
TEST_F(OptionenSheetTest, CancelLeavesMemoryAndDiskAsTheyWereAlsoAfterApply)
{
    oeffne(u"[Optionen]\nWPLaufzeit=2000\nDefTarif=G11 (bib)\nReportBKO=15\n");
    const std::string vorher = dateiBytes(m_files->userDatabasePath());
    const int ende = zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
        u.type(vorlage179::Laufzeit, QStringLiteral("2500"));
        sheet.setActivePage(1);
        u.choose(vorlage180::Tarif, QStringLiteral("G11 Plus (bib)"));
        sheet.setActivePage(2);
        // The margin field is the ReportBKO option, 1347, stored as 15.
        u.type(vorlage181::Rand, QStringLiteral("30"));
        ASSERT_TRUE(sheet.pressApply());
        sheet.pressCancel();
    });
    EXPECT_EQ(ende, ui::kEndCancel);
    unsigned int laufzeit = 0;
    unsigned int rand = 0;
    // 2000, 15 and G11 (bib) are the values from before the sheet, although Apply had taken 2500,
    // 30 and G11 Plus (bib).
    EXPECT_EQ(m_optionen.GetUIntOption(1314, laufzeit), 2000u);
    EXPECT_EQ(m_optionen.GetUIntOption(1347, rand), 15u);
    EXPECT_EQ(text(1294).m_str, u"G11 (bib)");
    EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher);
    // The documents heard of the applied values and of their return.
    EXPECT_EQ(m_hinweise, (std::vector<int>{50, 50}));
}

TEST_F(OptionenSheetTest, AFailedWriteKeepsTheSheetOpen)
{
    oeffne();
    // A value with a line break is set in memory before the sheet opens.
    m_optionen.SetStringWert(1256, CKVXString(u"zwei\nwiersze"));
    // Another program changed the data file: the store refuses to write over it.
    {
        std::ofstream fremd(std::filesystem::path(m_files->userDatabasePath().m_str),
                            std::ios::binary | std::ios::app);
        // Appends a line break and a NUL byte, so the file on disk no longer matches what the
        // store loaded.
        fremd << std::string("\n\0", 2);
    }
    // The bytes after that change; the failed OK must leave them exactly so.
    const std::string vorher = dateiBytes(m_files->userDatabasePath());
    messages().answerAllWithDefault();
    bool okSchloss = true;
    bool nochOffen = false;
    zeige(0, [&](COptionenSheet& sheet, UiDriver&) {
        // pressOk reports whether the sheet closed; here it must not.
        okSchloss = sheet.pressOk();
        nochOffen = sheet.widget()->isVisible();
        sheet.pressCancel();
    });
    EXPECT_FALSE(okSchloss);
    EXPECT_TRUE(nochOffen);
    // The store's refusal is the one message: it says that nothing was saved.
    EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7011});
    EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher);
}

// The reset button asks first: No keeps the fields, Yes fills in defaults, and only OK writes
// them.
TEST_F(OptionenSheetTest, ResettingTheWarningsTakesTheDefaultsAtOk)
{
    oeffne(u"[Optionen]\nWPLaufzeit=3000\nGrenzBT=250\nWarnVorlauf1=1\n");
    const std::string vorher = dateiBytes(m_files->userDatabasePath());
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        // The answer to the reset question in this round: No first, then Yes.
        messages().answer(ja ? platform::msg::AnswerYes : platform::msg::AnswerNo);
        QString laufzeit;
        zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
            u.click(vorlage179::WarnungenZuruecksetzen);
            laufzeit = u.text(vorlage179::Laufzeit);
            EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher) << "nothing written before OK";
            sheet.pressCancel();
        });
        // 2000 is the default running time after Yes; 3000 is the stored value kept after No.
        EXPECT_EQ(laufzeit, ja ? QStringLiteral("2000") : QStringLiteral("3000"));
    }
    messages().answer(platform::msg::AnswerYes);
    zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
        u.click(vorlage179::WarnungenZuruecksetzen);
        sheet.pressOk();
    });
    // After OK each key holds its default: running time 2000, GrenzBT 100, WarnVorlauf1 0.
    EXPECT_EQ(aufPlatte(u"WPLaufzeit"), u"2000");
    EXPECT_EQ(aufPlatte(u"GrenzBT"), u"100");
    EXPECT_EQ(aufPlatte(u"WarnVorlauf1"), u"0");
}

// The shipped library holds the CO2 factors: a reset takes them, not the
// program's own defaults (0.5, 0.2, 0.28).
TEST_F(OptionenSheetTest, ResettingTheWarningsTakesTheLibrarysFactors)
{
    // The user's own factors differ from the library's, so a reset to the library's values can be
    // seen.
    oeffne(u"[Optionen]\nCAS=0.75\nCAG=0.3\nCAO=0.4\nPEFaktor=2.5\n", true);
    messages().answer(platform::msg::AnswerYes);
    QStringList felder;
    zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
        u.click(vorlage179::WarnungenZuruecksetzen);
        for (const int id : {vorlage179::CO2Strom, vorlage179::CO2Gas, vorlage179::CO2Oel})
            felder << u.text(id);
        sheet.pressOk();
    });
    // The fields show at most two places without trailing zeros: 0.597 as 0.6, 0.202 as 0.2, 0.267
    // as 0.27.
    EXPECT_EQ(felder, (QStringList{"0.6", "0.2", "0.27"}));
    EXPECT_EQ(aufPlatte(u"CAS"), u"0.597000");
    EXPECT_EQ(aufPlatte(u"CAG"), u"0.202000");
    EXPECT_EQ(aufPlatte(u"CAO"), u"0.267000");
    // The primary energy factor goes back to 1.8.
    EXPECT_EQ(aufPlatte(u"PEFaktor"), u"1.800000");
}

// The fields show two places; OK stores a factor left as shown with all its
// places, and a typed one at the two places the field shows.
TEST_F(OptionenSheetTest, OkKeepsAnUnchangedFactorAndTakesATypedOneAtTheFieldsPlaces)
{
    // Each case gives the stored user options, the text typed into the electricity field (empty
    // for none) and the CAS value expected on disk.
    const struct
    {
        const char* name;
        std::u16string gespeichert;
        QString eingabe;
        std::u16string strom;
    } faelle[] = {
        {"the library's factor unchanged", u"", QString(), u"0.597000"},
        {"the user's factor unchanged", u"[Optionen]\nCAS=0.6125\n", QString(), u"0.612500"},
        {"a typed factor", u"", QStringLiteral("0.45"), u"0.450000"},
        // The field takes no third place as it is typed.
        {"a typed factor of more places", u"", QStringLiteral("0.4567"), u"0.450000"},
        {"the shown value typed again", u"", QStringLiteral("0.6"), u"0.597000"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne(f.gespeichert, true);
        // Only the electricity factor is touched; gas and oil must come back as the library's
        // values.
        zeige(0, [&](COptionenSheet& sheet, UiDriver& u) {
            if (!f.eingabe.isEmpty())
                u.type(vorlage179::CO2Strom, f.eingabe);
            sheet.pressOk();
        });
        EXPECT_EQ(aufPlatte(u"CAS"), f.strom);
        EXPECT_EQ(aufPlatte(u"CAG"), u"0.202000");
        EXPECT_EQ(aufPlatte(u"CAO"), u"0.267000");
    }
}

// Pressing Help on each page in turn must open one topic per page, in page order.
TEST_F(OptionenSheetTest, HelpOpensThePageTopic)
{
    const testing_support::RecordingHelp hilfe;
    oeffne();
    zeige(0, [&](COptionenSheet& sheet, UiDriver&) {
        for (int i = 0; i < sheet.pageCount(); ++i) {
            sheet.setActivePage(i);
            sheet.pressHelp();
        }
        sheet.pressCancel();
    });
    // opts7 belongs to page 4, investment costs, and opts5 to page 5, colours.
    EXPECT_EQ(hilfe.topics,
              (std::vector<std::u16string>{u"opts1", u"opts2", u"opts3", u"opts4", u"opts7", u"opts5"}));
}

// F1 in a field of a page, or on the page where it has only labels, opens
// that page's topic, as the sheet's Help does.
TEST_F(OptionenSheetTest, TheHelpKeyOpensThePageTopic)
{
    // Each row opens the sheet at a page and presses F1 on one of its fields, or on the page
    // itself where feld is 0.
    const struct
    {
        const char* name;
        int seite;
        // 0: the page itself.
        int feld;
        std::u16string thema;
    } faelle[] = {
        {"general", 0, vorlage179::BerechnungsProgramm, u"opts1"},
        {"places and tariff", 1, vorlage180::Klimaort, u"opts2"},
        {"reports", 2, vorlage181::Vorlagen, u"opts3"},
        {"running costs", 3, vorlage182::WartungWP, u"opts4"},
        {"investment costs", 4, vorlage217::KostenWP, u"opts7"},
        {"colours", 5, 0, u"opts5"},
    };
    oeffne();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const testing_support::RecordingHelp hilfe;
        zeige(f.seite, [&](COptionenSheet& sheet, UiDriver&) {
            ASSERT_EQ(sheet.activeIndex(), f.seite);
            // The driver is rooted at the active page's widget, so the field is looked up on that
            // page.
            UiDriver(sheet.activePage()->widget()).press(f.feld, Qt::Key_F1);
            sheet.pressCancel();
        });
        EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{f.thema});
    }
    // No F1 press in any row raises a message box.
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace OptionenSeiten_test
