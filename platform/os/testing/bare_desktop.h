// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/testing/temp_dir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A desktop on which nothing is installed to show a document, for as long as
// it lives: the PATH is one empty folder (where a test may put stand-ins),
// $BROWSER and $DEFAULT_BROWSER are unset, and the folders of the desktop's
// associations are empty. The environment before comes back at the end.
class BareDesktop
{
public:
    BareDesktop()
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        std::filesystem::create_directories(bin());
        ::setenv("PATH", bin().c_str(), 1);
        ::unsetenv("BROWSER");
        ::unsetenv("DEFAULT_BROWSER");
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            ::setenv(folder, (m_dir.path() / folder).c_str(), 1);
    }
    ~BareDesktop()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    BareDesktop(const BareDesktop&) = delete;
    BareDesktop& operator=(const BareDesktop&) = delete;

    // The PATH's only folder.
    std::filesystem::path bin() const { return m_dir.path() / "bin"; }

    // A shell script of the name in the PATH's folder, which may be run.
    std::filesystem::path addProgram(const std::string& name, const std::string& script = "exit 0\n") const
    {
        const std::filesystem::path file = m_dir.write("bin/" + name, "#!/bin/sh\n" + script);
        ::chmod(file.c_str(), 0755);
        return file;
    }

private:
    static constexpr const char* kVariables[] = {
        "PATH",          "BROWSER",      "DEFAULT_BROWSER", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
        "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    TempDir m_dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace testing_support
