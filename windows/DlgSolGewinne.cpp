// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/DlgSolGewinne.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/ISolarStammdaten.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/EnumTexte.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ZahlSpeichern.h"
#include "ui/control_group.h"
#include "ui/data_exchange.h"
#include "ui/grid_control.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_188.h"
#include "windows/DlgKollDaten.h"
#include "windows/SolarTabellen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <optional>

namespace {

// Becomes the object name "id2001" of each of the three tables.
constexpr int kIdGrid = 2001;

// The gains keep their temperature and gain with two decimals ("%.2f",
// CSolareGewinne). A temperature below 1 °C and a gain below 0 are corrected
// to those limits; above, a temperature of a solar feed stays below 200 °C
// and a month's gain below 1000 kWh/m2, several times the sunshine a square
// metre gets in a month.
struct Grenzen
{
    double minimum;
    double maximum;
};
constexpr Grenzen kTempGrenzen{1.0, 200.0};
constexpr Grenzen kGewinnGrenzen{0.0, 1000.0};
// Decimals a stored value may have, used with both limit pairs in LeseGewinne.
constexpr int kGewinnStellen = 2;
// Option whose colour, when present, fills the data cells of all three tables.
constexpr unsigned int kOptionHintergrund = 1289;
// The no-data text of an empty month.
constexpr unsigned int kKeineDaten = 3456;

using solartabelle::Enable;
using solartabelle::FuelleKollektorListen;
using solartabelle::LeseZelle;
using solartabelle::MeldeZelle;
using solartabelle::Text;
using solartabelle::Zeige;

// The controls of a destination, kind 1 to 3 at index 0 to 2.
struct SZiel
{
    int rahmen;
    int aendern;
    int speichern;
    int abbrechen;
    int start;
};
// Row order follows art: index 0 for art 1, 1 for art 2, 2 for art 3, the ground table with its
// own temperature column.
constexpr SZiel kZiele[3] = {
    {vorlage188::RahmenWW, vorlage188::AendernWW, vorlage188::SpeichernWW, vorlage188::AbbrechenWW,
     vorlage188::StartWW},
    {vorlage188::RahmenH, vorlage188::AendernH, vorlage188::SpeichernH, vorlage188::AbbrechenH,
     vorlage188::StartH},
    {vorlage188::RahmenE, vorlage188::AendernE, vorlage188::SpeichernE, vorlage188::AbbrechenE,
     vorlage188::StartE},
};

// Maps art 1 to 3 onto 0 to 2, and any other value throws; GetGrid and IstImEdit answer null or
// false instead.
std::size_t Index(int art)
{
    if (art < 1 || art > 3)
        ThrowFehler(3105, u"CDlgSolGewinne");
    return static_cast<std::size_t>(art - 1);
}

// An empty value reads as 0, in Int as well.
unsigned int UInt(const CKVXwert& wert)
{
    return wert.IsEmpty() ? 0u : static_cast<unsigned int>(wert);
}

int Int(const CKVXwert& wert)
{
    return wert.IsEmpty() ? 0 : static_cast<int>(wert);
}

// Moves a feed temperature by the change of its heat-exchanger loss (K), not
// below 0 °C; true when the loss changed.
bool VerschiebeSollTemp(unsigned int& tempC, unsigned int verlustVorher, unsigned int verlust)
{
    // A temperature of 45 whose loss goes from 5 to 8 becomes 48. A temperature of 3 whose loss
    // goes from 10 to 0 would be -7 and is kept at 0. The sum is taken in long so the unsigned
    // subtraction cannot wrap.
    if (verlust == verlustVorher)
        return false;
    const long neu = static_cast<long>(tempC) + static_cast<long>(verlust) - static_cast<long>(verlustVorher);
    tempC = neu < 0 ? 0u : static_cast<unsigned int>(neu);
    return true;
}

} // namespace

// Only stores its arguments; the data and the tables are loaded in onInitDialog. medienTyp decides
// whether the third table may be edited.
CDlgSolGewinne::CDlgSolGewinne(ISolarStammdaten& daten, const CKVXString& anlage, int medienTyp,
                               QWidget* parent)
    : Dialog(kVorlage, parent), m_daten(daten), m_strAnlage(anlage), m_nMedienTyp(medienTyp)
{
    setHelpTopic(kHilfe);
}

CDlgSolGewinne::~CDlgSolGewinne() = default;

// Null for any art outside 1 to 3, and for a table whose InitGrid failed.
ui::CGridCtrl* CDlgSolGewinne::GetGrid(int art) const
{
    return art >= 1 && art <= 3 ? m_Grids[static_cast<std::size_t>(art - 1)] : nullptr;
}

bool CDlgSolGewinne::IstImEdit(int art) const
{
    return art >= 1 && art <= 3 && m_ImEdit[static_cast<std::size_t>(art - 1)];
}

bool CDlgSolGewinne::EinerImEdit() const
{
    return m_ImEdit[0] || m_ImEdit[1] || m_ImEdit[2];
}

// Orientation, tilt, kind and collector are exchanged both ways. The temperatures and losses are
// written to the controls only when showing.
void CDlgSolGewinne::doDataExchange(ui::DataExchange& dx)
{
    dx.number(vorlage188::Ausrichtung, m_nAusrichtung);
    dx.number(vorlage188::Neigung, m_nNeigung);
    auto* typ = control(vorlage188::KollektorTyp);
    if (dx.saving())
        m_nKollektorTyp = typ->currentIndex();
    else
        typ->setCurrentIndex(m_nKollektorTyp >= 0 && m_nKollektorTyp < typ->count() ? m_nKollektorTyp : -1);
    auto* name = control(vorlage188::Kollektor);
    if (dx.saving()) {
        m_sKollektor = ui::ktext(ui::currentName(*name));
    } else {
        // The stored collector name is matched ignoring case.
        const int index = ui::findName(*name, ui::qtext(m_sKollektor), Qt::CaseInsensitive);
        name->setCurrentIndex(index);
    }
    // Showing stops here; saving below never reads the temperature fields.
    if (!dx.saving()) {
        dx.number(vorlage188::SollTemp, m_nSollTemp);
        dx.number(vorlage188::SollTempH, m_nSollTempH);
        dx.number(vorlage188::Verlust, m_nVerlust);
        dx.number(vorlage188::VerlustH, m_nVerlustH);
        dx.number(vorlage188::VerlustE, m_nVerlustE);
        return;
    }
    // The feed temperatures are only shown: whenever a loss is read, the
    // temperature beside it moves by the loss's change, so that what OK or a
    // table's "Zapisz" stores carries the loss the field holds, whether or
    // not the field was left first.
    const unsigned int verlust = m_nVerlust;
    // Together with verlust, the losses as they were before the read, from which the change is
    // worked out.
    const unsigned int verlustH = m_nVerlustH;
    dx.number(vorlage188::Verlust, m_nVerlust);
    dx.number(vorlage188::VerlustH, m_nVerlustH);
    dx.number(vorlage188::VerlustE, m_nVerlustE);
    // The bitwise | runs both shifts; || would skip the heating temperature whenever the hot-water
    // one moved.
    const bool verschoben = VerschiebeSollTemp(m_nSollTemp, verlust, m_nVerlust) |
                            VerschiebeSollTemp(m_nSollTempH, verlustH, m_nVerlustH);
    if (verschoben) {
        // A separate showing exchange writes only the two temperatures, so the other fields keep
        // what the user typed instead of being rewritten from the members.
        ui::DataExchange anzeige(widget(), kVorlage, window(), false);
        anzeige.number(vorlage188::SollTemp, m_nSollTemp);
        anzeige.number(vorlage188::SollTempH, m_nSollTempH);
    }
}

// m_bLaden stays true until the end, so filling the controls and tables is not taken as a user
// change.
bool CDlgSolGewinne::onInitDialog()
{
    m_bLaden = true;
    widget()->installEventFilter(this);
    try {
        const IAnwendung* anwendung = GetAnwendung();
        // The collector choice and its hint are visible only in expert mode.
        Zeige(widget(), vorlage188::KollektorWahl, anwendung && anwendung->IstExpertenModus());
        Zeige(widget(), vorlage188::KollektorHinweis, anwendung && anwendung->IstExpertenModus());
        if (COptionsManager* optionen = OptionenOderNull())
            if (optionen->HasOption(kOptionHintergrund))
                optionen->GetColorOption(kOptionHintergrund, m_Hintergrund);
        FuelleKollektorListen(*control(vorlage188::KollektorTyp), *control(vorlage188::Kollektor));
    } catch (const std::exception&) {
        // The dialog opens with what was filled; the failure was shown.
    }
    // Each part on its own: a plant or collector that cannot be read leaves
    // its fields empty, the tables are there all the same.
    try {
        // Empty plant values read as 0; the collector's data is loaded only when the plant names
        // one.
        m_nSollTemp = UInt(m_daten.Get(m_strAnlage, idSolSollTemp));
        m_nVerlust = UInt(m_daten.Get(m_strAnlage, idSolTauschVerlust));
        m_nSollTempH = UInt(m_daten.Get(m_strAnlage, idSolSollTempH));
        m_nVerlustH = UInt(m_daten.Get(m_strAnlage, idSolTauschVerlustH));
        m_nVerlustE = UInt(m_daten.Get(m_strAnlage, idSolTauschVerlustE));
        m_sKollektor = CKVXString(m_daten.Get(m_strAnlage, idSolKollBez).GetStringVal());
        if (!m_sKollektor.m_str.empty())
            LadeKollektor();
    } catch (const std::exception&) {
        // Shown where it arose.
    }
    // Each table is built in its own try, so one failure leaves the other two working.
    for (int art = 1; art <= 3; ++art)
        try {
            InitGrid(art);
        } catch (const std::exception&) {
            // Shown where it arose; the grid shows no data.
        }
    widget()->setWindowTitle(ui::qtext(Text(5836)));
    setControlTexts({{vorlage188::GruppeWW, 5837, true},    {vorlage188::GruppeH, 5839, true},
                     {vorlage188::GruppeE, 5841, true},     {vorlage188::GruppeKollektor, 4861, true},
                     {vorlage188::SollTempLabel, 5838},     {vorlage188::SollTempHLabel, 5840},
                     {vorlage188::ErdreichLabel, 5842},     {vorlage188::AendernWW, 4848},
                     {vorlage188::AendernH, 4853},          {vorlage188::AendernE, 4858},
                     {vorlage188::SpeichernWW, 4847},       {vorlage188::SpeichernH, 4852},
                     {vorlage188::SpeichernE, 4857},        {vorlage188::AbbrechenWW, 4868},
                     {vorlage188::AbbrechenH, 4869},        {vorlage188::AbbrechenE, 4870},
                     {vorlage188::KollektorTypLabel, 4865}, {vorlage188::AusrichtungLabel, 4866},
                     {vorlage188::NeigungLabel, 4867},      {vorlage188::KollektorWahl, 4862},
                     {vorlage188::KollektorHinweis, 4863}});
    setStandardButtonTexts();
    Dialog::onInitDialog();
    UpdateControls();
    // The tables' twelve months are all shown.
    if (QLayout* layout = widget()->layout()) {
        // The layout is recomputed, then the minimum size grows to what the layout needs, so the
        // dialog cannot be shrunk below the tables; adjustSize then fits it.
        layout->invalidate();
        layout->activate();
        widget()->setMinimumSize(widget()->minimumSize().expandedTo(layout->minimumSize()));
    }
    widget()->adjustSize();

    for (int art = 1; art <= 3; ++art) {
        const SZiel& z = kZiele[art - 1];
        // updateData(true) comes first, so a changed loss has moved the temperature before editing
        // starts. The third table is refused with a message whenever m_nMedienTyp is not 0.
        connect(control<QAbstractButton>(z.aendern), &QAbstractButton::clicked, this, [this, art] {
            updateData(true);
            if (art == 3 && m_nMedienTyp != 0) {
                MsgBoxTextID(6578, kProgrammName, platform::msg::IconInformation, window());
                return;
            }
            StarteBearbeitung(art);
        });
        connect(control<QAbstractButton>(z.speichern), &QAbstractButton::clicked, this,
                [this, art] { SpeichereGewinne(art); });
        connect(control<QAbstractButton>(z.abbrechen), &QAbstractButton::clicked, this,
                [this, art] { BrecheBearbeitungAb(art); });
    }
    connect(control(vorlage188::KollektorWahl), &QAbstractButton::clicked, this,
            [this] { OnKollektorAuswaehlen(); });
    // A user's choice of collector marks the dialog changed, since the name is stored by OK. It
    // reads the controls, loads the new collector's kind, orientation and tilt and shows them,
    // under m_bLaden so this handler is not re-entered.
    connect(control(vorlage188::Kollektor), &QComboBox::currentIndexChanged, this, [this] {
        if (m_bLaden)
            return;
        m_bGeaendert = true;
        updateData(true);
        try {
            LadeKollektor();
        } catch (const std::exception&) {
            // Shown where it arose.
        }
        m_bLaden = true;
        updateData(false);
        m_bLaden = false;
    });
    // Each loss field marks the dialog changed on typing and is watched for focus-out, where
    // eventFilter moves the temperature beside it.
    for (const ui::ControlId<QLineEdit> id :
         {vorlage188::Verlust, vorlage188::VerlustH, vorlage188::VerlustE}) {
        QLineEdit* feld = control(id);
        connect(feld, &QLineEdit::textEdited, this, [this] { m_bGeaendert = true; });
        feld->installEventFilter(this);
    }
    m_bLaden = false;
    return true;
}

// Throws with no table made when the frame is missing. Otherwise it ends by loading the stored
// gains; if that fails, the table is left with empty cells.
void CDlgSolGewinne::InitGrid(int art)
{
    const std::size_t i = Index(art);
    QWidget* rahmen = control(kZiele[i].rahmen);
    if (!rahmen)
        ThrowFehler(3179, u"CDlgSolGewinne::InitGrid");
    // Value columns: one gain column, or for art 3 a temperature column and a gain column.
    const int v = art == 3 ? 2 : 1;
    // Room for the heading and twelve months, and in the ground table for
    // its two headings side by side.
    rahmen->setMinimumHeight(13 * 24 + 40);
    // The minimum height is 13 × 24 + 40 = 352 pixels; the ground table also gets a minimum width
    // of 280.
    if (art == 3)
        rahmen->setMinimumWidth(280);
    auto* layout = new QVBoxLayout(rahmen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new ui::CGridCtrl(rahmen);
    grid->setObjectName(QStringLiteral("id%1").arg(kIdGrid));
    layout->addWidget(grid);
    m_Grids[i] = grid;
    // Column 0 holds the month names and row 0 the heading.
    grid->setColumnCount(v + 1);
    grid->setRowCount(13);
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    grid->SetEditable(false);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->setStyleSheet(QStringLiteral("gridline-color: black;"));
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setWordWrap(false);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The twelve months and the heading always fit in the frame.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetPopupMenuID(0);
    // The month column as narrow as its names, the values share the rest.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    QFont fett = grid->font();
    fett.setWeight(QFont::Bold);
    if (art == 3) {
        // Two headings side by side: a heading row of two lines.
        grid->setWordWrap(true);
        grid->setRowHeight(0, 36);
        grid->SetItemText(0, 1, ui::qtext(Text(3471)));
        grid->SetItemText(0, 2, ui::qtext(Text(5814)));
    } else {
        grid->SetItemText(0, 1, ui::qtext(Text(5814)));
    }
    for (int m = 0; m < 12; ++m)
        grid->SetItemText(m + 1, 0, ui::qtext(Text(getMonatAbkIDS(static_cast<unsigned short>(m)))));
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c <= v; ++c) {
            // Data cells get an item through SetItemText, and cells without an item are skipped.
            // Headings and month names are centred and bold; data cells are right-aligned on the
            // option's background.
            if (r > 0 && c > 0)
                grid->SetItemText(r, c, QString());
            QTableWidgetItem* zelle = grid->item(r, c);
            if (!zelle)
                continue;
            if (r == 0 || c == 0) {
                zelle->setTextAlignment(Qt::AlignCenter);
                zelle->setFont(fett);
            } else {
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                zelle->setBackground(ui::colorFromRef(m_Hintergrund));
            }
        }
    LadeGewinne(art);
}

// Reads the stored gains of one table, art serving as the data's table number, and shows them.
void CDlgSolGewinne::LadeGewinne(int art)
{
    CSolareGewinne gewinne;
    m_daten.GetSolareGewinne(m_strAnlage, static_cast<std::uint16_t>(art), gewinne);
    FillGridDaten(art, gewinne);
}

// Throws before touching the table when the data is not available or no plant is named; a table
// that was never made is left alone.
void CDlgSolGewinne::FillGridDaten(int art, const CSolareGewinne& gewinne)
{
    if (!m_daten.IstVerfuegbar())
        ThrowFehler(3101, u"CDlgSolGewinne::FillGridDaten");
    if (m_strAnlage.m_str.empty())
        ThrowFehler(3105, u"CDlgSolGewinne::FillGridDaten");
    ui::CGridCtrl* grid = m_Grids[Index(art)];
    if (!grid)
        return;
    const int v = art == 3 ? 2 : 1;
    const QString keine = ui::qtext(Text(kKeineDaten));
    // Each month row gets the stored value or the no-data text. In the third table column 1 shows
    // the stored temperature; the gain always goes in the last column.
    for (std::uint16_t m = 0; m < 12; ++m) {
        if (art == 3) {
            CKVXString t;
            if (gewinne.IstTempEingetragen(m))
                t.Format(3353u, static_cast<double>(gewinne.GetGewinnTemp(m)));
            grid->SetItemText(m + 1, 1, gewinne.IstTempEingetragen(m) ? ui::qtext(t) : keine);
        }
        CKVXString g;
        if (gewinne.IstGewinnEingetragen(m))
            g.Format(3354u, static_cast<double>(gewinne.GetGewinnWert(m)));
        grid->SetItemText(m + 1, v, gewinne.IstGewinnEingetragen(m) ? ui::qtext(g) : keine);
    }
    grid->viewport()->update();
}

// True only for a library plant while the application is missing or not in library mode.
bool CDlgSolGewinne::IstGeschuetzt() const
{
    if (!IGlobal::IstBiboName(m_strAnlage))
        return false;
    const IAnwendung* anwendung = GetAnwendung();
    return !(anwendung && anwendung->IstBiboModus());
}

// For each table, Zmień shows while not editing and Zapisz and Anuluj while editing. Every Zmień
// is disabled for a protected plant, and the start controls are always hidden.
void CDlgSolGewinne::UpdateControls()
{
    if (!widget())
        return;
    const bool geschuetzt = IstGeschuetzt();
    for (std::size_t i = 0; i < 3; ++i) {
        const SZiel& z = kZiele[i];
        Zeige(widget(), z.aendern, !m_ImEdit[i]);
        Enable(widget(), z.aendern, !geschuetzt);
        Zeige(widget(), z.speichern, m_ImEdit[i]);
        Zeige(widget(), z.abbrechen, m_ImEdit[i]);
        Zeige(widget(), z.start, false);
    }
}

void CDlgSolGewinne::StarteBearbeitung(int art)
{
    const std::size_t i = Index(art);
    // No edit starts when ChangeBiboKomponente refuses the plant.
    if (!ChangeBiboKomponente(kaSolarAnlage, m_strAnlage))
        return;
    m_ImEdit[i] = true;
    if (ui::CGridCtrl* grid = m_Grids[i]) {
        grid->SetEditable(true);
        grid->setFocus();
        // The cursor goes to January's first value cell: the gain, or in the third table the
        // temperature.
        grid->setCurrentCell(1, 1);
    }
    UpdateControls();
}

// Leaves edit mode and shows the stored gains again, dropping what was typed.
void CDlgSolGewinne::BrecheBearbeitungAb(int art)
{
    const std::size_t i = Index(art);
    m_ImEdit[i] = false;
    if (ui::CGridCtrl* grid = m_Grids[i])
        grid->SetEditable(false);
    try {
        LadeGewinne(art);
    } catch (const std::exception&) {
        // Shown where it arose.
    }
    UpdateControls();
}

// Fills monate from the table, month by month from January. It gives false, after a message, at
// the first cell that cannot be kept.
bool CDlgSolGewinne::LeseGewinne(int art, std::array<SMonat, 12>& monate)
{
    ui::CGridCtrl* grid = m_Grids[Index(art)];
    if (!grid)
        return false;
    const int v = art == 3 ? 2 : 1;
    // The hot-water and heating tables have no temperature column: each month takes the feed
    // temperature from the fields, already moved by a changed loss. The third table reads its own.
    const float start =
        art == 1 ? static_cast<float>(m_nSollTemp) : (art == 2 ? static_cast<float>(m_nSollTempH) : 0.0f);
    for (std::size_t m = 0; m < 12; ++m) {
        const int zeile = static_cast<int>(m) + 1;
        SMonat& monat = monate[m];
        monat.temp = start;
        if (art == 3 && !LeseZelle(grid->GetItemText(zeile, 1), monat.temp)) {
            MeldeZelle(7835, zeile, 2);
            return false;
        }
        if (!LeseZelle(grid->GetItemText(zeile, v), monat.gewinn)) {
            MeldeZelle(7835, zeile, v + 1);
            return false;
        }
        // A gain without a temperature can arise only in the third table, since the others always
        // carry the feed temperature.
        if (monat.gewinn && !monat.temp) {
            MeldeZelle(7836, zeile, 2);
            return false;
        }
        // What is kept must come back from the file's two decimals; a value
        // below the lower limit is corrected when the table is stored. The
        // message says whether the value lies beyond the limit or has more
        // decimals than the file keeps.
        const auto bleibt = [&](const std::optional<float>& wert, const Grenzen& grenzen) {
            // A value that is empty or below the minimum passes here; SpeichereGewinne raises such
            // values to the minimum.
            if (!wert || *wert < grenzen.minimum)
                return true;
            const ESpeicherbar befund =
                PruefeSpeicherbar(*wert, grenzen.minimum, grenzen.maximum, kGewinnStellen);
            if (befund == ESpeicherbar::Ja)
                return true;
            const QString text =
                befund == ESpeicherbar::ZuVieleNachkommastellen
                    ? ui::exchange_text::numberDecimals(grenzen.minimum, grenzen.maximum, kGewinnStellen)
                    : ui::exchange_text::numberRange(grenzen.minimum, grenzen.maximum);
            MsgBoxText(ui::ktext(text), Text(kProgrammName), platform::msg::IconExclamation, window());
            return false;
        };
        // The temperature is checked before the gain, so a month with both out of bounds gives a
        // single message, about the temperature.
        if (!bleibt(monat.temp, kTempGrenzen) || !bleibt(monat.gewinn, kGewinnGrenzen))
            return false;
        // Hot water and heating: a month without a gain has no data at all.
        if (art != 3 && !monat.gewinn)
            monat.temp.reset();
    }
    return true;
}

// Stores one table: it checks that the plant may change, reads the fields so the feed temperatures
// are current, reads and checks the table, raises low values and stores. It gives true only when
// stored, and early refusals keep the table in edit mode.
bool CDlgSolGewinne::SpeichereGewinne(int art)
{
    const std::size_t i = Index(art);
    if (!ChangeBiboKomponente(kaSolarAnlage, m_strAnlage))
        return false;
    bool gespeichert = false;
    try {
        if (!updateData(true))
            return false;
        std::array<SMonat, 12> monate;
        if (!LeseGewinne(art, monate))
            return false;
        // Entered values below the limits are corrected, each check with one
        // message; a month without data stays without.
        bool temperatur = false;
        bool menge = false;
        for (SMonat& monat : monate)
            if (monat.temp && *monat.temp < 1.0f) {
                if (!temperatur) {
                    CKVXString text;
                    text.Format(5424u, 1.0);
                    MsgBoxText(text, Text(kProgrammName), platform::msg::IconInformation, window());
                    temperatur = true;
                }
                monat.temp = 1.0f;
            }
        for (SMonat& monat : monate)
            if (monat.gewinn && *monat.gewinn < 0.0f) {
                if (!menge) {
                    MsgBoxTextID(5425, kProgrammName, platform::msg::IconInformation, window());
                    menge = true;
                }
                // Negative gains become 0, again with one message for all months.
                monat.gewinn = 0.0f;
            }
        // A temperature without a gain keeps the month's record with a gain
        // below 0, which counts as no gain.
        CSolareGewinne gewinne;
        for (std::uint16_t m = 0; m < 12; ++m) {
            const SMonat& monat = monate[m];
            // Months without a temperature are left out; a temperature without a gain is stored
            // with -1.
            if (monat.temp)
                gewinne.SetGewinn(m, *monat.temp, monat.gewinn ? *monat.gewinn : -1.0f, 0);
        }
        MeldeDatenGeaendert();
        m_daten.SetSolareGewinne(m_strAnlage, static_cast<std::uint16_t>(art), gewinne);
        m_ImEdit[i] = false;
        if (ui::CGridCtrl* grid = m_Grids[i])
            grid->SetEditable(false);
        // The table is rewritten only when a value was raised, so that it shows what was stored;
        // otherwise it keeps the text as typed.
        if (temperatur || menge)
            FillGridDaten(art, gewinne);
        gespeichert = true;
    } catch (const std::exception&) {
        // Any failure while storing leaves the table in edit mode and shows a message.
        ZeigeFehler(3094, Text(3466).m_str.c_str());
    }
    UpdateControls();
    return gespeichert;
}

void CDlgSolGewinne::OnVerlustGeaendert()
{
    // Reading the controls moves the feed temperature beside a changed loss
    // and shows it (doDataExchange).
    updateData(true);
}

// Empty values give 0, the kind included; InitKollektor runs before the reads.
void CDlgSolGewinne::LadeKollektor()
{
    m_daten.InitKollektor(m_sKollektor);
    m_nAusrichtung = Int(m_daten.Get(m_sKollektor, idDatenKAusrichtung));
    m_nNeigung = UInt(m_daten.Get(m_sKollektor, idDatenKNeigung));
    m_nKollektorTyp = Int(m_daten.Get(m_sKollektor, idKollektorTyp));
}

// Reads the controls so that m_sKollektor is the shown collector, then opens the collector dialog
// when one is set. Afterwards it reloads that collector's values, which the dialog may have
// changed, and shows them; a failure only resets the guard.
void CDlgSolGewinne::OnKollektorAuswaehlen()
{
    try {
        if (!updateData(true))
            return;
        if (kollektorDialog)
            kollektorDialog(m_sKollektor, nullptr);
        LadeKollektor();
        m_bGeaendert = true;
        m_bLaden = true;
        updateData(false);
        m_bLaden = false;
    } catch (const std::exception&) {
        m_bLaden = false;
    }
}

// Refused when the plant cannot be changed or a table is being edited; a refused field entry keeps
// the dialog open.
void CDlgSolGewinne::onOk()
{
    if (!ChangeBiboKomponente(kaSolarAnlage, m_strAnlage))
        return;
    if (EinerImEdit()) {
        MsgBoxTextID(3529, kProgrammName, platform::msg::IconInformation, window());
        return;
    }
    if (!updateData(true))
        return;
    if (m_bGeaendert) {
        // A changed loss moves the feed temperature that the hot-water and
        // heating gains carry: the three tables are stored again with it.
        for (int art = 1; art <= 3; ++art)
            if (!SpeichereGewinne(art))
                return;
        // Reached only when all three tables were stored. The losses and the collector name
        // follow, and a failure here still closes the dialog.
        try {
            MeldeDatenGeaendert();
            m_daten.Set(m_strAnlage, idSolTauschVerlust, CKVXVariant(m_nVerlust), false);
            m_daten.Set(m_strAnlage, idSolTauschVerlustH, CKVXVariant(m_nVerlustH), false);
            m_daten.Set(m_strAnlage, idSolTauschVerlustE, CKVXVariant(m_nVerlustE), false);
            m_daten.Set(m_strAnlage, idSolKollBez, CKVXVariant(m_sKollektor), false);
            m_daten.SaveDaten(m_strAnlage);
        } catch (const std::exception&) {
            // Shown where it arose.
        }
    }
    endDialog(ui::kEndOk);
}

// Refused while a table is being edited; tables already stored with Zapisz stay stored.
void CDlgSolGewinne::onCancel()
{
    if (EinerImEdit()) {
        MsgBoxTextID(3529, kProgrammName, platform::msg::IconInformation, window());
        return;
    }
    endDialog(ui::kEndCancel);
}

// Outside loading, focus leaving any loss field reads the controls, so the feed temperature beside
// it moves at once; the event is always passed on to the base class.
bool CDlgSolGewinne::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !m_bLaden) {
        if (watched == control(vorlage188::Verlust) || watched == control(vorlage188::VerlustH) ||
            watched == control(vorlage188::VerlustE))
            OnVerlustGeaendert();
    }
    return ui::Dialog::eventFilter(watched, event);
}

// Runs the dialog modally and returns its result. Choosing a collector opens a modal collector
// dialog on the same data, with no parent.
int ZeigeSolareGewinne(ISolarStammdaten& daten, const CKVXString& anlage, int medienTyp, QWidget* parent)
{
    CDlgSolGewinne dialog(daten, anlage, medienTyp, parent);
    dialog.kollektorDialog = [&daten](const CKVXString& kollektor, QWidget* ueber) {
        CDlgKollDaten koll(daten, kollektor, ueber);
        koll.exec();
    };
    return dialog.exec();
}
