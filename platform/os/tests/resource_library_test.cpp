// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace resource_library_test {

namespace {

using Bytes = std::vector<std::byte>;

// Copies the characters of s byte for byte into a new vector, so an entry's data can hold plain
// text, UTF-16 bytes or strings with embedded zero bytes.
Bytes bytesOf(std::string_view s)
{
    Bytes b(s.size());
    std::memcpy(b.data(), s.data(), s.size());
    return b;
}

// Does the reverse of bytesOf: builds a string of exactly b.size() characters, zero bytes
// included, so found data can be compared with an expected string.
std::string textOf(std::span<const std::byte> b)
{
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::vector<platform::ResourceEntry> sampleEntries()
{
    // The five entries cover one type with two ids (LNG 2319 and 2320), one id under two types
    // (LNG and DIALOG 2319), empty data with id 0, and the largest 32-bit id with the bytes 0, 1
    // and 0xFF. LNG 2319 holds marked UTF-16LE text.
    return {
        {"LNG", 2319, bytesOf(platform::toUtf16le(u"3009##Info\r\n", true))},
        {"LNG", 2320, bytesOf("other language")},
        {"DIALOG", 2319, bytesOf("<ui version=\"4.0\"/>")},
        {"MENU", 0, {}},
        {"BITMAP", 0xFFFFFFFF, bytesOf(std::string("\0\x01\xFF", 3))},
    };
}

// Each row is encoded and then decoded. The result must have the same count and, position by
// position, the same type, id and bytes, so the table also keeps the order of its entries.
TEST(ResourceTable, RoundTrips)
{
    struct Row
    {
        const char* name;
        std::vector<platform::ResourceEntry> entries;
    };
    // "none" must decode to an empty list rather than to nothing. "emptyType" shows that an empty
    // type name is allowed. "large" puts 300000 bytes before a second entry, so a long data length
    // must not shift where the next entry is read.
    const std::array rows = {
        Row{"none", {}},
        Row{"one", {{"LNG", 2319, bytesOf("text")}}},
        Row{"sample", sampleEntries()},
        Row{"emptyType", {{"", 1, bytesOf("x")}}},
        Row{"large", {{"RAW", 7, Bytes(300000, std::byte{0xAB})}, {"RAW", 8, bytesOf("after")}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto decoded = platform::decodeResourceTable(platform::encodeResourceTable(row.entries));
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->size(), row.entries.size());
        for (std::size_t i = 0; i < row.entries.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ((*decoded)[i].type, row.entries[i].type);
            EXPECT_EQ((*decoded)[i].id, row.entries[i].id);
            EXPECT_TRUE((*decoded)[i].data == row.entries[i].data);
        }
    }
}

// Every proper prefix of a valid table, from zero bytes up to one byte short, must be refused. The
// decoder therefore has to check that each field fits before it reads it.
TEST(ResourceTable, DamagedTablesGiveNothing)
{
    const Bytes table = platform::encodeResourceTable(sampleEntries());
    for (std::size_t length = 0; length < table.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(platform::decodeResourceTable(std::span(table).first(length)).has_value());
    }
    struct Row
    {
        const char* name;
        std::size_t offset;
        std::byte value;
    };
    // Magic: 8 bytes; entry count at 8; the first entry's type length at 12,
    // its type "LNG" at 14, id at 17 and data length at 21.
    const std::array rows = {
        Row{"magic", 0, std::byte{'m'}},
        Row{"magicVersion", 7, std::byte{'2'}},
        Row{"countLarger", 8, std::byte{6}},
        Row{"countHuge", 11, std::byte{0xFF}},
        Row{"typeLengthHuge", 13, std::byte{0xFF}},
        Row{"dataLengthHuge", 24, std::byte{0xFF}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row damages a fresh copy of the whole table, so only one byte differs from a valid
        // table at a time.
        Bytes damaged = table;
        damaged[row.offset] = row.value;
        EXPECT_FALSE(platform::decodeResourceTable(damaged).has_value());
    }
}

TEST(ResourceLibrary, FindsByTypeAndId)
{
    // A library built in memory from entries has an empty path(), because it came from no file.
    const auto library = platform::ResourceLibrary::fromEntries(sampleEntries());
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->path().empty());
    struct Row
    {
        const char* name;
        std::string_view type;
        std::uint32_t id;
        std::optional<std::string> expected;
    };
    // The rows that miss show that the type must match whole and exactly: "LN" and "LNGX" both
    // fail, and so does the empty type. MENU with id 2319 fails even though MENU exists with id 0
    // and id 2319 exists under other types.
    const std::array rows = {
        Row{"language", "LNG", 2319, platform::toUtf16le(u"3009##Info\r\n", true)},
        Row{"sameTypeOtherId", "LNG", 2320, "other language"},
        Row{"sameIdOtherType", "DIALOG", 2319, "<ui version=\"4.0\"/>"},
        Row{"emptyResource", "MENU", 0, ""},
        Row{"largestId", "BITMAP", 0xFFFFFFFF, std::string("\0\x01\xFF", 3)},
        Row{"missingId", "LNG", 2318, std::nullopt},
        Row{"missingType", "STRING", 2319, std::nullopt},
        Row{"typePrefix", "LN", 2319, std::nullopt},
        Row{"typeLonger", "LNGX", 2319, std::nullopt},
        Row{"emptyType", "", 2319, std::nullopt},
        Row{"idOfAnotherType", "MENU", 2319, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto found = library->find(row.type, row.id);
        // Presence must agree first. Only then is *row.expected dereferenced, and only when
        // something was found.
        ASSERT_EQ(found.has_value(), row.expected.has_value());
        if (found) {
            EXPECT_EQ(textOf(*found), *row.expected);
        }
    }
}

TEST(ResourceLibrary, EmptyLibraryFindsNothing)
{
    // A library made from no entries is still a real object, not nullptr; every lookup in it
    // simply finds nothing.
    const auto library = platform::ResourceLibrary::fromEntries({});
    ASSERT_NE(library, nullptr);
    EXPECT_FALSE(library->find("LNG", 2319).has_value());
}

// Restores the current library that the test found.
class CurrentLibraryGuard
{
public:
    // The library current at construction is saved and set back by the destructor. This also runs
    // when an ASSERT leaves the test early. Copying is deleted so that only one guard restores the
    // saved pointer.
    CurrentLibraryGuard() : m_previous(platform::currentResourceLibrary()) {}
    ~CurrentLibraryGuard() { platform::setCurrentResourceLibrary(m_previous); }
    CurrentLibraryGuard(const CurrentLibraryGuard&) = delete;
    CurrentLibraryGuard& operator=(const CurrentLibraryGuard&) = delete;

private:
    // The pointer as it was found; the guard never deletes it.
    const platform::ResourceLibrary* m_previous;
};

TEST(ResourceLibrary, CurrentLibraryIsTheOneLastSet)
{
    CurrentLibraryGuard guard;
    const auto first = platform::ResourceLibrary::fromEntries(sampleEntries());
    const auto second = platform::ResourceLibrary::fromEntries({});
    // The test ends by setting nullptr. first and second are destroyed before the guard, so the
    // current pointer never names a destroyed library, even for a moment.
    platform::setCurrentResourceLibrary(first.get());
    EXPECT_EQ(platform::currentResourceLibrary(), first.get());
    platform::setCurrentResourceLibrary(second.get());
    EXPECT_EQ(platform::currentResourceLibrary(), second.get());
    platform::setCurrentResourceLibrary(nullptr);
    EXPECT_EQ(platform::currentResourceLibrary(), nullptr);
}

// The Polish language library as the build makes it.
class LanguageLibrary : public ::testing::Test
{
protected:
    // The file is looked for in programFolder(). A failed ASSERT here stops the test before any
    // test body uses m_library.
    void SetUp() override
    {
        m_file = platform::programFolder() / "muldrexrespol.so";
        ASSERT_TRUE(std::filesystem::is_regular_file(m_file))
            << m_file << " is missing: build the whole project first";
        m_library = platform::ResourceLibrary::open(m_file);
        ASSERT_NE(m_library, nullptr);
    }

    std::filesystem::path m_file;
    std::unique_ptr<platform::ResourceLibrary> m_library;
};

TEST_F(LanguageLibrary, KnowsItsFile)
{
    // path() must return exactly the path the library was opened from.
    EXPECT_EQ(m_library->path(), m_file);
}

TEST_F(LanguageLibrary, TextTableIsUtf16WithMarkAndCrLfLines)
{
    const auto data = m_library->find("LNG", 2319);
    ASSERT_TRUE(data.has_value());
    // At least two bytes are required, so the mark check sees a whole mark.
    ASSERT_GE(data->size(), 2u);
    EXPECT_TRUE(platform::startsWithUtf16leMark(*data));
    EXPECT_EQ(data->size() % 2, 0u) << "UTF-16 text has an even number of bytes";

    const std::u16string text = platform::fromUtf16le(*data);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), platform::kByteOrderMark);
    // body drops the leading mark so that the line parsing below starts at the first character of
    // text.
    const std::u16string_view body = std::u16string_view(text).substr(1);
    ASSERT_GE(body.size(), 2u);
    // The text must end with CR LF. Otherwise the loop below would find no end for the last line
    // and fail there.
    EXPECT_EQ(body.substr(body.size() - 2), u"\r\n") << "the last line ends with CR LF too";
    // A U+FFFD anywhere means a character was replaced while the text was converted.
    EXPECT_EQ(body.find(u'\uFFFD'), std::u16string_view::npos) << "a character was lost in conversion";

    std::set<unsigned long> ids;
    std::size_t lines = 0;
    bool polishLetters = false;
    // start moves past each CR LF found. For example, "12##a\r\n\r\n" gives the line "12##a" and
    // then an empty line, which is skipped.
    for (std::size_t start = 0; start < body.size();) {
        const std::size_t end = body.find(u"\r\n", start);
        ASSERT_NE(end, std::u16string_view::npos);
        const std::u16string_view line = body.substr(start, end - start);
        start = end + 2;
        ++lines;
        SCOPED_TRACE(platform::toUtf8(line));
        // A CR or LF still inside a line belongs to no CR LF pair.
        EXPECT_EQ(line.find_first_of(u"\r\n"), std::u16string_view::npos) << "a bare CR or LF inside a line";
        if (line.empty())
            continue;
        // Only the first "##" separates the id; the text after it may contain more.
        const std::size_t separator = line.find(u"##");
        ASSERT_NE(separator, std::u16string_view::npos) << "line without id##text";
        ASSERT_GT(separator, 0u);
        unsigned long id = 0;
        // The id is built in base 10 one digit at a time: "3009" gives 3, 30, 300 and then 3009.
        for (const char16_t c : line.substr(0, separator)) {
            ASSERT_TRUE(c >= u'0' && c <= u'9') << "id is not a number";
            id = id * 10 + (c - u'0');
        }
        // insert returns false in .second when the id was already seen.
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " appears twice";
        // The search set holds the nine lowercase and nine uppercase Polish letters with
        // diacritics; one of them on any line is enough.
        if (line.find_first_of(
                u"\u0105\u0107\u0119\u0142\u0144\u00F3\u015B\u017A\u017C\u0104\u0106\u0118\u0141"
                u"\u0143\u00D3\u015A\u0179\u017B") != std::u16string_view::npos)
            polishLetters = true;
    }
    // These checks stop an empty resource from passing without any line being tested.
    EXPECT_GT(lines, 0u);
    EXPECT_FALSE(ids.empty());
    EXPECT_TRUE(polishLetters) << "the Polish letters did not survive as UTF-16";
}

} // namespace

} // namespace resource_library_test
