// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "shared/values/ZahlSpeichern.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace platform {
class Window;
}

namespace ui {

// One pass of a dialog's data exchange between its controls and its members.
// Filling (saving() false) writes the members into the controls; saving reads
// and checks the controls into the members, field by field in the order of the
// calls. The first field that cannot be read or fails its check shows the
// standard message through the message service (caption: the program name),
// gets the focus with its text selected, and stops the exchange: the calls
// after it do nothing and the dialog sees failed().
//
// Numbers are read and shown with "." as the decimal mark whatever the locale;
// a comma typed instead is taken as the mark, as the numeric edit controls do.
// A text that is not a whole number is refused, never read as 0.
//
// A negative whole number typed into a field of an unsigned member cannot be
// stored, but it is a whole number all the same: the range check that follows
// such a field refuses it with the message that says the range. A field
// without a range check refuses it with the message asking for a number that
// is not negative, as soon as the exchange goes on past it.
class DataExchange
{
public:
    // templateId names the template in the report of a missing control.
    DataExchange(QWidget* root, std::uint32_t templateId, platform::Window* messageParent, bool saving);
    // Refuses a negative whole number still held for its range check.
    ~DataExchange();
    DataExchange(const DataExchange&) = delete;
    DataExchange& operator=(const DataExchange&) = delete;

    bool saving() const { return m_saving; }
    bool failed()
    {
        refuseHeldNegative();
        return m_failed;
    }
    // The control of the id. A control that the template lacks is a fault of
    // the program: it throws std::logic_error naming the template's and the
    // control's id (see controlLookupFailed), as every look-up of a window
    // does.
    QWidget* control(int controlId);

    // Text of an edit, label, button, combo box or group box.
    void text(int controlId, QString& value);
    void text(int controlId, CKVXString& value);
    void number(int controlId, int& value);
    void number(int controlId, unsigned int& value);
    void number(int controlId, double& value);
    void number(int controlId, float& value);
    // Check box: 0 unchecked, 1 checked, 2 undetermined.
    void check(int controlId, int& state);
    // Radio buttons with the ids firstId, firstId + 1, ...: the index of the
    // checked one, -1 for none.
    void radio(int firstId, int count, int& index);
    // Current row of a combo box or a list; -1 for none.
    void index(int controlId, int& value);

    // Checks after the field of the id was read (saving only); a failure
    // shows the standard message of the check.
    void maxChars(int controlId, const QString& value, int maxLength);
    void maxChars(int controlId, const CKVXString& value, int maxLength);
    void range(int controlId, int value, int minimum, int maximum);
    // A floating-point field must also survive its stored text (see
    // PruefeSpeicherbar): a value outside the range is refused with the range
    // message, one within it that the file, with storedDecimals decimals,
    // would not give back as typed (1e-30 in a field of 0 to 10 is stored as
    // 0) with the message that names the decimals. Where the member holds
    // just the number the field's text reads as, that number decides, exactly
    // as typed: a float holds 10000.0001 as 10000, which a maximum of 10000
    // would let pass. A value the caller made of the text (rounded to the
    // decimals it shows) is checked as it is. A float member's value is
    // checked as a float: pass it as it is, not widened to a double.
    void range(int controlId, double value, double minimum, double maximum,
               int storedDecimals = kGespeicherteNachkommastellen);
    void range(int controlId, float value, double minimum, double maximum,
               int storedDecimals = kGespeicherteNachkommastellen);

    // Stops the exchange at the control with a message of the caller's.
    void fail(int controlId, const QString& message);

private:
    bool active()
    {
        refuseHeldNegative();
        return !m_failed;
    }
    void failAt(QWidget* control, const QString& message);
    // A negative whole number read for an unsigned member, kept until the
    // range check of its field (or any other step) decides its message.
    struct NegativeField
    {
        int controlId;
        std::int64_t value;
    };
    // The held negative number of the control, taken out; none for another control.
    std::optional<std::int64_t> takeHeldNegative(int controlId);
    void refuseHeldNegative();
    template <typename T>
    void checkStored(int controlId, T value, double minimum, double maximum, int storedDecimals);
    template <typename T, typename Reader>
    void exchangeNumber(int controlId, T& value, Reader read, const QString& message);

    QWidget* m_root;
    std::uint32_t m_templateId;
    platform::Window* m_messageParent;
    bool m_saving;
    bool m_failed = false;
    std::optional<NegativeField> m_negative;
};

// The standard messages of the exchange (the windowing framework's own texts,
// not the program's text table).
namespace exchange_text {
QString enterWholeNumber();
QString enterNonNegativeWholeNumber();
QString enterNumber();
QString wholeNumberRange(int minimum, int maximum);
QString numberRange(double minimum, double maximum);
QString numberDecimals(double minimum, double maximum, int decimals);
QString maxChars(int maxLength);
} // namespace exchange_text

// A number as the windows show it: "." as the mark, up to 15 significant
// digits, no grouping.
QString formatNumber(double value);
// A float as a float edit shows it: six significant digits.
QString formatFloat(float value);

} // namespace ui
