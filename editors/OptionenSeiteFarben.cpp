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

std::uint32_t alsRef(const QColor& farbe)
{
    return static_cast<std::uint32_t>(farbe.red()) | (static_cast<std::uint32_t>(farbe.green()) << 8) |
           (static_cast<std::uint32_t>(farbe.blue()) << 16);
}

// The order in which applying stores the colours.
constexpr std::uint16_t kSpeicherReihenfolge[] = {1285, 1286, 1287, 1296, 1284, 1282, 1283, 1288, 1289,
                                                  1290, 1306, 1308, 1307, 1309, 1346, 1312, 1313, 1328};

} // namespace

const std::array<COptsPage5::Feld, 18> COptsPage5::kFelder{{{vorlage183::id1353, 1282},
                                                            {vorlage183::id1354, 1284},
                                                            {vorlage183::id1355, 1283},
                                                            {vorlage183::id1357, 1286},
                                                            {vorlage183::id1358, 1287},
                                                            {vorlage183::id1360, 1288},
                                                            {vorlage183::id1361, 1296},
                                                            {vorlage183::id1362, 1285},
                                                            {vorlage183::id1356, 1309},
                                                            {vorlage183::id1370, 1346},
                                                            {vorlage183::id1359, 1307},
                                                            {vorlage183::id1363, 1308},
                                                            {vorlage183::id1369, 1328},
                                                            {vorlage183::id1365, 1306},
                                                            {vorlage183::id1366, 1290},
                                                            {vorlage183::id1364, 1289},
                                                            {vorlage183::id1367, 1312},
                                                            {vorlage183::id1368, 1313}}};

COptsPage5::COptsPage5(COptionsManager& optionen, const COptionenUmfeld& umfeld)
    : COptsPageBasis(kVorlage, 5183, optionen, umfeld, kHilfe)
{}

bool COptsPage5::onInitDialog()
{
    ui::PropertyPage::onInitDialog();
    try {
        for (std::size_t i = 0; i < kFelder.size(); ++i) {
            std::uint32_t wert = 0;
            m_Farben[i] = m_optionen.GetLongWert(kFelder[i].option, wert);
        }
    } catch (const platform::UserException&) {
        // Shown already; the fields show what was read.
    }
    SetzeBeschriftungen(
        {{vorlage183::id2230, 5116},       {vorlage183::id2105, 5117, true}, {vorlage183::id2111, 5118},
         {vorlage183::id2112, 5119},       {vorlage183::id2113, 5120},       {vorlage183::id2114, 5121},
         {vorlage183::id2106, 5122, true}, {vorlage183::id2115, 5123},       {vorlage183::id2116, 5124},
         {vorlage183::id2125, 5846},       {vorlage183::id2117, 5126},       {vorlage183::id2107, 5127, true},
         {vorlage183::id2118, 5128},       {vorlage183::id2128, 5795},       {vorlage183::id2119, 5129},
         {vorlage183::id2108, 5130, true}, {vorlage183::id2120, 5131},       {vorlage183::id2121, 5132},
         {vorlage183::id2122, 5133},       {vorlage183::id2109, 5134, true}, {vorlage183::id2123, 5135},
         {vorlage183::id2124, 5136}});
    // The main window's colours are kept without being offered.
    for (const int id : {vorlage183::id2110, vorlage183::id2126, vorlage183::id2127})
        if (QWidget* c = control(id))
            c->hide();
    for (std::size_t i = 0; i < kFelder.size(); ++i) {
        if (auto* feld = control<QLabel>(kFelder[i].control)) {
            feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            feld->setAutoFillBackground(true);
            feld->installEventFilter(this);
        }
        ZeigeFarbe(i);
    }
    return true;
}

void COptsPage5::ZeigeFarbe(std::size_t i)
{
    auto* feld = control<QLabel>(kFelder[i].control);
    if (!feld)
        return;
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Window, ui::colorFromRef(m_Farben[i]));
    feld->setPalette(farben);
    feld->update();
}

bool COptsPage5::eventFilter(QObject* watched, QEvent* event)
{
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
    const std::optional<QColor> farbe = ui::chooseColour(widget(), ui::colorFromRef(m_Farben[i]), QString());
    if (!farbe)
        return;
    m_Farben[i] = alsRef(*farbe);
    ZeigeFarbe(i);
    setModified(true);
}

bool COptsPage5::onApply()
{
    for (const std::uint16_t option : kSpeicherReihenfolge)
        for (std::size_t i = 0; i < kFelder.size(); ++i)
            if (kFelder[i].option == option)
                m_optionen.SetLongWert(option, static_cast<long>(m_Farben[i]));
    if (m_umfeld.alleDokumente)
        m_umfeld.alleDokumente(49);
    return ui::PropertyPage::onApply();
}
