// SPDX-License-Identifier: GPL-3.0-or-later
// The hybrid correction of the yearly values, the solar share of heating,
// the hot-water store's solar factor and the solar feed-in command.
#include "document/DokumentKaelte.h"
#include "document/DokumentSolar.h"
#include "document/HybridKorrektur.h"
#include "document/OrbentaDoc.h"
#include "document/testing/auswert_dokument_testing.h"
#include "document/testing/dokument_testing.h"
#include "engine/testing/AuswertDaten.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrbentaDocHybridSolar_test {

namespace {

using namespace auswert_testing;
using dokument_testing::FakeFenster;
using dokument_testing::FakeUmgebung;
using testing_support::messages;

struct Meldung
{
    unsigned int textId;
    std::u16string kontext;
};

// A call that must end in the user exception after exactly these messages.
void erwarteFehler(const std::vector<Meldung>& erwartet, const std::function<void()>& aufruf)
{
    messages().reset();
    messages().answer(1, static_cast<int>(erwartet.size()));
    EXPECT_THROW(aufruf(), platform::UserException);
    const auto& records = messages().records();
    ASSERT_EQ(records.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(records[i].textId, erwartet[i].textId) << "message " << i;
        EXPECT_EQ(records[i].location, erwartet[i].kontext) << "message " << i;
    }
    messages().reset();
}

// A year of a hybrid unit before its correction: source energy, running
// hours, electricity and heat of heating and hot water (positions from 1).
CAuswertDaten jahr()
{
    CAuswertDaten d;
    d.SetWert(1, 7500.0f);  // source energy, heating
    d.SetWert(2, 1500.0f);  // source energy, hot water
    d.SetWert(3, 2000.0f);  // running hours, heating
    d.SetWert(4, 400.0f);   // running hours, hot water
    d.SetWert(5, 2500.0f);  // electricity, heating
    d.SetWert(6, 500.0f);   // electricity, hot water
    d.SetWert(7, 10000.0f); // heat, heating
    d.SetWert(8, 2000.0f);  // heat, hot water
    d.SetWert(9, 123.0f);   // second generator: not touched
    return d;
}

// g = share x f + jaz with a share of 0.5 and a working figure of 3; the
// electricity is the heat over g, the source the heat less it, the running
// hours scale by 3 / g.
TEST(HybridKorrektur, TheMediumTypesFactorsWorkedByHand)
{
    struct Fall
    {
        const char* name;
        unsigned int medienTyp;
        double f;
    };
    const Fall faelle[] = {
        {"brine", 0, 0.8},   {"air", 1, 0.75},    {"water", 2, 1.3}, {"direct evaporation", 3, 0.8},
        {"kind 4", 4, 0.75}, {"kind 5", 5, 0.75},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CAuswertDaten d = jahr();
        korrigiereHybrid2ZS(2, fall.medienTyp, 0.5f, 3.0f, d);
        const double g = 0.5 * fall.f + 3.0;
        EXPECT_NEAR(d.Wert(5), 10000.0 / g, 1e-2);
        EXPECT_NEAR(d.Wert(6), 2000.0 / g, 1e-2);
        EXPECT_NEAR(d.Wert(1), 10000.0 - 10000.0 / g, 1e-2);
        EXPECT_NEAR(d.Wert(2), 2000.0 - 2000.0 / g, 1e-2);
        EXPECT_NEAR(d.Wert(3), 2000.0 * 3.0 / g, 1e-2);
        EXPECT_NEAR(d.Wert(4), 400.0 * 3.0 / g, 1e-2);
        EXPECT_EQ(d.Wert(7), 10000.0f);
        EXPECT_EQ(d.Wert(9), 123.0f);
    }
}

// Refused corrections leave the record as it was. Without floor heating and
// with a working figure of 0 the heat would be divided by 0 (infinite
// electricity): that is refused with 3105.
TEST(HybridKorrektur, RefusedCorrectionsLeaveTheRecordAsItWas)
{
    testing_support::FakeAnwendung anwendung;
    CSetzeAnwendung installiert(&anwendung);
    InitGlobaleTexte();
    struct Fall
    {
        const char* name;
        int modus;
        unsigned int medienTyp;
        float anteil;
        float jaz;
        unsigned int textId;
    };
    const Fall faelle[] = {
        {"another hybrid mode", 1, 0, 0.5f, 3.0f, 3122},
        {"medium type 6", 2, 6, 0.5f, 3.0f, 3162},
        {"no floor heating and a working figure of 0", 2, 0, 0.0f, 0.0f, 3105},
        {"a working figure that is not a number", 2, 0, 0.5f, std::nanf(""), 3105},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CAuswertDaten d = jahr();
        erwarteFehler({{fall.textId, u"korrigiereHybrid2ZS"}},
                      [&] { korrigiereHybrid2ZS(fall.modus, fall.medienTyp, fall.anteil, fall.jaz, d); });
        const CAuswertDaten vorher = jahr();
        for (int v = 1; v <= CAuswertDaten::kAnzahl; ++v)
            EXPECT_EQ(d.Wert(v), vorher.Wert(v)) << "position " << v;
    }
}

// WwSpeicherFaktorSolar: 300 l store, 200 l a day, 6 m² of collector:
// e = 1.5 is not above 1.5, so f = 1.1 and g = 300 / 6 / 50 / 1.1 = 0.909.
TEST(WwSpeicherFaktorSolar, TheMonthsOfTheStoreWorkedByHand)
{
    const double g = 300.0 / 6.0 / 50.0 / 1.1;
    const double erwartet[12] = {g / 2, g, 1, 1, 1, 1, 1, 1, 1, 1, g, g / 2};
    for (unsigned int m = 0; m < 12; ++m) {
        EXPECT_NEAR(CDokumentSolar::WwSpeicherFaktorSolar(300, 200, 6.0f, m, true), erwartet[m], 1e-5)
            << "month " << m;
        EXPECT_EQ(CDokumentSolar::WwSpeicherFaktorSolar(300, 200, 6.0f, m, false), 1.0f)
            << "without hot water by the heat pump, month " << m;
    }
    // The store's days of hot water choose f; month 1 gives g itself.
    struct Fall
    {
        const char* name;
        unsigned int speicherL;
        double f;
    };
    const Fall faelle[] = {
        {"5.5 days", 1100, 0.5}, {"5 days", 1000, 0.6}, {"4 days", 800, 0.7},
        {"3 days", 600, 0.9},    {"2 days", 400, 1.0},  {"1 day", 200, 1.1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const double erwartetG = fall.speicherL / 60.0 / 50.0 / fall.f;
        EXPECT_NEAR(CDokumentSolar::WwSpeicherFaktorSolar(fall.speicherL, 200, 60.0f, 1, true),
                    std::min(erwartetG, 1.0), 1e-5);
    }
    EXPECT_EQ(CDokumentSolar::WwSpeicherFaktorSolar(300, 0, 6.0f, 0, true), 1.0f) << "no daily draw";
}

TEST(WwSpeicherFaktorSolar, NoCollectorAreaOrAMonthOutsideTheYearIsRefused)
{
    testing_support::FakeAnwendung anwendung;
    CSetzeAnwendung installiert(&anwendung);
    InitGlobaleTexte();
    erwarteFehler({{3105, u"COrbentaDoc::WwSpeicherFaktorSolar"}},
                  [] { CDokumentSolar::WwSpeicherFaktorSolar(300, 200, 0.1f, 0, true); });
    erwarteFehler({{3105, u"COrbentaDoc::WwSpeicherFaktorSolar"}},
                  [] { CDokumentSolar::WwSpeicherFaktorSolar(300, 200, 0.0f, 0, false); });
    erwarteFehler({{3162, u"COrbentaDoc::WwSpeicherFaktorSolar"}},
                  [] { CDokumentSolar::WwSpeicherFaktorSolar(300, 200, 6.0f, 12, true); });
}

const std::u16string kPumpen = u"LeistungSP2=100\nLeistungHUP2=50\nLaufzeitHUP=5000\nZusPumpen=10\n";

std::u16string soleB()
{
    return wpAbschnitt(u"WP Sole B", u"MedienTyp=0\n",
                       {u"4.000/2.500/-5/9.600/8.000/2.400/3.200/7.200/4.800/55/58/0/",
                        u"5.000/3.000/0/12.000/10.560/2.400/3.520/9.600/7.040/55/60/0/",
                        u"6.250/4.000/5/16.000/14.080/2.560/3.520/13.440/10.560/55/62/0/",
                        u"7.000/4.500/15/19.200/16.000/2.720/3.520/16.480/12.480/55/62/0/"});
}

// A probe field with hot water; the same as a hybrid unit (value 541 = 2)
// whose floor heating covers 60 %; and a house with a yearly solar gain.
std::u16string projekte()
{
    std::u16string solarHaus = haus(u"Haus Solar", u"Testort (PL)", u"1");
    solarHaus.replace(solarHaus.find(u"GewinnSolar=0"), 13, u"GewinnSolar=2000");
    // Its solar plant counts only while the solar plug-in is loaded.
    solarHaus += u"ProjMitSolar=1\n";
    return haus(u"Haus WW", u"Testort (PL)", u"1") + u"FussbodenHeiz=1\nDeckungFB=60\n" + solarHaus +
           kombi(u"Sonde A", false) +
           quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n") +
           projekt(u"Sole A", u"Haus WW", u"Sonde A", u"WP Sole B", u"Tarif Frei") + kPumpen +
           projekt(u"Hybrid A", u"Haus WW", u"Sonde A", u"WP Sole B", u"Tarif Frei") + kPumpen + u"HYA=2\n" +
           projekt(u"Solar A", u"Haus Solar", u"Sonde A", u"WP Sole B", u"Tarif Frei") + kPumpen +
           u"Solar=Anlage A\n" + soleB() + u"[SolarAnlagen]\nSolar1=Anlage A\n";
}

class DokumentHybridSolar : public dokument_testing::AuswertDokumentTest
{
protected:
    DokumentHybridSolar() : AuswertDokumentTest({u"WP Sole B"}, true) {}
    void SetUp() override
    {
        AuswertDokumentTest::SetUp();
        // The sunshine hours of the program's standard sunshine place.
        oeffneMit(projekte(),
                  kBibliothek +
                      u"[Sonnendaten]\nWarszawa "
                      u"(PL)_(bib)=40.0#60.0#110.0#160.0#200.0#220.0#230.0#210.0#150.0#100.0#50.0#30.0#\n");
    }
};

// The yearly values of the hybrid unit are those of the same project
// without the hybrid mode, corrected by hand: share 0.6, brine factor 0.8,
// working figure = heat over the heat pump's and the brine pump's
// electricity (no solar, no defrosting).
TEST_F(DokumentHybridSolar, TheYearOfAHybridUnitIsCorrectedAsWorkedByHand)
{
    auto plain = oeffneDokument(u"Sole A");
    COrbentaErgebnisse e;
    CAuswertDaten d;
    float strom[12] = {};
    plain->GetJahresErgebnisse(e, d, strom, 0, 0.0f);
    auto hybrid = oeffneDokument(u"Hybrid A");
    COrbentaErgebnisse eh;
    CAuswertDaten dh;
    float stromH[12] = {};
    hybrid->GetJahresErgebnisse(eh, dh, stromH, 0, 0.0f);
    EXPECT_TRUE(messages().records().empty());

    // The brine pump's electricity before the solar feed: running hours x 100 W.
    const double solePumpe = 0.1 * (d.Wert(3) + d.Wert(4));
    const double jaz = (d.Wert(7) + d.Wert(8)) / (d.Wert(5) + d.Wert(6) + solePumpe);
    const double g = 0.6 * 0.8 + jaz;
    ASSERT_GT(jaz, 1.0);
    EXPECT_NEAR(dh.Wert(5), d.Wert(7) / g, 1e-3 * d.Wert(5));
    EXPECT_NEAR(dh.Wert(6), d.Wert(8) / g, 1e-3 * d.Wert(6));
    EXPECT_NEAR(dh.Wert(1), d.Wert(7) - d.Wert(7) / g, 1e-3 * d.Wert(1));
    EXPECT_NEAR(dh.Wert(3), d.Wert(3) * jaz / g, 1e-3 * d.Wert(3));
    EXPECT_NEAR(dh.Wert(4), d.Wert(4) * jaz / g, 1e-3 * d.Wert(4));
    EXPECT_EQ(dh.Wert(7), d.Wert(7)) << "the heat stays";
}

// The solar share of heating: S / (S + H) x 100 with S the house's yearly
// solar gain and H the heat demand of the year.
TEST_F(DokumentHybridSolar, TheSolarShareOfHeating)
{
    auto ohne = oeffneDokument(u"Sole A");
    EXPECT_EQ(CDokumentKaelte(*ohne).SolarenHeizanteil(), 0.0f) << "no solar gain";

    auto solar = oeffneDokument(u"Solar A");
    double h = 0.0;
    for (std::uint16_t m = 0; m < 12; ++m) {
        float q = 0.0f;
        solar->MomentanerHeizbedarf(m, q, false, 0.0f, nullptr);
        h += q * 720.0;
    }
    ASSERT_GT(h, 1000.0);
    EXPECT_NEAR(CDokumentKaelte(*solar).SolarenHeizanteil(), 2000.0 / (2000.0 + h) * 100.0, 1e-3);

    // A house that needs no heat and gains no sun has no share, not 0 / 0.
    ohne->GetHaus().set(idNormwaermeBedarf, CKVXVariant(0.0f), 0);
    const float anteil = CDokumentKaelte(*ohne).SolarenHeizanteil();
    EXPECT_EQ(anteil, 0.0f);
    EXPECT_TRUE(messages().records().empty());
}

// Without a solar project the feed-in computes nothing and fills no record,
// however short the destination lists.
TEST_F(DokumentHybridSolar, WithoutASolarProjectTheFeedInFillsNothing)
{
    auto doc = oeffneDokument(u"Sole A");
    CSolareGewinne heizung(0), ww(0), erde(0);
    const std::vector<unsigned int> kurz(3, 1);
    EXPECT_EQ(CDokumentSolar(*doc).DoSolarEinspeisung(kurz, kurz, kurz, &heizung, &ww, &erde), 0);
    for (std::uint16_t m = 0; m < 12; ++m) {
        EXPECT_FALSE(heizung.IstTempEingetragen(m));
        EXPECT_FALSE(ww.IstTempEingetragen(m));
        EXPECT_FALSE(erde.IstTempEingetragen(m));
    }
    EXPECT_TRUE(messages().records().empty());
}

// The solar plant feeding the ground above option 1303 (60 °C by default)
// is warned of once (text 5827 formatted with the limit), whichever and
// however many months exceed it.
TEST_F(DokumentHybridSolar, TheFeedTemperatureWarningComesOnceAboveTheLimit)
{
    testing_support::FakePlugins plugins;
    plugins.pv = false;
    CSetzePluginDienste installiert(&plugins);
    struct Fall
    {
        const char* name;
        std::vector<std::pair<int, float>> monate;
        bool warnung;
    };
    const Fall faelle[] = {
        {"all months at the limit", {{0, 60.0f}, {6, 60.0f}}, false},
        {"one month above", {{7, 60.5f}}, true},
        {"several months above", {{3, 70.0f}, {6, 61.0f}, {11, 90.0f}}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto doc = oeffneDokument(u"Solar A");
        plugins.erdEinspeiseTempsC.fill(20.0f);
        for (const auto& [monat, tempC] : fall.monate)
            plugins.erdEinspeiseTempsC[static_cast<std::size_t>(monat)] = tempC;
        messages().reset();
        messages().answer(1, fall.warnung ? 1 : 0);
        int quelleOK = -1;
        EXPECT_TRUE(doc->CheckProjektDaten(quelleOK, false, false));
        const auto& records = messages().records();
        ASSERT_EQ(records.size(), fall.warnung ? 1u : 0u);
        if (fall.warnung) {
            EXPECT_NE(records[0].text.find(u"przekracza wartość graniczną"), std::u16string::npos);
            EXPECT_NE(records[0].text.find(u"(60 °C)"), std::u16string::npos);
        }
        // Silent callers are not warned.
        messages().reset();
        EXPECT_TRUE(doc->CheckProjektDaten(quelleOK, false, true));
        EXPECT_TRUE(messages().records().empty());
    }
}

// The feed-in of a solar project: destination lists are checked before
// anything is computed; a month whose levels all send nothing fills no
// record; an unknown code names its level; a hot-water level carries the
// house's hot-water temperature plus the plant's exchanger loss (none here).
TEST_F(DokumentHybridSolar, TheFeedInChecksItsListsAndFillsTheLevelsRecords)
{
    testing_support::FakePlugins plugins;
    plugins.pv = false;
    plugins.kollektorErtrag = [](unsigned int, int monat) {
        return monat >= 3 && monat <= 8 ? 50.0f : 10.0f;
    };
    CSetzePluginDienste installiert(&plugins);
    auto doc = oeffneDokument(u"Solar A");
    CSolareGewinne heizung(0), ww(0), erde(0);
    const std::vector<unsigned int> keine(12, 0);
    const std::vector<unsigned int> elf(11, 1);

    erwarteFehler({{3105, u"COrbentaDoc::DoSolarEinspeisung(P2)"}},
                  [&] { CDokumentSolar(*doc).DoSolarEinspeisung(keine, elf, keine, &heizung, &ww, &erde); });

    EXPECT_EQ(CDokumentSolar(*doc).DoSolarEinspeisung(keine, keine, keine, &heizung, &ww, &erde), 0);
    for (std::uint16_t m = 0; m < 12; ++m) {
        EXPECT_FALSE(heizung.IstTempEingetragen(m));
        EXPECT_FALSE(ww.IstTempEingetragen(m));
        EXPECT_FALSE(erde.IstTempEingetragen(m));
    }
    EXPECT_TRUE(messages().records().empty());

    std::vector<unsigned int> falsch(12, 0);
    falsch[4] = 7;
    messages().answer(1, 2);
    EXPECT_EQ(CDokumentSolar(*doc).DoSolarEinspeisung(keine, keine, falsch, &heizung, &ww, &erde), 0);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].textId, 3162u);
    EXPECT_EQ(messages().records()[0].location, u"COrbentaDoc::DoSolarEinspeisung3");
    EXPECT_EQ(messages().records()[1].textId, 3122u);
    EXPECT_EQ(messages().records()[1].location, u"SolarEinspeisung");
    messages().reset();

    const std::vector<unsigned int> warmwasser(12, 1);
    EXPECT_EQ(CDokumentSolar(*doc).DoSolarEinspeisung(warmwasser, keine, keine, &heizung, &ww, &erde), 0);
    EXPECT_TRUE(messages().records().empty());
    const float wwSollC = static_cast<float>(AlsZahl(doc->GetHaus().get(idWWSollTemp)));
    for (std::uint16_t m = 0; m < 12; ++m) {
        ASSERT_TRUE(ww.IstTempEingetragen(m)) << "month " << m;
        EXPECT_EQ(ww.GetGewinnTemp(m), wwSollC) << "month " << m;
        EXPECT_GE(ww.GetGewinnWert(m), 0.0f) << "month " << m;
        EXPECT_FALSE(heizung.IstTempEingetragen(m));
    }

    // A heating level runs at the month's flow temperature raised to the
    // next full ten degrees (the plant's exchanger loss is 0 here): 43.2
    // gives 50, 40.0 gives 50 too.
    const std::vector<unsigned int> heizen(12, 2);
    EXPECT_EQ(CDokumentSolar(*doc).DoSolarEinspeisung(heizen, keine, keine, &heizung, &ww, &erde), 0);
    EXPECT_TRUE(messages().records().empty());
    int gefuellt = 0;
    for (std::uint16_t m = 0; m < 12; ++m) {
        if (!heizung.IstTempEingetragen(m))
            continue;
        ++gefuellt;
        float vorlaufC = 0.0f;
        doc->MomentaneVorlaufTemp(m, vorlaufC);
        EXPECT_EQ(heizung.GetGewinnTemp(m), (std::trunc(vorlaufC / 10.0f) + 1.0f) * 10.0f) << "month " << m;
    }
    EXPECT_GT(gefuellt, 0);
}

TEST_F(DokumentHybridSolar, ANoticeReachesThePages)
{
    auto doc = oeffneDokument(u"Sole A");
    doc->SendPageHinweis(17);
    EXPECT_EQ(m_fenster.pageNotizen, std::vector<int>{17});
}

} // namespace

} // namespace OrbentaDocHybridSolar_test
