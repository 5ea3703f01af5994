// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editors/OrtEditorDlg.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_162.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class QComboBox;
class QLineEdit;

// The editor of the weather places (template 162): for each place the days of
// a year on which the outdoor temperature falls into each of 63 classes of
// 1 K from -50 °C to +12 °C. The user filters by country and first postcode
// digit, picks a place and a class and types its days; library places are
// not shown.
//
// Changes are stored as the base says. A new place is stored at once with 63
// zeros and is listed from then on.
class CWetterDlg : public COrtEditorDlg
{
public:
    static constexpr std::uint32_t kVorlage = vorlage162::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgwetter";

    explicit CWetterDlg(QWidget* parent = nullptr);

    // The class shown: 0 for -50 °C up to 62 for +12 °C; -1 for none.
    int GetKlasse() const { return m_nKlasse; }
    const std::array<float, 63>& GetTage() const { return m_fTage; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    void VerwirfEingaben() override;
    bool UebernimmEingaben() override;
    void SchreibeWerte() override;
    void SetzeNeueWerte() override;
    void LadeOrt() override;

private:
    // Loads the place's 63 values and shows the class -50 °C; an empty name
    // shows no class.
    void FillWetterTage();
    // Takes the typed days into the shown class; false (after the standard
    // message) when they are no number or out of range.
    bool UebernimmTage();
    void UpdateFelder();
    void ZeigeKlasse();
    void OnSelchangeTemperatur();
    void OnTageGeaendert();

    std::array<float, 63> m_fTage{};
    int m_nKlasse = -1;
    float m_fTag = 0.0f;
    // The days edit holds text not yet taken into its class.
    bool m_bTagOffen = false;

    QComboBox* m_cbKlasse = nullptr;
    QLineEdit* m_edtTage = nullptr;
};

// The editor over the parent, modal.
void ZeigeWetterEditor(QWidget* parent);
