// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/ZahlLesen.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Both tests compare code values, so this works for char and char16_t alike: tab, line feed,
// vertical tab, form feed and carriage return are the consecutive codes from tab to carriage
// return. A byte of a multi-byte UTF-8 sequence is never white space, whether char is signed
// (negative) or unsigned (above carriage return).
template <typename Zeichen> bool istLeerzeichen(Zeichen c)
{
    return c == Zeichen(' ') || (c >= Zeichen('\t') && c <= Zeichen('\r'));
}

// Only the ASCII digits count, so a digit of any other script ends the number there.
template <typename Zeichen> bool istZiffer(Zeichen c)
{
    return c >= Zeichen('0') && c <= Zeichen('9');
}

// The index of the first character that is not white space; text.size() when the text is empty or
// all white space.
template <typename Zeichen> std::size_t nachLeerzeichen(std::basic_string_view<Zeichen> text)
{
    std::size_t pos = 0;
    while (pos < text.size() && istLeerzeichen(text[pos]))
        ++pos;
    return pos;
}

// The smallest double that no longer rounds to a finite float: the largest
// float plus half of its last unit, where rounding to even goes to infinity.
constexpr double kFloatUeberlauf = 0x1.ffffffp127;

// The accepted prefix is copied as ASCII into ziffern and converted by std::from_chars. The sign
// is kept out of that copy because from_chars rejects a leading "+"; it is applied to the result
// at the end.
template <typename Zeichen> GeleseneZahl<double> leseDouble(std::basic_string_view<Zeichen> text)
{
    GeleseneZahl<double> ergebnis;
    std::size_t pos = nachLeerzeichen(text);
    bool negativ = false;
    if (pos < text.size() && (text[pos] == Zeichen('+') || text[pos] == Zeichen('-')))
        negativ = text[pos++] == Zeichen('-');

    // The number without its sign, as ASCII for the conversion.
    std::string ziffern;
    // Counts the digits on both sides of the mark, so ".5" is a number (0.5) although no digit
    // comes before the ".".
    std::size_t anzahlZiffern = 0;
    for (; pos < text.size() && istZiffer(text[pos]); ++pos, ++anzahlZiffern)
        ziffern.push_back(static_cast<char>(text[pos]));
    if (pos < text.size() && text[pos] == Zeichen('.')) {
        std::size_t nachkomma = pos + 1;
        std::string bruch(".");
        for (; nachkomma < text.size() && istZiffer(text[nachkomma]); ++nachkomma, ++anzahlZiffern)
            bruch.push_back(static_cast<char>(text[nachkomma]));
        // A lone "." is no number, and "5." is 5 with its mark read.
        if (anzahlZiffern > 0) {
            ziffern += bruch;
            pos = nachkomma;
        }
    }
    // No digits at all, as in "abc", "-" or ".": the result keeps its defaults (wert 0, ende 0,
    // imBereich true).
    if (anzahlZiffern == 0)
        return ergebnis;
    // The exponent is only appended once it has a digit; otherwise pos stays on the "e". Example:
    // "1e5x" converts "1e5" and ends at 3.
    if (pos < text.size() && (text[pos] == Zeichen('e') || text[pos] == Zeichen('E'))) {
        std::size_t exp = pos + 1;
        std::string exponent("e");
        if (exp < text.size() && (text[exp] == Zeichen('+') || text[exp] == Zeichen('-')))
            exponent.push_back(static_cast<char>(text[exp++]));
        const std::size_t ersteExpZiffer = exp;
        for (; exp < text.size() && istZiffer(text[exp]); ++exp)
            exponent.push_back(static_cast<char>(text[exp]));
        // "1e" and "1e+" end before the "e".
        if (exp > ersteExpZiffer) {
            ziffern += exponent;
            pos = exp;
        }
    }
    // ende is set before the conversion, so a number out of range still reports how far it
    // reached.
    ergebnis.ende = pos;

    double betrag = 0.0;
    const auto [rest, fehler] =
        std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), betrag, std::chars_format::general);
    static_cast<void>(rest);
    // from_chars reports a number beyond the double range and one that only
    // rounds to 0 alike.
    if (fehler != std::errc() || !std::isfinite(betrag)) {
        // wert stays 0 here, so oder() hands the caller its default. Example: "1e400" is beyond
        // the double range.
        ergebnis.imBereich = false;
        return ergebnis;
    }
    // betrag is never -0, so negating 0 is the only way to get it; keep +0.
    ergebnis.wert = negativ && betrag != 0.0 ? -betrag : betrag;
    return ergebnis;
}

// Reads as double first, then decides whether the float can hold that double.
template <typename Zeichen> GeleseneZahl<float> leseFloat(std::basic_string_view<Zeichen> text)
{
    const GeleseneZahl<double> d = leseDouble(text);
    GeleseneZahl<float> ergebnis;
    ergebnis.ende = d.ende;
    ergebnis.imBereich = d.imBereich;
    if (!d.imBereich)
        return ergebnis;
    // Example: "3.5e38" lies above kFloatUeberlauf and is out of range; "3.4e38" stays below it
    // and narrows to a finite float.
    if (std::fabs(d.wert) >= kFloatUeberlauf) {
        ergebnis.imBereich = false;
        return ergebnis;
    }
    const auto f = static_cast<float>(d.wert);
    // A non-zero double that narrows to 0, such as 1e-50, is reported instead of being read as 0.
    // 1e-40 narrows to a small non-zero float and stays in range.
    if (f == 0.0f && d.wert != 0.0) {
        ergebnis.imBereich = false;
        return ergebnis;
    }
    ergebnis.wert = f;
    return ergebnis;
}

// The sign and the digits of a whole number; the magnitude stops growing once
// it is beyond every 32-bit range, so it cannot overflow.
struct Ganzzahl
{
    bool negativ = false;
    std::uint64_t betrag = 0;
    std::size_t ende = 0;
};

template <typename Zeichen> Ganzzahl leseGanzzahl(std::basic_string_view<Zeichen> text)
{
    // 2^33 (8589934592) already exceeds both 32-bit limits. Once betrag reaches it, further digits
    // are still consumed for ende but no longer added. Example: "99999999999" stops growing after
    // ten digits, and ende is still 11.
    constexpr std::uint64_t kGrenze = std::uint64_t{1} << 33;
    Ganzzahl zahl;
    std::size_t pos = nachLeerzeichen(text);
    if (pos < text.size() && (text[pos] == Zeichen('+') || text[pos] == Zeichen('-')))
        zahl.negativ = text[pos++] == Zeichen('-');
    const std::size_t ersteZiffer = pos;
    for (; pos < text.size() && istZiffer(text[pos]); ++pos) {
        if (zahl.betrag < kGrenze)
            zahl.betrag = zahl.betrag * 10 + static_cast<std::uint64_t>(text[pos] - Zeichen('0'));
    }
    // A sign without digits gives ende 0, not 1, so "-x" reads like a text without a number.
    if (pos == ersteZiffer)
        return Ganzzahl{};
    zahl.ende = pos;
    return zahl;
}

template <typename Zeichen> GeleseneZahl<std::int32_t> leseInt(std::basic_string_view<Zeichen> text)
{
    const Ganzzahl zahl = leseGanzzahl(text);
    GeleseneZahl<std::int32_t> ergebnis;
    ergebnis.ende = zahl.ende;
    // A negative number may reach 2^31, because -2147483648 fits in int32; a positive one may only
    // reach 2^31 - 1.
    const auto grenze = zahl.negativ ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (zahl.betrag > grenze) {
        ergebnis.imBereich = false;
        return ergebnis;
    }
    // Negating in 64 bits forms -2^31 without overflowing a 32-bit int.
    const auto betrag = static_cast<std::int64_t>(zahl.betrag);
    ergebnis.wert = static_cast<std::int32_t>(zahl.negativ ? -betrag : betrag);
    return ergebnis;
}

template <typename Zeichen> GeleseneZahl<std::uint32_t> leseUInt(std::basic_string_view<Zeichen> text)
{
    const Ganzzahl zahl = leseGanzzahl(text);
    GeleseneZahl<std::uint32_t> ergebnis;
    ergebnis.ende = zahl.ende;
    // "-0" passes with betrag 0 and reads as 0; "-5" and "4294967296" are both out of range.
    if (zahl.betrag > std::numeric_limits<std::uint32_t>::max() || (zahl.negativ && zahl.betrag != 0)) {
        ergebnis.imBereich = false;
        return ergebnis;
    }
    ergebnis.wert = static_cast<std::uint32_t>(zahl.betrag);
    return ergebnis;
}

// A pos at or beyond the end counts as only white space.
template <typename Zeichen> bool nurLeerzeichen(std::basic_string_view<Zeichen> text, std::size_t pos)
{
    for (; pos < text.size(); ++pos) {
        if (!istLeerzeichen(text[pos]))
            return false;
    }
    return true;
}

} // namespace

// The public readers forward to one template, instantiated once for UTF-16 units and once for
// bytes.
GeleseneZahl<double> LeseDouble(std::u16string_view text)
{
    return leseDouble(text);
}

GeleseneZahl<double> LeseDouble(std::string_view text)
{
    return leseDouble(text);
}

GeleseneZahl<float> LeseFloat(std::u16string_view text)
{
    return leseFloat(text);
}

GeleseneZahl<float> LeseFloat(std::string_view text)
{
    return leseFloat(text);
}

GeleseneZahl<std::int32_t> LeseInt(std::u16string_view text)
{
    return leseInt(text);
}

GeleseneZahl<std::int32_t> LeseInt(std::string_view text)
{
    return leseInt(text);
}

GeleseneZahl<std::uint32_t> LeseUInt(std::u16string_view text)
{
    return leseUInt(text);
}

GeleseneZahl<std::uint32_t> LeseUInt(std::string_view text)
{
    return leseUInt(text);
}

// Masking after each digit keeps the running value at 16 bits, and (a·10 + d) mod 65536 depends
// only on a mod 65536. wert stays at most 65535, so wert * 10 + 9 fits in 32 bits. Example:
// "70000" ends at 70000 & 0xFFFF = 4464. No sign is accepted.
GeleseneZahl<std::uint16_t> LeseZiffernModulo65536(std::u16string_view text)
{
    GeleseneZahl<std::uint16_t> ergebnis;
    std::size_t pos = nachLeerzeichen(text);
    const std::size_t ersteZiffer = pos;
    std::uint32_t wert = 0;
    for (; pos < text.size() && istZiffer(text[pos]); ++pos)
        wert = (wert * 10 + static_cast<std::uint32_t>(text[pos] - u'0')) & 0xFFFFu;
    // Without digits, wert and ende stay 0. imBereich is never set false.
    if (pos > ersteZiffer) {
        ergebnis.wert = static_cast<std::uint16_t>(wert);
        ergebnis.ende = pos;
    }
    return ergebnis;
}

namespace zahl_lesen_detail {

// Exported so that the header's inline istGanzerText can reach the template in the unnamed
// namespace.
bool nurLeerzeichenAb(std::u16string_view text, std::size_t pos)
{
    return nurLeerzeichen(text, pos);
}

bool nurLeerzeichenAb(std::string_view text, std::size_t pos)
{
    return nurLeerzeichen(text, pos);
}

} // namespace zahl_lesen_detail
