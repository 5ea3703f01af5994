// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole content of a regular file; nothing when it cannot be read, with the
// reason (the system's error text) in error when given.
MULDREXGLOB_API std::optional<std::string> readWholeFile(const std::filesystem::path& file,
                                                         std::string* error = nullptr);

} // namespace platform
