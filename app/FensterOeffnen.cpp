// SPDX-License-Identifier: GPL-3.0-or-later
// When the window commands can be chosen, and what opens each window: its
// display struct's window or its data pages.
#include "app/FensterOeffnen.h"

#include "app/FensterRegister.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "app/VDI4650ReportStart.h"
#include "document/AufwandszahlAnzeige.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/DokumentReport.h"
#include "document/DokumentVDI4650.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/Erdabsorber.h"
#include "document/HausErgebnisAnzeige.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/JahresErgebnisAnzeige.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "document/VDI4650Anzeige.h"
#include "document/WQTestAnzeige.h"
#include "editors/DlgAufwandszahl.h"
#include "pages/DimKandidaten.h"
#include "pages/DimPage.h"
#include "pages/HausPage.h"
#include "pages/HeizkostenVergleichSheet.h"
#include "pages/KostenGrafik.h"
#include "pages/ProjektPage.h"
#include "pages/PvPage.h"
#include "pages/SolarPage.h"
#include "pages/TarifPage.h"
#include "pages/WP1Page.h"
#include "pages/WP2Page.h"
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
#include "windows/GrafikDlg.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace FensterOeffnen {

bool MitProjekt(const CBefehlsKontext& k)
{
    return k.projekt != nullptr;
}

bool ProjektKomplett(const CBefehlsKontext& k)
{
    return k.projekt && k.projekt->GetDocument().IstProjektKomplett();
}

bool HatSeite(const CBefehlsKontext& k, EDatenSeite seite)
{
    return k.projekt && k.projekt->GetDocument().HatDatenSeite(seite);
}

bool HatSeiteUndWPumpe(const CBefehlsKontext& k, EDatenSeite seite)
{
    return HatSeite(k, seite) && k.projekt->GetDocument().HatWPumpe();
}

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
            const CKostenGrafik grafik;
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

namespace {

// Shows the page with the names the document hands it, one a parameter of
// its ZeigeKomponente in the order handed: the component (or the project),
// then the project (or the plant), then a further name. A page takes one to
// three; a third it takes may be missing and is then empty, a missing first
// or second is a program error (std::out_of_range).
template <class TSeite> void ZeigeMitNamen(TSeite& seite, const std::vector<CKVXString>& namen)
{
    if constexpr (requires { seite.ZeigeKomponente(namen[0], namen[1], namen[2]); })
        seite.ZeigeKomponente(namen.at(0), namen.at(1), namen.size() > 2 ? namen[2] : CKVXString());
    else if constexpr (requires { seite.ZeigeKomponente(namen[0], namen[1]); })
        seite.ZeigeKomponente(namen.at(0), namen.at(1));
    else
        seite.ZeigeKomponente(namen.at(0));
}

// Registers the page class for the slot: made by the maker on the class's
// template, shown with the document's names.
template <class TSeite>
void RegistriereSeiteVon(CFensterRegister& r, EDatenSeite slot, CFensterRegister::SeitenFabrik anlegen)
{
    r.RegistriereSeite(slot, TSeite::kVorlage, std::move(anlegen),
                       [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                           ZeigeMitNamen(static_cast<TSeite&>(seite), namen);
                       });
}

// Tells a page of the class a name through one of its functions.
template <class TSeite>
CFensterRegister::NamensHinweis NamensHinweisAn(void (TSeite::*melde)(const CKVXString& name))
{
    return
        [melde](COBTDatenPage& seite, const CKVXString& name) { (static_cast<TSeite&>(seite).*melde)(name); };
}

// Registers the page class for the master-data slot: made by the maker (on
// the class's template), shown with the component's name and the title's text.
template <class TSeite>
void RegistriereStammSeiteVon(CFensterRegister& r, EStammSeite slot,
                              std::function<std::unique_ptr<COBTDatenPage>()> anlegen,
                              CFensterRegister::NamensHinweis neuerName,
                              CFensterRegister::NamensHinweis geloeschterName)
{
    r.RegistriereStammSeite(
        slot,
        {.anlegen = std::move(anlegen),
         .zeige = [](COBTDatenPage& seite, const CKVXString& name,
                     const CKVXString& text) { static_cast<TSeite&>(seite).ZeigeKomponente(name, text); },
         .neuerName = std::move(neuerName),
         .geloeschterName = std::move(geloeschterName)});
}

} // namespace

// The medium page of the first and of the second partial heat source.
void RegistriereWQ1Seiten(CFensterRegister& r)
{
    for (const auto& [slot, erste] : {std::pair{EDatenSeite::WQ1, true}, std::pair{EDatenSeite::WQ3, false}})
        RegistriereSeiteVon<CWQ1Page>(r, slot, [erste](std::uint32_t, bool wizard) {
            return std::make_unique<CWQ1Page>(erste, wizard ? 1 : 0,
                                              CFensterRegister::Programm().HatFenster<CWQTestAnzeige>(),
                                              &IErdluft::EmpfohlenerAbsorber);
        });
}

// The absorber pages of the first and of the second partial source.
void RegistriereWQ2Seiten(CFensterRegister& r)
{
    for (const auto& [slot, erste] : {std::pair{EDatenSeite::WQ2, 1u}, std::pair{EDatenSeite::WQ4, 0u}})
        RegistriereSeiteVon<CWQ2Page>(
            r, slot, [erste](std::uint32_t, bool) { return std::make_unique<CWQ2Page>(erste); });
}

void RegistriereHausSeite(CFensterRegister& r)
{
    RegistriereSeiteVon<CHausPage>(r, EDatenSeite::Haus, [](std::uint32_t vorlage, bool wizard) {
        return std::make_unique<CHausPage>(wizard ? 1 : 0, vorlage);
    });
}

void RegistriereWWSeite(CFensterRegister& r)
{
    RegistriereSeiteVon<CWWPage>(r, EDatenSeite::WW, [](std::uint32_t vorlage, bool wizard) {
        return std::make_unique<CWWPage>(wizard ? 1 : 0, vorlage);
    });
}

void RegistriereProjektSeite(CFensterRegister& r)
{
    RegistriereSeiteVon<CProjektPage>(r, EDatenSeite::Projekt, [](std::uint32_t vorlage, bool wizard) {
        return std::make_unique<CProjektPage>(wizard ? 1 : 0, vorlage);
    });
}

// The solar-thermal page of a project with a solar plant.
void RegistriereSolarSeite(CFensterRegister& r)
{
    RegistriereSeiteVon<CSolarPage>(
        r, EDatenSeite::Solar,
        // The maker owns the plug-in access its pages use; the program keeps its makers to the end.
        [solar = std::make_shared<CSolarStammdaten>()](std::uint32_t, bool wizard) {
            return std::make_unique<CSolarPage>(wizard ? 1 : 0, CSolarPage::ProgrammGewinneDialog(*solar));
        });
}

// The tariff page: the dimensioning wizard's step and the master-data
// sheet's page, whose list follows the tariffs the sheet creates and deletes.
void RegistriereTarifSeite(CFensterRegister& r)
{
    RegistriereSeiteVon<CTarifPage>(r, EDatenSeite::Tarif, [](std::uint32_t, bool wizard) {
        return std::make_unique<CTarifPage>(wizard ? 1 : 0);
    });
    RegistriereStammSeiteVon<CTarifPage>(
        r, EStammSeite::Tarif, [] { return std::make_unique<CTarifPage>(0); },
        NamensHinweisAn(&CTarifPage::AddTarif), NamensHinweisAn(&CTarifPage::DeleteTarif));
}

// The master-data sheet's two heat-pump pages: a deleted heat pump leaves
// the list of each.
void RegistriereWP2Seite(CFensterRegister& r)
{
    RegistriereStammSeiteVon<CWP2Page>(
        r, EStammSeite::WP2, [] { return std::make_unique<CWP2Page>(); }, nullptr,
        NamensHinweisAn(&CWP2Page::DeleteWPumpe));
}

void RegistriereWP1Seite(CFensterRegister& r)
{
    RegistriereStammSeiteVon<CWP1Page>(
        r, EStammSeite::WP1, [] { return std::make_unique<CWP1Page>(); }, nullptr,
        NamensHinweisAn(&CWP1Page::DeleteWPumpe));
}

// The result step of the dimensioning wizard, titled with the project.
void RegistriereDimSeite(CFensterRegister& r)
{
    RegistriereSeiteVon<CDimPage>(
        r, EDatenSeite::Dim,
        // The maker owns the search its pages use; the program keeps its makers to the end.
        [kandidaten = std::make_shared<CProgrammKandidaten>()](std::uint32_t, bool) {
            return std::make_unique<CDimPage>(kandidaten.get());
        });
}

// The project's PV plant: project, plant and module.
void RegistrierePvSeite(CFensterRegister& r)
{
    RegistriereSeiteVon<CPvPage>(r, EDatenSeite::Pv, [](std::uint32_t, bool wizard) {
        return std::make_unique<CPvPage>(wizard ? 1 : 0);
    });
}

} // namespace FensterOeffnen
