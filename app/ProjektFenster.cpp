// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProjektFenster.h"

#include "app/FensterRegister.h"
#include "app/OrbentaApp.h"
#include "app/ProgrammSymbole.h"
#include "app/StammdatenBefehle.h"
#include "core/Fehler.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"

#include "results/OrbentaView1.h"
#include "ui/dialog_template.h"
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <stdexcept>

namespace {

// "Program error: the window is not available (%s)."
constexpr unsigned int kTextFensterFehlt = 7566;

} // namespace

CProjektFenster::CBefehle::CBefehle(CProjektFenster& p)
    : CBefehlsZiel([&p]() -> std::optional<CBefehlsKontext> {
          COrbentaApp* app = GetOrbentaApp();
          if (!app)
              return std::nullopt;
          CBefehlsKontext kontext = AnwendungsKontext(*app);
          kontext.projekt = &p;
          return kontext;
      }),
      projekt(p)
{}

CProjektFenster* CProjektFenster::Von(ui::CommandTarget* ziel)
{
    auto* befehle = dynamic_cast<CBefehle*>(ziel);
    return befehle ? &befehle->projekt : nullptr;
}

CProjektFenster::CProjektFenster(IDokumentUmgebung& umgebung)
    : m_befehle(*this), m_doc(std::make_unique<COrbentaDoc>(*this, umgebung))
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
    // A library project cannot be changed: its notes are read-only, so that
    // nothing typed there has to be refused when the window closes.
    if (!m_doc->IstProjektAenderbar(false))
        if (auto* notiz = ui::findControl<QPlainTextEdit>(m_view->widget(), kNotizFeld))
            notiz->setReadOnly(true);
    m_fenster = hauptfenster.addDocumentWindow(m_view->widget(), &m_befehle);
    m_fenster->setWindowTitle(QString::fromStdU16String(m_doc->GetProjektName().m_str));
    m_fenster->setWindowIcon(ProjektSymbol());
    m_fenster->installEventFilter(this);
    return true;
}

void CProjektFenster::ZeigeVorn()
{
    if (m_fenster) {
        m_fenster->showNormal();
        m_fenster->mdiArea()->setActiveSubWindow(m_fenster);
    }
}

void CProjektFenster::Schliesse()
{
    if (m_fenster)
        m_fenster->close();
}

CKVXString CProjektFenster::ZeigeFenster(const CFensterAnzeige& anzeige)
{
    COrbentaApp* app = GetOrbentaApp();
    try {
        if (!app)
            throw std::logic_error("no application to show a window");
        CBefehlsKontext kontext = AnwendungsKontext(*app);
        kontext.projekt = this;
        return CFensterRegister::Programm().Zeige(anzeige, kontext);
    } catch (const std::logic_error& fehler) {
        CKVXString text;
        text.Format(kTextFensterFehlt, CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))));
        ZeigeFehlerText(text, u"CProjektFenster::ZeigeFenster");
        platform::throwUserException();
    }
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
    // The data buttons send their commands to the table for this project, as
    // the menu does; the master-data buttons open the application's master
    // data; each button is enabled only while the command it leads to is.
    ui::MainWindow* fenster = &hauptfenster;
    m_view->commandHandler = [this, fenster](int befehl) {
        m_befehle.execute(befehl);
        fenster->updateDialogBar();
    };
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
    m_view->buttonAvailable = [this](int id) {
        // Asked for this project, whichever window is active.
        ui::CommandState zustand;
        switch (id) {
        case kStammTarifKnopf:
            return m_befehle.updateState(CStammdatenBefehle::kStammTarife, zustand) && zustand.enabled;
        case kStammWPumpeKnopf:
            return m_befehle.updateState(CStammdatenBefehle::kStammWPumpen, zustand) && zustand.enabled;
        default:
            return m_befehle.updateState(id, zustand) && zustand.enabled;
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
