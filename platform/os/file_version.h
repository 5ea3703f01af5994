// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The version block of a deliverable: kept in its own ELF section so that the
// version can be read from the file without loading it.
struct MULDREXGLOB_API FileVersion
{
    // major, minor, build, revision
    std::array<std::uint16_t, 4> file{};
    std::array<std::uint16_t, 4> product{};
    // Descriptive strings such as "FileDescription" and "InternalName", in UTF-8.
    std::vector<std::pair<std::string, std::string>> strings;

    // The version as one number: major * 10000 + minor * 1000 + build * 10 + revision.
    // Not for comparing or showing a version: different versions give the same
    // number (2.10.0.0, 1.20.0.0 and 3.0.0.0 all give 30000), and a part above 9
    // (99 for build) spills into the next. Compare the parts (file) in order and
    // show them with versionText.
    std::uint32_t number() const;
};

// The four parts as they are stored, joined by points: "65535.5.88.5".
MULDREXGLOB_API std::string versionText(const std::array<std::uint16_t, 4>& parts);

inline constexpr const char* kVersionSection = ".muldrex_version";

MULDREXGLOB_API std::vector<std::byte> encodeVersionBlock(const FileVersion& version);
MULDREXGLOB_API std::optional<FileVersion> decodeVersionBlock(std::span<const std::byte> block);

// Nothing for a missing file or a file without a (readable) version block.
MULDREXGLOB_API std::optional<FileVersion> readFileVersion(const std::filesystem::path& file);

} // namespace platform
