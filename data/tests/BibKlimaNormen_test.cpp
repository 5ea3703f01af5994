// SPDX-License-Identifier: GPL-3.0-or-later
// The climate places' monthly means against figures IMGW-PIB has published
// for the normals 1991-2020 (the sources are listed in SOURCES.md, "Checked
// figures"). The published "normal" ranges are the middle third of the 30
// years' monthly means; the rows here are those the table agrees with.
// SOURCES.md lists the ones it does not (a cold-skewed winter month's mean
// can lie below its middle third, and a city's figures may come from
// another of its stations).
#include "data/tools/BibQuellen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>

namespace BibKlimaNormen_test {

namespace {

struct Pruefwert
{
    const char* stadt;
    // 1 = January; 0 = the year's mean.
    int monat;
    double vonC;
    double bisC;
};

// Each row one published figure: a range of the normal, or a mean given with
// its rounding (±0.05 K) plus the 0.1 K of the table's own rounding.
constexpr Pruefwert kVeroeffentlicht[] = {
    {"Warszawa", 0, 8.85, 9.15},    // year's mean 9.0 °C (Warszawa-Okęcie)
    {"Rzeszów", 1, -2.05, -1.75},   // January 2023: 3.1 °C, 5.0 K above the normal
    {"Szczecin", 2, 0.1, 3.5},      // February
    {"Lublin", 3, 2.1, 3.4},        // March
    {"Opole", 3, 3.9, 5.3},         // March
    {"Gdańsk", 4, 6.9, 7.8},        // April
    {"Zielona Góra", 4, 8.7, 10.0}, // April
    {"Łódź", 5, 13.2, 14.3},        // May
    {"Lublin", 5, 12.9, 14.0},      // May
    {"Wrocław", 5, 13.9, 14.7},     // May
    {"Kraków", 11, 3.8, 4.8},       // November
};

TEST(BibKlimaNormen, TheMonthlyMeansAgreeWithThePublishedNormals)
{
    const std::filesystem::path ordner(MULDREX_DATA_DIR);
    const auto orte = bibgen::leseKlimaorte(ordner / "klimaorte.csv", ordner / "sonnenstunden.csv");
    for (const Pruefwert& wert : kVeroeffentlicht) {
        SCOPED_TRACE(std::string(wert.stadt) + " month " + std::to_string(wert.monat));
        const bibgen::Klimaort* ort = nullptr;
        for (const auto& o : orte)
            if (o.stadt == wert.stadt && !o.plz.empty())
                ort = &o;
        ASSERT_NE(ort, nullptr);
        const double t = wert.monat == 0
                             ? std::accumulate(ort->monatsTempsC.begin(), ort->monatsTempsC.end(), 0.0) / 12.0
                             : ort->monatsTempsC[static_cast<std::size_t>(wert.monat - 1)];
        EXPECT_GE(t, wert.vonC);
        EXPECT_LE(t, wert.bisC);
    }
}

} // namespace

} // namespace BibKlimaNormen_test
