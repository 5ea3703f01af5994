// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/WPLeistDaten.h"
#include "pages/NamenListenPage.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_142.h"
#include "windows/WPLeistungsTabelle.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace ui {
class CGridCtrl;
class CFloatEdit;
} // namespace ui

// The heat-pump performance-data page "Dane pompy ciepła": one heat pump of
// the user database with its type (the medium of its source), the powers of
// its pumps, its source volume flow, the minimum outdoor air temperature, the
// intermediate heat exchanger, three yes/no flags and its performance table
// of up to twelve rows, one per source temperature.
//
// It is a page of the application's master-data sheet. The fields follow the
// editing rule of the base: they edit the page's copies until the save button
// writes them in one step. The table has its own edit mode and its own save
// button: its rows are read with the program's number reader, checked,
// sorted by source temperature, completed and written to disk together. A
// row keeps what the user did not type in the edit as it was stored, and the
// values of a set the user typed in are derived again from the typed ones; a
// row whose typed values contradict each other is refused. A
// refused or failed store leaves the page's rows and the data file as they
// were and keeps the table in edit mode. Only the heat pump named by text
// 4147 may be changed; every other one is shown read-only. The table's grid
// is laid out, filled and coloured by CWPLeistungsTabelle, which draws the
// report's picture of the table the same way.
class CWP2Page : public CNamenListenPage
{
public:
    static constexpr std::uint32_t kVorlage = vorlage142::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenwp";
    static constexpr int kZeilen = CWPLeistungsTabelle::kZeilen;
    static constexpr int kSpalten = CWPLeistungsTabelle::kSpalten;
    static constexpr int kKopfZeilen = CWPLeistungsTabelle::kKopfZeilen;

    CWP2Page();
    ~CWP2Page() override;

    int GetPageTyp() const override { return kPageWP2; }

    // Loads and shows the heat pump of the name; the text is the page's title
    // text. A failure raises text 3092 with text 3149.
    void ZeigeKomponente(const CKVXString& name, const CKVXString& text) override;

    bool onInitDialog() override;
    bool onSetActive() override;
    void OnOK() override;
    void OnCancel();

    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    int CancelModifiedData(bool fragen) override;
    int ChangeWPumpe(const CKVXString& name, int vomSheet) override;
    CKVXString GetKomponentenName() override;
    void SetKomponente(const CKVXString& name) override;
    // Code 49 (program options changed): the table's colours again.
    void OnSheetHinweis(int code) override;
    bool IstGeaendert() override;

    // The master-data sheet's list of heat pumps: a new name, a deleted one
    // (the first entry is then chosen). An empty name raises text 3105.
    void AddWPumpe(const CKVXString& name);
    void DeleteWPumpe(const CKVXString& name);
    // True for the one heat pump that may be changed (text 4147).
    bool IstAenderbar() const;

    // The handlers, public for the tests.
    void OnWPumpeChanged();
    void OnMedienTypChanged();
    void OnTabelleAendern();
    void OnTabelleAbbrechen();
    // True when the rows were stored.
    bool OnTabelleSpeichern();
    void OnEingabeGeaendert();

    const CKVXString& GetWPumpenName() const { return m_strWPumpe; }
    // The page's rows (slot i: data row i; null for an empty slot).
    const CWPDatenArray& GetZeilen() const { return m_Zeilen; }
    ui::CGridCtrl* GetGrid() const { return m_pGrid; }
    bool IstTabelleImEditModus() const;

    // The page's members, as the data exchange fills and reads them.
    struct Felder
    {
        int medienTyp = -1;
        unsigned int leistungSP = 0;
        unsigned int leistungUP = 0;
        unsigned int maxVorlaufTemp = 20;
        float volStromSole = 0;
        int minLuftTemp = 0;
        unsigned int zkwtVerlust = 0;
        unsigned int zkwtPumpe = 0;
        int ave = 0;
        float mdv = 0;
        int vse = 0;
        int phi = 0;
    };
    const Felder& GetFelder() const { return m_Felder; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    void OnAuswahlGeaendert() override { OnWPumpeChanged(); }

private:
    void LadeFelder();
    void SchreibeFelder();
    // The grid in the place of the template's frame, laid out by the table.
    void RichteGridEin();
    void FuelleAuswahl();
    void ZeigeMedienTyp();
    void ZeigeTabellenKnoepfe();
    void FuelleTabelle();
    // The rows as the table holds them, checked, sorted and completed; a
    // refused cell raises text 3105 naming the cell, and zeilen stays empty.
    void LeseTabelle(CWPDatenArray& zeilen);
    // The row of data row i after the edit: the cells typed since the table
    // showed the page's rows, over the stored row of slot i. A typed value
    // that contradicts the others raises text 3105 naming the row.
    std::unique_ptr<CWPLeistDaten> LeseZeile(int zeile, float quellTempC);
    void Markiere();
    // False (after text 7013) for a name the plug-in host would refuse.
    bool NameIstFeldTauglich();

    CKVXString m_strWPumpe;
    Felder m_Felder;
    CWPDatenArray m_Zeilen;
    // The texts the grid showed for m_Zeilen (data row i, column s): a cell
    // whose text differs when the table is stored was typed in the edit.
    std::array<std::array<QString, kSpalten>, kZeilen> m_Gezeigt;
    ui::CGridCtrl* m_pGrid = nullptr;
    std::unique_ptr<CWPLeistungsTabelle> m_Tabelle;
    std::unique_ptr<ui::CFloatEdit> m_VolStromEdit;
    bool m_bImHandler = false;
};
