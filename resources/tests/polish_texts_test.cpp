// SPDX-License-Identifier: GPL-3.0-or-later
// The Polish text table reads as Polish is written: the operating modes are
// named in one form, a question or an exclamation has no blank before its
// mark, no text has a doubled blank, words carry their Polish letters, and a
// unit is multiplied with the dot, not with the programmer's "*".
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace polish_texts_test {

namespace {

// The table's source (UTF-8, one "id##text" a line), id to text.
std::map<unsigned int, std::string> tabelle()
{
    std::ifstream datei(MULDREX_LNG_SOURCE, std::ios::binary);
    std::map<unsigned int, std::string> texte;
    std::string zeile;
    while (std::getline(datei, zeile)) {
        const std::size_t trenner = zeile.find("##");
        if (trenner != std::string::npos && trenner > 0)
            texte[static_cast<unsigned int>(std::stoul(zeile.substr(0, trenner)))] =
                zeile.substr(trenner + 2);
    }
    return texte;
}

// A letter of a word: ASCII letters and every byte of a multi-byte UTF-8
// character (the Polish letters).
bool istBuchstabe(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

bool enthaeltWort(const std::string& text, const std::string& wort)
{
    for (std::size_t pos = text.find(wort); pos != std::string::npos; pos = text.find(wort, pos + 1)) {
        const std::size_t ende = pos + wort.size();
        if ((pos == 0 || !istBuchstabe(text[pos - 1])) && (ende == text.size() || !istBuchstabe(text[ende])))
            return true;
    }
    return false;
}

TEST(PolishTexts, TheTableIsRead)
{
    const auto texte = tabelle();
    ASSERT_GT(texte.size(), 1000u);
    EXPECT_EQ(texte.at(4221), "Muldrex");
}

// The operating modes fill one list under the label "Tryb pracy" (combo 1073
// of the heat-source and selection pages) and the report's row of that name:
// each is an adjective agreeing with "tryb", written out.
TEST(PolishTexts, TheOperatingModesAreNamedInOneForm)
{
    struct Modus
    {
        const char* name;
        unsigned int id;
        const char* text;
    };
    const Modus modi[] = {
        {"mono-energetic, parallel", 3635, "monoenergetyczny równoległy"},
        {"monovalent", 3636, "monowalentny"},
        {"bivalent, parallel", 3637, "biwalentny równoległy"},
        {"mono-energetic, alternative", 3638, "monoenergetyczny alternatywny"},
        {"bivalent, alternative", 3639, "biwalentny alternatywny"},
        {"mono-energetic, partly parallel", 5788, "monoenergetyczny częściowo równoległy"},
        {"bivalent, partly parallel", 5789, "biwalentny częściowo równoległy"},
    };
    const auto texte = tabelle();
    const std::regex form(
        "(monoenergetyczny|monowalentny|biwalentny)( częściowo)?( równoległy| alternatywny)?");
    for (const Modus& modus : modi) {
        SCOPED_TRACE(modus.name);
        ASSERT_EQ(texte.count(modus.id), 1u);
        const std::string& text = texte.at(modus.id);
        EXPECT_EQ(text, modus.text);
        EXPECT_TRUE(std::regex_match(text, form)) << text;
    }
}

TEST(PolishTexts, NoBlankBeforeAQuestionOrExclamationMarkAndNoDoubledBlank)
{
    // "?" or "!" after a blank at the end of a sentence (a version placeholder
    // such as "Wersja ?.??" is no sentence).
    const std::regex blankVorZeichen(" [?!](\\\\n| |$)");
    for (const auto& [id, text] : tabelle()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(std::regex_search(text, blankVorZeichen)) << text;
        EXPECT_EQ(text.find("  "), std::string::npos) << text;
    }
}

TEST(PolishTexts, WordsCarryTheirPolishLetters)
{
    struct Fehler
    {
        const char* falsch;
        const char* richtig;
    };
    // Whole words (or the start of a word's forms where the form ends the
    // entry), as they were found in the table.
    const Fehler fehler[] = {
        {"zewnetrznej", "zewnętrznej"},
        {"dotyczace", "dotyczące"},
        {"nastepnie", "następnie"},
        {"ciag", "ciąg"},
        {"ciagu", "ciągu"},
        {"energi", "energii"},
        {"obowiązujacym", "obowiązującego"},
        {"uwzlędniane", "uwzględniane"},
        {"pzeznaczone", "przeznaczone"},
        {"jedym", "jednym"},
        {"jednowartościowe", "monowalentny"},
        {"nie wystarczające", "niewystarczające"},
        {"Moc grzewcza wystarczające", "Moc grzewcza wystarczająca"},
    };
    const auto texte = tabelle();
    for (const Fehler& f : fehler) {
        SCOPED_TRACE(f.falsch);
        for (const auto& [id, text] : texte)
            EXPECT_FALSE(enthaeltWort(text, f.falsch))
                << id << ": \"" << text << "\" where Polish writes \"" << f.richtig << "\"";
    }
}

// One term for the bivalent point: "biwalentny" as in the operating modes,
// not "biwalencyjny" beside it; no word twice in a row.
TEST(PolishTexts, OneTermForTheBivalentPointAndNoWordTwice)
{
    const std::regex wortDoppelt("(^|[ ,(])(przez|od|w|z|na|do) \\2( |$)");
    for (const auto& [id, text] : tabelle()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(text.find("biwalencyjn"), std::string::npos) << text;
        EXPECT_FALSE(std::regex_search(text, wortDoppelt)) << text;
    }
}

TEST(PolishTexts, UnitsAreMultipliedWithTheDot)
{
    const std::regex sternInEinheit("\\[[^\\]]*\\*[^\\]]*\\]");
    for (const auto& [id, text] : tabelle()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(std::regex_search(text, sternInEinheit)) << text;
    }
}

// The hint after the dimensioning wizard and after a change of heat pump
// says where the pumps' powers are entered: on the project page that opens
// with it, under that page's title.
TEST(PolishTexts, ThePumpPowerHintNamesThePageItOpens)
{
    const auto texte = tabelle();
    const std::string& hinweis = texte.at(3649);
    EXPECT_NE(hinweis.find("„" + texte.at(3385) + "”"), std::string::npos) << hinweis;
    EXPECT_EQ(hinweis.back(), '.') << hinweis;
}

} // namespace

} // namespace polish_texts_test
