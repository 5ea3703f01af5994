// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentFenster.h"
#include "document/OrbentaDoc.h"
#include "ui/command_routing.h"

#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

#include <memory>

class COrbentaView1;
namespace ui {
class MainWindow;
}

// An open project: its document, its view in a window of the main window,
// and the document's commands while its window is the active one. The data
// sheet, the wizard and the result dialogs are not there yet: the document's
// calls for them do nothing; the sheet is only marked as created, holding no
// page.
class CProjektFenster : public QObject, public IDokumentFenster, public ui::CommandTarget
{
public:
    // Commands of the project menu that the project window answers itself.
    static constexpr int kJahresErgebnisse = 40017;
    static constexpr int kProjektKopieren = 40006;
    static constexpr int kProjektAnsicht = 40014;
    static constexpr int kProjektSchliessen = 57602;

    explicit CProjektFenster(IDokumentUmgebung& umgebung);
    ~CProjektFenster() override;
    CProjektFenster(const CProjektFenster&) = delete;
    CProjektFenster& operator=(const CProjektFenster&) = delete;

    // Loads the project and shows it in a new window of the main window;
    // false (its message shown) when it cannot be loaded or shown.
    bool Oeffne(const CKVXString& name, ui::MainWindow& hauptfenster);

    COrbentaDoc& GetDocument() { return *m_doc; }
    QMdiSubWindow* fenster() const { return m_fenster; }

    // CommandTarget
    bool handles(int commandId) const override;
    void execute(int commandId) override;
    bool updateState(int commandId, ui::CommandState& state) override;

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
    void ZeigeJahresErgebnisse(const CJahresErgebnisAnzeige&) override {}
    void ZeigeHausErgebnisse() override {}
    void ZeigeHeizkostenVergleich(const THeizkostenVergleichDaten&, const CKVXString&, CKVXString&,
                                  int) override
    {}
    void ZeigeEnergiedeckung(unsigned int, const TEnergiedeckungDaten&) override {}
    void ZeigeCo2Vergleich(const TCo2VergleichDaten&, unsigned int) override {}
    bool IstSeiteGeaendert(EDatenSeite) const override { return false; }
    bool SeiteKannBerechnen(EDatenSeite) override { return true; }
    CKVXVariant GetSeitenWert(EDatenSeite, unsigned int) override { return CKVXVariant(); }
    void ZeigeWQTest(const CWQTestAnzeige&) override {}
    void SendPageHinweis(int) override {}
    void ZeigeVDI4650(int, const CVDI4650Anzeige&) override {}
    void ZeigeAufwandszahl(const CAufwandszahlAnzeige&) override {}
    void ZeigeQuellenErgebnisse(const CQuellenErgebnisAnzeige&) override {}

private:
    // The view's master-data buttons.
    static constexpr int kStammTarifKnopf = 1330;
    static constexpr int kStammWPumpeKnopf = 1331;
    void VerbindeAnsicht(ui::MainWindow& hauptfenster);

protected:
    // Closing the window asks the document to give up its pages' changes first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<COrbentaDoc> m_doc;
    std::unique_ptr<COrbentaView1> m_view;
    QPointer<QMdiSubWindow> m_fenster;
    bool m_sheet = false;
};
