// SPDX-License-Identifier: GPL-3.0-or-later
// The dimensioning wizard of the project: its run around the document's
// data pages.
#include "core/Fehler.h"
#include "core/UpdateHinweise.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"

#include <exception>
#include <vector>

namespace {

// Shows the text as an information and ends the command.
void Hinweis(unsigned int textId)
{
    MsgBoxTextID(textId, kProgrammName, platform::msg::IconInformation);
}

// A user exception was shown where it was raised; anything else is reported here.
void MeldeFremdeAusnahme(const std::exception& fehler)
{
    if (!dynamic_cast<const platform::UserException*>(&fehler))
        ZeigeFehler(0, nullptr);
}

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
