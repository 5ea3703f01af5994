// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A library's seal: a checksum of its own bytes that it carries in the section
// ".muldrex_seal", the magic "MDXSEAL1" followed by the checksum (8 bytes,
// little endian). The build embeds the section with a checksum of zero and
// seals the linked file (muldrex-respack seal), and the loader checks the seal
// before any of the library's code runs: a changed instruction or constant,
// which no check of the structure can see, is found that way.
//
// The checksum (CRC-64, the polynomial of ECMA-182 as XZ uses it) is taken
// over every byte of the file in order except the checksum itself and the
// section ".muldrex_version": the version block has its own reader, and a copy
// with another file version stays sound. It guards against damage (a disk, a
// copy or a download cut short or changed on the way), not against someone who
// changes the file on purpose: anybody can compute the checksum again.
inline constexpr std::string_view kSealSection = ".muldrex_seal";
inline constexpr std::string_view kSealMagic = "MDXSEAL1";
inline constexpr std::size_t kSealSize = 16;

// CRC-64 of the bytes, continued from the CRC of the bytes before them (0 for
// none), so that a checksum can be taken in parts.
MULDREXGLOB_API std::uint64_t crc64(std::span<const std::byte> bytes, std::uint64_t crc = 0);

// Nothing when the file carries a seal that matches its bytes; otherwise what
// is wrong, in words (English, for the log and the tests): no seal section,
// a seal that was never written, or a checksum that does not match.
MULDREXGLOB_API std::optional<std::string> findSealFault(std::span<const std::byte> file);

// Writes the checksum of the file into its seal, changing no other byte; a
// file already sealed stays as it is. Nothing when that went well; otherwise
// why not (no seal section, the file cannot be read or written).
MULDREXGLOB_API std::optional<std::string> sealFile(const std::filesystem::path& file);

} // namespace platform
