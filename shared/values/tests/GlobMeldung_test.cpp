// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/message_service.h"
#include "platform/os/testing/fake_window.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "platform/os/window.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/testing/values_fixture.h"

#include <array>
#include <functional>

namespace GlobMeldung_test {

namespace {

namespace msg = platform::msg;

// Every test runs with the shipped Polish table loaded by ShippedTextTable. last() reads the
// newest record of the scripted message service, so it may only be called after a message was
// shown.
class GlobMeldungTest : public ShippedTextTable
{
protected:
    const testing_support::ScriptedMessageService::Record& last() { return messages().records().back(); }
};

TEST_F(GlobMeldungTest, ErrorReports)
{
    // Stores an empty text under 9100, so the rows can reach the fallbacks for an entry that
    // exists but is empty. 9101 stays absent and yields getLangText's placeholder.
    CResManager::setEntry(9100, CKVXString());
    struct Row
    {
        const char* name;
        unsigned int textId;
        const char16_t* context;
        std::u16string shown;
    };
    // The expected texts append the context on a new line in parentheses. A null or empty context
    // leaves the text alone. Id 0 expects a general error text, or only the context when one is
    // given.
    const Row rows[] = {
        {"text and context", 3162, u"X::Y", u"Nieprawidłowa stała wyboru\n(X::Y)"},
        {"text, no context", 3162, nullptr, u"Nieprawidłowa stała wyboru"},
        {"text, empty context", 3105, u"", u"Brak wymaganych danych lub dane są błędne"},
        {"id 0 without context", 0, u"", u"Wystąpił nieoczekiwany błąd programu."},
        {"id 0 with context", 0, u"CA::B", u"CA::B"},
        {"missing id shows the placeholder", 9101, u"C", u"Msg: 9101\n(C)"},
        {"empty text falls back", 9100, u"C", u"unbek. FehlerTextID: 9100\n(C)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The scripted service is given its answer before each message is shown.
        messages().answer(msg::AnswerOk);
        FehlerMeldung(row.textId, row.context);
        EXPECT_EQ(last().text, row.shown);
        EXPECT_EQ(last().caption, u"Muldrex");
        EXPECT_EQ(last().textId, row.textId);
        // With no parent, the expected style is the flags given plus system-modal and topmost.
        EXPECT_EQ(last().style, 48u | msg::SystemModal | msg::Topmost);
        EXPECT_FALSE(last().hasParent);
    }

    messages().answer(msg::AnswerOk);
    // The second id's text goes in parentheses. Its empty entry gives its own fallback, and id 0
    // adds nothing.
    FehlerMeldung2(3162, 3105);
    EXPECT_EQ(last().text, u"Nieprawidłowa stała wyboru\n(Brak wymaganych danych lub dane są błędne)");
    messages().answer(msg::AnswerOk);
    FehlerMeldung2(3162, 9100);
    EXPECT_EQ(last().text, u"Nieprawidłowa stała wyboru\n(unbek. FehlerText2ID: 9100)");
    messages().answer(msg::AnswerOk);
    FehlerMeldung2(3162, 0);
    EXPECT_EQ(last().text, u"Nieprawidłowa stała wyboru");

    // The throwing variants must show exactly one message and then throw UserException. The
    // returned record carries the context as location.
    auto r = expectReportedError([] { ThrowFehlerMeldung(3105, u"A::B"); });
    EXPECT_EQ(r.location, u"A::B");
    r = expectReportedError([] { ThrowFehlerMeldung2(3105, 3162); });
    EXPECT_EQ(r.text, u"Brak wymaganych danych lub dane są błędne\n(Nieprawidłowa stała wyboru)");
}

TEST_F(GlobMeldungTest, MessageBoxes)
{
    CResManager::setEntry(9100, CKVXString());
    testing_support::FakeWindow parent;

    // The value ZeigeMeldung returns is the answer the service was given, here AnswerNo.
    messages().answer(msg::AnswerNo);
    EXPECT_EQ(ZeigeMeldung(CKVXString(u"Text"), CKVXString(u"Cap"), msg::ButtonsYesNo, &parent),
              msg::AnswerNo);
    EXPECT_EQ(last().style, msg::ButtonsYesNo) << "with a parent the style reaches the box unchanged";
    EXPECT_TRUE(last().hasParent);

    struct Row
    {
        const char* name;
        std::function<int()> call;
        std::u16string text;
        std::u16string caption;
        unsigned int textId;
    };
    // The recorded textId is the id of the text. For a ready-made text it is 0 even when the
    // caption came from an id. An empty text gives different fallbacks depending on whether the
    // caption was an id or ready-made.
    const Row rows[] = {
        {"ids", [] { return ZeigeMeldung(3162u, 4221u, 0, nullptr); }, u"Nieprawidłowa stała wyboru",
         u"Muldrex", 3162},
        {"missing id is the placeholder", [] { return ZeigeMeldung(12345u, 4221u, 0, nullptr); },
         u"Msg: 12345", u"Muldrex", 12345},
        {"empty text, caption id", [] { return ZeigeMeldung(9100u, 4221u, 0, nullptr); }, u"MsgTextID: 9100",
         u"Muldrex", 9100},
        {"empty text, ready caption", [] { return ZeigeMeldung(9100u, CKVXString(u"C"), 0, nullptr); },
         u"unbek. MsgTextID: 9100", u"C", 9100},
        {"empty caption", [] { return ZeigeMeldung(CKVXString(u"T"), 9100u, 0, nullptr); }, u"T",
         u"MsgCaptionID: 9100", 0},
        {"escapes expanded", [] { return ZeigeMeldung(3297u, 4221u, 0, nullptr); },
         u"Projektu '%s'\r\nnie można zainicjować!", u"Muldrex", 3297},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages().answer(msg::AnswerOk);
        EXPECT_EQ(row.call(), msg::AnswerOk);
        EXPECT_EQ(last().text, row.text);
        EXPECT_EQ(last().caption, row.caption);
        EXPECT_EQ(last().textId, row.textId);
        EXPECT_EQ(last().style, msg::SystemModal | msg::Topmost) << "no parent: system-modal and topmost";
    }
}

TEST(VersionString, Table)
{
    // The rows fit reading n as n/10000, (n/1000)%10, (n/10)%100 and n%10. For example, 31234
    // gives 3, 1, 23, 4, and 29099 gives 2, 9, 9, 9.
    const std::pair<unsigned long, const char16_t*> rows[] = {
        {0, u"0.0.0.0"}, {30000, u"3.0.0.0"}, {31234, u"3.1.23.4"}, {30020, u"3.0.2.0"}, {29099, u"2.9.9.9"},
    };
    for (const auto& [number, text] : rows)
        EXPECT_EQ(getVersionString(number).m_str, text) << number;
}

TEST_F(GlobMeldungTest, FileVersions)
{
    // Prefilled with 9, so a reader that left the four parts untouched would fail the checks for
    // zeros below.
    std::uint16_t v[4] = {9, 9, 9, 9};
    LeseDateiVersion(
        CKVXString(std::u16string_view((platform::programFolder() / "muldrexrespol.so").u16string())), v[0],
        v[1], v[2], v[3]);
    EXPECT_EQ((std::array<std::uint16_t, 4>{v[0], v[1], v[2], v[3]}),
              (std::array<std::uint16_t, 4>{3, 0, 2, 0}));

    testing_support::TempDir dir;
    const auto plain = dir.write("plain.bin", "no version here");
    // A file without a version and a missing file both set all four parts to 0 and show no
    // message.
    for (const auto& file : {plain, dir.path() / "missing.so"}) {
        LeseDateiVersion(CKVXString(std::u16string_view(file.u16string())), v[0], v[1], v[2], v[3]);
        EXPECT_EQ(v[0] + v[1] + v[2] + v[3], 0);
    }
    EXPECT_TRUE(messages().records().empty()) << "a file without a version shows nothing";

    messages().answer(msg::AnswerOk);
    // An empty name shows one general error message and also sets the parts to 0.
    LeseDateiVersion(CKVXString(), v[0], v[1], v[2], v[3]);
    EXPECT_EQ(last().text, u"Wystąpił nieoczekiwany błąd programu.");
    EXPECT_EQ(v[0] + v[1] + v[2] + v[3], 0);
}

TEST_F(GlobMeldungTest, ALibraryNameIsShownWithABlankForItsJoint)
{
    const struct
    {
        const char* name;
        const char16_t* stored;
        const char16_t* shown;
    } rows[] = {
        {"joined with an underscore", u"Glikol etylenowy_(bib)", u"Glikol etylenowy (bib)"},
        {"the marker in capitals", u"Sonde 50 W/m_(BIB)", u"Sonde 50 W/m (BIB)"},
        {"only the joint, not the name's own underscores", u"demo_heat_pump_(bib)", u"demo_heat_pump (bib)"},
        {"joined with a blank already", u"Warszawa (PL) (bib)", u"Warszawa (PL) (bib)"},
        {"a text after the marker stays", u"SW 5_(bib)_VDI4650", u"SW 5 (bib)_VDI4650"},
        {"an underscore without the marker", u"Moj_grunt_(1)", u"Moj_grunt_(1)"},
        {"the marker alone", u"(bib)", u"(bib)"},
        {"a user's name", u"Grunt gliniasty", u"Grunt gliniasty"},
        {"empty", u"", u""},
    };
    // Only an underscore directly before the "(bib)" marker becomes a blank. The marker is matched
    // without regard to case, and the name's other underscores and any text after the marker stay.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BiboAnzeigeName(CKVXString(row.stored)).m_str, row.shown);
    }
}

TEST_F(GlobMeldungTest, NamesAndDigits)
{
    // The marker counts anywhere in the name, in any case, but only with its parentheses.
    EXPECT_TRUE(HatBiboKennung(CKVXString(u"Sonde 50 W/m_(BIB)")));
    EXPECT_TRUE(HatBiboKennung(CKVXString(u"(bib) first")));
    EXPECT_FALSE(HatBiboKennung(CKVXString(u"Sonde 50 W/m")));
    EXPECT_FALSE(HatBiboKennung(CKVXString(u"bib")));

    // The value of the first digit, or -1 when the text has none.
    EXPECT_EQ(ErsteZiffer(CKVXString(u"abc")), -1);
    EXPECT_EQ(ErsteZiffer(CKVXString(u"a7b3")), 7);
    EXPECT_EQ(ErsteZiffer(CKVXString(u"0")), 0);

    // The postcode is the first run of digits, an inner hyphen included as in "30-001". It is
    // found after a blank, an underscore or letters.
    const std::pair<const char16_t*, const char16_t*> postcodes[] = {
        {u"12345 Nord", u"12345"},
        {u"12345_Nord", u"12345"},
        {u"Potsdam 14467 (D)", u"14467"},
        {u"Kraków 30-001", u"30-001"},
        {u"Nr7", u"7"},
    };
    for (const auto& [place, code] : postcodes) {
        CKVXString out(u"old");
        EXPECT_TRUE(TrennePLZ(CKVXString(place), out)) << platform::toUtf8(place);
        EXPECT_EQ(out.m_str, code);
    }
    // On failure the output is emptied, not left with its old text.
    CKVXString out(u"old");
    EXPECT_FALSE(TrennePLZ(CKVXString(u"Berlin"), out));
    EXPECT_TRUE(out.m_str.empty());

    testing_support::TempDir dir;
    EXPECT_TRUE(IstDateiVorhanden(CKVXString(std::u16string_view(dir.write("x", "1").u16string()))));
    EXPECT_FALSE(IstDateiVorhanden(CKVXString(std::u16string_view((dir.path() / "y").u16string()))));
    // An empty name counts as no file.
    EXPECT_FALSE(IstDateiVorhanden(CKVXString()));
}

} // namespace

} // namespace GlobMeldung_test
