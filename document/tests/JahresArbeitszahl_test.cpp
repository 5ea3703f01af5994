// SPDX-License-Identifier: GPL-3.0-or-later
// The seasonal performance factor of a yearly result record, the split of the
// auxiliary energy and the share of ambient energy, worked by hand.
#include "document/JahresArbeitszahl.h"

#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace JahresArbeitszahl_test {

namespace {

using testing_support::messages;
using testing_support::ShippedTexts;

// Worked by hand in double against the code's float arithmetic.
constexpr double kToleranz = 1e-4;

// Fetches a shipped text by its id through LoadStringW; its callers call it while their test's
// ShippedTexts object is alive, and explanation parts are compared against these strings.
std::u16string text(unsigned int id)
{
    CKVXString t;
    t.LoadStringW(id);
    return t.m_str;
}

// A year with every value distinct, so that a wrong position shows. Positions
// count from 1: source energy heating/hot water, run times, heat-pump
// electricity, heat-pump heat, second generator, source drive, heating pump,
// second heating pump, defrosting, additional pumps, intermediate circuit,
// circulation, extra electricity, exhaust air, solar heating/hot water/ground.
CAuswertDaten Jahr()
{
    CAuswertDaten d;
    // Positions and values: 1–2 source energy 6000/1500, 3–4 run times 1500/500 h, 5–6 heat-pump
    // electricity 2000/800, 7–8 heat-pump heat 8000/2300, 9–10 second generator 400/100, 11 source
    // drive 200, 12 heating pump 100, 13 second heating pump 20, 14 defrosting 50, 15 additional
    // pumps 30, 16 intermediate circuit 10, 17 circulation 40, 18 extra electricity 60, 19 exhaust
    // air 5, 20–22 solar 300/200/100.
    const float werte[] = {6000, 1500, 1500, 500, 2000, 800, 8000, 2300, 400, 100, 200,
                           100,  20,   50,   30,  10,   40,  60,   5,    300, 200, 100};
    // SetWert counts from 1, so the first value lands at position 1.
    int position = 1;
    for (float w : werte)
        d.SetWert(position++, w);
    return d;
}

// One BerechneJAZ run: the defaults describe a whole year in electric mode (betrWeise 0) with
// auxiliaries and pumps counted and no solar heat, so a case names only what it changes;
// designated initializers must follow this field order.
struct JAZFall
{
    const char* name;
    // Changes the base year from Jahr() before the call.
    std::function<void(CAuswertDaten&)> aendern;
    bool hilfs = true;
    bool pumpen = true;
    int betrWeise = 0;
    bool solarHeizung = false;
    bool solarWW = false;
    bool solarErdreich = false;
    bool ohneAbzug = false;
    // As the case names use it: 1 is hot water by the heat pump, 2 electrically, 3 by the second
    // generator.
    int wwMitWP = 1;
    // In watts; the figures fit an energy of watts times the total run time of 2000 h / 1000, so
    // 100 W adds 200 kWh.
    unsigned int solarPumpeW = 0;
    unsigned int zusatzWaerme = 0;
    bool heizung = true;
    bool ww = true;
    bool zusatzStrom = false;
    double erwartet;
};

void Unveraendert(CAuswertDaten&) {}

// Each expected figure is heat over electricity: heat is Q 10300 plus the rods' Z where the mode
// heats electrically, electricity is P plus rods, pumps, circulation and defrosting as the
// switches admit. Single-scope rows split the source drive 200 and the auxiliary total 215 by run
// time, 0.75 to heating and 0.25 to hot water, and add the heating rod 400 or the hot-water rod
// 100.
TEST(JahresArbeitszahl, ScopesModesAndSwitchesWorkedByHand)
{
    // Base year: P = W_H + W_W + P_Q = 2000 + 800 + 200; auxiliaries
    // P_HUP 100, P_Zirk 40, A 50; Q = 8000 + 2300; Z = 400 + 100. The
    // auxiliary total of the part scopes is 10 + 30 + 100 + 20 + 5 + 50 = 215,
    // split 3:1 by the run times 1500 h and 500 h.
    const JAZFall faelle[] = {
        {.name = "whole year, electric mode: rod, pumps and defrosting",
         .aendern = Unveraendert,
         .erwartet = 10800.0 / (3000.0 + 500 + 100 + 40 + 50)},
        {.name = "whole year, bivalent with hot water electrically: only the hot-water rod",
         .aendern = Unveraendert,
         .betrWeise = 2,
         .wwMitWP = 2,
         .erwartet = 10400.0 / (3000.0 + 100 + 100 + 40 + 50)},
        {.name =
             "whole year, mode 8 (bivalent with return lift) with hot water electrically: the hot-water rod",
         .aendern = Unveraendert,
         .betrWeise = 8,
         .wwMitWP = 2,
         .erwartet = 10400.0 / (3000.0 + 100 + 100 + 40 + 50)},
        {.name = "whole year, bivalent with hot water by the heat pump: no second generator",
         .aendern = Unveraendert,
         .betrWeise = 4,
         .erwartet = 10300.0 / (3000.0 + 100 + 40 + 50)},
        {.name = "whole year without auxiliaries: no source drive, rod and defrosting stay",
         .aendern = Unveraendert,
         .hilfs = false,
         .pumpen = false,
         .erwartet = 10800.0 / (2800.0 + 500 + 50)},
        {.name = "neither part switch: source drive always, second generator never",
         .aendern = Unveraendert,
         .hilfs = false,
         .pumpen = false,
         .heizung = false,
         .ww = false,
         .erwartet = 10300.0 / (3000.0 + 50)},
        {.name = "solar heat to heating is deducted",
         .aendern = Unveraendert,
         .pumpen = false,
         .betrWeise = 1,
         .solarHeizung = true,
         .erwartet = (10800.0 - 500) / (3000.0 + 500 + 50)},
        {.name = "no deduction when asked for none",
         .aendern = Unveraendert,
         .pumpen = false,
         .betrWeise = 1,
         .solarHeizung = true,
         .ohneAbzug = true,
         .erwartet = 10800.0 / (3000.0 + 500 + 50)},
        {.name = "solar heat only into the ground is not deducted",
         .aendern = Unveraendert,
         .pumpen = false,
         .betrWeise = 1,
         .solarErdreich = true,
         .erwartet = 10800.0 / (3000.0 + 500 + 50)},
        {.name = "extra electricity with extra heat, solar heat to hot water",
         .aendern = Unveraendert,
         .betrWeise = 2,
         .solarWW = true,
         .zusatzWaerme = 1000,
         .zusatzStrom = true,
         .erwartet = (10300.0 + 1000 - 300 - 200 - 500) / (2800.0 + 60 + 200 + 100 + 40 + 50)},
        {.name = "defrosting and fan inside the heat pump's data",
         .aendern = [](CAuswertDaten& d) { d.m_bAVE = d.m_bVSE = true; },
         .betrWeise = 2,
         .erwartet = 10300.0 / (2800.0 + 100 + 40)},
        {.name = "heating only, electric mode",
         .aendern = Unveraendert,
         .heizung = true,
         .ww = false,
         .erwartet = 8400.0 / (2000.0 + 200 * 0.75 + 215 * 0.75 + 400)},
        {.name = "heating only ignores the solar deduction and counts the solar pump",
         .aendern = Unveraendert,
         .solarHeizung = true,
         .solarPumpeW = 100,
         .heizung = true,
         .ww = false,
         .erwartet = 8400.0 / (2000.0 + 200 * 0.75 + 415 * 0.75 + 400)},
        {.name = "heating only, bivalent mode: no second generator",
         .aendern = Unveraendert,
         .betrWeise = 6,
         .heizung = true,
         .ww = false,
         .erwartet = 8000.0 / (2000.0 + 200 * 0.75 + 215 * 0.75)},
        {.name = "hot water only, bivalent with hot water electrically",
         .aendern = Unveraendert,
         .betrWeise = 2,
         .wwMitWP = 2,
         .heizung = false,
         .ww = true,
         .erwartet = 2400.0 / (800.0 + 200 * 0.25 + 215 * 0.25 + 100)},
        {.name = "hot water only, bivalent with hot water by the heat pump",
         .aendern = Unveraendert,
         .betrWeise = 4,
         .heizung = false,
         .ww = true,
         .erwartet = 2300.0 / (800.0 + 200 * 0.25 + 215 * 0.25)},
        {.name = "heating only without the source drive when no auxiliaries are asked for",
         .aendern = Unveraendert,
         .hilfs = false,
         .heizung = true,
         .ww = false,
         .erwartet = 8400.0 / (2000.0 + 215 * 0.75 + 400)},
        {.name = "heating only without any run time takes the whole source drive",
         .aendern = [](CAuswertDaten& d) { d.SetWert(3, 0.0f), d.SetWert(4, 0.0f); },
         .heizung = true,
         .ww = false,
         .erwartet = 8400.0 / (2000.0 + 200 + 215 + 400)},
        {.name = "hot water only without any run time takes the whole source drive",
         .aendern = [](CAuswertDaten& d) { d.SetWert(3, 0.0f), d.SetWert(4, 0.0f); },
         .heizung = false,
         .ww = true,
         .erwartet = 2400.0 / (800.0 + 200 + 215 + 100)},
        {.name = "a negative heat-pump electricity counts as none",
         .aendern = [](CAuswertDaten& d) { d.SetWert(5, -5000.0f); },
         .betrWeise = 2,
         .erwartet = 10300.0 / (100.0 + 40 + 50)},
        {.name = "a negative heating electricity counts as none in the heating scope",
         .aendern = [](CAuswertDaten& d) { d.SetWert(5, -5000.0f); },
         .betrWeise = 2,
         .heizung = true,
         .ww = false,
         .erwartet = 8000.0 / (215 * 0.75)},
        {.name = "auxiliary electricity alone of exactly 0.1 kWh gives 0, not 1000 / 0.1",
         .aendern =
             [](CAuswertDaten& d) {
                 // Starts from an empty year so that only the heat 1000 at position 7 and the
                 // circulation 0.1 at position 17 are set; the whole electricity is then 0.1 kWh,
                 // which counts as none and gives 0.
                 d = CAuswertDaten{};
                 d.SetWert(7, 1000.0f);
                 d.SetWert(17, 0.1f);
             },
         .erwartet = 0.0},
        {.name = "auxiliary electricity alone of 0.25 kWh divides",
         .aendern =
             [](CAuswertDaten& d) {
                 // The same year with 0.25 kWh lies above the 0.1 kWh limit, so 1000 / 0.25 =
                 // 4000.
                 d = CAuswertDaten{};
                 d.SetWert(7, 1000.0f);
                 d.SetWert(17, 0.25f);
             },
         .erwartet = 4000.0},
        {.name = "electricity of 0.1 kWh or less gives 0",
         .aendern =
             [](CAuswertDaten& d) {
                 // Here the 0.1 kWh sits in the heat-pump electricity at position 5, with
                 // betrWeise 2, and also gives 0.
                 d = CAuswertDaten{};
                 d.SetWert(7, 1000.0f);
                 d.SetWert(5, 0.1f);
             },
         .betrWeise = 2,
         .erwartet = 0.0},
        {.name = "a deduction beyond the heat gives 0",
         .aendern = [](CAuswertDaten& d) { d.SetWert(20, 20000.0f); },
         .solarHeizung = true,
         .erwartet = 0.0},
    };
    // Kept alive over the whole loop while BerechneJAZ builds its explanation.
    const ShippedTexts texte;
    for (const JAZFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CAuswertDaten d = Jahr();
        // Each case changes its own fresh copy of the base year, so no change leaks into the next
        // row.
        f.aendern(d);
        // Preset to a non-empty text so the check below sees whether BerechneJAZ replaces it.
        CKVXString erklaerung(u"left over");
        // The negative-electricity rows show the clamp: −5000 + 800 + 200 = −4000 counts as 0 for
        // the whole year, and −5000 + 0.75 · 200 counts as 0 for heating, leaving only 100 + 40 +
        // 50 or 0.75 · 215.
        const float jaz = BerechneJAZ(d, f.hilfs, f.pumpen, f.betrWeise, f.solarHeizung, f.solarWW,
                                      f.solarErdreich, f.ohneAbzug, f.wwMitWP, f.solarPumpeW, erklaerung,
                                      f.zusatzWaerme, f.heizung, f.ww, f.zusatzStrom);
        EXPECT_NEAR(jaz, f.erwartet, kToleranz);
        // With exactly one of heating and hot water the explanation must come back empty; the
        // whole-year and neither-scope explanations are checked in the next test.
        if (f.heizung != f.ww) {
            EXPECT_EQ(erklaerung.m_str, u"");
        }
    }
}

// The explanation lists what is counted on the electricity side, joined by ", ": rod, heating
// pump, circulation and defrosting, with the source drive named by its medium after the rod;
// entries of 0.1 kWh or less, those inside the heat pump's data and any single-scope run are left
// out.
TEST(JahresArbeitszahl, TheExplanationNamesWhatIsCounted)
{
    const ShippedTexts texte;
    const std::u16string stab = text(3457);
    const std::u16string pumpe = text(3519);
    const std::u16string zirk = text(5661);
    const std::u16string abtauen = text(5662);
    // An empty text would let a row expecting only that name pass on an empty explanation, so each
    // lookup must have found something.
    ASSERT_FALSE(pumpe.empty());
    ASSERT_FALSE(zirk.empty());
    ASSERT_FALSE(abtauen.empty());
    const struct
    {
        const char* name;
        std::function<void(CAuswertDaten&)> aendern;
        bool pumpen;
        int betrWeise;
        int wwMitWP;
        bool heizung;
        bool ww;
        std::u16string erwartet;
        // Defaults to kOhneMedienTyp, under which no source-drive name appears; the last rows set
        // 0 brine (text 3212), 1 air (3314) and 2 water (3213).
        int medienTyp = kOhneMedienTyp;
    } faelle[] = {
        {"electric mode, all", Unveraendert, true, 0, 1, true, true,
         stab + u", " + pumpe + u", " + zirk + u", " + abtauen},
        {"neither part switch names the rod too", Unveraendert, true, 0, 1, false, false,
         stab + u", " + pumpe + u", " + zirk + u", " + abtauen},
        {"bivalent with hot water electrically", Unveraendert, false, 2, 2, true, true,
         stab + u", " + abtauen},
        {"bivalent, no pumps asked for", Unveraendert, false, 2, 1, true, true, abtauen},
        {"energies of 0.1 kWh are not named",
         [](CAuswertDaten& d) { d.SetWert(12, 0.1f), d.SetWert(17, 0.1f), d.SetWert(14, 0.1f); }, true, 2, 1,
         true, true, u""},
        {"defrosting inside the heat pump's data is not named", [](CAuswertDaten& d) { d.m_bAVE = true; },
         true, 2, 1, true, true, pumpe + u", " + zirk},
        {"hot water only leaves it empty", Unveraendert, true, 0, 1, false, true, u""},
        // The source drive (200 kWh) is counted with the heat pump's
        // electricity: named by the medium after the second generator.
        {"a brine heat pump names its brine pump", Unveraendert, false, 0, 1, true, true,
         stab + u", " + text(3212) + u", " + abtauen, 0},
        {"an air heat pump its fan", Unveraendert, false, 2, 1, true, true, text(3314) + u", " + abtauen, 1},
        {"a water heat pump its circulation pump", Unveraendert, false, 2, 1, false, false,
         text(3213) + u", " + abtauen, 2},
        {"a fan inside the heat pump's data is not counted, nor named",
         [](CAuswertDaten& d) { d.m_bVSE = true; }, false, 2, 1, true, true, abtauen, 1},
        {"a source drive of 0.1 kWh is not named", [](CAuswertDaten& d) { d.SetWert(11, 0.1f); }, false, 2, 1,
         true, true, abtauen, 0},
        {"heating only names nothing", Unveraendert, false, 2, 1, true, false, u"", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CAuswertDaten d = Jahr();
        f.aendern(d);
        CKVXString erklaerung(u"left over");
        // Auxiliaries are always on and solar and extra heat off, so only pumps, mode, hot-water
        // route, scope and medium vary.
        BerechneJAZ(d, true, f.pumpen, f.betrWeise, false, false, false, false, f.wwMitWP, 0, erklaerung, 0,
                    f.heizung, f.ww, false, f.medienTyp);
        EXPECT_EQ(erklaerung.m_str, f.erwartet);
    }
}

TEST(JahresArbeitszahl, TheAuxiliaryEnergyAndItsSplit)
{
    // Total: P_ZK 10 + P_Zus 30 + P_HUP 100 + P_HUP2 20 + P_Abl 5 + A 50.
    const CAuswertDaten jahr = Jahr();
    EXPECT_NEAR(GetHilfsenergieGesamt(jahr, false, false, false, 150), 215.0, kToleranz);
    // Setting the third flag adds the solar pump: 150 W over the 2000 h run time gives 300 kWh.
    EXPECT_NEAR(GetHilfsenergieGesamt(jahr, false, false, true, 150), 215.0 + 300, kToleranz);
    CAuswertDaten ave = jahr;
    ave.m_bAVE = true;
    // With m_bAVE set and the second flag on, defrosting lies inside the heat pump's data and
    // drops out: 215 − 50 = 165.
    EXPECT_NEAR(GetHilfsenergieGesamt(ave, false, true, false, 0), 165.0, kToleranz);

    // Heating takes tH / (tH + tW) of 215 and hot water the rest, e.g. 1500 / 2000 = 0.75; the rod
    // 400 joins heating in modes 0 and 1, the rod 100 joins hot water where wwMitWP is 2 or the
    // mode is 0 or 1. A run time of 1 h on the other side counts as none: that scope takes all 215
    // while the other keeps its 1/1501 share, so the two no longer sum to 215.
    const struct
    {
        const char* name;
        float tH;
        float tW;
        int betrWeise;
        int wwMitWP;
        double heizung;
        double warmwasser;
    } faelle[] = {
        {"run times 1500 h and 500 h, electric mode", 1500, 500, 0, 1, 215 * 0.75 + 400, 215 * 0.25 + 100},
        {"bivalent with hot water electrically", 1500, 500, 2, 2, 215 * 0.75, 215 * 0.25 + 100},
        {"bivalent with hot water by the second generator", 1500, 500, 4, 3, 215 * 0.75, 215 * 0.25},
        {"hot-water run time of 1 h: heating takes all", 1500, 1, 1, 1, 215 + 400, 215 * 1.0 / 1501 + 100},
        {"heating run time of 1 h: hot water takes all", 1, 500, 6, 2, 215 * 1.0 / 501, 215 + 100},
        {"no run time at all: both take all", 0, 0, 8, 1, 215, 215},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Only the run times change; all energies stay those of Jahr().
        CAuswertDaten d = jahr;
        d.SetWert(3, f.tH);
        d.SetWert(4, f.tW);
        EXPECT_NEAR(GetHilfsenergieHeizung(d, f.betrWeise, false, false, false, 0), f.heizung, kToleranz);
        EXPECT_NEAR(GetHilfsenergieWarmwasser(d, f.betrWeise, false, false, false, 0, f.wwMitWP),
                    f.warmwasser, kToleranz);
    }
}

// Run times whose sum is zero while they are not, −500 + 500, are a data error: one message 3105
// naming the function, then a UserException.
TEST(JahresArbeitszahl, RunTimesThatCancelAreDataErrors)
{
    const struct
    {
        const char* name;
        float tH;
        float tW;
        std::function<float(const CAuswertDaten&)> aufruf;
        const char16_t* kontext;
    } faelle[] = {
        {"heating", -500, 500,
         [](const CAuswertDaten& d) { return GetHilfsenergieHeizung(d, 0, false, false, false, 0); },
         u"GetHilfsenergieHeizung"},
        {"hot water", 500, -500,
         [](const CAuswertDaten& d) { return GetHilfsenergieWarmwasser(d, 0, false, false, false, 0, 1); },
         u"GetHilfsenergieWarmwasser"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CAuswertDaten d = Jahr();
        d.SetWert(3, f.tH);
        d.SetWert(4, f.tW);
        // Clears earlier records and scripts the reply 1 for the message, so only this call's
        // message is counted.
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(f.aufruf(d), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records().back().textId, 3105u);
        EXPECT_EQ(messages().records().back().location, f.kontext);
    }
}

TEST(JahresArbeitszahl, TheShareOfAmbientEnergy)
{
    // Denominator: Z 500 + W 2800 + ambient + auxiliary total 215 (never with the solar pump).
    const struct
    {
        const char* name;
        bool solarHeizung;
        bool solarWW;
        bool solarErdreich;
        double erwartet;
    } faelle[] = {
        {"no solar heat", false, false, false, 7500.0 / (3300 + 7500 + 215)},
        {"solar heat to heating", true, false, false, 7800.0 / (3300 + 7800 + 215)},
        {"solar heat to hot water", false, true, false, 7700.0 / (3300 + 7700 + 215)},
        {"solar heat into the ground only", false, false, true, 7500.0 / (3300 + 7500 + 215)},
    };
    // Ambient energy here is the source energy 6000 + 1500 = 7500, raised by solar heat to heating
    // (300) or to hot water (200); solar heat into the ground adds nothing.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(GetUmweltenergieAnteil(Jahr(), f.solarHeizung, f.solarWW, f.solarErdreich), f.erwartet,
                    kToleranz);
    }
}

TEST(JahresArbeitszahl, AnEmptyYearGivesZeroEverywhere)
{
    const CAuswertDaten leer;
    const ShippedTexts texte;
    EXPECT_EQ(GetUmweltenergieAnteil(leer, true, true, true), 0.0f);
    const struct
    {
        const char* name;
        bool heizung;
        bool ww;
    } scopes[] = {{"whole year", true, true},
                  {"neither", false, false},
                  {"heating", true, false},
                  {"hot water", false, true}};
    for (const auto& s : scopes) {
        SCOPED_TRACE(s.name);
        CKVXString erklaerung;
        // Every flag that adds a term is on, so each division meets a zero denominator and must
        // still give a finite 0.
        const float jaz = BerechneJAZ(leer, true, true, 0, true, true, true, false, 2, 0, erklaerung, 0,
                                      s.heizung, s.ww, true);
        EXPECT_TRUE(std::isfinite(jaz));
        EXPECT_EQ(jaz, 0.0f);
        // These calls do not depend on the scope; with both run times 0 each takes the whole
        // auxiliary total, which is 0.
        EXPECT_NEAR(GetHilfsenergieHeizung(leer, 0, false, false, false, 0), 0.0, kToleranz);
        EXPECT_NEAR(GetHilfsenergieWarmwasser(leer, 0, false, false, false, 0, 2), 0.0, kToleranz);
    }
}

} // namespace

} // namespace JahresArbeitszahl_test
