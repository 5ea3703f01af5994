// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/VDI4650Werte.h"
#include "ui/control_group.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_296.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// The modal dialog (template 296) with the design suggestions after VDI 4650:
// per topic (source temperature, design outdoor temperature, source-pump
// factor, heat-pump share, operating mode) the value in use beside the
// recommended or computed one and a hint. It only advises: nothing is taken
// back into the VDI 4650 dialog.
class CDlgVDIopt : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage296::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgvdiopt";

    CDlgVDIopt(const CVDIoptAnzeige& anzeige, QWidget* pParent = nullptr);
    ~CDlgVDIopt() override;

    int EmpfohleneQuellTemp() const { return m_nEmpfohleneQuellTemp; }

protected:
    bool onInitDialog() override;

private:
    void OnKollektorart();
    void ZeigeWerte();

    CVDIoptAnzeige m_a;
    // 0 probe, 1 flat collector.
    int m_nKollektor = 0;
    int m_nEmpfohleneQuellTemp = 0;
    std::vector<std::unique_ptr<ui::CEnablerDisabler>> m_gruppen;
};
