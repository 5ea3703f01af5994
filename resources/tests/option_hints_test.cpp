// SPDX-License-Identifier: GPL-3.0-or-later
// The messages that send the user to an option name the way there as the
// program shows it: the menu and its entry, the tab of the options and the
// field, each in the words of the text table's own captions.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace option_hints_test {

namespace {

// The texts of the table by id, as the file writes them.
std::map<unsigned int, std::string> texte()
{
    std::map<unsigned int, std::string> tabelle;
    std::ifstream in(MULDREX_LNG_SOURCE, std::ios::binary);
    std::string zeile;
    while (std::getline(in, zeile)) {
        const std::size_t trenner = zeile.find("##");
        if (trenner == std::string::npos || trenner == 0)
            continue;
        try {
            tabelle[static_cast<unsigned int>(std::stoul(zeile.substr(0, trenner)))] =
                zeile.substr(trenner + 2);
        } catch (const std::exception&) {
            // a line that is no entry
        }
    }
    return tabelle;
}

// A caption as the user reads it: without the accelerator's "&".
std::string ohneKuerzel(std::string text)
{
    std::erase(text, '&');
    return text;
}

TEST(OptionHints, EachMessageNamesMenuTabAndFieldAsTheWindowsShowThem)
{
    struct Row
    {
        const char* name;
        unsigned int meldung;
        unsigned int karte;
        unsigned int feld; // 0: no field named
    };
    const Row rows[] = {
        {"the default tariff that cannot be deleted", 7951, 5180, 0},
        {"a report that no program can show", 7952, 5181, 5088},
        {"a viewer of the options that is not installed", 7953, 5181, 5088},
    };
    const std::map<unsigned int, std::string> tabelle = texte();
    // The Tools menu and its options entry, in the menus without and with a
    // project.
    ASSERT_EQ(ohneKuerzel(tabelle.at(4441)), ohneKuerzel(tabelle.at(4543)));
    ASSERT_EQ(ohneKuerzel(tabelle.at(4442)), ohneKuerzel(tabelle.at(4540)));
    const std::string menue = "menu " + ohneKuerzel(tabelle.at(4441)) + " > " + ohneKuerzel(tabelle.at(4442));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string weg = menue + ", karta „" + tabelle.at(row.karte) + "”";
        if (row.feld != 0)
            weg += ", pole „" + tabelle.at(row.feld) + "”";
        EXPECT_NE(tabelle.at(row.meldung).find(weg), std::string::npos)
            << tabelle.at(row.meldung) << "\ndoes not hold\n"
            << weg;
    }
}

} // namespace

} // namespace option_hints_test
