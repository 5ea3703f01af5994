// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"
#include "shared/values/ResManager.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace testing_support {

// For a child process after fork() that opens the user database anew, as a
// new start of the program: a copy of it beside it, as the parent left it on
// disk. The parent still holds the user database locked (a forked child shares
// that lock), so the child cannot open the file itself.
inline CKVXString copyForNewProcess(const CKVXString& userDatabase)
{
    const std::filesystem::path original(userDatabase.m_str);
    const std::filesystem::path copy =
        original.parent_path() / ("new-process-" + original.filename().string());
    std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing);
    return CKVXString(std::u16string_view(copy.u16string()));
}

// The shared library set up as the program does it for one test: the shipped
// language library and its text table, a user database and a library written
// in the data files' own format into a fresh folder. Everything is torn down
// again (data provider, library state, text table) when the object goes.
class DataFiles
{
public:
    DataFiles(std::u16string_view userDatabase, std::u16string_view library)
    {
        m_language = platform::ResourceLibrary::open(platform::programFolder() / "muldrexrespol.so");
        if (!m_language)
            throw std::runtime_error("muldrexrespol.so is missing from the program folder");
        platform::setCurrentResourceLibrary(m_language.get());
        CResManager::setLang(2319);
        CKVXglobApp::get().reset();
        if (IGlobal::InitInterface(0, nullptr, 1, 0, 1, 0, 0, 1) != 1)
            throw std::runtime_error("the shared library did not initialise");
        m_dir.write("muldrexpol.dat", platform::toUtf16le(userDatabase, true));
        m_dir.write("muldrexpol.bib", platform::toUtf16le(library, true));
        IGlobal::SetDatenDatei(userDatabasePath());
        IGlobal::SetDatenDir(CKVXString(std::u16string_view(m_dir.path().u16string())));
        IGlobal::SetBiboDatei(libraryPath(), 0);
    }
    ~DataFiles()
    {
        CKVXdatenProvider::remove();
        CKVXglobApp::get().reset();
        CResManager::freeRes();
        platform::setCurrentResourceLibrary(nullptr);
    }
    DataFiles(const DataFiles&) = delete;
    DataFiles& operator=(const DataFiles&) = delete;

    CKVXString userDatabasePath() const { return path("muldrexpol.dat"); }
    CKVXString libraryPath() const { return path("muldrexpol.bib"); }
    CKVXString path(std::string_view name) const
    {
        return CKVXString(std::u16string_view((m_dir.path() / name).u16string()));
    }
    const TempDir& dir() const { return m_dir; }

    // The user database as it is on disk, read into a fresh store.
    std::u16string readFromDisk(std::u16string_view section, std::u16string_view key) const
    {
        CIniFile file;
        file.Init(userDatabasePath(), 1);
        CKVXString out;
        file.GetIniString(CKVXString(section), CKVXString(key), CKVXString(u"<missing>"), out);
        return out.m_str;
    }

private:
    std::unique_ptr<platform::ResourceLibrary> m_language;
    TempDir m_dir;
};

} // namespace testing_support
