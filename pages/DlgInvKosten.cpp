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
#include "windows/Lebensdauer.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <initializer_list>

namespace {

namespace ids = vorlage214;

// Texts for the window title and for refusing OK on a project that may not be changed.
constexpr unsigned int kTextTitel = 4663;
constexpr unsigned int kTextNichtAenderbar = 4295;
// The currency label's text for the current market, shown in brackets by onInitDialog.
unsigned int WaehrungTextID()
{
    return WaehrungTextID(AktuellerMarkt());
}

} // namespace

// Entry i of posten goes to index i of both arrays, which is the row of kKostenEdits[i] and
// kDauerEdits[i].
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

// Writes back in the same order; after a refused save the arrays still hold the constructor's
// values.
void CDlgInvKosten::GetInvKosten(TInvestKosten& posten) const
{
    for (std::size_t i = 0; i < posten.size(); ++i) {
        posten[i].Kosten = m_Kosten[i];
        posten[i].LebensdauerJahre = m_Dauer[i];
    }
}

bool CDlgInvKosten::IstZeileOffen(std::size_t zeile) const
{
    const QLineEdit* dauer = control(kDauerEdits[zeile]);
    // A row counts as open only when it is visible within the dialog and enabled, so the second
    // generator's row of a monovalent project is never checked.
    return dauer->isVisibleTo(widget()) && dauer->isEnabled();
}

void CDlgInvKosten::doDataExchange(ui::DataExchange& dx)
{
    // Read into copies: a refused save leaves the entries as they were.
    std::array<unsigned int, 14> kosten = m_Kosten;
    std::array<unsigned int, 14> dauer = m_Dauer;
    for (std::size_t i = 0; i < kosten.size(); ++i) {
        dx.number(kKostenEdits[i], kosten[i]);
        dx.number(kDauerEdits[i], dauer[i]);
        // Only a line the user sees and may change can be refused: the hidden
        // lines keep what the project holds.
        if (IstZeileOffen(i))
            PruefeLebensdauer(dx, kDauerEdits[i], CKostenPosten{kosten[i], dauer[i]});
    }
    if (dx.saving()) {
        // Records whether the last save failed; the arrays are replaced only after a save with no
        // refused row.
        m_bDatenFehler = dx.failed();
        if (!m_bDatenFehler) {
            m_Kosten = kosten;
            m_Dauer = dauer;
        }
    }
}

bool CDlgInvKosten::onInitDialog()
{
    control(ids::Waehrung)
        ->setText(QStringLiteral("[") + ui::tableText(WaehrungTextID()) + QStringLiteral("]"));
    control(ids::ZETLabel)->setText(ui::qtext(m_NameZET));
    // The second generator's label and edits are turned on only when the project is not
    // monovalent.
    for (const int id : std::initializer_list<int>{ids::ZweiterErzeugerLabel, ids::ZweiterErzeugerKosten,
                                                   ids::ZweiterErzeugerDauer})
        ui::CEnablerDisabler::EnableItem(widget(), static_cast<unsigned int>(id), !m_bMonoValent);
    widget()->setWindowTitle(ui::tableText(kTextTitel));
    setControlTexts({{ids::Einleitung, 4664},
                     {ids::KostenLabel, 4665},
                     {ids::DauerLabel, 4666},
                     {ids::Jahre, 4667},
                     {ids::WPGeraetLabel, 4669},
                     {ids::WPQuelleLabel, 4670},
                     {ids::WPVerteilungLabel, 4671},
                     {ids::WPPufferLabel, 4672},
                     {ids::WPHinweis, 4673},
                     {ids::OelkesselLabel, 4675},
                     {ids::OeltankLabel, 4676},
                     {ids::GaskesselLabel, 4677},
                     {ids::GasanschlussLabel, 4678},
                     {ids::PufferLabel, 4679},
                     {ids::VerteilungLabel, 4680},
                     {ids::OelHinweis, 4681},
                     {ids::GasHinweis, 4682},
                     {ids::ZETHinweis, 4683},
                     {ids::SpeicherheizungLabel, 4685},
                     {ids::DirektheizungLabel, 4686},
                     {ids::ElektrischHinweis, 4687},
                     {ids::ZweiterErzeugerLabel, 5777},
                     {ui::kIdCancel, 5176},
                     {ui::kIdHelp, 5178},
                     {ui::kIdOk, 4378}});
    // Each group title is padded with a space on either side.
    const auto rahmen = [this](ui::ControlId<QGroupBox> id, unsigned int textId) {
        control(id)->setTitle(QStringLiteral(" ") + ui::tableText(textId) + QStringLiteral(" "));
    };
    rahmen(ids::WPGruppe, 4668);
    rahmen(ids::KonventionellGruppe, 4674);
    rahmen(ids::ElektrischGruppe, 4684);
    // The notes on which rows make up each system.
    for (const ui::ControlId<QLabel> id :
         {ids::OelHinweis, ids::GasHinweis, ids::ZETHinweis, ids::ElektrischHinweis})
        ui::showAsHint(control(id));
    return ui::Dialog::onInitDialog();
}

// Refuses before reading anything, then reads and checks the fields, then stores through
// m_speichern when one is set, and ends only after all three succeed.
void CDlgInvKosten::onOk()
{
    // A project of the database keeps its entries: the dialog stays open.
    if (!m_bAenderbar) {
        MsgBoxTextID(kTextNichtAenderbar, kProgrammName, platform::msg::IconInformation, window());
        return;
    }
    if (!updateData(true))
        return;
    // Without a callback set, OK ends as soon as the values are read.
    if (m_speichern && !m_speichern())
        return;
    endDialog(ui::kEndOk);
}
