// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Hilfe.h"
#include "app/OrbentaApp.h"
#include "app/ZuletztGeoeffnet.h"
#include "platform/os/process.h"

#include <filesystem>
#include <functional>
#include <memory>

class CDokumentUmgebung;
class CMainFrame;

// What the application's commands work with: the main window, the open
// projects, the recent projects, and how help and manual are opened. The
// commands themselves are entries of the command table (app/BefehlsTabelle.h).
struct COrbentaApp::CBefehle
{
    CMainFrame* frame = nullptr;
    CDokumentUmgebung* umgebung = nullptr;
    std::unique_ptr<CZuletztGeoeffnet> zuletzt;

    // Ends the program without further questions.
    std::function<void()> beenden;
    // The folder of the manual and the help file: the program folder.
    std::filesystem::path dokumentOrdner;
    // Opens the manual or a help page with the program the desktop has for it;
    // the program's own default (OeffneMitDesktop) starts it without a shell.
    CDesktopOeffner oeffneMitDesktop;
};

// Shows the recent projects in the File menus of the main window at the
// entry of the first one, as "&1 name" to "&4 name", each time such a menu
// opens; with none the entry keeps its own text and is disabled.
void VerbindeZuletztMenu(CMainFrame& frame, COrbentaApp& app);
