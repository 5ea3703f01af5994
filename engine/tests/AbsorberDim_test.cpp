// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/AbsorberDim.h"

#include "engine/tests/dim_testing.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace AbsorberDim_test {

namespace {

using namespace dim_testing;

TEST(AbsorberDim, TotalProbeDepthWithAllowance)
{
    struct Fall
    {
        const char* name;
        float laenge;
        unsigned int soll;
    };
    const Fall faelle[] = {
        {"80 m: allowance 1 m", 80.0f, 81},
        {"250 m: allowance 1.25 m", 250.0f, 251},
        {"197 m", 197.0f, 198},
        {"299 m: 300.495", 299.0f, 300},
        {"20000 m: allowance 100 m", 20000.0f, 20100},
        {"no length", 0.0f, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(SondenGesamtTiefe(f.laenge), f.soll);
    }
    messages().reset();
    erwarteFehler({{3105, u"CDimPage::DimensioniereAbsorber"}}, [] { SondenGesamtTiefe(-1.0f); });
    erwarteFehler({{3105, u"CDimPage::DimensioniereAbsorber"}},
                  [] { SondenGesamtTiefe(std::numeric_limits<float>::quiet_NaN()); });
}

TEST(AbsorberDim, SplittingIntoProbes)
{
    const testing_support::ShippedTexts texte;
    struct Fall
    {
        const char* name;
        unsigned int gesamt;
        unsigned int grenze;
        unsigned int anzahl;
        unsigned int tiefe;
        bool warnung;
    };
    const Fall faelle[] = {
        // n = 1: 81 / 1 + 1 = 82 < 100
        {"one probe", 81, 100, 1, 82, false},
        // 252, 126, then 251 / 3 + 1 = 84.67: 84
        {"three probes", 251, 100, 3, 84, false},
        // n = 2 gives exactly 100, which is not below the limit
        {"a depth equal to the limit is not taken", 198, 100, 3, 67, false},
        // 3 probes would give 101
        {"four probes", 300, 100, 4, 76, false},
        // 20100 / 100 + 1 = 202: no n gives a depth below 100
        {"beyond 100 probes", 20100, 100, 100, 202, true},
        // 21 to 29 are never tried: 2100 / 20 + 1 = 106, 2100 / 30 + 1 = 71
        {"from 20 straight to 30", 2100, 100, 30, 71, false},
        {"a smaller limit", 81, 50, 2, 41, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        if (f.warnung)
            messages().answer(msg::AnswerOk);
        const CSondenVerteilung v = VerteileSonden(f.gesamt, f.grenze);
        EXPECT_EQ(v.anzahl, f.anzahl);
        EXPECT_EQ(v.tiefeM, f.tiefe);
        ASSERT_EQ(messages().records().size(), f.warnung ? 1u : 0u);
        if (f.warnung) {
            EXPECT_EQ(messages().records()[0].text,
                      u"Uwaga: głębokość odwiertu pod sondę jest większa niż 100 m!");
        }
    }
}

TEST(AbsorberDim, DepthForAChosenNumberOfProbes)
{
    messages().reset();
    // 299 / 3 + 1 = 100.67: 100, from the length without allowance; not above 100
    EXPECT_EQ(SondenTiefeVonHand(299.0f, 3, 100), 100u);
    EXPECT_TRUE(messages().records().empty());
    // 299 / 2 + 1 = 150.5: 150, warned
    messages().answer(msg::AnswerOk);
    EXPECT_EQ(SondenTiefeVonHand(299.0f, 2, 100), 150u);
    EXPECT_EQ(messages().records().size(), 1u);
    // a number of probes of 0 (an empty or wrong entry) leaves nothing to divide by
    erwarteFehler({{3105, u"CDimPage::OnSondenAnzahlChanged"}}, [] { SondenTiefeVonHand(299.0f, 0, 100); });
    erwarteFehler({{3105, u"CDimPage::OnSondenAnzahlChanged"}}, [] { SondenTiefeVonHand(299.0f, -2, 100); });
}

TEST(AbsorberDim, SoilLayersBelowTheProbes)
{
    struct Fall
    {
        const char* name;
        int absorber, qig;
        unsigned int tiefe, schicht;
        bool warnung;
    };
    const Fall faelle[] = {
        {"probes below the deepest layer", 0, 1, 120, 100, true},
        {"probes down to the deepest layer", 0, 1, 100, 100, false},
        {"extraction given, not layers", 0, 2, 120, 100, false},
        {"a collector", 1, 1, 120, 100, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        if (f.warnung)
            messages().answer(msg::AnswerOk);
        PruefeSchichtTiefe(f.absorber, f.qig, f.tiefe, f.schicht);
        EXPECT_EQ(meldungenSeit(0).size(), f.warnung ? 1u : 0u);
        if (f.warnung && !messages().records().empty()) {
            EXPECT_EQ(messages().records()[0].textId, 3427u);
        }
    }
}

const std::u16string kBib = u"[BiboInfo]\n"
                            u"Version=1.00\n"
                            u"[Laender]\n"
                            u"1#Niemcy#D\n"
                            u"13#Polska#PL\n"
                            u"[Glikol etylenowy_(bib)]\n"
                            u"FSMKonz=30\n"
                            u"[PE_(bib)]\n"
                            u"WärmeleitAbs=0.4\n";

std::u16string pumpe(std::u16string_view name, std::u16string_view werte)
{
    return wpAbschnitt(name, werte,
                       {u"4.000/3.000/-5/8.000/7.200/2.000/2.400/6.000/4.800/55/60/0/",
                        u"4.500/3.200/5/10.000/9.000/2.200/2.800/7.800/6.200/55/60/0/"});
}

// The first heat source gives its extraction rates: 60 W/m for probes and
// 28 W/m² for collectors.
std::u16string datenbank()
{
    std::u16string s = u"[Quelle 1]\n"
                       u"QuellMediumIdx=2\n"
                       u"QIG=2\n"
                       u"QES=60\n"
                       u"QEF=28\n"
                       u"WQuelleLänge=50\n"
                       u"SoleKreise=4\n";
    // The further ground kind 6, as a project may hold it: its monthly source
    // temperatures come from nowhere, so the evaluation refuses it.
    s += u"[Quelle 6]\n"
         u"QuellMediumIdx=6\n"
         u"QIG=2\n"
         u"QES=60\n"
         u"QEF=28\n";
    s += pumpe(u"Sole 10", u"MedienTyp=0\nVolStromSole=1.5\n");
    s += pumpe(u"Luft 10", u"MedienTyp=1\nVolStromSole=2.5\n");
    s += pumpe(u"Wasser 10", u"MedienTyp=2\nVolStromSole=1.8\n");
    s += pumpe(u"Direkt 10", u"MedienTyp=3\nVolStromSole=1.0\n");
    return s;
}

class AbsorberDimTest : public DatenTest
{
protected:
    void SetUp() override
    {
        oeffne(datenbank(), kBib);
        installiere(m_anwendung);
        dok.projekt.dimensionierung = true;
        messages().reset();
        quelle = std::make_unique<CWQuelle2>();
        CKVXdatenProvider::get().fill(*quelle, S(u"Quelle 1"));
        // The source's extraction power and yearly energy for both passes.
        dok.kaelteKW = 8.0f;
        dok.entzugKWhJahr = 14000.0f;
        dok.dimWerte = [](int) { return FakeDimDokument::DimWerte{-3.0f, 40.0f, 10.0f}; };
        e.wpName = S(u"Sole 10");
        e.anzahl = 2;
        e.wpTyp = 0;
        e.betriebsweise = 5;
        e.dimPunktTempC = -4;
        e.normAussenTempC = -18.0f;
        e.quellTempC = 2;
        e.auslegungsVorlaufC = 35.0f;
        e.auslegungsRuecklaufC = 28.0f;
        e.ort = S(u"Testort (PL)");
    }

    const testing_support::ShippedTexts texte;
    WaermequellenAnwendung m_anwendung;
    std::unique_ptr<CWQuelle2> quelle;
    FakeDimDokument dok;
    CAbsorberEingaben e;
};

TEST_F(AbsorberDimTest, BothVariantsOfABrineHeatPump)
{
    CAbsorberErgebnis r;
    DimensioniereAbsorber(dok, *quelle, e, r);
    EXPECT_TRUE(r.dimensioniert);
    EXPECT_EQ(r.wpName.m_str, u"Sole 10");
    EXPECT_EQ(r.wpTypText.m_str, u"Solanka/woda");
    EXPECT_FLOAT_EQ(r.volStromM3h, 3.0f); // 1.5 m³/h x 2 units
    // probes: max(8000 W / 60 W/m, 14000 kWh / 100 kWh/(m a)) = 140 m, plus 1 m
    EXPECT_NEAR(r.sondenLaengeM, 140.0f, 1e-3f);
    EXPECT_EQ(r.bohrtiefeM, 141u);
    EXPECT_EQ(r.sondenAnzahl.m_str, u"1");
    // collector: max(8000 / 28, 14000 / 54) = 285.714 m², pipe 285.714 /
    // 0.5156904 = 554.04 m (32 mm PE), each plus 1 and truncated
    EXPECT_EQ(r.flaecheM2, 286u);
    EXPECT_EQ(r.kollektorLaengeM, 555u);
    EXPECT_EQ(r.kollRohr.m_str, u"32");
    EXPECT_EQ(r.sondenRohr.m_str, u"32");
    // the user's source temperature stands for brine heat pumps
    EXPECT_EQ(r.quellTempC, 2);

    // Design values at the design point of the partly parallel mode, for
    // the two units; the probe pass saw the source as probes, the
    // collector pass as a collector; the flow is limited to the house's 35 °C.
    ASSERT_EQ(dok.fragen.size(), 1u);
    EXPECT_EQ(dok.fragen[0].quellenArt, 0);
    EXPECT_EQ(dok.fragen[0].dimTempC, -4);
    EXPECT_TRUE(dok.fragen[0].parallel);
    EXPECT_EQ(dok.fragen[0].anzahl, 2u);
    ASSERT_EQ(dok.kaelteFragen.size(), 2u);
    EXPECT_EQ(dok.kaelteFragen[0].quellenArt, 0);
    EXPECT_EQ(dok.kaelteFragen[1].quellenArt, 1);
    for (const auto& k : dok.kaelteFragen) {
        EXPECT_EQ(k.anzahl, 2u);
        EXPECT_EQ(k.kreisVorlaufC, 35.0f);
        EXPECT_EQ(k.vorlaufTempC, 35.0f);
        EXPECT_EQ(k.kreisRuecklaufC, 28.0f);
        EXPECT_EQ(k.quellTempC, 2.0f);
        EXPECT_EQ(k.leistungKW, 10.0f);
        EXPECT_EQ(k.ort, u"Testort (PL)");
    }
    // what the passes leave on the source, in memory
    EXPECT_EQ(quelle->get(idQuellMediumIdx).GetIntVal(), 1);
    EXPECT_EQ(quelle->get(idBetrWeiseIdx).GetIntVal(), 5);
    EXPECT_EQ(quelle->get(idDimPunktTemp).GetIntVal(), -4);
    EXPECT_EQ(quelle->get(idWQuelleLaenge).GetUIntVal(), 100u) << "the depth limit from the probe pass";
}

// The sizing sets only the probe and the collector kinds, which the yearly
// evaluation takes; a source of kind 6 is sized as probes and as a collector
// like any other and is left as a collector, never as kind 6.
TEST_F(AbsorberDimTest, ASourceOfKindSixIsSizedAsProbesAndCollector)
{
    CWQuelle2 sechs;
    CKVXdatenProvider::get().fill(sechs, S(u"Quelle 6"));
    ASSERT_EQ(sechs.get(idQuellMediumIdx).GetIntVal(), 6);
    CAbsorberErgebnis r;
    DimensioniereAbsorber(dok, sechs, e, r);
    EXPECT_TRUE(r.dimensioniert);
    ASSERT_EQ(dok.kaelteFragen.size(), 2u);
    EXPECT_EQ(dok.kaelteFragen[0].quellenArt, 0);
    EXPECT_EQ(dok.kaelteFragen[1].quellenArt, 1);
    EXPECT_EQ(sechs.get(idQuellMediumIdx).GetIntVal(), 1);
    EXPECT_EQ(r.bohrtiefeM, 141u);
    EXPECT_EQ(r.flaecheM2, 286u);
}

TEST_F(AbsorberDimTest, HeatPumpsWithoutAbsorberAndOtherPipes)
{
    struct Fall
    {
        const char* name;
        const char16_t* wp;
        int wpTyp;
        const char16_t* typText;
        float volStrom;
        int quellTemp; // as the selection shows it afterwards
        bool mitAbsorber;
        const char16_t* kollRohr;
        const char16_t* sondenRohr;
        const char16_t* kollRohrSoll;
        const char16_t* sondenRohrSoll;
    };
    const Fall faelle[] = {
        {"air: type and brine flow only", u"Luft 10", 1, u"Powietrze/woda", 5.0f, 2, false, u"", u"", u"",
         u""},
        {"water: type and brine flow only", u"Wasser 10", 2, u"Woda/woda", 3.6f, 2, false, u"", u"", u"",
         u""},
        {"direct evaporation: 15 mm pipes", u"Direkt 10", 3, u"Bezpośrednie odparowanie", 2.0f, 2, true, u"",
         u"", u"15", u"15"},
        {"pipes chosen by the user stay", u"Sole 10", 0, u"Solanka/woda", 3.0f, 2, true, u"40", u"25", u"40",
         u"25"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dok.kaelteFragen.clear();
        CAbsorberEingaben ein = e;
        ein.wpName = S(f.wp);
        ein.wpTyp = f.wpTyp;
        ein.kollRohr = S(f.kollRohr);
        ein.sondenRohr = S(f.sondenRohr);
        CAbsorberErgebnis r;
        DimensioniereAbsorber(dok, *quelle, ein, r);
        EXPECT_TRUE(r.dimensioniert);
        EXPECT_EQ(r.wpTypText.m_str, f.typText);
        EXPECT_FLOAT_EQ(r.volStromM3h, f.volStrom);
        EXPECT_EQ(dok.kaelteFragen.size(), f.mitAbsorber ? 2u : 0u);
        EXPECT_EQ(r.kollRohr.m_str, f.kollRohrSoll);
        EXPECT_EQ(r.sondenRohr.m_str, f.sondenRohrSoll);
        if (!f.mitAbsorber) {
            EXPECT_EQ(r.bohrtiefeM, 0u);
            EXPECT_EQ(r.flaecheM2, 0u);
        }
    }
}

TEST_F(AbsorberDimTest, AFailureShowsSelectionNotPossibleAndZeros)
{
    struct Fall
    {
        const char* name;
        unsigned int anzahl;
        bool dimensionierung;
        Meldungen meldungen;
    };
    const Fall faelle[] = {
        {"no units", 0, true, {{3105, u"CWPumpe2::SetAnzahl"}}},
        {"not in the dimensioning", 2, false, {{3219, u"CWQuelle2::SetActiveDimData"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dok.projekt.dimensionierung = f.dimensionierung;
        CAbsorberEingaben ein = e;
        ein.anzahl = f.anzahl;
        // the result of an earlier sizing
        CAbsorberErgebnis r;
        r.flaecheM2 = 77;
        r.sondenLaengeM = 55.0f;
        r.bohrtiefeM = 56;
        r.kollektorLaengeM = 150;
        r.volStromM3h = 1.0f;
        messages().answer(msg::AnswerOk, static_cast<int>(f.meldungen.size()));
        const std::size_t vorher = messages().records().size();
        DimensioniereAbsorber(dok, *quelle, ein, r);
        EXPECT_EQ(meldungenSeit(vorher), f.meldungen);
        EXPECT_FALSE(r.dimensioniert);
        EXPECT_EQ(r.wpName.m_str, u"Dobór nie jest możliwy!");
        EXPECT_TRUE(r.wpTypText.m_str.empty());
        EXPECT_EQ(r.bohrtiefeM, 0u);
        EXPECT_EQ(r.kollektorLaengeM, 0u);
        EXPECT_EQ(r.volStromM3h, 0.0f);
        // area and probe length keep what they had
        EXPECT_EQ(r.flaecheM2, 77u);
        EXPECT_EQ(r.sondenLaengeM, 55.0f);
    }
}

TEST_F(AbsorberDimTest, CollectorLengthFromTheArea)
{
    // 259 m² / 0.5156904 = 502.24 m for a 32 mm PE pipe; plus 1: 503
    EXPECT_EQ(BerechneKollektorLaenge(259, 32.0f, false, S(u"PL")), 503u);
}

} // namespace

} // namespace AbsorberDim_test
