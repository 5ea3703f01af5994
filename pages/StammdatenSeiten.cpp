// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/StammdatenSeiten.h"

#include "core/Fehler.h"
#include "pages/TarifPage.h"
#include "pages/WP1Page.h"
#include "pages/WP2Page.h"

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

// The two heat-pump pages come together: the selection page and the
// performance data of the heat pump it shows.
std::unique_ptr<COBTDatenPage> CStammdatenSeiten::NeueWP2Page()
{
    return std::make_unique<CWP2Page>();
}

std::unique_ptr<COBTDatenPage> CStammdatenSeiten::NeueWP1Page()
{
    return std::make_unique<CWP1Page>();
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
    if (auto* wp2 = dynamic_cast<CWP2Page*>(&page)) {
        wp2->ZeigeKomponente(name, text);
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
    if (auto* wp2 = dynamic_cast<CWP2Page*>(&wpPage)) {
        wp2->DeleteWPumpe(name);
        return;
    }
    // No other heat-pump page is made here.
    ThrowFehler(0, nullptr);
}
