// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the text ids that the program's sources hand to the text table: the
// literal ids and named constants passed to every function or lambda that takes
// a text id (a parameter named like textId, captionId or titelTextId), and the
// text column of the tables of control texts (a struct with a text-id member,
// or the control/text pairs of setControlTexts) and the constant arrays of
// unsigned ids. Comments and string literals
// are ignored; an id is a number from 3000 to 6999.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace text_id_scan {

struct TextIdUse
{
    std::string file;
    int line = 0;
    unsigned int id = 0;
    // The function, lambda or table through which the id reaches the text table.
    std::string via;
};

// The code with its comments and the contents of its string and character
// literals replaced by blanks; line breaks stay, so positions keep their line.
std::string withoutCommentsAndLiterals(std::string_view code);

class TextIdScanner
{
public:
    // Every source is added before scan(): the functions that take a text id,
    // the named constants and the table types are collected from all of them.
    void addSource(const std::string& name, std::string_view code);
    std::vector<TextIdUse> scan();

    // What the first pass found, for the scanner's own tests.
    const std::map<std::string, std::set<int>>& textParameters() const { return m_textParameters; }

private:
    struct Source
    {
        std::string name;
        std::string code;
        std::map<std::string, long> constants;
    };
    void collectFunctions(const std::string& code);
    void collectRowTypes(const std::string& code);
    void collectConstants(Source& source);
    void scanCalls(const Source& source, std::vector<TextIdUse>& uses) const;
    void scanRowTables(const Source& source, std::vector<TextIdUse>& uses) const;
    void scanTextAssignments(const Source& source, std::vector<TextIdUse>& uses) const;
    void scanTextArrays(const Source& source, std::vector<TextIdUse>& uses) const;
    void addIds(const Source& source, std::string_view argument, std::size_t position, const std::string& via,
                std::vector<TextIdUse>& uses) const;

    std::vector<Source> m_sources;
    // Function or lambda name -> positions of its text-id parameters.
    std::map<std::string, std::set<int>> m_textParameters;
    // Struct name -> position of its text-id member in a brace initializer.
    std::map<std::string, int> m_rowTypes;
    // Functions whose first parameter is a table of rows: name -> the row's text column.
    std::map<std::string, int> m_rowParameters;
    // Functions taking a list (name, parameter text), sorted out by scan().
    std::vector<std::pair<std::string, std::string>> m_rowListCandidates;
    // Constants defined once in the whole code base with a single value.
    std::map<std::string, long> m_globalConstants;
    std::set<std::string> m_ambiguousConstants;
};

// Reads every .h and .cpp below the root, leaving out tests, test support,
// benchmarks and build folders.
std::vector<TextIdUse> scanSourceTree(const std::filesystem::path& root);

} // namespace text_id_scan
