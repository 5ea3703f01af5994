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
#include <functional>
#include <vector>

// The windows' display structs and figures that the document fills, each in
// its window's own header (document/VDI4650Anzeige.h ...), which only the
// code using the struct includes.
struct CAufwandszahlAnzeige;
struct CPvErtragAnzeige;
struct CQuellenErgebnisAnzeige;
struct CVDI4650Anzeige;
struct TAufwandszahlErgebnis;
struct TAuslegungsTestwerte;
struct TCo2VergleichDaten;
struct TEnergiedeckungDaten;
struct THeizkostenVergleichDaten;

// What the dimensioning page hands to the document when the wizard
// finishes: the chosen heat pump and the design of its source, in the units
// and meanings of COrbentaDoc::BroadcastDimDaten.
struct SDimErgebnis
{
    float heizbedarfKW = 0.0f;
    CKVXString wpName;
    unsigned int anzahl = 1;
    int art = -1;
    unsigned int sondenTiefeM = 0;
    unsigned int sondenAnzahl = 0;
    float rohrDurchmesserMM = 0.0f;
    float flaecheM2 = 0.0f;
    float rohrLaengeM = 0.0f;
    int betrWeise = 0;
    int dimPunktTempC = 0;
    int tvtC = 0;
    int sondenart = 0;
    // The project's hybrid mode (value 541); -1 leaves it as it is.
    int hybrid = -1;
};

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
    bool CheckWPMedium();
    bool CheckReynoldsZahl(bool erste);
    // True when the heat pump's maximum flow temperature (+0.5 K) stays below
    // the required one.
    bool CheckMaxVorlaufTemp(CWPumpe2& wpumpe, float normHeizlastKW, float hausVorlaufC, float dimVorlaufC,
                             bool vomHaus, float& maxVorlaufC, float& sollVorlaufC, bool aus);
    // ---- design values at the design temperature: source temperature (°C),
    // flow temperature (°C) and output per heat-pump unit (kW)
    void GetDimWerte(int quellenArt, int dimTempC, bool parallel, bool alternativ, unsigned int anzahl,
                     float& quellTempC, float& vorlaufC, float& leistungKW, bool nurVorlauf,
                     CWQuelle2& quelle, float& wwAnteilKW, std::uint8_t flag);
    void GetDimWerteWQ1(int dimTempC, float& quellTempC, float& vorlaufC, float& leistungKW, bool nurVorlauf,
                        std::uint8_t flag);
    void GetDimWerteWQ1WW(int dimTempC, float& quellTempC, float& vorlaufC, float& leistungKW,
                          float& wwAnteilKW, std::uint8_t flag);
    float GetDimQuellenTemp(int quellenArt, bool parallelOderAlternativ, int dimTempC, CWQuelle2& quelle);
    // The first source's design source temperature; 0 without heat pump,
    // house or heat source.
    float GetDimQuellenTempWQ1();
    // ---- brine flow, flow temperature and brine pump
    // Minimum brine flow (m³/h) of the first or second source; 2 without heat
    // pump or house. The rounded form takes the pipe data and gives 0.1 m³/h
    // steps; for the second source only what the first source's flow leaves.
    float GetMinVolStromSole(bool erste);
    float GetMinVolStromSoleGerundet(bool erste, float dichteKgM3, float spezWaermeKJkgK);
    // The mean source temperature from month von to bis (across the turn of
    // the year when von > bis), with half the evaporator spread when asked.
    float GetMittlereQuellenTemp(bool mitSpreizung, std::uint16_t von, std::uint16_t bis);
    bool IstVDI4650Anwendbar();
    float GetSperrstunden();
    // The project's additional power over the year (kWh).
    float GetRleistEnergie();
    float GetReynoldsZahl(bool erste);
    // Raises 3119 when the heat pump cannot reach the house's flow temperature.
    void CheckVorlaufTempWP();
    void CheckSolepumpenLstg(bool pruefen);

    // Design tests, cooling capacities, hybrid correction and solar feed-in
    // ---- design test of a ground source
    // The inputs of one design test: kind (261), soil position (275),
    // direction (276), length (m; probes: one probe x circuits), area (m²;
    // probes: 1), circuits (280), thermal conductivity (262), probe
    // temperature (°C; collectors 0), operating mode (283), design
    // temperature (°C), pipe outer diameter (mm, 268) and probe kind (318).
    struct TAuslegungsEingaben
    {
        int art = 0;
        int bodenLage = 0;
        int richtung = 0;
        unsigned int laengeM = 0;
        unsigned int flaecheM2 = 0;
        unsigned int kreise = 0;
        float waermeleitzahl = 0.0f;
        float sondenTempC = 0.0f;
        int betrWeise = 0;
        int dimTempC = 0;
        float rohrAussenMM = 0.0f;
        int sondenart = 0;
    };
    // The seven results of the design test (document/WQTestAnzeige.h).
    using TAuslegungsTestwerte = ::TAuslegungsTestwerte;
    // The design test of a stored source; false (after the kind's message
    // unless silent) for kinds that cannot be tested and after errors (3113).
    bool getAuslegungsTestwerte(CWQuelle2& quelle, std::uint8_t silent, TAuslegungsTestwerte& werte);
    // The design test of the given inputs; false after an error (3113 unless silent).
    bool calcAuslegungsTestwerte(CWQuelle2& quelle, const TAuslegungsEingaben& e, bool silent,
                                 TAuslegungsTestwerte& werte);
    // The design-test button of a source's pages (seite1 the medium page
    // WQ1 or WQ3, seite2 the absorber page WQ2 or WQ4): tests the values as
    // entered and shows the dialog; never throws (text 3113).
    void DoAuslegungTestWQ(EDatenSeite seite1, EDatenSeite seite2);
    // The heat pump's heating output (kW) for hot water at the first
    // source's design point; 0 without heat pump, house or heat source.
    float GetWWHeizleistung();
    // ---- cooling capacities (what the evaporator takes from the source)
    // P: source power at the design point (kW); E: yearly extraction (kWh),
    // from the house's monthly demands, or with korrektur from the yearly
    // evaluation less the solar heat fed into the ground. A null heat pump
    // is the document's. Any failure raises 3122.
    void CirkaKaelteLeistungen(float& leistungKW, float& energieKWh, CWPumpe2* wpumpe, float kreisVorlaufC,
                               float kreisRuecklaufC, float vorlaufC, float quellTempC, CWQuelle2* quelle,
                               float dimLeistungKW, bool korrektur, const CKVXString& ort);
    void CirkaKaelteLeistungenWQ1(float& leistungKW, float& energieKWh, bool korrektur);
    // P and E from the yearly evaluation of a single source, shown in a
    // message with the source's extraction limits (a diagnostic). Any
    // failure raises 3122.
    void RealeKaelteLeistungen(float& leistungKW, float& energieKWh);
    // The electricity (kWh) that the exhaust-air gains save in each month;
    // leaves the evaluation outdated.
    void GetAbluftStromEinsparung(float (&einsparungKWh)[12]);
    // The solar plant's share of the house's heating energy over the year
    // (percent); 0 after a failure and when the house needs no heat at all.
    float SolarenHeizanteil();
    // ---- solar feed-in
    // The heat the solar plant's surplus gives each destination in each
    // month (codes per month and level: 0 none, 1 hot water, 2 heating,
    // 3 ground), filled into the gain records that are given. Always 0.
    int DoSolarEinspeisung(const std::vector<unsigned int>& ziel1, const std::vector<unsigned int>& ziel2,
                           const std::vector<unsigned int>& ziel3, CSolareGewinne* heizung,
                           CSolareGewinne* warmwasser, CSolareGewinne* erdreich);
    // The share (0..1) of a month's hot water that the store can take from
    // the collector (litres, litres per day, m²).
    static float WwSpeicherFaktorSolar(unsigned int speicherVolumen, int wwProTag, float kollektorFlaeche,
                                       unsigned int monat, bool wwMitWP);
    // The solar page's optimisation pass of the evaluation.
    void SetSolarOptimierung(int an) { m_AuswertManager.SetSolarOptimierung(an); }
    int GetSolarOptimierungsStatus() const { return m_AuswertManager.GetSolarOptimierungsStatus(); }
    void GetSolarUeberschuss(float (&tempsC)[12]) const { m_AuswertManager.GetSolarUeberschuss(tempsC); }
    // Stores the result of a feed-in calculation in one step: the house's
    // three levels (12 codes each) and the plant's gains of heating, hot
    // water and ground, then writes the file. False when any of it failed
    // (the failing part showed its message): the house, the plug-in's plant
    // and the data file then hold what they held before.
    bool SpeichereSolarEinspeisung(const CKVXString& anlage,
                                   const std::array<std::vector<unsigned int>, 3>& stufen,
                                   const CSolareGewinne& heizung, const CSolareGewinne& warmwasser,
                                   const CSolareGewinne& erdreich);
    // Passes a notice to every data page (after an options change).
    void SendPageHinweis(int code) { m_fenster.SendPageHinweis(code); }
    // The house's monthly hot-water demands with losses (kWh).
    void MonatlicherWWbedarf(float (&bedarfKWh)[12]);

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
    void UpdateSolarPage(unsigned int hint);
    void UpdatePvPage(unsigned int hint);
    void UpdateWQ1Pages(unsigned int hint);
    void UpdateWQ2Pages(unsigned int hint);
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
    // collector and photovoltaic designations); false after a failure.
    bool SetProjektDaten(TOrbentaDatenID id, const CKVXString& name, bool speichern);
    bool SetProjektDaten2(TOrbentaDatenID id, unsigned int wert, bool speichern);
    bool SetProjektDaten4(TOrbentaDatenID id, float wert, bool speichern);
    // Sets an unsigned value of the house.
    void SetHausWert(TOrbentaDatenID id, unsigned int wert, bool speichern);
    // Stores the operating-cost data in the project and passes the change on (kind 60).
    void SetBKostenDaten(const TBKostenListe& daten);
    // Offers a new soil-type name on the first source's medium page, when it exists.
    void NeuerNameInWQ1Page(const CKVXString& name);
    // A component was saved elsewhere (1 house, 2 tariff, 3 heat source,
    // 4 heat pump, 5 house with its solar or photovoltaic plant, other kinds
    // such as 60 the operating costs); the names are compared exactly.
    void KomponenteGeaendert(unsigned int art, const CKVXString& name);
    // Hands the house's design flow and hot-water temperatures to the
    // project's solar plant (hints 70 and 1); never throws (text 3568).
    void UpdateKomponentenDaten(unsigned int art, bool speichern);
    // Stores an unsigned value of a solar plant through the solar plug-in
    // (ISolar::set); speichern also writes the file. A failure shows its
    // message and throws the user exception.
    void SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert, bool speichern);

    // ------------------------------------------- the models' project context
    bool IstDimensionierungAktiv() const override { return m_bDimensionierung; }
    float WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art) override;
    void GetKlimaMonatsTemps(float (&tempsC)[12]) override;
    float HausAbluftVolumenstrom() override;
    float HausMonatsHeizbedarf(unsigned int monat) override;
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
    // afterwards. Never throws.
    void OnProjektDimensionieren() { DimensionierungStarten(); }
    void DimensionierungStarten();
    // The wizard's end, called by its pages: finishing stores the house, the
    // heat source, the tariff, the project and the plants, with a heat-source
    // kind that the evaluation takes (refused with the selection's message,
    // nothing stored, when the heat pump leaves none); cancelling brings them
    // back to their stored state. A failure throws after its message.
    void DimensionierungAbschliessen();
    void DimensionierungAbbrechen();
    // The wizard's finish with the dimensioning page's result, all or
    // nothing: the wizard's collected page values (sammlungUebernehmen puts
    // them into the store in memory, without writing the file; false when it
    // refused them, its message shown), the result (BroadcastDimDaten) and
    // the store of DimensionierungAbschliessen. True when the whole result
    // was taken over and stored. False after the error was shown (text 3110
    // for a failure that showed nothing itself): memory, store and file are
    // then as before the call and the wizard can go on. weitereSections names
    // the records beyond the project's own whose cached values the collection
    // changes, so that a failure takes them back too.
    bool DimensionierungUebernehmen(const SDimErgebnis& ergebnis,
                                    const std::function<bool()>& sammlungUebernehmen,
                                    const std::vector<CKVXString>& weitereSections = {});
    // Runs the step (the dimensioning page's candidate search or design-point
    // dialog) on the project as the wizard's pages left it, with nothing
    // written: werteSetzen puts the pages' collected values into the cached
    // values of the records (in memory only), the tariff and the heat pump the
    // project then names are taken for the step, and afterwards every record
    // of the project and of weitereSections, the tariff and the heat pump are
    // back as before, also when werteSetzen or the step throws (the exception
    // is passed on).
    void DimensionierungMitWerten(const std::function<void()>& werteSetzen,
                                  const std::function<void()>& schritt,
                                  const std::vector<CKVXString>& weitereSections = {});

    // The VDI 4650 command and the system expenditure factor
    // Command EBefehl::JazVDI4650: the seasonal performance factor after VDI 4650 from the
    // project's values, checked against the guideline's ranges and handed to
    // the VDI 4650 dialog; a failing check shows its text and no dialog.
    // Never throws.
    void OnJazVDI4650() { ZeigeVDI4650(0); }
    void ZeigeVDI4650(int art);
    // The project's values that the VDI 4650 dialog reads besides its inputs.
    void FuelleVDI4650Projektwerte(CVDI4650Anzeige& anzeige);
    // What the VDI 4650 dialog writes back on closing: the source-pump factor,
    // the hot-water test temperature and the two subsidies, each stored at
    // once; nothing when the project may not be changed now. True when stored.
    bool SpeichereVDI4650Werte(float pumpenfaktor, float wwPruefTempC, unsigned int foerderBund,
                               unsigned int foerderRegion);
    // The same factor without a dialog: heating and hot-water factor into the
    // references, the total as result; 1.0 when the year cannot be evaluated.
    // A failing check raises its text and the user exception.
    float BerechneJAZnachVDI4650(float& jazHeizung, float& jazWarmwasser, std::uint8_t& warnung1,
                                 std::uint8_t& warnung2, std::uint8_t& warnung3);
    // The fifteen values of the expenditure-factor dialog (energies kWh).
    struct TAufwandszahlDaten
    {
        float nutzflaecheM2 = 0.0f;
        int wwMitWP = 0;
        float wwVerlusteKWh = 0.0f;
        float referenzHeizwaermeKWh = 0.0f;
        float jaz1 = 0.0f;
        float referenzWWBedarfKWh = 0.0f;
        float jaz2 = 0.0f;
        float jazBericht = 0.0f;
        float jazVDI4650 = -1.0f;
        float wert16 = 0.0f;
        float heizPumpeKWh = 0.0f;
        float referenzSolarKWh = 0.0f;
        int medienTyp = 0;
        float stromHeizungKWh = 0.0f;
        float stromWarmwasserKWh = 0.0f;
    };
    // What the expenditure-factor dialog is opened with, from the fifteen
    // values and the house's design temperatures.
    CAufwandszahlAnzeige GetAufwandszahlAnzeige(const TAufwandszahlDaten& d);
    // The factor as the dialog opens with it, from the project's own entries
    // and the primary-energy option: what the report answers for 584 and
    // 654. False when the values cannot be computed (a bivalent source, an
    // error of the reference evaluation).
    bool GetAufwandszahlErgebnis(TAufwandszahlErgebnis& ergebnis);
    // Command EBefehl::Aufwandszahl: the system expenditure factor. Never throws.
    void OnAufwandszahl();
    // Whether hot water may be rated without entered storage and circulation
    // losses; textId gets the message to show (0: none).
    bool PruefeWWVerluste(unsigned int& textId);
    // Evaluates the project as entered and once more under the reference
    // conditions (reference climate place, hot-water and room temperatures,
    // heating limit), which live only in the house record in memory during
    // that run: nothing of them reaches the user database, and the house is
    // as before afterwards, also after a failure. False for a bivalent first
    // source and when the reference run fails.
    bool GetAufwandszahlDaten(TAufwandszahlDaten& d, int medienTyp);

    // Dimensioning results, heat-pump change and heat-source results
    // The highest hot-water temperature (°C) the heat pump alone holds in the
    // storage: its maximum flow temperature at the design source temperature
    // (air: the coldest month's) less the storage loss; -1 takes the loss from
    // the house, the storage type does not change the limit. 0 without house
    // or heat pump, and when the loss eats up the whole flow temperature.
    unsigned int GetWawaNachheizTemp(int speicherTyp, int, int verlust);
    // Takes a heat pump with its pump and spread data into the project; art is
    // the first source's kind, sondenart its probe kind. Only while the
    // dimensioning runs (else 3219); a refused heat pump or count raises 3108
    // or 3387. Sends hints 22 and 35.
    void BroadcastWPDimDaten(const CKVXString& name, unsigned int anzahl, int art, int sondenart,
                             bool speichern);
    // Takes the selection page's result into the project: the heat pump as
    // above, its rating source power and brine flow, the minimum return
    // temperature, the switch-over temperature tvtC and the source design
    // (depth and number of probes, pipe diameter, area, pipe length, operating
    // mode, design-point temperature); heizbedarfKW is the demand handed to
    // modulating heat pumps. Recomputes the PV data and sends hint 21.
    void BroadcastDimDaten(float heizbedarfKW, const CKVXString& name, unsigned int anzahl, int art,
                           unsigned int sondenTiefeM, unsigned int sondenAnzahl, float aussenDurchmesserMM,
                           float flaecheM2, float rohrLaengeM, int betrWeise, int dimPunktTempC, int tvtC,
                           int unbenutzt, int sondenart, bool speichern);
    // The project view's heat-pump change: false (nothing changed) for an
    // empty name or count 0, a heat pump that does not suit the first source,
    // or an air heat pump whose minimum air temperature the project goes
    // below (text 6507). Sends hint 21 after the change.
    bool WechsleWPumpe(const CKVXString& name, unsigned int anzahl);
    // Command EBefehl::QuellenErgebnisse: the central check (sheets hidden, with its messages), then
    // the heat-source results dialog with the figures below; never throws.
    void OnQuellenErgebnisse();
    // The heat-source results of the document's evaluation (flag word 0):
    // the brine temperature raised by half the evaporator spread of a brine
    // heat pump but kept 1 K below the loaded source temperatures, the
    // undisturbed temperature of water behind an intermediate exchanger
    // lowered by the exchanger's loss, and the means of the inlet temperature.
    // A failure raises 3122.
    void GetQuellenErgebnisse(CQuellenErgebnisAnzeige& anzeige);
    // The house's yearly heat below the outdoor limit temperature (°C) that a
    // heat pump of that output at the limit (kW; below 0: the house's demand
    // there) does not supply, with or without the test of its maximum flow
    // temperature (°C) against the house's; the heat-pump selection's measure.
    float EnergieUnterGrenzTemp(int grenzTempC, bool vorlaufTest, int maxVorlaufC, float leistungKW);

    // Costs, running costs, coverage, CO2 and PV data
    // Each takes the result records of a yearly evaluation of this project,
    // run after the central check.
    // The running-cost and economy pages' figures of the heating-cost comparison.
    void GetHeizkostenVergleichDaten(const CAuswertDaten& daten, THeizkostenVergleichDaten& vergleich);
    // The report's answer for a cost id of 819 to 993 or 1127 to 1141; a
    // failure raises its text and the user exception.
    void GetBKostenReportDaten(unsigned int id, const CAuswertDaten& daten, CKVXVariant* out);
    // The energy-coverage chart's title: text 6017, or 6038 (without solar
    // gains) when the house's solar switch is on.
    unsigned int GetEnergiedeckungTitelId();
    // The energy-coverage chart; auslegungsLeistung gives the design output
    // per heat-pump unit (kW) at an outdoor temperature. False after an error
    // (its message was shown).
    bool getEnergiedeckungDaten(const COrbentaErgebnisse& ergebnisse, const CAuswertDaten& daten,
                                const std::function<float(int)>& auslegungsLeistung, TEnergiedeckungDaten& d);
    // The CO2 chart in mode 696 (emissions) or 697 (savings); false after an
    // error, with text 6134 or 6146 shown.
    bool GetCo2VergleichDaten(const CAuswertDaten& daten, TCo2VergleichDaten& d, unsigned int modus);
    // The yearly evaluation of this project into the two records; the
    // caller's evaluation driver.
    using TJahresAuswertung = std::function<void(COrbentaErgebnisse&, CAuswertDaten&)>;
    // The photovoltaic estimate for the plant values in e (module name and
    // place, empty: the house's climate place); evaluates the year, fills the
    // house's and the module's inputs into e. False for an incomplete project
    // (text 3260 unless still) and after an error (text 3122 unless still).
    bool BerechnePvEigenverbrauchProjekt(const TJahresAuswertung& auswerten, const CKVXString& modul,
                                         const CKVXString& ort, TPvEingaben& e, TPvErgebnis& r, bool still);
    // Reads the project's PV plant (538) and module (539), computes its
    // yield and own consumption (berechnen: the household's from the curves;
    // evAusErtrag: its share from the yield) and stores them with the plant.
    // False after a failure (text 3122 shown).
    bool BerechnePvDaten(bool berechnen, bool evAusErtrag, const CKVXString& ort, bool still,
                         const TJahresAuswertung& auswerten);
    bool PvDatenBerechnung(TPvAnlage& anlage, CSolareGewinne& haushalt, CSolareGewinne& waermepumpe,
                           bool berechnen, bool evAusErtrag, bool solarUndPv, const CKVXString& ort,
                           bool still, const TJahresAuswertung& auswerten);
    // Writes the plant's values and the given gain records (null: left as
    // they are) and saves the plant; nothing without the PV plug-in.
    void SpeicherePvDaten(const TPvAnlage& anlage, const CSolareGewinne* haushalt,
                          const CSolareGewinne* waermepumpe);
    // The monthly yields of the project's PV plant as the calculation above
    // gives them for the plant's stored values, over the yearly evaluation in
    // the two records; nothing is stored and no message shown. The months
    // stay 0 while the calculation is switched off. False, with the months
    // 0, without the PV plug-in or a plant, for an incomplete project and
    // after an error.
    bool GetPvErtragAnzeige(const COrbentaErgebnisse& ergebnisse, const CAuswertDaten& daten,
                            CPvErtragAnzeige& anzeige);
    // While set, the PV calculation does nothing and reports success.
    bool IstPvBerechnungAus() const { return m_bPvBerechnungAus; }
    void SetPvBerechnungAus(bool aus) { m_bPvBerechnungAus = aus; }

    // Result commands of the cost, coverage, CO2 and PV data
    // Each runs the central check (sheets hidden, with its messages), the
    // yearly evaluation and the figures' calculation, and hands the figures
    // to the window; none of them throws.
    // Command EBefehl::HeizkostenVergleich: the comparison sheet on the running-cost page.
    void OnHeizkostenVergleich();
    // bild empty: the comparison sheet, on the economy page for modus 2.
    // Otherwise, with bild the report file, the chart of modus is drawn from
    // the figures the pages show into the report's picture beside it (1
    // running costs as picture 671, 2 the economy's total yearly costs as
    // 672, 3 its investment costs as 685) by the report's surroundings, and
    // ausgabe receives the written file's name; -1 and -2 show the sheet's
    // chart alone; any other modus draws nothing. A failure after the check
    // shows text 3430.
    void ZeigeHeizkostenVergleich(const CKVXString& bild, CKVXString& ausgabe, int modus);
    // Command EBefehl::Energiedeckung: the energy-coverage chart.
    void OnEnergiedeckung();
    // Command EBefehl::Co2Vergleich: the CO2 chart of the emissions.
    void OnCo2Vergleich();
    // The CO2 chart in mode 696 (emissions) or 697 (savings); a failed
    // evaluation shows text 6134 or 6146.
    void ZeigeCo2Vergleich(unsigned int modus);
    // The project's PV calculation over this document's own yearly evaluation.
    bool BerechnePvDaten(bool berechnen, bool evAusErtrag, const CKVXString& ort, bool still);

    // The report: the command, the answers to the report plug-in's value
    // requests and their finish (document/OrbentaDocReport.cpp)
    // Command EBefehl::ReportErstellen: the report from the template file. Never throws.
    void OnReportErstellen();
    // The report of one of the language library's templates (the expenditure
    // factor's 289 and 2336, the PV page's 2337): the template goes to the
    // plug-in first.
    void ErstelleVorlagenReport(unsigned int vorlage);
    // Whether the report plug-in is there to make a report.
    bool IstReportVerfuegbar();
    // Checks that a report can be made, hands the settings to the report
    // plug-in, shows the wait dialog and starts the run. Never throws.
    void ErstelleReport(bool ausDokument, bool, bool eigenerOrdner);
    // The folder the report is written to: ordner, or the system's temporary
    // folder when the report is neither kept nor written to a folder of its own.
    static CKVXString GetReportAusgabeOrdner(const CKVXString& ordner, bool speichern, bool eigenerOrdner);
    // One report message: a value request (id) or the finish notice (id 0
    // with the run's status). A request that arrives while another is being
    // answered is answered after it, never inside it. Never throws.
    void GetReportDaten(unsigned int id, unsigned int status);
    // What the document answers for a value id (the empty value when the
    // answer fails); the fillers' dispatch, without the report's state.
    CKVXVariant GetReportWert(unsigned int id);
    // Values computed elsewhere for the report (1173 to 1209), stored as copies.
    void SetReportWert(unsigned int id, const CKVXwert& wert);
    void ResetReportDaten();
    bool IstReportAbgebrochen() const { return m_bReportAbgebrochen != 0; }
    // Whether the id applies to the project; komponente names the solar or
    // PV plant, or is empty.
    bool IstReportWertRelevant(unsigned int id, const CKVXString& komponente);
    // Whether the heating system a cost id belongs to is selected.
    bool IstHeizsystemGewaehlt(unsigned int id) const;

private:
    // The report's value fillers, by data group; each clears the variant first.
    IReportUmgebung* ReportUmgebung() { return m_umgebung.Report(); }
    bool PruefeReportAbbruch(bool erzwingen);
    void BeantworteReportAnfrage(unsigned int id, unsigned int status);
    void GetReportDatenHaus(unsigned int id, CKVXVariant* out);
    void GetReportDatenWPumpe(unsigned int id, CKVXVariant* out);
    void GetReportDatenWQuelle(unsigned int id, CKVXVariant* out, bool erste);
    void GetReportDatenTarif(unsigned int id, CKVXVariant* out);
    void GetReportDatenProjekt(unsigned int id, CKVXVariant* out);
    void GetReportDatenSolar(unsigned int id, CKVXVariant* out);
    void GetReportDatenErgebnisse(unsigned int id, CKVXVariant* out);
    void GetReportDatenErdluft(unsigned int id, CKVXVariant* out);
    void GetReportDatenSystem(unsigned int id, CKVXVariant* out);
    void GetReportDatenMonatlich(unsigned int id, CKVXVariant* out);
    void GetReportDatenVdi4650(unsigned int id, CKVXVariant* out);
    void GetReportDatenOptionen(unsigned int id, CKVXVariant* out);
    void GetReportDatenPv(unsigned int id, CKVXVariant* out);
    void GetReportDatenLeer(unsigned int id, CKVXVariant* out);
    void GetInvestKostenReportDaten(unsigned int id, CKVXVariant* out);
    void GetReportBild(unsigned int id, CKVXVariant* out);

    int m_bReportAbgebrochen = 0;
    struct CReportWerteMap : CKVXwerteListe
    {
        ~CReportWerteMap() override { free(); }
    };
    CReportWerteMap m_mapReportWerte;
    bool m_bReportAnfrageLaeuft = false;
    std::vector<std::pair<unsigned int, unsigned int>> m_reportWarteschlange;

    bool m_bPvBerechnungAus = false;
    // The project's PV plant (538) and module (539) with the plant's values.
    TPvAnlage LiesPvAnlage();
    // The calculation's inputs from the plant's values.
    TPvEingaben PvEingaben(const TPvAnlage& anlage, bool berechnen, bool evAusErtrag, bool solarUndPv);
    // The module's, the place's and the house's inputs of the calculation.
    void FuellePvProjektEingaben(const CKVXString& modul, const CKVXString& ort, TPvEingaben& e);

    static std::size_t index(EDatenSeite seite) { return static_cast<std::size_t>(seite); }

    void OeffneProjekt(const char16_t* projektName);
    // The first source's soil-data place follows the house's climate place,
    // unless the source has a place of its own.
    void SetzeBodenort();
    void LegeSeiteAn(EDatenSeite seite);
    void InitSeite(EDatenSeite seite, const std::vector<CKVXString>& namen);
    void SeitenBefehl(unsigned int typ, unsigned int captionId);
    void UpdateProjektBearbeitenOhneFehler(unsigned int hint);
    // The partial sources' names: project values 492 and 493; in the old
    // format the combined source is the only one, under the project's 459.
    CKVXString ErsteWQuellenName() const;
    CKVXString ZweiteWQuellenName() const;
    bool KeinSheetSeite() const;
    // The tariff and the heat pump the project names, filled again (nothing
    // written); a refused name throws after its message.
    void DimensionierungsNamen();
    // The plug-ins' plants stored (speichern) or brought back.
    void DimensionierungsAnlagen(bool speichern);
    // DimensionierungAbschliessen without its guard.
    void DimensionierungSpeichern();
    // Runs the change as one step: a failure puts the store in memory and the
    // values of the project's records back as they were, fills the tariff and
    // the heat pump the project names again and passes the exception on.
    void DimensionierungAlsEinSchritt(const std::function<void()>& aenderung,
                                      const std::vector<CKVXString>& weitereSections = {});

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
};
