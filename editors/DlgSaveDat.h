// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_168.h"

#include <cstdint>
#include <functional>
#include <string_view>

// Backup and restore of the user database (template 168): the user chooses a
// folder; "Daten sichern" copies the data file in use there under its own
// name, "Daten wiederherstellen" (offered only in mode 0, from the menu; mode
// 1 is the backup at program exit) copies such a copy back. A restore takes
// only a user database, never the data file itself, keeps the replaced
// database beside it, and ends the dialog with kWiederhergestellt: the program
// must then end. The data file is never written in place, so a failure leaves
// both files as they were.
class CDlgSaveDat : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage168::kVorlage;
    static constexpr char16_t kHilfe[] = u"savedat";

    static constexpr int kWiederhergestellt = 4310;

    CDlgSaveDat(int modus, const CKVXString& datenDatei, QWidget* parent = nullptr);

    int m_nModus;
    CKVXString m_strOrdner;
    // -1 before the dialog opens; then 1, a folder.
    int m_nSpeicherort = -1;

    // Called after a successful restore, before the message that the program
    // ends: the program takes the restored database.
    std::function<void()> wiederhergestellt;

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void OnDurchsuchen();
    void OnDatenSichern();
    void OnDatenWiederherstellen();
    // The copy's path in the chosen folder, after the common checks; empty
    // when one of them stopped the action.
    CKVXString KopieImOrdner(CKVXString& ordner);

    CKVXString m_strDatenDatei;
};
