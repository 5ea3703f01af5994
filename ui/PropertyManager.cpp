// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PropertyManager.h"

#include "ui/dialog_template.h"

#include <QWidget>

// Controls in m_arrIDs hide only when m_nShow is kGruppeVerborgen, and those in m_arrGegenIDs only
// when it is kGruppeSichtbar, so any third value shows both lists; ids the page lacks are skipped.
void CPropertyGroup::Anwenden(QWidget* page) const
{
    for (const std::uint16_t id : m_arrIDs)
        if (QWidget* control = ui::findControl(page, id))
            control->setVisible(m_nShow != kGruppeVerborgen);
    for (const std::uint16_t id : m_arrGegenIDs)
        if (QWidget* control = ui::findControl(page, id))
            control->setVisible(m_nShow != kGruppeSichtbar);
}

CPropertyManager::~CPropertyManager()
{
    m_mapGruppen.clear();
}

void CPropertyManager::ApplyGroup(std::uint16_t key, QWidget* page) const
{
    const auto it = m_mapGruppen.find(key);
    // An unknown key or a null group leaves the page as it is.
    if (it != m_mapGruppen.end() && it->second)
        it->second->Anwenden(page);
}

void CPropertyManager::SetSichtbar(int flag)
{
    for (auto& [key, group] : m_mapGruppen)
        if (group)
            group->m_nShow = flag != 0 ? kGruppeSichtbar : kGruppeVerborgen;
}
