// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DokumentUmgebung.h"

#include "pages/ProjektDlg.h"
#include "platform/ui/main_window.h"

#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>

CDokumentUmgebung::CDokumentUmgebung(platform::ui::MainWindow& hauptfenster) : m_hauptfenster(hauptfenster) {}

CDokumentUmgebung::~CDokumentUmgebung()
{
    // Windows still open go first: each refers to its document.
    QObject::disconnect(&m_kontext, nullptr, nullptr, nullptr);
    for (const auto& projekt : m_projekte)
        delete projekt->fenster();
    m_projekte.clear();
}

void CDokumentUmgebung::execute(int commandId)
{
    if (commandId == kDateiOeffnen)
        OnFileOpen();
}

void CDokumentUmgebung::OnFileOpen()
{
    CProjektDlg dialog(&m_hauptfenster);
    if (dialog.exec() != platform::ui::kEndOk)
        return;
    OeffneProjekt(dialog.m_strProjekt);
}

void CDokumentUmgebung::OeffneProjekt(const CKVXString& name)
{
    auto projekt = std::make_unique<CProjektFenster>(*this);
    if (!projekt->Oeffne(name, m_hauptfenster))
        return;
    const CProjektFenster* zeiger = projekt.get();
    // The document outlives its window; it goes once the window's deletion
    // is over.
    QObject::connect(projekt->fenster(), &QObject::destroyed, &m_kontext, [this, zeiger] {
        QTimer::singleShot(0, &m_kontext, [this, zeiger] { Entferne(zeiger); });
    });
    m_projekte.push_back(std::move(projekt));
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
