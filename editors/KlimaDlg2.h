// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_5016.h"
#include "windows/OrtsFilter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// The chooser of a climate place by country and first postcode digit
// (template 5016): a country, the digit (or all postcodes) and a drop list of
// the matching places. The caller presets a place with SetOrt; the dialog
// opens on that place's country, and a preset place of that country stays
// selected. After OK m_strOrt holds the chosen place. Only mode 1 (climate
// places) exists.
class CKlimaDlg2 : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage5016::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgklima2";

    explicit CKlimaDlg2(unsigned short modus, QWidget* parent = nullptr);

    bool SetOrt(const CKVXString& ort);

    CKVXString m_strOrt;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    // Refills the place list for the country and the postcode index (0 to 9:
    // the first digit, 10: all); the first place of the list is taken only
    // when no place is chosen or the list lacks the chosen one.
    void fillOrteListe(std::uint32_t land, int plzIndex);
    void LandGeaendert();
    void UpdateOK();
    void OnSelchangeLand();
    void OnSelchangePLZ();
    void OnSelchangeOrt();
    void ZeigeOrt();

    unsigned short m_wModus;
    bool m_bFuellt = false;
    std::unique_ptr<COrtsFilter> m_Filter;
};

// Runs the chooser over the parent with the preset place: the chosen place
// after OK, nothing after Cancel.
std::optional<CKVXString> WaehleKlimaortNachPLZStelle(const CKVXString& vorgabe, QWidget* parent);
