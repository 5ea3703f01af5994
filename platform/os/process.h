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

} // namespace platform
