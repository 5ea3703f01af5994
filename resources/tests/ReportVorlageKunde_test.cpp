// SPDX-License-Identifier: GPL-3.0-or-later
// The project report's template as the customer reads it: each row names
// the value its words describe.
#include "platform/os/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

namespace ReportVorlageKunde_test {

namespace {

// The template's rows with a heading and one token: heading -> token.
std::map<std::string, std::string> Zeilen()
{
    std::ifstream datei(platform::programFolder() / "raport.html", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(datei)), {});
    std::map<std::string, std::string> zeilen;
    static const std::regex zeile(R"re(<tr><th>([^<]*)</th><td>(#KVX_[A-Z0-9]{4}#)</td>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), zeile); it != std::sregex_iterator(); ++it)
        zeilen[(*it)[1].str()] = (*it)[2].str();
    return zeilen;
}

std::string Text()
{
    std::ifstream datei(platform::programFolder() / "raport.html", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(datei)), {});
}

TEST(ReportVorlageKunde, EachRowNamesTheValueItsWordsDescribe)
{
    const std::map<std::string, std::string> zeilen = Zeilen();
    struct Fall
    {
        const char* zeile;
        const char* token;
    };
    const Fall faelle[] = {
        // The heat pump's own heat, without the solar heat (575/576 count it).
        {"Ciepło z pompy ciepła na ogrzewanie [kWh/rok]", "#KVX_A18X#"},
        {"Ciepło z pompy ciepła na c.w.u. [kWh/rok]", "#KVX_A19X#"},
        // A probe field: the number of probes beside the depth of one.
        {"Liczba sond lub obiegów solanki", "#KVX_QZSX#"},
        {"Głębokość jednej sondy lub łączna długość rur kolektora [m]", "#KVX_QLGX#"},
        {"Rodzaj dolnego źródła", "#KVX_QMEX#"},
        // The whole year's seasonal factors count the heat pump's source drive
        // and defrosting (unless its data contain them) with or without the
        // auxiliary energies asked for (569 and 570 are the same figure: the
        // row shows it once); the second adds the heating circulation pump
        // and the hot-water circulation pump.
        {"Pompa ciepła z pompą dolnego źródła lub wentylatorem i odszranianiem", "#KVX_A14X#"},
        {"Jak wyżej, z pompą obiegową c.o. i pompą cyrkulacyjną", "#KVX_A16X#"},
        // The whole system's auxiliary energies (the source drive, the
        // defrosting, the electric second generator); heating and hot water
        // count all pumps, split by the run time, besides, and their heat is
        // the heat pump's with the solar heat of their part (617 and 618 make
        // no solar deduction).
        {"Uwzględniona energia pomocnicza", "#KVX_A52X#"},
        {"Ogrzewanie: ciepło z pompy ciepła razem z zyskami solarnymi na ogrzewanie (jeśli są), z energią "
         "pomocniczą oraz pompami obiegowymi i dodatkowymi w części przypadającej na ogrzewanie",
         "#KVX_A47X#"},
        {"Ciepła woda użytkowa: ciepło z pompy ciepła razem z zyskami solarnymi na c.w.u. (jeśli są), z "
         "energią pomocniczą oraz pompami obiegowymi i dodatkowymi w części przypadającej na c.w.u.",
         "#KVX_A48X#"},
        // The source's flow (287): a ground source's brine, a well's water.
        {"Natężenie przepływu dolnego źródła: solanki w kolektorze lub pompy studni [m³/h]", "#KVX_QVSX#"},
        // The solar plant's yield as the yearly results show it.
        {"Zyski solarne na ogrzewanie [kWh/rok]", "#KVX_A20X#"},
        {"Zyski solarne na c.w.u. [kWh/rok]", "#KVX_A21X#"},
        {"Zyski solarne do gruntu [kWh/rok]", "#KVX_A22X#"},
        // The user's own heating system under the name of the options.
        {"#KVX_ZK7X#", "#KVX_GKZX#"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        ASSERT_EQ(zeilen.count(fall.zeile), 1u);
        EXPECT_EQ(zeilen.at(fall.zeile), fall.token);
    }
    EXPECT_EQ(zeilen.count("Własny system użytkownika"), 0u);
    EXPECT_EQ(zeilen.count("Pompa ciepła bez energii pomocniczej"), 0u);
    // 570 is 569 whatever the project: no second row shows it.
    for (const auto& [zeile, token] : zeilen)
        EXPECT_NE(token, "#KVX_A15X#") << zeile;
    // The whole system's factor, the result row, says what it counts: the
    // heat pump with the auxiliary energies listed below it, not the
    // circulation and additional pumps.
    EXPECT_NE(Text().find("<tr class=\"wynik\"><th>Instalacja łącznie: pompa ciepła z energią pomocniczą "
                          "wymienioną niżej, bez pomp obiegowych c.o., pompy cyrkulacyjnej i pomp "
                          "dodatkowych</th><td>#KVX_A51X#</td></tr>"),
              std::string::npos);
}

TEST(ReportVorlageKunde, TheHeaderNamesTheProjectAndTheCostsAreYearly)
{
    const std::string text = Text();
    // The report's name is the project's; 480 is the heat source's record.
    EXPECT_NE(text.find("Projekt: <b>#KVX_RPNX#</b>"), std::string::npos);
    EXPECT_EQ(text.find("#KVX_WPNX#"), std::string::npos);
    // The totals of the comparison (1051 ...) are yearly amounts, like the
    // running costs beside them: the line above says "per year".
    EXPECT_NE(text.find("Wszystkie kwoty w jednostce: #KVX_WNJX#"), std::string::npos);
    EXPECT_EQ(text.find("w okresie porównania"), std::string::npos);
    EXPECT_NE(text.find("Całkowite koszty roczne"), std::string::npos);
}

} // namespace

} // namespace ReportVorlageKunde_test
