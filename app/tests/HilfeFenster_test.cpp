// SPDX-License-Identifier: GPL-3.0-or-later
// Help from the program's windows: the main window's help commands and the
// help buttons and key of each window reach their topic's page, as the build
// wrote it into the program folder.
#include "app/tests/programm_testing.h"

#include "app/Hilfe.h"
#include "app/ProjektFenster.h"
#include "core/Befehle.h"
#include "ui/modal.h"
#include "ui/testing/ui_driver.h"

#include <QKeySequence>
#include <QMdiSubWindow>
#include <QShortcut>

#include <string>
#include <vector>

namespace HilfeFenster_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

constexpr int kHilfeKnopf = 57670;
constexpr int kAbbrechen = 2;
constexpr int kOk = 1;
constexpr int kProjektListe = 1098;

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
            d.click(kHilfeKnopf);
            d.press(kProjektListe, Qt::Key_F1);
            d.click(kAbbrechen);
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
            d.choose(kProjektListe, 0);
            d.click(kOk);
        });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiOeffnen));
        EXPECT_TRUE(antwort.answered());
    }
    warte();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u) << platform::toUtf8(alleMeldungen());
    m_geoeffnet.clear();
    UiDriver ansicht(m_umgebung->GetProjekte().front()->fenster()->widget());
    ansicht.click(kHilfeKnopf);
    ansicht.press(kHilfeKnopf, Qt::Key_F1);
    const std::string ziel = zielVon(u"projektinfo");
    EXPECT_EQ(m_geoeffnet, (std::vector<std::string>{ziel, ziel}));
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

} // namespace

} // namespace HilfeFenster_test
