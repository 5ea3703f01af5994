// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DlgHeizlast.h"

#include "core/Fehler.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_5010.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <exception>

namespace {
constexpr int kIdMethode1 = vorlage5010::id5305;
constexpr int kIdMethode2 = vorlage5010::id5306;
constexpr int kIdFlaeche = vorlage5010::id5307;
constexpr int kIdSpezLast = vorlage5010::id5308;
constexpr int kIdOel = vorlage5010::id5309;
constexpr int kIdGas = vorlage5010::id5310;
constexpr int kIdOelWahl = vorlage5010::id5311;
constexpr int kIdGasWahl = vorlage5010::id5312;
constexpr int kIdPersonen = vorlage5010::id1737;
constexpr int kIdWirkungsgrad = vorlage5010::id5317;
constexpr int kIdWirkungsgradLabel = vorlage5010::id1848;
constexpr int kIdErgebnis = vorlage5010::id5315;
constexpr int kIdHinweisVerbrauch = vorlage5010::id5313;
constexpr int kIdHinweisKlassen = vorlage5010::id5314;
constexpr int kIdErgebnisLabel = vorlage5010::id5316;

constexpr unsigned int kTextFlaecheNull = 7826;
} // namespace

CDlgHeizlast::CDlgHeizlast(QWidget* parent, std::function<float(float)> normLast)
    : Dialog(kVorlage, parent), m_NormLast(std::move(normLast))
{
    setHelpTopic(kHilfe);
}

void CDlgHeizlast::doDataExchange(ui::DataExchange& dx)
{
    dx.number(kIdGas, m_Eingabe.gasM3);
    dx.number(kIdWirkungsgrad, m_Eingabe.wirkungsgradProzent);
    dx.number(kIdSpezLast, m_Eingabe.spezLastWm2);
    dx.number(kIdFlaeche, m_Eingabe.flaecheM2);
    dx.number(kIdPersonen, m_Eingabe.personen);
    dx.number(kIdOel, m_Eingabe.oelL);
    dx.radio(kIdMethode1, 2, m_Eingabe.methode);
    dx.radio(kIdOelWahl, 2, m_Eingabe.brennstoff);
    if (dx.saving())
        m_Eingabe.wirkungsgradProzent = BegrenzterWirkungsgrad(m_Eingabe.wirkungsgradProzent);
}

bool CDlgHeizlast::onInitDialog()
{
    widget()->setWindowTitle(ui::qtext(CKVXString(4646u, nullptr)));
    CKVXString::setItemText(window(), vorlage5010::id1844, 4647, true);
    setControlTexts({{kIdMethode1, 4648},
                     {vorlage5010::id1845, 4649},
                     {vorlage5010::id1846, 4650},
                     {kIdMethode2, 4651},
                     {kIdOelWahl, 4652},
                     {kIdGasWahl, 4653},
                     {vorlage5010::id1847, 4654},
                     {kIdWirkungsgradLabel, 5759},
                     {kIdHinweisVerbrauch, 3809},
                     {kIdErgebnisLabel, 3811}});
    setStandardButtonTexts();
    // The hints on their light background, in the hint colour.
    for (const int id : {kIdHinweisKlassen, kIdHinweisVerbrauch, kIdErgebnisLabel})
        ui::showAsHint(control<QLabel>(id),
                       id == kIdErgebnisLabel ? ui::HintText::Plain : ui::HintText::Colored);
    if (auto* klassen = control<QLabel>(kIdHinweisKlassen)) {
        klassen->setTextFormat(Qt::RichText);
        klassen->setText(ui::qtext(CKVXString(4263u, nullptr)));
    }
    for (const int id : {kIdWirkungsgradLabel, kIdWirkungsgrad})
        if (QWidget* c = control(id))
            c->setVisible(m_bKesselWirkungsgrad);
    if (auto* ergebnis = control<QLineEdit>(kIdErgebnis))
        ergebnis->setReadOnly(true);

    m_bLaden = true;
    updateData(false);
    m_bLaden = false;
    UpdateControls();
    Berechne();

    if (m_bVerbunden)
        return true;
    m_bVerbunden = true;
    for (const int id : {kIdFlaeche, kIdSpezLast, kIdOel, kIdGas, kIdWirkungsgrad, kIdPersonen})
        if (auto* feld = control<QLineEdit>(id))
            connect(feld, &QLineEdit::textEdited, this, [this] { Berechne(); });
    for (const int id : {kIdMethode1, kIdMethode2, kIdOelWahl, kIdGasWahl})
        if (auto* wahl = control<QRadioButton>(id))
            connect(wahl, &QRadioButton::clicked, this, [this] {
                UpdateControls();
                Berechne();
            });
    return true;
}

void CDlgHeizlast::LeseFelder()
{
    const auto lese = [this](int id, unsigned int& wert) {
        if (auto* feld = control<QLineEdit>(id)) {
            bool ok = false;
            const unsigned int v = feld->text().trimmed().toUInt(&ok);
            if (ok)
                wert = v;
            else if (feld->text().trimmed().isEmpty())
                wert = 0;
        }
    };
    lese(kIdFlaeche, m_Eingabe.flaecheM2);
    lese(kIdSpezLast, m_Eingabe.spezLastWm2);
    lese(kIdOel, m_Eingabe.oelL);
    lese(kIdGas, m_Eingabe.gasM3);
    lese(kIdPersonen, m_Eingabe.personen);
    lese(kIdWirkungsgrad, m_Eingabe.wirkungsgradProzent);
    m_Eingabe.wirkungsgradProzent = BegrenzterWirkungsgrad(m_Eingabe.wirkungsgradProzent);
    if (auto* r = control<QRadioButton>(kIdMethode2))
        m_Eingabe.methode = r->isChecked() ? 1 : 0;
    if (auto* r = control<QRadioButton>(kIdGasWahl))
        m_Eingabe.brennstoff = r->isChecked() ? 1 : 0;
}

void CDlgHeizlast::Berechne()
{
    if (m_bLaden)
        return;
    LeseFelder();
    SHeizlastErgebnis r;
    try {
        r = BerechneHeizlast(m_Eingabe, m_Kosten, m_bKesselWirkungsgrad, m_NormLast);
    } catch (const std::exception&) {
        // The house has said why: no estimate.
    }
    m_fHeizlast = r.heizlastKW;
    CKVXString text;
    text.Format(3354u, m_fHeizlast);
    if (auto* ergebnis = control<QLineEdit>(kIdErgebnis))
        ergebnis->setText(ui::qtext(text));
    if (m_Eingabe.methode == 1 && r.spezLastWm2 != m_Eingabe.spezLastWm2) {
        m_Eingabe.spezLastWm2 = r.spezLastWm2;
        if (auto* feld = control<QLineEdit>(kIdSpezLast))
            feld->setText(QString::number(m_Eingabe.spezLastWm2));
    }
}

void CDlgHeizlast::UpdateControls()
{
    LeseFelder();
    const bool verbrauch = m_Eingabe.methode == 1;
    for (const int id :
         {kIdOelWahl, kIdGasWahl, kIdPersonen, kIdWirkungsgrad, vorlage5010::id1847, kIdWirkungsgradLabel})
        if (QWidget* c = control(id))
            c->setEnabled(verbrauch);
    if (QWidget* c = control(kIdOel))
        c->setEnabled(verbrauch && m_Eingabe.brennstoff == 0);
    if (QWidget* c = control(kIdGas))
        c->setEnabled(verbrauch && m_Eingabe.brennstoff == 1);
    for (const int id : {kIdFlaeche, kIdSpezLast, vorlage5010::id1845, vorlage5010::id1846})
        if (QWidget* c = control(id))
            c->setEnabled(!verbrauch);
}

void CDlgHeizlast::onOk()
{
    if (!updateData(true))
        return;
    // The specific load by fuel consumption divides by the area.
    if (m_Eingabe.flaecheM2 == 0) {
        MsgBoxTextID(kTextFlaecheNull, kProgrammName, platform::msg::IconInformation, window());
        if (QWidget* feld = control(kIdFlaeche))
            feld->setFocus();
        return;
    }
    Berechne();
    endDialog(ui::kEndOk);
}
