// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/DlgAufwandszahl.h"

#include "core/Fehler.h"
#include "document/Aufwandszahl.h"
#include "model/KomponentenHilfen.h"
#include "model/Projekt2.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/control_group.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_207.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>
#include <initializer_list>

namespace {

namespace ids = vorlage207;

int IntOder(const CKVXwert& w, int ersatz)
{
    return w.IsEmpty() ? ersatz : static_cast<int>(w);
}

void Enable(QWidget* dialog, int id, bool an)
{
    ui::CEnablerDisabler::EnableItem(dialog, static_cast<unsigned int>(id), an);
}

} // namespace

// The display data is copied, while only a reference to the project is kept, so the project must
// outlive the dialog because onOk writes its entries through that reference.
CDlgAufwandszahl::CDlgAufwandszahl(const CAufwandszahlAnzeige& daten, CProjekt2& projekt, QWidget* parent)
    : Dialog(kVorlage, parent), m_Daten(daten), m_Projekt(projekt)
{
    setHelpTopic(kHilfe);
}

// Each member is paired with its control, and dx.saving() tells reading the controls from filling
// them. The combo box is handled by hand: an index outside 0 to count-1, such as the starting -1,
// is shown as no selection rather than passed on as an invalid index.
void CDlgAufwandszahl::doDataExchange(ui::DataExchange& dx)
{
    dx.radio(ids::AufstellungAussen, 2, m_nAufstellung);
    dx.radio(ids::VerteilungAussen, 2, m_nVerteilung);
    dx.radio(ids::WawaSpeicher, 2, m_nWawa);
    dx.number(ids::Nutzflaeche, m_nNutzflaeche);
    dx.number(ids::SolarPumpe, m_nSolarPumpe);
    dx.text(ids::Ep, m_strEp);
    dx.text(ids::Ep2, m_strEp2);
    QComboBox* liste = control(ids::Regelung);
    if (dx.saving())
        m_nRegelung = liste->currentIndex();
    else
        liste->setCurrentIndex(m_nRegelung >= 0 && m_nRegelung < liste->count() ? m_nRegelung : -1);
    dx.number(ids::PufferVolumen, m_nPufferVolumen);
    dx.number(ids::PufferVerlust, m_fPufferVerlust);
}

bool CDlgAufwandszahl::onInitDialog()
{
    // m_bLaden stays true until the end of this method, so OnEingabeGeaendert ignores changes that
    // the dialog makes while it fills its own controls.
    m_bLaden = true;
    widget()->installEventFilter(this);
    try {
        // When reading the stored entries throws, the members that have not yet been assigned keep
        // their defaults: placement 0, control kind -1 and buffer values 0.
        const TAufwandszahlEintraege eintraege = GetAufwandszahlEintraege(m_Projekt);
        m_nAufstellung = eintraege.aufstellung;
        // The distribution has no radios of its own (they are hidden below), so it mirrors the
        // placement, and onOk stores the placement's value for both.
        m_nVerteilung = m_nAufstellung;
        m_nWawa = eintraege.warmwasserArt;
        m_nRegelung = eintraege.regelungsArt;
        m_fPufferVerlust = eintraege.pufferVerlust;
        m_nSolarPumpe = static_cast<unsigned int>(IntOder(m_Projekt.get(idSolarPumpe, true), 0));
        m_nPufferVolumen = static_cast<unsigned int>(IntOder(m_Projekt.get(idPSV, true), 0));
    } catch (const std::exception&) {
        // The entries start empty.
    }
    m_nNutzflaeche = GanzeNutzflaeche(m_Daten.nutzflaecheM2);
    QComboBox* regelung = control(ids::Regelung);
    regelung->clear();
    // Four table texts fill the list in order, so their indexes 0 to 3 are the values that
    // m_nRegelung holds and onOk stores.
    for (unsigned int t = 5604; t <= 5607; ++t)
        regelung->addItem(ui::tableText(t));
    ui::showAsHint(control(ids::Hinweis));
    // The distribution always follows the placement: its radios stay hidden.
    for (const int id :
         std::initializer_list<int>{ids::VerteilungGruppe, ids::VerteilungAussen, ids::VerteilungInnen})
        ui::CEnablerDisabler::ShowItem(widget(), static_cast<unsigned int>(id), ui::show_command::Hide);
    // The hot-water choice applies only when wwMitWP is 2; otherwise its radios are disabled. With
    // it but with losses under 0.1 kWh, index 1 is forced and the radio for index 0 is disabled.
    if (m_Daten.wwMitWP != 2) {
        for (const int id :
             std::initializer_list<int>{ids::WawaGruppe, ids::WawaSpeicher, ids::WawaDurchlauf})
            Enable(widget(), id, false);
    } else if (m_Daten.wwVerlusteKWh < 0.1f) {
        m_nWawa = 1;
        Enable(widget(), ids::WawaSpeicher, false);
    }
    // Without a solar project, the solar pump entry cannot be edited.
    if (!m_Daten.solarProjekt)
        for (const int id :
             std::initializer_list<int>{ids::SolarGruppe, ids::SolarPumpeLabel, ids::SolarPumpe})
            Enable(widget(), id, false);
    widget()->setWindowTitle(ui::tableText(3909));
    constexpr ui::ControlText kGruppen[] = {{ids::AufstellungGruppe, 4001, true},
                                            {ids::WawaGruppe, 4004, true},
                                            {ids::VerteilungGruppe, 4007, true},
                                            {ids::SolarGruppe, 4010, true},
                                            {ids::PufferGruppe, 5608, true}};
    setControlTexts(kGruppen);
    setControlTexts({{ids::NutzflaecheLabel, 4000},
                     {ids::AufstellungAussen, 4002},
                     {ids::AufstellungInnen, 4003},
                     {ids::WawaSpeicher, 4005},
                     {ids::WawaDurchlauf, 4006},
                     {ids::VerteilungAussen, 4008},
                     {ids::VerteilungInnen, 4009},
                     {ids::SolarPumpeLabel, 4011},
                     {ids::EpLabel, 4012},
                     {ids::Ep2Label, 6588},
                     {ids::Aktualisieren, 4013},
                     {ids::RegelungLabel, 5609},
                     {ids::PufferVolumenLabel, 5610},
                     {ids::PufferVerlustLabel, 5611},
                     {ids::Hinweis, 5613},
                     {ids::Berechnen, 5612},
                     {ids::Report, 5780},
                     {ids::ReportVdi, 6590}});
    setStandardButtonTexts();
    // The factors for the loaded entries are computed before the base initialization runs, and a
    // zero-division case is reported at once. Aktualisieren is then disabled because the factor
    // shown matches the entries.
    Aktualisiere(true);
    Dialog::onInitDialog();
    Enable(widget(), ids::Aktualisieren, false);
    // The report buttons work only when a report callback has been set.
    Enable(widget(), ids::Report, static_cast<bool>(report));
    Enable(widget(), ids::ReportVdi, static_cast<bool>(report));

    // The signals are connected only after the controls are filled. From here on, every edit
    // enables Aktualisieren, which marks the shown factor as stale.
    for (const ui::ControlId<QRadioButton> id :
         {ids::AufstellungAussen, ids::AufstellungInnen, ids::VerteilungAussen, ids::VerteilungInnen,
          ids::WawaSpeicher, ids::WawaDurchlauf})
        connect(control(id), &QAbstractButton::clicked, this, [this] { OnEingabeGeaendert(); });
    for (const ui::ControlId<QLineEdit> id :
         {ids::Nutzflaeche, ids::SolarPumpe, ids::PufferVolumen, ids::PufferVerlust})
        connect(control(id), &QLineEdit::textEdited, this, [this] { OnEingabeGeaendert(); });
    connect(regelung, &QComboBox::currentIndexChanged, this, [this] { OnEingabeGeaendert(); });
    connect(control(ids::Aktualisieren), &QAbstractButton::clicked, this, [this] { OnAktualisieren(); });
    connect(control(ids::Berechnen), &QAbstractButton::clicked, this, [this] { OnBerechnen(); });
    connect(control(ids::Report), &QAbstractButton::clicked, this, [this] { OnReport(289); });
    connect(control(ids::ReportVdi), &QAbstractButton::clicked, this, [this] { OnReport(2336); });
    m_bLaden = false;
    return true;
}

// The factor is computed from a copy of the opening data, with the entered area replacing the area
// handed in, and from the current members. Both result strings are reset to "--" first and are
// filled only when the result says that factor exists.
void CDlgAufwandszahl::Aktualisiere(bool melden)
{
    CAufwandszahlAnzeige daten = m_Daten;
    daten.nutzflaecheM2 = static_cast<float>(m_nNutzflaeche);
    TAufwandszahlEintraege eintraege;
    eintraege.aufstellung = m_nAufstellung;
    eintraege.warmwasserArt = m_nWawa;
    eintraege.regelungsArt = m_nRegelung;
    eintraege.pufferVerlust = m_fPufferVerlust;
    const TAufwandszahlErgebnis ergebnis = BerechneAufwandszahl(daten, eintraege, GetPrimaerFaktor());
    const QString strich = QStringLiteral("--");
    m_strEp = strich;
    m_strEp2 = strich;
    // When the factor is invalid, a heating value of zero gets text 7838 and every other error
    // gets 7839. This message appears only when melden is true.
    if (!ergebnis.faktor.gueltig() && melden)
        MsgBoxTextID(ergebnis.faktor.fehler == EAufwandszahlFehler::jazHeizungNull ? 7838 : 7839,
                     kProgrammName, platform::msg::IconInformation, window());
    CKVXString t;
    if (ergebnis.mitFaktor) {
        t.Format(3355u, static_cast<double>(ergebnis.faktor.ep));
        m_strEp = ui::qtext(t);
    }
    if (ergebnis.mitZweitemFaktor) {
        t.Format(3355u, static_cast<double>(ergebnis.zweiterFaktor));
        m_strEp2 = ui::qtext(t);
    }
}

// Changes made while m_bLaden is set come from the dialog itself and do not make the shown factor
// stale.
void CDlgAufwandszahl::OnEingabeGeaendert()
{
    if (!m_bLaden)
        Enable(widget(), ids::Aktualisieren, true);
}

// The method stops when the controls fail validation. Otherwise it recomputes the factor and
// writes it back with m_bLaden set, so that the combo box's index signal during the write does not
// enable Aktualisieren again.
void CDlgAufwandszahl::OnAktualisieren()
{
    if (!updateData(true))
        return;
    Aktualisiere(true);
    m_bLaden = true;
    updateData(false);
    m_bLaden = false;
    Enable(widget(), ids::Aktualisieren, false);
}

// The buffer loss is derived from the entered volume and written into its field. Aktualisieren is
// enabled because the factor shown no longer matches the entries.
void CDlgAufwandszahl::OnBerechnen()
{
    if (!updateData(true))
        return;
    m_fPufferVerlust = static_cast<float>(BerechnePufferVerlust(m_nPufferVolumen));
    m_bLaden = true;
    updateData(false);
    m_bLaden = false;
    Enable(widget(), ids::Aktualisieren, true);
}

// The factor shown is refreshed before the report is written, and exceptions from the report
// callback are swallowed so that the dialog stays open.
void CDlgAufwandszahl::OnReport(unsigned int vorlage)
{
    OnAktualisieren();
    try {
        if (report)
            report(vorlage);
    } catch (const std::exception&) {
        // Reported where it arose.
    }
}

void CDlgAufwandszahl::onOk()
{
    if (!updateData(true))
        return;
    try {
        m_Projekt.set(idGerAufstellung, CKVXVariant(m_nAufstellung), 0);
        // The distribution is stored with the placement's value, matching the hidden distribution
        // radios.
        m_Projekt.set(idWaeVerteilung, CKVXVariant(m_nAufstellung), 0);
        m_Projekt.set(idWawaBereitung, CKVXVariant(m_nWawa), 0);
        m_Projekt.set(idPSV, CKVXVariant(m_nPufferVolumen), 0);
        m_Projekt.set(idPBV, CKVXVariant(m_fPufferVerlust), 0);
        m_Projekt.set(idTDR, CKVXVariant(m_nRegelung), 0);
        m_Projekt.set(idSolarPumpe, CKVXVariant(m_nSolarPumpe), 1);
    } catch (const std::exception&) {
        // Reported where it arose.
    }
    endDialog(ui::kEndOk);
}
