// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/NamenListe.h"

#include "core/Fehler.h"
#include "platform/os/user_exception.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QSignalBlocker>

bool FuegeNamenEin(QComboBox& liste, const CKVXString& name, bool sortiert)
{
    const QString text = ui::qtext(name);
    if (ui::findName(liste, text) >= 0)
        return false;
    const QSignalBlocker still(&liste);
    if (sortiert)
        ui::insertNameSorted(liste, text);
    else
        ui::addName(liste, text);
    if (ui::findName(liste, text) < 0) {
        CKVXString kontext;
        kontext.Format(3404u, name);
        ThrowFehler(3403, kontext.m_str.c_str());
    }
    return true;
}

bool EntferneNamen(QComboBox& liste, const CKVXString& name)
{
    const QSignalBlocker still(&liste);
    const QString text = ui::qtext(name);
    const int index = ui::findName(liste, text);
    if (index >= 0) {
        liste.removeItem(index);
        if (ui::findName(liste, text) >= 0) {
            CKVXString kontext;
            kontext.Format(3406u, name);
            ThrowFehler(3405, kontext.m_str.c_str());
        }
    }
    if (liste.count() == 0)
        return false;
    liste.setCurrentIndex(0);
    return true;
}
