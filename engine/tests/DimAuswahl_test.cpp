// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DimAuswahl.h"

#include "engine/tests/dim_testing.h"
#include "model/WQuelle2.h"

#include <gtest/gtest.h>

namespace DimAuswahl_test {

namespace {

using namespace dim_testing;

// getIdxQME maps the heat-pump kinds 0 to 4 to their source index: 0 gives 0, 1 gives 2, 2 gives
// 3, 3 gives 1 and 4 gives 5. A kind outside 0 to 4, here -1 and 5, raises error 3162 under the
// location "CDimPage::getIdxQME".
TEST(DimAuswahl, SourceKindOfTheHeatPumpKind)
{
    // Indexed by the kind, so soll[typ] is the index expected for kind typ.
    const int soll[] = {0, 2, 3, 1, 5};
    for (int typ = 0; typ < 5; ++typ)
        EXPECT_EQ(CDimAuswahl::getIdxQME(typ), soll[typ]) << "kind " << typ;
    // Clears the recorded messages so that erwarteFehler sees only the error of its own call.
    messages().reset();
    erwarteFehler({{3162, u"CDimPage::getIdxQME"}}, [] { CDimAuswahl::getIdxQME(-1); });
    erwarteFehler({{3162, u"CDimPage::getIdxQME"}}, [] { CDimAuswahl::getIdxQME(5); });
}

// Each row gives one mode's answer to every mode predicate. Mode 1 is false for all of them, and
// only modes 0 and 2 are fully parallel.
TEST(DimAuswahl, OperatingModeTests)
{
    struct Zeile
    {
        int modus;
        bool mono, bi, alt, par, voll, dimPunkt;
    };
    const Zeile tabelle[] = {
        {0, true, false, false, true, true, true},  {1, false, false, false, false, false, false},
        {2, false, true, false, true, true, true},  {3, true, false, true, false, false, true},
        {4, false, true, true, false, false, true}, {5, true, false, false, true, false, true},
        {6, false, true, false, true, false, true},
    };
    // SCOPED_TRACE tags any failure below with the mode number of the row.
    for (const Zeile& z : tabelle) {
        SCOPED_TRACE(z.modus);
        EXPECT_EQ(CDimAuswahl::IstMonoEnergetisch(z.modus), z.mono);
        EXPECT_EQ(CDimAuswahl::IstBiValent(z.modus), z.bi);
        EXPECT_EQ(CDimAuswahl::IstMonoBiAlternativ(z.modus), z.alt);
        EXPECT_EQ(CDimAuswahl::IstMonoBiParallel(z.modus), z.par);
        EXPECT_EQ(CDimAuswahl::IstVollParallel(z.modus), z.voll);
        EXPECT_EQ(CDimAuswahl::MitDimPunkt(z.modus), z.dimPunkt);
    }
}

// For mode 5 DimTemperatur returns the design point given (-3). For the monovalent mode 1 it
// returns the norm outdoor temperature cut to an int.
TEST(DimAuswahl, DesignTemperatureOfTheMode)
{
    EXPECT_EQ(CDimAuswahl::DimTemperatur(5, -3, -12.7f), -3);
    // monovalent: the norm outdoor temperature truncated toward zero
    EXPECT_EQ(CDimAuswahl::DimTemperatur(1, -3, -12.7f), -12);
    // Truncation toward zero, not rounding down: -0.5 becomes 0, not -1.
    EXPECT_EQ(CDimAuswahl::DimTemperatur(1, -3, -0.5f), 0);
    messages().reset();
    // An infinite norm temperature has no int value, so the call reports 3105 rather than
    // returning a number.
    erwarteFehler({{3105, u"CDimPage::DimTemperatur"}},
                  [] { CDimAuswahl::DimTemperatur(1, -3, std::numeric_limits<float>::infinity()); });
}

// Each source kind 0 to 3 has its own message id for an empty result. Kind 4 is refused with 3162
// under "CDimPage::FillPageDaten".
TEST(DimAuswahl, EmptyResultMessageByKind)
{
    EXPECT_EQ(CDimAuswahl::LeerMeldung(0), 3233u);
    EXPECT_EQ(CDimAuswahl::LeerMeldung(1), 3234u);
    EXPECT_EQ(CDimAuswahl::LeerMeldung(2), 3235u);
    EXPECT_EQ(CDimAuswahl::LeerMeldung(3), 3669u);
    messages().reset();
    erwarteFehler({{3162, u"CDimPage::FillPageDaten"}}, [] { CDimAuswahl::LeerMeldung(4); });
}

// The selection hands the project only source kinds that the evaluation
// takes (0 to 3) and that suit the chosen heat pump; never the further
// ground kinds 4 and 6, whose monthly source temperatures the evaluation
// cannot form.
TEST(DimAuswahl, TheResultsSourceKindIsOneTheEvaluationTakes)
{
    struct Fall
    {
        const char* name;
        int wpTyp;
        int absorber;
        int art;
        unsigned int meldung;
    };
    // Air gives kind 2 whatever the absorber is, even -1. Brine and direct evaporation need
    // absorber 0 or 1 and otherwise give -1 with message 3230. Exhaust air and no kind give -1
    // with 3231.
    const Fall faelle[] = {
        {"brine with probes", 0, 0, 0, 0},
        {"brine with a collector", 0, 1, 1, 0},
        {"brine without a variant", 0, -1, -1, 3230},
        {"direct evaporation with probes", 3, 0, 0, 0},
        {"direct evaporation with a collector", 3, 1, 1, 0},
        {"direct evaporation without a variant", 3, -1, -1, 3230},
        {"air, whatever the variant", 1, 0, 2, 0},
        {"air without a variant", 1, -1, 2, 0},
        {"water", 2, 1, 3, 0},
        {"exhaust air is refused", 4, -1, -1, 3231},
        {"no kind", -1, 0, -1, 3231},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts at 99 so that a case expecting 0 proves the function wrote the message slot.
        unsigned int meldung = 99;
        const int art = CDimAuswahl::ErgebnisQuellenArt(f.wpTyp, f.absorber, meldung);
        EXPECT_EQ(art, f.art);
        EXPECT_EQ(meldung, f.meldung);
        // Only a kind the function accepted is checked against the range and against the heat
        // pump's medium.
        if (art >= 0) {
            EXPECT_LE(art, 3);
            // the heat-pump kind is the heat pump's medium type
            EXPECT_NO_THROW(PruefeWPzuQuellMedium(f.wpTyp, art, false));
        }
    }
    messages().reset();
    unsigned int meldung = 0;
    // Absorber 6 on brine is not an empty result but error 3162 under
    // "CDimPage::OnAbsorberChanged".
    erwarteFehler({{3162, u"CDimPage::OnAbsorberChanged"}},
                  [&] { CDimAuswahl::ErgebnisQuellenArt(0, 6, meldung); });
}

// The hot water of the house against the operating mode: hot water 3 needs
// a bivalent mode and a heat load; without a heat load only hot water 1 in
// the monovalent mode (or a value outside 0 to 3) passes.
TEST(DimAuswahl, TheOperatingModeMustSuitTheHotWater)
{
    struct Fall
    {
        const char* name;
        int wwMitWP;
        double normBedarfKW;
        int betriebsweise;
        bool passt;
    };
    // The rows place the heat-load threshold between 0.05 kW, which counts as none, and 0.1 kW,
    // which counts.
    const Fall faelle[] = {
        {"hot water 3, bivalent parallel", 3, 10.0, 2, true},
        {"hot water 3, bivalent alternative", 3, 10.0, 4, true},
        {"hot water 3, bivalent partly parallel", 3, 10.0, 6, true},
        {"hot water 3, mono-energetic partly parallel", 3, 10.0, 5, false},
        {"hot water 3, monovalent", 3, 10.0, 1, false},
        {"hot water 1, mono-energetic", 1, 10.0, 5, true},
        {"hot water 0, monovalent", 0, 10.0, 1, true},
        {"heat load 0.1 kW counts", 0, 0.1, 5, true},
        {"no heat load, hot water 0", 0, 0.05, 1, false},
        {"no heat load, hot water 2", 2, 0.0, 1, false},
        {"no heat load, hot water 3, bivalent", 3, 0.0, 6, false},
        {"no heat load, hot water 1, monovalent", 1, 0.0, 1, true},
        {"no heat load, hot water 1, mono-energetic", 1, 0.0, 5, false},
        {"no heat load, a hot-water value outside the table", 4, 0.0, 5, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(CDimAuswahl::PasstZumWarmwasser(f.wwMitWP, f.normBedarfKW, f.betriebsweise), f.passt);
    }
}

// Only the standard kind may make the hot water.
TEST(DimAuswahl, AHybridHeatPumpMakesNoHotWater)
{
    // Kind 0 allows every hot-water value. The hybrid kinds 1 and 2 refuse only hot water 1.
    for (const int ww : {0, 1, 2, 3})
        EXPECT_TRUE(CDimAuswahl::HybridMoeglich(0, ww)) << ww;
    for (const int hybrid : {1, 2}) {
        EXPECT_FALSE(CDimAuswahl::HybridMoeglich(hybrid, 1)) << hybrid;
        for (const int ww : {0, 2, 3})
            EXPECT_TRUE(CDimAuswahl::HybridMoeglich(hybrid, ww)) << hybrid << " " << ww;
    }
}

} // namespace

} // namespace DimAuswahl_test
