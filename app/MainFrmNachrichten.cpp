// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's registered messages: the report plug-in's value requests
// and the end of its run, posted from the plug-in's worker thread, and another
// program's request to close. They arrive on the user-interface thread, one
// at a time, in the order posted.
#include "app/MainFrm.h"

#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "core/Fehler.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"

#include <exception>

CMainFrame::CMainFrame(platform::WindowHandle handle) : MainWindow(nullptr, handle) {}

unsigned int CMainFrame::GetReportNachricht()
{
    return platform::registerWindowMessage(kReportNachrichtName);
}

unsigned int CMainFrame::GetClientNachricht()
{
    return platform::registerWindowMessage(kClientNachrichtName);
}

COrbentaDoc& CMainFrame::GetAktivesDokument()
{
    ui::CommandTarget* aktiv = activeDocument();
    if (!aktiv)
        platform::throwUserException();
    CProjektFenster* projekt = CProjektFenster::Von(aktiv);
    if (!projekt)
        ThrowFehler(0, u"CMainFrame::GetAktivesDokument");
    return projekt->GetDocument();
}

std::intptr_t CMainFrame::OnReportCommunication(platform::MessageWParam wParam,
                                                platform::MessageLParam lParam)
{
    try {
        COrbentaDoc& dokument = GetAktivesDokument();
        // Until the document answers reports itself, its requests go where
        // those of a report without a project go.
        if (dokumentReportAntwort) {
            dokumentReportAntwort(dokument, wParam, lParam);
            return 0;
        }
    } catch (const platform::UserException&) {
        // No project active, or its answer gave up: the application answers.
    }
    if (COrbentaApp* app = GetOrbentaApp())
        app->OnReportKommunikation(static_cast<unsigned int>(wParam), static_cast<unsigned int>(lParam));
    return 0;
}

std::intptr_t CMainFrame::OnClientCommunication(platform::MessageWParam, platform::MessageLParam)
{
    SchliesseAufAnfrage();
    return 0;
}

void CMainFrame::messageReceived(unsigned int message, platform::MessageWParam wParam,
                                 platform::MessageLParam lParam)
{
    // The event loop carries no exception: what a handler raises beyond the
    // user exception is shown and ends here.
    try {
        if (message == GetReportNachricht())
            OnReportCommunication(wParam, lParam);
        else if (message == GetClientNachricht())
            OnClientCommunication(wParam, lParam);
    } catch (const platform::UserException&) {
    } catch (const std::exception& fehler) {
        ZeigeFehlerText(CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))),
                        u"CMainFrame::messageReceived");
    }
}
