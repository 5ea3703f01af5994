// SPDX-License-Identifier: GPL-3.0-or-later
// The name dialog: the name stays free of the characters a name in the data
// files cannot hold, OK only for a name; as the message service's name prompt
// it takes the request's prompt and length.
#include "editors/NameDlg.h"
#include "ui/modal.h"

#include "shared/values/testing/shipped_texts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Sends one KeyPress per character, with key code 0 and the character as the event text, so each
// character passes through the edit's own key handling instead of being set directly. No
// KeyRelease is sent; the tests rely only on the press inserting the text.
void typeChars(QLineEdit* edit, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

// Snapshot of the edit and the OK button, taken inside the modal driver just before the dialog is
// closed.
struct Seen
{
    QString text;
    // -1 marks a row whose caret is not checked, as for the pasted rows.
    int caret = -1;
    bool okEnabled = false;
};

// Each row types or pastes into a new dialog and reads the edit before cancelling. Typed text goes
// through key presses and pasted text through QLineEdit::insert, so both input paths are covered.
// For example, "  ab" loses both leading blanks and leaves "ab" with the caret at 2.
TEST(CNameDlg, KeepsTheNameFreeOfBlanksInFrontSemicolonsAndBackslashes)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        QString typed;
        QString pasted;
        Seen expected;
    } rows[] = {
        {"a blank as first character", QStringLiteral(" "), QString(), {QString(), 0, false}},
        {"blanks in front of a name", QStringLiteral("  ab"), QString(), {QStringLiteral("ab"), 2, true}},
        {"a semicolon typed", QStringLiteral("a;"), QString(), {QStringLiteral("a_"), 2, true}},
        {"typing on after it", QStringLiteral("a;b"), QString(), {QStringLiteral("a_b"), 3, true}},
        {"a backslash typed", QStringLiteral("x\\"), QString(), {QStringLiteral("x_"), 2, true}},
        {"pasted text", QString(), QStringLiteral("a\\b;c"), {QStringLiteral("a_b_c"), -1, true}},
        {"pasted text with many", QString(), QStringLiteral(";;\\\\a"), {QStringLiteral("____a"), -1, true}},
        {"blanks inside stay", QStringLiteral("a b"), QString(), {QStringLiteral("a b"), 3, true}},
    };
    // A new dialog per row, so no text or button state carries from one row into the next.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CNameDlg dialog(CKVXString(u"Nazwa projektu:"));
        Seen seen;
        bool okAtStart = true;
        // The callback gets the running dialog and closes it through button 2. exec() reports that
        // as kEndCancel, so no row's name is accepted.
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            auto* edit = ui::findControl<QLineEdit>(&d, 1053);
            auto* ok = ui::findControl<QPushButton>(&d, 1);
            // Read before any input: with an empty name, OK must start disabled.
            okAtStart = ok->isEnabled();
            typeChars(edit, row.typed);
            if (!row.pasted.isEmpty())
                edit->insert(row.pasted);
            // Taken after all input, so the caret reflects where typing or the insert left it.
            seen = {edit->text(), edit->cursorPosition(), ok->isEnabled()};
            ui::findControl<QPushButton>(&d, 2)->click();
        });
        EXPECT_EQ(dialog.exec(), ui::kEndCancel);
        EXPECT_FALSE(okAtStart);
        EXPECT_EQ(seen.text, row.expected.text);
        // Pasted rows carry caret -1 and skip this check.
        if (row.expected.caret >= 0) {
            EXPECT_EQ(seen.caret, row.expected.caret);
        }
        EXPECT_EQ(seen.okEnabled, row.expected.okEnabled);
    }
}

// Typing 41 characters shows that the edit stops at 40. OK (button 1) then ends the dialog with
// kEndOk and leaves the name in m_strName.
TEST(CNameDlg, ShowsThePromptTakesAtMostFortyCharactersAndHandsTheNameBack)
{
    const testing_support::ShippedTexts texts;
    CNameDlg dialog(CKVXString(u"Nazwa projektu:"));
    QString prompt;
    QString shown;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        prompt = ui::widgetText(ui::findControl(&d, 1651));
        auto* edit = ui::findControl<QLineEdit>(&d, 1053);
        // One character more than the limit; the 41st press must be dropped.
        typeChars(edit, QString(41, QLatin1Char('x')));
        shown = edit->text();
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_EQ(prompt, QStringLiteral("Nazwa projektu:"));
    EXPECT_EQ(shown.size(), 40);
    EXPECT_EQ(dialog.m_strName.m_str, std::u16string(40, u'x'));
}

// FrageNeuenNamen builds its own dialog from the request, so only the driver can reach its
// controls. It returns the cleaned name, or nullopt when button 2 cancels. "Dom;Kowalski" comes
// back as "Dom_Kowalski", and "abcdefghij" with maxLength 8 as "abcdefgh".
TEST(CNameDlg, AsTheNamePromptItTakesTheRequestsPromptAndLength)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        QString typed;
        unsigned int maxLength;
        int button;
        std::optional<std::u16string> answer;
    } rows[] = {
        {"name entered", QStringLiteral("Dom;Kowalski"), 40, 1, u"Dom_Kowalski"},
        {"cancelled", QStringLiteral("Dom"), 40, 2, std::nullopt},
        {"longer than the request allows", QStringLiteral("abcdefghij"), 8, 1, u"abcdefgh"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString prompt;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            prompt = ui::widgetText(ui::findControl(&d, 1651));
            // Inserted rather than typed, so the replacement of semicolons and the length cap also
            // apply to text that arrives in one piece.
            ui::findControl<QLineEdit>(&d, 1053)->insert(row.typed);
            ui::findControl<QPushButton>(&d, row.button)->click();
        });
        platform::NamePrompt request;
        // Deliberately differs from the prompt used in the other tests, so the prompt check proves
        // that the request's prompt is shown.
        request.prompt = u"Nowy projekt:";
        request.maxLength = row.maxLength;
        EXPECT_EQ(FrageNeuenNamen(request), row.answer);
        EXPECT_EQ(prompt, QStringLiteral("Nowy projekt:"));
    }
}

} // namespace
