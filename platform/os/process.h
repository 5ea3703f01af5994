// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

enum class StartResult
{
    Started,
    NotFound,      // no such file
    NotExecutable, // a file, but not a program that may be run
    Failed,        // the system could not start it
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

} // namespace platform
