// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's write, fsync and rename functions, put before the C
// library's own in the test program that links this file, so that a test can
// let the system refuse one step of writing a named file (see FileFault).
// Every call that no fault names goes on to the C library unchanged.
#include "platform/os/testing/file_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

struct testing_support::FileFault::State
{
    Step step = Step::write;
    std::string name;
    std::uint64_t afterBytes = 0;
    int error = 0;
    int hits = 0;
    // Renames tried onto the file (restore).
    int attempts = 0;
};

namespace {

using testing_support::FileFault;
using Step = FileFault::Step;

// Whether any fault is in force: the calls of a test without one do not
// wait for the lock.
std::atomic<int> inForce{0};
std::mutex lock;
std::vector<FileFault::State*> faults;

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using WriteFunction = ssize_t (*)(int, const void*, size_t);
using SyncFunction = int (*)(int);
using RenameFunction = int (*)(const char*, const char*);
using RenameAtFunction = int (*)(int, const char*, int, const char*);
using RenameAt2Function = int (*)(int, const char*, int, const char*, unsigned int);
using ModeFunction = int (*)(int, mode_t);
using LinkFunction = int (*)(const char*, const char*);
using LinkAtFunction = int (*)(int, const char*, int, const char*, int);

std::string_view lastPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The name of the file the descriptor writes, without its folder; empty when
// it cannot be told.
std::string nameOf(int descriptor)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target);
    if (length <= 0)
        return {};
    std::string_view path(target, static_cast<std::size_t>(length));
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted))
        path.remove_suffix(kDeleted.size());
    return std::string(lastPart(path));
}

// Whether the name is the fault's file or a temporary file made for it.
bool isFileOf(const FileFault::State& fault, std::string_view name)
{
    return name == fault.name || name.starts_with("." + fault.name + ".muldrex-tmp-");
}

// The fault in force of the step for the file of the descriptor; null when
// none. The lock is held.
FileFault::State* faultOfDescriptor(Step step, int descriptor)
{
    std::string name;
    for (FileFault::State* fault : faults) {
        if (fault->step != step)
            continue;
        if (name.empty())
            name = nameOf(descriptor);
        if (isFileOf(*fault, name))
            return fault;
    }
    return nullptr;
}

// Whether a fault of the step refuses giving the path its name; counted
// when one does. A fault with an empty name refuses it for any file where
// the step is the file system's (exchange, link, noReplace).
bool refuses(Step step, const char* path)
{
    if (inForce.load(std::memory_order_acquire) == 0 || path == nullptr)
        return false;
    const std::lock_guard<std::mutex> guard(lock);
    const bool anyFileStep = step == Step::exchange || step == Step::link || step == Step::noReplace;
    bool refused = false;
    for (FileFault::State* fault : faults) {
        const bool named = lastPart(path) == fault->name;
        if (step == Step::rename && fault->step == Step::restore && named) {
            // Every fault of the file sees the attempt, the refused first one too.
            if (fault->attempts++ > 0 && !refused) {
                ++fault->hits;
                refused = true;
            }
            continue;
        }
        const bool anyFile = anyFileStep && fault->name.empty();
        const bool spent = step == Step::rename && fault->hits > 0;
        if (!refused && fault->step == step && !spent && (anyFile || named)) {
            ++fault->hits;
            refused = true;
        }
    }
    return refused;
}

// The error number of a fault of the step in force for the file of the
// descriptor (any file when the fault names none); 0 when none. Counted.
int refusalOfDescriptor(Step step, int descriptor)
{
    if (inForce.load(std::memory_order_acquire) == 0)
        return 0;
    const std::lock_guard<std::mutex> guard(lock);
    std::string name;
    for (FileFault::State* fault : faults) {
        if (fault->step != step)
            continue;
        if (!fault->name.empty()) {
            if (name.empty())
                name = nameOf(descriptor);
            if (!isFileOf(*fault, name))
                continue;
        }
        ++fault->hits;
        return fault->error != 0 ? fault->error : EPERM;
    }
    return 0;
}

// The error number of a link fault for the new name; 0 when none. Counted.
int refusalOfLink(const char* path)
{
    if (inForce.load(std::memory_order_acquire) == 0 || path == nullptr)
        return 0;
    const std::lock_guard<std::mutex> guard(lock);
    for (FileFault::State* fault : faults) {
        if (fault->step == Step::link && (fault->name.empty() || lastPart(path) == fault->name)) {
            ++fault->hits;
            return fault->error != 0 ? fault->error : EPERM;
        }
    }
    return 0;
}

} // namespace

namespace testing_support {

FileFault::FileFault(Step step, std::string fileName, std::uint64_t afterBytes)
    : FileFault(step, std::move(fileName), afterBytes, 0)
{}

FileFault::FileFault(Step step, std::string fileName, std::uint64_t afterBytes, int error)
    : m_state(new State{step, std::move(fileName), afterBytes, error, 0, 0})
{
    const std::lock_guard<std::mutex> guard(lock);
    faults.push_back(m_state);
    inForce.fetch_add(1, std::memory_order_release);
}

FileFault::~FileFault()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        faults.erase(std::remove(faults.begin(), faults.end(), m_state), faults.end());
        inForce.fetch_sub(1, std::memory_order_release);
    }
    delete m_state;
}

int FileFault::hits() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return m_state->hits;
}

} // namespace testing_support

extern "C" ssize_t write(int descriptor, const void* data, size_t size)
{
    static const WriteFunction real = next<WriteFunction>("write");
    if (inForce.load(std::memory_order_acquire) == 0)
        return real(descriptor, data, size);
    // The checks leave errno as the caller had it.
    const int callersErrno = errno;
    std::size_t allowed = size;
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (FileFault::State* fault = faultOfDescriptor(Step::split, descriptor); fault && size > 1) {
            ++fault->hits;
            allowed = 1;
        }
        if (FileFault::State* fault = faultOfDescriptor(Step::write, descriptor)) {
            const off_t position = ::lseek(descriptor, 0, SEEK_CUR);
            const auto start = static_cast<std::uint64_t>(position);
            if (position >= 0 && start + size > fault->afterBytes) {
                ++fault->hits;
                allowed = start < fault->afterBytes ? static_cast<std::size_t>(fault->afterBytes - start) : 0;
            }
        }
    }
    if (allowed == 0 && size > 0) {
        errno = ENOSPC;
        return -1;
    }
    errno = callersErrno;
    return real(descriptor, data, allowed);
}

extern "C" int fsync(int descriptor)
{
    static const SyncFunction real = next<SyncFunction>("fsync");
    if (inForce.load(std::memory_order_acquire) != 0) {
        const int callersErrno = errno;
        const std::lock_guard<std::mutex> guard(lock);
        if (FileFault::State* fault = faultOfDescriptor(Step::sync, descriptor)) {
            ++fault->hits;
            errno = ENOSPC;
            return -1;
        }
        errno = callersErrno;
    }
    return real(descriptor);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const RenameFunction real = next<RenameFunction>("rename");
    if (refuses(Step::rename, to)) {
        errno = ENOSPC;
        return -1;
    }
    return real(from, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    static const RenameAtFunction real = next<RenameAtFunction>("renameat");
    if (refuses(Step::rename, to)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fromFolder, from, toFolder, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept
{
    static const RenameAt2Function real = next<RenameAt2Function>("renameat2");
    if ((flags & RENAME_EXCHANGE) != 0 && refuses(Step::exchange, to)) {
        errno = EINVAL;
        return -1;
    }
    if ((flags & RENAME_NOREPLACE) != 0 && refuses(Step::noReplace, to)) {
        errno = EINVAL;
        return -1;
    }
    if (refuses(Step::rename, to)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int fchmod(int descriptor, mode_t mode) noexcept
{
    static const ModeFunction real = next<ModeFunction>("fchmod");
    if (const int error = refusalOfDescriptor(Step::mode, descriptor)) {
        errno = error;
        return -1;
    }
    return real(descriptor, mode);
}

extern "C" int link(const char* from, const char* to) noexcept
{
    static const LinkFunction real = next<LinkFunction>("link");
    if (const int error = refusalOfLink(to)) {
        errno = error;
        return -1;
    }
    return real(from, to);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept
{
    static const LinkAtFunction real = next<LinkAtFunction>("linkat");
    if (const int error = refusalOfLink(to)) {
        errno = error;
        return -1;
    }
    return real(fromFolder, from, toFolder, to, flags);
}
