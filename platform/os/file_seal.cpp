// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/file_seal.h"

#include "platform/os/elf_section.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr std::uint64_t kPolynomial = 0xC96C5795D7870F42ull; // ECMA-182, bits reversed

// Builds the lookup table for a reflected (low-bit-first) CRC at compile time. Entry i is byte i
// shifted through eight rounds, with the polynomial XORed in whenever a 1 bit falls out at the low
// end.
constexpr std::array<std::uint64_t, 256> makeTable()
{
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t i = 0; i < table.size(); ++i) {
        std::uint64_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ kPolynomial : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint64_t, 256> kTable = makeTable();

// The checksum's offset in the file and the value the file's bytes give it.
struct Seal
{
    // checksumOffset is where the 8 checksum bytes begin: the seal section's offset plus the
    // length of the magic.
    std::size_t checksumOffset = 0;
    std::uint64_t stored = 0;
    std::uint64_t computed = 0;
};

// Marks a half-open byte range [begin, end) that is left out of the checksum.
struct Range
{
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The seal of a file, or why it has none.
std::pair<std::optional<Seal>, std::string> sealOf(std::span<const std::byte> file)
{
    const auto place = locateElfSection(file, kSealSection);
    if (!place)
        return {std::nullopt, "it carries no seal"};
    // 16 bytes is the 8-byte magic plus the 8-byte checksum. locateElfSection has already ensured
    // the section lies inside file, so the memcmp and the reads below stay in bounds.
    if (place->size != kSealSize ||
        std::memcmp(file.data() + place->offset, kSealMagic.data(), kSealMagic.size()) != 0)
        return {std::nullopt, "its seal is not one"};
    Seal seal;
    seal.checksumOffset = place->offset + kSealMagic.size();
    // The stored checksum is little endian: byte i supplies bits 8i to 8i+7.
    for (std::size_t i = 0; i < 8; ++i)
        seal.stored |= static_cast<std::uint64_t>(file[seal.checksumOffset + i]) << (8 * i);

    std::vector<Range> skipped{{seal.checksumOffset, seal.checksumOffset + 8}};
    if (const auto version = locateElfSection(file, ".muldrex_version"))
        skipped.push_back({version->offset, version->offset + version->size});
    // The skipped ranges are sorted by start so one pass can checksum the gaps between them. `at`
    // advances by max, so overlapping ranges never move it backwards. Example: skipping [100,108)
    // and [200,260) in a 300-byte file chains the CRC over 0..100, then 108..200, then 260..300.
    std::sort(skipped.begin(), skipped.end(),
              [](const Range& a, const Range& b) { return a.begin < b.begin; });
    std::size_t at = 0;
    for (const Range& skip : skipped) {
        if (skip.begin > at)
            seal.computed = crc64(file.subspan(at, skip.begin - at), seal.computed);
        at = std::max(at, skip.end);
    }
    if (at < file.size())
        seal.computed = crc64(file.subspan(at), seal.computed);
    return {seal, {}};
}

std::string hex(std::uint64_t value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, value >>= 4)
        *digit = kDigits[value & 0xF];
    return text;
}

} // namespace

std::uint64_t crc64(std::span<const std::byte> bytes, std::uint64_t crc)
{
    // The running value is inverted on entry and again on return. Passing an earlier result back
    // in as crc therefore continues it exactly as if all the bytes had been processed in one call.
    crc = ~crc;
    for (const std::byte b : bytes)
        crc = kTable[(crc ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::optional<std::string> findSealFault(std::span<const std::byte> file)
{
    const auto [seal, why] = sealOf(file);
    if (!seal)
        return why;
    if (seal->stored == seal->computed)
        return std::nullopt;
    // Zero is what the build embeds before sealing, so a stored zero that does not match is
    // reported as never sealed rather than as a mismatch.
    if (seal->stored == 0)
        return "it was never sealed";
    return "its bytes give the checksum " + hex(seal->computed) + ", its seal holds " + hex(seal->stored);
}

std::optional<std::string> sealFile(const std::filesystem::path& file)
{
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!io)
        return "cannot open " + file.string();
    // The checksum and offsets are computed from this in-memory copy of the whole file, and then
    // only the 8 checksum bytes are written back.
    const std::vector<char> read((std::istreambuf_iterator<char>(io)), std::istreambuf_iterator<char>());
    if (io.bad())
        return "cannot read " + file.string();
    const auto [seal, why] = sealOf(std::span(reinterpret_cast<const std::byte*>(read.data()), read.size()));
    if (!seal)
        return file.string() + ": " + why;
    if (seal->stored == seal->computed)
        return std::nullopt;
    std::array<char, 8> checksum{};
    for (std::size_t i = 0; i < checksum.size(); ++i)
        checksum[i] = static_cast<char>((seal->computed >> (8 * i)) & 0xFF);
    // Reading to the end leaves eof and fail set, which would make seekp and write fail; clear
    // resets them first.
    io.clear();
    io.seekp(static_cast<std::streamoff>(seal->checksumOffset));
    io.write(checksum.data(), static_cast<std::streamsize>(checksum.size()));
    io.flush();
    // The stream is flushed before its state is tested, so an error in writing the buffered bytes
    // is caught here.
    if (!io)
        return "cannot write " + file.string();
    return std::nullopt;
}

} // namespace platform
