// SPDX-License-Identifier: GPL-3.0-or-later
// The built library, loaded by full path as the program loads a plug-in.
#include "platform/os/plugin_library.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "plugins/common/FeldText.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ReportBibliothek_test {

using testing_support::messages;

namespace {

// Loads the built report plug-in by its full path, the way the program loads a plug-in, checks
// that it reports version number 30000, and fetches its four entry points by ordinal. The init
// call gets a field text holding the current resource library handle and 17. After that, an
// unknown function number answers 0 with its Polish error text, a value set under 156 reads back
// unchanged, and data under 100 is accepted. No message is recorded anywhere along the way.
TEST(ReportBibliothek, LoadsByItsPathAndAnswersByItsFourOrdinals)
{
    const testing_support::ShippedTexts texts;
    const std::filesystem::path ordner(MULDREX_REPORT_BIN_DIR);
    platform::PluginLibrary bibliothek;
    // reason() is streamed only when the load fails, so the loader's own explanation appears in
    // the test output.
    ASSERT_TRUE(bibliothek.load(ordner / "muldrexreport.so", ordner, kPluginMindestVersion))
        << bibliothek.reason();
    ASSERT_TRUE(bibliothek.version().has_value());
    EXPECT_EQ(bibliothek.version()->number(), 30000u);

    // Each ordinal is cast to its own function type; the asserts that follow stop the test before
    // a null pointer could be called.
    const auto funktion = reinterpret_cast<ReportFunktion>(bibliothek.entryPoint(1));
    const auto lesen = reinterpret_cast<ReportWertLesen>(bibliothek.entryPoint(2));
    const auto setzen = reinterpret_cast<ReportWertSetzen>(bibliothek.entryPoint(3));
    const auto daten = reinterpret_cast<ReportDatenSetzen>(bibliothek.entryPoint(4));
    ASSERT_NE(funktion, nullptr);
    ASSERT_NE(lesen, nullptr);
    ASSERT_NE(setzen, nullptr);
    ASSERT_NE(daten, nullptr);

    CKVXString init;
    feldtext::AnhaengenULong(init, platform::currentResourceLibraryHandle());
    feldtext::AnhaengenULong(init, 17);
    const CKVXVariant ein(init);
    CKVXVariant aus{CKVXString()};
    // Init answers 1 and leaves the output as an empty text.
    EXPECT_EQ(funktion(kReportInitCode, &ein, &aus), 1);
    EXPECT_EQ(aus.GetStringVal().m_str, u"");
    const CKVXVariant leer{CKVXString()};
    // 152 is no function the module knows: the answer is 0 and the output carries the error text
    // instead.
    EXPECT_EQ(funktion(152, &leer, &aus), 0);
    EXPECT_EQ(aus.GetStringVal().m_str, u"Funkcja nr 152 jest nieznana w module raportów!");

    const CKVXVariant name(CKVXString(u"Dom Nowaków"));
    EXPECT_EQ(setzen(static_cast<TOrbentaDatenID>(156), &name), 1);
    CKVXVariant gelesen;
    EXPECT_EQ(lesen(static_cast<TOrbentaDatenID>(156), &gelesen), 1);
    EXPECT_EQ(gelesen.GetStringVal().m_str, u"Dom Nowaków");
    const CKVXVariant wert(2.5f);
    EXPECT_EQ(daten(static_cast<TOrbentaDatenID>(100), &wert), 1);
    // messages() records every message the plug-in would have shown; an empty list means none of
    // these calls raised one.
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace ReportBibliothek_test
