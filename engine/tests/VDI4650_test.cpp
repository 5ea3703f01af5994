// SPDX-License-Identifier: GPL-3.0-or-later
// The seasonal performance factor after VDI 4650: whole calculations worked by
// hand, the input check at its edges, and the refusals that data can cause.
#include "engine/VDI4650.h"

#include "core/KernHooks.h"
#include "core/testing/KernFakes.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace VDI4650_test {

namespace {

using testing_support::FakeAnwendung;
using testing_support::messages;
using testing_support::ShippedTexts;

// Worked by hand in double against the code's float arithmetic.
constexpr float kToleranz = 1e-4f;

const VDI4650Modus kTabelle{};

std::u16string text(unsigned int id)
{
    CKVXString t;
    t.LoadStringW(id);
    return t.m_str;
}

bool enthaelt(const std::u16string& text, const std::u16string& teil)
{
    return text.find(teil) != std::u16string::npos;
}

using Eingaben = VDI4650Eingaben;

struct Ergebnis
{
    float heizung = 0.0f;
    float warmwasser = 0.0f;
    float gesamt = 0.0f;
};

Ergebnis berechne(const Eingaben& e, const VDI4650Modus& modus = kTabelle)
{
    VDI4650Ergebnis jaz;
    EXPECT_TRUE(VDI4650::BerechneJAZ(e, jaz, modus));
    return {jaz.heizung, jaz.warmwasser, jaz.gesamt};
}

Eingaben sole()
{
    // B0/W35 COP 4.5 at 5 K, in operation 7 K, brine 2 °C, flow 35 °C, 8 kW,
    // hot water by the heat pump, 80 % heating, mono-energetic (mode 0) from -5 °C.
    Eingaben e;
    e.cop2 = 4.5f;
    e.dTPruef = 5.0f;
    e.dTBetrieb = 7.0f;
    e.tq = 2.0f;
    e.tv = 35.0f;
    e.fP = VDI4650::getKfPumpe(kVDI4650Sole, false, 8.0f);
    e.heizAnteil = 80;
    e.ww = 1;
    e.betrieb = 0;
    e.biv = -5.0f;
    return e;
}

Eingaben luft()
{
    // A-7/A2/A10 COPs 2.8, 3.6, 4.4 at 5 K, operation 7 K, heating limit 15 °C,
    // design -14 °C, flow 35 °C, hot water by the heat pump, 75 % heating,
    // mode 3 from -3 °C.
    Eingaben e;
    e.typ = kVDI4650Luft;
    e.cop1 = 2.8f;
    e.cop2 = 3.6f;
    e.cop3 = 4.4f;
    e.dTPruef = 5.0f;
    e.dTBetrieb = 7.0f;
    e.heizgrenze = 15;
    e.nat = -14;
    e.tv = 35.0f;
    e.heizAnteil = 75;
    e.ww = 1;
    e.betrieb = 3;
    e.biv = -3.0f;
    return e;
}

Eingaben wasser()
{
    // W10/W35 COP 5.8 behind an intermediate heat exchanger (so 7 °C), spread
    // 5 K both, flow 40 °C, 15 kW, hot water not by a heat pump (kind 2), 70 %
    // heating, mode 0 from -7 °C.
    Eingaben e;
    e.typ = kVDI4650Wasser;
    e.zwt = true;
    e.cop3 = 5.8f;
    e.tq = 10.0f;
    e.tv = 40.0f;
    e.fP = VDI4650::getKfPumpe(kVDI4650Wasser, true, 15.0f);
    e.heizAnteil = 70;
    e.ww = 2;
    e.betrieb = 0;
    e.biv = -7.0f;
    return e;
}

TEST(VDI4650, WholeFactorsWorkedByHand)
{
    const struct
    {
        const char* name;
        Eingaben eingaben;
        Ergebnis erwartet;
    } faelle[] = {
        // fP 1.075; heating 4.5 * kfΔT(5, 7) 1.020 * kf(2 °C, 35 °C) 1.113 / 1.075 = 4.7522512;
        // hot water 4.5 * kfΔT(5, 10) 1.051 * kf(2 °C) 0.917 / 1.075 = 4.0343735;
        // l = 0.98 (-5 °C, mode 0): 1 / (0.8 * 0.98 / 4.7522512 + 0.2 * 0.98 / 4.0343735 + 0.02) = 4.2816108
        {"brine", sole(), {4.7522512f, 4.0343735f, 4.2816108f}},
        // weights 0.137, 0.746, 0.182: (0.3836 + 2.6856 + 0.8008) * 1.020 = 3.9474;
        // hot water (2.8 * 0.103 + 3.6 * 0.903 + 4.4 * 0.061) * kfΔT(5, 7) 1.020 = 3.883752;
        // l = 0.83 (-3 °C, mode 3): 1 / (0.75 * 0.83 / 3.9474 + 0.25 * 0.83 / 3.883752 + 0.17) = 2.6238011
        {"air", luft(), {3.9474f, 3.883752f, 2.6238011f}},
        // fP 1.275; source 10 - 3 = 7 °C; heating 5.8 * 1.000 * kf(7 °C, 40 °C) 0.959 / 1.275 = 4.3625098;
        // hot water stays 1.0; hot-water kind 2 in mode 0: l = 0.7 * 0.99 = 0.693;
        // 1 / (0.693 / 4.3625098 + 0.307) = 2.1465975
        {"water behind an exchanger", wasser(), {4.3625098f, 1.0f, 2.1465975f}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Ergebnis r = berechne(f.eingaben);
        EXPECT_NEAR(r.heizung, f.erwartet.heizung, kToleranz);
        EXPECT_NEAR(r.warmwasser, f.erwartet.warmwasser, kToleranz);
        EXPECT_NEAR(r.gesamt, f.erwartet.gesamt, kToleranz);
    }
}

// The single cases of the calculation that the guideline's rules single out.
TEST(VDI4650, CasesOfTheCalculation)
{
    const auto mit = [](Eingaben e, auto aendern) {
        aendern(e);
        return e;
    };
    const struct
    {
        const char* name;
        Eingaben eingaben;
        Ergebnis erwartet;
    } faelle[] = {
        // 4 * 1.000 * kf(-1 °C, 35 °C) 1.074
        {"brine 2 °C behind an exchanger is looked up at -1 °C",
         mit(Eingaben{},
             [](Eingaben& e) {
                 e.cop2 = 4.0f;
                 e.zwt = true;
                 e.tq = 2.0f;
             }),
         {4.296f, 1.0f, 4.296f}},
        // direct evaporation takes the brine table without the shift: kf(2 °C, 35 °C) 1.113
        {"direct evaporation is not shifted",
         mit(Eingaben{},
             [](Eingaben& e) {
                 e.typ = kVDI4650Direktverdampfung;
                 e.cop2 = 4.0f;
                 e.zwt = true;
                 e.tq = 2.0f;
             }),
         {4.452f, 1.0f, 4.452f}},
        {"unknown type leaves the parts at 1",
         mit(Eingaben{}, [](Eingaben& e) { e.typ = 7; }),
         {1.0f, 1.0f, 1.0f}},
        // heating share 100 with hot water: 1 / (l / a + 1 - l), l = 0.98: 1 / (0.98 / 4.7522512 + 0.02)
        {"all heat for heating",
         mit(sole(), [](Eingaben& e) { e.heizAnteil = 100; }),
         {4.7522512f, 4.0343735f, 4.4205136f}},
        // monovalent: l = 1 and the total is the heating factor for kinds other than 1 and 4
        {"monovalent without hot water",
         mit(sole(),
             [](Eingaben& e) {
                 e.betrieb = 1;
                 e.ww = 0;
             }),
         {4.7522512f, 1.0f, 4.7522512f}},
        // a separate hot-water heat pump with COP 3 tested at 50 °C: 3 * (0.01 * 50 + 0.5) * 0.9 = 2.7;
        // 1 / (0.8 * 0.98 / 4.7522512 + 0.2 * 0.98 / 2.7 + 0.02) = 3.8824844
        {"separate hot-water heat pump by its COP",
         mit(sole(),
             [](Eingaben& e) {
                 e.ww = 4;
                 e.wwwp = 3.0f;
                 e.wwIstJAZ = false;
             }),
         {4.7522512f, 2.7f, 3.8824844f}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Ergebnis r = berechne(f.eingaben);
        EXPECT_NEAR(r.heizung, f.erwartet.heizung, kToleranz);
        EXPECT_NEAR(r.warmwasser, f.erwartet.warmwasser, kToleranz);
        EXPECT_NEAR(r.gesamt, f.erwartet.gesamt, kToleranz);
    }
}

// Hot water by a separate hot-water heat pump that brings no factor (the
// document passes 0 as its JAZ): the hot water drops out and the total is
// that of the heating, never a division by the 0.
TEST(VDI4650, HotWaterKind4WithoutAFactorGivesTheHeatingTotal)
{
    Eingaben e = sole();
    e.ww = 4;
    e.wwwp = 0.0f;
    e.wwIstJAZ = true;
    for (unsigned int anteil : {80u, 100u}) {
        SCOPED_TRACE(anteil);
        e.heizAnteil = anteil;
        e.betrieb = 1;
        Ergebnis r = berechne(e);
        EXPECT_TRUE(std::isfinite(r.gesamt));
        EXPECT_NEAR(r.gesamt, r.heizung, kToleranz) << "monovalent: the heating factor itself";
        // mode 0 from -5 °C, l = 0.98: 1 / (0.98 / 4.7522512 + 0.02)
        e.betrieb = 0;
        r = berechne(e);
        EXPECT_NEAR(r.gesamt, 4.4205136f, kToleranz) << "with the second generator's part at factor 1";
    }
    e.wwIstJAZ = false; // a COP of 0 gives the same 0
    EXPECT_NEAR(berechne(e).gesamt, 4.4205136f, kToleranz);
    EXPECT_TRUE(messages().records().empty());
}

// A division that data can bring to zero is the "data wrong" error with the
// calculation's context, never inf or NaN.
TEST(VDI4650, DivisionsByZeroAreDataErrors)
{
    const struct
    {
        const char* name;
        std::function<float()> aufruf;
        const char16_t* kontext;
    } faelle[] = {
        {"pump factor 0", [] { return VDI4650::BerechneJAZHeizungSole(4.0f, 5, 5, 0, 35, 0.0f, kTabelle); },
         u"VDI4650::BerechneJAZHeizungSole"},
        {"pump factor 0, water hot water",
         [] { return VDI4650::BerechneJAZWarmwasserWasser(4.0f, 5, 10, 35, 0.0f, kTabelle); },
         u"VDI4650::BerechneJAZWarmwasserWasser"},
        {"heating factor 0", [] { return VDI4650::BerechneJAZGesamt(0.0f, 3.0f, -5.0f, 0, 1, 80); },
         u"VDI4650::BerechneJAZGesamt"},
        {"heating factor 0 without hot water",
         [] { return VDI4650::BerechneJAZGesamt(0.0f, 1.0f, 0.0f, 1, 0, 100); },
         u"VDI4650::BerechneJAZGesamt"},
        {"hot-water factor 0 with hot water by the heat pump",
         [] { return VDI4650::BerechneJAZGesamt(4.0f, 0.0f, -5.0f, 0, 1, 80); },
         u"VDI4650::BerechneJAZGesamt"},
        {"negative separate hot-water factor",
         [] { return VDI4650::BerechneJAZGesamt(4.0f, -2.0f, 0.0f, 1, 4, 80); },
         u"VDI4650::BerechneJAZGesamt"},
        {"whole calculation with COP 0",
         [] {
             Eingaben e = sole();
             e.cop2 = 0.0f;
             return berechne(e).gesamt;
         },
         u"VDI4650::BerechneJAZGesamt"},
        {"hot-water test temperature -50 °C", [] { return VDI4650::LeistungszahlAusJAZWwWP(2.7f, -50.0f); },
         u"VDI4650::LeistungszahlAusJAZWwWP"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(f.aufruf(), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records().back().textId, 3105u);
        EXPECT_EQ(messages().records().back().location, f.kontext);
    }
    // With all heat for heating the hot-water factor is not used, so its 0 is no error.
    EXPECT_NEAR(VDI4650::BerechneJAZGesamt(4.0f, 0.0f, 0.0f, 1, 1, 100), 4.0f, kToleranz);
}

// The air heat pumps' table holds the design outdoor temperatures -16 to
// -10 °C; most of Poland lies colder. The project's temperature is refused with
// a message naming both, not with the bare internal assertion, and nothing is computed.
TEST(VDI4650, DesignTemperatureOutsideTheAirTableIsRefusedClearly)
{
    const ShippedTexts texte;
    FakeAnwendung anwendung; // Polish market: -20 °C passes the general check
    const CSetzeAnwendung installiert(&anwendung);
    const std::u16string meldungAnfang = text(7465).substr(0, 20);
    ASSERT_FALSE(meldungAnfang.empty()) << "the language library has the text";

    for (int nat : {-20, -17, -9}) {
        SCOPED_TRACE(nat);
        messages().reset();
        Eingaben e = luft();
        e.nat = nat;
        messages().answer(1);
        VDI4650Ergebnis r;
        EXPECT_THROW(VDI4650::BerechneJAZ(e, r, kTabelle), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        const std::u16string& gezeigt = messages().records().back().text;
        EXPECT_NE(gezeigt, UnerwarteterFehlerText().m_str);
        EXPECT_TRUE(enthaelt(gezeigt, meldungAnfang));
        EXPECT_TRUE(enthaelt(gezeigt, u"-16") && enthaelt(gezeigt, u"-10")) << "the table's range";
        const std::u16string projekt = platform::fromUtf8(std::to_string(nat) + ".0 °C");
        EXPECT_TRUE(enthaelt(gezeigt, projekt)) << "the project's temperature";
    }

    // The input check says the same before any calculation, once.
    float tq = 0.0f;
    CKVXStringArray gruende;
    EXPECT_EQ(VDI4650::PruefeEingaben(kVDI4650Luft, 8.0f, 5.0f, 7.0f, 35.0f, -20.0f, 0.0f, 15, tq, false, 1,
                                      0.0f, gruende),
              -1);
    ASSERT_EQ(gruende.GetSize(), 1);
    EXPECT_TRUE(enthaelt(gruende.GetAt(0).m_str, u"-20.0 °C"));
    // A brine heat pump needs no air table: -20 °C is fine for it.
    EXPECT_EQ(VDI4650::PruefeEingaben(kVDI4650Sole, 8.0f, 5.0f, 7.0f, 35.0f, -20.0f, 0.0f, 15, tq, false, 1,
                                      0.0f, gruende),
              1);
    // -16.4 °C rounds onto the table's first row.
    messages().reset();
    float w1, w2, w3;
    EXPECT_NEAR(VDI4650::getKfTabelle4(15, -16.4f, 30.0f, 1.0f, 0.0f, 0.0f, 5.0f, 5.0f, w1, w2, w3, kTabelle),
                0.235f, 1e-6f);
}

TEST(VDI4650, CondenserSpreadMessageNamesTheRangeThatIsTested)
{
    const ShippedTexts texte;
    float tq = 0.0f;
    CKVXStringArray gruende;
    ASSERT_EQ(VDI4650::PruefeEingaben(kVDI4650Sole, 8.0f, 12.0f, 7.0f, 35.0f, -12.0f, 0.0f, 15, tq, false, 1,
                                      0.0f, gruende),
              -1);
    ASSERT_EQ(gruende.GetSize(), 1);
    EXPECT_TRUE(enthaelt(gruende.GetAt(0).m_str, u"3..10 K")) << platform::toUtf8(gruende.GetAt(0).m_str);
    EXPECT_FALSE(enthaelt(gruende.GetAt(0).m_str, u"3..15"));
    EXPECT_FALSE(VDI4650::IstDeltaTPruefungGueltig(10.5f)) << "the test is 3..10 K";
}

// The input check at the ends of its ranges and just outside; the expected
// texts in the order the checks run.
TEST(VDI4650, InputCheckAtItsEdges)
{
    const ShippedTexts texte;
    struct Fall
    {
        const char* name;
        int typ = kVDI4650Sole;
        float leistung = 8.0f, dTPruef = 5.0f, dTBetrieb = 7.0f, tv = 35.0f, nat = -12.0f;
        int heizgrenze = 15;
        float tq = 0.0f;
        bool zwt = false;
        int betrieb = 1;
        float biv = 0.0f;
        int ergebnis = 1;
        std::vector<unsigned int> textIds = {};
        float tqNachher = 0.0f;
    };
    const auto fall = [](const char* name, auto aendern) {
        Fall f;
        f.name = name;
        aendern(f);
        if (f.tqNachher == 0.0f)
            f.tqNachher = f.tq;
        return f;
    };
    const Fall faelle[] = {
        fall("all valid", [](Fall&) {}),
        fall("spreads at 3 K", [](Fall& f) { f.dTPruef = f.dTBetrieb = 3.0f; }),
        fall("spreads at 10 K", [](Fall& f) { f.dTPruef = f.dTBetrieb = 10.0f; }),
        fall("test spread 2.9 K",
             [](Fall& f) {
                 f.dTPruef = 2.9f;
                 f.ergebnis = -1;
                 f.textIds = {5673};
             }),
        fall("test spread 10.1 K",
             [](Fall& f) {
                 f.dTPruef = 10.1f;
                 f.ergebnis = -1;
                 f.textIds = {5673};
             }),
        fall("operation spread 2.9 K",
             [](Fall& f) {
                 f.dTBetrieb = 2.9f;
                 f.ergebnis = -1;
                 f.textIds = {5674};
             }),
        fall("operation spread 10.1 K",
             [](Fall& f) {
                 f.dTBetrieb = 10.1f;
                 f.ergebnis = -1;
                 f.textIds = {5674};
             }),
        fall("design -16 °C and -10 °C are the ends", [](Fall& f) { f.nat = -16.0f; }),
        fall("design -10 °C", [](Fall& f) { f.nat = -10.0f; }),
        fall("design -16.5 °C outside the German range",
             [](Fall& f) {
                 f.nat = -16.5f;
                 f.ergebnis = -2;
                 f.textIds = {6495};
             }),
        fall("design -9 °C and a later failure",
             [](Fall& f) {
                 f.nat = -9.0f;
                 f.dTPruef = 11.0f;
                 f.ergebnis = -1;
                 f.textIds = {6495, 5673};
             }),
        fall("heating output 100 kW", [](Fall& f) { f.leistung = 100.0f; }),
        fall("heating output 100.5 kW",
             [](Fall& f) {
                 f.leistung = 100.5f;
                 f.ergebnis = -1;
                 f.textIds = {5679};
             }),
        fall("heating output 0",
             [](Fall& f) {
                 f.leistung = 0.0f;
                 f.ergebnis = -1;
                 f.textIds = {5679};
             }),
        fall("flow 30 °C", [](Fall& f) { f.tv = 30.0f; }),
        fall("flow 55 °C", [](Fall& f) { f.tv = 55.0f; }),
        fall("flow 55.5 °C",
             [](Fall& f) {
                 f.tv = 55.5f;
                 f.ergebnis = -1;
                 f.textIds = {5675};
             }),
        fall("air heating limit 11 °C",
             [](Fall& f) {
                 f.typ = kVDI4650Luft;
                 f.heizgrenze = 11;
                 f.ergebnis = -1;
                 f.textIds = {5676};
             }),
        fall("brine heating limit is not checked", [](Fall& f) { f.heizgrenze = 11; }),
        fall("brine -3 °C and 5 °C are the ends", [](Fall& f) { f.tq = -3.0f; }),
        fall("brine 5 °C", [](Fall& f) { f.tq = 5.0f; }),
        fall("brine -3.1 °C",
             [](Fall& f) {
                 f.tq = -3.1f;
                 f.ergebnis = -1;
                 f.textIds = {5677};
             }),
        fall("brine 6.2 °C is taken at 5 °C",
             [](Fall& f) {
                 f.tq = 6.2f;
                 f.ergebnis = 0;
                 f.textIds = {5680};
                 f.tqNachher = 5.0f;
             }),
        fall("water 16 °C behind an exchanger is 13 °C, taken at 12 °C",
             [](Fall& f) {
                 f.typ = kVDI4650Wasser;
                 f.zwt = true;
                 f.tq = 16.0f;
                 f.ergebnis = 0;
                 f.textIds = {5681};
                 f.tqNachher = 12.0f;
             }),
        fall("water 7 °C behind an exchanger is 4 °C",
             [](Fall& f) {
                 f.typ = kVDI4650Wasser;
                 f.zwt = true;
                 f.tq = 7.0f;
                 f.ergebnis = -1;
                 f.textIds = {5678};
             }),
        fall("water 5 °C and 12 °C are the ends",
             [](Fall& f) {
                 f.typ = kVDI4650Wasser;
                 f.tq = 12.0f;
             }),
        fall("ground 5.5 °C is taken at 5 °C",
             [](Fall& f) {
                 f.typ = kVDI4650Direktverdampfung;
                 f.tq = 5.5f;
                 f.ergebnis = 0;
                 f.textIds = {5727};
                 f.tqNachher = 5.0f;
             }),
        fall("ground -4 °C",
             [](Fall& f) {
                 f.typ = kVDI4650Direktverdampfung;
                 f.tq = -4.0f;
                 f.ergebnis = -1;
                 f.textIds = {5726};
             }),
        fall("a corrected brine and an invalid bivalence point: the invalid input wins",
             [](Fall& f) {
                 f.tq = 6.0f;
                 f.betrieb = 0;
                 f.biv = 2.5f;
                 f.ergebnis = -1;
                 f.textIds = {5680, 5782};
                 f.tqNachher = 5.0f;
             }),
        fall("bivalence 2 °C",
             [](Fall& f) {
                 f.betrieb = 0;
                 f.biv = 2.0f;
             }),
        fall("monovalent: the bivalence point is not checked", [](Fall& f) { f.biv = 5.0f; }),
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        float tq = f.tq;
        CKVXStringArray gruende;
        gruende.Add(CKVXString(u"left over"));
        EXPECT_EQ(VDI4650::PruefeEingaben(f.typ, f.leistung, f.dTPruef, f.dTBetrieb, f.tv, f.nat, 0.0f,
                                          f.heizgrenze, tq, f.zwt, f.betrieb, f.biv, gruende),
                  f.ergebnis);
        EXPECT_FLOAT_EQ(tq, f.tqNachher);
        ASSERT_EQ(gruende.GetSize(), static_cast<int>(f.textIds.size()));
        for (std::size_t i = 0; i < f.textIds.size(); ++i)
            EXPECT_EQ(gruende.GetAt(static_cast<int>(i)).m_str, text(f.textIds[i]))
                << "text " << f.textIds[i];
    }
}

TEST(VDI4650, MarketVariantWidensTheDesignRange)
{
    EXPECT_FALSE(VDI4650::IstNormAussenTempGueltig(-20.0f)) << "without an application: the German range";
    FakeAnwendung anwendung;
    anwendung.sprachCode = 0;
    {
        const CSetzeAnwendung installiert(&anwendung);
        EXPECT_FALSE(VDI4650::IstNormAussenTempGueltig(-16.5f));
        EXPECT_TRUE(VDI4650::IstNormAussenTempGueltigInt(-16));
        EXPECT_FALSE(VDI4650::IstNormAussenTempGueltigInt(-17));
    }
    anwendung.sprachCode = 13;
    const CSetzeAnwendung installiert(&anwendung);
    EXPECT_TRUE(VDI4650::IstNormAussenTempGueltig(-24.0f));
    EXPECT_FALSE(VDI4650::IstNormAussenTempGueltig(-24.5f));
    EXPECT_TRUE(VDI4650::IstNormAussenTempGueltigInt(-20));
    EXPECT_FALSE(VDI4650::IstNormAussenTempGueltigInt(-9));
}

TEST(VDI4650, SmallFunctions)
{
    const struct
    {
        int typ;
        bool zwt;
        float leistungKW, erwartet;
    } pumpe[] = {
        {kVDI4650Sole, false, 30.0f, 1.075f},  {kVDI4650Sole, true, 20.5f, 1.215f},
        {kVDI4650Sole, true, 20.0f, 1.275f},   {kVDI4650Sole, true, 10.0f, 1.325f},
        {kVDI4650Wasser, false, 21.0f, 1.14f}, {kVDI4650Wasser, false, 15.0f, 1.2f},
        {kVDI4650Wasser, false, 9.0f, 1.25f},  {kVDI4650Wasser, true, 25.0f, 1.215f},
        {kVDI4650Luft, true, 5.0f, 1.0f},      {kVDI4650Direktverdampfung, false, 5.0f, 1.0f},
    };
    for (const auto& p : pumpe)
        EXPECT_FLOAT_EQ(VDI4650::getKfPumpe(p.typ, p.zwt, p.leistungKW), p.erwartet)
            << "type " << p.typ << " exchanger " << p.zwt << " " << p.leistungKW << " kW";

    // 0.01 * 55 + 0.5 = 1.05; COP 3: 3 * 1.05 * 0.9 = 2.835, and back
    EXPECT_NEAR(VDI4650::FaktorWwWP(55.0f), 1.05f, 1e-6f);
    EXPECT_NEAR(VDI4650::JAZausLeistungszahlWwWP(3.0f, 55.0f), 2.835f, 1e-5f);
    EXPECT_NEAR(VDI4650::LeistungszahlAusJAZWwWP(2.835f, 55.0f), 3.0f, 1e-5f);

    EXPECT_EQ(VDI4650::GetBivalenzpunkt(0.8f), -10);
    EXPECT_EQ(VDI4650::GetBivalenzpunkt(0.5f), -2) << "-3 °C has exactly 0.50, not less";
    EXPECT_EQ(VDI4650::GetBivalenzpunkt(0.3f), 3);

    const int pruef[][3] = {{0, 1, 0}, {0, 0, 2}, {1, 0, 2}, {2, 0, 10}, {3, 0, -1}, {4, 0, 20}, {5, 0, 0}};
    for (const auto& p : pruef)
        EXPECT_EQ(VDI4650::GetPruefQuellenTemp(p[0], p[1] != 0), p[2]) << "medium " << p[0];
}

// One rule decides whether an inverter unit is rated with its reference
// record: the dialog's, for brine, air and water, so that the dialog and the
// expenditure factor show one factor for one heat pump.
TEST(VDI4650, ReferenceRecordOfInverterUnits)
{
    const struct
    {
        int typ;
        bool inverter, erwartet;
    } faelle[] = {
        {kVDI4650Sole, true, true},     {kVDI4650Luft, true, true},
        {kVDI4650Wasser, true, true},   {kVDI4650Direktverdampfung, true, false},
        {kVDI4650Sole, false, false},   {kVDI4650Luft, false, false},
        {kVDI4650Wasser, false, false}, {4, true, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(VDI4650::NutztReferenzWP(f.typ, f.inverter), f.erwartet)
            << "type " << f.typ << " inverter " << f.inverter;
    EXPECT_EQ(VDI4650::ReferenzWPName(CKVXString(u"Kompakt 8i")).m_str, u"Kompakt 8i_VDI4650");
}

// The module switches stay as the callers set them; a calculation that passes
// its own switches sees only those.
TEST(VDI4650, OwnSwitchesAreNotAffectedByTheModuleSwitches)
{
    struct Zuruecksetzen
    {
        ~Zuruecksetzen()
        {
            VDI4650::SetBerechnungsModus(false, false);
            VDI4650::SetMitZwischenWT(false);
        }
    } zuruecksetzen;
    VDI4650::SetBerechnungsModus(true, false);
    VDI4650::SetMitZwischenWT(true);
    const VDI4650Modus modul = VDI4650::AktuellerModus();
    EXPECT_TRUE(modul.mitFormeln);
    EXPECT_FALSE(modul.erweitert);
    EXPECT_TRUE(modul.zwischenWT);
    // brine 2.5 °C at 35 °C: the line gives c = 1.0496, d = 1.1496,
    // 0.0125 * 2.5 + 1.1496 - 0.0625 + 0.001 = 1.11935; the table rounds to 2 °C: 1.113
    EXPECT_NEAR(VDI4650::getKfSoleHeizung(2.5f, 35.0f), 1.11935f, kToleranz) << "the module's switches";
    EXPECT_NEAR(VDI4650::getKfSoleHeizung(2.5f, 35.0f, kTabelle), 1.113f, 1e-6f) << "the caller's own";
    EXPECT_TRUE(VDI4650::IstSoleTempGueltig(8.0f, true));
    EXPECT_FALSE(VDI4650::IstSoleTempGueltig(8.0f, true, kTabelle));
    EXPECT_TRUE(VDI4650::IstSoleTempGueltig(0.0f, false));
    EXPECT_FALSE(VDI4650::IstVorlaufTempGueltig(60.0f, 65.0f, kTabelle));
    EXPECT_TRUE(VDI4650::IstVorlaufTempGueltig(60.0f, 65.0f, VDI4650Modus{false, true, false}));
}

} // namespace

} // namespace VDI4650_test
