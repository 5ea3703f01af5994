// SPDX-License-Identifier: GPL-3.0-or-later
// A program with its arguments kept as one command line: each word quoted as
// needed, and the words read back as they were.
#include "platform/os/process.h"

#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace command_line_test {

namespace {

TEST(CommandLine, EachWordIsQuotedOnlyAsNeededAndReadBackUnchanged)
{
    struct Row
    {
        const char* name;
        std::u16string word;
        std::u16string quoted;
    };
    // By these rows, a word is wrapped in double quotes only when it holds a blank, a tab or a
    // quote, or is empty. Inside the quotes each quote becomes three, so say"hi becomes
    // "say"""hi". Shell characters such as $ ; | are not quoted.
    const Row rows[] = {
        {"a plain path", u"/usr/bin/podglad", u"/usr/bin/podglad"},
        {"a path with a blank", u"/opt/Mój Podgląd/view", u"\"/opt/Mój Podgląd/view\""},
        {"a tab", u"a\tb", u"\"a\tb\""},
        {"a double quote inside", u"say\"hi", u"\"say\"\"\"hi\""},
        {"a double quote at both ends", u"\"x\"", u"\"\"\"\"x\"\"\"\""},
        {"an empty word", u"", u"\"\""},
        {"shell characters stay plain", u"$HOME;rm|x", u"$HOME;rm|x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::quoteCommandWord(row.word), row.quoted);
        // Joining the quoted word twice around -p and expecting three words back checks that each
        // quoted word ends where it should. It also checks that an empty word survives as its own
        // argument.
        const std::u16string befehl =
            platform::quoteCommandWord(row.word) + u" -p " + platform::quoteCommandWord(row.word);
        EXPECT_EQ(platform::splitCommandLine(befehl),
                  (std::vector<std::u16string>{row.word, u"-p", row.word}));
    }
}

TEST(CommandLine, AnUnquotedPathWithBlanksIsOneProgramOnlyWhenTheFileExists)
{
    const testing_support::TempDir dir;
    // Blanks in both the folder and the file name make an unquoted split ambiguous unless the
    // existing file decides it.
    const std::filesystem::path programm = dir.path() / "Mój Podgląd" / "view er";
    std::filesystem::create_directories(programm.parent_path());
    std::ofstream(programm) << "#!/bin/sh\n";
    const std::u16string pfad = programm.u16string();
    // The whole unquoted text is one program because that file exists; the second check shows that
    // blanks around it are trimmed.
    EXPECT_EQ(platform::splitCommandLine(pfad), std::vector<std::u16string>{pfad});
    EXPECT_EQ(platform::splitCommandLine(u" " + pfad + u" "), std::vector<std::u16string>{pfad});
    // A folder is no program; words after the path are arguments.
    const std::u16string ordner = programm.parent_path().u16string();
    // These counts assume that the temporary folder's own path has no blanks. The folder splits at
    // its one blank into 2 words. The path with " -p" splits at the blank of each of its last two
    // parts, plus -p, giving 4.
    EXPECT_EQ(platform::splitCommandLine(ordner).size(), 2u);
    EXPECT_EQ(platform::splitCommandLine(pfad + u" -p").size(), 4u);
}

} // namespace

} // namespace command_line_test
