// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace files_paths_test {

namespace {

namespace fs = std::filesystem;

std::string patternBytes(std::size_t size)
{
    std::string s(size, '\0');
    std::uint32_t x = 12345;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

TEST(ReadWholeFile, ReadsEveryByte)
{
    testing_support::TempDir dir;
    struct Row
    {
        const char* name;
        std::string content;
    };
    // 65536 is a common read-buffer size: the rows straddle it.
    const std::array rows = {
        Row{"empty", ""},
        Row{"text", "Muldrex\r\nlinia 2\n"},
        Row{"nulBytes", std::string("\0a\0\0b\0", 6)},
        Row{"utf16WithMark", std::string("\xFF\xFEM\0", 4)},
        Row{"bufferMinusOne", patternBytes(65535)},
        Row{"buffer", patternBytes(65536)},
        Row{"bufferPlusOne", patternBytes(65537)},
        Row{"severalBuffers", patternBytes(3 * 65536 + 17)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto file = dir.write("data.bin", row.content);
        std::string error = "untouched";
        const auto content = platform::readWholeFile(file, &error);
        ASSERT_TRUE(content.has_value()) << error;
        EXPECT_EQ(content->size(), row.content.size());
        EXPECT_TRUE(*content == row.content) << "content differs";
    }
}

// Files of the kernel report a size of 0 and still have content.
TEST(ReadWholeFile, ReadsFilesThatReportNoSize)
{
    const auto content = platform::readWholeFile("/proc/self/status");
    ASSERT_TRUE(content.has_value());
    EXPECT_NE(content->find("Name:"), std::string::npos);
}

TEST(ReadWholeFile, ReportsWhyItCannotRead)
{
    testing_support::TempDir dir;
    const auto file = dir.write("plain.txt", "x");
    struct Row
    {
        const char* name;
        fs::path path;
        int reason;
    };
    const std::array rows = {
        Row{"missing", dir.path() / "missing.txt", ENOENT},
        Row{"missingFolder", dir.path() / "none" / "file.txt", ENOENT},
        Row{"folder", dir.path(), EISDIR},
        Row{"throughAFile", file / "child", ENOTDIR},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        EXPECT_FALSE(platform::readWholeFile(row.path, &error).has_value());
        EXPECT_EQ(error, std::strerror(row.reason));
        EXPECT_FALSE(platform::readWholeFile(row.path).has_value()) << "without an error text";
    }
}

TEST(ReadWholeFile, ReportsUnreadableFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: permissions do not stop reading";
    testing_support::TempDir dir;
    const auto file = dir.write("secret.txt", "x");
    fs::permissions(file, fs::perms::none);
    std::string error;
    EXPECT_FALSE(platform::readWholeFile(file, &error).has_value());
    EXPECT_EQ(error, std::strerror(EACCES));
}

// A device is not a regular file; the reason must describe it, not whatever
// an earlier failed call left in errno.
TEST(ReadWholeFile, RefusesDeviceWithItsOwnReason)
{
    errno = ENOENT; // as a failed look-up before this one leaves it
    std::string error;
    EXPECT_FALSE(platform::readWholeFile("/dev/null", &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error, std::strerror(ENOENT)) << "the error text is a stale errno";
}

// Opening a FIFO for reading waits for a writer: a program that asks for a
// regular file must not hang on one.
TEST(ReadWholeFile, RefusesFifoWithoutWaitingForAWriter)
{
    testing_support::TempDir dir;
    const fs::path fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Outcome
    {
        std::promise<std::optional<std::string>> result;
        std::string error;
    };
    auto outcome = std::make_shared<Outcome>();
    auto pending = outcome->result.get_future();
    std::thread([outcome, fifo] {
        outcome->result.set_value(platform::readWholeFile(fifo, &outcome->error));
    }).detach();

    const bool returned = pending.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "readWholeFile blocked opening a FIFO";
    if (!returned) {
        // Let the blocked open go on: a writer comes and leaves at once.
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(pending.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "still blocked";
    }
    EXPECT_FALSE(pending.get().has_value());
    EXPECT_FALSE(outcome->error.empty());
}

// Linked into a program, the OS layer's program folder is the folder of the file
// that holds its code: here the test program, whose folder holds the language
// library as the install folder does.
TEST(ProgramFolder, IsTheFolderOfTheFileHoldingTheCode)
{
    const fs::path folder = platform::programFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(folder, fs::weakly_canonical(folder));
    EXPECT_EQ(folder, fs::canonical("/proc/self/exe").parent_path());
    EXPECT_TRUE(fs::exists(folder / "muldrexrespol.so"));
}

// Changes the working directory for one test and puts it back.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const fs::path& folder) : m_previous(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~WorkingDirectory()
    {
        std::error_code ec;
        fs::current_path(m_previous, ec);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    fs::path m_previous;
};

TEST(ProgramFolder, RelativeNamesNeverUseTheWorkingDirectory)
{
    testing_support::TempDir dir;
    // A decoy of the same name in the working directory.
    dir.write("muldrexrespol.so", "not a library");
    const fs::path folder = platform::programFolder();
    WorkingDirectory cwd(dir.path());

    struct Row
    {
        const char* name;
        fs::path given;
        fs::path expected;
    };
    const std::array rows = {
        Row{"bareName", "muldrexrespol.so", folder / "muldrexrespol.so"},
        Row{"subfolder", "data/muldrexpol.bib", folder / "data" / "muldrexpol.bib"},
        Row{"dotPrefix", "./muldrexrespol.so", folder / "." / "muldrexrespol.so"},
        Row{"absoluteStays", "/etc/hosts", "/etc/hosts"},
        Row{"absoluteTempStays", dir.path() / "muldrexrespol.so", dir.path() / "muldrexrespol.so"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::inProgramFolder(row.given), row.expected);
    }
    EXPECT_EQ(platform::programFolder(), folder) << "the folder moved with the working directory";

    // The language library opens by bare name from any working directory.
    const auto library = platform::ResourceLibrary::open(platform::inProgramFolder("muldrexrespol.so"));
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->find("LNG", 2319).has_value());
}

TEST(FileExists, TellsPresentFromAbsent)
{
    testing_support::TempDir dir;
    const auto file = dir.write("present.txt", "x");
    const auto empty = dir.write("empty.txt", "");
    struct Row
    {
        const char* name;
        fs::path path;
        bool exists;
    };
    const std::array rows = {
        Row{"file", file, true},
        Row{"emptyFile", empty, true},
        Row{"deliverable", fs::path(MULDREX_BIN_DIR) / "libmuldrexglob.so", true},
        Row{"missing", dir.path() / "absent.txt", false},
        Row{"missingFolder", dir.path() / "none" / "absent.txt", false},
        Row{"throughAFile", file / "child", false},
        Row{"emptyPath", fs::path(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::fileExists(row.path), row.exists);
    }
}

} // namespace

} // namespace files_paths_test
