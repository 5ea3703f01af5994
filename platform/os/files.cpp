// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// modifiedNs joins the seconds and nanoseconds of the modification time: 2 s and 500 ns give
// 2000000500.
FileIdentity identityOf(const struct stat& st)
{
    FileIdentity id;
    id.exists = true;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::uint64_t>(st.st_size);
    id.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

// stat follows symbolic links, so the identity is that of the final file. Any failure gives the
// default identity, with exists false.
FileIdentity fileIdentity(const std::filesystem::path& file)
{
    struct stat st = {};
    if (::stat(file.c_str(), &st) != 0)
        return {};
    return identityOf(st);
}

FileIdentity fileIdentity(int descriptor)
{
    struct stat st = {};
    if (::fstat(descriptor, &st) != 0)
        return {};
    return identityOf(st);
}

// Refuses any lone surrogate. A high surrogate is accepted only when a low one follows, and the
// pair is then stepped over together. For text ending in a high surrogate, or starting with a low
// one, the result is nothing.
std::optional<std::filesystem::path> pathFromText(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            ++i;
        else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i]))
            return std::nullopt;
    }
    return std::filesystem::path(text);
}

std::optional<std::filesystem::path> resolveLinks(const std::filesystem::path& file, int* error)
{
    // The same bound as the system's own for links met while following a path.
    constexpr int kMaxLinks = 40;
    std::filesystem::path current = file;
    for (int n = 0; n < kMaxLinks; ++n) {
        std::error_code ec;
        // symlink_status does not follow the link, so each step looks at the link itself. If it
        // fails (for a missing path, say), the status is no link and the path as reached so far is
        // returned.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec)))
            return current;
        std::filesystem::path target = std::filesystem::read_symlink(current, ec);
        if (ec) {
            if (error)
                *error = ec.value();
            return std::nullopt;
        }
        // A relative target is resolved against the folder that holds the link, not against the
        // working directory.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    // Reaching this point means forty links were followed without coming to a path that is not a
    // link.
    if (error)
        *error = ELOOP;
    return std::nullopt;
}

bool lockExclusive(int descriptor, bool wait)
{
    // flock is retried when a signal interrupts it (EINTR). Any other failure, including
    // EWOULDBLOCK when not waiting, returns false with errno as flock left it.
    for (;;) {
        if (::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

FileLock::~FileLock()
{
    release();
}

// The moved-from object is left holding -1, so its destructor closes nothing.
FileLock::FileLock(FileLock&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    // Self-assignment is skipped, because release would close the very descriptor that is meant to
    // be kept.
    if (this != &other) {
        release();
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

FileLock::Result FileLock::lock(const std::filesystem::path& file, int* error)
{
    release();
    // The name may be given to a new file between the opening and the lock
    // (another program replacing it): the lock then holds a file that no
    // longer has the name, so the name is opened again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // O_NONBLOCK keeps open from waiting, as it otherwise can on a FIFO; read-only access is
        // enough for flock.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            if (error)
                *error = errno;
            return errno == ENOENT ? Result::missing : Result::failed;
        }
        if (!lockExclusive(fd, false)) {
            // errno is saved before close, which may overwrite it.
            const int code = errno;
            ::close(fd);
            if (error)
                *error = code;
            return code == EWOULDBLOCK ? Result::busy : Result::failed;
        }
        // The locked descriptor's identity is compared with what the name refers to now. A
        // mismatch means the name passed to another file in between, so that descriptor is closed
        // and the next attempt reopens the name. After 100 such attempts the lock fails with
        // EAGAIN.
        if (fileIdentity(fd) == fileIdentity(file)) {
            m_descriptor = fd;
            return Result::locked;
        }
        ::close(fd);
    }
    if (error)
        *error = EAGAIN;
    return Result::failed;
}

bool FileLock::moveTo(int descriptor)
{
    // The new lock is taken before the old one is released, so the caller is never left without a
    // lock. The descriptor is closed on failure because ownership passed in with it.
    if (!lockExclusive(descriptor, false)) {
        ::close(descriptor);
        return false;
    }
    release();
    m_descriptor = descriptor;
    return true;
}

void FileLock::release()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

bool readWholeFileInto(const std::filesystem::path& file,
                       const std::function<char*(std::size_t bytes)>& storage, std::size_t& size,
                       std::string* error, FileIdentity* identity)
{
    auto fail = [error](int code) {
        if (error)
            *error = std::strerror(code);
        return false;
    };
    // size is zeroed first so that it has a defined value on every failure path.
    size = 0;
    // Non-blocking, so that a FIFO in place of a file is refused instead of waiting
    // for a writer; it makes no difference to a regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno);
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    // Only regular files are read. A directory reports EISDIR, and any other kind (FIFO, device,
    // socket) reports EINVAL.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    if (identity)
        *identity = identityOf(st);
    // A file that grows while it is read is taken as far as its size was. A
    // file that reports no size (as those of /proc do) is read to its end first.
    std::size_t expected = static_cast<std::size_t>(st.st_size);
    std::string unsized;
    // The bytes go into a local string first, because storage must be called once with the final
    // size, which is known only at end of file. EAGAIN is retried here as well, since the
    // descriptor is non-blocking.
    if (expected == 0) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0)
                break;
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN)
                    continue;
                const int code = errno;
                ::close(fd);
                return fail(code);
            }
            unsized.append(buffer, static_cast<std::size_t>(n));
        }
        expected = unsized.size();
        char* target = storage(expected);
        std::memcpy(target, unsized.data(), expected);
        size = expected;
        ::close(fd);
        return true;
    }
    // storage gets st_size. If the file shrinks meanwhile, the loop stops at end of file and size
    // tells how many bytes were filled.
    char* target = storage(expected);
    while (size < expected) {
        const ssize_t n = ::read(fd, target + size, expected - size);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            return fail(code);
        }
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string* error)
{
    std::string content;
    std::size_t size = 0;
    const bool ok = readWholeFileInto(
        file,
        [&content](std::size_t bytes) {
            // storage sizes content to the expected length, and the resize after the call trims it
            // to the bytes actually read.
            content.resize(bytes);
            return content.data();
        },
        size, error);
    if (!ok)
        return std::nullopt;
    content.resize(size);
    return content;
}

bool writeAll(int descriptor, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(descriptor, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace platform
