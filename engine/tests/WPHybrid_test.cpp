// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WPHybrid.h"

#include "engine/tests/dim_testing.h"
#include "model/WPumpe2.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace WPHybrid_test {

namespace {

using namespace dim_testing;

// Rows with 10 kW and a COP of 4.0 at 35 °C, 9 kW and 3.0 at 55 °C, at -20,
// 0 and 10 °C source temperature; maximum flow 60 °C. The COP at a flow
// temperature V is 4 - 0.05 (V - 35).
std::u16string pumpe(std::u16string_view name, std::u16string_view werte)
{
    CKVXString a, b, c;
    a.Format(u"4.000/3.000/-20/10.000/9.000/2.500/3.000/7.500/6.000/55/60/0/");
    b.Format(u"4.000/3.000/0/10.000/9.000/2.500/3.000/7.500/6.000/55/60/0/");
    c.Format(u"4.000/3.000/10/10.000/9.000/2.500/3.000/7.500/6.000/55/60/0/");
    return wpAbschnitt(name, werte, {a.m_str, b.m_str, c.m_str});
}

class WPHybridTest : public DatenTest
{
protected:
    void SetUp() override
    {
        std::u16string s;
        s += pumpe(u"Sole Hybrid 10", u"MedienTyp=0\n");
        s += pumpe(u"Luft Hybrid 10", u"MedienTyp=1\nMinLuftTemp=-15\n");
        oeffne(s, u"");
        installiere(m_anwendung);
        messages().reset();
    }
    WaermepumpenAnwendung m_anwendung;
};

// The hand values below rest on this: the circuit correction leaves the COP
// of these rows as the rows give it.
TEST_F(WPHybridTest, CopOfTheFixture)
{
    CWPumpe2 wp;
    CKVXdatenProvider::get().fill(wp, S(u"Sole Hybrid 10"));
    EXPECT_NEAR(wp.GetLeistungszahl(0.0f, 45.0f, 35.0f, 30.0f, -1.0f, -1.0f), 3.5f, 1e-4f);
    EXPECT_NEAR(wp.GetLeistungszahl(5.0f, 35.0f, 35.0f, 30.0f, -1.0f, -1.0f), 4.0f, 1e-4f);
}

TEST_F(WPHybridTest, HybridTestMovesTheDesignPoint)
{
    FakeDimDokument dok;
    // V = 62 - t: the flow (60 °C) is reached from t = 2; the output there
    // (10 - 0.05 x 25 = 8.75 kW) covers 1 kW: the monovalent limit is 2.
    dok.dimWerte = [](int t) { return FakeDimDokument::DimWerte{0.0f, 62.0f - static_cast<float>(t), 1.0f}; };
    struct Fall
    {
        const char* name;
        int hybrid;
        const char16_t* wp;
        unsigned int anzahl;
        float leistungKW;
        bool soll;
        int dimPunkt;
        unsigned int meldung;
    };
    const Fall faelle[] = {
        {"covers alone from 2 degrees", 1, u"Sole Hybrid 10", 1, 1.0f, true, 2, 0},
        {"no hybrid kind", 0, u"Sole Hybrid 10", 1, 1.0f, false, -12, 0},
        {"never covers the output", 2, u"Sole Hybrid 10", 1, 50.0f, false, -12, 0},
        // the error shows its message and counts as not passing
        {"no units", 1, u"Sole Hybrid 10", 0, 1.0f, false, -12, 3105},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const float leistung = f.leistungKW;
        dok.dimWerte = [leistung](int t) {
            return FakeDimDokument::DimWerte{0.0f, 62.0f - static_cast<float>(t), leistung};
        };
        int dimPunkt = 5;
        CHybridPruefung pruefung(dok, f.hybrid, -12, f.anzahl, dimPunkt);
        if (f.meldung != 0)
            messages().answer(msg::AnswerOk);
        const std::size_t vorher = messages().records().size();
        EXPECT_EQ(pruefung.PasstHybridWP(S(f.wp)), f.soll);
        EXPECT_EQ(dimPunkt, f.dimPunkt);
        if (f.meldung != 0) {
            EXPECT_EQ(meldungenSeit(vorher), (Meldungen{{f.meldung, u"CWPumpe2::SetAnzahl"}}));
        }
    }
}

TEST_F(WPHybridTest, TheSearchAsksTheHybridTest)
{
    FakeDimDokument dok;
    dok.dimWerte = [](int t) { return FakeDimDokument::DimWerte{0.0f, 62.0f - static_cast<float>(t), 1.0f}; };
    int dimPunkt = -12;
    CHybridPruefung pruefung(dok, 1, -12, 1, dimPunkt);
    CKandidatenAuswahl auswahl;
    auswahl.wpTyp = 0;
    auswahl.betriebsweise = 6;
    auswahl.hybrid = 1;
    auswahl.normWaermeBedarfKW = 10.0f;
    CDimPunkt punkt;
    punkt.leistungKW = 5.0f;
    punkt.vorlaufTempC = 35.0f;
    struct Leer : IKandidatenFortschritt
    {
        void Beginne(std::size_t) override {}
        bool Schritt() override { return true; }
        void Beende() override {}
    } fortschritt;
    CKVXStringArray namen;
    namen.Add(S(u"Sole Hybrid 10"));
    CKandidatenErgebnis ergebnis;
    EXPECT_TRUE(SucheWaermepumpen(namen, auswahl, punkt, fortschritt, &pruefung, ergebnis));
    ASSERT_EQ(ergebnis.namen.size(), 1u);
    EXPECT_EQ(dimPunkt, 2) << "the hybrid test moved the design point";
}

// f = COP x price / (efficiency x electricity price) with price 1,
// efficiency 1 and electricity 3.5: f >= 1 where the COP is at least 3.5,
// that is at a flow temperature of at most 45 °C.
TEST_F(WPHybridTest, SwitchOverTemperature)
{
    struct Fall
    {
        const char* name;
        const char16_t* wp;
        int wpTyp;
        int hybrid = 1;
        bool kosten = true;
        bool tarif = true;
        int minDim = -12;
        int dimPunktVorher = -3;
        float vorlaufBei0 = 50.0f; // V(t) = vorlaufBei0 - t
        float wirkungsgrad = 1.0f;
        float strom = 3.5f;
        int tvt;
        float faktor; // below 0: -1 exactly
        int dimPunktNachher;
        unsigned int meldung = 0;
    };
    const Fall faelle[] = {
        // V = 50 - t is 45 °C at t = 5: COP 3.5, f = 1.0; the design point moves up to 5
        {"brine from 5 degrees", u"Sole Hybrid 10", 0, 1, true, true, -12, -3, 50.0f, 1.0f, 3.5f, 5, 1.0f, 5},
        // already economic at -12 (V = 42 °C, COP 3.65, f = 3.65 / 3.5): the design point stays
        {"economic everywhere", u"Sole Hybrid 10", 0, 2, true, true, -12, -3, 30.0f, 1.0f, 3.5f, -12,
         3.65f / 3.5f, -3},
        // air: V = 40 - t is 45 °C at t = -5, which is raised to 0
        {"air never below 0", u"Luft Hybrid 10", 1, 1, true, true, -12, -3, 40.0f, 1.0f, 3.5f, 0, 1.0f, 0},
        // never economic: the start value stays, f is the last ratio (t = 15:
        // V = 35, COP 4, f = 4 / 100)
        {"never economic", u"Sole Hybrid 10", 0, 1, true, true, -12, -3, 50.0f, 1.0f, 100.0f, -12, 0.04f, -3},
        {"no hybrid kind", u"Sole Hybrid 10", 0, 0, true, true, -12, -3, 50.0f, 1.0f, 3.5f, -12, -1.0f, -3},
        {"no cost data", u"Sole Hybrid 10", 0, 1, false, true, -12, -3, 50.0f, 1.0f, 3.5f, -12, -1.0f, -3},
        {"no tariff", u"Sole Hybrid 10", 0, 1, true, false, -12, -3, 50.0f, 1.0f, 3.5f, -12, -1.0f, -3},
        {"design point below the minimum", u"Sole Hybrid 10", 0, 1, true, true, -2, -3, 50.0f, 1.0f, 3.5f,
         -12, -1.0f, -3},
        // zero divisors: a clear error, nothing set
        {"second generator without efficiency", u"Sole Hybrid 10", 0, 1, true, true, -12, -3, 50.0f, 0.0f,
         3.5f, -12, -1.0f, -3, 3105},
        {"electricity for nothing", u"Sole Hybrid 10", 0, 1, true, true, -12, -3, 50.0f, 1.0f, 0.0f, -12,
         -1.0f, -3, 3105},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        FakeDimDokument dok;
        const float v0 = f.vorlaufBei0;
        dok.dimWerte = [v0](int t) {
            return FakeDimDokument::DimWerte{static_cast<float>(t), v0 - static_cast<float>(t), 5.0f};
        };
        CTVTEingaben e;
        e.hybrid = f.hybrid;
        e.wpTyp = f.wpTyp;
        e.betriebsweise = 6;
        e.minDimPunktTempC = f.minDim;
        e.normAussenTempC = -12.7f;
        e.heizGrenzTempC = 15;
        e.heizVorlaufC = 35.0f;
        e.heizRuecklaufC = 30.0f;
        e.hatKostenDaten = f.kosten;
        e.hatTarif = f.tarif;
        e.preisZweiterET = 1.0f;
        e.wirkungsgradZweiterET = f.wirkungsgrad;
        e.strompreis = f.strom;
        int dimPunkt = f.dimPunktVorher;
        if (f.meldung != 0)
            messages().answer(msg::AnswerOk);
        const std::size_t vorher = messages().records().size();
        const CTVTErgebnis r = BerechneTVT(dok, S(f.wp), e, dimPunkt);
        const int tvtSoll = f.wpTyp == 1 && f.tvt == -12 ? 0 : f.tvt;
        EXPECT_EQ(r.tvtC, tvtSoll);
        EXPECT_NEAR(r.faktor, f.faktor, 1e-4f);
        EXPECT_EQ(dimPunkt, f.dimPunktNachher);
        if (f.meldung != 0) {
            EXPECT_EQ(meldungenSeit(vorher), (Meldungen{{f.meldung, u"CDimPage::BerechneTVT"}}));
        } else {
            EXPECT_TRUE(meldungenSeit(vorher).empty());
        }
        if (!dok.fragen.empty()) {
            EXPECT_EQ(dok.fragen.front().dimTempC, f.minDim);
            EXPECT_TRUE(dok.fragen.front().parallel) << "mode 6 is partly parallel";
            EXPECT_FALSE(dok.fragen.front().alternativ);
        }
    }
}

} // namespace

} // namespace WPHybrid_test
