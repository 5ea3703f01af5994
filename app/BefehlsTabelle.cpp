// SPDX-License-Identifier: GPL-3.0-or-later
// The program's commands in one list. The handlers live with their areas
// (the application's files, the master data, the report, the project
// window); this file only says which command runs what and when it can.
#include "app/BefehlsTabelle.h"

#include "app/DokumentUmgebung.h"
#include "app/FensterRegister.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/OrbentaAppBefehle.h"
#include "app/ProgrammDialoge.h"
#include "app/ProjektFenster.h"
#include "app/ReportBefehle.h"
#include "core/Befehle.h"
#include "document/VDI4650Anzeige.h"
#include "editors/BodenartDlgEdit.h"
#include "editors/KlimaDlg.h"
#include "editors/WetterDlg.h"
#include "model/WQuelle2.h"
#include "pluginhost/IReport.h"
#include "shared/store/DatenProvider.h"

#include <algorithm>
#include <array>
#include <exception>

namespace {

using K = const CBefehlsKontext&;

bool mitProjekt(K k)
{
    return k.projekt != nullptr;
}

// The soil type of the open project's first soil layer; empty without one.
CKVXString ersteBodenart(K k)
{
    try {
        if (k.projekt)
            if (CWQuelle2* quelle = k.projekt->GetDocument().GetWQuelle(true))
                return CKVXdatenProvider::get().getWerte(quelle->GetName()).get(idBoden1).GetStringVal();
    } catch (const std::exception&) {
        // No soil layer to preset: the editor opens on the first type.
    }
    return CKVXString();
}

// The project's own rule for a document command (complete project, pages).
template <EBefehl befehl> bool dokumentErlaubt(K k)
{
    return k.projekt && k.projekt->GetDocument().IstBefehlAktiv(befehl, false);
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

constexpr auto kEintraege = std::to_array<CBefehlsEintrag>({
    // ---- File
    {EBefehl::DateiNeu, [](K k) { k.app.OnFileNew(); }},
    {EBefehl::DateiOeffnen, [](K k) { k.app.OnFileOpen(); }},
    {EBefehl::ProjektSchliessen, [](K k) { k.projekt->Schliesse(); }, &mitProjekt},
    {EBefehl::Zuletzt1, &oeffneZuletzt<0>, &hatZuletzt<0>},
    {EBefehl::Zuletzt2, &oeffneZuletzt<1>, &hatZuletzt<1>},
    {EBefehl::Zuletzt3, &oeffneZuletzt<2>, &hatZuletzt<2>},
    {EBefehl::Zuletzt4, &oeffneZuletzt<3>, &hatZuletzt<3>},
    fensterEintrag<EBefehl::Beenden>(),
    // ---- Project
    {EBefehl::ProjektKopieren, [](K k) { k.projekt->GetDocument().OnProjektKopieren(); },
     &mitProjekt},
    {EBefehl::ProjektAnsicht, [](K k) { k.projekt->ZeigeVorn(); }, &mitProjekt},
    // The dimensioning wizard: always offered; the document says why it cannot run.
    {EBefehl::Dimensionieren, [](K k) { k.projekt->Dimensioniere(); }, &mitProjekt},
    {EBefehl::JahresErgebnisse, [](K k) { k.projekt->GetDocument().OnJahresErgebnisse(); },
     &dokumentErlaubt<EBefehl::JahresErgebnisse>},
    {EBefehl::HausErgebnisse, [](K k) { k.projekt->GetDocument().OnHausErgebnisse(); }, &dokumentErlaubt<EBefehl::HausErgebnisse>},
    {EBefehl::Aufwandszahl, [](K k) { k.projekt->GetDocument().OnAufwandszahl(); }, &dokumentErlaubt<EBefehl::Aufwandszahl>},
    {EBefehl::QuellenErgebnisse, [](K k) { k.projekt->GetDocument().OnQuellenErgebnisse(); }, &dokumentErlaubt<EBefehl::QuellenErgebnisse>},
    // The first heat source's absorber page.
    {EBefehl::WQAbsorber, [](K k) { k.projekt->GetDocument().OnWQAbsorber(); },
     [](K k) { return k.projekt && k.projekt->GetDocument().HatDatenSeite(EDatenSeite::WQ2); }},
    // The data sheet at the page it shows.
    {EBefehl::DatenBearbeiten, [](K k) { k.projekt->GetDocument().OnDatenBearbeiten(); }, &dokumentErlaubt<EBefehl::DatenBearbeiten>},
    {EBefehl::HausDaten, [](K k) { k.projekt->GetDocument().OnHausDaten(); }, &dokumentErlaubt<EBefehl::HausDaten>},
    {EBefehl::WarmwasserDaten, [](K k) { k.projekt->GetDocument().OnWarmwasserDaten(); }, &dokumentErlaubt<EBefehl::WarmwasserDaten>},
    {EBefehl::ProjektDaten, [](K k) { k.projekt->GetDocument().OnProjektDaten(); }, &dokumentErlaubt<EBefehl::ProjektDaten>},
    {EBefehl::SolarDaten, [](K k) { k.projekt->GetDocument().OnSolarDaten(); }, &dokumentErlaubt<EBefehl::SolarDaten>},
    {EBefehl::HeizkostenVergleich, [](K k) { k.projekt->GetDocument().OnHeizkostenVergleich(); }, &dokumentErlaubt<EBefehl::HeizkostenVergleich>},
    // The project's report, while its project is complete and the report plug-in is loaded.
    {EBefehl::ReportErstellen, [](K k) { k.projekt->GetDocument().OnReportErstellen(); },
     [](K k) {
         return k.projekt && k.projekt->GetDocument().IstBefehlAktiv(EBefehl::ReportErstellen,
                                                                       IReport::IstVerfuegbar());
     }},
    {EBefehl::ReportAnzeigen, [](K k) { ZeigeGespeichertenReport(k.app.GetOptionsManager()); },
     [](K) { return IReport::IstVerfuegbar(); }},
    {EBefehl::WQMedium, [](K k) { k.projekt->GetDocument().OnWQMedium(); }, &dokumentErlaubt<EBefehl::WQMedium>},
    {EBefehl::Energiedeckung, [](K k) { k.projekt->GetDocument().OnEnergiedeckung(); }, &dokumentErlaubt<EBefehl::Energiedeckung>},
    {EBefehl::Co2Vergleich, [](K k) { k.projekt->GetDocument().OnCo2Vergleich(); }, &dokumentErlaubt<EBefehl::Co2Vergleich>},
    // The PV page, while the document has it and a heat pump.
    {EBefehl::PvDaten, [](K k) { k.projekt->GetDocument().OnPvDaten(); },
     [](K k) {
         return k.projekt && k.projekt->GetDocument().HatDatenSeite(EDatenSeite::Pv) &&
                k.projekt->GetDocument().HatWPumpe();
     }},
    // The seasonal performance factor after VDI 4650: the project's while
    // one is active, else the heat pumps' own.
    {EBefehl::JazVDI4650,
     [](K k) {
         if (k.projekt)
             k.projekt->GetDocument().OnJazVDI4650();
         else
             CFensterRegister::Programm().Zeige(CVDI4650Anzeige{}, k);
     },
     [](K k) { return !k.projekt || dokumentErlaubt<EBefehl::JazVDI4650>(k); }},
    // ---- Master data
    {EBefehl::NeuerTarif, [](K k) { k.app.OnNeuerTarif(); },
     // The new tariff is shown on the tariff page: no maker of pages, no command.
     [](K k) { return k.app.HatStammdatenSeiten(); }},
    {EBefehl::StammWPumpen, [](K k) { k.app.OnStammWPumpen(); },
     [](K k) { return k.app.GetWP2Page() != nullptr; }},
    {EBefehl::StammTarife, [](K k) { k.app.OnStammTarife(); },
     [](K k) { return k.app.GetTarifPage() != nullptr; }},
    // The soil-type editor, on the first soil layer of the open project's heat source.
    {EBefehl::Bodenarten, [](K k) { ZeigeBodenartEditor(ersteBodenart(k), k.frame, [&k](std::u16string_view t) { k.app.ZeigeHilfeThema(CKVXString(t), 0, 0); }, [&k](const CKVXString& n) { k.app.BodenartGeaendert(n); }); }},
    // The place editors: ground-temperature places (EBefehl::Bodentemperaturen) and climate places (EBefehl::Klimaorte).
    {EBefehl::Bodentemperaturen, [](K k) { ZeigeKlimaEditor(2, k.frame, [&k](std::u16string_view t) { k.app.ZeigeHilfeThema(CKVXString(t), 0, 0); }); }},
    {EBefehl::Klimaorte, [](K k) { ZeigeKlimaEditor(1, k.frame, [&k](std::u16string_view t) { k.app.ZeigeHilfeThema(CKVXString(t), 0, 0); }); }},
    // The weather places (EBefehl::Wetterdaten).
    {EBefehl::Wetterdaten, [](K k) { ZeigeWetterEditor(k.frame, [&k](std::u16string_view t) { k.app.ZeigeHilfeThema(CKVXString(t), 0, 0); }); }},
    {EBefehl::Optionen, [](K k) { k.app.ZeigeOptionen(0); }},
    // The installer's data, backup and restore, deletion of the user's entries.
    {EBefehl::BenutzerDaten, [](K k) { ZeigeBenutzerDaten(k.app, k.frame); }},
    {EBefehl::DatenSicherung, [](K k) { ZeigeDatenSicherung(k.app, k.frame, 0); }},
    {EBefehl::KomponentenLoeschen, [](K k) { ZeigeKomponentenLoeschen(k.app); }},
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
    {EBefehl::ProgrammInfo, [](K k) { ZeigeProgrammInfo(k.app, k.frame); }},
});

static_assert(
    [] {
        for (std::size_t i = 0; i < kEintraege.size(); ++i)
            for (std::size_t j = i + 1; j < kEintraege.size(); ++j)
                if (kEintraege[i].id == kEintraege[j].id)
                    return false;
        return true;
    }(),
    "a command has one entry");

} // namespace

namespace BefehlsTabelle {

std::span<const CBefehlsEintrag> Eintraege()
{
    return kEintraege;
}

const CBefehlsEintrag* Finde(EBefehl id)
{
    const auto it = std::find_if(kEintraege.begin(), kEintraege.end(),
                                 [id](const CBefehlsEintrag& e) { return e.id == id; });
    return it == kEintraege.end() ? nullptr : &*it;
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
