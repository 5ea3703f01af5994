// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/KVXDlg.h"

CKVXDlg::CKVXDlg(int nDlgID, const CKVXString& titel, const CKVXString& text, QWidget* parent)
    : Dialog(static_cast<std::uint32_t>(nDlgID), parent), m_nDlgID(nDlgID), m_strTitel(titel), m_strText(text)
{}

bool CKVXDlg::onInitDialog()
{
    Dialog::onInitDialog();
    widget()->setWindowTitle(
        QString::fromUtf16(m_strTitel.m_str.data(), static_cast<qsizetype>(m_strTitel.m_str.size())));
    CKVXString::setItemText(window(), ui::kIdOk, m_strText.m_str.c_str(), false);
    updateData(false);
    return true;
}
