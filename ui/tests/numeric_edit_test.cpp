// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/numeric_edit.h"

#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/dialog_template.h"
#include "ui/testing/control_lookup.h"

#include <QBuffer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUiLoader>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace numeric_edit_test {
namespace {

namespace {

using ui::CFloatEdit;
using ui::CNumEdit;

// A window with the numeric field 1000 and a second edit 1001 that takes the
// focus away from it.
class NumericFieldWindow : public ::testing::Test
{
protected:
    // Both edits are named through ui::controlName so that attaching by id finds them. SetUp waits
    // for the window to become active because the focus moves in focusField and leaveField, and
    // the focus-out reformatting, depend on it.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        field = new QLineEdit(window.get());
        field->setObjectName(ui::controlName(1000));
        other = new QLineEdit(window.get());
        other->setObjectName(ui::controlName(1001));
        layout->addWidget(field);
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Asserts that the focus really moved, so a test fails here rather than at a later text check.
    void focusField()
    {
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus());
    }
    // Moving the focus to the other edit gives the field its focus-out, which is what triggers the
    // reformat or the not-a-number message in the tests below.
    void leaveField()
    {
        other->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(other->hasFocus());
    }
    // The text and caret as the user left them, without going through the control.
    void putText(const QString& text, int caret)
    {
        // setText goes around the key filtering, and the caret set here is where the next
        // simulated key lands.
        field->setText(text);
        field->setCursorPosition(caret);
    }

    // window owns both edits through Qt parenting, so field and other stay valid only while window
    // exists.
    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

std::u16string u16(const QString& text)
{
    // Copies a QString's UTF-16 code units into a std::u16string, so the text can be compared with
    // the u16 text of a recorded message.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// One key press: the text and caret before it, the decimals and minus flag passed to SetWertFokus,
// the expected text afterwards, and whether characterRefused fires once.
struct TypingCase
{
    const char* name;
    const char* text;
    int caret;
    int decimals;
    std::uint8_t negativ;
    char typed;
    const char* expected;
    bool refused;
};

// With "1.25" and two decimals, a digit at caret 2, 3 or 4 is refused because the decimal part is
// already full, while at caret 0 or 1 it lands in the whole part. With 0 decimals neither mark is
// accepted, and digits have no limit.
const TypingCase kNumEditTyping[] = {
    {"digit behind a full decimal part at the end", "1.25", 4, 2, 1, '7', "1.25", true},
    {"digit inside a full decimal part (s = 2)", "1.25", 2, 2, 1, '7', "1.25", true},
    {"digit inside a full decimal part (s = 3)", "1.25", 3, 2, 1, '7', "1.25", true},
    {"digit at the start", "1.25", 0, 2, 1, '7', "71.25", false},
    {"digit just before the point", "1.25", 1, 2, 1, '7', "17.25", false},
    {"digit into a decimal part with room", "1.2", 3, 2, 1, '7', "1.27", false},
    {"comma at the end becomes a point", "12", 2, 2, 1, ',', "12.", false},
    {"point at the start", "12", 0, 2, 1, '.', "12", true},
    {"second point", "1.2", 3, 2, 1, '.', "1.2", true},
    {"point into an empty text", "", 0, 2, 1, '.', ".", false},
    {"minus into an empty text", "", 0, 2, 1, '-', "-", false},
    {"minus without the minus flag", "", 0, 2, 0, '-', "", true},
    {"minus at the start", "5", 0, 2, 1, '-', "-5", false},
    {"minus behind the start", "5", 1, 2, 1, '-', "5", true},
    {"second minus", "-5", 0, 2, 1, '-', "-5", true},
    {"point with no decimals", "5", 1, 0, 1, '.', "5", true},
    {"comma with no decimals", "5", 1, 0, 1, ',', "5", true},
    {"letter", "5", 1, 2, 1, 'a', "5", true},
    {"digit with no decimals has no length limit", "123456789", 9, 0, 1, '0', "1234567890", false},
};

// SetWertFokus sets the value and the focus first, then putText replaces the text and caret, so
// the typed key meets exactly the row's text.
TEST_F(NumericFieldWindow, NumEditAcceptsOnlyWhatCanFormANumber)
{
    for (const TypingCase& row : kNumEditTyping) {
        SCOPED_TRACE(row.name);
        CNumEdit num;
        ASSERT_TRUE(num.attach(window.get(), 1000));
        num.SetWertFokus(0, row.decimals, row.negativ);
        putText(QString::fromLatin1(row.text), row.caret);
        // The spy starts after putText, so only a refusal of the typed key is counted.
        QSignalSpy refused(&num, &CNumEdit::characterRefused);
        QTest::keyClick(field, row.typed);
        EXPECT_EQ(field->text(), QString::fromLatin1(row.expected));
        EXPECT_EQ(refused.count(), row.refused ? 1 : 0);
    }
}

// An edit bound by an id its window lacks, or by the id of another kind of
// control, would take every character unchecked: a program error.
TEST_F(NumericFieldWindow, AttachingByAnIdThatIsNoEditOfTheWindowIsAProgramError)
{
    // A plain QWidget named as control 1002 stands for an id that belongs to another kind of
    // control. Two lookup errors are announced for the two throwing attaches, and attaching by
    // 1000 afterwards still succeeds.
    auto* knopf = new QWidget(window.get());
    knopf->setObjectName(ui::controlName(1002));
    CNumEdit num;
    testing_support::expectControlLookupErrors(2);
    EXPECT_THROW(num.attach(window.get(), 9999), std::logic_error);
    EXPECT_THROW(num.attach(window.get(), 1002), std::logic_error);
    ASSERT_TRUE(num.attach(window.get(), 1000));
}

// Backspace at the end of "1.25" removes the 5 even though the decimal part is full.
TEST_F(NumericFieldWindow, NumEditBackspaceIsNeverHeldByTheDecimalPart)
{
    CNumEdit num;
    ASSERT_TRUE(num.attach(field));
    num.SetWertFokus(0, 2, 1);
    putText(QStringLiteral("1.25"), 4);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("1.2"));
}

// The selection covers ".25". The typed 9 replaces it and is judged from position 1, before the
// point, where a digit is allowed.
TEST_F(NumericFieldWindow, NumEditTypedOverASelectionCountsFromItsStart)
{
    CNumEdit num;
    ASSERT_TRUE(num.attach(field));
    num.SetWertFokus(0, 2, 1);
    field->setText(QStringLiteral("1.25"));
    field->setSelection(4, -3); // selected from 4 back to 1: the start is 1
    QTest::keyClick(field, '9');
    EXPECT_EQ(field->text(), QStringLiteral("19"));
}

// SetWert(0) shows "0.00" on focus-in, so two decimals apply before any SetWertFokus. Leaving the
// field rounds "12.3456" to two decimals.
TEST_F(NumericFieldWindow, NumEditShowsItsValueOnFocusAndReformatsItWhenLeft)
{
    CNumEdit num;
    ASSERT_TRUE(num.attach(field));
    num.SetWert(0);
    focusField();
    EXPECT_EQ(field->text(), QStringLiteral("0.00"));
    putText(QStringLiteral("12.3456"), 7);
    leaveField();
    EXPECT_EQ(field->text(), QStringLiteral("12.35"));
    EXPECT_EQ(num.GetWertText(), QStringLiteral("12.35"));
    // The value read at the focus loss holds until the next read of the text.
    EXPECT_DOUBLE_EQ(num.GetWert(), 12.35);
    EXPECT_EQ(field->text(), QStringLiteral("12.35"));
}

// Here the minus flag is 0, yet the negative value is still shown: the flag only limits typing.
// The one decimal set here still applies to the later SetWert.
TEST_F(NumericFieldWindow, NumEditSetWertFokusFormatsWithItsDecimalsAndTakesTheFocus)
{
    CNumEdit num;
    ASSERT_TRUE(num.attach(field));
    num.SetWert(1);
    leaveField();
    num.SetWertFokus(-2.25, 1, 0);
    EXPECT_TRUE(field->hasFocus());
    // "%.1f" of -2.25 (exactly representable) rounds the tie to even.
    EXPECT_EQ(field->text(), QStringLiteral("-2.2"));
    EXPECT_EQ(num.GetWertText(), QStringLiteral("-2.2"));
    EXPECT_DOUBLE_EQ(num.GetWert(), -2.2);
    num.SetWert(1234567.891);
    EXPECT_EQ(field->text(), QStringLiteral("1234567.9")) << "no grouping, one decimal";
}

// The typed comma is stored as a point at once. Leaving the field then pads the text to two
// decimals.
TEST_F(NumericFieldWindow, NumEditCommaTypedAsDecimalMarkIsReadAsPoint)
{
    CNumEdit num;
    ASSERT_TRUE(num.attach(field));
    num.SetWertFokus(0, 2, 1);
    field->clear();
    QTest::keyClicks(field, QStringLiteral("-3,5"));
    EXPECT_EQ(field->text(), QStringLiteral("-3.5"));
    leaveField();
    EXPECT_EQ(field->text(), QStringLiteral("-3.50"));
    EXPECT_DOUBLE_EQ(num.GetWert(), -3.5);
}

struct NotANumberCase
{
    const char* name;
    QString text;
};

// Each row leaves the field with text that is not a number. Exactly one exclamation message must
// appear, and the field then shows the last value again. "3,5" set as text is refused, because
// only a typed comma becomes a point. "1e999" overflows a double.
TEST_F(NumericFieldWindow, NumEditTextThatIsNotANumberGetsTheMessageNeverZero)
{
    const NotANumberCase rows[] = {
        {"lone minus", QStringLiteral("-")},
        {"lone point", QStringLiteral(".")},
        {"pasted letters", QStringLiteral("abc")},
        {"number followed by letters", QStringLiteral("12abc")},
        {"empty text", QString()},
        {"beyond the range of a double", QStringLiteral("1e999")},
        {"decimal comma pasted", QStringLiteral("3,5")},
    };
    const testing_support::ShippedTexts texts;
    for (const NotANumberCase& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the records and answers left over from the previous row.
        testing_support::messages().reset();
        CNumEdit num;
        ASSERT_TRUE(num.attach(field));
        num.SetWertFokus(7.5, 2, 1);
        field->setText(row.text);
        // The scripted answer has to be queued before leaveField, since the message is raised
        // during the focus change.
        testing_support::messages().answer(platform::msg::AnswerOk);
        leaveField();
        ASSERT_EQ(testing_support::messages().records().size(), 1u);
        const auto& record = testing_support::messages().records().front();
        EXPECT_EQ(record.text, u16(ui::numericFieldMessage()));
        EXPECT_EQ(record.caption, u"Muldrex");
        EXPECT_EQ(record.style & platform::msg::IconMask, platform::msg::IconExclamation);
        EXPECT_EQ(field->text(), QStringLiteral("7.50")) << "the last value comes back";
        EXPECT_DOUBLE_EQ(num.GetWert(), 7.5);
        // No answer is left unused, which confirms that the one queued answer was taken by the
        // message.
        EXPECT_FALSE(testing_support::messages().hasUnusedAnswers());
    }
}

// Reading the value while the text is only "-" raises the message once, puts back "4.00" and
// returns 4. After that, hasNumber is true again.
TEST_F(NumericFieldWindow, NumEditReadWhileTheTextIsNotANumberKeepsTheLastValue)
{
    CNumEdit num;
    ASSERT_TRUE(num.attach(field));
    num.SetWertFokus(4, 2, 1);
    putText(QStringLiteral("-"), 1);
    EXPECT_FALSE(num.hasNumber());
    testing_support::messages().answer(platform::msg::AnswerOk);
    EXPECT_DOUBLE_EQ(num.GetWert(), 4.0);
    EXPECT_EQ(field->text(), QStringLiteral("4.00"));
    EXPECT_TRUE(num.hasNumber());
    EXPECT_EQ(testing_support::messages().records().size(), 1u);
}

// Blanks around the number and a point with no digits after it are accepted without a message, and
// the number is padded to one decimal.
TEST_F(NumericFieldWindow, NumEditAcceptsSurroundingBlanksAndATrailingPoint)
{
    CNumEdit num;
    ASSERT_TRUE(num.attach(field));
    num.SetWertFokus(0, 1, 1);
    field->setText(QStringLiteral(" 12. "));
    leaveField();
    EXPECT_EQ(field->text(), QStringLiteral("12.0"));
    EXPECT_TRUE(testing_support::messages().records().empty());
}

// A Polish default locale writes a decimal comma, yet formatFixed still writes a point and no
// grouping. -0.004 keeps its sign as "-0.00", and 2.5 with no decimals gives "2". The previous
// default locale is restored for later tests.
TEST(NumericField, FixedFormatKeepsThePointWhateverTheUserLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(ui::formatFixed(1234.5, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(ui::formatFixed(-0.004, 2), QStringLiteral("-0.00"));
    EXPECT_EQ(ui::formatFixed(2.5, 0), QStringLiteral("2"));
    QLocale::setDefault(before);
}

// CFloatEdit cuts instead of refusing: an extra decimal drops a digit so the count stays, and
// letters pass unfiltered, unlike CNumEdit. Each row lists the caret expected after the key.
TEST_F(NumericFieldWindow, FloatEditCutsTheDecimalPartAndTakesCommaAsPoint)
{
    struct Row
    {
        const char* name;
        const char* text;
        int caret;
        std::uint16_t decimals;
        char typed;
        const char* expected;
        int caretAfter;
    };
    const Row rows[] = {
        {"digit behind the point of a full decimal part pushes the last out", "3.14", 2, 2, '9', "3.91", 4},
        {"digit at the end of a full decimal part is cut", "3.14", 4, 2, '9', "3.14", 4},
        {"comma becomes a point", "3", 1, 2, ',', "3.", 2},
        {"point with no decimals is dropped", "3", 1, 0, '.', "3", 1},
        {"comma with no decimals is dropped", "3", 1, 0, ',', "3", 1},
        {"second mark is dropped", "3.1", 3, 2, ',', "3.1", 3},
        {"letters are not filtered", "3", 1, 2, 'x', "3x", 2},
        {"the first of one decimal", "0.", 2, 1, '5', "0.5", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CFloatEdit edit;
        ASSERT_TRUE(edit.attach(window.get(), 1000));
        edit.SetNachkommastellen(row.decimals);
        // The focus is set before putText, so the row's text and caret are what the key meets.
        focusField();
        putText(QString::fromLatin1(row.text), row.caret);
        QTest::keyClick(field, row.typed);
        EXPECT_EQ(field->text(), QString::fromLatin1(row.expected));
        EXPECT_EQ(field->cursorPosition(), row.caretAfter);
    }
}

// An edit destroyed before its control (a page's edit going with its window
// while the control lives on) still sends events on its way out: the focus it
// gives up, its hiding. Its QLineEdit part is gone by then, so the control
// must leave them alone: no read of its text, no message, no access through
// the dying object.
TEST_F(NumericFieldWindow, AnEditDestroyedBeforeItsControlIsLeftAlone)
{
    // Both a text that is not a number and a valid number must pass silently when their edit is
    // deleted while it holds the focus.
    for (const char* text : {"abc", "12.5"}) {
        SCOPED_TRACE(text);
        testing_support::messages().reset();
        auto* edit = new QLineEdit(window.get());
        window->layout()->addWidget(edit);
        edit->show();
        CNumEdit num;
        ASSERT_TRUE(num.attach(edit));
        num.SetWertFokus(7.5, 2, 1);
        edit->setText(QString::fromLatin1(text));
        ASSERT_TRUE(edit->hasFocus());
        // Deleting the focused edit sends its focus-out and hide while the edit is being
        // destroyed. The control must stay quiet through both.
        delete edit;
        EXPECT_TRUE(testing_support::messages().records().empty());
        // The control notices the destruction and drops its edit.
        EXPECT_EQ(num.edit(), nullptr);
        // Unbound now, the control keeps its last value.
        EXPECT_DOUBLE_EQ(num.GetWert(), 7.5);
    }
}

TEST(NumericField, AttachingNeedsAnEdit)
{
    CNumEdit num;
    // Attaching to a null window or a null edit returns false instead of throwing.
    EXPECT_FALSE(num.attach(nullptr, 1000));
    EXPECT_FALSE(num.attach(nullptr));
    // Unbound, the control still answers with its value.
    num.SetWert(3);
    EXPECT_DOUBLE_EQ(num.GetWert(), 3.0);
    // Unbound, the value is still formatted with the default two decimals.
    EXPECT_EQ(num.GetWertText(), QStringLiteral("3.00"));
}

} // namespace

namespace {

// A dialog template as the language library holds one: two edits by id.
const char* const kZweiFelder = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Dlg</class>
 <widget class="QDialog" name="Dlg">
  <layout class="QVBoxLayout" name="layout">
   <item><widget class="QLineEdit" name="id1000"/></item>
   <item><widget class="QLineEdit" name="id1001"/></item>
  </layout>
 </widget>
</ui>
)";

// Loads the template from memory with QUiLoader. Id 1000 resolves to the widget named "id1000",
// both for attach and for findControl.
TEST(NumericField, OnATemplatesEditTabbingAwayShowsTheFixedFormat)
{
    QByteArray ui(kZweiFelder);
    QBuffer buffer(&ui);
    buffer.open(QIODevice::ReadOnly);
    QUiLoader loader;
    std::unique_ptr<QWidget> dialog(loader.load(&buffer));
    ASSERT_NE(dialog, nullptr) << loader.errorString().toStdString();
    CNumEdit speicher;
    CFloatEdit volumen;
    ASSERT_TRUE(speicher.attach(dialog.get(), 1000));
    ASSERT_TRUE(volumen.attach(dialog.get(), 1001));
    volumen.SetNachkommastellen(1);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));

    // One decimal and no minus. At Home, "-7" types a refused minus and then 7, giving "745.0".
    // After End and Backspace the text is "745.", and of "2,5x" only the 2 gets in.
    speicher.SetWertFokus(45, 1, 0);
    auto* feld = ui::findControl<QLineEdit>(dialog.get(), 1000);
    EXPECT_EQ(feld->text(), QStringLiteral("45.0"));
    QTest::keyClick(feld, Qt::Key_Home);
    QTest::keyClicks(feld, QStringLiteral("-7"));
    EXPECT_EQ(feld->text(), QStringLiteral("745.0")) << "no minus without the flag";
    QTest::keyClick(feld, Qt::Key_End);
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClicks(feld, QStringLiteral("2,5x"));
    EXPECT_EQ(feld->text(), QStringLiteral("745.2")) << "second decimal, second mark and letter refused";
    QTest::keyClick(feld, Qt::Key_Tab);
    auto* zweites = ui::findControl<QLineEdit>(dialog.get(), 1001);
    ASSERT_TRUE(zweites->hasFocus());
    EXPECT_EQ(feld->text(), QStringLiteral("745.2"));
    EXPECT_DOUBLE_EQ(speicher.GetWert(), 745.2);

    // In the CFloatEdit, the typed comma becomes a point and the digits beyond one decimal are
    // cut, so "12,345" becomes "12.3".
    zweites->clear();
    QTest::keyClicks(zweites, QStringLiteral("12,345"));
    EXPECT_EQ(zweites->text(), QStringLiteral("12.3"));
    QTest::keyClick(zweites, Qt::Key_Tab);
    EXPECT_TRUE(feld->hasFocus());
    // Tabbing back to the first edit shows its last value with one decimal.
    EXPECT_EQ(feld->text(), QStringLiteral("745.2")) << "the focus shows the last value's text";
}

} // namespace

} // namespace
} // namespace numeric_edit_test
