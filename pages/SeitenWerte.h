// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXwert.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CWizardWerte;

// One value that a page changed: the record's section, the value's id and
// the value as the page left it.
struct SWertAenderung
{
    CKVXString section;
    TOrbentaDatenID id;
    CKVXwert wert;
};

// Writes the changed values into the data provider's cached values and the
// user database in one step, then writes the file. All or nothing: when a
// write is refused, a value has no cached record list or the file cannot be
// written, the cached values and the user database in memory go back to what
// they were, the file keeps what it held, and the result is false (the store
// has shown why). A value that the data files do not keep changes only its
// cached value. Without dateiSchreiben the store and the cached values take
// the changes in memory and the file is left for a later write (a step of a
// larger change that writes the file at its end).
bool SchreibeWertAenderungen(const std::vector<SWertAenderung>& aenderungen, bool dateiSchreiben = true);

// The editing model of a data page: the page edits copies of the values of
// its records, never the data provider's cached values that every record of
// the same name shares. The copies live in the page until Uebernehmen writes
// the changed ones in one step (SchreibeWertAenderungen) or Verwerfen takes
// the stored values back. Until then neither the cache nor the file sees an
// edit, so a "No" to the unsaved-changes question, a refused check or a
// failed save leaves memory and disk as they were.
//
// In a wizard (SetWizardWerte) Uebernehmen hands the changes to the wizard's
// collection instead, which writes the changes of all its pages when the
// wizard finishes; a page of the wizard reads the values that an earlier page
// handed over as its stored values.
class CSeitenWerte
{
public:
    CSeitenWerte() = default;
    CSeitenWerte(const CSeitenWerte&) = delete;
    CSeitenWerte& operator=(const CSeitenWerte&) = delete;

    // Copies the values of the ids from the cached list of the record's
    // section (which a record of that name has filled), replacing any copy of
    // that section the page held. Sections are matched without regard to case.
    void Lade(const CKVXString& section, const std::vector<TOrbentaDatenID>& ids);
    // Every value of the record's cached list.
    void Lade(const CKVXString& section);
    // Forgets every section.
    void Leeren();

    // The page's copy of a value, to fill the controls from and to take the
    // controls' values into; a section or id not loaded is an internal error
    // (text 3162).
    CKVXwert& Wert(const CKVXString& section, TOrbentaDatenID id);
    const CKVXwert& Wert(const CKVXString& section, TOrbentaDatenID id) const;
    // The value as stored when the page loaded it (or last saved it).
    const CKVXwert& GespeicherterWert(const CKVXString& section, TOrbentaDatenID id) const;
    bool HatSection(const CKVXString& section) const;

    // True when a copy differs from the value as stored.
    bool IstGeaendert() const;
    // The values that differ, section by section in the order loaded.
    std::vector<SWertAenderung> GetAenderungen() const;

    // Writes every changed value of every section in one step, or in a wizard
    // hands them to the wizard's collection. True when written (or nothing to
    // write): the copies are then the stored values. False leaves the copies
    // as edited.
    bool Uebernehmen();
    // Drops the edits: every copy is loaded again from its stored value.
    void Verwerfen();

    // The page's copies and stored values as they stand. A save that is one
    // step of a larger write takes them before Uebernehmen and puts them back
    // with SetzeZurueck when that write fails afterwards: the edits are then
    // pending again, for the next save to write.
    class Stand;
    Stand GetStand() const;
    void SetzeZurueck(const Stand& stand);

    // The wizard's collection the page hands its changes to (null: none).
    void SetWizardWerte(CWizardWerte* wizard) { m_pWizard = wizard; }
    CWizardWerte* GetWizardWerte() const { return m_pWizard; }

private:
    struct Eintrag
    {
        CKVXwert gespeichert;
        CKVXwert arbeit;
    };
    struct Section
    {
        CKVXString name;
        std::map<std::uint16_t, Eintrag> werte;
    };

    // The stored value: the wizard's pending one, else the cached one.
    CKVXwert LadeWert(const CKVXString& section, TOrbentaDatenID id) const;
    Section* findeSection(const CKVXString& section);
    const Section* findeSection(const CKVXString& section) const;
    const Eintrag& findeEintrag(const CKVXString& section, TOrbentaDatenID id) const;

    std::vector<Section> m_Sections;
    CWizardWerte* m_pWizard = nullptr;

public:
    class Stand
    {
        friend class CSeitenWerte;
        std::vector<Section> m_Sections;
    };
};

// The changes the pages of a wizard hand over, kept until the wizard ends:
// Abschliessen writes them all in one step, Verwerfen drops them. A later
// change of the same value replaces the earlier one.
class CWizardWerte
{
public:
    void Vormerken(const std::vector<SWertAenderung>& aenderungen);
    // The pending value of the section's id, or null.
    const CKVXwert* FindeWert(const CKVXString& section, TOrbentaDatenID id) const;
    bool IstLeer() const { return m_Aenderungen.empty(); }
    const std::vector<SWertAenderung>& GetAenderungen() const { return m_Aenderungen; }

    // Writes every pending change (SchreibeWertAenderungen); true when
    // written, and nothing is pending then. False keeps them pending.
    bool Abschliessen();
    // Puts every pending change into the store and the cached values in
    // memory, without writing the file (SchreibeWertAenderungen); true when
    // taken. The changes stay pending until Verwerfen: a finish that writes
    // the file itself at its end may still fail and keep the wizard open.
    bool InSpeicherUebernehmen() const { return SchreibeWertAenderungen(m_Aenderungen, false); }
    // The records the pending changes touch, each once.
    std::vector<CKVXString> GetSections() const;
    void Verwerfen() { m_Aenderungen.clear(); }

private:
    std::vector<SWertAenderung> m_Aenderungen;
};
