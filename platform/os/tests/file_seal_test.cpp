// SPDX-License-Identifier: GPL-3.0-or-later
// The seal of a library: the checksum it is taken with, the build sealing
// every library that carries a version block, and the sealing itself.
#include "platform/os/elf_section.h"
#include "platform/os/file_seal.h"
#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace file_seal_test {

namespace {

namespace fs = std::filesystem;

// Folder of the test_plugin_*.so libraries; the sealed test_plugin_good.so there is the reference
// the sealing tests compare against.
const fs::path kPluginDir = MULDREX_TEST_PLUGIN_DIR;

// A file that cannot be opened gives an empty vector, not an error; the missing-file row below
// relies on this for its before and after bytes.
std::vector<std::byte> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* start = reinterpret_cast<const std::byte*>(read.data());
    return {start, start + read.size()};
}

// Truncates and rewrites the whole file; write failures are not reported.
void writeBytes(const fs::path& file, const std::vector<std::byte>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reinterprets the characters in place without copying, so the span is valid only while the text's
// storage lives.
std::span<const std::byte> asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

// Empty input gives 0, and crc64 with a second argument carries on from an earlier result, so
// checking in two parts must match the checksum taken in one pass.
TEST(FileSeal, TheChecksumIsTheCrc64OfXz)
{
    struct Row
    {
        const char* name;
        std::string_view text;
        std::uint64_t crc;
    };
    const Row rows[] = {
        {"nothing", "", 0},
        {"the standard check text", "123456789", 0x995DC9BBDF1939FAull},
        {"one letter", "a", 0x330284772E652B05ull},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::crc64(asBytes(row.text)), row.crc);
        // Taken in two parts, the same.
        const std::size_t half = row.text.size() / 2;
        EXPECT_EQ(platform::crc64(asBytes(row.text.substr(half)),
                                  platform::crc64(asBytes(row.text.substr(0, half)))),
                  row.crc);
    }
}

// Each built library that is present, and the three test plugins with a version block, must have
// .muldrex_version and show no seal fault; deliverables missing from the bin folder are skipped.
TEST(FileSeal, TheBuildSealsEveryLibraryWithAVersionBlock)
{
    std::vector<fs::path> files;
    for (const char* name :
         {"libmuldrexglob.so", "muldrexsolar.so", "muldrexpv.so", "muldrexerdluft.so", "muldrexrespol.so"}) {
        const fs::path file = fs::path(MULDREX_BIN_DIR) / name;
        if (fs::exists(file))
            files.push_back(file);
    }
    for (const char* kind : {"good", "low", "notable"})
        files.push_back(kPluginDir / (std::string("test_plugin_") + kind + ".so"));
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const auto bytes = bytesOf(file);
        ASSERT_TRUE(platform::locateElfSection(bytes, ".muldrex_version").has_value());
        EXPECT_EQ(platform::findSealFault(bytes), std::nullopt);
    }
    // A library built without a version block carries no seal either.
    EXPECT_EQ(platform::findSealFault(bytesOf(kPluginDir / "test_plugin_noversion.so")),
              "it carries no seal");
}

// An unsealed file is rebuilt from a sealed one, sealFile must restore it byte for byte, and
// running it a second time must leave it unchanged.
TEST(FileSeal, SealsOnceAndSealingAgainChangesNothing)
{
    const testing_support::TempDir temp;
    const auto sealed = bytesOf(kPluginDir / "test_plugin_good.so");
    const auto seal = platform::locateElfSection(sealed, platform::kSealSection);
    ASSERT_TRUE(seal.has_value());
    ASSERT_EQ(seal->size, platform::kSealSize);

    // As the linker leaves it: the checksum zero.
    auto unsealed = sealed;
    // Zeroes the 8 bytes right after the magic in the seal section, which is where this test takes
    // the checksum to be.
    std::fill_n(unsealed.begin() + static_cast<std::ptrdiff_t>(seal->offset + platform::kSealMagic.size()), 8,
                std::byte{0});
    // Guards against a sealed checksum that was zero already, which would make the rest of the
    // test prove nothing.
    ASSERT_NE(unsealed, sealed);
    EXPECT_EQ(platform::findSealFault(unsealed), "it was never sealed");
    const fs::path file = temp.path() / "library.so";
    writeBytes(file, unsealed);

    EXPECT_EQ(platform::sealFile(file), std::nullopt);
    EXPECT_EQ(bytesOf(file), sealed);
    EXPECT_EQ(platform::sealFile(file), std::nullopt);
    EXPECT_EQ(bytesOf(file), sealed);
}

// sealFile must fail with a text holding the expected phrase, and must neither create the file nor
// change its bytes.
TEST(FileSeal, RefusesToSealAFileWithoutSealAndLeavesItAsItWas)
{
    const testing_support::TempDir temp;
    struct Row
    {
        const char* name;
        fs::path from;
        const char* faultHolds;
    };
    const Row rows[] = {
        {"library without seal", kPluginDir / "test_plugin_noversion.so", "it carries no seal"},
        {"missing file", temp.path() / "absent.so", "cannot open"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy of an existing file, so that the one in the build stays as it is.
        fs::path file = row.from;
        // An existing library is copied, so that sealing cannot alter the build's own file; the
        // missing path is used as it is.
        if (fs::exists(row.from)) {
            file = temp.path() / "copy.so";
            fs::copy_file(row.from, file, fs::copy_options::overwrite_existing);
        }
        const bool existed = fs::exists(file);
        // For the missing file bytesOf gives an empty vector, so the later check requires the file
        // to still be absent and empty.
        const auto before = bytesOf(file);
        const auto fault = platform::sealFile(file);
        ASSERT_TRUE(fault.has_value());
        // The phrase is matched as a substring, so the fault text may carry more detail around it.
        EXPECT_NE(fault->find(row.faultHolds), std::string::npos) << *fault;
        EXPECT_EQ(fs::exists(file), existed);
        EXPECT_EQ(bytesOf(file), before);
    }
}

} // namespace
} // namespace file_seal_test
