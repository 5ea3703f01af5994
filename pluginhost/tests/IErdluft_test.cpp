// SPDX-License-Identifier: GPL-3.0-or-later
// The earth-air wrapper over the fake plug-in.
#include "core/KostenDaten.h"
#include "pluginhost/tests/pluginhost_testing.h"

#include <gmock/gmock.h>

#include <functional>

namespace IErdluft_test {

using namespace pluginhost_testing;
using testing::HasSubstr;
using testing_support::messages;

namespace {

using ErdluftWrapper = WrapperTest;

// For codes 4, 5 and 6 the plug-in's one-field answer becomes the value of both getters. Codes 3
// and 7 are turned away by the wrapper itself.
TEST_F(ErdluftWrapper, RecommendedValuesAreTheFirstFieldOfTheirCode)
{
    // Each case pairs a function code with the plug-in's answer text and the number both getters
    // must yield from it.
    struct Fall
    {
        const char* name;
        unsigned long code;
        std::u16string antwort;
        unsigned long wert;
    };
    // The plug-in's answers: laying depth 1 m, pipe diameter 100 mm, bypass 8 °C.
    const Fall faelle[] = {
        {"laying depth", 4, F(u"1"), 1}, {"pipe diameter", 5, F(u"100"), 100}, {"bypass", 6, F(u"8"), 8}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        erdluft.Antwort(fall.code, 1, fall.antwort);
        unsigned long wert = 0;
        IErdluft::GetErdluftDaten(fall.code, &wert);
        EXPECT_EQ(wert, fall.wert);
        // These codes send no input fields to the plug-in, so the recorded input is empty.
        EXPECT_EQ(erdluft.Eingabe(fall.code), u"");
        // The variant starts out as text, so the check below proves the getter replaces both its
        // type and its value.
        platform::AutomationVariant v = platform::AutomationVariant::ofText(u"vorher");
        IErdluft::GetErdluftVariant(fall.code, v);
        EXPECT_EQ(v.type, platform::AutomationVariant::UInt32);
        EXPECT_EQ(v.cell, fall.wert);
    }
    // Neither getter accepts codes 3 and 7. The variant getter leaves the variant as it was and
    // makes no plug-in call, so the call count stays the same. The unsigned getter raises text
    // 3162 and names itself in parentheses.
    for (const unsigned long code : {3UL, 7UL}) {
        SCOPED_TRACE(code);
        const int vorher = erdluft.Aufrufe(code);
        platform::AutomationVariant v = platform::AutomationVariant::ofText(u"vorher");
        IErdluft::GetErdluftVariant(code, v);
        EXPECT_EQ(v.type, platform::AutomationVariant::Text);
        EXPECT_EQ(v.text, u"vorher");
        EXPECT_EQ(erdluft.Aufrufe(code), vorher);
        unsigned long wert = 0;
        EXPECT_EQ(Fehler(3162, [&] { IErdluft::GetErdluftDaten(code, &wert); }),
                  "Nieprawidłowa stała wyboru\n(IErdluft::GetErdluftDaten)");
    }
}

// The input is the sum of values 7 and 8, rounded rather than cut off: 9000.5 + 999.1 = 9999.6 is
// sent as "10000". Value 6 (5000) plays no part.
TEST_F(ErdluftWrapper, TheAbsorberLengthIsAskedForTheYearlyEnergyWithoutDecimals)
{
    CAuswertDaten daten;
    daten.SetWert(7, 9000.5f);
    daten.SetWert(8, 999.1f);
    daten.SetWert(6, 5000.0f);
    erdluft.Antwort(3, 1, F(u"42"));
    EXPECT_EQ(IErdluft::GetAbsorberLaenge(daten), 42);
    EXPECT_EQ(erdluft.Eingabe(3), F(u"10000"));

    // A negative length is refused as a fault in the answer's first parameter.
    erdluft.Antwort(3, 1, F(u"-5"));
    EXPECT_THAT(Fehler(0, [&] { IErdluft::GetAbsorberLaenge(daten); }), HasSubstr("Błąd parametru 1!"));
}

// Twenty-five fields are sent: the first value, then twelve earth and twelve air temperatures,
// each with one decimal. Exactly twelve answer fields are read back.
TEST_F(ErdluftWrapper, MonthlyTemperaturesSend25FieldsAndReadExactlyTwelve)
{
    float erde[12];
    float luft[12];
    for (int m = 0; m < 12; ++m) {
        // Earth temperatures step by 0.25, so month 11 is 10.75 and is sent as field 12, "10.8".
        erde[m] = 8.0f + 0.25f * m;
        luft[m] = -4.0f + m;
    }
    std::u16string antwort;
    for (int m = 0; m < 12; ++m)
        antwort += F(platform::fromUtf8(std::to_string(m) + ".5"));
    // This thirteenth answer field is never read.
    antwort += F(u"99");
    erdluft.Antwort(7, 1, antwort);
    float korrigiert[12] = {};
    IErdluft::KorrigiereMonatsTemps(-12.0f, erde, luft, korrigiert);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(korrigiert[m], m + 0.5f) << m;

    CKVXString gesendet(erdluft.Eingabe(7));
    std::vector<std::u16string> felder;
    CKVXString feld;
    // The sent text is cut into fields one at a time until SchneideFeld reports none is left.
    while (feldtext::SchneideFeld(gesendet, feld))
        felder.push_back(feld.m_str);
    ASSERT_EQ(felder.size(), 25u);
    EXPECT_EQ(felder[0], u"-12.0");
    EXPECT_EQ(felder[1], u"8.0");
    EXPECT_EQ(felder[12], u"10.8");
    EXPECT_EQ(felder[13], u"-4.0");
    EXPECT_EQ(felder[24], u"7.0");

    // Eleven fields: the first missing one is field 12, shown with what is left.
    erdluft.Antwort(7, 1, antwort.substr(0, antwort.find(u"11.5")) + u"Rest");
    // Every output starts at -99, so the check at the end can show that a failed answer writes no
    // month at all.
    float vorher[12];
    for (int m = 0; m < 12; ++m)
        vorher[m] = korrigiert[m] = -99.0f;
    EXPECT_EQ(Fehler(0, [&] { IErdluft::KorrigiereMonatsTemps(-12.0f, erde, luft, korrigiert); }),
              "Błąd parametru 12!\r\nmoduł gruntowego wymiennika ciepła (Rest)");
    EXPECT_TRUE(std::equal(std::begin(korrigiert), std::end(korrigiert), std::begin(vorher)))
        << "nothing is written in part";
}

// A refusal raises text 3478 with the plug-in's words. Once every plug-in is unbound, each of the
// three calls gives only the generic error with text id 0.
TEST_F(ErdluftWrapper, ARefusedCallShowsThePluginsWordsAndAnUnboundPluginTheGenericError)
{
    erdluft.Antwort(4, 0, u"Code nicht bedient");
    unsigned long wert = 0;
    EXPECT_EQ(Fehler(3478, [&] { IErdluft::GetErdluftDaten(4, &wert); }),
              "Błąd w interfejsie modułu wstępnego podgrzewania powietrza\n(Code nicht bedient)");

    AlleEntbinden();
    const CAuswertDaten daten;
    float t[12] = {};
    const std::function<void()> aufrufe[] = {
        [&] { IErdluft::GetErdluftDaten(4, &wert); },
        [&] { IErdluft::GetAbsorberLaenge(daten); },
        [&] { IErdluft::KorrigiereMonatsTemps(0.0f, t, t, t); },
    };
    for (const auto& aufruf : aufrufe)
        EXPECT_EQ(Fehler(0, aufruf), "Wystąpił nieoczekiwany błąd programu.");
}

} // namespace
} // namespace IErdluft_test
