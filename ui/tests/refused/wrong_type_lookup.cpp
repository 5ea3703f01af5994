// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the form's control "Name" is a line edit, looked up in a
// built window as a combo box.
#include "ui/dialog_template.h"
#include "ui_ids/vorlage_64001.h"

#include <QComboBox>
#include <QLineEdit>

QComboBox* auswahl(const QWidget* fenster)
{
    return ui::findControl<QComboBox>(fenster, vorlage64001::Name);
}
