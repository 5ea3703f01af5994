// SPDX-License-Identifier: GPL-3.0-or-later
// A walk over every way a user can give a command: each menu entry, each
// accelerator key, each button of the dialog bar and of the project view,
// without a project and with one. Each one that is enabled is triggered and
// must do something the user sees: a window, a message, a question, or a
// change of the windows.
#include "app/ProjektFenster.h"
#include "app/ZuletztGeoeffnet.h"
#include "app/tests/programm_testing.h"
#include "ui/menu_resource.h"
#include "ui/modal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QShortcut>
#include <QStatusBar>

#include <functional>
#include <string>
#include <vector>

namespace BefehlsRundgang_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;

// What the user can see of the program.
struct Bild
{
    std::size_t meldungen = 0;
    std::size_t namensFragen = 0;
    // The file choices asked of the user (the report to show).
    std::size_t dateiFragen = 0;
    int dialoge = 0;
    int desktop = 0;
    bool sichtbar = false;
    bool statusleiste = false;
    std::vector<std::u16string> fenster;
    std::vector<QRect> lagen;
    std::vector<bool> minimiert;
    const QMdiSubWindow* aktiv = nullptr;
    // The visible windows beside the main window (a project's data sheet).
    std::vector<std::u16string> obenauf;

    bool operator==(const Bild&) const = default;
};

// One way to give a command: where it is, its command id and how it is given.
struct Ausloeser
{
    std::string name;
    int befehl;
    std::function<void()> ausloesen;
};

class BefehlsRundgang : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        m_app->GetBefehle().oeffneMitDesktop = [this](const std::filesystem::path&) {
            ++m_desktop;
            return platform::StartResult::Started;
        };
        // A project of the user's own beside the library's two: two to
        // have open, one for the recent list.
        messages().answerName(u"Rundgang");
        messages().answerAllWithDefault();
        ASSERT_TRUE(DateiNeuWizardAbgebrochen([this] { m_app->OnFileNew(); }));
        ASSERT_TRUE(m_umgebung->SchliesseAlle());
        warte();
        ASSERT_GE(projekte().GetSize(), 3) << platform::toUtf8(alleMeldungen());
    }

    // The state each command starts from. With a project: the first project
    // open, minimised away from the bottom edge and active, a second one open
    // in a window of its own size and place; the recent list names a third
    // project that is not open.
    void baueAuf(bool mitProjekt)
    {
        messages().reset();
        messages().answerAllWithDefault();
        ASSERT_TRUE(m_umgebung->SchliesseAlle());
        warte();
        m_frame->show();
        m_frame->statusBar()->show();
        if (mitProjekt) {
            ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(1), 0), nullptr);
            ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
            warte();
            QMdiSubWindow* zweites = m_umgebung->GetProjekte().front()->fenster();
            QMdiSubWindow* erstes = m_umgebung->GetProjekte().back()->fenster();
            zweites->showNormal();
            zweites->setGeometry(170, 90, 420, 330);
            erstes->showMinimized();
            erstes->move(120, 60);
            m_frame->mdiArea()->setActiveSubWindow(erstes);
            warte();
        }
        CZuletztGeoeffnet& zuletzt = *m_app->GetBefehle().zuletzt;
        while (!zuletzt.GetEintraege().empty())
            zuletzt.Entferne(0);
        zuletzt.Add(projekte().GetAt(2));
        messages().reset();
    }

    Bild bild() const
    {
        Bild b;
        b.meldungen = messages().records().size();
        b.namensFragen = messages().namePrompts().size();
        b.dateiFragen = messages().fileRequests().size();
        b.dialoge = m_dialoge;
        b.desktop = m_desktop;
        b.sichtbar = m_frame->isVisible();
        b.statusleiste = !m_frame->statusBar()->isHidden();
        for (QMdiSubWindow* f : m_frame->mdiArea()->subWindowList()) {
            b.fenster.push_back(f->windowTitle().toStdU16String());
            b.lagen.push_back(f->geometry());
            b.minimiert.push_back(f->isMinimized());
        }
        b.aktiv = m_frame->mdiArea()->activeSubWindow();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_frame.get() && w->isVisible())
                b.obenauf.push_back(w->windowTitle().toStdU16String());
        return b;
    }

    // Every way to give a command in the state as it is now, each with
    // whether it is enabled.
    std::vector<std::pair<Ausloeser, bool>> ausloeser()
    {
        std::vector<std::pair<Ausloeser, bool>> alle;
        std::vector<QMenu*> menus;
        for (QAction* oben : m_frame->menuBar()->actions())
            if (oben->menu())
                menus.push_back(oben->menu());
        while (!menus.empty()) {
            QMenu* menu = menus.back();
            menus.pop_back();
            // As the menu opens: the recent entries and the states.
            emit menu->aboutToShow();
            for (QAction* action : menu->actions()) {
                if (action->menu()) {
                    menus.push_back(action->menu());
                    continue;
                }
                const int id = ui::commandIdOf(action);
                if (id == 0)
                    continue;
                alle.push_back(
                    {{"menu entry " + action->text().toStdString(), id, [action] { action->trigger(); }},
                     action->isEnabled()});
            }
        }
        for (QShortcut* taste : m_frame->findChildren<QShortcut*>()) {
            if (!taste->isEnabled())
                continue;
            const int id = ui::MainWindow::shortcutCommand(taste);
            alle.push_back(
                {{"key " + taste->key().toString().toStdString(), id, [taste] { emit taste->activated(); }},
                 m_frame->router().state(id).enabled});
        }
        static const QRegularExpression befehlsName(QStringLiteral("^id(\\d+)$"));
        const auto knoepfe = [&](QWidget* wo, const std::string& wer) {
            for (QAbstractButton* knopf : wo->findChildren<QAbstractButton*>()) {
                const auto treffer = befehlsName.match(knopf->objectName());
                // A hidden button is none the user can press.
                if (!treffer.hasMatch() || !knopf->isVisibleTo(wo))
                    continue;
                alle.push_back({{wer + " button " + knopf->text().toStdString(), treffer.captured(1).toInt(),
                                 [knopf] { knopf->click(); }},
                                knopf->isEnabled()});
            }
        };
        m_frame->updateDialogBar();
        knoepfe(m_frame->dialogBar(), "dialog-bar");
        if (QMdiSubWindow* aktiv = m_frame->mdiArea()->activeSubWindow())
            knoepfe(aktiv->widget(), "project-view");
        return alle;
    }

    void gehe(bool mitProjekt)
    {
        baueAuf(mitProjekt);
        const std::size_t anzahl = ausloeser().size();
        ASSERT_GT(anzahl, 0u);
        int ausgeloest = 0;
        for (std::size_t i = 0; i < anzahl; ++i) {
            baueAuf(mitProjekt);
            if (HasFatalFailure())
                return;
            auto liste = ausloeser();
            ASSERT_EQ(liste.size(), anzahl);
            const auto& [a, aktiv] = liste[i];
            SCOPED_TRACE(a.name + " (" + std::to_string(a.befehl) + ")" +
                         (mitProjekt ? " with a project" : " without a project"));
            if (!aktiv)
                continue;
            ++ausgeloest;
            messages().reset();
            // Leaving is refused, so that the walk goes on; everything else
            // is answered with its default, a name with Cancel.
            if (a.befehl == ui::MainWindow::kExitCommand)
                messages().answer(platform::msg::AnswerNo);
            messages().answerAllWithDefault();
            messages().answerName(std::nullopt);
            messages().answerFile(std::nullopt);
            const Bild vorher = bild();
            a.ausloesen();
            warte();
            EXPECT_FALSE(bild() == vorher) << "nothing visible happened";
            EXPECT_TRUE(m_frame->isVisible()) << platform::toUtf8(alleMeldungen());
        }
        EXPECT_GT(ausgeloest, 0);
        messages().reset();
    }

    int m_dialoge = 0;
    int m_desktop = 0;
    // Each modal window is counted and closed as by Cancel.
    const ui::ScopedModalDriver m_treiber{[this](QDialog& dialog) {
        ++m_dialoge;
        dialog.reject();
    }};
};

TEST_F(BefehlsRundgang, EveryEnabledCommandWithoutAProjectDoesSomethingVisible)
{
    gehe(false);
}

TEST_F(BefehlsRundgang, EveryEnabledCommandWithAProjectDoesSomethingVisible)
{
    gehe(true);
}

} // namespace

} // namespace BefehlsRundgang_test
