// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/OrbentaApp.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CBefehlsZiel;
class CDokumentUmgebung;
class CEinzelInstanz;
class CMainFrame;

// The running program's parts, handed to whoever watches the run.
struct CLaufendesProgramm
{
    COrbentaApp& app;
    CMainFrame& frame;
    CDokumentUmgebung& umgebung;
    // The command table at the application's end of the command chain.
    CBefehlsZiel& befehle;
    // Null when the program runs without the one-program-per-data-folder
    // socket.
    CEinzelInstanz* einzel;
};

// How the program runs: its folders, the runtime folder of the
// one-program-per-data-folder sockets, and whether the first start asks for
// the data folder.
struct CProgrammOptionen
{
    CStartOrdner ordner;
    // Without a folder the program runs on its own, without the socket.
    std::optional<std::filesystem::path> laufzeitOrdner;
    // False: the proposed data folder is taken without asking.
    bool datenOrdnerFragen = true;
    // Called once the main window is shown, from the event loop.
    std::function<void(CLaufendesProgramm&)> gestartet;
    // Called after the start-up, before the main window is shown (the place
    // where later work adds its targets and hooks).
    std::function<void(CLaufendesProgramm&)> verbunden;
    // Called during the start-up once the language library is open.
    std::function<void()> spracheGeladen;

    // The desktop's folders and the user's runtime folder.
    static CProgrammOptionen Desktop();
};

// The whole program with the QApplication already made: the single
// instance, the start-up, the main window with its command chain and close
// questions, the event loop, and the shut-down. The program's exit code.
int LaufeProgramm(std::vector<std::u16string> argumente, CProgrammOptionen optionen);
