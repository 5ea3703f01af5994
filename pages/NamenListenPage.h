// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "shared/values/KVXString.h"

#include <cstdint>
#include <functional>

class QComboBox;

// A master-data page that shows one component of a list of names (tariffs,
// heat pumps) chosen in its combo box. The base keeps the list: filled from
// the store, the shown component selected, names added and removed as the
// master-data sheet creates and deletes components, and the user's choice
// handed to the page's OnAuswahlGeaendert. Every change the base makes to the
// list happens without its signals; only the user's choice reaches the page.
class CNamenListenPage : public COBTDatenPage
{
public:
    // The combo box of the names is the control auswahlId of the template.
    CNamenListenPage(std::uint32_t templateId, int wizard, unsigned int titelTextId, int auswahlId);
    ~CNamenListenPage() override;

protected:
    // How the names from the store are listed: as they come, sorted (in the
    // order of the heat-pump lists: Polish alphabet without regard to case,
    // model numbers by their value), or sorted with each name once.
    enum class EOrdnung
    {
        Geliefert,
        Sortiert,
        SortiertEinmal,
    };

    // The page's combo box of names; none before the page's window exists.
    QComboBox* Auswahl() const;
    // Refills the list with the names.
    void FuelleNamenListe(const CKVXStringArray& namen, EOrdnung ordnung);
    // Selects the name's entry; nothing is selected when the list lacks it.
    void WaehleInAuswahl(const CKVXString& name);
    // The name the list shows; empty for none.
    CKVXString AuswahlText() const;
    // Selects the name, adding it when the list lacks it (in sorted lists at
    // its place, else at the end). False without a list; error 3403 when the
    // list does not take the name.
    bool WaehleOderFuegeAn(const CKVXString& name, bool sortiert = false);
    // A name the sheet created: added to the list (in sorted lists at its
    // place in the sorted order); true when it was not listed before. An empty name raises text
    // 3105 with the context.
    bool NimmNamenAuf(const CKVXString& name, bool sortiert, const char16_t* kontext);
    // A name the sheet deleted: removed, and the list's first entry
    // selected; true when the list still holds a name then, which the page
    // shows next. An empty name raises text 3105 with the context.
    bool NimmNamenHeraus(const CKVXString& name, const char16_t* kontext);
    // Shows a component with the text in the page's title: lade brings it into
    // the provider's cache (filling a record of its kind) and sets the page's
    // copies anew, then the page is filled unchanged. A component that
    // cannot be loaded raises text 3092 under the page's title.
    void LadeUndZeige(const CKVXString& text, const std::function<void()>& lade);
    // A page that follows the open project (no chooser) shows the component the
    // project uses (komponente: its name, null when the project has none),
    // unless the page holds unsaved changes of its own or shows it already;
    // true when it switched to it.
    bool FolgeOffenemProjekt(const CKVXString& gezeigt,
                             const std::function<const CKVXString*(COrbentaDoc&)>& komponente);
    // Shows the component of the name with the text in the page's title.
    virtual void ZeigeKomponente(const CKVXString& name, const CKVXString& text) = 0;

    // Connects the user's choice in the list to OnAuswahlGeaendert.
    void VerbindeAuswahl();
    // The user chose a name in the list (or the base selected the next one
    // after a deletion).
    virtual void OnAuswahlGeaendert() = 0;

private:
    unsigned int m_nTitel;
    int m_nAuswahlId;
};
