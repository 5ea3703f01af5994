// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_2421.h"
#include "windows/OrtsFilter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// The chooser of a climate place (template 2421): a country, a postcode typed
// digit by digit and the list of the matching places. The caller presets a
// place with SetOrt; the dialog opens on that place's country with that place
// selected, and after OK m_strOrt holds the chosen place. Only mode 1
// (climate places) exists.
class CKlimaDlg3 : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage2421::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgklima3";

    explicit CKlimaDlg3(unsigned short modus, QWidget* parent = nullptr);

    bool SetOrt(const CKVXString& ort);

    CKVXString m_strOrt;
    CKVXString m_strPLZ;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    // Refills the place list for the country and the typed postcode; the
    // place kept before stays selected when the list holds it, otherwise the
    // first place of the list is taken.
    void fillOrteListe(std::uint32_t land, const CKVXString& plz);
    void LandGeaendert();
    void UpdateOK();
    void OnSelchangeLand();
    void OnChangePLZ();
    void OnSelchangeOrt();

    unsigned short m_wModus;
    bool m_bFuellt = false;
    std::unique_ptr<COrtsFilter> m_Filter;
};

// Runs the chooser over the parent with the preset place: the chosen place
// after OK, nothing after Cancel.
std::optional<CKVXString> WaehleKlimaort(const CKVXString& vorgabe, QWidget* parent);
