// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/file_version.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace testing_support {

// Copies a library that carries a version block and gives the copy another
// file version (major, minor, build, revision), leaving every other byte as it
// was; the copy is 0755. Throws when the library has no version block.
// Inline: only the test programs that load plug-ins link the version codec.
inline void copyWithFileVersion(const std::filesystem::path& from, const std::filesystem::path& to,
                                const std::array<std::uint16_t, 4>& fileVersion)
{
    std::ifstream in(from, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        throw std::runtime_error("cannot read " + from.string());

    // The block starts with its magic; it is encoded again with the same
    // strings, so it keeps its length and the section its place.
    constexpr std::string_view magic = "MDXVER01";
    const auto at = std::search(bytes.begin(), bytes.end(), magic.begin(), magic.end());
    if (at == bytes.end())
        throw std::runtime_error(from.string() + " has no version block");
    const auto offset = static_cast<std::size_t>(at - bytes.begin());
    const auto* start = reinterpret_cast<const std::byte*>(bytes.data()) + offset;
    auto version = platform::decodeVersionBlock({start, bytes.size() - offset});
    if (!version)
        throw std::runtime_error(from.string() + " has no readable version block");
    version->file = fileVersion;
    const auto block = platform::encodeVersionBlock(*version);
    const auto* blockBytes = reinterpret_cast<const char*>(block.data());
    std::copy(blockBytes, blockBytes + block.size(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));

    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + to.string());
    std::filesystem::permissions(to, std::filesystem::perms(0755));
}

} // namespace testing_support
