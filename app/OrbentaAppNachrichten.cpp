// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide messages of the program, set up at the start before any
// window exists: the report plug-in registers the same name and gets the
// same number, and posts to the handle it is told when it is loaded.
#include "app/OrbentaApp.h"

#include "app/MainFrm.h"

void COrbentaApp::RegistriereNachrichten()
{
    CMainFrame::GetReportNachricht();
    CMainFrame::GetClientNachricht();
    if (m_hauptfensterHandle == 0)
        m_hauptfensterHandle = platform::reserveWindowHandle();
}

void COrbentaApp::GibHauptfensterHandleFrei()
{
    if (m_hauptfensterHandle == 0)
        return;
    platform::releaseWindowHandle(m_hauptfensterHandle);
    m_hauptfensterHandle = 0;
}
