// SPDX-License-Identifier: GPL-3.0-or-later
// The registry of the program's windows by display struct and of the data
// and master-data sheets' pages by slot, filled from the windows' entries.
#include "app/FensterRegister.h"

#include "app/FensterEintrag.h"

#include <stdexcept>
#include <string>
#include <utility>

CKVXString CFensterRegister::Zeige(const CFensterAnzeige& anzeige, const CBefehlsKontext& kontext) const
{
    // The key is the display's own type, which Registriere stores as TypVon<TAnzeige>, so only a
    // struct registered under exactly that type finds its window.
    const auto eintrag = m_fenster.find(anzeige.Typ());
    if (eintrag == m_fenster.end())
        throw std::logic_error(std::string("no window is registered for display ") + anzeige.Typ().name());
    return eintrag->second(anzeige, kontext);
}

// Turns the page enum into an index into m_seiten; kAnzahlDatenSeiten and anything beyond it
// throw, so every array access through Slot stays in range.
std::size_t CFensterRegister::Slot(EDatenSeite seite)
{
    const auto slot = static_cast<std::size_t>(seite);
    if (slot >= kAnzahlDatenSeiten)
        throw std::logic_error("no page slot " + std::to_string(slot));
    return slot;
}

// A second registration for the same slot replaces the first. A slot out of range throws from Slot
// before the missing-function check can report it.
void CFensterRegister::RegistriereSeite(EDatenSeite seite, std::uint32_t vorlage, SeitenFabrik anlegen,
                                        SeitenInit init)
{
    if (!anlegen || !init)
        throw std::logic_error("a page of slot " + std::to_string(Slot(seite)) +
                               " needs its maker and its init");
    m_seiten[Slot(seite)] = SeitenEintrag{vorlage, std::move(anlegen), std::move(init)};
}

// A default SeitenEintrag has an empty maker, so a slot no entry registered is seen as absent
// here, the same test HatSeite uses.
const CFensterRegister::SeitenEintrag& CFensterRegister::Eingetragen(EDatenSeite seite) const
{
    const SeitenEintrag& eintrag = m_seiten[Slot(seite)];
    if (!eintrag.anlegen)
        throw std::logic_error("no page is registered for slot " + std::to_string(Slot(seite)));
    return eintrag;
}

std::unique_ptr<COBTDatenPage> CFensterRegister::ErzeugeSeite(EDatenSeite seite, bool wizard) const
{
    const SeitenEintrag& eintrag = Eingetragen(seite);
    // The maker receives the template id stored at registration together with the wizard flag; a
    // maker that returns null is treated as a program error.
    std::unique_ptr<COBTDatenPage> page = eintrag.anlegen(eintrag.vorlage, wizard);
    if (!page)
        throw std::logic_error("the page of slot " + std::to_string(Slot(seite)) + " was not made");
    return page;
}

void CFensterRegister::InitialisiereSeite(EDatenSeite seite, COBTDatenPage& page,
                                          const std::vector<CKVXString>& namen) const
{
    // How many names the page needs is checked by the init itself; for pages registered through
    // RegistriereSeiteVon, a missing first or second name throws std::out_of_range.
    Eingetragen(seite).init(page, namen);
}

// Same range rule as Slot, against kAnzahlStammSeiten, for the master-data array.
std::size_t CFensterRegister::StammSlot(EStammSeite seite)
{
    const auto slot = static_cast<std::size_t>(seite);
    if (slot >= kAnzahlStammSeiten)
        throw std::logic_error("no master-data slot " + std::to_string(slot));
    return slot;
}

// Only the maker and the display are required; either name hint may be empty.
void CFensterRegister::RegistriereStammSeite(EStammSeite seite, SStammSeite eintrag)
{
    if (!eintrag.anlegen || !eintrag.zeige)
        throw std::logic_error("a master-data page of slot " + std::to_string(StammSlot(seite)) +
                               " needs its maker and its display");
    m_stammSeiten[StammSlot(seite)] = std::move(eintrag);
}

const CFensterRegister::SStammSeite& CFensterRegister::StammEingetragen(EStammSeite seite) const
{
    const SStammSeite& eintrag = m_stammSeiten[StammSlot(seite)];
    if (!eintrag.anlegen)
        throw std::logic_error("no master-data page is registered for slot " +
                               std::to_string(StammSlot(seite)));
    return eintrag;
}

std::unique_ptr<COBTDatenPage> CFensterRegister::ErzeugeStammSeite(EStammSeite seite) const
{
    const SStammSeite& eintrag = StammEingetragen(seite);
    std::unique_ptr<COBTDatenPage> page = eintrag.anlegen();
    if (!page)
        throw std::logic_error("the master-data page of slot " + std::to_string(StammSlot(seite)) +
                               " was not made");
    return page;
}

void CFensterRegister::ZeigeStammKomponente(EStammSeite seite, COBTDatenPage& page, const CKVXString& name,
                                            const CKVXString& text) const
{
    StammEingetragen(seite).zeige(page, name, text);
}

void CFensterRegister::MeldeNeuenNamen(EStammSeite seite, COBTDatenPage& page, const CKVXString& name) const
{
    // An empty hint, such as the new-name hint of the heat-pump pages, makes this call do nothing,
    // but an unregistered slot still throws.
    if (const SStammSeite& eintrag = StammEingetragen(seite); eintrag.neuerName)
        eintrag.neuerName(page, name);
}

void CFensterRegister::MeldeGeloeschtenNamen(EStammSeite seite, COBTDatenPage& page,
                                             const CKVXString& name) const
{
    if (const SStammSeite& eintrag = StammEingetragen(seite); eintrag.geloeschterName)
        eintrag.geloeschterName(page, name);
}

const CFensterRegister& CFensterRegister::Programm()
{
    // Built once, on the first call, as a function-local static. Entries run in the order
    // FensterEintraege lists them, so a later entry for the same struct or slot replaces an
    // earlier one.
    static const CFensterRegister fenster = [] {
        CFensterRegister r;
        // A slot without an entry is absent from the sheet, and its page
        // command has no command-table entry.
        for (const CFensterEintrag& eintrag : FensterEintraege())
            if (eintrag.registriere)
                eintrag.registriere(r);
        return r;
    }();
    // Callers get a const registry, so after this build no window or page can be added or
    // replaced.
    return fenster;
}
