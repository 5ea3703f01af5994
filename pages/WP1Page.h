// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/NamenListenPage.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_212.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ui {
class CFloatEdit;
}

// The heat-pump selection page "Pompa ciepła": one heat pump of the
// edition's list, its evaporator and condenser temperature differences and
// the two interpolation limits of its performance data.
//
// It is a page of the application's master-data sheet, beside the
// performance-data page (kPageWP2): both always show the same heat pump. A
// choice of another heat pump first resolves this page's unsaved changes
// (save, discard or stay), then asks the sheet to switch the performance
// page, and only when that page switched does this page follow; otherwise
// the old heat pump stays on both. Only the heat pump named by text 4147 may
// be changed; every other one is shown read-only, and a library heat pump is
// refused with text 4328. The page follows the editing rule of its base: the
// fields edit the page's copies, and only a save writes them, all in one
// step, with the file.
class CWP1Page : public CNamenListenPage
{
public:
    static constexpr std::uint32_t kVorlage = vorlage212::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenwp2";

    CWP1Page();
    ~CWP1Page() override;

    int GetPageTyp() const override { return kPageWP1; }

    // Shows the heat pump of the name; the text is the page's title text. A
    // failure raises text 3092 with text 3716.
    void ZeigeKomponente(const CKVXString& name, const CKVXString& text) override;

    bool onInitDialog() override;
    bool onSetActive() override;
    void OnOK() override;

    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    // 1 when the page shows the name afterwards (or already did), 0 when the
    // user kept the unsaved changes of the heat pump shown.
    int ChangeWPumpe(const CKVXString& name, int vomSheet) override;
    CKVXString GetKomponentenName() override;
    // Selects the heat pump in the combo box (adding a name it lacks), then
    // as if the user had chosen it. Nothing before the window exists or for
    // an empty name.
    void SetKomponente(const CKVXString& name) override;

    // The master-data sheet's list of heat pumps: a new name, a deleted one
    // (the first entry is then chosen). An empty name raises text 3105.
    void AddWPumpe(const CKVXString& name);
    void DeleteWPumpe(const CKVXString& name);
    // True for the one heat pump the user may change (text 4147, any case).
    bool IstAenderbar() const;

    // The handlers, public for the tests.
    void OnWPumpeChanged();
    void OnEingabeGeaendert();

    // The heat pump the page shows.
    const CKVXString& GetWPumpenName() const { return m_strWPumpe; }

    // The edited fields, as the data exchange fills and reads them.
    struct Felder
    {
        float tempDiffVerdampf = 0;
        float tempDiffVerfluess = 0;
        unsigned int minInterpolTempVL = 0;
        unsigned int maxInterpolTempSO = 0;
    };
    const Felder& GetFelder() const { return m_Felder; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    void OnAuswahlGeaendert() override { OnWPumpeChanged(); }

private:
    void LadeFelder();
    void SchreibeFelder();
    // The fields into the controls, the decimals as the edits show them.
    void ZeigeFelder();
    void FuelleAuswahl();

    CKVXString m_strWPumpe;
    Felder m_Felder;
    bool m_bImHandler = false;
    std::array<std::unique_ptr<ui::CFloatEdit>, 2> m_FloatEdits;
};
