// SPDX-License-Identifier: GPL-3.0-or-later
// The device through which the PDF files and the pictures are written, and
// the replacement of a file by what was written through it.
#include "ui/checked_file.h"

#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace checked_file_test {

namespace {

namespace fs = std::filesystem;

// Bytes that tell their position: a byte lost or repeated shows.
std::string counted(std::size_t size, std::size_t start = 0)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((start + i) * 7 % 251);
    return bytes;
}

class OpenFile
{
public:
    explicit OpenFile(const fs::path& file)
        : m_descriptor(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
    {}
    ~OpenFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Writes of every size, from one byte to several times the device's buffer,
// reach the file whole and in their order, once the device is flushed or
// closed.
TEST(CheckedWriteDevice, EveryByteReachesTheFileInItsOrder)
{
    const std::vector<std::size_t> sizes = {1, 5, 4096, 65535, 1, 65536, 200000, 3, 70000, 12};
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "flushed");
        testing_support::TempDir dir;
        const fs::path file = dir.path() / "plik.bin";
        OpenFile open(file);
        ASSERT_GE(open.descriptor(), 0);
        std::string all;
        {
            ui::CheckedWriteDevice device(open.descriptor());
            for (const std::size_t size : sizes) {
                const std::string bytes = counted(size, all.size());
                EXPECT_EQ(device.write(bytes.data(), static_cast<qint64>(size)), static_cast<qint64>(size));
                all += bytes;
            }
            if (close)
                device.close();
            else
                EXPECT_TRUE(device.flush());
            EXPECT_EQ(device.failure(), 0);
        }
        EXPECT_TRUE(testing_support::dateiBytes(file) == all);
    }
}

// A write the system takes only part of, as a full disk takes it, fails: a
// write larger than the buffer at once, a buffered one when it is written.
// The error is kept and every later write fails.
TEST(CheckedWriteDevice, AWriteTheSystemTakesOnlyPartOfFailsAndTheFailureIsKept)
{
    struct Row
    {
        const char* name;
        std::size_t size;
        bool failsAtOnce; // else at the flush
    };
    const Row rows[] = {{"larger than the buffer", 100000, true}, {"buffered", 60000, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TempDir dir;
        const fs::path file = dir.path() / "plik.bin";
        OpenFile open(file);
        ASSERT_GE(open.descriptor(), 0);
        ui::CheckedWriteDevice device(open.descriptor());
        const std::string bytes = counted(row.size);
        {
            const testing_support::FileSizeLimit fullDisk(50000);
            const qint64 written = device.write(bytes.data(), static_cast<qint64>(bytes.size()));
            if (row.failsAtOnce) {
                EXPECT_EQ(written, -1);
                EXPECT_EQ(device.failure(), EFBIG);
            } else {
                EXPECT_EQ(written, static_cast<qint64>(bytes.size()));
                EXPECT_FALSE(device.flush());
                EXPECT_EQ(device.failure(), EFBIG);
            }
        }
        // With room again, the device stays failed.
        EXPECT_EQ(device.write("x", 1), -1);
        EXPECT_FALSE(device.flush());
        EXPECT_EQ(device.failure(), EFBIG);
        EXPECT_FALSE(device.errorString().isEmpty());
    }
}

// The replacement puts the new content in the file's place only when every
// write succeeded; otherwise the file, or the lack of one, stays, and no
// temporary file is left beside it.
TEST(FileReplacement, TheFileTakesTheNewContentOnlyWhenEveryWriteSucceeded)
{
    struct Row
    {
        const char* name;
        bool earlier;
        rlim_t fullDiskAt; // 0: room
    };
    const Row rows[] = {
        {"over an earlier file", true, 0},
        {"a new name", false, 0},
        {"over an earlier file, a full disk", true, 150000},
        {"a new name, a full disk", false, 150000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TempDir dir;
        const fs::path file = dir.path() / "raport.pdf";
        if (row.earlier)
            dir.write("raport.pdf", "wcześniejszy");
        const std::string content = counted(300000);
        ui::FileReplacement replacement;
        std::u16string reason;
        ASSERT_TRUE(replacement.begin(file, reason));
        bool committed = false;
        {
            std::optional<testing_support::FileSizeLimit> fullDisk;
            if (row.fullDiskAt)
                fullDisk.emplace(row.fullDiskAt);
            for (std::size_t done = 0; done < content.size(); done += 30000)
                replacement.device().write(content.data() + done, 30000);
            committed = replacement.commit(reason);
        }
        EXPECT_EQ(committed, row.fullDiskAt == 0);
        EXPECT_EQ(replacement.failed(), row.fullDiskAt != 0);
        if (committed) {
            EXPECT_TRUE(testing_support::dateiBytes(file) == content);
        } else if (row.earlier) {
            EXPECT_EQ(testing_support::dateiBytes(file), "wcześniejszy");
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
                  committed || row.earlier ? 1 : 0);
    }
}

} // namespace

} // namespace checked_file_test
