// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProjektFenster.h"

#include "app/OrbentaApp.h"
#include "app/ProgrammSymbole.h"
#include "app/StammdatenBefehle.h"

#include "results/OrbentaView1.h"
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QMdiArea>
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

bool CProjektFenster::Oeffne(const CKVXString& name, ui::MainWindow& hauptfenster)
{
    if (!m_doc->OnOpenDocument(name.m_str.c_str()))
        return false;
    m_view = std::make_unique<COrbentaView1>(*m_doc);
    VerbindeAnsicht(hauptfenster);
    if (!m_view->OnInitialUpdate() || m_view->widget() == nullptr)
        return false;
    m_fenster = hauptfenster.addDocumentWindow(m_view->widget(), this);
    m_fenster->setWindowTitle(QString::fromStdU16String(m_doc->GetProjektName().m_str));
    m_fenster->setWindowIcon(ProjektSymbol());
    m_fenster->installEventFilter(this);
    return true;
}

namespace {

// A command of the project menu and the document's handler. Only commands
// whose window is part of the program are listed: the document's handlers
// of the data pages (40007 to 40013, 32864), the result windows (40015,
// 40016, 40001, 40003, 40018, 32860), the wizard (40021) and the cost
// comparison (40022) join the table with their windows, so that no entry
// does nothing when chosen; until then nobody handles them and they stay
// disabled. The yearly evaluation runs now; its window shows it later.
struct DokumentBefehl
{
    int id;
    void (COrbentaDoc::*handler)();
};

constexpr DokumentBefehl kDokumentBefehle[] = {
    {CProjektFenster::kJahresErgebnisse, &COrbentaDoc::OnJahresErgebnisse},
};

// The commands the project window answers without its document's rule:
// always enabled while the project is open.
bool IstFensterBefehl(int id)
{
    return id == CProjektFenster::kProjektKopieren || id == CProjektFenster::kProjektAnsicht ||
           id == CProjektFenster::kProjektSchliessen;
}

const DokumentBefehl* FindeBefehl(int id)
{
    for (const DokumentBefehl& befehl : kDokumentBefehle)
        if (befehl.id == id)
            return &befehl;
    return nullptr;
}

} // namespace

bool CProjektFenster::handles(int commandId) const
{
    return IstFensterBefehl(commandId) || FindeBefehl(commandId) != nullptr;
}

void CProjektFenster::execute(int commandId)
{
    switch (commandId) {
    case kProjektKopieren:
        m_doc->OnProjektKopieren();
        return;
    case kProjektAnsicht:
        // The project has one view: its window comes to the front, restored.
        if (m_fenster) {
            m_fenster->showNormal();
            m_fenster->mdiArea()->setActiveSubWindow(m_fenster);
        }
        return;
    case kProjektSchliessen:
        // As closing the window: the document is asked to save first.
        if (m_fenster)
            m_fenster->close();
        return;
    default:
        if (const DokumentBefehl* befehl = FindeBefehl(commandId))
            ((*m_doc).*(befehl->handler))();
        return;
    }
}

bool CProjektFenster::updateState(int commandId, ui::CommandState& state)
{
    if (IstFensterBefehl(commandId)) {
        state.enabled = true;
        return true;
    }
    const DokumentBefehl* befehl = FindeBefehl(commandId);
    if (befehl == nullptr)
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

void CProjektFenster::VerbindeAnsicht(ui::MainWindow& hauptfenster)
{
    // The data buttons send the document's commands as the menu does; the
    // master-data buttons open the application's master data; each button is
    // enabled only while the command it leads to is.
    ui::MainWindow* fenster = &hauptfenster;
    m_view->commandHandler = [fenster](int befehl) { fenster->executeCommand(befehl); };
    m_view->stammTarifHandler = [] {
        if (COrbentaApp* app = GetOrbentaApp())
            app->StammTarifBearbeiten(1);
    };
    m_view->stammWPumpeHandler = [] {
        if (COrbentaApp* app = GetOrbentaApp())
            app->StammWPumpeBearbeiten(1);
    };
    m_view->helpHandler = [](std::u16string_view thema) {
        if (COrbentaApp* app = GetOrbentaApp())
            app->ZeigeHilfeThema(CKVXString(std::u16string(thema)), 0, 0);
    };
    m_view->buttonAvailable = [this, fenster](int id) {
        ui::CommandState zustand;
        switch (id) {
        case kStammTarifKnopf:
            return fenster->router().state(CStammdatenBefehle::kStammTarife).enabled;
        case kStammWPumpeKnopf:
            return fenster->router().state(CStammdatenBefehle::kStammWPumpen).enabled;
        default:
            // Asked of this project's document, whichever window is active.
            return updateState(id, zustand) && zustand.enabled;
        }
    };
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
