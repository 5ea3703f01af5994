// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the form has no control named "Nutzflaeche".
#include "ui/dialog.h"
#include "ui_ids/vorlage_64001.h"

#include <QLineEdit>

class Probe : public ui::Dialog
{
public:
    Probe() : Dialog(vorlage64001::kVorlage) {}
    QLineEdit* flaeche() const { return control(vorlage64001::Nutzflaeche); }
};
