// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/SeitenWerte.h"
#include "platform/os/hooks.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"
#include "ui/property_sheet.h"

#include <cstdint>

class COBTDatenSheet;
class COrbentaDoc;
class IDatenConsumer;

// The types by which a data sheet finds its pages (COBTDatenSheet::GetPageByID).
// Each data page says its type; a page class derived from a data page keeps
// the type of its base, so it is found as that page.
enum EPageTyp : int
{
    kKeinPageTyp = -1, // a page that no type finds
    kPageHaus = 0,     // house
    kPageWW = 1,       // hot water
    kPageTarif = 2,    // tariff
    kPageWP2 = 3,      // heat-pump performance data
    kPageWQ1 = 4,      // heat source, first page
    kPageWQ2 = 5,      // heat source, second page
    kPageProjekt = 8,  // project
    kPageSolar = 9,    // solar thermal
    kPageWP1 = 10,     // heat-pump selection
    kPageDim = 14,     // dimensioning
    kPagePv = 15,      // photovoltaics
};

// True for the types above (kKeinPageTyp excepted): 6, 7, 11 to 13 and
// everything above 15 name no page.
bool IstGueltigerPageTyp(int typ);

// What the data pages and sheets ask of the program above them. The program
// installs it with CSetzeDatenSeitenUmgebung; without one the main window is
// never closing and a component saved on a sheet without a document reaches
// no project. Their help goes to the window layer's help service
// (ui/ui_hooks.h), as every window's does.
class IDatenSeitenUmgebung
{
public:
    virtual ~IDatenSeitenUmgebung() = default;
    // True while the main window closes at another program's request: no
    // page is activated or initialised then.
    virtual bool IstHauptfensterSchliessend() const = 0;
    // A component was saved on a sheet without a document (the master-data
    // sheet): every open project hears of it.
    virtual void KomponenteGeaendert(unsigned int art, const CKVXString& name) = 0;
    // A new master-data record of the kind (3: tariff) under a name the user
    // gives; its name, or empty when none was made. Without the program none is.
    virtual CKVXString AddStammDaten(unsigned int art)
    {
        static_cast<void>(art);
        return CKVXString();
    }
    // A page added names to its list (hint 40: a heat pump): the active
    // project's views, when a project is open, hear the hint with the names.
    // Without the program nobody does.
    virtual void NeueNamen(unsigned int hint, const CKVXStringArray& namen)
    {
        static_cast<void>(hint);
        static_cast<void>(namen);
    }
};

// The program's surroundings of the data pages for the installer's lifetime.
class CSetzeDatenSeitenUmgebung : public platform::ScopedHook<IDatenSeitenUmgebung>
{
public:
    explicit CSetzeDatenSeitenUmgebung(IDatenSeitenUmgebung* umgebung);
};

// The installed surroundings, or null.
IDatenSeitenUmgebung* GetDatenSeitenUmgebung();

// The base of every data page: how a page is filled from and saved to its
// component, how unsaved changes are detected and resolved (save, discard or
// cancel), captions in normal and wizard mode, help, and hiding OK and Cancel.
// A page belongs to a COBTDatenSheet once added to it.
//
// The editing rule every page follows: the page edits its copies of the
// values (m_SeitenWerte), never the data provider's cached values. An edit
// lives in the page until SaveModifiedData writes all of them in one step
// (SpeichereSeitenWerte) and the file with them; a "No" to the unsaved-changes
// question (CancelModifiedData) drops them, leaving memory and disk as before;
// a tab switch keeps them (FuelleWennUngeaendert); a refused check writes
// nothing; a failed save leaves memory and disk as they were and keeps the
// edits. A wizard page hands its saved changes to its sheet's wizard
// collection, which writes them when the wizard finishes and drops them when
// it is cancelled.
class COBTDatenPage : public ui::PropertyPage
{
    Q_OBJECT

public:
    COBTDatenPage();
    // The page's caption is not set here: SetPageTitel sets it.
    COBTDatenPage(std::uint32_t templateId, int wizard, unsigned int titelTextId);
    ~COBTDatenPage() override;

    // The type by which a sheet finds this page; the base has none.
    virtual int GetPageTyp() const { return kKeinPageTyp; }

    // The sheet's caption: the document's project name, " - " and the
    // component's name; without a document only the component's name. A page
    // that shows another component while it is the sheet's active page calls
    // it again, so that the caption names what the page shows.
    void ZeigeTitel();

    // ---- the window layer's steps
    // While the main window closes both throw the user exception.
    bool onInitDialog() override;
    // Sets the sheet's caption (ZeigeTitel). In a wizard the caption is
    // left alone.
    bool onSetActive() override;
    // Apply and OK call OnOK; the page itself clears its modified flag when it saves.
    bool onApply() override;
    // The page's OnOK first; while the page still holds changes the wizard
    // stays on it.
    int onWizardBack() override;
    int onWizardNext() override;
    // The page's OnOK like a step, then the wizard's collected changes are
    // written in one step; a failure keeps the wizard open.
    bool onWizardFinish() override;
    // In a wizard the collected changes and the page's edits are dropped.
    void onCancel() override;
    // The page's help button and the sheet's help: OnHelpInfo.
    void onHelp() override { OnHelpInfo(); }

    // Saves the page's changes (Apply, OK, leaving a wizard step, the
    // dimensioning page's commit); the base does nothing.
    virtual void OnOK() {}

    // ---- the data page's own operations
    // Fills the controls from the stored component (1: reload).
    virtual void FillPageDaten(int neu) = 0;
    virtual void UpdateSaveButton() = 0;
    // 1 when saved (or nothing to save), 0 when refused.
    virtual int SaveModifiedData() = 0;
    // Resolves unsaved changes: 1 when the page may be left (saved or
    // discarded, or nothing to resolve), 0 when it keeps them. A wizard page
    // asks only when `fragen` is set.
    virtual int CancelModifiedData(bool fragen);
    // Takes another heat pump into the page; base 0.
    virtual int ChangeWPumpe(const CKVXString& name, int vomSheet);
    // The edited component; base none.
    virtual IDatenConsumer* GetDatenConsumer();
    // Heat-source pages: 1 when the page edits the project's first heat
    // source. Any other page: an internal error.
    virtual int IstErsteWQuelle();
    virtual void GetPageName(CKVXString& name);
    virtual CKVXString GetKomponentenName();
    virtual void SetKomponente(const CKVXString& name);
    // The solar share of heating in percent.
    virtual void RecalcTarifVerteilung(float solarAnteilProzent);
    virtual void OnSheetHinweis(int code);
    virtual int UpdatePageDaten2(int wert);
    virtual void UpdatePageDaten(int hint);
    // The modified flag, or a copy of a value that differs from the stored one.
    virtual bool IstGeaendert() { return isModified() || m_SeitenWerte.IstGeaendert(); }
    // True when the name may be changed: no library component, or library
    // editing on. Otherwise text 4328 unless silent.
    virtual bool PruefeBiboName(const CKVXString& name, bool still);
    // True when the component of the kind (ka…) and name may be changed: no
    // library component, or library editing on. A library component is
    // refused: when the page's own project cannot be changed (asked of it
    // rather than the active project, text 4295), otherwise as
    // ChangeBiboKomponente refuses it (5368).
    bool AenderungErlaubt(unsigned int art, const CKVXString& name);
    virtual int KannBerechnen();
    // The value of the id as entered on the page, saved or not, for a
    // computation of the document (the design test of a heat source). Base:
    // the page offers no value: internal error 3162.
    virtual CKVXVariant GetSeitenEingabe(unsigned int id);
    // Outside a wizard the caption is the title text; in a wizard the name,
    // " - ", text 3193, " - " and the page's name.
    void SetPageTitel(const CKVXString& name);
    // Opens the help at the page's topic (setHelpTopic, which each page
    // names in its constructor) through the program's help service; a page
    // without one opens the help's start page with its index.
    void ZeigeHilfe();
    // Hides the page's OK and Cancel buttons and the control of the id (not 0).
    virtual void HideOkCancel(int controlId);
    // Shows the same three, or hides them in a wizard page.
    virtual void ShowOkCancel(int controlId);

    // What SaveModifiedData calls once its checks passed and the controls'
    // values are in m_SeitenWerte: writes the changed values in one step (in a
    // wizard: hands them to the wizard's collection). 1 when saved: the page
    // is no longer modified; 0 when the save failed: memory and disk are as
    // before and the page keeps its edits. A wizard page that no data sheet
    // holds is an internal error.
    int SpeichereSeitenWerte();
    // The project's solar plant when the solar plug-in is loaded and the page
    // sits on a project's sheet; false otherwise. A project without a plant
    // name there is an internal error.
    bool GetSolarAnlage(CKVXString& anlage);
    // SpeichereSeitenWerte with one value of the project's solar plant, which
    // the plug-in keeps: written with the page's values in one step (in a
    // wizard: handed to the wizard's collection with them), and put back with
    // them when the save fails. Without a plant: SpeichereSeitenWerte.
    int SpeichereMitSolarWert(TOrbentaDatenID id, unsigned int wert);
    // What a page calls where it would refill its controls from the stored
    // values (activation, another page's change): only without unsaved
    // edits, so that a tab switch never overwrites what the user typed. The
    // values are loaded anew first (Verwerfen). True when the page was filled.
    bool FuelleWennUngeaendert(int neu);

    // The help key, the page's help button and the sheet's help:
    // ZeigeHilfe; always handled.
    bool OnHelpInfo();

    // The owning sheet; none, or a sheet that is no data sheet, is an internal error.
    COBTDatenSheet& GetDatenSheet() const;
    // The project document of the owning sheet; none is an internal error.
    COrbentaDoc& GetDocument() const;
    // Asks the owning sheet's pages to resolve their changes and hides it;
    // a failure shows text 3250.
    void CloseSheet();
    // Tells the owning sheet that a component of the kind was saved under the name.
    void KomponenteGeaendert(unsigned int art, const CKVXString& name);

    // Derived pages set it once their controls are filled and test and clear
    // it when they save.
    int m_bGefuellt = 0;
    // The derived page's data exchange sets it when a transfer failed.
    int m_bTransferFehler = 0;
    // The page runs as a step of the dimensioning wizard.
    int m_bWizard = 0;
    // The question and its caption asked by CancelModifiedData.
    unsigned int m_nFrageTextID = 0;
    unsigned int m_nFrageTitelID = 0;
    // The caption of the page's tab (and of the page's own messages).
    unsigned int m_nTitelTextID = 0;
    // 1: the page offers its own component selection (master-data sheet);
    // 0: it follows the component of the open project.
    std::uint8_t m_bAuswahl = 1;
    // The page's copies of the values it edits, loaded by FillPageDaten.
    CSeitenWerte m_SeitenWerte;
};
