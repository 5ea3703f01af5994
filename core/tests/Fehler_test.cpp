// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Fehler.h"
#include "core/KernHooks.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/fake_window.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "platform/os/window.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace Fehler_test {

namespace {

using testing_support::messages;
namespace msg = platform::msg;

class FehlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Id 4221 is the caption that every row of RaisedErrors expects when the raising call
        // names no caption of its own.
        CResManager::setEntry(4221, CKVXString(u"Muldrex"));
        CResManager::setEntry(3105, CKVXString(u"Brak wymaganych danych lub dane są błędne"));
        CResManager::setEntry(3092, CKVXString(u"Strona danych nie została zainicjowana"));
        CResManager::setEntry(3148, CKVXString(u"Dane budynku"));
        // This id is present but empty, which differs from 9201, which has no entry at all: an
        // empty text gives "unbek. FehlerTextID: 9200" and keeps the context line, while a missing
        // one gives "Msg: 9201".
        CResManager::setEntry(9200, CKVXString());
        CResManager::setEntry(3226, CKVXString(u"Czy zapisać?"));
    }
    // Freeing the table after each test keeps these entries from leaking into later tests.
    void TearDown() override { CResManager::freeRes(); }
};

TEST_F(FehlerTest, RaisedErrors)
{
    // Each row pairs a raising call with the text, caption and text id that the scripted message
    // service must have recorded for the box shown before the throw.
    struct Row
    {
        const char* name;
        std::function<void()> raise;
        std::u16string text;
        std::u16string caption;
        unsigned int textId;
    };
    // Taken together, the rows show the rules: id 0 shows "Msg: 7567"; a null or empty context
    // adds no parenthesised line; a third argument replaces the caption; and ThrowFehler2 puts the
    // second id's text in the parentheses, adding nothing for id 0.
    const Row rows[] = {
        {"text and context", [] { ThrowFehler(3105, u"CWQuelle2::GetLatentWaerme"); },
         u"Brak wymaganych danych lub dane są błędne\n(CWQuelle2::GetLatentWaerme)", u"Muldrex", 3105},
        {"assertion", [] { ThrowFehler(0, u""); }, u"Msg: 7567", u"Muldrex", 0},
        {"null context", [] { ThrowFehler(0, nullptr); }, u"Msg: 7567", u"Muldrex", 0},
        {"id 0 keeps Exception above the context", [] { ThrowFehler(0, u"CWQuelle2::GetLatentWaerme"); },
         u"Msg: 7567\n(CWQuelle2::GetLatentWaerme)", u"Muldrex", 0},
        {"empty text", [] { ThrowFehler(9200, u"X"); }, u"unbek. FehlerTextID: 9200\n(X)", u"Muldrex", 9200},
        {"missing text shows the placeholder", [] { ThrowFehler(9201, nullptr); }, u"Msg: 9201", u"Muldrex",
         9201},
        {"own caption", [] { ThrowFehler(3105, nullptr, 3148); },
         u"Brak wymaganych danych lub dane są błędne", u"Dane budynku", 3105},
        {"second id as context", [] { ThrowFehler2(3092, 3148); },
         u"Strona danych nie została zainicjowana\n(Dane budynku)", u"Muldrex", 3092},
        {"second id 0", [] { ThrowFehler2(3092, 0); }, u"Strona danych nie została zainicjowana", u"Muldrex",
         3092},
        {"empty second text", [] { ThrowFehler2(3092, 9200); },
         u"Strona danych nie została zainicjowana\n(unbek. FehlerText2ID: 9200)", u"Muldrex", 3092},
        {"ready text", [] { ThrowFehlerText(CKVXString(u"Gotowe"), u"A::B"); }, u"Gotowe\n(A::B)", u"Muldrex",
         0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One scripted OK answer per row lets the box return. The box is recorded before the
        // exception leaves, so records().back() belongs to this row.
        messages().answer(msg::AnswerOk);
        EXPECT_THROW(row.raise(), platform::UserException);
        const auto& r = messages().records().back();
        EXPECT_EQ(r.text, row.text);
        EXPECT_EQ(r.caption, row.caption);
        EXPECT_EQ(r.textId, row.textId);
        // Only the icon bits are compared; buttons and modality are left free.
        EXPECT_EQ(r.style & msg::IconMask, msg::IconExclamation);
    }
    messages().answer(msg::AnswerOk);
    // ZeigeFehler shows the same kind of box but returns instead of throwing.
    EXPECT_NO_THROW(ZeigeFehler(3105, u"A::B"));
}

TEST_F(FehlerTest, MessageBoxesUseTheMainWindow)
{
    messages().answer(msg::AnswerYes);
    EXPECT_EQ(MsgBoxTextID(3226, 4221, msg::ButtonsYesNo | msg::IconQuestion), msg::AnswerYes);
    // No main window is installed yet, so the box has no parent and gets the system-modal bit
    // added.
    EXPECT_FALSE(messages().records().back().hasParent);
    EXPECT_NE(messages().records().back().style & msg::SystemModal, 0u) << "no main window yet: system-modal";

    testing_support::FakeWindow main;
    // The guard installs the fake window for the rest of this scope, and later boxes are parented
    // to it.
    const CSetzeHauptfenster installiert(&main);
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(MsgBoxTextID(3226, 4221, 36), msg::AnswerNo);
    EXPECT_TRUE(messages().records().back().hasParent);
    // With a parent, the style passed in is recorded unchanged, with no modality bit added.
    EXPECT_EQ(messages().records().back().style, 36u);
    EXPECT_EQ(messages().records().back().text, u"Czy zapisać?");

    // Three answers cover the three boxes below. An id with an empty text gives a placeholder that
    // names the id, with a different prefix for a caption and for a text.
    messages().answer(msg::AnswerOk, 3);
    MsgBoxCaptionID(CKVXString(u"t"), 9200, 64);
    EXPECT_EQ(messages().records().back().caption, u"unbek. MsgCaptionID: 9200");
    MsgBoxTextIDCaption(9200, CKVXString(u"C"), 64);
    EXPECT_EQ(messages().records().back().text, u"unbek. MsgTextID: 9200");
    // With ready strings, the second argument becomes the caption.
    MsgBoxText(CKVXString(u"a"), CKVXString(u"b"), 0);
    EXPECT_EQ(messages().records().back().caption, u"b");
}

} // namespace

} // namespace Fehler_test
