// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' reader of a whole file.
#pragma once

#include "platform/os/files.h"

#include <filesystem>
#include <string>

namespace testing_support {

// A file's bytes as on disk ("<missing>" when there is no file).
inline std::string dateiBytes(const std::filesystem::path& datei)
{
    return platform::readWholeFile(datei).value_or("<missing>");
}

} // namespace testing_support
