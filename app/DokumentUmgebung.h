// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ProjektFenster.h"
#include "document/DokumentFenster.h"
#include "platform/ui/command_routing.h"
#include "pluginhost/DokumentPlugins.h"

#include <QObject>

#include <memory>
#include <vector>

namespace platform::ui {
class MainWindow;
}

// What the open projects ask of the program: the plug-ins' plants, the
// news that saved data changed, and opening a project. As the last target of
// the main window's commands it opens projects from the File menu.
class CDokumentUmgebung : public IDokumentUmgebung, public platform::ui::CommandTarget
{
public:
    static constexpr int kDateiOeffnen = 57601;

    explicit CDokumentUmgebung(platform::ui::MainWindow& hauptfenster);
    ~CDokumentUmgebung() override;
    CDokumentUmgebung(const CDokumentUmgebung&) = delete;
    CDokumentUmgebung& operator=(const CDokumentUmgebung&) = delete;

    // Asks for a project with the project chooser and opens the chosen one.
    void OnFileOpen();
    // The open projects, oldest first.
    const std::vector<std::unique_ptr<CProjektFenster>>& GetProjekte() const { return m_projekte; }

    // CommandTarget
    bool handles(int commandId) const override { return commandId == kDateiOeffnen; }
    void execute(int commandId) override;

    // IDokumentUmgebung
    void DatenGeaendert() override;
    bool PruefeStammdatenSheet(bool) override { return false; }
    void InitSolarAnlage(const CKVXString& anlage) override { m_plugins.InitSolarAnlage(anlage); }
    void InitPvAnlage(const CKVXString& anlage) override { m_plugins.InitPvAnlage(anlage); }
    void SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert, bool speichern) override
    {
        m_plugins.SetSolarWert(anlage, id, wert, speichern);
    }
    void OeffneProjekt(const CKVXString& name) override;
    void SaveSolarAnlageAs(const CKVXString& alt, const CKVXString& neu) override
    {
        m_plugins.SaveSolarAnlageAs(alt, neu);
    }
    void SaveSolarAnlage(const CKVXString& anlage) override { m_plugins.SaveSolarAnlage(anlage); }
    void ResetSolarAnlage(const CKVXString& anlage) override { m_plugins.ResetSolarAnlage(anlage); }
    void SavePvAnlageAs(const CKVXString& alt, const CKVXString& neu) override
    {
        m_plugins.SavePvAnlageAs(alt, neu);
    }
    void SavePvAnlage(const CKVXString& anlage) override { m_plugins.SavePvAnlage(anlage); }
    void ResetPvAnlage(const CKVXString& anlage) override { m_plugins.ResetPvAnlage(anlage); }
    bool PvVerfuegbar() const override { return m_plugins.PvVerfuegbar(); }
    CKVXVariant GetPvWert(const CKVXString& anlage, unsigned int id) override
    {
        return m_plugins.GetPvWert(anlage, id);
    }
    void SetPvWert(const CKVXString& anlage, unsigned int id, const CKVXVariant& wert) override
    {
        m_plugins.SetPvWert(anlage, id, wert);
    }
    void GetPvGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne) override
    {
        m_plugins.GetPvGewinne(anlage, art, gewinne);
    }
    void SetPvGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) override
    {
        m_plugins.SetPvGewinne(anlage, art, gewinne);
    }
    float GetPvKorrFaktorNA(const CKVXString& modul, float neigung, int ausrichtung) override
    {
        return m_plugins.GetPvKorrFaktorNA(modul, neigung, ausrichtung);
    }
    void SavePvDaten(const CKVXString& anlage) override { m_plugins.SavePvDaten(anlage); }

private:
    // Forgets the project whose window went.
    void Entferne(const CProjektFenster* projekt);

    platform::ui::MainWindow& m_hauptfenster;
    CDokumentPlugins m_plugins;
    std::vector<std::unique_ptr<CProjektFenster>> m_projekte;
    // The context of the window connections: they end with this object.
    QObject m_kontext;
};
