// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery: a picture of every window as the program shows it, with the
// shipped library and the text table, written into the folder that
// MULDREX_GALLERY_DIR names (scripts/gallery sets it) or a temporary one.
// A template whose window is not built yet is drawn bare and named so.
#include "app/FensterEintrag.h"
#include "app/ProgrammDialoge.h"
#include "app/ProgrammSymbole.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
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
#include "ui/qt_message_service.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_131.h"
#include "ui_ids/vorlage_133.h"
#include "ui_ids/vorlage_134.h"
#include "ui_ids/vorlage_140.h"
#include "ui_ids/vorlage_142.h"
#include "ui_ids/vorlage_148.h"
#include "ui_ids/vorlage_150.h"
#include "ui_ids/vorlage_151.h"
#include "ui_ids/vorlage_153.h"
#include "ui_ids/vorlage_154.h"
#include "ui_ids/vorlage_157.h"
#include "ui_ids/vorlage_159.h"
#include "ui_ids/vorlage_162.h"
#include "ui_ids/vorlage_166.h"
#include "ui_ids/vorlage_205.h"
#include "ui_ids/vorlage_207.h"
#include "ui_ids/vorlage_209.h"
#include "ui_ids/vorlage_211.h"
#include "ui_ids/vorlage_212.h"
#include "ui_ids/vorlage_213.h"
#include "ui_ids/vorlage_228.h"
#include "ui_ids/vorlage_2421.h"
#include "ui_ids/vorlage_2425.h"
#include "ui_ids/vorlage_254.h"
#include "ui_ids/vorlage_258.h"
#include "ui_ids/vorlage_296.h"
#include "ui_ids/vorlage_5014.h"
#include "ui_ids/vorlage_5016.h"
#include "ui_ids/vorlage_5025.h"
#include "windows/DlgProgress.h"
#include "windows/DlgWait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
#include <span>
#include <string_view>

namespace Galerie_test {

namespace {

using testing_support::messages;
using testing_support::text;
using testing_support::UiDriver;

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

// What the window shows of a library record's name with its raw joint, the
// "_" before the library marker ("Glikol etylenowy_(bib)"): every entry of
// its combo boxes, lists and tables, its labels, fields, buttons and group
// boxes, and its caption. Each text with where it stands.
QStringList BiboNamenMitFuge(QWidget* fenster)
{
    const QString fuge = QStringLiteral("_") + QString::fromStdU16String(CKVXString(3621, nullptr).m_str);
    QStringList gefunden;
    const auto pruefe = [&](const QWidget* w, const QString& text) {
        if (text.contains(fuge, Qt::CaseInsensitive))
            gefunden << QStringLiteral("%1: \"%2\"").arg(w->objectName(), text);
    };
    pruefe(fenster, fenster->windowTitle());
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                pruefe(w, combo->itemText(i));
        } else if (const auto* ansicht = qobject_cast<const QAbstractItemView*>(w);
                   ansicht && ansicht->model()) {
            const QAbstractItemModel& modell = *ansicht->model();
            for (int z = 0; z < modell.rowCount(); ++z)
                for (int s = 0; s < modell.columnCount(); ++s)
                    pruefe(w, modell.index(z, s).data().toString());
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            pruefe(w, label->text());
        } else if (const auto* feld = qobject_cast<const QLineEdit*>(w)) {
            pruefe(w, feld->text());
        } else if (const auto* knopf = qobject_cast<const QAbstractButton*>(w)) {
            pruefe(w, knopf->text());
        } else if (const auto* gruppe = qobject_cast<const QGroupBox*>(w)) {
            pruefe(w, gruppe->title());
        }
    }
    return gefunden;
}

// Lets the window lay itself out and paint, timers of animations included.
void zeichne()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class GalerieTest;

// One picture of the gallery: the window it shows, named by the picture of
// its entry in the window registry (CFensterEintrag::galerie), the picture's
// own name where it shows the window in another state, what the index line
// says of it, and how the window is made and filled for it as the program
// does. The rows are drawn in their order, one program run for all: a later
// row finds what an earlier one opened (the first project) or made (the
// user's new weather place).
struct SBild
{
    const char* fenster;
    const char* was;
    void (GalerieTest::*zeichne)(const SBild& bild);
    // The picture's name when it is not the entry's own picture.
    const char* name = nullptr;

    QString datei() const { return QString::fromLatin1(name ? name : fenster); }
};

std::span<const SBild> Bilder();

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
        // A library record's name is shown with a blank for its joint.
        const QStringList roh = BiboNamenMitFuge(fenster);
        EXPECT_TRUE(roh.isEmpty()) << name.toStdString() << " shows "
                                   << roh.join(QStringLiteral("; ")).toStdString();
        const QPixmap bild = fenster->grab();
        EXPECT_FALSE(bild.isNull()) << name.toStdString();
        const QString datei = QStringLiteral("%1/%2.png").arg(m_ordner, name);
        EXPECT_TRUE(bild.save(datei)) << datei.toStdString();
        // The caption is not in the picture: the frame is the desktop's.
        m_verzeichnis[name] = fenster->isWindow() || qobject_cast<QMdiSubWindow*>(fenster)
                                  ? QStringLiteral("%1; caption \"%2\"").arg(was, fenster->windowTitle())
                                  : was;
    }

    // The row's picture of the window.
    void bild(QWidget* fenster, const SBild& zeile)
    {
        bild(fenster, zeile.datei(), QString::fromUtf8(zeile.was));
    }

    // Runs the script in the next modal dialog that the action runs, as it
    // first shows; the dialog is then closed. False when no dialog came.
    bool imDialog(const std::function<void()>& aktion, const std::function<void(UiDriver&)>& skript)
    {
        bool gezeigt = false;
        {
            ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
                gezeigt = true;
                UiDriver d(&dialog);
                zeichne();
                skript(d);
            });
            aktion();
        }
        zeichne();
        return gezeigt;
    }

    // Draws the next modal dialog that the action runs, as it first shows,
    // after the script has done what a user would; the dialog is then
    // closed. False when no dialog came.
    bool bildModal(const std::function<void()>& aktion, const QString& name, const QString& was,
                   const std::function<void(UiDriver&)>& skript = {})
    {
        return imDialog(aktion, [&](UiDriver& d) {
            if (skript)
                skript(d);
            bild(d.window(), name, was);
        });
    }

    // The row's picture of the next modal dialog.
    bool bildModal(const std::function<void()>& aktion, const SBild& zeile,
                   const std::function<void(UiDriver&)>& skript = {})
    {
        return bildModal(aktion, zeile.datei(), QString::fromUtf8(zeile.was), skript);
    }

    void schreibeVerzeichnis()
    {
        QFile datei(m_ordner + QStringLiteral("/index.txt"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream aus(&datei);
        for (const auto& [name, was] : m_verzeichnis)
            aus << name << ".png: " << was << "\n";
    }

    CProjektFenster& erstesProjekt() { return *m_umgebung->GetProjekte().front(); }

    // A window that its command shows as a dialog needs no row: the gallery
    // shows it by the first command of its entry over the first project.
    void durchBefehl(const CFensterEintrag& fenster)
    {
        const QString klasse =
            QString::fromUtf8(fenster.klasse.data(), static_cast<qsizetype>(fenster.klasse.size()));
        erstesProjekt().ZeigeVorn();
        warte();
        messages().answerAllWithDefault();
        const EBefehl befehl = fenster.befehle[0].id;
        EXPECT_TRUE(bildModal(
            [&] { EXPECT_TRUE(m_frame->executeCommand(befehl)); },
            QString::fromUtf8(fenster.galerie.data(), static_cast<qsizetype>(fenster.galerie.size())),
            QStringLiteral("%1 of the first project, as its command shows it").arg(klasse)))
            << fenster.klasse << " has no row of the gallery, and its command shows no dialog: "
            << platform::toUtf8(programm_testing::alleMeldungen());
    }

protected:
    QTemporaryDir m_temp;
    QString m_ordner;
    std::map<QString, QString> m_verzeichnis;
    // The projects of the library and the user database, as the project
    // chooser lists them.
    QStringList m_projekte;

public:
    // ---- The project and the program's first windows

    // The project chooser of File-Open with the projects of the library and
    // the user database, one of them chosen with its note and heat pump.
    void projektWahl(const SBild& zeile)
    {
        QString notiz;
        QString wpumpe;
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::DateiOeffnen); }, zeile,
                              [&](UiDriver& d) {
                                  m_projekte = d.entries(vorlage151::Projekte);
                                  ASSERT_FALSE(m_projekte.isEmpty());
                                  d.choose(vorlage151::Projekte, 0);
                                  notiz = d.text(vorlage151::Notiz);
                                  wpumpe = d.text(vorlage151::WPumpe);
                              }));
        ASSERT_FALSE(m_projekte.isEmpty());
        EXPECT_FALSE(wpumpe.isEmpty()) << "the chosen project shows no heat pump";
    }

    // The name prompt of a new project, as the message service shows it.
    void namensFrage(const SBild& zeile)
    {
        ui::QtMessageService dienst(FrageNeuenNamen);
        platform::ScopedMessageService aktiv(&dienst);
        QString prompt;
        EXPECT_TRUE(bildModal(
            [] {
                CKVXString name;
                EXPECT_FALSE(AddNeuesObjekt(kaProjekt, name));
            },
            zeile, [&prompt](UiDriver& d) { prompt = d.text(vorlage134::Prompt); }));
        EXPECT_FALSE(prompt.isEmpty());
    }

    // The data-folder dialog of the first start, proposing the default folder.
    void datenOrdner(const SBild& zeile)
    {
        const CKVXString vorschlag(
            std::u16string_view(platform::fromUtf8((m_dir.path() / "data" / "Muldrex").string() + "/")));
        CDlgDatOrdner dialog(vorschlag, CKVXString(u"/Muldrex/"), kDatenOrdnerTitelID, m_frame.get());
        QString vorgeschlagen;
        EXPECT_TRUE(bildModal([&dialog] { dialog.DoModal(); }, zeile,
                              [&vorgeschlagen](UiDriver& d) { vorgeschlagen = d.text(vorlage254::Ordner); }));
        EXPECT_TRUE(vorgeschlagen.contains(QStringLiteral("/data/Muldrex"))) << vorgeschlagen.toStdString();
    }

    // The wait dialog of a report, its animation at the first frame.
    void warten(const SBild& zeile)
    {
        CDlgWait& dialog = m_app->GetWaitDialog();
        ASSERT_TRUE(dialog.Create(1, m_frame.get()));
        bool animiert = false;
        for (const QLabel* label : dialog.window()->findChildren<QLabel*>())
            animiert = animiert || !label->pixmap().isNull();
        EXPECT_TRUE(animiert) << "the wait dialog shows no animation";
        bild(dialog.window(), zeile);
        dialog.Beenden();
    }

    // The progress dialog of the dimensioning's search through the heat
    // pumps, a third of the way.
    void fortschritt(const SBild& zeile)
    {
        CDlgProgress dialog(0, 9, 1, CKVXString(kWPumpenSucheTextID, nullptr));
        ASSERT_TRUE(dialog.Create(1, m_frame.get()));
        for (int i = 0; i < 3; ++i)
            dialog.Schritt();
        const auto* balken = dialog.window()->findChild<QProgressBar*>();
        ASSERT_NE(balken, nullptr);
        EXPECT_EQ(balken->value(), 3);
        bild(dialog.window(), zeile);
        dialog.Beenden();
    }

    // The dialog bar of the main window without a project.
    void dialogLeiste(const SBild& zeile) { bild(m_frame->dialogBar(), zeile); }

    // The tariff page of the master-data sheet without a project, as the
    // tariffs command shows it with the default tariff.
    void stammTarif(const SBild& zeile)
    {
        ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammTarife));
        QDialog* sheet = m_app->GetStammdatenSheet().widget();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible()) << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_GT(UiDriver(sheet).entries(vorlage140::Auswahl).size(), 0) << "the tariff list is empty";
        bild(sheet, zeile);
        sheet->hide();
    }

    // The heat-pump selection page of the master-data sheet, as the heat
    // pumps command shows it, on the heat pump the performance page shows.
    void stammWPumpe(const SBild& zeile)
    {
        ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammWPumpen));
        QDialog* sheet = m_app->GetStammdatenSheet().widget();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible()) << platform::toUtf8(programm_testing::alleMeldungen());
        ASSERT_TRUE(m_app->GetStammdatenSheet().setActivePage(m_app->GetWP1Page()));
        EXPECT_GT(UiDriver(sheet).entries(vorlage212::Auswahl).size(), 0) << "the heat-pump list is empty";
        bild(sheet, zeile);
        sheet->hide();
    }

    // The project window: the view of the first project in its frame. The
    // rows after it work on this project.
    void projektFenster(const SBild& zeile)
    {
        ASSERT_FALSE(m_projekte.isEmpty());
        ASSERT_NE(
            m_app->OpenDocumentFile(CKVXString(std::u16string_view(m_projekte.front().toStdU16String()))),
            nullptr)
            << platform::toUtf8(programm_testing::alleMeldungen());
        warte();
        ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u);
        QMdiSubWindow* fenster = erstesProjekt().fenster();
        ASSERT_NE(fenster, nullptr);
        fenster->resize(fenster->sizeHint().expandedTo(fenster->minimumSizeHint()));
        bild(fenster, zeile);
    }

    // ---- The first project's data sheet

    // The project's data page on the data sheet, as its command shows it.
    void projektSeite(const SBild& zeile)
    {
        CProjektFenster& projekt = erstesProjekt();
        projekt.GetDocument().OnProjektDaten();
        warte();
        COBTDatenSheet* sheet = projekt.sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(projekt.IstSheetSichtbar());
        bild(sheet->widget(), zeile);
        projekt.VersteckeSheet();
    }

    // The house page on the project's data sheet, as its command opens it.
    void hausSeite(const SBild& zeile)
    {
        m_frame->executeCommand(EBefehl::HausDaten);
        warte();
        QWidget* hausSheet = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_frame.get() && w->isVisible() && w->findChild<QWidget*>(QStringLiteral("id130")))
                hausSheet = w;
        ASSERT_NE(hausSheet, nullptr) << "the house data command showed no data sheet";
        bild(hausSheet, zeile);
        hausSheet->hide();
    }

    // The hot-water page of the first project on its data sheet, as its
    // command opens it; the script does there what the row shows.
    void mitWarmwasserSeite(const std::function<void(COBTDatenSheet& sheet, UiDriver& seite)>& skript)
    {
        m_frame->executeCommand(EBefehl::WarmwasserDaten);
        warte();
        CProjektFenster& projekt = erstesProjekt();
        COBTDatenSheet* sheet = projekt.sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->activePage(), projekt.seite(EDatenSeite::WW));
        UiDriver seite(projekt.seite(EDatenSeite::WW)->widget());
        skript(*sheet, seite);
        projekt.VersteckeSheet();
        warte();
    }

    void warmwasserSeite(const SBild& zeile)
    {
        mitWarmwasserSeite([&](COBTDatenSheet& sheet, UiDriver& seite) {
            for (const int liste : {vorlage150::Bereitung, vorlage150::SpeicherTyp, vorlage150::Puffer})
                EXPECT_GT(seite.entries(liste).size(), 0) << "list " << liste << " is empty";
            bild(sheet.widget(), zeile);
        });
    }

    // The losses dialog that the hot-water page opens.
    void warmwasserVerluste(const SBild& zeile)
    {
        mitWarmwasserSeite([&](COBTDatenSheet&, UiDriver& seite) {
            EXPECT_TRUE(bildModal([&seite] { seite.click(vorlage150::Verluste); }, zeile));
        });
    }

    // A storage sketch that the hot-water page opens by the button.
    template <int knopf> void speicherSkizze(const SBild& zeile)
    {
        mitWarmwasserSeite([&](COBTDatenSheet&, UiDriver& seite) {
            EXPECT_TRUE(bildModal([&seite] { seite.click(knopf); }, zeile));
        });
    }

    // The solar-thermal page of the first project over a plant named for the
    // picture (the shipped projects have none), on a data sheet of its own.
    void solarSeite(const SBild& zeile)
    {
        CProjektFenster& projekt = erstesProjekt();
        // The page outlives its sheet.
        CSolarPage seite(0);
        COBTDatenSheet sheet;
        sheet.SetDokument(&projekt.GetDocument());
        sheet.AddDatenPage(&seite);
        seite.ZeigeKomponente(projekt.GetDocument().GetProjektName(), CKVXString(u"Instalacja solarna"));
        ASSERT_TRUE(sheet.create());
        sheet.widget()->resize(sheet.widget()->sizeHint());
        sheet.widget()->show();
        ASSERT_NE(seite.GetGrid(), nullptr);
        EXPECT_FALSE(seite.GetGrid()->GetItemText(0, 1).isEmpty()) << "the feed-in table is empty";
        bild(sheet.widget(), zeile);
        sheet.widget()->hide();
        warte();
    }

    // The heat source's medium page of the first project on its data sheet.
    void wq1Seite(const SBild& zeile)
    {
        m_frame->executeCommand(EBefehl::WQMedium);
        warte();
        QWidget* sheet = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_frame.get() && w->isVisible() && w->findChild<QWidget*>(QStringLiteral("id147")))
                sheet = w;
        ASSERT_NE(sheet, nullptr) << platform::toUtf8(programm_testing::alleMeldungen());
        bild(sheet, zeile);
        sheet->hide();
    }

    // The first heat source's absorber page of that project on its data
    // sheet, as the source absorber command opens it.
    void wq2Seite(const SBild& zeile)
    {
        CProjektFenster& projekt = erstesProjekt();
        ASSERT_TRUE(projekt.HatSeite(EDatenSeite::WQ2));
        projekt.GetDocument().OnWQAbsorber();
        warte();
        COBTDatenSheet* sheet = projekt.sheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->activePage(), projekt.seite(EDatenSeite::WQ2));
        QWidget* seite = projekt.seite(EDatenSeite::WQ2)->widget();
        ASSERT_NE(seite, nullptr);
        for (const int liste : {vorlage153::BetrWeise, vorlage153::Material, vorlage153::Frostschutz})
            EXPECT_GT(UiDriver(seite).entries(liste).size(), 0) << "list " << liste << " is empty";
        bild(sheet->widget(), zeile);
        projekt.VersteckeSheet();
        warte();
    }

    // The PV page of the first project, once the project names the library's
    // standard PV plant (shown locked, as a library plant is), as its command
    // opens it. The project keeps the plant in memory for the rows after it.
    void pvSeite(const SBild& zeile)
    {
        CProjektFenster& projekt = erstesProjekt();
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
        EXPECT_GT(UiDriver(projekt.seite(EDatenSeite::Pv)->widget()).entries(vorlage2425::Modul).size(), 0);
        bild(sheet->widget(), zeile);
        projekt.VersteckeSheet();
        warte();
    }

    // ---- The cost comparison of the first project

    // The cost-comparison sheet as its command opens it, at the page of the
    // tab; the script does there what the row shows.
    bool mitKostenVergleich(int reiter, const std::function<void(UiDriver&)>& skript)
    {
        return imDialog([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::HeizkostenVergleich)); },
                        [&](UiDriver& d) {
                            auto* reiterLeiste = d.window()->findChild<QTabBar*>();
                            ASSERT_NE(reiterLeiste, nullptr);
                            if (reiter > 0)
                                reiterLeiste->setCurrentIndex(reiter);
                            skript(d);
                        });
    }

    // The running-cost page with the document's figures.
    void kostenSeite(const SBild& zeile)
    {
        EXPECT_TRUE(mitKostenVergleich(0, [&](UiDriver& d) { bild(d.window(), zeile); }));
    }

    // The running-cost chart that the running-cost page opens.
    void kostenGrafik(const SBild& zeile)
    {
        EXPECT_TRUE(mitKostenVergleich(
            0, [&](UiDriver& d) { EXPECT_TRUE(bildModal([&d] { d.click(vorlage211::Grafik); }, zeile)); }));
    }

    // The economic page with the document's figures.
    void wirtschaftSeite(const SBild& zeile)
    {
        EXPECT_TRUE(mitKostenVergleich(1, [&](UiDriver& d) { bild(d.window(), zeile); }));
    }

    // The economic chart that the economic page opens.
    void wirtschaftGrafik(const SBild& zeile)
    {
        EXPECT_TRUE(mitKostenVergleich(
            1, [&](UiDriver& d) { EXPECT_TRUE(bildModal([&d] { d.click(vorlage213::Grafik); }, zeile)); }));
    }

    // The heating-systems page with the project's choice, the second system
    // named by the options.
    void heizSysteme(const SBild& zeile)
    {
        QString zweitesSystem;
        EXPECT_TRUE(mitKostenVergleich(2, [&](UiDriver& d) {
            zweitesSystem = d.text(vorlage228::ZweitesSystem);
            bild(d.window(), zeile);
        }));
        EXPECT_FALSE(zweitesSystem.isEmpty());
    }

    // ---- The first project's results

    // The yearly results, as their command shows them.
    void jahresErgebnisse(const SBild& zeile)
    {
        QString gesamtKosten;
        EXPECT_TRUE(
            bildModal([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::JahresErgebnisse)); }, zeile,
                      [&gesamtKosten](UiDriver& d) { gesamtKosten = d.text(vorlage157::KostenGesamt); }));
        EXPECT_FALSE(gesamtKosten.isEmpty());
    }

    // The heat-source results, as their command shows them.
    void quellenErgebnisse(const SBild& zeile)
    {
        QStringList monate;
        EXPECT_TRUE(bildModal([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::QuellenErgebnisse)); },
                              zeile, [&monate](UiDriver& d) { monate = d.entries(vorlage148::Monate); }));
        EXPECT_EQ(monate.size(), 12);
    }

    // The house results, as their command shows them.
    void hausErgebnisse(const SBild& zeile)
    {
        QStringList hausMonate;
        EXPECT_TRUE(bildModal([this] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::HausErgebnisse)); },
                              zeile,
                              [&hausMonate](UiDriver& d) { hausMonate = d.entries(vorlage131::Monate); }));
        EXPECT_EQ(hausMonate.size(), 12);
    }

    // The design test of the first library project with a ground heat
    // source, as its document computes it for the stored source; the
    // projects it opens on the way stay open.
    void wqTest(const SBild& zeile)
    {
        CProjektFenster* geprueft = nullptr;
        CWQTestAnzeige test;
        for (int i = 0; i < m_projekte.size() && !geprueft; ++i) {
            CProjektFenster* projekt = m_umgebung->GetProjekte().front().get();
            if (i > 0) {
                const std::size_t offen = m_umgebung->GetProjekte().size();
                if (!m_app->OpenDocumentFile(CKVXString(std::u16string_view(m_projekte[i].toStdU16String()))))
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
        EXPECT_TRUE(bildModal([&] { geprueft->ZeigeFenster(test); }, zeile,
                              [&verdikt](UiDriver& d) { verdikt = d.text(vorlage154::Verdikt); }));
        EXPECT_FALSE(verdikt.isEmpty());
    }

    // The design-point temperature dialog over the first project, as the
    // wizard's selection page opens it, with the first heat pump chosen.
    void dimPunkt(const SBild& zeile)
    {
        COrbentaDimDokument dimDokument(erstesProjekt().GetDocument());
        CDlgCalcDPT dialog(dimDokument, -20, true, false, 1, 0, m_frame.get());
        QStringList pumpen;
        QString bedarf;
        EXPECT_TRUE(bildModal([&dialog] { dialog.exec(); }, zeile,
                              [&](UiDriver& d) {
                                  pumpen = d.entries(vorlage205::WPName);
                                  bedarf = d.text(vorlage205::JahresBedarf);
                                  // The first heat pump, other than the sample record, that covers
                                  // the design output alone somewhere.
                                  for (const QString& name : pumpen) {
                                      if (name.startsWith(QStringLiteral("demo_")))
                                          continue;
                                      d.choose(vorlage205::WPName, name);
                                      if (d.isEnabled(vorlage205::WPUebernehmen))
                                          break;
                                  }
                              }));
        EXPECT_FALSE(pumpen.isEmpty()) << "the heat-pump list is empty";
        EXPECT_NE(bedarf, QStringLiteral("0")) << "no yearly demand shown";
    }

    // The heat-pump performance-data page with the first shipped heat pump
    // that has performance rows, on a sheet of its own.
    void wp2Seite(const SBild& zeile)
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
        EXPECT_FALSE(UiDriver(seite.widget()).text(vorlage142::Typ).isEmpty()) << "no heat-pump type shown";
        bild(sheet.widget(), zeile);
        sheet.widget()->hide();
    }

    // The seasonal performance factor after VDI 4650 of the first project,
    // as its command computes it; the script does there what the row shows.
    bool mitVDI4650(const std::function<void(UiDriver&)>& skript)
    {
        COrbentaDoc& doc = erstesProjekt().GetDocument();
        return imDialog([&doc] { CDokumentVDI4650(doc).OnJazVDI4650(); }, skript);
    }

    void vdi4650(const SBild& zeile)
    {
        QString gesamt;
        EXPECT_TRUE(mitVDI4650([&](UiDriver& d) {
            gesamt = d.text(vorlage258::JazGesamt);
            // As the user sees it back from its correction factors and its
            // design suggestions, the first field no longer with the focus.
            EXPECT_TRUE(imDialog([&d] { d.click(vorlage258::Korrektur); }, [](UiDriver&) {}));
            EXPECT_TRUE(imDialog([&d] { d.click(vorlage258::Optimieren); }, [](UiDriver&) {}));
            bild(d.window(), zeile);
        }));
        EXPECT_FALSE(gesamt.isEmpty());
    }

    // Its correction factors.
    void vdi4650Faktoren(const SBild& zeile)
    {
        QString faktor;
        EXPECT_TRUE(mitVDI4650([&](UiDriver& d) {
            EXPECT_TRUE(bildModal([&d] { d.click(vorlage258::Korrektur); }, zeile,
                                  [&](UiDriver& f) { faktor = f.text(vorlage5025::DeltaTHeizung); }));
        }));
        EXPECT_FALSE(faktor.isEmpty());
    }

    // Its design suggestions.
    void vdi4650Vorschlaege(const SBild& zeile)
    {
        QString anteil;
        EXPECT_TRUE(mitVDI4650([&](UiDriver& d) {
            EXPECT_TRUE(bildModal([&d] { d.click(vorlage258::Optimieren); }, zeile,
                                  [&](UiDriver& o) { anteil = o.text(vorlage296::Empfohlen); }));
        }));
        EXPECT_FALSE(anteil.isEmpty());
    }

    // ---- The result charts: with the first project's figures where a
    // command computes them (energy coverage, CO2), otherwise with the
    // figures of a typical house: the comparison dialogs, the house's months
    // and the PV yields.

    // The energy coverage, as its command shows it over the project's view.
    void energiedeckung(const SBild& zeile)
    {
        erstesProjekt().ZeigeVorn();
        warte();
        messages().answerAllWithDefault();
        EXPECT_TRUE(bildModal([&] { m_frame->executeCommand(EBefehl::Energiedeckung); }, zeile))
            << platform::toUtf8(programm_testing::alleMeldungen());
    }

    void kostenVergleichsGrafik(const SBild& zeile)
    {
        const CVergleichsGrafik::Werte kosten = {1180, 2450, 1980, 2900, 3300, 2100};
        const CVergleichsGrafik::Flags alle = {1, 1, 1, 1, 1, 1};
        EXPECT_TRUE(bildModal([&] { CDlgBKGrafik(kosten, alle, 180, m_frame.get()).exec(); }, zeile));
    }

    void wirtschaftVergleichsGrafik(const SBild& zeile)
    {
        const CVergleichsGrafik::Flags alle = {1, 1, 1, 1, 1, 1};
        const CVergleichsGrafik::Werte kapital = {1450, 600, 750, 500, 300, 900};
        const CVergleichsGrafik::Werte betrieb = {1180, 2450, 1980, 2900, 3300, 2100};
        const CVergleichsGrafik::Werte wartung = {150, 300, 250, 100, 50, 350};
        EXPECT_TRUE(bildModal(
            [&] { CDlgWiGrafik(kapital, betrieb, wartung, alle, 3718, m_frame.get()).exec(); }, zeile));
    }

    // The house chart of the first project's months.
    void hausGrafik(const SBild& zeile)
    {
        COrbentaDoc& doc = erstesProjekt().GetDocument();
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
        bild(&hausFenster, zeile);
        hausFenster.hide();
    }

    // The PV yield chart of a 5 kWp plant of 4900 kWh a year: the
    // household's own use, the heat pump's and the rest charged.
    void pvGrafik(const SBild& zeile)
    {
        QWidget pvFenster;
        pvFenster.resize(480, 300);
        auto* pvRahmen = new QLabel(&pvFenster);
        pvRahmen->setObjectName(QStringLiteral("id1542"));
        pvRahmen->setGeometry(5, 5, 470, 290);
        auto* pv = new CGrafikPV;
        ASSERT_TRUE(pv->Init(1542, &pvFenster));
        const CGrafikPV::Monate ertrag = {130, 210, 390, 520, 620, 640, 650, 590, 440, 300, 150, 100};
        CGrafikPV::Monate haushalt{}, pumpe{}, rest{};
        for (std::size_t m = 0; m < 12; ++m) {
            haushalt[m] = std::min(ertrag[m] * 0.45f, 160.0f);
            pumpe[m] = std::min(ertrag[m] - haushalt[m], m < 4 || m > 8 ? 120.0f : 40.0f);
            rest[m] = ertrag[m] - haushalt[m] - pumpe[m];
        }
        ASSERT_TRUE(pv->SetDaten(haushalt, pumpe, rest));
        pvFenster.show();
        bild(&pvFenster, zeile);
        pvFenster.hide();
    }

    // ---- The place editors of the master-data menu and the climate-place
    // choosers of the house page, preset with the default climate place

    void klimaOrte(const SBild& zeile)
    {
        QStringList orte;
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Klimaorte); }, zeile,
                              [&orte](UiDriver& d) { orte = d.entries(vorlage133::Ort); }));
        EXPECT_FALSE(orte.isEmpty());
    }

    void bodenTemperaturen(const SBild& zeile)
    {
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Bodentemperaturen); }, zeile));
    }

    CKVXString vorgabeKlimaort()
    {
        CKVXString vorgabe;
        m_app->GetOptionsManager().GetStringWert(1261, vorgabe);
        return vorgabe;
    }

    void klimaortWahl(const SBild& zeile)
    {
        const CKVXString vorgabe = vorgabeKlimaort();
        QStringList wahl;
        EXPECT_TRUE(bildModal([&] { WaehleKlimaort(vorgabe, m_frame.get()); }, zeile,
                              [&wahl](UiDriver& d) { wahl = d.entries(vorlage2421::Orte); }));
        EXPECT_FALSE(wahl.isEmpty());
    }

    void klimaortWahlNachStelle(const SBild& zeile)
    {
        const CKVXString vorgabe = vorgabeKlimaort();
        QStringList wahlNachStelle;
        EXPECT_TRUE(
            bildModal([&] { WaehleKlimaortNachPLZStelle(vorgabe, m_frame.get()); }, zeile,
                      [&wahlNachStelle](UiDriver& d) { wahlNachStelle = d.entries(vorlage5016::Orte); }));
        EXPECT_FALSE(wahlNachStelle.isEmpty());
    }

    // ---- The solar plant's dialogs

    // The solar gains of the plant of the solar page's picture (no gains
    // yet), as its button opens them.
    void solareGewinne(const SBild& zeile)
    {
        CSolarStammdaten daten;
        EXPECT_TRUE(bildModal(
            [this, &daten] {
                ZeigeSolareGewinne(daten, CKVXString(u"Instalacja solarna"), 0, m_frame.get());
            },
            zeile));
    }

    // The data of the library's first collector with its yield table.
    void kollektorDaten(const SBild& zeile)
    {
        CSolarStammdaten daten;
        CKVXStringArray kollektoren;
        ISolar::GetKollektoren(kollektoren, 1);
        ASSERT_FALSE(kollektoren.items().empty());
        CDlgKollDaten kollektor(daten, CKVXString(kollektoren.items().front()), m_frame.get());
        QString jan;
        EXPECT_TRUE(
            bildModal([&kollektor] { kollektor.exec(); }, zeile,
                      [&kollektor, &jan](UiDriver&) { jan = kollektor.GetGrid()->GetItemText(1, 1); }));
        EXPECT_FALSE(jan.isEmpty()) << "the yield table is empty";
    }

    // The expenditure factor of the first project for the worked example's
    // energies: 160 m², 15000 kWh at 4.0, hot water at 3.0, 35/28 °C.
    void aufwandszahl(const SBild& zeile)
    {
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
        CDlgAufwandszahl dialog(a, erstesProjekt().GetDocument().GetProjekt(), m_frame.get());
        QString ep;
        EXPECT_TRUE(bildModal([&dialog] { dialog.exec(); }, zeile,
                              [&ep](UiDriver& d) { ep = d.text(vorlage207::Ep); }));
        EXPECT_NE(ep, QStringLiteral("--"));
    }

    // ---- The weather places of the master-data menu, the sunshine hours,
    // and the months of the day tariff as the tariff page hands them in

    void wetterOrte(const SBild& zeile)
    {
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Wetterdaten); }, zeile));
    }

    void sonnenStunden(const SBild& zeile)
    {
        EXPECT_TRUE(bildModal([this] { ZeigeSonnenEditor(m_frame.get()); }, zeile));
    }

    // A place of the user's, just created, with its values shown; it stays
    // in the user database.
    void neuerWetterOrt(const SBild& zeile)
    {
        QString wetterOrt;
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Wetterdaten); }, zeile,
                              [&wetterOrt](UiDriver& d) {
                                  messages().answerName(u"00-950 Warszawa Ochota (PL)");
                                  d.click(vorlage162::Neu);
                                  wetterOrt = d.text(vorlage162::Ort);
                              }));
        EXPECT_EQ(wetterOrt, QStringLiteral("00-950 Warszawa Ochota (PL)"));
    }

    void neuerSonnenOrt(const SBild& zeile)
    {
        QString sonnenOrt;
        EXPECT_TRUE(bildModal([this] { ZeigeSonnenEditor(m_frame.get()); }, zeile,
                              [&sonnenOrt](UiDriver& d) {
                                  messages().answerName(u"00-950 Warszawa Ochota (PL)");
                                  d.click(vorlage209::Neu);
                                  sonnenOrt = d.text(vorlage209::Ort);
                              }));
        EXPECT_EQ(sonnenOrt, QStringLiteral("00-950 Warszawa Ochota (PL)"));
    }

    void tarifMonate(const SBild& zeile)
    {
        std::array<float, 12> tagMonate = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0};
        EXPECT_TRUE(bildModal([&] { WaehleTarifMonate(tagMonate, m_frame.get()); }, zeile));
    }

    // ---- The dimensioning wizard of a new project of the user's, as
    // File-New starts it: each of its pages in wizard mode (the pictures
    // wizard-<step>-<template>), the selection page with brine/water chosen,
    // the program's candidates listed, the first chosen with the vertical
    // probe, which is the selection page's own picture; then cancelled.
    void dimensionierung(const SBild& zeile)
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
                        dim.click(vorlage159::WPTypSole);
                        EXPECT_GT(dim.entries(vorlage159::Liste).size(), 0)
                            << "the wizard's candidate list is empty";
                        if (dim.entries(vorlage159::Liste).size() > 0)
                            dim.choose(vorlage159::Liste, 0);
                        dim.click(vorlage159::Sonde);
                        // The page shows the heat pump it sized, not a failed
                        // sizing; the template's own picture is this state.
                        if (dim.entries(vorlage159::Liste).size() > 0) {
                            EXPECT_EQ(dim.text(vorlage159::WPName), dim.entries(vorlage159::Liste).front());
                        }
                        bild(&dialog, zeile);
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

    // ---- The options sheet (command EBefehl::Optionen) at each of its pages

    template <int seite> void optionen(const SBild& zeile)
    {
        EXPECT_TRUE(bildModal([this] { m_app->ZeigeOptionen(seite); }, zeile));
    }

    // ---- The housekeeping dialogs: installer data, backup, deletion of the
    // user's entries, about box and module list

    void benutzer(const SBild& zeile)
    {
        CDlgBenutzer dialog(m_frame.get());
        EXPECT_TRUE(bildModal([&] { dialog.exec(); }, zeile));
    }

    void sicherung(const SBild& zeile)
    {
        CDlgSaveDat dialog(0, m_app->GetDatenDatei(), m_frame.get());
        EXPECT_TRUE(bildModal([&] { dialog.exec(); }, zeile));
    }

    void loeschen(const SBild& zeile)
    {
        CDelKompDlg dialog(m_frame.get());
        EXPECT_TRUE(bildModal([&] { dialog.exec(); }, zeile,
                              [](UiDriver& d) {
                                  if (auto* baum = ui::findControl<QTreeWidget>(d.window(), vorlage166::Tree))
                                      baum->expandAll();
                              }));
    }

    void about(const SBild& zeile)
    {
        CAboutDlg dialog(ModulAnzeige(*m_app), m_frame.get());
        EXPECT_TRUE(bildModal([&] { dialog.exec(); }, zeile));
    }

    void module(const SBild& zeile)
    {
        CDlgModule dialog(ModulAnzeige(*m_app), m_frame.get());
        EXPECT_TRUE(bildModal([&] { dialog.exec(); }, zeile));
    }

    // ---- The cost dialogs of the cost comparison, with example values

    void zusatzKosten(const SBild& zeile)
    {
        EXPECT_TRUE(bildModal(
            [this] {
                CDlgZKosten(1, {35, 0, 120, 60, 25, 0, -40}, 0, CKVXString(), m_frame.get()).exec();
            },
            zeile));
    }

    void investKosten(const SBild& zeile)
    {
        TInvestKosten posten{};
        CProjekt2::ParseInvestKosten(
            CKVXString(u"9000#30#12000#50#14000#20#6500#20#2500#20#5500#15#2000#50#7000#20#0#30#0#30#1800#20#"
                       u"9000#30#1900#20#"),
            posten);
        EXPECT_TRUE(bildModal(
            [&] {
                CDlgInvKosten(posten, true, true, CKVXString(u"Ogrzewanie na pellet"), m_frame.get()).exec();
            },
            zeile));
    }

    // ---- The soil-type editor of the master-data menu and the small dialogs
    // of the house and heat-source pages: soil values of the layers, source
    // temperatures, source medium, heat-load estimate, earth absorber

    void bodenarten(const SBild& zeile)
    {
        QStringList boeden;
        EXPECT_TRUE(bildModal([this] { m_frame->executeCommand(EBefehl::Bodenarten); }, zeile,
                              [&boeden](UiDriver& d) { boeden = d.entries(vorlage5014::Bodenart); }));
        EXPECT_FALSE(boeden.isEmpty());
    }

    void bodenWerte(const SBild& zeile)
    {
        EXPECT_TRUE(bildModal(
            [this] {
                CBodenartDlg dialog(CKVXString(), m_frame.get(), 2.1f, 2.25f, 1950.0f);
                dialog.exec();
            },
            zeile));
    }

    void quellTemperaturen(const SBild& zeile)
    {
        EXPECT_TRUE(bildModal(
            [this] {
                CDlgQTemp dialog(3, m_frame.get());
                dialog.SetOrt(CKVXString(u"Sonda pionowa 100 m"));
                dialog.SetMonatsTemps(
                    {4.5f, 3.8f, 4.0f, 5.2f, 7.0f, 8.6f, 9.8f, 10.2f, 9.6f, 8.1f, 6.4f, 5.1f});
                dialog.exec();
            },
            zeile));
    }

    void quellMedium(const SBild& zeile)
    {
        EXPECT_TRUE(bildModal(
            [this] {
                CDlgQMedium dialog(m_frame.get());
                dialog.exec();
            },
            zeile));
    }

    void heizlast(const SBild& zeile)
    {
        EXPECT_TRUE(bildModal(
            [this] {
                CDlgHeizlast dialog(m_frame.get(), [](float energieKWh) { return energieKWh / 2000.0f; });
                dialog.m_Eingabe.flaecheM2 = 150;
                dialog.m_Eingabe.spezLastWm2 = 50;
                dialog.m_Eingabe.oelL = 2000;
                dialog.exec();
            },
            zeile));
    }

    void erdabsorber(const SBild& zeile)
    {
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
            zeile));
    }
};

using G = GalerieTest;

// Every picture, in the order the program run draws them.
constexpr SBild kBilder[] = {
    {"151", "project chooser (CProjektDlg): the library's projects, the first chosen", &G::projektWahl},
    {"134", "name prompt (CNameDlg) of a new project", &G::namensFrage},
    {"254", "data-folder dialog (CDlgDatOrdner) of the first start", &G::datenOrdner},
    {"218", "wait dialog (CDlgWait) of a report, its animation playing, at its first frame", &G::warten},
    {"145", "progress dialog (CDlgProgress) of the heat-pump search, at 3 of 9", &G::fortschritt},
    {"172", "dialog bar of the main window (CMainFrame), no project open", &G::dialogLeiste},
    {"140", "tariff page (CTarifPage) on the master-data sheet, no project open", &G::stammTarif},
    {"212", "heat-pump selection page (CWP1Page) on the master-data sheet, no project open", &G::stammWPumpe},
    {"152", "project window: the view (COrbentaView1) of the first project", &G::projektFenster},
    {"174", "project data page (CProjektPage) on the data sheet of the first project", &G::projektSeite},
    {"130", "house page (CHausPage) of the first project on its data sheet", &G::hausSeite},
    {"150", "hot-water page (CWWPage) of the first project on its data sheet", &G::warmwasserSeite},
    {"240", "storage and circulation losses dialog (CWW2Page) of the first project", &G::warmwasserVerluste},
    {"198", "storage sketch (CKVXDlg) as the hot-water page opens it",
     &G::speicherSkizze<vorlage150::Skizze1>},
    {"198", "storage sketch (CKVXDlg) as the hot-water page opens it",
     &G::speicherSkizze<vorlage150::Skizze2>, "199"},
    {"198", "storage sketch (CKVXDlg) as the hot-water page opens it",
     &G::speicherSkizze<vorlage150::Skizze3>, "5017"},
    {"198", "storage sketch (CKVXDlg) as the hot-water page opens it",
     &G::speicherSkizze<vorlage150::Skizze4>, "2324"},
    {"186", "solar-thermal page (CSolarPage) of the first project on a data sheet", &G::solarSeite},
    {"147", "heat source's medium page (CWQ1Page) of the first project, on its data sheet", &G::wq1Seite},
    {"153", "first heat source's absorber page (CWQ2Page) of the first project on its data sheet",
     &G::wq2Seite},
    {"2425", "photovoltaics page (CPvPage) of the first project on its data sheet", &G::pvSeite},
    {"211", "cost-comparison sheet with the running-cost page (CBKVergleichPage) of the first project",
     &G::kostenSeite},
    {"211-grafik", "running-cost chart (CGrafikBKV) of the first project", &G::kostenGrafik},
    {"213", "cost-comparison sheet with the economic page (CWirtschaftPage) of the first project",
     &G::wirtschaftSeite},
    {"213-grafik", "economic chart (CGrafikWIV) of the first project", &G::wirtschaftGrafik},
    {"228", "cost-comparison sheet with the heating-systems page (CHeizSystemPage) of the first project",
     &G::heizSysteme},
    {"157", "yearly results (CAuswertDlg) of the first project", &G::jahresErgebnisse},
    {"148", "heat-source results (COrbentaView2Dlg) of the first project", &G::quellenErgebnisse},
    {"131", "house results (COrbentaViewDlg) of the first project", &G::hausErgebnisse},
    {"154", "design test (CWQTestDlg) of the first library project with a ground heat source", &G::wqTest},
    {"205",
     "design-point temperature dialog (CDlgCalcDPT) of the first project, a heat pump with its limit "
     "temperatures chosen",
     &G::dimPunkt},
    {"142", "heat-pump performance-data page (CWP2Page) with a shipped heat pump", &G::wp2Seite},
    {"258", "seasonal performance factor after VDI 4650 (CDlgVDI4650) of the first project", &G::vdi4650},
    {"5025", "correction factors after VDI 4650 (CDlgVDI4650b) of the first project", &G::vdi4650Faktoren},
    {"296", "design suggestions after VDI 4650 (CDlgVDIopt) of the first project", &G::vdi4650Vorschlaege},
    {"5026", "energy-coverage chart (CDlgEdGrafik) of the first project", &G::energiedeckung},
    {"208", "running-cost chart (CDlgBKGrafik) of six heating systems", &G::kostenVergleichsGrafik},
    {"215", "economic chart (CDlgWiGrafik) of six heating systems", &G::wirtschaftVergleichsGrafik},
    {"grafik_haus", "house chart (CGrafikHausErgs) of the first project's months", &G::hausGrafik},
    {"grafik_pv", "PV yield chart (CGrafikPV) of a 5 kWp plant", &G::pvGrafik},
    {"133", "climate-place editor (CKlimaDlg) on the default country's first place", &G::klimaOrte},
    {"133", "ground-temperature places (CKlimaDlg in its second mode)", &G::bodenTemperaturen, "133_boden"},
    {"2421", "climate-place chooser (CKlimaDlg3) preset with the default climate place", &G::klimaortWahl},
    {"5016",
     "climate-place chooser by first postcode digit (CKlimaDlg2) preset with the default climate place",
     &G::klimaortWahlNachStelle},
    {"188", "solar gains (CDlgSolGewinne) of a plant without gains", &G::solareGewinne},
    {"203", "collector data (CDlgKollDaten) of the library's first collector", &G::kollektorDaten},
    {"207", "system expenditure factor (CDlgAufwandszahl) of the first project", &G::aufwandszahl},
    {"162", "weather places (CWetterDlg) on the default country's first place", &G::wetterOrte},
    {"209", "sunshine hours of the places (CSonnenDlg)", &G::sonnenStunden},
    // The new places after the pictures of the places as shipped.
    {"162", "weather places (CWetterDlg) with a new place of the user's, class -50 °C", &G::neuerWetterOrt,
     "162_neu"},
    {"209", "sunshine hours (CSonnenDlg) of a new place of the user's", &G::neuerSonnenOrt, "209_neu"},
    {"163", "months of the day tariff (CMonateDlg), April to October ticked", &G::tarifMonate},
    {"159",
     "dimensioning wizard's result page (CDimPage) of a new project, brine/water, the first candidate chosen "
     "and sized",
     &G::dimensionierung},
    {"179", "options sheet (COptionenSheet), general page (COptsPage1)", &G::optionen<0>},
    {"180", "options sheet, places, climate and tariff page (COptsPage2)", &G::optionen<1>},
    {"181", "options sheet, report page (COptsPage3)", &G::optionen<2>},
    {"182", "options sheet, running-cost page (COptsPage4)", &G::optionen<3>},
    {"217", "options sheet, investment-cost page (COptsPage7)", &G::optionen<4>},
    {"183", "options sheet, colour page (COptsPage5)", &G::optionen<5>},
    {"5013", "installer data (CDlgBenutzer)", &G::benutzer},
    {"168", "backup and restore (CDlgSaveDat), from the menu", &G::sicherung},
    {"166", "deletion of the user's entries (CDelKompDlg), every group open", &G::loeschen},
    {"132", "about box (CAboutDlg)", &G::about},
    {"184", "files and modules (CDlgModule)", &G::module},
    {"187", "additional costs (CDlgZKosten) of the oil heating", &G::zusatzKosten},
    {"214", "investment costs (CDlgInvKosten) with example costs", &G::investKosten},
    {"5014", "soil-type editor (CBodenartDlgEdit) on the first soil type", &G::bodenarten},
    {"158", "soil values of the layers (CBodenartDlg) from the heat-source page", &G::bodenWerte},
    {"5015", "source temperatures (CDlgQTemp) of the first heat source", &G::quellTemperaturen},
    {"201", "source medium (CDlgQMedium) of given source temperatures", &G::quellMedium},
    {"5010", "heat-load estimate (CDlgHeizlast) by building class with the house page's presets",
     &G::heizlast},
    {"185", "recommended earth absorber (CDlgErdluftDaten) for 20,000 kWh", &G::erdabsorber},
};

std::span<const SBild> Bilder()
{
    return kBilder;
}

// Each picture is of a window of the registry, and each window of the
// registry has its own picture, drawn by its row or, for a window without a
// row, by its command; no picture is drawn twice.
TEST(GalerieTabelle, EveryPictureIsOfAWindowOfTheRegistryAndEveryWindowHasItsOwn)
{
    std::set<std::string_view> fenster;
    for (const CFensterEintrag& e : FensterEintraege())
        fenster.insert(e.galerie);
    std::set<QString> namen;
    std::set<std::string_view> eigene;
    for (const SBild& zeile : Bilder()) {
        SCOPED_TRACE(zeile.datei().toStdString());
        EXPECT_EQ(fenster.count(zeile.fenster), 1u)
            << "no window of the registry has the picture " << zeile.fenster;
        EXPECT_TRUE(namen.insert(zeile.datei()).second) << "a second row draws the picture";
        EXPECT_NE(zeile.zeichne, nullptr);
        if (!zeile.name)
            eigene.insert(zeile.fenster);
        else
            EXPECT_NE(std::string_view(zeile.name), std::string_view(zeile.fenster));
    }
    for (const CFensterEintrag& e : FensterEintraege())
        EXPECT_TRUE(eigene.count(e.galerie) == 1 || e.befehle[0].ausfuehren != nullptr)
            << "no row draws the picture " << e.galerie << " of " << e.klasse << ", and no command opens it";
}

TEST_F(GalerieTest, EveryWindowAsTheProgramShowsIt)
{
    for (const SBild& zeile : Bilder()) {
        SCOPED_TRACE(zeile.datei().toStdString());
        (this->*zeile.zeichne)(zeile);
        // The rows after it need what it opened.
        if (HasFatalFailure())
            return;
    }

    // The windows without a row, by their commands.
    for (const CFensterEintrag& fenster : FensterEintraege())
        if (fenster.befehle[0].ausfuehren &&
            !m_verzeichnis.count(
                QString::fromUtf8(fenster.galerie.data(), static_cast<qsizetype>(fenster.galerie.size())))) {
            SCOPED_TRACE(std::string(fenster.galerie));
            durchBefehl(fenster);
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
            EXPECT_EQ(d.text(vorlage134::Prompt).toStdString(), "Podaj nazwę (Projekt):");
            // The prompt stands above the field it asks for, the rule text below it.
            EXPECT_LT(d.control(vorlage134::Prompt)->geometry().bottom(),
                      d.control(vorlage134::Name)->geometry().top());
            EXPECT_EQ(d.text(vorlage134::Regel).toStdString(), text(4723).toStdString());
            EXPECT_GT(d.control(vorlage134::Regel)->geometry().top(),
                      d.control(vorlage134::Name)->geometry().bottom());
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
            auto* liste = ui::findControl<QComboBox>(&dialog, vorlage151::Projekte);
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
            d.click(ui::kIdOk);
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
