// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/ZahlSpeichern.h"

#include "shared/values/ZahlLesen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace ZahlSpeichern_test {

namespace {

constexpr ESpeicherbar kJa = ESpeicherbar::Ja;
constexpr ESpeicherbar kBereich = ESpeicherbar::AusserhalbDesBereichs;
constexpr ESpeicherbar kStellen = ESpeicherbar::ZuVieleNachkommastellen;

struct Fall
{
    const char* name;
    // The number as the user typed it.
    const char* text;
    double minimum;
    double maximum;
    int stellen;
    // What the check finds for a double member and for a float member that
    // read the text.
    ESpeicherbar alsDouble;
    ESpeicherbar alsFloat;
};

const char* Name(ESpeicherbar befund)
{
    switch (befund) {
    case ESpeicherbar::Ja:
        return "kept";
    case ESpeicherbar::AusserhalbDesBereichs:
        return "outside the range";
    case ESpeicherbar::ZuVieleNachkommastellen:
        return "too many decimals";
    }
    return "?";
}

// Each row says what the file would give back: "%.*f" of the value, read again.
const Fall kFaelle[] = {
    {"NullImBereich", "0", 0.0, 10.0, 6, kJa, kJa},
    {"MinusNull", "-0", 0.0, 10.0, 1, kJa, kJa},
    {"WinzigerWertWirdNull", "1e-30", 0.0, 10.0, 6, kStellen, kStellen},
    {"WinzigerNegativerWertWirdNull", "-1e-30", -30.0, 50.0, 6, kStellen, kStellen},
    {"SechsteStelleGehtVerloren", "0.0000012", 0.0, 1.0, 6, kStellen, kStellen},
    {"KleinAberGanzGespeichert", "0.000012", 0.0, 1.0, 6, kJa, kJa},
    {"Zehntel", "0.1", 0.0, 10.0, 6, kJa, kJa},
    {"ZehntelMitEinerStelle", "0.1", 0.0, 10000.0, 1, kJa, kJa},
    {"SiebteStelleGehtVerloren", "0.123456789", 0.0, 1.0, 6, kStellen, kStellen},
    {"UntereGrenze", "500", 500.0, 5000.0, 6, kJa, kJa},
    // A float's 0.01 lies a little below 0.01, but 0.01 was typed.
    {"HundertstelAnDerUnterenGrenze", "0.01", 0.01, 10.0, 6, kJa, kJa},
    {"AnDerOberenGrenzeMitZweiStellen", "9.99", 0.0, 9.99, 2, kJa, kJa},
    {"ObereGrenze", "5000", 500.0, 5000.0, 6, kJa, kJa},
    {"UeberDerGrenze", "5000.5", 500.0, 5000.0, 6, kBereich, kBereich},
    {"UnterDerGrenze", "499.9", 500.0, 5000.0, 6, kBereich, kBereich},
    {"Riesig", "1e38", 0.01, 10.0, 6, kBereich, kBereich},
    {"NegativMitEinerStelle", "-18.5", -30.0, 50.0, 1, kJa, kJa},
    {"NegativeUntereGrenze", "-30.0", -30.0, 50.0, 1, kJa, kJa},
    {"KnappUnterDerNegativenGrenze", "-30.05", -30.0, 50.0, 1, kBereich, kBereich},
    {"PreisMitEinerStelle", "12.3", 0.0, 10000.0, 1, kJa, kJa},
    {"PreisMitZweiStellen", "12.34", 0.0, 10000.0, 1, kStellen, kStellen},
    {"PreisGrossMitZweiStellen", "1234.56", 0.0, 10000.0, 1, kStellen, kStellen},
    {"PreisKnappUnterDemHoechsten", "9999.9", 0.0, 10000.0, 1, kJa, kJa},
    {"HoechsterPreis", "10000.0", 0.0, 10000.0, 1, kJa, kJa},
    // Stored as "10000.0": within the range, but not the number typed.
    {"RundetAufDenHoechstenPreis", "9999.96", 0.0, 10000.0, 1, kStellen, kStellen},
    {"KnappUeberDemHoechstenPreis", "10000.04", 0.0, 10000.0, 1, kBereich, kBereich},
    {"HalbeStelleUeberDemHoechstenPreis", "10000.05", 0.0, 10000.0, 1, kBereich, kBereich},
    // Rounding to the stored decimals must not carry a value over its limit.
    {"RundetUeberDieGrenze", "9.99", 0.0, 10.0, 1, kStellen, kStellen},
    {"TausendstelUeberDerGrenze", "1000.001", 0.0, 1000.0, 3, kBereich, kBereich},
    // A float holds this number as 10000: the float's value is in the range.
    {"WenigerAlsEinFloatUnterscheidet", "10000.0001", 0.0, 10000.0, 1, kBereich, kJa},
};

class ZahlSpeichernTest : public ::testing::TestWithParam<Fall>
{};

TEST_P(ZahlSpeichernTest, NimmtNurWasImBereichLiegtUndDieDateiWieGetipptZurueckgibt)
{
    const Fall& f = GetParam();
    const std::string_view text(f.text);
    const GeleseneZahl<double> d = LeseDouble(text);
    const GeleseneZahl<float> fl = LeseFloat(text);
    ASSERT_TRUE(d.istGanzerText(text) && fl.istGanzerText(text)) << f.text;
    EXPECT_STREQ(Name(PruefeSpeicherbar(d.wert, f.minimum, f.maximum, f.stellen)), Name(f.alsDouble))
        << f.text << " as a double in " << f.minimum << " to " << f.maximum << " with " << f.stellen
        << " decimals";
    EXPECT_STREQ(Name(PruefeSpeicherbar(fl.wert, f.minimum, f.maximum, f.stellen)), Name(f.alsFloat))
        << f.text << " as a float in " << f.minimum << " to " << f.maximum << " with " << f.stellen
        << " decimals";
    EXPECT_EQ(IstSpeicherbar(d.wert, f.minimum, f.maximum, f.stellen), f.alsDouble == kJa);
    EXPECT_EQ(IstSpeicherbar(fl.wert, f.minimum, f.maximum, f.stellen), f.alsFloat == kJa);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZahlSpeichernTest, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& zeile) {
                             return std::string(zeile.param.name);
                         });

TEST(ZahlSpeichern, EinWertDerKeineZahlIstLiegtAusserhalbJedesBereichs)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(PruefeSpeicherbar(kInf, -kInf, kInf), kBereich);
    EXPECT_EQ(PruefeSpeicherbar(kNaN, 0.0, 10.0), kBereich);
    EXPECT_EQ(PruefeSpeicherbar(std::numeric_limits<float>::infinity(), -kInf, kInf), kBereich);
    EXPECT_EQ(PruefeSpeicherbar(std::numeric_limits<float>::quiet_NaN(), 0.0, 10.0), kBereich);
}

TEST(ZahlSpeichern, GespeicherterWertIstDerGeleseneText)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(GespeicherterWert(1e-30), 0.0);
    EXPECT_EQ(GespeicherterWert(12.34, 1), 12.3);
    EXPECT_DOUBLE_EQ(GespeicherterWert(0.1234567), 0.123457);
    EXPECT_TRUE(std::isnan(GespeicherterWert(kInf)));
    EXPECT_TRUE(std::isnan(GespeicherterWert(kNaN)));
}

} // namespace

} // namespace ZahlSpeichern_test
