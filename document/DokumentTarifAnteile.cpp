// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DokumentTarifAnteile.h"

#include "document/DokumentKaelte.h"
#include "document/OrbentaDoc.h"
#include "model/Projekt2.h"
#include "model/Tarif2.h"
#include "platform/os/user_exception.h"
#include "shared/store/Transaktion.h"
#include "shared/values/KVXDatenIDs.h"

#include <exception>

std::optional<unsigned int> CDokumentTarifAnteile::TagAnteilDesTarifs(float solarAnteilProzent,
                                                                      bool* gemeldet)
{
    if (gemeldet)
        *gemeldet = false;
    try {
        if (!m_doc.HatTarif())
            return std::nullopt;
        if (solarAnteilProzent < 0.0f)
            solarAnteilProzent = CDokumentKaelte(m_doc).SolarenHeizanteil();
        const int tag = m_Tarif.ProzentTarif1(solarAnteilProzent);
        if (tag < 0 || tag > 100)
            return std::nullopt;
        return static_cast<unsigned int>(tag);
    } catch (const platform::UserException&) {
        // Shown where it was raised.
        if (gemeldet)
            *gemeldet = true;
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<unsigned int> CDokumentTarifAnteile::BerechneterTagAnteil()
{
    if (!m_Projekt.get(idBerechneTAnteile).GetBoolVal())
        return std::nullopt;
    return TagAnteilDesTarifs();
}

STarifAnteile CDokumentTarifAnteile::GetTarifAnteile()
{
    if (const std::optional<unsigned int> tag = BerechneterTagAnteil())
        return {*tag, 100 - *tag};
    return {m_Projekt.get(idTAnteil1).GetUIntVal(), m_Projekt.get(idTAnteil2).GetUIntVal()};
}

bool CDokumentTarifAnteile::UebernimmTarifAnteile()
{
    return Uebernimm(BerechneterTagAnteil());
}

bool CDokumentTarifAnteile::Abweichend(std::optional<unsigned int> tag) const
{
    return tag && (m_Projekt.get(idTAnteil1).GetUIntVal() != *tag ||
                   m_Projekt.get(idTAnteil2).GetUIntVal() != 100 - *tag);
}

bool CDokumentTarifAnteile::Uebernimm(std::optional<unsigned int> tag)
{
    if (!Abweichend(tag))
        return false;
    // Into the record and the store's memory; written by a later write.
    m_Projekt.set(idTAnteil1, CKVXVariant(*tag), 0);
    m_Projekt.set(idTAnteil2, CKVXVariant(100 - *tag), 0);
    return true;
}

bool CDokumentTarifAnteile::AktualisiereTarifAnteile()
{
    return Aktualisiere(BerechneterTagAnteil());
}

bool CDokumentTarifAnteile::AktualisiereTarifAnteileUngefragt()
{
    const std::optional<unsigned int> tag = BerechneterTagAnteil();
    if (tag && tag == m_doc.GetUngespeicherterTagAnteil())
        return false;
    return Aktualisiere(tag);
}

void CDokumentTarifAnteile::MerkeNichtGespeichert()
{
    const std::optional<unsigned int> tag = BerechneterTagAnteil();
    if (m_Projekt.IstAenderbar(false) && Abweichend(tag))
        m_doc.SetUngespeicherterTagAnteil(tag);
}

std::optional<unsigned int> CDokumentTarifAnteile::NichtGespeicherterTagAnteil() const
{
    const std::optional<unsigned int> tag = m_doc.GetUngespeicherterTagAnteil();
    return Abweichend(tag) ? tag : std::nullopt;
}

void CDokumentTarifAnteile::MerkeGespeichert()
{
    if (!Abweichend(m_doc.GetUngespeicherterTagAnteil()))
        m_doc.SetUngespeicherterTagAnteil(std::nullopt);
}

bool CDokumentTarifAnteile::Aktualisiere(std::optional<unsigned int> tag)
{
    // A library project is priced with the computed split all the same; only
    // its record stays as the library holds it.
    if (!m_Projekt.IstAenderbar(false))
        return false;
    if (!Abweichend(tag))
        return false;
    const CKVXwert tagVorher = m_Projekt.get(idTAnteil1);
    const CKVXwert nachtVorher = m_Projekt.get(idTAnteil2);
    try {
        // One change of the store from before the split enters its memory,
        // so that a write that fails puts the store back as well.
        CTransaktion aenderung;
        Uebernimm(tag);
        m_Projekt.SaveDaten();
        aenderung.Commit();
    } catch (...) {
        // What the record and the store hold is what the file holds: a later
        // write of the project or of the file would otherwise store the split
        // unasked.
        m_Projekt.get(idTAnteil1) = tagVorher;
        m_Projekt.get(idTAnteil2) = nachtVorher;
        m_doc.SetUngespeicherterTagAnteil(tag);
        throw;
    }
    m_doc.SetUngespeicherterTagAnteil(std::nullopt);
    return true;
}
