// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/report_template.h"

#include "platform/os/text.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

constexpr std::u16string_view kHtmlEnd = u"</html>";

std::uint8_t byteAt(std::span<const std::byte> bytes, std::size_t i)
{
    return static_cast<std::uint8_t>(bytes[i]);
}

std::u16string fromUtf16(std::span<const std::byte> bytes, bool littleEndian)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // A trailing odd byte has no partner and is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Example: the bytes 0x41 0x00 read little-endian give U+0041, and read big-endian give
        // U+4100.
        const unsigned lo = littleEndian ? byteAt(bytes, i) : byteAt(bytes, i + 1);
        const unsigned hi = littleEndian ? byteAt(bytes, i + 1) : byteAt(bytes, i);
        text += static_cast<char16_t>(lo | (hi << 8));
    }
    return text;
}

} // namespace

std::u16string reportTemplateText(std::span<const std::byte> bytes)
{
    std::u16string text;
    // FF FE marks little-endian UTF-16 and FE FF big-endian; the mark itself is skipped.
    if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xFE) {
        text = fromUtf16(bytes.subspan(2), true);
    } else if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFE && byteAt(bytes, 1) == 0xFF) {
        text = fromUtf16(bytes.subspan(2), false);
    } else {
        std::size_t start = 0;
        if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xEF && byteAt(bytes, 1) == 0xBB &&
            byteAt(bytes, 2) == 0xBF)
            start = 3;
        const auto rest = bytes.subspan(start);
        text = fromUtf8(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
    }
    // The search is case-sensitive, and resize keeps the closing tag itself.
    const std::size_t end = text.find(kHtmlEnd);
    if (end != std::u16string::npos)
        text.resize(end + kHtmlEnd.size());
    else
        text.resize(std::min(text.size(), text.find(u'\0')));
    return text;
}

std::optional<std::u16string> readReportTemplate(const ResourceLibrary& library, std::uint32_t id)
{
    // The span points into the library's own storage and is copied into the returned text.
    const auto data = library.find(kReportTemplateType, id);
    if (!data)
        return std::nullopt;
    return reportTemplateText(*data);
}

} // namespace platform
