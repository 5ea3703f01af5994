// SPDX-License-Identifier: GPL-3.0-or-later
// The window menu ("Okno") of the running program lists the open projects
// beneath its commands; choosing one brings its window to the front.
#include "app/testing/programm_testing.h"

#include "core/Befehle.h"
#include "ui/menu_resource.h"
#include "ui/qt_text.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

namespace FensterMenu_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;

class FensterMenuTest : public programm_testing::ProgrammTest
{
protected:
    // The window menu opened with a click on its title in the menu bar; null
    // when the bar has no such menu or it did not open.
    QMenu* KlickeFensterMenu()
    {
        for (QAction* oben : m_frame->menuBar()->actions()) {
            if (!oben->menu() || oben->text() != ui::tableText(4549))
                continue;
            QTest::mouseClick(m_frame->menuBar(), Qt::LeftButton, {},
                              m_frame->menuBar()->actionGeometry(oben).center());
            QApplication::processEvents();
            return oben->menu()->isVisible() ? oben->menu() : nullptr;
        }
        return nullptr;
    }

    // The items of the open menu below its commands: "-" for the separator,
    // "[x] " before the checked one.
    static std::vector<std::string> Liste(const QMenu* menu)
    {
        std::vector<std::string> eintraege;
        for (const QAction* eintrag : menu->actions()) {
            if (ui::commandIdOf(eintrag) != 0)
                continue;
            if (eintrag->isSeparator())
                eintraege.emplace_back("-");
            else
                eintraege.push_back((eintrag->isChecked() ? "[x] " : "") + eintrag->text().toStdString());
        }
        return eintraege;
    }

    // The menu's item of a window of the title at the place.
    static QString Eintrag(int nummer, const QString& titel)
    {
        QString text = titel;
        return QStringLiteral("&%1 ").arg(nummer) + text.replace(QLatin1Char('&'), QLatin1String("&&"));
    }
    static std::string Zeile(int nummer, const QString& titel, bool aktiv = false)
    {
        return (aktiv ? "[x] " : "") + Eintrag(nummer, titel).toStdString();
    }
};

TEST_F(FensterMenuTest, ListsTheThreeOpenProjectsAndBringsTheOneBehindToTheFront)
{
    // The library's two projects, then a new one of the user's own.
    ASSERT_GE(projekte().GetSize(), 2) << platform::toUtf8(alleMeldungen());
    messages().answerAllWithDefault();
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(i), 0), nullptr) << platform::toUtf8(alleMeldungen());
    warte();
    messages().reset();
    messages().answerName(u"Dom & garaż Nowaków");
    messages().answerAllWithDefault();
    ASSERT_TRUE(DateiNeuWizardAbgebrochen([this] { m_app->OnFileNew(); }));
    messages().reset();
    const auto& offen = m_umgebung->GetProjekte();
    ASSERT_EQ(offen.size(), 3u);
    QStringList titel;
    for (const auto& projekt : offen)
        titel << ui::qtext(projekt->GetDocument().GetProjektName());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(titel[i].isEmpty());
        EXPECT_EQ(offen[i]->fenster()->windowTitle(), titel[i]);
    }
    EXPECT_EQ(titel[2], QStringLiteral("Dom & garaż Nowaków"));
    ASSERT_EQ(m_frame->mdiArea()->activeSubWindow(), offen[2]->fenster());

    QMenu* menu = KlickeFensterMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Liste(menu), (std::vector<std::string>{"-", Zeile(1, titel[0]), Zeile(2, titel[1]),
                                                     Zeile(3, titel[2], true)}));

    // The first project, behind the other two, chosen with a click.
    QAction* erstes = nullptr;
    for (QAction* eintrag : menu->actions())
        if (eintrag->text() == Eintrag(1, titel[0]))
            erstes = eintrag;
    ASSERT_NE(erstes, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(erstes).center());
    warte();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(m_frame->mdiArea()->activeSubWindow(), offen[0]->fenster());
    EXPECT_EQ(m_frame->mdiArea()->subWindowList(QMdiArea::StackingOrder).back(), offen[0]->fenster());
    EXPECT_EQ(CProjektFenster::Von(m_frame->activeDocument()), offen[0].get());
    // The program's commands now reach the first project: its name is the
    // active document's.
    EXPECT_EQ(m_frame->GetAktivesDokument().GetProjektName().m_str,
              offen[0]->GetDocument().GetProjektName().m_str);

    menu = KlickeFensterMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Liste(menu), (std::vector<std::string>{"-", Zeile(1, titel[0], true), Zeile(2, titel[1]),
                                                     Zeile(3, titel[2])}));
    menu->hide();
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
}

} // namespace

} // namespace FensterMenu_test
