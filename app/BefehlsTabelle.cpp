// SPDX-License-Identifier: GPL-3.0-or-later
// The program's commands in one list: the commands of the windows' entries
// (app/FensterEintraege.cpp) and those that open no window of the registry.
// The handlers live with their areas (the application's files, the report,
// the project window); this file only says which command runs what and when
// it can.
#include "app/BefehlsTabelle.h"

#include "app/DokumentUmgebung.h"
#include "app/FensterEintrag.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/OrbentaAppBefehle.h"
#include "app/ProjektFenster.h"
#include "app/ReportBefehle.h"
#include "core/Befehle.h"
#include "document/DokumentReport.h"
#include "pluginhost/IReport.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using K = const CBefehlsKontext&;

bool mitProjekt(K k)
{
    return k.projekt != nullptr;
}

// The recent project of a slot (0 the newest), enabled while the slot holds one.
template <int slot> void oeffneZuletzt(K k)
{
    k.app.OeffneZuletztGeoeffnet(slot);
}

template <int slot> bool hatZuletzt(K k)
{
    return slot < static_cast<int>(k.app.GetZuletztGeoeffnet().size());
}

// The main window's own commands (arrange, cascade, tile, exit, status bar):
// the window layer carries them out and knows their state.
template <EBefehl befehl> void fensterBefehl(K k)
{
    if (k.frame)
        k.frame->ui::MainWindow::execute(BefehlsId(befehl));
}

template <EBefehl befehl> bool fensterAktiv(K k)
{
    ui::CommandState zustand;
    zustand.enabled = true;
    return k.frame && (!k.frame->ui::MainWindow::updateState(BefehlsId(befehl), zustand) || zustand.enabled);
}

template <EBefehl befehl> bool fensterMarkiert(K k)
{
    ui::CommandState zustand;
    return k.frame && k.frame->ui::MainWindow::updateState(BefehlsId(befehl), zustand) && zustand.checked;
}

// The window layer gives its own commands the numbers the menus send.
static_assert(BefehlsId(EBefehl::Beenden) == ui::MainWindow::kExitCommand &&
              BefehlsId(EBefehl::Statusleiste) == ui::MainWindow::kStatusBarCommand &&
              BefehlsId(EBefehl::Ueberlappend) == ui::MainWindow::kCascadeCommand &&
              BefehlsId(EBefehl::Nebeneinander) == ui::MainWindow::kTileCommand &&
              BefehlsId(EBefehl::SymboleAnordnen) == ui::MainWindow::kArrangeIconsCommand);

template <EBefehl befehl> constexpr CBefehlsEintrag fensterEintrag()
{
    return {befehl, &fensterBefehl<befehl>, &fensterAktiv<befehl>, &fensterMarkiert<befehl>};
}

// The commands that open no window of the registry; those that do are
// given by the windows' entries (app/FensterEintraege.cpp).
constexpr auto kEintraege = std::to_array<CBefehlsEintrag>({
    // ---- File
    {EBefehl::DateiNeu, [](K k) { k.app.OnFileNew(); }},
    {EBefehl::ProjektSchliessen, [](K k) { k.projekt->Schliesse(); }, &mitProjekt},
    {EBefehl::Zuletzt1, &oeffneZuletzt<0>, &hatZuletzt<0>},
    {EBefehl::Zuletzt2, &oeffneZuletzt<1>, &hatZuletzt<1>},
    {EBefehl::Zuletzt3, &oeffneZuletzt<2>, &hatZuletzt<2>},
    {EBefehl::Zuletzt4, &oeffneZuletzt<3>, &hatZuletzt<3>},
    fensterEintrag<EBefehl::Beenden>(),
    // ---- Project
    {EBefehl::ProjektKopieren, [](K k) { k.projekt->GetDocument().OnProjektKopieren(); }, &mitProjekt},
    // The dimensioning wizard: always offered; the document says why it cannot run.
    {EBefehl::Dimensionieren, [](K k) { k.projekt->Dimensioniere(); }, &mitProjekt},
    // The data sheet at the page it shows, while it has a page.
    {EBefehl::DatenBearbeiten, [](K k) { k.projekt->GetDocument().OnDatenBearbeiten(); },
     [](K k) { return k.projekt && k.projekt->GetDocument().HatDatenSeiten(); }},
    // The project's report, while its project is complete and the report plug-in is loaded.
    {EBefehl::ReportErstellen, [](K k) { k.projekt->GetDocument().GetReport().OnReportErstellen(); },
     [](K k) {
         return k.projekt && k.projekt->GetDocument().IstProjektKomplett() && IReport::IstVerfuegbar();
     }},
    {EBefehl::ReportAnzeigen, [](K k) { ZeigeGespeichertenReport(k.app.GetOptionsManager()); },
     [](K) { return IReport::IstVerfuegbar(); }},
    // ---- View and Window
    fensterEintrag<EBefehl::Statusleiste>(),
    fensterEintrag<EBefehl::Ueberlappend>(),
    fensterEintrag<EBefehl::Nebeneinander>(),
    fensterEintrag<EBefehl::SymboleAnordnen>(),
    // ---- Help
    {EBefehl::Hilfe, [](K k) { k.app.WinHelp(); }},
    {EBefehl::KontextHilfe, [](K k) { k.app.WinHelp(); }},
    {EBefehl::HilfeSuchen, [](K k) { k.app.WinHelp(); }},
    {EBefehl::Handbuch, [](K k) { k.app.OnHandbuch(); }},
});

static_assert(
    [] {
        for (std::size_t i = 0; i < kEintraege.size(); ++i)
            for (std::size_t j = i + 1; j < kEintraege.size(); ++j)
                if (kEintraege[i].id == kEintraege[j].id)
                    return false;
        return true;
    }(),
    "a command has one entry in the table");

} // namespace

namespace BefehlsTabelle {

std::span<const CBefehlsEintrag> Eintraege()
{
    static const std::vector<CBefehlsEintrag> alle = [] {
        std::vector<CBefehlsEintrag> eintraege(kEintraege.begin(), kEintraege.end());
        for (const CFensterEintrag& fenster : FensterEintraege())
            for (const CBefehlsEintrag& befehl : fenster.befehle)
                if (befehl.ausfuehren) {
                    if (std::any_of(eintraege.begin(), eintraege.end(),
                                    [&befehl](const CBefehlsEintrag& e) { return e.id == befehl.id; }))
                        throw std::logic_error("command " + std::to_string(BefehlsId(befehl.id)) +
                                               " has two entries");
                    eintraege.push_back(befehl);
                }
        return eintraege;
    }();
    return alle;
}

const CBefehlsEintrag* Finde(EBefehl id)
{
    const std::span<const CBefehlsEintrag> eintraege = Eintraege();
    const auto it = std::find_if(eintraege.begin(), eintraege.end(),
                                 [id](const CBefehlsEintrag& e) { return e.id == id; });
    return it == eintraege.end() ? nullptr : &*it;
}

ui::CommandState Zustand(EBefehl id, const CBefehlsKontext& kontext)
{
    ui::CommandState zustand;
    const CBefehlsEintrag* eintrag = Finde(id);
    if (!eintrag)
        return zustand;
    zustand.enabled = eintrag->aktiv == nullptr || eintrag->aktiv(kontext);
    zustand.checked = eintrag->markiert != nullptr && eintrag->markiert(kontext);
    return zustand;
}

bool Ausfuehren(EBefehl id, const CBefehlsKontext& kontext)
{
    const CBefehlsEintrag* eintrag = Finde(id);
    if (!eintrag || !Zustand(id, kontext).enabled)
        return false;
    eintrag->ausfuehren(kontext);
    return true;
}

} // namespace BefehlsTabelle

bool CBefehlsZiel::handles(int commandId) const
{
    return BefehlsTabelle::Finde(static_cast<EBefehl>(commandId)) != nullptr;
}

void CBefehlsZiel::execute(int commandId)
{
    if (const std::optional<CBefehlsKontext> kontext = m_kontext())
        BefehlsTabelle::Ausfuehren(static_cast<EBefehl>(commandId), *kontext);
}

bool CBefehlsZiel::updateState(int commandId, ui::CommandState& state)
{
    if (!handles(commandId))
        return false;
    const std::optional<CBefehlsKontext> kontext = m_kontext();
    state = kontext ? BefehlsTabelle::Zustand(static_cast<EBefehl>(commandId), *kontext) : ui::CommandState();
    return true;
}

CBefehlsKontext AnwendungsKontext(COrbentaApp& app)
{
    CBefehlsKontext kontext{app};
    COrbentaApp::CBefehle& befehle = app.GetBefehle();
    kontext.frame = befehle.frame;
    kontext.projekt = befehle.umgebung ? befehle.umgebung->GetAktivesProjekt() : nullptr;
    return kontext;
}
