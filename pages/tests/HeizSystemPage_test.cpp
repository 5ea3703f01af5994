// SPDX-License-Identifier: GPL-3.0-or-later
// The heating-systems page on the cost-comparison sheet over a user database
// on disk: what it shows, what reaches the data file when the page is left or
// the sheet closes, and that opening a project or the page writes nothing.
#include "pages/HeizSystemPage.h"

#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "pages/HeizkostenVergleichSheet.h"
#include "pages/OBTDatenPage.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"
#include "ui/property_sheet.h"
#include "ui/qt_text.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_228.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace HeizSystemPage_test {

namespace {

using dokument_testing::benutzerDaten;
using dokument_testing::DokumentTest;
using dokument_testing::kBibliothek;
using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

namespace ids = vorlage228;

// A project over the test components with the given choice stored.
std::u16string projekt(std::u16string_view name, std::u16string_view heizsysteme)
{
    return u"[" + std::u16string(name) + u"]\nHaus=Dom A\nWPumpe=Pompa A\nWQuelle=Quelle A\nTarif=Tarif A\n" +
           u"AnzahlWP=1\nHeizsystemJN=" + std::u16string(heizsysteme) +
           u"\nWirtschaft=0#0#\nBKostenDaten=25.0#100#\n";
}

const std::u16string kBiboProjekt = u"Bibprojekt (bib)";

const std::pair<std::uint16_t, const char16_t*> kZusatzKostenOptionen[] = {
    {1277, u"ZKostenElektrisch"}, {1278, u"ZKostenGas"}, {1279, u"ZKostenNSpeicher"},
    {1280, u"ZKostenOel"},        {1281, u"ZKostenWP"},  {1299, u"ZKostenZET"}};
const std::pair<std::uint16_t, const char16_t*> kWartungsOptionen[] = {
    {1331, u"WKostenElektrisch"}, {1332, u"WKostenGas"}, {1333, u"WKostenNSpeicher"},
    {1334, u"WKostenOel"},        {1335, u"WKostenWP"},  {1336, u"WKostenZET"}};

class HeizSystemPageTest : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_anwendung.optionen.AddStringOption(1300, CKVXString(u"NameZET"), CKVXString(5352u, nullptr), 1);
        // The additional and maintenance costs of the six systems, which the
        // sheet's running-cost page reads: none.
        for (const auto& [id, schluessel] : kZusatzKostenOptionen)
            m_anwendung.optionen.AddStringOption(id, CKVXString(schluessel), CKVXString(), 1);
        for (const auto& [id, schluessel] : kWartungsOptionen)
            m_anwendung.optionen.AddLongOption(id, CKVXString(schluessel), 0, 1);
        oeffne(benutzerDaten(projekt(u"Wybór", u"101000") + projekt(u"Z drugim", u"111111") +
                             projekt(u"Bez wyboru", u"")),
               kBibliothek + projekt(kBiboProjekt, u"111100"));
        messages().reset();
    }
    void TearDown() override
    {
        m_doc.reset();
        DokumentTest::TearDown();
    }

    COrbentaDoc& oeffneProjekt(std::u16string_view name)
    {
        m_doc.emplace(m_fenster, m_umgebung);
        EXPECT_TRUE(m_doc->OnOpenDocument(std::u16string(name).c_str()));
        messages().reset();
        m_fenster.viewHints.clear();
        return *m_doc;
    }

    // Shows the sheet on the heating-systems page (its third) with the
    // script as its user.
    void zeige(const std::function<void(UiDriver&)>& script)
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            auto* reiter = d.window()->findChild<QTabBar*>();
            ASSERT_NE(reiter, nullptr);
            ASSERT_EQ(reiter->count(), 3);
            reiter->setCurrentIndex(2);
            script(d);
        });
        CHeizkostenVergleichAnzeige anzeige;
        anzeige.daten.projektName = m_doc->GetProjektName();
        ZeigeHeizkostenVergleichSheet(anzeige, *m_doc, nullptr);
        EXPECT_TRUE(antwort.answered());
    }

    std::u16string aufPlatte(std::u16string_view projektName) const
    {
        return m_files->readFromDisk(projektName, u"HeizsystemJN");
    }

    datensheet_testing::FakeSeitenUmgebung m_seiten;
    CSetzeDatenSeitenUmgebung m_seitenInstalliert{&m_seiten};
    std::optional<COrbentaDoc> m_doc;
};

// Opening a project, of the user or of the library, writes nothing: night
// storage and direct electric are off in memory only, the second system keeps
// its stored tick, and the data files keep every byte.
TEST_F(HeizSystemPageTest, OpeningAProjectLeavesTheDataFilesByteForByte)
{
    for (const std::u16string& name : {std::u16string(u"Z drugim"), kBiboProjekt}) {
        SCOPED_TRACE(platform::toUtf8(name));
        const std::string benutzer = dateiBytes(m_files->userDatabasePath());
        const std::string bibliothek = dateiBytes(m_files->libraryPath());
        COrbentaDoc& doc = oeffneProjekt(name);
        THeizsystemJN flags{};
        doc.GetHeizsystemJN(flags);
        EXPECT_EQ(flags, (THeizsystemJN{1, 1, 1, 1, 0, 0}));
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzer);
        EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothek);
    }
}

// Night storage and direct electric, off in memory after loading, do not
// reach the disk with the next save of another project value either.
TEST_F(HeizSystemPageTest, TheNextSaveOfTheProjectKeepsTheStoredChoice)
{
    COrbentaDoc& doc = oeffneProjekt(u"Z drugim");
    ASSERT_TRUE(doc.SetProjektDaten2(idAnzahlWP, 2, true));
    EXPECT_EQ(m_files->readFromDisk(u"Z drugim", u"AnzahlWP"), u"2");
    EXPECT_EQ(aufPlatte(u"Z drugim"), u"111111");
}

// Opening the sheet and closing it without a change writes nothing either,
// for a project whose stored choice differs from what loading shows.
TEST_F(HeizSystemPageTest, ShowingTheSheetWithoutAChangeWritesNothing)
{
    for (const std::u16string& name : {std::u16string(u"Z drugim"), kBiboProjekt}) {
        SCOPED_TRACE(platform::toUtf8(name));
        const std::string benutzer = dateiBytes(m_files->userDatabasePath());
        const std::string bibliothek = dateiBytes(m_files->libraryPath());
        oeffneProjekt(name);
        zeige([](UiDriver& d) { d.click(ui::kIdCancel); });
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzer);
        EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothek);
        EXPECT_TRUE(messages().records().empty());
        // The views are refreshed all the same, once after the running-cost
        // page computed (60) and once when the sheet closed (62).
        EXPECT_EQ(m_fenster.viewHints, (std::vector<unsigned int>{60, 62}));
    }
}

TEST_F(HeizSystemPageTest, ShowsTheStoredChoiceWithTheSecondSystemNamedByTheOption)
{
    struct Fall
    {
        const char* name;
        std::u16string projekt;
        bool gewaehlt[4];
    };
    const Fall faelle[] = {
        {"heat pump and gas", u"Wybór", {true, false, true, false}},
        {"nothing stored: all but the second system", u"Bez wyboru", {true, true, true, false}},
        {"the second system keeps its stored tick", u"Z drugim", {true, true, true, true}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneProjekt(fall.projekt);
        zeige([&](UiDriver& d) {
            EXPECT_EQ(d.window()->windowTitle(),
                      ui::qtext(u"Porównania efektywności - ") + ui::qtext(fall.projekt));
            const int boxen[] = {ids::Waermepumpe, ids::Oel, ids::Gas, ids::ZweitesSystem};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(d.isChecked(boxen[i]), fall.gewaehlt[i]) << boxen[i];
                EXPECT_TRUE(d.isEnabled(boxen[i])) << boxen[i];
            }
            EXPECT_EQ(d.text(ids::ZweitesSystem), ui::qtext(u"Ogrzewanie na pellet"));
            EXPECT_EQ(d.text(ids::Waermepumpe), ui::qtext(u"Pompa ciepła"));
            EXPECT_FALSE(d.control(ids::Speicherheizung)->isVisible());
            EXPECT_FALSE(d.control(ids::Direktheizung)->isVisible());
            EXPECT_EQ(d.control<QLabel>(ids::Info)->palette().color(QPalette::Window),
                      QColor(0xDF, 0xE9, 0xF4));
            d.click(ui::kIdCancel);
        });
    }
}

TEST_F(HeizSystemPageTest, TheSecondSystemIsNamedAsTheOptionsSay)
{
    m_anwendung.optionen.SetStringWert(1300, CKVXString(u"Kocioł na drewno"));
    oeffneProjekt(u"Wybór");
    zeige([](UiDriver& d) {
        EXPECT_EQ(d.text(ids::ZweitesSystem), ui::qtext(u"Kocioł na drewno"));
        d.click(ui::kIdCancel);
    });
}

// The choice reaches the data file when the sheet closes, however it closes:
// by its one button "Zamknij", by Escape or by the window's own close.
TEST_F(HeizSystemPageTest, AChangedChoiceIsWrittenWhenTheSheetCloses)
{
    const auto zamknij = [](UiDriver& d) { d.click(ui::kIdCancel); };
    const auto escape = [](UiDriver& d) { d.press(ids::Oel, Qt::Key_Escape); };
    const auto fenster = [](UiDriver& d) { d.window()->close(); };
    struct Fall
    {
        const char* name;
        std::function<void(UiDriver&)> schliessen;
        std::function<void(UiDriver&)> aendern;
        std::u16string erwartet;
    };
    const Fall faelle[] = {
        {"gas off, Zamknij", zamknij, [](UiDriver& d) { d.click(ids::Gas); }, u"100000"},
        {"second system on, Escape", escape, [](UiDriver& d) { d.click(ids::ZweitesSystem); }, u"101100"},
        {"oil on, the window's close", fenster, [](UiDriver& d) { d.click(ids::Oel); }, u"111000"},
        {"oil on and off again, Zamknij: nothing to write", zamknij,
         [](UiDriver& d) {
             d.click(ids::Oel);
             d.click(ids::Oel);
         },
         u"101000"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffne(benutzerDaten(projekt(u"Wybór", u"101000")), kBibliothek);
        oeffneProjekt(u"Wybór");
        zeige([&](UiDriver& d) {
            fall.aendern(d);
            EXPECT_EQ(aufPlatte(u"Wybór"), u"101000") << "nothing is written while the page is shown";
            fall.schliessen(d);
        });
        EXPECT_EQ(aufPlatte(u"Wybór"), fall.erwartet);
        EXPECT_EQ(m_fenster.viewHints, (std::vector<unsigned int>{60, 62}));
        THeizsystemJN flags{};
        m_doc->GetHeizsystemJN(flags);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(flags[i], fall.erwartet[i] == u'1' ? 1 : 0) << i;
        EXPECT_TRUE(messages().records().empty());
    }
}

// A write the store refuses (another program changed the file) changes
// neither the file nor the project in memory; the page keeps the choice and
// writes it at the next chance.
TEST_F(HeizSystemPageTest, ARefusedWriteChangesNeitherDiskNorMemory)
{
    oeffne(benutzerDaten(projekt(u"Wybór", u"101000")), kBibliothek);
    oeffneProjekt(u"Wybór");
    const std::string fremd =
        testing_support::storedText(benutzerDaten(projekt(u"Wybór", u"101000")) + u"[Fremd]\nX=1\n");
    CHeizSystemPage seite(*m_doc);
    CHeizSystemPage andere(*m_doc);
    ui::PropertySheet sheet;
    sheet.addPage(&seite);
    sheet.addPage(&andere);
    ASSERT_TRUE(sheet.create());
    UiDriver(seite.widget()).click(ids::Oel);
    {
        std::ofstream datei(std::filesystem::path(m_files->userDatabasePath().m_str),
                            std::ios::binary | std::ios::trunc);
        datei << fremd;
    }
    messages().answerAllWithDefault();
    ASSERT_TRUE(sheet.setActivePage(1));
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().front().textId, 7011u);
    EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), fremd);
    THeizsystemJN flags{};
    m_doc->GetHeizsystemJN(flags);
    EXPECT_EQ(flags, (THeizsystemJN{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(seite.GetAuswahl(), (THeizsystemJN{1, 1, 1, 0, 0, 0}));
    sheet.pressCancel();
}

// Leaving the page takes the choice into the project at once.
TEST_F(HeizSystemPageTest, LeavingThePageWritesTheChoice)
{
    oeffneProjekt(u"Wybór");
    CHeizSystemPage seite(*m_doc);
    CHeizSystemPage andere(*m_doc);
    ui::PropertySheet sheet;
    sheet.addPage(&seite);
    sheet.addPage(&andere);
    ASSERT_TRUE(sheet.create());
    UiDriver(seite.widget()).click(ids::Oel);
    EXPECT_EQ(aufPlatte(u"Wybór"), u"101000");
    ASSERT_TRUE(sheet.setActivePage(1));
    EXPECT_EQ(aufPlatte(u"Wybór"), u"111000");
    EXPECT_EQ(seite.GetAuswahl(), (THeizsystemJN{1, 1, 1, 0, 0, 0}));
    sheet.pressCancel();
}

// The installer ticks the own system and unticks oil in one visit: after the
// program is started again the page shows that choice, and the running-cost
// page compares the own system (its total, not the dash of a system out of
// the comparison) but not oil.
TEST_F(HeizSystemPageTest, TheOwnSystemTickedInOneVisitOutlastsARestart)
{
    oeffne(benutzerDaten(projekt(u"Wybór", u"111000")), kBibliothek);
    oeffneProjekt(u"Wybór");
    zeige([](UiDriver& d) {
        d.click(ids::ZweitesSystem);
        d.click(ids::Oel);
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(aufPlatte(u"Wybór"), u"101100");

    // A new start reads the data file anew.
    const std::u16string gespeichert = testing_support::textOnDisk(m_files->userDatabasePath().m_str);
    m_doc.reset();
    oeffne(gespeichert, kBibliothek);
    oeffneProjekt(u"Wybór");
    THeizsystemJN flags{};
    m_doc->GetHeizsystemJN(flags);
    EXPECT_EQ(flags, (THeizsystemJN{1, 0, 1, 1, 0, 0}));
    const ModalAnswer antwort([](UiDriver& d) {
        auto* reiter = d.window()->findChild<QTabBar*>();
        ASSERT_NE(reiter, nullptr);
        EXPECT_NE(d.text(1377), QStringLiteral("--")) << "the own system's total";
        EXPECT_EQ(d.text(1373), QStringLiteral("--")) << "oil is out of the comparison";
        reiter->setCurrentIndex(2);
        EXPECT_TRUE(d.isChecked(ids::ZweitesSystem));
        EXPECT_FALSE(d.isChecked(ids::Oel));
        d.click(ui::kIdCancel);
    });
    CHeizkostenVergleichAnzeige anzeige;
    anzeige.daten.projektName = m_doc->GetProjektName();
    anzeige.daten.waermeKWh = 20000;
    ZeigeHeizkostenVergleichSheet(anzeige, *m_doc, nullptr);
    EXPECT_TRUE(antwort.answered());
    EXPECT_EQ(aufPlatte(u"Wybór"), u"101100");
}

// A library project's choice is shown; a click on any box is refused with
// text 4295 and the tick goes back, and neither data file changes, however
// the sheet is left.
TEST_F(HeizSystemPageTest, ALibraryProjectsChoiceIsShownAndAClickIsRefused)
{
    for (const bool mitEscape : {false, true}) {
        SCOPED_TRACE(mitEscape ? "Escape" : "Zamknij");
        oeffneProjekt(kBiboProjekt);
        const std::string benutzer = dateiBytes(m_files->userDatabasePath());
        const std::string bibliothek = dateiBytes(m_files->libraryPath());
        zeige([&](UiDriver& d) {
            const bool gewaehlt[] = {true, true, true, true};
            const int boxen[] = {ids::Waermepumpe, ids::Oel, ids::Gas, ids::ZweitesSystem};
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(boxen[i]);
                EXPECT_EQ(d.isChecked(boxen[i]), gewaehlt[i]);
                messages().answer(platform::msg::AnswerOk);
                d.click(boxen[i]);
                ASSERT_EQ(messages().records().size(), 1u);
                EXPECT_EQ(messages().records().back().textId, 4295u);
                messages().reset();
                EXPECT_EQ(d.isChecked(boxen[i]), gewaehlt[i]) << "the tick went back";
            }
            if (mitEscape)
                d.press(ids::Oel, Qt::Key_Escape);
            else
                d.click(ui::kIdCancel);
        });
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzer);
        EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothek);
        EXPECT_TRUE(messages().records().empty()) << "closing says nothing";
        THeizsystemJN flags{};
        m_doc->GetHeizsystemJN(flags);
        EXPECT_EQ(flags, (THeizsystemJN{1, 1, 1, 1, 0, 0}));
    }
}

// The pages keep what the user does as it happens, so the sheet has nothing
// to confirm or to throw away: of its own buttons only "Zamknij" is there, on
// every page.
TEST_F(HeizSystemPageTest, TheSheetsOnlyButtonIsClose)
{
    oeffneProjekt(u"Wybór");
    zeige([](UiDriver& d) {
        auto* reiter = d.window()->findChild<QTabBar*>();
        ASSERT_NE(reiter, nullptr);
        for (int seite = 0; seite < reiter->count(); ++seite) {
            SCOPED_TRACE(seite);
            reiter->setCurrentIndex(seite);
            EXPECT_FALSE(d.isVisible(ui::kIdOk));
            EXPECT_FALSE(d.isVisible(ui::kIdApply));
            ASSERT_TRUE(d.isVisible(ui::kIdCancel));
            EXPECT_EQ(d.text(ui::kIdCancel), ui::qtext(u"Zamknij"));
        }
        d.click(ui::kIdCancel);
    });
}

// The sheet shows one help button, the page's own, beside its close button
// (the sheet's and the page's carry the same id 57670); the help key opens
// the same topic.
TEST_F(HeizSystemPageTest, HelpOpensTheHeatingSystemsTopicFromTheOneHelpButton)
{
    const testing_support::RecordingHelp hilfeDienst;
    oeffneProjekt(u"Wybór");
    zeige([](UiDriver& d) {
        EXPECT_TRUE(d.isVisible(ui::kIdCancel));
        QWidget* seite = d.window()->findChild<QWidget*>(QStringLiteral("id228"));
        ASSERT_NE(seite, nullptr);
        std::vector<QAbstractButton*> hilfe;
        for (QAbstractButton* knopf : d.window()->findChildren<QAbstractButton*>())
            if (knopf->isVisibleTo(d.window()) && knopf->text().remove(u'&') == ui::qtext(u"Pomoc"))
                hilfe.push_back(knopf);
        ASSERT_EQ(hilfe.size(), 1u);
        EXPECT_TRUE(seite->isAncestorOf(hilfe.front())) << "the page's own";
        UiDriver(seite).click(57670);
        // The help key, wherever the focus is.
        d.press(ids::Oel, Qt::Key_F1);
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(hilfeDienst.topics, (std::vector<std::u16string>{u"heizsysteme", u"heizsysteme"}));
}

// The sheet is never made for a picture: a request with a picture file
// shows nothing and writes no file (the document has its pictures drawn
// without the sheet).
TEST_F(HeizSystemPageTest, APictureRequestShowsNoSheetAndWritesNoFile)
{
    oeffneProjekt(u"Wybór");
    const std::string benutzer = dateiBytes(m_files->userDatabasePath());
    CHeizkostenVergleichAnzeige anzeige;
    anzeige.bild = CKVXString(u"/tmp/vergleich.png");
    anzeige.modus = 1;
    EXPECT_TRUE(ZeigeHeizkostenVergleichSheet(anzeige, *m_doc, nullptr).m_str.empty());
    EXPECT_TRUE(m_fenster.viewHints.empty());
    EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzer);
}

} // namespace

} // namespace HeizSystemPage_test
