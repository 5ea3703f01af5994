// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/pv/PvBerechnung.h"

#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

namespace PvBerechnung_test {

using testing_support::messages;

namespace {

// Factors worked by hand from the table (tolerance 0.0005: three decimals).
TEST(PvBerechnung, OrientationFactorBetweenTheNodesOfTheTable)
{
    const testing_support::ShippedTexts texts;
    struct Row
    {
        const char* name;
        int neigung;
        int azimut;
        float erwartet;
    };
    const Row rows[] = {
        {"south roof at 30 degrees, a node", 30, 0, 1.0f},
        {"between two nodes of 1.00", 30, -30, 1.0f},
        // rows 0 and 15 at azimuth 0: 0.90 + 7/15 * 0.05
        {"tilt 7", 7, 0, 0.923f},
        // 30 and 45 at 0 and 20: 1.00/0.99 and 0.97/0.96; 2/3 and 1/2 of the way
        {"tilt 40, azimuth 10", 40, 10, 0.975f},
        {"tilt 35, azimuth -45", 35, -45, 0.977f},
        {"tilt 45, azimuth 25", 45, 25, 0.953f},
        {"tilt 60, azimuth -70", 60, -70, 0.825f},
        {"azimuth 90 counts as 80", 90, 90, 0.57f},
        {"azimuth -90 counts as -80", 20, -90, 0.89f},
        // east roof: rows 30 and 45 of column -80, 0.87 and 0.83, 1/3 of the way
        {"east roof at 35 degrees", 35, -90, 0.8567f},
        {"flat field varies with azimuth", 0, 50, 0.85f},
        {"tilt 95", 95, 0, -1.0f},
        {"tilt -1", -1, 0, -1.0f},
        {"azimuth 91", 30, 91, -1.0f},
        {"azimuth -91", 30, -91, -1.0f},
    };
    const CPvBerechnung rechner;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(rechner.KorrFaktorNA(row.neigung, row.azimut), row.erwartet, 0.0005f);
    }
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace PvBerechnung_test
