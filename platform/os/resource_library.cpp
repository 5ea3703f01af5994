// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/resource_library.h"

#include "platform/os/binary_io.h"
#include "platform/os/elf_section.h"

#include <cstring>

namespace platform {
namespace {
constexpr char kMagic[8] = {'M', 'D', 'X', 'R', 'E', 'S', '0', '1'};
} // namespace

std::vector<std::byte> encodeResourceTable(const std::vector<ResourceEntry>& entries)
{
    binary::Writer w;
    w.bytes(kMagic, sizeof kMagic);
    // The layout is the magic, an entry count, then for each entry its type, id, data size and
    // data bytes.
    w.u32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& e : entries) {
        w.text16(e.type);
        w.u32(e.id);
        w.u32(static_cast<std::uint32_t>(e.data.size()));
        w.bytes(e.data.data(), e.data.size());
    }
    return w.take();
}

std::optional<std::vector<ResourceEntry>> decodeResourceTable(std::span<const std::byte> table)
{
    binary::Reader r(table);
    const auto magic = r.bytes(sizeof kMagic);
    // The magic's length is checked through ok() before memcmp compares it.
    if (!r.ok() || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::uint32_t count = r.u32();
    std::vector<ResourceEntry> entries;
    // The loop stops at the first failed read, so a large count in a short table does no extra
    // work.
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        ResourceEntry e;
        e.type = r.text16();
        e.id = r.u32();
        const auto data = r.bytes(r.u32());
        e.data.assign(data.begin(), data.end());
        // A partly read entry is not kept, and the check below then rejects the whole table.
        if (r.ok())
            entries.push_back(std::move(e));
    }
    if (!r.ok())
        return std::nullopt;
    return entries;
}

std::unique_ptr<ResourceLibrary> ResourceLibrary::open(const std::filesystem::path& file)
{
    // A file without the section, or one that cannot be read, yields no library.
    const auto section = readElfSection(file, kResourceSection);
    if (!section)
        return nullptr;
    auto entries = decodeResourceTable(*section);
    if (!entries)
        return nullptr;
    // Only open sets m_path; a library built directly from entries has none.
    auto lib = fromEntries(std::move(*entries));
    lib->m_path = file;
    return lib;
}

std::unique_ptr<ResourceLibrary> ResourceLibrary::fromEntries(std::vector<ResourceEntry> entries)
{
    std::unique_ptr<ResourceLibrary> lib(new ResourceLibrary);
    for (auto& e : entries)
        lib->m_resources[{std::move(e.type), e.id}] = std::move(e.data);
    return lib;
}

std::optional<std::span<const std::byte>> ResourceLibrary::find(std::string_view type, std::uint32_t id) const
{
    // Type and id must match exactly; the returned span stays valid only as long as this library
    // lives.
    const auto it = m_resources.find(std::pair<std::string, std::uint32_t>(std::string(type), id));
    if (it == m_resources.end())
        return std::nullopt;
    return std::span<const std::byte>(it->second);
}

} // namespace platform
