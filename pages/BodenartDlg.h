// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_158.h"

#include <cstdint>

// Three soil values for reading (template 158): the heat-source page shows
// the values that result from its soil layers. Without a name the dialog
// names them "the result of the soil layer distribution" (text 3138) and all
// fields are read-only. It stores nothing. Only the close button ends it: the
// Escape key does nothing.
class CBodenartDlg : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage158::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenboden";

    CBodenartDlg(const CKVXString& name, QWidget* parent, float waermeleitzahl, float spezWaerme,
                 float dichte);

protected:
    bool onInitDialog() override;
    void onOk() override;
    void onCancel() override {}

private:
    CKVXString m_strName;
    bool m_bNameLeer;
    float m_fWaermeleitzahl;
    float m_fSpezWaerme;
    float m_fDichte;
};
