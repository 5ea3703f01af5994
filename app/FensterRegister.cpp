// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows of results and tools and the data sheet's pages, one
// entry each.
#include "app/FensterRegister.h"
#include "app/KostenGrafik.h"

#include "app/GrafikAnbindung.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "app/SolarStammdaten.h"
#include "app/StammdatenSeiten.h"
#include "app/VDI4650ReportStart.h"
#include "document/AufwandszahlAnzeige.h"
#include "document/Co2VergleichAnzeige.h"
#include "document/DokumentReport.h"
#include "document/DokumentVDI4650.h"
#include "document/EnergiedeckungAnzeige.h"
#include "document/HausErgebnisAnzeige.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/JahresErgebnisAnzeige.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "document/VDI4650Anzeige.h"
#include "document/WQTestAnzeige.h"
#include "editors/DlgAufwandszahl.h"
#include "editors/KlimaDlg3.h"
#include "pages/DimKandidaten.h"
#include "pages/DimPage.h"
#include "pages/DlgErdluftDaten.h"
#include "pages/HausPage.h"
#include "pages/HeizkostenVergleichSheet.h"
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
#include "results/AuswertDlg.h"
#include "results/GrafikDlg.h"
#include "results/OrbentaView2Dlg.h"
#include "results/OrbentaViewDlg.h"
#include "results/VDI4650Dlg.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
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
} // namespace

CKVXString CFensterRegister::Zeige(const CFensterAnzeige& anzeige, const CBefehlsKontext& kontext) const
{
    const auto eintrag = m_fenster.find(anzeige.Typ());
    if (eintrag == m_fenster.end())
        throw std::logic_error(std::string("no window is registered for display ") + anzeige.Typ().name());
    return eintrag->second(anzeige, kontext);
}

std::size_t CFensterRegister::Slot(EDatenSeite seite)
{
    const auto slot = static_cast<std::size_t>(seite);
    if (slot >= kAnzahlDatenSeiten)
        throw std::logic_error("no page slot " + std::to_string(slot));
    return slot;
}

void CFensterRegister::RegistriereSeite(EDatenSeite seite, std::uint32_t vorlage, SeitenFabrik anlegen,
                                        SeitenInit init)
{
    if (!anlegen || !init)
        throw std::logic_error("a page of slot " + std::to_string(Slot(seite)) +
                               " needs its maker and its init");
    m_seiten[Slot(seite)] = SeitenEintrag{vorlage, std::move(anlegen), std::move(init)};
}

const CFensterRegister::SeitenEintrag& CFensterRegister::Eingetragen(EDatenSeite seite) const
{
    const SeitenEintrag& eintrag = m_seiten[Slot(seite)];
    if (!eintrag.anlegen)
        throw std::logic_error("no page is registered for slot " + std::to_string(Slot(seite)));
    return eintrag;
}

std::unique_ptr<COBTDatenPage> CFensterRegister::ErzeugeSeite(EDatenSeite seite, bool wizard) const
{
    const SeitenEintrag& eintrag = Eingetragen(seite);
    std::unique_ptr<COBTDatenPage> page = eintrag.anlegen(eintrag.vorlage, wizard);
    if (!page)
        throw std::logic_error("the page of slot " + std::to_string(Slot(seite)) + " was not made");
    return page;
}

void CFensterRegister::InitialisiereSeite(EDatenSeite seite, COBTDatenPage& page,
                                          const std::vector<CKVXString>& namen) const
{
    Eingetragen(seite).init(page, namen);
}

const CFensterRegister& CFensterRegister::Programm()
{
    static const CFensterRegister fenster = [] {
        CFensterRegister r;
        BindeGrafikenAn();
        // The yearly results; its report and VDI 4650 buttons are program commands.
        r.Registriere<CJahresErgebnisAnzeige>([](const CJahresErgebnisAnzeige& anzeige,
                                                 const CBefehlsKontext& k) {
            CAuswertDlgUmgebung u{
                k.app.GetWaehrungProJahrTextID(),
                k.app.GetSprachCode(),
                IReport::IstVerfuegbar(),
                [&app = k.app](std::u16string_view thema) { app.ZeigeHilfeThema(CKVXString(thema), 0, 0); },
                [&k](int befehl) { BefehlsTabelle::Ausfuehren(befehl, k); },
                [&k](int befehl) { return BefehlsTabelle::Zustand(befehl, k).enabled; }};
            ZeigeAuswertDlg(anzeige, std::move(u), k.frame);
            return CKVXString();
        });
        // The house results; the window reads the project itself.
        r.Registriere<CHausErgebnisAnzeige>([](const CHausErgebnisAnzeige&, const CBefehlsKontext& k) {
            if (!k.projekt)
                throw std::logic_error("the house results without a project");
            ZeigeHausErgebnisse(k.projekt->GetDocument(), k.frame, [&app = k.app](std::u16string_view thema) {
                app.ZeigeHilfeThema(CKVXString(thema), 0, 0);
            });
            return CKVXString();
        });
        // The system expenditure factor of the project; its report buttons
        // start the report on the template they name.
        r.Registriere<CAufwandszahlAnzeige>(
            [](const CAufwandszahlAnzeige& anzeige, const CBefehlsKontext& k) {
                if (!k.projekt)
                    throw std::logic_error("the system expenditure factor without a project");
                COrbentaDoc& doc = k.projekt->GetDocument();
                CDlgAufwandszahl dialog(anzeige, doc.GetProjekt(), k.frame);
                dialog.helpHandler = [&app = k.app](std::u16string_view thema) {
                    app.ZeigeHilfeThema(CKVXString(thema), 0, 0);
                };
                if (IReport::IstVerfuegbar())
                    dialog.report = [&doc](unsigned int vorlage) {
                        doc.GetReport().ErstelleVorlagenReport(vorlage);
                    };
                dialog.exec();
                return CKVXString();
            });
        // The heat-source results of the project.
        r.Registriere<CQuellenErgebnisAnzeige>(
            [](const CQuellenErgebnisAnzeige& anzeige, const CBefehlsKontext& k) {
                ZeigeQuellenErgebnisse(anzeige, k.frame, [&app = k.app](std::u16string_view thema) {
                    app.ZeigeHilfeThema(CKVXString(thema), 0, 0);
                });
                return CKVXString();
            });
        // The cost comparison: running costs, economy and heating systems.
        r.Registriere<CHeizkostenVergleichAnzeige>(
            [](const CHeizkostenVergleichAnzeige& anzeige, const CBefehlsKontext& k) {
                if (!k.projekt)
                    throw std::logic_error("the cost comparison without a project");
                static const CKostenGrafik grafik;
                return ZeigeHeizkostenVergleichSheet(anzeige, k.projekt->GetDocument(), k.frame, &grafik);
            });
        // The energy coverage over the outdoor temperatures and the CO2 comparison.
        r.Registriere<CEnergiedeckungAnzeige>([](const CEnergiedeckungAnzeige& a, const CBefehlsKontext& k) {
            const TEnergiedeckungDaten& d = a.daten;
            CDlgEdGrafik(a.titelId, d.bedarf, d.leistung, d.cop, d.gewinne, d.ende, d.start,
                         static_cast<float>(d.wwZusatz), k.frame)
                .exec();
            return CKVXString();
        });
        r.Registriere<CCo2VergleichAnzeige>([](const CCo2VergleichAnzeige& a, const CBefehlsKontext& k) {
            CDlgCo2Grafik(a.daten.werte, a.daten.systeme, 0, a.modus, k.frame).exec();
            return CKVXString();
        });
        // The design test of a ground heat source, from the first source's page.
        r.Registriere<CWQTestAnzeige>([](const CWQTestAnzeige& anzeige, const CBefehlsKontext& k) {
            ZeigeWQTest(anzeige, k.frame, [&app = k.app](std::u16string_view thema) {
                app.ZeigeHilfeThema(CKVXString(thema), 0, 0);
            });
            return CKVXString();
        });
        // The seasonal performance factor after VDI 4650: from the project's
        // values, or without a project from the heat pumps' data.
        SetzeVDI4650KlimaortWahl([](const CKVXString& vorgabe, QWidget* parent) {
            return WaehleKlimaort(vorgabe, parent, [](std::u16string_view thema) {
                if (IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung())
                    umgebung->ZeigeHilfe(thema);
            });
        });
        r.Registriere<CVDI4650Anzeige>([](const CVDI4650Anzeige& anzeige, const CBefehlsKontext& k) {
            auto hilfe = [&app = k.app](std::u16string_view thema) {
                app.ZeigeHilfeThema(CKVXString(thema), 0, 0);
            };
            if (!k.projekt) {
                ZeigeVDI4650Dialog(nullptr, k.frame, hilfe, {}, VDI4650ReportHandler(k.app));
                return CKVXString();
            }
            COrbentaDoc& doc = k.projekt->GetDocument();
            ZeigeVDI4650Dialog(
                &anzeige, k.frame, hilfe,
                [&doc](const CVDI4650Werte& w) {
                    CDokumentVDI4650(doc).SpeichereVDI4650Werte(w.pumpenfaktor, w.wwPruefTempC, w.foerderBund,
                                                                w.foerderRegion);
                },
                VDI4650ReportHandler(k.app, &doc));
            return CKVXString();
        });
        // The medium page of the first and of the second partial heat source.
        for (const auto& [slot, erste] :
             {std::pair{EDatenSeite::WQ1, true}, std::pair{EDatenSeite::WQ3, false}})
            r.RegistriereSeite(
                slot, CWQ1Page::kVorlage,
                [erste](std::uint32_t, bool wizard) {
                    auto seite = std::make_unique<CWQ1Page>(erste, wizard ? 1 : 0,
                                                            Programm().HatFenster<CWQTestAnzeige>());
                    seite->SetErdabsorber(EmpfohlenerErdabsorber);
                    return seite;
                },
                [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                    static_cast<CWQ1Page&>(seite).ZeigeKomponente(namen.at(0),
                                                                  namen.size() > 1 ? namen[1] : CKVXString());
                });
        // A slot without an entry is absent from the sheet, and its page
        // command has no command-table entry.
        // The absorber pages of the first and of the second partial source.
        for (const auto& [seite, erste] : {std::pair{EDatenSeite::WQ2, 1u}, std::pair{EDatenSeite::WQ4, 0u}})
            r.RegistriereSeite(
                seite, 153, [erste](std::uint32_t, bool) { return std::make_unique<CWQ2Page>(erste); },
                [](COBTDatenPage& page, const std::vector<CKVXString>& namen) {
                    dynamic_cast<CWQ2Page&>(page).ZeigeKomponente(namen.at(0), namen.at(1),
                                                                  namen.size() > 2 ? namen[2] : CKVXString());
                });
        r.RegistriereSeite(
            EDatenSeite::Haus, 130,
            [](std::uint32_t vorlage, bool wizard) {
                auto seite = std::make_unique<CHausPage>(wizard ? 1 : 0, vorlage);
                seite->SetKlimaortWahl([](const CKVXString& vorgabe, QWidget* parent) {
                    return WaehleKlimaort(vorgabe, parent, [](std::u16string_view thema) {
                        if (IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung())
                            umgebung->ZeigeHilfe(thema);
                    });
                });
                return seite;
            },
            [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                static_cast<CHausPage&>(seite).ZeigeKomponente(namen.at(0), namen.at(1));
            });
        r.RegistriereSeite(
            EDatenSeite::WW, CWWPage::kVorlage,
            [](std::uint32_t vorlage, bool wizard) {
                return std::make_unique<CWWPage>(wizard ? 1 : 0, vorlage);
            },
            [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                static_cast<CWWPage&>(seite).ZeigeKomponente(namen.at(0), namen.at(1));
            });
        // The pages of the data sheet; a slot without an entry is absent.
        r.RegistriereSeite(
            EDatenSeite::Projekt, CProjektPage::kVorlage,
            [](std::uint32_t vorlage, bool wizard) {
                return std::make_unique<CProjektPage>(wizard ? 1 : 0, vorlage);
            },
            [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                seite.SetPageTitel(namen.at(0));
            });
        // The solar-thermal page of a project with a solar plant.
        r.RegistriereSeite(
            EDatenSeite::Solar, CSolarPage::kVorlage,
            [](std::uint32_t, bool wizard) {
                auto seite = std::make_unique<CSolarPage>(wizard ? 1 : 0);
                seite->SetGewinneDialog(ZeigeSolareGewinne);
                return seite;
            },
            [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                static_cast<CSolarPage&>(seite).Init(namen.at(0), namen.at(1));
            });
        // The tariff step of the dimensioning wizard.
        r.RegistriereSeite(
            EDatenSeite::Tarif, CTarifPage::kVorlage,
            [](std::uint32_t, bool wizard) {
                auto seite = std::make_unique<CTarifPage>(wizard ? 1 : 0);
                seite->SetMonateWahl(TarifMonateWahl());
                return seite;
            },
            [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                static_cast<CTarifPage&>(seite).ZeigeKomponente(namen.at(0), namen.at(1));
            });
        // The result step of the dimensioning wizard, titled with the project.
        r.RegistriereSeite(
            EDatenSeite::Dim, CDimPage::kVorlage,
            [](std::uint32_t, bool) {
                auto seite = std::make_unique<CDimPage>();
                static CProgrammKandidaten kandidaten;
                seite->SetKandidaten(&kandidaten);
                return seite;
            },
            [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                seite.SetPageTitel(namen.at(0));
            });
        // The project's PV plant: project, plant and module.
        r.RegistriereSeite(
            EDatenSeite::Pv, CPvPage::kVorlage,
            [](std::uint32_t, bool wizard) { return std::make_unique<CPvPage>(wizard ? 1 : 0); },
            [](COBTDatenPage& seite, const std::vector<CKVXString>& namen) {
                static_cast<CPvPage&>(seite).Init(namen.at(0), namen.at(1),
                                                  namen.size() > 2 ? namen[2] : CKVXString());
            });
        return r;
    }();
    return fenster;
}
