// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProjektFenster.h"

#include "app/ProgrammSymbole.h"

#include "platform/ui/main_window.h"
#include "results/OrbentaView1.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

CProjektFenster::CProjektFenster(IDokumentUmgebung& umgebung)
    : m_doc(std::make_unique<COrbentaDoc>(*this, umgebung))
{}

CProjektFenster::~CProjektFenster()
{
    // The view goes before the document it shows.
    m_view.reset();
    m_doc.reset();
}

bool CProjektFenster::Oeffne(const CKVXString& name, platform::ui::MainWindow& hauptfenster)
{
    if (!m_doc->OnOpenDocument(name.m_str.c_str()))
        return false;
    m_view = std::make_unique<COrbentaView1>(*m_doc);
    if (!m_view->OnInitialUpdate() || m_view->widget() == nullptr)
        return false;
    m_fenster = hauptfenster.addDocumentWindow(m_view->widget(), this);
    m_fenster->setWindowTitle(QString::fromStdU16String(m_doc->GetProjektName().m_str));
    m_fenster->setWindowIcon(ProjektSymbol());
    m_fenster->installEventFilter(this);
    return true;
}

bool CProjektFenster::handles(int commandId) const
{
    return commandId == kJahresErgebnisse;
}

void CProjektFenster::execute(int commandId)
{
    if (commandId == kJahresErgebnisse)
        m_doc->OnJahresErgebnisse();
}

bool CProjektFenster::updateState(int commandId, platform::ui::CommandState& state)
{
    if (!handles(commandId))
        return false;
    state.enabled = m_doc->IstBefehlAktiv(static_cast<unsigned int>(commandId), false);
    return true;
}

void CProjektFenster::UpdateAllViews(unsigned int hint)
{
    UpdateAllViews(hint, nullptr);
}

void CProjektFenster::UpdateAllViews(unsigned int hint, const CKVXStringArray* namen)
{
    if (m_view)
        m_view->OnUpdate(hint, namen);
}

bool CProjektFenster::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_fenster && event->type() == QEvent::Close) {
        if (!m_doc->SaveModified()) {
            event->ignore();
            return true;
        }
        m_doc->OnCloseDocument();
    }
    return QObject::eventFilter(watched, event);
}
