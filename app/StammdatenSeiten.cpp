// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StammdatenSeiten.h"

#include "core/Fehler.h"
#include "pages/TarifPage.h"
#include "pages/WP1Page.h"

namespace {

// The page as the tariff page; any other page is a program error.
CTarifPage& AlsTarifPage(COBTDatenPage& page)
{
    auto* tarif = dynamic_cast<CTarifPage*>(&page);
    if (!tarif)
        ThrowFehler(0, nullptr);
    return *tarif;
}

} // namespace

std::unique_ptr<COBTDatenPage> CStammdatenSeiten::NeueWP2Page()
{
    return nullptr;
}

std::unique_ptr<COBTDatenPage> CStammdatenSeiten::NeueWP1Page()
{
    // The two heat-pump pages come together: the selection page joins the
    // sheet with the performance page.
    return nullptr;
}

std::unique_ptr<COBTDatenPage> CStammdatenSeiten::NeueTarifPage()
{
    // The master-data sheet's tariff page is never a wizard step.
    return std::make_unique<CTarifPage>(0);
}

void CStammdatenSeiten::ZeigeKomponente(COBTDatenPage& page, const CKVXString& name, const CKVXString& text)
{
    if (auto* wp1 = dynamic_cast<CWP1Page*>(&page)) {
        wp1->ZeigeKomponente(name, text);
        return;
    }
    AlsTarifPage(page).ZeigeKomponente(name, text);
}

void CStammdatenSeiten::AddTarif(COBTDatenPage& tarifPage, const CKVXString& name)
{
    AlsTarifPage(tarifPage).AddTarif(name);
}

void CStammdatenSeiten::DeleteTarif(COBTDatenPage& tarifPage, const CKVXString& name)
{
    AlsTarifPage(tarifPage).DeleteTarif(name);
}

void CStammdatenSeiten::DeleteWPumpe(COBTDatenPage& wpPage, const CKVXString& name)
{
    if (auto* wp1 = dynamic_cast<CWP1Page*>(&wpPage)) {
        wp1->DeleteWPumpe(name);
        return;
    }
    // No other heat-pump page is made here.
    ThrowFehler(0, nullptr);
}

bool CStammdatenSeiten::SpeichereTabelle(COBTDatenPage&, const CKVXString&, const CKVXString&)
{
    return false;
}
