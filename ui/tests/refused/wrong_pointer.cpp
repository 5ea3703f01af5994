// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the control of the typed id is a line edit, taken as a
// combo box.
#include "ui/dialog.h"
#include "ui_ids/vorlage_64001.h"

#include <QComboBox>
#include <QLineEdit>

class Probe : public ui::Dialog
{
public:
    Probe() : Dialog(vorlage64001::kVorlage) {}
    QComboBox* auswahl() const
    {
        QComboBox* box = control(vorlage64001::Name);
        return box;
    }
};
