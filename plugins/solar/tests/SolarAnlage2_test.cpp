// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/solar/SolarAnlage2.h"
#include "solar_testing.h"

#include <array>

namespace SolarAnlage2_test {

namespace {

using namespace solar_test;

class SolarAnlageTest : public SolarTest
{
protected:
    void SetUp() override
    {
        SolarTest::SetUp();
        starte();
    }

    // Initialisation and plant "Anlage1" as the host's start does it.
    void starte()
    {
        initialisiere();
        ASSERT_EQ(rufe(14, felder({u"Anlage1"})).ergebnis, 1);
    }

    std::u16string gewinne(std::u16string_view anlage, std::u16string_view kind)
    {
        const Antwort a = rufe(15, felder({anlage, kind}));
        EXPECT_EQ(a.ergebnis, 1);
        return a.out;
    }
};

TEST_F(SolarAnlageTest, SolarGainsOfAPlantWithTwoDestinations)
{
    // Per square metre, as the file holds them: hot water in January to March,
    // heating in January to March, nothing for the ground. Each month comes
    // back as "%.2f#%.2f#" (temperature °C, gain kWh/m²), an empty field
    // without entry; the two destinations do not mix. The texts compare
    // exactly: every stored number has at most two decimals, which "%.2f"
    // renders unchanged (tolerance 0).
    const std::u16string warmwasser =
        felder({u"40.00#20.00#", u"40.00#35.50#", u"45.00#60.25#"}) + felder(u"", 9);
    const std::u16string heizung =
        felder({u"30.00#5.00#", u"30.00#12.75#", u"35.00#30.00#"}) + felder(u"", 9);
    EXPECT_EQ(gewinne(u"Anlage1", u"1"), warmwasser);
    EXPECT_EQ(gewinne(u"Anlage1", u"2"), heizung);
    EXPECT_EQ(gewinne(u"Anlage1", u"3"), felder(u"", 12));

    // A new set for heating leaves hot water as it was.
    const std::u16string neu = felder({u"31.00#6.00#", u"", u"36.50#31.25#"}) + felder(u"", 9);
    ASSERT_EQ(rufe(16, felder({u"Anlage1", u"2"}) + neu).ergebnis, 1);
    EXPECT_EQ(gewinne(u"Anlage1", u"2"), neu);
    EXPECT_EQ(gewinne(u"Anlage1", u"1"), warmwasser);
    EXPECT_EQ(files().readFromDisk(u"Anlage1", u"SolarGewinnH2"), u"36.50#31.25#") << "written at once";
}

TEST_F(SolarAnlageTest, MonthsAfterAMonthWithoutEntryAreRead)
{
    schliesse();
    oeffne(std::u16string(u"[Luecke]\n"
                          u"SolKollBez=Kollektor A\n"
                          u"SolarGewinnW0=10.00#1.00#\n"
                          u"SolarGewinnW1=\n"
                          u"SolarGewinnW4=10.00#4.00#\n"
                          u"SolarGewinnW11=10.00#11.00#\n"
                          u"[Kollektor A]\n") +
               kZeilenA,
           kBibliothek);
    initialisiere();
    ASSERT_EQ(rufe(14, felder({u"Luecke"})).ergebnis, 1);
    const std::u16string erwartet =
        felder({u"10.00#1.00#", u"", u"", u"", u"10.00#4.00#"}) + felder(u"", 6) + felder({u"10.00#11.00#"});
    EXPECT_EQ(gewinne(u"Luecke", u"1"), erwartet);
}

TEST_F(SolarAnlageTest, AGainRecordWithGapsIsReadBackEqualInANewStore)
{
    std::array<std::u16string, 12> monate;
    for (int m = 0; m < 12; ++m) {
        if (m == 3 || m == 4)
            continue;
        CKVXString text;
        text.Format(u"%.2f#%.2f#", 40.0 + m, 10.25 * (m + 1));
        monate[static_cast<std::size_t>(m)] = text.m_str;
    }
    std::u16string eingabe = felder({u"Anlage1", u"3"});
    std::u16string erwartet;
    for (const auto& monat : monate)
        erwartet += felder({monat});
    eingabe += erwartet;
    ASSERT_EQ(rufe(16, eingabe).ergebnis, 1);
    EXPECT_EQ(files().readFromDisk(u"Anlage1", u"SolarGewinnE3"), u"") << "a month without entry is empty";

    // The next start of the program: a new store over the file as written.
    const std::u16string datei = gespeichert();
    schliesse();
    oeffne(datei, kBibliothek);
    starte();
    EXPECT_EQ(gewinne(u"Anlage1", u"3"), erwartet);
}

TEST_F(SolarAnlageTest, APlantWithoutCollectorUsesTheTestCollectorInMemoryOnly)
{
    ASSERT_EQ(rufe(14, felder({u"Ohne Kollektor"})).ergebnis, 1);
    const platform::AutomationVariant in = platform::AutomationVariant::ofText(felder({u"Ohne Kollektor"}));
    CKVXVariant wert;
    ASSERT_EQ(RufeGetWert(&app(), &in, idSolKollBez, &wert), 1);
    EXPECT_EQ(wert.GetStringVal().m_str, kTestKollektor);
    EXPECT_EQ(files().readFromDisk(u"Ohne Kollektor", u"SolKollBez"), u"");
    // The test collector's rows 20 and 40 in month 0: (50 + 30) / 2.
    EXPECT_EQ(rufe(32, felder({u"Ohne Kollektor", u"30"})).out.substr(0, 7), u"40.0§#§");
}

TEST_F(SolarAnlageTest, ChangingTheCollectorNameRereadsTheCollector)
{
    const platform::AutomationVariant in = platform::AutomationVariant::ofText(felder({u"Anlage1"}));
    const CKVXVariant neu(CKVXString(u"Kollektor B"));
    ASSERT_EQ(RufeSetWert(&app(), &in, idSolKollBez, &neu, 1), 1);
    // Kollektor B: 30 °C 80, 50 °C 40 kWh/m²; at 40 °C the mean, 60.
    EXPECT_EQ(rufe(32, felder({u"Anlage1", u"40"})).out, felder(u"60.0", 12));
    EXPECT_EQ(files().readFromDisk(u"Anlage1", u"SolKollBez"), u"Kollektor B");
}

TEST_F(SolarAnlageTest, SaveAsWritesACopyAndTheOriginalKeepsItsName)
{
    ASSERT_EQ(rufe(46, felder({u"Anlage1", u"Kopie"})).ergebnis, 1);
    for (const char16_t* key : {u"SolarGewinnW0", u"SolarGewinnH11", u"SolarGewinnE11"})
        EXPECT_NE(files().readFromDisk(u"Kopie", key), u"<missing>") << "all 36 month keys";
    EXPECT_EQ(files().readFromDisk(u"Kopie", u"SolKollBez"), u"Kollektor A");
    EXPECT_EQ(app().GetSolarAnlage(S(u"Anlage1"))->getConsumerName().m_str, u"Anlage1");
    EXPECT_EQ(app().GetSolarAnlage(S(u"Kopie")), nullptr);

    ASSERT_EQ(rufe(14, felder({u"Kopie"})).ergebnis, 1);
    EXPECT_EQ(gewinne(u"Kopie", u"2"), gewinne(u"Anlage1", u"2"));
}

TEST_F(SolarAnlageTest, AFailedSaveAsIsReported)
{
    struct Row
    {
        const char* name;
        std::u16string neuerName;
        std::u16string box;
    };
    const Row rows[] = {
        {"an empty new name", u"", box(3105, u"CSolarAnlage2::SaveAs")},
        {"a library name, which the user database refuses", u"Kopie_(bib)", box(3103, u"Kopie_(bib)")},
    };
    const std::u16string vorher = gespeichert();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages().reset();
        messages().answer(1);
        const Antwort a = rufe(46, felder({u"Anlage1", row.neuerName}));
        EXPECT_EQ(a.ergebnis, 0);
        EXPECT_EQ(boxen(), std::vector<std::u16string>{row.box});
        EXPECT_EQ(gespeichert(), vorher) << "nothing written";
        EXPECT_EQ(app().GetSolarAnlage(S(u"Anlage1"))->getConsumerName().m_str, u"Anlage1");
    }
}

} // namespace

} // namespace SolarAnlage2_test
