// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "shared/values/KVXString.h"

#include <memory>

// The pages of the application's master-data sheet and the calls that the
// application makes on them: the heat-pump performance-data page (type 3),
// the heat-pump selection page (type 10) and the tariff page (type 2, not in
// wizard mode). The program sets CStammdatenSeiten; while the application
// has none, no master-data page exists.
class IStammdatenSeiten
{
public:
    virtual ~IStammdatenSeiten() = default;

    // A new page of each kind; none when it cannot be made.
    virtual std::unique_ptr<COBTDatenPage> NeueWP2Page() = 0;
    virtual std::unique_ptr<COBTDatenPage> NeueWP1Page() = 0;
    virtual std::unique_ptr<COBTDatenPage> NeueTarifPage() = 0;

    // Shows the component of the name on a page of this factory (the
    // heat pump on the heat-pump pages, the tariff on the tariff page).
    virtual void ZeigeKomponente(COBTDatenPage& page, const CKVXString& name, const CKVXString& text) = 0;
    // The tariff page's list: a new tariff, a deleted one.
    virtual void AddTarif(COBTDatenPage& tarifPage, const CKVXString& name) = 0;
    virtual void DeleteTarif(COBTDatenPage& tarifPage, const CKVXString& name) = 0;
    // A deleted heat pump leaves the list of either heat-pump page.
    virtual void DeleteWPumpe(COBTDatenPage& wpPage, const CKVXString& name) = 0;
};

// Makes the master-data sheet's two heat-pump pages and its tariff page and
// passes the application's calls to the page each is for.
class CStammdatenSeiten : public IStammdatenSeiten
{
public:
    std::unique_ptr<COBTDatenPage> NeueWP2Page() override;
    std::unique_ptr<COBTDatenPage> NeueWP1Page() override;
    std::unique_ptr<COBTDatenPage> NeueTarifPage() override;

    void ZeigeKomponente(COBTDatenPage& page, const CKVXString& name, const CKVXString& text) override;
    void AddTarif(COBTDatenPage& tarifPage, const CKVXString& name) override;
    void DeleteTarif(COBTDatenPage& tarifPage, const CKVXString& name) override;
    void DeleteWPumpe(COBTDatenPage& wpPage, const CKVXString& name) override;
};
