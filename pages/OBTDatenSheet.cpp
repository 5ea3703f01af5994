// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/OBTDatenSheet.h"

#include "core/Fehler.h"
#include "document/DokumentKaelte.h"
#include "document/OrbentaDoc.h"
#include "platform/os/user_exception.h"

#include <QDialog>

#include <exception>

// Each of the three constructors enables the help key; the other two also pass caption, parent and
// start page on to PropertySheet.
COBTDatenSheet::COBTDatenSheet()
{
    setHelpKey(true);
}

COBTDatenSheet::COBTDatenSheet(unsigned int captionTextId, QWidget* parent, int startPage)
    : PropertySheet(captionTextId, parent, startPage)
{
    setHelpKey(true);
}

COBTDatenSheet::COBTDatenSheet(const QString& caption, QWidget* parent, int startPage)
    : PropertySheet(caption, parent, startPage)
{
    setHelpKey(true);
}

COBTDatenSheet::~COBTDatenSheet() = default;

COrbentaDoc& COBTDatenSheet::GetDokument() const
{
    // This throws rather than returning null, so callers that may run without a document check
    // HatDokument first, as CProjektPage::dokument does.
    if (!m_pDokument)
        ThrowFehler(0, nullptr);
    return *m_pDokument;
}

void COBTDatenSheet::AddDatenPage(COBTDatenPage* page)
{
    if (!page)
        ThrowFehler(0, nullptr);
    // Only a wizard page is linked to the sheet's m_WizardWerte; any other page is added without
    // the link.
    if (page->m_bWizard)
        page->m_SeitenWerte.SetWizardWerte(&m_WizardWerte);
    addPage(page);
}

void COBTDatenSheet::InsertDatenPage(COBTDatenPage* page, int index)
{
    if (!page || index < 0)
        ThrowFehler(0, nullptr);
    // Delegating keeps the wizard link in one place. With 3 pages, an index of 3 or 7 both append.
    if (index >= pageCount()) {
        AddDatenPage(page);
        return;
    }
    if (page->m_bWizard)
        page->m_SeitenWerte.SetWizardWerte(&m_WizardWerte);
    // The layer inserts in place: the pages behind keep their windows and
    // their order, as if they had been taken out and added again.
    insertPage(index, page);
}

COBTDatenPage* COBTDatenSheet::GetDatenPage(int index) const
{
    // dynamic_cast yields null for a page of another class, and that null is turned into the
    // internal error that every page loop relies on.
    auto* datenPage = dynamic_cast<COBTDatenPage*>(page(index));
    if (!datenPage)
        ThrowFehler(0, nullptr);
    return datenPage;
}

COBTDatenPage* COBTDatenSheet::GetPageByID(int typ, const COBTDatenPage* ausser)
{
    try {
        // The type check throws inside the try, so an invalid type also ends in the 3252 handler
        // and the result is null.
        if (!IstGueltigerPageTyp(typ))
            ThrowFehler(3162, u"COBTDatenSheet::GetPageByID");
        for (int i = 0; i < pageCount(); ++i) {
            COBTDatenPage* kandidat = GetDatenPage(i);
            // The first match in page order wins; ausser lets a page look for a sibling of its own
            // type.
            if (kandidat->GetPageTyp() == typ && kandidat != ausser)
                return kandidat;
        }
    } catch (const std::exception&) {
        ZeigeFehler(3252, u"COBTDatenSheet::GetPageByID");
    }
    return nullptr;
}

bool COBTDatenSheet::SetActivePageByID(int typ)
{
    COBTDatenPage* ziel = GetPageByID(typ);
    // Short-circuit: when there is no page of the type, the result is false and the active page is
    // not touched.
    return ziel && setActivePage(ziel);
}

void COBTDatenSheet::ZeigeDimPage()
{
    // OnOK runs on every other page first, in page order, before the switch to the dimensioning
    // page.
    for (int i = 0; i < pageCount(); ++i) {
        COBTDatenPage* p = GetDatenPage(i);
        if (p->GetPageTyp() != kPageDim)
            p->OnOK();
    }
    SetActivePageByID(kPageDim);
}

bool COBTDatenSheet::ClosePages()
{
    for (int i = 0; i < pageCount(); ++i) {
        // A result of 0 means the page kept its changes; the loop stops there, so later pages are
        // not asked.
        if (GetDatenPage(i)->CancelModifiedData(false) == 0) {
            setActivePage(i);
            return false;
        }
    }
    // The window is only hidden; destroying it is left to ZerstoereFenster.
    if (widget())
        widget()->hide();
    return true;
}

bool COBTDatenSheet::IstAnderePageGeaendert(const COBTDatenPage* ausser)
{
    try {
        // Any failure, including a page that is no data page, is swallowed and reads as no
        // changes.
        for (int i = 0; i < pageCount(); ++i) {
            COBTDatenPage* p = GetDatenPage(i);
            if (p != ausser && p->IstGeaendert())
                return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

void COBTDatenSheet::UpdatePageDaten(int hint, const COBTDatenPage* sender)
{
    try {
        for (int i = 0; i < pageCount(); ++i) {
            COBTDatenPage* p = GetDatenPage(i);
            // The sender is skipped so that a page does not reload from its own notice.
            if (p != sender)
                p->UpdatePageDaten(hint);
        }
    } catch (const std::exception&) {
        ZeigeFehler(3379, u"OBTDatenSheet::UpdatePageDaten");
    }
}

int COBTDatenSheet::UpdatePageDaten2(int wert)
{
    try {
        // Starting from pageCount() gives 0 when there are no pages; otherwise each page's result
        // overwrites the value and the last page's remains.
        int ergebnis = pageCount();
        for (int i = 0; i < pageCount(); ++i)
            ergebnis = GetDatenPage(i)->UpdatePageDaten2(wert);
        return ergebnis;
    } catch (const std::exception&) {
        ZeigeFehler(3379, u"OBTDatenSheet::UpdatePageDaten2");
    }
    return 0;
}

int COBTDatenSheet::SendPageHinweis(int code)
{
    // There is no try here: a failure while notifying goes to the caller, and the pages after the
    // failing one get no notice.
    for (int i = 0; i < pageCount(); ++i)
        GetDatenPage(i)->OnSheetHinweis(code);
    return pageCount();
}

int COBTDatenSheet::ChangeWPumpe(int typ, const CKVXString& name)
{
    try {
        // The throw lands in the handler below, so an empty name gives a result of 0.
        if (name.m_str.empty())
            ThrowFehler(3105, u"COBTDatenSheet::ChangeWPumpe");
        COBTDatenPage* ziel = GetPageByID(typ);
        if (!ziel)
            return 0;
        ui::PropertyPage* aktiv = activePage();
        bool aktiviert = false;
        // Only a page without a window is activated, and only then is the former active page
        // restored; with no former active page, the target stays active.
        if (!ziel->widget()) {
            // Activating the page builds its window.
            setActivePage(ziel);
            aktiviert = true;
        }
        const int ergebnis = ziel->ChangeWPumpe(name, 1);
        if (aktiviert && aktiv)
            setActivePage(aktiv);
        return ergebnis;
    } catch (const std::exception&) {
        ZeigeFehler(3710, nullptr);
    }
    return 0;
}

void COBTDatenSheet::RecalcTarifVerteilung(int typ)
{
    try {
        // CDokumentKaelte is built on the fly over the document; without a document GetDokument
        // throws and the 3379 message is shown.
        if (COBTDatenPage* ziel = GetPageByID(typ))
            ziel->RecalcTarifVerteilung(CDokumentKaelte(GetDokument()).SolarenHeizanteil());
    } catch (const std::exception&) {
        ZeigeFehler(3379, u"OBTDatenSheet::RecalcTarifVerteilung");
    }
}

void COBTDatenSheet::KomponenteGeaendert(unsigned int art, const CKVXString& name)
{
    // When there is a document, it alone takes the notice; the surroundings are asked only on a
    // sheet without one.
    if (m_pDokument) {
        m_pDokument->KomponenteGeaendert(art, name);
        return;
    }
    if (IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung())
        umgebung->KomponenteGeaendert(art, name);
}

bool COBTDatenSheet::OnHelp()
{
    pressHelp();
    return true;
}

void COBTDatenSheet::OnClose()
{
    try {
        // The result is dropped: a page that keeps its changes has already been activated by
        // ClosePages.
        ClosePages();
    } catch (const platform::UserException&) {
        // Shown already.
    } catch (const std::exception&) {
        ZeigeFehler(3250, nullptr);
    }
}

bool COBTDatenSheet::ErzeugeVerborgen(QWidget* parent)
{
    // An existing window is kept as it is, and it is not given a new parent.
    if (widget())
        return true;
    // Activating page 0 builds the window; on failure whatever was built is destroyed, so a later
    // call starts afresh.
    if (pageCount() == 0 || !setActivePage(0)) {
        destroyWidget();
        return false;
    }
    // Qt::Dialog is added to the existing flags so the reparented widget stays a window of its own
    // instead of being embedded in the parent.
    if (parent)
        widget()->setParent(parent, widget()->windowFlags() | Qt::Dialog);
    return true;
}

void COBTDatenSheet::cancelRequested()
{
    // A wizard cancels through the sheet's own cancel; otherwise the close path asks every page
    // about its changes.
    if (isWizard())
        pressCancel();
    else
        OnClose();
}
