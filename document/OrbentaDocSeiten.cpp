// SPDX-License-Identifier: GPL-3.0-or-later
// The project's data pages and the changes of its components: which pages
// exist, their refresh by update hint, and the project values that pages and
// the application set.
#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/UpdateHinweise.h"
#include "document/DokumentPv.h"
#include "document/DokumentTarifAnteile.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

namespace {

// The data provider's derived project values: the names of the first and the
// second partial source of the combined source the project names.
constexpr auto idProjektKQuelle1 = static_cast<TOrbentaDatenID>(492);
constexpr auto idProjektKQuelle2 = static_cast<TOrbentaDatenID>(493);

// True when hint equals any listed hint. An empty list gives false.
bool einer(unsigned int hint, std::initializer_list<unsigned int> hints)
{
    return std::find(hints.begin(), hints.end(), hint) != hints.end();
}

} // namespace

// ------------------------------------------------------------- page slots

void COrbentaDoc::LegeSeiteAn(EDatenSeite seite)
{
    // A slot the program has no page for stays absent.
    if (!m_fenster.HatSeite(seite))
        return;
    // No check for an existing page is made here. The callers first test HatDatenSeite.
    m_fenster.SeiteAnlegen(seite);
    m_seiten[index(seite)] = true;
}

void COrbentaDoc::InitSeite(EDatenSeite seite, const std::vector<CKVXString>& namen)
{
    // Pages that LegeSeiteAn refused stay uninitialised, so callers may init without checking.
    if (!HatDatenSeite(seite))
        return;
    m_fenster.SeiteInitialisieren(seite, namen);
}

void COrbentaDoc::RemoveDatenPage(EDatenSeite seite)
{
    // An absent slot is a no-op, which lets DeleteDatenPages walk every slot.
    if (!m_seiten[index(seite)])
        return;
    // The slot is cleared first, so that it never names a page that is gone.
    m_seiten[index(seite)] = false;
    m_fenster.SeiteEntfernen(seite);
}

void COrbentaDoc::DeleteDatenPages()
{
    // Each slot index 0..kAnzahlDatenSeiten-1 is cast back to its page.
    for (std::size_t n = 0; n < kAnzahlDatenSeiten; ++n)
        RemoveDatenPage(static_cast<EDatenSeite>(n));
}

bool COrbentaDoc::KeinSheetSeite() const
{
    // True only when none of these nine pages exists. The sheet window is then neither created nor
    // shown.
    for (const EDatenSeite seite :
         {EDatenSeite::Projekt, EDatenSeite::Haus, EDatenSeite::WW, EDatenSeite::Solar, EDatenSeite::Pv,
          EDatenSeite::WQ1, EDatenSeite::WQ2, EDatenSeite::WQ3, EDatenSeite::WQ4})
        if (HatDatenSeite(seite))
            return false;
    return true;
}

CKVXString COrbentaDoc::ErsteWQuellenName() const
{
    CKVXString name;
    // The old format reads the name from the project's idWQuelle string. Otherwise the data
    // provider derives it.
    if (m_KombiWQuelle.IstAltesFormat())
        GetProjektString(idWQuelle, name);
    else
        name = CKVXdatenProvider::get().getWert(GetProjektName(), idProjektKQuelle1).GetStringVal();
    return name;
}

CKVXString COrbentaDoc::ZweiteWQuellenName() const
{
    // The old format has no second name and gives a default-constructed string.
    if (m_KombiWQuelle.IstAltesFormat())
        return CKVXString();
    return CKVXdatenProvider::get().getWert(GetProjektName(), idProjektKQuelle2).GetStringVal();
}

// -------------------------------------------------- creating and refreshing

void COrbentaDoc::UpdateProjektBearbeiten(unsigned int hint)
{
    // Nothing is refreshed while dimensioning. A std::exception from the refresh ends as message
    // 3259 and goes no further.
    if (m_bDimensionierung)
        return;
    try {
        UpdateProjektBearbeitenOhneFehler(hint);
    } catch (const std::exception&) {
        ZeigeFehler(3259, nullptr);
    }
}

void COrbentaDoc::UpdateProjektBearbeitenOhneFehler(unsigned int hint)
{
    const CKVXString projekt = GetProjektName();
    // The project page needs both house and tariff. It is created once, and then re-initialised
    // only for the listed hints.
    if (m_Projekt.HatHaus() && m_Projekt.HatTarif()) {
        if (!HatDatenSeite(EDatenSeite::Projekt)) {
            LegeSeiteAn(EDatenSeite::Projekt);
            InitSeite(EDatenSeite::Projekt, {projekt});
        } else if (einer(hint, {UpdateHinweis::kAlles, UpdateHinweis::kHaus, UpdateHinweis::kTarif,
                                UpdateHinweis::kWPumpe})) {
            InitSeite(EDatenSeite::Projekt, {projekt});
        }
    }
    if (m_Projekt.HatHaus()) {
        CKVXString haus;
        GetProjektString(idHaus, haus);
        if (!HatDatenSeite(EDatenSeite::Haus)) {
            LegeSeiteAn(EDatenSeite::Haus);
            // The hot-water page is created along with the house page, and both are initialised
            // with {house, project}.
            if (!HatDatenSeite(EDatenSeite::WW))
                LegeSeiteAn(EDatenSeite::WW);
            InitSeite(EDatenSeite::Haus, {haus, projekt});
            InitSeite(EDatenSeite::WW, {haus, projekt});
        } else {
            // A house page whose hot-water page is missing, although the window offers one,
            // throws. UpdateProjektBearbeiten reports it.
            if (!HatDatenSeite(EDatenSeite::WW) && m_fenster.HatSeite(EDatenSeite::WW))
                ThrowFehler(0, nullptr);
            if (einer(hint, {UpdateHinweis::kAlles, UpdateHinweis::kHaus})) {
                InitSeite(EDatenSeite::Haus, {haus, projekt});
                InitSeite(EDatenSeite::WW, {haus, projekt});
            }
        }
    }
    // The pages are settled before the sheet window, so KeinSheetSeite below sees them.
    UpdateSolarPage(hint);
    UpdatePvPage(hint);
    UpdateWQ1Pages(hint);
    UpdateWQ2Pages(hint);

    if (m_fenster.HatSheetFenster() || KeinSheetSeite())
        return;
    // When the window cannot be created, every page is removed before the throw, so no slot stays
    // set without a window.
    if (!m_fenster.ErzeugeSheetFenster()) {
        DeleteDatenPages();
        ThrowFehler(3258, u"OrbentaDoc::UpdateProjektBearbeiten");
    }
}

void COrbentaDoc::UpdateSolarPage(unsigned int hint)
{
    CKVXString anlage;
    GetProjektString(idSolar, anlage);
    // The solar page needs a plant name, a house, a heat pump and loaded solar data. Otherwise it
    // is neither created nor refreshed.
    if (anlage.m_str.empty() || !m_Projekt.HatHaus() || !m_Projekt.HatWPumpe() || !SolarGeladen())
        return;
    const CKVXString projekt = GetProjektName();
    if (!HatDatenSeite(EDatenSeite::Solar)) {
        LegeSeiteAn(EDatenSeite::Solar);
        InitSeite(EDatenSeite::Solar, {projekt, anlage});
    } else if (einer(hint, {UpdateHinweis::kAlles, UpdateHinweis::kAnlagenName, UpdateHinweis::kHaus})) {
        InitSeite(EDatenSeite::Solar, {projekt, anlage});
    }
}

void COrbentaDoc::UpdatePvPage(unsigned int hint)
{
    // Only the Polish market's data sheet holds the photovoltaic page.
    if (AktuellerMarkt() != EMarkt::Polen)
        return;
    CKVXString anlage;
    GetProjektString(idPhoto, anlage);
    if (anlage.m_str.empty() || !m_Projekt.HatHaus() || !m_Projekt.HatWPumpe() || !PvGeladen())
        return;
    CKVXString bezeichnung;
    GetProjektString(idPVBez, bezeichnung);
    const CKVXString projekt = GetProjektName();
    if (!HatDatenSeite(EDatenSeite::Pv)) {
        LegeSeiteAn(EDatenSeite::Pv);
        InitSeite(EDatenSeite::Pv, {projekt, anlage, bezeichnung});
    } else if (einer(hint, {UpdateHinweis::kAlles, UpdateHinweis::kAnlagenName, UpdateHinweis::kHaus})) {
        InitSeite(EDatenSeite::Pv, {projekt, anlage, bezeichnung});
    }
}

void COrbentaDoc::UpdateWQ1Pages(unsigned int hint)
{
    // WQ1 and WQ2 are created together. WQ2 also receives the second source's name.
    if (m_bDimensionierung || !m_Projekt.HatWQuelle() || !m_KombiWQuelle.HatWQuelle())
        return;
    const CKVXString projekt = GetProjektName();
    const CKVXString erste = ErsteWQuellenName();
    if (!HatDatenSeite(EDatenSeite::WQ1)) {
        LegeSeiteAn(EDatenSeite::WQ1);
        InitSeite(EDatenSeite::WQ1, {erste, projekt});
    } else if (einer(hint, {UpdateHinweis::kAlles, UpdateHinweis::kWQuelle})) {
        InitSeite(EDatenSeite::WQ1, {erste, projekt});
    }
    const CKVXString zweite = ZweiteWQuellenName();
    if (!HatDatenSeite(EDatenSeite::WQ2)) {
        LegeSeiteAn(EDatenSeite::WQ2);
        InitSeite(EDatenSeite::WQ2, {erste, projekt, zweite});
    } else if (einer(hint, {UpdateHinweis::kAlles, UpdateHinweis::kWQuelle})) {
        InitSeite(EDatenSeite::WQ2, {erste, projekt, zweite});
    }
}

void COrbentaDoc::UpdateWQ2Pages(unsigned int hint)
{
    if (m_bDimensionierung)
        return;
    const bool zweiteQuelle = HatWQuelle() && m_KombiWQuelle.HatZweiteWQuelle();
    // Without a second source, WQ3 and WQ4 are removed on every refresh, whatever the hint.
    if (!zweiteQuelle) {
        RemoveDatenPage(EDatenSeite::WQ3);
        RemoveDatenPage(EDatenSeite::WQ4);
        return;
    }
    // An old-format project with a second source throws.
    if (m_KombiWQuelle.IstAltesFormat())
        ThrowFehler(0, nullptr);
    const CKVXString projekt = GetProjektName();
    const CKVXString zweite = ZweiteWQuellenName();
    if (!HatDatenSeite(EDatenSeite::WQ3)) {
        LegeSeiteAn(EDatenSeite::WQ3);
        InitSeite(EDatenSeite::WQ3, {zweite, projekt});
    } else if (einer(hint, {UpdateHinweis::kAlles, UpdateHinweis::kWQuelle})) {
        InitSeite(EDatenSeite::WQ3, {zweite, projekt});
    }
    if (!HatDatenSeite(EDatenSeite::WQ4)) {
        LegeSeiteAn(EDatenSeite::WQ4);
        InitSeite(EDatenSeite::WQ4, {zweite, projekt, CKVXString()});
    } else if (einer(hint, {UpdateHinweis::kAlles, UpdateHinweis::kWQuelle})) {
        InitSeite(EDatenSeite::WQ4, {zweite, projekt, CKVXString()});
    }
    // The first source's absorber page shows the second source beside it.
    if (HatDatenSeite(EDatenSeite::WQ2))
        InitSeite(EDatenSeite::WQ2, {ErsteWQuellenName(), projekt, zweite});
}

// ------------------------------------------------------------ page commands

void COrbentaDoc::OnEditDatenPage(unsigned int typ)
{
    // Unlisted types throw 3162. A page that exists is shown. Otherwise, if any page exists, the
    // sheet opens without choosing one. With no pages, nothing happens.
    EDatenSeite seite = EDatenSeite::Projekt;
    switch (typ) {
    case 0:
        seite = EDatenSeite::Haus;
        break;
    case 1:
        seite = EDatenSeite::WW;
        break;
    case 4:
        seite = EDatenSeite::WQ1;
        break;
    case 5:
        seite = EDatenSeite::WQ2;
        break;
    case 6:
        seite = EDatenSeite::WQ3;
        break;
    case 7:
        seite = EDatenSeite::WQ4;
        break;
    case 8:
        seite = EDatenSeite::Projekt;
        break;
    case 9:
        seite = EDatenSeite::Solar;
        break;
    case 15:
        seite = EDatenSeite::Pv;
        break;
    default:
        ThrowFehler(3162, u"COrbentaDoc::OnEditDatenPage");
    }
    if (HatDatenSeite(seite))
        m_fenster.ZeigeSheet(&seite);
    else if (!KeinSheetSeite())
        m_fenster.ZeigeSheet(nullptr);
}

void COrbentaDoc::SeitenBefehl(unsigned int typ, unsigned int captionId)
{
    // A std::exception from the page switch is shown as 3257 under the command's caption id.
    try {
        OnEditDatenPage(typ);
    } catch (const std::exception&) {
        ZeigeFehler2(3257, captionId);
    }
}

void COrbentaDoc::OnProjektDaten()
{
    SeitenBefehl(8, 3385);
}

void COrbentaDoc::OnHausDaten()
{
    SeitenBefehl(0, 3148);
}

void COrbentaDoc::OnWarmwasserDaten()
{
    SeitenBefehl(1, 3186);
}

void COrbentaDoc::OnSolarDaten()
{
    // The solar command does nothing until solar data is loaded. 780 does the same for PV.
    if (SolarGeladen())
        SeitenBefehl(9, 3466);
}

void COrbentaDoc::OnPvDaten()
{
    if (PvGeladen())
        SeitenBefehl(15, 6543);
}

void COrbentaDoc::OnWQMedium()
{
    SeitenBefehl(4, 3151);
}

void COrbentaDoc::OnWQAbsorber()
{
    SeitenBefehl(5, 3185);
}

void COrbentaDoc::OnDatenBearbeiten()
{
    m_fenster.ZeigeSheet(nullptr);
}

bool COrbentaDoc::PruefeDatenSheet(bool hide, const EDatenSeite* ausser)
{
    // A changed page other than ausser answers true at once, without hiding and without the
    // environment check. Otherwise the sheet is hidden if asked, and the master-data sheet's check
    // gives the result.
    if (m_fenster.HatSheetFenster() && m_fenster.IstSheetSichtbar()) {
        if (m_fenster.IstAnderePageGeaendert(ausser))
            return true;
        if (hide)
            m_fenster.VersteckeSheet();
    }
    return m_umgebung.PruefeStammdatenSheet(hide);
}

// ------------------------------------------------------- project changes

namespace {

// A user exception was shown where it was raised; anything else is reported here.
// A data file that could not be written ends the caller's action as itself:
// as false it would read as a refused value, and the caller would add its
// own box for what the store's message has told.
template <class F> bool mitFehlerbehandlung(F&& aufruf)
{
    // ReportedFailure is matched before the other two handlers, so it leaves as itself even when
    // it is also one of those types. A user exception gives false silently. Any other
    // std::exception shows message 0 and gives false.
    try {
        aufruf();
        return true;
    } catch (const platform::ReportedFailure&) {
        throw;
    } catch (const platform::UserException&) {
        return false;
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
        return false;
    }
}

} // namespace

// Only the four component ids are refilled, from the provider under the old name. Other ids change
// nothing.
void COrbentaDoc::FuelleKomponenteZurueck(TOrbentaDatenID id, const CKVXString& name)
{
    // Called while a failed write is handled: a failure here would tell
    // nothing, and the component keeps what it was filled with.
    if (name.m_str.empty())
        return;
    try {
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        switch (id) {
        case idHaus:
            provider.fill(m_Haus, name);
            break;
        case idWPumpe:
            provider.fill(m_WPumpe, name);
            break;
        case idWQuelle:
            provider.fill(m_KombiWQuelle, name);
            break;
        case idTarif:
            provider.fill(m_Tarif, name);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
    }
}

bool COrbentaDoc::SetProjektDaten(TOrbentaDatenID id, const CKVXString& name, bool speichern)
{
    // An empty name is refused without touching the project and without any message.
    if (name.m_str.empty())
        return false;
    return mitFehlerbehandlung([&] {
        // The check precedes any filling, so a locked project keeps its components.
        if (!IstProjektAenderbar(true))
            ThrowFehler(0, nullptr);
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        unsigned int hint = 0;
        switch (id) {
        case idNotiz:
            hint = UpdateHinweis::kNotiz;
            break;
        case idHaus:
            // The component is filled before the project value changes. A failing fill leaves the
            // project as it was.
            provider.fill(m_Haus, name);
            hint = UpdateHinweis::kHaus;
            break;
        case idWPumpe:
            provider.fill(m_WPumpe, name);
            hint = UpdateHinweis::kWPumpe;
            break;
        case idWQuelle:
            provider.fill(m_KombiWQuelle, name);
            hint = UpdateHinweis::kWQuelle;
            break;
        case idTarif:
            provider.fill(m_Tarif, name);
            hint = UpdateHinweis::kTarif;
            break;
        case idKollBez:
        case idPVBez:
            hint = UpdateHinweis::kAnlagenName;
            break;
        case idWPMan:
            // The idWPMan id is refused like the default, under its own source text.
            ThrowFehler(3162, u"COrbentaDoc::SetProjektDaten(ID_PRW)");
        default:
            ThrowFehler(3162, u"COrbentaDoc::SetProjektDaten");
        }
        // A value that could not be stored is not kept either: the project
        // goes back to what the file holds, its component and tariff split
        // included, or a later save of the project would write it unasked.
        const CKVXwert vorher = m_Projekt.get(id);
        const CKVXwert tagAnteil = m_Projekt.get(idTAnteil1);
        const CKVXwert nachtAnteil = m_Projekt.get(idTAnteil2);
        // The value is set without the store flag. The save below stores it only when speichern is
        // true.
        m_Projekt.set(id, CKVXVariant(name), 0);
        DatenGeaendert();
        // Another tariff or house moves the split the project computes; it
        // is written with the name.
        if (speichern && (id == idTarif || id == idHaus))
            CDokumentTarifAnteile(*this).UebernimmTarifAnteile();
        if (speichern) {
            try {
                m_Projekt.SaveDaten();
            } catch (...) {
                // All three values and the component return to their earlier state before the
                // rethrow. mitFehlerbehandlung then passes ReportedFailure on and turns the rest
                // into false.
                m_Projekt.get(id) = vorher;
                m_Projekt.get(idTAnteil1) = tagAnteil;
                m_Projekt.get(idTAnteil2) = nachtAnteil;
                FuelleKomponenteZurueck(id, vorher.GetStringVal());
                DatenGeaendert();
                throw;
            }
        }
        // The refresh, the pages and the views run only after a successful set and save.
        UpdateProjektBearbeiten(hint);
        if (m_fenster.HatSheetFenster())
            m_fenster.UpdatePageDaten(hint);
        m_fenster.UpdateAllViews(hint);
    });
}

bool COrbentaDoc::SetProjektDaten2(TOrbentaDatenID id, unsigned int wert, bool speichern)
{
    return mitFehlerbehandlung([&] {
        if (!IstProjektAenderbar(true))
            ThrowFehler(0, nullptr);
        switch (id) {
        case idSolarPumpe:
        case idVergleichJahre:
        case idAnzahlWP:
        case idBund:
        case idRegion:
        case idVOV:
        case idKWG:
        case idVHF:
        case idVSH:
        case idVGV:
        case idVSV:
        case idVAP:
        case idEVKU:
            break;
        default:
            ThrowFehler(3162, u"COrbentaDoc::SetProjektDaten2");
        }
        // For idAnzahlWP, the heat pump count changes before the project value. Only this id marks
        // the data changed and redraws the views.
        if (id == idAnzahlWP)
            m_WPumpe.SetAnzahl(wert);
        m_Projekt.set(id, CKVXVariant(wert), speichern ? 1 : 0);
        if (id == idAnzahlWP) {
            DatenGeaendert();
            m_fenster.UpdateAllViews(UpdateHinweis::kAnzahlWP);
        }
    });
}

bool COrbentaDoc::SetProjektDaten4(TOrbentaDatenID id, float wert, bool speichern)
{
    return mitFehlerbehandlung([&] {
        if (!IstProjektAenderbar(true))
            ThrowFehler(0, nullptr);
        switch (id) {
        case idZinssatz:
        case idVPF:
        case idWTM:
        case idWIP1:
        case idWIP2:
        case idWIP3:
        case idWIP4:
        case idWIP5:
        case idWIP6:
            break;
        default:
            ThrowFehler(3162, u"COrbentaDoc::SetProjektDaten4");
        }
        // Only the listed float values are accepted. No page or view is refreshed.
        m_Projekt.set(id, CKVXVariant(wert), speichern ? 1 : 0);
    });
}

void COrbentaDoc::SetHausWert(TOrbentaDatenID id, unsigned int wert, bool speichern)
{
    // This is a plain set with no lock check and no error handling.
    m_Haus.set(id, CKVXVariant(wert), speichern ? 1 : 0);
}

void COrbentaDoc::SetBKostenDaten(const TBKostenListe& daten)
{
    m_Projekt.SetBKostenDaten(daten);
    // Art 60 matches no case in KomponenteGeaendert. Nor is it a split or defrost kind, so only
    // the data check and the view update run.
    KomponenteGeaendert(60, CKVXString());
}

void COrbentaDoc::NeuerNameInWQ1Page(const CKVXString& name)
{
    // Without a WQ1 page the name is dropped.
    if (HatDatenSeite(EDatenSeite::WQ1))
        m_fenster.AddBodenart(name);
}

void COrbentaDoc::KomponenteGeaendert(unsigned int art, const CKVXString& name)
{
    try {
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        switch (art) {
        case 1:
            // Art 1, 2, 4 and 5 need the component present under exactly this name, or nothing
            // happens. Only 2 and 4 refill the component. Art 3 ignores the name.
            if (!HatHaus() || name.m_str != m_Haus.GetName().m_str)
                return;
            break;
        case 2:
            if (!HatTarif() || name.m_str != m_Tarif.GetName().m_str)
                return;
            provider.fill(m_Tarif, name);
            break;
        case 3:
            if (!HatWQuelle())
                return;
            break;
        case 4:
            if (!HatWPumpe() || name.m_str != m_WPumpe.GetName().m_str)
                return;
            provider.fill(m_WPumpe, name);
            break;
        case 5:
            if (!HatHaus() || name.m_str != m_Haus.GetName().m_str)
                return;
            // Only a project with a PV plant has a plant to compute and store.
            if (m_umgebung.Plugins().PvVerfuegbar() && IstPvProjekt())
                CDokumentPv(*this).BerechnePvDaten(true, true, CKVXString(), false);
            break;
        default:
            break;
        }
        // The split the project computes follows its tariff and its house's
        // solar share of heating: a saved change of either stores it, and the
        // data page shows it at once.
        const bool splitKind = art == 1 || art == 2 || art == 5;
        // The refresh with the tariff hint follows only when AktualisiereTarifAnteile reports true
        // and dimensioning is off.
        if (splitKind && !m_bDimensionierung && CDokumentTarifAnteile(*this).AktualisiereTarifAnteile())
            UpdateProjektBearbeiten(UpdateHinweis::kTarif);
        // An air source with computed defrosting keeps the project's defrost
        // electricity (467) in step with the changed house or source.
        const bool abtauKind = art == 1 || art == 3 || art == 5 || art == 9 || art == 10 || art == 11;
        // The defrost value is recomputed only when the first source is an air source and
        // idBerechAT is nonzero. It is then saved at once.
        if (abtauKind && HatWQuelle() && m_KombiWQuelle.GetErsteWQuelle()->IstLuftQuelle() &&
            AlsZahl(m_Projekt.get(idBerechAT)) != 0.0) {
            m_Projekt.set(idStromAbtauen, CKVXVariant(BerechneStromAbtauen()), 0);
            m_Projekt.SaveDaten();
        }
        // While dimensioning, the data check and the view update are skipped. A user exception
        // ends silently, and any other std::exception shows message 0.
        if (!m_bDimensionierung) {
            int quelleOK = 1;
            CheckProjektDaten(quelleOK, false, true);
            m_fenster.UpdateAllViews(art);
        }
    } catch (const platform::UserException&) {
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
    }
}
