// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the form's control "Name" is a line edit, asked for as a
// combo box.
#include "ui/dialog.h"
#include "ui_ids/vorlage_64001.h"

#include <QComboBox>

class Probe : public ui::Dialog
{
public:
    Probe() : Dialog(vorlage64001::kVorlage) {}
    QComboBox* auswahl() const { return control<QComboBox>(vorlage64001::Name); }
};
