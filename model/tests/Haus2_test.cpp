// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Haus2.h"

#include "model/tests/Haus2_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace haus_test {
namespace Haus2_test {

// Adds nothing to HausTest; the tests below use the fixture's helpers (fuelle, oeffne, messages,
// dateien, anwendung) as they stand.
class Haus2Test : public HausTest
{};

// Reads a value as its string text. The tests call it only for string values such as the places
// and the address.
std::u16string text(CHaus2& h, TOrbentaDatenID id)
{
    return h.get(id).GetStringVal().m_str;
}

TEST_F(Haus2Test, RequestsEveryValueItsOperationsRead)
{
    // The house is never filled here, so the requested ids cannot depend on any loaded record.
    CHaus2 h;
    // The id 999 placed in the vector beforehand is not in the expected list, so the test also
    // checks that getDatenIDs replaces the vector's contents instead of appending to them.
    std::vector<std::uint16_t> ids = {999};
    h.getDatenIDs(ids);
    // EXPECT_EQ on vectors compares element by element. A change in the order of the requests
    // fails this test just as an added or missing id does.
    const std::vector<std::uint16_t> erwartet = {
        173, 171, 172, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 192, 205, 190, 194,
        204, 191, 244, 196, 197, 198, 199, 195, 200, 201, 202, 203, 256, 29,  30,  31,  206, 208,
        209, 215, 216, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 234, 241, 238, 242, 245,
        246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 213, 233, 235, 237, 239};
    EXPECT_EQ(ids, erwartet);

    // The values that the ventilation heat, the demand figure and the report
    // of a constant flow read are in the filled list.
    CHaus2& gefuellt = fuelle(u"Haus Test");
    // After filling from the fixture's record, the values that the ventilation heat, the demand
    // figure and the constant-flow report read are present with the record's numbers.
    EXPECT_EQ(gefuellt.get(idHVA).GetUIntVal(), 325u);
    EXPECT_NEAR(gefuellt.get(idLWF).GetFloatVal(), 0.4f, 1e-7); // the default as stored
    EXPECT_NEAR(gefuellt.get(idBKZ).GetFloatVal(), 1.0f, 1e-7); // exact in single precision
    EXPECT_NEAR(gefuellt.get(idHKL).GetFloatVal(), 6.0f, 1e-7); // exact in single precision
}

// For each case, a fresh store holding the shared climate data and one section is opened, and
// "Haus Neu" is filled from it. Every case must end with the places and site values of the climate
// place "Teststadt".
TEST_F(Haus2Test, FillingCompletesThePlacesFromTheClimatePlace)
{
    // One record text, plus the norm temperature and the two site values expected after filling.
    // These are compared with idNAT, idWLF and idSNK.
    struct Fall
    {
        const char* name;
        std::u16string abschnitt;
        float natC;
        float wlf;
        float snk;
    };
    // Traced cases: no Klimaort at all gives the default place and its values -12, 1.5 and 2.5.
    // The values 1000.0 count as unset and are replaced by the same place values. Own values -16,
    // 0.8 and 0.9 are kept. Stale weather and sunshine places are replaced, while the own NAT of
    // -14 stays.
    const Fall faelle[] = {
        {"empty climate place takes the option's default", u"[Haus Neu]\nAdrName=Nowak\n", -12.0f, 1.5f,
         2.5f},
        {"unset norm temperature and site values",
         u"[Haus Neu]\nKlimaort=Teststadt\nNAT=1000.0\nWLF=1000.0\nSNK=1000.0\n", -12.0f, 1.5f, 2.5f},
        {"own values stay", u"[Haus Neu]\nKlimaort=Teststadt\nNAT=-16.0\nWLF=0.8\nSNK=0.9\n", -16.0f, 0.8f,
         0.9f},
        {"stale weather and sunshine places are replaced",
         u"[Haus Neu]\nKlimaort=Teststadt\nWetterort=Altes Wetter\nSonnenort=Alte Sonne\nNAT=-14.0\n", -14.0f,
         1.5f, 2.5f},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Opening anew for every case keeps one case's section from leaking into the next fill.
        oeffne(kKlimaDaten + fall.abschnitt, u"");
        CHaus2& h = fuelle(u"Haus Neu");
        EXPECT_EQ(text(h, idKlimaort), u"Teststadt");
        EXPECT_EQ(text(h, idWetterort), u"Wetter Test");
        EXPECT_EQ(text(h, idSonnenort), u"Sonne Test");
        // The weather place's default is changed as well as its value.
        EXPECT_EQ(h.get(idWetterort).getDefault().GetStringVal().m_str, u"Wetter Test");
        EXPECT_NEAR(h.get(idNAT).GetFloatVal(), fall.natC, 1e-5); // stored with six decimals
        EXPECT_NEAR(h.get(idWLF).GetFloatVal(), fall.wlf, 1e-5);  // single-precision rounding
        EXPECT_NEAR(h.get(idSNK).GetFloatVal(), fall.snk, 1e-5);  // single-precision rounding
    }
}

TEST_F(Haus2Test, WithoutAnyPlaceTheNoLocationTextIsSet)
{
    // The option is emptied before the store is opened. Together with a record that has no
    // Klimaort, filling has no place to complete from.
    anwendung.optionen.SetStringWert(1261, S(u""));
    oeffne(kKlimaDaten + u"[Haus Neu]\nAdrName=Nowak\n", u"");
    CHaus2& h = fuelle(u"Haus Neu");
    // The text with id 3310 is built here. The assertion keeps the three comparisons below from
    // passing on two empty strings.
    const std::u16string keinOrt = CKVXString(3310u, nullptr).m_str;
    ASSERT_FALSE(keinOrt.empty());
    EXPECT_EQ(text(h, idKlimaort), keinOrt);
    EXPECT_EQ(text(h, idWetterort), keinOrt);
    EXPECT_EQ(text(h, idSonnenort), keinOrt);
    EXPECT_NEAR(h.get(idNAT).GetFloatVal(), -12.0f, 1e-6)
        << "the value's default stays"; // exact in single precision

    // One answer is queued for the message DatenOK is expected to show. The records then prove
    // that exactly one message, text 3380 with the information icon, was shown.
    messages().answer(1);
    // The first argument is false. So the failure comes from the missing climate place, not from
    // the weather-place check, which ChecksAndClimateAccess shows runs only when that argument is
    // true.
    EXPECT_FALSE(h.DatenOK(false, S(u""), true));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3380u);
    EXPECT_EQ(messages().records()[0].style & platform::msg::IconMask, platform::msg::IconInformation);
}

TEST_F(Haus2Test, MarketVariantsSetTheirStartValues)
{
    // One section is used for both market variants. Its stored values differ from the start values
    // the fill is expected to impose, so each override is visible.
    const std::u16string abschnitt =
        u"[Haus Neu]\nKlimaort=Teststadt\nHeizGrenzTemp=12\nWWSollTemp=48\nWWSpTyp=2\n"
        u"HeizVorlauf=45.0\nGewinnIntern=1000\nFussbodenHeiz=1\n";
    // The language code is set before opening and filling because the start values are applied
    // while the house is filled.
    anwendung.sprachCode = 8;
    oeffne(kKlimaDaten + abschnitt, u"");
    {
        // Each block holds the reference from its own fill. The second fill starts from a store
        // opened anew.
        CHaus2& h = fuelle(u"Haus Neu");
        EXPECT_EQ(h.get(idHeizGrenzTemp).GetUIntVal(), 20u);
        EXPECT_EQ(h.get(idHeizGrenzTemp).getDefault().GetUIntVal(), 20u);
        EXPECT_EQ(h.get(idWWSollTemp).GetUIntVal(), 55u);
        EXPECT_EQ(h.get(idWWSpTyp).GetIntVal(), 0);
        EXPECT_NEAR(h.get(idHeizVorlauf).GetFloatVal(), 45.0f, 1e-6)
            << "not a Danish setting"; // exact in single precision
    }
    // With code 14, the stored floor heating is switched off with share 0, radiators take the 100
    // %, and flow and return become 60 and 50. HeizGrenzTemp keeps the stored 12 instead of code
    // 8's 20.
    anwendung.sprachCode = 14;
    oeffne(kKlimaDaten + abschnitt, u"");
    {
        CHaus2& h = fuelle(u"Haus Neu");
        EXPECT_FALSE(h.get(idFussbodenHeiz).GetBoolVal());
        EXPECT_EQ(h.get(idDeckungFB).GetUIntVal(), 0u);
        EXPECT_TRUE(h.get(idRadiatorenHeiz).GetBoolVal());
        EXPECT_EQ(h.get(idDeckungRA).GetUIntVal(), 100u);
        EXPECT_NEAR(h.get(idHeizVorlauf).GetFloatVal(), 60.0f, 1e-6);   // exact in single precision
        EXPECT_NEAR(h.get(idHeizRuecklauf).GetFloatVal(), 50.0f, 1e-6); // exact in single precision
        EXPECT_EQ(h.get(idWWSpTyp).GetIntVal(), 0);
        EXPECT_EQ(h.get(idWWSollTemp).GetUIntVal(), 58u);
        EXPECT_EQ(h.get(idKaltWTemp).GetUIntVal(), 5u);
        EXPECT_EQ(h.get(idHPV).GetUIntVal(), 200u);
        EXPECT_EQ(h.get(idHPS).GetIntVal(), 1);
        EXPECT_EQ(h.get(idWWSpeicherVolumen).GetUIntVal(), 200u);
        EXPECT_EQ(h.get(idGewinnIntern).GetUIntVal(), 0u);
        EXPECT_EQ(h.get(idGewinnSolar).GetUIntVal(), 0u);
        EXPECT_EQ(h.get(idHeizGrenzTemp).GetUIntVal(), 12u) << "not a Finnish setting";
    }
}

// A stored MRU is kept only where it lies between the room and the flow temperature of kHausTest;
// otherwise the standard 24 replaces it.
TEST_F(Haus2Test, MinimumReturnTemperatureIsCompleted)
{
    struct Fall
    {
        const char* name;
        const char16_t* werte;
        unsigned int erwartet;
    };
    // Traced: 26 lies between room and flow, so it is kept. 35 equals the exclusive bound and 18
    // is below the room, so both become 24. With HPS=1 the bound rises to 40 + (40 - 30) / 2 = 45,
    // so 44 is kept.
    const Fall faelle[] = {
        {"unset", u"MRU=0\n", 24},
        {"between room and flow", u"MRU=26\n", 26},
        {"at the flow temperature (the bound is exclusive)", u"MRU=35\n", 24},
        {"below the room temperature", u"MRU=18\n", 24},
        // With a buffer the bound is 40 + 10 / 2 = 45 °C.
        {"buffer raises the bound", u"MRU=44\nHPS=1\nHeizVorlauf=40.0\nHeizRuecklauf=30.0\n", 44},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // kHausTest gives the house's base section, and each case appends its own lines after it.
        oeffne(kKlimaDaten + kHausTest + fall.werte, u"");
        CHaus2& h = fuelle(u"Haus Test");
        EXPECT_EQ(h.get(idMRU).GetUIntVal(), fall.erwartet);
    }
}

// MRUOK is static, so it is tested without any record. The arguments are MRU, room, flow, buffer
// kind and return temperature.
TEST(Haus2Regeln, MinimumReturnRule)
{
    struct Fall
    {
        const char* name;
        unsigned int mru;
        unsigned int raum;
        float vorlauf;
        int puffer;
        float ruecklauf;
        bool ok;
    };
    // Traced: 0 lies below room 20 and fails. 20 equals the room and passes, so the lower bound is
    // inclusive. A flow of 34.9 truncates to 34, which 34 is not below. Buffer kind 2 raises the
    // bound to 40 + 10 / 2 = 45. A NaN flow fails, while 1e30 passes.
    const Fall faelle[] = {
        {"0 below the room", 0, 20, 35.0f, 0, 28.0f, false},
        {"24 with flow 35", 24, 20, 35.0f, 0, 28.0f, true},
        {"35 with flow 35", 35, 20, 35.0f, 0, 28.0f, false},
        {"34 with flow 34.9 (truncated to 34)", 34, 20, 34.9f, 0, 28.0f, false},
        {"room temperature itself", 20, 20, 35.0f, 0, 28.0f, true},
        {"buffer, 44 below 45", 44, 20, 40.0f, 2, 30.0f, true},
        {"no number", 24, 20, std::nanf(""), 0, 28.0f, false},
        {"huge flow", 24, 20, 1e30f, 0, 28.0f, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(CHaus2::MRUOK(fall.mru, fall.raum, fall.vorlauf, fall.puffer, fall.ruecklauf), fall.ok);
    }
    // The standard is the 24 the completion test expects for every refused MRU.
    EXPECT_EQ(CHaus2::GetStandardMRU(), 24u);
}

TEST_F(Haus2Test, DerivedValuesFollowTheirSwitches)
{
    CHaus2& h = fuelle(u"Haus Test");
    // Assigning through the reference returned by get changes the house's value directly, with no
    // save.
    h.get(idDeckungFB) = 60u;
    h.get(idDeckungWH) = 40u;
    h.get(idWandheizung) = true;
    EXPECT_EQ(h.get(idDeckungFB).GetUIntVal(), 60u);
    EXPECT_NEAR(h.GetDeckungFBWH(), 100.0f, 1e-6); // exact in single precision
    // With floor heating off, DeckungFB reads 0 although 60 was assigned, and the floor-plus-wall
    // sum drops from 60 + 40 = 100 to 0 + 40 = 40.
    h.get(idFussbodenHeiz) = false;
    EXPECT_EQ(h.get(idDeckungFB).GetUIntVal(), 0u) << "floor heating off";
    EXPECT_NEAR(h.GetDeckungFBWH(), 40.0f, 1e-6); // exact in single precision
    // The save writes the derived 0, not the 60 held before the switch changed.
    h.SaveDaten();
    EXPECT_EQ(dateien->readFromDisk(u"Haus Test", u"DeckungFB"), u"0") << "the stored share becomes 0";

    struct Fall
    {
        const char* name;
        int puffer;
        float vorlauf;
        float ruecklauf;
    };
    // With flow 40 and return 30, buffer kinds 1 and 2 raise both design values by half the 10 K
    // spread, to 45 and 35; kind 0 leaves them unchanged.
    const Fall faelle[] = {
        {"buffer", 1, 45.0f, 35.0f}, {"no buffer", 0, 40.0f, 30.0f}, {"buffer kind 2", 2, 45.0f, 35.0f}};
    // Flow and return are set once. Only HPS changes per case, so the design values must follow it
    // on each read.
    h.get(idHeizVorlauf) = 40.0f;
    h.get(idHeizRuecklauf) = 30.0f;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        h.get(idHPS) = fall.puffer;
        EXPECT_NEAR(h.get(idAuslegungVorlauf).GetFloatVal(), fall.vorlauf, 1e-6); // halves of 10 K
        EXPECT_NEAR(h.get(idAuslegungRuecklauf).GetFloatVal(), fall.ruecklauf,
                    1e-6); // exact in single precision
    }
}

// Every case works on the same house and keeps the changes of earlier ones. "Without hot water"
// runs with BBK already true, and the later set-temperature case turns WWmitWP back to 1.
TEST_F(Haus2Test, ReportAnswersOnlyMeaningfulValues)
{
    CHaus2& h = fuelle(u"Haus Test");
    struct Fall
    {
        const char* name;
        std::function<void(CHaus2&)> vorbereiten;
        TOrbentaDatenID id;
        bool berichtet;
    };
    const Fall faelle[] = {
        {"demand figure without BBK", [](CHaus2&) {}, idBKZ, false},
        {"demand figure with BBK", [](CHaus2& x) { x.get(idBBK) = true; }, idBKZ, true},
        {"demand figure without hot water", [](CHaus2& x) { x.get(idWWmitWP) = 0; }, idBKZ, false},
        {"set temperature without hot water", [](CHaus2&) {}, idWWSollTemp, false},
        {"set temperature with hot water", [](CHaus2& x) { x.get(idWWmitWP) = 1; }, idWWSollTemp, true},
        {"radiator exponent without radiators", [](CHaus2&) {}, idExponentRA, false},
        {"floor share with floor heating", [](CHaus2&) {}, idDeckungFB, true},
        {"heating load without constant flow", [](CHaus2&) {}, idHKL, false},
        {"heating load with constant flow", [](CHaus2& x) { x.get(idHOK) = 1; }, idHKL, true},
        {"buffer volume without buffer", [](CHaus2&) {}, idHPV, false},
        {"buffer volume with buffer", [](CHaus2& x) { x.get(idHPS) = 1; }, idHPV, true},
        {"address always", [](CHaus2&) {}, idAdrName, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.vorbereiten(h);
        // The variant starts non-empty, so the check shows that GetHausReportDaten empties it for
        // a value that is not reported instead of leaving it untouched.
        CKVXVariant wert(7);
        h.GetHausReportDaten(fall.id, wert);
        EXPECT_EQ(!wert.IsEmpty(), fall.berichtet);
        // IstReportWert must agree case by case with whether GetHausReportDaten filled the
        // variant.
        EXPECT_EQ(h.IstReportWert(fall.id), fall.berichtet);
    }
    CKVXVariant name;
    h.GetHausReportDaten(idAdrName, name);
    EXPECT_EQ(name.GetStringVal().m_str, u"Kowalski");
    // A value the house does not hold fails without a message.
    EXPECT_THROW(h.GetHausReportDaten(static_cast<TOrbentaDatenID>(500), name), platform::UserException);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(Haus2Test, SaveAsKeepsTheRecordsOwnName)
{
    CHaus2& h = fuelle(u"Haus Test");
    // One answer is queued for the message the empty name shows. The call returns and the name is
    // unchanged.
    messages().answer(1);
    h.SaveAs(S(u""));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3105u);
    EXPECT_EQ(messages().records()[0].location, u"CHaus2::SaveAs");
    EXPECT_EQ(h.GetName().m_str, u"Haus Test");

    h.get(idNormwaermeBedarf) = 12.5f;
    // Saving under another name writes a copy, including the value changed in memory. The house
    // keeps its own name.
    h.SaveAs(S(u"Haus Kopie"));
    EXPECT_EQ(h.GetName().m_str, u"Haus Test");
    // Floats are stored with six decimals.
    EXPECT_EQ(dateien->readFromDisk(u"Haus Kopie", u"NormwaermeBedarf"), u"12.500000");
    EXPECT_EQ(dateien->readFromDisk(u"Haus Kopie", u"AdrName"), u"Kowalski");

    CHaus2 leer;
    // A house never filled stores nothing. readFromDisk gives "<missing>" for an absent key.
    leer.SaveAs(S(u"Nichts"));
    EXPECT_EQ(dateien->readFromDisk(u"Nichts", u"AdrName"), u"<missing>") << "an empty record stores nothing";
}

TEST_F(Haus2Test, SetStoresAtOnceAndResetDropsUnsavedChanges)
{
    CHaus2& h = fuelle(u"Haus Test");
    // With a third argument of 1, set writes to the store at once, as the read straight after
    // shows. The round-trip test passes 0 and saves afterwards.
    h.set(idAdrStrasse, CKVXVariant(S(u"Długa 5")), 1);
    EXPECT_EQ(dateien->readFromDisk(u"Haus Test", u"AdrStrasse"), u"Długa 5");
    h.get(idAdrName) = S(u"Ungespeichert");
    // The destinations change through their text value. The check after reset shows the parsed
    // destinations follow the restored text too.
    h.get(idSolarWohin1) = S(u"2#2#");
    h.reset();
    EXPECT_EQ(text(h, idAdrName), u"Kowalski");
    // The street written by set survives the reset, so reset returns to the stored state rather
    // than to the state at filling.
    EXPECT_EQ(text(h, idAdrStrasse), u"Długa 5");
    EXPECT_EQ(h.GetSolarWohin(0, 1), 0u) << "the destinations follow the reset text";
}

// A house stored without a climate place: the reset after unsaved edits
// gives the values as the load completed them, the option's default place
// with its site values, not an empty place.
TEST_F(Haus2Test, ResetKeepsTheDefaultPlaceOfAHouseStoredWithoutOne)
{
    oeffne(kKlimaDaten + u"[Haus Neu]\nAdrName=Nowak\n", u"");
    CHaus2& h = fuelle(u"Haus Neu");
    ASSERT_EQ(text(h, idKlimaort), u"Teststadt");
    // Three unsaved edits: an empty place, an empty weather place and a NAT of 5. The reset must
    // undo all three.
    h.get(idKlimaort) = S(u"");
    h.get(idNAT) = 5.0f;
    h.get(idWetterort) = S(u"");
    h.reset();
    EXPECT_EQ(text(h, idKlimaort), u"Teststadt");
    EXPECT_EQ(text(h, idWetterort), u"Wetter Test");
    EXPECT_EQ(text(h, idSonnenort), u"Sonne Test");
    EXPECT_NEAR(h.get(idNAT).GetFloatVal(), -12.0f, 1e-5); // single-precision rounding
    EXPECT_NEAR(h.get(idWLF).GetFloatVal(), 1.5f, 1e-5);   // single-precision rounding
    // Even after the reset, the store has no Klimaort key; the completed place exists only in
    // memory.
    EXPECT_EQ(dateien->readFromDisk(u"Haus Neu", u"Klimaort"), u"<missing>") << "the reset wrote the place";
}

TEST_F(Haus2Test, EmptyListIsRefused)
{
    CHaus2 h;
    CKVXwerteListe leer(S(u"Haus Leer"));
    // Two answers are queued, one for each message init shows before throwing: 3105 at init, then
    // 3101 naming the list.
    messages().answer(1, 2);
    EXPECT_THROW(h.init(leer), platform::UserException);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3105u);
    EXPECT_EQ(messages().records()[0].location, u"CHaus2::init(1)");
    EXPECT_EQ(messages().records()[1].textId, 3101u);
    EXPECT_EQ(messages().records()[1].location, u"Haus Leer");
    EXPECT_FALSE(h.IstInitialisiert());
}

TEST_F(Haus2Test, OperationsOfAnEmptyRecordNameTheirContext)
{
    CHaus2 h;
    // Twelve entries, one per month, as the monthly getters and SetSolarWohin take them.
    float zwoelf[12] = {};
    CKVXVariant wert;
    std::vector<unsigned int> codes(12, 0u);
    struct Fall
    {
        const char* name;
        std::function<void()> aufruf;
        const char16_t* kontext;
    };
    const Fall faelle[] = {
        {"DatenOK", [&] { h.DatenOK(true, S(u""), true); }, u"CHaus2::DatenOK"},
        {"SolarDatenOK", [&] { h.SolarDatenOK(S(u"Anlage"), true); }, u"CHaus2::SolarDatenOK"},
        {"GetHausReportDaten", [&] { h.GetHausReportDaten(idAdrName, wert); }, u"CHaus2::GetHausReportDaten"},
        {"GetKlimaMonatsTemps", [&] { h.GetKlimaMonatsTemps(zwoelf); }, u"CHaus2::GetKlimaMonatsTemps"},
        {"GetKlimaMonatsTemp", [&] { h.GetKlimaMonatsTemp(0); }, u"CHaus2::GetKlimaMonatsTemp"},
        {"GetNormAussenTemp", [&] { h.GetNormAussenTemp(); }, u"CHaus2::GetNormAussenTemp"},
        {"GetSonnenMonatsStd", [&] { h.GetSonnenMonatsStd(zwoelf); }, u"CHaus2::GetSonnenMonatsStd"},
        {"GetSonnenMonatsStd(us)", [&] { h.GetSonnenMonatsStd(0); }, u"CHaus2::GetSonnenMonatsStd(us)"},
        {"GetSolarWohin(us)", [&] { h.GetSolarWohin(0, 1); }, u"CHaus2::GetSolarWohin(us)"},
        {"GetSolarWohin()", [&] { h.GetSolarWohin(1); }, u"CHaus2::GetSolarWohin()"},
        {"GetSolareGewinne", [&] { h.GetSolareGewinne(S(u"A"), 1, zwoelf, true); },
         u"CHaus2::GetSolareGewinne"},
        {"IstKuehlProjekt", [&] { h.IstKuehlProjekt(S(u"A")); }, u"CHaus2::IstKuehlProjekt"},
        {"IstAbluftProjekt", [&] { h.IstAbluftProjekt(S(u"A")); }, u"CHaus2::IstAbluftProjekt"},
        {"IstSolarProjekt", [&] { h.IstSolarProjekt(S(u"A")); }, u"CHaus2::IstSolarProjekt"},
        {"IstPvProjekt", [&] { h.IstPvProjekt(S(u"A")); }, u"CHaus2::IstPvProjekt"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Clearing the records before each case lets the check see only this call's message and
        // its own context.
        messages().reset();
        messages().answer(1);
        EXPECT_THROW(fall.aufruf(), platform::UserException);
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3101u);
        EXPECT_EQ(messages().records()[0].location, fall.kontext);
    }
    // Storing the destinations adds the saving error to the guard's message.
    messages().reset();
    // Two answers are needed because the guard's message 3101 is followed by the saving error 3103
    // from Haus2::SetSolarWohin.
    messages().answer(1, 2);
    EXPECT_THROW(h.SetSolarWohin(codes, 1, 0), platform::UserException);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].location, u"CHaus2::SetSolarWohin()");
    EXPECT_EQ(messages().records()[1].textId, 3103u);
    EXPECT_EQ(messages().records()[1].location, u"Haus2::SetSolarWohin");
}

TEST_F(Haus2Test, ChecksAndClimateAccess)
{
    CHaus2& h = fuelle(u"Haus Test");
    EXPECT_TRUE(h.DatenOK(true, S(u""), true));
    float temps[12] = {};
    // The fixture's climate gives -2 °C in January and 10 °C in October. GetKlimaMonatsTemp(2)
    // gives 4, the March value, so months are indexed from 0.
    h.GetKlimaMonatsTemps(temps);
    EXPECT_NEAR(temps[0], -2.0f, 1e-6);                             // stored with one decimal
    EXPECT_NEAR(temps[9], 10.0f, 1e-6);                             // exact in single precision
    EXPECT_NEAR(h.GetKlimaMonatsTemp(2), 4.0f, 1e-6);               // exact in single precision
    EXPECT_NEAR(h.GetNormAussenTemp().GetFloatVal(), -12.0f, 1e-6); // exact in single precision
    float sonne[12] = {};
    h.GetSonnenMonatsStd(sonne);
    EXPECT_NEAR(sonne[5], 220.0f, 1e-4);               // single-precision rounding
    EXPECT_NEAR(h.GetSonnenMonatsStd(0), 40.0f, 1e-4); // single-precision rounding

    // The weather place takes the no-location text. DatenOK passes when its first argument is
    // false, but fails with text 3381 when it is true, and the message is shown even with the
    // third argument false.
    h.get(idWetterort) = CKVXString(3310u, nullptr);
    EXPECT_TRUE(h.DatenOK(false, S(u""), true)) << "the weather place is checked only when asked";
    messages().answer(1);
    EXPECT_FALSE(h.DatenOK(true, S(u""), false)) << "shown whatever the message flag says";
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3381u);
}

TEST_F(Haus2Test, SwitchesOfTheOptionalPlants)
{
    CHaus2& h = fuelle(u"Haus Test");
    h.get(idProjMitSolar) = true;
    h.get(idProjMitPv) = true;
    h.get(idProjMitKuehl) = true;
    h.get(idProjMitLueft) = true;
    EXPECT_FALSE(h.ProjMitSolar()) << "no plug-ins loaded";
    EXPECT_FALSE(h.ProjMitPv());
    // ProjMitSolar and ProjMitPv need both the stored switch and the installed plug-in.
    // plugins.solar is read on every call, since clearing it later turns solar off without another
    // installiere.
    installiere(plugins);
    EXPECT_TRUE(h.ProjMitSolar());
    EXPECT_TRUE(h.ProjMitPv());
    EXPECT_TRUE(h.IstSolarProjekt(S(u"Anlage")));
    // An empty plant name is not a solar project, even with solar on.
    EXPECT_FALSE(h.IstSolarProjekt(S(u"")));
    EXPECT_TRUE(h.IstPvProjekt(S(u"PV")));
    plugins.solar = false;
    EXPECT_FALSE(h.ProjMitSolar());
    EXPECT_FALSE(h.ProjMitKuehl()) << "the stored switch is ignored";
    EXPECT_FALSE(h.ProjMitAbluft());
    EXPECT_FALSE(h.IstKuehlProjekt(S(u"K")));
    EXPECT_FALSE(h.IstAbluftProjekt(S(u"A")));
    // Exact comparison with 0: the cooling and exhaust functions are expected to give plain zero
    // while their plants are off.
    EXPECT_EQ(h.GetAbluftVolumenstrom(), 0.0f);
    EXPECT_EQ(h.GetSperrzeitUeberbrueckung(), 0.0f);
    EXPECT_FALSE(h.IstWWSonderfall());
    EXPECT_FALSE(h.IstWWSonderSpeicher(2));
    h.get(idProjMitPv) = false;
    EXPECT_FALSE(h.ProjMitPv());
}

TEST_F(Haus2Test, BrokenRecordsFallBackToUsableValues)
{
    struct Fall
    {
        const char* name;
        const char16_t* zeile;
        TOrbentaDatenID id;
        double erwartet;
    };
    // Values out of the float range, negative or beyond their limits fall back to the factory
    // default, for example 6.0 for every broken load. NAT and WLF fall back to the climate place's
    // -12 and 1.5 instead.
    const Fall faelle[] = {
        {"load beyond a float, negative", u"NormwaermeBedarf=-1e39", idNormwaermeBedarf, 6.0},
        {"load too large for a float", u"NormwaermeBedarf=1e40", idNormwaermeBedarf, 6.0},
        {"negative load", u"NormwaermeBedarf=-5", idNormwaermeBedarf, 6.0},
        {"flow of 500 °C", u"HeizVorlauf=500", idHeizVorlauf, 35.0},
        {"exponent 0", u"ExponentFB=0", idExponentFB, 1.1},
        {"negative room temperature", u"MittlRaumTemp=-5", idMittlRaumTemp, 20.0},
        {"set temperature 99999", u"WWSollTemp=99999", idWWSollTemp, 50.0},
        {"negative demand figure", u"BKZ=-2", idBKZ, 1.0},
        {"air change beyond a float", u"LWF=1e39", idLWF, 0.4},
        {"negative gains", u"GewinnIntern=-1", idGewinnIntern, 3000.0},
        {"storage kind 7", u"WWSpTyp=7", idWWSpTyp, 2.0},
        {"share of 250 %", u"DeckungFB=250", idDeckungFB, 100.0},
        // A norm temperature no climate has is taken from the climate place.
        {"norm temperature beyond a float", u"NAT=-1e39", idNAT, -12.0},
        {"norm temperature 500 °C", u"NAT=500", idNAT, -12.0},
        {"site value beyond a float", u"WLF=1e39", idWLF, 1.5},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffne(kKlimaDaten + kHausTest + fall.zeile + u"\n", u"");
        CHaus2& h = fuelle(u"Haus Test");
        const CKVXwert& wert = h.get(fall.id);
        // The ids mix float, signed and unsigned values, so each is read by its stored type and
        // compared as a double.
        const double v = wert.GetKVXType() == dtFloat ? wert.GetFloatVal()
                         : wert.GetKVXType() == dtInt ? wert.GetIntVal()
                                                      : wert.GetUIntVal();
        EXPECT_NEAR(v, fall.erwartet, 1e-5); // the defaults as the factory holds them
        // Every calculation stays finite.
        const float energie = h.GetJahresHeizenergie(1);
        EXPECT_TRUE(std::isfinite(energie));
        float monat = 0.0f;
        h.MonatlicherWWbedarf(0, monat);
        EXPECT_TRUE(std::isfinite(monat));
        float vorlauf = 0.0f;
        h.MomentaneVorlaufTemp(0, 1.0f, vorlauf, true);
        EXPECT_TRUE(std::isfinite(vorlauf));
    }
}

TEST_F(Haus2Test, SavedHouseReadsBackEqualInANewProcess)
{
    CHaus2& h = fuelle(u"Haus Test");
    // A third argument of 0 does not write at once; the later SaveDaten stores all changes
    // together.
    h.set(idAdrOrt, CKVXVariant(S(u"Kraków")), 0);
    h.set(idNormwaermeBedarf, CKVXVariant(8.25f), 0);
    h.set(idHeizVorlauf, CKVXVariant(42.5f), 0);
    h.set(idRadiatorenHeiz, CKVXVariant(true), 0);
    h.set(idDeckungRA, CKVXVariant(30u), 0);
    h.set(idWWmitWP, CKVXVariant(3), 0);
    h.set(idWWSollTemp, CKVXVariant(48u), 0);
    h.set(idHPS, CKVXVariant(1), 0);
    h.set(idMRU, CKVXVariant(30u), 0);
    h.set(idBBK, CKVXVariant(true), 0);
    h.set(idBKZ, CKVXVariant(1.5f), 0);
    h.set(idHVA, CKVXVariant(410u), 0);
    h.set(idHKL, CKVXVariant(7.5f), 0);
    // Two values are changed only in memory, to show that a save also writes values not passed
    // through set.
    h.get(idGSV) = 250u;
    h.get(idLWF) = 0.55f;
    // The twelve monthly destinations are set on level 2.
    h.SetSolarWohin(std::vector<unsigned int>{1, 1, 2, 2, 3, 3, 3, 3, 3, 2, 1, 0}, 2, 0);
    h.SaveDaten();

    std::vector<std::uint16_t> ids;
    // The ids and their values are collected after saving and before the fork. The child compares
    // against the parent's saved state.
    h.getDatenIDs(ids);
    std::vector<CKVXVariant> erwartet;
    for (const std::uint16_t id : ids)
        erwartet.emplace_back(h.get(static_cast<TOrbentaDatenID>(id)));
    const std::vector<unsigned int> stufe2 = h.GetSolarWohin(2);
    // The store paths are taken before the fork so that the child opens the same files anew.
    const CKVXString dat = dateien->userDatabasePath();
    const CKVXString bib = dateien->libraryPath();

    // The child builds a new application and reads the saved house in its own process. It leaves
    // only through _exit, so no atexit handlers or static destructors of the copied state run
    // there.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        int abweichungen = 0;
        try {
            oeffneNeuImKind(dat, bib);
            InitGlobaleTexte();
            HausAnwendung neueAnwendung;
            const CSetzeAnwendung installiert(&neueAnwendung);
            CHaus2 gelesen;
            CKVXdatenProvider::get().fill(gelesen, S(u"Haus Test"));
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const CKVXwert& w = gelesen.get(static_cast<TOrbentaDatenID>(ids[i]));
                // Each value is compared as a CKVXVariant, type and content, against the copy
                // taken before the fork.
                if (!(static_cast<const CKVXVariant&>(w) == erwartet[i])) {
                    std::fprintf(stderr, "value %u differs\n", ids[i]);
                    ++abweichungen;
                }
            }
            if (gelesen.GetSolarWohin(2) != stufe2) {
                std::fprintf(stderr, "solar destinations differ\n");
                ++abweichungen;
            }
        } catch (...) {
            ::_exit(102);
        }
        ::_exit(std::min(abweichungen, 100));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    // A child killed by a signal fails here before its exit status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values that differ in the new process (see its output)";
}

} // namespace Haus2_test
} // namespace haus_test
