// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class StartResult
{
    Started,
    NotFound,      // no such file
    NotExecutable, // a file, but not a program that may be run
    Failed,        // the system could not start it
    NoProgram,     // nothing on this system can show a document of its kind
    AlreadyTold,   // nothing was done, and the user has been told why: no second message
};

// Starts an outside program with an argument list, never through a shell, so
// no argument can change what runs. The program runs on its own; nothing waits
// for it. Only a file that exists and is executable is started.
MULDREXGLOB_API StartResult startProgram(const std::filesystem::path& program,
                                         const std::vector<std::string>& arguments);

// The program of a name as a shell would find it, without a shell: a name
// with a "/" is taken as it is; a bare name is looked up in the absolute
// folders of PATH (a file that may be run). Empty when none is found.
MULDREXGLOB_API std::filesystem::path findProgram(const std::string& name);

// One word of a command line as the options keep a program with its
// arguments: unchanged when it holds no blank, tab, line break or double
// quote and is not empty; otherwise enclosed in double quotes, a double quote
// inside written as three.
MULDREXGLOB_API std::u16string quoteCommandWord(std::u16string_view word);

// The words of such a command line, the first being the program: blanks
// separate the words, double quotes group a word that holds blanks, and three
// double quotes in a row stand for one quote character. A command without
// any double quote that as a whole names an existing file is that one program
// (a path kept before it was quoted).
MULDREXGLOB_API std::vector<std::u16string> splitCommandLine(std::u16string_view command);

} // namespace platform
