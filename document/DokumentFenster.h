// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "document/ErgebnisDaten.h"
#include "document/IDokumentPlugins.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

#include <array>
#include <cstddef>
#include <vector>

// What the project document asks of the layers above it. The program's window
// folders implement these with the data sheet, the views and the plug-in host;
// tests fake them. The document itself holds no window.

// The eleven page slots of the project's data sheet, in the document's order.
enum class EDatenSeite : std::size_t
{
    Projekt, // project page, caption 3385
    WQ1,     // heat-source page (1): medium of the first partial source, 3151
    Dim,     // dimensioning page, only inside the dimensioning wizard
    Haus,    // house page, 3148
    WW,      // hot-water page, 3186
    WQ2,     // heat-source page (2): absorber of the first partial source, 3185
    WQ3,     // heat-source page (3): medium of the second partial source, 3464
    WQ4,     // heat-source page (4): absorber of the second partial source, 3465
    Solar,   // solar page, 3466
    Pv,      // photovoltaic page, 6543
    Tarif,   // tariff page, only inside the dimensioning wizard
    kAnzahl
};

inline constexpr std::size_t kAnzahlDatenSeiten = static_cast<std::size_t>(EDatenSeite::kAnzahl);

// The data sheet and the views of one open project.
class IDokumentFenster
{
public:
    virtual ~IDokumentFenster() = default;

    // Creates the page of a slot and adds it to the data sheet.
    virtual void SeiteAnlegen(EDatenSeite seite) = 0;
    // Loads a page with the names it edits: the component, the project and,
    // for some pages, a further name (the page's Init or, for the project
    // page, its title).
    virtual void SeiteInitialisieren(EDatenSeite seite, const std::vector<CKVXString>& namen) = 0;
    // Removes the page from the sheet and deletes it.
    virtual void SeiteEntfernen(EDatenSeite seite) = 0;
    // Offers a new soil-type name on the first source's medium page.
    virtual void AddBodenart(const CKVXString& name) = 0;

    // The sheet's window: whether it exists, creating it (false when that
    // failed), whether it is visible, hiding it and showing it with a page
    // active (none: the current one).
    virtual bool HatSheetFenster() const = 0;
    virtual bool ErzeugeSheetFenster() = 0;
    virtual void ZerstoereSheetFenster() = 0;
    virtual bool IstSheetSichtbar() const = 0;
    virtual void VersteckeSheet() = 0;
    virtual void ZeigeSheet(const EDatenSeite* aktiv) = 0;
    // True when a page of the sheet other than the excepted one (none: any
    // page) holds unsaved changes.
    virtual bool IstAnderePageGeaendert(const EDatenSeite* ausser) const = 0;
    // Asks the pages to give up or keep their changes; false when one keeps them.
    virtual bool ClosePages() = 0;

    // Whether the wait dialog of a running report is visible; checks and
    // tests of the project stay silent while it is.
    virtual bool IstWarteDlgSichtbar() const = 0;

    // Hands an update hint to the pages of the sheet and to the views.
    virtual void UpdatePageDaten(unsigned int hint) = 0;
    virtual void UpdateAllViews(unsigned int hint) = 0;

    // ---------------------------------------------- the dimensioning wizard
    // The wizard's own sheet: caption the project's name, over the main
    // window, owned by this document; false when it could not be created.
    // Its pages take the document's page slots, so SeiteInitialisieren and
    // SeiteEntfernen reach them by slot as they reach the data sheet's.
    virtual bool ErzeugeWizard(const CKVXString& titel) = 0;
    virtual bool HatWizard() const = 0;
    // Creates the page of a slot in wizard mode and adds it to the wizard.
    virtual void WizardSeiteAnlegen(EDatenSeite seite) = 0;
    // Runs the wizard modally from its first page: true when the user
    // finished it, false when he cancelled it.
    virtual bool StarteWizard() = 0;
    // Deletes the wizard's sheet; its pages were removed before.
    virtual void LoescheWizard() = 0;
    // Makes the data sheet's first page the active one, without showing the sheet.
    virtual void AktiviereErsteSeite() = 0;
    virtual void HauptfensterNachVorn() = 0;

    // ---- The evaluation's result dialogs
    // What the yearly results dialog shows: the yearly values and what it
    // needs to label and price them.
    struct CJahresErgebnisAnzeige
    {
        CAuswertDaten daten;
        TBKostenListe bkosten{};
        bool solarProjekt = false;
        bool pvProjekt = false;
        unsigned int tAnteil1 = 0;
        unsigned int tAnteil2 = 0;
        TTarifPreise preise{};
        int medienTyp = 0;
        bool direktVerdampfer = false;
        int betrWeiseIdx = 0;
        int zweiterETIdx = 0;
        unsigned int solarPumpe = 0;
        int wwMitWP = 0;
        unsigned int speicherTyp = 0;
        CKVXString projektName;
    };
    // Shows the yearly results modally (dialog 157).
    virtual void ZeigeJahresErgebnisse(const CJahresErgebnisAnzeige& anzeige) = 0;
    // Shows the house results modally over the main window.
    virtual void ZeigeHausErgebnisse() = 0;

    // Result commands of the cost, coverage, CO2 and PV data
    // The heating-cost comparison with its figures: bild empty shows the
    // sheet modally (titled text 3709, " - " and the project's name; the
    // economy page first for modus 2, else the running-cost page); otherwise
    // draws the chart of modus (1 running cost, 2 economy) into the picture
    // file bild, or shows it alone (-1, -2), and puts the written file's name
    // into ausgabe.
    virtual void ZeigeHeizkostenVergleich(const THeizkostenVergleichDaten& daten, const CKVXString& bild,
                                          CKVXString& ausgabe, int modus) = 0;
    // Shows the energy-coverage chart modally (title text id, the figures).
    virtual void ZeigeEnergiedeckung(unsigned int titelId, const TEnergiedeckungDaten& daten) = 0;
    // Shows the CO2 chart modally in mode 696 or 697.
    virtual void ZeigeCo2Vergleich(const TCo2VergleichDaten& daten, unsigned int modus) = 0;

    // ---- Design test of a heat source from its pages
    // Whether a page holds unsaved changes; whether it agrees to a
    // calculation (it shows its own reason when not); a value as entered on
    // the page, saved or not.
    virtual bool IstSeiteGeaendert(EDatenSeite seite) const = 0;
    virtual bool SeiteKannBerechnen(EDatenSeite seite) = 0;
    virtual CKVXVariant GetSeitenWert(EDatenSeite seite, unsigned int id) = 0;
    // The design-test dialog, shown modally: the source kind, the seven
    // results of the test (sufficient, momentary extraction and its limit,
    // yearly extraction and its limit, sufficient and yearly extraction with
    // the evaluation's correction) and whether the house has solar,
    // exhaust-air or cooling operation.
    struct CWQTestAnzeige
    {
        int art = 0;
        int ausreichend = 0;
        float mse = 0.0f;
        float mseGrenze = 0.0f;
        float eje = 0.0f;
        float ejeGrenze = 0.0f;
        int ausreichendKorr = 0;
        float ejeKorr = 0.0f;
        bool mitZusatz = false;
    };
    virtual void ZeigeWQTest(const CWQTestAnzeige& anzeige) = 0;
    // Hands a notice (an options change, say) to every page of the data sheet.
    virtual void SendPageHinweis(int code) = 0;

    // The VDI 4650 command and the system expenditure factor
    // The 24 inputs of the VDI 4650 dialog (258), in its order: COPs at the
    // test points, the condenser spreads at the test and in operation (K),
    // source and flow temperature (°C), heating limit (°C), the heat-pump kind
    // the COPs were taken for, the intermediate heat exchanger, the operating
    // mode, the hot-water kind, the design outdoor temperature (°C), the rated
    // heating output (kW), the bivalence point (°C), the heat pump's name and
    // unit count, the heating share (whole percent), the brine pump (W), the
    // heating output without correction (kW); the others are always 0.
    struct CVDI4650Anzeige
    {
        float cop1 = 0.0f;
        float cop2 = 0.0f;
        float cop3 = 0.0f;
        float dTPruefK = 0.0f;
        float dTBetriebK = 0.0f;
        float quellTempC = 0.0f;
        float vorlaufC = 0.0f;
        unsigned int heizgrenzeC = 0;
        int typ = 0;
        bool zwischenWT = false;
        int betrWeise = 0;
        int wwMitWP = 0;
        int natC = 0;
        float heizleistungKW = 0.0f;
        float bivalenzC = 0.0f;
        CKVXString wpName;
        unsigned int anzahl = 0;
        int frei18 = 0;
        int heizAnteilProzent = 0;
        unsigned int solePumpeW = 0;
        float leistungOhneKorrKW = 0.0f;
        int frei22 = 0;
        int frei23 = 0;
        int frei24 = 0;
    };
    // Creates the VDI 4650 dialog with the given int, fills it and shows it
    // modally; the user may change the inputs and compute the factor there.
    virtual void ZeigeVDI4650(int art, const CVDI4650Anzeige& anzeige) = 0;

    // The 20 inputs of the expenditure-factor dialog (207), in its order;
    // energies kWh, areas m², temperatures °C.
    struct CAufwandszahlAnzeige
    {
        float referenzHeizwaermeKWh = 0.0f;
        float jaz1 = 0.0f;
        float referenzWWBedarfKWh = 0.0f;
        float jaz2 = 0.0f;
        float referenzSolarKWh = 0.0f;
        int medienTyp = 0;
        float nutzflaecheM2 = 0.0f;
        int wwMitWP = 0;
        float wwVerlusteKWh = 0.0f;
        float wert16 = 0.0f;
        float heizPumpeKWh = 0.0f;
        bool solarProjekt = false;
        CKVXString projektName;
        float auslegungVorlaufC = 0.0f;
        float auslegungRuecklaufC = 0.0f;
        float jazBericht = 0.0f;
        float jazVDI4650 = 0.0f;
        float stromHeizungKWh = 0.0f;
        float stromWarmwasserKWh = 0.0f;
        bool pvProjekt = false;
    };
    // Shows the expenditure-factor dialog modally; it computes the factor itself.
    virtual void ZeigeAufwandszahl(const CAufwandszahlAnzeige& anzeige) = 0;

    // Dimensioning results, heat-pump change and heat-source results
    // What the heat-source results dialog shows of one partial source: its
    // monthly undisturbed and loaded source temperatures and the brine
    // temperature (°C, January first) with the datasets the chart shows, the
    // caption text of the inlet temperature whose means it gives (yearly and
    // October to April), and the brine flow's Reynolds number (0 when the
    // heat pump has no brine circuit of its own).
    struct CQuellenErgebnis
    {
        std::array<float, 12> ungestoertC{};
        std::array<float, 12> geladenC{};
        std::array<float, 12> soleC{};
        bool geladenSichtbar = false;
        bool soleSichtbar = false;
        unsigned int mittelTextId = 0;
        float jahresMittelC = 0.0f;
        float winterMittelC = 0.0f;
        unsigned int reynolds = 0;
    };
    // The whole dialog: the first source, the second only when the project
    // has two, and each month's mean cooling and heating output of the heat
    // pump (kW).
    struct CQuellenErgebnisAnzeige
    {
        CQuellenErgebnis erste;
        bool zweiQuellen = false;
        CQuellenErgebnis zweite;
        bool reynoldsSichtbar = false;
        std::array<float, 12> kaelteLeistungKW{};
        std::array<float, 12> heizLeistungKW{};
        CKVXString projektName;
    };
    // Shows the heat-source results modally over the main window.
    virtual void ZeigeQuellenErgebnisse(const CQuellenErgebnisAnzeige& anzeige) = 0;
};

// The application and the calculation plug-ins, as far as the document needs
// them beyond the models' interfaces.
class IDokumentUmgebung
{
public:
    virtual ~IDokumentUmgebung() = default;

    // Saved data changed: every open document's evaluation becomes outdated,
    // the warn-once flags are cleared and the no-heating warning (option
    // 1362) is armed again.
    virtual void DatenGeaendert() = 0;
    // True when a page of the master-data sheet holds unsaved changes; with
    // hide the sheet is hidden otherwise.
    virtual bool PruefeStammdatenSheet(bool hide) = 0;

    // The calculation plug-ins' plants.
    virtual IDokumentPlugins& Plugins() = 0;

    // ----------------------------------------- project copy and the wizard
    // Opens a project by name in a document of its own, as the File menu does.
    virtual void OeffneProjekt(const CKVXString& name) = 0;
};
