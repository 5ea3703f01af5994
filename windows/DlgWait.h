// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_218.h"

#include <QPointer>
#include <QWidget>

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;

// The modeless wait dialog (template 218) that plays the wait animation while
// the report plug-in builds a report. It cancels nothing itself: its owner asks
// IstAbgebrochen() after each piece of work.
class CDlgWait
{
public:
    static constexpr std::uint32_t kVorlage = vorlage218::kVorlage;

    CDlgWait();
    ~CDlgWait();
    CDlgWait(const CDlgWait&) = delete;
    CDlgWait& operator=(const CDlgWait&) = delete;

    // Creates the dialog over the parent, centred on it, enabled; false when
    // the template cannot be built.
    bool Create(int bFokus, QWidget* pParent);
    // Lets the user interface handle what waits for it; a click on the cancel
    // button sets the cancel flag.
    void PumpMessages();
    int IstAbgebrochen() const { return m_bAbgebrochen; }
    // Enables the parent again when it still exists and destroys the dialog.
    void Beenden();

    // The dialog window while it exists (for tests and the checks that ask
    // whether it is shown); it goes with the parent when that goes first.
    QDialog* window() const { return m_dialog; }

private:
    QPointer<QDialog> m_dialog;
    QPushButton* m_btnAbbrechen = nullptr;
    QLabel* m_ctrlAnimation = nullptr;
    int m_bFokus = 0;
    int m_bAbgebrochen = 0;
    QPointer<QWidget> m_pParent;
};
