// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ProjektFenster.h"
#include "document/DokumentFenster.h"
#include "pluginhost/DokumentPlugins.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class MainWindow;
}

// What the open projects ask of the program: the plug-ins' plants, the
// news that saved data changed, and opening a project. It holds the project
// windows of the main window.
class CDokumentUmgebung : public IDokumentUmgebung
{
public:
    explicit CDokumentUmgebung(ui::MainWindow& hauptfenster);
    ~CDokumentUmgebung() override;
    CDokumentUmgebung(const CDokumentUmgebung&) = delete;
    CDokumentUmgebung& operator=(const CDokumentUmgebung&) = delete;

    // The open projects, oldest first.
    const std::vector<std::unique_ptr<CProjektFenster>>& GetProjekte() const { return m_projekte; }
    // Loads the project and shows it in a new window; null (its message
    // shown) when it cannot be opened.
    CProjektFenster* OeffneFenster(const CKVXString& name);
    // The open project of that name (compared exactly); null when none is.
    CProjektFenster* FindeProjekt(const CKVXString& name) const;
    // The project of the active window; null when none is active.
    CProjektFenster* GetAktivesProjekt() const;
    // Closes every project window, newest first; each asks to save its
    // changes first. False when one of them stays open (its user cancelled);
    // the ones closed before stay closed.
    bool SchliesseAlle();
    // Closes the project's window and lets its document go at once, for a
    // project whose records the store has taken back: afterwards nothing
    // holds the values that the data provider remembers of it.
    void Verwirf(CProjektFenster& projekt);

    // How a document's request to open a project is carried out (the
    // application's way, with the recent-projects list); without it the
    // project's window is opened directly.
    std::function<void(const CKVXString& name)> projektOeffnen;

    // IDokumentUmgebung
    void DatenGeaendert() override;
    // Whether the application's master-data sheet is shown with unsaved
    // changes (hidden first when it has none and verstecken is set).
    std::function<bool(bool verstecken)> pruefeStammdatenSheet;
    bool PruefeStammdatenSheet(bool verstecken) override
    {
        return pruefeStammdatenSheet && pruefeStammdatenSheet(verstecken);
    }
    IDokumentPlugins& Plugins() override { return m_plugins; }
    void OeffneProjekt(const CKVXString& name) override;
    // The project report's plug-in, wait dialog and pictures (none: no reports).
    std::unique_ptr<IReportUmgebung> report;
    IReportUmgebung* Report() override { return report.get(); }

private:
    // Forgets the project whose window went.
    void Entferne(const CProjektFenster* projekt);

    ui::MainWindow& m_hauptfenster;
    CDokumentPlugins m_plugins;
    std::vector<std::unique_ptr<CProjektFenster>> m_projekte;
    // The context of the window connections: they end with this object.
    QObject m_kontext;
};
