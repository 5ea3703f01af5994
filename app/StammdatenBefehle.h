// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The master-data commands of the application (their entries are in the
// command table): the heat-pump pages (32834) and the tariff page (32835) of
// the master-data sheet, enabled only while their page exists, and a new
// tariff (32833), enabled while the application can make master-data pages.
struct CStammdatenBefehle
{
    static constexpr int kNeuerTarif = 32833;
    static constexpr int kStammWPumpen = 32834;
    static constexpr int kStammTarife = 32835;
};
