// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WawaDaten.h"

#include <gtest/gtest.h>

namespace haus_test {
namespace WawaDaten_test {

TEST(WawaDatenRecord, StartsEmptyWithUnsetStorageType)
{
    // A fresh record starts with storage type -1 as unset, factor 1 and no litres per day.
    CWawaDaten d;
    EXPECT_EQ(d.SpeicherTyp, -1);
    EXPECT_EQ(d.Faktor, 1.0f);
    EXPECT_EQ(d.LiterProTag, 0);
    d.ElEnergie = 1.0f;
    d.RestEnergie = 2.0f;
    d.QuellEnergie = 3.0f;
    d.Laufzeit = 4.0f;
    d.WWEnergieGesamt = 5.0f;
    d.KaltWTemp = 10;
    // Clearing zeroes the five result fields but leaves inputs such as the cold-water temperature
    // as they were.
    d.ClearErgebnisse();
    EXPECT_EQ(d.ElEnergie + d.RestEnergie + d.QuellEnergie + d.Laufzeit + d.WWEnergieGesamt, 0.0f);
    EXPECT_EQ(d.KaltWTemp, 10u) << "inputs stay";
}

} // namespace WawaDaten_test
} // namespace haus_test
