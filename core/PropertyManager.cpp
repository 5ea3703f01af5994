// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PropertyManager.h"

#include "platform/os/window.h"

void CPropertyGroup::Anwenden(platform::Window& page) const
{
    // A control the page lacks is no error: one group serves pages that share
    // only some of its controls.
    for (const std::uint16_t id : m_arrIDs)
        if (page.hasControl(id))
            page.showControl(id, m_nShow != kGruppeVerborgen);
    for (const std::uint16_t id : m_arrGegenIDs)
        if (page.hasControl(id))
            page.showControl(id, m_nShow != kGruppeSichtbar);
}

CPropertyManager::~CPropertyManager()
{
    m_mapGruppen.clear();
}

void CPropertyManager::ApplyGroup(std::uint16_t key, platform::Window& page) const
{
    const auto it = m_mapGruppen.find(key);
    if (it != m_mapGruppen.end() && it->second)
        it->second->Anwenden(page);
}

void CPropertyManager::SetSichtbar(int flag)
{
    for (auto& [key, group] : m_mapGruppen)
        if (group)
            group->m_nShow = flag != 0 ? kGruppeSichtbar : kGruppeVerborgen;
}
