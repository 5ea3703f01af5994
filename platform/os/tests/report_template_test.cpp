// SPDX-License-Identifier: GPL-3.0-or-later
// The report templates' text: the encodings a template may be stored in, and
// the end of the text at the first "</html>".
#include "platform/os/report_template.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report_template_test {

namespace {

using Bytes = std::vector<std::byte>;

// Copies each char as one byte, keeping embedded zeros, since the view carries its length.
Bytes bytesOf(std::string_view s)
{
    Bytes b;
    b.reserve(s.size());
    for (const char c : s)
        b.push_back(static_cast<std::byte>(c));
    return b;
}

std::string utf16be(std::u16string_view text)
{
    // Starts with the byte-order mark FE FF, then each code unit high byte first; ł (0x0142) gives
    // the bytes 01 42.
    std::string s = "\xFE\xFF";
    for (const char16_t c : text) {
        s += static_cast<char>(c >> 8);
        s += static_cast<char>(c & 0xFF);
    }
    return s;
}

// Holds letters and a dash outside ASCII, so each encoding needs more than one byte for some
// characters.
const std::u16string kDokument = u"<html><head><meta charset=\"utf-8\"></head><body>Pompa ciepła – "
                                 u"źródło #KVX_T17X#</body></html>";

struct Fall
{
    const char* name;
    std::string bytes;
    std::u16string text;
};

class ReportTemplateText : public ::testing::TestWithParam<Fall>
{};

TEST_P(ReportTemplateText, IsReadUpToAndIncludingTheFirstHtmlEnd)
{
    const Fall& fall = GetParam();
    // Both sides are turned into UTF-8 so a failure prints readable text.
    EXPECT_EQ(platform::toUtf8(platform::reportTemplateText(bytesOf(fall.bytes))),
              platform::toUtf8(fall.text));
}

// Each case names its test by its name field; the std::string constructions with a length keep the
// zero bytes inside.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ReportTemplateText,
    ::testing::Values(
        Fall{"Utf8", platform::toUtf8(kDokument), kDokument},
        Fall{"Utf8WithMark", "\xEF\xBB\xBF" + platform::toUtf8(kDokument), kDokument},
        Fall{"Utf16leWithMark", platform::toUtf16le(kDokument, true), kDokument},
        Fall{"Utf16beWithMark", utf16be(kDokument), kDokument},
        // As the system's templates are stored: a line break after the end
        // and no terminating zero; and a resource followed by other data.
        Fall{"Utf16leLineBreakAfterTheEnd", platform::toUtf16le(kDokument + u"\r\n", true), kDokument},
        Fall{"Utf8OtherDataAfterTheEnd", platform::toUtf8(kDokument) + std::string("\r\n\0\0junk</html>", 16),
             kDokument},
        Fall{"Utf16leOtherDataAfterTheEnd",
             platform::toUtf16le(kDokument + u"\r\n", true) + std::string("\0\0\xAB\xCD", 4), kDokument},
        Fall{"OnlyTheFirstEndCounts", "<html>a</html>b</html>", u"<html>a</html>"},
        Fall{"WithoutEndUpToZero", std::string("<p>ąę</p>\0rest", 14), u"<p>ąę</p>"},
        Fall{"UpperCaseEndIsNotTheEnd", "<HTML>x</HTML>\r\n", u"<HTML>x</HTML>\r\n"}, Fall{"Empty", "", u""}),
    [](const ::testing::TestParamInfo<Fall>& fall) { return std::string(fall.param.name); });

TEST(ReportTemplate, IsFoundByItsIdAsAnHtmlResource)
{
    std::vector<platform::ResourceEntry> entries;
    // An HTML resource at id 280 with "\nx" after the end, which must be cut; id 281 holds
    // HTML-like text under another type.
    entries.push_back({"HTML", 280, bytesOf(platform::toUtf8(kDokument) + "\nx")});
    entries.push_back({"LNG", 281, bytesOf("<html>kein Bericht</html>")});
    const auto library = platform::ResourceLibrary::fromEntries(std::move(entries));
    const auto text = platform::readReportTemplate(*library, 280);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, kDokument);
    EXPECT_FALSE(platform::readReportTemplate(*library, 281).has_value()) << "another type is not a template";
    // No resource has id 282.
    EXPECT_FALSE(platform::readReportTemplate(*library, 282).has_value());
}

} // namespace

} // namespace report_template_test
