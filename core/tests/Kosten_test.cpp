// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kosten.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using testing_support::messages;

class KostenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
            {3519, u"pompa obiegowa"},
            {3212, u"pompa solanki"},
            {3462, u"wentylator"},
            {3213, u"pompa"},
            {3314, u"wentylator"},
            {3457, u"grzałka"},
            {3366, u"(włącznie %s)"},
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
    EXPECT_EQ(BerechneEnergieKosten(4000.0f, 20.0f, 100), 800);
    EXPECT_EQ(BerechneEnergieKosten(4000.0f, 20.0f, 55), 440);
    EXPECT_EQ(BerechneEnergieKosten(10.0f, 24.0f, 100), 2) << "2.4 + 0.5 cut to 2";
    EXPECT_EQ(BerechneEnergieKosten(15.0f, 10.0f, 100), 2) << "1.5 + 0.5 gives 2";
    EXPECT_EQ(BerechneTarifKosten(1, 1000.0f, 20.0f, 60, 15.0f, 40, 99.0f), 120 + 60);
    EXPECT_EQ(BerechneTarifKosten(0, 1000.0f, 20.0f, 60, 15.0f, 40, 25.0f), 250);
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
        messages().answer(1);
        EXPECT_THROW(row.call(), platform::UserException);
        EXPECT_EQ(messages().records().back().textId, row.textId);
        EXPECT_EQ(messages().records().back().location, row.location);
    }
}

TEST_F(KostenTest, Names)
{
    const CKVXString eigener(u"Pellet");
    EXPECT_EQ(GetHeizsystemKurzName(3, eigener).m_str, u"Pellet");
    EXPECT_EQ(GetHeizsystemName(3, eigener).m_str, u"Piec akumulacyjny");
    EXPECT_EQ(GetHeizsystemName(5, eigener).m_str, u"Pellet");
    EXPECT_EQ(GetHeizsystemName(6, eigener).m_str, u"?");
    EXPECT_EQ(GetNameZweiterET(0, eigener).m_str, u"Gaz");
    EXPECT_EQ(GetNameZweiterET(4, eigener).m_str, u"Pellet");
    EXPECT_EQ(GetNameZweiterET(5, eigener).m_str, u"?");
    messages().answer(1);
    EXPECT_THROW(GetHeizsystemKurzName(6, eigener), platform::UserException);
    EXPECT_EQ(messages().records().back().text, u"Exception");

    CKVXString t;
    GetPumpenZusatztext(0, 1, 0, t);
    EXPECT_EQ(t.m_str, u"(włącznie pompa obiegowa, pompa solanki)");
    GetPumpenZusatztext(3, 3, 0, t);
    EXPECT_EQ(t.m_str, u"(włącznie pompa obiegowa, grzałka)");
}

TEST_F(KostenTest, RunningCostsOfTheHeatPumpSystem)
{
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
    EXPECT_EQ(zweiter, 700);
    EXPECT_EQ(summe, 540 + 270 + 700 + 32 + 66 + 33 + 33 + 180 + 100 + 100);

    d.m_bVSE = true;
    d.m_bAVE = true;
    const int ohne = GetBetriebsKostenWP(d, m_preise, 60, 40, 2, zetGas, m_kosten,
                                         kOhneWert19 | kOhneZusatzEnergie, 250.0f, zweiter);
    // Electricity 4000 kWh: 480 + 240; no price-5, value-19 or extra costs.
    EXPECT_EQ(ohne, 480 + 240 + 700 + 66 + 33 + 33 + 180);

    EXPECT_EQ(SummeZusatzKosten(nullptr), 0);
    d.SetWert(7, 1.2f);
    d.SetWert(8, 2.2f);
    d.SetWert(10, 0.0f);
    EXPECT_EQ(SummeZusatzKosten(&d), 9003) << "9000 + 1.2 + 2.2 + 0.5, cut";
}

TEST(Berichte, GroupsAndPictureNames)
{
    const std::pair<int, int> gruppen[] = {
        {1, 0},     {8, 0},    {146, 10},  {147, 0},   {702, 0},   {1364, 0},  {1219, 0},
        {1224, 10}, {711, 11}, {1143, 11}, {200, 1},   {300, 3},   {350, 4},   {400, 2},
        {440, 5},   {500, 6},  {600, 8},   {680, 10},  {30, 7},    {1400, 20}, {80, 12},
        {130, 13},  {5, 9},    {160, 10},  {1180, 14}, {1160, 15}, {1300, 16}, {1217, 17}};
    for (const auto& [id, gruppe] : gruppen)
        EXPECT_EQ(GetDatenGruppe(id), gruppe) << id;

    CKVXString pfad;
    CKVXString name;
    GetReportBildNamen(CKVXString(u"C:\\Daten\\Haus1.jqx"), 671, pfad, name);
    EXPECT_EQ(pfad.m_str, u"C:\\Daten\\Haus1_picV.bmp");
    EXPECT_EQ(name.m_str, u"Haus1_picV.bmp");
    GetReportBildNamen(CKVXString(u"/home/jan/Projekty/Dom.a.jqx"), 684, pfad, name);
    EXPECT_EQ(pfad.m_str, u"/home/jan/Projekty/Dom.a_picXY.bmp");
    GetReportBildNamen(CKVXString(u"/p/Dom"), 681, pfad, name);
    EXPECT_EQ(name.m_str, u"Dom_picSF.png");
    GetReportBildNamen(CKVXString(), 671, pfad, name);
    EXPECT_TRUE(pfad.m_str.empty() && name.m_str.empty());
}

} // namespace
