// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/paths.h"
#include "platform/os/plugin_library.h"
#include "solar_testing.h"

namespace SolarExporte_test {

namespace {

using namespace solar_test;

using SolarExporteTest = SolarTest;

// The built library as the host loads it: by its full path in the program
// folder, its version checked, its entry points bound by ordinal.
TEST_F(SolarExporteTest, TheHostBindsTheEntryPointsByOrdinal)
{
    platform::PluginLibrary bibliothek;
    const auto ordner = platform::programFolder();
    ASSERT_TRUE(bibliothek.load(ordner / "muldrexsolar.so", ordner, kPluginMindestVersion))
        << bibliothek.reason();
    ASSERT_TRUE(bibliothek.version().has_value());
    EXPECT_GE(bibliothek.version()->file, kPluginMindestVersion);

    const auto funktion = reinterpret_cast<PluginFunktion>(bibliothek.entryPoint(1));
    const auto lesen = reinterpret_cast<PluginWertLesen>(bibliothek.entryPoint(2));
    const auto setzen = reinterpret_cast<PluginWertSetzen>(bibliothek.entryPoint(3));
    ASSERT_NE(funktion, nullptr);
    ASSERT_NE(lesen, nullptr);
    ASSERT_NE(setzen, nullptr);
    EXPECT_EQ(bibliothek.entryPoint(4), nullptr);

    CKVXString handle;
    AddParamULong(platform::currentResourceLibraryHandle(), handle);
    const platform::AutomationVariant init = platform::AutomationVariant::ofText(handle.m_str);
    platform::AutomationVariant out = platform::AutomationVariant::ofText(u"");
    ASSERT_EQ(funktion(11, &init, &out), 1);
    const platform::AutomationVariant leer = platform::AutomationVariant::ofText(u"");
    ASSERT_EQ(funktion(36, &leer, &out), 1);
    EXPECT_EQ(out.text.substr(0, 10), u"50§#§65§#§");

    // A plant filled through the library's own application object, read by the getter.
    const platform::AutomationVariant anlage = platform::AutomationVariant::ofText(felder({u"Anlage1"}));
    ASSERT_EQ(funktion(14, &anlage, &out), 1);
    CKVXVariant wert;
    ASSERT_EQ(lesen(&anlage, idSolKollBez, &wert), 1);
    EXPECT_EQ(wert.GetStringVal().m_str, u"Kollektor A");
    const CKVXVariant flaeche(12.5f);
    ASSERT_EQ(setzen(&anlage, idKFlaeche, &flaeche, 1), 1);
    EXPECT_EQ(files().readFromDisk(u"Anlage1", u"KFlaeche").substr(0, 4), u"12.5");
}

} // namespace

} // namespace SolarExporte_test
