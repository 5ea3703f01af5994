// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/OrbentaView1.h"

#include "core/Anwendung.h"
#include "core/Befehle.h"
#include "core/Fehler.h"
#include "core/UpdateHinweise.h"
#include "document/DokumentDimensionierung.h"
#include "document/OrbentaDoc.h"
#include "engine/WPKandidaten.h"
#include "model/KomponentenHilfen.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"
#include "ui/dialog_template.h"
#include "ui/name_lists.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"
#include "ui/ui_hooks.h"
#include "ui_ids/vorlage_152.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <exception>
#include <functional>
#include <utility>

namespace {

namespace ids = vorlage152;
static_assert(ids::Projekt == BefehlsId(EBefehl::ProjektDaten));
static_assert(ids::Haus == BefehlsId(EBefehl::HausDaten));
static_assert(ids::Warmwasser == BefehlsId(EBefehl::WarmwasserDaten));
static_assert(ids::Solar == BefehlsId(EBefehl::SolarDaten));
static_assert(ids::Quelle == BefehlsId(EBefehl::WQMedium));
static_assert(ids::Pv == BefehlsId(EBefehl::PvDaten));
// The general system picture, and the pictures of the heat-source kinds.
constexpr unsigned int kBildAllgemein = 171;
constexpr unsigned int kBildSonde = 2330;
constexpr unsigned int kBildKollektor = 2331;
constexpr unsigned int kBildLuft = 2332;
constexpr unsigned int kBildWasser = 2333;
constexpr unsigned int kNotizMaxZeichen = 250;
// The collector's colour, the dark blue of the pictures' panels.
const QColor kKollektorFarbe(40, 60, 120);

CKVXString geladen(unsigned int textId)
{
    CKVXString text;
    text.LoadStringW(textId);
    return text;
}

} // namespace

// The picture has a place of its own beside the buttons and above the lists,
// so that no control covers it: drawn whole, as large as that place allows,
// keeping its proportions, centred. Its natural size is the picture's.
class CProjektBild : public QWidget
{
public:
    CProjektBild() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); }

    void setBild(const QImage& bild)
    {
        m_bild = bild;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override { return m_bild.isNull() ? QSize(311, 211) : m_bild.size(); }
    QSize minimumSizeHint() const override { return sizeHint() / 2; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_bild.isNull())
            return;
        const QSize groesse = m_bild.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect ziel(QPoint((width() - groesse.width()) / 2, (height() - groesse.height()) / 2), groesse);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(ziel, m_bild);
    }

private:
    QImage m_bild;
};

unsigned int ProjektBildId(const CWQuelle2* quelle)
{
    if (!quelle)
        return kBildAllgemein;
    if (quelle->IstLuftQuelle())
        return kBildLuft;
    if (quelle->IstWasserQuelle())
        return kBildWasser;
    if (quelle->IstFlachKollektor() || quelle->IstQuellMedium4())
        return kBildKollektor;
    if (quelle->IstSonde() || quelle->IstQuellMedium6())
        return kBildSonde;
    return kBildAllgemein;
}

COrbentaView1::COrbentaView1(COrbentaDoc& doc, QWidget* parent) : m_doc(doc), m_parent(parent) {}

COrbentaView1::~COrbentaView1()
{
    delete m_widget.data();
}

bool COrbentaView1::OnInitialUpdate()
{
    std::unique_ptr<QWidget> root = ui::loadTemplate(kVorlage, m_parent);
    if (!root)
        return false;
    m_widget = root.release();
    m_widget->installEventFilter(this);
    m_vorlagenGroesse = m_widget->minimumSize();
    m_ctrlAnzahl = ui::requireControl(m_widget, kVorlage, ids::Anzahl);
    m_ctrlTarif = ui::requireControl(m_widget, kVorlage, ids::Tarif);
    m_ctrlWPumpe = ui::requireControl(m_widget, kVorlage, ids::WPumpe);
    m_ctrlNotiz = ui::requireControl(m_widget, kVorlage, ids::Notiz);
    if (QWidget* platz = m_widget->findChild<QWidget*>(QStringLiteral("projektbild"))) {
        m_ctrlBild = new CProjektBild;
        m_ctrlBild->setObjectName(platz->objectName());
        delete m_widget->layout()->replaceWidget(platz, m_ctrlBild);
        delete platz;
    }

    const auto beiKlick = [this](int id, std::function<void()> aktion) {
        connect(ui::requireControl<QAbstractButton>(m_widget, kVorlage, id), &QAbstractButton::clicked, this,
                std::move(aktion));
    };
    beiKlick(ids::StammTarif, [this] {
        if (stammTarifHandler)
            stammTarifHandler();
    });
    beiKlick(ids::StammWPumpe, [this] {
        if (stammWPumpeHandler)
            stammWPumpeHandler();
    });
    beiKlick(ids::Hilfe, [this] { ZeigeHilfe(); });
    // The document's data-page commands, routed as the menu's are.
    for (const int id : {ids::Projekt, ids::Haus, ids::Warmwasser, ids::Solar, ids::Quelle, ids::Pv}) {
        beiKlick(id, [this, id] {
            if (commandHandler)
                commandHandler(id);
        });
    }
    if (m_ctrlAnzahl)
        connect(m_ctrlAnzahl, &QComboBox::activated, this, [this] { OnSelchangeAnzahl(); });
    if (m_ctrlTarif)
        connect(m_ctrlTarif, &QComboBox::activated, this, [this] { OnSelchangeTarif(); });
    if (m_ctrlWPumpe)
        connect(m_ctrlWPumpe, &QComboBox::activated, this, [this] { OnSelchangeWPumpe(); });
    // A name wider than the window can give its list shows whole in the
    // list's tool tip.
    for (QComboBox* liste : {m_ctrlTarif, m_ctrlWPumpe})
        if (liste)
            connect(liste, &QComboBox::currentTextChanged, liste,
                    [liste](const QString& name) { liste->setToolTip(name); });
    if (m_ctrlNotiz) {
        m_ctrlNotiz->installEventFilter(this);
        // "<brak notatek>" stands in the empty field without being its text.
        m_ctrlNotiz->setPlaceholderText(ui::qtext(geladen(3383)));
        // A project of the library cannot be changed, nor its note.
        m_ctrlNotiz->setReadOnly(!m_doc.IstProjektAenderbar(false));
        // The note takes at most 250 characters, as the edit's limit: what
        // is typed beyond it is not taken.
        connect(m_ctrlNotiz, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = m_ctrlNotiz->toPlainText();
            if (text.size() <= static_cast<qsizetype>(kNotizMaxZeichen))
                return;
            m_ctrlNotiz->setPlainText(text.left(kNotizMaxZeichen));
            m_ctrlNotiz->moveCursor(QTextCursor::End);
        });
    }

    try {
        IAnwendung* anwendung = GetAnwendung();
        if (anwendung && m_ctrlTarif && m_ctrlWPumpe) {
            CKVXStringArray namen;
            anwendung->GetTarifListe(namen, 1);
            for (const auto& name : namen.items())
                ui::addName(*m_ctrlTarif, ui::qtext(name));
            // Neither the library's sample record nor the reference pumps
            // of the VDI 4650 method are a heat pump to choose.
            anwendung->GetWPumpenListe(namen, 1);
            for (const auto& name : namen.items())
                if (!IstKeinKandidat(CKVXString(name)))
                    ui::addName(*m_ctrlWPumpe, ui::qtext(name));
        }
        ZeigeProjektDaten();
        // The project window's title is the project's name.
        m_widget->setWindowTitle(ui::qtext(m_doc.GetProjektName()));
        if (m_parent)
            m_parent->setWindowTitle(m_widget->windowTitle());

        // The Polish market is the only one with photovoltaics in the project window.
        const bool polen = AktuellerMarkt() == EMarkt::Polen;
        const struct
        {
            int control;
            unsigned int caption;
            unsigned int tip;
        } texte[] = {{ids::Hilfe, 5178, 0},         {ids::Haus, 5041, 3833},   {ids::StammTarif, 5039, 3834},
                     {ids::Warmwasser, 3255, 3835}, {ids::Quelle, 5043, 3836}, {ids::StammWPumpe, 5042, 3837},
                     {ids::Projekt, 5037, 3838},    {ids::Solar, 3263, 3839},  {ids::Pv, 6551, 6552}};
        for (const auto& t : texte) {
            if (t.control == ids::Pv && !polen)
                continue;
            auto* button = ui::requireControl<QAbstractButton>(m_widget, kVorlage, t.control);
            button->setText(ui::qtext(geladen(t.caption)));
            // The tool tips come from the text table.
            button->setToolTip(t.tip ? ui::qtext(geladen(t.tip)) : QString());
        }
        BeschrifteListen();
        ZeigeBild();
        PasseMindestgroesseAn();
        UpdateData(false);
        ui::requireControl(m_widget, kVorlage, ids::Haus)->setFocus(Qt::OtherFocusReason);
        AktualisiereSchalter();
    } catch (const std::exception&) {
        // Shown already; the window opens with what it has.
    }
    return true;
}

void COrbentaView1::ZeigeProjektDaten()
{
    m_strNotiz = CKVXString();
    m_strTarif = CKVXString();
    m_strWPumpe = CKVXString();
    m_nAnzahlWP = -1;

    // An empty note stays empty: the field shows text 3383 as its placeholder.
    m_doc.GetProjektString(idNotiz, m_strNotiz);
    m_doc.GetProjektString(idWPumpe, m_strWPumpe);
    unsigned int anzahl = 1;
    m_doc.GetProjektWert(idAnzahlWP, anzahl);
    m_nAnzahlWP = static_cast<int>(anzahl) - 1;

    m_doc.GetProjektString(idTarif, m_strTarif);
    if (!m_strTarif.m_str.empty() && m_ctrlTarif && findeTarif(m_strTarif) < 0) {
        CKVXString text;
        text.Format(3382u, m_strTarif.m_str.c_str());
        MsgBoxText(text, m_doc.GetProjektName(), platform::msg::IconInformation);
        m_strTarif = CKVXString();
        try {
            m_doc.SetProjektDaten(idTarif, m_strTarif, true);
        } catch (const platform::ReportedFailure&) {
            // A write that failed has told the user; the window still sets
            // itself up whole (its title, labels and picture).
        }
    }
}

int COrbentaView1::findeTarif(const CKVXString& name) const
{
    // Names are matched as the data files match them, without regard to
    // case: a project whose tariff differs from the list's entry only in
    // case names that tariff, and keeps it.
    return m_ctrlTarif ? ui::findName(*m_ctrlTarif, ui::qtext(name), Qt::CaseInsensitive) : -1;
}

void COrbentaView1::UpdateData(bool speichern)
{
    if (!m_widget)
        return;
    if (speichern) {
        if (m_ctrlNotiz)
            m_strNotiz = ui::ktext(m_ctrlNotiz->toPlainText().left(kNotizMaxZeichen));
        if (m_ctrlTarif)
            m_strTarif = ui::ktext(ui::currentName(*m_ctrlTarif));
        if (m_ctrlWPumpe)
            m_strWPumpe = ui::ktext(ui::currentName(*m_ctrlWPumpe));
        if (m_ctrlAnzahl)
            m_nAnzahlWP = m_ctrlAnzahl->currentIndex();
        return;
    }
    if (m_ctrlNotiz && m_ctrlNotiz->toPlainText() != ui::qtext(m_strNotiz))
        m_ctrlNotiz->setPlainText(ui::qtext(m_strNotiz));
    if (m_ctrlTarif)
        m_ctrlTarif->setCurrentIndex(findeTarif(m_strTarif));
    if (m_ctrlWPumpe)
        m_ctrlWPumpe->setCurrentIndex(ui::findName(*m_ctrlWPumpe, ui::qtext(m_strWPumpe)));
    if (m_ctrlAnzahl)
        m_ctrlAnzahl->setCurrentIndex(m_nAnzahlWP < m_ctrlAnzahl->count() ? m_nAnzahlWP : -1);
}

void COrbentaView1::AktualisiereSchalter()
{
    if (!m_widget)
        return;
    const bool t = m_doc.HatTarif() && !m_strTarif.m_str.empty();
    const bool w = m_doc.HatWPumpe() && !m_strWPumpe.m_str.empty();
    const bool h = m_doc.HatHaus();
    const bool polen = AktuellerMarkt() == EMarkt::Polen;
    const auto setze = [this](int id, bool an) {
        ui::requireControl(m_widget, kVorlage, id)
            ->setEnabled(an && (!buttonAvailable || buttonAvailable(id)));
    };
    setze(ids::StammTarif, t);
    setze(ids::StammWPumpe, w);
    setze(ids::Haus, h);
    setze(ids::Warmwasser, h);
    setze(ids::Projekt, h && t);
    setze(ids::Solar, SolarGeladen() && m_doc.GetProjekt().HatSolarAnlage() && h && w);
    setze(ids::Pv, polen && PvGeladen() && m_doc.GetProjekt().HatPvAnlage() && h && w);
    ui::requireControl(m_widget, kVorlage, ids::Pv)->setVisible(polen);
    setze(ids::Quelle, m_doc.HatWQuelle());
}

void COrbentaView1::OnUpdate(unsigned int hint, const CKVXStringArray* names)
{
    if (!m_widget || m_doc.IstWarteDlgSichtbar())
        return;
    try {
        switch (hint) {
        case UpdateHinweis::kTarif:
            m_doc.GetProjektString(idTarif, m_strTarif);
            UpdateData(false);
            break;
        case UpdateHinweis::kWPumpe:
            m_doc.GetProjektString(idWPumpe, m_strWPumpe);
            UpdateData(false);
            break;
        case UpdateHinweis::kAnzahlWP: {
            unsigned int anzahl = 1;
            m_doc.GetProjektWert(idAnzahlWP, anzahl);
            m_nAnzahlWP = static_cast<int>(anzahl) - 1;
            UpdateData(false);
            break;
        }
        case UpdateHinweis::kNeuerTarif:
            if (names && names->GetSize() > 0 && m_ctrlTarif) {
                ui::addName(*m_ctrlTarif, ui::qtext(names->GetAt(0)));
                PasseMindestgroesseAn();
            }
            break;
        case UpdateHinweis::kNeueBodenart:
            if (names && names->GetSize() > 0)
                m_doc.NeuerNameInWQ1Page(names->GetAt(0));
            break;
        default:
            break;
        }
        UpdateData(true);
        ZeigeBild();
        AktualisiereSchalter();
    } catch (const std::exception&) {
        ZeigeFehler(3118, u"Projektfenster");
        AktualisiereSchalter();
    }
}

void COrbentaView1::OnSelchangeWPumpe()
{
    const CKVXString alt = m_strWPumpe;
    UpdateData(true);
    if (OBTcompareNoCase(alt, m_strWPumpe) != 0) {
        try {
            if (CDokumentDimensionierung(m_doc).WechsleWPumpe(m_strWPumpe,
                                                              static_cast<unsigned int>(m_nAnzahlWP + 1))) {
                MsgBoxTextID(3649, kProgrammName, platform::msg::IconInformation);
                m_doc.OnEditDatenPage(8);
            } else {
                m_strWPumpe = alt;
            }
        } catch (const std::exception&) {
            m_strWPumpe = alt;
        }
    }
    UpdateData(false);
}

void COrbentaView1::OnSelchangeTarif()
{
    const CKVXString alt = m_strTarif;
    UpdateData(true);
    if (alt == m_strTarif)
        return;
    try {
        if (!m_doc.SetProjektDaten(idTarif, m_strTarif, true))
            m_strTarif = alt;
    } catch (const std::exception&) {
        m_strTarif = alt;
    }
    UpdateData(false);
}

void COrbentaView1::OnSelchangeAnzahl()
{
    MsgBoxTextID(4486, kProgrammName, platform::msg::IconInformation);
    // The count follows the heat-pump selection only: the list shows the
    // stored count again.
    unsigned int anzahl = 1;
    m_doc.GetProjektWert(idAnzahlWP, anzahl);
    m_nAnzahlWP = static_cast<int>(anzahl) - 1;
    UpdateData(false);
}

void COrbentaView1::OnKillfocusNotiz()
{
    try {
        const CKVXString alt = m_strNotiz;
        UpdateData(true);
        SaveKomponente(idNotiz, alt);
    } catch (const std::exception&) {
        // Shown already.
    }
}

void COrbentaView1::SaveKomponente(TOrbentaDatenID id, const CKVXString& alt)
{
    if (id != idNotiz)
        ThrowFehler(3162, u"COrbentaView1::SaveKomponente");
    // An emptied note is not stored.
    if (m_strNotiz == alt || m_strNotiz.m_str.empty())
        return;
    // Until it is stored, what the field keeps as typed counts as not
    // stored, whether the project refused it or the data file could not be
    // written: leaving the field again tries once more.
    const CKVXString notiz = m_strNotiz;
    m_strNotiz = alt;
    // A refusal was said where it failed; this names the note.
    if (!m_doc.SetProjektDaten(idNotiz, notiz, true))
        ThrowFehler(3109, notiz.m_str.c_str());
    m_strNotiz = notiz;
}

void COrbentaView1::BeschrifteListen()
{
    // The tariff and the count take a colon, as the heat pump's and the
    // note's texts have one.
    const struct
    {
        int control;
        unsigned int text;
    } beschriftungen[] = {{ids::Tarif, 3142}, {ids::WPumpe, 4746}, {ids::Anzahl, 4589}, {ids::Notiz, 4747}};
    for (const auto& b : beschriftungen) {
        auto* label = m_widget->findChild<QLabel*>(QStringLiteral("beschriftung%1").arg(b.control));
        if (!label)
            continue;
        QString text = ui::qtext(geladen(b.text));
        if (!text.endsWith(QLatin1Char(':')))
            text += QLatin1Char(':');
        label->setText(text);
    }
}

void COrbentaView1::ZeigeBild()
{
    if (!m_ctrlBild)
        return;
    const unsigned int id = ProjektBildId(m_doc.HatWQuelle() ? m_doc.GetWQuelle(true) : nullptr);
    const bool solar = m_doc.GetProjekt().HatSolarAnlage();
    if (id == m_bildId && solar == m_bSolarBild)
        return;
    m_bildId = id;
    m_bSolarBild = solar;
    QImage bild = ui::loadBitmap(id);
    if (solar && !bild.isNull())
        MaleKollektor(bild);
    m_ctrlBild->setBild(bild);
    m_ctrlBild->setProperty(ui::kBitmapProperty, id);
}

void MaleKollektor(QImage& bild)
{
    // The pictures are drawn on 622 x 422 pixels: a panel lying on the right
    // slope of the roof.
    const QPointF ecken[] = {{202.0, 62.0}, {210.0, 51.0}, {262.0, 87.0}, {254.0, 98.0}};
    const double faktor = bild.width() / 622.0;
    QPolygonF panel;
    for (const QPointF& ecke : ecken)
        panel << ecke * faktor;
    if (bild.format() != QImage::Format_RGB32 && bild.format() != QImage::Format_ARGB32)
        bild = bild.convertToFormat(QImage::Format_RGB32);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(kKollektorFarbe);
    maler.drawPolygon(panel);
}

void COrbentaView1::PasseMindestgroesseAn()
{
    // The template's size is the window's minimum, and so is what its layout
    // needs: the lists as wide as their longest name, every button whole.
    if (QLayout* layout = m_widget->layout())
        m_widget->setMinimumSize(m_vorlagenGroesse.expandedTo(layout->totalMinimumSize()));
}

void COrbentaView1::ZeigeHilfe()
{
    ui::showHelp(kHilfe);
}

bool COrbentaView1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ctrlNotiz && event->type() == QEvent::FocusOut) {
        OnKillfocusNotiz();
        return false;
    }
    // The help key is the view's before it is the main window's shortcut for
    // its own help: the view takes it, and its key press opens its topic.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ZeigeHilfe();
        return true;
    }
    return false;
}
