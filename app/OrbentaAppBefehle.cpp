// SPDX-License-Identifier: GPL-3.0-or-later
// The application's commands: projects opened by name or through the chooser,
// the recent projects, help and manual.
#include "app/OrbentaAppBefehle.h"

#include "app/DokumentUmgebung.h"
#include "app/MainFrm.h"
#include "app/ProjektFenster.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "document/OrbentaDoc.h"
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

#include <cstdlib>
#include <exception>
#include <string>
#include <system_error>

namespace {

constexpr unsigned int kTitel = 4221;
constexpr unsigned int kStilInfo = platform::msg::IconInformation;

// The project kind of the name dialog.
constexpr unsigned int kArtProjekt = 7;

std::filesystem::path pfadVon(const CKVXString& text)
{
    return std::filesystem::path(text.m_str);
}

CKVXString textVon(const std::filesystem::path& pfad)
{
    return CKVXString(std::u16string_view(pfad.u16string()));
}

CKVXString nameOhnePfad(const CKVXString& pfad)
{
    CKVXString name = pfad;
    GetDateiNameOhnePfad(name);
    return name;
}

// The text of a failed start of the desktop's program: the cause as far as it
// is known, with the path.
void zeigeStartFehler(unsigned int textId, const std::filesystem::path& pfad)
{
    CKVXString text;
    text.Format(textId, textVon(pfad));
    ZeigeFehlerText(text, nullptr, kTitel);
}

} // namespace

platform::StartResult OeffneMitXdgOpen(const std::filesystem::path& datei)
{
    const char* suchPfad = std::getenv("PATH");
    std::string rest = suchPfad ? suchPfad : "/usr/bin:/bin";
    std::size_t anfang = 0;
    while (anfang <= rest.size()) {
        const std::size_t ende = rest.find(':', anfang);
        const std::string ordner =
            rest.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
        if (!ordner.empty() && ordner.front() == '/') {
            const std::filesystem::path programm = std::filesystem::path(ordner) / "xdg-open";
            std::error_code fehler;
            if (std::filesystem::is_regular_file(programm, fehler))
                return platform::startProgram(programm, {datei.string()});
        }
        if (ende == std::string::npos)
            break;
        anfang = ende + 1;
    }
    return platform::StartResult::Failed;
}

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
        OeffneProjekt(name, 0);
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

// ------------------------------------------------------------ manual and help

void COrbentaApp::OnHandbuch()
{
    CBefehle& befehle = GetBefehle();
    const CKVXString name(5688, nullptr);
    if (name.m_str.empty())
        return;
    const std::filesystem::path ordner = befehle.dokumentOrdner;
    const std::filesystem::path pfad = ordner / pfadVon(name);
    try {
        std::error_code fehler;
        // The causes the desktop would give, found before it is asked.
        if (!std::filesystem::is_directory(ordner, fehler)) {
            zeigeStartFehler(3160, pfad);
            return;
        }
        if (!std::filesystem::exists(pfad, fehler)) {
            zeigeStartFehler(3159, pfad);
            return;
        }
        const platform::StartResult ergebnis =
            befehle.oeffneMitDesktop ? befehle.oeffneMitDesktop(pfad) : platform::StartResult::Failed;
        switch (ergebnis) {
        case platform::StartResult::Started:
            break;
        case platform::StartResult::NotFound:
            zeigeStartFehler(3159, pfad);
            break;
        case platform::StartResult::NotExecutable:
            zeigeStartFehler(3158, pfad);
            break;
        case platform::StartResult::Failed:
            zeigeStartFehler(3161, pfad);
            break;
        }
    } catch (const std::bad_alloc&) {
        zeigeStartFehler(3157, pfad);
    } catch (const std::exception&) {
        ZeigeFehler(3276, textVon(pfad).m_str.c_str());
    }
}

// The help file is the program's HTML help: a file that the desktop's
// viewer shows from its start page, or a folder of pages in which the topic's
// page "html/<topic>.htm" is opened.
void COrbentaApp::ZeigeHilfeThema(const CKVXString& thema, unsigned int befehl, unsigned long daten)
{
    static_cast<void>(befehl);
    static_cast<void>(daten);
    CBefehle& befehle = GetBefehle();
    try {
        const std::filesystem::path hilfe = befehle.dokumentOrdner / pfadVon(CKVXString(4247, nullptr));
        std::error_code fehler;
        std::filesystem::path ziel = hilfe;
        if (std::filesystem::is_directory(hilfe, fehler)) {
            const std::filesystem::path seite = hilfe / "html" / (pfadVon(thema).string() + ".htm");
            if (std::filesystem::exists(seite, fehler))
                ziel = seite;
        } else if (!std::filesystem::exists(hilfe, fehler)) {
            zeigeStartFehler(3159, hilfe);
            return;
        }
        const platform::StartResult ergebnis =
            befehle.oeffneMitDesktop ? befehle.oeffneMitDesktop(ziel) : platform::StartResult::Failed;
        if (ergebnis != platform::StartResult::Started)
            zeigeStartFehler(ergebnis == platform::StartResult::NotExecutable ? 3158u : 3161u, ziel);
    } catch (const std::exception&) {
        // Help never ends a command.
    }
}

void COrbentaApp::WinHelp()
{
    ZeigeHilfeThema(CKVXString(u"inhalt"), 2, 0);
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
