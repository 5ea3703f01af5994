// SPDX-License-Identifier: GPL-3.0-or-later
// A walk over every way a user can give a command: each menu entry, each
// accelerator key, each button of the dialog bar and of the project view,
// without a project and with one. Each one must be enabled exactly when its
// command's rule says so in the walk's state; each one that is enabled is
// triggered and must do something the user sees: a window, a message, a
// question, or a change of the windows.
#include "app/ProjektFenster.h"
#include "app/ZuletztGeoeffnet.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "model/Projekt2.h"
#include "pluginhost/IReport.h"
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
#include <optional>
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

    // The project view's data buttons follow the view's own rules: the
    // tariff's and heat pump's master data while the project names them, the
    // house's pages while it has a house (the project page also a tariff),
    // the solar and PV pages while their plug-in is loaded and the project
    // has such a plant, a house and a heat pump, the source's pages while it
    // has a heat source. Nothing for another button.
    std::optional<bool> ansichtsRegel(int befehl) const
    {
        CProjektFenster* projekt = m_umgebung->GetAktivesProjekt();
        if (!projekt)
            return std::nullopt;
        COrbentaDoc& doc = projekt->GetDocument();
        CKVXString tarif;
        CKVXString wpumpe;
        doc.GetProjektString(idTarif, tarif);
        doc.GetProjektString(idWPumpe, wpumpe);
        const bool t = doc.HatTarif() && !tarif.m_str.empty();
        const bool w = doc.HatWPumpe() && !wpumpe.m_str.empty();
        const bool h = doc.HatHaus();
        switch (befehl) {
        case 1330:
            return t;
        case 1331:
            return w;
        case BefehlsId(EBefehl::HausDaten):
        case BefehlsId(EBefehl::WarmwasserDaten):
            return h;
        case BefehlsId(EBefehl::ProjektDaten):
            return h && t;
        case BefehlsId(EBefehl::SolarDaten):
            return SolarGeladen() && doc.GetProjekt().HatSolarAnlage() && h && w;
        case BefehlsId(EBefehl::PvDaten):
            return PvGeladen() && doc.GetProjekt().HatPvAnlage() && h && w;
        case BefehlsId(EBefehl::WQMedium):
            return doc.HatWQuelle();
        case 57670:
            return true;
        default:
            return std::nullopt;
        }
    }

    // Whether the command can be chosen in the walk's state, by the rule its
    // command has in the program's design; nothing for a command without one.
    std::optional<bool> regel(int befehl) const
    {
        CProjektFenster* projekt = m_umgebung->GetAktivesProjekt();
        const COrbentaDoc* doc = projekt ? &projekt->GetDocument() : nullptr;
        const bool komplett = doc && doc->IstProjektKomplett();
        const auto seite = [doc](EDatenSeite s) { return doc && doc->HatDatenSeite(s); };
        switch (static_cast<EBefehl>(befehl)) {
        // Always: new and open project, exit, the status bar, the options,
        // backup, deletion, the master-data editors, the installer's data,
        // help (F1, Shift+F1's context help, search), the manual and the
        // about box.
        case EBefehl::DateiNeu:
        case EBefehl::DateiOeffnen:
        case EBefehl::Beenden:
        case EBefehl::Statusleiste:
        case EBefehl::Optionen:
        case EBefehl::DatenSicherung:
        case EBefehl::KomponentenLoeschen:
        case EBefehl::Bodenarten:
        case EBefehl::Bodentemperaturen:
        case EBefehl::Wetterdaten:
        case EBefehl::Klimaorte:
        case EBefehl::BenutzerDaten:
        case EBefehl::Hilfe:
        case EBefehl::KontextHilfe:
        case EBefehl::HilfeSuchen:
        case EBefehl::Handbuch:
        case EBefehl::ProgrammInfo:
            return true;
        // The recent projects: while their slot holds one (the walk keeps one).
        case EBefehl::Zuletzt1:
        case EBefehl::Zuletzt2:
        case EBefehl::Zuletzt3:
        case EBefehl::Zuletzt4:
            return befehl - BefehlsId(EBefehl::Zuletzt1) <
                   static_cast<int>(m_app->GetZuletztGeoeffnet().size());
        // The project's own: close, copy, dimension, and the window commands
        // over its windows.
        case EBefehl::ProjektSchliessen:
        case EBefehl::ProjektKopieren:
        case EBefehl::Dimensionieren:
        case EBefehl::SymboleAnordnen:
        case EBefehl::Ueberlappend:
        case EBefehl::Nebeneinander:
            return doc != nullptr;
        // The results and comparisons: while the project is complete.
        case EBefehl::Energiedeckung:
        case EBefehl::Co2Vergleich:
        case EBefehl::HausErgebnisse:
        case EBefehl::QuellenErgebnisse:
        case EBefehl::JahresErgebnisse:
        case EBefehl::HeizkostenVergleich:
            return komplett;
        case EBefehl::ReportErstellen:
            return komplett && IReport::IstVerfuegbar();
        // VDI 4650: the heat pumps' own without a project, the project's
        // while it is complete.
        case EBefehl::JazVDI4650:
            return doc == nullptr || komplett;
        case EBefehl::ReportAnzeigen:
            return IReport::IstVerfuegbar();
        // The data pages: while the document has the page.
        case EBefehl::DatenBearbeiten:
            return seite(EDatenSeite::Projekt) || seite(EDatenSeite::Haus) || seite(EDatenSeite::WW) ||
                   seite(EDatenSeite::Solar) || seite(EDatenSeite::Pv) || seite(EDatenSeite::WQ1) ||
                   seite(EDatenSeite::WQ2) || seite(EDatenSeite::WQ3) || seite(EDatenSeite::WQ4);
        case EBefehl::ProjektDaten:
            return seite(EDatenSeite::Projekt);
        case EBefehl::HausDaten:
            return seite(EDatenSeite::Haus);
        case EBefehl::WarmwasserDaten:
            return seite(EDatenSeite::WW);
        case EBefehl::SolarDaten:
            return seite(EDatenSeite::Solar) && doc->HatWPumpe();
        case EBefehl::PvDaten:
            return seite(EDatenSeite::Pv) && doc->HatWPumpe();
        case EBefehl::WQMedium:
            return seite(EDatenSeite::WQ1);
        case EBefehl::WQAbsorber:
            return seite(EDatenSeite::WQ2);
        // The master data of heat pumps and tariffs: while their page exists.
        case EBefehl::StammWPumpen:
            return m_app->GetWP2Page() != nullptr;
        case EBefehl::StammTarife:
        case EBefehl::NeuerTarif:
            return m_app->GetTarifPage() != nullptr;
        // Copy, cut and paste belong to an edit with the focus, the panes to a
        // split window: the main window has neither.
        case EBefehl::Kopieren:
        case EBefehl::Ausschneiden:
        case EBefehl::Einfuegen:
        case EBefehl::NaechsterBereich:
        case EBefehl::VorigerBereich:
            return false;
        default:
            return std::nullopt;
        }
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
            const bool ausAnsicht = a.name.rfind("project-view", 0) == 0;
            const std::optional<bool> soll = ausAnsicht ? ansichtsRegel(a.befehl) : regel(a.befehl);
            if (!soll)
                ADD_FAILURE() << "a command without an enabled rule";
            else
                EXPECT_EQ(aktiv, *soll)
                    << (aktiv ? "enabled against its rule" : "disabled without its reason");
            if (!aktiv)
                continue;
            ++ausgeloest;
            messages().reset();
            // Leaving is refused, so that the walk goes on; everything else
            // is answered with its default, a name with Cancel.
            if (a.befehl == BefehlsId(EBefehl::Beenden))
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
