// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool readWholeFileInto(const std::filesystem::path& file,
                       const std::function<char*(std::size_t bytes)>& storage, std::size_t& size,
                       std::string* error)
{
    auto fail = [error](int code) {
        if (error)
            *error = std::strerror(code);
        return false;
    };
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
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    // A file that grows while it is read is taken as far as its size was. A
    // file that reports no size (as those of /proc do) is read to its end first.
    std::size_t expected = static_cast<std::size_t>(st.st_size);
    std::string unsized;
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
            content.resize(bytes);
            return content.data();
        },
        size, error);
    if (!ok)
        return std::nullopt;
    content.resize(size);
    return content;
}
} // namespace platform
