// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Projekt2.h"

#include "model/tests/model_testing.h"
#include "platform/os/files.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Projekt2_test {

namespace {

using namespace model_testing;

// Library database: section lists whose names carry the "(bib)" marker; "Bibprojekt (bib)" is only
// listed, while "Bibprojekt Voll (bib)" also has a section of stored values.
const std::u16string kLibrary = u"[Tarife]\n"
                                u"Erster Tarif (bib)\n"
                                u"Zweiter Tarif (bib)\n"
                                u"[Häuser]\n"
                                u"Bibhaus (bib)\n"
                                u"[WQuellen]\n"
                                u"Bibquelle (bib)\n"
                                u"[Projekte]\n"
                                u"Bibprojekt (bib)\n"
                                u"Bibprojekt Voll (bib)\n"
                                u"[Bibprojekt Voll (bib)]\n"
                                u"Haus=Bibhaus (bib)\n"
                                u"WQuelle=Bibquelle (bib)\n"
                                u"WPumpe=WP Zwei (bib)\n"
                                u"Tarif=Zweiter Tarif (bib)\n"
                                u"HeizsystemJN=111111\n"
                                u"Steigerung=1.5\n";

// User database: each section after the lists is one project, and each is shaped for one test:
// complete, referring to components no list holds, without cost data, with an empty cost line,
// with the older single "Steigerung" key, or with unreadable stored values.
const std::u16string kUserDatabase = u"[Häuser]\n"
                                     u"Haus1=Mein Haus\n"
                                     u"[WQuellen]\n"
                                     u"WQuelle1=Meine Quelle\n"
                                     u"[SolarAnlagen]\n"
                                     u"Solar1=Meine Solaranlage\n"
                                     u"[Komplett]\n"
                                     u"Haus=Mein Haus\n"
                                     u"WPumpe=WP Eins\n"
                                     u"WQuelle=Meine Quelle\n"
                                     u"Tarif=Mein Tarif\n"
                                     u"Solar=Meine Solaranlage\n"
                                     u"HeizsystemJN=111111\n"
                                     u"Wirtschaft=100#20#200#25#\n"
                                     u"BKostenDaten=25.5#100#8.2#90#\n"
                                     u"ZKostenGas=1#2#3#4#5#6#7#\n"
                                     u"[Verwaist]\n"
                                     u"Haus=Abgerissen\n"
                                     u"WPumpe=WP Alt\n"
                                     u"WQuelle=Versiegt\n"
                                     u"Tarif=Alter Tarif\n"
                                     u"HeizsystemJN=101\n"
                                     u"[Ohne Preise]\n"
                                     u"Haus=Mein Haus\n"
                                     u"WQuelle=Meine Quelle\n"
                                     u"Tarif=Mein Tarif\n"
                                     u"[Ohne Preise gespeichert]\n"
                                     u"Haus=Mein Haus\n"
                                     u"WQuelle=Meine Quelle\n"
                                     u"Tarif=Mein Tarif\n"
                                     u"BKostenDaten=\n"
                                     u"[Altbestand]\n"
                                     u"Haus=Mein Haus\n"
                                     u"WQuelle=Meine Quelle\n"
                                     u"Steigerung=2.500000\n"
                                     u"[Kaputt Kosten]\n"
                                     u"Haus=Mein Haus\n"
                                     u"WQuelle=Meine Quelle\n"
                                     u"Wirtschaft=abc#-5#99999999999#7#\n"
                                     u"BKostenDaten=nan#-3#inf#85#\n"
                                     u"ZKostenOel=x#2147483647#2147483647#\n"
                                     u"[Kaputt Steigerung]\n"
                                     u"Haus=Mein Haus\n"
                                     u"WQuelle=Meine Quelle\n"
                                     u"Steigerung=1e39\n"
                                     u"[Kaputt Steigerung negativ]\n"
                                     u"Haus=Mein Haus\n"
                                     u"WQuelle=Meine Quelle\n"
                                     u"Steigerung=-2\n"
                                     u"[Kaputt Flags]\n"
                                     u"Haus=Mein Haus\n"
                                     u"WQuelle=Meine Quelle\n"
                                     u"HeizsystemJN=abcdefgh\n"
                                     u"[Kaputt Texte]\n"
                                     u"Haus=Mein Haus\n"
                                     u"WQuelle=Meine Quelle\n"
                                     u"Wirtschaft=#\n"
                                     u"BKostenDaten=##\n"
                                     u"ZKostenWP=-#-#\n";

class Projekt2Test : public DatenTest
{
protected:
    // The fake application is configured before the databases are opened and the options loaded
    // from them; it and the plug-ins are then installed so that filling a project can reach them.
    void SetUp() override
    {
        m_anwendung.listenFuehren = true;
        // "WP Alt" is not listed here, which is why the "Verwaist" project reports its heat pump
        // as missing.
        m_anwendung.pumpen = {u"WP Eins", u"WP Zwei (bib)"};
        m_anwendung.tarife = {u"Erster Tarif (bib)", u"Zweiter Tarif (bib)", u"Mein Tarif"};
        oeffne(kUserDatabase, kLibrary);
        m_optionen.LoadOptions();
        installiere(m_anwendung);
        installiere(m_plugins);
    }

    // Fills the record through the data provider by name, the same route as opening or previewing
    // a project.
    void lade(CProjekt2& projekt, std::u16string_view name)
    {
        CKVXdatenProvider::get().fill(projekt, S(name));
    }
    std::u16string text(const CProjekt2& projekt, TOrbentaDatenID id) const
    {
        return projekt.get(id).GetStringVal().m_str;
    }

    FakeAnwendung m_anwendung;
    // Refers to the fake application's own options, so option changes made in a test are the ones
    // the project reads.
    COptionsManager& m_optionen = m_anwendung.optionen;
    FakePlugins m_plugins;
};

// "Neu" has no section in either database, so every component is new: owned parts are named after
// the project plus a suffix, the tariff comes from an option, and no heat pump is chosen.
TEST_F(Projekt2Test, ANewProjectGetsItsOwnComponentsAndDefaults)
{
    CProjekt2 projekt;
    lade(projekt, u"Neu");
    ASSERT_TRUE(projekt.IstInitialisiert());
    EXPECT_EQ(text(projekt, idHaus), u"Neu_HausX");
    EXPECT_EQ(text(projekt, idWQuelle), u"Neu_WQX");
    EXPECT_EQ(text(projekt, idSolar), u"Neu_Solar");
    EXPECT_EQ(text(projekt, idPhoto), u"Neu_PVA");
    EXPECT_EQ(text(projekt, idPVBez), u"?");
    EXPECT_EQ(text(projekt, idTarif), u"Erster Tarif (bib)") << "the DefTarif option";
    EXPECT_EQ(text(projekt, idWPumpe), u"") << "a heat pump is never created";
    EXPECT_EQ(text(projekt, idHeizsystemJN), u"111000");
    // Thirteen cost/life pairs, all costs 0: the default investment data taken from the options.
    EXPECT_EQ(text(projekt, idWirtschaft),
              u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#");
    EXPECT_EQ(text(projekt, idBKostenDaten), u"0#100#0#85#0#90#0#90#0#100#0#100#");
    EXPECT_FALSE(projekt.IstVollstaendig()) << "no heat pump yet";

    // Every completion is stored at once.
    EXPECT_EQ(m_files->readFromDisk(u"Neu", u"Haus"), u"Neu_HausX");
    EXPECT_EQ(m_files->readFromDisk(u"Neu", u"Tarif"), u"Erster Tarif (bib)");
    EXPECT_EQ(m_files->readFromDisk(u"Neu", u"HeizsystemJN"), u"111000");
    EXPECT_EQ(m_files->readFromDisk(u"Neu", u"PVBez"), u"?");
    EXPECT_EQ(m_files->readFromDisk(u"Neu", u"BKostenDaten"), u"0#100#0#85#0#90#0#90#0#100#0#100#");
    // The new components are in their lists.
    using Eintrag = std::pair<TOrbentaListID, std::u16string>;
    // Components are added to their lists in the order house, solar, photovoltaic, heat source.
    EXPECT_EQ(m_anwendung.hinzugefuegt, (std::vector<Eintrag>{{lidHaeuser, u"Neu_HausX"},
                                                              {lidSolarAnlagen, u"Neu_Solar"},
                                                              {lidPvAnlagen, u"Neu_PVA"},
                                                              {lidWQuellen, u"Neu_WQX"}}));
    // The new house is appended after the house the user database already listed.
    EXPECT_EQ(liste(lidHaeuser), (std::vector<std::u16string>{u"Mein Haus", u"Neu_HausX"}));
}

// With both plug-in flags off, no plant is created and the photovoltaic name stays empty instead
// of "?".
TEST_F(Projekt2Test, WithoutPlugInsNoSolarOrPhotovoltaicPlantIsCreated)
{
    m_plugins.solar = false;
    m_plugins.pv = false;
    CProjekt2 projekt;
    lade(projekt, u"Ohne");
    EXPECT_EQ(text(projekt, idSolar), u"");
    EXPECT_EQ(text(projekt, idPhoto), u"");
    EXPECT_EQ(text(projekt, idPVBez), u"");
    EXPECT_EQ(text(projekt, idHaus), u"Ohne_HausX");

    // With no plug-in host installed at all for the rest of the test, the plants are left out in
    // the same way while the other components are still created.
    const CSetzePluginDienste keinHost(nullptr);
    CProjekt2 ohneHost;
    lade(ohneHost, u"Ohne Host");
    EXPECT_EQ(text(ohneHost, idSolar), u"");
    EXPECT_EQ(text(ohneHost, idWQuelle), u"Ohne Host_WQX");
}

// Every component named in "Komplett" is in its list, so the fill keeps them all and adds nothing;
// only the photovoltaic plant is absent.
TEST_F(Projekt2Test, ACompleteProjectKeepsItsComponents)
{
    CProjekt2 projekt;
    lade(projekt, u"Komplett");
    EXPECT_TRUE(projekt.IstVollstaendig());
    EXPECT_EQ(text(projekt, idHaus), u"Mein Haus");
    EXPECT_EQ(text(projekt, idWQuelle), u"Meine Quelle");
    EXPECT_EQ(text(projekt, idTarif), u"Mein Tarif");
    EXPECT_EQ(text(projekt, idWPumpe), u"WP Eins");
    EXPECT_EQ(text(projekt, idSolar), u"Meine Solaranlage");
    EXPECT_TRUE(m_anwendung.hinzugefuegt.empty()) << "filling a project that holds values creates nothing";
    EXPECT_FALSE(projekt.HatPvAnlage());

    // Asked (text 7610, with the project's name as caption), the user agrees
    // to the missing photovoltaic plant.
    messages().answer(platform::msg::AnswerYes);
    // Returns true because the user's "Yes" led to a component being created and stored.
    EXPECT_TRUE(projekt.ErgaenzeKomponenten());
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 7610u);
    EXPECT_EQ(messages().records()[0].caption, u"Komplett");
    EXPECT_EQ(messages().records()[0].style & platform::msg::ButtonsMask, platform::msg::ButtonsYesNo);
    EXPECT_TRUE(m_anwendung.hinzugefuegt.size() == 1 && m_anwendung.hinzugefuegt[0].second == u"Komplett_PVA")
        << "only the missing photovoltaic plant is created";
    EXPECT_EQ(m_files->readFromDisk(u"Komplett", u"Photo"), u"Komplett_PVA");
    // The question is asked only once per fill, so a second call finds nothing to do and returns
    // false.
    EXPECT_FALSE(projekt.ErgaenzeKomponenten()) << "asked once per fill";
    EXPECT_TRUE(projekt.HatHaus() && projekt.HatWPumpe() && projekt.HatWQuelle() && projekt.HatTarif());
    EXPECT_TRUE(projekt.HatSolarAnlage() && projekt.HatPvAnlage());
    EXPECT_FALSE(projekt.HatKuehlAnlage() || projekt.HatLueftAnlage());
    EXPECT_TRUE(projekt.HatWirtschaft() && projekt.HatBKostenDaten());
}

// Four scripted replies, one for each report the fill shows.
TEST_F(Projekt2Test, MissingComponentsAreReportedAndCleared)
{
    // 3382 for the house, the tariff, the heat pump and the heat source, each
    // with the project's name as caption.
    messages().answer(1, 4);
    CProjekt2 projekt;
    lade(projekt, u"Verwaist");
    const auto& r = messages().records();
    ASSERT_EQ(r.size(), 4u);
    // Reports arrive as house, tariff, heat pump, heat source, which is not the order the keys are
    // stored in the section.
    const std::u16string erwartet[] = {u"Abgerissen", u"Alter Tarif", u"WP Alt", u"Versiegt"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].textId, 3382u);
        EXPECT_EQ(r[i].caption, u"Verwaist");
        EXPECT_EQ(r[i].style & platform::msg::IconMask, platform::msg::IconInformation);
        // The message names the stored component in quotes and ends with a CRLF-separated sentence
        // from the message table.
        EXPECT_EQ(r[i].text,
                  u"Elementu projektu '" + erwartet[i] +
                      u"'\r\nnie znaleziono ani w bazie danych użytkownika, ani w bazie programu.");
    }
    // The tariff is the default and the heat pump stays empty, in memory only.
    EXPECT_EQ(text(projekt, idHaus), u"");
    EXPECT_EQ(text(projekt, idWQuelle), u"");
    EXPECT_EQ(text(projekt, idTarif), u"Erster Tarif (bib)");
    EXPECT_EQ(text(projekt, idWPumpe), u"");
    // The stored reference survives, so the project can still be repaired on disk.
    EXPECT_EQ(m_files->readFromDisk(u"Verwaist", u"WPumpe"), u"WP Alt") << "cleared in memory only";
    EXPECT_EQ(m_files->readFromDisk(u"Verwaist", u"Tarif"), u"Alter Tarif");

    // Then the user is asked for each component the project lacks: the house
    // and the heat source that no list holds (text 7611, naming them), the
    // solar and photovoltaic plants it never had (text 7610). "Yes" creates
    // the house and the source, "No" leaves the plants out.
    messages().reset();
    // The four scripted answers are consumed in question order: house Yes, solar No, photovoltaic
    // No, heat source Yes.
    messages().answer(platform::msg::AnswerYes);
    messages().answer(platform::msg::AnswerNo, 2);
    messages().answer(platform::msg::AnswerYes);
    EXPECT_TRUE(projekt.ErgaenzeKomponenten());
    const auto& fragen = messages().records();
    ASSERT_EQ(fragen.size(), 4u);
    const unsigned int texte[] = {7611, 7610, 7610, 7611};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fragen[i].textId, texte[i]);
        EXPECT_EQ(fragen[i].caption, u"Verwaist");
        EXPECT_NE(fragen[i].text.find(u"Verwaist"), std::u16string::npos);
    }
    EXPECT_NE(fragen[0].text.find(u"Abgerissen"), std::u16string::npos);
    EXPECT_NE(fragen[0].text.find(u"Verwaist_HausX"), std::u16string::npos);
    EXPECT_NE(fragen[3].text.find(u"Versiegt"), std::u16string::npos);
    EXPECT_EQ(text(projekt, idHaus), u"Verwaist_HausX");
    EXPECT_EQ(text(projekt, idWQuelle), u"Verwaist_WQX");
    EXPECT_EQ(text(projekt, idSolar), u"");
    EXPECT_EQ(m_files->readFromDisk(u"Verwaist", u"Haus"), u"Verwaist_HausX");
    EXPECT_EQ(m_files->readFromDisk(u"Verwaist", u"WQuelle"), u"Verwaist_WQX");
    // readFromDisk gives "<missing>" for an absent key: the declined plant was never written.
    EXPECT_EQ(m_files->readFromDisk(u"Verwaist", u"Solar"), u"<missing>");
    EXPECT_EQ(m_files->readFromDisk(u"Verwaist", u"WPumpe"), u"WP Alt") << "only what the user agreed to";
}

// The six characters of HeizsystemJN hold systems 0, 1, 2, 5, 3, 4 in that order; the single query
// maps a system number to its character, while the array form is in character order.
TEST_F(Projekt2Test, HeatingSystemFlags)
{
    CProjekt2 projekt;
    lade(projekt, u"Komplett");
    // Stored "111111": night storage and direct electric (characters 4 and
    // 5) are off after the load, in memory; the own system (character 3)
    // keeps its stored tick; the file keeps what the user stored.
    EXPECT_EQ(text(projekt, idHeizsystemJN), u"111100");
    // The in-memory correction is not written back by the load.
    EXPECT_EQ(m_files->readFromDisk(u"Komplett", u"HeizsystemJN"), u"111111");
    EXPECT_TRUE(projekt.GetHeizsystemJN(0));
    EXPECT_FALSE(projekt.GetHeizsystemJN(3)) << "system 3 reads character 4";
    EXPECT_TRUE(projekt.GetHeizsystemJN(5)) << "system 5 reads character 3";

    // Characters in the order 0, 1, 2, 5, 3, 4: "010110" switches on system 1,
    // system 5 (character 3) and system 3 (character 4).
    projekt.SetHeizsystemJN({0, 1, 0, 1, 1, 0});
    EXPECT_EQ(text(projekt, idHeizsystemJN), u"010110");
    // Tracing "010110": system 0 reads '0', system 1 '1', system 2 '0', system 3 character 4 '1',
    // system 4 character 5 '0', system 5 character 3 '1'.
    const bool erwartet[] = {false, true, false, true, false, true};
    for (int system = 0; system < 6; ++system)
        EXPECT_EQ(projekt.GetHeizsystemJN(system), erwartet[system]) << "system " << system;
    THeizsystemJN flags{};
    projekt.GetHeizsystemJN(flags);
    EXPECT_EQ(flags, (THeizsystemJN{0, 1, 0, 1, 1, 0}));

    // A single "1": every single query answers true, the six flags are 1.
    projekt.set(idHeizsystemJN, CKVXVariant(u"1"), 0);
    for (int system = 0; system < 6; ++system)
        EXPECT_TRUE(projekt.GetHeizsystemJN(system)) << "system " << system;
    // With "0x" only character 0 is '0'; the 'x' and the missing characters all read as 1.
    projekt.set(idHeizsystemJN, CKVXVariant(u"0x"), 0);
    projekt.GetHeizsystemJN(flags);
    EXPECT_EQ(flags, (THeizsystemJN{0, 1, 1, 1, 1, 1})) << "only a 0 switches off";

    // A wrong index shows 3162 and answers true.
    messages().answer(1);
    // Index 6 is out of range: message 3162 is shown (its scripted answer queued just above) and
    // the query answers true.
    EXPECT_TRUE(projekt.GetHeizsystemJN(6));
    EXPECT_EQ(messages().records().back().textId, 3162u);
    EXPECT_EQ(messages().records().back().location, u"CProjekt2::GetHeizsystemJN(B)");
}

TEST_F(Projekt2Test, ShortFlagsOfAnOlderProjectBecomeSixCharacters)
{
    messages().answer(1, 4);
    CProjekt2 projekt;
    // A text shorter than six characters is replaced by the default "111000", not padded.
    lade(projekt, u"Verwaist"); // stored "101"
    EXPECT_EQ(text(projekt, idHeizsystemJN), u"111000");
}

// The heating-systems page lets the user tick the own system (character 3)
// but not night storage and direct electric (characters 4 and 5): a stored
// choice keeps the own system's tick over the next load, in memory as on disk,
// while the two others are off.
TEST_F(Projekt2Test, TheOwnSystemsStoredTickOutlastsTheNextLoad)
{
    struct Fall
    {
        const char* name;
        const char16_t* gespeichert;
        const char16_t* geladen;
        THeizsystemJN flags;
    };
    // Each case gives the stored text, the text after loading and the six flags; characters 4 and
    // 5 end up '0' unless the text is replaced whole.
    const Fall faelle[] = {
        {"own system on, oil off", u"101100", u"101100", {1, 0, 1, 1, 0, 0}},
        {"own system off", u"111000", u"111000", {1, 1, 1, 0, 0, 0}},
        {"everything on", u"111111", u"111100", {1, 1, 1, 1, 0, 0}},
        {"night storage and direct electric on", u"110011", u"110000", {1, 1, 0, 0, 0, 0}},
        {"an older, shorter choice", u"1011", u"111000", {1, 1, 1, 0, 0, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Reopens both databases with one extra "Wahl" section per case, so every case starts from
        // its own stored text.
        oeffne(kUserDatabase +
                   u"[Wahl]\nHaus=Mein Haus\nWQuelle=Meine Quelle\nTarif=Mein Tarif\nHeizsystemJN=" +
                   f.gespeichert + u"\n",
               kLibrary);
        CProjekt2 projekt;
        lade(projekt, u"Wahl");
        EXPECT_EQ(text(projekt, idHeizsystemJN), f.geladen);
        THeizsystemJN flags{};
        projekt.GetHeizsystemJN(flags);
        EXPECT_EQ(flags, f.flags);
        EXPECT_EQ(projekt.GetHeizsystemJN(5), f.flags[3] == 1) << "the own system reads character 3";
        EXPECT_EQ(m_files->readFromDisk(u"Wahl", u"HeizsystemJN"), f.gespeichert) << "loading writes nothing";
    }
}

// Fourteen investment entries: the thirteen option pairs plus a fourteenth with cost and life 0.
TEST_F(Projekt2Test, InvestmentData)
{
    CProjekt2 projekt;
    lade(projekt, u"Neu");
    TInvestKosten posten;
    projekt.GetInvestKosten(posten);
    // The option's 13 pairs: lives 30, 50, 20, 20, 20, 15, 50, 20, 30, 30, 20, 30, 20.
    const unsigned int leben[] = {30, 50, 20, 20, 20, 15, 50, 20, 30, 30, 20, 30, 20, 0};
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(posten[i].Kosten, 0u) << "entry " << i;
        EXPECT_EQ(posten[i].LebensdauerJahre, leben[i]) << "entry " << i;
    }

    posten[0] = {12000, 20};
    posten[13] = {500, 10};
    // Every entry is written back, so the stored text grows to fourteen pairs, ending in
    // "500#10#".
    projekt.SetInvestKosten(posten);
    EXPECT_EQ(m_files->readFromDisk(u"Neu", u"Wirtschaft"),
              u"12000#20#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#500#10#");
    TInvestKosten gelesen;
    projekt.GetInvestKosten(gelesen);
    EXPECT_EQ(gelesen[13].Kosten, 500u);
    EXPECT_EQ(gelesen[13].LebensdauerJahre, 10u);
    // Cost per year of life: 12000 / 20 = 600; none without a life.
    EXPECT_NEAR(gelesen[0].GetJahresAnteil(), 600.0, 1e-9);
    // With a life of 0 the yearly share is 0 rather than a division by zero.
    CKostenPosten ohne{100, 0};
    EXPECT_EQ(ohne.GetJahresAnteil(), 0.0);
}

TEST_F(Projekt2Test, ParsingInvestmentAndOperatingCostTexts)
{
    struct InvestFall
    {
        const char* name;
        const char16_t* text;
        std::vector<std::pair<unsigned int, unsigned int>> erwartet; // the first entries; the rest are 0
    };
    // Pairs are read only where both numbers end in '#': "5#6" yields cost 5 and life 0, "5"
    // yields nothing; in the last case "abc" and -5 give pair 0 as (0, 0), and 99999999999 with 7
    // gives (0, 7).
    const InvestFall faelle[] = {
        {"empty", u"", {}},
        {"one pair", u"5#6#", {{5, 6}}},
        {"first number without a second separator", u"5#6", {{5, 0}}},
        {"no separator at all", u"5", {}},
        {"unreadable, negative and too large numbers are 0", u"abc#-5#99999999999#7#", {{0, 0}, {0, 7}}},
    };
    for (const InvestFall& f : faelle) {
        SCOPED_TRACE(f.name);
        TInvestKosten posten;
        // Preset so the test shows that parsing resets every entry, including those past the end
        // of the text.
        posten[3] = {9, 9};
        CProjekt2::ParseInvestKosten(S(f.text), posten);
        for (std::size_t i = 0; i < 14; ++i) {
            const auto paar =
                i < f.erwartet.size() ? f.erwartet[i] : std::pair<unsigned int, unsigned int>{0, 0};
            EXPECT_EQ(posten[i].Kosten, paar.first) << "entry " << i;
            EXPECT_EQ(posten[i].LebensdauerJahre, paar.second) << "entry " << i;
        }
    }
    // At most 14 pairs are read.
    std::u16string lang;
    // Sixteen pairs are given, but only fourteen entries exist, so the rest are ignored without
    // overrunning the array.
    for (int i = 0; i < 16; ++i)
        lang += u"1#2#";
    TInvestKosten posten;
    CProjekt2::ParseInvestKosten(S(lang), posten);
    EXPECT_EQ(posten[13].LebensdauerJahre, 2u);

    TBKostenListe daten;
    // Records are price/efficiency pairs: nan and inf read as price 0, -3 and "abc" as efficiency
    // 0, and records past the text stay 0.
    CProjekt2::ParseBKostenDaten(S(u"nan#-3#inf#85#12.5#abc#"), daten);
    EXPECT_EQ(daten[0].Preis, 0.0f);
    EXPECT_EQ(daten[0].Wirkungsgrad, 0u);
    EXPECT_EQ(daten[1].Preis, 0.0f);
    EXPECT_EQ(daten[1].Wirkungsgrad, 85u);
    EXPECT_NEAR(daten[2].Preis, 12.5f, 1e-6);
    EXPECT_EQ(daten[2].Wirkungsgrad, 0u);
    EXPECT_EQ(daten[5].Wirkungsgrad, 0u);
    TBKostenListe kaputt;
    // "+7" is accepted as 7, whereas hexadecimal, values beyond float range and negative
    // efficiencies read as 0.
    CProjekt2::ParseBKostenDaten(S(u"0x10#+7#1e39#-1#"), kaputt);
    EXPECT_EQ(kaputt[0].Preis, 0.0f) << "no hexadecimal";
    EXPECT_EQ(kaputt[0].Wirkungsgrad, 7u);
    EXPECT_EQ(kaputt[1].Preis, 0.0f) << "beyond a float";
    EXPECT_EQ(kaputt[1].Wirkungsgrad, 0u) << "a negative efficiency is none";

    CKVXString text;
    daten[3] = {7.25f, 95};
    daten[4] = {NAN, 70};
    // Writes every record, including the zero ones, as "%.1f#efficiency#".
    CProjekt2::FormatBKostenDaten(daten, text);
    // "%.1f": 12.5 stays, 7.25 becomes 7.2 (binary half rounds to even); a
    // price that is not a number is written as 0.
    EXPECT_EQ(text.m_str, u"0.0#0#0.0#85#12.5#0#7.2#95#0.0#70#0.0#0#");
}

TEST_F(Projekt2Test, OperatingCostData)
{
    CProjekt2 projekt;
    lade(projekt, u"Komplett");
    // The stored text holds two records; records 2 to 5 read as zero.
    TBKostenListe daten;
    projekt.GetBKostenDaten(daten);
    EXPECT_NEAR(daten[0].Preis, 25.5f, 1e-6);
    EXPECT_EQ(daten[0].Wirkungsgrad, 100u);
    EXPECT_NEAR(daten[1].Preis, 8.2f, 1e-6);
    EXPECT_EQ(daten[1].Wirkungsgrad, 90u);
    EXPECT_EQ(daten[2].Wirkungsgrad, 0u) << "missing records are 0";

    daten[5] = {31.04f, 99};
    // Saved with one decimal, so 31.04 is written as "31.0" and reads back as 31.0: precision past
    // one decimal is lost.
    projekt.SetBKostenDaten(daten);
    EXPECT_EQ(m_files->readFromDisk(u"Komplett", u"BKostenDaten"),
              u"25.5#100#8.2#90#0.0#0#0.0#0#0.0#0#31.0#99#");
    TBKostenListe gelesen;
    projekt.GetBKostenDaten(gelesen);
    EXPECT_NEAR(gelesen[5].Preis, 31.0f, 1e-6);
    EXPECT_EQ(gelesen[5].Wirkungsgrad, 99u);
}

// A project without investment or running-cost data takes the options' as
// its own, both alike: a new one stores them at its fill, one of the user's
// when it is opened (UebernimmKostenDaten; a fill alone, as the project
// chooser's, writes nothing). Afterwards it keeps them whatever the options
// say, in memory and when loaded again; a project made after the change takes
// the new ones, and a library project takes them in memory only.
TEST_F(Projekt2Test, AProjectKeepsTheCostDataTheOptionsGaveItWhenItWasMade)
{
    // Options 1311 and 1305 hold the default running-cost and investment texts; alt and neu differ
    // in one figure each: the gas price 32.5 to 40.0 and investment entry 1 700 to 800.
    const struct
    {
        const char* name;
        TOrbentaDatenID id;
        std::uint16_t option;
        std::u16string alt;
        std::u16string neu;
        // The figure the change in the options changes, read as the cost
        // comparisons read it: the gas price, the heat source's cost.
        std::function<float(const CProjekt2&)> zahl;
        float zahlAlt;
        float zahlNeu;
    } werte[] = {
        {"running-cost data", idBKostenDaten, 1311, u"30.0#100#45.0#85#32.5#95#28.0#85#70.0#100#110.0#100#",
         u"30.0#100#55.0#85#40.0#95#28.0#85#70.0#100#110.0#100#",
         [](const CProjekt2& p) {
             TBKostenListe kosten{};
             p.GetBKostenDaten(kosten);
             return kosten[2].Preis;
         },
         32.5f, 40.0f},
        {"investment data", idWirtschaft, 1305, u"500#30#700#50#900#20#", u"500#30#800#50#900#20#",
         [](const CProjekt2& p) {
             TInvestKosten posten{};
             p.GetInvestKosten(posten);
             return static_cast<float>(posten[1].Kosten);
         },
         700.0f, 800.0f},
    };
    // Reads the stored text under the key that belongs to the data id.
    const auto aufPlatte = [this](std::u16string_view projekt, TOrbentaDatenID id) {
        return m_files->readFromDisk(projekt, CKVXwerteListe::getKey(id).m_str);
    };
    // The options are set before any project is filled, so every first fill below sees the old
    // values.
    for (const auto& w : werte)
        m_optionen.SetStringWert(w.option, S(w.alt));

    CProjekt2 neuesProjekt;
    lade(neuesProjekt, u"Neu");
    for (const auto& w : werte) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(aufPlatte(u"Neu", w.id), w.alt) << "stored as the new project's own";
    }
    // The new project already stored the values at its fill, so there is nothing to take over.
    EXPECT_FALSE(neuesProjekt.UebernimmKostenDaten()) << "nothing left to store";

    // A project of the user's without cost data, looked at in the chooser (a
    // fill), then opened (a fill again).
    CProjekt2 vorschau;
    // A preview fill shows the option values in memory but leaves the keys absent on disk.
    lade(vorschau, u"Ohne Preise");
    for (const auto& w : werte) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(text(vorschau, w.id), w.alt);
        EXPECT_EQ(aufPlatte(u"Ohne Preise", w.id), u"<missing>") << "a fill alone writes nothing";
    }
    CProjekt2 geoeffnet;
    lade(geoeffnet, u"Ohne Preise");
    // Opening writes the option values as the project's own and reports that it did so.
    EXPECT_TRUE(geoeffnet.UebernimmKostenDaten());
    for (const auto& w : werte) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(aufPlatte(u"Ohne Preise", w.id), w.alt);
    }
    EXPECT_FALSE(geoeffnet.UebernimmKostenDaten()) << "stored once";
    // One whose running-cost line is empty (as saving its values wrote it
    // before) takes them as well; saving its values writes them, never an
    // empty line.
    CProjekt2 leer;
    lade(leer, u"Ohne Preise gespeichert");
    // The empty stored line is treated as no data, and saving writes the option values rather than
    // an empty line.
    leer.SaveDaten();
    for (const auto& w : werte) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(aufPlatte(u"Ohne Preise gespeichert", w.id), w.alt);
    }

    // From here on the options hold the new values, which only projects without data of their own
    // may take.
    for (const auto& w : werte)
        m_optionen.SetStringWert(w.option, S(w.neu));
    for (const auto& w : werte) {
        SCOPED_TRACE(w.name);
        const struct
        {
            const char* name;
            const CProjekt2& projekt;
        } geladen[] = {{"the new project, still loaded", neuesProjekt},
                       {"the opened project, still loaded", geoeffnet}};
        for (const auto& g : geladen) {
            SCOPED_TRACE(g.name);
            // Records already filled keep the figure they were given, even though the options have
            // changed.
            EXPECT_NEAR(w.zahl(g.projekt), w.zahlAlt, 1e-6);
        }
        for (const char16_t* name : {u"Neu", u"Ohne Preise", u"Ohne Preise gespeichert"}) {
            SCOPED_TRACE(platform::toUtf8(std::u16string(name)));
            CProjekt2 wieder;
            lade(wieder, name);
            // Reloading reads each project's own stored values; since they exist, nothing is taken
            // over and the disk is unchanged.
            EXPECT_NEAR(w.zahl(wieder), w.zahlAlt, 1e-6);
            EXPECT_FALSE(wieder.UebernimmKostenDaten());
            EXPECT_EQ(aufPlatte(name, w.id), w.alt);
        }

        // A project made after the change takes the new ones.
        CProjekt2 spaeter;
        // "Später" is new, so its fill stores the changed option values as its own.
        lade(spaeter, u"Später");
        EXPECT_NEAR(w.zahl(spaeter), w.zahlNeu, 1e-6);
        EXPECT_EQ(aufPlatte(u"Später", w.id), w.neu);

        // A library project takes them in memory and stores nothing.
        CProjekt2 bib;
        lade(bib, u"Bibprojekt (bib)");
        // The library project shows the current options in memory but, being read-only, stores
        // nothing.
        EXPECT_NEAR(w.zahl(bib), w.zahlNeu, 1e-6);
        EXPECT_FALSE(bib.UebernimmKostenDaten());
        EXPECT_EQ(aufPlatte(u"Bibprojekt (bib)", w.id), u"<missing>");
    }
}

TEST_F(Projekt2Test, AdditionalCosts)
{
    // Option 1280 is the default additional-cost text and 1334 the value that replaces its third
    // number for system 1.
    m_optionen.SetStringWert(1280, S(u"10#20#30#40#50#60#70#"));
    m_optionen.SetLongWert(1334, 99);
    CProjekt2 projekt;
    lade(projekt, u"Komplett");

    TZusatzKosten werte{};
    // System 2 has its own stored values (the "ZKostenGas" key), so those are used: 1 + 2 + ... +
    // 7 = 28.
    EXPECT_TRUE(projekt.HatDetaillierteZKosten(2));
    projekt.GetZusatzKosten(2, werte);
    EXPECT_EQ(werte, (TZusatzKosten{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(projekt.GetZusatzKostenSumme(2), 28);

    // Oil without own values: option 1280 with its third number replaced by
    // option 1334: 10 + 20 + 99 + 40 + 50 + 60 + 70 = 349.
    EXPECT_FALSE(projekt.HatDetaillierteZKosten(1));
    projekt.GetZusatzKosten(1, werte);
    EXPECT_EQ(werte, (TZusatzKosten{10, 20, 99, 40, 50, 60, 70}));
    EXPECT_EQ(projekt.GetZusatzKostenSumme(1), 349);

    // Storing system 5 writes the key "ZKostenZET"; the sum keeps the negative entry: -1 + 250 + 3
    // = 252.
    projekt.SetZusatzKosten(5, {-1, 0, 250, 0, 0, 0, 3});
    EXPECT_EQ(m_files->readFromDisk(u"Komplett", u"ZKostenZET"), u"-1#0#250#0#0#0#3#");
    EXPECT_TRUE(projekt.HatDetaillierteZKosten(5));
    EXPECT_EQ(projekt.GetZusatzKostenSumme(5), 252);

    // Only systems 0 to 5 exist; the getter shows 3162 followed by 3122, while the setter and the
    // check show 3162 alone.
    for (const int falsch : {-1, 6}) {
        SCOPED_TRACE(falsch);
        erwarteFehler({{3162, u"CProjekt2::GetZusatzKosten"}, {3122, u"Projekt::ZusatzKosten"}},
                      [&] { projekt.GetZusatzKosten(falsch, werte); });
        erwarteFehler({{3162, u"CProjekt2::SetZusatzKosten"}},
                      [&] { projekt.SetZusatzKosten(falsch, werte); });
        erwarteFehler({{3162, u"CProjekt2::HatDetaillierteZKosten"}},
                      [&] { projekt.HatDetaillierteZKosten(falsch); });
    }
}

TEST_F(Projekt2Test, BrokenStoredValues)
{
    struct Fall
    {
        const char16_t* projekt;
        unsigned int leben1;        // service life of investment entry 1
        float preis1;               // price of operating-cost record 1
        int summeOel;               // additional costs of system 1
        int summeWP;                // additional costs of system 0
        float wip1;                 // value 524 after the load
        const char16_t* steigerung; // the key "Steigerung" afterwards
        std::u16string jn;          // value 487 after the load
        bool system0;               // GetHeizsystemJN(0)
        THeizsystemJN flags;        // the six flags after the load
    };
    // Fields not listed in a case's comment take the option defaults: investment entry 1 has a
    // life of 50.
    const Fall faelle[] = {
        // Unreadable, negative and too large numbers read as 0; two ints of
        // 2147483647 saturate the sum.
        {u"Kaputt Kosten", 7, 0.0f, 2147483647, 0, 0.0f, u"<missing>", u"111000", true, {1, 1, 1, 0, 0, 0}},
        // 1e39 (beyond a float) and -2 are no percentages: nothing is taken
        // over and the key stays.
        {u"Kaputt Steigerung", 50, 0.0f, 0, 0, 0.0f, u"1e39", u"111000", true, {1, 1, 1, 0, 0, 0}},
        {u"Kaputt Steigerung negativ", 50, 0.0f, 0, 0, 0.0f, u"-2", u"111000", true, {1, 1, 1, 0, 0, 0}},
        // Characters other than "0" and "1": the single query wants a "1", the
        // six flags are off only for "0" (characters 4 and 5 are set to "0").
        {u"Kaputt Flags", 50, 0.0f, 0, 0, 0.0f, u"<missing>", u"abcd00gh", false, {1, 1, 1, 1, 0, 0}},
        // Separators without numbers give zeros.
        {u"Kaputt Texte", 0, 0.0f, 0, 0, 0.0f, u"<missing>", u"111000", true, {1, 1, 1, 0, 0, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(platform::toUtf8(f.projekt));
        CProjekt2 projekt;
        lade(projekt, f.projekt);
        TInvestKosten posten;
        projekt.GetInvestKosten(posten);
        EXPECT_EQ(posten[1].LebensdauerJahre, f.leben1);
        TBKostenListe daten;
        projekt.GetBKostenDaten(daten);
        EXPECT_EQ(daten[0].Preis, 0.0f);
        EXPECT_EQ(daten[1].Preis, f.preis1);
        EXPECT_EQ(projekt.GetZusatzKostenSumme(1), f.summeOel);
        EXPECT_EQ(projekt.GetZusatzKostenSumme(0), f.summeWP);
        EXPECT_EQ(projekt.get(idWIP1).GetFloatVal(), f.wip1);
        EXPECT_EQ(m_files->readFromDisk(f.projekt, u"Steigerung"), f.steigerung);
        EXPECT_EQ(text(projekt, idHeizsystemJN), f.jn);
        EXPECT_EQ(projekt.GetHeizsystemJN(0), f.system0);
        THeizsystemJN flags{};
        projekt.GetHeizsystemJN(flags);
        EXPECT_EQ(flags, f.flags);
    }
}

TEST_F(Projekt2Test, TheOlderSingleIncreaseIsTakenOver)
{
    CProjekt2 projekt;
    // The single stored increase of 2.5 is copied into all six per-system increases, WIP1 to WIP6.
    lade(projekt, u"Altbestand");
    for (std::uint16_t id = idWIP1; id <= idWIP6; ++id)
        EXPECT_NEAR(projekt.get(static_cast<TOrbentaDatenID>(id)).GetFloatVal(), 2.5f, 1e-6) << "id " << id;
    // The old key is removed and each new key is written, so this load does change the file.
    EXPECT_EQ(m_files->readFromDisk(u"Altbestand", u"Steigerung"), u"<missing>");
    EXPECT_EQ(m_files->readFromDisk(u"Altbestand", u"WIP6"), u"2.500000");
}

TEST_F(Projekt2Test, LibraryProjectsCannotBeChanged)
{
    CProjekt2 eigenes;
    lade(eigenes, u"Komplett");
    // A user's project may be changed, so no message is shown.
    EXPECT_TRUE(eigenes.IstAenderbar(true));

    CProjekt2 bib;
    lade(bib, u"Bibprojekt (bib)");
    EXPECT_FALSE(bib.IstAenderbar(false));
    messages().answer(1);
    // Passing true shows message 4295; passing false refuses silently.
    EXPECT_FALSE(bib.IstAenderbar(true));
    EXPECT_EQ(messages().records().back().textId, 4295u);
    EXPECT_EQ(messages().records().back().style & platform::msg::IconMask, platform::msg::IconInformation);
}

// A library project is read-only: filling it completes what it lacks in
// memory only, creates no component of its own (the name check would refuse
// names with the library marker) and leaves the user database untouched.
TEST_F(Projekt2Test, ALibraryProjectIsCompletedInMemoryAndNothingIsWritten)
{
    struct Fall
    {
        const char* name;
        const char16_t* projekt;
        const char16_t* haus;
        const char16_t* quelle;
        const char16_t* tarif;
        float steigerung;
        const char16_t* heizsysteme;
    };
    // The first case has no stored values and gets empty house and source, the default tariff and
    // flags; the second keeps its stored parts, and its flags "111111" become "111100".
    const Fall faelle[] = {
        {"only listed, nothing stored", u"Bibprojekt (bib)", u"", u"", u"Erster Tarif (bib)", 0.0f,
         u"111000"},
        {"stored with its components", u"Bibprojekt Voll (bib)", u"Bibhaus (bib)", u"Bibquelle (bib)",
         u"Zweiter Tarif (bib)", 1.5f, u"111100"},
    };
    // Snapshot of the user database's identity and text before the fills, compared at the end to
    // show it was never written.
    const std::filesystem::path datei = m_files->dir().path() / "muldrexpol.dat";
    const platform::FileIdentity vorher = platform::fileIdentity(datei);
    const std::u16string inhalt = testing_support::textOnDisk(datei);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CProjekt2 projekt;
        lade(projekt, f.projekt);
        ASSERT_TRUE(projekt.IstInitialisiert());
        EXPECT_EQ(text(projekt, idHaus), f.haus);
        EXPECT_EQ(text(projekt, idWQuelle), f.quelle);
        EXPECT_EQ(text(projekt, idSolar), u"") << "no plant is created for a library project";
        EXPECT_EQ(text(projekt, idPhoto), u"");
        EXPECT_EQ(text(projekt, idPVBez), u"?");
        EXPECT_EQ(text(projekt, idTarif), f.tarif);
        EXPECT_EQ(text(projekt, idHeizsystemJN), f.heizsysteme);
        EXPECT_EQ(text(projekt, idBKostenDaten), u"0#100#0#85#0#90#0#90#0#100#0#100#");
        EXPECT_NEAR(projekt.get(idWIP1).GetFloatVal(), f.steigerung, 1e-6);
        EXPECT_NEAR(projekt.get(idWIP6).GetFloatVal(), f.steigerung, 1e-6);
        // Completed as if loaded so: nothing is left waiting to be saved.
        EXPECT_EQ(projekt.get(idHeizsystemJN).changed(), 0);
        EXPECT_FALSE(projekt.IstAenderbar(false));
    }
    EXPECT_TRUE(m_anwendung.hinzugefuegt.empty());
    EXPECT_EQ(liste(lidSolarAnlagen), (std::vector<std::u16string>{u"Meine Solaranlage"}));
    EXPECT_EQ(testing_support::textOnDisk(datei), inhalt);
    EXPECT_TRUE(platform::fileIdentity(datei) == vorher) << "the user database was written";
    EXPECT_TRUE(messages().records().empty());
}

// While the library itself is edited, its projects are completed and get
// their components as a user's project does.
TEST_F(Projekt2Test, WhileTheLibraryIsEditedALibraryProjectIsCompletedAsAUsersProject)
{
    // In library-editing mode the library project is completed like a user's: its missing plants
    // are named after it and added to the lists without any question.
    m_anwendung.biboModus = true;
    CProjekt2 projekt;
    lade(projekt, u"Bibprojekt Voll (bib)");
    EXPECT_EQ(text(projekt, idSolar), u"Bibprojekt Voll (bib)_Solar");
    EXPECT_EQ(text(projekt, idPhoto), u"Bibprojekt Voll (bib)_PVA");
    using Eintrag = std::pair<TOrbentaListID, std::u16string>;
    EXPECT_EQ(m_anwendung.hinzugefuegt,
              (std::vector<Eintrag>{{lidSolarAnlagen, u"Bibprojekt Voll (bib)_Solar"},
                                    {lidPvAnlagen, u"Bibprojekt Voll (bib)_PVA"}}));
    EXPECT_TRUE(messages().records().empty());
}

// The project chooser fills every project the user looks at: a project that
// holds values is completed in memory and the user database is not written,
// neither by the first fill nor by a later one.
TEST_F(Projekt2Test, FillingAProjectWritesNothing)
{
    // The file's identity is taken before any fill, so any write by either fill would change it.
    const std::filesystem::path datei = m_files->dir().path() / "muldrexpol.dat";
    const platform::FileIdentity vorher = platform::fileIdentity(datei);
    {
        // The stored flags "111111" are completed, the PV plant is missing.
        CProjekt2 erstes;
        lade(erstes, u"Komplett");
        EXPECT_EQ(text(erstes, idHeizsystemJN), u"111100");
        EXPECT_EQ(text(erstes, idPhoto), u"");
    }
    EXPECT_EQ(m_files->readFromDisk(u"Komplett", u"HeizsystemJN"), u"111111");
    EXPECT_EQ(m_files->readFromDisk(u"Komplett", u"Photo"), u"<missing>");
    {
        CProjekt2 zweites;
        lade(zweites, u"Komplett");
        EXPECT_EQ(text(zweites, idHeizsystemJN), u"111100");
    }
    EXPECT_TRUE(platform::fileIdentity(datei) == vorher) << "the user database was written";

    // The same with the values read anew from the stored texts, as in the
    // next session.
    CKVXdatenProvider::remove();
    {
        CProjekt2 neuGelesen;
        lade(neuGelesen, u"Komplett");
        EXPECT_TRUE(neuGelesen.IstVollstaendig());
        EXPECT_EQ(text(neuGelesen, idHeizsystemJN), u"111100");
    }
    EXPECT_TRUE(platform::fileIdentity(datei) == vorher) << "the user database was written";
    EXPECT_TRUE(m_anwendung.hinzugefuegt.empty());
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(Projekt2Test, SaveAsWritesACopyWithRenamedComponents)
{
    CProjekt2 projekt;
    lade(projekt, u"Komplett");
    projekt.set(idNotiz, CKVXVariant(u"Notiz = [x] § #"), 0);
    // The copy's owned components are renamed after the new name; the tariff is only referenced
    // and is copied unchanged, and a note with '=', brackets and '#' is stored verbatim.
    projekt.SaveAs(S(u"Kopie"));

    EXPECT_EQ(m_files->readFromDisk(u"Kopie", u"Haus"), u"Kopie_HausX");
    EXPECT_EQ(m_files->readFromDisk(u"Kopie", u"WQuelle"), u"Kopie_WQX");
    EXPECT_EQ(m_files->readFromDisk(u"Kopie", u"Solar"), u"Kopie_Solar");
    EXPECT_EQ(m_files->readFromDisk(u"Kopie", u"Photo"), u"Kopie_PVA");
    EXPECT_EQ(m_files->readFromDisk(u"Kopie", u"Tarif"), u"Mein Tarif");
    EXPECT_EQ(m_files->readFromDisk(u"Kopie", u"Notiz"), u"Notiz = [x] § #");
    EXPECT_EQ(m_files->readFromDisk(u"Kopie", u"ZKostenGas"), u"1#2#3#4#5#6#7#");
    // The record keeps its name and values.
    EXPECT_EQ(projekt.getNameRef().m_str, u"Komplett");
    EXPECT_EQ(text(projekt, idHaus), u"Mein Haus");
    // The provider's list of the new name holds the copy.
    EXPECT_EQ(CKVXdatenProvider::get().getWerte(S(u"Kopie")).get(idHaus).GetStringVal().m_str,
              u"Kopie_HausX");
}

TEST_F(Projekt2Test, SaveAsOverAnEarlierStateOfTheName)
{
    m_plugins.solar = false;
    CProjekt2 frueher;
    // Filled before "Kopie" exists, so it takes the defaults, among them the option tariff.
    lade(frueher, u"Kopie");
    ASSERT_EQ(text(frueher, idTarif), u"Erster Tarif (bib)");

    CProjekt2 projekt;
    lade(projekt, u"Komplett");
    projekt.SaveAs(S(u"Kopie"));
    // A record of the new name sees the copied values, not its earlier state.
    EXPECT_EQ(text(frueher, idTarif), u"Mein Tarif");
    EXPECT_EQ(text(frueher, idSolar), u"Meine Solaranlage") << "copied as it is without the solar plug-in";

    // Under its own name the record keeps its values.
    projekt.SaveAs(S(u"komplett"));
    EXPECT_EQ(text(projekt, idHaus), u"Mein Haus");
    EXPECT_EQ(m_files->readFromDisk(u"Komplett", u"Haus"), u"komplett_HausX");
}

TEST_F(Projekt2Test, SaveAsFailures)
{
    CProjekt2 projekt;
    lade(projekt, u"Komplett");
    // An empty name shows 3105 and then 3097, and nothing is written.
    erwarteFehler({{3105, u"CProjekt2::SaveAs"}, {3097, u""}}, [&] { projekt.SaveAs(S(u"")); });

    CProjekt2 leer;
    // A record that was never filled has nothing to save, so the name gets no section.
    leer.SaveAs(S(u"Nirgends"));
    EXPECT_EQ(m_files->readFromDisk(u"Nirgends", u"Haus"), u"<missing>") << "nothing is saved";
}

// A value the store refuses never becomes the record's: the record, the
// provider's cached list that the views and the report read, and the file
// keep the value as it was.
TEST_F(Projekt2Test, AValueTheStoreRefusesIsNotTaken)
{
    const struct
    {
        const char* name;
        std::u16string wert;
    } faelle[] = {
        {"a zero character", std::u16string(u"Dom\0Nowaka", 10)},
        {"half a surrogate pair", std::u16string(u"Dom ") + char16_t(0xD83D)},
        {"a control character", u"Dom\x01Nowaka"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CProjekt2 projekt;
        lade(projekt, u"Komplett");
        // A valid note is stored first, so the test can show that the refused value leaves it in
        // place.
        projekt.set(idNotiz, CKVXVariant(u"Stara notatka"), 1);
        // Each refused value is expected to show the four messages 7892, 4320, 3482 and 3094.
        erwarteFehler({7892, 4320, 3482, 3094},
                      [&] { projekt.set(idNotiz, CKVXVariant(CKVXString(f.wert)), 1); });
        EXPECT_EQ(text(projekt, idNotiz), u"Stara notatka");
        EXPECT_EQ(CKVXdatenProvider::get().getWerte(S(u"Komplett")).get(idNotiz).GetStringVal().m_str,
                  u"Stara notatka");
        EXPECT_EQ(projekt.get(idNotiz).changed(), 0) << "no edit left pending";
        EXPECT_EQ(m_files->readFromDisk(u"Komplett", u"Notiz"), u"Stara notatka");
    }
}

TEST_F(Projekt2Test, ReportValues)
{
    CProjekt2 projekt;
    lade(projekt, u"Komplett");
    // Placeholder text the report gives for a value that does not apply.
    const std::u16string nz = u"brak zastosowania";
    struct Fall
    {
        const char* name;
        TOrbentaDatenID id;
        bool solar, pv;
        bool zutreffend;
    };
    // A value is reported as stored only while its plug-in is loaded; solar fields depend on the
    // solar plug-in and photovoltaic fields on the PV one, and the house depends on neither.
    const Fall faelle[] = {
        {"solar plant, solar loaded", idSolar, true, false, true},
        {"solar plant, no solar", idSolar, false, true, false},
        {"solar pump, no solar", idSolarPumpe, false, true, false},
        {"solar pump run time, no solar", idSolPumpeLz, false, true, false},
        {"photovoltaic plant, no pv", idPhoto, true, false, false},
        {"pv name, no pv", idPVBez, true, false, false},
        {"photovoltaic plant, pv loaded", idPhoto, false, true, true},
        {"house, nothing loaded", idHaus, false, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_plugins.solar = f.solar;
        m_plugins.pv = f.pv;
        CKVXVariant wert;
        projekt.GetProjektReportDaten(f.id, wert);
        if (f.zutreffend)
            EXPECT_TRUE(wert == projekt.get(f.id));
        else
            EXPECT_EQ(wert.GetStringVal().m_str, nz);
    }
    CKVXVariant wert;
    m_plugins.solar = true;
    projekt.GetProjektReportDaten(idSolarPumpe, wert);
    // With the solar plug-in loaded, the solar pump reports its default run time of 60.
    EXPECT_EQ(wert.GetUIntVal(), 60u) << "the default of SolarPumpe";
}

TEST_F(Projekt2Test, OperationsOnAnEmptyRecord)
{
    CProjekt2 projekt;
    EXPECT_FALSE(projekt.IstInitialisiert());
    EXPECT_FALSE(projekt.IstVollstaendig());
    EXPECT_FALSE(projekt.HatHaus());
    TZusatzKosten zk{};
    TInvestKosten ik;
    TBKostenListe bk;
    THeizsystemJN jn{};
    CKVXVariant wert;
    struct Fall
    {
        const char16_t* kontext;
        std::function<void()> aufruf;
    };
    // Each operation on a record that was never filled shows 3101 with its own context text,
    // instead of reading or writing anything.
    const Fall faelle[] = {
        {u"CProjekt2::GetZusatzKosten()", [&] { projekt.GetZusatzKosten(0, zk); }},
        {u"CProjekt2::GetInvestKosten()", [&] { projekt.GetInvestKosten(ik); }},
        {u"CProjekt2::GetBKostenDaten()", [&] { projekt.GetBKostenDaten(bk); }},
        {u"CProjekt2::SetBKostenDaten()", [&] { projekt.SetBKostenDaten(bk); }},
        {u"CProjekt2::GetHeizsystemJN(B)", [&] { projekt.GetHeizsystemJN(0); }},
        {u"CProjekt2::GetHeizsystemJN()", [&] { projekt.GetHeizsystemJN(jn); }},
        {u"CProjekt2::SetInvestKosten()", [&] { projekt.SetInvestKosten(ik); }},
        {u"CProjekt2::SetHeizsystemJN()", [&] { projekt.SetHeizsystemJN(jn); }},
        {u"CProjekt2::SetZusatzKosten()", [&] { projekt.SetZusatzKosten(0, zk); }},
        {u"CProjekt2::GetProjektReportDaten", [&] { projekt.GetProjektReportDaten(idHaus, wert); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(platform::toUtf8(f.kontext));
        erwarteFehler({{3101, f.kontext}}, f.aufruf);
    }
    CKVXwerteListe leer(S(u"Leer"));
    // A list with no values is refused: 3105 from init, then 3101 naming the list.
    erwarteFehler({{3105, u"CProjekt2::init(1)"}, {3101, u"Leer"}}, [&] { projekt.init(leer); });
}

TEST_F(Projekt2Test, AProjectSavedIsReadBackEqualInANewProcess)
{
    CProjekt2 projekt;
    lade(projekt, u"Gespeichert");
    // A note with '=', brackets, '§' and '#' tests that the stored text survives the database's
    // own separators.
    projekt.get(idNotiz) = S(u"Wärmepumpe für Haus = [Süd] §#§ 100 %");
    projekt.get(idWPumpe) = S(u"WP Zwei (bib)");
    projekt.get(idAnzahlWP) = 2u;
    projekt.get(idBerechneTAnteile) = false;
    projekt.get(idTAnteil1) = 64u;
    projekt.get(idTAnteil2) = 36u;
    projekt.get(idTempDiffVerdampf2) = 4.5f;
    // A negative int and an unsigned value above the int range test that signed and unsigned types
    // keep their values on the way through the file.
    projekt.get(idGerAufstellung) = -1;
    projekt.get(idZinssatz) = 3.75f;
    projekt.get(idVPF) = 1.125f;
    projekt.get(idWIP3) = 2.25f;
    projekt.get(idKollBez) = S(u"Kollektor X");
    projekt.get(idEVKU) = 4000000000u;
    // The direct assignments are saved here; the setters below write their keys themselves.
    projekt.SaveDaten();
    projekt.SetHeizsystemJN({1, 0, 1, 0, 0, 0});
    TInvestKosten posten;
    projekt.GetInvestKosten(posten);
    posten[2] = {4711, 25};
    projekt.SetInvestKosten(posten);
    TBKostenListe daten;
    projekt.GetBKostenDaten(daten);
    daten[1] = {9.5f, 88};
    projekt.SetBKostenDaten(daten);
    projekt.SetZusatzKosten(0, {1, 2, 3, 4, 5, 6, 7});

    // Snapshot of every data id's value after all changes, compared one by one in the new process.
    std::vector<std::uint16_t> ids;
    projekt.getDatenIDs(ids);
    std::vector<CKVXVariant> werte;
    for (std::uint16_t id : ids)
        werte.emplace_back(projekt.get(static_cast<TOrbentaDatenID>(id)));

    // The child reads only from disk; its exit code is 1 + the position of the first differing id,
    // 90 to 92 for the cost and flag checks, and 93 if any message was shown.
    const int code = imNeuenProzess(*m_files, kLibrary, [&] {
        CProjekt2 gelesen;
        CKVXdatenProvider::get().fill(gelesen, S(u"Gespeichert"));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (!(gelesen.get(static_cast<TOrbentaDatenID>(ids[i])) == werte[i]))
                return 1 + static_cast<int>(i);
        }
        TInvestKosten p;
        gelesen.GetInvestKosten(p);
        if (p[2].Kosten != 4711 || p[2].LebensdauerJahre != 25)
            return 90;
        TBKostenListe b;
        gelesen.GetBKostenDaten(b);
        if (b[1].Preis != 9.5f || b[1].Wirkungsgrad != 88)
            return 91;
        // Additional costs 1 + 2 + ... + 7 = 28; system 2 (character 2) is on and system 1 is off,
        // as {1, 0, 1, 0, 0, 0} set them.
        if (gelesen.GetZusatzKostenSumme(0) != 28 || !gelesen.GetHeizsystemJN(2) ||
            gelesen.GetHeizsystemJN(1))
            return 92;
        return messages().records().empty() ? 0 : 93;
    });
    EXPECT_EQ(code, 0) << "1 to 89: the value of that position of the id list differs";
}

} // namespace

} // namespace Projekt2_test
