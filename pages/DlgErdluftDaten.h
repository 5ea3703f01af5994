// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog.h"

#include <optional>

// The recommended earth absorber of an air system, as the earth-air plug-in
// gives it for a project's yearly heat. A value the plug-in could not give
// stays empty.
struct SErdabsorber
{
    std::optional<unsigned int> laengeM;
    std::optional<unsigned int> bypassTempC;
    std::optional<unsigned int> tiefeM;
    std::optional<unsigned int> durchmesserMM;
};

// Shows the recommended earth absorber (template 185): pipe length, diameter,
// laying depth and the outdoor temperature from which the bypass opens, as
// plain whole numbers. It only shows them: nothing can be changed or stored.
// When a value is missing (the plug-in failed), the values before it are
// shown, the later ones stay empty and the template's captions stay.
class CDlgErdluftDaten : public ui::Dialog
{
public:
    CDlgErdluftDaten(const SErdabsorber& daten, QWidget* parent = nullptr);

protected:
    bool onInitDialog() override;
    void onOk() override { endDialog(ui::kEndOk); }

private:
    SErdabsorber m_Daten;
};
