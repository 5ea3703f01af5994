// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/common/ModulRahmen.h"

#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace ModulRahmen_test {

using platform::AutomationVariant;
using testing_support::messages;

namespace {

// Builds the description of the solar variant: init code 11, a numbered text for each kind of
// error, and the three entry-point names that the boxes cite. brauchtInit and einfacheBox keep
// their defaults, and the first test shows that under those defaults every code is refused until
// initialisation.
CModulBeschreibung Solar()
{
    CModulBeschreibung b;
    b.initCode = 11;
    b.textNullArgument = 3498;
    b.textKeinText = 3499;
    b.textUnbekannterFehler = 4317;
    b.textNichtInitialisiert = 3497;
    b.textUnbekannterCode = 4318;
    b.textParameter = 4319;
    b.dispatcherName = u"DoSolarFunktion";
    b.getterName = u"GetSolarenWert";
    b.setterName = u"SetSolarenWert";
    return b;
}

// Sets the same fields and values as ErdluftBeschreibung, so these tests drive the frame in its
// earth-air setting without the real codes. The null and not-a-text messages are literals here,
// not text numbers.
CModulBeschreibung Erdluft()
{
    CModulBeschreibung b;
    b.initCode = 2;
    b.brauchtInit = false;
    b.einfacheBox = true;
    b.textUnbekannterFehler = 4316;
    b.textUnbekannterCode = 4314;
    b.textParameter = 4315;
    b.dispatcherName = u"DoErdluftFunktion";
    b.textNullArgumentLiteral = u"NULL-Arg in Erdluft-Interface";
    b.textKeinTextLiteral = u"No-BSTR-Arg in Erdluft-Interface";
    return b;
}

// A plug-in with a few codes: 20 echoes field 2, 21 throws an error text,
// 22 raises a module error, 23 throws something foreign.
class TestModul : public CModulApp
{
public:
    explicit TestModul(const CModulBeschreibung& b) : CModulApp(b) {}
    // Counts the calls to NachInit. The initialisation test expects it to stay 0 after refused
    // handles and to rise once for each accepted one, repeats included.
    int nachInit = 0;
    CKVXString gesetzt;

protected:
    // Returning false marks the code as unknown, and the frame answers with the unknown-code text.
    // Codes 21 and 22 write "halb" before they throw, so the tests can see whether partial output
    // survives: the module error keeps it, while a thrown text replaces it.
    bool FuehreAus(unsigned long code, const CKVXString& in, CKVXString& out) override
    {
        switch (code) {
        case 20: {
            CKVXString feld;
            // When field 2 is missing, the read throws the parameter error and AddParam never
            // runs, which leaves the answer empty.
            GetParamString(in, 2, feld);
            AddParam(feld, out);
            return true;
        }
        case 21:
            AddParam(CKVXString(u"halb"), out);
            throw CKVXString(u"Fehlertext");
        case 22:
            AddParam(CKVXString(u"halb"), out);
            // The box for this error shows the text of number 3105, then this context in
            // parentheses, as AnswersAndErrorsOfInitialisedCodes expects.
            ThrowModulFehler(3105, u"TestModul::Code22");
        case 23:
            throw std::runtime_error("fremd");
        default:
            return false;
        }
    }
    void NachInit() override { ++nachInit; }
};

AutomationVariant Text(const char16_t* t)
{
    return AutomationVariant::ofText(t);
}

// ergebnis is the dispatcher's return: 1 on success and 0 on any failure in these tests. out is
// the text left in the out variant.
struct Antwort
{
    int ergebnis;
    std::u16string out;
};

// Wraps the field text in a text variant and starts out as an empty text, as the dispatcher
// requires. Then it calls RufeFunktion and copies out its result and answer.
Antwort Rufe(CModulApp& app, unsigned long code, const CKVXString& in)
{
    const AutomationVariant ein = AutomationVariant::ofText(in.m_str);
    AutomationVariant aus = Text(u"");
    const int ergebnis = RufeFunktion(&app, code, &ein, &aus);
    return {ergebnis, aus.text};
}

// Formats the handle of the current resource library as one field, the form the init code reads.
// Only this handle names the loaded language library. The solar variant refuses 0 or any other
// number, and the earth-air variant ignores them.
CKVXString Handle()
{
    CKVXString text;
    AddParamULong(platform::currentResourceLibraryHandle(), text);
    return text;
}

class ModulRahmen : public ::testing::Test
{
protected:
    // Provides the language library. The tests compare Ressourcen() with its address to tell
    // whether initialisation took the handle.
    testing_support::ShippedTexts texts;
};

TEST_F(ModulRahmen, CodesBeforeInitialisationGetTheNotInitialisedText)
{
    TestModul app(Solar());
    // Before initialisation the code never runs: result 0, the not-initialised text, and no box.
    const Antwort a = Rufe(app, 20, CKVXString(u"x§#§y§#§"));
    EXPECT_EQ(a.ergebnis, 0);
    EXPECT_EQ(a.out, u"Moduł kolektorów słonecznych nie został zainicjowany!");
    EXPECT_EQ(Rufe(app, 9999, CKVXString()).out, u"Moduł kolektorów słonecznych nie został zainicjowany!")
        << "an unknown code before initialisation gets the not-initialised text";
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ModulRahmen, InitialisationNeedsAHandleThatNamesTheLanguageLibrary)
{
    TestModul app(Solar());
    // Both 0 and an arbitrary number are answered with the null-argument text and leave the
    // plug-in uninitialised.
    for (const char16_t* handle : {u"0§#§", u"987654§#§"}) {
        const Antwort a = Rufe(app, 11, CKVXString(handle));
        EXPECT_EQ(a.ergebnis, 0);
        EXPECT_EQ(a.out, u"NULL - Parameter");
        EXPECT_FALSE(app.IstInitialisiert());
    }
    EXPECT_EQ(app.nachInit, 0);

    const Antwort a = Rufe(app, 11, Handle());
    EXPECT_EQ(a.ergebnis, 1);
    EXPECT_EQ(a.out, u"");
    EXPECT_TRUE(app.IstInitialisiert());
    EXPECT_EQ(app.Ressourcen(), &texts.library());
    EXPECT_EQ(app.nachInit, 1);
    // A second initialisation succeeds again and calls NachInit a second time.
    EXPECT_EQ(Rufe(app, 11, Handle()).ergebnis, 1) << "initialisation may be repeated";
    EXPECT_EQ(app.nachInit, 2);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(ModulRahmen, AnswersAndErrorsOfInitialisedCodes)
{
    TestModul app(Solar());
    ASSERT_EQ(Rufe(app, 11, Handle()).ergebnis, 1);

    // Field 2 of "x§#§Wert§#§" is "Wert". AddParam appends the separator again, which gives
    // "Wert§#§".
    const Antwort echo = Rufe(app, 20, CKVXString(u"x§#§Wert§#§"));
    EXPECT_EQ(echo.ergebnis, 1);
    EXPECT_EQ(echo.out, u"Wert§#§");

    const Antwort unbekannt = Rufe(app, 9999, CKVXString());
    EXPECT_EQ(unbekannt.ergebnis, 0);
    // After initialisation an unknown code gets a text naming its number, and no box.
    EXPECT_EQ(unbekannt.out, u"Funkcja nr 9999 jest nieznana w module kolektorów słonecznych!");

    const Antwort fehlerText = Rufe(app, 21, CKVXString());
    EXPECT_EQ(fehlerText.ergebnis, 0);
    EXPECT_EQ(fehlerText.out, u"Fehlertext") << "a thrown text is the answer";
    EXPECT_TRUE(messages().records().empty());

    // Scripts the reply to the next box. Each call below that raises a box is preceded by one such
    // line.
    messages().answer(1);
    const Antwort modulFehler = Rufe(app, 22, CKVXString());
    EXPECT_EQ(modulFehler.ergebnis, 0);
    EXPECT_EQ(modulFehler.out, u"halb§#§") << "what the code wrote before its error stays";
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text,
              u"Brak wymaganych danych lub dane są błędne\n(TestModul::Code22)");
    EXPECT_EQ(messages().records()[0].caption, u"Muldrex");
    // The mask keeps the icon bits of the box style, and 0x30 is the exclamation icon of the
    // Windows message-box flags.
    EXPECT_EQ(messages().records()[0].style & 0xF0u, 0x30u) << "exclamation icon";

    messages().answer(1);
    // An exception foreign to the frame is shown with its what() text.
    const Antwort fremd = Rufe(app, 23, CKVXString());
    EXPECT_EQ(fremd.ergebnis, 0);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[1].text, u"fremd");

    messages().answer(1);
    // With field 2 missing, the answer is left empty, and the box names the field number and the
    // module.
    const Antwort fehlt = Rufe(app, 20, CKVXString(u"nur eins§#§"));
    EXPECT_EQ(fehlt.ergebnis, 0);
    EXPECT_EQ(fehlt.out, u"");
    ASSERT_EQ(messages().records().size(), 3u);
    EXPECT_EQ(messages().records()[2].text, u"Błąd parametru 2!\r\nModuł kolektorów słonecznych");

    EXPECT_EQ(Rufe(app, 20, CKVXString(u"x§#§wieder§#§")).ergebnis, 1) << "the plug-in stays usable";
}

TEST_F(ModulRahmen, TheDispatcherChecksItsVariants)
{
    TestModul app(Solar());
    ASSERT_EQ(Rufe(app, 11, Handle()).ergebnis, 1);
    const AutomationVariant in = Text(u"x§#§y§#§");

    messages().answer(1);
    AutomationVariant out = Text(u"");
    // A null input gives a box that cites the dispatcher's name. The out variant still receives
    // the unknown-error text for code 20.
    EXPECT_EQ(RufeFunktion(&app, 20, nullptr, &out), 0);
    EXPECT_EQ(out.type, AutomationVariant::Text);
    EXPECT_EQ(out.text, u"Nieznany błąd w funkcji nr 20 w module kolektorów słonecznych");
    messages().answer(1);
    // With a null out the dispatcher still returns 0 and raises the second box, whose text is not
    // checked here.
    EXPECT_EQ(RufeFunktion(&app, 20, &in, nullptr), 0) << "no out, no crash";

    messages().answer(1);
    // An out variant that is not a text is reported in the third box as the not-a-text argument,
    // then overwritten with a text.
    AutomationVariant zahl = AutomationVariant::ofScalar(AutomationVariant::Int32, 5);
    EXPECT_EQ(RufeFunktion(&app, 20, &in, &zahl), 0);
    EXPECT_EQ(zahl.type, AutomationVariant::Text) << "out is replaced by a text";
    EXPECT_EQ(zahl.text, u"Nieznany błąd w funkcji nr 20 w module kolektorów słonecznych");

    ASSERT_EQ(messages().records().size(), 3u);
    EXPECT_EQ(messages().records()[0].text,
              u"Pusty argument (NULL) w interfejsie modułu kolektorów słonecznych\n(DoSolarFunktion)");
    EXPECT_EQ(
        messages().records()[2].text,
        u"Argument nie jest tekstem (BSTR) w interfejsie modułu kolektorów słonecznych\n(DoSolarFunktion)");
}

TEST_F(ModulRahmen, TheEarthAirVariantWorksWithoutInitialisation)
{
    TestModul app(Erdluft());
    EXPECT_EQ(Rufe(app, 20, CKVXString(u"x§#§y§#§")).ergebnis, 1) << "no initialisation needed";
    // Handle 0 returns 1 and leaves Ressourcen null. Only the real handle sets it.
    const Antwort null = Rufe(app, 2, CKVXString(u"0§#§"));
    EXPECT_EQ(null.ergebnis, 1) << "a handle 0 is accepted and ignored";
    EXPECT_EQ(app.Ressourcen(), nullptr);
    EXPECT_EQ(Rufe(app, 2, Handle()).ergebnis, 1);
    EXPECT_EQ(app.Ressourcen(), &texts.library());
    EXPECT_EQ(Rufe(app, 9999, CKVXString()).out,
              u"Funkcja nr 9999 jest nieznana w module gruntowego wymiennika ciepła!");

    messages().answer(1);
    // Field 1 "a" is cut off, and the remaining "b" has no closing separator, so field 2 fails.
    // The box shows "(b)".
    const Antwort fehlt = Rufe(app, 20, CKVXString(u"a§#§b"));
    EXPECT_EQ(fehlt.ergebnis, 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, u"Błąd parametru 2!\r\nmoduł gruntowego wymiennika ciepła (b)")
        << "the message shows what the cuts left of the text";
    // The plain box sets no icon bits.
    EXPECT_EQ(messages().records()[0].style & 0xF0u, 0u) << "the plain box has no icon";

    // A thrown text is an unknown error to the earth-air plug-in.
    const Antwort text = Rufe(app, 21, CKVXString());
    EXPECT_EQ(text.ergebnis, 0);
    // No box is raised here. The next record checked is therefore at index 1.
    EXPECT_EQ(text.out, u"Nieznany błąd w funkcji nr 21 w module gruntowego wymiennika ciepła!");

    messages().answer(1);
    AutomationVariant out = Text(u"");
    EXPECT_EQ(RufeFunktion(&app, 20, nullptr, &out), 0);
    // The earth-air variant shows its literal text instead of a numbered one.
    EXPECT_EQ(messages().records()[1].text, u"NULL-Arg in Erdluft-Interface");
}

TEST_F(ModulRahmen, TheValueExchangeChecksItsArguments)
{
    TestModul app(Solar());
    // No initialisation precedes these calls, and each one fails on its arguments and raises a
    // box.
    const AutomationVariant in = Text(u"Anlage§#§");
    CKVXVariant wert(5);

    // Prepares answers for the three boxes that the calls below raise.
    messages().answer(1, 3);
    // A null input makes the getter fail, empty wert, and name the entry point with "(P1)".
    EXPECT_EQ(RufeGetWert(&app, nullptr, TOrbentaDatenID(38), &wert), 0);
    EXPECT_TRUE(wert.IsEmptyVal()) << "the getter clears the value on failure";
    const AutomationVariant zahl = AutomationVariant::ofScalar(AutomationVariant::Int32, 1);
    // A non-text input to the setter is named without a parameter suffix. The null value pointer
    // in the next call is named "(P3)".
    EXPECT_EQ(RufeSetWert(&app, &zahl, TOrbentaDatenID(38), &wert, 1), 0);
    EXPECT_EQ(RufeSetWert(&app, &in, TOrbentaDatenID(38), nullptr, 1), 0);
    ASSERT_EQ(messages().records().size(), 3u);
    EXPECT_EQ(messages().records()[0].text,
              u"Pusty argument (NULL) w interfejsie modułu kolektorów słonecznych\n(GetSolarenWert(P1))");
    EXPECT_EQ(
        messages().records()[1].text,
        u"Argument nie jest tekstem (BSTR) w interfejsie modułu kolektorów słonecznych\n(SetSolarenWert)");
    EXPECT_EQ(messages().records()[2].text,
              u"Pusty argument (NULL) w interfejsie modułu kolektorów słonecznych\n(SetSolarenWert(P3))");
}

TEST_F(ModulRahmen, ModuleErrorBoxTexts)
{
    messages().answer(1, 3);
    // Code 0 with a null context gives the generic text. Code 0 with a context shows only the
    // context. An unknown number such as 65000 still shows the context in parentheses.
    ZeigeModulFehler(0, nullptr);
    ZeigeModulFehler(0, u"CKVXsolarApp::ExitInstance() failed!");
    ZeigeModulFehler(65000, u"ctx");
    ASSERT_EQ(messages().records().size(), 3u);
    EXPECT_EQ(messages().records()[0].text, u"Wystąpił nieoczekiwany błąd programu.");
    EXPECT_EQ(messages().records()[1].text, u"CKVXsolarApp::ExitInstance() failed!");
    EXPECT_NE(messages().records()[2].text.find(u"(ctx)"), std::u16string::npos);
}

// Random texts of separator pieces, digits, signs and letters, read with every
// reader of the plug-in's codec at random field numbers: each read either
// gives a value or ends in the parameter error's box and the user exception.
TEST_F(ModulRahmen, RandomTextsGiveAFieldOrTheParameterError)
{
    TestModul app(Solar());
    // Every box in the loop gets the default reply, so none of the up to 3000 errors is left
    // unanswered.
    messages().answerAllWithDefault();
    // The fixed seed makes the rounds repeatable.
    std::mt19937 zufall(1214);
    // The pieces mix separators and their fragments, signs, a decimal, an exponent, a blank, a
    // letter, and a number one past the 32-bit maximum.
    const std::u16string stuecke[] = {u"§#§", u"§",  u"#", u"12", u"-3",
                                      u".5",  u"e9", u" ", u"x",  u"4294967296"};
    std::uniform_int_distribution<int> stueck(0, 9);
    std::uniform_int_distribution<int> laenge(0, 12);
    // Draws field numbers from -1 to 6. This includes the invalid -1 and 0, and numbers beyond the
    // fields a short text has.
    std::uniform_int_distribution<long> feld(-1, 6);
    int fehler = 0;
    for (int runde = 0; runde < 3000; ++runde) {
        CKVXString text;
        for (int k = laenge(zufall); k > 0; --k)
            text.m_str += stuecke[stueck(zufall)];
        const CKVXString vorher = text;
        const long n = feld(zufall);
        try {
            // Rotates through the four readers, one per round.
            switch (runde % 4) {
            case 0: {
                float f = 0.0f;
                GetParamFloat(text, n, f);
                EXPECT_TRUE(std::isfinite(f));
                break;
            }
            case 1: {
                unsigned long u = 0;
                GetParamULong(text, n, u);
                // Where unsigned long is 64 bits, this checks that the reader keeps to 32 bits, so
                // that "4294967296" never yields that value.
                EXPECT_LE(u, 4294967295ul);
                break;
            }
            case 2: {
                long l = 0;
                GetParamLong(text, n, l);
                break;
            }
            default: {
                CKVXString s;
                GetParamString(text, n, s);
                // A string field never contains the separator, whatever the pieces combined into.
                EXPECT_EQ(s.m_str.find(feldtext::kTrenner), std::u16string::npos);
                break;
            }
            }
        } catch (const platform::UserException&) {
            ++fehler;
        }
        EXPECT_EQ(text.m_str, vorher.m_str) << "reading field n leaves the text as it was";
    }
    // Each UserException must have been preceded by exactly one box.
    EXPECT_EQ(messages().records().size(), static_cast<std::size_t>(fehler)) << "one box for each error";
    // Both outcomes must occur, so the mix of pieces actually reaches the errors and the values.
    EXPECT_GT(fehler, 0);
    EXPECT_LT(fehler, 3000);
}

} // namespace
} // namespace ModulRahmen_test
