// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/data_exchange.h"

#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ZahlLesen.h"
#include "ui/dialog_template.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui/widget_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>
#include <limits>
#include <type_traits>

namespace ui {

namespace {

std::u16string toU16(const QString& text)
{
    // QString holds UTF-16 code units, so its buffer is copied as char16_t with size() units, a
    // count of code units rather than characters.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The field's text as a number text: white space trimmed and a comma taken as
// the decimal mark.
std::u16string numberText(const QString& text)
{
    // Trimming first lets " 12 " pass as a number, and the comma swap turns "1,5" into "1.5"
    // before any reader sees it.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return toU16(t);
}
} // namespace

namespace exchange_text {
// Polish, as every text the user sees: the framework's texts meaning "Enter a
// whole number.", "Enter a number.", "Enter a whole number between %1 and
// %2.", "Enter a number between %1 and %2." and "Enter at most %1 characters.".
QString enterWholeNumber()
{
    return QStringLiteral("Wprowadź liczbę całkowitą.");
}
// "Enter a whole number that is not negative."
QString enterNonNegativeWholeNumber()
{
    return QStringLiteral("Wprowadź nieujemną liczbę całkowitą.");
}
QString enterNumber()
{
    return QStringLiteral("Wprowadź liczbę.");
}
QString wholeNumberRange(int minimum, int maximum)
{
    return QStringLiteral("Wprowadź liczbę całkowitą z zakresu od %1 do %2.").arg(minimum).arg(maximum);
}
QString numberRange(double minimum, double maximum)
{
    return QStringLiteral("Wprowadź liczbę z zakresu od %1 do %2.")
        .arg(formatNumber(minimum), formatNumber(maximum));
}
// "Enter a number between %1 and %2 with at most %3 decimals.": for a number
// inside the range that the field cannot keep as typed.
QString numberDecimals(double minimum, double maximum, int decimals)
{
    // A field without decimals takes whole numbers only.
    if (decimals <= 0)
        return QStringLiteral("Wprowadź liczbę całkowitą z zakresu od %1 do %2.")
            .arg(formatNumber(minimum), formatNumber(maximum));
    return QStringLiteral("Wprowadź liczbę z zakresu od %1 do %2 (liczba miejsc po przecinku: najwyżej %3).")
        .arg(formatNumber(minimum), formatNumber(maximum))
        .arg(decimals);
}
QString maxChars(int maxLength)
{
    return QStringLiteral("Wprowadź nie więcej niż %1 znaków.").arg(maxLength);
}
} // namespace exchange_text

QString formatNumber(double value)
{
    CKVXString text;
    // With %.15g, 0.1 shows as "0.1" rather than its full binary expansion, and trailing zeros are
    // dropped, so 2.0 shows as "2".
    text.Format(u"%.15g", value);
    return qtext(text.m_str);
}

// A float shows the digits it holds (six, as a float edit of the system
// shows them): 1.42f is "1.42", not the double it widens to, 1.41999995708466.
QString formatFloat(float value)
{
    CKVXString text;
    text.Format(u"%.6g", static_cast<double>(value));
    return qtext(text.m_str);
}

DataExchange::DataExchange(QWidget* root, std::uint32_t templateId, platform::Window* messageParent,
                           bool saving)
    : m_root(root), m_templateId(templateId), m_messageParent(messageParent), m_saving(saving)
{}

DataExchange::~DataExchange()
{
    // A negative number still held when the pass ends, because the last field was unsigned and had
    // no range check, gets its message here rather than being dropped.
    refuseHeldNegative();
}

std::optional<std::int64_t> DataExchange::takeHeldNegative(int controlId)
{
    // Only the control that stored the number may take it. Any other id leaves it held, and the
    // next active() refuses it.
    if (!m_negative || m_negative->controlId != controlId)
        return std::nullopt;
    const std::int64_t value = m_negative->value;
    // Cleared before returning, so the range check that took it is the only step that reports it.
    m_negative.reset();
    return value;
}

void DataExchange::refuseHeldNegative()
{
    if (!m_negative)
        return;
    const int controlId = m_negative->controlId;
    // Cleared before failAt, so the same number is refused only once. findControl may answer null,
    // and failAt then only marks the failure and shows the message.
    m_negative.reset();
    failAt(findControl(m_root, controlId), exchange_text::enterNonNegativeWholeNumber());
}

QWidget* DataExchange::control(int controlId)
{
    // active() refuses a held negative first, so moving on to another field after an unsigned
    // field with no range check stops the exchange at that field. Null tells callers to do
    // nothing.
    if (!active())
        return nullptr;
    QWidget* c = findControl(m_root, controlId);
    // A missing control goes to controlLookupFailed, which the header describes as throwing
    // std::logic_error, so a null c is never returned from here.
    if (!c)
        controlLookupFailed(m_templateId, controlId, nullptr, "QWidget");
    return c;
}

void DataExchange::failAt(QWidget* c, const QString& message)
{
    // Set before the message is shown, so every later active() answers false and the remaining
    // calls of the pass do nothing.
    m_failed = true;
    ZeigeMeldung(CKVXString(toU16(message)), kProgrammName,
                 platform::msg::ButtonsOk | platform::msg::IconExclamation, m_messageParent);
    // The refused field gets the focus with its whole text selected, so the user can type over it.
    // An editable combo box keeps its text in its own line edit.
    if (c) {
        c->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(c))
            line->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
}

void DataExchange::fail(int controlId, const QString& message)
{
    // Once the exchange has stopped, a caller's own failure is not reported a second time.
    if (!active())
        return;
    failAt(findControl(m_root, controlId), message);
}

void DataExchange::text(int controlId, QString& value)
{
    QWidget* c = control(controlId);
    if (!c)
        return;
    // Saving reads the shown text. A combo box that is not editable cannot show free text, so
    // filling selects the entry findName finds for the value instead.
    if (m_saving)
        value = widgetText(c);
    else if (auto* combo = qobject_cast<QComboBox*>(c); combo && !combo->isEditable())
        combo->setCurrentIndex(findName(*combo, value));
    else
        setWidgetText(c, value);
}

void DataExchange::text(int controlId, CKVXString& value)
{
    QString t = qtext(value.m_str);
    text(controlId, t);
    // Copied back only while the exchange runs. After a stop, t still holds the member's own text,
    // and the member is left as it was.
    if (m_saving && active())
        value.m_str = toU16(t);
}

template <typename T, typename Reader>
void DataExchange::exchangeNumber(int controlId, T& value, Reader read, const QString& message)
{
    QWidget* c = control(controlId);
    if (!c)
        return;
    if (!m_saving) {
        // Filling picks the format by type: floats with six digits, other floating types with
        // fifteen, and integers in plain decimal.
        if constexpr (std::is_same_v<T, float>)
            setWidgetText(c, formatFloat(value));
        else if constexpr (std::is_floating_point_v<T>)
            setWidgetText(c, formatNumber(static_cast<double>(value)));
        else
            setWidgetText(c, QString::number(value));
        return;
    }
    const std::u16string t = numberText(widgetText(c));
    const auto gelesen = read(std::u16string_view(t));
    // Saving refuses the field unless the reader's result passes istGanzerText for the whole
    // trimmed text.
    if (!gelesen.istGanzerText(t)) {
        if constexpr (std::is_unsigned_v<T>) {
            // For an unsigned member, LeseUInt refuses "-5", but LeseInt reads it as -5. It is
            // held in m_negative with the member untouched, so the range check that follows can
            // choose the message.
            const auto negativ = LeseInt(std::u16string_view(t));
            if (negativ.istGanzerText(t) && negativ.wert < 0) {
                m_negative = NegativeField{controlId, negativ.wert};
                return;
            }
        }
        failAt(c, message);
        return;
    }
    // The member is written only after a successful read, so a refused field leaves it unchanged.
    value = gelesen.wert;
}

void DataExchange::number(int controlId, int& value)
{
    exchangeNumber(
        controlId, value, [](std::u16string_view t) { return LeseInt(t); },
        exchange_text::enterWholeNumber());
}

void DataExchange::number(int controlId, unsigned int& value)
{
    exchangeNumber(
        controlId, value, [](std::u16string_view t) { return LeseUInt(t); },
        exchange_text::enterWholeNumber());
}

void DataExchange::number(int controlId, double& value)
{
    exchangeNumber(
        controlId, value, [](std::u16string_view t) { return LeseDouble(t); }, exchange_text::enterNumber());
}

void DataExchange::number(int controlId, float& value)
{
    exchangeNumber(
        controlId, value, [](std::u16string_view t) { return LeseFloat(t); }, exchange_text::enterNumber());
}

void DataExchange::check(int controlId, int& state)
{
    QWidget* c = control(controlId);
    auto* box = qobject_cast<QAbstractButton*>(c);
    // A null control or one that is not a button leaves state untouched.
    if (!box)
        return;
    auto* tristate = qobject_cast<QCheckBox*>(c);
    if (m_saving)
        state = tristate && tristate->checkState() == Qt::PartiallyChecked ? 2 : (box->isChecked() ? 1 : 0);
    else if (tristate && state == 2)
        tristate->setCheckState(Qt::PartiallyChecked);
    else
        box->setChecked(state == 1);
}

void DataExchange::radio(int firstId, int count, int& index)
{
    // active() is tested on every step, so a failure raised while walking the buttons ends the
    // loop.
    for (int i = 0; i < count && active(); ++i) {
        auto* button = qobject_cast<QAbstractButton*>(control(firstId + i));
        if (!button)
            continue;
        if (m_saving) {
            // Reset at the first button, so a group with nothing checked reports -1. A later
            // checked button overwrites it.
            if (i == 0)
                index = -1;
            if (button->isChecked())
                index = i;
        } else {
            const bool exclusive = button->autoExclusive();
            // Auto-exclusive buttons refuse to uncheck the checked one. Turning it off for the
            // call lets index -1 clear the whole group, and the setting is restored afterwards.
            button->setAutoExclusive(false);
            button->setChecked(i == index);
            button->setAutoExclusive(exclusive);
        }
    }
}

void DataExchange::index(int controlId, int& value)
{
    QWidget* c = control(controlId);
    // A control that is neither a combo box nor a list leaves value untouched.
    if (auto* combo = qobject_cast<QComboBox*>(c)) {
        if (m_saving)
            value = combo->currentIndex();
        else
            combo->setCurrentIndex(value);
    } else if (auto* list = qobject_cast<QListWidget*>(c)) {
        if (m_saving)
            value = list->currentRow();
        else
            list->setCurrentRow(value);
    }
}

void DataExchange::maxChars(int controlId, const QString& value, int maxLength)
{
    if (!active())
        return;
    if (!m_saving) {
        // On filling, a line edit is given the limit so it cannot take more. On saving, the length
        // is counted in UTF-16 code units.
        if (auto* line = qobject_cast<QLineEdit*>(findControl(m_root, controlId)))
            line->setMaxLength(maxLength);
        return;
    }
    if (value.size() > maxLength)
        failAt(findControl(m_root, controlId), exchange_text::maxChars(maxLength));
}

void DataExchange::maxChars(int controlId, const CKVXString& value, int maxLength)
{
    maxChars(controlId, qtext(value.m_str), maxLength);
}

void DataExchange::range(int controlId, int value, int minimum, int maximum)
{
    if (const auto negativ = takeHeldNegative(controlId)) {
        // The unsigned member cannot take the number even where the range would.
        const bool imBereich = *negativ >= minimum && *negativ <= maximum;
        failAt(findControl(m_root, controlId), imBereich ? exchange_text::enterNonNegativeWholeNumber()
                                                         : exchange_text::wholeNumberRange(minimum, maximum));
        return;
    }
    // Called after a failed step, active() is false and the check is skipped, so only the first
    // failure is reported.
    if (active() && m_saving && (value < minimum || value > maximum))
        failAt(findControl(m_root, controlId), exchange_text::wholeNumberRange(minimum, maximum));
}

template <typename T>
void DataExchange::checkStored(int controlId, T value, double minimum, double maximum, int storedDecimals)
{
    if (const auto negativ = takeHeldNegative(controlId)) {
        const bool imBereich =
            static_cast<double>(*negativ) >= minimum && static_cast<double>(*negativ) <= maximum;
        failAt(findControl(m_root, controlId), imBereich ? exchange_text::enterNonNegativeWholeNumber()
                                                         : exchange_text::numberRange(minimum, maximum));
        return;
    }
    // Nothing is checked while filling; a held negative was already handled above.
    if (!active() || !m_saving)
        return;
    QWidget* c = findControl(m_root, controlId);
    ESpeicherbar found = PruefeSpeicherbar(value, minimum, maximum, storedDecimals);
    // A float member keeps less than a typed number may hold (10000.0001
    // becomes 10000): its field's text is checked as typed as well. A double
    // member holds what was typed.
    if constexpr (std::is_same_v<T, float>) {
        // The typed text is checked only when the float equals it. A value the caller rounded
        // differs from the text and keeps its own result, and a range failure needs no second
        // look.
        if (c && found != ESpeicherbar::AusserhalbDesBereichs) {
            const std::u16string t = numberText(widgetText(c));
            const GeleseneZahl<double> getippt = LeseDouble(std::u16string_view(t));
            if (getippt.istGanzerText(t) && static_cast<T>(getippt.wert) == value) {
                const ESpeicherbar wieGetippt =
                    PruefeSpeicherbar(getippt.wert, minimum, maximum, storedDecimals);
                // The text can only make the check stricter: its result replaces found only when
                // it is not Ja.
                if (wieGetippt != ESpeicherbar::Ja)
                    found = wieGetippt;
            }
        }
    }
    if (found == ESpeicherbar::Ja)
        return;
    // A number within the range that the file would not give back as typed
    // has more decimals than the field keeps: the message says so, instead of
    // naming a range the number lies in.
    failAt(c, found == ESpeicherbar::ZuVieleNachkommastellen
                  ? exchange_text::numberDecimals(minimum, maximum, storedDecimals)
                  : exchange_text::numberRange(minimum, maximum));
}

void DataExchange::range(int controlId, double value, double minimum, double maximum, int storedDecimals)
{
    checkStored(controlId, value, minimum, maximum, storedDecimals);
}

void DataExchange::range(int controlId, float value, double minimum, double maximum, int storedDecimals)
{
    // The float overload passes the value on as a float, so checkStored reaches its float branch.
    checkStored(controlId, value, minimum, maximum, storedDecimals);
}

} // namespace ui
