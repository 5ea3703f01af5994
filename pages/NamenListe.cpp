// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/NamenListe.h"

#include "core/Fehler.h"
#include "engine/WPKandidaten.h"
#include "platform/os/user_exception.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QSignalBlocker>

bool FuegeNamenEin(QComboBox& liste, const CKVXString& name, bool sortiert)
{
    const QString text = ui::qtext(name);
    // A name already listed under its exact text returns false before anything changes, so no name
    // is ever listed twice.
    if (liste.findText(text, Qt::MatchExactly) >= 0)
        return false;
    const QSignalBlocker still(&liste);
    int index = liste.count();
    if (sortiert) {
        // Linear scan: the name goes before the first entry that does not compare below it. For
        // "A", "C" and the name "B" the scan stops at index 1.
        index = 0;
        while (index < liste.count() &&
               VergleicheWPNamen(CKVXString(std::u16string_view(liste.itemText(index).toStdU16String())),
                                 name) < 0)
            ++index;
    }
    liste.insertItem(index, text);
    // The list is searched again to check that it really holds the text; if not, error 3403 is
    // raised with text 3404 formatted with the name.
    if (liste.findText(text, Qt::MatchExactly) < 0) {
        CKVXString kontext;
        kontext.Format(3404u, name);
        ThrowFehler(3403, kontext.m_str.c_str());
    }
    return true;
}

bool EntferneNamen(QComboBox& liste, const CKVXString& name)
{
    // Blocks signals for the whole function, so neither the removal nor the selection of the first
    // entry reaches connected slots.
    const QSignalBlocker still(&liste);
    const QString text = ui::qtext(name);
    const int index = liste.findText(text, Qt::MatchExactly);
    // A name that is not listed is no error: the first entry is still selected below.
    if (index >= 0) {
        liste.removeItem(index);
        if (liste.findText(text, Qt::MatchExactly) >= 0) {
            CKVXString kontext;
            kontext.Format(3406u, name);
            ThrowFehler(3405, kontext.m_str.c_str());
        }
    }
    // Only an empty list returns false, and then nothing is selected.
    if (liste.count() == 0)
        return false;
    liste.setCurrentIndex(0);
    return true;
}
