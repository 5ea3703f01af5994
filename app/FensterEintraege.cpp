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
#include "editors/BodenartDlgEdit.h"
#include "editors/KlimaDlg.h"
#include "editors/WetterDlg.h"

namespace {

using K = const CBefehlsKontext&;
using namespace FensterOeffnen;

// ---- The entries

constexpr CBefehlsEintrag befehl(EBefehl id, void (*ausfuehren)(K), bool (*aktiv)(K) = nullptr)
{
    return {id, ausfuehren, aktiv};
}

constexpr auto kFenster = std::to_array<CFensterEintrag>({
    // ---- The project and its view
    {.klasse = "CProjektDlg",
     .datei = "pages/ProjektDlg",
     .vorlage = 151,
     .hilfe = u"prjopen",
     .galerie = "151",
     .befehle = {befehl(EBefehl::DateiOeffnen, [](K k) { k.app.OnFileOpen(); })}},
    {.klasse = "CNameDlg", .datei = "windows/NameDlg", .vorlage = 134, .galerie = "134"},
    {.klasse = "COrbentaView1",
     .datei = "results/OrbentaView1",
     .vorlage = 152,
     .hilfe = u"projektinfo",
     .galerie = "152",
     .befehle = {befehl(
         EBefehl::ProjektAnsicht, [](K k) { k.projekt->ZeigeVorn(); }, &MitProjekt)}},
    {.klasse = "CMainFrame", .datei = "app/MainFrm", .vorlage = 172, .galerie = "172"},
    // ---- The project's data sheet
    {.klasse = "CProjektPage",
     .datei = "pages/ProjektPage",
     .vorlage = 174,
     .hilfe = u"datenprj",
     .galerie = "174",
     .befehle = {befehl(
         EBefehl::ProjektDaten, [](K k) { k.projekt->GetDocument().OnProjektDaten(); },
         &hatSeite<EDatenSeite::Projekt>)},
     .registriere = &RegistriereProjektSeite},
    {.klasse = "CHausPage",
     .datei = "pages/HausPage",
     .vorlage = 130,
     .hilfe = u"datenhaus",
     .galerie = "130",
     .befehle = {befehl(
         EBefehl::HausDaten, [](K k) { k.projekt->GetDocument().OnHausDaten(); },
         &hatSeite<EDatenSeite::Haus>)},
     .registriere = &RegistriereHausSeite},
    {.klasse = "CDlgHeizlast",
     .datei = "pages/DlgHeizlast",
     .vorlage = 5010,
     .hilfe = u"datenhlast",
     .galerie = "5010"},
    {.klasse = "CKlimaDlg3",
     .datei = "windows/KlimaDlg3",
     .vorlage = 2421,
     .hilfe = u"dlgklima3",
     .galerie = "2421"},
    {.klasse = "CKlimaDlg2",
     .datei = "editors/KlimaDlg2",
     .vorlage = 5016,
     .hilfe = u"dlgklima2",
     .galerie = "5016"},
    {.klasse = "CWWPage",
     .datei = "pages/WWPage",
     .vorlage = 150,
     .hilfe = u"datenwawa",
     .galerie = "150",
     .befehle = {befehl(
         EBefehl::WarmwasserDaten, [](K k) { k.projekt->GetDocument().OnWarmwasserDaten(); },
         &hatSeite<EDatenSeite::WW>)},
     .registriere = &RegistriereWWSeite},
    {.klasse = "CWW2Page",
     .datei = "pages/WW2Page",
     .vorlage = 240,
     .hilfe = u"dlgwwverluste",
     .galerie = "240"},
    // The storage sketches of the hot-water page, in the program's plain dialog.
    {.klasse = "CKVXDlg", .datei = "pages/KVXDlg", .vorlage = 198, .galerie = "198"},
    {.klasse = "CSolarPage",
     .datei = "pages/SolarPage",
     .vorlage = 186,
     .hilfe = u"datensol",
     .galerie = "186",
     .befehle = {befehl(
         EBefehl::SolarDaten, [](K k) { k.projekt->GetDocument().OnSolarDaten(); },
         &hatSeiteUndWPumpe<EDatenSeite::Solar>)},
     .registriere = &RegistriereSolarSeite},
    {.klasse = "CDlgSolGewinne",
     .datei = "windows/DlgSolGewinne",
     .vorlage = 188,
     .hilfe = u"datenkoll",
     .galerie = "188"},
    {.klasse = "CDlgKollDaten",
     .datei = "windows/DlgKollDaten",
     .vorlage = 203,
     .hilfe = u"datenkoll",
     .galerie = "203"},
    {.klasse = "CPvPage",
     .datei = "pages/PvPage",
     .vorlage = 2425,
     .hilfe = u"datenpv",
     .galerie = "2425",
     .befehle = {befehl(
         EBefehl::PvDaten, [](K k) { k.projekt->GetDocument().OnPvDaten(); },
         &hatSeiteUndWPumpe<EDatenSeite::Pv>)},
     .registriere = &RegistrierePvSeite},
    {.klasse = "CGrafikPV", .datei = "windows/GrafikPV", .galerie = "grafik_pv"},
    {.klasse = "CWQ1Page",
     .datei = "pages/WQ1Page",
     .vorlage = 147,
     .hilfe = u"datenwq1",
     .galerie = "147",
     .befehle = {befehl(
         EBefehl::WQMedium, [](K k) { k.projekt->GetDocument().OnWQMedium(); }, &hatSeite<EDatenSeite::WQ1>)},
     .registriere = &RegistriereWQ1Seiten},
    {.klasse = "CWQ2Page",
     .datei = "pages/WQ2Page",
     .vorlage = 153,
     .hilfe = u"datenwq2",
     .galerie = "153",
     .befehle = {befehl(
         EBefehl::WQAbsorber, [](K k) { k.projekt->GetDocument().OnWQAbsorber(); },
         &hatSeite<EDatenSeite::WQ2>)},
     .registriere = &RegistriereWQ2Seiten},
    {.klasse = "CWQTestDlg",
     .datei = "pages/WQTestDlg",
     .vorlage = 154,
     .hilfe = u"wqtest",
     .galerie = "154",
     .registriere = &RegistriereWQTest},
    {.klasse = "CDlgCalcDPT",
     .datei = "pages/DlgCalcDPT",
     .vorlage = 205,
     .hilfe = u"dimpunkt",
     .galerie = "205"},
    {.klasse = "CBodenartDlg",
     .datei = "pages/BodenartDlg",
     .vorlage = 158,
     .hilfe = u"datenboden",
     .galerie = "158"},
    {.klasse = "CDlgQTemp",
     .datei = "pages/DlgQTemp",
     .vorlage = 5015,
     .hilfe = u"dlgwqtemps",
     .galerie = "5015"},
    {.klasse = "CDlgQMedium",
     .datei = "pages/DlgQTemp",
     .vorlage = 201,
     .hilfe = u"dlgwqtemps",
     .galerie = "201"},
    {.klasse = "CDlgErdluftDaten", .datei = "pages/DlgErdluftDaten", .vorlage = 185, .galerie = "185"},
    // ---- The dimensioning wizard's own step
    {.klasse = "CDimPage",
     .datei = "pages/DimPage",
     .vorlage = 159,
     .hilfe = u"datendim",
     .galerie = "159",
     .registriere = &RegistriereDimSeite},
    {.klasse = "CKandidatenFortschrittDlg",
     .datei = "pages/KandidatenSuche",
     .vorlage = 145,
     .galerie = "145"},
    // ---- Results
    {.klasse = "CAuswertDlg",
     .datei = "results/AuswertDlg",
     .vorlage = 157,
     .hilfe = u"jahresergs",
     .galerie = "157",
     .befehle = {befehl(
         EBefehl::JahresErgebnisse, [](K k) { k.projekt->GetDocument().OnJahresErgebnisse(); },
         &ProjektKomplett)},
     .registriere = &RegistriereJahresErgebnisse},
    {.klasse = "COrbentaViewDlg",
     .datei = "results/OrbentaViewDlg",
     .vorlage = 131,
     .hilfe = u"hausergs",
     .galerie = "131",
     .befehle = {befehl(
         EBefehl::HausErgebnisse, [](K k) { k.projekt->GetDocument().OnHausErgebnisse(); },
         &ProjektKomplett)},
     .registriere = &RegistriereHausErgebnisse},
    {.klasse = "CGrafikHausErgs", .datei = "windows/GrafikHausErgs", .galerie = "grafik_haus"},
    {.klasse = "COrbentaView2Dlg",
     .datei = "results/OrbentaView2Dlg",
     .vorlage = 148,
     .hilfe = u"wqergs",
     .galerie = "148",
     .befehle = {befehl(
         EBefehl::QuellenErgebnisse, [](K k) { k.projekt->GetDocument().OnQuellenErgebnisse(); },
         &ProjektKomplett)},
     .registriere = &RegistriereQuellenErgebnisse},
    {.klasse = "CDlgAufwandszahl",
     .datei = "editors/DlgAufwandszahl",
     .vorlage = 207,
     .hilfe = u"anlaz",
     .galerie = "207",
     .befehle = {befehl(
         EBefehl::Aufwandszahl, [](K k) { CDokumentVDI4650(k.projekt->GetDocument()).OnAufwandszahl(); },
         &ProjektKomplett)},
     .registriere = &RegistriereAufwandszahl},
    {.klasse = "CDlgEdGrafik",
     .datei = "windows/GrafikDlg",
     .vorlage = 5026,
     .galerie = "5026",
     .befehle = {befehl(
         EBefehl::Energiedeckung, [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnEnergiedeckung(); },
         &ProjektKomplett)},
     .registriere = &RegistriereEnergiedeckung},
    {.klasse = "CDlgCo2Grafik",
     .datei = "windows/GrafikDlg",
     .vorlage = 5027,
     .galerie = "5027",
     .befehle = {befehl(
         EBefehl::Co2Vergleich, [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnCo2Vergleich(); },
         &ProjektKomplett)},
     .registriere = &RegistriereCo2Vergleich},
    // The seasonal performance factor after VDI 4650: the project's while one
    // is active (and complete), else the heat pumps' own.
    {.klasse = "CDlgVDI4650",
     .datei = "results/VDI4650Dlg",
     .vorlage = 258,
     .hilfe = u"dlgvdi4650",
     .galerie = "258",
     .befehle = {befehl(
         EBefehl::JazVDI4650,
         [](K k) {
             if (k.projekt)
                 CDokumentVDI4650(k.projekt->GetDocument()).OnJazVDI4650();
             else
                 CFensterRegister::Programm().Zeige(CVDI4650Anzeige{}, k);
         },
         [](K k) { return !k.projekt || ProjektKomplett(k); })},
     .registriere = &RegistriereVDI4650},
    {.klasse = "CDlgVDI4650b",
     .datei = "results/VDI4650bDlg",
     .vorlage = 5025,
     .hilfe = u"dlgvdi4650",
     .galerie = "5025"},
    {.klasse = "CDlgVDIopt",
     .datei = "results/VDIoptDlg",
     .vorlage = 296,
     .hilfe = u"dlgvdiopt",
     .galerie = "296"},
    // ---- The cost comparison: the sheet opens on its running-cost page
    {.klasse = "CBKVergleichPage",
     .datei = "pages/BKVergleichPage",
     .vorlage = 211,
     .hilfe = u"bkvergleich",
     .galerie = "211",
     .befehle = {befehl(
         EBefehl::HeizkostenVergleich,
         [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnHeizkostenVergleich(); }, &ProjektKomplett)},
     .registriere = &RegistriereHeizkostenVergleich},
    {.klasse = "CGrafikBKV", .datei = "windows/GrafikVergleich", .galerie = "211-grafik"},
    {.klasse = "CDlgZKosten",
     .datei = "pages/DlgZKosten",
     .vorlage = 187,
     .hilfe = u"dlgzkosten",
     .galerie = "187"},
    {.klasse = "CWirtschaftPage",
     .datei = "pages/WirtschaftPage",
     .vorlage = 213,
     .hilfe = u"wivergleich",
     .galerie = "213"},
    {.klasse = "CGrafikWIV", .datei = "windows/GrafikVergleich", .galerie = "213-grafik"},
    {.klasse = "CDlgInvKosten",
     .datei = "pages/DlgInvKosten",
     .vorlage = 214,
     .hilfe = u"dlginvkosten",
     .galerie = "214"},
    {.klasse = "CHeizSystemPage",
     .datei = "pages/HeizSystemPage",
     .vorlage = 228,
     .hilfe = u"heizsysteme",
     .galerie = "228"},
    {.klasse = "CDlgBKGrafik", .datei = "windows/GrafikDlg", .vorlage = 208, .galerie = "208"},
    {.klasse = "CDlgWiGrafik", .datei = "windows/GrafikDlg", .vorlage = 215, .galerie = "215"},
    // ---- Master data
    // The new tariff is shown on the tariff page: no maker of pages, no command.
    {.klasse = "CTarifPage",
     .datei = "pages/TarifPage",
     .vorlage = 140,
     .hilfe = u"datentrf",
     .galerie = "140",
     .befehle = {befehl(
                     EBefehl::NeuerTarif, [](K k) { k.app.OnNeuerTarif(); },
                     [](K k) { return k.app.HatStammdatenSeiten(); }),
                 befehl(
                     EBefehl::StammTarife, [](K k) { k.app.OnStammTarife(); },
                     [](K k) { return k.app.GetTarifPage() != nullptr; })},
     .registriere = &RegistriereTarifSeite},
    {.klasse = "CMonateDlg",
     .datei = "windows/MonateDlg",
     .vorlage = 163,
     .hilfe = u"trfmonate",
     .galerie = "163"},
    {.klasse = "CWP1Page", .datei = "pages/WP1Page", .vorlage = 212, .hilfe = u"datenwp2", .galerie = "212"},
    {.klasse = "CWP2Page",
     .datei = "pages/WP2Page",
     .vorlage = 142,
     .hilfe = u"datenwp",
     .galerie = "142",
     .befehle = {befehl(
         EBefehl::StammWPumpen, [](K k) { k.app.OnStammWPumpen(); },
         [](K k) { return k.app.GetWP2Page() != nullptr; })}},
    // The soil-type editor, on the first soil layer of the open project's heat source.
    {.klasse = "CBodenartDlgEdit",
     .datei = "editors/BodenartDlgEdit",
     .vorlage = 5014,
     .hilfe = u"datenboden",
     .galerie = "5014",
     .befehle = {befehl(EBefehl::Bodenarten,
                        [](K k) {
                            ZeigeBodenartEditor(
                                k.projekt ? CDokumentQuellen(k.projekt->GetDocument()).ErsteBodenart()
                                          : CKVXString(),
                                k.frame, [&k](const CKVXString& n) { k.app.BodenartGeaendert(n); });
                        })}},
    // The place editor in its two modes: climate places and ground-temperature places.
    {.klasse = "CKlimaDlg",
     .datei = "editors/KlimaDlg",
     .vorlage = 133,
     .hilfe = u"dlgklimatemp",
     .galerie = "133",
     .befehle = {befehl(EBefehl::Klimaorte, [](K k) { ZeigeKlimaEditor(1, k.frame); }),
                 befehl(EBefehl::Bodentemperaturen, [](K k) { ZeigeKlimaEditor(2, k.frame); })}},
    {.klasse = "CWetterDlg",
     .datei = "editors/WetterDlg",
     .vorlage = 162,
     .hilfe = u"dlgwetter",
     .galerie = "162",
     .befehle = {befehl(EBefehl::Wetterdaten, [](K k) { ZeigeWetterEditor(k.frame); })}},
    // The sunshine hours: built and in the gallery, but no command leads to them.
    {.klasse = "CSonnenDlg",
     .datei = "editors/SonnenDlg",
     .vorlage = 209,
     .hilfe = u"sonnenstd",
     .galerie = "209"},
    // ---- The options sheet, opened on its first page
    {.klasse = "COptsPage1",
     .datei = "editors/OptionenSeiten",
     .vorlage = 179,
     .hilfe = u"opts1",
     .galerie = "179",
     .befehle = {befehl(EBefehl::Optionen, [](K k) { k.app.ZeigeOptionen(0); })}},
    {.klasse = "COptsPage2",
     .datei = "editors/OptionenSeiten",
     .vorlage = 180,
     .hilfe = u"opts2",
     .galerie = "180"},
    {.klasse = "COptsPage3",
     .datei = "editors/OptionenSeiten",
     .vorlage = 181,
     .hilfe = u"opts3",
     .galerie = "181"},
    {.klasse = "COptsPage4",
     .datei = "editors/OptionenSeitenKosten",
     .vorlage = 182,
     .hilfe = u"opts4",
     .galerie = "182"},
    {.klasse = "COptsPage7",
     .datei = "editors/OptionenSeitenKosten",
     .vorlage = 217,
     .hilfe = u"opts7",
     .galerie = "217"},
    {.klasse = "COptsPage5",
     .datei = "editors/OptionenSeiteFarben",
     .vorlage = 183,
     .hilfe = u"opts5",
     .galerie = "183"},
    // ---- The program's small dialogs
    {.klasse = "CDlgBenutzer",
     .datei = "editors/DlgBenutzer",
     .vorlage = 5013,
     .hilfe = u"datenben",
     .galerie = "5013",
     .befehle = {befehl(EBefehl::BenutzerDaten, [](K k) { ZeigeBenutzerDaten(k.app, k.frame); })}},
    {.klasse = "CDlgSaveDat",
     .datei = "editors/DlgSaveDat",
     .vorlage = 168,
     .hilfe = u"savedat",
     .galerie = "168",
     .befehle = {befehl(EBefehl::DatenSicherung, [](K k) { ZeigeDatenSicherung(k.app, k.frame, 0); })}},
    {.klasse = "CDelKompDlg",
     .datei = "editors/DelKompDlg",
     .vorlage = 166,
     .hilfe = u"prjkompdel",
     .galerie = "166",
     .befehle = {befehl(EBefehl::KomponentenLoeschen, [](K k) { ZeigeKomponentenLoeschen(k.app); })}},
    {.klasse = "CAboutDlg",
     .datei = "editors/AboutDlg",
     .vorlage = 132,
     .hilfe = u"kontakt",
     .galerie = "132",
     .befehle = {befehl(EBefehl::ProgrammInfo, [](K k) { ZeigeProgrammInfo(k.app, k.frame); })}},
    {.klasse = "CDlgModule", .datei = "editors/AboutDlg", .vorlage = 184, .galerie = "184"},
    // The question for the user's data folder at the first start.
    {.klasse = "CDlgDatOrdner",
     .datei = "editors/DlgDatOrdner",
     .vorlage = 254,
     .hilfe = u"dlgdatordner",
     .galerie = "254"},
    // The wait dialog while the report plug-in builds a report.
    {.klasse = "CDlgWait", .datei = "windows/DlgWait", .vorlage = 218, .galerie = "218"},
});

} // namespace

std::span<const CFensterEintrag> FensterEintraege()
{
    return kFenster;
}
