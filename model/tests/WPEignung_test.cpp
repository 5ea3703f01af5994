// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WPEignung.h"

#include "model/WPumpe2.h"
#include "model/testing/wp_eignung_testing.h"
#include "model/tests/model_testing.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace WPEignung_test {

namespace {

using namespace model_testing;

// Rows in stored order: COP 35, COP 2, source temperature, heating 35,
// heating 2, electric 35, electric 2, source 35, source 2, second flow
// temperature, maximum flow temperature, step.
std::u16string datenbank()
{
    // Brine: 6.0 / 7.5 kW at -5 / 0 °C and 35 °C; maximum flow 58 / 60 °C.
    const std::initializer_list<std::u16string_view> sole = {
        u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/",
        u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/"};
    // Air: 4.0 / 6.0 kW at -7 / 7 °C; maximum flow 55 / 60 °C.
    const std::initializer_list<std::u16string_view> luft = {
        u"3.200/2.500/-7/4.000/3.500/1.250/1.400/0/0/55/55/0/",
        u"4.000/3.000/7/6.000/5.400/1.500/1.800/0/0/55/60/0/"};
    // Water: 10 / 12 kW at 5 / 10 °C.
    const std::initializer_list<std::u16string_view> wasser = {
        u"5.000/3.000/5/10.000/9.000/2.000/3.000/8.080/6.120/55/60/0/",
        u"6.000/3.500/10/12.000/10.500/2.000/3.000/10.080/7.620/55/60/0/"};
    // Each section is built by wpAbschnitt from a name, extra keys and the data rows. "Sole
    // gesperrt" adds Auslegung=0 and is the record FitToADesignPoint expects never to fit. "Sole
    // Hybrid 6" has the same keys and rows as "Sole 8", yet the tests expect it to be treated as a
    // hybrid model.
    std::u16string s;
    s += wpAbschnitt(u"Sole 8", u"MedienTyp=0\n", sole);
    s += wpAbschnitt(u"Sole gesperrt", u"MedienTyp=0\nAuslegung=0\n", sole);
    s += wpAbschnitt(u"Sole Hybrid 6", u"MedienTyp=0\n", sole);
    // Maximum flow 54 / 57 °C: at -4 °C 54 + 0.2 x 3 = 54.6 °C.
    s += wpAbschnitt(u"Sole MVT", u"MedienTyp=0\n",
                     {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/54/0/",
                      u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/57/0/"});
    // MinLuftTemp=-15 is the limit that FitToADesignPoint tests at -16 and -15.
    s += wpAbschnitt(u"Luft 9", u"MedienTyp=1\nMinLuftTemp=-15\n", luft);
    // Modulating air: 4 kW at the minimum and 8 kW at the maximum speed at 2 °C.
    s += wpAbschnitt(u"Luft mod", u"MedienTyp=1\nPHI=1\n",
                     {u"4.000/2.500/2/4.000/3.500/1.000/1.400/0/0/55/58/1/",
                      u"3.200/2.500/2/8.000/7.000/2.500/2.800/0/0/55/58/3/",
                      u"5.000/3.000/7/5.000/4.200/1.000/1.400/0/0/55/60/1/",
                      u"4.000/3.200/7/10.000/8.800/2.500/2.750/0/0/55/60/3/"});
    // A series model with an intermediate heat exchanger, and a plain one.
    s += wpAbschnitt(u"TUK 10S", u"MedienTyp=2\n", wasser);
    // "Wasser 10" matches "TUK 10S" in keys and rows, yet the two are expected to answer the
    // intermediate-exchanger flag in opposite ways.
    s += wpAbschnitt(u"Wasser 10", u"MedienTyp=2\n", wasser);
    return s;
}

class WPEignungTest : public DatenTest
{
protected:
    void SetUp() override
    {
        // Every test starts from the same generated database. The application object is installed
        // before any test body runs.
        oeffne(datenbank(), u"", Texte::ohne);
        installiere(m_anwendung);
    }

    WaermepumpenAnwendung m_anwendung;
};

TEST_F(WPEignungTest, MediumTypeAgainstTheSourceKinds)
{
    CWPumpe2 wp;
    CKVXdatenProvider::get().fill(wp, S(u"Sole 8"));
    struct Fall
    {
        const char* name;
        int medienTyp;
        int art1;
        int art2;
        bool soll;
    };
    // A second kind of -2, or any value far below -1 such as -50, means there is no second source.
    // -1 itself is an error, as the next test shows.
    const Fall faelle[] = {
        {"brine with ground kinds 0 and 1", 0, 0, 1, true},
        {"brine with kinds 4 and 6", 0, 4, 6, true},
        {"brine with an exhaust-air second source", 0, 6, 5, false},
        {"air with a ground source alone", 1, 0, -2, false},
        {"air with an air source", 1, 2, -2, true},
        {"air with two air sources", 1, 2, 2, true},
        {"water with ground water", 2, 3, -2, true},
        {"direct evaporation with kinds 0 and 0", 3, 0, 0, true},
        {"direct evaporation with kind 1", 3, 1, -2, true},
        {"direct evaporation with kind 4", 3, 4, -2, false},
        {"exhaust air with room air", 4, 5, -2, true},
        {"exhaust air with ground", 4, 0, -2, false},
        {"a second kind far below -1 means none", 0, 0, -50, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        wp.get(idMedienTyp) = f.medienTyp;
        // The medium type is changed in memory only; the record loaded from "Sole 8" is reused
        // across cases.
        EXPECT_EQ(wp.PasstZuQuellenMedium(f.art1, f.art2), f.soll);
    }
}

TEST_F(WPEignungTest, WrongSourceKindsAreShownAndAnswerFalse)
{
    CWPumpe2 wp;
    CKVXdatenProvider::get().fill(wp, S(u"Sole 8"));
    struct Fall
    {
        const char* name;
        int art1;
        int art2;
        std::u16string_view kontext;
    };
    const Fall faelle[] = {
        {"second kind -1", 0, -1, u"CWPumpe2::PasstZuQuellenMedium2"},
        {"second kind 7", 0, 7, u"CWPumpe2::PasstZuQuellenMedium2"},
        {"first kind 7", 7, -2, u"CWPumpe2::PasstZuQuellenMedium1"},
        {"first kind -1", -1, 0, u"CWPumpe2::PasstZuQuellenMedium1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::size_t vorher = messages().records().size();
        // Two answers are queued because each bad kind is expected to raise two messages. The
        // first is 3162 from the check of that kind, then 3113 from WPumpe2::PasstZuQuellenMedium.
        messages().answer(msg::AnswerOk, 2);
        EXPECT_FALSE(wp.PasstZuQuellenMedium(f.art1, f.art2));
        ASSERT_EQ(messages().records().size(), vorher + 2);
        EXPECT_EQ(messages().records()[vorher].textId, 3162u);
        EXPECT_EQ(messages().records()[vorher].location, f.kontext);
        EXPECT_EQ(messages().records()[vorher + 1].textId, 3113u);
        EXPECT_EQ(messages().records()[vorher + 1].location, u"WPumpe2::PasstZuQuellenMedium");
    }
}

TEST_F(WPEignungTest, ARefusalNamesTheTypeTheSourceAndTheTypesThatSuitIt)
{
    // The shipped texts supply the names that the refusal text is built from.
    const testing_support::ShippedTexts texte;
    CWPumpe2 wp;
    CKVXdatenProvider::get().fill(wp, S(u"Sole 8"));
    struct Fall
    {
        const char* name;
        int medienTyp;
        int art1;
        int art2;
        std::u16string_view typ;
        std::u16string_view quelle;
        std::u16string_view passend;
    };
    const Fall faelle[] = {
        {"brine pump on outdoor air", 0, 2, -2, u"solanka/woda", u"powietrze zewnętrzne", u"powietrze/woda"},
        {"air pump on probes", 1, 0, -2, u"powietrze/woda", u"sonda gruntowa",
         u"solanka/woda lub bezpośrednie odparowanie"},
        {"air pump on a horizontal collector", 1, 1, -2, u"powietrze/woda", u"poziomy kolektor gruntowy",
         u"solanka/woda lub bezpośrednie odparowanie"},
        {"water pump on probes", 2, 0, -2, u"woda/woda", u"sonda gruntowa",
         u"solanka/woda lub bezpośrednie odparowanie"},
        {"water pump on outdoor air", 2, 2, -2, u"woda/woda", u"powietrze zewnętrzne", u"powietrze/woda"},
        {"brine pump on ground water", 0, 3, -2, u"solanka/woda", u"woda gruntowa", u"woda/woda"},
        {"air pump on ground water", 1, 3, -2, u"powietrze/woda", u"woda gruntowa", u"woda/woda"},
        {"direct evaporation on kind 4", 3, 4, -2, u"bezpośrednie odparowanie", u"grunt", u"solanka/woda"},
        // The first source takes it; the second is named, since it refuses.
        {"direct evaporation with a second source of kind 4", 3, 0, 4, u"bezpośrednie odparowanie", u"grunt",
         u"solanka/woda"},
        {"exhaust-air unit on probes", 4, 0, -2, u"powietrze wywiewane/woda", u"sonda gruntowa",
         u"solanka/woda lub bezpośrednie odparowanie"},
        {"brine pump on exhaust air", 0, 5, -2, u"solanka/woda", u"powietrze wywiewane",
         u"powietrze wywiewane/woda"},
        {"a type outside the table", 9, 2, -2, u"nieznany", u"powietrze zewnętrzne", u"powietrze/woda"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        wp.get(idMedienTyp) = f.medienTyp;
        ASSERT_FALSE(wp.PasstZuQuellenMedium(f.art1, f.art2));
        // The reason always names the model "Sole 8" because only the medium type is changed in
        // memory. nichtPassend builds the full sentence from the type, the source and the types
        // that would suit it.
        EXPECT_EQ(wp.WarumNichtPassend(f.art1, f.art2).m_str,
                  testing_support::nichtPassend(u"Sole 8", f.typ, f.quelle, f.passend));
    }
    // Explaining a refusal raises no message of its own.
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(WPEignungTest, NoReasonForAHeatPumpThatSuitsOrForKindsOutsideTheTable)
{
    CWPumpe2 wp;
    CKVXdatenProvider::get().fill(wp, S(u"Sole 8"));
    struct Fall
    {
        const char* name;
        int medienTyp;
        int art1;
        int art2;
    };
    const Fall faelle[] = {
        {"water pump on ground water", 2, 3, -2},
        {"air pump on outdoor air", 1, 2, -2},
        {"brine pump on probes and a collector", 0, 0, 1},
        {"direct evaporation on probes twice", 3, 0, 0},
        // PasstZuQuellenMedium reports these itself.
        {"first kind 7", 0, 7, -2},
        {"second kind -1", 1, 0, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        wp.get(idMedienTyp) = f.medienTyp;
        // A suitable pair and kinds outside the table both give an empty reason, without the
        // messages that PasstZuQuellenMedium raises for such kinds.
        EXPECT_EQ(wp.WarumNichtPassend(f.art1, f.art2).m_str, u"");
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(WPEignungTest, FitToADesignPoint)
{
    struct Fall
    {
        const char* name;
        std::u16string_view wp;
        int medienTyp = 0;
        float quellTempC = 0.0f;
        float vorlaufTempC = 35.0f;
        float heizLastKW = 1.0f;
        bool soll = true;
        float leistungSoll = 0.0f;
        int luftTemp1C = 0;
        int ohneTempTest = 0;
        int auslegungsArt = 0;
        int zweiterPunkt = 0;
        int luftTemp2C = 0;
        float vorlaufTemp2C = 0.0f;
        int mitZwischenWT = 0;
        int hybridModus = 0;
    };
    // Every case starts from the defaults in Fall: medium 0, source at 0 °C, flow at 35 °C, a
    // demand of 1 kW, a fit expected, an output of 0 and all flags 0. Reassigning f through this
    // helper clears everything set for the previous case.
    const auto fall = [](const char* name, std::u16string_view wp) {
        Fall f;
        f.name = name;
        f.wp = wp;
        return f;
    };
    std::vector<Fall> faelle;
    {
        Fall f = fall("wanted medium below 0 takes a released heat pump", u"Sole 8");
        f.medienTyp = -1;
        // With a wanted medium below 0, only the release is checked. A demand of 100 kW still fits
        // and the output stays 0.
        f.heizLastKW = 100.0f;
        faelle.push_back(f);
        f = fall("a heat pump not released never fits", u"Sole gesperrt");
        f.medienTyp = -1;
        f.soll = false;
        faelle.push_back(f);
        // The 0 °C row at 35 °C gives 7.5 kW.
        f = fall("an output exactly equal to the demand fits", u"Sole 8");
        f.heizLastKW = 7.5f;
        f.leistungSoll = 7.5f;
        faelle.push_back(f);
        // A refusal for too little output still reports the output found, 7.5 kW.
        f = fall("an output below the demand does not fit", u"Sole 8");
        f.heizLastKW = 7.6f;
        f.soll = false;
        f.leistungSoll = 7.5f;
        faelle.push_back(f);
        f = fall("another medium type", u"Sole 8");
        f.medienTyp = 1;
        f.soll = false;
        faelle.push_back(f);
        f = fall("a hybrid model outside the hybrid mode", u"Sole Hybrid 6");
        f.soll = false;
        faelle.push_back(f);
        f = fall("the hybrid mode refuses other models", u"Sole 8");
        f.hybridModus = 1;
        f.soll = false;
        faelle.push_back(f);
        // In hybrid mode no output is tested: 100 kW fits and the output stays 0.
        f = fall("the hybrid mode tests no output", u"Sole Hybrid 6");
        f.hybridModus = 1;
        f.heizLastKW = 100.0f;
        faelle.push_back(f);
        // 10 kW at 5 °C, 12 kW at 10 °C.
        f = fall("water: series model with the intermediate exchanger expected", u"TUK 10S");
        f.medienTyp = 2;
        f.quellTempC = 10.0f;
        f.heizLastKW = 10.0f;
        f.mitZwischenWT = 1;
        f.leistungSoll = 12.0f;
        faelle.push_back(f);
        f = fall("water: series model without the exchanger expected", u"TUK 10S");
        f.medienTyp = 2;
        f.soll = false;
        faelle.push_back(f);
        f = fall("water: plain model with the exchanger expected", u"Wasser 10");
        f.medienTyp = 2;
        f.mitZwischenWT = 1;
        f.soll = false;
        faelle.push_back(f);
        f = fall("water: plain model", u"Wasser 10");
        f.medienTyp = 2;
        f.quellTempC = 5.0f;
        f.leistungSoll = 10.0f;
        faelle.push_back(f);
        f = fall("air below the lowest air temperature", u"Luft 9");
        f.medienTyp = 1;
        f.luftTemp1C = -16;
        f.soll = false;
        faelle.push_back(f);
        // At -7 °C the air unit gives 4.0 kW.
        f = fall("air at the lowest air temperature", u"Luft 9");
        f.medienTyp = 1;
        f.luftTemp1C = -15;
        f.quellTempC = -7.0f;
        f.heizLastKW = 3.0f;
        f.leistungSoll = 4.0f;
        faelle.push_back(f);
        f = fall("air: second point below the lowest air temperature", u"Luft 9");
        f.medienTyp = 1;
        f.zweiterPunkt = 1;
        f.luftTemp2C = -20;
        f.soll = false;
        faelle.push_back(f);
        // The second point of an air unit is tested at the second air temperature:
        // 60 °C at 7 °C reaches 60.5 (60 + 0.5), 55 °C at -7 °C does not.
        f = fall("air: second point reached at the second air temperature", u"Luft 9");
        f.medienTyp = 1;
        f.zweiterPunkt = 1;
        f.luftTemp2C = 7;
        f.vorlaufTemp2C = 60.5f;
        f.quellTempC = -7.0f;
        f.leistungSoll = 4.0f;
        faelle.push_back(f);
        f = fall("air: second point not reached", u"Luft 9");
        f.medienTyp = 1;
        f.zweiterPunkt = 1;
        f.luftTemp2C = -7;
        f.vorlaufTemp2C = 60.5f;
        f.quellTempC = 7.0f;
        f.soll = false;
        faelle.push_back(f);
        // 54.6 °C: cut to 54, plus 0.5, is 54.5.
        f = fall("a maximum flow of 54.6 °C does not reach 55 °C", u"Sole MVT");
        f.quellTempC = -4.0f;
        f.vorlaufTempC = 55.0f;
        f.soll = false;
        faelle.push_back(f);
        // Output at -4 °C and 54.5 °C: -5 °C row 5.025, 0 °C row 6.6225; 5.025 + 0.2 x 1.5975.
        f = fall("a maximum flow of 54.6 °C reaches 54.5 °C", u"Sole MVT");
        f.quellTempC = -4.0f;
        f.vorlaufTempC = 54.5f;
        f.leistungSoll = 5.3445f;
        faelle.push_back(f);
        // Without the flow test: output at 55 °C, 5.0 + 0.2 x 1.6 = 5.32.
        f = fall("the skip flag leaves out the flow test", u"Sole MVT");
        f.quellTempC = -4.0f;
        f.vorlaufTempC = 55.0f;
        f.ohneTempTest = 1;
        f.leistungSoll = 5.32f;
        faelle.push_back(f);
        // Design mode 1: the second point's flow against 60 °C at 0 °C.
        f = fall("design mode 1: second flow not reached", u"Sole 8");
        f.auslegungsArt = 1;
        f.vorlaufTemp2C = 61.0f;
        f.soll = false;
        faelle.push_back(f);
        f = fall("design mode 1: second flow reached", u"Sole 8");
        f.auslegungsArt = 1;
        f.vorlaufTemp2C = 60.5f;
        f.leistungSoll = 7.5f;
        faelle.push_back(f);
        // A modulating unit follows the demand up to its maximum speed (8 kW at 2 °C).
        f = fall("modulating unit up to its maximum speed", u"Luft mod");
        f.medienTyp = 1;
        f.quellTempC = 2.0f;
        f.heizLastKW = 7.0f;
        f.leistungSoll = 7.0f;
        faelle.push_back(f);
        f = fall("modulating unit beyond its maximum speed", u"Luft mod");
        f.medienTyp = 1;
        f.quellTempC = 2.0f;
        f.heizLastKW = 9.0f;
        f.soll = false;
        f.leistungSoll = 8.0f;
        faelle.push_back(f);
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The output starts at -1, so a case expecting 0 shows that the function wrote 0 rather
        // than leaving the value untouched.
        float leistungKW = -1.0f;
        // The arguments 0, 28.0f and -1.0f are the same in every case; only the fields of Fall
        // vary.
        EXPECT_EQ(PasstWPzuAuslegung(S(f.wp), leistungKW, f.medienTyp, 0, f.luftTemp1C, f.ohneTempTest,
                                     f.auslegungsArt, f.zweiterPunkt, f.luftTemp2C, f.quellTempC,
                                     f.vorlaufTemp2C, f.vorlaufTempC, 28.0f, f.heizLastKW, f.mitZwischenWT,
                                     -1.0f, f.hybridModus),
                  f.soll);
        // Outputs are interpolations in floats of data with three decimals.
        EXPECT_NEAR(leistungKW, f.leistungSoll, 1e-4);
    }
}

TEST_F(WPEignungTest, ErrorsOfTheOutputModelPassToTheCaller)
{
    // The modulating unit needs a demand of 0 or more: 3101, then 3122.
    messages().answer(msg::AnswerOk, 2);
    float leistungKW = -1.0f;
    // A demand of -5 kW for the modulating unit is expected to throw UserException, with the
    // output already set to 0.
    EXPECT_THROW(PasstWPzuAuslegung(S(u"Luft mod"), leistungKW, 1, 0, 0, 0, 0, 0, 0, 2.0f, 0.0f, 35.0f, 28.0f,
                                    -5.0f, 0, -1.0f, 0),
                 platform::UserException);
    EXPECT_EQ(messages().records().back().textId, 3122u);
    EXPECT_EQ(leistungKW, 0.0f);
}

TEST_F(WPEignungTest, NoSpecialHotWaterModels)
{
    // No model counts as a special hot-water model, not even an empty name. The storage type
    // returned for such models is pinned at 5.
    EXPECT_FALSE(IstWWSonderModell(S(u"Sole 8")));
    EXPECT_FALSE(IstWWSonderModell(CKVXString()));
    EXPECT_EQ(GetWWSonderSpeicherTyp(), 5u);
    CWPumpe2 wp;
    CKVXdatenProvider::get().fill(wp, S(u"Sole 8"));
    EXPECT_FALSE(wp.IstWWSonderModell());
}

} // namespace

} // namespace WPEignung_test
