// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"

// A modal dialog whose caption and OK-button text its creator gives, on any
// template (the storage sketches of the hot-water page use it).
class CKVXDlg : public ui::Dialog
{
public:
    CKVXDlg(int nDlgID, const CKVXString& titel, const CKVXString& text, QWidget* parent = nullptr);

    int m_nDlgID;
    CKVXString m_strTitel;
    // The text of control 1 (the OK button); a template without it is left as it is.
    CKVXString m_strText;

protected:
    bool onInitDialog() override;
};
