// SPDX-License-Identifier: GPL-3.0-or-later
// What a PV plant does beyond its function codes: one value set and saved,
// the collector operations of a module without collector yields, the plant
// names of the master data.
#include "plugins/pv/DatenProvider4.h"
#include "plugins/pv/PvAnlage.h"

#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <functional>

namespace PvAnlage_test {

using testing_support::messages;

namespace {

// This holds one plant section and a [PvAnlagen] list naming two plants. Only "Dach" has values,
// with tilt 30.
const std::u16string kDaten = u"[Dach]\nPVLeistung=5\nPVNeigung=30\n"
                              u"[PvAnlagen]\nPv1=Dach\nPv2=Garage\n";

class PvAnlageTest : public ::testing::Test
{
protected:
    // Removing the singleton means each test gets a fresh provider on its first get().
    void TearDown() override { CKVXdatenProvider4::remove(); }

    testing_support::DataFiles dateien{kDaten, u"[BiboInfo]\nVersion=3.00\n"};
};

TEST_F(PvAnlageTest, SetStoresOneValueThroughTheDataProvider)
{
    CPvAnlage anlage;
    // The plant is filled through the data provider, which gives it a name and the cached values.
    CKVXdatenProvider::get().fill(anlage, CKVXString(u"Dach"));
    // Persist 1 asks for the file to be written as well, which the next line checks on disk.
    anlage.set(idPVNeigung, CKVXVariant(45u), 1);
    EXPECT_EQ(dateien.readFromDisk(u"Dach", u"PVNeigung"), u"45") << "written at once";
    EXPECT_EQ(CKVXdatenProvider::get().getWerte(CKVXString(u"Dach")).get(idPVNeigung).GetUIntVal(), 45u)
        << "the cached value is the plant's";
    EXPECT_EQ(anlage.GetKollektorErtrag(40, 3), 0.0f) << "a PV module has no collector yields";
    EXPECT_EQ(anlage.GetKollektorErtrag2(40, 3), 0.0f);
    anlage.ReloadKollektorErtraege();
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(PvAnlageTest, APlantWithoutValuesRaises3101WithTheOperationsName)
{
    // This plant was never filled, so it has neither a name nor values.
    CPvAnlage leer;
    const struct
    {
        const char16_t* kontext;
        std::function<void()> aufruf;
    } faelle[] = {
        {u"CPvAnlage::set", [&] { leer.set(idPVNeigung, CKVXVariant(45u), 1); }},
        {u"CPvAnlage::GetKollektorErtrag", [&] { leer.GetKollektorErtrag(40, 3); }},
        {u"CPvAnlage::ReloadKollektorErtraege", [&] { leer.ReloadKollektorErtraege(); }},
        {u"CPvAnlage::GetKollektorErtrag2", [&] { leer.GetKollektorErtrag2(40, 3); }},
    };
    for (const auto& fall : faelle) {
        // Each case starts from an empty message log, and the single box it expects is answered
        // with 1.
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(fall.aufruf(), platform::UserException);
        // Exactly one box per call is expected, and its text must contain the operation's own
        // name.
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_NE(messages().records()[0].text.find(fall.kontext), std::u16string::npos)
            << platform::toUtf8(messages().records()[0].text);
    }
    messages().reset();
    // The failed set must not reach the file, where the tilt is still the original 30.
    EXPECT_EQ(dateien.readFromDisk(u"Dach", u"PVNeigung"), u"30") << "nothing written";
}

TEST_F(PvAnlageTest, ThePlantNamesOfTheMasterData)
{
    CKVXString namen;
    // Selector 0 takes the user database alone. The names come from the [PvAnlagen] list, each
    // followed by the field separator.
    CKVXdatenProvider4::get().GetPvAnlagen(0, namen);
    EXPECT_EQ(namen.m_str, u"Dach§#§Garage§#§");
}

} // namespace
} // namespace PvAnlage_test
