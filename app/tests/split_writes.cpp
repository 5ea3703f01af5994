// SPDX-License-Identifier: GPL-3.0-or-later
// The test program's own write(): the program's code and the shared library
// call it in place of the C library's (the program's definition comes first),
// and it hands every write on to the next definition, the C library's (or a
// sanitizer's in front of it), cut to one byte while a SplitWrites is armed.
#include "app/tests/split_writes.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

std::atomic<bool> g_armed{false};
std::atomic<int> g_cut{0};
std::mutex g_folderMutex;
// The folder as the system names it, with a separator at its end.
std::string g_folder;

WriteFunction nextWrite()
{
    static const auto next = reinterpret_cast<WriteFunction>(::dlsym(RTLD_NEXT, "write"));
    return next;
}

// Whether the descriptor is a regular file below the armed folder.
bool inFolder(int fd)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target);
    if (length <= 0)
        return false;
    const std::lock_guard lock(g_folderMutex);
    return std::string_view(target, static_cast<std::size_t>(length)).starts_with(g_folder);
}

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    const int saved = errno;
    if (size > 1 && g_armed.load() && inFolder(fd)) {
        size = 1;
        ++g_cut;
    }
    // The checks above leave errno as the caller had it.
    errno = saved;
    return nextWrite()(fd, data, size);
}

namespace testing_support {

SplitWrites::SplitWrites(const std::filesystem::path& folder)
{
    if (g_armed.load())
        throw std::logic_error("one SplitWrites at a time");
    if (!nextWrite())
        throw std::runtime_error("the C library's write cannot be found");
    {
        const std::lock_guard lock(g_folderMutex);
        g_folder = std::filesystem::canonical(folder).string();
        if (g_folder.empty() || g_folder.back() != '/')
            g_folder += '/';
    }
    g_cut = 0;
    g_armed = true;
}

SplitWrites::~SplitWrites()
{
    g_armed = false;
}

int SplitWrites::cut() const
{
    return g_cut.load();
}

} // namespace testing_support
