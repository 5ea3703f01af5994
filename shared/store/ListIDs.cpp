// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/ListIDs.h"

#include "shared/store/IniFile.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/KVXwertDefinitionen.h"
#include "shared/values/ZahlLesen.h"

#include <algorithm>
#include <array>

namespace {

// One row of kLists. The three strings are static literals, so a row owns nothing and
// GetSectionAndKeys copies them into the caller's strings.
struct ListDefinition
{
    const char16_t* section;
    const char16_t* prefix;
    // An empty string marks a list whose entries no record refers to by a key; IstReservierterName
    // skips empty strings.
    const char16_t* useKey;
};

// "HatKeinenUseKeyZurZeit" and "nicht benutzt" are keys no record carries, so
// entries of those lists are never found in use.
constexpr std::array<ListDefinition, 21> kLists = {{
    {u"Projekte", u"Projekt", u"HatKeinenUseKeyZurZeit"},
    {u"Häuser", u"Haus", u"Haus"},
    {u"Klimaorte", u"Ort", u"Klimaort"},
    {u"Tarife", u"Tarif", u"Tarif"},
    {u"WPumpen", u"WPumpe", u"WPumpe"},
    {u"UmhuellungenAbs", u"UmhuellAbs", u"nicht benutzt"},
    {u"MaterialienAbs", u"MaterialAbs", u"AbsMaterial"},
    {u"FrostschutzMittel", u"FSMittel", u"FSMittel"},
    {u"Bodenorte", u"BOrt", u"bort"},
    {u"WQuellen", u"WQuelle", u"WQuelle"},
    {u"BodenArten", u"BodenArt", u"nicht benutzt"},
    {u"Wetterorte", u"WOrt", u"wort"},
    {u"SolarAnlagen", u"Solar", u""},
    {u"SolarKollektoren", u"Kollektor", u"SolKollBez"},
    {u"Sonnenorte", u"SOrt", u"sort"},
    {u"KuehlAnlagen", u"Kuehl", u""},
    {u"AbluftAnlagen", u"Abluft", u""},
    {u"Laender", u"Land", u"HatKeinenUseKeyZurZeit"},
    {u"KollektorenSolar", u"KollSol", u"KollBezSol"},
    {u"PvAnlagen", u"PhotoV", u""},
    {u"KollektorenPv", u"KollPv", u"KollBezPv"},
}};

} // namespace

void GetSectionAndKeys(TOrbentaListID id, CKVXString& section, CKVXString& prefix, CKVXString& useKey)
{
    // The enum value is itself the index into kLists, so the rows must stay in the enum's order
    // (row 17 is the countries list, lidLaender = 17). The check turns away negative ids and any
    // id of 21 or more before the table is indexed.
    const bool known = id >= 0 && static_cast<std::size_t>(id) < kLists.size();
    XAssertOrThrow(known, 3162, u"GetSectionAndKeys");
    const ListDefinition& d = kLists[static_cast<std::size_t>(id)];
    section = d.section;
    prefix = d.prefix;
    useKey = d.useKey;
}

// Uses the first and the last separator. With "7#Name#XY" the id is 7, the code "XY" and the name
// what lies between. With a single separator the last is the first, so the code is set and the
// name stays as it was.
void ZerlegeLandEintrag(const CKVXString& entry, std::uint32_t& id, CKVXString& name, CKVXString& code)
{
    const std::u16string& s = entry.m_str;
    const auto first = s.find(kstrWerteTrenner.m_str);
    if (first == std::u16string::npos)
        return;
    // An id that does not read as a number gives 0.
    id = LeseUInt(std::u16string_view(s).substr(0, first)).oder(0);
    const auto last = s.rfind(kstrWerteTrenner.m_str);
    code.m_str = s.substr(last + 1);
    if (last > first)
        name.m_str = s.substr(first + 1, last - first - 1);
}

void FiltereStringListe(TOrbentaListID id, const CKVXStringArray& allowed, CKVXStringArray& names)
{
    // Runs from the end so that RemoveAt(i) only shifts entries that were already checked.
    for (int i = names.GetSize() - 1; i >= 0; --i) {
        bool keep = false;
        // Countries match on the numeric id alone, so a name whose text or code differs from the
        // allowed entry is still kept. Every allowed entry is split again for each name.
        if (id == lidLaender) {
            std::uint32_t nameId = 0;
            CKVXString unusedName;
            CKVXString unusedCode;
            ZerlegeLandEintrag(names.GetAt(i), nameId, unusedName, unusedCode);
            for (int a = 0; a < allowed.GetSize() && !keep; ++a) {
                std::uint32_t allowedId = 0;
                ZerlegeLandEintrag(allowed.GetAt(a), allowedId, unusedName, unusedCode);
                keep = allowedId == nameId;
            }
        } else {
            keep = NameEnthalten(allowed, names.GetAt(i));
        }
        if (!keep)
            names.RemoveAt(i);
    }
}

bool IstReservierterName(const CKVXString& name, std::span<const CKVXString> weitere)
{
    // Both sides go through CIniFile::MakeSectionKey, so the comparison follows the store's own
    // normalisation of section names.
    const std::u16string gesucht = CIniFile::MakeSectionKey(name).m_str;
    const auto gleich = [&gesucht](std::u16string_view eigener) {
        // Empty strings are skipped, so the lists without a use key add nothing to the reserved
        // names.
        return !eigener.empty() && CIniFile::MakeSectionKey(CKVXString(eigener)).m_str == gesucht;
    };
    for (const ListDefinition& liste : kLists)
        if (gleich(liste.section) || gleich(liste.prefix) || gleich(liste.useKey))
            return true;
    for (const CKVXString* eigener : {&kstrBodendaten,    &kstrKlimadaten,    &kstrWetterdaten,
                                      &kstrSonnendaten,   &kstrKuehldaten,    &kstrKuehlmonate,
                                      &kstrNat,           &kstrWlf,           &kstrSnk,
                                      &kstrWort,          &kstrBort,          &kstrSort,
                                      &kstrAnz,           &kstrBiboInfo,      &kstrWPManager,
                                      &kstrRefHaus,       &kstrRefNotiz,      &kstrRefTarif,
                                      &kstrRefWPumpe,     &kstrRefWQuelle,    &kstrRefSolar,
                                      &kstrRefWQuelleOrt, &kstrRefFSMittel,   &kstrRefKlimaort,
                                      &kstrRefWetterort,  &kstrRefSonnenort,  &kstrRefAbsMaterial,
                                      &kstrRefSolKollBez, &kstrRefKollBezSol, &kstrRefPvKollBez,
                                      &kstrRefKollBezPv})
        if (gleich(eigener->m_str))
            return true;
    // Value definitions without a key are passed over.
    for (const KVXwertDefinition& definition : allWertDefinitionen())
        if (definition.key && gleich(definition.key))
            return true;
    // The caller's further names are checked last, with the same comparison.
    return std::any_of(weitere.begin(), weitere.end(),
                       [&gleich](const CKVXString& eigener) { return gleich(eigener.m_str); });
}
