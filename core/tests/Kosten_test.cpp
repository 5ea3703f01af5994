// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kosten.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace Kosten_test {

namespace {

using testing_support::messages;

class KostenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The texts the cost functions read are put into the resource manager here and freed again
        // in TearDown.
        const std::pair<unsigned, const char16_t*> texte[] = {
            {3140, u"Pompa ciepła"},
            {3511, u"Olej"},
            {3512, u"Gaz"},
            {3513, u"Piec akumulacyjny"},
            {3514, u"Elektryczne"},
            {3683, u"PC"},
            {3684, u"Olej"},
            {3685, u"Gaz"},
            {3686, u"Akum."},
            {3687, u"Elektr."},
            {3519, u"Pompa obiegowa c.o."},
            {3212, u"Pompa w obiegu solanki"},
            {3462, u"Wentylator, odszranianie"},
            {3213, u"Pompa studni"},
            {3314, u"Wentylator"},
            {3457, u"Grzałka elektryczna"},
            {3366, u"(w tym: %s)"},
            {4221, u"Muldrex"},
        };
        for (const auto& [id, t] : texte)
            CResManager::setEntry(static_cast<std::uint16_t>(id), CKVXString(t));
        // The tariff: 20 and 15 on the two heat-pump tariffs, others at 30 +.
        m_preise.Preis1 = 20.0f;
        m_preise.Preis2 = 15.0f;
        m_preise.Preis3 = 30.0f;
        m_preise.Preis4 = 31.0f;
        m_preise.Preis5 = 32.0f;
        m_preise.Preis6 = 33.0f;
        m_preise.Preis8 = 10.0f;
        m_preise.Preis6Kopie = 40.0f;
        // Each entry pairs a price with an efficiency in percent. For gas at 7 and 90 %, 9000 kWh
        // of heat need 10000 kWh of fuel, which costs 700.
        m_kosten[2] = {7.0f, 90}; // gas
        m_kosten[1] = {9.0f, 85}; // oil
        m_kosten[3] = {6.0f, 0};  // own generator without an efficiency
    }
    void TearDown() override { CResManager::freeRes(); }

    TTarifPreise m_preise;
    TBKostenListe m_kosten{};
};

TEST_F(KostenTest, EnergyAndTariffCosts)
{
    // The cost is energy / 100 * price * share / 100, plus 0.5 and then truncated: 4000 / 100 * 20
    // * 100 / 100 = 800, and a share of 55 gives 440.
    EXPECT_EQ(BerechneEnergieKosten(4000.0f, 20.0f, 100), 800);
    EXPECT_EQ(BerechneEnergieKosten(4000.0f, 20.0f, 55), 440);
    EXPECT_EQ(BerechneEnergieKosten(10.0f, 24.0f, 100), 2) << "2.4 + 0.5 cut to 2";
    EXPECT_EQ(BerechneEnergieKosten(15.0f, 10.0f, 100), 2) << "1.5 + 0.5 gives 2";
    // With two tariffs, 1000 kWh at 20 and a 60 % share give 120, and at 15 and 40 % give 60. With
    // a first argument of 0, only the last price counts: 1000 / 100 * 25 = 250.
    EXPECT_EQ(BerechneTarifKosten(1, 1000.0f, 20.0f, 60, 15.0f, 40, 99.0f), 120 + 60);
    EXPECT_EQ(BerechneTarifKosten(0, 1000.0f, 20.0f, 60, 15.0f, 40, 25.0f), 250);
    // A result too large for int is held at its largest value instead of overflowing.
    EXPECT_EQ(BerechneEnergieKosten(1e30f, 20.0f, 100), std::numeric_limits<int>::max()) << "kept in range";
}

TEST_F(KostenTest, SecondEnergyCarrier)
{
    // Gas at 90 % and 7: 9000 kWh of heat need 10000 kWh of fuel, 700.
    EXPECT_EQ(GetKostenZweiterET(2, zetGas, 9000.0f, 0.0f, m_preise, 60, 40, m_kosten), 700);
    // Oil at 85 %: (7000 + 1500) / 0.85 = 10000 kWh at 9: 900.
    EXPECT_EQ(GetKostenZweiterET(8, zetOel, 7000.0f, 1500.0f, m_preise, 60, 40, m_kosten), 900);
    // A heating element: heating at price 3 alone, hot water like the heat pump.
    m_preise.P4wieWP = 1;
    // 1000 kWh of heating at price 3 (30) cost 300; 1000 kWh of hot water on the two heat-pump
    // tariffs cost 120 + 60.
    EXPECT_EQ(GetKostenZweiterET(0, zetGas, 1000.0f, 1000.0f, m_preise, 60, 40, m_kosten), 300 + 120 + 60);
    EXPECT_NEAR(GetPreisZweiterET(zetGas, m_kosten), 7.0f, 1e-6);
    EXPECT_NEAR(GetWirkungsgradZweiterET(zetOel, m_kosten), 0.85f, 1e-6);

    struct Row
    {
        const char* name;
        std::function<void()> call;
        unsigned int textId;
        std::u16string location;
    };
    // Each row names a call that must show a message with the given text id and location before it
    // throws. The mode check reports its location as "GetPumpenZusatztext2".
    const Row rows[] = {
        {"no efficiency",
         [&] { GetKostenZweiterET(4, zetEigener, 100.0f, 0.0f, m_preise, 50, 50, m_kosten); }, 3105,
         u"GetKostenZweiterET"},
        {"no efficiency as a fraction", [&] { GetWirkungsgradZweiterET(zetEigener, m_kosten); }, 3105,
         u"GetWirkungsgradZweiterET"},
        {"unknown carrier", [&] { GetKostenZweiterET(2, 7, 100.0f, 0.0f, m_preise, 50, 50, m_kosten); }, 3162,
         u"GetKostenZweiterET"},
        {"unknown carrier price", [&] { GetPreisZweiterET(-1, m_kosten); }, 3162, u"GetPreisZweiterET"},
        {"unknown source kind",
         [] {
             CKVXString t;
             GetPumpenZusatztext(5, 1, 0, t);
         },
         3162, u"GetPumpenZusatztext"},
        {"unknown mode",
         [] {
             CKVXString t;
             GetPumpenZusatztext(0, 9, 0, t);
         },
         3162, u"GetPumpenZusatztext2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An answer is queued before every call because each failing call shows its message first.
        messages().answer(1);
        EXPECT_THROW(row.call(), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, row.textId);
        EXPECT_EQ(messages().records().back().location, row.location);
    }
}

TEST_F(KostenTest, Names)
{
    const CKVXString eigener(u"Pellet");
    // For kind 3, the short name is the caller's own name while the full name is text 3513. An
    // out-of-range short name throws, whereas the full name and the carrier name give "?".
    EXPECT_EQ(GetHeizsystemKurzName(3, eigener).m_str, u"Pellet");
    EXPECT_EQ(GetHeizsystemName(3, eigener).m_str, u"Piec akumulacyjny");
    EXPECT_EQ(GetHeizsystemName(5, eigener).m_str, u"Pellet");
    EXPECT_EQ(GetHeizsystemName(6, eigener).m_str, u"?");
    EXPECT_EQ(GetNameZweiterET(0, eigener).m_str, u"Gaz");
    EXPECT_EQ(GetNameZweiterET(4, eigener).m_str, u"Pellet");
    EXPECT_EQ(GetNameZweiterET(5, eigener).m_str, u"?");
    messages().answer(1);
    EXPECT_THROW(GetHeizsystemKurzName(6, eigener), platform::UserException);
    EXPECT_EQ(messages().records().back().text, u"Msg: 7567");

    // The names stand as labels with a capital; in the list behind a label
    // they are written small.
    CKVXString t;
    // The parts are joined by ", " and put in place of %s in "(w tym: %s)".
    GetPumpenZusatztext(0, 1, 0, t);
    EXPECT_EQ(t.m_str, u"(w tym: pompa obiegowa c.o., pompa w obiegu solanki)");
    GetPumpenZusatztext(1, 1, 0, t);
    EXPECT_EQ(t.m_str, u"(w tym: pompa obiegowa c.o., wentylator, odszranianie)");
    GetPumpenZusatztext(3, 3, 0, t);
    EXPECT_EQ(t.m_str, u"(w tym: pompa obiegowa c.o., grzałka elektryczna)");
    // Where the result shows the second generator's cost apart, the text
    // leaves it out.
    GetPumpenZusatztext(3, 3, 0, t, false);
    EXPECT_EQ(t.m_str, u"(w tym: pompa obiegowa c.o.)");
    GetPumpenZusatztext(0, 2, 0, t, false);
    EXPECT_EQ(t.m_str, u"(w tym: pompa obiegowa c.o., pompa w obiegu solanki)");
}

TEST_F(KostenTest, RunningCostsOfTheHeatPumpSystem)
{
    // SetWert fills the positions that GetBetriebsKostenWP reads; the comments give the price each
    // position is charged at.
    CAuswertDaten d;
    d.SetWert(5, 3000.0f); // heat-pump electricity, heating
    d.SetWert(6, 1000.0f); // heat-pump electricity, hot water
    d.SetWert(11, 500.0f); // counted unless VSE
    d.SetWert(9, 9000.0f); // second generator, heating
    d.SetWert(14, 100.0f); // at price 5 unless AVE
    d.SetWert(12, 100.0f); // 12, 13, 17, 15 at price 6
    d.SetWert(13, 100.0f);
    d.SetWert(17, 100.0f);
    d.SetWert(15, 100.0f);
    d.SetWert(16, 1000.0f); // always like the heat pump
    d.SetWert(19, 1000.0f); // at price 8
    int zweiter = 0;
    // Electricity 4500 kWh: 4500/100*20*60/100 = 540 and 4500/100*15*40/100 = 270.
    // Gas: 700. Price 5: 32. Price 6: 66 + 33 + 33. Value 16: 120 + 60.
    // Value 19: 100. Extra 250 kWh at 40: 100.
    const int summe = GetBetriebsKostenWP(d, m_preise, 60, 40, 2, zetGas, m_kosten, 0, 250.0f, zweiter);
    // Only the second generator's cost, 700, is written to zweiter; it is also part of the total.
    EXPECT_EQ(zweiter, 700);
    EXPECT_EQ(summe, 540 + 270 + 700 + 32 + 66 + 33 + 33 + 180 + 100 + 100);

    // With VSE set, value 11 leaves the electricity (4000 kWh instead of 4500). With AVE set, the
    // price-5 item is dropped. The flags passed drop value 19 and the extra energy.
    d.m_bVSE = true;
    d.m_bAVE = true;
    const int ohne = GetBetriebsKostenWP(d, m_preise, 60, 40, 2, zetGas, m_kosten,
                                         kOhneWert19 | kOhneZusatzEnergie, 250.0f, zweiter);
    // Electricity 4000 kWh: 480 + 240; no price-5, value-19 or extra costs.
    EXPECT_EQ(ohne, 480 + 240 + 700 + 66 + 33 + 33 + 180);

    // A null pointer gives 0.
    EXPECT_EQ(SummeZusatzKosten(nullptr), 0);
    d.SetWert(7, 1.2f);
    d.SetWert(8, 2.2f);
    d.SetWert(10, 0.0f);
    // Values 7 to 10 are summed, with value 9 still at 9000 from above: 9003.4 + 0.5 = 9003.9,
    // truncated to 9003.
    EXPECT_EQ(SummeZusatzKosten(&d), 9003) << "9000 + 1.2 + 2.2 + 0.5, cut";
}

TEST_F(KostenTest, CostsAreComputedInSinglePrecision)
{
    struct Row
    {
        const char* name;
        float energie;
        float preis;
        int anteil;
        int erwartet; // whole currency units, exact
    };
    const Row rows[] = {
        // 17500 / 100 = 175; 175 * 12.7f (12.69999981) = 2222.4999666, which a
        // float (spacing 1/4096 there) holds as 2222.5; * 100 / 100 = 2222.5;
        // + 0.5 gives 2223. The exact decimal product would give 2222.
        {"product rounds up to a half in float", 17500.0f, 12.7f, 100, 2223},
        // 175 * 12.7f = 2222.5f; * 50 = 111125; / 100 = 1111.25; + 0.5 cut: 1111.
        {"same product at half the share", 17500.0f, 12.7f, 50, 1111},
        // 4000 / 100 * 20 * 55 / 100 = 440, exact in float.
        {"exact product", 4000.0f, 20.0f, 55, 440},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // These results depend on float arithmetic; computing in double would change the first row
        // and the sum below.
        EXPECT_EQ(BerechneEnergieKosten(row.energie, row.preis, row.anteil), row.erwartet);
    }

    // Values 7 to 10 added in float: 2222.2f (2222.19995117) + 0.3f (0.30000001)
    // = 2222.49995118, held as 2222.5 in float; + 0.5 gives 2223 (a double sum
    // would stay below the half and give 2222).
    CAuswertDaten d;
    d.SetWert(7, 2222.2f);
    d.SetWert(8, 0.3f);
    EXPECT_EQ(SummeZusatzKosten(&d), 2223);
}

TEST_F(KostenTest, SumsOfCostsStayInRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // 1e12 kWh at 40 is 4e11 on each tariff: each cost is held at the largest
    // int, and so must be their sum.
    CAuswertDaten riesig;
    // Every position is set to 1e12 so that every term in the running costs is held at the limit.
    for (int position = 1; position <= CAuswertDaten::kAnzahl; ++position)
        riesig.SetWert(position, 1e12f);
    struct Row
    {
        const char* name;
        std::function<int()> call;
        int erwartet;
    };
    // Each sum must stay at the int limit rather than wrap around when its held parts are added.
    const Row rows[] = {
        {"two tariffs at the largest int", [] { return BerechneTarifKosten(1, 1e12f, 40, 100, 40, 100, 0); },
         kMax},
        {"two tariffs at the smallest int",
         [] { return BerechneTarifKosten(1, -1e12f, 40, 100, 40, 100, 0); }, kMin},
        {"heating element for heating and hot water",
         [&] { return GetKostenZweiterET(0, zetGas, 1e12f, 1e12f, m_preise, 60, 40, m_kosten); }, kMax},
        {"running costs of the whole system",
         [&] {
             int zweiter = 0;
             return GetBetriebsKostenWP(riesig, m_preise, 60, 40, 2, zetGas, m_kosten, 0, 1e12f, zweiter);
         },
         kMax},
        // Electricity 3e12 kWh: 3.6e11 and 1.8e11, both at the largest int; the
        // extra energy of -1e12 kWh at 40 at the smallest: 2 max + min = max - 1.
        {"running costs with a negative item",
         [&] {
             CAuswertDaten d;
             d.SetWert(5, 2e12f);
             d.SetWert(6, 1e12f);
             int zweiter = 0;
             return GetBetriebsKostenWP(d, m_preise, 60, 40, 2, zetGas, m_kosten, 0, -1e12f, zweiter);
         },
         kMax - 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.call(), row.erwartet);
    }
}

TEST_F(KostenTest, EnergiesAndPricesThatAreNotFiniteAreWrongData)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    CAuswertDaten unendlich;
    // Only value 8 is infinite, so SummeZusatzKosten must reject the sum as soon as that value is
    // included.
    unendlich.SetWert(8, kInf);
    struct Row
    {
        const char* name;
        std::function<void()> call;
        std::u16string location;
    };
    // A non-finite input is reported where it is first used: the tariff and running-cost rows
    // report BerechneEnergieKosten, not their own names.
    const Row rows[] = {
        {"infinite energy", [] { BerechneEnergieKosten(kInf, 20.0f, 100); }, u"BerechneEnergieKosten"},
        {"infinite negative energy", [] { BerechneEnergieKosten(-kInf, 20.0f, 100); },
         u"BerechneEnergieKosten"},
        {"infinite price", [] { BerechneEnergieKosten(100.0f, kInf, 100); }, u"BerechneEnergieKosten"},
        {"price not a number", [] { BerechneEnergieKosten(100.0f, kNaN, 100); }, u"BerechneEnergieKosten"},
        {"infinite energy on two tariffs", [] { BerechneTarifKosten(1, kInf, 20.0f, 60, 15.0f, 40, 0.0f); },
         u"BerechneEnergieKosten"},
        {"infinite extra energy",
         [&] {
             int zweiter = 0;
             GetBetriebsKostenWP(CAuswertDaten(), m_preise, 60, 40, 2, zetGas, m_kosten, 0, kInf, zweiter);
         },
         u"BerechneEnergieKosten"},
        {"infinite value 8", [&] { SummeZusatzKosten(&unendlich); }, u"SummeZusatzKosten"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages().answer(1);
        EXPECT_THROW(row.call(), platform::UserException);
        // ASSERT keeps the test from calling back() on an empty record list.
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(messages().records().back().textId, 3105u);
        EXPECT_EQ(messages().records().back().location, row.location);
    }
}

TEST(Berichte, GroupsAndPictureNames)
{
    // Each pair is an id and the data group GetDatenGruppe must give for it.
    const std::pair<int, int> gruppen[] = {
        {1, 0},     {8, 0},    {146, 10},  {147, 0},   {702, 0},   {1364, 0},  {1219, 0},
        {1224, 10}, {711, 11}, {1143, 11}, {200, 1},   {300, 3},   {350, 4},   {400, 2},
        {440, 5},   {500, 6},  {600, 8},   {680, 10},  {30, 7},    {1400, 20}, {80, 12},
        {130, 13},  {5, 9},    {160, 10},  {1180, 14}, {1160, 15}, {1300, 16}, {1217, 17}};
    for (const auto& [id, gruppe] : gruppen)
        EXPECT_EQ(GetDatenGruppe(id), gruppe) << id;

    CKVXString pfad;
    CKVXString name;
    // The picture names replace the extension with a suffix and a file type that depend on the id:
    // 671 gives "_picV.bmp", 684 gives "_picXY.bmp" and 681 gives "_picSF.png".
    GetReportBildNamen(CKVXString(u"C:\\Daten\\Haus1.jqx"), 671, pfad, name);
    EXPECT_EQ(pfad.m_str, u"C:\\Daten\\Haus1_picV.bmp");
    EXPECT_EQ(name.m_str, u"Haus1_picV.bmp");
    // Only the last extension is cut, so "Dom.a.jqx" keeps "Dom.a".
    GetReportBildNamen(CKVXString(u"/home/jan/Projekty/Dom.a.jqx"), 684, pfad, name);
    EXPECT_EQ(pfad.m_str, u"/home/jan/Projekty/Dom.a_picXY.bmp");
    GetReportBildNamen(CKVXString(u"/p/Dom"), 681, pfad, name);
    EXPECT_EQ(name.m_str, u"Dom_picSF.png");
    // An empty project path gives an empty path and an empty name.
    GetReportBildNamen(CKVXString(), 671, pfad, name);
    EXPECT_TRUE(pfad.m_str.empty() && name.m_str.empty());
}

} // namespace

} // namespace Kosten_test
