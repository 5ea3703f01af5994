// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SeitenWerte.h"

#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"

#include <exception>
#include <utility>

namespace {

// The save failed (text 3094).
constexpr unsigned int kTextSpeichernFehler = 3094;
// Raised by findeEintrag when a section or id that no Lade call loaded is asked for.
constexpr unsigned int kTextInterneAuswahl = 3162;

// Section names match as the data files match them.
bool gleicheSection(const CKVXString& a, const CKVXString& b)
{
    // MakeStringLower changes its argument, so both names are lowered on copies; "Haus" and "HAUS"
    // then match.
    CKVXString x(a);
    CKVXString y(b);
    MakeStringLower(x);
    MakeStringLower(y);
    return x.m_str == y.m_str;
}

bool gleicherWert(const CKVXwert& a, const CKVXwert& b)
{
    // Only the variant part of the two values is compared; whatever else a CKVXwert holds does not
    // make an entry count as changed.
    return static_cast<const CKVXVariant&>(a) == static_cast<const CKVXVariant&>(b);
}

} // namespace

// Returns true at once for no changes and false when any std::exception ends the save. The steps
// run in this order: every cached value is looked up, then written to the store, then the file is
// persisted if asked, the change is committed, and only then do the cached values take the new
// values.
bool SchreibeWertAenderungen(const std::vector<SWertAenderung>& aenderungen, bool dateiSchreiben)
{
    if (aenderungen.empty())
        return true;
    try {
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        // Every cached value is found before anything is written, so that a
        // record without a cached list refuses the whole save at once.
        std::vector<CKVXwert*> ziele;
        ziele.reserve(aenderungen.size());
        for (const SWertAenderung& a : aenderungen)
            ziele.push_back(&provider.getWerte(a.section).get(a.id));

        // The store is changed in memory first and written once; the cached
        // values take the new values only after the file holds them, so a
        // failure has nothing of theirs to undo.
        {
            CTransaktion aenderung;
            for (std::size_t i = 0; i < aenderungen.size(); ++i) {
                const SWertAenderung& a = aenderungen[i];
                // Values that are not persistent skip the store, but the loop after the commit
                // still gives them their new value.
                if (!ziele[i]->isPersistent())
                    continue;
                // The new value starts as a copy of the cached one and takes only the variant part
                // of the change, so the rest of the cached value is kept.
                CKVXwert neu(*ziele[i]);
                neu = static_cast<const CKVXVariant&>(a.wert);
                // A refused write (a library record's section that the user
                // database does not hold) would leave part of the save behind.
                if (!IGlobal::writeWert(a.section, CKVXwerteListe::getKey(a.id), neu, 0))
                    ThrowFehlerMeldung(kTextSpeichernFehler, u"SchreibeWertAenderungen");
            }
            // persist runs before Commit, so a failed file write leaves the transaction
            // uncommitted when it ends.
            if (dateiSchreiben)
                provider.persist();
            aenderung.Commit();
        }

        for (std::size_t i = 0; i < aenderungen.size(); ++i) {
            *ziele[i] = static_cast<const CKVXVariant&>(aenderungen[i].wert);
            ziele[i]->change();
        }
        return true;
    } catch (const std::exception&) {
        // The change has ended: taken back, or put back by its failed write.
        return false;
    }
}

// ------------------------------------------------------------ CSeitenWerte

CKVXwert CSeitenWerte::LadeWert(const CKVXString& section, TOrbentaDatenID id) const
{
    // In the wizard a value already marked by a page wins over the stored one, so each page sees
    // the others' values that are still waiting.
    if (m_pWizard)
        if (const CKVXwert* vorgemerkt = m_pWizard->FindeWert(section, id))
            return *vorgemerkt;
    return CKVXwert(CKVXdatenProvider::get().getWerte(section).get(id));
}

void CSeitenWerte::Lade(const CKVXString& section, const std::vector<TOrbentaDatenID>& ids)
{
    // A section is rebuilt as a whole; loading it again drops its unsaved edits and any ids not in
    // the list.
    Section neu{section, {}};
    for (const TOrbentaDatenID id : ids) {
        const CKVXwert wert = LadeWert(section, id);
        // emplace keeps an existing key, hence the erase first; a duplicate id still yields one
        // entry. The working and the stored copy start equal, so the section begins unchanged.
        neu.werte.erase(static_cast<std::uint16_t>(id));
        neu.werte.emplace(static_cast<std::uint16_t>(id), Eintrag{wert, wert});
    }
    if (Section* alt = findeSection(section))
        *alt = std::move(neu);
    else
        m_Sections.push_back(std::move(neu));
}

void CSeitenWerte::Lade(const CKVXString& section)
{
    std::vector<TOrbentaDatenID> ids;
    // Loads every id the provider's cached list for the section holds.
    for (const auto& [id, wert] : CKVXdatenProvider::get().getWerte(section))
        ids.push_back(static_cast<TOrbentaDatenID>(id));
    Lade(section, ids);
}

void CSeitenWerte::Leeren()
{
    m_Sections.clear();
}

CSeitenWerte::Section* CSeitenWerte::findeSection(const CKVXString& section)
{
    for (Section& s : m_Sections)
        if (gleicheSection(s.name, section))
            return &s;
    return nullptr;
}

const CSeitenWerte::Section* CSeitenWerte::findeSection(const CKVXString& section) const
{
    for (const Section& s : m_Sections)
        if (gleicheSection(s.name, section))
            return &s;
    return nullptr;
}

const CSeitenWerte::Eintrag& CSeitenWerte::findeEintrag(const CKVXString& section, TOrbentaDatenID id) const
{
    if (const Section* s = findeSection(section)) {
        const auto it = s->werte.find(static_cast<std::uint16_t>(id));
        if (it != s->werte.end())
            return it->second;
    }
    // There is no default entry: an unknown section or id always throws.
    ThrowFehlerMeldung(kTextInterneAuswahl, u"CSeitenWerte::Wert");
}

bool CSeitenWerte::HatSection(const CKVXString& section) const
{
    return findeSection(section) != nullptr;
}

CKVXwert& CSeitenWerte::Wert(const CKVXString& section, TOrbentaDatenID id)
{
    // The working copy; editing it makes IstGeaendert true until Uebernehmen or Verwerfen.
    return const_cast<Eintrag&>(findeEintrag(section, id)).arbeit;
}

const CKVXwert& CSeitenWerte::Wert(const CKVXString& section, TOrbentaDatenID id) const
{
    return findeEintrag(section, id).arbeit;
}

const CKVXwert& CSeitenWerte::GespeicherterWert(const CKVXString& section, TOrbentaDatenID id) const
{
    return findeEintrag(section, id).gespeichert;
}

// True at the first entry whose working copy differs from its stored one; a section loaded with no
// ids never counts as changed.
bool CSeitenWerte::IstGeaendert() const
{
    for (const Section& s : m_Sections)
        for (const auto& [id, e] : s.werte)
            if (!gleicherWert(e.arbeit, e.gespeichert))
                return true;
    return false;
}

std::vector<SWertAenderung> CSeitenWerte::GetAenderungen() const
{
    // Changes come in the order of the sections, and within one section by ascending id, as the
    // map sorts them.
    std::vector<SWertAenderung> aenderungen;
    for (const Section& s : m_Sections)
        for (const auto& [id, e] : s.werte)
            if (!gleicherWert(e.arbeit, e.gespeichert))
                aenderungen.push_back({s.name, static_cast<TOrbentaDatenID>(id), e.arbeit});
    return aenderungen;
}

// Nothing changed: true with nothing written. In the wizard the changes are only marked. Otherwise
// a failed write returns false and leaves the working copies as they were, so the save can be
// tried again.
bool CSeitenWerte::Uebernehmen()
{
    const std::vector<SWertAenderung> aenderungen = GetAenderungen();
    if (aenderungen.empty())
        return true;
    if (m_pWizard)
        m_pWizard->Vormerken(aenderungen);
    else if (!SchreibeWertAenderungen(aenderungen))
        return false;
    // The copies as saved are the stored values from now on.
    for (Section& s : m_Sections) {
        std::map<std::uint16_t, Eintrag> gespeichert;
        for (const auto& [id, e] : s.werte)
            gespeichert.emplace(id, Eintrag{e.arbeit, e.arbeit});
        s.werte = std::move(gespeichert);
    }
    return true;
}

CSeitenWerte::Stand CSeitenWerte::GetStand() const
{
    // A full copy of every section with both copies of each value; SetzeZurueck restores exactly
    // this, so sections loaded after it was taken are dropped.
    Stand stand;
    stand.m_Sections = m_Sections;
    return stand;
}

void CSeitenWerte::SetzeZurueck(const Stand& stand)
{
    m_Sections = stand.m_Sections;
}

// Each loaded id is read again, from the wizard's marks first; edits are lost, while the set of
// sections and ids stays.
void CSeitenWerte::Verwerfen()
{
    for (Section& s : m_Sections) {
        std::map<std::uint16_t, Eintrag> neu;
        for (const auto& [id, e] : s.werte) {
            const CKVXwert wert = LadeWert(s.name, static_cast<TOrbentaDatenID>(id));
            neu.emplace(id, Eintrag{wert, wert});
        }
        s.werte = std::move(neu);
    }
}

// ------------------------------------------------------------ CWizardWerte

void CWizardWerte::Vormerken(const std::vector<SWertAenderung>& aenderungen)
{
    // One entry per section and id: a value marked again replaces the old entry in its place, for
    // example [A, B, C] with B again gives [A, B', C]; new ones go at the end.
    for (const SWertAenderung& a : aenderungen) {
        auto it = m_Aenderungen.begin();
        while (it != m_Aenderungen.end() && !(it->id == a.id && gleicheSection(it->section, a.section)))
            ++it;
        // Replaced as a whole: assigning a value keeps parts of the old one.
        if (it != m_Aenderungen.end())
            it = m_Aenderungen.erase(it);
        m_Aenderungen.insert(it, a);
    }
}

// The pointer points into the marked list and is only valid until the next Vormerken or
// Abschliessen.
const CKVXwert* CWizardWerte::FindeWert(const CKVXString& section, TOrbentaDatenID id) const
{
    for (const SWertAenderung& a : m_Aenderungen)
        if (a.id == id && gleicheSection(a.section, section))
            return &a.wert;
    return nullptr;
}

bool CWizardWerte::Abschliessen()
{
    // All marks are written in one save; after a failure the list is kept, so nothing is lost and
    // it may be tried again.
    if (!SchreibeWertAenderungen(m_Aenderungen))
        return false;
    m_Aenderungen.clear();
    return true;
}

std::vector<CKVXString> CWizardWerte::GetSections() const
{
    std::vector<CKVXString> sections;
    // Distinct sections in the order they were first marked, compared without case; the first
    // spelling is the one kept.
    for (const SWertAenderung& a : m_Aenderungen) {
        bool neu = true;
        for (const CKVXString& s : sections)
            neu = neu && !gleicheSection(s, a.section);
        if (neu)
            sections.push_back(a.section);
    }
    return sections;
}
