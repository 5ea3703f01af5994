// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// Reads the contents of one named section of an ELF file (32 or 64 bit, little
// endian) straight from the file, without loading or running it. Nothing when
// the file is missing, unreadable, not such an ELF file, malformed, or lacks the
// section.
MULDREXGLOB_API std::optional<std::vector<std::byte>> readElfSection(const std::filesystem::path& file,
                                                                     std::string_view sectionName);

// Where a section lies in the file's bytes: its first byte and its length.
struct ElfSectionPlace
{
    std::size_t offset = 0;
    std::size_t size = 0;
};

// Where the named section lies in an ELF file already read, by the same rules:
// nothing when the bytes are no such ELF file, are malformed, lack the section
// or hold it in no bytes of the file (the place found lies wholly inside them).
MULDREXGLOB_API std::optional<ElfSectionPlace> locateElfSection(std::span<const std::byte> file,
                                                                std::string_view sectionName);

} // namespace platform
