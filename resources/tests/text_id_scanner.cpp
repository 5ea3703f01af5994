// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/tests/text_id_scanner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace text_id_scan {

namespace {

// Inclusive range of ids the scanner reports. addIds drops any value outside it, as well as every
// name it cannot resolve.
constexpr long kErsteTextId = 3000;
constexpr long kLetzteTextId = 6999;

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A parameter or member name that holds a text id: textId, captionId,
// secondTextId, titelTextId, m_nFrageTextID, kontextTextId and the like.
bool isTextIdName(std::string_view name)
{
    // Matching ignores case. "m_nFrageTextID" becomes "m_nfragetextid", which ends in "id" and
    // holds "text", so it counts. "controlId" and a bare "id" do not.
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() < 2 || lower.compare(lower.size() - 2, 2, "id") != 0)
        return false;
    return lower.find("text") != std::string::npos || lower.find("caption") != std::string::npos ||
           lower.find("titel") != std::string::npos;
}

std::string trim(std::string_view text)
{
    std::size_t anfang = 0;
    std::size_t ende = text.size();
    while (anfang < ende && std::isspace(static_cast<unsigned char>(text[anfang])))
        ++anfang;
    while (ende > anfang && std::isspace(static_cast<unsigned char>(text[ende - 1])))
        --ende;
    return std::string(text.substr(anfang, ende - anfang));
}

// The position just after the bracket that closes the one at `open`, or npos.
std::size_t closing(const std::string& code, std::size_t open)
{
    // Any other opening character is treated as '<'. Only brackets of the same kind are counted,
    // and the result is one past the closer: in "f(a(b))" with `open` at 1 the result is 7.
    const char auf = code[open];
    const char zu = auf == '(' ? ')' : auf == '{' ? '}' : auf == '[' ? ']' : '>';
    int tiefe = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        if (code[i] == auf)
            ++tiefe;
        else if (code[i] == zu && --tiefe == 0)
            return i + 1;
    }
    return std::string::npos;
}

struct Argument
{
    std::string text;
    // Offset in the code with comments and literals blanked. That text has the same length as the
    // source, so the offset also holds for the source.
    std::size_t position; // offset in the code
};

// The top-level, comma-separated pieces between the brackets at `open`.
std::vector<Argument> splitArguments(const std::string& code, std::size_t open, std::size_t end)
{
    // `end` is one past the closing bracket, as closing() returns it, so the loop stops just
    // before the closer. Angle brackets are not counted, so commas inside template arguments split
    // pieces.
    std::vector<Argument> teile;
    int tiefe = 0;
    std::size_t anfang = open + 1;
    for (std::size_t i = open + 1; i + 1 < end; ++i) {
        const char c = code[i];
        if (c == '(' || c == '{' || c == '[')
            ++tiefe;
        else if (c == ')' || c == '}' || c == ']')
            --tiefe;
        else if (c == ',' && tiefe == 0) {
            teile.push_back({code.substr(anfang, i - anfang), anfang});
            anfang = i + 1;
        }
    }
    // "()" gives no piece, "(a)" gives one, and "(a,)" gives "a" and an empty piece, because a
    // trailing piece is kept once any comma was seen.
    if (end - 1 > anfang || !teile.empty())
        teile.push_back({code.substr(anfang, end - 1 - anfang), anfang});
    return teile;
}

int lineOf(const std::string& code, std::size_t position)
{
    // Counting newlines before the offset gives a 1-based line. This is correct only because the
    // blanking keeps every newline in place.
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(position), '\n'));
}

// The last word of a declaration piece ("const unsigned int textId = 0" gives
// "textId"), or empty when the piece is no declaration of a named parameter.
std::string declaredName(const std::string& piece)
{
    // The default value is cut at the first '='. "const unsigned int textId = 0" becomes "const
    // unsigned int textId", whose last word is textId.
    std::string ohneVorgabe = piece.substr(0, piece.find('='));
    ohneVorgabe = trim(ohneVorgabe);
    std::size_t ende = ohneVorgabe.size();
    std::size_t anfang = ende;
    while (anfang > 0 && isWordChar(ohneVorgabe[anfang - 1]))
        --anfang;
    // A lone word such as "textId" (an argument of a call) has nothing before it and is no
    // declaration.
    if (anfang == ende || anfang == 0)
        return {};
    // A type must stand before the name.
    const std::string davor = trim(ohneVorgabe.substr(0, anfang));
    // "return x" and "a + b" are rejected. A type ending in '&', '*' or '>' is accepted, as in
    // "const Zeile& textId".
    if (davor.empty() || davor == "return" ||
        !(isWordChar(davor.back()) || davor.back() == '&' || davor.back() == '*' || davor.back() == '>'))
        return {};
    return ohneVorgabe.substr(anfang, ende - anfang);
}

bool isIntegerType(const std::string& piece)
{
    // The type words are searched anywhere in the piece, so "const unsigned int" and
    // "std::uint16_t" both count.
    static const std::regex typ(R"(\b(unsigned|int|long|short|std::uint16_t|std::uint32_t|UINT|WORD)\b)");
    return std::regex_search(piece, typ);
}

const std::set<std::string>& keywords()
{
    // Words that are followed by '(' but are not functions, so they are never recorded as
    // functions with text parameters.
    static const std::set<std::string> woerter = {"if",       "for",   "while",    "switch",        "return",
                                                  "sizeof",   "catch", "decltype", "static_assert", "alignof",
                                                  "noexcept", "throw", "co_return"};
    return woerter;
}

} // namespace

// Every character of a comment or literal except '\n' becomes a blank, so the length, the offsets
// and the line numbers stay those of the input. The quote characters of ordinary literals stay;
// comments lose their delimiters too.
std::string withoutCommentsAndLiterals(std::string_view code)
{
    std::string aus(code);
    std::size_t i = 0;
    const auto leere = [&aus](std::size_t von, std::size_t bis) {
        for (std::size_t k = von; k < bis && k < aus.size(); ++k)
            if (aus[k] != '\n')
                aus[k] = ' ';
    };
    while (i < aus.size()) {
        const char c = aus[i];
        if (c == '/' && i + 1 < aus.size() && aus[i + 1] == '/') {
            const std::size_t ende = aus.find('\n', i);
            leere(i, ende == std::string::npos ? aus.size() : ende);
            i = ende == std::string::npos ? aus.size() : ende;
        } else if (c == '/' && i + 1 < aus.size() && aus[i + 1] == '*') {
            const std::size_t ende = aus.find("*/", i + 2);
            const std::size_t bis = ende == std::string::npos ? aus.size() : ende + 2;
            leere(i, bis);
            i = bis;
        } else if (c == 'R' && i + 1 < aus.size() && aus[i + 1] == '"' &&
                   (i == 0 || !isWordChar(aus[i - 1]) || aus[i - 1] == 'u' || aus[i - 1] == 'L' ||
                    aus[i - 1] == '8')) {
            const std::size_t klammer = aus.find('(', i + 2);
            if (klammer == std::string::npos) {
                ++i;
                continue;
            }
            // The closing sequence is ')' plus the delimiter plus '"'. R"re(...)re" ends at
            // ")re\"".
            const std::string schluss = ")" + aus.substr(i + 2, klammer - i - 2) + "\"";
            const std::size_t ende = aus.find(schluss, klammer);
            const std::size_t bis = ende == std::string::npos ? aus.size() : ende + schluss.size();
            // The 'R' is kept and everything after it is blanked, including the delimiters.
            leere(i + 1, bis);
            i = bis;
        } else if (c == '"' ||
                   (c == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(aus[i - 1]))))) {
            std::size_t k = i + 1;
            // A literal stops at its own quote or at the end of the line. A backslash skips the
            // character after it, so \" does not end the string.
            while (k < aus.size() && aus[k] != c && aus[k] != '\n') {
                if (aus[k] == '\\')
                    ++k;
                ++k;
            }
            leere(i + 1, k);
            // Steps past the closing quote.
            i = k + 1;
        } else {
            ++i;
        }
    }
    return aus;
}

void TextIdScanner::addSource(const std::string& name, std::string_view code)
{
    // Functions, row types and constants are collected here, but calls are scanned only in scan().
    // A call may name a function that a later source declares.
    Source quelle{name, withoutCommentsAndLiterals(code), {}};
    collectFunctions(quelle.code);
    collectRowTypes(quelle.code);
    collectConstants(quelle);
    m_sources.push_back(std::move(quelle));
}

// Declarations and definitions of functions and lambdas with a parameter that
// holds a text id, and of functions that take a table of control texts.
void TextIdScanner::collectFunctions(const std::string& code)
{
    // The optional middle part catches lambdas: in "auto zeige = [&](unsigned int textId)" the
    // name is zeige. Plain calls match too, but their arguments have no type, so declaredName()
    // gives nothing for them.
    static const std::regex aufruf(R"(([A-Za-z_]\w*)\s*(=\s*\[[^\]]*\]\s*)?\()");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), aufruf); it != std::sregex_iterator();
         ++it) {
        std::string name = (*it)[1].str();
        if (keywords().count(name))
            continue;
        // The match ends with '(', so this is the position of that bracket.
        const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
        const std::size_t ende = closing(code, open);
        if (ende == std::string::npos)
            continue;
        const std::vector<Argument> teile = splitArguments(code, open, ende);
        for (std::size_t k = 0; k < teile.size(); ++k) {
            const std::string& teil = teile[k].text;
            const std::string parameter = declaredName(teil);
            if (parameter.empty())
                continue;
            // Parameter positions are keyed by the bare name over all sources, so overloads and
            // same-named functions share one set of positions.
            if (isTextIdName(parameter) && isIntegerType(teil))
                m_textParameters[name].insert(static_cast<int>(k));
        }
        // A parameter that is a list of rows (the commas inside its template
        // arguments split it above): its row type is known only once every
        // source is read.
        const std::string liste = code.substr(open + 1, ende - open - 2);
        if (liste.find("initializer_list<") != std::string::npos ||
            liste.find("vector<") != std::string::npos)
            m_rowListCandidates.emplace_back(name, liste);
    }
}

void TextIdScanner::collectRowTypes(const std::string& code)
{
    // Matches a struct definition up to its opening brace, with group 1 as the type name.
    static const std::regex strukt(R"(\bstruct\s+([A-Za-z_]\w*)\s*\{)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), strukt); it != std::sregex_iterator();
         ++it) {
        const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
        const std::size_t ende = closing(code, open);
        if (ende == std::string::npos)
            continue;
        const std::string rumpf = code.substr(open + 1, ende - open - 2);
        // A struct with a member function, a constructor or a brace initializer is not taken as a
        // row.
        if (rumpf.find('(') != std::string::npos || rumpf.find('{') != std::string::npos)
            continue; // only plain rows of data members
        std::stringstream mitglieder(rumpf);
        std::string mitglied;
        int index = 0;
        // `index` counts only pieces that declareds name, so it is the column of that member in a
        // brace initializer. In struct {int control; unsigned int textId;} the result is 1. Only
        // the first matching member is kept.
        while (std::getline(mitglieder, mitglied, ';')) {
            const std::string name = declaredName(mitglied);
            if (name.empty())
                continue;
            const bool textSpalte = (name == "text" || isTextIdName(name)) && isIntegerType(mitglied);
            if (textSpalte) {
                m_rowTypes[(*it)[1].str()] = index;
                break;
            }
            ++index;
        }
    }
}

void TextIdScanner::collectConstants(Source& source)
{
    static const std::regex konstante(
        R"(\b(?:constexpr|const)\s+(?:static\s+)?(?:unsigned\s+int|unsigned|int|long|std::uint16_t|std::uint32_t|UINT|WORD)\s+([A-Za-z_]\w*)\s*=\s*(\d+)\s*;)");
    for (auto it = std::sregex_iterator(source.code.begin(), source.code.end(), konstante);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].str();
        const long wert = std::stol((*it)[2].str());
        source.constants[name] = wert;
        // A name defined with different values in two sources is marked ambiguous. addIds then
        // resolves it only through the source's own constants.
        const auto global = m_globalConstants.find(name);
        if (global == m_globalConstants.end())
            m_globalConstants[name] = wert;
        else if (global->second != wert)
            m_ambiguousConstants.insert(name);
    }
}

// The ids an argument expression names: number literals and named constants,
// both branches of a conditional.
void TextIdScanner::addIds(const Source& source, std::string_view argument, std::size_t position,
                           const std::string& via, std::vector<TextIdUse>& uses) const
{
    // Identifiers may carry "::" qualifiers. Numbers may carry suffixes and digit separators, and
    // these are sorted out below.
    static const std::regex token(R"([A-Za-z_][\w:]*|\d+[\w']*)");
    const std::string text(argument);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator();
         ++it) {
        std::string wort = (*it)[0].str();
        long wert = -1;
        if (std::isdigit(static_cast<unsigned char>(wort[0]))) {
            // Only u/U suffixes are dropped. "3214u" gives 3214, while "3214L", "0x0C" and "3'214"
            // keep a non-digit and are skipped.
            wort.erase(std::remove_if(wort.begin(), wort.end(), [](char c) { return c == 'u' || c == 'U'; }),
                       wort.end());
            if (wort.find_first_not_of("0123456789") != std::string::npos)
                continue;
            wert = std::stol(wort);
        } else {
            // The qualifier is dropped, so "ids::kTitel" is looked up as "kTitel". A name found
            // nowhere keeps -1 and is dropped by the range check.
            const std::string kurz =
                wort.substr(wort.rfind(':') == std::string::npos ? 0 : wort.rfind(':') + 1);
            if (const auto lokal = source.constants.find(kurz); lokal != source.constants.end())
                wert = lokal->second;
            else if (const auto global = m_globalConstants.find(kurz);
                     global != m_globalConstants.end() && !m_ambiguousConstants.count(kurz))
                wert = global->second;
        }
        // Every token of the argument is tried, which is how both branches of "a ? 3100 : 3101"
        // are reported. The line comes from the argument's offset plus the token's offset within
        // it.
        if (wert >= kErsteTextId && wert <= kLetzteTextId)
            uses.push_back({source.name,
                            lineOf(source.code, position + static_cast<std::size_t>(it->position(0))),
                            static_cast<unsigned int>(wert), via});
    }
}

void TextIdScanner::scanCalls(const Source& source, std::vector<TextIdUse>& uses) const
{
    // Matches every identifier followed by '('. Only names known from collectFunctions, or
    // row-taking functions, go further.
    static const std::regex aufruf(R"(([A-Za-z_]\w*)\s*\()");
    const std::string& code = source.code;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), aufruf); it != std::sregex_iterator();
         ++it) {
        std::string name = (*it)[1].str();
        // In "CKVXString titel(3214, nullptr)" the match is "titel". The word before it, across at
        // least one blank, is taken as the name, so a constructor with a text-id parameter is
        // found through its type.
        if (!m_textParameters.count(name) && !m_rowParameters.count(name)) {
            // A variable built by a constructor that takes a text id
            // ("CKVXString titel(3214, nullptr)"): the type stands before it.
            std::size_t ende = static_cast<std::size_t>(it->position(1));
            while (ende > 0 && std::isspace(static_cast<unsigned char>(code[ende - 1])))
                --ende;
            std::size_t anfang = ende;
            while (anfang > 0 && isWordChar(code[anfang - 1]))
                --anfang;
            // Requires whitespace between the two words. "a.f(" and "x=f(" keep the matched name.
            if (anfang < ende && ende < static_cast<std::size_t>(it->position(1)))
                name = code.substr(anfang, ende - anfang);
        }
        const auto textFunktion = m_textParameters.find(name);
        const auto tabellenFunktion = m_rowParameters.find(name);
        if (textFunktion == m_textParameters.end() && tabellenFunktion == m_rowParameters.end())
            continue;
        const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
        const std::size_t ende = closing(code, open);
        if (ende == std::string::npos)
            continue;
        const std::vector<Argument> teile = splitArguments(code, open, ende);
        // A declaration names its parameters; it passes no id.
        if (!teile.empty() && !declaredName(teile[0].text).empty() && isIntegerType(teile[0].text))
            continue;
        if (textFunktion != m_textParameters.end())
            for (int stelle : textFunktion->second)
                if (static_cast<std::size_t>(stelle) < teile.size()) {
                    const Argument& argument = teile[static_cast<std::size_t>(stelle)];
                    // A table passed where an id stands belongs to another overload.
                    if (argument.text.find('{') == std::string::npos)
                        addIds(source, argument.text, argument.position, name, uses);
                }
        // A row-taking function is read only when it gets exactly one argument. Its first '{'
        // opens the table, and each top-level row is split into columns. For zeige({{1, 3214}, {2,
        // 3215}}) with pairs, column 1 gives 3214 and 3215.
        if (tabellenFunktion != m_rowParameters.end() && teile.size() == 1) {
            const std::string& tabelle = code;
            const std::size_t auf = tabelle.find('{', teile[0].position);
            // The brace must lie inside this call, or the argument is no inline table.
            if (auf == std::string::npos || auf >= ende)
                continue;
            const std::size_t zu = closing(tabelle, auf);
            for (const Argument& zeile : splitArguments(tabelle, auf, zu)) {
                const std::size_t zeileAuf = tabelle.find('{', zeile.position);
                if (zeileAuf == std::string::npos || zeileAuf >= zeile.position + zeile.text.size())
                    continue;
                const std::vector<Argument> spalten =
                    splitArguments(tabelle, zeileAuf, closing(tabelle, zeileAuf));
                const auto spalte = static_cast<std::size_t>(tabellenFunktion->second);
                if (spalte < spalten.size())
                    addIds(source, spalten[spalte].text, spalten[spalte].position, name, uses);
            }
        }
    }
}

// Tables of rows of a struct with a text-id member, and of control/text pairs.
void TextIdScanner::scanRowTables(const Source& source, std::vector<TextIdUse>& uses) const
{
    const std::string& code = source.code;
    // A copy, so the pair type of control and text is added for this scan only, with the text in
    // column 1.
    std::map<std::string, int> typen = m_rowTypes;
    typen["std::pair<int, unsigned int>"] = 1;
    for (const auto& [typ, spalte] : typen) {
        std::size_t von = 0;
        while ((von = code.find(typ, von)) != std::string::npos) {
            const std::size_t nach = von + typ.size();
            const bool ganzesWort =
                (von == 0 || !isWordChar(code[von - 1])) && (nach >= code.size() || !isWordChar(code[nach]));
            von = nach;
            if (!ganzesWort)
                continue;
            // The initializer of this declaration or expression, before its statement ends.
            const std::size_t auf = code.find('{', nach);
            // A ';' or ')' before the next '{' means there is no initializer here, as in a
            // parameter or a cast.
            const std::size_t semikolon = code.find_first_of(";)", nach);
            if (auf == std::string::npos || (semikolon != std::string::npos && semikolon < auf))
                continue;
            const std::string zwischen = code.substr(nach, auf - nach);
            if (zwischen.find('(') != std::string::npos)
                continue; // a function taking such rows: its calls are scanned as calls
            const std::size_t zu = closing(code, auf);
            if (zu == std::string::npos)
                continue;
            std::vector<std::pair<std::size_t, std::size_t>> zeilen;
            const std::vector<Argument> teile = splitArguments(code, auf, zu);
            // The rows stand directly after the type when the first piece is no nested brace and
            // no '=' or '[' comes between. "std::pair<int, unsigned int>{1, 3214}, {2, 3215}"
            // gives two rows.
            const bool einzelneZeile = !teile.empty() && trim(teile[0].text).rfind('{', 0) != 0 &&
                                       zwischen.find('=') == std::string::npos &&
                                       zwischen.find('[') == std::string::npos;
            if (einzelneZeile) {
                // "std::pair<int, unsigned int>{1, 2}, {3, 4}": this row and the ones after it.
                zeilen.emplace_back(auf, zu);
                std::size_t k = zu;
                while (true) {
                    while (k < code.size() && std::isspace(static_cast<unsigned char>(code[k])))
                        ++k;
                    if (k >= code.size() || code[k] != ',')
                        break;
                    ++k;
                    while (k < code.size() && std::isspace(static_cast<unsigned char>(code[k])))
                        ++k;
                    if (k >= code.size() || code[k] != '{')
                        break;
                    const std::size_t kZu = closing(code, k);
                    zeilen.emplace_back(k, kZu);
                    k = kZu;
                }
            } else {
                // An array of rows, or a std::array holding one brace more.
                std::size_t innen = auf;
                // In "std::array<Zeile, 2> t = {{{1, 3214}, {2, 3215}}}" the outer braces hold one
                // piece starting with "{{". The rows are then read from the next brace inward.
                if (teile.size() == 1) {
                    const std::string einziges = trim(teile[0].text);
                    const std::size_t zweites = einziges.find_first_not_of(" \t\n", 1);
                    if (!einziges.empty() && einziges[0] == '{' && zweites != std::string::npos &&
                        einziges[zweites] == '{')
                        innen = code.find('{', auf + 1);
                }
                for (const Argument& teil : splitArguments(code, innen, closing(code, innen))) {
                    const std::string zeile = trim(teil.text);
                    // A piece that is no brace row (a plain value) gives no row.
                    if (zeile.rfind('{', 0) != 0)
                        continue;
                    const std::size_t zeileAuf = code.find('{', teil.position);
                    zeilen.emplace_back(zeileAuf, closing(code, zeileAuf));
                }
            }
            for (const auto& [zeileAuf, zeileZu] : zeilen) {
                const std::vector<Argument> spalten = splitArguments(code, zeileAuf, zeileZu);
                // A row with fewer columns than the text column is skipped.
                if (static_cast<std::size_t>(spalte) < spalten.size())
                    addIds(source, spalten[static_cast<std::size_t>(spalte)].text,
                           spalten[static_cast<std::size_t>(spalte)].position, typ, uses);
            }
        }
    }
}

// Assignments of an id to a variable or member that holds a text id
// ("textId = 3314;", "d.textParameter = 4319;", ".parameterFehler" excepted).
void TextIdScanner::scanTextAssignments(const Source& source, std::vector<TextIdUse>& uses) const
{
    // Group 1 is the target and group 2 the number, followed by ';', ',' or '}'. "textId == 3314"
    // does not match, because after the first '=' a second '=' stands where the digits must.
    static const std::regex zuweisung(R"(([A-Za-z_]\w*)\s*=\s*(\d+)\s*[;,}])");
    const std::string& code = source.code;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), zuweisung); it != std::sregex_iterator();
         ++it) {
        const std::string name = (*it)[1].str();
        // Besides text-id names, any name beginning with "text" counts, such as "textParameter" in
        // "d.textParameter = 4319;".
        if (!isTextIdName(name) && name.rfind("text", 0) != 0)
            continue;
        addIds(source, (*it)[2].str(), static_cast<std::size_t>(it->position(2)), name, uses);
    }
}

// Constant arrays of unsigned numbers: the program keeps its lists of text
// ids so (control ids are int), e.g. the month abbreviations.
void TextIdScanner::scanTextArrays(const Source& source, std::vector<TextIdUse>& uses) const
{
    // Group 1 holds the name of a plain array and group 2 that of a std::array. The match ends at
    // the initializer's '{'. int arrays never match.
    static const std::regex feld(
        R"(\b(?:constexpr|const)\s+(?:static\s+)?(?:unsigned\s+int\s+([A-Za-z_]\w*)\s*\[\s*\w*\s*\]|std::array<\s*unsigned\s+int\s*,\s*\w+\s*>\s+([A-Za-z_]\w*))\s*=\s*\{)");
    const std::string& code = source.code;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), feld); it != std::sregex_iterator(); ++it) {
        const std::size_t auf = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
        const std::size_t zu = closing(code, auf);
        if (zu == std::string::npos)
            continue;
        const std::string name = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        // The whole initializer goes to addIds, so every in-range number or resolvable constant in
        // it is reported.
        addIds(source, code.substr(auf + 1, zu - auf - 2), auf + 1, name, uses);
    }
}

std::vector<TextIdUse> TextIdScanner::scan()
{
    // Row-list candidates are resolved only here, once every source has given its struct types.
    // "initializer_list<Zeile>" or "vector<Zeile>" becomes a row parameter with Zeile's text
    // column.
    for (const auto& [name, liste] : m_rowListCandidates) {
        if (liste.find("pair<int, unsigned int>") != std::string::npos)
            m_rowParameters[name] = 1;
        // When a list names several row types, the last match in the map's name order sets the
        // column.
        for (const auto& [typ, spalte] : m_rowTypes) {
            const std::size_t stelle = liste.find("<" + typ + ">");
            if (stelle != std::string::npos)
                m_rowParameters[name] = spalte;
        }
    }
    std::vector<TextIdUse> uses;
    // Each source is run through all four scans in turn, so the uses come grouped by source in the
    // order the sources were added.
    for (const Source& quelle : m_sources) {
        scanCalls(quelle, uses);
        scanRowTables(quelle, uses);
        scanTextAssignments(quelle, uses);
        scanTextArrays(quelle, uses);
    }
    return uses;
}

std::vector<TextIdUse> scanSourceTree(const std::filesystem::path& root)
{
    // These directories are not descended into, nor any whose name starts with "build". Only .cpp
    // and .h files are collected.
    static const std::set<std::string> ausgelassen = {"tests", "testing", "bench", ".git"};
    TextIdScanner scanner;
    std::vector<std::filesystem::path> dateien;
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it);
         ++it) {
        const std::filesystem::path& pfad = it->path();
        const std::string name = pfad.filename().string();
        if (it->is_directory()) {
            if (ausgelassen.count(name) || name.rfind("build", 0) == 0)
                it.disable_recursion_pending();
            continue;
        }
        if (pfad.extension() == ".cpp" || pfad.extension() == ".h")
            dateien.push_back(pfad);
    }
    // Sorting fixes the order in which sources are read, which makes the order of the result
    // repeatable.
    std::sort(dateien.begin(), dateien.end());
    for (const auto& pfad : dateien) {
        std::ifstream datei(pfad, std::ios::binary);
        std::stringstream inhalt;
        inhalt << datei.rdbuf();
        // Each use is named by its path relative to the root.
        scanner.addSource(std::filesystem::relative(pfad, root).string(), inhalt.str());
    }
    return scanner.scan();
}

} // namespace text_id_scan
