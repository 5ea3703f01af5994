// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded (LD_PRELOAD) into a program that a test starts: appends the name
// of every file the program opens, one a line, to the file that
// MULDREX_OPEN_LOG names, then opens the file as asked. Relative names are
// written with the folder they were taken from, a name through an open
// descriptor ("/proc/self/fd/N") as the file it reaches. The loader's own
// opening of shared libraries goes past this; LD_DEBUG shows those. At the
// program's end the kernel's list of what is mapped into it is copied to
// MULDREX_MAPS_LOG followed by "." and the process id: the loader names a
// plug-in loaded through its open descriptor by that descriptor, the list by
// its file.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int __open_2(const char* file, int flags);
extern "C" int __open64_2(const char* file, int flags);
extern "C" int __openat_2(int dirfd, const char* file, int flags);
extern "C" int __openat64_2(int dirfd, const char* file, int flags);

namespace {

// Opened once, by system call, so that opening the log is not logged.
int logFile()
{
    static const int fd = [] {
        const char* name = std::getenv("MULDREX_OPEN_LOG");
        if (!name || !*name)
            return -1;
        return static_cast<int>(
            ::syscall(SYS_openat, AT_FDCWD, name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    }();
    return fd;
}

// The folder that a relative name is taken from, written into the buffer;
// its length, 0 when unknown. No allocation: a program may open files at
// any moment, a child between fork and exec among them.
std::size_t folderOf(int dirfd, char* buffer, std::size_t size)
{
    if (dirfd == AT_FDCWD)
        return ::getcwd(buffer, size) ? std::strlen(buffer) : 0;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    const ssize_t length = ::readlink(link, buffer, size);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

// One write per name: appended lines of several threads do not mix.
void note(int dirfd, const char* file)
{
    const int fd = logFile();
    if (fd < 0 || !file)
        return;
    char line[8192];
    std::size_t length = 0;
    constexpr char kDescriptors[] = "/proc/self/fd/";
    if (std::strncmp(file, kDescriptors, sizeof kDescriptors - 1) == 0) {
        const ssize_t reached = ::readlink(file, line, sizeof line - 1);
        if (reached > 0) {
            line[reached] = '\n';
            [[maybe_unused]] const ssize_t written = ::write(fd, line, static_cast<std::size_t>(reached) + 1);
            return;
        }
    }
    if (file[0] != '/') {
        length = folderOf(dirfd, line, sizeof line / 2);
        line[length++] = '/';
    }
    const std::size_t nameLength = std::min(std::strlen(file), sizeof line - length - 1);
    std::memcpy(line + length, file, nameLength);
    length += nameLength;
    line[length++] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(fd, line, length);
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, std::va_list arguments)
{
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
        return static_cast<mode_t>(va_arg(arguments, unsigned int));
    return 0;
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);
using OpenCheckedFunction = int (*)(const char*, int);
using OpenAtCheckedFunction = int (*)(int, const char*, int);
using FopenFunction = FILE* (*)(const char*, const char*);

__attribute__((destructor)) void copyMaps()
{
    const char* name = std::getenv("MULDREX_MAPS_LOG");
    if (!name || !*name)
        return;
    char target[4096];
    std::snprintf(target, sizeof target, "%s.%ld", name, static_cast<long>(::getpid()));
    const int from =
        static_cast<int>(::syscall(SYS_openat, AT_FDCWD, "/proc/self/maps", O_RDONLY | O_CLOEXEC));
    const int to = static_cast<int>(
        ::syscall(SYS_openat, AT_FDCWD, target, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    char buffer[65536];
    ssize_t count = 0;
    while (from >= 0 && to >= 0 && (count = ::read(from, buffer, sizeof buffer)) > 0) {
        [[maybe_unused]] const ssize_t written = ::write(to, buffer, static_cast<std::size_t>(count));
    }
    if (from >= 0)
        ::close(from);
    if (to >= 0)
        ::close(to);
}

} // namespace

extern "C" {

int open(const char* file, int flags, ...)
{
    static const auto real = next<OpenFunction>("open");
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note(AT_FDCWD, file);
    return real(file, flags, mode);
}

int open64(const char* file, int flags, ...)
{
    static const auto real = next<OpenFunction>("open64");
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note(AT_FDCWD, file);
    return real(file, flags, mode);
}

int openat(int dirfd, const char* file, int flags, ...)
{
    static const auto real = next<OpenAtFunction>("openat");
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note(dirfd, file);
    return real(dirfd, file, flags, mode);
}

int openat64(int dirfd, const char* file, int flags, ...)
{
    static const auto real = next<OpenAtFunction>("openat64");
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note(dirfd, file);
    return real(dirfd, file, flags, mode);
}

int __open_2(const char* file, int flags)
{
    static const auto real = next<OpenCheckedFunction>("__open_2");
    note(AT_FDCWD, file);
    return real(file, flags);
}

int __open64_2(const char* file, int flags)
{
    static const auto real = next<OpenCheckedFunction>("__open64_2");
    note(AT_FDCWD, file);
    return real(file, flags);
}

int __openat_2(int dirfd, const char* file, int flags)
{
    static const auto real = next<OpenAtCheckedFunction>("__openat_2");
    note(dirfd, file);
    return real(dirfd, file, flags);
}

int __openat64_2(int dirfd, const char* file, int flags)
{
    static const auto real = next<OpenAtCheckedFunction>("__openat64_2");
    note(dirfd, file);
    return real(dirfd, file, flags);
}

FILE* fopen(const char* file, const char* mode)
{
    static const auto real = next<FopenFunction>("fopen");
    note(AT_FDCWD, file);
    return real(file, mode);
}

FILE* fopen64(const char* file, const char* mode)
{
    static const auto real = next<FopenFunction>("fopen64");
    note(AT_FDCWD, file);
    return real(file, mode);
}

} // extern "C"
