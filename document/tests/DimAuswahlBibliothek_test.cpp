// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-pump selection over the shipped library database, as an installer
// meets it: the library's example projects (a house of 8 kW at -20 °C with
// hot water, on two probes; the same house on outdoor air at -16 °C), the
// library's heat pumps, the candidates the selection lists for them and the
// absorber and brine flow it sizes for the one chosen.
#include "document/OrbentaDimDokument.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "engine/AbsorberDim.h"
#include "engine/AuslegungsTemp.h"
#include "engine/DimAuswahl.h"
#include "engine/DimPunkt.h"
#include "engine/KandidatenListe.h"
#include "engine/WPKandidaten.h"
#include "engine/testing/AuswertDaten.h"
#include "model/Haus2.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/WPEignung.h"
#include "model/WPumpe2.h"
#include "model/WQuelle2.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/ListIDs.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DimAuswahlBibliothek_test {

namespace {

using auswert_testing::AuswertAnwendung;
using dokument_testing::FakeFenster;
using dokument_testing::FakeUmgebung;
using testing_support::messages;

constexpr const char16_t* kSondenProjekt = u"Dom z sondami";
constexpr const char16_t* kLuftProjekt = u"Dom z powietrzem";

// The installer's own projects over the components of the library's two
// example projects (a library project itself cannot be designed).
const std::u16string kEigeneProjekte = u"[Projekte]\n"
                                       u"Projekt1=Dom z sondami\n"
                                       u"Projekt2=Dom z powietrzem\n"
                                       u"[Dom z sondami]\n"
                                       u"Haus=Dom jednorodzinny 150 m² z ogrzewaniem podłogowym (bib)\n"
                                       u"WQuelle=Dwie sondy pionowe 2 x 120 m (bib)\n"
                                       u"WPumpe=SW 10 (bib)\n"
                                       u"Tarif=G12 dzień-noc (bib)\n"
                                       u"TempDiffVerdampf2=3.0\n"
                                       u"[Dom z powietrzem]\n"
                                       u"Haus=Dom jednorodzinny 150 m² w Szczecinie (bib)\n"
                                       u"WQuelle=Powietrze zewnętrzne (bib)\n"
                                       u"WPumpe=LW 12 (bib)\n"
                                       u"Tarif=G12 pompa ciepła z blokadą 2 h (bib)\n"
                                       u"TempDiffVerdampf2=3.0\n";

class OhneFortschritt : public IKandidatenFortschritt
{
public:
    void Beginne(std::size_t) override {}
    bool Schritt() override { return true; }
    void Beende() override {}
};

std::vector<std::u16string> texte(const std::vector<CKVXString>& namen)
{
    std::vector<std::u16string> t;
    for (const CKVXString& n : namen)
        t.push_back(n.m_str);
    return t;
}

class DimAuswahlBibliothekTest : public ::testing::Test
{
protected:
    void SetUp() override { m_anwendungInstalliert.emplace(&m_anwendung); }

    void TearDown() override
    {
        doc.reset();
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_dateien.reset();
    }

    void oeffne(const char16_t* projekt)
    {
        m_dateien = std::make_unique<testing_support::DataFiles>(
            kEigeneProjekte,
            testing_support::textOnDisk(std::filesystem::path(MULDREX_BIN_DIR) / "muldrexpol.bib"));
        InitGlobaleTexte();
        // The program's heat-pump and tariff lists are the library's.
        CKVXdatenProvider::get().getListe(m_namen, lidWPumpen, 1, nullptr, 0);
        ASSERT_GT(m_namen.GetSize(), 10) << "the shipped library has no heat pumps";
        m_anwendung.pumpen = m_namen.items();
        CKVXStringArray tarife;
        CKVXdatenProvider::get().getListe(tarife, lidTarife, 1, nullptr, 0);
        m_anwendung.tarife = tarife.items();
        messages().reset();
        doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(doc->OnOpenDocument(projekt));
    }

    // The selection's settings for the open project's house, as the page
    // fills them.
    CKandidatenListeEingaben eingaben(int wpTyp, int betriebsweise, int dimPunktTempC)
    {
        CHaus2& haus = doc->GetHaus();
        CKandidatenListeEingaben e;
        e.auswahl.wpTyp = wpTyp;
        e.auswahl.betriebsweise = betriebsweise;
        e.auswahl.abluftVolumenstrom = haus.GetAbluftVolumenstrom();
        e.auswahl.normWaermeBedarfKW = static_cast<float>(AlsZahl(haus.get(idNormwaermeBedarf)));
        e.normAussenTempC = static_cast<float>(AlsZahl(haus.GetNormAussenTemp()));
        e.heizVorlaufC = static_cast<float>(AlsZahl(haus.get(idHeizVorlauf)));
        e.heizRuecklaufC = static_cast<float>(AlsZahl(haus.get(idHeizRuecklauf)));
        CDimPunktAuswahl a;
        a.wpTyp = wpTyp;
        a.betriebsweise = betriebsweise;
        a.normAussenTempC = e.normAussenTempC;
        COrbentaDimDokument sicht(*doc);
        e.auswahl.minDimPunktTempC = MinDimPunktTemp(sicht, a);
        e.auswahl.dimPunktTempC =
            CDimAuswahl::MitDimPunkt(betriebsweise) ? dimPunktTempC : e.auswahl.minDimPunktTempC;
        return e;
    }

    CKandidatenListe liste(CKandidatenListeEingaben& e)
    {
        COrbentaDimDokument sicht(*doc);
        OhneFortschritt fortschritt;
        CKandidatenListe l;
        FuelleKandidatenListe(sicht, m_namen, e, fortschritt, nullptr, l);
        return l;
    }

    // Every heat pump of the library that meets the list's design point by
    // itself.
    std::vector<std::u16string> passende(const CKandidatenListeEingaben& e, const CKandidatenListe& l)
    {
        std::vector<std::u16string> p;
        for (const std::u16string& name : m_namen.items()) {
            if (IstKeinKandidat(CKVXString(name)))
                continue;
            float kw = 0.0f;
            const CKandidatenAuswahl& a = e.auswahl;
            if (PasstWPzuAuslegung(CKVXString(name), kw, a.wpTyp, 0, a.dimPunktTempC,
                                   a.normWaermeBedarfKW < 0.1f ? 1 : 0, a.betriebsweise,
                                   CDimAuswahl::IstVollParallel(a.betriebsweise) ? 1 : 0, a.minDimPunktTempC,
                                   l.punkt.quellTempC, l.punkt.heizVorlaufTempC, l.punkt.vorlaufTempC,
                                   l.punkt.ruecklaufTempC, l.punkt.leistungKW, 0, a.abluftVolumenstrom, 0))
                p.push_back(name);
        }
        return p;
    }

    AuswertAnwendung m_anwendung;
    FakeFenster m_fenster;
    FakeUmgebung m_umgebung;
    std::unique_ptr<COrbentaDoc> doc;
    CKVXStringArray m_namen;

private:
    const testing_support::ShippedTexts m_texte;
    std::unique_ptr<testing_support::DataFiles> m_dateien;
    std::optional<CSetzeAnwendung> m_anwendungInstalliert;
};

// Each brine model of the library is a family of its own: the selection lists
// every one that meets the design point, smallest first, and never one that
// does not.
TEST_F(DimAuswahlBibliothekTest, EveryFittingBrineModelIsListedBySize)
{
    oeffne(kSondenProjekt);
    struct Fall
    {
        const char* name;
        int betriebsweise;
        int dimPunktTempC;
        std::vector<std::u16string> erwartet;
    };
    const Fall faelle[] = {
        // 8 kW at -20 °C and the hot water, raised for the tariff's blocked
        // hours: monovalent the whole output, at 0 °C brine.
        {"monovalent", 1, 0, {u"SW 10 (bib)", u"SW 13 (bib)", u"SW 17 (bib)"}},
        // mono-energetic with the design point at -5 °C: the house's demand there.
        {"mono-energetic at -5 °C",
         0,
         -5,
         {u"SW 6 (bib)", u"SW 8 (bib)", u"SW 10 (bib)", u"SW 13 (bib)", u"SW 17 (bib)"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CKandidatenListeEingaben e = eingaben(0, f.betriebsweise, f.dimPunktTempC);
        const CKandidatenListe l = liste(e);
        EXPECT_TRUE(l.gefunden);
        EXPECT_EQ(texte(l.ergebnis.namen), f.erwartet) << "design output " << l.punkt.leistungKW << " kW";
        EXPECT_EQ(texte(l.ergebnis.namen), passende(e, l));
        ASSERT_FALSE(l.ergebnis.namen.empty());
        EXPECT_EQ(l.erster.m_str, f.erwartet.front());
    }
    EXPECT_TRUE(messages().records().empty());
}

// Air: the fixed-speed LW 12 is offered beside the modulating unit that
// covers the design point, not hidden behind it.
TEST_F(DimAuswahlBibliothekTest, AirUnitsOfEverySeriesAreListed)
{
    oeffne(kLuftProjekt);
    CKandidatenListeEingaben e = eingaben(1, 0, -10);
    const CKandidatenListe l = liste(e);
    EXPECT_TRUE(l.gefunden);
    const std::vector<std::u16string> namen = texte(l.ergebnis.namen);
    EXPECT_EQ(namen, (std::vector<std::u16string>{u"LW 12 (bib)", u"LWi 16 (bib)"}))
        << "design output " << l.punkt.leistungKW << " kW";
}

// The sizing of the selection for the heat pump chosen, in the running
// wizard: the recommended brine flow is the maker's flow of that unit, and
// the probe length and collector area are the larger of what its source power
// needs at the source's extraction rates (50 W/m, 25 W/m²) and what the
// house's yearly extraction needs, which is about the same for every unit.
TEST_F(DimAuswahlBibliothekTest, TheSizingFollowsTheChosenHeatPump)
{
    oeffne(kSondenProjekt);
    struct Gross
    {
        float volStromM3h = 0;
        float sondenLaengeM = 0;
        unsigned int flaecheM2 = 0;
    };
    std::vector<Gross> gross;
    m_fenster.wizardLauf = [&] {
        const CKandidatenListeEingaben e = eingaben(0, 1, 0);
        COrbentaDimDokument sicht(*doc);
        CHaus2& haus = doc->GetHaus();
        for (const char16_t* wp : {u"SW 6 (bib)", u"SW 17 (bib)"}) {
            CAbsorberEingaben a;
            a.wpName = CKVXString(wp);
            a.wpTyp = 0;
            a.betriebsweise = 1;
            a.dimPunktTempC = e.auswahl.dimPunktTempC;
            a.normAussenTempC = e.normAussenTempC;
            a.auslegungsVorlaufC = haus.GetAuslegungsVorlaufTemp(true);
            a.auslegungsRuecklaufC = haus.GetAuslegungsRuecklaufTemp(true);
            a.ort = haus.get(idKlimaort).GetStringVal();
            CAbsorberErgebnis r;
            DimensioniereAbsorber(sicht, *doc->GetWQuelle(true), a, r);
            EXPECT_TRUE(r.dimensioniert) << platform::toUtf8(r.wpName.m_str);
            gross.push_back({r.volStromM3h, r.sondenLaengeM, r.flaecheM2});
        }
        return false;
    };
    doc->DimensionierungStarten();
    ASSERT_EQ(gross.size(), 2u);
    EXPECT_FLOAT_EQ(gross[0].volStromM3h, 1.42f);
    EXPECT_FLOAT_EQ(gross[1].volStromM3h, 4.01f);
    // SW 17 takes 17.0 - 3.778 = 13.222 kW from the ground at B0/W35; the
    // circuit's spread (flow 35 °C cut to the design flow, return 28 °C)
    // against its condenser spread of 10 K raises its electric power by
    // k = 1 / ((35 - 28 - 10) x 0.0103 + 1) = 1.0319 and lowers the source
    // power by 0.0319 x 3.778 = 0.120 kW to 13.102 kW: 13102 W / 50 W/m =
    // 262.0 m, 13102 W / 25 W/m² = 524.1 m² (+ 1 m², truncated: 525).
    EXPECT_NEAR(gross[1].sondenLaengeM, 262.0f, 0.1f);
    EXPECT_EQ(gross[1].flaecheM2, 525u);
    // SW 6 takes only 4.67 kW (93 m, 187 m²): the yearly extraction decides.
    EXPECT_LT(gross[0].sondenLaengeM, gross[1].sondenLaengeM - 20.0f);
    EXPECT_LT(gross[0].flaecheM2 + 100u, gross[1].flaecheM2);
    EXPECT_GT(gross[0].sondenLaengeM, 4667.0f / 50.0f + 50.0f);
}

} // namespace

} // namespace DimAuswahlBibliothek_test
