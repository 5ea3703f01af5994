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
#include "app/StammdatenBefehle.h"
#include "document/DokumentKosten.h"
#include "document/DokumentReport.h"
#include "document/DokumentVDI4650.h"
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

using B = COrbentaApp::CBefehle;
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
template <int befehl> bool dokumentErlaubt(K k)
{
    return k.projekt && k.projekt->GetDocument().IstBefehlAktiv(static_cast<unsigned int>(befehl), false);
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
template <int befehl> void fensterBefehl(K k)
{
    if (k.frame)
        k.frame->ui::MainWindow::execute(befehl);
}

template <int befehl> bool fensterAktiv(K k)
{
    ui::CommandState zustand;
    zustand.enabled = true;
    return k.frame && (!k.frame->ui::MainWindow::updateState(befehl, zustand) || zustand.enabled);
}

template <int befehl> bool fensterMarkiert(K k)
{
    ui::CommandState zustand;
    return k.frame && k.frame->ui::MainWindow::updateState(befehl, zustand) && zustand.checked;
}

template <int befehl> constexpr CBefehlsEintrag fensterEintrag()
{
    return {befehl, &fensterBefehl<befehl>, &fensterAktiv<befehl>, &fensterMarkiert<befehl>};
}

constexpr auto kEintraege = std::to_array<CBefehlsEintrag>({
    // ---- File
    {B::kDateiNeu, [](K k) { k.app.OnFileNew(); }},
    {B::kDateiOeffnen, [](K k) { k.app.OnFileOpen(); }},
    {CProjektFenster::kProjektSchliessen, [](K k) { k.projekt->Schliesse(); }, &mitProjekt},
    {B::kZuletzt1, &oeffneZuletzt<0>, &hatZuletzt<0>},
    {B::kZuletzt1 + 1, &oeffneZuletzt<1>, &hatZuletzt<1>},
    {B::kZuletzt1 + 2, &oeffneZuletzt<2>, &hatZuletzt<2>},
    {B::kZuletzt1 + 3, &oeffneZuletzt<3>, &hatZuletzt<3>},
    fensterEintrag<ui::MainWindow::kExitCommand>(),
    // ---- Project
    {CProjektFenster::kProjektKopieren, [](K k) { k.projekt->GetDocument().OnProjektKopieren(); },
     &mitProjekt},
    {CProjektFenster::kProjektAnsicht, [](K k) { k.projekt->ZeigeVorn(); }, &mitProjekt},
    // The dimensioning wizard: always offered; the document says why it cannot run.
    {CProjektFenster::kProjektDimensionieren, [](K k) { k.projekt->Dimensioniere(); }, &mitProjekt},
    {CProjektFenster::kJahresErgebnisse, [](K k) { k.projekt->GetDocument().OnJahresErgebnisse(); },
     &dokumentErlaubt<CProjektFenster::kJahresErgebnisse>},
    {40015, [](K k) { k.projekt->GetDocument().OnHausErgebnisse(); }, &dokumentErlaubt<40015>},
    {40018, [](K k) { CDokumentVDI4650(k.projekt->GetDocument()).OnAufwandszahl(); }, &dokumentErlaubt<40018>},
    {40016, [](K k) { k.projekt->GetDocument().OnQuellenErgebnisse(); }, &dokumentErlaubt<40016>},
    // The first heat source's absorber page.
    {40013, [](K k) { k.projekt->GetDocument().OnWQAbsorber(); },
     [](K k) { return k.projekt && k.projekt->GetDocument().HatDatenSeite(EDatenSeite::WQ2); }},
    // The data sheet at the page it shows.
    {40007, [](K k) { k.projekt->GetDocument().OnDatenBearbeiten(); }, &dokumentErlaubt<40007>},
    {40009, [](K k) { k.projekt->GetDocument().OnHausDaten(); }, &dokumentErlaubt<40009>},
    {40010, [](K k) { k.projekt->GetDocument().OnWarmwasserDaten(); }, &dokumentErlaubt<40010>},
    {40008, [](K k) { k.projekt->GetDocument().OnProjektDaten(); }, &dokumentErlaubt<40008>},
    {40011, [](K k) { k.projekt->GetDocument().OnSolarDaten(); }, &dokumentErlaubt<40011>},
    {40022, [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnHeizkostenVergleich(); }, &dokumentErlaubt<40022>},
    // The project's report, while its project is complete and the report plug-in is loaded.
    {CReportBefehle::kReportErstellen, [](K k) { k.projekt->GetDocument().GetReport().OnReportErstellen(); },
     [](K k) {
         return k.projekt && k.projekt->GetDocument().IstBefehlAktiv(CReportBefehle::kReportErstellen,
                                                                       IReport::IstVerfuegbar());
     }},
    {CReportBefehle::kReportAnzeigen, [](K k) { ZeigeGespeichertenReport(k.app.GetOptionsManager()); },
     [](K) { return IReport::IstVerfuegbar(); }},
    {40012, [](K k) { k.projekt->GetDocument().OnWQMedium(); }, &dokumentErlaubt<40012>},
    {40001, [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnEnergiedeckung(); }, &dokumentErlaubt<40001>},
    {40003, [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnCo2Vergleich(); }, &dokumentErlaubt<40003>},
    // The PV page, while the document has it and a heat pump.
    {32864, [](K k) { k.projekt->GetDocument().OnPvDaten(); },
     [](K k) {
         return k.projekt && k.projekt->GetDocument().HatDatenSeite(EDatenSeite::Pv) &&
                k.projekt->GetDocument().HatWPumpe();
     }},
    // The seasonal performance factor after VDI 4650: the project's while
    // one is active, else the heat pumps' own.
    {32860,
     [](K k) {
         if (k.projekt)
             CDokumentVDI4650(k.projekt->GetDocument()).OnJazVDI4650();
         else
             CFensterRegister::Programm().Zeige(CVDI4650Anzeige{}, k);
     },
     [](K k) { return !k.projekt || dokumentErlaubt<32860>(k); }},
    // ---- Master data
    {CStammdatenBefehle::kNeuerTarif, [](K k) { k.app.OnNeuerTarif(); },
     // The new tariff is shown on the tariff page: no maker of pages, no command.
     [](K k) { return k.app.HatStammdatenSeiten(); }},
    {CStammdatenBefehle::kStammWPumpen, [](K k) { k.app.OnStammWPumpen(); },
     [](K k) { return k.app.GetWP2Page() != nullptr; }},
    {CStammdatenBefehle::kStammTarife, [](K k) { k.app.OnStammTarife(); },
     [](K k) { return k.app.GetTarifPage() != nullptr; }},
    // The soil-type editor, on the first soil layer of the open project's heat source.
    {32836, [](K k) { ZeigeBodenartEditor(ersteBodenart(k), k.frame, [&k](std::u16string_view t) { k.app.ZeigeHilfeThema(CKVXString(t), 0, 0); }, [&k](const CKVXString& n) { k.app.BodenartGeaendert(n); }); }},
    // The place editors: ground-temperature places (32837) and climate places (32839).
    {32837, [](K k) { ZeigeKlimaEditor(2, k.frame, [&k](std::u16string_view t) { k.app.ZeigeHilfeThema(CKVXString(t), 0, 0); }); }},
    {32839, [](K k) { ZeigeKlimaEditor(1, k.frame, [&k](std::u16string_view t) { k.app.ZeigeHilfeThema(CKVXString(t), 0, 0); }); }},
    // The weather places (32838).
    {32838, [](K k) { ZeigeWetterEditor(k.frame, [&k](std::u16string_view t) { k.app.ZeigeHilfeThema(CKVXString(t), 0, 0); }); }},
    {40019, [](K k) { k.app.ZeigeOptionen(0); }},
    // The installer's data, backup and restore, deletion of the user's entries.
    {32843, [](K k) { ZeigeBenutzerDaten(k.app, k.frame); }},
    {40020, [](K k) { ZeigeDatenSicherung(k.app, k.frame, 0); }},
    {40025, [](K k) { ZeigeKomponentenLoeschen(k.app); }},
    // ---- View and Window
    fensterEintrag<ui::MainWindow::kStatusBarCommand>(),
    fensterEintrag<ui::MainWindow::kCascadeCommand>(),
    fensterEintrag<ui::MainWindow::kTileCommand>(),
    fensterEintrag<ui::MainWindow::kArrangeIconsCommand>(),
    // ---- Help
    {B::kHilfe, [](K k) { k.app.WinHelp(); }},
    {B::kKontextHilfe, [](K k) { k.app.WinHelp(); }},
    {B::kHilfeSuchen, [](K k) { k.app.WinHelp(); }},
    {B::kHandbuch, [](K k) { k.app.OnHandbuch(); }},
    {57664, [](K k) { ZeigeProgrammInfo(k.app, k.frame); }},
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

const CBefehlsEintrag* Finde(int id)
{
    const auto it = std::find_if(kEintraege.begin(), kEintraege.end(),
                                 [id](const CBefehlsEintrag& e) { return e.id == id; });
    return it == kEintraege.end() ? nullptr : &*it;
}

ui::CommandState Zustand(int id, const CBefehlsKontext& kontext)
{
    ui::CommandState zustand;
    const CBefehlsEintrag* eintrag = Finde(id);
    if (!eintrag)
        return zustand;
    zustand.enabled = eintrag->aktiv == nullptr || eintrag->aktiv(kontext);
    zustand.checked = eintrag->markiert != nullptr && eintrag->markiert(kontext);
    return zustand;
}

bool Ausfuehren(int id, const CBefehlsKontext& kontext)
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
    return BefehlsTabelle::Finde(commandId) != nullptr;
}

void CBefehlsZiel::execute(int commandId)
{
    if (const std::optional<CBefehlsKontext> kontext = m_kontext())
        BefehlsTabelle::Ausfuehren(commandId, *kontext);
}

bool CBefehlsZiel::updateState(int commandId, ui::CommandState& state)
{
    if (!handles(commandId))
        return false;
    const std::optional<CBefehlsKontext> kontext = m_kontext();
    state = kontext ? BefehlsTabelle::Zustand(commandId, *kontext) : ui::CommandState();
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
