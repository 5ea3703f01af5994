// SPDX-License-Identifier: GPL-3.0-or-later
// The solar wrapper over the fake plug-in: what each function sends, how it
// reads the answer, and its errors.
#include "pluginhost/tests/pluginhost_testing.h"

#include <gmock/gmock.h>

#include <functional>

namespace ISolar_test {

using namespace pluginhost_testing;
using testing::HasSubstr;
using testing_support::messages;

namespace {

// Converts the wrapper's UTF-16 results to UTF-8 so that gtest can compare them with narrow
// literals and print them on failure.
std::string Utf8(const std::u16string& s)
{
    return platform::toUtf8(s);
}

// Twelve fields of the same text.
std::u16string Zwoelf(std::u16string_view feld)
{
    // The twelve fields come one after another with nothing between them; callers cut the result
    // with substr to drop trailing fields. Each field is the given text plus the three characters
    // F adds, so "1.5" gives six characters per field.
    std::u16string text;
    for (int i = 0; i < 12; ++i)
        text += F(feld);
    return text;
}

class SolarWrapper : public WrapperTest
{
protected:
    SolarWrapper()
    {
        // Every test starts with these five values loaded for the plant "Anlage". The tests of
        // collector name, heat exchanger losses and stored values read them back.
        LadeWerte(CKVXString(u"Anlage"),
                  {idKFlaeche, idSolTauschVerlust, idSolTauschVerlustH, idSolTauschVerlustE, idSolKollBez});
    }
};

TEST_F(SolarWrapper, EveryFunctionRaisesText3487WithItsNameWhileThePluginIsNotBound)
{
    // Unbinds every fake plug-in, so each ISolar call below must fail before it reaches the solar
    // plug-in.
    AlleEntbinden();
    const CKVXString a(u"Anlage");
    CSolareGewinne g(1);
    std::vector<TKollektorErtrag> zeilen;
    struct Fall
    {
        const char* kontext;
        std::function<void()> aufruf;
    };
    // Each entry pairs a call with the context text the wrapper must append in parentheses. The
    // last entry's context is the one GetTauscherVerluste reports, not its own name.
    const Fall faelle[] = {
        {"ISolar::InitSolarAnlage", [&] { ISolar::InitSolarAnlage(a); }},
        {"ISolar::InitKollektor", [&] { ISolar::InitKollektor(a); }},
        {"ISolar::GetSolareGewinne", [&] { ISolar::GetSolareGewinne(a, 1, g); }},
        {"ISolar::SetSolareGewinne", [&] { ISolar::SetSolareGewinne(a, 1, g); }},
        {"ISolar::GetKollektorErtraege(3)", [&] { ISolar::GetKollektorErtraege(a, 40, g); }},
        {"ISolar::GetKollektorErtraege(2)", [&] { ISolar::GetKollektorErtraege(a, zeilen); }},
        {"ISolar::SetKollektorErtraege", [&] { ISolar::SetKollektorErtraege(a, CKVXStringArray()); }},
        {"ISolar::SaveDatenAs()", [&] { ISolar::SaveDatenAs(a, CKVXString(u"B")); }},
        {"ISolar::GetSonnenStunden", [&] { ISolar::GetSonnenStunden(0); }},
        {"ISolar::GetErdEinspeiseTemp", [&] { ISolar::GetErdEinspeiseTemp(a, 0); }},
        {"ISolar::GetKorrFaktorNA()", [&] { ISolar::GetKorrFaktorNA(a, 30, 0, 1); }},
        {"ISolar::GetKorrFaktorAU()", [&] { ISolar::GetKorrFaktorAU(a, 1, 2); }},
        {"ISolar::GetKorrFaktorTNH()", [&] { ISolar::GetKorrFaktorTNH(a, 1, 2, 3); }},
        {"ISolar::GetKorrFaktorAS()", [&] { ISolar::GetKorrFaktorAS(a, 1, 2, 3); }},
        {"ISolar::GetKollAnteilWw()", [&] { ISolar::GetKollAnteilWw(a, 1, 2, 3); }},
        {"ISolar::reset()", [&] { ISolar::reset(a); }},
        {"ISolar::SaveDaten()", [&] { ISolar::SaveDaten(a); }},
        {"ISolar::get()", [&] { ISolar::get(a, idKFlaeche, 0); }},
        {"ISolar::set()", [&] { ISolar::set(a, idKFlaeche, CKVXVariant(1.0f), 0); }},
        {"ISolar::get()", [&] { ISolar::GetTauscherVerluste(a, 1); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.kontext);
        // Fehler runs the call, expects message text 3487 and returns the shown text. That text is
        // the fixed sentence, a line break, and the context in parentheses.
        EXPECT_EQ(Fehler(3487, fall.aufruf),
                  "Interfejs modułu kolektorów słonecznych nie został zainicjowany\n(" +
                      std::string(fall.kontext) + ")");
    }
    // Codes 14, 15 and 36 are the ones InitSolarAnlage, GetSolareGewinne and GetSonnenStunden send
    // in the tests below. A sum of zero shows that no unbound call got through to the fake.
    EXPECT_EQ(solar.Aufrufe(14) + solar.Aufrufe(15) + solar.Aufrufe(36), 0);
}

TEST_F(SolarWrapper, NameListsAreEmptyWithoutThePluginAndOneNamePerFieldWithIt)
{
    CKVXStringArray namen;
    // A stale entry is put in first, so the check shows the list is cleared rather than left as it
    // was.
    namen.Add(CKVXString(u"alt"));
    AlleEntbinden();
    // Without the plug-in the name list comes back empty and no message is shown; this is not an
    // error as it is for the other calls.
    ISolar::GetSolarAnlagen(namen, 1);
    EXPECT_TRUE(namen.IsEmpty());
    EXPECT_EQ(Meldungen(), 0u);

    ISolar::Init(FakeOrdner("gut"));
    struct Fall
    {
        const char* name;
        unsigned long code;
        std::function<void(CKVXStringArray&, unsigned long)> liste;
    };
    // The three list functions share one signature, so each one is stored directly as the
    // std::function with its plug-in code.
    const Fall faelle[] = {{"plants", 12, ISolar::GetSolarAnlagen},
                           {"collectors", 13, ISolar::GetKollektoren},
                           {"collectors 2", 53, ISolar::GetKollektoren2}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The empty middle field must come back as an empty name in its place. It must not be
        // skipped, or "Garage" would move up.
        solar.Antwort(fall.code, 1, F(u"Dach") + F(u"") + F(u"Garage"));
        namen.Add(CKVXString(u"alt"));
        fall.liste(namen, 2);
        EXPECT_EQ(namen.items(), (std::vector<std::u16string>{u"Dach", u"", u"Garage"}));
        // The second argument travels as the only input field, here "2".
        EXPECT_EQ(solar.Eingabe(fall.code), F(u"2"));
    }
}

TEST_F(SolarWrapper, ARefusedNameListShowsThePluginsWordsThenText3112)
{
    struct Fall
    {
        const char* name;
        unsigned long code;
        std::function<void(CKVXStringArray&, unsigned long)> liste;
        const char* kontext;
    };
    const Fall faelle[] = {
        {"plants", 12, ISolar::GetSolarAnlagen, "Instalacje solarne z bazy danych"},
        {"collectors", 13, ISolar::GetKollektoren, "Kolektory słoneczne z bazy danych"},
        {"collectors 2", 53, ISolar::GetKollektoren2, "Kolektory słoneczne z bazy danych"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        // A refused list shows two message boxes; both are answered in advance with OK, so the
        // test does not wait on them.
        messages().answer(platform::msg::AnswerOk, 2);
        // Result 0 marks a refusal, and the answer text is the plug-in's own words.
        solar.Antwort(fall.code, 0, u"Liste kaputt");
        CKVXStringArray namen;
        EXPECT_THROW(fall.liste(namen, 1), platform::UserException);
        EXPECT_TRUE(namen.IsEmpty());
        ASSERT_EQ(Meldungen(), 2u);
        // The first message carries the plug-in's words in parentheses. The second is text 3112,
        // whose wording names what was being loaded.
        EXPECT_EQ(Text(0), "Błąd w interfejsie modułu kolektorów słonecznych\n(Liste kaputt)");
        EXPECT_EQ(messages().records()[1].textId, 3112u);
        EXPECT_THAT(Text(1), HasSubstr(fall.kontext));
    }
}

TEST_F(SolarWrapper, ACallThatThePluginRefusesShowsItsWordsWithText3483)
{
    // Code 14 answers with result 0, so InitSolarAnlage must raise text 3483 with the plug-in's
    // words.
    solar.Antwort(14, 0, u"Anlage unbekannt");
    EXPECT_EQ(Fehler(3483, [] { ISolar::InitSolarAnlage(CKVXString(u"Anlage")); }),
              "Błąd w interfejsie modułu kolektorów słonecznych\n(Anlage unbekannt)");
    // The plant name is the only field sent.
    EXPECT_EQ(solar.Eingabe(14), F(u"Anlage"));
}

// A plant saved under a new name that the plug-in could not write must not
// look saved: its refusal reaches the user.
TEST_F(SolarWrapper, SaveAsSendsBothNamesAndReportsAFailure)
{
    ISolar::SaveDatenAs(CKVXString(u"Anlage"), CKVXString(u"Kopie"));
    // The old name comes first and the new name second.
    EXPECT_EQ(solar.Eingabe(46), F(u"Anlage") + F(u"Kopie"));
    solar.Antwort(46, 0, u"nicht gespeichert");
    EXPECT_THAT(Fehler(3483, [] { ISolar::SaveDatenAs(CKVXString(u"Anlage"), CKVXString(u"Kopie")); }),
                HasSubstr("(nicht gespeichert)"));
}

TEST_F(SolarWrapper, NamesThatWouldShiftTheFieldsAreRefusedBeforeTheCall)
{
    // A name containing this marker text would split into extra fields when sent. The wrapper must
    // refuse it, and the plug-in must not be called.
    const CKVXString schlecht(u"Dach§#§Süd");
    const CKVXString gut(u"Anlage");
    CSolareGewinne g(1);
    std::vector<TKollektorErtrag> zeilen;
    CKVXStringArray zeilenTexte;
    // The first row text is valid; the second contains the marker. One bad row is enough to refuse
    // the whole call, so code 40 is never sent.
    zeilenTexte.Add(CKVXString(u"40#1#2#3#4#5#6#7#8#9#10#11#12#"));
    zeilenTexte.Add(CKVXString(u"50#1#§#§#"));
    struct Fall
    {
        const char* name;
        unsigned long code;
        std::function<void()> aufruf;
    };
    // Both names of SaveDatenAs are checked, the old one and the new one. For set, both the plant
    // name and a string value are checked; code 0 stands for no plug-in call at all.
    const Fall faelle[] = {
        {"plant", 14, [&] { ISolar::InitSolarAnlage(schlecht); }},
        {"collector", 49, [&] { ISolar::InitKollektor(CKVXString(u"Kollektor§")); }},
        {"gains", 15, [&] { ISolar::GetSolareGewinne(schlecht, 1, g); }},
        {"set gains", 16, [&] { ISolar::SetSolareGewinne(CKVXString(u"Dach§#"), 1, g); }},
        {"yield rows", 39, [&] { ISolar::GetKollektorErtraege(schlecht, zeilen); }},
        {"row text", 40, [&] { ISolar::SetKollektorErtraege(gut, zeilenTexte); }},
        {"old name", 46, [&] { ISolar::SaveDatenAs(schlecht, gut); }},
        {"new name", 46, [&] { ISolar::SaveDatenAs(gut, schlecht); }},
        {"factor", 55, [&] { ISolar::GetKorrFaktorNA(schlecht, 30, 0, 1); }},
        {"plant of a collector value", 0, [&] { ISolar::set(schlecht, idSolKollBez, CKVXVariant(u"x"), 0); }},
        {"collector value", 0, [&] { ISolar::set(gut, idSolKollBez, CKVXVariant(u"Kollektor§#"), 0); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each refusal's text contains the opening quotation mark the wrapper puts around the
        // offending name.
        EXPECT_THAT(Fehler(0, fall.aufruf), HasSubstr("„"));
        EXPECT_EQ(solar.Aufrufe(fall.code), 0);
    }
    // set refuses before it stores anything.
    EXPECT_EQ(Utf8(ISolar::get(gut, idSolKollBez, 0).GetStringVal().m_str), "Kollektor A");
    // Zero setter calls means the collector name was never handed to the plug-in either.
    EXPECT_EQ(solar.LetztesSetzen().anzahl, 0);
}

TEST_F(SolarWrapper, SunshineHoursTakeTheMonthsFieldAndCheckTheMonthFirst)
{
    // Twelve monthly sunshine values in order, January first; the call sends no input at all.
    solar.Antwort(36, 1,
                  F(u"50") + F(u"60") + F(u"90") + F(u"120") + F(u"150") + F(u"160") + F(u"170") + F(u"160") +
                      F(u"130") + F(u"100") + F(u"60") + F(u"45"));
    EXPECT_EQ(ISolar::GetSonnenStunden(0), 50u);
    EXPECT_EQ(ISolar::GetSonnenStunden(11), 45u);
    EXPECT_EQ(solar.Eingabe(36), u"");

    // A month outside 0 to 11 is refused with text 3105 before code 36 is sent, which the
    // unchanged call count shows.
    const int vorher = solar.Aufrufe(36);
    EXPECT_EQ(Fehler(3105, [] { ISolar::GetSonnenStunden(12); }),
              "Brak wymaganych danych lub dane są błędne\n(ISolar::GetSonnenStunden(P1))");
    EXPECT_EQ(solar.Aufrufe(36), vorher);

    // With only two fields, month index 2 has no value. This gives text 3122 instead of a default
    // value.
    solar.Antwort(36, 1, F(u"50") + F(u"60"));
    EXPECT_EQ(Fehler(3122, [] { ISolar::GetSonnenStunden(2); }),
              "Nie można obliczyć wyników\n(ISolar::GetSonnenStunden)");
}

// Months without an entry travel as empty fields; every month after such a
// gap is read all the same, and a month that the answer lacks is an error
// instead of keeping what the record held before.
TEST_F(SolarWrapper, GainsKeepTheirGapsAndAllTwelveMonthsMustCome)
{
    std::u16string antwort;
    for (int m = 0; m < 12; ++m)
        antwort += m == 3 ? F(u"") : F(u"45.00#" + platform::fromUtf8(std::to_string(10 * m + 1)) + u".25#");
    solar.Antwort(15, 1, antwort);
    CSolareGewinne g(1);
    // Month 3 is filled in beforehand, so the check below shows that the empty field clears it.
    g.SetGewinn(3, 20.0f, 99.0f, 1);
    ISolar::GetSolareGewinne(CKVXString(u"Anlage"), 2, g);
    EXPECT_EQ(solar.Eingabe(15), F(u"Anlage") + F(u"2"));
    EXPECT_FALSE(g.IstTempEingetragen(3));
    EXPECT_EQ(g.GetGewinnWert(0), 1.25f);
    EXPECT_EQ(g.GetGewinnWert(11), 111.25f);
    EXPECT_EQ(g.GetGewinnTemp(11), 45.0f);

    // Keeps eleven of the twelve fields (11 × (11+3) characters). The missing twelfth month is
    // reported as parameter 12, and the value already in the record is not kept.
    solar.Antwort(15, 1, Zwoelf(u"45.00#1.00#").substr(0, 11 * 3 + 11 * 11));
    EXPECT_THAT(Fehler(0, [&] { ISolar::GetSolareGewinne(CKVXString(u"Anlage"), 2, g); }),
                HasSubstr("Błąd parametru 12!"));
}

TEST_F(SolarWrapper, SetGainsSendsNameKindAndTwelveMonthTexts)
{
    CSolareGewinne g(1);
    // Only months 0 and 11 are entered. The other ten must go out as empty fields, not as zeros.
    g.SetGewinn(0, 45.0f, 12.5f, 1);
    g.SetGewinn(11, 30.0f, 0.0f, 1);
    ISolar::SetSolareGewinne(CKVXString(u"Anlage"), 3, g);
    // Each month goes out as temperature then gain with two decimals, each followed by "#". Both
    // sit inside one field, after the plant name and the kind.
    std::u16string erwartet = F(u"Anlage") + F(u"3") + F(u"45.00#12.50#");
    for (int m = 1; m < 11; ++m)
        erwartet += F(u"");
    erwartet += F(u"30.00#0.00#");
    EXPECT_EQ(solar.Eingabe(16), erwartet);
}

TEST_F(SolarWrapper, CollectorGainsCarryTheTemperatureAndTheirFullPrecision)
{
    // The first field is 12.34, then eleven fields of 1.5, so twelve months in all. No temperature
    // is in the answer; each month takes the 40 passed in.
    solar.Antwort(32, 1, F(u"12.34") + Zwoelf(u"1.5").substr(0, 11 * 6));
    CSolareGewinne g(1);
    ISolar::GetKollektorErtraege(CKVXString(u"Anlage"), 40, g);
    EXPECT_EQ(solar.Eingabe(32), F(u"Anlage") + F(u"40"));
    // Comparing 12.34f exactly shows the text is read at full float precision, not rounded to the
    // two decimals used elsewhere.
    EXPECT_EQ(g.GetGewinnWert(0), 12.34f);
    EXPECT_EQ(g.GetGewinnWert(11), 1.5f);
    for (std::uint16_t m = 0; m < 12; ++m)
        EXPECT_EQ(g.GetGewinnTemp(m), 40.0f);

    // Only ten fields arrive, so the eleventh value is the first one missing.
    solar.Antwort(32, 1, Zwoelf(u"1.5").substr(0, 10 * 6));
    EXPECT_THAT(Fehler(0, [&] { ISolar::GetKollektorErtraege(CKVXString(u"Anlage"), 40, g); }),
                HasSubstr("Błąd parametru 11!"));
}

TEST_F(SolarWrapper, YieldRowsReplaceWhatTheArrayHeldAndKeepTheirPrecision)
{
    // The vector starts with three entries. The result must replace them, not append to them.
    std::vector<TKollektorErtrag> zeilen(3);
    // Each row is an id field followed by twelve yield fields; here there are two rows, ids 20 and
    // 60.
    solar.Antwort(39, 1, F(u"20") + Zwoelf(u"12.34") + F(u"60") + Zwoelf(u"0.5"));
    ISolar::GetKollektorErtraege(CKVXString(u"Kollektor A"), zeilen);
    EXPECT_EQ(solar.Eingabe(39), F(u"Kollektor A"));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].id, 20u);
    EXPECT_EQ(zeilen[0].ertraege[5], 12.34f);
    EXPECT_EQ(zeilen[1].id, 60u);
    EXPECT_EQ(zeilen[1].ertraege[11], 0.5f);

    struct Fall
    {
        const char* name;
        std::u16string antwort;
        unsigned int textId;
        const char* zeigt;
    };
    // An empty field where an id should start gives the general unexpected-error text. A row of
    // one id and eleven yields fails at parameter 13. A negative id fails at parameter 1.
    const Fall faelle[] = {
        {"row starting with an empty field", F(u"20") + Zwoelf(u"1") + F(u"") + Zwoelf(u"1"), 0,
         "Wystąpił nieoczekiwany błąd programu."},
        {"row with eleven yields", F(u"20") + Zwoelf(u"1").substr(0, 11 * 4), 0, "Błąd parametru 13!"},
        {"id out of range", F(u"-20") + Zwoelf(u"1"), 0, "Błąd parametru 1!"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        solar.Antwort(39, 1, fall.antwort);
        EXPECT_THAT(
            Fehler(fall.textId, [&] { ISolar::GetKollektorErtraege(CKVXString(u"Kollektor A"), zeilen); }),
            HasSubstr(fall.zeigt));
        // After any failure the vector is empty, never half filled.
        EXPECT_TRUE(zeilen.empty());
    }
}

TEST_F(SolarWrapper, YieldRowTextsAreSentAsTheyAre)
{
    CKVXStringArray zeilen;
    zeilen.Add(CKVXString(u"20#12.34#1#1#1#1#1#1#1#1#1#1#1#"));
    zeilen.Add(CKVXString(u"60#0.5#1#1#1#1#1#1#1#1#1#1#1#"));
    ISolar::SetKollektorErtraege(CKVXString(u"Kollektor A"), zeilen);
    // Each row text becomes one field unchanged after the collector name, with its inner "#" marks
    // kept.
    EXPECT_EQ(solar.Eingabe(40), F(u"Kollektor A") + F(u"20#12.34#1#1#1#1#1#1#1#1#1#1#1#") +
                                     F(u"60#0.5#1#1#1#1#1#1#1#1#1#1#1#"));
}

TEST_F(SolarWrapper, CorrectionFactorsSendWholeDegreesOrOneDecimal)
{
    struct Fall
    {
        const char* name;
        unsigned long code;
        std::function<float()> aufruf;
        std::u16string gesendet;
    };
    const CKVXString a(u"Anlage");
    // NA sends its three numbers as whole numbers. The other factors send each number with one
    // decimal, so 1.25 goes out as "1.2" and 3.05 as "3.0".
    const Fall faelle[] = {
        {"NA", 55, [&] { return ISolar::GetKorrFaktorNA(a, 30, -20, 2); },
         F(u"Anlage") + F(u"30") + F(u"-20") + F(u"2")},
        {"AU", 56, [&] { return ISolar::GetKorrFaktorAU(a, 1.25f, 2.0f); },
         F(u"Anlage") + F(u"1.2") + F(u"2.0")},
        {"TNH", 57, [&] { return ISolar::GetKorrFaktorTNH(a, 1, 2, 3.05f); },
         F(u"Anlage") + F(u"1.0") + F(u"2.0") + F(u"3.0")},
        {"AS", 58, [&] { return ISolar::GetKorrFaktorAS(a, -1, 0, 10); },
         F(u"Anlage") + F(u"-1.0") + F(u"0.0") + F(u"10.0")},
        {"share", 59, [&] { return ISolar::GetKollAnteilWw(a, 4, 5, 6); },
         F(u"Anlage") + F(u"4.0") + F(u"5.0") + F(u"6.0")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The answer has a second field, 9. The factor returned is the first field only.
        solar.Antwort(fall.code, 1, F(u"0.875") + F(u"9"));
        EXPECT_EQ(fall.aufruf(), 0.875f);
        EXPECT_EQ(solar.Eingabe(fall.code), fall.gesendet);
        // An empty answer with result 1 still fails, reporting parameter 1 as missing.
        solar.Antwort(fall.code, 1, u"");
        EXPECT_THAT(Fehler(0, [&] { fall.aufruf(); }), HasSubstr("Błąd parametru 1!"));
    }
}

TEST_F(SolarWrapper, GroundFeedTemperatureIsTheEnteredOneCutOrThePlantsDefault)
{
    // Month 0 has an empty field. Month 1 has temperature 12.70. Months 2 to 11 have −3.50.
    std::u16string antwort = F(u"");
    antwort += F(u"12.70#3.00#");
    for (int m = 2; m < 12; ++m)
        antwort += F(u"-3.50#0.00#");
    solar.Antwort(15, 1, antwort);
    const CKVXString a(u"Anlage");
    // The empty month falls back to the plant's stored value, which gives 17.
    EXPECT_EQ(ISolar::GetErdEinspeiseTemp(a, 0), 17) << "the plant's value 28";
    EXPECT_EQ(ISolar::GetErdEinspeiseTemp(a, 1), 12);
    // −3.50 becomes −3, not −4.
    EXPECT_EQ(ISolar::GetErdEinspeiseTemp(a, 2), -3) << "cut toward zero";
    // The kind sent for these gains is always 3.
    EXPECT_EQ(solar.Eingabe(15), F(u"Anlage") + F(u"3"));
    EXPECT_EQ(Fehler(3105, [&] { ISolar::GetErdEinspeiseTemp(a, 12); }),
              "Brak wymaganych danych lub dane są błędne\n(ISolar::GetErdEinspeiseTemp(P1))");
}

TEST_F(SolarWrapper, HeatExchangerLossesByDestination)
{
    const CKVXString a(u"Anlage");
    // Kinds 1, 2 and 3 read the three exchanger loss values loaded for the plant. The plug-in is
    // not asked.
    EXPECT_EQ(ISolar::GetTauscherVerluste(a, 1), 5u);
    EXPECT_EQ(ISolar::GetTauscherVerluste(a, 2), 6u);
    EXPECT_EQ(ISolar::GetTauscherVerluste(a, 3), 17u);
    // Kinds 0 and 4 fall outside 1 to 3 and are refused with text 3162.
    for (const unsigned int art : {0u, 4u}) {
        SCOPED_TRACE(art);
        EXPECT_EQ(Fehler(3162, [&] { ISolar::GetTauscherVerluste(a, art); }),
                  "Nieprawidłowa stała wyboru\n(ISolar::GetTauscherVerluste)");
    }
}

TEST_F(SolarWrapper, SetStoresTheValueAndHandsOnlyTheCollectorNameToThePlugin)
{
    const CKVXString a(u"Anlage");
    // The last argument 1 also writes the value to the plant's file, which readFromDisk shows.
    ISolar::set(a, idKFlaeche, CKVXVariant(20.5f), 1);
    EXPECT_EQ(ISolar::get(a, idKFlaeche, 0).GetFloatVal(), 20.5f);
    EXPECT_THAT(Utf8(m_dateien.readFromDisk(u"Anlage", u"KFlaeche")), testing::StartsWith("20.5"));
    // Zero setter calls show that only the collector name is handed on to the plug-in.
    EXPECT_EQ(solar.LetztesSetzen().anzahl, 0);

    ISolar::set(a, idSolKollBez, CKVXVariant(u"Kollektor B"), 1);
    EXPECT_EQ(Utf8(ISolar::get(a, idSolKollBez, 0).GetStringVal().m_str), "Kollektor B");
    const FakeSteuerung::Gesetzt gesetzt = solar.LetztesSetzen();
    EXPECT_EQ(gesetzt.anzahl, 1);
    // The setter gets the plant name as its input field. It also gets the value's id, the plain
    // name and the flag passed to set.
    EXPECT_EQ(gesetzt.in, F(u"Anlage"));
    EXPECT_EQ(gesetzt.id, static_cast<unsigned int>(idSolKollBez));
    EXPECT_EQ(gesetzt.wert, u"Kollektor B");
    EXPECT_EQ(gesetzt.flag, 1);

    // The plug-in refuses: the value stays stored, the failure is shown.
    solar.SetzerErgebnis(0);
    // The text is the sentence alone, with no plug-in words in parentheses.
    EXPECT_EQ(Fehler(3483, [&] { ISolar::set(a, idSolKollBez, CKVXVariant(u"Kollektor C"), 1); }),
              "Błąd w interfejsie modułu kolektorów słonecznych");
    EXPECT_EQ(Utf8(ISolar::get(a, idSolKollBez, 0).GetStringVal().m_str), "Kollektor C");
}

TEST_F(SolarWrapper, ResetDropsUnsavedChangesAndSaveDatenWritesThem)
{
    const CKVXString a(u"Anlage");
    // Flag 0 stores 9 as the value reset returns to.
    ISolar::set(a, idSolTauschVerlust, CKVXVariant(9u), 0);
    // Writing straight into the shared value object changes it without storing it. reset must
    // bring back 9.
    CKVXdatenProvider::get().getWerte(a).get(idSolTauschVerlust) = 11u;
    ISolar::reset(a);
    EXPECT_EQ(ISolar::GetTauscherVerluste(a, 1), 9u);
    // SaveDaten must write this unstored change to the file as "8".
    CKVXdatenProvider::get().getWerte(a).get(idSolTauschVerlustH) = 8u;
    ISolar::SaveDaten(a);
    EXPECT_EQ(m_dateien.readFromDisk(u"Anlage", u"SolTauschVerlustH"), u"8");
}

} // namespace
} // namespace ISolar_test
