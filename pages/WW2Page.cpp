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
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <exception>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Text id of the window title, loaded in onInitDialog; it is also the caption of the message shown
// when SchreibeWerte fails.
constexpr unsigned int kTitel = 5196;

// The standby loss in kWh per day: 100 kWh a day is a loss of over 4 kW, more
// than a storage of any building loses (0.4 + 0.2 × V^0.4 gives 8 kWh a day
// for 10,000 litres).
constexpr double kGroessterBereitschaftsVerlust = 100.0;

// The three explanation labels, each given the hint look once the dialog is built.
constexpr std::array<ui::ControlId<QLabel>, 3> kErklaerungen = {
    vorlage240::BereitschaftErklaerung, vorlage240::SpeicherErklaerung, vorlage240::ZirkErklaerung};
// The seven controls that m_Zirkulation enables and disables together by the circulation check
// box. The compute button is among them, so the circulation loss cannot be computed while
// circulation is off.
constexpr std::array<int, 7> kZirkulationsFelder = {
    vorlage240::Pumpe,    vorlage240::Laenge,      vorlage240::LaengeInnen, vorlage240::Durchgang,
    vorlage240::Laufzeit, vorlage240::ZirkVerlust, vorlage240::BerechneZirk};

// The control texts; true: a group box, padded with blanks.
constexpr ui::ControlText kControlTexte[] = {{vorlage240::SpeicherGruppe, 5197, true},
                                             {vorlage240::VolumenLabel, 5198, false},
                                             {vorlage240::SollTempLabel, 5199, false},
                                             {vorlage240::BereitschaftLabel, 5200, false},
                                             {vorlage240::BerechneBereitschaft, 5201, false},
                                             {vorlage240::BereitschaftErklaerung, 5202, false},
                                             {vorlage240::Innen, 5203, false},
                                             {vorlage240::Aussen, 5204, false},
                                             {vorlage240::SpeicherVerlustLabel, 5205, false},
                                             {vorlage240::BerechneSpeicher, 5206, false},
                                             {vorlage240::SpeicherErklaerung, 5207, false},
                                             {vorlage240::ZirkulationGruppe, 5208, true},
                                             {vorlage240::Zirkulation, 5209, false},
                                             {vorlage240::LaengeLabel, 5210, false},
                                             {vorlage240::LaengeInnenLabel, 5211, false},
                                             {vorlage240::PumpeLabel, 5212, false},
                                             {vorlage240::LaufzeitLabel, 5213, false},
                                             {vorlage240::DurchgangLabel, 5214, false},
                                             {vorlage240::ZirkVerlustLabel, 5215, false},
                                             {vorlage240::BerechneZirk, 5216, false},
                                             {vorlage240::ZirkErklaerung, 5217, false},
                                             {vorlage240::PufferLabel, 6369, false},
                                             {vorlage240::BerechnePuffer, 6370, false},
                                             {ui::kIdHelp, 5178, false},
                                             {ui::kIdOk, 5177, false},
                                             {ui::kIdCancel, 5176, false}};

// Loads a string resource by its id and turns it into a QString for Qt's calls.
QString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return ui::qtext(text);
}

} // namespace

// m_Werte is a reference to the page's copies, so they must outlive the dialog. The storage volume
// and set temperature are only shown and used in the formulas; the buffer arrangement and volume
// feed the buffer loss and EnablePuffer.
CWW2Page::CWW2Page(CSeitenWerte& werte, const CKVXString& haus, unsigned int speicherVolumenL,
                   unsigned int sollTempC, int pufferAnordnung, unsigned int pufferVolumenL, QWidget* parent)
    : Dialog(kVorlage, parent), m_Werte(werte), m_strHaus(haus), m_nSpeicherVolumen(speicherVolumenL),
      m_nSollTemp(sollTempC), m_nPuffer(pufferAnordnung), m_nPufferVolumen(pufferVolumenL)
{
    setHelpTopic(kHilfe);
}

CWW2Page::~CWW2Page() = default;

// Reading the values has its own try, so a failure keeps the Felder defaults (zeros, lage -1) for
// every field not yet read, and the controls are still built.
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
        // The stored flag becomes 0 or 1 for the check box exchange; SchreibeWerte turns it back
        // into a bool.
        m_Felder.zirkulation = static_cast<bool>(w(idSMZ)) ? 1 : 0;
        // A true stored value means inside the envelope, which is 0 (the first radio button);
        // false gives 1 (outside). SchreibeWerte writes Innen() back, which keeps this mapping.
        m_Felder.lage = static_cast<bool>(w(idSPH)) ? 0 : 1;
    } catch (const std::exception&) {
        // The dialog opens with what it could read.
    }
    // A failure partway through leaves the later controls unwired or without their text, yet the
    // fields below are still shown.
    try {
        m_Zirkulation.SetDialog(widget());
        for (const int id : kZirkulationsFelder)
            m_Zirkulation.AddEnable(static_cast<unsigned int>(id));
        // The group starts enabled or disabled by the circulation flag just read.
        m_Zirkulation.Enable(m_Felder.zirkulation != 0);
        for (const ui::ControlId<QLabel> id : kErklaerungen)
            ui::showAsHint(control(id));
        // The edits are made before ZeigeFelder so that doDataExchange finds them. If one could
        // not be made, m_Bereitschaft stays null and the exchange skips the standby loss.
        m_Bereitschaft = std::make_unique<ui::CNumEdit>();
        m_Bereitschaft->attach(widget(), vorlage240::Bereitschaft);
        m_Durchgang = std::make_unique<ui::CFloatEdit>();
        // Two decimals here and one for the runtime, the same widths doDataExchange formats them
        // with.
        m_Durchgang->SetNachkommastellen(2);
        m_Durchgang->attach(widget(), vorlage240::Durchgang);
        m_Laufzeit = std::make_unique<ui::CFloatEdit>();
        m_Laufzeit->SetNachkommastellen(1);
        m_Laufzeit->attach(widget(), vorlage240::Laufzeit);
        widget()->setWindowTitle(Text(kTitel));
        setControlTexts(kControlTexte);
        // Each button paired with its member handler; both radio buttons share OnSpeicherLage.
        const std::pair<QAbstractButton*, void (CWW2Page::*)()> knoepfe[] = {
            {control(vorlage240::BerechneBereitschaft), &CWW2Page::OnBerechneBereitschaftsverlust},
            {control(vorlage240::BerechneSpeicher), &CWW2Page::OnBerechneSpeicherverlust},
            {control(vorlage240::BerechnePuffer), &CWW2Page::OnBerechnePufferverlust},
            {control(vorlage240::BerechneZirk), &CWW2Page::OnBerechneZirkulationsverlust},
            {control(vorlage240::Innen), &CWW2Page::OnSpeicherLage},
            {control(vorlage240::Aussen), &CWW2Page::OnSpeicherLage},
            {control(vorlage240::Zirkulation), &CWW2Page::OnZirkulation}};
        // The handler is copied into each lambda, so every connection calls its own member
        // function.
        for (const auto& [knopf, handler] : knoepfe)
            connect(knopf, &QAbstractButton::clicked, this,
                    [this, handler = handler] { (this->*handler)(); });
        // Runs before the fields are shown: an arrangement other than 1, or a storage inside the
        // envelope, sets a stored buffer loss to 0 before it is displayed.
        EnablePuffer();
    } catch (const std::exception&) {
        // Opening goes on: the fields are shown.
    }
    // Runs outside the try, so the values are shown even when the wiring failed.
    ZeigeFelder();
    if (m_Bereitschaft)
        m_Bereitschaft->SetWertFokus(m_Felder.bereitschaftsVerlust, 1, 0);
    return true;
}

// Volume and set temperature go through local strings, so anything read back from them on save is
// dropped; they stay display-only.
void CWW2Page::doDataExchange(ui::DataExchange& dx)
{
    QString volumen = QString::number(m_nSpeicherVolumen);
    QString sollTemp = QString::number(m_nSollTemp);
    dx.text(vorlage240::Volumen, volumen);
    dx.text(vorlage240::SollTemp, sollTemp);
    // The standby loss is the numeric edit's own value in both directions.
    if (m_Bereitschaft) {
        // On save the edit's own value is checked against 0 to 100 kWh a day. It reaches m_Felder
        // only when the exchange has not failed, so a refused entry leaves the old value in place.
        if (dx.saving()) {
            const double wert = m_Bereitschaft->GetWert();
            dx.range(vorlage240::Bereitschaft, wert, 0.0, kGroessterBereitschaftsVerlust);
            if (!dx.failed())
                m_Felder.bereitschaftsVerlust = static_cast<float>(wert);
        } else
            m_Bereitschaft->SetWert(m_Felder.bereitschaftsVerlust);
    }
    // The first button is the storage inside the heated envelope.
    dx.radio(vorlage240::Innen, 2, m_Felder.lage);
    dx.number(vorlage240::SpeicherVerlust, m_Felder.speicherVerlust);
    dx.number(vorlage240::PufferVerlust, m_Felder.pufferVerlust);
    dx.check(vorlage240::Zirkulation, m_Felder.zirkulation);
    dx.number(vorlage240::Laenge, m_Felder.laenge);
    dx.number(vorlage240::LaengeInnen, m_Felder.laengeInnen);
    dx.number(vorlage240::Pumpe, m_Felder.pumpenLeistung);
    dx.number(vorlage240::Laufzeit, m_Felder.laufzeit);
    // The runtime is hours per day, so it must lie between 0 and 24.
    dx.range(vorlage240::Laufzeit, m_Felder.laufzeit, 0.0, 24.0);
    dx.number(vorlage240::Durchgang, m_Felder.waermeDurchgang);
    // The heat transfer value is limited to 0 to 1.
    dx.range(vorlage240::Durchgang, m_Felder.waermeDurchgang, 0.0, 1.0);
    dx.number(vorlage240::ZirkVerlust, m_Felder.zirkulationsVerlust);
    // LeseFelder treats this flag as a refused read, in addition to updateData's result.
    if (dx.saving() && dx.failed())
        m_bTransferFehler = 1;
    // On show the two float fields are rewritten with fixed decimals; for example a runtime of 8
    // becomes "8.0" and a transfer of 0.3 becomes "0.30".
    if (!dx.saving()) {
        control(vorlage240::Laufzeit)->setText(ui::formatFixed(m_Felder.laufzeit, 1));
        control(vorlage240::Durchgang)->setText(ui::formatFixed(m_Felder.waermeDurchgang, 2));
    }
}

// The flag is cleared before and after the read, so a failure from one read never carries over
// into the next.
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

// The buffer fields apply only to arrangement 1 (heating only) with the storage outside (lage 1).
// In any other case a non-zero buffer loss is set to 0. For example, with the storage inside and a
// buffer loss of 120, the loss becomes 0 and the fields are refreshed.
void CWW2Page::EnablePuffer()
{
    const bool an = m_nPuffer == 1 && m_Felder.lage == 1;
    for (const int id : std::initializer_list<int>{vorlage240::PufferLabel, vorlage240::PufferVerlust,
                                                   vorlage240::BerechnePuffer})
        ui::CEnablerDisabler::EnableItem(widget(), static_cast<unsigned int>(id), an);
    // The refresh happens only when the value changed, because ZeigeFelder writes every member
    // back over the controls.
    if (!an && m_Felder.pufferVerlust != 0) {
        m_Felder.pufferVerlust = 0;
        ZeigeFelder();
    }
}

// Reads first so that ZeigeFelder does not wipe other typed values. The read's result is ignored,
// so the computation runs even when a field was refused; it depends only on the storage volume.
void CWW2Page::OnBerechneBereitschaftsverlust()
{
    LeseFelder();
    m_Felder.bereitschaftsVerlust = ww_verluste::BereitschaftsVerlust(m_nSpeicherVolumen);
    ZeigeFelder();
}

// The total storage loss is built from the standby and buffer losses just read, so the read must
// come first.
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
    // Depends on the arrangement and buffer volume passed in, and on the storage location.
    m_Felder.pufferVerlust = ww_verluste::PufferVerlust(m_nPuffer, m_nPufferVolumen, Innen());
    ZeigeFelder();
}

// Unlike the other buttons, stops when a field was refused, since the runtime and transfer checks
// guard this formula. An inner length longer than the total length is rejected with message 3817.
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

// A changed location decides again whether the buffer fields apply.
void CWW2Page::OnSpeicherLage()
{
    LeseFelder();
    EnablePuffer();
}

// Switching circulation on or off resets the computed circulation loss to 0 and enables the group
// to match the new state.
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
        // The first loop only finds copies and builds the changed values; the second only assigns.
        // Nothing is written unless every lookup and conversion succeeded.
        std::vector<std::pair<CKVXwert*, CKVXwert>> ziele;
        for (const auto& [id, wert] : neu) {
            CKVXwert& kopie = m_Werte.Wert(m_strHaus, id);
            // The new value is assigned onto a copy of the stored one. Because the comparison is
            // numeric, a stored "12.0" against a new 12 counts as equal, and that copy is left as
            // it is.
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
        // Reported with the dialog's title as caption; returning false keeps onOk from closing the
        // dialog.
        MsgBoxTextID(7685, kTitel, platform::msg::IconExclamation, window());
        return false;
    }
}

// The steps run in order: read, check the lengths, write, close. Any failure returns before
// endDialog, so the dialog stays open and the page's copies are unchanged.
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
