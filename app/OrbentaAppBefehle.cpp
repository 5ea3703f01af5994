// SPDX-License-Identifier: GPL-3.0-or-later
// The application's commands: projects opened by name or through the chooser,
// the recent projects, options, backup and deletion, help and manual, and the
// editors and dialogs that open through hooks.
#include "app/OrbentaAppBefehle.h"

#include "app/DokumentUmgebung.h"
#include "app/Hilfe.h"
#include "app/MainFrm.h"
#include "app/ProjektFenster.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "document/OrbentaDoc.h"
#include "engine/VDI4650.h"
#include "model/WQuelle2.h"
#include "pages/ProjektDlg.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "ui/dialog.h"
#include "ui/menu_resource.h"
#include "ui/wait_cursor.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include <exception>
#include <string>

namespace {

constexpr unsigned int kTitel = 4221;
constexpr unsigned int kStilInfo = platform::msg::IconInformation;

// The project kind of the name dialog.
constexpr unsigned int kArtProjekt = 7;
// Option: the next warning about outdated results is shown again.
constexpr std::uint16_t kOptionWarnungVeraltet = 1362;
// The value of a heat source that names the soil of its first layer.
constexpr TOrbentaDatenID kBoden1 = static_cast<TOrbentaDatenID>(304);

// The project that an entry of the recent list names: the list keeps names
// as they are ("/" may stand inside a name made before it was refused); only
// a path as earlier editions wrote it, one that begins with "/" or holds the
// "\" that no name can hold, is cut to its last part.
CKVXString nameOhnePfad(const CKVXString& pfad)
{
    CKVXString name = pfad;
    if (!name.m_str.empty() && (name.m_str.front() == u'/' || name.m_str.find(u'\\') != std::u16string::npos))
        GetDateiNameOhnePfad(name);
    return name;
}

} // namespace

// ------------------------------------------------------------ the state

COrbentaApp::CBefehle& COrbentaApp::GetBefehle()
{
    if (!m_befehle) {
        m_befehle = std::make_shared<CBefehle>();
        m_befehle->zuletzt = std::make_unique<CZuletztGeoeffnet>(&m_konfig);
        m_befehle->oeffneMitDesktop = OeffneMitXdgOpen;
        m_befehle->dokumentOrdner = m_ordner.programm;
        // As a posted quit: the event loop ends once the dialog has gone.
        m_befehle->beenden = [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); };
    }
    return *m_befehle;
}

void COrbentaApp::SetzeFenster(CMainFrame* frame, CDokumentUmgebung* umgebung)
{
    CBefehle& befehle = GetBefehle();
    befehle.frame = frame;
    befehle.umgebung = umgebung;
    // The recent projects as the configuration file holds them now.
    befehle.zuletzt->Lade();
}

std::vector<CKVXString> COrbentaApp::GetZuletztGeoeffnet()
{
    return GetBefehle().zuletzt->GetEintraege();
}

// ------------------------------------------------------------ the active project

IProjektDokument& COrbentaApp::GetAktuellesDokument(bool silent)
{
    if (m_befehle && m_befehle->umgebung)
        if (CProjektFenster* projekt = m_befehle->umgebung->GetAktivesProjekt())
            return projekt->GetDocument();
    if (!silent)
        MsgBoxTextID(3091, kTitel, platform::msg::IconExclamation);
    platform::throwUserException();
}

bool COrbentaApp::IstProjektOffen() const
{
    return m_befehle && m_befehle->umgebung && m_befehle->umgebung->GetAktivesProjekt() != nullptr;
}

CKVXString COrbentaApp::GetAktuellerProjektName()
{
    try {
        return GetAktuellesDokument(false).GetProjektName();
    } catch (const platform::UserException&) {
        return CKVXString();
    }
}

// ------------------------------------------------------------ opening projects

COrbentaDoc* COrbentaApp::AktiviereOffenesProjekt(const CKVXString& name)
{
    CBefehle& befehle = GetBefehle();
    if (!befehle.umgebung)
        return nullptr;
    CProjektFenster* projekt = befehle.umgebung->FindeProjekt(nameOhnePfad(name));
    if (!projekt)
        return nullptr;
    if (QMdiSubWindow* fenster = projekt->fenster()) {
        if (fenster->isMinimized())
            fenster->showNormal();
        if (befehle.frame)
            befehle.frame->mdiArea()->setActiveSubWindow(fenster);
    }
    return &projekt->GetDocument();
}

// The project template's open: a new window for the project; the opened
// project goes to the recent projects.
static COrbentaDoc* oeffneFenster(COrbentaApp& app, COrbentaApp::CBefehle& befehle, const CKVXString& name)
{
    if (!befehle.umgebung)
        return nullptr;
    CProjektFenster* projekt = befehle.umgebung->OeffneFenster(name);
    if (!projekt)
        return nullptr;
    app.AddToRecentFileList(name);
    return &projekt->GetDocument();
}

COrbentaDoc* COrbentaApp::OeffneProjekt(const CKVXString& name, int befehl)
{
    CBefehle& befehle = GetBefehle();
    COrbentaDoc* dokument = nullptr;
    {
        ui::WaitCursor warten;
        dokument = oeffneFenster(*this, befehle, name);
    }
    if (dokument && befehl != 0 && befehle.frame) {
        // The command runs once the window is shown, as a posted command.
        CMainFrame* frame = befehle.frame;
        QTimer::singleShot(0, frame, [frame, befehl] { frame->executeCommand(befehl); });
    }
    return dokument;
}

COrbentaDoc* COrbentaApp::OpenDocumentFile(const CKVXString& pfad)
{
    CBefehle& befehle = GetBefehle();
    try {
        ui::WaitCursor warten;
        if (!PruefeDatenbank(false))
            ThrowFehler(4298, nullptr);
        const CKVXString name = nameOhnePfad(pfad);
        if (name.m_str.empty())
            ThrowFehler(0, u"COrbentaApp::OpenDocumentFile");
        CKVXStringArray projekte;
        CKVXdatenProvider::get().getListe(projekte, static_cast<TOrbentaListID>(0), 1, nullptr, 1);
        bool gefunden = false;
        for (int i = 0; i < projekte.GetSize() && !gefunden; ++i)
            gefunden = projekte.GetAt(i).m_str == name.m_str;
        if (!gefunden) {
            CKVXString text;
            text.Format(3275u, name, GetDatenDatei());
            ThrowFehlerText(text, nullptr, kTitel);
        }
        if (COrbentaDoc* offen = AktiviereOffenesProjekt(name))
            return offen;
        COrbentaDoc* dokument = oeffneFenster(*this, befehle, name);
        if (!dokument)
            ThrowFehler(3584, name.m_str.c_str());
        return dokument;
    } catch (const platform::UserException&) {
        return nullptr;
    } catch (const std::exception& fehler) {
        ZeigeFehlerText(CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))),
                        u"COrbentaApp::OpenDocumentFile", kTitel);
        return nullptr;
    }
}

void COrbentaApp::AddToRecentFileList(const CKVXString& pfad)
{
    try {
        CBefehle& befehle = GetBefehle();
        const CKVXString name = nameOhnePfad(pfad);
        // A project already in the list keeps its place.
        for (const CKVXString& eintrag : befehle.zuletzt->GetEintraege())
            if (nameOhnePfad(eintrag).m_str == name.m_str)
                return;
        befehle.zuletzt->Add(pfad);
    } catch (const std::exception&) {
        // The list is a convenience: a failure never stops an open.
    }
}

void COrbentaApp::OeffneZuletztGeoeffnet(int index)
{
    CBefehle& befehle = GetBefehle();
    const std::vector<CKVXString> eintraege = befehle.zuletzt->GetEintraege();
    if (index < 0 || index >= static_cast<int>(eintraege.size()))
        return;
    // An entry whose project cannot be opened (deleted since) leaves the list.
    if (!OpenDocumentFile(eintraege[static_cast<std::size_t>(index)]))
        befehle.zuletzt->Entferne(index);
}

void COrbentaApp::OnFileNew()
{
    CKVXString name;
    if (AddNeuesObjekt(kArtProjekt, name))
        OeffneProjekt(name, CBefehle::kDimensionieren);
}

void COrbentaApp::OnFileOpen()
{
    CBefehle& befehle = GetBefehle();
    try {
        {
            ui::WaitCursor warten;
            CKVXStringArray projekte;
            CKVXdatenProvider::get().getListe(projekte, static_cast<TOrbentaListID>(0), 1, nullptr, 1);
            if (projekte.GetSize() == 0) {
                MsgBoxTextID(3278, kTitel, kStilInfo);
                return;
            }
        }
        CProjektDlg dialog(befehle.frame);
        dialog.helpHandler = [this](std::u16string_view thema) { ZeigeHilfeThema(CKVXString(thema), 0, 0); };
        if (dialog.exec() != ui::kEndOk)
            return;
        const CKVXString name = dialog.m_strProjekt;
        if (name.m_str.empty())
            return;
        if (AktiviereOffenesProjekt(name))
            return;
        ui::WaitCursor warten;
        oeffneFenster(*this, befehle, name);
    } catch (const platform::UserException&) {
        // The message has been shown.
    } catch (const std::exception& fehler) {
        ZeigeFehlerText(CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))),
                        u"COrbentaApp::OnFileOpen", kTitel);
    }
}

// ------------------------------------------------------------ options, backup, deletion

void COrbentaApp::ZeigeOptionen(int startSeite)
{
    CBefehle& befehle = GetBefehle();
    if (!befehle.optionen)
        return;
    // Whatever the user then does, the open evaluations are outdated and the
    // warnings of this run come again.
    if (befehle.umgebung)
        befehle.umgebung->DatenGeaendert();
    m_optionen.ResetWarnungen();
    m_optionen.SetLongWert(kOptionWarnungVeraltet, 1);
    if (befehle.optionen(startSeite, befehle.frame))
        m_optionen.SaveOptions();
}

void COrbentaApp::OnOptionen()
{
    ZeigeOptionen(0);
}

void COrbentaApp::OnDatenSichern()
{
    CBefehle& befehle = GetBefehle();
    if (IstProjektOffen()) {
        MsgBoxTextID(3378, kTitel, kStilInfo);
        return;
    }
    if (befehle.pruefeStammdatenSheet && befehle.pruefeStammdatenSheet(true)) {
        MsgBoxTextID(3581, kTitel, kStilInfo);
        return;
    }
    if (!befehle.datensicherung)
        return;
    // After a restore the program ends: everything it holds is out of date.
    if (befehle.datensicherung(nullptr, 0) == CBefehle::kZurueckgespielt && befehle.beenden)
        befehle.beenden();
}

void COrbentaApp::OnKomponentenLoeschen()
{
    CBefehle& befehle = GetBefehle();
    if (IstProjektOffen()) {
        MsgBoxTextID(3378, kTitel, kStilInfo);
        return;
    }
    if (befehle.komponentenLoeschen)
        befehle.komponentenLoeschen(nullptr);
}

// ------------------------------------------------------------ dialogs of their own

void COrbentaApp::OnAppAbout()
{
    CBefehle& befehle = GetBefehle();
    try {
        if (befehle.info)
            befehle.info(0, befehle.frame);
    } catch (const platform::UserException&) {
    } catch (const std::exception&) {
        ZeigeFehler(3111, nullptr);
    }
}

void COrbentaApp::OnVDI4650()
{
    CBefehle& befehle = GetBefehle();
    // Without a project: table values only, inputs inside the table's range,
    // no intermediate heat exchanger.
    VDI4650::SetBerechnungsModus(false, false);
    VDI4650::SetMitZwischenWT(false);
    if (befehle.vdi4650)
        befehle.vdi4650(0, nullptr, befehle.frame);
}

void COrbentaApp::OnBenutzerInfos()
{
    CBefehle& befehle = GetBefehle();
    if (befehle.benutzerInfos)
        befehle.benutzerInfos(nullptr);
}

void COrbentaApp::OnBodenarten()
{
    CBefehle& befehle = GetBefehle();
    CKVXString bodenart;
    if (befehle.umgebung)
        if (CProjektFenster* projekt = befehle.umgebung->GetAktivesProjekt())
            if (CWQuelle2* quelle = projekt->GetDocument().GetWQuelle(true))
                bodenart = quelle->get(kBoden1, true).GetStringVal();
    if (befehle.bodenarten)
        befehle.bodenarten(bodenart, nullptr);
}

void COrbentaApp::OnBodentemperaturen()
{
    CBefehle& befehle = GetBefehle();
    if (befehle.orte)
        befehle.orte(2, befehle.frame);
}

void COrbentaApp::OnKlimaorte()
{
    CBefehle& befehle = GetBefehle();
    if (befehle.orte)
        befehle.orte(1, befehle.frame);
}

void COrbentaApp::OnWetterdaten()
{
    CBefehle& befehle = GetBefehle();
    if (befehle.wetterdaten)
        befehle.wetterdaten(nullptr);
}

// ------------------------------------------------------------ manual and help

void COrbentaApp::OnHandbuch()
{
    CBefehle& befehle = GetBefehle();
    ZeigeHandbuch(befehle.dokumentOrdner, befehle.oeffneMitDesktop);
}

// The help file's pages in the program folder, shown by the desktop's browser
// at the topic's page (app/Hilfe.h); the index command opens the start page
// at its index.
void COrbentaApp::ZeigeHilfeThema(const CKVXString& thema, unsigned int befehl, unsigned long daten)
{
    static_cast<void>(daten);
    CBefehle& befehle = GetBefehle();
    ZeigeHilfe(befehle.dokumentOrdner, thema.m_str, befehl, befehle.oeffneMitDesktop);
}

void COrbentaApp::WinHelp()
{
    ZeigeHilfeThema(CKVXString(u"inhalt"), kHilfeIndex, 0);
}

// ------------------------------------------------------------ the command target

bool COrbentaAppBefehle::handles(int commandId) const
{
    using B = COrbentaApp::CBefehle;
    COrbentaApp::CBefehle& befehle = m_app.GetBefehle();
    switch (commandId) {
    case B::kDateiNeu:
    case B::kDateiOeffnen:
    case B::kHilfeSuchen:
    case B::kHilfe:
    case B::kHandbuch:
        return true;
    case B::kOptionen:
        return static_cast<bool>(befehle.optionen);
    case B::kDatenSichern:
        return static_cast<bool>(befehle.datensicherung);
    case B::kKomponentenLoeschen:
        return static_cast<bool>(befehle.komponentenLoeschen);
    case B::kVDI4650:
        return static_cast<bool>(befehle.vdi4650);
    case B::kInfo:
        return static_cast<bool>(befehle.info);
    case B::kBenutzerInfos:
        return static_cast<bool>(befehle.benutzerInfos);
    case B::kBodenarten:
        return static_cast<bool>(befehle.bodenarten);
    case B::kBodentemperaturen:
    case B::kKlimaorte:
        return static_cast<bool>(befehle.orte);
    case B::kWetterdaten:
        return static_cast<bool>(befehle.wetterdaten);
    default:
        break;
    }
    if (commandId >= B::kZuletzt1 && commandId <= B::kZuletzt4)
        return commandId - B::kZuletzt1 < static_cast<int>(befehle.zuletzt->GetEintraege().size());
    return false;
}

void COrbentaAppBefehle::execute(int commandId)
{
    using B = COrbentaApp::CBefehle;
    switch (commandId) {
    case B::kDateiNeu:
        m_app.OnFileNew();
        return;
    case B::kDateiOeffnen:
        m_app.OnFileOpen();
        return;
    case B::kOptionen:
        m_app.OnOptionen();
        return;
    case B::kDatenSichern:
        m_app.OnDatenSichern();
        return;
    case B::kKomponentenLoeschen:
        m_app.OnKomponentenLoeschen();
        return;
    case B::kHilfeSuchen:
    case B::kHilfe:
        m_app.WinHelp();
        return;
    case B::kHandbuch:
        m_app.OnHandbuch();
        return;
    case B::kVDI4650:
        m_app.OnVDI4650();
        return;
    case B::kInfo:
        m_app.OnAppAbout();
        return;
    case B::kBenutzerInfos:
        m_app.OnBenutzerInfos();
        return;
    case B::kBodenarten:
        m_app.OnBodenarten();
        return;
    case B::kBodentemperaturen:
        m_app.OnBodentemperaturen();
        return;
    case B::kKlimaorte:
        m_app.OnKlimaorte();
        return;
    case B::kWetterdaten:
        m_app.OnWetterdaten();
        return;
    default:
        break;
    }
    if (commandId >= B::kZuletzt1 && commandId <= B::kZuletzt4)
        m_app.OeffneZuletztGeoeffnet(commandId - B::kZuletzt1);
}

bool COrbentaAppBefehle::updateState(int commandId, ui::CommandState& state)
{
    if (!handles(commandId))
        return false;
    state.enabled = true;
    state.checked = false;
    return true;
}

// ------------------------------------------------------------ the File menu's recent projects

namespace {

const char* const kZuletztEintrag = "muldrexZuletzt";

void zeigeZuletzt(CMainFrame& frame, COrbentaApp& app, QMenu* menu, QAction* erster, const QString& grundText)
{
    using B = COrbentaApp::CBefehle;
    for (QAction* action : menu->actions())
        if (action->property(kZuletztEintrag).toBool())
            delete action;
    const std::vector<CKVXString> eintraege = app.GetZuletztGeoeffnet();
    erster->setText(grundText);
    const QList<QAction*> aktionen = menu->actions();
    const qsizetype stelle = aktionen.indexOf(erster);
    QAction* danach = stelle + 1 < aktionen.size() ? aktionen[stelle + 1] : nullptr;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString::fromStdU16String(nameOhnePfad(eintraege[i]).m_str));
        if (i == 0) {
            erster->setText(text);
            continue;
        }
        auto* action = new QAction(text, menu);
        const int befehl = B::kZuletzt1 + static_cast<int>(i);
        ui::setCommandId(action, befehl);
        action->setProperty(kZuletztEintrag, true);
        QObject::connect(action, &QAction::triggered, &frame,
                         [&frame, befehl] { frame.executeCommand(befehl); });
        menu->insertAction(danach, action);
    }
    frame.router().updateMenu(menu);
}

} // namespace

void VerbindeZuletztMenu(CMainFrame& frame, COrbentaApp& app)
{
    for (QMenu* menu : frame.findChildren<QMenu*>()) {
        QAction* erster = nullptr;
        for (QAction* action : menu->actions())
            if (ui::commandIdOf(action) == COrbentaApp::CBefehle::kZuletzt1)
                erster = action;
        if (!erster)
            continue;
        const QString grundText = erster->text();
        QObject::connect(menu, &QMenu::aboutToShow, erster, [&frame, &app, menu, erster, grundText] {
            zeigeZuletzt(frame, app, menu, erster, grundText);
        });
    }
}
