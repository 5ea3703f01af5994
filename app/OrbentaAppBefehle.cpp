// SPDX-License-Identifier: GPL-3.0-or-later
// The application's commands: projects opened by name or through the chooser,
// the recent projects, help and manual.
#include "app/OrbentaAppBefehle.h"

#include "app/DokumentUmgebung.h"
#include "app/Hilfe.h"
#include "app/MainFrm.h"
#include "app/ProjektFenster.h"
#include "app/ReportUmgebung.h"
#include "core/Befehle.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/ReservierteNamen.h"
#include "document/DokumentReport.h"
#include "document/OrbentaDoc.h"
#include "pages/ProjektDlg.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "ui/dialog.h"
#include "ui/menu_resource.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned int kStilInfo = platform::msg::IconInformation;

// The project kind of the name dialog.
constexpr unsigned int kArtProjekt = 7;

// What a File-New whose change was taken back filled in the data provider:
// the project and the components its completion named after it. Their cached
// values would otherwise outlive the store's, and a new project of that name
// would take them for stored ones and store nothing.
void VergissNeuesProjekt(const CKVXString& projekt)
{
    const CKVXString quelle = projekt + kstrSuffixWQ;
    for (const CKVXString& name :
         {projekt, projekt + kstrSuffixHaus, quelle, quelle + kstrTeilQuelle1, quelle + kstrTeilQuelle2,
          projekt + kstrSuffixSolar, projekt + kstrSuffixPVA})
        CKVXdatenProvider::vergiss(name);
}

// The position of the project's entry among the recent projects, however
// its path was written; -1 when it has none.
int ZuletztGeoeffnetStelle(const COrbentaApp::CBefehle& befehle, const CKVXString& projekt)
{
    const std::vector<CKVXString>& eintraege = befehle.zuletzt->GetEintraege();
    for (std::size_t i = 0; i < eintraege.size(); ++i)
        if (CZuletztGeoeffnet::ProjektName(eintraege[i]).m_str == projekt.m_str)
            return static_cast<int>(i);
    return -1;
}

// Takes the project off the recent projects.
void VergissZuletztGeoeffnet(COrbentaApp::CBefehle& befehle, const CKVXString& projekt)
{
    const int stelle = ZuletztGeoeffnetStelle(befehle, projekt);
    if (stelle >= 0)
        befehle.zuletzt->Entferne(stelle);
}

} // namespace

// ------------------------------------------------------------ the state

COrbentaApp::CBefehle& COrbentaApp::GetBefehle()
{
    if (!m_befehle) {
        m_befehle = std::make_shared<CBefehle>();
        m_befehle->zuletzt = std::make_unique<CZuletztGeoeffnet>(&m_konfig);
        m_befehle->oeffneMitDesktop = OeffneMitDesktop;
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
    // The active project answers the report plug-in's requests itself.
    if (frame && umgebung) {
        umgebung->report = std::make_unique<CReportUmgebung>(*this, frame);
        frame->dokumentReportAntwort = [](COrbentaDoc& dokument, platform::MessageWParam w,
                                          platform::MessageLParam l) {
            dokument.GetReport().GetReportDaten(static_cast<unsigned int>(w), static_cast<unsigned int>(l));
        };
    }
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
        MsgBoxTextID(3091, kProgrammName, platform::msg::IconExclamation);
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
    CProjektFenster* projekt = befehle.umgebung->FindeProjekt(CZuletztGeoeffnet::ProjektName(name));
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

// A project that holds, or names, a record under one of the data file's own
// names would write it into that section: it opens only once the user renamed
// those records (BenenneReservierteNamenUm), and under its new name, which
// takes the old one's place in the recent projects. False when it may not
// open; the questions said why.
static bool benenneReservierteNamenUm(COrbentaApp::CBefehle& befehle, CKVXString& name)
{
    const CKVXString alt = name;
    if (!BenenneReservierteNamenUm(name))
        return false;
    if (name.m_str != alt.m_str)
        VergissZuletztGeoeffnet(befehle, CZuletztGeoeffnet::ProjektName(alt));
    return true;
}

// The project template's open: a new window for the project; the opened
// project goes to the recent projects.
static COrbentaDoc* oeffneFenster(COrbentaApp& app, COrbentaApp::CBefehle& befehle, const CKVXString& name)
{
    if (!befehle.umgebung)
        return nullptr;
    CKVXString projektName = name;
    if (!benenneReservierteNamenUm(befehle, projektName))
        return nullptr;
    CProjektFenster* projekt = befehle.umgebung->OeffneFenster(projektName);
    if (!projekt)
        return nullptr;
    app.AddToRecentFileList(projektName);
    return &projekt->GetDocument();
}

// The command runs once the window is shown, as a posted command.
static void posteBefehl(COrbentaApp::CBefehle& befehle, int befehl)
{
    if (befehl == 0 || !befehle.frame)
        return;
    CMainFrame* frame = befehle.frame;
    QTimer::singleShot(0, frame, [frame, befehl] { frame->executeCommand(befehl); });
}

COrbentaDoc* COrbentaApp::OeffneProjekt(const CKVXString& name, int befehl)
{
    CBefehle& befehle = GetBefehle();
    COrbentaDoc* dokument = nullptr;
    {
        ui::WaitCursor warten;
        dokument = oeffneFenster(*this, befehle, name);
    }
    if (dokument)
        posteBefehl(befehle, befehl);
    return dokument;
}

COrbentaDoc* COrbentaApp::OpenDocumentFile(const CKVXString& pfad)
{
    CBefehle& befehle = GetBefehle();
    try {
        ui::WaitCursor warten;
        if (!PruefeDatenbank(false))
            ThrowFehler(4298, nullptr);
        const CKVXString name = CZuletztGeoeffnet::ProjektName(pfad);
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
            ThrowFehlerText(text, nullptr, kProgrammName);
        }
        if (COrbentaDoc* offen = AktiviereOffenesProjekt(name))
            return offen;
        // A project that is not renamed as asked does not open; the
        // questions said so.
        CKVXString oeffnen = name;
        if (!benenneReservierteNamenUm(befehle, oeffnen))
            return nullptr;
        COrbentaDoc* dokument = oeffneFenster(*this, befehle, oeffnen);
        if (!dokument)
            ThrowFehler(3584, oeffnen.m_str.c_str());
        return dokument;
    } catch (const platform::UserException&) {
        return nullptr;
    } catch (const std::exception& fehler) {
        ZeigeFehlerText(CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))),
                        u"COrbentaApp::OpenDocumentFile", kProgrammName);
        return nullptr;
    }
}

void COrbentaApp::AddToRecentFileList(const CKVXString& pfad)
{
    try {
        CBefehle& befehle = GetBefehle();
        const CKVXString name = CZuletztGeoeffnet::ProjektName(pfad);
        // The list holds the four projects opened last, newest first: the
        // project goes to the front, and its entry, however its path was
        // written, gives way to it, so that no project stands twice.
        const int gleicher = ZuletztGeoeffnetStelle(befehle, name);
        if (gleicher == 0)
            return;
        befehle.zuletzt->Add(pfad, gleicher);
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
    CBefehle& befehle = GetBefehle();
    CKVXString name;
    COrbentaDoc* dokument = nullptr;
    bool benannt = false;
    try {
        // Naming the project and opening it, which completes it with its
        // house, heat source and plants, are one write of the data file: a
        // program ended half-way leaves the file without the project, never
        // with half of it. The change is kept only once the project is open:
        // a cancelled name, or an open that failed (it said why), leaves the
        // store as it was, and no project is listed without its window.
        CTransaktion aenderung;
        if (!AddNeuesObjekt(kArtProjekt, name))
            return;
        benannt = true;
        dokument = OeffneProjekt(name, 0);
        if (!dokument) {
            aenderung.Rollback();
            VergissNeuesProjekt(name);
            return;
        }
        try {
            aenderung.Commit();
        } catch (const platform::UserException&) {
            // The write failed (the store said why) and the store is back as
            // it was: the window of a project the data file does not hold
            // goes, and so does all the program keeps of it, so that the same
            // name makes the whole project once it can be written.
            if (befehle.umgebung)
                if (CProjektFenster* projekt = befehle.umgebung->FindeProjekt(name))
                    befehle.umgebung->Verwirf(*projekt);
            VergissNeuesProjekt(name);
            VergissZuletztGeoeffnet(befehle, name);
            return;
        }
    } catch (...) {
        if (benannt && !dokument)
            VergissNeuesProjekt(name);
        throw;
    }
    // The new project starts in the dimensioning wizard.
    posteBefehl(befehle, BefehlsId(EBefehl::Dimensionieren));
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
                MsgBoxTextID(3278, kProgrammName, kStilInfo);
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
                        u"COrbentaApp::OnFileOpen", kProgrammName);
    }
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

// ------------------------------------------------------------ the File menu's recent projects

namespace {

const char* const kZuletztEintrag = "muldrexZuletzt";

void zeigeZuletzt(CMainFrame& frame, COrbentaApp& app, QMenu* menu, QAction* erster, const QString& grundText)
{
    for (QAction* action : menu->actions())
        if (action->property(kZuletztEintrag).toBool())
            delete action;
    const std::vector<CKVXString> eintraege = app.GetZuletztGeoeffnet();
    erster->setText(grundText);
    const QList<QAction*> aktionen = menu->actions();
    const qsizetype stelle = aktionen.indexOf(erster);
    QAction* danach = stelle + 1 < aktionen.size() ? aktionen[stelle + 1] : nullptr;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        // An "&" of the name is shown as typed, not taken for the mnemonic.
        QString name = ui::qtext(CZuletztGeoeffnet::ProjektName(eintraege[i]));
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(name);
        if (i == 0) {
            erster->setText(text);
            continue;
        }
        auto* action = new QAction(text, menu);
        const int befehl = BefehlsId(EBefehl::Zuletzt1) + static_cast<int>(i);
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
            if (ui::commandIdOf(action) == BefehlsId(EBefehl::Zuletzt1))
                erster = action;
        if (!erster)
            continue;
        const QString grundText = erster->text();
        QObject::connect(menu, &QMenu::aboutToShow, erster, [&frame, &app, menu, erster, grundText] {
            zeigeZuletzt(frame, app, menu, erster, grundText);
        });
    }
}
