// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/VDI4650Anzeige.h"
#include "document/VDI4650Report.h"
#include "document/VDI4650Werte.h"
#include "ui/control_group.h"
#include "ui/dialog.h"
#include "ui/numeric_edit.h"
#include "ui_ids/vorlage_258.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The modal dialog (template 258) that computes the seasonal performance
// factor after VDI 4650 of a heat pump: the guideline's inputs, which the
// user may change, and the factors for heating, hot water and in total. With
// a project it opens with the project's values and writes back only the
// source-pump factor, the hot-water test temperature and the subsidies; its
// other changes stay in the dialog. The figures come from VDI4650Dialog; the
// correction factors (5025) and the design suggestions (296) open from it;
// its report button writes the calculation as a report.
class CDlgVDI4650 : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage258::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgvdi4650";

    // A non-zero flag makes the dialog ignore the project.
    CDlgVDI4650(int flag, bool mitProjekt, QWidget* pParent = nullptr);
    ~CDlgVDI4650() override;

    // The project's values, put onto the lists' grid. A design outdoor
    // temperature that no entry holds is refused with its message (for air
    // heat pumps the air table's range, text 7465): false, and the dialog is
    // not to be shown.
    bool SetDaten(const CVDI4650Anzeige& anzeige);

    const CVDI4650Werte& Werte() const { return m_w; }
    const CVDI4650Faktoren& Faktoren() const { return m_f; }

    // Stores the four project values on closing (with a project).
    std::function<void(const CVDI4650Werte& werte)> speichern;
    // The place chooser of the design-temperature button: the preset place
    // in, the chosen place out (nothing on cancel). Without one the button
    // stays disabled.
    std::function<std::optional<CKVXString>(const CKVXString& vorgabe, QWidget* parent)> klimaortWahl;
    // Starts the report run with the template and values of the calculation
    // (the program sets it when the report plug-in can be used); without it
    // the report button is disabled.
    std::function<void(const CVDI4650Report& report)> reportHandler;

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;
    // Enter does nothing; "Schließen" closes.
    void onOk() override;

private:
    bool Lies();
    void Zeige();
    bool Berechne(bool pruefen);
    void LoescheErgebnisse();
    // The note under the total (hidden when empty).
    void ZeigeGesamtHinweis(const CKVXString& hinweis);
    void AktualisiereSteuerelemente();
    void FuelleListen();
    void WaehleListenEintraege();
    bool UebernimmWPDaten();
    void Verbinde();

    void OnSchliessen();
    void OnAktualisieren();
    void OnKorrekturfaktoren();
    void OnReport();
    void OnOptimieren();
    void OnZwischenWT();
    void OnVorplanung();
    void OnTyp();
    void OnBetrieb();
    void OnWarmwasser();
    void OnHeizgrenze();
    void OnNormAussenTemp();
    void OnNormAussenTempOrt();
    void OnBivalenz();
    void OnWPumpe();
    void OnLeistungGeaendert();

    int m_nFlag;
    bool m_bMitProjekt;
    CVDI4650Werte m_w;
    CVDI4650Faktoren m_f;
    // The suggestions' figures of the project.
    CVDIoptProjekt m_projekt;
    bool m_bErstePruefung = true;
    bool m_bNatKnopf = true;
    bool m_bFehler = false;
    // The controls are being filled from the members: no edit of the user's.
    bool m_bFuellt = false;

    // The list positions the exchange reads.
    int m_nHeizgrenzeIdx = 0;
    int m_nNatIdx = 0;
    int m_nBivalenzIdx = 2;
    QString m_strWPumpe;
    std::vector<CKVXString> m_wpumpen;

    std::vector<std::unique_ptr<ui::CFloatEdit>> m_floatEdits;
    enum EGruppe
    {
        kSole,
        kLuft,
        kWasser,
        kDirekt,
        kWW,
        kProjekt,
        kBivalenz,
        kWPListe,
        kWWWP,
        kAnzahlGruppen
    };
    std::vector<std::unique_ptr<ui::CEnablerDisabler>> m_gruppen;
};

// The place chooser of the design-temperature button: the preset place and
// the parent in, the chosen place after OK out; without one the button stays
// disabled.
using VDI4650KlimaortWahl =
    std::function<std::optional<CKVXString>(const CKVXString& vorgabe, QWidget* parent)>;

// Shows the dialog modally over the parent: with the project's values when
// anzeige comes from a project (mitProjekt), else with its defaults; the
// project values go to speichern on closing and before a report, the report of the calculation to report
// (none: no report). The design-temperature button opens the program's place chooser.
void ZeigeVDI4650Dialog(const CVDI4650Anzeige* anzeige, QWidget* parent,
                        std::function<void(const CVDI4650Werte& werte)> speichern,
                        std::function<void(const CVDI4650Report& report)> report = {});
// The same with the place chooser given.
void ZeigeVDI4650Dialog(const CVDI4650Anzeige* anzeige, QWidget* parent,
                        std::function<void(const CVDI4650Werte& werte)> speichern,
                        std::function<void(const CVDI4650Report& report)> report,
                        VDI4650KlimaortWahl klimaortWahl);
