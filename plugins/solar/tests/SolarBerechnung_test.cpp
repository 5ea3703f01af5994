// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/solar/SolarBerechnung.h"

#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace SolarBerechnung_test {

using testing_support::messages;

namespace {

// `texts` is declared before `rechner`, so it is constructed first and destroyed last. Each test
// gets a fresh calculator.
class SolarBerechnungTest : public ::testing::Test
{
protected:
    testing_support::ShippedTexts texts;
    CSolarBerechnung rechner;
};

// Values of the orientation tables and between their nodes, worked by hand
// (tolerance 0.0005: the tables have three decimals).
TEST_F(SolarBerechnungTest, OrientationFactorReadsAndInterpolatesTheTables)
{
    // Azimuth 0 is south, -90 east and 90 west. `ersteTabelle` chooses between the two orientation
    // tables.
    struct Row
    {
        const char* name;
        int neigung;
        int azimut;
        bool ersteTabelle;
        float erwartet;
    };
    // A tilt outside 0 to 90 or an azimuth outside -90 to 90 returns -1 without a box. Azimuths
    // -90 and -85 both read the -80 column.
    const Row rows[] = {
        {"south at 45 degrees, first table", 45, 0, true, 1.0f},
        {"south at 45 degrees, second table", 45, 0, false, 1.0f},
        {"south at 60 degrees, second table", 60, 0, false, 1.02f},
        {"flat, first table, east", 0, -90, true, 0.81f},
        {"flat, first table, west", 0, 90, true, 0.81f},
        {"flat, second table, 35 degrees", 0, 35, false, 0.66f},
        {"azimuth -90 counts as -80", 90, -90, true, 0.542f},
        {"azimuth -85 counts as -80", 90, -85, true, 0.542f},
        // 0.81 + 7/15 * (0.911 - 0.81)
        {"tilt 7 between rows 0 and 15", 7, 0, true, 0.8571f},
        // halfway between 0.976 and 0.972
        {"azimuth 10, first table", 30, 10, true, 0.974f},
        {"azimuth 10, second table", 30, 10, false, 0.925f},
        // rows 30 and 45, columns -60 and -40: column -60 is 0.881 in both
        // rows, column -40 goes from 0.927 to 0.94, 2/3 of it at tilt 40:
        // 0.93567; azimuth -50 lies halfway: (0.881 + 0.93567) / 2
        {"between four nodes", 40, -50, true, 0.9083f},
        {"tilt 91", 91, 0, true, -1.0f},
        {"tilt -1", -1, 0, false, -1.0f},
        {"azimuth -91", 30, -91, true, -1.0f},
        {"azimuth 91", 30, 91, false, -1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The tolerance is half the tables' last decimal.
        EXPECT_NEAR(rechner.KorrFaktorNA(row.neigung, row.azimut, row.ersteTabelle), row.erwartet, 0.0005f);
    }
    // Out-of-range orientation is answered quietly with -1, so no case here shows a box.
    EXPECT_TRUE(messages().records().empty());
}

// `a`, `b` and `c` are the formulas' three arguments. The tables are indexed by the quotients x =
// a / c and y = b / c, and KorrFaktorTNH by a / b.
TEST_F(SolarBerechnungTest, CorrectionFormulasAgainstHandWorkedValues)
{
    struct Row
    {
        const char* name;
        std::function<float(CSolarBerechnung&)> formel;
        float erwartet;
        float toleranz;
    };
    // KorrFaktorAU is -2.73 - 0.6 ln(a / b). So 1/1000 gives -2.73 + 4.1447 = 1.4147, and 2/100
    // gives -2.73 + 2.3472 = -0.3828. For KorrFaktorTNH, the quotient 0.00048 sits on a class
    // bound and takes the class above (1.05), while 0.00047 gives 1.034. KorrFaktorAS(6, 600,
    // 1000) has x = 0.006, three steps of 0.0005 past row 0.0045, hence the factor 3.
    const Row rows[] = {
        // -2.73 - 0.6 ln(0.01)
        {"AU 1/100", [](CSolarBerechnung& r) { return r.KorrFaktorAU(1, 100); }, 0.0331f, 0.0001f},
        {"AU 1/1000", [](CSolarBerechnung& r) { return r.KorrFaktorAU(1, 1000); }, 1.4147f, 0.0001f},
        {"AU 2/100", [](CSolarBerechnung& r) { return r.KorrFaktorAU(2, 100); }, -0.3828f, 0.0001f},
        {"TNH at c 40 is 1, low class", [](CSolarBerechnung& r) { return r.KorrFaktorTNH(1, 10000, 40); },
         1.0f, 1e-6f},
        {"TNH at c 40 is 1, high class", [](CSolarBerechnung& r) { return r.KorrFaktorTNH(1, 10, 40); }, 1.0f,
         1e-6f},
        // rows 70 and 80 of the last class: 0.844 - 1.5 * 0.052
        {"TNH extrapolates above 80", [](CSolarBerechnung& r) { return r.KorrFaktorTNH(8, 1000, 85); },
         0.766f, 0.0005f},
        // rows 20 and 30 of the third class: 1.076 + 0.038
        {"TNH extrapolates below 20", [](CSolarBerechnung& r) { return r.KorrFaktorTNH(1, 1000, 10); },
         1.114f, 0.0005f},
        {"TNH quotient on a bound takes the class above",
         [](CSolarBerechnung& r) { return r.KorrFaktorTNH(0.00048f, 1, 20); }, 1.05f, 1e-6f},
        {"TNH just below a bound", [](CSolarBerechnung& r) { return r.KorrFaktorTNH(0.00047f, 1, 20); },
         1.034f, 1e-6f},
        // halfway between rows 50 and 60 of the fourth class
        {"TNH between rows", [](CSolarBerechnung& r) { return r.KorrFaktorTNH(3, 1000, 55); }, 0.9325f,
         0.0001f},
        {"AS on a grid point", [](CSolarBerechnung& r) { return r.KorrFaktorAS(1, 300, 1000); }, 1.312f,
         0.0001f},
        // (1.182 + 1.312 + 1.016 + 1.124) / 4
        {"AS between four nodes", [](CSolarBerechnung& r) { return r.KorrFaktorAS(1.25f, 250, 1000); },
         1.1585f, 0.0001f},
        // rows 0.0045 and 0.005, columns 0.4 and 0.5: 0.759 and 0.701 at
        // y 0.6, then 0.759 + 3 * (0.701 - 0.759)
        {"AS beyond the grid", [](CSolarBerechnung& r) { return r.KorrFaktorAS(6, 600, 1000); }, 0.585f,
         0.0005f},
        {"share of hot water on a grid point",
         [](CSolarBerechnung& r) { return r.KollAnteilWw(1, 300, 1000); }, 0.589f, 0.0001f},
        // the first cell extrapolated to x 0.00025, y 0.05: rows 0.0005 and
        // 0.001 at y 0.05 give 0.284 and 0.192, then 0.284 - 0.5 * -0.092
        {"share of hot water below the grid",
         [](CSolarBerechnung& r) { return r.KollAnteilWw(0.25f, 50, 1000); }, 0.33f, 0.0005f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row carries its own tolerance: 1e-6 for a value read at a node, 0.0001 for
        // four-decimal hand results, and 0.0005 for extrapolated table values.
        EXPECT_NEAR(row.formel(rechner), row.erwartet, row.toleranz);
    }
    // None of these inputs may raise a box.
    EXPECT_TRUE(messages().records().empty());
}

// Input that would divide by zero, take the logarithm of a quotient that is
// not positive, carry a value that is not finite, or index a table with a
// number beyond int is the formula's error, never a garbage result.
TEST_F(SolarBerechnungTest, InputTheFormulasCannotServeRaisesTheirError)
{
    // The lambdas capture `nan` and `inf` by reference, which holds because the rows are used only
    // inside this test.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        const char* name;
        std::function<float(CSolarBerechnung&)> formel;
        const char16_t* methode;
    };
    // 1e-30 / 1e30 underflows to 0, so the logarithm has no positive argument. 1e30 / 1e-30
    // overflows to infinity. 3e9 and 1e12 exceed int, which the tables are indexed by.
    const Row rows[] = {
        {"AU with b 0", [](CSolarBerechnung& r) { return r.KorrFaktorAU(1, 0); }, u"KorrFaktorAU"},
        {"AU with a 0", [](CSolarBerechnung& r) { return r.KorrFaktorAU(0, 100); }, u"KorrFaktorAU"},
        {"AU with a negative quotient", [](CSolarBerechnung& r) { return r.KorrFaktorAU(-1, 100); },
         u"KorrFaktorAU"},
        {"AU with a quotient below float", [](CSolarBerechnung& r) { return r.KorrFaktorAU(1e-30f, 1e30f); },
         u"KorrFaktorAU"},
        {"AU with a NaN", [&](CSolarBerechnung& r) { return r.KorrFaktorAU(nan, 100); }, u"KorrFaktorAU"},
        {"AU with an infinite b", [&](CSolarBerechnung& r) { return r.KorrFaktorAU(1, inf); },
         u"KorrFaktorAU"},
        {"TNH with b 0", [](CSolarBerechnung& r) { return r.KorrFaktorTNH(1, 0, 40); }, u"KorrFaktorTNH"},
        {"TNH with c NaN", [&](CSolarBerechnung& r) { return r.KorrFaktorTNH(1, 100, nan); },
         u"KorrFaktorTNH"},
        {"TNH with c beyond int", [](CSolarBerechnung& r) { return r.KorrFaktorTNH(1, 100, 3e9f); },
         u"KorrFaktorTNH"},
        {"TNH with c below int", [](CSolarBerechnung& r) { return r.KorrFaktorTNH(1, 100, -3e9f); },
         u"KorrFaktorTNH"},
        {"AS with c 0", [](CSolarBerechnung& r) { return r.KorrFaktorAS(1, 300, 0); }, u"KorrFaktorAS"},
        {"AS with an infinite a", [&](CSolarBerechnung& r) { return r.KorrFaktorAS(inf, 300, 1000); },
         u"KorrFaktorAS"},
        {"AS with a quotient beyond int", [](CSolarBerechnung& r) { return r.KorrFaktorAS(1e10f, 300, 1); },
         u"KorrFaktorAS"},
        {"AS with a quotient beyond float",
         [](CSolarBerechnung& r) { return r.KorrFaktorAS(1, 1e30f, 1e-30f); }, u"KorrFaktorAS"},
        {"share of hot water with c 0", [](CSolarBerechnung& r) { return r.KollAnteilWw(1, 300, 0); },
         u"KollAnteilWw"},
        {"share of hot water with a NaN", [&](CSolarBerechnung& r) { return r.KollAnteilWw(1, nan, 1000); },
         u"KollAnteilWw"},
        {"share of hot water with a quotient beyond int",
         [](CSolarBerechnung& r) { return r.KollAnteilWw(1, -1e12f, 1); }, u"KollAnteilWw"},
    };
    // `messages()` is not reset between rows, so each row must add exactly one record.
    std::size_t boxen = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Scripts the answer for this row's single box.
        messages().answer(1);
        EXPECT_THROW(row.formel(rechner), platform::UserException);
        ASSERT_EQ(messages().records().size(), ++boxen);
        // Every formula shows the same shipped text, with the context "CSolarBerechnung::"
        // followed by the name of the failing method.
        EXPECT_EQ(messages().records().back().text,
                  u"Brak wymaganych danych lub dane są błędne\n(CSolarBerechnung::" +
                      std::u16string(row.methode) + u")");
    }
}

} // namespace

} // namespace SolarBerechnung_test
