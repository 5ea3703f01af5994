// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainFrm.h"

#include "app/KonfigDatei.h"
#include "core/Befehle.h"

#include "core/Anwendung.h"
#include "platform/os/message_service.h"
#include "shared/store/IGlobal.h"
#include "shared/values/KVXString.h"
#include "ui/dialog_template.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"
#include "ui/window_fit.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QBrush>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>

#include <string>

namespace {

QString textOf(unsigned int textId)
{
    return ui::tableText(textId).trimmed();
}

// The picture of a dialog-bar button: the bitmap with its yellow key colour
// (0x00FFFF as blue-green-red) made transparent. The disabled look is the one
// Qt derives from the normal picture.
QIcon knopfBild(unsigned int bitmapId, QString* fehler)
{
    const QImage bild = ui::loadBitmap(bitmapId, fehler);
    if (bild.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(bild);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(0xFF, 0xFF, 0x00)));
    return QIcon(pixmap);
}

} // namespace

const std::array<CMainFrame::Knopf, 11> CMainFrame::kKnoepfe = {{
    {EBefehl::ProgrammInfo, 3011, 3009, 2012},        // about box
    {EBefehl::DateiNeu, 3012, 3585, 2011},            // new project
    {EBefehl::DateiOeffnen, 3032, 3496, 2013},        // open project
    {EBefehl::Dimensionieren, 3061, 3424, 2014},      // dimension the project
    {EBefehl::HeizkostenVergleich, 3064, 3418, 2015}, // compare heating costs
    {EBefehl::ReportErstellen, 3065, 3425, 2016},     // create the report
    {EBefehl::HausErgebnisse, 3066, 3945, 2017},      // house results
    {EBefehl::QuellenErgebnisse, 3067, 3947, 2018},   // heat-source results
    {EBefehl::JahresErgebnisse, 3079, 3946, 2019},    // yearly results
    {EBefehl::HilfeSuchen, 3080, 3949, 2020},         // search the help
    {EBefehl::Beenden, 3084, 3493, 2021},             // end the program
}};

CMainFrame::CMainFrame() = default;

bool CMainFrame::Erzeuge(int markt, QString* fehler)
{
    ui::ResourceError menuFehler;
    if (!loadMenus(kMenuOhneProjekt, kMenuProjekt, kPromptTabelle, markt, &menuFehler)) {
        if (fehler)
            *fehler =
                QStringLiteral("%1 %2: %3").arg(menuFehler.type).arg(menuFehler.id).arg(menuFehler.reason);
        return false;
    }

    ui::TemplateError vorlageFehler;
    std::unique_ptr<QWidget> leiste = ui::loadTemplate(kDialogBarID, nullptr, &vorlageFehler);
    if (!leiste) {
        if (fehler)
            *fehler = vorlageFehler.reason;
        return false;
    }
    setDialogBar(leiste.release());
    for (const Knopf& knopf : kKnoepfe)
        if (!InitButton(knopf, fehler))
            return false;

    setWindowTitle(textOf(kTitelTextID));

    // The window wishes the background picture's 800 x 600 as its client
    // area, but can be resized and maximised; the dialog bar and menus set its
    // least width, the client area a small least height. The wish is the
    // least size around the picture's area: the area's own size hint is two
    // thirds of the screen, whatever the picture.
    mdiArea()->setMinimumSize(kBildFlaeche);
    m_wunsch = minimumSizeHint();
    mdiArea()->setMinimumSize(kMinimumFlaeche);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // The background picture over the client area, drawn anew at each size;
    // without it the client area stays plain and the program goes on.
    m_hintergrund = ui::loadBitmap(kHintergrundBitmapID);
    mdiArea()->viewport()->installEventFilter(this);
    ZeichneHintergrund();
    return true;
}

bool CMainFrame::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == mdiArea()->viewport() && ereignis->type() == QEvent::Resize)
        ZeichneHintergrund();
    return MainWindow::eventFilter(objekt, ereignis);
}

void CMainFrame::ZeichneHintergrund()
{
    const QSize flaeche = mdiArea()->viewport()->size();
    if (m_hintergrund.isNull() || flaeche.isEmpty())
        return;
    // Scaled to cover the whole area and centred, so that it is never tiled
    // (a tiled picture shows a seam) and never distorted.
    const QImage bild =
        m_hintergrund.scaled(flaeche, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect ausschnitt(
        QPoint((bild.width() - flaeche.width()) / 2, (bild.height() - flaeche.height()) / 2), flaeche);
    mdiArea()->setBackground(QBrush(QPixmap::fromImage(bild.copy(ausschnitt))));
}

QSize CMainFrame::StartGroesse(QSize wunsch, QSize minimum, QSize bildschirm, std::optional<QSize> gemerkt,
                               QMargins rahmen)
{
    if (gemerkt && gemerkt->isValid()) {
        // The size the user gave the window on this screen, frame or none.
        if (!bildschirm.isValid() ||
            (gemerkt->width() <= bildschirm.width() && gemerkt->height() <= bildschirm.height()))
            return gemerkt->expandedTo(minimum);
        return ui::openingSize(*gemerkt, minimum, bildschirm, rahmen);
    }
    return ui::openingSize(wunsch, minimum, bildschirm, rahmen);
}

void CMainFrame::StelleGroesseHer(const CKonfigDatei& konfig)
{
    const int breite = konfig.GetInt(u"config", kBreiteSchluessel, 0);
    const int hoehe = konfig.GetInt(u"config", kHoeheSchluessel, 0);
    std::optional<QSize> gemerkt;
    if (breite > 0 && hoehe > 0)
        gemerkt = QSize(breite, hoehe);
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    resize(StartGroesse(m_wunsch.isValid() ? m_wunsch : minimumSizeHint(), minimumSizeHint(),
                        bildschirm ? bildschirm->availableGeometry().size() : QSize(), gemerkt,
                        ui::frameMargins(this)));
    m_maximiertStarten = konfig.GetInt(u"config", kMaximiertSchluessel, 0) != 0;
}

void CMainFrame::MerkeGroesse(CKonfigDatei& konfig) const
{
    const QSize groesse = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
    const auto zahl = [](int wert) {
        const std::string text = std::to_string(wert);
        return CKVXString(std::u16string_view(std::u16string(text.begin(), text.end())));
    };
    // Written only when changed: the file is replaced as a whole each time.
    const auto schreibe = [&](std::u16string_view schluessel, int wert) {
        if (konfig.GetInt(u"config", schluessel, -1) != wert)
            konfig.WriteString(u"config", schluessel, zahl(wert));
    };
    if (groesse.isValid()) {
        schreibe(kBreiteSchluessel, groesse.width());
        schreibe(kHoeheSchluessel, groesse.height());
    }
    schreibe(kMaximiertSchluessel, isMaximized() ? 1 : 0);
}

bool CMainFrame::InitButton(const Knopf& knopf, QString* fehler)
{
    auto* button = ui::findControl<QAbstractButton>(dialogBar(), BefehlsId(knopf.befehl));
    if (!button) {
        if (fehler)
            *fehler = QStringLiteral("dialog bar %1 lacks button %2")
                          .arg(kDialogBarID)
                          .arg(BefehlsId(knopf.befehl));
        return false;
    }
    // A missing picture leaves the button with its caption only.
    QString bildFehler;
    setDialogBarButton(BefehlsId(knopf.befehl), knopf.beschriftungTextID, knopf.tooltipTextID,
                       knopfBild(knopf.bitmapID, &bildFehler));
    // The caption without the blanks the text table pads it with; the picture
    // above it on white.
    button->setText(button->text().trimmed());
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Qt::white);
    button->setPalette(palette);
    button->setAutoFillBackground(true);
    return true;
}

void CMainFrame::OptionenGeaendert(int hinweis)
{
    if (hinweis != kHinweisFarben)
        return;
    // Colour options change the look of every window: repaint all of it now.
    for (QWidget* w : findChildren<QWidget*>())
        w->update();
    update();
}

bool CMainFrame::SchliesseAufAnfrage()
{
    m_schliessen = true;
    if (close())
        return true;
    // A project kept the program open: the next close is the user's own.
    m_schliessen = false;
    return false;
}

namespace {

bool frageJa(unsigned int textId, QWidget* parent)
{
    static_cast<void>(parent);
    platform::Message frage;
    frage.textId = textId;
    frage.text = ui::ktext(textOf(textId)).m_str;
    frage.caption = ui::ktext(textOf(CMainFrame::kProgrammTitelTextID)).m_str;
    frage.style = platform::msg::ButtonsYesNo | platform::msg::IconQuestion;
    return platform::messageService().show(frage) == platform::msg::AnswerYes;
}

} // namespace

bool CMainFrame::DarfSchliessen()
{
    if (!m_schliessen) {
        try {
            if (stammdatenSchliessen && !stammdatenSchliessen())
                return false;
            if (sicherungBeimBeenden && !sicherungBeimBeenden())
                return false;
            // Nothing is closed before the user said he leaves: "No" keeps
            // every project open.
            if (!frageJa(kFrageBeendenTextID, this))
                return false;
        } catch (const std::exception&) {
            // A failing question never keeps the program from ending.
        }
    }
    // Whatever way the program is left, the open projects are asked to save
    // their changes before anything is closed.
    if (projekteSchliessen && !projekteSchliessen())
        return false;
    if (GetAnwendung())
        IGlobal::ShutDownConnection();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!DarfSchliessen()) {
        // The program stays open as it was.
        event->ignore();
        return;
    }
    MainWindow::closeEvent(event);
}
