// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "platform/os/resource_library.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The report templates of the language library: HTML documents kept as
// resources of type "HTML" under their ids.
namespace platform {

inline constexpr const char* kReportTemplateType = "HTML";

// The text of a template's bytes: UTF-16 in either byte order when they begin
// with its byte-order mark, otherwise UTF-8 (a UTF-8 mark in front is dropped,
// a malformed sequence becomes U+FFFD). The text ends with the first
// "</html>", which it includes; whatever follows it in the resource (a line
// break, padding, other data) is not part of it. A text without "</html>"
// is taken whole up to its first zero character.
MULDREXGLOB_API std::u16string reportTemplateText(std::span<const std::byte> bytes);

// The template of the id in the library; nothing when the library has none.
MULDREXGLOB_API std::optional<std::u16string> readReportTemplate(const ResourceLibrary& library,
                                                                 std::uint32_t id);

} // namespace platform
