// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What tells one file on disk from another: a file replaced, rewritten or
// restored from a copy shows another identity, even where its size stays.
struct FileIdentity
{
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    // The time of the last change of the content, in nanoseconds.
    std::int64_t modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a path names (symbolic links followed); not
// existing when there is none.
MULDREXGLOB_API FileIdentity fileIdentity(const std::filesystem::path& file);
// The identity of an open file.
MULDREXGLOB_API FileIdentity fileIdentity(int descriptor);

// A path from UTF-16 text; nothing when the text holds an unpaired surrogate,
// which no file name of this system can hold.
MULDREXGLOB_API std::optional<std::filesystem::path> pathFromText(std::u16string_view text);

// The file a path finally names when its last part is a symbolic link (or a
// chain of them, each resolved against its own folder); the path itself when it
// is no link. Nothing, with ELOOP in error, for a chain that does not end.
MULDREXGLOB_API std::optional<std::filesystem::path> resolveLinks(const std::filesystem::path& file,
                                                                  int* error = nullptr);

// An exclusive advisory lock on a file, held as long as this object keeps it:
// every program that asks for the same lock is refused meanwhile, and the lock
// ends with the process at the latest. It holds the file, not its name: when a
// new file replaces the locked one under its name, the lock is moved to the new
// file with moveTo before the new file takes the name.
class MULDREXGLOB_API FileLock
{
public:
    enum class Result
    {
        locked,
        busy,    // another lock holds the file
        missing, // no such file
        failed,  // the file cannot be opened (error tells why)
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock without waiting; a lock held before is given up first.
    Result lock(const std::filesystem::path& file, int* error = nullptr);
    // Locks the open file (taking it over) and gives up the lock held so far.
    // False, with the descriptor closed and the old lock kept, when it cannot be locked.
    bool moveTo(int descriptor);
    void release();
    bool held() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

// Takes an exclusive advisory lock on an open file; waits when asked to.
MULDREXGLOB_API bool lockExclusive(int descriptor, bool wait);

// The whole content of a regular file; nothing when it cannot be read, with the
// reason (the system's error text) in error when given.
MULDREXGLOB_API std::optional<std::string> readWholeFile(const std::filesystem::path& file,
                                                         std::string* error = nullptr);

// The same, read straight into storage that the caller provides: storage is
// called once with the file's size in bytes and returns where to put them;
// size is then the number of bytes read. False, with the reason in error, when
// the file cannot be read. identity, when given, receives the identity of the
// file that was read.
MULDREXGLOB_API bool readWholeFileInto(const std::filesystem::path& file,
                                       const std::function<char*(std::size_t bytes)>& storage,
                                       std::size_t& size, std::string* error = nullptr,
                                       FileIdentity* identity = nullptr);

// Writes all size bytes to the open file. The system may take only part of a
// write (a full disk or a file-size limit takes what still fits, a signal
// cuts it short) and answers with the part it took, not with an error: the
// rest is written again, and a disk that is full tells so at that write.
// False, with errno set, when a write fails; a write that takes nothing of
// what is left counts as failed (EIO), so that the loop always ends.
MULDREXGLOB_API bool writeAll(int descriptor, const void* data, std::size_t size);

} // namespace platform
