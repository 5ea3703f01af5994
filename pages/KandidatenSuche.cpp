// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/KandidatenSuche.h"

#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "windows/DlgProgress.h"

#include <QDialog>
#include <QListWidget>

namespace {

// "Checking the existing heat pumps".
constexpr unsigned int kFortschrittText = 3237;

} // namespace

CKandidatenFortschrittDlg::CKandidatenFortschrittDlg(QWidget* parent) : m_parent(parent) {}

CKandidatenFortschrittDlg::~CKandidatenFortschrittDlg()
{
    Beende();
}

void CKandidatenFortschrittDlg::Beginne(std::size_t anzahlNamen)
{
    Beende();
    const int bis = anzahlNamen > 0x7fffffff ? 0x7fffffff : static_cast<int>(anzahlNamen);
    m_dialog = std::make_unique<CDlgProgress>(0, bis, 1, CKVXString(kFortschrittText, nullptr));
    if (!m_dialog->Create(1, m_parent)) {
        // Without its window the search still runs, only without a way to cancel.
        m_dialog.reset();
        return;
    }
    // Modal to the whole program while the search runs: the page's own
    // controls must not start other work between two names. A window's
    // modality takes effect when it is shown.
    QDialog* fenster = m_dialog->window();
    fenster->hide();
    fenster->setWindowModality(Qt::ApplicationModal);
    fenster->show();
}

bool CKandidatenFortschrittDlg::Schritt()
{
    if (!m_dialog)
        return true;
    m_dialog->Schritt();
    m_dialog->PumpMessages();
    return m_dialog->IstAbgebrochen() == 0;
}

void CKandidatenFortschrittDlg::Beende()
{
    if (!m_dialog)
        return;
    m_dialog->Beenden();
    m_dialog.reset();
}

QWidget* CKandidatenFortschrittDlg::window() const
{
    return m_dialog ? m_dialog->window() : nullptr;
}

bool SucheKandidaten(QWidget* seite, IDimDokument& dokument, const CKVXStringArray& wpNamen,
                     CKandidatenListeEingaben& eingaben, IHybridPruefung* hybrid, QListWidget* liste,
                     CKandidatenListe& ergebnis)
{
    // The search works on copies: a cancel hands nothing back.
    CKandidatenListeEingaben e = eingaben;
    CKandidatenListe neu;
    {
        CKandidatenFortschrittDlg fortschritt(seite);
        FuelleKandidatenListe(dokument, wpNamen, e, fortschritt, hybrid, neu);
    }
    if (neu.ergebnis.abgebrochen)
        return false;
    eingaben = e;
    ergebnis = neu;
    ZeigeKandidaten(liste, ergebnis.ergebnis.namen);
    return ergebnis.gefunden;
}

void ZeigeKandidaten(QListWidget* liste, const std::vector<CKVXString>& namen)
{
    if (!liste)
        return;
    liste->clear();
    for (const CKVXString& name : namen)
        ui::addName(*liste, ui::qtext(name));
    if (liste->count() > 0)
        liste->setCurrentRow(0);
}
