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

// 8-bit text of unknown origin: UTF-8 when it is valid UTF-8 (the Linux system
// code page), otherwise Windows-1250, the code page of the Polish edition's files.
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
