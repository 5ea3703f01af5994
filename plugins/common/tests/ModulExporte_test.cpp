// SPDX-License-Identifier: GPL-3.0-or-later
// The exported frame of each built plug-in: its entry points under the C names
// the program's design gives them, each the same function as the ordinal the
// program binds it by, and no ordinal beyond them.
#include "platform/os/plugin_library.h"
#include "plugins/common/PluginSchnittstelle.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace ModulExporte_test {

namespace {

struct PluginExporte
{
    const char* datei;
    std::vector<const char*> namen; // by ordinal, from 1
};

TEST(ModulExporte, EachPluginExportsItsNamedEntryPointsAsItsOrdinals)
{
    const PluginExporte plugins[] = {
        {"muldrexsolar.so", {"DoSolarFunktion", "GetSolarenWert", "SetSolarenWert"}},
        {"muldrexpv.so", {"DoPvFunktion", "GetPvolWert", "SetPvolWert"}},
        {"muldrexerdluft.so", {"DoErdluftFunktion"}},
    };
    const std::filesystem::path ordner(MULDREX_BIN_DIR);
    for (const PluginExporte& plugin : plugins) {
        SCOPED_TRACE(plugin.datei);
        platform::PluginLibrary bibliothek;
        ASSERT_TRUE(bibliothek.load(ordner / plugin.datei, ordner, kPluginMindestVersion))
            << bibliothek.reason();
        // The library that the loader already holds; no second copy is mapped.
        void* handle = dlopen((ordner / plugin.datei).c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr) << dlerror();
        for (std::uint32_t ordinal = 1; ordinal <= plugin.namen.size(); ++ordinal) {
            const char* name = plugin.namen[ordinal - 1];
            SCOPED_TRACE(name);
            void* benannt = dlsym(handle, name);
            ASSERT_NE(benannt, nullptr) << "not exported under its C name";
            EXPECT_EQ(reinterpret_cast<void*>(bibliothek.entryPoint(ordinal)), benannt);
        }
        EXPECT_EQ(bibliothek.entryPoint(static_cast<std::uint32_t>(plugin.namen.size() + 1)), nullptr);
        dlclose(handle);
    }
}

} // namespace

} // namespace ModulExporte_test
