// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Text is held as UTF-16 everywhere (the data files, the text table and the user
// interface all speak it); these are the conversions at the edges.
namespace platform {

// UTF-8 to UTF-16; every malformed sequence becomes U+FFFD.
MULDREXGLOB_API std::u16string fromUtf8(std::string_view utf8);

MULDREXGLOB_API bool isValidUtf8(std::string_view bytes);

// 8-bit text of unknown origin as it was read.
struct EightBitText
{
    std::u16string text;
    // Read as UTF-8; false: read as Windows-1250.
    bool utf8 = true;
    // UTF-8 text with malformed bytes (each became U+FFFD): the line,
    // counted from 1, that holds the first of them; 0 when there is none.
    std::size_t firstBadLine = 0;
};

// Decides how 8-bit text of unknown origin is read. The UTF-8 byte-order
// mark (dropped from the text) makes it UTF-8, and so does being valid UTF-8
// as a whole (the Linux system code page). Otherwise it is Windows-1250, the
// code page of the Polish edition's files, unless its well-formed multi-byte
// UTF-8 sequences outnumber its malformed bytes: then it is UTF-8 with a few
// bad bytes, whose first line is told, not a Windows-1250 text (whose
// letters above 0x7F stand among plain ones and almost never form a
// sequence), and its Polish letters stay what they are.
MULDREXGLOB_API EightBitText decodeEightBit(std::string_view bytes);

// The text of decodeEightBit, without the note of bad bytes.
MULDREXGLOB_API std::u16string fromEightBit(std::string_view bytes);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
MULDREXGLOB_API std::string toUtf8(std::u16string_view text);

inline constexpr char16_t kByteOrderMark = u'\xFEFF';

// True when the bytes begin with the UTF-16 little-endian byte-order mark FF FE.
MULDREXGLOB_API bool startsWithUtf16leMark(std::span<const std::byte> bytes);

// Reads UTF-16 little-endian code units; a last odd byte is ignored. The
// byte-order mark, if any, stays in the result as its first character.
MULDREXGLOB_API std::u16string fromUtf16le(std::span<const std::byte> bytes);

// UTF-16 little-endian bytes, with the byte-order mark in front when asked.
MULDREXGLOB_API std::string toUtf16le(std::u16string_view text, bool withByteOrderMark);

} // namespace platform
