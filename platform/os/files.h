// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The whole content of a regular file; nothing when it cannot be read, with the
// reason (the system's error text) in error when given.
MULDREXGLOB_API std::optional<std::string> readWholeFile(const std::filesystem::path& file,
                                                         std::string* error = nullptr);

// The same, read straight into storage that the caller provides: storage is
// called once with the file's size in bytes and returns where to put them;
// size is then the number of bytes read. False, with the reason in error, when
// the file cannot be read.
MULDREXGLOB_API bool readWholeFileInto(const std::filesystem::path& file,
                                       const std::function<char*(std::size_t bytes)>& storage,
                                       std::size_t& size, std::string* error = nullptr);

} // namespace platform
