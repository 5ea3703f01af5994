// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/Erdabsorber.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_185.h"

#include <cstdint>

// Shows the recommended earth absorber (template 185): pipe length, diameter,
// laying depth and the outdoor temperature from which the bypass opens, as
// plain whole numbers. It only shows them: nothing can be changed or stored.
// When a value is missing (the plug-in failed), the values before it are
// shown, the later ones stay empty and the template's captions stay.
class CDlgErdluftDaten : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage185::kVorlage;

    CDlgErdluftDaten(const SErdabsorber& daten, QWidget* parent = nullptr);

protected:
    bool onInitDialog() override;
    void onOk() override { endDialog(ui::kEndOk); }

private:
    SErdabsorber m_Daten;
};
