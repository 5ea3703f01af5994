// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/message_service.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"

#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

// The shared library's dialog for a new name (template 134): a prompt, a name
// of at most 40 characters kept free of the characters that a name in the
// data files cannot hold. The caller runs it modally and reads m_strName
// after OK.
class CNameDlg : public ui::Dialog
{
public:
    explicit CNameDlg(const CKVXString& prompt, QWidget* parent = nullptr);

    CKVXString m_strName;
    CKVXString m_strPrompt;
    // The longest name the field takes.
    int m_nMaxLaenge = 40;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    // On every change of the name: leading blanks go, the first semicolon and
    // then the first backslash become "_" (writing the name back changes it
    // again, so every one of them goes, one per pass); OK only for a name.
    void OnUpdateName();

    QLineEdit* m_edtName = nullptr;
    QPushButton* m_btnOK = nullptr;
};

// The message service's name prompt on this dialog: the request's prompt and
// longest name; the name after OK, nothing after Cancel. The program installs
// it into the windowed message service (ui::QtMessageService).
std::optional<std::u16string> FrageNeuenNamen(const platform::NamePrompt& request);
