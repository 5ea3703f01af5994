// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The one way numbers are read from text: data files, option texts, list
// fields, text tables and climate files all go through these readers, so
// the same text gives the same number everywhere.
//
// The rule: white space (blank, tab, line feed, vertical tab, form feed,
// carriage return) is skipped, then the longest prefix that forms a decimal
// number is read and the rest of the text is ignored. A number is an optional
// sign followed by digits; the floating-point readers also take one "." as the
// decimal mark (whatever the locale) and an exponent ("e" or "E", an optional
// sign, at least one digit; "1e" reads as 1). A text without digits reads as 0.
// There is no hexadecimal ("0x10" reads as 0), no "nan" and no "inf": data
// files only ever hold decimal numbers, and a non-finite value read from them
// would poison every result computed from it. "-0" reads as 0.
//
// A number that the target type cannot hold (beyond its range, or a non-zero
// number so small that it would become 0) is not clamped: the reader reports
// it, and the caller decides whether that is its error or its default.

template <typename T> struct GeleseneZahl
{
    // 0 when the text has no digits or the number is out of range.
    T wert = 0;
    // UTF-16 units (or bytes) read, leading white space included; 0 without digits.
    std::size_t ende = 0;
    // False when the text holds a number that T cannot hold.
    bool imBereich = true;

    // The number, or the caller's default when it is out of range.
    T oder(T ersatz) const { return imBereich ? wert : ersatz; }
    // True when a number in range was read and nothing follows it but white space.
    bool istGanzerText(std::u16string_view text) const;
    bool istGanzerText(std::string_view text) const;
};

// Read as double, as the C library's wcstod reads a decimal number.
MULDREXGLOB_API GeleseneZahl<double> LeseDouble(std::u16string_view text);
MULDREXGLOB_API GeleseneZahl<double> LeseDouble(std::string_view text);
// Read as double and narrowed to single precision (round to nearest); out of
// range when the float would be infinite, or 0 for a non-zero number.
MULDREXGLOB_API GeleseneZahl<float> LeseFloat(std::u16string_view text);
MULDREXGLOB_API GeleseneZahl<float> LeseFloat(std::string_view text);
// A signed 32-bit whole number in base 10, as wcstol reads it where long has
// 32 bits; a fraction ends the number ("2.5" reads as 2).
MULDREXGLOB_API GeleseneZahl<std::int32_t> LeseInt(std::u16string_view text);
MULDREXGLOB_API GeleseneZahl<std::int32_t> LeseInt(std::string_view text);
// An unsigned 32-bit whole number in base 10. A minus sign makes any number
// but 0 out of range: a negative count or colour is not wrapped round to a
// huge one, as wcstoul would do.
MULDREXGLOB_API GeleseneZahl<std::uint32_t> LeseUInt(std::u16string_view text);
MULDREXGLOB_API GeleseneZahl<std::uint32_t> LeseUInt(std::string_view text);

// The id of a text-table line: white space, then decimal digits without a
// sign, taken modulo 65536 as the table's 16-bit ids are (65547 is id 11).
// Never out of range.
MULDREXGLOB_API GeleseneZahl<std::uint16_t> LeseZiffernModulo65536(std::u16string_view text);

namespace zahl_lesen_detail {
MULDREXGLOB_API bool nurLeerzeichenAb(std::u16string_view text, std::size_t pos);
MULDREXGLOB_API bool nurLeerzeichenAb(std::string_view text, std::size_t pos);
} // namespace zahl_lesen_detail

template <typename T> bool GeleseneZahl<T>::istGanzerText(std::u16string_view text) const
{
    return imBereich && ende > 0 && zahl_lesen_detail::nurLeerzeichenAb(text, ende);
}

template <typename T> bool GeleseneZahl<T>::istGanzerText(std::string_view text) const
{
    return imBereich && ende > 0 && zahl_lesen_detail::nurLeerzeichenAb(text, ende);
}
