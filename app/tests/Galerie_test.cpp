// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery: a picture of every window as the program shows it, with the
// shipped library and the text table, written into the folder that
// MULDREX_GALLERY_DIR names (scripts/gallery sets it) or a temporary one.
// A template whose window is not built yet is drawn bare and named so.
#include "app/FensterEintrag.h"
#include "app/ProgrammDialoge.h"
#include "app/ProgrammSymbole.h"
#include "app/ProjektFenster.h"
#include "core/Befehle.h"
#include "core/GlobaleTexte.h"
#include "document/AufwandszahlAnzeige.h"
#include "document/OrbentaDimDokument.h"
#include "document/OrbentaDoc.h"
#include "document/WQTestAnzeige.h"
#include "editors/DelKompDlg.h"
#include "editors/DlgAufwandszahl.h"
#include "editors/DlgBenutzer.h"
#include "editors/DlgDatOrdner.h"
#include "editors/DlgSaveDat.h"
#include "editors/KlimaDlg2.h"
#include "editors/SonnenDlg.h"
#include "model/KomponentenHilfen.h"
#include "pages/BodenartDlg.h"
#include "pages/DimPage.h"
#include "pages/DlgCalcDPT.h"
#include "pages/DlgErdluftDaten.h"
#include "pages/DlgHeizlast.h"
#include "pages/DlgInvKosten.h"
#include "pages/DlgQTemp.h"
#include "pages/DlgZKosten.h"
#include "pages/OBTDatenSheet.h"
#include "pages/SolarPage.h"
#include "pages/WP2Page.h"
#include "pluginhost/IPv.h"
#include "pluginhost/ISolar.h"
#include "pluginhost/SolarStammdaten.h"
#include "programm_testing.h"
#include "shared/values/GlobMeldung.h"
#include "windows/DlgKollDaten.h"
#include "windows/DlgSolGewinne.h"
#include "windows/GrafikDlg.h"
#include "windows/GrafikHausErgs.h"
#include "windows/GrafikPV.h"
#include "windows/KlimaDlg3.h"
#include "windows/MonateDlg.h"
#include "windows/NameDlg.h"

#include "document/DokumentVDI4650.h"
#include "document/DokumentWQTest.h"
#include "ui/dialog_template.h"
#include "ui/grid_control.h"
#include "ui/modal.h"
#include "ui/progress_dialog.h"
#include "ui/qt_message_service.h"
#include "ui/testing/ui_driver.h"
#include "ui/wait_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace Galerie_test {

namespace {

using testing_support::messages;
using testing_support::text;
using testing_support::UiDriver;

// Controls of the windows drawn here.
constexpr int kProjektListe = 1098;
constexpr int kProjektNotiz = 1156;
constexpr int kProjektWPumpe = 1167;
constexpr int kNamePrompt = 1054;
constexpr int kNameRegel = 1651;
constexpr int kNameFeld = 1053;
constexpr int kDatenOrdner = 2225;
// The caption of the data-folder dialog at first start.
constexpr unsigned int kDatenOrdnerTitelID = 5523;
// The line of the progress dialog while the dimensioning searches the heat
// pumps.
constexpr unsigned int kWPumpenSucheTextID = 3237;

// The template files of the source tree, by id.
std::set<std::uint32_t> vorlagenDateien()
{
    const std::filesystem::path ordner = std::filesystem::path(MULDREX_SOURCE_DIR) / "resources" / "ui";
    std::set<std::uint32_t> ids;
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
        if (eintrag.path().extension() == ".ui")
            ids.insert(static_cast<std::uint32_t>(std::stoul(eintrag.path().stem().string())));
    return ids;
}

// Lets the window lay itself out and paint, timers of animations included.
void zeichne()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class GalerieTest : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        const char* ordner = std::getenv("MULDREX_GALLERY_DIR");
        m_ordner = ordner ? QString::fromLocal8Bit(ordner) : m_temp.path();
        ASSERT_TRUE(QDir().mkpath(m_ordner));
        messages().answerAllWithDefault();
    }

    // Writes the picture of the window as <name>.png and notes what it shows.
    void bild(QWidget* fenster, const QString& name, const QString& was)
    {
        ASSERT_NE(fenster, nullptr) << name.toStdString();
        zeichne();
        const QPixmap bild = fenster->grab();
        EXPECT_FALSE(bild.isNull()) << name.toStdString();
        const QString datei = QStringLiteral("%1/%2.png").arg(m_ordner, name);
        EXPECT_TRUE(bild.save(datei)) << datei.toStdString();
        // The caption is not in the picture: the frame is the desktop's.
        m_verzeichnis[name] = fenster->isWindow() || qobject_cast<QMdiSubWindow*>(fenster)
                                  ? QStringLiteral("%1; caption \"%2\"").arg(was, fenster->windowTitle())
                                  : was;
    }

    // Draws the next modal dialog that the action runs, as it first shows,
    // after the script has done what a user would; the dialog is then
    // closed. False when no dialog came.
    bool bildModal(const std::function<void()>& aktion, const QString& name, const QString& was,
                   const std::function<void(UiDriver&)>& skript = {})
    {
        bool gezeigt = false;
        {
            ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
                gezeigt = true;
                UiDriver d(&dialog);
                zeichne();
                if (skript)
                    skript(d);
                bild(&dialog, name, was);
            });
            aktion();
        }
        zeichne();
        return gezeigt;
    }

    void schreibeVerzeichnis()
    {
        QFile datei(m_ordner + QStringLiteral("/index.txt"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream aus(&datei);
        for (const auto& [name, was] : m_verzeichnis)
            aus << name << ".png: " << was << "\n";
    }

    QTemporaryDir m_temp;
    QString m_ordner;
    std::map<QString, QString> m_verzeichnis;
};

TEST_F(GalerieTest, EveryWindowAsTheProgramShowsIt)
{
    // The project chooser of File-Open with the projects of the library and
    // the user database, one of them chosen with its note and heat pump.
    QStringList projekte;
    QString notiz;
    QString wpumpe;
    EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::DateiOeffnen); }, "151",
                          "project chooser (CProjektDlg): the library's projects, the first chosen",
                          [&](UiDriver& d) {
                              projekte = d.entries(kProjektListe);
                              ASSERT_FALSE(projekte.isEmpty());
                              d.choose(kProjektListe, 0);
                              notiz = d.text(kProjektNotiz);
                              wpumpe = d.text(kProjektWPumpe);
                          }));
    EXPECT_FALSE(projekte.isEmpty());
    EXPECT_FALSE(wpumpe.isEmpty()) << "the chosen project shows no heat pump";

    // The name prompt of a new project, as the message service shows it.
    {
        ui::QtMessageService dienst(FrageNeuenNamen);
        platform::ScopedMessageService aktiv(&dienst);
        QString prompt;
        EXPECT_TRUE(bildModal(
            [] {
                CKVXString name;
                EXPECT_FALSE(AddNeuesObjekt(kaProjekt, name));
            },
            "134", "name prompt (CNameDlg) of a new project",
            [&prompt](UiDriver& d) { prompt = d.text(kNamePrompt); }));
        EXPECT_FALSE(prompt.isEmpty());
    }

    // The data-folder dialog of the first start, proposing the default folder.
    {
        const CKVXString vorschlag(
            std::u16string_view(platform::fromUtf8((m_dir.path() / "data" / "Muldrex").string() + "/")));
        CDlgDatOrdner dialog(vorschlag, CKVXString(u"/Muldrex/"), kDatenOrdnerTitelID, m_frame.get());
        QString ordner;
        EXPECT_TRUE(bildModal([&dialog] { dialog.DoModal(); }, "254",
                              "data-folder dialog (CDlgDatOrdner) of the first start",
                              [&ordner](UiDriver& d) { ordner = d.text(kDatenOrdner); }));
        EXPECT_FALSE(ordner.isEmpty());
    }

    // The wait dialog of a report, its animation at the first frame.
    {
        CDlgWait& warten = m_app->GetWaitDialog();
        ASSERT_TRUE(warten.Create(1, m_frame.get()));
        bool animiert = false;
        for (const QLabel* label : warten.window()->findChildren<QLabel*>())
            animiert = animiert || !label->pixmap().isNull();
        EXPECT_TRUE(animiert) << "the wait dialog shows no animation";
        bild(warten.window(), "218",
             "wait dialog (CDlgWait) of a report, its animation playing, at its first frame");
        warten.Beenden();
    }

    // The progress dialog of the dimensioning's search through the heat
    // pumps, a third of the way.
    {
        CDlgProgress fortschritt(0, 9, 1, CKVXString(kWPumpenSucheTextID, nullptr));
        ASSERT_TRUE(fortschritt.Create(1, m_frame.get()));
        for (int i = 0; i < 3; ++i)
            fortschritt.Schritt();
        const auto* balken = fortschritt.window()->findChild<QProgressBar*>();
        ASSERT_NE(balken, nullptr);
        EXPECT_EQ(balken->value(), 3);
        bild(fortschritt.window(), "145",
             "progress dialog (CDlgProgress) of the heat-pump search, at 3 of 9");
        fortschritt.Beenden();
    }

    // The dialog bar of the main window without a project.
    bild(m_frame->dialogBar(), "172", "dialog bar of the main window (CMainFrame), no project open");

    // The tariff page of the master-data sheet without a project, as the
    // tariffs command shows it with the default tariff.
    {
        ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammTarife));
        QDialog* sheet = m_app->GetStammdatenSheet().widget();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible()) << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_GT(UiDriver(sheet).entries(1105).size(), 0) << "the tariff list is empty";
        bild(sheet, "140", "tariff page (CTarifPage) on the master-data sheet, no project open");
        sheet->hide();
    }

    // The heat-pump selection page of the master-data sheet, as the heat
    // pumps command shows it, on the heat pump the performance page shows.
    {
        ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammWPumpen));
        QDialog* sheet = m_app->GetStammdatenSheet().widget();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible()) << platform::toUtf8(programm_testing::alleMeldungen());
        ASSERT_TRUE(m_app->GetStammdatenSheet().setActivePage(m_app->GetWP1Page()));
        EXPECT_GT(UiDriver(sheet).entries(1100).size(), 0) << "the heat-pump list is empty";
        bild(sheet, "212", "heat-pump selection page (CWP1Page) on the master-data sheet, no project open");
        sheet->hide();
    }

    // The project window: the view of the first project in its frame.
    ASSERT_NE(m_app->OpenDocumentFile(CKVXString(std::u16string_view(projekte.front().toStdU16String()))),
              nullptr)
        << platform::toUtf8(programm_testing::alleMeldungen());
    warte();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
    QMdiSubWindow* projektFenster = m_umgebung->GetProjekte().front()->fenster();
    ASSERT_NE(projektFenster, nullptr);
    projektFenster->resize(projektFenster->sizeHint().expandedTo(projektFenster->minimumSizeHint()));
    bild(projektFenster, "152", "project window: the view (COrbentaView1) of the first project");

    // The project's data page (CProjektPage) on the data sheet, as its command shows it.
    {
        CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
        projekt.GetDocument().OnProjektDaten();
        warte();
        COBTDatenSheet* sheet = projekt.sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(projekt.IstSheetSichtbar());
        bild(sheet->widget(), "174",
             "project data page (CProjektPage) on the data sheet of the first project");
        projekt.VersteckeSheet();
    }

    {
        // The house page on the project's data sheet, as its command opens it.
        m_frame->executeCommand(EBefehl::HausDaten);
        warte();
        QWidget* hausSheet = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_frame.get() && w->isVisible() && w->findChild<QWidget*>(QStringLiteral("id130")))
                hausSheet = w;
        ASSERT_NE(hausSheet, nullptr) << "the house data command showed no data sheet";
        bild(hausSheet, "130", "house page (CHausPage) of the first project on its data sheet");
        hausSheet->hide();
    }

    // The hot-water page of the first project on its data sheet, as its
    // command opens it, with the losses dialog and the storage sketches it opens.
    {
        m_frame->executeCommand(EBefehl::WarmwasserDaten);
        warte();
        CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
        COBTDatenSheet* sheet = projekt.sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->activePage(), projekt.seite(EDatenSeite::WW));
        UiDriver seite(projekt.seite(EDatenSeite::WW)->widget());
        for (const int liste : {2220, 1138, 1139})
            EXPECT_GT(seite.entries(liste).size(), 0) << "list " << liste << " is empty";
        bild(sheet->widget(), "150", "hot-water page (CWWPage) of the first project on its data sheet");
        EXPECT_TRUE(bildModal([&seite] { seite.click(1701); }, "240",
                              "storage and circulation losses dialog (CWW2Page) of the first project"));
        const std::pair<int, const char*> skizzen[] = {
            {1458, "198"}, {1455, "199"}, {1460, "5017"}, {1461, "2324"}};
        for (const auto& [knopf, name] : skizzen)
            EXPECT_TRUE(bildModal([&seite, knopf = knopf] { seite.click(knopf); }, name,
                                  "storage sketch (CKVXDlg) as the hot-water page opens it"))
                << name;
        projekt.VersteckeSheet();
        warte();
    }

    // The solar-thermal page of the first project over a plant named for the
    // picture (the shipped projects have none), on a data sheet of its own.
    {
        CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
        // The page outlives its sheet.
        CSolarPage seite(0);
        COBTDatenSheet sheet;
        sheet.SetDokument(&projekt.GetDocument());
        sheet.AddDatenPage(&seite);
        seite.Init(projekt.GetDocument().GetProjektName(), CKVXString(u"Instalacja solarna"));
        ASSERT_TRUE(sheet.create());
        sheet.widget()->resize(sheet.widget()->sizeHint());
        sheet.widget()->show();
        ASSERT_NE(seite.GetGrid(), nullptr);
        EXPECT_FALSE(seite.GetGrid()->GetItemText(0, 1).isEmpty()) << "the feed-in table is empty";
        bild(sheet.widget(), "186", "solar-thermal page (CSolarPage) of the first project on a data sheet");
        sheet.widget()->hide();
        warte();
    }

    // The heat source's medium page of the first project on its data sheet.
    {
        m_frame->executeCommand(EBefehl::WQMedium);
        warte();
        QWidget* sheet = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_frame.get() && w->isVisible() && w->findChild<QWidget*>(QStringLiteral("id147")))
                sheet = w;
        ASSERT_NE(sheet, nullptr) << platform::toUtf8(programm_testing::alleMeldungen());
        bild(sheet, "147", "heat source's medium page (CWQ1Page) of the first project, on its data sheet");
        sheet->hide();
    }

    // The first heat source's absorber page of that project on its data
    // sheet, as the source absorber command opens it.
    {
        CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
        ASSERT_TRUE(projekt.HatSeite(EDatenSeite::WQ2));
        projekt.GetDocument().OnWQAbsorber();
        warte();
        COBTDatenSheet* sheet = projekt.sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->activePage(), projekt.seite(EDatenSeite::WQ2));
        QWidget* seite = projekt.seite(EDatenSeite::WQ2)->widget();
        ASSERT_NE(seite, nullptr);
        for (const int liste : {1073, 1112, 1116})
            EXPECT_GT(UiDriver(seite).entries(liste).size(), 0) << "list " << liste << " is empty";
        bild(sheet->widget(), "153",
             "first heat source's absorber page (CWQ2Page) of the first project on its data sheet");
        projekt.VersteckeSheet();
        warte();
    }

    // The PV page of the first project, once the project names the library's
    // standard PV plant (shown locked, as a library plant is), as its command
    // opens it.
    {
        CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
        COrbentaDoc& doc = projekt.GetDocument();
        // In memory only: the library's project itself cannot be changed.
        doc.GetProjekt().get(idPhoto) = IPv::GetBiboAnlagenName();
        doc.GetPlugins().InitPvAnlage(IPv::GetBiboAnlagenName());
        doc.UpdateProjektBearbeiten(0);
        ASSERT_TRUE(doc.HatDatenSeite(EDatenSeite::Pv));
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::PvDaten));
        warte();
        COBTDatenSheet* sheet = projekt.sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->activePage(), projekt.seite(EDatenSeite::Pv))
            << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_GT(UiDriver(projekt.seite(EDatenSeite::Pv)->widget()).entries(1500).size(), 0);
        bild(sheet->widget(), "2425", "photovoltaics page (CPvPage) of the first project on its data sheet");
        projekt.VersteckeSheet();
        warte();
    }

    // The cost-comparison sheet of the first project: its running-cost and
    // economic pages with the document's figures, and the heating-systems
    // page with the project's choice, the second system named by the options.
    QString zweitesSystem;
    EXPECT_TRUE(bildModal([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::HeizkostenVergleich)); },
                          "228",
                          "cost-comparison sheet with the heating-systems page (CHeizSystemPage) of the "
                          "first project",
                          [&zweitesSystem, this](UiDriver& d) {
                              auto* reiter = d.window()->findChild<QTabBar*>();
                              ASSERT_NE(reiter, nullptr);
                              bild(d.window(), "211",
                                   "cost-comparison sheet with the running-cost page (CBKVergleichPage) of "
                                   "the first project");
                              EXPECT_TRUE(bildModal([&d] { d.click(1768); }, "211-grafik",
                                                    "running-cost chart (CGrafikBKV) of the first project"));
                              reiter->setCurrentIndex(1);
                              bild(d.window(), "213",
                                   "cost-comparison sheet with the economic page (CWirtschaftPage) of the "
                                   "first project");
                              EXPECT_TRUE(bildModal([&d] { d.click(2034); }, "213-grafik",
                                                    "economic chart (CGrafikWIV) of the first project"));
                              reiter->setCurrentIndex(2);
                              zweitesSystem = d.text(1649);
                          }));
    EXPECT_FALSE(zweitesSystem.isEmpty());
    // The yearly results of the first project, as its command shows them.
    QString gesamtKosten;
    EXPECT_TRUE(bildModal([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::JahresErgebnisse)); }, "157",
                          "yearly results (CAuswertDlg) of the first project",
                          [&gesamtKosten](UiDriver& d) { gesamtKosten = d.text(1204); }));
    EXPECT_FALSE(gesamtKosten.isEmpty());
    // The heat-source results of the first project, as its command shows them.
    QStringList monate;
    EXPECT_TRUE(bildModal([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::QuellenErgebnisse)); }, "148",
                          "heat-source results (COrbentaView2Dlg) of the first project",
                          [&monate](UiDriver& d) { monate = d.entries(1194); }));
    EXPECT_EQ(monate.size(), 12);
    // The house results of the first project, as its command shows them.
    QStringList hausMonate;
    EXPECT_TRUE(bildModal([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::HausErgebnisse)); }, "131",
                          "house results (COrbentaViewDlg) of the first project",
                          [&hausMonate](UiDriver& d) { hausMonate = d.entries(1060); }));
    EXPECT_EQ(hausMonate.size(), 12);
    // The design test of the first library project with a ground heat
    // source, as its document computes it for the stored source.
    {
        CProjektFenster* geprueft = nullptr;
        CWQTestAnzeige test;
        for (int i = 0; i < projekte.size() && !geprueft; ++i) {
            CProjektFenster* projekt = m_umgebung->GetProjekte().front().get();
            if (i > 0) {
                const std::size_t offen = m_umgebung->GetProjekte().size();
                if (!m_app->OpenDocumentFile(CKVXString(std::u16string_view(projekte[i].toStdU16String()))))
                    continue;
                warte();
                if (m_umgebung->GetProjekte().size() == offen)
                    continue;
                projekt = m_umgebung->GetProjekte().back().get();
            }
            COrbentaDoc& doc = projekt->GetDocument();
            CWQuelle2* quelle = doc.GetWQuelle(true);
            if (quelle && CDokumentWQTest(doc).getAuslegungsTestwerte(*quelle, 1, test)) {
                test.art = IntWert(quelle->get(idQuellMediumIdx));
                test.mitZusatz = doc.GetHaus().ProjMitSolar();
                geprueft = projekt;
            }
        }
        ASSERT_NE(geprueft, nullptr) << "no library project with a ground heat source";
        QString verdikt;
        EXPECT_TRUE(
            bildModal([&] { geprueft->ZeigeFenster(test); }, "154",
                      "design test (CWQTestDlg) of the first library project with a ground heat source",
                      [&verdikt](UiDriver& d) { verdikt = d.text(1136); }));
        EXPECT_FALSE(verdikt.isEmpty());
    }

    // The design-point temperature dialog over the first project, as the
    // wizard's selection page opens it, with the first heat pump chosen.
    {
        COrbentaDimDokument dimDokument(m_umgebung->GetProjekte().front()->GetDocument());
        CDlgCalcDPT dialog(dimDokument, -20, true, false, 1, 0, m_frame.get());
        QStringList pumpen;
        QString bedarf;
        EXPECT_TRUE(bildModal([&dialog] { dialog.exec(); }, "205",
                              "design-point temperature dialog (CDlgCalcDPT) of the first project, a "
                              "heat pump with its limit temperatures chosen",
                              [&](UiDriver& d) {
                                  pumpen = d.entries(1100);
                                  bedarf = d.text(1511);
                                  // The first heat pump, other than the sample record,
                                  // that covers the design output alone somewhere.
                                  for (const QString& name : pumpen) {
                                      if (name.startsWith(QStringLiteral("demo_")))
                                          continue;
                                      d.choose(1100, name);
                                      if (d.isEnabled(2197))
                                          break;
                                  }
                              }));
        EXPECT_FALSE(pumpen.isEmpty()) << "the heat-pump list is empty";
        EXPECT_NE(bedarf, QStringLiteral("0")) << "no yearly demand shown";
    }

    // The heat-pump performance-data page with the first shipped heat pump
    // that has performance rows, on a sheet of its own.
    {
        CKVXStringArray pumpen;
        m_app->GetWPumpenListe(pumpen, 1);
        ASSERT_GT(pumpen.GetSize(), 0);
        CWP2Page seite;
        COBTDatenSheet sheet(3384, m_frame.get());
        sheet.AddDatenPage(&seite);
        for (int i = 0; i < pumpen.GetSize() && !seite.GetZeilen().GetAt(0); ++i)
            seite.ZeigeKomponente(pumpen.GetAt(i), CKVXString());
        ASSERT_NE(seite.GetZeilen().GetAt(0), nullptr) << "no shipped heat pump with performance rows";
        ASSERT_TRUE(sheet.create());
        sheet.widget()->show();
        EXPECT_FALSE(UiDriver(seite.widget()).text(1093).isEmpty()) << "no heat-pump type shown";
        bild(sheet.widget(), "142", "heat-pump performance-data page (CWP2Page) with a shipped heat pump");
        sheet.widget()->hide();
    }

    // The seasonal performance factor after VDI 4650 of the first project,
    // with its correction factors and its design suggestions.
    {
        COrbentaDoc& doc = m_umgebung->GetProjekte().front()->GetDocument();
        QString gesamt, faktor, anteil;
        EXPECT_TRUE(bildModal([&doc] { CDokumentVDI4650(doc).OnJazVDI4650(); }, "258",
                              "seasonal performance factor after VDI 4650 (CDlgVDI4650) of the first project",
                              [&](UiDriver& d) {
                                  gesamt = d.text(2280);
                                  EXPECT_TRUE(bildModal([&d] { d.click(2301); }, "5025",
                                                        "correction factors after VDI 4650 (CDlgVDI4650b) of "
                                                        "the first project",
                                                        [&](UiDriver& f) { faktor = f.text(2258); }));
                                  EXPECT_TRUE(
                                      bildModal([&d] { d.click(2346); }, "296",
                                                "design suggestions after VDI 4650 (CDlgVDIopt) of the "
                                                "first project",
                                                [&](UiDriver& o) { anteil = o.text(2330); }));
                              }));
        EXPECT_FALSE(gesamt.isEmpty());
        EXPECT_FALSE(faktor.isEmpty());
        EXPECT_FALSE(anteil.isEmpty());
    }

    // The result charts with the first project's figures where a command
    // computes them (energy coverage, CO2), otherwise with the figures of a
    // typical house: the comparison dialogs, the house's months and the PV
    // yields.
    {
        CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
        COrbentaDoc& doc = projekt.GetDocument();
        projekt.ZeigeVorn();
        warte();
        messages().answerAllWithDefault();
        EXPECT_TRUE(bildModal([&] { m_frame->executeCommand(EBefehl::Energiedeckung); },
                              QStringLiteral("5026"),
                              QStringLiteral("energy-coverage chart (CDlgEdGrafik) of the first project")))
            << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_TRUE(bildModal([&] { m_frame->executeCommand(EBefehl::Co2Vergleich); }, QStringLiteral("5027"),
                              QStringLiteral("CO2-emission chart (CDlgCo2Grafik) of the first project")))
            << platform::toUtf8(programm_testing::alleMeldungen());
        const CVergleichsGrafik::Werte kosten = {1180, 2450, 1980, 2900, 3300, 2100};
        const CVergleichsGrafik::Flags alle = {1, 1, 1, 1, 1, 1};
        EXPECT_TRUE(bildModal([&] { CDlgBKGrafik(kosten, alle, 180, m_frame.get()).exec(); },
                              QStringLiteral("208"),
                              QStringLiteral("running-cost chart (CDlgBKGrafik) of six heating systems")));
        const CVergleichsGrafik::Werte kapital = {1450, 600, 750, 500, 300, 900};
        const CVergleichsGrafik::Werte betrieb = {1180, 2450, 1980, 2900, 3300, 2100};
        const CVergleichsGrafik::Werte wartung = {150, 300, 250, 100, 50, 350};
        EXPECT_TRUE(bildModal(
            [&] { CDlgWiGrafik(kapital, betrieb, wartung, alle, 3718, m_frame.get()).exec(); },
            QStringLiteral("215"), QStringLiteral("economic chart (CDlgWiGrafik) of six heating systems")));

        QWidget hausFenster;
        hausFenster.resize(560, 330);
        auto* rahmen = new QLabel(&hausFenster);
        rahmen->setObjectName(QStringLiteral("id1542"));
        rahmen->setGeometry(5, 5, 550, 320);
        auto* haus = new CGrafikHausErgs;
        ASSERT_TRUE(haus->Init(&doc, 1542, &hausFenster));
        COrbentaErgebnisse ergebnisse;
        doc.GetAuswertErgebnisse(ergebnisse, 0, 0.0f);
        ASSERT_TRUE(haus->SetDaten(ergebnisse, {}, {}, 0));
        EXPECT_GT(haus->GetHeizung()[0], 0.0f) << "no heat demand in January";
        hausFenster.show();
        bild(&hausFenster, QStringLiteral("grafik_haus"),
             QStringLiteral("house chart (CGrafikHausErgs) of the first project's months"));
        hausFenster.hide();

        QWidget pvFenster;
        pvFenster.resize(480, 300);
        auto* pvRahmen = new QLabel(&pvFenster);
        pvRahmen->setObjectName(QStringLiteral("id1542"));
        pvRahmen->setGeometry(5, 5, 470, 290);
        auto* pv = new CGrafikPV;
        ASSERT_TRUE(pv->Init(1542, &pvFenster));
        // A 5 kWp plant of 4900 kWh a year: the household's own use, the heat
        // pump's and the rest charged.
        const CGrafikPV::Monate ertrag = {130, 210, 390, 520, 620, 640, 650, 590, 440, 300, 150, 100};
        CGrafikPV::Monate haushalt{}, pumpe{}, rest{};
        for (std::size_t m = 0; m < 12; ++m) {
            haushalt[m] = std::min(ertrag[m] * 0.45f, 160.0f);
            pumpe[m] = std::min(ertrag[m] - haushalt[m], m < 4 || m > 8 ? 120.0f : 40.0f);
            rest[m] = ertrag[m] - haushalt[m] - pumpe[m];
        }
        ASSERT_TRUE(pv->SetDaten(haushalt, pumpe, rest));
        pvFenster.show();
        bild(&pvFenster, QStringLiteral("grafik_pv"),
             QStringLiteral("PV yield chart (CGrafikPV) of a 5 kWp plant"));
        pvFenster.hide();
    }

    // The place editors of the master-data menu and the climate-place
    // chooser of the house page, preset with the default climate place.
    {
        QStringList orte;
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Klimaorte); }, "133",
                              "climate-place editor (CKlimaDlg) on the default country's first place",
                              [&orte](UiDriver& d) { orte = d.entries(1019); }));
        EXPECT_FALSE(orte.isEmpty());
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Bodentemperaturen); }, "133_boden",
                              "ground-temperature places (CKlimaDlg in its second mode)"));
        CKVXString vorgabe;
        m_app->GetOptionsManager().GetStringWert(1261, vorgabe);
        QStringList wahl;
        EXPECT_TRUE(bildModal([&] { WaehleKlimaort(vorgabe, m_frame.get()); }, "2421",
                              "climate-place chooser (CKlimaDlg3) preset with the default climate place",
                              [&wahl](UiDriver& d) { wahl = d.entries(3118); }));
        EXPECT_FALSE(wahl.isEmpty());
        QStringList wahlNachStelle;
        EXPECT_TRUE(bildModal([&] { WaehleKlimaortNachPLZStelle(vorgabe, m_frame.get()); }, "5016",
                              "climate-place chooser by first postcode digit (CKlimaDlg2) preset with the "
                              "default climate place",
                              [&wahlNachStelle](UiDriver& d) { wahlNachStelle = d.entries(1019); }));
        EXPECT_FALSE(wahlNachStelle.isEmpty());
    }

    // The solar gains of the plant of the solar page's picture (no gains
    // yet), as its button opens them, and the data of the library's first
    // collector with its yield table.
    {
        CSolarStammdaten daten;
        EXPECT_TRUE(bildModal(
            [this, &daten] {
                ZeigeSolareGewinne(daten, CKVXString(u"Instalacja solarna"), 0, m_frame.get());
            },
            "188", "solar gains (CDlgSolGewinne) of a plant without gains"));
        CKVXStringArray kollektoren;
        ISolar::GetKollektoren(kollektoren, 1);
        ASSERT_FALSE(kollektoren.items().empty());
        CDlgKollDaten kollektor(daten, CKVXString(kollektoren.items().front()), m_frame.get());
        QString jan;
        EXPECT_TRUE(
            bildModal([&kollektor] { kollektor.exec(); }, "203",
                      "collector data (CDlgKollDaten) of the library's first collector",
                      [&kollektor, &jan](UiDriver&) { jan = kollektor.GetGrid()->GetItemText(1, 1); }));
        EXPECT_FALSE(jan.isEmpty()) << "the yield table is empty";
    }

    // The expenditure factor of the first project for the worked example's
    // energies: 160 m², 15000 kWh at 4.0, hot water at 3.0, 35/28 °C.
    {
        CProjektFenster& projekt = *m_umgebung->GetProjekte().front();
        CAufwandszahlAnzeige a;
        a.referenzHeizwaermeKWh = 15000.0f;
        a.jaz1 = 4.0f;
        a.jaz2 = 3.0f;
        a.nutzflaecheM2 = 160.0f;
        a.wwMitWP = 1;
        a.wwVerlusteKWh = 400.0f;
        a.heizPumpeKWh = 50.0f;
        a.auslegungVorlaufC = 35.0f;
        a.auslegungRuecklaufC = 28.0f;
        a.jazBericht = 3.8f;
        a.jazVDI4650 = 4.0f;
        CDlgAufwandszahl dialog(a, projekt.GetDocument().GetProjekt(), m_frame.get());
        QString ep;
        EXPECT_TRUE(bildModal([&dialog] { dialog.exec(); }, "207",
                              "system expenditure factor (CDlgAufwandszahl) of the first project",
                              [&ep](UiDriver& d) { ep = d.text(1526); }));
        EXPECT_NE(ep, QStringLiteral("--"));
    }

    // The weather places of the master-data menu, the sunshine hours, and the
    // months of the day tariff as the tariff page hands them in.
    {
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Wetterdaten); }, "162",
                              "weather places (CWetterDlg) on the default country's first place"));
        EXPECT_TRUE(bildModal([this] { ZeigeSonnenEditor(m_frame.get()); }, "209",
                              "sunshine hours of the places (CSonnenDlg)"));
        // A place of the user's, just created, with its values shown.
        QString wetterOrt;
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Wetterdaten); }, "162_neu",
                              "weather places (CWetterDlg) with a new place of the user's, class -50 °C",
                              [&wetterOrt](UiDriver& d) {
                                  messages().answerName(u"00-950 Warszawa Ochota (PL)");
                                  d.click(1032);
                                  wetterOrt = d.text(1019);
                              }));
        EXPECT_EQ(wetterOrt, QStringLiteral("00-950 Warszawa Ochota (PL)"));
        QString sonnenOrt;
        EXPECT_TRUE(bildModal([this] { ZeigeSonnenEditor(m_frame.get()); }, "209_neu",
                              "sunshine hours (CSonnenDlg) of a new place of the user's",
                              [&sonnenOrt](UiDriver& d) {
                                  messages().answerName(u"00-950 Warszawa Ochota (PL)");
                                  d.click(1988);
                                  sonnenOrt = d.text(1019);
                              }));
        EXPECT_EQ(sonnenOrt, QStringLiteral("00-950 Warszawa Ochota (PL)"));
        std::array<float, 12> tagMonate = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0};
        EXPECT_TRUE(bildModal([&] { WaehleTarifMonate(tagMonate, m_frame.get()); }, "163",
                              "months of the day tariff (CMonateDlg), April to October ticked"));
    }

    // The dimensioning wizard of a new project of the user's, as File-New
    // starts it: each of its pages in wizard mode, the selection page with
    // brine/water chosen, the program's candidates listed, the first chosen
    // with the vertical probe; then cancelled.
    {
        messages().reset();
        messages().answerName(u"Dom w kreatorze");
        messages().answerAllWithDefault();
        CProjektFenster* projekt = nullptr;
        const std::pair<EDatenSeite, const char*> schritte[] = {
            {EDatenSeite::Haus, "house page (CHausPage)"},
            {EDatenSeite::WW, "hot-water page (CWWPage)"},
            {EDatenSeite::Tarif, "tariff page (CTarifPage)"},
            {EDatenSeite::WQ1, "heat source's page (CWQ1Page)"},
            {EDatenSeite::Dim, "selection page (CDimPage)"}};
        int gezeigt = 0;
        {
            ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
                projekt = CProjektFenster::Von(m_frame->activeDocument());
                ASSERT_NE(projekt, nullptr);
                ASSERT_EQ(projekt->GetDocument().GetProjektName().m_str, u"Dom w kreatorze");
                COBTDatenSheet* sheet = projekt->wizard();
                ASSERT_NE(sheet, nullptr);
                ASSERT_EQ(sheet->widget(), &dialog);
                UiDriver d(&dialog);
                for (int i = 0; i < 5; ++i) {
                    const auto& [slot, was] = schritte[i];
                    ASSERT_EQ(sheet->activePage(), projekt->seite(slot)) << "step " << i + 1;
                    if (slot == EDatenSeite::Dim) {
                        UiDriver dim(projekt->seite(slot)->widget());
                        dim.click(1239);
                        EXPECT_GT(dim.entries(1201).size(), 0) << "the wizard's candidate list is empty";
                        if (dim.entries(1201).size() > 0)
                            dim.choose(1201, 0);
                        dim.click(1237);
                        // The page shows the heat pump it sized, not a failed
                        // sizing; the template's own picture is this state.
                        if (dim.entries(1201).size() > 0) {
                            EXPECT_EQ(dim.text(1207), dim.entries(1201).front());
                        }
                        bild(
                            &dialog, "159",
                            "dimensioning wizard's result page (CDimPage) of a new project, brine/water, the "
                            "first candidate chosen and sized");
                    }
                    const QString name =
                        QStringLiteral("wizard-%1-%2").arg(i + 1).arg(sheet->activePage()->templateId());
                    bild(&dialog, name,
                         QStringLiteral("dimensioning wizard of a new project, step %1: %2")
                             .arg(i + 1)
                             .arg(QString::fromLatin1(was)));
                    ++gezeigt;
                    if (i < 4)
                        d.click(12324);
                }
                sheet->cancelButton()->click();
            });
            ASSERT_TRUE(m_frame->executeCommand(EBefehl::DateiNeu));
            warte();
        }
        ASSERT_NE(projekt, nullptr) << "File-New opened no wizard";
        EXPECT_EQ(gezeigt, 5) << platform::toUtf8(programm_testing::alleMeldungen());
    }

    // The options sheet (command EBefehl::Optionen), each page as the program shows it.
    for (const auto& [seite, name, was] :
         {std::tuple{0, "179", "options sheet (COptionenSheet), general page (COptsPage1)"},
          std::tuple{1, "180", "options sheet, places, climate and tariff page (COptsPage2)"},
          std::tuple{2, "181", "options sheet, report page (COptsPage3)"},
          std::tuple{3, "182", "options sheet, running-cost page (COptsPage4)"},
          std::tuple{4, "217", "options sheet, investment-cost page (COptsPage7)"},
          std::tuple{5, "183", "options sheet, colour page (COptsPage5)"}}) {
        EXPECT_TRUE(bildModal([this, seite = seite] { m_app->ZeigeOptionen(seite); },
                              QString::fromLatin1(name), QString::fromLatin1(was)));
    }

    // The housekeeping dialogs: installer data, backup, deletion of the
    // user's entries, about box and module list.
    {
        CDlgBenutzer benutzer(m_frame.get());
        EXPECT_TRUE(bildModal([&] { benutzer.exec(); }, "5013", "installer data (CDlgBenutzer)"));
        CDlgSaveDat sicherung(0, m_app->GetDatenDatei(), m_frame.get());
        EXPECT_TRUE(
            bildModal([&] { sicherung.exec(); }, "168", "backup and restore (CDlgSaveDat), from the menu"));
        CDelKompDlg loeschen(m_frame.get());
        EXPECT_TRUE(bildModal([&] { loeschen.exec(); }, "166",
                              "deletion of the user's entries (CDelKompDlg), every group open",
                              [](UiDriver& d) {
                                  if (auto* baum = ui::findControl<QTreeWidget>(d.window(), 1313))
                                      baum->expandAll();
                              }));
        CAboutDlg about(ModulAnzeige(*m_app), m_frame.get());
        EXPECT_TRUE(bildModal([&] { about.exec(); }, "132", "about box (CAboutDlg)"));
        CDlgModule module(ModulAnzeige(*m_app), m_frame.get());
        EXPECT_TRUE(bildModal([&] { module.exec(); }, "184", "files and modules (CDlgModule)"));
    }

    // The cost dialogs of the cost comparison, with example values.
    {
        EXPECT_TRUE(bildModal(
            [this] {
                CDlgZKosten(1, {35, 0, 120, 60, 25, 0, -40}, 0, CKVXString(), m_frame.get()).exec();
            },
            QStringLiteral("187"), QStringLiteral("additional costs (CDlgZKosten) of the oil heating")));
        TInvestKosten posten{};
        CProjekt2::ParseInvestKosten(
            CKVXString(u"9000#30#12000#50#14000#20#6500#20#2500#20#5500#15#2000#50#7000#20#0#30#0#30#1800#20#"
                       u"9000#30#1900#20#"),
            posten);
        EXPECT_TRUE(bildModal(
            [&] {
                CDlgInvKosten(posten, true, true, CKVXString(u"Ogrzewanie na pellet"), m_frame.get()).exec();
            },
            QStringLiteral("214"), QStringLiteral("investment costs (CDlgInvKosten) with example costs")));
    }

    // The soil-type editor of the master-data menu and the small dialogs of
    // the house and heat-source pages: soil values of the layers, source
    // temperatures, source medium, heat-load estimate, earth absorber.
    {
        QStringList boeden;
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Bodenarten); }, "5014",
                              "soil-type editor (CBodenartDlgEdit) on the first soil type",
                              [&boeden](UiDriver& d) { boeden = d.entries(1075); }));
        EXPECT_FALSE(boeden.isEmpty());
        EXPECT_TRUE(bildModal(
            [this] {
                CBodenartDlg dialog(CKVXString(), m_frame.get(), 2.1f, 2.25f, 1950.0f);
                dialog.exec();
            },
            "158", "soil values of the layers (CBodenartDlg) from the heat-source page"));
        EXPECT_TRUE(bildModal(
            [this] {
                CDlgQTemp dialog(3, m_frame.get());
                dialog.SetOrt(CKVXString(u"Sonda pionowa 100 m"));
                dialog.SetMonatsTemps(
                    {4.5f, 3.8f, 4.0f, 5.2f, 7.0f, 8.6f, 9.8f, 10.2f, 9.6f, 8.1f, 6.4f, 5.1f});
                dialog.exec();
            },
            "5015", "source temperatures (CDlgQTemp) of the first heat source"));
        EXPECT_TRUE(bildModal(
            [this] {
                CDlgQMedium dialog(m_frame.get());
                dialog.exec();
            },
            "201", "source medium (CDlgQMedium) of given source temperatures"));
        EXPECT_TRUE(bildModal(
            [this] {
                CDlgHeizlast dialog(m_frame.get(), [](float energieKWh) { return energieKWh / 2000.0f; });
                dialog.m_Eingabe.flaecheM2 = 150;
                dialog.m_Eingabe.spezLastWm2 = 50;
                dialog.m_Eingabe.oelL = 2000;
                dialog.exec();
            },
            "5010", "heat-load estimate (CDlgHeizlast) by building class with the house page's presets"));
        EXPECT_TRUE(bildModal(
            [this] {
                SErdabsorber absorber;
                absorber.laengeM = 305;
                absorber.bypassTempC = 5;
                absorber.tiefeM = 2;
                absorber.durchmesserMM = 200;
                CDlgErdluftDaten dialog(absorber, m_frame.get());
                dialog.exec();
            },
            "185", "recommended earth absorber (CDlgErdluftDaten) for 20,000 kWh"));
    }

    // Every window of the registry is in the gallery as the program shows it.
    for (const CFensterEintrag& fenster : FensterEintraege())
        EXPECT_EQ(m_verzeichnis.count(QString::fromUtf8(fenster.galerie.data(),
                                                        static_cast<qsizetype>(fenster.galerie.size()))),
                  1u)
            << "no picture " << fenster.galerie << " of " << fenster.klasse;

    // Every other template as it stands: its window comes with later work.
    for (const std::uint32_t id : vorlagenDateien()) {
        const QString name = QString::number(id);
        if (m_verzeichnis.count(name))
            continue;
        SCOPED_TRACE(testing::Message() << "template " << id);
        ui::TemplateError fehler;
        const auto vorlage = ui::loadTemplate(id, nullptr, &fehler);
        if (!vorlage) {
            ADD_FAILURE() << fehler.reason.toStdString();
            continue;
        }
        vorlage->resize(vorlage->sizeHint().expandedTo(vorlage->minimumSize()));
        vorlage->show();
        bild(vorlage.get(), name, QStringLiteral("(template only: its window comes later)"));
        vorlage->hide();
    }
    schreibeVerzeichnis();
}

// The name prompt of a new project, as the program shows it, in the
// library's language: its caption, its buttons, the prompt above the name and
// the rule text below it, and no placeholder left.
TEST_F(GalerieTest, TheNamePromptOfANewProjectShowsTheLibrarysTexts)
{
    ui::QtMessageService dienst(FrageNeuenNamen);
    platform::ScopedMessageService aktiv(&dienst);
    bool gezeigt = false;
    {
        ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
            gezeigt = true;
            UiDriver d(&dialog);
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Nowa nazwa");
            // The text table's prompt with the kind's name.
            EXPECT_EQ(d.text(kNamePrompt).toStdString(), "Podaj nazwę (Projekt):");
            // The prompt stands above the field it asks for, the rule text below it.
            EXPECT_LT(d.control(kNamePrompt)->geometry().bottom(), d.control(kNameFeld)->geometry().top());
            EXPECT_EQ(d.text(kNameRegel).toStdString(), text(4723).toStdString());
            EXPECT_GT(d.control(kNameRegel)->geometry().top(), d.control(kNameFeld)->geometry().bottom());
            EXPECT_EQ(d.text(ui::kIdOk).remove(QLatin1Char('&')).toStdString(), text(5177).toStdString());
            EXPECT_EQ(d.text(ui::kIdCancel).remove(QLatin1Char('&')).toStdString(), text(5176).toStdString());
        });
        CKVXString name;
        EXPECT_FALSE(AddNeuesObjekt(kaProjekt, name));
    }
    EXPECT_TRUE(gezeigt);
}

// The project chooser is wide enough for the whole name of every project of
// the library.
TEST_F(GalerieTest, TheProjectChooserShowsEveryProjectsWholeName)
{
    bool gezeigt = false;
    {
        ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
            gezeigt = true;
            zeichne();
            auto* liste = ui::findControl<QComboBox>(&dialog, kProjektListe);
            ASSERT_NE(liste, nullptr);
            ASSERT_GT(liste->count(), 0);
            QStyleOptionComboBox option;
            option.initFrom(liste);
            option.editable = liste->isEditable();
            const QRect feld = liste->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, liste);
            for (int i = 0; i < liste->count(); ++i)
                EXPECT_GE(feld.width(), liste->fontMetrics().horizontalAdvance(liste->itemText(i)))
                    << liste->itemText(i).toStdString();
        });
        m_frame->executeCommand(EBefehl::DateiOeffnen);
    }
    EXPECT_TRUE(gezeigt);
}

// The program as it runs from a first start with an empty home, each window
// at the size the program gives it: the data-folder question (answered with
// the proposed folder, which the program then makes), the main window, the
// main window with the first project open, and a question of the program with
// Qt's Polish buttons. Appended to the index of the test above.
TEST(GalerieProgramm, TheProgramFromItsFirstStartAtItsOwnSizes)
{
    const char* ziel = std::getenv("MULDREX_GALLERY_DIR");
    QTemporaryDir temp;
    const QString ordner = ziel ? QString::fromLocal8Bit(ziel) : temp.path();
    ASSERT_TRUE(QDir().mkpath(ordner));
    QStringList verzeichnis;
    const auto bild = [&](QWidget& fenster, const QString& name, const QString& was) {
        zeichne();
        const QString datei = QStringLiteral("%1/%2.png").arg(ordner, name);
        EXPECT_TRUE(fenster.grab().save(datei)) << datei.toStdString();
        verzeichnis << QStringLiteral("%1.png: %2 at %3 x %4; caption \"%5\"")
                           .arg(name, was)
                           .arg(fenster.width())
                           .arg(fenster.height())
                           .arg(fenster.windowTitle());
    };

    const programm_testing::TestHeim heim;
    CProgrammOptionen optionen = heim.optionen();
    optionen.datenOrdnerFragen = true;
    MitProgrammSymbol(optionen);
    const std::filesystem::path datenOrdner = optionen.ordner.datenStandard;
    ASSERT_FALSE(std::filesystem::exists(datenOrdner));

    QStringList frageKnoepfe;
    bool ordnerGefragt = false;
    const ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
        if (auto* frage = qobject_cast<QMessageBox*>(&dialog)) {
            for (QAbstractButton* knopf : frage->buttons())
                frageKnoepfe << knopf->text().remove(QLatin1Char('&'));
            bild(dialog, QStringLiteral("question"), QStringLiteral("a question of the program (text 4226)"));
            frage->button(QMessageBox::No)->click();
            return;
        }
        UiDriver d(&dialog);
        if (d.templateId() == 254) {
            ordnerGefragt = true;
            bild(
                dialog, QStringLiteral("first-start"),
                QStringLiteral("data-folder question (CDlgDatOrdner) of the first start with an empty home"));
            d.click(1);
            return;
        }
        ADD_FAILURE() << "an unexpected dialog: " << dialog.windowTitle().toStdString();
        dialog.reject();
    });

    QSize hauptfenster;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        hauptfenster = p.frame.size();
        bild(p.frame, QStringLiteral("mainwindow"),
             QStringLiteral("main window (CMainFrame) after start-up"));
        CKVXStringArray projekte;
        CKVXdatenProvider::get().getListe(projekte, static_cast<TOrbentaListID>(0), 1, nullptr, 1);
        EXPECT_GT(projekte.GetSize(), 0);
        if (projekte.GetSize() > 0 && p.app.OeffneProjekt(projekte.GetAt(0), 0)) {
            // Laid out once the project window has its place.
            for (int i = 0; i < 5; ++i)
                zeichne();
            bild(p.frame, QStringLiteral("mainwindow-project"),
                 QStringLiteral("main window with the first project open in its window"));
        }
        {
            ui::QtMessageService dienst(FrageNeuenNamen);
            platform::ScopedMessageService aktiv(&dienst);
            EXPECT_EQ(ZeigeMeldung(4226u, 4221u, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                                   nullptr),
                      platform::msg::AnswerNo);
        }
        p.app.GetBefehle().beenden();
    };
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_EQ(LaufeProgramm({}, optionen), 0) << platform::toUtf8(programm_testing::alleMeldungen());

    EXPECT_TRUE(ordnerGefragt);
    EXPECT_TRUE(std::filesystem::is_directory(datenOrdner)) << "the proposed folder was made";
    EXPECT_TRUE(std::filesystem::exists(datenOrdner / "muldrexpol.dat"));
    EXPECT_TRUE(hauptfenster.isValid());
    EXPECT_EQ(frageKnoepfe, (QStringList{QStringLiteral("Tak"), QStringLiteral("Nie")}));

    QFile datei(ordner + QStringLiteral("/index.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text));
    QTextStream aus(&datei);
    for (const QString& zeile : verzeichnis)
        aus << zeile << "\n";
}

} // namespace

} // namespace Galerie_test
