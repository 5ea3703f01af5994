// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/DlgKollDaten.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/ISolarStammdaten.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/EnumTexte.h"
#include "shared/store/IGlobal.h"
#include "shared/values/FeldTrenner.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ZahlLesen.h"
#include "ui/control_group.h"
#include "ui/grid_control.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_203.h"
#include "windows/NameDlg.h"
#include "windows/SolarTabellen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

using solartabelle::Enable;
using solartabelle::FuelleKollektorListen;
using solartabelle::MeldeZelle;
using solartabelle::Text;
using solartabelle::Zeige;

// Becomes the table's object name "id2003" in InitGrid.
constexpr int kIdGrid = 2003;
// Option whose colour, when the options manager has it, replaces the default background of the
// table's data cells.
constexpr unsigned int kOptionHintergrund = 1289;

// True only when an application exists and is in expert mode; with no application the expert-only
// controls are hidden or left alone.
bool IstExperte()
{
    const IAnwendung* anwendung = GetAnwendung();
    return anwendung && anwendung->IstExpertenModus();
}

} // namespace

// Only stores the data source and the collector's name; the controls are filled in onInitDialog.
CDlgKollDaten::CDlgKollDaten(ISolarStammdaten& daten, const CKVXString& kollektor, QWidget* parent)
    : Dialog(kVorlage, parent), m_daten(daten), m_sKollektor(kollektor)
{
    setHelpTopic(kHilfe);
}

CDlgKollDaten::~CDlgKollDaten() = default;

// Tilt goes through an int because the exchange reads ints. It is written back only when saving
// succeeded, so a refused entry such as 95 (range 0 to 90) leaves m_nNeigung as it was.
void CDlgKollDaten::doDataExchange(ui::DataExchange& dx)
{
    dx.number(vorlage203::Ausrichtung, m_nAusrichtung);
    dx.range(vorlage203::Ausrichtung, m_nAusrichtung, -180, 180);
    int neigung = static_cast<int>(m_nNeigung);
    dx.number(vorlage203::Neigung, neigung);
    dx.range(vorlage203::Neigung, neigung, 0, 90);
    if (dx.saving() && !dx.failed())
        m_nNeigung = static_cast<unsigned int>(neigung);
    // After a failed check the kind and name are not exchanged, so a refused number cannot also
    // change m_sKollektor.
    if (dx.failed())
        return;
    // A stored kind outside the list shows no selection: 5 with three entries gives -1, and so
    // does the empty value -1.
    auto* typ = control(vorlage203::Typ);
    if (dx.saving())
        m_nKollektorTyp = typ->currentIndex();
    else
        typ->setCurrentIndex(m_nKollektorTyp >= 0 && m_nKollektorTyp < typ->count() ? m_nKollektorTyp : -1);
    // Saving reads the collector name from the name box, so every saving pass can replace
    // m_sKollektor with the box's choice.
    auto* name = control(vorlage203::Name);
    if (dx.saving())
        m_sKollektor = ui::ktext(ui::currentName(*name));
    else
        name->setCurrentIndex(ui::findName(*name, ui::qtext(m_sKollektor)));
}

// m_bLaden stays true until the end so that filling the boxes counts neither as a user change nor
// as a collector switch.
bool CDlgKollDaten::onInitDialog()
{
    m_bLaden = true;
    widget()->installEventFilter(this);
    // Everything that reads data is in one block: a failure skips the rest of the block, but the
    // texts, buttons and handlers below are still set up.
    try {
        if (COptionsManager* optionen = OptionenOderNull())
            if (optionen->HasOption(kOptionHintergrund))
                optionen->GetColorOption(kOptionHintergrund, m_Hintergrund);
        InitGrid();
        // The new-collector button is shown only in expert mode; UpdateControls touches it only
        // then as well.
        Zeige(widget(), vorlage203::Neu, IstExperte());
        auto* neigung = control(vorlage203::Neigung);
        // Digits only, so a tilt can never be typed negative; the range 0 to 90 is checked in
        // doDataExchange.
        neigung->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), neigung));
        FuelleKollektorListen(*control(vorlage203::Typ), *control(vorlage203::Name));
        // Loads the stored values into the members and the table only; the fields show them
        // through the data exchange.
        LadeKollektor();
    } catch (const std::exception&) {
        // The dialog opens with what was filled; the failure was shown.
    }
    widget()->setWindowTitle(ui::qtext(Text(4702)));
    setControlTexts({{vorlage203::UzyskiRahmen, 4703, true},
                     {vorlage203::Aendern, 4704},
                     {vorlage203::Speichern, 4706},
                     {vorlage203::Abbrechen, 4705},
                     {vorlage203::TypLabel, 4707},
                     {vorlage203::AusrichtungLabel, 4708},
                     {vorlage203::NeigungLabel, 4709},
                     {vorlage203::Neu, 4710}});
    setStandardButtonTexts();
    Dialog::onInitDialog();
    // With m_bImEdit false the dialog opens out of edit mode: Zmień is shown, Zapisz and Anuluj
    // are hidden.
    UpdateControls();

    connect(control(vorlage203::Aendern), &QAbstractButton::clicked, this, [this] { OnAendern(); });
    connect(control(vorlage203::Speichern), &QAbstractButton::clicked, this, [this] { OnSpeichern(); });
    connect(control(vorlage203::Abbrechen), &QAbstractButton::clicked, this, [this] { OnAbbrechen(); });
    connect(control(vorlage203::Neu), &QAbstractButton::clicked, this, [this] { OnNeuerKollektor(); });
    // A name change made by the code runs under m_bLaden and is ignored here; only a user's choice
    // switches the collector.
    connect(control(vorlage203::Name), &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bLaden)
            OnKollektorWechsel();
    });
    connect(control(vorlage203::Typ), &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bLaden)
            m_bGeaendert = true;
    });
    // Typing in orientation or tilt marks the fields changed. textEdited is not emitted for text
    // set by the code, so loading never sets the flag.
    for (const int id : {vorlage203::Ausrichtung, vorlage203::Neigung})
        connect(control<QLineEdit>(id), &QLineEdit::textEdited, this, [this] { m_bGeaendert = true; });
    m_bLaden = false;
    return true;
}

// Throws when the frame is missing, leaving m_pGrid null so the later table functions do nothing.
void CDlgKollDaten::InitGrid()
{
    QWidget* rahmen = control(vorlage203::Rahmen);
    if (!rahmen)
        ThrowFehler(3179, u"CDlgKollDaten::InitGrid");
    auto* layout = new QVBoxLayout(rahmen);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pGrid = new ui::CGridCtrl(rahmen);
    m_pGrid->setObjectName(QStringLiteral("id%1").arg(kIdGrid));
    layout->addWidget(m_pGrid);
    // One heading row and kZeilen data rows; column 0 holds the temperature, columns 1 to 12 the
    // months.
    m_pGrid->setColumnCount(13);
    m_pGrid->setRowCount(kZeilen + 1);
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetFixedColumnCount(1);
    m_pGrid->SetEditable(false);
    m_pGrid->horizontalHeader()->hide();
    m_pGrid->verticalHeader()->hide();
    m_pGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pGrid->setStyleSheet(QStringLiteral("gridline-color: black;"));
    m_pGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_pGrid->setWordWrap(false);
    m_pGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pGrid->SetPopupMenuID(0);
    // Row 0 gets a heading in column 0, then one month abbreviation per column.
    m_pGrid->SetItemText(0, 0, ui::qtext(Text(3596)));
    for (int m = 0; m < 12; ++m)
        m_pGrid->SetItemText(0, m + 1, ui::qtext(Text(getMonatAbkIDS(static_cast<unsigned short>(m)))));
    QFont fett = m_pGrid->font();
    fett.setWeight(QFont::Bold);
    // SetItemText comes first so that data cells have items to format; a cell without an item is
    // skipped.
    for (int r = 0; r <= kZeilen; ++r)
        for (int c = 0; c < 13; ++c) {
            if (r > 0)
                m_pGrid->SetItemText(r, c, QString());
            QTableWidgetItem* zelle = m_pGrid->item(r, c);
            if (!zelle)
                continue;
            if (r == 0)
                zelle->setTextAlignment(Qt::AlignCenter);
            else
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == 0 || c == 0)
                zelle->setFont(fett);
            // Only data cells get the background colour; the heading row and the temperature
            // column keep the default.
            if (r > 0 && c > 0)
                zelle->setBackground(ui::colorFromRef(m_Hintergrund));
        }
}

// Does nothing before InitGrid has made the table.
void CDlgKollDaten::FillGrid()
{
    if (!m_pGrid)
        return;
    // Index of the next row to write; it also marks where the clearing below starts.
    int zeile = 1;
    try {
        std::vector<TKollektorErtrag> zeilen;
        m_daten.GetKollektorErtraege(m_sKollektor, zeilen);
        for (const TKollektorErtrag& z : zeilen) {
            // Stored rows past kZeilen are not shown.
            if (zeile > kZeilen)
                break;
            CKVXString t;
            t.Format(3359u, static_cast<unsigned int>(z.id));
            m_pGrid->SetItemText(zeile, 0, ui::qtext(t));
            for (int m = 0; m < 12; ++m) {
                CKVXString e;
                e.Format(3354u, static_cast<double>(z.ertraege[static_cast<std::size_t>(m)]));
                m_pGrid->SetItemText(zeile, m + 1, ui::qtext(e));
            }
            ++zeile;
        }
    } catch (const std::exception&) {
        // A failed read clears the whole table, including rows written before the failure.
        zeile = 1;
    }
    // Clears the rows below the last one written: three stored rows leave rows 4 to 10 empty, so
    // no text of an earlier collector remains.
    for (; zeile <= kZeilen; ++zeile)
        for (int c = 0; c < 13; ++c)
            m_pGrid->SetItemText(zeile, c, QString());
    m_pGrid->viewport()->update();
}

// Sets the window title, fills the table, then reads the three field values; InitKollektor runs
// before any Get for this collector.
void CDlgKollDaten::LadeKollektor()
{
    CKVXString titel = Text(3661);
    titel.m_str += BiboAnzeigeName(m_sKollektor).m_str;
    widget()->setWindowTitle(ui::qtext(titel));
    m_daten.InitKollektor(m_sKollektor);
    FillGrid();
    const CKVXwert ausrichtung = m_daten.Get(m_sKollektor, idDatenKAusrichtung);
    const CKVXwert neigung = m_daten.Get(m_sKollektor, idDatenKNeigung);
    const CKVXwert typ = m_daten.Get(m_sKollektor, idKollektorTyp);
    // An empty value gives 0 for orientation and tilt and -1, no kind selected, for the kind.
    m_nAusrichtung = ausrichtung.IsEmpty() ? 0 : static_cast<int>(ausrichtung);
    m_nNeigung = neigung.IsEmpty() ? 0u : static_cast<unsigned int>(neigung);
    m_nKollektorTyp = typ.IsEmpty() ? -1 : static_cast<int>(typ);
}

// Shows the members in the controls with m_bLaden set, so that the name box's index change does
// not start OnKollektorWechsel. The earlier value is restored rather than cleared, so a caller
// that is already loading keeps its guard.
void CDlgKollDaten::SchreibeFelder()
{
    const bool vorher = m_bLaden;
    m_bLaden = true;
    updateData(false);
    m_bLaden = vorher;
}

void CDlgKollDaten::UpdateControls()
{
    if (!widget())
        return;
    // While editing, only Zapisz and Anuluj can be reached and the name, kind, orientation and
    // tilt are locked, so the collector cannot be switched mid-edit.
    const bool e = m_bImEdit;
    Zeige(widget(), vorlage203::Aendern, !e);
    Zeige(widget(), vorlage203::Speichern, e);
    Zeige(widget(), vorlage203::Abbrechen, e);
    const int felder[] = {vorlage203::Name, vorlage203::Typ, vorlage203::Ausrichtung, vorlage203::Neigung};
    for (const int id : felder)
        Enable(widget(), id, !e);
    // Outside expert mode the new-collector button stays hidden from onInitDialog and is left
    // alone.
    if (IstExperte())
        Enable(widget(), vorlage203::Neu, !e);
}

// Gives false when an open project refuses changes, or, after a message, when name is a library
// collector outside library mode; any exception also gives false.
bool CDlgKollDaten::IstKollektorAenderbar(const CKVXString& name)
{
    try {
        IAnwendung* anwendung = GetAnwendung();
        // Opened from a project, that project must allow changes; from the
        // master-data menu there may be none.
        if (anwendung) {
            IProjektDokument* dokument = nullptr;
            // A UserException means there is no current document, as when the dialog is opened
            // from the master-data menu; that case passes.
            try {
                dokument = &anwendung->GetAktuellesDokument(true);
            } catch (const platform::UserException&) {
                dokument = nullptr;
            }
            if (dokument && !dokument->IstProjektAenderbar(true))
                return false;
        }
        if (IGlobal::IstBiboName(name) && !(anwendung && anwendung->IstBiboModus())) {
            CKVXString text;
            text.Format(5368u, Text(3597));
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, window());
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CDlgKollDaten::OnAendern()
{
    if (!IstKollektorAenderbar(m_sKollektor))
        return;
    m_bImEdit = true;
    // The cursor starts in the first row's temperature cell.
    if (m_pGrid) {
        m_pGrid->SetEditable(true);
        m_pGrid->setFocus();
        m_pGrid->setCurrentCell(1, 0);
    }
    UpdateControls();
}

// Drops what was typed by reading the stored rows again.
void CDlgKollDaten::OnAbbrechen()
{
    m_bImEdit = false;
    if (m_pGrid)
        m_pGrid->SetEditable(false);
    FillGrid();
    UpdateControls();
}

// Rows are read from the top until the first empty temperature cell, and rows after it are
// ignored. An empty table gives true with no rows.
bool CDlgKollDaten::LeseZeilen(CKVXStringArray& zeilen)
{
    if (!m_pGrid)
        return false;
    for (int r = 1; r <= kZeilen; ++r) {
        const QString temp = m_pGrid->GetItemText(r, 0).trimmed();
        if (temp.isEmpty())
            break;
        const std::u16string t = ui::ktext(temp).m_str;
        const GeleseneZahl<std::uint32_t> gelesen = LeseUInt(t);
        // The temperature must be the whole cell as an unsigned number no larger than 0xFFFF;
        // "40.5" or "-3" stop the read with a message naming column 1.
        if (!gelesen.istGanzerText(t) || gelesen.wert > 0xFFFF) {
            MeldeZelle(7835, r, 1);
            return false;
        }
        // A row is the temperature formatted as FillGrid shows it, then "#", then each month's
        // trimmed text with its comma turned into a point and followed by "#". With months 1,5 … 2
        // the row ends "#1.5#…#2#".
        CKVXString zeile;
        zeile.Format(3359u, gelesen.wert);
        zeile.m_str += u"#";
        for (int c = 1; c <= 12; ++c) {
            std::optional<float> ertrag;
            const QString text = m_pGrid->GetItemText(r, c);
            if (!solartabelle::LeseZelle(text, ertrag)) {
                // Cell positions in messages count from 1, hence c + 1.
                MeldeZelle(7835, r, c + 1);
                return false;
            }
            // An empty month in a row with a temperature is refused with its own message.
            if (!ertrag) {
                MeldeZelle(3586, r, c + 1);
                return false;
            }
            QString zahl = text.trimmed();
            zahl.replace(QLatin1Char(','), QLatin1Char('.'));
            zeile.m_str += ui::ktext(zahl).m_str + u"#";
        }
        zeilen.Add(zeile);
    }
    return true;
}

// A refusal or a failure while storing leaves the table in edit mode with what was typed; the
// general message follows the cell's message from LeseZeilen.
void CDlgKollDaten::OnSpeichern()
{
    if (!IstKollektorAenderbar(m_sKollektor))
        return;
    CKVXStringArray zeilen;
    if (!LeseZeilen(zeilen)) {
        ZeigeFehler(3094, Text(3521).m_str.c_str());
        return;
    }
    try {
        MeldeDatenGeaendert();
        // The table is stored at once, independent of OK, and the stored rows are then read back
        // into the table.
        m_daten.SetKollektorErtraege(m_sKollektor, zeilen);
        m_bImEdit = false;
        if (m_pGrid)
            m_pGrid->SetEditable(false);
        FillGrid();
    } catch (const std::exception&) {
        ZeigeFehler(3094, Text(3521).m_str.c_str());
    }
    UpdateControls();
}

// Runs on a user's choice in the name box. With unsaved field changes it first asks whether to
// store them on the previous collector.
void CDlgKollDaten::OnKollektorWechsel()
{
    auto* name = control(vorlage203::Name);
    if (!name)
        return;
    const CKVXString alt = m_sKollektor;
    const CKVXString neu = ui::ktext(ui::currentName(*name));
    // Puts the previous name back in the box under m_bLaden, so the index change does not re-enter
    // this handler.
    const auto zurueck = [&] {
        m_bLaden = true;
        name->setCurrentIndex(ui::findName(*name, ui::qtext(alt)));
        m_bLaden = false;
    };
    if (m_bGeaendert) {
        const int antwort = MsgBoxTextID(3569, kProgrammName,
                                         platform::msg::ButtonsYesNo | platform::msg::IconQuestion, window());
        if (antwort == platform::msg::AnswerYes) {
            // The switch is refused when the previous collector cannot be changed; m_bGeaendert is
            // kept, so the question comes again.
            if (!IstKollektorAenderbar(alt)) {
                zurueck();
                return;
            }
            // updateData also reads the name box, which already shows the new collector, so
            // m_sKollektor is set back to alt when the read fails. On success it holds the new
            // name, while the fields are stored under alt.
            if (!updateData(true)) {
                zurueck();
                m_sKollektor = alt;
                return;
            }
            try {
                MeldeDatenGeaendert();
                m_daten.Set(alt, idDatenKAusrichtung, CKVXVariant(m_nAusrichtung), false);
                m_daten.Set(alt, idDatenKNeigung, CKVXVariant(m_nNeigung), false);
                m_daten.Set(alt, idKollektorTyp, CKVXVariant(m_nKollektorTyp), true);
            } catch (const std::exception&) {
                // Shown where it arose.
            }
        }
        // Answering No drops the changes; in both cases the new collector is then loaded and
        // shown.
        m_bGeaendert = false;
    }
    m_sKollektor = neu;
    try {
        LadeKollektor();
    } catch (const std::exception&) {
        // Shown where it arose.
    }
    SchreibeFelder();
}

// Asks for a name, adds the collector, inserts it into the name box in sorted order and loads it.
void CDlgKollDaten::OnNeuerKollektor()
{
    try {
        const std::optional<CKVXString> eingabe = FrageKomponentenNamen(kaSolarKollektor, 3597u, window());
        if (!eingabe)
            return;
        CKVXString neu = *eingabe;
        // A name that is not usable as a field, or that contains '#', is refused with a message
        // and nothing is added.
        if (!feldtext::IstFeldTauglich(neu.m_str) || neu.m_str.find(u'#') != std::u16string::npos) {
            MsgBoxTextID(7837, kProgrammName, platform::msg::IconInformation, window());
            return;
        }
        // When adding fails, nothing else changes.
        if (!AddNeuesObjekt(kaSolarKollektor, neu))
            return;
        m_sKollektor = neu;
        auto* name = control(vorlage203::Name);
        // The box is rebuilt under m_bLaden so that clearing and refilling it do not trigger
        // OnKollektorWechsel.
        m_bLaden = true;
        QStringList liste;
        for (int i = 0; i < name->count(); ++i)
            liste << ui::nameAt(*name, i);
        liste << ui::qtext(neu);
        ui::sortByShownName(liste);
        name->clear();
        ui::addNames(*name, liste);
        m_bLaden = false;
        // Unsaved field changes of the previous collector are dropped without asking.
        m_bGeaendert = false;
        LadeKollektor();
        SchreibeFelder();
    } catch (const std::exception&) {
        // The guard is reset in case the failure came while the box was being rebuilt.
        m_bLaden = false;
        ZeigeFehler(3114, u"CDlgKollDaten::OnNeuerKollektor");
    }
}

// Refused while the table is being edited, since the table is stored by its own Zapisz.
void CDlgKollDaten::onOk()
{
    if (m_bImEdit) {
        MsgBoxTextID(3529, kProgrammName, platform::msg::IconInformation, window());
        return;
    }
    // Fields are stored only after a user change. A refused entry or a collector that cannot be
    // changed keeps the dialog open, while a failure while storing still closes it.
    if (m_bGeaendert) {
        if (!IstKollektorAenderbar(m_sKollektor))
            return;
        if (!updateData(true))
            return;
        try {
            MeldeDatenGeaendert();
            m_daten.Set(m_sKollektor, idDatenKAusrichtung, CKVXVariant(m_nAusrichtung), false);
            m_daten.Set(m_sKollektor, idDatenKNeigung, CKVXVariant(m_nNeigung), false);
            m_daten.Set(m_sKollektor, idKollektorTyp, CKVXVariant(m_nKollektorTyp), false);
            m_daten.SaveDaten(m_sKollektor);
        } catch (const std::exception&) {
            // Shown where it arose.
        }
    }
    endDialog(ui::kEndOk);
}

// Stores nothing, but is refused while the table is being edited; rows already stored with Zapisz
// stay stored.
void CDlgKollDaten::onCancel()
{
    if (m_bImEdit) {
        MsgBoxTextID(3529, kProgrammName, platform::msg::IconInformation, window());
        return;
    }
    endDialog(ui::kEndCancel);
}
