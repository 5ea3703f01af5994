// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/MedienTyp.h"

#include <gtest/gtest.h>

#include <string_view>

namespace MedienTyp_test {

namespace {

// The medium types with their stored numbers and every table that reads them.
struct TypZeile
{
    // Label only: it is passed to SCOPED_TRACE so a failing row names its medium.
    std::string_view name;
    // Doubles as the index into ArtZeile::nimmt, so each row's number must equal its position in
    // kTypen (0 to 4).
    int zahl;
    TMedienTyp typ;
    TQuellMedium quellMedium;
    // Expected PruefQuellenTempC with false as the second argument; pruefTempKollektorC is the
    // value with true.
    int pruefTempSondeC;
    int pruefTempKollektorC;
};

// Kept in stored-number order because kArten indexes nimmt by zahl; -1 marks the
// direct-evaporation test temperature for both arguments.
constexpr TypZeile kTypen[] = {
    {"brine/water", 0, TMedienTyp::Sole, TQuellMedium::Sonde, 2, 0},
    {"air/water", 1, TMedienTyp::Luft, TQuellMedium::Aussenluft, 2, 2},
    {"water/water", 2, TMedienTyp::Wasser, TQuellMedium::Grundwasser, 10, 10},
    {"direct evaporation", 3, TMedienTyp::Direktverdampfung, TQuellMedium::FlachKollektor, -1, -1},
    {"exhaust air", 4, TMedienTyp::Abluft, TQuellMedium::Abluft, 20, 20},
};

TEST(MedienTyp, EachMediumTypeRowByRow)
{
    for (const TypZeile& z : kTypen) {
        SCOPED_TRACE(z.name);
        EXPECT_EQ(Zahl(z.typ), z.zahl) << "the stored number";
        // ASSERT rather than EXPECT, so an empty optional ends the test before the dereference
        // below.
        ASSERT_TRUE(AlsMedienTyp(z.zahl).has_value());
        EXPECT_EQ(*AlsMedienTyp(z.zahl), z.typ);
        EXPECT_EQ(QuellMediumDesTyps(z.typ), z.quellMedium);
        EXPECT_EQ(PruefQuellenTempC(z.typ, false), z.pruefTempSondeC);
        EXPECT_EQ(PruefQuellenTempC(z.typ, true), z.pruefTempKollektorC);
    }
}

// Probes the values around the valid ranges, 0 to 4 for medium types and 0 to 6 for source kinds,
// plus far-off values.
TEST(MedienTyp, NumbersOutsideTheTablesAreNoType)
{
    for (const int zahl : {-2, -1, 5, 6, 388})
        EXPECT_FALSE(AlsMedienTyp(zahl).has_value()) << zahl;
    for (const int zahl : {-2, -1, 7, 261})
        EXPECT_FALSE(AlsQuellMedium(zahl).has_value()) << zahl;
    // Every number 0 to 6 is a source kind and converts back to itself, so the two conversions are
    // inverse over that range.
    for (int zahl = 0; zahl <= 6; ++zahl) {
        ASSERT_TRUE(AlsQuellMedium(zahl).has_value()) << zahl;
        EXPECT_EQ(Zahl(*AlsQuellMedium(zahl)), zahl);
    }
}

// Which medium types each source kind takes, one row per source kind.
struct ArtZeile
{
    std::string_view name;
    TQuellMedium art;
    int zahl;
    // Indexed by TypZeile::zahl, so the order here must follow the stored numbers 0 to 4.
    bool nimmt[5]; // brine, air, water, direct evaporation, exhaust air
};

constexpr ArtZeile kArten[] = {
    {"vertical probes", TQuellMedium::Sonde, 0, {true, false, false, true, false}},
    {"flat collector", TQuellMedium::FlachKollektor, 1, {true, false, false, true, false}},
    {"outdoor air", TQuellMedium::Aussenluft, 2, {false, true, false, false, false}},
    {"ground water", TQuellMedium::Grundwasser, 3, {false, false, true, false, false}},
    {"kind 4", TQuellMedium::Medium4, 4, {true, false, false, false, false}},
    {"exhaust air", TQuellMedium::Abluft, 5, {false, false, false, false, true}},
    {"kind 6", TQuellMedium::Medium6, 6, {true, false, false, false, false}},
};

TEST(MedienTyp, SourceKindsTakeTheirMediumTypes)
{
    for (const ArtZeile& z : kArten) {
        SCOPED_TRACE(z.name);
        EXPECT_EQ(Zahl(z.art), z.zahl);
        // Checks every source kind against every medium type, 35 pairs in all, including the false
        // entries.
        for (const TypZeile& t : kTypen)
            EXPECT_EQ(QuellMediumNimmt(z.art, t.typ), z.nimmt[t.zahl]) << t.name;
    }
    // The design source of each medium type takes that medium type.
    for (const TypZeile& t : kTypen)
        EXPECT_TRUE(QuellMediumNimmt(QuellMediumDesTyps(t.typ), t.typ)) << t.name;
}

} // namespace

} // namespace MedienTyp_test
