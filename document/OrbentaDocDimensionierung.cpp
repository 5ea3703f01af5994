// SPDX-License-Identifier: GPL-3.0-or-later
// The dimensioning wizard of the project: its run around the document's
// data pages, and the storing or discarding of what it changed.
#include "core/Fehler.h"
#include "core/UpdateHinweise.h"
#include "document/OrbentaDoc.h"
#include "engine/DimAuswahl.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"

#include <exception>
#include <utility>
#include <vector>

namespace {

constexpr unsigned int kCaptionHinweis = 4221;

// Shows the text as an information and ends the command.
void Hinweis(unsigned int textId)
{
    MsgBoxTextID(textId, kCaptionHinweis, platform::msg::IconInformation);
}

// A user exception was shown where it was raised; anything else is reported here.
void MeldeFremdeAusnahme(const std::exception& fehler)
{
    if (!dynamic_cast<const platform::UserException*>(&fehler))
        ZeigeFehler(0, nullptr);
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

void COrbentaDoc::DimensionierungStarten()
{
    try {
        if (!IstProjektAenderbar(true))
            return;
        const bool komplett = m_Projekt.HatHaus() && HatHaus() && m_Projekt.HatTarif() && HatTarif() &&
                              m_Projekt.HatWQuelle() && HatWQuelle();
        if (!komplett) {
            Hinweis(3266);
            return;
        }
        if (m_KombiWQuelle.HatZweiteWQuelle()) {
            Hinweis(3265);
            return;
        }
        if (PruefeDatenSheet(true, nullptr)) {
            Hinweis(3267);
            return;
        }
    } catch (const std::exception& fehler) {
        MeldeFremdeAusnahme(fehler);
        return;
    }

    bool fertig = false;
    m_bDimensionierung = true;
    try {
        DeleteDatenPages();
        const CKVXString projekt = GetProjektName();
        // Without its sheet the wizard cannot run; the tear-down reports that.
        if (!m_fenster.ErzeugeWizard(projekt))
            platform::throwUserException();
        const CKVXString haus = m_Haus.GetName();
        const struct
        {
            EDatenSeite seite;
            std::vector<CKVXString> namen;
        } seiten[] = {
            {EDatenSeite::Haus, {haus, projekt}},
            {EDatenSeite::WW, {haus, projekt}},
            {EDatenSeite::Tarif, {m_Tarif.getNameRef(), projekt}},
            {EDatenSeite::WQ1, {ErsteWQuellenName(), projekt}},
            {EDatenSeite::Dim, {projekt}},
        };
        for (const auto& s : seiten) {
            m_fenster.WizardSeiteAnlegen(s.seite);
            m_seiten[index(s.seite)] = true;
            InitSeite(s.seite, s.namen);
        }
        fertig = m_fenster.StarteWizard();
    } catch (const std::exception& fehler) {
        MeldeFremdeAusnahme(fehler);
        ZeigeFehler(3268, nullptr);
    }

    try {
        // A wizard whose sheet could not be created is an error, but the
        // document gets its own pages back first all the same.
        const bool hatWizard = m_fenster.HatWizard();
        DeleteDatenPages();
        if (hatWizard)
            m_fenster.LoescheWizard();
        m_bDimensionierung = false;
        UpdateProjektBearbeiten(UpdateHinweis::kAlles);
        if (!hatWizard)
            ThrowFehler(0, nullptr);
        m_fenster.AktiviereErsteSeite();
        if (m_fenster.HatSheetFenster())
            m_fenster.UpdatePageDaten(UpdateHinweis::kAlles);
        if (fertig) {
            Hinweis(3649);
            OnEditDatenPage(8);
        } else {
            m_fenster.HauptfensterNachVorn();
        }
    } catch (const std::exception& fehler) {
        MeldeFremdeAusnahme(fehler);
        ZeigeFehler(3269, nullptr);
    }
    m_bDimensionierung = false;
}

void COrbentaDoc::DimensionierungAlsEinSchritt(const std::function<void()>& aenderung,
                                               const std::vector<CKVXString>& weitereSections)
{
    CWerteStand stand;
    for (const CKVXString& section : weitereSections)
        stand.Merke(section);
    CKVXString tarif;
    CKVXString wpumpe;
    GetProjektString(idTarif, tarif);
    GetProjektString(idWPumpe, wpumpe);
    stand.Merke(m_Projekt.GetName());
    stand.Merke(m_Haus.GetName());
    stand.Merke(m_Tarif.GetName());
    if (HatWPumpe())
        stand.Merke(m_WPumpe.GetName());
    if (HatWQuelle())
        stand.Merke(m_KombiWQuelle.GetErsteWQuelle()->GetName());
    IGlobal::BeginTransaktion();
    try {
        aenderung();
        IGlobal::EndTransaktion(true);
    } catch (const std::exception&) {
        try {
            IGlobal::EndTransaktion(false);
        } catch (const std::exception&) {
            // The store reported it; the records still go back below.
        }
        stand.Zurueck();
        // The heat pump and the tariff the project names again, filled from
        // the values just put back.
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        if (!tarif.m_str.empty() && tarif.m_str != m_Tarif.GetName().m_str)
            provider.fill(m_Tarif, tarif);
        if (!wpumpe.m_str.empty() && (!HatWPumpe() || wpumpe.m_str != m_WPumpe.GetName().m_str))
            provider.fill(m_WPumpe, wpumpe);
        throw;
    }
}

void COrbentaDoc::DimensionierungMitWerten(const std::function<void()>& werteSetzen,
                                           const std::function<void()>& schritt,
                                           const std::vector<CKVXString>& weitereSections)
{
    CWerteStand stand;
    for (const CKVXString& section : weitereSections)
        stand.Merke(section);
    stand.Merke(m_Projekt.GetName());
    stand.Merke(m_Haus.GetName());
    stand.Merke(m_Tarif.GetName());
    if (HatWPumpe())
        stand.Merke(m_WPumpe.GetName());
    if (HatWQuelle())
        stand.Merke(m_KombiWQuelle.GetErsteWQuelle()->GetName());
    const CKVXString tarif = m_Tarif.GetName();
    const CKVXString wpumpe = HatWPumpe() ? m_WPumpe.GetName() : CKVXString();
    CKVXdatenProvider& provider = CKVXdatenProvider::get();
    // The records the project names, filled again only when the name
    // changed: a record of the same name shares the same cached values.
    const auto folgeNamen = [&] {
        CKVXString name;
        GetProjektString(idTarif, name);
        if (!name.m_str.empty() && name.m_str != m_Tarif.GetName().m_str)
            provider.fill(m_Tarif, name);
        GetProjektString(idWPumpe, name);
        if (!name.m_str.empty() && (!HatWPumpe() || name.m_str != m_WPumpe.GetName().m_str))
            provider.fill(m_WPumpe, name);
    };
    const auto zurueck = [&] {
        stand.Zurueck();
        if (!tarif.m_str.empty() && tarif.m_str != m_Tarif.GetName().m_str)
            provider.fill(m_Tarif, tarif);
        if (!wpumpe.m_str.empty() && (!HatWPumpe() || wpumpe.m_str != m_WPumpe.GetName().m_str))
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

void COrbentaDoc::DimensionierungAbschliessen()
{
    DimensionierungAlsEinSchritt([this] { DimensionierungSpeichern(); });
}

bool COrbentaDoc::DimensionierungUebernehmen(const SDimErgebnis& e,
                                             const std::function<bool()>& sammlungUebernehmen,
                                             const std::vector<CKVXString>& weitereSections)
{
    try {
        if (!m_bDimensionierung)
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

void COrbentaDoc::DimensionierungSpeichern()
{
    // The heat-source kind goes to the project as the selection hands it on:
    // from the heat pump's kind and, for a ground heat pump, the absorber
    // variant the source holds. Only the kinds the evaluation takes come out
    // of it; a source left with any other kind is refused before anything is
    // stored.
    CWQuelle2& quelle = *m_KombiWQuelle.GetErsteWQuelle();
    const int wpTyp = HatWPumpe() ? m_WPumpe.get(idMedienTyp).GetIntVal() : -1;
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
    m_Projekt.SaveDaten();
    DimensionierungsAnlagen(true);
}

void COrbentaDoc::DimensionierungAbbrechen()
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

void COrbentaDoc::DimensionierungsNamen()
{
    for (const TOrbentaDatenID id : {idTarif, idWPumpe}) {
        CKVXString name;
        GetProjektString(id, name);
        // A project without one keeps none; a named one must be there.
        if (!name.m_str.empty() && !SetProjektDaten(id, name, false))
            platform::throwUserException();
    }
}

void COrbentaDoc::DimensionierungsAnlagen(bool speichern)
{
    CKVXString name;
    if (SolarGeladen()) {
        GetProjektString(idSolar, name);
        if (name.m_str.empty())
            ThrowFehler(0, nullptr);
        if (speichern)
            m_umgebung.Plugins().SaveSolarAnlage(name);
        else
            m_umgebung.Plugins().ResetSolarAnlage(name);
    }
    if (PvGeladen()) {
        GetProjektString(idPhoto, name);
        if (name.m_str.empty())
            ThrowFehler(0, nullptr);
        if (speichern)
            m_umgebung.Plugins().SavePvAnlage(name);
        else
            m_umgebung.Plugins().ResetPvAnlage(name);
    }
}
