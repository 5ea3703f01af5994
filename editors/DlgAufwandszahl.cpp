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

#include <exception>

namespace {

constexpr int kIdNutzflaeche = vorlage207::id1521;
constexpr int kIdEp = vorlage207::id1526;
constexpr int kIdEp2 = vorlage207::id1529;
constexpr int kIdAktualisieren = vorlage207::id1527;
constexpr int kIdBerechnen = vorlage207::id1528;
constexpr int kIdSolarPumpe = vorlage207::id1537;
constexpr int kIdRegelung = vorlage207::id2236;
constexpr int kIdPufferVolumen = vorlage207::id2237;
constexpr int kIdPufferVerlust = vorlage207::id2238;

int IntOder(const CKVXwert& w, int ersatz)
{
    return w.IsEmpty() ? ersatz : static_cast<int>(w);
}

void Enable(QWidget* dialog, int id, bool an)
{
    ui::CEnablerDisabler::EnableItem(dialog, static_cast<unsigned int>(id), an);
}

} // namespace

CDlgAufwandszahl::CDlgAufwandszahl(const CAufwandszahlAnzeige& daten, CProjekt2& projekt, QWidget* parent)
    : Dialog(kVorlage, parent), m_Daten(daten), m_Projekt(projekt)
{
    setHelpTopic(kHilfe);
}

void CDlgAufwandszahl::doDataExchange(ui::DataExchange& dx)
{
    dx.radio(vorlage207::id1531, 2, m_nAufstellung);
    dx.radio(vorlage207::id1533, 2, m_nVerteilung);
    dx.radio(vorlage207::id1535, 2, m_nWawa);
    dx.number(kIdNutzflaeche, m_nNutzflaeche);
    dx.number(kIdSolarPumpe, m_nSolarPumpe);
    dx.text(kIdEp, m_strEp);
    dx.text(kIdEp2, m_strEp2);
    if (auto* liste = control<QComboBox>(kIdRegelung)) {
        if (dx.saving())
            m_nRegelung = liste->currentIndex();
        else
            liste->setCurrentIndex(m_nRegelung >= 0 && m_nRegelung < liste->count() ? m_nRegelung : -1);
    }
    dx.number(kIdPufferVolumen, m_nPufferVolumen);
    dx.number(kIdPufferVerlust, m_fPufferVerlust);
}

bool CDlgAufwandszahl::onInitDialog()
{
    m_bLaden = true;
    widget()->installEventFilter(this);
    try {
        const TAufwandszahlEintraege eintraege = GetAufwandszahlEintraege(m_Projekt);
        m_nAufstellung = eintraege.aufstellung;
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
    if (auto* liste = control<QComboBox>(kIdRegelung)) {
        liste->clear();
        for (unsigned int t = 5604; t <= 5607; ++t)
            liste->addItem(ui::tableText(t));
    }
    if (auto* hinweis = control<QLabel>(vorlage207::id1745)) {
        ui::showAsHint(hinweis);
    }
    // The distribution always follows the placement: its radios stay hidden.
    for (const int id : {vorlage207::id1740, vorlage207::id1533, vorlage207::id1534})
        ui::CEnablerDisabler::ShowItem(widget(), static_cast<unsigned int>(id), ui::show_command::Hide);
    if (m_Daten.wwMitWP != 2) {
        for (const int id : {vorlage207::id1538, vorlage207::id1535, vorlage207::id1536})
            Enable(widget(), id, false);
    } else if (m_Daten.wwVerlusteKWh < 0.1f) {
        m_nWawa = 1;
        Enable(widget(), vorlage207::id1535, false);
    }
    if (!m_Daten.solarProjekt)
        for (const int id : {vorlage207::id1539, vorlage207::id1540, kIdSolarPumpe})
            Enable(widget(), id, false);
    widget()->setWindowTitle(ui::tableText(3909));
    for (const auto& [id, text] : {std::pair{vorlage207::id1739, 4001u}, std::pair{vorlage207::id1538, 4004u},
                                   std::pair{vorlage207::id1740, 4007u}, std::pair{vorlage207::id1539, 4010u},
                                   std::pair{vorlage207::id2235, 5608u}})
        CKVXString::setItemText(window(), static_cast<unsigned int>(id), text, true);
    setControlTexts({{vorlage207::id1738, 4000},
                     {vorlage207::id1531, 4002},
                     {vorlage207::id1532, 4003},
                     {vorlage207::id1535, 4005},
                     {vorlage207::id1536, 4006},
                     {vorlage207::id1533, 4008},
                     {vorlage207::id1534, 4009},
                     {vorlage207::id1540, 4011},
                     {vorlage207::id1741, 4012},
                     {vorlage207::id1744, 6588},
                     {kIdAktualisieren, 4013},
                     {vorlage207::id1742, 5609},
                     {vorlage207::id1743, 5610},
                     {vorlage207::id1730, 5611},
                     {vorlage207::id1745, 5613},
                     {kIdBerechnen, 5612},
                     {vorlage207::id2326, 5780},
                     {vorlage207::id2327, 6590}});
    setStandardButtonTexts();
    Aktualisiere(true);
    Dialog::onInitDialog();
    Enable(widget(), kIdAktualisieren, false);
    Enable(widget(), vorlage207::id2326, static_cast<bool>(report));
    Enable(widget(), vorlage207::id2327, static_cast<bool>(report));

    for (const int id : {vorlage207::id1531, vorlage207::id1532, vorlage207::id1533, vorlage207::id1534,
                         vorlage207::id1535, vorlage207::id1536})
        if (auto* b = control<QAbstractButton>(id))
            connect(b, &QAbstractButton::clicked, this, [this] { OnEingabeGeaendert(); });
    for (const int id : {kIdNutzflaeche, kIdSolarPumpe, kIdPufferVolumen, kIdPufferVerlust})
        if (auto* feld = control<QLineEdit>(id))
            connect(feld, &QLineEdit::textEdited, this, [this] { OnEingabeGeaendert(); });
    if (auto* liste = control<QComboBox>(kIdRegelung))
        connect(liste, &QComboBox::currentIndexChanged, this, [this] { OnEingabeGeaendert(); });
    if (auto* b = control<QAbstractButton>(kIdAktualisieren))
        connect(b, &QAbstractButton::clicked, this, [this] { OnAktualisieren(); });
    if (auto* b = control<QAbstractButton>(kIdBerechnen))
        connect(b, &QAbstractButton::clicked, this, [this] { OnBerechnen(); });
    if (auto* b = control<QAbstractButton>(vorlage207::id2326))
        connect(b, &QAbstractButton::clicked, this, [this] { OnReport(289); });
    if (auto* b = control<QAbstractButton>(vorlage207::id2327))
        connect(b, &QAbstractButton::clicked, this, [this] { OnReport(2336); });
    m_bLaden = false;
    return true;
}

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

void CDlgAufwandszahl::OnEingabeGeaendert()
{
    if (!m_bLaden)
        Enable(widget(), kIdAktualisieren, true);
}

void CDlgAufwandszahl::OnAktualisieren()
{
    if (!updateData(true))
        return;
    Aktualisiere(true);
    m_bLaden = true;
    updateData(false);
    m_bLaden = false;
    Enable(widget(), kIdAktualisieren, false);
}

void CDlgAufwandszahl::OnBerechnen()
{
    if (!updateData(true))
        return;
    m_fPufferVerlust = static_cast<float>(BerechnePufferVerlust(m_nPufferVolumen));
    m_bLaden = true;
    updateData(false);
    m_bLaden = false;
    Enable(widget(), kIdAktualisieren, true);
}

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
