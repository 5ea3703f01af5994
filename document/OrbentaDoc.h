// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Anwendung.h"
#include "core/KostenDaten.h"
#include "document/BKostenReport.h"
#include "document/DokumentFenster.h"
#include "document/ErgebnisDaten.h"
#include "document/OrbentaErgebnisse.h"
#include "engine/AuswertManager.h"
#include "engine/ProjektKomponenten.h"
#include "model/Haus2.h"
#include "model/KombiWQuelle2.h"
#include "model/Projekt2.h"
#include "model/ProjektKontext.h"
#include "model/Tarif2.h"
#include "model/WPumpe2.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CDokumentReport;

// The document of one open project. A project is a named record of the user
// database, not a file: opening takes the project's name, fills the project
// record and the components it names (house, combined heat source, heat
// pump, tariff), and sets up the data pages. The components are members that
// live as long as the document and are refilled in place, never replaced.
//
// The document answers the models' questions about "the project"
// (IProjektKontext) and the core's (IProjektDokument) from its own
// components. No operation installs it anywhere: it hands itself to the
// model operations that need the project, and its components to the engine,
// so two documents open side by side never reach each other's components,
// whichever of them is active and whoever calls. Windows (data sheet, pages, views) are reached through
// IDokumentFenster; messages and questions go through the message service.
class COrbentaDoc : public IProjektKontext, public IProjektDokument
{
public:
    COrbentaDoc(IDokumentFenster& fenster, IDokumentUmgebung& umgebung);
    ~COrbentaDoc() override;
    COrbentaDoc(const COrbentaDoc&) = delete;
    COrbentaDoc& operator=(const COrbentaDoc&) = delete;

    // ----------------------------------------------------------- life cycle
    // Loads the project of that name; false after any failure (its message
    // was shown), and the document is then to be discarded. A null name is
    // an internal error.
    bool OnOpenDocument(const char16_t* projektName);
    // Deletes the data pages and the sheet's window; the document is closing
    // from then on.
    void OnCloseDocument();
    // False when a data page keeps unsaved changes (the project stays open).
    // Values are stored by the pages as they change, so there is never a
    // file to save.
    bool SaveModified();
    bool IstSchliessend() const { return m_bSchliessen; }

    // ------------------------------------------------------------ accessors
    CProjekt2& GetProjekt() { return m_Projekt; }
    CHaus2& GetHaus() { return m_Haus; }
    CWPumpe2& GetWPumpe() { return m_WPumpe; }
    CKombiWQuelle2& GetKombiWQuelle() { return m_KombiWQuelle; }
    CTarif2& GetTarif() { return m_Tarif; }
    // The plug-ins through which the document reaches the solar and PV plants.
    IDokumentPlugins& GetPlugins() { return m_umgebung.Plugins(); }
    // The components as the engine's calculations take them.
    const CProjektKomponenten& GetKomponenten();
    // The windows the document shows and the program's surroundings, which
    // the classes of its figures (document/DokumentTeil.h) reach through it.
    IDokumentFenster& GetFenster() { return m_fenster; }
    IDokumentUmgebung& GetUmgebung() { return m_umgebung; }

    CKVXString GetProjektName() const override;
    void GetProjektString(TOrbentaDatenID id, CKVXString& text) const;
    unsigned int GetProjektWert(TOrbentaDatenID id, unsigned int& wert) const;

    bool HatHaus() const { return m_Haus.IstInitialisiert(); }
    bool HatTarif() const { return m_Tarif.IstInitialisiert(); }
    bool HatWPumpe() const { return m_WPumpe.IstInitialisiert(); }
    bool HatWQuelle() const { return m_KombiWQuelle.IstInitialisiert(); }
    bool HatZweiWQuellen() const;
    // The first or the second partial source (text 3122 when it is missing).
    CWQuelle2* GetWQuelle(bool erste);
    bool HatUserQuellTemps(bool erste);
    void GetUserQuellTemps(bool erste, float (&tempsC)[12]);

    bool IstWarteDlgSichtbar() const { return m_fenster.IstWarteDlgSichtbar(); }
    bool IstProjektAenderbar(bool melden) override;
    bool IstProjektKomplett() const { return m_Projekt.IstVollstaendig(); }
    bool IstSolarProjekt();
    bool IstPvProjekt();
    bool IstHausHOK();
    void GetHeizsystemJN(THeizsystemJN& flags) const { m_Projekt.GetHeizsystemJN(flags); }
    void GetInvestKosten(TInvestKosten& kosten) const { m_Projekt.GetInvestKosten(kosten); }
    void SetInvestKosten(const TInvestKosten& kosten) { m_Projekt.SetInvestKosten(kosten); }

    // The evaluation, the central check and the brine checks
    // ---- evaluation state
    // Marks the evaluation outdated: the next result query evaluates anew.
    void ResetAuswertung() { m_AuswertManager.ResetAuswertung(); }
    CAuswertManager& GetAuswertManager() { return m_AuswertManager; }
    // The computed defrost electricity (kWh per year) of a full evaluation,
    // rounded; 0 when the check refuses or the evaluation fails.
    unsigned int BerechneStromAbtauen();
    // ---- yearly evaluation and result commands
    // Monthly results of the evaluation for the flag word (bits switch gains
    // off); evaluates only when the last evaluation is outdated or was for
    // another flag word. wwMengeKWh of 0.1 or more replaces the house's daily
    // hot-water energy. Nothing without a heat pump.
    void GetAuswertErgebnisse(COrbentaErgebnisse& ergebnisse, std::uint16_t flags, float wwMengeKWh);
    // The 26 yearly values with the auxiliary energies, and each month's
    // heat-pump electricity (kWh); a failure raises 3122 (context 3522).
    void GetJahresErgebnisse(COrbentaErgebnisse& ergebnisse, CAuswertDaten& daten, float (&stromKWh)[12],
                             std::uint16_t flags, float wwMengeKWh);
    // The central check, then the yearly values; false after any failure (3125).
    bool BerechneJahresErgebnisse(COrbentaErgebnisse& ergebnisse, CAuswertDaten& daten, float (&stromKWh)[12],
                                  std::uint16_t flags, float wwMengeKWh);
    // False after the warning that the heat pump runs longer than the tariff allows.
    bool CheckWPLaufzeit(const COrbentaErgebnisse& ergebnisse, bool silent);
    // The month's mean heat demand with gains (kW); with nurWP the part the
    // heat pump covers at that source temperature (the given heat pump,
    // none: the document's).
    void MomentanerHeizbedarf(std::uint16_t monat, float& heizbedarfKW, bool nurWP, float quellTempC,
                              CWPumpe2* wpumpe);
    void MomentaneVorlaufTemp(std::uint16_t monat, float& vorlaufC);
    // Commands EBefehl::JahresErgebnisse and EBefehl::HausErgebnisse; never throw.
    void OnJahresErgebnisse() { ZeigeJahresErgebnisse(); }
    void ZeigeJahresErgebnisse();
    void OnHausErgebnisse();
    // ---- central check
    // True when the project may be calculated; quelleOK becomes 0 when a
    // ground source fails its design test (a warning only).
    bool CheckProjektDaten(int& quelleOK, bool hide, bool silent);
    bool CheckReynoldsZahl(bool erste);
    // The design values, the brine flow and the blocking hours are
    // CDokumentAuslegungswerte's (document/DokumentAuslegungswerte.h).

    // Design tests, cooling capacities, hybrid correction and solar feed-in
    // ---- solar feed-in (document/DokumentSolar.h)
    // The solar page's optimisation pass of the evaluation.
    void SetSolarOptimierung(int an) { m_AuswertManager.SetSolarOptimierung(an); }
    int GetSolarOptimierungsStatus() const { return m_AuswertManager.GetSolarOptimierungsStatus(); }
    void GetSolarUeberschuss(float (&tempsC)[12]) const { m_AuswertManager.GetSolarUeberschuss(tempsC); }
    // Passes a notice to every data page (after an options change).
    void SendPageHinweis(int code) { m_fenster.SendPageHinweis(code); }
    // The house's monthly hot-water demands with losses (kWh).
    void MonatlicherWWbedarf(float (&bedarfKWh)[12]) { m_Haus.MonatlicherWWbedarf(bedarfKWh); }

    // ------------------------------------------------------------ data pages
    // Whether the page of a slot exists.
    bool HatDatenSeite(EDatenSeite seite) const { return m_seiten[index(seite)]; }
    // Whether the data sheet has a page of the project, the house, the hot
    // water, the solar or PV plant or a heat source to show.
    bool HatDatenSeiten() const;
    // Page commands: never throw; a failure shows text 3257 with the page's caption.
    void OnProjektDaten();
    void OnHausDaten();
    void OnWarmwasserDaten();
    void OnSolarDaten();
    void OnPvDaten();
    void OnWQMedium();
    void OnWQAbsorber();
    void OnDatenBearbeiten();
    // Activates the page of a type (0 house, 1 hot water, 4 to 7 the
    // heat-source pages, 8 project, 9 solar, 15 photovoltaics) and shows the sheet.
    void OnEditDatenPage(unsigned int typ);
    // Creates the pages the project now needs, refreshes existing ones for
    // the hint and creates the sheet's window; never throws (text 3259).
    void UpdateProjektBearbeiten(unsigned int hint);
    // Removes the page of the slot from the sheet and deletes it; nothing
    // for a slot without a page.
    void RemoveDatenPage(EDatenSeite seite);
    void DeleteDatenPages();
    // True when a data page other than the excepted one, or a page of the
    // master-data sheet, holds unsaved changes; with hide the sheets are
    // hidden otherwise.
    bool PruefeDatenSheet(bool hide, const EDatenSeite* ausser);

    // ------------------------------------------------------ project changes
    // Sets a component name or designation of the project (456 note,
    // 457 house, 458 heat pump, 459 heat source, 460 tariff, 536 and 539 the
    // collector and photovoltaic designations); false after a failure. A
    // data file that could not be written is thrown on as itself
    // (CSchreibFehler), its one message shown.
    bool SetProjektDaten(TOrbentaDatenID id, const CKVXString& name, bool speichern);
    bool SetProjektDaten2(TOrbentaDatenID id, unsigned int wert, bool speichern);
    bool SetProjektDaten4(TOrbentaDatenID id, float wert, bool speichern);
    // Sets an unsigned value of the house.
    void SetHausWert(TOrbentaDatenID id, unsigned int wert, bool speichern);
    // Stores the operating-cost data in the project and passes the change on (kind 60).
    void SetBKostenDaten(const TBKostenListe& daten);
    // Offers a new soil-type name on the medium pages of the sources, when they exist.
    void NeuerNameInWQ1Page(const CKVXString& name);
    // A component was saved elsewhere (1 house, 2 tariff, 3 heat source,
    // 4 heat pump, 5 house with its solar or photovoltaic plant, other kinds
    // such as 60 the operating costs); the names are compared exactly.
    void KomponenteGeaendert(unsigned int art, const CKVXString& name);
    // Stores an unsigned value of a solar plant through the solar plug-in
    // (ISolar::set); speichern also writes the file. A failure shows its
    // message and throws the user exception.
    void SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert, bool speichern);

    // ------------------------------------------- the models' project context
    bool IstDimensionierungAktiv() const override { return m_bDimensionierung; }
    float WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art) override;
    void GetKlimaMonatsTemps(float (&tempsC)[12]) override;
    // This document's evaluation and every other open one's are outdated.
    void DatenGeaendert();

    // Project copy, project picture and the dimensioning wizard
    // Command "copy project": asks for the copy's name, writes the house, the
    // heat source and the solar and photovoltaic plants under names of their
    // own that no component holds yet, then the project naming them, and
    // opens the copy. Everything is one change of the user database: a
    // refusal or failure on the way leaves the database and its lists as they
    // were. Never throws.
    void OnProjektKopieren();
    // The picture of the house's climate place for the report:
    // "<program folder>images/<postcode>.jpg", or "unknown" in place of the
    // postcode when the place has none or there is no such file; "/" only.
    void GetProjektBildPfad(CKVXString& pfad);
    static CKVXString ProjektBildPfad(const CKVXString& programmPfad, const CKVXString& klimaort);
    // Command "design project": runs the dimensioning wizard over the house,
    // hot water, tariff and first heat source and rebuilds the data pages
    // afterwards. Never throws. The wizard's end and the taking over of its
    // result are CDokumentDimensionierung's (document/DokumentDimensionierung.h).
    void OnProjektDimensionieren() { DimensionierungStarten(); }
    void DimensionierungStarten();
    // Set while the wizard runs, and while the heat-pump change takes its heat
    // pump into the project as the wizard does.
    void SetDimensionierungAktiv(bool aktiv) { m_bDimensionierung = aktiv; }

    // Command EBefehl::QuellenErgebnisse: the central check (sheets hidden, with its messages), then
    // the heat-source results dialog (document/DokumentQuellen.h); never throws.
    void OnQuellenErgebnisse();

    // While set, the PV calculation does nothing and reports success.
    bool IstPvBerechnungAus() const { return m_bPvBerechnungAus; }
    void SetPvBerechnungAus(bool aus) { m_bPvBerechnungAus = aus; }

    // The report: the report command, its run and the answers to the report
    // plug-in's value requests (document/DokumentReport.h).
    CDokumentReport& GetReport() { return *m_report; }

    // The day share of the computed tariff split whose write failed while
    // the project is open, none once a write of the split succeeded
    // (CDokumentTarifAnteile).
    std::optional<unsigned int> GetUngespeicherterTagAnteil() const { return m_ungespeicherterTagAnteil; }
    void SetUngespeicherterTagAnteil(std::optional<unsigned int> tag) { m_ungespeicherterTagAnteil = tag; }

private:
    bool m_bPvBerechnungAus = false;
    std::optional<unsigned int> m_ungespeicherterTagAnteil;

    static std::size_t index(EDatenSeite seite) { return static_cast<std::size_t>(seite); }

    void OeffneProjekt(const char16_t* projektName);
    // The first source's soil-data place follows the house's climate place,
    // unless the source has a place of its own.
    void SetzeBodenort();
    void LegeSeiteAn(EDatenSeite seite);
    void InitSeite(EDatenSeite seite, const std::vector<CKVXString>& namen);
    void SeitenBefehl(unsigned int typ, unsigned int captionId);
    void UpdateProjektBearbeitenOhneFehler(unsigned int hint);
    // After a write of the project that failed: the component of the id
    // (house, heat pump, heat source, tariff) is filled again from the record
    // of the name the project holds once more.
    void FuelleKomponenteZurueck(TOrbentaDatenID id, const CKVXString& name);
    // The partial sources' names: project values 492 and 493; in the old
    // format the combined source is the only one, under the project's 459.
    CKVXString ErsteWQuellenName() const;
    CKVXString ZweiteWQuellenName() const;
    bool KeinSheetSeite() const;
    // The pages of the solar and PV plants and of the two sources, created
    // or refreshed for the hint (UpdateProjektBearbeiten).
    void UpdateSolarPage(unsigned int hint);
    void UpdatePvPage(unsigned int hint);
    void UpdateWQ1Pages(unsigned int hint);
    void UpdateWQ2Pages(unsigned int hint);
    // Hands the house's design flow and hot-water temperatures to the
    // project's solar plant (hints 70 and 1); never throws (text 3568).
    void UpdateKomponentenDaten(unsigned int art, bool speichern);
    // Parts of the central check (CheckProjektDaten): the heat pump's medium
    // against the source's; the heat pump's maximum flow temperature (+0.5 K)
    // below the required one (the brine pump's power is
    // CDokumentAuslegungswerte's).
    bool CheckWPMedium();
    bool CheckMaxVorlaufTemp(CWPumpe2& wpumpe, float normHeizlastKW, float hausVorlaufC, float dimVorlaufC,
                             bool vomHaus, float& maxVorlaufC, float& sollVorlaufC, bool aus);

    IDokumentFenster& m_fenster;
    IDokumentUmgebung& m_umgebung;

    std::array<bool, kAnzahlDatenSeiten> m_seiten{};
    CWPumpe2 m_WPumpe;
    CKombiWQuelle2 m_KombiWQuelle;
    CHaus2 m_Haus;
    CTarif2 m_Tarif;
    CProjekt2 m_Projekt;
    bool m_bSchliessen = false;
    bool m_bDimensionierung = false;
    // The yearly evaluation of this project; the result records it fills
    // belong to the callers.
    CAuswertManager m_AuswertManager;

    CProjektKomponenten m_komponenten;
    // Answers the models' questions about the house and the heat pump.
    CKomponentenKontext m_komponentenKontext;
    std::unique_ptr<CDokumentReport> m_report;
};
