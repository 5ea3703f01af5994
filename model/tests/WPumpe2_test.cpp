// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WPumpe2.h"

#include "model/tests/model_testing.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace WPumpe2_test {

namespace {

using namespace model_testing;

// The rows of a brine/water unit, in stored order COP 35, COP 2, source
// temperature, heating 35, heating 2, electric 35, electric 2, source 35,
// source 2, second flow temperature, maximum flow temperature, step.
constexpr std::u16string_view kZeileMinus5 = u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/";
// The 0 °C row: 7.5 kW heating and 1.5 kW electric at 35 °C, which the report and table tests read
// back. Its maximum flow temperature is 60 and its step is 0, so it belongs to a fixed-speed unit.
constexpr std::u16string_view kZeile0 = u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/";
// The 5 °C row, with maximum flow temperature 62. It is stored first in "Sole 8", so the sorted
// order checked after loading can only come from the load itself.
constexpr std::u16string_view kZeile5 = u"6.250/4.000/5/10.000/8.800/1.600/2.200/8.464/6.688/55/62/0/";

// Builds the user database text that every test opens, with one wpAbschnitt section per record the
// tests later load by name, and returns it.
std::u16string datenbank()
{
    std::u16string s;
    // Stored out of order: loading sorts the rows by source temperature.
    s += wpAbschnitt(u"Sole 8", u"MedienTyp=0\nLeistungUP=60\nZKWTverlust=0\nWPident=S8\nWPpreis=12000\n",
                     {kZeile5, kZeileMinus5, kZeile0});
    // Two different rows at 0 °C with step 0: the row check and getMVT(0) both raise error 3105
    // for this record instead of choosing one row.
    s += wpAbschnitt(u"Sole doppelt", u"MedienTyp=0\n",
                     {kZeileMinus5, kZeile0, u"5.100/3.100/0/7.650/6.800/1.500/2.200/6.210/4.688/55/60/0/"});
    // Medium type 3 with a stored loss of 4, which loading keeps, unlike the 0 stored for "Sole
    // 8", which becomes 3.
    s += wpAbschnitt(u"Direkt 6", u"MedienTyp=3\nZKWTverlust=4\n", {kZeileMinus5, kZeile0});
    // Medium type 1 with MinLuftTemp -20, the value report id 390 returns as an int for this air
    // unit.
    s += wpAbschnitt(u"Luft 7", u"MedienTyp=1\nMinLuftTemp=-20\n", {kZeileMinus5, kZeile0});
    // PHI=1 and two rows at 0 °C that differ in step (1 and 3) and in maximum flow temperature (60
    // and 57). The row check accepts this, and getMVT(0) yields the larger value, 60.
    s += wpAbschnitt(u"Sole moduliert", u"MedienTyp=0\nPHI=1\n",
                     {u"4.000/2.500/0/6.000/5.000/1.500/2.000/4.560/3.080/55/60/1/",
                      u"4.000/2.500/0/8.000/7.000/2.000/2.800/6.080/4.312/55/57/3/"});
    // Maximum flow 50 °C at -5 °C and 60 °C at 5 °C.
    s += wpAbschnitt(u"Luft 385", u"MedienTyp=1\n",
                     {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/0/0/55/50/0/",
                      u"6.250/4.000/5/10.000/8.800/1.600/2.200/0/0/55/60/0/"});
    // Broken records.
    s += wpAbschnitt(u"Kaputt Werte",
                     u"MedienTyp=0\nTempDiffVerfluess=1e39\nMinInterpolTempVL=-5\nMaxInterpolTempSO=99999\n"
                     u"MaxVorlaufTemp=0\nMinLuftTemp=-500\nTempDiffVerdampf=-1e39\nLeistungSP=-1\n",
                     {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/0/0/",
                      u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/0/0/"});
    // Three rows that cannot be read as numbers and one valid row at -5 °C. Loading keeps only the
    // valid row, and the check then reports 3131 instead of 3130.
    s += wpAbschnitt(u"Kaputt Zeilen", u"MedienTyp=0\n",
                     {u"abc", u"nan/nan/nan/nan/nan/nan/nan/nan/nan/nan/nan/nan/", u"//////////////",
                      u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/"});
    // A record with no rows at all: the row check reports 3130, followed by 3122 when a power is
    // asked for.
    s += wpAbschnitt(u"Kaputt leer", u"MedienTyp=0\n", {});
    // Medium type 9 lies outside the types 0 to 4 that map to a rating point, so getAPQ fails with
    // 3162 while table look-ups still work.
    s += wpAbschnitt(u"Kaputt Medium", u"MedienTyp=9\n", {kZeileMinus5, kZeile0});
    // 1 kW at 0 °C and 3e38 kW at 1 °C: the line leaves the float range at 10 °C.
    s += wpAbschnitt(u"Kaputt riesig", u"MedienTyp=0\n",
                     {u"4/2.5/0/1/1/0.25/0.4/0.76/0.616/55/58/0/",
                      u"4/2.5/1/300000000000000000000000000000000000000/1/0.25/0.4/0.76/0.616/55/58/0/"});
    // The string holds all sections in the order they were added; lookup is by section name, so
    // that order does not matter.
    return s;
}

// Each test starts from a freshly opened database built by datenbank(), with an empty library
// text.
class WPumpe2Test : public DatenTest
{
protected:
    // Opens the database and installs m_anwendung before each test. The look-up test later
    // switches option 1265 on and reads warnOption through that same object.
    void SetUp() override
    {
        oeffne(datenbank(), u"", Texte::ohne);
        installiere(m_anwendung);
    }

    // Loads the section with the given name into wp through the shared data provider. All records
    // in these tests are filled this way, not through init directly.
    void fuelle(CWPumpe2& wp, std::u16string_view name) { CKVXdatenProvider::get().fill(wp, S(name)); }

    // The application object whose options and warning state SucheLeistDaten consults; every test
    // gets a fresh one, so option 1265 starts off.
    WaermepumpenAnwendung m_anwendung;
};

// Lists the source temperatures of the occupied row slots in the order the record holds them. The
// null check is needed because the record keeps twelve slots with the empty ones at the end.
std::vector<float> quellTemps(const CWPumpe2& wp)
{
    std::vector<float> t;
    for (const CWPLeistDaten* z : wp.GetLeistDaten())
        if (z)
            t.push_back(z->GetQuellTemp());
    return t;
}

// getDatenIDs replaces the vector's contents rather than appending: the 1 and 2 put in beforehand
// are absent from the expected list.
TEST_F(WPumpe2Test, RequestsItsValuesInTheirOrder)
{
    CWPumpe2 wp;
    std::vector<std::uint16_t> ids{1, 2};
    wp.getDatenIDs(ids);
    // The order is the record's own and not numeric (381 follows 390, and 418 precedes 417), so
    // the comparison also pins the order.
    const std::vector<std::uint16_t> soll{382, 384, 385, 388, 389, 390, 381, 396, 386, 387, 404, 405,
                                          406, 407, 408, 409, 410, 414, 415, 416, 418, 417, 419, 420};
    EXPECT_EQ(ids, soll);
}

// Covers loading: plain values, defaults for keys not stored, the replacement of a stored 0 loss
// by 3, and the sorting of rows by source temperature.
TEST_F(WPumpe2Test, LoadingReadsValuesAndSortsTheRows)
{
    CWPumpe2 wp;
    // A default-constructed record is not initialised until it has been filled from the database.
    EXPECT_FALSE(wp.IstInitialisiert());
    fuelle(wp, u"Sole 8");
    ASSERT_TRUE(wp.IstInitialisiert());
    EXPECT_EQ(wp.GetName().m_str, u"Sole 8");
    EXPECT_EQ(wp.getNameRef().m_str, u"Sole 8");
    // Nothing in the section sets the unit count, so it starts at 1.
    EXPECT_EQ(wp.GetAnzahl(), 1u);
    EXPECT_EQ(wp.get(idLeistungUP).GetUIntVal(), 60u);
    EXPECT_EQ(wp.get(idWPident).GetStringVal().m_str, u"S8");
    EXPECT_EQ(wp.get(idLeistungSP).GetUIntVal(), 350u) << "the default of a value not stored";
    EXPECT_EQ(wp.get(idZKWTverlust).GetUIntVal(), 3u) << "a loss of 0 K becomes 3 K";
    EXPECT_EQ(m_files->readFromDisk(u"Sole 8", u"ZKWTverlust"), u"0") << "in memory only";

    // Stored as 5, -5, 0; held in order of source temperature.
    EXPECT_EQ(quellTemps(wp), (std::vector<float>{-5.0f, 0.0f, 5.0f}));
    EXPECT_EQ(wp.GetLeistDaten().GetSize(), CWPumpe2::kAnzahlZeilen) << "twelve slots, the empty ones last";
    // Index 3 is the first of the nine empty slots that follow the three stored rows.
    EXPECT_EQ(wp.GetLeistDaten().GetAt(3), nullptr);

    // A second record checks that the replacement of the loss applies only to a stored 0.
    CWPumpe2 direkt;
    fuelle(direkt, u"Direkt 6");
    EXPECT_EQ(direkt.get(idZKWTverlust).GetUIntVal(), 4u) << "a stored loss stays";
}

// Shows that the copy constructor duplicates the rows and the count, and that assignment from an
// empty record makes the target uninitialised again.
TEST_F(WPumpe2Test, ACopyOwnsItsOwnRows)
{
    // Held on the heap so the original can be destroyed while the copy is still being read.
    auto original = std::make_unique<CWPumpe2>();
    fuelle(*original, u"Sole 8");
    // A count other than the default 1, so copying it can be told apart from a fresh start.
    original->SetAnzahl(2);
    CWPumpe2 kopie(*original);
    // Different row pointers show the copy holds rows of its own, not the original's.
    EXPECT_NE(kopie.GetLeistDaten().GetAt(0), original->GetLeistDaten().GetAt(0));
    // After this the original's rows are gone; the reads below would use freed rows if the copy
    // shared them.
    original.reset();
    EXPECT_EQ(kopie.GetAnzahl(), 2u);
    EXPECT_EQ(quellTemps(kopie), (std::vector<float>{-5.0f, 0.0f, 5.0f}));
    EXPECT_NEAR(kopie.getMVT(0.0f), 60.0f, 1e-4); // the row's own value

    CWPumpe2 leer;
    // Assigning an empty record drops the copy's rows and its initialised state.
    kopie = leer;
    EXPECT_FALSE(kopie.IstInitialisiert());
}

// Every operation in the table needs a filled record; on a default-constructed one, each reports
// error 3101 exactly once with its own location.
TEST_F(WPumpe2Test, OperationsOfARecordThatIsNotInitialised)
{
    // One operation: a name for the trace, the location the error must carry, and the call to
    // make.
    struct Fall
    {
        const char* name;
        std::u16string_view kontext;
        std::function<void(CWPumpe2&)> aufruf;
    };
    // The locations are not uniform: the report case carries "(v)" after the method name, so each
    // one is spelt out.
    const Fall faelle[] = {
        {"SetAnzahl", u"CWPumpe2::SetAnzahl", [](CWPumpe2& wp) { wp.SetAnzahl(2); }},
        {"GetLeistDaten", u"CWPumpe2::GetLeistDaten", [](CWPumpe2& wp) { wp.GetLeistDaten(); }},
        {"getMVT", u"CWPumpe2::getMVT", [](CWPumpe2& wp) { wp.getMVT(0.0f); }},
        {"getAPQ", u"CWPumpe2::getAPQ", [](CWPumpe2& wp) { wp.getAPQ(); }},
        {"getAPV", u"CWPumpe2::getAPV", [](CWPumpe2& wp) { wp.getAPV(); }},
        {"getTHL", u"CWPumpe2::getTHL", [](CWPumpe2& wp) { wp.getTHL(); }},
        {"getELL", u"CWPumpe2::getELL", [](CWPumpe2& wp) { wp.getELL(); }},
        {"SaveDaten", u"CWPumpe2::SaveDaten", [](CWPumpe2& wp) { wp.SaveDaten(); }},
        {"report", u"CWPumpe2::GetWPumpeReportDaten(v)",
         [](CWPumpe2& wp) {
             // The report call needs a variant to fill, even though error 3101 is expected first.
             CKVXVariant v;
             wp.GetWPumpeReportDaten(idLeistungUP, v);
         }},
    };
    // Each case runs against its own fresh record, so no call can leave state behind that the next
    // one would see.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWPumpe2 wp;
        // erwarteFehler returns the messages shown during the call; the size check demands exactly
        // one.
        const auto gezeigt = erwarteFehler({3101}, [&] { f.aufruf(wp); });
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt.at(0).location, f.kontext);
    }

    // SaveAs of a record that is not initialised saves nothing, silently.
    CWPumpe2 wp;
    // Unlike SaveDaten, SaveAs shows no error here; the only trace is that no key was written
    // under the new name.
    wp.SaveAs(S(u"Neu"));
    // readFromDisk answers "<missing>" for a key that is absent, as all the save tests below rely
    // on.
    EXPECT_EQ(m_files->readFromDisk(u"Neu", u"MedienTyp"), u"<missing>");
}

// Covers init with a values list that holds nothing and SetAnzahl with zero units; both report
// 3105 and leave the record usable.
TEST_F(WPumpe2Test, InitWithoutValuesAndUnitCountZero)
{
    CWPumpe2 wp;
    // The list carries the record's name but no values, which init rejects at its first check,
    // location "init(1)".
    CKVXwerteListe leer(S(u"Sole 8"));
    auto gezeigt = erwarteFehler({3105}, [&] { wp.init(leer); });
    EXPECT_EQ(gezeigt.at(0).location, u"CWPumpe2::init(1)");

    fuelle(wp, u"Sole 8");
    // A unit count of 0 is refused, and the previous count of 1 stays.
    gezeigt = erwarteFehler({3105}, [&] { wp.SetAnzahl(0); });
    EXPECT_EQ(gezeigt.at(0).location, u"CWPumpe2::SetAnzahl");
    EXPECT_EQ(wp.GetAnzahl(), 1u);
    // Any positive count is accepted; 3 is above the copy test's 2.
    wp.SetAnzahl(3);
    EXPECT_EQ(wp.GetAnzahl(), 3u);
}

// Checks getMVT's interpolation and extrapolation, value 385 for each medium type, and how a
// modulating unit picks among rows at one temperature.
TEST_F(WPumpe2Test, MaximumFlowTemperature)
{
    CWPumpe2 wp;
    fuelle(wp, u"Sole 8");
    // One source temperature and the maximum flow temperature expected there.
    struct Fall
    {
        const char* name;
        float quellTempC;
        float soll;
    };
    // Rows: -5 °C 58, 0 °C 60, 5 °C 62; value 387 is 10 °C.
    const Fall faelle[] = {
        {"on a row", 0.0f, 60.0f},
        {"between rows: 58 + 0.5 x 2", -2.5f, 59.0f},
        {"between rows: 60 + 0.5 x 2", 2.5f, 61.0f},
        {"below the table: 58 - 1 x 2", -10.0f, 56.0f},
        {"above the table: 62 + 0.6 x 2", 8.0f, 63.2f},
        {"clamped to 10 °C: 62 + 1 x 2", 25.0f, 64.0f},
    };
    // The rows rise 2 K per 5 K of source temperature. Between -5 and 0 the first two rows
    // interpolate; outside the table the nearest two rows extrapolate; above 10 °C the temperature
    // is held at 10, so 25 °C gives the same 64 as 10 °C would.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(wp.getMVT(f.quellTempC), f.soll, 1e-4); // linear interpolation in floats
    }

    // Value 385 follows the rows at the rating source temperature of the
    // medium type, cut to whole degrees.
    struct Bewertung
    {
        int medienTyp;
        unsigned int soll;
    };
    const Bewertung bewertungen[] = {
        {0, 60u}, // 0 °C: the row's 60 °C
        {2, 64u}, // 10 °C: 60 + 2 x 2
        {3, 60u}, // 0 °C, not the rating point's -1 °C (59.6)
        {4, 64u}, // 20 °C, clamped to value 387 (10 °C)
    };
    // Writing the medium type straight into the record changes what value 385 reads, so that value
    // is derived from the rows on each read and not fixed at load time.
    for (const Bewertung& b : bewertungen) {
        SCOPED_TRACE(b.medienTyp);
        wp.get(idMedienTyp) = b.medienTyp;
        EXPECT_EQ(wp.get(idMaxVorlaufTemp).GetUIntVal(), b.soll);
    }
    EXPECT_EQ(m_files->readFromDisk(u"Sole 8", u"MaxVorlaufTemp"), u"<missing>") << "not saved";
    // Air units at 2 °C: 50 + 0.7 x 10 = 57.
    CWPumpe2 luft;
    // "Luft 385" has 50 at -5 °C and 60 at 5 °C, so its maximum flow temperature comes from the
    // air rating source temperature, not the 0 °C used for brine.
    fuelle(luft, u"Luft 385");
    EXPECT_EQ(luft.get(idMaxVorlaufTemp).GetUIntVal(), 57u);

    // A modulating unit may hold two rows at one temperature: the larger maximum.
    CWPumpe2 mod;
    // The two 0 °C rows hold 60 and 57; the larger is returned, and no duplicate error is raised
    // as it is for "Sole doppelt".
    fuelle(mod, u"Sole moduliert");
    EXPECT_NEAR(mod.getMVT(0.0f), 60.0f, 1e-6);
}

// For medium types 0 to 4 this checks the rating source temperature, the pump name, the source
// medium index and the type predicates, and for type 5 the errors.
TEST_F(WPumpe2Test, RatingPointAndNamesByMediumType)
{
    CWPumpe2 wp;
    fuelle(wp, u"Sole 8");
    struct Fall
    {
        int medienTyp;
        int apq;
        std::u16string_view qfn;
        int quellenArt;
    };
    // Type 3 shares the brine pump name with type 0 but maps to source medium 1 and a rating point
    // of -1 °C; type 4 maps to source medium 5.
    const Fall faelle[] = {
        {0, 0, u"Pompa w obiegu solanki", 0},  {1, 2, u"Wentylator", 2},  {2, 10, u"Pompa studni", 3},
        {3, -1, u"Pompa w obiegu solanki", 1}, {4, 20, u"Wentylator", 5},
    };
    // The same record is reused with only its medium type changed, so every result below follows
    // that one value.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.medienTyp);
        wp.get(idMedienTyp) = f.medienTyp;
        EXPECT_EQ(wp.getAPQ(), f.apq);
        // The rating flow temperature is 35 °C for every medium type in the table.
        EXPECT_FLOAT_EQ(wp.getAPV(), 35.0f);
        EXPECT_EQ(wp.getQFN().m_str, f.qfn);
        // The static mapping and the record's own index give the same result for each type.
        EXPECT_EQ(CWPumpe2::getQuellenMedium(f.medienTyp), f.quellenArt);
        EXPECT_EQ(wp.getQuellenMediumIdx(), f.quellenArt);
        // Exactly one predicate holds for each type from 0 to 4.
        EXPECT_EQ(wp.IstSoleWasserWP(), f.medienTyp == 0);
        EXPECT_EQ(wp.IstLuftWasserWP(), f.medienTyp == 1);
        EXPECT_EQ(wp.IstWasserWasserWP(), f.medienTyp == 2);
        EXPECT_EQ(wp.IstDirektVerdampferWP(), f.medienTyp == 3);
        EXPECT_EQ(wp.IstAbluftWP(), f.medienTyp == 4);
    }
    // "Sole 8" is not an inverter unit but carries the VDI 4650 feature.
    EXPECT_FALSE(wp.istInverterWP());
    EXPECT_TRUE(wp.VDI4650Merkmal());

    // Type 5 is outside the table: getAPQ and getQFN fail with 3162, as does the static mapping
    // for -1.
    wp.get(idMedienTyp) = 5;
    EXPECT_EQ(erwarteFehler({3162}, [&] { wp.getAPQ(); }).at(0).location, u"CWPumpe2::getAPQ");
    EXPECT_EQ(erwarteFehler({3162}, [&] { wp.getQFN(); }).at(0).location, u"CWPumpe2::getQFN");
    EXPECT_EQ(erwarteFehler({3162}, [&] { CWPumpe2::getQuellenMedium(-1); }).at(0).location,
              u"CWPumpe2::getQuellenMedium()");
}

// getTabellenWert reads a row's value directly, only multiplying by the unit count and without
// interpolation. It succeeds only on an existing row's source temperature and at either the 35 °C
// or the second flow temperature.
TEST_F(WPumpe2Test, TableValues)
{
    CWPumpe2 wp;
    fuelle(wp, u"Sole 8");
    // With two units the powers double, but the COP does not.
    wp.SetAnzahl(2);
    struct Fall
    {
        const char* name;
        int art;
        float quellTempC;
        float vorlaufTempC;
        bool gefunden;
        float soll;
    };
    // The kind selects the value: 0 source, 1 heating, 2 electric, 4 COP. The found cases show a
    // flow temperature 0.09 K away still matching (55.09), while 0.15 K does not. For the source
    // temperature, 0.05 K still finds a row and 0.1 K does not.
    const Fall faelle[] = {
        {"heating at 35.05 uses the 35 °C set, times 2 units", 1, 0.0f, 35.05f, true, 15.0f},
        {"source power in the second set", 0, 0.05f, 55.0f, true, 2 * 4.488f},
        {"electric power, second set within 0.1 K", 2, 4.95f, 55.09f, true, 4.4f},
        {"COP is never multiplied", 4, -5.0f, 35.0f, true, 4.0f},
        {"COP of the second set", 4, 5.0f, 55.0f, true, 4.0f},
        {"45 °C matches neither set", 1, 0.0f, 45.0f, false, 0.0f},
        {"flow temperature 0.15 K off", 1, 0.0f, 55.15f, false, 0.0f},
        {"no row at 2 °C", 1, 2.0f, 35.0f, false, 0.0f},
        {"source temperature 0.1 K off", 1, 0.1f, 35.0f, false, 0.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // -1 is set beforehand so that each case also shows the call writes 0 when nothing is
        // found.
        float wert = -1.0f;
        EXPECT_EQ(wp.getTabellenWert(f.art, f.quellTempC, f.vorlaufTempC, wert), f.gefunden);
        EXPECT_NEAR(wert, f.soll, 1e-5); // read from the row, only multiplied
    }
    // The COP of the 0 °C row at the second flow temperature, 55 °C, is its stored 3.0.
    float cop = 0.0f;
    EXPECT_TRUE(wp.getTabellenLeistungszahl(0.0f, 55.0f, cop));
    EXPECT_FLOAT_EQ(cop, 3.0f);
    float wert = 0.0f;
    // Kind 3 is not one of the kinds above and raises 3162.
    EXPECT_EQ(erwarteFehler({3162}, [&] { wp.getTabellenWert(3, 0.0f, 35.0f, wert); }).at(0).location,
              u"CWPumpe2::getTabellenWert");
}

// Each case reads one report id into a variant and checks both its type and its value. Whether an
// id applies, and with what type, depends on the record's medium type.
TEST_F(WPumpe2Test, ReportValues)
{
    CWPumpe2 sole;
    fuelle(sole, u"Sole 8");
    CWPumpe2 direkt;
    fuelle(direkt, u"Direkt 6");
    CWPumpe2 luft;
    fuelle(luft, u"Luft 7");
    // The text the report gives for an id that does not apply to the record's medium type.
    const std::u16string nz = u"brak zastosowania";
    struct Fall
    {
        const char* name;
        CWPumpe2* wp;
        int id;
        int typ;
        std::u16string text;
        float zahl;
    };
    // 393 and 394: heating 7.5 kW and electric 1.5 kW of the 0 °C row at 35 °C.
    const Fall faelle[] = {
        {"rating source temperature", &sole, 391, dtInt, u"", 0.0f},
        {"rating flow temperature", &sole, 392, dtFloat, u"", 35.0f},
        {"heating at the rating point", &sole, 393, dtFloat, u"", 7.5f},
        {"electric power at the rating point", &sole, 394, dtFloat, u"", 1.5f},
        {"pump name", &sole, 395, dtString, u"Pompa w obiegu solanki", 0.0f},
        {"air temperature only for air units", &sole, 390, dtString, nz, 0.0f},
        {"air temperature of an air unit", &luft, 390, dtInt, u"", -20.0f},
        {"source pump of direct evaporation", &direkt, 382, dtString, nz, 0.0f},
        {"brine flow of direct evaporation", &direkt, 389, dtString, nz, 0.0f},
        {"pump name of direct evaporation", &direkt, 395, dtString, nz, 0.0f},
        {"rating source temperature of direct evaporation", &direkt, 391, dtInt, u"", -1.0f},
        {"a plain value", &sole, 384, dtUInt, u"", 60.0f},
        {"price", &sole, 410, dtUInt, u"", 12000.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CKVXVariant v;
        // The ids are held as plain ints in the table and cast to the id type for the call.
        f.wp->GetWPumpeReportDaten(static_cast<TOrbentaDatenID>(f.id), v);
        // The type is checked first because the same id, 390, is a string for a brine unit but an
        // int for an air unit.
        ASSERT_EQ(v.GetKVXType(), f.typ);
        switch (f.typ) {
        case dtString:
            EXPECT_EQ(v.GetStringVal().m_str, f.text);
            break;
        case dtInt:
            EXPECT_EQ(v.GetIntVal(), static_cast<int>(f.zahl));
            break;
        case dtUInt:
            EXPECT_EQ(v.GetUIntVal(), static_cast<unsigned int>(f.zahl));
            break;
        default:
            EXPECT_NEAR(v.GetFloatVal(), f.zahl, 1e-5); // a row's own value
        }
    }
}

// reset has no implementation and only shows a message.
TEST_F(WPumpe2Test, ResetIsNotSupported)
{
    CWPumpe2 wp;
    fuelle(wp, u"Sole 8");
    // The message is expected with id 0, unlike the numbered errors elsewhere.
    const auto gezeigt = erwarteFehler({0}, [&] { wp.reset(); });
    // Only the first 39 characters, exactly the expected text's length, are compared, so whatever
    // the message adds after them may vary.
    EXPECT_EQ(gezeigt.at(0).text.substr(0, 39), u"CWPumpe2::reset() nicht implementiert !");
}

// The row check fails with 3130 for no rows, with 3131 for one row and with 3105 for duplicate
// temperatures in a fixed-speed unit. A modulating unit passes.
TEST_F(WPumpe2Test, RowCheck)
{
    CWPumpe2 wp;
    fuelle(wp, u"Sole 8");
    // Twelve empty slots; this error carries the record's name as its location, not a method name.
    CWPDatenArray leer;
    leer.SetSize(12);
    EXPECT_EQ(erwarteFehler({3130}, [&] { wp.PruefeLeistDaten(leer); }).at(0).location, u"Sole 8");

    CWPumpe2 eine;
    // After loading, "Kaputt Zeilen" holds only its one valid row.
    fuelle(eine, u"Kaputt Zeilen");
    EXPECT_EQ(erwarteFehler({3131}, [&] { eine.PruefeLeistDaten(eine.GetLeistDaten()); }).at(0).location,
              u"Kaputt Zeilen");

    // Two rows at 0 °C in a fixed-speed unit: wrong data, not a silent 0.
    CWPumpe2 doppelt;
    fuelle(doppelt, u"Sole doppelt");
    EXPECT_EQ(
        erwarteFehler({3105}, [&] { doppelt.PruefeLeistDaten(doppelt.GetLeistDaten()); }).at(0).location,
        u"CWPumpe2::PruefeLeistDaten");
    // getMVT at the duplicated temperature raises the same error rather than choosing one of the
    // rows.
    erwarteFehler({3105}, [&] { doppelt.getMVT(0.0f); });

    // A modulating unit holds its speed steps at one temperature.
    CWPumpe2 mod;
    fuelle(mod, u"Sole moduliert");
    EXPECT_NO_THROW(mod.PruefeLeistDaten(mod.GetLeistDaten()));
}

// SucheLeistDaten returns the two rows bracketing a source temperature; with option 1265 on, it
// also asks a yes/no question whenever it leaves the table.
TEST_F(WPumpe2Test, LookUpRowsAndTheirWarnings)
{
    CWPumpe2 wp;
    fuelle(wp, u"Sole 8");
    // The rows being searched are the record's own, sorted from -5 to 5 °C.
    const CWPDatenArray& zeilen = wp.GetLeistDaten();
    CWPLeistDaten* unten = nullptr;
    CWPLeistDaten* oben = nullptr;

    // Option 1265 off (its default): no warning anywhere.
    float t = -12.0f;
    // Below the table the two lowest rows are returned for extrapolation, and with the option off
    // nothing is shown.
    EXPECT_TRUE(wp.SucheLeistDaten(t, zeilen, unten, oben));
    EXPECT_EQ(unten->GetQuellTemp(), -5.0f);
    EXPECT_EQ(oben->GetQuellTemp(), 0.0f);

    t = 0.0f;
    EXPECT_TRUE(wp.SucheLeistDaten(t, zeilen, unten, oben));
    EXPECT_EQ(unten, oben) << "a row's own temperature uses that row alone";

    // Switches the warnings on for the rest of the test through the installed application object.
    m_anwendung.optionen.SetLongWert(1265, 1);
    struct Fall
    {
        const char* name;
        float quellTempC;
        bool ergebnis;
        float tempDanach;
        float untenC;
        float obenC;
        unsigned int warnung;
        std::u16string_view text;
    };
    // In the first two cases the temperature stays put and the call returns true. Above 10 °C the
    // temperature is cut to 10 and the call returns false, with a separate warning id for each
    // case.
    const Fall faelle[] = {
        {"below the table", -12.0f, true, -12.0f, -5.0f, 0.0f, 3127,
         u"Temperatura źródła ciepła: -12.0°C (< -5.0; jest ekstrapolowana; 0.0)"},
        {"above the table within value 387", 10.1f, true, 10.1f, 0.0f, 5.0f, 3129,
         u"Temperatura źródła ciepła: 10.1°C (> 5.0; jest ekstrapolowana; 0.0)"},
        {"above value 387: clamped", 10.2f, false, 10.0f, 0.0f, 5.0f, 3128,
         u"Temperatura źródła ciepła: 10.2°C (> 5.0; obliczana przez 10 °C)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A Yes answer is queued before each call, since every warning here asks a question.
        messages().answer(msg::AnswerYes);
        t = f.quellTempC;
        EXPECT_EQ(wp.SucheLeistDaten(t, zeilen, unten, oben), f.ergebnis);
        EXPECT_FLOAT_EQ(t, f.tempDanach);
        EXPECT_EQ(unten->GetQuellTemp(), f.untenC);
        EXPECT_EQ(oben->GetQuellTemp(), f.obenC);
        // The warning is the last message recorded, so this reads the one the call just showed.
        const Record& r = messages().records().back();
        EXPECT_EQ(r.textId, f.warnung);
        EXPECT_NE(r.text.find(f.text), std::u16string::npos);
        EXPECT_EQ(r.style & msg::ButtonsMask, msg::ButtonsYesNo);
        EXPECT_EQ(r.caption, u"Muldrex");
        EXPECT_EQ(m_anwendung.warnOption(), 1) << "Yes keeps the warnings";
    }

    // No turns the warnings off for the following look-ups.
    messages().answer(msg::AnswerNo);
    // Answering No to this warning turns the warnings off.
    t = -12.0f;
    wp.SucheLeistDaten(t, zeilen, unten, oben);
    EXPECT_EQ(m_anwendung.warnOption(), 0);
    const std::size_t gezeigt = messages().records().size();
    // 20 °C would warn if the warnings were still on; the unchanged message count shows that No
    // lasts for later calls.
    t = 20.0f;
    wp.SucheLeistDaten(t, zeilen, unten, oben);
    EXPECT_EQ(messages().records().size(), gezeigt);
}

// SaveAs writes the values and the rows under a new name while the record keeps its own. An empty
// name is refused with 3105.
TEST_F(WPumpe2Test, SaveAsWritesValuesAndRowsUnderTheNewName)
{
    CWPumpe2 wp;
    fuelle(wp, u"Sole 8");
    // OK dismisses the error that SaveAs shows for an empty name.
    messages().answer(msg::AnswerOk);
    wp.SaveAs(CKVXString());
    EXPECT_EQ(messages().records().back().textId, 3105u);
    EXPECT_EQ(messages().records().back().location, u"CWPumpe2::SaveAs");

    // Changed only in memory, so finding 75 under the new name shows SaveAs writes the record's
    // current values.
    wp.get(idLeistungUP) = 75u;
    wp.SaveAs(S(u"Sole 8 Kopia"));
    EXPECT_EQ(wp.GetName().m_str, u"Sole 8") << "the record keeps its identity";
    EXPECT_EQ(m_files->readFromDisk(u"Sole 8 Kopia", u"LeistungUP"), u"75");
    // The rows go in the order the record holds them: sorted.
    EXPECT_EQ(m_files->readFromDisk(u"Sole 8 Kopia", u"LeistDaten0"),
              CKVXString::EnCode(S(kZeileMinus5)).m_str);
    EXPECT_EQ(m_files->readFromDisk(u"Sole 8 Kopia", u"LeistDaten2"), CKVXString::EnCode(S(kZeile5)).m_str);
    // Only three rows exist, so no fourth key is written.
    EXPECT_EQ(m_files->readFromDisk(u"Sole 8 Kopia", u"LeistDaten3"), u"<missing>");

    // Loading the new record back gives the same sorted rows and the changed value.
    CWPumpe2 kopie;
    fuelle(kopie, u"Sole 8 Kopia");
    EXPECT_EQ(quellTemps(kopie), (std::vector<float>{-5.0f, 0.0f, 5.0f}));
    EXPECT_EQ(kopie.get(idLeistungUP).GetUIntVal(), 75u);
}

// SaveLeistDaten writes the given rows to keys in the order given, removes keys beyond them, and
// holds its own sorted copies in memory.
TEST_F(WPumpe2Test, SaveLeistDatenStoresAndReloadsTheRows)
{
    CWPumpe2 wp;
    fuelle(wp, u"Sole 8");
    CWPDatenArray neue;
    // The first argument is the source temperature and the ninth the maximum flow temperature.
    // This 10 °C row has 0 there, which the save replaces.
    neue.Add(new CWPLeistDaten(10, 11, 10, 2, 2.5f, 9.08f, 7.6f, 50, 0, 5.5f, 4, 0));
    neue.Add(new CWPLeistDaten(-10, 5, 4.5f, 1.5f, 2, 3.56f, 2.58f, 50, 55, 3.333f, 2.25f, 0));
    neue.Add(new CWPLeistDaten(0, 7.5f, 6.6f, 1.5f, 2.2f, 6.06f, 4.488f, 50, 58, 5, 3, 0));
    neue.Add(new CWPLeistDaten(-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 50, 56, 4, 2.5f, 0));
    wp.SaveLeistDaten(neue);

    // Keys 0 to 3 hold the given rows in the given order; 4 to 11 are gone.
    CKVXString text;
    // Key 1 holds the -10 °C row given second, in the same text form GetDatenString produces.
    neue.GetAt(1)->GetDatenString(text);
    EXPECT_EQ(m_files->readFromDisk(u"Sole 8", u"LeistDaten1"), text.m_str);
    // None of keys 4 to 11 may remain after saving four rows.
    for (int n = 4; n < 12; ++n) {
        CKVXString key;
        key.Format(u"LeistDaten%i", n);
        EXPECT_EQ(m_files->readFromDisk(u"Sole 8", key.m_str), u"<missing>") << n;
    }
    // Held sorted; the row without a maximum flow temperature got the one the
    // old rows gave at 0 °C (60).
    EXPECT_EQ(quellTemps(wp), (std::vector<float>{-10.0f, -5.0f, 0.0f, 10.0f}));
    EXPECT_FLOAT_EQ(wp.GetLeistDaten().GetAt(3)->GetMaxVorlaufTemp(), 60.0f);
    EXPECT_NE(wp.GetLeistDaten().GetAt(0), neue.GetAt(1)) << "the record holds its own rows";
    // The caller keeps ownership of the rows it passed in and deletes them here.
    neue.DeleteAll();

    // An incomplete table is shown and still saved.
    CWPDatenArray eine;
    // A single row is shown as error 3131 but is still saved.
    eine.Add(new CWPLeistDaten(0, 7.5f, 6.6f, 1.5f, 2.2f, 6.06f, 4.488f, 50, 58, 5, 3, 0));
    messages().answer(msg::AnswerOk);
    wp.SaveLeistDaten(eine);
    EXPECT_EQ(messages().records().back().textId, 3131u);
    EXPECT_EQ(quellTemps(wp), (std::vector<float>{0.0f}));
    // Key 1 from the four-row save is removed, so only the one row remains.
    EXPECT_EQ(m_files->readFromDisk(u"Sole 8", u"LeistDaten1"), u"<missing>");
    eine.DeleteAll();
}

// Saves changed values and rows, then checks in a forked child process that a record read back
// from the files on disk matches them exactly.
TEST_F(WPumpe2Test, SavedHeatPumpReadsBackTheSameInANewProcess)
{
    CWPumpe2 wp;
    fuelle(wp, u"Sole 8");
    // Values of several types are changed (unsigned, string, float, bool, signed) so that each
    // type's round trip is covered.
    wp.get(idLeistungUP) = 80u;
    wp.get(idWPident) = S(u"Zmieniona");
    wp.get(idTempDiffVerfluess) = 7.5f;
    wp.get(idPHI) = false;
    wp.get(idMinLuftTemp) = -18;
    // SaveDaten writes the values; the rows go separately through SaveLeistDaten.
    wp.SaveDaten();
    CWPDatenArray neue;
    neue.Add(new CWPLeistDaten(7, 11, 10, 2, 2.5f, 9.08f, 7.6f, 45, 61, 5.5f, 4, 0));
    neue.Add(new CWPLeistDaten(-7, 5, 4.5f, 1.5f, 2, 3.56f, 2.58f, 45, 55, 3.333f, 2.25f, 0));
    wp.SaveLeistDaten(neue);
    neue.DeleteAll();

    // The ids and values are captured before the fork, after SaveLeistDaten, for the child to
    // compare against.
    std::vector<std::uint16_t> ids;
    wp.getDatenIDs(ids);
    std::vector<CKVXVariant> werte;
    for (std::uint16_t id : ids)
        werte.emplace_back(static_cast<const CKVXVariant&>(wp.get(static_cast<TOrbentaDatenID>(id))));
    std::vector<CWPLeistDaten> zeilen;
    for (const CWPLeistDaten* z : wp.GetLeistDaten())
        if (z)
            zeilen.push_back(*z);
    ASSERT_EQ(zeilen.size(), 2u);

    // The paths are taken before forking so that the child can reopen the same files.
    const CKVXString dat = m_files->userDatabasePath();
    const CKVXString bib = m_files->libraryPath();
    // The child reopens the files by path and fills a new record from them, so only what was
    // written to disk can supply the values.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        int abweichungen = 0;
        try {
            oeffneNeuImKind(dat, bib);
            CWPumpe2 gelesen;
            CKVXdatenProvider::get().fill(gelesen, S(u"Sole 8"));
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const CKVXVariant& w = gelesen.get(static_cast<TOrbentaDatenID>(ids[i]));
                // Both the value and its type must match; a value read back under another type
                // counts as a difference.
                if (!(w == werte[i]) || w.GetKVXType() != werte[i].GetKVXType()) {
                    std::fprintf(stderr, "value %u differs\n", ids[i]);
                    ++abweichungen;
                }
            }
            std::vector<const CWPLeistDaten*> z;
            for (const CWPLeistDaten* r : gelesen.GetLeistDaten())
                if (r)
                    z.push_back(r);
            if (z.size() != zeilen.size()) {
                std::fprintf(stderr, "%zu rows\n", z.size());
                ++abweichungen;
            } else {
                for (std::size_t r = 0; r < z.size(); ++r) {
                    // All twelve fields of each row, in one fixed order shared with the expected
                    // array.
                    const float ist[] = {
                        z[r]->GetQuellTemp(),       z[r]->GetHeizLeistung35(),  z[r]->GetHeizLeistung2(),
                        z[r]->GetElLeistung35(),    z[r]->GetElLeistung2(),     z[r]->GetKaelteLeistung35(),
                        z[r]->GetKaelteLeistung2(), z[r]->GetVorlaufTemp2(),    z[r]->GetMaxVorlaufTemp(),
                        z[r]->GetStufe(),           z[r]->GetLeistungszahl35(), z[r]->GetLeistungszahl2()};
                    const CWPLeistDaten& s = zeilen[r];
                    const float soll[] = {
                        s.GetQuellTemp(),       s.GetHeizLeistung35(),  s.GetHeizLeistung2(),
                        s.GetElLeistung35(),    s.GetElLeistung2(),     s.GetKaelteLeistung35(),
                        s.GetKaelteLeistung2(), s.GetVorlaufTemp2(),    s.GetMaxVorlaufTemp(),
                        s.GetStufe(),           s.GetLeistungszahl35(), s.GetLeistungszahl2()};
                    // Floats are compared exactly, so any rounding in the stored text counts as a
                    // difference.
                    for (int f = 0; f < 12; ++f)
                        if (ist[f] != soll[f]) {
                            std::fprintf(stderr, "row %zu field %d differs\n", r, f);
                            ++abweichungen;
                        }
                }
            }
        } catch (...) {
            ::_exit(102);
        }
        ::_exit(abweichungen > 100 ? 100 : abweichungen);
    }
    // The child exits with its count of differences capped at 100 so that it fits the exit status,
    // or with 102 if anything threw.
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "values or rows that differ in the new process (101/102: set-up failed)";
    // The rows were given as 7 then -7 °C, and after the save the record holds them sorted.
    EXPECT_FLOAT_EQ(zeilen[0].GetQuellTemp(), -7.0f) << "the rows were read back sorted";
}

// Values out of range take defaults. Rows that cannot be used show numbered errors and make
// Leistung throw, and an unknown medium type fails only at the rating point.
TEST_F(WPumpe2Test, BrokenRecordsGetDefaultsOrAClearError)
{
    // Values out of range take their defaults; rows without a maximum flow
    // temperature then get the default 55 °C of value 385.
    CWPumpe2 werte;
    fuelle(werte, u"Kaputt Werte");
    // The stored 1e39, -1e39, -5, 99999, -500 and -1 fall back to 10, 3, 30, 10, -16 and 350.
    EXPECT_FLOAT_EQ(werte.get(idTempDiffVerfluess).GetFloatVal(), 10.0f);
    EXPECT_FLOAT_EQ(werte.get(idTempDiffVerdampf).GetFloatVal(), 3.0f);
    EXPECT_EQ(werte.get(idMinInterpolTempVL).GetUIntVal(), 30u);
    EXPECT_EQ(werte.get(idMaxInterpolTempSO).GetUIntVal(), 10u);
    EXPECT_EQ(werte.get(idMinLuftTemp).GetIntVal(), -16);
    EXPECT_EQ(werte.get(idLeistungSP).GetUIntVal(), 350u);
    // All rows store 0 as their maximum flow temperature, so each takes 55 and the interpolation
    // stays at 55.
    EXPECT_NEAR(werte.getMVT(-2.5f), 55.0f, 1e-5);
    // With the default spread 10 K the correction leaves the table's 1.5 kW.
    float el = -1.0f;
    werte.Leistung(2, 0.0f, 35.0f, 35.0f, 25.0f, el, -1.0f, -1.0f);
    EXPECT_NEAR(el, 1.5f, 1e-5);

    struct Fall
    {
        const char* name;
        std::u16string_view wp;
        std::vector<unsigned int> fehler;
    };
    // Each broken table produces its own error followed by 3122 from Leistung.
    const Fall faelle[] = {
        {"rows that are no numbers leave one valid row", u"Kaputt Zeilen", {3131, 3122}},
        {"no rows at all", u"Kaputt leer", {3130, 3122}},
        {"a result beyond the float range", u"Kaputt riesig", {3105, 3122}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWPumpe2 wp;
        fuelle(wp, f.wp);
        float wert = -1.0f;
        const std::size_t vorher = messages().records().size();
        // One OK is queued per expected message so that none of the shown errors waits for an
        // answer.
        messages().answer(msg::AnswerOk, static_cast<int>(f.fehler.size()));
        // At 10 °C the "Kaputt riesig" line reaches about 3e39 kW, beyond the float range. Every
        // case here throws after setting the output to 0.
        EXPECT_THROW(wp.Leistung(1, 10.0f, 35.0f, 35.0f, 28.0f, wert, -1.0f, -1.0f), platform::UserException);
        EXPECT_EQ(wert, 0.0f);
        std::vector<unsigned int> ids;
        for (std::size_t i = vorher; i < messages().records().size(); ++i)
            ids.push_back(messages().records()[i].textId);
        EXPECT_EQ(ids, f.fehler);
        // The last message, 3122, carries Leistung's own location.
        EXPECT_EQ(messages().records().back().location, u"WPumpe2::Leistung");
    }

    // An unknown medium type: the rating point is an error, the rows still work.
    CWPumpe2 medium;
    fuelle(medium, u"Kaputt Medium");
    erwarteFehler({3162}, [&] { medium.getAPQ(); });
    float heiz = 0.0f;
    medium.Leistung(1, 0.0f, 35.0f, 35.0f, 28.0f, heiz, -1.0f, -1.0f);
    // Leistung still finds the 0 °C row even though the medium type has no rating point.
    EXPECT_NEAR(heiz, 7.5f, 1e-5); // the 0 °C row at 35 °C
}

} // namespace

} // namespace WPumpe2_test
