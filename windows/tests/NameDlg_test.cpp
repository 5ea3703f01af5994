// SPDX-License-Identifier: GPL-3.0-or-later
// The name dialog: the name stays free of the characters a name in the data
// files cannot hold, OK only for a name; as the message service's name prompt
// it takes the request's prompt, kind and length, and the program's dialog
// refuses names that a file, a key or the plug-in protocol cannot carry.
#include "ui/modal.h"
#include "windows/NameDlg.h"

#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui_ids/vorlage_134.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace NameDlg_test {

namespace {

// Sends one key press per character, with key code 0 and the character as the event text. The edit
// takes it as typing, not as a paste through insert.
void typeChars(QLineEdit* edit, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

// caret -1 in an expected row means the caret position is not checked.
struct Seen
{
    QString text;
    int caret = -1;
    bool okEnabled = false;
};

TEST(CNameDlg, KeepsTheNameFreeOfBlanksInFrontSemicolonsAndBackslashes)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        QString typed;
        QString pasted;
        // A lone blank leaves the name empty with OK off. Leading blanks are dropped, so "  ab"
        // gives "ab" with the caret at 2. A semicolon or backslash becomes "_" in place. Pasted
        // text is replaced the same way, but its caret is not checked, and a blank inside a name
        // stays.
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
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Built with the prompt only, as the one-argument form used in this test.
        CNameDlg dialog(CKVXString(u"Nazwa projektu:"));
        Seen seen;
        bool okAtStart = true;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            auto* edit = ui::findControl<QLineEdit>(&d, vorlage134::Name);
            auto* ok = ui::findControl<QPushButton>(&d, 1);
            okAtStart = ok->isEnabled();
            typeChars(edit, row.typed);
            // Only rows with pasted text call insert, so the typed rows see typing alone.
            if (!row.pasted.isEmpty())
                edit->insert(row.pasted);
            seen = {edit->text(), edit->cursorPosition(), ok->isEnabled()};
            ui::findControl<QPushButton>(&d, 2)->click();
        });
        EXPECT_EQ(dialog.exec(), ui::kEndCancel);
        EXPECT_FALSE(okAtStart);
        EXPECT_EQ(seen.text, row.expected.text);
        if (row.expected.caret >= 0) {
            EXPECT_EQ(seen.caret, row.expected.caret);
        }
        EXPECT_EQ(seen.okEnabled, row.expected.okEnabled);
    }
}

TEST(CNameDlg, ShowsThePromptTakesAtMostFortyCharactersAndHandsTheNameBack)
{
    const testing_support::ShippedTexts texts;
    CNameDlg dialog(CKVXString(u"Nazwa projektu:"));
    QString prompt;
    QString shown;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        // In this one-argument form, the prompt appears in the Regel control.
        prompt = ui::widgetText(ui::findControl(&d, vorlage134::Regel));
        auto* edit = ui::findControl<QLineEdit>(&d, vorlage134::Name);
        // Forty-one characters are typed, and the forty-first is refused.
        typeChars(edit, QString(41, QLatin1Char('x')));
        shown = edit->text();
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_EQ(prompt, QStringLiteral("Nazwa projektu:"));
    EXPECT_EQ(shown.size(), 40);
    // After OK, m_strName holds the accepted name.
    EXPECT_EQ(dialog.m_strName.m_str, std::u16string(40, u'x'));
}

TEST(CNameDlg, AsTheNamePromptItTakesTheRequestsPromptAndLength)
{
    const testing_support::ShippedTexts texts;
    // Semicolons are replaced even in inserted text. Cancel gives no answer. maxLength 8 cuts
    // "abcdefghij" to "abcdefgh".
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
            // The program's dialog shows the prompt above the name.
            prompt = ui::widgetText(ui::findControl(&d, vorlage134::Prompt));
            ui::findControl<QLineEdit>(&d, vorlage134::Name)->insert(row.typed);
            ui::findControl<QPushButton>(&d, row.button)->click();
        });
        // The request's kind is left at its default.
        platform::NamePrompt request;
        request.prompt = u"Nowy projekt:";
        request.maxLength = row.maxLength;
        EXPECT_EQ(FrageNeuenNamen(request), row.answer);
        EXPECT_EQ(prompt, QStringLiteral("Nowy projekt:"));
    }
}

// Builds the expected message from the shipped table: the text alone, or text id formatted with
// arg. The tests therefore do not depend on the table's wording.
std::u16string meldung(unsigned int id, std::u16string_view arg = {})
{
    CKVXString text;
    if (arg.empty())
        text = CKVXString(id, nullptr);
    else
        text.Format(id, CKVXString(arg));
    return text.m_str;
}

// Text 7816 formatted with the offending character's numeric code, such as 9 for a tab or 0xD83D
// for an unpaired surrogate.
std::u16string steuerzeichen(unsigned int code)
{
    CKVXString text;
    text.Format(7816u, code);
    return text.m_str;
}

// With a kind, the dialog replaces a different set of characters as they are typed. "=" and ":"
// are replaced for kind 3, and "/" is replaced for kind 3 but kept for kind 1. Leading blanks are
// kept here, unlike in the prompt-only form.
TEST(CNameDlg, TheProgramsDialogReplacesItsForbiddenCharactersAsTheyAreTyped)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        unsigned int art;
        QString typed;
        Seen expected;
    } rows[] = {
        {"equals and colon", 3, QStringLiteral("a=b:c"), {QStringLiteral("a_b_c"), 5, true}},
        {"a slash in a tariff name", 3, QStringLiteral("10/12"), {QStringLiteral("10_12"), 5, true}},
        {"a slash in a heat-pump name stays", 1, QStringLiteral("10/12"), {QStringLiteral("10/12"), 5, true}},
        {"a backslash", 7, QStringLiteral("x\\y"), {QStringLiteral("x_y"), 3, true}},
        {"blanks are the caller's", 7, QStringLiteral(" a b"), {QStringLiteral(" a b"), 4, true}},
        {"nothing typed", 7, QString(), {QString(), 0, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CNameDlg dialog(CKVXString(u"Podaj nazwę (Taryfa):"), row.art);
        Seen seen;
        bool okAtStart = true;
        QString title;
        QString rule;
        QString prompt;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            auto* edit = ui::findControl<QLineEdit>(&d, vorlage134::Name);
            okAtStart = ui::findControl<QPushButton>(&d, 1)->isEnabled();
            title = d.windowTitle();
            rule = ui::widgetText(ui::findControl(&d, vorlage134::Regel));
            prompt = ui::widgetText(ui::findControl(&d, vorlage134::Prompt));
            typeChars(edit, row.typed);
            seen = {edit->text(), edit->cursorPosition(), ui::findControl<QPushButton>(&d, 1)->isEnabled()};
            ui::findControl<QPushButton>(&d, 2)->click();
        });
        EXPECT_EQ(dialog.exec(), ui::kEndCancel);
        EXPECT_FALSE(okAtStart);
        EXPECT_EQ(seen.text, row.expected.text);
        EXPECT_EQ(seen.caret, row.expected.caret);
        EXPECT_EQ(seen.okEnabled, row.expected.okEnabled);
        // The two-argument form takes its title (4722) and rule (4723) from the table and puts the
        // caller's text into Prompt.
        EXPECT_EQ(title.toStdU16String(), meldung(4722));
        EXPECT_EQ(rule.toStdU16String(), meldung(4723));
        EXPECT_EQ(prompt, QStringLiteral("Podaj nazwę (Taryfa):"));
    }
}

TEST(CNameDlg, TheProgramsDialogTakesFiftyCharacters)
{
    const testing_support::ShippedTexts texts;
    // Kind 0 allows fifty characters, ten more than the prompt-only form.
    CNameDlg dialog(CKVXString(u"Podaj nazwę (Dom):"), 0u);
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        typeChars(ui::findControl<QLineEdit>(&d, vorlage134::Name), QString(51, QLatin1Char('x')));
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_EQ(dialog.m_strName.m_str, std::u16string(50, u'x'));
}

// NamensFehler returns nothing for an acceptable name, else the message naming the first cause.
// "a§#" reports "§" only, and of two high surrogates the unpaired first is reported, while a whole
// pair passes.
TEST(CNameDlg, NamesThatAFileAKeyOrThePluginProtocolCannotCarryAreRefusedNamingTheCause)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        std::u16string name16;
        std::optional<std::u16string> fehler;
    } rows[] = {
        {"plain name", u"Dom Kowalski 2", std::nullopt},
        {"dot inside", u"Dom 2.5", std::nullopt},
        {"two dots", u"a..b", meldung(7815, u"..")},
        {"star", u"a*b", meldung(7815, u"*")},
        {"question mark", u"a?", meldung(7815, u"?")},
        {"bar", u"a|b", meldung(7815, u"|")},
        {"field separator", u"a§#§b", meldung(7815, u"§#§")},
        {"ends in a part of the separator", u"a§#", meldung(7815, u"§")},
        {"tab", u"a\tb", steuerzeichen(9)},
        {"line feed", u"a\nb", steuerzeichen(10)},
        {"zero", std::u16string(u"a\0b", 3), steuerzeichen(0)},
        {"delete", u"a\u007Fb", steuerzeichen(0x7F)},
        {"next line", u"a\u0085b", steuerzeichen(0x85)},
        {"another C1 control", u"a\u009Bb", steuerzeichen(0x9B)},
        {"line separator", u"a\u2028b", steuerzeichen(0x2028)},
        {"paragraph separator", u"a\u2029b", steuerzeichen(0x2029)},
        {"high surrogate alone", std::u16string{u'a', char16_t(0xD83D), u'b'}, steuerzeichen(0xD83D)},
        {"high surrogate at the end", std::u16string{u'a', char16_t(0xD83D)}, steuerzeichen(0xD83D)},
        {"low surrogate alone", std::u16string{u'a', char16_t(0xDE00), u'b'}, steuerzeichen(0xDE00)},
        {"two high surrogates", std::u16string{u'a', char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
         steuerzeichen(0xD83D)},
        {"a whole surrogate pair", u"Dom \U0001F3E0", std::nullopt},
        {"letters beyond Latin-1", u"Łódź – dom", std::nullopt},
        {"leading blank", u" a", meldung(7817)},
        {"trailing blank", u"a ", meldung(7817)},
        {"leading dot", u".a", meldung(7818)},
        {"trailing dot", u"a.", meldung(7818)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<std::u16string> fehler;
        // The message is copied into an optional of plain text so that a row can expect nothing or
        // an exact string.
        if (const auto f = NamensFehler(row.name16))
            fehler = f->m_str;
        EXPECT_EQ(fehler, row.fehler);
    }
}

TEST(CNameDlg, NamesTheDataFileUsesForItsOwnSectionsAndKeysAreRefused)
{
    const testing_support::ShippedTexts texts;
    // The message names the reserved word as it was written, in the name's own letter case.
    const auto reserviert = [](std::u16string_view name) { return meldung(7891, name); };
    const struct
    {
        const char* name;
        std::u16string name16;
        std::optional<std::u16string> fehler;
    } rows[] = {
        {"the projects' list", u"Projekte", reserviert(u"Projekte")},
        {"the houses' list in capitals", u"HÄUSER", reserviert(u"HÄUSER")},
        {"the tariffs' list in small letters", u"tarife", reserviert(u"tarife")},
        {"the heat sources' list", u"WQuellen", reserviert(u"WQuellen")},
        {"the countries' list", u"Laender", reserviert(u"Laender")},
        {"the photovoltaic modules' list", u"KollektorenPv", reserviert(u"KollektorenPv")},
        {"the climate data", u"Klimadaten", reserviert(u"Klimadaten")},
        {"the cooling data", u"kuehldaten", reserviert(u"kuehldaten")},
        {"the company data", u"Allgemein", reserviert(u"Allgemein")},
        {"the options", u"OPTIONEN", reserviert(u"OPTIONEN")},
        {"the library's version", u"BiboInfo", reserviert(u"BiboInfo")},
        {"the heat-pump manager", u"WPManager", reserviert(u"WPManager")},
        {"a list's entry key", u"Projekt", reserviert(u"Projekt")},
        {"a use key", u"Klimaort", reserviert(u"Klimaort")},
        {"a place's field key", u"bort", reserviert(u"bort")},
        {"a reference key", u"Wetterort", reserviert(u"Wetterort")},
        {"a key of a record", u"Boden1", reserviert(u"Boden1")},
        {"a key of the company data", u"BenStrasse", reserviert(u"BenStrasse")},
        // Only the letters the store itself folds count as the same: it
        // folds A to Z and Ä, Ö, Ü, nothing else.
        {"a name that only starts like a list", u"Projekte 2", std::nullopt},
        {"a list name inside a name", u"Moje Häuser", std::nullopt},
        {"a Polish name", u"Dom jednorodzinny", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<std::u16string> fehler;
        if (const auto f = NamensFehler(row.name16))
            fehler = f->m_str;
        EXPECT_EQ(fehler, row.fehler);
    }
}

// Every kind of component is asked its name on this dialog: none of them
// takes a name of the file's own or one holding the library marker. OK says
// why and the dialog stays open for another name, which it then takes.
TEST(CNameDlg, EveryKindOfComponentIsRefusedANameOfTheDataFileOrWithTheLibraryMarker)
{
    // Every listed kind gets both refusals. The first OK shows one message and keeps the dialog
    // open, and a plain second name is then taken.
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        QString typed;
        std::u16string told;
    } rows[] = {
        {"a name of the data file", QStringLiteral("Häuser"), meldung(7891, u"Häuser")},
        {"the library marker", QStringLiteral("Zgierz 95-100 (BIB)"), meldung(7815, u"(BIB)")},
    };
    for (const auto& row : rows) {
        // Kinds 0 to 11 and 16.
        for (const unsigned int art : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 16u}) {
            SCOPED_TRACE(testing::Message() << row.name << ", kind " << art);
            testing_support::messages().reset();
            // One OK is queued for the one message. The size check below then shows that the
            // second name raised none.
            testing_support::messages().answer(platform::msg::AnswerOk);
            bool openAfterFirstOk = false;
            const ui::ScopedModalDriver driver([&](QDialog& d) {
                auto* edit = ui::findControl<QLineEdit>(&d, vorlage134::Name);
                typeChars(edit, row.typed);
                ui::findControl<QPushButton>(&d, 1)->click();
                openAfterFirstOk = d.isVisible();
                // setText replaces the whole refused name rather than appending to it.
                edit->setText(QStringLiteral("Zgierz 95-100"));
                ui::findControl<QPushButton>(&d, 1)->click();
            });
            platform::NamePrompt request;
            request.prompt = u"Nazwa:";
            request.kind = art;
            request.maxLength = 50;
            EXPECT_EQ(FrageNeuenNamen(request), std::optional<std::u16string>(u"Zgierz 95-100"));
            EXPECT_TRUE(openAfterFirstOk);
            ASSERT_EQ(testing_support::messages().records().size(), 1u);
            EXPECT_EQ(testing_support::messages().records()[0].text, row.told);
        }
    }
}

// The library marker anywhere in a name, in any letter case: the message
// names it as the name holds it.
TEST(CNameDlg, ANameHoldingTheLibraryMarkerIsRefusedNamingTheMarker)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        std::u16string name16;
        std::optional<std::u16string> fehler;
    } rows[] = {
        {"at the end of a place's name", u"Zgierz 95-100 (bib)", meldung(7815, u"(bib)")},
        {"in capitals at the start", u"(BIB) x", meldung(7815, u"(BIB)")},
        {"the marker alone", u"(bib)", meldung(7815, u"(bib)")},
        {"in mixed case inside", u"Dom (Bib) 2", meldung(7815, u"(Bib)")},
        {"joined as the library joins it", u"G11_(bib)", meldung(7815, u"(bib)")},
        {"the word without its parentheses", u"Biblioteka bib", std::nullopt},
        {"parentheses around other letters", u"Dom (bis)", std::nullopt},
    };
    // The marker counts only inside parentheses, in any case, and the message quotes it as the
    // name holds it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<std::u16string> fehler;
        if (const auto f = NamensFehler(row.name16))
            fehler = f->m_str;
        EXPECT_EQ(fehler, row.fehler);
    }
}

// A name that reaches the program past the dialog (another prompt answered
// it) is refused as well, before the caller gets it.
TEST(FrageKomponentenNamen, ANameWithTheLibraryMarkerIsRefusedWhereverItCameFrom)
{
    // The name comes from a scripted answer to another prompt, not from typing in this dialog.
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        std::u16string answer;
        std::optional<CKVXString> result;
        std::vector<std::u16string> shown;
    } rows[] = {
        {"a climate place with the marker", u"Zgierz 95-100 (bib)", std::nullopt, {meldung(7815, u"(bib)")}},
        {"the marker alone", u"(bib)", std::nullopt, {meldung(7815, u"(bib)")}},
        {"a name without it", u"Zgierz 95-100", CKVXString(u"Zgierz 95-100"), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::messages().reset();
        testing_support::messages().answerName(row.answer);
        // An OK is queued only where a message is expected. hasUnusedAnswers then shows that
        // exactly the queued answers were used.
        if (!row.shown.empty())
            testing_support::messages().answer(platform::msg::AnswerOk);
        // 5u and 3144u are passed as they stand, and the returned name is compared with the row.
        const std::optional<CKVXString> name = FrageKomponentenNamen(5u, 3144u, nullptr);
        EXPECT_EQ(name.has_value(), row.result.has_value());
        if (name && row.result) {
            EXPECT_EQ(name->m_str, row.result->m_str);
        }
        std::vector<std::u16string> shown;
        for (const auto& record : testing_support::messages().records())
            shown.push_back(record.text);
        EXPECT_EQ(shown, row.shown);
        EXPECT_FALSE(testing_support::messages().hasUnusedAnswers());
    }
}

TEST(CNameDlg, OKRefusesAForbiddenNameWithItsMessageAndKeepsTheDialogOpen)
{
    const testing_support::ShippedTexts texts;
    testing_support::messages().reset();
    testing_support::messages().answer(platform::msg::AnswerOk);
    CNameDlg dialog(CKVXString(u"Podaj nazwę (Dom):"), 0u);
    bool openAfterFirstOk = false;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        auto* edit = ui::findControl<QLineEdit>(&d, vorlage134::Name);
        // "Dom*" is inserted at once, as one paste rather than typed key by key.
        edit->insert(QStringLiteral("Dom*"));
        ui::findControl<QPushButton>(&d, 1)->click();
        openAfterFirstOk = d.isVisible();
        edit->setText(QStringLiteral("Dom"));
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_TRUE(openAfterFirstOk);
    ASSERT_EQ(testing_support::messages().records().size(), 1u);
    // The one message names the "*" that caused the refusal, and the second OK with "Dom" closes
    // the dialog with kEndOk.
    EXPECT_EQ(testing_support::messages().records()[0].text, meldung(7815, u"*"));
    EXPECT_EQ(dialog.m_strName.m_str, u"Dom");
}

} // namespace

} // namespace NameDlg_test
