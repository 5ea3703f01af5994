// SPDX-License-Identifier: GPL-3.0-or-later
// The colour page of the options sheet.
#include "editors/OptionenSeiten.h"

#include "core/Optionen.h"
#include "platform/os/user_exception.h"
#include "ui/choosers.h"
#include "ui/control_group.h"
#include "ui_ids/vorlage_183.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPalette>

namespace {

// Packs the colour into the stored form: red in the low byte, green in the next, blue in the
// third, top byte zero. Example: (255, 128, 0) gives 255 | 128 << 8 = 33023.
std::uint32_t alsRef(const QColor& farbe)
{
    return static_cast<std::uint32_t>(farbe.red()) | (static_cast<std::uint32_t>(farbe.green()) << 8) |
           (static_cast<std::uint32_t>(farbe.blue()) << 16);
}

// The order in which applying stores the colours.
constexpr std::uint16_t kSpeicherReihenfolge[] = {1285, 1286, 1287, 1296, 1284, 1282, 1283, 1288, 1289,
                                                  1290, 1306, 1308, 1307, 1309, 1346, 1312, 1313, 1328};

} // namespace

// Pairs each colour field with its option id; the index into this table is also the index into
// m_Farben, so ZeigeFarbe, WaehleFarbe and onApply all use the same position. It holds the same 18
// ids as kSpeicherReihenfolge, only in another order.
const std::array<COptsPage5::Feld, 18> COptsPage5::kFelder{{{vorlage183::FarbeQuelleUngestoert, 1282},
                                                            {vorlage183::FarbeQuelleEntzug, 1284},
                                                            {vorlage183::FarbeSole, 1283},
                                                            {vorlage183::FarbeQuelleHintergrund, 1286},
                                                            {vorlage183::FarbeHeizung, 1287},
                                                            {vorlage183::FarbeWarmwasser, 1288},
                                                            {vorlage183::FarbeSolar, 1296},
                                                            {vorlage183::FarbeHausHintergrund, 1285},
                                                            {vorlage183::FarbeBetrieb, 1309},
                                                            {vorlage183::FarbeBetrieb2, 1346},
                                                            {vorlage183::FarbeBetriebHintergrund, 1307},
                                                            {vorlage183::FarbeInvest, 1308},
                                                            {vorlage183::FarbeWartung, 1328},
                                                            {vorlage183::FarbeWirtschaftHintergrund, 1306},
                                                            {vorlage183::FarbeStandardwerte, 1290},
                                                            {vorlage183::FarbeTabelleHintergrund, 1289},
                                                            {vorlage183::FarbeHintergrund, 1312},
                                                            {vorlage183::FarbeHilfetext, 1313}}};

COptsPage5::COptsPage5(COptionsManager& optionen, const COptionenUmfeld& umfeld)
    : COptsPageBasis(kVorlage, 5183, optionen, umfeld, kHilfe)
{}

bool COptsPage5::onInitDialog()
{
    ui::PropertyPage::onInitDialog();
    try {
        for (std::size_t i = 0; i < kFelder.size(); ++i) {
            std::uint32_t wert = 0;
            // The getter's return value is taken, and wert only serves as its out argument. If a
            // read throws, this entry and the later ones keep what m_Farben held before.
            m_Farben[i] = m_optionen.GetLongWert(kFelder[i].option, wert);
        }
    } catch (const platform::UserException&) {
        // Shown already; the fields show what was read.
    }
    SetzeBeschriftungen({{vorlage183::Hinweis, 5116},
                         {vorlage183::QuelleRahmen, 5117, true},
                         {vorlage183::TextQuelleUngestoert, 5118},
                         {vorlage183::TextQuelleEntzug, 5119},
                         {vorlage183::TextSole, 5120},
                         {vorlage183::TextQuelleHintergrund, 5121},
                         {vorlage183::HausRahmen, 5122, true},
                         {vorlage183::TextHeizung, 5123},
                         {vorlage183::TextWarmwasser, 5124},
                         {vorlage183::TextSolar, 5846},
                         {vorlage183::TextHausHintergrund, 5126},
                         {vorlage183::BetriebRahmen, 5127, true},
                         {vorlage183::TextBetrieb, 5128},
                         {vorlage183::TextBetrieb2, 5795},
                         {vorlage183::TextBetriebHintergrund, 5129},
                         {vorlage183::WirtschaftRahmen, 5130, true},
                         {vorlage183::TextInvest, 5131},
                         {vorlage183::TextWartung, 5132},
                         {vorlage183::TextWirtschaftHintergrund, 5133},
                         {vorlage183::TabelleRahmen, 5134, true},
                         {vorlage183::TextStandardwerte, 5135},
                         {vorlage183::TextTabelleHintergrund, 5136}});
    // The main window's colours are kept without being offered.
    control(vorlage183::FensterRahmen)->hide();
    control(vorlage183::TextHilfetext)->hide();
    control(vorlage183::TextHintergrund)->hide();
    // Each field becomes a sunken panel that paints its palette's Window colour, and the event
    // filter turns a click on it into the colour chooser.
    for (std::size_t i = 0; i < kFelder.size(); ++i) {
        QLabel* feld = control(kFelder[i].control);
        feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        feld->setAutoFillBackground(true);
        feld->installEventFilter(this);
        ZeigeFarbe(i);
    }
    return true;
}

void COptsPage5::ZeigeFarbe(std::size_t i)
{
    // The colour only shows because onInitDialog turned on autoFillBackground, which fills the
    // label with the palette's Window role.
    QLabel* feld = control(kFelder[i].control);
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Window, ui::colorFromRef(m_Farben[i]));
    feld->setPalette(farben);
    feld->update();
}

bool COptsPage5::eventFilter(QObject* watched, QEvent* event)
{
    // A button release over one of the colour fields opens the chooser and is consumed; every
    // other event, and any release elsewhere, goes on to the base filter.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (std::size_t i = 0; i < kFelder.size(); ++i) {
            if (watched == control(kFelder[i].control)) {
                WaehleFarbe(i);
                return true;
            }
        }
    }
    return COptsPageBasis::eventFilter(watched, event);
}

void COptsPage5::WaehleFarbe(std::size_t i)
{
    // The chooser opens on the field's current colour; Cancel leaves both the colour and the
    // page's modified flag as they are.
    const std::optional<QColor> farbe = ui::chooseColour(widget(), ui::colorFromRef(m_Farben[i]), QString());
    if (!farbe)
        return;
    m_Farben[i] = alsRef(*farbe);
    ZeigeFarbe(i);
    setModified(true);
}

bool COptsPage5::onApply()
{
    // Writes in the order of kSpeicherReihenfolge rather than of kFelder; each id there has
    // exactly one entry in kFelder, so each colour is stored once.
    for (const std::uint16_t option : kSpeicherReihenfolge)
        for (std::size_t i = 0; i < kFelder.size(); ++i)
            if (kFelder[i].option == option)
                m_optionen.SetLongWert(option, static_cast<long>(m_Farben[i]));
    // Hint 49 is the one StelleWiederHer sends for these same colour ids; documents are told only
    // when the surroundings provide the callback.
    if (m_umfeld.alleDokumente)
        m_umfeld.alleDokumente(49);
    return ui::PropertyPage::onApply();
}
