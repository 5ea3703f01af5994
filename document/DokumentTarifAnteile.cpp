// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DokumentTarifAnteile.h"

#include "document/DokumentKaelte.h"
#include "document/OrbentaDoc.h"
#include "model/Projekt2.h"
#include "model/Tarif2.h"
#include "platform/os/user_exception.h"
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
    const std::optional<unsigned int> tag = BerechneterTagAnteil();
    if (!tag)
        return false;
    if (m_Projekt.get(idTAnteil1).GetUIntVal() == *tag &&
        m_Projekt.get(idTAnteil2).GetUIntVal() == 100 - *tag)
        return false;
    m_Projekt.set(idTAnteil1, CKVXVariant(*tag), 0);
    m_Projekt.set(idTAnteil2, CKVXVariant(100 - *tag), 0);
    return true;
}

bool CDokumentTarifAnteile::AktualisiereTarifAnteile()
{
    // A library project is priced with the computed split all the same; only
    // its record stays as the library holds it.
    if (!m_Projekt.IstAenderbar(false))
        return false;
    const CKVXwert tag = m_Projekt.get(idTAnteil1);
    const CKVXwert nacht = m_Projekt.get(idTAnteil2);
    if (!UebernimmTarifAnteile())
        return false;
    try {
        m_Projekt.SaveDaten();
    } catch (...) {
        // What the record holds is what the file holds: a later write of the
        // project would otherwise store the split unasked.
        m_Projekt.get(idTAnteil1) = tag;
        m_Projekt.get(idTAnteil2) = nacht;
        throw;
    }
    return true;
}
