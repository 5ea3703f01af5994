// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/WPLeistDaten.h"
#include "pages/NamenListenPage.h"
#include "shared/values/KVXString.h"

#include <QColor>

#include <cstdint>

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
// sorted by source temperature, completed and written to disk together; a
// refused or failed store leaves the page's rows and the data file as they
// were and keeps the table in edit mode. Only the heat pump named by text
// 4147 may be changed; every other one is shown read-only.
class CWP2Page : public CNamenListenPage
{
public:
    static constexpr std::uint32_t kVorlage = 142;
    static constexpr int kZeilen = 12;
    static constexpr int kSpalten = 12;
    static constexpr int kKopfZeilen = 2;

    CWP2Page();
    ~CWP2Page() override;

    int GetPageTyp() const override { return kPageWP2; }

    // Loads and shows the heat pump of the name; the text is the page's title
    // text. A failure raises text 3092 with text 3149.
    void ZeigeKomponente(const CKVXString& name, const CKVXString& text);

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
    // Writes the table as a picture beside the report of the path (chart
    // 670, "_picP.bmp"); datei receives the picture's file name. False
    // without a grid or when it cannot be written (text 3436).
    bool SpeichereTabelle(const CKVXString& reportPfad, CKVXString& datei);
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
    void LeseFarben();
    void RichteGridEin();
    void FuelleAuswahl();
    void ZeigeMedienTyp();
    void ZeigeTabellenKnoepfe();
    void FuelleTabelle();
    void ZeigeLeistungszahlen();
    void LeereTabelle();
    void SetzeZelle(int zeile, int spalte, const QString& text);
    // The cell's look: background, text colour, whether it may be typed in.
    void SetzeZellFarbe(int zeile, int spalte, const QColor& hinten, const QColor& text);
    void SetzeNurLesen(int zeile, int spalte, bool nurLesen);
    // The rows as the table holds them, checked, sorted and completed; a
    // refused cell raises text 3105 naming the cell, and zeilen stays empty.
    void LeseTabelle(CWPDatenArray& zeilen);
    void Markiere();
    // False (after text 7013) for a name the plug-in host would refuse.
    bool NameIstFeldTauglich();

    CKVXString m_strWPumpe;
    Felder m_Felder;
    CWPDatenArray m_Zeilen;
    ui::CGridCtrl* m_pGrid = nullptr;
    std::unique_ptr<ui::CFloatEdit> m_VolStromEdit;
    QColor m_Hintergrund{Qt::white};
    QColor m_NennFarbe{Qt::green};
    bool m_bImHandler = false;
};
