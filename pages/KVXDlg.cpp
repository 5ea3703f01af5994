// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/KVXDlg.h"

#include "ui/qt_text.h"
#include "ui/window_fit.h"

#include <algorithm>

CKVXDlg::CKVXDlg(int nDlgID, const CKVXString& titel, const CKVXString& text, QWidget* parent)
    : Dialog(static_cast<std::uint32_t>(nDlgID), parent), m_nDlgID(nDlgID), m_strTitel(titel), m_strText(text)
{}

bool CKVXDlg::onInitDialog()
{
    Dialog::onInitDialog();
    widget()->setWindowTitle(ui::qtext(m_strTitel));
    // The sketches have no OK button; the other templates carry the text on it.
    if (optionalControl(ui::kIdOk))
        CKVXString::setItemText(window(), ui::kIdOk, m_strText.m_str.c_str(), false);
    // A sketch is narrower than its caption ("Schemat zasobnika typu 1"):
    // the window widens so that the title bar shows it whole.
    widget()->setMinimumWidth(std::max(widget()->minimumWidth(), ui::titleWidth(widget())));
    updateData(false);
    return true;
}
