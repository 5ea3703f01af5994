// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/file_version.h"

#include "platform/os/binary_io.h"
#include "platform/os/elf_section.h"

#include <cstring>

namespace platform {
namespace {
constexpr char kMagic[8] = {'M', 'D', 'X', 'V', 'E', 'R', '0', '1'};
} // namespace

std::uint32_t FileVersion::number() const
{
    return std::uint32_t{file[0]} * 10000u + std::uint32_t{file[1]} * 1000u + std::uint32_t{file[2]} * 10u +
           std::uint32_t{file[3]};
}

std::string versionText(const std::array<std::uint16_t, 4>& parts)
{
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

// Writes the 8-byte magic, the four file parts and four product parts as u16 each, a u32 count of
// strings, then each key and value through text16. decodeVersionBlock reads the same fields in the
// same order, so the two must change together.
std::vector<std::byte> encodeVersionBlock(const FileVersion& version)
{
    binary::Writer w;
    w.bytes(kMagic, sizeof kMagic);
    for (const auto part : version.file)
        w.u16(part);
    for (const auto part : version.product)
        w.u16(part);
    w.u32(static_cast<std::uint32_t>(version.strings.size()));
    for (const auto& [key, value] : version.strings) {
        w.text16(key);
        w.text16(value);
    }
    return w.take();
}

std::optional<FileVersion> decodeVersionBlock(std::span<const std::byte> block)
{
    binary::Reader r(block);
    const auto magic = r.bytes(sizeof kMagic);
    // A block that does not begin with the magic is refused before any other field is read.
    if (!r.ok() || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    FileVersion v;
    for (auto& part : v.file)
        part = r.u16();
    for (auto& part : v.product)
        part = r.u16();
    const std::uint32_t count = r.u32();
    // The loop stops once the reader fails, so a count larger than the data holds does not go on
    // appending. The failure then rejects the whole block below.
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        std::string key = r.text16();
        std::string value = r.text16();
        v.strings.emplace_back(std::move(key), std::move(value));
    }
    if (!r.ok())
        return std::nullopt;
    return v;
}

std::optional<FileVersion> readFileVersion(const std::filesystem::path& file)
{
    // A missing file, a file that is not a suitable ELF file, a missing section and a block that
    // does not decode all give nothing.
    const auto section = readElfSection(file, kVersionSection);
    if (!section)
        return std::nullopt;
    return decodeVersionBlock(*section);
}

} // namespace platform
