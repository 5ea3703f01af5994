// SPDX-License-Identifier: GPL-3.0-or-later
// What the models and the document reach of the plug-ins: the models'
// interface and the document's plug-in operations, over the fake plug-ins.
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "pluginhost/DokumentPlugins.h"
#include "pluginhost/PluginDienste.h"
#include "pluginhost/tests/pluginhost_testing.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

namespace PluginDienste_test {

using namespace pluginhost_testing;
using testing::HasSubstr;
using testing_support::messages;

namespace {

std::string Utf8(const std::u16string& s)
{
    return platform::toUtf8(s);
}

class PluginDiensteTest : public WrapperTest
{
protected:
    PluginDiensteTest()
    {
        // Both fixture plants are loaded, "Anlage" for the solar plug-in and "PV" for the PV
        // plug-in. The tests below only use these names.
        LadeWerte(CKVXString(u"Anlage"), {idKFlaeche, idSolSollTempH, idSolTauschVerlustE, idSolKollBez});
        LadeWerte(CKVXString(u"PV"), {idPVLeistung, idPVNeigung});
    }

    CPluginDienste dienste;
    CDokumentPlugins dokument;
};

TEST_F(PluginDiensteTest, TheModelsSeeWhichPluginsAreBound)
{
    // While this object lives, the model-side queries SolarGeladen and PvGeladen see the services
    // object under test.
    const CSetzePluginDienste installiert(&dienste);
    EXPECT_TRUE(SolarGeladen());
    EXPECT_TRUE(PvGeladen());
    EXPECT_TRUE(dienste.ErdluftGeladen());
    EXPECT_TRUE(dokument.PvVerfuegbar());
    // After unbinding, every query turns false, both on the models' side and on the document's
    // side.
    AlleEntbinden();
    EXPECT_FALSE(SolarGeladen());
    EXPECT_FALSE(PvGeladen());
    EXPECT_FALSE(dienste.ErdluftGeladen());
    EXPECT_FALSE(dokument.PvVerfuegbar());
}

TEST_F(PluginDiensteTest, ASolarValueIsThePlantsOrItsCollectors)
{
    const CKVXString a(u"Anlage");
    EXPECT_EQ(dienste.GetSolarWert(a, idKFlaeche, true).GetFloatVal(), 12.5f);
    // The collector named by the plant's value 38 holds the tilt its yields apply to.
    EXPECT_EQ(dienste.GetSolarWert(a, idDatenKNeigung, false).GetUIntVal(), 30u);
    // An empty collector name leaves no collector to read, so text 3105 is raised.
    ISolar::set(a, idSolKollBez, CKVXVariant(u""), 0);
    EXPECT_EQ(Fehler(3105, [&] { dienste.GetSolarWert(a, idDatenKNeigung, false); }),
              "Brak wymaganych danych lub dane są błędne\n(CPluginDienste::GetSolarWert)");
}

TEST_F(PluginDiensteTest, GainsAndYieldsAreAskedOfTheSolarPlugin)
{
    const CKVXString a(u"Anlage");
    std::u16string zwoelf;
    for (int m = 0; m < 12; ++m)
        zwoelf += F(u"40.00#2.50#");
    solar.Antwort(15, 1, zwoelf);
    CSolareGewinne gewinne(1);
    dienste.GetSolareGewinne(a, 1, gewinne);
    EXPECT_EQ(solar.Eingabe(15), F(u"Anlage") + F(u"1"));
    EXPECT_EQ(gewinne.GetGewinnWert(7), 2.5f);
    // Kind −1 is refused with text 3162 by the services object itself, so the context shown is its
    // own name.
    EXPECT_EQ(Fehler(3162, [&] { dienste.GetSolareGewinne(a, -1, gewinne); }),
              "Nieprawidłowa stała wyboru\n(CPluginDienste::GetSolareGewinne)");

    std::u16string ertraege;
    for (int m = 0; m < 12; ++m)
        ertraege += F(u"3.25");
    // Twelve yield fields of 3.25; the temperature of each month comes from the 55 passed in.
    solar.Antwort(32, 1, ertraege);
    CSolareGewinne proQm(1);
    dienste.GetKollektorErtraege(a, 55, proQm);
    EXPECT_EQ(solar.Eingabe(32), F(u"Anlage") + F(u"55"));
    EXPECT_EQ(proQm.GetGewinnWert(0), 3.25f);
    EXPECT_EQ(proQm.GetGewinnTemp(0), 55.0f);
}

TEST_F(PluginDiensteTest, TheGroundFeedTemperatureChecksTheMonth)
{
    const CKVXString a(u"Anlage");
    std::u16string antwort;
    for (int m = 0; m < 12; ++m)
        antwort += F(u"12.70#1.00#");
    solar.Antwort(15, 1, antwort);
    // 12.70 comes back as 12.0, whole degrees cut off.
    EXPECT_EQ(dienste.GetErdEinspeiseTemp(a, 4), 12.0f);
    // 65536 would be month 0 if cut to sixteen bits. It is refused like −1 and 12, with the
    // context of the ISolar call.
    for (const int monat : {-1, 12, 65536}) {
        SCOPED_TRACE(monat);
        EXPECT_EQ(Fehler(3105, [&] { dienste.GetErdEinspeiseTemp(a, monat); }),
                  "Brak wymaganych danych lub dane są błędne\n(ISolar::GetErdEinspeiseTemp(P1))");
    }
}

// The document hands over the tilt as a float (the page keeps whole degrees)
// and the plug-in takes whole degrees: rounded to the nearest one. Its marker
// -1 for an orientation outside its table is no factor to multiply with.
TEST_F(PluginDiensteTest, ThePvOrientationFactorTakesTheTiltRoundedToWholeDegrees)
{
    struct Fall
    {
        const char* name;
        float neigung;
        int ausrichtung;
        std::u16string gesendet;
    };
    const Fall faelle[] = {
        {"whole", 30.0f, 0, F(u"Mono 300") + F(u"30") + F(u"0")},
        {"rounded up", 29.6f, -45, F(u"Mono 300") + F(u"30") + F(u"-45")},
        {"rounded down", 29.4f, 45, F(u"Mono 300") + F(u"29") + F(u"45")},
        {"half away from zero", 30.5f, 0, F(u"Mono 300") + F(u"31") + F(u"0")},
    };
    // One answer serves every case, so each case checks only what was sent.
    pv.Antwort(1409, 1, F(u"0.953"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(dokument.GetPvKorrFaktorNA(CKVXString(u"Mono 300"), fall.neigung, fall.ausrichtung),
                  0.953f);
        EXPECT_EQ(pv.Eingabe(1409), fall.gesendet);
    }
    const int vorher = pv.Aufrufe(1409);
    // NaN, infinity and 10^9 have no whole degree to send. Each is refused with text 3105, and the
    // unchanged count shows no call went out.
    for (const float neigung : {std::nanf(""), INFINITY, 1.0e9f}) {
        SCOPED_TRACE(neigung);
        EXPECT_EQ(Fehler(3105, [&] { dokument.GetPvKorrFaktorNA(CKVXString(u"Mono 300"), neigung, 0); }),
                  "Brak wymaganych danych lub dane są błędne\n(CDokumentPlugins::GetPvKorrFaktorNA)");
    }
    EXPECT_EQ(pv.Aufrufe(1409), vorher);
    // The marker −1 from the plug-in is turned into error 3105, never returned as a factor.
    pv.Antwort(1409, 1, F(u"-1.000"));
    EXPECT_EQ(Fehler(3105, [&] { dokument.GetPvKorrFaktorNA(CKVXString(u"Mono 300"), 95.0f, 0); }),
              "Brak wymaganych danych lub dane są błędne\n(CDokumentPlugins::GetPvKorrFaktorNA)");
}

TEST_F(PluginDiensteTest, TheDocumentsSolarValueIsStoredAndWrittenWhenAsked)
{
    const CKVXString a(u"Anlage");
    // false only stores 55, and nothing is written yet.
    dokument.SetSolarWert(a, idSolSollTempH, 55, false);
    EXPECT_EQ(ISolar::get(a, idSolSollTempH, 0).GetUIntVal(), 55u);
    EXPECT_EQ(m_dateien.readFromDisk(u"Anlage", u"SolSollTempH"), u"<missing>");
    dokument.SetSolarWert(a, idSolSollTempH, 45, true);
    EXPECT_EQ(m_dateien.readFromDisk(u"Anlage", u"SolSollTempH"), u"45");
    // This solar value is never handed to the plug-in's setter.
    EXPECT_EQ(solar.LetztesSetzen().anzahl, 0);
}

TEST_F(PluginDiensteTest, TheDocumentsPlantOperationsReachThePlugins)
{
    const CKVXString a(u"Anlage");
    const CKVXString pvAnlage(u"PV");
    dokument.InitSolarAnlage(a);
    EXPECT_EQ(solar.Eingabe(14), F(u"Anlage"));
    dokument.InitPvAnlage(pvAnlage);
    EXPECT_EQ(pv.Eingabe(1398), F(u"PV"));
    dokument.SaveSolarAnlageAs(a, CKVXString(u"Anlage 2"));
    EXPECT_EQ(solar.Eingabe(46), F(u"Anlage") + F(u"Anlage 2"));
    dokument.SavePvAnlageAs(pvAnlage, CKVXString(u"PV 2"));
    EXPECT_EQ(pv.Eingabe(1399), F(u"PV") + F(u"PV 2"));

    // SetPvWert only stores the tilt; it reaches the file through SavePvDaten below.
    dokument.SetPvWert(pvAnlage, idPVNeigung, CKVXVariant(25u));
    EXPECT_EQ(dokument.GetPvWert(pvAnlage, idPVNeigung).GetUIntVal(), 25u);
    EXPECT_EQ(m_dateien.readFromDisk(u"PV", u"PVNeigung"), u"<missing>");
    dokument.SavePvDaten(pvAnlage);
    EXPECT_EQ(m_dateien.readFromDisk(u"PV", u"PVNeigung"), u"25");
    // A change not yet stored, as a page makes it in the shared value objects.
    CKVXdatenProvider::get().getWerte(pvAnlage).get(idPVNeigung) = 40u;
    dokument.ResetPvAnlage(pvAnlage);
    EXPECT_EQ(dokument.GetPvWert(pvAnlage, idPVNeigung).GetUIntVal(), 25u);

    ISolar::set(a, idKFlaeche, CKVXVariant(7.0f), 0);
    dokument.SaveSolarAnlage(a);
    EXPECT_THAT(Utf8(m_dateien.readFromDisk(u"Anlage", u"KFlaeche")), testing::StartsWith("7"));
    // An unstored change like the PV one above, which ResetSolarAnlage must undo back to the
    // stored 7.
    CKVXdatenProvider::get().getWerte(a).get(idKFlaeche) = 8.0f;
    dokument.ResetSolarAnlage(a);
    EXPECT_EQ(ISolar::get(a, idKFlaeche, 0).GetFloatVal(), 7.0f);

    CSolareGewinne g(0);
    g.SetGewinn(0, 0.0f, 100.0f, 1);
    dokument.SetPvGewinne(pvAnlage, 9, g);
    // Only the first nine characters are compared: the plant name and the kind, each with the
    // three characters F adds.
    EXPECT_EQ(pv.Eingabe(1408).substr(0, 9), F(u"PV") + F(u"9"));
    std::u16string zwoelf;
    for (int m = 0; m < 12; ++m)
        zwoelf += F(u"0.00#5.00#");
    pv.Antwort(1407, 1, zwoelf);
    CSolareGewinne zurueck(0);
    dokument.GetPvGewinne(pvAnlage, 10, zurueck);
    EXPECT_EQ(zurueck.GetGewinnWert(11), 5.0f);
    // Kind 70000 is refused with text 3162 before any call.
    EXPECT_EQ(Fehler(3162, [&] { dokument.GetPvGewinne(pvAnlage, 70000, zurueck); }),
              "Nieprawidłowa stała wyboru\n(CDokumentPlugins::GetPvGewinne)");
}

TEST_F(PluginDiensteTest, PreheatedAirTemperaturesAreAskedOfTheEarthAirPlugin)
{
    std::u16string antwort;
    // Month m answers m + 0.5, so each output slot shows which field it was read from.
    for (int m = 0; m < 12; ++m)
        antwort += F(platform::fromUtf8(std::to_string(m) + ".5"));
    erdluft.Antwort(7, 1, antwort);
    const float erde[12] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    const float luft[12] = {-4, -2, 2, 8, 13, 16, 18, 18, 14, 9, 3, -1};
    float korrigiert[12] = {};
    // The arguments are the limit, twelve ground temperatures, twelve air temperatures, and the
    // array the twelve results are written into.
    dienste.KorrigiereMonatsTemps(-16.0f, erde, luft, korrigiert);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(korrigiert[m], m + 0.5f) << m;
    const std::u16string anfang = F(u"-16.0") + F(u"8.0");
    // Only the start of the input is checked: the limit with one decimal, then the first ground
    // temperature.
    EXPECT_EQ(erdluft.Eingabe(7).substr(0, anfang.size()), anfang) << "the limit, then the ground";
}

} // namespace
} // namespace PluginDienste_test
