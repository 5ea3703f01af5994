// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/elf_section.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

class Reader
{
public:
    explicit Reader(std::ifstream& in, std::uint64_t size) : m_in(in), m_size(size) {}

    bool read(std::uint64_t offset, void* out, std::size_t count)
    {
        // The check compares count with m_size - offset, not offset + count with m_size, so a huge
        // count cannot overflow the sum. The offset is tested first, so the subtraction cannot
        // wrap.
        if (offset > m_size || count > m_size - offset)
            return false;
        m_in.seekg(static_cast<std::streamoff>(offset));
        m_in.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
        // A short read counts as failure, as happens when the file shrank after its size was
        // taken.
        return static_cast<std::size_t>(m_in.gcount()) == count;
    }

    std::uint64_t size() const { return m_size; }

private:
    std::ifstream& m_in;
    std::uint64_t m_size;
};

// Builds a little-endian unsigned value from the given number of bytes, starting at the last byte.
// The bytes 0x34 0x12 with bytes 2 give 0x1234.
std::uint64_t little(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Holds the fields of a section header that the search needs: the name's offset into the
// section-name table, the type, and where the contents lie in the file.
struct SectionHeader
{
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

constexpr std::uint32_t kNoBits = 8; // a section that occupies no bytes in the file

// Where the section of that name lies, read through r (read(offset, out,
// count) and size()). Nothing when the file is no such ELF file, is
// malformed, lacks the section or holds it in no bytes of the file.
template <typename FileReader>
std::optional<ElfSectionPlace> findSection(FileReader& r, std::string_view sectionName)
{
    unsigned char ident[16];
    if (!r.read(0, ident, sizeof ident) || std::memcmp(ident,
                                                       "\x7f"
                                                       "ELF",
                                                       4) != 0)
        return std::nullopt;
    // In the ELF standard, ident[4] is the class (1 for 32-bit, 2 for 64-bit) and ident[5] is the
    // data encoding (1 for little endian). Anything else is refused, so every later field can be
    // read as little endian.
    const bool is64 = ident[4] == 2;
    if ((ident[4] != 1 && ident[4] != 2) || ident[5] != 1)
        return std::nullopt;

    unsigned char header[64];
    // The ELF header is 64 bytes in a 64-bit file and 52 in a 32-bit one, and the buffer fits the
    // larger.
    if (!r.read(0, header, is64 ? 64 : 52))
        return std::nullopt;
    // Reads the section header table's offset, its entry size, its entry count and the index of
    // the section-name table, each at its standard position for the class.
    const std::uint64_t shoff = is64 ? little(header + 0x28, 8) : little(header + 0x20, 4);
    const std::uint64_t shentsize = is64 ? little(header + 0x3A, 2) : little(header + 0x2E, 2);
    std::uint64_t shnum = is64 ? little(header + 0x3C, 2) : little(header + 0x30, 2);
    std::uint64_t shstrndx = is64 ? little(header + 0x3E, 2) : little(header + 0x32, 2);
    // Each entry must hold at least the standard section header (64 or 40 bytes) so the fields
    // read below lie inside it. Larger entries are stepped over by shentsize.
    const std::uint64_t minEntry = is64 ? 64 : 40;
    if (shoff == 0 || shentsize < minEntry)
        return std::nullopt;

    auto sectionHeader = [&](std::uint64_t index, SectionHeader& out) {
        unsigned char e[64];
        // Dividing instead of multiplying keeps index * shentsize from overflowing, and the read
        // then rejects an entry that ends past the file.
        if (index > r.size() / shentsize || !r.read(shoff + index * shentsize, e, minEntry))
            return false;
        out.name = static_cast<std::uint32_t>(little(e, 4));
        out.type = static_cast<std::uint32_t>(little(e + 4, 4));
        out.offset = is64 ? little(e + 0x18, 8) : little(e + 0x10, 4);
        out.size = is64 ? little(e + 0x20, 8) : little(e + 0x14, 4);
        return true;
    };

    // More than 0xFF00 sections: the real count and string-table index live in section 0.
    SectionHeader first;
    if (!sectionHeader(0, first))
        return std::nullopt;
    // When the ELF header gives a count of zero, the real count is taken from section 0's size
    // field.
    if (shnum == 0)
        shnum = first.size;
    // 0xFFFF is the ELF escape for a string-table index too large for 16 bits; the real index is
    // then in section 0's link field.
    if (shstrndx == 0xFFFF) {
        unsigned char e[64];
        if (!r.read(shoff, e, minEntry))
            return std::nullopt;
        shstrndx = little(e + (is64 ? 0x28 : 0x18), 4); // sh_link of section 0
    }
    // After the escapes are resolved, zero sections or an index past the count means the file is
    // malformed. Capping shnum by the file size over the entry size bounds the loop below.
    if (shnum == 0 || shstrndx >= shnum || shnum > r.size() / shentsize)
        return std::nullopt;

    SectionHeader names;
    // Checking names.size against the file size bounds the allocation before anything is read; the
    // read itself then checks the offset.
    if (!sectionHeader(shstrndx, names) || names.type == kNoBits || names.size > r.size())
        return std::nullopt;
    std::vector<char> nameTable(static_cast<std::size_t>(names.size));
    if (!r.read(names.offset, nameTable.data(), nameTable.size()))
        return std::nullopt;

    // Section 0 is the null section, so the search starts at 1.
    for (std::uint64_t i = 1; i < shnum; ++i) {
        SectionHeader s;
        if (!sectionHeader(i, s))
            return std::nullopt;
        // A name offset past the table is skipped rather than treated as fatal. A name with no
        // terminating zero before the table ends (len == maxLen) is skipped too.
        if (s.name >= nameTable.size())
            continue;
        const char* name = nameTable.data() + s.name;
        const std::size_t maxLen = nameTable.size() - s.name;
        const std::size_t len = strnlen(name, maxLen);
        if (len == maxLen || std::string_view(name, len) != sectionName)
            continue;
        // The first section with a matching name decides the result. If it has no bytes in the
        // file or runs past the file's end, the result is nothing, and no later section of the
        // same name is tried.
        if (s.type == kNoBits || s.offset > r.size() || s.size > r.size() - s.offset)
            return std::nullopt;
        return ElfSectionPlace{static_cast<std::size_t>(s.offset), static_cast<std::size_t>(s.size)};
    }
    return std::nullopt;
}

// Reads from bytes already in memory.
class SpanReader
{
public:
    // Offers the same read and size interface as Reader, so findSection can search bytes in memory
    // as well as a file on disk.
    explicit SpanReader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    bool read(std::uint64_t offset, void* out, std::size_t count) const
    {
        if (offset > m_bytes.size() || count > m_bytes.size() - offset)
            return false;
        // memcpy must not be given a null pointer even for no bytes, and the
        // buffer of an empty name table is null.
        if (count != 0)
            std::memcpy(out, m_bytes.data() + offset, count);
        return true;
    }

    std::uint64_t size() const { return m_bytes.size(); }

private:
    std::span<const std::byte> m_bytes;
};

} // namespace

std::optional<std::vector<std::byte>> readElfSection(const std::filesystem::path& file,
                                                     std::string_view sectionName)
{
    std::error_code ec;
    // The size is taken once, before the file is opened; Reader bounds every read by it.
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    Reader r(in, fileSize);
    const auto place = findSection(r, sectionName);
    if (!place)
        return std::nullopt;
    // The section is read through the same stream and Reader, so its bytes come from within the
    // size already checked.
    std::vector<std::byte> data(place->size);
    if (!r.read(place->offset, data.data(), data.size()))
        return std::nullopt;
    return data;
}

std::optional<ElfSectionPlace> locateElfSection(std::span<const std::byte> file, std::string_view sectionName)
{
    // No bytes are copied; the place returned lies inside the given span.
    SpanReader r(file);
    return findSection(r, sectionName);
}

} // namespace platform
