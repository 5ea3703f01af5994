// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Projekt2.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_151.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// The modal dialog (template 151) in which the user picks an existing project
// to open. It lists the projects of the library and of the user database and
// shows the note and the heat pump of the project under the selection. It
// creates, copies, renames and deletes nothing; the caller opens the project
// whose name it reads from m_strProjekt after kEndOk.
class CProjektDlg : public ui::Dialog
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage151::kVorlage;
    static constexpr char16_t kHilfe[] = u"prjopen";

    explicit CProjektDlg(QWidget* pParent = nullptr);
    ~CProjektDlg() override;

    // The selected project (list Projekte). After kEndOk it is never empty:
    // the OK button is enabled only while a name is selected.
    CKVXString m_strProjekt;
    // The selected project's note (static Notiz) and heat pump (static WPumpe).
    CKVXString m_strNotiz;
    CKVXString m_strWPumpe;

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;

    // The record that the dialog fills for a name; a derived dialog may hand
    // out a record of its own kind.
    virtual std::unique_ptr<CProjekt2> NeuesProjekt();

private:
    void OnSelchangeProjekt();
    // Fills a new record for m_strProjekt; true when it is initialised.
    bool LadeProjekt();
    // The note and the heat pump of the filled record.
    void UebernehmeProjektDaten();
    void VergissProjekt();
    // The list's entries in alphabetical order, as the sorted list control
    // keeps them.
    void FuelleProjektListe();
    void UpdateOkButton();

    std::unique_ptr<CProjekt2> m_pProjekt;
};
