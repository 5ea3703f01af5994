// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the dimensioning wizard: the storing or discarding of what it
// changed, each as one step that a failure takes back.
#include "document/DokumentDimensionierung.h"

#include "document/OrbentaDoc.h"
#include "shared/values/GlobMeldung.h"

#include "core/Fehler.h"
#include "document/DokumentTarifAnteile.h"
#include "engine/DimAuswahl.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/Transaktion.h"

#include <exception>
#include <utility>
#include <vector>

namespace {

// Shows the text as an information and ends the command.
void Hinweis(unsigned int textId)
{
    MsgBoxTextID(textId, kProgrammName, platform::msg::IconInformation);
}

// The values of records as they were before a change, to be put back when
// the change fails: the cached value objects that the document's records
// share with the data provider.
class CWerteStand
{
public:
    void Merke(const CKVXString& section)
    {
        if (section.m_str.empty())
            return;
        for (const auto& [id, wert] : CKVXdatenProvider::get().getWerte(section))
            if (wert)
                m_Werte.emplace_back(wert, *wert);
    }
    void Zurueck()
    {
        for (auto& [ziel, alt] : m_Werte)
            *ziel = alt;
    }

private:
    std::vector<std::pair<CKVXwert*, CKVXwert>> m_Werte;
};

} // namespace

void CDokumentDimensionierung::DimensionierungAlsEinSchritt(const std::function<void()>& aenderung,
                                                            const std::vector<CKVXString>& weitereSections)
{
    CWerteStand stand;
    for (const CKVXString& section : weitereSections)
        stand.Merke(section);
    CKVXString tarif;
    CKVXString wpumpe;
    m_doc.GetProjektString(idTarif, tarif);
    m_doc.GetProjektString(idWPumpe, wpumpe);
    stand.Merke(m_Projekt.GetName());
    stand.Merke(m_Haus.GetName());
    stand.Merke(m_Tarif.GetName());
    if (m_doc.HatWPumpe())
        stand.Merke(m_WPumpe.GetName());
    if (m_doc.HatWQuelle())
        stand.Merke(m_KombiWQuelle.GetErsteWQuelle()->GetName());
    try {
        CTransaktion transaktion;
        aenderung();
        transaktion.Commit();
    } catch (const std::exception&) {
        // The change has ended (taken back, or put back by its failed write);
        // the records go back with it.
        stand.Zurueck();
        // The heat pump and the tariff the project names again, filled from
        // the values just put back.
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        if (!tarif.m_str.empty() && tarif.m_str != m_Tarif.GetName().m_str)
            provider.fill(m_Tarif, tarif);
        if (!wpumpe.m_str.empty() && (!m_doc.HatWPumpe() || wpumpe.m_str != m_WPumpe.GetName().m_str))
            provider.fill(m_WPumpe, wpumpe);
        throw;
    }
}

void CDokumentDimensionierung::DimensionierungMitWerten(const std::function<void()>& werteSetzen,
                                                        const std::function<void()>& schritt,
                                                        const std::vector<CKVXString>& weitereSections)
{
    CWerteStand stand;
    for (const CKVXString& section : weitereSections)
        stand.Merke(section);
    stand.Merke(m_Projekt.GetName());
    stand.Merke(m_Haus.GetName());
    stand.Merke(m_Tarif.GetName());
    if (m_doc.HatWPumpe())
        stand.Merke(m_WPumpe.GetName());
    if (m_doc.HatWQuelle())
        stand.Merke(m_KombiWQuelle.GetErsteWQuelle()->GetName());
    const CKVXString tarif = m_Tarif.GetName();
    const CKVXString wpumpe = m_doc.HatWPumpe() ? m_WPumpe.GetName() : CKVXString();
    CKVXdatenProvider& provider = CKVXdatenProvider::get();
    // The records the project names, filled again only when the name
    // changed: a record of the same name shares the same cached values.
    const auto folgeNamen = [&] {
        CKVXString name;
        m_doc.GetProjektString(idTarif, name);
        if (!name.m_str.empty() && name.m_str != m_Tarif.GetName().m_str)
            provider.fill(m_Tarif, name);
        m_doc.GetProjektString(idWPumpe, name);
        if (!name.m_str.empty() && (!m_doc.HatWPumpe() || name.m_str != m_WPumpe.GetName().m_str))
            provider.fill(m_WPumpe, name);
    };
    const auto zurueck = [&] {
        stand.Zurueck();
        if (!tarif.m_str.empty() && tarif.m_str != m_Tarif.GetName().m_str)
            provider.fill(m_Tarif, tarif);
        if (!wpumpe.m_str.empty() && (!m_doc.HatWPumpe() || wpumpe.m_str != m_WPumpe.GetName().m_str))
            provider.fill(m_WPumpe, wpumpe);
    };
    try {
        werteSetzen();
        folgeNamen();
        schritt();
    } catch (...) {
        zurueck();
        throw;
    }
    zurueck();
}

void CDokumentDimensionierung::DimensionierungAbschliessen()
{
    DimensionierungAlsEinSchritt([this] { DimensionierungSpeichern(); });
}

bool CDokumentDimensionierung::DimensionierungUebernehmen(const SDimErgebnis& e,
                                                          const std::function<bool()>& sammlungUebernehmen,
                                                          const std::vector<CKVXString>& weitereSections)
{
    try {
        if (!m_doc.IstDimensionierungAktiv())
            ThrowFehler(3219, u"COrbentaDoc::DimensionierungUebernehmen");
        DimensionierungAlsEinSchritt(
            [&] {
                // The pages' values first: the result and the store read them
                // (the project's tariff among them).
                if (sammlungUebernehmen && !sammlungUebernehmen())
                    platform::throwUserException();
                BroadcastDimDaten(e.heizbedarfKW, e.wpName, e.anzahl, e.art, e.sondenTiefeM, e.sondenAnzahl,
                                  e.rohrDurchmesserMM, e.flaecheM2, e.rohrLaengeM, e.betrWeise,
                                  e.dimPunktTempC, e.tvtC, -1, e.sondenart, false);
                if (e.hybrid >= 0)
                    m_Projekt.set(idHYA, CKVXVariant(static_cast<unsigned int>(e.hybrid)), 0);
                DimensionierungSpeichern();
            },
            weitereSections);
        return true;
    } catch (const std::exception&) {
        ZeigeFehler(3110, nullptr);
        return false;
    }
}

void CDokumentDimensionierung::DimensionierungSpeichern()
{
    // The heat-source kind goes to the project as the selection hands it on:
    // from the heat pump's kind and, for a ground heat pump, the absorber
    // variant the source holds. Only the kinds the evaluation takes come out
    // of it; a source left with any other kind is refused before anything is
    // stored.
    CWQuelle2& quelle = *m_KombiWQuelle.GetErsteWQuelle();
    const int wpTyp = m_doc.HatWPumpe() ? m_WPumpe.get(idMedienTyp).GetIntVal() : -1;
    const int art = quelle.get(idQuellMediumIdx).GetIntVal();
    const int absorber = art == 0 || art == 1 ? art : -1;
    unsigned int meldung = 0;
    const int ergebnisArt = CDimAuswahl::ErgebnisQuellenArt(wpTyp, absorber, meldung);
    if (ergebnisArt < 0) {
        Hinweis(meldung);
        platform::throwUserException();
    }
    if (ergebnisArt != art)
        quelle.set(idQuellMediumIdx, CKVXVariant(ergebnisArt), 0);

    // The tariff and the heat pump the project now names, in memory, before
    // anything is written: a refused one stores nothing.
    DimensionierungsNamen();
    m_Haus.SaveDaten();
    m_KombiWQuelle.SaveDaten();
    m_Tarif.SaveDaten();
    // The split the project computes, for the house and tariff the wizard
    // leaves, goes with the project's other values.
    CDokumentTarifAnteile(m_doc).UebernimmTarifAnteile();
    m_Projekt.SaveDaten();
    DimensionierungsAnlagen(true);
}

void CDokumentDimensionierung::DimensionierungAbbrechen()
{
    // Back to the values as stored, in memory only: the store and the file
    // already hold them.
    m_Haus.reset();
    m_KombiWQuelle.reset();
    m_Tarif.reset();
    m_Projekt.reset();
    DimensionierungsNamen();
    // The plants are left alone: the wizard's pages hand the plants' values
    // to the wizard's collection, never to the plug-ins, so there is nothing
    // of theirs to take back, and the plug-ins' reset writes the plant.
}

void CDokumentDimensionierung::DimensionierungsNamen()
{
    for (const TOrbentaDatenID id : {idTarif, idWPumpe}) {
        CKVXString name;
        m_doc.GetProjektString(id, name);
        // A project without one keeps none; a named one must be there.
        if (!name.m_str.empty() && !m_doc.SetProjektDaten(id, name, false))
            platform::throwUserException();
    }
}

void CDokumentDimensionierung::DimensionierungsAnlagen(bool speichern)
{
    CKVXString name;
    if (SolarGeladen()) {
        m_doc.GetProjektString(idSolar, name);
        if (name.m_str.empty())
            ThrowFehler(0, nullptr);
        if (speichern)
            m_doc.GetPlugins().SaveSolarAnlage(name);
        else
            m_doc.GetPlugins().ResetSolarAnlage(name);
    }
    if (PvGeladen()) {
        m_doc.GetProjektString(idPhoto, name);
        if (name.m_str.empty())
            ThrowFehler(0, nullptr);
        if (speichern)
            m_doc.GetPlugins().SavePvAnlage(name);
        else
            m_doc.GetPlugins().ResetPvAnlage(name);
    }
}
