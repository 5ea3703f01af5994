// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/TemporaryFiles.h"

#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace temporary_files {
namespace {

constexpr std::size_t kRandomChars = 6;

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Whether the open file still has the name (no other program removed or
// replaced it meanwhile).
bool hasName(int fd, const std::string& name)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

std::string prefix(const std::filesystem::path& file)
{
    return "." + file.filename().string() + ".muldrex-tmp-";
}

bool isName(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return false;
    const std::string_view rest = name.substr(prefix.size());
    return rest.size() == kRandomChars && std::all_of(rest.begin(), rest.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

void removeStale(const std::filesystem::path& file)
{
    const std::string start = prefix(file);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folderOf(file), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!isName(it->path().filename().string(), start))
            continue;
        const std::string name = it->path().string();
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st = {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && platform::lockExclusive(fd, false) &&
            hasName(fd, name))
            ::unlink(name.c_str());
        ::close(fd);
    }
}

int createLocked(const std::filesystem::path& file, std::string& name, int& error)
{
    const std::filesystem::path folder = folderOf(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (folder / (prefix(file) + "XXXXXX")).string();
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            error = errno;
            return -1;
        }
        // A clean-up that came between the creation and the lock may have
        // removed the file: then another is made.
        if (platform::lockExclusive(fd, true) && hasName(fd, name))
            return fd;
        ::close(fd);
    }
    error = EAGAIN;
    return -1;
}

} // namespace temporary_files
