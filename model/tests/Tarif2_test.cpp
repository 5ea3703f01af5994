// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Tarif2.h"

#include "model/tests/model_testing.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace Tarif2_test {

namespace {

using namespace model_testing;

// Each bracketed section is one tariff that the tests load by name. Names with no section here,
// such as "Standard", "Ganz neu", "Sperre" or "Ohne Monate", are expected to load with every value
// at its default. "Alt" holds blocking values with no decimal mark and start/end hours per period.
// "Neu" and "Komma" carry a decimal mark. The "Kaputt" sections hold values outside their ranges,
// not numbers at all, or beyond a float.
const std::u16string kUserDatabase = u"[Alt]\n"
                                     u"Von1=5\n"
                                     u"Bis1=19\n"
                                     u"Von2=19\n"
                                     u"Bis2=5\n"
                                     u"SperrZ1=1\n"
                                     u"SZVon1=11\n"
                                     u"SZBis1=13\n"
                                     u"SperrZ2=1\n"
                                     u"SZVon2=22\n"
                                     u"SZBis2=2\n"
                                     u"SperrZ3=0\n"
                                     u"SZVon3=6\n"
                                     u"SZBis3=8\n"
                                     u"SperrZ4=1\n"
                                     u"SZVon4=-3\n"
                                     u"SZBis4=30\n"
                                     u"[Neu]\n"
                                     u"SperrZ1=2.500000\n"
                                     u"SperrZ2=1.000000\n"
                                     u"SZVon1=11\n"
                                     u"SZBis1=13\n"
                                     u"[Komma]\n"
                                     u"SperrZ1=1,5\n"
                                     u"SperrZ2=3.000000\n"
                                     u"[Monate]\n"
                                     u"Tarif1Monate=1#1#0#0#1#0#0#0#0#1#1#1#\n"
                                     u"[Kurz]\n"
                                     u"Tarif1Monate=1#1#\n"
                                     u"[Kaputt Stunden]\n"
                                     u"Von1=-3\n"
                                     u"Bis1=99\n"
                                     u"Von2=25\n"
                                     u"SperrZ1=0.000000\n"
                                     u"[Kaputt Preise]\n"
                                     u"Preis1=-1e39\n"
                                     u"Preis2=1e39\n"
                                     u"Preis6=1e40\n"
                                     u"SperrZ1=0.000000\n"
                                     u"[Kaputt Sperre]\n"
                                     u"SperrZ1=nan\n"
                                     u"SperrZ2=-4.000000\n"
                                     u"[Kaputt Sperre lang]\n"
                                     u"SperrZ1=30.000000\n"
                                     u"[Kaputt Monate]\n"
                                     u"SperrZ1=0.000000\n"
                                     u"Tarif1Monate=x#nan#1#\n"
                                     u"[Kaputt Monate leer]\n"
                                     u"SperrZ1=0.000000\n"
                                     u"Tarif1Monate=###\n"
                                     u"[Kaputt Schalter]\n"
                                     u"SperrZ1=0.000000\n"
                                     u"Tarif1=ja\n"
                                     u"[Preise]\n"
                                     u"Preis1=21.500000\n"
                                     u"Preis2=14.250000\n"
                                     u"Preis3=30.000000\n"
                                     u"Preis4=31.000000\n"
                                     u"Preis5=32.000000\n"
                                     u"Preis6=33.000000\n"
                                     u"Preis7=34.000000\n"
                                     u"Preis8=35.000000\n"
                                     u"P3wieWP=1\n"
                                     u"P4wieWP=0\n"
                                     u"P5wieWP=1\n"
                                     u"P6wieWP=0\n"
                                     u"SperrZ1=0.000000\n";

// Every test reopens the same database contents in SetUp, so writes made by one test never reach
// the next.
class Tarif2Test : public DatenTest
{
protected:
    void SetUp() override { oeffne(kUserDatabase, u""); }

    // Fills the record through the provider singleton from the section with this name. Calling it
    // on a record that is already loaded refills it: MonthFactors relies on the new section's
    // months replacing the old ones.
    static void lade(CTarif2& tarif, std::u16string_view name)
    {
        CKVXdatenProvider::get().fill(tarif, S(name));
    }
};

// The order is pinned because ATariffSavedIsReadBackEqualInANewProcess reports a mismatch as 1
// plus the position in this list. Reordering the ids would change what its failure codes point at.
TEST_F(Tarif2Test, RequestsItsValuesInTheStatedOrder)
{
    CTarif2 tarif;
    std::vector<std::uint16_t> ids;
    tarif.getDatenIDs(ids);
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{428, 432, 429, 433, 441, 442, 443, 447, 452, 453, 427,
                                               431, 426, 430, 434, 437, 440, 444, 445, 446, 448, 450}));
}

TEST_F(Tarif2Test, DefaultTariffSharesFiftyEightPercent)
{
    // "Standard" has no section in kUserDatabase, so this checks the built-in defaults.
    CTarif2 tarif;
    lade(tarif, u"Standard");
    ASSERT_TRUE(tarif.IstInitialisiert());
    // By default all twelve months count as tariff-1 months.
    EXPECT_EQ(tarif.AnzahlTarif1Monate(), 12);
    // Window 5 to 19 is 14 hours of 24, no blocking: 100 * 14 / 24 = 58.3.
    EXPECT_EQ(tarif.ProzentTarif1(0.0f), 58);
    EXPECT_EQ(tarif.GetSummeSperrzeit(), 0.0f);
    // With 0 blocked hours the factor is 1 whatever the argument, here 123.
    EXPECT_NEAR(tarif.SperrzeitFaktor(123.0f), 1.0f, 1e-6);
    EXPECT_TRUE(tarif.SperrzeitAnAllenTagen());
}

// One row of ShareOfTariffOne. Each row holds tariff 1's window (von1 to bis1), the blocked hours
// of tariff 1 and tariff 2, both on/off switches, and how many leading months are marked for
// tariff 1. It also holds the percentage P passed to ProzentTarif1 and the expected integer share.
struct AnteilFall
{
    const char* name;
    unsigned int von1, bis1;
    float sperr1, sperr2;
    bool tarif1, tarif2;
    int monate;
    float prozent;
    int erwartet;
};

TEST_F(Tarif2Test, ShareOfTariffOne)
{
    // Result: (100 - P) * (n * r / (24 - D) / 12), cut to an integer, with the
    // window h, r = h - blocking in tariff 1, D = all blocked hours.
    const AnteilFall faelle[] = {
        {"defaults: 100 * 14/24 = 58.3", 5, 19, 0, 0, true, true, 12, 0, 58},
        {"over midnight 22-6: 8 h, 100 * 8/24 = 33.3", 22, 6, 0, 0, true, true, 12, 0, 33},
        {"equal hours: 24 h window, 100 * 24/24", 7, 7, 0, 0, true, true, 12, 0, 100},
        {"tariff 1 off", 5, 19, 0, 0, false, true, 12, 0, 0},
        {"tariff 2 off", 5, 19, 0, 0, true, false, 12, 0, 100},
        {"blocking 2 h in tariff 1: 100 * 12/22 = 54.5", 5, 19, 2, 0, true, true, 12, 0, 54},
        {"blocking 2 + 3 h: 100 * 12/19 = 63.2", 5, 19, 2, 3, true, true, 12, 0, 63},
        {"P = 20: 80 * 14/24 = 46.7", 5, 19, 0, 0, true, true, 12, 20, 46},
        {"six months: 100 * 6 * 14/24/12 = 29.2", 5, 19, 0, 0, true, true, 6, 0, 29},
        {"no tariff-1 month", 5, 19, 0, 0, true, true, 0, 0, 0},
        {"rest of 0 h", 5, 7, 2, 0, true, true, 12, 0, 0},
        {"24 blocked hours", 5, 19, 12, 12, true, true, 12, 0, 0},
        {"more blocking than tariff 2 holds: 100 * 14/12 capped", 5, 19, 0, 12, true, true, 12, 0, 100},
        {"P above 100 gives no negative share", 5, 19, 0, 0, true, true, 12, 150, 0},
    };
    // The counter gives each case its own section name, "Anteil A", "Anteil B" and so on up to
    // "Anteil N" for fourteen rows. None of these exists in the database, so every case starts
    // from the defaults.
    int nummer = 0;
    for (const AnteilFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTarif2 tarif;
        lade(tarif, u"Anteil " + std::u16string(1, static_cast<char16_t>(u'A' + nummer++)));
        // Only tariff 1's window is set. Tariff 2's window keeps its loaded default, so in
        // "blocking 2 h" the divisor becomes 24 - 2 = 22, and 12/22 * 100 = 54.5, cut to 54.
        tarif.set(idVon1, CKVXVariant(f.von1), 0);
        tarif.set(idBis1, CKVXVariant(f.bis1), 0);
        tarif.set(idSperrZ1, CKVXVariant(f.sperr1), 0);
        tarif.set(idSperrZ2, CKVXVariant(f.sperr2), 0);
        tarif.set(idTarif1, CKVXVariant(f.tarif1), 0);
        tarif.set(idTarif2, CKVXVariant(f.tarif2), 0);
        // The first f.monate entries become 1 and the rest stay 0. For example, 6 marks the first
        // six months and gives 6/12 of the full-year share.
        std::array<float, 12> monate{};
        for (int m = 0; m < f.monate; ++m)
            monate[static_cast<std::size_t>(m)] = 1.0f;
        tarif.setTarif1Monate(monate);
        EXPECT_EQ(tarif.ProzentTarif1(f.prozent), f.erwartet);
    }
}

TEST_F(Tarif2Test, BlockingTimeFactor)
{
    // A case of the blocking factor: blocked hours per day, whether blocking applies on all days,
    // and the expected factor.
    struct Fall
    {
        const char* name;
        float stunden;
        bool alleTage;
        float erwartet;
    };
    // 24 / (24 - x), on working days only weighted 0.714 and 0.286.
    const Fall faelle[] = {
        {"none", 0.0f, true, 1.0f},
        {"none, working days", 0.0f, false, 1.0f},
        {"2 h: 24/22", 2.0f, true, 24.0f / 22.0f},
        {"2 h working days: 24/22 * 0.714 + 0.286 = 1.0649", 2.0f, false, 24.0f / 22.0f * 0.714f + 0.286f},
        {"12 h: 2", 12.0f, true, 2.0f},
        {"12 h working days: 2 * 0.714 + 0.286 = 1.714", 12.0f, false, 1.714f},
    };
    CTarifBerechnung berechnung;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both factor functions are held to the same expectations for every case. Worked example
        // for 2 h on working days only: 24/22 = 1.0909, times 0.714 is 0.7789, plus 0.286 gives
        // 1.0649.
        EXPECT_NEAR(berechnung.GetSperrzeitFaktor(f.stunden, f.alleTage), f.erwartet, 1e-5);
        EXPECT_NEAR(berechnung.GetSperrzeitFaktor2(f.stunden, f.alleTage), f.erwartet, 1e-5);
    }
    // Pins the working-days value as a literal, independent of the expression in the table.
    EXPECT_NEAR(berechnung.GetSperrzeitFaktor(2.0f, false), 1.064909f, 1e-5);
    // At 24 hours the divisor 24 - x is 0, and at 30 it is negative. Each of these, and NaN, is
    // expected to raise one message with code 0 and an empty location.
    for (const float stunden : {24.0f, 30.0f, NAN}) {
        SCOPED_TRACE(stunden);
        erwarteFehler({{0, u""}}, [&] { berechnung.GetSperrzeitFaktor(stunden, true); });
    }
}

TEST_F(Tarif2Test, BlockedHoursOfTheTariff)
{
    CTarif2 tarif;
    // "Sperre" has no section, so only the blocking value set below differs from the defaults.
    lade(tarif, u"Sperre");
    tarif.set(idSperrZ1, CKVXVariant(2.0f), 0);
    // The monthly blocked hours are the daily hours times 30 days when blocking applies on all
    // days.
    EXPECT_NEAR(tarif.GetSperrStundenMonat(), 60.0f, 1e-5) << "2 h x 30 days";
    EXPECT_NEAR(tarif.SperrzeitFaktor(0.0f), 24.0f / 22.0f, 1e-5);
    // The weekend switch limits blocking to working days. That drops the month to 22 days, and the
    // factor becomes the weighted form tested in BlockingTimeFactor.
    tarif.set(idSZWoEnde, CKVXVariant(true), 0);
    EXPECT_FALSE(tarif.SperrzeitAnAllenTagen());
    EXPECT_NEAR(tarif.GetSperrStundenMonat(), 44.0f, 1e-5) << "2 h x 22 working days";
    EXPECT_NEAR(tarif.SperrzeitFaktor2(0.0f), 24.0f / 22.0f * 0.714f + 0.286f, 1e-5);

    // The sum adds the blocked hours of each tariff that is switched on: 2 + 1.5 = 3.5. Switching
    // tariff 1 and then tariff 2 off removes their shares one at a time.
    tarif.set(idSperrZ2, CKVXVariant(1.5f), 0);
    EXPECT_NEAR(tarif.GetSummeSperrzeit(), 3.5f, 1e-6);
    tarif.set(idTarif1, CKVXVariant(false), 0);
    EXPECT_NEAR(tarif.GetSummeSperrzeit(), 1.5f, 1e-6) << "only windows in use count";
    tarif.set(idTarif2, CKVXVariant(false), 0);
    EXPECT_EQ(tarif.GetSummeSperrzeit(), 0.0f);

    // Tariff 1 is back on with 24 blocked hours while tariff 2 stays off. The factor call is
    // expected to raise a message, while the share still follows the tariff-2-off rule.
    tarif.set(idTarif1, CKVXVariant(true), 0);
    tarif.set(idSperrZ1, CKVXVariant(24.0f), 0);
    erwarteFehler({{0, u""}}, [&] { tarif.SperrzeitFaktor(0.0f); });
    EXPECT_EQ(tarif.ProzentTarif1(0.0f), 100) << "tariff 2 is off";
}

// The older form is converted in memory at each load; the file keeps it
// until the user saves the tariff.
TEST_F(Tarif2Test, TheOlderBlockingFormIsConvertedInMemory)
{
    CTarif2 tarif;
    // "Alt" stores SperrZ1 and SperrZ2 as 1 with no decimal mark, so loading treats them as the
    // older form. Hours are then computed from the periods SZVon/SZBis against each tariff's
    // window.
    lade(tarif, u"Alt");
    // Tariff 1 (5-19): period 1 (11-13) gives 2 h, period 2 (22-2) none.
    // Tariff 2 (19-5): period 2 over midnight gives 4 h, period 1 none.
    // Period 3 is off; period 4 has hours outside the day and is left out.
    EXPECT_NEAR(tarif.get(idSperrZ1).GetFloatVal(), 2.0f, 1e-6);
    EXPECT_NEAR(tarif.get(idSperrZ2).GetFloatVal(), 4.0f, 1e-6);
    // Loading converts only the values in memory; the stored keys keep their old text "1".
    EXPECT_EQ(m_files->readFromDisk(u"Alt", u"SperrZ1"), u"1");
    EXPECT_EQ(m_files->readFromDisk(u"Alt", u"SperrZ2"), u"1");
    // A second record loaded from the unchanged file goes through the same conversion and gets the
    // same hours.
    CTarif2 wieder;
    lade(wieder, u"Alt");
    EXPECT_NEAR(wieder.get(idSperrZ2).GetFloatVal(), 4.0f, 1e-6) << "converted the same at the next load";

    // Once saved, the decimal point marks the new form.
    tarif.set(idSperrZ1, CKVXVariant(3.0f), 1);
    // The save wrote a value with a decimal mark, so this load reads 3 as it stands instead of
    // converting.
    CTarif2 nochmal;
    lade(nochmal, u"Alt");
    EXPECT_NEAR(nochmal.get(idSperrZ1).GetFloatVal(), 3.0f, 1e-6);
}

TEST_F(Tarif2Test, ValuesWithADecimalMarkAreNotConverted)
{
    CTarif2 neu;
    // "Neu" also holds SZVon1/SZBis1, yet SperrZ1 keeps the stored 2.5. A marked value is not
    // recomputed from periods.
    lade(neu, u"Neu");
    EXPECT_NEAR(neu.get(idSperrZ1).GetFloatVal(), 2.5f, 1e-6);
    EXPECT_NEAR(neu.get(idSperrZ2).GetFloatVal(), 1.0f, 1e-6);
    CTarif2 komma;
    // In "Komma" the comma sits in SperrZ1's value, and SperrZ2 is still expected at its stored
    // 3.0.
    lade(komma, u"Komma");
    EXPECT_NEAR(komma.get(idSperrZ2).GetFloatVal(), 3.0f, 1e-6) << "a comma marks the new form too";
}

TEST_F(Tarif2Test, ATariffWithoutBlockingKeysHasZeroBlockingAndIsNotWritten)
{
    CTarif2 tarif;
    lade(tarif, u"Ganz neu");
    EXPECT_EQ(tarif.get(idSperrZ1).GetFloatVal(), 0.0f);
    // "<missing>" is what readFromDisk returns for an absent key. Loading a tariff with no
    // blocking keys therefore writes nothing.
    EXPECT_EQ(m_files->readFromDisk(u"Ganz neu", u"SperrZ1"), u"<missing>");
}

TEST_F(Tarif2Test, OverlapAndBlockedHoursOfOnePeriod)
{
    // A case for one blocking period against one tariff window. It holds both tariffs' windows,
    // the period's start and end, which tariff to test, and the expected overlap flag and hours.
    struct Fall
    {
        const char* name;
        unsigned int von1, bis1, von2, bis2;
        unsigned int sv, sb;
        bool tarif1;
        bool ueberlappt;
        unsigned short stunden;
    };
    // Worked examples. 17-21 against 5-19 overlaps from 17 to 19, and against 19-5 from 19 to 21:
    // 2 h each. 3-6 against 5-19 overlaps from 5 to 6: 1 h. 22-2 against 19-5 runs 22-24 plus 0-2:
    // 4 h. A 7-7 window counts as overlapping with 0 hours here, though ProzentTarif1 treats 7-7
    // as a 24-hour window.
    const Fall faelle[] = {
        {"11-13 inside 5-19", 5, 19, 19, 5, 11, 13, true, true, 2},
        {"11-13 outside 19-5", 5, 19, 19, 5, 11, 13, false, false, 0},
        {"17-21 ends after 5-19: 2 h", 5, 19, 19, 5, 17, 21, true, true, 2},
        {"17-21 starts before 19-5: 2 h", 5, 19, 19, 5, 17, 21, false, true, 2},
        {"22-2 over midnight in 19-5: 4 h", 5, 19, 19, 5, 22, 2, false, true, 4},
        {"22-2 against 5-19", 5, 19, 19, 5, 22, 2, true, false, 0},
        {"3-6 across the start of 5-19: 1 h", 5, 19, 19, 5, 3, 6, true, true, 1},
        {"empty period 12-12", 5, 19, 19, 5, 12, 12, true, true, 0},
        {"equal window hours: length 0 here", 7, 7, 19, 5, 10, 12, true, true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CTarif2::TAlteSperrzeiten z;
        z.von1 = f.von1;
        z.bis1 = f.bis1;
        z.von2 = f.von2;
        z.bis2 = f.bis2;
        z.aktiv = {0, 1, 0, 0};
        z.von[1] = f.sv;
        z.bis[1] = f.sb;
        EXPECT_EQ(CTarif2::SperrzeitWaehrendTarif(2, f.tarif1, z), f.ueberlappt);
        EXPECT_EQ(CTarif2::GetSperrzeitWaehrendTarif(2, f.tarif1, z), f.stunden);
        EXPECT_EQ(CTarif2::GetSperrzeitWaehrendTarif(1, f.tarif1, z), 0) << "an inactive period";
    }
    // A default-constructed set of periods is enough, since numbers 0 and 5 fall outside 1 to 4.
    // Each function is expected to report 3162 with its own name as location.
    const CTarif2::TAlteSperrzeiten z;
    for (const int n : {0, 5}) {
        erwarteFehler({{3162, u"CTarif2::SperrzeitWaehrendTarif"}},
                      [&] { CTarif2::SperrzeitWaehrendTarif(n, true, z); });
        erwarteFehler({{3162, u"CTarif2::GetSperrzeitWaehrendTarif"}},
                      [&] { CTarif2::GetSperrzeitWaehrendTarif(n, true, z); });
    }
}

TEST_F(Tarif2Test, MonthFactors)
{
    CTarif2 tarif;
    lade(tarif, u"Monate");
    std::array<float, 12> f{};
    // "Monate" stores twelve factors, six of them 1, so the count is 6.
    tarif.getTarif1Monate(f);
    EXPECT_EQ(f, (std::array<float, 12>{1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(tarif.AnzahlTarif1Monate(), 6);

    // Three 1s and a 0.7 are expected to count as 4 months.
    tarif.setTarif1Monate({0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0.7f});
    // "%.0f" per factor: 0.7 is written as 1.
    EXPECT_EQ(m_files->readFromDisk(u"Monate", u"Tarif1Monate"), u"0#1#1#1#0#0#0#0#0#0#0#1#");
    EXPECT_EQ(tarif.AnzahlTarif1Monate(), 4);

    // A refilled record takes the months of its new tariff, not the old ones.
    lade(tarif, u"Kurz");
    tarif.getTarif1Monate(f);
    EXPECT_EQ(f, (std::array<float, 12>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "missing numbers give 0";
    // A section with no month key gives all twelve months, as for "Standard".
    lade(tarif, u"Ohne Monate");
    EXPECT_EQ(tarif.AnzahlTarif1Monate(), 12);

    // A NaN factor is expected to raise two messages in turn: 3105 from setTarif1Monate, then 3103
    // from Tarif2::Tarif1Monate.
    erwarteFehler({{3105, u"CTarif2::setTarif1Monate"}, {3103, u"Tarif2::Tarif1Monate"}}, [&] {
        tarif.setTarif1Monate({NAN, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    });
}

TEST_F(Tarif2Test, PriceRecord)
{
    CTarif2 tarif;
    // "Preise" sets all eight prices and the four P*wieWP switches, which the checks below read
    // back one by one.
    lade(tarif, u"Preise");
    TTarifPreise p;
    tarif.GetPreisDaten(p);
    EXPECT_NEAR(p.Preis1, 21.5f, 1e-6);
    EXPECT_NEAR(p.Preis2, 14.25f, 1e-6);
    EXPECT_NEAR(p.Preis3, 30.0f, 1e-6);
    EXPECT_NEAR(p.Preis4, 31.0f, 1e-6);
    EXPECT_NEAR(p.Preis5, 32.0f, 1e-6);
    EXPECT_NEAR(p.Preis6, 33.0f, 1e-6);
    EXPECT_NEAR(p.Preis7, 34.0f, 1e-6);
    EXPECT_NEAR(p.Preis8, 35.0f, 1e-6);
    EXPECT_NEAR(p.Preis6Kopie, 33.0f, 1e-6) << "the ninth price is Preis6 once more";
    EXPECT_EQ(p.P3wieWP, 1);
    EXPECT_EQ(p.P4wieWP, 0);
    EXPECT_EQ(p.P5wieWP, 1);
    EXPECT_EQ(p.P6wieWP, 0);

    CTarif2 standard;
    // The defaults give Preis1 11, Preis8 18 and P6wieWP 1. P6wieWP is the one switch whose
    // default the test pins.
    lade(standard, u"Standard");
    standard.GetPreisDaten(p);
    EXPECT_NEAR(p.Preis1, 11.0f, 1e-6);
    EXPECT_NEAR(p.Preis8, 18.0f, 1e-6);
    EXPECT_EQ(p.P6wieWP, 1) << "the default of P6wieWP is set";
}

TEST_F(Tarif2Test, BrokenStoredValuesTakeTheirDefaults)
{
    // A case for a section with values outside their ranges, listing the values each should fall
    // back to. sperrStunden is the expected blocking sum and monate the expected count of tariff-1
    // months.
    struct Fall
    {
        const char16_t* tarif;
        unsigned int von1, bis1, von2;
        float preis1, preis2, preis6;
        float sperrStunden;
        unsigned short monate;
        int anteil; // ProzentTarif1(0)
    };
    // Preis1 and Preis2 both fall back to 11 and Preis6 to 18. Preis6Kopie must match Preis6 after
    // the fallback too.
    const Fall faelle[] = {
        // Hours -3, 99 and 25 are none of a day: the defaults 5, 19, 19 and a
        // share of 100 * 14 / 24 = 58.3.
        {u"Kaputt Stunden", 5, 19, 19, 11.0f, 11.0f, 18.0f, 0.0f, 12, 58},
        // Prices -1e39, 1e39 and 1e40 (beyond a float) take the defaults.
        {u"Kaputt Preise", 5, 19, 19, 11.0f, 11.0f, 18.0f, 0.0f, 12, 58},
        // Blocking "nan" (no decimal mark: the older form, converted to 0) and
        // -4 count as none.
        {u"Kaputt Sperre", 5, 19, 19, 11.0f, 11.0f, 18.0f, 0.0f, 12, 58},
        // 30 blocked hours leave no rest of the window: no share.
        {u"Kaputt Sperre lang", 5, 19, 19, 11.0f, 11.0f, 18.0f, 30.0f, 12, 0},
        // "x#nan#1#": one readable tariff-1 month, 100 * 1 * 14 / 24 / 12 = 4.9.
        {u"Kaputt Monate", 5, 19, 19, 11.0f, 11.0f, 18.0f, 0.0f, 1, 4},
        // "###": three empty fields and nine missing ones, no tariff-1 month.
        {u"Kaputt Monate leer", 5, 19, 19, 11.0f, 11.0f, 18.0f, 0.0f, 0, 0},
        // "ja" is no number: the switch reads 0, tariff 1 is off.
        {u"Kaputt Schalter", 5, 19, 19, 11.0f, 11.0f, 18.0f, 0.0f, 12, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(platform::toUtf8(f.tarif));
        CTarif2 tarif;
        lade(tarif, f.tarif);
        EXPECT_EQ(tarif.get(idVon1).GetUIntVal(), f.von1);
        EXPECT_EQ(tarif.get(idBis1).GetUIntVal(), f.bis1);
        EXPECT_EQ(tarif.get(idVon2).GetUIntVal(), f.von2);
        TTarifPreise p;
        tarif.GetPreisDaten(p);
        EXPECT_EQ(p.Preis1, f.preis1);
        EXPECT_EQ(p.Preis2, f.preis2);
        EXPECT_EQ(p.Preis6, f.preis6);
        EXPECT_EQ(p.Preis6Kopie, f.preis6);
        EXPECT_EQ(tarif.GetSummeSperrzeit(), f.sperrStunden);
        EXPECT_EQ(tarif.AnzahlTarif1Monate(), f.monate);
        EXPECT_EQ(tarif.ProzentTarif1(0.0f), f.anteil);
        // A finite factor is required only below 24 blocked hours. "Kaputt Sperre lang" with 30 h
        // must raise the message instead, matching BlockingTimeFactor.
        if (f.sperrStunden < 24.0f)
            EXPECT_TRUE(std::isfinite(tarif.SperrzeitFaktor(0.0f)));
        else
            erwarteFehler({{0, u""}}, [&] { tarif.SperrzeitFaktor(0.0f); });
    }
}

TEST_F(Tarif2Test, ReportValues)
{
    CTarif2 tarif;
    lade(tarif, u"Preise");
    // The text a report entry gets in place of a value that does not apply.
    const std::u16string nz = u"brak zastosowania";
    struct Fall
    {
        const char* name;
        TOrbentaDatenID id;
        bool tarif1, tarif2;
        bool zutreffend;
    };
    // An entry is hidden when its tariff is off. Preis3 and Preis5 are hidden because P3wieWP and
    // P5wieWP are 1 in "Preise", while Preis4 and Preis6 show because their switches are 0. Preis7
    // shows even with both tariffs off.
    const Fall faelle[] = {
        {"Von1, tariff 1 on", idVon1, true, true, true},
        {"Von1, tariff 1 off", idVon1, false, true, false},
        {"Preis1, tariff 1 off", idPreis1, false, true, false},
        {"SperrZ1, tariff 1 off", idSperrZ1, false, true, false},
        {"Bis2, tariff 2 off", idBis2, true, false, false},
        {"Preis2, tariff 2 on", idPreis2, true, true, true},
        {"SperrZ2, tariff 2 off", idSperrZ2, true, false, false},
        {"Preis3 billed as heat pump", idPreis3, true, true, false},
        {"Preis4 own price", idPreis4, true, true, true},
        {"Preis5 billed as heat pump", idPreis5, true, true, false},
        {"Preis6 own price", idPreis6, true, true, true},
        {"Preis7 always", idPreis7, false, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tarif.set(idTarif1, CKVXVariant(f.tarif1), 0);
        tarif.set(idTarif2, CKVXVariant(f.tarif2), 0);
        CKVXVariant wert;
        tarif.GetTarifReportDaten(f.id, wert);
        if (f.zutreffend) {
            // An entry that applies must equal the stored variant in both its type and its value.
            EXPECT_EQ(wert.GetKVXType(), tarif.get(f.id).GetKVXType());
            EXPECT_TRUE(wert == tarif.get(f.id));
        } else {
            EXPECT_EQ(wert.GetStringVal().m_str, nz);
        }
    }
    // The loop left both tariffs off, yet Preis7 still reports its stored 34.
    CKVXVariant wert;
    tarif.GetTarifReportDaten(idPreis7, wert);
    EXPECT_NEAR(wert.GetFloatVal(), 34.0f, 1e-6);
}

TEST_F(Tarif2Test, OperationsOnAnEmptyRecord)
{
    CTarif2 tarif;
    // A record that was never loaded is not initialised. Each accessor below is expected to report
    // 3101 with its own name as location.
    EXPECT_FALSE(tarif.IstInitialisiert());
    std::array<float, 12> f{};
    erwarteFehler({{3101, u"CTarif2::getTarif1Monate"}}, [&] { tarif.getTarif1Monate(f); });
    erwarteFehler({{3101, u"CTarif2::setTarif1Monate"}}, [&] { tarif.setTarif1Monate(f); });
    CKVXVariant wert;
    erwarteFehler({{3101, u"CTarif2::GetTarifReportDaten"}},
                  [&] { tarif.GetTarifReportDaten(idPreis1, wert); });
    TTarifPreise p;
    erwarteFehler({{3101, u"CTarif2::GetPreisDaten"}}, [&] { tarif.GetPreisDaten(p); });

    // An empty value list named "Leer" is expected to raise 3105 at "CTarif2::init(1)", followed
    // by 3101 located at the list's name.
    CKVXwerteListe leer(S(u"Leer"));
    erwarteFehler({{3105, u"CTarif2::init(1)"}, {3101, u"Leer"}}, [&] { tarif.init(leer); });
}

TEST_F(Tarif2Test, SetSavesAndResetGoesBackToTheLoadedValues)
{
    CTarif2 tarif;
    lade(tarif, u"Preise");
    // A last argument of 1 writes the value to the file at once, with six decimals.
    tarif.set(idPreis1, CKVXVariant(25.0f), 1);
    EXPECT_EQ(m_files->readFromDisk(u"Preise", u"Preis1"), u"25.000000");

    // Assigning through get changes only the record in memory. reset then restores the loaded
    // values, and for Preis1 that is the 25 just saved.
    tarif.get(idPreis2) = 99.0f;
    tarif.reset();
    EXPECT_NEAR(tarif.get(idPreis2).GetFloatVal(), 14.25f, 1e-6);
    EXPECT_NEAR(tarif.get(idPreis1).GetFloatVal(), 25.0f, 1e-6) << "the saved value is the loaded one now";
    EXPECT_EQ(tarif.getNameRef().m_str, u"Preise");
}

TEST_F(Tarif2Test, ATariffSavedIsReadBackEqualInANewProcess)
{
    CTarif2 tarif;
    lade(tarif, u"Gespeichert");
    // Every value is changed through get and then written together by SaveDaten. The months are
    // set after that, since setTarif1Monate writes its own key.
    tarif.get(idTarif1) = true;
    tarif.get(idVon1) = 22u;
    tarif.get(idBis1) = 6u;
    tarif.get(idPreis1) = 12.34f;
    tarif.get(idTarif2) = false;
    tarif.get(idVon2) = 6u;
    tarif.get(idBis2) = 22u;
    tarif.get(idPreis2) = 27.5f;
    tarif.get(idSperrZ1) = 1.5f;
    tarif.get(idSperrZ2) = 2.0f;
    tarif.get(idSZWoEnde) = true;
    tarif.get(idPreis3) = 19.1f;
    tarif.get(idPreis4) = 19.2f;
    tarif.get(idPreis5) = 19.3f;
    tarif.get(idPreis6) = 19.4f;
    tarif.get(idPreis7) = 19.7f;
    tarif.get(idPreis8) = 19.8f;
    tarif.get(idP3wieWP) = true;
    tarif.get(idP4wieWP) = false;
    tarif.get(idP5wieWP) = true;
    tarif.get(idP6wieWP) = false;
    tarif.SaveDaten();
    const std::array<float, 12> monate = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    tarif.setTarif1Monate(monate);

    TTarifPreise vorher;
    tarif.GetPreisDaten(vorher);
    // The values are recorded in id order, so a position in this list matches one in ids inside
    // the new process.
    std::vector<CKVXVariant> werte;
    std::vector<std::uint16_t> ids;
    tarif.getDatenIDs(ids);
    for (std::uint16_t id : ids)
        werte.emplace_back(tarif.get(static_cast<TOrbentaDatenID>(id)));
    const int anteil = tarif.ProzentTarif1(10.0f);
    const float faktor = tarif.SperrzeitFaktor(0.0f);

    // The lambda's return value comes back as the exit code. 1 to 22 is the failing position plus
    // 1; 40 means the months differ, 41 the price record, 42 the share or factor, and 43 that any
    // message was recorded. 0 means everything matched.
    const int code = imNeuenProzess(*m_files, u"", [&] {
        CTarif2 gelesen;
        CKVXdatenProvider::get().fill(gelesen, S(u"Gespeichert"));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (!(gelesen.get(static_cast<TOrbentaDatenID>(ids[i])) == werte[i]))
                return 1 + static_cast<int>(i);
        }
        std::array<float, 12> m{};
        gelesen.getTarif1Monate(m);
        if (m != monate)
            return 40;
        TTarifPreise p;
        gelesen.GetPreisDaten(p);
        if (p.Preis1 != vorher.Preis1 || p.Preis6Kopie != vorher.Preis6Kopie || p.P5wieWP != vorher.P5wieWP)
            return 41;
        // The share and factor must match exactly, not approximately, because the read-back inputs
        // are expected to be equal.
        if (gelesen.ProzentTarif1(10.0f) != anteil || gelesen.SperrzeitFaktor(0.0f) != faktor)
            return 42;
        return messages().records().empty() ? 0 : 43;
    });
    EXPECT_EQ(code, 0) << "1 to 22: the value of that position of the id list differs";
}

TEST_F(Tarif2Test, ABufferKeepsTheBlockedHoursUntilTheTariffWritesItsValues)
{
    CTarif2 tarif;
    lade(tarif, u"Sperre");
    tarif.set(idSperrZ1, CKVXVariant(2.0f), 0);
    {
        // While the buffer lives, values the tariff writes through set are still picked up by the
        // blocking sum, the day switch and the monthly hours.
        const CTarif2::CWertePuffer puffer(tarif);
        EXPECT_EQ(tarif.GetSummeSperrzeit(), 2.0f);
        EXPECT_TRUE(tarif.SperrzeitAnAllenTagen());
        EXPECT_NEAR(tarif.SperrzeitFaktor(0.0f), 24.0f / 22.0f, 1e-5);
        // The tariff's own writes are read anew inside the buffer.
        tarif.set(idSperrZ1, CKVXVariant(3.0f), 0);
        tarif.set(idSZWoEnde, CKVXVariant(true), 0);
        EXPECT_EQ(tarif.GetSummeSperrzeit(), 3.0f);
        EXPECT_FALSE(tarif.SperrzeitAnAllenTagen());
        // 3 blocked hours times 22 working days gives 66.
        EXPECT_NEAR(tarif.GetSperrStundenMonat(), 66.0f, 1e-5) << "3 h x 22 working days";
    }
    // After the buffer a value changed in place counts at once.
    tarif.get(idSperrZ1) = 1.0f;
    tarif.get(idSZWoEnde) = false;
    EXPECT_EQ(tarif.GetSummeSperrzeit(), 1.0f);
    // 1 hour times 30 days, since the weekend switch is off again.
    EXPECT_NEAR(tarif.GetSperrStundenMonat(), 30.0f, 1e-5) << "1 h x 30 days";
}

} // namespace

} // namespace Tarif2_test
