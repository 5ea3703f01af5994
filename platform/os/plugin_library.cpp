// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/plugin_library.h"

#include "platform/os/elf_check.h"
#include "platform/os/elf_section.h"
#include "platform/os/file_seal.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

// An open file or folder, closed when it goes unless released.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The name that reaches an open file itself, whatever its path now leads to.
std::string descriptorName(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

std::string errnoText(int error)
{
    return std::generic_category().message(error);
}

// The loader's text, with the descriptor's name put back to the file's.
std::string loaderText(const std::string& loaderName, const std::string& name)
{
    const char* text = dlerror();
    std::string said = text ? std::string(text) : std::string("no text from the loader");
    for (auto at = said.find(loaderName); at != std::string::npos;
         at = said.find(loaderName, at + name.size()))
        said.replace(at, loaderName.size(), name);
    return said;
}

std::string exposureText(PluginExposure exposure)
{
    switch (exposure) {
    case PluginExposure::FolderOfAnotherUser:
        return "its folder belongs to another user";
    case PluginExposure::FolderWritableByOthers:
        return "its folder can be changed by other users";
    case PluginExposure::FileOfAnotherUser:
        return "it belongs to another user";
    case PluginExposure::FileWritableByOthers:
        return "it can be changed by other users";
    case PluginExposure::None:
        break;
    }
    return {};
}

// Whether a group is the running user's own: the user-private group that
// Debian gives each account (same number as the user, same name, no other
// member) and for which it sets the umask 002. Writing rights of that group
// give nobody else a way in, so a build made with that umask still loads.
bool isOwnPrivateGroup(gid_t group)
{
    const uid_t user = ::geteuid();
    if (group != static_cast<gid_t>(user))
        return false;
    std::array<char, 16384> userBuffer{};
    std::array<char, 16384> groupBuffer{};
    struct passwd account
    {};
    struct passwd* foundAccount = nullptr;
    struct group entry
    {};
    struct group* foundGroup = nullptr;
    if (::getpwuid_r(user, &account, userBuffer.data(), userBuffer.size(), &foundAccount) != 0 ||
        !foundAccount || foundAccount->pw_gid != group)
        return false;
    if (::getgrgid_r(group, &entry, groupBuffer.data(), groupBuffer.size(), &foundGroup) != 0 ||
        !foundGroup || std::strcmp(foundGroup->gr_name, foundAccount->pw_name) != 0)
        return false;
    for (char** member = foundGroup->gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, foundAccount->pw_name) != 0)
            return false;
    }
    return true;
}

// Whether a file's or folder's mode lets someone other than its owner write.
bool writableByOthers(const struct stat& entry)
{
    if ((entry.st_mode & S_IWOTH) != 0)
        return true;
    return (entry.st_mode & S_IWGRP) != 0 && !isOwnPrivateGroup(entry.st_gid);
}

// The rule of PluginExposure. Root is trusted as an owner: it can change any
// file anyway. The running user is the effective one, whose rights count.
PluginExposure exposureOf(const struct stat& folder, const struct stat& file)
{
    const uid_t user = ::geteuid();
    const auto trusted = [user](uid_t owner) { return owner == user || owner == 0; };
    if (!trusted(folder.st_uid))
        return PluginExposure::FolderOfAnotherUser;
    if (writableByOthers(folder) && (folder.st_mode & S_ISVTX) == 0)
        return PluginExposure::FolderWritableByOthers;
    if (!trusted(file.st_uid))
        return PluginExposure::FileOfAnotherUser;
    if (writableByOthers(file))
        return PluginExposure::FileWritableByOthers;
    return PluginExposure::None;
}

// The loader is given a library as "/proc/self/fd/N" (see load) and from then
// on knows it by that name, also for a later dlopen of the same name. So the
// number N must not name another file while the loader holds the library:
// each file (device and inode) gets one descriptor of its own, kept open
// until the loader has let the library go, and every load of that file goes
// through it (the loader would add each new name to the library it already
// holds, and keep it after the object that asked went). Recursive: a library's
// initialiser may load another one. Never destroyed: libraries are unloaded at
// exit, after the static objects went.
struct LoaderNames
{
    std::recursive_mutex lock;
    std::map<std::pair<dev_t, ino_t>, int> descriptors;
};

LoaderNames& loaderNames()
{
    static auto* names = new LoaderNames;
    return *names;
}

// Closes the descriptor of a file once the loader no longer holds its library.
// The caller holds the lock.
void forgetUnlessLoaded(LoaderNames& names, int fd)
{
    if (void* still = dlopen(descriptorName(fd).c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
        dlclose(still);
        return;
    }
    dlerror();
    for (auto at = names.descriptors.begin(); at != names.descriptors.end(); ++at) {
        if (at->second == fd) {
            names.descriptors.erase(at);
            break;
        }
    }
    ::close(fd);
}

// Whether the file's dynamic symbol table defines a symbol of that name, read
// from the file (a plug-in is built for this machine, so its symbols have the
// native layout). Lets a library without ordinal table be refused unloaded.
bool definesSymbol(const std::filesystem::path& file, std::string_view symbol)
{
    const auto symbols = readElfSection(file, ".dynsym");
    const auto names = readElfSection(file, ".dynstr");
    if (!symbols || !names)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(names->data()), names->size());
    for (std::size_t at = 0; at + sizeof(ElfW(Sym)) <= symbols->size(); at += sizeof(ElfW(Sym))) {
        ElfW(Sym) entry;
        std::memcpy(&entry, symbols->data() + at, sizeof entry);
        if (entry.st_shndx == SHN_UNDEF || entry.st_name >= text.size())
            continue;
        const auto name = text.substr(entry.st_name);
        if (name.substr(0, name.find('\0')) == symbol)
            return true;
    }
    return false;
}

// The whole file; nothing when it cannot be read.
std::optional<std::vector<std::byte>> readWhole(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::byte> bytes;
    std::array<char, 65536> buffer{};
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        const auto* start = reinterpret_cast<const std::byte*>(buffer.data());
        bytes.insert(bytes.end(), start, start + in.gcount());
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace

PluginLibrary::~PluginLibrary()
{
    unload();
}

void PluginLibrary::unload()
{
    if (m_handle) {
        auto& names = loaderNames();
        const std::lock_guard guard(names.lock);
        dlclose(m_handle);
        forgetUnlessLoaded(names, m_file);
    }
    m_handle = nullptr;
    m_file = -1;
    m_table = nullptr;
}

bool PluginLibrary::refuse(PluginRefusal refusal, std::string reason)
{
    m_refusal = refusal;
    m_reason = std::move(reason);
    return false;
}

bool PluginLibrary::load(const std::filesystem::path& file, const std::filesystem::path& programFolder,
                         const std::array<std::uint16_t, 4>& minimumVersion) noexcept
{
    try {
        unload();
        m_refusal = PluginRefusal::None;
        m_exposure = PluginExposure::None;
        m_reason.clear();
        m_version.reset();

        const std::string name = file.string();
        if (!file.is_absolute() || !programFolder.is_absolute())
            return refuse(PluginRefusal::RelativePath, "not a full path: " + name);

        // Both paths resolved (".." and links), so that "folder/../elsewhere/x.so"
        // or a link out of the folder does not pass for a file of the folder.
        std::error_code ec;
        const auto folder = std::filesystem::weakly_canonical(programFolder, ec);
        if (ec)
            return refuse(PluginRefusal::OutsideProgramFolder,
                          "program folder " + programFolder.string() + ": " + ec.message());
        const auto resolved = std::filesystem::weakly_canonical(file, ec);
        if (ec)
            return refuse(PluginRefusal::OutsideProgramFolder, name + ": " + ec.message());
        if (resolved.parent_path() != folder)
            return refuse(PluginRefusal::OutsideProgramFolder,
                          name + " is not in the program folder " + folder.string());

        const bool exists = std::filesystem::is_regular_file(resolved, ec);
        if (!exists)
            return refuse(PluginRefusal::Missing,
                          name + ": " +
                              (ec ? ec.message()
                                  : std::make_error_code(std::errc::no_such_file_or_directory).message()));

        // What was checked is what is mapped. The folder is opened, then the
        // file in it without following a link; owner and permissions are
        // checked on the open descriptors, and the version block, the symbol
        // table and the loader all read the file through the descriptor's name
        // "/proc/self/fd/N". So a file renamed or replaced after the checks
        // changes nothing, and no "$" is left for the loader to replace
        // ($ORIGIN, $LIB and $PLATFORM in the name it is given). The loader
        // then finds the library's own dependencies among the libraries already
        // loaded (the shared library) or in the system's folders, not through a
        // run path of $ORIGIN. dladdr names the library "/proc/self/fd/N", which
        // std::filesystem::canonical resolves to the file while it is loaded.
        const Descriptor folderFile(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folderFile.get() < 0)
            return refuse(PluginRefusal::LoadFailed, folder.string() + ": " + errnoText(errno));
        Descriptor opened(::openat(folderFile.get(), resolved.filename().c_str(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (opened.get() < 0) {
            const int error = errno;
            return refuse(error == ENOENT ? PluginRefusal::Missing : PluginRefusal::LoadFailed,
                          name + ": " + errnoText(error));
        }
        struct stat folderState
        {};
        struct stat fileState
        {};
        if (::fstat(folderFile.get(), &folderState) != 0 || ::fstat(opened.get(), &fileState) != 0)
            return refuse(PluginRefusal::LoadFailed, name + ": " + errnoText(errno));
        if (!S_ISREG(fileState.st_mode))
            return refuse(PluginRefusal::Missing, name + " is not a file");
        m_exposure = exposureOf(folderState, fileState);
        if (m_exposure != PluginExposure::None)
            return refuse(PluginRefusal::Unprotected, name + ": " + exposureText(m_exposure));
        const std::string checked = descriptorName(opened.get());

        // The version block is read from the file without mapping it, so a
        // refused library's code never runs.
        m_version = readFileVersion(checked);
        if (!m_version)
            return refuse(PluginRefusal::NoVersionBlock, name + " carries no readable version block");
        // Part by part (std::array compares in order), never as one number.
        if (m_version->file < minimumVersion)
            return refuse(PluginRefusal::VersionTooLow,
                          name + " has version " + versionText(m_version->file) + ", version " +
                              versionText(minimumVersion) + " or higher is required");

        // The structure first, then the seal: a changed instruction or constant
        // holds the structure together, and only the checksum sees it.
        const auto bytes = readWhole(checked);
        if (!bytes)
            return refuse(PluginRefusal::Damaged, name + " is damaged: the file cannot be read");
        if (const auto fault = findElfLibraryFault(std::span<const std::byte>(*bytes)))
            return refuse(PluginRefusal::Damaged, name + " is damaged: " + *fault);
        if (const auto fault = findSealFault(*bytes))
            return refuse(PluginRefusal::Damaged, name + " is damaged: " + *fault);

        if (!definesSymbol(checked, kOrdinalTableSymbol))
            return refuse(PluginRefusal::NoOrdinalTable,
                          name + " exports no " + kOrdinalTableSymbol + " table");

        auto& names = loaderNames();
        const std::lock_guard guard(names.lock);
        const auto [known, added] = names.descriptors.try_emplace({fileState.st_dev, fileState.st_ino}, -1);
        if (added)
            known->second = opened.release();
        const int loaderFile = known->second;
        const std::string loaderName = descriptorName(loaderFile);

        // RTLD_NOW: a plug-in with an open symbol fails here, not at its first call.
        // RTLD_LOCAL: its symbols never satisfy another plug-in's.
        dlerror();
        void* handle = dlopen(loaderName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::string text = loaderText(loaderName, name);
            forgetUnlessLoaded(names, loaderFile);
            return refuse(PluginRefusal::LoadFailed, std::move(text));
        }

        dlerror();
        const auto* table = static_cast<const MuldrexOrdinalTable*>(dlsym(handle, kOrdinalTableSymbol));
        if (!table || (table->count > 0 && !table->entries)) {
            std::string text =
                table ? std::string("its ordinal table has no entries") : loaderText(loaderName, name);
            dlclose(handle);
            forgetUnlessLoaded(names, loaderFile);
            return refuse(PluginRefusal::NoOrdinalTable, name + ": " + text);
        }
        m_handle = handle;
        m_file = loaderFile;
        m_table = table;
        return true;
    } catch (...) {
        // Only memory can run out here (paths and texts); the library is not held.
        unload();
        m_refusal = PluginRefusal::LoadFailed;
        return false;
    }
}

MuldrexEntryPoint PluginLibrary::entryPoint(std::uint32_t ordinal) const
{
    if (!m_table)
        return nullptr;
    for (std::uint32_t i = 0; i < m_table->count; ++i) {
        if (m_table->entries[i].ordinal == ordinal)
            return m_table->entries[i].function;
    }
    return nullptr;
}

} // namespace platform
