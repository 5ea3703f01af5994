// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/AuslegungsTemp.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_205.h"

#include <cstdint>
#include <functional>
#include <string_view>

class IDimDokument;

// The modal dialog (template 205) in which the heat-pump selection finds a
// design-point temperature: from a wanted coverage of the yearly demand, or
// from a heat pump's limit temperatures. It ends with kEndDimPunkt (take the
// computed design point, GetDimPunkt) or kEndWP (take the heat pump,
// GetWPName and GetWPTyp, with its monovalent limit GetMonoTemp); any other
// end changes nothing for the caller.
//
// The selection page opens it so:
//   CDlgCalcDPT dlg(dimDokument, m_nMinDimPunktTemp, parallel, alternativ, anzahl, m_nWPTyp, seite);
//   switch (dlg.exec()) { case CDlgCalcDPT::kEndDimPunkt: ...; case CDlgCalcDPT::kEndWP: ...; }
class CDlgCalcDPT : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage205::kVorlage;
    static constexpr char16_t kHilfe[] = u"dimpunkt";

    // The end codes are the ids of the buttons that end so.
    static constexpr int kEndDimPunkt = vorlage205::DimPunktUebernehmen;
    static constexpr int kEndWP = vorlage205::WPUebernehmen;

    // The project, the lowest design-point temperature of the selection
    // (°C), the parallel and alternative flags of its operating mode, the
    // number of heat pumps and the selection's heat-pump kind.
    CDlgCalcDPT(IDimDokument& dokument, int nStartTemp, bool bParallel, bool bAlternativ,
                unsigned int nAnzahl, int nWPTyp, QWidget* pParent = nullptr);
    ~CDlgCalcDPT() override;

    int GetDimPunkt() const { return m_nDimPunkt; }
    int GetMonoTemp() const { return m_nMonoTemp; }
    int GetWPTyp() const { return m_nWPTyp; }
    CKVXString GetWPName() const { return m_sWPName; }

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;

    // The yearly heating and hot-water demand of the project's house.
    virtual CJahresBedarf LeseJahresBedarf();

private:
    void Verbinde();
    void FuelleWPListe();
    void OnNeuBerechnen();
    void OnVorgabe(int vorgabe);
    void OnVorgabeGeaendert();
    void OnWPChanged();
    void Aktiviere(int controlId, bool an);
    void FaerbeHinweise();

    IDimDokument& m_dokument;
    int m_nStartTemp;
    bool m_bParallel;
    bool m_bAlternativ;
    unsigned int m_nAnzahl;

    int m_nMonoTemp = 0;
    int m_nVorlaufTemp = 0;
    unsigned int m_nProzent = 0;
    unsigned int m_nKWh = 0;
    int m_nVorgabe = 0;
    CKVXString m_sDimPunkt;
    CKVXString m_sJahresBedarf;
    CKVXString m_sWPName;
    unsigned int m_nHeizBedarf = 0;
    unsigned int m_nWWBedarf = 0;
    int m_nDimPunkt;
    int m_nWPTyp;
};
