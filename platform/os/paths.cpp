// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/paths.h"

#include <dlfcn.h>

namespace platform {

std::filesystem::path programFolder()
{
    // The lambda runs once, on the first call, and every later call returns the stored path.
    static const std::filesystem::path folder = [] {
        Dl_info info{};
        // The address of programFolder lies in the library that holds this code, so dladdr names
        // that library's file. canonical resolves links in that name.
        if (dladdr(reinterpret_cast<void*>(&programFolder), &info) != 0 && info.dli_fname) {
            std::error_code ec;
            auto file = std::filesystem::canonical(info.dli_fname, ec);
            if (!ec)
                return file.parent_path();
        }
        std::error_code ec;
        // If that fails, the executable's own folder is used. If canonical also fails here, the
        // result is an empty path.
        return std::filesystem::canonical("/proc/self/exe", ec).parent_path();
    }();
    return folder;
}

std::filesystem::path inProgramFolder(const std::filesystem::path& name)
{
    if (name.is_absolute())
        return name;
    return programFolder() / name;
}

bool fileExists(const std::filesystem::path& file)
{
    std::error_code ec;
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    return std::filesystem::exists(file, ec);
}

} // namespace platform
