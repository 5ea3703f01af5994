// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/plugin_library.h"

#include "platform/os/elf_check.h"
#include "platform/os/elf_section.h"

#include <dlfcn.h>
#include <link.h>

#include <array>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

namespace platform {
namespace {

// A version number (major * 10000 + minor * 1000 + build * 10 + revision) as
// four numbers joined by points, read back the way it was added up.
std::string dotted(std::uint32_t number)
{
    return std::to_string(number / 10000) + "." + std::to_string(number / 1000 % 10) + "." +
           std::to_string(number / 10 % 100) + "." + std::to_string(number % 10);
}

std::string dotted(const std::array<std::uint16_t, 4>& parts)
{
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

std::string loaderText()
{
    const char* text = dlerror();
    return text ? std::string(text) : std::string("no text from the loader");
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

} // namespace

PluginLibrary::~PluginLibrary()
{
    unload();
}

void PluginLibrary::unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    m_table = nullptr;
}

bool PluginLibrary::refuse(PluginRefusal refusal, std::string reason)
{
    m_refusal = refusal;
    m_reason = std::move(reason);
    return false;
}

bool PluginLibrary::load(const std::filesystem::path& file, const std::filesystem::path& programFolder,
                         std::uint32_t minimumVersion) noexcept
{
    try {
        unload();
        m_refusal = PluginRefusal::None;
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

        // The version block is read from the file without mapping it, so a
        // refused library's code never runs.
        m_version = readFileVersion(resolved);
        if (!m_version)
            return refuse(PluginRefusal::NoVersionBlock, name + " carries no readable version block");
        const std::uint32_t number = m_version->number();
        if (number < minimumVersion)
            return refuse(PluginRefusal::VersionTooLow, name + " has version " + dotted(m_version->file) +
                                                            ", version " + dotted(minimumVersion) +
                                                            " or higher is required");

        if (const auto fault = findElfLibraryFault(resolved))
            return refuse(PluginRefusal::Damaged, name + " is damaged: " + *fault);

        if (!definesSymbol(resolved, kOrdinalTableSymbol))
            return refuse(PluginRefusal::NoOrdinalTable,
                          name + " exports no " + kOrdinalTableSymbol + " table");

        // RTLD_NOW: a plug-in with an open symbol fails here, not at its first call.
        // RTLD_LOCAL: its symbols never satisfy another plug-in's.
        dlerror();
        void* handle = dlopen(resolved.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return refuse(PluginRefusal::LoadFailed, loaderText());

        dlerror();
        const auto* table = static_cast<const MuldrexOrdinalTable*>(dlsym(handle, kOrdinalTableSymbol));
        if (!table || (table->count > 0 && !table->entries)) {
            std::string text = table ? std::string("its ordinal table has no entries") : loaderText();
            dlclose(handle);
            return refuse(PluginRefusal::NoOrdinalTable, name + ": " + text);
        }
        m_handle = handle;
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
