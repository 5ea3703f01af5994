// SPDX-License-Identifier: GPL-3.0-or-later
// The built library, loaded from the program folder as the program loads it.
#include "platform/os/plugin_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ErdluftBibliothek_test {

using platform::AutomationVariant;
using testing_support::messages;

namespace {

TEST(ErdluftBibliothek, LoadsFromTheProgramFolderAndAnswersByOrdinal1)
{
    const testing_support::ShippedTexts texts;
    const std::filesystem::path ordner(MULDREX_BIN_DIR);
    platform::PluginLibrary bibliothek;
    // The plug-in is loaded from the build's binary folder, just as the program would load it, and
    // must meet the minimum plug-in version. If loading fails, the library's reason is printed
    // with the failure.
    ASSERT_TRUE(bibliothek.load(ordner / "muldrexerdluft.so", ordner, kPluginMindestVersion))
        << bibliothek.reason();
    ASSERT_TRUE(bibliothek.version().has_value());
    EXPECT_EQ(bibliothek.version()->number(), 30000u);
    // Ordinals 2 and 3 stay unbound in this library, so only the function dispatcher at ordinal 1
    // is called below.
    EXPECT_EQ(bibliothek.entryPoint(2), nullptr) << "no value getter";
    EXPECT_EQ(bibliothek.entryPoint(3), nullptr) << "no value setter";

    const auto funktion = reinterpret_cast<PluginFunktion>(bibliothek.entryPoint(1));
    ASSERT_NE(funktion, nullptr);
    const AutomationVariant menge = AutomationVariant::ofText(u"1000§#§");
    AutomationVariant aus = AutomationVariant::ofText(u"");
    // Code 3 answers at once and returns 1, without any code having run before it.
    EXPECT_EQ(funktion(3, &menge, &aus), 1) << "no initialisation needed";
    EXPECT_EQ(aus.text, u"20§#§");
    // An unknown code returns 0 and puts the module's unknown-function text into the same answer
    // variant.
    EXPECT_EQ(funktion(8, &menge, &aus), 0);
    EXPECT_EQ(aus.text, u"Funkcja nr 8 jest nieznana w module gruntowego wymiennika ciepła!");
    // Neither call may open a message box.
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace ErdluftBibliothek_test
