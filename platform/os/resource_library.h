// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One resource as the pack tool stores it: a type name ("LNG", "STRING", ...),
// a numeric id and its bytes.
struct ResourceEntry
{
    std::string type;
    std::uint32_t id = 0;
    std::vector<std::byte> data;
};

inline constexpr const char* kResourceSection = ".muldrex_res";

MULDREXGLOB_API std::vector<std::byte> encodeResourceTable(const std::vector<ResourceEntry>& entries);
MULDREXGLOB_API std::optional<std::vector<ResourceEntry>>
decodeResourceTable(std::span<const std::byte> table);

// A resource library (the language library): a shared object whose resources sit
// in one ELF section. Opening reads that section; the file's code never runs.
class MULDREXGLOB_API ResourceLibrary
{
public:
    // Nothing when the file is missing or holds no readable resource section.
    static std::unique_ptr<ResourceLibrary> open(const std::filesystem::path& file);
    // A library held in memory (for resources made at run time and for tests).
    static std::unique_ptr<ResourceLibrary> fromEntries(std::vector<ResourceEntry> entries);

    // The bytes of a resource, or nothing when the library lacks it.
    std::optional<std::span<const std::byte>> find(std::string_view type, std::uint32_t id) const;

    const std::filesystem::path& path() const { return m_path; }

private:
    ResourceLibrary() = default;
    std::filesystem::path m_path;
    std::map<std::pair<std::string, std::uint32_t>, std::vector<std::byte>, std::less<>> m_resources;
};

// The library in which resources are looked up (the program makes its language
// library current at start-up). Not owned; null when there is none. The shared
// library's initialisation sets it; elsewhere ScopedResourceLibrary (hooks.h)
// installs one for a scope.
MULDREXGLOB_API void setCurrentResourceLibrary(const ResourceLibrary* library);
MULDREXGLOB_API const ResourceLibrary* currentResourceLibrary();

// The number that names the current resource library to a plug-in, which gets
// it as a decimal field of its initialisation call: small enough for any 32-bit
// field, never a pointer. 0 when no library is current. The same library keeps
// its number for the whole run.
MULDREXGLOB_API std::uint32_t currentResourceLibraryHandle();
// The library that a handle names: the current library when the handle is its
// number, null for 0, for an unknown number and for a library no longer current.
MULDREXGLOB_API const ResourceLibrary* resourceLibraryFromHandle(std::uint32_t handle);

} // namespace platform
