// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DlgInvKosten.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "pages/OBTDatenPage.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "ui/control_group.h"
#include "ui/data_exchange.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_214.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

namespace {

constexpr unsigned int kTextTitel = 4663;
constexpr unsigned int kTextNichtAenderbar = 4295;
unsigned int WaehrungTextID()
{
    return WaehrungTextID(AktuellerMarkt());
}

} // namespace

CDlgInvKosten::CDlgInvKosten(const TInvestKosten& posten, bool monoValent, bool aenderbar,
                             const CKVXString& nameZET, QWidget* parent)
    : ui::Dialog(kVorlage, parent), m_bMonoValent(monoValent), m_bAenderbar(aenderbar), m_NameZET(nameZET)
{
    setHelpTopic(kHilfe);
    for (std::size_t i = 0; i < posten.size(); ++i) {
        m_Kosten[i] = posten[i].Kosten;
        m_Dauer[i] = posten[i].LebensdauerJahre;
    }
}

void CDlgInvKosten::GetInvKosten(TInvestKosten& posten) const
{
    for (std::size_t i = 0; i < posten.size(); ++i) {
        posten[i].Kosten = m_Kosten[i];
        posten[i].LebensdauerJahre = m_Dauer[i];
    }
}

void CDlgInvKosten::doDataExchange(ui::DataExchange& dx)
{
    for (std::size_t i = 0; i < m_Kosten.size(); ++i) {
        dx.number(kKostenEdits[i], m_Kosten[i]);
        dx.number(kDauerEdits[i], m_Dauer[i]);
    }
    if (dx.saving())
        m_bDatenFehler = dx.failed();
}

bool CDlgInvKosten::onInitDialog()
{
    if (auto* waehrung = control<QLabel>(vorlage214::id1852))
        waehrung->setText(QStringLiteral("[") + ui::tableText(WaehrungTextID()) + QStringLiteral("]"));
    if (auto* zet = control<QLabel>(vorlage214::id1865))
        zet->setText(ui::qtext(m_NameZET));
    for (const int id : {vorlage214::id1871, vorlage214::id1644, vorlage214::id1645})
        ui::CEnablerDisabler::EnableItem(widget(), static_cast<unsigned int>(id), !m_bMonoValent);
    if (widget())
        widget()->setWindowTitle(ui::tableText(kTextTitel));
    setControlTexts({{vorlage214::id1850, 4664}, {vorlage214::id1851, 4665}, {vorlage214::id1853, 4666},
                     {vorlage214::id1854, 4667}, {vorlage214::id1856, 4669}, {vorlage214::id1857, 4670},
                     {vorlage214::id1858, 4671}, {vorlage214::id1859, 4672}, {vorlage214::id1635, 4673},
                     {vorlage214::id1861, 4675}, {vorlage214::id1862, 4676}, {vorlage214::id1863, 4677},
                     {vorlage214::id1864, 4678}, {vorlage214::id1866, 4679}, {vorlage214::id1867, 4680},
                     {vorlage214::id1637, 4681}, {vorlage214::id1638, 4682}, {vorlage214::id1639, 4683},
                     {vorlage214::id1869, 4685}, {vorlage214::id1870, 4686}, {vorlage214::id1640, 4687},
                     {vorlage214::id1871, 5777}, {ui::kIdCancel, 5176},      {ui::kIdHelp, 5178},
                     {ui::kIdOk, 4378}});
    for (const auto& [id, textId] : {std::pair<int, unsigned int>{vorlage214::id1855, 4668},
                                     {vorlage214::id1860, 4674},
                                     {vorlage214::id1868, 4684}})
        if (auto* gruppe = control<QGroupBox>(id))
            gruppe->setTitle(QStringLiteral(" ") + ui::tableText(textId) + QStringLiteral(" "));
    // The notes on which rows make up each system.
    for (const int id : {vorlage214::id1637, vorlage214::id1638, vorlage214::id1639, vorlage214::id1640})
        ui::showAsHint(control<QLabel>(id));
    return ui::Dialog::onInitDialog();
}

void CDlgInvKosten::onOk()
{
    // A project of the database keeps its entries: the dialog stays open.
    if (!m_bAenderbar) {
        MsgBoxTextID(kTextNichtAenderbar, kProgrammName, platform::msg::IconInformation, window());
        return;
    }
    ui::Dialog::onOk();
}
