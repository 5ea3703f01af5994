// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog.h"
#include "ui_ids/vorlage_163.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

// The months in which the day tariff (tariff 1) is offered (template 163):
// one box per month, ticked when the month's value is above 0. OK after a
// click gives 1.0 for a ticked month and 0.0 for the others; OK without a
// click leaves the values exactly as handed in. Cancel after a click asks
// whether to drop the changes; Cancel never changes the values.
class CMonateDlg : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage163::kVorlage;
    static constexpr char16_t kHilfe[] = u"trfmonate";

    explicit CMonateDlg(const std::array<float, 12>& monate, QWidget* parent = nullptr);

    // The month values, January first; after OK the caller reads them.
    const std::array<float, 12>& GetMonate() const { return m_fMonate; }
    // True after a click on a box.
    bool IstGeaendert() const { return m_bGeaendert; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOk() override;
    void onCancel() override;

private:
    void OnMonatGeklickt();

    std::array<float, 12> m_fMonate;
    std::array<int, 12> m_nCheck{};
    bool m_bGeaendert = false;
};

// The dialog over the parent with the months; true after OK, with the
// months as the dialog gives them back.
bool WaehleTarifMonate(std::array<float, 12>& monate, QWidget* parent);
