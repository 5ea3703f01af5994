// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/testing/programm_testing.h"

#include "app/BefehlsTabelle.h"
#include "app/Hilfe.h"
#include "app/KonfigDatei.h"
#include "app/ProjektFenster.h"
#include "app/ZuletztGeoeffnet.h"
#include "core/Befehle.h"
#include "platform/os/files.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "ui/menu_resource.h"
#include "ui/modal.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_133.h"
#include "ui_ids/vorlage_151.h"
#include "ui_ids/vorlage_168.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OrbentaAppBefehle_test {
namespace {

namespace {

using programm_testing::alleMeldungen;
using programm_testing::meldungMitText;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

class BefehleTest : public programm_testing::ProgrammTest
{
protected:
    std::vector<std::u16string> offeneProjekte() const
    {
        std::vector<std::u16string> namen;
        for (QMdiSubWindow* fenster : m_frame->mdiArea()->subWindowList())
            namen.push_back(fenster->windowTitle().toStdU16String());
        return namen;
    }

    // Runs File-Open and answers the chooser with the project at the row.
    void oeffneImWaehler(int zeile)
    {
        messages().answerAllWithDefault();
        const ModalAnswer antwort([zeile](UiDriver& d) {
            d.choose(vorlage151::Projekte, zeile);
            d.click(ui::kIdOk);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiOeffnen));
        EXPECT_TRUE(antwort.answered());
        warte();
    }

    std::vector<std::u16string> zuletzt() const
    {
        std::vector<std::u16string> namen;
        for (const CKVXString& e : m_app->GetZuletztGeoeffnet())
            namen.push_back(e.m_str);
        return namen;
    }

    // The File menu in force with its recent-project entries as it shows.
    QMenu* dateiMenu() const
    {
        for (QAction* oben : m_frame->menuBar()->actions())
            if (QMenu* menu = oben->menu())
                for (QAction* a : menu->actions())
                    if (ui::commandIdOf(a) == BefehlsId(EBefehl::Zuletzt1))
                        return menu;
        return nullptr;
    }

    // The recent-project entries of the File menu, as it is about to show.
    std::vector<QAction*> zuletztAktionen() const
    {
        QMenu* menu = dateiMenu();
        if (!menu)
            return {};
        emit menu->aboutToShow();
        std::vector<QAction*> aktionen;
        for (QAction* a : menu->actions()) {
            const int befehl = ui::commandIdOf(a);
            if (befehl >= BefehlsId(EBefehl::Zuletzt1) && befehl <= BefehlsId(EBefehl::Zuletzt4) &&
                a->isEnabled())
                aktionen.push_back(a);
        }
        return aktionen;
    }

    std::vector<QString> zuletztImMenu() const
    {
        std::vector<QString> texte;
        for (QAction* a : zuletztAktionen())
            texte.push_back(a->text());
        return texte;
    }

    // The entries as the menu shows them: the mnemonics' "&" gone, "&&" an "&".
    std::vector<QString> gezeigtImMenu() const
    {
        std::vector<QString> texte;
        for (QAction* a : zuletztAktionen())
            texte.push_back(a->iconText());
        return texte;
    }

    QAction* zuletztImMenuAktion(std::size_t stelle) const
    {
        const std::vector<QAction*> aktionen = zuletztAktionen();
        return stelle < aktionen.size() ? aktionen[stelle] : nullptr;
    }
};

TEST_F(BefehleTest, FileOpenOpensTheChosenProjectOnceAndActivatesItWhenOpenAgain)
{
    const CKVXStringArray alle = projekte();
    ASSERT_GE(alle.GetSize(), 2);
    oeffneImWaehler(0);
    oeffneImWaehler(1);
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 2u) << platform::toUtf8(alleMeldungen());
    QMdiSubWindow* erstes = m_umgebung->GetProjekte().front()->fenster();
    EXPECT_NE(m_frame->mdiArea()->activeSubWindow(), erstes);
    erstes->showMinimized();

    // The first project again: its window comes back to the front, restored;
    // no second document.
    oeffneImWaehler(0);
    EXPECT_EQ(m_umgebung->GetProjekte().size(), 2u);
    EXPECT_EQ(m_frame->mdiArea()->activeSubWindow(), erstes);
    EXPECT_FALSE(erstes->isMinimized());
    EXPECT_EQ(QString::fromStdU16String(m_app->GetAktuellerProjektName().m_str), erstes->windowTitle());
    EXPECT_TRUE(m_app->IstProjektOffen());
}

TEST_F(BefehleTest, OpenDocumentFileTakesTheNameAfterTheLastSeparatorAndOpensOnlyAKnownProject)
{
    const CKVXStringArray alle = projekte();
    ASSERT_GE(alle.GetSize(), 1);
    const std::u16string name = alle.GetAt(0).m_str;
    std::u16string andereSchreibung = name;
    for (char16_t& c : andereSchreibung)
        c = (c >= u'a' && c <= u'z')   ? static_cast<char16_t>(c - 32)
            : (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32)
                                       : c;

    struct Zeile
    {
        const char* name;
        std::u16string pfad;
        bool oeffnet;
    };
    const Zeile zeilen[] = {
        {"the plain name", name, true},
        {"a folder with slashes in front", u"/home/jemand/Muldrex/" + name, true},
        {"a folder with backslashes in front", u"C:\\Programme\\Muldrex\\" + name, true},
        {"a name the database lacks", u"Kein solches Projekt 4711", false},
        {"the name in other letter case", andereSchreibung, false},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        messages().reset();
        messages().answerAllWithDefault();
        COrbentaDoc* dokument = m_app->OpenDocumentFile(CKVXString(std::u16string_view(zeile.pfad)));
        warte();
        EXPECT_EQ(dokument != nullptr, zeile.oeffnet) << platform::toUtf8(alleMeldungen());
        if (zeile.oeffnet) {
            for (unsigned int text : {3275u, 3584u, 4298u})
                EXPECT_FALSE(meldungMitText(text)) << platform::toUtf8(alleMeldungen());
            EXPECT_EQ(dokument->GetProjektName().m_str, name);
            // Opened once, whatever way it was named.
            EXPECT_EQ(offeneProjekte(), std::vector<std::u16string>{name});
        } else if (andereSchreibung != name || zeile.pfad != andereSchreibung) {
            // The name and the data file are named, nothing else is said.
            ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
            const std::u16string& text = messages().records()[0].text;
            EXPECT_NE(text.find(zeile.pfad), std::u16string::npos) << platform::toUtf8(text);
            EXPECT_NE(text.find(m_app->GetDatenDatei().m_str), std::u16string::npos)
                << platform::toUtf8(text);
            EXPECT_EQ(offeneProjekte(), std::vector<std::u16string>{name});
        }
    }
}

TEST_F(BefehleTest, RecentProjectsAreKeptInTheConfigurationFileAndShownInTheFileMenu)
{
    const CKVXStringArray alle = projekte();
    ASSERT_GE(alle.GetSize(), 2);
    const std::u16string a = alle.GetAt(0).m_str;
    const std::u16string b = alle.GetAt(1).m_str;

    // Nothing yet: the entry keeps its own text and is disabled.
    EXPECT_TRUE(zuletztImMenu().empty());
    EXPECT_FALSE(m_frame->router().state(BefehlsId(EBefehl::Zuletzt1)).enabled);

    messages().answerAllWithDefault();
    ASSERT_NE(m_app->OeffneProjekt(CKVXString(std::u16string_view(a)), 0), nullptr);
    ASSERT_NE(m_app->OeffneProjekt(CKVXString(std::u16string_view(b)), 0), nullptr);
    // Opened again: it moves to the front, with no second entry.
    m_app->AddToRecentFileList(CKVXString(std::u16string_view(a)));
    warte();
    EXPECT_EQ(zuletzt(), (std::vector<std::u16string>{a, b}));
    EXPECT_EQ(zuletztImMenu(),
              (std::vector<QString>{QStringLiteral("&1 %1").arg(QString::fromStdU16String(a)),
                                    QStringLiteral("&2 %1").arg(QString::fromStdU16String(b))}));

    // The configuration file holds them as the earlier editions did.
    CKonfigDatei konfig;
    konfig.Oeffne(m_ordner.konfiguration / "muldrex.cfg");
    EXPECT_EQ(konfig.GetString(CZuletztGeoeffnet::kAbschnitt, u"File1", CKVXString()).m_str, a);
    EXPECT_EQ(konfig.GetString(CZuletztGeoeffnet::kAbschnitt, u"File2", CKVXString()).m_str, b);

    // The second entry of the menu opens its project: both windows closed
    // first, it comes back from the list and to its front.
    messages().reset();
    messages().answerAllWithDefault();
    for (const auto& p : m_umgebung->GetProjekte())
        p->fenster()->close();
    warte();
    ASSERT_TRUE(m_umgebung->GetProjekte().empty());
    EXPECT_TRUE(m_frame->executeCommand(BefehlsId(EBefehl::Zuletzt1) + 1));
    warte();
    EXPECT_EQ(offeneProjekte(), std::vector<std::u16string>{b}) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(zuletzt(), (std::vector<std::u16string>{b, a}));
}

// The list holds the four projects opened last, newest first: a project
// opened again moves to the front, whether its entry holds a path as the
// earlier editions wrote it or not, and the oldest of the others goes.
TEST_F(BefehleTest, TheRecentListHoldsTheFourProjectsOpenedLastNewestFirst)
{
    for (const char16_t* projekt : {u"/alt/A", u"B", u"Przykład (bib)", u"C"})
        m_app->AddToRecentFileList(CKVXString(projekt));
    ASSERT_EQ(zuletzt(), (std::vector<std::u16string>{u"C", u"Przykład (bib)", u"B", u"/alt/A"}));

    m_app->AddToRecentFileList(CKVXString(u"A"));
    EXPECT_EQ(zuletzt(), (std::vector<std::u16string>{u"A", u"C", u"Przykład (bib)", u"B"}));
    m_app->AddToRecentFileList(CKVXString(u"D"));
    EXPECT_EQ(zuletzt(), (std::vector<std::u16string>{u"D", u"A", u"C", u"Przykład (bib)"}));
    // The newest again: nothing changes.
    m_app->AddToRecentFileList(CKVXString(u"D"));
    EXPECT_EQ(zuletzt(), (std::vector<std::u16string>{u"D", u"A", u"C", u"Przykład (bib)"}));

    // A second program reads the same list from the configuration file.
    CKonfigDatei konfig;
    ASSERT_TRUE(konfig.Oeffne(m_ordner.konfiguration / "muldrex.cfg"));
    CZuletztGeoeffnet ausDatei(&konfig);
    std::vector<std::u16string> namen;
    for (const CKVXString& e : ausDatei.GetEintraege())
        namen.push_back(e.m_str);
    EXPECT_EQ(namen, (std::vector<std::u16string>{u"D", u"A", u"C", u"Przykład (bib)"}));
}

TEST_F(BefehleTest, ARecentProjectDeletedSinceIsNamedAndNothingOpens)
{
    // The entry of a project opened in an earlier run.
    m_app->AddToRecentFileList(CKVXString(u"/alt/Geloeschtes Projekt"));
    ASSERT_EQ(zuletztImMenu().size(), 1u);
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::Zuletzt1));
    warte();
    EXPECT_TRUE(offeneProjekte().empty());
    ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
    EXPECT_NE(messages().records()[0].text.find(u"Geloeschtes Projekt"), std::u16string::npos);
    EXPECT_NE(messages().records()[0].text.find(m_app->GetDatenDatei().m_str), std::u16string::npos);
    // The entry leaves the list.
    EXPECT_TRUE(zuletzt().empty());
}

// A name with a "/" is refused by File-New with the character named; an
// entry of the recent list with one (a project named so before) keeps its
// whole name in the list, the menu and the message of a failed open.
TEST_F(BefehleTest, ANameWithASlashIsRefusedAndTheRecentListKeepsNamesWhole)
{
    messages().answerName(u"Dom/Garaż");
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiNeu));
    warte();
    EXPECT_TRUE(offeneProjekte().empty());
    EXPECT_TRUE(zuletzt().empty());
    ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
    EXPECT_NE(messages().records()[0].text.find(u"„/”"), std::u16string::npos)
        << platform::toUtf8(messages().records()[0].text);
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, static_cast<TOrbentaListID>(0), 1, nullptr, 0);
    EXPECT_FALSE(NameEnthalten(namen, CKVXString(u"Dom/Garaż")));
    EXPECT_FALSE(NameEnthalten(namen, CKVXString(u"Garaż")));

    messages().reset();
    m_app->AddToRecentFileList(CKVXString(u"Dom/Garaż"));
    warte();
    EXPECT_EQ(zuletzt(), std::vector<std::u16string>{u"Dom/Garaż"});
    EXPECT_EQ(zuletztImMenu(), std::vector<QString>{QString::fromUtf8("&1 Dom/Garaż")});
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::Zuletzt1));
    warte();
    ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
    EXPECT_NE(messages().records()[0].text.find(u"„Dom/Garaż”"), std::u16string::npos)
        << platform::toUtf8(messages().records()[0].text);
}

// A configuration file whose recent list holds what an odd editor or an
// earlier edition may leave there: an entry that names no project, one
// project under two entries, and a name with "&". At the next start the menu
// shows each project once, names as typed, and its entries open them.
TEST_F(BefehleTest, TheRecentListOfTheConfigurationFileShowsEachProjectOnceAndNamesAsTyped)
{
    const std::u16string bibliothek = projekte().GetAt(0).m_str;
    const std::u16string garten = u"Dom & Ogród";
    KopieDerBibliothek(bibliothek, garten.c_str());
    const std::filesystem::path datei = m_ordner.konfiguration / "muldrex.cfg";
    const std::u16string mitPfad = u"/home/jan/Muldrex/" + bibliothek;
    TearDown();
    {
        CKonfigDatei konfig;
        ASSERT_TRUE(konfig.Oeffne(datei));
        const std::u16string eintraege[] = {u"/", mitPfad, bibliothek, garten};
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(konfig.WriteString(CZuletztGeoeffnet::kAbschnitt,
                                           u"File" + std::u16string(1, u'1' + i),
                                           CKVXString(std::u16string_view(eintraege[i]))));
    }
    SetUp();
    ASSERT_FALSE(HasFatalFailure());

    // What the menu shows: each project once, under the newest entry; the
    // "&" typed, no mnemonic of its own.
    const QString b = QString::fromStdU16String(bibliothek);
    EXPECT_EQ(zuletztImMenu(),
              (std::vector<QString>{QStringLiteral("&1 ") + b, QString::fromUtf8("&2 Dom && Ogród")}));
    EXPECT_EQ(gezeigtImMenu(),
              (std::vector<QString>{QStringLiteral("1 ") + b, QString::fromUtf8("2 Dom & Ogród")}));
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());

    // Its second entry opens the project named with "&", which goes to the
    // front; the configuration file then holds the list as it shows.
    messages().answerAllWithDefault();
    QAction* zweiter = zuletztImMenuAktion(1);
    ASSERT_NE(zweiter, nullptr);
    zweiter->trigger();
    warte();
    EXPECT_EQ(offeneProjekte(), std::vector<std::u16string>{garten}) << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(zuletzt(), (std::vector<std::u16string>{garten, mitPfad}));
    EXPECT_EQ(gezeigtImMenu(),
              (std::vector<QString>{QString::fromUtf8("1 Dom & Ogród"), QStringLiteral("2 ") + b}));
    CKonfigDatei gespeichert;
    ASSERT_TRUE(gespeichert.Oeffne(datei));
    const CKVXString leer;
    std::vector<std::u16string> inDatei;
    for (const char16_t* key : {u"File1", u"File2", u"File3", u"File4"})
        inDatei.push_back(gespeichert.GetString(CZuletztGeoeffnet::kAbschnitt, key, leer).m_str);
    EXPECT_EQ(inDatei, (std::vector<std::u16string>{garten, mitPfad, u"", u""}));
}

// Notes every command that runs and hands it on to the command table.
class Mitschrift : public ui::CommandTarget
{
public:
    explicit Mitschrift(ui::CommandTarget& tabelle) : m_tabelle(tabelle) {}
    bool handles(int commandId) const override { return m_tabelle.handles(commandId); }
    void execute(int commandId) override
    {
        gelaufen.push_back(commandId);
        m_tabelle.execute(commandId);
    }
    bool updateState(int commandId, ui::CommandState& state) override
    {
        return m_tabelle.updateState(commandId, state);
    }
    std::vector<int> gelaufen;

private:
    ui::CommandTarget& m_tabelle;
};

TEST_F(BefehleTest, FileNewAsksTheNameAndOpensTheNewProjectInItsWindowAndInTheWizard)
{
    Mitschrift mitschrift(m_befehle);
    m_frame->setApplication(&mitschrift);
    messages().answerName(u"Neues Testprojekt");
    messages().answerAllWithDefault();
    bool befehl = false;
    // The wizard starts on the new project once its window is open.
    EXPECT_TRUE(DateiNeuWizardAbgebrochen([&] { befehl = m_frame->executeCommand(EBefehl::DateiNeu); }));
    EXPECT_TRUE(befehl);
    // The wizard's command is the project window's: the application runs File-New only.
    EXPECT_EQ(mitschrift.gelaufen, std::vector<int>{BefehlsId(EBefehl::DateiNeu)});
    m_frame->setApplication(&m_befehle);
    EXPECT_EQ(messages().namePrompts().size(), 1u);
    EXPECT_EQ(offeneProjekte(), std::vector<std::u16string>{u"Neues Testprojekt"})
        << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(QString::fromStdU16String(m_app->GetAktuellerProjektName().m_str), u"Neues Testprojekt");
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());

    // A cancelled name dialog opens nothing.
    messages().reset();
    messages().answerName(std::nullopt);
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiNeu));
    warte();
    EXPECT_EQ(offeneProjekte().size(), 1u);
}

// File-New's wizard comes on the new project, active in its window, first
// with the house page; File-New has written the project by then. Cancelling
// the wizard leaves the project open with its own pages and the data file as
// File-New wrote it.
TEST_F(BefehleTest, FileNewStartsTheWizardOnTheNewProjectAndCancellingItKeepsTheProjectAsWritten)
{
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    const std::optional<std::string> leer = platform::readWholeFile(datei);
    messages().answerName(u"Dom Nowaków");
    messages().answerAllWithDefault();
    std::optional<std::string> geschrieben;
    CProjektFenster* imWizard = nullptr;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            imWizard = CProjektFenster::Von(m_frame->activeDocument());
            ASSERT_NE(imWizard, nullptr);
            EXPECT_EQ(imWizard->GetDocument().GetProjektName().m_str, u"Dom Nowaków");
            ASSERT_NE(imWizard->wizard(), nullptr);
            ASSERT_EQ(d.window(), imWizard->wizard()->widget());
            EXPECT_EQ(imWizard->wizard()->activePage(), imWizard->seite(EDatenSeite::Haus));
            EXPECT_TRUE(imWizard->GetDocument().IstDimensionierungAktiv());
            geschrieben = platform::readWholeFile(datei);
            imWizard->wizard()->cancelButton()->click();
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiNeu));
        warte();
        EXPECT_TRUE(antwort.answered()) << "File-New opened no wizard";
    }
    ASSERT_NE(imWizard, nullptr);
    ASSERT_TRUE(geschrieben.has_value());
    EXPECT_NE(geschrieben, leer) << "the new project was not written before the wizard";
    EXPECT_EQ(platform::readWholeFile(datei), geschrieben) << "the cancelled wizard changed the data file";
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(offeneProjekte(), std::vector<std::u16string>{u"Dom Nowaków"});
    CProjektFenster* projekt = CProjektFenster::Von(m_frame->activeDocument());
    ASSERT_EQ(projekt, imWizard) << "the project of the wizard is no longer the open one";
    EXPECT_EQ(projekt->wizard(), nullptr);
    EXPECT_FALSE(projekt->GetDocument().IstDimensionierungAktiv());
    EXPECT_NE(projekt->seite(EDatenSeite::Haus), nullptr) << "the project's own pages are not back";
    EXPECT_EQ(projekt->seite(EDatenSeite::Dim), nullptr);
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, static_cast<TOrbentaListID>(0), 1, nullptr, 0);
    EXPECT_TRUE(NameEnthalten(namen, CKVXString(u"Dom Nowaków")));
}

// A new project whose heat source cannot take its name (a heat source of the
// user holds it already) cannot open: File-New then leaves the data file and
// the store as they were, no project is listed without its window, and the
// saves after it are written at once. Once the name is free the same project
// is made whole.
TEST_F(BefehleTest, AFileNewWhoseProjectCannotOpenChangesNothingAndHoldsNothingBack)
{
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    CKVXdatenProvider::get().addToListe(lidWQuellen, CKVXString(u"Dom Nowy_WQX"));
    const std::optional<std::string> vorher = platform::readWholeFile(datei);
    ASSERT_TRUE(vorher.has_value());

    messages().answerName(u"Dom Nowy");
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiNeu));
    warte();
    EXPECT_TRUE(offeneProjekte().empty());
    // The heat source's name is said to be taken.
    ASSERT_FALSE(messages().records().empty());
    EXPECT_NE(messages().records().front().text.find(u"'Dom Nowy_WQX'"), std::u16string::npos)
        << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(platform::readWholeFile(datei), vorher) << "the failed File-New changed the data file";
    EXPECT_EQ(testing_support::valueOnDisk(datei, u"Projekte", u"projekt1"), u"<missing>");
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, lidProjekte, 0, nullptr, 0);
    EXPECT_FALSE(NameEnthalten(namen, CKVXString(u"Dom Nowy"))) << "the store keeps the failed project";
    CKVXdatenProvider::get().getListe(namen, lidHaeuser, 0, nullptr, 0);
    EXPECT_FALSE(NameEnthalten(namen, CKVXString(u"Dom Nowy_HausX")));

    // A later save reaches the disk at once.
    IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"Firma"), CKVXString(u"Instal-Pol"), 1);
    EXPECT_EQ(testing_support::valueOnDisk(datei, u"Allgemein", u"Firma"), u"Instal-Pol");

    // The heat source's name free again, the project is made whole.
    IGlobal::DeleteValueInSection(CKVXString(u"Dom Nowy_WQX"), CKVXString(u"WQuellen"), 1);
    messages().reset();
    messages().answerName(u"Dom Nowy");
    messages().answerAllWithDefault();
    EXPECT_TRUE(DateiNeuWizardAbgebrochen([&] { m_frame->executeCommand(EBefehl::DateiNeu); }));
    EXPECT_EQ(offeneProjekte(), std::vector<std::u16string>{u"Dom Nowy"})
        << platform::toUtf8(alleMeldungen());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(testing_support::valueOnDisk(datei, u"Projekte", u"projekt1"), u"Dom Nowy");
    EXPECT_EQ(testing_support::valueOnDisk(datei, u"Dom Nowy", u"Haus"), u"Dom Nowy_HausX");
    EXPECT_EQ(testing_support::valueOnDisk(datei, u"Dom Nowy", u"WQuelle"), u"Dom Nowy_WQX");
    EXPECT_EQ(testing_support::valueOnDisk(datei, u"Häuser", u"haus1"), u"Dom Nowy_HausX");
}

// A project that an earlier version listed under the name of the list of
// tariffs (the user has no tariffs of his own): whichever way it is opened,
// the user is asked to rename it, and nothing reaches that section. Declined,
// nothing opens and the data file stays as it was, the project chooser's look
// at the project included; renamed, the project opens under its new name, in
// the recent projects too, and the user still has no tariff.
TEST_F(BefehleTest, AProjectUnderAReservedNameOpensOnlyRenamedAndWritesNothingIntoThatSection)
{
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    CKVXdatenProvider::get().addToListe(lidProjekte, CKVXString(u"Tarife"));
    const std::optional<std::string> vorher = platform::readWholeFile(datei);
    const auto eigeneTarife = [] {
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, lidTarife, 0, nullptr, 0);
        return namen.GetSize();
    };
    ASSERT_EQ(eigeneTarife(), 0);

    struct Weg
    {
        const char* name;
        std::function<void()> oeffne;
    };
    const Weg wege[] = {
        {"by its name", [this] { EXPECT_EQ(m_app->OpenDocumentFile(CKVXString(u"Tarife")), nullptr); }},
        {"in the project chooser",
         [this] {
             const ModalAnswer antwort([](UiDriver& d) {
                 d.choose(vorlage151::Projekte, QStringLiteral("Tarife"));
                 d.click(ui::kIdOk);
             });
             EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiOeffnen));
             EXPECT_TRUE(antwort.answered());
         }},
    };
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        messages().reset();
        messages().answer(platform::msg::AnswerNo);
        weg.oeffne();
        warte();
        EXPECT_TRUE(offeneProjekte().empty());
        ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
        EXPECT_EQ(messages().records()[0].textId, 7971u);
        EXPECT_NE(messages().records()[0].text.find(u"„Tarife”"), std::u16string::npos);
        EXPECT_EQ(platform::readWholeFile(datei), vorher) << "the declined project changed the data file";
        EXPECT_EQ(eigeneTarife(), 0);
    }

    // Renamed from the recent projects, whose entry takes the new name.
    m_app->AddToRecentFileList(CKVXString(u"Tarife"));
    messages().reset();
    messages().answer(platform::msg::AnswerYes);
    messages().answerName(u"Dom Taryfowy");
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::Zuletzt1));
    warte();
    CProjektFenster* projekt = CProjektFenster::Von(m_frame->activeDocument());
    ASSERT_NE(projekt, nullptr) << platform::toUtf8(alleMeldungen());
    COrbentaDoc* dokument = &projekt->GetDocument();
    EXPECT_EQ(dokument->GetProjektName().m_str, u"Dom Taryfowy");
    EXPECT_EQ(offeneProjekte(), std::vector<std::u16string>{u"Dom Taryfowy"});
    EXPECT_EQ(zuletzt(), std::vector<std::u16string>{u"Dom Taryfowy"});
    EXPECT_EQ(eigeneTarife(), 0);
    EXPECT_EQ(testing_support::sectionOnDisk(datei, u"Tarife"), u"");
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, lidProjekte, 0, nullptr, 0);
    EXPECT_EQ(namen.items(), std::vector<std::u16string>{u"Dom Taryfowy"});
    CKVXString haus;
    dokument->GetProjektString(idHaus, haus);
    EXPECT_EQ(haus.m_str, u"Dom Taryfowy_HausX");
}

// The housekeeping dialogs open from their commands without a project; the
// backup and the deletion of components are refused while a project is open
// (message 3378), the installer's data and the about box are not.
TEST_F(BefehleTest, TheHousekeepingCommandsOpenTheirDialogs)
{
    const struct
    {
        const char* name;
        EBefehl befehl;
        unsigned int titel;
        bool mitProjekt;
    } zeilen[] = {
        {"installer data", EBefehl::BenutzerDaten, 3085, true},
        {"backup", EBefehl::DatenSicherung, 4815, false},
        {"deletion of components", EBefehl::KomponentenLoeschen, 4586, false},
        {"about", EBefehl::ProgrammInfo, 4225, true},
    };
    for (const bool projektOffen : {false, true}) {
        if (projektOffen) {
            messages().answerAllWithDefault();
            ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
            warte();
        }
        for (const auto& zeile : zeilen) {
            SCOPED_TRACE(std::string(zeile.name) + (projektOffen ? " with a project" : " without a project"));
            messages().reset();
            ASSERT_NE(BefehlsTabelle::Finde(zeile.befehl), nullptr);
            EXPECT_TRUE(m_frame->router().state(BefehlsId(zeile.befehl)).enabled);
            QString titel;
            const bool oeffnet = !projektOffen || zeile.mitProjekt;
            if (!oeffnet)
                messages().answer(platform::msg::AnswerOk);
            {
                const ui::ScopedModalDriver fahrer([&](QDialog& d) {
                    titel = d.windowTitle();
                    // The installer's data is left with Cancel, the others with their close button.
                    ui::findControl<QAbstractButton>(&d, zeile.befehl == EBefehl::BenutzerDaten ? 2 : 1)
                        ->click();
                });
                EXPECT_TRUE(m_frame->executeCommand(zeile.befehl));
            }
            if (oeffnet) {
                EXPECT_EQ(titel, QString::fromStdU16String(CKVXString(zeile.titel, nullptr).m_str));
                EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
            } else {
                EXPECT_TRUE(titel.isEmpty()) << "the dialog opened with a project open";
                ASSERT_EQ(messages().records().size(), 1u);
                EXPECT_EQ(messages().records().front().textId, 3378u);
            }
        }
    }
}

// A restore through the backup command: the program reads the restored
// database at once, so that nothing it writes afterwards goes over it, and
// then ends without further questions.
TEST_F(BefehleTest, ARestoreMakesTheProgramReadTheRestoredDatabaseAndEnd)
{
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"Firma"), CKVXString(u"Przed"), 1);
    testing_support::TempDir ordner;
    std::filesystem::copy_file(datei, ordner.path() / datei.filename());
    IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"Firma"), CKVXString(u"Po"), 1);
    const std::optional<std::string> kopie = platform::readWholeFile(ordner.path() / datei.filename());
    int beendet = 0;
    m_app->GetBefehle().beenden = [&beendet] { ++beendet; };
    messages().reset();
    messages().answerFolder(ordner.path().u16string());
    messages().answer(platform::msg::AnswerYes);
    messages().answer(platform::msg::AnswerOk);
    {
        const ui::ScopedModalDriver fahrer([](QDialog& d) {
            ui::findControl<QAbstractButton>(&d, vorlage168::Durchsuchen)->click();
            ui::findControl<QAbstractButton>(&d, vorlage168::Wiederherstellen)->click();
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::DatenSicherung));
    }
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(platform::readWholeFile(datei), kopie);
    CKVXString firma;
    IGlobal::ReadIniString(CKVXString(u"Allgemein"), CKVXString(u"Firma"), firma, CKVXString());
    EXPECT_EQ(firma.m_str, u"Przed") << "the program still holds the replaced database";
    // A later write goes into the restored database.
    IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"BenTel"), CKVXString(u"123"), 1);
    CKVXString ort;
    IGlobal::ReadIniString(CKVXString(u"Allgemein"), CKVXString(u"Firma"), ort, CKVXString());
    EXPECT_EQ(ort.m_str, u"Przed");
    EXPECT_FALSE(messages().hasUnusedAnswers()) << platform::toUtf8(alleMeldungen());
}

// The place editors of the master-data menu open, with and without a
// project, in their mode: climate places (EBefehl::Klimaorte) and ground-temperature
// places (EBefehl::Bodentemperaturen); the weather places (EBefehl::Wetterdaten) have an editor of their own.
TEST_F(BefehleTest, ThePlaceEditorCommandsOpenTheEditorInTheirMode)
{
    const struct
    {
        const char* name;
        EBefehl befehl;
        unsigned int titel;
        bool normTemperatur;
    } zeilen[] = {
        {"climate places", EBefehl::Klimaorte, 4487, true},
        {"ground temperatures", EBefehl::Bodentemperaturen, 3215, false},
        {"weather places", EBefehl::Wetterdaten, 4907, false},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        ASSERT_NE(BefehlsTabelle::Finde(zeile.befehl), nullptr);
        EXPECT_TRUE(m_frame->router().state(BefehlsId(zeile.befehl)).enabled);
        QString titel;
        bool norm = !zeile.normTemperatur;
        bool gezeigt = false;
        {
            const ui::ScopedModalDriver fahrer([&](QDialog& d) {
                gezeigt = true;
                titel = d.windowTitle();
                const QWidget* nat = ui::findControl(&d, vorlage133::NAT);
                norm = nat && nat->isVisibleTo(&d);
                ui::findControl<QAbstractButton>(&d, ui::kIdCancel)->click();
            });
            EXPECT_TRUE(m_frame->executeCommand(zeile.befehl));
        }
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(titel, QString::fromStdU16String(CKVXString(zeile.titel, nullptr).m_str));
        EXPECT_EQ(norm, zeile.normTemperatur);
    }
}

// The soil-type editor of the master-data menu opens with and without a
// project; with one it shows the type of the project's first soil layer.
TEST_F(BefehleTest, TheSoilTypeCommandOpensTheSoilTypeEditor)
{
    ASSERT_NE(BefehlsTabelle::Finde(EBefehl::Bodenarten), nullptr);
    for (const bool mitProjekt : {false, true}) {
        SCOPED_TRACE(mitProjekt ? "with a project" : "without a project");
        if (mitProjekt) {
            messages().answerAllWithDefault();
            ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
            warte();
            messages().reset();
        }
        EXPECT_TRUE(m_frame->router().state(BefehlsId(EBefehl::Bodenarten)).enabled);
        QString titel;
        bool gezeigt = false;
        {
            const ui::ScopedModalDriver fahrer([&](QDialog& d) {
                gezeigt = true;
                titel = d.windowTitle();
                ui::findControl<QAbstractButton>(&d, ui::kIdCancel)->click();
            });
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::Bodenarten));
        }
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(titel, QString::fromStdU16String(CKVXString(4572, nullptr).m_str));
    }
}

TEST_F(BefehleTest, TheManualIsOpenedByTheDesktopAndEachFailureNamesItsCause)
{
    const std::filesystem::path handbuch = m_dir.path() / "programm" / "manual.pdf";
    std::vector<std::filesystem::path> geoeffnet;
    platform::StartResult antwort = platform::StartResult::Started;
    m_app->GetBefehle().oeffneMitDesktop = [&](const std::filesystem::path& p) {
        geoeffnet.push_back(p);
        return antwort;
    };
    struct Zeile
    {
        const char* name;
        bool vorhanden;
        platform::StartResult antwort;
        unsigned int text; // 0: no message
    };
    const Zeile zeilen[] = {
        {"opened", true, platform::StartResult::Started, 0},
        {"no manual in the program folder", false, platform::StartResult::Started, 3159},
        {"the desktop finds no program", true, platform::StartResult::NotFound, 3159},
        {"the desktop's program cannot run", true, platform::StartResult::NotExecutable, 3158},
        {"the desktop fails", true, platform::StartResult::Failed, 3161},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        std::filesystem::remove(handbuch);
        if (zeile.vorhanden)
            m_dir.write("programm/manual.pdf", "%PDF-1.4\n");
        messages().reset();
        messages().answerAllWithDefault();
        geoeffnet.clear();
        antwort = zeile.antwort;
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Handbuch));
        EXPECT_EQ(geoeffnet, zeile.vorhanden ? std::vector<std::filesystem::path>{handbuch}
                                             : std::vector<std::filesystem::path>{});
        if (zeile.text == 0) {
            EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
            continue;
        }
        ASSERT_EQ(messages().records().size(), 1u);
        CKVXString erwartet;
        erwartet.Format(zeile.text, CKVXString(std::u16string_view(handbuch.u16string())));
        EXPECT_EQ(messages().records()[0].text, erwartet.m_str);
    }
}

TEST_F(BefehleTest, HelpOpensTheStartPageAtItsIndexAndAMissingHelpFolderIsNamed)
{
    const std::filesystem::path ordner = m_dir.path() / "programm" / "muldrexpol" / "html";
    std::vector<std::string> geoeffnet;
    m_app->GetBefehle().oeffneMitDesktop = [&](const std::string& ziel) {
        geoeffnet.push_back(ziel);
        return platform::StartResult::Started;
    };
    for (int befehl : {BefehlsId(EBefehl::HilfeSuchen), BefehlsId(EBefehl::Hilfe)}) {
        SCOPED_TRACE(befehl);
        std::filesystem::remove_all(m_dir.path() / "programm" / "muldrexpol");
        geoeffnet.clear();
        messages().reset();
        messages().answerAllWithDefault();

        // Missing: a message naming the folder, nothing opened.
        EXPECT_TRUE(m_frame->executeCommand(befehl));
        EXPECT_TRUE(geoeffnet.empty());
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_NE(messages().records()[0].text.find(ordner.u16string()), std::u16string::npos);

        // The folder of pages: the start page at its index.
        messages().reset();
        std::filesystem::create_directories(ordner);
        m_dir.write("programm/muldrexpol/html/inhalt.htm", "<html></html>");
        EXPECT_TRUE(m_frame->executeCommand(befehl));
        EXPECT_EQ(geoeffnet, std::vector<std::string>{HilfeZiel({ordner / "inhalt.htm", "indeks"})});
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    }

    // A dialog's topic opens its own page at its anchor.
    geoeffnet.clear();
    m_dir.write("programm/muldrexpol/html/kontakt.htm", "<html></html>");
    m_app->ZeigeHilfeThema(CKVXString(u"kontakt"), 0, 0);
    EXPECT_EQ(geoeffnet, std::vector<std::string>{HilfeZiel({ordner / "kontakt.htm", "kontakt"})});
}

TEST_F(BefehleTest, WithoutAProjectTheActiveDocumentIsRefusedWithItsMessage)
{
    EXPECT_FALSE(m_app->IstProjektOffen());
    EXPECT_TRUE(messages().records().empty());
    EXPECT_THROW(m_app->GetAktuellesDokument(true), platform::UserException);
    EXPECT_TRUE(messages().records().empty());
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_app->GetAktuellerProjektName().m_str.empty());
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3091u);
}

} // namespace

namespace {

// A user database and a library without any project: File-Open says so and
// shows no chooser.
TEST(DateiOeffnenOhneProjekte, TellsThatThereIsNoProjectAndShowsNoChooser)
{
    testing_support::SharedLibrary bibliothek;
    testing_support::DataFiles dateien(u"", u"");
    testing_support::TempDir dir;
    CStartOrdner ordner;
    ordner.programm = platform::programFolder();
    ordner.konfiguration = dir.path() / "config";
    ordner.datenStandard = dir.path() / "data";
    COrbentaApp app(ordner);
    int dialoge = 0;
    const ui::ScopedModalDriver treiber([&dialoge](QDialog& dialog) {
        ++dialoge;
        dialog.reject();
    });
    messages().reset();
    messages().answerAllWithDefault();
    app.OnFileOpen();
    EXPECT_EQ(dialoge, 0);
    ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(messages().records()[0].textId, 3278u);
}

} // namespace

} // namespace
} // namespace OrbentaAppBefehle_test
