// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows, one entry each: how each is opened, the command that
// leads to it with its enabled rule, its template, its help topic and its
// picture in the gallery. The rules and what opens the windows are in
// app/FensterOeffnen.cpp.
#include "app/FensterEintrag.h"

#include "app/FensterOeffnen.h"
#include "app/FensterRegister.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/ProgrammDialoge.h"
#include "app/ProjektFenster.h"
#include "document/DokumentKosten.h"
#include "document/DokumentQuellen.h"
#include "document/DokumentVDI4650.h"
#include "document/OrbentaDoc.h"
#include "document/VDI4650Anzeige.h"
#include "editors/AboutDlg.h"
#include "editors/BodenartDlgEdit.h"
#include "editors/DelKompDlg.h"
#include "editors/DlgAufwandszahl.h"
#include "editors/DlgBenutzer.h"
#include "editors/DlgDatOrdner.h"
#include "editors/DlgSaveDat.h"
#include "editors/KlimaDlg.h"
#include "editors/KlimaDlg2.h"
#include "editors/OptionenSeiten.h"
#include "editors/SonnenDlg.h"
#include "editors/WetterDlg.h"
#include "pages/BKVergleichPage.h"
#include "pages/BodenartDlg.h"
#include "pages/DimPage.h"
#include "pages/DlgCalcDPT.h"
#include "pages/DlgErdluftDaten.h"
#include "pages/DlgHeizlast.h"
#include "pages/DlgInvKosten.h"
#include "pages/DlgQTemp.h"
#include "pages/DlgZKosten.h"
#include "pages/HausPage.h"
#include "pages/HeizSystemPage.h"
#include "pages/ProjektDlg.h"
#include "pages/ProjektPage.h"
#include "pages/PvPage.h"
#include "pages/SolarPage.h"
#include "pages/TarifPage.h"
#include "pages/WP1Page.h"
#include "pages/WP2Page.h"
#include "pages/WQ1Page.h"
#include "pages/WQ2Page.h"
#include "pages/WQTestDlg.h"
#include "pages/WW2Page.h"
#include "pages/WWPage.h"
#include "pages/WirtschaftPage.h"
#include "results/AuswertDlg.h"
#include "results/OrbentaView1.h"
#include "results/OrbentaView2Dlg.h"
#include "results/OrbentaViewDlg.h"
#include "results/VDI4650Dlg.h"
#include "results/VDI4650bDlg.h"
#include "results/VDIoptDlg.h"
#include "windows/DlgKollDaten.h"
#include "windows/DlgSolGewinne.h"
#include "windows/DlgWait.h"
#include "windows/GrafikDlg.h"
#include "windows/KlimaDlg3.h"
#include "windows/MonateDlg.h"
#include "windows/NameDlg.h"

namespace {

using K = const CBefehlsKontext&;
using namespace FensterOeffnen;

// ---- The entries

constexpr CBefehlsEintrag befehl(EBefehl id, void (*ausfuehren)(K), bool (*aktiv)(K) = nullptr)
{
    // Builds one command entry in place. Because it is constexpr and takes plain function
    // pointers, the whole table can be built at compile time. Each capture-free lambda below turns
    // into such a pointer. A command given without an enabled rule keeps aktiv as nullptr.
    return {id, ausfuehren, aktiv};
}

// std::to_array takes the number of entries from the list, so an entry can be added or removed
// without changing a size. The designated initializers must name CFensterEintrag's members in
// their declared order, and any member left out keeps its default. So an entry may have only a
// gallery picture and no template, as CGrafikPV does, or only a template, as CNameDlg does.
// Several entries share one .datei because one source file holds several dialog classes, as
// windows/GrafikDlg and editors/OptionenSeiten do.
constexpr auto kFenster = std::to_array<CFensterEintrag>({
    // ---- The project and its view
    {.klasse = "CProjektDlg",
     .datei = "pages/ProjektDlg",
     .vorlage = CProjektDlg::kVorlage,
     .hilfe = CProjektDlg::kHilfe,
     .befehle = {befehl(EBefehl::DateiOeffnen, [](K k) { k.app.OnFileOpen(); })}},
    {.klasse = "CNameDlg", .datei = "windows/NameDlg", .vorlage = CNameDlg::kVorlage},
    {.klasse = "COrbentaView1",
     .datei = "results/OrbentaView1",
     .vorlage = COrbentaView1::kVorlage,
     .hilfe = COrbentaView1::kHilfe,
     .befehle = {befehl(
         EBefehl::ProjektAnsicht, [](K k) { k.projekt->ZeigeVorn(); }, &MitProjekt)}},
    {.klasse = "CMainFrame", .datei = "app/MainFrm", .vorlage = CMainFrame::kDialogBarID},
    // ---- The project's data sheet
    {.klasse = "CProjektPage",
     .datei = "pages/ProjektPage",
     .vorlage = CProjektPage::kVorlage,
     .hilfe = CProjektPage::kHilfe,
     .befehle = {befehl(
         EBefehl::ProjektDaten, [](K k) { k.projekt->GetDocument().OnProjektDaten(); },
         &hatSeite<EDatenSeite::Projekt>)},
     .registriere = &RegistriereProjektSeite},
    {.klasse = "CHausPage",
     .datei = "pages/HausPage",
     .vorlage = CHausPage::kVorlage,
     .hilfe = CHausPage::kHilfe,
     .befehle = {befehl(
         EBefehl::HausDaten, [](K k) { k.projekt->GetDocument().OnHausDaten(); },
         &hatSeite<EDatenSeite::Haus>)},
     .registriere = &RegistriereHausSeite},
    {.klasse = "CDlgHeizlast",
     .datei = "pages/DlgHeizlast",
     .vorlage = CDlgHeizlast::kVorlage,
     .hilfe = CDlgHeizlast::kHilfe},
    {.klasse = "CKlimaDlg3",
     .datei = "windows/KlimaDlg3",
     .vorlage = CKlimaDlg3::kVorlage,
     .hilfe = CKlimaDlg3::kHilfe},
    {.klasse = "CKlimaDlg2",
     .datei = "editors/KlimaDlg2",
     .vorlage = CKlimaDlg2::kVorlage,
     .hilfe = CKlimaDlg2::kHilfe},
    {.klasse = "CWWPage",
     .datei = "pages/WWPage",
     .vorlage = CWWPage::kVorlage,
     .hilfe = CWWPage::kHilfe,
     .befehle = {befehl(
         EBefehl::WarmwasserDaten, [](K k) { k.projekt->GetDocument().OnWarmwasserDaten(); },
         &hatSeite<EDatenSeite::WW>)},
     .registriere = &RegistriereWWSeite},
    {.klasse = "CWW2Page",
     .datei = "pages/WW2Page",
     .vorlage = CWW2Page::kVorlage,
     .hilfe = CWW2Page::kHilfe},
    // The storage sketches of the hot-water page, in the program's plain dialog.
    {.klasse = "CKVXDlg", .datei = "pages/KVXDlg", .vorlage = 198},
    {.klasse = "CSolarPage",
     .datei = "pages/SolarPage",
     .vorlage = CSolarPage::kVorlage,
     .hilfe = CSolarPage::kHilfe,
     .befehle = {befehl(
         EBefehl::SolarDaten, [](K k) { k.projekt->GetDocument().OnSolarDaten(); },
         &hatSeiteUndWPumpe<EDatenSeite::Solar>)},
     .registriere = &RegistriereSolarSeite},
    {.klasse = "CDlgSolGewinne",
     .datei = "windows/DlgSolGewinne",
     .vorlage = CDlgSolGewinne::kVorlage,
     .hilfe = CDlgSolGewinne::kHilfe},
    {.klasse = "CDlgKollDaten",
     .datei = "windows/DlgKollDaten",
     .vorlage = CDlgKollDaten::kVorlage,
     .hilfe = CDlgKollDaten::kHilfe},
    {.klasse = "CPvPage",
     .datei = "pages/PvPage",
     .vorlage = CPvPage::kVorlage,
     .hilfe = CPvPage::kHilfe,
     .befehle = {befehl(
         EBefehl::PvDaten, [](K k) { k.projekt->GetDocument().OnPvDaten(); },
         &hatSeiteUndWPumpe<EDatenSeite::Pv>)},
     .registriere = &RegistrierePvSeite},
    {.klasse = "CGrafikPV", .datei = "windows/GrafikPV", .galerie = "grafik_pv"},
    {.klasse = "CWQ1Page",
     .datei = "pages/WQ1Page",
     .vorlage = CWQ1Page::kVorlage,
     .hilfe = CWQ1Page::kHilfe,
     .befehle = {befehl(
         EBefehl::WQMedium, [](K k) { k.projekt->GetDocument().OnWQMedium(); }, &hatSeite<EDatenSeite::WQ1>)},
     .registriere = &RegistriereWQ1Seiten},
    {.klasse = "CWQ2Page",
     .datei = "pages/WQ2Page",
     .vorlage = CWQ2Page::kVorlage,
     .hilfe = CWQ2Page::kHilfe,
     .befehle = {befehl(
         EBefehl::WQAbsorber, [](K k) { k.projekt->GetDocument().OnWQAbsorber(); },
         &hatSeite<EDatenSeite::WQ2>)},
     .registriere = &RegistriereWQ2Seiten},
    {.klasse = "CWQTestDlg",
     .datei = "pages/WQTestDlg",
     .vorlage = CWQTestDlg::kVorlage,
     .hilfe = CWQTestDlg::kHilfe,
     .registriere = &RegistriereWQTest},
    {.klasse = "CDlgCalcDPT",
     .datei = "pages/DlgCalcDPT",
     .vorlage = CDlgCalcDPT::kVorlage,
     .hilfe = CDlgCalcDPT::kHilfe},
    {.klasse = "CBodenartDlg",
     .datei = "pages/BodenartDlg",
     .vorlage = CBodenartDlg::kVorlage,
     .hilfe = CBodenartDlg::kHilfe},
    {.klasse = "CDlgQTemp",
     .datei = "pages/DlgQTemp",
     .vorlage = CDlgQTemp::kVorlage,
     .hilfe = CDlgQTemp::kHilfe},
    {.klasse = "CDlgQMedium",
     .datei = "pages/DlgQTemp",
     .vorlage = CDlgQMedium::kVorlage,
     .hilfe = CDlgQTemp::kHilfe},
    {.klasse = "CDlgErdluftDaten", .datei = "pages/DlgErdluftDaten", .vorlage = CDlgErdluftDaten::kVorlage},
    // ---- The dimensioning wizard's own step
    {.klasse = "CDimPage",
     .datei = "pages/DimPage",
     .vorlage = CDimPage::kVorlage,
     .hilfe = CDimPage::kHilfe,
     .registriere = &RegistriereDimSeite},
    {.klasse = "CKandidatenFortschrittDlg", .datei = "pages/KandidatenSuche", .vorlage = 145},
    // ---- Results
    {.klasse = "CAuswertDlg",
     .datei = "results/AuswertDlg",
     .vorlage = CAuswertDlg::kVorlage,
     .hilfe = CAuswertDlg::kHilfe,
     .befehle = {befehl(
         EBefehl::JahresErgebnisse, [](K k) { k.projekt->GetDocument().OnJahresErgebnisse(); },
         &ProjektKomplett)},
     .registriere = &RegistriereJahresErgebnisse},
    {.klasse = "COrbentaViewDlg",
     .datei = "results/OrbentaViewDlg",
     .vorlage = COrbentaViewDlg::kVorlage,
     .hilfe = COrbentaViewDlg::kHilfe,
     .befehle = {befehl(
         EBefehl::HausErgebnisse, [](K k) { k.projekt->GetDocument().OnHausErgebnisse(); },
         &ProjektKomplett)},
     .registriere = &RegistriereHausErgebnisse},
    {.klasse = "CGrafikHausErgs", .datei = "windows/GrafikHausErgs", .galerie = "grafik_haus"},
    {.klasse = "COrbentaView2Dlg",
     .datei = "results/OrbentaView2Dlg",
     .vorlage = COrbentaView2Dlg::kVorlage,
     .hilfe = COrbentaView2Dlg::kHilfe,
     .befehle = {befehl(
         EBefehl::QuellenErgebnisse, [](K k) { k.projekt->GetDocument().OnQuellenErgebnisse(); },
         &ProjektKomplett)},
     .registriere = &RegistriereQuellenErgebnisse},
    {.klasse = "CDlgAufwandszahl",
     .datei = "editors/DlgAufwandszahl",
     .vorlage = CDlgAufwandszahl::kVorlage,
     .hilfe = CDlgAufwandszahl::kHilfe,
     .befehle = {befehl(
         EBefehl::Aufwandszahl, [](K k) { CDokumentVDI4650(k.projekt->GetDocument()).OnAufwandszahl(); },
         &ProjektKomplett)},
     .registriere = &RegistriereAufwandszahl},
    {.klasse = "CDlgEdGrafik",
     .datei = "windows/GrafikDlg",
     .vorlage = CDlgEdGrafik::kVorlage,
     .befehle = {befehl(
         EBefehl::Energiedeckung, [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnEnergiedeckung(); },
         &ProjektKomplett)},
     .registriere = &RegistriereEnergiedeckung},
    {.klasse = "CDlgCo2Grafik",
     .datei = "windows/GrafikDlg",
     .vorlage = CDlgCo2Grafik::kVorlage,
     .befehle = {befehl(
         EBefehl::Co2Vergleich, [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnCo2Vergleich(); },
         &ProjektKomplett)},
     .registriere = &RegistriereCo2Vergleich},
    // The seasonal performance factor after VDI 4650: the project's while one
    // is active (and complete), else the heat pumps' own.
    {.klasse = "CDlgVDI4650",
     .datei = "results/VDI4650Dlg",
     .vorlage = CDlgVDI4650::kVorlage,
     .hilfe = CDlgVDI4650::kHilfe,
     .befehle = {befehl(
         EBefehl::JazVDI4650,
         [](K k) {
             // This is the one command here that works with or without a project. With a project
             // open, the project's document opens its VDI 4650 result. Without one, the
             // program-wide register shows a default-made CVDI4650Anzeige in the context k. The
             // enabled rule below matches these cases. With no project the command is enabled.
             // With a project it is enabled only when ProjektKomplett(k) holds. The || stops at
             // the first true part, so ProjektKomplett is reached only when k.projekt is set.
             if (k.projekt)
                 CDokumentVDI4650(k.projekt->GetDocument()).OnJazVDI4650();
             else
                 CFensterRegister::Programm().Zeige(CVDI4650Anzeige{}, k);
         },
         [](K k) { return !k.projekt || ProjektKomplett(k); })},
     .registriere = &RegistriereVDI4650},
    {.klasse = "CDlgVDI4650b",
     .datei = "results/VDI4650bDlg",
     .vorlage = CDlgVDI4650b::kVorlage,
     .hilfe = CDlgVDI4650b::kHilfe},
    {.klasse = "CDlgVDIopt",
     .datei = "results/VDIoptDlg",
     .vorlage = CDlgVDIopt::kVorlage,
     .hilfe = CDlgVDIopt::kHilfe},
    // ---- The cost comparison: the sheet opens on its running-cost page
    {.klasse = "CBKVergleichPage",
     .datei = "pages/BKVergleichPage",
     .vorlage = CBKVergleichPage::kVorlage,
     .hilfe = CBKVergleichPage::kHilfe,
     .befehle = {befehl(
         EBefehl::HeizkostenVergleich,
         [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnHeizkostenVergleich(); }, &ProjektKomplett)},
     .registriere = &RegistriereHeizkostenVergleich},
    {.klasse = "CGrafikBKV", .datei = "windows/GrafikVergleich", .galerie = "211-grafik"},
    {.klasse = "CDlgZKosten",
     .datei = "pages/DlgZKosten",
     .vorlage = CDlgZKosten::kVorlage,
     .hilfe = CDlgZKosten::kHilfe},
    {.klasse = "CWirtschaftPage",
     .datei = "pages/WirtschaftPage",
     .vorlage = CWirtschaftPage::kVorlage,
     .hilfe = CWirtschaftPage::kHilfe},
    {.klasse = "CGrafikWIV", .datei = "windows/GrafikVergleich", .galerie = "213-grafik"},
    {.klasse = "CDlgInvKosten",
     .datei = "pages/DlgInvKosten",
     .vorlage = CDlgInvKosten::kVorlage,
     .hilfe = CDlgInvKosten::kHilfe},
    {.klasse = "CHeizSystemPage",
     .datei = "pages/HeizSystemPage",
     .vorlage = CHeizSystemPage::kVorlage,
     .hilfe = CHeizSystemPage::kHilfe},
    {.klasse = "CDlgBKGrafik", .datei = "windows/GrafikDlg", .vorlage = CDlgBKGrafik::kVorlage},
    {.klasse = "CDlgWiGrafik", .datei = "windows/GrafikDlg", .vorlage = CDlgWiGrafik::kVorlage},
    // ---- Master data
    // The new tariff is shown on the master-data tariff page: without such a page in the registry, no
    // command.
    {.klasse = "CTarifPage",
     .datei = "pages/TarifPage",
     .vorlage = CTarifPage::kVorlage,
     .hilfe = CTarifPage::kHilfe,
     .befehle = {befehl(
                     EBefehl::NeuerTarif, [](K k) { k.app.OnNeuerTarif(); },
                     [](K k) { return k.app.HatStammSeite(EStammSeite::Tarif); }),
                 befehl(
                     EBefehl::StammTarife, [](K k) { k.app.OnStammTarife(); },
                     [](K k) { return k.app.GetTarifPage() != nullptr; })},
     .registriere = &RegistriereTarifSeite},
    {.klasse = "CMonateDlg",
     .datei = "windows/MonateDlg",
     .vorlage = CMonateDlg::kVorlage,
     .hilfe = CMonateDlg::kHilfe},
    {.klasse = "CWP1Page",
     .datei = "pages/WP1Page",
     .vorlage = CWP1Page::kVorlage,
     .hilfe = CWP1Page::kHilfe,
     .registriere = &RegistriereWP1Seite},
    {.klasse = "CWP2Page",
     .datei = "pages/WP2Page",
     .vorlage = CWP2Page::kVorlage,
     .hilfe = CWP2Page::kHilfe,
     .befehle = {befehl(
         EBefehl::StammWPumpen, [](K k) { k.app.OnStammWPumpen(); },
         [](K k) { return k.app.GetWP2Page() != nullptr; })},
     .registriere = &RegistriereWP2Seite},
    // The soil-type editor, on the first soil layer of the open project's heat source.
    {.klasse = "CBodenartDlgEdit",
     .datei = "editors/BodenartDlgEdit",
     .vorlage = CBodenartDlgEdit::kVorlage,
     .hilfe = CBodenartDlgEdit::kHilfe,
     .befehle = {befehl(EBefehl::Bodenarten,
                        [](K k) {
                            // This command has no enabled rule, so it can run with no project
                            // open. In that case the editor starts from an empty CKVXString rather
                            // than the first soil type of the project's heat source. The third
                            // argument is the callback the editor uses to pass the name of a
                            // changed soil type to the application's BodenartGeaendert. The
                            // callback reaches the application through the captured context k.
                            ZeigeBodenartEditor(
                                k.projekt ? CDokumentQuellen(k.projekt->GetDocument()).ErsteBodenart()
                                          : CKVXString(),
                                k.frame, [&k](const CKVXString& n) { k.app.BodenartGeaendert(n); });
                        })}},
    // The place editor in its two modes: climate places and ground-temperature places.
    {.klasse = "CKlimaDlg",
     .datei = "editors/KlimaDlg",
     .vorlage = CKlimaDlg::kVorlage,
     .hilfe = CKlimaDlg::kHilfe,
     .befehle = {befehl(EBefehl::Klimaorte, [](K k) { ZeigeKlimaEditor(1, k.frame); }),
                 befehl(EBefehl::Bodentemperaturen, [](K k) { ZeigeKlimaEditor(2, k.frame); })}},
    {.klasse = "CWetterDlg",
     .datei = "editors/WetterDlg",
     .vorlage = CWetterDlg::kVorlage,
     .hilfe = CWetterDlg::kHilfe,
     .befehle = {befehl(EBefehl::Wetterdaten, [](K k) { ZeigeWetterEditor(k.frame); })}},
    // The sunshine hours: built and in the gallery, but no command leads to them.
    {.klasse = "CSonnenDlg",
     .datei = "editors/SonnenDlg",
     .vorlage = CSonnenDlg::kVorlage,
     .hilfe = CSonnenDlg::kHilfe},
    // ---- The options sheet, opened on its first page
    {.klasse = "COptsPage1",
     .datei = "editors/OptionenSeiten",
     .vorlage = COptsPage1::kVorlage,
     .hilfe = COptsPage1::kHilfe,
     .befehle = {befehl(EBefehl::Optionen, [](K k) { k.app.ZeigeOptionen(0); })}},
    {.klasse = "COptsPage2",
     .datei = "editors/OptionenSeiten",
     .vorlage = COptsPage2::kVorlage,
     .hilfe = COptsPage2::kHilfe},
    {.klasse = "COptsPage3",
     .datei = "editors/OptionenSeiten",
     .vorlage = COptsPage3::kVorlage,
     .hilfe = COptsPage3::kHilfe},
    {.klasse = "COptsPage4",
     .datei = "editors/OptionenSeitenKosten",
     .vorlage = COptsPage4::kVorlage,
     .hilfe = COptsPage4::kHilfe},
    {.klasse = "COptsPage7",
     .datei = "editors/OptionenSeitenKosten",
     .vorlage = COptsPage7::kVorlage,
     .hilfe = COptsPage7::kHilfe},
    {.klasse = "COptsPage5",
     .datei = "editors/OptionenSeiteFarben",
     .vorlage = COptsPage5::kVorlage,
     .hilfe = COptsPage5::kHilfe},
    // ---- The program's small dialogs
    {.klasse = "CDlgBenutzer",
     .datei = "editors/DlgBenutzer",
     .vorlage = CDlgBenutzer::kVorlage,
     .hilfe = CDlgBenutzer::kHilfe,
     .befehle = {befehl(EBefehl::BenutzerDaten, [](K k) { ZeigeBenutzerDaten(k.app, k.frame); })}},
    {.klasse = "CDlgSaveDat",
     .datei = "editors/DlgSaveDat",
     .vorlage = CDlgSaveDat::kVorlage,
     .hilfe = CDlgSaveDat::kHilfe,
     .befehle = {befehl(EBefehl::DatenSicherung, [](K k) { ZeigeDatenSicherung(k.app, k.frame, 0); })}},
    {.klasse = "CDelKompDlg",
     .datei = "editors/DelKompDlg",
     .vorlage = CDelKompDlg::kVorlage,
     .hilfe = CDelKompDlg::kHilfe,
     .befehle = {befehl(EBefehl::KomponentenLoeschen, [](K k) { ZeigeKomponentenLoeschen(k.app); })}},
    {.klasse = "CAboutDlg",
     .datei = "editors/AboutDlg",
     .vorlage = CAboutDlg::kVorlage,
     .hilfe = CAboutDlg::kHilfe,
     .befehle = {befehl(EBefehl::ProgrammInfo, [](K k) { ZeigeProgrammInfo(k.app, k.frame); })}},
    {.klasse = "CDlgModule", .datei = "editors/AboutDlg", .vorlage = CDlgModule::kVorlage},
    // The question for the user's data folder at the first start.
    {.klasse = "CDlgDatOrdner",
     .datei = "editors/DlgDatOrdner",
     .vorlage = CDlgDatOrdner::kVorlage,
     .hilfe = CDlgDatOrdner::kHilfe},
    // The wait dialog while the report plug-in builds a report.
    {.klasse = "CDlgWait", .datei = "windows/DlgWait", .vorlage = CDlgWait::kVorlage},
});

} // namespace

// Gives every window entry of the program, in the order of the table above, as a read-only view.
std::span<const CFensterEintrag> FensterEintraege()
{
    // kFenster is a namespace-scope constexpr array, so it has static storage. The span made from
    // it therefore stays valid for the whole run of the program, and callers may keep it.
    return kFenster;
}
