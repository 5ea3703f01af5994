// SPDX-License-Identifier: GPL-3.0-or-later
// Help from the program's windows: the main window's help commands and the
// help buttons and key of each window reach their topic's page, as the build
// wrote it into the program folder.
#include "app/testing/programm_testing.h"

#include "app/Hilfe.h"
#include "app/ProjektFenster.h"
#include "core/Befehle.h"
#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"
#include "ui/modal.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_151.h"
#include "ui_ids/vorlage_179.h"
#include "ui_ids/vorlage_180.h"
#include "ui_ids/vorlage_181.h"
#include "ui_ids/vorlage_182.h"
#include "ui_ids/vorlage_217.h"

#include <QKeySequence>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>

#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace HilfeFenster_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

class HilfeFensterTest : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        programm_testing::ProgrammTest::SetUp();
        // The pages of the program folder, opened by a desktop that notes
        // what it was asked.
        m_app->GetBefehle().dokumentOrdner = platform::programFolder();
        m_app->GetBefehle().oeffneMitDesktop = [this](const std::string& ziel) {
            m_geoeffnet.push_back(ziel);
            return platform::StartResult::Started;
        };
        messages().answerAllWithDefault();
    }

    // What the desktop is asked for the topic: its page in the program folder,
    // which must exist.
    static std::string zielVon(std::u16string_view thema, unsigned int befehl = 0)
    {
        const CHilfeSeite seite = HilfeSeite(platform::programFolder(), thema, befehl);
        EXPECT_TRUE(std::filesystem::is_regular_file(seite.datei)) << seite.datei;
        return HilfeZiel(seite);
    }

    std::vector<std::string> m_geoeffnet;
};

TEST_F(HilfeFensterTest, TheMainWindowsHelpCommandsOpenTheStartPageAtItsIndex)
{
    for (const int befehl :
         {BefehlsId(EBefehl::Hilfe), BefehlsId(EBefehl::HilfeSuchen), BefehlsId(EBefehl::KontextHilfe)}) {
        SCOPED_TRACE(befehl);
        m_geoeffnet.clear();
        EXPECT_TRUE(m_frame->router().state(befehl).enabled);
        EXPECT_TRUE(m_frame->executeCommand(befehl));
        EXPECT_EQ(m_geoeffnet, std::vector<std::string>{zielVon(u"inhalt", kHilfeIndex)});
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(HilfeFensterTest, TheHelpKeysOfTheMainWindowOpenTheStartPage)
{
    for (const char* taste : {"F1", "Shift+F1"}) {
        SCOPED_TRACE(taste);
        m_geoeffnet.clear();
        QShortcut* gefunden = nullptr;
        for (QShortcut* s : m_frame->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(QString::fromLatin1(taste)))
                gefunden = s;
        ASSERT_NE(gefunden, nullptr);
        emit gefunden->activated();
        EXPECT_EQ(m_geoeffnet, std::vector<std::string>{zielVon(u"inhalt", kHilfeIndex)});
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(HilfeFensterTest, TheManualCommandOpensTheBuiltManual)
{
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::Handbuch));
    const std::filesystem::path handbuch = platform::programFolder() / CKVXString(5688, nullptr).m_str;
    EXPECT_EQ(m_geoeffnet, std::vector<std::string>{handbuch.string()});
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(HilfeFensterTest, TheProjectChoosersHelpButtonAndKeyOpenItsTopic)
{
    {
        const ModalAnswer antwort([](UiDriver& d) {
            d.click(ui::kIdHelp);
            d.press(vorlage151::Projekte, Qt::Key_F1);
            d.click(ui::kIdCancel);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiOeffnen));
        EXPECT_TRUE(antwort.answered());
    }
    const std::string ziel = zielVon(u"prjopen");
    EXPECT_EQ(m_geoeffnet, (std::vector<std::string>{ziel, ziel}));
    EXPECT_TRUE(m_umgebung->GetProjekte().empty());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(HilfeFensterTest, TheProjectViewsHelpButtonAndKeyOpenItsTopic)
{
    {
        const ModalAnswer antwort([](UiDriver& d) {
            d.choose(vorlage151::Projekte, 0);
            d.click(ui::kIdOk);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiOeffnen));
        EXPECT_TRUE(antwort.answered());
    }
    warte();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u) << platform::toUtf8(alleMeldungen());
    m_geoeffnet.clear();
    UiDriver ansicht(m_umgebung->GetProjekte().front()->fenster()->widget());
    ansicht.click(ui::kIdHelp);
    ansicht.press(ui::kIdHelp, Qt::Key_F1);
    const std::string ziel = zielVon(u"projektinfo");
    EXPECT_EQ(m_geoeffnet, (std::vector<std::string>{ziel, ziel}));
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

// Each page of the options sheet opens its own topic, by the sheet's Help
// button and by the help key in a field of the page (on the colour page,
// which has no field, on the page itself).
TEST_F(HilfeFensterTest, EveryOptionsPageOpensItsTopicByTheHelpButtonAndTheHelpKey)
{
    const struct
    {
        const char* name;
        // 0: the page itself.
        int feld;
        std::u16string thema;
    } seiten[] = {
        {"general", vorlage179::BerechnungsProgramm, u"opts1"},
        {"places and tariff", vorlage180::Klimaort, u"opts2"},
        {"reports", vorlage181::Vorlagen, u"opts3"},
        {"running costs", vorlage182::WartungWP, u"opts4"},
        {"investment costs", vorlage217::KostenWP, u"opts7"},
        {"colours", 0, u"opts5"},
    };
    std::vector<std::vector<std::string>> geoeffnet;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            auto* reiter = d.window()->findChild<QTabBar*>();
            auto* stapel = d.window()->findChild<QStackedWidget*>();
            ASSERT_NE(reiter, nullptr);
            ASSERT_NE(stapel, nullptr);
            ASSERT_EQ(reiter->count(), static_cast<int>(std::size(seiten)));
            for (int i = 0; i < reiter->count(); ++i) {
                SCOPED_TRACE(seiten[i].name);
                reiter->setCurrentIndex(i);
                m_geoeffnet.clear();
                d.click(ui::kIdHelp);
                UiDriver(stapel->currentWidget()).press(seiten[i].feld, Qt::Key_F1);
                geoeffnet.push_back(m_geoeffnet);
            }
            d.click(ui::kIdCancel);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Optionen));
        EXPECT_TRUE(antwort.answered());
    }
    ASSERT_EQ(geoeffnet.size(), std::size(seiten));
    for (std::size_t i = 0; i < std::size(seiten); ++i) {
        SCOPED_TRACE(seiten[i].name);
        const std::string ziel = zielVon(seiten[i].thema);
        EXPECT_EQ(geoeffnet[i], (std::vector<std::string>{ziel, ziel}));
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

// The topic of each data page, by the type by which its sheet finds it.
const std::map<int, std::u16string>& SeitenThemen()
{
    static const std::map<int, std::u16string> themen = {
        {kPageProjekt, u"datenprj"}, {kPageHaus, u"datenhaus"}, {kPageWW, u"datenwawa"},
        {kPageSolar, u"datensol"},   {kPagePv, u"datenpv"},     {kPageWQ1, u"datenwq1"},
        {kPageWQ2, u"datenwq2"},     {kPageTarif, u"datentrf"}, {kPageWP1, u"datenwp2"},
        {kPageWP2, u"datenwp"},      {kPageDim, u"datendim"},
    };
    return themen;
}

// Every data page of a project's data sheet, of the master-data sheet and of
// the dimensioning wizard opens its own topic: by its own help button and the
// help key on the sheets where the page carries its buttons, by the help key
// and the sheet's Help button in the wizard, and by the sheet's help
// (OnHelp) on each.
TEST_F(HilfeFensterTest, EveryDataPageOpensItsTopicByItsButtonTheHelpKeyAndTheSheetsHelp)
{
    std::set<int> gesehen;
    // Asks the active page's help in each way the sheet offers and checks
    // that each opened the page's topic.
    const auto frage = [&](COBTDatenSheet& sheet, bool wizard) {
        auto* seite = dynamic_cast<COBTDatenPage*>(sheet.activePage());
        ASSERT_NE(seite, nullptr);
        const auto thema = SeitenThemen().find(seite->GetPageTyp());
        ASSERT_NE(thema, SeitenThemen().end()) << "a page of type " << seite->GetPageTyp();
        SCOPED_TRACE(platform::toUtf8(thema->second));
        gesehen.insert(thema->first);
        m_geoeffnet.clear();
        UiDriver s(seite->widget());
        if (wizard) {
            // The page's own buttons are hidden in the wizard: the sheet has its Help.
            EXPECT_FALSE(s.isVisible(ui::kIdHelp));
            ASSERT_TRUE(sheet.helpButton()->isVisible());
            sheet.helpButton()->click();
        } else {
            s.click(ui::kIdHelp);
        }
        s.press(ui::kIdHelp, Qt::Key_F1);
        EXPECT_TRUE(sheet.OnHelp());
        const std::string ziel = zielVon(thema->second);
        EXPECT_EQ(m_geoeffnet, (std::vector<std::string>(3, ziel)));
    };

    // The project's data sheet, with its solar plant's and its photovoltaic
    // pages: each page in turn.
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Pomocy");
    messages().reset();
    messages().answerAllWithDefault();
    for (const EBefehl befehl :
         {EBefehl::ProjektDaten, EBefehl::HausDaten, EBefehl::WarmwasserDaten, EBefehl::SolarDaten,
          EBefehl::PvDaten, EBefehl::WQMedium, EBefehl::WQAbsorber}) {
        SCOPED_TRACE(BefehlsId(befehl));
        ASSERT_TRUE(m_frame->executeCommand(befehl));
        warte();
        ASSERT_NE(projekt.sheet(), nullptr);
        frage(*projekt.sheet(), false);
    }
    projekt.sheet()->OnClose();
    warte();

    // The master-data sheet: each of its pages.
    ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammWPumpen));
    warte();
    COBTDatenSheet& stamm = m_app->GetStammdatenSheet();
    for (int i = 0; i < stamm.pageCount(); ++i) {
        ASSERT_TRUE(stamm.setActivePage(i));
        frage(stamm, false);
    }
    stamm.OnClose();
    warte();

    // The dimensioning wizard, step by step to its last page.
    bool lief = false;
    {
        const ModalAnswer antwort([&](UiDriver&) {
            lief = true;
            COBTDatenSheet* wizard = projekt.wizard();
            ASSERT_NE(wizard, nullptr);
            for (int schritt = 0; schritt < 8; ++schritt) {
                frage(*wizard, true);
                if (wizard->activeIndex() + 1 == wizard->pageCount() || !wizard->pressNext())
                    break;
            }
            EXPECT_EQ(wizard->activeIndex() + 1, wizard->pageCount()) << platform::toUtf8(alleMeldungen());
            wizard->cancelButton()->click();
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Dimensionieren));
        warte();
    }
    EXPECT_TRUE(lief) << "no wizard: " << platform::toUtf8(alleMeldungen());

    std::set<int> alle;
    for (const auto& [typ, thema] : SeitenThemen())
        alle.insert(typ);
    EXPECT_EQ(gesehen, alle) << "each data page was asked";
}

} // namespace

} // namespace HilfeFenster_test
