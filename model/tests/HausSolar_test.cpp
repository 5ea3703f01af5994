// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Haus2.h"

#include "model/tests/Haus2_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace haus_test {
namespace HausSolar_test {

using Codes = std::vector<unsigned int>;

// Tests the house's solar destination codes: one code per month on each of three levels, parsed
// from and written as '#'-separated text, checked against the installation and the plug-in's gain
// data, and turned into gains and ground hours. solarHaus installs the plug-in fake before filling
// the house and then turns the project switch on. setze writes codes straight into the level's
// array, so no text is written, no change is announced and none of SetSolarWohin's checks run.
// Each test calls CHaus2 and then compares its results with the text ids and locations recorded by
// the messages fake; the answers each case expects are queued with messages().answer before the
// call.
class HausSolarTest : public HausTest
{
protected:
    // A house with a solar project: the plug-in is there and the switch is on.
    CHaus2& solarHaus()
    {
        installiere(plugins);
        CHaus2& h = fuelle(u"Haus Test");
        h.get(idProjMitSolar) = true;
        return h;
    }

    // Sets the codes of a level without storing them.
    static void setze(CHaus2& h, int stufe, const Codes& codes)
    {
        // GetSolarWohinArray throws for level 0, so levels here run from 1 to 3; callers pass
        // twelve codes, one per month, and copying over the array is how tests plant codes that
        // storing would refuse.
        std::vector<unsigned int>& ziel = h.GetSolarWohinArray(stufe);
        std::copy(codes.begin(), codes.end(), ziel.begin());
    }

    // A non-empty plant name; the tests pass an empty name to show that without a plant every
    // check passes and gains and hours are zero.
    const CKVXString anlage = S(u"Solar Test");
};

TEST_F(HausSolarTest, StoredTextIsParsedMonthByMonth)
{
    CHaus2& h = fuelle(u"Haus Test");
    struct Fall
    {
        const char16_t* name;
        const char16_t* text;
        Codes erwartet;
    };
    // Only codes 0 to 3 survive the parse: a non-number, a negative, an unknown or an oversized
    // value gives 0 for its month. A leading sign or white space is accepted, but "0x1" gives 0.
    // At most twelve '#'-terminated fields are read, and text after the last '#' is dropped.
    const Fall faelle[] = {
        {u"two months", u"1#1#0#", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"text after the last separator is ignored", u"1#2", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"empty", u"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"all twelve", u"3#2#1#0#3#2#1#0#3#2#1#0#", {3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0}},
        {u"a thirteenth field is not read",
         u"1#1#1#1#1#1#1#1#1#1#1#1#2#",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {u"not a number", u"x#2#", {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"an unknown code is none", u"7#1#", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"a number beyond any code", u"99999999999#1#", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"negative", u"-1#3#", {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"sign and white space before a code", u"+2#\v3#0x1#", {2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(platform::toUtf8(fall.name));
        // Filling level 3 with code 3 first shows that months missing from the new text become 0
        // instead of keeping their old codes.
        h.SetSolarWohin(S(u"3#3#3#3#3#3#3#3#3#3#3#3#"), 3);
        h.SetSolarWohin(S(fall.text), 3);
        EXPECT_EQ(h.GetSolarWohin(3), fall.erwartet);
    }
}

TEST_F(HausSolarTest, FillingReadsTheThreeLevels)
{
    // GetSolarWohin takes the month first and the level second: "0#2#" on level 2 puts code 2 in
    // February, read as (1, 2).
    oeffne(kKlimaDaten + kHausTest + u"SolarWohin1=1#1#0#\nSolarWohin2=0#2#\nSolarWohin3=3#\n", u"");
    CHaus2& h = fuelle(u"Haus Test");
    EXPECT_EQ(h.GetSolarWohin(0, 1), 1u);
    EXPECT_EQ(h.GetSolarWohin(1, 1), 1u);
    EXPECT_EQ(h.GetSolarWohin(2, 1), 0u);
    EXPECT_EQ(h.GetSolarWohin(1, 2), 2u);
    EXPECT_EQ(h.GetSolarWohin(0, 3), 3u);
    EXPECT_TRUE(h.HatSolarWohin(1));
    EXPECT_TRUE(h.HatSolarWohin(2));
    EXPECT_TRUE(h.HatSolarWohin(3));
    // HatSolarWohin holds while any month of the level has a nonzero code, so twelve zeros make it
    // false.
    setze(h, 3, Codes(12, 0u));
    EXPECT_FALSE(h.HatSolarWohin(3));
}

TEST_F(HausSolarTest, ADamagedTextNeverStopsTheFilling)
{
    CHaus2& h = fuelle(u"Haus Test");
    // Level 4 gives the inner 3105 and then the outer 3122 notice but no exception, so filling
    // goes on.
    messages().answer(1, 2);
    h.SetSolarWohin(S(u"1#"), 4);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3105u);
    EXPECT_EQ(messages().records()[0].location, u"CHaus2::SetSolarWohin(s)");
    EXPECT_EQ(messages().records()[1].textId, 3122u);
    EXPECT_EQ(messages().records()[1].location, u"Haus2::SetSolarWohin(s)");
}

TEST_F(HausSolarTest, StoringALevelWritesItsTextAndAnnouncesTheChange)
{
    CHaus2& h = fuelle(u"Haus Test");
    const Codes codes = {1, 0, 2, 3, 0, 0, 1, 1, 2, 2, 3, 0};
    // Storing writes each month as its code followed by '#', both into the value and to disk, and
    // counts one change.
    h.SetSolarWohin(codes, 2, 1);
    EXPECT_EQ(h.GetSolarWohin(2), codes);
    EXPECT_EQ(h.get(idSolarWohin2).GetStringVal().m_str, u"1#0#2#3#0#0#1#1#2#2#3#0#");
    EXPECT_EQ(dateien->readFromDisk(u"Haus Test", u"SolarWohin2"), u"1#0#2#3#0#0#1#1#2#2#3#0#");
    EXPECT_EQ(aenderung.datenGeaendert, 1);

    // Read back from the text, the level gives the same twelve codes.
    h.SetSolarWohin(S(u""), 2);
    // Clearing with empty text and parsing the stored text again proves that the text round-trips
    // to the same twelve codes.
    h.SetSolarWohin(h.get(idSolarWohin2).GetStringVal(), 2);
    EXPECT_EQ(h.GetSolarWohin(2), codes);

    // Twelve zeros are stored as such.
    h.SetSolarWohin(Codes(12, 0u), 1, 0);
    EXPECT_EQ(h.get(idSolarWohin1).GetStringVal().m_str, u"0#0#0#0#0#0#0#0#0#0#0#0#");
}

// A saved change re-arms the warnings of the options whether or not the
// program listens for it (the listener outdates the open evaluations).
TEST_F(HausSolarTest, TheChangeReArmsTheWarningsWithAndWithoutAListener)
{
    CHaus2& h = fuelle(u"Haus Test");
    for (const bool zuhoerer : {false, true}) {
        SCOPED_TRACE(zuhoerer ? "the program listens" : "nobody listens");
        FakeDatenAenderung eigene;
        // The guard installs either its own listener or none for this scope; options 1362 and 1266
        // are set to 0 first so that the store visibly sets both back to 1.
        const CSetzeDatenAenderung installiert(zuhoerer ? &eigene : nullptr);
        anwendung.optionen.SetLongWert(1362, 0);
        anwendung.optionen.SetWarnung(1266, 0);
        h.SetSolarWohin(Codes(12, 1u), 1, 0);
        std::uint32_t wert = 0;
        EXPECT_EQ(anwendung.optionen.GetLongWert(1362, wert), 1u);
        EXPECT_EQ(anwendung.optionen.GetWarnung(1266), 1);
        EXPECT_EQ(eigene.datenGeaendert, zuhoerer ? 1 : 0);
    }
}

TEST_F(HausSolarTest, WrongLevelsMonthsAndCodesAreRefused)
{
    CHaus2& h = fuelle(u"Haus Test");
    struct Fall
    {
        const char* name;
        std::function<void()> aufruf;
        std::vector<std::u16string> kontexte;
    };
    // Each refused call throws and records one message per context, the inner CHaus2 check first
    // and the outer Haus2 summary after it.
    const Fall faelle[] = {
        {"month 12", [&] { h.GetSolarWohin(12, 1); }, {u"CHaus2::GetSolarWohin(us)"}},
        {"level 0 of a month", [&] { h.GetSolarWohin(0, 0); }, {u"CHaus2::GetSolarWohin2(us)"}},
        {"level 4", [&] { h.GetSolarWohin(4); }, {u"CHaus2::GetSolarWohin()"}},
        {"array of level 0", [&] { h.GetSolarWohinArray(0); }, {u"CHaus2::GetSolarWohinArray"}},
        {"eleven codes",
         [&] { h.SetSolarWohin(Codes(11, 0u), 1, 0); },
         {u"CHaus2::SetSolarWohin()", u"Haus2::SetSolarWohin"}},
        {"storing level 4",
         [&] { h.SetSolarWohin(Codes(12, 0u), 4, 0); },
         {u"CHaus2::SetSolarWohin()", u"Haus2::SetSolarWohin"}},
        {"unknown code",
         [&] {
             h.SetSolarWohin(Codes{0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0);
         },
         {u"CHaus2::SetSolarWohin()", u"Haus2::SetSolarWohin"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(1, static_cast<int>(fall.kontexte.size()));
        EXPECT_THROW(fall.aufruf(), platform::UserException);
        ASSERT_EQ(messages().records().size(), fall.kontexte.size());
        for (std::size_t i = 0; i < fall.kontexte.size(); ++i)
            EXPECT_EQ(messages().records()[i].location, fall.kontexte[i]);
    }
    // Every case left level 1 untouched and announced no change.
    EXPECT_EQ(h.GetSolarWohin(1), Codes(12, 0u)) << "a refused level keeps its codes";
    EXPECT_EQ(aenderung.datenGeaendert, 0);
}

TEST_F(HausSolarTest, CheckOfTheDestinationsAgainstTheInstallation)
{
    struct Fall
    {
        const char* name;
        Codes stufe1;
        Codes stufe3;
        int ohneErdreich;
        int wwModus;
        bool erwartet;
        std::vector<unsigned int> meldungen;
    };
    const Codes keine(12, 0u);
    const Codes erde = {0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    const Codes wasser = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    // ohneErdreich 1 refuses ground code 3 (3264); storage code 1 passes only with hot water mode
    // 1, otherwise 3262. When both fail, the ground message comes first.
    const Fall faelle[] = {
        {"nothing used", keine, keine, 1, 2, true, {}},
        {"ground with a brine heat pump", erde, keine, 0, 1, true, {}},
        {"ground refused", erde, keine, 1, 1, false, {3264}},
        {"storage with hot water by the heat pump", wasser, keine, 1, 1, true, {}},
        {"storage without hot water by the heat pump", keine, wasser, 0, 2, false, {3262}},
        {"both refused", erde, wasser, 1, 0, false, {3264, 3262}},
        // -1 takes the house's own mode, 1 (the default).
        {"the house's own mode", wasser, keine, 0, -1, true, {}},
    };
    // The same house serves every case, and each case overwrites levels 1 and 3, so no case
    // depends on the one before it.
    CHaus2& h = solarHaus();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        setze(h, 1, fall.stufe1);
        setze(h, 3, fall.stufe3);
        messages().reset();
        messages().answer(1, static_cast<int>(fall.meldungen.size()));
        EXPECT_EQ(h.CheckSolarWohin(anlage, fall.ohneErdreich, fall.wwModus, 0), fall.erwartet);
        ASSERT_EQ(messages().records().size(), fall.meldungen.size());
        for (std::size_t i = 0; i < fall.meldungen.size(); ++i)
            EXPECT_EQ(messages().records()[i].textId, fall.meldungen[i]);
    }
    // Without a plant name there is no solar project: every check passes.
    setze(h, 1, erde);
    EXPECT_TRUE(h.CheckSolarWohin(S(u""), 1, 0, 0));
    EXPECT_TRUE(h.SolarDatenOK(S(u""), true));
}

TEST_F(HausSolarTest, GainDataMustCoverEveryUsedDestination)
{
    CHaus2& h = solarHaus();
    // Each kind maps a month to a pair of temperature and gain; kind 1 is checked for hot water
    // codes, 2 for heating and 3 for the ground, by the messages 5821, 5822 and 5824.
    plugins.gewinneNachArt[1] = {{6, {45.0f, 30.0f}}};
    plugins.gewinneNachArt[2] = {{3, {35.0f, 20.0f}}};
    plugins.gewinneNachArt[3] = {{5, {15.0f, 50.0f}}, {7, {15.0f, -1.0f}}};
    struct Fall
    {
        const char* name;
        Codes stufe2;
        bool erwartet;
        unsigned int meldung;
    };
    const Fall faelle[] = {
        {"every destination has its gain", {0, 0, 0, 2, 0, 3, 1, 0, 0, 0, 0, 0}, true, 0},
        {"hot water without gain", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 5821},
        {"heating without gain", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, false, 5822},
        {"ground without record", {0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, false, 5824},
        // A negative gain carries a temperature but no gain.
        {"ground with a negative gain", {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}, false, 5824},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        setze(h, 2, fall.stufe2);
        messages().reset();
        if (fall.meldung != 0)
            messages().answer(1);
        EXPECT_EQ(h.SolarDatenOK(anlage, true), fall.erwartet);
        // Without the message flag the check gives the same result and stays silent.
        if (fall.meldung != 0) {
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(messages().records()[0].textId, fall.meldung);
            messages().reset();
            EXPECT_FALSE(h.SolarDatenOK(anlage, false)) << "the same result without a message";
            EXPECT_TRUE(messages().records().empty());
        }
    }

    // An unknown code in memory is a switch fault.
    h.GetSolarWohinArray(1)[0] = 9;
    messages().reset();
    messages().answer(1);
    EXPECT_THROW(h.SolarDatenOK(anlage, true), platform::UserException);
    EXPECT_EQ(messages().records().back().location, u"CHaus2::SolarDatenOK");
}

TEST_F(HausSolarTest, SolarCheckNeedsASunshinePlace)
{
    CHaus2& h = solarHaus();
    h.get(idSonnenort) = CKVXString(3310u, nullptr);
    messages().answer(1);
    // The sunshine place check reports 3697 even though the message flag is false.
    EXPECT_FALSE(h.DatenOK(false, anlage, false)) << "shown whatever the message flag says";
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3697u);
}

TEST_F(HausSolarTest, GainsOfOneDestination)
{
    CHaus2& h = solarHaus();
    // Heating gains per m² in January to March.
    plugins.gewinneNachArt[2] = {{0, {30.0f, 12.0f}}, {1, {30.0f, 20.0f}}, {2, {30.0f, 35.0f}}};
    // January has heating code 2 on levels 1 and 2 but still gives 12, not 24: a month counts once
    // however many levels name the destination.
    setze(h, 1, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setze(h, 2, {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    float werte[12] = {};
    h.GetSolareGewinne(anlage, 2, werte, true);
    EXPECT_NEAR(werte[0], 12.0f, 1e-6)
        << "two levels to heating give the same value"; // exact in single precision
    EXPECT_NEAR(werte[1], 20.0f, 1e-6);                 // exact in single precision
    EXPECT_EQ(werte[2], 0.0f) << "March does not go to heating";
    // Absolute: times the collector area of 10 m².
    h.GetSolareGewinne(anlage, 2, werte, false);
    // The absolute gains multiply the per-m² value by the plug-in's collector area of 10 m², so
    // January gives 12 x 10 = 120.
    EXPECT_NEAR(werte[0], 120.0f, 1e-4); // single-precision rounding
    EXPECT_NEAR(werte[1], 200.0f, 1e-4); // single-precision rounding

    float leer[12] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    // An empty plant name overwrites all twelve values with 0 instead of leaving the 5s in place.
    h.GetSolareGewinne(S(u""), 2, leer, true);
    for (const float wert : leer)
        EXPECT_EQ(wert, 0.0f);

    // A NaN area ends in an exception from GetSolareGewinne rather than in NaN gains.
    plugins.flaecheM2 = std::nanf("");
    messages().answer(1);
    EXPECT_THROW(h.GetSolareGewinne(anlage, 2, werte, false), platform::UserException);
    EXPECT_EQ(messages().records().back().location, u"CHaus2::GetSolareGewinne");
}

TEST_F(HausSolarTest, HoursOfSolarFeedIntoTheGround)
{
    CHaus2& h = solarHaus();
    // Gains of the ground kind in every month; April and October lie outside May to September.
    for (int monat = 0; monat < 12; ++monat)
        plugins.gewinneNachArt[3][monat] = {20.0f, 10.0f};
    plugins.gewinneNachArt[3][6] = {20.0f, 0.05f}; // not above 0.05
    // Ground code 3 in April and October is ignored outside May to September, and July's gain of
    // 0.05 is not above the limit, so only May, June (level 1) and August (level 3) count: 3 x 40
    // h = 120.
    setze(h, 1, {0, 0, 0, 3, 3, 3, 3, 0, 0, 3, 0, 0});
    setze(h, 3, {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0});
    // May, June and August: 3 x 40 h.
    EXPECT_NEAR(h.GetSolarErdeStunden(anlage), 120.0f, 1e-6); // exact in single precision
    // With code 3 on level 2 in every month and July's gain raised to 1.0, May to September give
    // five months, 5 x 40 h = 200.
    setze(h, 2, Codes(12, 3u));
    plugins.gewinneNachArt[3][6] = {20.0f, 1.0f};
    EXPECT_NEAR(h.GetSolarErdeStunden(anlage), 200.0f, 1e-6)
        << "at most five months of 40 h"; // exact in single precision
    EXPECT_EQ(h.GetSolarErdeStunden(S(u"")), 0.0f);
}

} // namespace HausSolar_test
} // namespace haus_test
