// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DlgZKosten.h"

#include "core/Anwendung.h"
#include "core/Kosten.h"
#include "pages/OBTDatenPage.h"
#include "ui/data_exchange.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_187.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <climits>

namespace {

constexpr unsigned int kTextTitel = 5005;
constexpr unsigned int kTextRahmen = 5006;
constexpr unsigned int kTextZETStandard = 5352;
// Index of the other costs in m_Kosten and kEdits. A sum given without any detail is shown in this
// slot.
constexpr std::size_t kSonstige = 5;
// The labels of the six costs; the income's keeps the template's text.
constexpr std::array<ui::ControlId<QLabel>, 6> kLabels{
    vorlage187::ZaehlerLabel,          vorlage187::GrundgebuehrLabel, vorlage187::WartungLabel,
    vorlage187::SchornsteinfegerLabel, vorlage187::VersicherungLabel, vorlage187::SonstigeLabel};

// The currency: złoty on the Polish market, else euro.
unsigned int WaehrungTextID()
{
    // Forwards to the overload that takes the market, so the market is read again on each call.
    return WaehrungTextID(AktuellerMarkt());
}

} // namespace

CDlgZKosten::CDlgZKosten(int art, const TZusatzKosten& kosten, int summe, const CKVXString& nameZET,
                         QWidget* parent)
    : ui::Dialog(kVorlage, parent), m_nArt(art), m_NameZET(nameZET)
{
    setHelpTopic(kHilfe);
    long long gesamt = 0;
    // The six costs are stored clamped to 0, but gesamt adds the signed values. So inputs such as
    // -5 and 5 with no income also add up to 0 and get the sum as other costs.
    for (std::size_t i = 0; i < m_Kosten.size(); ++i) {
        // A cost below 0 cannot be shown as a cost.
        m_Kosten[i] = static_cast<unsigned int>(std::max(kosten[i], 0));
        gesamt += kosten[i];
    }
    // The income is kept with its sign and is not clamped, since it is expected to be negative.
    m_iEinnahmen = kosten[6];
    gesamt += kosten[6];
    // A sum that was set without detail shows as other costs.
    if (gesamt == 0)
        m_Kosten[kSonstige] = static_cast<unsigned int>(std::max(summe, 0));
}

TZusatzKosten CDlgZKosten::GetKosten() const
{
    TZusatzKosten werte{};
    for (std::size_t i = 0; i < m_Kosten.size(); ++i)
        werte[i] = static_cast<int>(std::min(m_Kosten[i], static_cast<unsigned int>(INT_MAX)));
    werte[6] = m_iEinnahmen;
    return werte;
}

int CDlgZKosten::GetSumme() const
{
    long long summe = 0;
    // The sum is added up in long long so that seven values near INT_MAX cannot overflow, then
    // clamped into int. For example, two costs of INT_MAX give INT_MAX.
    for (const int wert : GetKosten())
        summe += wert;
    return static_cast<int>(std::clamp<long long>(summe, INT_MIN, INT_MAX));
}

void CDlgZKosten::doDataExchange(ui::DataExchange& dx)
{
    for (std::size_t i = 0; i < m_Kosten.size(); ++i)
        dx.number(kEdits[i], m_Kosten[i]);
    dx.number(kEdits[6], m_iEinnahmen);
    // Only a read from the controls records whether a conversion failed; showing the values leaves
    // the flag alone.
    if (dx.saving())
        m_bDatenFehler = dx.failed();
}

bool CDlgZKosten::onInitDialog()
{
    CKVXString nameZET = m_NameZET;
    if (nameZET.m_str.empty())
        nameZET.LoadStringW(kTextZETStandard);
    CKVXString titel;
    titel.Format(kTextTitel, GetHeizsystemName(m_nArt, nameZET));
    widget()->setWindowTitle(ui::qtext(titel));
    CKVXString waehrung;
    waehrung.LoadStringW(WaehrungTextID());
    CKVXString rahmen;
    rahmen.Format(kTextRahmen, waehrung);
    // The group title is the currency-filled text 5006 with one blank added on each side.
    control(vorlage187::Rahmen)->setTitle(QStringLiteral(" ") + ui::qtext(rahmen) + QStringLiteral(" "));
    for (std::size_t i = 0; i < kLabels.size(); ++i)
        control(kLabels[i])->setText(ui::tableText(5007u + static_cast<unsigned int>(i)));
    setStandardButtonTexts();
    return ui::Dialog::onInitDialog();
}

void CDlgZKosten::onOk()
{
    // A field that cannot be read keeps the dialog open.
    if (!updateData(true))
        return;
    // Without a store callback, OK ends the dialog at once.
    if (m_speichern && !m_speichern())
        return;
    endDialog(ui::kEndOk);
}
