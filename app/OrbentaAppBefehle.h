// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Hilfe.h"
#include "app/OrbentaApp.h"
#include "app/ZuletztGeoeffnet.h"
#include "platform/os/process.h"
#include "ui/command_routing.h"

#include <filesystem>
#include <functional>
#include <memory>

class CDokumentUmgebung;
class CMainFrame;
class COrbentaDoc;
class QWidget;

// What the application's commands work with: the main window, the open
// projects, the recent projects, and the windows of later work as hooks.
// While a hook is empty its command is disabled.
struct COrbentaApp::CBefehle
{
    // Command ids of the application.
    static constexpr int kDateiNeu = 57600;
    static constexpr int kDateiOeffnen = 57601;
    static constexpr int kZuletzt1 = 57616;
    static constexpr int kZuletzt4 = 57619;
    static constexpr int kOptionen = 40019;
    static constexpr int kDatenSichern = 40020;
    static constexpr int kKomponentenLoeschen = 40025;
    static constexpr int kHilfeSuchen = 40026;
    static constexpr int kHilfe = 57670;
    static constexpr int kHandbuch = 32859;
    static constexpr int kVDI4650 = 32860;
    static constexpr int kInfo = 57664;
    static constexpr int kBenutzerInfos = 32843;
    static constexpr int kBodenarten = 32836;
    static constexpr int kBodentemperaturen = 32837;
    static constexpr int kKlimaorte = 32839;
    static constexpr int kWetterdaten = 32838;
    // The wizard a new project starts in.
    static constexpr int kDimensionieren = 40021;
    // The backup dialog's end code after the data file was restored.
    static constexpr int kZurueckgespielt = 4310;

    CMainFrame* frame = nullptr;
    CDokumentUmgebung* umgebung = nullptr;
    std::unique_ptr<CZuletztGeoeffnet> zuletzt;

    // The options sheet opened at the start page; true when it ended with OK.
    std::function<bool(int startSeite, QWidget* parent)> optionen;
    // The backup dialog (mode 0 backup and restore, 1 backup only); its end
    // code (kZurueckgespielt after a restore).
    std::function<int(QWidget* parent, int modus)> datensicherung;
    // Ends the program without further questions (after a restore of the
    // data file nothing the program holds is valid any more).
    std::function<void()> beenden;
    // The master-data sheet: true when it is shown and holds unsaved
    // changes; one without changes is hidden when verstecken is set.
    std::function<bool(bool verstecken)> pruefeStammdatenSheet;
    std::function<void(QWidget* parent)> komponentenLoeschen;
    std::function<void(int flag, QWidget* parent)> info;
    std::function<void(QWidget* parent)> benutzerInfos;
    std::function<void(const CKVXString& bodenart, QWidget* parent)> bodenarten;
    // The place editor: mode 2 ground-temperature places, 1 climate places.
    std::function<void(int modus, QWidget* parent)> orte;
    std::function<void(QWidget* parent)> wetterdaten;
    // The VDI 4650 dialog: mode, project document (null: none), parent.
    std::function<void(int modus, COrbentaDoc* dokument, QWidget* parent)> vdi4650;
    // The folder of the manual and the help file: the program folder.
    std::filesystem::path dokumentOrdner;
    // Opens the manual or a help page with the program the desktop has for it;
    // the program's own default asks xdg-open, never a shell.
    CDesktopOeffner oeffneMitDesktop;
};

// The application's own commands as a target of the command chain.
class COrbentaAppBefehle : public ui::CommandTarget
{
public:
    explicit COrbentaAppBefehle(COrbentaApp& app) : m_app(app) {}

    bool handles(int commandId) const override;
    void execute(int commandId) override;
    bool updateState(int commandId, ui::CommandState& state) override;

private:
    COrbentaApp& m_app;
};

// Shows the recent projects in the File menus of the main window at the
// entry of the first one, as "&1 name" to "&4 name", each time such a menu
// opens; with none the entry keeps its own text and is disabled.
void VerbindeZuletztMenu(CMainFrame& frame, COrbentaApp& app);
