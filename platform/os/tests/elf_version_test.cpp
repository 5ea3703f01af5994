// SPDX-License-Identifier: GPL-3.0-or-later
// The ELF section reader and the version blocks it carries, on hand-made ELF
// files, on the real deliverables and on damaged copies of them.
#include "platform/os/elf_section.h"
#include "platform/os/file_version.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <ranges>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace elf_version_test {

namespace {

// buildElfOf copies <elf.h> structures byte for byte and marks every file ELFDATA2LSB, and put
// writes the least significant byte first. Both match the declared byte order only on a
// little-endian host, so a big-endian build stops here instead of producing files whose fields
// read back swapped.
static_assert(std::endian::native == std::endian::little,
              "the hand-made ELF files are written in host order");

using Bytes = std::vector<std::byte>;

// Reads a whole file into a string, zero bytes included. A file that cannot be opened gives an
// empty string, which layoutOf then rejects as too short for a header.
std::string loadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string toString(const Bytes& b)
{
    // The explicit size keeps zero bytes inside section contents, so binary contents such as the
    // binaryContent case compare in full with the expected std::string.
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::string dotted(const std::array<std::uint16_t, 4>& parts)
{
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

// ---------------------------------------------------------------------------
// Hand-made ELF files, laid out with the C library's own <elf.h> structures.

struct NewSection
{
    std::string name;
    std::string data;
    // SHT_NOBITS sections get a header whose size counts bytes that buildElfOf never writes into
    // the file.
    std::uint32_t type = SHT_PROGBITS;
};

// The builder's record of where it put things, so that patches can find the headers to overwrite.
// bytes is the finished file, and the section table always ends it.
struct BuiltElf
{
    bool is64 = true;
    std::string bytes;
    std::size_t sectionTable = 0; // file offset of the section header table
    std::size_t entrySize = 0;
    std::size_t namesIndex = 0; // index of .shstrtab
};

// Lays the file out as header space, each section's data in order, the name table, zero padding to
// a multiple of 8, then the section table: the null entry 0, the user sections at 1..n and the
// name table at n+1. Example with one 13-byte section in 64-bit: header 0..64, data 64..77, names
// 77..105 (1 + 10 + 17 bytes), padding to 112, table 112..304 with three 64-byte entries. In
// 32-bit: data 52..65, names 65..93, table 96..216.
template <typename Ehdr, typename Shdr>
BuiltElf buildElfOf(const std::vector<NewSection>& sections, unsigned char elfClass)
{
    BuiltElf out;
    out.is64 = elfClass == ELFCLASS64;
    out.entrySize = sizeof(Shdr);
    // Entry 0 is the null section, so the name table comes right after the n user sections.
    out.namesIndex = sections.size() + 1;

    // The name table holds ".shstrtab" first, so that the last user section's
    // name ends the table.
    std::string names(1, '\0');
    // Offset 0 holds the leading zero byte, the empty name that the all-zero entry 0 points at, so
    // ".shstrtab" starts at 1.
    const std::size_t namesName = names.size();
    names += ".shstrtab";
    names += '\0';
    std::vector<std::size_t> nameOffsets;
    for (const auto& s : sections) {
        nameOffsets.push_back(names.size());
        names += s.name;
        names += '\0';
    }

    std::string file(sizeof(Ehdr), '\0');
    // Value-initialized, so entry 0 is all zero and every field not set below (flags, address,
    // link, alignment) stays zero.
    std::vector<Shdr> headers(sections.size() + 2);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Shdr& h = headers[i + 1];
        h.sh_name = static_cast<std::uint32_t>(nameOffsets[i]);
        h.sh_type = sections[i].type;
        // Set before the data is appended, so it is where the section's bytes begin. A NOBITS
        // section gets the offset where the next one starts.
        h.sh_offset = file.size();
        h.sh_size = sections[i].data.size();
        if (sections[i].type != SHT_NOBITS)
            file += sections[i].data;
    }
    Shdr& n = headers[out.namesIndex];
    n.sh_name = static_cast<std::uint32_t>(namesName);
    n.sh_type = SHT_STRTAB;
    n.sh_offset = file.size();
    n.sh_size = names.size();
    file += names;
    // Rounds up to 8 so that the table that follows starts aligned, e.g. 105 becomes 112 and 93
    // becomes 96.
    file.resize((file.size() + 7) / 8 * 8, '\0');
    out.sectionTable = file.size();
    for (const Shdr& h : headers)
        file.append(reinterpret_cast<const char*>(&h), sizeof h);

    // Zero-initialized, so the program header fields stay zero: the files have sections but no
    // segments.
    Ehdr e{};
    std::memcpy(e.e_ident, ELFMAG, SELFMAG);
    e.e_ident[EI_CLASS] = elfClass;
    e.e_ident[EI_DATA] = ELFDATA2LSB;
    e.e_ident[EI_VERSION] = EV_CURRENT;
    e.e_type = ET_DYN;
    e.e_machine = EM_X86_64;
    e.e_version = EV_CURRENT;
    e.e_ehsize = sizeof(Ehdr);
    e.e_shoff = out.sectionTable;
    e.e_shentsize = sizeof(Shdr);
    e.e_shnum = static_cast<std::uint16_t>(headers.size());
    e.e_shstrndx = static_cast<std::uint16_t>(out.namesIndex);
    // The header space reserved at the start held zeros until now. The header goes in last because
    // it needs the table's offset.
    std::memcpy(file.data(), &e, sizeof e);
    out.bytes = std::move(file);
    return out;
}

BuiltElf buildElf(bool is64, const std::vector<NewSection>& sections)
{
    return is64 ? buildElfOf<Elf64_Ehdr, Elf64_Shdr>(sections, ELFCLASS64)
                : buildElfOf<Elf32_Ehdr, Elf32_Shdr>(sections, ELFCLASS32);
}

// Writes value as width little-endian bytes at offset, e.g. 0x1234 with width 2 gives 0x34, 0x12.
// Bytes beyond width are dropped, so ~0ull in a 4-byte field becomes 0xFFFFFFFF.
void put(std::string& bytes, std::size_t offset, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The header fields a reader needs to find the section table and the name table, for setHeader to
// overwrite.
enum class HeaderField
{
    SectionTable,
    EntrySize,
    Count,
    NamesIndex
};
// Link matters only for the SHN_XINDEX cases, where section 0's sh_link holds the name table's
// index.
enum class SectionField
{
    Name,
    Type,
    Offset,
    Size,
    Link
};

// Writes a field of the ELF header of a 64- or 32-bit file.
void setHeader(std::string& bytes, bool is64, HeaderField field, std::uint64_t value)
{
// offsetof and sizeof of the named member pick both the place and the width for the class in use.
// So e_shoff gets 8 bytes in a 64-bit file and 4 in a 32-bit one without separate code.
#define MULDREX_FIELD(T, member) put(bytes, offsetof(T, member), value, sizeof(T::member))
    switch (field) {
    case HeaderField::SectionTable:
        // Both arms of the conditional are void calls to put, so the expression serves as an
        // if-else.
        is64 ? MULDREX_FIELD(Elf64_Ehdr, e_shoff) : MULDREX_FIELD(Elf32_Ehdr, e_shoff);
        break;
    case HeaderField::EntrySize:
        is64 ? MULDREX_FIELD(Elf64_Ehdr, e_shentsize) : MULDREX_FIELD(Elf32_Ehdr, e_shentsize);
        break;
    case HeaderField::Count:
        is64 ? MULDREX_FIELD(Elf64_Ehdr, e_shnum) : MULDREX_FIELD(Elf32_Ehdr, e_shnum);
        break;
    case HeaderField::NamesIndex:
        is64 ? MULDREX_FIELD(Elf64_Ehdr, e_shstrndx) : MULDREX_FIELD(Elf32_Ehdr, e_shstrndx);
        break;
    }
#undef MULDREX_FIELD
}

// Writes a field of one section header; the table starts at sectionTable.
void setSection(std::string& bytes, bool is64, std::size_t sectionTable, std::size_t index,
                SectionField field, std::uint64_t value)
{
    // Entry index times the class's header size: 64 bytes per entry in ELF64, 40 in ELF32.
    const std::size_t base = sectionTable + index * (is64 ? sizeof(Elf64_Shdr) : sizeof(Elf32_Shdr));
#define MULDREX_FIELD(T, member) put(bytes, base + offsetof(T, member), value, sizeof(T::member))
    switch (field) {
    case SectionField::Name:
        is64 ? MULDREX_FIELD(Elf64_Shdr, sh_name) : MULDREX_FIELD(Elf32_Shdr, sh_name);
        break;
    case SectionField::Type:
        is64 ? MULDREX_FIELD(Elf64_Shdr, sh_type) : MULDREX_FIELD(Elf32_Shdr, sh_type);
        break;
    case SectionField::Offset:
        is64 ? MULDREX_FIELD(Elf64_Shdr, sh_offset) : MULDREX_FIELD(Elf32_Shdr, sh_offset);
        break;
    case SectionField::Size:
        is64 ? MULDREX_FIELD(Elf64_Shdr, sh_size) : MULDREX_FIELD(Elf32_Shdr, sh_size);
        break;
    case SectionField::Link:
        is64 ? MULDREX_FIELD(Elf64_Shdr, sh_link) : MULDREX_FIELD(Elf32_Shdr, sh_link);
        break;
    }
#undef MULDREX_FIELD
}

constexpr const char* kSample = ".muldrex_version";

// One reader case: the sections to build, the section name asked for, an optional patch and the
// expected content. nullopt means the reader must find nothing.
struct HandMadeCase
{
    const char* name;
    std::vector<NewSection> sections;
    std::string wanted;
    // Changes the finished file; may be empty.
    std::function<void(BuiltElf&)> patch;
    std::optional<std::string> expected;
};

std::vector<HandMadeCase> handMadeCases()
{
    // In `one` the sample is entry 1 and the name table entry 2. In `three` the entries are .text
    // 1, .muldrex_res 2, the sample 3 and the names 4.
    const std::vector<NewSection> one = {{kSample, "version-bytes"}};
    const std::vector<NewSection> three = {
        {".text", "code"}, {".muldrex_res", "resources"}, {kSample, "version-bytes"}};
    const std::size_t sampleIndex = 1; // index of the only user section of `one`
    // Patch builders: each returns a closure holding the field and value, applied later to
    // whichever class the test builds.
    auto header = [](HeaderField field, std::uint64_t value) {
        return [field, value](BuiltElf& f) { setHeader(f.bytes, f.is64, field, value); };
    };
    auto section = [](std::size_t index, SectionField field, std::uint64_t value) {
        return [index, field, value](BuiltElf& f) {
            setSection(f.bytes, f.is64, f.sectionTable, index, field, value);
        };
    };
    // Overwrites one byte of e_ident, the identification bytes at the very start of the file.
    auto ident = [](int index, unsigned char value) {
        return [index, value](BuiltElf& f) {
            f.bytes[static_cast<std::size_t>(index)] = static_cast<char>(value);
        };
    };
    // The first group checks matching by whole name at each position. The rest each damage one
    // thing and expect nothing, except the three valid encodings that move the count or the name
    // table index into section 0.
    return {
        {"found", one, kSample, {}, "version-bytes"},
        {"firstOfThree", three, ".text", {}, "code"},
        {"middleOfThree", three, ".muldrex_res", {}, "resources"},
        {"lastOfThree", three, kSample, {}, "version-bytes"},
        {"emptySection", {{kSample, ""}}, kSample, {}, ""},
        {"binaryContent",
         {{kSample, std::string("\0\xFF\x7F\x45LF\0", 7)}},
         kSample,
         {},
         std::string("\0\xFF\x7F\x45LF\0", 7)},
        {"missingSection", three, ".data", {}, std::nullopt},
        {"longerNameIsNotAMatch", {{".muldrex_version2", "x"}}, kSample, {}, std::nullopt},
        {"shorterNameIsNotAMatch", one, ".muldrex", {}, std::nullopt},
        {"emptyNameIsNotAMatch", one, "", {}, std::nullopt},
        {"sectionWithoutBytes", {{kSample, "", SHT_NOBITS}}, kSample, {}, std::nullopt},
        // More than 0xFF00 sections: the count lives in section 0's size.
        {"countInSectionZero", three, kSample,
         [](BuiltElf& f) {
             // For `three`, namesIndex is 4, so section 0's sh_size becomes 5, the real number of
             // entries.
             setHeader(f.bytes, f.is64, HeaderField::Count, 0);
             setSection(f.bytes, f.is64, f.sectionTable, 0, SectionField::Size, f.namesIndex + 1);
         },
         "version-bytes"},
        // The name table's index too large for the header: SHN_XINDEX, and
        // the index in section 0's sh_link.
        {"namesIndexInSectionZero", three, kSample,
         [](BuiltElf& f) {
             // For `three` the name table is entry 4. The header says only SHN_XINDEX, and the
             // reader must take 4 from section 0's sh_link.
             setHeader(f.bytes, f.is64, HeaderField::NamesIndex, SHN_XINDEX);
             setSection(f.bytes, f.is64, f.sectionTable, 0, SectionField::Link, f.namesIndex);
         },
         "version-bytes"},
        {"bothInSectionZero", three, kSample,
         [](BuiltElf& f) {
             setHeader(f.bytes, f.is64, HeaderField::Count, 0);
             setHeader(f.bytes, f.is64, HeaderField::NamesIndex, SHN_XINDEX);
             setSection(f.bytes, f.is64, f.sectionTable, 0, SectionField::Size, f.namesIndex + 1);
             setSection(f.bytes, f.is64, f.sectionTable, 0, SectionField::Link, f.namesIndex);
         },
         "version-bytes"},
        {"countZeroWithoutSectionZeroSize", one, kSample, header(HeaderField::Count, 0), std::nullopt},
        {"bigEndian", one, kSample, ident(EI_DATA, ELFDATA2MSB), std::nullopt},
        {"noByteOrder", one, kSample, ident(EI_DATA, ELFDATANONE), std::nullopt},
        {"noClass", one, kSample, ident(EI_CLASS, ELFCLASSNONE), std::nullopt},
        {"unknownClass", one, kSample, ident(EI_CLASS, 3), std::nullopt},
        {"brokenMagic", one, kSample, ident(3, 'f'), std::nullopt},
        {"noSectionTable", one, kSample, header(HeaderField::SectionTable, 0), std::nullopt},
        {"sectionTableBeyondFile", one, kSample, header(HeaderField::SectionTable, 1u << 20), std::nullopt},
        {"sectionTableAtLargestOffset", one, kSample, header(HeaderField::SectionTable, ~0ull), std::nullopt},
        {"entrySizeZero", one, kSample, header(HeaderField::EntrySize, 0), std::nullopt},
        {"entrySizeTooSmall", one, kSample, header(HeaderField::EntrySize, 16), std::nullopt},
        {"countBeyondFile", one, kSample, header(HeaderField::Count, 0xFEFF), std::nullopt},
        {"namesIndexBeyondCount", one, kSample, header(HeaderField::NamesIndex, 3), std::nullopt},
        {"namesIndexIsNullSection", one, kSample, header(HeaderField::NamesIndex, 0), std::nullopt},
        {"namesWithoutBytes", one, kSample, section(2, SectionField::Type, SHT_NOBITS), std::nullopt},
        {"namesBeyondFile", one, kSample, section(2, SectionField::Offset, 1u << 20), std::nullopt},
        {"namesLargerThanFile", one, kSample, section(2, SectionField::Size, 1u << 20), std::nullopt},
        {"lastNameUnterminated", one, kSample,
         [](BuiltElf& f) {
             // 1 leading zero, 10 for ".shstrtab" with its terminator (sizeof counts it), and 16 +
             // 1 for kSample: 28 in all. One byte less cuts off only the zero that ends kSample's
             // name, the last name in the table.
             const std::size_t namesSize = 1 + sizeof ".shstrtab" + std::strlen(kSample) + 1;
             setSection(f.bytes, f.is64, f.sectionTable, f.namesIndex, SectionField::Size, namesSize - 1);
         },
         std::nullopt},
        {"nameOffsetBeyondNames", one, kSample, section(sampleIndex, SectionField::Name, 0xFFFFFF),
         std::nullopt},
        {"contentBeyondFile", one, kSample, section(sampleIndex, SectionField::Offset, 1u << 20),
         std::nullopt},
        {"contentLargerThanFile", one, kSample, section(sampleIndex, SectionField::Size, 1u << 20),
         std::nullopt},
        {"contentRunsPastEnd", one, kSample,
         [](BuiltElf& f) {
             // Entry 1 is the sample section; its 13 bytes placed 4 bytes before the end reach 9
             // bytes past it.
             setSection(f.bytes, f.is64, f.sectionTable, 1, SectionField::Offset, f.bytes.size() - 4);
         },
         std::nullopt},
        {"contentAtLargestOffset", one, kSample,
         [](BuiltElf& f) {
             // The 32-bit field takes the low half only.
             setSection(f.bytes, f.is64, f.sectionTable, 1, SectionField::Offset,
                        f.is64 ? ~0ull : 0xFFFFFFFFu);
         },
         std::nullopt},
        {"contentLargestSize", one, kSample,
         [](BuiltElf& f) {
             // The largest size each class's field can hold. An offset plus this size must not
             // wrap around into a range that seems to fit.
             setSection(f.bytes, f.is64, f.sectionTable, 1, SectionField::Size, f.is64 ? ~0ull : 0xFFFFFFFFu);
         },
         std::nullopt},
    };
}

// Every hand-made case runs in both classes. Each writes over the same file name, so one temporary
// file serves all of them.
TEST(ElfSection, HandMadeFiles)
{
    testing_support::TempDir dir;
    for (const bool is64 : {true, false}) {
        SCOPED_TRACE(is64 ? "ELF64" : "ELF32");
        for (const auto& row : handMadeCases()) {
            SCOPED_TRACE(row.name);
            BuiltElf built = buildElf(is64, row.sections);
            if (row.patch)
                row.patch(built);
            const auto file = dir.write("sample.so", built.bytes);
            const auto section = platform::readElfSection(file, row.wanted);
            // Fatal, so a case that finds something it should not, or the reverse, stops the test
            // before *row.expected is read from an empty optional.
            ASSERT_EQ(section.has_value(), row.expected.has_value());
            if (section) {
                EXPECT_EQ(toString(*section), *row.expected);
            }
        }
    }
}

// A 64-bit file read as a 32-bit one, and the reverse, must not give a section.
TEST(ElfSection, WrongClassGivesNothing)
{
    // Only the class byte changes, so each header is then read with the other class's field
    // positions.
    testing_support::TempDir dir;
    for (const bool is64 : {true, false}) {
        SCOPED_TRACE(is64 ? "ELF64 marked 32" : "ELF32 marked 64");
        BuiltElf built = buildElf(is64, {{kSample, "version-bytes"}});
        built.bytes[EI_CLASS] = static_cast<char>(is64 ? ELFCLASS32 : ELFCLASS64);
        const auto section = platform::readElfSection(dir.write("sample.so", built.bytes), kSample);
        // Finding something is accepted; handing back the true content under the wrong class is
        // not.
        EXPECT_TRUE(!section || toString(*section) != "version-bytes");
    }
}

TEST(ElfSection, FilesThatAreNoElfGiveNothing)
{
    testing_support::TempDir dir;
    // A valid 64-bit ELF header whose section table lies past its end, since the builder put the
    // table behind the section data.
    const std::string header = buildElf(true, {{kSample, "v"}}).bytes.substr(0, sizeof(Elf64_Ehdr));
    struct Row
    {
        const char* name;
        std::string bytes;
    };
    // None of these holds a section table that fits inside the file, so all three readers must
    // decline.
    const std::array rows = {
        Row{"empty", ""},
        Row{"text", "Muldrex library\n"},
        Row{"magicOnly", "\x7f\x45LF"},
        Row{"identOnly", header.substr(0, EI_NIDENT)},
        Row{"halfHeader", header.substr(0, 40)},
        Row{"headerOnly", header},
        Row{"utf16Text", std::string("\xFF\xFEM\0", 4)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto file = dir.write("file.so", row.bytes);
        EXPECT_FALSE(platform::readElfSection(file, kSample).has_value());
        EXPECT_FALSE(platform::readFileVersion(file).has_value());
        EXPECT_EQ(platform::ResourceLibrary::open(file), nullptr);
    }
    SCOPED_TRACE("missing file and folder");
    // A missing file and a directory must make each reader give nothing; an exception would fail
    // the test.
    for (const auto& path : {dir.path() / "missing.so", dir.path()}) {
        EXPECT_FALSE(platform::readElfSection(path, kSample).has_value());
        EXPECT_FALSE(platform::readFileVersion(path).has_value());
        EXPECT_EQ(platform::ResourceLibrary::open(path), nullptr);
    }
}

// ---------------------------------------------------------------------------
// Version blocks.

platform::FileVersion sampleVersion()
{
    // Two strings in this order; the damage rows of DamagedBlocksGiveNothing rely on that count.
    platform::FileVersion v;
    v.file = {3, 0, 2, 0};
    v.product = {3, 0, 0, 0};
    v.strings = {{"FileDescription", "Global module for Muldrex"}, {"InternalName", "MULDREXGLOB"}};
    return v;
}

// Encoding then decoding must give back both version numbers and the strings as an ordered list.
// Order, repeated keys, empty strings and strings containing zeros must all survive.
TEST(VersionBlock, RoundTrips)
{
    struct Row
    {
        const char* name;
        platform::FileVersion version;
    };
    platform::FileVersion empty;
    platform::FileVersion largest;
    largest.file = {65535, 65535, 65535, 65535};
    largest.product = {65535, 65535, 65535, 65535};
    platform::FileVersion texts = sampleVersion();
    texts.strings.emplace_back("Comments", "\xC5\x81\xC3\xB3\x64\xC5\xBA");
    // An empty key and value must not be taken for the end of the list.
    texts.strings.emplace_back("", "");
    // A zero byte inside a value, so lengths cannot come from terminators.
    texts.strings.emplace_back("Binary", std::string("a\0b", 3));
    texts.strings.emplace_back("Long", std::string(65535, 'x'));
    platform::FileVersion duplicate = sampleVersion();
    // The first pair again at the end, so the decoder must keep both entries, in place.
    duplicate.strings.push_back(duplicate.strings.front());
    const std::array rows = {
        Row{"allZero", empty},        Row{"sample", sampleVersion()}, Row{"largestParts", largest},
        Row{"unusualStrings", texts}, Row{"repeatedKey", duplicate},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto decoded = platform::decodeVersionBlock(platform::encodeVersionBlock(row.version));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->file, row.version.file);
        EXPECT_EQ(decoded->product, row.version.product);
        EXPECT_EQ(decoded->strings, row.version.strings);
    }
}

TEST(VersionBlock, DamagedBlocksGiveNothing)
{
    const Bytes block = platform::encodeVersionBlock(sampleVersion());
    // Every strict prefix, from zero bytes up to one byte short, must fail to decode instead of
    // returning part of a version.
    for (std::size_t length = 0; length < block.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(platform::decodeVersionBlock(std::span(block).first(length)).has_value());
    }
    struct Row
    {
        const char* name;
        std::size_t offset;
        std::byte value;
    };
    // Magic: 8 bytes, then 8 parts of 2 bytes, then the string count at 24.
    const std::array rows = {
        Row{"magicFirstByte", 0, std::byte{'X'}},       Row{"magicLastByte", 7, std::byte{'2'}},
        Row{"countLarger", 24, std::byte{3}},           Row{"countHuge", 27, std::byte{0xFF}},
        Row{"firstKeyLengthHuge", 29, std::byte{0xFF}},
    };
    // countLarger claims a third string where the block holds two. The magic rows break the magic,
    // and the other rows ask for more bytes than the block holds.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes damaged = block;
        // Each row damages a fresh copy, so exactly one byte differs from block.
        damaged[row.offset] = row.value;
        EXPECT_FALSE(platform::decodeVersionBlock(damaged).has_value());
    }
}

// number() weighs the file parts by 10000, 1000, 10 and 1: {1, 2, 3, 4} gives 10000 + 2000 + 30 +
// 4 = 12034, and {3, 0, 2, 0} gives 30020.
TEST(VersionBlock, NumberWeighsTheParts)
{
    struct Row
    {
        const char* name;
        std::array<std::uint16_t, 4> parts;
        std::uint32_t number;
    };
    constexpr std::array rows = {
        Row{"deliverables", {3, 0, 2, 0}, 30020},
        Row{"allParts", {1, 2, 3, 4}, 12034},
        Row{"zero", {0, 0, 0, 0}, 0},
        Row{"revisionOnly", {0, 0, 0, 9}, 9},
        Row{"buildOnly", {0, 0, 7, 0}, 70},
        // 65535 * (10000 + 1000 + 10 + 1) = 65535 * 11011: no overflow of 32 bits.
        Row{"largest", {65535, 65535, 65535, 65535}, 721605885},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::FileVersion v;
        v.file = row.parts;
        v.product = {9, 9, 9, 9}; // the product version plays no part
        EXPECT_EQ(v.number(), row.number);
    }
}

// The version travels in a section named kVersionSection that holds the encoded block.
// readFileVersion must find it beside other sections, and give nothing both when the section is
// absent and when its bytes do not decode.
TEST(VersionBlock, ReadFromHandMadeFile)
{
    testing_support::TempDir dir;
    const platform::FileVersion v = sampleVersion();
    for (const bool is64 : {true, false}) {
        SCOPED_TRACE(is64 ? "ELF64" : "ELF32");
        const auto file = dir.write(
            "lib.so", buildElf(is64, {{".text", "code"},
                                      {platform::kVersionSection, toString(platform::encodeVersionBlock(v))}})
                          .bytes);
        const auto read = platform::readFileVersion(file);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->file, v.file);
        EXPECT_EQ(read->product, v.product);
        EXPECT_EQ(read->strings, v.strings);

        const auto noBlock = dir.write("plain.so", buildElf(is64, {{".text", "code"}}).bytes);
        EXPECT_FALSE(platform::readFileVersion(noBlock).has_value());
        const auto badBlock =
            dir.write("bad.so", buildElf(is64, {{platform::kVersionSection, "MDXVER02 not a block"}}).bytes);
        EXPECT_FALSE(platform::readFileVersion(badBlock).has_value());
    }
}

// ---------------------------------------------------------------------------
// The real deliverables.

std::filesystem::path deliverable(const char* name)
{
    return std::filesystem::path(MULDREX_BIN_DIR) / name;
}

// Where things lie in a 64-bit little-endian file, read with <elf.h>.
struct Region
{
    // A half-open byte range [begin, end) of the file. A section with no bytes in the file has
    // begin == end and contains no offset.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool contains(std::size_t offset) const { return offset >= begin && offset < end; }
};

// Where the header, section table and name table lie, plus each named section's content range
// keyed by name.
struct Layout
{
    Region header;
    Region sectionTable;
    Region names;
    std::size_t namesIndex = 0;
    std::map<std::string, Region> sections;
};

// A reference parser independent of the reader under test. It accepts only 64-bit little-endian
// files whose entries are exactly sizeof(Elf64_Shdr), whose table fits in the file and whose name
// table index is below the count. It reads the count and index straight from the header, without
// the section 0 encodings.
std::optional<Layout> layoutOf(const std::string& bytes)
{
    if (bytes.size() < sizeof(Elf64_Ehdr) || bytes.compare(0, SELFMAG, ELFMAG) != 0 ||
        bytes[EI_CLASS] != ELFCLASS64 || bytes[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;
    Elf64_Ehdr e;
    std::memcpy(&e, bytes.data(), sizeof e);
    Layout l;
    l.header = {0, sizeof e};
    // Computed before the checks below, so that the header's own entry size and count decide
    // whether the table fits.
    l.sectionTable = {e.e_shoff, e.e_shoff + std::size_t{e.e_shnum} * e.e_shentsize};
    l.namesIndex = e.e_shstrndx;
    if (e.e_shentsize != sizeof(Elf64_Shdr) || l.sectionTable.end > bytes.size() || e.e_shstrndx >= e.e_shnum)
        return std::nullopt;
    auto shdr = [&](std::size_t i) {
        Elf64_Shdr s;
        std::memcpy(&s, bytes.data() + e.e_shoff + i * sizeof s, sizeof s);
        return s;
    };
    const Elf64_Shdr names = shdr(e.e_shstrndx);
    l.names = {names.sh_offset, names.sh_offset + names.sh_size};
    // Starts at 1 to skip the null section. A later section with a repeated name replaces the
    // earlier one in the map.
    for (std::size_t i = 1; i < e.e_shnum; ++i) {
        const Elf64_Shdr s = shdr(i);
        // c_str stops the name at the first zero byte after its offset in the name table.
        const std::string name(bytes.c_str() + names.sh_offset + s.sh_name);
        // NOBITS sections get an empty range, since their size names no bytes in the file.
        l.sections[name] = {s.sh_offset, s.sh_type == SHT_NOBITS ? s.sh_offset : s.sh_offset + s.sh_size};
    }
    return l;
}

// Both deliverables must exist. A fatal failure in SetUp keeps the test body from running.
class Deliverables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"libmuldrexglob.so", "muldrexrespol.so"}) {
            ASSERT_TRUE(std::filesystem::is_regular_file(deliverable(name)))
                << deliverable(name) << " is missing: build the whole project first";
        }
    }
};

TEST_F(Deliverables, CarryTheirVersion)
{
    for (const char* name : {"libmuldrexglob.so", "muldrexrespol.so"}) {
        SCOPED_TRACE(name);
        const auto v = platform::readFileVersion(deliverable(name));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(dotted(v->file), "3.0.2.0");
        EXPECT_EQ(v->number(), 30020u);
        // The strings must agree with the numbers beside them.
        std::map<std::string, std::string> strings(v->strings.begin(), v->strings.end());
        // operator[] gives an empty string for a missing key, so an absent string fails the
        // comparisons and the emptiness checks. With a repeated key, the map keeps the first
        // value.
        EXPECT_EQ(strings["FileVersion"], dotted(v->file));
        EXPECT_EQ(strings["ProductVersion"], dotted(v->product));
        EXPECT_EQ(strings["ProductName"], "Muldrex");
        EXPECT_FALSE(strings["FileDescription"].empty());
        EXPECT_FALSE(strings["InternalName"].empty());
        EXPECT_FALSE(strings["OriginalFilename"].empty());
    }
}

TEST_F(Deliverables, TestProgramHasNoVersion)
{
    // The running test binary, found through the Linux /proc link resolved to its real path, is
    // expected to have no version section.
    const auto self = std::filesystem::canonical("/proc/self/exe");
    EXPECT_FALSE(platform::readFileVersion(self).has_value());
    // Yet it is an ELF file whose sections can be read.
    const auto text = platform::readElfSection(self, ".text");
    // Fatal, so that text->empty() is never called on an empty optional.
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(text->empty());
}

// For each file and section, the reader's content must equal the bytes at the offsets layoutOf
// finds, .shstrtab included. The library without a resource section must give neither that section
// nor an opened ResourceLibrary.
TEST_F(Deliverables, SectionsMatchTheSystemLayout)
{
    struct Row
    {
        const char* file;
        const char* section;
    };
    constexpr std::array rows = {
        Row{"libmuldrexglob.so", ".muldrex_version"}, Row{"libmuldrexglob.so", ".text"},
        Row{"libmuldrexglob.so", ".shstrtab"},        Row{"muldrexrespol.so", ".muldrex_res"},
        Row{"muldrexrespol.so", ".muldrex_version"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " " + row.section);
        const std::string bytes = loadFile(deliverable(row.file));
        const auto layout = layoutOf(bytes);
        ASSERT_TRUE(layout.has_value());
        ASSERT_TRUE(layout->sections.count(row.section));
        const Region r = layout->sections.at(row.section);
        const auto section = platform::readElfSection(deliverable(row.file), row.section);
        ASSERT_TRUE(section.has_value());
        // EXPECT_TRUE with a short message, where EXPECT_EQ would print both whole contents on a
        // mismatch.
        EXPECT_TRUE(toString(*section) == bytes.substr(r.begin, r.end - r.begin)) << "content differs";
    }
    EXPECT_FALSE(platform::readElfSection(deliverable("libmuldrexglob.so"), ".muldrex_res").has_value());
    EXPECT_EQ(platform::ResourceLibrary::open(deliverable("libmuldrexglob.so")), nullptr);
}

// What the three readers make of one file.
struct Readings
{
    std::optional<Bytes> resources;
    std::optional<platform::FileVersion> version;
    std::optional<Bytes> language; // LNG 2319 of the opened library
    // Whether ResourceLibrary::open succeeded, kept apart from whether the lookup in it found
    // anything.
    bool opened = false;
};

// Runs the three readers on one file independently, so that a failure of one does not hide the
// answers of the others.
Readings readAll(const std::filesystem::path& file)
{
    Readings r;
    r.resources = platform::readElfSection(file, platform::kResourceSection);
    r.version = platform::readFileVersion(file);
    if (const auto lib = platform::ResourceLibrary::open(file)) {
        r.opened = true;
        // The found data is copied into Bytes, so the reading stays valid after lib goes out of
        // scope.
        if (const auto data = lib->find("LNG", 2319))
            r.language = Bytes(data->begin(), data->end());
    }
    return r;
}

bool sameVersion(const platform::FileVersion& a, const platform::FileVersion& b)
{
    return a.file == b.file && a.product == b.product && a.strings == b.strings;
}

bool sameBytes(std::span<const std::byte> a, std::span<const std::byte> b)
{
    // memcmp is not called for empty spans, whose data pointers may be null, which memcmp does not
    // allow even with a length of zero.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

std::span<const std::byte> bytesOf(std::string_view text)
{
    // A view over the string's own storage, not a copy, so the string must outlive every span made
    // from it.
    return std::as_bytes(std::span(text.data(), text.size()));
}

// The resource section and the version as found in a file's bytes held in
// memory: locateElfSection searches by the same code as readElfSection, and the
// version is decoded as readFileVersion decodes it, but nothing is copied or
// written. A damaged copy of the 1 MB library then costs microseconds instead
// of the milliseconds that writing it and reading its resources twice take,
// which lets every structural byte be damaged in every run.
// ResourceLibrary::open is decodeResourceTable over what readElfSection gives,
// so the resource bytes stand for it here; the file readers themselves read a
// sample of the corrupted copies and every copy in the other tests below.
struct Found
{
    std::optional<std::span<const std::byte>> resources; // a view of the bytes searched
    std::optional<platform::FileVersion> version;
};

Found findAll(std::span<const std::byte> file)
{
    // A place outside the bytes would be read past their end.
    auto inside = [&](const char* section) -> std::optional<std::span<const std::byte>> {
        // locateElfSection gives a place (offset and size) rather than bytes. The check below
        // keeps subspan from being called with a range past the end.
        const auto place = platform::locateElfSection(file, section);
        if (!place)
            return std::nullopt;
        // Written as size > file.size() - offset, once offset is known not to exceed the size, so
        // that a huge size cannot wrap. Offset 10 with size ~0 would wrap to 9 in offset + size,
        // but fails here.
        if (place->offset > file.size() || place->size > file.size() - place->offset) {
            // A non-fatal failure: the test goes on, treating the section as not found.
            ADD_FAILURE() << section << " found outside the file";
            return std::nullopt;
        }
        return file.subspan(place->offset, place->size);
    };
    Found f;
    f.resources = inside(platform::kResourceSection);
    // Decoded only when the version section lies inside the bytes. A block that fails to decode
    // leaves version empty.
    if (const auto block = inside(platform::kVersionSection))
        f.version = platform::decodeVersionBlock(*block);
    return f;
}

// The file readers' answers seen as what they found.
Found foundIn(const Readings& r)
{
    Found f;
    // The span points into r.resources, so r must outlive the Found it gives.
    if (r.resources)
        f.resources = std::span<const std::byte>(*r.resources);
    f.version = r.version;
    return f;
}

// Each reading is either nothing or exactly what the undamaged file gives.
void expectRightOrNothing(const Found& damaged, const Readings& original)
{
    // Only answers that are present are checked. original.resources and original.version are
    // dereferenced, and SetUp asserts both are present.
    if (damaged.resources) {
        EXPECT_TRUE(sameBytes(*damaged.resources, *original.resources)) << "resource section differs";
    }
    if (damaged.version) {
        EXPECT_TRUE(sameVersion(*damaged.version, *original.version)) << "version differs";
    }
}

void expectRightOrNothing(const Readings& damaged, const Readings& original)
{
    expectRightOrNothing(foundIn(damaged), original);
    // Compared only when the library opened. The optionals are compared whole, so an opened
    // library whose lookup fails counts as wrong, since the original has the text.
    if (damaged.opened) {
        EXPECT_TRUE(damaged.language == original.language) << "language text differs";
    }
}

// Writes one byte of a file in place.
bool patchFile(const std::filesystem::path& file, std::size_t offset, char value)
{
    // in together with out opens the existing file without truncating it, which out alone would
    // do.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(offset));
    out.put(value);
    out.flush();
    // False when opening, seeking or writing failed, so callers stop instead of reading an
    // unpatched file.
    return static_cast<bool>(out);
}

// The seed of the offsets drawn at random: MULDREX_DAMAGE_SEED when it is set,
// to repeat a run, else a new one each run.
std::uint64_t damageSeed()
{
    // Parsed as decimal. Text with no digits gives strtoull's 0, which is still a fixed seed.
    if (const char* text = std::getenv("MULDREX_DAMAGE_SEED"); text && *text)
        return std::strtoull(text, nullptr, 10);
    std::random_device device;
    // Two draws, the first shifted into the high 32 bits of the seed.
    return (std::uint64_t{device()} << 32) | device();
}

// Shared by the damage tests: the library's bytes, their layout, and the readers' answers for the
// undamaged file, against which every damaged copy is judged.
class DamagedLanguageLibrary : public Deliverables
{
protected:
    void SetUp() override
    {
        Deliverables::SetUp();
        // An ASSERT in Deliverables::SetUp returns only from that function, so this check skips
        // the rest of set-up when a deliverable is missing.
        if (HasFatalFailure())
            return;
        m_bytes = loadFile(deliverable("muldrexrespol.so"));
        const auto layout = layoutOf(m_bytes);
        ASSERT_TRUE(layout.has_value());
        m_layout = *layout;
        ASSERT_TRUE(m_layout.sections.count(platform::kResourceSection));
        ASSERT_TRUE(m_layout.sections.count(platform::kVersionSection));
        m_original = readAll(deliverable("muldrexrespol.so"));
        ASSERT_TRUE(m_original.resources.has_value());
        ASSERT_TRUE(m_original.version.has_value());
        // Each damage test needs all three original answers, since the comparisons dereference
        // them.
        ASSERT_TRUE(m_original.language.has_value());
    }

    // Every copy goes to the same name and replaces the one before.
    std::filesystem::path write(const std::string& bytes) const { return m_dir.write("damaged.so", bytes); }

    // For the failure message, so that a failing run can be repeated.
    std::string seedNote() const
    {
        return "offsets drawn with seed " + std::to_string(m_seed) +
               " (MULDREX_DAMAGE_SEED=" + std::to_string(m_seed) + " draws them again)";
    }

    // Offsets worth a closer look, all of them in every run: every byte of the
    // ELF header, the section table and the name table, and the bytes on both
    // sides of where a section begins and ends.
    std::set<std::size_t> structureOffsets() const
    {
        std::set<std::size_t> offsets;
        // Every byte of the three structural regions, clamped to the file's size.
        for (const Region& r : {m_layout.header, m_layout.sectionTable, m_layout.names})
            for (std::size_t i = r.begin; i < r.end && i < m_bytes.size(); ++i)
                offsets.insert(i);
        // Two bytes on each side of every section's start and end; edge >= 2 keeps the subtraction
        // from wrapping near offset 0. A section at 4096..6144 adds 4094..4098 and 6142..6146, and
        // the set drops repeats where ranges overlap.
        for (const auto& [name, r] : m_layout.sections)
            for (const std::size_t edge : {r.begin, r.end})
                for (std::size_t i = edge >= 2 ? edge - 2 : 0; i <= edge + 2 && i < m_bytes.size(); ++i)
                    offsets.insert(i);
        return offsets;
    }

    // Offsets anywhere in the file, drawn at random. The section search never
    // looks at a byte outside the structure: such bytes are only handed on,
    // whole, as a section's content, so one of them stands for all the others
    // of its section or gap, and a few thousand in a run find what a sweep of
    // the whole megabyte would. As the draw changes from run to run, every
    // byte is damaged over many runs.
    std::set<std::size_t> drawnOffsets(std::size_t count)
    {
        // The file is at least a header long, as SetUp's layoutOf check assures, so size - 1 does
        // not wrap.
        std::uniform_int_distribution<std::size_t> anywhere(0, m_bytes.size() - 1);
        std::set<std::size_t> offsets;
        // Repeated draws collapse in the set, so fewer than count offsets can come back.
        for (std::size_t i = 0; i < count; ++i)
            offsets.insert(anywhere(m_random));
        return offsets;
    }

    testing_support::TempDir m_dir;
    std::string m_bytes;
    Layout m_layout;
    Readings m_original;
    // Declared before m_random, so it is initialized first and m_random is seeded with it.
    std::uint64_t m_seed = damageSeed();
    // Every random choice in a test comes from this engine, so repeating the seed repeats the
    // offsets drawn and the ones read from the file.
    std::mt19937_64 m_random{m_seed};
};

// Every truncation point in the structure plus a thousand random lengths. Each must give nothing
// or the original answer, both from the file and from memory.
TEST_F(DamagedLanguageLibrary, TruncatedCopies)
{
    SCOPED_TRACE(seedNote());
    std::set<std::size_t> lengths = structureOffsets();
    lengths.merge(drawnOffsets(1000));
    // One copy, cut shorter and shorter: no copy is written anew.
    const auto file = write(m_bytes);
    // Longest first, so each resize only shrinks the one copy.
    for (const std::size_t length : lengths | std::views::reverse) {
        // A length of the whole file or more would cut nothing.
        if (length >= m_bytes.size())
            continue;
        SCOPED_TRACE("length " + std::to_string(length));
        std::filesystem::resize_file(file, length);
        expectRightOrNothing(readAll(file), m_original);
        // The same truncation checked in memory, on the first length bytes of the undamaged file.
        expectRightOrNothing(findAll(bytesOf(m_bytes).first(length)), m_original);
        // Stops at the first failing length, so one fault is not repeated for every shorter copy.
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST_F(DamagedLanguageLibrary, CorruptedBytes)
{
    SCOPED_TRACE(seedNote());
    const Region res = m_layout.sections.at(platform::kResourceSection);
    const Region ver = m_layout.sections.at(platform::kVersionSection);
    std::set<std::size_t> offsets = structureOffsets();
    // The version block is decoded, so all of its bytes, as few as they are.
    for (std::size_t offset = ver.begin; offset < ver.end; ++offset)
        offsets.insert(offset);
    // And a few thousand anywhere, drawn anew each run.
    offsets.merge(drawnOffsets(5000));

    // What damage to a byte may change. Structure bytes may change anything, as long as no range
    // reaches past the file. Resource bytes may change only the resource content, version bytes
    // only the version, and bytes elsewhere nothing.
    enum Kind
    {
        Structure,
        Resources,
        Version,
        Elsewhere
    };
    auto kindOf = [&](std::size_t offset) {
        // Structure is checked first, so a byte in both a structural region and a section counts
        // as structure.
        if (m_layout.header.contains(offset) || m_layout.sectionTable.contains(offset) ||
            m_layout.names.contains(offset))
            return Structure;
        if (res.contains(offset))
            return Resources;
        return ver.contains(offset) ? Version : Elsewhere;
    };
    // Every damaged copy is searched in memory. Some of each kind, drawn
    // anew each run, also go through the file readers, library included, in
    // a copy of the file patched in place.
    std::set<std::size_t> readFromFile;
    {
        // Indexed by Kind. Elsewhere is the last enumerator, so Elsewhere + 1 entries cover all
        // four.
        std::array<std::vector<std::size_t>, Elsewhere + 1> ofKind;
        for (const std::size_t offset : offsets)
            ofKind[kindOf(offset)].push_back(offset);
        for (const auto& some : ofKind) {
            // Each kind must be hit at least once, or the random pick below would get an empty
            // range.
            ASSERT_FALSE(some.empty()) << "no damaged byte of some kind";
            std::uniform_int_distribution<std::size_t> any(0, some.size() - 1);
            // Eight draws with repetition, so up to eight offsets of each kind are also read from
            // the patched file.
            for (int i = 0; i < 8; ++i)
                readFromFile.insert(some[any(m_random)]);
        }
    }

    const auto file = write(m_bytes);
    // Changed at one offset and restored before the next, so each check sees exactly one damaged
    // byte.
    std::string damagedBytes = m_bytes; // damaged one byte at a time, then restored
    for (const std::size_t offset : offsets) {
        const Kind kind = kindOf(offset);
        const char original = m_bytes[offset];
        for (const bool invert : {true, false}) {
            // Inverting always changes the byte. Zeroing is skipped where the byte is already
            // zero, so each offset gets one or two damaged values.
            const char value = invert ? static_cast<char>(original ^ 0xFF) : '\0';
            if (value == original)
                continue;
            SCOPED_TRACE("offset " + std::to_string(offset) + (invert ? " inverted" : " zeroed"));
            damagedBytes[offset] = value;
            auto expectAnswer = [&](const Found& damaged) {
                switch (kind) {
                case Structure:
                    // Any answer will do as long as it stays inside the file.
                    if (damaged.resources) {
                        EXPECT_LE(damaged.resources->size(), damagedBytes.size());
                    }
                    break;
                case Resources:
                    // The reader hands back the damaged content as it is.
                    ASSERT_TRUE(damaged.resources.has_value());
                    EXPECT_TRUE(sameBytes(*damaged.resources,
                                          bytesOf(damagedBytes).subspan(res.begin, res.end - res.begin)));
                    ASSERT_TRUE(damaged.version.has_value());
                    EXPECT_TRUE(sameVersion(*damaged.version, *m_original.version));
                    break;
                case Version:
                    // Any version answer is accepted, since a damaged block may still decode; only
                    // the resources must stay as they were.
                    ASSERT_TRUE(damaged.resources.has_value());
                    EXPECT_TRUE(sameBytes(*damaged.resources, *m_original.resources));
                    break;
                case Elsewhere:
                    // Bytes the section table does not point to do not matter.
                    ASSERT_TRUE(damaged.resources.has_value());
                    EXPECT_TRUE(sameBytes(*damaged.resources, *m_original.resources));
                    ASSERT_TRUE(damaged.version.has_value());
                    EXPECT_TRUE(sameVersion(*damaged.version, *m_original.version));
                    break;
                }
            };
            expectAnswer(findAll(bytesOf(damagedBytes)));
            if (readFromFile.count(offset)) {
                SCOPED_TRACE("read from the file");
                // Patched in place and restored right after reading, before any check, so a
                // failing ASSERT below never leaves the copy damaged for a later offset.
                ASSERT_TRUE(patchFile(file, offset, value));
                const Readings damaged = readAll(file);
                ASSERT_TRUE(patchFile(file, offset, original));
                expectAnswer(foundIn(damaged));
                // Damage inside the version block must not keep the library from opening. Damage
                // outside every checked region must leave its language text as it was.
                if (kind == Version) {
                    EXPECT_TRUE(damaged.opened);
                } else if (kind == Elsewhere) {
                    EXPECT_TRUE(damaged.language == m_original.language);
                }
            }
            damagedBytes[offset] = original;
            // The first failure stops the test, with the offset, the kind of damage and the seed
            // in its trace.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// Header fields set to extreme values: nothing or the right answer, never a
// crash; where the change is a valid alternative encoding, the right answer.
TEST_F(DamagedLanguageLibrary, ExtremeFieldValues)
{
    // The section table's offset, as layoutOf read it from the undamaged header.
    const std::size_t table = m_layout.sectionTable.begin;
    // Finds the resource section's entry by name. 0 means not found, since entry 0 is the null
    // section.
    const std::size_t resIndex = [&] {
        Elf64_Ehdr e;
        std::memcpy(&e, m_bytes.data(), sizeof e);
        for (std::size_t i = 1; i < e.e_shnum; ++i) {
            Elf64_Shdr s;
            std::memcpy(&s, m_bytes.data() + table + i * sizeof s, sizeof s);
            if (std::string(m_bytes.c_str() + m_layout.names.begin + s.sh_name) == platform::kResourceSection)
                return i;
        }
        return std::size_t{0};
    }();
    ASSERT_NE(resIndex, 0u);
    // The number of entries in the table, written into section 0's size in the countInSectionZero
    // row.
    const std::size_t count = (m_layout.sectionTable.end - table) / sizeof(Elf64_Shdr);
    const std::size_t size = m_bytes.size();
    struct Row
    {
        const char* name;
        std::function<void(std::string&)> patch;
        bool mustFind;
    };
    auto header = [](HeaderField f, std::uint64_t v) {
        return [f, v](std::string& b) { setHeader(b, true, f, v); };
    };
    auto section = [table](std::size_t i, SectionField f, std::uint64_t v) {
        return [table, i, f, v](std::string& b) { setSection(b, true, table, i, f, v); };
    };
    // mustFind false accepts nothing or the original answer. tableWrapsAround puts the table at
    // 2^64 - 64, so the end of one 64-byte entry wraps to exactly 0. entrySize63 and entrySize65
    // lie one either side of the 64-byte ELF64 entry, and 0xFF00 is SHN_LORESERVE, where the
    // reserved indexes start.
    const std::vector<Row> rows = {
        {"tableAtEnd", header(HeaderField::SectionTable, size), false},
        {"tableOneBeforeEnd", header(HeaderField::SectionTable, size - 1), false},
        {"tableAtLargestOffset", header(HeaderField::SectionTable, ~0ull), false},
        {"tableWrapsAround", header(HeaderField::SectionTable, ~0ull - 63), false},
        {"tableAtStart", header(HeaderField::SectionTable, 1), false},
        {"entrySizeLargest", header(HeaderField::EntrySize, 0xFFFF), false},
        {"entrySize63", header(HeaderField::EntrySize, 63), false},
        {"entrySize65", header(HeaderField::EntrySize, 65), false},
        {"countLargest", header(HeaderField::Count, 0xFFFF), false},
        {"countOne", header(HeaderField::Count, 1), false},
        {"namesIndexReserved", header(HeaderField::NamesIndex, 0xFF00), false},
        {"namesIndexEscapeWithoutLink", header(HeaderField::NamesIndex, SHN_XINDEX), false},
        {"resourceOffsetLargest", section(resIndex, SectionField::Offset, ~0ull), false},
        {"resourceSizeLargest", section(resIndex, SectionField::Size, ~0ull), false},
        {"resourceSizeOfFile", section(resIndex, SectionField::Size, size), false},
        {"resourceNameLargest", section(resIndex, SectionField::Name, 0xFFFFFFFF), false},
        {"namesSizeZero", section(m_layout.namesIndex, SectionField::Size, 0), false},
        {"namesSizeLargest", section(m_layout.namesIndex, SectionField::Size, ~0ull), false},
        {"namesOffsetLargest", section(m_layout.namesIndex, SectionField::Offset, ~0ull), false},
        {"sectionZeroSizeLargest", section(0, SectionField::Size, ~0ull), false},
        // Valid alternative encodings of the same file.
        {"countInSectionZero",
         [&](std::string& b) {
             // The same file in the valid extended form: count 0 in the header, the real count in
             // section 0's size.
             setHeader(b, true, HeaderField::Count, 0);
             setSection(b, true, table, 0, SectionField::Size, count);
         },
         true},
        {"namesIndexInSectionZero",
         [&](std::string& b) {
             // Also valid: SHN_XINDEX in the header and the name table's real index in section 0's
             // sh_link.
             setHeader(b, true, HeaderField::NamesIndex, SHN_XINDEX);
             setSection(b, true, table, 0, SectionField::Link, m_layout.namesIndex);
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string damagedBytes = m_bytes;
        // Every row patches a fresh copy of the undamaged bytes.
        row.patch(damagedBytes);
        const Readings damaged = readAll(write(damagedBytes));
        expectRightOrNothing(damaged, m_original);
        const Found inMemory = findAll(bytesOf(damagedBytes));
        expectRightOrNothing(inMemory, m_original);
        // Valid encodings must give every answer, both from the file and from memory.
        if (row.mustFind) {
            EXPECT_TRUE(damaged.resources.has_value());
            EXPECT_TRUE(damaged.version.has_value());
            EXPECT_TRUE(damaged.language.has_value());
            EXPECT_TRUE(inMemory.resources.has_value());
            EXPECT_TRUE(inMemory.version.has_value());
        }
    }
}

// Each row changes one identification byte, so the file is no longer a 64-bit little-endian ELF
// file. None of the readers may give an answer, from the file or from memory.
TEST_F(DamagedLanguageLibrary, ForeignIdentBytes)
{
    struct Row
    {
        const char* name;
        int index;
        unsigned char value;
    };
    constexpr std::array rows = {
        Row{"class32", EI_CLASS, ELFCLASS32},
        Row{"classNone", EI_CLASS, ELFCLASSNONE},
        Row{"class3", EI_CLASS, 3},
        Row{"bigEndian", EI_DATA, ELFDATA2MSB},
        Row{"byteOrderNone", EI_DATA, ELFDATANONE},
        Row{"magic", 1, 'e'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string damagedBytes = m_bytes;
        damagedBytes[static_cast<std::size_t>(row.index)] = static_cast<char>(row.value);
        const Readings damaged = readAll(write(damagedBytes));
        // Read as 32-bit, the 64-bit headers are garbage: never the right answer.
        EXPECT_FALSE(damaged.resources.has_value());
        EXPECT_FALSE(damaged.version.has_value());
        // open must fail too, not merely find no language text.
        EXPECT_FALSE(damaged.opened);
        const Found inMemory = findAll(bytesOf(damagedBytes));
        EXPECT_FALSE(inMemory.resources.has_value());
        EXPECT_FALSE(inMemory.version.has_value());
    }
}

} // namespace

} // namespace elf_version_test
