// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/KostenDaten.h"
#include "document/OrbentaErgebnisse.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace OrbentaErgebnisse_test {

namespace {

// The evaluation manager's block with a value that tells array and month
// apart: 100 x array + month.
COrbentaErgebnisse::TBlock kennBlock()
{
    // Value-initialized, then every month of every array gets 100 x array + month, so array 7 in
    // April (month 3) holds 703 and no two slots share a value.
    COrbentaErgebnisse::TBlock block{};
    for (std::size_t a = 0; a < block.size(); ++a)
        for (std::size_t m = 0; m < 12; ++m)
            block[a][m] = static_cast<float>(100 * a + m);
    return block;
}

// A default-constructed record must hold zero in all twelve months of each of the kAnzahlArrays
// arrays.
TEST(OrbentaErgebnisse, StartsWithEveryMonthOfEveryArrayAtZero)
{
    const COrbentaErgebnisse ergebnisse;
    for (std::size_t a = 0; a < COrbentaErgebnisse::kAnzahlArrays; ++a) {
        // The trace names the array index, so a failure points at the array that is not zero.
        SCOPED_TRACE(a);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(ergebnisse.Wert(static_cast<COrbentaErgebnisse::EArray>(a), m), 0.0f);
    }
}

TEST(OrbentaErgebnisse, TakesTheEvaluationsBlockInItsOrder)
{
    // The engine hands its results as this very type; the record takes them
    // without conversion, each array at its place.
    const std::array<std::array<float, 12>, 25> block = kennBlock();
    COrbentaErgebnisse ergebnisse;
    ergebnisse.Uebernehmen(block);
    struct Zeile
    {
        const char* name;
        COrbentaErgebnisse::EArray array;
        std::size_t position;
    };
    // Each position is the array's index in the block, so SoleTemp at 7 must read 700 in January
    // and 711 in December. A wrong enum value would show up as another hundred.
    const Zeile zeilen[] = {
        {"source power first", COrbentaErgebnisse::QuellLeistung, 0},
        {"brine temperature", COrbentaErgebnisse::SoleTemp, 7},
        {"hot-water heat", COrbentaErgebnisse::WWEnergie, 8},
        {"heating demand", COrbentaErgebnisse::HeizBedarf, 13},
        {"heating electricity", COrbentaErgebnisse::HeizStrom, 17},
        {"ground through the second source", COrbentaErgebnisse::SolarErdreich2, 21},
        {"solar used by the heat pump last", COrbentaErgebnisse::SolarWPGenutzt, 24},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(ergebnisse.Wert(zeile.array, m), static_cast<float>(100 * zeile.position + m));
    }
}

TEST(OrbentaErgebnisse, ANewBlockOverwritesEveryArray)
{
    COrbentaErgebnisse ergebnisse;
    ergebnisse.Uebernehmen(kennBlock());
    // A zero block that follows the marked one. Every sum must drop to 0, so no array may keep a
    // value from the first block.
    ergebnisse.Uebernehmen(COrbentaErgebnisse::TBlock{});
    for (std::size_t a = 0; a < COrbentaErgebnisse::kAnzahlArrays; ++a)
        EXPECT_EQ(ergebnisse.Summe(static_cast<COrbentaErgebnisse::EArray>(a)), 0.0f) << a;
}

TEST(OrbentaErgebnisse, SumsAnArrayOverTheTwelveMonths)
{
    COrbentaErgebnisse ergebnisse;
    // Summe adds the twelve monthly values of one array.
    ergebnisse.Uebernehmen(kennBlock());
    // 12 x 1500 + (0 + 1 + ... + 11) = 18066 for array 15.
    EXPECT_FLOAT_EQ(ergebnisse.Summe(COrbentaErgebnisse::HeizQuellEnergie), 18066.0f);
}

TEST(AuswertDaten, ClearSetsEveryValueAndBothFlagsBackToZero)
{
    CAuswertDaten daten;
    // Positions run from 1 up to and including kAnzahl. Each value equals its position, so no slot
    // is zero before Clear.
    for (int position = 1; position <= CAuswertDaten::kAnzahl; ++position)
        daten.SetWert(position, static_cast<float>(position));
    // Both flags are set so that Clear's reset of them can be seen.
    daten.m_bAVE = true;
    daten.m_bVSE = true;
    daten.Clear();
    for (int position = 1; position <= CAuswertDaten::kAnzahl; ++position)
        EXPECT_EQ(daten.Wert(position), 0.0f) << position;
    EXPECT_FALSE(daten.m_bAVE);
    EXPECT_FALSE(daten.m_bVSE);
}

TEST(AuswertDaten, AFreshRecordCopiedIntoAFilledOneLeavesZeros)
{
    CAuswertDaten gefuellt;
    for (int position = 1; position <= CAuswertDaten::kAnzahl; ++position)
        gefuellt.SetWert(position, 1.5f);
    gefuellt.m_bAVE = true;
    gefuellt.m_bVSE = true;
    // Assigning a default-constructed record must reset every value and both flags, just as Clear
    // does.
    gefuellt = CAuswertDaten();
    for (int position = 1; position <= CAuswertDaten::kAnzahl; ++position)
        EXPECT_EQ(gefuellt.Wert(position), 0.0f) << position;
    EXPECT_FALSE(gefuellt.m_bAVE);
    EXPECT_FALSE(gefuellt.m_bVSE);
}

} // namespace

} // namespace OrbentaErgebnisse_test
