// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BefehlsTabelle.h"
#include "app/DokumentUmgebung.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/OrbentaAppBefehle.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "pages/WQ1Page.h"

#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/dialog_template.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_147.h"
#include "ui_ids/vorlage_151.h"
#include "ui_ids/vorlage_152.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace ProjektFenster_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The program started in fresh temporary folders over the shipped library,
// with its main window shown; what opening a project says is answered with
// the default.
class ProjektFensterTest : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        messages().answerAllWithDefault();
    }

    // Runs File-Open and answers the chooser with its first project.
    QString oeffneErstesProjekt()
    {
        QString gewaehlt;
        {
            const ModalAnswer antwort([&gewaehlt](UiDriver& d) {
                EXPECT_EQ(d.templateId(), 151u);
                const QStringList projekte = d.entries(vorlage151::Projekte);
                ASSERT_FALSE(projekte.isEmpty());
                d.choose(vorlage151::Projekte, 0);
                gewaehlt = d.text(vorlage151::Projekte);
                d.click(ui::kIdOk);
            });
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiOeffnen));
            EXPECT_TRUE(antwort.answered());
        }
        QApplication::processEvents();
        return gewaehlt;
    }
};

TEST_F(ProjektFensterTest, FileOpenOpensTheChosenProjectWhoseYearlyEvaluationRunsThroughTheDocument)
{
    EXPECT_EQ(m_frame->activeDocument(), nullptr);
    const QString gewaehlt = oeffneErstesProjekt();

    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
    CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
    EXPECT_EQ(m_frame->activeDocument(), &projekt.befehle());
    EXPECT_EQ(m_frame->currentMenuId(), CMainFrame::kMenuProjekt);
    EXPECT_EQ(QString::fromStdU16String(projekt.GetDocument().GetProjektName().m_str), gewaehlt);
    ASSERT_NE(projekt.fenster(), nullptr);
    EXPECT_EQ(m_frame->mdiArea()->currentSubWindow(), projekt.fenster());

    // The yearly evaluation: the document's command, routed to it first.
    EXPECT_FALSE(projekt.GetDocument().GetAuswertManager().IstAusgewertet(0));
    messages().reset();
    messages().answerAllWithDefault();
    {
        const testing_support::ModalAnswer antwort([](testing_support::UiDriver& d) { d.click(ui::kIdOk); });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::JahresErgebnisse));
        EXPECT_TRUE(antwort.answered());
    }
    EXPECT_TRUE(projekt.GetDocument().GetAuswertManager().IstAusgewertet(0))
        << platform::toUtf8(alleMeldungen());

    // Saved data changed: the evaluation is outdated again.
    m_umgebung->DatenGeaendert();
    EXPECT_FALSE(projekt.GetDocument().GetAuswertManager().IstAusgewertet(0));

    // Closing the window closes the project and leaves the no-project menus.
    projekt.fenster()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(m_umgebung->GetProjekte().empty());
    EXPECT_EQ(m_frame->activeDocument(), nullptr);
    EXPECT_EQ(m_frame->currentMenuId(), CMainFrame::kMenuOhneProjekt);
    EXPECT_TRUE(m_frame->mdiArea()->subWindowList().isEmpty());
}

TEST_F(ProjektFensterTest, TheViewFollowsTheDocumentsUpdateHintsAndOpenWindowsCloseWithTheProgram)
{
    oeffneErstesProjekt();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
    CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
    const auto* anzahl = ui::findControl<QComboBox>(projekt.fenster(), vorlage152::Anzahl);
    ASSERT_NE(anzahl, nullptr);
    unsigned int vorher = 0;
    projekt.GetDocument().GetProjektWert(idAnzahlWP, vorher);
    const unsigned int neu = vorher == 2 ? 3 : 2;

    // The unit count changes in the project held in memory (a library
    // project is never written) and the document sends its hint: the view
    // shows the new count (entries from one unit up).
    projekt.GetDocument().GetProjekt().set(idAnzahlWP, CKVXVariant(neu), 0);
    EXPECT_NE(anzahl->currentIndex(), static_cast<int>(neu) - 1);
    projekt.UpdateAllViews(35);
    EXPECT_EQ(anzahl->currentIndex(), static_cast<int>(neu) - 1);

    // The plug-ins' answers are those of the loaded plug-in.
    EXPECT_TRUE(m_umgebung->Plugins().PvVerfuegbar());
    // The window is still open when the program's objects go (TearDown).
}

// The project menu: the copy opens under its new name, closing the project
// asks its document and closes its window, and its commands are enabled,
// the report's among them (the project is complete and the report plug-in
// is loaded).
TEST_F(ProjektFensterTest, TheProjectMenuCopiesAndClosesAndEnablesItsCommands)
{
    oeffneErstesProjekt();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
    for (const int befehl : {BefehlsId(EBefehl::ProjektKopieren), BefehlsId(EBefehl::ProjektAnsicht),
                             BefehlsId(EBefehl::ProjektSchliessen), BefehlsId(EBefehl::JahresErgebnisse),
                             BefehlsId(EBefehl::HausErgebnisse), BefehlsId(EBefehl::QuellenErgebnisse),
                             BefehlsId(EBefehl::DatenBearbeiten), BefehlsId(EBefehl::ProjektDaten),
                             BefehlsId(EBefehl::Dimensionieren), BefehlsId(EBefehl::ReportErstellen)})
        EXPECT_TRUE(m_frame->router().state(befehl).enabled) << befehl;
    // The view's buttons follow its pages: project, house, hot water, the
    // heat source's medium, and the tariff and heat-pump pages of the master
    // data; and help.
    UiDriver ansicht(m_umgebung->GetProjekte().front()->fenster()->widget());
    for (const int knopf : {BefehlsId(EBefehl::ProjektDaten), BefehlsId(EBefehl::HausDaten),
                            BefehlsId(EBefehl::WarmwasserDaten), BefehlsId(EBefehl::WQMedium), 1330, 1331})
        EXPECT_TRUE(ansicht.isEnabled(knopf)) << knopf;
    EXPECT_TRUE(ansicht.isEnabled(ui::kIdHelp));

    messages().reset();
    messages().answerName(u"Kopia projektu");
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::ProjektKopieren));
    QApplication::processEvents();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 2u) << platform::toUtf8(alleMeldungen());
    // The name was asked once; nothing else had to be said.
    EXPECT_EQ(messages().namePrompts().size(), 1u);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
    CProjektFenster& kopie = *m_umgebung->GetProjekte().back();
    EXPECT_EQ(kopie.GetDocument().GetProjektName().m_str, u"Kopia projektu");
    EXPECT_EQ(m_frame->activeDocument(), &kopie.befehle());

    // The first project's window to the front again.
    CProjektFenster& erstes = *m_umgebung->GetProjekte().front();
    m_frame->mdiArea()->setActiveSubWindow(erstes.fenster());
    EXPECT_EQ(m_frame->activeDocument(), &erstes.befehle());

    // Closing the copy through its menu command.
    m_frame->mdiArea()->setActiveSubWindow(kopie.fenster());
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::ProjektSchliessen));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
    EXPECT_EQ(m_umgebung->GetProjekte().front()->GetDocument().GetProjektName().m_str,
              erstes.GetDocument().GetProjektName().m_str);
}

// A soil type created elsewhere reaches the first source's medium page: its
// four layer lists offer the name at once; before the page has a window
// there is nothing to add to (its lists are filled when it is made).
TEST_F(ProjektFensterTest, ANewSoilTypeIsOfferedOnTheFirstSourcesMediumPage)
{
    oeffneErstesProjekt();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
    CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
    auto* page = dynamic_cast<CWQ1Page*>(projekt.seite(EDatenSeite::WQ1));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->widget(), nullptr);
    const CKVXString name(u"Glina testowa");
    projekt.GetDocument().NeuerNameInWQ1Page(name);

    projekt.GetDocument().OnEditDatenPage(kPageWQ1);
    ASSERT_NE(page->widget(), nullptr);
    const QString text = QString::fromStdU16String(name.m_str);
    for (const ui::ControlId<QComboBox> liste :
         {vorlage147::Boden1, vorlage147::Boden2, vorlage147::Boden3, vorlage147::Boden4})
        EXPECT_EQ(page->control(liste)->findText(text), -1) << liste;
    projekt.GetDocument().NeuerNameInWQ1Page(name);
    for (const ui::ControlId<QComboBox> liste :
         {vorlage147::Boden1, vorlage147::Boden2, vorlage147::Boden3, vorlage147::Boden4})
        EXPECT_NE(page->control(liste)->findText(text), -1) << liste;
    EXPECT_FALSE(page->IstGeaendert()) << "offering a name changes nothing the page holds";
}

TEST_F(ProjektFensterTest, CancellingTheChooserOpensNothing)
{
    {
        const ModalAnswer antwort([](UiDriver& d) { d.click(2); });
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiOeffnen));
    }
    EXPECT_TRUE(m_umgebung->GetProjekte().empty());
    EXPECT_EQ(m_frame->activeDocument(), nullptr);
}

TEST_F(ProjektFensterTest, WithoutAProjectTheYearlyEvaluationIsDisabled)
{
    EXPECT_FALSE(m_frame->executeCommand(EBefehl::JahresErgebnisse));
}

} // namespace

} // namespace ProjektFenster_test
