// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped library as the plug-ins read it: every solar collector with its
// yield rows, a solar plant over each collector, and the standard PV plant.
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/ISolar.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <memory>

namespace BibliothekPlugins_test {

using testing_support::messages;

namespace {

// Opens the library file that ships in the program folder as the data files and initialises the
// solar and PV plug-ins over it. The tests then read the library only through the plug-ins' static
// interfaces.
class BibliothekPlugins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::u16string bibliothek =
            testing_support::textOnDisk(platform::programFolder() / "muldrexpol.bib");
        // A library file that is absent reads back as this marker text, so a build that did not
        // write the library fails here with a clear reason.
        ASSERT_NE(bibliothek, u"<missing>") << "the build writes the library into the program folder";
        // The first argument is empty, so no sections are added beside the shipped library.
        m_dateien = std::make_unique<testing_support::DataFiles>(u"", bibliothek);
        ISolar::Init(platform::programFolder());
        IPv::Init(platform::programFolder());
        // These are assertions rather than expectations, so a test never runs against plug-ins
        // that did not load.
        ASSERT_TRUE(ISolar::IstVerfuegbar());
        ASSERT_TRUE(IPv::IstVerfuegbar());
    }
    void TearDown() override
    {
        // Both plug-ins are pointed away from the program folder before the data files are
        // released, the reverse of the order in SetUp.
        const auto leer = platform::programFolder() / "keine-plugins";
        ISolar::Init(leer);
        IPv::Init(leer);
        m_dateien.reset();
    }

    std::unique_ptr<testing_support::DataFiles> m_dateien;
};

TEST_F(BibliothekPlugins, EveryCollectorLoadsWithAscendingRowsAndItsYieldsFallWithTheTemperature)
{
    CKVXStringArray kollektoren;
    ISolar::GetKollektoren(kollektoren, 1);
    ASSERT_GE(kollektoren.items().size(), 2u);
    bool testkollektor = false;
    for (const std::u16string& name : kollektoren.items()) {
        SCOPED_TRACE(platform::toUtf8(name));
        // The flag is OR-ed across the loop, so the check after the loop holds if the test
        // collector appears anywhere in the list.
        testkollektor |= name == u"Kolektor testowy_(bib)";
        ISolar::InitKollektor(CKVXString(name));
        std::vector<TKollektorErtrag> zeilen;
        ISolar::GetKollektorErtraege(CKVXString(name), zeilen);
        ASSERT_GE(zeilen.size(), 2u);
        // Each row is compared with the one before it: ids must strictly rise, while the yield of
        // any month may stay level but never rise.
        for (std::size_t z = 1; z < zeilen.size(); ++z) {
            EXPECT_GT(zeilen[z].id, zeilen[z - 1].id) << "rows ascend by temperature";
            for (std::size_t m = 0; m < 12; ++m)
                EXPECT_LE(zeilen[z].ertraege[m], zeilen[z - 1].ertraege[m]) << "month " << m;
        }
    }
    EXPECT_TRUE(testkollektor) << "the test collector that stands in for a plant without one";
    // Any message the plug-ins show while loading fails the test.
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(BibliothekPlugins, TheStandardPvPlantIsTheLibrarysAndLoads)
{
    EXPECT_EQ(IPv::GetBiboAnlagenName().m_str, u"Monokrystaliczny_(bib)");
    IPv::InitPvAnlage(IPv::GetBiboAnlagenName());
    EXPECT_GT(IPv::get(IPv::GetBiboAnlagenName(), idPVLeistung, 0).GetFloatVal(), 0.0f);
    CKVXStringArray module;
    IPv::GetKollektorenPv(module, 1);
    EXPECT_GE(module.items().size(), 1u);
    EXPECT_TRUE(messages().records().empty());
}

} // namespace
} // namespace BibliothekPlugins_test
