// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/WPLeistungsTabelle.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Kosten.h"
#include "core/Optionen.h"
#include "model/KVXdatenProvider2.h"
#include "model/WPumpe2.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/ZahlLesen.h"
#include "ui/control_group.h"
#include "ui/grid_control.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>

namespace {

// The title of the performance-data page, the caption of its messages.
constexpr unsigned int kTitel = 3149;
// The table could not be written as the report picture.
constexpr unsigned int kBildNichtGespeichert = 3436;
constexpr int kBildId = 670;
// The heat pump could not be loaded.
constexpr unsigned int kNichtGeladen = 3092;

// The rating-point source temperature of each medium type.
constexpr int kNennQuellTemp[] = {0, 2, 10, 0, 20, 2};

// The grid's data columns shown as outputs (two decimals) and as whole numbers.
constexpr int kLeistungsSpalten[] = {1, 6, 2, 7, 3, 8};
constexpr int kGanzzahlSpalten[] = {5, 10, 11};

// The heading rows' height, in pixels.
constexpr int kKopfHoehe = 45;

const QColor kGrau(0xE0, 0xE0, 0xE0);

QString Format(unsigned int formatId, double wert)
{
    CKVXString text;
    text.Format(formatId, wert);
    return ui::qtext(text);
}

// The text of a number cell: empty or only blanks.
bool IstLeer(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Rows read for the picture alone, deleted with it.
class CEigeneZeilen : public CWPDatenArray
{
public:
    CEigeneZeilen() = default;
    CEigeneZeilen(const CEigeneZeilen&) = delete;
    CEigeneZeilen& operator=(const CEigeneZeilen&) = delete;
    ~CEigeneZeilen() override { DeleteAll(); }
};

} // namespace

CWPLeistungsTabelle::SFarben CWPLeistungsTabelle::LeseFarben()
{
    std::uint32_t hinten = 0xFFFFFF;
    std::uint32_t nenn = 0x00FF00;
    if (IAnwendung* anwendung = GetAnwendung()) {
        COptionsManager& optionen = anwendung->GetOptionsManager();
        if (optionen.HasOption(1289))
            optionen.GetColorOption(1289, hinten);
        if (optionen.HasOption(1290))
            optionen.GetColorOption(1290, nenn);
    }
    return {ui::colorFromRef(hinten), ui::colorFromRef(nenn)};
}

CWPLeistungsTabelle::CWPLeistungsTabelle(ui::CGridCtrl& grid, const QFont& basisSchrift,
                                         const SFarben& farben)
    : m_grid(grid), m_farben(farben)
{
    QFont schrift = basisSchrift;
    schrift.setFamily(QStringLiteral("Verdana"));
    // The grid's small face: eleven pixels, so that a heading fits its
    // column in three lines.
    schrift.setPixelSize(11);
    grid.setFont(schrift);
    grid.SetEditable(false);
    grid.setShowGrid(true);
    grid.setStyleSheet(QStringLiteral("QTableView { gridline-color: black; }"));
    grid.setSelectionMode(QAbstractItemView::NoSelection);
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    // The columns share the grid's width (never below their own width); the
    // rows keep their height, and the grid is as high as its rows.
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.setColumnCount(kSpalten);
    grid.setRowCount(kKopfZeilen + kZeilen);
    grid.SetFixedColumnCount(0);
    grid.SetFixedRowCount(kKopfZeilen);
    const bool schmal = AktuellerMarkt() == EMarkt::Finnland;
    for (int s = 0; s < kSpalten; ++s)
        grid.setColumnWidth(s, 50);
    // In that market the COP columns keep a narrow width of their own.
    if (schmal) {
        for (const int s : {4, 9}) {
            grid.horizontalHeader()->setSectionResizeMode(s, QHeaderView::Fixed);
            grid.setColumnWidth(s, 30);
        }
    }
    grid.horizontalHeader()->setMinimumSectionSize(30);
    for (int z = 0; z < kKopfZeilen; ++z)
        grid.setRowHeight(z, kKopfHoehe);
    const int zeilenHoehe = QFontMetrics(schrift).height() + 8;
    for (int z = kKopfZeilen; z < kKopfZeilen + kZeilen; ++z)
        grid.setRowHeight(z, zeilenHoehe);
    grid.setFixedHeight(kKopfZeilen * kKopfHoehe + kZeilen * zeilenHoehe + 2 * grid.frameWidth());
    QFont fett = schrift;
    fett.setBold(true);
    for (int z = 0; z < kKopfZeilen + kZeilen; ++z) {
        for (int s = 0; s < kSpalten; ++s) {
            auto* zelle = new QTableWidgetItem;
            const bool kopf = z < kKopfZeilen;
            zelle->setTextAlignment(kopf ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
            if (kopf || s == 0)
                zelle->setFont(fett);
            zelle->setBackground(m_farben.hintergrund);
            grid.setItem(z, s, zelle);
        }
    }
    const auto kopf = [&](int z, int s, unsigned int id) { grid.item(z, s)->setText(ui::tableText(id)); };
    kopf(0, 0, 3473);
    kopf(1, 0, 3474);
    const unsigned int werte[] = {3476, 3505, 3507, 3506};
    for (int i = 0; i < 4; ++i) {
        kopf(0, 1 + i, 3606);
        kopf(1, 1 + i, werte[i]);
        grid.item(0, 6 + i)->setText(QStringLiteral("x"));
        kopf(1, 6 + i, werte[i]);
    }
    kopf(1, 5, 3473);
    kopf(1, 10, 5698);
    for (QTableWidgetItem* z : {grid.item(0, 0), grid.item(1, 0), grid.item(1, 5), grid.item(1, 10)})
        z->setToolTip(z->text());
    grid.setWordWrap(true);
}

void CWPLeistungsTabelle::SetzeZelle(int zeile, int spalte, const QString& text)
{
    if (QTableWidgetItem* zelle = m_grid.item(zeile, spalte))
        zelle->setText(text);
}

void CWPLeistungsTabelle::SetzeZellFarbe(int zeile, int spalte, const QColor& hinten, const QColor& text)
{
    if (QTableWidgetItem* zelle = m_grid.item(zeile, spalte)) {
        zelle->setBackground(hinten);
        zelle->setForeground(text);
    }
}

void CWPLeistungsTabelle::SetzeNurLesen(int zeile, int spalte, bool nurLesen)
{
    if (QTableWidgetItem* zelle = m_grid.item(zeile, spalte)) {
        const Qt::ItemFlags flags = zelle->flags();
        zelle->setFlags(nurLesen ? (flags & ~Qt::ItemIsEditable) : (flags | Qt::ItemIsEditable));
    }
}

void CWPLeistungsTabelle::Fuelle(const CWPDatenArray& zeilen)
{
    for (int z = kKopfZeilen; z < kKopfZeilen + kZeilen; ++z)
        for (int s = 0; s < kSpalten; ++s)
            SetzeZelle(z, s, QString());
    const QString keineDaten = ui::tableText(3456);
    const auto zeileIn = [&](int i) -> const CWPLeistDaten* {
        return i < zeilen.GetSize() ? zeilen.GetAt(i) : nullptr;
    };
    for (int i = 0; i < kZeilen; ++i) {
        const CWPLeistDaten* zeile = zeileIn(i);
        const int z = kKopfZeilen + i;
        if (!zeile)
            continue;
        const float felder[] = {zeile->GetQuellTemp(),       zeile->GetHeizLeistung35(),
                                zeile->GetHeizLeistung2(),   zeile->GetElLeistung35(),
                                zeile->GetElLeistung2(),     zeile->GetKaelteLeistung35(),
                                zeile->GetKaelteLeistung2(), zeile->GetVorlaufTemp2(),
                                zeile->GetMaxVorlaufTemp(),  zeile->GetStufe()};
        std::array<float, kSpalten> spalte{};
        spalte[0] = felder[0];
        // The outputs, inputs and flow temperatures in their grid columns; the
        // COPs are computed below, and the step stands in the column it is
        // read back from, so that a table saved unchanged keeps it.
        for (std::size_t f = 1; f <= 8; ++f)
            spalte[static_cast<std::size_t>(kFeldSpalte[f - 1])] = felder[f];
        spalte[static_cast<std::size_t>(kStufenSpalte)] = felder[9];
        SetzeZelle(z, 0, Format(3353, static_cast<double>(spalte[0])));
        for (const int s : kLeistungsSpalten) {
            const float wert = spalte[static_cast<std::size_t>(s)];
            SetzeZelle(z, s, wert > 0.0099f ? Format(3355, static_cast<double>(wert)) : keineDaten);
        }
        for (const int s : kGanzzahlSpalten) {
            const float wert = spalte[static_cast<std::size_t>(s)];
            SetzeZelle(z, s, wert > 0.0099f ? Format(3353, static_cast<double>(wert)) : keineDaten);
        }
    }
    // The COPs, computed from each row's outputs; empty below 0.1.
    for (int i = 0; i < kZeilen; ++i) {
        const CWPLeistDaten* zeile = zeileIn(i);
        const int z = kKopfZeilen + i;
        const auto zeige = [&](int s, float wert) {
            SetzeZelle(z, s, wert > 0.1f ? Format(3355, static_cast<double>(wert)) : QString());
        };
        zeige(4, zeile ? GetLeistungszahl35(*zeile) : 0.0f);
        zeige(9, zeile ? GetLeistungszahl2(*zeile) : 0.0f);
    }
    m_grid.viewport()->update();
}

void CWPLeistungsTabelle::ZeigeMedienTyp(int medienTyp, bool phi)
{
    const int typ = medienTyp;
    if (typ < 0 || typ > 5)
        return;
    int nennZeile = -1;
    for (int z = kKopfZeilen; z < kKopfZeilen + kZeilen; ++z) {
        const QString text = m_grid.item(z, 0)->text();
        if (!IstLeer(text) && LeseInt(ui::ktext(text).m_str).wert == kNennQuellTemp[typ])
            nennZeile = z;
    }
    for (int z = 0; z < kKopfZeilen + kZeilen; ++z) {
        for (int s = 0; s < kSpalten; ++s) {
            SetzeZellFarbe(z, s, m_farben.hintergrund, Qt::black);
            if (z >= kKopfZeilen)
                SetzeNurLesen(z, s, false);
        }
    }
    const auto verberge = [&](int z, int s) {
        SetzeZellFarbe(z, s, m_farben.hintergrund, m_farben.hintergrund);
    };
    const auto sperre = [&](int s) {
        for (int z = kKopfZeilen; z < kKopfZeilen + kZeilen; ++z) {
            SetzeNurLesen(z, s, true);
            SetzeZellFarbe(z, s, kGrau, kGrau);
        }
    };
    if (typ == 1 || typ == 4) {
        SetzeZelle(1, 11, ui::tableText(typ == 1 ? 6280 : 6279));
        for (const int s : {3, 8}) {
            verberge(0, s);
            verberge(1, s);
            sperre(s);
        }
    } else if (phi) {
        SetzeZelle(1, 11, ui::tableText(6280));
    } else {
        verberge(1, 11);
        sperre(11);
    }
    ZeigeStufenKopf(typ == 1 || typ == 4 || phi);
    if (typ == 5) {
        for (const int s : {0, 1, 2, 3, 4, 6, 7, 8, 9})
            verberge(0, s);
        for (const int s : {0, 1, 4, 5, 6, 7, 8, 9, 10}) {
            verberge(1, s);
            sperre(s);
        }
    }
    if (nennZeile >= 0)
        for (const int s : {1, 2})
            SetzeZellFarbe(nennZeile, s, m_farben.nenn, Qt::black);
    if (typ != 5) {
        SetzeZelle(1, 3, ui::tableText(3507));
        SetzeZelle(1, 8, ui::tableText(3507));
    }
    m_grid.viewport()->update();
}

void CWPLeistungsTabelle::ZeigeStufenKopf(bool genutzt)
{
    // The step's heading is a single long word ("Częstotliwość [Hz]") that
    // cannot wrap: while the column is in use it is as wide as the heading's
    // longest word, and the other columns share the rest of the width.
    QHeaderView* spalten = m_grid.horizontalHeader();
    QTableWidgetItem* kopf = m_grid.item(1, kStufenSpalte);
    if (!genutzt || !kopf) {
        spalten->setSectionResizeMode(kStufenSpalte, QHeaderView::Stretch);
        return;
    }
    kopf->setToolTip(kopf->text());
    const QFontMetrics masse(kopf->font());
    int breite = 0;
    for (const QString& wort : kopf->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        breite = std::max(breite, masse.horizontalAdvance(wort));
    // The cell's margins on both sides and the grid line.
    constexpr int kRand = 10;
    spalten->setSectionResizeMode(kStufenSpalte, QHeaderView::Fixed);
    m_grid.setColumnWidth(kStufenSpalte, std::max(breite + kRand, spalten->minimumSectionSize()));
}

void CWPLeistungsTabelle::SetzeFarben(const SFarben& farben)
{
    m_farben = farben;
    for (int z = 0; z < m_grid.rowCount(); ++z)
        for (int s = 0; s < m_grid.columnCount(); ++s)
            if (QTableWidgetItem* zelle = m_grid.item(z, s))
                zelle->setBackground(m_farben.hintergrund);
}

bool SchreibeWPLeistungsBild(const CKVXString& wpumpe, const CKVXString& reportPfad, CKVXString& bildName,
                             temporary_files::ReplacementGroup* bilder)
{
    bildName.m_str.clear();
    IAnwendung* anwendung = GetAnwendung();
    if (wpumpe.m_str.empty() || !anwendung)
        return false;
    int medienTyp = -1;
    bool phi = false;
    CEigeneZeilen zeilen;
    try {
        // The heat pumps the performance page offers, of the user database
        // and the library; a name they lack has no data to show.
        CKVXStringArray bekannt;
        anwendung->GetWPumpenListe(bekannt, 1);
        if (!NameEnthalten(bekannt, wpumpe))
            return false;
        // The medium type, inverter flag and rows as the page loads them:
        // filling a record brings its values into the provider's cache.
        CWPumpe2 record;
        CKVXdatenProvider::get().fill(record, wpumpe);
        const CKVXwerteListe& werte = CKVXdatenProvider::get().getWerte(wpumpe);
        const CKVXwert typ(werte.get(idMedienTyp));
        if (!typ.IsEmpty())
            medienTyp = static_cast<int>(typ);
        phi = static_cast<int>(CKVXwert(werte.get(idPHI))) != 0;
        const auto maxVorlauf = static_cast<unsigned int>(CKVXwert(werte.get(idMaxVorlaufTemp)));
        zeilen.SetSize(CWPLeistungsTabelle::kZeilen);
        CKVXdatenProvider2::get().GetWPLeistDaten(wpumpe, zeilen, maxVorlauf);
    } catch (const std::exception&) {
        // As the page says when it cannot load the heat pump.
        ZeigeFehler2(kNichtGeladen, kTitel);
        return false;
    }
    try {
        ui::CGridCtrl grid;
        grid.setAttribute(Qt::WA_DontShowOnScreen);
        // The page's base font is the program's dialog font.
        CWPLeistungsTabelle tabelle(grid, QApplication::font(), CWPLeistungsTabelle::LeseFarben());
        tabelle.Fuelle(zeilen);
        tabelle.ZeigeMedienTyp(medienTyp, phi);
        // Laid out at the page's width, never on the screen.
        grid.resize(kWPLeistungsBildBreite, grid.height());
        grid.show();
        CKVXString pfad;
        GetReportBildNamen(reportPfad, kBildId, pfad, bildName);
        if (pfad.m_str.empty())
            ThrowFehler(3105, u"SchreibeWPLeistungsBild");
        grid.CopyToFile(ui::qtext(pfad), bilder);
        return true;
    } catch (const std::exception&) {
        bildName.m_str.clear();
        MsgBoxTextID(kBildNichtGespeichert, kTitel, platform::msg::IconExclamation);
        return false;
    }
}
