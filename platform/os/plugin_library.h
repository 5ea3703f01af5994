// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "platform/os/file_version.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What a plug-in exports for its host, besides its named C functions: one table
// from ordinal to entry point, under the C name "muldrex_ordinals". Plain C
// layout, so that any compiler's plug-in can provide it:
//
//     static const MuldrexOrdinalEntry entries[] = {{1, (MuldrexEntryPoint)&DoSolarFunktion}, ...};
//     extern "C" MULDREXGLOB_API const MuldrexOrdinalTable muldrex_ordinals = {2, entries};
//
// The host casts an entry point back to the signature that the ordinal stands for.
extern "C" {
typedef void (*MuldrexEntryPoint)(void);

struct MuldrexOrdinalEntry
{
    std::uint32_t ordinal;
    MuldrexEntryPoint function;
};

struct MuldrexOrdinalTable
{
    std::uint32_t count;
    const MuldrexOrdinalEntry* entries;
};
}

namespace platform {

inline constexpr const char* kOrdinalTableSymbol = "muldrex_ordinals";

// Why a plug-in library was not loaded.
enum class PluginRefusal
{
    None,
    RelativePath,         // not a full path
    OutsideProgramFolder, // the file does not sit in the program folder itself
    Missing,              // no such file
    NoVersionBlock,       // the file carries no readable version block
    Damaged,              // its ELF structure does not hold together (see elf_check.h), or its
                          // bytes do not match its seal, or it carries none (see file_seal.h)
    VersionTooLow,        // its file version is below the minimum asked for
    LoadFailed,           // the system refused to load it (text from the loader)
    NoOrdinalTable,       // it exports no ordinal table
    Unprotected,          // another user owns it or its folder or can change it (see exposure())
};

// With PluginRefusal::Unprotected: what lets another user change the plug-in.
// The owner of the folder and of the file must be the running user or root;
// nobody else may write to the file, and nobody else may write to the folder
// unless its sticky bit keeps them from renaming or removing files that are not
// theirs (as in /tmp). Writing rights of the running user's own private group
// (the group named like the user, with no other member) count as the user's.
enum class PluginExposure
{
    None,
    FolderOfAnotherUser,
    FolderWritableByOthers, // by a shared group or by everyone, without the sticky bit
    FileOfAnotherUser,
    FileWritableByOthers, // by a shared group or by everyone
};

// A plug-in library, loaded only after its place, its owner and permissions, its
// version block, its ELF structure and its export of the ordinal table have been
// checked from the file (so that a damaged file is refused rather than taking the
// program down in the system's loader): a refused library is never mapped, so none of its code (static
// initialisers included) runs; only the system's own refusal to load it
// (LoadFailed) comes after mapping. What is mapped is the very file that was
// checked (see load). Unloaded when the object goes. Nothing of its interface
// throws.
class MULDREXGLOB_API PluginLibrary
{
public:
    PluginLibrary() = default;
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Loads file, a full path directly inside programFolder, when neither can be
    // changed by another user (PluginExposure) and its file version is at least
    // minimumVersion (major, minor, build, revision, compared in that order).
    // False on refusal; refusal() and reason() then tell why. A library already
    // held is unloaded first.
    bool load(const std::filesystem::path& file, const std::filesystem::path& programFolder,
              const std::array<std::uint16_t, 4>& minimumVersion) noexcept;

    bool isLoaded() const { return m_handle != nullptr; }

    // The entry point that the library's table gives for an ordinal; null when the
    // table has no such ordinal or nothing is loaded.
    MuldrexEntryPoint entryPoint(std::uint32_t ordinal) const;

    PluginRefusal refusal() const { return m_refusal; }
    // The refusal in words, with the system's own text where it gave one.
    const std::string& reason() const { return m_reason; }
    // What another user could change, after an Unprotected refusal.
    PluginExposure exposure() const { return m_exposure; }
    // The version block read from the file; kept when the version was too low.
    const std::optional<FileVersion>& version() const { return m_version; }

private:
    void unload();
    bool refuse(PluginRefusal refusal, std::string reason);

    void* m_handle = nullptr;
    // The open file through whose name the loader knows the library, one for
    // every load of the same file (see load).
    int m_file = -1;
    const MuldrexOrdinalTable* m_table = nullptr;
    PluginRefusal m_refusal = PluginRefusal::None;
    PluginExposure m_exposure = PluginExposure::None;
    std::string m_reason;
    std::optional<FileVersion> m_version;
};

} // namespace platform
