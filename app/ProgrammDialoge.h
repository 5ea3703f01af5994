// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Befehle.h"
#include "editors/AboutDlg.h"

#include <functional>

class COrbentaApp;
class QWidget;

// The program's housekeeping dialogs behind their commands: the about box
// (EBefehl::ProgrammInfo), the installer's data (EBefehl::BenutzerDaten), backup and restore of the user
// database (EBefehl::DatenSicherung) and the deletion of the user's own entries
// (EBefehl::KomponentenLoeschen).

// What the about box and the module list show: the files in use and every
// module's version as loaded.
CModulAnzeige ModulAnzeige(const COrbentaApp& app);

void ZeigeProgrammInfo(COrbentaApp& app, QWidget* parent);
void ZeigeBenutzerDaten(COrbentaApp& app, QWidget* parent);
// Refused while a project is open (3378) or the master-data sheet holds
// unsaved changes (3581). After a restore the program takes the restored
// database and ends at once. The dialog's end code, 0 when refused.
int ZeigeDatenSicherung(COrbentaApp& app, QWidget* parent, int modus);
// Refused while a project is open (3378).
void ZeigeKomponentenLoeschen(COrbentaApp& app);
// At the program's end, when option 1348 (AskDS) is set: asks whether to back
// up the data (5810); on yes closes the open projects and shows the backup
// in mode 1. False when a project kept the program open.
bool FrageSicherungBeimBeenden(COrbentaApp& app, QWidget* parent,
                               const std::function<bool()>& projekteSchliessen);
