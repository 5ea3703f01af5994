// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ZuletztGeoeffnet.h"

#include "app/KonfigDatei.h"
#include "core/GlobaleTexte.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::u16string schluessel(int index)
{
    // Keys are one-based: index 0 gives "File1" and index 3 gives "File4". The ASCII digits are
    // copied unit by unit into UTF-16.
    const std::string zahl = std::to_string(index + 1);
    return u"File" + std::u16string(zahl.begin(), zahl.end());
}

} // namespace

CZuletztGeoeffnet::CZuletztGeoeffnet(CKonfigDatei* konfig) : m_konfig(konfig)
{
    Lade();
}

void CZuletztGeoeffnet::Lade()
{
    // Cleared first, so that without a configuration the list stays empty.
    m_eintraege.clear();
    if (!m_konfig)
        return;
    std::vector<std::u16string> projekte;
    for (int i = 0; i < kGroesse; ++i) {
        CKVXString eintrag = m_konfig->GetString(kAbschnitt, schluessel(i), CKVXString());
        const CKVXString projekt = ProjektName(eintrag);
        // Duplicates are found by project name, not by path: "/p/Haus" and "Haus" both give
        // "Haus", so the later one is skipped. The entry kept is the text as written.
        if (projekt.m_str.empty() ||
            std::find(projekte.begin(), projekte.end(), projekt.m_str) != projekte.end())
            continue;
        projekte.push_back(projekt.m_str);
        m_eintraege.push_back(eintrag);
    }
}

CKVXString CZuletztGeoeffnet::ProjektName(const CKVXString& eintrag)
{
    CKVXString name = eintrag;
    // Only a leading "/" or a "\" anywhere causes the cut; "Haus/Alt" stays whole.
    if (!name.m_str.empty() && (name.m_str.front() == u'/' || name.m_str.find(u'\\') != std::u16string::npos))
        GetDateiNameOhnePfad(name);
    return name;
}

void CZuletztGeoeffnet::Add(const CKVXString& pfad, int gleicherEintrag)
{
    if (pfad.m_str.empty())
        return;
    // The entry at the index goes before erase_if, because erase_if's removals would shift the
    // index onto another entry.
    if (gleicherEintrag >= 0 && gleicherEintrag < static_cast<int>(m_eintraege.size()))
        m_eintraege.erase(m_eintraege.begin() + gleicherEintrag);
    std::erase_if(m_eintraege, [&pfad](const CKVXString& e) { return e.m_str == pfad.m_str; });
    m_eintraege.insert(m_eintraege.begin(), pfad);
    // For example, [A,B,C,D] plus E gives [E,A,B,C]; plus C instead gives [C,A,B,D], with nothing
    // dropped.
    if (m_eintraege.size() > static_cast<std::size_t>(kGroesse))
        m_eintraege.resize(kGroesse);
    Speichere();
}

void CZuletztGeoeffnet::Entferne(int index)
{
    // An index outside the list is ignored, and nothing is written.
    if (index < 0 || index >= static_cast<int>(m_eintraege.size()))
        return;
    m_eintraege.erase(m_eintraege.begin() + index);
    Speichere();
}

void CZuletztGeoeffnet::Speichere()
{
    if (!m_konfig)
        return;
    // Slots past the list are emptied, so that a removed entry never returns.
    // One write for the whole list: a failed one leaves the list on disk as
    // it was, never half old and half new.
    std::vector<std::pair<std::u16string, CKVXString>> werte;
    // All four keys are always written: with two entries, File3 and File4 go out empty.
    for (int i = 0; i < kGroesse; ++i)
        werte.emplace_back(schluessel(i), i < static_cast<int>(m_eintraege.size())
                                              ? m_eintraege[static_cast<std::size_t>(i)]
                                              : CKVXString());
    m_konfig->WriteStrings(kAbschnitt, werte);
}
