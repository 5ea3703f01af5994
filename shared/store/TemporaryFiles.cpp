// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/TemporaryFiles.h"

#include "platform/os/files.h"
#include "platform/os/text.h"
#include "shared/values/KVXString.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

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
    constexpr std::string_view kMarker = ".muldrex-tmp-";
    // The longest name a folder of this system takes.
    constexpr std::size_t kNameMax = 255;
    std::string name = file.filename().string();
    const std::size_t room = kNameMax - 1 - kMarker.size() - kRandomChars;
    if (name.size() > room) {
        std::size_t cut = room;
        // Not inside a character of UTF-8: a continuation byte is 10xxxxxx.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return "." + name + std::string(kMarker);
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

void removeStaleFor(const std::filesystem::path& path)
{
    if (const std::optional<std::filesystem::path> file = platform::resolveLinks(path))
        removeStale(*file);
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

namespace {

// The mode a new file of the user's gets: mode less the umask.
mode_t newFileMode(mode_t mode = 0666)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(mode & ~mask);
}

void syncFolder(const std::filesystem::path& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// An empty regular file of this user's under the name, no link and with no
// other name: what a check of the folder that was killed left. Anything else
// under the name (the user's own file, a folder, a link) stays.
void removeLeftoverProbe(const std::filesystem::path& probe)
{
    const int fd = ::open(probe.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 && st.st_nlink == 1 &&
        st.st_uid == ::geteuid() && hasName(fd, probe.string()))
        ::unlink(probe.c_str());
    ::close(fd);
}

} // namespace

int setNewFileMode(int descriptor, unsigned int mode)
{
    if (::fchmod(descriptor, static_cast<mode_t>(mode & 07777)) == 0)
        return 0;
    const int error = errno;
    // The file system has no modes to set (ENOTSUP is EOPNOTSUPP here); EPERM
    // on a file the program has just made means the same, as a mount that
    // gives every file one owner answers.
    if (error == ENOSYS || error == EOPNOTSUPP || error == EPERM)
        return 0;
    return error;
}

int takeNameIfFree(const std::string& temporary, const std::filesystem::path& file)
{
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    int error = errno;
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
        return error;
    // A file system without the no-replace rename: a hard link refuses a
    // taken name as well; where links are not made either, the plain rename
    // after a look at the name.
    if (::link(temporary.c_str(), file.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    error = errno;
    if (error == EEXIST)
        return error;
    struct stat taken = {};
    if (::lstat(file.c_str(), &taken) == 0)
        return EEXIST;
    return ::rename(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
}

std::u16string whyNotReplaceable(const std::filesystem::path& path)
{
    // The reasons that a file cannot be replaced that the system does not name.
    constexpr unsigned int kNoRegularFileText = 7987;
    constexpr unsigned int kReadOnlyFileText = 7988;
    const std::optional<std::filesystem::path> file = platform::resolveLinks(path);
    struct stat st = {};
    // A chain of links that does not end, and a new file, are for the
    // replacement itself to tell or make.
    if (!file || ::stat(file->c_str(), &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode))
        return CKVXString(kNoRegularFileText, u"").m_str;
    // Without any write permission the user made it read-only: the
    // superuser, whom the system lets write it, keeps it as well.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return CKVXString(kReadOnlyFileText, u"").m_str;
    // A file the user may not write is not replaced by way of its folder.
    if (::access(file->c_str(), W_OK) != 0)
        return platform::fromEightBit(std::strerror(errno));
    return {};
}

int createWhole(const std::filesystem::path& path, std::string_view bytes, unsigned int mode)
{
    int error = 0;
    const std::optional<std::filesystem::path> file = platform::resolveLinks(path, &error);
    if (!file)
        return error ? error : ELOOP;
    // A file that is there is left alone without writing anything: the
    // start asks for its files every time.
    struct stat taken = {};
    if (::lstat(file->c_str(), &taken) == 0)
        return EEXIST;
    // What an interrupted creation of the same file left goes first.
    removeStale(*file);
    std::string temporary;
    const int fd = createLocked(*file, temporary, error);
    if (fd < 0)
        return error;
    error = setNewFileMode(fd, newFileMode(static_cast<mode_t>(mode & 07777)));
    bool ok = error == 0;
    if (ok && !(platform::writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0)) {
        ok = false;
        error = errno;
    }
    if (ok && (error = takeNameIfFree(temporary, *file)) != 0)
        ok = false;
    if (!ok)
        ::unlink(temporary.c_str());
    ::close(fd);
    if (!ok)
        return error ? error : EIO;
    // The new name itself reaches the disk with the folder.
    syncFolder(folderOf(*file));
    return 0;
}

int probeFolder(const std::filesystem::path& folder, std::string_view name)
{
    const std::filesystem::path probe = folder / std::string(name);
    removeLeftoverProbe(probe);
    // A check of this kind that was killed between making its file and
    // removing it left that file unlocked.
    removeStale(probe);
    std::string temporary;
    int error = 0;
    const int fd = createLocked(probe, temporary, error);
    if (fd < 0)
        return error;
    ::unlink(temporary.c_str());
    ::close(fd);
    return 0;
}

Replacement::~Replacement()
{
    abandon();
}

Replacement::Replacement(Replacement&& other) noexcept
    : m_file(std::move(other.m_file)), m_temporary(std::move(other.m_temporary)),
      m_descriptor(std::exchange(other.m_descriptor, -1))
{}

Replacement& Replacement::operator=(Replacement&& other) noexcept
{
    if (this != &other) {
        abandon();
        m_file = std::move(other.m_file);
        m_temporary = std::move(other.m_temporary);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

bool Replacement::begin(const std::filesystem::path& path, std::string& error)
{
    abandon();
    int code = 0;
    std::optional<std::filesystem::path> file = platform::resolveLinks(path, &code);
    if (!file) {
        error = std::strerror(code);
        return false;
    }
    // What an interrupted write of the same file left goes first.
    removeStale(*file);
    std::string temporary;
    const int fd = createLocked(*file, temporary, code);
    if (fd < 0) {
        error = std::strerror(code);
        return false;
    }
    struct stat old = {};
    const mode_t mode = ::stat(file->c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    code = setNewFileMode(fd, mode);
    if (code != 0) {
        error = std::strerror(code);
        ::unlink(temporary.c_str());
        ::close(fd);
        return false;
    }
    m_file = std::move(*file);
    m_temporary = std::move(temporary);
    m_descriptor = fd;
    return true;
}

bool Replacement::commit(std::string& error)
{
    if (m_descriptor < 0) {
        error = std::strerror(EBADF);
        return false;
    }
    if (::fsync(m_descriptor) != 0 || ::rename(m_temporary.c_str(), m_file.c_str()) != 0) {
        error = std::strerror(errno);
        abandon();
        return false;
    }
    ::close(m_descriptor);
    m_descriptor = -1;
    // The new name itself reaches the disk with the folder.
    syncFolder(folderOf(m_file));
    return true;
}

void Replacement::abandon()
{
    if (m_descriptor < 0)
        return;
    ::unlink(m_temporary.c_str());
    ::close(m_descriptor);
    m_descriptor = -1;
}

// ------------------------------------------------------------------ several files as one

namespace {

// The folders' entries reach the disk: the names a group gave or took back.
void syncFolders(const std::set<std::filesystem::path>& folders)
{
    for (const std::filesystem::path& folder : folders)
        syncFolder(folder);
}

// Whether renameat2 refused to exchange two names because the file system or
// the system cannot, not because of the files.
bool exchangeUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

} // namespace

ReplacementGroup::~ReplacementGroup()
{
    discard();
}

bool ReplacementGroup::add(Replacement&& replacement, std::string& error)
{
    if (replacement.m_descriptor < 0) {
        error = std::strerror(EBADF);
        return false;
    }
    if (::fsync(replacement.m_descriptor) != 0) {
        error = std::strerror(errno);
        replacement.abandon();
        return false;
    }
    // The same file written again for the group: its latest content counts.
    std::erase_if(m_entries, [&](const Entry& entry) {
        return !entry.installed && entry.replacement.m_file == replacement.m_file;
    });
    m_entries.push_back(Entry{std::move(replacement)});
    return true;
}

void ReplacementGroup::noteFailure(const std::filesystem::path& file, std::u16string reason)
{
    if (!m_failure)
        m_failure = Failure{file, std::move(reason)};
}

bool ReplacementGroup::installEntry(Entry& entry, std::string& error)
{
    Replacement& r = entry.replacement;
    struct stat earlier = {};
    if (::lstat(r.m_file.c_str(), &earlier) != 0) {
        if (errno != ENOENT) {
            error = std::strerror(errno);
            return false;
        }
        const int code = takeNameIfFree(r.m_temporary, r.m_file);
        if (code == 0) {
            entry.installed = true;
            return true;
        }
        if (code != EEXIST) {
            error = std::strerror(code);
            return false;
        }
        // Another program made a file under the name meanwhile: it is kept
        // and put back as any earlier file.
    }
    // The two names swap their files in one step: the file gets its new
    // content and the temporary name holds the earlier one.
    if (::renameat2(AT_FDCWD, r.m_temporary.c_str(), AT_FDCWD, r.m_file.c_str(), RENAME_EXCHANGE) != 0) {
        if (!exchangeUnsupported(errno)) {
            error = std::strerror(errno);
            return false;
        }
        // A file system that cannot swap two names (FAT on a USB stick, for
        // one): the earlier file moves to a temporary name of its own first,
        // and comes back when the new content cannot take its place.
        std::string kept;
        int code = 0;
        const int placeholder = createLocked(r.m_file, kept, code);
        if (placeholder < 0) {
            error = std::strerror(code);
            return false;
        }
        ::close(placeholder);
        if (::rename(r.m_file.c_str(), kept.c_str()) != 0) {
            error = std::strerror(errno);
            ::unlink(kept.c_str());
            return false;
        }
        if (::rename(r.m_temporary.c_str(), r.m_file.c_str()) != 0) {
            error = std::strerror(errno);
            if (::rename(kept.c_str(), r.m_file.c_str()) != 0)
                noteUnrestored(r.m_file, kept, errno);
            return false;
        }
        r.m_temporary = std::move(kept);
    }
    entry.installed = true;
    entry.earlierKept = true;
    entry.earlierLock = ::open(r.m_temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (entry.earlierLock >= 0 && !platform::lockExclusive(entry.earlierLock, false)) {
        ::close(entry.earlierLock);
        entry.earlierLock = -1;
    }
    return true;
}

bool ReplacementGroup::install(std::filesystem::path& file, std::string& error)
{
    m_unrestored.reset();
    for (Entry& entry : m_entries) {
        if (entry.installed)
            continue;
        if (!installEntry(entry, error)) {
            file = entry.replacement.m_file;
            discardAll();
            return false;
        }
    }
    return true;
}

void ReplacementGroup::noteUnrestored(const std::filesystem::path& file, const std::string& earlier,
                                      int error)
{
    if (!m_unrestored)
        m_unrestored = Unrestored{file, earlier, platform::fromEightBit(std::strerror(error))};
}

void ReplacementGroup::release(Entry& entry)
{
    if (entry.earlierLock >= 0)
        ::close(entry.earlierLock);
    entry.earlierLock = -1;
    // The new content's descriptor is closed without removing any name: the
    // content has its file's name, or was taken back.
    if (entry.replacement.m_descriptor >= 0)
        ::close(entry.replacement.m_descriptor);
    entry.replacement.m_descriptor = -1;
}

void ReplacementGroup::keep()
{
    std::set<std::filesystem::path> folders;
    for (Entry& entry : m_entries) {
        if (!entry.installed) {
            entry.replacement.abandon();
            continue;
        }
        if (entry.earlierKept)
            ::unlink(entry.replacement.m_temporary.c_str());
        folders.insert(folderOf(entry.replacement.m_file));
        release(entry);
    }
    m_entries.clear();
    m_failure.reset();
    m_unrestored.reset();
    syncFolders(folders);
}

void ReplacementGroup::restoreEntry(Entry& entry)
{
    Replacement& r = entry.replacement;
    if (!entry.installed) {
        r.abandon();
        return;
    }
    if (entry.earlierKept) {
        if (::rename(r.m_temporary.c_str(), r.m_file.c_str()) != 0)
            noteUnrestored(r.m_file, r.m_temporary, errno);
    } else if (r.m_descriptor >= 0 && hasName(r.m_descriptor, r.m_file.string())) {
        // Only the group's own file goes: one that another program put
        // under the name since stays.
        ::unlink(r.m_file.c_str());
    }
    release(entry);
}

bool ReplacementGroup::discard()
{
    m_unrestored.reset();
    discardAll();
    return !m_unrestored;
}

void ReplacementGroup::discardAll()
{
    std::set<std::filesystem::path> folders;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->installed)
            folders.insert(folderOf(it->replacement.m_file));
        restoreEntry(*it);
    }
    m_entries.clear();
    m_failure.reset();
    syncFolders(folders);
}

} // namespace temporary_files
