// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/ZahlSpeichern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ZahlSpeichern_test {

namespace {

struct Fall
{
    const char* name;
    double wert;
    double minimum;
    double maximum;
    int stellen;
    bool speicherbar;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each row says what the file would give back: "%.*f" of the value, read again.
const Fall kFaelle[] = {
    {"NullImBereich", 0.0, 0.0, 10.0, 6, true},
    {"WinzigerWertWirdNull", 1e-30, 0.0, 10.0, 6, false},
    {"WinzigerNegativerWertWirdNull", -1e-30, -30.0, 50.0, 6, false},
    {"SechsteStelleGehtVerloren", 0.0000012, 0.0, 1.0, 6, false},
    {"KleinAberGanzGespeichert", 0.000012, 0.0, 1.0, 6, true},
    {"FloatZehntel", static_cast<double>(0.1f), 0.0, 10.0, 6, true},
    {"VieleStellenGroesserWert", 0.123456789, 0.0, 1.0, 6, true},
    {"UntereGrenze", 500.0, 500.0, 5000.0, 6, true},
    {"FloatAnDerUnterenGrenze", static_cast<double>(0.01f), 0.01, 10.0, 6, true},
    {"FloatAnDerOberenGrenze", static_cast<double>(9.99f), 0.0, 9.99, 2, true},
    {"ObereGrenze", 5000.0, 500.0, 5000.0, 6, true},
    {"UeberDerGrenze", 5000.5, 500.0, 5000.0, 6, false},
    {"UnterDerGrenze", 499.9, 500.0, 5000.0, 6, false},
    {"Riesig", 1e38, 0.01, 10.0, 6, false},
    {"Unendlich", kInf, -kInf, kInf, 6, false},
    {"KeineZahl", kNaN, 0.0, 10.0, 6, false},
    {"PreisMitEinerStelle", 12.3, 0.0, 10000.0, 1, true},
    {"PreisMitZweiStellen", 12.34, 0.0, 10000.0, 1, false},
    {"PreisGrossMitZweiStellen", 1234.56, 0.0, 10000.0, 1, false},
    // Rounding to the stored decimals must not carry a value over its limit.
    {"RundetUeberDieGrenze", 9.99, 0.0, 10.0, 1, false},
};

class ZahlSpeichernTest : public ::testing::TestWithParam<Fall>
{};

TEST_P(ZahlSpeichernTest, GibtNurZuDieDieDateiZurueckgibt)
{
    const Fall& f = GetParam();
    EXPECT_EQ(IstSpeicherbar(f.wert, f.minimum, f.maximum, f.stellen), f.speicherbar)
        << "value " << f.wert << " range " << f.minimum << " to " << f.maximum << " decimals " << f.stellen
        << " reads back as " << GespeicherterWert(f.wert, f.stellen);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZahlSpeichernTest, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& zeile) {
                             return std::string(zeile.param.name);
                         });

TEST(ZahlSpeichern, GespeicherterWertIstDerGeleseneText)
{
    EXPECT_EQ(GespeicherterWert(1e-30), 0.0);
    EXPECT_EQ(GespeicherterWert(12.34, 1), 12.3);
    EXPECT_DOUBLE_EQ(GespeicherterWert(0.1234567), 0.123457);
    EXPECT_TRUE(std::isnan(GespeicherterWert(kInf)));
    EXPECT_TRUE(std::isnan(GespeicherterWert(kNaN)));
}

} // namespace

} // namespace ZahlSpeichern_test
