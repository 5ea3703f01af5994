// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProjektFenster.h"

#include "app/FensterRegister.h"
#include "app/OrbentaApp.h"
#include "app/ProgrammSymbole.h"
#include "core/Befehle.h"
#include "core/Fehler.h"
#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"
#include "pages/WQ1Page.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"

#include "results/OrbentaView1.h"
#include "ui/dialog_template.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_152.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <stdexcept>
#include <string>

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
    : CProjektFenster(umgebung, CFensterRegister::Programm())
{}

CProjektFenster::CProjektFenster(IDokumentUmgebung& umgebung, const CFensterRegister& fenster)
    : m_befehle(*this), m_register(fenster), m_doc(std::make_unique<COrbentaDoc>(*this, umgebung))
{}

CProjektFenster::~CProjektFenster()
{
    // The view goes before the document it shows, the pages after it; the
    // sheet forgets the document first, as a page that becomes active while
    // the others are removed asks it for the project's name.
    m_view.reset();
    if (m_sheet)
        m_sheet->SetDokument(nullptr);
    m_doc.reset();
    LoescheSheet();
}

bool CProjektFenster::Oeffne(const CKVXString& name, ui::MainWindow& hauptfenster)
{
    // The data sheet is a window over the main window.
    m_hauptfenster = hauptfenster.window();
    if (!m_doc->OnOpenDocument(name.m_str.c_str()))
        return false;
    m_view = std::make_unique<COrbentaView1>(*m_doc);
    VerbindeAnsicht(hauptfenster);
    if (!m_view->OnInitialUpdate() || m_view->widget() == nullptr)
        return false;
    // A library project cannot be changed: its notes are read-only, so that
    // nothing typed there has to be refused when the window closes.
    if (!m_doc->IstProjektAenderbar(false))
        ui::requireControl(m_view->widget(), vorlage152::kVorlage, vorlage152::Notiz)->setReadOnly(true);
    m_fenster = hauptfenster.addDocumentWindow(m_view->widget(), &m_befehle);
    m_fenster->setWindowTitle(ui::qtext(m_doc->GetProjektName()));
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

void CProjektFenster::MeldeProgrammfehler(const std::logic_error& fehler, const char16_t* ort)
{
    CKVXString text;
    text.Format(kTextFensterFehlt, CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))));
    ZeigeFehlerText(text, ort);
    platform::throwUserException();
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
        MeldeProgrammfehler(fehler, u"CProjektFenster::ZeigeFenster");
    }
}

// ------------------------------------------------------------ the data sheet

bool CProjektFenster::HatSeite(EDatenSeite seite) const
{
    return m_register.HatSeite(seite);
}

COBTDatenPage& CProjektFenster::VorhandeneSeite(EDatenSeite seite) const
{
    COBTDatenPage* page = this->seite(seite);
    if (!page)
        throw std::logic_error("the page of slot " + std::to_string(static_cast<std::size_t>(seite)) +
                               " is not there");
    return *page;
}

void CProjektFenster::SeiteAnlegen(EDatenSeite seite)
{
    try {
        const auto slot = static_cast<std::size_t>(seite);
        if (m_seiten.at(slot))
            throw std::logic_error("the page of slot " + std::to_string(slot) + " is there already");
        std::unique_ptr<COBTDatenPage> page = m_register.ErzeugeSeite(seite, false);
        if (!m_sheet) {
            m_sheet = std::make_unique<COBTDatenSheet>();
            m_sheet->SetDokument(m_doc.get());
        }
        // The sheet keeps its pages in the document's order, whatever the
        // order they come in.
        int index = 0;
        for (const EDatenSeite davor : kSheetReihenfolge) {
            if (davor == seite)
                break;
            if (m_seiten[static_cast<std::size_t>(davor)])
                ++index;
        }
        m_sheet->InsertDatenPage(page.get(), index);
        m_seiten[slot] = std::move(page);
    } catch (const std::logic_error& fehler) {
        MeldeProgrammfehler(fehler, u"CProjektFenster::SeiteAnlegen");
    }
}

void CProjektFenster::SeiteInitialisieren(EDatenSeite seite, const std::vector<CKVXString>& namen)
{
    try {
        m_register.InitialisiereSeite(seite, VorhandeneSeite(seite), namen);
    } catch (const std::logic_error& fehler) {
        MeldeProgrammfehler(fehler, u"CProjektFenster::SeiteInitialisieren");
    }
}

void CProjektFenster::SeiteEntfernen(EDatenSeite seite)
{
    try {
        COBTDatenPage& page = VorhandeneSeite(seite);
        // A page of the wizard is in the wizard's sheet.
        if (m_wizard)
            m_wizard->removePage(&page);
        if (m_sheet)
            m_sheet->removePage(&page);
        m_seiten[static_cast<std::size_t>(seite)].reset();
    } catch (const std::logic_error& fehler) {
        MeldeProgrammfehler(fehler, u"CProjektFenster::SeiteEntfernen");
    }
}

void CProjektFenster::AddBodenart(const CKVXString& name)
{
    // Both sources' medium pages have the soil lists. A page fills them from
    // the provider when its window is made: only a page already shown needs
    // the name.
    for (const EDatenSeite slot : {EDatenSeite::WQ1, EDatenSeite::WQ3})
        if (auto* page = dynamic_cast<CWQ1Page*>(seite(slot)))
            page->AddBodenart(name);
}

bool CProjektFenster::ErzeugeWizard(const CKVXString& titel)
{
    m_wizard = std::make_unique<COBTDatenSheet>(ui::qtext(titel), m_hauptfenster.data());
    m_wizard->setWizardMode();
    m_wizard->SetDokument(m_doc.get());
    return true;
}

void CProjektFenster::WizardSeiteAnlegen(EDatenSeite seite)
{
    try {
        const auto slot = static_cast<std::size_t>(seite);
        if (!m_register.HatSeite(seite))
            throw std::logic_error("no page is registered for slot " + std::to_string(slot));
        if (!m_wizard)
            throw std::logic_error("there is no wizard sheet for slot " + std::to_string(slot));
        if (m_seiten.at(slot))
            throw std::logic_error("the page of slot " + std::to_string(slot) + " is there already");
        std::unique_ptr<COBTDatenPage> page = m_register.ErzeugeSeite(seite, true);
        m_wizard->AddDatenPage(page.get());
        m_seiten[slot] = std::move(page);
    } catch (const std::logic_error& fehler) {
        MeldeProgrammfehler(fehler, u"CProjektFenster::WizardSeiteAnlegen");
    }
}

void CProjektFenster::Dimensioniere()
{
    m_doc->OnProjektDimensionieren();
    if (m_view)
        m_view->AktualisiereSchalter();
}

void CProjektFenster::LoescheWizard()
{
    m_wizard.reset();
}

bool CProjektFenster::StarteWizard()
{
    return m_wizard && m_wizard->exec() == ui::kEndWizardFinish;
}

void CProjektFenster::LoescheSheet()
{
    for (COBTDatenSheet* sheet : {m_sheet.get(), m_wizard.get()})
        if (sheet)
            for (auto& page : m_seiten)
                if (page)
                    sheet->removePage(page.get());
    m_wizard.reset();
    m_sheet.reset();
    for (auto& page : m_seiten)
        page.reset();
}

void CProjektFenster::HauptfensterNachVorn()
{
    if (m_hauptfenster) {
        m_hauptfenster->raise();
        m_hauptfenster->activateWindow();
    }
}

bool CProjektFenster::HatSheetFenster() const
{
    return m_sheet && m_sheet->widget() != nullptr;
}

bool CProjektFenster::ErzeugeSheetFenster()
{
    return m_sheet && m_sheet->ErzeugeVerborgen(m_hauptfenster);
}

void CProjektFenster::ZerstoereSheetFenster()
{
    if (m_sheet)
        m_sheet->ZerstoereFenster();
}

bool CProjektFenster::IstSheetSichtbar() const
{
    return HatSheetFenster() && m_sheet->widget()->isVisible();
}

bool CProjektFenster::IstWarteDlgSichtbar() const
{
    const COrbentaApp* app = GetOrbentaApp();
    return app && app->IstWarteDlgSichtbar();
}

void CProjektFenster::VersteckeSheet()
{
    if (HatSheetFenster())
        m_sheet->widget()->hide();
}

void CProjektFenster::ZeigeSheet(const EDatenSeite* aktiv)
{
    if (!m_sheet || !m_sheet->create())
        return;
    if (aktiv)
        m_sheet->setActivePage(&VorhandeneSeite(*aktiv));
}

bool CProjektFenster::IstAnderePageGeaendert(const EDatenSeite* ausser) const
{
    return m_sheet && m_sheet->IstAnderePageGeaendert(ausser ? seite(*ausser) : nullptr);
}

bool CProjektFenster::ClosePages()
{
    return !m_sheet || m_sheet->ClosePages();
}

void CProjektFenster::UpdatePageDaten(unsigned int hint)
{
    if (m_sheet)
        m_sheet->UpdatePageDaten(static_cast<int>(hint), nullptr);
}

void CProjektFenster::AktiviereErsteSeite()
{
    if (HatSheetFenster() && m_sheet->pageCount() > 0)
        m_sheet->setActivePage(0);
}

bool CProjektFenster::IstSeiteGeaendert(EDatenSeite seite) const
{
    COBTDatenPage* page = this->seite(seite);
    return page && page->IstGeaendert();
}

bool CProjektFenster::SpeichereSeite(EDatenSeite seite)
{
    try {
        COBTDatenPage& page = VorhandeneSeite(seite);
        return page.SaveModifiedData() != 0 && !page.IstGeaendert();
    } catch (const std::logic_error& fehler) {
        MeldeProgrammfehler(fehler, u"CProjektFenster::SpeichereSeite");
    }
}

bool CProjektFenster::SeiteKannBerechnen(EDatenSeite seite)
{
    COBTDatenPage* page = this->seite(seite);
    return !page || page->KannBerechnen() != 0;
}

CKVXVariant CProjektFenster::GetSeitenWert(EDatenSeite seite, unsigned int id)
{
    try {
        return VorhandeneSeite(seite).GetSeitenEingabe(id);
    } catch (const std::logic_error& fehler) {
        MeldeProgrammfehler(fehler, u"CProjektFenster::GetSeitenWert");
    }
}

void CProjektFenster::SendPageHinweis(int code)
{
    if (m_sheet)
        m_sheet->SendPageHinweis(code);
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
    m_view->buttonAvailable = [this](int id) {
        // Asked for this project, whichever window is active.
        ui::CommandState zustand;
        switch (id) {
        case vorlage152::StammTarif:
            return m_befehle.updateState(BefehlsId(EBefehl::StammTarife), zustand) && zustand.enabled;
        case vorlage152::StammWPumpe:
            return m_befehle.updateState(BefehlsId(EBefehl::StammWPumpen), zustand) && zustand.enabled;
        default:
            return m_befehle.updateState(id, zustand) && zustand.enabled;
        }
    };
}

bool CProjektFenster::eventFilter(QObject* watched, QEvent* event)
{
    // The event type first: while the window is being destroyed it still sends
    // events here, and comparing with the guarded pointer then casts an object
    // that is no longer a sub-window.
    if (event->type() == QEvent::Close && watched == m_fenster) {
        if (!m_doc->SaveModified()) {
            event->ignore();
            return true;
        }
        m_doc->OnCloseDocument();
    }
    return QObject::eventFilter(watched, event);
}
