// SPDX-License-Identifier: GPL-3.0-or-later
// The tariff page of the application's master-data sheet in the program,
// without an open project: the tariffs command shows the default tariff, the
// new-tariff command asks for a name and shows the new tariff, a saved
// change reaches the user database on disk, and the pages' lists follow the
// tariffs and heat pumps made and deleted.
#include "app/FensterRegister.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "pages/OBTDatenSheet.h"
#include "pages/TarifPage.h"
#include "pages/WP1Page.h"
#include "pages/WP2Page.h"
#include "platform/os/testing/file_bytes.h"
#include "shared/store/testing/data_files.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_140.h"
#include "ui_ids/vorlage_142.h"
#include "ui_ids/vorlage_212.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace TarifStammdaten_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::UiDriver;

class TarifStammdatenTest : public programm_testing::ProgrammTest
{
protected:
    CTarifPage* tarifPage() const { return dynamic_cast<CTarifPage*>(m_app->GetTarifPage()); }
    QDialog* sheetFenster() const { return m_app->GetStammdatenSheet().widget(); }
};

TEST_F(TarifStammdatenTest, TheTariffsCommandShowsTheDefaultTariffWithoutAProject)
{
    ASSERT_NE(tarifPage(), nullptr) << "the program makes the master-data sheet's tariff page";
    ASSERT_TRUE(m_umgebung->GetProjekte().empty());
    ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::StammTarife)).enabled);
    ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammTarife));
    warte();
    ASSERT_NE(sheetFenster(), nullptr);
    EXPECT_TRUE(sheetFenster()->isVisible());
    EXPECT_EQ(m_app->GetStammdatenSheet().activePage(), tarifPage());
    EXPECT_EQ(tarifPage()->GetTarifName().m_str, m_app->GetStdTarif().getNameRef().m_str);
    UiDriver seite(tarifPage()->widget());
    EXPECT_TRUE(seite.isEnabled(vorlage140::Auswahl)) << "the tariffs command lets the user choose";
    EXPECT_FALSE(seite.entries(vorlage140::Auswahl).isEmpty());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(TarifStammdatenTest, TheHeatPumpsCommandShowsBothHeatPumpPagesOnOneHeatPumpWithoutAProject)
{
    auto* auswahl = dynamic_cast<CWP1Page*>(m_app->GetWP1Page());
    auto* leistung = dynamic_cast<CWP2Page*>(m_app->GetWP2Page());
    ASSERT_NE(auswahl, nullptr) << "the program makes the heat-pump selection page";
    ASSERT_NE(leistung, nullptr) << "the program makes the performance-data page";
    ASSERT_TRUE(m_umgebung->GetProjekte().empty());
    ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::StammWPumpen)).enabled);
    ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammWPumpen));
    warte();
    ASSERT_NE(sheetFenster(), nullptr);
    EXPECT_TRUE(sheetFenster()->isVisible());
    EXPECT_EQ(m_app->GetStammdatenSheet().activePage(), leistung);
    EXPECT_FALSE(leistung->GetWPumpenName().m_str.empty());

    // The selection page, once shown, is on the same heat pump.
    ASSERT_TRUE(m_app->GetStammdatenSheet().setActivePage(auswahl));
    EXPECT_EQ(auswahl->GetWPumpenName().m_str, leistung->GetWPumpenName().m_str);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

TEST_F(TarifStammdatenTest, TheNewTariffCommandAsksForTheNameAndShowsTheNewTariff)
{
    ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::NeuerTarif)).enabled);
    messages().answerName(u"Taryfa własna");
    ASSERT_TRUE(m_frame->executeCommand(EBefehl::NeuerTarif));
    warte();
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    ASSERT_NE(sheetFenster(), nullptr);
    EXPECT_TRUE(sheetFenster()->isVisible());
    ASSERT_NE(tarifPage(), nullptr);
    EXPECT_EQ(tarifPage()->GetTarifName().m_str, u"Taryfa własna");
    UiDriver seite(tarifPage()->widget());
    EXPECT_EQ(seite.text(vorlage140::Auswahl), QStringLiteral("Taryfa własna"));

    // A change saved on the page is in the user database on disk (which
    // keeps its sections and keys in lower case).
    seite.type(vorlage140::Preis1, QStringLiteral("0.654"));
    seite.click(ui::kIdOk);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    EXPECT_FALSE(tarifPage()->IstGeaendert());
    const std::u16string aufPlatte =
        testing_support::textOnDisk(std::filesystem::path(m_app->GetDatenDatei().m_str));
    const std::size_t abschnitt = aufPlatte.find(u"[taryfa własna]");
    ASSERT_NE(abschnitt, std::u16string::npos) << platform::toUtf8(aufPlatte);
    const std::size_t wert = aufPlatte.find(u"preis1=0.654000", abschnitt);
    EXPECT_NE(wert, std::u16string::npos);
    EXPECT_LT(wert, aufPlatte.find(u"\n[", abschnitt + 1)) << "in the new tariff's section";
}

// The pages' lists follow the master data the program makes and deletes: a
// new tariff joins the tariff page's list and a deleted one leaves it, a
// deleted heat pump leaves the lists of both heat-pump pages.
TEST_F(TarifStammdatenTest, TheMasterDataPagesListsFollowMadeAndDeletedNames)
{
    auto* auswahl = dynamic_cast<CWP1Page*>(m_app->GetWP1Page());
    auto* leistung = dynamic_cast<CWP2Page*>(m_app->GetWP2Page());
    ASSERT_NE(tarifPage(), nullptr);
    ASSERT_NE(auswahl, nullptr);
    ASSERT_NE(leistung, nullptr);
    ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammTarife));
    warte();
    ASSERT_TRUE(m_app->GetStammdatenSheet().setActivePage(auswahl));
    ASSERT_TRUE(m_app->GetStammdatenSheet().setActivePage(leistung));
    const UiDriver tarife(tarifPage()->widget());
    const UiDriver pumpenAuswahl(auswahl->widget());
    const UiDriver pumpenLeistung(leistung->widget());
    // A new heat pump is shown on both pages, which list it.
    messages().answerName(u"Moja pompa");
    ASSERT_EQ(m_app->OnObjektNeu(1, true).m_str, u"Moja pompa");
    warte();
    ASSERT_TRUE(pumpenAuswahl.entries(vorlage212::Auswahl).contains(QStringLiteral("Moja pompa")));
    ASSERT_TRUE(pumpenLeistung.entries(vorlage142::Auswahl).contains(QStringLiteral("Moja pompa")));

    messages().answerName(u"Taryfa nocna");
    ASSERT_EQ(m_app->AddStammDaten(3, false).m_str, u"Taryfa nocna");
    EXPECT_TRUE(tarife.entries(vorlage140::Auswahl).contains(QStringLiteral("Taryfa nocna")));
    ASSERT_TRUE(m_app->DeleteKomponente(3, CKVXString(u"Taryfa nocna")));
    EXPECT_FALSE(tarife.entries(vorlage140::Auswahl).contains(QStringLiteral("Taryfa nocna")));

    ASSERT_TRUE(m_app->DeleteKomponente(4, CKVXString(u"Moja pompa")));
    EXPECT_FALSE(pumpenAuswahl.entries(vorlage212::Auswahl).contains(QStringLiteral("Moja pompa")));
    EXPECT_FALSE(pumpenLeistung.entries(vorlage142::Auswahl).contains(QStringLiteral("Moja pompa")));
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

// A new tariff the store cannot write (another program changed the user
// database behind its back) is reported, made nowhere and listed nowhere.
TEST_F(TarifStammdatenTest, ANewTariffThatCannotBeWrittenIsNeitherMadeNorListed)
{
    ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammTarife));
    warte();
    const UiDriver tarife(tarifPage()->widget());
    const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
    {
        std::ofstream fremd(datei, std::ios::binary | std::ios::app);
        fremd << "x";
    }
    const std::string aufPlatte = testing_support::dateiBytes(datei);
    messages().reset();
    messages().answerName(u"Taryfa nocna");
    messages().answerAllWithDefault();
    EXPECT_EQ(m_app->AddStammDaten(3, false).m_str, u"");
    EXPECT_FALSE(messages().records().empty()) << "the failed write is reported";
    EXPECT_EQ(testing_support::dateiBytes(datei), aufPlatte);
    EXPECT_FALSE(tarife.entries(vorlage140::Auswahl).contains(QStringLiteral("Taryfa nocna")));
    CKVXStringArray tarifNamen;
    m_app->GetTarifListe(tarifNamen, 0);
    for (const std::u16string& name : tarifNamen.items())
        EXPECT_NE(name, u"Taryfa nocna") << "the store is back as it was";
}

// The wizard's tariff step is the tariff page in wizard mode, loaded with the
// tariff and the project the document hands it.
TEST_F(TarifStammdatenTest, TheWizardsTariffStepIsTheTariffPage)
{
    const CFensterRegister& programm = CFensterRegister::Programm();
    ASSERT_TRUE(programm.HatSeite(EDatenSeite::Tarif));
    const std::unique_ptr<COBTDatenPage> seite = programm.ErzeugeSeite(EDatenSeite::Tarif, true);
    ASSERT_NE(dynamic_cast<CTarifPage*>(seite.get()), nullptr);
    EXPECT_EQ(seite->GetPageTyp(), kPageTarif);
    EXPECT_EQ(seite->m_bWizard, 1);
    EXPECT_EQ(seite->templateId(), CTarifPage::kVorlage);
    const CKVXString tarif = m_app->GetStdTarif().getNameRef();
    programm.InitialisiereSeite(EDatenSeite::Tarif, *seite, {tarif, CKVXString(u"Projekt")});
    EXPECT_EQ(dynamic_cast<CTarifPage&>(*seite).GetTarifName().m_str, tarif.m_str);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

} // namespace

} // namespace TarifStammdaten_test
