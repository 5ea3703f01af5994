// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/OrtEditorDlg.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/message_service.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"
#include "windows/OrtsNamen.h"

#include <exception>

// Implements the storing and creating steps shared by the place editors, built on the hooks each
// editor overrides. SpeichereOrt is the gate that every way out passes through. OK and Cancel end
// the dialog only when it returns true, and NeuerOrtGespeichert calls it first so that pending
// changes are settled before a new place is made. The writes run inside a CTransaktion, so the new
// object, the editor's values and the display flag are committed together. The editors set
// m_strOrt, m_bModified and m_bNeu while they load and edit.
COrtEditorDlg::COrtEditorDlg(std::uint32_t vorlage, const SOrtArt& art, QWidget* parent)
    : Dialog(vorlage, parent), m_Art(art)
{}

bool COrtEditorDlg::SpeichereOrt(bool mitFrage)
{
    // There is nothing to store when no change is pending or no place is shown, so true lets the
    // caller go on.
    if (!m_bModified || m_strOrt.m_str.empty())
        return true;
    if (mitFrage) {
        CKVXString frage;
        frage.Format(m_Art.frageSpeichern, m_strOrt);
        const int antwort = MsgBoxCaptionID(
            frage, kProgrammName, platform::msg::ButtonsYesNoCancel | platform::msg::IconQuestion, window());
        // Cancel keeps the dialog and its changes, and the caller must not switch place or close.
        if (antwort == platform::msg::AnswerCancel)
            return false;
        if (antwort == platform::msg::AnswerNo) {
            // A place marked new was never written, so it is only removed from the filter's lists.
            if (m_bNeu)
                m_Filter->EntferneOrt(m_strOrt);
            VerwirfEingaben();
            m_bModified = false;
            m_bNeu = false;
            return true;
        }
    }
    // The entries are taken into the values before the transaction starts, so a bad entry fails
    // without any write.
    if (!UebernimmEingaben())
        return false;
    try {
        // The name, the values and the display flag are one write.
        CTransaktion aenderung;
        if (m_bNeu) {
            CKVXString name = m_strOrt;
            // A place marked new is created here, inside the same transaction as its values; a
            // failure returns before Commit.
            if (!AddNeuesObjekt(m_Art.art, name))
                return false;
        }
        MeldeDatenGeaendert();
        SchreibeWerte();
        CKVXdatenProvider2::get().saveKlimaortDaten(m_strOrt, m_Art.anzeige, CKVXString(u"1"));
        aenderung.Commit();
    } catch (const std::exception&) {
        // Any exception from the writes ends up here. The flags stay set, so the changes remain
        // pending.
        ZeigeFehler(3094, m_Art.stelleSpeichern);
        return false;
    }
    m_bModified = false;
    m_bNeu = false;
    return true;
}

bool COrtEditorDlg::NeuenOrtAnlegen()
{
    CKVXString name;
    if (!FrageNeuenOrtsNamen(m_Art.art, m_Art.liste, {u"anz"}, name, window(), m_Filter->Land()))
        return false;
    try {
        if (!AddNeuesObjekt(m_Art.art, name))
            return false;
        m_strOrt = name;
        // m_strOrt is already the new name, so an editor that writes at once writes under it.
        // Setting m_bModified then keeps the following SpeichereOrt(false) from returning early.
        SetzeNeueWerte();
        m_bModified = true;
    } catch (const std::exception&) {
        ZeigeFehler(3114, m_Art.stelleNeuenOrtAnlegen);
        return false;
    }
    return true;
}

void COrtEditorDlg::NeuerOrtGespeichert()
{
    // Pending changes of the shown place come first; Cancel there leaves everything as it was.
    if (!SpeichereOrt(true))
        return;
    try {
        // The new place and what it is stored with at once are one write.
        CTransaktion aenderung;
        if (!NeuenOrtAnlegen())
            return;
        SpeichereOrt(false);
        aenderung.Commit();
        // Only after Commit is the new place shown with its country; if the filter cannot show it,
        // the error thrown goes to the handler below.
        if (!m_Filter->ZeigeLandVonOrt(m_strOrt))
            ThrowFehler(3282, m_Art.stelleOrtFehlt);
        LadeOrt();
    } catch (const std::exception&) {
        // Cleared so that typing after a failure counts as a change again.
        m_bLaden = false;
        ZeigeFehler(m_Art.fehlerNeuerOrt, m_Art.stelleNeuerOrt);
    }
}

void COrtEditorDlg::OnAenderung()
{
    // Control updates made while loading mark nothing as changed.
    if (m_bLaden)
        return;
    m_bModified = true;
}

void COrtEditorDlg::onOk()
{
    if (SpeichereOrt(false))
        endDialog(ui::kEndOk);
}

void COrtEditorDlg::onCancel()
{
    if (SpeichereOrt(true))
        endDialog(ui::kEndCancel);
}
