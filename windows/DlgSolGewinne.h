// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_188.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class CSolareGewinne;
class ISolarStammdaten;

namespace ui {
class CGridCtrl;
}

// The monthly solar gains of one solar plant (template 188, "Zyski
// solarne"): three tables of twelve months for the hot water (kind 1), the
// heating (kind 2) and the ground (kind 3, temperature and gain), the
// heat-exchanger losses of the three destinations and the plant's collector,
// whose kind, tilt and orientation it shows read-only.
//
// A table is read-only until its "Zmień"; its "Zapisz" stores that table's
// gains in the plug-in at once, its "Anuluj" shows the stored ones again.
// A cell that holds the no-data text or nothing is no data: it never becomes a
// temperature or a gain; any other text must be a number, or the table is
// refused with a message that names the cell. A feed temperature is shown
// only: it moves by the change of the loss beside it whenever the controls are
// read, so the field need not be left first. When the losses or the collector
// changed, OK stores the three tables again (their hot-water and heating
// months carry the moved feed temperature), then the losses and the
// collector; Cancel stores nothing. While a table is being edited, OK and
// Cancel refuse with a message.
class CDlgSolGewinne : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage188::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenkoll";

    CDlgSolGewinne(ISolarStammdaten& daten, const CKVXString& anlage, int medienTyp,
                   QWidget* parent = nullptr);
    ~CDlgSolGewinne() override;

    // Opens the collector dialog over this one (expert mode); null: the
    // button does nothing.
    std::function<void(const CKVXString& kollektor, QWidget* parent)> kollektorDialog;

    // The handlers, public for the tests; art 1 to 3.
    void StarteBearbeitung(int art);
    // False when the table was refused (message shown) or not stored.
    bool SpeichereGewinne(int art);
    void BrecheBearbeitungAb(int art);
    void OnKollektorAuswaehlen();
    // Leaving a loss field: the controls are read.
    void OnVerlustGeaendert();

    ui::CGridCtrl* GetGrid(int art) const;
    bool IstImEdit(int art) const;
    bool IstGeaendert() const { return m_bGeaendert; }

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;
    void onOk() override;
    void onCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitGrid(int art);
    void FillGridDaten(int art, const CSolareGewinne& gewinne);
    void LadeGewinne(int art);
    void LadeKollektor();
    void UpdateControls();
    bool IstGeschuetzt() const;
    bool EinerImEdit() const;
    // A month as typed: its temperature and its gain, each absent for no data.
    struct SMonat
    {
        std::optional<float> temp;
        std::optional<float> gewinn;
    };
    // The grid's texts; false (message shown) for a cell that is no number or
    // a ground gain without its temperature.
    bool LeseGewinne(int art, std::array<SMonat, 12>& monate);

    ISolarStammdaten& m_daten;
    CKVXString m_strAnlage;
    int m_nMedienTyp;
    CKVXString m_sKollektor;
    int m_nAusrichtung = 0;
    unsigned int m_nNeigung = 0;
    int m_nKollektorTyp = -1;
    unsigned int m_nSollTemp = 0;
    unsigned int m_nSollTempH = 0;
    unsigned int m_nVerlust = 0;
    unsigned int m_nVerlustH = 0;
    unsigned int m_nVerlustE = 0;
    bool m_bGeaendert = false;
    bool m_bLaden = false;
    std::uint32_t m_Hintergrund = 0xFFFFFF;
    std::array<ui::CGridCtrl*, 3> m_Grids{};
    std::array<bool, 3> m_ImEdit{};
};

// The gains dialog of the plant over the parent, with the collector dialog
// behind its collector button, both with the help handler; its end code.
int ZeigeSolareGewinne(ISolarStammdaten& daten, const CKVXString& anlage, int medienTyp, QWidget* parent);
