// SPDX-License-Identifier: GPL-3.0-or-later
// The irradiation and yield methods of the library against values worked by
// hand from their formulas.
#include "data/tools/BibSolar.h"

#include <gtest/gtest.h>

#include <numeric>

namespace BibSolar_test {

namespace {

constexpr std::array<double, 12> kSonneWarszawa{45, 65, 125, 190, 250, 255, 265, 250, 170, 115, 50, 35};

TEST(BibSolar, DayLengthAndIrradiationMatchTheFormulas)
{
    const auto taglicht = bibgen::Taglichtstunden(52.2);
    // 11 June: declination 23.09°, sunset angle acos(-tan 52.2° tan 23.09°)
    // = 123.4°, day length 123.4 / 7.5 = 16.45 h, by hand (0.05 h).
    EXPECT_NEAR(taglicht[5] / 30.0, 16.45, 0.05);
    // 17 January: declination -20.92°, day length 8.05 h.
    EXPECT_NEAR(taglicht[0] / 31.0, 8.05, 0.05);

    // A day without sunshine gets a quarter of the extraterrestrial
    // irradiation; a horizontal plane gets the global irradiation itself.
    std::array<double, 12> keineSonne{};
    const auto dunkel = bibgen::Einstrahlung(52.2, 0.0, keineSonne);
    // June: extraterrestrial 11.52 kWh/m² a day (by hand from the
    // declination and sunset angle above, solar constant 1367 W/m²), a
    // quarter of it for 30 days.
    EXPECT_NEAR(dunkel[5], 0.25 * 11.52 * 30.0, 0.3);

    const auto horizontal = bibgen::Einstrahlung(52.2, 0.0, kSonneWarszawa);
    const auto geneigt = bibgen::Einstrahlung(52.2, 45.0, kSonneWarszawa);
    const double jahrHorizontal = std::accumulate(horizontal.begin(), horizontal.end(), 0.0);
    const double jahrGeneigt = std::accumulate(geneigt.begin(), geneigt.end(), 0.0);
    // Warsaw's yearly global irradiation is about 1,100 kWh/m²; a plane
    // tilted south gets more over the year, most of all in winter.
    EXPECT_NEAR(jahrHorizontal, 1100.0, 100.0);
    EXPECT_GT(jahrGeneigt, jahrHorizontal);
    EXPECT_GT(geneigt[0], 1.5 * horizontal[0]);
    EXPECT_LT(geneigt[5], horizontal[5] * 1.05);
}

TEST(BibSolar, TheCollectorYieldIsTheOpticalGainLessTheLossOverTheOperatingHours)
{
    std::array<double, 12> einstrahlung{};
    einstrahlung.fill(100.0);
    std::array<double, 12> luft{};
    luft.fill(10.0);
    std::array<double, 12> stunden{};
    stunden.fill(200.0);
    // 0.8 * 100 - (4 * 40 + 0.01 * 40 * 40) W/m² * 200 h = 80 - 35.2 = 44.8 kWh/m².
    const auto ertrag = bibgen::KollektorErtrag({0.8, 4.0, 0.01}, 50.0, einstrahlung, luft, stunden);
    EXPECT_NEAR(ertrag[3], 44.8, 1e-9);
    // A loss beyond the gain gives 0, not a negative yield.
    const auto heiss = bibgen::KollektorErtrag({0.8, 4.0, 0.01}, 150.0, einstrahlung, luft, stunden);
    EXPECT_EQ(heiss[3], 0.0);
    // Operating hours: the mean of sunshine and daylight hours.
    const auto betrieb = bibgen::Betriebsstunden(52.2, kSonneWarszawa);
    const auto taglicht = bibgen::Taglichtstunden(52.2);
    EXPECT_NEAR(betrieb[6], (265.0 + taglicht[6]) / 2.0, 1e-9);
}

} // namespace

} // namespace BibSolar_test
