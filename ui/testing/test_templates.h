// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/hooks.h"
#include "platform/os/resource_library.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// Test forms that the language library does not ship: the Qt Designer files
// of a folder (named after their template id) as the current resource
// library, for as long as the object lives. Texts keep coming from the text
// table that was loaded before (ShippedTexts), which no longer needs the
// library once it is loaded.
class TestTemplates
{
public:
    explicit TestTemplates(const std::filesystem::path& ordner)
        : m_library(lade(ordner)), m_current(m_library.get())
    {}

private:
    static std::unique_ptr<platform::ResourceLibrary> lade(const std::filesystem::path& ordner)
    {
        std::vector<platform::ResourceEntry> entries;
        for (const auto& datei : std::filesystem::directory_iterator(ordner)) {
            if (datei.path().extension() != ".ui")
                continue;
            std::ifstream in(datei.path(), std::ios::binary);
            const std::string inhalt((std::istreambuf_iterator<char>(in)), {});
            platform::ResourceEntry e;
            e.type = "UI";
            e.id = static_cast<std::uint32_t>(std::stoul(datei.path().stem().string()));
            e.data.resize(inhalt.size());
            for (std::size_t i = 0; i < inhalt.size(); ++i)
                e.data[i] = static_cast<std::byte>(inhalt[i]);
            entries.push_back(std::move(e));
        }
        if (entries.empty())
            throw std::runtime_error("no test templates in " + ordner.string());
        return platform::ResourceLibrary::fromEntries(std::move(entries));
    }

    std::unique_ptr<platform::ResourceLibrary> m_library;
    platform::ScopedResourceLibrary m_current;
};

// The folder of the templates that the language library ships, in the
// source tree, as TestTemplates takes it: the windows' real forms.
inline std::filesystem::path ShippedTemplates()
{
    return std::filesystem::path(MULDREX_SOURCE_DIR) / "resources" / "ui";
}

} // namespace testing_support
