// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Reads the contents of one named section of an ELF file (32 or 64 bit, little
// endian) straight from the file, without loading or running it. Nothing when
// the file is missing, unreadable, not such an ELF file, malformed, or lacks the
// section.
MULDREXGLOB_API std::optional<std::vector<std::byte>> readElfSection(const std::filesystem::path& file,
                                                                     std::string_view sectionName);

} // namespace platform
