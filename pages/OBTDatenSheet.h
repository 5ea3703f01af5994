// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "pages/SeitenWerte.h"
#include "shared/values/KVXString.h"
#include "ui/property_sheet.h"

#include <QString>

class COrbentaDoc;
class QWidget;

// The base of the sheets that hold data pages: the data sheet of an open
// project (with its document) and the application's master-data sheet
// (without one). It finds pages by their type, passes changes and notices to
// its pages and closes by hiding, after every page has resolved its changes.
// Every loop over the pages requires each to be a COBTDatenPage; any other
// page is an internal error.
class COBTDatenSheet : public ui::PropertySheet
{
    Q_OBJECT

public:
    COBTDatenSheet();
    COBTDatenSheet(unsigned int captionTextId, QWidget* parent, int startPage = 0);
    COBTDatenSheet(const QString& caption, QWidget* parent, int startPage = 0);
    ~COBTDatenSheet() override;

    void SetDokument(COrbentaDoc* dokument) { m_pDokument = dokument; }
    // The document; none is an internal error.
    COrbentaDoc& GetDokument() const;
    bool HatDokument() const { return m_pDokument != nullptr; }

    // Adds the page (none is an internal error).
    void AddDatenPage(COBTDatenPage* page);
    // Puts the page at the index (at or beyond the end: adds it); the pages
    // from the index on follow it in their order. No page or a negative index
    // is an internal error.
    void InsertDatenPage(COBTDatenPage* page, int index);

    // The page at the index; an internal error when it is no data page.
    COBTDatenPage* GetDatenPage(int index) const;
    // The first page of the type other than the one to skip, or none. An
    // invalid type shows 3162, then 3252; any failure shows 3252 and gives none.
    COBTDatenPage* GetPageByID(int typ, const COBTDatenPage* ausser = nullptr);
    // Activates the page of the type when there is one; true when it is active.
    bool SetActivePageByID(int typ);
    // Commits every page but the dimensioning page (its OnOK), then activates
    // the dimensioning page.
    void ZeigeDimPage();

    // Asks every page in order whether it may be left; the first that keeps
    // its changes is activated and the result is false. Otherwise the window
    // is hidden (never destroyed) and the result is true.
    bool ClosePages();
    // True when a page other than the given one (none: any) holds unsaved
    // changes; false after a failure.
    bool IstAnderePageGeaendert(const COBTDatenPage* ausser);

    // The hint to every page but the sender; a failure shows 3379.
    void UpdatePageDaten(int hint, const COBTDatenPage* sender);
    // The value to every page; the last page's result (0 without pages, 0
    // after a failure, which shows 3379).
    int UpdatePageDaten2(int wert);
    // The notice to every page; the number of pages.
    int SendPageHinweis(int code);
    // Takes the heat pump into the page of the type (its window made if need
    // be, the active page kept); the page's result, 0 without such a page.
    // An empty name shows 3105; any failure shows 3710 and gives 0.
    int ChangeWPumpe(int typ, const CKVXString& name);
    // Passes the document's solar share of heating to the page of the type;
    // a failure shows 3379.
    void RecalcTarifVerteilung(int typ);
    // A component was saved: the document hears of it, or without a
    // document every open project (through the program's surroundings).
    void KomponenteGeaendert(unsigned int art, const CKVXString& name);

    // The sheet's help: the active page's (pressHelp), as its Help button
    // and the help key, which the sheet answers, do.
    bool OnHelp();
    // Closing the window: ClosePages.
    void OnClose();

    // Builds the window without showing it, with its first page active, as
    // a window of the parent (none: a window of its own). False when the
    // window or the page cannot be built.
    bool ErzeugeVerborgen(QWidget* parent);
    // The changes the wizard pages of this sheet saved, written when the
    // wizard finishes. Every wizard page added to the sheet hands its
    // changes to it.
    CWizardWerte& GetWizardWerte() { return m_WizardWerte; }

    // Destroys the window, once its pages have been removed.
    void ZerstoereFenster() { destroyWidget(); }

private:
    // Escape and closing the window: outside a wizard only ClosePages.
    void cancelRequested() override;

    COrbentaDoc* m_pDokument = nullptr;
    CWizardWerte m_WizardWerte;
};
