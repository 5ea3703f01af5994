// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editors/OrtEditorDlg.h"
#include "shared/values/KVXString.h"
#include "ui/numeric_edit.h"
#include "ui_ids/vorlage_209.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class QLineEdit;

// The editor of the sunshine places (template 209): for each place the hours
// of bright sunshine of the twelve months, whole hours from 0 to 400. The
// user filters by country and first postcode digit and picks a place;
// library places are not shown.
//
// Changes are stored as the base says. A new place is stored at once with
// twelve zeros and is listed from then on.
class CSonnenDlg : public COrtEditorDlg
{
public:
    static constexpr std::uint32_t kVorlage = vorlage209::kVorlage;
    static constexpr char16_t kHilfe[] = u"sonnenstd";

    explicit CSonnenDlg(QWidget* parent = nullptr);
    ~CSonnenDlg() override;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    bool UebernimmEingaben() override;
    void SchreibeWerte() override;
    void SetzeNeueWerte() override;
    void LadeOrt() override;

private:
    // Loads the place's twelve values; an empty name shows zeros.
    void FillMonatsStd();
    void ZeigeWerte();
    void UpdateFelder();

    std::array<float, 12> m_fMonat{};

    std::array<QLineEdit*, 12> m_edtMonat{};
    std::array<std::unique_ptr<ui::CFloatEdit>, 12> m_ganzzahl;
};

// The editor over the parent, modal.
void ZeigeSonnenEditor(QWidget* parent);
