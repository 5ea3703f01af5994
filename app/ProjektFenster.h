// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/BefehlsTabelle.h"
#include "core/Befehle.h"
#include "document/DokumentFenster.h"
#include "document/OrbentaDoc.h"

#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <stdexcept>

class CFensterRegister;
class COBTDatenPage;
class COBTDatenSheet;
class COrbentaView1;
namespace ui {
class MainWindow;
}

// An open project: its document, its view in a window of the main window,
// and the command table for this project while its window is the active one.
// The data sheet holds the pages the program registered for the document's
// page slots (app/FensterRegister.h); a slot without one is absent. The
// dimensioning wizard (EBefehl::Dimensionieren) is a modal sheet of its own whose pages
// take the document's slots while it runs.
class CProjektFenster : public QObject, public IDokumentFenster
{
public:
    // The windows and pages come from the registry (the program's by default).
    explicit CProjektFenster(IDokumentUmgebung& umgebung);
    CProjektFenster(IDokumentUmgebung& umgebung, const CFensterRegister& fenster);
    ~CProjektFenster() override;
    CProjektFenster(const CProjektFenster&) = delete;
    CProjektFenster& operator=(const CProjektFenster&) = delete;

    // Loads the project and shows it in a new window of the main window;
    // false (its message shown) when it cannot be loaded or shown.
    bool Oeffne(const CKVXString& name, ui::MainWindow& hauptfenster);

    COrbentaDoc& GetDocument() { return *m_doc; }
    // The dimensioning wizard, after which the data pages' buttons follow the
    // pages the document has again (they were off while the wizard held them).
    void Dimensioniere();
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
    // The page calls for a slot the registry has no page for, or whose page
    // is not there, are program errors: their message is shown and the user
    // exception thrown.
    bool HatSeite(EDatenSeite seite) const override;
    void SeiteAnlegen(EDatenSeite seite) override;
    void SeiteInitialisieren(EDatenSeite seite, const std::vector<CKVXString>& namen) override;
    void SeiteEntfernen(EDatenSeite seite) override;
    void AddBodenart(const CKVXString& name) override;
    bool HatSheetFenster() const override;
    bool ErzeugeSheetFenster() override;
    void ZerstoereSheetFenster() override;
    bool IstSheetSichtbar() const override;
    void VersteckeSheet() override;
    void ZeigeSheet(const EDatenSeite* aktiv) override;
    bool IstAnderePageGeaendert(const EDatenSeite* ausser) const override;
    bool ClosePages() override;
    // The wait dialog is the application's: a report of any project shows it.
    bool IstWarteDlgSichtbar() const override;
    void UpdatePageDaten(unsigned int hint) override;
    void UpdateAllViews(unsigned int hint) override;
    // The same with the names the hint is about (a new or deleted entry).
    void UpdateAllViews(unsigned int hint, const CKVXStringArray* namen);
    // The dimensioning wizard's sheet, captioned with the project's name,
    // whose pages take the document's slots while it runs.
    bool ErzeugeWizard(const CKVXString& titel) override;
    bool HatWizard() const override { return m_wizard != nullptr; }
    // A slot without a registered page, or no wizard sheet, is reported.
    void WizardSeiteAnlegen(EDatenSeite seite) override;
    // Runs the wizard modally; true when it ended with its finish.
    bool StarteWizard() override;
    void LoescheWizard() override;
    // The wizard's sheet while it exists, else null.
    COBTDatenSheet* wizard() const { return m_wizard.get(); }
    void AktiviereErsteSeite() override;
    // The main window comes to the top, as after a cancelled wizard.
    void HauptfensterNachVorn() override;
    // The program's window of the display (app/FensterRegister.h); one the
    // program lacks is shown as a program error and ends the document's
    // command with the user exception.
    CKVXString ZeigeFenster(const CFensterAnzeige& anzeige) override;
    bool IstSeiteGeaendert(EDatenSeite seite) const override;
    // The page's SaveModifiedData; an absent page is a program error.
    bool SpeichereSeite(EDatenSeite seite) override;
    bool SeiteKannBerechnen(EDatenSeite seite) override;
    // The page's entered value (COBTDatenPage::GetSeitenEingabe); an absent
    // page is a program error.
    CKVXVariant GetSeitenWert(EDatenSeite seite, unsigned int id) override;
    void SendPageHinweis(int code) override;

    // The data sheet (null before its first page) and the page of a slot
    // (null when the slot is absent).
    COBTDatenSheet* sheet() const { return m_sheet.get(); }
    COBTDatenPage* seite(EDatenSeite slot) const { return m_seiten[static_cast<std::size_t>(slot)].get(); }

private:
    void VerbindeAnsicht(ui::MainWindow& hauptfenster);
    // Shows the program error's message and throws the user exception.
    [[noreturn]] static void MeldeProgrammfehler(const std::logic_error& fehler, const char16_t* ort);
    // The slot's page; a program error when it is not there.
    COBTDatenPage& VorhandeneSeite(EDatenSeite seite) const;
    // Takes the pages out of the sheet and deletes them with it.
    void LoescheSheet();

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
    const CFensterRegister& m_register;
    // The sheet is declared before its pages: they go first.
    std::unique_ptr<COBTDatenSheet> m_sheet;
    std::unique_ptr<COBTDatenSheet> m_wizard;
    std::array<std::unique_ptr<COBTDatenPage>, kAnzahlDatenSeiten> m_seiten;
    QPointer<QWidget> m_hauptfenster;
    std::unique_ptr<COrbentaDoc> m_doc;
    std::unique_ptr<COrbentaView1> m_view;
    QPointer<QMdiSubWindow> m_fenster;
};
