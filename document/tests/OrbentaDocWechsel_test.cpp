// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DokumentDimensionierung.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "model/KomponentenHilfen.h"
#include "model/WQuelle2.h"
#include "model/testing/wp_eignung_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace OrbentaDocWechsel_test {

namespace {

using namespace dokument_testing;
using Hints = std::vector<unsigned int>;

// Heat pumps and projects beside the fixture's:
// - "Pompa M" (brine) reaches 55 °C at -5 °C and 56.2 °C at 5 °C source
//   temperature, so 55.6 °C at the probe's design source temperature of 0 °C;
// - "Pompa LL" (air) reaches 50 °C at -7 °C and 60 °C at 3 °C, so 55 °C at
//   Teststadt's coldest month (-2 °C);
// - "Pompa P" (brine) with its pump and spread data, "Pompa WW"
//   (water/water) without an intermediate-circuit pump of its own;
// - "Pompa K" (air) runs down to -15 °C only;
// - "Pompa DX" (direct evaporation), which a probe field takes, but not a
//   ground source of kind 4 ("Quelle G4" holds one as its second source).
const std::u16string kWeitere =
    wpAbschnitt(u"Pompa M", u"MedienTyp=0\n",
                {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/55.0/0/",
                 u"5.000/3.000/5/7.500/6.600/1.500/2.200/6.060/4.488/55/56.2/0/"}) +
    wpAbschnitt(u"Pompa LL", u"MedienTyp=1\nMinLuftTemp=-20\n",
                {u"3.000/2.000/-7/6.000/5.000/2.000/2.500/4.000/2.500/55/50.0/0/",
                 u"3.500/2.500/3/7.000/6.000/2.000/2.400/5.000/3.600/55/60.0/0/"}) +
    wpAbschnitt(u"Pompa P",
                u"MedienTyp=0\nTempDiffVerdampf=3\nTempDiffVerfluess=5\nLeistungSP=100\nLeistungUP=60\n"
                u"ZKWTverlust=0\nVolStromSole=1.5\n",
                {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/",
                 u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/"}) +
    wpAbschnitt(u"Pompa WW", u"MedienTyp=2\nLeistungSP=100\nLeistungUP=40\nZKWTpumpe=0\nZKWTverlust=2\n",
                {u"5.000/4.000/10/9.000/8.000/1.800/2.000/7.200/6.000/55/58/0/",
                 u"5.500/4.500/15/10.000/9.000/1.800/2.000/8.200/7.000/55/60/0/"}) +
    wpAbschnitt(u"Pompa K", u"MedienTyp=1\nMinLuftTemp=-15\n",
                {u"3.000/2.000/-15/6.000/5.000/2.000/2.500/4.000/2.500/55/58/0/",
                 u"3.500/2.500/2/7.000/6.000/2.000/2.400/5.000/3.600/55/60/0/"}) +
    wpAbschnitt(u"Pompa DX", u"MedienTyp=3\n", {}) +
    u"[Dom WW]\n"
    u"Klimaort=Teststadt\n"
    u"NormwaermeBedarf=10.0\n"
    u"WWmitWP=1\n"
    u"WWSollTemp=48\n"
    u"WWTVerluste=5\n"
    u"[Quelle K]\n"
    u"KQuelle1=Quelle K_(1)\n"
    u"[Quelle K_(1)]\n"
    u"QuellMediumIdx=0\n"
    u"Sondenart=1\n"
    u"[Quelle W]\n"
    u"KQuelle1=Quelle W_(1)\n"
    u"[Quelle W_(1)]\n"
    u"QuellMediumIdx=3\n"
    u"WasserTemp=10\n"
    u"ZwkWt=1\n"
    u"[Quelle L]\n"
    u"KQuelle1=Quelle L_(1)\n"
    u"[Quelle L_(1)]\n"
    u"QuellMediumIdx=2\n"
    u"BetrWeiseIdx=3\n"
    u"DimPunktTemp=-16\n"
    u"[Quelle LP]\n"
    u"KQuelle1=Quelle LP_(1)\n"
    u"[Quelle LP_(1)]\n"
    u"QuellMediumIdx=2\n"
    u"BetrWeiseIdx=0\n"
    u"DimPunktTemp=-10\n"
    u"[Quelle G4]\n"
    u"KQuelle1=Quelle G4_(1)\n"
    u"KQuelle2=Quelle G4_(2)\n"
    u"[Quelle G4_(1)]\n"
    u"QuellMediumIdx=0\n"
    u"[Quelle G4_(2)]\n"
    u"QuellMediumIdx=4\n";

// A project of the tests' components.
std::u16string projekt(std::u16string_view name, std::u16string_view haus, std::u16string_view quelle,
                       std::u16string_view wp)
{
    std::u16string s = u"[";
    s += name;
    s += u"]\nHaus=";
    s += haus;
    s += u"\nWPumpe=";
    s += wp;
    s += u"\nWQuelle=";
    s += quelle;
    s += u"\nTarif=Tarif A\nAnzahlWP=1\nLaufzeitHUP=4000\nHeizsystemJN=111000\nWirtschaft=0#0#\n"
         u"BKostenDaten=25.0#100#\n";
    return s;
}

const std::u16string kProjekte = projekt(u"P Sole", u"Dom A", u"Quelle A", u"Pompa M") +
                                 projekt(u"P Luft", u"Dom A", u"Quelle A", u"Pompa LL") +
                                 projekt(u"P Koax", u"Dom A", u"Quelle K", u"Pompa A") +
                                 projekt(u"P DoppelU", u"Dom A", u"Quelle A", u"Pompa A") +
                                 projekt(u"P Wasser", u"Dom A", u"Quelle W", u"Pompa WW") +
                                 projekt(u"P WW", u"Dom WW", u"Quelle A", u"Pompa A") +
                                 projekt(u"P LuftDim", u"Dom A", u"Quelle L", u"Pompa LL") +
                                 projekt(u"P LuftNAT", u"Dom Zimny", u"Quelle LP", u"Pompa LL") +
                                 projekt(u"P Zwei", u"Dom A", u"Quelle G4", u"Pompa A");

class Wechsel : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // No warning of a source temperature outside a heat pump's rows.
        m_anwendung.optionen.AddLongOption(1265, S(u"WarnQTemp1"), 0, 1);
        m_anwendung.pumpen = {u"Pompa A",  u"Pompa M", u"Pompa LL", u"Pompa P",
                              u"Pompa WW", u"Pompa K", u"Pompa DX"};
        std::u16string daten = benutzerDaten(kWeitere + kProjekte);
        // The lists of houses and heat sources name the tests' own.
        daten.replace(daten.find(u"Haus2=Dom Zimny\n"), 16, u"Haus2=Dom Zimny\nHaus3=Dom WW\n");
        daten.replace(daten.find(u"WQuelle5=Quelle Alt\n"), 20,
                      u"WQuelle5=Quelle Alt\nWQuelle6=Quelle K\nWQuelle7=Quelle W\nWQuelle8=Quelle L\n"
                      u"WQuelle9=Quelle LP\nWQuelle10=Quelle G4\n");
        oeffne(daten, kBibliothek);
    }
    void TearDown() override
    {
        m_doc.reset();
        DokumentTest::TearDown();
    }

    void oeffneProjekt(const char16_t* name)
    {
        m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(name));
        m_fenster.pageHints.clear();
        m_fenster.viewHints.clear();
        messages().reset();
    }

    // The project as stored, read by a document opened afresh.
    double gespeichert(const char16_t* name, TOrbentaDatenID id)
    {
        FakeFenster fenster;
        COrbentaDoc frisch(fenster, m_umgebung);
        EXPECT_TRUE(frisch.OnOpenDocument(name));
        return AlsZahl(frisch.GetProjekt().get(id));
    }

    std::unique_ptr<COrbentaDoc> m_doc;
};

// The reheating limit: the maximum flow temperature at the design source
// temperature, truncated, less the storage loss.
TEST_F(Wechsel, ReheatingLimitIsTheMaximumFlowTemperatureLessTheLoss)
{
    struct Zeile
    {
        const char* name;
        const char16_t* projekt;
        int verlust;
        unsigned int hausVerlust;
        unsigned int erwartet;
    };
    const Zeile zeilen[] = {
        // 55.6 °C at 0 °C truncates to 55; 55 - 5.
        {"brine pump at the probe's 0 °C", u"P Sole", 5, 0, 50},
        {"the house's loss when none is given", u"P Sole", -1, 7, 48},
        // Air: the coldest month of Teststadt, -2 °C: 50 + 10 x 5 / 10 = 55.
        {"air pump at the coldest month", u"P Luft", 5, 0, 50},
        {"no loss", u"P Luft", 0, 0, 55},
        {"a loss above the flow temperature leaves nothing", u"P Sole", 70, 0, 0},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        oeffneProjekt(z.projekt);
        m_doc->GetHaus().get(idWWTVerluste) = CKVXVariant(z.hausVerlust);
        EXPECT_EQ(CDokumentDimensionierung(*m_doc).GetWawaNachheizTemp(-1, 0, z.verlust), z.erwartet);
        EXPECT_TRUE(messages().records().empty());
    }
}

TEST_F(Wechsel, ReheatingLimitWithoutHeatPumpIsZeroAndAnUnknownMediumIsRefused)
{
    FakeFenster fenster;
    COrbentaDoc leer(fenster, m_umgebung);
    EXPECT_EQ(CDokumentDimensionierung(leer).GetWawaNachheizTemp(-1, 0, -1), 0u);

    oeffneProjekt(u"P Sole");
    m_doc->GetWPumpe().get(idMedienTyp) = CKVXVariant(5u);
    messages().answer(1);
    EXPECT_THROW(CDokumentDimensionierung(*m_doc).GetWawaNachheizTemp(-1, 0, -1), platform::UserException);
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records()[0].textId, 3162u);
}

// Outside the dimensioning nothing is taken over.
TEST_F(Wechsel, TakingOverOutsideTheDimensioningIsRefused)
{
    oeffneProjekt(u"Voll");
    messages().answer(1, 2);
    EXPECT_THROW(CDokumentDimensionierung(*m_doc).BroadcastWPDimDaten(S(u"Pompa P"), 1, 0, 0, true),
                 platform::UserException);
    EXPECT_THROW(CDokumentDimensionierung(*m_doc).BroadcastDimDaten(8.0f, S(u"Pompa P"), 1, 0, 100, 1, 32.0f,
                                                                    0.0f, 0.0f, 0, -12, -100, -1, 0, true),
                 platform::UserException);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3219u);
    EXPECT_EQ(messages().records()[1].textId, 3219u);
    EXPECT_EQ(m_doc->GetWPumpe().GetName().m_str, u"Pompa A");
    EXPECT_TRUE(m_fenster.viewHints.empty());
}

// A heat-pump change stores the heat pump's pump and spread data in the
// project, for its unit count, and sends the hints of the change.
TEST_F(Wechsel, HeatPumpChangeStoresThePumpAndSpreadData)
{
    struct Zeile
    {
        const char* name;
        const char16_t* projekt;
        const char16_t* wp;
        unsigned int anzahl;
        double verdampfK;
        double zkwtK;
        double solePumpeW;
        double umwaelzPumpeW;
    };
    const Zeile zeilen[] = {
        // A coaxial probe adds 2 K to the evaporator spread; ZKWTverlust 0 gives 3 K.
        {"brine pump on coaxial probes", u"P Koax", u"Pompa P", 2, 5.0, 3.0, 200.0, 120.0},
        {"brine pump on double-U probes", u"P DoppelU", u"Pompa P", 2, 3.0, 3.0, 200.0, 120.0},
        // Behind an intermediate exchanger the water/water unit brings the
        // exchanger's pump, 50 W when it names none: 2 x (100 + 50).
        // "Pompa WW" names no spread: the heat pump's default of 3 K.
        {"water pump behind an exchanger", u"P Wasser", u"Pompa WW", 2, 3.0, 2.0, 300.0, 80.0},
        {"one water pump", u"P Wasser", u"Pompa WW", 1, 3.0, 2.0, 150.0, 40.0},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        oeffneProjekt(z.projekt);
        ASSERT_TRUE(CDokumentDimensionierung(*m_doc).WechsleWPumpe(S(z.wp), z.anzahl));
        EXPECT_FALSE(m_doc->IstDimensionierungAktiv());
        EXPECT_EQ(m_doc->GetWPumpe().GetName().m_str, z.wp);
        EXPECT_EQ(m_doc->GetWPumpe().GetAnzahl(), z.anzahl);
        EXPECT_EQ(m_fenster.viewHints, (Hints{22, 35, 22, 35, 21}));
        EXPECT_TRUE(messages().records().empty());

        EXPECT_EQ(gespeichert(z.projekt, idTempDiffVerdampf2), z.verdampfK);
        EXPECT_EQ(gespeichert(z.projekt, idZKWTV2), z.zkwtK);
        EXPECT_EQ(gespeichert(z.projekt, idLeistungSP2), z.solePumpeW);
        EXPECT_EQ(gespeichert(z.projekt, idLeistungHUP2), z.umwaelzPumpeW);
        EXPECT_EQ(gespeichert(z.projekt, idLeistHUPk), z.umwaelzPumpeW);
        EXPECT_EQ(gespeichert(z.projekt, idLaufHUPk), 4000.0);
        EXPECT_EQ(gespeichert(z.projekt, idAnzahlWP), static_cast<double>(z.anzahl));
        FakeFenster fenster;
        COrbentaDoc frisch(fenster, m_umgebung);
        ASSERT_TRUE(frisch.OnOpenDocument(z.projekt));
        EXPECT_EQ(frisch.GetWPumpe().GetName().m_str, z.wp);
    }
}

// A heat pump that holds the storage below the hot-water target only with
// reheating is taken, with the information 3441.
TEST_F(Wechsel, HeatPumpBelowTheHotWaterTargetIsTakenWithAHint)
{
    // "Pompa M": 55 - 5 = 50 °C at the probe's 0 °C reaches the target of 48 °C.
    oeffneProjekt(u"P WW");
    ASSERT_TRUE(CDokumentDimensionierung(*m_doc).WechsleWPumpe(S(u"Pompa M"), 1));
    EXPECT_TRUE(messages().records().empty());

    // 58 °C at -5 °C and 60 °C at 0 °C: 60 - 5 = 55 °C; a target of 56 °C is
    // above it.
    m_doc->GetHaus().get(idWWSollTemp) = CKVXVariant(56u);
    messages().answer(1);
    ASSERT_TRUE(CDokumentDimensionierung(*m_doc).WechsleWPumpe(S(u"Pompa A"), 1));
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3441u);
    EXPECT_EQ(messages().records()[0].style & 0xF0u, 0x40u) << "information";
    EXPECT_EQ(m_doc->GetWPumpe().GetName().m_str, u"Pompa A");
}

// Refused changes leave the project and the views as they were.
TEST_F(Wechsel, RefusedHeatPumpChangesChangeNothing)
{
    struct Zeile
    {
        const char* name;
        const char16_t* projekt;
        const char16_t* wp;
        unsigned int anzahl;
        unsigned int meldung; // 0: none
        const char16_t* bisher;
    };
    const Zeile zeilen[] = {
        {"empty name", u"P LuftDim", u"", 1, 0, u"Pompa LL"},
        {"no unit", u"P LuftDim", u"Pompa K", 0, 0, u"Pompa LL"},
        // -15 °C lies above the design point at -16 °C.
        {"air pump above the design point", u"P LuftDim", u"Pompa K", 1, 6507, u"Pompa LL"},
        // Monovalent: the house's norm temperature, -20 °C, is below -15 °C.
        {"air pump above the norm temperature", u"P LuftNAT", u"Pompa K", 1, 6507, u"Pompa LL"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        oeffneProjekt(z.projekt);
        m_doc->GetHaus().get(idNAT) = CKVXVariant(-20.0f);
        messages().answer(1);
        EXPECT_FALSE(CDokumentDimensionierung(*m_doc).WechsleWPumpe(S(z.wp), z.anzahl));
        if (z.meldung == 0) {
            EXPECT_TRUE(messages().records().empty());
        } else {
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(messages().records()[0].textId, z.meldung);
        }
        EXPECT_FALSE(m_doc->IstDimensionierungAktiv());
        EXPECT_EQ(m_doc->GetWPumpe().GetName().m_str, z.bisher);
        EXPECT_TRUE(m_fenster.viewHints.empty());
        FakeFenster fenster;
        COrbentaDoc frisch(fenster, m_umgebung);
        ASSERT_TRUE(frisch.OnOpenDocument(z.projekt));
        EXPECT_EQ(frisch.GetWPumpe().GetName().m_str, z.bisher);
    }
}

// A heat pump that does not suit the project's sources is refused with one
// message that says why, and the project keeps its heat pump.
TEST_F(Wechsel, AHeatPumpThatDoesNotSuitTheSourcesIsRefusedAndSaysWhy)
{
    const testing_support::ShippedTexts texte;
    struct Zeile
    {
        const char* name;
        const char16_t* projekt;
        const char16_t* wp;
        const char16_t* bisher;
        std::u16string_view typ;
        std::u16string_view quelle;
        std::u16string_view passend;
    };
    const Zeile zeilen[] = {
        {"brine pump on outdoor air", u"P LuftDim", u"Pompa M", u"Pompa LL", u"solanka/woda",
         u"powietrze zewnętrzne", u"powietrze/woda"},
        {"water pump on outdoor air", u"P LuftDim", u"Pompa WW", u"Pompa LL", u"woda/woda",
         u"powietrze zewnętrzne", u"powietrze/woda"},
        {"air pump on probes", u"P DoppelU", u"Pompa K", u"Pompa A", u"powietrze/woda", u"sonda gruntowa",
         u"solanka/woda lub bezpośrednie odparowanie"},
        {"water pump on probes", u"P Sole", u"Pompa WW", u"Pompa M", u"woda/woda", u"sonda gruntowa",
         u"solanka/woda lub bezpośrednie odparowanie"},
        {"brine pump on ground water", u"P Wasser", u"Pompa A", u"Pompa WW", u"solanka/woda",
         u"woda gruntowa", u"woda/woda"},
        {"air pump on ground water", u"P Wasser", u"Pompa LL", u"Pompa WW", u"powietrze/woda",
         u"woda gruntowa", u"woda/woda"},
        // The probe field takes it; the second source does not.
        {"direct evaporation on a second source of kind 4", u"P Zwei", u"Pompa DX", u"Pompa A",
         u"bezpośrednie odparowanie", u"grunt", u"solanka/woda"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        oeffneProjekt(z.projekt);
        messages().answer(1);
        EXPECT_FALSE(CDokumentDimensionierung(*m_doc).WechsleWPumpe(S(z.wp), 1));
        ASSERT_EQ(messages().records().size(), 1u);
        const auto& meldung = messages().records()[0];
        EXPECT_EQ(meldung.text, testing_support::nichtPassend(z.wp, z.typ, z.quelle, z.passend));
        EXPECT_EQ(meldung.caption, u"Muldrex");
        EXPECT_EQ(meldung.style & platform::msg::IconMask, platform::msg::IconInformation);
        EXPECT_FALSE(m_doc->IstDimensionierungAktiv());
        EXPECT_EQ(m_doc->GetWPumpe().GetName().m_str, z.bisher);
        EXPECT_TRUE(m_fenster.viewHints.empty());
        FakeFenster fenster;
        COrbentaDoc frisch(fenster, m_umgebung);
        ASSERT_TRUE(frisch.OnOpenDocument(z.projekt));
        EXPECT_EQ(frisch.GetWPumpe().GetName().m_str, z.bisher);
    }
}

// The selection page's result, taken over inside the dimensioning and stored
// when the wizard finishes: the heat pump as in a change, the water pump's
// factor by the source kind, the switch-over temperature, the minimum return
// temperature and the probe field.
TEST_F(Wechsel, DimensioningResultIsStoredWithTheProject)
{
    struct Zeile
    {
        const char* name;
        const char16_t* projekt;
        const char16_t* wp;
        int art;
        int betrWeise;
        double pumpenFaktor;
    };
    const Zeile zeilen[] = {
        {"probe field", u"Voll", u"Pompa P", 0, 0, 1.075},
        // Well water needs the larger pump factor.
        {"ground water", u"P Wasser", u"Pompa WW", 3, 3, 1.14},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        oeffneProjekt(z.projekt);
        Hints hints;
        m_fenster.wizardLauf = [&] {
            m_fenster.viewHints.clear();
            CDokumentDimensionierung(*m_doc).BroadcastDimDaten(8.0f, S(z.wp), 2, z.art, 90, 3, 32.0f, 0.0f,
                                                               0.0f, z.betrWeise, -7, -4, -1, 0, true);
            hints = m_fenster.viewHints;
            CDokumentDimensionierung(*m_doc).DimensionierungAbschliessen();
            return true;
        };
        messages().answer(1);
        m_doc->OnProjektDimensionieren();
        EXPECT_EQ(hints, (Hints{22, 35, 22, 35, 21}));

        EXPECT_NEAR(gespeichert(z.projekt, idVPF), z.pumpenFaktor, 1e-6);
        EXPECT_EQ(gespeichert(z.projekt, idTVT), -4.0);
        EXPECT_EQ(gespeichert(z.projekt, idAnzahlWP), 2.0);
        FakeFenster fenster;
        COrbentaDoc frisch(fenster, m_umgebung);
        ASSERT_TRUE(frisch.OnOpenDocument(z.projekt));
        EXPECT_EQ(frisch.GetWPumpe().GetName().m_str, z.wp);
        // The house's surfaces are no floor heating: the standard 24 °C.
        EXPECT_EQ(AlsZahl(frisch.GetHaus().get(idMRU)), 24.0);
        CWQuelle2& quelle = *frisch.GetWQuelle(true);
        EXPECT_EQ(AlsZahl(quelle.get(idQuellMediumIdx)), z.art);
        EXPECT_EQ(AlsZahl(quelle.get(idBetrWeiseIdx)), z.betrWeise);
        EXPECT_EQ(AlsZahl(quelle.get(idDimPunktTemp)), -7.0);
        if (z.art == 0) {
            // Three probes of 90 m, 25 m² each.
            EXPECT_EQ(AlsZahl(quelle.get(idWQuelleLaenge)), 90.0);
            EXPECT_EQ(AlsZahl(quelle.get(idSoleKreise)), 3.0);
            EXPECT_EQ(AlsZahl(quelle.get(idWQuelleFlaeche)), 75.0);
        }
    }
}

// A source kind the program does not know is refused after the heat pump
// was taken, and the wizard's cancel brings the project back.
TEST_F(Wechsel, DimensioningResultOfAnUnknownSourceKindIsRefused)
{
    oeffneProjekt(u"Voll");
    m_fenster.wizardLauf = [&] {
        messages().answer(1);
        EXPECT_THROW(CDokumentDimensionierung(*m_doc).BroadcastDimDaten(
                         8.0f, S(u"Pompa P"), 1, 7, 90, 3, 32.0f, 0.0f, 0.0f, 0, -7, -4, -1, 0, true),
                     platform::UserException);
        EXPECT_EQ(messages().records().back().textId, 3162u);
        CDokumentDimensionierung(*m_doc).DimensionierungAbbrechen();
        return false;
    };
    m_doc->OnProjektDimensionieren();
    EXPECT_NE(gespeichert(u"Voll", idTVT), -4.0);
}

} // namespace

} // namespace OrbentaDocWechsel_test
