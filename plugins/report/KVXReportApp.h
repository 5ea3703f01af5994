// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/window_messages.h"
#include "plugins/common/ModulRahmen.h"
#include "plugins/report/Report.h"

// The application object of the report plug-in: the one report, the host's
// main window that receives the report messages, and the dispatcher of the
// function codes. Code 151 binds the plug-in to the program's language
// library (field 1) and main window (field 2); every other code is refused
// until it has run.
class CKVXReportApp : public CModulApp
{
public:
    CKVXReportApp();
    ~CKVXReportApp() override;

    CReport& Report() { return m_report; }
    platform::WindowHandle HostFenster() const { return m_hHostWnd; }

    // The answer to a value request (and the abort, id 1999).
    int SetDaten(unsigned long id, const CKVXVariant* value);

    // Shows the report file, or prints it (function codes 160 and 161).
    // Without a file the user picks one in the folder first; a cancelled
    // choice gives 0 without a message. Without a viewer command the
    // desktop's handler opens or prints it; a viewer command is split into
    // its program and arguments and started without a shell. 1 started; 0
    // not, after the reason and text 3276 were shown.
    int OeffneReport(const CKVXString& ordner, const CKVXString& betrachter, const CKVXString& reportDatei,
                     bool drucken);

protected:
    bool FuehreAus(unsigned long code, const CKVXString& in, CKVXString& out) override;
    void LiesInitFelder(const CKVXString& in) override;
    void NachInit() override;

private:
    CReport m_report;
    platform::WindowHandle m_hHostWnd = 0;
};

// The bodies of the four exported entry points: each lets no exception out
// and gives 1 done, 0 failed.
int RufeReportFunktion(CKVXReportApp* app, unsigned long code, const CKVXVariant* in,
                       CKVXVariant* out) noexcept;
int RufeReportWertLesen(CKVXReportApp* app, unsigned long id, CKVXVariant* value) noexcept;
int RufeReportWertSetzen(CKVXReportApp* app, unsigned long id, const CKVXVariant* value) noexcept;
int RufeReportDatenSetzen(CKVXReportApp* app, unsigned long id, const CKVXVariant* value) noexcept;
