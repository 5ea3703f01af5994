// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/FensterAnzeige.h"
#include "document/IDokumentPlugins.h"
#include "document/IReportUmgebung.h"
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

// The order of the pages on the data sheet: the order in which the document
// creates them for a project it opens. A page that comes later (a solar
// plant or a second source added) takes its place in this order, so the
// tabs read the same whenever the sheet is shown.
inline constexpr std::array<EDatenSeite, 9> kSheetReihenfolge = {
    EDatenSeite::Projekt, EDatenSeite::Haus, EDatenSeite::WW,  EDatenSeite::Solar, EDatenSeite::Pv,
    EDatenSeite::WQ1,     EDatenSeite::WQ2,  EDatenSeite::WQ3, EDatenSeite::WQ4};

// The data sheet and the views of one open project.
class IDokumentFenster
{
public:
    virtual ~IDokumentFenster() = default;

    // Whether the program has a page for the slot. A slot without one is
    // absent from the sheet: the document neither creates nor initialises it,
    // and the commands leading to it stay disabled.
    virtual bool HatSeite(EDatenSeite seite) const = 0;
    // Creates the page of a slot and adds it to the data sheet; a slot
    // without a page is a program error.
    virtual void SeiteAnlegen(EDatenSeite seite) = 0;
    // Loads a page with the names it edits: the component, the project and,
    // for some pages, a further name (the page's Init or, for the project
    // page, its title).
    virtual void SeiteInitialisieren(EDatenSeite seite, const std::vector<CKVXString>& namen) = 0;
    // Removes the page from the sheet and deletes it.
    virtual void SeiteEntfernen(EDatenSeite seite) = 0;
    // Offers a new soil-type name on the medium pages of both sources.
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

    // ---- The windows of results and tools
    // Shows the window that belongs to the display struct's type (the type is
    // the window's id, document/FensterAnzeige.h); the program finds the
    // window in its registry. The display is a reference valid during the
    // call only: the window reads it while it is shown, and keeps a copy of
    // what it needs longer. Returns the file the window wrote (the
    // heating-cost chart's picture), else an empty text. A window the program
    // has not registered is a program error: its message is shown and the
    // user exception thrown.
    virtual CKVXString ZeigeFenster(const CFensterAnzeige& anzeige) = 0;

    // ---- Design test of a heat source from its pages
    // Whether a page holds unsaved changes; whether it agrees to a
    // calculation (it shows its own reason when not); a value as entered on
    // the page, saved or not.
    virtual bool IstSeiteGeaendert(EDatenSeite seite) const = 0;
    // Saves the page's unsaved changes as its save button does; true when
    // it holds none afterwards (a refused save has shown its reason).
    virtual bool SpeichereSeite(EDatenSeite seite) = 0;
    virtual bool SeiteKannBerechnen(EDatenSeite seite) = 0;
    virtual CKVXVariant GetSeitenWert(EDatenSeite seite, unsigned int id) = 0;
    // Hands a notice (an options change, say) to every page of the data sheet.
    virtual void SendPageHinweis(int code) = 0;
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

    // The report plug-in, its wait dialog and the report pictures; null
    // where the program offers no reports.
    virtual IReportUmgebung* Report() { return nullptr; }
};
