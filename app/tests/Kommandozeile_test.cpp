// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Kommandozeile.h"

#include <gtest/gtest.h>

namespace {

struct Fall
{
    const char* name;
    std::vector<std::u16string> argumente;
    std::uint32_t primaer;
    std::uint32_t sub;
    std::uint32_t waehrung;
    bool experte;
    bool optionen;
    std::u16string bibKennung;
    std::vector<std::u16string> unbekannt;
};

TEST(COBTCommandLine, TakesEachSwitchAndItsValueAsTheTableSays)
{
    const Fall faelle[] = {
        {"dash and slash both start a switch",
         {u"-PL", u"21", u"/SL", u"1"},
         21,
         1,
         0,
         false,
         false,
         u"",
         {}},
        {"letter case matters", {u"-pl", u"21"}, 0, 0, 0, false, false, u"", {u"pl"}},
        {"a second value switch disarms the first",
         {u"-PL", u"-SL", u"2", u"7"},
         0,
         2,
         0,
         false,
         false,
         u"",
         {}},
        {"text that is no number reads as 0", {u"-PL", u"abc"}, 0, 0, 0, false, false, u"", {}},
        {"leading digits count", {u"-CU", u"12x"}, 0, 0, 12, false, false, u"", {}},
        {"BK last stores nothing", {u"-BK"}, 0, 0, 0, false, false, u"", {}},
        {"BK takes its text", {u"-BK", u"(lib)"}, 0, 0, 0, false, false, u"(lib)", {}},
        {"a plain argument opens nothing", {u"projekt"}, 0, 0, 0, false, false, u"", {}},
        {"access code needs its switch mark", {u"836194"}, 0, 0, 0, false, false, u"", {}},
        {"access code with its mark", {u"-836194"}, 0, 0, 0, true, false, u"", {}},
        {"access code disarms a value switch", {u"-PL", u"/836194", u"21"}, 0, 0, 0, true, false, u"", {}},
        {"conf asks for the options", {u"/conf"}, 0, 0, 0, false, true, u"", {}},
        {"unknown switches are collected in order",
         {u"-xyz", u"--help", u"-PL", u"21"},
         21,
         0,
         0,
         false,
         false,
         u"",
         {u"xyz", u"-help"}},
        {"DD, BD and CD consume their value",
         {u"-DD", u"a", u"-BD", u"b", u"-CD", u"c", u"-SL", u"3"},
         0,
         3,
         0,
         false,
         false,
         u"",
         {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        COBTCommandLine zeile;
        zeile.ParseCommandLine(fall.argumente);
        const CKommandozeilenWerte& werte = zeile.Werte();
        EXPECT_EQ(werte.sprachePrimaer, fall.primaer);
        EXPECT_EQ(werte.spracheSub, fall.sub);
        EXPECT_EQ(werte.waehrung, fall.waehrung);
        EXPECT_EQ(werte.expertenModus, fall.experte);
        EXPECT_EQ(werte.optionenBeimStart, fall.optionen);
        EXPECT_EQ(werte.bibKennung.m_str, fall.bibKennung);
        EXPECT_EQ(werte.unbekannt, fall.unbekannt);
    }
}

TEST(COBTCommandLine, TheAccessCodeComesFromTheSetting)
{
    COBTCommandLine zeile(u"4711");
    zeile.ParseCommandLine({u"-836194", u"-4711"});
    EXPECT_TRUE(zeile.Werte().expertenModus);
    EXPECT_EQ(zeile.Werte().unbekannt, std::vector<std::u16string>{u"836194"});
}

TEST(TrenneBildschirmfoto, TakesTheFileOutAndLeavesTheRest)
{
    struct Foto
    {
        const char* name;
        std::vector<std::u16string> argumente;
        std::u16string datei;
        std::vector<std::u16string> rest;
    };
    const Foto faelle[] = {
        {"none", {u"-conf"}, u"", {u"-conf"}},
        {"alone", {u"--screenshot", u"/tmp/a.png"}, u"/tmp/a.png", {}},
        {"between switches",
         {u"-PL", u"21", u"--screenshot", u"b.png", u"-conf"},
         u"b.png",
         {u"-PL", u"21", u"-conf"}},
        {"without a file", {u"-conf", u"--screenshot"}, u"", {u"-conf", u"--screenshot"}},
    };
    for (const Foto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::vector<std::u16string> argumente = fall.argumente;
        EXPECT_EQ(TrenneBildschirmfoto(argumente), fall.datei);
        EXPECT_EQ(argumente, fall.rest);
    }
}

} // namespace
