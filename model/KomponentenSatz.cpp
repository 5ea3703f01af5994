// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KomponentenSatz.h"

#include "core/Fehler.h"
#include "platform/os/user_exception.h"

#include <utility>

bool CKomponentenSatz::IstInitialisiert() const
{
    return !m_WerteListe.getName().m_str.empty() && !m_WerteListe.IsEmpty();
}

const CKVXString& CKomponentenSatz::getNameRef() const
{
    return getConsumerName();
}

CKVXString CKomponentenSatz::GetName() const
{
    return m_WerteListe.getName();
}

void CKomponentenSatz::pruefeInit(const char16_t* kontext) const
{
    if (!IstInitialisiert())
        ThrowFehler(3101, kontext);
}

CKVXwert& CKomponentenSatz::holeGeprueft(TOrbentaDatenID id, bool silent, const char16_t* kontext) const
{
    if (!IstInitialisiert()) {
        if (silent)
            platform::throwUserException();
        ThrowFehler(3101, kontext);
    }
    return m_WerteListe.get(id, silent);
}

void CKomponentenSatz::speichereWert(TOrbentaDatenID id, const CKVXVariant& wert, int persist)
{
    // The component takes the value only once the store took it: a value the
    // store refuses (a zero character, half a surrogate pair) must not live
    // on in memory and reach the views or a report.
    CKVXwert& ziel = m_WerteListe.get(id);
    CKVXwert neu(ziel);
    neu = wert;
    CKVXdatenProvider::get().save(m_WerteListe.getName(), id, neu, persist);
    // As the store left the copy: accepted, or pending where it kept the
    // write back (a library record).
    ziel = wert;
    if (neu.changed() == 0)
        ziel.change();
}

void CKomponentenSatz::speichereWerte() const
{
    CKVXdatenProvider::get().save(m_WerteListe, 1);
}

void CKomponentenSatz::setzeWerteZurueck()
{
    m_WerteListe.reset();
}

CListenNehmer::CListenNehmer(std::vector<std::uint16_t> ids) : m_ids(std::move(ids)) {}

void CListenNehmer::getDatenIDs(std::vector<std::uint16_t>& ids)
{
    ids = m_ids;
}

void CListenNehmer::init(const CKVXwerteListe& liste)
{
    m_WerteListe = liste;
}
