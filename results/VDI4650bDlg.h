// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/VDI4650Werte.h"
#include "ui/control_group.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_5025.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// The modal dialog (template 5025) that shows the correction factors of the
// last VDI 4650 calculation: the guideline's tables 1 to 8 and the
// source-pump factor. Rows that do not apply to the type, the hot water or
// the operating mode are greyed out; a factor read outside its table gets a
// red background and the red note under the table. It changes nothing.
class CDlgVDI4650b : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage5025::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgvdi4650";

    CDlgVDI4650b(const CVDI4650Bereiche& bereiche, QWidget* pParent = nullptr);
    ~CDlgVDI4650b() override;

    // Type, operating mode, hot water and exchanger of the inputs, and the results.
    void SetDaten(const CVDI4650Werte& werte, const CVDI4650Faktoren& faktoren);

    // Whether the value of the id is marked red.
    bool IstMarkiert(int controlId) const;

protected:
    bool onInitDialog() override;

private:
    void MarkiereFaktoren();

    CVDI4650Bereiche m_bereiche;
    int m_typ = 0;
    int m_betrieb = 1;
    int m_ww = 0;
    bool m_zwischenWT = false;
    CVDI4650Faktoren m_f;
    float m_pumpenfaktor = 1.0f;
    std::vector<std::unique_ptr<ui::CEnablerDisabler>> m_gruppen;
    std::vector<int> m_markiert;
};
