// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows, one entry each: how each is opened, the command that
// leads to it with its enabled rule, its template, its help topic and its
// picture in the gallery.
#include "app/FensterEintrag.h"

#include "app/FensterRegister.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/ProgrammDialoge.h"
#include "app/ProjektFenster.h"
#include "app/VDI4650ReportStart.h"
#include "document/AufwandszahlAnzeige.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/DokumentKosten.h"
#include "document/DokumentReport.h"
#include "document/DokumentVDI4650.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/HausErgebnisAnzeige.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/JahresErgebnisAnzeige.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "document/VDI4650Anzeige.h"
#include "document/WQTestAnzeige.h"
#include "editors/BodenartDlgEdit.h"
#include "editors/DlgAufwandszahl.h"
#include "editors/KlimaDlg.h"
#include "editors/WetterDlg.h"
#include "model/WQuelle2.h"
#include "pages/DimKandidaten.h"
#include "pages/DimPage.h"
#include "pages/DlgErdluftDaten.h"
#include "pages/HausPage.h"
#include "pages/HeizkostenVergleichSheet.h"
#include "pages/KostenGrafik.h"
#include "pages/ProjektPage.h"
#include "pages/PvPage.h"
#include "pages/SolarPage.h"
#include "pages/TarifPage.h"
#include "pages/WQ1Page.h"
#include "pages/WQ2Page.h"
#include "pages/WQTestDlg.h"
#include "pages/WWPage.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IReport.h"
#include "pluginhost/SolarStammdaten.h"
#include "results/AuswertDlg.h"
#include "results/OrbentaView2Dlg.h"
#include "results/OrbentaViewDlg.h"
#include "results/VDI4650Dlg.h"
#include "shared/store/DatenProvider.h"
#include "windows/GrafikDlg.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace {

using K = const CBefehlsKontext&;

// ---- Enabled rules of the window commands, from the project's state

bool mitProjekt(K k)
{
    return k.projekt != nullptr;
}

// The results and comparisons: while the project is complete.
bool projektKomplett(K k)
{
    return k.projekt && k.projekt->GetDocument().IstProjektKomplett();
}

// A data page's command: while the document has its page.
template <EDatenSeite seite> bool hatSeite(K k)
{
    return k.projekt && k.projekt->GetDocument().HatDatenSeite(seite);
}

// The solar and PV pages: while the document has the page and a heat pump.
template <EDatenSeite seite> bool hatSeiteUndWPumpe(K k)
{
    return hatSeite<seite>(k) && k.projekt->GetDocument().HatWPumpe();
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

// The earth-air plug-in's recommendation for the yearly results: the length
// (a failure reaches the page), then bypass, depth and diameter; a value the
// plug-in refuses has been reported by the host and stays empty.
SErdabsorber EmpfohlenerErdabsorber(const CAuswertDaten& daten)
{
    SErdabsorber absorber;
    absorber.laengeM = static_cast<unsigned int>(IErdluft::GetAbsorberLaenge(daten));
    try {
        unsigned long wert = 0;
        IErdluft::GetErdluftDaten(6, &wert);
        absorber.bypassTempC = static_cast<unsigned int>(wert);
        IErdluft::GetErdluftDaten(4, &wert);
        absorber.tiefeM = static_cast<unsigned int>(wert);
        IErdluft::GetErdluftDaten(5, &wert);
        absorber.durchmesserMM = static_cast<unsigned int>(wert);
    } catch (const std::exception&) {
        // The values given so far are shown.
    }
    return absorber;
}

// ---- What opens each window: its display struct's window or its pages

// The yearly results; its report and VDI 4650 buttons are program commands.
void RegistriereJahresErgebnisse(CFensterRegister& r)
{
    r.Registriere<CJahresErgebnisAnzeige>([](const CJahresErgebnisAnzeige& anzeige,
                                             const CBefehlsKontext& k) {
        CAuswertDlgUmgebung u{k.app.GetWaehrungProJahrTextID(), k.app.GetSprachCode(),
                              IReport::IstVerfuegbar(),
                              [&k](EBefehl befehl) { BefehlsTabelle::Ausfuehren(befehl, k); },
                              [&k](EBefehl befehl) { return BefehlsTabelle::Zustand(befehl, k).enabled; }};
        ZeigeAuswertDlg(anzeige, std::move(u), k.frame);
        return CKVXString();
    });
}

// The house results; the window reads the project itself.
void RegistriereHausErgebnisse(CFensterRegister& r)
{
    r.Registriere<CHausErgebnisAnzeige>([](const CHausErgebnisAnzeige&, const CBefehlsKontext& k) {
        if (!k.projekt)
            throw std::logic_error("the house results without a project");
        ZeigeHausErgebnisse(k.projekt->GetDocument(), k.frame);
        return CKVXString();
    });
}

// The system expenditure factor of the project; its report buttons start the
// report on the template they name.
void RegistriereAufwandszahl(CFensterRegister& r)
{
    r.Registriere<CAufwandszahlAnzeige>([](const CAufwandszahlAnzeige& anzeige, const CBefehlsKontext& k) {
        if (!k.projekt)
            throw std::logic_error("the system expenditure factor without a project");
        COrbentaDoc& doc = k.projekt->GetDocument();
        CDlgAufwandszahl dialog(anzeige, doc.GetProjekt(), k.frame);
        if (IReport::IstVerfuegbar())
            dialog.report = [&doc](unsigned int vorlage) { doc.GetReport().ErstelleVorlagenReport(vorlage); };
        dialog.exec();
        return CKVXString();
    });
}

// The heat-source results of the project.
void RegistriereQuellenErgebnisse(CFensterRegister& r)
{
    r.Registriere<CQuellenErgebnisAnzeige>(
        [](const CQuellenErgebnisAnzeige& anzeige, const CBefehlsKontext& k) {
            ZeigeQuellenErgebnisse(anzeige, k.frame);
            return CKVXString();
        });
}

// The cost comparison: running costs, economy and heating systems.
void RegistriereHeizkostenVergleich(CFensterRegister& r)
{
    r.Registriere<CHeizkostenVergleichAnzeige>(
        [](const CHeizkostenVergleichAnzeige& anzeige, const CBefehlsKontext& k) {
            if (!k.projekt)
                throw std::logic_error("the cost comparison without a project");
            static const CKostenGrafik grafik;
            return ZeigeHeizkostenVergleichSheet(anzeige, k.projekt->GetDocument(), k.frame, &grafik);
        });
}

// The energy coverage over the outdoor temperatures.
void RegistriereEnergiedeckung(CFensterRegister& r)
{
    r.Registriere<CEnergiedeckungAnzeige>([](const CEnergiedeckungAnzeige& a, const CBefehlsKontext& k) {
        const TEnergiedeckungDaten& d = a.daten;
        CDlgEdGrafik(a.titelId, d.bedarf, d.leistung, d.cop, d.gewinne, d.ende, d.start,
                     static_cast<float>(d.wwZusatz), k.frame)
            .exec();
        return CKVXString();
    });
}

// The CO2 comparison.
void RegistriereCo2Vergleich(CFensterRegister& r)
{
    r.Registriere<CCo2VergleichAnzeige>([](const CCo2VergleichAnzeige& a, const CBefehlsKontext& k) {
        CDlgCo2Grafik(a.daten.werte, a.daten.systeme, 0, a.modus, k.frame).exec();
        return CKVXString();
    });
}

// The design test of a ground heat source, from the first source's page.
void RegistriereWQTest(CFensterRegister& r)
{
    r.Registriere<CWQTestAnzeige>([](const CWQTestAnzeige& anzeige, const CBefehlsKontext& k) {
        ZeigeWQTest(anzeige, k.frame);
        return CKVXString();
    });
}

// The seasonal performance factor after VDI 4650: from the project's values,
// or without a project from the heat pumps' data.
void RegistriereVDI4650(CFensterRegister& r)
{
    r.Registriere<CVDI4650Anzeige>([](const CVDI4650Anzeige& anzeige, const CBefehlsKontext& k) {
        if (!k.projekt) {
            ZeigeVDI4650Dialog(nullptr, k.frame, {}, VDI4650ReportHandler(k.app));
            return CKVXString();
        }
        COrbentaDoc& doc = k.projekt->GetDocument();
        ZeigeVDI4650Dialog(
            &anzeige, k.frame,
            [&doc](const CVDI4650Werte& w) {
                CDokumentVDI4650(doc).SpeichereVDI4650Werte(w.pumpenfaktor, w.wwPruefTempC, w.foerderBund,
                                                            w.foerderRegion);
            },
            VDI4650ReportHandler(k.app, &doc));
        return CKVXString();
    });
}

// The medium page of the first and of the second partial heat source.
void RegistriereWQ1Seiten(CFensterRegister& r)
{
    for (const auto& [slot, erste] : {std::pair{EDatenSeite::WQ1, true}, std::pair{EDatenSeite::WQ3, false}})
        r.RegistriereSeite(
            slot, CWQ1Page::kVorlage,
            [erste](std::uint32_t, bool wizard) {
                return std::make_unique<CWQ1Page>(erste, wizard ? 1 : 0,
                                                  CFensterRegister::Programm().HatFenster<CWQTestAnzeige>(),
                                                  EmpfohlenerErdabsorber);
            },
            [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                static_cast<CWQ1Page&>(seite).ZeigeKomponente(namen.at(0),
                                                              namen.size() > 1 ? namen[1] : CKVXString());
            });
}

// The absorber pages of the first and of the second partial source.
void RegistriereWQ2Seiten(CFensterRegister& r)
{
    for (const auto& [seite, erste] : {std::pair{EDatenSeite::WQ2, 1u}, std::pair{EDatenSeite::WQ4, 0u}})
        r.RegistriereSeite(
            seite, 153, [erste](std::uint32_t, bool) { return std::make_unique<CWQ2Page>(erste); },
            [](COBTDatenPage& page, const std::vector<CKVXString>& namen) {
                dynamic_cast<CWQ2Page&>(page).ZeigeKomponente(namen.at(0), namen.at(1),
                                                              namen.size() > 2 ? namen[2] : CKVXString());
            });
}

void RegistriereHausSeite(CFensterRegister& r)
{
    r.RegistriereSeite(
        EDatenSeite::Haus, 130,
        [](std::uint32_t vorlage, bool wizard) {
            return std::make_unique<CHausPage>(wizard ? 1 : 0, vorlage);
        },
        [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
            static_cast<CHausPage&>(seite).ZeigeKomponente(namen.at(0), namen.at(1));
        });
}

void RegistriereWWSeite(CFensterRegister& r)
{
    r.RegistriereSeite(
        EDatenSeite::WW, CWWPage::kVorlage,
        [](std::uint32_t vorlage, bool wizard) { return std::make_unique<CWWPage>(wizard ? 1 : 0, vorlage); },
        [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
            static_cast<CWWPage&>(seite).ZeigeKomponente(namen.at(0), namen.at(1));
        });
}

void RegistriereProjektSeite(CFensterRegister& r)
{
    r.RegistriereSeite(
        EDatenSeite::Projekt, CProjektPage::kVorlage,
        [](std::uint32_t vorlage, bool wizard) {
            return std::make_unique<CProjektPage>(wizard ? 1 : 0, vorlage);
        },
        [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) { seite.SetPageTitel(namen.at(0)); });
}

// The solar-thermal page of a project with a solar plant.
void RegistriereSolarSeite(CFensterRegister& r)
{
    r.RegistriereSeite(
        EDatenSeite::Solar, CSolarPage::kVorlage,
        [](std::uint32_t, bool wizard) {
            static CSolarStammdaten solar;
            return std::make_unique<CSolarPage>(wizard ? 1 : 0, CSolarPage::ProgrammGewinneDialog(solar));
        },
        [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
            static_cast<CSolarPage&>(seite).Init(namen.at(0), namen.at(1));
        });
}

// The tariff step of the dimensioning wizard.
void RegistriereTarifSeite(CFensterRegister& r)
{
    r.RegistriereSeite(
        EDatenSeite::Tarif, CTarifPage::kVorlage,
        [](std::uint32_t, bool wizard) { return std::make_unique<CTarifPage>(wizard ? 1 : 0); },
        [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
            static_cast<CTarifPage&>(seite).ZeigeKomponente(namen.at(0), namen.at(1));
        });
}

// The result step of the dimensioning wizard, titled with the project.
void RegistriereDimSeite(CFensterRegister& r)
{
    r.RegistriereSeite(
        EDatenSeite::Dim, CDimPage::kVorlage,
        [](std::uint32_t, bool) {
            static CProgrammKandidaten kandidaten;
            return std::make_unique<CDimPage>(&kandidaten);
        },
        [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) { seite.SetPageTitel(namen.at(0)); });
}

// The project's PV plant: project, plant and module.
void RegistrierePvSeite(CFensterRegister& r)
{
    r.RegistriereSeite(
        EDatenSeite::Pv, CPvPage::kVorlage,
        [](std::uint32_t, bool wizard) { return std::make_unique<CPvPage>(wizard ? 1 : 0); },
        [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
            static_cast<CPvPage&>(seite).Init(namen.at(0), namen.at(1),
                                              namen.size() > 2 ? namen[2] : CKVXString());
        });
}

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
         EBefehl::ProjektAnsicht, [](K k) { k.projekt->ZeigeVorn(); }, &mitProjekt)}},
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
         &projektKomplett)},
     .registriere = &RegistriereJahresErgebnisse},
    {.klasse = "COrbentaViewDlg",
     .datei = "results/OrbentaViewDlg",
     .vorlage = 131,
     .hilfe = u"hausergs",
     .galerie = "131",
     .befehle = {befehl(
         EBefehl::HausErgebnisse, [](K k) { k.projekt->GetDocument().OnHausErgebnisse(); },
         &projektKomplett)},
     .registriere = &RegistriereHausErgebnisse},
    {.klasse = "CGrafikHausErgs", .datei = "windows/GrafikHausErgs", .galerie = "grafik_haus"},
    {.klasse = "COrbentaView2Dlg",
     .datei = "results/OrbentaView2Dlg",
     .vorlage = 148,
     .hilfe = u"wqergs",
     .galerie = "148",
     .befehle = {befehl(
         EBefehl::QuellenErgebnisse, [](K k) { k.projekt->GetDocument().OnQuellenErgebnisse(); },
         &projektKomplett)},
     .registriere = &RegistriereQuellenErgebnisse},
    {.klasse = "CDlgAufwandszahl",
     .datei = "editors/DlgAufwandszahl",
     .vorlage = 207,
     .hilfe = u"anlaz",
     .galerie = "207",
     .befehle = {befehl(
         EBefehl::Aufwandszahl, [](K k) { CDokumentVDI4650(k.projekt->GetDocument()).OnAufwandszahl(); },
         &projektKomplett)},
     .registriere = &RegistriereAufwandszahl},
    {.klasse = "CDlgEdGrafik",
     .datei = "windows/GrafikDlg",
     .vorlage = 5026,
     .galerie = "5026",
     .befehle = {befehl(
         EBefehl::Energiedeckung, [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnEnergiedeckung(); },
         &projektKomplett)},
     .registriere = &RegistriereEnergiedeckung},
    {.klasse = "CDlgCo2Grafik",
     .datei = "windows/GrafikDlg",
     .vorlage = 5027,
     .galerie = "5027",
     .befehle = {befehl(
         EBefehl::Co2Vergleich, [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnCo2Vergleich(); },
         &projektKomplett)},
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
         [](K k) { return !k.projekt || projektKomplett(k); })},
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
         [](K k) { CDokumentKosten(k.projekt->GetDocument()).OnHeizkostenVergleich(); }, &projektKomplett)},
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
                            ZeigeBodenartEditor(ersteBodenart(k), k.frame,
                                                [&k](const CKVXString& n) { k.app.BodenartGeaendert(n); });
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
