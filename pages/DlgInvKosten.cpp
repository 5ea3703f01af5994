// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DlgInvKosten.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "pages/OBTDatenPage.h"
#include "pages/QtText.h"
#include "platform/os/message_service.h"
#include "ui/control_group.h"
#include "ui/data_exchange.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

namespace {

constexpr unsigned int kTextTitel = 4663;
constexpr unsigned int kTextNichtAenderbar = 4295;
constexpr unsigned int kCaptionProgramm = 4221;
constexpr ui::ColorRef kInfoText = 0x633B15;
constexpr ui::ColorRef kInfoHintergrund = 0xF4E9DF;

QString ausTabelle(unsigned int textId)
{
    CKVXString text;
    text.LoadStringW(textId);
    return qtext(text);
}

unsigned int WaehrungTextID()
{
    IAnwendung* anwendung = GetAnwendung();
    return anwendung != nullptr && anwendung->GetSprachCode() == 13 ? 6200 : 3460;
}

} // namespace

CDlgInvKosten::CDlgInvKosten(const TInvestKosten& posten, bool monoValent, bool aenderbar,
                             const CKVXString& nameZET, QWidget* parent)
    : ui::Dialog(kVorlage, parent), m_bMonoValent(monoValent), m_bAenderbar(aenderbar), m_NameZET(nameZET)
{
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
    if (!m_bHilfeVerbunden) {
        if (auto* hilfe = control<QAbstractButton>(ui::kIdHelp))
            connect(hilfe, &QAbstractButton::clicked, this, [this] { ZeigeHilfe(); });
        m_bHilfeVerbunden = true;
    }
    if (auto* waehrung = control<QLabel>(1852))
        waehrung->setText(QStringLiteral("[") + ausTabelle(WaehrungTextID()) + QStringLiteral("]"));
    if (auto* zet = control<QLabel>(1865))
        zet->setText(qtext(m_NameZET));
    for (const int id : {1871, 1644, 1645})
        ui::CEnablerDisabler::EnableItem(widget(), static_cast<unsigned int>(id), !m_bMonoValent);
    if (widget())
        widget()->setWindowTitle(ausTabelle(kTextTitel));
    setControlTexts(
        {{1850, 4664}, {1851, 4665}, {1853, 4666},          {1854, 4667},        {1856, 4669},
         {1857, 4670}, {1858, 4671}, {1859, 4672},          {1635, 4673},        {1861, 4675},
         {1862, 4676}, {1863, 4677}, {1864, 4678},          {1866, 4679},        {1867, 4680},
         {1637, 4681}, {1638, 4682}, {1639, 4683},          {1869, 4685},        {1870, 4686},
         {1640, 4687}, {1871, 5777}, {ui::kIdCancel, 5176}, {ui::kIdHelp, 5178}, {ui::kIdOk, 4378}});
    for (const auto& [id, textId] : {std::pair<int, unsigned int>{1855, 4668}, {1860, 4674}, {1868, 4684}})
        if (auto* gruppe = control<QGroupBox>(id))
            gruppe->setTitle(QStringLiteral(" ") + ausTabelle(textId) + QStringLiteral(" "));
    // The notes on which rows make up each system.
    for (const int id : {1637, 1638, 1639, 1640}) {
        if (auto* hinweis = control<QLabel>(id)) {
            QPalette farben = hinweis->palette();
            farben.setColor(QPalette::WindowText, ui::colorFromRef(kInfoText));
            farben.setColor(QPalette::Window, ui::colorFromRef(kInfoHintergrund));
            hinweis->setPalette(farben);
            hinweis->setAutoFillBackground(true);
        }
    }
    return ui::Dialog::onInitDialog();
}

void CDlgInvKosten::onOk()
{
    // A project of the database keeps its entries: the dialog stays open.
    if (!m_bAenderbar) {
        MsgBoxTextID(kTextNichtAenderbar, kCaptionProgramm, platform::msg::IconInformation, window());
        return;
    }
    ui::Dialog::onOk();
}

void CDlgInvKosten::ZeigeHilfe()
{
    if (IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung())
        umgebung->ZeigeHilfe(u"dlginvkosten");
}

bool CDlgInvKosten::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ZeigeHilfe();
        return true;
    }
    return ui::Dialog::eventFilter(watched, event);
}
