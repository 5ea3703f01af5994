// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One argument of a printf-style format, with its type kept, so that a format
// that does not fit its arguments (the format texts are data) shows a marker
// in the result instead of reading memory it was not given.
class MULDREXGLOB_API FormatArg
{
public:
    enum class Kind
    {
        Signed,
        Unsigned,
        Floating,
        Text,
        Pointer
    };

    FormatArg(bool v) : m_kind(Kind::Signed), m_signed(v ? 1 : 0) {}
    FormatArg(char16_t v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
    FormatArg(short v) : m_kind(Kind::Signed), m_signed(v) {}
    FormatArg(int v) : m_kind(Kind::Signed), m_signed(v) {}
    FormatArg(long v) : m_kind(Kind::Signed), m_signed(v) {}
    FormatArg(long long v) : m_kind(Kind::Signed), m_signed(v) {}
    FormatArg(unsigned short v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
    FormatArg(unsigned int v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
    FormatArg(unsigned long v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
    FormatArg(unsigned long long v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
    // A float goes to the format as a double, as through a C variable argument list.
    FormatArg(float v) : m_kind(Kind::Floating), m_floating(v) {}
    FormatArg(double v) : m_kind(Kind::Floating), m_floating(v) {}
    FormatArg(std::u16string_view v) : m_kind(Kind::Text), m_text(v) {}
    FormatArg(const std::u16string& v) : m_kind(Kind::Text), m_text(v) {}
    // A null text prints "(null)".
    FormatArg(const char16_t* v) : m_kind(Kind::Text), m_text(v ? v : u"(null)") {}
    FormatArg(const void* v) : m_kind(Kind::Pointer), m_pointer(v) {}

    Kind kind() const { return m_kind; }
    long long asSigned() const;
    unsigned long long asUnsigned() const;
    double asFloating() const;
    std::u16string_view text() const { return m_text; }
    const void* pointer() const { return m_pointer; }

private:
    Kind m_kind;
    long long m_signed = 0;
    unsigned long long m_unsigned = 0;
    double m_floating = 0.0;
    std::u16string_view m_text;
    const void* m_pointer = nullptr;
};

// printf-style formatting with typed arguments. Conversions: d i u o x X c s
// f F e E g G p and %%, with flags, width, precision ("*" takes an int argument)
// and the length modifiers h, l, ll, I64 and L. Integers follow the Windows
// widths: no modifier and "l" are 32 bits, "h" 16 bits, "ll" and "I64" 64 bits.
// Numbers are rendered by the C library with "." as the decimal mark whatever
// the process locale. A conversion without a fitting argument gives a marker
// such as "%!i(MISSING)" or "%!s(NUMBER)"; arguments left over are ignored, as
// in C.
MULDREXGLOB_API std::u16string formatText(std::u16string_view format, std::span<const FormatArg> args);

template <typename... Args> std::u16string format(std::u16string_view fmt, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return formatText(fmt, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return formatText(fmt, list);
    }
}

} // namespace platform
