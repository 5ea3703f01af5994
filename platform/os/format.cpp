// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/format.h"

#include "platform/os/text.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>

namespace platform {

// Text and pointers give 0. Doubles truncate toward zero, and NaN gives 0. Magnitudes at or past
// 9.2e18, just under 2^63, clamp to the limits, because casting a double outside long long's range
// is undefined.
long long FormatArg::asSigned() const
{
    switch (m_kind) {
    case Kind::Signed:
        return m_signed;
    case Kind::Unsigned:
        return static_cast<long long>(m_unsigned);
    case Kind::Floating:
        if (std::isnan(m_floating))
            return 0;
        if (m_floating >= 9.2e18)
            return std::numeric_limits<long long>::max();
        if (m_floating <= -9.2e18)
            return std::numeric_limits<long long>::min();
        return static_cast<long long>(m_floating);
    default:
        return 0;
    }
}

// An unsigned value passes through exactly; everything else goes through asSigned, so -1 becomes
// 18446744073709551615 and 3.7 becomes 3.
unsigned long long FormatArg::asUnsigned() const
{
    if (m_kind == Kind::Unsigned)
        return m_unsigned;
    return static_cast<unsigned long long>(asSigned());
}

// Text and pointer arguments give 0.0.
double FormatArg::asFloating() const
{
    switch (m_kind) {
    case Kind::Floating:
        return m_floating;
    case Kind::Signed:
        return static_cast<double>(m_signed);
    case Kind::Unsigned:
        return static_cast<double>(m_unsigned);
    default:
        return 0.0;
    }
}

namespace {

// A "C" numeric locale used for the duration of each number conversion, so the
// decimal mark is always "." even if the process has adopted another locale.
locale_t numericCLocale()
{
    // The locale is created once and kept for the life of the process. If newlocale fails it is
    // null, and numbers are then formatted in whatever locale is current.
    static const locale_t loc = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

class ScopedCNumeric
{
public:
    // uselocale changes only the calling thread's locale and returns the one in effect before,
    // which the destructor puts back. Nothing is switched when the C locale could not be made.
    ScopedCNumeric() : m_previous(numericCLocale() ? uselocale(numericCLocale()) : nullptr) {}
    ~ScopedCNumeric()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    ScopedCNumeric(const ScopedCNumeric&) = delete;
    ScopedCNumeric& operator=(const ScopedCNumeric&) = delete;

private:
    locale_t m_previous;
};

enum class Length
{
    None,
    Short,
    Long,
    LongLong,
    LongDouble
};

// Holds one parsed conversion: the flags as ASCII characters without duplicates, and width and
// precision, each -1 when absent.
struct Spec
{
    std::string flags;
    int width = -1;
    int precision = -1;
    Length length = Length::None;
    char16_t conversion = 0;
};

bool isFlag(char16_t c)
{
    return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr long long kMaxWidth = 100000;

// Every digit is consumed, but accumulation stops once the value reaches 100000, so no overflow
// can happen. "99999999" steps through 9, 99, 999, 9999, 99999 and 999999, then stays at 999999.
int readNumber(std::u16string_view f, std::size_t& pos)
{
    long value = 0;
    while (pos < f.size() && isDigit(f[pos])) {
        if (value < 100000)
            value = value * 10 + (f[pos] - u'0');
        ++pos;
    }
    return static_cast<int>(value);
}

// Rebuilds a printf format from the parsed spec, adding the given length modifier and conversion:
// flags "-0", width 8, precision 2, "ll" and 'd' give "%-08.2lld".
std::string cSpec(const Spec& spec, const char* lengthModifier, char conversion)
{
    std::string s = "%";
    s += spec.flags;
    if (spec.width >= 0)
        s += std::to_string(spec.width);
    if (spec.precision >= 0) {
        s += '.';
        s += std::to_string(spec.precision);
    }
    s += lengthModifier;
    s += conversion;
    return s;
}

// Formats into a 512-byte stack buffer first. When snprintf reports a longer result, it formats
// again into a buffer of exactly that length plus the terminating zero, which is then trimmed.
template <typename T> std::u16string renderNumber(const std::string& cFormat, T value)
{
    ScopedCNumeric cNumeric;
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, cFormat.c_str(), value);
    if (n < 0)
        return u"%!(ERROR)";
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return fromUtf8(std::string_view(buffer, static_cast<std::size_t>(n)));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), cFormat.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return fromUtf8(big);
}

// Error markers have the form %!<verb>(<reason>); text given to %d, for example, yields %!d(TEXT).
std::u16string marker(const Spec& spec, std::u16string_view reason)
{
    std::u16string m = u"%!";
    m += spec.conversion ? std::u16string(1, spec.conversion) : std::u16string();
    m += u"(";
    m += reason;
    m += u")";
    return m;
}

// Without ll, values are narrowed to 32 bits before printing, and with h to 16 bits, so 4294967297
// under %d prints 1. A single l is treated like no length.
std::u16string renderInteger(const Spec& spec, const FormatArg& arg)
{
    const bool isSigned = spec.conversion == u'd' || spec.conversion == u'i';
    const char conv = static_cast<char>(spec.conversion);
    if (isSigned) {
        const long long v = arg.asSigned();
        switch (spec.length) {
        case Length::Short:
            return renderNumber(cSpec(spec, "h", conv), static_cast<int>(static_cast<short>(v)));
        case Length::LongLong:
            return renderNumber(cSpec(spec, "ll", conv), v);
        default:
            return renderNumber(cSpec(spec, "", conv), static_cast<int>(static_cast<std::int32_t>(v)));
        }
    }
    const unsigned long long v = arg.asUnsigned();
    switch (spec.length) {
    case Length::Short:
        return renderNumber(cSpec(spec, "h", conv), static_cast<unsigned>(static_cast<unsigned short>(v)));
    case Length::LongLong:
        return renderNumber(cSpec(spec, "ll", conv), v);
    default:
        return renderNumber(cSpec(spec, "", conv), static_cast<unsigned>(static_cast<std::uint32_t>(v)));
    }
}

// Strings are cut and padded here rather than by snprintf because they are UTF-16. Precision and
// width both count code units, padding is always spaces, and only the '-' flag has any effect.
std::u16string renderText(const Spec& spec, std::u16string_view text)
{
    if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < text.size())
        text = text.substr(0, static_cast<std::size_t>(spec.precision));
    std::u16string out(text);
    if (spec.width > 0 && static_cast<std::size_t>(spec.width) > out.size()) {
        const std::u16string pad(static_cast<std::size_t>(spec.width) - out.size(), u' ');
        if (spec.flags.find('-') != std::string::npos)
            out += pad;
        else
            out.insert(0, pad);
    }
    return out;
}

std::u16string renderOne(const Spec& spec, const FormatArg& arg)
{
    using Kind = FormatArg::Kind;
    switch (spec.conversion) {
    case u'd':
    case u'i':
    case u'u':
    case u'o':
    case u'x':
    case u'X':
        if (arg.kind() == Kind::Text || arg.kind() == Kind::Pointer)
            return marker(spec, arg.kind() == Kind::Text ? u"TEXT" : u"POINTER");
        return renderInteger(spec, arg);
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G': {
        if (arg.kind() == Kind::Text || arg.kind() == Kind::Pointer)
            return marker(spec, arg.kind() == Kind::Text ? u"TEXT" : u"POINTER");
        // Every floating conversion passes a double with no length modifier, so a parsed L changes
        // nothing.
        return renderNumber(cSpec(spec, "", static_cast<char>(spec.conversion)), arg.asFloating());
    }
    case u'c':
        // %c accepts only integer arguments, and the value is truncated to a single UTF-16 code
        // unit.
        if (arg.kind() == Kind::Text || arg.kind() == Kind::Pointer || arg.kind() == Kind::Floating)
            return marker(spec, u"NOCHAR");
        return renderText(spec, std::u16string(1, static_cast<char16_t>(arg.asUnsigned())));
    case u's':
    case u'S':
        if (arg.kind() != Kind::Text)
            return marker(spec, u"NUMBER");
        return renderText(spec, arg.text());
    case u'p':
        if (arg.kind() != Kind::Pointer)
            return marker(spec, u"NOPOINTER");
        // The pointer is formatted by C's %p, so its text depends on the C library.
        return renderNumber(cSpec(spec, "", 'p'), arg.pointer());
    default:
        return marker(spec, u"BADVERB");
    }
}

} // namespace

// Arguments are used left to right, and each * takes one before the value's own. A malformed or
// mismatched conversion writes a marker into the output instead of failing, and formatting goes on
// with the rest of the text.
std::u16string formatText(std::u16string_view f, std::span<const FormatArg> args)
{
    std::u16string out;
    out.reserve(f.size() + 16);
    std::size_t next = 0;
    std::size_t pos = 0;
    while (pos < f.size()) {
        const std::size_t percent = f.find(u'%', pos);
        if (percent == std::u16string_view::npos) {
            out.append(f.substr(pos));
            break;
        }
        out.append(f.substr(pos, percent - pos));
        pos = percent + 1;
        // A '%' at the very end of the text yields NOVERB and ends the output.
        if (pos >= f.size()) {
            out += u"%!(NOVERB)";
            break;
        }
        if (f[pos] == u'%') {
            out += u'%';
            ++pos;
            continue;
        }

        Spec spec;
        bool missing = false;
        // Each * takes the next argument as an integer. When no argument is left, or the argument
        // is text or a pointer, the whole conversion is marked MISSING, and an argument taken
        // stays used.
        auto takeInt = [&](int& target) {
            if (next >= args.size()) {
                missing = true;
                return;
            }
            const FormatArg& a = args[next++];
            if (a.kind() == FormatArg::Kind::Text || a.kind() == FormatArg::Kind::Pointer) {
                missing = true;
                return;
            }
            // Widths and precisions from arguments are kept to a sane size.
            target = static_cast<int>(std::clamp<long long>(a.asSigned(), -kMaxWidth, kMaxWidth));
        };
        while (pos < f.size() && isFlag(f[pos])) {
            if (spec.flags.find(static_cast<char>(f[pos])) == std::string::npos)
                spec.flags += static_cast<char>(f[pos]);
            ++pos;
        }
        if (pos < f.size() && f[pos] == u'*') {
            ++pos;
            takeInt(spec.width);
            // With %*d and a width argument of -5, the flags gain "-" and the width becomes 5.
            if (spec.width < 0) { // a negative width means left-justified, as in C
                spec.flags += '-';
                spec.width = -spec.width;
            }
        } else if (pos < f.size() && isDigit(f[pos])) {
            spec.width = readNumber(f, pos);
        }
        if (pos < f.size() && f[pos] == u'.') {
            ++pos;
            if (pos < f.size() && f[pos] == u'*') {
                ++pos;
                takeInt(spec.precision);
                // A negative precision taken from an argument counts as none.
                if (spec.precision < 0)
                    spec.precision = -1;
            } else {
                spec.precision = readNumber(f, pos);
            }
        }
        if (pos < f.size()) {
            // hh is accepted and treated as h, and I64 is treated the same as ll.
            if (f[pos] == u'h') {
                spec.length = Length::Short;
                ++pos;
                if (pos < f.size() && f[pos] == u'h')
                    ++pos;
            } else if (f[pos] == u'l') {
                spec.length = Length::Long;
                ++pos;
                if (pos < f.size() && f[pos] == u'l') {
                    spec.length = Length::LongLong;
                    ++pos;
                }
            } else if (f.substr(pos, 3) == u"I64") {
                spec.length = Length::LongLong;
                pos += 3;
            } else if (f[pos] == u'L') {
                spec.length = Length::LongDouble;
                ++pos;
            }
        }
        if (pos >= f.size()) {
            out += u"%!(NOVERB)";
            break;
        }
        spec.conversion = f[pos++];

        // An unknown conversion uses no argument, so the next conversion still receives the
        // argument that would otherwise have gone to this one.
        if (std::u16string_view(u"diuoxXfFeEgGcsSp").find(spec.conversion) == std::u16string_view::npos) {
            out += marker(spec, u"BADVERB");
            continue;
        }
        if (missing || next >= args.size()) {
            out += marker(spec, u"MISSING");
            continue;
        }
        out += renderOne(spec, args[next++]);
    }
    return out;
}

} // namespace platform
