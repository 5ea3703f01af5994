// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/StammdatenSeiten.h"

#include <array>
#include <functional>

class QWidget;

// The chooser of the day tariff's months that every tariff page gets: the
// months dialog over the page, help through the page's surroundings.
std::function<bool(std::array<float, 12>& monate, QWidget* parent)> TarifMonateWahl();

// The program's pages of the application's master-data sheet: the tariff
// page. The heat-pump pages are not in the program yet: none is made for them,
// and the heat-pump calls find no page of theirs.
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
    bool SpeichereTabelle(COBTDatenPage& wp2Page, const CKVXString& name, const CKVXString& datei) override;
};
