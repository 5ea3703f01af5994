// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/command_routing.h"

class COptionsManager;

// The application's command that shows or prints a stored report: the user
// picks it in the report folder and the report viewer of the options shows
// it. Enabled only while the report plug-in is loaded.
class CReportBefehle : public ui::CommandTarget
{
public:
    static constexpr int kReportAnzeigen = 40024;

    explicit CReportBefehle(COptionsManager& optionen) : m_optionen(optionen) {}

    bool handles(int commandId) const override { return commandId == kReportAnzeigen; }
    void execute(int commandId) override;
    bool updateState(int commandId, ui::CommandState& state) override;

    // Options 1258 (report folder) and 1259 (viewer) to the plug-in; what
    // goes wrong has been shown and ends here.
    void OnReportAnzeigen();

private:
    COptionsManager& m_optionen;
};
