// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a plug-in library after checking its place and version block, and
// binding its entry points by ordinal, on the small test plug-ins built beside
// these tests.
#include "platform/os/plugin_library.h"
#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::PluginLibrary;
using platform::PluginRefusal;

const fs::path kPluginDir = MULDREX_TEST_PLUGIN_DIR;
constexpr std::uint32_t kMinimum = 30000; // 3.0.0.0

fs::path plugin(const char* kind)
{
    return kPluginDir / (std::string("test_plugin_") + kind + ".so");
}

// Points the test plug-ins' static initialiser at a marker file in a fresh
// folder, so a test sees whether any code of a library ran.
class PluginLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { ::setenv("MULDREX_TEST_PLUGIN_MARKER", marker().c_str(), 1); }
    void TearDown() override { ::unsetenv("MULDREX_TEST_PLUGIN_MARKER"); }

    fs::path marker() const { return m_temp.path() / "initialised"; }
    bool initialiserRan() const { return fs::exists(marker()); }
    const fs::path& temp() const { return m_temp.path(); }

private:
    testing_support::TempDir m_temp;
};

// Whether the system still holds the library mapped (RTLD_NOLOAD maps nothing).
bool isMapped(const fs::path& file)
{
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

TEST_F(PluginLibraryTest, RefusesWithoutRunningTheLibrary)
{
    struct Row
    {
        const char* name;
        std::function<fs::path(const fs::path& temp)> file;
        std::function<fs::path(const fs::path& temp)> folder;
        std::uint32_t minimum;
        PluginRefusal refusal;
        const char* reasonHolds;
    };
    const auto inPluginDir = [](const fs::path&) { return kPluginDir; };
    const Row rows[] = {
        {"missing file", [](const fs::path&) { return plugin("absent"); }, inPluginDir, kMinimum,
         PluginRefusal::Missing, "No such file"},
        {"relative path", [](const fs::path&) { return fs::path("test_plugin_good.so"); }, inPluginDir,
         kMinimum, PluginRefusal::RelativePath, "not a full path"},
        {"relative program folder", [](const fs::path&) { return plugin("good"); },
         [](const fs::path&) { return fs::path("test_plugins"); }, kMinimum, PluginRefusal::RelativePath,
         "not a full path"},
        {"outside the program folder", [](const fs::path&) { return plugin("good"); },
         [](const fs::path& temp) { return temp; }, kMinimum, PluginRefusal::OutsideProgramFolder,
         "not in the program folder"},
        {"in a folder below the program folder", [](const fs::path&) { return plugin("good"); },
         [](const fs::path&) { return kPluginDir.parent_path(); }, kMinimum,
         PluginRefusal::OutsideProgramFolder, "not in the program folder"},
        {"out of the folder by ..",
         [](const fs::path&) { return kPluginDir / ".." / kPluginDir.filename() / "test_plugin_good.so"; },
         [](const fs::path&) { return kPluginDir / "sub"; }, kMinimum, PluginRefusal::OutsideProgramFolder,
         "not in the program folder"},
        {"link out of the program folder",
         [](const fs::path& temp) {
             fs::create_symlink(plugin("good"), temp / "linked.so");
             return temp / "linked.so";
         },
         [](const fs::path& temp) { return temp; }, kMinimum, PluginRefusal::OutsideProgramFolder,
         "not in the program folder"},
        {"no version block", [](const fs::path&) { return plugin("noversion"); }, inPluginDir, kMinimum,
         PluginRefusal::NoVersionBlock, "no readable version block"},
        {"version 2.9.9.9", [](const fs::path&) { return plugin("low"); }, inPluginDir, kMinimum,
         PluginRefusal::VersionTooLow, "has version 2.9.9.9, version 3.0.0.0 or higher"},
        {"one below the minimum", [](const fs::path&) { return plugin("good"); }, inPluginDir, 31001,
         PluginRefusal::VersionTooLow, "has version 3.1.0.0, version 3.1.0.1 or higher"},
        {"no ordinal table", [](const fs::path&) { return plugin("notable"); }, inPluginDir, kMinimum,
         PluginRefusal::NoOrdinalTable, "exports no muldrex_ordinals table"},
        {"damaged structure with an intact version block",
         [](const fs::path& temp) {
             // A copy of the good plug-in whose file header names another machine.
             const fs::path copy = temp / "damaged.so";
             fs::copy_file(plugin("good"), copy);
             std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(18); // e_machine
             file.put(static_cast<char>(EM_386)).put(0);
             return copy;
         },
         [](const fs::path& temp) { return temp; }, kMinimum, PluginRefusal::Damaged,
         "damaged.so is damaged: machine 3 is not this machine"},
        {"not a library", [](const fs::path& temp) { return temp / "not_a_library.so"; },
         [](const fs::path& temp) { return temp; }, kMinimum, PluginRefusal::NoVersionBlock,
         "no readable version block"},
    };
    std::ofstream(temp() / "not_a_library.so") << "plain text";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(marker());
        const fs::path file = row.file(temp());
        PluginLibrary library;
        EXPECT_FALSE(library.load(file, row.folder(temp()), row.minimum));
        EXPECT_EQ(library.refusal(), row.refusal);
        EXPECT_NE(library.reason().find(row.reasonHolds), std::string::npos) << library.reason();
        EXPECT_FALSE(library.isLoaded());
        EXPECT_EQ(library.entryPoint(1), nullptr);
        EXPECT_FALSE(initialiserRan());
        if (file.is_absolute()) {
            EXPECT_FALSE(isMapped(file));
        }
    }
}

TEST_F(PluginLibraryTest, KeepsTheVersionThatWasTooLow)
{
    PluginLibrary library;
    ASSERT_FALSE(library.load(plugin("low"), kPluginDir, kMinimum));
    ASSERT_TRUE(library.version().has_value());
    EXPECT_EQ(library.version()->number(), 29099u); // 2 * 10000 + 9 * 1000 + 9 * 10 + 9
}

TEST_F(PluginLibraryTest, BindsEntryPointsByOrdinal)
{
    PluginLibrary library;
    ASSERT_TRUE(library.load(plugin("good"), kPluginDir, kMinimum)) << library.reason();
    EXPECT_EQ(library.refusal(), PluginRefusal::None);
    EXPECT_TRUE(library.reason().empty());
    EXPECT_TRUE(library.isLoaded());
    EXPECT_TRUE(initialiserRan()); // the marker works: refused libraries above truly never ran
    ASSERT_TRUE(library.version().has_value());
    EXPECT_EQ(library.version()->number(), 31000u);

    struct Row
    {
        const char* name;
        std::uint32_t ordinal;
        bool present;
    };
    const Row rows[] = {
        {"ordinal 0", 0, false}, {"ordinal 1", 1, true},  {"ordinal 2", 2, false},
        {"ordinal 3", 3, true},  {"ordinal 4", 4, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(library.entryPoint(row.ordinal) != nullptr, row.present);
    }

    using Add = int (*)(int, int);
    using Twice = int (*)(int);
    const auto add = reinterpret_cast<Add>(library.entryPoint(1));
    const auto twice = reinterpret_cast<Twice>(library.entryPoint(3));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(twice(21), 42);
}

TEST_F(PluginLibraryTest, AcceptsTheMinimumVersionItself)
{
    PluginLibrary library;
    EXPECT_TRUE(library.load(plugin("good"), kPluginDir, 31000)) << library.reason();
}

TEST_F(PluginLibraryTest, UnloadsOnDestructionAndOnTheNextLoad)
{
    {
        PluginLibrary library;
        ASSERT_TRUE(library.load(plugin("good"), kPluginDir, kMinimum)) << library.reason();
        EXPECT_TRUE(isMapped(plugin("good")));
    }
    EXPECT_FALSE(isMapped(plugin("good")));

    PluginLibrary library;
    ASSERT_TRUE(library.load(plugin("good"), kPluginDir, kMinimum));
    EXPECT_FALSE(library.load(plugin("low"), kPluginDir, kMinimum));
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.entryPoint(1), nullptr);
    EXPECT_FALSE(isMapped(plugin("good")));
}

} // namespace
