// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs from templates: modal and modeless runs with their end codes, the
// data exchange in both directions and its stop at the first bad field.
#include "ui/dialog.h"
#include "ui/modal.h"
#include "ui/picture_control.h"
#include "ui/replace_control.h"

#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/control_lookup.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/test_templates.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dialog_test {

namespace {

using ui::DataExchange;
using ui::Dialog;
using ui::ScopedModalDriver;

// The test form 64001: name (1001, at most 10 characters), count (1002,
// 1 to 99), value (1003), option (1004), choice (radios 1005, 1006), kind (1007).
class FormDialog : public Dialog
{
public:
    FormDialog() : Dialog(64001) {}

    // These starting values are what the controls show on open. The modal test reads them back
    // from the controls before typing.
    QString name = QStringLiteral("Haus");
    int count = 3;
    double value = 2.5;
    int option = 1;
    int choice = 1;
    int kind = 1;
    int exchanges = 0;

protected:
    // Fills the combo's three items before the base initialisation, so kind has entries to index.
    bool onInitDialog() override
    {
        if (auto* combo = control<QComboBox>(1007))
            combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        return Dialog::onInitDialog();
    }
    // The order matters. On reading back, the first bad field stops the exchange, so members of
    // fields after it keep their values; the tests check this on option (1004).
    void doDataExchange(DataExchange& dx) override
    {
        ++exchanges;
        dx.text(1001, name);
        // maxChars comes after text and checks the string just read against the limit of 10.
        dx.maxChars(1001, name, 10);
        dx.number(1002, count);
        // range comes after number and checks the count just read against 1 to 99.
        dx.range(1002, count, 1, 99);
        dx.number(1003, value);
        dx.check(1004, option);
        // The radio group starts at 1005 and has two buttons; choice is the zero-based index, so
        // choice 1 checks 1006.
        dx.radio(1005, 2, choice);
        // kind is the combo's current index.
        dx.index(1007, kind);
    }
};

// A key pressed and released on the widget, as a person types it.
void key(QWidget* widget, int code, const QString& text = QString())
{
    // sendEvent delivers both events synchronously, so the widget has handled the key before this
    // returns.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// selectAll makes the typed characters replace the whole text. For an empty text no key is typed,
// so del removes the selection. Each character goes in as a key event with code 0 and its text,
// like typed input.
void type(QWidget* dialog, int controlId, const QString& text)
{
    auto* edit = ui::findControl<QLineEdit>(dialog, controlId);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    if (text.isEmpty())
        edit->del();
    for (const QChar ch : text)
        key(edit, 0, QString(ch));
}

// Looked up as QAbstractButton, so push buttons, check boxes and radios all work. click() toggles
// a checkable button and emits its signals before it returns.
void click(QWidget* dialog, int controlId)
{
    auto* button = ui::findControl<QAbstractButton>(dialog, controlId);
    ASSERT_NE(button, nullptr);
    button->click();
}

// Reads the text of whatever widget type has that id.
QString textOf(QWidget* dialog, int controlId)
{
    return ui::widgetText(ui::findControl(dialog, controlId));
}

// Copies the UTF-16 units of the QString into a u16string, to compare with the message text the
// scripted messages record. QChar and char16_t are both 16-bit.
std::u16string u16(const QString& s)
{
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

TEST(Dialog, ModalRunFillsTheControlsAndReadsThemBackOnOk)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    FormDialog dialog;
    QString seenName, seenCount, seenValue;
    bool seenOption = false, seenSecondRadio = false;
    // ScopedModalDriver runs the lambda on the dialog that exec shows. Every driver here ends the
    // dialog, because exec returns only when the dialog ends.
    const ScopedModalDriver driver([&](QDialog& d) {
        // Read before typing, so they show what the exchange wrote into the controls on open.
        seenName = textOf(&d, 1001);
        seenCount = textOf(&d, 1002);
        seenValue = textOf(&d, 1003);
        seenOption = ui::findControl<QCheckBox>(&d, 1004)->isChecked();
        seenSecondRadio = ui::findControl<QRadioButton>(&d, 1006)->isChecked();
        type(&d, 1001, QStringLiteral("Dom"));
        // The blanks around 42 are accepted and the value read is 42.
        type(&d, 1002, QStringLiteral(" 42 "));
        type(&d, 1003, QStringLiteral("3,75"));
        // Clicking 1004 unchecks the option that started at 1. Clicking 1005 moves the radio from
        // the second button to the first, so choice becomes 0.
        click(&d, 1004);
        click(&d, 1005);
        ui::findControl<QComboBox>(&d, 1007)->setCurrentIndex(2);
        // OK reads every field back. All are valid here, so exec ends with kEndOk.
        click(&d, 1);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_EQ(seenName, QStringLiteral("Haus"));
    EXPECT_EQ(seenCount, QStringLiteral("3"));
    // 2.5 is shown with a dot as the decimal mark.
    EXPECT_EQ(seenValue, QStringLiteral("2.5"));
    EXPECT_TRUE(seenOption);
    EXPECT_TRUE(seenSecondRadio);
    EXPECT_EQ(dialog.name, QStringLiteral("Dom"));
    EXPECT_EQ(dialog.count, 42);
    // A typed comma is the decimal mark, as in the numeric edit controls.
    EXPECT_DOUBLE_EQ(dialog.value, 3.75);
    EXPECT_EQ(dialog.option, 0);
    EXPECT_EQ(dialog.choice, 0);
    EXPECT_EQ(dialog.kind, 2);
    // The dialog's widget still exists after exec returns, but hidden.
    EXPECT_FALSE(dialog.widget()->isVisible());
}

// A float field shows the float's own digits, not those of the double it
// widens to.
TEST(Dialog, AFloatShowsItsOwnDigits)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    class FloatDialog : public FormDialog
    {
    public:
        // 1.42f widened to double is 1.41999995708465576171875. The field must still show 1.42.
        float menge = 1.42f;

    protected:
        // Only 1003 is exchanged, so none of FormDialog's other fields are read or written.
        void doDataExchange(DataExchange& dx) override { dx.number(1003, menge); }
    };
    FloatDialog dialog;
    QString gezeigt;
    const ScopedModalDriver driver([&](QDialog& d) {
        gezeigt = textOf(&d, 1003);
        // Cancel, so nothing is read back; only the shown text matters.
        click(&d, 2);
    });
    dialog.exec();
    EXPECT_EQ(gezeigt, QStringLiteral("1.42"));
    // formatFloat writes no trailing zeros: 0.0f gives "0" and 35.7f gives "35.7".
    EXPECT_EQ(ui::formatFloat(35.7f), QStringLiteral("35.7"));
    EXPECT_EQ(ui::formatFloat(0.0f), QStringLiteral("0"));
}

TEST(Dialog, CancelEscapeAndClosingEndWithCancelAndKeepTheMembers)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    const struct
    {
        const char* name;
        std::function<void(QDialog&)> end;
    } rows[] = {
        {"cancel button", [](QDialog& d) { click(&d, 2); }},
        {"escape key", [](QDialog& d) { key(ui::findControl(&d, 1001), Qt::Key_Escape); }},
        {"closing the window", [](QDialog& d) { d.close(); }},
    };
    // Each row gets a fresh dialog and driver, so no state carries over between the three endings.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FormDialog dialog;
        const ScopedModalDriver driver([&](QDialog& d) {
            // The typed text only changes the control. Since nothing is read back on cancel, name
            // stays at its starting value.
            type(&d, 1001, QStringLiteral("Neu"));
            row.end(d);
        });
        EXPECT_EQ(dialog.exec(), ui::kEndCancel);
        EXPECT_EQ(dialog.name, QStringLiteral("Haus"));
    }
}

TEST(Dialog, F1AndTheHelpButtonAskTheHelpServiceForTheDialogsTopicAndNothingWithoutOne)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    const struct
    {
        const char* name;
        std::function<void(QDialog&)> ask;
    } rows[] = {
        {"F1 in a field", [](QDialog& d) { key(ui::findControl(&d, 1001), Qt::Key_F1); }},
        {"the help button", [](QDialog& d) { click(&d, ui::kIdHelp); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A non-empty topic and an empty one. With the empty topic, help must not be asked at all.
        for (const std::u16string& topic : {std::u16string(u"prjopen"), std::u16string()}) {
            // A fresh recorder for each run collects the topics asked for while it exists.
            const testing_support::RecordingHelp help;
            FormDialog dialog;
            dialog.setHelpTopic(topic);
            const ScopedModalDriver driver([&](QDialog& d) {
                row.ask(d);
                // Asking for help must leave the dialog open; the driver then cancels it.
                EXPECT_TRUE(d.isVisible()) << "help ended the dialog";
                click(&d, 2);
            });
            EXPECT_EQ(dialog.exec(), ui::kEndCancel);
            // Exactly one request carrying the dialog's topic, or none when the topic is empty.
            EXPECT_EQ(help.topics, topic.empty() ? std::vector<std::u16string>{} : std::vector{topic});
        }
    }
}

TEST(Dialog, TheFirstBadFieldShowsItsMessageTakesTheFocusAndStopsTheExchange)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    const struct
    {
        const char* name;
        QString countText;
        QString valueText;
        QString nameText;
        int badControl;
        QString message;
    } rows[] = {
        {"letters in a whole number, a bad number behind it", QStringLiteral("12a"), QStringLiteral("abc"),
         QStringLiteral("x"), 1002, ui::exchange_text::enterWholeNumber()},
        {"empty whole number is not 0", QString(), QStringLiteral("9"), QStringLiteral("x"), 1002,
         ui::exchange_text::enterWholeNumber()},
        {"fraction in a whole number", QStringLiteral("2.5"), QStringLiteral("9"), QStringLiteral("x"), 1002,
         ui::exchange_text::enterWholeNumber()},
        {"whole number above its range", QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("x"),
         1002, ui::exchange_text::wholeNumberRange(1, 99)},
        {"letters in a number", QStringLiteral("5"), QStringLiteral("abc"), QStringLiteral("x"), 1003,
         ui::exchange_text::enterNumber()},
        {"two decimal marks", QStringLiteral("5"), QStringLiteral("1.2.3"), QStringLiteral("x"), 1003,
         ui::exchange_text::enterNumber()},
        {"too long a name", QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("abcdefghijk"), 1001,
         ui::exchange_text::maxChars(10)},
    };
    // Each row clears the recorded messages and scripts an OK answer to the message box it
    // expects.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::messages().reset();
        testing_support::messages().answer(platform::msg::AnswerOk);
        FormDialog dialog;
        bool stayedOpen = false;
        QWidget* focus = nullptr;
        const ScopedModalDriver driver([&](QDialog& d) {
            auto* name = ui::findControl<QLineEdit>(&d, 1001);
            // Lifts the edit's own length limit so the eleven-character name reaches the exchange,
            // where maxChars(10) must refuse it.
            name->setMaxLength(32767);
            type(&d, 1001, row.nameText);
            type(&d, 1002, row.countText);
            type(&d, 1003, row.valueText);
            // Clicking 1004 would set option to 0 if read. Its staying 1 shows the exchange
            // stopped before it.
            click(&d, 1004);
            // With a bad field, OK leaves the dialog open. The state is captured at that point,
            // then cancel ends the dialog.
            click(&d, 1);
            stayedOpen = d.isVisible();
            focus = d.focusWidget();
            click(&d, 2);
        });
        EXPECT_EQ(dialog.exec(), ui::kEndCancel);
        EXPECT_TRUE(stayedOpen);
        ASSERT_NE(dialog.widget(), nullptr);
        // Focus moves to the first bad control. In the first row, 1002 is bad while 1003 is bad
        // too.
        EXPECT_EQ(focus, dialog.control(row.badControl));
        ASSERT_EQ(testing_support::messages().records().size(), 1u);
        const auto& shown = testing_support::messages().records()[0];
        EXPECT_EQ(shown.text, u16(row.message));
        EXPECT_EQ(shown.caption, u"Muldrex");
        // One message with an OK button and the exclamation icon, shown with the dialog as parent.
        EXPECT_EQ(shown.style, platform::msg::ButtonsOk | platform::msg::IconExclamation);
        EXPECT_TRUE(shown.hasParent);
        // The fields behind the bad one were not read.
        EXPECT_EQ(dialog.option, 1);
    }
}

// The test form with unsigned members, as most of the program's whole-number
// fields have: the count (1002) checked against its range, the value (1003)
// not checked, and a signed field (1001) whose range allows negatives.
class UnsignedFormDialog : public Dialog
{
public:
    UnsignedFormDialog() : Dialog(64001) {}

    int minimum = 1;
    int signedValue = 0;
    unsigned int count = 3;
    unsigned int value = 7;
    int option = 1;

protected:
    void doDataExchange(DataExchange& dx) override
    {
        dx.number(1001, signedValue);
        // The signed field's range is -180 to 180. -160 passes; -181 is refused with this range in
        // the message.
        dx.range(1001, signedValue, -180, 180);
        dx.number(1002, count);
        // The count is cast to int for the range, and minimum is a member so a row can set 0. With
        // 0, "-0" reads as 0 and passes.
        dx.range(1002, static_cast<int>(count), minimum, 99);
        // The value has no range, so a negative there gets the non-negative message and not a
        // range.
        dx.number(1003, value);
        dx.check(1004, option);
    }
};

TEST(Dialog, ANegativeWholeNumberIsTakenWhereTheRangeAllowsItAndOtherwiseRefusedWithTheRange)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    const struct
    {
        const char* name;
        int minimum;
        QString signedText;
        QString countText;
        QString valueText;
        int badControl; // 0: accepted
        QString message;
    } rows[] = {
        {"negative in a signed field whose range allows it", 1, QStringLiteral("-160"), QStringLiteral("5"),
         QStringLiteral("8"), 0, QString()},
        {"negative below a signed field's range", 1, QStringLiteral("-181"), QStringLiteral("5"),
         QStringLiteral("8"), 1001, ui::exchange_text::wholeNumberRange(-180, 180)},
        {"negative in an unsigned field says its range", 1, QStringLiteral("0"), QStringLiteral("-160"),
         QStringLiteral("8"), 1002, ui::exchange_text::wholeNumberRange(1, 99)},
        {"negative zero in an unsigned field is zero", 0, QStringLiteral("0"), QStringLiteral("-0"),
         QStringLiteral("8"), 0, QString()},
        {"negative in an unsigned field without a range", 1, QStringLiteral("0"), QStringLiteral("5"),
         QStringLiteral("-160"), 1003, ui::exchange_text::enterNonNegativeWholeNumber()},
        {"a fraction stays no whole number", 1, QStringLiteral("0"), QStringLiteral("-1.5"),
         QStringLiteral("8"), 1002, ui::exchange_text::enterWholeNumber()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::messages().reset();
        testing_support::messages().answer(platform::msg::AnswerOk);
        UnsignedFormDialog dialog;
        // Set before exec, so the range check during the exchange sees the row's minimum.
        dialog.minimum = row.minimum;
        QWidget* focus = nullptr;
        const ScopedModalDriver driver([&](QDialog& d) {
            type(&d, 1001, row.signedText);
            type(&d, 1002, row.countText);
            type(&d, 1003, row.valueText);
            click(&d, 1004);
            click(&d, 1);
            // Only a refused OK leaves the dialog visible, so accepted rows end with OK and
            // refused ones are cancelled here.
            if (d.isVisible()) {
                focus = d.focusWidget();
                click(&d, 2);
            }
        });
        const int ende = dialog.exec();
        if (row.badControl == 0) {
            EXPECT_EQ(ende, ui::kEndOk);
            EXPECT_TRUE(testing_support::messages().records().empty());
            EXPECT_EQ(dialog.signedValue, row.signedText.toInt());
            // "-0".toInt() is 0, so the unsigned count is expected as 0.
            EXPECT_EQ(dialog.count, static_cast<unsigned int>(row.countText.toInt()));
            EXPECT_EQ(dialog.option, 0);
            continue;
        }
        EXPECT_EQ(ende, ui::kEndCancel);
        EXPECT_EQ(focus, dialog.control(row.badControl));
        ASSERT_EQ(testing_support::messages().records().size(), 1u);
        EXPECT_EQ(testing_support::messages().records()[0].text, u16(row.message));
        // The fields behind the bad one were not read.
        EXPECT_EQ(dialog.option, 1);
    }
}

// The test form with two stored number fields of the same range and decimals:
// a double member (1002) and a float member (1003).
class StoredNumberDialog : public Dialog
{
public:
    StoredNumberDialog() : Dialog(64001) {}

    double minimum = 0.0;
    double maximum = 10000.0;
    int decimals = 1;
    double doubleValue = 1.0;
    float floatValue = 1.0f;

protected:
    void doDataExchange(DataExchange& dx) override
    {
        dx.number(1002, doubleValue);
        // The range with decimals checks both the typed value and what the field's decimals keep
        // of it.
        dx.range(1002, doubleValue, minimum, maximum, decimals);
        dx.number(1003, floatValue);
        dx.range(1003, floatValue, minimum, maximum, decimals);
    }
};

// A stored number is taken when it lies in its range as typed and the file,
// with the field's decimals, gives it back as typed; otherwise the message
// says whether the range or the decimals refused it. A float member takes
// every number in range that it can keep.
TEST(Dialog, AStoredNumberIsTakenOnlyInItsRangeAndAsTyped)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    enum Result
    {
        taken,
        range,
        decimals
    };
    const struct
    {
        const char* text;
        int decimals;
        double minimum;
        double maximum;
        Result result;
    } rows[] = {
        {"0.1", 1, 0.0, 10000.0, taken},        {"9999.9", 1, 0.0, 10000.0, taken},
        {"10000.0", 1, 0.0, 10000.0, taken},    {"10000", 1, 0.0, 10000.0, taken},
        {"0", 1, 0.0, 10000.0, taken},          {"12,5", 1, 0.0, 10000.0, taken},
        {"-18.5", 1, -30.0, 50.0, taken},       {"-30", 1, -30.0, 50.0, taken},
        {"0.01", 2, 0.01, 10.0, taken},         {"9.99", 2, 0.0, 9.99, taken},
        {"0.123456", 6, 0.0, 1.0, taken},       {"9999.96", 1, 0.0, 10000.0, decimals},
        {"12.34", 1, 0.0, 10000.0, decimals},   {"9.99", 1, 0.0, 10.0, decimals},
        {"1e-30", 1, 0.0, 10000.0, decimals},   {"0.1234567", 6, 0.0, 1.0, decimals},
        {"10000.04", 1, 0.0, 10000.0, range},   {"10000.05", 1, 0.0, 10000.0, range},
        {"10000.0001", 1, 0.0, 10000.0, range}, {"10000.1", 1, 0.0, 10000.0, range},
        {"-30.05", 1, -30.0, 50.0, range},      {"0.00999", 2, 0.01, 10.0, range},
        {"-1", 1, 0.0, 10000.0, range},         {"1e38", 1, 0.0, 10000.0, range},
    };
    for (const auto& row : rows) {
        // Each row runs once in the double field and once in the float field, with the same range
        // and decimals.
        for (const int field : {1002, 1003}) {
            SCOPED_TRACE(std::string(row.text) +
                         (field == 1002 ? " in the double field" : " in the float field"));
            testing_support::messages().reset();
            testing_support::messages().answer(platform::msg::AnswerOk);
            StoredNumberDialog dialog;
            dialog.minimum = row.minimum;
            dialog.maximum = row.maximum;
            dialog.decimals = row.decimals;
            QWidget* focus = nullptr;
            const ScopedModalDriver driver([&](QDialog& d) {
                // Both fields are first set to a valid "1", so only the field under test can be
                // refused.
                type(&d, 1002, QStringLiteral("1"));
                type(&d, 1003, QStringLiteral("1"));
                // Traces: "9999.96" with 1 decimal lies in range as typed but comes back as
                // 10000.0, so decimals refuses it. "10000.04" would come back as 10000.0 but lies
                // above 10000 as typed, so range refuses it.
                type(&d, field, QString::fromLatin1(row.text));
                click(&d, 1);
                if (d.isVisible()) {
                    focus = d.focusWidget();
                    click(&d, 2);
                }
            });
            const int end = dialog.exec();
            if (row.result == taken) {
                EXPECT_EQ(end, ui::kEndOk);
                EXPECT_TRUE(testing_support::messages().records().empty());
                // The expected value is the row's text with a comma turned into a dot. For the
                // float field it is cast to float, as the member is.
                const double typed =
                    QString::fromLatin1(row.text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
                if (field == 1002)
                    EXPECT_EQ(dialog.doubleValue, typed);
                else
                    EXPECT_EQ(dialog.floatValue, static_cast<float>(typed));
                continue;
            }
            EXPECT_EQ(end, ui::kEndCancel);
            EXPECT_EQ(focus, dialog.control(field));
            // Not an ASSERT, so the remaining rows still run after a wrong message count.
            if (testing_support::messages().records().size() != 1u) {
                ADD_FAILURE() << testing_support::messages().records().size() << " messages, not one";
                continue;
            }
            // numberDecimals also carries the range, so both kinds of message name minimum and
            // maximum.
            const QString message =
                row.result == range
                    ? ui::exchange_text::numberRange(row.minimum, row.maximum)
                    : ui::exchange_text::numberDecimals(row.minimum, row.maximum, row.decimals);
            EXPECT_EQ(testing_support::messages().records()[0].text, u16(message));
        }
    }
}

TEST(Dialog, ModelessDialogShowsWithoutWaitingAndEndsWithItsCode)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    FormDialog dialog;
    // create shows the dialog and returns without waiting, unlike exec.
    ASSERT_TRUE(dialog.create());
    EXPECT_TRUE(dialog.widget()->isVisible());
    EXPECT_FALSE(dialog.widget()->isModal());
    // create already wrote the members into the controls.
    EXPECT_EQ(textOf(dialog.widget(), 1001), QStringLiteral("Haus"));
    type(dialog.widget(), 1001, QStringLiteral("Ogród"));
    // endDialog hides the dialog and keeps 7 as its result. The controls still exist afterwards,
    // so updateData(true), the read-back direction, takes the typed name.
    dialog.endDialog(7);
    EXPECT_EQ(dialog.result(), 7);
    EXPECT_FALSE(dialog.widget()->isVisible());
    EXPECT_TRUE(dialog.updateData(true));
    EXPECT_EQ(dialog.name, QStringLiteral("Ogród"));
}

TEST(Dialog, AMissingTemplateGivesNoWindowAndSaysWhich)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    Dialog dialog(64999);
    // With no template, exec gives -1, create gives false and error() keeps the missing id.
    EXPECT_EQ(dialog.exec(), -1);
    EXPECT_FALSE(dialog.create());
    EXPECT_EQ(dialog.error().templateId, 64999u);
}

class WrongIdDialog : public Dialog
{
public:
    WrongIdDialog() : Dialog(64001) {}
    int count = 0;

protected:
    // 4711 is not in template 64001, so the exchange throws there and never reaches 1002.
    void doDataExchange(DataExchange& dx) override
    {
        QString text;
        dx.text(4711, text);
        dx.number(1002, count);
    }
};

TEST(Dialog, AControlTheTemplateLacksIsReportedWithTemplateAndControlId)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    testing_support::expectControlLookupErrors(1);
    WrongIdDialog dialog;
    try {
        // create runs the exchange on open, so the throw comes out of create, and the reason names
        // both template and control.
        dialog.create();
        ADD_FAILURE() << "the exchange went on past a control the template lacks";
    } catch (const std::logic_error& fehler) {
        EXPECT_NE(std::string(fehler.what()).find("template 64001 has no control 4711"), std::string::npos)
            << fehler.what();
    }
    // No message box: a missing control is reported by the exception, not as a bad field.
    EXPECT_TRUE(testing_support::messages().records().empty());
    // 1002 stays empty because the exchange stopped before writing it.
    EXPECT_EQ(textOf(dialog.widget(), 1002), QString());
}

// A window's look-up of a control its template lacks, or of another widget
// type, is a program error: it throws and names template and control, so a
// mistyped id can never make a control silently do nothing.
struct FalscheKennung
{
    // name labels the trace, lookup makes the bad access and says is a part the exception text
    // must contain.
    const char* name;
    std::function<void(Dialog&)> lookup;
    const char* says;
};

TEST(Dialog, ALookUpOfAControlTheTemplateLacksOrOfAnotherTypeThrowsNamingBothIds)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    const FalscheKennung rows[] = {
        {"missing widget", [](Dialog& d) { d.control(4711); }, "template 64001 has no control 4711"},
        {"missing typed", [](Dialog& d) { d.control<QLineEdit>(4711); },
         "template 64001 has no control 4711"},
        {"wrong type", [](Dialog& d) { d.control<QLineEdit>(1004); },
         "control 1004 of template 64001 is a QCheckBox"},
        {"optional of wrong type", [](Dialog& d) { d.optionalControl<QComboBox>(1001); },
         "control 1001 of template 64001 is a QLineEdit"},
        {"text of a missing control",
         [](Dialog& d) {
             // The valid kIdOk pair comes first; the pair with 4711 makes the call throw.
             d.setControlTexts({{ui::kIdOk, 5177}, {4711, 5176}});
         },
         "template 64001 has no control 4711"},
        {"text set through the window", [](Dialog& d) { d.window()->setControlText(4711, u"Dom"); },
         "has no control 4711"},
        {"shown through the window", [](Dialog& d) { d.window()->showControl(4711, false); },
         "has no control 4711"},
        {"picture bound to it",
         [](Dialog& d) {
             // Binding a picture control to an id the window lacks throws as well.
             ui::CPicStatic bild;
             bild.attach(d.widget(), 4711);
         },
         "has no control 4711"},
        {"replaced", [](Dialog& d) { ui::replaceControl(d.widget(), 4711, new QLabel); },
         "has no control 4711"},
    };
    // One expected lookup error for each row.
    testing_support::expectControlLookupErrors(std::size(rows));
    Dialog dialog(64001);
    ASSERT_TRUE(dialog.create());
    // Each row catches its own exception, so a failing row does not stop the rows after it.
    for (const FalscheKennung& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.lookup(dialog);
            ADD_FAILURE() << "no exception";
        } catch (const std::logic_error& fehler) {
            EXPECT_NE(std::string(fehler.what()).find(row.says), std::string::npos) << fehler.what();
        }
    }
}

TEST(Dialog, TheControlsTheTemplateHasAreFoundAndAnOptionalOneItLacksIsNull)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    Dialog dialog(64001);
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(dialog.control<QCheckBox>(1004), ui::findControl(dialog.widget(), 1004));
    EXPECT_EQ(dialog.control(1001), ui::findControl(dialog.widget(), 1001));
    EXPECT_EQ(dialog.optionalControl<QLineEdit>(1001), ui::findControl(dialog.widget(), 1001));
    // optionalControl gives null for an absent id instead of throwing, but a wrong type still
    // throws, as the row above shows.
    EXPECT_EQ(dialog.optionalControl<QLineEdit>(4711), nullptr);
    EXPECT_EQ(dialog.optionalControl(4711), nullptr);
}

TEST(Dialog, StandardButtonTextsComeFromTheTextTable)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    Dialog dialog(64001);
    ASSERT_TRUE(dialog.create());
    // Each button's text comes from the text-table entry paired with its id.
    dialog.setControlTexts({{ui::kIdCancel, 5176}, {ui::kIdOk, 5177}, {ui::kIdHelp, 5178}});
    EXPECT_EQ(textOf(dialog.widget(), 2), QStringLiteral("Anuluj"));
    EXPECT_EQ(textOf(dialog.widget(), 1), QStringLiteral("OK"));
    EXPECT_EQ(textOf(dialog.widget(), 57670), QStringLiteral("Pomoc"));

    Dialog standard(64001);
    ASSERT_TRUE(standard.create());
    // Until setStandardButtonTexts, the cancel button shows the template's own text. Afterwards
    // the three buttons show the same table texts set explicitly above.
    EXPECT_EQ(textOf(standard.widget(), 2), QStringLiteral("Abbrechen"));
    standard.setStandardButtonTexts();
    EXPECT_EQ(textOf(standard.widget(), 2), QStringLiteral("Anuluj"));
    EXPECT_EQ(textOf(standard.widget(), 1), QStringLiteral("OK"));
    EXPECT_EQ(textOf(standard.widget(), 57670), QStringLiteral("Pomoc"));
}

} // namespace

} // namespace dialog_test
