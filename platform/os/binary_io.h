// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Little-endian writing and bounds-checked reading of the small binary blocks
// that the project keeps in ELF sections (version blocks, resource tables).
namespace platform::binary {

// Appends each value to one growing buffer in the order of the calls, so a Reader must read fields
// in the same order.
class Writer
{
public:
    void bytes(const void* data, std::size_t count)
    {
        const auto* p = static_cast<const std::byte*>(data);
        m_out.insert(m_out.end(), p, p + count);
    }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    // Writes a two-byte length, then the raw bytes with no terminator.
    void text16(std::string_view s)
    {
        u16(static_cast<std::uint16_t>(s.size()));
        bytes(s.data(), s.size());
    }
    std::vector<std::byte> take() { return std::move(m_out); }

private:
    void little(std::uint64_t v, int count)
    {
        for (int i = 0; i < count; ++i)
            m_out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
    }
    std::vector<std::byte> m_out;
};

// Once a read runs past the end, m_ok stays false and every later read gives an empty span, so the
// caller can check ok() once after all the reads.
class Reader
{
public:
    explicit Reader(std::span<const std::byte> data) : m_data(data) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_data.size(); }

    std::span<const std::byte> bytes(std::size_t count)
    {
        // Compares against the bytes left, so m_pos + count cannot overflow.
        if (!m_ok || count > m_data.size() - m_pos) {
            m_ok = false;
            return {};
        }
        auto s = m_data.subspan(m_pos, count);
        m_pos += count;
        return s;
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::string text16()
    {
        // On a short block this gives an empty string and leaves ok() false.
        const auto s = bytes(u16());
        return std::string(reinterpret_cast<const char*>(s.data()), s.size());
    }

private:
    std::uint64_t little(int count)
    {
        const auto s = bytes(static_cast<std::size_t>(count));
        std::uint64_t v = 0;
        // Reads from the last byte down, so the bytes 0x34 0x12 give 0x1234; a failed read gives
        // 0.
        for (std::size_t i = s.size(); i-- > 0;)
            v = (v << 8) | std::to_integer<std::uint64_t>(s[i]);
        return v;
    }
    std::span<const std::byte> m_data;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace platform::binary
