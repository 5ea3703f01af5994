// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Projekt2.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_187.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

// The yearly additional costs of one heating system of the running-cost
// comparison (template 187): meter fees, basic fees, maintenance, chimney
// sweep, insurance, other costs and the income as a negative value, each in
// currency units per year. It edits a copy; the caller takes the values after
// OK.
class CDlgZKosten : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage187::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgzkosten";
    // The edits of the seven values in their order.
    static constexpr std::array<ui::ControlId<QLineEdit>, 7> kEdits{
        vorlage187::Zaehler,          vorlage187::Grundgebuehr, vorlage187::Wartung,
        vorlage187::Schornsteinfeger, vorlage187::Versicherung, vorlage187::Sonstige,
        vorlage187::Einnahmen};

    // kind: 0 heat pump, 1 oil, 2 gas, 3 night storage, 4 direct electric, 5
    // the user's carrier, named nameZET (text 5352 when empty). Seven values
    // that add up to 0 show the current sum as other costs.
    CDlgZKosten(int art, const TZusatzKosten& kosten, int summe, const CKVXString& nameZET,
                QWidget* parent = nullptr);

    TZusatzKosten GetKosten() const;
    // The sum of the seven edited values, the income with its sign.
    int GetSumme() const;
    // What OK runs once the values are read: it stores them and answers
    // whether they were stored. A store that failed (its message shown)
    // keeps the dialog open with the values as typed.
    void SetSpeichern(std::function<bool()> speichern) { m_speichern = std::move(speichern); }

protected:
    bool onInitDialog() override;
    void onOk() override;
    void doDataExchange(ui::DataExchange& dx) override;

private:
    int m_nArt;
    CKVXString m_NameZET;
    std::array<unsigned int, 6> m_Kosten{};
    int m_iEinnahmen = 0;
    bool m_bDatenFehler = false;
    std::function<bool()> m_speichern;
};
