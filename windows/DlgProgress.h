// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <QPointer>
#include <QWidget>

#include <QDialog>

class QProgressBar;
class QPushButton;

// The modeless progress dialog (template 145): a line of text above a bar that
// the owner advances step by step. It shares the wait dialog's handling of the
// cancel button and of pending messages, so it is implemented beside it in
// windows/DlgWait.cpp.
class CDlgProgress
{
public:
    CDlgProgress(int nVon, int nBis, int nSchritt, const CKVXString& strText);
    ~CDlgProgress();
    CDlgProgress(const CDlgProgress&) = delete;
    CDlgProgress& operator=(const CDlgProgress&) = delete;

    // Creates the dialog over the parent (not centred); false when the
    // template cannot be built.
    bool Create(int bFokus, QWidget* pParent);
    // Advances the bar by one step; past the upper end it starts over from
    // the lower end, as the system's progress bar does.
    void Schritt();
    void PumpMessages();
    int IstAbgebrochen() const { return m_bAbgebrochen; }
    // Enables the parent and destroys the dialog.
    void Beenden();

    QDialog* window() const { return m_dialog; }

private:
    QPointer<QDialog> m_dialog;
    QPushButton* m_btnAbbrechen = nullptr;
    QProgressBar* m_ctrlProgress = nullptr;
    CKVXString m_strText;
    int m_nVon = 0;
    int m_nBis = 0;
    int m_nSchritt = 0;
    int m_bFokus = 0;
    QPointer<QWidget> m_pParent;
    int m_bAbgebrochen = 0;
};
