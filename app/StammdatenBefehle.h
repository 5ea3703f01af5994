// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/command_routing.h"

class COrbentaApp;

// The master-data commands of the application: the heat-pump pages (32834)
// and the tariff page (32835) of the master-data sheet, enabled only while
// their page exists, and a new tariff (32833), enabled while the application
// can make master-data pages.
class CStammdatenBefehle : public ui::CommandTarget
{
public:
    static constexpr int kNeuerTarif = 32833;
    static constexpr int kStammWPumpen = 32834;
    static constexpr int kStammTarife = 32835;

    explicit CStammdatenBefehle(COrbentaApp& app) : m_app(app) {}

    bool handles(int commandId) const override;
    void execute(int commandId) override;
    bool updateState(int commandId, ui::CommandState& state) override;

private:
    COrbentaApp& m_app;
};
