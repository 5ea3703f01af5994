// SPDX-License-Identifier: GPL-3.0-or-later
// The cost pages of the options sheet: running costs and investment costs.
#include "editors/OptionenSeiten.h"

#include "core/Anwendung.h"
#include "core/BKostenPreis.h"
#include "core/Fehler.h"
#include "core/Optionen.h"
#include "model/Projekt2.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"
#include "ui/data_exchange.h"
#include "ui/label_sentence.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_182.h"
#include "ui_ids/vorlage_217.h"
#include "windows/Lebensdauer.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

namespace {

// Text 5352 is the own carrier's name when its edit is left blank, and text 3093 is the question
// asked before a reset. The options are the own carrier's name, the bar direction, the
// running-cost entries, the investment costs and the factor kept beside them.
constexpr unsigned int kTextZETStandard = 5352;
constexpr unsigned int kTextZuruecksetzen = 3093;
constexpr std::uint16_t kOptionNameZET = 1300;
constexpr std::uint16_t kOptionRichtung = 1310;
constexpr std::uint16_t kOptionBKosten = 1311;
constexpr std::uint16_t kOptionWirtschaft = 1305;
constexpr std::uint16_t kOptionIKF = 1360;

// Returns whatever GetStringWert writes into a freshly constructed string for this id. The
// running-cost and investment pages use it only for the own carrier's name.
CKVXString textOption(COptionsManager& optionen, std::uint16_t id)
{
    CKVXString wert;
    optionen.GetStringWert(id, wert);
    return wert;
}

// Reads the option's stored string itself, and gives an empty string when the manager has no
// option with this id. The loaders use it for the raw lists and for the parsed texts of
// "BKostenDaten" and the investment costs.
CKVXString gespeicherterText(COptionsManager& optionen, std::uint16_t id)
{
    const COption* option = optionen.GetOption(id);
    return option ? option->GetStringWert() : CKVXString();
}

unsigned int zahlOption(COptionsManager& optionen, std::uint16_t id)
{
    std::uint32_t wert = 0;
    return optionen.GetLongWert(id, wert);
}

// A price shown with at most two decimals, read as typed. It is stored with
// the decimals of "BKostenDaten", so a price they do not keep is refused.
void preis(ui::DataExchange& dx, int control, float& wert)
{
    // Rounds to two decimals before showing, so 0.12345 becomes 12.345, is rounded to 12 and is
    // shown as 0.12. The field is written back only when saving and the range check passed, so a
    // refused entry leaves wert as it was.
    double d = std::round(static_cast<double>(wert) * 100.0) / 100.0;
    dx.number(control, d);
    dx.range(control, d, 0.0, kBKostenHoechsterPreis, kBKostenPreisNachkommastellen);
    if (dx.saving() && !dx.failed())
        wert = static_cast<float>(d);
}

// The picture of a bar direction: three bars, standing or lying.
QPixmap balkenBild(bool horizontal)
{
    // A 36×36 white picture with bars 7 wide, 9 apart. Lying bars start at x 5 with y 5, 14 and 23
    // and run 26, 16 and 21 long. Standing bars stand at x 5, 14 and 23 and end at y 31, so the
    // 26-long bar spans y 5 to 31.
    QPixmap bild(36, 36);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setPen(Qt::NoPen);
    const QColor farben[] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 160, 0)};
    const int laengen[] = {26, 16, 21};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(farben[i]);
        if (horizontal)
            p.drawRect(5, 5 + i * 9, laengen[i], 7);
        else
            p.drawRect(5 + i * 9, 31 - laengen[i], 7, laengen[i]);
    }
    return bild;
}

// One row of the running-cost page: its edits (0: none), its maintenance and
// additional-cost options and its entry of "BKostenDaten" (-1: none).
struct Zeile
{
    int preisEdit;
    int wirkungsgradEdit;
    int wartungEdit;
    std::uint16_t wartungOption;
    int zusatzEdit;
    std::uint16_t zusatzOption;
    int eintrag;
};

// Heat pump, oil, gas, own carrier, night storage, direct electric.
constexpr Zeile kZeilen[] = {
    {0, 0, vorlage182::WartungWP, 1335, vorlage182::ZusatzWP, 1281, -1},
    {vorlage182::PreisOel, vorlage182::WirkungsgradOel, vorlage182::WartungOel, 1334, vorlage182::ZusatzOel,
     1280, 1},
    {vorlage182::PreisGas, vorlage182::WirkungsgradGas, vorlage182::WartungGas, 1332, vorlage182::ZusatzGas,
     1278, 2},
    {vorlage182::PreisZET, vorlage182::WirkungsgradZET, vorlage182::WartungZET, 1336, vorlage182::ZusatzZET,
     1299, 3},
    {vorlage182::PreisSpeicher, vorlage182::WirkungsgradSpeicher, vorlage182::WartungSpeicher, 1333,
     vorlage182::ZusatzSpeicher, 1279, 4},
    {vorlage182::PreisDirekt, vorlage182::WirkungsgradDirekt, vorlage182::WartungDirekt, 1331,
     vorlage182::ZusatzDirekt, 1277, 5},
};

// The order in which applying writes the additional-cost and maintenance
// options.
constexpr std::uint16_t kZusatzReihenfolge[] = {1277, 1299, 1278, 1279, 1280, 1281};
// Applying writes these options in this id order rather than in row order. So the direct-electric
// row (1331) is written first and the heat-pump row (1335) last.
constexpr std::uint16_t kWartungReihenfolge[] = {1331, 1336, 1332, 1333, 1334, 1335};

} // namespace

// ---- Running costs

COptsPage4::COptsPage4(COptionsManager& optionen, const COptionenUmfeld& umfeld)
    : COptsPageBasis(kVorlage, 5182, optionen, umfeld, kHilfe)
{}

// Prices and efficiencies go by entry of the parsed "BKostenDaten" list. Maintenance and
// additional costs go by page row. m_ZusatzGeladen and m_ZusatzListen keep the loaded sum and raw
// list text, so that onApply can tell whether the user changed a sum. The direction is reduced to
// 0 or 1.
void COptsPage4::LadeWerte(COptionsManager& quelle)
{
    TBKostenListe kosten{};
    CProjekt2::ParseBKostenDaten(gespeicherterText(quelle, kOptionBKosten), kosten);
    for (std::size_t i = 0; i < kosten.size(); ++i) {
        m_Preise[i] = kosten[i].Preis;
        m_Wirkungsgrade[i] = kosten[i].Wirkungsgrad;
    }
    for (std::size_t z = 0; z < std::size(kZeilen); ++z) {
        m_Wartung[z] = zahlOption(quelle, kZeilen[z].wartungOption);
        m_Zusatz[z] = zahlOption(quelle, kZeilen[z].zusatzOption);
        m_ZusatzGeladen[z] = m_Zusatz[z];
        m_ZusatzListen[z] = gespeicherterText(quelle, kZeilen[z].zusatzOption);
    }
    m_NameZET = textOption(quelle, kOptionNameZET);
    m_iHorizontal = zahlOption(quelle, kOptionRichtung) != 0 ? 1 : 0;
}

// A failed load is reported by the exception's own display, and the page still opens with the
// fields read so far.
bool COptsPage4::onInitDialog()
{
    ui::PropertyPage::onInitDialog();
    ZeigeEinheiten();
    try {
        LadeWerte(m_optionen);
    } catch (const platform::UserException&) {
        // Shown already; the fields show what was read.
    }
    SetzeBeschriftungen({{vorlage182::TextSystem, 5098},
                         {vorlage182::TextPreis, 5099},
                         {vorlage182::TextWirkungsgrad, 5101},
                         {vorlage182::TextWartung, 5102},
                         {vorlage182::TextZusatz, 5104},
                         {vorlage182::HinweisPreise, 5105},
                         {vorlage182::HinweisZusatz, 5106},
                         {vorlage182::TextWP, 5107},
                         {vorlage182::TextOel, 5108},
                         {vorlage182::TextGas, 5109},
                         {vorlage182::TextPumpen, 5110},
                         {vorlage182::TextSpeicher, 5111},
                         {vorlage182::TextDirekt, 5112},
                         {vorlage182::RichtungRahmen, 5113, true},
                         {vorlage182::HinweisRichtung, 5114},
                         {vorlage182::Zuruecksetzen, 5115},
                         {vorlage182::TextName, 4478}});
    // Both direction pictures get their pixmap, and this page filters their events, so a click on
    // either picture selects that direction.
    for (const auto id : {vorlage182::Vertikal, vorlage182::Horizontal}) {
        QLabel* bild = control(id);
        bild->setPixmap(balkenBild(id == vorlage182::Horizontal));
        bild->installEventFilter(this);
    }
    ZeigeRichtung();
    connect(control(vorlage182::Name), &QLineEdit::editingFinished, this, [this] { OnNameVerlassen(); });
    connect(control(vorlage182::Zuruecksetzen), &QAbstractButton::clicked, this,
            [this] { OnZuruecksetzen(); });
    updateData(false);
    // Connected only after updateData(false) has filled the controls, so the initial filling does
    // not mark the page modified.
    MeldeAenderungen();
    return true;
}

// Refreshes the unit captions each time the page becomes active, as well as at init.
bool COptsPage4::onSetActive()
{
    const bool aktiv = ui::PropertyPage::onSetActive();
    ZeigeEinheiten();
    return aktiv;
}

void COptsPage4::ZeigeEinheiten()
{
    // The market follows the language code; for example 13 gives the Polish units. Each unit is
    // shown in square brackets.
    const EMarkt markt = MarktVonCode(m_umfeld.sprachCode);
    const std::pair<ui::ControlId<QLabel>, unsigned int> einheiten[] = {
        {vorlage182::EinheitPreis, PreisProKWhTextID(markt)},
        {vorlage182::EinheitWartung, WaehrungProJahrTextID(markt)},
        {vorlage182::EinheitZusatz, WaehrungProJahrTextID(markt)}};
    for (const auto& [id, textId] : einheiten)
        control(id)->setProperty("text", QStringLiteral("[") + ui::tableText(textId) + QStringLiteral("]"));
}

// The pump price is entry 0 and has no row of its own. The heat-pump row has entry -1, so it
// exchanges only maintenance and additional costs. Rows with an entry above 0 exchange that
// entry's price and efficiency.
void COptsPage4::doDataExchange(ui::DataExchange& dx)
{
    preis(dx, vorlage182::PumpenPreis, m_Preise[0]);
    for (std::size_t z = 0; z < std::size(kZeilen); ++z) {
        const Zeile& zeile = kZeilen[z];
        if (zeile.eintrag > 0) {
            const auto e = static_cast<std::size_t>(zeile.eintrag);
            preis(dx, zeile.preisEdit, m_Preise[e]);
            dx.number(zeile.wirkungsgradEdit, m_Wirkungsgrade[e]);
            // The efficiency is capped at 1000 before the int conversion for the range check, so a
            // huge unsigned value is compared as 1000 instead of wrapping to a negative int.
            dx.range(zeile.wirkungsgradEdit, static_cast<int>(std::min(m_Wirkungsgrade[e], 1000u)),
                     kBKostenKleinsterWirkungsgrad, kBKostenHoechsterWirkungsgrad);
        }
        dx.number(zeile.wartungEdit, m_Wartung[z]);
        dx.number(zeile.zusatzEdit, m_Zusatz[z]);
    }
    dx.text(vorlage182::Name, m_NameZET);
}

// Only the selected picture gets a sunken panel. With m_iHorizontal 1, Horizontal is framed and
// Vertical has no frame.
void COptsPage4::ZeigeRichtung()
{
    for (const auto id : {vorlage182::Vertikal, vorlage182::Horizontal}) {
        QLabel* bild = control(id);
        const bool gewaehlt = (id == vorlage182::Horizontal) == (m_iHorizontal != 0);
        bild->setFrameStyle(gewaehlt ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        bild->setLineWidth(2);
        bild->update();
    }
}

// A mouse release on either direction picture sets the direction, marks the page modified and
// consumes the event. Every other object or event goes to the base filter.
bool COptsPage4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const int richtung = watched == control(vorlage182::Horizontal) ? 1
                             : watched == control(vorlage182::Vertikal) ? 0
                                                                        : -1;
        if (richtung >= 0) {
            m_iHorizontal = richtung;
            setModified(true);
            ZeigeRichtung();
            return true;
        }
    }
    return COptsPageBasis::eventFilter(watched, event);
}

// Trims the own carrier's name, so "  Pellet " becomes "Pellet", and a blank name becomes text
// 5352. The edit is rewritten only when the result differs from what it shows.
void COptsPage4::OnNameVerlassen()
{
    QLineEdit* name = control(vorlage182::Name);
    const QString getrimmt = name->text().trimmed();
    const QString neu = getrimmt.isEmpty() ? ui::tableText(kTextZETStandard) : getrimmt;
    if (neu != name->text())
        name->setText(neu);
}

// Nothing happens unless the user answers Yes. A fresh manager filled with the built-in defaults
// is the source, so m_optionen stays untouched until Apply or OK.
void COptsPage4::OnZuruecksetzen()
{
    if (MsgBoxTextID(kTextZuruecksetzen, kProgrammName,
                     platform::msg::ButtonsYesNo | platform::msg::IconQuestion) != platform::msg::AnswerYes)
        return;
    // The defaults (the library's values where it has them) into the fields;
    // they are stored at OK like any other change.
    COptionsManager standard;
    standard.ErzeugeStandardWerte();
    LadeWerte(standard);
    ZeigeRichtung();
    setModified(true);
    updateData(false);
}

// OnNameVerlassen runs first, so updateData(true) reads the trimmed or defaulted name. A refused
// field returns false before anything is written.
bool COptsPage4::onApply()
{
    OnNameVerlassen();
    if (!updateData(true))
        return false;
    try {
        TBKostenListe kosten{};
        for (std::size_t i = 0; i < kosten.size(); ++i) {
            kosten[i].Preis = m_Preise[i];
            // Entry 0, the circulation pumps, has no efficiency edit and is always stored with
            // 100.
            kosten[i].Wirkungsgrad = i == 0 ? 100u : m_Wirkungsgrade[i];
        }
        CKVXString text;
        CProjekt2::FormatBKostenDaten(kosten, text);
        m_optionen.SetStringWert(kOptionBKosten, text);
        // Covers a name that is still empty after the exchange, which is then filled from text
        // 5352.
        if (m_NameZET.m_str.empty())
            m_NameZET.LoadStringW(kTextZETStandard);
        for (const std::uint16_t option : kZusatzReihenfolge) {
            for (std::size_t z = 0; z < std::size(kZeilen); ++z) {
                if (kZeilen[z].zusatzOption != option)
                    continue;
                // An unchanged sum keeps its detailed list; a changed one
                // becomes other costs.
                if (m_Zusatz[z] == m_ZusatzGeladen[z])
                    m_optionen.SetStringWert(option, m_ZusatzListen[z]);
                else
                    m_optionen.SetLongWert(option, static_cast<long>(m_Zusatz[z]));
            }
        }
        m_optionen.SetStringWert(kOptionNameZET, m_NameZET);
        m_optionen.SetLongWert(kOptionRichtung, m_iHorizontal);
        for (const std::uint16_t option : kWartungReihenfolge)
            for (std::size_t z = 0; z < std::size(kZeilen); ++z)
                if (kZeilen[z].wartungOption == option)
                    m_optionen.SetLongWert(option, static_cast<long>(m_Wartung[z]));
        // What is stored now is what a later apply compares with.
        for (std::size_t z = 0; z < std::size(kZeilen); ++z) {
            // Refreshes the kept list texts and loaded sums from the store. A second Apply then
            // compares with what this one wrote, so a sum written as a plain number is not
            // mistaken for an unchanged list.
            m_ZusatzListen[z] = gespeicherterText(m_optionen, kZeilen[z].zusatzOption);
            m_ZusatzGeladen[z] = m_Zusatz[z];
        }
        // Every open document gets hint 51, running costs. If an option write throws, this hint
        // and the remaining writes are skipped.
        if (m_umfeld.alleDokumente)
            m_umfeld.alleDokumente(51);
    } catch (const platform::UserException&) {
        // Shown already.
    }
    // Shows the values as stored, for example the name filled in from text 5352. This happens even
    // after an exception.
    updateData(false);
    return ui::PropertyPage::onApply();
}

// ---- Investment costs

namespace {

// The entries the page shows, 0 to 12, and their edits (those of the
// investment-costs dialog).
constexpr int kKostenEdits[] = {
    vorlage217::KostenVerteilungWP,   vorlage217::KostenQuelle,  vorlage217::KostenWP,
    vorlage217::KostenOelkessel,      vorlage217::KostenOeltank, vorlage217::KostenGaskessel,
    vorlage217::KostenGasanschluss,   vorlage217::KostenZET,     vorlage217::KostenSpeicherheizung,
    vorlage217::KostenElektroheizung, vorlage217::KostenPuffer,  vorlage217::KostenVerteilung,
    vorlage217::KostenPufferWP};
// Parallel to kKostenEdits: index i names the cost and service-life edits of the same entry. Both
// arrays must keep the same length, because doDataExchange walks them with one index.
constexpr int kDauerEdits[] = {
    vorlage217::DauerVerteilungWP,   vorlage217::DauerQuelle,  vorlage217::DauerWP,
    vorlage217::DauerOelkessel,      vorlage217::DauerOeltank, vorlage217::DauerGaskessel,
    vorlage217::DauerGasanschluss,   vorlage217::DauerZET,     vorlage217::DauerSpeicherheizung,
    vorlage217::DauerElektroheizung, vorlage217::DauerPuffer,  vorlage217::DauerVerteilung,
    vorlage217::DauerPufferWP};

} // namespace

// Uses caption 5185 and the help topic "opts7".
COptsPage7::COptsPage7(COptionsManager& optionen, const COptionenUmfeld& umfeld)
    : COptsPageBasis(kVorlage, 5185, optionen, umfeld, kHilfe)
{}

// Fills m_Kosten and m_Dauer from the parsed investment-cost text. The factor is not on the page,
// but it is loaded here so that a reset returns it to the default and Apply writes it back. It is
// 1 when the option is absent.
void COptsPage7::LadeWerte(COptionsManager& quelle)
{
    TInvestKosten posten{};
    CProjekt2::ParseInvestKosten(gespeicherterText(quelle, kOptionWirtschaft), posten);
    for (std::size_t i = 0; i < posten.size(); ++i) {
        m_Kosten[i] = posten[i].Kosten;
        m_Dauer[i] = posten[i].LebensdauerJahre;
    }
    const COption* ikf = quelle.GetOption(kOptionIKF);
    m_fIKF = ikf ? ikf->GetFloatWert() : 1.0f;
}

// A failed load is reported by the exception's own display, and the page opens with the fields
// read so far.
bool COptsPage7::onInitDialog()
{
    ui::PropertyPage::onInitDialog();
    try {
        LadeWerte(m_optionen);
    } catch (const platform::UserException&) {
        // Shown already.
    }
    SetzeBeschriftungen({{vorlage217::KonventionellRahmen, 5148, true},
                         {vorlage217::TextKosten, 5149},
                         {vorlage217::TextDauer, 5151},
                         {vorlage217::TextOelkessel, 5152},
                         {vorlage217::TextOeltank, 5153},
                         {vorlage217::TextGaskessel, 5154},
                         {vorlage217::TextGasanschluss, 5155},
                         {vorlage217::TextZET, 5156},
                         {vorlage217::TextVerteilung, 5158},
                         {vorlage217::TextPuffer, 5159},
                         {vorlage217::WPRahmen, 5160, true},
                         {vorlage217::TextKostenWP, 5161},
                         {vorlage217::TextDauerWP, 5163},
                         {vorlage217::TextWP, 5164},
                         {vorlage217::TextQuelle, 5165},
                         {vorlage217::TextVerteilungWP, 5166},
                         {vorlage217::TextPufferWP, 5167},
                         {vorlage217::HinweisWP, 5168},
                         {vorlage217::ElektroRahmen, 5169, true},
                         {vorlage217::TextSpeicherheizung, 5170},
                         {vorlage217::TextElektroheizung, 5171},
                         {vorlage217::Hinweis, 5172},
                         {vorlage217::TextKostenElektro, 5173},
                         {vorlage217::TextDauerElektro, 5174},
                         {vorlage217::Zuruecksetzen, 5175}});
    // The currency of the market in brackets. Each of the three labels is laid out as one sentence
    // with its "Koszty" caption.
    const QString waehrung = QStringLiteral("[") +
                             ui::tableText(WaehrungTextID(MarktVonCode(m_umfeld.sprachCode))) +
                             QStringLiteral("]");
    // "Koszty" and the currency in brackets: one heading.
    for (const auto id : {vorlage217::Waehrung, vorlage217::WaehrungWP, vorlage217::WaehrungElektro}) {
        QLabel* c = control(id);
        c->setProperty("text", waehrung);
        ui::layOutAsSentence(c);
    }
    ZeigeNameZET();
    connect(control(vorlage217::Zuruecksetzen), &QAbstractButton::clicked, this,
            [this] { OnZuruecksetzen(); });
    updateData(false);
    MeldeAenderungen();
    return true;
}

// Re-reads the own carrier's name on each activation, because an Apply on the running-cost page
// may have stored a new name in the same options manager.
bool COptsPage7::onSetActive()
{
    const bool aktiv = ui::PropertyPage::onSetActive();
    ZeigeNameZET();
    return aktiv;
}

void COptsPage7::ZeigeNameZET()
{
    control(vorlage217::NameZET)->setProperty("text", ui::qtext(textOption(m_optionen, kOptionNameZET)));
}

// For each of the 13 shown entries, PruefeLebensdauer checks the cost and service life as a pair,
// so that a cost without a service life is refused.
void COptsPage7::doDataExchange(ui::DataExchange& dx)
{
    for (std::size_t i = 0; i < std::size(kKostenEdits); ++i) {
        dx.number(kKostenEdits[i], m_Kosten[i]);
        dx.number(kDauerEdits[i], m_Dauer[i]);
        PruefeLebensdauer(dx, kDauerEdits[i], CKostenPosten{m_Kosten[i], m_Dauer[i]});
    }
}

// Nothing happens unless the user answers Yes. The defaults come from a fresh manager, and nothing
// is stored until Apply or OK.
void COptsPage7::OnZuruecksetzen()
{
    if (MsgBoxTextID(kTextZuruecksetzen, kProgrammName,
                     platform::msg::ButtonsYesNo | platform::msg::IconQuestion) != platform::msg::AnswerYes)
        return;
    COptionsManager standard;
    standard.ErzeugeStandardWerte();
    LadeWerte(standard);
    setModified(true);
    updateData(false);
}

// A refused field returns false before anything is written.
bool COptsPage7::onApply()
{
    if (!updateData(true))
        return false;
    try {
        // The list is value-initialized and only the 13 shown entries are copied, so entry 13 is
        // written with cost 0 and service life 0.
        TInvestKosten posten{};
        for (std::size_t i = 0; i < std::size(kKostenEdits); ++i) {
            posten[i].Kosten = m_Kosten[i];
            posten[i].LebensdauerJahre = m_Dauer[i];
        }
        CKVXString text;
        CProjekt2::FormatInvestKosten(posten, text);
        m_optionen.SetStringWert(kOptionWirtschaft, text);
        m_optionen.SetFloatWert(kOptionIKF, m_fIKF);
        // Every open document gets hint 52, investment costs. If a write throws, the hint is
        // skipped, and the base onApply still runs.
        if (m_umfeld.alleDokumente)
            m_umfeld.alleDokumente(52);
    } catch (const platform::UserException&) {
        // Shown already.
    }
    return ui::PropertyPage::onApply();
}
