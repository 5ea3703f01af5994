// SPDX-License-Identifier: GPL-3.0-or-later
// The Polish texts the user reads (the text table, the help pages that also
// print the manual, the report templates) carry no German or English term
// where Polish has its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace polish_words_test {

namespace {

struct CLeftover
{
    const char* name;
    std::string word;
    const char* polish;
};

const CLeftover kLeftovers[] = {
    {"the German short name of the seasonal factor", "JAZ", "roczny współczynnik efektywności"},
    {"the German edition of the heat-load standard", "DIN EN 12831", "PN-EN 12831"},
    {"a German word in the restore's safety copy", ".vor-", ".przed-"},
    {"a unit with the programmer's multiplication star", "W/(m*K)", "W/(m·K)"},
    {"a unit with a blank for the product", "W/(m K)", "W/(m·K)"},
    {"a unit with its factors run together", "MJ/(m³K)", "MJ/(m³·K)"},
};

// Whole words only: "JAZ" inside an identifier of a report token is no text.
bool enthaeltWort(const std::string& text, const std::string& wort)
{
    const auto istBuchstabe = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    for (std::size_t pos = text.find(wort); pos != std::string::npos; pos = text.find(wort, pos + 1)) {
        const bool links = pos == 0 || !istBuchstabe(text[pos - 1]) || !istBuchstabe(wort.front());
        const std::size_t ende = pos + wort.size();
        const bool rechts = ende == text.size() || !istBuchstabe(text[ende]) || !istBuchstabe(wort.back());
        if (links && rechts)
            return true;
    }
    return false;
}

std::string utf8Inhalt(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::stringstream puffer;
    puffer << in.rdbuf();
    std::string bytes = puffer.str();
    // The text table is UTF-16 little-endian; its terms are ASCII, so the
    // low bytes are enough to look for them.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::string niedrig;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            niedrig += bytes[i + 1] == 0 ? bytes[i] : '?';
        return niedrig;
    }
    return bytes;
}

std::vector<std::filesystem::path> polnischeQuellen()
{
    const std::filesystem::path wurzel = MULDREX_SOURCE_ROOT;
    std::vector<std::filesystem::path> dateien{wurzel / "resources/lng/muldrexrespol.txt"};
    for (const char* ordner : {"help/html", "resources/reports"})
        for (const auto& eintrag : std::filesystem::directory_iterator(wurzel / ordner))
            if (eintrag.path().extension() == ".htm" || eintrag.path().extension() == ".html")
                dateien.push_back(eintrag.path());
    return dateien;
}

TEST(PolishWords, TheWordFinderTakesWholeWordsOnly)
{
    EXPECT_TRUE(enthaeltWort("wyznacza JAZ według", "JAZ"));
    EXPECT_TRUE(enthaeltWort("(JAZ)", "JAZ"));
    EXPECT_FALSE(enthaeltWort("BerechneJAZnachVDI", "JAZ"));
    EXPECT_TRUE(enthaeltWort("Norma DIN EN 12831 pozwala", "DIN EN 12831"));
    EXPECT_FALSE(enthaeltWort("Norma PN-EN 12831 pozwala", "DIN EN 12831"));
}

TEST(PolishWords, ShippedTextsUseThePolishTerms)
{
    const std::vector<std::filesystem::path> dateien = polnischeQuellen();
    ASSERT_GT(dateien.size(), 10u) << "the help pages were not found";
    for (const CLeftover& rest : kLeftovers) {
        SCOPED_TRACE(rest.name);
        for (const auto& datei : dateien)
            EXPECT_FALSE(enthaeltWort(utf8Inhalt(datei), rest.word))
                << datei << " says \"" << rest.word << "\" where Polish says \"" << rest.polish << "\"";
    }
}

} // namespace

} // namespace polish_words_test
