// SPDX-License-Identifier: GPL-3.0-or-later
// The built library, loaded from the program folder as the program loads it:
// its version block, its ordinals and one call through each of them.
#include "platform/os/plugin_library.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace PvBibliothek_test {

using platform::AutomationVariant;
using testing_support::messages;

namespace {

// The library is loaded from the build's output folder (MULDREX_BIN_DIR), with that folder and
// kPluginMindestVersion as further arguments; on failure reason() is printed by the assertion.
TEST(PvBibliothek, LoadsFromTheProgramFolderAndAnswersByOrdinal)
{
    const testing_support::ShippedTexts texts;
    const std::filesystem::path ordner(MULDREX_BIN_DIR);
    platform::PluginLibrary bibliothek;
    ASSERT_TRUE(bibliothek.load(ordner / "muldrexpv.so", ordner, kPluginMindestVersion))
        << bibliothek.reason();
    ASSERT_TRUE(bibliothek.version().has_value());
    EXPECT_EQ(bibliothek.version()->number(), 30000u);

    // Ordinals 1 to 3 are cast to the dispatcher, getter and setter function types; ordinal 4 must
    // give no entry point at all.
    const auto funktion = reinterpret_cast<PluginFunktion>(bibliothek.entryPoint(1));
    const auto lesen = reinterpret_cast<PluginWertLesen>(bibliothek.entryPoint(2));
    const auto setzen = reinterpret_cast<PluginWertSetzen>(bibliothek.entryPoint(3));
    ASSERT_NE(funktion, nullptr);
    ASSERT_NE(lesen, nullptr);
    ASSERT_NE(setzen, nullptr);
    EXPECT_EQ(bibliothek.entryPoint(4), nullptr);

    // Fields are separated by "§#§", with a trailing separator; 30 and 0 are the pair for which
    // the table test expects a factor of 1.0, matching the answer "1.000" checked below.
    const AutomationVariant faktor = AutomationVariant::ofText(u"Dach§#§30§#§0§#§");
    AutomationVariant aus = AutomationVariant::ofText(u"");
    // Before the init code has run, the same call returns 0 and writes the not-initialised message
    // into aus.
    EXPECT_EQ(funktion(1409, &faktor, &aus), 0);
    EXPECT_EQ(aus.text, u"Moduł fotowoltaiki nie został zainicjowany!");

    CKVXString handleText;
    // The init input is the resource library handle written as an unsigned decimal with a trailing
    // separator; after it, code 1409 answers 1.
    handleText.Format(u"%lu§#§", static_cast<unsigned long>(platform::currentResourceLibraryHandle()));
    const AutomationVariant handle = AutomationVariant::ofText(handleText.m_str);
    EXPECT_EQ(funktion(kPvInitCode, &handle, &aus), 1);
    EXPECT_EQ(funktion(1409, &faktor, &aus), 1);
    EXPECT_EQ(aus.text, u"1.000§#§");

    const AutomationVariant name = AutomationVariant::ofText(u"Dach§#§");
    CKVXVariant wert(CKVXString(u"Mono 300"));
    // Reading and writing the collector name through ordinals 2 and 3 each answer 1; the empty
    // message record shows that no box was raised on the way.
    EXPECT_EQ(lesen(&name, idPvKollBez, &wert), 1);
    EXPECT_EQ(setzen(&name, idPvKollBez, &wert, 1), 1);
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace PvBibliothek_test
