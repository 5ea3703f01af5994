// SPDX-License-Identifier: GPL-3.0-or-later
// A new user of the running program enters a heat pump from a maker's data
// sheet: the one heat pump that may be changed (text 4147) is offered on the
// master-data pages of a fresh user database, takes the sheet's figures and
// performance rows, and then stands in the program's list, where a project
// takes it.
#include "app/testing/programm_testing.h"

#include "document/OrbentaDoc.h"
#include "model/WPumpe2.h"
#include "pages/WP1Page.h"
#include "pages/WP2Page.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "ui/grid_control.h"
#include "ui/name_lists.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_142.h"
#include "ui_ids/vorlage_152.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace EigeneWPumpe_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::UiDriver;
namespace msg = platform::msg;

using EigeneWPumpeTest = programm_testing::ProgrammTest;

bool ImProgramm(COrbentaApp& app, const CKVXString& name)
{
    CKVXStringArray namen;
    app.GetWPumpenListe(namen, 1);
    return NameEnthalten(namen, name);
}

TEST_F(EigeneWPumpeTest, ANewUserEntersAHeatPumpFromADataSheetAndAProjectTakesIt)
{
    const CKVXString eigene(4147, nullptr);
    const QString eigeneText = QString::fromStdU16String(eigene.m_str);
    ASSERT_EQ(eigene.m_str, u"Moja pompa ciepła");
    ASSERT_FALSE(ImProgramm(*m_app, eigene)) << "a new user database holds no heat pump of its own";

    m_app->StammWPumpeBearbeiten(1);
    warte();
    auto* wp2 = dynamic_cast<CWP2Page*>(m_app->GetWP2Page());
    auto* wp1 = dynamic_cast<CWP1Page*>(m_app->GetWP1Page());
    ASSERT_NE(wp2, nullptr);
    ASSERT_NE(wp1, nullptr);
    ASSERT_NE(wp2->widget(), nullptr);
    UiDriver seite(wp2->widget());

    // The list offers the heat pump to enter, and no record that is none.
    const QStringList angeboten = seite.entries(vorlage142::Auswahl);
    EXPECT_TRUE(angeboten.contains(eigeneText));
    for (const QString& name : angeboten) {
        EXPECT_FALSE(name.contains(QStringLiteral("_VDI4650"), Qt::CaseInsensitive)) << name.toStdString();
        EXPECT_FALSE(name.startsWith(QStringLiteral("demo_heat_pump"), Qt::CaseInsensitive))
            << name.toStdString();
    }
    EXPECT_LT(angeboten.indexOf(QStringLiteral("SW 5 (bib)")),
              angeboten.indexOf(QStringLiteral("SW 10 (bib)")));

    seite.choose(vorlage142::Auswahl, eigeneText);
    warte();
    EXPECT_EQ(wp2->GetWPumpenName().m_str, eigene.m_str);
    EXPECT_EQ(wp1->GetWPumpenName().m_str, eigene.m_str) << "both pages show it";
    ASSERT_TRUE(seite.isVisible(ui::kIdOk)) << "it may be changed";

    // The sheet's figures: an air/water unit with a fan of 70 W.
    seite.choose(vorlage142::Typ, 1);
    seite.type(vorlage142::LeistungSP, QStringLiteral("70"));
    seite.click(ui::kIdOk);
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());

    // Its performance rows at A-7, A2 and A7: heating output and electric
    // input at 35 °C and at 55 °C.
    messages().answer(msg::AnswerOk);
    wp2->OnTabelleAendern();
    messages().reset();
    programm_testing::TippeDatenblattZeilen(*wp2);
    EXPECT_TRUE(wp2->OnTabelleSpeichern());
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());

    // The program's list holds it now, with its figures.
    ASSERT_TRUE(ImProgramm(*m_app, eigene));
    CWPumpe2 gespeichert;
    CKVXdatenProvider::get().fill(gespeichert, eigene);
    EXPECT_EQ(gespeichert.get(idMedienTyp).GetIntVal(), 1);
    EXPECT_EQ(gespeichert.get(idLeistungSP).GetUIntVal(), 70u);
    float heizKW = 0.0f;
    gespeichert.LeistungOhneKorr(1, 2.0f, 35.0f, heizKW, -1.0f, 0.0f);
    EXPECT_NEAR(heizKW, 7.4f, 1e-4f);

    // A project of the user with an outdoor-air source takes it from its view.
    m_app->SchliesseStammdaten();
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"pompą powietrzną"), u"Dom Kowalskich");
    QApplication::processEvents();
    UiDriver ansicht(projekt.fenster()->widget());
    ASSERT_TRUE(ansicht.entries(vorlage152::WPumpe).contains(eigeneText));
    messages().reset();
    messages().answerAllWithDefault();
    ansicht.choose(vorlage152::WPumpe, eigeneText);
    warte();
    EXPECT_EQ(projekt.GetDocument().GetWPumpe().GetName().m_str, eigene.m_str)
        << platform::toUtf8(alleMeldungen());
}

// The master-data sheet opened from a project shows the project's heat pump,
// and its caption names that heat pump, not the list's first one that the
// page held before it followed the project.
TEST_F(EigeneWPumpeTest, TheMasterDataCaptionNamesTheHeatPumpShown)
{
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Nowak");
    QApplication::processEvents();
    const CKVXString wpumpe = projekt.GetDocument().GetWPumpe().GetName();
    messages().reset();
    messages().answerAllWithDefault();
    m_app->StammWPumpeBearbeiten(1);
    warte();
    auto* wp2 = dynamic_cast<CWP2Page*>(m_app->GetWP2Page());
    ASSERT_NE(wp2, nullptr);
    ASSERT_NE(wp2->widget(), nullptr);
    UiDriver seite(wp2->widget());
    ASSERT_NE(seite.entries(vorlage142::Auswahl).indexOf(QString::fromStdU16String(wpumpe.m_str)), 0)
        << "the project's heat pump is the list's first: the case shows nothing";
    EXPECT_EQ(wp2->GetWPumpenName().m_str, wpumpe.m_str);
    const QString titel = wp2->widget()->window()->windowTitle();
    EXPECT_TRUE(
        titel.endsWith(QStringLiteral(" - ") + ui::shownName(QString::fromStdU16String(wpumpe.m_str))))
        << titel.toStdString();
    m_app->SchliesseStammdaten();
}

} // namespace

} // namespace EigeneWPumpe_test
