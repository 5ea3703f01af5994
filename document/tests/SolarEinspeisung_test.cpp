// SPDX-License-Identifier: GPL-3.0-or-later
// The trial copy of the solar feed-in: the gains a trial sets are read back
// for its plant only, everything else comes from the plug-ins underneath; the
// copy of a gains record keeps months without a record empty.
#include "document/SolarEinspeisung.h"

#include "model/testing/ModellFakes.h"
#include "platform/os/testing/scripted_messages.h"

#include <gtest/gtest.h>

namespace SolarEinspeisung_test {

namespace {

TEST(SolareGewinneKopieTest, CopiesEveryMonthAndClearsMonthsWithoutRecord)
{
    CSolareGewinne von(1);
    von.SetGewinn(0, 45.0f, 12.5f, 1);
    von.SetGewinn(6, 30.0f, -1.0f, 1);
    CSolareGewinne nach(1);
    nach.SetGewinn(3, 20.0f, 7.0f, 1);
    KopiereSolareGewinne(von, nach);
    EXPECT_TRUE(nach.IstTempEingetragen(0));
    EXPECT_FLOAT_EQ(nach.GetGewinnTemp(0), 45.0f);
    EXPECT_FLOAT_EQ(nach.GetGewinnWert(0), 12.5f);
    EXPECT_TRUE(nach.IstTempEingetragen(6)) << "a negative gain keeps its record";
    EXPECT_FLOAT_EQ(nach.GetGewinnWert(6), -1.0f);
    EXPECT_FALSE(nach.IstTempEingetragen(3)) << "a month the source has no record of";
}

TEST(SolarVersuchsDiensteTest, TheTrialsGainsAreReadForItsPlantOnly)
{
    testing_support::FakePlugins basis;
    basis.gewinneNachArt[1][0] = {40.0f, 5.0f};
    basis.gewinneNachArt[3][0] = {10.0f, 2.0f};
    CSolarVersuchsDienste dienste(basis, CKVXString(u"Anlage S"));

    CSolareGewinne versuch(1);
    versuch.SetGewinn(0, 55.0f, 9.0f, 1);
    dienste.SetGewinne(3, versuch);

    struct Fall
    {
        const char* name;
        const char16_t* anlage;
        int art;
        float tempC;
    };
    const Fall faelle[] = {
        {"the trial's kind of its plant", u"Anlage S", 3, 55.0f},
        {"the same plant in other case", u"ANLAGE s", 3, 55.0f},
        {"a kind the trial did not set", u"Anlage S", 1, 40.0f},
        {"another plant", u"Anlage T", 3, 10.0f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CSolareGewinne gelesen(1);
        dienste.GetSolareGewinne(CKVXString(fall.anlage), fall.art, gelesen);
        EXPECT_FLOAT_EQ(gelesen.GetGewinnTemp(0), fall.tempC);
    }

    // A later trial value replaces the earlier one; the source is untouched.
    versuch.SetGewinn(0, 60.0f, 1.0f, 1);
    dienste.SetGewinne(3, versuch);
    CSolareGewinne gelesen(1);
    dienste.GetSolareGewinne(CKVXString(u"Anlage S"), 3, gelesen);
    EXPECT_FLOAT_EQ(gelesen.GetGewinnTemp(0), 60.0f);
    EXPECT_FLOAT_EQ(basis.gewinneNachArt[3][0].first, 10.0f);
    testing_support::messages().answerAllWithDefault();
    EXPECT_ANY_THROW(dienste.SetGewinne(4, versuch)) << "a kind the plug-in does not have";
    ASSERT_EQ(testing_support::messages().records().size(), 1u);
    EXPECT_EQ(testing_support::messages().records()[0].textId, 3162u);
}

} // namespace

} // namespace SolarEinspeisung_test
