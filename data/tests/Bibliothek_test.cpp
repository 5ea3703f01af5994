// SPDX-License-Identifier: GPL-3.0-or-later
// The library that the build writes, read back through the data provider and
// the models: a small library written by the generator, and the shipped one.
#include "data/tools/BibKlima.h"
#include "data/tools/BibQuellen.h"
#include "data/tools/BibSchreiber.h"

#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "model/KVXdatenProvider2.h"
#include "model/KomponentenHilfen.h"
#include "model/MedienTyp.h"
#include "model/ModellHooks.h"
#include "model/Tarif2.h"
#include "model/WPLeistDaten.h"
#include "model/WPumpe2.h"
#include "model/testing/ModellFakes.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Bibliothek_test {

namespace {

CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

std::vector<std::u16string> liste(TOrbentaListID id)
{
    CKVXStringArray out;
    CKVXdatenProvider::get().getListe(out, id, 1, nullptr, 1);
    return out.items();
}

// The library's text as on disk.
std::u16string bibText(const std::filesystem::path& datei)
{
    return testing_support::textOnDisk(datei);
}

// The data files over an empty user database and the given library, with the
// application fake the models ask.
class BibliothekTest : public ::testing::Test
{
protected:
    void oeffne(const std::u16string& bibliothek)
    {
        m_dateien = std::make_unique<testing_support::DataFiles>(u"", bibliothek);
        InitGlobaleTexte();
        m_anwendungInstalliert.emplace(&m_anwendung);
    }

    void TearDown() override
    {
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_dateien.reset();
    }

    testing_support::FakeAnwendung m_anwendung;
    std::unique_ptr<testing_support::DataFiles> m_dateien;
    std::optional<CSetzeAnwendung> m_anwendungInstalliert;
};

bibgen::Bibliothek kleineBibliothek()
{
    bibgen::Bibliothek bib;
    bib.version = "2.50";
    bib.laender = {{22, "Polska", "PL"}, {1, "Niemcy", "D"}};
    bibgen::Klimaort ort;
    ort.stadt = "Aa";
    ort.plz = "12xxx";
    ort.land = "PL";
    ort.normAussenTempC = -20.0;
    ort.monatsTempsC = {-2.0, -1.0, 3.0, 9.0, 14.0, 17.0, 19.0, 19.0, 14.0, 9.0, 4.0, 0.0};
    ort.sonnenStunden = {45, 65, 125, 190, 250, 255, 265, 250, 170, 115, 50, 35};
    bib.klimaorte = {ort};
    bibgen::Waermepumpe wp;
    wp.name = "WP A";
    wp.medienTyp = 0;
    wp.maxVorlaufC = 62;
    bibgen::Leistungszeile z0;
    z0.quellTempC = -5;
    z0.vorlauf2C = 55;
    z0.maxVorlaufC = 62;
    z0.heiz35KW = 4.4;
    z0.el35KW = 1.128;
    z0.heiz2KW = 4.09;
    z0.el2KW = 1.574;
    bibgen::Leistungszeile z1 = z0;
    z1.quellTempC = 0;
    z1.heiz35KW = 5.0;
    z1.el35KW = 1.111;
    wp.zeilen = {z0, z1};
    bib.waermepumpen = {wp};
    bib.bodenarten = {{"Piasek", {{"Wärmeleitzahl", "2.4"}, {"SpezWärme", "2.5"}, {"Dichte", "2000"}}}};
    bib.frostschutzmittel = {{"Glikol etylenowy", {{"FSMKonz", "33"}}}};
    bib.rohrmaterialien = {{"PE", {{"WärmeleitAbs", "0.41"}}}};
    return bib;
}

TEST_F(BibliothekTest, AWrittenLibraryReadsBackThroughTheProviderAndTheModels)
{
    testing_support::TempDir ordner;
    const auto datei = ordner.path() / "muldrexpol.bib";
    const bibgen::Bibliothek bib = kleineBibliothek();
    {
        testing_support::SharedLibrary glob;
        bibgen::SchreibeBibliothek(bib, datei);
    }
    const std::u16string text = bibText(datei);
    // Lists as a library holds them: bare names.
    EXPECT_NE(text.find(u"[klimaorte]\nAa 12xxx (PL) (bib)\n"), std::u16string::npos)
        << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(u"[laender]\n22#Polska#PL\n1#Niemcy#D\n"), std::u16string::npos);
    oeffne(text);

    CKVXString version;
    IGlobal::GetBiboVersion(version);
    EXPECT_EQ(version.m_str, u"2.50");
    EXPECT_EQ(liste(lidKlimaorte), std::vector<std::u16string>{u"Aa 12xxx (PL) (bib)"});
    // The standard places of the computed values follow the places.
    EXPECT_EQ(liste(lidWetterorte),
              (std::vector<std::u16string>{u"Aa 12xxx (PL)_(bib)", u"StandardW_(bib)"}));
    EXPECT_EQ(liste(lidBodenorte), (std::vector<std::u16string>{u"Aa 12xxx (PL)_(bib)", u"StandardB_(bib)"}));
    EXPECT_EQ(liste(lidSonnenorte), std::vector<std::u16string>{u"Aa 12xxx (PL)_(bib)"});
    EXPECT_EQ(liste(lidWPumpen), std::vector<std::u16string>{u"WP A (bib)"});
    EXPECT_EQ(liste(lidFrostschutzMittel), std::vector<std::u16string>{u"Glikol etylenowy_(bib)"});
    EXPECT_EQ(liste(lidMaterialienAbs), std::vector<std::u16string>{u"PE_(bib)"});
    EXPECT_EQ(liste(lidBodenArten), std::vector<std::u16string>{u"Piasek_(bib)"});

    auto& klima = CKVXdatenProvider2::get();
    const CKVXString ort(u"Aa 12xxx (PL) (bib)");
    std::array<float, 12> temps{};
    klima.getKlimaMonatsTemps(ort, temps);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(temps[m], static_cast<float>(bib.klimaorte[0].monatsTempsC[m])) << "month " << m;
    EXPECT_FLOAT_EQ(klima.getNormAussenTemp(ort).GetFloatVal(), -20.0f);
    EXPECT_EQ(klima.GetWetterort(ort).m_str, u"Aa 12xxx (PL)_(bib)");
    EXPECT_EQ(klima.GetSonnenort(ort).m_str, u"Aa 12xxx (PL)_(bib)");

    // Weather days and ground temperatures are stored coded; they read back
    // as computed, exactly to their stored decimals.
    std::array<float, 63> tage{};
    klima.getWetterTage(klima.GetWetterort(ort), tage, ort);
    const auto erwartet = bibgen::WetterTage(bib.klimaorte[0].monatsTempsC);
    for (std::size_t r = 0; r < 63; ++r)
        EXPECT_NEAR(tage[r], erwartet[r], 0.001) << "class " << r;
    std::array<float, 12> boden{};
    klima.getBodenMonatsTemps(klima.GetBodenort(ort), boden, ort);
    const auto bodenErwartet = bibgen::BodenTemps(bib.klimaorte[0].monatsTempsC);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(boden[m], bodenErwartet[m], 0.001) << "month " << m;
    std::array<float, 12> sonne{};
    klima.getSonnenMonatsStd(klima.GetSonnenort(ort), sonne);
    EXPECT_FLOAT_EQ(sonne[4], 250.0f);

    EXPECT_FLOAT_EQ(klima.GetBodenDaten(idWaermeleitzahl, S(u"Piasek_(bib)")), 2.4f);
    EXPECT_FLOAT_EQ(klima.GetBodenDaten(idDichte, S(u"Piasek_(bib)")), 2000.0f);

    // The heat pump's rows as the model stores them (scrambled) and reads them.
    CWPDatenArray zeilen;
    klima.GetWPLeistDaten(S(u"WP A (bib)"), zeilen, 55);
    ASSERT_EQ(zeilen.GetSize(), 2);
    EXPECT_FLOAT_EQ(zeilen[1]->GetQuellTemp(), 0.0f);
    EXPECT_FLOAT_EQ(zeilen[1]->GetHeizLeistung35(), 5.0f);
    EXPECT_NEAR(zeilen[1]->GetLeistungszahl35(), 5.0 / 1.111, 0.001);
    EXPECT_NEAR(zeilen[1]->GetKaelteLeistung35(), 5.0 - 1.111, 0.001);
    EXPECT_FLOAT_EQ(zeilen[1]->GetVorlaufTemp2(), 55.0f);
    zeilen.DeleteAll();
}

// The columns the generator takes for soil types, antifreeze media and pipe
// materials are exactly the values the program's readers take from such a
// record: a table of those columns, with a value inside each range, reads
// back through the readers value for value.
TEST_F(BibliothekTest, EachValueColumnTheGeneratorTakesIsReadByTheProgram)
{
    struct Familie
    {
        const bibgen::Wertefamilie& familie;
        std::vector<bibgen::Wertesatz> bibgen::Bibliothek::*liste;
    };
    const Familie familien[] = {{bibgen::kBodenarten, &bibgen::Bibliothek::bodenarten},
                                {bibgen::kFrostschutzmittel, &bibgen::Bibliothek::frostschutzmittel},
                                {bibgen::kRohrmaterialien, &bibgen::Bibliothek::rohrmaterialien}};
    testing_support::TempDir ordner;
    bibgen::Bibliothek bib = kleineBibliothek();
    // The value of each column: a whole number near the middle of its range,
    // different for every column.
    std::vector<std::tuple<std::string, TOrbentaDatenID, double>> erwartet;
    for (const Familie& f : familien) {
        SCOPED_TRACE(f.familie.familie);
        std::string kopf = "name";
        std::string zeile = "Probe";
        for (const TOrbentaDatenID id : f.familie.werte) {
            const std::string spalte = bibgen::Schluessel(id);
            const bibgen::Wertebereich* bereich = bibgen::BereichVon(f.familie.familie, spalte);
            ASSERT_NE(bereich, nullptr) << spalte;
            const double wert =
                std::floor((bereich->von + bereich->bis) / 2.0) + static_cast<double>(erwartet.size() % 2);
            ASSERT_TRUE(wert >= bereich->von && wert <= bereich->bis) << spalte;
            kopf += ";" + spalte;
            zeile += ";" + std::to_string(static_cast<long long>(wert));
            erwartet.emplace_back(f.familie.familie, id, wert);
        }
        const auto datei = ordner.write(std::string(f.familie.familie) + ".csv", kopf + "\n" + zeile + "\n");
        bib.*f.liste = bibgen::leseWertesaetze(datei, f.familie);
    }
    const auto datei = ordner.path() / "muldrexpol.bib";
    {
        testing_support::SharedLibrary glob;
        bibgen::SchreibeBibliothek(bib, datei);
    }
    oeffne(bibText(datei));
    const CKVXString name(u"Probe_(bib)");
    for (const auto& [familie, id, wert] : erwartet) {
        SCOPED_TRACE(familie + " " + bibgen::Schluessel(id));
        if (familie == bibgen::kBodenarten.familie)
            EXPECT_FLOAT_EQ(CKVXdatenProvider2::get().GetBodenDaten(id, name), static_cast<float>(wert));
        else
            EXPECT_DOUBLE_EQ(AlsZahl(CKVXdatenProvider::get().getWert(name, id)), wert);
    }
}

// ------------------------------------------------------ the shipped library

TEST(BibNamen, AReferenceTwinIsNamedAfterItsUnit)
{
    testing_support::ShippedTexts texte;
    EXPECT_EQ(bibgen::WaermepumpenName("Ostrevik LWi 10", u"demo_heat_pump"), u"Ostrevik LWi 10 (bib)");
    EXPECT_EQ(bibgen::WaermepumpenName("Ostrevik LWi 10_VDI4650", u"demo_heat_pump"),
              u"Ostrevik LWi 10 (bib)_VDI4650");
    EXPECT_EQ(bibgen::WaermepumpenName("demo_heat_pump", u"demo_heat_pump"), u"demo_heat_pump_(bib)");
}

class GelieferteBibliothekTest : public BibliothekTest
{
protected:
    void SetUp() override { oeffne(bibText(MULDREX_BIB_FILE)); }
};

TEST_F(GelieferteBibliothekTest, HoldsTheNamesTheProgramAsksFor)
{
    const auto enthaelt = [](TOrbentaListID id, std::u16string_view name) {
        const auto namen = liste(id);
        return std::find(namen.begin(), namen.end(), name) != namen.end();
    };
    EXPECT_TRUE(enthaelt(lidKlimaorte, GetStdKlimaOrt().m_str)) << "the default climate place";
    EXPECT_TRUE(enthaelt(lidSonnenorte, GetStdSonnenOrt().m_str)) << "the default sunshine place";
    CKVXString bezug;
    bezug.LoadStringW(3623);
    EXPECT_TRUE(enthaelt(lidKlimaorte, bezug.m_str + u" (bib)")) << "the reference place";
    EXPECT_TRUE(enthaelt(lidFrostschutzMittel, u"Glikol etylenowy_(bib)"));
    EXPECT_TRUE(enthaelt(lidMaterialienAbs, GetRohrMaterialPE().m_str));
    EXPECT_TRUE(enthaelt(lidMaterialienAbs, GetRohrMaterialKupfer().m_str));
    EXPECT_TRUE(enthaelt(lidBodenArten, u"Żwir (przeciętnie wilgotny)_(bib)")) << "the default soil";
    EXPECT_TRUE(enthaelt(lidWPumpen, u"demo_heat_pump_(bib)")) << "the sample heat pump";
    EXPECT_TRUE(enthaelt(lidWetterorte, u"StandardW_(bib)")) << "the computed weather place";
    EXPECT_TRUE(enthaelt(lidBodenorte, u"StandardB_(bib)")) << "the computed ground place";
    for (const TOrbentaListID id : {lidKlimaorte, lidWetterorte, lidBodenorte, lidSonnenorte})
        EXPECT_GE(liste(id).size(), 16u) << "list " << id;
}

// The edition's model list of the language library names exactly the
// library's heat pumps, so that the program's heat-pump lists offer them all.
TEST_F(GelieferteBibliothekTest, TheModelListNamesEveryHeatPumpOfTheLibrary)
{
    std::vector<std::u16string> modelle = testing_support::modellListe();
    std::vector<std::u16string> pumpen = liste(lidWPumpen);
    std::sort(modelle.begin(), modelle.end());
    std::sort(pumpen.begin(), pumpen.end());
    EXPECT_EQ(modelle, pumpen);
}

// A new user plans with the library's heat pumps: each of them is of a
// medium type that a project of the program can take (no exhaust-air unit,
// since the program plans no exhaust-air project).
TEST_F(GelieferteBibliothekTest, EveryHeatPumpIsOfATypeTheProgramPlans)
{
    const auto namen = liste(lidWPumpen);
    ASSERT_FALSE(namen.empty());
    for (const std::u16string& name : namen) {
        SCOPED_TRACE(platform::toUtf8(name));
        CWPumpe2 wp;
        CKVXdatenProvider::get().fill(wp, S(name));
        const auto typ = AlsMedienTyp(static_cast<std::int32_t>(wp.get(idMedienTyp).GetIntVal()));
        ASSERT_TRUE(typ.has_value());
        EXPECT_TRUE(MedienTypGeplant(*typ)) << "medium type " << Zahl(*typ);
    }
}

TEST_F(GelieferteBibliothekTest, EveryPlaceReadsWithWeatherDaysThatItsClimateGives)
{
    auto& klima = CKVXdatenProvider2::get();
    const auto orte = bibgen::leseKlimaorte(std::filesystem::path(MULDREX_DATA_DIR) / "klimaorte.csv",
                                            std::filesystem::path(MULDREX_DATA_DIR) / "sonnenstunden.csv");
    ASSERT_EQ(liste(lidKlimaorte).size(), orte.size());
    for (const bibgen::Klimaort& quelle : orte) {
        const CKVXString ort(bibgen::KlimaortName(quelle));
        SCOPED_TRACE(platform::toUtf8(ort.m_str));
        std::array<float, 12> temps{};
        klima.getKlimaMonatsTemps(ort, temps);
        const float nat = klima.getNormAussenTemp(ort).GetFloatVal();
        // Site values not set: the facade answers 0.
        EXPECT_EQ(klima.getStandortWLF(ort).GetFloatVal(), 0.0f);
        EXPECT_EQ(klima.getStandortSNK(ort).GetFloatVal(), 0.0f);
        EXPECT_LT(nat, *std::min_element(temps.begin(), temps.end()));

        std::array<float, 63> tage{};
        klima.getWetterTage(klima.GetWetterort(ort), tage, ort);
        const double summe = std::accumulate(tage.begin(), tage.end(), 0.0);
        // The heating days of the monthly means, each class rounded to 0.01 day.
        EXPECT_NEAR(summe, bibgen::HeizTage(quelle.monatsTempsC), 0.32);
        EXPECT_GT(summe, 150.0);
        EXPECT_LT(summe, 320.0);
        // No day colder than 12 K below the design temperature.
        for (int r = 0; r < 63 && r - 50 < nat - 12.0f; ++r)
            EXPECT_LT(tage[static_cast<std::size_t>(r)], 0.05f) << "class " << r - 50;

        std::array<float, 12> boden{};
        klima.getBodenMonatsTemps(klima.GetBodenort(ort), boden, ort);
        for (float t : boden) {
            EXPECT_GT(t, 0.0f);
            EXPECT_LT(t, 20.0f);
        }
        std::array<float, 12> sonne{};
        klima.getSonnenMonatsStd(klima.GetSonnenort(ort), sonne);
        EXPECT_GT(std::accumulate(sonne.begin(), sonne.end(), 0.0f), 1200.0f);
    }
}

TEST_F(GelieferteBibliothekTest, EveryHeatPumpHasValidRowsWithPlausibleCOPs)
{
    const auto namen = liste(lidWPumpen);
    ASSERT_FALSE(namen.empty());
    for (const std::u16string& name : namen) {
        SCOPED_TRACE(platform::toUtf8(name));
        CWPumpe2 wp;
        CKVXdatenProvider::get().fill(wp, S(name));
        CWPDatenArray gueltige;
        wp.GetGueltigeLeistDaten(gueltige);
        ASSERT_GT(gueltige.GetSize(), 1);
        const auto gespeichert = std::count_if(wp.GetLeistDaten().begin(), wp.GetLeistDaten().end(),
                                               [](const CWPLeistDaten* z) { return z != nullptr; });
        EXPECT_EQ(gueltige.GetSize(), gespeichert) << "every stored row is valid";
        // The model's own check of a table (two valid rows, one row per
        // source temperature of a fixed-speed unit) passes without a message.
        EXPECT_NO_THROW(wp.PruefeLeistDaten(wp.GetLeistDaten()));
        float vorige = 0.0f;
        float voriger = -100.0f;
        for (const CWPLeistDaten* z : gueltige) {
            for (const float cop : {z->GetLeistungszahl35(), z->GetLeistungszahl2()}) {
                EXPECT_TRUE(std::isfinite(cop));
                EXPECT_GE(cop, 2.0f) << "source " << z->GetQuellTemp();
                EXPECT_LE(cop, 7.0f) << "source " << z->GetQuellTemp();
            }
            // The COP falls with the flow temperature.
            EXPECT_LT(z->GetLeistungszahl2(), z->GetLeistungszahl35());
            // Within a step it rises with the source temperature.
            if (z->GetQuellTemp() > voriger) {
                EXPECT_GT(z->GetLeistungszahl35(), vorige);
            }
            vorige = z->GetLeistungszahl35();
            voriger = z->GetQuellTemp();
        }
        // The model's COP between the table's source temperatures, at the
        // flow temperatures of floor heating and radiators. A modulating unit
        // answers only within a project (its step follows the house's load).
        if (wp.istInverterWP())
            continue;
        const float von = gueltige[0]->GetQuellTemp();
        const float bis = gueltige[gueltige.GetSize() - 1]->GetQuellTemp();
        for (float quelle = von; quelle <= bis; quelle += 1.0f) {
            for (const float vorlauf : {35.0f, 50.0f}) {
                const float cop = wp.GetLeistungszahlOhneKorr(quelle, vorlauf);
                EXPECT_TRUE(std::isfinite(cop));
                EXPECT_GE(cop, 2.0f) << "source " << quelle << " flow " << vorlauf;
                EXPECT_LE(cop, 7.0f) << "source " << quelle << " flow " << vorlauf;
            }
        }
    }
}

// The VDI 4650 factor of a modulating air unit takes the COPs at A-7, A2 and
// A10 from the table of the record named after the unit with "_VDI4650".
TEST_F(GelieferteBibliothekTest, EveryModulatingAirUnitHasAReferenceTwinWithTheTestPoints)
{
    int modulierend = 0;
    for (const std::u16string& name : liste(lidWPumpen)) {
        CWPumpe2 wp;
        CKVXdatenProvider::get().fill(wp, S(name));
        if (!wp.istInverterWP() || !wp.IstLuftWasserWP())
            continue;
        ++modulierend;
        SCOPED_TRACE(platform::toUtf8(name));
        CWPumpe2 zwilling;
        CKVXdatenProvider::get().fill(zwilling, S(name + u"_VDI4650"));
        ASSERT_TRUE(zwilling.IstInitialisiert());
        EXPECT_FALSE(zwilling.istInverterWP());
        for (const float quelleC : {-7.0f, 2.0f, 10.0f}) {
            float cop = 0.0f;
            EXPECT_TRUE(zwilling.getTabellenLeistungszahl(quelleC, 35.0f, cop)) << "A" << quelleC;
            EXPECT_GT(cop, 2.0f);
            EXPECT_LT(cop, 6.0f);
        }
    }
    EXPECT_GE(modulierend, 2);
}

// An air unit's source-side power is its fan's, tens of watts up to about
// two hundred, not the 350 W that the program assumes for a brine pump: the
// project takes it over with the unit, and a year of it counts in the
// seasonal performance factor.
TEST_F(GelieferteBibliothekTest, EveryAirUnitCarriesItsFansPower)
{
    int luft = 0;
    for (const std::u16string& name : liste(lidWPumpen)) {
        CWPumpe2 wp;
        CKVXdatenProvider::get().fill(wp, S(name));
        if (!wp.IstLuftWasserWP())
            continue;
        ++luft;
        SCOPED_TRACE(platform::toUtf8(name));
        const double ventilatorW = AlsZahl(wp.get(idLeistungSP));
        EXPECT_GE(ventilatorW, 30.0);
        EXPECT_LE(ventilatorW, 250.0);
    }
    EXPECT_GE(luft, 5);
}

// A brine unit's source-side power is its brine pump's: a high-efficiency
// circulator that moves the unit's brine flow through the probes draws about
// 10 W per kW of the unit's output (80 to 100 W for 8 to 10 kW), not the
// 350 W that the program assumes for a source pump it does not know; the
// project takes it over with the unit, and a year of it counts in the
// seasonal performance factor.
TEST_F(GelieferteBibliothekTest, EveryBrineUnitCarriesItsBrinePumpsPower)
{
    CKVXString muster(3612, nullptr);
    muster.m_str += u"_";
    int sole = 0;
    for (const std::u16string& name : liste(lidWPumpen)) {
        CWPumpe2 wp;
        CKVXdatenProvider::get().fill(wp, S(name));
        if (!wp.IstSoleWasserWP() || name.rfind(muster.m_str, 0) == 0)
            continue;
        ++sole;
        SCOPED_TRACE(platform::toUtf8(name));
        float nennKW = 0.0f;
        wp.LeistungOhneKorr(1, 0.0f, 35.0f, nennKW, -1.0f, 0.0f);
        ASSERT_GT(nennKW, 0.0f);
        const double pumpeW = AlsZahl(wp.get(idLeistungSP));
        EXPECT_GE(pumpeW, 40.0);
        EXPECT_LE(pumpeW, 200.0);
        EXPECT_GE(pumpeW / nennKW, 7.0);
        EXPECT_LE(pumpeW / nennKW, 13.0);
    }
    EXPECT_GE(sole, 5);
}

// Only the sample record is held back from design; every real heat pump is
// released for it, so the lists that offer heat pumps for a project show them.
TEST_F(GelieferteBibliothekTest, EveryHeatPumpButTheSampleIsReleasedForDesign)
{
    CKVXString muster(3612, nullptr);
    muster.m_str += u"_";
    int freigegeben = 0;
    bool probeGesehen = false;
    for (const std::u16string& name : liste(lidWPumpen)) {
        SCOPED_TRACE(platform::toUtf8(name));
        CWPumpe2 wp;
        CKVXdatenProvider::get().fill(wp, S(name));
        const bool probe = name.rfind(muster.m_str, 0) == 0;
        probeGesehen = probeGesehen || probe;
        EXPECT_EQ(AlsZahl(wp.get(idAuslegung)), probe ? 0.0 : 1.0);
        if (!probe)
            ++freigegeben;
    }
    EXPECT_TRUE(probeGesehen);
    EXPECT_GE(freigegeben, 10);
}

TEST_F(GelieferteBibliothekTest, EveryTariffLoadsWithSharesAndBlockingInRange)
{
    const auto namen = liste(lidTarife);
    ASSERT_GE(namen.size(), 3u);
    bool mitSperrzeit = false;
    for (const std::u16string& name : namen) {
        SCOPED_TRACE(platform::toUtf8(name));
        CTarif2 tarif;
        CKVXdatenProvider::get().fill(tarif, S(name));
        ASSERT_TRUE(tarif.IstInitialisiert());
        EXPECT_GE(tarif.AnzahlTarif1Monate(), 1);
        const float sperrzeit = tarif.GetSummeSperrzeit();
        EXPECT_GE(sperrzeit, 0.0f);
        EXPECT_LT(sperrzeit, 12.0f);
        mitSperrzeit = mitSperrzeit || sperrzeit > 0.0f;
        const float faktor = tarif.SperrzeitFaktor(0.0f);
        EXPECT_GE(faktor, 1.0f);
        EXPECT_LT(faktor, 2.0f);
        // The share of tariff 1 for every share P kept back from both windows.
        for (const float p : {0.0f, 10.0f, 50.0f, 100.0f}) {
            const int anteil = tarif.ProzentTarif1(p);
            EXPECT_GE(anteil, 0) << "P " << p;
            EXPECT_LE(anteil, 100) << "P " << p;
        }
        TTarifPreise preise{};
        tarif.GetPreisDaten(preise);
        EXPECT_GT(preise.Preis1, 0.0f);
    }
    EXPECT_TRUE(mitSperrzeit) << "a heat-pump tariff with blocking times";
}

// A collector's rows as the solar plug-in reads them: the mean temperature,
// "#", twelve yields each followed by "#".
struct ErtragsZeile
{
    int temp = 0;
    std::vector<double> ertraege;
};

std::vector<ErtragsZeile> ertragsZeilen(const std::u16string& kollektor)
{
    std::vector<ErtragsZeile> zeilen;
    for (int n = 0; n < 10; ++n) {
        CKVXString key;
        key.Format(u"KollErtrag%i", n);
        CKVXString text;
        IGlobal::ReadIniString(S(kollektor), key, text, CKVXString());
        if (text.m_str.empty())
            break;
        const std::string zeile = platform::toUtf8(text.m_str);
        ErtragsZeile z;
        std::size_t start = 0;
        for (std::size_t ende = zeile.find('#'); ende != std::string::npos; ende = zeile.find('#', start)) {
            const double wert = std::stod(zeile.substr(start, ende - start));
            if (start == 0)
                z.temp = static_cast<int>(wert);
            else
                z.ertraege.push_back(wert);
            start = ende + 1;
        }
        zeilen.push_back(z);
    }
    return zeilen;
}

TEST_F(GelieferteBibliothekTest, EveryCollectorHasYieldRowsThatFallWithTheTemperature)
{
    const auto namen = liste(lidSolarKollektoren);
    EXPECT_EQ(liste(lidKollektorenSolar), namen);
    CKVXString test;
    test.LoadStringW(3614);
    EXPECT_NE(std::find(namen.begin(), namen.end(), test.m_str + u"_(bib)"), namen.end())
        << "the test collector";
    for (const std::u16string& name : namen) {
        SCOPED_TRACE(platform::toUtf8(name));
        const auto zeilen = ertragsZeilen(name);
        ASSERT_GE(zeilen.size(), 2u) << "the solar plug-in needs two rows";
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            ASSERT_EQ(zeilen[i].ertraege.size(), 12u);
            double jahr = 0.0;
            for (std::size_t m = 0; m < 12; ++m) {
                EXPECT_GE(zeilen[i].ertraege[m], 0.0);
                if (i > 0) {
                    EXPECT_GT(zeilen[i].temp, zeilen[i - 1].temp);
                    EXPECT_LE(zeilen[i].ertraege[m], zeilen[i - 1].ertraege[m]) << "month " << m;
                }
                jahr += zeilen[i].ertraege[m];
            }
            // The range of certified yearly outputs of collectors in central
            // Europe at a mean temperature of 50 °C.
            if (zeilen[i].temp == 50) {
                EXPECT_GT(jahr, 250.0);
                EXPECT_LT(jahr, 750.0);
            }
        }
    }
}

TEST_F(GelieferteBibliothekTest, PvModulesAndTheStandardPlantReadThroughTheProvider)
{
    const auto module = liste(lidKollektorenPv);
    ASSERT_FALSE(module.empty());
    for (const std::u16string& name : module) {
        SCOPED_TRACE(platform::toUtf8(name));
        structKollDaten daten;
        CKVXdatenProvider::get().getKollektorDatenPv(S(name), daten);
        // Yearly yield per kWp of a south-facing plant in Poland.
        EXPECT_GT(daten.fPvErtragKWhProKWp, 850.0f);
        EXPECT_LT(daten.fPvErtragKWhProKWp, 1200.0f);
        EXPECT_GT(daten.uiPvWert, 0u);
    }
    CKVXString standard;
    standard.LoadStringW(6530);
    const std::u16string anlage = standard.m_str + u"_(bib)";
    const auto anlagen = liste(lidPvAnlagen);
    ASSERT_NE(std::find(anlagen.begin(), anlagen.end(), anlage), anlagen.end()) << "the standard PV plant";
    CKVXString modul;
    IGlobal::ReadIniString(S(anlage), S(u"PvKollBez"), modul, CKVXString());
    EXPECT_NE(std::find(module.begin(), module.end(), modul.m_str), module.end());
}

} // namespace

} // namespace Bibliothek_test
