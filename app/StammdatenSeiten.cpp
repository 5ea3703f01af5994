// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StammdatenSeiten.h"

#include "core/Fehler.h"
#include "pages/TarifPage.h"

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
    return nullptr;
}

std::unique_ptr<COBTDatenPage> CStammdatenSeiten::NeueTarifPage()
{
    // The master-data sheet's tariff page is never a wizard step.
    return std::make_unique<CTarifPage>(0);
}

void CStammdatenSeiten::ZeigeKomponente(COBTDatenPage& page, const CKVXString& name, const CKVXString& text)
{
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

void CStammdatenSeiten::DeleteWPumpe(COBTDatenPage&, const CKVXString&)
{
    // No heat-pump page is made, so none is asked to forget a name.
    ThrowFehler(0, nullptr);
}

bool CStammdatenSeiten::SpeichereTabelle(COBTDatenPage&, const CKVXString&, const CKVXString&)
{
    return false;
}
