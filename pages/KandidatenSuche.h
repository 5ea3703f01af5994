// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/KandidatenListe.h"
#include "engine/WPKandidaten.h"
#include "shared/values/KVXString.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class CDlgProgress;
class IDimDokument;
class QListWidget;

// The progress of a heat-pump search as the user sees it: the progress dialog
// (template 145, line text 3237) over the window that searches, its bar one
// step per name. The search runs on the user-interface thread and lets waiting
// input through after every name, so the windows are repainted and the user
// can cancel; the dialog is modal meanwhile, so no other command of the
// program starts during the search.
class CKandidatenFortschrittDlg : public IKandidatenFortschritt
{
public:
    explicit CKandidatenFortschrittDlg(QWidget* parent);
    ~CKandidatenFortschrittDlg() override;
    CKandidatenFortschrittDlg(const CKandidatenFortschrittDlg&) = delete;
    CKandidatenFortschrittDlg& operator=(const CKandidatenFortschrittDlg&) = delete;

    void Beginne(std::size_t anzahlNamen) override;
    bool Schritt() override;
    void Beende() override;

    // The dialog while the search runs (null before and after).
    QWidget* window() const;

private:
    QPointer<QWidget> m_parent;
    std::unique_ptr<CDlgProgress> m_dialog;
};

// The candidate search of the heat-pump selection with its windows: the
// progress dialog, then the candidates in the selection's list box (1201).
// The selection page calls it so:
//   CKandidatenListe liste;
//   if (SucheKandidaten(seite, dimDokument, m_pWPListe, eingaben, hybrid, listBox1201, liste)) ...
// On success the list box holds the names of the result in their sorted
// order, the first selected; eingaben holds the computed source temperature
// of air and water kinds and liste the design point (its output is the page's
// new design output), the design-values text and the first name. When
// nothing fitted the list box is empty and the empty-result message of the
// kind was shown. When the user cancelled, the message was shown and the list
// box, eingaben and liste are exactly as before; the result is false.
// The hybrid test is asked only in a hybrid search and may then not be null.
bool SucheKandidaten(QWidget* seite, IDimDokument& dokument, const CKVXStringArray& wpNamen,
                     CKandidatenListeEingaben& eingaben, IHybridPruefung* hybrid, QListWidget* liste,
                     CKandidatenListe& ergebnis);

// Shows the names in the list box, in the given order, and selects the first:
// the result of a search, or the one heat pump taken from the design-point
// dialog. An empty list leaves the list box empty without a selection.
void ZeigeKandidaten(QListWidget* liste, const std::vector<CKVXString>& namen);
