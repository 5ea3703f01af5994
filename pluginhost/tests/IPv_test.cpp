// SPDX-License-Identifier: GPL-3.0-or-later
// The PV wrapper over the fake plug-in.
#include "pluginhost/tests/pluginhost_testing.h"

#include <gmock/gmock.h>

#include <functional>

namespace IPv_test {

using namespace pluginhost_testing;
using testing::HasSubstr;
using testing_support::messages;

namespace {

// Converts to UTF-8 so that gtest can compare and print the stored strings.
std::string Utf8(const std::u16string& s)
{
    return platform::toUtf8(s);
}

class PvWrapper : public WrapperTest
{
protected:
    // Loads the stored values of plant "PV" for these four ids, so that get and set have data to
    // work on.
    PvWrapper() { LadeWerte(CKVXString(u"PV"), {idPVLeistung, idPVNeigung, idPVAusrichtung, idPvKollBez}); }
};

// While unbound, every function but GetKollektorenPv raises 6516 naming itself. GetKollektorenPv
// instead empties the list and shows no message.
TEST_F(PvWrapper, EveryFunctionRaisesText6516WithItsNameWhileThePluginIsNotBound)
{
    AlleEntbinden();
    const CKVXString a(u"PV");
    CSolareGewinne g(0);
    struct Fall
    {
        const char* kontext;
        std::function<void()> aufruf;
    };
    const Fall faelle[] = {
        {"IPv::InitPvAnlage", [&] { IPv::InitPvAnlage(a); }},
        {"IPv::reset()", [&] { IPv::reset(a); }},
        {"IPv::SaveDaten()", [&] { IPv::SaveDaten(a); }},
        {"IPv::SaveDatenAs()", [&] { IPv::SaveDatenAs(a, CKVXString(u"B")); }},
        {"IPv::GetKorrFaktorNA()", [&] { IPv::GetKorrFaktorNA(a, 30, 0); }},
        {"IPv::get()", [&] { IPv::get(a, idPVLeistung, 0); }},
        {"IPv::set()", [&] { IPv::set(a, idPVLeistung, CKVXVariant(1.0f), 0); }},
        {"IPv::GetPvGewinne", [&] { IPv::GetPvGewinne(a, 9, g); }},
        {"IPv::SetPvGewinne", [&] { IPv::SetPvGewinne(a, 9, g); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.kontext);
        EXPECT_EQ(Fehler(6516, fall.aufruf), "Interfejs modułu fotowoltaiki nie został zainicjowany\n(" +
                                                 std::string(fall.kontext) + ")");
    }
    CKVXStringArray module;
    // The list is filled beforehand so that its emptying can be seen.
    module.Add(CKVXString(u"alt"));
    // The message count is cleared so that only messages from the unbound list call are counted.
    messages().reset();
    IPv::GetKollektorenPv(module, 1);
    EXPECT_TRUE(module.IsEmpty());
    EXPECT_EQ(Meldungen(), 0u);
}

// Module names come back one per field, and the requested number is sent as the only field. A
// refusal throws, empties the list and shows two messages: the interface error with the plug-in's
// words, then text 3112.
TEST_F(PvWrapper, ModuleNamesComeOnePerFieldAndARefusalShowsTwoMessages)
{
    pv.Antwort(1400, 1, F(u"Mono 300") + F(u"Poly 250"));
    CKVXStringArray module;
    IPv::GetKollektorenPv(module, 3);
    EXPECT_EQ(module.items(), (std::vector<std::u16string>{u"Mono 300", u"Poly 250"}));
    EXPECT_EQ(pv.Eingabe(1400), F(u"3"));

    pv.Antwort(1400, 0, u"keine Liste");
    // The two boxes of the refusal are both answered with OK.
    messages().answer(platform::msg::AnswerOk, 2);
    EXPECT_THROW(IPv::GetKollektorenPv(module, 3), platform::UserException);
    EXPECT_TRUE(module.IsEmpty());
    ASSERT_EQ(Meldungen(), 2u);
    EXPECT_EQ(Text(0), "Błąd w interfejsie modułu fotowoltaiki\n(keine Liste)");
    EXPECT_EQ(messages().records()[1].textId, 3112u);
    EXPECT_THAT(Text(1), HasSubstr("System fotowoltaiczny z bazy danych"));
}

// The name and both angles are sent as separate fields. An empty answer raises the generic error,
// with the first parameter's fault and the PV interface named in parentheses.
TEST_F(PvWrapper, TheOrientationFactorSendsWholeDegreesAndNeedsItsField)
{
    pv.Antwort(1409, 1, F(u"0.975"));
    EXPECT_EQ(IPv::GetKorrFaktorNA(CKVXString(u"Mono 300"), 40, -10), 0.975f);
    EXPECT_EQ(pv.Eingabe(1409), F(u"Mono 300") + F(u"40") + F(u"-10"));
    pv.Antwort(1409, 1, u"");
    EXPECT_EQ(Fehler(0, [] { IPv::GetKorrFaktorNA(CKVXString(u"Mono 300"), 40, -10); }),
              "Wystąpił nieoczekiwany błąd programu.\n(Błąd parametru 1!\r\nInterfejs modułu fotowoltaiki)");
}

// Month 5 is left out. The wrapper still sends all twelve month texts, and the gap comes back as
// not entered with a value of 0.
TEST_F(PvWrapper, YieldsTravelAsTwelveMonthTextsGapsIncluded)
{
    CSolareGewinne g(0);
    for (std::uint16_t m = 0; m < 12; ++m) {
        if (m != 5)
            g.SetGewinn(m, 0.0f, 10.0f * m, 1);
    }
    IPv::SetPvGewinne(CKVXString(u"PV"), 10, g);
    const std::u16string gesendet = pv.Eingabe(1408);
    // The sent text starts with the plant name and the number 10 as two fields; the twelve month
    // texts follow them.
    const std::u16string kopf = F(u"PV") + F(u"10");
    ASSERT_EQ(gesendet.substr(0, kopf.size()), kopf);

    // The fake answers with the twelve month texts that were sent.
    pv.Antwort(1407, 1, gesendet.substr(kopf.size()));
    CSolareGewinne zurueck(0);
    IPv::GetPvGewinne(CKVXString(u"PV"), 10, zurueck);
    EXPECT_EQ(pv.Eingabe(1407), F(u"PV") + F(u"10"));
    for (std::uint16_t m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        // Only month 5 must read back as not entered.
        EXPECT_EQ(zurueck.IstTempEingetragen(m), m != 5);
        EXPECT_EQ(zurueck.GetGewinnWert(m), m == 5 ? 0.0f : 10.0f * m);
    }

    // This answer fails at the second parameter, so the read stops there.
    pv.Antwort(1407, 1, F(u"0.00#1.00#"));
    EXPECT_THAT(Fehler(0, [&] { IPv::GetPvGewinne(CKVXString(u"PV"), 9, zurueck); }),
                HasSubstr("Błąd parametru 2!"));
}

// Init sends the plant name under code 1398, and SaveDatenAs sends both names under 1399. A
// refusal raises 6508 with the plug-in's words.
TEST_F(PvWrapper, InitAndSaveAsSendTheirNamesAndReportAFailure)
{
    IPv::InitPvAnlage(CKVXString(u"PV"));
    EXPECT_EQ(pv.Eingabe(1398), F(u"PV"));
    IPv::SaveDatenAs(CKVXString(u"PV"), CKVXString(u"PV Kopie"));
    EXPECT_EQ(pv.Eingabe(1399), F(u"PV") + F(u"PV Kopie"));
    pv.Antwort(1399, 0, u"Kopie fehlgeschlagen");
    EXPECT_EQ(Fehler(6508, [] { IPv::SaveDatenAs(CKVXString(u"PV"), CKVXString(u"PV Kopie")); }),
              "Błąd w interfejsie modułu fotowoltaiki\n(Kopie fehlgeschlagen)");
    // A name holding "§#§" is refused before anything is sent. The count of 2 covers only the
    // first save and the refused one.
    EXPECT_THAT(Fehler(0, [] { IPv::SaveDatenAs(CKVXString(u"PV"), CKVXString(u"Kopie§#§1")); }),
                HasSubstr("„"));
    EXPECT_EQ(pv.Aufrufe(1399), 2);
}

// Setting the power stays in the stored values and makes no setter call. Setting idPvKollBez also
// hands the plant name, the id and the module name to the plug-in's setter.
TEST_F(PvWrapper, SetStoresTheValueAndHandsOnlyTheModuleNameToThePlugin)
{
    const CKVXString a(u"PV");
    IPv::set(a, idPVLeistung, CKVXVariant(6.5f), 0);
    EXPECT_EQ(IPv::get(a, idPVLeistung, 0).GetFloatVal(), 6.5f);
    EXPECT_EQ(pv.LetztesSetzen().anzahl, 0);

    IPv::set(a, idPvKollBez, CKVXVariant(u"Mono 300"), 0);
    const FakeSteuerung::Gesetzt gesetzt = pv.LetztesSetzen();
    EXPECT_EQ(gesetzt.anzahl, 1);
    EXPECT_EQ(gesetzt.in, F(u"PV"));
    EXPECT_EQ(gesetzt.id, static_cast<unsigned int>(idPvKollBez));
    EXPECT_EQ(gesetzt.wert, u"Mono 300");
    EXPECT_EQ(Utf8(IPv::get(a, idPvKollBez, 0).GetStringVal().m_str), "Mono 300");

    pv.SetzerErgebnis(0);
    EXPECT_EQ(Fehler(6508, [&] { IPv::set(a, idPvKollBez, CKVXVariant(u"Poly 250"), 0); }),
              "Błąd w interfejsie modułu fotowoltaiki");
    EXPECT_EQ(Utf8(IPv::get(a, idPvKollBez, 0).GetStringVal().m_str), "Poly 250");

    // A module name with "§" is rejected, quoted in the message, and the stored name stays "Poly
    // 250".
    EXPECT_THAT(Fehler(0, [&] { IPv::set(a, idPvKollBez, CKVXVariant(u"Modul§"), 0); }),
                HasSubstr("„Modul§”"));
    EXPECT_EQ(Utf8(IPv::get(a, idPvKollBez, 0).GetStringVal().m_str), "Poly 250");
}

// SaveDaten writes the stored tilt to the plant's data file. After the stored value is changed by
// hand, reset loads the saved 35 again.
TEST_F(PvWrapper, SaveDatenWritesThePlantAndResetDropsUnsavedChanges)
{
    const CKVXString a(u"PV");
    IPv::set(a, idPVNeigung, CKVXVariant(35u), 0);
    IPv::SaveDaten(a);
    EXPECT_EQ(m_dateien.readFromDisk(u"PV", u"PVNeigung"), u"35");
    CKVXdatenProvider::get().getWerte(a).get(idPVNeigung) = 50u;
    IPv::reset(a);
    EXPECT_EQ(IPv::get(a, idPVNeigung, 0).GetUIntVal(), 35u);
}

} // namespace
} // namespace IPv_test
