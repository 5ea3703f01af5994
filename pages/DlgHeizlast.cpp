// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DlgHeizlast.h"

#include "core/Fehler.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ZahlLesen.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_5010.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {
namespace ids = vorlage5010;

// Message text shown by onOk when the area is 0.
constexpr unsigned int kTextFlaecheNull = 7826;
} // namespace

// normLast is kept and handed to BerechneHeizlast on every recompute.
CDlgHeizlast::CDlgHeizlast(QWidget* parent, std::function<float(float)> normLast)
    : Dialog(kVorlage, parent), m_NormLast(std::move(normLast))
{
    setHelpTopic(kHilfe);
}

void CDlgHeizlast::doDataExchange(ui::DataExchange& dx)
{
    dx.number(ids::Gas, m_Eingabe.gasM3);
    dx.number(ids::Wirkungsgrad, m_Eingabe.wirkungsgradProzent);
    dx.number(ids::SpezLast, m_Eingabe.spezLastWm2);
    dx.number(ids::Flaeche, m_Eingabe.flaecheM2);
    dx.number(ids::Personen, m_Eingabe.personen);
    dx.number(ids::Oel, m_Eingabe.oelL);
    // methode is 1 when Methode2 is checked (by fuel consumption), else 0; brennstoff is 1 for gas
    // and 0 for oil, as LeseFelder also reads them.
    dx.radio(ids::Methode1, 2, m_Eingabe.methode);
    dx.radio(ids::OelWahl, 2, m_Eingabe.brennstoff);
    // Only when reading the fields is the efficiency passed through BegrenzterWirkungsgrad, so
    // after OK m_Eingabe holds the bounded value rather than the typed one.
    if (dx.saving())
        m_Eingabe.wirkungsgradProzent = BegrenzterWirkungsgrad(m_Eingabe.wirkungsgradProzent);
}

bool CDlgHeizlast::onInitDialog()
{
    widget()->setWindowTitle(ui::qtext(CKVXString(4646u, nullptr)));
    constexpr ui::ControlText kTexte[] = {
        {ids::Methode, 4647, true},    {ids::Methode1, 4648},      {ids::FlaecheLabel, 4649},
        {ids::SpezLastLabel, 4650},    {ids::Methode2, 4651},      {ids::OelWahl, 4652},
        {ids::GasWahl, 4653},          {ids::PersonenLabel, 4654}, {ids::WirkungsgradLabel, 5759},
        {ids::HinweisVerbrauch, 3809}, {ids::ErgebnisLabel, 3811}};
    setControlTexts(kTexte);
    setStandardButtonTexts();
    // The hints on their light background, in the hint colour.
    for (const ui::ControlId<QLabel> id : {ids::HinweisKlassen, ids::HinweisVerbrauch, ids::ErgebnisLabel})
        ui::showAsHint(control(id), id == ids::ErgebnisLabel ? ui::HintText::Plain : ui::HintText::Colored);
    QLabel* klassen = control(ids::HinweisKlassen);
    klassen->setTextFormat(Qt::RichText);
    klassen->setText(ui::qtext(CKVXString(4263u, nullptr)));
    // Both the efficiency label and field are hidden unless m_bKesselWirkungsgrad is set, so the
    // caller must set it before the dialog opens.
    for (QWidget* c :
         std::initializer_list<QWidget*>{control(ids::WirkungsgradLabel), control(ids::Wirkungsgrad)})
        c->setVisible(m_bKesselWirkungsgrad);
    // The estimate is output only; it is written by Berechne.
    control(ids::Ergebnis)->setReadOnly(true);

    // While m_bLaden is set Berechne returns at once, so filling the fields computes nothing; the
    // enabling and then one estimate follow from the filled values.
    m_bLaden = true;
    updateData(false);
    m_bLaden = false;
    UpdateControls();
    Berechne();

    connectOnce([this] {
        // textEdited fires only for the user's typing, not for the setText in Berechne, so writing
        // back the specific load does not start another recompute.
        for (const ui::ControlId<QLineEdit> id :
             {ids::Flaeche, ids::SpezLast, ids::Oel, ids::Gas, ids::Wirkungsgrad, ids::Personen})
            connect(control(id), &QLineEdit::textEdited, this, [this] { Berechne(); });
        for (const ui::ControlId<QRadioButton> id :
             {ids::Methode1, ids::Methode2, ids::OelWahl, ids::GasWahl})
            connect(control(id), &QRadioButton::clicked, this, [this] {
                UpdateControls();
                Berechne();
            });
    });
    return true;
}

bool CDlgHeizlast::LeseFelder()
{
    // A field that fails keeps its previous value in m_Eingabe, and the remaining fields are still
    // read.
    bool alleGelesen = true;
    const auto lese = [this, &alleGelesen](ui::ControlId<QLineEdit> id, unsigned int& wert) {
        const std::u16string text = control(id)->text().trimmed().toStdU16String();
        const auto gelesen = LeseUInt(std::u16string_view(text));
        if (gelesen.istGanzerText(text))
            wert = gelesen.wert;
        else
            alleGelesen = false;
    };
    lese(ids::Flaeche, m_Eingabe.flaecheM2);
    lese(ids::SpezLast, m_Eingabe.spezLastWm2);
    lese(ids::Oel, m_Eingabe.oelL);
    lese(ids::Gas, m_Eingabe.gasM3);
    lese(ids::Personen, m_Eingabe.personen);
    lese(ids::Wirkungsgrad, m_Eingabe.wirkungsgradProzent);
    // Bounded even when the efficiency field failed to read, as on saving.
    m_Eingabe.wirkungsgradProzent = BegrenzterWirkungsgrad(m_Eingabe.wirkungsgradProzent);
    m_Eingabe.methode = control(ids::Methode2)->isChecked() ? 1 : 0;
    m_Eingabe.brennstoff = control(ids::GasWahl)->isChecked() ? 1 : 0;
    return alleGelesen;
}

void CDlgHeizlast::Berechne()
{
    if (m_bLaden)
        return;
    // A field that OK would refuse gives no estimate: the last number it read
    // ("18" of "18a0") is not what the user typed.
    if (!LeseFelder()) {
        m_fHeizlast = 0.0f;
        control(ids::Ergebnis)->clear();
        return;
    }
    SHeizlastErgebnis r;
    // If BerechneHeizlast throws, r keeps its default value, and that value is shown and stored as
    // m_fHeizlast.
    try {
        r = BerechneHeizlast(m_Eingabe, m_Kosten, m_bKesselWirkungsgrad, m_NormLast);
    } catch (const std::exception&) {
        // The house has said why: no estimate.
    }
    m_fHeizlast = r.heizlastKW;
    CKVXString text;
    text.Format(3354u, m_fHeizlast);
    control(ids::Ergebnis)->setText(ui::qtext(text));
    // By fuel consumption the calculation yields its own specific load; it is written into the
    // field only when it differs, so the by-class field shows it.
    if (m_Eingabe.methode == 1 && r.spezLastWm2 != m_Eingabe.spezLastWm2) {
        m_Eingabe.spezLastWm2 = r.spezLastWm2;
        control(ids::SpezLast)->setText(QString::number(m_Eingabe.spezLastWm2));
    }
}

void CDlgHeizlast::UpdateControls()
{
    // Read only so methode and brennstoff follow the radio buttons; the result is ignored, since
    // the enabling depends on nothing else.
    LeseFelder();
    const bool verbrauch = m_Eingabe.methode == 1;
    for (QWidget* c : std::initializer_list<QWidget*>{
             control(ids::OelWahl), control(ids::GasWahl), control(ids::Personen), control(ids::Wirkungsgrad),
             control(ids::PersonenLabel), control(ids::WirkungsgradLabel)})
        c->setEnabled(verbrauch);
    // Only the chosen fuel's field is open: methode 1 with brennstoff 1 enables Gas and disables
    // Oel.
    control(ids::Oel)->setEnabled(verbrauch && m_Eingabe.brennstoff == 0);
    control(ids::Gas)->setEnabled(verbrauch && m_Eingabe.brennstoff == 1);
    for (QWidget* c :
         std::initializer_list<QWidget*>{control(ids::Flaeche), control(ids::SpezLast),
                                         control(ids::FlaecheLabel), control(ids::SpezLastLabel)})
        c->setEnabled(!verbrauch);
}

void CDlgHeizlast::onOk()
{
    // A failed data exchange keeps the dialog open.
    if (!updateData(true))
        return;
    // The specific load by fuel consumption divides by the area.
    if (m_Eingabe.flaecheM2 == 0) {
        MsgBoxTextID(kTextFlaecheNull, kProgrammName, platform::msg::IconInformation, window());
        control(ids::Flaeche)->setFocus();
        return;
    }
    // Recomputes from the values OK accepted, so m_fHeizlast, which the caller reads, matches the
    // fields.
    Berechne();
    endDialog(ui::kEndOk);
}
