// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <filesystem>

namespace platform {

// The program folder: where the deliverables lie and from which the program
// loads its libraries and data by file name. It is the folder of
// libmuldrexglob.so itself, so every program that links the library agrees on it.
MULDREXGLOB_API std::filesystem::path programFolder();

// A bare or relative name taken to the program folder; an absolute path stays.
// Names given by the program are never resolved against the working directory.
MULDREXGLOB_API std::filesystem::path inProgramFolder(const std::filesystem::path& name);

MULDREXGLOB_API bool fileExists(const std::filesystem::path& file);

} // namespace platform
