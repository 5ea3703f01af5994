// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DokumentUmgebung.h"

#include "ui/main_window.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <algorithm>

CDokumentUmgebung::CDokumentUmgebung(ui::MainWindow& hauptfenster) : m_hauptfenster(hauptfenster) {}

CDokumentUmgebung::~CDokumentUmgebung()
{
    // Windows still open go first: each refers to its document.
    QObject::disconnect(&m_kontext, nullptr, nullptr, nullptr);
    for (const auto& projekt : m_projekte)
        delete projekt->fenster();
    m_projekte.clear();
}

void CDokumentUmgebung::OeffneProjekt(const CKVXString& name)
{
    if (projektOeffnen)
        projektOeffnen(name);
    else
        OeffneFenster(name);
}

CProjektFenster* CDokumentUmgebung::OeffneFenster(const CKVXString& name)
{
    auto projekt = std::make_unique<CProjektFenster>(*this);
    if (!projekt->Oeffne(name, m_hauptfenster))
        return nullptr;
    CProjektFenster* zeiger = projekt.get();
    // The document outlives its window; it goes once the window's deletion
    // is over.
    QObject::connect(projekt->fenster(), &QObject::destroyed, &m_kontext, [this, zeiger] {
        QTimer::singleShot(0, &m_kontext, [this, zeiger] { Entferne(zeiger); });
    });
    m_projekte.push_back(std::move(projekt));
    return zeiger;
}

CProjektFenster* CDokumentUmgebung::FindeProjekt(const CKVXString& name) const
{
    for (const auto& projekt : m_projekte)
        if (projekt->fenster() && projekt->GetDocument().GetProjektName().m_str == name.m_str)
            return projekt.get();
    return nullptr;
}

CProjektFenster* CDokumentUmgebung::GetAktivesProjekt() const
{
    return CProjektFenster::Von(m_hauptfenster.activeDocument());
}

bool CDokumentUmgebung::SchliesseAlle()
{
    std::vector<QPointer<QMdiSubWindow>> fenster;
    for (const auto& projekt : m_projekte)
        if (projekt->fenster())
            fenster.emplace_back(projekt->fenster());
    for (auto it = fenster.rbegin(); it != fenster.rend(); ++it) {
        // The window's close asks its document to save; a refusal keeps it.
        // A window closed a moment ago waits for its deletion: it is not
        // asked again.
        if (*it && !(*it)->isHidden() && !(*it)->close())
            return false;
    }
    return true;
}

void CDokumentUmgebung::Verwirf(CProjektFenster& projekt)
{
    const auto it = std::find_if(m_projekte.begin(), m_projekte.end(),
                                 [&projekt](const auto& p) { return p.get() == &projekt; });
    if (it == m_projekte.end())
        return;
    std::unique_ptr<CProjektFenster> weg = std::move(*it);
    m_projekte.erase(it);
    if (QMdiSubWindow* fenster = weg->fenster()) {
        fenster->close();
        // The window goes now, not later: the removal that its end would
        // post must not meet another project at the same address.
        QObject::disconnect(fenster, &QObject::destroyed, &m_kontext, nullptr);
        delete fenster;
    }
}

void CDokumentUmgebung::Entferne(const CProjektFenster* projekt)
{
    std::erase_if(m_projekte, [projekt](const auto& p) { return p.get() == projekt; });
}

void CDokumentUmgebung::DatenGeaendert()
{
    for (const auto& projekt : m_projekte)
        projekt->GetDocument().ResetAuswertung();
}
