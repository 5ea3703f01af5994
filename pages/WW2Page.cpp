// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WW2Page.h"

#include "core/Fehler.h"
#include "model/KomponentenHilfen.h"
#include "model/WWVerluste.h"
#include "pages/OBTDatenPage.h"
#include "pages/SeitenWerte.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/data_exchange.h"
#include "ui/hint_look.h"
#include "ui/numeric_edit.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_240.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <exception>
#include <utility>
#include <vector>

namespace {

constexpr unsigned int kTitel = 5196;

constexpr int kIdcBereitschaft = vorlage240::id1695;
// The standby loss in kWh per day: 100 kWh a day is a loss of over 4 kW, more
// than a storage of any building loses (0.4 + 0.2 × V^0.4 gives 8 kWh a day
// for 10,000 litres).
constexpr double kGroessterBereitschaftsVerlust = 100.0;
constexpr int kIdcBerechneBereitschaft = vorlage240::id1696;
constexpr int kIdcInnen = vorlage240::id1692;
constexpr int kIdcAussen = vorlage240::id1693;
constexpr int kIdcSpeicherVerlust = vorlage240::id1703;
constexpr int kIdcBerechneSpeicher = vorlage240::id1704;
constexpr int kIdcZirkulation = vorlage240::id1707;
constexpr int kIdcPumpe = vorlage240::id1709;
constexpr int kIdcLaenge = vorlage240::id1711;
constexpr int kIdcLaengeInnen = vorlage240::id1713;
constexpr int kIdcDurchgang = vorlage240::id1715;
constexpr int kIdcLaufzeit = vorlage240::id1717;
constexpr int kIdcZirkVerlust = vorlage240::id1719;
constexpr int kIdcBerechneZirk = vorlage240::id1720;
constexpr int kIdcVolumen = vorlage240::id1722;
constexpr int kIdcSollTemp = vorlage240::id1723;
constexpr int kIdcPufferLabel = vorlage240::id1724;
constexpr int kIdcPufferVerlust = vorlage240::id1725;
constexpr int kIdcBerechnePuffer = vorlage240::id1726;
constexpr int kIdHilfe = ui::kIdHelp;

constexpr std::array<int, 3> kErklaerungen = {vorlage240::id1697, vorlage240::id1705, vorlage240::id1721};
constexpr std::array<int, 7> kZirkulationsFelder = {
    kIdcPumpe, kIdcLaenge, kIdcLaengeInnen, kIdcDurchgang, kIdcLaufzeit, kIdcZirkVerlust, kIdcBerechneZirk};

// The control texts; true: a group box, padded with blanks.
struct SControlText
{
    int control;
    unsigned int text;
    bool gruppe;
};
constexpr SControlText kControlTexte[] = {
    {vorlage240::id1691, 5197, true},  {vorlage240::id1698, 5198, false}, {vorlage240::id1700, 5199, false},
    {vorlage240::id1694, 5200, false}, {vorlage240::id1696, 5201, false}, {vorlage240::id1697, 5202, false},
    {vorlage240::id1692, 5203, false}, {vorlage240::id1693, 5204, false}, {vorlage240::id1702, 5205, false},
    {vorlage240::id1704, 5206, false}, {vorlage240::id1705, 5207, false}, {vorlage240::id1706, 5208, true},
    {vorlage240::id1707, 5209, false}, {vorlage240::id1710, 5210, false}, {vorlage240::id1712, 5211, false},
    {vorlage240::id1708, 5212, false}, {vorlage240::id1716, 5213, false}, {vorlage240::id1714, 5214, false},
    {vorlage240::id1718, 5215, false}, {vorlage240::id1720, 5216, false}, {vorlage240::id1721, 5217, false},
    {vorlage240::id1724, 6369, false}, {vorlage240::id1726, 6370, false}, {kIdHilfe, 5178, false},
    {ui::kIdOk, 5177, false},          {ui::kIdCancel, 5176, false}};

QString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return ui::qtext(text);
}

} // namespace

CWW2Page::CWW2Page(CSeitenWerte& werte, const CKVXString& haus, unsigned int speicherVolumenL,
                   unsigned int sollTempC, int pufferAnordnung, unsigned int pufferVolumenL, QWidget* parent)
    : Dialog(kVorlage, parent), m_Werte(werte), m_strHaus(haus), m_nSpeicherVolumen(speicherVolumenL),
      m_nSollTemp(sollTempC), m_nPuffer(pufferAnordnung), m_nPufferVolumen(pufferVolumenL)
{
    setHelpTopic(kHilfe);
}

CWW2Page::~CWW2Page() = default;

bool CWW2Page::onInitDialog()
{
    try {
        const auto w = [this](TOrbentaDatenID id) -> const CKVXwert& { return m_Werte.Wert(m_strHaus, id); };
        m_Felder.bereitschaftsVerlust = w(idBWV);
        m_Felder.speicherVerlust = w(idGSV);
        m_Felder.pufferVerlust = w(idPVE);
        m_Felder.pumpenLeistung = w(idLZP);
        m_Felder.laenge = w(idLZL);
        m_Felder.laengeInnen = w(idLZI);
        m_Felder.waermeDurchgang = w(idWDZ);
        m_Felder.laufzeit = w(idLAZ);
        m_Felder.zirkulationsVerlust = w(idZIV);
        m_Felder.zirkulation = static_cast<bool>(w(idSMZ)) ? 1 : 0;
        m_Felder.lage = static_cast<bool>(w(idSPH)) ? 0 : 1;
    } catch (const std::exception&) {
        // The dialog opens with what it could read.
    }
    try {
        m_Zirkulation.SetDialog(widget());
        for (const int id : kZirkulationsFelder)
            m_Zirkulation.AddEnable(static_cast<unsigned int>(id));
        m_Zirkulation.Enable(m_Felder.zirkulation != 0);
        for (const int id : kErklaerungen)
            if (auto* label = control<QLabel>(id)) {
                ui::showAsHint(label);
            }
        m_Bereitschaft = std::make_unique<ui::CNumEdit>();
        m_Bereitschaft->attach(widget(), kIdcBereitschaft);
        m_Durchgang = std::make_unique<ui::CFloatEdit>();
        m_Durchgang->SetNachkommastellen(2);
        m_Durchgang->attach(widget(), kIdcDurchgang);
        m_Laufzeit = std::make_unique<ui::CFloatEdit>();
        m_Laufzeit->SetNachkommastellen(1);
        m_Laufzeit->attach(widget(), kIdcLaufzeit);
        widget()->setWindowTitle(Text(kTitel));
        for (const SControlText& t : kControlTexte)
            CKVXString::setItemText(window(), static_cast<unsigned int>(t.control), t.text, t.gruppe);
        const std::pair<int, void (CWW2Page::*)()> knoepfe[] = {
            {kIdcBerechneBereitschaft, &CWW2Page::OnBerechneBereitschaftsverlust},
            {kIdcBerechneSpeicher, &CWW2Page::OnBerechneSpeicherverlust},
            {kIdcBerechnePuffer, &CWW2Page::OnBerechnePufferverlust},
            {kIdcBerechneZirk, &CWW2Page::OnBerechneZirkulationsverlust},
            {kIdcInnen, &CWW2Page::OnSpeicherLage},
            {kIdcAussen, &CWW2Page::OnSpeicherLage},
            {kIdcZirkulation, &CWW2Page::OnZirkulation}};
        for (const auto& [id, handler] : knoepfe)
            if (auto* knopf = control<QAbstractButton>(id))
                connect(knopf, &QAbstractButton::clicked, this,
                        [this, handler = handler] { (this->*handler)(); });
        EnablePuffer();
    } catch (const std::exception&) {
        // Opening goes on: the fields are shown.
    }
    ZeigeFelder();
    if (m_Bereitschaft)
        m_Bereitschaft->SetWertFokus(m_Felder.bereitschaftsVerlust, 1, 0);
    return true;
}

void CWW2Page::doDataExchange(ui::DataExchange& dx)
{
    QString volumen = QString::number(m_nSpeicherVolumen);
    QString sollTemp = QString::number(m_nSollTemp);
    dx.text(kIdcVolumen, volumen);
    dx.text(kIdcSollTemp, sollTemp);
    // The standby loss is the numeric edit's own value in both directions.
    if (m_Bereitschaft) {
        if (dx.saving()) {
            const double wert = m_Bereitschaft->GetWert();
            dx.range(kIdcBereitschaft, wert, 0.0, kGroessterBereitschaftsVerlust);
            if (!dx.failed())
                m_Felder.bereitschaftsVerlust = static_cast<float>(wert);
        } else
            m_Bereitschaft->SetWert(m_Felder.bereitschaftsVerlust);
    }
    // The first button is the storage inside the heated envelope.
    dx.radio(kIdcInnen, 2, m_Felder.lage);
    dx.number(kIdcSpeicherVerlust, m_Felder.speicherVerlust);
    dx.number(kIdcPufferVerlust, m_Felder.pufferVerlust);
    dx.check(kIdcZirkulation, m_Felder.zirkulation);
    dx.number(kIdcLaenge, m_Felder.laenge);
    dx.number(kIdcLaengeInnen, m_Felder.laengeInnen);
    dx.number(kIdcPumpe, m_Felder.pumpenLeistung);
    dx.number(kIdcLaufzeit, m_Felder.laufzeit);
    dx.range(kIdcLaufzeit, static_cast<double>(m_Felder.laufzeit), 0.0, 24.0);
    dx.number(kIdcDurchgang, m_Felder.waermeDurchgang);
    dx.range(kIdcDurchgang, static_cast<double>(m_Felder.waermeDurchgang), 0.0, 1.0);
    dx.number(kIdcZirkVerlust, m_Felder.zirkulationsVerlust);
    if (dx.saving() && dx.failed())
        m_bTransferFehler = 1;
    if (!dx.saving()) {
        if (auto* feld = control<QLineEdit>(kIdcLaufzeit))
            feld->setText(ui::formatFixed(m_Felder.laufzeit, 1));
        if (auto* feld = control<QLineEdit>(kIdcDurchgang))
            feld->setText(ui::formatFixed(m_Felder.waermeDurchgang, 2));
    }
}

bool CWW2Page::LeseFelder()
{
    m_bTransferFehler = 0;
    const bool gelesen = updateData(true);
    const bool ok = gelesen && !m_bTransferFehler;
    m_bTransferFehler = 0;
    return ok;
}

void CWW2Page::ZeigeFelder()
{
    updateData(false);
}

void CWW2Page::EnablePuffer()
{
    const bool an = m_nPuffer == 1 && m_Felder.lage == 1;
    for (const int id : {kIdcPufferLabel, kIdcPufferVerlust, kIdcBerechnePuffer})
        ui::CEnablerDisabler::EnableItem(widget(), static_cast<unsigned int>(id), an);
    if (!an && m_Felder.pufferVerlust != 0) {
        m_Felder.pufferVerlust = 0;
        ZeigeFelder();
    }
}

void CWW2Page::OnBerechneBereitschaftsverlust()
{
    LeseFelder();
    m_Felder.bereitschaftsVerlust = ww_verluste::BereitschaftsVerlust(m_nSpeicherVolumen);
    ZeigeFelder();
}

void CWW2Page::OnBerechneSpeicherverlust()
{
    LeseFelder();
    m_Felder.speicherVerlust = ww_verluste::SpeicherVerlust(
        m_nSollTemp, Innen(), m_Felder.bereitschaftsVerlust, m_Felder.pufferVerlust);
    ZeigeFelder();
}

void CWW2Page::OnBerechnePufferverlust()
{
    LeseFelder();
    m_Felder.pufferVerlust = ww_verluste::PufferVerlust(m_nPuffer, m_nPufferVolumen, Innen());
    ZeigeFelder();
}

void CWW2Page::OnBerechneZirkulationsverlust()
{
    if (!LeseFelder())
        return;
    if (m_Felder.laengeInnen > m_Felder.laenge) {
        MsgBoxTextID(3817, kProgrammName, platform::msg::IconInformation, window());
        return;
    }
    m_Felder.zirkulationsVerlust = ww_verluste::ZirkulationsVerlust(
        m_nSollTemp, m_Felder.waermeDurchgang, m_Felder.laenge, m_Felder.laengeInnen, m_Felder.laufzeit);
    ZeigeFelder();
}

void CWW2Page::OnSpeicherLage()
{
    LeseFelder();
    EnablePuffer();
}

void CWW2Page::OnZirkulation()
{
    LeseFelder();
    m_Felder.zirkulationsVerlust = 0;
    ZeigeFelder();
    m_Zirkulation.Enable(m_Felder.zirkulation != 0);
}

bool CWW2Page::SchreibeWerte()
{
    try {
        // Every copy is found before any is changed, and the new values are
        // made before any is assigned: a failure leaves all of them as they were.
        const std::pair<TOrbentaDatenID, CKVXVariant> neu[] = {
            {idBWV, CKVXVariant(m_Felder.bereitschaftsVerlust)},
            {idGSV, CKVXVariant(m_Felder.speicherVerlust)},
            {idPVE, CKVXVariant(m_Felder.pufferVerlust)},
            {idLZP, CKVXVariant(m_Felder.pumpenLeistung)},
            {idLZL, CKVXVariant(m_Felder.laenge)},
            {idLZI, CKVXVariant(m_Felder.laengeInnen)},
            {idWDZ, CKVXVariant(m_Felder.waermeDurchgang)},
            {idLAZ, CKVXVariant(m_Felder.laufzeit)},
            {idZIV, CKVXVariant(m_Felder.zirkulationsVerlust)},
            {idSMZ, CKVXVariant(m_Felder.zirkulation != 0)},
            {idSPH, CKVXVariant(Innen())}};
        std::vector<std::pair<CKVXwert*, CKVXwert>> ziele;
        for (const auto& [id, wert] : neu) {
            CKVXwert& kopie = m_Werte.Wert(m_strHaus, id);
            CKVXwert geaendert = kopie;
            geaendert = wert;
            // A copy takes a value only where it differs, so that a value
            // left alone keeps its stored text.
            if (kopie.IsEmpty() || AlsZahl(geaendert) != AlsZahl(kopie))
                ziele.emplace_back(&kopie, geaendert);
        }
        for (const auto& [kopie, wert] : ziele)
            *kopie = wert;
        return true;
    } catch (const std::exception&) {
        MsgBoxTextID(7685, kTitel, platform::msg::IconExclamation, window());
        return false;
    }
}

void CWW2Page::onOk()
{
    if (!LeseFelder())
        return;
    if (m_Felder.laengeInnen > m_Felder.laenge) {
        MsgBoxTextID(3817, kProgrammName, platform::msg::IconInformation, window());
        return;
    }
    if (!SchreibeWerte())
        return;
    endDialog(ui::kEndOk);
}
