// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_203.h"

#include <cstdint>
#include <functional>
#include <string_view>

class ISolarStammdaten;
class QComboBox;

namespace ui {
class CGridCtrl;
}

// The data of one solar collector of the master data (template 203): its
// kind, tilt and orientation and its table of monthly yields per m² of
// collector area, one row per mean collector temperature (at most ten rows).
// The name box switches to another collector; in the expert mode a new
// collector can be created.
//
// The table is read-only until "Zmień"; "Zapisz" stores it at once,
// "Anuluj" shows the stored rows again. Every cell is read as a number:
// a cell that is no number, or a month left empty in a row with a
// temperature, refuses the whole table with a message that names the cell,
// and nothing is stored. Rows after the first row without a temperature are
// not stored. Kind, tilt and orientation are stored by OK (or, when asked,
// on switching to another collector); Cancel stores nothing. While the table
// is being edited, OK and Cancel refuse with a message. Library collectors
// and collectors of a library project cannot be changed.
class CDlgKollDaten : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage203::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenkoll";
    static constexpr int kZeilen = 10;

    CDlgKollDaten(ISolarStammdaten& daten, const CKVXString& kollektor, QWidget* parent = nullptr);
    ~CDlgKollDaten() override;

    // The handlers, public for the tests.
    void OnAendern();
    void OnSpeichern();
    void OnAbbrechen();
    void OnKollektorWechsel();
    void OnNeuerKollektor();

    ui::CGridCtrl* GetGrid() const { return m_pGrid; }
    bool IstImEdit() const { return m_bImEdit; }
    const CKVXString& GetKollektor() const { return m_sKollektor; }

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;
    void onOk() override;
    void onCancel() override;

private:
    void InitGrid();
    void FillGrid();
    void LadeKollektor();
    void UpdateControls();
    void SchreibeFelder();
    bool IstKollektorAenderbar(const CKVXString& name);
    // The table's rows as the plug-in takes them; false (message shown) for a
    // cell that cannot be stored.
    bool LeseZeilen(CKVXStringArray& zeilen);

    ISolarStammdaten& m_daten;
    CKVXString m_sKollektor;
    int m_nAusrichtung = 0;
    unsigned int m_nNeigung = 0;
    int m_nKollektorTyp = -1;
    bool m_bGeaendert = false;
    bool m_bImEdit = false;
    bool m_bLaden = false;
    std::uint32_t m_Hintergrund = 0xFFFFFF;
    ui::CGridCtrl* m_pGrid = nullptr;
};
