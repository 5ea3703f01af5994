// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QString>

namespace testing_support {

// Answers the print dialog as a user does who prints into a PDF file: "Print
// to File (PDF)", the last of its printers, chosen, the name typed into its
// field and its Print button pressed, so that the dialog's own check of the
// name runs. False when the dialog lacks one of these controls.
inline bool typeIntoThePrintDialog(QPrintDialog& dialog, const QString& name)
{
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!printers || !field || !buttons || !buttons->button(QDialogButtonBox::Ok))
        return false;
    printers->setCurrentIndex(printers->count() - 1);
    if (!field->isEnabled())
        return false;
    field->setText(name);
    buttons->button(QDialogButtonBox::Ok)->click();
    return true;
}

} // namespace testing_support
