// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/BefehlsTabelle.h"
#include "document/DokumentFenster.h"
#include "document/OrbentaDoc.h"

#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

#include <memory>

class COrbentaView1;
namespace ui {
class MainWindow;
}

// An open project: its document, its view in a window of the main window,
// and the command table for this project while its window is the active one.
// The data sheet and the wizard are not there yet: the document's calls for
// them do nothing; the sheet is only marked as created, holding no page.
class CProjektFenster : public QObject, public IDokumentFenster
{
public:
    // Commands of the project (their entries are in the command table).
    static constexpr int kJahresErgebnisse = 40017;
    static constexpr int kProjektKopieren = 40006;
    static constexpr int kProjektAnsicht = 40014;
    static constexpr int kProjektSchliessen = 57602;
    // The view's notes field.
    static constexpr int kNotizFeld = 1069;

    explicit CProjektFenster(IDokumentUmgebung& umgebung);
    ~CProjektFenster() override;
    CProjektFenster(const CProjektFenster&) = delete;
    CProjektFenster& operator=(const CProjektFenster&) = delete;

    // Loads the project and shows it in a new window of the main window;
    // false (its message shown) when it cannot be loaded or shown.
    bool Oeffne(const CKVXString& name, ui::MainWindow& hauptfenster);

    COrbentaDoc& GetDocument() { return *m_doc; }
    QMdiSubWindow* fenster() const { return m_fenster; }

    // The command table with this project as the one the commands are for:
    // the target of the project's window in the main window's chain.
    ui::CommandTarget& befehle() { return m_befehle; }
    // The project window whose target that is; null for any other target.
    static CProjektFenster* Von(ui::CommandTarget* ziel);
    // The project has one view: its window comes to the front, restored.
    void ZeigeVorn();
    // As closing the window: the document is asked to save first.
    void Schliesse();

    // IDokumentFenster
    void SeiteAnlegen(EDatenSeite) override {}
    void SeiteInitialisieren(EDatenSeite, const std::vector<CKVXString>&) override {}
    void SeiteEntfernen(EDatenSeite) override {}
    void AddBodenart(const CKVXString&) override {}
    bool HatSheetFenster() const override { return m_sheet; }
    bool ErzeugeSheetFenster() override
    {
        m_sheet = true;
        return true;
    }
    void ZerstoereSheetFenster() override { m_sheet = false; }
    bool IstSheetSichtbar() const override { return false; }
    void VersteckeSheet() override {}
    void ZeigeSheet(const EDatenSeite*) override {}
    bool IstAnderePageGeaendert(const EDatenSeite*) const override { return false; }
    bool ClosePages() override { return true; }
    bool IstWarteDlgSichtbar() const override { return false; }
    void UpdatePageDaten(unsigned int) override {}
    void UpdateAllViews(unsigned int hint) override;
    // The same with the names the hint is about (a new or deleted entry).
    void UpdateAllViews(unsigned int hint, const CKVXStringArray* namen);
    bool ErzeugeWizard(const CKVXString&) override { return false; }
    bool HatWizard() const override { return false; }
    void WizardSeiteAnlegen(EDatenSeite) override {}
    bool StarteWizard() override { return false; }
    void LoescheWizard() override {}
    void AktiviereErsteSeite() override {}
    void HauptfensterNachVorn() override {}
    // The program's window of the display (app/FensterRegister.h); one the
    // program lacks is shown as a program error and ends the document's
    // command with the user exception.
    CKVXString ZeigeFenster(const CFensterAnzeige& anzeige) override;
    bool IstSeiteGeaendert(EDatenSeite) const override { return false; }
    bool SeiteKannBerechnen(EDatenSeite) override { return true; }
    CKVXVariant GetSeitenWert(EDatenSeite, unsigned int) override { return CKVXVariant(); }
    void SendPageHinweis(int) override {}

private:
    // The view's master-data buttons.
    static constexpr int kStammTarifKnopf = 1330;
    static constexpr int kStammWPumpeKnopf = 1331;
    void VerbindeAnsicht(ui::MainWindow& hauptfenster);

protected:
    // Closing the window asks the document to give up its pages' changes first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CBefehle : public CBefehlsZiel
    {
    public:
        explicit CBefehle(CProjektFenster& projekt);
        CProjektFenster& projekt;
    };
    CBefehle m_befehle;
    std::unique_ptr<COrbentaDoc> m_doc;
    std::unique_ptr<COrbentaView1> m_view;
    QPointer<QMdiSubWindow> m_fenster;
    bool m_sheet = false;
};
