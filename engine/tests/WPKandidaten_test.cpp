// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WPKandidaten.h"

#include "engine/KandidatenListe.h"

#include "engine/tests/dim_testing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace WPKandidaten_test {

namespace {

using namespace dim_testing;

// Rows of a heat pump whose heating output at 35 °C is x at 0 °C source
// temperature, 0.8 x at -5 °C and 1.2 x at 5 °C; maximum flow 60 °C. Fields:
// COP 35, COP 2, source temperature, heating 35, heating 2, electric 35,
// electric 2, source 35, source 2, second flow temperature, maximum flow, step.
std::u16string zeile(float quellTempC, float heizKW)
{
    CKVXString z;
    z.Format(u"4.000/3.000/%.0f/%.3f/%.3f/%.3f/%.3f/%.3f/%.3f/55/60/0/", quellTempC, heizKW, heizKW * 0.9f,
             heizKW / 4.0f, heizKW * 0.9f / 3.0f, heizKW * 0.75f, heizKW * 0.6f);
    return z.m_str;
}

std::u16string solePumpe(std::u16string_view name, float kwBei0, std::u16string_view werte = u"MedienTyp=0\n")
{
    const std::u16string a = zeile(-5, 0.8f * kwBei0);
    const std::u16string b = zeile(0, kwBei0);
    const std::u16string c = zeile(5, 1.2f * kwBei0);
    return wpAbschnitt(name, werte, {a, b, c});
}

// The library fixture: families, a model in its own family, reference and
// sample records, a unit not released, an air unit and a unit without rows.
std::u16string bibliothek()
{
    std::u16string s;
    s += solePumpe(u"ABCDE12", 9.0f);
    s += solePumpe(u"abcde15", 8.1f);
    s += solePumpe(u"ABCDE12 zwt", 9.5f);
    s += solePumpe(u"ABC12", 7.5f);
    s += solePumpe(u"ABC15", 7.5f);
    s += solePumpe(u"Klein 4", 4.0f);
    s += solePumpe(u"Gleich A1", 8.0f);
    s += solePumpe(u"Gleich A2", 8.0f);
    s += solePumpe(u"Sole_VDI4650", 8.0f);
    s += solePumpe(u"_VDI4650 Start", 8.0f);
    s += solePumpe(u"demo_heat_pump_(bib)", 8.0f);
    s += solePumpe(u"Gesperrt 9", 9.0f, u"MedienTyp=0\nAuslegung=0\n");
    s += solePumpe(u"Luft 9", 9.0f, u"MedienTyp=1\nMinLuftTemp=-15\n");
    s += solePumpe(u"Sole Hybrid 6", 6.0f);
    s += solePumpe(u"Sole Hybrid 8", 8.0f);
    s += u"[Ohne Zeilen]\nMedienTyp=0\n";
    return s;
}

class FakeFortschritt : public IKandidatenFortschritt
{
public:
    void Beginne(std::size_t anzahl) override
    {
        ++begonnen;
        gesamt = anzahl;
    }
    bool Schritt() override
    {
        ++schritte;
        return abbruchBei == 0 || schritte < abbruchBei;
    }
    void Beende() override { ++beendet; }

    std::size_t abbruchBei = 0; // the step at which the user cancels; 0 never
    std::size_t gesamt = 0;
    std::size_t schritte = 0;
    int begonnen = 0;
    int beendet = 0;
};

class FakeHybrid : public IHybridPruefung
{
public:
    bool PasstHybridWP(const CKVXString& name) override
    {
        gefragt.push_back(name.m_str);
        return passen.count(name.m_str) > 0;
    }
    std::set<std::u16string> passen;
    std::vector<std::u16string> gefragt;
};

CKVXStringArray namen(std::initializer_list<std::u16string_view> liste)
{
    CKVXStringArray a;
    for (std::u16string_view n : liste)
        a.Add(S(n));
    return a;
}

std::vector<std::u16string> texte(const std::vector<CKVXString>& namen)
{
    std::vector<std::u16string> t;
    for (const CKVXString& n : namen)
        t.push_back(n.m_str);
    return t;
}

class WPKandidatenTest : public DatenTest
{
protected:
    void SetUp() override
    {
        oeffne(bibliothek(), u"");
        installiere(m_anwendung);
        messages().reset();
        auswahl.wpTyp = 0;
        auswahl.betriebsweise = 5;
        auswahl.dimPunktTempC = -5;
        auswahl.minDimPunktTempC = -12;
        auswahl.normWaermeBedarfKW = 10.0f;
        // Brine at 0 °C and 35 °C: a heat pump fits from 7.0 kW on.
        punkt.leistungKW = 7.0f;
        punkt.vorlaufTempC = 35.0f;
        punkt.quellTempC = 0.0f;
        punkt.ruecklaufTempC = 30.0f;
        punkt.heizVorlaufTempC = 35.0f;
    }

    WaermepumpenAnwendung m_anwendung;
    CProjektKomponenten komponenten;
    CKandidatenAuswahl auswahl;
    CDimPunkt punkt;
    FakeFortschritt fortschritt;
    FakeHybrid hybrid;
};

const std::initializer_list<std::u16string_view> kAlle = {
    u"ABCDE12",      u"abcde15",        u"ABCDE12 zwt",          u"ABC12",      u"ABC15",  u"Klein 4",
    u"Sole_VDI4650", u"_VDI4650 Start", u"demo_heat_pump_(bib)", u"Gesperrt 9", u"Luft 9",
};

TEST_F(WPKandidatenTest, OneModelPerFamilyInAlphabeticalOrder)
{
    CKandidatenErgebnis ergebnis;
    EXPECT_TRUE(SucheWaermepumpen(namen(kAlle), auswahl, punkt, fortschritt, nullptr, ergebnis));
    // ABCDE12 (9.0 kW) and abcde15 (8.1 kW) are one family, abcde15 smaller;
    // the "zwt" model has an intermediate exchanger and heads its own; ABC12
    // and ABC15 differ within five characters; Klein 4 (4 kW) is too small;
    // the reference and sample records, the unit not released and the air
    // unit are not offered; a name beginning with "_VDI4650" is.
    EXPECT_EQ(texte(ergebnis.namen), (std::vector<std::u16string>{u"_VDI4650 Start", u"ABC12", u"ABC15",
                                                                  u"ABCDE12 zwt", u"abcde15"}));
    EXPECT_EQ(ergebnis.passend, 6);
    EXPECT_FALSE(ergebnis.abgebrochen);
    EXPECT_EQ(fortschritt.begonnen, 1);
    EXPECT_EQ(fortschritt.gesamt, kAlle.size());
    EXPECT_EQ(fortschritt.schritte, kAlle.size());
    EXPECT_EQ(fortschritt.beendet, 1);
}

TEST_F(WPKandidatenTest, EdgeCasesOfTheSearch)
{
    struct Fall
    {
        const char* name;
        std::initializer_list<std::u16string_view> liste;
        float leistungKW = 7.0f;
        float vorlaufTempC = 35.0f;
        float normBedarfKW = 10.0f;
        std::size_t abbruchBei = 0;
        bool gefunden;
        std::vector<std::u16string> soll;
    };
    const Fall faelle[] = {
        {"an empty list", {}, 7.0f, 35.0f, 10.0f, 0, false, {}},
        {"no heat pump large enough", kAlle, 50.0f, 35.0f, 10.0f, 0, false, {}},
        {"only reference and sample records",
         {u"Sole_VDI4650", u"demo_heat_pump_(bib)", u"DEMO_HEAT_PUMP_(BIB)", u"x_vdi4650"},
         7.0f,
         35.0f,
         10.0f,
         0,
         false,
         {}},
        {"cancelled at the third name", kAlle, 7.0f, 35.0f, 10.0f, 3, false, {}},
        {"cancelled at the last step", {u"ABC12", u"ABC15"}, 7.0f, 35.0f, 10.0f, 2, false, {}},
        {"equal outputs: the first met stands",
         {u"Gleich A1", u"Gleich A2"},
         7.0f,
         35.0f,
         10.0f,
         0,
         true,
         {u"Gleich A1"}},
        {"equal outputs the other way round",
         {u"Gleich A2", u"Gleich A1"},
         7.0f,
         35.0f,
         10.0f,
         0,
         true,
         {u"Gleich A2"}},
        // 70 °C lies above every unit's maximum flow temperature (60 °C)
        // 62 °C lies above every unit's maximum flow temperature (60 °C, tested as 60.5)
        {"flow temperature beyond the units' range",
         {u"ABC12", u"abcde15"},
         5.0f,
         62.0f,
         10.0f,
         0,
         false,
         {}},
        // without heating load the flow-temperature tests are skipped
        // at 62 °C ABC12 gives 7.5 x 0.865 = 6.49 kW and abcde15 8.1 x 0.865 = 7.0 kW (the line
        // through 35 °C and 0.9 x at 55 °C), both above 5 kW
        {"beyond the range without heating load",
         {u"ABC12", u"abcde15"},
         5.0f,
         62.0f,
         0.05f,
         0,
         true,
         {u"ABC12", u"abcde15"}},
        {"a name twice", {u"ABC12", u"ABC12"}, 7.0f, 35.0f, 10.0f, 0, true, {u"ABC12"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        FakeFortschritt fort;
        fort.abbruchBei = f.abbruchBei;
        CDimPunkt p = punkt;
        p.leistungKW = f.leistungKW;
        p.vorlaufTempC = f.vorlaufTempC;
        CKandidatenAuswahl a = auswahl;
        a.normWaermeBedarfKW = f.normBedarfKW;
        CKandidatenErgebnis ergebnis;
        EXPECT_EQ(SucheWaermepumpen(namen(f.liste), a, p, fort, nullptr, ergebnis), f.gefunden);
        EXPECT_EQ(texte(ergebnis.namen), f.soll);
        EXPECT_EQ(ergebnis.abgebrochen, f.abbruchBei != 0);
        if (f.abbruchBei != 0) {
            EXPECT_EQ(fort.schritte, f.abbruchBei) << "no name is tested after the cancel";
            EXPECT_EQ(ergebnis.passend, 0);
        }
        EXPECT_EQ(fort.beendet, 1);
    }
}

// An air/water unit is offered only down to its lowest air temperature
// (-15 °C), at the design point and, in a fully parallel mode, at the lowest
// design point as well.
TEST_F(WPKandidatenTest, AirUnitsOutsideTheirTemperatureRange)
{
    struct Fall
    {
        const char* name;
        int betriebsweise;
        int dimPunkt;
        int minDimPunkt;
        bool gefunden;
    };
    const Fall faelle[] = {
        {"at its lowest air temperature", 5, -15, -20, true},
        {"below it", 5, -16, -20, false},
        {"fully parallel: the lowest design point below it", 2, -10, -16, false},
        {"fully parallel: both within", 2, -10, -15, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CKandidatenAuswahl a = auswahl;
        a.wpTyp = 1;
        a.betriebsweise = f.betriebsweise;
        a.dimPunktTempC = f.dimPunkt;
        a.minDimPunktTempC = f.minDimPunkt;
        CDimPunkt p = punkt;
        // 9 kW at 0 °C source temperature (the air temperature here), 35 °C
        p.leistungKW = 5.0f;
        p.heizVorlaufTempC = 35.0f;
        CKandidatenErgebnis ergebnis;
        EXPECT_EQ(SucheWaermepumpen(namen({u"Luft 9", u"ABC12"}), a, p, fortschritt, nullptr, ergebnis),
                  f.gefunden);
        EXPECT_EQ(texte(ergebnis.namen),
                  f.gefunden ? std::vector<std::u16string>{u"Luft 9"} : std::vector<std::u16string>{});
    }
}

TEST_F(WPKandidatenTest, AHeatPumpThatFailsDoesNotEndTheSearch)
{
    // Without heating load no flow temperature is tested, so the unit
    // without rows reaches the output model, which refuses it.
    auswahl.normWaermeBedarfKW = 0.0f;
    CKandidatenErgebnis ergebnis;
    const std::size_t vorher = messages().records().size();
    messages().answer(msg::AnswerOk, 4);
    EXPECT_TRUE(SucheWaermepumpen(namen({u"Ohne Zeilen", u"abcde15", u"Gibt es nicht"}), auswahl, punkt,
                                  fortschritt, nullptr, ergebnis));
    EXPECT_EQ(texte(ergebnis.namen), std::vector<std::u16string>{u"abcde15"});
    EXPECT_EQ(ergebnis.passend, 1);
    // each failing unit showed its messages and raised; the next name was tested all the same
    EXPECT_EQ(meldungenSeit(vorher), (Meldungen{{3130, u"Ohne Zeilen"},
                                                {3122, u"WPumpe2::Leistung"},
                                                {3130, u"Gibt es nicht"},
                                                {3122, u"WPumpe2::Leistung"}}));
}

TEST_F(WPKandidatenTest, HybridSearchListsEveryPassingModelWithoutFamilies)
{
    auswahl.hybrid = 1;
    hybrid.passen = {u"Sole Hybrid 6", u"Sole Hybrid 8"};
    CKandidatenErgebnis ergebnis;
    EXPECT_TRUE(SucheWaermepumpen(namen({u"Sole Hybrid 8", u"abcde15", u"Sole Hybrid 6"}), auswahl, punkt,
                                  fortschritt, &hybrid, ergebnis));
    // "Sole Hybrid 6" and "Sole Hybrid 8" would be one family; the hybrid
    // search lists both, and only hybrid models fit in a hybrid search.
    EXPECT_EQ(texte(ergebnis.namen), (std::vector<std::u16string>{u"Sole Hybrid 6", u"Sole Hybrid 8"}));
    EXPECT_EQ(hybrid.gefragt, (std::vector<std::u16string>{u"Sole Hybrid 8", u"Sole Hybrid 6"}));
    EXPECT_EQ(ergebnis.passend, 2);

    hybrid.passen = {u"Sole Hybrid 8"};
    EXPECT_TRUE(SucheWaermepumpen(namen({u"Sole Hybrid 8", u"Sole Hybrid 6"}), auswahl, punkt, fortschritt,
                                  &hybrid, ergebnis));
    EXPECT_EQ(texte(ergebnis.namen), std::vector<std::u16string>{u"Sole Hybrid 8"});
    EXPECT_EQ(ergebnis.passend, 1);

    hybrid.passen.clear();
    EXPECT_FALSE(SucheWaermepumpen(namen({u"Sole Hybrid 8", u"Sole Hybrid 6"}), auswahl, punkt, fortschritt,
                                   &hybrid, ergebnis));
    EXPECT_TRUE(ergebnis.namen.empty());
    EXPECT_EQ(ergebnis.passend, 0);
}

TEST_F(WPKandidatenTest, TheListForTheSelectionsSettings)
{
    const testing_support::ShippedTexts texte;
    struct Fall
    {
        const char* name;
        int wpTyp;
        int betriebsweise;
        int dimTempSoll; // the design temperature asked for
        int quellenArt;  // the source kind asked for
        float quellTemp; // Q handed to the search
        int quellTempNachher;
        bool gefunden;
        const char16_t* erster;
        const char16_t* dimDaten;
        unsigned int meldung;
    };
    // The design values: Q -3.4 °C, V 38 °C, P 7 kW. At 2 °C and 38 °C ABC12
    // gives 8.1 x (1 - 0.005 x 3) = 7.98 kW (rows 7.5 / 9.0 kW at 0 / 5 °C).
    const Fall faelle[] = {
        {"brine at the design point with the user's source temperature", 0, 5, -5, 0, 2.0f, 2, true, u"ABC12",
         u"Wymagana moc na pompę ciepła: 7.0 kW (zasilanie: 38.0 °C / źródło: 2.0 °C)", 0},
        {"monovalent at the norm outdoor temperature", 0, 1, -16, 0, 2.0f, 2, true, u"ABC12",
         u"Wymagana moc na pompę ciepła: 7.0 kW (zasilanie: 38.0 °C / źródło: 2.0 °C)", 0},
        // the computed source temperature is shown, truncated; no air unit in the list
        {"air: the computed source temperature and no candidate", 1, 2, -5, 2, -3.4f, -3, false, u"",
         u"Wymagana moc na pompę ciepła: 7.0 kW (zasilanie: 38.0 °C / źródło: -3.4 °C)", 3234},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        if (f.meldung != 0)
            messages().answer(msg::AnswerOk);
        FakeDimDokument dok;
        dok.dimWerte = [](int) { return FakeDimDokument::DimWerte{-3.4f, 38.0f, 7.0f}; };
        CKandidatenListeEingaben e;
        e.auswahl = auswahl;
        e.auswahl.wpTyp = f.wpTyp;
        e.auswahl.betriebsweise = f.betriebsweise;
        e.anzahl = 2;
        e.normAussenTempC = -16.7f;
        e.quellTempC = 2;
        e.heizVorlaufC = 45.0f;
        e.heizRuecklaufC = 38.0f;
        CKandidatenListe liste;
        FuelleKandidatenListe(dok, namen({u"Klein 4", u"ABC12"}), e, fortschritt, nullptr, liste);
        ASSERT_EQ(dok.fragen.size(), 1u);
        EXPECT_EQ(dok.fragen[0].dimTempC, f.dimTempSoll);
        EXPECT_EQ(dok.fragen[0].quellenArt, f.quellenArt);
        EXPECT_EQ(dok.fragen[0].anzahl, 2u);
        EXPECT_EQ(liste.punkt.quellTempC, f.quellTemp);
        EXPECT_EQ(liste.punkt.vorlaufTempC, 38.0f);
        EXPECT_EQ(liste.punkt.leistungKW, 7.0f);
        EXPECT_EQ(liste.punkt.ruecklaufTempC, 38.0f);
        EXPECT_EQ(liste.punkt.heizVorlaufTempC, 45.0f);
        EXPECT_EQ(e.quellTempC, f.quellTempNachher);
        EXPECT_EQ(liste.gefunden, f.gefunden);
        EXPECT_EQ(liste.erster.m_str, f.erster);
        EXPECT_EQ(liste.dimDaten.m_str, f.dimDaten);
        ASSERT_EQ(messages().records().size(), f.meldung != 0 ? 1u : 0u);
        if (f.meldung != 0) {
            EXPECT_EQ(messages().records()[0].textId, f.meldung);
            EXPECT_EQ(messages().records()[0].caption, u"Proces doboru");
        }
    }
    messages().reset();
    FakeDimDokument dok;
    CKandidatenListeEingaben abluft;
    abluft.auswahl.wpTyp = 4;
    CKandidatenListe liste;
    erwarteFehler({{3162, u"CDimPage::FillPageDaten"}}, [&] {
        FuelleKandidatenListe(dok, namen({u"ABC12"}), abluft, fortschritt, nullptr, liste);
    });
}

TEST(WPFamilien, RankingByHand)
{
    using Liste = std::vector<std::pair<CKVXString, float>>;
    struct Fall
    {
        const char* name;
        Liste passende;
        std::vector<std::u16string> soll;
    };
    const Fall faelle[] = {
        {"the smaller output stands for the family",
         {{S(u"ABCDE12"), 9.0f}, {S(u"abcde15"), 8.1f}},
         {u"abcde15"}},
        {"different exchanger marks are two families",
         {{S(u"ABCDE12"), 9.0f}, {S(u"abcde15 zwt"), 8.1f}},
         {u"ABCDE12", u"abcde15 zwt"}},
        {"a difference within five characters",
         {{S(u"ABC12"), 7.0f}, {S(u"ABC15"), 6.0f}},
         {u"ABC12", u"ABC15"}},
        {"a long head takes a short member", {{S(u"abcde1"), 7.0f}, {S(u"abcd"), 6.0f}}, {u"abcd"}},
        {"a short head takes no longer member",
         {{S(u"abcd"), 6.0f}, {S(u"abcde1"), 7.0f}},
         {u"abcd", u"abcde1"}},
        {"equal outputs: the first met", {{S(u"Modell 1"), 8.0f}, {S(u"modell 2"), 8.0f}}, {u"Modell 1"}},
        {"a member below the representative so far",
         {{S(u"Serie 9"), 9.0f}, {S(u"Serie 8"), 8.0f}, {S(u"Serie 7"), 7.0f}, {S(u"Serie 7b"), 7.5f}},
         {u"Serie 7"}},
        {"nothing fitted", {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(texte(RangiereFamilien(f.passende)), f.soll);
    }
}

// The list reads a series by size: model numbers compare by their value,
// letters without regard to case in the Polish alphabet.
TEST(WPNamen, ModelNumbersCompareByValue)
{
    struct Fall
    {
        const char* name;
        const char16_t* a;
        const char16_t* b;
        int soll;
    };
    const Fall faelle[] = {
        {"5 before 10", u"SW 5 (bib)", u"SW 10 (bib)", -1},
        {"17 after 13", u"SW 17 (bib)", u"SW 13 (bib)", 1},
        {"letters before the number decide first", u"LW 12 (bib)", u"LWi 6 (bib)", -1},
        {"case does not decide the place", u"lwi 10", u"LWi 16", -1},
        {"a leading zero is no larger number", u"WP 09", u"WP 10", -1},
        {"a longer name after its beginning", u"LW 8", u"LW 8 Hybrid", -1},
        {"the same name", u"SW 6 (bib)", u"SW 6 (bib)", 0},
        {"only the case differs: one fixed order", u"SW 6", u"sw 6", -1},
        {"a Polish letter after its Latin one", u"Pompa L 5", u"Pompa Ł 5", -1},
        {"a Polish letter before the next Latin one", u"Pompa Ł 5", u"Pompa M 5", -1},
        {"z, ź, ż in the Polish order", u"Pompa ź", u"Pompa ż", -1},
        {"Polish letters without regard to case", u"pompa ś 2", u"POMPA Ś 10", -1},
        {"the user's own heat pump among the series", u"LWi 16 (bib)", u"Moja pompa ciepła", -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(VergleicheWPNamen(S(f.a), S(f.b)), f.soll);
        EXPECT_EQ(VergleicheWPNamen(S(f.b), S(f.a)), -f.soll);
    }
}

TEST_F(WPKandidatenTest, NamesNeverOffered)
{
    EXPECT_TRUE(IstKeinKandidat(S(u"demo_heat_pump_(bib)")));
    EXPECT_TRUE(IstKeinKandidat(S(u"Demo_Heat_Pump_(BIB)")));
    EXPECT_TRUE(IstKeinKandidat(S(u"Sole 8_VDI4650")));
    EXPECT_TRUE(IstKeinKandidat(S(u"Sole 8_vdi4650 b")));
    EXPECT_FALSE(IstKeinKandidat(S(u"_VDI4650 Start")));
    EXPECT_FALSE(IstKeinKandidat(S(u"demo_heat_pump")));
    EXPECT_FALSE(IstKeinKandidat(S(u"Sole VDI4650")));
}

} // namespace

} // namespace WPKandidaten_test
